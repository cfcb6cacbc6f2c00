// The main window's menus, tool bars, side buttons and generic document commands.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QButtonGroup>
#include <QStyleOptionFrame>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QVBoxLayout>

#include "GlyfedForm.h"
#include "MainFormUnit.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "Schematic_Graph.h"
#include "ShellDialogs.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "platform/Text.h"
#include "zantrax/projects/TextDoc.h"

namespace zantrax {

namespace {

// Takes the length from the view, so the text need not end in a null character.
QString MainFormMenusQ(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A hint "short|long": the short part is the tool tip, the long one the status line's text.
void SetHint(QWidget* w, std::string_view hint) {
  const QString text = MainFormMenusQ(hint);
  // Without a bar indexOf gives -1 and the whole hint serves both places: "Run|Simulate Circuit"
  // gives the tip "Run" and the status text "Simulate Circuit", while "Cut" gives "Cut" twice.
  const qsizetype bar = text.indexOf('|');
  w->setToolTip(bar < 0 ? text : text.left(bar));
  w->setStatusTip(bar < 0 ? text : text.mid(bar + 1));
}

QToolButton* ToolButton(QWidget* parent, const char* name, const char* text,
                        std::string_view hint = {}) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(text);
  // With no hint, as for the Reset button, both tips are left unset.
  if (!hint.empty()) SetHint(b, hint);
  return b;
}

// A side button: narrow, its caption written upwards.
class SideButton final : public QToolButton {
 public:
  explicit SideButton(QWidget* parent) : QToolButton(parent) {}
  // The caption runs along the height, so its text width plus 14 becomes the height and the width
  // stays 22. BuildSidePanel sizes the buttons from this, as no layout does it for them.
  QSize sizeHint() const override { return {22, fontMetrics().horizontalAdvance(text()) + 14}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // The caption is taken out of the option before the style draws the button; otherwise the
    // style would write it horizontally as well.
    const QString caption = option.text;
    option.text.clear();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
    // The origin goes to the bottom left corner and the axes turn a quarter counterclockwise, so x
    // runs up the button and y to the right. The text rectangle therefore has its sides swapped: a
    // button 22 wide and 80 high draws in one 80 wide and 22 high.
    painter.translate(0, height());
    painter.rotate(-90);
    painter.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter, caption);
  }
};

// A speed-bar entry's width: room for the widest value it is given ("0.00001", "1e-006").
int EntryWidth(QLineEdit* entry) {
  QStyleOptionFrame option;
  option.initFrom(entry);
  option.lineWidth = entry->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, entry);
  // A trial rectangle 100 pixels wide, used to measure what the style takes at the sides: contents
  // 94 wide mean a frame of 6, and the entry becomes the text width plus 4, 6 and 2.
  option.rect = QRect(0, 0, 100, entry->sizeHint().height());
  const int frame =
      100 - entry->style()->subElementRect(QStyle::SE_LineEditContents, &option, entry).width();
  // QLineEdit keeps 2 pixels free on either side of its text.
  return entry->fontMetrics().horizontalAdvance("0.000001") + 4 + frame + 2;
}

// One line of a drop-down menu. The handler is a name for RunMenuHandler; an empty one leaves the
// line unconnected. The flags are the shell's kDisabled and kHidden bits.
struct PopupRow {
  std::string_view caption;
  std::string_view handler;
  std::uint8_t flags = 0;
};

constexpr PopupRow kZoomPopup[] = {
    {"800%", "N800Click"}, {"400%", "N400Click"},  {"200%", "N200Click"},
    {"150%", "N150Click"}, {"100%", "N100Click"},  {"75%", "N75Click"},
    {"50%", "N50Click"},   {"25%", "Zoom25Click"}, {"12.5%", "N12p5Click"},
};

// The handler names are looked up exactly as written; unlike the zoom and probe rows these do not
// end in "Click".
constexpr PopupRow kLayoutPopup[] = {
    {"Single", "Single"},
    {"Side by side", "Sidebyside"},
    {"One over one", "Oneoverone"},
    {"One over two", "Oneovertwo"},
    {"Two over two", "Twoovertwo"},
    {"One over three", "Oneoverthree"},
    {"Two over three", "Twooverthree"},
    {"Three over three", "Threeoverthree"},
};

