#pragma once
// The host's side: loading control libraries, creating controls by class id or ProgID, and
// receiving their events.
//
// Creation looks for the class first among the factories registered in this process
// (RegisterClassObject: the tests' scripted control, controls linked into the program),
// then in the registry settings: the class's library (the host's own copy when it keeps one,
// KeepOwnLibrary) is loaded (once per path; it stays
// loaded while any of its controls lives) and its DllGetClassObject asked for the factory.
// A failure gives no control, a status and a message naming the class and the library:
//   REGDB_E_CLASSNOTREG       the class (or ProgID) is not registered
//   CO_E_DLLNOTFOUND          the library cannot be loaded (missing, not a library, relative path)
//   CO_E_ERRORINDLL           the library lacks one of the four exports
//   CLASS_E_CLASSNOTAVAILABLE the library does not serve the class
//   or the factory's own failure.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/automation/Control.h"
#include "platform/automation/Registry.h"

namespace platform::automation {

class ControlLibrary {
 public:
  // The loaded library of an absolute path; the same object for the same path while it is
  // loaded. Null with a reason in error when it cannot be loaded (status CO_E_DLLNOTFOUND)
  // or lacks an export (CO_E_ERRORINDLL).
  static std::shared_ptr<ControlLibrary> Open(const std::string& path, std::string* error = nullptr,
                                              HResult* status = nullptr);
  ~ControlLibrary();
  ControlLibrary(const ControlLibrary&) = delete;
  ControlLibrary& operator=(const ControlLibrary&) = delete;

  const std::string& path() const { return path_; }
  HResult RegisterServer() const { return register_(); }
  HResult UnregisterServer() const { return unregister_(); }
  HResult GetClassObject(const Guid& clsid, ClassFactory** factory) const {
    return getClassObject_(&clsid, factory);
  }
  HResult CanUnloadNow() const { return canUnloadNow_(); }

 private:
  ControlLibrary() = default;
  std::string path_;
  void* handle_ = nullptr;
  DllRegisterServerFn register_ = nullptr;
  DllUnregisterServerFn unregister_ = nullptr;
  DllGetClassObjectFn getClassObject_ = nullptr;
  DllCanUnloadNowFn canUnloadNow_ = nullptr;
};

// Unloads the loaded libraries that hold no control of this host and answer S_OK to
// DllCanUnloadNow. Returns how many were unloaded.
std::size_t FreeUnusedLibraries();

// A created control together with what keeps its code loaded. Destroying it destroys the
// control (and its window), then lets go of the library.
class HostedControl {
 public:
  HostedControl(std::unique_ptr<Control> control, std::shared_ptr<ControlLibrary> library);
  ~HostedControl();
  HostedControl(const HostedControl&) = delete;
  HostedControl& operator=(const HostedControl&) = delete;

  Control& control() { return *control_; }
  Control* operator->() { return control_.get(); }
  QWidget* widget() { return control_->widget(); }
  // Null for a class served in this process.
  const std::shared_ptr<ControlLibrary>& library() const { return library_; }

 private:
  std::shared_ptr<ControlLibrary> library_;
  std::unique_ptr<Control> control_;
};

struct Creation {
  std::unique_ptr<HostedControl> control;
  HResult status = S_OK;
  std::string error;
  explicit operator bool() const { return control != nullptr; }
};

Creation CreateControl(const Guid& clsid, const HostSite& site = {},
                       const ClassRegistry& registry = {});
// By ProgID, or by a class id in its registry form.
Creation CreateControl(std::string_view progIdOrClassId, const HostSite& site = {},
                       const ClassRegistry& registry = {});

// Serves a class from a factory of this process, ahead of any registered library; a
// ProgID given here is looked up ahead of the registry's. Registering the class again
// replaces the factory. The caller keeps the factory alive until RevokeClassObject.
void RegisterClassObject(const Guid& clsid, ClassFactory* factory, std::string_view progId = {});
void RevokeClassObject(const Guid& clsid);

// The library (by its absolute path) this host registered the class from itself: while the
// registry still names the class (under any library), it is created from this one, loaded
// again when it was unloaded. The registry is shared by every program of the user, and another
// copy of the program (another build, an installation) may point the class at its own library
// at any time, one that may be of another build or being rebuilt. Keeping another path
// replaces it; an empty path forgets it.
void KeepOwnLibrary(const Guid& clsid, const std::string& libraryPath);

// An event sink that declares a set of DISPIDs (a type library's events) and hands each
// event to a function.
class EventHandler final : public EventSink {
 public:
  using Handler = std::function<void(DispId id, EventArgs args)>;
  EventHandler(std::set<DispId> declared, Handler handler)
      : declared_(std::move(declared)), handler_(std::move(handler)) {}
  bool Declares(DispId id) const override { return declared_.count(id) != 0; }
  void OnEvent(DispId id, EventArgs args) override {
    if (handler_) handler_(id, args);
  }

 private:
  std::set<DispId> declared_;
  Handler handler_;
};

}  // namespace platform::automation
