// The user edit of labels: the dialog by kind, the node name label's net rename with its
// question, and the document's state afterwards.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <optional>
#include <string>
#include <vector>

#include "platform/GuiTestSupport.h"
#include "platform/TestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CLetter.h"
#include "skemora/CPart.h"
#include "skemora/CPinLists.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/ViewSeam.h"
#include "skemora/testing/DocumentDoubles.h"

namespace skemora {
namespace {

// Dialogs answered from a script; renames and invalidated areas recorded.
class ScriptedView final : public ViewSeam {
 public:
  double GetZoomFactor() const override { return 1.0; }
  int GetOutputTarget() const override { return 0; }
  int GetDrawingState() const override { return 0; }
  bool IsSelectionOutlineShown() const override { return false; }
  const CLetter* GetResizingLabel() const override { return nullptr; }
  // Device and logical units are the same here, so recorded areas can be compared with label
  // bounds directly.
  CRect ToDevice(const CRect& r) const override { return r; }
  CPoint ToDevice(CPoint p) const override { return p; }
  void InvalidateRect(const CRect& r, bool) override { invalidated.push_back(r); }
  bool DrawWireBetween(QPainter*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                       bool) override {
    return false;
  }
  void RenameNetAt(CVertex* vertex, const std::string& name) override {
    renames.push_back({vertex, name});
  }
  bool EditWireName(std::string& name) override { return Answer("wire name", name); }
  bool EditTextField(const std::string& caption, std::string& text) override {
    return Answer(caption, text);
  }

  std::optional<std::string> answer;  // none: Cancel
  std::vector<std::string> shown;     // dialog and the text it offered
  std::vector<std::pair<CVertex*, std::string>> renames;
  std::vector<CRect> invalidated;

 private:
  // The offer is recorded before the answer is looked at, so a cancelled dialog can be checked
  // too. On Cancel the caller's text is left untouched.
  bool Answer(const std::string& dialog, std::string& text) {
    shown.push_back(dialog + ": " + text);
    if (!answer) return false;
    text = *answer;
    return true;
  }
};

// Sets up the chain a node name edit follows: the label is attached to the part's pin, the pin to
// the vertex, and the vertex to the wire "N1". The document is wired to the scripted view and to
// the recording control, where the tests read what was asked, renamed and announced.
struct LabelCircuit {
  LabelCircuit() {
    doc.m_pViewSeam = &view;
    doc.m_pControl = &control;
    part = new CPart(&doc);
    part->SetRefName("R1");
    auto* intPins = new CIntPins;
    auto* extPins = new CExtPins;
    (new CIntPin)->AddToList(intPins->First());
    (new CExtPin)->AddToList(extPins->First());
    part->SetPinLists(intPins, extPins);
    part->GetExtPin(0)->SetPart(part);
    part->AddToList(doc.parts);
    part->Retain();
    doc.CreateVertex(10, 10, vertex, false, -1);
    part->GetExtPin(0)->AttachVertex(vertex, false);
    net = AddWire("N1");
    // The vertex holds the wire's list index, so the wire has to be in the document's list by now.
    vertex->WireIndices() = {net->GetListIndex()};
    label = new CLetter(&doc);
    label->AddToList(doc.textFields);
    label->bounds = CRect{100, 100, 200, 120};
    label->AttachAsNodeName(1, "N1", part->GetExtPin(0));
  }
  CWire* AddWire(const std::string& name) {
    auto* w = new CWire(&doc);
    w->SetName(name, false);
    w->AddToList(doc.wires);
    w->Retain();
    return w;
  }