constexpr PopupRow kProbePopup[] = {
    {"Voltage", "MenuItemProbeVClick"},
    {"Voltage (Db)", "MenuItemProbeVDbClick"},
    {"Voltage (Mag)", "MenuItemProbeVmClick"},
    {"Voltage (Ph-deg)", "MenuItemProbeVPhdegClick"},
    {"Current", "MenuItemProbeIClick"},
    {"Current (Db)", "MenuItemProbeIdbClick"},
    {"Current (Mag)", "MenuItemProbeImClick"},
    {"Current (Ph-deg)", "MenuItemProbeIPhdegClick"},
    {"Power", "", shell::kDisabled | shell::kHidden},
};

}  // namespace

// ---- Building.

void TMainForm::BuildToolBars() {
  // Commands are connected here by handler name and looked up at the click, so the bars may be
  // built before the handlers are set.
  SpeedBar = new QToolBar(this);
  SpeedBar->setObjectName("SpeedBar");
  SpeedBar->setMovable(false);
  SpeedBar->setFloatable(false);
  // The main window's context menu offers this action to switch the bar off; hiding it keeps the
  // bar out of that menu.
  SpeedBar->toggleViewAction()->setVisible(false);
  addToolBar(Qt::TopToolBarArea, SpeedBar);
  // Stores the new button in the field passed by reference and appends it to the bar, so the order
  // of the calls is the order from left to right.
  auto add = [this](QToolButton*& b, const char* name, const char* text, std::string_view hint) {
    b = ToolButton(SpeedBar, name, text, hint);
    SpeedBar->addWidget(b);
  };
  add(LMDSpdBtnNewFile, "LMDSpdBtnNewFile", "New", "New Schematic Project");
  add(LMDSpdBtnFileOpen, "LMDSpdBtnFileOpen", "Open", "Open Project");
  add(LMDSpdBtnSave, "LMDSpdBtnSave", "Save", "Save the project");
  SpeedBar->addSeparator();
  add(Go, "Go", "Go", "Run|Simulate Circuit");
  add(ButtonStep, "ButtonStep", "Step", "Step|Step");
  add(ButtonWalk, "ButtonWalk", "Walk", "Walk|Simulate Slowly");
  add(Pause, "Pause", "Pause", "Stop SPICE engine|Press to stop SPICE engine from running. ");
  add(Reset, "Reset", "Reset", "");
  add(LMDSpeedButtonSetStep, "LMDSpeedButtonSetStep", "Time...",
      "Time Options|Set the step time of Step and the walk factor of Walk");
  auto entry = [this](QLineEdit*& e, const char* name, const char* label, const char* hint) {
    SpeedBar->addWidget(new QLabel(label, SpeedBar));
    e = new QLineEdit(SpeedBar);
    e->setObjectName(name);
    e->setFixedWidth(EntryWidth(e));
    SetHint(e, hint);
    SpeedBar->addWidget(e);
  };
  entry(InputVFrameStep, "InputVFrameStep", "Step Ceiling", "Enter the step ceiling in seconds");
  entry(TInputVFrameUpdate, "TInputVFrameUpdate", "Update Interval",
        "Enter the Instrument and Schematic Update Interval in seconds");
  LMDProgress = new QLabel(SpeedBar);
  LMDProgress->setObjectName("LMDProgress");
  // A fixed width keeps the buttons to the right in place while the text changes.
  LMDProgress->setFixedWidth(kProgressDesignWidth);
  SetHint(LMDProgress, "Elapsed simulation time");
  SpeedBar->addWidget(LMDProgress);
  SpeedBar->addSeparator();
  add(LMDSpdBtnCut, "LMDSpdBtnCut", "Cut", "Cut");
  add(LMDSpdBtnCopy, "LMDSpdBtnCopy", "Copy", "Copy");
  add(LMDSpdBtnPaste, "LMDSpdBtnPaste", "Paste", "Paste");
  add(LMDSpdBtnPrint, "LMDSpdBtnPrint", "Print", "Print");
  struct Bound {
    QToolButton* button;
    const char* handler;
  };
  // The table copies the button pointers, so it has to come after the add calls that set them. Go,
  // ButtonStep, ButtonWalk, Pause and Reset are not connected by this loop.
  for (Bound b :
       {Bound{LMDSpdBtnNewFile, "NewSchematicProject1Click"},
        Bound{LMDSpdBtnFileOpen, "OpenProjectClick"}, Bound{LMDSpdBtnSave, "LMDSpdBtnSaveClick"},
        Bound{LMDSpdBtnCut, "LMDSpdBtnCutClick"}, Bound{LMDSpdBtnCopy, "LMDSpdBtnCopyClick"},
        Bound{LMDSpdBtnPaste, "LMDSpdBtnPasteClick"},
        Bound{LMDSpdBtnPrint, "LMDSpdBtnPrintClick"},
        Bound{LMDSpeedButtonSetStep, "TimeOptionsClick"}}) {
    const std::string handler = b.handler;
    connect(b.button, &QToolButton::clicked, this, [this, handler] { RunMenuHandler(handler); });
  }

  // The form owns the menus, not a button, because several buttons share one: the layout menu
  // hangs on the schematic, table and netlist pages. They must exist before the tool buttons below
  // take their pointers.
  auto popup = [this](QMenu*& menu, const char* name, std::span<const PopupRow> rows) {
    menu = new QMenu(this);
    menu->setObjectName(name);
    for (const PopupRow& row : rows) {
      QAction* a = menu->addAction(MainFormMenusQ(row.caption));
      a->setEnabled(!(row.flags & shell::kDisabled));
      a->setVisible(!(row.flags & shell::kHidden));
      // The flags are applied before this test, so a line without a handler, such as "Power", is
      // still disabled and hidden.
      if (row.handler.empty()) continue;
      const std::string handler(row.handler);
      connect(a, &QAction::triggered, this, [this, handler] { RunMenuHandler(handler); });
    }
  };
  popup(PopupMenuZoom, "PopupMenuZoom", kZoomPopup);
  popup(PopupMenuLayout, "PopupMenuLayout", kLayoutPopup);
  popup(PopupMenuProbe, "PopupMenuProbe", kProbePopup);

  // The kind's tool bar page below the speed bar; the application object picks the page.
  PageControlMenuBar = new QTabWidget(this);
  PageControlMenuBar->setObjectName("PageControlMenuBar");
  // With the tab bar hidden the user cannot change the page; ShowSideButtons does it to suit the
  // kind of the active window.
  PageControlMenuBar->tabBar()->hide();
  PageControlMenuBar->setDocumentMode(true);
  PageControlMenuBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto page = [this](QWidget*& sheet, const char* name, const char* caption) {
    sheet = new QWidget(PageControlMenuBar);
    sheet->setObjectName(name);
    auto* row = new QHBoxLayout(sheet);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(1);
    PageControlMenuBar->addTab(sheet, caption);
  };
  page(TabSheetSchematic, "TabSheetSchematic", "Schematic");
  page(TabSheetGraph, "TabSheetGraph", "Graph");
  page(TabSheetTable, "TabSheetTable", "Table");
  page(TabSheetNetlist, "TabSheetNetlist", "Netlist");

  // The cast holds because the page helper gave each sheet a QHBoxLayout.
  auto* row = static_cast<QHBoxLayout*>(TabSheetSchematic->layout());
  // Needed only while the buttons are made; the groups themselves belong to the schematic sheet
  // and outlive the map.
  std::map<int, QButtonGroup*> groups;
  for (const shell::ToolButtonRow& t : shell::SchematicToolButtons()) {
    // The temporary strings live until the call returns, and ToolButton has copied them into
    // QStrings by then. A row without a caption shows its name.
    auto* b = ToolButton(
        TabSheetSchematic, std::string(t.name).c_str(),
        t.caption.empty() ? std::string(t.name).c_str() : std::string(t.caption).c_str(), t.hint);
    row->addWidget(b);
    switch (t.kind) {
      case shell::ToolKind::Tool:
      case shell::ToolKind::HiddenTool: {
        b->setCheckable(true);
        // The lookup inserts a null pointer for a new group number and the reference fills it in,
        // so rows with the same number share one exclusive group: checking one tool releases the
        // others. Hidden tools take part too.
        QButtonGroup*& group = groups[t.group];
        if (!group) group = new QButtonGroup(TabSheetSchematic);
        group->addButton(b);
        b->setChecked(t.down);
        if (t.kind == shell::ToolKind::HiddenTool) b->hide();
        break;
      }
      case shell::ToolKind::Toggle:
        // Checkable but in no group, so it goes on and off without touching the other buttons.
        b->setCheckable(true);
        break;
      case shell::ToolKind::DropDown:
        b->setPopupMode(QToolButton::InstantPopup);
        // The menu is chosen by the row's name. A drop-down row with any name but these two gets
        // the probe menu, so a new one needs its own case here.
        b->setMenu(t.name == "LMDSpeedButton23"        ? PopupMenuZoom
                   : t.name == "LMDSpeedButtonLayout2" ? PopupMenuLayout
                                                       : PopupMenuProbe);
        break;
      case shell::ToolKind::Button:
        break;
    }
    // The handler's name is derived from the button's: a row named "LMDSpeedButton69" runs
    // "LMDSpeedButton69Click". Renaming a row thus cuts it off from its handler. A drop-down is
    // left out, since a click opens its menu and the lines there have their own handlers.
    const std::string handler = std::string(t.name) + "Click";
    if (t.kind != shell::ToolKind::DropDown)
      connect(b, &QToolButton::clicked, this, [this, handler] { RunMenuHandler(handler); });
  }
  row->addStretch();
  // The table and netlist pages: the layout drop-down and the instruments button.
  for (QWidget* sheet : {TabSheetTable, TabSheetNetlist}) {
    auto* r = static_cast<QHBoxLayout*>(sheet->layout());
    const bool table = sheet == TabSheetTable;
    auto* layout = ToolButton(sheet, table ? "LMDSpeedButtonLayout3" : "LMDSpeedButtonLayout4",
                              "Layout", "Press to change layout of schematics and graphs");
    layout->setPopupMode(QToolButton::InstantPopup);
    layout->setMenu(PopupMenuLayout);
    r->addWidget(layout);
    auto* instruments =
        ToolButton(sheet, table ? "LMDSpeedButtonInstruments3" : "LMDSpeedButtonInstruments4",
                   "Instruments", "Press to show all the available instruments");
    // Both pages use the handler name of the side panel's instruments button, though the object
    // names differ.
    connect(instruments, &QToolButton::clicked, this,
            [this] { RunMenuHandler("LMDSpeedButtonInstrumentsClick"); });
    r->addWidget(instruments);
    r->addStretch();
  }
  // The graph page: the mouse-mode buttons and zoom out of the graph windows.
  auto* graphRow = static_cast<QHBoxLayout*>(TabSheetGraph->layout());
  graphRow->addWidget(new GraphToolButtons(TabSheetGraph));
  // Beside them the spectrum graph of the active graph's plot; enabled on a cartesian chart.
  auto* fft = ToolButton(TabSheetGraph, "SpeedButtonFFT", "FFT",
                         "Press to create a spectrum graph of a plot");
  connect(fft, &QToolButton::clicked, this, [this] { RunMenuHandler("CreateSpectrumGraphClick"); });
  graphRow->addWidget(fft);
  graphRow->addStretch();
  BuildGraphProbeButtons();
  // The height comes from the schematic page, so this has to follow the loop that fills it; the
  // other pages get the same height.
  PageControlMenuBar->setFixedHeight(TabSheetSchematic->sizeHint().height() + 4);
  // A narrow window cuts the page's last buttons off rather than growing to hold them all.
  PageControlMenuBar->setMinimumWidth(200);
}

