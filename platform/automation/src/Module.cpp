/*
 * Does the work behind a control library's four exports: from a module description it writes or
 * removes the registry records, hands out class factories and tells whether the library may be
 * unloaded. It also supplies the sink a host passes along with its site, through which a library's
 * messages reach the host's own message layer.
 */
#include <dlfcn.h>

#include <deque>
#include <filesystem>
#include <new>

#include "platform/Messages.h"
#include "platform/automation/Module.h"
#include "platform/automation/Registry.h"

namespace platform::automation {
namespace {

class ModuleFactory final : public ClassFactory {
 public:
  explicit ModuleFactory(const ClassInfo* info) : info_(info) {}
  const ClassInfo* info() const { return info_; }

  // Exceptions from the create function are turned into status codes here, so none crosses into
  // the host.
  HResult CreateInstance(const HostSite& site, Control** control) override {
    if (!control) return E_POINTER;
    *control = nullptr;
    if (!info_->create) return E_FAIL;
    // The library's messages go where the host's go. A class of the host's own binary shares
    // the host's message layer already: forwarding it to itself would never end.
    if (site.messages && site.messages != HostMessages() && GetMessageSink() != site.messages)
      SetMessageSink(site.messages);
    try {
      *control = info_->create(site);
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    } catch (...) {
      return E_FAIL;
    }
    return *control ? S_OK : E_FAIL;
  }

 private:
  const ClassInfo* info_;
};

// One factory per class description, made on first request and kept for the library's life.
std::deque<ModuleFactory>& Factories() {
  // A deque, because emplace_back leaves the existing elements in place: callers hold pointers to
  // these factories, which a growing vector would invalidate.
  static std::deque<ModuleFactory> factories;
  return factories;
}

// The virtual call leads back into the binary that made the forwarder, so ShowMessage here is the
// host's even when a library calls it.
class HostMessageForwarder final : public MessageSink {
 public:
  Answer Show(const Message& m) override {
    // Installed as this copy's own sink only by mistake; the standard-error sink then speaks.
    if (GetMessageSink() == this) {
      // Taken out for this one message, since ShowMessage would otherwise come straight back here
      // without end.
      SetMessageSink(nullptr);
      const Answer a = ShowMessage(m.text, m.caption, m.buttons, m.icon);
      SetMessageSink(this);
      return a;
    }
    return ShowMessage(m.text, m.caption, m.buttons, m.icon);
  }
};

}  // namespace

MessageSink* HostMessages() {
  static HostMessageForwarder forwarder;
  return &forwarder;
}

std::string ModulePathOf(const void* address) {
  Dl_info info{};
  if (!dladdr(address, &info) || !info.dli_fname || !*info.dli_fname) return {};
  std::error_code ec;
  // Gives an absolute path without symbolic links, as ControlLibrary::Open accepts only absolute
  // ones. If it fails, the loader's own name for the file is used.
  auto canonical = std::filesystem::canonical(info.dli_fname, ec);
  return ec ? std::string(info.dli_fname) : canonical.string();
}

HResult ModuleRegisterServer(const ModuleInfo& module) {
  // The description's own address tells which binary it lies in, so it must be a static object of
  // the library being registered.
  const std::string path = ModulePathOf(&module);
  if (path.empty()) return SELFREG_E_CLASS;
  ClassRegistry registry;
  if (const TypeLibraryInfo* lib = module.typeLibrary) {
    TypeLibraryRecord rec{lib->id,
                          lib->majorVersion,
                          lib->minorVersion,
                          path,
                          std::string(lib->helpString),
                          std::string(lib->helpFile)};
    // A failure ends the registration at once; records written before it stay.
    if (!registry.RegisterTypeLibrary(rec)) return SELFREG_E_TYPELIB;
  }
  for (const ClassInfo& c : module.classes) {
    ClassRecord rec{c.clsid, std::string(c.progId), std::string(c.typeName), path, std::nullopt,
                    std::nullopt};
    if (c.miscStatus) rec.miscStatus = c.miscStatus;
    if (module.typeLibrary) rec.typeLibrary = module.typeLibrary->id;
    if (!registry.Register(rec)) return SELFREG_E_CLASS;
  }
  return S_OK;
}

HResult ModuleUnregisterServer(const ModuleInfo& module) {
  ClassRegistry registry;
  // The type library goes first, and a failure there leaves the class records untouched.
  if (const TypeLibraryInfo* lib = module.typeLibrary)
    if (!registry.UnregisterTypeLibrary(lib->id, lib->majorVersion, lib->minorVersion))
      return SELFREG_E_TYPELIB;
  for (const ClassInfo& c : module.classes)
    if (!registry.Unregister(c.clsid)) return SELFREG_E_CLASS;
  return S_OK;
}

HResult ModuleGetClassObject(const ModuleInfo& module, const Guid* clsid, ClassFactory** factory) {
  if (!clsid || !factory) return E_POINTER;
  *factory = nullptr;
  for (const ClassInfo& c : module.classes) {
    if (c.clsid != *clsid) continue;
    // Matched by the address of the class description, not by its identifier: the descriptions
    // must stay in place while the library is loaded, as the factories point to them.
    for (ModuleFactory& f : Factories())
      if (f.info() == &c) {
        *factory = &f;
        return S_OK;
      }
    *factory = &Factories().emplace_back(&c);
    return S_OK;
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

// S_FALSE is itself a success code, so callers must compare with S_OK; Succeeded() would be true
// for both answers.
HResult ModuleCanUnloadNow() { return LiveControlCount() == 0 ? S_OK : S_FALSE; }

}  // namespace platform::automation
