// The newcomer's walk through the program as shipped (its own start-up, the real schematic
// control, the starter parts database, ngspice): an RC low-pass placed from the Common Parts
// menu and wired by clicks with the wire tool, its parts set in the dialogs a double click
// opens, its transient enabled in the project file, Run Test Batch read in the graph window's
// curve and legend, and the paused live run read in the voltage labels the Animation page's
// switch shows on the schematic.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHelpEvent>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "DialogDriving.h"
#include "NodeLabels.h"
#include "ScriptedDialogs.h"
#include "StarterProgramFixture.h"
#include "platform/automation/TypedCall.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/instrument_views/EmbeddedVis.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/results/simResDoc.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;
using platform::testing::Messages;

// The colour the view draws a pin's end in.
constexpr QRgb kPinDot = qRgb(0, 255, 0);

// The centres of the pin ends drawn in the image: each group of touching pin-coloured pixels.
std::vector<QPoint> PinDots(const QImage& image) {
  std::vector<std::vector<bool>> seen(image.height(), std::vector<bool>(image.width(), false));
  std::vector<QPoint> centres;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      if (seen[y][x] || image.pixel(x, y) != kPinDot) continue;
      std::vector<QPoint> stack{{x, y}};
      seen[y][x] = true;
      long sx = 0, sy = 0, n = 0;
      while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        sx += p.x();
        sy += p.y();
        ++n;
        for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
          const QPoint q = p + d;
          if (q.x() < 0 || q.y() < 0 || q.x() >= image.width() || q.y() >= image.height() ||
              seen[q.y()][q.x()] || image.pixel(q) != kPinDot)
            continue;
          seen[q.y()][q.x()] = true;
          stack.push_back(q);
        }
      }
      centres.emplace_back(static_cast<int>(std::lround(double(sx) / n)),
                           static_cast<int>(std::lround(double(sy) / n)));
    }
  return centres;
}

// The pins of the part with the points of their vertices, as the control's circuit text gives
// them.
std::map<std::string, QPoint> PinVertices(const std::string& text, const std::string& part) {
  std::map<std::string, QPoint> pins;
  const std::string lower = platform::AsciiLower(text);
  const std::string key = "(property partref \"" + platform::AsciiLower(part) + "\")(property pinref \"";
  for (std::size_t at = lower.find(key); at != std::string::npos; at = lower.find(key, at + 1)) {
    const std::size_t nameFrom = at + key.size();
    const std::string pin = text.substr(nameFrom, text.find('"', nameFrom) - nameFrom);
    const std::string opening = "(Vertex (property location (point ";
    const std::size_t from = text.rfind(opening, at);
    if (from == std::string::npos) continue;
    std::istringstream point(text.substr(from + opening.size(), 40));
    int x = 0, y = 0;
    point >> x >> y;
    pins[pin] = QPoint(x, y);
  }
  return pins;
}

// The view's mapping of the sheet's points to its pixels, worked out from points whose pixels
// were seen: one scale for both directions and an offset each.
struct ScreenMap {
  double scale = 0, dx = 0, dy = 0;
  static ScreenMap Fit(const std::vector<std::pair<QPoint, QPoint>>& seen) {
    ScreenMap m;
    if (seen.size() < 2) return m;
    double lx = 0, ly = 0, px = 0, py = 0;
    for (const auto& [logical, pixel] : seen) {
      lx += logical.x();
      ly += logical.y();
      px += pixel.x();
      py += pixel.y();
    }
    const double n = static_cast<double>(seen.size());
    lx /= n, ly /= n, px /= n, py /= n;
    double covariance = 0, variance = 0;
    for (const auto& [logical, pixel] : seen) {
      covariance += (logical.x() - lx) * (pixel.x() - px) + (logical.y() - ly) * (pixel.y() - py);
      variance += (logical.x() - lx) * (logical.x() - lx) + (logical.y() - ly) * (logical.y() - ly);
    }
    m.scale = covariance / variance;
    m.dx = px - m.scale * lx;
    m.dy = py - m.scale * ly;
    return m;
  }
  QPoint operator()(QPoint logical) const {
    return {static_cast<int>(std::lround(scale * logical.x() + dx)),
            static_cast<int>(std::lround(scale * logical.y() + dy))};
  }
};

