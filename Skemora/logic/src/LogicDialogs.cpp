/*
 * Keeps one shared dialogs pointer, null until set and never deleted here, whose setter returns
 * the previous one for restoring, and compares texts after CRLF conversion.
 */
#include "skemora/LogicDialogs.h"

#include "skemora/PartTextFields.h"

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

bool SubcircuitTextDiffers(const std::string& before, const std::string& after) {
  return before != after && ConvertToCrLf(before) != ConvertToCrLf(after);
}

}  // namespace skemora
