/*
 * Hosts a schematic document inside a Qt widget. CActiveXDocControl owns a CControlDocTemplate,
 * which makes or adopts a CCktDoc and builds a CChildFrame with a view around it. The frame turns
 * keys into command numbers, and the control's Fire methods hand events to its onEvent callback as
 * a name, a number and string arguments. DocContext(), Context() and Hosting() are shared between
 * controls, so opening and closing one control touches state that others read. The template has to
 * be set before CreateWindowContents, and DestroyWindow has to run while the template still
 * exists.
 */
#include "skemora/DocumentHosting.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QResizeEvent>
#include <QTimerEvent>

#include <algorithm>

#include "platform/Contexts.h"
#include "skemora/CCktDoc.h"
#include "skemora/DocumentContext.h"
#include "skemora/ModelContext.h"

namespace skemora {

namespace {

// Dispatch identifiers of the control's events.
constexpr int kIsRunInSession = 37;
constexpr int kNotifyNodeNameChange = 98;
constexpr int kRequestModelDialog = 92;
constexpr int kOpenFileForProbe = 41;
constexpr int kOpenFileForSub = 68;
constexpr int kNotifyNewPart = 87;
constexpr int kNotifyRemovePart = 88;
constexpr int kNotifyAddProbe = 105;
constexpr int kReturnRequestedSymbol = 99;
constexpr int kEditSymbol = 66;
constexpr int kNotifyNewPartName = 94;
constexpr int kNotifyDirtyMenus = 95;
constexpr int kCreatePCBExportErrorsWindow = 36;
constexpr int kCreateEagleSchematicExportErrorWindow = 70;
constexpr int kSetActiveProject = 83;
constexpr int kInsertSimSetup = 80;
constexpr int kNotifySourceChange = 96;
constexpr int kNotifyRenameProbe = 106;
constexpr int kNotifyNewSchematicTitle = 103;
constexpr int kNotifyNewWire = 100;
constexpr int kNotifyRemoveWire = 101;
constexpr int kNotifyNewDigitalWire = 102;
constexpr int kNotifyDirtyNodes = 86;
constexpr int kSetDigitalSignalProperties = 67;
constexpr int kUpdateAllPureDigitalViews = 63;
constexpr int kSetInitialPlotsDirty = 40;
constexpr int kAddMeterToDigitalSignalList = 48;
constexpr int kInsertDigitalPortChange = 58;
constexpr int kSetDirtyDigitalSimResDoc = 44;
constexpr int kChangeDigitalSignalName = 49;
constexpr int kDigitalUpdateAfterInputChange = 56;
constexpr int kSetActivePart = 84;
constexpr int kSetActiveNode = 85;
constexpr int kSetActiveInstrumentNode = 72;
constexpr int kSetActiveInstrumentPinName = 73;
constexpr int kChangeParamDouble = 38;
constexpr int kChangeParamInt = 93;
constexpr int kChangeSourceState = 39;

}  // namespace

// The span does not own its entries, so the table must stay static to outlive the call. Several
// keys may carry one command: Backspace and Del both give 40045, Alt+M and Ctrl+F7 both give 527.
// The key text has to be something QKeySequence can parse, because CChildFrame builds its
// shortcuts from it.
std::span<const Accelerator> FrameAccelerators() {
  static constexpr Accelerator kTable[] = {
      {"Backspace", 40045},  {"Del", 40045},       {"Ctrl+Y", 57644},       {"Space", 40120},
      {"Ctrl+Alt+S", 40141}, {"Ctrl+F8", 40141},   {"Ctrl+W", 57602},       {"Ctrl+N", 40329},
      {"Ctrl+O", 57601},     {"Ctrl+P", 57607},    {"Ctrl+S", 57603},       {"Alt+Down", 2273},
      {"Alt+Left", 40490},   {"Alt+Right", 40506}, {"Alt+Up", 2270},        {"F6", 57680},
      {"Shift+F6", 57681},   {"Ctrl+A", 40047},    {"Home", 40158},         {"Ctrl+Shift+C", 40104},
      {"Ctrl+F", 40396},     {"Shift+F5", 40535},  {"Ctrl+Shift+R", 40051}, {"Ctrl+Alt+R", 40051},
      {"Ctrl+R", 40029},     {"F5", 40102},        {"Shift+F9", 40487},     {"Ctrl+F9", 40142},
      {"Alt+M", 527},        {"Ctrl+F7", 527},     {"Alt+P", 40107},
  };
  return kTable;
}

// One context is shared by all callers and built on the first call.
HostingContext& Hosting() {
  static HostingContext context;
  // The initializer of a static runs once, so the reset callback is registered on the first call
  // and not again. The lambda needs no capture because the context is static too.
  static const bool registered = platform::AddContextReset([] { context.Reset(); });
  (void)registered;
  return context;
}

// ---- View and frame -------------------------------------------------------------------------

CCktViewWidget::CCktViewWidget(CCktDoc* doc, QWidget* parent)
    : QAbstractScrollArea(parent),
      ownView_(std::make_unique<CCktView>(nullptr)),
      view_(ownView_.get()) {
  // With a null document the view stays unlisted. Otherwise the document holds a raw pointer to a
  // view this widget owns, which is why the destructor has to take it out again.
  if (doc) doc->AddView(view_);
}

// Leaves ownView_ empty, so the destructor returns at once and removes no view from a document.
CCktViewWidget::CCktViewWidget(QWidget* parent) : QAbstractScrollArea(parent) {}

// Asks the view for its document instead of remembering the constructor's argument. The members
// are destroyed after this body, so the view still exists while the document drops it.
CCktViewWidget::~CCktViewWidget() {
  if (!ownView_) return;
  if (CCktDoc* doc = ownView_->GetDocument()) doc->RemoveView(ownView_.get());
}

// A new frame enters the shared list and becomes the current one, even if it is never attached to
// a document. Each accelerator becomes an action of the frame that emits commandRequested with its
// number.
CChildFrame::CChildFrame(QWidget* parent) : QWidget(parent) {
  Hosting().frames.push_back(this);
  Hosting().currentFrame = this;
  for (const Accelerator& a : FrameAccelerators()) {
    auto* action = new QAction(this);
    action->setShortcut(QKeySequence(QString::fromLatin1(a.key)));
    // The shortcut works while the focus is on the frame or a widget inside it, such as the view.
    // A window-wide shortcut would make the same key ambiguous as soon as two frames share a
    // window.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    const int command = a.command;
    // event() reads the number back from here to ask handlesCommand about it.
    action->setData(command);
    // The command is captured by value because the loop variable is gone when the key is pressed.
    connect(action, &QAction::triggered, this, [this, command] { emit commandRequested(command); });
    addAction(action);
  }
}

namespace {

// The enabled action of the widget whose shortcut is the key.
QAction* ActionOfKey(const QWidget& widget, const QKeySequence& key) {
  // The first enabled match in the widget's action order wins. ExactMatch rules out a key that is
  // merely the start of a longer sequence.
  for (QAction* action : widget.actions())
    if (action->isEnabled() && action->shortcut().matches(key) == QKeySequence::ExactMatch)
      return action;
  return nullptr;
}

}  // namespace

// Qt offers a key as ShortcutOverride before it looks at shortcuts, and accepting that makes the
// key arrive as a plain KeyPress. The search therefore runs twice for a claimed key. With
// handlesCommand accepting 57603, Ctrl+S is first accepted without effect, then found again at the
// press and triggered, which emits commandRequested(57603).
bool CChildFrame::event(QEvent* event) {
  if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
    return QWidget::event(event);
  auto* press = static_cast<QKeyEvent*>(event);
  // Key and modifiers together, so that Ctrl+F7 and F7 are different keys.
  const QKeySequence key(press->keyCombination());
  // The actions of the widgets from the focus up to the frame, then the frame's own.
  QAction* action = nullptr;
  // The walk goes outwards and stops at the first match, so a widget inside the frame overrides
  // the frame's own use of a key. isAncestorOf skips widgets outside this frame, because the focus
  // may be elsewhere in the application.
  for (QWidget* w = QApplication::focusWidget(); w && w != this && !action; w = w->parentWidget())
    if (isAncestorOf(w)) action = ActionOfKey(*w, key);
  // Without a handlesCommand callback the frame claims none of its own keys here, and they stay
  // with Qt's normal shortcut handling.
  if (!action && handlesCommand)
    for (QAction* own : actions())
      if (own->shortcut().matches(key) == QKeySequence::ExactMatch) {
        // A key whose command does nothing here is left to the host window's shortcut.
        const bool handled = handlesCommand(own->data().toInt());
        // The state is set afresh at each matching key. This loop looks at disabled actions too,
        // unlike ActionOfKey, so a command refused earlier can be enabled again. A disabled action
        // does not compete with a host shortcut on the same key.
        own->setEnabled(handled);
        if (handled) {
          action = own;
          break;
        }
      }
  // Unclaimed keys keep the default handling, and the event is not accepted here.
  if (!action) return QWidget::event(event);
  // Claimed at the override, the key comes back as a press that no shortcut took.
  if (event->type() == QEvent::KeyPress) action->trigger();
  event->accept();
  return true;
}

// The frame leaves the shared list first, then its view goes, then its document is closed.
CChildFrame::~CChildFrame() {
  auto& frames = Hosting().frames;
  if (auto it = std::find(frames.begin(), frames.end(), this); it != frames.end()) frames.erase(it);
  // No other frame takes over: the current frame is null until another one is made, even if older
  // frames remain.
  if (Hosting().currentFrame == this) Hosting().currentFrame = nullptr;
  // The view goes first: it is listed by the document.
  delete view_;
  view_ = nullptr;
  if (document_) {
    CCktDoc* doc = document_;
    // Cleared before the close call, so that anything reaching this frame while the document
    // closes finds no document in it.
    document_ = nullptr;
    doc->OnCloseDocument();
  }
}

// From here on the frame's destructor deletes the view and closes the document. The view is sized
// at once, since no resize event need follow; a null view is accepted.
void CChildFrame::Attach(CCktDoc* doc, CCktViewWidget* view) {
  document_ = doc;
  view_ = view;
  if (view_) view_->setGeometry(rect());
}

// No layout manages the view, so it has to follow the frame's size by hand.
void CChildFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (view_) view_->setGeometry(rect());
}

