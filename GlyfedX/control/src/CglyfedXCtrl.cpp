#include "glyfedx/CglyfedXCtrl.h"

#include <QCloseEvent>
#include <QShowEvent>

#include <algorithm>
#include <functional>
#include <string_view>

#include "common/GlyfedxDispatch.h"
#include "glyfedx/CGlyfedView.h"
#include "glyfedx/CglyfedXApp.h"
#include "glyfedx/CglyfedXPropPage.h"
#include "glyfedx/TTextField.h"

namespace glyfedx {

namespace gd = common::glyfedx_dispatch;
using platform::automation::Args;
using platform::automation::DispId;
using platform::automation::Variant;
using platform::automation::VarType;

namespace {

constexpr int kVersionMajor = 1;
constexpr int kVersionMinor = 0;

// The module's shut-down at the end of the library's life.
struct ExitAtUnload {
  ~ExitAtUnload() { CglyfedXApp().ExitInstance(); }
};

void EnsureModuleInitialised() {
  if (ControlModule().initialised) return;
  ControlModule().initialised = CglyfedXApp().InitInstance();
  static ExitAtUnload exitAtUnload;
  (void)exitAtUnload;
}

const TGraphicObject* FirstSelected(const CGlyfedDoc& doc) {
  for (const TGraphicObject* o : doc.m_selection)
    if (o) return o;
  return nullptr;
}

std::int32_t Flag(bool on) { return on ? 1 : 0; }

// The tool names of the state query, by tool code; empty for a code without one.
std::string_view ToolName(int tool) {
  switch (tool) {
    case ToolLine: return "LINE";
    case ToolRectangle: return "RECTANGLE";
    case ToolEllipse: return "ELLIPSE";
    case ToolSelect: return "SELECT";
    case ToolPin: return "PIN";
    case ToolText: return "TEXTTOOL";
    case ToolMagnifier: return "MAGGLASS";
    case ToolPolygon: return "POLYGON";
    case ToolArc: return "ARC";
    default: return {};
  }
}

}  // namespace

// ---- Window ---------------------------------------------------------------------------------

class CglyfedXCtrl::Window final : public CActiveXDocControl {
 public:
  explicit Window(CglyfedXCtrl* ctrl) : ctrl_(ctrl) { setObjectName("glyfedXCtrl"); }
  ~Window() override {
    DestroyWindow();
    if (ctrl_) ctrl_->m_pDocument = nullptr;
  }

  void Activate() {
    if (activated_) return;
    activated_ = true;
    // The document's constructor binds it to the control current at that moment.
    ControlModule().currentControl = ctrl_;
    CreateWindowContents();
    ctrl_->m_pDocument = GetDocument();
  }
  // The window is going with its control.
  void Detach() { ctrl_ = nullptr; }

 protected:
  void showEvent(QShowEvent* event) override {
    CActiveXDocControl::showEvent(event);
    Activate();
  }
  void closeEvent(QCloseEvent* event) override {
    if (ctrl_) ctrl_->OnCloseWindow();
    CActiveXDocControl::closeEvent(event);
  }

