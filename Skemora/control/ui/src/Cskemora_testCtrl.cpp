/*
 * Puts circuit documents behind an automation control: the host's method calls come in through a
 * dispatch table, and the documents' notifications go out as events. CreateObject initialises the
 * module before it makes a control; the constructor then gives it a window and a document
 * template, while the window's contents wait until it is shown or activated. A document speaks to
 * its window, whose Fire methods pack the arguments and pass them to FireControlEvent, which
 * checks them against the event table. The current control, document and frame live in contexts
 * shared by all controls, so construction, activation and destruction each have to keep those
 * pointers in step.
 */
#include "skemora/Cskemora_testCtrl.h"

#include <QKeyEvent>
#include <QShowEvent>

#include <optional>
#include <set>

#include "common/SkemoraDispatch.h"
#include "platform/Assert.h"
#include "platform/Contexts.h"
#include "platform/Help.h"
#include "platform/automation/Registry.h"
#include "ControlMethods.h"
#include "skemora/CCktDoc.h"
#include "skemora/CircuitView.h"
#include "skemora/ControlHelp.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/Cskemora_testPropPage.h"
#include "skemora/DocumentCommands.h"
#include "skemora/DocumentContext.h"
#include "skemora/DocumentHosting.h"
#include "skemora/ModelContext.h"
#include "skemora/PartsDatabase.h"

namespace skemora {

namespace sd = common::skemora_dispatch;
using platform::automation::Args;
using platform::automation::DispId;
using platform::automation::Method;
using platform::automation::Variant;
using platform::automation::VarType;

namespace {

// These ids are the keys FireControlEvent looks up in the event table, so a value changed here
// without its row there stops the event from being fired. The list does not run in numeric order,
// and some Fire methods below pass their id as a plain number, so look in both places before
// taking a new one.
constexpr DispId kIsRunInSession = 37;
constexpr DispId kCreateProject = 53;
constexpr DispId kSetProjectCircuit = 54;
constexpr DispId kRecentlyLoadedProjectExists = 77;
constexpr DispId kSetCircuitSimulationMode = 74;
constexpr DispId kSetActiveProject = 83;
constexpr DispId kInsertSimSetup = 80;
constexpr DispId kNotifyNewPart = 87;
constexpr DispId kNotifyRemovePart = 88;
constexpr DispId kNotifyAddProbe = 105;
constexpr DispId kOpenFileForProbe = 41;
constexpr DispId kRequestModelDialog = 92;
constexpr DispId kOpenFileForSub = 68;
constexpr DispId kReturnRequestedSymbol = 99;
constexpr DispId kEditSymbol = 66;
constexpr DispId kNotifyNewPartName = 94;
constexpr DispId kNotifyDirtyMenus = 95;
constexpr DispId kCreatePCBExportErrorsWindow = 36;
constexpr DispId kCreateBillOfMaterials = 45;
constexpr DispId kCreateEagleSchematicExportErrorWindow = 70;
constexpr DispId kNotifyNodeNameChange = 98;
constexpr DispId kNotifyNewSchematicTitle = 103;
constexpr DispId kNotifyNewWire = 100;
constexpr DispId kNotifyRemoveWire = 101;
constexpr DispId kNotifyNewDigitalWire = 102;
constexpr DispId kNotifyDirtyNodes = 86;
constexpr DispId kSetDigitalSignalProperties = 67;
constexpr DispId kGetOptStringFromName = 81;
constexpr DispId kRunOpAnal = 42;
constexpr DispId kUpdateAllPureDigitalViews = 63;
constexpr DispId kSetInitialPlotsDirty = 40;
constexpr DispId kAddMeterToDigitalSignalList = 48;
constexpr DispId kInsertDigitalPortChange = 58;
constexpr DispId kSetDirtyDigitalSimResDoc = 44;
constexpr DispId kChangeDigitalSignalName = 49;
constexpr DispId kDigitalUpdateAfterInputChange = 56;
constexpr DispId kSetActivePart = 84;
constexpr DispId kSetActiveNode = 85;
constexpr DispId kSetActiveInstrumentNode = 72;
constexpr DispId kSetActiveInstrumentPinName = 73;
constexpr DispId kChangeParamDouble = 38;
constexpr DispId kChangeParamInt = 93;
constexpr DispId kChangeSourceState = 39;

// The control's version, the one thing its property exchange stores.
constexpr int kVersionMajor = 1;
constexpr int kVersionMinor = 0;

// Shut-down at the end of the module's life: made after the module object, so gone before it.
struct ExitAtUnload {
  ~ExitAtUnload() {
    // The flag is tested again here because ExitInstance may already have been reached by another
    // path by the time statics are destroyed.
    if (App().initialised) App().ExitInstance();
  }
};

// Does its work when the application object is not yet initialised and returns at once otherwise,
// so each CreateObject call can go through it.
void EnsureModuleInitialised() {
  if (App().initialised) return;
  // Evaluating the argument calls SkemoraModule(), which builds its static module description
  // before exitAtUnload below is constructed. Function statics are destroyed in reverse order, so
  // this sequence is what lets ExitInstance run while the description still exists.
  App().InitInstance(FolderOf(platform::automation::ModulePathOf(&SkemoraModule())));
  static ExitAtUnload exitAtUnload;
  (void)exitAtUnload;
}

}  // namespace

// One context serves all controls, which is how the free functions below find the current one. It
// is built on the first call.
ControlContext& Controls() {
  static ControlContext context;
  // The static initialiser registers the reset a single time, however often Controls() is called.
  // The lambda needs no capture because the context has static storage.
  static const bool registered = platform::AddContextReset([] { context.Reset(); });
  (void)registered;
  return context;
}

// ---- Window ---------------------------------------------------------------------------------

class Cskemora_testCtrl::Window final : public CActiveXDocControl {
 public:
  // The back pointer is set from the start, so anything the window reports during the control's
  // own constructor can already reach the control.
  explicit Window(Cskemora_testCtrl* ctrl) : ctrl_(ctrl) { setObjectName("skemora_testCtrl"); }
  ~Window() override {
    // The frame, and with it the document, goes now, while the control can still hear of it.
    DestroyWindow();
    // The control's fields must still be alive here, which is why the control deletes its window
    // in its own destructor. DestroyWindow comes earlier in this body because overrides such as
    // SetCurrentDocument no longer apply once the base class destructor runs.
    if (ctrl_) ctrl_->ownDocument = nullptr;
  }