// ---- Template -------------------------------------------------------------------------------

const char* const CControlDocTemplate::kTemplateString =
    "Schematic\nCircuit\nSchematic\nSchematic Files "
    "(*.sch)\n.sch\nSchematic.Document\nSchematic.Document";

// OpenDocumentFile returns a document, so the frame comes back through lastFrame_, which
// CreateNewFrame fills in. Clearing it first keeps an earlier frame from being returned. The empty
// path asks for a new circuit unless a probing document is waiting. parent_ stays set, so frames
// opened later through the template get the same parent.
CChildFrame* CControlDocTemplate::CreateDocViewFrame(QWidget* parent) {
  parent_ = parent;
  lastFrame_ = nullptr;
  if (!OpenDocumentFile(std::string(), true)) return nullptr;
  if (lastFrame_) lastFrame_->show();
  return lastFrame_;
}

// The second argument is ignored. A viewMaker, if set, supplies the view in place of the plain
// CCktViewWidget. lastFrame_ is set before the view is made, so it already names this frame when
// viewMaker runs.
CChildFrame* CControlDocTemplate::CreateNewFrame(CCktDoc* doc, CChildFrame*) {
  auto* frame = new CChildFrame(parent_);
  lastFrame_ = frame;
  frame->Attach(doc, viewMaker ? viewMaker(doc, frame) : new CCktViewWidget(doc, frame));
  frame->setVisible(true);
  return frame;
}

