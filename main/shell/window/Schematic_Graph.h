#pragma once
// The tabbed circuit window (`TTabCircuitsForm`): up to six panes in two rows of three, each a
// tab widget whose first page is its blank sheet; every other page shows one document's form.
// The chain of Qt parents is the chain the documents walk:
//
//   form -> form display ("TLMDFormDisplay") -> tab sheet ("TTabSheet") -> pane
//   ("TPageControl") -> PanelTop or PanelBottom ("TPanel") -> PanelBase ("TPanel") -> window
//
// Panels are laid out by hand from recorded sizes (left pane, right pane, their splitters,
// the bottom row's height), so a layout's sizes read back exactly; dragging a splitter changes
// the recorded size.
#include <QPointer>
#include <QString>
#include <QTabWidget>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "MainMenus.h"
#include "zantrax/projects/Windows.h"

class QAction;
class QMenu;
class QMdiSubWindow;

namespace platform::automation {
class HostedControl;
}

namespace zantrax {

class CCircuitProject;
class CCktDoc;
class ProjectGraphDoc;
class TTabCircuitsForm;
class TTextForm;
class TNetlistForm;
class TMainForm;
class TSchematicForm;

// The nearest ancestor of the widget that is a component of the chain; null when none.
CWindow* ChainParent(const QWidget* widget);
// The widget a component of the chain is; null for one that is no widget.
QWidget* ChainWidget(CWindow* window);

// Holds one form and reports it as its active form.
class TFormDisplay final : public QWidget, public CWindow {
 public:
  explicit TFormDisplay(QWidget* parent);
  CWindow* Parent() const override { return ChainParent(this); }
  std::string_view ClassName() const override { return "TLMDFormDisplay"; }
  // Shows the form (a widget that is a component of the chain) and reparents it here.
  void SetForm(QWidget* form);
  // Gives the form back to the caller without freeing it.
  QWidget* TakeForm();
  QWidget* FormWidget() const { return m_form; }
  CWindow* ActiveForm() const;
  // The colour of its bevel, as ActivateTabSheet sets it: true for the window colour.
  bool WindowColoured() const { return m_windowColoured; }
  void SetWindowColoured(bool on) { m_windowColoured = on; }

 private:
  QPointer<QWidget> m_form;
  bool m_windowColoured = false;
};

class TPageControl;

// One page of a pane.
class TTabSheet final : public QWidget, public CWindow {
 public:
  TTabSheet(QWidget* parent, int tag);
  CWindow* Parent() const override { return ChainParent(this); }
  std::string_view ClassName() const override { return "TTabSheet"; }
  TPageControl* Pane() const;
  QString Caption() const;
  void SetCaption(const QString& caption);
  int Tag() const { return m_tag; }
  bool Highlighted() const { return m_highlighted; }
  void SetHighlighted(bool on) { m_highlighted = on; }
  // The display placed in the sheet, or null.
  TFormDisplay* Display() const;

 private:
  int m_tag;
  bool m_highlighted = false;
};

// A pane: its pages are tab sheets, the first of them the blank sheet.
class TPageControl final : public QTabWidget, public CWindow {
 public:
  // position: "TL", "TC", "TR", "BL", "BC", "BR".
  TPageControl(QWidget* parent, TTabCircuitsForm* window, const char* position);
  CWindow* Parent() const override { return ChainParent(this); }
  std::string_view ClassName() const override { return "TPageControl"; }
  const QString& Position() const { return m_position; }
  TTabSheet* Sheet(int index) const;
  TTabSheet* ActiveSheet() const;
  TTabSheet* BlankSheet() const { return m_blank; }
  void SetTabShown(TTabSheet* sheet, bool shown);
  bool TabShown(TTabSheet* sheet) const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  TTabCircuitsForm* m_window;
  QString m_position;
  TTabSheet* m_blank = nullptr;
};

class TPanel final : public QWidget, public CWindow {
 public:
  TPanel(QWidget* parent, const char* name);
  CWindow* Parent() const override { return ChainParent(this); }
  std::string_view ClassName() const override { return "TPanel"; }
  std::function<void()> onResize;

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

// A splitter bar: dragging it changes the size it stands for.
class TSplitter final : public QWidget {
 public:
  // vertical: a bar between a row's panes (dragged sideways); grows: the sign of the size
  // change for a move to the right or down.
  TSplitter(QWidget* parent, const char* name, bool vertical, int* size, int grows,
            std::function<void()> relayout);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  bool m_vertical;
  int* m_size;
  int m_grows;
  std::function<void()> m_relayout;
  int m_start = 0, m_startSize = 0;
};

// The graph and table windows' forms until those windows exist: a document and its activation.
class PlainResultForm final : public QWidget, public CWindow {
 public:
  PlainResultForm(bool table, QWidget* parent = nullptr);
  ~PlainResultForm() override;
  CWindow* Parent() const override { return ChainParent(this); }
  std::string_view ClassName() const override { return m_table ? "TTableForm" : "TGraphForm"; }
  void Activate();
  void Deactivate();
  ProjectGraphDoc* m_document = nullptr;  // not owned
  int m_chartKind = -1;