void TMainForm::BuildSidePanel() {
  // The instrument frames' holder, shown by Show Instruments; it docks the holder form.
  PanelInstruments = new QWidget(this);
  PanelInstruments->setObjectName("PanelInstruments");
  PanelInstruments->setFixedWidth(kInstrumentPanelDesignWidth);
  auto* dock = new QVBoxLayout(PanelInstruments);
  dock->setContentsMargins(0, 0, 0, 0);
  PanelInstruments->hide();
  PanelDisplayScale = new QWidget(this);
  PanelDisplayScale->setObjectName("PanelDisplayScale");
  PanelDisplayScale->hide();
  Panel7 = new QWidget(this);
  Panel7->setObjectName("Panel7");
  Panel7->setFixedWidth(22);
  struct Side {
    QToolButton** button;
    const char* name;
    const char* caption;
  };
  // Holds the addresses of the fields, so one loop can make each button and store it. The order
  // here does not decide the order on screen; ShowSideButtons does.
  const Side sides[] = {
      {&LMDSpeedButtonParts, "LMDSpeedButtonParts", "Add Part"},
      {&LMDSpeedButtonCircuit, "LMDSpeedButtonCircuit", "Parameters"},
      {&LMDSpeedButtonTests, "LMDSpeedButtonTests", "Tests"},
      {&LMDSpeedButtonGraphEdit, "LMDSpeedButtonGraphEdit", "Edit Graph"},
      {&LMDSpeedButtonLegend, "LMDSpeedButtonLegend", "Legend"},
      {&btnEditPlots, "btnEditPlots", "Edit Plots"},
      {&LMDSpeedButtonWorkspace, "LMDSpeedButtonWorkspace", "Workspace"},
      {&LMDSpeedButtonVis, "LMDSpeedButtonVis", "Animation"},
      {&LMDSpeedButtonWizard, "LMDSpeedButtonWizard", "Wizards"},
      {&LMDSpeedButtonHide, "LMDSpeedButtonHide", "Hide"},
      {&LMDSpeedButtonInstruments, "LMDSpeedButtonInstruments", "Instruments"},
  };
  for (const Side& s : sides) {
    auto* b = new SideButton(Panel7);
    b->setObjectName(s.name);
    b->setText(s.caption);
    SetHint(b, s.caption);
    // The panel has no layout: the size is set here, the height on the panel by StackSideButton.
    // The buttons stay hidden until ShowSideButtons picks those for a window kind.
    b->setGeometry(0, 0, 22, b->sizeHint().height());
    b->hide();
    *s.button = b;
  }
  PageControlTabSheet = new QTabWidget(this);
  PageControlTabSheet->setObjectName("PageControlTabSheet");
}

