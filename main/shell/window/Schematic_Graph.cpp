/*
 * Runs a project window of six tab panes, three over three, whose sizes and splitters are computed
 * by hand. A form sits in a TFormDisplay, that in a TTabSheet, and that is a page of a
 * TPageControl; look-ups walk this chain both ways. Layout commands set the row sizes, call
 * Relayout, then empty the panes they shrink. Clicks and focus lead to ChangeActiveForm, which
 * deactivates the old form before it activates the new one. Page 0 of a pane is meant for its
 * blank sheet, so a count of 1 means an empty pane.
 */
#include "Schematic_Graph.h"

#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/graphs/ui/TableWindow.h"

#include <QAction>
#include <QMenu>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

#include "MainFormUnit.h"
#include "ShellDialogs.h"
#include "TSchematicForm.h"
#include "TextForms.h"
#include "appClass.h"
#include "common/SkemoraDispatch.h"
#include "platform/Assert.h"
#include "platform/Messages.h"
#include "platform/automation/Hosting.h"
#include "platform/automation/TypedCall.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/ProjectGraphDoc.h"
#include "zantrax/projects/TextDoc.h"

namespace zantrax {

namespace {

// The length is passed along because a string_view need not end in a null character.
QString Schematic_GraphQ(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Makes the holder's layout on first use and reuses it later, so the holder must not have a layout
// of another type: the cast is unchecked. Adding the child also makes the holder its parent. A
// null child only prepares the layout.
void FillWith(QWidget* holder, QWidget* child) {
  auto* layout = static_cast<QVBoxLayout*>(holder->layout());
  if (!layout) {
    layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
  }
  if (child) layout->addWidget(child);
}

// Goes by the document's parent in the element list, and gives null when there is no parent or it
// is not a project. Schematic documents are asked through their own GetProject instead, as the
// callers show.
CCircuitProject* ProjectOfDocument(CDocument* document) {
  if (!document) return nullptr;
  CElementInList* parent = document->GetParent();
  return parent && parent->IsCircuitProject() ? static_cast<CCircuitProject*>(parent) : nullptr;
}

// The program's main window, when the application has one.
TMainForm* MainWindow() {
  return shell::App ? dynamic_cast<TMainForm*>(shell::App->m_mainForm) : nullptr;
}

// The main window's layout drop-down item of a layout index, or null.
QAction* LayoutItem(int index) {
  TMainForm* main = MainWindow();
  if (!main || !main->PopupMenuLayout) return nullptr;
  const QList<QAction*> items = main->PopupMenuLayout->actions();
  return index >= 0 && index < items.size() ? items[index] : nullptr;
}

}  // namespace

// ---- The chain.

CWindow* ChainParent(const QWidget* widget) {
  // The search starts at the parent, so a widget that is itself a CWindow is not its own answer.
  // The cast at each step lets plain Qt widgets in between be skipped.
  for (QWidget* p = widget ? widget->parentWidget() : nullptr; p; p = p->parentWidget())
    if (auto* c = dynamic_cast<CWindow*>(p)) return c;
  return nullptr;
}

QWidget* ChainWidget(CWindow* window) { return dynamic_cast<QWidget*>(window); }

// Gives null for a widget that has been taken out of the window, since it relies on the parent
// links alone. Code run from a form's destructor therefore needs the form to be still in its
// place.
TTabCircuitsForm* WindowOf(const QWidget* widget) {
  for (QWidget* p = widget ? widget->parentWidget() : nullptr; p; p = p->parentWidget())
    if (auto* w = dynamic_cast<TTabCircuitsForm*>(p)) return w;
  return nullptr;
}

TFormDisplay::TFormDisplay(QWidget* parent) : QWidget(parent) {
  setObjectName("FormDisplay");
  // The layout is made here, before there is a form, so TakeForm can use layout() without a check.
  FillWith(this, nullptr);
}

// Null only makes the display forget its form. Taking a form out of the layout is the work of
// TakeForm.
void TFormDisplay::SetForm(QWidget* form) {
  if (m_form == form) return;
  m_form = form;
  if (form) FillWith(this, form);
}

// Hands the form over without a parent, so the caller now owns it and must place or delete it.
// Removing the parent also hides the widget until it is shown again.
QWidget* TFormDisplay::TakeForm() {
  QWidget* form = m_form;
  m_form = nullptr;
  if (form) {
    layout()->removeWidget(form);
    form->setParent(nullptr);
  }
  return form;
}

CWindow* TFormDisplay::ActiveForm() const { return dynamic_cast<CWindow*>(m_form.data()); }

// The tags given in this code are 0 for schematics, 1 for text, netlist and graph sheets, and 2
// for tables and the blank sheet.
TTabSheet::TTabSheet(QWidget* parent, int tag) : QWidget(parent), m_tag(tag) {}

// QTabWidget keeps its pages in an inner stacked widget, so the pane is not the sheet's direct
// parent and has to be searched for.
TPageControl* TTabSheet::Pane() const {
  for (QWidget* p = parentWidget(); p; p = p->parentWidget())
    if (auto* pane = dynamic_cast<TPageControl*>(p)) return pane;
  return nullptr;
}

// In a pane the tab text counts; a sheet outside one falls back on its window title. SetCaption
// writes both, so the two agree when a sheet moves.
QString TTabSheet::Caption() const {
  TPageControl* pane = Pane();
  return pane ? pane->tabText(pane->indexOf(const_cast<TTabSheet*>(this))) : windowTitle();
}

void TTabSheet::SetCaption(const QString& caption) {
  setWindowTitle(caption);
  if (TPageControl* pane = Pane()) pane->setTabText(pane->indexOf(this), caption);
}

TFormDisplay* TTabSheet::Display() const {
  // By its type: the display has no meta-object of its own, so findChild would take any child
  // widget for it.
  for (QObject* child : children())
    if (auto* display = dynamic_cast<TFormDisplay*>(child)) return display;
  return nullptr;
}

TPageControl::TPageControl(QWidget* parent, TTabCircuitsForm* window, const char* position)
    : QTabWidget(parent), m_window(window), m_position(position) {
  setObjectName(QString("PageControl") + position);
  // A minimum of 1 by 1 lets the layouts squeeze an unused pane down to a single pixel; a tab
  // widget's usual minimum would keep it wide.
  setMinimumSize(1, 1);
  // The blank sheet is added first and so gets index 0. Loops over documents stop at index 1 to
  // leave it where it is.
  m_blank = new TTabSheet(nullptr, 2);
  m_blank->setObjectName(QString("TabSheet") + position + "Blank");
  addTab(m_blank, "Blank");
  InstallTabDrag(this);
  // A click on a tab (never a change the program makes) shows it and makes its form active.
  connect(this, &QTabWidget::tabBarClicked, this, [this](int index) {
    // Qt reports -1 for a click beside the tabs. The index must be set before the call to the
    // window, which reads the pane's active sheet to find the form to activate.
    if (index >= 0) setCurrentIndex(index);
    if (m_window) m_window->PageControlTLChange(this);
  });
}

TTabSheet* TPageControl::Sheet(int index) const { return dynamic_cast<TTabSheet*>(widget(index)); }

TTabSheet* TPageControl::ActiveSheet() const { return dynamic_cast<TTabSheet*>(currentWidget()); }

// Hides only the tab in the bar. The sheet stays a page of the pane and still counts in count().
void TPageControl::SetTabShown(TTabSheet* sheet, bool shown) {
  const int at = indexOf(sheet);
  if (at >= 0) tabBar()->setTabVisible(at, shown);
}

bool TPageControl::TabShown(TTabSheet* sheet) const {
  const int at = indexOf(sheet);
  return at >= 0 && tabBar()->isTabVisible(at);
}

void TPageControl::mousePressEvent(QMouseEvent* event) {
  QTabWidget::mousePressEvent(event);
  if (m_window) m_window->PageControlTLChange(this);
}

void TPageControl::focusInEvent(QFocusEvent* event) {
  QTabWidget::focusInEvent(event);
  if (m_window) m_window->PageControlTCEnter(this);
}

TPanel::TPanel(QWidget* parent, const char* name) : QWidget(parent) { setObjectName(name); }

void TPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (onResize) onResize();
}

// The splitter changes a size that belongs to the window through the size pointer, so that integer
// must outlive it. The grows factor is 1 when moving right or down enlarges that size, and -1 when
// it shrinks it.
TSplitter::TSplitter(QWidget* parent, const char* name, bool vertical, int* size, int grows,
                     std::function<void()> relayout)
    : QWidget(parent),
      m_vertical(vertical),
      m_size(size),
      m_grows(grows),
      m_relayout(std::move(relayout)) {
  setObjectName(name);
  setCursor(vertical ? Qt::SplitHCursor : Qt::SplitVCursor);
}

void TSplitter::mousePressEvent(QMouseEvent* event) {
  // Screen coordinates are used because the splitter itself moves during the drag, which would
  // shift positions measured within it.
  m_start =
      m_vertical ? event->globalPosition().toPoint().x() : event->globalPosition().toPoint().y();
  m_startSize = *m_size;
}

void TSplitter::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  // The size is worked out from the start of the drag, so rounding or missed moves do not add up.
  // With a bottom height of 200 and a factor of -1, dragging 30 pixels down gives 170. The size
  // never falls below 1.
  const int at =
      m_vertical ? event->globalPosition().toPoint().x() : event->globalPosition().toPoint().y();
  *m_size = std::max(1, m_startSize + m_grows * (at - m_start));
  if (m_relayout) m_relayout();
}

