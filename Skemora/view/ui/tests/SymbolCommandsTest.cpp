// The view's symbol commands on a hosted view over a parts database: Toggle IEEE-Graphic Symbol
// looking up the other styles, and Select Alternate Symbol through the document's chooser, each
// changing the part's symbol and pins under one undo command.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HostedView.h"
#include "PartsDbFixture.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CLetter.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPin.h"
#include "skemora/CSymbol.h"
#include "skemora/CUndoCommand.h"
#include "skemora/DocumentContext.h"
#include "skemora/EditOptions.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

using platform::testing::Messages;

// Sends symbol and font commands to a hosted view and checks the part's symbol name, its pins, the
// messages and the undo stack. Store puts symbols into the parts database for the commands to
// find, while Picked puts a part and its current symbol into the document and picks it. The
// dialogs are replaced by functions in DocContext, which a test sets before sending the command
// and TearDown removes. Undo and redo go through the same Send as the other commands.
constexpr int kSelectAlternateSymbol = 40414;
constexpr int kToggleIeeeSymbol = 40422;
constexpr int kNextDeMorganSymbol = 40423;
constexpr int kSymbolUndo = 57643;
constexpr int kSymbolRedo = 57644;
constexpr int kChooseFreeTextFont = 2414;

constexpr const char* kOnlyIeee =
    "Only IEEE symbol for this part.  No European (DIN) or US (graphic) symbol to switch to.";
constexpr const char* kNoDeMorgan = "Can't find Demorgan equivalent";
constexpr const char* kOnlyGraphic =
    "Only US (graphic) symbol for this part.  No European (DIN) or IEEE symbol to switch to.";

// A symbol of the title with one pin per name, 32 units apart along x.
CSymbol TwoPins(const std::string& title, const std::vector<std::string>& pins) {
  CSymbol symbol;
  symbol.SetTitle(title);
  // Despite the function's name there may be more than two: "anode", "K" and "3" give pins at x 0,
  // 32 and 64.
  for (std::size_t k = 0; k < pins.size(); ++k) {
    auto* pin = new CPin(pins[k]);
    pin->SetLocation(static_cast<int>(32 * k), 0);
    symbol.InsertGraphicObject(-1, pin);
  }
  return symbol;
}

class SymbolCommandsTest : public partsdbtest::PartsDbTest {
 protected:
  void SetUp() override {
    // The order counts: widgets need the application, and the database is connected before the
    // view is made.
    platform::testing::WidgetApp();
    PartsDbTest::SetUp();
    Connect();
    view = std::make_unique<testing::HostedView>();
  }
  void TearDown() override {
    // The view goes first, then the dialog functions: they hold references to locals of the test
    // that set them and must not be called after it. Tests with a table of cases also call this
    // between rows.
    view.reset();
    DocContext().selectSymbol = nullptr;
    DocContext().freeTextFontDialog = nullptr;
  }
  CCktDoc* doc() const { return view->doc(); }
  void Store(const std::string& title, const std::vector<std::string>& pins = {"1", "2"},
             const std::string& deMorgan = {}) {
    CSymbol symbol = TwoPins(title, pins);
    symbol.SetDeMorganSymbol(deMorgan);
    // A failed ASSERT leaves only Store, not the calling test, so the title is printed to show
    // which symbol was not stored.
    ASSERT_TRUE(symbol.StoreWithMode(2)) << title;
  }
  // A picked two-pin part on a symbol of the document's table.
  CPart* Picked(const std::string& name, const std::string& symbol,
                const std::vector<std::string>& pins = {"1", "2"}) {
    // The symbol goes into the document's table, not the database, so a part can stand on a symbol
    // that the commands' lookup of stored ones does not offer.
    testing::AddSymbol(*doc(), symbol, pins);
    CPart* part = testing::PlaceNamedPart(*doc(), new CPart(doc()), name, symbol, CPoint{0, 0},
                                          testing::DeviceBehavior("RESISTOR"), pins);
    doc()->AddDirtyPart(part);
    return part;
  }
  void Send(int id) { view->view->OnCmdMsg(id); }

