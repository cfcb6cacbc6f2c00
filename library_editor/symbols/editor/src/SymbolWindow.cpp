/*
 * Puts a symbol document and its view into a child window of the main frame and connects them to
 * the frame's menus, bars and commands. CreateSymbolWindow builds the window, fills the document,
 * shows it and then runs the view's first update. From then on the work area's activation signal
 * tells the views when they gain or lose the frame, and command ids reach CSymbolView::OnCommand,
 * which calls the document or the hosted view. The frame, its toolbars, the pending symbol and the
 * hidden dialog are shared by all symbol windows, so a view checks that it is the active one
 * before it reads or gives back the frame's state. InstallSymbolWindows registers the entry
 * points.
 */
#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QKeySequence>
#include <QMdiArea>
#include <QMenu>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "glyfedx/CGlyfedView.h"
#include "glyfedx/CSymbol.h"
#include "glyfedx/SmallDialogs.h"
#include "glyfedx/ViewDialogs.h"
#include "kettrin/KettrinApp.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/MainFrame.h"
#include "kettrin/Commands.h"
#include "kettrin/SymbolDialogs.h"
#include "kettrin/SymbolOutput.h"
#include "kettrin/SymbolSelectDialogs.h"
#include "kettrin/SymbolWindow.h"

#include "kettrin/SymbolSelectDialogs.h"
#include "skemora/CSymbolTemplate.h"
#include "platform/Contexts.h"
#include "platform/Messages.h"