  Cskemora_testCtrl* ctrl() const { return ctrl_; }
  // Reached from the first show and from ActivateWindow, whichever comes first; later calls do
  // nothing. The flag is set before the contents are created, so a show event raised in the middle
  // of creation does not start a second round.
  void Activate() {
    if (activated_) return;
    activated_ = true;
    CreateWindowContents();
  }

  // A document made for this control binds itself here. A probing window's document, which
  // its view names whenever it paints, never takes the control's circuit's place.
  void SetCurrentDocument(CCktDoc* doc) override {
    CActiveXDocControl::SetCurrentDocument(doc);
    // A null document clears ownDocument. A subcircuit document is refused when ownDocument is
    // already set, but accepted when it is null, so a control whose first document is a subcircuit
    // still gets a target. An ordinary document replaces whatever was there.
    if (ctrl_ && !(doc && doc->isSubcircuit && ctrl_->ownDocument)) ctrl_->ownDocument = doc;
  }
  // The pattern for the Fire methods that follow: wrap the arguments in the order the event
  // declares them, then send them through the control if there is one.
  void FireNotifyNewSchematicTitle(const std::string& title) override {
    Variant args[] = {Variant(title)};
    if (ctrl_) ctrl_->FireControlEvent(kNotifyNewSchematicTitle, args);
  }
  // The flag travels both ways. Its value goes out as a 16-bit integer, a handler may overwrite
  // args[0], and the result is copied back if the variant is still of that type. With flag at 0
  // and a handler that stores 1, the caller sees 1; if a handler leaves another type there, or no
  // control is attached, the caller's value stays as it was.
  void FireIsRunInSession(std::int16_t* flag) override {
    Variant args[] = {Variant(std::int16_t{flag ? *flag : std::int16_t{0}})};
    if (ctrl_) ctrl_->FireControlEvent(kIsRunInSession, args);
    if (flag && args[0].type() == VarType::I2) *flag = args[0].i2();
  }
  void FireNotifyNodeNameChange(const std::string& oldName, const std::string& newName) override {
    Variant args[] = {Variant(oldName), Variant(newName)};
    if (ctrl_) ctrl_->FireControlEvent(kNotifyNodeNameChange, args);
  }
  // An empty span counts as zero arguments, so the row for this id has to declare no parameters.
  void FireCreateWiringErrorsWindow() override {
    if (ctrl_) ctrl_->FireControlEvent(50, {});
  }
  void FireSetNodeAnimationProperties(const std::string& nodeName) override {
    Variant args[] = {Variant(nodeName)};
    if (ctrl_) ctrl_->FireControlEvent(90, args);
  }
  void FireSetBranchAnimationProperties(const std::string& refName,
                                        const std::string& pinName) override {
    Variant args[] = {Variant(refName), Variant(pinName)};
    if (ctrl_) ctrl_->FireControlEvent(91, args);
  }
  // The second argument stays a std::int16_t all the way, since the variant takes its type from
  // the C++ argument and FireControlEvent compares types exactly. Widening it to int would make
  // the check fail.
  void FireNotifyNewPart(const std::string& partName, std::int16_t partType) override {
    Variant args[] = {Variant(partName), Variant(partType)};
    if (ctrl_) ctrl_->FireControlEvent(kNotifyNewPart, args);
  }
  void FireNotifyRemovePart(const std::string& partName) override {
    Variant args[] = {Variant(partName)};
    if (ctrl_) ctrl_->FireControlEvent(kNotifyRemovePart, args);
  }
  void FireNotifyRemoveProbe(const std::string& title) override {
    Variant args[] = {Variant(title)};
    if (ctrl_) ctrl_->FireControlEvent(104, args);
  }
  void FireRemoveDigitalMeterFromGraphs(const std::string& refName) override {
    Variant args[] = {Variant(refName)};
    if (ctrl_) ctrl_->FireControlEvent(57, args);
  }
  void FireRemoveDigitalPortFromList_X(const std::string& refName) override {
    Variant args[] = {Variant(refName)};
    if (ctrl_) ctrl_->FireControlEvent(59, args);
  }
  void FireReturnRequestedSymbol(const std::string& text) override {
    Variant args[] = {Variant(text)};
    if (ctrl_) ctrl_->FireControlEvent(kReturnRequestedSymbol, args);
  }
  void FireRequestModelDialog(const std::string& refName) override {
    Variant args[] = {Variant(refName)};
    if (ctrl_) ctrl_->FireControlEvent(kRequestModelDialog, args);
  }
  void FireOpenFileForProbe(const std::string& refName) override {
    Variant args[] = {Variant(refName)};
    if (ctrl_) ctrl_->FireControlEvent(kOpenFileForProbe, args);
  }
  void FireOpenFileForSub(const std::string& refName, const std::string& path) override {
    Variant args[] = {Variant(refName), Variant(path)};
    if (ctrl_) ctrl_->FireControlEvent(kOpenFileForSub, args);
  }
  void FireEditSymbol(const std::string& refName, const std::string& edifText) override {
    Variant args[] = {Variant(refName), Variant(edifText)};
    if (ctrl_) ctrl_->FireControlEvent(kEditSymbol, args);
  }
  // All four arguments are strings, so the check of count and types cannot notice two of them
  // swapped. The order here has to be kept by hand.
  void FireNotifyAddProbe(const std::string& refName, const std::string& kind,
                          const std::string& function, const std::string& signal) override {
    Variant args[] = {Variant(refName), Variant(kind), Variant(function), Variant(signal)};
    if (ctrl_) ctrl_->FireControlEvent(kNotifyAddProbe, args);
  }
  void FireNotifyNewPartName(const std::string& oldName, const std::string& newName) override {
    Variant args[] = {Variant(oldName), Variant(newName)};
    if (ctrl_) ctrl_->FireControlEvent(kNotifyNewPartName, args);
  }
  void FireNotifyDirtyMenus() override {
    if (ctrl_) ctrl_->FireControlEvent(kNotifyDirtyMenus, {});
  }
  void FireCreatePCBExportErrorsWindow() override {
    if (ctrl_) ctrl_->FireControlEvent(kCreatePCBExportErrorsWindow, {});
  }
  void FireCreateBillOfMaterials(const std::string& bomString) override {
    Variant args[] = {Variant(bomString)};
    if (ctrl_) ctrl_->FireControlEvent(kCreateBillOfMaterials, args);
  }
  void FireCreateEagleSchematicExportErrorWindow() override {
    if (ctrl_) ctrl_->FireControlEvent(kCreateEagleSchematicExportErrorWindow, {});
  }
  // Makes this control the target of FireEventOnCurrentControl and of "Open Circuit...". The two
  // contexts hold different objects: one the control, the other its window. If the frame does not
  // exist yet, the previous current frame is left in place.
  void MakeCurrentControl() override {
    if (!ctrl_) return;
    Controls().currentControl = ctrl_;
    DocContext().activeControl = this;
    // Activating the view makes its frame the one the active-view mirrors address.
    if (CChildFrame* frame = GetFrame()) Hosting().currentFrame = frame;
  }
  void FireInsertSimSetup() override {
    if (ctrl_) ctrl_->FireControlEvent(kInsertSimSetup, {});
  }
  void FireSetActivePart(const std::string& partName) override {
    Variant args[] = {Variant(partName)};
    if (ctrl_) ctrl_->FireControlEvent(kSetActivePart, args);
  }
  void FireSetActiveNode(const std::string& nodeName) override {
    Variant args[] = {Variant(nodeName)};
    if (ctrl_) ctrl_->FireControlEvent(kSetActiveNode, args);
  }
  void FireSetActiveInstrumentNode(const std::string& nodeName) override {
    Variant args[] = {Variant(nodeName)};
    if (ctrl_) ctrl_->FireControlEvent(kSetActiveInstrumentNode, args);
  }
  void FireSetActiveInstrumentPinName(const std::string& partName,
                                      const std::string& pinName) override {
    Variant args[] = {Variant(partName), Variant(pinName)};
    if (ctrl_) ctrl_->FireControlEvent(kSetActiveInstrumentPinName, args);
  }
  void FireChangeParamDouble(const std::string& refName, const std::string& param,
                             double value) override {
    Variant args[] = {Variant(refName), Variant(param), Variant(value)};
    if (ctrl_) ctrl_->FireControlEvent(kChangeParamDouble, args);
  }
  void FireChangeParamInt(const std::string& refName, const std::string& param,
                          std::int16_t value) override {
    Variant args[] = {Variant(refName), Variant(param), Variant(value)};
    if (ctrl_) ctrl_->FireControlEvent(kChangeParamInt, args);
  }
  // The two 32-bit halves and the 16-bit width must keep these exact integer types to match the
  // event's row; high goes before low.
  void FireChangeSourceState(const std::string& refName, std::int32_t high, std::int32_t low,
                             std::int16_t width) override {
    Variant args[] = {Variant(refName), Variant(high), Variant(low), Variant(width)};
    if (ctrl_) ctrl_->FireControlEvent(kChangeSourceState, args);
  }
  // Activates the document inside the application first and tells the host second, so a handler
  // already finds the new document active. The activation takes place even when no control is
  // attached.
  void FireSetActiveProject(const std::string& title) override {
    App().ActivateDocumentByTitle(title);
    Variant args[] = {Variant(title)};
    if (ctrl_) ctrl_->FireControlEvent(kSetActiveProject, args);
  }
  // Works in both directions like FireIsRunInSession: the caller's value is the starting answer
  // and survives when nobody changes it. A null pointer sends 0 and drops the reply.
  void FireRecentlyLoadedProjectExists(std::int16_t* exists) override {
    Variant args[] = {Variant(std::int16_t{exists ? *exists : std::int16_t{0}})};
    if (ctrl_) ctrl_->FireControlEvent(kRecentlyLoadedProjectExists, args);
    if (exists && args[0].type() == VarType::I2) *exists = args[0].i2();
  }
  void FireCreateProject() override {
    if (ctrl_) ctrl_->FireControlEvent(kCreateProject, {});
  }
  void FireSetProjectCircuit() override {
    if (ctrl_) ctrl_->FireControlEvent(kSetProjectCircuit, {});
  }
  void FireSetCircuitSimulationMode(std::int16_t mode) override {
    Variant args[] = {Variant(mode)};
    if (ctrl_) ctrl_->FireControlEvent(kSetCircuitSimulationMode, args);
  }
  void FireNotifyNewWire(const std::string& nodeName, std::int16_t isExplicit) override {
    Variant args[] = {Variant(nodeName), Variant(isExplicit)};
    if (ctrl_) ctrl_->FireControlEvent(kNotifyNewWire, args);
  }
  void FireNotifyNewDigitalWire(const std::string& nodeName, std::int16_t isExplicit) override {
    Variant args[] = {Variant(nodeName), Variant(isExplicit)};
    if (ctrl_) ctrl_->FireControlEvent(kNotifyNewDigitalWire, args);
  }
  void FireNotifyRemoveWire(const std::string& nodeName) override {
    Variant args[] = {Variant(nodeName)};
    if (ctrl_) ctrl_->FireControlEvent(kNotifyRemoveWire, args);
  }
  void FireNotifyDirtyNodes() override {
    if (ctrl_) ctrl_->FireControlEvent(kNotifyDirtyNodes, {});
  }
  void FireRunOpAnal() override {
    if (ctrl_) ctrl_->FireControlEvent(kRunOpAnal, {});
  }
  void FireGetOptStringFromName() override {
    if (ctrl_) ctrl_->FireControlEvent(kGetOptStringFromName, {});
  }
  void FireSetInitialPlotsDirty(std::int16_t flag) override {
    Variant args[] = {Variant(flag)};
    if (ctrl_) ctrl_->FireControlEvent(kSetInitialPlotsDirty, args);
  }
  void FireUpdateAllPureDigitalViews(double time) override {
    Variant args[] = {Variant(time)};
    if (ctrl_) ctrl_->FireControlEvent(kUpdateAllPureDigitalViews, args);
  }
  void FireAddMeterToDigitalSignalList(const std::string& refName, std::int16_t bitCount,
                                       const std::string& nodeList,
                                       std::int16_t isXspicePart) override {
    Variant args[] = {Variant(refName), Variant(bitCount), Variant(nodeList),
                      Variant(isXspicePart)};
    if (ctrl_) ctrl_->FireControlEvent(kAddMeterToDigitalSignalList, args);
  }
  // Six arguments in the order string, two 32-bit integers, three 16-bit integers. Swapping high
  // with low, or two of the last three, would still pass the type check.
  void FireInsertDigitalPortChange(const std::string& refName, std::int32_t high, std::int32_t low,
                                   std::int16_t inverted, std::int16_t strength,
                                   std::int16_t forced) override {
    Variant args[] = {Variant(refName),  Variant(high),     Variant(low),
                      Variant(inverted), Variant(strength), Variant(forced)};
    if (ctrl_) ctrl_->FireControlEvent(kInsertDigitalPortChange, args);
  }
  void FireSetDigitalSignalProperties(const std::string& refName, std::int16_t nPins,
                                      std::int16_t isNegative) override {
    Variant args[] = {Variant(refName), Variant(nPins), Variant(isNegative)};
    if (ctrl_) ctrl_->FireControlEvent(kSetDigitalSignalProperties, args);
  }
  void FireSetDirtyDigitalSimResDoc() override {
    if (ctrl_) ctrl_->FireControlEvent(kSetDirtyDigitalSimResDoc, {});
  }
  void FireChangeDigitalSignalName(const std::string& oldName, const std::string& newName) override {
    Variant args[] = {Variant(oldName), Variant(newName)};
    if (ctrl_) ctrl_->FireControlEvent(kChangeDigitalSignalName, args);
  }
  void FireDigitalUpdateAfterInputChange(const std::string& refName, std::int16_t isNegative,
                                         std::int16_t bits) override {
    Variant args[] = {Variant(refName), Variant(isNegative), Variant(bits)};
    if (ctrl_) ctrl_->FireControlEvent(kDigitalUpdateAfterInputChange, args);
  }