 private:
  bool m_table;
};

class TTabCircuitsForm final : public QWidget, public TabbedWindow {
 public:
  static constexpr int kSingle = 0, kSideBySide = 1, kOneOverOne = 2, kOneOverTwo = 3,
                       kTwoOverTwo = 4, kOneOverThree = 5, kTwoOverThree = 6, kThreeOverThree = 7;

  explicit TTabCircuitsForm(QWidget* parent = nullptr);
  ~TTabCircuitsForm() override;

  // ---- CWindow and TabbedWindow.
  CWindow* Parent() const override { return nullptr; }
  CWindow* CurrentForm() const override { return m_activeForm; }
  CWindow* CurrentPageControl() const override { return m_currentPane; }
  CWindow* CurrentSheet() const override { return m_currentSheet; }
  void SetCurrentSheet(CWindow* sheet) override;
  bool IsClosing() const override { return m_closing; }
  void SetClosing(bool closing) override { m_closing = closing; }
  TextForm* NewTextSheet(CWindow* pageControl, std::string_view title) override;
  SchematicForm* AddSchematicTab(CCktDoc* document, std::string_view title) override;
  void SetSheetCaption(CWindow* sheet, std::string_view caption) override;
  void ActivateTabSheet(CWindow* sheet) override;
  void CloseSheet(CWindow* sheet) override;
  void ShowSheet(CWindow* sheet) override;
  CWindow* ActiveFormOfSheet(CWindow* sheet) const override;
  CDocument* DocumentOfForm(CWindow* form) const override { return FindDocument(form); }
  void ChangeActiveForm(CWindow* oldForm, CWindow* newForm) override;
  void SetCaption(std::string_view caption) override;

  // ---- Look-ups.
  TFormDisplay* FindFormDisplay(TTabSheet* sheet) const;
  CWindow* FindForm(TTabSheet* sheet) const;
  SchematicForm* FindSchematicForm(TTabSheet* sheet) const;
  CWindow* FindGraphForm(TTabSheet* sheet) const;
  static CDocument* FindDocument(CWindow* form);
  CCircuitProject* GetPaneProject(TPageControl* pane) const;
  CCircuitProject* GetProject() const;
  SchematicForm* GetActiveSchematicForm() const;
  CCktDoc* GetActiveSchematicDoc() const;
  bool AllPanesBlank() const;
  bool IsOnlyDocumentTab(TTabSheet* sheet) const;
  bool OtherPanesEmpty(TPageControl* pane) const;
  // The panes in the order TL, TC, TR, BL, BC, BR.
  const std::array<TPageControl*, 6>& Panes() const { return m_panes; }

  // ---- Tabs.
  TTextForm* NewTextTab(TPageControl* pane, std::string_view caption);
  TNetlistForm* NewNetlistTab(TPageControl* pane, std::string_view caption);
  PlainResultForm* NewGraphTab(TPageControl* pane, int graphKey, int count, int chartKind);
  PlainResultForm* NewNamedGraphTab(TPageControl* pane, std::string_view caption);
  PlainResultForm* NewTableTab(TPageControl* pane);
  PlainResultForm* NewNamedTableTab(TPageControl* pane, std::string_view caption);
  PlainResultForm* NewGraphTabInCurrentPane();
  // A new schematic form with a new document (not yet in a project; the caller adopts it).
  TSchematicForm* NewSchematicTab(TPageControl* pane, std::string_view title,
                                  std::string_view fileName, bool applyTitle);
  // The pane of a new graph or table window of the project; null without one.
  PlainResultForm* OpenGraphForm(CCircuitProject* project, int graphKey, int count, int chartKind,
                                 CDocument* document);
  PlainResultForm* OpenTableForm(CCircuitProject* project, int graphKey, int count, bool flag,
                                 CDocument* document);

