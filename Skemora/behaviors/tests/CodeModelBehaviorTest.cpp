// The code-model behaviour: its digital-source queries, line tail, defaults, the bit pins of a
// digital source and its two editors.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BehaviorTestSupport.h"
#include "platform/TestSupport.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CCktDoc.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPart.h"
#include "skemora/CPin.h"
#include "skemora/CPinLists.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CSymbol.h"
#include "skemora/PartsContext.h"
#include "skemora/testing/BehaviorDoubles.h"
#include "skemora/testing/DocumentDoubles.h"

namespace skemora {
namespace {

using behaviortest::MakeModel;
using platform::testing::Messages;

// Lets a unique_ptr stand for one counted reference. At the end of its scope it releases instead
// of deleting, so an object that others still hold a reference to stays alive.
struct Released {
  void operator()(CElementInList* e) const { e->Release(); }
};
template <class T>
using Held = std::unique_ptr<T, Released>;

// Builds the behaviour for code 56 with a model "src1" whose type name the caller chooses. The
// default gives the model one definition, because a type name alone does not make a digital
// source; pass {} to get a model with none. The Retain here is the reference that the returned
// Held gives back.
Held<CXSpiceBehavior> CodeModel(const std::string& typeName,
                                std::initializer_list<const char*> definitions = {"input"}) {
  auto* b = dynamic_cast<CXSpiceBehavior*>(CreateBehaviorByType(56, "A1"));
  EXPECT_NE(b, nullptr);
  b->Retain();
  b->refname = "A1";
  CPrimitiveModel* model = MakeModel("src1", definitions);
  model->GetModelType()->name = typeName;
  b->SetProcessModel(model);
  return Held<CXSpiceBehavior>(b);
}

// The type name is compared without regard to case, and the model must also have at least one
// definition. Being port-like depends on useAsPort as well, which starts at 1, so clearing it
// turns a digital source into one that is not port-like.
TEST(CodeModelBehavior, ADigitalSourceIsTheModelTypeWithADefinition) {
  EXPECT_TRUE(CodeModel("D_SOURCE")->IsDigitalSource());
  EXPECT_TRUE(CodeModel("d_source")->IsPortLike());
  EXPECT_FALSE(CodeModel("D_SOURCE", {})->IsDigitalSource());
  EXPECT_FALSE(CodeModel("gain")->IsDigitalSource());
  EXPECT_TRUE(CodeModel("D_PROBE")->IsDigitalProbe());
  EXPECT_TRUE(CodeModel("gain")->IsCodeModel());

  auto fresh = CodeModel("D_SOURCE");
  EXPECT_EQ(fresh->bitCount, 1);
  EXPECT_EQ(fresh->isHex, 0);
  EXPECT_EQ(fresh->useAsPort, 1);
  EXPECT_EQ(fresh->vectorText, "* time value");
  fresh->useAsPort = 0;
  EXPECT_FALSE(fresh->IsPortLike());
}

TEST(CodeModelBehavior, TheTailIsTheModelsName) {
  auto b = CodeModel("gain");
  EXPECT_EQ(b->WriteDeviceParams(0, true, true), "src1");
  // Without a model there is no name to write, so the tail is empty and the problem is reported as
  // a message instead of a failure.
  b->SetProcessModel(nullptr);
  EXPECT_EQ(b->WriteDeviceParams(0, true, true), "");
  EXPECT_EQ(Messages().Last().text, "XSpice model has no process model.");
}

TEST(CodeModelBehavior, VectorLinesEndInCrLf) {
  auto b = CodeModel("D_SOURCE");
  // A fresh behaviour already holds the line "* time value", so it must be cleared first or that
  // line would stay in front of the appended rows.
  b->ClearVectorText();
  b->AppendVectorLine("0 1");
  b->AppendVectorLine("1m 0");
  EXPECT_EQ(b->vectorText, "0 1\r\n1m 0\r\n");
}

// Sets up a document with one part, U1, whose symbol DSRC has the single pin X, and gives that
// part a digital source. The tests play the user by assigning a callback to dialogs: the callback
// sees and changes the edit record, and its return value stands for OK (true) or Cancel (false).
// The events object records what the document's control is told.
class DigitalSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    doc.m_pControl = &events;
    CSymbol symbol;
    symbol.SetTitle("DSRC");
    symbol.InsertGraphicObject(-1, new CPin("X"));
    AddTableSymbol(doc, symbol);
    part = new CPart(&doc);
    part->SetRefName("U1");
    part->m_symbolname = "DSRC";
    source = CodeModel("D_SOURCE");
    // Taken on top of the reference that the fixture's Held gives back, so the Held's release
    // alone cannot free the behaviour while the part still points to it.
    source->Retain();
    part->SetBehavior(source.get());
    CCktDoc::AddToSharedList(doc.parts, part);
  }
  // Unhooks the recorder first, so nothing that happens while the document is destroyed is
  // reported to it.
  void TearDown() override { doc.m_pControl = nullptr; }

