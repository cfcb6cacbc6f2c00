// "&Open Circuit...\tCtrl+O" on the shown control: Ctrl+O over its real view asks for a ".sch"
// file, remembers the path and opens the file through the control's document template, an old
// binary circuit as well as a circuit text.
#include <gtest/gtest.h>

#include <QTest>

#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>

#include "CircuitFileWriter.h"
#include "ShownControlFixture.h"
#include "platform/TestSupport.h"
#include "skemora/CExtPin.h"
#include "skemora/CPart.h"
#include "skemora/CPin.h"
#include "skemora/CSymbol.h"
#include "skemora/CircuitView.h"
#include "skemora/DocumentCommands.h"
#include "skemora/DocumentContext.h"
#include "skemora/DocumentHosting.h"
#include "skemora/connectivity/NetlistDialogs.h"

namespace skemora {
namespace {

namespace fs = std::filesystem;
using platform::testing::Messages;

// Answers the open question with the path and keeps the question.
class OpenCircuitAnswer final : public NetlistDialogs {
 public:
  OpenCircuitAnswer() { previous_ = SetNetlistDialogs(this); }
  ~OpenCircuitAnswer() override { SetNetlistDialogs(previous_); }
  std::optional<std::string> AskPartName(const std::string&) override { return std::nullopt; }
  std::optional<std::string> AskSaveFile(const SaveFileQuestion&) override { return std::nullopt; }
  std::optional<std::string> AskOpenFile(const SaveFileQuestion& question) override {
    ++asked;
    asking = question;
    return path;
  }
  std::optional<std::string> path;
  SaveFileQuestion asking;
  int asked = 0;