 protected:
  // The base class handles the event first; the contents are then created on the first show, and
  // Activate ignores later ones.
  void showEvent(QShowEvent* event) override {
    CActiveXDocControl::showEvent(event);
    Activate();
  }
  // F1 anywhere in the control (keys the view and frame leave come up here).
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_F1 && ctrl_) {
      ctrl_->OnHelpInfo();
      // Accepting the event stops Qt from offering the key to parent widgets, so one F1 press
      // opens help once. Other keys go on to the base class.
      event->accept();
      return;
    }
    CActiveXDocControl::keyPressEvent(event);
  }

 private:
  // Not owned: the control owns the window and outlives it.
  Cskemora_testCtrl* ctrl_;
  bool activated_ = false;
};

// ---- Control --------------------------------------------------------------------------------

Cskemora_testCtrl::Cskemora_testCtrl() {
  // The window starts out empty; it receives its template below, and that template has to be in
  // place before Activate asks for contents.
  auto* w = new Window(this);
  auto docTemplate = std::make_unique<CControlDocTemplate>();
  // Runs each time the template needs a view. The period, the pending operation hook and the
  // command are set before OnInitialUpdate, so the first update already finds them. The period is
  // copied at that moment, so a later change in the settings does not reach an existing view
  // through this code.
  docTemplate->viewMaker = [](CCktDoc* doc, QWidget* parent) -> CCktViewWidget* {
    auto* view = new CCircuitView(doc, parent);
    view->autosavePeriod = App().settings.autosavePeriod;
    view->pendingOperation = &RunPendingViewOperation;
    view->SetCommand(kIdOpenCircuit, [doc] { RunDocumentCommand(*doc, kIdOpenCircuit); });
    view->OnInitialUpdate();
    return view;
  };
  w->SetDocTemplate(std::move(docTemplate));
  SetWidget(w);
  // Comes after SetWidget, and binds each method to this particular control, so every control
  // carries its own table.
  BuildDispatchTable();
  // The newest control becomes the current one without waiting to be activated, so events sent to
  // the current control have a receiver from the start.
  Controls().currentControl = this;
  Controls().lastConstructedControl = this;
  DocContext().activeControl = w;
  // The clock conversion of old circuit files takes the database's analog clock.
  DocContext().findStoredBehavior = [](const std::string& name) {
    return App().FindStoredBehavior(name);
  };
  // "Open Circuit..." opens its file through the current control's template.
  DocContext().openCircuitDocument = [](const std::string& path) -> CCktDoc* {
    // The control is looked up at call time, so the file opens in whichever control is current
    // then. A missing control, window or template each leads to a null result instead of a
    // document.
    Cskemora_testCtrl* ctrl = Controls().currentControl;
    auto* window = ctrl ? dynamic_cast<CActiveXDocControl*>(ctrl->widget()) : nullptr;
    CControlDocTemplate* docTemplate = window ? window->GetDocTemplate() : nullptr;
    return docTemplate ? docTemplate->OpenDocumentFile(path, true) : nullptr;
  };
  ownDocument = nullptr;
}

