/*
 * Builds the graph options panel, binds it to one graph window and chart, and saves the options
 * shown as defaults. Build makes the pages once; SetChart then points the panel at a chart and
 * fills the controls with m_updating set, so that their handlers do not write the values back. A
 * change by the user passes through hooks such as OnChange and ColorBox, which alter the chart and
 * replot it. Saving runs the other way: the methods ending in Values append assignments, read
 * mostly from the controls, and Write stores the whole list in one call.
 */
#include "EditGraphForm.h"

#include <cmath>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "EditGraphParts.h"
#include "ShellDialogs.h"
#include "appClass.h"
#include "platform/Messages.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/core/Formats1.h"
#include "zantrax/core/Utilities.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphDefaults.h"
#include "zantrax/graphs/ui/GraphWindow.h"

namespace zantrax {

using charts::CChart;
using charts::CChartAxis;
using charts::PenStyle;
using editgraph::BoxColor;
using editgraph::Combo;
using editgraph::Scrolled;
using editgraph::ShowBoxColor;
using editgraph::Spin;
namespace gd = graphdefaults;
using gd::Axis;
using gd::General;
using AxisSettings = GraphWindow::AxisSettings;

namespace {

std::string EditGraphText(const QLineEdit* edit) { return edit->text().toStdString(); }

// The number pattern of labels worded with the metric suffix: the exponent form with enough
// digits for the label the window words from it (digits 3 give "0.0000000e-0").
QString SuffixPattern(int digits) {
  // A negative count is taken as 0, so -1 and 0 both give "0.0000e-0"; each digit above 0 adds one
  // more zero before the exponent.
  return "0.0000" + QString(digits < 0 ? 0 : digits, '0') + "e-0";
}

}  // namespace

// The pages exist from here on but stay disabled, with no graph or chart, until SetChart is
// called.
TFormEditGraph::TFormEditGraph(shell::TApp& app, QWidget* parent)
    : GraphEditorForm(parent), m_app(app) {
  setObjectName("FormEditGraph");
  Build();
}

std::string TFormEditGraph::Section(std::string_view name) const {
  return shell::SettingsSection(name);
}

// The button itself holds the chosen colour: ShowBoxColor puts it there and BoxColor reads it
// back, both for the dialog's starting colour and when the defaults are saved. The caption serves
// only as the accessible name, since the button gets no text here.
QPushButton* TFormEditGraph::ColorBox(const QString& caption,
                                      std::function<void(std::uint32_t)> apply) {
  auto* box = new QPushButton;
  box->setAccessibleName(caption);
  box->setMinimumWidth(48);
  ShowBoxColor(box, 0u);
  connect(box, &QPushButton::clicked, this, [this, box, apply = std::move(apply)] {
    // While SetChart fills the panel, or with nothing bound, a click is ignored. The callbacks
    // given to ColorBox rely on this test and use m_chart without one of their own.
    if (m_updating || !Bound()) return;
    const std::optional<std::uint32_t> chosen = shell::GetDialogs().ChooseColor(BoxColor(box));
    // No value means that no colour was chosen: the box and the chart both stay as they were.
    if (!chosen) return;
    ShowBoxColor(box, *chosen);
    // The window may have gone while the dialog was open.
    if (!Bound()) return;
    apply(*chosen);
    m_chart->Replot();
  });
  return box;
}

// Connects the control's own change signal to the effect, followed by a replot. The kind of
// control is worked out once, at this call, so a combo box must be made editable before it is
// passed in; otherwise typed text would not be followed. A control of none of the kinds tested
// below gets no connection. Line edits report when editing is finished, while editable combos and
// memos report each change of their text.
void TFormEditGraph::OnChange(QWidget* control, std::function<void()> effect) {
  auto run = [this, effect = std::move(effect)] {
    // This test breaks the loop between control and chart: filling a control from the chart emits
    // the same signal as a user's edit, and m_updating tells the two apart.
    if (m_updating || !Bound()) return;
    effect();
    // m_chart is tested again because the effect can be any code, including code that changes the
    // binding.
    if (m_chart) m_chart->Replot();
  };
  if (auto* box = qobject_cast<QCheckBox*>(control))
    connect(box, &QCheckBox::toggled, this, run);
  else if (auto* radio = qobject_cast<QRadioButton*>(control))
    connect(radio, &QRadioButton::toggled, this, [run](bool on) {
      // Choosing another radio button emits toggled twice, once for the button going off and once
      // for the one going on. Only the second runs the effect, so a choice is applied once.
      if (on) run();
    });
  else if (auto* spin = qobject_cast<QSpinBox*>(control))
    connect(spin, &QSpinBox::valueChanged, this, run);
  else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->isEditable())
    connect(combo, &QComboBox::currentTextChanged, this, run);
  else if (combo)
    connect(combo, &QComboBox::currentIndexChanged, this, run);
  else if (auto* edit = qobject_cast<QLineEdit*>(control))
    connect(edit, &QLineEdit::editingFinished, this, run);
  else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
    connect(memo, &QPlainTextEdit::textChanged, this, run);
}