  std::unique_ptr<testing::HostedView> view;
};

TEST_F(SymbolCommandsTest, ToggleTriesTheOtherStylesInOrder) {
  struct Case {
    const char* current;
    std::vector<std::string> stored;
    const char* after;
  };
  // From "NAND2 DIN X" the style word is dropped and the rest kept, so "NAND2 X" is taken before
  // the shorter "NAND2", which serves when the first is not stored. From the plain "NAND2" the
  // IEEE symbol is preferred to the DIN one.
  const Case cases[] = {
      {"NAND2 DIN X", {"NAND2 X", "NAND2"}, "NAND2 X"},
      {"NAND2 DIN X", {"NAND2"}, "NAND2"},
      {"NAND2 IEEE", {"NAND2"}, "NAND2"},
      {"NAND2", {"NAND2 DIN", "NAND2 IEEE"}, "NAND2 IEEE"},
      {"NAND2", {"NAND2 DIN"}, "NAND2 DIN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.current) + " -> " + c.after);
    // Starts each row afresh; a "NAND2 X" still stored from the first row would otherwise win in
    // the second.
    TearDown();
    SetUp();
    for (const std::string& name : c.stored) Store(name);
    CPart* part = Picked("U1", c.current);
    Send(kToggleIeeeSymbol);
    EXPECT_EQ(part->m_symbolname, c.after);
    CSymbol drawn;
    // The new name must also lead to a drawing the part can load, not just be written into the
    // part.
    EXPECT_TRUE(part->LoadSymbol(drawn));
    ASSERT_EQ(doc()->m_undoStack.size(), 1u);
    EXPECT_EQ(doc()->m_undoStack.back()->GetName(), "Select Alternate Symbol");
    EXPECT_TRUE(Messages().messages.empty());
  }
}

TEST_F(SymbolCommandsTest, ToggleWithoutAnotherStyleSaysSoAndChangesNothing) {
  // The only stored symbol is the part's own, so the toggle has nothing to switch to.
  Store("NAND2 IEEE");
  CPart* part = Picked("U1", "NAND2 IEEE");
  Send(kToggleIeeeSymbol);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kOnlyIeee});
  EXPECT_EQ(part->m_symbolname, "NAND2 IEEE");
  EXPECT_TRUE(doc()->m_undoStack.empty());
}

TEST_F(SymbolCommandsTest, ToggleStopsAtTheFirstPartWithoutAnotherStyle) {
  Store("NAND2 IEEE");
  CPart* first = Picked("U1", "NAND2");
  CPart* second = Picked("U2", "NOR2");
  Send(kToggleIeeeSymbol);
  // The first part finds its IEEE symbol and keeps it although the second then fails; its change
  // is the one entry on the undo stack.
  EXPECT_EQ(first->m_symbolname, "NAND2 IEEE");
  EXPECT_EQ(second->m_symbolname, "NOR2");
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kOnlyGraphic});
  EXPECT_EQ(doc()->m_undoStack.size(), 1u);
}

