// The graph options editor's "&Axes" page: the axis list with "Add New Axis" and "Delete
// Axis", and the Scale, Title, Place, Major, Minor and Label sub-pages of the shown axis.
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cmath>

#include "EditGraphForm.h"
#include "EditGraphParts.h"
#include "appClass.h"
#include "platform/Messages.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/core/Formats1.h"
#include "zantrax/core/Utilities.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphDefaults.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/graphs/ui/TableWindow.h"

namespace zantrax {

using charts::CChartAxis;
using editgraph::BoxColor;
using editgraph::Combo;
using editgraph::IntegerBox;
using editgraph::Scrolled;
using editgraph::ShowBoxColor;
using editgraph::Spin;
namespace gd = graphdefaults;
using AxisSettings = GraphWindow::AxisSettings;

namespace {

// Names for axis positions 0 to 5, in the chart's order. Custom axes start at position 6 and are
// listed by their titles, a boundary that several methods below test as a plain 6.
constexpr const char* kAxisNames[] = {"Bottom Axis", "Top Axis",   "Left Axis",
                                      "Right Axis",  "Depth Axis", "Depth Top Axis"};
// The line styles of the style lists, by index; the grids' lists also hold "Small Dots".
constexpr const char* kLineStyles[] = {"Solid",    "Dash",         "Dot",
                                       "Dash Dot", "Dash Dot Dot", "Small Dots"};
// Index of "Small Dots" in kLineStyles. It is the last entry, so a list built without it keeps the
// same indexes 0 to 4 for the other styles.
constexpr int kSmallDots = 5;

QComboBox* StyleCombo(bool withSmallDots) {
  auto* box = new QComboBox;
  for (int i = 0; i < (withSmallDots ? 6 : 5); ++i) box->addItem(kLineStyles[i]);
  return box;
}

// Words a number for the range and increment boxes, which BoxNumber reads back.
QString Engineering(double value) {
  return QString::fromStdString(std::string(FormatEngineeringBare(value)));
}

// The exponent pattern whose labels carry a value at full precision for the window to word
// with an SI suffix.
QString MetricPattern(int digits) { return "0.0000" + QString(std::max(0, digits), '0') + "e-0"; }

// A number the range or increment boxes hold: an SI suffix allowed, anything else refused.
std::optional<double> BoxNumber(const QLineEdit* edit) {
  const std::string text = edit->text().toStdString();
  // The suffix test comes before the conversion, so text that is no number gives an empty result
  // instead of some converted value. A result that is not finite is refused as well.
  if (!IsNumberWithSuffix(text)) return std::nullopt;
  const double v = ValueTextToDouble(text);
  return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

// A box whose value is set by the editor, not by the user: no handler runs.
void ShowInBox(QSpinBox* box, double value) {
  // The signals are blocked on the box itself, so this works without touching m_updating. The
  // value is cut toward zero: 12.9 shows as 12 and -3.7 as -3.
  const QSignalBlocker quiet(box);
  box->setValue(static_cast<int>(std::trunc(value)));
}

}  // namespace

// With nothing current in the list, the left axis at position 2 stands in, so callers get a
// position that is not negative.
int TFormEditGraph::SelectedAxis() const {
  const int index = ComboBoxAxis->currentIndex();
  return index < 0 ? 2 : index;
}

// Null when no chart is bound or, as the callers allow for, when the chart gives no axis for the
// position.
CChartAxis* TFormEditGraph::ShownAxis() const {
  return m_chart ? m_chart->Axis(SelectedAxis()) : nullptr;
}

// The window's axis settings run parallel to the chart's axes by position. A position beyond them
// gives null, so callers must be ready for an axis that has no settings.
AxisSettings* TFormEditGraph::ShownSettings() const {
  const auto position = static_cast<std::size_t>(SelectedAxis());
  return m_graph && position < m_graph->m_axisSettings.size() ? &m_graph->m_axisSettings[position]
                                                               : nullptr;
}

// Takes the colour, position and unit from the controls of the Place page as they stand, not from
// the shown axis. Unit index 1 is "Percent".
GraphEditors::AxisPresets TFormEditGraph::NewAxisPresets() const {
  return {BoxColor(ColorBoxAxisColor), LMDSpinEditNewAxisPosition->value(),
          ComboBoxAxisUnits->currentIndex() == 1};
}

// Makes the controls and connects them, but shows no axis values; ShowAxisAt does that later and
// uses these members without null tests, so it must not run before the page is built.
QWidget* TFormEditGraph::AxesPage() {
  auto* page = new QWidget;
  page->setObjectName("TabSheetAxes");
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 2, 0, 0);  // the sub-pages take the panel's width
  auto* top = new QHBoxLayout;
  ComboBoxAxis = new QComboBox;
  ComboBoxAxis->setObjectName("ComboBoxAxis");
  ComboBoxAxis->setToolTip("Currently selected an axis");
  ComboBoxAxis->setMinimumWidth(120);
  CheckBoxAxisShow = new QCheckBox("Show");
  OnAxisChange(CheckBoxAxisShow,
               [this](CChartAxis& a, AxisSettings&) { a.visible = CheckBoxAxisShow->isChecked(); });
  top->addWidget(ComboBoxAxis);
  top->addWidget(CheckBoxAxisShow);
  layout->addLayout(top);
  // Choosing an entry also makes its axis the window's selected one. The m_updating test matters
  // because clearing and refilling the list emits this signal too, which would otherwise change
  // the selection in the middle of FillAxisList.
  connect(ComboBoxAxis, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (m_updating || !Bound()) return;
    if (CChartAxis* axis = m_chart->Axis(index)) m_graph->m_selectedAxis = axis;
    ShowSelectedAxis();
  });
  auto* buttons = new QHBoxLayout;
  LMDSpdBtnAddAxis = new QPushButton("Add New Axis");
  LMDSpdBtnAddAxis->setObjectName("LMDSpdBtnAddAxis");
  LMDSpdBtnAddAxis->setToolTip(
      "Press to add an axis to the graph.  The axis will be of the same type as the Selected "
      "Axis");
  LMDSpdBtnDeleteAxis = new QPushButton("Delete Axis");
  LMDSpdBtnDeleteAxis->setObjectName("LMDSpdBtnDeleteAxis");
  LMDSpdBtnDeleteAxis->setToolTip("Press to delete an axis from the graph");
  connect(LMDSpdBtnAddAxis, &QPushButton::clicked, this, [this] { AddNewAxis(); });
  connect(LMDSpdBtnDeleteAxis, &QPushButton::clicked, this, [this] { DeleteAxis(); });
  buttons->addWidget(LMDSpdBtnAddAxis);
  buttons->addWidget(LMDSpdBtnDeleteAxis);
  buttons->addStretch();
  layout->addLayout(buttons);
  PageControlAxis = new QTabWidget;
  layout->addWidget(PageControlAxis);