// Runs an effect on the selected axis together with the window's settings for the same position,
// then lets the window apply those settings to the axis. An effect may therefore change either
// one. The position must be valid in both lists, or nothing happens.
void TFormEditGraph::ApplyToAxis(
    const std::function<void(CChartAxis&, AxisSettings&)>& effect) {
  if (m_updating || !Bound()) return;
  CChartAxis* a = m_chart->Axis(SelectedAxis());
  // The cast also covers a negative position: -1 becomes the largest size_t and fails the size
  // test below.
  const auto position = static_cast<std::size_t>(SelectedAxis());
  if (!a || position >= m_graph->m_axisSettings.size()) return;
  effect(*a, m_graph->m_axisSettings[position]);
  m_graph->ApplyAxisSettings(*a);
}

// Which axis is meant is decided when the control changes, not when it is connected, so one set of
// controls serves whichever axis is selected. The replot comes from OnChange.
void TFormEditGraph::OnAxisChange(
    QWidget* control, std::function<void(CChartAxis&, AxisSettings&)> effect) {
  OnChange(control, [this, effect = std::move(effect)] { ApplyToAxis(effect); });
}

// The button is also recorded under the page name, which is how SavePageButton finds it later. The
// writer's result is dropped on a click because Write has already reported a failure to the user.
QPushButton* TFormEditGraph::SavePage(const std::string& page, bool (TFormEditGraph::*writer)()) {
  auto* button = new QPushButton("Save Page");
  button->setToolTip("Press to save the above choice options");
  connect(button, &QPushButton::clicked, this, [this, writer] { (this->*writer)(); });
  SavePageButtons.emplace_back(page, button);
  return button;
}

// Differs from SavePage in that the writer takes an axis position, read at the moment of the
// click. That position matches the axis on show, which the writers need because they read the
// controls.
QPushButton* TFormEditGraph::SaveAxisPage(const std::string& page,
                                          bool (TFormEditGraph::*writer)(int)) {
  auto* button = new QPushButton("Save Page");
  button->setToolTip("Press to save the above choice options");
  connect(button, &QPushButton::clicked, this, [this, writer] {
    if (m_chart) (this->*writer)(SelectedAxis());
  });
  SavePageButtons.emplace_back(page, button);
  return button;
}

// Returns the first button recorded under the name, so a second page with the same name would not
// be found; an unknown name gives null.
QPushButton* TFormEditGraph::SavePageButton(const std::string& page) const {
  for (const auto& [name, button] : SavePageButtons)
    if (name == page) return button;
  return nullptr;
}

// Only the pointer to the hint is kept, and it is read at each click, so the text must live as
// long as the button. A string constant does; a temporary buffer would not.
QPushButton* TFormEditGraph::HintButton(const char* hint) {
  auto* button = new QPushButton("?");
  button->setFixedWidth(24);
  connect(button, &QPushButton::clicked, this,
          [this, button, hint] { m_app.ShowControlHint(QString::fromUtf8(hint), button); });
  return button;
}

