#pragma once
// A circuit view hosted in a document control as the control shows it, for the view's tests:
// 700 x 500, no border or grid dots, grid 96 (part symbols three logical units a symbol unit),
// scrolled to the origin. The control's events are kept as "Name id|arg|arg".
#include <QPoint>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CPart.h"
#include "skemora/CSegment.h"
#include "skemora/CVertex.h"
#include "skemora/CircuitView.h"
#include "skemora/DocumentHosting.h"
#include "skemora/testing/BoxPart.h"

namespace skemora::testing {

struct HostedView {
  // zoom 1.0 is one logical unit a pixel; 0.125 eight.
  explicit HostedView(double zoom = 0.125, bool snap = true) {
    auto docTemplate = std::make_unique<CControlDocTemplate>();
    docTemplate->viewMaker = &CCircuitView::Make;
    control.SetDocTemplate(std::move(docTemplate));
    control.onEvent = [this](const std::string& name, int id, const std::vector<std::string>& a) {
      std::string text = name + " " + std::to_string(id);
      for (const std::string& arg : a) text += "|" + arg;
      events.push_back(text);
    };
    control.resize(700, 500);
    control.show();
    control.CreateWindowContents();
    view = qobject_cast<CCircuitView*>(control.GetFrame()->GetView());
    doc()->showBorder = 0;
    doc()->showGrid = 0;
    doc()->gridSpacing = 96;
    doc()->snapToGrid = snap;
    view->SetZoom(zoom);
    view->ScrollToPosition(0, 0);
  }
  CCktDoc* doc() const { return view->GetDocument(); }
  QWidget* port() const { return view->viewport(); }
  // The device point of a logical point.
  QPoint At(int x, int y) const { return view->OnPrepareDC().ToDevice(CPoint{x, y}); }
  CVertex* Vertex(int x, int y) {
    CVertex* v = nullptr;
    doc()->CreateVertex(x, y, v, false, -1);
    return v;
  }
  CSegment* Segment(CVertex* a, CVertex* b) {
    CSegment* s = nullptr;
    doc()->CreateSegment(s, a, b, false, -1);
    return s;
  }
  // A box part at the point with a vertex tied to each pin (appended to pins when given).
  CPart* WiredBox(CPoint at, std::vector<CVertex*>* pins = nullptr) {
    CPart* part = PlaceBox(*doc(), at);
    for (int i = 0; i < 2; ++i) {
      CExtPin* pin = part->GetExtPin(i);
      CVertex* v = Vertex(at.x + pin->GetLocation().x, at.y + pin->GetLocation().y);
      v->ConnectPartPin(part, 0, i, false);
      pin->AttachVertex(v, false);
      if (pins) pins->push_back(v);
    }
    return part;
  }
  bool Fired(const std::string& text) const {
    return std::find(events.begin(), events.end(), text) != events.end();
  }

  CActiveXDocControl control;
  CCircuitView* view = nullptr;
  std::vector<std::string> events;
};

}  // namespace skemora::testing
