// Copy, Cut and Paste through the module scrap on the offscreen view, and the circuit picture
// the copy puts on the system clipboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QTest>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CLetter.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/CPin.h"
#include "skemora/CSegment.h"
#include "skemora/CSymbol.h"
#include "skemora/CUndoCommand.h"
#include "skemora/CVertex.h"
#include "skemora/CircuitView.h"
#include "skemora/DeviceTypes.h"
#include "skemora/DocumentHosting.h"
#include "skemora/ModuleScrap.h"
#include "skemora/TRectangle.h"
#include "skemora/testing/BoxPart.h"
#include "skemora/testing/DrawnParts.h"
#include "HostedView.h"

namespace skemora {
namespace {

using platform::testing::Messages;

// Drives copy, cut, paste and undo by command id through the view's OnCmdMsg, then checks the
// document, the module scrap and the pictures handed to the clipboard. Commands act on the picked
// objects, so a test picks with SelectAll or the document's dirty lists before copying, and most
// clear those lists before pasting, so that only the pasted set is picked. A paste stays in the
// moving edit until ScrapView's Drop clicks it into place. The scrap belongs to no view: what one
// view copied, another can paste.
constexpr int kCopy = 57634, kCut = 57635, kPaste = 57637, kScrapUndo = 57643;

struct ScrapView : testing::HostedView {
  ScrapView() {
    // Takes the place of the system clipboard: it keeps each picture and answers clipboardOpens.
    // The lambda holds this, so a ScrapView has to stay where it was built.
    view->putPicture = [this](const QImage& image) {
      pictures.push_back(image);
      return clipboardOpens;
    };
  }
  // The label goes on the document's text list but not on the dirty list, so a copy takes it only
  // after SelectAll or AddDirtyText.
  CLetter* FreeText(const std::string& text, CRect bounds) {
    auto* label = new CLetter(doc());
    label->text = text;
    label->bounds = bounds;
    label->AddToList(doc()->textFields);
    return label;
  }
  void SelectAll() { view->OnCmdMsg(40047); }
  // Slots may be null or hold elements that are not parts, so both are skipped. The order is that
  // of the slots; tests tell a pasted part from an old one by its mark or by comparing pointers.
  std::vector<CPart*> Parts() const {
    std::vector<CPart*> out;
    for (CElementInList* e : doc()->parts.Slots())
      if (e && e->IsPart()) out.push_back(static_cast<CPart*>(e));
    return out;
  }
  // The paste dropped where it follows the pointer now.
  void Drop(QPoint device) {
    // The move comes before the click because a pasted set follows the pointer: the move brings it
    // to the device point and the click ends the moving edit there.
    QTest::mouseMove(port(), device);
    QTest::mouseClick(port(), Qt::LeftButton, {}, device);
  }

  std::vector<QImage> pictures;
  // The answer putPicture gives; false plays a clipboard that cannot be opened.
  bool clipboardOpens = true;
};

class ScrapCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::testing::WidgetApp(); }
};

TEST_F(ScrapCommandsTest, TheScrapHoldsSomethingOnlyAfterCopyingSomething) {
  ScrapView v;
  EXPECT_FALSE(ScrapExists());
  CCircuitView::CommandState paste;
  v.view->UpdateCommand(kPaste, paste);
  EXPECT_FALSE(paste.enabled);

  // With nothing picked, a copy must not leave an empty scrap that would enable Paste.
  v.view->CopyToScrap();
  EXPECT_FALSE(ScrapExists());

  CLetter* text = v.FreeText("note", CRect{96, 96, 300, 130});
  v.doc()->AddDirtyText(text);
  v.view->OnCmdMsg(kCopy);
  EXPECT_TRUE(ScrapExists());
  v.view->UpdateCommand(kPaste, paste);
  EXPECT_TRUE(paste.enabled);
}