// ---- The forms shown until their own windows exist.

CDocument* AppActiveDocument() {
  // Reading has a side effect: when the application's document is no longer the one
  // GetActiveDocument reports, it is forgotten and null is returned. SetAppActiveDocument sets
  // both together for that reason.
  if (!shell::App) return nullptr;
  if (shell::App->m_activeDoc && GetActiveDocument() != shell::App->m_activeDoc)
    shell::App->m_activeDoc = nullptr;
  return shell::App->m_activeDoc;
}

void SetAppActiveDocument(CDocument* document) {
  if (shell::App) shell::App->m_activeDoc = document;
  SetActiveDocument(document);
}

namespace {
constexpr std::uint8_t kRunPaused = 1;
}  // namespace

// Ends in one of three states. The controls are disabled when another project's session is running
// or paused, updated from the live run when this project owns the session, and idle in the
// remaining cases, including a null project without a session.
void ShowRunControlsFor(CCircuitProject* project) {
  if (!shell::App) return;
  // A session its closed project let go of runs nothing: it holds no other project's controls.
  CCircuitProject* owner =
      shell::App->LiveSessionExists() ? shell::App->LiveSessionProject() : nullptr;
  // Another project's session holds the controls while its run goes on or is paused; one that
  // ended or was reset leaves them to this project, whose run starts a session of its own.
  const bool ownerRuns =
      owner && (shell::App->IsSimulating() || owner->GetRunState() == kRunPaused);
  if (owner && owner != project)
    ownerRuns ? shell::App->DisableRunControls() : shell::App->ShowIdleState();
  else if (owner && shell::App->m_liveRun)
    shell::App->m_liveRun->UpdateRunControls();
  else
    shell::App->ShowIdleState();
}

// The title is kept in several places, which all have to follow: the document, the form, the
// widget around the form and the tab. A document without a form or a tab simply skips those steps.
void RetitleSchematic(CCktDoc& doc, const std::string& title) {
  doc.SetTitle(title);
  if (auto* form = dynamic_cast<QWidget*>(doc.GetForm())) {
    if (QWidget* display = form->parentWidget())
      display->setWindowTitle(QString::fromStdString(title));
    form->setWindowTitle(QString::fromStdString(title));
  }
  // The tab follows, as a renamed graph's does.
  if (CWindow* sheet = doc.GetTabSheet())
    if (auto* tabbed = dynamic_cast<TTabCircuitsForm*>(doc.GetProjectForm()))
      tabbed->SetSheetCaption(sheet, title);
}

PlainResultForm::PlainResultForm(bool table, QWidget* parent) : QWidget(parent), m_table(table) {
  // The name is more than a label: FindForm treats a form with an empty object name as absent, so
  // without it the sheet would look empty.
  setObjectName(table ? "TableForm" : "GraphForm");
}

// Clears the window's and the document's pointers to this form, but only where they still point
// here, so a form that has since taken its place is not disturbed.
PlainResultForm::~PlainResultForm() {
  if (TTabCircuitsForm* window = WindowOf(this); window && window->m_activeForm == this)
    window->m_activeForm = nullptr;
  if (m_document && m_document->GetForm() == this) m_document->SetForm(nullptr);
}

void PlainResultForm::Activate() {
  if (!shell::App) return;
  if (TTabCircuitsForm* window = WindowOf(this)) {
    // The window and the active form are recorded before the menus change, so code that runs from
    // the menu calls already sees this form as the one in use.
    shell::App->m_activeProjectForm = window;
    window->m_activeForm = this;
  }
  if (m_table) {
    shell::App->UseTableMenu();
    shell::App->ShowTableSideButtons();
  } else {
    shell::App->UseGraphMenu();
    shell::App->ShowGraphSideButtons();
  }
  // Without a document there is no remembered side page, and -1 is passed instead.
  shell::App->ShowSidePageOnActivation(m_table ? shell::MenuKind::Table : shell::MenuKind::Graph,
                                       m_document ? m_document->m_sidePanelTag : -1);
}

void PlainResultForm::Deactivate() {
  if (shell::App && !shell::App->m_keepMenus) shell::App->UpdateMainMenu();
}

// ---- The window.

TTabCircuitsForm::TTabCircuitsForm(QWidget* parent) : QWidget(parent) {
  setObjectName("TabCircuitsForm");
  setMinimumSize(220, 200);
  PanelBase = new TPanel(this, "PanelBase");
  PanelTop = new TPanel(PanelBase, "PanelTop");
  PanelBottom = new TPanel(PanelBase, "PanelBottom");
  // One callback serves the splitters and the base panel: they change a size, and this places the
  // widgets again from it.
  const auto relayout = [this] { Relayout(); };
  // The factor is -1 because the bottom height shrinks as the splitter moves down. The right-hand
  // splitters below use -1 for the same reason, while the left-hand ones use 1.
  SplitterTopBottom =
      new TSplitter(PanelBase, "SplitterTopBottom", false, &m_bottomHeight, -1, relayout);
  PageControlTL = new TPageControl(PanelTop, this, "TL");
  PageControlTC = new TPageControl(PanelTop, this, "TC");
  PageControlTR = new TPageControl(PanelTop, this, "TR");
  PageControlBL = new TPageControl(PanelBottom, this, "BL");
  PageControlBC = new TPageControl(PanelBottom, this, "BC");
  PageControlBR = new TPageControl(PanelBottom, this, "BR");
  SplitterTL = new TSplitter(PanelTop, "SplitterTL", true, &m_top.leftWidth, 1, relayout);
  SplitterTR = new TSplitter(PanelTop, "SplitterTR", true, &m_top.rightWidth, -1, relayout);
  SplitterBL = new TSplitter(PanelBottom, "SplitterBL", true, &m_bottom.leftWidth, 1, relayout);
  SplitterBR = new TSplitter(PanelBottom, "SplitterBR", true, &m_bottom.rightWidth, -1, relayout);
  m_top.leftSplitter = m_top.rightSplitter = 5;
  m_bottom.leftSplitter = m_bottom.rightSplitter = 1;
  // Top row first, left to right, then the bottom row. Searches such as GetProject take the first
  // match in this order.
  m_panes = {PageControlTL, PageControlTC, PageControlTR,
             PageControlBL, PageControlBC, PageControlBR};
  for (TPageControl* pane : m_panes)
    pane->tabBar()->setFixedHeight(std::max(15, pane->tabBar()->sizeHint().height()));
  // Relayout sets this panel's geometry again, but an unchanged size sends no new resize event, so
  // the callback does not call itself endlessly.
  PanelBase->onResize = relayout;
  PopupMenuGraph = new QMenu(this);
  PopupMenuGraph->setObjectName("PopupMenuGraph");
  RenameGraph1 = PopupMenuGraph->addAction("Rename Tab...");
  RenameGraph1->setObjectName("RenameGraph1");
  // The pane is read when the action is triggered, not now, since one menu serves all the panes
  // and ShowPopupMenu records which one was clicked.
  connect(RenameGraph1, &QAction::triggered, this, [this] { RenameGraph1Click(m_popupPane); });
  CloseTab = PopupMenuGraph->addAction("Close Tab");
  CloseTab->setObjectName("CloseTab");
  CloseTab->setEnabled(false);
  connect(CloseTab, &QAction::triggered, this, [this] { CloseTabClick(m_popupPane); });
  for (TPageControl* pane : m_panes) {
    pane->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(pane, &QWidget::customContextMenuRequested, this,
            [this, pane](const QPoint& at) { ShowPopupMenu(pane, at); });
  }
  PanelBottom->hide();
  m_currentPane = PageControlTC;
  Relayout();
}

