// The document's symbol table: entering and pruning symbols, names, copies out, and the
// symbol editor's edits coming back for every part or for one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPart.h"
#include "skemora/CPin.h"
#include "skemora/CSymbol.h"
#include "skemora/CVertex.h"
#include "skemora/TLine.h"
#include "skemora/testing/DocumentDoubles.h"

namespace skemora {
namespace {

using testing::RecordingCktView;

// A symbol titled title with a line and pins named names, pin k at (32 k, 0).
CSymbol MakeSymbol(const std::string& title, const std::vector<std::string>& names,
                   int lineLength = 64) {
  CSymbol symbol;
  symbol.SetTitle(title);
  // The line length is how tests make two symbols of the same title differ in their graphics. The
  // line is level at y 0, so with pins inside its length it gives the bounds {0, 0, lineLength,
  // 0}.
  symbol.InsertGraphicObject(-1, new TLine(0, 0, lineLength, 0));
  int x = 0;
  for (const std::string& name : names) {
    auto* pin = new CPin(name);
    pin->SetLocation(x, 0);
    x += 32;
    symbol.InsertGraphicObject(-1, pin);
  }
  return symbol;
}

// Looks up the exact name and returns null when it is absent. The pointer refers to the table's
// own symbol, not a copy, so fetch it again after a call that may replace or prune the entry.
const CSymbol* Entry(const CCktDoc& doc, const std::string& name) {
  auto it = doc.m_symbols.find(name);
  return it == doc.m_symbols.end() ? nullptr : static_cast<const CSymbol*>(it->second.get());
}

// Names come in the table's own iteration order, which the tests expect to be alphabetical.
std::vector<std::string> Names(const CCktDoc& doc) {
  std::vector<std::string> names;
  for (const auto& [name, symbol] : doc.m_symbols) names.push_back(name);
  return names;
}

// The document starts empty and each test enters the symbols and parts it needs. The symbol editor
// tests further down derive from this fixture and reuse its helpers.
class SymbolTableTest : public ::testing::Test {
 protected:
  // Replacing overwrites an entry of the same title, where AddSymbol could store the symbol under
  // a numbered name. Tests thus know exactly which name they entered.
  void Enter(const CSymbol& symbol) { doc.ReplaceSymbol(symbol); }

  // A part of the document drawn with the symbol, its behaviour's pins aliased to the
  // symbol's pin names, its pins built and placed.
  CPart* AddPart(const std::string& refName, const std::string& symbolName,
                 const std::vector<std::string>& pins) {
    auto* part = new CPart(&doc);
    part->AddToList(doc.parts);
    part->Retain();
    part->SetRefName(refName);
    part->m_symbolname = symbolName;
    auto* behavior = new CBehavior;
    for (const std::string& name : pins) {
      // For the name "1" this makes a behaviour pin "M1" with the alias "1". The prefix keeps the
      // two names apart, so a match must go through the alias.
      auto* pin = new CBehPin("M" + name, name, 1);
      pin->bitNumber = 0;
      // The size is read before the pin is added, so the ordinals run 0, 1, 2 in the order of the
      // names.
      pin->ordinal = behavior->pins.GetSize();
      pin->owner = behavior;
      pin->SetListIndex(behavior->pins.Add(pin));
      pin->Retain();
    }
    part->SetBehavior(behavior);
    // The symbol name and the behaviour are set before this point, since the part's pins are built
    // from them and placed afterwards.
    part->BuildPartPins();
    part->CreatePins(0);
    return part;
  }