  // ---- Scale.
  auto* scale = new QWidget;
  auto* s = new QFormLayout(scale);
  CheckBoxAutomatic = new QCheckBox("A&uto");
  CheckBoxLogarithmic = new QCheckBox("Logarithmic");
  CheckBoxLogarithmic->setToolTip("Check for a logarithmic axis progression");
  CheckBoxInverted = new QCheckBox("Inverted");
  s->addRow(CheckBoxAutomatic);
  s->addRow(CheckBoxLogarithmic);
  s->addRow(CheckBoxInverted);
  EditMaximum = new QLineEdit;
  EditMinimum = new QLineEdit;
  s->addRow("Max", EditMaximum);
  s->addRow("Min", EditMinimum);
  ButtonApplyRange = new QPushButton("Apply Above Changes");
  ButtonApplyRange->setToolTip("Press to apply the above values to the selected axis");
  s->addRow(ButtonApplyRange);
  connect(ButtonApplyRange, &QPushButton::clicked, this, [this] { ApplyRange(); });
  SpinEditMaximumOffset = Spin(0, 99);
  SpinEditMinimumOffset = Spin(0, 99);
  s->addRow("Upper Offset", SpinEditMaximumOffset);
  s->addRow("Lower Offset", SpinEditMinimumOffset);
  GroupBoxUseIntervals = new QGroupBox("Interval / Increment");
  GroupBoxUseIntervals->setObjectName("RadioGroupUseIntervals");
  auto* choices = new QVBoxLayout(GroupBoxUseIntervals);
  const char* choiceNames[] = {"Auto", "Number of Intervals", "Increment Size"};
  for (std::size_t i = 0; i < 3; ++i) {
    RadioGroupUseIntervals[i] = new QRadioButton(choiceNames[i]);
    choices->addWidget(RadioGroupUseIntervals[i]);
    // clicked comes from the user and not from setChecked, so ShowAxisAt can set the choice
    // without changing the increment.
    connect(RadioGroupUseIntervals[i], &QRadioButton::clicked, this,
            [this] { IntervalChoiceClicked(); });
  }
  s->addRow(GroupBoxUseIntervals);
  auto* divisions = new IntegerBox(0, 300);
  // Set before valueChanged is connected below, so this starting number reaches no axis.
  divisions->setValue(10);
  // Enter applies the number again without storing it in the axis's settings; a change of value,
  // connected below, applies and stores it.
  divisions->onEnter = [this] { DivisionsTyped(false); };
  divisions->onLeave = [this](const QString& held) { DivisionsLeft(held); };
  SpinEditDivisions = divisions;
  s->addRow("Number of Intervals", SpinEditDivisions);
  connect(SpinEditDivisions, &QSpinBox::valueChanged, this, [this] { DivisionsTyped(true); });
  EditIncrement = new QLineEdit;
  s->addRow("Increment Size", EditIncrement);
  connect(EditIncrement, &QLineEdit::textEdited, this, [this] { IncrementTyped(); });
  // Connected directly and not through OnAxisChange, since LogarithmicChanged may refuse the
  // change and untick the box.
  connect(CheckBoxLogarithmic, &QCheckBox::toggled, this, [this] { LogarithmicChanged(); });
  OnAxisChange(CheckBoxInverted,
               [this](CChartAxis& a, AxisSettings&) { a.SetInverted(CheckBoxInverted->isChecked()); });
  OnAxisChange(SpinEditMaximumOffset, [this](CChartAxis& a, AxisSettings&) {
    a.maximumOffset = SpinEditMaximumOffset->value();
  });
  OnAxisChange(SpinEditMinimumOffset, [this](CChartAxis& a, AxisSettings&) {
    a.minimumOffset = SpinEditMinimumOffset->value();
  });
  // This one has no m_updating test, so the range controls follow the box when the editor itself
  // sets it as well.
  connect(CheckBoxAutomatic, &QCheckBox::toggled, this, [this](bool on) {
    EditMaximum->setEnabled(!on);
    EditMinimum->setEnabled(!on);
    ButtonApplyRange->setEnabled(!on);
  });
  OnAxisChange(CheckBoxAutomatic, [this](CChartAxis& a, AxisSettings&) {
    a.automatic = CheckBoxAutomatic->isChecked();
    // Turning "Auto" off applies the two typed limits at once. If ApplyRange refuses them, the
    // axis still stops being automatic and keeps its present range.
    if (!a.automatic) ApplyRange();
  });
  s->addRow(SaveAxisPage("Scale", &TFormEditGraph::SaveAxisScaleDefaults));
  PageControlAxis->addTab(Scrolled(scale), "Scale");

  // ---- Title.
  auto* title = new QWidget;
  auto* t = new QFormLayout(title);
  CheckBoxAxisTitleShow = new QCheckBox("Show");
  t->addRow(CheckBoxAxisTitleShow);
  OnAxisChange(CheckBoxAxisTitleShow, [this](CChartAxis& a, AxisSettings&) {
    a.titleVisible = CheckBoxAxisTitleShow->isChecked();
  });
  MemoAxisTitle = new QPlainTextEdit;
  MemoAxisTitle->setObjectName("MemoAxisTitle");
  MemoAxisTitle->setMaximumHeight(60);
  t->addRow(MemoAxisTitle);
  // The memo's lines are the title's; a custom axis's list entry is its title.
  OnAxisChange(MemoAxisTitle, [this](CChartAxis& a, AxisSettings&) {
    a.titleCaption = MemoAxisTitle->toPlainText();
    // Entries 0 to 5 have fixed names, so a new title renames the list entry from position 6 on.
    // The count test covers a list that does not hold the position.
    const int position = SelectedAxis();
    if (position >= 6 && position < ComboBoxAxis->count()) {
      const bool was = std::exchange(m_updating, true);
      ComboBoxAxis->setItemText(position, a.titleCaption);
      m_updating = was;
    }
  });
  auto* angle = new IntegerBox(0, 360);
  // Leaving the box puts back the axis's own angle, so an empty or unfinished entry does not stay
  // on show.
  angle->onLeave = [this](const QString&) {
    if (CChartAxis* a = ShownAxis()) ShowInBox(SpinEditTitleAngle, a->titleAngle);
  };
  SpinEditTitleAngle = angle;
  // Typed below 0 the margin changes nothing; left, it shows the title's again.
  auto* margin = new IntegerBox(-999, 999);
  margin->onLeave = [this](const QString&) {
    if (CChartAxis* a = ShownAxis()) ShowInBox(SpinEditTitleMargin, a->titleSize);
  };
  SpinEditTitleMargin = margin;
  t->addRow("Angle", SpinEditTitleAngle);
  t->addRow("Margin", SpinEditTitleMargin);
  OnAxisChange(SpinEditTitleAngle,
               [this](CChartAxis& a, AxisSettings&) { a.titleAngle = SpinEditTitleAngle->value(); });
  OnAxisChange(SpinEditTitleMargin, [this](CChartAxis& a, AxisSettings&) {
    // The box admits numbers down to -999, so the test here keeps a negative margin from the
    // title.
    if (SpinEditTitleMargin->value() >= 0) a.titleSize = SpinEditTitleMargin->value();
  });
  LMDSpdBtnAxisTitleFont = new QPushButton("Change Font...");
  LMDSpdBtnAxisTitleFont->setObjectName("LMDSpdBtnAxisTitleFont");
  connect(LMDSpdBtnAxisTitleFont, &QPushButton::clicked, this, [this] { ChooseAxisFont(true); });
  LabelTitleText = new QLabel("Axis Title");
  LabelTitleText->setObjectName("LabelTitleText");
  t->addRow(LMDSpdBtnAxisTitleFont, LabelTitleText);
  t->addRow(SaveAxisPage("Title", &TFormEditGraph::SaveAxisTitleDefaults));
  PageControlAxis->addTab(Scrolled(title), "Title");