// The widgets are created without a parent and get one when they are added to a layout or tab,
// which then takes care of deleting them. Handlers may name controls of pages built later, since
// they run only after the whole panel exists.
void TFormEditGraph::Build() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);  // the narrow side panel's width goes to the pages
  PageControlGraphSetup = new QTabWidget;
  PageControlGraphSetup->setObjectName("PageControlGraphSetup");
  TabSheetBasic = BasicPage();
  PageControlGraphSetup->addTab(Scrolled(TabSheetBasic), "&Basic");
  TabSheetTitle = new QWidget;
  TabSheetTitle->setObjectName("TabSheetTitle");
  auto* textLayout = new QVBoxLayout(TabSheetTitle);
  textLayout->setContentsMargins(0, 2, 0, 0);
  PageControlText = new QTabWidget;
  PageControlText->addTab(Scrolled(LegendPage()), "Legend");
  PageControlText->addTab(Scrolled(TitlePage(false)), "Title");
  PageControlText->addTab(Scrolled(TitlePage(true)), "Footer");
  textLayout->addWidget(PageControlText);
  PageControlGraphSetup->addTab(TabSheetTitle, "&Text");
  TabSheetAxes = AxesPage();
  PageControlGraphSetup->addTab(TabSheetAxes, "&Axes");
  TabSheet3D = ThreeDPage();
  PageControlGraphSetup->addTab(Scrolled(TabSheet3D), "&3D");
  TabSheetCircle = CirclePage();
  PageControlGraphSetup->addTab(TabSheetCircle, "&Circle");
  // The page is hidden rather than left out, and SetChart shows it for a polar or Smith chart. It
  // is added as a tab directly, not through Scrolled, so that indexOf can find it by its own
  // pointer.
  PageControlGraphSetup->setTabVisible(PageControlGraphSetup->indexOf(TabSheetCircle), false);
  // The 3-D page shown: the axis of the axis list becomes the window's selected axis.
  connect(PageControlGraphSetup, &QTabWidget::currentChanged, this, [this](int index) {
    // The page is recognised by its caption, ampersand included. If the caption given to addTab
    // changes, this string must change with it, or the handler no longer reacts.
    if (m_updating || !Bound() || PageControlGraphSetup->tabText(index) != "&3D") return;
    if (CChartAxis* axis = m_chart->Axis(ComboBoxAxis->currentIndex()))
      m_graph->m_selectedAxis = axis;
    ShowSelectedAxis();
  });
  // "X" above the pages, at the panel's corner.
  LMDButtonClose = new QPushButton("X");
  LMDButtonClose->setObjectName("LMDButtonClose");
  LMDButtonClose->setToolTip("Press to Close panel");
  LMDButtonClose->setFixedWidth(28);
  connect(LMDButtonClose, &QPushButton::clicked, this, [this] {
    // onClose is optional: with no callback set, the button does nothing.
    if (onClose) onClose();
  });
  auto* corner = new QHBoxLayout;
  corner->addStretch();
  corner->addWidget(LMDButtonClose);
  layout->addLayout(corner);
  layout->addWidget(PageControlGraphSetup);

  auto* shared = new QHBoxLayout;
  ButtonSaveAll = new QPushButton("Save All");
  ButtonSaveAll->setToolTip("Press to save all Graph Options to Registry");
  connect(ButtonSaveAll, &QPushButton::clicked, this, [this] { SaveAll(); });
  SpeedButtonSaveHint = HintButton(kSaveHint);
  SpeedButtonSaveHint->setObjectName("SpeedButtonSaveHint");
  SpeedButtonLoadReg = new QPushButton("Load Defaults");
  SpeedButtonLoadReg->setObjectName("SpeedButtonLoadReg");
  connect(SpeedButtonLoadReg, &QPushButton::clicked, this, [this] { LoadDefaults(); });
  shared->addWidget(ButtonSaveAll);
  shared->addWidget(SpeedButtonSaveHint);
  shared->addWidget(SpeedButtonLoadReg);
  shared->addStretch();
  layout->addLayout(shared);
  Unbind();  // until bound to a chart
}

// Both boxes act on all the series of the chart at once and also store the choice in the graph's
// document. SetChart reads that stored choice back when the chart has no series to look at.
QWidget* TFormEditGraph::CirclePage() {
  auto* page = new QWidget;
  page->setObjectName("TabSheetCircle");
  auto* column = new QVBoxLayout(page);
  CheckBoxCircled = new QCheckBox("CheckBoxCircled");
  CheckBoxCircled->setObjectName("CheckBoxCircled");
  column->addWidget(CheckBoxCircled);
  // Each point's label (its index value, the frequency for example) drawn beside it.
  CheckBoxPointLabels = new QCheckBox("Show Point &Labels");
  CheckBoxPointLabels->setObjectName("CheckBoxPointLabels");
  column->addWidget(CheckBoxPointLabels);
  column->addStretch();
  OnChange(CheckBoxCircled, [this] {
    const bool circled = CheckBoxCircled->isChecked();
    for (int i = m_chart->SeriesCount() - 1; i >= 0; --i) m_chart->Series(i)->circled = circled;
    // The graph keeps the choice for the series made for it later.
    if (CGraphDoc* doc = m_graph ? m_graph->Document() : nullptr) doc->m_circledPlots = circled;
  });
  OnChange(CheckBoxPointLabels, [this] {
    const bool labelled = CheckBoxPointLabels->isChecked();
    for (int i = m_chart->SeriesCount() - 1; i >= 0; --i)
      m_chart->Series(i)->marksVisible = labelled;
    // The graph keeps the choice for the series made for it later.
    if (CGraphDoc* doc = m_graph ? m_graph->Document() : nullptr) doc->m_pointLabels = labelled;
  });
  return page;
}