// The voltage label the control's circuit text shows at the part's pin.
struct VoltageLabel {
  std::string node, text;
  double volts = 0;
};

class NewcomerWalk : public StarterProgram {
 protected:
  void SetUp() override { StartActive(true); }

  // The schematic form the walk draws in: the start-up one, then the one the reopened project
  // shows.
  zantrax::TSchematicForm* Sheet() { return sheet ? sheet : Form(); }
  zantrax::SchematicControl* SheetCtl() { return Sheet()->Document()->Ctl(); }
  QWidget* SheetPort() { return CircuitViewOf(Sheet())->viewport(); }
  std::string SheetText() {
    Sheet()->Document()->SelectCircuit();
    return std::string(SheetCtl()->GetEdifText());
  }

  // The menu bar's item of the menu, found by their captions; a failure when there is none.
  QAction* MenuItem(const QString& menu, const QString& caption) {
    for (QAction* top : form->menuBar()->actions())
      if (top->text() == menu && top->menu())
        if (QAction* item = FindItem(top->menu(), caption)) return item;
    ADD_FAILURE() << "no " << caption.toStdString() << " in " << menu.toStdString();
    return nullptr;
  }
  // The Common Parts menu's item chosen and the part dropped by a click at the point, the
  // pointer coming from above left; its reference name.
  std::string PlaceFromMenu(const QString& caption, QPoint at) {
    QAction* item = MenuItem("Common &Parts", caption);
    if (!item) return {};
    const int before = SheetCtl()->GetPartsListCount();
    item->trigger();
    QApplication::processEvents();
    ClickAt(at, QPoint(-30, -30));
    EXPECT_EQ(SheetCtl()->GetPartsListCount(), before + 1) << caption.toStdString();
    if (SheetCtl()->GetPartsListCount() != before + 1) return {};
    return std::string(SheetCtl()->GetPartRefname(static_cast<std::int16_t>(before)));
  }

  // The view's mapping, from the pin ends it draws: of the mappings that take two pins' points
  // to two ends, the one that takes a pin's point to every end drawn (a part's name may hide
  // its pin's end, so some pins may have none); a failure when no mapping does.
  ScreenMap MapFromPins() {
    const std::vector<QPoint> dots = PinDots(SheetPort()->grab().toImage());
    std::vector<QPoint> pins;
    const std::string text = SheetText();
    const std::string opening = "(Vertex (property location (point ";
    for (std::size_t at = text.find(opening); at != std::string::npos;
         at = text.find(opening, at + 1)) {
      const std::size_t end = text.find('\n', at);
      if (text.substr(at, end - at).find("(property partref ") == std::string::npos) continue;
      std::istringstream point(text.substr(at + opening.size(), 40));
      int x = 0, y = 0;
      point >> x >> y;
      pins.emplace_back(x, y);
    }
    const auto ends = [&](const ScreenMap& m) {
      int matched = 0;
      for (const QPoint dot : dots)
        for (const QPoint pin : pins)
          if ((m(pin) - dot).manhattanLength() <= 2) {
            ++matched;
            break;
          }
      return matched;
    };
    ScreenMap best;
    int most = 0;
    for (std::size_t i = 0; i < dots.size(); ++i)
      for (std::size_t j = i + 1; j < dots.size(); ++j)
        for (const QPoint a : pins)
          for (const QPoint b : pins) {
            const QPoint pixels = dots[j] - dots[i], points = b - a;
            if (points.isNull() || pixels.isNull()) continue;
            ScreenMap m;
            m.scale = std::hypot(pixels.x(), pixels.y()) / std::hypot(points.x(), points.y());
            m.dx = dots[i].x() - m.scale * a.x();
            m.dy = dots[i].y() - m.scale * a.y();
            if ((m(b) - dots[j]).manhattanLength() > 2) continue;
            if (const int matched = ends(m); matched > most) {
              most = matched;
              best = m;
            }
          }
    EXPECT_GE(dots.size(), 4u) << "pin ends drawn";
    EXPECT_EQ(most, static_cast<int>(dots.size())) << "no mapping takes the pins to their ends";
    return best;
  }
  // The pixel of the part's pin's end.
  QPoint Pin(const ScreenMap& map, const std::string& part, const std::string& pin) {
    const std::map<std::string, QPoint> pins = PinVertices(SheetText(), part);
    const auto it = pins.find(pin);
    EXPECT_NE(it, pins.end()) << part << ":" << pin;
    return it == pins.end() ? QPoint() : map(it->second);
  }