  // ---- Place. Each handler first makes sure an axis of the chart is selected.
  auto* place = new QWidget;
  auto* p = new QFormLayout(place);
  // Wraps an effect for the Place page. The selection is settled before ApplyToAxis runs, so that
  // the effect has an axis to work on.
  auto onPlace = [this](QWidget* control, auto effect) {
    OnChange(control, [this, effect] {
      EnsureAxisSelected();
      ApplyToAxis(effect);
    });
  };
  auto* position = new IntegerBox(-999, 999);
  position->onLeave = [this](const QString&) {
    if (CChartAxis* a = ShownAxis()) ShowInBox(LMDSpinEditNewAxisPosition, a->position);
  };
  LMDSpinEditNewAxisPosition = position;
  p->addRow("Horizontal Position", LMDSpinEditNewAxisPosition);
  onPlace(LMDSpinEditNewAxisPosition, [this](CChartAxis& a, AxisSettings&) {
    a.position = LMDSpinEditNewAxisPosition->value();
  });
  ComboBoxAxisUnits = Combo({"Pixels", "Percent"});
  p->addRow("Position Units", ComboBoxAxisUnits);
  // Connected ahead of the effect for the same list, so the position box has its new range before
  // the unit is stored in the axis.
  connect(ComboBoxAxisUnits, &QComboBox::currentIndexChanged, this, [this](int index) {
    const int limit = index == 1 ? 100 : 999;
    // Narrowing the range can cut the number: 500 pixels becomes 100 when the unit turns to
    // percent. Blocking the signal keeps that cut from being written to the axis as if it had been
    // typed.
    const QSignalBlocker quiet(LMDSpinEditNewAxisPosition);
    LMDSpinEditNewAxisPosition->setRange(-limit, limit);
  });
  onPlace(ComboBoxAxisUnits, [this](CChartAxis& a, AxisSettings&) {
    a.positionPercent = ComboBoxAxisUnits->currentIndex() == 1;
  });
  // The start and end of the axis along the chart, in percent; below 0 nothing is applied.
  auto* start = new IntegerBox(-999, 999);
  start->onLeave = [this](const QString&) {
    if (CChartAxis* a = ShownAxis()) ShowInBox(LMDSpinEditStartNewAxis, a->StartPosition());
  };
  auto* end = new IntegerBox(-999, 999);
  end->onLeave = [this](const QString&) {
    if (CChartAxis* a = ShownAxis()) ShowInBox(LMDSpinEditEndNewAxis, a->EndPosition());
  };
  LMDSpinEditStartNewAxis = start;
  LMDSpinEditEndNewAxis = end;
  LabelAxisStart = new QLabel("Vertical Start");
  LabelAxisEnd = new QLabel("Vertical End");
  p->addRow(LabelAxisStart, LMDSpinEditStartNewAxis);
  p->addRow(LabelAxisEnd, LMDSpinEditEndNewAxis);
  onPlace(LMDSpinEditStartNewAxis, [this](CChartAxis& a, AxisSettings&) {
    // SetBand takes both ends, so the end that was not edited is read from the axis and passed
    // back unchanged.
    if (LMDSpinEditStartNewAxis->value() >= 0)
      a.SetBand(LMDSpinEditStartNewAxis->value(), a.EndPosition());
  });
  onPlace(LMDSpinEditEndNewAxis, [this](CChartAxis& a, AxisSettings&) {
    if (LMDSpinEditEndNewAxis->value() >= 0)
      a.SetBand(a.StartPosition(), LMDSpinEditEndNewAxis->value());
  });
  ColorBoxAxisColor = ColorBox("Axis Color", [this](std::uint32_t ref) {
    EnsureAxisSelected();
    ApplyToAxis([ref](CChartAxis& a, AxisSettings&) { a.axisColor = charts::ToQColor(ref); });
  });
  ColorBoxAxisColor->setObjectName("ColorBoxAxisColor");
  p->addRow("Axis Color", ColorBoxAxisColor);
  CheckBoxOtherSide = new QCheckBox("Other Side");
  onPlace(CheckBoxOtherSide, [this](CChartAxis& a, AxisSettings&) {
    // Only a custom axis takes this setting; ShowAxisAt disables the box for the others.
    if (a.GetKind() == CChartAxis::Kind::Custom) a.otherSide = CheckBoxOtherSide->isChecked();
  });
  p->addRow(CheckBoxOtherSide);
  LMDRadioButtonVertical = new QRadioButton("Vertical");
  LMDRadioButtonHorizontal = new QRadioButton("Horizontal");
  auto* orientation = new QHBoxLayout;
  orientation->addWidget(LMDRadioButtonVertical);
  orientation->addWidget(LMDRadioButtonHorizontal);
  p->addRow(orientation);
  for (QRadioButton* radio : {LMDRadioButtonVertical, LMDRadioButtonHorizontal})
    connect(radio, &QRadioButton::clicked, this, [this] {
      if (m_updating || !Bound()) return;
      CChartAxis* a = ShownAxis();
      // The six standard axes have a fixed direction here, so a click changes custom axes alone.
      if (!a || a->GetKind() != CChartAxis::Kind::Custom) return;
      a->SetHorizontal(LMDRadioButtonHorizontal->isChecked());
      m_chart->Replot();
      // Refilling the list also shows the axis again, which turns the start and end captions to
      // "Horizontal" or "Vertical" to match the new direction.
      FillAxisList();
    });
  p->addRow(SaveAxisPage("Place", &TFormEditGraph::SaveAxisPlaceDefaults));
  PageControlAxis->addTab(Scrolled(place), "Place");

  // A colour box of the tick and grid pages: the chosen colour onto the selected axis.
  auto axisColor = [this](const QString& caption, charts::ChartPen CChartAxis::*pen) {
    // The pen is passed as a pointer to member, so one builder serves the grid, tick, minor grid
    // and minor tick pens, and the pen is looked up in whichever axis is selected when a colour is
    // chosen.
    return ColorBox(caption, [this, pen](std::uint32_t ref) {
      EnsureAxisSelected();
      ApplyToAxis([ref, pen](CChartAxis& a, AxisSettings&) { (a.*pen).color = charts::ToQColor(ref); });
    });
  };
  auto onTicks = [this](QWidget* control,
                        std::function<void(CChartAxis&, AxisSettings&)> effect) {
    // The effect is moved into the handler, which then owns it for as long as the connection
    // lives; this function's own parameter is gone by the time the control changes.
    OnChange(control, [this, effect = std::move(effect)] {
      EnsureAxisSelected();
      ApplyToAxis(effect);
    });
  };
  // A length box left holding no length of 0 or more shows the axis's again.
  auto lengthBox = [this](int CChartAxis::*length) {
    auto* box = new IntegerBox(0, 99);
    // The length is again a pointer to member, so the value shown is that of the axis on show when
    // the box is left, not of the one present when the page was built.
    box->onLeave = [this, box, length](const QString&) {
      if (CChartAxis* a = ShownAxis()) ShowInBox(box, (*a).*length);
    };
    return box;
  };
  // "Small Dots" draws the pen in small dots and leaves its style; the others are styles.
  auto gridStyle = [](QComboBox* list, charts::ChartPen& pen, bool& smallDots) {
    const int index = list->currentIndex();
    // Choosing "Small Dots", index 5, sets the flag and skips the style. Choosing "Dash", index 1,
    // clears the flag and sets the style, so the flag has to be written in both cases.
    smallDots = index == kSmallDots;
    if (!smallDots) pen.style = gd::LineStyleOf(index);
  };