TTabCircuitsForm::~TTabCircuitsForm() {
  // Set first so that focus and tab events caused by the deletions are ignored by the pane
  // handlers.
  m_closing = true;
  // The pages go while the window is whole: their forms look for it.
  for (TPageControl* pane : m_panes)
    for (int i = pane->count() - 1; i >= 1; --i) delete pane->widget(i);
  // The application must not keep a pointer to this window either, but it is cleared only if this
  // window is the one in use.
  m_activeForm = nullptr;
  m_currentSheet = nullptr;
  if (shell::App && shell::App->m_activeProjectForm == this)
    shell::App->m_activeProjectForm = nullptr;
}

void TTabCircuitsForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PanelBase->setGeometry(rect());
}

void TTabCircuitsForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only the first show sets the single layout; hiding and showing the window again keeps the
  // layout chosen since.
  if (m_shownOnce) return;
  m_shownOnce = true;
  Single1Click(LayoutItem(kSingle));
}

void TTabCircuitsForm::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  FormPaint();
}

void TTabCircuitsForm::Relayout() {
  PanelBase->setGeometry(rect());
  LayoutBase();
}

// With a height of 600, a splitter of 5 and a bottom height of 300, the bottom panel takes 300,
// the splitter starts at 295 and the top gets 295. A small window limits the bottom only for this
// pass: m_bottomHeight is unchanged, so enlarging the window brings the full height back.
void TTabCircuitsForm::LayoutBase() {
  const int w = PanelBase->width(), h = PanelBase->height();
  int topHeight = h - m_topBottomSplitter;
  if (m_bottomShown) {
    const int bottom = std::min(m_bottomHeight, std::max(0, h - m_topBottomSplitter));
    PanelBottom->setGeometry(0, h - bottom, w, bottom);
    topHeight = h - bottom - m_topBottomSplitter;
  }
  topHeight = std::max(0, topHeight);
  SplitterTopBottom->setGeometry(0, topHeight, w, m_topBottomSplitter);
  PanelTop->setGeometry(0, 0, w, topHeight);
  LayoutRow(PanelTop, m_top, PageControlTL, SplitterTL, PageControlTC, SplitterTR, PageControlTR);
  if (m_bottomShown)
    LayoutRow(PanelBottom, m_bottom, PageControlBL, SplitterBL, PageControlBC, SplitterBR,
              PageControlBR);
}

// The sides have fixed widths and the centre takes what is left. In a panel 1000 wide with sides
// of 333 and splitters of 5, the centre starts at 338 and is 324 wide, the right splitter starts
// at 662 and the right pane at 667. A centre with no room gets width 0, not a negative one.
void TTabCircuitsForm::LayoutRow(TPanel* panel, const Row& row, TPageControl* left,
                                 TSplitter* leftSplitter, TPageControl* centre,
                                 TSplitter* rightSplitter, TPageControl* right) {
  const int w = panel->width(), h = panel->height();
  left->setGeometry(0, 0, row.leftWidth, h);
  leftSplitter->setGeometry(row.leftWidth, 0, row.leftSplitter, h);
  right->setGeometry(w - row.rightWidth, 0, row.rightWidth, h);
  rightSplitter->setGeometry(w - row.rightWidth - row.rightSplitter, 0, row.rightSplitter, h);
  const int x = row.leftWidth + row.leftSplitter;
  centre->setGeometry(x, 0, std::max(0, w - row.rightWidth - row.rightSplitter - x), h);
}

// Takes a copy of the sizes along with the layout they belong to, so that RestoreKeptPanes can
// tell whether they still fit.
void TTabCircuitsForm::KeepPanes() {
  m_keptPanes = {m_layout, m_top, m_bottom, m_bottomHeight, m_bottomShown};
}

void TTabCircuitsForm::RestoreKeptPanes() {
  // The copy is used up by reading it, which leaves a default one behind.
  const KeptPanes kept = std::exchange(m_keptPanes, KeptPanes{});
  // A layout changed since has panes of its own.
  if (kept.layout != m_layout || kept.bottomShown != m_bottomShown) return;
  m_top = kept.top;
  m_bottom = kept.bottom;
  m_bottomHeight = kept.bottomHeight;
  Relayout();
}

// Records the state and shows or hides the panel, but places nothing: Relayout has to follow for
// the new height to take effect.
void TTabCircuitsForm::ShowBottom(bool shown, int height) {
  m_bottomShown = shown;
  m_bottomHeight = height;
  PanelBottom->setVisible(shown);
}

// Without a menu item the layout is still recorded and only the buttons' icons stay as they were.
void TTabCircuitsForm::BeginLayout(int index, QAction* item) {
  m_layout = index;
  if (TMainForm* main = MainWindow(); item && main)
    for (const char* name : {"LMDSpeedButtonLayout", "LMDSpeedButtonLayout2",
                             "LMDSpeedButtonLayout3", "LMDSpeedButtonLayout4"})
      if (auto* button = main->findChild<QToolButton*>(name)) button->setIcon(item->icon());
}

// Everything goes to the top centre pane, while the side panes shrink to one pixel. The present
// bottom height is passed back in, so hiding the bottom does not lose it. Tabs move with collapse
// off here and in the other layout commands, or an emptied pane could start another layout change.
void TTabCircuitsForm::Single1Click(QAction* item) {
  BeginLayout(kSingle, item);
  ShowBottom(false, m_bottomHeight);
  m_top = {1, 0, 1, 0};
  m_topBottomSplitter = 1;
  Relayout();
  for (TPageControl* from :
       {PageControlTL, PageControlTR, PageControlBL, PageControlBC, PageControlBR})
    MoveAllTabs(from, PageControlTC, false);
  m_paneCount = 1;
}

// The two panes are top left and top centre. For a width of 1000 the left one gets 500 and the
// centre 1000 - 1 - 1 - 505 = 493, the right pane and its splitter keeping one pixel each.
void TTabCircuitsForm::SideBySide1Click(QAction* item) {
  BeginLayout(kSideBySide, item);
  ShowBottom(false, m_bottomHeight);
  m_top = {PanelTop->width() / 2, 5, 1, 1};
  m_topBottomSplitter = 1;
  Relayout();
  MoveAllTabs(PageControlBL, PageControlTL, false);
  MoveAllTabs(PageControlTR, PageControlTC, false);
  MoveAllTabs(PageControlBC, PageControlTL, false);
  MoveAllTabs(PageControlBR, PageControlTC, false);
  m_paneCount = 2;
}

// The pair is top centre over bottom centre, and tabs stay in their own row: those of the top
// sides go to the top centre, those of the bottom sides to the bottom centre.
void TTabCircuitsForm::OneOverOne1Click(QAction* item) {
  BeginLayout(kOneOverOne, item);
  m_top = {1, 1, 1, 1};
  m_topBottomSplitter = 5;
  ShowBottom(true, PanelBase->height() / 2);
  m_bottom = {1, 1, 1, 1};
  Relayout();
  MoveAllTabs(PageControlTL, PageControlTC, false);
  MoveAllTabs(PageControlTR, PageControlTC, false);
  MoveAllTabs(PageControlBL, PageControlBC, false);
  MoveAllTabs(PageControlBR, PageControlBC, false);
  m_paneCount = 2;
}

