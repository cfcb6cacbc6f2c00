// The part pin matching on a starter part, in the library editor started on a copy of the
// build's starter database: the part restored by the editor's own restore, the dialog driven by
// clicks, its answer taken into the part as the device editor takes it, the part stored by the
// editor's part store and its [partPins] rows read back with the sqlite3 tool.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#include "KettrinAppFixture.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/PartDefinition.h"
#include "kettrin/PartStore.h"
#include "kettrin/PinNamingDialogs.h"
#include "platform/TestSupport.h"
#include "skemora/CMatchModelPinsDlg.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPartTemplate.h"

namespace {

using kettrin_test::KettrinAppTest;
using kettrin_test::Sqlite;
using skemora::CMatchModelPinsDlg;

std::vector<std::string> Rows(const QListWidget* list) {
  std::vector<std::string> rows;
  for (int row = 0; row < list->count(); ++row)
    rows.push_back(list->item(row)->text().toStdString());
  return rows;
}

std::vector<std::string> PartPinSymbols(const skemora::CPartTemplate& part) {
  std::vector<std::string> names;
  for (int k = 0; k < part.partPins.GetSize(); ++k)
    if (const skemora::CPartPin* pin = part.partPins.GetAt(k))
      names.push_back(pin->m_symbolPinName);
  return names;
}

class PartPinsProgramTest : public KettrinAppTest {
 protected:
  void SetUp() override {
    KettrinAppTest::SetUp();
    Start();
    ASSERT_NE(app->GetDatabase(), nullptr);
    ASSERT_TRUE(kettrin::RestoreByName(part, *kettrin::KettrinContext::Get().Sets().GetPartsSet(),
                                       "1N4148", true));
  }
  // The part stored over its own row; its [partPins] rows as the sqlite3 tool reads them back,
  // one "model pin|symbol pin|bit" line each.
  std::string StoreAndReadPins() {
    platform::testing::Messages().Clear();
    int mode = kettrin::kPartEditExisting;
    EXPECT_TRUE(kettrin::Save(part, mode));
    const auto& messages = platform::testing::Messages().messages;
    EXPECT_TRUE(messages.empty()) << platform::testing::Messages().Texts().front();
    return Sqlite(database,
                  "SELECT m.name, s.PinName, p.SymbolBitNum FROM partPins p LEFT JOIN Pins m ON m.id = p.modelPinID"
                  " LEFT JOIN Sym_Pins s ON s.ID = p.symbolPinID WHERE p.partID = " +
                      std::to_string(part.partID) + " ORDER BY s.PinName;");
  }
  skemora::CPartTemplate part;
};

TEST_F(PartPinsProgramTest, RemovingAConnectionOfTheStarterDiodeTakesItsPartPinAway) {
  ASSERT_EQ(PartPinSymbols(part), (std::vector<std::string>{"A", "K"}));
  std::vector<std::string> shown;
  bool sawPreview = false;
  platform::testing::WhenShown([&](QDialog& dialog) {
    auto& d = static_cast<CMatchModelPinsDlg&>(dialog);
    shown = Rows(d.ConnectionList());
    sawPreview = d.PartCopy() && d.PartCopy()->GetSymbol();
    QListWidget* list = d.ConnectionList();
    const auto k = list->findItems("\tK\t", Qt::MatchContains);
    ASSERT_EQ(k.size(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(k.front()).center());
    QTest::mouseClick(
        dialog.findChild<QPushButton*>(QString::number(CMatchModelPinsDlg::kRemoveButton)),
        Qt::LeftButton);
    EXPECT_EQ(Rows(list).size(), 1u);
    QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
  });
  ASSERT_TRUE(kettrin::EditPartPins(part));
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NE(shown[0].find("\tA\t0"), std::string::npos) << shown[0];
  EXPECT_NE(shown[1].find("\tK\t0"), std::string::npos) << shown[1];
  EXPECT_TRUE(sawPreview);
  ASSERT_EQ(part.templatePins.GetSize(), 1);
  EXPECT_EQ(part.templatePins.GetAt(0)->m_symbolPinName, "A");
  EXPECT_EQ(PartPinSymbols(part), (std::vector<std::string>{"A"}));
  EXPECT_EQ(StoreAndReadPins(), "D+;A|A|0\n");
}

TEST_F(PartPinsProgramTest, CancelLeavesTheStarterDiodesPinsAsTheyWere) {
  platform::testing::WhenShown([](QDialog& dialog) {
    auto& d = static_cast<CMatchModelPinsDlg&>(dialog);
    d.ConnectionList()->setCurrentRow(0);
    d.OnRemove();
    dialog.reject();
  });
  EXPECT_FALSE(kettrin::EditPartPins(part));
  EXPECT_EQ(part.templatePins.GetSize(), 2);
  EXPECT_EQ(PartPinSymbols(part), (std::vector<std::string>{"A", "K"}));
  EXPECT_EQ(StoreAndReadPins(), "D+;A|A|0\nD-;K|K|0\n");
}

}  // namespace