TEST_F(SymbolCommandsTest, NextDeMorganFollowsTheLinksToASymbolOfTheSameStyle) {
  struct Case {
    const char* name;
    // Each stored symbol and its DeMorgan link.
    std::vector<std::pair<std::string, std::string>> stored;
    const char* after;
    // Null where the command should succeed without a message.
    const char* message;
  };
  // In the second row "or2n ieee" finds "OR2N IEEE" whatever the case, and that link leads on to
  // the plain "OR2N", of the same style as "NAND2". In the third, A and B link to each other and
  // never back to "NAND2", so the walk has to notice any symbol it has already visited, not just
  // the start, in order to end.
  const Case cases[] = {
      {"linked to the same style", {{"NAND2", "OR2N"}, {"OR2N", "NAND2"}}, "OR2N", nullptr},
      {"through the other style",
       {{"NAND2", "or2n ieee"}, {"OR2N IEEE", "OR2N"}, {"OR2N", "NAND2"}},
       "OR2N",
       nullptr},
      {"a ring all of the other style",
       {{"NAND2", "A IEEE"}, {"A IEEE", "B IEEE"}, {"B IEEE", "A IEEE"}},
       "NAND2",
       kNoDeMorgan},
      {"no link", {{"NAND2", ""}}, "NAND2", kNoDeMorgan},
      {"a link to a missing symbol", {{"NAND2", "GONE"}}, "NAND2", kNoDeMorgan},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // Rows that expect a message leave it behind, and the next row compares the whole list.
    Messages().Clear();
    for (const auto& [name, link] : c.stored) Store(name, {"1", "2"}, link);
    CPart* part = Picked("U1", "NAND2");
    Send(kNextDeMorganSymbol);
    EXPECT_EQ(part->m_symbolname, c.after);
    if (c.message) {
      EXPECT_EQ(Messages().Texts(), std::vector<std::string>{c.message});
      EXPECT_TRUE(doc()->m_undoStack.empty());
    } else {
      // The streamed text is evaluated only when the check fails, and then there is at least one
      // message for front to return.
      EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
      ASSERT_EQ(doc()->m_undoStack.size(), 1u);
      EXPECT_EQ(doc()->m_undoStack.back()->GetName(), "Select Alternate Symbol");
    }
  }
}

TEST_F(SymbolCommandsTest, AlternateSymbolMovesLostPinsAndOneUndoBringsTheOldSymbolBack) {
  CPart* part = Picked("D1", "DA", {"A", "K"});
  // Model pin "A" has the alias "anode", and K's part pin is drawn at "cathode": the new symbol
  // lacks "A" and "cathode" but has a pin named like the alias of the one and the model pin of
  // the other.
  part->GetBehavior()->GetModelPin(0)->symbolPin = "anode";
  part->GetPartPin(1)->m_symbolPinName = "cathode";
  // Kept before the command runs, to compare with after the undo.
  const std::string pinBefore0 = part->GetPartPin(0)->m_symbolPinName;
  std::string offered;
  // The chooser is handed a symbol of its own and gives back a new one; the part takes that one's
  // name and pins.
  DocContext().selectSymbol = [&](CCktDoc&, std::unique_ptr<CSymbol> current) {
    offered = current->GetTitle();
    return std::make_unique<CSymbol>(TwoPins("DB", {"anode", "K", "3"}));
  };
  Send(kSelectAlternateSymbol);
  EXPECT_EQ(offered, "DA");
  EXPECT_EQ(part->m_symbolname, "DB");
  // Pin 0 moves by the alias of its model pin, from "A" to "anode". Pin 1 finds no "cathode" in
  // the new symbol and falls back to the name of its model pin, "K". Pin "3" is left without a
  // part pin.
  EXPECT_EQ(part->GetPartPin(0)->m_symbolPinName, "anode");
  EXPECT_EQ(part->GetPartPin(1)->m_symbolPinName, "K");
  ASSERT_EQ(doc()->m_undoStack.size(), 1u);
  EXPECT_EQ(doc()->m_undoStack.back()->GetName(), "Select Alternate Symbol");
  EXPECT_TRUE(doc()->IsModified());

  // Symbol and pins change under one command, so a single undo has to restore both; a part on "DA"
  // with pins named for "DB" would not match its drawing.
  Send(kSymbolUndo);
  EXPECT_EQ(part->m_symbolname, "DA");
  EXPECT_EQ(part->GetPartPin(0)->m_symbolPinName, pinBefore0) << "the moved pins go back too";
  EXPECT_EQ(part->GetPartPin(1)->m_symbolPinName, "cathode");

  Send(kSymbolRedo);
  EXPECT_EQ(part->m_symbolname, "DB");
  EXPECT_EQ(part->GetPartPin(0)->m_symbolPinName, "anode");
  EXPECT_EQ(part->GetPartPin(1)->m_symbolPinName, "K");
}

