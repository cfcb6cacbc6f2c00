#include "platform/automation/RunningObjects.h"

#include "platform/Contexts.h"

namespace platform::automation {

RunningObjectTable& RunningObjectTable::Current() {
  static RunningObjectTable table;
  static const bool registered = platform::AddContextReset([] { table.Clear(); });
  (void)registered;
  return table;
}

void RunningObjectTable::Register(const Guid& clsid, std::shared_ptr<RunningObject> object) {
  objects_[clsid.ToString()] = std::move(object);
}

void RunningObjectTable::Revoke(const Guid& clsid) { objects_.erase(clsid.ToString()); }

std::shared_ptr<RunningObject> RunningObjectTable::GetActiveObject(const Guid& clsid) const {
  const auto it = objects_.find(clsid.ToString());
  return it == objects_.end() ? nullptr : it->second;
}

}  // namespace platform::automation
