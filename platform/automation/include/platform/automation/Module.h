#pragma once
// The library's side of hosting: a control base that serves a dispatch table and fires
// events, and the four exports built from a description of the library's classes.
//
//   const platform::automation::ClassInfo kClasses[] = {
//       {kMyClassId, "MYLIB.MyCtrl.1", "My Control", &CreateMyControl, 0x20191}};
//   const platform::automation::ModuleInfo kModule{&kMyTypeLibrary, kClasses};
//   ZX_AUTOMATION_EXPORTS(kModule)
//
// A library target made with zx_add_control_library (cmake/ZxHelpers.cmake) exports the four
// functions and nothing else, so its copy of this layer stays its own.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/Control.h"

namespace platform::automation {

// A control that serves a dispatch table and fires events to the sinks connected to it.
// While one lives, the library answers DllCanUnloadNow with S_FALSE.
class ControlBase : public Control {
 public:
  ControlBase();
  ~ControlBase() override;
  ControlBase(const ControlBase&) = delete;
  ControlBase& operator=(const ControlBase&) = delete;

  std::span<const DispatchEntry> dispatchTable() const override { return table_.entries(); }
  std::optional<DispId> IdOfName(std::string_view name) const override;
  CallResult Invoke(DispId id, std::span<const Variant> args) override;
  CallResult InvokeByName(std::string_view name, std::span<const Variant> args) override;
  void Advise(EventSink* sink) override;
  void Unadvise(EventSink* sink) override;
  // No type description, and no type library to give.
  unsigned GetTypeInfoCount() const override { return 0; }
  HResult GetTypeLib(std::uint32_t, TypeLibraryDescription&) const override {
    return TYPE_E_LIBNOTREGISTERED;
  }

  // Fires an event to every connected sink that declares it, in the order they were
  // connected, and returns when all handlers have returned; a sink disconnected by an
  // earlier handler is skipped. The arguments come back as the handlers left them: a
  // by-reference flag holds the host's answer.
  void FireEvent(DispId id, std::span<Variant> args = {});

 protected:
  DispatchTable& table() { return table_; }
  const DispatchTable& table() const { return table_; }

 private:
  DispatchTable table_;
  std::vector<EventSink*> sinks_;
};

// A property exchange of a control's persistence: the direction and the version it carries.
struct PropExchange {
  enum class Mode { Load, Save, Reset };
  Mode mode = Mode::Reset;
  int versionMajor = 0;
  int versionMinor = 0;
};

struct ClassInfo {
  Guid clsid;
  std::string_view progId;
  std::string_view typeName;
  // Makes the control; may throw std::bad_alloc.
  Control* (*create)(const HostSite& site);
  // The control's status bits as its registration records them; 0 records none.
  std::uint32_t miscStatus;
};

struct TypeLibraryInfo {
  Guid id;
  std::uint16_t majorVersion = 1;
  std::uint16_t minorVersion = 0;
  std::string_view helpString;
  std::string_view helpFile;
};

struct ModuleInfo {
  const TypeLibraryInfo* typeLibrary = nullptr;  // null: the library has none
  std::span<const ClassInfo> classes;
};

// The path of the loaded file that holds the object at the address (the library itself
// when given an object of the library); empty when it cannot be told.
std::string ModulePathOf(const void* address);

// The bodies of the four exports. Registration writes into Settings::Registry() against the
// path of the file holding `module`: SELFREG_E_TYPELIB when the type library record could
// not be written (and then no class is), SELFREG_E_CLASS when a class could not be, else
// S_OK. Unregistration removes the same records, a ProgID only while it names this class.
HResult ModuleRegisterServer(const ModuleInfo& module);
HResult ModuleUnregisterServer(const ModuleInfo& module);
// CLASS_E_CLASSNOTAVAILABLE for a class the module does not list; E_POINTER for null pointers.
HResult ModuleGetClassObject(const ModuleInfo& module, const Guid* clsid, ClassFactory** factory);
HResult ModuleCanUnloadNow();
// Controls of this copy of the layer alive now.
std::size_t LiveControlCount();

}  // namespace platform::automation

#define ZX_AUTOMATION_EXPORT extern "C" __attribute__((visibility("default")))

#define ZX_AUTOMATION_EXPORTS(moduleInfo)                                                          \
  ZX_AUTOMATION_EXPORT ::platform::automation::HResult DllRegisterServer() {                       \
    return ::platform::automation::ModuleRegisterServer(moduleInfo);                               \
  }                                                                                                \
  ZX_AUTOMATION_EXPORT ::platform::automation::HResult DllUnregisterServer() {                     \
    return ::platform::automation::ModuleUnregisterServer(moduleInfo);                             \
  }                                                                                                \
  ZX_AUTOMATION_EXPORT ::platform::automation::HResult DllGetClassObject(                          \
      const ::platform::automation::Guid* clsid, ::platform::automation::ClassFactory** factory) { \
    return ::platform::automation::ModuleGetClassObject(moduleInfo, clsid, factory);               \
  }                                                                                                \
  ZX_AUTOMATION_EXPORT ::platform::automation::HResult DllCanUnloadNow() {                         \
    return ::platform::automation::ModuleCanUnloadNow();                                           \
  }
