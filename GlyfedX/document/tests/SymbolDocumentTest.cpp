// The symbol document on a recording sink: loading and storing with both position
// normalisations, the object table and drawing order, and undo of the recorded actions.
#include "glyfedx/CGlyfedDoc.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "glyfedx/CPin.h"
#include "glyfedx/ParseTree.h"
#include "glyfedx/TRectangle.h"
#include "platform/TestSupport.h"

namespace glyfedx {
namespace {

using platform::testing::Messages;

// The strings are copies, so an entry can still be read after the call that passed them has
// returned.
struct Fired {
  std::string text, projectTitle;
  short storing;
};

// Each firing appends one entry, so the size of the list counts the stores and an empty list shows
// that nothing was stored. Entries stay until a test clears them.
class RecordingSink final : public SymbolEventSink {
 public:
  void FireSetEdifText(const std::string& text, const std::string& projectTitle, short storing) override {
    fired.push_back({text, projectTitle, storing});
  }
  std::vector<Fired> fired;
};

// The title T matters to the closing test, where it appears in the question put to the user.
std::string SymbolText(const std::string& body) { return "(Symbol (prop title \"T\") " + body + ")"; }

std::string Rectangle(int l, int t, int r, int b) {
  return "(rectObject (prop bounds (rectangle " + std::to_string(l) + " " + std::to_string(t) + " " +
         std::to_string(r) + " " + std::to_string(b) + ")))";
}

// The name goes between the quotes unescaped, so it must not contain a quote itself.
std::string Pin(const char* name, int x, int y) {
  return std::string("(symbolpin (prop name \"") + name + "\") (prop location (point " + std::to_string(x) + " " +
         std::to_string(y) + ")))";
}

// The top-left of a text as read back into a symbol of its own.
Point TopLeftOfText(const std::string& text) {
  CSymbol symbol;
  SymbolBuilder builder(symbol);
  // Reading goes straight into a bare symbol, not through the document, so the positions come back
  // as written, without the shift that loading applies.
  ReadSymbolText(text, builder);
  return symbol.GetSymbolTopLeft();
}

// The lowest id wins, the same order GetPinOffset uses. Free ids are empty entries, hence the null
// check before IsPin, and the cast relies on IsPin being true for pins alone. The symbol keeps
// ownership of the result.
const CPin* FirstPin(const CSymbol& symbol) {
  for (const auto& o : symbol.m_ids)
    if (o && o->IsPin()) return static_cast<const CPin*>(o.get());
  return nullptr;
}

class SymbolDocumentTest : public ::testing::Test {
 protected:
  // Gives the tests that add objects without loading any text a symbol to add them to.
  void SetUp() override { doc.OnNewDocument(); }
  // Five rectangles added at the end, the i-th at x = 32 i.
  std::vector<TGraphicObject*> AddFive() {
    std::vector<TGraphicObject*> added;
    for (int i = 0; i < 5; ++i) {
      auto rect = std::make_unique<TRectangle>(32 * i, 0, 32 * i + 16, 16);
      // The pointer is taken before the move hands the rectangle to the document; it is valid only
      // while the object exists.
      added.push_back(rect.get());
      doc.AddObject(std::move(rect), false);
    }
    return added;
  }

  // Declared before the document, which keeps its address: members are destroyed in reverse order,
  // so the sink outlives the document.
  RecordingSink sink;
  CGlyfedDoc doc{&sink};
};

// Loading shifts twice. The pin at (40, 70) is (8, 6) past the grid, so everything moves by (-8,
// -6): pin (32, 64), top-left (-58, 4). That top-left lies in cell (-2, 0), so everything moves 64
// to the right: pin (96, 64), top-left (6, 4). Both shifts keep whole cells between pin and grid,
// so the second does not undo the first.
TEST_F(SymbolDocumentTest, LoadingPutsTheFirstPinOnTheGridAndTheTopLeftInTheFirstCell) {
  doc.LoadSymbolText("junk before " + SymbolText(Rectangle(-50, 10, 40, 70) + Pin("A", 40, 70)), "PROJ");
  ASSERT_NE(doc.m_pSymbol, nullptr);
  EXPECT_EQ(doc.m_pSymbol->GetSymbolTopLeft(), (Point{6, 4}));
  const CPin* pin = FirstPin(*doc.m_pSymbol);
  ASSERT_NE(pin, nullptr);
  EXPECT_EQ(pin->m_ptLocation.x % 32, 0);
  EXPECT_EQ(pin->m_ptLocation.y % 32, 0);
  EXPECT_EQ(pin->m_ptLocation, (Point{96, 64}));
  EXPECT_TRUE(doc.m_selection.empty());
  for (const auto& o : doc.m_pSymbol->m_ids) {
    ASSERT_TRUE(o);
    EXPECT_FALSE(o->IsSelected());
    EXPECT_EQ(o->m_pOwner, doc.m_pSymbol.get());
    EXPECT_EQ(o->m_pDocument, &doc);
  }
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.m_strProjectTitle, "PROJ");