TEST_F(ScrapCommandsTest, AFreeTextAttachedToAPartIsNotCopiedOnItsOwn) {
  ScrapView v;
  CPart* part = v.WiredBox({192, 192});
  CLetter* tied = v.FreeText("value", CRect{192, 100, 260, 130});
  // Only the text is picked, not its part. A text tied to a part is left out of the copy, so
  // nothing remains for the scrap.
  tied->AttachToPart(1, "value", part);
  v.doc()->AddDirtyText(tied);
  v.view->OnCmdMsg(kCopy);
  EXPECT_FALSE(ScrapExists());
}

TEST_F(ScrapCommandsTest, CopyThenPasteTwiceGivesTwoIndependentNumberedSets) {
  ScrapView v;
  v.WiredBox({960, 960});
  v.SelectAll();
  v.view->OnCmdMsg(kCopy);
  // Unpicks the original box, so that after the paste the mark singles out the new one.
  v.doc()->ClearDirtyLists();

  // A scrolled view makes its corner differ from the sheet's origin; a paste that ignored the
  // scroll would otherwise land in the right place by chance.
  v.view->ScrollToPosition(20, 30);
  const CPoint offset = v.view->OnPrepareDC().ToLogical(QPoint(0, 0));
  // The paste comes at the pointer when it is over the view: at the view's corner here, wherever
  // an earlier test of the program left it.
  QCursor::setPos(v.port()->mapToGlobal(QPoint(0, 0)));
  v.view->OnCmdMsg(kPaste);
  EXPECT_EQ(v.doc()->m_nEditKind, CCircuitView::kEditMoving);
  ASSERT_EQ(v.Parts().size(), 2u);
  CPart* first = v.Parts()[1]->GetMark() ? v.Parts()[1] : v.Parts()[0];
  // Placed at the scroll offset (snapped to the grid), then following the pointer.
  EXPECT_NEAR(first->GetPosition().x, offset.x, 96);
  EXPECT_NEAR(first->GetPosition().y, offset.y, 96);
  v.Drop(v.At(offset.x + 400, offset.y + 300));
  EXPECT_EQ(v.doc()->m_nEditKind, CCircuitView::kEditIdle);
  const CPoint dropped = first->GetPosition();
  // The drop asks for 400 units right of the corner; 200 leaves room for the grid and for where
  // the pointer holds the set.
  EXPECT_GT(dropped.x, offset.x + 200);

  v.doc()->ClearDirtyLists();
  v.view->OnCmdMsg(kPaste);
  v.Drop(v.At(offset.x + 100, offset.y + 600));
  const std::vector<CPart*> parts = v.Parts();
  ASSERT_EQ(parts.size(), 3u);
  std::set<std::string> names;
  for (CPart* p : parts) names.insert(p->GetRefName());
  EXPECT_EQ(names.size(), 3u);
  // Each set has pins on vertices of its own.
  std::set<CVertex*> pinVertices;
  for (CPart* p : parts)
    for (int i = 0; i < 2; ++i) pinVertices.insert(p->GetExtPin(i)->GetVertex());
  // Three boxes with two pins each give six vertices; a vertex shared between the copies and the
  // original would make the set smaller.
  EXPECT_EQ(pinVertices.size(), 6u);
  // Dropping the second paste must not drag the first along.
  EXPECT_EQ(first->GetPosition(), dropped);
}

