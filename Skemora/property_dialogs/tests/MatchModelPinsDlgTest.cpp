// "Match Simulation Model Pins with Symbol Pins" driven as a user would: a diode whose model pins
// are "a" (alias "A") and "K" (alias "cathode") on a symbol with pins A, K, 2 and 3.
#include "skemora/CMatchModelPinsDlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QApplication>

#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPart.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using platform::testing::WidgetApp;
using MatchDlg = CMatchModelPinsDlg;

// Reads every row in list order, whether or not it is visible, so a pin the tests expect to be
// hidden must be absent from the list.
std::vector<std::string> Items(const QListWidget* list) {
  std::vector<std::string> items;
  for (int row = 0; row < list->count(); ++row)
    items.push_back(list->item(row)->text().toStdString());
  return items;
}

template <class W>
W* MatchControl(QWidget& dialog, int id) {
  return dialog.findChild<W*>(QString::number(id));
}

// Each test starts with one placed part and opens its own dialog on it. The part has a single
// connection, "a" to "A", while model pin K and symbol pins K, 2 and 3 are free.
class MatchPins : public ::testing::Test {
 protected:
  void SetUp() override {
    WidgetApp();
    testing::AddSymbol(doc, "DSYM", {"A", "K", "2", "3"});
    part = testing::PlaceNamedPart(doc, new CPart(&doc), "D1", "DSYM", CPoint{0, 0},
                                   testing::DeviceBehavior("DIODE"), {"A", "K"});
    // Model pin "a" drawn at "A", model pin "K" at "cathode"; only "a" is connected.
    CBehavior* b = part->GetBehavior();
    // The alias "A" differs from this name only in case, and the expected rows show plain "a". K
    // has a different alias and shows as "K::cathode".
    b->GetModelPin(0)->name = "a";
    b->GetModelPin(0)->symbolPin = "A";
    b->GetModelPin(1)->symbolPin = "cathode";
    // A connection refers to its model pin by name, so the part pin has to follow the renaming
    // above.
    part->GetPartPin(0)->m_modelPinName = "a";
    // Fetch the pointer before RemoveAt, because afterwards the list no longer leads to the pin
    // that Release needs.
    CMiniPartPin* unconnected = part->GetPartPin(1);
    part->GetPartPins().RemoveAt(1);
    unconnected->Release();
  }

  // The clicks below are aimed at widget positions, so the window must be exposed first. A failed
  // ASSERT leaves only this helper, and the test itself goes on.
  static void Show(QDialog& d) {
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  }
  // Picks the row of the list showing exactly the text, by a click on it.
  static void Pick(QListWidget* list, const std::string& text) {
    // Exactly one match is required, so a missing row and a row listed twice both fail here, with
    // the text in the message.
    const auto found = list->findItems(QString::fromStdString(text), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text;
    // visualItemRect is relative to the viewport. A row scrolled out of view would put the click
    // outside it.
    list->scrollToItem(found.front());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(found.front()).center());
  }
  static void Click(MatchDlg& d, int id) {
    QTest::mouseClick(MatchControl<QPushButton>(d, id), Qt::LeftButton);
  }
  // The model pin goes first, because picking one can refill the fields and would then undo a
  // symbol pin picked earlier.
  static void Connect(MatchDlg& d, const std::string& model, const std::string& symbol) {
    Pick(d.ModelPinList(), model);
    Pick(d.SymbolPinList(), symbol);
    Click(d, MatchDlg::kAddNewButton);
  }

  CCktDoc doc;
  CPart* part = nullptr;
};