  // A wire laid with the wire tool through the points, a click at each, ended by Escape.
  void DrawWire(const std::vector<QPoint>& points) {
    for (const QPoint p : points) ClickAt(p, QPoint(-7, -5));
    QTest::keyClick(CircuitViewOf(Sheet()), Qt::Key_Escape);
    QApplication::processEvents();
  }

  // A double click, as the window system delivers it, at the point of the view.
  void DoubleClickAt(QPoint at) {
    QTest::mouseMove(SheetPort(), at);
    QTest::mouseClick(SheetPort(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(SheetPort(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
  }

  QToolButton* ToolButton(const char* name) {
    return form->TabSheetSchematic->findChild<QToolButton*>(name);
  }

  // The label of the node voltage at the part's pin, read from the control's circuit text.
  std::optional<VoltageLabel> LabelAt(const std::string& part, const std::string& pin) {
    std::istringstream lines(SheetText());
    for (std::string line; std::getline(lines, line);) {
      if (line.find("(prop isNodeVoltage true)") == std::string::npos) continue;
      if (!platform::IEquals(QuotedProp(line, "partname").value_or(""), part) ||
          QuotedProp(line, "pinname") != pin)
        continue;
      VoltageLabel label;
      label.node = QuotedProp(line, "nodename").value_or("");
      label.text = QuotedProp(line, "text").value_or("");
      if (label.text.empty()) return std::nullopt;
      label.volts = LabelValue(label.text);
      return label;
    }
    return std::nullopt;
  }

  // The tip the view shows over the point; empty for none.
  std::string TipAt(QPoint at) {
    QHelpEvent help(QEvent::ToolTip, at, SheetPort()->mapToGlobal(at));
    QApplication::sendEvent(SheetPort(), &help);
    return help.isAccepted() && QToolTip::isVisible() ? QToolTip::text().toStdString()
                                                      : std::string();
  }

  zantrax::TSchematicForm* sheet = nullptr;
};

// y where the series first reaches x, between the points around it.
double YAt(const zantrax::charts::CChartSeriesQt& s, double x) {
  for (int i = 1; i < s.Count(); ++i)
    if (s.XValue(i) >= x)
      return s.YValue(i - 1) + (s.YValue(i) - s.YValue(i - 1)) * (x - s.XValue(i - 1)) /
                                   (s.XValue(i) - s.XValue(i - 1));
  return std::nan("");
}

TEST_F(NewcomerWalk, AnRcLowPassDrawnByClicksChargesToOneMinusOneOverEAtOneTimeConstant) {
  if (HasFatalFailure()) return;
  // The source on the left, the resistor above, the capacitor on the right, the ground below.
  const QPoint vAt(120, 260), rAt(280, 140), cAt(440, 260), gAt(280, 380);
  const std::string v = PlaceFromMenu("Voltage Source (&V)", vAt);
  const std::string r = PlaceFromMenu("Resistor (simple) (&R)", rAt);
  const std::string c = PlaceFromMenu("Capacitor (&C)", cAt);
  const std::string g = PlaceFromMenu("Ground (&0)", gAt);
  ASSERT_FALSE(v.empty() || r.empty() || c.empty() || g.empty());
  ScreenMap map = MapFromPins();
  if (HasFailure()) return;

  // The capacitor stood upright: picked by a click on its body and turned clockwise.
  ClickAt((Pin(map, c, "1") + Pin(map, c, "2")) / 2);
  ASSERT_NE(SheetCtl()->PartSelectionExists(), 0) << "the click picked no part";
  QAction* rotate = MenuItem("&Edit", "&Rotate Clockwise");
  ASSERT_NE(rotate, nullptr);
  ASSERT_TRUE(rotate->isEnabled());
  rotate->trigger();
  QApplication::processEvents();
  map = MapFromPins();
  const std::map<std::string, QPoint> cPins = PinVertices(SheetText(), c);
  ASSERT_EQ(cPins.size(), 2u);
  ASSERT_EQ(cPins.begin()->second.x(), cPins.rbegin()->second.x()) << "the capacitor stands";
  const std::string cTop = cPins.at("1").y() < cPins.at("2").y() ? "1" : "2";
  const std::string cBottom = cTop == "1" ? "2" : "1";

  // The wires, corner by corner, with the wire tool.
  QTest::mouseClick(ToolButton("SpeedButtonWireTool"), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_EQ(SheetCtl()->GiveActiveCursor(), 1) << "the wire tool";
  const QPoint vPlus = Pin(map, v, "+"), vMinus = Pin(map, v, "-"), r1 = Pin(map, r, "1"),
               r2 = Pin(map, r, "2"), top = Pin(map, c, cTop), bottom = Pin(map, c, cBottom),
               ground = Pin(map, g, "g");
  DrawWire({vPlus, QPoint(vPlus.x(), r1.y()), r1});
  DrawWire({r2, QPoint(top.x(), r2.y()), top});
  DrawWire({bottom, QPoint(bottom.x(), ground.y()), ground});
  DrawWire({vMinus, QPoint(vMinus.x(), ground.y()), ground});
  QTest::mouseClick(ToolButton("LMDSpeedButtonSelectTool"), Qt::LeftButton);
  QApplication::processEvents();
  FailOnMessages();

  // The source made a pulse from 0 to 1 V with 1 us edges, 10 ms wide, in the sheet a double
  // click on it opens.
  {
    OnDialog sheet(watchdog, [](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), "Voltage Source Properties");
      auto* pulse = Named<QRadioButton>(d, "pulse");
      if (!pulse) return;
      QTest::mouseClick(pulse, Qt::LeftButton, {}, QPoint(6, pulse->height() / 2));
      for (const auto& [keyword, value] : {std::pair{"V1", "0"}, {"V2", "1"}, {"Tr", "1u"},
                                           {"Tf", "1u"}, {"Pw", "10m"}})
        SetRow(d, keyword, value);
      Ok(d)->click();
    });
    DoubleClickAt((vPlus + vMinus) / 2);
    ASSERT_TRUE(sheet.shown) << "a double click on the source opened nothing";
  }
  // The resistor and the capacitor through the dialogs a double click opens.
  for (const auto& [part, value] :
       {std::pair{(r1 + r2) / 2, "1k"}, std::pair{(top + bottom) / 2, "1u"}}) {
    OnDialog dialog(watchdog, [value = value](QDialog& d) {
      auto* edit = Named<QLineEdit>(d, "value");
      if (!edit) return;
      edit->selectAll();
      QTest::keyClicks(edit, value);
      Ok(d)->click();
    });
    DoubleClickAt(part);
    EXPECT_TRUE(dialog.shown) << value;
  }
  FailOnMessages();

  // Saved through the File menu, its transient enabled in the file (the program has no
  // command for that yet: the Tests page is still to come) and opened again.
  const fs::path dir = TestDir() / "newcomer";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "rc.cpr";
  {
    ScriptedDialogs dialogs;
    dialogs.answers = {file.string()};
    QAction* saveAs = MenuItem("&File", "&Save Circuit Project As...");
    ASSERT_NE(saveAs, nullptr);
    saveAs->trigger();
    QApplication::processEvents();
  }
  FailOnMessages();
  ASSERT_TRUE(fs::exists(file));
  {
    std::string text = ReadWhole(file);
    const std::string tran = "(simulation (prop title \"TRAN\")";
    const std::size_t at = text.find(tran);
    ASSERT_NE(at, std::string::npos);
    text.insert(at + tran.size(), "(prop enabled true)");
    const std::string stop = "(prop tstop  (value (prop strValue \"";
    const std::size_t value = text.find(stop, at) + stop.size();
    ASSERT_GT(value, stop.size());
    text.replace(value, text.find('"', value) - value, "3m");
    std::ofstream(file, std::ios::binary) << text;
  }
  zantrax::CCircuitProject* project = CloseAndReopen(workspace().GetActiveProject(), file);
  ASSERT_NE(project, nullptr);
  QApplication::processEvents();
  sheet = dynamic_cast<zantrax::TSchematicForm*>(app().GetActiveSchematicForm());
  ASSERT_NE(sheet, nullptr);
  ASSERT_EQ(sheet->Document()->GetProject(), project);
  FailOnMessages();

  // Run Test Batch: the transient's graph holds the capacitor's voltage, named in the legend.
  QAction* batch = MenuItem("&Simulation", "Run Test Batch...");
  ASSERT_NE(batch, nullptr);
  ASSERT_TRUE(batch->isEnabled());
  batch->trigger();
  QApplication::processEvents();
  FailOnMessages();
  const std::optional<VoltageLabel> none = LabelAt(c, cTop);
  EXPECT_FALSE(none.has_value()) << "no voltage text before it is asked for";
  // The name the program gives the capacitor's top node, as the tip over its pin shows it.
  map = MapFromPins();
  const std::string tip = TipAt(Pin(map, c, cTop));
  ASSERT_FALSE(tip.empty()) << "no tip over the capacitor's top pin";
  const std::string out = tip.substr(0, tip.find(' '));
  zantrax::GraphWindow* window = nullptr;
  for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
    if (zantrax::CGraphDoc* doc = g ? g->AsGraphDoc() : nullptr;
        doc && doc->m_graphType == zantrax::CGraphDoc::kCartesian && doc->m_analysisKind == 3)
      window = dynamic_cast<zantrax::GraphWindow*>(doc->m_graphForm);
  ASSERT_NE(window, nullptr) << "the run opened no transient graph";
  zantrax::charts::CChart& chart = *window->CurrentChart();
  QApplication::processEvents();
  const std::string name = "v(" + out + ")";
  auto* series = dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries(name.c_str()));
  ASSERT_NE(series, nullptr) << "no curve " << name;
  const double charged = 1.0 - std::exp(-1.0);
  EXPECT_NEAR(YAt(*series, 1e-3), charged, 0.01 * charged);
  std::vector<std::string> legend;
  for (const QString& shown : chart.LegendNames()) legend.push_back(shown.toStdString());
  EXPECT_NE(std::find(legend.begin(), legend.end(), name), legend.end())
      << "the legend lists " << testing::PrintToString(legend);

  // Go with the Animation page's "Show Node Voltage Text" ticked, paused while the capacitor
  // charges: the label at its top pin shows the voltage it has reached.
  QTest::mouseClick(form->LMDSpeedButtonVis, Qt::LeftButton);
  QApplication::processEvents();
  auto* vis = dynamic_cast<zantrax::TFormEmbeddedVis*>(form->findChild<QWidget*>("FormEmbeddedVis"));
  ASSERT_NE(vis, nullptr) << "the Animation page shows no form";
  QTest::mouseClick(vis->ctlShowVoltageText, Qt::LeftButton);
  ASSERT_TRUE(project->m_showVoltageText);
  bool paused = false;
  QTimer poll;
  poll.setInterval(0);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (paused || app().LiveSimulationTime() < 0.3e-3 || !form->Pause->isEnabled()) return;
    paused = true;
    QTest::mouseClick(form->Pause, Qt::LeftButton);
  });
  poll.start();
  ClickGo();
  poll.stop();
  QApplication::processEvents();
  ASSERT_TRUE(paused) << "the run could not be paused";
  FailOnMessages();
  EXPECT_EQ(project->m_runState, 1) << "paused";
  const std::optional<VoltageLabel> label = LabelAt(c, cTop);
  ASSERT_TRUE(label.has_value()) << "no voltage at the capacitor's top pin";
  EXPECT_EQ(label->node, out);
  EXPECT_GT(label->volts, 0.0) << label->text;
  EXPECT_LT(label->volts, 1.0) << label->text;
  form->ResetClick();
  QApplication::processEvents();
}

}  // namespace
}  // namespace zxtest
