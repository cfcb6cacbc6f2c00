#pragma once
// The divider drawn for the real control's view, loaded into a schematic form and a resistor
// of it picked by a click, as the edit tests on the real control and on screen use it.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <fstream>
#include <sstream>
#include <string>

#include "MainFormUnit.h"
#include "Schematic_Graph.h"
#include "TSchematicForm.h"
#include "platform/TestSupport.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"

namespace zxtest {

// The divider with its resistors drawn: the resistor symbol gets a 32 x 16 outline round its
// pins and no wire runs across a resistor, so that a click can pick one.
inline std::string DrawnDivider() {
  std::ifstream in(platform::testing::DataPath("divider.ckt"), std::ios::binary);
  std::ostringstream read;
  read << in.rdbuf();
  std::string text = read.str();
  const std::string resistor = "(Symbol (prop title \"RES\")";
  const std::size_t at = text.find(resistor);
  if (at == std::string::npos) return {};
  std::string outline;
  const int corners[5][2] = {{0, -8}, {32, -8}, {32, 8}, {0, 8}, {0, -8}};
  for (int k = 0; k < 4; ++k)
    outline += " (line (prop start (point " + std::to_string(corners[k][0]) + " " +
               std::to_string(corners[k][1]) + ")) (prop end (point " +
               std::to_string(corners[k + 1][0]) + " " + std::to_string(corners[k + 1][1]) +
               ")) (prop thickness 1) (prop IsFilled 0) (prop IsRotateable 1) (prop drawOrder " +
               std::to_string(k + 2) + ")(prop color (colorref 0 0 0) ))\n";
  text.insert(at + resistor.size(), outline);
  // The return to ground runs below the row instead of across the resistors.
  const std::string across = "(pointpair (point 1632 0) (point 384 0))";
  const std::size_t wire = text.find(across);
  if (wire == std::string::npos) return {};
  text.replace(wire, across.size(),
               "(pointpair (point 1632 0) (point 1632 192)) (pointpair (point 1632 192) (point 384 "
               "192)) (pointpair (point 384 192) (point 384 0))");
  return text;
}

// The start-up window's schematic form; null when there is none.
inline zantrax::TSchematicForm* StartupSchematicForm(zantrax::TMainForm& main) {
  if (main.TabbedWindows().empty()) return nullptr;
  zantrax::TTabCircuitsForm* w = main.TabbedWindows().at(0);
  return dynamic_cast<zantrax::TSchematicForm*>(w->FindSchematicForm(w->PageControlTC->Sheet(1)));
}

// The pane of the program's tabbed windows that holds the schematic form, its tab brought to
// the front as a user's click on it does (a run's graph may have come in front); null when no
// pane holds it.
inline zantrax::TPageControl* ShowSchematicTab(zantrax::TMainForm& main,
                                              const zantrax::TSchematicForm* schematic) {
  for (zantrax::TTabCircuitsForm* w : main.TabbedWindows())
    for (zantrax::TPageControl* p : {w->PageControlTL, w->PageControlTC, w->PageControlTR,
                                     w->PageControlBL, w->PageControlBC})
      for (int i = 0; p && i < p->count(); ++i)
        if (p->widget(i)->isAncestorOf(schematic)) {
          p->setCurrentIndex(i);
          QApplication::processEvents();
          return p;
        }
  return nullptr;
}

// The circuit view of the form's control.
inline QAbstractScrollArea* CircuitViewOf(zantrax::TSchematicForm* f) {
  return f && f->ControlWidget()
             ? f->ControlWidget()->findChild<QAbstractScrollArea*>("circuitView")
             : nullptr;
}

// The circuit text into the form's control, fitted into its view by the window's "Fit Circuit
// in View".
inline void LoadCircuit(zantrax::TMainForm& main, zantrax::TSchematicForm* f,
                        const std::string& text) {
  zantrax::SchematicControl* ctl = f->Document()->Ctl();
  ctl->AppendEdifText(text, 1);
  ctl->RestoreSchematicFromEdifText("");
  QApplication::processEvents();
  main.RunMenuHandler("FitCircuitinView1Click");
  QApplication::processEvents();
}

// The first black pixel of the sheet, row by row from the top, past the rulers; (-1, -1) for
// none.
inline QPoint FirstOutlinePixel(const QImage& image) {
  for (int y = 24; y < image.height(); ++y)
    for (int x = 24; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 40) return {x, y};
  return {-1, -1};
}

// A point on the wire that leaves the first resistor outline to the right (the divider's
// middle node), at the outline's middle height; (-1, -1) when the drawing shows none.
inline QPoint WireRightOfFirstResistor(const QImage& image) {
  auto dark = [&image](QPoint p) { return qGray(image.pixel(p)) < 200; };
  const QPoint corner = FirstOutlinePixel(image);
  if (corner.x() < 0) return {-1, -1};
  int right = corner.x();
  while (right + 1 < image.width() && qGray(image.pixel(right + 1, corner.y())) < 40) ++right;
  // Down the left edge, over the pin's vertex dot that may cover it at mid height.
  int bottom = corner.y();
  while (bottom + 1 < image.height() && dark({corner.x(), bottom + 1})) ++bottom;
  const int middle = (corner.y() + bottom) / 2;
  for (int x = right + 3; x < right + 40 && x < image.width(); ++x)
    for (int dy = -1; dy <= 1; ++dy)
      if (dark({x, middle + dy})) return {x, middle + dy};
  return {-1, -1};
}

// A click inside the first resistor outline the view draws, below its top edge and above the
// wires' row; the control's selected part, or empty when the click picked none.
inline std::string PickResistor(zantrax::TSchematicForm* f) {
  QAbstractScrollArea* view = CircuitViewOf(f);
  QWidget* port = view->viewport();
  QApplication::setActiveWindow(port->window());
  if (!QTest::qWaitForWindowActive(port->window())) return {};
  view->setFocus();
  const QPoint at = FirstOutlinePixel(port->grab().toImage());
  if (at.x() < 0) return {};
  zantrax::CCircuitProject* project = f->Document()->GetProject();
  project->m_selectedPart.clear();
  QTest::mouseClick(port, Qt::LeftButton, {}, at + QPoint(6, 3));
  QApplication::processEvents();
  if (!f->Document()->Ctl()->PartSelectionExists()) return {};
  return project->m_selectedPart;
}

}  // namespace zxtest