// A connection row holds the model pin, the symbol pin and the bit number, separated by tabs. A
// new connection takes its pins out of both lower lists, and the check box brings them back in
// parentheses.
TEST_F(MatchPins, ModelPinsShowByNameOrNameAndAliasAndUsedPinsHideUntilAskedFor) {
  MatchDlg d(*part);
  Show(d);
  EXPECT_EQ(Items(d.ConnectionList()), (std::vector<std::string>{"a\tA\t0"}));
  // "a" with alias "A" is used (hidden); K shows with its alias.
  EXPECT_EQ(Items(d.ModelPinList()), (std::vector<std::string>{"_empty_", "K::cathode"}));
  EXPECT_EQ(Items(d.SymbolPinList()), (std::vector<std::string>{"K", "2", "3"}));
  Connect(d, "K::cathode", "K");
  EXPECT_EQ(Items(d.ConnectionList()), (std::vector<std::string>{"a\tA\t0", "K::cathode\tK\t0"}));
  EXPECT_EQ(Items(d.ModelPinList()), (std::vector<std::string>{"_empty_"}));
  // A click on the box itself, at its left end.
  QTest::mouseClick(MatchControl<QCheckBox>(d, MatchDlg::kShowUsedPinsCheck), Qt::LeftButton, {},
                    QPoint(6, 10));
  // Used pins return at their old places, not at the end. Symbol pins 2 and 3 are still free and
  // stay without parentheses.
  EXPECT_EQ(Items(d.ModelPinList()), (std::vector<std::string>{"_empty_", "(a)", "(K::cathode)"}));
  EXPECT_EQ(Items(d.SymbolPinList()), (std::vector<std::string>{"(A)", "(K)", "2", "3"}));
  // Picking a connection shows its pins, selected in parentheses.
  Pick(d.ConnectionList(), "K::cathode\tK\t0");
  // The edit fields hold the bare pin name. The alias and the parentheses belong to the list rows
  // only.
  EXPECT_EQ(MatchControl<QLineEdit>(d, MatchDlg::kModelPinNameEdit)->text(), "K");
  EXPECT_EQ(MatchControl<QLineEdit>(d, MatchDlg::kSymbolPinNameEdit)->text(), "K");
  ASSERT_NE(d.ModelPinList()->currentItem(), nullptr);
  EXPECT_EQ(d.ModelPinList()->currentItem()->text(), "(K::cathode)");
  ASSERT_NE(d.SymbolPinList()->currentItem(), nullptr);
  EXPECT_EQ(d.SymbolPinList()->currentItem()->text(), "(K)");
  EXPECT_EQ(MatchControl<QLineEdit>(d, MatchDlg::kModelNameEdit)->text().toStdString(),
            part->GetBehavior()->GetName());
  EXPECT_EQ(MatchControl<QLineEdit>(d, MatchDlg::kPartNameEdit)->text().toStdString(),
            part->m_parttitle);
  EXPECT_EQ(MatchControl<QLineEdit>(d, MatchDlg::kSymbolNameEdit)->text(), "DSYM");
}

struct Refusal {
  const char* modelPin;   // typed into the model pin field
  const char* symbolPin;  // typed into the symbol pin field
  const char* message;
};

// Every case opens a new dialog on the unchanged part, so each starts from the single connection
// "a" to "A" and must end with it.
TEST_F(MatchPins, AddNewRefusesUnknownPinsAndARepeatedPairAndKeepsTheList) {
  // In the first case K is a model pin, but Q is not among A, K, 2 and 3, so the symbol pin is
  // reported. In the last, "A" leads to model pin "a", which is already at "A", so the pair is a
  // duplicate.
  const Refusal cases[] = {
      {"K", "Q", MatchDlg::kSymbolPinNotFound},
      {"Z", "2", MatchDlg::kModelPinNotFound},
      {"a", "A", MatchDlg::kDuplicatePair},
      {"A", "A", MatchDlg::kDuplicatePair},  // found by its alias
  };
  for (const Refusal& c : cases) {
    // Messages collect across dialogs. Without this the second case would see the first one's text
    // as well.
    Messages().Clear();
    MatchDlg d(*part);
    Show(d);
    // The names are typed because the lists offer only existing pins and could not produce an
    // unknown one.
    MatchControl<QLineEdit>(d, MatchDlg::kModelPinNameEdit)->setText(c.modelPin);
    MatchControl<QLineEdit>(d, MatchDlg::kSymbolPinNameEdit)->setText(c.symbolPin);
    Click(d, MatchDlg::kAddNewButton);
    EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{c.message})) << c.modelPin;
    EXPECT_EQ(Items(d.ConnectionList()), (std::vector<std::string>{"a\tA\t0"})) << c.modelPin;
    EXPECT_EQ(d.Connections().size(), 1u);
  }
}

