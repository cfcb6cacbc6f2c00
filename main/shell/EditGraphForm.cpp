/*
 * Side panel that edits the chart of a graph window and saves its options as defaults. SetChart
 * copies the chart into the controls; a change in a watched control then runs ApplyControls, which
 * writes the chart's and the selected axis's options back and replots. While controls are being
 * filled m_updating is set, so their signals do not write a half-filled panel into the chart. The
 * axis range and the document's number format have their own handlers. For saving, the methods
 * ending in Values turn controls into assignments, which Write hands to the settings in one call.
 */
#include "EditGraphForm.h"

#include <cmath>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ShellDialogs.h"
#include "appClass.h"
#include "platform/Messages.h"
#include "platform/StringCopyWarnings.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/core/Formats1.h"
#include "zantrax/core/Utilities.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphDefaults.h"
#include "zantrax/graphs/ui/GraphWindow.h"

namespace zantrax {

using charts::Alignment;
using charts::CChart;
using charts::CChartAxis;
using charts::PenStyle;
namespace gd = graphdefaults;
using gd::Axis;
using gd::Foot;
using gd::General;
using gd::Legend;
using gd::ThreeD;
using gd::Title;

namespace {

// The index is the chart's axis position: FillAxisList names positions 0 to 5 from this list and
// later axes by their title caption, and SelectedAxis falls back to 2, "Left Axis". Reordering the
// entries would relabel the axes without moving them.
constexpr const char* kAxisNames[] = {"Bottom Axis", "Top Axis",   "Left Axis",
                                      "Right Axis",  "Depth Axis", "Depth Top Axis"};
// The line styles of the style lists, by index; the grids' lists also hold "Small Dots".
constexpr const char* kLineStyles[] = {"Solid",    "Dash",         "Dot",
                                       "Dash Dot", "Dash Dot Dot", "Small Dots"};

// The colour lives in the button's "colorRef" property, not in its style sheet. A button without
// the property reads as 0, because an invalid QVariant converts to 0.
std::uint32_t BoxColor(const QPushButton* box) { return box->property("colorRef").toUInt(); }

// Stores the value for BoxColor and paints the button to match; both have to change together, or
// ApplyControls would write another colour than the one on screen. For pure red the style sheet
// becomes "background-color: #ff0000".
void ShowBoxColor(QPushButton* box, std::uint32_t ref) {
  box->setProperty("colorRef", ref);
  const QColor c = charts::ToQColor(ref);
  box->setStyleSheet(QString("background-color: %1").arg(c.name()));
}

// Chart colours are QColor values; converting them here keeps one stored form, whether the colour
// came from the chart or from the colour dialog.
void ShowBoxColor(QPushButton* box, const QColor& c) { ShowBoxColor(box, charts::FromQColor(c)); }

std::string Text(const QLineEdit* edit) { return edit->text().toStdString(); }

// These indexes follow the order of the alignment radio buttons, Left, Right, Center, and
// AlignmentOf turns them back. An alignment other than left or right, such as Top, is shown as
// centre.
int AlignmentIndex(Alignment a) {  // 0 left, 1 right, 2 centre
  return a == Alignment::Left ? 0 : a == Alignment::Right ? 1 : 2;
}
Alignment AlignmentOf(int index) {
  return index == 0 ? Alignment::Left : index == 1 ? Alignment::Right : Alignment::Center;
}
// Follows the order of the legend position list. An alignment that is not top, left or bottom
// answers 2, right. LegendAlignmentOf holds the reverse order, so a change in one of the three
// needs the same change in the other two.
int LegendIndex(Alignment a) {  // 0 top, 1 left, 2 right, 3 bottom
  return a == Alignment::Top ? 0 : a == Alignment::Left ? 1 : a == Alignment::Bottom ? 3 : 2;
}
Alignment LegendAlignmentOf(int index) {
  static constexpr Alignment kAll[] = {Alignment::Top, Alignment::Left, Alignment::Right,
                                       Alignment::Bottom};
  // The clamp covers a list with nothing selected: index -1 becomes 0 and gives Top instead of
  // reading before the array.
  return kAll[std::clamp(index, 0, 3)];
}

// The range is set before a value can be: a QSpinBox starts with 0 to 99 and clamps, so an angle
// of 270 would otherwise be shown as 99. The box has no parent until a page's layout takes it.
QSpinBox* Spin(int low, int high) {
  auto* box = new QSpinBox;
  box->setRange(low, high);
  return box;
}

// Adding the first item makes it current and emits currentIndexChanged, so a list is filled here
// first and connected by the caller afterwards.
QComboBox* Combo(std::initializer_list<const char*> items) {
  auto* box = new QComboBox;
  for (const char* item : items) box->addItem(item);
  return box;
}

// The grid lists have six entries and the tick lists five. "Small Dots" is last so that indexes 0
// to 4 mean the same style in both kinds of list; index 5 is kept on the axis as a separate flag
// beside the pen style.
QComboBox* StyleCombo(bool withSmallDots) {
  auto* box = new QComboBox;
  for (int i = 0; i < (withSmallDots ? 6 : 5); ++i) box->addItem(kLineStyles[i]);
  return box;
}

// Answers the position of the checked button, in the order AlignmentOf expects. With none checked
// it answers 0, which is left.
int SelectedIndex(const QRadioButton* const (&buttons)[3]) {
  for (int i = 0; i < 3; ++i)
    if (buttons[i]->isChecked()) return i;
  return 0;
}

}  // namespace

TFormEditGraph::TFormEditGraph(shell::TApp& app, QWidget* parent)
    : GraphEditorForm(parent), m_app(app) {
  setObjectName("FormEditGraph");
  Build();
}

// Joins the application's settings key and a section name with a backslash. The axis sections do
// not come through here; they get their path from gd::AxisSectionPath, which also takes the axis
// position.
std::string TFormEditGraph::Section(std::string_view name) const {
  // GCC 12 false positive: the settings key and a section name joined.
  ZX_GCC_STRING_COPY_FALSE_POSITIVE_BEGIN
  return std::string(shell::kSettingsKey) + "\\" + std::string(name);
  ZX_GCC_STRING_COPY_FALSE_POSITIVE_END
}

// A button that shows a colour and opens the colour dialog when clicked. It starts with colour 0,
// so the property exists before ApplyControls or a save first reads it. Colour boxes are not
// passed to Watch, since ChooseColor applies the change itself.
QPushButton* TFormEditGraph::ColorBox(const QString& caption) {
  auto* box = new QPushButton;
  box->setAccessibleName(caption);
  box->setMinimumWidth(48);
  ShowBoxColor(box, 0u);
  connect(box, &QPushButton::clicked, this, [this, box] { ChooseColor(box); });
  return box;
}

// A cancelled dialog answers no value and leaves box and chart as they were. The box has to take
// the new colour before ApplyControls runs, because ApplyControls reads the colour back from the
// box.
void TFormEditGraph::ChooseColor(QPushButton* box) {
  const std::optional<std::uint32_t> chosen = shell::GetDialogs().ChooseColor(BoxColor(box));
  if (!chosen) return;
  ShowBoxColor(box, *chosen);
  ApplyControls();
}

// Connects the change signal that fits the control's type to ApplyControls. The new value is not
// passed on, since ApplyControls reads the controls itself. A widget of another type, such as a
// line edit, is left unconnected; those are connected by hand where they are built. Qt calls slots
// in the order they were connected, so a handler that must run before ApplyControls has to be
// connected before this call.
void TFormEditGraph::Watch(QWidget* control) {
  if (auto* box = qobject_cast<QCheckBox*>(control))
    connect(box, &QCheckBox::toggled, this, [this] { ApplyControls(); });
  else if (auto* spin = qobject_cast<QSpinBox*>(control))
    connect(spin, &QSpinBox::valueChanged, this, [this] { ApplyControls(); });
  else if (auto* combo = qobject_cast<QComboBox*>(control))
    connect(combo, &QComboBox::currentIndexChanged, this, [this] { ApplyControls(); });
  else if (auto* radio = qobject_cast<QRadioButton*>(control))
    connect(radio, &QRadioButton::toggled, this, [this] { ApplyControls(); });
}

// The writer's result is dropped here because Write has already told the user about a failure. The
// button is also kept under its page name for SavePageButton; the name includes the caption's
// ampersand, as in "&Basic".
QPushButton* TFormEditGraph::SavePage(const std::string& page, bool (TFormEditGraph::*writer)()) {
  auto* button = new QPushButton("Save Page");
  button->setToolTip("Press to save the above choice options");
  connect(button, &QPushButton::clicked, this, [this, writer] { (this->*writer)(); });
  SavePageButtons.emplace_back(page, button);
  return button;
}

// Like SavePage, for writers that take an axis position.
QPushButton* TFormEditGraph::SaveAxisPage(const std::string& page,
                                          bool (TFormEditGraph::*writer)(int)) {
  auto* button = new QPushButton("Save Page");
  button->setToolTip("Press to save the above choice options");
  connect(button, &QPushButton::clicked, this, [this, writer] {
    // The axis is read at the click, not when the page is built, so the button saves to the
    // section of the axis selected at that moment. Without a chart there is no axis to save.
    if (m_chart) (this->*writer)(SelectedAxis());
  });
  SavePageButtons.emplace_back(page, button);
  return button;
}

// The first button registered under the name is answered, so for a name used twice the page built
// earlier wins: "Title" gives the text page's button, not the axis page's. An unknown name gives
// null.
QPushButton* TFormEditGraph::SavePageButton(const std::string& page) const {
  for (const auto& [name, button] : SavePageButtons)
    if (name == page) return button;
  return nullptr;
}

// Each page scrolls inside the narrow side panel.
namespace {
// The scroll area takes ownership of the page. With setWidgetResizable the page follows the width
// of the panel instead of keeping its own size.
QWidget* Scrolled(QWidget* page) {
  auto* area = new QScrollArea;
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  area->setWidget(page);
  return area;
}
}  // namespace

// Builds the pages in a fixed order: LegendPage connects to LMDCheckBoxLegend2, which BasicPage
// creates, so the basic page has to come first.
void TFormEditGraph::Build() {
  auto* layout = new QVBoxLayout(this);
  PageControlGraphSetup = new QTabWidget;
  PageControlGraphSetup->setObjectName("PageControlGraphSetup");
  TabSheetBasic = BasicPage();
  PageControlGraphSetup->addTab(Scrolled(TabSheetBasic), "&Basic");
  TabSheetTitle = new QWidget;
  TabSheetTitle->setObjectName("TabSheetTitle");
  auto* textLayout = new QVBoxLayout(TabSheetTitle);
  PageControlText = new QTabWidget;
  PageControlText->addTab(Scrolled(LegendPage()), "Legend");
  PageControlText->addTab(Scrolled(TitlePage(false)), "Title");
  PageControlText->addTab(Scrolled(TitlePage(true)), "Footer");
  textLayout->addWidget(PageControlText);
  PageControlGraphSetup->addTab(TabSheetTitle, "&Text");
  // The axes page is not wrapped in a scroll area as a whole. Its inner tabs scroll one by one,
  // which keeps the axis list and its "Show" box in view above them.
  TabSheetAxes = AxesPage();
  PageControlGraphSetup->addTab(TabSheetAxes, "&Axes");
  TabSheet3D = ThreeDPage();
  PageControlGraphSetup->addTab(Scrolled(TabSheet3D), "&3D");
  layout->addWidget(PageControlGraphSetup);

  auto* shared = new QHBoxLayout;
  ButtonSaveAll = new QPushButton("Save All");
  ButtonSaveAll->setToolTip("Press to save all Graph Options to Registry");
  connect(ButtonSaveAll, &QPushButton::clicked, this, [this] { SaveAll(); });
  SpeedButtonLoadReg = new QPushButton("Load Defaults");
  SpeedButtonLoadReg->setObjectName("SpeedButtonLoadReg");
  connect(SpeedButtonLoadReg, &QPushButton::clicked, this, [this] { LoadDefaults(); });
  shared->addWidget(ButtonSaveAll);
  shared->addWidget(SpeedButtonLoadReg);
  shared->addStretch();
  layout->addLayout(shared);
  // SetChart enables the panel again once it is given a graph window.
  setEnabled(false);  // until bound to a chart
}

// Builds the options for the graph as a whole. Watched controls go through ApplyControls; the
// digits, metric suffix and format controls have handlers of their own, because their values are
// also stored in the document and are spread over several axes.
QWidget* TFormEditGraph::BasicPage() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  ColorBoxGraphBack = ColorBox("&Background Color");
  form->addRow("&Background Color", ColorBoxGraphBack);
  ColorBoxGraph = ColorBox("Graph &Color");
  form->addRow("Graph &Color", ColorBoxGraph);
  LMDCheckBoxShowAxes = new QCheckBox("Show &Axes");
  LMDCheckBoxScrollArrows = new QCheckBox("Scroll-Arro&ws");
  LMDCheckBoxScrollArrows->setToolTip("Check to make the bottom and left axes scrollable");
  CBClipPoints = new QCheckBox("&Clip Points");
  LMDCheckBoxLegend2 = new QCheckBox("Show &Legend");
  // Every axis follows the box when it changes, and only then: any other change would show
  // the hidden top and right axes again. Runs before the box's ApplyControls, which sets the
  // selected axis from its own "Show" box.
  connect(LMDCheckBoxShowAxes, &QCheckBox::toggled, this, [this](bool on) {
    // Filling the panel also toggles this box. Without the m_updating test, SetChart would make
    // hidden axes visible as soon as one axis of the new chart is shown.
    if (m_updating || !m_chart) return;
    for (int i = 0; i < m_chart->AxisCount(); ++i) m_chart->Axis(i)->visible = on;
    // Keeps the axis page's box from starting an ApplyControls of its own. The one connected to
    // the present box follows and reads the state set here, so the selected axis keeps its new
    // visibility.
    const QSignalBlocker quiet(CheckBoxAxisShow);
    CheckBoxAxisShow->setChecked(on);
  });
  for (QCheckBox* box :
       {LMDCheckBoxShowAxes, LMDCheckBoxScrollArrows, CBClipPoints, LMDCheckBoxLegend2}) {
    form->addRow(box);
    Watch(box);
  }
  CSpinEditTopMargin = Spin(-999, 999);
  LMDSpinEditLeftMargin = Spin(-999, 999);
  CSpinEditRightMargin = Spin(-999, 999);
  CSpinEditBottomMargin = Spin(-999, 999);
  form->addRow("Top", CSpinEditTopMargin);
  form->addRow("Left", LMDSpinEditLeftMargin);
  form->addRow("Right", CSpinEditRightMargin);
  form->addRow("Bottom", CSpinEditBottomMargin);
  for (QSpinBox* box :
       {CSpinEditTopMargin, LMDSpinEditLeftMargin, CSpinEditRightMargin, CSpinEditBottomMargin})
    Watch(box);
  ComboBoxUnits = Combo({"Pixels", "Percent"});
  form->addRow("Units", ComboBoxUnits);
  // Narrowing the range clamps the margins: 150 pixels becomes 99 when the units change to
  // percent, and changing back widens the range but does not bring 150 back. The closing
  // ApplyControls is needed because the unit itself has to reach the chart even when no margin was
  // clamped.
  connect(ComboBoxUnits, &QComboBox::currentIndexChanged, this, [this](int index) {
    const int limit = index == 1 ? 99 : 999;
    for (QSpinBox* box :
         {CSpinEditTopMargin, LMDSpinEditLeftMargin, CSpinEditRightMargin, CSpinEditBottomMargin})
      box->setRange(-limit, limit);
    ApplyControls();
  });
  // Capture Graph to.
  LMDSpdBtnClipboard = new QPushButton("Clipboard");
  LMDSpdBtnClipboard->setToolTip("Press to copy graph's image to the clipboard");
  connect(LMDSpdBtnClipboard, &QPushButton::clicked, this, [this] {
    // The capture buttons need the graph window, not just the chart, and do nothing without one.
    if (m_graph) m_graph->CopyToClipboard();
  });
  LMDSpdBtnFile = new QPushButton("File...");
  LMDSpdBtnFile->setToolTip("Press to copy graph's image to an image file");
  connect(LMDSpdBtnFile, &QPushButton::clicked, this, [this] {
    if (m_graph) m_graph->SaveGraph(false, false);
  });
  auto* capture = new QHBoxLayout;
  capture->addWidget(LMDSpdBtnClipboard);
  capture->addWidget(LMDSpdBtnFile);
  form->addRow(new QLabel("Capture Graph to"));
  form->addRow(capture);
  // Default Numeric Format/ Precision.
  LMDSpinEditNumDigits = Spin(0, 20);
  form->addRow(new QLabel("Default Numeric Format/ Precision"));
  form->addRow("# Digits After Point", LMDSpinEditNumDigits);
  // Connected to DigitsChanged and not through Watch, since ApplyControls does not read the digits
  // box.
  connect(LMDSpinEditNumDigits, &QSpinBox::valueChanged, this, [this] { DigitsChanged(); });
  LMDCheckBoxUseMetricSuffix = new QCheckBox("Use Metric Suffix, e.g. 1.3M");
  form->addRow(LMDCheckBoxUseMetricSuffix);
  connect(LMDCheckBoxUseMetricSuffix, &QCheckBox::toggled, this, [this] { MetricSuffixChanged(); });
  ComboBoxValuesFormat = new QComboBox;
  ComboBoxValuesFormat->setEditable(true);
  for (const char* f : {"###0.###", "000e-0", "#,##0.###", "0.###", "#.###"})
    ComboBoxValuesFormat->addItem(f);
  form->addRow("Format", ComboBoxValuesFormat);
  // The list is editable, so the text is followed and not the index: a typed format that is not in
  // the list counts too. The connection is made after the items are added, or the first item would
  // count as a choice.
  connect(ComboBoxValuesFormat, &QComboBox::currentTextChanged, this,
          [this] { ValuesFormatChanged(); });
  form->addRow(SavePage("&Basic", &TFormEditGraph::SaveGeneralDefaults));
  return page;
}