QWidget* TFormEditGraph::BasicPage() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  ColorBoxGraphBack = ColorBox("&Background Color", [this](std::uint32_t ref) {
    m_chart->color = charts::ToQColor(ref);
  });
  form->addRow("&Background Color", ColorBoxGraphBack);
  // A spectrum window shows its back wall colour on its panel too.
  ColorBoxGraph = ColorBox("Graph &Color", [this](std::uint32_t ref) {
    m_chart->backWallColor = charts::ToQColor(ref);
    if (CGraphDoc* doc = m_graph->Document();
        doc && doc->m_spectrumForm == static_cast<TGraphForm*>(m_graph.data()))
      m_chart->color = charts::ToQColor(ref);
  });
  form->addRow("Graph &Color", ColorBoxGraph);
  LMDCheckBoxShowAxes = new QCheckBox("Show &Axes");
  LMDCheckBoxScrollArrows = new QCheckBox("Scroll-Arro&ws");
  LMDCheckBoxScrollArrows->setToolTip("Check to make the bottom and left axes scrollable");
  LMDCheckBoxHScrollBar = new QCheckBox("Horz Scroll-Bar");
  LMDCheckBoxHScrollBar->setEnabled(false);
  CBClipPoints = new QCheckBox("&Clip Points");
  LMDCheckBoxLegend2 = new QCheckBox("Show &Legend");
  LMDCheckBoxGrid = new QCheckBox("Show &Grid");
  LMDCheckBoxGrid->setEnabled(false);
  for (QCheckBox* box : {LMDCheckBoxShowAxes, LMDCheckBoxScrollArrows, LMDCheckBoxHScrollBar,
                         CBClipPoints, LMDCheckBoxLegend2, LMDCheckBoxGrid})
    form->addRow(box);
  OnChange(LMDCheckBoxShowAxes, [this] {
    const bool on = LMDCheckBoxShowAxes->isChecked();
    for (int i = 0; i < m_chart->AxisCount(); ++i) m_chart->Axis(i)->visible = on;
    // The box on the axis page follows without emitting its signal; otherwise its own handler
    // could run as well and act on the selected axis a second time.
    const QSignalBlocker quiet(CheckBoxAxisShow);
    CheckBoxAxisShow->setChecked(on);
  });
  for (QCheckBox* box : {LMDCheckBoxScrollArrows, LMDCheckBoxHScrollBar})
    OnChange(box, [this] {
      m_graph->ChartScrollArrowLeft.active = LMDCheckBoxScrollArrows->isChecked();
      m_graph->ChartScrollArrowBottom.active = LMDCheckBoxScrollArrows->isChecked();
    });
  OnChange(CBClipPoints, [this] { m_chart->clipPoints = CBClipPoints->isChecked(); });
  OnChange(LMDCheckBoxLegend2, [this] { ShowLegendChanged(LMDCheckBoxLegend2->isChecked()); });
  // The range goes below zero so that a negative number can be typed, but only values from 0 up
  // reach the chart. With a top margin of 20, typing -5 leaves the chart at 20, and ShowMargins
  // puts 20 back in the box when editing ends.
  CSpinEditTopMargin = Spin(-999, 999);
  LMDSpinEditLeftMargin = Spin(-999, 999);
  CSpinEditRightMargin = Spin(-999, 999);
  CSpinEditBottomMargin = Spin(-999, 999);
  form->addRow("Top", CSpinEditTopMargin);
  form->addRow("Left", LMDSpinEditLeftMargin);
  form->addRow("Right", CSpinEditRightMargin);
  form->addRow("Bottom", CSpinEditBottomMargin);
  // Pairs each box with the chart member it edits, so that one loop can connect all four. The
  // lambdas copy the box pointer and the member pointer, because this table is gone once the page
  // is built.
  const std::pair<QSpinBox*, int CChart::*> margins[] = {
      {CSpinEditTopMargin, &CChart::marginTop},
      {LMDSpinEditLeftMargin, &CChart::marginLeft},
      {CSpinEditRightMargin, &CChart::marginRight},
      {CSpinEditBottomMargin, &CChart::marginBottom}};
  for (const auto& [box, margin] : margins) {
    OnChange(box, [this, box, margin] {
      if (box->value() >= 0) (*m_chart).*margin = box->value();
    });
    connect(box, &QSpinBox::editingFinished, this, [this] { ShowMargins(); });
  }
  ComboBoxUnits = Combo({"Pixels", "Percent"});
  form->addRow("Units", ComboBoxUnits);
  // Connected before the OnChange hook on the same box, and Qt calls slots in the order of
  // connection, so the ranges are already right when marginsPercent changes.
  connect(ComboBoxUnits, &QComboBox::currentIndexChanged, this, [this](int index) {
    const int limit = index == 1 ? 99 : 999;
    // Narrowing the range can change a value, for example 150 to 99 on a switch to percent. With
    // m_updating set, that forced change does not run the margin handlers. The former state is
    // restored rather than cleared, because SetChart can trigger this slot while it is itself
    // updating.
    const bool was = std::exchange(m_updating, true);
    for (QSpinBox* box :
         {CSpinEditTopMargin, LMDSpinEditLeftMargin, CSpinEditRightMargin, CSpinEditBottomMargin})
      box->setRange(-limit, limit);
    m_updating = was;
  });
  OnChange(ComboBoxUnits, [this] { m_chart->marginsPercent = ComboBoxUnits->currentIndex() == 1; });
  // Capture Graph to.
  LMDSpdBtnClipboard = new QPushButton("Clipboard");
  LMDSpdBtnClipboard->setToolTip("Press to copy graph's image to the clipboard");
  connect(LMDSpdBtnClipboard, &QPushButton::clicked, this, [this] {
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
  LMDSpinEditNumDigits->setMaximumWidth(56);
  LMDSpeedButton1 = HintButton(kDigitsHint);
  LMDSpeedButton1->setObjectName("LMDSpeedButton1");
  auto* digits = new QHBoxLayout;
  digits->addWidget(LMDSpinEditNumDigits);
  digits->addWidget(LMDSpeedButton1);
  form->addRow(new QLabel("Default Numeric Format/ Precision"));
  form->addRow("# Digits After Point", digits);
  // The three number format controls are connected directly instead of through OnChange. Their
  // handlers influence each other, so each one tests m_updating itself, and the replot is done in
  // FormatAxesWithoutOverride.
  connect(LMDSpinEditNumDigits, &QSpinBox::valueChanged, this, [this] { DigitsChanged(); });
  LMDCheckBoxUseMetricSuffix = new QCheckBox("Use Metric Suffix, e.g. 1.3M");
  form->addRow(LMDCheckBoxUseMetricSuffix);
  connect(LMDCheckBoxUseMetricSuffix, &QCheckBox::toggled, this, [this] { MetricSuffixChanged(); });
  ComboBoxValuesFormat = new QComboBox;
  ComboBoxValuesFormat->setEditable(true);
  for (const char* f : {"###0.###", "000e-0", "#,##0.###", "0.###", "#.###"})
    ComboBoxValuesFormat->addItem(f);
  form->addRow("Format", ComboBoxValuesFormat);
  connect(ComboBoxValuesFormat, &QComboBox::currentTextChanged, this,
          [this] { ValuesFormatChanged(); });
  form->addRow(SavePage("&Basic", &TFormEditGraph::SaveGeneralDefaults));
  return page;
}

// Makes the boxes show what the chart holds. It runs when a chart is bound and after each margin
// edit, which is how a number the chart did not take disappears from its box.
void TFormEditGraph::ShowMargins() {
  if (!m_chart) return;
  const bool was = std::exchange(m_updating, true);
  const std::pair<QSpinBox*, int> margins[] = {{CSpinEditTopMargin, m_chart->marginTop},
                                               {LMDSpinEditLeftMargin, m_chart->marginLeft},
                                               {CSpinEditRightMargin, m_chart->marginRight},
                                               {CSpinEditBottomMargin, m_chart->marginBottom}};
  for (const auto& [box, margin] : margins)
    if (box->value() != margin) box->setValue(margin);
  m_updating = was;
}

// Besides the call at the end of Build, this runs when the bound window is destroyed. By then only
// the QObject part of the window is left, so nothing here may use the window; the pointers are
// just cleared. In Build, m_graphGone holds no connection yet, and disconnecting an empty one does
// nothing. The close and hint buttons stay enabled.
void TFormEditGraph::Unbind() {
  disconnect(m_graphGone);
  m_graph = nullptr;
  m_chart = nullptr;
  for (QWidget* w : std::initializer_list<QWidget*>{PageControlGraphSetup, ButtonSaveAll,
                                                    SpeedButtonLoadReg})
    w->setEnabled(false);
}

// Binds the panel to a chart and shows its state. A null chart is ignored and the former binding
// stays. A graph that is not a GraphWindow is bound as null, so the parts that need the window or
// its document are skipped. It may be called again for the same window to refresh the controls, as
// LoadDefaults does.
void TFormEditGraph::SetChart(TGraphForm* graph, charts::CChart* chart) {
  if (!chart) return;
  auto* window = dynamic_cast<GraphWindow*>(graph);
  // Stays set until the last line: the setters below emit change signals, and without it each of
  // them would write a half-filled panel back to the chart or the document.
  const bool was = std::exchange(m_updating, true);
  PageControlGraphSetup->setTabVisible(
      PageControlGraphSetup->indexOf(TabSheetCircle),
      window && (chart == window->ChartPolar || chart == window->ChartSmith));
  // The destroyed connection is replaced only when the window changes. Otherwise each refresh of
  // the same window would add another connection, and only the latest could be disconnected.
  if (window != m_graph.data()) {
    disconnect(m_graphGone);
    if (window) m_graphGone = connect(window, &QObject::destroyed, this, [this] { Unbind(); });
  }
  m_graph = window;
  m_chart = chart;
  // This must follow the two assignments above, since Bound() has to judge the new binding and not
  // the former one.
  for (QWidget* w : std::initializer_list<QWidget*>{PageControlGraphSetup, ButtonSaveAll,
                                                    SpeedButtonLoadReg})
    w->setEnabled(Bound());
  if (m_graph && !m_graph->m_selectedAxis) m_graph->m_selectedAxis = chart->LeftAxis();
  const CChart& c = *chart;
  ShowBoxColor(ColorBoxGraphBack, c.color);
  ShowBoxColor(ColorBoxGraph, c.backWallColor);
  // One visible axis is enough to check the box: with only the bottom axis shown it is checked,
  // and it is cleared only if all axes are hidden.
  bool axesShown = false;
  for (int i = 0; i < c.AxisCount(); ++i) axesShown = axesShown || c.Axis(i)->visible;
  LMDCheckBoxShowAxes->setChecked(axesShown);
  if (m_graph) {
    LMDCheckBoxScrollArrows->setChecked(m_graph->ChartScrollArrowBottom.active);
    LMDCheckBoxScrollArrows->setChecked(m_graph->ChartScrollArrowLeft.active);
  }
  ComboBoxUnits->setCurrentIndex(c.marginsPercent ? 1 : 0);
  // The range is set before the values. Coming from a chart in percent, a pixel margin of 150
  // would otherwise be cut to 99 by the old range. The slot on ComboBoxUnits does the same, but
  // only when the index really changes.
  const int limit = c.marginsPercent ? 99 : 999;
  for (QSpinBox* box :
       {CSpinEditTopMargin, LMDSpinEditLeftMargin, CSpinEditRightMargin, CSpinEditBottomMargin})
    box->setRange(-limit, limit);
  ShowMargins();
  if (CGraphDoc* doc = m_graph ? m_graph->Document() : nullptr) {
    // Read from the document in a fixed order: digits, suffix flag, then pattern. The handlers
    // these setters trigger stop at m_updating, so none of the three stored values is altered.
    LMDSpinEditNumDigits->setValue(doc->m_sigDigits);
    LMDCheckBoxUseMetricSuffix->setChecked(doc->m_numberFormat == 1);
    QString pattern = QString::fromStdString(std::string(doc->m_valuesFormat));
    // A graph given no pattern words its labels with the suffix from its digits: the box shows
    // the pattern those digits give rather than nothing.
    if (pattern.isEmpty() && doc->m_numberFormat == 1) pattern = SuffixPattern(doc->m_sigDigits);
    ComboBoxValuesFormat->setCurrentText(pattern);
  }
  // Digits can be edited only with the suffix, the pattern only without it. MetricSuffixChanged
  // sets the same states, but toggled is not emitted when the box already had the right value, so
  // they are set here too.
  LMDSpinEditNumDigits->setEnabled(LMDCheckBoxUseMetricSuffix->isChecked());
  ComboBoxValuesFormat->setEnabled(!LMDCheckBoxUseMetricSuffix->isChecked());
  // A chart without series yet shows the graph's choice.
  CGraphDoc* shownDoc = m_graph ? m_graph->Document() : nullptr;
  // With series present, the box is checked only if all of them are circled: two circled and one
  // not leaves it clear. Without series the document decides, and without a document the answer is
  // yes.
  bool circled = c.SeriesCount() > 0 || !shownDoc || shownDoc->m_circledPlots;
  for (int i = 0; i < c.SeriesCount(); ++i) circled = circled && c.Series(i)->circled;
  CheckBoxCircled->setChecked(circled);
  // A chart without series yet shows the graph's choice.
  CGraphDoc* graphDoc = m_graph ? m_graph->Document() : nullptr;
  // The same rule as for the circles, except that a chart with neither series nor document counts
  // as not labelled.
  bool labelled = c.SeriesCount() > 0 || (graphDoc && graphDoc->m_pointLabels);
  for (int i = 0; i < c.SeriesCount(); ++i) labelled = labelled && c.Series(i)->marksVisible;
  CheckBoxPointLabels->setChecked(labelled);

  FillTextPages();
  EnableLegendControls();
  Load3DPage();
  FillAxisList();
  m_updating = was;
}

// Gives the pattern to each axis that has no format of its own. An axis whose position lies beyond
// the settings list cannot have one recorded, so it takes the pattern as well. The replot is here
// because the callers are not connected through OnChange.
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

// The digits go to the document and to the precision of the selected axis in either mode, but they
// shape the labels only with the metric suffix on. Then 2 digits give the pattern "0.000000e-0".
void TFormEditGraph::DigitsChanged() {
  if (m_updating || !m_graph) return;
  const int digits = LMDSpinEditNumDigits->value();
  if (CGraphDoc* doc = m_graph->Document()) doc->m_sigDigits = static_cast<std::int16_t>(digits);
  const auto position = static_cast<std::size_t>(SelectedAxis());
  if (position < m_graph->m_axisSettings.size())
    m_graph->m_axisSettings[position].precision = digits;
  if (!LMDCheckBoxUseMetricSuffix->isChecked()) return;
  const QString pattern = SuffixPattern(digits);
  // With m_updating set, the new text does not reach ValuesFormatChanged. The generated pattern is
  // therefore shown and put on the axes, while the document keeps its own m_valuesFormat.
  const bool was = std::exchange(m_updating, true);
  ComboBoxValuesFormat->setCurrentText(pattern);
  m_updating = was;
  FormatAxesWithoutOverride(pattern);
}

// Switching off resets the pattern to "0.###" in the box, the document and the axes. Switching on
// first applies the document's pattern, then DigitsChanged replaces it on the same axes with the
// one built from the digits, so the order of the last two calls matters.
void TFormEditGraph::MetricSuffixChanged() {
  const bool on = LMDCheckBoxUseMetricSuffix->isChecked();
  // Done before the m_updating test, so that the two controls also follow the box while SetChart
  // is filling the panel.
  LMDSpinEditNumDigits->setEnabled(on);
  ComboBoxValuesFormat->setEnabled(!on);
  if (m_updating || !m_graph) return;
  CGraphDoc* doc = m_graph->Document();
  if (doc) doc->m_numberFormat = on ? 1 : 0;
  if (!on) {
    // setCurrentText emits nothing if the box already shows "0.###". Keeping the signal quiet and
    // calling the handler directly makes it run exactly once in both cases.
    const bool was = std::exchange(m_updating, true);
    ComboBoxValuesFormat->setCurrentText("0.###");
    m_updating = was;
    ValuesFormatChanged();
  }
  if (doc) FormatAxesWithoutOverride(QString::fromStdString(std::string(doc->m_valuesFormat)));
  DigitsChanged();
}

void TFormEditGraph::ValuesFormatChanged() {
  if (m_updating || !m_graph) return;
  const QString pattern = ComboBoxValuesFormat->currentText();
  if (CGraphDoc* doc = m_graph->Document()) doc->m_valuesFormat = pattern.toStdString();
  FormatAxesWithoutOverride(pattern);
}

void TFormEditGraph::LoadDefaults() {
  if (!m_graph) return;
  // The window reloads its settings first; SetChart then reads the controls afresh from its
  // current chart, since the panel does not follow such changes by itself.
  m_graph->LoadSettings();
  SetChart(m_graph, m_graph->CurrentChart());
}

// All saving of value lists ends here, in a single SetStrings call. A failure is shown to the user
// at this point, so callers need only pass the result on.
bool TFormEditGraph::Write(const std::vector<platform::Settings::Assignment>& values) {
  std::string error;
  if (m_app.m_settings.SetStrings(values, &error)) return true;
  platform::ShowMessage("The graph settings could not be saved: " + error, "Error",
                        platform::Buttons::Ok, platform::Icon::Error);
  return false;
}

// Only appends to the list and writes nothing itself, like the other value groups. That lets
// WriteGroup save one page and SaveAll join all of them. The legend alignment is saved here
// although its box is not made by BasicPage.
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

bool TFormEditGraph::SaveGeneralDefaults() { return WriteGroup(&TFormEditGraph::GeneralValues); }
bool TFormEditGraph::SaveTitleDefaults() { return WriteGroup(&TFormEditGraph::TitleValues); }
bool TFormEditGraph::SaveFooterDefaults() { return WriteGroup(&TFormEditGraph::FooterValues); }
bool TFormEditGraph::SaveLegendDefaults() { return WriteGroup(&TFormEditGraph::LegendValues); }
bool TFormEditGraph::Save3DDefaults() { return WriteGroup(&TFormEditGraph::ThreeDValues); }

bool TFormEditGraph::WriteGroup(void (TFormEditGraph::*group)(Assignments&) const) {
  Assignments values;
  (this->*group)(values);
  return Write(values);
}

bool TFormEditGraph::WriteAxisGroup(void (TFormEditGraph::*group)(Assignments&, int) const,
                                    int position) {
  Assignments values;
  (this->*group)(values, position);
  return Write(values);
}

// The plot colours belong to the application object, which writes them itself, so this does not
// pass through Write and repeats its error message. SaveAll takes the same colours as a list
// instead, to keep to one write.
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

// The position only selects the section to write; the values come from the controls. The axis
// pages must therefore be showing that very axis, or one axis would be saved with the values of
// another. This holds for the other axis groups too.
void TFormEditGraph::AxisPlaceValues(Assignments& out, int position) const {
  gd::SectionWriter<Axis> w(out, gd::AxisSectionPath(shell::kSettingsKey, position),
                            gd::AxisTable());
  w.Flag(Axis::ShowAxis, CheckBoxAxisShow->isChecked());
  w.Int(Axis::VerticalStart, LMDSpinEditStartNewAxis->value());
  w.Int(Axis::VerticalEnd, LMDSpinEditEndNewAxis->value());
  w.Int(Axis::HorzPosition, LMDSpinEditNewAxisPosition->value());
  w.Flag(Axis::OtherSide, CheckBoxOtherSide->isChecked());
  w.Color(Axis::AxisColor, BoxColor(ColorBoxAxisColor));
  w.Flag(Axis::ShowGrid, CheckBoxMajorGrid->isChecked());
}

// The title font is the one the page's sample shows: the axis's own.
void TFormEditGraph::AxisTitleValues(Assignments& out, int position) const {
  gd::SectionWriter<Axis> w(out, gd::AxisSectionPath(shell::kSettingsKey, position),
                            gd::AxisTable());
  const CChartAxis* a = m_chart ? m_chart->Axis(position) : nullptr;
  w.Int(Axis::TitleAngle, SpinEditTitleAngle->value());
  w.Int(Axis::TitleMargin, SpinEditTitleMargin->value());
  w.Text(Axis::TitleFontName, LabelTitleText->font().family().toStdString());
  w.Int(Axis::TitleFontSize, LabelTitleText->font().pointSize());
  // The colour is read from the axis, not from a control, and is 0 if the chart or the axis is
  // absent.
  w.Color(Axis::TitleFontColor, a ? charts::FromQColor(a->titleColor) : 0u);
  w.Flag(Axis::ShowTitle, CheckBoxAxisTitleShow->isChecked());
}

void TFormEditGraph::AxisScaleValues(Assignments& out, int position) const {
  gd::SectionWriter<Axis> w(out, gd::AxisSectionPath(shell::kSettingsKey, position),
                            gd::AxisTable());
  // The radio choice is stored as two flags: 0 sets UseAutoScale, 2 sets UseIncrement, and any
  // other choice, such as 1, leaves both off. The limits and the increment are stored as the text
  // typed, without being parsed here.
  const int choice = editgraph::SelectedIndex(RadioGroupUseIntervals);
  w.Flag(Axis::DisplayLog, CheckBoxLogarithmic->isChecked());
  w.Flag(Axis::DisplayInverted, CheckBoxInverted->isChecked());
  w.Flag(Axis::Automatic, CheckBoxAutomatic->isChecked());
  w.Text(Axis::Maximum, EditGraphText(EditMaximum));
  w.Text(Axis::Minimum, EditGraphText(EditMinimum));
  w.Int(Axis::MaximumOffset, SpinEditMaximumOffset->value());
  w.Int(Axis::MinimumOffset, SpinEditMinimumOffset->value());
  w.Int(Axis::Divisions, SpinEditDivisions->value());
  w.Flag(Axis::UseIncrement, choice == 2);
  w.Flag(Axis::UseAutoScale, choice == 0);
  w.Text(Axis::Increment, EditGraphText(EditIncrement));
}

void TFormEditGraph::AxisMajorValues(Assignments& out, int position) const {
  gd::SectionWriter<Axis> w(out, gd::AxisSectionPath(shell::kSettingsKey, position),
                            gd::AxisTable());
  w.Flag(Axis::ShowMajor, CheckBoxMajorTicks->isChecked());
  w.Color(Axis::MajorMarksColor, BoxColor(ColorBoxTicks));
  w.Int(Axis::MajorMarksStyle, ComboBoxTicksStyle->currentIndex());
  w.Int(Axis::MajorMarksLength, SpinEditTickLength->value());
  w.Color(Axis::GridColor, BoxColor(ColorBoxGrid));
  w.Int(Axis::GridStyle, ComboBoxGridStyle->currentIndex());
  // Entry 5 of the style list is stored twice, as the style index and as this flag; the minor grid
  // does the same with its own list.
  w.Flag(Axis::SmallDots, ComboBoxGridStyle->currentIndex() == 5);
}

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
    // These four come from the window's settings, not the controls. For a position outside the
    // list they are left out of the assignments altogether instead of being written as zero.
    const GraphWindow::AxisSettings& t =
        m_graph->m_axisSettings[static_cast<std::size_t>(position)];
    w.Int(Axis::MinorNumberLog, t.logMinorCount);
    w.Int(Axis::MinorNumberLinear, t.linMinorCount);
    w.Flag(Axis::MinorGridVisibleLog, t.logMinorGrid != 0);
    w.Flag(Axis::MinorGridVisibleLinear, t.linMinorGrid != 0);
  }
}