  // ---- Major.
  auto* major = new QWidget;
  auto* m = new QFormLayout(major);
  CheckBoxMajorGrid = new QCheckBox(" Major Grid");
  ColorBoxGrid = axisColor("Grid Color", &CChartAxis::grid);
  ComboBoxGridStyle = StyleCombo(true);
  CheckBoxMajorTicks = new QCheckBox(" Border Marks");
  ColorBoxTicks = axisColor("Border Marks Color", &CChartAxis::ticks);
  // Ticks have no small-dots flag beside their pen, so their list stops at "Dash Dot Dot".
  ComboBoxTicksStyle = StyleCombo(false);
  SpinEditTickLength = lengthBox(&CChartAxis::tickLength);
  m->addRow(CheckBoxMajorGrid);
  m->addRow("Color", ColorBoxGrid);
  m->addRow("Style", ComboBoxGridStyle);
  m->addRow(CheckBoxMajorTicks);
  m->addRow("Color", ColorBoxTicks);
  m->addRow("Style", ComboBoxTicksStyle);
  m->addRow("Length", SpinEditTickLength);
  OnAxisChange(CheckBoxMajorGrid,
               [this](CChartAxis& a, AxisSettings&) { a.grid.visible = CheckBoxMajorGrid->isChecked(); });
  OnAxisChange(ComboBoxGridStyle, [this, gridStyle](CChartAxis& a, AxisSettings&) {
    gridStyle(ComboBoxGridStyle, a.grid, a.gridSmallDots);
  });
  onTicks(CheckBoxMajorTicks, [this](CChartAxis& a, AxisSettings&) {
    a.ticks.visible = CheckBoxMajorTicks->isChecked();
  });
  OnAxisChange(ComboBoxTicksStyle, [this](CChartAxis& a, AxisSettings&) {
    a.ticks.style = gd::LineStyleOf(ComboBoxTicksStyle->currentIndex());
  });
  OnAxisChange(SpinEditTickLength,
               [this](CChartAxis& a, AxisSettings&) { a.tickLength = SpinEditTickLength->value(); });
  m->addRow(SaveAxisPage("Major", &TFormEditGraph::SaveAxisMajorDefaults));
  PageControlAxis->addTab(Scrolled(major), "Major");

  // ---- Minor.
  auto* minor = new QWidget;
  auto* n = new QFormLayout(minor);
  CheckBoxMinorGrid = new QCheckBox(" Minor Grid");
  ColorBoxMinorGrid = axisColor("Minor Grid Color", &CChartAxis::minorGrid);
  ComboBoxMinorGridStyle = StyleCombo(true);
  CheckBoxMinorTicks = new QCheckBox(" Border Marks");
  ColorBoxMinorTicks = axisColor("Minor Border Marks Color", &CChartAxis::minorTicks);
  ComboBoxMinorTicksStyle = StyleCombo(false);
  SpinEditMinorLength = lengthBox(&CChartAxis::minorTickLength);
  auto* count = new IntegerBox(0, 99);
  // Leaving the box shows the count the axis now has, which is the one for its present scale.
  count->onLeave = [this](const QString&) {
    if (CChartAxis* a = ShownAxis()) ShowInBox(CSpinEditAxisTicksMinor, a->minorTickCount);
  };
  CSpinEditAxisTicksMinor = count;
  n->addRow(CheckBoxMinorGrid);
  n->addRow("Color", ColorBoxMinorGrid);
  n->addRow("Style", ComboBoxMinorGridStyle);
  n->addRow(CheckBoxMinorTicks);
  n->addRow("Color", ColorBoxMinorTicks);
  n->addRow("Style", ComboBoxMinorTicksStyle);
  n->addRow("Length", SpinEditMinorLength);
  n->addRow("Minor Tick Count", CSpinEditAxisTicksMinor);
  // The window shows the minor grid by its flag for the axis's present scale, so the box sets
  // that flag; the other scale keeps its own.
  onTicks(CheckBoxMinorGrid, [this](CChartAxis& a, AxisSettings& t) {
    // On a linear axis a tick here sets linMinorGrid to 1 and leaves logMinorGrid alone.
    // LogarithmicChanged reads the flag of the scale being entered, so each scale gets back its
    // own choice.
    const bool on = CheckBoxMinorGrid->isChecked();
    a.minorGrid.visible = on;
    (a.Logarithmic() ? t.logMinorGrid : t.linMinorGrid) = on ? 1 : 0;
  });
  onTicks(ComboBoxMinorGridStyle, [this, gridStyle](CChartAxis& a, AxisSettings&) {
    gridStyle(ComboBoxMinorGridStyle, a.minorGrid, a.minorGridSmallDots);
  });
  onTicks(CheckBoxMinorTicks, [this](CChartAxis& a, AxisSettings&) {
    a.minorTicks.visible = CheckBoxMinorTicks->isChecked();
  });
  onTicks(ComboBoxMinorTicksStyle, [this](CChartAxis& a, AxisSettings&) {
    a.minorTicks.style = gd::LineStyleOf(ComboBoxMinorTicksStyle->currentIndex());
  });
  onTicks(SpinEditMinorLength, [this](CChartAxis& a, AxisSettings&) {
    a.minorTickLength = SpinEditMinorLength->value();
  });
  // The count of the axis's present scale: a logarithmic axis keeps its own apart.
  onTicks(CSpinEditAxisTicksMinor, [this](CChartAxis& a, AxisSettings& t) {
    // The axis holds the count in use and the settings hold one for either scale; both are
    // written, or the next switch of scale and back would bring back an older count.
    a.minorTickCount = CSpinEditAxisTicksMinor->value();
    (a.Logarithmic() ? t.logMinorCount : t.linMinorCount) = a.minorTickCount;
  });
  n->addRow(SaveAxisPage("Minor", &TFormEditGraph::SaveAxisMinorDefaults));
  PageControlAxis->addTab(Scrolled(minor), "Minor");