// Builds the legend controls. The order of the position, style and text style entries matters,
// since ApplyControls and LegendValues use their indexes.
QWidget* TFormEditGraph::LegendPage() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  LMDCheckBoxLegend = new QCheckBox("Show &Legend");
  CheckBoxLegendInverted = new QCheckBox("&Inverted");
  CheckBoxLegendCheckBoxes = new QCheckBox("C&heck-boxes");
  CheckBoxFontSeriesColor = new QCheckBox("&Font Series Color");
  for (QCheckBox* box : {LMDCheckBoxLegend, CheckBoxLegendInverted, CheckBoxLegendCheckBoxes,
                         CheckBoxFontSeriesColor})
    form->addRow(box);
  ComboBoxLegendPosition = Combo({"Top", "Left", "Right", "Bottom"});
  form->addRow("Position", ComboBoxLegendPosition);
  ComboBoxLegendStyle = Combo({"Automatic", "Series Names", "Series Values", "Last Values"});
  form->addRow("Legend &Style", ComboBoxLegendStyle);
  ComboBoxLegendTextStyle =
      Combo({"Plain", "Left Value", "Right Value", "Left Percent", "Right Percent", "X Value",
             "Value", "Percent", "X and Value", "X and Percent"});
  form->addRow("Text St&yle", ComboBoxLegendTextStyle);
  SpinEditVertSpacing = Spin(0, 100);
  form->addRow("V&ert. Spacing", SpinEditVertSpacing);
  CheckBoxSymbolVisible = new QCheckBox("Visible");
  CheckBoxSymbolContinuous = new QCheckBox("&Continuous");
  CheckBoxSymbolSquared = new QCheckBox("&Squared");
  for (QCheckBox* box : {CheckBoxSymbolVisible, CheckBoxSymbolContinuous, CheckBoxSymbolSquared})
    form->addRow(box);
  SpinEditSymbolWidth = Spin(0, 999);
  form->addRow(" Width", SpinEditSymbolWidth);
  for (QWidget* w : std::initializer_list<QWidget*>{
           LMDCheckBoxLegend, CheckBoxLegendInverted, CheckBoxLegendCheckBoxes,
           CheckBoxFontSeriesColor, ComboBoxLegendPosition, ComboBoxLegendStyle,
           ComboBoxLegendTextStyle, SpinEditVertSpacing, CheckBoxSymbolVisible,
           CheckBoxSymbolContinuous, CheckBoxSymbolSquared, SpinEditSymbolWidth})
    Watch(w);
  // Both "Show Legend" boxes show the same state.
  connect(LMDCheckBoxLegend, &QCheckBox::toggled, LMDCheckBoxLegend2, &QCheckBox::setChecked);
  // The two connections do not loop, because setChecked emits toggled only when the state changes.
  // ApplyControls reads LMDCheckBoxLegend alone: after a click on the basic page's box it first
  // runs with the old state, then once more when the mirrored box has followed, and that second
  // run shows or hides the legend.
  connect(LMDCheckBoxLegend2, &QCheckBox::toggled, LMDCheckBoxLegend, &QCheckBox::setChecked);
  form->addRow(SavePage("Legend", &TFormEditGraph::SaveLegendDefaults));
  return page;
}