 private:
  CglyfedXCtrl* ctrl_;
  bool activated_ = false;
};

// ---- Control --------------------------------------------------------------------------------

CglyfedXCtrl::CglyfedXCtrl() {
  auto* w = new Window(this);
  auto docTemplate = std::make_unique<CSingleDocTemplate>();
  docTemplate->documentMaker = [] {
    return std::make_unique<CGlyfedDoc>(ControlModule().currentControl);
  };
  w->SetDocTemplate(std::move(docTemplate));
  SetWidget(w);
  BuildDispatchTable();
  ControlModule().currentControl = this;
}

CglyfedXCtrl::~CglyfedXCtrl() {
  ControlModuleContext& module = ControlModule();
  if (module.currentControl == this) module.currentControl = nullptr;
  if (module.currentDocument && module.currentDocument == m_pDocument)
    module.currentDocument = nullptr;
  Window* w = window();
  if (w) w->Detach();
  // The window goes while this control still lives: the frame and document go with it.
  delete w;
}

platform::automation::Control* CglyfedXCtrl::CreateObject(const platform::automation::HostSite&) {
  EnsureModuleInitialised();
  return new CglyfedXCtrl;
}

CglyfedXCtrl::Window* CglyfedXCtrl::window() const {
  return static_cast<Window*>(const_cast<CglyfedXCtrl*>(this)->widget());
}

CChildFrame* CglyfedXCtrl::GetFrame() const {
  Window* w = window();
  return w ? w->GetFrame() : nullptr;
}

CGlyfedView* CglyfedXCtrl::GetView() const {
  if (!m_pDocument) return nullptr;
  for (const CChildFrame* frame : ControlModule().frames) {
    CGlyfedView* view = frame->GetActiveView();
    if (view && view->GetDocument() == m_pDocument) return view;
  }
  return nullptr;
}

void CglyfedXCtrl::ActivateWindow() {
  if (Window* w = window()) w->Activate();
}

void CglyfedXCtrl::MakeCurrent() {
  ControlModuleContext& module = ControlModule();
  module.currentControl = this;
  module.currentDocument = m_pDocument;
  if (!m_pDocument) return;
  for (CChildFrame* frame : module.frames) {
    const CGlyfedView* view = frame->GetActiveView();
    if (view && view->GetDocument() == m_pDocument) {
      SetActiveFrame(frame);
      break;
    }
  }
}

void CglyfedXCtrl::OnFileOpenCommand() {
  MakeCurrent();
  if (m_pDocument) m_pDocument->OnSelectSymbol();
}

void CglyfedXCtrl::OnCloseWindow() { MakeCurrent(); }

std::uint32_t CglyfedXCtrl::GetMiscStatus() const { return gd::kControlMiscStatus; }

std::vector<platform::automation::Guid> CglyfedXCtrl::GetPropPageIDs() const {
  return {gd::kPropertyPageClassId};
}

std::string CglyfedXCtrl::GetUserTypeName() const { return std::string(gd::kControlTypeName); }

void CglyfedXCtrl::DoPropExchange(platform::automation::PropExchange& px) const {
  if (px.mode != platform::automation::PropExchange::Mode::Load) {
    px.versionMajor = kVersionMajor;
    px.versionMinor = kVersionMinor;
  }
}

void CglyfedXCtrl::OnResetState() {
  platform::automation::PropExchange px;
  DoPropExchange(px);
  if (QWidget* w = widget()) w->update();
}

bool CglyfedXCtrl::OnProperties(QWidget* parent) {
  CglyfedXPropPage page;
  return platform::automation::RunPropertyPage(parent ? parent : widget(), GetUserTypeName(),
                                               page.widget(), [&page] { return page.Apply(); });
}

void CglyfedXCtrl::FireSetEdifText(const std::string& edifText, const std::string& projectTitle,
                                   short isStoring) {
  Variant args[] = {Variant(edifText), Variant(projectTitle), Variant(std::int16_t{isStoring})};
  FireEvent(gd::kFireSetEdifText, args);
}

void CglyfedXCtrl::FireNotifyDirtyMenus() { FireEvent(gd::kNotifyDirtyMenus); }

// ---- The methods ----------------------------------------------------------------------------

namespace {

// A method's body on its control; an empty answer becomes the empty value of the row's result.
using Body = std::function<Variant(CglyfedXCtrl& ctrl, const Args& args)>;

struct Served {
  std::string_view name;
  Body body;
};

// A view command; nothing without a view.
Body OnView(void (CGlyfedView::*command)()) {
  return [command](CglyfedXCtrl& ctrl, const Args&) {
    if (CGlyfedView* view = ctrl.GetView()) (view->*command)();
    return Variant();
  };
}
Body Tool(int tool) {
  return [tool](CglyfedXCtrl& ctrl, const Args&) {
    if (CGlyfedView* view = ctrl.GetView()) view->ChooseTool(tool);
    return Variant();
  };
}
// A command of the document.
Body OnDoc(void (CGlyfedDoc::*command)()) {
  return [command](CglyfedXCtrl& ctrl, const Args&) {
    if (CGlyfedDoc* doc = ctrl.m_pDocument) (doc->*command)();
    return Variant();
  };
}
Body Nothing() {
  return [](CglyfedXCtrl&, const Args&) { return Variant(); };
}
Body Repaint(bool answer) {
  return [answer](CglyfedXCtrl& ctrl, const Args&) {
    if (CGlyfedView* view = ctrl.GetView()) view->viewport()->update();
    return answer ? Variant(true) : Variant();
  };
}
// A state query of the control's document.
Body Query(std::function<std::int32_t(const CGlyfedDoc&)> query) {
  return [query](CglyfedXCtrl& ctrl, const Args&) {
    return ctrl.m_pDocument ? Variant(query(*ctrl.m_pDocument)) : Variant();
  };
}

// The symbol replaced by the text read (the project title kept when empty).
void Load(CGlyfedDoc& doc, std::string_view text, const std::string& projectTitle) {
  doc.DeleteContents();
  doc.LoadSymbolText(text, projectTitle);
  if (doc.repaint) doc.repaint();
}

const Served kServed[] = {
    {"OpenDocument", [](CglyfedXCtrl&, const Args&) { return Variant(true); }},
    {"SelectSymbolFromDialog",
     [](CglyfedXCtrl& ctrl, const Args&) {
       if (ctrl.m_pDocument) ctrl.m_pDocument->OnSelectSymbol();
       return Variant(std::int32_t{0});
     }},
    {"SelectSymbol", Repaint(true)},
    {"SelectSymbolFromID", Repaint(true)},
    {"OnFileOpendatabase", Repaint(false)},
    {"OnStoredb", OnDoc(&CGlyfedDoc::OnStoreToDatabase)},
    {"CloseDatabase", Nothing()},
    {"test2", Nothing()},
    {"SetDatabase", Nothing()},
    {"OnSettitle", OnDoc(&CGlyfedDoc::OnSetSymbolTitle)},
    {"SetActiveDoc",
     [](CglyfedXCtrl& ctrl, const Args& a) {
       if (!ctrl.widget()) return Variant();
       ControlModuleContext& module = ControlModule();
       module.currentControl = &ctrl;
       if (a.Text(0).empty()) ctrl.MakeCurrent();
       for (CChildFrame* frame : module.frames) {
         const CGlyfedView* view = frame->GetActiveView();
         CGlyfedDoc* doc = view ? view->GetDocument() : nullptr;
         if (doc && doc->m_strDocTitle == a.Text(0)) {
           SetActiveFrame(frame);
           module.currentDocument = doc;
           break;
         }
       }
       // The control of the current document becomes the current control.
       if (module.currentDocument && module.currentDocument->m_pControl)
         if (auto* owner = dynamic_cast<CglyfedXCtrl*>(module.currentDocument->m_pControl))
           module.currentControl = owner;
       return Variant();
     }},
    {"SetDocTitle",
     [](CglyfedXCtrl&, const Args& a) {
       if (CGlyfedDoc* doc = ControlModule().currentDocument) doc->m_strDocTitle = a.Text(0);
       return Variant();
     }},
    {"SetReadOnly",
     [](CglyfedXCtrl& ctrl, const Args& a) {
       CGlyfedDoc* doc = ctrl.m_pDocument;
       if (!doc) return Variant();
       doc->SetReadOnly(a.I2(0) != 0);
       if (CGlyfedView* view = ctrl.GetView()) {
         view->setEnabled(a.I2(0) == 0);
         view->viewport()->update();
       }
       return Variant();
     }},
    {"ShowGrid",
     [](CglyfedXCtrl& ctrl, const Args& a) {
       if (CGlyfedDoc* doc = ctrl.m_pDocument) doc->m_bShowGrid = a.I2(0);
       if (CGlyfedView* view = ctrl.GetView()) view->viewport()->update();
       return Variant();
     }},
    {"FitInView", OnView(&CGlyfedView::ZoomToFit)},
    {"DoOnZoomFixed",
     [](CglyfedXCtrl& ctrl, const Args& a) {
       if (CGlyfedView* view = ctrl.GetView()) view->SetZoom(a.R8(0));
       return Variant();
     }},
    {"DoOnFilePrint",
     [](CglyfedXCtrl& ctrl, const Args&) {
       if (CGlyfedView* view = ctrl.GetView()) view->OnFilePrint(false);
       return Variant();
     }},
    {"OnViewToolbar", Nothing()},

    // Text exchange.
    {"SetEdifText",
     [](CglyfedXCtrl&, const Args& a) {
       if (CGlyfedDoc* doc = GetActiveDocument()) Load(*doc, a.Text(0), a.Text(1));
       return Variant();
     }},
    {"AppendEdifText",
     [](CglyfedXCtrl&, const Args& a) {
       CGlyfedDoc* doc = GetActiveDocument();
       if (!doc) return Variant();
       doc->m_strPending += a.Text(0);
       if (a.I2(1) != 0) {
         const std::string text = std::move(doc->m_strPending);
         doc->m_strPending.clear();
         Load(*doc, text, std::string());
       }
       return Variant();
     }},
    {"GetEdifText",
     [](CglyfedXCtrl&, const Args&) {
       const CGlyfedDoc* doc = GetActiveDocument();
       return Variant(doc ? doc->GetSymbolText() : std::string());
     }},
    {"OnFileSaveSymbol", OnDoc(&CGlyfedDoc::OnFileSave)},
    {"OnFileCloseSymbol",
     [](CglyfedXCtrl& ctrl, const Args&) {
       if (CGlyfedDoc* doc = ctrl.m_pDocument) {
         doc->OnFileCloseSymbol();
         if (doc->repaint) doc->repaint();
       }
       return Variant();
     }},

    // Edit and tool commands.
    {"OnEditCopy", OnView(&CGlyfedView::OnEditCopy)},
    {"OnEditPaste", OnView(&CGlyfedView::OnEditPaste)},
    {"OnEditRedo", OnView(&CGlyfedView::OnEditRedo)},
    {"OnEditUndo", OnView(&CGlyfedView::OnEditUndo)},
    {"OnEditCut", OnView(&CGlyfedView::OnEditCut)},
    {"OnEditSelectAll", OnView(&CGlyfedView::OnEditSelectAll)},
    {"OnEditFixedOrientation", OnView(&CGlyfedView::OnEditFixedOrientation)},
    {"OnEditRotate90", OnView(&CGlyfedView::OnEditRotate90)},
    {"OnEditFlipHor", OnView(&CGlyfedView::OnEditFlipHor)},
    {"OnFlipver", OnView(&CGlyfedView::OnFlipver)},
    {"OnEditBringtofront", OnView(&CGlyfedView::OnEditBringtofront)},
    {"OnEditSendtoback", OnView(&CGlyfedView::OnEditSendtoback)},
    {"OnEditDelete", OnView(&CGlyfedView::OnEditDelete)},
    {"OnEditSetcolor", OnView(&CGlyfedView::OnEditSetcolor)},
    {"OnEditSetfillcolor", OnView(&CGlyfedView::OnEditSetfillcolor)},
    {"OnEditSetthickness", OnView(&CGlyfedView::OnEditSetthickness)},
    {"OnEditSetconditionalproperties", OnDoc(&CGlyfedDoc::OnEditSetConditionalProperties)},
    {"OnEditSetoperation", OnDoc(&CGlyfedDoc::OnEditSetOperation)},
    {"OnEditSetstateconditionalproperties",
     OnDoc(&CGlyfedDoc::OnEditSetStateConditionalProperties)},
    {"OnEditSetstateoperation", OnDoc(&CGlyfedDoc::OnEditSetStateOperation)},
    {"OnMenuOptions", OnView(&CGlyfedView::OnMenuOptions)},
    {"OnEditChoosefont", OnView(&CGlyfedView::OnEditChoosefont)},
    {"OnEditUsecustomfont", OnView(&CGlyfedView::OnEditUsecustomfont)},
    {"OnEditLineRestrict", OnView(&CGlyfedView::OnEditLineRestrict)},
    {"OnNorestrictLines", OnView(&CGlyfedView::OnNorestrictLines)},
    {"OnDrawSelect", Tool(ToolSelect)},
    {"OnDrawMagglass", Tool(ToolMagnifier)},
    {"OnDrawLine", Tool(ToolLine)},
    {"OnDrawRectangle", Tool(ToolRectangle)},
    {"OnDrawEllipse", Tool(ToolEllipse)},
    {"OnDrawText", Tool(ToolText)},
    {"OnDrawPin", Tool(ToolPin)},
    {"OnDrawPolygon", Tool(ToolPolygon)},
    {"OnDrawArc", Tool(ToolArc)},
    {"OnViewZoom", OnView(&CGlyfedView::OnViewZoom)},
    {"OnViewPinlist", OnView(&CGlyfedView::OnViewPinlist)},
    {"DoOnEditGroup", OnView(&CGlyfedView::DoOnEditGroup)},
    {"DoOnEditUngroup", OnView(&CGlyfedView::DoOnEditUngroup)},
    {"PassThickness",
     [](CglyfedXCtrl& ctrl, const Args& a) {
       if (CGlyfedView* view = ctrl.GetView()) view->PassThickness(a.I2(0));
       return Variant();
     }},
    {"PassColor",
     [](CglyfedXCtrl& ctrl, const Args& a) {
       if (CGlyfedView* view = ctrl.GetView()) view->PassColor(a.I2(0), a.I2(1), a.I2(2));
       return Variant();
     }},
    {"PassFillColor",
     [](CglyfedXCtrl& ctrl, const Args& a) {
       if (CGlyfedView* view = ctrl.GetView()) view->PassFillColor(a.I2(0), a.I2(1), a.I2(2));
       return Variant();
     }},

    // State queries.
    {"GiveSelObjListSize",
     Query([](const CGlyfedDoc& doc) { return static_cast<std::int32_t>(doc.m_selection.size()); })},
    {"OnUpdateDrawMenu",
     [](CglyfedXCtrl& ctrl, const Args& a) {
       const CGlyfedView* view = ctrl.GetView();
       const std::int32_t tool = a.I4(0);
       return Variant(Flag(view && tool >= 0 && tool <= 9 && view->m_nTool == tool));
     }},
    {"GetUpdateEditFixedOrientation", Query([](const CGlyfedDoc& doc) {
       const TGraphicObject* first = FirstSelected(doc);
       return Flag(first && !first->m_bRotatable);
     })},
    {"GiveScrapObjListSize",
     Query([](const CGlyfedDoc& doc) { return static_cast<std::int32_t>(doc.Scrap().size()); })},
    {"GetUpdateEditSetfillcolor",
     Query([](const CGlyfedDoc& doc) { return Flag(!doc.m_selection.empty()); })},
    {"GiveUpdateEditChooseFont", Query([](const CGlyfedDoc& doc) {
       return Flag(std::any_of(doc.m_selection.begin(), doc.m_selection.end(),
                               [](const TGraphicObject* o) { return o && o->GetKind() == kKindTextField; }));
     })},
    {"GiveUpdateEditUsecustomfont", Query([](const CGlyfedDoc& doc) {
       for (const TGraphicObject* o : doc.m_selection)
         if (const auto* field = dynamic_cast<const TTextField*>(o)) return field->m_bUseCustomFont;
       return std::int32_t{0};
     })},
    {"GiveUpdateEditLine",
     [](CglyfedXCtrl&, const Args& a) {
       const CGlyfedDoc* doc = GetActiveDocument();
       if (!doc) return Variant();
       if (a.I4(0) == 1) return Variant(Flag(!doc->m_bAnyDirection));
       if (a.I4(0) == 0) return Variant(std::int32_t{doc->m_bAnyDirection});
       return Variant(std::int32_t{0});
     }},
    {"DoOnUpdateEditGroupUngroup",
     Query([](const CGlyfedDoc& doc) { return Flag(!doc.m_selection.empty()); })},
    {"GetUndoState",
     [](CglyfedXCtrl& ctrl, const Args&) {
       const CGlyfedDoc* doc = ctrl.m_pDocument;
       if (!doc || doc->m_undoStack.empty()) return Variant(std::string());
       return Variant("Undo " + doc->m_undoStack.back()->name() + "\tCtrl+Z");
     }},
    {"GetRedoState",
     [](CglyfedXCtrl&, const Args&) {
       const CGlyfedDoc* doc = GetActiveDocument();
       if (!doc || doc->m_redoStack.empty()) return Variant(std::string());
       return Variant("Redo " + doc->m_redoStack.back()->name() + "\tCtrl+Y");
     }},
    {"GiveActiveCursor",
     [](CglyfedXCtrl& ctrl, const Args&) {
       const CGlyfedView* view = ctrl.GetView();
       return Variant(std::string(view ? ToolName(view->m_nTool) : std::string_view()));
     }},
};

// The methods that leave the current control alone.
bool KeepsCurrentControl(std::string_view name) {
  return name == "test2" || name == "CloseDatabase" || name == "SetDatabase" ||
         name == "SetActiveDoc";
}

}  // namespace

void CglyfedXCtrl::BuildDispatchTable() {
  for (platform::automation::MethodSignature sig : gd::Signatures()) {
    const Served* served = nullptr;
    for (const Served& s : kServed)
      if (s.name == sig.name) served = &s;
    const VarType result = sig.result;
    const bool makeCurrent = !KeepsCurrentControl(sig.name);
    Body body = served ? served->body : Nothing();
    table().Add(std::move(sig), [this, body, result, makeCurrent](const Args& args) {
      if (makeCurrent) MakeCurrent();
      Variant answer = body(*this, args);
      return answer.empty() ? Variant::EmptyOf(result) : answer;
    });
  }
}

const platform::automation::ModuleInfo& GlyfedXModule() {
  static const platform::automation::ClassInfo classes[] = {
      {gd::kControlClassId, gd::kControlProgId, gd::kControlTypeName, &CglyfedXCtrl::CreateObject,
       gd::kControlMiscStatus},
      {gd::kPropertyPageClassId, gd::kPropertyPageProgId, gd::kPropertyPageTypeName,
       &CglyfedXPropPage::CreateObject, 0},
  };
  static const platform::automation::ModuleInfo module{&gd::kTypeLibrary, classes};
  return module;
}

}  // namespace glyfedx
