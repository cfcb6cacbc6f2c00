// The part property commands of a hosted view: Edit Simulation Model repaints the area the
// part had and the one it has after its model dialog, Curve Tracer is offered for the traced
// kinds of part and asks the host for the part's model dialog, and with nothing picked each
// command does nothing.
#include <gtest/gtest.h>

#include <QEvent>
#include <QPaintEvent>
#include <QRegion>

#include <memory>
#include <string>
#include <vector>

#include "HostedView.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CBehavior.h"
#include "skemora/DocumentContext.h"
#include "skemora/PartsContext.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

constexpr int kEditPartProperties = 40142;
constexpr int kEditDeviceProperties = 40487;
constexpr int kEditSimulationModel = 527;
constexpr int kCurveTracer = 32770;

// A model whose dialog moves its part: the part's area after the dialog is not the one before.
class MovingModel : public CBehavior {
 public:
  CElementInList* Clone() const override { return new MovingModel(*this); }
  void EditProperties(CCktDoc*, CPart* part, CBehavior**) override {
    ++opened;
    if (part) part->Offset(30, 0);
  }
  int opened = 0;
};

// The region the viewport is asked to repaint.
class PaintedRegion : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
  QRegion region;
};

class PartPropertyCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::WidgetApp();
    view = std::make_unique<testing::HostedView>(0.25);
    testing::AddSymbol(*doc(), "RES", {"1", "2"});
    part = testing::PlaceNamedPart(*doc(), new CPart(doc()), "R1", "RES", CPoint{64, 64},
                                   testing::DeviceBehavior("RESISTOR"), {"1", "2"});
  }
  CCktDoc* doc() const { return view->doc(); }
  // The part's area on the screen.
  QRect Area() const {
    const CRect r = view->view->ToDevice(part->GetShownBounds(nullptr));
    return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)).normalized();
  }

  std::unique_ptr<testing::HostedView> view;
  CPart* part = nullptr;
};

TEST_F(PartPropertyCommands, EditSimulationModelRepaintsTheOldAndTheNewArea) {
  auto* model = new MovingModel;
  part->SetBehavior(model);
  doc()->AddDirtyPart(part);
  QApplication::processEvents();
  const QRect before = Area();
  PaintedRegion painted;
  view->port()->installEventFilter(&painted);
  ASSERT_TRUE(view->view->OnCmdMsg(kEditSimulationModel));
  QApplication::processEvents();
  view->port()->removeEventFilter(&painted);
  EXPECT_EQ(model->opened, 1);
  const QRect after = Area();
  ASSERT_NE(before, after);
  EXPECT_TRUE(painted.region.contains(before.center()));
  EXPECT_TRUE(painted.region.contains(after.center()));
  // Only around the part: the far corner of the view is left alone.
  const QPoint corner = view->port()->rect().bottomRight() - QPoint(2, 2);
  EXPECT_FALSE(painted.region.contains(corner));
}

// Offered for a category naming a traced kind, in any case.
TEST_F(PartPropertyCommands, CurveTracerIsOfferedForTheTracedKindsOfPart) {
  struct Case {
    const char* category;
    bool offered;
  };
  const Case cases[] = {{"Discrete resistor", true},
                        {"Resistor", true},
                        {"Analog:Passive:Capacitor", true},
                        {"Analog:capacitor", true},
                        {"Transistors:BJT transistor", true},
                        {"Logic", false}};
  doc()->AddDirtyPart(part);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.category);
    part->m_category = c.category;
    EXPECT_EQ(view->view->IsCommandEnabled(kCurveTracer), c.offered);
  }
}

// The host is asked for the model dialog of the part by its name, for a primitive device's
// model (it asked nothing: the command offered on every diode did nothing) as for one of the
// base kind.
TEST_F(PartPropertyCommands, CurveTracerAsksTheHostForThePartsModelOfEitherKind) {
  part->m_category = "Discrete resistor";
  doc()->AddDirtyPart(part);
  ASSERT_TRUE(part->GetBehavior() && part->GetBehavior()->IsPrimitiveDevice());
  for (const bool primitive : {true, false}) {
    SCOPED_TRACE(primitive ? "primitive device" : "base kind");
    if (!primitive) part->SetBehavior(new CBehavior);
    view->events.clear();
    ASSERT_TRUE(view->view->OnCmdMsg(kCurveTracer));
    ASSERT_EQ(view->events.size(), 1u);
    EXPECT_NE(view->events.front().find("RequestModelDialog"), std::string::npos)
        << view->events.front();
    EXPECT_NE(view->events.front().find("|R1"), std::string::npos) << view->events.front();
  }
}

// With nothing picked the commands run nothing and are not offered.
TEST_F(PartPropertyCommands, WithNothingPickedEachCommandDoesNothing) {
  auto* model = new MovingModel;
  part->SetBehavior(model);
  part->m_category = "Discrete resistor";
  int edits = 0;
  Parts().editPartDialog = [&](PartEdit&) { return ++edits, false; };
  Parts().editDeviceDialog = [&](DeviceEdit&) { return ++edits, false; };
  view->events.clear();
  for (int id : {kEditPartProperties, kEditDeviceProperties, kEditSimulationModel, kCurveTracer}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(view->view->IsCommandEnabled(id));
    view->view->OnCmdMsg(id);
  }
  EXPECT_EQ(edits, 0);
  EXPECT_EQ(model->opened, 0);
  EXPECT_TRUE(view->events.empty());
  EXPECT_EQ(part->position.x, 64);
  Parts().editPartDialog = nullptr;
  Parts().editDeviceDialog = nullptr;
}

}  // namespace
}  // namespace skemora
