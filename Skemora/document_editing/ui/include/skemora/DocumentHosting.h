#pragma once
// Hosting the circuit document inside the control's own widget: the control base that owns a
// document template and a child frame, the template that makes document, frame and view as
// children of the control, the frame that holds the view, and the module's frame registry.
//
// Everything runs on the GUI thread. The control refreshes the command states of every widget
// below it on a 300 ms tick (an IdleUpdateEvent sent to each descendant), since it has no
// message loop of its own. Destroying the control's window writes no file: whether a modified
// circuit is saved is the host's question.
#include <QAbstractScrollArea>
#include <QEvent>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/automation/IdleUpdate.h"
#include "skemora/CCktView.h"
#include "skemora/ControlEvents.h"

namespace skemora {

class CCktDoc;
class CChildFrame;
class CControlDocTemplate;

using platform::automation::IdleUpdateEvent;

// One key of the frames' accelerator table: the key and the command number it sends.
struct Accelerator {
  const char* key;  // QKeySequence text
  int command;
};
// The accelerator table every frame loads (30 keys).
std::span<const Accelerator> FrameAccelerators();

// The module's frames and current frame.
struct HostingContext {
  std::vector<CChildFrame*> frames;
  CChildFrame* currentFrame = nullptr;
  void Reset() { *this = HostingContext(); }
};
HostingContext& Hosting();

// The widget of a circuit view: the document's CCktView while it lives. This plain form lists
// a view of its own with the document; a derived widget that is itself the CCktView gives
// itself and lists and unlists it with the document itself.
class CCktViewWidget : public QAbstractScrollArea {
  Q_OBJECT
 public:
  CCktViewWidget(CCktDoc* doc, QWidget* parent);
  ~CCktViewWidget() override;
  CCktView& View() { return *view_; }

 protected:
  // For a widget that is its own view: it gives it with SetView once constructed.
  explicit CCktViewWidget(QWidget* parent);
  void SetView(CCktView* view) { view_ = view; }

 private:
  std::unique_ptr<CCktView> ownView_;
  CCktView* view_ = nullptr;
};

// Makes the view widget of a new frame for the document; the frame is the parent.
using ViewMaker = std::function<CCktViewWidget*(CCktDoc* doc, QWidget* parent)>;

class CChildFrame : public QWidget {
  Q_OBJECT
 public:
  // Registers the frame, makes it the current frame and loads the accelerator table.
  explicit CChildFrame(QWidget* parent = nullptr);
  // Unregisters; clears the current frame when it was this one. Closes its document.
  ~CChildFrame() override;

  CCktDoc* GetDocument() const { return document_; }
  CCktViewWidget* GetView() const { return view_; }
  void Attach(CCktDoc* doc, CCktViewWidget* view);

  // Whether a command of the table does something here (the view sets it). While the focus is
  // in the frame, the keys of those commands, and the keys of the actions of the widgets between
  // the focus and the frame, are the frame's: a host window's shortcut on the same key does not
  // take them. The keys of the other commands are left to the host's shortcuts.
  std::function<bool(int command)> handlesCommand;

 Q_SIGNALS:
  // A key of the accelerator table was pressed in the frame or below it.
  void commandRequested(int command);

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  CCktDoc* document_ = nullptr;
  CCktViewWidget* view_ = nullptr;
};

class CControlDocTemplate {
 public:
  // "Schematic\nCircuit\nSchematic\nSchematic Files (*.sch)\n.sch\nSchematic.Document\n
  // Schematic.Document"
  static const char* const kTemplateString;

  CControlDocTemplate() = default;
  CControlDocTemplate(const CControlDocTemplate&) = delete;
  CControlDocTemplate& operator=(const CControlDocTemplate&) = delete;

  // Remembers the parent, opens a new empty document with its frame and view; null when that
  // fails.
  CChildFrame* CreateDocViewFrame(QWidget* parent);
  // A visible child frame of the remembered parent holding a new view of the document.
  CChildFrame* CreateNewFrame(CCktDoc* doc, CChildFrame* other);
  // Remembers the path (empty for none). While a probing document is being opened, the
  // pending document is adopted into a new frame; otherwise a new document is made for the
  // path and the file read into it (CCktDoc::OnOpenDocument); a file that does not read
  // gives null and no frame.
  CCktDoc* OpenDocumentFile(const std::string& path, bool makeVisible = true);

  const std::string& GetDocFile() const { return m_strDocFile; }
  CChildFrame* GetLastFrame() const { return lastFrame_; }
  // The control that owns the documents made now (their events go to it).
  ControlEvents* owner = nullptr;
  // The view of each new frame; the plain CCktViewWidget when empty.
  ViewMaker viewMaker;

 private:
  QWidget* parent_ = nullptr;
  CChildFrame* lastFrame_ = nullptr;
  std::string m_strDocFile;
};

class CActiveXDocControl : public QWidget, public ControlEvents {
  Q_OBJECT
 public:
  explicit CActiveXDocControl(QWidget* parent = nullptr);
  // Destroys the window (see DestroyWindow), then deletes the template.
  ~CActiveXDocControl() override;