// Builds the title page or, with foot set, the footer page from the same code. The controls are
// made as locals and put into the matching members at the end, so each page fills its own set of
// fields.
QWidget* TFormEditGraph::TitlePage(bool foot) {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  auto* show = new QCheckBox("Show");
  auto* size = new QCheckBox(foot ? "Size border to Text" : "Size border to text");
  QPushButton* back = ColorBox("Background Color");
  QPushButton* border = ColorBox("Border Color");
  form->addRow(show);
  form->addRow(size);
  form->addRow("Background Color", back);
  form->addRow("Border Color", border);
  // Radio buttons with the same parent exclude each other. Giving the three a widget of their own
  // confines that to this alignment, apart from other radio buttons in the panel.
  auto* alignment = new QWidget;
  auto* row = new QHBoxLayout(alignment);
  std::array<QRadioButton*, 3>& radios = foot ? RadioFootAlignment : RadioTitleAlignment;
  const char* captions[] = {"Left", "Right", "Center"};
  for (int i = 0; i < 3; ++i) {
    radios[static_cast<std::size_t>(i)] = new QRadioButton(captions[i]);
    row->addWidget(radios[static_cast<std::size_t>(i)]);
    // A change of alignment toggles two buttons, the one going off and the one coming on, so
    // ApplyControls runs for both.
    Watch(radios[static_cast<std::size_t>(i)]);
  }
  form->addRow("Alignment", alignment);
  Watch(show);
  Watch(size);
  if (foot) {
    CheckBoxFootShow = show;
    CheckBoxFootSizeToText = size;
    ColorBoxFootBack = back;
    ColorBoxFootBorder = border;
    form->addRow(SavePage("Footer", &TFormEditGraph::SaveFooterDefaults));
  } else {
    CheckBoxTitleShow = show;
    CheckBoxTitleSizeToText = size;
    ColorBoxTitleBack = back;
    ColorBoxTitleBorder = border;
    form->addRow(SavePage("Title", &TFormEditGraph::SaveTitleDefaults));
  }
  return page;
}

// Builds the axis list and the six tabs below it. The tabs hold one set of controls for whichever
// axis is selected; ShowSelectedAxis refills them when the selection changes.
QWidget* TFormEditGraph::AxesPage() {
  auto* page = new QWidget;
  page->setObjectName("TabSheetAxes");
  auto* layout = new QVBoxLayout(page);
  auto* top = new QHBoxLayout;
  ComboBoxAxis = new QComboBox;
  ComboBoxAxis->setObjectName("ComboBoxAxis");
  ComboBoxAxis->setToolTip("Currently selected an axis");
  CheckBoxAxisShow = new QCheckBox("Show");
  Watch(CheckBoxAxisShow);
  top->addWidget(ComboBoxAxis);
  top->addWidget(CheckBoxAxisShow);
  layout->addLayout(top);
  connect(ComboBoxAxis, &QComboBox::currentIndexChanged, this, [this](int index) {
    // Filling the list also changes the index. Without the m_updating test, adding the first entry
    // in FillAxisList would select axis 0 in the window and lose the axis that was selected
    // before.
    if (m_updating || !m_graph || !m_chart) return;
    // The choice is kept in the window, not in the panel, so FillAxisList finds the same axis
    // again after the panel is bound anew.
    if (CChartAxis* axis = m_chart->Axis(index)) m_graph->m_selectedAxis = axis;
    ShowSelectedAxis();
  });
  PageControlAxis = new QTabWidget;
  layout->addWidget(PageControlAxis);

  // Scale.
  auto* scale = new QWidget;
  auto* s = new QFormLayout(scale);
  CheckBoxAutomatic = new QCheckBox("A&uto");
  CheckBoxLogarithmic = new QCheckBox("Logarithmic");
  CheckBoxInverted = new QCheckBox("Inverted");
  s->addRow(CheckBoxAutomatic);
  s->addRow(CheckBoxLogarithmic);
  s->addRow(CheckBoxInverted);
  EditMaximum = new QLineEdit;
  EditMinimum = new QLineEdit;
  s->addRow("Max", EditMaximum);
  s->addRow("Min", EditMinimum);
  ButtonApplyRange = new QPushButton("Apply Above Changes");
  s->addRow(ButtonApplyRange);
  // Max and Min are applied by this button, not while typing, since a half-typed number or a pair
  // entered one after the other may not yet form a valid range.
  connect(ButtonApplyRange, &QPushButton::clicked, this, [this] { ApplyRange(); });
  SpinEditMaximumOffset = Spin(0, 99);
  SpinEditMinimumOffset = Spin(0, 99);
  s->addRow("Upper Offset", SpinEditMaximumOffset);
  s->addRow("Lower Offset", SpinEditMinimumOffset);
  ComboBoxInterval = Combo({"Auto", "Number of Intervals", "Increment Size"});
  s->addRow("Interval / Increment", ComboBoxInterval);
  SpinEditDivisions = Spin(0, 1000);
  s->addRow("Number of Intervals", SpinEditDivisions);
  EditIncrement = new QLineEdit;
  s->addRow("Increment Size", EditIncrement);
  // Waits until the entry is left or Enter is pressed, so the digits typed on the way to a number
  // are not applied one by one.
  connect(EditIncrement, &QLineEdit::editingFinished, this, [this] { ApplyControls(); });
  // Runs before the box's change reaches the axis: a typed range comes first, and an axis
  // whose minimum is 0 or below stays linear and the box is cleared again.
  connect(CheckBoxLogarithmic, &QCheckBox::toggled, this, [this](bool on) {
    // Switching back to a linear scale needs no check, as a linear axis can show any minimum.
    if (m_updating || !m_chart || !on) return;
    CChartAxis* a = m_chart->Axis(SelectedAxis());
    if (!a) return;
    if (!a->automatic && !ApplyRange()) return;
    // For example, a minimum of 0.1 lets the change through, while 0 or -5 goes on to clear the
    // box and show the message.
    if (a->Minimum() > 0) return;
    // Blocking the signal avoids a second toggled from inside this one. The first is still being
    // delivered and goes on to ApplyControls, which then reads the cleared box and leaves the axis
    // linear.
    const QSignalBlocker quiet(CheckBoxLogarithmic);
    CheckBoxLogarithmic->setChecked(false);
    platform::ShowMessage(kLogMinimumRefused, "Error", platform::Buttons::Ok,
                          platform::Icon::Error);
  });
  for (QWidget* w :
       std::initializer_list<QWidget*>{CheckBoxLogarithmic, CheckBoxInverted, SpinEditMaximumOffset,
                                       SpinEditMinimumOffset, ComboBoxInterval, SpinEditDivisions})
    Watch(w);
  connect(CheckBoxAutomatic, &QCheckBox::toggled, this, [this](bool on) {
    // The entries are enabled or disabled before the m_updating test, so that filling the panel
    // sets them as well.
    EditMaximum->setEnabled(!on);
    EditMinimum->setEnabled(!on);
    ButtonApplyRange->setEnabled(!on);
    if (m_updating) return;
    ApplyControls();
    // When automatic scaling is turned off, ApplyControls has already cleared the axis's flag, and
    // the range in the entries is applied next. If ApplyRange refuses the entries, the axis stays
    // manual with the range it has.
    if (!on) ApplyRange();
  });
  s->addRow(SaveAxisPage("Scale", &TFormEditGraph::SaveAxisScaleDefaults));
  PageControlAxis->addTab(Scrolled(scale), "Scale");

  // Title.
  auto* title = new QWidget;
  auto* t = new QFormLayout(title);
  CheckBoxAxisTitleShow = new QCheckBox("Show");
  t->addRow(CheckBoxAxisTitleShow);
  SpinEditTitleAngle = Spin(0, 360);
  SpinEditTitleMargin = Spin(0, 999);
  t->addRow("Angle", SpinEditTitleAngle);
  t->addRow("Margin", SpinEditTitleMargin);
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBoxAxisTitleShow, SpinEditTitleAngle,
                                                    SpinEditTitleMargin})
    Watch(w);
  t->addRow(SaveAxisPage("Title", &TFormEditGraph::SaveAxisTitleDefaults));
  PageControlAxis->addTab(Scrolled(title), "Title");

  // Place.
  auto* place = new QWidget;
  auto* p = new QFormLayout(place);
  CheckBoxOtherSide = new QCheckBox("Other Side");
  Watch(CheckBoxOtherSide);
  p->addRow(CheckBoxOtherSide);
  p->addRow(SaveAxisPage("Place", &TFormEditGraph::SaveAxisPlaceDefaults));
  PageControlAxis->addTab(Scrolled(place), "Place");

  // Major.
  auto* major = new QWidget;
  auto* m = new QFormLayout(major);
  CheckBoxMajorGrid = new QCheckBox(" Major Grid");
  ColorBoxGrid = ColorBox("Grid Color");
  // Grid styles offer "Small Dots", tick styles below do not; ShowSelectedAxis limits the tick
  // index accordingly.
  ComboBoxGridStyle = StyleCombo(true);
  CheckBoxMajorTicks = new QCheckBox(" Border Marks");
  ColorBoxTicks = ColorBox("Border Marks Color");
  ComboBoxTicksStyle = StyleCombo(false);
  SpinEditTickLength = Spin(0, 99);
  m->addRow(CheckBoxMajorGrid);
  m->addRow("Color", ColorBoxGrid);
  m->addRow("Style", ComboBoxGridStyle);
  m->addRow(CheckBoxMajorTicks);
  m->addRow("Color", ColorBoxTicks);
  m->addRow("Style", ComboBoxTicksStyle);
  m->addRow("Length", SpinEditTickLength);
  for (QWidget* w :
       std::initializer_list<QWidget*>{CheckBoxMajorGrid, ComboBoxGridStyle, CheckBoxMajorTicks,
                                       ComboBoxTicksStyle, SpinEditTickLength})
    Watch(w);
  m->addRow(SaveAxisPage("Major", &TFormEditGraph::SaveAxisMajorDefaults));
  PageControlAxis->addTab(Scrolled(major), "Major");

  // Minor.
  auto* minor = new QWidget;
  auto* n = new QFormLayout(minor);
  CheckBoxMinorGrid = new QCheckBox(" Minor Grid");
  ColorBoxMinorGrid = ColorBox("Minor Grid Color");
  ComboBoxMinorGridStyle = StyleCombo(true);
  CheckBoxMinorTicks = new QCheckBox(" Border Marks");
  ColorBoxMinorTicks = ColorBox("Minor Border Marks Color");
  ComboBoxMinorTicksStyle = StyleCombo(false);
  SpinEditMinorLength = Spin(0, 99);
  n->addRow(CheckBoxMinorGrid);
  n->addRow("Color", ColorBoxMinorGrid);
  n->addRow("Style", ComboBoxMinorGridStyle);
  n->addRow(CheckBoxMinorTicks);
  n->addRow("Color", ColorBoxMinorTicks);
  n->addRow("Style", ComboBoxMinorTicksStyle);
  n->addRow("Length", SpinEditMinorLength);
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBoxMinorGrid, ComboBoxMinorGridStyle,
                                                    CheckBoxMinorTicks, ComboBoxMinorTicksStyle,
                                                    SpinEditMinorLength})
    Watch(w);
  n->addRow(SaveAxisPage("Minor", &TFormEditGraph::SaveAxisMinorDefaults));
  PageControlAxis->addTab(Scrolled(minor), "Minor");

  // Label.
  auto* label = new QWidget;
  auto* l = new QFormLayout(label);
  CheckBoxLabelOnAxis = new QCheckBox("Label on Axis");
  CheckBoxMultiLine = new QCheckBox("Multi-Line");
  CheckBoxRoundFirst = new QCheckBox("Round First");
  l->addRow(CheckBoxLabelOnAxis);
  l->addRow(CheckBoxMultiLine);
  l->addRow(CheckBoxRoundFirst);
  // The order must match CChartAxis::LabelStyle, because the index is cast to that type and back.
  ComboBoxLabelStyle = Combo({"Auto", "None", "Value", "Mark", "Text"});
  l->addRow("St&yle", ComboBoxLabelStyle);
  SpinEditLabelAngle = Spin(0, 360);
  l->addRow("Angle", SpinEditLabelAngle);
  SpinEditMinSeparation = Spin(0, 100);
  l->addRow("Min Separation", SpinEditMinSeparation);
  ComboBoxLabelFormat = new QComboBox;
  ComboBoxLabelFormat->setEditable(true);
  for (const char* f : {"###0.###", "000e-0", "#,##0.###", "0.###", "#.###"})
    ComboBoxLabelFormat->addItem(f);
  l->addRow("Format", ComboBoxLabelFormat);
  // Follows the text, as for the basic page's format list, so a typed pattern reaches the selected
  // axis as well as a listed one.
  connect(ComboBoxLabelFormat, &QComboBox::currentTextChanged, this, [this] { ApplyControls(); });
  LMDCheckBoxAxisMetricSuffix = new QCheckBox("Use Metric Suffix, e.g. 1.3M");
  l->addRow(LMDCheckBoxAxisMetricSuffix);
  for (QWidget* w : std::initializer_list<QWidget*>{
           CheckBoxLabelOnAxis, CheckBoxMultiLine, CheckBoxRoundFirst, ComboBoxLabelStyle,
           SpinEditLabelAngle, SpinEditMinSeparation, LMDCheckBoxAxisMetricSuffix})
    Watch(w);
  l->addRow(SaveAxisPage("Label", &TFormEditGraph::SaveAxisLabelDefaults));
  PageControlAxis->addTab(Scrolled(label), "Label");
  return page;
}