Cskemora_testCtrl::~Cskemora_testCtrl() {
  ControlContext& c = Controls();
  // Each pointer is cleared only if it still names this control. Suppose A is built, then B:
  // destroying A leaves both pointers at B, while destroying B sets them to null and does not fall
  // back to A.
  if (c.currentControl == this) c.currentControl = nullptr;
  // A detached document then opens normally instead of going to a control that is gone.
  if (c.lastConstructedControl == this) c.lastConstructedControl = nullptr;
  Window* w = window();
  // Compared and cleared before the delete below, so the shared context does not keep the address
  // of a destroyed window.
  if (w && DocContext().activeControl == w) DocContext().activeControl = nullptr;
  // The window goes while this control's fields still live: its document unbinds from them.
  delete w;
}

platform::automation::Control* Cskemora_testCtrl::CreateObject(
    const platform::automation::HostSite&) {
  // Has to precede the constructor, whose view maker and hooks read the application object.
  EnsureModuleInitialised();
  return new Cskemora_testCtrl;
}

// The static_cast relies on the constructor having installed a Window as the widget; setting any
// other widget would break it. The const_cast is there because widget() is called on a non-const
// control.
Cskemora_testCtrl::Window* Cskemora_testCtrl::window() const {
  return static_cast<Window*>(const_cast<Cskemora_testCtrl*>(this)->widget());
}

