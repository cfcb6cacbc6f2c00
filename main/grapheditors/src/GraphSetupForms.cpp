/*
 * Builds three option dialogs for graphs: test settings with axes, sweep and temperatures, the
 * setup of a 2D graph, and the options of a 3D graph. Small helpers create the named spin boxes,
 * check boxes, buttons and radio groups that the constructors lay out. The test settings form
 * copies its starting values from a chart and a sweep that it takes as const, so nothing is
 * written back here and the results have to be read from the widgets. The 3D form exposes its
 * radio choices as indexes, where -1 means that none is made.
 */
#include "zantrax/grapheditors/GraphSetupForms.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

#include "zantrax/charts/Chart.h"
#include "zantrax/instrument_views/FrequencySweepFrame.h"
#include "zantrax/instrument_views/InputOld.h"

namespace zantrax {

namespace {

// Shared by the spin box range and by TruncatedIncrement, so that a clamped increment is a value
// the box can hold.
constexpr int kMostDivisions = 10000;

// The starting value of 50 remains when the chart has no matching axis to read an increment from.
QSpinBox* Divisions(QWidget* parent, const char* name) {
  auto* box = new QSpinBox(parent);
  box->setObjectName(name);
  box->setRange(2, kMostDivisions);
  box->setValue(50);
  return box;
}

QCheckBox* Check(const char* caption, QWidget* parent, const char* name, bool on) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  box->setChecked(on);
  return box;
}

// An axis's desired increment truncated to an integer, within the divisions box's range.
int TruncatedIncrement(double increment) {
  // Infinity and NaN have no integer value, and converting them to int is undefined, so they
  // become the smallest number of divisions.
  if (!std::isfinite(increment)) return 2;
  // Clamping is done on the double, before the cast, so a huge increment can't overflow int. 12.9
  // gives 12, 0.5 truncates to 0 and is raised to 2, and 25000 is lowered to 10000.
  return static_cast<int>(std::clamp(std::trunc(increment), 2.0, double(kMostDivisions)));
}

QPushButton* Button(const char* caption, QWidget* parent, const char* name) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  return button;
}

// The stretch in front takes up the spare width and pushes the buttons to the right, in the order
// given.
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  for (QPushButton* b : buttons) row->addWidget(b);
  return row;
}

// A titled group of exclusive choices, the first chosen unless start says otherwise.
QGroupBox* RadioGroup(const char* title, const char* name, std::array<QRadioButton*, 2>& buttons,
                      std::array<const char*, 2> captions, int start, QWidget* parent) {
  auto* group = new QGroupBox(title, parent);
  group->setObjectName(name);
  auto* column = new QVBoxLayout(group);
  auto* exclusive = new QButtonGroup(group);
  for (std::size_t i = 0; i < 2; ++i) {
    buttons[i] = new QRadioButton(captions[i], group);
    // The button's id in the group equals its index in the array and in the captions, the same
    // number Chosen returns.
    exclusive->addButton(buttons[i], static_cast<int>(i));
    column->addWidget(buttons[i]);
  }
  // A negative start leaves both buttons off; any other value is used as an index and must be 0 or
  // 1.
  if (start >= 0) buttons[static_cast<std::size_t>(start)]->setChecked(true);
  return group;
}

// Returns -1 while neither button is on, which happens for a group built with a negative start
// until a choice is made.
int Chosen(const std::array<QRadioButton*, 2>& buttons) {
  for (std::size_t i = 0; i < 2; ++i)
    if (buttons[i]->isChecked()) return static_cast<int>(i);
  return -1;
}

}  // namespace

// ---- Test Settings.

