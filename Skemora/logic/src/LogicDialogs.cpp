#include "skemora/LogicDialogs.h"

namespace skemora {

namespace {
LogicDialogs* installed = nullptr;
}  // namespace

LogicDialogs* GetLogicDialogs() { return installed; }

LogicDialogs* SetLogicDialogs(LogicDialogs* dialogs) {
  LogicDialogs* previous = installed;
  installed = dialogs;
  return previous;
}

}  // namespace skemora