// Builds the controls for the three-dimensional view. The horizontal and vertical offsets may be
// negative; the other number boxes start at 0.
QWidget* TFormEditGraph::ThreeDPage() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  CheckBox3D = new QCheckBox("&3 Dimensions");
  CheckBoxOrthogonal = new QCheckBox("&Orthogonal");
  CheckBoxZoomText = new QCheckBox("Zoom &Text");
  form->addRow(CheckBox3D);
  form->addRow(CheckBoxOrthogonal);
  form->addRow(CheckBoxZoomText);
  SpinEditDepth = Spin(0, 100);
  SpinEditOrthoAngle = Spin(0, 180);
  SpinEditFontZoom = Spin(0, 500);
  SpinEdit3DZoom = Spin(0, 500);
  SpinEditRotation = Spin(0, 360);
  SpinEditHorizOffset = Spin(-500, 500);
  SpinEditVertOffset = Spin(-500, 500);
  SpinEditPerspective = Spin(0, 100);
  form->addRow("&Depth Ratio", SpinEditDepth);
  form->addRow("Orthogonal Angle", SpinEditOrthoAngle);
  form->addRow("Text Zoom", SpinEditFontZoom);
  form->addRow("&Zoom", SpinEdit3DZoom);
  form->addRow("Rotation", SpinEditRotation);
  form->addRow("&Horiz. Offset", SpinEditHorizOffset);
  form->addRow("&Vert. Offset", SpinEditVertOffset);
  form->addRow("&Perspective", SpinEditPerspective);
  for (QWidget* w : std::initializer_list<QWidget*>{
           CheckBox3D, CheckBoxOrthogonal, CheckBoxZoomText, SpinEditDepth, SpinEditOrthoAngle,
           SpinEditFontZoom, SpinEdit3DZoom, SpinEditRotation, SpinEditHorizOffset,
           SpinEditVertOffset, SpinEditPerspective})
    Watch(w);
  form->addRow(SavePage("&3D", &TFormEditGraph::Save3DDefaults));
  return page;
}

// The position of the selected axis in the chart, the same as its row in the list. An empty list
// has index -1 and answers 2, the left axis, so callers get a usable position. The chart may still
// have no axis there, and callers test for that.
int TFormEditGraph::SelectedAxis() const {
  const int index = ComboBoxAxis->currentIndex();
  return index < 0 ? 2 : index;
}

// Binds the panel to a graph and its chart and fills the controls from them. A null chart is
// ignored and keeps the earlier binding. An option that ApplyControls writes has to be read here
// or in ShowSelectedAxis too; otherwise the next change of any watched control would overwrite it
// in the chart with whatever the control last showed.
void TFormEditGraph::SetChart(TGraphForm* graph, charts::CChart* chart) {
  if (!chart) return;
  // The old value is restored at the end instead of false. FillAxisList and ShowSelectedAxis do
  // the same, so when they are called from here the flag stays set until the outermost method is
  // done.
  const bool was = std::exchange(m_updating, true);
  // A form that is not a GraphWindow gives null; the panel then still shows the chart's values but
  // is disabled, and ApplyControls does nothing.
  m_graph = dynamic_cast<GraphWindow*>(graph);
  m_chart = chart;
  setEnabled(m_graph != nullptr);
  // A window without a selected axis starts with the left one, so that FillAxisList has an entry
  // to select.
  if (m_graph && !m_graph->m_selectedAxis) m_graph->m_selectedAxis = chart->LeftAxis();
  const CChart& c = *chart;
  ShowBoxColor(ColorBoxGraphBack, c.color);
  ShowBoxColor(ColorBoxGraph, c.backWallColor);
  LMDCheckBoxLegend2->setChecked(c.legendVisible);
  LMDCheckBoxLegend->setChecked(c.legendVisible);
  bool axesShown = false;
  // The box is checked when at least one axis is visible, so a chart with a single hidden axis
  // still shows it checked.
  for (int i = 0; i < c.AxisCount(); ++i) axesShown = axesShown || c.Axis(i)->visible;
  LMDCheckBoxShowAxes->setChecked(axesShown);
  // One box stands for both arrows, so the left one is read here while ApplyControls sets the left
  // and the bottom one alike.
  if (m_graph) LMDCheckBoxScrollArrows->setChecked(m_graph->ChartScrollArrowLeft.active);
  CBClipPoints->setChecked(c.clipPoints);
  ComboBoxUnits->setCurrentIndex(c.marginsPercent ? 1 : 0);
  // The limits have to be set before the margins: with the percent limit still in place, a margin
  // of 150 pixels would be cut to 99.
  const int limit = c.marginsPercent ? 99 : 999;
  for (QSpinBox* box :
       {CSpinEditTopMargin, LMDSpinEditLeftMargin, CSpinEditRightMargin, CSpinEditBottomMargin})
    box->setRange(-limit, limit);
  CSpinEditTopMargin->setValue(c.marginTop);
  LMDSpinEditLeftMargin->setValue(c.marginLeft);
  CSpinEditRightMargin->setValue(c.marginRight);
  CSpinEditBottomMargin->setValue(c.marginBottom);
  // The number format belongs to the document, not to the chart. Without a window or a document
  // these three controls keep what they showed.
  if (CGraphDoc* doc = m_graph ? m_graph->Document() : nullptr) {
    LMDSpinEditNumDigits->setValue(doc->m_sigDigits);
    LMDCheckBoxUseMetricSuffix->setChecked(doc->m_numberFormat == 1);
    ComboBoxValuesFormat->setCurrentText(QString::fromStdString(std::string(doc->m_valuesFormat)));
  }
  // Set here as well as in MetricSuffixChanged, because toggled is not emitted when the box
  // already has the wanted state. The digits matter with the suffix on and the pattern with it
  // off, so one of the two controls is enabled at a time.
  LMDSpinEditNumDigits->setEnabled(LMDCheckBoxUseMetricSuffix->isChecked());
  ComboBoxValuesFormat->setEnabled(!LMDCheckBoxUseMetricSuffix->isChecked());

  CheckBoxLegendInverted->setChecked(c.legendLook.inverted);
  CheckBoxLegendCheckBoxes->setChecked(c.legendCheckBoxes);
  ComboBoxLegendPosition->setCurrentIndex(LegendIndex(c.legendAlignment));
  CheckBoxFontSeriesColor->setChecked(c.legendLook.fontSeriesColor);
  // The limits are the last rows of the two lists, four legend styles and ten text styles. A
  // stored value outside them selects the nearest end instead of leaving the list without a
  // selection, which would read back as -1.
  ComboBoxLegendStyle->setCurrentIndex(std::clamp(c.legendLook.style, 0, 3));
  ComboBoxLegendTextStyle->setCurrentIndex(std::clamp(c.legendLook.textStyle, 0, 9));
  SpinEditVertSpacing->setValue(c.legendLook.vertSpacing);
  CheckBoxSymbolVisible->setChecked(c.legendLook.symbolVisible);
  CheckBoxSymbolContinuous->setChecked(c.legendLook.symbolContinuous);
  CheckBoxSymbolSquared->setChecked(c.legendLook.symbolSquared);
  SpinEditSymbolWidth->setValue(c.legendLook.symbolWidth);

  CheckBoxTitleShow->setChecked(c.titleVisible);
  CheckBoxTitleSizeToText->setChecked(c.titleAdjustFrame);
  ShowBoxColor(ColorBoxTitleBack, c.titleBackColor);
  ShowBoxColor(ColorBoxTitleBorder, c.titleFrameColor);
  // Checking one button unchecks the other two of its group, so one call is enough to show the
  // alignment.
  RadioTitleAlignment[static_cast<std::size_t>(AlignmentIndex(c.titleAlignment))]->setChecked(true);
  CheckBoxFootShow->setChecked(c.footVisible);
  CheckBoxFootSizeToText->setChecked(c.footAdjustFrame);
  ShowBoxColor(ColorBoxFootBack, c.footBackColor);
  ShowBoxColor(ColorBoxFootBorder, c.footFrameColor);
  RadioFootAlignment[static_cast<std::size_t>(AlignmentIndex(c.footAlignment))]->setChecked(true);

  const CChart::View3DOptions& v = c.view3DOptions;
  CheckBox3D->setChecked(c.view3D);
  CheckBoxOrthogonal->setChecked(v.orthogonal);
  CheckBoxZoomText->setChecked(v.zoomText);
  SpinEditDepth->setValue(v.chart3DPercent);
  SpinEditOrthoAngle->setValue(v.orthoAngle);
  SpinEditFontZoom->setValue(v.fontZoom);
  SpinEdit3DZoom->setValue(v.zoom);
  SpinEditRotation->setValue(v.rotation);
  SpinEditHorizOffset->setValue(v.horizOffset);
  SpinEditVertOffset->setValue(v.vertOffset);
  SpinEditPerspective->setValue(v.perspective);
  // Done while m_updating is still set; it also fills the axis tabs through ShowSelectedAxis.
  FillAxisList();
  m_updating = was;
}

