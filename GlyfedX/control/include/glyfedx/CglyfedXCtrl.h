#pragma once
// The symbol editor control: a widget control whose window hosts one symbol document with its
// frame and view, serves the 76 methods of the symbol editor's automation interface and fires
// its events to the host.
//
// Every method but test2, CloseDatabase, SetDatabase and SetActiveDoc first makes its control
// current (MakeCurrent), so calls into any of several controls of one process act on that
// control's own document. The document is made when the control's window is first shown (the
// control activates when it becomes visible); before that the methods do nothing and answer
// their empty values (OpenDocument, SelectSymbol and SelectSymbolFromID answer TRUE).
#include <cstdint>
#include <string>
#include <vector>

#include "glyfedx/CGlyfedDoc.h"
#include "glyfedx/DocumentHosting.h"
#include "platform/automation/WidgetControl.h"

namespace glyfedx {

class CGlyfedView;

class CglyfedXCtrl final : public platform::automation::WidgetControl, public SymbolEventSink {
 public:
  // The control's window: the document control base, made current when a file-open command
  // or its closing reaches it.
  class Window;

  CglyfedXCtrl();
  ~CglyfedXCtrl() override;

  // What the class factory calls; the module starts at the first control.
  static platform::automation::Control* CreateObject(const platform::automation::HostSite& site);

  // This control, its document and the frame showing that document become the module's
  // current control, current document and active frame.
  void MakeCurrent();
  // Makes document, frame and view now if the window has not made them yet.
  void ActivateWindow();

  Window* window() const;
  CChildFrame* GetFrame() const;
  // The first view of the document that is a symbol view attached to it; null for none.
  CGlyfedView* GetView() const;

  // The window's messages: the file-open command (57601) makes the control current and runs
  // the document's Select Symbol; closing makes it current before the window goes.
  void OnFileOpenCommand();
  void OnCloseWindow();

  // Framework overrides.
  std::uint32_t GetMiscStatus() const;
  std::vector<platform::automation::Guid> GetPropPageIDs() const;
  std::string GetUserTypeName() const;
  // Only the version 1.0: the control has no properties of its own.
  void DoPropExchange(platform::automation::PropExchange& px) const;
  void OnResetState();
  // The "Properties" verb: the property page "General" in a modal dialog; true for OK.
  bool OnProperties(QWidget* parent = nullptr);

  // SymbolEventSink: the document's events to the host, through this control.
  void FireSetEdifText(const std::string& edifText, const std::string& projectTitle,
                       short isStoring) override;
  void FireNotifyDirtyMenus() override;

  // Bound when the window makes the document (owned by the template).
  CGlyfedDoc* m_pDocument = nullptr;

 private:
  void BuildDispatchTable();
};

// The description of the library's classes (the control and its property page) that the four
// exports serve.
const platform::automation::ModuleInfo& GlyfedXModule();

}  // namespace glyfedx