TFormSetupGraph::TFormSetupGraph(const charts::CChart& chart, const Sweep& sweep,
                                 QWidget* owner)
    : QDialog(owner) {
  setObjectName("FormSetupGraph");
  setWindowTitle("Test Settings");
  // Qt deletes the dialog once it closes, and also at the end of exec, so it has to be created
  // with new. Code that needs the entries must read them before that happens, for instance on the
  // accepted signal, and must not keep a plain pointer for later.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* column = new QVBoxLayout(this);
  LabelTitle = new QLabel("Zantrax", this);
  LabelTitle->setObjectName("LabelTitle");
  QFont big = LabelTitle->font();
  big.setBold(true);
  big.setPointSizeF(big.pointSizeF() * 1.5);
  LabelTitle->setFont(big);
  LabelTitle->setAlignment(Qt::AlignCenter);
  column->addWidget(LabelTitle);

  // The impedance axis.
  GroupBoxYAxis = new QGroupBox(" Y-Axis (Impedance) ", this);
  GroupBoxYAxis->setObjectName("GroupBoxYAxis");
  auto* y = new QGridLayout(GroupBoxYAxis);
  FrameInputOldLeftAxisScaleMax = new TFrameInputOld(GroupBoxYAxis);
  FrameInputOldLeftAxisScaleMax->setObjectName("FrameInputOldLeftAxisScaleMax");
  FrameInputOldLeftAxisScaleMin = new TFrameInputOld(GroupBoxYAxis);
  FrameInputOldLeftAxisScaleMin->setObjectName("FrameInputOldLeftAxisScaleMin");
  // Writing the sign as UTF-8 bytes and decoding it explicitly keeps the label independent of the
  // source file's encoding.
  const QString ohm = QString::fromUtf8("\xCE\xA9");
  y->addWidget(new QLabel("Maximum", GroupBoxYAxis), 0, 0);
  y->addWidget(FrameInputOldLeftAxisScaleMax, 0, 1);
  y->addWidget(new QLabel(ohm, GroupBoxYAxis), 0, 2);
  y->addWidget(new QLabel("Minimum", GroupBoxYAxis), 1, 0);
  y->addWidget(FrameInputOldLeftAxisScaleMin, 1, 1);
  y->addWidget(new QLabel(ohm, GroupBoxYAxis), 1, 2);
  LMDSpinEditLAxisDivisions = Divisions(GroupBoxYAxis, "LMDSpinEditLAxisDivisions");
  y->addWidget(new QLabel("Divisions", GroupBoxYAxis), 2, 0);
  y->addWidget(LMDSpinEditLAxisDivisions, 2, 1);
  // The logarithmic boxes of the two chart axes start ticked and are overruled further down when
  // the chart has the axis in question.
  LMDCheckBoxLAxisLog = Check("Logarithmic", GroupBoxYAxis, "LMDCheckBoxLAxisLog", true);
  y->addWidget(LMDCheckBoxLAxisLog, 3, 1);
  column->addWidget(GroupBoxYAxis);

  // The frequency sweep and the X axis.
  GroupBoxSweep = new QGroupBox("Sweep Frequency", this);
  GroupBoxSweep->setObjectName("GroupBoxSweep");
  auto* x = new QGridLayout(GroupBoxSweep);
  FrameFrequencySweep4 = new TFrameFrequencySweep(GroupBoxSweep);
  FrameFrequencySweep4->setObjectName("FrameFrequencySweep4");
  // The sweep frame spans all three columns of the grid, with the X axis settings in the rows
  // below it.
  x->addWidget(FrameFrequencySweep4, 0, 0, 1, 3);
  x->addWidget(new QLabel("X-axis", GroupBoxSweep), 1, 0);
  LMDSpinEditXAxisDivisions = Divisions(GroupBoxSweep, "LMDSpinEditXAxisDivisions");
  x->addWidget(new QLabel("Divisions", GroupBoxSweep), 2, 0);
  x->addWidget(LMDSpinEditXAxisDivisions, 2, 1);
  LMDCheckBoxXAxisLog = Check("Logarithmic", GroupBoxSweep, "LMDCheckBoxXAxisLog", true);
  x->addWidget(LMDCheckBoxXAxisLog, 3, 1);
  column->addWidget(GroupBoxSweep);

  // The temperatures.
  GroupBoxTemperature = new QGroupBox("Temperature Sweep", this);
  GroupBoxTemperature->setObjectName("GroupBoxTemperature");
  auto* t = new QFormLayout(GroupBoxTemperature);
  // The temperature entries open empty and their logarithmic box ticked, since neither the chart
  // nor the sweep is consulted for this group.
  EditTempMin = new QLineEdit(GroupBoxTemperature);
  EditTempMin->setObjectName("EditTempMin");
  EditTempMax = new QLineEdit(GroupBoxTemperature);
  EditTempMax->setObjectName("EditTempMax");
  EditTempStep = new QLineEdit(GroupBoxTemperature);
  EditTempStep->setObjectName("EditTempStep");
  t->addRow("Start Temperature", EditTempMin);
  t->addRow("Stop Temperature", EditTempMax);
  t->addRow("Step Interval", EditTempStep);
  t->addRow(new QLabel("Y-axis", GroupBoxTemperature));
  LMDCheckBoxYAxisLog = Check("Logarithmic", GroupBoxTemperature, "LMDCheckBoxYAxisLog", true);
  t->addRow(LMDCheckBoxYAxisLog);
  column->addWidget(GroupBoxTemperature);

  ButtonDone = Button("&Done", this, "ButtonDone");
  ButtonDone->setDefault(true);
  ButtonCancel = Button("&Cancel", this, "ButtonCancel");
  column->addLayout(ButtonRow({ButtonDone, ButtonCancel}));
  connect(ButtonDone, &QPushButton::clicked, this, &QDialog::accept);
  // The dialog closes, and so is freed, whether or not it was shown modally.
  connect(ButtonCancel, &QPushButton::clicked, this, [this] {
    setResult(QDialog::Rejected);
    reject();
    close();
  });

  // A chart may lack an axis, in which case the widgets keep the defaults they were built with.
  if (const charts::CChartAxis* left = chart.LeftAxis()) {
    FrameInputOldLeftAxisScaleMax->SetValue(left->Maximum());
    FrameInputOldLeftAxisScaleMin->SetValue(left->Minimum());
    LMDCheckBoxLAxisLog->setChecked(left->Logarithmic());
    // The spin box takes whole numbers from 2 up, so a desired increment of 2.5 shows as 2.
    LMDSpinEditLAxisDivisions->setValue(TruncatedIncrement(left->desiredIncrement));
  }
  TFrameFrequencySweep& f = *FrameFrequencySweep4;
  // The start and stop frequencies come from the limits of the bottom axis, not from the sweep,
  // which supplies just the steps, the type and the step size.
  if (const charts::CChartAxis* bottom = chart.BottomAxis()) {
    f.SetStartFrequency(bottom->Minimum());
    f.SetStopFrequency(bottom->Maximum());
    LMDCheckBoxXAxisLog->setChecked(bottom->Logarithmic());
    LMDSpinEditXAxisDivisions->setValue(TruncatedIncrement(bottom->desiredIncrement));
  }
  f.SetStepsPerInterval(sweep.stepsPerInterval);
  f.SetSweepType(sweep.type);
  // The handler is called by hand once the interval and the type are in place. The step size
  // follows it, so the sweep's own value is the one that stands whatever the handler does; keep
  // this order when adding settings.
  f.ComboBoxStepIntervalChange();
  f.SetStepSize(sweep.stepSize);
}