// Takes one of three ways: adopt the waiting probing document, make an empty one for an empty
// path, or make one and read the file into it. The path is remembered in m_strDocFile, where
// DestroyWindow later tests it for emptiness. Returns null if the file does not read.
CCktDoc* CControlDocTemplate::OpenDocumentFile(const std::string& path, bool) {
  m_strDocFile = path;
  DocumentContext& dc = DocContext();
  // Both conditions are needed. With the flag set but no document waiting, the call goes on to
  // make a document as usual.
  if (dc.openingProbingDocument && dc.pendingDocument) {
    CCktDoc* doc = dc.pendingDocument;
    // Cleared at once so that a further call cannot adopt the same document again.
    dc.pendingDocument = nullptr;
    // This document was made elsewhere, so it is tied to the owning control by hand.
    doc->m_pControl = owner;
    if (owner) owner->SetCurrentDocument(doc);
    // The flag is held false while the frame and view are made, then gets back the value it came
    // with: a document that had it true leaves here with it true.
    const bool autoDelete = doc->m_bAutoDelete;
    doc->m_bAutoDelete = false;
    CChildFrame* frame = CreateNewFrame(doc, nullptr);
    doc->m_bAutoDelete = autoDelete;
    if (!frame) {
      delete doc;
      return nullptr;
    }
    frame->show();
    return doc;
  }
  // The owner is the active control just while the document is created, then the previous one
  // returns. Without the restore, a document made later by other code would find this control
  // active. A template without an owner leaves the active control as it is.
  ControlEvents* previous = dc.activeControl;
  if (owner) dc.activeControl = owner;
  CCktDoc* doc = CCktDoc::CreateObject();
  dc.activeControl = previous;
  // A path names a circuit file to read; a file that does not read makes no frame.
  if (!path.empty() && !doc->OnOpenDocument(path)) {
    delete doc;
    return nullptr;
  }
  // The path is stored after the read has succeeded. For a new circuit it is empty.
  doc->m_strPathName = path;
  // A circuit just read from its file counts as unmodified, whatever reading did to the flag. A
  // new one keeps the flag it was created with.
  if (!path.empty()) doc->SetModifiedFlag(false);
  if (!CreateNewFrame(doc, nullptr)) {
    delete doc;
    return nullptr;
  }
  return doc;
}