  // ---- Label.
  auto* label = new QWidget;
  auto* l = new QFormLayout(label);
  CheckBoxLabelOnAxis = new QCheckBox("Label on Axis");
  CheckBoxMultiLine = new QCheckBox("Multi-Line");
  CheckBoxRoundFirst = new QCheckBox("Round First");
  l->addRow(CheckBoxLabelOnAxis);
  l->addRow(CheckBoxMultiLine);
  l->addRow(CheckBoxRoundFirst);
  // The entries must stay in the order of CChartAxis::LabelStyle, because the index is cast to
  // that type when chosen and the type back to an index when shown.
  ComboBoxLabelStyle = Combo({"Auto", "None", "Value", "Mark", "Text"});
  l->addRow("St&yle", ComboBoxLabelStyle);
  auto* labelAngle = new IntegerBox(0, 360);
  labelAngle->onLeave = [this](const QString&) {
    if (CChartAxis* a = ShownAxis()) ShowInBox(SpinEditLabelAngle, a->labelAngle);
  };
  SpinEditLabelAngle = labelAngle;
  l->addRow("Angle", SpinEditLabelAngle);
  auto* separation = new IntegerBox(0, 100);
  separation->setToolTip("Minimum Separation");
  separation->onLeave = [this](const QString&) {
    if (CChartAxis* a = ShownAxis()) ShowInBox(SpinEditMinSeparation, a->labelsSeparation);
  };
  SpinEditMinSeparation = separation;
  l->addRow("Min Separation", SpinEditMinSeparation);
  LMDSpeedButtonAxisLabelFont = new QPushButton("Change Font...");
  LMDSpeedButtonAxisLabelFont->setObjectName("LMDSpeedButtonAxisLabelFont");
  connect(LMDSpeedButtonAxisLabelFont, &QPushButton::clicked, this,
          [this] { ChooseAxisFont(false); });
  // Sample text that shows the label font; ChooseAxisFont and ShowAxisAt set its font.
  LabelLabelText = new QLabel("123.45");
  LabelLabelText->setObjectName("LabelLabelText");
  l->addRow(LMDSpeedButtonAxisLabelFont, LabelLabelText);
  GroupBox1 = new QGroupBox("GroupBox1");
  GroupBox1->setObjectName("GroupBox1");
  auto* g = new QFormLayout(GroupBox1);
  LMDCheckBoxOverrideDefaultFormat = new QCheckBox("Override Default Format");
  g->addRow(LMDCheckBoxOverrideDefaultFormat);
  LMDCheckBoxAxisMetricSuffix = new QCheckBox("Use Metric Suffix, e.g. 1.3M");
  g->addRow(LMDCheckBoxAxisMetricSuffix);
  LMDSpinEditAxisNumDigits = Spin(0, 20);
  g->addRow("# of Digits After Decimal", LMDSpinEditAxisNumDigits);
  ComboBoxLabelFormat = new QComboBox;
  // Editable, so a pattern outside the offered ones can be typed; the handler takes the current
  // text and not an index.
  ComboBoxLabelFormat->setEditable(true);
  for (const char* f : {"###0.###", "000e-0", "#,##0.###", "0.###", "#.###"})
    ComboBoxLabelFormat->addItem(f);
  LabelAxisFormat = new QLabel("Format");
  g->addRow(LabelAxisFormat, ComboBoxLabelFormat);
  l->addRow(GroupBox1);
  OnAxisChange(CheckBoxLabelOnAxis, [this](CChartAxis& a, AxisSettings&) {
    a.labelsOnAxis = CheckBoxLabelOnAxis->isChecked();
  });
  OnAxisChange(CheckBoxMultiLine, [this](CChartAxis& a, AxisSettings&) {
    a.labelsMultiLine = CheckBoxMultiLine->isChecked();
  });
  OnAxisChange(CheckBoxRoundFirst, [this](CChartAxis& a, AxisSettings&) {
    a.roundFirstLabel = CheckBoxRoundFirst->isChecked();
  });
  OnAxisChange(ComboBoxLabelStyle, [this](CChartAxis& a, AxisSettings&) {
    a.labelStyle = static_cast<CChartAxis::LabelStyle>(ComboBoxLabelStyle->currentIndex());
  });
  OnAxisChange(SpinEditLabelAngle,
               [this](CChartAxis& a, AxisSettings&) { a.labelAngle = SpinEditLabelAngle->value(); });
  // A separation of 0 is taken as 1, as the settings store's loader takes it.
  OnAxisChange(SpinEditMinSeparation, [this](CChartAxis& a, AxisSettings&) {
    a.labelsSeparation = std::max(1, SpinEditMinSeparation->value());
  });
  OnAxisChange(ComboBoxLabelFormat, [this](CChartAxis& a, AxisSettings&) {
    a.valueFormat = ComboBoxLabelFormat->currentText();
  });
  connect(LMDCheckBoxOverrideDefaultFormat, &QCheckBox::clicked, this, [this] { EnableAxisFormat(); });
  // toggled also fires when ShowAxisAt sets the box. OverrideChanged then updates the enabled
  // states and stops at its m_updating test.
  connect(LMDCheckBoxOverrideDefaultFormat, &QCheckBox::toggled, this, [this] { OverrideChanged(); });
  connect(LMDCheckBoxAxisMetricSuffix, &QCheckBox::toggled, this, [this] { AxisMetricChanged(); });
  connect(LMDSpinEditAxisNumDigits, &QSpinBox::valueChanged, this, [this] { AxisDigitsChanged(); });
  l->addRow(SaveAxisPage("Label", &TFormEditGraph::SaveAxisLabelDefaults));
  PageControlAxis->addTab(Scrolled(label), "Label");
  return page;
}

// ---- The list.

void TFormEditGraph::FillAxisList() {
  if (!m_chart) return;
  // clear, addItem and setCurrentIndex all can emit an index change. The flag keeps the list's
  // handler from taking those as the user's choice of axis.
  const bool was = std::exchange(m_updating, true);
  ComboBoxAxis->clear();
  // The first entry is shown when the window has no selected axis or has one that is not on this
  // chart.
  int selected = 0;
  for (int i = 0; i < m_chart->AxisCount(); ++i) {
    CChartAxis* axis = m_chart->Axis(i);
    ComboBoxAxis->addItem(i < 6 ? QString(kAxisNames[i]) : axis->titleCaption);
    if (m_graph && axis == m_graph->m_selectedAxis) selected = i;
  }
  // The index must be set before ShowSelectedAxis, which asks the list which axis to show.
  ComboBoxAxis->setCurrentIndex(selected);
  ShowSelectedAxis();
  m_updating = was;
}

// Called by the Place, tick and colour handlers before they apply an effect. It leaves things
// alone when the selected axis is on the chart.
void TFormEditGraph::EnsureAxisSelected() {
  if (!Bound()) return;
  bool onChart = false;
  // The selected axis is only compared by address with those of the chart; nothing is read through
  // the pointer.
  for (int i = 0; i < m_chart->AxisCount(); ++i)
    onChart = onChart || m_chart->Axis(i) == m_graph->m_selectedAxis;
  if (m_graph->m_selectedAxis && !onChart) {
    const bool was = std::exchange(m_updating, true);
    ComboBoxAxis->setCurrentIndex(0);
    m_updating = was;
  } else if (!m_graph->m_selectedAxis) {
    // An empty list has index -1, which is raised to 0 and so gives the first axis. The list is
    // refilled after the choice, because FillAxisList looks for the selected axis to set its
    // entry.
    m_graph->m_selectedAxis = m_chart->Axis(std::max(0, ComboBoxAxis->currentIndex()));
    FillAxisList();
  }
}

// Expects the axis to be gone from the chart while its entry is still listed. With 8 entries, 7
// axes left and position 6, entry 6 is taken out; if it was on show, position 5 becomes the
// selected axis. Any other state of the two gets a full refill.
void TFormEditGraph::AxisRemoved(int position) {
  if (!Bound()) return;
  const bool was = std::exchange(m_updating, true);
  if (ComboBoxAxis->count() == m_chart->AxisCount() + 1 && position >= 6 &&
      position < ComboBoxAxis->count()) {
    // Asked before removeItem, because taking out an entry shifts the list's current index.
    const bool shown = ComboBoxAxis->currentIndex() == position;
    ComboBoxAxis->removeItem(position);
    if (shown) {
      ComboBoxAxis->setCurrentIndex(position - 1);
      m_graph->m_selectedAxis = m_chart->Axis(position - 1);
    }
    ShowSelectedAxis();
  } else {
    FillAxisList();
  }
  m_updating = was;
}

