// The tests panel: its rows, the opening and closing of an analysis's page, the node lists and
// the four run commands.
#include "zantrax/testspanel/TestsFormNew.h"
#include "PanelSupport.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <set>

#include "platform/Messages.h"
#include "platform/Text.h"
#include "zantrax/core/Formats1.h"
#include "zantrax/analyses/SimIF.h"
#include "zantrax/analyses/simulate.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/ProjectGraphDoc.h"
#include "zantrax/projects/TextDoc.h"
#include "zantrax/scenarios/ParameterDistribution.h"

namespace zantrax {
namespace {

// The first of the list becomes the 3-D depth unless one of them already is.
void MarkFirstZAxis(CSimulation::SweepList& list) {
  // This loop has to finish before a mark is set, so that a mark further down the list wins over
  // the first place. Null entries are passed over, and an empty list marks nothing.
  for (TParameterDistribution* d : list)
    if (d && d->isZaxis) return;
  for (TParameterDistribution* d : list)
    if (d) {
      // The mark is set on the parameter itself, which the list only points to, so it stays when
      // the caller empties the list.
      d->isZaxis = true;
      return;
    }
}

// A row's index here is its number everywhere: in the button and page arrays, in the box table
// read by BoxesOfRow, and as the second number in kOpenOrder. Moving a row means changing those
// too. The last text must match a name in kNameOrder, letter case aside, because ExpandTest finds
// the analysis by it.
constexpr std::array<TestsRow, 13> kRows = {{
    {"Transient", 3, "LMDButtonTran", "TabSheetTransient", "Transient", "Transient"},
    {"DC Bias", 0, "LMDButtonOp", "TabSheetOp", "Op", "Operating Point"},
    {"DC Sweep", 21, "LMDButtonDC", "TabSheetDCsweep", "DC Sweep", "DC Sweep"},
    {"DC sens.", 15, "LMDButtonDCsens", "TabSheetDCsens", "DC sens", "DC Sensitivity"},
    {"DC T.F.", 14, "LMDButtonTF", "TabSheetTF", "TF", "DC Transfer Function"},
    {"AC Sweep", 2, "LMDButtonAC", "TabSheetACsweep", "AC sweep", "Small-Signal Frequency sweep"},
    {"Distortion", 4, "LMDButtonDisto", "TabSheetDisto", "Disto", "Distortion"},
    {"Noise", 10, "LMDButtonNoise", "TabSheetNoise", "Noise", "Noise"},
    {"Pole Zero", 13, "LMDButtonPZ", "TabSheetPoleZero", "Pole Zero", "Pole-Zero"},
    {"AC Sens", 27, "LMDButtonACsens", "TabSheetACsens", "AC sens", "AC Sensitivity"},
    {"Device\nParameters", 17, "LMDButtonShow", "TabSheetShow", "Show", "Show Device parameters"},
    {"Model\nParameters", 18, "LMDButtonShowmod", "TabSheetShowMod", "ShowMod",
     "Show Model parameters"},
    {"Network\nAnalysis", 28, "LMDButtonNetworkAnalysis", "TabSheetNA", "Network Analyzer",
     "NetworkAnalysis"},
}};

// Test names to kind codes, first match (any case) wins.
struct NameKind {
  std::string_view name;
  int kind;
};
// Both sides are lowered before comparing, so "DC Transfer Function" from kRows finds "DC transfer
// function" here. A name without an entry leaves the project with no current analysis.
constexpr NameKind kNameOrder[] = {
    {"AC sensitivity", 27}, {"Pole-Zero", 13},        {"DC sensitivity", 15},
    {"Small-Signal Frequency sweep", 2},              {"Distortion", 4},
    {"Noise", 10},          {"Operating Point", 0},   {"DC Sweep", 21},
    {"Show Device Parameters", 17},                   {"Show Model Parameters", 18},
    {"DC transfer function", 14},                     {"Transient", 3},
    {"NetworkAnalysis", 28},
};

// The analyses OpenAnalysisPage compares with, and the row each opens.
constexpr std::pair<int, int> kOpenOrder[] = {{27, 9}, {15, 3}, {2, 5},  {4, 6},  {10, 7},
                                              {0, 1},  {21, 2}, {1, 2},  {17, 10}, {18, 11},
                                              {14, 4}, {3, 0},  {28, 12}};

// The node pairs of the pages: positive lists, then reference lists.
struct NodeGroup {
  // The two lists are paired by index, so they must be equally long: positive[k] and reference[k]
  // stand side by side on the page.
  std::vector<const char*> positive, reference;
  const char* page;
};
// Built at the first call and kept. BuildPages creates the boxes from these names, and
// FillNodeLists relies on each of them existing.
const std::vector<NodeGroup>& NodeGroups() {
  static const std::vector<NodeGroup> groups = {
      {{"ComboBoxPZInPos", "ComboBoxPZOutPos"}, {"ComboBoxPZInRef", "ComboBoxPZOutRef"},
       "TabSheetPoleZero"},
      {{"CBSensOutPos"}, {"CBSensOutRef"}, "TabSheetACsens"},
      {{"CBDCSensOutPos"}, {"CBDCSensOutRef"}, "TabSheetDCsens"},
      {{"CBTFoutPos"}, {"CBTFoutRef"}, "TabSheetTF"},
      {{"CBNoiseOutPos"}, {"CBNoiseOutRef"}, "TabSheetNoise"},
  };
  return groups;
}

// The position is the value that ItemIndex returns, so the order matters. BuildWhere preselects
// position 1.
const char* const kWhereItems[] = {"Keep Existing", "Replace Existing", "Add To Existing"};

using testspanel::Scaled;

// The row's three box names; the network-analysis row names the two boxes the analysis never
// takes after its basic box.
struct BoxNames {
  // The strings are owned copies because BoxesOfRow may have to compose the last two.
  std::string run, sweep, monteCarlo;
};
// A row whose run box is called X and has no other names gets XSweep and XMC. BuildRows makes the
// boxes under these names and the later loops look them up the same way, so the names have to come
// from here in both places.
BoxNames BoxesOfRow(std::size_t row) {
  const AnalysisBoxes& b = AnalysisBoxTable()[row];
  BoxNames n{std::string(b.run), std::string(b.sweep), std::string(b.monteCarlo)};
  if (n.sweep.empty()) n.sweep = n.run + "Sweep";
  if (n.monteCarlo.empty()) n.monteCarlo = n.run + "MC";
  return n;
}

}  // namespace

const std::array<TestsRow, 13>& TTestsFormNew::Rows() { return kRows; }

// The building order matters. The canvases come first, as the rows and pages are put on them;
// BuildOutputPages places itself below PageControlTests, which BuildPages makes; and
// PlaceCollapsed moves widgets from both. At the end the panel makes itself the current one for
// TestsPanelControls.
TTestsFormNew::TTestsFormNew(TestsPanelHost host, QWidget* parent)
    : TestsPanelForm(parent), m_host(std::move(host)) {
  setObjectName("TestsFormNew");
  setWindowTitle("TestsFormNew");
  m_closable = true;
  m_closeRequested = false;
  // A denser text than the window's, so that the designed widths hold the captions.
  QFont dense = font();
  // Set before the children are built, since BuildOutputPages measures captions with sizeHint in
  // the font they inherit.
  dense.setPointSizeF(dense.pointSizeF() * 0.85);
  setFont(dense);
  // The rows stand on a canvas in a scroll area, and the open analysis's pages on another one
  // below them: a short side panel scrolls them instead of stretching the main window, and
  // the line between the two, which the user may move, gives an open page the room its
  // settings and set-up buttons need (the rows scroll in what is left).
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  m_split = new QSplitter(Qt::Vertical, this);
  m_split->setObjectName("SplitterTests");
  m_split->setChildrenCollapsible(false);
  column->addWidget(m_split);
  // The order of the two calls below fixes the splitter's positions: the rows are pane 0 and the
  // pages pane 1, as SplitForPage assumes when it sets the sizes.
  auto scrollArea = [this](const char* name) {
    auto* scroll = new QScrollArea(m_split);
    scroll->setObjectName(name);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_split->addWidget(scroll);
    return scroll;
  };
  m_scroll = scrollArea("ScrollBoxTests");
  m_pagesScroll = scrollArea("ScrollBoxTestPages");
  // The two canvases start without a parent; the scroll areas take ownership of them in setWidget
  // further down.
  m_canvas = new QWidget;
  m_canvas->setObjectName("PanelCanvas");
  m_pagesCanvas = new QWidget;
  m_pagesCanvas->setObjectName("PanelPages");
  m_rowsArea = new QWidget(m_canvas);
  m_rowsArea->setObjectName("PanelRows");
  BuildRows(m_rowsArea);
  BuildPages();
  BuildOutputPages();
  BindOutputCommands();
  LabelTest = new QLabel(m_pagesCanvas);
  LabelTest->setObjectName("LabelTest");
  // m_controls is the name table behind Control. A widget that is not entered here cannot be
  // reached by name.
  m_controls["LabelTest"] = LabelTest;
  ButtonOk->setObjectName("ButtonOk");
  ButtonCancel->setObjectName("ButtonCancel");
  // Made hidden and disabled, and SetDialogMode shows them when the panel is used as a dialog.
  for (QPushButton* b : {ButtonOk, ButtonCancel}) {
    m_controls[b->objectName().toStdString()] = b;
    b->hide();
    b->setEnabled(false);
  }
  LabelTest->setGeometry(Scaled(4), Scaled(2), Scaled(150), Scaled(18));
  PlaceCollapsed();
  for (QWidget* canvas : {m_canvas, m_pagesCanvas}) canvas->setFixedWidth(Scaled(kExpandedWidth));
  m_scroll->setWidget(m_canvas);
  m_pagesScroll->setWidget(m_pagesCanvas);
  SetCanvasHeight();
  // A line the user moved stays where it was put; the pane of an open page fits itself to the
  // panel's height until then.
  connect(m_split, &QSplitter::splitterMoved, this, [this] {
    // Qt sends splitterMoved for a drag and not for setSizes, so the sizes that SplitForPage sets
    // are not mistaken for the user's. A negative height there means the line has not been moved.
    m_rowsPaneHeight = m_split->sizes().value(0, -1);
  });
  // Lets eventFilter see the splitter's resizes and divide the height anew.
  m_split->installEventFilter(this);
  setFixedWidth(kDesignWidth);
  // The panel that was current is remembered, so that the destructor can make it current again.
  m_previousPanel = dynamic_cast<TTestsFormNew*>(TestsPanelControls::Current());
  TestsPanelControls::SetCurrent(this);
}

TTestsFormNew::~TTestsFormNew() {
  // Only the panel that is still current hands over; if another one has taken its place since,
  // that one stays.
  if (TestsPanelControls::Current() == this)
    TestsPanelControls::SetCurrent(m_previousPanel.data());
  ProjectsContext& context = ProjectsContext::Get();
  // The context keeps a plain pointer, which would dangle if it still named this panel.
  if (context.testsPanel == this) context.testsPanel = nullptr;
}

// ---------------------------------------------------------------- building

void TTestsFormNew::BuildRows(QWidget* area) {
  // Before scaling, row i begins at 22 + 28 * i, so row 3 begins at 106. SplitForPage repeats both
  // numbers to work out the height of a few rows, so they have to change together.
  const int top = Scaled(22), rowHeight = Scaled(28);
  // Each column's caption centred over its boxes' indicators.
  auto caption = [area](const char* text, int x) {
    auto* label = new QLabel(text, area);
    QFont small = label->font();
    small.setPixelSize(Scaled(9));
    label->setFont(small);
    // x is the left edge of a column of boxes. The label is 32 wide and begins 9 to the left,
    // which puts its centre at x + 7, over the indicator.
    label->setGeometry(Scaled(x - 9), Scaled(4), Scaled(32), Scaled(16));
    label->setAlignment(Qt::AlignHCenter);
  };
  caption("Basic", 68);
  caption("Sweep", 96);
  caption("M.C.", 124);
  LMDButtonClose = new QPushButton("X", area);
  LMDButtonClose->setObjectName("LMDButtonClose");
  LMDButtonClose->setToolTip("Press to Close panel");
  LMDButtonClose->setGeometry(Scaled(2), Scaled(2), Scaled(20), Scaled(18));
  m_controls["LMDButtonClose"] = LMDButtonClose;
  connect(LMDButtonClose, &QPushButton::clicked, this, [this] { LMDButtonCloseClick(); });
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    const TestsRow& row = kRows[i];
    const int y = top + static_cast<int>(i) * rowHeight;
    auto* button = new QPushButton(row.label, area);
    button->setObjectName(row.button);
    button->setGeometry(Scaled(2), y, Scaled(62), rowHeight - Scaled(2));
    // The open row's button: the same caption, shown pressed.
    auto* collapse = new QPushButton(row.label, area);
    // Named after the row's button with a 2 added, as in LMDButtonTran2. The two share one place;
    // ExpandTest and CollapseTests swap them, so one of the pair is shown at a time.
    collapse->setObjectName(QString(row.button) + "2");
    collapse->setCheckable(true);
    collapse->setChecked(true);
    collapse->setGeometry(button->geometry());
    collapse->hide();
    collapse->setEnabled(false);
    m_rowButtons[i] = button;
    m_collapseButtons[i] = collapse;
    m_controls[row.button] = button;
    m_controls[collapse->objectName().toStdString()] = collapse;
    connect(button, &QPushButton::clicked, this, [this, i] { RowButtonClick(static_cast<int>(i)); });
    // A click unchecks a checkable button, so the check is put back to keep it looking pressed
    // when it is next shown.
    connect(collapse, &QPushButton::clicked, this, [this, collapse] {
      collapse->setChecked(true);
      LMDButtonCollapse1Click();
    });
    const BoxNames names = BoxesOfRow(i);
    // The boxes stand at 68, 96 and 124, the same positions as the three captions above.
    int x = 68;
    for (const std::string& name : {names.run, names.sweep, names.monteCarlo}) {
      auto* box = new QCheckBox(area);
      box->setObjectName(QString::fromStdString(name));
      box->setGeometry(Scaled(x), y, Scaled(20), rowHeight - Scaled(2));
      m_controls[name] = box;
      // The clicked signal does not come from setChecked, so filling the boxes from a project does
      // not count as a change by the user.
      connect(box, &QCheckBox::clicked, this, [this] { CheckBoxClick(); });
      x += 28;
    }
  }
  const int bottom = top + static_cast<int>(kRows.size()) * rowHeight;
  LMDSpeedButtonRunBatch = new QPushButton("&Run Enabled Tests", area);
  LMDSpeedButtonRunBatch->setObjectName("LMDSpeedButtonRunBatch");
  LMDSpeedButtonRunBatch->setGeometry(Scaled(2), bottom + Scaled(2), Scaled(146), Scaled(24));
  m_controls["LMDSpeedButtonRunBatch"] = LMDSpeedButtonRunBatch;
  connect(LMDSpeedButtonRunBatch, &QPushButton::clicked, this,
          [this] { LMDSpeedButtonRunBatchClick(); });
  // Below it the dialog's Ok and Cancel (hidden when docked).
  ButtonOk = new QPushButton("Ok", area);
  ButtonCancel = new QPushButton("Cancel", area);
  ButtonOk->setGeometry(Scaled(2), bottom + Scaled(30), Scaled(70), Scaled(24));
  ButtonCancel->setGeometry(Scaled(78), bottom + Scaled(30), Scaled(70), Scaled(24));
  // The height includes the line of Ok and Cancel, which end at 30 + 24 = 54 below the rows, even
  // while they are hidden.
  area->setGeometry(0, 0, Scaled(kExpandedWidth), bottom + Scaled(56));
}