// ---- Control --------------------------------------------------------------------------------

CActiveXDocControl::CActiveXDocControl(QWidget* parent) : QWidget(parent) {}

// DestroyWindow reads the template's path, so the template may go only afterwards.
CActiveXDocControl::~CActiveXDocControl() {
  DestroyWindow();
  m_pDocTemplate.reset();
}

// The back pointer lets the template bind its documents to this control. A null template is
// accepted, and CreateWindowContents then makes no frame.
void CActiveXDocControl::SetDocTemplate(std::unique_ptr<CControlDocTemplate> docTemplate) {
  m_pDocTemplate = std::move(docTemplate);
  if (m_pDocTemplate) m_pDocTemplate->owner = this;
}

// Returns true even when no frame was made, so a caller that needs one has to look at GetFrame().
// The idle timer starts in either case.
bool CActiveXDocControl::CreateWindowContents() {
  if (m_pDocTemplate) m_pFrameWnd = m_pDocTemplate->CreateDocViewFrame(this);
  // The control may already have its final size, in which case no resize event would come to fit
  // the frame.
  if (m_pFrameWnd) m_pFrameWnd->setGeometry(rect());
  timerId_ = startTimer(IdleUpdateEvent::kTickMilliseconds);
  return true;
}

// Setting the flag first makes a second call harmless, such as the destructor's after an explicit
// call. The modified flag is settled before the frame is deleted, because deleting the frame
// closes its document.
void CActiveXDocControl::DestroyWindow() {
  if (destroyed_) return;
  destroyed_ = true;
  if (timerId_) killTimer(timerId_);
  timerId_ = 0;
  // While a probing document is being opened, no modified flag is touched here.
  if (!DocContext().openingProbingDocument) {
    // Saving over the remembered path without asking could overwrite another control's
    // circuit; the host's save question decides instead. Only this control's document: the
    // current one may be another control's (a circuit just opened in its place).
    if (CCktDoc* doc = Context().currentDocument;
        doc && doc->m_pControl == this && m_pDocTemplate && m_pDocTemplate->GetDocFile().empty())
      doc->SetModifiedFlag(false);
  }
  // Just the frame made by CreateWindowContents goes here. Frames that later OpenDocumentFile
  // calls put under this control are separate children and stay up. The null pointer then tells
  // resizeEvent that there is nothing to fit.
  delete m_pFrameWnd;
  m_pFrameWnd = nullptr;
}

