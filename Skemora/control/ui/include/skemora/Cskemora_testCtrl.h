#pragma once
// The schematic control: a widget control that hosts one circuit document with its frame and
// view in its own window, serves the automation table of the schematic control and fires its
// events to the host.
//
// Module-wide pointers (Controls()): every constructor makes its control the current and the
// last constructed one; the destructor clears either when it names the control. Events of code
// that knows its document go through that document's own control; other events go through the
// current control, and nowhere when there is none.
//
// Target document of every method: the control's own document, else the document of the
// current frame's circuit view (GetControlDocument); recorded as the module's current document
// before the method does anything else. The document is made when the control's window is
// first shown (the control activates when it becomes visible).
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/WidgetControl.h"
#include "skemora/DocumentHosting.h"

namespace skemora {

class CCktDoc;
class CCktView;
class Cskemora_testCtrl;

struct ControlContext {
  Cskemora_testCtrl* currentControl = nullptr;
  Cskemora_testCtrl* lastConstructedControl = nullptr;
  // The view the active-view mirrors last addressed (not owned).
  CCktView* currentView = nullptr;
  // Set while a circuit moves to a new window (IgnoreNextDestroy): its document outlives the
  // old window and goes to the next window made.
  bool keepDocument = false;
  // The question for a test vector file to open, given the file filter; the Qt file dialog
  // when unset.
  std::function<std::string(const std::string& filter)> askTestVectorFile;
  void Reset() { *this = ControlContext(); }
};
ControlContext& Controls();

// The version the property exchange stores, and the direction of an exchange.
using PropExchange = platform::automation::PropExchange;

class Cskemora_testCtrl final : public platform::automation::WidgetControl {
 public:
  // The control's window: the document control base that makes document, frame and view and
  // sends the document's events back to the control.
  class Window;

  Cskemora_testCtrl();
  ~Cskemora_testCtrl() override;

  // What the class factory calls.
  static platform::automation::Control* CreateObject(const platform::automation::HostSite& site);

  Window* window() const;
  // The frame in the control's window; null before the window made it.
  CChildFrame* GetFrame() const;
  // Makes the document, frame and view now if the window has not made them yet.
  void ActivateWindow();

  // The target document rule; records the target as the module's current document (or
  // leaves the current document alone when there is none).
  CCktDoc* TargetDocument();

  // Fires the event by DISPID to the sinks connected to this control. The arguments must be
  // those of the event's row of the event table; a by-reference flag comes back changed.
  void FireControlEvent(platform::automation::DispId id,
                        std::span<platform::automation::Variant> args = {});

  // One type description, the control's type library: the record registered under its
  // identifier at version 1.0, in its one locale (1033, whatever the caller's), with the
  // declared methods and events; TYPE_E_LIBNOTREGISTERED without the registration.
  unsigned GetTypeInfoCount() const override { return 1; }
  platform::automation::HResult GetTypeLib(
      std::uint32_t locale, platform::automation::TypeLibraryDescription& library) const override;

  // Framework overrides.
  std::uint32_t GetMiscStatus() const;
  std::vector<platform::automation::Guid> GetPropPageIDs() const;
  std::string GetUserTypeName() const;
  // Everything visible is the view's; the control itself draws nothing.
  void OnDraw() const {}
  void DoPropExchange(PropExchange& px) const;
  void OnResetState();
  // The "Properties" verb: the control's property page in a modal dialog; true when it was
  // left with OK.
  bool OnProperties(QWidget* parent = nullptr);
  // F1: the help file's contents with no part picked in the target document; with parts
  // picked, context 280 when one of them is a source, meter, probe, ground, marker or port,
  // else context 0. Always handled.
  bool OnHelpInfo();

  // Bound when a document binds itself to this control; not owned (the template owns it).
  CCktDoc* ownDocument = nullptr;
  std::string modelTransferText;
  // The framework's modified flag of the control (its persistence), not the document's.
  bool controlModified = false;
  std::vector<std::string> nameList;
  std::vector<std::string> digitalNodeList;

 private:
  void BuildDispatchTable();
};

// The three ways events leave the module: through a document's own control, through the
// current control, or not at all when the control addressed is null.
void FireEventForDocument(CCktDoc* doc, platform::automation::DispId id,
                          std::span<platform::automation::Variant> args = {});
void FireEventOnCurrentControl(platform::automation::DispId id,
                               std::span<platform::automation::Variant> args = {});

// Whether a family of the control's methods serves the row of that name; the dispatch table
// answers every other row with the empty value of its result.
bool ServesMethod(std::string_view name);

// The control a document of this module belongs to; null for a document made outside one.
Cskemora_testCtrl* ControlOfDocument(const CCktDoc* doc);

// The description of the library's classes (the control and its property page) that the
// four exports serve.
const platform::automation::ModuleInfo& SkemoraModule();

}  // namespace skemora
