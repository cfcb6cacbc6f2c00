/*
 * Creates controls by class identifier or ProgID, from a factory registered in this process or
 * from a shared library found through the registry. A library is opened once per path and asked
 * for the class's factory, and the new control is wrapped in a HostedControl that also holds the
 * library. The table of open libraries keeps each one loaded until FreeUnusedLibraries finds it
 * idle. Failures of these steps come back as a status and a readable sentence in the Creation.
 */
#include "platform/automation/Hosting.h"

#include <dlfcn.h>

#include <map>
#include <utility>
#include <vector>

#include "platform/Text.h"

namespace platform::automation {
namespace {

// Keyed by the path as given, so two spellings of one file make two entries. The table's own
// reference keeps a library loaded between controls.
std::map<std::string, std::shared_ptr<ControlLibrary>>& Loaded() {
  static std::map<std::string, std::shared_ptr<ControlLibrary>> loaded;
  return loaded;
}

// The factory is borrowed: nothing here deletes it, so it must live until it is revoked.
struct InProcessClass {
  Guid clsid;
  ClassFactory* factory;
  std::string progId;
};

std::vector<InProcessClass>& InProcess() {
  static std::vector<InProcessClass> classes;
  return classes;
}

// By path, not by the loaded library: an unused library may still be unloaded.
std::map<Guid, std::string>& OwnLibraries() {
  static std::map<Guid, std::string> own;
  return own;
}

ClassFactory* InProcessFactory(const Guid& clsid) {
  for (const auto& c : InProcess())
    if (c.clsid == clsid) return c.factory;
  return nullptr;
}

Creation Fail(HResult status, std::string error) {
  Creation c;
  c.status = status;
  c.error = std::move(error);
  return c;
}

Creation Create(ClassFactory* factory, const Guid& clsid, const HostSite& site,
                std::shared_ptr<ControlLibrary> library) {
  Control* raw = nullptr;
  HResult hr = factory->CreateInstance(site, &raw);
  // Owned at once, so that an instance handed out together with a failure status is still deleted.
  std::unique_ptr<Control> control(raw);
  if (Failed(hr) || !control) {
    std::string where = library ? " by the library " + library->path() : std::string();
    // A factory that reports success but gives no control counts as E_FAIL.
    return Fail(Failed(hr) ? hr : E_FAIL, "The control of class " + clsid.ToString() +
                                              " could not be created" + where + " (" +
                                              HResultName(Failed(hr) ? hr : E_FAIL) + ").");
  }
  Creation c;
  // The control carries a share of its library, so the code it runs stays loaded as long as it
  // lives. For an in-process class the share is null.
  c.control = std::make_unique<HostedControl>(std::move(control), std::move(library));
  return c;
}

}  // namespace

std::shared_ptr<ControlLibrary> ControlLibrary::Open(const std::string& path, std::string* error,
                                                     HResult* status) {
  if (status) *status = S_OK;
  // The lambda captures this by reference and reports the value it has when called: not found up
  // to the load, an error in the library after it.
  HResult code = CO_E_DLLNOTFOUND;
  auto fail = [&](std::string reason) -> std::shared_ptr<ControlLibrary> {
    if (error) *error = std::move(reason);
    if (status) *status = code;
    return nullptr;
  };
  // A bare or relative name would be searched for along the loader's paths.
  if (path.empty() || path.front() != '/')
    return fail("The control library \"" + path + "\" is not named by an absolute path.");
  if (auto it = Loaded().find(path); it != Loaded().end()) return it->second;

  // Clears any older error, so that the text read below belongs to this dlopen.
  dlerror();
  // RTLD_NOW makes an unresolved function fail the load here instead of a later call. RTLD_LOCAL
  // keeps the exports out of the symbol search of other libraries, which matters because control
  // libraries all export the same four names.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    return fail("The control library " + path +
                " could not be loaded: " + (why ? why : "unknown reason") + ".");
  }
  std::shared_ptr<ControlLibrary> lib(new ControlLibrary);
  lib->path_ = path;
  // From here the destructor closes the handle: if an export is missing below, the failing return
  // drops lib and unloads the library again.
  lib->handle_ = handle;
  lib->register_ = reinterpret_cast<DllRegisterServerFn>(dlsym(handle, "DllRegisterServer"));
  lib->unregister_ = reinterpret_cast<DllUnregisterServerFn>(dlsym(handle, "DllUnregisterServer"));
  lib->getClassObject_ = reinterpret_cast<DllGetClassObjectFn>(dlsym(handle, "DllGetClassObject"));
  lib->canUnloadNow_ = reinterpret_cast<DllCanUnloadNowFn>(dlsym(handle, "DllCanUnloadNow"));
  std::string missing;
  if (!lib->register_) missing += " DllRegisterServer";
  if (!lib->unregister_) missing += " DllUnregisterServer";
  if (!lib->getClassObject_) missing += " DllGetClassObject";
  if (!lib->canUnloadNow_) missing += " DllCanUnloadNow";
  code = CO_E_ERRORINDLL;
  if (!missing.empty())
    return fail("The control library " + path + " is not a control library: it lacks" + missing +
                ".");
  // Entered only once complete, so a failed library is tried afresh on the next call.
  Loaded().emplace(path, lib);
  return lib;
}

