/*
 * Puts the display options of a circuit on two modal forms, one for scaling and one for what is
 * shown, and turns the widgets back into options. A form keeps the options it was built with, and
 * its Options() starts from that copy, so fields without a widget on that form come back as they
 * went in. The Edit functions tie this together: they build the form, run it, and write to the
 * caller's options only after it was accepted. The fixed limits pass through as typed text, with
 * no check that they are numbers.
 */
#include "skemora/StateDisplayForms.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <string>

#include "DialogParts.h"

namespace skemora {

namespace {

// The id goes into the object name alone, so 3069 gives "check3069". Nothing is connected to the
// box: its state is read when Options() runs. The layout gives the box its parent, which later
// deletes it.
QCheckBox* Check(QLayout& layout, const char* text, int id, bool on) {
  auto* box = new QCheckBox(text);
  box->setObjectName(QStringLiteral("check%1").arg(id));
  box->setChecked(on);
  layout.addWidget(box);
  return box;
}

// What one scaling group shows: its heading, the three range radios (circuit's, item's,
// fixed) and the edits of the fixed maximum and minimum.
struct GroupLayout {
  const char* heading;
  const char* radios[3];
  // These ids only name the widgets; which range a radio stands for comes from its place in the
  // array.
  int radioIds[3];
  int maximumId;
  int minimumId;
};

// The position is the key: 0 voltage, 1 current, 2 power, the same order as the range and fixed
// arrays in the dialog's constructor and in Options(). Reordering one of them alone would put,
// say, the current limits under the voltage heading.
constexpr GroupLayout kGroups[3] = {
    {"Voltage Scaling",
     {"Use circuit's max and min voltage", "Use wire's max and min voltage",
      "Use fixed max and min voltage"},
     {3023, 3080, 2656},
     3021,
     3022},
    {"Branch Current Scaling",
     {"Use circuit's max and min current", "Use branch's max and min current",
      "Use fixed max and min current"},
     {3024, 3077, 2662},
     3025,
     3027},
    {"Part Power Scaling",
     {"Use circuit's max and min Power", "Use part's max and min power",
      "Use fixed max and min power"},
     {3032, 3084, 2664},
     3094,
     3092},
};

QLineEdit* FixedEdit(QFormLayout& form, const char* label, int id, const std::string& text) {
  auto* edit = new QLineEdit(QString::fromStdString(text));
  edit->setObjectName(QStringLiteral("edit%1").arg(id));
  form.addRow(label, edit);
  return edit;
}

}  // namespace

CCircuitStateDisplayDlg::CCircuitStateDisplayDlg(const StateDisplayOptions& options,
                                                 bool showOverride, QWidget* parent)
    : QDialog(parent), options_(options) {
  setWindowTitle("Circuit State Display Options");
  setObjectName("dialog677");
  auto* layout = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout;
  layout->addLayout(columns);
  const std::int16_t range[3] = {options.voltageRange, options.currentRange, options.powerRange};
  // Pointers into the caller's options, used up within this constructor, as the edits get copies
  // of the texts. The second index is 0 for the maximum and 1 for the minimum, as in Options().
  const std::string* fixed[3][2] = {{&options.fixedVoltageMax, &options.fixedVoltageMin},
                                    {&options.fixedCurrentMax, &options.fixedCurrentMin},
                                    {&options.fixedPowerMax, &options.fixedPowerMin}};
  // The column layouts are kept past the loop because the check boxes differ from group to group
  // and are added below the common part afterwards.
  QVBoxLayout* inner[3] = {};
  for (int g = 0; g < 3; ++g) {
    const GroupLayout& shape = kGroups[g];
    groups_[g] = new QGroupBox(shape.heading);
    inner[g] = new QVBoxLayout(groups_[g]);
    inner[g]->addWidget(new QLabel("Max/Min Choices"));
    ranges_[g] = new QButtonGroup(this);
    for (int k = 0; k < 3; ++k) {
      auto* radio = new QRadioButton(shape.radios[k]);
      radio->setObjectName(QStringLiteral("radio%1").arg(shape.radioIds[k]));
      // The button id is the stored range value itself, so checkedId() can go straight back into
      // the options.
      ranges_[g]->addButton(radio, k);
      inner[g]->addWidget(radio);
    }
    // A stored range that has no radio, such as 7, finds no button and leaves the group with
    // nothing checked, which Options() treats as no change.
    if (QAbstractButton* chosen = ranges_[g]->button(range[g])) chosen->setChecked(true);
    auto* form = new QFormLayout;
    maxima_[g] = FixedEdit(*form, "Fixed Maximum", shape.maximumId, *fixed[g][0]);
    minima_[g] = FixedEdit(*form, "Fixed Minimum", shape.minimumId, *fixed[g][1]);
    inner[g]->addLayout(form);
    columns->addWidget(groups_[g]);
  }
  zeroVoltageMidpoint_ =
      Check(*inner[0], "Use zero (ground) as midpoint", 3069, options.zeroVoltageMidpoint);
  zeroVoltageMinimum_ =
      Check(*inner[0], "Use zero (ground) as minimum", 3074, options.zeroVoltageMinimum);
  logWireColour_ = Check(*inner[0], "Use Log scale for wire color", 3062, options.logWireColour);
  // Hidden and disabled, but the box still takes the stored value and hands it back, so the option
  // survives an OK.
  logBulgeSize_ = Check(*inner[0], "Use Log scale for size of bulge", 3060, options.logBulgeSize);
  logBulgeSize_->setEnabled(false);
  logBulgeSize_->hide();
  zeroCurrentMinimum_ = Check(*inner[1], "Use zero for minimum", 3100, options.zeroCurrentMinimum);
  logArrowSize_ = Check(*inner[1], "Use Log scale for size of arrow", 3065, options.logArrowSize);
  logArrowColour_ = Check(*inner[1], "Use Log scale for arrow color", 3067, options.logArrowColour);
  zeroPowerMinimum_ = Check(*inner[2], "Use zero for minimum", 3087, options.zeroPowerMinimum);
  zeroPowerMidpoint_ = Check(*inner[2], "Use zero for midpoint", 3098, options.zeroPowerMidpoint);
  logPartColour_ = Check(*inner[2], "Use Log scale for part color", 3096, options.logPartColour);
  // The columns hold different numbers of visible boxes; the stretch takes up the spare height at
  // the bottom and keeps the widgets packed at the top.
  for (QVBoxLayout* column : inner) column->addStretch(1);
  override_ =
      Check(*layout, "Override Default Scaling Options", 3108, options.overrideDefaultScaling);
  // The box is a child of the dialog by now, so making it visible cannot open it as a window of
  // its own. When hidden it still carries overrideDefaultScaling through to Options().
  override_->setVisible(showOverride);
  layout->addWidget(dialog_parts::NumberedOkCancel(*this));
}

StateDisplayOptions CCircuitStateDisplayDlg::Options() const {
  StateDisplayOptions out = options_;
  std::int16_t* range[3] = {&out.voltageRange, &out.currentRange, &out.powerRange};
  std::string* fixed[3][2] = {{&out.fixedVoltageMax, &out.fixedVoltageMin},
                              {&out.fixedCurrentMax, &out.fixedCurrentMin},
                              {&out.fixedPowerMax, &out.fixedPowerMin}};
  for (int g = 0; g < 3; ++g) {
    // checkedId() is -1 while nothing is checked. Storing that would turn an unlisted range of 7
    // into -1; skipping it keeps the 7 copied from options_.
    if (ranges_[g]->checkedId() >= 0)
      *range[g] = static_cast<std::int16_t>(ranges_[g]->checkedId());
    *fixed[g][0] = maxima_[g]->text().toStdString();
    *fixed[g][1] = minima_[g]->text().toStdString();
  }
  out.zeroVoltageMidpoint = zeroVoltageMidpoint_->isChecked();
  out.zeroVoltageMinimum = zeroVoltageMinimum_->isChecked();
  out.logWireColour = logWireColour_->isChecked();
  out.logBulgeSize = logBulgeSize_->isChecked();
  out.zeroCurrentMinimum = zeroCurrentMinimum_->isChecked();
  out.logArrowSize = logArrowSize_->isChecked();
  out.logArrowColour = logArrowColour_->isChecked();
  out.zeroPowerMinimum = zeroPowerMinimum_->isChecked();
  out.zeroPowerMidpoint = zeroPowerMidpoint_->isChecked();
  out.logPartColour = logPartColour_->isChecked();
  out.overrideDefaultScaling = override_->isChecked();
  return out;
}

CSteadyStateDisplayDlg::CSteadyStateDisplayDlg(const StateDisplayOptions& options, QWidget* parent)
    : QDialog(parent), options_(options) {
  setWindowTitle("Steady State Display");
  setObjectName("dialog3207");
  auto* layout = new QVBoxLayout(this);
  nodeVoltages_ = Check(*layout, "Show Node Voltages", 2377, options.nodeVoltages);
  voltageTexts_ = Check(*layout, "Show Voltage Text", 2387, options.voltageTexts);
  branchCurrents_ = Check(*layout, "Show Branch Currents", 2384, options.branchCurrents);
  currentTexts_ = Check(*layout, "Show Current Text", 2389, options.currentTexts);
  partPower_ = Check(*layout, "Show Part Power", 2392, options.partPower);
  powerTexts_ = Check(*layout, "Show Power Text", 2395, options.powerTexts);
  layout->addWidget(dialog_parts::NumberedOkCancel(*this));
}

// The scaling fields come unchanged from options_, so this form and the scaling form can be run in
// turn on the same options without undoing each other's work.
StateDisplayOptions CSteadyStateDisplayDlg::Options() const {
  StateDisplayOptions out = options_;
  out.nodeVoltages = nodeVoltages_->isChecked();
  out.voltageTexts = voltageTexts_->isChecked();
  out.branchCurrents = branchCurrents_->isChecked();
  out.currentTexts = currentTexts_->isChecked();
  out.partPower = partPower_->isChecked();
  out.powerTexts = powerTexts_->isChecked();
  return out;
}

// True means the form was accepted, not that a value differs. The widgets are read after exec()
// has returned, which works because the dialog lives until the end of the function.
bool QtStateDisplayDialogs::EditSteadyState(StateDisplayOptions& options) {
  CSteadyStateDisplayDlg dialog(options, QApplication::activeWindow());
  if (dialog.exec() != QDialog::Accepted) return false;
  options = dialog.Options();
  return true;
}

// The false hides the override box, so overrideDefaultScaling returns with the value it came with.
bool QtStateDisplayDialogs::EditScaling(StateDisplayOptions& options) {
  CCircuitStateDisplayDlg dialog(options, false, QApplication::activeWindow());
  if (dialog.exec() != QDialog::Accepted) return false;
  options = dialog.Options();
  return true;
}

}  // namespace skemora