// Top centre over bottom left and bottom centre. Tabs already in the bottom left stay, since that
// pane remains in use.
void TTabCircuitsForm::OneOverTwo1Click(QAction* item) {
  BeginLayout(kOneOverTwo, item);
  m_top = {1, 1, 1, 1};
  ShowBottom(true, PanelBase->height() / 2);
  m_topBottomSplitter = 5;
  m_bottom = {PanelBase->width() / 2, 5, 1, 1};
  Relayout();
  MoveAllTabs(PageControlTL, PageControlTC, false);
  MoveAllTabs(PageControlTR, PageControlTC, false);
  m_paneCount = 3;
  MoveAllTabs(PageControlBR, PageControlBC, false);
}

// Uses the left and centre pane of each row, so only tabs from the two right-hand panes have to
// move.
void TTabCircuitsForm::TwoOverTwo1Click(QAction* item) {
  BeginLayout(kTwoOverTwo, item);
  m_top = {PanelBase->width() / 2, 5, 1, 1};
  m_topBottomSplitter = 5;
  ShowBottom(true, PanelBase->height() / 2);
  m_bottom = {PanelBase->width() / 2, 5, 1, 1};
  Relayout();
  MoveAllTabs(PageControlTR, PageControlTC, false);
  MoveAllTabs(PageControlBR, PageControlBC, false);
  m_paneCount = 4;
}

// Shares the pane count of 4 with the two-over-two layout, so UpdateBlankTab steps down from both
// to the same smaller layout.
void TTabCircuitsForm::OneOverThree1Click(QAction* item) {
  BeginLayout(kOneOverThree, item);
  m_top = {1, 1, 1, 1};
  ShowBottom(true, PanelBase->height() / 2);
  m_topBottomSplitter = 5;
  const int third = PanelBase->width() / 3;
  m_bottom = {third, 5, third, 5};
  Relayout();
  MoveAllTabs(PageControlTL, PageControlTC, false);
  MoveAllTabs(PageControlTR, PageControlTC, false);
  m_paneCount = 4;
}

void TTabCircuitsForm::TwoOverThree1Click(QAction* item) {
  BeginLayout(kTwoOverThree, item);
  // The left pane takes 0.66 of the width to line up roughly with two of the three panes below: of
  // 1000 it gets 660, and the centre 1000 - 1 - 1 - 665 = 333.
  m_top = {static_cast<int>(std::lround(PanelBase->width() * 0.66)), 5, 1, 1};
  ShowBottom(true, PanelBase->height() / 2);
  m_topBottomSplitter = 5;
  const int third = PanelBase->width() / 3;
  m_bottom = {third, 5, third, 5};
  Relayout();
  MoveAllTabs(PageControlTR, PageControlTC, false);
  m_paneCount = 5;
}

// All the panes are in use here, so no tabs have to move.
void TTabCircuitsForm::ThreeOverThree1Click(QAction* item) {
  BeginLayout(kThreeOverThree, item);
  ShowBottom(true, PanelBase->height() / 2);
  const int third = PanelBase->width() / 3;
  m_top = {third, 5, third, 5};
  m_topBottomSplitter = 5;
  m_bottom = {third, 5, third, 5};
  Relayout();
  m_paneCount = 6;
}

// An index outside the eight layouts does nothing. A missing menu item is passed on as null, which
// BeginLayout accepts.
void TTabCircuitsForm::ApplyLayout(int index) {
  QAction* item = LayoutItem(index);
  switch (index) {
    case kSingle:
      Single1Click(item);
      break;
    case kSideBySide:
      SideBySide1Click(item);
      break;
    case kOneOverOne:
      OneOverOne1Click(item);
      break;
    case kOneOverTwo:
      OneOverTwo1Click(item);
      break;
    case kTwoOverTwo:
      TwoOverTwo1Click(item);
      break;
    case kOneOverThree:
      OneOverThree1Click(item);
      break;
    case kTwoOverThree:
      TwoOverThree1Click(item);
      break;
    case kThreeOverThree:
      ThreeOverThree1Click(item);
      break;
    default:
      break;
  }
}

void TTabCircuitsForm::MoveAllTabs(TPageControl* from, TPageControl* to, bool collapse) {
  if (!from || !to || from == to) return;
  // Counts down because moving a page out shifts the ones after it, and stops at 1 to leave the
  // blank sheet.
  for (int i = from->count() - 1; i >= 1; --i) {
    TTabSheet* page = from->Sheet(i);
    if (!page || from->tabText(i) == "Blank") continue;
    m_currentSheet = page;
    if (SchematicForm* form = FindSchematicForm(page)) {
      // A schematic is selected in its control, by title or by file name if the title is empty,
      // and its project made active before the tab moves.
      if (CCktDoc* doc = form->m_document) {
        form->m_ctl.SelectCircuit(doc->GetTitle().empty() ? std::string_view(doc->GetFileName())
                                                          : std::string_view(doc->GetTitle()));
        if (CCircuitProject* project = doc->GetProject();
            project && shell::App && shell::App->m_workspace)
          shell::App->m_workspace->SetActiveProject(project, false);
      }
    }
    MoveTab(page, from, collapse, to);
  }
  // The page left in the emptied pane gets its tab back, since ActivateTabSheet hides the blank
  // tab while documents are there.
  if (TTabSheet* active = from->ActiveSheet()) from->SetTabShown(active, true);
  UpdateBlankTab(to, collapse);
}

// Keeps the blank tab visible only while the pane has no document. With collapse on, an emptied
// pane also steps the window down to a smaller layout: 6 panes to 5, then 4, 3, 2 and 1. A null
// pane means the current one.
void TTabCircuitsForm::UpdateBlankTab(TPageControl* pane, bool collapse) {
  if (!pane) pane = m_currentPane;
  if (!pane) return;
  TTabSheet* blank = pane->BlankSheet();
  if (pane->count() == 1 && blank && pane->widget(0) == blank) {
    if (collapse && m_paneCount > 1) {
      switch (m_paneCount) {
        case 6:
          ApplyLayout(kTwoOverThree);
          break;
        case 5:
          ApplyLayout(kTwoOverTwo);
          break;
        case 4:
          ApplyLayout(kOneOverTwo);
          break;
        case 3:
          ApplyLayout(kSideBySide);
          break;
        default:
          ApplyLayout(kSingle);
          break;
      }
    }
    pane->SetTabShown(blank, true);
  } else if (blank) {
    pane->SetTabShown(blank, pane->count() < 2);
  }
}

void TTabCircuitsForm::SetCurrentSheet(CWindow* sheet) {
  m_currentSheet = dynamic_cast<TTabSheet*>(sheet);
}

void TTabCircuitsForm::ActivateTabSheet(CWindow* sheet) {
  ActivateTabSheet(dynamic_cast<TTabSheet*>(sheet));
}

// Marks one sheet as current across the whole window, so the highlights and colours of all panes
// are cleared before its own are set. It does not change m_activeForm; that is done by
// ChangeActiveForm and the forms' own activation.
void TTabCircuitsForm::ActivateTabSheet(TTabSheet* sheet) {
  if (!sheet) return;
  TPageControl* pane = sheet->Pane();
  if (!pane) return;
  for (TPageControl* p : m_panes)
    for (int i = 0; i < p->count(); ++i)
      if (TTabSheet* s = p->Sheet(i)) s->SetHighlighted(false);
  pane->setCurrentWidget(sheet);
  // A document is now shown, so the blank tab is hidden, unless the blank sheet is the one being
  // activated.
  if (pane->BlankSheet() != sheet) pane->SetTabShown(pane->BlankSheet(), false);
  sheet->SetHighlighted(true);
  m_currentPane = pane;
  m_currentSheet = sheet;
  for (TPageControl* p : m_panes)
    for (int i = 0; i < p->count(); ++i)
      if (TTabSheet* s = p->Sheet(i))
        if (TFormDisplay* display = s->Display()) {
          ZX_ASSERT(display->parentWidget() != nullptr);
          display->SetWindowColoured(false);
        }
  if (TFormDisplay* display = sheet->Display()) display->SetWindowColoured(true);
}

// ---- Look-ups.

TFormDisplay* TTabCircuitsForm::FindFormDisplay(TTabSheet* sheet) const {
  return sheet ? sheet->Display() : nullptr;
}