  CCktDoc doc;
  ScriptedView view;
  testing::RecordingControlEvents control;
  CPart* part = nullptr;
  CVertex* vertex = nullptr;
  CWire* net = nullptr;
  CLetter* label = nullptr;
};

TEST(LabelEdit, NodeNameWithoutClashStoresUnderscoresAndRenamesTheNet) {
  LabelCircuit c;
  c.view.answer = "my net";
  c.label->Edit(nullptr, nullptr);
  EXPECT_EQ(c.view.shown, (std::vector<std::string>{"wire name: N1"}));
  EXPECT_EQ(c.label->text, "my_net");
  // The rename goes out through the view, which here just records it; the test therefore checks
  // the request and not the name of the wire.
  ASSERT_EQ(c.view.renames.size(), 1u);
  EXPECT_EQ(c.view.renames[0].first, c.vertex);
  EXPECT_EQ(c.view.renames[0].second, "my_net");
  EXPECT_EQ(c.control.nodeNameChanges, (std::vector<std::string>{"N1>my_net"}));
  EXPECT_EQ(c.doc.m_bWiresDirty, 1);
  EXPECT_TRUE(c.doc.IsModified());
  EXPECT_EQ(c.doc.m_bEditPending, 1);
  ASSERT_FALSE(c.view.invalidated.empty());
  // The label's box 100, 100, 200, 120 grown by 3 on each side.
  EXPECT_EQ(c.view.invalidated[0], (CRect{97, 97, 203, 123}));
}

TEST(LabelEdit, ClashAnsweredNoRestoresTheTextYetMarksModified) {
  LabelCircuit c;
  CWire* other = c.AddWire("taken");
  c.view.answer = "taken";
  // The reply is queued before the edit, because the question is asked and answered inside the
  // call.
  platform::testing::Messages().Script({platform::Answer::No});
  c.label->Edit(nullptr, nullptr);
  EXPECT_EQ(
      platform::testing::Messages().Texts(),
      (std::vector<std::string>{"A wire by this name already exists.  Proceed with this name?"}));
  EXPECT_EQ(platform::testing::Messages().Last().buttons, platform::Buttons::YesNo);
  EXPECT_EQ(c.label->text, "N1");
  EXPECT_EQ(c.net->GetName(), "N1");
  EXPECT_EQ(other->GetName(), "taken");
  EXPECT_TRUE(c.control.nodeNameChanges.empty());
  // No undoes the text alone; the steps after the choice run for either answer, so the document
  // still counts as modified.
  EXPECT_TRUE(c.doc.IsModified());
}

TEST(LabelEdit, ClashAnsweredYesNamesBothWiresAsTyped) {
  LabelCircuit c;
  CWire* other = c.AddWire("a b");
  // The blank is kept on this path: underscores are put in only when no other wire has the name.
  // The existing wire is therefore found as "a b", and both wires carry the blank afterwards.
  c.view.answer = "a b";
  platform::testing::Messages().Script({platform::Answer::Yes});
  c.label->Edit(nullptr, nullptr);
  EXPECT_EQ(c.label->text, "a b");
  EXPECT_EQ(c.net->GetName(), "a b");
  // Comes from the true passed to SetName; the fixture named the wires with false.
  EXPECT_TRUE(c.net->explicitName);
  EXPECT_TRUE(other->explicitName);
  // Both wires were named directly, so the view is not asked to rename the net as well.
  EXPECT_TRUE(c.view.renames.empty());
  EXPECT_EQ(c.control.nodeNameChanges, (std::vector<std::string>{"N1>a b"}));
}

TEST(LabelEdit, AnalogAndDigitalNameOffersTheAnalogPart) {
  LabelCircuit c;
  // The dialog gets the part before the slash, while the label keeps the whole text until an OK.
  c.label->text = "an/dg(D)";
  c.view.answer = std::nullopt;
  c.label->Edit(nullptr, nullptr);
  EXPECT_EQ(c.view.shown, (std::vector<std::string>{"wire name: an"}));
  EXPECT_EQ(c.label->text, "an/dg(D)");  // Cancel changes nothing
  EXPECT_FALSE(c.doc.IsModified());
}

using platform::testing::EnsureGuiApplication;

TEST(LabelEdit, OtherKindsEditTheTextAndTakeMeasuredBounds) {
  // Qt needs an application object before fonts can be measured, and this is the test that passes
  // a painter and so reaches the measuring.
  EnsureGuiApplication();
  LabelCircuit c;
  auto* free = new CLetter(&c.doc);
  free->AddToList(c.doc.textFields);
  free->text = "old";
  // The width of 390 is the wrapping limit, wide enough for "new text" on one line; the height of
  // 10 is replaced by the measured one.
  free->bounds = CRect{10, 20, 400, 30};
  // The edit multiplies this by the drawing scale: -2 times 8 gives -16, the 16-unit font the
  // limits below allow for.
  c.doc.m_textFieldFont.height = -2;
  c.doc.m_textFieldFont.SetFaceName("Arial");
  c.view.answer = "new text";
  QImage image(10, 10, QImage::Format_RGB32);
  QPainter painter(&image);
  free->Edit(nullptr, &painter);
  EXPECT_EQ(c.view.shown, (std::vector<std::string>{"Edit Text: old"}));
  EXPECT_EQ(free->text, "new text");
  EXPECT_EQ(free->bounds.left, 10);
  EXPECT_EQ(free->bounds.top, 20);
  EXPECT_GT(free->bounds.bottom, 21);  // one line of a 16-unit font and 1 more
  // Together with the lower limit this brackets one line of text; it would fail if the 1000 spare
  // units of the measuring area ended up in the box.
  EXPECT_LT(free->bounds.bottom, 60);
  EXPECT_TRUE(c.view.renames.empty());
  EXPECT_TRUE(c.control.nodeNameChanges.empty());
}

}  // namespace
}  // namespace skemora
