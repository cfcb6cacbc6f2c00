/*
 * Builds objects that answer by member id and call kind, from tables filled through Answer and On.
 * Invoke notes each call in the shared CallLog, lets failWhen turn it into a CadstarError, and
 * then runs the matching member. Lists and walks keep makers instead of objects, so a child comes
 * into being when a reader asks for it and goes when the reader drops it. The log's alive count
 * therefore shows what a reader still holds. FakeDesign puts these pieces together, from the
 * application down to single points.
 */
#include "InMemoryCadstar.h"

#include <memory>
#include <string>
#include <utility>
#include <variant>

namespace skemora::cadstartest {

// The object counts itself in, and the destructor counts it out. It shares ownership of the log,
// so the count can still be read after the last object is gone. The log must not be null.
FakeObject::FakeObject(std::string kind, std::shared_ptr<CallLog> log)
    : kind_(std::move(kind)), log_(std::move(log)) {
  ++log_->alive;
}

FakeObject::~FakeObject() { --log_->alive; }

FakeObject& FakeObject::Answer(CadstarDispId id, CadstarValue value, CadstarCallKind kind) {
  // The lambda hands out a copy of the stored value on every call. An object stored this way would
  // stay alive as long as its owner, which is why members that answer objects are set with On and
  // make a new one each time.
  return On(id, kind, [value = std::move(value), id](std::span<const CadstarArg> args) {
    if (!args.empty()) throw CadstarError(id, "member takes no arguments");
    return value;
  });
}

// Invoke takes the first entry that fits, so a second entry for the same id and kind is never
// reached.
FakeObject& FakeObject::On(CadstarDispId id, CadstarCallKind kind, Member member) {
  members_.push_back({id, kind, std::move(member)});
  return *this;
}

CadstarValue FakeObject::Invoke(CadstarDispId id, CadstarCallKind kind,
                                std::span<const CadstarArg> args) {
  // The record keeps integers by value but only counts object places, since a place is a pointer
  // into the caller and may be gone when the test reads the log.
  RecordedCall call{kind_, id, kind, {}, 0};
  for (const CadstarArg& a : args) {
    if (const auto* n = std::get_if<std::int32_t>(&a))
      call.integers.push_back(*n);
    else
      ++call.byReference;
  }
  // Recorded before the failure check, so a call made to fail is in the log as well. The member
  // itself has not run by then: a walk step that fails does not move the walk on.
  log_->calls.push_back(call);
  if (log_->failWhen && log_->failWhen(call))
    throw CadstarError(id, kind_ + " member " + std::to_string(id) + " failed");
  for (const Entry& e : members_)
    if (e.id == id && e.kind == kind) return e.member(args);
  throw CadstarError(id, kind_ + " has no member " + std::to_string(id));
}

namespace {

// Exactly one integer is accepted; no argument, two arguments or an object place throws.
std::int32_t IntegerArgument(std::span<const CadstarArg> args, CadstarDispId id) {
  if (args.size() != 1 || !std::holds_alternative<std::int32_t>(args[0]))
    throw CadstarError(id, "member takes one integer");
  return std::get<std::int32_t>(args[0]);
}

}  // namespace

CadstarRef MakeIndexedList(const std::shared_ptr<CallLog>& log, const std::string& kind,
                           CadstarDispId countId, CadstarDispId itemId,
                           std::vector<ObjectMaker> items) {
  auto list = std::make_shared<FakeObject>(kind, log);
  // The count is taken here because the next statement moves the items into the lambda and leaves
  // the vector without them.
  list->Answer(countId, static_cast<std::int32_t>(items.size()));
  list->On(itemId, CadstarCallKind::kMethod,
           [items = std::move(items), itemId](std::span<const CadstarArg> args) -> CadstarValue {
             const std::int32_t i = IntegerArgument(args, itemId);
             // The sign is tested first, as a negative index cast to size_t would turn into a huge
             // one. With 2 items, 0 and 1 are answered, while -1 and 2 throw.
             if (i < 0 || static_cast<std::size_t>(i) >= items.size())
               throw CadstarError(itemId, "index out of range");
             return items[static_cast<std::size_t>(i)]();
           });
  return list;
}

CadstarRef MakeWalk(const std::shared_ptr<CallLog>& log, const std::string& kind,
                    CadstarDispId startId, CadstarDispId nextId, std::vector<ObjectMaker> items) {
  auto walk = std::make_shared<FakeObject>(kind, log);
  // The start and next members are separate lambdas, so the position is shared between them
  // through a pointer. It belongs to this walk alone; a walk obtained by another call begins at 0.
  auto position = std::make_shared<std::size_t>(0);
  if (startId != 0)
    walk->On(startId, CadstarCallKind::kMethod, [position](std::span<const CadstarArg>) {
      *position = 0;
      return CadstarValue{};
    });
  walk->On(nextId, CadstarCallKind::kMethod,
           [items = std::move(items), position, nextId](std::span<const CadstarArg> args) -> CadstarValue {
             if (args.size() != 1 || !std::holds_alternative<CadstarRef*>(args[0]))
               throw CadstarError(nextId, "walk takes one object place");
             CadstarRef* place = std::get<CadstarRef*>(args[0]);
             // At the end the caller's place is left as it was and the position stays put, so
             // further calls go on answering 0 until a start call sets it back.
             if (*position >= items.size()) return std::int32_t{0};
             *place = items[(*position)++]();
             return std::int32_t{1};
           });
  return walk;
}

// Plain values are stored at once, while attributes, pins and figures are built inside their
// members. A component that is made but not read further thus counts as one object alive.
CadstarRef FakeDesign::Component(const FakeComponent& spec) const {
  using namespace cadstar;
  auto component = std::make_shared<FakeObject>("component", log);
  component->Answer(kComponentRefDes, spec.refDes, CadstarCallKind::kPropertyGet);
  component->Answer(kComponentPartName, spec.partName);
  component->Answer(kComponentType, spec.type);
  component->Answer(kComponentAltName, spec.altName);
  // A copy of the log pointer is captured instead of this, so the component can outlive the
  // FakeDesign that made it.
  const std::shared_ptr<CallLog> shared = log;
  component->On(kComponentAttributes, CadstarCallKind::kMethod,
                [shared, spec](std::span<const CadstarArg>) -> CadstarValue {
                  std::vector<ObjectMaker> items;
                  // Copies named in the capture: clang before 16 captures no structured binding.
                  for (const auto& attribute : spec.attributes)
                    items.push_back([shared, name = attribute.first, value = attribute.second] {
                      auto a = std::make_shared<FakeObject>("attribute", shared);
                      a->Answer(kAttributeName, name);
                      a->Answer(kAttributeValue, value, CadstarCallKind::kPropertyGet);
                      return CadstarRef(a);
                    });
                  return MakeIndexedList(shared, "attributes", kListCount, kListItem, std::move(items));
                });
  component->On(kComponentPins, CadstarCallKind::kMethod,
                [shared, spec](std::span<const CadstarArg>) -> CadstarValue {
                  std::vector<ObjectMaker> items;
                  for (const FakePin& pin : spec.pins)
                    items.push_back([shared, pin] {
                      auto p = std::make_shared<FakeObject>("pin", shared);
                      p->Answer(kPinName, pin.name);
                      p->Answer(kPinX, pin.x);
                      p->Answer(kPinY, pin.y);
                      return CadstarRef(p);
                    });
                  return MakeIndexedList(shared, "pins", kListCount, kListItem, std::move(items));
                });
  // Two walks are nested: the outer one yields figures, and each figure is itself a walk over its
  // points.
  component->On(kComponentFigures, CadstarCallKind::kMethod,
                [shared, spec](std::span<const CadstarArg>) -> CadstarValue {
                  std::vector<ObjectMaker> figures;
                  for (const auto& points : spec.figures)
                    figures.push_back([shared, points] {
                      std::vector<ObjectMaker> items;
                      for (const FakePoint& point : points)
                        items.push_back([shared, point] {
                          auto p = std::make_shared<FakeObject>("point", shared);
                          p->Answer(kFigurePointX, point.x);
                          p->Answer(kFigurePointY, point.y);
                          p->Answer(kFigurePointType, point.type);
                          return CadstarRef(p);
                        });
                      return MakeWalk(shared, "figure", kWalkStart, kWalkNext, std::move(items));
                    });
                  return MakeWalk(shared, "figures", kWalkStart, kWalkNext, std::move(figures));
                });
  return component;
}

namespace {

CadstarRef MakeTerminal(const std::shared_ptr<CallLog>& log, const FakeTerminal& spec) {
  using namespace cadstar;
  auto t = std::make_shared<FakeObject>("terminal", log);
  t->Answer(kTerminalX, spec.x);
  t->Answer(kTerminalY, spec.y);
  t->Answer(kTerminalKind, spec.kind);
  t->Answer(kTerminalPinText, spec.pinText);
  return t;
}

}  // namespace

// The spec is captured by value at each level, so the net, its routes and their points can be read
// after the caller's FakeNet is gone.
CadstarRef FakeDesign::Net(const FakeNet& spec) const {
  using namespace cadstar;
  auto net = std::make_shared<FakeObject>("net", log);
  net->Answer(kNetName, spec.name, CadstarCallKind::kPropertyGet);
  const std::shared_ptr<CallLog> shared = log;
  net->On(kNetRoutes, CadstarCallKind::kMethod,
          [shared, spec](std::span<const CadstarArg>) -> CadstarValue {
            std::vector<ObjectMaker> items;
            for (const FakeRoute& route : spec.routes)
              items.push_back([shared, route] {
                auto r = std::make_shared<FakeObject>("route", shared);
                r->On(kRouteStart, CadstarCallKind::kMethod,
                      [shared, route](std::span<const CadstarArg>) -> CadstarValue {
                        return MakeTerminal(shared, route.start);
                      });
                r->On(kRouteEnd, CadstarCallKind::kMethod,
                      [shared, route](std::span<const CadstarArg>) -> CadstarValue {
                        return MakeTerminal(shared, route.end);
                      });
                r->On(kRoutePoints, CadstarCallKind::kMethod,
                      [shared, route](std::span<const CadstarArg>) -> CadstarValue {
                        std::vector<ObjectMaker> points;
                        for (const FakeRoutePoint& point : route.points)
                          points.push_back([shared, point] {
                            auto p = std::make_shared<FakeObject>("route point", shared);
                            p->Answer(kRoutePointX, point.x);
                            p->Answer(kRoutePointY, point.y);
                            p->Answer(kRoutePointKind, point.kind);
                            return CadstarRef(p);
                          });
                        // With start id 0 the point list gets no start member: it is read once
                        // from the front, and a second pass needs a new list from the route.
                        return MakeWalk(shared, "point list", 0, kWalkNext, std::move(points));
                      });
                return CadstarRef(r);
              });
            return MakeIndexedList(shared, "routes", kListCount, kListItem, std::move(items));
          });
  return net;
}

// Components and nets are made through this, so the FakeDesign must outlive the design object and
// the lists taken from it.
CadstarRef FakeDesign::Design(std::vector<FakeComponent> components,
                              std::vector<FakeNet> nets) const {
  using namespace cadstar;
  auto design = std::make_shared<FakeObject>("design", log);
  const std::shared_ptr<CallLog> shared = log;
  design->On(kDesignComponents, CadstarCallKind::kMethod,
             [this, shared, components](std::span<const CadstarArg>) -> CadstarValue {
               std::vector<ObjectMaker> items;
               for (const FakeComponent& c : components) items.push_back(ComponentMaker(c));
               return MakeIndexedList(shared, "components", kDesignListCount, kDesignListItem,
                                      std::move(items));
             });
  design->On(kDesignNets, CadstarCallKind::kMethod,
             [this, shared, nets](std::span<const CadstarArg>) -> CadstarValue {
               std::vector<ObjectMaker> items;
               for (const FakeNet& n : nets) items.push_back([this, n] { return Net(n); });
               return MakeIndexedList(shared, "nets", kDesignListCount, kDesignListItem,
                                      std::move(items));
             });
  return design;
}

CadstarRef FakeDesign::Application(ObjectMaker design) const {
  auto application = std::make_shared<FakeObject>("application", log);
  application->On(cadstar::kAppDesign, CadstarCallKind::kMethod,
                  [design](std::span<const CadstarArg>) -> CadstarValue {
                    // A missing maker and a maker that returns null both become an empty value,
                    // not a null reference.
                    CadstarRef made = design ? design() : nullptr;
                    if (!made) return CadstarValue{};
                    return made;
                  });
  return application;
}

}  // namespace skemora::cadstartest