// ---- Setup 2D Graph.

TFormSetup2D::TFormSetup2D(QWidget* owner) : QDialog(owner) {
  setObjectName("FormSetup2D");
  setWindowTitle("Setup 2D Graph");
  auto* column = new QVBoxLayout(this);
  CheckBoxSameColor = Check("All Signals in the same family use the same color.", this,
                            "CheckBoxSameColor", false);
  CheckBoxOverride = Check("Override plot colors from previous test run.", this,
                           "CheckBoxOverride", false);
  column->addWidget(CheckBoxSameColor);
  column->addWidget(CheckBoxOverride);
  LabelSignals = new QLabel("Index Signal", this);
  LabelSignals->setObjectName("LabelSignals");
  ComboBoxSignals = new QComboBox(this);
  ComboBoxSignals->setObjectName("ComboBoxSignals");
  column->addWidget(LabelSignals);
  column->addWidget(ComboBoxSignals);
  // Hidden widgets take no room in the layout. A caller that needs an index signal has to fill the
  // list, which starts empty, and show both the label and the box.
  LabelSignals->hide();
  ComboBoxSignals->hide();
  ButtonOK = Button("OK", this, "ButtonOK");
  ButtonOK->setDefault(true);
  ButtonCancel = Button("Cancel", this, "ButtonCancel");
  column->addLayout(ButtonRow({ButtonOK, ButtonCancel}));
  connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// ---- 3D Graph Options.

TForm3DGraphOptionsPreset::TForm3DGraphOptionsPreset(QWidget* owner) : QDialog(owner) {
  setObjectName("Form3DGraphOptionsPreset");
  setWindowTitle("3D Graph Options");
  auto* column = new QVBoxLayout(this);
  auto* boxes = new QGridLayout;
  LabelAxis1 = new QLabel("X-Axis Index Signal", this);
  LabelAxis1->setObjectName("LabelAxis1");
  LabelAxis2 = new QLabel("Z-Axis Index Signal", this);
  LabelAxis2->setObjectName("LabelAxis2");
  EditIndex1 = new QLineEdit(this);
  EditIndex1->setObjectName("EditIndex1");
  EditIndex2 = new QLineEdit(this);
  EditIndex2->setObjectName("EditIndex2");
  ComboBoxSignalsX = new QComboBox(this);
  ComboBoxSignalsX->setObjectName("ComboBoxSignalsX");
  ComboBoxSignalsZ = new QComboBox(this);
  ComboBoxSignalsZ->setObjectName("ComboBoxSignalsZ");
  boxes->addWidget(LabelAxis1, 0, 0);
  boxes->addWidget(EditIndex1, 1, 0);
  boxes->addWidget(ComboBoxSignalsX, 1, 1);
  boxes->addWidget(LabelAxis2, 2, 0);
  boxes->addWidget(EditIndex2, 3, 0);
  boxes->addWidget(ComboBoxSignalsZ, 3, 1);
  // The index names are for display: the user can select and copy them but not type.
  for (QLineEdit* e : {EditIndex1, EditIndex2}) e->setReadOnly(true);
  for (QComboBox* c : {ComboBoxSignalsX, ComboBoxSignalsZ}) {
    // Hidden and disabled at once, so a caller that wants the signal lists must both enable and
    // show them. The same holds for RadioGroupYorZ below.
    c->setEnabled(false);
    c->hide();
  }
  column->addLayout(boxes);
  // Starts with Points, index 0, so PlotStyle has an answer even if the user touches nothing.
  RadioGroupPlotStyle = RadioGroup("3D Plot Style", "RadioGroupPlotStyle", PlotStyleButtons,
                                   {"Points", "Triangular Surface"}, 0, this);
  column->addWidget(RadioGroupPlotStyle);
  // Starts with no choice, so IndependentAxis gives -1 until SetIndependentAxis or a click settles
  // it.
  RadioGroupYorZ = RadioGroup("Independent Axis", "RadioGroupYorZ", YorZButtons,
                              {"Y (vertical) axis", "Z (depth) axis"}, -1, this);
  RadioGroupYorZ->setEnabled(false);
  RadioGroupYorZ->hide();
  column->addWidget(RadioGroupYorZ);
  // A choice set by the caller relabels as a click does.
  for (QRadioButton* b : YorZButtons)
    connect(b, &QRadioButton::toggled, this, [this](bool on) {
      // A change of choice toggles one button off and the other on; reacting to the one switched
      // on relabels once, when Chosen already finds the new index.
      if (on) RadioGroupYorZClick();
    });
  ButtonOK = Button("OK", this, "ButtonOK");
  ButtonOK->setDefault(true);
  ButtonCancel = Button("Cancel", this, "ButtonCancel");
  column->addLayout(ButtonRow({ButtonOK, ButtonCancel}));
  connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Names the second index after the independent axis: index 1 gives the Z label, index 0 the Y
// label. The constructor's own text is the Z one, which stands until a button is switched on.
void TForm3DGraphOptionsPreset::RadioGroupYorZClick() {
  LabelAxis2->setText(IndependentAxis() == 1 ? "Z-Axis Index Signal" : "Y-Axis Index Signal");
}

int TForm3DGraphOptionsPreset::PlotStyle() const { return Chosen(PlotStyleButtons); }

// An index other than 0 or 1 is ignored and the present choice stays, so passing -1 doesn't clear
// the group.
void TForm3DGraphOptionsPreset::SetPlotStyle(int index) {
  if (index == 0 || index == 1) PlotStyleButtons[static_cast<std::size_t>(index)]->setChecked(true);
}

int TForm3DGraphOptionsPreset::IndependentAxis() const { return Chosen(YorZButtons); }

// Switching a button on raises toggled, which updates LabelAxis2 as well; setting the choice
// already made raises nothing and changes nothing.
void TForm3DGraphOptionsPreset::SetIndependentAxis(int index) {
  if (index == 0 || index == 1) YorZButtons[static_cast<std::size_t>(index)]->setChecked(true);
}

}  // namespace zantrax