  std::vector<std::string> PinNames() const {
    std::vector<std::string> names;
    for (CElementInList* e : source->pins.Slots())
      if (e) names.push_back(static_cast<CBehPin*>(e)->name);
    return names;
  }

  // Members are destroyed in reverse order of declaration. The dialogs and the recorder stand
  // before the document so that they outlive it, and the behaviour's Held goes first.
  testing::ScriptedDeviceDialogs dialogs;
  testing::RecordingControlEvents events;
  CCktDoc doc;
  CPart* part = nullptr;
  Held<CXSpiceBehavior> source;
};

TEST_F(DigitalSourceTest, FourBitsMakeFourPinsNamedAfterTheSymbolsFirstPin) {
  // The checks inside the callback cover what the dialog is offered: the part's name and the
  // behaviour's current text, bit count and port flag. The assignments after them are the user's
  // edits, applied only because the callback returns true.
  dialogs.inputVector = [](InputVectorEdit& edit) {
    EXPECT_EQ(edit.partTitle, "U1");
    EXPECT_EQ(edit.vectorText, "* time value");
    EXPECT_EQ(edit.bitCount, 1);
    EXPECT_TRUE(edit.useAsPort);
    edit.bitCount = 4;
    edit.vectorText = "0 5\r\n1m a";
    // The rows as typed and the rows as bits are kept apart: vectorText goes to the behaviour,
    // convertedText unchanged into the model's value 0. In this table hex 5 is 0 1 0 1 and hex a
    // is 1 0 1 0.
    edit.convertedText = "0 0 1 0 1\r\n1m 1 0 1 0";
    edit.isHex = true;
    return true;
  };
  source->EditProperties(&doc, part, nullptr);
  EXPECT_EQ(PinNames(), (std::vector<std::string>{"X", "X_1", "X_2", "X_3"}));
  std::vector<int> groups, bits, classes;
  for (CElementInList* e : source->pins.Slots()) {
    groups.push_back(static_cast<CBehPin*>(e)->groupClass);
    classes.push_back(static_cast<CBehPin*>(e)->pinClass);
  }
  // The first pin of the group carries 1, the last 2 and those between 0. With a single bit the
  // one pin is both first and last and carries 3, as the end of this test shows.
  EXPECT_EQ(groups, (std::vector<int>{1, 0, 0, 2}));
  EXPECT_EQ(classes, (std::vector<int>{2, 2, 2, 2}));
  for (CElementInList* e : part->GetPartPins().Slots())
    bits.push_back(static_cast<CMiniPartPin*>(e)->m_bitNumber);
  EXPECT_EQ(bits, (std::vector<int>{0, 1, 2, 3}));
  ASSERT_NE(part->GetIntPins(), nullptr);
  EXPECT_EQ(part->GetIntPins()->First().GetSize(), 4);
  EXPECT_EQ(source->bitCount, 4);
  EXPECT_EQ(source->isHex, 1);
  EXPECT_EQ(source->vectorText, "0 5\r\n1m a");
  EXPECT_EQ(source->processModel->GetValue(0)->GetText(), "0 0 1 0 1\r\n1m 1 0 1 0");
  EXPECT_TRUE(source->processModel->GetValue(0)->IsGiven());
  EXPECT_EQ(doc.m_bDirtyNodes, 1);
  EXPECT_EQ(events.sourceChanges, std::vector<std::string>{"U1"});

  // Going back from four bits to one must remove the extra pins and restore the plain name X, so
  // the rebuild replaces the old pins and does not add to them.
  source->bitCount = 1;
  source->RebuildBitPins(*part);
  EXPECT_EQ(PinNames(), std::vector<std::string>{"X"});
  EXPECT_EQ(static_cast<CBehPin*>(source->pins.GetAt(0))->groupClass, 3);
}

