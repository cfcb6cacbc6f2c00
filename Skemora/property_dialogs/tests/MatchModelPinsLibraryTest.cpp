// The library editor's "Match Simulation Model Pins with Symbol Pins" over a part definition,
// driven as a user would. Part P1: model pins IN (alias A), OUT, GND and VCC (inactive); symbol
// pins A, OUT, GND and a group holding G1; part pins IN to A and OUT to OUT, both bit 0.
#include "skemora/CMatchModelPinsDlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CPin.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/TGroupObject.h"
#include "skemora/TRectangle.h"

namespace skemora::library_match_test {
namespace {

using platform::testing::Messages;
using platform::testing::WidgetApp;
using MatchDlg = CMatchModelPinsDlg;
using Texts = std::vector<std::string>;

Texts Items(const QListWidget* list) {
  Texts items;
  for (int row = 0; row < list->count(); ++row)
    items.push_back(list->item(row)->text().toStdString());
  return items;
}

template <class W>
W* Control(QWidget& dialog, int id) {
  return dialog.findChild<W*>(QString::number(id));
}

std::string Field(QWidget& dialog, int id) {
  return Control<QLineEdit>(dialog, id)->text().toStdString();
}

// Returns a new pin that the caller must hand to an owner or delete. The names are stored as
// given, so a test can build connections that match no pin.
CMiniPartPin* PartPin(const std::string& model, const std::string& symbol, int bit = 0,
                      bool active = true) {
  auto* pin = new CMiniPartPin;
  pin->m_modelPinName = model;
  pin->m_symbolPinName = symbol;
  pin->m_bitNumber = bit;
  pin->m_active = active ? 1 : 0;
  return pin;
}

// Each test gets its own part definition. Dialogs work on copies of its pins, so a test that needs
// other connections changes templatePins before it opens one.
class MatchLibraryPins : public ::testing::Test {
 protected:
  void SetUp() override {
    WidgetApp();
    // The message log is shared by all tests, and one test also calls SetUp again for each of its
    // cases, so it has to start empty here.
    Messages().Clear();
    part = std::make_unique<CPartTemplate>(MakeSymbol(), nullptr);
    part->deviceName = "P1";
    auto* model = new CBehavior;
    model->title = "P1MODEL";
    // The third value is the active flag. Only VCC has 0, and the tests expect it in no model pin
    // list, not even with used pins shown.
    for (const auto& [name, alias, active] : {std::tuple{"IN", "A", 1}, std::tuple{"OUT", "", 1},
                                              std::tuple{"GND", "", 1}, std::tuple{"VCC", "", 0}})
      model->pins.Add(new CBehPin(name, alias, static_cast<std::int16_t>(active)));
    part->SetBehavior(model);
    part->templatePins.Add(PartPin("IN", "A"));
    part->templatePins.Add(PartPin("OUT", "OUT"));
  }
  // The pins are deleted explicitly while the part still exists, since members are destroyed only
  // after this body has run.
  ~MatchLibraryPins() override { part->templatePins.DeleteAll(); }

  static std::unique_ptr<CSymbolTemplate> MakeSymbol() {
    auto symbol = std::make_unique<CSymbolTemplate>("P1SYM");
    symbol->AddGraphic(-1, new TRectangle(32, 0, 224, 128));
    int y = 0;
    for (const char* name : {"A", "OUT", "GND"}) {
      auto* pin = new CPin(name);
      // y grows before it is used, so A, OUT and GND lie at 32, 64 and 96.
      pin->SetLocation(0, y += 32);
      symbol->AddGraphic(-1, pin);
    }
    // G1 is reachable only through the group. Add and the symbol pin list look inside groups,
    // Modify does not, and the tests rely on that difference.
    auto* group = new TGroupObject;
    auto* inner = new CPin("G1");
    inner->SetLocation(256, 64);
    group->AddMember(inner);
    symbol->AddGraphic(-1, group);
    return symbol;
  }

  static void Show(QDialog& d) {
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  }
  static void Pick(QListWidget* list, const std::string& text) {
    const auto found = list->findItems(QString::fromStdString(text), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text;
    list->scrollToItem(found.front());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(found.front()).center());
  }
  static void Click(QDialog& d, int id) {
    QTest::mouseClick(Control<QPushButton>(d, id), Qt::LeftButton);
  }
  // This toggles the box. The dialog opens with used pins hidden, so one call shows them and a
  // second would hide them again. The click is aimed at the box at the left end.
  static void ShowUsed(QDialog& d) {
    QTest::mouseClick(Control<QCheckBox>(d, MatchDlg::kShowUsedPinsCheck), Qt::LeftButton, {},
                      QPoint(6, 10));
  }
  // The number is typed key by key because setText would bypass a validator. The old text is
  // deleted first, or the new digits would be added to it.
  static void SetBit(QDialog& d, const char* bit) {
    auto* edit = Control<QLineEdit>(d, MatchDlg::kBitNumberEdit);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, bit);
  }
  static std::string Current(const QListWidget* list) {
    const QListWidgetItem* item = list->currentItem();
    // Qt keeps the current item apart from the selection, so a row can be current without being
    // selected. That case and a list without a current item both give an empty string.
    return item && item->isSelected() ? item->text().toStdString() : std::string();
  }