void TTestsFormNew::BuildPages() {
  PageControlTests = new QTabWidget(m_pagesCanvas);
  PageControlTests->setObjectName("PageControlTests");
  // With the tab bar hidden the user cannot switch pages here; the row buttons do it through
  // ExpandTest.
  PageControlTests->tabBar()->hide();
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    auto* sheet = new QWidget;
    sheet->setObjectName(kRows[i].page);
    // The sheets are added in the order of kRows, so a sheet's tab index is also its row number.
    PageControlTests->addTab(sheet, kRows[i].caption);
    m_pages[i] = sheet;
    m_controls[kRows[i].page] = sheet;
  }
  // The node pairs; the pages' other controls come with their own work.
  for (const NodeGroup& group : NodeGroups()) {
    // The group's page must be one of the sheets registered just above, because the result of the
    // search is used unchecked.
    auto* sheet = static_cast<QWidget*>(m_controls.find(group.page)->second);
    int y = Scaled(26);
    std::vector<const char*> names;
    // Interleaves the two lists so that the next loop can take them in pairs, the positive box on
    // the left and its reference on the right. For the pole-zero page this gives ComboBoxPZInPos,
    // ComboBoxPZInRef, ComboBoxPZOutPos, ComboBoxPZOutRef.
    for (std::size_t k = 0; k < group.positive.size(); ++k) {
      names.push_back(group.positive[k]);
      names.push_back(group.reference[k]);
    }
    for (std::size_t k = 0; k < names.size(); k += 2) {
      for (std::size_t j = 0; j < 2; ++j) {
        auto* box = new QComboBox(sheet);
        box->setObjectName(names[k + j]);
        box->setGeometry(Scaled(4 + 100 * static_cast<int>(j)), y, Scaled(96), Scaled(22));
        // eventFilter refills the node lists when the box gets the focus.
        box->installEventFilter(this);
        m_controls[names[k + j]] = box;
      }
      y += Scaled(26);
    }
  }
  BuildPageControls();
  // Below the test's name and the page's close buttons.
  const int top = Scaled(22);
  PageControlTests->setGeometry(0, top, Scaled(218), Scaled(250));
  m_controls["PageControlTests"] = PageControlTests;

  // This one belongs to the rows' canvas and scrolls with the rows, while the next two belong to
  // the pages' canvas.
  LMDButtonCollapse1 = new QPushButton("All Tests", m_canvas);
  LMDButtonCollapse1->setObjectName("LMDButtonCollapse1");
  LMDButtonCollapse2 = new QPushButton("<<", m_pagesCanvas);
  LMDButtonCollapse2->setObjectName("LMDButtonCollapse2");
  LMDButtonClose2 = new QPushButton("X", m_pagesCanvas);
  LMDButtonClose2->setObjectName("LMDButtonClose2");
  LMDButtonClose2->setToolTip("Press to Close panel");
  // The x of 0 is provisional for all three: PlaceCollapsed and ExpandTest set it and keep the y
  // given here.
  LMDButtonCollapse1->setGeometry(0, Scaled(2), Scaled(60), Scaled(18));
  LMDButtonCollapse2->setGeometry(0, top - Scaled(20), Scaled(28), Scaled(18));
  LMDButtonClose2->setGeometry(0, top - Scaled(20), Scaled(20), Scaled(18));
  for (QPushButton* b : {LMDButtonCollapse1, LMDButtonCollapse2, LMDButtonClose2})
    m_controls[b->objectName().toStdString()] = b;
  connect(LMDButtonCollapse1, &QPushButton::clicked, this, [this] { LMDButtonCollapse1Click(); });
  connect(LMDButtonCollapse2, &QPushButton::clicked, this, [this] { LMDButtonCollapse1Click(); });
  connect(LMDButtonClose2, &QPushButton::clicked, this, [this] { LMDButtonCloseClick(); });
}