  // ---- Activation and the blank sheets.
  void ActivateTabSheet(TTabSheet* sheet);
  void UpdateBlankTab(TPageControl* pane, bool collapse);
  void FormActivate();
  void FormDeactivate();
  void FormPaint();
  void PageControlTLChange(TPageControl* pane);
  void PageControlTCEnter(TPageControl* pane);

  // ---- Layouts; item: the menu item that chose it, or null.
  void Single1Click(QAction* item = nullptr);
  void SideBySide1Click(QAction* item = nullptr);
  void OneOverOne1Click(QAction* item = nullptr);
  void OneOverTwo1Click(QAction* item = nullptr);
  void TwoOverTwo1Click(QAction* item = nullptr);
  void OneOverThree1Click(QAction* item = nullptr);
  void TwoOverThree1Click(QAction* item = nullptr);
  void ThreeOverThree1Click(QAction* item = nullptr);
  // The layout of that index with the main window's menu item of it.
  void ApplyLayout(int index);
  void MoveAllTabs(TPageControl* from, TPageControl* to, bool collapse);
  // Moves one tab into the target pane of this window, from this window or another; a
  // document of another project moves to this window's project with it (TabMoving.cpp).
  void MoveTab(TTabSheet* sheet, TPageControl* source, bool collapse, TPageControl* target);
  // A tab dragged from its pane was dropped on the target pane.
  void TabSheet3EndDrag(TTabSheet* sheet, TPageControl* target);

  // ---- Closing tabs and the window (TabClosing.cpp).
  // "Close Tab" on the pane's active page: asks the schematic or text form, closes the tab,
  // and hands an emptied window to the main window for freeing at its next close tick.
  void CloseTabClick(TPageControl* pane);
  // Closes the form's tab after the window's own question when it is the only document tab;
  // false when nothing was closed.
  bool CloseDocumentForm(CWindow* form);
  // Removes the document's tab without asking.
  void RemoveDocumentTab(CDocument* document);
  // Deletes the tab sheet and collapses an emptied pane; a blank sheet is refused.
  void DeleteTab(TTabSheet* sheet);
  // The first form of the window's project: schematic, graph, text, netlist; null for none.
  CWindow* FirstFormOfProject() const;
  // The form's own close question; a refusal clears canClose.
  void CanCloseForm(CWindow* form, bool& canClose);
  // Whether the window may close: a live run Reset cannot end refuses, each form asks, a
  // modified project is offered its save.
  bool FormCloseQuery();
  // Removes every tab; the window is released afterwards.
  void FormClose();

  // "Rename Tab..." on the pane's active page.
  void RenameGraph1Click(TPageControl* pane);
  // The panes' pop-up menu: "Rename Tab..." (RenameGraph1) and "Close Tab" (CloseTab, kept
  // disabled until tabs can be closed); it acts on the pane it was opened on.
  QMenu* PopupMenuGraph = nullptr;
  QAction *RenameGraph1 = nullptr, *CloseTab = nullptr;
  TPageControl* m_popupPane = nullptr;
  void ShowPopupMenu(TPageControl* pane, const QPoint& at);
  // "Close Tab" on the pane's active page when it holds a graph window.
  void CloseGraphTabClick(TPageControl* pane);

  // ---- Tool commands forwarded from the main window.
  void LMDSpdBtnShowNodeNamesClick();
  void LMDSpdBtnShowGridClick();
  void LMDSpdBtnShowNodeVoltagesClick();
  void LMDSpdBtnShowPartNameClick();
  void LMDSpdBtnShowPartValueClick();
  void LMDSpdBtnSnapToGridClick();
  void LMDSpdBtnPerpendicularLinesClick();
  void LMDSpeedButtonShowBorderClick();
  void LMDSpeedButtonBoundariesClick();

  // The sub-window of the main window's client area that holds this window; null outside one.
  QMdiSubWindow* SubWindow() const;

  // KeepPanes notes the panes' sizes as laid out now, in pixels; RestoreKeptPanes puts them
  // back and lays them out, when the layout is still the same. A layout applied while the
  // window is briefly smaller (another window maximised over it) sizes the panes for that
  // size; the sizes from before are put back once it is full size again.
  void KeepPanes();
  void RestoreKeptPanes();