CChildFrame* Cskemora_testCtrl::GetFrame() const {
  Window* w = window();
  return w ? w->GetFrame() : nullptr;
}

// Creates the contents without waiting for a show event, for use when the control is driven before
// it is visible.
void Cskemora_testCtrl::ActivateWindow() {
  if (Window* w = window()) w->Activate();
}

// More than a getter: the document found also becomes the shared current document. The control's
// own document takes precedence over GetControlDocument(), and when neither exists the previous
// current document stays and null is returned.
CCktDoc* Cskemora_testCtrl::TargetDocument() {
  CCktDoc* doc = ownDocument ? ownDocument : GetControlDocument();
  if (doc) Context().currentDocument = doc;
  return doc;
}

// The single gate to FireEvent for this control. An event passes if its id has a row, the number
// of arguments equals the row's count and each type is identical; no conversion is tried. For a
// row of a string and a 16-bit integer, a string with a double fails at index 1. The span is
// passed on unchanged, so a handler's writes reach the caller's array.
void Cskemora_testCtrl::FireControlEvent(DispId id, std::span<Variant> args) {
  const sd::EventRow* row = sd::FindEvent(id);
  // An unknown id makes this false before row is read, and the equal counts keep the index in the
  // loop within paramList.
  bool fits = row && row->paramCount == args.size();
  for (std::size_t i = 0; fits && i < args.size(); ++i)
    fits = args[i].type() == row->paramList[i].type;
  ZX_ASSERT(fits);
  // Tested again after the assertion, so a mismatch is not sent even where execution continues
  // past it.
  if (fits) FireEvent(id, args);
}

