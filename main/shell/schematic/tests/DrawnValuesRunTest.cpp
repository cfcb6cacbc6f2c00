// What the schematic of the program as shipped draws beside its parts: a pulse source's value
// is its whole waveform, and the node-voltage labels a run puts up leave the parts' value texts
// to be read.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "DrawnByClicks.h"
#include "zantrax/instrument_views/EmbeddedVis.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/Windows.h"

namespace zxtest {
namespace {

// The pixels drawn in the colour of parts' value texts (green, its anti-aliased shades too),
// apart from the pins' ends.
std::vector<QPoint> ValueTextPixels(const QImage& image) {
  std::vector<QPoint> found;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y);
      if (c != kPinDot && qGreen(c) > qRed(c) + 40 && qGreen(c) > qBlue(c) + 40)
        found.emplace_back(x, y);
    }
  return found;
}

class DrawnValues : public NewcomerWalk {
 protected:
  void SetUp() override {
    NewcomerWalk::SetUp();
    // The pointer may still stand where an earlier test left it, on the first place: moved
    // away, its move onto that place is seen.
    if (!HasFatalFailure()) QTest::mouseMove(Port(), QPoint(1, 1));
  }
  void TearDown() override {
    if (form && form->Pause && Sheet()->Document()->GetProject()->m_runState == 1)
      form->ResetClick();
    NewcomerWalk::TearDown();
  }
};

// The starter's pulse source shows its waveform's function with its values, not "PUL": its
// value runs over several times the width of the plain source's "5.00" beside it.
TEST_F(DrawnValues, APulseSourceShowsItsWholeWaveform) {
  if (HasFatalFailure()) return;
  const std::string dc = PlaceNext("Voltage_Source");
  Next();
  const std::string pulse = PlaceNext("Pulse_Voltage_Source"), g = PlaceNext("Ground");
  ASSERT_FALSE(dc.empty() || pulse.empty() || g.empty());
  FailOnMessages();
  const ScreenMap map = MapFromPins();
  ASSERT_FALSE(HasFailure());
  const std::vector<QPoint> values = ValueTextPixels(SheetPort()->grab().toImage());
  // The width of the value drawn right of the source and left of the point, between the
  // source's pins' heights.
  const auto width = [&](const std::string& source, int before) {
    const QPoint plus = Pin(map, source, "+"), minus = Pin(map, source, "-");
    int left = std::numeric_limits<int>::max(), right = -1;
    for (const QPoint p : values)
      if (p.x() > plus.x() && p.x() < before && p.y() >= plus.y() - 5 && p.y() <= minus.y() + 5) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
      }
    return right < 0 ? 0 : right - left + 1;
  };
  const int plain = width(dc, Pin(map, pulse, "+").x() - 10),
            waveform = width(pulse, std::numeric_limits<int>::max());
  ASSERT_GT(plain, 0) << "the plain source's value is not drawn";
  EXPECT_GT(waveform, 4 * plain) << "the pulse's value is " << waveform
                                 << " pixels wide, the plain source's " << plain;
}

// Two resistors in series one grid step apart, fed by the source: the label of the node
// between them belongs beside their short wire, where the first resistor's value stands. Run
// with Go and the node-voltage texts shown, every pixel the values draw without the labels is
// drawn so beside them.
TEST_F(DrawnValues, TheNodeVoltageLabelsLeaveThePartsValuesToBeRead) {
  if (HasFatalFailure()) return;
  const std::string v = PlaceNext("Voltage_Source");
  const QPoint r1At = Next();
  const std::string r1 = PlaceAt("Resistor_generic", r1At), g = PlaceNext("Ground");
  ASSERT_FALSE(v.empty() || r1.empty() || g.empty());
  // The second resistor three steps right of the first: its first pin a step from the first's
  // second.
  const ScreenMap map = MapFromPins();
  ASSERT_FALSE(HasFailure());
  const std::string r2 = PlaceAt(
      "Resistor_generic", r1At + QPoint(static_cast<int>(std::lround(map.scale * 3 * 96)), 0));
  ASSERT_FALSE(r2.empty());
  const QPoint gap = PinVertices(Text(), r2).at("1") - PinVertices(Text(), r1).at("2");
  ASSERT_EQ(gap, QPoint(96, 0));
  const std::string wired = Wired(Text(), {{"in", {v + ":+", r1 + ":1"}},
                                           {"mid", {r1 + ":2", r2 + ":1"}},
                                           {"0", {r2 + ":2", v + ":-", g + ":g"}}});
  ASSERT_FALSE(wired.empty());
  LoadCircuit(*form, Form(), wired);
  FailOnMessages();
  QTest::mouseClick(form->LMDSpeedButtonVis, Qt::LeftButton);
  QApplication::processEvents();
  auto* vis =
      dynamic_cast<zantrax::TFormEmbeddedVis*>(form->findChild<QWidget*>("FormEmbeddedVis"));
  ASSERT_NE(vis, nullptr) << "the Animation page shows no form";
  QTest::mouseClick(vis->ctlShowVoltageText, Qt::LeftButton);
  ASSERT_TRUE(GoAndPauseFrom(0.3e-3)) << "the run could not be paused";
  FailOnMessages();
  ASSERT_NE(LabelAt(r1, "2"), std::nullopt) << "no voltage label between the resistors";

  // The schematic's tab in front again, where the run's windows took its place.
  auto* tabs = zantrax::AsTabbedWindow(Sheet()->Document()->GetProject()->GetProjectForm());
  ASSERT_NE(tabs, nullptr);
  tabs->ChangeActiveForm(tabs->CurrentForm(), Sheet());
  QApplication::processEvents();
  // The run's windows share the tabs' room now: the circuit fitted to what is left of it.
  form->RunMenuHandler("FitCircuitinView1Click");
  QApplication::processEvents();
  const QImage labelled = SheetPort()->grab().toImage();
  // The texts taken off again: what the values are without the labels.
  QTest::mouseClick(vis->ctlShowVoltageText, Qt::LeftButton);
  QApplication::processEvents();
  const QImage bare = SheetPort()->grab().toImage();
  ASSERT_EQ(bare.size(), labelled.size());
  ASSERT_NE(bare, labelled) << "the labels were not taken off";
  const std::vector<QPoint> values = ValueTextPixels(bare);
  ASSERT_GT(values.size(), 20u) << "no value text is drawn";
  int covered = 0;
  for (const QPoint p : values) {
    const QRgb c = labelled.pixel(p);
    covered += !(qGreen(c) > qRed(c) + 40 && qGreen(c) > qBlue(c) + 40);
  }
  EXPECT_EQ(covered, 0) << "of " << values.size() << " pixels of the values";
}

}  // namespace
}  // namespace zxtest