// The edit record is separate from the behaviour, so a cancelled bit count of 4 is simply dropped
// and no pins are built. The source change is still announced, unlike in the code-model dialog
// below, where Cancel announces nothing.
TEST_F(DigitalSourceTest, CancelStillTellsOfTheSourceChange) {
  dialogs.inputVector = [](InputVectorEdit& edit) {
    edit.bitCount = 4;
    return false;
  };
  source->EditProperties(&doc, part, nullptr);
  EXPECT_EQ(events.sourceChanges, std::vector<std::string>{"U1"});
  EXPECT_EQ(source->bitCount, 1);
  EXPECT_TRUE(PinNames().empty());
  EXPECT_FALSE(doc.IsModified());
}

TEST_F(DigitalSourceTest, AnOkWithoutAConvertedTableStoresTheArraysExpansion) {
  // With convertedText left empty the behaviour expands the rows itself, lowest bit first. For
  // four bits, 5 becomes 1 0 1 0 after the time 0, and 3S becomes 1S 1S 0S 0S, the letter being
  // repeated on every bit. Each bit is followed by a blank and each row by CR LF.
  dialogs.inputVector = [](InputVectorEdit& edit) {
    edit.vectorText = "0 5\r\n10n 3S";
    edit.bitCount = 4;
    return true;
  };
  source->EditProperties(&doc, part, nullptr);
  EXPECT_EQ(source->processModel->GetValue(0)->GetText(), "0 1 0 1 0 \r\n10n 1S 1S 0S 0S \r\n");
}

TEST_F(DigitalSourceTest, ARenameOnOkFiresTheNewName) {
  dialogs.inputVector = [](InputVectorEdit& edit) {
    edit.partTitle = "U9";
    return true;
  };
  source->EditProperties(&doc, part, nullptr);
  EXPECT_EQ(part->GetRefName(), "U9");
  // The recorder joins the old and the new name with ">", so this checks that the event carries
  // both and fires once.
  EXPECT_EQ(events.newPartNames, std::vector<std::string>{"U1>U9"});
}

// This dialog edits the live model through edit.behavior, not a copy, so Cancel has to undo
// changes already made. The undo must restore values and title inside the same object, because
// other behaviours may point to it.
TEST(CodeModelBehavior, CancelOfTheModelDialogPutsTheModelBack) {
  testing::ScriptedDeviceDialogs dialogs;
  testing::RecordingControlEvents events;
  CCktDoc doc;
  doc.m_pControl = &events;
  auto b = CodeModel("gain", {"gain"});
  b->processModel->GetValue(0)->SetText("2.5");
  // Another user of the model sees the restore too: the model stays the same object.
  CPrimitiveModel* shared = b->processModel;
  // An extra reference keeps the model alive for the pointer comparison, even if the behaviour
  // were to let go of it.
  shared->Retain();
  dialogs.codeModel = [](CodeModelEdit& edit) {
    EXPECT_EQ(edit.caption, "");
    edit.behavior->processModel->GetValue(0)->SetText("9");
    edit.behavior->processModel->SetTitle("src9");
    return false;
  };
  b->EditProperties(&doc, nullptr, nullptr);
  EXPECT_EQ(b->processModel, shared);
  EXPECT_EQ(shared->GetValue(0)->GetText(), "2.5");
  EXPECT_EQ(shared->GetTitle(), "src1");
  EXPECT_TRUE(events.sourceChanges.empty());
  shared->Release();

  dialogs.codeModel = [](CodeModelEdit& edit) {
    edit.behavior->processModel->GetValue(0)->SetText("3");
    return true;
  };
  b->EditProperties(&doc, nullptr, nullptr);
  EXPECT_EQ(b->processModel->GetValue(0)->GetText(), "3");
  // Only the accepted edit is announced and marks the document as changed; the earlier Cancel
  // added nothing to this count.
  EXPECT_EQ(events.sourceChanges.size(), 1u);
  EXPECT_TRUE(doc.IsModified());
  doc.m_pControl = nullptr;
}