void TFormEditGraph::AddNewAxis() {
  if (m_updating || !Bound()) return;
  CChartAxis* model = ShownAxis();
  // The shown axis serves as the model for the new one, and it may be null. When no axis comes
  // back, nothing has to be undone here.
  CChartAxis* axis = m_graph->AddCustomAxis(model, CString());
  if (!axis) return;
  m_graph->TilePlotAxes();
  m_graph->UpdateVerticalAxes();
  FillAxisList();
  {
    const bool was = std::exchange(m_updating, true);
    // Puts the new axis on show while the message is up. findText gives the first entry with that
    // caption, and the refill after the message goes by the window's selected axis instead.
    if (const int entry = ComboBoxAxis->findText(axis->titleCaption); entry >= 0)
      ComboBoxAxis->setCurrentIndex(entry);
    m_updating = was;
  }
  platform::ShowMessage(kNewAxisUnseen, "Information", platform::Buttons::Ok,
                        platform::Icon::Information);
  // The window may have gone while the message was shown.
  if (!Bound()) return;
  FillAxisList();
  ShowSelectedAxis();
  m_chart->Replot();
}

void TFormEditGraph::DeleteAxis() {
  if (m_updating || !Bound()) return;
  // The position is read before the removal, since AxisRemoved needs to know where the axis stood.
  const int position = ComboBoxAxis->currentIndex();
  CChartAxis* axis = m_chart->Axis(position);
  // Standard axes cannot be deleted. ShowAxisAt disables the button for them, and this test holds
  // even if the list and the button disagree.
  if (!axis || axis->GetKind() != CChartAxis::Kind::Custom) return;
  m_graph->RemoveAxis(axis);
  // Without the program's graph editors the window told no one: the list follows here.
  if (ComboBoxAxis->count() != m_chart->AxisCount()) AxisRemoved(position);
  m_chart->Replot();
}

// ---- Filling the pages.

void TFormEditGraph::ShowSelectedAxis() { ShowAxisAt(SelectedAxis()); }

void TFormEditGraph::AxesChanged(TGraphForm* graph) {
  // News about another graph window is ignored; for the bound one the page is filled again from
  // the axis.
  if (Bound() && graph == m_graph) ShowSelectedAxis();
}

// Fills all six sub-pages from one axis. It runs wholly under m_updating, so guarded handlers do
// not write half-loaded controls back to the axis. A position without an axis leaves the page as
// it was.
void TFormEditGraph::ShowAxisAt(int position) {
  if (!m_chart) return;
  CChartAxis* a = m_chart->Axis(position);
  if (!a) return;
  const bool was = std::exchange(m_updating, true);
  const bool custom = a->GetKind() == CChartAxis::Kind::Custom;
  CheckBoxAxisShow->setChecked(a->visible);
  LMDSpdBtnDeleteAxis->setEnabled(custom);
  // Scale.
  CheckBoxAutomatic->setChecked(a->automatic);
  // Set outright, because the toggled handler runs only when the box changes state and so cannot
  // be relied on here.
  EditMaximum->setEnabled(!a->automatic);
  EditMinimum->setEnabled(!a->automatic);
  ButtonApplyRange->setEnabled(!a->automatic);
  const bool log = a->Logarithmic();
  CheckBoxLogarithmic->setChecked(log);
  CheckBoxInverted->setChecked(a->Inverted());
  EditMaximum->setText(Engineering(a->Maximum()));
  EditMinimum->setText(Engineering(a->Minimum()));
  SpinEditMaximumOffset->setValue(a->maximumOffset);
  SpinEditMinimumOffset->setValue(a->minimumOffset);
  const auto index = static_cast<std::size_t>(position);
  // Looked up by the given position and not through ShownSettings, so that axis and settings
  // belong together even if the list has another entry current.
  const AxisSettings* t =
      m_graph && index < m_graph->m_axisSettings.size() ? &m_graph->m_axisSettings[index] : nullptr;
  if (t) {
    SpinEditDivisions->setValue(t->divisions);
    EditIncrement->setText(Engineering(t->increment));
    // The number of intervals can be edited in mode 0 and the increment size in mode 1. A
    // logarithmic axis uses neither, whatever its mode.
    SpinEditDivisions->setEnabled(t->incrementMode == 0 && !log);
    EditIncrement->setEnabled(t->incrementMode == 1 && !log);
    // Mode 2 is the first button, "Auto", mode 0 the second and mode 1 the third;
    // IntervalChoiceClicked maps them the other way and has to agree with this line.
    const std::size_t choice = t->incrementMode == 2 ? 0 : t->incrementMode == 0 ? 1 : 2;
    RadioGroupUseIntervals[choice]->setChecked(true);
  }
  GroupBoxUseIntervals->setEnabled(!log);
  // Title.
  CheckBoxAxisTitleShow->setChecked(a->titleVisible);
  // Replacing the text would send the cursor to the start and clear the undo history, so it is
  // left alone when it already matches, as it does while the user is typing the title.
  if (MemoAxisTitle->toPlainText() != a->titleCaption) MemoAxisTitle->setPlainText(a->titleCaption);
  SpinEditTitleAngle->setValue(a->titleAngle);
  SpinEditTitleMargin->setValue(a->titleSize);
  LabelTitleText->setFont(a->titleFont);
  // Place.
  ComboBoxAxisUnits->setCurrentIndex(a->positionPercent ? 1 : 0);
  const int limit = a->positionPercent ? 100 : 999;
  // The range has to come before the value. If the last axis was placed in percent, its limit of
  // 100 would cut a position of 250 pixels to 100 on show.
  LMDSpinEditNewAxisPosition->setRange(-limit, limit);
  LMDSpinEditNewAxisPosition->setValue(static_cast<int>(std::trunc(a->position)));
  LMDSpinEditStartNewAxis->setValue(static_cast<int>(std::trunc(a->StartPosition())));
  LMDSpinEditEndNewAxis->setValue(static_cast<int>(std::trunc(a->EndPosition())));
  CheckBoxOtherSide->setChecked(a->otherSide);
  ShowBoxColor(ColorBoxAxisColor, a->axisColor);
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBoxOtherSide, LMDRadioButtonVertical,
                                                    LMDRadioButtonHorizontal})
    w->setEnabled(custom);
  const bool horizontal = a->Horizontal();
  LabelAxisStart->setText(horizontal ? "Horizontal Start" : "Vertical Start");
  LabelAxisEnd->setText(horizontal ? "Horizontal End" : "Vertical End");
  (horizontal ? LMDRadioButtonHorizontal : LMDRadioButtonVertical)->setChecked(true);
  // Major.
  CheckBoxMajorGrid->setChecked(a->grid.visible);
  ShowBoxColor(ColorBoxGrid, a->grid.color);
  ComboBoxGridStyle->setCurrentIndex(gd::LineStyleIndex(a->grid.style, a->gridSmallDots));
  CheckBoxMajorTicks->setChecked(a->ticks.visible);
  ShowBoxColor(ColorBoxTicks, a->ticks.color);
  // A tick list has five entries, so the index is held to 4, the last one.
  ComboBoxTicksStyle->setCurrentIndex(std::min(4, gd::LineStyleIndex(a->ticks.style, false)));
  SpinEditTickLength->setValue(a->tickLength);
  // Minor.
  CheckBoxMinorGrid->setChecked(a->minorGrid.visible);
  ShowBoxColor(ColorBoxMinorGrid, a->minorGrid.color);
  ComboBoxMinorGridStyle->setCurrentIndex(
      gd::LineStyleIndex(a->minorGrid.style, a->minorGridSmallDots));
  CheckBoxMinorTicks->setChecked(a->minorTicks.visible);
  ShowBoxColor(ColorBoxMinorTicks, a->minorTicks.color);
  ComboBoxMinorTicksStyle->setCurrentIndex(
      std::min(4, gd::LineStyleIndex(a->minorTicks.style, false)));
  SpinEditMinorLength->setValue(a->minorTickLength);
  CSpinEditAxisTicksMinor->setValue(a->minorTickCount);
  // Label.
  CheckBoxLabelOnAxis->setChecked(a->labelsOnAxis);
  CheckBoxMultiLine->setChecked(a->labelsMultiLine);
  CheckBoxRoundFirst->setChecked(a->roundFirstLabel);
  ComboBoxLabelStyle->setCurrentIndex(static_cast<int>(a->labelStyle));
  SpinEditLabelAngle->setValue(a->labelAngle);
  SpinEditMinSeparation->setValue(a->labelsSeparation);
  LabelLabelText->setFont(a->labelFont);
  // As the list is editable, a pattern that is not among its entries is shown as well.
  ComboBoxLabelFormat->setCurrentText(a->valueFormat);
  if (t) {
    LMDCheckBoxOverrideDefaultFormat->setChecked(t->ownFormat != 0);
    LMDCheckBoxAxisMetricSuffix->setChecked(t->autoFormat != 0);
    LMDSpinEditAxisNumDigits->setValue(t->precision);
  }
  // Comes after the two check boxes are set, because it reads them.
  EnableAxisFormat();
  m_updating = was;
}