  CCktDoc doc;
};

TEST_F(SymbolTableTest, AddingKeepsEqualGraphicsAndNumbersDifferentOnes) {
  CSymbol first = MakeSymbol("X", {"A"});
  std::string name;
  // The second argument returns the name the symbol was stored under, which need not be its title.
  doc.AddSymbol(first, name);
  EXPECT_EQ(name, "X");
  CSymbol same = MakeSymbol("X", {"A"});
  doc.AddSymbol(same, name);
  EXPECT_EQ(name, "X");
  EXPECT_EQ(same.GetTitle(), "X");
  // A line of 96 instead of 64 makes the graphics differ, so the title "X" cannot be shared and
  // "X_1" is used. The caller's symbol is retitled as well. The third, with 128, differs from both
  // and gets "X_2".
  CSymbol second = MakeSymbol("X", {"A"}, 96);
  doc.AddSymbol(second, name);
  EXPECT_EQ(name, "X_1");
  EXPECT_EQ(second.GetTitle(), "X_1");
  CSymbol third = MakeSymbol("X", {"A"}, 128);
  doc.AddSymbol(third, name);
  EXPECT_EQ(name, "X_2");
  EXPECT_EQ(Names(doc), (std::vector<std::string>{"X", "X_1", "X_2"}));
  ASSERT_NE(Entry(doc, "X_2"), nullptr);
  EXPECT_TRUE(Entry(doc, "X_2")->IsSameGraphics(third));
}

TEST_F(SymbolTableTest, ReplacingOverwritesTheEntry) {
  Enter(MakeSymbol("X", {"A"}));
  CSymbol other = MakeSymbol("X", {"B"});
  doc.ReplaceSymbol(other);
  ASSERT_NE(Entry(doc, "X"), nullptr);
  EXPECT_NE(Entry(doc, "X")->FindPin("B"), nullptr);
  // The old pin is gone: the entry is replaced as a whole, not merged.
  EXPECT_EQ(Entry(doc, "X")->FindPin("A"), nullptr);
}

TEST_F(SymbolTableTest, FreeNamesExtendTheLastCandidate) {
  Enter(MakeSymbol("Gate", {}));
  Enter(MakeSymbol("Gate0", {}));
  // Each try adds the next digit to the name that just failed, not to the base. "Gate" is taken,
  // then "Gate0", so the result is "Gate01" and not "Gate1"; once that is taken too, the next is
  // "Gate012". A free name comes back unchanged.
  EXPECT_EQ(doc.MakeFreeSymbolName("Gate"), "Gate01");
  Enter(MakeSymbol("Gate01", {}));
  EXPECT_EQ(doc.MakeFreeSymbolName("Gate"), "Gate012");
  EXPECT_EQ(doc.MakeFreeSymbolName("Nand"), "Nand");
}

TEST_F(SymbolTableTest, UniqueNamesCountFromTheBase) {
  Enter(MakeSymbol("Res", {}));
  CSymbol s = MakeSymbol("Res", {});
  // The number is always put after the base, giving "Res_1" and then "Res_2". Unlike AddSymbol,
  // this call numbers the symbol although its graphics equal those of the entry.
  EXPECT_EQ(doc.MakeUniqueSymbolName(s, "Res", 0), "Res_1");
  Enter(MakeSymbol("Res_1", {}));
  CSymbol t = MakeSymbol("Res", {});
  EXPECT_EQ(doc.MakeUniqueSymbolName(t, "Res", 0), "Res_2");
  EXPECT_EQ(t.GetTitle(), "Res_2");
  // Letter case makes another name.
  CSymbol lower = MakeSymbol("res", {});
  EXPECT_EQ(doc.MakeUniqueSymbolName(lower, "res", 0), "res");
  EXPECT_EQ(doc.MakeFreeSymbolName("res"), "res");
}

TEST_F(SymbolTableTest, CopiesOutLeaveTheSymbolAloneWhenTheNameIsMissing) {
  Enter(MakeSymbol("Res", {"1", "2"}));
  CSymbol out = MakeSymbol("Mine", {"Q"});
  EXPECT_FALSE(doc.GetSymbolByName("Missing", out));
  // The lookup is case-sensitive, so "res" does not find "Res".
  EXPECT_FALSE(doc.GetSymbolByName("res", out));
  EXPECT_EQ(out.GetTitle(), "Mine");
  EXPECT_NE(out.FindPin("Q"), nullptr);
  EXPECT_TRUE(doc.GetSymbolByName("Res", out));
  EXPECT_EQ(out.GetTitle(), "Res");
  EXPECT_EQ(out.GetPinCount(), 2);

  // This lookup takes the symbol's own title as the key and fills the same object: the symbol
  // without pins comes back with two.
  CSymbol named = MakeSymbol("Res", {});
  EXPECT_TRUE(doc.LoadSymbolFromTable(named));
  EXPECT_EQ(named.GetPinCount(), 2);
  CSymbol missing = MakeSymbol("Cap", {"Z"});
  EXPECT_FALSE(doc.LoadSymbolFromTable(missing));
  EXPECT_NE(missing.FindPin("Z"), nullptr);
}

TEST_F(SymbolTableTest, PruningKeepsWhatThePartsAndTheEditInProgressUse) {
  Enter(MakeSymbol("Used", {}));
  Enter(MakeSymbol("Deleted", {}));
  Enter(MakeSymbol("Orphan", {}));
  AddPart("R1", "Used", {});
  // This part is not in the document's part list. Only the edit list refers to it, and that alone
  // must keep its symbol in the table.
  CPart held(&doc);
  held.m_symbolname = "Deleted";
  doc.m_editElements2.Add(&held);
  doc.PruneSymbolTable();
  EXPECT_EQ(Names(doc), (std::vector<std::string>{"Deleted", "Used"}));
  // Emptying the list removes the last use of "Deleted". It also drops the pointer to a local part
  // that ends before the document does.
  doc.m_editElements2.RemoveAll();
  doc.PruneSymbolTable();
  EXPECT_EQ(Names(doc), (std::vector<std::string>{"Used"}));
}

// --- Edits from the host's symbol editor -----------------------------------------------------

class SymbolEditTest : public SymbolTableTest {
 protected:
  // Three parts share one symbol, so each test can tell an edit meant for one part from an edit
  // meant for all. None of them has a vertex at its pins yet.
  void SetUp() override {
    doc.AddView(&view);
    view.SetDocument(&doc);
    Enter(MakeSymbol("RES", {"1", "2"}));
    r1 = AddPart("R1", "RES", {"1", "2"});
    r2 = AddPart("R2", "RES", {"1", "2"});
    r3 = AddPart("R3", "RES", {"1", "2"});
  }
  // The view belongs to this derived fixture and is destroyed before the document in the base, so
  // it is unregistered first.
  void TearDown() override { doc.RemoveView(&view); }

