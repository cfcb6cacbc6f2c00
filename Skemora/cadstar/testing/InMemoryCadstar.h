#pragma once
// An in-memory CADSTAR design for tests: objects that answer tables of members, record every
// call in a log their design shares, count the objects alive and fail a call on request.
// Every call that answers an object makes a new one, so a reader that lets go of what it got
// leaves none alive. Test code only.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/automation/RunningObjects.h"
#include "skemora/CadstarObject.h"

namespace skemora::cadstartest {

struct RecordedCall {
  std::string object;  // the kind of object called ("component", "pin", ...)
  CadstarDispId id = 0;
  CadstarCallKind kind = CadstarCallKind::kMethod;
  std::vector<std::int32_t> integers;
  int byReference = 0;  // object places passed
};

struct CallLog {
  std::vector<RecordedCall> calls;
  int alive = 0;
  // A call it answers true for throws CadstarError (after being recorded).
  std::function<bool(const RecordedCall&)> failWhen;
};

class FakeObject : public CadstarObject {
 public:
  using Member = std::function<CadstarValue(std::span<const CadstarArg>)>;

  FakeObject(std::string kind, std::shared_ptr<CallLog> log);
  ~FakeObject() override;
  FakeObject(const FakeObject&) = delete;
  FakeObject& operator=(const FakeObject&) = delete;

  // A member without arguments answering the value; a member of any arguments.
  FakeObject& Answer(CadstarDispId id, CadstarValue value,
                     CadstarCallKind kind = CadstarCallKind::kMethod);
  FakeObject& On(CadstarDispId id, CadstarCallKind kind, Member member);

  CadstarValue Invoke(CadstarDispId id, CadstarCallKind kind,
                      std::span<const CadstarArg> args) override;

 private:
  struct Entry {
    CadstarDispId id;
    CadstarCallKind kind;
    Member member;
  };
  std::string kind_;
  std::shared_ptr<CallLog> log_;
  std::vector<Entry> members_;
};

using ObjectMaker = std::function<CadstarRef()>;

// A collection of count member countId and item member itemId (one index from 0), each item
// made fresh by its maker.
CadstarRef MakeIndexedList(const std::shared_ptr<CallLog>& log, const std::string& kind,
                           CadstarDispId countId, CadstarDispId itemId,
                           std::vector<ObjectMaker> items);
// A walk: startId (when not 0) starts it again, nextId puts the next item into its
// by-reference argument and answers 1, then 0.
CadstarRef MakeWalk(const std::shared_ptr<CallLog>& log, const std::string& kind,
                    CadstarDispId startId, CadstarDispId nextId, std::vector<ObjectMaker> items);

struct FakePin {
  std::string name;
  std::int32_t x = 0, y = 0;
};
struct FakePoint {
  std::int32_t x = 0, y = 0, type = 1;
};

struct FakeComponent {
  std::string refDes = "R1";
  std::string partName = "RES";
  std::int32_t type = 1;
  std::string altName;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::vector<FakePin> pins;
  std::vector<std::vector<FakePoint>> figures;
};

// A route's end: its point, kind (6 a component pin with a pin text "U1 3", 5 none).
struct FakeTerminal {
  std::int32_t x = 0, y = 0;
  std::int32_t kind = 5;
  std::string pinText;
};
struct FakeRoutePoint {
  std::int32_t x = 0, y = 0, kind = 2;
};
struct FakeRoute {
  FakeTerminal start, end;
  std::vector<FakeRoutePoint> points;
};
struct FakeNet {
  std::string name;
  std::vector<FakeRoute> routes;
};

// The design's objects share one log.
class FakeDesign {
 public:
  FakeDesign() : log(std::make_shared<CallLog>()) {}
  // A component object answering the members the import reads.
  CadstarRef Component(const FakeComponent& spec) const;
  ObjectMaker ComponentMaker(const FakeComponent& spec) const {
    return [this, spec] { return Component(spec); };
  }
  // A net with its routes, terminals and point walks.
  CadstarRef Net(const FakeNet& spec) const;
  // A design of the components and nets (collections made fresh on each call).
  CadstarRef Design(std::vector<FakeComponent> components, std::vector<FakeNet> nets) const;
  // An application whose design member answers what the maker makes (none when it makes
  // null or there is no maker).
  CadstarRef Application(ObjectMaker design) const;

  std::shared_ptr<CallLog> log;
};

// The application as a running program's object, for the running-object table.
class RunningApplication : public platform::automation::RunningObject, public CadstarObject {
 public:
  explicit RunningApplication(CadstarRef application) : application_(std::move(application)) {}
  CadstarValue Invoke(CadstarDispId id, CadstarCallKind kind,
                      std::span<const CadstarArg> args) override {
    return application_->Invoke(id, kind, args);
  }

 private:
  CadstarRef application_;
};

}  // namespace skemora::cadstartest