TEST_F(ScrapCommandsTest, ASectionPastedBesideAFullInstanceGetsANewInstanceOfItsDevice) {
  ScrapView v;
  CCktDoc& doc = *v.doc();
  CPart* first = v.WiredBox({960, 960});
  first->m_parttitle = "GATE";
  // Two sections per package: the two boxes fill U1, so the pasted section has no free place in
  // it.
  first->m_partsPerPkg = 2;
  first->m_refroot = "U";
  auto* u1 = new CPartPackage(*first, &doc);
  u1->SetTitle("U1");
  u1->SetDocument(&doc);
  u1->m_doc = &doc;
  u1->AddToList(doc.partPackages);
  u1->Retain();
  u1->AddPart(*first, 0, false);
  first->SetRefName("U1A");
  CPart* second = v.WiredBox({1920, 960});
  second->m_parttitle = "GATE";
  second->m_partsPerPkg = 2;
  second->m_refroot = "U";
  u1->AddPart(*second, 1, false);
  second->SetRefName("U1B");

  // Only section A is picked, so one part goes into the scrap.
  doc.AddDirtyPart(first);
  v.view->OnCmdMsg(kCopy);
  doc.ClearDirtyLists();
  v.view->OnCmdMsg(kPaste);
  v.Drop(v.At(480, 2400));
  CPart* pasted = nullptr;
  for (CPart* p : v.Parts())
    if (p != first && p != second) pasted = p;
  ASSERT_NE(pasted, nullptr);
  auto* instance = dynamic_cast<CPartPackage*>(pasted->m_partPackage);
  ASSERT_NE(instance, nullptr);
  EXPECT_NE(instance, u1);
  EXPECT_NE(instance->GetTitle(), "U1");
  // The pasted part takes the first section of its new instance: were that titled U2, the part
  // would be U2A.
  EXPECT_EQ(pasted->GetRefName(), instance->GetTitle() + "A");
  // One undo takes the part and its new instance away.
  v.view->OnCmdMsg(kScrapUndo);
  // Removed instances may leave null slots, so the filled ones are counted instead of taking the
  // list's size.
  int instances = 0;
  for (CElementInList* e : doc.partPackages.Slots())
    if (e) ++instances;
  EXPECT_EQ(instances, 1);
}

TEST_F(ScrapCommandsTest, APasteKeepsTheDocumentsOwnSymbolOfTheSameName) {
  ScrapView v;
  v.WiredBox({192, 192});
  v.SelectAll();
  v.view->OnCmdMsg(kCopy);
  // The document's "box" is now another drawing.
  CSymbol other;
  other.SetTitle("box");
  // A single rectangle marks the document's own drawing. A count of one after the paste shows that
  // the scrap's "box" did not replace it.
  other.InsertGraphicObject(-1, new TRectangle(0, 0, 10, 10));
  v.doc()->ReplaceSymbol(other);
  v.doc()->ClearDirtyLists();
  v.view->OnCmdMsg(kPaste);
  CSymbol now;
  ASSERT_TRUE(v.doc()->GetSymbolByName("box", now));
  EXPECT_EQ(now.GetGraphicCount(), 1);
}

// Objects copied far out are pasted where the user looks: their nearest corner at the pointer
// over the view, else the whole of them in the middle of the view; their distances stay, and
// undoing the paste removes them.
TEST_F(ScrapCommandsTest, ObjectsFarOutLandAtThePointerOrInTheMiddleAndUndoRemovesThem) {
  for (const bool overView : {true, false}) {
    SCOPED_TRACE(overView ? "pointer over the view" : "pointer elsewhere");
    ScrapView v;
    v.WiredBox({48000, 41000});
    v.FreeText("far", CRect{40100, 40100, 40300, 40140});
    v.SelectAll();
    v.view->OnCmdMsg(kCopy);
    v.doc()->ClearDirtyLists();
    v.events.clear();
    const QPoint pointer = overView ? QPoint(60, 50) : QPoint(-400, -300);
    QCursor::setPos(v.port()->mapToGlobal(pointer));
    // Makes sure the platform really moved the pointer; otherwise both rounds could test the same
    // placement.
    ASSERT_EQ(v.port()->mapFromGlobal(QCursor::pos()), pointer);
    v.view->OnCmdMsg(kPaste);
    const ViewMapping mapping = v.view->OnPrepareDC();
    const CRect visible = mapping.ToLogical(v.port()->rect());
    // The pasted objects are the picked ones, so the text is found in the dirty list and the part
    // by its mark, although the originals are still in the document.
    CLetter* text = nullptr;
    for (CElementInList* e : v.doc()->m_dirtyTexts.Slots())
      if (e) text = static_cast<CLetter*>(e);
    ASSERT_NE(text, nullptr);
    CPart* part = nullptr;
    for (CPart* p : v.Parts())
      if (p->GetMark()) part = p;
    ASSERT_NE(part, nullptr);
    // The box lay 7900 units right of the text's left edge and must still do so.
    EXPECT_EQ(part->GetPosition().x - text->bounds.left, 48000 - 40100);
    const CRect pasted = v.view->GetCircuitExtent(false);
    if (overView) {
      // The text, at 40100, 40100, lies nearer the origin than the box at 48000, 41000, so its
      // corner is the one that goes to the pointer.
      const CPoint at = mapping.ToLogical(pointer);
      EXPECT_NEAR(text->bounds.left, at.x, 96);
      EXPECT_NEAR(text->bounds.top, at.y, 96);
    } else {
      // Centred, unless that would put its corner before the sheet's origin.
      const int width = pasted.right - pasted.left, height = pasted.bottom - pasted.top;
      // The middle of the view less half the width gives the left edge; a set wider than twice the
      // middle's distance from the origin would come out negative and is held at 0.
      EXPECT_NEAR(pasted.left, std::max(0, (visible.left + visible.right - width) / 2), 96);
      EXPECT_NEAR(pasted.top, std::max(0, (visible.top + visible.bottom - height) / 2), 96);
    }
    v.Drop(v.At(300, 300));
    EXPECT_EQ(v.Parts().size(), 2u);
    ASSERT_EQ(v.doc()->m_undoStack.back()->GetName(), "Paste");
    v.events.clear();
    v.view->OnCmdMsg(kScrapUndo);
    EXPECT_EQ(v.Parts().size(), 1u);
    int removed = 0;
    // rfind with position 0 matches only at the start of the string, so this counts the events
    // that begin with the name.
    for (const std::string& e : v.events)
      if (e.rfind("NotifyRemovePart", 0) == 0) ++removed;
    EXPECT_EQ(removed, 1);
  }
}