std::uint32_t Cskemora_testCtrl::GetMiscStatus() const { return sd::kControlMiscStatus; }

std::vector<platform::automation::Guid> Cskemora_testCtrl::GetPropPageIDs() const {
  return {sd::kPropertyPageClassId};
}

std::string Cskemora_testCtrl::GetUserTypeName() const { return std::string(sd::kControlTypeName); }

void Cskemora_testCtrl::DoPropExchange(PropExchange& px) const {
  // Only the version: the control has no properties of its own.
  if (px.mode != PropExchange::Mode::Load) {
    px.versionMajor = kVersionMajor;
    px.versionMinor = kVersionMinor;
  }
}

// Passes through the same exchange as saving, then schedules a repaint. The open document is not
// touched here.
void Cskemora_testCtrl::OnResetState() {
  PropExchange px;
  px.mode = PropExchange::Mode::Reset;
  DoPropExchange(px);
  if (QWidget* w = widget()) w->update();
}

bool Cskemora_testCtrl::OnProperties(QWidget* parent) {
  // The page lives on the stack and the Apply callback refers to it, so the callback must not be
  // kept beyond this call.
  Cskemora_testPropPage page;
  page.SetObjects({this});
  return platform::automation::RunPropertyPage(parent ? parent : widget(), GetUserTypeName(),
                                               page.widget(), [&page] { return page.Apply(); });
}

