// Edit Part Display on a hosted view with the document's dialog answered in code: what the
// command reads from the first picked part and what each answer does to its display choices.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "HostedView.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CUndoCommand.h"
#include "skemora/DocumentContext.h"
#include "skemora/PartDisplayChoices.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

using C = PartDisplayChoices;

constexpr int kEditPartDisplay = 40509;
constexpr int kDisplayUndo = 57643;
constexpr int kDisplayRedo = 57644;

// The part's choice behind each show box of the dialog.
constexpr PartDisplayChoice kChoiceOfBox[C::kShowCount] = {
    kUseX, kShowDevTitle, kShowPadNames, kShowPinNames, kShowValues, kShowStatic, kShowRefname};

// Each test starts from a document holding one part, R1, on a two-pin RES symbol and not yet
// picked; a test picks it with AddDirtyPart. The document is reached through the view, so doc()
// works only between SetUp and TearDown.
class PartDisplayCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::WidgetApp();
    view = std::make_unique<testing::HostedView>();
    testing::AddSymbol(*doc(), "RES", {"1", "2"});
    part = testing::PlaceNamedPart(*doc(), new CPart(doc()), "R1", "RES", CPoint{0, 0},
                                   testing::DeviceBehavior("RESISTOR"), {"1", "2"});
  }
  void TearDown() override {
    view.reset();
    // The callback left by Run captures that call's locals by reference and sits in a context
    // shared by the tests, so it has to be gone before anything can call it again.
    DocContext().partDisplayDialog = nullptr;
  }
  CCktDoc* doc() const { return view->doc(); }
  // The command with the dialog giving the answer; the choices it was opened with.
  C Run(const C& answer, bool ok = true) {
    C seen;
    DocContext().partDisplayDialog = [&](CCktDoc&, CPart&, C& choices) {
      // The choices are both input and output: they are copied before the answer overwrites them,
      // or seen would just echo the answer. If the dialog is not opened, seen stays as
      // default-built.
      seen = choices;
      choices = answer;
      return ok;
    };
    view->view->OnCmdMsg(kEditPartDisplay);
    return seen;
  }

  std::unique_ptr<testing::HostedView> view;
  CPart* part = nullptr;
};

TEST_F(PartDisplayCommand, EnabledOnlyWithAPickedPart) {
  CCircuitView::CommandState state;
  ASSERT_TRUE(view->view->UpdateCommand(kEditPartDisplay, state));
  EXPECT_FALSE(state.enabled);
  doc()->AddDirtyPart(part);
  ASSERT_TRUE(view->view->UpdateCommand(kEditPartDisplay, state));
  EXPECT_TRUE(state.enabled);
}

TEST_F(PartDisplayCommand, GreyClearsEachOverrideAndATickedBoxSetsIt) {
  doc()->AddDirtyPart(part);
  // Each box goes from default to 1, to 0 and back to default, and what a run opens with proves
  // what the one before stored: the three runs open with kDefault, 1 and 0. m_given tells whether
  // the part overrides the setting, m_show holds the overriding value.
  for (int i = 0; i < C::kShowCount; ++i) {
    SCOPED_TRACE(i);
    const PartDisplayChoice c = kChoiceOfBox[i];
    C answer;
    answer.show.fill(C::kDefault);
    answer.show[i] = 1;
    const C before = Run(answer);
    EXPECT_EQ(before.show[i], C::kDefault);
    EXPECT_EQ(part->m_given[c], 1);
    EXPECT_EQ(part->m_show[c], 1);

    answer.show[i] = 0;
    EXPECT_EQ(Run(answer).show[i], 1);
    EXPECT_EQ(part->m_given[c], 1);
    EXPECT_EQ(part->m_show[c], 0);

    answer.show[i] = C::kDefault;
    EXPECT_EQ(Run(answer).show[i], 0);
    EXPECT_EQ(part->m_given[c], 0);
    // All the boxes are checked, so a write to the wrong choice shows, and the next round starts
    // from a part without overrides.
    for (int other = 0; other < C::kShowCount; ++other)
      EXPECT_EQ(part->m_given[kChoiceOfBox[other]], 0) << other;
  }
}

TEST_F(PartDisplayCommand, CancelChangesNothing) {
  doc()->AddDirtyPart(part);
  C answer;
  // Every box is ticked, so a single choice stored in spite of the cancel would set an m_given.
  answer.show.fill(1);
  Run(answer, false);
  for (const PartDisplayChoice c : kChoiceOfBox) EXPECT_EQ(part->m_given[c], 0);
  EXPECT_FALSE(doc()->IsModified());
  EXPECT_TRUE(doc()->m_undoStack.empty());
}

TEST_F(PartDisplayCommand, OneUndoPutsTheChoicesAndTheSharedSymbolBackAndRedoDoesItAgain) {
  testing::PlaceNamedPart(*doc(), new CPart(doc()), "R2", "RES", CPoint{400, 0},
                          testing::DeviceBehavior("RESISTOR"), {"1", "2"});
  doc()->AddDirtyPart(part);
  C answer;
  answer.show.fill(C::kDefault);
  answer.show[6] = 0;
  answer.thisInstanceOnly = 1;
  Run(answer);
  const PartDisplayChoice refName = kChoiceOfBox[6];
  ASSERT_EQ(part->m_given[refName], 1);
  // Redo is held to this very name: it must bring the same symbol back and not make another.
  const std::string own = part->m_symbolname;
  ASSERT_NE(own, "RES") << "a symbol of its own, as R2 shares RES";
  ASSERT_EQ(doc()->m_undoStack.size(), 1u);
  EXPECT_EQ(doc()->m_undoStack.back()->GetName(), "Edit Part Display");

  view->view->OnCmdMsg(kDisplayUndo);
  EXPECT_EQ(part->m_given[refName], 0);
  EXPECT_EQ(part->m_symbolname, "RES");

  view->view->OnCmdMsg(kDisplayRedo);
  EXPECT_EQ(part->m_given[refName], 1);
  EXPECT_EQ(part->m_show[refName], 0);
  EXPECT_EQ(part->m_symbolname, own);
}

}  // namespace
}  // namespace skemora