// The lossy line edits its model in the same dialog under its own caption.
TEST(CodeModelBehavior, TheLossyLineRestoresItsModelOnCancelAndTakesAUniqueOneOnOk) {
  testing::ScriptedDeviceDialogs dialogs;
  testing::RecordingControlEvents events;
  CCktDoc doc;
  doc.m_pControl = &events;
  auto* line = dynamic_cast<CLossyTlineBehavior*>(CreateBehaviorByType(37, "T1"));
  ASSERT_NE(line, nullptr);
  Held<CLossyTlineBehavior> owner(line);
  // The reference that owner gives back at the end of the test.
  line->Retain();
  line->refname = "T1";
  CPrimitiveModel* shared = MakeModel("ltra1", {"len"});
  line->SetProcessModel(shared);
  shared->GetValue(0)->SetText("1");
  dialogs.codeModel = [](CodeModelEdit& edit) {
    EXPECT_EQ(edit.caption, "Lossy Transmission Line Properties");
    // No part is passed to EditProperties, so the title comes from the behaviour's own refname.
    EXPECT_EQ(edit.partTitle, "T1");
    edit.behavior->GetProcessModel()->GetValue(0)->SetText("2");
    return false;
  };
  line->EditProperties(&doc, nullptr, nullptr);
  EXPECT_EQ(line->GetProcessModel(), shared);
  EXPECT_EQ(shared->GetValue(0)->GetText(), "1");
  EXPECT_TRUE(events.sourceChanges.empty());
  EXPECT_FALSE(doc.IsModified());

  CPrimitiveModel* own = MakeModel("ltra2", {"len"});
  // The behaviour asks this hook for a private model when the dialog returns with makeUnique set.
  // It must use the returned object itself, which the pointer comparison below confirms.
  Behaviors().makeModelUnique = [&](CPrimitiveBehavior& of) {
    EXPECT_EQ(&of, line);
    return own;
  };
  dialogs.codeModel = [](CodeModelEdit& edit) {
    edit.makeUnique = true;
    return true;
  };
  line->EditProperties(&doc, nullptr, nullptr);
  // The hook is reached through Behaviors(), not through the document, and its lambda refers to
  // locals of this test, so it is cleared before they go out of scope.
  Behaviors().makeModelUnique = nullptr;
  EXPECT_EQ(line->GetProcessModel(), own);
  EXPECT_EQ(events.sourceChanges, std::vector<std::string>{"T1"});
  EXPECT_TRUE(doc.IsModified());
  doc.m_pControl = nullptr;
}

TEST(CodeModelBehavior, AMakeUniqueRequestTakesTheModelTheHookMakes) {
  testing::ScriptedDeviceDialogs dialogs;
  auto b = CodeModel("gain", {"gain"});
  CPrimitiveModel* own = MakeModel("src1_A1", {"gain"});
  Behaviors().makeModelUnique = [&](CPrimitiveBehavior& of) {
    EXPECT_EQ(&of, b.get());
    return own;
  };
  dialogs.codeModel = [](CodeModelEdit& edit) {
    edit.makeUnique = true;
    return true;
  };
  // A null document is accepted: the model is still swapped, and there is simply nobody to tell.
  // The device tail then follows the new model's name.
  b->EditProperties(nullptr, nullptr, nullptr);
  EXPECT_EQ(b->processModel, own);
  EXPECT_EQ(b->WriteDeviceParams(0, true, true), "src1_A1");
}

}  // namespace
}  // namespace skemora
