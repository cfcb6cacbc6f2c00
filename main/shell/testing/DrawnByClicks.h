#pragma once
// The program as a newcomer drives it on the starter parts database: parts placed from the
// Common Parts menu by clicks in the real control's view, found on screen by the ends the view
// draws for their pins, and wired by clicks with the wire tool.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "DialogDriving.h"
#include "NodeLabels.h"
#include "StarterProgramFixture.h"
#include "platform/automation/TypedCall.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/Windows.h"

namespace zxtest {

// The colour the view draws a pin's end in.
constexpr QRgb kPinDot = qRgb(0, 255, 0);

// The centres of the pin ends drawn in the image: each group of touching pin-coloured pixels.
inline std::vector<QPoint> PinDots(const QImage& image) {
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
inline std::map<std::string, QPoint> PinVertices(const std::string& text, const std::string& part) {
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

// The RC low-pass as drawn: its parts and where their pins' ends are on screen.
struct DrawnRc {
  std::string v, r, c, g;
  std::string cTop, cBottom;  // the capacitor's pins, upright
  QPoint vPlus, vMinus, r1, r2, top, bottom, ground;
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
  // The control's transient deck body, the nets built again from the drawing when an edit
  // left them to be.
  std::string Body() {
    Sheet()->Document()->SelectCircuit();
    return platform::automation::CallText(SheetCtl()->control(), MethodId("GetDeckBody"),
                                          std::int16_t{1}, std::int16_t{0}, std::int16_t{0},
                                          std::int16_t{1}, std::int16_t{0}, std::int16_t{0},
                                          std::int16_t{0});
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

  // The RC drawn with a diode in place of the capacitor, run as a distortion test from the
  // Tests page (defined beside the walk's run tests).
  struct DiodeDistortionRun {
    zantrax::CCircuitProject* project = nullptr;
    std::string node;  // the diode's node
    // ngspice's magnitudes of the node for the same deck, one list per product, the last
    // plot it makes first.
    std::vector<std::vector<double>> ngspice;
  };
  DiodeDistortionRun RunDrawnDiodesDistortion(const std::string& f2OverF1);
  // The RC drawn by clicks, its noise run set up with the mouse on the Tests page and run; its
  // project, or null after a failure (defined beside the walk's run tests).
  zantrax::CCircuitProject* RunNoiseOfTheDrawnRc();

  // The RC low-pass placed from the Common Parts menu: the source on the left, the resistor
  // above, the capacitor (or the shunt part of that menu item, its pins named so) on the right,
  // stood upright (picked by a click on its body and turned clockwise by the Edit menu), the
  // ground below.
  DrawnRc PlaceRc(const char* shunt = "Capacitor (&C)",
                  const std::pair<std::string, std::string>& shuntPins = {"1", "2"}) {
    DrawnRc rc;
    const QPoint vAt(120, 260), rAt(280, 140), cAt(440, 260), gAt(280, 380);
    rc.v = PlaceFromMenu("Voltage Source (&V)", vAt);
    rc.r = PlaceFromMenu("Resistor (simple) (&R)", rAt);
    rc.c = PlaceFromMenu(shunt, cAt);
    rc.g = PlaceFromMenu("Ground (&0)", gAt);
    if (rc.v.empty() || rc.r.empty() || rc.c.empty() || rc.g.empty()) {
      ADD_FAILURE() << "a part was not placed";
      return rc;
    }
    ScreenMap map = MapFromPins();
    const auto& [first, second] = shuntPins;
    ClickAt((Pin(map, rc.c, first) + Pin(map, rc.c, second)) / 2);
    EXPECT_NE(SheetCtl()->PartSelectionExists(), 0) << "the click picked no part";
    QAction* rotate = MenuItem("&Edit", "&Rotate Clockwise");
    if (!rotate || !rotate->isEnabled()) {
      ADD_FAILURE() << "Rotate Clockwise cannot be chosen";
      return rc;
    }
    rotate->trigger();
    QApplication::processEvents();
    map = MapFromPins();
    const std::map<std::string, QPoint> cPins = PinVertices(SheetText(), rc.c);
    if (cPins.size() != 2 || cPins.begin()->second.x() != cPins.rbegin()->second.x()) {
      ADD_FAILURE() << "the capacitor does not stand";
      return rc;
    }
    if (!cPins.contains(first) || !cPins.contains(second)) {
      ADD_FAILURE() << "the shunt part has no pins " << first << " and " << second;
      return rc;
    }
    rc.cTop = cPins.at(first).y() < cPins.at(second).y() ? first : second;
    rc.cBottom = rc.cTop == first ? second : first;
    rc.vPlus = Pin(map, rc.v, "+");
    rc.vMinus = Pin(map, rc.v, "-");
    rc.r1 = Pin(map, rc.r, "1");
    rc.r2 = Pin(map, rc.r, "2");
    rc.top = Pin(map, rc.c, rc.cTop);
    rc.bottom = Pin(map, rc.c, rc.cBottom);
    rc.ground = Pin(map, rc.g, "g");
    return rc;
  }
  // The first `wires` of the low-pass's wires drawn, corner by corner, with the wire tool: the
  // source's + to the resistor, the resistor to the capacitor's top, the capacitor's foot to
  // the ground, the source's - to the ground. The select tool is picked again after.
  void WireRc(const DrawnRc& rc, std::size_t wires = 4) {
    QTest::mouseClick(ToolButton("SpeedButtonWireTool"), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(SheetCtl()->GiveActiveCursor(), 1) << "the wire tool";
    const std::vector<std::vector<QPoint>> all = {
        {rc.vPlus, QPoint(rc.vPlus.x(), rc.r1.y()), rc.r1},
        {rc.r2, QPoint(rc.top.x(), rc.r2.y()), rc.top},
        {rc.bottom, QPoint(rc.bottom.x(), rc.ground.y()), rc.ground},
        {rc.vMinus, QPoint(rc.vMinus.x(), rc.ground.y()), rc.ground}};
    for (std::size_t i = 0; i < wires && i < all.size(); ++i) DrawWire(all[i]);
    QTest::mouseClick(ToolButton("LMDSpeedButtonSelectTool"), Qt::LeftButton);
    QApplication::processEvents();
  }

  // The low-pass drawn and wired, 1k and 1u, its source giving 1 V of AC.
  void DrawAcRc(DrawnRc& rc) {
    rc = PlaceRc();
    if (HasFailure()) return;
    WireRc(rc);
    if (HasFailure()) return;
    SheetCtl()->SetParamValue(rc.r, "resistance", "1k", 1);
    SheetCtl()->SetParamValue(rc.c, "capacitance", "1u", 1);
    SheetCtl()->SetParamValue(rc.v, "acmag", "1", 1);
    FailOnMessages();
  }

  zantrax::TSchematicForm* sheet = nullptr;
};

// y where the series first reaches x, between the points around it.
inline double YAt(const zantrax::charts::CChartSeriesQt& s, double x) {
  for (int i = 1; i < s.Count(); ++i)
    if (s.XValue(i) >= x)
      return s.YValue(i - 1) + (s.YValue(i) - s.YValue(i - 1)) * (x - s.XValue(i - 1)) /
                                   (s.XValue(i) - s.XValue(i - 1));
  return std::nan("");
}

// The graph's window made the project's active tab; null when the graph has no window.
inline zantrax::GraphWindow* ShowGraphWindow(zantrax::CCircuitProject& project,
                                             zantrax::CGraphDoc& graph) {
  auto* window = dynamic_cast<zantrax::GraphWindow*>(graph.GetGraphForm(false));
  if (!window) return nullptr;
  if (auto* tabbed = dynamic_cast<zantrax::TabbedWindow*>(project.GetProjectForm()))
    tabbed->ChangeActiveForm(tabbed->CurrentForm(), window);
  QApplication::processEvents();
  return window;
}

}  // namespace zxtest