TEST_F(SymbolCommandsTest, AlternateSymbolOfAPartWithoutSymbolOrAChoiceChangesNothing) {
  CPart* part = Picked("D1", "DA");
  // No symbol has this name, so the command reports it and stops before the chooser is asked.
  part->m_symbolname = "NOWHERE";
  bool asked = false;
  DocContext().selectSymbol = [&](CCktDoc&, std::unique_ptr<CSymbol>) {
    asked = true;
    // A null symbol stands for a chooser closed without a choice.
    return std::unique_ptr<CSymbol>();
  };
  Send(kSelectAlternateSymbol);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Select a symbol before editing it."});
  EXPECT_FALSE(asked);

  part->m_symbolname = "DA";
  // Now the symbol loads and the chooser is asked, but its null answer leaves the name and the
  // undo stack alone.
  Send(kSelectAlternateSymbol);
  EXPECT_TRUE(asked);
  EXPECT_EQ(part->m_symbolname, "DA");
  EXPECT_TRUE(doc()->m_undoStack.empty());
}

// The free text font command starts from the first picked text and gives the result to each.
TEST_F(SymbolCommandsTest, FreeTextFontStartsFromTheFirstPickedTextAndReachesEveryOne) {
  doc()->m_fonts.freeText.font.SetFaceName("Default Face");
  doc()->m_freeTextColor = 0x0000FF;
  std::vector<CLetter*> texts;
  for (int i = 0; i < 2; ++i) {
    auto* text = new CLetter(doc());
    text->useDocumentFont = 0;
    // Different faces show which text the dialog starts from.
    text->font.SetFaceName(i == 0 ? "Own Face" : "Other Face");
    text->color = 0x00FF00;
    doc()->textFields.Add(text);
    doc()->AddDirtyText(text);
    texts.push_back(text);
  }
  struct Case {
    int useDefault;
    const char* face;
  };
  // With 0 both texts take the chosen face. With 1 they go over to the document's font, and the
  // face set in the dialog is not written into them.
  for (const Case c : {Case{0, "Chosen Face"}, Case{1, "Own Face"}}) {
    SCOPED_TRACE(c.useDefault);
    OptionsFont offered;
    // Holds this round's locals by reference; the next round, or the code after the loop, sets a
    // new function before sending the command again.
    DocContext().freeTextFontDialog = [&](CCktDoc&, OptionsFont& font, int& useDefault) {
      offered = font;
      font.font.SetFaceName("Chosen Face");
      font.color = 0x112233;
      useDefault = c.useDefault;
      return true;
    };
    Send(kChooseFreeTextFont);
    EXPECT_EQ(offered.font.faceName, "Own Face");
    EXPECT_EQ(offered.color, 0x00FF00u);
    for (CLetter* text : texts) {
      EXPECT_EQ(text->useDocumentFont, c.useDefault);
      // On the default the text's own font stays as it was.
      EXPECT_EQ(text->font.faceName, c.face);
    }
    // Back to own fonts for the next case.
    for (CLetter* text : texts) {
      text->useDocumentFont = 0;
      text->font.SetFaceName("Own Face");
      text->color = 0x00FF00;
    }
  }

  // A text on the default starts the dialog from the document's default font and colour.
  texts[0]->useDocumentFont = 1;
  OptionsFont offered;
  // The -1 can change only if the dialog is really called.
  int offeredDefault = -1;
  DocContext().freeTextFontDialog = [&](CCktDoc&, OptionsFont& font, int& useDefault) {
    offered = font;
    offeredDefault = useDefault;
    // False means the dialog was cancelled, so the second text must keep its face.
    return false;
  };
  Send(kChooseFreeTextFont);
  EXPECT_EQ(offeredDefault, 1);
  EXPECT_EQ(offered.font.faceName, "Default Face");
  EXPECT_EQ(offered.color, 0x0000FFu);
  EXPECT_EQ(texts[1]->font.faceName, "Own Face");
}

}  // namespace
}  // namespace skemora