// Lists the chart's axes in position order, so that the row of an entry can be used as an axis
// position. When the window's selected axis is not among them, the first one is selected.
void TFormEditGraph::FillAxisList() {
  if (!m_chart) return;
  const bool was = std::exchange(m_updating, true);
  ComboBoxAxis->clear();
  int selected = 0;
  for (int i = 0; i < m_chart->AxisCount(); ++i) {
    CChartAxis* axis = m_chart->Axis(i);
    // The names cover the first six positions; an axis from position 6 on is listed under its own
    // title caption.
    ComboBoxAxis->addItem(i < 6 ? QString(kAxisNames[i]) : axis->titleCaption);
    if (m_graph && axis == m_graph->m_selectedAxis) selected = i;
  }
  ComboBoxAxis->setCurrentIndex(selected);
  // Called directly, because the list's handler returns early while m_updating is set.
  ShowSelectedAxis();
  m_updating = was;
}

// Fills the axis tabs from the selected axis and from the window's settings for that position. It
// is the axis counterpart of SetChart: what the axis part of ApplyControls writes has to be shown
// here first, or one axis would receive values left over from another.
void TFormEditGraph::ShowSelectedAxis() {
  if (!m_chart) return;
  CChartAxis* a = m_chart->Axis(SelectedAxis());
  if (!a) return;
  const bool was = std::exchange(m_updating, true);
  CheckBoxAxisShow->setChecked(a->visible);
  CheckBoxAutomatic->setChecked(a->automatic);
  // Set directly, since the automatic box emits no signal when two axes in a row share the same
  // state.
  EditMaximum->setEnabled(!a->automatic);
  EditMinimum->setEnabled(!a->automatic);
  ButtonApplyRange->setEnabled(!a->automatic);
  CheckBoxLogarithmic->setChecked(a->Logarithmic());
  CheckBoxInverted->setChecked(a->Inverted());
  EditMaximum->setText(QString::fromStdString(std::string(FormatEngineeringBare(a->Maximum()))));
  EditMinimum->setText(QString::fromStdString(std::string(FormatEngineeringBare(a->Minimum()))));
  SpinEditMaximumOffset->setValue(a->maximumOffset);
  SpinEditMinimumOffset->setValue(a->minimumOffset);
  const std::size_t position = static_cast<std::size_t>(SelectedAxis());
  // A position beyond the window's settings has no interval, increment or metric suffix to show.
  // ApplyControls makes the same test, so the values left in these controls are not written for
  // such an axis.
  if (m_graph && position < m_graph->m_axisSettings.size()) {
    const GraphWindow::AxisSettings& t = m_graph->m_axisSettings[position];
    // The list order differs from the stored mode: mode 2 is row 0, "Auto", mode 0 is row 1,
    // "Number of Intervals", and any other mode is row 2, "Increment Size". ApplyControls maps the
    // rows back to 2, 0 and 1.
    ComboBoxInterval->setCurrentIndex(t.incrementMode == 2 ? 0 : t.incrementMode == 0 ? 1 : 2);
    SpinEditDivisions->setValue(t.divisions);
    EditIncrement->setText(QString::fromStdString(std::string(FormatEngineeringBare(t.increment))));
    LMDCheckBoxAxisMetricSuffix->setChecked(t.autoFormat != 0);
  }
  CheckBoxAxisTitleShow->setChecked(!a->titleCaption.isEmpty());
  SpinEditTitleAngle->setValue(a->titleAngle);
  SpinEditTitleMargin->setValue(a->titleSize);
  CheckBoxOtherSide->setChecked(a->otherSide);
  // The box can be changed just for axes after the six named ones; ApplyControls keeps to the same
  // limit of 6.
  CheckBoxOtherSide->setEnabled(SelectedAxis() >= 6);
  CheckBoxMajorGrid->setChecked(a->grid.visible);
  ShowBoxColor(ColorBoxGrid, a->grid.color);
  ComboBoxGridStyle->setCurrentIndex(gd::LineStyleIndex(a->grid.style, a->gridSmallDots));
  CheckBoxMajorTicks->setChecked(a->ticks.visible);
  ShowBoxColor(ColorBoxTicks, a->ticks.color);
  // The tick lists end at index 4, so a higher style index is shown as "Dash Dot Dot". Setting
  // index 5 on such a list would leave it without a selection.
  ComboBoxTicksStyle->setCurrentIndex(std::min(4, gd::LineStyleIndex(a->ticks.style, false)));
  SpinEditTickLength->setValue(a->tickLength);
  CheckBoxMinorGrid->setChecked(a->minorGrid.visible);
  ShowBoxColor(ColorBoxMinorGrid, a->minorGrid.color);
  ComboBoxMinorGridStyle->setCurrentIndex(gd::LineStyleIndex(a->minorGrid.style, a->minorGridSmallDots));
  CheckBoxMinorTicks->setChecked(a->minorTicks.visible);
  ShowBoxColor(ColorBoxMinorTicks, a->minorTicks.color);
  ComboBoxMinorTicksStyle->setCurrentIndex(std::min(4, gd::LineStyleIndex(a->minorTicks.style, false)));
  SpinEditMinorLength->setValue(a->minorTickLength);
  CheckBoxLabelOnAxis->setChecked(a->labelsOnAxis);
  CheckBoxMultiLine->setChecked(a->labelsMultiLine);
  CheckBoxRoundFirst->setChecked(a->roundFirstLabel);
  ComboBoxLabelStyle->setCurrentIndex(static_cast<int>(a->labelStyle));
  SpinEditLabelAngle->setValue(a->labelAngle);
  SpinEditMinSeparation->setValue(a->labelsSeparation);
  ComboBoxLabelFormat->setCurrentText(a->valueFormat);
  m_updating = was;
}