  // The symbol text the editor hands back; the edited copy may stand elsewhere.
  static std::string Text(CSymbol symbol, int dx = 0) {
    // The symbol is passed by value, so only the copy moves. The shift applies to both axes: with
    // 64, a line from (0, 0) to (96, 0) is written as (64, 64) to (160, 64), and the document has
    // to bring it back.
    symbol.Offset(dx, dx);
    return symbol.WriteParseTree();
  }

  // Counts the vertices tied to pin 0 of the part. It is 0 after set-up and 1 once the part has
  // been rebuilt, so it shows which parts were touched. Slots of the list may be null and are
  // skipped.
  int VerticesOf(const CPart* part) const {
    int n = 0;
    for (CElementInList* e : doc.vertices.Slots())
      if (auto* v = static_cast<CVertex*>(e); v && v->HasConnection(part->GetListIndex(), 0)) ++n;
    return n;
  }

  RecordingCktView view{nullptr};
  CPart* r1 = nullptr;
  CPart* r2 = nullptr;
  CPart* r3 = nullptr;
};

TEST_F(SymbolEditTest, OnePartOfThreeGetsASymbolOfItsOwn) {
  // Tells the document which part the returned text belongs to; the text itself names only the
  // symbol.
  doc.m_pSymbolEditPart = r2;
  r2->m_symbolOpenForEdit = 1;
  doc.SetEdifTextForSymbolInstance(Text(MakeSymbol("RES", {"1", "2"}, 96), 64), 0);
  // The new name is the symbol's name followed by the part's reference name, "RES" + "R2". The
  // original name is kept as the alternate symbol.
  EXPECT_EQ(r2->m_symbolname, "RESR2");
  EXPECT_EQ(r1->m_symbolname, "RES");
  EXPECT_EQ(r3->m_symbolname, "RES");
  const CSymbol* own = Entry(doc, "RESR2");
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->GetAlternateSymbol(), "RES");
  EXPECT_EQ(own->GetBounds().left, 0);  // moved back onto the stored symbol's place
  EXPECT_FALSE(Entry(doc, "RES")->IsSameGraphics(*own));
  EXPECT_EQ(r2->m_symbolOpenForEdit, 0);
  EXPECT_TRUE(doc.IsModified());
  // The pins stayed: nothing was rebuilt; the view redraws the changed part.
  EXPECT_TRUE(view.calls.empty());
  EXPECT_EQ(view.invalidations, 1);
}

TEST_F(SymbolEditTest, TheFreeNameOfTheSymbolAndTheRefNameIsTaken) {
  Enter(MakeSymbol("RESR2", {}));
  doc.m_pSymbolEditPart = r2;
  doc.SetEdifTextForSymbolInstance(Text(MakeSymbol("RES", {"1", "2"}, 96)), 0);
  // "RESR2" is already taken, so a digit is added as in MakeFreeSymbolName, and the existing
  // symbol is not overwritten.
  EXPECT_EQ(r2->m_symbolname, "RESR20");
}

TEST_F(SymbolEditTest, AGlobalEditThatKeepsThePinsLeavesEveryPartAlone) {
  doc.SetEdifTextForSymbolGlobal(Text(MakeSymbol("RES", {"1", "2"}, 96), 32), 1);
  EXPECT_TRUE(view.calls.empty());
  EXPECT_EQ(view.invalidations, 1);
  // The text was shifted by 32 on both axes; the stored bounds start at 0 again while the new
  // length of 96 is kept.
  EXPECT_EQ(Entry(doc, "RES")->GetBounds(), (CRect{0, 0, 96, 0}));
  for (const CPart* part : {r1, r2, r3}) EXPECT_EQ(part->m_symbolname, "RES");
}

TEST_F(SymbolEditTest, RenamingAPinRebuildsThePartsOfTheSymbol) {
  // Pin "2" is now called "B". A changed pin name is enough for a rebuild, although the pins stand
  // where they stood; each part is detached before it is refitted.
  doc.SetEdifTextForSymbolGlobal(Text(MakeSymbol("RES", {"1", "B"})), 1);
  EXPECT_EQ(view.calls, (std::vector<std::string>{"detach R1", "refit R1", "detach R2", "refit R2",
                                                  "detach R3", "refit R3"}));
  for (const CPart* part : {r1, r2, r3}) EXPECT_EQ(VerticesOf(part), 1) << part->GetRefName();
}

TEST_F(SymbolEditTest, RenamingAPinOfOnePartRebuildsThatPartOnly) {
  doc.m_pSymbolEditPart = r3;
  doc.SetEdifTextForSymbolInstance(Text(MakeSymbol("RES", {"1", "B"})), 0);
  EXPECT_EQ(view.calls, (std::vector<std::string>{"detach R3", "refit R3"}));
  EXPECT_EQ(r3->m_symbolname, "RESR3");
  EXPECT_EQ(VerticesOf(r3), 1);
  // R1 still has no vertex, so it was not rebuilt along with R3.
  EXPECT_EQ(VerticesOf(r1), 0);
}

// The editor's Set Symbol Title sends the symbol back under another name than the one the part
// opened: the edit reaches the parts under the new name instead of a table entry no part uses.
TEST_F(SymbolEditTest, ARetitledSymbolReachesThePartsUnderItsNewName) {
  struct Case {
    const char* title;
    // Selects which of the two entry points receives the text.
    bool global;
    const char* r2Symbol;
    const char* otherSymbol;
  };
  const Case cases[] = {
      {"NEWRES", false, "NEWRES", "RES"},
      {"NEWRES", true, "NEWRES", "NEWRES"},
      // A name another symbol of the circuit holds is numbered, and that symbol stays.
      {"CAP", false, "CAP_1", "RES"},
      {"CAP", true, "CAP_1", "CAP_1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.title) + (c.global ? " global" : " instance"));
    // The cases share one document, so the parts' symbol names and the table are put back before
    // each of them.
    for (CPart* part : {r1, r2, r3}) part->m_symbolname = "RES";
    doc.m_symbols.clear();
    Enter(MakeSymbol("RES", {"1", "2"}));
    // A line of 16 sets this symbol apart from the edited one with 96, so overwriting it would
    // show in the comparison below.
    Enter(MakeSymbol("CAP", {"1", "2"}, 16));
    // Needed for the global edit too: the text carries the new title, so the part has to tell
    // which symbol was opened.
    doc.m_pSymbolEditPart = r2;
    const std::string text = Text(MakeSymbol(c.title, {"1", "2"}, 96), 64);
    if (c.global)
      doc.SetEdifTextForSymbolGlobal(text, 1);
    else
      doc.SetEdifTextForSymbolInstance(text, 0);
    EXPECT_EQ(r2->m_symbolname, c.r2Symbol);
    EXPECT_EQ(r1->m_symbolname, c.otherSymbol);
    EXPECT_EQ(r3->m_symbolname, c.otherSymbol);
    const CSymbol* edited = Entry(doc, c.r2Symbol);
    ASSERT_NE(edited, nullptr);
    EXPECT_TRUE(edited->IsSameGraphics(MakeSymbol(c.r2Symbol, {"1", "2"}, 96)));
    EXPECT_EQ(edited->GetBounds().left, 0);  // on the opened symbol's place
    // The old entry stays in the table even when no part uses it after a global edit; removing it
    // is left to pruning.
    EXPECT_TRUE(Entry(doc, "RES")->IsSameGraphics(MakeSymbol("RES", {"1", "2"})));
    EXPECT_TRUE(Entry(doc, "CAP")->IsSameGraphics(MakeSymbol("CAP", {"1", "2"}, 16)));
    // The pins stayed the same: no part was rebuilt.
    EXPECT_TRUE(view.calls.empty());
  }
  // What the parts no longer use goes at the next pruning; the new symbol stays.
  doc.PruneSymbolTable();
  // The last case moved all three parts to "CAP_1", so both "RES" and "CAP" are unused by now.
  EXPECT_EQ(Names(doc), std::vector<std::string>{"CAP_1"});
}

TEST_F(SymbolEditTest, ARetitledSymbolWithAnotherPinRebuildsThePartsThatTakeIt) {
  doc.m_pSymbolEditPart = r1;
  doc.SetEdifTextForSymbolInstance(Text(MakeSymbol("NEWRES", {"1", "B"})), 0);
  EXPECT_EQ(r1->m_symbolname, "NEWRES");
  EXPECT_EQ(view.calls, (std::vector<std::string>{"detach R1", "refit R1"}));
  view.calls.clear();
  doc.m_pSymbolEditPart = r2;
  // The global edit starts from R2, which is still drawn with "RES", so it reaches R2 and R3. R1
  // left that symbol in the first step and keeps "NEWRES".
  doc.SetEdifTextForSymbolGlobal(Text(MakeSymbol("OTHER", {"1", "B"})), 1);
  EXPECT_EQ(r1->m_symbolname, "NEWRES");
  EXPECT_EQ(r2->m_symbolname, "OTHER");
  EXPECT_EQ(r3->m_symbolname, "OTHER");
  EXPECT_EQ(view.calls, (std::vector<std::string>{"detach R2", "refit R2", "detach R3", "refit R3"}));
}

TEST_F(SymbolEditTest, ATextWithoutASymbolChangesNothing) {
  doc.m_pSymbolEditPart = r1;
  r1->m_symbolOpenForEdit = 1;
  // The four texts are an empty one, one without a list, a list of another kind, and a symbol
  // whose last bracket is missing.
  for (const char* text :
       {"", "no list here", "(part (prop refname \"R9\"))", "(Symbol (prop title \"RES\")"}) {
    SCOPED_TRACE(text);
    // Cleared in each round, so that exactly two messages are expected, one from each entry point.
    platform::testing::Messages().Clear();
    doc.SetEdifTextForSymbolInstance(text, 1);
    doc.SetEdifTextForSymbolGlobal(text, 1);
    EXPECT_EQ(
        platform::testing::Messages().Texts(),
        (std::vector<std::string>{"The symbol text holds no symbol.  The circuit is unchanged.",
                                  "The symbol text holds no symbol.  The circuit is unchanged."}));
  }
  EXPECT_EQ(Names(doc), std::vector<std::string>{"RES"});
  EXPECT_TRUE(Entry(doc, "RES")->IsSameGraphics(MakeSymbol("RES", {"1", "2"})));
  // The part still counts as open for editing, since the rejected text did not end the edit.
  EXPECT_EQ(r1->m_symbolOpenForEdit, 1);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_TRUE(view.calls.empty());
  EXPECT_EQ(view.invalidations, 0);
}

}  // namespace
}  // namespace skemora