void TMainForm::BuildMenus() {
  MainMenuBar = new QMenuBar(this);
  MainMenuBar->setObjectName("MainMenuBar");
  setMenuBar(MainMenuBar);
  const shell::MenuDispatch dispatch = [this](std::string_view handler) {
    RunMenuHandler(handler);
  };
  for (shell::MenuKind kind :
       {shell::MenuKind::Main, shell::MenuKind::Schematic, shell::MenuKind::Graph,
        shell::MenuKind::Table, shell::MenuKind::Text, shell::MenuKind::Netlist})
    m_kindMenus[static_cast<int>(kind)] = shell::BuildKindMenu(kind, this, dispatch);
  // The "Re-Open" items list the recent files.
  for (QAction* item : findChildren<QAction*>()) {
    // The search covers the form's whole object tree, so it must run after the kind menus are
    // built under the form. The prefix catches the item of each menu: one named "ReOpen1" would
    // get a submenu named "ReOpen1Files".
    const QString name = item->objectName();
    if (!name.startsWith("ReOpen")) continue;
    auto* files = new QMenu(this);
    files->setObjectName(name + "Files");
    item->setMenu(files);
  }
}

// ---- Handlers.

void TMainForm::RunMenuHandler(std::string_view handler) {
  // A name with no entry, or with an empty function, is passed over silently, so a misspelt
  // handler name shows only as a button that does nothing. The function runs in place in the map,
  // so a handler must not replace its own entry while it runs.
  auto found = m_menuHandlers.find(handler);
  if (found != m_menuHandlers.end() && found->second) found->second();
}