// A paste with the pointer away from the view (the menu bar's Paste) comes in the middle of
// the view, inside the sheet's border.
TEST_F(ScrapCommandsTest, APasteWithThePointerElsewhereComesInTheMiddleOfTheView) {
  ScrapView v;
  v.FreeText("note", CRect{40100, 40100, 40500, 40140});
  v.SelectAll();
  v.view->OnCmdMsg(kCopy);
  v.doc()->ClearDirtyLists();
  QCursor::setPos(v.port()->mapToGlobal(QPoint(-400, -300)));
  v.view->OnCmdMsg(kPaste);
  const CRect visible = v.view->OnPrepareDC().ToLogical(v.port()->rect());
  const CRect pasted = v.view->GetCircuitExtent(false);
  // The plain middles are compared, without the limit at the origin: a text of 400 by 40 units is
  // expected to fit around the middle.
  EXPECT_NEAR((pasted.left + pasted.right) / 2, (visible.left + visible.right) / 2, 96);
  EXPECT_NEAR((pasted.top + pasted.bottom) / 2, (visible.top + visible.bottom) / 2, 96);
}

TEST_F(ScrapCommandsTest, ACopyInOneDocumentPastesIntoAnother) {
  ScrapView from;
  from.WiredBox({192, 192});
  from.SelectAll();
  from.view->OnCmdMsg(kCopy);
  ScrapView into;
  into.view->OnCmdMsg(kPaste);
  into.Drop(into.At(200, 200));
  ASSERT_EQ(into.Parts().size(), 1u);
  CSymbol symbol;
  // Nothing here put "box" into the second document, so the paste has to bring the symbol with the
  // part.
  EXPECT_TRUE(into.doc()->GetSymbolByName("box", symbol));
  EXPECT_EQ(into.Parts()[0]->GetDocument(), into.doc());
}