 private:
  NetlistDialogs* previous_ = nullptr;
};

class ControlOpenCircuitTest : public ShownControlTest {};

TEST_F(ControlOpenCircuitTest, CtrlOOverTheViewAsksForACircuitAndOpensItThroughTheTemplate) {
  CCktDoc* own = ctrl->ownDocument;
  auto* view = dynamic_cast<CCircuitView*>(own->GetCktView());
  ASSERT_NE(view, nullptr);
  const fs::path file = fs::path(platform::testing::TempDir()) / "old.sch";
  fs::remove(file);
  fs::copy_file(fs::path(ZX_LEGACY_CIRCUITS) / "divider_161.ckt", file);
  OpenCircuitAnswer dialogs;
  dialogs.path = file.string();
  Messages().Clear();

  view->setFocus();
  QTest::keyClick(view, Qt::Key_O, Qt::ControlModifier);
  ASSERT_EQ(dialogs.asked, 1);
  EXPECT_EQ(dialogs.asking.filter, "sch (*.sch)|*.sch||");
  EXPECT_EQ(dialogs.asking.defaultExtension, "*.sch");
  EXPECT_EQ(DocContext().lastCircuitPath, file.string());
  EXPECT_TRUE(DocContext().circuitChosen);
  EXPECT_EQ(DocContext().fileKindWord, 0x8000);
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;
  auto* window = dynamic_cast<CActiveXDocControl*>(ctrl->widget());
  ASSERT_NE(window, nullptr);
  CChildFrame* frame = window->GetDocTemplate()->GetLastFrame();
  ASSERT_NE(frame, nullptr);
  CCktDoc* opened = frame->GetDocument();
  ASSERT_NE(opened, nullptr);
  EXPECT_NE(opened, own);
  EXPECT_EQ(own->FindPartByRefName("R2"), nullptr);
  EXPECT_EQ(opened->GetPathName(), file.string());
  EXPECT_NE(opened->FindPartByRefName("R2"), nullptr);
  EXPECT_EQ(opened->m_fileVersion, 161);

  // Cancel asks and opens nothing.
  dialogs.path.reset();
  QTest::keyClick(view, Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(dialogs.asked, 2);
  EXPECT_EQ(window->GetDocTemplate()->GetLastFrame(), frame);
}

// The program opens an old circuit into the control's document, whose view is shown: the view
// draws at the zoom the file stored (within its range; one that is no number gives the zoom of
// a new circuit), with scroll steps made for it, R1 in sight.
TEST_F(ControlOpenCircuitTest, AnOldCircuitOpenedIntoTheShownViewDrawsAtItsStoredZoom) {
  CCktDoc* own = ctrl->ownDocument;
  auto* view = dynamic_cast<CCircuitView*>(own->GetCktView());
  ASSERT_NE(view, nullptr);
  struct Case {
    int v;
    float stored;
    double shown;  // negative: the "Zoom Factor" setting
  };
  const Case cases[] = {{161, 0.5f, 0.5},  {161, 4.0f, 1.0},
                        {161, std::numeric_limits<float>::quiet_NaN(), -1},
                        {99, 0.8f, 0.1},   {99, 1.0f, 0.125}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.v << " zoom " << c.stored);
    view->SetZoom(0.0625);
    view->ScrollToPosition(0, 0);
    const QSize pageBefore = view->GetPageSize();
    legacytest::CircuitFields f = legacytest::Divider();
    f.zoom = c.stored;
    const fs::path file = fs::path(platform::testing::TempDir()) / "zoomed.ckt";
    std::ofstream(file, std::ios::binary) << legacytest::CircuitFile(c.v, f);
    Messages().Clear();
    ASSERT_EQ(Short("OpenDocumentFile", {T(file.string())}), 1);
    for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;

    const double expected = c.shown < 0 ? DocContext().settings.zoomFactor : c.shown;
    EXPECT_NEAR(view->GetZoomFactor(), expected, 1e-6);
    EXPECT_NEAR(own->zoomFactor, expected, 1e-6);
    const QSize page = view->GetPageSize();
    EXPECT_NE(page, pageBefore);
    view->UpdateScrollSizes();
    EXPECT_EQ(view->GetPageSize(), page);
    const CPart* r1 = own->FindPartByRefName("R1");
    ASSERT_NE(r1, nullptr);
    const QPoint at = view->OnPrepareDC().ToDevice(r1->position);
    EXPECT_TRUE(view->viewport()->rect().contains(at)) << at.x() << "," << at.y();
  }

  // Opened through the document template, the circuit is read before its view is made: the
  // new view takes the zoom the same way.
  auto* window = dynamic_cast<CActiveXDocControl*>(ctrl->widget());
  ASSERT_NE(window, nullptr);
  for (const float stored : {4.0f, std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(stored);
    legacytest::CircuitFields f = legacytest::Divider();
    f.zoom = stored;
    const fs::path file = fs::path(platform::testing::TempDir()) / "zoomed.sch";
    std::ofstream(file, std::ios::binary) << legacytest::CircuitFile(161, f);
    CCktDoc* opened = window->GetDocTemplate()->OpenDocumentFile(file.string(), true);
    ASSERT_NE(opened, nullptr);
    auto* made = dynamic_cast<CCircuitView*>(opened->GetCktView());
    ASSERT_NE(made, nullptr);
    EXPECT_NEAR(made->GetZoomFactor(), stored > 1 ? 1.0 : DocContext().settings.zoomFactor, 1e-6);
  }
}

// The bulk of M1 where the repair put it: the symbol the part is drawn with has the bulk pin on
// the source pin, and the part's bulk pin sits on the source's place and vertex.
::testing::AssertionResult BulkOnSource(const CPart& m1) {
  CSymbol symbol;
  if (!m1.LoadSymbol(symbol)) return ::testing::AssertionFailure() << "no symbol";
  const CPin* drain = symbol.FindPin("drain");
  const CPin* source = symbol.FindPin("source");
  const CPin* bulk = symbol.FindPin("bulk");
  const CExtPin* sourcePin = m1.GetExtPin(2);
  const CExtPin* bulkPin = m1.GetExtPin(3);
  if (!drain || !source || !bulk || !sourcePin || !bulkPin)
    return ::testing::AssertionFailure() << "a pin is missing";
  std::string wrong;
  const auto at = [](CPoint p) { return std::to_string(p.x) + "," + std::to_string(p.y); };
  if (bulk->GetLocation() != source->GetLocation())
    wrong += " bulk drawn at " + at(bulk->GetLocation()) + ", source at " + at(source->GetLocation()) + ";";
  if (drain->GetLocation() == source->GetLocation()) wrong += " the drain is drawn on the source;";
  if (bulkPin->GetLocation() != sourcePin->GetLocation())
    wrong += " bulk pin at " + at(bulkPin->GetLocation()) + ", source pin at " +
             at(sourcePin->GetLocation()) + ";";
  if (!bulkPin->GetVertex() || bulkPin->GetVertex() != sourcePin->GetVertex())
    wrong += " the bulk pin is not on the source's vertex;";
  if (!wrong.empty()) return ::testing::AssertionFailure() << wrong;
  return ::testing::AssertionSuccess();
}

// An old circuit whose n-channel MOS transistor has its bulk drawn on the drain, repaired with
// the user's Yes: the transistor is drawn with its bulk on the source, and keeps it there when
// it is turned and when the circuit is saved as text and opened again.
TEST_F(ControlOpenCircuitTest, ARepairedMosTransistorKeepsItsBulkOnTheSource) {
  CCktDoc* own = ctrl->ownDocument;
  const fs::path file = fs::path(platform::testing::TempDir()) / "mos.ckt";
  std::ofstream(file, std::ios::binary)
      << legacytest::CircuitFile(161, legacytest::DividerWithMos("MOS nmos", true));
  Messages().Clear();
  Messages().Script({platform::Answer::Yes});
  ASSERT_EQ(Short("OpenDocumentFile", {T(file.string())}), 1);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_TRUE(Messages().Contains("the bulk is tied to the drain rather than to the source"));
  CPart* m1 = own->FindPartByRefName("M1");
  ASSERT_NE(m1, nullptr);
  EXPECT_TRUE(BulkOnSource(*m1));

  own->AddDirtyPart(m1);
  Value("DoOnRotate", {I2(2)});
  ASSERT_EQ(Text("GetUndoString"), "&Undo Rotate 180");
  EXPECT_TRUE(BulkOnSource(*m1)) << "turned";

  const fs::path saved = fs::path(platform::testing::TempDir()) / "mos.sch";
  std::ofstream(saved, std::ios::binary) << Text("GetEdifText");
  ASSERT_EQ(Short("OpenDocumentFile", {T(saved.string())}), 1);
  EXPECT_EQ(Messages().messages.size(), 1u) << "nothing more is asked";
  m1 = own->FindPartByRefName("M1");
  ASSERT_NE(m1, nullptr);
  EXPECT_TRUE(BulkOnSource(*m1)) << "read back";
}

}  // namespace
}  // namespace skemora