// y comes in already scaled, while the x and the width are scaled inside. The list starts on
// "Replace Existing", and third tells whether a third entry is offered at all.
QWidget* TTestsFormNew::BuildWhere(QWidget* parent, const char* name, bool third, int y) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->addItem(kWhereItems[0]);
  box->addItem(kWhereItems[1]);
  // The Monte Carlo graph list has an empty third item; the single-run list adds to graphs.
  if (third) box->addItem(std::string_view(name) == "ComboBoxWhereMC" ? "" : kWhereItems[2]);
  box->setCurrentIndex(1);
  box->setGeometry(Scaled(4), y, Scaled(140), Scaled(22));
  m_controls[name] = box;
  return box;
}

QWidget* TTestsFormNew::BuildKeepAll(QWidget* parent, const char* name, int y) {
  auto* group = new QGroupBox("Simulation Result Storage", parent);
  group->setObjectName(name);
  auto* column = new QVBoxLayout(group);
  column->setContentsMargins(Scaled(4), Scaled(2), Scaled(4), Scaled(2));
  // The button group must be a child of the group box, because ItemIndex and SetItemIndex find it
  // with findChild. Its ids are 0 for "All Available" and 1 for "Only Preset", and the run
  // commands read 0 as keeping everything.
  auto* buttons = new QButtonGroup(group);
  buttons->setObjectName(QString(name) + "Items");
  int id = 0;
  for (const char* item : {"All Available", "Only Preset"}) {
    auto* radio = new QRadioButton(item, group);
    column->addWidget(radio);
    buttons->addButton(radio, id++);
  }
  buttons->button(0)->setChecked(true);
  group->setGeometry(Scaled(4), y, Scaled(200), Scaled(56));
  m_controls[name] = group;
  return group;
}