  doc.OnFileSave();
  ASSERT_EQ(sink.fired.size(), 1u);
  // Stored, the top-left lies one cell up and left of the loaded one: 6 - 32 = -26 and 4 - 32 =
  // -28.
  EXPECT_EQ(TopLeftOfText(sink.fired[0].text), (Point{-26, -28}));
  EXPECT_EQ(sink.fired[0].projectTitle, "PROJ");
  EXPECT_EQ(sink.fired[0].storing, 0);
  // GetSymbolText thus returns the stored positions too, not the loaded ones.
  EXPECT_EQ(sink.fired[0].text, doc.GetSymbolText());
}

TEST_F(SymbolDocumentTest, NormalisationOfEachKindOfSymbol) {
  struct Case {
    const char* what;
    std::string body;
    Point loaded, stored;
  };
  // Without a pin only the cell shift applies: (45, 70) is in cell (1, 2) and becomes (13, 6).
  // Cells round towards minus infinity, so -100 is in cell -4 and becomes 28, and -33 is in cell
  // -2 and becomes 31. In the last case the pin offset (5, 5) alone brings the top-left to (0, 0).
  // A top-left at (0, 0) is stored unchanged; the others are stored 32 less in each coordinate.
  const Case cases[] = {
      {"top-left at the origin", Rectangle(0, 0, 64, 64) + Pin("A", 0, 32), {0, 0}, {0, 0}},
      {"no pin: the top-left alone", Rectangle(45, 70, 100, 100), {13, 6}, {-19, -26}},
      {"no pin, far up and left", Rectangle(-100, -33, 0, 0), {28, 31}, {-4, -1}},
      {"pin off the grid, top-left in the first cell", Rectangle(5, 5, 60, 60) + Pin("A", 37, 37), {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sink.fired.clear();
    doc.LoadSymbolText(SymbolText(c.body), "");
    EXPECT_EQ(doc.m_pSymbol->GetSymbolTopLeft(), c.loaded);
    ASSERT_TRUE(doc.SaveSymbolText());
    ASSERT_EQ(sink.fired.size(), 1u);
    EXPECT_EQ(TopLeftOfText(sink.fired[0].text), c.stored);
  }
}

// A refused store still clears the modified mark. OnFileSave stores even though the flag was 0,
// and leaves it at 1.
TEST_F(SymbolDocumentTest, AStoreNotAllowedAnswersFalseAndFiresNothing) {
  doc.LoadSymbolText(SymbolText(Rectangle(0, 0, 32, 32)), "");
  doc.SetModifiedFlag(true);
  doc.m_bStoreAllowed = 0;
  EXPECT_FALSE(doc.SaveSymbolText());
  EXPECT_TRUE(sink.fired.empty());
  EXPECT_FALSE(doc.IsModified());
  doc.OnFileSave();
  EXPECT_EQ(sink.fired.size(), 1u);
  EXPECT_EQ(doc.m_bStoreAllowed, 1);
}

TEST_F(SymbolDocumentTest, ClosingAsksForAModifiedDocumentAndStoresWithTheFlag) {
  doc.LoadSymbolText(SymbolText(Rectangle(0, 0, 32, 32)), "P");
  // Unmodified: nothing is asked or fired.
  EXPECT_TRUE(doc.OnFileCloseSymbol());
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_TRUE(sink.fired.empty());

  // No discards: the document closes and nothing is fired.
  doc.LoadSymbolText(SymbolText(Rectangle(0, 0, 32, 32)), "P");
  doc.SetModifiedFlag(true);
  // The answer has to be queued before the close that asks for it.
  Messages().Script({platform::Answer::No});
  EXPECT_TRUE(doc.OnFileCloseSymbol());
  EXPECT_TRUE(sink.fired.empty());
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().messages[0].text, "Save changes to T?");  // the symbol's title
  EXPECT_EQ(Messages().messages[0].buttons, platform::Buttons::YesNo);
  EXPECT_TRUE(doc.m_pSymbol->m_drawOrder.empty());

  doc.LoadSymbolText(SymbolText(Rectangle(0, 0, 32, 32)), "P");
  doc.SetModifiedFlag(true);
  // A document title, when set, takes the place of the symbol's title in the question.
  doc.m_strDocTitle = "RES";
  // Drops the message of the earlier close, so that the count of one below covers this close
  // alone.
  Messages().Clear();
  Messages().Script({platform::Answer::Yes});
  EXPECT_TRUE(doc.OnFileCloseSymbol());
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().messages[0].text, "Save changes to RES?");
  ASSERT_EQ(sink.fired.size(), 1u);
  EXPECT_EQ(sink.fired[0].storing, 1);
  EXPECT_EQ(sink.fired[0].projectTitle, "P");
  // The rectangle is still in the fired text, so closing has to write the text before it empties
  // the symbol.
  EXPECT_NE(sink.fired[0].text.find("(rectObject"), std::string::npos);
}

// The mark is set after the document became read-only and still reads as false, which is why
// closing neither asks nor stores.
TEST_F(SymbolDocumentTest, AReadOnlyDocumentNeverReportsItselfModified) {
  doc.LoadSymbolText(SymbolText(Rectangle(0, 0, 32, 32)), "");
  doc.SetReadOnly(true);
  doc.SetModifiedFlag(true);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.m_bShowGrid, 0);
  EXPECT_TRUE(doc.OnFileCloseSymbol());
  EXPECT_TRUE(sink.fired.empty());
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(SymbolDocumentTest, ASecondLoadEmptiesTheSelectionAndBothStacks) {
  doc.LoadSymbolText(SymbolText(Rectangle(0, 0, 32, 32)), "");
  doc.Select(doc.m_pSymbol->m_drawOrder[0]);
  doc.BeginCommand("Move");
  doc.m_pSymbol->m_drawOrder[0]->MoveBy(8, 8, true);
  doc.Undo();
  doc.BeginCommand("Move");
  doc.m_pSymbol->m_drawOrder[0]->MoveBy(8, 8, true);
  // Leaves an object of the first text selected; if the load kept that selection, it would refer
  // to an object the new symbol does not hold.
  doc.Select(doc.m_pSymbol->m_drawOrder[0]);
  doc.LoadSymbolText(SymbolText(Rectangle(0, 0, 64, 64)), "");
  EXPECT_TRUE(doc.m_selection.empty());
  EXPECT_TRUE(doc.m_undoStack.empty());
  EXPECT_TRUE(doc.m_redoStack.empty());
  EXPECT_EQ(doc.CurrentCommand(), nullptr);
  doc.Undo();  // nothing to undo, nothing dangling
  // A leftover move by (8, 8) undone on the new symbol would show here as a shifted top-left.
  EXPECT_EQ(doc.m_pSymbol->GetSymbolTopLeft(), (Point{0, 0}));
}

TEST_F(SymbolDocumentTest, MalformedTextLoadsWhatCanBeReadAndStoresWithoutFault) {
  // The order matters: the pin checks after the loop look at the document as the last text left
  // it.
  const std::string texts[] = {"", "no block at all", "(Symbol (prop title \"CUT\") (rectObject (prop bounds (rectangle 0 0",
                               "(Symbol (prop title \"X\") (symbolpin (prop name \"A\") (prop location (point -40 -70))))"};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    sink.fired.clear();
    doc.LoadSymbolText(text, "");
    ASSERT_NE(doc.m_pSymbol, nullptr);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(doc.SaveSymbolText());
    ASSERT_EQ(sink.fired.size(), 1u);
    // Finding the prefix at index 0 means the text starts with it, so even empty input is stored
    // as a titled Symbol block.
    EXPECT_EQ(sink.fired[0].text.rfind("(Symbol (prop title ", 0), 0u);
  }
  // The pin at (-40, -70) is moved onto the grid and into the first cell, and back on storing.
  const CPin* pin = FirstPin(*doc.m_pSymbol);
  ASSERT_NE(pin, nullptr);
  // The remainders keep their sign, -8 and -6, so the pin first moves to (-32, -64), which is cell
  // (-1, -2), and from there by (32, 64) to the origin.
  EXPECT_EQ(pin->m_ptLocation, (Point{0, 0}));
}