// ---- Scale.

bool TFormEditGraph::ApplyRange() {
  if (m_updating || !m_chart) return false;
  CChartAxis* a = ShownAxis();
  if (!a) return false;
  // An entry that is not a number whole (a decimal comma, a word) changes nothing.
  const std::optional<double> high = BoxNumber(EditMaximum), low = BoxNumber(EditMinimum);
  // The maximum is tested first, so with two bad entries the message names "Max".
  for (const auto& [entry, box, value] :
       {std::tuple<const char*, QLineEdit*, std::optional<double>>{"Max", EditMaximum, high},
        {"Min", EditMinimum, low}})
    if (!value) {
      platform::ShowMessage(std::string("The ") + entry + " value \"" +
                                box->text().toStdString() + "\" is not a number.",
                            "Error", platform::Buttons::Ok, platform::Icon::Error);
      return false;
    }
  // Equal limits are refused too, since an axis from 5 to 5 has no span.
  if (!(*high > *low)) {
    platform::ShowMessage(kMaximumAboveMinimum, "Error", platform::Buttons::Ok,
                          platform::Icon::Error);
    return false;
  }
  // The maximum is known to be above the minimum here, so testing the minimum is enough to keep
  // both limits above zero.
  if (a->Logarithmic() && *low <= 0) {
    platform::ShowMessage(kLogRangeRefused, "Error", platform::Buttons::Ok, platform::Icon::Error);
    return false;
  }
  // A span wider or narrower than an axis can draw (the chart keeps its range) is refused.
  const double oldLow = a->Minimum(), oldHigh = a->Maximum();
  a->SetMinMax(*low, *high);
  // SetMinMax is checked by reading the limits back. If either one differs from what was asked,
  // the old pair is restored, so that no half-applied range remains.
  if (a->Minimum() != *low || a->Maximum() != *high) {
    a->SetMinMax(oldLow, oldHigh);
    platform::ShowMessage("The range from " + EditMinimum->text().toStdString() + " to " +
                              EditMaximum->text().toStdString() + " cannot be shown on an axis.",
                          "Error", platform::Buttons::Ok, platform::Icon::Error);
    return false;
  }
  // Done only once the range has been accepted; a refused range leaves this flag to the caller.
  a->automatic = false;
  if (m_graph) m_graph->ApplyAxisSettings(*a);
  // In the number-of-intervals mode the increment divides the new range.
  const AxisSettings* t = ShownSettings();
  // A range of 0 to 50 with 10 intervals gives an increment of 5. No intervals give 0, which
  // avoids a division by zero.
  if (t && t->incrementMode == 0 && !a->Logarithmic())
    a->desiredIncrement =
        SpinEditDivisions->value() > 0 ? (*high - *low) / SpinEditDivisions->value() : 0.0;
  m_chart->Replot();
  return true;
}

// Switches the axis between linear and logarithmic and brings in the minor count and minor grid
// kept for the scale being entered. A refused switch leaves the axis linear and the box unticked.
void TFormEditGraph::LogarithmicChanged() {
  if (m_updating || !Bound()) return;
  CChartAxis* a = ShownAxis();
  if (!a) return;
  // A range typed for the axis comes first.
  if (!a->automatic) ApplyRange();
  // ApplyRange can show a message, so the binding is tested again. m_logBusy stops a second run
  // from entering while this one is at work, for instance with its own message open.
  if (m_logBusy || !Bound()) return;
  m_logBusy = true;
  // Clears the flag on whichever return is taken below; one that stayed set would block later
  // changes of scale.
  struct Release {
    bool& busy;
    ~Release() { busy = false; }
  } release{m_logBusy};
  if (a->Maximum() < a->Minimum()) return;
  const bool on = CheckBoxLogarithmic->isChecked();
  if (on && a->Minimum() <= 0) {
    platform::ShowMessage(kLogMinimumRefused, "Error", platform::Buttons::Ok,
                          platform::Icon::Error);
    // Unticking the box must not run this handler again, which would apply the typed range a
    // second time.
    const QSignalBlocker quiet(CheckBoxLogarithmic);
    CheckBoxLogarithmic->setChecked(false);
    return;
  }
  a->SetLogarithmic(on);
  AxisSettings* t = ShownSettings();
  bool minorGrid = a->minorGrid.visible;
  if (on) {
    // The logarithmic scale works without a wished increment, so any left over from the linear
    // scale is dropped.
    a->desiredIncrement = 0;
    if (t) a->minorTickCount = t->logMinorCount;
    a->labelsOnAxis = true;
    if (t) minorGrid = t->logMinorGrid != 0;
  } else {
    // Back on a linear scale, 0 to 100 with 10 intervals gives an increment of 10. With 0 in the
    // box the increment is left as it is.
    if (SpinEditDivisions->value() != 0)
      a->desiredIncrement = (a->Maximum() - a->Minimum()) / SpinEditDivisions->value();
    if (t) a->minorTickCount = t->linMinorCount;
    if (t) minorGrid = t->linMinorGrid != 0;
  }
  a->minorGrid.visible = minorGrid;
  // The controls are brought into line with the axis under m_updating, so showing the new scale's
  // values does not count as the user's input.
  const bool was = std::exchange(m_updating, true);
  CheckBoxMinorGrid->setChecked(minorGrid);
  CSpinEditAxisTicksMinor->setValue(a->minorTickCount);
  CheckBoxLabelOnAxis->setChecked(a->labelsOnAxis);
  // Without settings the mode is unknown, and both entries stay disabled.
  SpinEditDivisions->setEnabled(!on && t && t->incrementMode == 0);
  EditIncrement->setEnabled(!on && t && t->incrementMode == 1);
  GroupBoxUseIntervals->setEnabled(!on);
  m_updating = was;
  m_chart->Replot();
}

