// The library editor's form of "Add Pin", driven by keys: its pin types and note, OK with nothing
// typed, a typed pin type, and the four texts coming back as typed.
#include "skemora/CAddPinDlg.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "PartsUiSupport.h"

namespace skemora {
namespace {

using Texts = std::vector<std::string>;

class LibraryAddPinTest : public ::testing::Test {
 protected:
  void SetUp() override { partsuitest::App(); }

  // Shows the dialog, lets the user act on it, presses OK; the four texts afterwards.
  Texts Run(const std::function<void(CAddPinDlg&)>& user) {
    CAddPinDlg dialog(CAddPinDlg::LibraryForm{});
    QTimer::singleShot(0, [&] {
      EXPECT_TRUE(dialog.isVisible());
      user(dialog);
      QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                        Qt::LeftButton);
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    return {dialog.PinName(), dialog.PinType(), dialog.PackagePin(), dialog.Group()};
  }
};

TEST_F(LibraryAddPinTest, OffersThePinTypesAndTheNote) {
  CAddPinDlg dialog(CAddPinDlg::LibraryForm{});
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Add Pin");
  auto* types =
      dialog.findChild<QComboBox*>(QString::number(CAddPinDlg::kLibraryPinTypeCombo));
  ASSERT_NE(types, nullptr);
  Texts offered;
  for (int i = 0; i < types->count(); ++i) offered.push_back(types->itemText(i).toStdString());
  EXPECT_EQ(offered, (Texts{"Passive", "Power (+)", "Power (-)", "Input", "Output",
                            "Input/Output", "Tri-State Output", "High Impedance Output",
                            "Open Collector Output", "Vcc", "Vdd", "Ground"}));
  Texts labels;
  for (const QLabel* label : dialog.findChildren<QLabel*>())
    labels.push_back(label->text().toStdString());
  for (const char* text :
       {"This dialog is used to add pins that aren't in the symbol or the model.  E.g. Power pins.",
        "COM for shared pins", "Pin Name", "Pin Type", "Package Pin #", "Group"})
    EXPECT_NE(std::find(labels.begin(), labels.end(), text), labels.end()) << text;
}

TEST_F(LibraryAddPinTest, OkWithNothingTypedGivesFourEmptyTexts) {
  EXPECT_EQ(Run([](CAddPinDlg&) {}), (Texts{"", "", "", ""}));
}

TEST_F(LibraryAddPinTest, TheTextsComeBackAsTypedInTabOrder) {
  // Typed from the first field on, Tab to the next: name, type, package pin, group.
  const struct {
    Texts typed, returned;
  } cases[] = {
      {{"VCC", "Power (+)", "8", "COM"}, {"VCC", "Power (+)", "8", "COM"}},
      {{"CK", "Clock", "05", ""}, {"CK", "Clock", "05", ""}},  // a type not in the list
  };
  for (const auto& c : cases) {
    const Texts texts = Run([&](CAddPinDlg& d) {
      d.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
      auto* name = d.findChild<QLineEdit*>(QString::number(CAddPinDlg::kLibraryPinNameEdit));
      name->setFocus();
      for (const std::string& text : c.typed) {
        QWidget* field = QApplication::focusWidget();
        ASSERT_NE(field, nullptr);
        QTest::keyClicks(field, QString::fromStdString(text));
        QTest::keyClick(field, Qt::Key_Tab);
      }
    });
    EXPECT_EQ(texts, c.returned);
  }
}

}  // namespace
}  // namespace skemora