  void SetDocTemplate(std::unique_ptr<CControlDocTemplate> docTemplate);
  CControlDocTemplate* GetDocTemplate() const { return m_pDocTemplate.get(); }
  // The window's creation: document, frame and view through the template, and the tick.
  bool CreateWindowContents();
  // The window's destruction: unless a probing document is being opened, a current document
  // without a path is marked unmodified; nothing is written. Frame and document go.
  void DestroyWindow();
  CChildFrame* GetFrame() const { return m_pFrameWnd; }

  // ControlEvents: the current document and the events fired to the host.
  void SetCurrentDocument(CCktDoc* doc) override { currentDocument_ = doc; }
  CCktDoc* GetCurrentDocument() const override { return currentDocument_; }
  void FireNotifyNewSchematicTitle(const std::string& title) override;
  void FireIsRunInSession(std::int16_t* flag) override;
  void FireNotifyNodeNameChange(const std::string& oldName, const std::string& newName) override;
  void FireRequestModelDialog(const std::string& refName) override;
  void FireOpenFileForProbe(const std::string& refName) override;
  void FireOpenFileForSub(const std::string& refName, const std::string& path) override;
  void FireCreateWiringErrorsWindow() override;
  void FireSetNodeAnimationProperties(const std::string& nodeName) override;
  void FireSetBranchAnimationProperties(const std::string& refName,
                                        const std::string& pinName) override;
  void FireNotifyNewPartName(const std::string& oldName, const std::string& newName) override;
  void FireNotifyRenameProbe(const std::string& oldName, const std::string& newName) override;
  void FireNotifySourceChange(const std::string& refName) override;
  // The part's type code goes to the host as its decimal text.
  void FireNotifyNewPart(const std::string& partName, std::int16_t partType) override;
  void FireNotifyRemovePart(const std::string& partName) override;
  void FireNotifyRemoveProbe(const std::string& title) override;
  void FireRemoveDigitalMeterFromGraphs(const std::string& refName) override;
  void FireRemoveDigitalPortFromList_X(const std::string& refName) override;
  void FireReturnRequestedSymbol(const std::string& text) override;
  void FireEditSymbol(const std::string& refName, const std::string& edifText) override;
  void FireNotifyAddProbe(const std::string& refName, const std::string& kind,
                          const std::string& function, const std::string& signal) override;
  void FireNotifyDirtyMenus() override;
  void FireCreatePCBExportErrorsWindow() override;
  void FireCreateEagleSchematicExportErrorWindow() override;
  // The digital announcements; numbers go as decimal texts, the time in the shortest form.
  void FireSetInitialPlotsDirty(std::int16_t flag) override;
  void FireUpdateAllPureDigitalViews(double time) override;
  void FireAddMeterToDigitalSignalList(const std::string& refName, std::int16_t bitCount,
                                       const std::string& nodeList,
                                       std::int16_t isXspicePart) override;
  void FireInsertDigitalPortChange(const std::string& refName, std::int32_t high, std::int32_t low,
                                   std::int16_t inverted, std::int16_t strength,
                                   std::int16_t forced) override;
  void FireSetActiveProject(const std::string& title) override;
  void FireInsertSimSetup() override;
  // The click and hot-spot events; numbers go as decimal texts, reals in the shortest form.
  void FireSetActivePart(const std::string& partName) override;
  void FireSetActiveNode(const std::string& nodeName) override;
  void FireSetActiveInstrumentNode(const std::string& nodeName) override;
  void FireSetActiveInstrumentPinName(const std::string& partName,
                                      const std::string& pinName) override;
  void FireChangeParamDouble(const std::string& refName, const std::string& param,
                             double value) override;
  void FireChangeParamInt(const std::string& refName, const std::string& param,
                          std::int16_t value) override;
  void FireChangeSourceState(const std::string& refName, std::int32_t high, std::int32_t low,
                             std::int16_t width) override;
  // The wire rebuild's events; numbers go as decimal texts.
  void FireNotifyNewWire(const std::string& nodeName, std::int16_t isExplicit) override;
  void FireNotifyNewDigitalWire(const std::string& nodeName, std::int16_t isExplicit) override;
  void FireNotifyRemoveWire(const std::string& nodeName) override;
  void FireNotifyDirtyNodes() override;
  void FireSetDigitalSignalProperties(const std::string& refName, std::int16_t nPins,
                                      std::int16_t isNegative) override;
  // The port dialogs' events; numbers go as decimal texts.
  void FireSetDirtyDigitalSimResDoc() override;
  void FireChangeDigitalSignalName(const std::string& oldName, const std::string& newName) override;
  void FireDigitalUpdateAfterInputChange(const std::string& refName, std::int16_t isNegative,
                                         std::int16_t bits) override;

  // The host's side of the events: name, dispatch identifier, texts. isRunInSession answers
  // the flag of IsRunInSession.
  std::function<void(const std::string& name, int dispid, const std::vector<std::string>& args)>
      onEvent;
  std::function<std::int16_t()> isRunInSession;

 protected:
  void timerEvent(QTimerEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::unique_ptr<CControlDocTemplate> m_pDocTemplate;
  CChildFrame* m_pFrameWnd = nullptr;
  CCktDoc* currentDocument_ = nullptr;
  int timerId_ = 0;
  bool destroyed_ = false;
};

}  // namespace skemora
