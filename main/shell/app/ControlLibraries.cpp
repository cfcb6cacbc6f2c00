/*
 * Loads and registers each control library from the program's folder, then ties its control class
 * to that very file. A failure is shown as a warning and turns the result false, but the loop goes
 * on to the next library.
 */
#include "ControlLibraries.h"

#include "platform/Messages.h"
#include "platform/automation/Hosting.h"

namespace zantrax::shell {

namespace {

void Warn(const ProgramControl& control, const std::string& reason) {
  platform::ShowMessage("The " + std::string(control.what) +
                            " could not be registered, so its windows cannot be opened.  " +
                            reason,
                        "Warning", platform::Buttons::Ok, platform::Icon::Warning);
}

}  // namespace

bool RegisterProgramControls(const std::string& programFolder) {
  namespace pa = platform::automation;
  std::string folder = programFolder;
  // File names are simply appended, so "/opt/app" must become "/opt/app/" first. An empty folder
  // stays empty, as a "/" would point at the root.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  bool all = true;
  for (const ProgramControl& control : kProgramControls) {
    const std::string path = folder + std::string(control.fileName);
    std::string error;
    std::shared_ptr<pa::ControlLibrary> library = pa::ControlLibrary::Open(path, &error);
    if (!library) {
      Warn(control, error);
      all = false;
      continue;
    }
    if (const pa::HResult status = library->RegisterServer(); pa::Failed(status)) {
      Warn(control, "The library " + path + " answered " + pa::HResultName(status) +
                        " when asked to register.");
      all = false;
      continue;
    }
    // Reached only after both loading and registering succeeded.
    pa::KeepOwnLibrary(control.control, library->path());
  }
  return all;
}

}  // namespace zantrax::shell