// A form without an object name counts as none, so each form that should be found needs a name
// before this is called.
CWindow* TTabCircuitsForm::FindForm(TTabSheet* sheet) const {
  TFormDisplay* display = FindFormDisplay(sheet);
  QWidget* form = display ? display->FormWidget() : nullptr;
  if (!form || form->objectName().isEmpty()) return nullptr;
  return display->ActiveForm();
}

SchematicForm* TTabCircuitsForm::FindSchematicForm(TTabSheet* sheet) const {
  CWindow* form = FindForm(sheet);
  return form && form->ClassNameIs("TSchematicForm") ? dynamic_cast<SchematicForm*>(form) : nullptr;
}

// Returns the general window type because two classes can answer to this class name, GraphWindow
// and PlainResultForm, as FindDocument shows.
CWindow* TTabCircuitsForm::FindGraphForm(TTabSheet* sheet) const {
  CWindow* form = FindForm(sheet);
  return form && form->ClassNameIs("TGraphForm") ? form : nullptr;
}

CWindow* TTabCircuitsForm::ActiveFormOfSheet(CWindow* sheet) const {
  return FindForm(dynamic_cast<TTabSheet*>(sheet));
}

// The class name picks the branch and the cast then confirms the type. Graph and table names are
// tried twice: first as the full windows, then as PlainResultForm, which is reached only if the
// first cast fails.
CDocument* TTabCircuitsForm::FindDocument(CWindow* form) {
  if (!form) return nullptr;
  if (form->ClassNameIs("TSchematicForm"))
    if (auto* f = dynamic_cast<SchematicForm*>(form)) return f->m_document;
  if (form->ClassNameIs("TTextForm"))
    if (auto* f = dynamic_cast<TextForm*>(form)) return f->GetDocument();
  if (form->ClassNameIs("TNetlistForm"))
    if (auto* f = dynamic_cast<TNetlistForm*>(form)) return f->m_document;
  if (form->ClassNameIs("TGraphForm"))
    if (auto* g = dynamic_cast<GraphWindow*>(form)) return g->Document();
  if (form->ClassNameIs("TTableForm"))
    if (auto* t = dynamic_cast<TableWindow*>(form)) return t->Document();
  if (form->ClassNameIs("TGraphForm") || form->ClassNameIs("TTableForm"))
    if (auto* f = dynamic_cast<PlainResultForm*>(form)) return f->m_document;
  return nullptr;
}

// Answers for the tab on top only, so a project in a hidden tab of this pane is not found.
// Schematics know their project directly; other documents are traced through their parent.
CCircuitProject* TTabCircuitsForm::GetPaneProject(TPageControl* pane) const {
  if (!pane || pane->currentIndex() < 0) return nullptr;
  TTabSheet* page = pane->ActiveSheet();
  if (!page || page->Pane() != pane) return nullptr;
  CDocument* doc = FindDocument(FindForm(page));
  if (!doc) return nullptr;
  if (doc->IsSchematicDoc()) return static_cast<CCktDoc*>(doc)->GetProject();
  return ProjectOfDocument(doc);
}

// The current pane has priority, so with two projects side by side the answer follows the pane in
// use.
CCircuitProject* TTabCircuitsForm::GetProject() const {
  if (CCircuitProject* p = GetPaneProject(m_currentPane)) return p;
  for (TPageControl* pane : m_panes)
    if (CCircuitProject* p = GetPaneProject(pane)) return p;
  return nullptr;
}

SchematicForm* TTabCircuitsForm::GetActiveSchematicForm() const {
  return m_activeForm && m_activeForm->ClassNameIs("TSchematicForm")
             ? dynamic_cast<SchematicForm*>(m_activeForm)
             : nullptr;
}

CCktDoc* TTabCircuitsForm::GetActiveSchematicDoc() const {
  SchematicForm* form = GetActiveSchematicForm();
  return form ? form->m_document : nullptr;
}

// Judged by the caption of each pane's current tab, so the text "Blank" has to match the one the
// pane gives its blank sheet.
bool TTabCircuitsForm::AllPanesBlank() const {
  for (TPageControl* pane : m_panes)
    if (pane->currentIndex() >= 0 && pane->tabText(pane->currentIndex()) != "Blank") return false;
  return true;
}

// A count of 2 means the blank sheet and one document, which must be the given sheet. Two
// documents in one pane, or one in another pane, give false.
bool TTabCircuitsForm::IsOnlyDocumentTab(TTabSheet* sheet) const {
  for (TPageControl* pane : m_panes) {
    if (pane->count() <= 1) continue;
    if (pane->count() == 2 && pane->ActiveSheet() == sheet) continue;
    return false;
  }
  return true;
}

bool TTabCircuitsForm::OtherPanesEmpty(TPageControl* pane) const {
  for (TPageControl* p : m_panes)
    if (p != pane && p->count() > 1) return false;
  return true;
}

// Accepts only a pane of this very window; null or a pane of another window gives null, which
// callers use to fall back or give up.
TPageControl* TTabCircuitsForm::PaneOf(CWindow* window) const {
  auto* pane = dynamic_cast<TPageControl*>(window);
  for (TPageControl* p : m_panes)
    if (p == pane) return p;
  return nullptr;
}

// ---- Tabs.

TTabSheet* TTabCircuitsForm::NewSheet(TPageControl* pane, const QString& caption, int tag,
                                      bool makeCurrent) {
  // Made without a parent, then owned by the pane once addTab has taken it. The display is put
  // inside afterwards, so the returned sheet is ready for ShowNewForm.
  auto* sheet = new TTabSheet(nullptr, tag);
  sheet->setObjectName("TabSheet");
  if (makeCurrent) {
    m_currentPane = pane;
    m_currentSheet = sheet;
  }
  pane->addTab(sheet, caption);
  sheet->setWindowTitle(caption);
  auto* display = new TFormDisplay(sheet);
  FillWith(sheet, display);
  return sheet;
}

// Needs a sheet from NewSheet, since the display and the pane are used unchecked. The form goes in
// first, so the sheet already has its content when it comes to the front.
void TTabCircuitsForm::ShowNewForm(TTabSheet* sheet, QWidget* form, bool activate) {
  sheet->Display()->SetForm(form);
  sheet->Pane()->setCurrentWidget(sheet);
  if (activate) ActivateTabSheet(sheet);
}

TTextForm* TTabCircuitsForm::NewTextTab(TPageControl* pane, std::string_view caption) {
  if (!pane) pane = m_currentPane;
  TTabSheet* sheet = NewSheet(pane, Schematic_GraphQ(caption), 1, true);
  auto* form = new TTextForm;
  ShowNewForm(sheet, form, true);
  return form;
}

TextForm* TTabCircuitsForm::NewTextSheet(CWindow* pageControl, std::string_view title) {
  // A page control that is not one of this window's panes falls back on the current pane.
  TPageControl* pane = PaneOf(pageControl);
  TTextForm* form = NewTextTab(pane ? pane : m_currentPane, title);
  // A project's window (its log) starts empty: its lines are the project's.
  form->SetText("");
  return form;
}

TNetlistForm* TTabCircuitsForm::NewNetlistTab(TPageControl* pane, std::string_view caption) {
  if (!pane) pane = m_currentPane;
  TTabSheet* sheet = NewSheet(pane, Schematic_GraphQ(caption), 1, true);
  auto* form = new TNetlistForm;
  ShowNewForm(sheet, form, true);
  return form;
}

PlainResultForm* TTabCircuitsForm::NewGraphTab(TPageControl* pane, int graphKey, int count,
                                               int chartKind) {
  (void)graphKey;
  (void)count;
  if (!pane) pane = m_currentPane;
  // The number is the page count before the sheet is added, plus one. The blank sheet counts, so
  // the first graph in an empty pane is "graph (2)".
  TTabSheet* sheet = NewSheet(pane, QString("graph (%1)").arg(pane->count() + 1), 1, true);
  auto* form = new PlainResultForm(false);
  // Other kinds are ignored and leave the form with its initial chart kind.
  if (chartKind == 0 || chartKind == 1 || chartKind == 2 || chartKind == 7)
    form->m_chartKind = chartKind;
  ShowNewForm(sheet, form, true);
  return form;
}