bool Cskemora_testCtrl::OnHelpInfo() {
  CCktDoc* doc = TargetDocument();
  // The optional is tested for presence, not for its value, so a help context of 0 would still
  // open its own topic. No document, or no context for the picked parts, leads to the contents
  // page.
  const std::optional<std::uint32_t> context = doc ? HelpContextOfPickedParts(*doc) : std::nullopt;
  if (!context)
    platform::ShowHelpContents(App().helpFilePath);
  else
    platform::ShowHelpContext(App().helpFilePath, *context);
  return true;
}

namespace {

Method DoClick(Cskemora_testCtrl&) {
  // The stock Click event is not enabled, so the stock method fires nothing.
  return [](const Args&) { return Variant(); };
}

Method Refresh(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    // repaint() paints before the method returns, unlike the update() in OnResetState, which
    // leaves it to the event loop.
    if (QWidget* w = ctrl.widget()) w->repaint();
    return Variant();
  };
}

// Each entry pairs a method's name with a maker that takes the control and returns the callable.
// The makers capture the control by reference, so a callable must not outlive it.
constexpr ServedMethod kStockMethods[] = {
    {"DoClick", &DoClick},
    {"Refresh", &Refresh},
};

// Searches the families in this order and returns the first exact, case-sensitive match, so a name
// listed in two families is served by the earlier one. The pointer leads into the family's own
// table, which therefore has to stay in place after the call.
const ServedMethod* FindServedMethod(std::string_view name) {
  for (auto family : {StockMethods(), NetlistMethods(), DocumentMethods(), TextMethods(),
                      QueryMethods(), ModeMethods(), MonteCarloMethods(), StateDisplayMethods(),
                      MirrorMethods(), PartMethods(), InstrumentMethods(), ModelMethods(),
                      PcbMethods()})
    for (const ServedMethod& m : family)
      if (m.name == name) return &m;
  return nullptr;
}

}  // namespace