// The idle timer drives SendIdleUpdates for this control; other timers go to the base class.
void CActiveXDocControl::timerEvent(QTimerEvent* event) {
  if (event->timerId() != timerId_) {
    QWidget::timerEvent(event);
    return;
  }
  platform::automation::SendIdleUpdates(*this);
}

void CActiveXDocControl::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (m_pFrameWnd) {
    m_pFrameWnd->setGeometry(rect());
    m_pFrameWnd->update();
  }
}

// The Fire methods share this shape: without an onEvent callback the event is dropped, otherwise
// the arguments arrive as strings in parameter order. The title "Filter" arrives as
// "NotifyNewSchematicTitle", 103 and {"Filter"}.
void CActiveXDocControl::FireNotifyNewSchematicTitle(const std::string& title) {
  if (onEvent) onEvent("NotifyNewSchematicTitle", kNotifyNewSchematicTitle, {title});
}

// onEvent returns no answer, so the answer comes from the separate isRunInSession callback, after
// the event has been sent. Without that callback the flag keeps its value, so the caller has to
// initialize it.
void CActiveXDocControl::FireIsRunInSession(std::int16_t* flag) {
  if (onEvent) onEvent("IsRunInSession", kIsRunInSession, {});
  if (flag && isRunInSession) *flag = isRunInSession();
}

void CActiveXDocControl::FireNotifyNodeNameChange(const std::string& oldName,
                                                  const std::string& newName) {
  if (onEvent) onEvent("NotifyNodeNameChange", kNotifyNodeNameChange, {oldName, newName});
}

void CActiveXDocControl::FireRequestModelDialog(const std::string& refName) {
  if (onEvent) onEvent("RequestModelDialog", kRequestModelDialog, {refName});
}

void CActiveXDocControl::FireOpenFileForProbe(const std::string& refName) {
  if (onEvent) onEvent("OpenFileForProbe", kOpenFileForProbe, {refName});
}

void CActiveXDocControl::FireOpenFileForSub(const std::string& refName, const std::string& path) {
  if (onEvent) onEvent("OpenFileForSub", kOpenFileForSub, {refName, path});
}

void CActiveXDocControl::FireCreateWiringErrorsWindow() {
  // This number is written in place, as are 90, 91, 104, 57 and 59 below, so a new event number
  // must be checked against these as well as the constants above.
  if (onEvent) onEvent("CreateWiringErrorsWindow", 50, {});
}

void CActiveXDocControl::FireSetNodeAnimationProperties(const std::string& nodeName) {
  if (onEvent) onEvent("SetNodeAnimationProperties", 90, {nodeName});
}

void CActiveXDocControl::FireSetBranchAnimationProperties(const std::string& refName,
                                                          const std::string& pinName) {
  if (onEvent) onEvent("SetBranchAnimationProperties", 91, {refName, pinName});
}

void CActiveXDocControl::FireNotifyNewPartName(const std::string& oldName,
                                               const std::string& newName) {
  if (onEvent) onEvent("NotifyNewPartName", kNotifyNewPartName, {oldName, newName});
}

void CActiveXDocControl::FireNotifyRenameProbe(const std::string& oldName,
                                               const std::string& newName) {
  if (onEvent) onEvent("NotifyRenameProbe", kNotifyRenameProbe, {oldName, newName});
}

void CActiveXDocControl::FireNotifySourceChange(const std::string& refName) {
  if (onEvent) onEvent("NotifySourceChange", kNotifySourceChange, {refName});
}

// Numbers travel as decimal text: part "Q1" of type 12 gives {"Q1", "12"}.
void CActiveXDocControl::FireNotifyNewPart(const std::string& partName, std::int16_t partType) {
  if (onEvent) onEvent("NotifyNewPart", kNotifyNewPart, {partName, std::to_string(partType)});
}

void CActiveXDocControl::FireNotifyRemovePart(const std::string& partName) {
  if (onEvent) onEvent("NotifyRemovePart", kNotifyRemovePart, {partName});
}