PlainResultForm* TTabCircuitsForm::NewNamedGraphTab(TPageControl* pane, std::string_view caption) {
  if (!pane) pane = m_currentPane;
  TTabSheet* sheet = NewSheet(pane, Schematic_GraphQ(caption), 1, true);
  auto* form = new PlainResultForm(false);
  ShowNewForm(sheet, form, true);
  return form;
}

PlainResultForm* TTabCircuitsForm::NewTableTab(TPageControl* pane) {
  if (!pane) pane = m_currentPane;
  // The sheet is not made current here, but ShowNewForm activates it a moment later, which sets
  // the current pane and sheet.
  TTabSheet* sheet = NewSheet(pane, QString("table (%1)").arg(pane->count() + 1), 2, false);
  auto* form = new PlainResultForm(true);
  ShowNewForm(sheet, form, true);
  return form;
}

PlainResultForm* TTabCircuitsForm::NewNamedTableTab(TPageControl* pane, std::string_view caption) {
  if (!pane) pane = m_currentPane;
  TTabSheet* sheet = NewSheet(pane, Schematic_GraphQ(caption), 2, false);
  auto* form = new PlainResultForm(true);
  ShowNewForm(sheet, form, true);
  return form;
}

// Brings the new sheet to the front without activating it: the highlight, the current sheet and
// the active form stay as they were.
PlainResultForm* TTabCircuitsForm::NewGraphTabInCurrentPane() {
  TPageControl* pane = m_currentPane;
  if (!pane) return nullptr;
  TTabSheet* sheet = NewSheet(pane, QString("graph (%1)").arg(pane->count() + 1), 1, false);
  auto* form = new PlainResultForm(false);
  ShowNewForm(sheet, form, false);
  return form;
}

SchematicForm* TTabCircuitsForm::AddSchematicTab(CCktDoc* document, std::string_view title) {
  TPageControl* pane = m_currentPane ? m_currentPane : PageControlTC;
  TTabSheet* sheet = NewSheet(pane, Schematic_GraphQ(title), 0, true);
  // While this is set, the pane handlers ignore clicks and focus, so a half-built form cannot be
  // activated. It must be cleared again before the sheet is activated in earnest.
  m_creatingSchematic = true;
  // The form's constructor takes no arguments, so the document is left in the application object,
  // and this has to happen before the form is made.
  if (shell::App) shell::App->m_docForNewForm = document;
  auto* form = new TSchematicForm;
  sheet->Display()->SetForm(form);
  m_creatingSchematic = false;
  // The sheet's hint is the display's name, kept unshown: a tool tip would cover the schematic.
  sheet->setProperty("hint", sheet->Display()->objectName());
  pane->setCurrentWidget(sheet);
  if (document) {
    document->SetForm(form);
    document->m_formOpen = true;
  }
  ActivateTabSheet(sheet);
  return form;
}

TSchematicForm* TTabCircuitsForm::NewSchematicTab(TPageControl* pane, std::string_view title,
                                                  std::string_view fileName, bool applyTitle) {
  if (!pane) pane = m_currentPane;
  std::string name(title);
  // An empty title gets a numbered name: in a pane with only the blank sheet it is "schematic
  // (2)", and without a file name the file becomes "schematic (2).scm".
  if (name.empty()) name = "schematic (" + std::to_string(pane->count() + 1) + ")";
  TTabSheet* sheet = NewSheet(pane, Schematic_GraphQ(name), 0, true);
  m_creatingSchematic = true;
  if (shell::App) shell::App->m_docForNewForm = nullptr;
  auto* form = new TSchematicForm;
  CCktDoc* doc = form->Document();
  sheet->Display()->SetForm(form);
  m_creatingSchematic = false;
  // The sheet's hint is the display's name, kept unshown: a tool tip would cover the schematic.
  sheet->setProperty("hint", sheet->Display()->objectName());
  pane->setCurrentWidget(sheet);
  doc->SetFileName(fileName.empty() ? name + ".scm" : std::string(fileName));
  if (applyTitle) doc->SetTitle(name);
  doc->m_formOpen = true;
  // The tab shows the title the document really has, which differs from name when applyTitle is
  // false.
  sheet->SetCaption(Schematic_GraphQ(std::string(doc->GetTitle())));
  ActivateTabSheet(sheet);
  return form;
}

// Opens beside the project's first schematic that has a form, otherwise beside its netlist, and
// returns null if neither lies in a pane of this window. With graphs wanted below, an otherwise
// empty window is first split into one over one.
PlainResultForm* TTabCircuitsForm::OpenGraphForm(CCircuitProject* project, int graphKey, int count,
                                                 int chartKind, CDocument* document) {
  if (!project) return nullptr;
  TPageControl* pane = nullptr;
  for (CCktDoc* s : project->m_schematics)
    if (s->GetForm()) {
      pane = PaneOf(s->GetPageControl());
      break;
    }
  const bool below = shell::App && shell::App->m_graphsBelowSchematics;
  if (pane) {
    if (OtherPanesEmpty(pane) && below) OneOverOne1Click(LayoutItem(kOneOverOne));
    // A width of 3 or less means the bottom centre pane is only squeezed to a sliver and not in
    // use.
    if (below && PanelBottom->isVisible() && PageControlBC->width() > 3 && shell::App)
      shell::App->m_tabMovesPending = true;
  } else if (CDocument* netlist = project->GetNetlistDocument(); netlist && netlist->GetForm()) {
    pane = PaneOf(netlist->GetPageControl());
  }
  if (!pane) return nullptr;
  PlainResultForm* form = NewGraphTab(pane, graphKey, count, chartKind);
  // The graph opens in the schematic's pane; its document is only queued here for a later move.
  // Without a document there is nothing to queue.
  if (below && PanelBottom->isVisible() && PageControlBC->width() > 3 && shell::App && document)
    shell::App->m_tabMoves.push_back(document);
  return form;
}

// Works like OpenGraphForm, except that without an open schematic it uses the current pane and
// does not look for a netlist.
PlainResultForm* TTabCircuitsForm::OpenTableForm(CCircuitProject* project, int graphKey, int count,
                                                 bool flag, CDocument* document) {
  (void)graphKey;
  (void)count;
  (void)flag;
  if (!project) return nullptr;
  TPageControl* pane = nullptr;
  for (CCktDoc* s : project->m_schematics)
    if (s->GetForm()) {
      pane = PaneOf(s->GetPageControl());
      break;
    }
  const bool below = shell::App && shell::App->m_graphsBelowSchematics;
  if (pane) {
    if (OtherPanesEmpty(pane) && below) OneOverOne1Click(LayoutItem(kOneOverOne));
    if (below && PanelBottom->isVisible() && PageControlBC->width() > 3 && shell::App)
      shell::App->m_tabMovesPending = true;
  } else {
    pane = m_currentPane;
  }
  if (!pane) return nullptr;
  PlainResultForm* form = NewTableTab(pane);
  if (below && PanelBottom->isVisible() && PageControlBC->width() > 3 && shell::App && document)
    shell::App->m_tabMoves.push_back(document);
  return form;
}

void TTabCircuitsForm::SetSheetCaption(CWindow* sheet, std::string_view caption) {
  if (auto* s = dynamic_cast<TTabSheet*>(sheet)) s->SetCaption(Schematic_GraphQ(caption));
}

void TTabCircuitsForm::CloseSheet(CWindow* sheet) {
  auto* s = dynamic_cast<TTabSheet*>(sheet);
  if (!s) return;
  // Fetched before the sheet is deleted, because UpdateBlankTab needs the pane afterwards.
  TPageControl* pane = s->Pane();
  if (m_currentSheet == s) m_currentSheet = nullptr;
  // The active form of the window in use leaves as a deactivated one: the menus and side
  // buttons it took would otherwise stay on the main window with nothing behind them. Another
  // window's form took none of them.
  if (CWindow* form = FindForm(s); form && form == m_activeForm) {
    if (shell::App && shell::App->m_activeProjectForm == this) ChangeActiveForm(form, nullptr);
    // Cleared here as well, since ChangeActiveForm returns early in a hidden window and would
    // leave a pointer to a deleted form.
    m_activeForm = nullptr;
  }
  delete s;
  if (pane) UpdateBlankTab(pane, false);
}

