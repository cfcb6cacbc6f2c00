#pragma once
// The objects of a running CADSTAR as the import reads them. Every member is reached by its
// dispatch identifier, never by name; a call passes integers or places for objects (a walk
// member's by-reference argument) and answers a text, an integer, an object or nothing. An
// object is held in shared ownership: it is released when its last holder lets it go.
//
// A failing call throws CadstarError; the import does not catch it inside a component.
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <variant>

namespace skemora {

class CadstarObject;
using CadstarRef = std::shared_ptr<CadstarObject>;
using CadstarDispId = std::int32_t;

enum class CadstarCallKind { kMethod, kPropertyGet };

// An argument: an integer, or the place a walk member puts the next object in.
using CadstarArg = std::variant<std::int32_t, CadstarRef*>;
// An answer: nothing, a text, a 32-bit integer or an object.
using CadstarValue = std::variant<std::monostate, std::string, std::int32_t, CadstarRef>;

class CadstarError : public std::runtime_error {
 public:
  CadstarError(CadstarDispId id, const std::string& what) : std::runtime_error(what), id_(id) {}
  CadstarDispId id() const { return id_; }

 private:
  CadstarDispId id_;
};

class CadstarObject {
 public:
  virtual ~CadstarObject() = default;
  // Throws CadstarError when the member fails or does not exist.
  virtual CadstarValue Invoke(CadstarDispId id, CadstarCallKind kind,
                              std::span<const CadstarArg> args) = 0;
};

// The members the import calls, by object. Counts and indexes run from 0, coordinates are
// CADSTAR units, texts come as CADSTAR keeps them.
namespace cadstar {
// Application.
inline constexpr CadstarDispId kAppDesign = 7;  // the open design, none without one
// Design.
inline constexpr CadstarDispId kDesignComponents = 34;  // with kDesignComponentsArgument
inline constexpr std::int32_t kDesignComponentsArgument = 31;
inline constexpr CadstarDispId kDesignNets = 12;
// Component and net collections.
inline constexpr CadstarDispId kDesignListCount = 4;
inline constexpr CadstarDispId kDesignListItem = 5;  // index
// Component.
inline constexpr CadstarDispId kComponentRefDes = 1;  // property
inline constexpr CadstarDispId kComponentPartName = 17;
inline constexpr CadstarDispId kComponentType = 30;
inline constexpr CadstarDispId kComponentAltName = 14;
inline constexpr CadstarDispId kComponentAttributes = 9;
inline constexpr CadstarDispId kComponentPins = 6;
inline constexpr CadstarDispId kComponentFigures = 21;
// Attribute, pin and route collections.
inline constexpr CadstarDispId kListCount = 3;
inline constexpr CadstarDispId kListItem = 4;  // index
// Attribute.
inline constexpr CadstarDispId kAttributeName = 2;
inline constexpr CadstarDispId kAttributeValue = 1;  // property
// Pin.
inline constexpr CadstarDispId kPinName = 8;
inline constexpr CadstarDispId kPinX = 2;
inline constexpr CadstarDispId kPinY = 3;
// Figure collection and figure: start the walk, then walk (one by-reference object).
inline constexpr CadstarDispId kWalkStart = 3;
inline constexpr CadstarDispId kWalkNext = 2;
// Point of a figure.
inline constexpr CadstarDispId kFigurePointX = 1;
inline constexpr CadstarDispId kFigurePointY = 2;
inline constexpr CadstarDispId kFigurePointType = 3;
// Net.
inline constexpr CadstarDispId kNetName = 1;  // property
inline constexpr CadstarDispId kNetRoutes = 4;
inline constexpr CadstarDispId kNetSecondText = 5;  // not used
// Route.
inline constexpr CadstarDispId kRouteStart = 2;
inline constexpr CadstarDispId kRouteEnd = 3;
inline constexpr CadstarDispId kRoutePoints = 4;
// Terminal.
inline constexpr CadstarDispId kTerminalPinText = 2;  // reference designator, blank, pin name
inline constexpr CadstarDispId kTerminalX = 3;
inline constexpr CadstarDispId kTerminalY = 4;
inline constexpr CadstarDispId kTerminalKind = 5;
inline constexpr CadstarDispId kTerminalText = 6;  // not used
inline constexpr std::int32_t kTerminalComponentPin = 6;
inline constexpr std::int32_t kTerminalNone = 5;
// Point list of a route: kWalkNext; point of a route.
inline constexpr CadstarDispId kRoutePointX = 3;
inline constexpr CadstarDispId kRoutePointY = 4;
inline constexpr CadstarDispId kRoutePointKind = 5;
}  // namespace cadstar

// Typed calls. Each throws CadstarError when the object is null, the call fails or the answer
// is of another kind.
std::string CallText(const CadstarRef& object, CadstarDispId id,
                     CadstarCallKind kind = CadstarCallKind::kMethod);
std::int32_t CallInteger(const CadstarRef& object, CadstarDispId id);
// A coordinate: the integer held within plus or minus kCadstarCoordinateLimit (about 5 m in
// CADSTAR's units), so that the symbol and wiring arithmetic on two of them stays in range.
inline constexpr std::int32_t kCadstarCoordinateLimit = 1 << 29;
std::int32_t CallCoordinate(const CadstarRef& object, CadstarDispId id);
// An object; one integer argument when given (an index). None is an error too.
CadstarRef CallObject(const CadstarRef& object, CadstarDispId id);
CadstarRef CallObject(const CadstarRef& object, CadstarDispId id, std::int32_t argument);
// An object or none (the application's design when none is open); other answers are errors.
CadstarRef CallObjectOrNone(const CadstarRef& object, CadstarDispId id);
// A member answering nothing (a walk's start).
void CallVoid(const CadstarRef& object, CadstarDispId id);
// A walk member: true with the next object in item while the walk goes on; item is let go
// when it ends.
bool CallWalk(const CadstarRef& object, CadstarDispId id, CadstarRef& item);

}  // namespace skemora