// Writes the panel's chart options back in one pass, whichever control changed. That is why the
// controls have to mirror the chart beforehand, and why nothing happens while they are being
// filled. Without a graph window nothing is written either.
void TFormEditGraph::ApplyControls() {
  if (m_updating || !m_chart || !m_graph) return;
  CChart& c = *m_chart;
  c.color = charts::ToQColor(BoxColor(ColorBoxGraphBack));
  c.backWallColor = charts::ToQColor(BoxColor(ColorBoxGraph));
  m_graph->ChartScrollArrowLeft.active = LMDCheckBoxScrollArrows->isChecked();
  m_graph->ChartScrollArrowBottom.active = LMDCheckBoxScrollArrows->isChecked();
  c.clipPoints = CBClipPoints->isChecked();
  c.marginsPercent = ComboBoxUnits->currentIndex() == 1;
  c.marginTop = CSpinEditTopMargin->value();
  c.marginLeft = LMDSpinEditLeftMargin->value();
  c.marginRight = CSpinEditRightMargin->value();
  c.marginBottom = CSpinEditBottomMargin->value();

  c.legendVisible = LMDCheckBoxLegend->isChecked();
  c.legendLook.inverted = CheckBoxLegendInverted->isChecked();
  c.legendCheckBoxes = CheckBoxLegendCheckBoxes->isChecked();
  c.legendAlignment = LegendAlignmentOf(ComboBoxLegendPosition->currentIndex());
  c.legendLook.fontSeriesColor = CheckBoxFontSeriesColor->isChecked();
  c.legendLook.style = ComboBoxLegendStyle->currentIndex();
  c.legendLook.textStyle = ComboBoxLegendTextStyle->currentIndex();
  c.legendLook.vertSpacing = SpinEditVertSpacing->value();
  c.legendLook.symbolVisible = CheckBoxSymbolVisible->isChecked();
  c.legendLook.symbolContinuous = CheckBoxSymbolContinuous->isChecked();
  c.legendLook.symbolSquared = CheckBoxSymbolSquared->isChecked();
  c.legendLook.symbolWidth = SpinEditSymbolWidth->value();

  // SelectedIndex takes a plain array of exactly three const pointers, which the std::array
  // members do not convert to, so the pointers are copied first.
  const QRadioButton* const title[3] = {RadioTitleAlignment[0], RadioTitleAlignment[1],
                                        RadioTitleAlignment[2]};
  const QRadioButton* const foot[3] = {RadioFootAlignment[0], RadioFootAlignment[1],
                                       RadioFootAlignment[2]};
  c.titleVisible = CheckBoxTitleShow->isChecked();
  c.titleAdjustFrame = CheckBoxTitleSizeToText->isChecked();
  c.titleBackColor = charts::ToQColor(BoxColor(ColorBoxTitleBack));
  c.titleFrameColor = charts::ToQColor(BoxColor(ColorBoxTitleBorder));
  c.titleAlignment = AlignmentOf(SelectedIndex(title));
  c.footVisible = CheckBoxFootShow->isChecked();
  c.footAdjustFrame = CheckBoxFootSizeToText->isChecked();
  c.footBackColor = charts::ToQColor(BoxColor(ColorBoxFootBack));
  c.footFrameColor = charts::ToQColor(BoxColor(ColorBoxFootBorder));
  c.footAlignment = AlignmentOf(SelectedIndex(foot));

  CChart::View3DOptions& v = c.view3DOptions;
  c.view3D = CheckBox3D->isChecked();
  v.orthogonal = CheckBoxOrthogonal->isChecked();
  v.zoomText = CheckBoxZoomText->isChecked();
  v.chart3DPercent = SpinEditDepth->value();
  v.orthoAngle = SpinEditOrthoAngle->value();
  v.fontZoom = SpinEditFontZoom->value();
  v.zoom = SpinEdit3DZoom->value();
  v.rotation = SpinEditRotation->value();
  v.horizOffset = SpinEditHorizOffset->value();
  v.vertOffset = SpinEditVertOffset->value();
  v.perspective = SpinEditPerspective->value();

  // From here on the selected axis alone is written; the other axes keep their values until they
  // are selected and changed.
  if (CChartAxis* a = c.Axis(SelectedAxis())) {
    a->visible = CheckBoxAxisShow->isChecked();
    a->automatic = CheckBoxAutomatic->isChecked();
    // The scale is set only when it differs from the box, and a logarithmic scale only with a
    // minimum above 0, since the logarithm of 0 or less does not exist. With a minimum of 0 and
    // the box checked, the axis stays linear. This holds even when the box's own handler did not
    // run first.
    if (a->Logarithmic() != CheckBoxLogarithmic->isChecked() &&
        (!CheckBoxLogarithmic->isChecked() || a->Minimum() > 0))
      a->SetLogarithmic(CheckBoxLogarithmic->isChecked());
    a->SetInverted(CheckBoxInverted->isChecked());
    a->maximumOffset = SpinEditMaximumOffset->value();
    a->minimumOffset = SpinEditMinimumOffset->value();
    a->titleAngle = SpinEditTitleAngle->value();
    a->titleSize = SpinEditTitleMargin->value();
    // For the six named axes the disabled box is not written, so their side stays as the chart has
    // it.
    if (SelectedAxis() >= 6) a->otherSide = CheckBoxOtherSide->isChecked();
    a->grid.visible = CheckBoxMajorGrid->isChecked();
    a->grid.color = charts::ToQColor(BoxColor(ColorBoxGrid));
    // Row 5 is not a pen style of its own: the small dots flag is set along with the style, and
    // LineStyleIndex takes both to find the row again.
    a->grid.style = gd::LineStyleOf(ComboBoxGridStyle->currentIndex());
    a->gridSmallDots = ComboBoxGridStyle->currentIndex() == 5;
    a->ticks.visible = CheckBoxMajorTicks->isChecked();
    a->ticks.color = charts::ToQColor(BoxColor(ColorBoxTicks));
    a->ticks.style = gd::LineStyleOf(ComboBoxTicksStyle->currentIndex());
    a->tickLength = SpinEditTickLength->value();
    a->minorGrid.visible = CheckBoxMinorGrid->isChecked();
    a->minorGrid.color = charts::ToQColor(BoxColor(ColorBoxMinorGrid));
    a->minorGrid.style = gd::LineStyleOf(ComboBoxMinorGridStyle->currentIndex());
    a->minorGridSmallDots = ComboBoxMinorGridStyle->currentIndex() == 5;
    a->minorTicks.visible = CheckBoxMinorTicks->isChecked();
    a->minorTicks.color = charts::ToQColor(BoxColor(ColorBoxMinorTicks));
    a->minorTicks.style = gd::LineStyleOf(ComboBoxMinorTicksStyle->currentIndex());
    a->minorTickLength = SpinEditMinorLength->value();
    a->labelsOnAxis = CheckBoxLabelOnAxis->isChecked();
    a->labelsMultiLine = CheckBoxMultiLine->isChecked();
    a->roundFirstLabel = CheckBoxRoundFirst->isChecked();
    a->labelStyle = static_cast<CChartAxis::LabelStyle>(ComboBoxLabelStyle->currentIndex());
    a->labelAngle = SpinEditLabelAngle->value();
    // A separation of 0 is taken as 1, as the settings store's loader takes it.
    a->labelsSeparation = std::max(1, SpinEditMinSeparation->value());
    a->valueFormat = ComboBoxLabelFormat->currentText();
    const std::size_t position = static_cast<std::size_t>(SelectedAxis());
    if (position < m_graph->m_axisSettings.size()) {
      GraphWindow::AxisSettings& t = m_graph->m_axisSettings[position];
      const int choice = ComboBoxInterval->currentIndex();
      // Reverses the mapping in ShowSelectedAxis: row 0 gives mode 2, row 1 mode 0 and row 2 mode
      // 1.
      t.incrementMode = choice == 0 ? 2 : choice == 1 ? 0 : 1;
      t.divisions = SpinEditDivisions->value();
      t.increment = ValueTextToDouble(EditIncrement->text().toStdString());
      t.autoFormat = LMDCheckBoxAxisMetricSuffix->isChecked() ? 1 : 0;
      // The window shows the minor grid by its flag for the axis's present scale, so the box
      // sets that flag; the other scale keeps its own.
      (a->Logarithmic() ? t.logMinorGrid : t.linMinorGrid) = CheckBoxMinorGrid->isChecked() ? 1 : 0;
      // Comes after the scale, divisions, increment and flags are set, as the window applies them
      // to the axis from the settings just written.
      m_graph->ApplyAxisSettings(*a);
    }
  }
  // One redraw after all values are in, also when the selected position has no axis.
  c.Replot();
}

// Puts the Max and Min entries on the selected axis and answers whether it did. Each refusal shows
// a message and leaves the axis with its old range, so a caller such as the logarithmic box's
// handler can stop there. Nothing is tried while the panel is being filled or without a chart or
// axis.
bool TFormEditGraph::ApplyRange() {
  if (m_updating || !m_chart) return false;
  CChartAxis* a = m_chart->Axis(SelectedAxis());
  if (!a) return false;
  // An entry that is not a number whole (a decimal comma, a word) changes nothing.
  const std::string maximumText = Text(EditMaximum), minimumText = Text(EditMinimum);
  // Max is checked before Min and the first bad entry ends the method, so the user sees one
  // message at a time. A text that converts to infinity is refused like a word.
  for (const auto& [entry, text] :
       {std::pair<const char*, const std::string&>{"Max", maximumText}, {"Min", minimumText}})
    if (!IsNumberWithSuffix(text) || !std::isfinite(ValueTextToDouble(text))) {
      platform::ShowMessage(
          std::string("The ") + entry + " value \"" + text + "\" is not a number.", "Error",
          platform::Buttons::Ok, platform::Icon::Error);
      return false;
    }
  const double high = ValueTextToDouble(maximumText);
  const double low = ValueTextToDouble(minimumText);
  // Equal values are refused too: Max 5 with Min 5 leaves no span to draw.
  if (!(high > low)) {
    platform::ShowMessage(kMaximumAboveMinimum, "Error", platform::Buttons::Ok,
                          platform::Icon::Error);
    return false;
  }
  // On a logarithmic axis 0.1 to 100 passes, 0 to 100 does not.
  if (a->Logarithmic() && low <= 0) {
    platform::ShowMessage(kLogRangeRefused, "Error", platform::Buttons::Ok, platform::Icon::Error);
    return false;
  }
  // A span wider or narrower than an axis can draw (the chart keeps its range) is refused.
  const double oldLow = a->Minimum(), oldHigh = a->Maximum();
  a->SetMinMax(low, high);
  // SetMinMax reports nothing, so the range is read back and compared. When either end differs,
  // the old range is put back, which leaves no half-accepted one behind.
  if (a->Minimum() != low || a->Maximum() != high) {
    a->SetMinMax(oldLow, oldHigh);
    platform::ShowMessage(
        "The range from " + minimumText + " to " + maximumText + " cannot be shown on an axis.",
        "Error", platform::Buttons::Ok, platform::Icon::Error);
    return false;
  }
  // Set only after the range was accepted; an automatic axis would work out its own range again
  // instead of keeping the typed one.
  a->automatic = false;
  if (m_graph) m_graph->ApplyAxisSettings(*a);
  m_chart->Replot();
  return true;
}

// Gives the pattern to the axes that follow the graph's default format. An axis whose settings
// have ownFormat set is skipped; an axis beyond the window's settings has no such mark and takes
// the pattern.
void TFormEditGraph::FormatAxesWithoutOverride(const QString& pattern) {
  if (!m_chart || !m_graph) return;
  for (int i = 0; i < m_chart->AxisCount(); ++i) {
    const auto position = static_cast<std::size_t>(i);
    if (position < m_graph->m_axisSettings.size() && m_graph->m_axisSettings[position].ownFormat)
      continue;
    m_chart->Axis(i)->valueFormat = pattern;
  }
  m_chart->Replot();
}

// Stores the digits in the document and as the selected axis's precision. With the metric suffix
// on they also shape the label pattern: 3 digits give "0.0000" + "000" + "e-0", that is
// "0.0000000e-0" with seven decimals, and 0 digits give "0.0000e-0". With the suffix off the typed
// format stays in force.
void TFormEditGraph::DigitsChanged() {
  if (m_updating || !m_graph) return;
  const int digits = LMDSpinEditNumDigits->value();
  if (CGraphDoc* doc = m_graph->Document()) doc->m_sigDigits = static_cast<std::int16_t>(digits);
  const auto position = static_cast<std::size_t>(SelectedAxis());
  if (position < m_graph->m_axisSettings.size())
    m_graph->m_axisSettings[position].precision = digits;
  if (!LMDCheckBoxUseMetricSuffix->isChecked()) return;
  // Enough digits in the exponent form for the labels the window words with the suffix.
  const QString pattern = "0.0000" + QString(digits, '0') + "e-0";
  // The flag keeps the new text from reaching ValuesFormatChanged, which would store the built
  // pattern in the document in place of the user's own format.
  const bool was = std::exchange(m_updating, true);
  ComboBoxValuesFormat->setCurrentText(pattern);
  m_updating = was;
  FormatAxesWithoutOverride(pattern);
}