// Only brings the tab to the front; menus, highlight and active form do not change.
void TTabCircuitsForm::ShowSheet(CWindow* sheet) {
  auto* s = dynamic_cast<TTabSheet*>(sheet);
  if (s && s->Pane()) s->Pane()->setCurrentWidget(s);
}

// The frame around the window has a title of its own, so both are set. Outside an MDI area there
// is no frame and the second step is skipped.
void TTabCircuitsForm::SetCaption(std::string_view caption) {
  setWindowTitle(Schematic_GraphQ(caption));
  if (QMdiSubWindow* sub = SubWindow()) sub->setWindowTitle(Schematic_GraphQ(caption));
}

QMdiSubWindow* TTabCircuitsForm::SubWindow() const {
  return qobject_cast<QMdiSubWindow*>(parentWidget());
}

// ---- Activation.

void TTabCircuitsForm::ChangeActiveForm(CWindow* oldForm, CWindow* newForm) {
  // A hidden window changes nothing. The same form twice is skipped too, but null for both still
  // goes on, and so resets the menus at the end.
  if (!isVisible()) return;
  if (newForm && newForm == oldForm) return;
  CDocument* oldDoc = FindDocument(oldForm);
  CDocument* newDoc = FindDocument(newForm);
  auto projectOf = [](CDocument* d) -> CCircuitProject* {
    if (!d) return nullptr;
    return d->IsSchematicDoc() ? static_cast<CCktDoc*>(d)->GetProject() : ProjectOfDocument(d);
  };
  CCircuitProject* oldProject = projectOf(oldDoc);
  CCircuitProject* newProject = projectOf(newDoc);
  // A change within one project needs no panel switch. Between two projects, or between a project
  // and none, the flag is raised on whichever exists.
  if (oldProject && oldProject == newProject) {
    oldProject->m_panelSwitchPending = false;
  } else {
    if (oldProject) oldProject->m_panelSwitchPending = true;
    if (newProject) newProject->m_panelSwitchPending = true;
  }

  // The old form leaves first, so that its clean-up of menus cannot undo what the new form sets up
  // afterwards.
  if (oldForm) {
    if (oldForm->ClassNameIs("TSchematicForm")) {
      auto* f = dynamic_cast<SchematicForm*>(oldForm);
      if (!f || !f->m_ctl)
        platform::AssertFailed("cktForm->m_ctl", __FILE__, __LINE__);
      else
        f->DeactivateForm();
    } else if (auto* g = dynamic_cast<GraphWindow*>(oldForm)) {
      g->Deactivate();
    } else if (auto* table = dynamic_cast<TableWindow*>(oldForm)) {
      table->Deactivate();
    } else if (auto* r = dynamic_cast<PlainResultForm*>(oldForm)) {
      r->Deactivate();
    } else if (auto* t = dynamic_cast<TTextForm*>(oldForm)) {
      t->DeactivateTextForm();
    } else if (auto* n = dynamic_cast<TNetlistForm*>(oldForm)) {
      n->DeactivateNetlistForm();
    }
  }

  if (newForm) {
    if (newForm->ClassNameIs("TSchematicForm")) {
      auto* f = dynamic_cast<SchematicForm*>(newForm);
      if (!f || !f->m_ctl) {
        platform::AssertFailed("cktForm->m_ctl", __FILE__, __LINE__);
      } else {
        f->ActivateForm();
      }
    } else if (auto* g = dynamic_cast<GraphWindow*>(newForm)) {
      // Set before the call so the form is already the active one while it activates; the
      // assignment after the branches covers the other kinds.
      m_activeForm = newForm;
      g->Activate(true);
    } else if (auto* table = dynamic_cast<TableWindow*>(newForm)) {
      m_activeForm = newForm;
      table->Activate(true);
    } else if (auto* r = dynamic_cast<PlainResultForm*>(newForm)) {
      m_activeForm = newForm;
      r->Activate();
    } else if (auto* t = dynamic_cast<TTextForm*>(newForm)) {
      t->ActivateTextForm(true);
    } else if (auto* n = dynamic_cast<TNetlistForm*>(newForm)) {
      n->ActivateNetlistForm(true);
    }
    m_activeForm = newForm;
    // The sheet is found through the document, so a form whose document is missing or has no tab
    // sheet becomes active without a change of highlight.
    if (newDoc)
      if (auto* sheet = dynamic_cast<TTabSheet*>(newDoc->GetTabSheet())) {
        ActivateTabSheet(sheet);
        m_currentPane = sheet->Pane();
      }
    return;
  }
  m_activeForm = nullptr;
  // A main window is found only through shell::App, so a non-null main also means the application
  // object exists.
  if (TMainForm* main = MainWindow(); main && !shell::App->m_keepMenus) {
    shell::App->UpdateMainMenu();
    shell::App->ShowEmptySideButtons();
    main->PageControlTabSheet->setFixedWidth(0);
    main->LMDSpeedButtonHide->setCheckable(true);
    main->LMDSpeedButtonHide->setChecked(true);
  }
}

// A blank page has no form, so clicking it leaves the active form in place. PageControlTCEnter
// differs: it passes the missing form on, which deactivates the old one.
void TTabCircuitsForm::PageControlTLChange(TPageControl* pane) {
  if (m_closing || m_creatingSchematic || !pane) return;
  CWindow* form = FindForm(pane->ActiveSheet());
  if (form && form != m_activeForm) ChangeActiveForm(m_activeForm, form);
}

void TTabCircuitsForm::PageControlTCEnter(TPageControl* pane) {
  if (!pane || m_creatingSchematic || m_closing) return;
  TTabSheet* page = pane->ActiveSheet();
  if (!page) return;
  ChangeActiveForm(m_activeForm, FindForm(page));
  ActivateTabSheet(page);
}

// Hands the program over from the window used before. That window's document is deactivated first,
// then this window is recorded and its project and document are activated. A window without an
// active form stops after clearing the active project.
void TTabCircuitsForm::FormActivate() {
  if (!shell::App) return;
  auto* inUse = dynamic_cast<TTabCircuitsForm*>(shell::App->m_activeProjectForm);
  if (inUse == this) return;
  if (inUse && inUse->m_activeForm) {
    if (shell::App->m_workspace) shell::App->m_workspace->SetActiveProject(nullptr, false);
    if (CDocument* doc = shell::App->FindDocumentOfForm(inUse->m_activeForm)) {
      if (CCircuitProject* p = shell::App->FindProjectOfForm(inUse->m_activeForm))
        p->m_panelSwitchPending = true;
      doc->Deactivate();
    }
  }
  shell::App->m_activeProjectForm = this;
  if (!m_activeForm) {
    if (shell::App->m_workspace) shell::App->m_workspace->SetActiveProject(nullptr, false);
    return;
  }
  CCircuitProject* project = shell::App->FindProjectOfForm(m_activeForm);
  if (shell::App->m_workspace) shell::App->m_workspace->SetActiveProject(project, false);
  if (CDocument* doc = shell::App->FindDocumentOfForm(m_activeForm)) {
    if (project) project->m_panelSwitchPending = true;
    doc->Activate();
  }
  // Puts this window's layout icon back on the main window's buttons. It also resets the pane
  // sizes to the layout's proportions; KeepPanes and RestoreKeptPanes can carry dragged sizes
  // across such a step.
  ApplyLayout(m_layout);
}

void TTabCircuitsForm::FormDeactivate() {
  // A window that still has an active form keeps its project active, so moving to a tool window
  // does not drop it.
  if (shell::App && shell::App->m_activeProjectForm == this && !m_activeForm &&
      shell::App->m_workspace)
    shell::App->m_workspace->SetActiveProject(nullptr, false);
}

void TTabCircuitsForm::FormPaint() {
  // The instruments whose frames were closed go with their frames, as on a display tick.
  CCircuitWorkspace* workspace = shell::App ? shell::App->m_workspace : nullptr;
  if (CCircuitProject* project = workspace ? workspace->GetActiveProject() : nullptr)
    project->PurgeClosedInstruments();
}

// ---- Rename Tab.