  TPanel *PanelBase, *PanelTop, *PanelBottom;
  TSplitter *SplitterTopBottom, *SplitterTL, *SplitterTR, *SplitterBL, *SplitterBR;
  TPageControl *PageControlTL, *PageControlTC, *PageControlTR, *PageControlBL, *PageControlBC,
      *PageControlBR;

  CWindow* m_activeForm = nullptr;
  TPageControl* m_currentPane = nullptr;
  TTabSheet* m_currentSheet = nullptr;
  int m_layout = 0;
  std::int16_t m_paneCount = 1;
  bool m_creatingSchematic = false;
  bool m_closing = false;
  bool m_loadingProject = false;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  struct Row {
    int leftWidth = 1, leftSplitter = 0, rightWidth = 1, rightSplitter = 0;
  };
  void LayoutBase();
  void LayoutRow(TPanel* panel, const Row& row, TPageControl* left, TSplitter* leftSplitter,
                 TPageControl* centre, TSplitter* rightSplitter, TPageControl* right);
  void Relayout();
  void BeginLayout(int index, QAction* item);
  void ShowBottom(bool shown, int height);
  // The tab sheet and form display of a new tab, as the tab creation family makes them.
  TTabSheet* NewSheet(TPageControl* pane, const QString& caption, int tag, bool makeCurrent);
  // Adds the form to the sheet's display, makes the sheet active and runs ActivateTabSheet.
  void ShowNewForm(TTabSheet* sheet, QWidget* form, bool activate);
  TPageControl* PaneOf(CWindow* window) const;
  // Runs the control method (by its name in the method table) on the active schematic.
  void ForwardToSchematic(std::string_view method);

  // The first existing form of the project in the order schematic, graph, text, netlist.
  CWindow* FormOfProject(CCircuitProject* project) const;
  // Activates the form of the pane's active page (paneRule), else the project's first form
  // (the workspace's first project's without one); checkWindows: a form whose window is gone
  // or closing changes nothing.
  void ChooseNextActiveForm(TPageControl* pane, bool paneRule, CCircuitProject* project,
                            bool checkWindows);

  std::array<TPageControl*, 6> m_panes{};
  Row m_top, m_bottom;
  int m_bottomHeight = 1, m_topBottomSplitter = 1;
  bool m_bottomShown = false;
  bool m_shownOnce = false;
  struct KeptPanes {
    int layout = -1;  // none kept
    Row top, bottom;
    int bottomHeight = 1;
    bool bottomShown = false;
  } m_keptPanes;
};

// A press on one of the pane's tabs, a move past the drag distance and a release over a pane
// of any tabbed window move the tab there.
void InstallTabDrag(TPageControl* pane);

// The window a widget of it belongs to; null when none.
TTabCircuitsForm* WindowOf(const QWidget* widget);

// The run buttons as the project's run state asks: idle without a session, off while another
// project's run is live.
void ShowRunControlsFor(CCircuitProject* project);

// The schematic given the title, and its form, display and tab showing it.
void RetitleSchematic(CCktDoc& doc, const std::string& title);

// Calls the control method (by its name in the method table) of the form's control; false
// when the form, its control or the method is missing or the call failed.
bool CallControlMethod(SchematicForm* form, std::string_view method);

// The window's entry of the "&Windows" list: its project's title (else its caption) and the
// captions of its pages that show a form, each pane's from its last page to its first.
shell::WindowListEntry WindowListEntryOf(const TTabCircuitsForm& window);

// Binds the main window's layout items and forwarded tool buttons to the window in use.
void InstallTabbedWindowHandlers(TMainForm& mainForm);

// The application's active document (`TApp::m_activeDoc`), kept with the core's record of it,
// which a document's destruction clears: null once the document was deleted.
CDocument* AppActiveDocument();
void SetAppActiveDocument(CDocument* document);

inline constexpr const char* kEmptyTabRename = "Empty tabs cannot be renamed.";
inline constexpr const char* kNoActiveForm = "No active form.  Operation failed.";
inline constexpr const char* kCloseNoActiveForm =
    "Problem with close command... no active form.  Please try again.";
inline constexpr const char* kLastBlankTab = "The last empty tab holder cannot be deleted.";
inline constexpr const char* kSaveProjectQuestion =
    "Circuit Project '%s' has been modified.  Save Changes to project?";
inline constexpr const char* kSubcktPropertyAlert =
    "Can't modify this parameterized subcircuit part property.\nYou must restart the simulation "
    "to modify it.";

}  // namespace zantrax