// This covers a warning that does not block the addition, and the rule that a model pin which is
// already connected is moved.
TEST_F(MatchPins, AHighBitOnAFreePinWarnsAndAddsAndASecondPinOfAModelPinMovesTheFirst) {
  MatchDlg d(*part);
  Show(d);
  Pick(d.ModelPinList(), "K::cathode");
  Pick(d.SymbolPinList(), "2");
  // Pin 2 has no connection for bits 0 and 1, so bit 2 brings the message about missing lower
  // bits. The connection is added all the same.
  MatchControl<QLineEdit>(d, MatchDlg::kBitNumberEdit)->setText("2");
  Click(d, MatchDlg::kAddNewButton);
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{MatchDlg::kLowerBitsMissing}));
  EXPECT_EQ(Items(d.ConnectionList()), (std::vector<std::string>{"a\tA\t0", "K::cathode\t2\t2"}));

  // K again, at 3: its connection moves instead of a second one appearing.
  Messages().Clear();
  Pick(d.ModelPinList(), "_empty_");  // the fields start over from the lists
  MatchControl<QLineEdit>(d, MatchDlg::kModelPinNameEdit)->setText("K");
  MatchControl<QLineEdit>(d, MatchDlg::kSymbolPinNameEdit)->setText("3");
  MatchControl<QLineEdit>(d, MatchDlg::kBitNumberEdit)->setText("0");
  Click(d, MatchDlg::kAddNewButton);
  EXPECT_TRUE(Messages().messages.empty());
  ASSERT_EQ(d.Connections().size(), 2u);
  // The moved connection keeps its place in the list, and its index 1 is K's position in the
  // model, after "a" at 0.
  EXPECT_EQ(d.Connections()[1]->m_symbolPinName, "3");
  EXPECT_EQ(d.Connections()[1]->m_modelPinIndex, 1);
  EXPECT_EQ(Items(d.ConnectionList()), (std::vector<std::string>{"a\tA\t0", "K::cathode\t3\t0"}));
}

// Rows are merged by their text, so the number of rows can be smaller than the number of
// connections. Here two connections share one row, and Remove must take one of them, not both.
TEST_F(MatchPins, ConnectionsOfTheSameLineAreListedOnceAndRemoveTakesTheSelectedOne) {
  part->AddPartPin(new CMiniPartPin(*part->GetPartPin(0)));
  MatchDlg d(*part);
  Show(d);
  EXPECT_EQ(Items(d.ConnectionList()), (std::vector<std::string>{"a\tA\t0"}));
  EXPECT_EQ(d.Connections().size(), 2u);
  Pick(d.ConnectionList(), "a\tA\t0");
  Click(d, MatchDlg::kRemoveButton);
  // The line's own connection went; its twin takes the line.
  EXPECT_EQ(d.Connections().size(), 1u);
  EXPECT_EQ(Items(d.ConnectionList()), (std::vector<std::string>{"a\tA\t0"}));
  Pick(d.ConnectionList(), "a\tA\t0");
  Click(d, MatchDlg::kRemoveButton);
  EXPECT_TRUE(d.Connections().empty());
  // Only when the last connection at "A" is gone does the pin count as free again. It returns to
  // its first place in symbol order.
  EXPECT_EQ(Items(d.SymbolPinList()), (std::vector<std::string>{"A", "K", "2", "3"}));

  // The list is empty by now, so Modify has no selected connection and asks for one.
  Click(d, MatchDlg::kModifyButton);
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{MatchDlg::kSelectToModify}));
}

// Modify must check the symbol pin before it writes anything. The bit number and the shared flag
// are valid here and still must not reach the connection when the pin name is refused.
TEST_F(MatchPins, ModifyRefusingASymbolPinTheSymbolLacksChangesNothing) {
  MatchDlg d(*part);
  Show(d);
  Pick(d.ConnectionList(), "a\tA\t0");
  MatchControl<QLineEdit>(d, MatchDlg::kSymbolPinNameEdit)->setText("Q");
  MatchControl<QLineEdit>(d, MatchDlg::kBitNumberEdit)->setText("3");
  MatchControl<QCheckBox>(d, MatchDlg::kSharedPinCheck)->setChecked(true);
  Click(d, MatchDlg::kModifyButton);
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{MatchDlg::kSymbolPinRejected}));
  ASSERT_EQ(d.Connections().size(), 1u);
  EXPECT_EQ(d.Connections()[0]->m_symbolPinName, "A");
  EXPECT_EQ(d.Connections()[0]->m_bitNumber, 0);
  EXPECT_EQ(d.Connections()[0]->m_isShared, 0);

  // The same change to a pin the symbol has is taken.
  Messages().Clear();
  // Only the pin name is typed again. The fields kept bit 3 and the shared mark through the
  // refusal, and the accepted change carries them along.
  MatchControl<QLineEdit>(d, MatchDlg::kSymbolPinNameEdit)->setText("2");
  Click(d, MatchDlg::kModifyButton);
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(d.Connections()[0]->m_symbolPinName, "2");
  EXPECT_EQ(d.Connections()[0]->m_bitNumber, 3);
  EXPECT_EQ(d.Connections()[0]->m_isShared, 1);
}