void TTestsFormNew::BuildOutputPages() {
  PageControl2 = new QTabWidget(m_pagesCanvas);
  // Without scroll buttons and shortened texts the three tabs have to fit side by side, which the
  // smaller font below helps with.
  PageControl2->setUsesScrollButtons(false);
  PageControl2->setElideMode(Qt::ElideNone);
  QFont tabs = PageControl2->tabBar()->font();
  tabs.setPointSizeF(tabs.pointSizeF() * 0.85);
  PageControl2->tabBar()->setFont(tabs);
  PageControl2->setObjectName("PageControl2");
  m_controls["PageControl2"] = PageControl2;
  // Both helpers take x unscaled and y already scaled, and enter the widget in m_controls under
  // its name.
  auto check = [this](QWidget* parent, const char* name, const char* text, int x, int y) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    // Wide enough for its caption ("Show Histogram" is longer than the others).
    box->setGeometry(Scaled(x), y, std::max(Scaled(100), box->sizeHint().width()), Scaled(20));
    m_controls[name] = box;
    return box;
  };
  auto button = [this](QWidget* parent, const char* name, const char* text, int x, int y,
                       int width = 140) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(Scaled(x), y, Scaled(width), Scaled(22));
    m_controls[name] = b;
    return b;
  };
  // The distance between lines: line n of a page stands at Scaled(4) + n * row.
  const int row = Scaled(24);

  TabSheetSingle = new QWidget;
  TabSheetSingle->setObjectName("TabSheetSingle");
  check(TabSheetSingle, "LMDCheckBoxGraph", "Graph", 4, Scaled(4));
  check(TabSheetSingle, "LMDCheckBoxTable", "Table", 110, Scaled(4));
  BuildWhere(TabSheetSingle, "LMDComboBoxWhere", true, Scaled(4) + row);
  button(TabSheetSingle, "LMDSpeedButtonOutputLocation", "?", 150, Scaled(4) + row, 22);
  button(TabSheetSingle, "LMDSpeedButtonPresetPlots", "Preset Graph Plots...", 4,
         Scaled(4) + 2 * row);
  button(TabSheetSingle, "LMDSpeedButton5", "Preset Digital Plots...", 4, Scaled(4) + 3 * row);
  button(TabSheetSingle, "LMDSpeedButtonPresetPlotsTable", "Preset Table Plots...", 4,
         Scaled(4) + 4 * row);
  BuildKeepAll(TabSheetSingle, "LMDRadioGroupKeepAll", Scaled(4) + 5 * row);
  // Below the storage box, which begins after five lines and is 56 high, with 4 more as a gap.
  LMDSpeedButtonRunTest =
      button(TabSheetSingle, "LMDSpeedButtonRunTest", "&Run", 4, Scaled(8) + 5 * row + Scaled(56),
             80);
  PageControl2->addTab(TabSheetSingle, "Single Test");

  TabSheetSweep = new QWidget;
  TabSheetSweep->setObjectName("TabSheetSweep");
  PageControlSweep = new QTabWidget(TabSheetSweep);
  PageControlSweep->setObjectName("PageControlSweep");
  auto* sweep2D = new QWidget;
  check(sweep2D, "LMDCheckBoxGraphSweep", "Graph", 4, Scaled(4));
  check(sweep2D, "LMDCheckBoxTableSweep", "Table", 110, Scaled(4));
  BuildWhere(sweep2D, "LMDComboBoxWhereSweep", false, Scaled(4) + row);
  button(sweep2D, "LMDSpeedButton30", "?", 150, Scaled(4) + row, 22);
  button(sweep2D, "LMDSpeedButtonPresetPlotsSweep", "Preset Graph Plots...", 4,
         Scaled(4) + 2 * row);
  button(sweep2D, "LMDSpeedButtonPresetPlotsSweepTable", "Preset Table Plots...", 4,
         Scaled(4) + 3 * row);
  button(sweep2D, "LMDSpeedButton2DOptionsSweep", "Options...", 4, Scaled(4) + 4 * row);
  PageControlSweep->addTab(sweep2D, "2D Output");
  auto* sweep3D = new QWidget;
  check(sweep3D, "LMDCheckBoxGraphSweep3D", "Graph 3D", 4, Scaled(4));
  BuildWhere(sweep3D, "LMDComboBoxWhereSweep3D", false, Scaled(4) + row);
  button(sweep3D, "LMDSpeedButtonPresetPlotsSweep3D", "Preset Plots...", 4, Scaled(4) + 2 * row);
  button(sweep3D, "LMDSpeedButtonGraphOptionsSweep", "3D Graph Options...", 4,
         Scaled(4) + 3 * row);
  PageControlSweep->addTab(sweep3D, "3D Graph");
  // The set-up buttons come first on their pages: a sweep or Monte Carlo run is set up before
  // anything else, and the page's top is in view on a first start's window.
  const int belowSetup = Scaled(4) + Scaled(22) + Scaled(4);
  PageControlSweep->setGeometry(0, belowSetup, Scaled(214), Scaled(4) + 5 * row + Scaled(24));
  // QRect::bottom() is the last line inside the rectangle, so one more gives the first free line
  // below it.
  const int sweepOutputs = PageControlSweep->geometry().bottom() + 1;
  BuildKeepAll(TabSheetSweep, "LMDRadioGroupKeepAllSweep", sweepOutputs);
  LMDSpeedButtonRunSweep = button(TabSheetSweep, "LMDSpeedButtonRunSweep", "&Run", 4,
                                  sweepOutputs + Scaled(60), 80);
  // Called after the Run button is made, because the second position is taken from that button's
  // lower edge.
  BuildSweepSetupControls(Scaled(4), LMDSpeedButtonRunSweep->geometry().bottom() + Scaled(8));
  PageControl2->addTab(TabSheetSweep, "Sweep");

  TabSheetMC = new QWidget;
  TabSheetMC->setObjectName("TabSheetMC");
  PageControlMC = new QTabWidget(TabSheetMC);
  PageControlMC->setObjectName("PageControlMC");
  auto* mc2D = new QWidget;
  check(mc2D, "LMDCheckBoxGraphMC", "Graph", 4, Scaled(4));
  check(mc2D, "LMDCheckBoxTableMC", "Table", 110, Scaled(4));
  BuildWhere(mc2D, "ComboBoxWhereMC", true, Scaled(4) + row);
  button(mc2D, "LMDSpeedButton1", "?", 150, Scaled(4) + row, 22);
  button(mc2D, "LMDSpeedButtonPresetMC", "Preset Graph Plots...", 4, Scaled(4) + 2 * row);
  button(mc2D, "LMDSpeedButtonPresetPlotsMCTable", "Preset Table Plots...", 4,
         Scaled(4) + 3 * row);
  button(mc2D, "LMDSpeedButton2DOptionsMC", "Graph Options...", 4, Scaled(4) + 4 * row);
  PageControlMC->addTab(mc2D, "2D Output");
  TabSheetHistogram = new QWidget;
  TabSheetHistogram->setObjectName("TabSheetHistogram");
  check(TabSheetHistogram, "LMDCheckBoxGraphHistogram", "Show Histogram", 4, Scaled(4));
  BuildWhere(TabSheetHistogram, "ComboBoxWhereMCHist", false, Scaled(4) + row);
  button(TabSheetHistogram, "LMDSpeedButtonOutLocation", "?", 150, Scaled(4) + row, 22);
  auto edit = [this](QWidget* parent, const char* name, const char* label, int y) {
    auto* caption = new QLabel(label, parent);
    caption->setGeometry(Scaled(4), y, Scaled(60), Scaled(20));
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(Scaled(70), y, Scaled(70), Scaled(20));
    m_controls[name] = e;
    return e;
  };
  auto* minimum = edit(TabSheetHistogram, "EditHistMinimum", "Minimum", Scaled(4) + 2 * row);
  auto* maximum = edit(TabSheetHistogram, "EditHistMaximum", "Maximum", Scaled(4) + 3 * row);
  minimum->setText("0");
  maximum->setText("1");
  auto* useDefault = check(TabSheetHistogram, "LMDCheckBoxUseDefHistMinMax",
                           "Use Default Min/Max", 4, Scaled(4) + 4 * row);
  useDefault->setGeometry(useDefault->x(), useDefault->y(), Scaled(150), useDefault->height());
  auto* intervalsLabel = new QLabel("# intervals", TabSheetHistogram);
  intervalsLabel->setGeometry(Scaled(4), Scaled(4) + 5 * row, Scaled(60), Scaled(20));
  auto* intervals = new QSpinBox(TabSheetHistogram);
  intervals->setObjectName("LMDSpinEditHistIntervals");
  intervals->setRange(1, 65535);
  intervals->setValue(10);
  intervals->setGeometry(Scaled(70), Scaled(4) + 5 * row, Scaled(70), Scaled(20));
  m_controls["LMDSpinEditHistIntervals"] = intervals;
  button(TabSheetHistogram, "btnMetaPlots", "Preset Plots...", 4, Scaled(4) + 6 * row);
  PageControlMC->addTab(TabSheetHistogram, "Histogram");
  auto* mc3D = new QWidget;
  check(mc3D, "LMDCheckBoxGraphMC3D", "Graph 3D", 4, Scaled(4));
  BuildWhere(mc3D, "ComboBoxWhereMC3D", false, Scaled(4) + row);
  button(mc3D, "LMDSpeedButtonPresetMC3D", "Preset Plots...", 4, Scaled(4) + 2 * row);
  button(mc3D, "LMDSpeedButton3DOptions", "3D Graph Options...", 4, Scaled(4) + 3 * row);
  PageControlMC->addTab(mc3D, "3D Graph");
  PageControlMC->setGeometry(0, belowSetup, Scaled(214), Scaled(4) + 7 * row + Scaled(24));
  // From here on the same arrangement as on the sweep page: the storage box right below the inner
  // tabs, and the Run button 60 further down.
  const int mcOutputs = PageControlMC->geometry().bottom() + 1;
  BuildKeepAll(TabSheetMC, "LMDRadioGroupKeepAllMC", mcOutputs);
  cltRunMC = button(TabSheetMC, "cltRunMC", "Run", 4, mcOutputs + Scaled(60), 80);
  BuildMonteCarloSetupControls(Scaled(4));
  PageControl2->addTab(TabSheetMC, "Monte Carlo");

  // Placed right below the settings pages. The height suits the longer of two pages: the Monte
  // Carlo outputs plus 120, or the lower edge of the sweep preview grid plus 40. The grid
  // therefore has to exist by now.
  PageControl2->setGeometry(0, PageControlTests->geometry().bottom() + 1, Scaled(218),
                            std::max(mcOutputs + Scaled(120),
                                     StringGridSweepPreview->geometry().bottom() + Scaled(40)));
  // Fires only when the front page really changes, which is why RowButtonClick calls
  // TabSheetSweepShow itself as well.
  connect(PageControl2, &QTabWidget::currentChanged, this, [this] {
    if (PageControl2->currentWidget() == TabSheetSweep) TabSheetSweepShow();
  });
  connect(LMDSpeedButtonRunTest, &QPushButton::clicked, this,
          [this] { LMDSpeedButtonRunTestClick(); });
  connect(LMDSpeedButtonRunSweep, &QPushButton::clicked, this,
          [this] { LMDSpeedButtonRunSweepClick(); });
  connect(cltRunMC, &QPushButton::clicked, this, [this] { cltRunMCClick(); });
  // The panel starts with the default limits in use, so the two limit edits are switched off to
  // match.
  useDefault->setChecked(true);
  minimum->setEnabled(false);
  maximum->setEnabled(false);
  // Lets eventFilter notice the focus entering and leaving the two limits.
  for (QLineEdit* e : {minimum, maximum}) e->installEventFilter(this);
}

void TTestsFormNew::PlaceCollapsed() {
  // The widgets are moved out to the right of the collapsed panel instead of being hidden. Each
  // keeps its y, so ExpandTest only has to set x to bring it back.
  const int out = Scaled(kDesignWidth) + 7;
  for (QWidget* w : std::initializer_list<QWidget*>{PageControlTests, PageControl2,
                                                    LMDButtonCollapse2, LMDButtonClose2,
                                                    LMDButtonCollapse1})
    w->move(out, w->y());
  LabelTest->move(out, LabelTest->y());
}

// ---------------------------------------------------------------- controls by name

QWidget* TTestsFormNew::Control(std::string_view name) const {
  // An unknown name gives null. qobject_cast passes null through, so the helpers below treat an
  // unknown name like a control of the wrong type.
  const auto it = m_controls.find(name);
  return it == m_controls.end() ? nullptr : it->second;
}

bool TTestsFormNew::Checked(std::string_view box) const {
  auto* b = qobject_cast<QCheckBox*>(Control(box));
  return b && b->isChecked();
}

void TTestsFormNew::SetChecked(std::string_view box, bool checked) {
  if (auto* b = qobject_cast<QCheckBox*>(Control(box))) b->setChecked(checked);
}

int TTestsFormNew::ItemIndex(std::string_view control) const {
  // Returns -1 for an unknown or unsuitable control, and also for a combo box with nothing
  // selected or a group with no button checked.
  QWidget* w = Control(control);
  if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentIndex();
  if (auto* group = qobject_cast<QGroupBox*>(w))
    if (auto* buttons = group->findChild<QButtonGroup*>()) return buttons->checkedId();
  return -1;
}

void TTestsFormNew::SetItemIndex(std::string_view control, int index) {
  QWidget* w = Control(control);
  if (auto* combo = qobject_cast<QComboBox*>(w)) {
    // An index past the end is ignored, while -1 goes through and clears the selection. In a
    // group, an id without a button changes nothing.
    if (index < combo->count()) combo->setCurrentIndex(index);
  } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
    if (auto* buttons = group->findChild<QButtonGroup*>())
      if (QAbstractButton* b = buttons->button(index)) b->setChecked(true);
  }
}