void CActiveXDocControl::FireNotifyRemoveProbe(const std::string& title) {
  if (onEvent) onEvent("NotifyRemoveProbe", 104, {title});
}

void CActiveXDocControl::FireRemoveDigitalMeterFromGraphs(const std::string& refName) {
  if (onEvent) onEvent("RemoveDigitalMeterFromGraphs", 57, {refName});
}

void CActiveXDocControl::FireRemoveDigitalPortFromList_X(const std::string& refName) {
  if (onEvent) onEvent("RemoveDigitalPortFromList_X", 59, {refName});
}

void CActiveXDocControl::FireReturnRequestedSymbol(const std::string& text) {
  if (onEvent) onEvent("ReturnRequestedSymbol", kReturnRequestedSymbol, {text});
}

void CActiveXDocControl::FireEditSymbol(const std::string& refName, const std::string& edifText) {
  if (onEvent) onEvent("EditSymbol", kEditSymbol, {refName, edifText});
}

void CActiveXDocControl::FireNotifyAddProbe(const std::string& refName, const std::string& kind,
                                            const std::string& function,
                                            const std::string& signal) {
  if (onEvent) onEvent("NotifyAddProbe", kNotifyAddProbe, {refName, kind, function, signal});
}

void CActiveXDocControl::FireSetInitialPlotsDirty(std::int16_t flag) {
  if (onEvent) onEvent("SetInitialPlotsDirty", kSetInitialPlotsDirty, {std::to_string(flag)});
}

// Seventeen significant digits let the receiver get back the same double: 0.1 is sent as
// 0.10000000000000001. With six fixed decimals a time of 1e-9 would read as 0.000000.
void CActiveXDocControl::FireUpdateAllPureDigitalViews(double time) {
  if (onEvent)
    onEvent("UpdateAllPureDigitalViews", kUpdateAllPureDigitalViews,
            {QString::number(time, 'g', 17).toStdString()});
}

// The node list is passed on as one string, not split into separate arguments, so the list always
// has four entries.
void CActiveXDocControl::FireAddMeterToDigitalSignalList(const std::string& refName,
                                                         std::int16_t bitCount,
                                                         const std::string& nodeList,
                                                         std::int16_t isXspicePart) {
  if (onEvent)
    onEvent("AddMeterToDigitalSignalList", kAddMeterToDigitalSignalList,
            {refName, std::to_string(bitCount), nodeList, std::to_string(isXspicePart)});
}

// The receiver tells the five numbers apart by position alone: high 1, low 0, inverted 0, strength
// 2, forced 0 follow the name as "1", "0", "0", "2", "0".
void CActiveXDocControl::FireInsertDigitalPortChange(const std::string& refName, std::int32_t high,
                                                     std::int32_t low, std::int16_t inverted,
                                                     std::int16_t strength, std::int16_t forced) {
  if (onEvent)
    onEvent("InsertDigitalPortChange", kInsertDigitalPortChange,
            {refName, std::to_string(high), std::to_string(low), std::to_string(inverted),
             std::to_string(strength), std::to_string(forced)});
}

void CActiveXDocControl::FireNotifyDirtyMenus() {
  if (onEvent) onEvent("NotifyDirtyMenus", kNotifyDirtyMenus, {});
}

void CActiveXDocControl::FireCreatePCBExportErrorsWindow() {
  if (onEvent) onEvent("CreatePCBExportErrorsWindow", kCreatePCBExportErrorsWindow, {});
}

void CActiveXDocControl::FireCreateEagleSchematicExportErrorWindow() {
  if (onEvent)
    onEvent("CreateEagleSchematicExportErrorWindow", kCreateEagleSchematicExportErrorWindow, {});
}

void CActiveXDocControl::FireSetActiveProject(const std::string& title) {
  if (onEvent) onEvent("SetActiveProject", kSetActiveProject, {title});
}

void CActiveXDocControl::FireSetActivePart(const std::string& partName) {
  if (onEvent) onEvent("SetActivePart", kSetActivePart, {partName});
}

void CActiveXDocControl::FireSetActiveNode(const std::string& nodeName) {
  if (onEvent) onEvent("SetActiveNode", kSetActiveNode, {nodeName});
}

