#pragma once
// Shapes and a recording target for the graphics tests: a drawing-order list of its own and
// one open command, as the symbol document gives them.
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "glyfedx/TArc.h"
#include "glyfedx/TLine.h"
#include "glyfedx/TPolygon.h"
#include "glyfedx/TRectangle.h"
#include "glyfedx/UndoActions.h"

namespace glyfedx::testing {

class ListTarget final : public RecordingTarget {
 public:
  CUndoCommand* CurrentCommand() override { return command.get(); }
  TGraphicObject* ObjectAtDrawPosition(int position) override {
    if (position < 0 || position >= static_cast<int>(order.size())) return nullptr;
    return order[static_cast<std::size_t>(position)];
  }
  // Places the object at the end of the drawing order, as the document's add does.
  template <class T>
  T* Place(std::unique_ptr<T> object) {
    T* raw = object.get();
    raw->SetDrawIndex(static_cast<int>(order.size()), false);
    raw->SetDocument(this);
    order.push_back(raw);
    owned.push_back(std::move(object));
    return raw;
  }
  void SetModifiedFlag(bool value) override { modified = value; }
  int AddObject(std::unique_ptr<TGraphicObject> object, bool) override {
    Place(std::move(object));
    return static_cast<int>(order.size()) - 1;
  }
  void Open(const std::string& name) { command = std::make_unique<CUndoCommand>(name, this); }

  std::vector<TGraphicObject*> order;  // entries may be null (an emptied position)
  std::vector<std::unique_ptr<TGraphicObject>> owned;
  std::unique_ptr<CUndoCommand> command;
  bool modified = false;
};

inline std::unique_ptr<TPolygon> MakePolygon(std::initializer_list<Point> points) {
  auto polygon = std::make_unique<TPolygon>();
  for (const Point& p : points) polygon->AddPoint(p.x, p.y);
  return polygon;
}

inline std::unique_ptr<TArc> MakeArc(Point c1, Point c2, Point start, Point end) {
  std::vector<std::unique_ptr<TPoint>> points;
  for (const Point& p : {c1, c2, start, end}) points.push_back(std::make_unique<TPoint>(p.x, p.y));
  return std::make_unique<TArc>(points);
}

// Every defining point of the object, and its angle as an orientation (undoing a quarter turn
// turns three more times, so the angle itself grows by a whole turn), as one comparable text.
inline std::string Geometry(const TGraphicObject& o) {
  std::ostringstream out;
  auto pt = [&](const char* name, Point p) { out << name << "(" << p.x << "," << p.y << ") "; };
  auto rc = [&](const char* name, Rect r) {
    out << name << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ") ";
  };
  pt("start", o.m_ptStart);
  pt("end", o.m_ptEnd);
  out << "angle " << ((o.m_nAngle % 3600) + 3600) % 3600 << " ";
  if (auto* r = dynamic_cast<const TRectangle*>(&o)) rc("bounds", r->m_rcBounds);
  if (auto* p = dynamic_cast<const TPolygon*>(&o))
    for (const Point& v : p->Vertices()) pt("v", v);
  if (auto* a = dynamic_cast<const TArc*>(&o)) {
    pt("c1", a->m_ptCorner1);
    pt("c2", a->m_ptCorner2);
    pt("pt3", a->m_ptArcStart);
    pt("pt4", a->m_ptArcEnd);
    rc("bounds", a->m_rcBounds);
  }
  return out.str();
}

struct ShapeCase {
  const char* name;
  std::unique_ptr<TGraphicObject> (*make)();
};

// One of each kind, off the origin and with odd extents.
inline std::vector<ShapeCase> EveryKind() {
  return {
      {"line", [] { return std::unique_ptr<TGraphicObject>(new TLine(3, 5, 41, -9)); }},
      {"fixed line",
       [] {
         auto line = std::make_unique<TLine>(4, 6, 40, -10);
         line->m_bRotatable = 0;
         return std::unique_ptr<TGraphicObject>(std::move(line));
       }},
      {"rectangle", [] { return std::unique_ptr<TGraphicObject>(new TRectangle(-5, 2, 27, 19)); }},
      {"ellipse", [] { return std::unique_ptr<TGraphicObject>(new TEllipse(1, -3, 34, 20)); }},
      {"polygon",
       [] { return std::unique_ptr<TGraphicObject>(MakePolygon({{0, 0}, {30, 4}, {11, 25}, {-6, 9}})); }},
      {"arc", [] { return std::unique_ptr<TGraphicObject>(MakeArc({40, 30}, {2, -6}, {21, -20}, {-8, 12})); }},
  };
}

}  // namespace glyfedx::testing