// The label font is the one the page's sample shows: the axis's own.
void TFormEditGraph::AxisLabelValues(Assignments& out, int position) const {
  gd::SectionWriter<Axis> w(out, gd::AxisSectionPath(shell::kSettingsKey, position),
                            gd::AxisTable());
  const CChartAxis* a = m_chart ? m_chart->Axis(position) : nullptr;
  w.Flag(Axis::LabelOnAxis, CheckBoxLabelOnAxis->isChecked());
  w.Flag(Axis::MultiLine, CheckBoxMultiLine->isChecked());
  w.Flag(Axis::RoundFirst, CheckBoxRoundFirst->isChecked());
  w.Text(Axis::FontName, LabelLabelText->font().family().toStdString());
  w.Int(Axis::FontSize, LabelLabelText->font().pointSize());
  w.Color(Axis::FontColor, a ? charts::FromQColor(a->labelColor) : 0u);
  w.Int(Axis::Style, ComboBoxLabelStyle->currentIndex());
  w.Int(Axis::Angle, SpinEditLabelAngle->value());
  w.Int(Axis::MinSeparation, SpinEditMinSeparation->value());
  w.Text(Axis::FormatString, ComboBoxLabelFormat->currentText().toStdString());
  w.Flag(Axis::AutoFormat, LMDCheckBoxAxisMetricSuffix->isChecked());
}

// Gathers all groups before the single Write. Without a chart only the general, legend, colour,
// title, footer and 3-D groups are saved.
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
  // Each position from its own axis and per-axis settings: the axis pages show each axis in
  // turn while its groups are read, and the selected one again afterwards.
  if (m_chart) {
    for (int i = 0; i < m_chart->AxisCount(); ++i) {
      // Must come before the groups are read, because they take their values from the controls;
      // without it each section would get the values of the selected axis.
      ShowAxisAt(i);
      AxisMajorValues(values, i);
      AxisPlaceValues(values, i);
      AxisTitleValues(values, i);
      AxisScaleValues(values, i);
      AxisMinorValues(values, i);
      AxisLabelValues(values, i);
    }
    // Puts the selected axis back before Write, so the pages are already right if a failure
    // message appears.
    ShowSelectedAxis();
  }
  return Write(values);
}

}  // namespace zantrax