TEST_F(SymbolDocumentTest, RemovingRenumbersTheLaterObjectsAndRebuildingClosesTheGap) {
  std::vector<TGraphicObject*> five = AddFive();
  EXPECT_EQ(doc.ObjectCount(), 5);
  std::unique_ptr<TGraphicObject> removed = doc.RemoveObject(five[2], false);
  ASSERT_EQ(removed.get(), five[2]);
  EXPECT_EQ(removed->GetListIndex(), -1);
  EXPECT_EQ(doc.ObjectCount(), 4);
  EXPECT_EQ(five[0]->GetDrawIndex(), 0);
  EXPECT_EQ(five[1]->GetDrawIndex(), 1);
  EXPECT_EQ(five[3]->GetDrawIndex(), 2);
  EXPECT_EQ(five[4]->GetDrawIndex(), 3);
  // Numbers and places disagree until the rebuild: five[3] already has number 2, while place 2 is
  // the hole that five[2] left.
  EXPECT_EQ(doc.ObjectAtDrawPosition(2), nullptr);
  doc.RebuildDrawOrder(false);
  EXPECT_EQ(doc.m_pSymbol->m_drawOrder, (std::vector<TGraphicObject*>{five[0], five[1], five[3], five[4]}));
  // An object not in the table is refused.
  EXPECT_EQ(doc.RemoveObject(removed.get(), false), nullptr);
  EXPECT_EQ(doc.ObjectCount(), 4);
}