void CActiveXDocControl::FireSetActiveInstrumentNode(const std::string& nodeName) {
  if (onEvent) onEvent("SetActiveInstrumentNode", kSetActiveInstrumentNode, {nodeName});
}

void CActiveXDocControl::FireSetActiveInstrumentPinName(const std::string& partName,
                                                        const std::string& pinName) {
  if (onEvent)
    onEvent("SetActiveInstrumentPinName", kSetActiveInstrumentPinName, {partName, pinName});
}

// Uses the same 17-digit text as FireUpdateAllPureDigitalViews. Whole-number parameters go out as
// a different event, through FireChangeParamInt, so a host following parameter changes needs both
// 38 and 93.
void CActiveXDocControl::FireChangeParamDouble(const std::string& refName, const std::string& param,
                                               double value) {
  if (onEvent)
    onEvent("ChangeParamDouble", kChangeParamDouble,
            {refName, param, QString::number(value, 'g', 17).toStdString()});
}

void CActiveXDocControl::FireChangeParamInt(const std::string& refName, const std::string& param,
                                            std::int16_t value) {
  if (onEvent) onEvent("ChangeParamInt", kChangeParamInt, {refName, param, std::to_string(value)});
}

// High and low stay two separate decimal strings, followed by the width; they are not merged into
// one value.
void CActiveXDocControl::FireChangeSourceState(const std::string& refName, std::int32_t high,
                                               std::int32_t low, std::int16_t width) {
  if (onEvent)
    onEvent("ChangeSourceState", kChangeSourceState,
            {refName, std::to_string(high), std::to_string(low), std::to_string(width)});
}

void CActiveXDocControl::FireInsertSimSetup() {
  if (onEvent) onEvent("InsertSimSetup", kInsertSimSetup, {});
}

// The flag is sent as a number in text form, such as "1", not as "true".
void CActiveXDocControl::FireNotifyNewWire(const std::string& nodeName, std::int16_t isExplicit) {
  if (onEvent) onEvent("NotifyNewWire", kNotifyNewWire, {nodeName, std::to_string(isExplicit)});
}

void CActiveXDocControl::FireNotifyNewDigitalWire(const std::string& nodeName,
                                                  std::int16_t isExplicit) {
  if (onEvent)
    onEvent("NotifyNewDigitalWire", kNotifyNewDigitalWire, {nodeName, std::to_string(isExplicit)});
}

void CActiveXDocControl::FireNotifyRemoveWire(const std::string& nodeName) {
  if (onEvent) onEvent("NotifyRemoveWire", kNotifyRemoveWire, {nodeName});
}

void CActiveXDocControl::FireNotifyDirtyNodes() {
  if (onEvent) onEvent("NotifyDirtyNodes", kNotifyDirtyNodes, {});
}

void CActiveXDocControl::FireSetDigitalSignalProperties(const std::string& refName,
                                                        std::int16_t nPins,
                                                        std::int16_t isNegative) {
  if (onEvent)
    onEvent("SetDigitalSignalProperties", kSetDigitalSignalProperties,
            {refName, std::to_string(nPins), std::to_string(isNegative)});
}

void CActiveXDocControl::FireSetDirtyDigitalSimResDoc() {
  if (onEvent) onEvent("SetDirtyDigitalSimResDoc", kSetDirtyDigitalSimResDoc, {});
}

void CActiveXDocControl::FireChangeDigitalSignalName(const std::string& oldName,
                                                     const std::string& newName) {
  if (onEvent) onEvent("ChangeDigitalSignalName", kChangeDigitalSignalName, {oldName, newName});
}

// Here isNegative comes before the bit count, while FireSetDigitalSignalProperties takes nPins
// before isNegative. Both are 16-bit integers, so a swapped call compiles without complaint.
void CActiveXDocControl::FireDigitalUpdateAfterInputChange(const std::string& refName,
                                                           std::int16_t isNegative,
                                                           std::int16_t bits) {
  if (onEvent)
    onEvent("DigitalUpdateAfterInputChange", kDigitalUpdateAfterInputChange,
            {refName, std::to_string(isNegative), std::to_string(bits)});
}

}  // namespace skemora