TEST_F(ScrapCommandsTest, CutTakesTheSelectionIntoTheScrapWithKindZero) {
  ScrapView v;
  testing::PlaceBox(*v.doc(), CPoint{4000, 4000});
  // The placed box is taken out again and the counters reset, which leaves the probe as the only
  // part for the selection and the counts below.
  v.doc()->parts.RemoveAll();
  v.doc()->parts.ResetCounters();
  CPart* probe =
      testing::PlaceNamedPart(*v.doc(), new CPart(v.doc()), "P1", "box", CPoint{192, 192},
                              testing::DeviceBehavior(NameOfDeviceType(98)), {"a", "b"});
  // The rest is about a probe, so the test stops here if the device type does not make the part
  // one.
  ASSERT_TRUE(probe->IsProbe());
  v.SelectAll();
  v.events.clear();
  v.view->OnCmdMsg(kCut);
  // The removal by Cut must not be announced as the removal of a probe.
  for (const std::string& e : v.events) EXPECT_EQ(e.find("NotifyRemoveProbe"), std::string::npos);
  EXPECT_TRUE(v.Parts().empty());
  EXPECT_TRUE(ScrapExists());
  EXPECT_EQ(v.doc()->m_nTool, 0);
  EXPECT_EQ(v.doc()->m_bWiresDirty, 1);
  EXPECT_EQ(v.pictures.size(), 1u);
  // rfind gives 0 only when the text begins with "(scrap ", and npos otherwise.
  EXPECT_EQ(Scrap().lastScrapText.rfind("(scrap ", 0), 0u);
  v.view->OnCmdMsg(kScrapUndo);
  EXPECT_EQ(v.Parts().size(), 1u);
}

TEST_F(ScrapCommandsTest, ACutSubcircuitOpenForProbingStaysButTheScrapKeepsTheCopy) {
  ScrapView v;
  // Overrides just the two answers that make Cut refuse to delete the part.
  struct ProbedSubcircuit : CPart {
    using CPart::CPart;
    bool IsSubcircuit() const override { return true; }
    bool IsProbingWindowOpen() const override { return true; }
  };
  CPart* box = v.WiredBox({960, 960});
  (void)box;
  CPart* part = testing::PlaceNamedPart(*v.doc(), new ProbedSubcircuit(v.doc()), "X1", "box",
                                        {96, 96}, nullptr, {});
  v.SelectAll();
  Messages().Clear();
  v.view->OnCmdMsg(kCut);
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{"Subcircuit is open for probing.  Can't delete."}));
  // The copy is made before the deletion is refused: both parts stay, even the plain box, while
  // the scrap and the picture are already there.
  EXPECT_EQ(v.Parts().size(), 2u);
  EXPECT_TRUE(ScrapExists());
  EXPECT_EQ(v.pictures.size(), 1u);
  (void)part;
}

TEST_F(ScrapCommandsTest, PictureSizesFollowTheZoomAndTheMargins) {
  ScrapView v;
  // The expected sizes are 2.5 times the given ones with the fraction dropped: 819 gives 2047.5
  // and so 2047, 419 gives 1047.5 and so 1047.
  EXPECT_EQ(v.view->ScalePictureSize(CPoint{819, 419}), (CPoint{2047, 1047}));
  v.view->CopyPicture(false);
  // With no circuit in the document the picture still has a rectangle of 20 by 20.
  EXPECT_EQ(v.view->GetPictureRect(), (CRect{-8, -8, 12, 12}));
}

TEST_F(ScrapCommandsTest, CopyPutsAnImageOnTheClipboard) {
  ScrapView v;
  // Without the hook the view writes to the real clipboard, which is cleared first so that an
  // earlier image cannot pass for this one.
  v.view->putPicture = nullptr;
  QApplication::clipboard()->clear();
  v.WiredBox({192, 192});
  v.SelectAll();
  v.view->OnCmdMsg(kCopy);
  const QImage image = QApplication::clipboard()->image();
  ASSERT_FALSE(image.isNull());
  EXPECT_GT(image.width(), 1);
}

TEST_F(ScrapCommandsTest, AClipboardThatCannotOpenIsReportedAndTheScrapStillHoldsTheCopy) {
  ScrapView v;
  v.clipboardOpens = false;
  // The message box takes its caption from the application's name, so a known name is set before
  // the copy.
  QCoreApplication::setApplicationName("Zantrax");
  v.WiredBox({192, 192});
  v.SelectAll();
  Messages().Clear();
  v.view->OnCmdMsg(kCopy);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, "ERROR: Cannot access the Clipboard!");
  EXPECT_EQ(Messages().Last().caption, "Zantrax");
  // A failed picture costs only the picture; the objects can still be pasted.
  EXPECT_TRUE(ScrapExists());
}

}  // namespace
}  // namespace skemora