TEST_F(MatchPins, WithoutAModelOnlyEmptyIsOfferedAndItConnectsASymbolPinAlone) {
  part->SetBehavior(nullptr);
  {
    MatchDlg d(*part);
    Show(d);
    EXPECT_EQ(Items(d.ModelPinList()), (std::vector<std::string>{"_empty_"}));
    EXPECT_EQ(MatchControl<QLineEdit>(d, MatchDlg::kModelNameEdit)->text(), "**** NULL ****");
    EXPECT_TRUE(MatchControl<QPlainTextEdit>(d, MatchDlg::kModelTextEdit)->toPlainText().isEmpty());
    Connect(d, "_empty_", "2");
    // The old connection still counts, so the new one is at index 1. It has no model pin and is
    // inactive, which its row shows with a leading "* ".
    ASSERT_EQ(d.Connections().size(), 2u);
    EXPECT_EQ(d.Connections()[1]->m_modelPinName, "");
    EXPECT_EQ(d.Connections()[1]->m_symbolPinName, "2");
    EXPECT_EQ(d.Connections()[1]->m_active, 0);
    // The first row has lost its model pin text because there is no model to find "a" in. It has
    // no star, as that connection is still active.
    EXPECT_EQ(Items(d.ConnectionList()), (std::vector<std::string>{"\tA\t0", "* \t2\t0"}));
  }
}

// No symbol has this name, so the dialog gets a null symbol. The connection stays in Connections()
// but gets no row, and its symbol pin name is cleared in the dialog's copy only.
TEST_F(MatchPins, APartWithoutASymbolListsNoConnectionAndLosesItsSymbolPinNames) {
  part->m_symbolname = "NO SUCH SYMBOL";
  MatchDlg d(*part);
  Show(d);
  EXPECT_EQ(d.Symbol(), nullptr);
  EXPECT_EQ(d.ConnectionList()->count(), 0);
  EXPECT_EQ(d.SymbolPinList()->count(), 0);
  ASSERT_EQ(d.Connections().size(), 1u);
  EXPECT_EQ(d.Connections()[0]->m_symbolPinName, "");
  EXPECT_EQ(part->GetPartPin(0)->m_symbolPinName, "A");  // the part's own stay
}

TEST_F(MatchPins, OkHandsTheEditedConnectionsOverAndCancelNone) {
  for (const bool ok : {true, false}) {
    CTypedElementList<CMiniPartPin> edited;
    // This must be set up before the call below, which returns only once the dialog is closed. The
    // cast holds because the dialog shown is the match dialog.
    platform::testing::WhenShown([ok](QDialog& dialog) {
      auto& d = static_cast<MatchDlg&>(dialog);
      Connect(d, "K::cathode", "2");
      auto* box = dialog.findChild<QDialogButtonBox*>();
      QTest::mouseClick(box->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
                        Qt::LeftButton);
    });
    EXPECT_EQ(RunMatchModelPinsDialog(*part, edited), ok);
    // OK hands over the old connection and the new one, 2 in all. Cancel leaves the list empty.
    ASSERT_EQ(edited.GetSize(), ok ? 2 : 0);
    if (ok) {
      EXPECT_EQ(edited.GetAt(1)->m_modelPinName, "K");
      EXPECT_EQ(edited.GetAt(1)->m_symbolPinName, "2");
    }
    // Even after OK the part keeps its single pin, so putting the edited pins into the part is
    // left to the caller.
    EXPECT_EQ(part->GetPartPinCount(), 1);
    // The pins handed over belong to the caller, who has to delete them.
    edited.DeleteAll();
  }
}

}  // namespace
}  // namespace skemora