std::string TTestsFormNew::Text(std::string_view control) const {
  // Other kinds of control and unknown names give an empty string, which a caller cannot tell from
  // an empty field.
  QWidget* w = Control(control);
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text().toStdString();
  if (auto* s = qobject_cast<QSpinBox*>(w)) return std::to_string(s->value());
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText().toStdString();
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text().toStdString();
  return {};
}

void TTestsFormNew::SetText(std::string_view control, std::string_view text) {
  QWidget* w = Control(control);
  // The length is passed along because a string_view need not end with a zero byte.
  const QString t = QString::fromUtf8(text.data(), static_cast<int>(text.size()));
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    e->setText(t);
  } else if (auto* c = qobject_cast<QComboBox*>(w)) {
    // findText gives -1 for a text the list does not hold, so the selection is cleared instead of
    // an entry being added.
    c->setCurrentIndex(c->findText(t));
  } else if (auto* s = qobject_cast<QSpinBox*>(w)) {
    bool ok = false;
    const int v = t.toInt(&ok);
    // A text that is not a whole number leaves the box alone, and a number outside its range is
    // moved to the nearest bound by the spin box.
    if (ok) s->setValue(v);
  } else if (auto* l = qobject_cast<QLabel*>(w)) {
    l->setText(t);
  }
}

// ---------------------------------------------------------------- the project's analyses

CSimIF* TTestsFormNew::SimIF() const {
  // Null without a project, and also when the project's interface is of another type, so callers
  // have to test the result.
  return m_project ? dynamic_cast<CSimIF*>(m_project->GetProjectSimIF()) : nullptr;
}

CSimulation* TTestsFormNew::Current() const {
  return m_project ? dynamic_cast<CSimulation*>(m_project->m_currentAnalysis) : nullptr;
}

void TTestsFormNew::MarkModified() {
  if (!m_project) return;
  m_project->m_modified = true;
  m_project->m_changed = true;
}

void TTestsFormNew::LoadToDialog(CSimulationBase& analysis) {
  auto* a = dynamic_cast<CSimulation*>(&analysis);
  if (!a) return;
  // Tells CheckBoxClick that changes come from loading and not from the user. It is a plain flag
  // and not a count, so loads must not be nested.
  m_loading = true;
  a->LoadToDialog();
  m_loading = false;
}

void TTestsFormNew::StoreFromDialog(CSimulationBase& analysis) {
  auto* a = dynamic_cast<CSimulation*>(&analysis);
  if (!a) return;
  a->StoreFromDialog();
}

void TTestsFormNew::TakeOutputOptions(CSimulationBase& analysis) {
  if (auto* a = dynamic_cast<CSimulation*>(&analysis)) a->StoreDisplayOptions();
}

// The project reaches the panel through the projects' context: this panel for the call.
void TTestsFormNew::ShowAnalysisSelection(CCircuitProject& project) {
  ProjectsContext& context = ProjectsContext::Get();
  // The panel registered before is put back after the call, so showing a project here does not
  // take the context away from another panel.
  TestsPanel* before = context.testsPanel;
  context.testsPanel = this;
  m_loading = true;
  project.ShowAnalysisSelection();
  m_loading = false;
  context.testsPanel = before;
  // From here on the panel's commands work on this project.
  m_project = &project;
}

void TTestsFormNew::TakeSelectionInto(CCircuitProject& project) {
  ProjectsContext& context = ProjectsContext::Get();
  TestsPanel* before = context.testsPanel;
  // The opposite direction to ShowAnalysisSelection: the project reads its selection from this
  // panel. m_project is not changed.
  context.testsPanel = this;
  project.TakeAnalysisSelection();
  context.testsPanel = before;
}

void TTestsFormNew::SelectAnalysisByName(std::string_view name) {
  if (!m_project) return;
  // Cleared first, so an unknown name or a missing interface leaves no current analysis instead of
  // the earlier one. ExpandTest then stops before loading a page.
  m_project->m_currentAnalysis = nullptr;
  CSimIF* simIF = SimIF();
  if (!simIF) return;
  const std::string lower = platform::AsciiLower(name);
  for (const NameKind& entry : kNameOrder)
    if (platform::AsciiLower(entry.name) == lower) {
      m_project->m_currentAnalysis = simIF->GetAnalysis(entry.kind);
      return;
    }
}

void TTestsFormNew::OpenAnalysisPage(CSimulationBase& analysis) {
  CSimIF* simIF = SimIF();
  if (!m_project || !simIF) return;
  for (const auto& [kind, row] : kOpenOrder) {
    // Kind 21 is the DC sweep object marked for nested results; 1 reaches the same object.
    CSimulation* a = kind == 1 ? simIF->GetAnalysis(21) : simIF->GetAnalysis(kind);
    // The comparison is by object and not by kind number. The second number is the row in kRows:
    // kind 27 opens row 9, the AC Sens row.
    if (a && a == &analysis) {
      RowButtonClick(row);
      return;
    }
  }
}

void TTestsFormNew::ShowFirstEnabledOutputPage() {
  CSimIF* simIF = SimIF();
  if (!simIF) return;
  // Goes by kind number and not by the order of the rows on the panel. Numbers without an analysis
  // give null and are passed over.
  for (int kind = 0; kind <= 29; ++kind) {
    CSimulation* a = simIF->GetAnalysis(kind);
    if (!a) continue;
    const AnalysisOutputSettings& o = a->m_outputs;
    if (!(o.enabled || o.enableSweep || o.enableMC)) continue;
    // When several outputs are enabled, the single test comes before the sweep and the sweep
    // before Monte Carlo.
    PageControl2->setCurrentWidget(o.enabled ? TabSheetSingle
                                   : o.enableSweep ? TabSheetSweep
                                                   : TabSheetMC);
    return;
  }
}

void TTestsFormNew::ReloadOpenPages() {
  CSimIF* simIF = SimIF();
  // SimIF() is null without a project, so testing it first also covers the use of m_project in
  // this line.
  if (!simIF || !m_project->m_currentAnalysis) return;
  // Just these three kinds are loaded again: noise, DC sweep and DC transfer function. Another
  // open page keeps what it shows.
  for (int kind : {10, 21, 14})
    if (CSimulation* a = simIF->GetAnalysis(kind); a && a == m_project->m_currentAnalysis) {
      m_loading = true;
      a->LoadToDialog();
      m_loading = false;
    }
}

void TTestsFormNew::FillNodeLists() {
  // The net "0" is left out of the names because each list adds it itself, at the top of the
  // reference lists and at the end of the positive ones. Without a project the lists offer "0"
  // alone.
  std::vector<QString> names;
  if (m_project)
    for (const auto& [key, ref] : m_project->m_netRefs)
      if (ref.m_name != "0") names.push_back(QString::fromStdString(std::string(ref.m_name)));
  for (const NodeGroup& group : NodeGroups()) {
    // Each box keeps its chosen node while the node is still there.
    for (const char* name : group.reference) {
      auto* box = static_cast<QComboBox*>(Control(name));
      const QString chosen = box->currentText();
      box->clear();
      box->addItem("0");
      for (const QString& n : names) box->addItem(n);
      // When the chosen node is gone, findText gives -1 and the box becomes empty instead of
      // showing a different node.
      box->setCurrentIndex(box->findText(chosen));
    }
    for (const char* name : group.positive) {
      auto* box = static_cast<QComboBox*>(Control(name));
      const QString chosen = box->currentText();
      box->clear();
      for (const QString& n : names) box->addItem(n);
      box->addItem("0");
      // The same rule as for the reference boxes: the choice is found again by name, since its
      // position may have moved.
      box->setCurrentIndex(box->findText(chosen));
    }
  }
}