void TMainForm::SetMenuHandler(std::string name, std::function<void()> handler) {
  // Setting a name again replaces the earlier function, so of two installers using one name the
  // later call wins.
  m_menuHandlers[std::move(name)] = std::move(handler);
}

void TMainForm::InstallMenuHandlers() {
  // Wraps a member function without arguments as a handler, for the commands that need nothing
  // more than the form.
  auto on = [this](const char* name, void (TMainForm::*method)()) {
    SetMenuHandler(name, [this, method] { (this->*method)(); });
  };
  // The callback is read at each click, not at installation, so it may be set or changed later;
  // while it is empty the command does nothing.
  SetMenuHandler("RunLiveClick", [this] {
    if (onGo) onGo();
  });
  SetMenuHandler("ButtonStepClick", [this] {
    if (onStep) onStep();
  });
  on("ButtonWalkClick", &TMainForm::ButtonWalkClick);
  // The display-options dialog of the active project.
  for (const char* name :
       {"CircuitStateDisplayScalingOptions1Click", "LMDSpeedButtonVisStateClick"})
    SetMenuHandler(name, [this] {
      if (CCircuitProject* project = ActiveProject()) project->EditDisplayOptions();
    });
  on("PauseClick", &TMainForm::PauseClick);
  on("ResetClick", &TMainForm::ResetClick);
  on("RunBatchClick", &TMainForm::RunBatchClick);
  on("ProgramOptionsClick", &TMainForm::ProgramOptionsClick);
  on("ConvergenceOptions1Click", &TMainForm::ConvergenceOptions1Click);
  on("TimeOptionsClick", &TMainForm::TimeOptionsClick);
  on("SelectDatabase1Click", &TMainForm::SelectDatabase1Click);
  on("SetDefaultPlotColors2Click", &TMainForm::SetDefaultPlotColors2Click);
  on("LMDSpeedButton69Click", &TMainForm::LMDSpeedButton69Click);
  // These commands take nothing from the form, so the lambdas capture nothing.
  SetMenuHandler("ShowMaximaClick", [] { ShowMaximaClick(); });
  SetMenuHandler("ShowMinimaClick", [] { ShowMinimaClick(); });
  SetMenuHandler("ShowZeroCrossingClick", [] { ShowZeroCrossingClick(); });
  SetMenuHandler("CombineAnalogPlotsClick", [] { CombineAnalogPlotsClick(); });
  SetMenuHandler("SeparateAnalogPlotsVerticalClick", [] { SeparateAnalogPlotsVerticalClick(); });
  SetMenuHandler("SeparateAnalogPlotsAxesClick", [] { SeparateAnalogPlotsAxesClick(); });
  SetMenuHandler("MenuItemExitAppClick", [this] { ExitApp(); });
  InstallOpenHandlers();
  InstallTableHandlers();
  InstallGraphFileHandlers();
  on("HelpContentsItemClick", &TMainForm::HelpContentsItemClick);
  on("MenuItemAboutClick", &TMainForm::MenuItemAboutClick);
  on("StatusBar1Click", &TMainForm::StatusBar1Click);
  on("LMDSpdBtnCutClick", &TMainForm::LMDSpdBtnCutClick);
  // The menu item and the speed bar button have different handler names but one method, so both
  // act alike; copy and paste are paired the same way.
  on("Cut2Click", &TMainForm::LMDSpdBtnCutClick);
  on("LMDSpdBtnCopyClick", &TMainForm::LMDSpdBtnCopyClick);
  on("Copy2Click", &TMainForm::LMDSpdBtnCopyClick);
  on("LMDSpdBtnPasteClick", &TMainForm::LMDSpdBtnPasteClick);
  on("Paste2Click", &TMainForm::LMDSpdBtnPasteClick);
  on("LMDSpdBtnPrintClick", &TMainForm::LMDSpdBtnPrintClick);
  on("LMDSpdBtnSaveClick", &TMainForm::LMDSpdBtnSaveClick);
  on("Undo2Click", &TMainForm::Undo2Click);
  on("Delete2Click", &TMainForm::Delete2Click);
  on("SelectAllClick", &TMainForm::SelectAllClick);
  on("Print1Click", &TMainForm::Print1Click);
  InstallTabbedWindowHandlers(*this);
  InstallSchematicCommandHandlers();
  InstallSymbolEditorHandlers(*this);
}