// Switches between labels with a metric suffix and labels in a plain pattern. The two controls are
// enabled or disabled before the m_updating test, so this also happens when SetChart changes the
// box.
void TFormEditGraph::MetricSuffixChanged() {
  const bool on = LMDCheckBoxUseMetricSuffix->isChecked();
  LMDSpinEditNumDigits->setEnabled(on);
  ComboBoxValuesFormat->setEnabled(!on);
  if (m_updating || !m_graph) return;
  CGraphDoc* doc = m_graph->Document();
  if (doc) doc->m_numberFormat = on ? 1 : 0;
  if (!on) {
    // The text is changed quietly and the handler then called by hand, so it runs exactly once,
    // even if the list already showed "0.###" and would have sent no signal.
    const bool was = std::exchange(m_updating, true);
    ComboBoxValuesFormat->setCurrentText("0.###");
    m_updating = was;
    ValuesFormatChanged();
  }
  // The axes take the document's format first. With the suffix on, DigitsChanged then replaces it
  // with the exponent pattern, so it has to come second; with the suffix off it only stores the
  // digits.
  if (doc) FormatAxesWithoutOverride(QString::fromStdString(std::string(doc->m_valuesFormat)));
  DigitsChanged();
}

// Keeps the format in the document and passes it on to the axes. The text is taken as typed,
// without a check of the pattern.
void TFormEditGraph::ValuesFormatChanged() {
  if (m_updating || !m_graph) return;
  const QString pattern = ComboBoxValuesFormat->currentText();
  if (CGraphDoc* doc = m_graph->Document()) doc->m_valuesFormat = pattern.toStdString();
  FormatAxesWithoutOverride(pattern);
}

// Lets the window load the stored settings, then binds the panel again. Without the second step
// the controls would still show the old values, and the next change would write them over the
// loaded ones.
void TFormEditGraph::LoadDefaults() {
  if (!m_graph) return;
  m_graph->LoadSettings();
  SetChart(m_graph, m_graph->CurrentChart());
}

// Hands the collected values to the settings in one call and tells the user when that fails. The
// page saves, the axis saves and SaveAll end here; the plot colours saved on their own do not.
bool TFormEditGraph::Write(const std::vector<platform::Settings::Assignment>& values) {
  std::string error;
  if (m_app.m_settings.SetStrings(values, &error)) return true;
  platform::ShowMessage("The graph settings could not be saved: " + error, "Error",
                        platform::Buttons::Ok, platform::Icon::Error);
  return false;
}

// Collects the basic page's options as assignments for the settings, without writing them. The
// legend's position is taken from the legend page. Axis visibility is not among them:
// AxisPlaceValues stores it for each axis.
void TFormEditGraph::GeneralValues(Assignments& out) const {
  gd::SectionWriter<General> w(out, Section(gd::GeneralTable().section), gd::GeneralTable());
  w.Flag(General::ClipPoints, CBClipPoints->isChecked());
  w.Color(General::BackgroundColor, BoxColor(ColorBoxGraphBack));
  w.Color(General::GraphColor, BoxColor(ColorBoxGraph));
  w.Flag(General::ScrollArrows, LMDCheckBoxScrollArrows->isChecked());
  w.Flag(General::ShowLegend, LMDCheckBoxLegend2->isChecked());
  w.Int(General::LegendAlignment, ComboBoxLegendPosition->currentIndex());
  w.Int(General::MarginUnits, ComboBoxUnits->currentIndex());
  w.Int(General::MarginsTop, CSpinEditTopMargin->value());
  w.Int(General::MarginsLeft, LMDSpinEditLeftMargin->value());
  w.Int(General::MarginsRight, CSpinEditRightMargin->value());
  w.Int(General::MarginsBottom, CSpinEditBottomMargin->value());
}

// The section path and the table of entries come from the same gd::TitleTable, so names and
// section stay together. The alignment is saved as the radio button's index, 0 left, 1 right, 2
// centre.
void TFormEditGraph::TitleValues(Assignments& out) const {
  const QRadioButton* const radios[3] = {RadioTitleAlignment[0], RadioTitleAlignment[1],
                                         RadioTitleAlignment[2]};
  gd::SectionWriter<Title> w(out, Section(gd::TitleTable().section), gd::TitleTable());
  w.Flag(Title::ShowTitle, CheckBoxTitleShow->isChecked());
  w.Flag(Title::SizeToText, CheckBoxTitleSizeToText->isChecked());
  w.Color(Title::BackgroundColor, BoxColor(ColorBoxTitleBack));
  w.Color(Title::BorderColor, BoxColor(ColorBoxTitleBorder));
  w.Int(Title::Alignment, SelectedIndex(radios));
}

// The footer's counterpart of TitleValues, with its own table and radio buttons.
void TFormEditGraph::FooterValues(Assignments& out) const {
  const QRadioButton* const radios[3] = {RadioFootAlignment[0], RadioFootAlignment[1],
                                         RadioFootAlignment[2]};
  gd::SectionWriter<Foot> w(out, Section(gd::FootTable().section), gd::FootTable());
  w.Flag(Foot::ShowFooter, CheckBoxFootShow->isChecked());
  w.Flag(Foot::SizeToText, CheckBoxFootSizeToText->isChecked());
  w.Color(Foot::BackgroundColor, BoxColor(ColorBoxFootBack));
  w.Color(Foot::BorderColor, BoxColor(ColorBoxFootBorder));
  w.Int(Foot::Alignment, SelectedIndex(radios));
}

// The position list feeds two entries of this section, LegendAlignment and Alignment, so both hold
// the same index. GeneralValues stores that index in its own section as well, and saving just one
// of the two pages updates just that section.
void TFormEditGraph::LegendValues(Assignments& out) const {
  gd::SectionWriter<Legend> w(out, Section(gd::LegendTable().section), gd::LegendTable());
  w.Flag(Legend::ShowLegend, LMDCheckBoxLegend->isChecked());
  w.Int(Legend::LegendAlignment, ComboBoxLegendPosition->currentIndex());
  w.Flag(Legend::Inverted, CheckBoxLegendInverted->isChecked());
  w.Flag(Legend::CheckBoxes, CheckBoxLegendCheckBoxes->isChecked());
  w.Int(Legend::Alignment, ComboBoxLegendPosition->currentIndex());
  w.Flag(Legend::FontColor, CheckBoxFontSeriesColor->isChecked());
  w.Int(Legend::Style, ComboBoxLegendStyle->currentIndex());
  w.Int(Legend::TextStyle, ComboBoxLegendTextStyle->currentIndex());
  w.Int(Legend::VertSpacing, SpinEditVertSpacing->value());
  w.Flag(Legend::SymbolVisible, CheckBoxSymbolVisible->isChecked());
  w.Flag(Legend::Continuous, CheckBoxSymbolContinuous->isChecked());
  w.Flag(Legend::Squared, CheckBoxSymbolSquared->isChecked());
  w.Int(Legend::ColorWidth, SpinEditSymbolWidth->value());
}

// Stores the numbers as the boxes show them, the same values ApplyControls puts into the chart's
// 3D options.
void TFormEditGraph::ThreeDValues(Assignments& out) const {
  gd::SectionWriter<ThreeD> w(out, Section(gd::ThreeDTable().section), gd::ThreeDTable());
  w.Flag(ThreeD::View3D, CheckBox3D->isChecked());
  w.Flag(ThreeD::Orthogonal, CheckBoxOrthogonal->isChecked());
  w.Flag(ThreeD::ZoomText, CheckBoxZoomText->isChecked());
  w.Int(ThreeD::Chart3DPercent, SpinEditDepth->value());
  w.Int(ThreeD::OrthoAngle, SpinEditOrthoAngle->value());
  w.Int(ThreeD::FontZoom, SpinEditFontZoom->value());
  w.Int(ThreeD::Zoom, SpinEdit3DZoom->value());
  w.Int(ThreeD::Rotation, SpinEditRotation->value());
  w.Int(ThreeD::HorizOffset, SpinEditHorizOffset->value());
  w.Int(ThreeD::VertOffset, SpinEditVertOffset->value());
  w.Int(ThreeD::Perspective, SpinEditPerspective->value());
}

// These five save one page each. SaveAll uses the same collecting methods, so an entry added to
// one of those is saved both ways.
bool TFormEditGraph::SaveGeneralDefaults() { return WriteGroup(&TFormEditGraph::GeneralValues); }
bool TFormEditGraph::SaveTitleDefaults() { return WriteGroup(&TFormEditGraph::TitleValues); }
bool TFormEditGraph::SaveFooterDefaults() { return WriteGroup(&TFormEditGraph::FooterValues); }
bool TFormEditGraph::SaveLegendDefaults() { return WriteGroup(&TFormEditGraph::LegendValues); }
bool TFormEditGraph::Save3DDefaults() { return WriteGroup(&TFormEditGraph::ThreeDValues); }

// Collects one page's values through the given member function and writes them. The group methods
// are const and only append, which lets SaveAll string several of them together before a single
// write.
bool TFormEditGraph::WriteGroup(void (TFormEditGraph::*group)(Assignments&) const) {
  Assignments values;
  (this->*group)(values);
  return Write(values);
}

// The axis form of WriteGroup. The position chooses the settings section; the values come mostly
// from the controls, which show the selected axis.
bool TFormEditGraph::WriteAxisGroup(void (TFormEditGraph::*group)(Assignments&, int) const,
                                    int position) {
  Assignments values;
  (this->*group)(values, position);
  return Write(values);
}

// The plot colours are held by the application, not by controls of this panel, so the application
// saves them; a failure gives the same message as Write.
bool TFormEditGraph::SavePlotColorDefaults() {
  std::string error;
  if (m_app.SavePlotColors(&error)) return true;
  platform::ShowMessage("The graph settings could not be saved: " + error, "Error",
                        platform::Buttons::Ok, platform::Icon::Error);
  return false;
}