  std::unique_ptr<CPartTemplate> part;
};

// On opening, the first connection is selected and its pins fill the edit fields. VCC is inactive
// and missing from the model pins, while G1 is offered although it lies in a group.
TEST_F(MatchLibraryPins, OpensWithEveryConnectionAndTheUnusedActivePins) {
  MatchDlg d(*part);
  Show(d);
  EXPECT_TRUE(d.IsLibraryForm());
  EXPECT_EQ(Items(d.ConnectionList()), (Texts{"IN::A\tA\t0", "OUT\tOUT\t0"}));
  EXPECT_EQ(Items(d.ModelPinList()), (Texts{"_empty_", "GND"}));
  EXPECT_EQ(Items(d.SymbolPinList()), (Texts{"GND", "G1"}));
  EXPECT_EQ(Current(d.ConnectionList()), "IN::A\tA\t0");
  EXPECT_EQ(Field(d, MatchDlg::kPartNameEdit), "P1");
  EXPECT_EQ(Field(d, MatchDlg::kModelNameEdit), "P1MODEL");
  EXPECT_EQ(Field(d, MatchDlg::kSymbolNameEdit), "P1SYM");
  EXPECT_EQ(Control<QPlainTextEdit>(d, MatchDlg::kModelTextEdit)->toPlainText().toStdString(),
            part->GetBehavior()->GetNameAndPins());
  EXPECT_EQ(Field(d, MatchDlg::kModelPinNameEdit), "IN");
  EXPECT_EQ(Field(d, MatchDlg::kSymbolPinNameEdit), "A");
  ShowUsed(d);
  EXPECT_EQ(Items(d.ModelPinList()), (Texts{"_empty_", "(IN::A)", "(OUT)", "GND"}));
  EXPECT_EQ(Items(d.SymbolPinList()), (Texts{"(A)", "(OUT)", "GND", "G1"}));
}

// Choosing a used model pin also moves the selection in the other two lists. The bit number is the
// exception: the connection has 0, but the typed 7 stays.
TEST_F(MatchLibraryPins, ChoosingAUsedModelPinShowsItsConnectionButKeepsTheBitNumber) {
  MatchDlg d(*part);
  Show(d);
  ShowUsed(d);
  // Starting on the other connection makes sure that the model pin click is what selects the IN
  // row.
  Pick(d.ConnectionList(), "OUT\tOUT\t0");
  SetBit(d, "7");
  Pick(d.ModelPinList(), "(IN::A)");
  EXPECT_EQ(Current(d.ConnectionList()), "IN::A\tA\t0");
  EXPECT_EQ(Current(d.SymbolPinList()), "(A)");
  EXPECT_EQ(Field(d, MatchDlg::kModelPinNameEdit), "IN");
  EXPECT_EQ(Field(d, MatchDlg::kSymbolPinNameEdit), "A");
  EXPECT_EQ(Field(d, MatchDlg::kBitNumberEdit), "7");
}

TEST_F(MatchLibraryPins, AddConnectsTwoFreePinsAndMovesTheSelectionOn) {
  MatchDlg d(*part);
  Show(d);
  Pick(d.ModelPinList(), "GND");
  Pick(d.SymbolPinList(), "GND");
  Click(d, MatchDlg::kAddNewButton);
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(Items(d.ConnectionList()), (Texts{"IN::A\tA\t0", "OUT\tOUT\t0", "GND\tGND\t0"}));
  EXPECT_EQ(Items(d.ModelPinList()), (Texts{"_empty_"}));
  EXPECT_EQ(Items(d.SymbolPinList()), (Texts{"G1"}));
  // The selection moves from the first row, selected on opening, to the next one and not to the
  // new connection.
  EXPECT_EQ(Current(d.ConnectionList()), "OUT\tOUT\t0");
  ASSERT_EQ(d.Connections().size(), 3u);
  // A connection with a model pin starts out active. One made with "_empty_" starts out inactive.
  EXPECT_EQ(d.Connections()[2]->m_active, 1);
}

struct AddCase {
  const char* modelPin;
  const char* symbolPin;
  const char* bit;
  std::vector<int> extraOutBits;  // part pins without model pin at OUT, by bit
  Texts messages;
  // Counts all connections after the click: the two from SetUp, the extra ones and the new one if
  // it was added.
  std::size_t pinsAfter;
};

TEST_F(MatchLibraryPins, AddRefusesUnknownPinsAndRepeatedPairsAndWarnsOfBitNumbers) {
  // OUT already has bit 0. Adding bit 2 alone warns that bit 1 is missing and gives 2 + 1 = 3
  // pins. With an extra pin at bit 1 there is no gap, so no message and 2 + 1 + 1 = 4. Adding bit
  // 1 a second time warns but still gives 4. The second case shows that names are compared without
  // regard to case.
  const AddCase cases[] = {
      {"IN", "A", "0", {}, {MatchDlg::kDuplicatePair}, 2},
      {"in", "a", "0", {}, {MatchDlg::kDuplicatePair}, 2},
      {"GND", "X", "0", {}, {MatchDlg::kSymbolPinNotFound}, 2},
      {"ZZ", "GND", "0", {}, {MatchDlg::kModelPinNotFound}, 2},
      {"_empty_", "OUT", "2", {}, {MatchDlg::kLowerBitsMissing}, 3},
      {"_empty_", "OUT", "2", {1}, {}, 4},
      {"_empty_", "OUT", "1", {1}, {MatchDlg::kSameBitTwice}, 4},
      {"GND", "G1", "0", {}, {}, 3},
  };
  for (const AddCase& c : cases) {
    // Builds a fresh part and clears the messages, so no case sees the pins or texts of the one
    // before.
    SetUp();
    // The extra pins must be in place before the dialog is built, since it copies the part's pins
    // then.
    for (int bit : c.extraOutBits) part->templatePins.Add(PartPin("", "OUT", bit));
    const std::size_t before = 2 + c.extraOutBits.size();
    MatchDlg d(*part);
    Show(d);
    ASSERT_EQ(d.Connections().size(), before);
    Control<QLineEdit>(d, MatchDlg::kModelPinNameEdit)->setText(c.modelPin);
    Control<QLineEdit>(d, MatchDlg::kSymbolPinNameEdit)->setText(c.symbolPin);
    SetBit(d, c.bit);
    Click(d, MatchDlg::kAddNewButton);
    EXPECT_EQ(Messages().Texts(), c.messages) << c.modelPin << " " << c.symbolPin << " " << c.bit;
    EXPECT_EQ(d.Connections().size(), c.pinsAfter) << c.modelPin << " " << c.symbolPin;
    // The next SetUp replaces the part, so its pins are deleted first. After the last case the
    // destructor finds an empty list.
    part->templatePins.DeleteAll();
  }
}

TEST_F(MatchLibraryPins, TheBitNumberTakesWholeNumbersUpTo10000) {
  MatchDlg d(*part);
  Show(d);
  // Each key is accepted or dropped by itself. In "20000" the last 0 would pass 10000 and is
  // dropped, leaving 2000. The minus sign and the x are dropped in the same way.
  for (const auto& [typed, kept] : {std::pair{"10000", "10000"}, std::pair{"20000", "2000"},
                                    std::pair{"-1", "1"}, std::pair{"7x", "7"}}) {
    SetBit(d, typed);
    EXPECT_EQ(Field(d, MatchDlg::kBitNumberEdit), kept) << typed;
  }
}

TEST_F(MatchLibraryPins, AddWithoutModelPinMakesAnInactivePinOfNoModelPin) {
  MatchDlg d(*part);
  Show(d);
  Pick(d.ModelPinList(), "_empty_");
  Pick(d.SymbolPinList(), "G1");
  Click(d, MatchDlg::kAddNewButton);
  ASSERT_EQ(d.Connections().size(), 3u);
  EXPECT_EQ(d.Connections()[2]->m_modelPinName, "");
  EXPECT_EQ(d.Connections()[2]->m_symbolPinName, "G1");
  EXPECT_EQ(d.Connections()[2]->m_active, 0);
  EXPECT_EQ(Items(d.ConnectionList()), (Texts{"IN::A\tA\t0", "OUT\tOUT\t0", "* \tG1\t0"}));
}

TEST_F(MatchLibraryPins, ModifyChangesEveryPinOfTheModelPinAndRefusesAPinInAGroup) {
  // This gives IN a second connection, at index 2. Changing the type through the first must reach
  // it too, while OUT at index 1 keeps its empty type.
  part->templatePins.Add(PartPin("IN", "GND"));
  MatchDlg d(*part);
  Show(d);
  Pick(d.ConnectionList(), "IN::A\tA\t0");
  Control<QComboBox>(d, MatchDlg::kPinTypeCombo)->setCurrentText("Input");
  Click(d, MatchDlg::kModifyButton);
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(d.Connections()[0]->m_type, "Input");
  EXPECT_EQ(d.Connections()[2]->m_type, "Input");
  EXPECT_EQ(d.Connections()[1]->m_type, "");

  // G1 lies in a group: Add finds it, Modify does not, and nothing changes.
  Pick(d.ConnectionList(), "IN::A\tA\t0");
  Pick(d.SymbolPinList(), "G1");
  SetBit(d, "4");
  Click(d, MatchDlg::kModifyButton);
  EXPECT_EQ(Messages().Texts(), (Texts{MatchDlg::kSymbolPinRejected}));
  ASSERT_EQ(d.Connections().size(), 3u);
  // The refusal comes before any change, so the typed bit 4 must not appear on any connection
  // either.
  for (const auto& c : d.Connections()) {
    EXPECT_NE(c->m_symbolPinName, "G1");
    EXPECT_EQ(c->m_bitNumber, 0);
  }

  // Neither a model pin nor a symbol pin on the symbol.
  Messages().Clear();
  // With no model pin named and a symbol pin that Modify cannot find, the message is a different
  // one from the case above.
  Pick(d.ModelPinList(), "_empty_");
  Pick(d.SymbolPinList(), "G1");
  Click(d, MatchDlg::kModifyButton);
  EXPECT_EQ(Messages().Texts(), (Texts{MatchDlg::kBehaviorPinNotFound}));
  EXPECT_EQ(d.Connections().size(), 3u);
}

TEST_F(MatchLibraryPins, ModifyOnAnEmptyListAsksForASelection) {
  // Without part pins there is no first row to select on opening, so Modify has nothing to work
  // on.
  part->templatePins.DeleteAll();
  MatchDlg d(*part);
  Show(d);
  Click(d, MatchDlg::kModifyButton);
  EXPECT_EQ(Messages().Texts(), (Texts{MatchDlg::kSelectToModify}));
}

// Unlike Add, Remove does not move the selection on. The freed OUT returns to its place in pin
// order, before GND in both lists.
TEST_F(MatchLibraryPins, RemoveFreesBothPinsAndLeavesNoRowSelected) {
  MatchDlg d(*part);
  Show(d);
  Pick(d.ConnectionList(), "OUT\tOUT\t0");
  Click(d, MatchDlg::kRemoveButton);
  ASSERT_EQ(d.Connections().size(), 1u);
  EXPECT_EQ(d.Connections()[0]->m_modelPinName, "IN");
  EXPECT_EQ(Items(d.ConnectionList()), (Texts{"IN::A\tA\t0"}));
  EXPECT_EQ(Items(d.ModelPinList()), (Texts{"_empty_", "OUT", "GND"}));
  EXPECT_EQ(Items(d.SymbolPinList()), (Texts{"OUT", "GND", "G1"}));
  EXPECT_EQ(Current(d.ConnectionList()), "");
}

TEST_F(MatchLibraryPins, APartWithoutModelOffersOnlyEmptyAndOneWithoutSymbolNoSymbolPins) {
  part->SetBehavior(nullptr);
  {
    MatchDlg d(*part);
    Show(d);
    EXPECT_EQ(Items(d.ModelPinList()), (Texts{"_empty_"}));
    // Without a model no model pin name can be shown, though both connections remain and are still
    // active, hence no star.
    EXPECT_EQ(Items(d.ConnectionList()), (Texts{"\tA\t0", "\tOUT\t0"}));
    EXPECT_EQ(Field(d, MatchDlg::kModelNameEdit), "");
    Pick(d.ModelPinList(), "_empty_");
    Pick(d.SymbolPinList(), "GND");
    Click(d, MatchDlg::kAddNewButton);
    EXPECT_TRUE(Messages().messages.empty());
    ASSERT_EQ(d.Connections().size(), 3u);
    EXPECT_EQ(d.Connections()[2]->m_modelPinName, "");
    EXPECT_EQ(Items(d.ConnectionList()), (Texts{"\tA\t0", "\tOUT\t0", "* \tGND\t0"}));
  }
  // The first dialog is closed at the end of its block, so none is open on the part while its
  // symbol is taken away.
  part->SetSymbol(nullptr);
  MatchDlg d(*part);
  Show(d);
  EXPECT_EQ(d.SymbolPinList()->count(), 0);
  // With neither model nor symbol both connections read the same, so they share one row. The new
  // connection brings the count to 3.
  EXPECT_EQ(Items(d.ConnectionList()), (Texts{"\t\t0"}));
  Control<QLineEdit>(d, MatchDlg::kSymbolPinNameEdit)->setText("");
  Click(d, MatchDlg::kAddNewButton);
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(d.Connections().size(), 3u);
}

// Rows are compared by their text, and the pin type is not part of it. The two IN connections
// differ only in type, so they share a row, and choosing it must load "Input" from the first.
TEST_F(MatchLibraryPins, InactivePinsAreMarkedAndEqualRowsShowOnceLoadingTheFirst) {
  part->templatePins.DeleteAll();
  part->templatePins.Add(PartPin("IN", "A"));
  part->templatePins.GetAt(0)->m_type = "Input";
  part->templatePins.Add(PartPin("IN", "A"));
  part->templatePins.GetAt(1)->m_type = "Output";
  part->templatePins.Add(PartPin("OUT", "OUT", 0, false));
  MatchDlg d(*part);
  Show(d);
  EXPECT_EQ(Items(d.ConnectionList()), (Texts{"IN::A\tA\t0", "* OUT\tOUT\t0"}));
  // Leaving the IN row first makes the next click a real change of selection, which loads the
  // fields anew.
  Pick(d.ConnectionList(), "* OUT\tOUT\t0");
  Pick(d.ConnectionList(), "IN::A\tA\t0");
  EXPECT_EQ(Control<QComboBox>(d, MatchDlg::kPinTypeCombo)->currentText(), "Input");
}

// The dialog adds GND and removes IN, so OK hands over 2 + 1 - 1 = 2 pins, OUT and then GND. The
// part must still hold IN and OUT after either button.
TEST_F(MatchLibraryPins, OkHandsTheCopysPinsOverAndCancelLeavesThePartAlone) {
  for (const bool ok : {true, false}) {
    CTypedElementList<CMiniPartPin> edited;
    platform::testing::WhenShown([ok](QDialog& dialog) {
      auto& d = static_cast<MatchDlg&>(dialog);
      Pick(d.ModelPinList(), "GND");
      Pick(d.SymbolPinList(), "GND");
      Click(d, MatchDlg::kAddNewButton);
      Pick(d.ConnectionList(), "IN::A\tA\t0");
      Click(d, MatchDlg::kRemoveButton);
      auto* box = dialog.findChild<QDialogButtonBox*>();
      QTest::mouseClick(box->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
                        Qt::LeftButton);
    });
    EXPECT_EQ(RunMatchModelPinsForDefinition(*part, edited), ok);
    ASSERT_EQ(edited.GetSize(), ok ? 2 : 0);
    if (ok) {
      EXPECT_EQ(edited.GetAt(0)->m_modelPinName, "OUT");
      EXPECT_EQ(edited.GetAt(1)->m_modelPinName, "GND");
    }
    ASSERT_EQ(part->templatePins.GetSize(), 2);
    EXPECT_EQ(part->templatePins.GetAt(0)->m_modelPinName, "IN");
    EXPECT_EQ(part->templatePins.GetAt(1)->m_modelPinName, "OUT");
    edited.DeleteAll();
  }
}

// The non-white pixels of the preview frame.
std::vector<QPoint> Drawn(const MatchDlg& d) {
  // The grab covers the whole preview widget, so a border or background that is not white would
  // count as drawn too.
  const QImage image = d.Preview()->grab().toImage();
  std::vector<QPoint> drawn;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) != QColor(Qt::white)) drawn.emplace_back(x, y);
  return drawn;
}

TEST_F(MatchLibraryPins, ThePreviewDrawsTheSymbolInsideItsFrameLessTheMargin) {
  {
    MatchDlg d(*part);
    Show(d);
    const std::vector<QPoint> drawn = Drawn(d);
    // Without this check an empty preview would pass, as the loop below would have nothing to
    // test.
    ASSERT_FALSE(drawn.empty());
    // The margin is 5 pixels on each side. In a preview 100 pixels wide, drawing may use x from 5
    // to 94.
    const QRect inside = d.Preview()->rect().adjusted(5, 5, -5, -5);
    for (const QPoint& p : drawn) ASSERT_TRUE(inside.contains(p)) << p.x() << "," << p.y();
  }
  // Without a symbol the preview must stay entirely white.
  part->SetSymbol(nullptr);
  MatchDlg d(*part);
  Show(d);
  EXPECT_TRUE(Drawn(d).empty());
}

}  // namespace
}  // namespace skemora::library_match_test