// ---- Merging and the window list.

void TMainForm::MergeKindMenu(shell::MenuKind kind) {
  shell::MergeMenu(MainMenuBar, KindMenu(kind), m_mergedMenu, WindowList(),
                   [this](QAction* item) { WindowMenuItemClick(item); });
}

std::vector<shell::WindowListEntry> TMainForm::WindowList() const {
  // The captions come from WindowListEntryOf, and WindowMenuItemClick finds a window by comparing
  // with the same function; the two must go on using one source.
  std::vector<shell::WindowListEntry> windows;
  for (TTabCircuitsForm* window : TabbedWindows()) windows.push_back(WindowListEntryOf(*window));
  return windows;
}

void TMainForm::RefreshWindowList() {
  for (TTabCircuitsForm* window : TabbedWindows())
    if (CCircuitProject* project = window->GetProject())
      window->SetCaption(std::string(project->GetTitle()));
  // The captions are updated above before the list is read, and the old items go before the new
  // ones are added, so that no window is listed twice.
  shell::RemoveWindowMenuItems(MainMenuBar);
  shell::AddWindowMenuItems(MainMenuBar, WindowList(),
                            [this](QAction* item) { WindowMenuItemClick(item); });
}

void TMainForm::WindowMenuItemClick(QAction* item) {
  const QList<QAction*> top = MainMenuBar->actions();
  // The window list is looked for in the last menu but one: with six top menus that is index 4.
  // The size test comes first, as fewer than two would index before the start of the list.
  if (!item || top.size() < 2 || !shell::CaptionIs(top[top.size() - 2], "&Windows")) return;
  // An item with a parent stands for a page inside a window and the parent names the window; an
  // item without one names the window itself.
  QAction* parent = shell::WindowListParent(item);
  const QString caption = shell::WithoutFirstAmpersand(parent ? parent->text() : item->text());
  // The child windows, searched from the last.
  const std::vector<TTabCircuitsForm*> windows = TabbedWindows();
  // When two windows have the same caption, the last in the list is taken.
  TTabCircuitsForm* found = nullptr;
  for (auto w = windows.rbegin(); w != windows.rend() && !found; ++w)
    if (WindowListEntryOf(**w).caption == caption) found = *w;
  if (!found) return;
  if (QMdiSubWindow* sub = found->SubWindow()) MdiArea->setActiveSubWindow(sub);
  // A plain window item is done once its window is active; the rest is for a page item.
  if (!parent) return;
  const QString page = shell::WithoutFirstAmpersand(item->text());
  for (TPageControl* pane : {found->PageControlTC, found->PageControlTL, found->PageControlTR,
                             found->PageControlBC, found->PageControlBL, found->PageControlBR})
    if (QWidget* widget = shell::FindFormOnPage(pane, page)) {
      // The active form is changed only when the page's widget is a CWindow; the sheet below is
      // brought forward in either case. The first pane holding the page ends the search.
      if (auto* form = dynamic_cast<CWindow*>(widget))
        found->ChangeActiveForm(found->m_activeForm, form);
      // The page comes forward also when its form was the active one already.
      for (QWidget* p = widget->parentWidget(); p; p = p->parentWidget())
        if (auto* sheet = dynamic_cast<TTabSheet*>(p)) {
          // The nearest sheet among the widget's ancestors is the one holding the page, so the
          // walk stops there.
          found->ActivateTabSheet(sheet);
          break;
        }
      return;
    }
}