TEST_F(SymbolDocumentTest, AnObjectAddedIntoAReusedIdSlotIsRecordedAndUndoRemovesIt) {
  std::vector<TGraphicObject*> five = AddFive();
  // The returned owner is dropped at once, which destroys the object; five[1] must not be used
  // from here on.
  doc.RemoveObject(five[1], false);
  doc.RebuildDrawOrder(false);
  const std::string before = doc.GetSymbolText();

  doc.BeginCommand("Paste");
  auto pasted = std::make_unique<TRectangle>(200, 200, 232, 232);
  TGraphicObject* raw = pasted.get();
  // The table has five entries for four objects, so the highest free id, 1, is reused instead of a
  // new one being appended.
  EXPECT_EQ(doc.AddObject(std::move(pasted), true), 1);
  ASSERT_EQ(doc.m_undoStack.back()->actions().size(), 1u);
  const std::string after = doc.GetSymbolText();
  EXPECT_EQ(doc.ObjectCount(), 5);
  doc.Select(raw);

  doc.Undo();
  EXPECT_EQ(doc.GetSymbolText(), before);
  // Undo empties the slot but does not shorten the table.
  EXPECT_EQ(doc.m_pSymbol->m_ids[1], nullptr);
  EXPECT_EQ(doc.ObjectCount(), 4);
  EXPECT_TRUE(doc.m_selection.empty());

  doc.Redo();
  EXPECT_EQ(doc.GetSymbolText(), after);
  EXPECT_EQ(doc.ObjectCount(), 5);
  // The object was selected when it was undone, and redo selects it again. It is reached through
  // the selection, so the checks hold whether or not it is the same object as before.
  ASSERT_EQ(doc.m_selection.size(), 1u);
  EXPECT_TRUE(doc.m_selection[0]->IsSelected());
  EXPECT_EQ(doc.m_selection[0]->GetListIndex(), 1);
  EXPECT_TRUE(doc.IsModified());
}

TEST_F(SymbolDocumentTest, UndoOfAFillChangeRestoresTheColourAndTheFlag) {
  auto rect = std::make_unique<TRectangle>(0, 0, 32, 32);
  TGraphicObject* raw = rect.get();
  doc.AddObject(std::move(rect), false);
  raw->SetFill(MakeColorRef(1, 2, 3), 0);
  // SetFill takes no recording flag, so the action is built by hand with old and new flag, then
  // old and new colour. It finds its object by drawing position.
  doc.BeginCommand("Set Fill Color").Add(std::make_unique<CFillAction>(&doc, raw->GetDrawIndex(), 0, 1,
                                                                        MakeColorRef(1, 2, 3), MakeColorRef(9, 9, 9)));
  raw->SetFill(MakeColorRef(9, 9, 9), 1);
  doc.Undo();
  EXPECT_EQ(raw->m_crFill, MakeColorRef(1, 2, 3));
  EXPECT_EQ(raw->m_bFilled, 0);
  doc.Redo();
  EXPECT_EQ(raw->m_crFill, MakeColorRef(9, 9, 9));
  EXPECT_EQ(raw->m_bFilled, 1);
}

