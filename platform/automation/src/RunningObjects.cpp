/*
 * Keeps one process-wide table of running objects by class id. Registering a class again replaces
 * its object, revoking an absent class does nothing, and a found object is shared with the caller,
 * so it survives a later Revoke.
 */
#include "platform/automation/RunningObjects.h"

#include <utility>

namespace platform::automation {

RunningObjectTable& RunningObjectTable::Current() {
  static RunningObjectTable table;
  return table;
}

void RunningObjectTable::Register(const Guid& clsid, std::shared_ptr<RunningObject> object) {
  objects_[clsid] = std::move(object);
}

void RunningObjectTable::Revoke(const Guid& clsid) { objects_.erase(clsid); }

std::shared_ptr<RunningObject> RunningObjectTable::GetActiveObject(const Guid& clsid) const {
  const auto it = objects_.find(clsid);
  return it == objects_.end() ? nullptr : it->second;
}

}  // namespace platform::automation