ControlLibrary::~ControlLibrary() {
  if (handle_) dlclose(handle_);
}

std::size_t FreeUnusedLibraries() {
  std::size_t freed = 0;
  for (auto it = Loaded().begin(); it != Loaded().end();) {
    // A count of 1 means that only the table holds the library. With two hosted controls alive it
    // is 3 and the library stays; after both are gone, the library itself must still agree.
    if (it->second.use_count() == 1 && it->second->CanUnloadNow() == S_OK) {
      it = Loaded().erase(it);
      ++freed;
    } else {
      ++it;
    }
  }
  return freed;
}

HostedControl::HostedControl(std::unique_ptr<Control> control,
                             std::shared_ptr<ControlLibrary> library)
    : library_(std::move(library)), control_(std::move(control)) {}

HostedControl::~HostedControl() {
  // The control's code is the library's: it goes before the library may.
  control_.reset();
}

Creation CreateControl(const Guid& clsid, const HostSite& site, const ClassRegistry& registry) {
  // An in-process factory wins over the registry, so such a class needs no record.
  if (ClassFactory* factory = InProcessFactory(clsid)) return Create(factory, clsid, site, nullptr);

  auto record = registry.Find(clsid);
  if (!record)
    return Fail(REGDB_E_CLASSNOTREG,
                "The control class " + clsid.ToString() + " is not registered.");
  std::string error;
  HResult hr = S_OK;
  // A library set by KeepOwnLibrary replaces only the recorded path; the class must still be
  // registered to get this far.
  const auto own = OwnLibraries().find(clsid);
  auto library = ControlLibrary::Open(own != OwnLibraries().end() ? own->second
                                                                  : record->libraryPath,
                                      &error, &hr);
  if (!library) {
    return Fail(hr, "The control class " + clsid.ToString() + " cannot be created. " + error);
  }
  ClassFactory* factory = nullptr;
  hr = library->GetClassObject(clsid, &factory);
  if (Failed(hr) || !factory)
    return Fail(Failed(hr) ? hr : CLASS_E_CLASSNOTAVAILABLE,
                "The control library " + library->path() + " does not serve the class " +
                    clsid.ToString() + ".");
  // The factory's code lies in the library, so the share passed along must last through the call
  // that creates the control.
  return Create(factory, clsid, site, std::move(library));
}

Creation CreateControl(std::string_view progIdOrClassId, const HostSite& site,
                       const ClassRegistry& registry) {
  // Text in the brace form is taken as a class identifier, anything else as a ProgID, looked up
  // among the in-process classes before the registry.
  if (auto clsid = Guid::Parse(progIdOrClassId)) return CreateControl(*clsid, site, registry);
  for (const auto& c : InProcess())
    if (!c.progId.empty() && IEquals(c.progId, progIdOrClassId))
      return CreateControl(c.clsid, site, registry);
  auto clsid = registry.ClassOf(progIdOrClassId);
  if (!clsid)
    return Fail(REGDB_E_CLASSNOTREG,
                "The control \"" + std::string(progIdOrClassId) + "\" is not registered.");
  return CreateControl(*clsid, site, registry);
}

void RegisterClassObject(const Guid& clsid, ClassFactory* factory, std::string_view progId) {
  // Revoking first keeps one entry per class, the latest. A null factory therefore just removes
  // the class.
  RevokeClassObject(clsid);
  if (factory) InProcess().push_back({clsid, factory, std::string(progId)});
}

void KeepOwnLibrary(const Guid& clsid, const std::string& libraryPath) {
  // An empty path withdraws the override, and the class goes back to its recorded library.
  if (libraryPath.empty())
    OwnLibraries().erase(clsid);
  else
    OwnLibraries()[clsid] = libraryPath;
}

void RevokeClassObject(const Guid& clsid) {
  std::erase_if(InProcess(), [&](const InProcessClass& c) { return c.clsid == clsid; });
}

}  // namespace platform::automation
