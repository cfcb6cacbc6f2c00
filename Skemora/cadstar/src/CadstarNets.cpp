// A CADSTAR net read into a named wire and the wire pieces of its routes.
#include <memory>
#include <string>

#include "skemora/CCktDoc.h"
#include "skemora/CWire.h"
#include "skemora/CadstarImport.h"

namespace skemora {

namespace {

// A route's end as the pieces match it: its point, and the part pin there when its text names
// one ("U1 3": reference U1, pin 3).
struct Terminal {
  std::int32_t x = 0, y = 0;
  bool onPin = false;
  std::string ref, pin;
};

Terminal ReadTerminal(const CadstarRef& terminal, CadstarImportState& state) {
  Terminal t;
  t.x = CallCoordinate(terminal, cadstar::kTerminalX);
  t.y = CallCoordinate(terminal, cadstar::kTerminalY);
  state.ExtendExtents(t.x, t.y);
  // Only a component pin has a pin text; a terminal of any other kind has none.
  if (CallInteger(terminal, cadstar::kTerminalKind) != cadstar::kTerminalComponentPin) return t;
  const std::string text = CallText(terminal, cadstar::kTerminalPinText);
  const std::size_t blank = text.find(' ');
  if (blank == std::string::npos || blank == 0) return t;
  t.ref = text.substr(0, blank);
  t.pin = text.substr(blank + 1);
  t.onPin = true;
  return t;
}

// The pin names of the terminal the point lies on, the end terminal winning over the start.
void NameEnd(std::int32_t x, std::int32_t y, const Terminal& a, const Terminal& b,
             std::string& pin, std::string& ref) {
  for (const Terminal* t : {&a, &b}) {
    if (t->onPin && !t->pin.empty() && t->x == x && t->y == y) {
      pin = t->pin;
      ref = t->ref;
    }
  }
}

bool IsCornerKind(std::int32_t kind) { return kind >= 1 && kind <= 5; }

}  // namespace

CWire* CCktDoc::ReadCadstarNet(const std::shared_ptr<CadstarObject>& net) {
  CadstarImportState& state = Cadstar().import;
  const std::string name = CallText(net, cadstar::kNetName, CadstarCallKind::kPropertyGet);
  auto wire = std::make_unique<CWire>(this);
  wire->SetName(name, false);

  const CadstarRef routes = CallObject(net, cadstar::kNetRoutes);
  const std::int32_t count = CallInteger(routes, cadstar::kListCount);
  for (std::int32_t i = 0; i < count; ++i) {
    const CadstarRef route = CallObject(routes, cadstar::kListItem, i);
    const Terminal a = ReadTerminal(CallObject(route, cadstar::kRouteStart), state);
    const Terminal b = ReadTerminal(CallObject(route, cadstar::kRouteEnd), state);
    const CadstarRef points = CallObject(route, cadstar::kRoutePoints);
    CadstarRef point;
    bool started = false;
    std::int32_t sx = 0, sy = 0;
    while (CallWalk(points, cadstar::kWalkNext, point)) {
      const std::int32_t x = CallCoordinate(point, cadstar::kRoutePointX);
      const std::int32_t y = CallCoordinate(point, cadstar::kRoutePointY);
      const std::int32_t kind = CallInteger(point, cadstar::kRoutePointKind);
      state.ExtendExtents(x, y);
      if (!started) {
        sx = x;
        sy = y;
        started = true;
        continue;
      }
      if (!IsCornerKind(kind)) continue;
      TPointPair pair;
      pair.x1 = sx;
      pair.y1 = sy;
      pair.x2 = x;
      pair.y2 = y;
      NameEnd(sx, sy, a, b, pair.StartPin(), pair.StartRef());
      NameEnd(x, y, a, b, pair.EndPin(), pair.EndRef());
      pair.WireName() = name;
      state.m_pointPairs.push_back(std::move(pair));
      sx = x;
      sy = y;
    }
  }
  return wire.release();
}

}  // namespace skemora