bool TTestsFormNew::eventFilter(QObject* watched, QEvent* event) {
  // The base class still gets each event, the splitter's included, so the filter looks on without
  // swallowing anything.
  if (watched == m_split) {
    if (event->type() == QEvent::Resize) SplitForPage();
    return TestsPanelForm::eventFilter(watched, event);
  }
  // Back from the box's own drop-down, whose choice is being taken, a refill would lose it.
  if (event->type() == QEvent::FocusIn && qobject_cast<QComboBox*>(watched) &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
    ComboBoxEnter();
  // The two limits share their handlers, so moving from one to the other runs the exit handler and
  // then the enter handler.
  if (watched == Control("EditHistMinimum") || watched == Control("EditHistMaximum")) {
    if (event->type() == QEvent::FocusIn) EditHistMinimumEnter();
    if (event->type() == QEvent::FocusOut) EditHistMinimumExit();
  }
  return TestsPanelForm::eventFilter(watched, event);
}

void TTestsFormNew::ComboBoxEnter() {
  if (!m_project) return;
  (void)m_project->FindDuplicateNetNames();
  m_project->RefreshInstrumentFrames();
  // Filled after the project's own refresh calls, because the names are read from its net table.
  FillNodeLists();
}

// ---------------------------------------------------------------- layouts

void TTestsFormNew::SetCanvasHeight() {
  // Collapsed, only the rows show; expanded, the pages below them too.
  m_canvas->setFixedHeight(m_rowsArea->geometry().bottom() + Scaled(4));
  // Follows the lower edge of the output pages, so it has to be called again after they move, as
  // FitSetupPage does.
  m_pagesCanvas->setFixedHeight(PageControl2->geometry().bottom() + Scaled(4));
  // Hiding the pages' pane while collapsed leaves the whole splitter to the rows.
  m_pagesScroll->setVisible(m_expanded);
}

void TTestsFormNew::FitSetupPage(QWidget* page) {
  // The settings page as high as its own controls reach (at most its designed height), the
  // output pages right below it: a short page leaves them the room.
  int bottom = 0;
  // Finds the lowest edge among the page's own widgets. Hidden ones count too, and children that
  // are not widgets are skipped.
  for (QObject* child : page->children())
    if (auto* w = qobject_cast<QWidget*>(child)) bottom = std::max(bottom, w->geometry().bottom());
  // What the tab widget adds around its page. It is kept from going below 0 in the next line, in
  // case the page is reported higher than the tab widget.
  const int frame = PageControlTests->height() - page->height();
  // With scaling 1:1, a lowest edge of 119 and a frame of 4 give 120 + 6 + 4 = 130. An edge of 299
  // would give 310 and is cut to 250.
  const int high = std::clamp(bottom + 1 + Scaled(6) + std::max(frame, 0), Scaled(60), Scaled(250));
  PageControlTests->resize(PageControlTests->width(), high);
  // The output pages are moved up before the canvas height is taken from their lower edge.
  PageControl2->move(PageControl2->x(), PageControlTests->geometry().bottom() + 1);
  SetCanvasHeight();
}

void TTestsFormNew::SplitForPage() {
  // The handle takes part of the height, so only the rest can be divided between the panes.
  const int total = m_split->height() - m_split->handleWidth();
  if (!m_expanded || total <= 0) return;
  // The page takes all it needs while the rows keep a few of their own (the open one scrolled
  // into them); a line the user moved keeps the rows' pane as high as it was left.
  const int rows = m_canvas->height(), pages = m_pagesCanvas->height();
  // The caption line and four rows, 22 + 4 * 28 = 134 before scaling, or less if the canvas itself
  // is lower.
  const int fewest = std::min(rows, Scaled(22) + 4 * Scaled(28));
  // With scaling 1:1, a total of 900 and pages of 500 leave the rows 400. With a total of 600 only
  // 100 would remain, so the rows keep 134 and the pages scroll in 466.
  int rowsPane = m_rowsPaneHeight >= 0 ? m_rowsPaneHeight : std::max(fewest, total - pages);
  // Also limits a height the user chose when the panel has become lower since. The lower bound
  // cannot exceed the upper one, as std::clamp demands, because fewest is at most rows.
  rowsPane = std::clamp(rowsPane, std::min(fewest, total), std::max(std::min(rows, total), 1));
  m_split->setSizes({rowsPane, std::max(0, total - rowsPane)});
  // After the sizes are set, since a smaller pane may have scrolled the open row out of view.
  if (m_collapseButton) m_scroll->ensureWidgetVisible(m_collapseButton, 0, 0);
}

void TTestsFormNew::SetLayoutWidth(int formWidth, int sideWidth) {
  setFixedWidth(formWidth);
  SetCanvasHeight();
  // As a dialog the panel does not stand in the host's side page, so the page keeps its width. The
  // callback is optional.
  if (!m_dialogMode && m_host.setSidePageWidth) m_host.setSidePageWidth(Scaled(sideWidth));
}

void TTestsFormNew::ExpandTest(QPushButton* rowButton, QPushButton* collapseButton, QWidget* page,
                               const QString& testName) {
  // One test is open at a time. Collapsing stores the open page in its analysis and clears the
  // current analysis before the new one takes over.
  if (m_expanded) CollapseTests();
  // Undoes what RowButtonClick disabled or hid for the test opened before.
  PageControl2->setTabEnabled(1, true);
  PageControl2->setTabEnabled(2, true);
  PageControl2->setTabVisible(1, true);
  PageControl2->setTabVisible(2, true);
  PageControlMC->setTabVisible(1, true);
  // Must be set before SetLayoutWidth, because SetCanvasHeight shows the pages' pane according to
  // it.
  m_expanded = true;
  m_setupPaneOpen = true;
  SetLayoutWidth(kExpandedWidth, 226);
  PageControlTests->move(0, PageControlTests->y());
  PageControl2->move(0, PageControl2->y());
  LabelTest->move(Scaled(4), LabelTest->y());
  // The buttons are set from the right edge of the pages inward: the X outermost, the "<<" to its
  // left. "All Tests" aligns to the same edge on the other canvas.
  const int right = Scaled(218);
  LMDButtonCollapse2->move(right - LMDButtonCollapse2->width() - LMDButtonClose2->width(),
                           LMDButtonCollapse2->y());
  LMDButtonClose2->move(right - LMDButtonClose2->width(), LMDButtonClose2->y());
  LMDButtonCollapse1->move(right - LMDButtonCollapse1->width(), LMDButtonCollapse1->y());
  // CollapseTests needs this pair to swap the buttons back, and SplitForPage scrolls to the second
  // one.
  m_rowButton = rowButton;
  m_collapseButton = collapseButton;
  rowButton->hide();
  rowButton->setEnabled(false);
  collapseButton->show();
  collapseButton->setEnabled(true);
  // The order counts: the page comes to the front, is then measured by FitSetupPage, and
  // SplitForPage divides the height from the canvas sizes that result.
  PageControlTests->setCurrentWidget(page);
  FitSetupPage(page);
  SplitForPage();
  QString name = testName;
  // An empty name stands for the test the label already shows.
  if (name.isEmpty()) name = LabelTest->text();
  LabelTest->setText(name);
  if (m_project) {
    (void)m_project->FindDuplicateNetNames();
    // The pages list the project's parts (DC sweep, transfer function) as the schematics
    // hold them now.
    (void)m_project->FindDuplicatePartNames();
    m_project->RefreshInstrumentFrames();
  }
  // The lists are filled before the page is loaded, because SetText can select only an entry that
  // a box already holds.
  FillNodeLists();
  // From here Current() gives the analysis that is being opened. It is null for a name or kind
  // that is not found, and the page then stays unloaded.
  SelectAnalysisByName(name.toStdString());
  CSimulation* a = Current();
  if (!a) return;
  LoadToDialog(*a);
  const AnalysisOutputSettings& o = a->m_outputs;
  // Set both ways at each opening, so nothing stays disabled from the analysis shown before. The
  // next loop does the same.
  for (const char* n : {"LMDSpeedButton2DOptionsSweep", "LMDSpeedButton2DOptionsMC",
                        "LMDCheckBoxGraph"})
    Control(n)->setEnabled(!o.isScalar);
  for (const char* n : {"LMDSpeedButtonPresetPlots", "LMDSpeedButtonPresetPlotsTable",
                        "LMDSpeedButtonPresetPlotsSweep", "LMDSpeedButtonPresetPlotsSweepTable",
                        "LMDSpeedButtonPresetPlotsSweep3D", "LMDSpeedButtonPresetMC",
                        "LMDSpeedButtonPresetPlotsMCTable", "btnMetaPlots",
                        "LMDRadioGroupKeepAllMC", "LMDRadioGroupKeepAllSweep",
                        "LMDRadioGroupKeepAll"})
    Control(n)->setEnabled(o.useCircuitVariables);
  // The storage choice is disabled in this case, so it is put on "All Available", which the run
  // commands read as keeping everything.
  if (!o.useCircuitVariables)
    for (const char* n :
         {"LMDRadioGroupKeepAllMC", "LMDRadioGroupKeepAllSweep", "LMDRadioGroupKeepAll"})
      SetItemIndex(n, 0);
  // When none of the three is enabled, the page that was in front stays there.
  if (o.enabled)
    PageControl2->setCurrentWidget(TabSheetSingle);
  else if (o.enableSweep)
    PageControl2->setCurrentWidget(TabSheetSweep);
  else if (o.enableMC)
    PageControl2->setCurrentWidget(TabSheetMC);
}

void TTestsFormNew::RowButtonClick(int row) {
  if (row < 0 || row >= static_cast<int>(kRows.size())) return;
  // Without a project the pages would show the values of the last one that was here.
  if (!m_project) return;
  const auto i = static_cast<std::size_t>(row);
  const int kind = kRows[i].kind;
  // Noise, Pole Zero and AC Sens show their page before it opens.
  if (kind == 10 || kind == 13 || kind == 27) PageControlTests->setCurrentWidget(m_pages[i]);
  // Has to come before the switch below: ExpandTest makes all the tabs visible again and would
  // undo what is hidden there.
  ExpandTest(m_rowButtons[i], m_collapseButtons[i], m_pages[i], kRows[i].testName);
  // Tabs 1 and 2 are Sweep and Monte Carlo, in the order BuildOutputPages added them.
  auto hideSeries = [this] {
    PageControl2->setTabVisible(1, false);
    PageControl2->setTabVisible(2, false);
  };
  switch (kind) {
    case 0:
      // Tab 1 of the Monte Carlo page is the histogram.
      PageControlMC->setTabVisible(1, false);
      break;
    case 15:
    case 14:
    case 4:
      hideSeries();
      break;
    case 10:
    case 13:
    case 28:
      hideSeries();
      // ExpandTest may have chosen the sweep or Monte Carlo page from the enabled flags, and both
      // have just been hidden.
      PageControl2->setCurrentWidget(TabSheetSingle);
      if (kind == 28) UpdateNetworkPortControls();
      break;
    case 17:
    case 18:
      // For the two parameter listings the Monte Carlo tab stays visible but cannot be chosen,
      // while the sweep tab remains usable.
      PageControl2->setTabEnabled(2, false);
      PageControl2->setCurrentWidget(TabSheetSingle);
      break;
    default:
      break;
  }
  // Called whichever page is in front, since reopening on an unchanged page gives no
  // currentChanged signal.
  TabSheetSweepShow();
}

void TTestsFormNew::CollapseTests() {
  // Cleared before SetLayoutWidth, which hides the pages' pane according to it.
  m_expanded = false;
  m_setupPaneOpen = false;
  SetLayoutWidth(kDesignWidth, kDesignWidth);
  // Both pointers may still be null when no test has been opened.
  if (m_rowButton) {
    m_rowButton->show();
    m_rowButton->setEnabled(true);
  }
  if (m_collapseButton) {
    m_collapseButton->hide();
    m_collapseButton->setEnabled(false);
  }
  PlaceCollapsed();
  if (!m_project) {
    // The project that was shown is gone: its choices are no longer on offer.
    m_loading = true;
    for (std::size_t i = 0; i < kRows.size(); ++i) {
      const BoxNames names = BoxesOfRow(i);
      for (const std::string& n : {names.run, names.sweep, names.monteCarlo})
        SetChecked(n, false);
    }
    m_loading = false;
    return;
  }
  // The page is stored before m_currentAnalysis is cleared, because Current() reads that pointer.
  if (CSimulation* a = Current()) StoreFromDialog(*a);
  m_project->m_currentAnalysis = nullptr;
}

void TTestsFormNew::LMDButtonCollapse1Click() {
  if (CSimulation* a = Current()) StoreFromDialog(*a);
  CollapseTests();
}

// ---------------------------------------------------------------- boxes, show, close

void TTestsFormNew::CheckBoxClick() {
  if (!m_loading) MarkModified();
}

void TTestsFormNew::FormShow() {
  // Runs at each showing and only enables. Hidden tabs and the hidden button of an open row stay
  // hidden.
  for (QWidget* w : m_pages) w->setEnabled(true);
  for (int i = 0; i < PageControl2->count(); ++i) PageControl2->setTabEnabled(i, true);
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    m_rowButtons[i]->setEnabled(true);
    const BoxNames names = BoxesOfRow(i);
    for (const std::string& n : {names.run, names.sweep, names.monteCarlo})
      Control(n)->setEnabled(true);
  }
}

