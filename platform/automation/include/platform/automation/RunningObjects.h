#pragma once
// The running-object table of this process: the objects of running programs, each under its
// class identifier, for a client that finds a running instance by its class. An object is
// held in shared ownership; a client asks it for the interface it needs with a dynamic cast.
// The table lives in a shared library of its own (platform_running_objects), so the program
// and every control library it loads see the same one. It is not emptied with the contexts:
// whoever registers an object revokes it.
#include <map>
#include <memory>

#include "platform/automation/Variant.h"

namespace platform::automation {

// What the table holds; a running program's object derives from it and from the interfaces
// it offers.
class RunningObject {
 public:
  virtual ~RunningObject() = default;
};

class RunningObjectTable {
 public:
  // The process's table.
  static RunningObjectTable& Current();

  // The object runs under the class from now on, in place of one there before.
  void Register(const Guid& clsid, std::shared_ptr<RunningObject> object);
  void Revoke(const Guid& clsid);
  // The running object of the class; null when none runs.
  std::shared_ptr<RunningObject> GetActiveObject(const Guid& clsid) const;
  void Clear() { objects_.clear(); }

 private:
  std::map<Guid, std::shared_ptr<RunningObject>> objects_;
};

}  // namespace platform::automation