void TFormEditGraph::IntervalChoiceClicked() {
  if (m_updating || !Bound()) return;
  CChartAxis* a = ShownAxis();
  AxisSettings* t = ShownSettings();
  if (!a || !t) return;
  const int choice = editgraph::SelectedIndex(RadioGroupUseIntervals);
  const bool linear = !a->Logarithmic();
  SpinEditDivisions->setEnabled(choice == 1 && linear);
  EditIncrement->setEnabled(choice == 2 && linear);
  const double range = a->Maximum() - a->Minimum();
  // The buttons and the stored modes number differently: choice 0 stores mode 2, choice 1 mode 0
  // and choice 2 mode 1. The starting 2 is thus the mode for "Auto".
  int mode = 2;
  if (choice == 0) {
    // The wished increment is cleared first, so that AutomaticIncrement is asked while none is
    // set.
    a->desiredIncrement = 0;
    const double computed = a->AutomaticIncrement();
    // An automatic increment larger than the whole range is replaced by a fifth of it: with a
    // range of 10 and 25 computed, the increment becomes 2.
    a->desiredIncrement = range < computed ? range * 0.2 : computed;
  } else if (choice == 1) {
    mode = 0;
    if (SpinEditDivisions->value() > 0) a->desiredIncrement = range / SpinEditDivisions->value();
  } else {
    mode = 1;
    // Text that is no number keeps the present increment, though the mode still changes to the
    // increment size.
    if (const std::optional<double> step = BoxNumber(EditIncrement)) a->desiredIncrement = *step;
  }
  t->incrementMode = mode;
  m_chart->Replot();
}

// Divides the shown range by the typed number: 4 intervals on 0 to 100 give an increment of 25.
// store says whether the number is also kept in the axis's settings. Zero is ignored.
void TFormEditGraph::DivisionsTyped(bool store) {
  if (m_updating || !Bound()) return;
  CChartAxis* a = ShownAxis();
  AxisSettings* t = ShownSettings();
  const int value = SpinEditDivisions->value();
  if (!a || value <= 0) return;
  if (store && t) t->divisions = value;
  a->desiredIncrement = (a->Maximum() - a->Minimum()) / value;
  // The line above has just given a logarithmic axis an increment; LogarithmicChanged sets it to 0
  // again.
  if (CheckBoxLogarithmic->isChecked()) LogarithmicChanged();
  m_chart->Replot();
}

// Gets the text the box held when it was left. A whole number above 0 is kept; for anything else
// the number is worked out again from the axis.
void TFormEditGraph::DivisionsLeft(const QString& text) {
  if (m_updating || !Bound()) return;
  CChartAxis* a = ShownAxis();
  if (!a) return;
  if (editgraph::IsIntegerText(text) && text.toInt() > 0) return;
  // Without a wished increment there is no number to work out, and the division below would be by
  // zero.
  if (a->desiredIncrement == 0) return;
  // A range of 100 with an increment of 25 shows 4, and a range of 10 with 3 shows 3, the fraction
  // being cut. No signal is emitted, so the stored number stays as it was.
  ShowInBox(SpinEditDivisions, (a->Maximum() - a->Minimum()) / a->desiredIncrement);
}

void TFormEditGraph::IncrementTyped() {
  if (m_updating || !Bound()) return;
  CChartAxis* a = ShownAxis();
  AxisSettings* t = ShownSettings();
  const std::optional<double> step = BoxNumber(EditIncrement);
  // Unfinished text and negative steps are passed over without a message, because this runs on
  // every edit of the text.
  if (!a || !step || *step < 0) return;
  a->desiredIncrement = *step;
  // Kept in the settings as well, which is where ShowAxisAt takes the text of the box from.
  if (t) t->increment = a->desiredIncrement;
  m_chart->Replot();
}

// ---- Fonts.

void TFormEditGraph::ChooseAxisFont(bool title) {
  if (m_updating || !Bound()) return;
  CChartAxis* a = ShownAxis();
  if (!a) return;
  const std::optional<QFont> chosen = GetTableDialogs().ChooseFont(title ? a->titleFont : a->labelFont);
  // The window may have gone while the dialog was open.
  if (!chosen || !Bound() || ShownAxis() != a) return;
  (title ? a->titleFont : a->labelFont) = *chosen;
  (title ? LabelTitleText : LabelLabelText)->setFont(*chosen);
  m_chart->Replot();
}

// ---- The axis's own number format.

void TFormEditGraph::EnableAxisFormat() {
  const bool own = LMDCheckBoxOverrideDefaultFormat->isChecked();
  const bool metric = LMDCheckBoxAxisMetricSuffix->isChecked();
  LMDCheckBoxAxisMetricSuffix->setEnabled(own);
  LMDSpinEditAxisNumDigits->setEnabled(own && metric);
  ComboBoxLabelFormat->setEnabled(own && !metric);
  LabelAxisFormat->setEnabled(!metric);
}

// Switches the axis between its own number format and the one for the whole chart. The three ways
// of getting a pattern all end with the axis's valueFormat, which is then shown in the list.
void TFormEditGraph::OverrideChanged() {
  EnableAxisFormat();
  if (m_updating || !Bound()) return;
  AxisSettings* t = ShownSettings();
  CChartAxis* a = ShownAxis();
  if (!t || !a) return;
  const bool own = LMDCheckBoxOverrideDefaultFormat->isChecked();
  // Must be stored before AxisDigitsChanged is called below, as that method gives the axis its
  // pattern only when ownFormat is set.
  t->ownFormat = own ? 1 : 0;
  if (own) {
    if (LMDCheckBoxAxisMetricSuffix->isChecked())
      AxisDigitsChanged();
    else
      a->valueFormat = ComboBoxLabelFormat->currentText();
  } else if (LMDCheckBoxUseMetricSuffix->isChecked()) {
    // Without an own format, the handlers of the chart-wide format are run, chosen by the
    // chart-wide metric box and not by the one on this page.
    DigitsChanged();
  } else {
    ValuesFormatChanged();
  }
  const bool was = std::exchange(m_updating, true);
  ComboBoxLabelFormat->setCurrentText(a->valueFormat);
  m_updating = was;
  m_chart->Replot();
}

void TFormEditGraph::AxisMetricChanged() {
  EnableAxisFormat();
  if (m_updating || !Bound()) return;
  CChartAxis* a = ShownAxis();
  if (!a) return;
  const bool on = LMDCheckBoxAxisMetricSuffix->isChecked();
  m_graph->SetAxisAutoFormat(a, on);
  if (on) {
    const CGraphDoc* doc = m_graph->Document();
    // The digits come from the document, or are 3 without one, and not from this page's digit box.
    // Three digits make the pattern "0.0000000e-0".
    a->valueFormat = MetricPattern(doc ? doc->m_sigDigits : 3);
    const bool was = std::exchange(m_updating, true);
    ComboBoxLabelFormat->setCurrentText(a->valueFormat);
    m_updating = was;
  } else {
    a->valueFormat = ComboBoxLabelFormat->currentText();
  }
  m_chart->Replot();
}

void TFormEditGraph::AxisDigitsChanged() {
  if (m_updating || !Bound()) return;
  AxisSettings* t = ShownSettings();
  CChartAxis* a = ShownAxis();
  if (!t || !a) return;
  // Stored even when the axis has no own format, so the number is there when the override is
  // turned on.
  t->precision = LMDSpinEditAxisNumDigits->value();
  const QString pattern = MetricPattern(t->precision);
  const bool was = std::exchange(m_updating, true);
  // The list shows the pattern in either case, under m_updating so that the list's own handler
  // does not take it for a typed format. Two digits show as "0.000000e-0".
  ComboBoxLabelFormat->setCurrentText(pattern);
  m_updating = was;
  if (t->ownFormat) a->valueFormat = pattern;
  m_chart->Replot();
}

}  // namespace zantrax