bool TFormEditGraph::SaveAxisPlaceDefaults(int position) {
  return WriteAxisGroup(&TFormEditGraph::AxisPlaceValues, position);
}
bool TFormEditGraph::SaveAxisTitleDefaults(int position) {
  return WriteAxisGroup(&TFormEditGraph::AxisTitleValues, position);
}
bool TFormEditGraph::SaveAxisScaleDefaults(int position) {
  return WriteAxisGroup(&TFormEditGraph::AxisScaleValues, position);
}
bool TFormEditGraph::SaveAxisMajorDefaults(int position) {
  return WriteAxisGroup(&TFormEditGraph::AxisMajorValues, position);
}
bool TFormEditGraph::SaveAxisMinorDefaults(int position) {
  return WriteAxisGroup(&TFormEditGraph::AxisMinorValues, position);
}
bool TFormEditGraph::SaveAxisLabelDefaults(int position) {
  return WriteAxisGroup(&TFormEditGraph::AxisLabelValues, position);
}

// Stores where the axis lies and whether it is shown. ShowAxis has to remain the first entry
// written, because SaveAll replaces the first assignment added here with each axis's own
// visibility.
void TFormEditGraph::AxisPlaceValues(Assignments& out, int position) const {
  gd::SectionWriter<Axis> w(out, gd::AxisSectionPath(shell::kSettingsKey, position),
                            gd::AxisTable());
  const CChartAxis* a = m_chart ? m_chart->Axis(SelectedAxis()) : nullptr;
  w.Flag(Axis::ShowAxis, CheckBoxAxisShow->isChecked());
  // The panel has no controls for these, so they are read from the selected axis, with decimals
  // cut off: 33.7 is stored as 33. Without an axis the entries are 0 to 100 at position 0.
  w.Int(Axis::VerticalStart, a ? static_cast<int>(a->StartPosition()) : 0);
  w.Int(Axis::VerticalEnd, a ? static_cast<int>(a->EndPosition()) : 100);
  w.Int(Axis::HorzPosition, a ? static_cast<int>(a->position) : 0);
  w.Flag(Axis::OtherSide, CheckBoxOtherSide->isChecked());
  w.Color(Axis::AxisColor, a ? charts::FromQColor(a->ticks.color) : 0u);
  w.Flag(Axis::ShowGrid, CheckBoxMajorGrid->isChecked());
}

// Angle, margin and visibility come from the controls; the font and its colour have none here and
// are read from the selected axis. Without an axis they fall back to Arial, size 10, colour 0.
void TFormEditGraph::AxisTitleValues(Assignments& out, int position) const {
  gd::SectionWriter<Axis> w(out, gd::AxisSectionPath(shell::kSettingsKey, position),
                            gd::AxisTable());
  const CChartAxis* a = m_chart ? m_chart->Axis(SelectedAxis()) : nullptr;
  w.Int(Axis::TitleAngle, SpinEditTitleAngle->value());
  w.Int(Axis::TitleMargin, SpinEditTitleMargin->value());
  w.Text(Axis::TitleFontName, a ? a->titleFont.family().toStdString() : std::string("Arial"));
  w.Int(Axis::TitleFontSize, a ? a->titleFont.pointSize() : 10);
  w.Color(Axis::TitleFontColor, a ? charts::FromQColor(a->titleColor) : 0u);
  w.Flag(Axis::ShowTitle, CheckBoxAxisTitleShow->isChecked());
}

// Stores the scale as the controls show it. Maximum, Minimum and Increment are kept as text, in
// the form they have in the entries.
void TFormEditGraph::AxisScaleValues(Assignments& out, int position) const {
  gd::SectionWriter<Axis> w(out, gd::AxisSectionPath(shell::kSettingsKey, position),
                            gd::AxisTable());
  const int choice = ComboBoxInterval->currentIndex();
  w.Flag(Axis::DisplayLog, CheckBoxLogarithmic->isChecked());
  w.Flag(Axis::DisplayInverted, CheckBoxInverted->isChecked());
  w.Flag(Axis::Automatic, CheckBoxAutomatic->isChecked());
  w.Text(Axis::Maximum, Text(EditMaximum));
  w.Text(Axis::Minimum, Text(EditMinimum));
  w.Int(Axis::MaximumOffset, SpinEditMaximumOffset->value());
  w.Int(Axis::MinimumOffset, SpinEditMinimumOffset->value());
  w.Int(Axis::Divisions, SpinEditDivisions->value());
  // Two flags hold the three choices: "Auto" sets UseAutoScale, "Increment Size" sets
  // UseIncrement, and "Number of Intervals" sets neither.
  w.Flag(Axis::UseIncrement, choice == 2);
  w.Flag(Axis::UseAutoScale, choice == 0);
  w.Text(Axis::Increment, Text(EditIncrement));
}

// The grid's style index and the small dots flag are both stored: row 5 writes 5 and sets the
// flag, other rows write their index and clear it.
void TFormEditGraph::AxisMajorValues(Assignments& out, int position) const {
  gd::SectionWriter<Axis> w(out, gd::AxisSectionPath(shell::kSettingsKey, position),
                            gd::AxisTable());
  w.Flag(Axis::ShowMajor, CheckBoxMajorTicks->isChecked());
  w.Color(Axis::MajorMarksColor, BoxColor(ColorBoxTicks));
  w.Int(Axis::MajorMarksStyle, ComboBoxTicksStyle->currentIndex());
  w.Int(Axis::MajorMarksLength, SpinEditTickLength->value());
  w.Color(Axis::GridColor, BoxColor(ColorBoxGrid));
  w.Int(Axis::GridStyle, ComboBoxGridStyle->currentIndex());
  w.Flag(Axis::SmallDots, ComboBoxGridStyle->currentIndex() == 5);
}

// Colours, styles and the box states come from the controls, thus from the selected axis, while
// the counts and the two minor grid flags further down are looked up by position.
void TFormEditGraph::AxisMinorValues(Assignments& out, int position) const {
  gd::SectionWriter<Axis> w(out, gd::AxisSectionPath(shell::kSettingsKey, position),
                            gd::AxisTable());
  w.Flag(Axis::ShowMinor, CheckBoxMinorGrid->isChecked());
  w.Flag(Axis::ShowMinorBorder, CheckBoxMinorTicks->isChecked());
  w.Color(Axis::MinorColor, BoxColor(ColorBoxMinorGrid));
  w.Int(Axis::MinorStyle, ComboBoxMinorGridStyle->currentIndex());
  w.Flag(Axis::MinorSmallDots, ComboBoxMinorGridStyle->currentIndex() == 5);
  w.Color(Axis::MinorBorderColor, BoxColor(ColorBoxMinorTicks));
  w.Int(Axis::MinorBorderStyle, ComboBoxMinorTicksStyle->currentIndex());
  w.Int(Axis::MinorLength, SpinEditMinorLength->value());
  // The counts and minor grid flags are the window's own for that position.
  if (m_graph && position >= 0 &&
      static_cast<std::size_t>(position) < m_graph->m_axisSettings.size()) {
    // The range test above tries for a negative position before the cast, which would turn -1 into
    // a huge index. A position outside the window's settings leaves these four entries out, so
    // what the store holds for them is not replaced.
    const GraphWindow::AxisSettings& t =
        m_graph->m_axisSettings[static_cast<std::size_t>(position)];
    w.Int(Axis::MinorNumberLog, t.logMinorCount);
    w.Int(Axis::MinorNumberLinear, t.linMinorCount);
    w.Flag(Axis::MinorGridVisibleLog, t.logMinorGrid != 0);
    w.Flag(Axis::MinorGridVisibleLinear, t.linMinorGrid != 0);
  }
}

// As on the title page, the label font and its colour are read from the selected axis and fall
// back to Arial, size 10, colour 0. The format is saved as text, since it may be typed and not
// listed.
void TFormEditGraph::AxisLabelValues(Assignments& out, int position) const {
  gd::SectionWriter<Axis> w(out, gd::AxisSectionPath(shell::kSettingsKey, position),
                            gd::AxisTable());
  const CChartAxis* a = m_chart ? m_chart->Axis(SelectedAxis()) : nullptr;
  w.Flag(Axis::LabelOnAxis, CheckBoxLabelOnAxis->isChecked());
  w.Flag(Axis::MultiLine, CheckBoxMultiLine->isChecked());
  w.Flag(Axis::RoundFirst, CheckBoxRoundFirst->isChecked());
  w.Text(Axis::FontName, a ? a->labelFont.family().toStdString() : std::string("Arial"));
  w.Int(Axis::FontSize, a ? a->labelFont.pointSize() : 10);
  w.Color(Axis::FontColor, a ? charts::FromQColor(a->labelColor) : 0u);
  w.Int(Axis::Style, ComboBoxLabelStyle->currentIndex());
  w.Int(Axis::Angle, SpinEditLabelAngle->value());
  w.Int(Axis::MinSeparation, SpinEditMinSeparation->value());
  w.Text(Axis::FormatString, ComboBoxLabelFormat->currentText().toStdString());
  w.Flag(Axis::AutoFormat, LMDCheckBoxAxisMetricSuffix->isChecked());
}

// Saves the whole panel and the plot colours. Without a chart the axis sections are left out and
// the rest is still written.
bool TFormEditGraph::SaveAll() {
  // One save: the file is written whole, or left as it was.
  Assignments values;
  GeneralValues(values);
  LegendValues(values);
  const Assignments colors = m_app.PlotColorValues();
  values.insert(values.end(), colors.begin(), colors.end());
  TitleValues(values);
  FooterValues(values);
  ThreeDValues(values);
  // Every position takes the selected axis's pages, and its own minor counts and flags and
  // its own visibility: the selected axis's "Show" box would otherwise show the hidden top
  // and right axes of every new graph, or hide every axis.
  for (int i = 0; m_chart && i < m_chart->AxisCount(); ++i) {
    AxisMajorValues(values, i);
    // Remembers where the next group starts, as an index and not a pointer, because the vector may
    // move its elements while it grows.
    const std::size_t place = values.size();
    AxisPlaceValues(values, i);
    // Replaces the ShowAxis value that AxisPlaceValues took from the "Show" box. With the left
    // axis selected and shown and the top axis hidden, the top axis's section gets "0" here and
    // not the box's "1".
    values[place].value = m_chart->Axis(i)->visible ? "1" : "0";
    AxisTitleValues(values, i);
    AxisScaleValues(values, i);
    AxisMinorValues(values, i);
    AxisLabelValues(values, i);
  }
  return Write(values);
}

}  // namespace zantrax