void TTestsFormNew::showEvent(QShowEvent* event) {
  TestsPanelForm::showEvent(event);
  FormShow();
}

void TTestsFormNew::HideSidePanel() {
  if (m_host.hideSidePanel) m_host.hideSidePanel();
}

void TTestsFormNew::LMDButtonCloseClick() {
  // m_closable is false while the host hides the panel and true again afterwards. The close
  // request is raised last, and in dialog mode too, where no side panel is hidden.
  m_closable = false;
  if (!m_dialogMode) HideSidePanel();
  m_closable = true;
  m_closeRequested = true;
}

void TTestsFormNew::ShowRunsIdle() {
  // The run commands leave their button disabled when a run pauses, so something has to enable it
  // again later; this does so for all three.
  for (QPushButton* b : {LMDSpeedButtonRunTest, LMDSpeedButtonRunSweep, cltRunMC})
    b->setEnabled(true);
}

// ---------------------------------------------------------------- runs

void TTestsFormNew::MarkTemplatesForRefresh(int kind, std::initializer_list<int> types,
                                            int subtype) {
  CSimIF* simIF = SimIF();
  if (!simIF) return;
  // Marks a template only when a result document exists for the same kind, type and subtype. The
  // numbers are those of the PrepareGraph calls: type 0 for a graph, 4 for a table, 6 for a 3-D
  // graph; subtype 1 for a single run, 2 for a sweep, 3 for Monte Carlo.
  for (int type : types)
    if (CResultGraphDoc* t = simIF->FindGraphTemplate(kind, type, subtype);
        t && simIF->FindGraphDoc(kind, type, subtype))
      if (auto* graph = dynamic_cast<ProjectGraphDoc*>(t)) graph->m_refreshTemplate = true;
}

void TTestsFormNew::FinishRun(QPushButton* button) {
  // A null button stands for a paused run, whose button is to stay disabled.
  if (button) button->setEnabled(true);
  // A host without a sessionRunning callback counts as having no session running.
  if (!(m_host.sessionRunning && m_host.sessionRunning()) && m_host.showIdleState)
    m_host.showIdleState();
  if (HideUponRun()) {
    m_closable = true;
    m_closeRequested = true;
  }
}

void TTestsFormNew::LMDSpeedButtonRunTestClick() {
  CSimIF* simIF = SimIF();
  CSimulation* a = Current();
  // Without a project, an interface or an open analysis the button does nothing and gives no
  // message.
  if (!m_project || !simIF || !a) return;
  if (RefuseEmptyCircuit()) return;
  const int kind = a->GetKind();
  // Kept here and put back after the run, so that a single run leaves the sweep's storage choice
  // as it was.
  const std::uint8_t keepAllSweep = a->m_outputs.KeepAllPlotsSweep;
  a->m_outputs.KeepAllPlots = ItemIndex("LMDRadioGroupKeepAll") == 0 ? 1 : 0;
  simIF->m_sweepRun = false;
  m_project->CheckUniqueNames();
  // The page's entries go into the analysis before the run, so edits made since it was opened take
  // part.
  StoreFromDialog(*a);
  if (AppServices* app = App()) app->ResetCompletedRuns();
  m_project->m_pausedRun = false;
  LMDSpeedButtonRunTest->setEnabled(false);
  // Set before the run starts. What is read back afterwards decides: state 1 means paused, here
  // and in the other two run commands.
  m_project->SetRunState(3);
  if (m_host.displayTimerOn) m_host.displayTimerOn(false);
  if (a->IsTransient() && m_host.showStepCeiling)
    if (const CValue* tmax = a->GetParamByName("tmax"))
      // The page stores plain decimals ("1e-05"); the entry shows the multiplier ("10u").
      m_host.showStepCeiling(QString::fromStdString(std::string(
          tmax->m_given ? FormatSpiceNumber(tmax->GetDouble()) : CString(tmax->m_text))));
  // The graph and the table are prepared before the engine starts, each only when its output is
  // chosen.
  if (a->m_outputs.DisplayGraph) m_project->PrepareGraph(kind, 0, 1);
  if (a->m_outputs.DisplayTable) m_project->PrepareGraph(kind, 4, 1);
  m_closable = false;
  if (HideUponRun()) HideSidePanel();
  simIF->m_batchTexts.clear();
  // Such an analysis is started by asking for its control line; the line itself is not needed. The
  // others go through the interface below.
  if (a->IsSelfRunning()) {
    (void)a->GetControlLine();
  } else {
    // A fresh log: emptied and headed before the engine starts.
    if (m_project->m_logDoc) {
      m_project->m_logDoc->SelectAll();
      m_project->m_logDoc->ClearSelection();
      m_project->m_logDoc->AddLine("New Simulation");
    }
    simIF->RunCurrentAnalysis(true);
  }
  // Read right after the run, before FinishRun, which must not enable the button of a paused run.
  const bool paused = m_project->GetRunState() == 1;
  if (paused) m_project->m_pausedRun = true;
  a->m_outputs.KeepAllPlotsSweep = keepAllSweep;
  MarkTemplatesForRefresh(kind, {0, 4}, 1);
  // The button comes back on every way out but a pause, refused and failed runs included.
  FinishRun(paused ? nullptr : LMDSpeedButtonRunTest);
}

