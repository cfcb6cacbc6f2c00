#pragma once
// What a host holds of a control: its window, its dispatch table, calls, and the event
// sinks it reaches. A control comes from a class factory of the library that serves its
// class (Module.h for the library's side, Hosting.h for creating one).
//
// Threads: a control lives on the host's user-interface thread and every call, event and
// destruction happens there. Calls and events are synchronous and re-entrant: an event
// reaches every sink before FireEvent returns, and a sink may call the control again from
// its handler.
//
// Everything here is called through virtual functions, so a host and a library that each
// carry their own copy of this layer reach the library's code for the library's objects.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/Dispatch.h"

class QWidget;

namespace platform {
class MessageSink;
}

namespace platform::automation {

// The arguments of one event. Parameters passed by reference (a 16-bit flag the host
// answers in) may be written by the handler; the control reads them after FireEvent.
class EventArgs {
 public:
  explicit EventArgs(std::span<Variant> values) : values_(values) {}
  std::size_t size() const { return values_.size(); }
  Variant& operator[](std::size_t i) { return values_[i]; }
  const Variant& operator[](std::size_t i) const { return values_[i]; }
  std::int16_t I2(std::size_t i) const { return values_[i].i2(); }
  std::int32_t I4(std::size_t i) const { return values_[i].i4(); }
  double R8(std::size_t i) const { return values_[i].r8(); }
  bool Bool(std::size_t i) const { return values_[i].boolean(); }
  const std::string& Text(std::size_t i) const { return values_[i].text(); }
  std::span<Variant> values() { return values_; }

 private:
  std::span<Variant> values_;
};

// A host's receiver of one control's events. A host bound by a type library receives only
// the events that library declares: Declares answers which, and the control delivers no
// other event to this sink.
class EventSink {
 public:
  virtual bool Declares(DispId id) const = 0;
  virtual void OnEvent(DispId id, EventArgs args) = 0;

 protected:
  ~EventSink() = default;
};

// The type library a control describes itself by, as it is registered: its record, the
// locale it is written in, and its declared methods and events.
struct TypeLibraryDescription {
  Guid id;
  std::uint16_t majorVersion = 0;
  std::uint16_t minorVersion = 0;
  std::string path;
  std::string helpString;
  std::string helpFile;
  std::uint32_t locale = 0;
  std::vector<MethodSignature> methods;
  std::vector<DispId> events;
};

class Control {
 public:
  virtual ~Control() = default;

  // The control's window, owned by the control. The host may put it into its own layout;
  // it is deleted with the control (or earlier by its parent, which the control survives).
  virtual QWidget* widget() = 0;

  virtual std::span<const DispatchEntry> dispatchTable() const = 0;
  // The DISPID of the first entry of the name, compared without regard to case.
  virtual std::optional<DispId> IdOfName(std::string_view name) const = 0;
  virtual CallResult Invoke(DispId id, std::span<const Variant> args) = 0;
  virtual CallResult InvokeByName(std::string_view name, std::span<const Variant> args) = 0;

  // Connects a sink until Unadvise or the control's end. A sink connected twice receives
  // each event once. The host keeps the sink alive while it is connected.
  virtual void Advise(EventSink* sink) = 0;
  virtual void Unadvise(EventSink* sink) = 0;

  // How many type descriptions the control gives (0 or 1), and its type library for a caller's
  // locale: S_OK with the description, or an error (TYPE_E_LIBNOTREGISTERED when its library is
  // not registered) and the description left alone.
  virtual unsigned GetTypeInfoCount() const = 0;
  virtual HResult GetTypeLib(std::uint32_t locale, TypeLibraryDescription& library) const = 0;
};

// A sink of the host's copy of this layer that shows each message through the host's own
// message layer, whichever sink the host has installed when the message comes; it lives as
// long as the host. A control library handed it speaks where the host speaks.
MessageSink* HostMessages();

// What the host hands a control it creates.
struct HostSite {
  // Where the messages the control shows go: by default through the host's message layer.
  // Null keeps the library's own (standard error).
  MessageSink* messages = HostMessages();
};

class ClassFactory {
 public:
  // Makes a new control; on failure answers the reason and leaves control null.
  virtual HResult CreateInstance(const HostSite& site, Control** control) = 0;

 protected:
  ~ClassFactory() = default;
};

// The four exports of a control library, all extern "C":
//   HResult DllRegisterServer();      writes the library's type library and classes into
//                                     the registry settings against the library's own path
//   HResult DllUnregisterServer();    removes them
//   HResult DllGetClassObject(const Guid* clsid, ClassFactory** factory);
//                                     the library's factory of the class (owned by the library)
//   HResult DllCanUnloadNow();        S_OK when none of its controls lives, else S_FALSE
using DllRegisterServerFn = HResult (*)();
using DllUnregisterServerFn = HResult (*)();
using DllGetClassObjectFn = HResult (*)(const Guid* clsid, ClassFactory** factory);
using DllCanUnloadNowFn = HResult (*)();

}  // namespace platform::automation