// ---- Side buttons.

void TMainForm::StackSideButton(QToolButton* button, int& top) {
  // Carries the running height from call to call through top. Heights of 80 and 60 starting from 0
  // place the buttons at 1 and 81 and leave top at 140, so they touch without overlapping.
  button->setVisible(true);
  button->move(button->x(), top + 1);
  top += button->height();
}

void TMainForm::ShowSideButtons(shell::MenuKind kind, bool withSchematic) {
  using shell::MenuKind;
  // Everything on the panel is hidden first, the instruments button included, so a button left
  // from the previous kind cannot remain.
  for (QToolButton* b : Panel7->findChildren<QToolButton*>()) b->setVisible(false);
  std::vector<QToolButton*> shown;
  bool instruments = false;
  // Stays null for the main kind, which leaves the tool bar page as it was.
  QWidget* page = nullptr;
  switch (kind) {
    case MenuKind::Schematic:
      shown = {LMDSpeedButtonParts,     LMDSpeedButtonCircuit, LMDSpeedButtonTests,
               LMDSpeedButtonWorkspace, LMDSpeedButtonVis,     LMDSpeedButtonWizard,
               LMDSpeedButtonHide};
      instruments = true;
      page = TabSheetSchematic;
      break;
    case MenuKind::Main:
      shown = {LMDSpeedButtonWorkspace, LMDSpeedButtonWizard, LMDSpeedButtonHide};
      break;
    case MenuKind::Netlist:
      shown = {LMDSpeedButtonWorkspace, LMDSpeedButtonHide};
      page = TabSheetNetlist;
      break;
    case MenuKind::Graph:
    case MenuKind::Table:
      // A table starts with the plots button alone, a graph puts two more before it. A table
      // without a schematic thus shows Edit Plots, Workspace and Hide, in that order.
      if (kind == MenuKind::Graph) shown = {LMDSpeedButtonGraphEdit, LMDSpeedButtonLegend};
      shown.push_back(btnEditPlots);
      if (withSchematic) {
        shown.push_back(LMDSpeedButtonCircuit);
        shown.push_back(LMDSpeedButtonTests);
      }
      shown.push_back(LMDSpeedButtonWorkspace);
      shown.push_back(LMDSpeedButtonHide);
      instruments = withSchematic;
      page = kind == MenuKind::Graph ? TabSheetGraph : TabSheetTable;
      break;
    case MenuKind::Text:
      shown = {LMDSpeedButtonWorkspace, LMDSpeedButtonHide};
      instruments = true;
      // Text windows have no page of their own and share the table's.
      page = TabSheetTable;
      break;
  }
  int top = 0;
  for (QToolButton* b : shown) StackSideButton(b, top);
  // The instruments button keeps its place below the stacked ones.
  LMDSpeedButtonInstruments->move(0, top + 8);
  // Placed 8 pixels below the stack even when it stays hidden: a stack ending at 300 puts it at
  // 308.
  LMDSpeedButtonInstruments->setVisible(instruments);
  if (page) PageControlMenuBar->setCurrentWidget(page);
}

// ---- Edit shortcuts.