void TTabCircuitsForm::ShowPopupMenu(TPageControl* pane, const QPoint& at) {
  // Remembered for the menu actions, because popup returns before the user has chosen one.
  m_popupPane = pane;
  TTabSheet* page = pane ? pane->ActiveSheet() : nullptr;
  CloseTab->setEnabled(page && page != pane->BlankSheet());
  PopupMenuGraph->popup(pane->mapToGlobal(at));
}

// Plain result forms and other kinds of sheet are left open, as only the two full window classes
// pass the test.
void TTabCircuitsForm::CloseGraphTabClick(TPageControl* pane) {
  TTabSheet* page = pane ? pane->ActiveSheet() : nullptr;
  // The window's destruction deletes its document.
  if (page &&
      (dynamic_cast<GraphWindow*>(FindForm(page)) || dynamic_cast<TableWindow*>(FindForm(page))))
    CloseSheet(page);
}

void TTabCircuitsForm::RenameGraph1Click(TPageControl* pane) {
  TTabSheet* page = pane ? pane->ActiveSheet() : nullptr;
  if (!page) return;
  // A blank sheet holds no form: it is refused as what it is.
  if (page->Caption() == "Blank") {
    platform::ShowMessage(kEmptyTabRename, "Error", platform::Buttons::Ok, platform::Icon::Error);
    return;
  }
  CWindow* form = FindForm(page);
  if (!form) {
    platform::ShowMessage(kNoActiveForm, "Alert", platform::Buttons::Ok);
    return;
  }
  CDocument* doc = FindDocument(form);
  if (shell::App) shell::App->m_activeProjectForm = this;
  if (!doc) return;
  CCircuitProject* project =
      doc->IsSchematicDoc() ? static_cast<CCktDoc*>(doc)->GetProject() : ProjectOfDocument(doc);
  const char* caption = doc->IsGraphDoc()       ? "Change Graph Name"
                        : doc->IsSchematicDoc() ? "Change Schematic Name"
                        : doc->IsTextDoc()      ? "Change Text Document Name"
                                                : "Change Document Name";
  const std::string old = page->Caption().toStdString();
  // A cancelled dialog gives the old caption back, so the steps below run as a rename to the same
  // name.
  const std::string answer =
      shell::GetDialogs().InputText(caption, "Enter new title", old).value_or(old);
  // Schematics in a project are renamed by the project alone. Other documents get their title
  // here, and a text document's project is told as well.
  if (doc->IsSchematicDoc()) {
    if (project)
      project->RenameDocument(static_cast<CCktDoc*>(doc), answer);
    else
      doc->SetTitle(answer);
  } else {
    doc->SetTitle(answer);
    if (doc->IsTextDoc() && project) project->RenameTextDoc(static_cast<CTextDoc*>(doc), answer);
  }
  // Taken from the document and not from the answer, so the tab shows the title that was really
  // stored.
  page->SetCaption(Schematic_GraphQ(std::string(doc->GetTitle())));
  if (shell::App && shell::App->m_workspace) shell::App->m_workspace->RefreshTree();
}

// ---- Forwarded tool commands.

bool CallControlMethod(SchematicForm* form, std::string_view method) {
  // Looks the name up in the method table and calls the control by the id found there. A missing
  // control or an unknown name gives false.
  if (!form || !form->m_ctl) return false;
  for (const auto& row : common::skemora_dispatch::MethodTable())
    if (row.name == method) return platform::automation::CallVoid(form->m_ctl.control(), row.id);
  return false;
}

void TTabCircuitsForm::ForwardToSchematic(std::string_view method) {
  SchematicForm* form = GetActiveSchematicForm();
  if (!form) return;
  // The circuit is selected first so that the command acts on this schematic and not on one
  // selected earlier.
  if (CCktDoc* doc = form->m_document) doc->SelectCircuit();
  CallControlMethod(form, method);
}

shell::WindowListEntry WindowListEntryOf(const TTabCircuitsForm& window) {
  shell::WindowListEntry entry;
  CCircuitProject* project = window.GetProject();
  entry.caption = project ? Schematic_GraphQ(std::string(project->GetTitle())) : window.windowTitle();
  // Pages are listed pane by pane, last tab first. Blank sheets drop out because they hold no
  // form.
  for (TPageControl* pane : window.Panes())
    for (int i = pane->count() - 1; i >= 0; --i)
      if (window.FindForm(pane->Sheet(i))) entry.pages.push_back(pane->tabText(i));
  return entry;
}

void InstallTabbedWindowHandlers(TMainForm& mainForm) {
  // The window is looked up at each call and not captured, so the handlers stay valid when windows
  // open and close, and do nothing when none is in use.
  auto inUse = [] {
    return shell::App ? dynamic_cast<TTabCircuitsForm*>(shell::App->m_activeProjectForm) : nullptr;
  };
  // The position in this array is the index given to ApplyLayout, so the order must match the
  // layout constants.
  const char* layouts[] = {"Single",     "Sidebyside",   "Oneoverone",   "Oneovertwo",
                           "Twoovertwo", "Oneoverthree", "Twooverthree", "Threeoverthree"};
  for (int i = 0; i < 8; ++i)
    mainForm.SetMenuHandler(layouts[i], [inUse, i] {
      if (TTabCircuitsForm* w = inUse()) w->ApplyLayout(i);
    });
  using Command = void (TTabCircuitsForm::*)();
  const std::pair<const char*, Command> commands[] = {
      {"LMDSpdBtnShowNodeNamesClick", &TTabCircuitsForm::LMDSpdBtnShowNodeNamesClick},
      {"LMDSpdBtnShowGridClick", &TTabCircuitsForm::LMDSpdBtnShowGridClick},
      {"LMDSpdBtnShowNodeVoltagesClick", &TTabCircuitsForm::LMDSpdBtnShowNodeVoltagesClick},
      {"LMDSpdBtnShowPartNameClick", &TTabCircuitsForm::LMDSpdBtnShowPartNameClick},
      {"LMDSpdBtnShowPartValueClick", &TTabCircuitsForm::LMDSpdBtnShowPartValueClick},
      {"LMDSpdBtnSnapToGridClick", &TTabCircuitsForm::LMDSpdBtnSnapToGridClick},
      {"LMDSpdBtnPerpendicularLinesClick", &TTabCircuitsForm::LMDSpdBtnPerpendicularLinesClick},
      {"LMDSpeedButtonShowBorderClick", &TTabCircuitsForm::LMDSpeedButtonShowBorderClick},
      {"LMDSpeedButtonBoundariesClick", &TTabCircuitsForm::LMDSpeedButtonBoundariesClick},
  };
  for (const auto& [name, command] : commands)
    mainForm.SetMenuHandler(name, [inUse, command] {
      if (TTabCircuitsForm* w = inUse()) (w->*command)();
    });
}

// The strings here and below must match names in the method table exactly. A name not found there
// does nothing and is not reported, since ForwardToSchematic ignores the result.
void TTabCircuitsForm::LMDSpdBtnShowNodeNamesClick() { ForwardToSchematic("DoOnShowNodeNum"); }
void TTabCircuitsForm::LMDSpdBtnShowGridClick() { ForwardToSchematic("DoOnViewGrid"); }
void TTabCircuitsForm::LMDSpdBtnShowNodeVoltagesClick() {
  ForwardToSchematic("DoOnShowSteadyState");
}
void TTabCircuitsForm::LMDSpdBtnShowPartNameClick() { ForwardToSchematic("ShowRefNames"); }
void TTabCircuitsForm::LMDSpdBtnShowPartValueClick() { ForwardToSchematic("ShowPartValues"); }
void TTabCircuitsForm::LMDSpdBtnSnapToGridClick() { ForwardToSchematic("DoOnSnapToGrid"); }
void TTabCircuitsForm::LMDSpdBtnPerpendicularLinesClick() { ForwardToSchematic("TogglePerpLines"); }
void TTabCircuitsForm::LMDSpeedButtonShowBorderClick() { ForwardToSchematic("DoOnShowBorder"); }
void TTabCircuitsForm::LMDSpeedButtonBoundariesClick() {
  ForwardToSchematic("DoOnShowPageBoundaries");
}

}  // namespace zantrax