std::span<const ServedMethod> StockMethods() { return kStockMethods; }

// Tells a method with an entry in one of the families from one that BuildDispatchTable gives the
// empty answer.
bool ServesMethod(std::string_view name) { return FindServedMethod(name) != nullptr; }

// Adds one entry for every served signature, so a host can call a method whether or not a family
// implements it.
void Cskemora_testCtrl::BuildDispatchTable() {
  for (platform::automation::MethodSignature sig : sd::ServedSignatures()) {
    // Copied out early because the fallback lambda needs it long after sig has been moved into the
    // table.
    const VarType result = sig.result;
    platform::automation::Method method;
    if (const ServedMethod* served = FindServedMethod(sig.name)) {
      method = served->make(*this);
    } else {
      // The families of methods that are not built yet answer the empty value of their result.
      method = [this, result](const Args&) {
        // Called for its side effect: even an unbuilt method makes this control's document the
        // current one.
        TargetDocument();
        return Variant::EmptyOf(result);
      };
    }
    // Moving sig has to be the last step of the round, as its name is used for the lookup above.
    table().Add(std::move(sig), std::move(method));
  }
}

// ---- Events and the module ------------------------------------------------------------------

Cskemora_testCtrl* ControlOfDocument(const CCktDoc* doc) {
  // The cast gives null when the document's control is not this kind of window, so such documents,
  // like a null one, simply have no control.
  auto* window = doc ? dynamic_cast<Cskemora_testCtrl::Window*>(doc->m_pControl) : nullptr;
  return window ? window->ctrl() : nullptr;
}

// Goes to the control that holds the document, whether or not it is the current one. Without such
// a control the event is dropped silently.
void FireEventForDocument(CCktDoc* doc, DispId id, std::span<Variant> args) {
  if (Cskemora_testCtrl* ctrl = ControlOfDocument(doc)) ctrl->FireControlEvent(id, args);
}

// Goes to the control last constructed or activated, whichever document caused the event; use
// FireEventForDocument where the source matters.
void FireEventOnCurrentControl(DispId id, std::span<Variant> args) {
  if (Cskemora_testCtrl* ctrl = Controls().currentControl) ctrl->FireControlEvent(id, args);
}

platform::automation::HResult Cskemora_testCtrl::GetTypeLib(
    std::uint32_t, platform::automation::TypeLibraryDescription& library) const {
  const std::optional<platform::automation::TypeLibraryRecord> record =
      platform::automation::ClassRegistry().FindTypeLibrary(
          sd::kTypeLibraryId, sd::kTypeLibraryMajor, sd::kTypeLibraryMinor);
  // Returns before anything is written, so on failure the caller's description is unchanged.
  if (!record) return platform::automation::TYPE_E_LIBNOTREGISTERED;
  library.id = record->id;
  library.majorVersion = record->majorVersion;
  library.minorVersion = record->minorVersion;
  library.path = record->path;
  library.helpString = record->helpString;
  library.helpFile = record->helpFile;
  library.locale = sd::kTypeLibraryLocale;
  // Identity, path and help come from the registry record, while the methods and events come from
  // the tables in the dispatch code.
  library.methods = sd::DeclaredSignatures();
  // Going through a set lists each event id once and in ascending order.
  const std::set<DispId> events = sd::DeclaredEventIds();
  library.events.assign(events.begin(), events.end());
  return platform::automation::S_OK;
}

// Describes the two classes this module can create. Both tables are static, so the reference
// returned stays valid and its address is the same on every call; EnsureModuleInitialised uses
// that address to find the module's path.
const platform::automation::ModuleInfo& SkemoraModule() {
  static const platform::automation::ClassInfo kClasses[] = {
      {sd::kControlClassId, sd::kControlProgId, sd::kControlTypeName,
       &Cskemora_testCtrl::CreateObject, sd::kControlMiscStatus},
      {sd::kPropertyPageClassId, sd::kPropertyPageProgId, kPropertyPageTypeName,
       &Cskemora_testPropPage::CreateObject, 0},
  };
  // Declared after kClasses because it refers to that array.
  static const platform::automation::ModuleInfo kModule{&sd::kTypeLibrary, kClasses};
  return kModule;
}

}  // namespace skemora