void TTestsFormNew::LMDSpeedButtonRunSweepClick() {
  CSimIF* simIF = SimIF();
  if (!m_project || !simIF) return;
  CSimulation* a = Current();
  if (!a || RefuseEmptyCircuit()) return;
  CSimulation::SweepList swept;
  // Gathered for the 3-D mark further down and emptied once that is set.
  a->CollectSweepDistributions(swept, nullptr);
  const int kind = a->GetKind();
  if (m_project->m_logDoc) {
    m_project->m_logDoc->SelectAll();
    m_project->m_logDoc->ClearSelection();
  }
  simIF->m_batchTexts.clear();
  m_project->CheckUniqueNames();
  // All analyses are switched off before this one is switched on; in the other order this one
  // would be switched off as well.
  simIF->DisableAllSimulations();
  a->m_outputs.enabled = true;
  StoreFromDialog(*a);
  if (AppServices* app = App()) app->ResetCompletedRuns();
  m_closable = false;
  TakeSelectionInto(*m_project);
  // Written after the page and the selection were stored, so the radio group has the last word.
  a->m_outputs.KeepAllPlotsSweep = ItemIndex("LMDRadioGroupKeepAllSweep") == 0 ? 1 : 0;
  // Refused before graphs are prepared or the host is told of a run. m_closable was already
  // lowered above, so it has to be raised again on this way out.
  if (kind == 0 && a->UsesTransientOP()) {
    platform::ShowMessage(
        "You must check the box for 'Berkeley spice .op' before running a steady-state swept "
        "analysis.",
        "Alert", platform::Buttons::Ok, platform::Icon::Warning);
    LMDSpeedButtonRunSweep->setEnabled(true);
    m_closable = true;
    return;
  }
  // A 3-D graph needs one swept parameter as its depth; a mark that is already set is kept.
  if (Checked("LMDCheckBoxGraphSweep3D")) MarkFirstZAxis(swept);
  swept.RemoveAll();
  if (a->m_outputs.DisplayGraphSweep) m_project->PrepareGraph(kind, 0, 2);
  if (a->m_outputs.DisplayTableSweep) m_project->PrepareGraph(kind, 4, 2);
  if (a->m_outputs.DisplayGraphSweep3D) m_project->PrepareGraph(kind, 6, 2);
  m_project->m_pausedSweep = false;
  // Disabled until the sweep ends, so a second press cannot start another one meanwhile.
  LMDSpeedButtonRunSweep->setEnabled(false);
  if (m_host.displayTimerOn) m_host.displayTimerOn(true);
  if (HideUponRun()) HideSidePanel();
  a->RunSweep(*simIF->GetSimIfProject(), 3);
  // A paused sweep skips FinishRun, so its button stays disabled, and the analysis is remembered
  // in the project.
  if (m_project->GetRunState() == 1) {
    m_project->m_pausedSweep = true;
    m_project->m_sweepAnalysis = a;
    return;
  }
  MarkTemplatesForRefresh(kind, {0, 4, 6}, 2);
  FinishRun(LMDSpeedButtonRunSweep);
  // Comes after FinishRun and gives up the side page's width as well, when the panel hides for
  // runs.
  if (HideUponRun() && m_host.setSidePageWidth) m_host.setSidePageWidth(0);
}

void TTestsFormNew::cltRunMCClick() {
  CSimIF* simIF = SimIF();
  if (!m_project || !simIF) return;
  CSimulation* a = Current();
  if (!a || RefuseEmptyCircuit()) return;
  const int kind = a->GetKind();
  if (m_project->m_logDoc) {
    m_project->m_logDoc->SelectAll();
    m_project->m_logDoc->ClearSelection();
  }
  CSimulation::SweepList varied;
  a->CollectDistributions(varied, nullptr);
  m_project->CheckUniqueNames();
  simIF->m_batchTexts.clear();
  simIF->DisableAllSimulations();
  a->m_outputs.enabled = true;
  StoreFromDialog(*a);
  // As in the sweep command, taken from the radio group after the page was stored.
  a->m_outputs.KeepAllPlotsMC = ItemIndex("LMDRadioGroupKeepAllMC") == 0;
  if (AppServices* app = App()) app->ResetCompletedRuns();
  TakeSelectionInto(*m_project);
  // Here the refusal comes before m_closable is lowered, so unlike in the sweep command there is
  // nothing to raise again.
  if (kind == 0 && a->UsesTransientOP()) {
    platform::ShowMessage(
        "You must check the box for 'Berkeley spice .op' steady-state before running a "
        "steady-state monte-carlo analysis.",
        "Alert", platform::Buttons::Ok, platform::Icon::Warning);
    cltRunMC->setEnabled(true);
    return;
  }
  if (Checked("LMDCheckBoxGraphMC3D")) MarkFirstZAxis(varied);
  varied.RemoveAll();
  if (a->m_outputs.DisplayGraphMC) m_project->PrepareGraph(kind, 0, 3);
  if (a->m_outputs.DisplayTableMC) m_project->PrepareGraph(kind, 4, 3);
  // Type 3 is the histogram, which a single run and a sweep do not prepare.
  if (a->m_outputs.DisplayGraphHistogram) m_project->PrepareGraph(kind, 3, 3);
  m_project->m_pausedMonteCarlo = false;
  cltRunMC->setEnabled(false);
  m_project->SetRunState(3);
  if (m_host.displayTimerOn) m_host.displayTimerOn(true);
  m_closable = false;
  if (HideUponRun()) HideSidePanel();
  a->RunMonteCarlo(*simIF->GetSimIfProject(), 3);
  // A paused Monte Carlo run uses the same m_sweepAnalysis as a paused sweep; the two paused flags
  // tell which of them it was.
  if (m_project->GetRunState() == 1) {
    m_project->m_pausedMonteCarlo = true;
    m_project->m_sweepAnalysis = a;
    return;
  }
  MarkTemplatesForRefresh(kind, {0, 4, 6}, 3);
  FinishRun(cltRunMC);
}

void TTestsFormNew::LMDSpeedButtonRunBatchClick() {
  CSimIF* simIF = SimIF();
  if (!m_project || !simIF || !m_project->HasSchematics()) return;
  // The boxes are taken over first, because the test below asks the project's analyses and not the
  // panel.
  TakeSelectionInto(*m_project);
  // A batch with nothing to run would start nothing and say nothing.
  if (!simIF->HasEnabledAnalyses()) {
    platform::ShowMessage(kNoAnalysisEnabled, "Run Enabled Tests", platform::Buttons::Ok,
                          platform::Icon::Information);
    return;
  }
  if (RefuseEmptyCircuit()) return;
  if (m_host.displayTimerOn) m_host.displayTimerOn(true);
  m_closable = false;
  if (HideUponRun()) HideSidePanel();
  // The batch disables no run button, so FinishRun is not needed and only its closing step is
  // repeated below.
  simIF->RunEnabledSimulations();
  if (HideUponRun()) {
    m_closable = true;
    m_closeRequested = true;
  }
}

// ---------------------------------------------------------------- dialog mode

void TTestsFormNew::SetDialogMode(bool dialog) {
  // As a dialog the panel only selects: Ok and Cancel take the place of the three run buttons, and
  // a docked panel has it the other way round.
  m_dialogMode = dialog;
  for (QPushButton* b : {ButtonOk, ButtonCancel}) {
    b->setVisible(dialog);
    b->setEnabled(dialog);
  }
  for (QPushButton* b : {LMDSpeedButtonRunTest, LMDSpeedButtonRunSweep, cltRunMC}) {
    b->setVisible(!dialog);
    b->setEnabled(!dialog);
  }
  SetCanvasHeight();
}

int TTestsFormNew::ShowModal(CCircuitProject& project, QWidget* opener) {
  // Switched first, so that opening or collapsing a test in the dialog leaves the host's side page
  // alone.
  SetDialogMode(true);
  QDialog dialog(opener);
  dialog.setWindowTitle(windowTitle());
  auto* column = new QVBoxLayout(&dialog);
  column->setContentsMargins(0, 0, 0, 0);
  // The dialog borrows the panel. It must go back to this parent before the method returns,
  // because the dialog on the stack deletes the children it still has.
  QWidget* formerParent = parentWidget();
  setParent(&dialog);
  column->addWidget(this);
  if (opener) dialog.move(opener->mapToGlobal(QPoint(30, 30)));
  ShowAnalysisSelection(project);
  // Follows ShowAnalysisSelection, which sets m_project; without a project this finds no interface
  // and returns.
  ShowFirstEnabledOutputPage();
  m_project = &project;
  // The two buttons belong to the panel and outlast the dialog, so the connections are kept and
  // cut after exec.
  const auto ok = connect(ButtonOk, &QPushButton::clicked, &dialog, &QDialog::accept);
  const auto cancel = connect(ButtonCancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  // Closing the dialog with Esc or its frame counts as Cancel and gives 2.
  const int result = dialog.exec() == QDialog::Accepted ? 1 : 2;
  disconnect(ok);
  disconnect(cancel);
  // The selection is taken into the project while the panel is still in the dialog; on Cancel this
  // step is left out.
  if (result == 1) TakeSelectionInto(project);
  column->removeWidget(this);
  setParent(formerParent);
  return result;
}

}  // namespace zantrax