namespace {
// One menu action, named by its object name, and the key it has while shortcuts are on. Clearing
// and restoring read the same table, so a new row is covered by both.
struct EditShortcut {
  const char* item;
  const char* key;
  bool deleteKey;  // cleared when a schematic form is deactivated
};
constexpr EditShortcut kEditShortcuts[] = {
    {"MenuItemCut", "Ctrl+X", false},      {"MenuItemCopy", "Ctrl+C", false},
    {"MenuItemPaste", "Ctrl+V", false},    {"MenuItemDelete", "Del", true},
    {"RepeatPlaceDevice1", "Space", true},
};
}  // namespace

// While the window is destroyed its tree holds children already gone: an entry that goes with
// the focus must not have the actions looked up in it.
void TMainForm::ClearEditShortcuts() {
  if (m_closing) return;
  // A shortcut takes its key before the focused widget sees it. With these cleared, Ctrl+C, Del or
  // Space reaches the entry being typed in. An action that is not found is skipped.
  for (const EditShortcut& e : kEditShortcuts)
    if (auto* a = findChild<QAction*>(e.item)) a->setShortcut(QKeySequence());
}

void TMainForm::RestoreEditShortcuts() {
  if (m_closing) return;
  // Gives back all the keys in the table, so it also undoes ClearDeleteShortcuts.
  for (const EditShortcut& e : kEditShortcuts)
    if (auto* a = findChild<QAction*>(e.item)) a->setShortcut(QKeySequence(e.key));
}

void TMainForm::ClearDeleteShortcuts() {
  if (m_closing) return;
  // Only Del and Space are cleared here; the cut, copy and paste keys stay on.
  for (const EditShortcut& e : kEditShortcuts)
    if (e.deleteKey)
      if (auto* a = findChild<QAction*>(e.item)) a->setShortcut(QKeySequence());
}

// ---- Generic document commands.

CDocument* TMainForm::ActiveFormDocument() const {
  // Null when no window is active, so each command below tests the result and does nothing without
  // a document.
  TabbedWindow* window = m_app->m_activeProjectForm;
  if (!window) return nullptr;
  return m_app->FindDocumentOfForm(window->CurrentForm());
}

void TMainForm::LMDSpdBtnCutClick() {
  if (CDocument* d = ActiveFormDocument()) d->Cut();
}
void TMainForm::LMDSpdBtnCopyClick() {
  if (CDocument* d = ActiveFormDocument()) d->Copy();
}
void TMainForm::LMDSpdBtnPasteClick() {
  if (CDocument* d = ActiveFormDocument()) d->Paste();
}
void TMainForm::LMDSpdBtnPrintClick() {
  if (CDocument* d = ActiveFormDocument()) d->Print();
}
void TMainForm::Undo2Click() {
  if (CDocument* d = ActiveFormDocument()) d->Undo();
}
void TMainForm::LMDSpdBtnSaveClick() {
  // The document only decides whether there is anything to save; what is saved is the whole active
  // project.
  if (!ActiveFormDocument()) return;
  if (CCircuitProject* project = ActiveProject()) project->Save(false);
}

namespace {
CTextDoc* TextDocOf(TabbedWindow* window) {
  CWindow* form = window ? window->CurrentForm() : nullptr;
  // The class name must match as well as the cast, without regard to case, so another class
  // derived from TextForm is refused unless it reports this name.
  if (!form || !platform::IEquals(form->ClassName(), "TTextForm")) return nullptr;
  auto* text = dynamic_cast<TextForm*>(form);
  return text ? text->GetDocument() : nullptr;
}
}  // namespace

// Delete and select all act on text windows only; with another form in front they do nothing.
void TMainForm::Delete2Click() {
  if (CTextDoc* d = TextDocOf(m_app->m_activeProjectForm)) d->ClearSelection();
}
void TMainForm::SelectAllClick() {
  if (CTextDoc* d = TextDocOf(m_app->m_activeProjectForm)) d->SelectAll();
}

void TMainForm::Print1Click() {
  TabbedWindow* window = m_app->m_activeProjectForm;
  // The cast of a null pointer gives null, so the one test below covers no window, no current form
  // and a form that is not text.
  auto* form = dynamic_cast<TextForm*>(window ? window->CurrentForm() : nullptr);
  if (!form) return;
  const std::string title = form->Caption();
  // The caption titles both the dialog and the print job; nothing is printed unless the dialog
  // returns true.
  if (shell::GetDialogs().RunPrintDialog(title)) form->Editor().Print(title);
}

// isHidden reports the line's own state. isVisible would also be false while the main window is
// not shown, and the toggle would then go the wrong way.
void TMainForm::StatusBar1Click() { StatusLine->setVisible(StatusLine->isHidden()); }

}  // namespace zantrax