TEST_F(SymbolDocumentTest, OrderThicknessAndColourChangesUndoAndRedoToTheSameText) {
  struct Case {
    const char* what;
    void (*change)(CGlyfedDoc& doc, TGraphicObject& first, TGraphicObject& second);
  };
  const Case cases[] = {
      {"drawing order",
       [](CGlyfedDoc& d, TGraphicObject& first, TGraphicObject& second) {
         // Both numbers are recorded and exchanged before the rebuild. With only the first
         // changed, both objects would have number 1 and the rebuild would have to resolve a
         // collision.
         first.SetDrawIndex(1, true);
         second.SetDrawIndex(0, true);
         d.RebuildDrawOrder(false);
       }},
      {"thickness",
       [](CGlyfedDoc& d, TGraphicObject& first, TGraphicObject&) {
         // The action has to be made before the change, because it reads the old thickness from
         // the object.
         d.CurrentCommand()->Add(std::make_unique<CThicknessAction>(&d, first.GetDrawIndex(), first.GetThickness(), 7));
         first.SetThickness(7);
       }},
      {"colour",
       [](CGlyfedDoc& d, TGraphicObject&, TGraphicObject& second) {
         d.CurrentCommand()->Add(
             std::make_unique<CColorAction>(&d, second.GetDrawIndex(), second.GetColor(), MakeColorRef(255, 0, 0)));
         second.SetColor(MakeColorRef(255, 0, 0));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case loads afresh, so the object pointers are fetched again after the load.
    doc.LoadSymbolText(SymbolText(Rectangle(0, 0, 32, 32) + Rectangle(64, 0, 96, 32)), "");
    TGraphicObject* first = doc.m_pSymbol->m_drawOrder[0];
    TGraphicObject* second = doc.m_pSymbol->m_drawOrder[1];
    const std::string before = doc.GetSymbolText();
    doc.BeginCommand(c.what);
    c.change(doc, *first, *second);
    const std::string after = doc.GetSymbolText();
    // Without a visible change the undo and redo comparisons would pass without testing anything.
    ASSERT_NE(after, before);
    doc.Undo();
    EXPECT_EQ(doc.GetSymbolText(), before);
    doc.Redo();
    EXPECT_EQ(doc.GetSymbolText(), after);
    doc.Undo();
    EXPECT_EQ(doc.GetSymbolText(), before);
  }
}

TEST_F(SymbolDocumentTest, AnActionWhosePositionIsEmptyOrOutsideDoesNothing) {
  AddFive();
  const std::string before = doc.GetSymbolText();
  CUndoCommand& command = doc.BeginCommand("Color");
  // Five objects occupy positions 0 to 4, so 9, -1 and 40 all miss; the last action also carries
  // no object. Undo and redo must both pass over them.
  command.Add(std::make_unique<CColorAction>(&doc, 9, 0, MakeColorRef(255, 0, 0)));
  command.Add(std::make_unique<CThicknessAction>(&doc, -1, 1, 5));
  command.Add(std::make_unique<CAddObjectAction>(&doc, 40, nullptr));
  doc.Undo();
  doc.Redo();
  EXPECT_EQ(doc.GetSymbolText(), before);
}

TEST_F(SymbolDocumentTest, TheDocumentCommandsWithoutDialogs) {
  doc.LoadSymbolText(SymbolText(Rectangle(0, 0, 32, 32)), "");
  doc.OnStoreToDatabase();
  EXPECT_EQ(doc.m_pSymbol->m_bStoreToDatabase, 1);
  // Without installed dialogs the asking commands change nothing.
  const std::string before = doc.GetSymbolText();
  doc.Select(doc.m_pSymbol->m_drawOrder[0]);
  doc.OnSetSymbolTitle();
  doc.OnSelectSymbol();
  doc.OnEditSetOperation();
  EXPECT_EQ(doc.GetSymbolText(), before);
  // This also covers OnStoreToDatabase above: setting its flag does not mark the document
  // modified.
  EXPECT_FALSE(doc.IsModified());
}

}  // namespace
}  // namespace glyfedx