namespace kettrin {
namespace {

// The menu texts of the library editor's five undoable edits: every shape a tool makes is
// "Place Object", Delete is "Clear", and Redo of a Cut carries no accelerator.
std::string SymbolUndoText(const std::string& name, bool redo) {
  static const char* const kPlaced[] = {"Line", "Rectangle", "Ellipse", "Pin", "Text", "Polygon", "Arc"};
  std::string shown = name;
  for (const char* placed : kPlaced)
    if (name == placed) shown = "Place Object";
  if (name == "Delete") shown = "Clear";
  // Examples: "Line" gives "Undo Place Object" with Ctrl+Z after the tab, "Delete" with redo gives
  // "Redo Clear" with Ctrl+Y, and "Cut" with redo gives a bare "Redo Cut".
  if (redo) return name == "Cut" ? "Redo Cut" : "Redo " + shown + "\tCtrl+Y";
  return "Undo " + shown + "\tCtrl+Z";
}

// The running number of untitled symbol windows ("Symbol document1", "Symbol document2", ...).
int& UntitledCount() {
  static int count = 0;
  // A static initializer runs once, so the reset is registered a single time however often the
  // count is used.
  static const bool registered = platform::AddContextReset([] { count = 0; });
  (void)registered;
  return count;
}

// The library editor's ids of the hosted view's commands.
struct ViewCommandRow {
  int id;
  int viewCommand;
};
// An id has its meaning together with the target that receives it: 32781 and 32786 are the
// magnifier and the colour command here, while InstallSymbolWindows registers the same numbers for
// Edit Symbol and New Symbol.
constexpr ViewCommandRow kViewCommands[] = {
    {32897, glyfedx::kCmdSelectTool},     {32781, glyfedx::kCmdMagnifier},     {32771, glyfedx::kCmdLineTool},
    {32772, glyfedx::kCmdRectangleTool},  {32773, glyfedx::kCmdEllipseTool},   {32779, glyfedx::kCmdTextTool},
    {32782, glyfedx::kCmdPinTool},        {32794, glyfedx::kCmdPolygonTool},   {32795, glyfedx::kCmdArcTool},
    {32775, glyfedx::kCmdRotate90},       {32776, glyfedx::kCmdFlipHorizontal}, {32777, glyfedx::kCmdFlipVertical},
    {57634, glyfedx::kCmdCopy},           {57635, glyfedx::kCmdCut},           {57637, glyfedx::kCmdPaste},
    {57643, glyfedx::kCmdUndo},           {32857, glyfedx::kCmdRedo},          {32786, glyfedx::kCmdSetColor},
    {57632, glyfedx::kCmdDelete},         {57642, glyfedx::kCmdSelectAll},     {32789, glyfedx::kCmdSetFillColor},
    {32790, glyfedx::kCmdChooseFont},     {32791, glyfedx::kCmdSetThickness},  {32792, glyfedx::kCmdBringToFront},
    {32793, glyfedx::kCmdSendToBack},     {32895, glyfedx::kCmdUseCustomFont}, {32929, glyfedx::kCmdFixedOrientation},
};
constexpr int kCmdGroup = 32855;
constexpr int kCmdUngroup = 32856;
constexpr int kCmdViewPinList = 32799;

const ViewCommandRow* ViewCommandOf(int id) {
  for (const ViewCommandRow& row : kViewCommands)
    if (row.id == id) return &row;
  return nullptr;
}

// An id added here needs a row in kViewCommands as well, because CommandChecked uses the row
// without testing for null.
bool IsTool(int id) {
  switch (id) {
    case 32897: case 32781: case 32771: case 32772: case 32773: case 32779: case 32782: case 32794: case 32795:
      return true;
    default: return false;
  }
}

struct MenuItem {
  int id;  // 0: a separator
  const char* text;
};
struct MenuOf308 {
  const char* title;
  std::vector<MenuItem> items;
};

// The part of a text before the tab becomes the item's label and the part after it the shortcut;
// BuildMenus splits them. The table is built on the first call and shared by every view.
const std::vector<MenuOf308>& Menu308() {
  static const std::vector<MenuOf308> menus = {
      {"&File",
       {{kCmdSymbolClose, "&Close"},
        {kCmdSymbolSave, "&Save\tCtrl+S"},
        {kCmdSymbolSaveAs, "Save &As..."},
        {0, ""},
        {kCmdSymbolPrint, "&Print...\tCtrl+P"},
        {kCmdSymbolPrintPreview, "Print Pre&view"},
        {0, ""},
        {kCommandExit, "E&xit"}}},
      {"&Edit",
       {{57643, "&Undo\tCtrl+Z"},
        {32857, "Redo\tCtrl+Y"},
        {0, ""},
        {57635, "Cu&t\tCtrl+X"},
        {57634, "&Copy\tCtrl+C"},
        {57637, "&Paste\tCtrl+V"},
        {57632, "&Delete\tDel"},
        {57642, "&Select All\tCtrl+A"},
        {0, ""},
        {32775, "&Rotate 90"},
        {32776, "Flip &Horizontal"},
        {32777, "Flip &Vertical"},
        {32792, "Bring To &Front"},
        {32793, "Send To &Back"},
        {kCmdGroup, "Group"},
        {kCmdUngroup, "Ungroup"},
        {0, ""},
        {32786, "Set C&olor..."},
        {32789, "Set &Fill Color..."},
        {32791, "Set Thickness..."},
        {32790, "Set Custom Font..."},
        {32895, "Use Custom Font"},
        {32929, "Fixed Orientation"},
        {0, ""},
        {kCmdSetDigitalCondition, "Set Digital Conditional Properties..."},
        {kCmdSetDigitalOperation, "Set Digital Operation..."},
        {kCmdSetStateCondition, "Set State Conditional Properties..."},
        {kCmdSetStateOperation, "Set State Operation..."}}},
      {"&Draw",
       {{32897, "&Selection Tool"},
        {32781, "&Magnifying Glass"},
        {0, ""},
        {32771, "&Line"},
        {32772, "&Rectangle"},
        {32773, "&Ellipse"},
        {32794, "P&olygon"},
        {32795, "&Arc"},
        {32779, "&Text"},
        {32782, "&Pin"}}},
      {"&View",
       {{kCmdSymbolToolbar, "&Toolbar"},
        {kCommandViewStatusBar, "&Status Bar"},
        {0, ""},
        {kCmdSetZoom, "Set Zoom..."},
        {kCmdViewPinList, "View Pin List"}}},
      {"&Help", {{kCommandAbout, "&About Database Editor"}}},
  };
  return menus;
}

// Status-bar prompts of the window's own commands.
const char* PromptOf(int id) {
  switch (id) {
    case kCmdSymbolClose: return "Close the active document";
    case kCmdSymbolSave: return "Save the active document";
    case kCmdSymbolSaveAs: return "Save the active document with a new name";
    case kCmdSetDigitalCondition:
      return "Set Conditional Properties such as true color, false color, and pin whose condition is relevant";
    case kCmdSetDigitalOperation:
      return "Set digital device operation to be executed when the user clicks on this graphic element";
    default: return nullptr;
  }
}

// The frame's activation of its child windows reaches their symbol views.
void FollowActivation(QMdiArea* area, CMainFrame* frame) {
  // CreateSymbolWindow calls this for each new window. The property marks the area as connected,
  // so that one activation does not run the handler several times.
  if (area->property("symbolWindows").toBool()) return;
  area->setProperty("symbolWindows", true);
  QObject::connect(area, &QMdiArea::subWindowActivated, frame, [frame](QMdiSubWindow* window) {
    auto* next = window ? dynamic_cast<CSymbolView*>(window->widget()) : nullptr;
    // The old view lets go of the frame before the new one takes it; in the other order the old
    // view would no longer be the active one and its clean-up would be skipped. When the same view
    // is activated again, it is not deactivated in between.
    if (auto* last = dynamic_cast<CSymbolView*>(frame->m_activeSymbolView.data()); last && last != next)
      last->OnActivateView(false);
    if (next)
      next->OnActivateView(true);
    else
      frame->ShowWindowMenus({});
    frame->RefreshCommandStates();
  });
}

// The hidden dialog and each dialog above it shown again, the outermost first: a modal
// dialog shown again goes on top of the modal stack, so the calling dialog, shown last, is
// again the one that takes input and stays over its parents.
void RestoreHiddenDialog() {
  QPointer<QObject>& hidden = KettrinContext::Get().dialogHiddenForSymbol;
  std::vector<QWidget*> chain;
  // Walks from the hidden dialog up through its parents and stops at the first widget that is not
  // a dialog. With C over B over A on the main window the chain is C, B, A; the windows are shown
  // as A, B, C, and C is activated. A dialog destroyed in the meantime gives an empty chain.
  for (auto* widget = qobject_cast<QWidget*>(hidden.data()); widget; widget = widget->parentWidget()) {
    if (!qobject_cast<QDialog*>(widget)) break;
    chain.push_back(widget);
  }
  // Cleared before anything is shown, so that a second call finds nothing to do: closing a window
  // calls this from closeEvent and again from the view's destructor.
  hidden = nullptr;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->showNormal();
  if (!chain.empty()) chain.front()->activateWindow();
}

}  // namespace

// ---- The view -------------------------------------------------------------------------------

CSymbolView::CSymbolView(CSymbolDocument& document, CMainFrame* frame, QWidget* parent)
    : QWidget(parent), doc_(document), frame_(frame) {
  setObjectName("CSymbolView");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  view_ = new glyfedx::CGlyfedView(this);
  // The library editor's rules on the hosted view.
  view_->m_nGridDotPitch = kPinPitch;
  view_->m_bScrollStepsFromZoom = true;
  view_->m_bPinToolSnapsToPinPitch = true;
  view_->m_bDeselectIsUndoable = true;
  view_->m_bMarkOnlyChanges = true;
  view_->m_bUndoKeepsSelection = true;
  view_->m_bPinsAtBack = true;
  view_->m_bNamesBesidePins = true;
  view_->m_bNoTurnedTextFields = true;
  view_->m_strMessageCaption = kMainWindowTitle;
  view_->undoText = &SymbolUndoText;
  // The symbol is looked up at each call and not captured, because the document gets its symbol
  // after this constructor has run and may have none.
  view_->pinListText = [this] {
    const glyfedx::CSymbolTemplate* symbol = doc_.Symbol();
    return symbol ? GetPinListText(*symbol) : std::string();
  };
  view_->SetDocument(&doc_.Hosted());
  layout->addWidget(view_);
  // Focus given to this wrapper goes on to the hosted view, which is its child, so the shortcuts
  // set in BuildMenus still apply.
  setFocusProxy(view_);
  BuildMenus();
  ShowBars(true);
}

CSymbolView::~CSymbolView() {
  // The hosted view is a child widget and is destroyed later, by the base class; it is cut off
  // from the document first.
  view_->SetDocument(nullptr);
  if (frame_) {
    // Another symbol window may be the active one by now, and its entry must stay.
    if (frame_->m_activeSymbolView == this) frame_->m_activeSymbolView = nullptr;
    ShowBars(false);
  }
  if (glyfedx::GetActiveSymbolView() == view_) glyfedx::SetActiveSymbolView(nullptr);
  RestoreHiddenDialog();
}

void CSymbolView::ShowBars(bool symbolBars) {
  if (!frame_) return;
  frame_->DrawingToolBar()->setVisible(symbolBars);
  frame_->StandardToolBar()->setVisible(!symbolBars);
  frame_->CommandBar()->setVisible(!symbolBars);
}

// Builds this view's own menus from the Menu308 table and mixes in menus and actions that belong
// to the frame. The own menus are children of the view and go with it; the frame's are borrowed,
// so menus_ must not be used to delete them.
void CSymbolView::BuildMenus() {
  for (const MenuOf308& spec : Menu308()) {
    const QString title = QString::fromUtf8(spec.title);
    if (title == "&Help" && frame_) {
      // The frame's maintenance menus stay reachable from a symbol window.
      for (QMenu* own : frame_->OwnMenus())
        if (own->objectName() == "Special" || own->objectName() == "Exchange" || own->objectName() == "Tools")
          menus_.push_back(own);
    }
    auto* menu = new QMenu(title, this);
    menu->setObjectName(QString(title).remove('&'));
    connect(menu, &QMenu::aboutToShow, this, &CSymbolView::UpdateMenuStates);
    if (frame_) connect(menu, &QMenu::aboutToShow, frame_, [frame = frame_] { frame->RefreshCommandStates(); });
    for (const MenuItem& item : spec.items) {
      if (item.id == kCommandExit && frame_) {
        // The frame's File commands that the window leaves to the frame, then Exit.
        menu->addSeparator();
        for (int id : MainMenus().front().items) {
          // CommandEnabled is tested for having an answer, not for the answer itself. Save on an
          // unmodified document answers false, which still counts as handled by this window, so
          // the frame's action for that id is left out.
          if (id == 0 || id == kCommandExit || ViewCommandOf(id) || CommandEnabled(id)) continue;
          if (QAction* own = frame_->Action(id)) menu->addAction(own);
        }
        menu->addSeparator();
      }
      if (item.id == 0) {
        menu->addSeparator();
        continue;
      }
      // These are the frame's QAction objects themselves. They do not enter actions_, so
      // UpdateMenuStates leaves them alone. Without a frame the items fall through and become
      // plain actions of this view.
      if (frame_ && (item.id == kCommandExit || item.id == kCommandAbout || item.id == kCommandViewStatusBar)) {
        // The frame's own items, the status bar's check mark with them.
        menu->addAction(frame_->Action(item.id));
        continue;
      }
      QString text = QString::fromUtf8(item.text);
      // "&Save", a tab and "Ctrl+S" give the label "&Save" and the shortcut Ctrl+S. A text without
      // a tab is used whole and gets no shortcut.
      const int tab = text.indexOf('\t');
      auto* action = new QAction(tab < 0 ? text : text.left(tab), menu);
      action->setObjectName(QString::number(item.id));
      if (tab >= 0) action->setShortcut(QKeySequence(text.mid(tab + 1)));
      // Each symbol window has its own actions with the same keys. Limiting them to the widget
      // that has the focus keeps two open windows from competing for Ctrl+S.
      action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
      if (const char* prompt = PromptOf(item.id)) action->setStatusTip(QString::fromUtf8(prompt));
      if (IsTool(item.id) || item.id == kCmdSymbolToolbar || item.id == 32895 || item.id == 32929)
        action->setCheckable(true);
      const int id = item.id;
      connect(action, &QAction::triggered, this, [this, id] {
        if (frame_)
          frame_->Route(id);
        else
          OnCommand(id);
      });
      menu->addAction(action);
      addAction(action);  // the keys work while the view has the focus
      actions_[id] = action;
    }
    menus_.push_back(menu);
  }
}

QAction* CSymbolView::MenuAction(int id) const {
  // Null for an id without an action of this view, which with a frame includes Exit, About and the
  // status bar item.
  auto it = actions_.find(id);
  return it == actions_.end() ? nullptr : it->second;
}

void CSymbolView::UpdateMenuStates() {
  for (auto& [id, action] : actions_) {
    const std::optional<bool> enabled = CommandEnabled(id);
    // An id without a rule gives no value. Without a frame such items are enabled, since this view
    // then holds Exit, About and the status bar item itself.
    action->setEnabled(enabled.value_or(frame_ == nullptr || id == kCommandExit || id == kCommandAbout ||
                                        id == kCommandViewStatusBar));
    if (const ViewCommandRow* row = ViewCommandOf(id)) {
      const glyfedx::CommandState state = view_->OnUpdateCommand(row->viewCommand);
      if (action->isCheckable()) action->setChecked(state.checked);
      if (!state.text.empty()) {
        const QString text = QString::fromStdString(state.text);
        // The shortcut was set once in BuildMenus, so the key after the tab is dropped from a
        // changing text. "Undo Place Object" with a tab and Ctrl+Z shows as "Undo Place Object";
        // with no tab, left(-1) returns the whole text.
        action->setText(text.left(text.indexOf('\t')));
      }
    }
  }
  // The drawing toolbar is shared by the symbol windows, so its visibility says something about
  // this view only while this view is the active one. Otherwise the last remembered state is
  // shown.
  if (frame_ && frame_->m_activeSymbolView == this) m_toolbarVisible = frame_->DrawingToolBar()->isVisible();
  if (QAction* toolbar = MenuAction(kCmdSymbolToolbar)) toolbar->setChecked(m_toolbarVisible);
}

// The result has three cases: true or false for a command this view handles, and no value for an
// id that is not its own. BuildMenus depends on that difference.
std::optional<bool> CSymbolView::CommandEnabled(int id) const {
  switch (id) {
    case kCmdSymbolSave: return doc_.IsModified();
    case kCmdSymbolClose:
    case kCmdSymbolSaveAs:
    case kCmdSetZoom:
    case kCmdSymbolToolbar:
    case kCmdSymbolPrint:
    case kCmdSymbolPrintPreview:
    case kCmdViewPinList:
    // This id has a row in kViewCommands too, but the case here answers before the hosted view is
    // asked.
    case 32791:  // Set Thickness: always
      return true;
    case kCmdSetDigitalCondition:
    case kCmdSetDigitalOperation:
    case kCmdSetStateCondition:
    case kCmdSetStateOperation: return doc_.StateCommandsEnabled();
    case kCmdGroup:
    case kCmdUngroup: return !doc_.Hosted().m_selection.empty();
    default: break;
  }
  if (const ViewCommandRow* row = ViewCommandOf(id)) return view_->OnUpdateCommand(row->viewCommand).enabled;
  return std::nullopt;
}

std::optional<bool> CSymbolView::CommandChecked(int id) const {
  if (!IsTool(id)) return std::nullopt;
  // The row is used without a null test because each id that IsTool accepts is in kViewCommands.
  return view_->OnUpdateCommand(ViewCommandOf(id)->viewCommand).checked;
}

// Returns true for every id this view knows, even when the command is disabled and nothing is
// done, and false for an id that is not its own. Most commands end in a refresh of the menus and
// the frame's buttons, because they can change what is enabled.
bool CSymbolView::OnCommand(int id) {
  switch (id) {
    case kCmdSymbolClose:
      // Returns at once and skips the refresh below: the window is deleted when a close is
      // accepted, and a view on its way out has no states to update.
      if (auto* window = qobject_cast<QMdiSubWindow*>(parentWidget())) window->close();
      return true;
    case kCmdSymbolSave:
      // The rule is tested again here because a command can arrive by its id without passing
      // through a disabled menu item.
      if (doc_.IsModified()) doc_.OnFileSave();
      break;
    case kCmdSymbolSaveAs: doc_.OnFileSaveAs(); break;
    case kCmdSetDigitalCondition:
    case kCmdSetDigitalOperation:
    case kCmdSetStateCondition:
    case kCmdSetStateOperation:
      if (!doc_.StateCommandsEnabled()) return true;
      if (id == kCmdSetDigitalCondition) doc_.OnSetDigitalCondition();
      if (id == kCmdSetDigitalOperation) doc_.OnSetDigitalOperation();
      if (id == kCmdSetStateCondition) doc_.OnSetStateCondition();
      if (id == kCmdSetStateOperation) doc_.OnSetStateOperation();
      // These edits go through the document and not the hosted view, so the repaint is requested
      // here.
      view_->viewport()->update();
      break;
    case kCmdSetZoom: OnSetZoom(); break;
    case kCmdSymbolToolbar: OnViewToolbar(); break;
    case kCmdSymbolPrint: view_->OnFilePrint(false); break;
    case kCmdSymbolPrintPreview: OnFilePrintPreview(); break;
    case kCmdViewPinList: view_->OnViewPinlist(); break;
    case kCmdGroup: view_->DoOnEditGroup(); break;
    case kCmdUngroup: view_->DoOnEditUngroup(); break;
    default:
      if (const ViewCommandRow* row = ViewCommandOf(id)) {
        if (!view_->OnUpdateCommand(row->viewCommand).enabled) return true;
        view_->OnCmdMsg(row->viewCommand);
        break;
      }
      return false;
  }
  UpdateMenuStates();
  if (frame_) frame_->RefreshCommandStates();
  return true;
}

bool CSymbolView::OnIdle(int) {
  // The buttons follow the document, as the menus do when they open.
  if (frame_ && frame_->m_activeSymbolView == this) frame_->RefreshCommandStates();
  // A drag held outside the window keeps scrolling, a line each idle turn.
  return view_->IdleAutoScroll();
}

void CSymbolView::OnInitialUpdate() {
  // The factor is kept in the program-wide context, so it is set back to 1 before the view's first
  // update, as PrintPage does before it draws.
  KettrinContext::Get().textScaleFactor = 1.0;
  view_->OnInitialUpdate();
  PlaceSymbolInView();
  view_->SetTool(glyfedx::ToolSelect);
}

void CSymbolView::PlaceSymbolInView() {
  // Needs the symbol that OnNewDocument loads. Without one nothing is placed and the view is just
  // repainted.
  if (glyfedx::CSymbolTemplate* symbol = doc_.Symbol()) symbol->PlaceOnPinGrid();
  view_->viewport()->update();
}

glyfedx::Point CSymbolView::SnapToGrid(int x, int y) const { return view_->SnapToGrid(x, y); }

glyfedx::Point CSymbolView::SnapOffsetToPinPitch(int dx, int dy) {
  auto snap = [](int v) {
    // Rounds the size to the nearest multiple of 32 and puts the sign back afterwards, so both
    // directions behave alike and halves go away from zero. 47 gives 1.97, cut to 1, so 32; 48
    // gives 2.0, so 64; -48 gives -64; 15 gives 0.
    const int n = static_cast<int>(std::abs(v) / static_cast<double>(kPinPitch) + 0.5) * kPinPitch;
    return v < 0 ? -n : n;
  };
  return {snap(dx), snap(dy)};
}

glyfedx::Point CSymbolView::TruncateOffsetToPinPitch(int dx, int dy) {
  return glyfedx::CSymbolTemplate::TruncateToGrid(dx, dy, 4);
}

QSize CSymbolView::GetScrollTotal() const {
  const int total = static_cast<int>(view_->m_dZoom * glyfedx::CGlyfedDoc::kExtent);
  return {total, total};
}

void CSymbolView::OnActivateView(bool activate) {
  if (!frame_) return;
  if (activate) {
    // For the view that is already active the bars are left as they are, so a drawing toolbar the
    // user has hidden stays hidden. The menus and the active glyfedx view are set either way.
    if (frame_->m_activeSymbolView != this) {
      frame_->m_symbolPreview = false;
      frame_->m_activeSymbolView = this;
      ShowBars(true);
    }
    frame_->ShowWindowMenus(menus_);
    glyfedx::SetActiveSymbolView(view_);
  } else if (frame_->m_activeSymbolView == this) {
    frame_->m_activeSymbolView = nullptr;
    frame_->DrawingToolBar()->hide();
    // During a print preview the standard bars stay hidden even though the view is deactivated;
    // OnFilePrintPreview has hidden them and set the flag.
    if (!frame_->m_symbolPreview) {
      frame_->StandardToolBar()->show();
      frame_->CommandBar()->show();
    }
  }
}

void CSymbolView::OnSetZoom() {
  glyfedx::CZoomFactorDlg dialog(this, view_->m_dZoom, kMaximumZoom);
  // Cancel leaves the zoom as it was.
  if (dialog.exec() != QDialog::Accepted) return;
  view_->SetZoom(dialog.m_dZoom);
}

void CSymbolView::OnViewToolbar() {
  // Starts from what is really on screen, because the bar can be shown or hidden without this
  // command. If it was hidden while m_toolbarVisible was still true, the value read is false, the
  // toggle makes it true and the bar comes back.
  if (frame_ && frame_->m_activeSymbolView == this) m_toolbarVisible = frame_->DrawingToolBar()->isVisible();
  m_toolbarVisible = !m_toolbarVisible;
  if (frame_) frame_->DrawingToolBar()->setVisible(m_toolbarVisible);
}

void CSymbolView::OnFilePrintPreview() {
  if (frame_) {
    frame_->DrawingToolBar()->hide();
    frame_->StandardToolBar()->hide();
    frame_->CommandBar()->hide();
    frame_->m_symbolPreview = true;
  }
  view_->OnFilePrintPreview();
  // The preview has closed: the view is active again.
  if (frame_ && qobject_cast<QMdiSubWindow*>(parentWidget()) == frame_->WorkArea()->activeSubWindow()) {
    // OnActivateView does its full work only for a view that is not yet active. Clearing the entry
    // first makes it end the preview state and switch the bars back, which it would otherwise
    // skip.
    frame_->m_activeSymbolView = nullptr;
    OnActivateView(true);
  }
}

void CSymbolView::PrintPage(QPainter& painter, int dpiX, int dpiY, const QSize& page) {
  KettrinContext::Get().textScaleFactor = 1.0;
  view_->PrintPage(painter, dpiX, dpiY, page);
}

// ---- The child window -----------------------------------------------------------------------

CSymbolFrame::CSymbolFrame(CMainFrame* frame) : doc_(std::make_unique<CSymbolDocument>()) {
  setObjectName("CSymbolFrame");
  setAttribute(Qt::WA_DeleteOnClose);
  // The view keeps a reference to the document, which the initializer list has already made.
  view_ = new CSymbolView(*doc_, frame, this);
  setWidget(view_);
  doc_->dialogParent = this;
  // Set before CreateSymbolWindow gives the first title, so that title reaches the window too. The
  // callback holds a pointer to this window, which owns the document that stores it.
  doc_->titleChanged = [this](const std::string& title) { setWindowTitle(QString::fromStdString(title)); };
}

// Left to the automatic order, the member doc_ would be destroyed before the base class deletes
// its child widgets, and the view would still refer to it.
CSymbolFrame::~CSymbolFrame() {
  // The view points into the document: it goes first.
  delete view_;
  view_ = nullptr;
}

void CSymbolFrame::closeEvent(QCloseEvent* event) {
  if (doc_->IsModified()) {
    const platform::Answer answer =
        platform::ShowMessage("Save changes to " + doc_->GetTitle() + "?", kMainWindowTitle,
                              platform::Buttons::YesNoCancel, platform::Icon::Warning);
    // The save runs only after Yes. It fails when the pins question is declined, the name dialog
    // is cancelled or the store refuses, and the window then stays open with its changes. No
    // closes it and drops them.
    if (answer == platform::Answer::Cancel || (answer == platform::Answer::Yes && !doc_->DoFileSave())) {
      event->ignore();
      return;
    }
  }
  // The window is done with: a dialog hidden for it comes back now.
  RestoreHiddenDialog();
  QMdiSubWindow::closeEvent(event);
}

CSymbolFrame* CreateSymbolWindow(QMdiArea* mdiArea, const glyfedx::CSymbolTemplate* symbolToOpen) {
  if (!mdiArea) return nullptr;
  // Null when the area is not inside a CMainFrame; the window then works without the frame's bars,
  // menus and routing.
  auto* frame = dynamic_cast<CMainFrame*>(mdiArea->window());
  if (frame) FollowActivation(mdiArea, frame);
  // The window deletes itself on an accepted close, so the pointer returned to the caller is valid
  // only until then.
  auto* window = new CSymbolFrame(frame);
  CSymbolDocument& document = window->Document();
  // The title comes before OnNewDocument, which replaces it with the symbol's name when one is
  // opened. A number is used up either way: a new symbol, an opened "X" and another new one are
  // titled "Symbol document1", "X" and "Symbol document3".
  document.SetTitle(kSymbolDocumentName + std::to_string(++UntitledCount()));
  document.OnNewDocument(symbolToOpen);
  mdiArea->addSubWindow(window);
  window->resize(mdiArea->size() * 3 / 4);
  window->show();
  window->SymbolView()->OnInitialUpdate();
  mdiArea->setActiveSubWindow(window);
  window->SymbolView()->View()->setFocus();
  return window;
}

bool RunSymbolCommand(CKettrinApp& app, int mode) {
  CSymbolSelectDlg dialog(app, std::string(), mode, app.MainWindow());
  if (dialog.exec() != QDialog::Accepted) return false;
  if ((mode == 1 || mode == 6) && dialog.m_bEditPicture && dialog.Symbol()) {
    // Opened from a command, not for a dialog: no dialog comes back when the window goes.
    KettrinContext::Get().dialogHiddenForSymbol = nullptr;
    // The dialog is a local object, so the window is opened on a copy that does not depend on it.
    KettrinContext::Get().symbolToOpen = dialog.CopyOfSymbol();
    OpenNewSymbolWindow(app);
  }
  return true;
}

CSymbolFrame* OpenNewSymbolWindow(CKettrinApp& app) {
  // Installs the maker on demand, so this also works when InstallSymbolWindows has not been run.
  // The result is null when the window made is not a CSymbolFrame.
  if (!app.symbolWindowMaker) InstallSymbolWindowMaker(app);
  return dynamic_cast<CSymbolFrame*>(app.OpenNewSymbolWindow());
}

void InstallSymbolWindowMaker(CKettrinApp& app) {
  // The work area is looked up each time a window is made, not now. The application is held by
  // reference and has to outlive the stored function.
  app.symbolWindowMaker = [&app](const glyfedx::CSymbolTemplate* symbol) -> QMdiSubWindow* {
    return CreateSymbolWindow(app.WorkArea(), symbol);
  };
}

void InstallSymbolWindows(CKettrinApp& app) {
  InstallSymbolWindowMaker(app);
  const auto newSymbol = [&app] {
    // A symbol still pending from an earlier request would otherwise be opened in place of an
    // empty one.
    KettrinContext::Get().symbolToOpen.reset();
    OpenNewSymbolWindow(app);
  };
  RegisterCommand(32826, newSymbol);
  RegisterCommand(32786, newSymbol);
  Choosers().symbol = [&app](int mode) { RunSymbolCommand(app, mode); };
  // The application's symbol choosers run the two selection dialogs.
  app.chooserDialogs.symbol = [&app](const std::string& name, int mode, QWidget* parent,
                                     std::string& chosenName,
                                     std::unique_ptr<glyfedx::CSymbolTemplate>& chosen, bool& editPicture) {
    CSymbolSelectDlg dialog(app, name, mode, parent);
    // On Cancel the caller's name, symbol and picture flag keep their values.
    if (dialog.exec() != QDialog::Accepted) return false;
    chosen = dialog.CopyOfSymbol();
    if (chosen) chosenName = chosen->m_strName;
    editPicture = dialog.m_bEditPicture;
    return true;
  };
  app.chooserDialogs.symbols = [&app](QWidget* parent,
                                      std::vector<std::unique_ptr<glyfedx::CSymbolTemplate>>& chosen) {
    CSelectSymbolsDlg dialog(app, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    chosen = std::move(dialog.m_chosenSymbols);
    return true;
  };
  // The package, device and model editors choose their symbols through the application, so
  // that "Edit Picture..." hides them while the symbol is edited.
  KettrinContext::Get().chooseSymbol = [&app](std::string& name,
                                              std::unique_ptr<glyfedx::CSymbolTemplate>& chosen,
                                              QWidget* parent) {
    glyfedx::CSymbolTemplate* symbol = nullptr;
    if (!app.ChooseSymbol(name, symbol, 0, parent)) return false;
    // The application hands the symbol back as a plain pointer, and chosen takes ownership of it
    // here. A symbol that chosen held before is deleted, and that happens only after a successful
    // choice.
    chosen.reset(symbol);
    return true;
  };
  // Edit Symbol, Copy Symbol and Delete Symbol: the dialog in modes 1, 4 and 3.
  for (const auto& [id, mode] : {std::pair{32781, 1}, std::pair{32914, 4}, std::pair{32827, 3}})
    RegisterCommand(id, [&app, mode = mode] {
      // Tested each time the command runs, so a database opened after start-up is seen. The mode
      // is copied into the function because the loop variable is gone by then.
      if (!app.GetDatabase()) {
        platform::ShowMessage(kOpenDatabaseFirst, "Alert", platform::Buttons::Ok);
        return;
      }
      RunSymbolCommand(app, mode);
    });
  glyfedx::InstallPropertyDialogs(app.MainWindow());
  InstallSymbolDialogs(app.MainWindow());
}

}  // namespace kettrin
