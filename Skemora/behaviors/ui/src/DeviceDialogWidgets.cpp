/*
 * Builds the property dialogs for non-linear parts, two-port data and markers, and runs them for
 * QtDeviceDialogs. A dialog's constructor copies an edit record into its widgets, exec() lets the
 * user change them, and Apply copies the widgets back. Apply runs only after exec() returns
 * Accepted, so a cancelled dialog leaves the caller's record as it was and the method returns
 * false. The digital probe takes the same path, but its widgets are filled and read through
 * accessors, while input vectors and code models are handed on to their own run functions.
 */
#include "skemora/DeviceDialogWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/Messages.h"
#include "skemora/CodeModelDlgs.h"
#include "skemora/PrimitiveDialogWidgets.h"
#include "DialogParts.h"

namespace skemora {

using dialog_parts::AddOkCancel;
using dialog_parts::Label;
using dialog_parts::Q;

namespace {

// Serves both as the item text in the combo box and as the text Apply compares with, so both
// places must use this constant.
constexpr const char* kCubicSpline = "Cubic Spline";
constexpr const char* kPiecewiseLinear = "Piece-wise Linear";

}  // namespace

// Takes the captions from edit.kind and the values from the rest of the record. Widgets get a
// parent when they are added to a layout, so the dialog deletes them along with itself.
CNonLinearPropertiesDlg::CNonLinearPropertiesDlg(const NonLinearEdit& edit, QWidget* parent)
    : CPropertiesDialog(parent) {
  setWindowTitle("Non-linear Properties");
  static constexpr NonLinearKind kNone{0, "Name", "", "", "", "", ""};
  // A record with no kind falls back to kNone, which captions the name row "Name" and leaves the
  // other captions blank, so the lines below need no null test.
  const NonLinearKind& kind = edit.kind ? *edit.kind : kNone;
  auto* layout = new QVBoxLayout(this);

  auto* names = new QFormLayout;
  layout->addLayout(names);
  name_ = new QLineEdit(Q(edit.refName));
  name_->setObjectName("name");
  names->addRow(Label(kind.nameLabel, "nameLabel"), name_);
  layout->addWidget(Label(kind.nameRule, "nameRule"));
  layout->addWidget(Label(kind.definition, "definition"));

  auto* equation = new QFormLayout;
  layout->addLayout(equation);
  equation_ = new QLineEdit(Q(edit.equation));
  equation_->setObjectName("equation");
  equation->addRow(Label(kind.equationLabel, "equationLabel"), equation_);
  layout->addWidget(Label(kind.example, "example"));

  auto* fit = new QGridLayout;
  layout->addLayout(fit);
  interpolation_ = new QComboBox;
  interpolation_->setObjectName("interpolation");
  interpolation_->addItems({kCubicSpline, kPiecewiseLinear});
  // Index 0 is the cubic spline because addItems lists it first. Reordering the items means
  // changing this line, though not Apply, which goes by the text.
  interpolation_->setCurrentIndex(edit.cubicSpline ? 0 : 1);
  fit->addWidget(new QLabel("Interpolation"), 0, 0);
  fit->addWidget(interpolation_, 0, 1);
  useAbove_ = new QCheckBox("Use Above");
  useAbove_->setObjectName("useAbove");
  useAbove_->setChecked(edit.useAbove);
  above_ = new QLineEdit(Q(edit.above));
  above_->setObjectName("above");
  fit->addWidget(useAbove_, 1, 0);
  fit->addWidget(above_, 1, 1);
  useBelow_ = new QCheckBox("Use Below");
  useBelow_->setObjectName("useBelow");
  useBelow_->setChecked(edit.useBelow);
  below_ = new QLineEdit(Q(edit.below));
  below_->setObjectName("below");
  fit->addWidget(useBelow_, 2, 0);
  fit->addWidget(below_, 2, 1);

  layout->addWidget(Label(kind.columnHeader, "columnHeader"));
  data_ = new QPlainTextEdit(Q(edit.dataText));
  data_->setObjectName("data");
  layout->addWidget(data_);
  // "By Name": the table's title, kept but not shown.
  tableTitle_ = new QLineEdit(Q(edit.tableTitle));
  tableTitle_->setObjectName("tableTitle");
  tableTitle_->hide();
  layout->addWidget(tableTitle_);
  buttons_ = AddOkCancel(this, layout);
}

// The above and below texts are stored whether or not their boxes are checked, so switching a
// limit off does not lose its value. The hidden table title is read back like the visible fields.
void CNonLinearPropertiesDlg::Apply(NonLinearEdit& edit) const {
  edit.refName = name_->text().toStdString();
  edit.equation = equation_->text().toStdString();
  edit.cubicSpline = interpolation_->currentText() == kCubicSpline;
  edit.useAbove = useAbove_->isChecked();
  edit.useBelow = useBelow_->isChecked();
  edit.above = above_->text().toStdString();
  edit.below = below_->text().toStdString();
  edit.dataText = data_->toPlainText().toStdString();
  edit.tableTitle = tableTitle_->text().toStdString();
}

// Both forms build the full set of widgets; kTableOnly then hides the settings at the end. form_
// keeps the choice because Apply needs it to decide which fields to write.
CTwoPortDataDlg::CTwoPortDataDlg(const TwoPortEdit& edit, QWidget* parent, Form form)
    : CPropertiesDialog(parent), form_(form) {
  setWindowTitle(form == Form::kTableOnly ? "Two-port data" : "Two-Port data");
  auto* layout = new QVBoxLayout(this);
  // The settings above and below the table, in containers the table-only form hides whole.
  auto* settings = new QWidget;
  auto* top = new QFormLayout(settings);
  top->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(settings);
  name_ = new QLineEdit(Q(edit.refName));
  name_->setObjectName("refName");
  top->addRow("Part Reference Name", name_);
  unit_ = new QComboBox;
  unit_->setObjectName("units");
  // The items follow the order of kTwoPortUnits, so unitIndex is a position in that array, and
  // reordering the array changes what an existing index selects.
  for (const char* unit : kTwoPortUnits) unit_->addItem(unit);
  unit_->setCurrentIndex(edit.unitIndex);
  top->addRow("Frequency Units", unit_);

  auto* values = new QGroupBox("S Values");
  auto* valueRows = new QVBoxLayout(values);
  static constexpr const char* kFormats[] = {"Re/Im", "Mag/Ph", "dB/Ph"};
  for (int f = 0; f < 3; ++f) {
    formats_[f] = new QRadioButton(kFormats[f]);
    formats_[f]->setObjectName(QString("format%1").arg(f));
    // A format of 2 checks "dB/Ph". A value outside 0 to 2 leaves all three buttons unchecked.
    formats_[f]->setChecked(edit.format == f);
    valueRows->addWidget(formats_[f]);
  }
  valueRows->addWidget(new QLabel("Phase is in degrees"));
  layout->addWidget(values);

  layout->addWidget(Label("Frequency    S11         S12         S21         S22", "columnHeader"));
  table_ = new QPlainTextEdit(Q(edit.tableText));
  table_->setObjectName("table");
  table_->setLineWrapMode(QPlainTextEdit::NoWrap);
  layout->addWidget(table_);

  auto* below = new QWidget;
  auto* resistance = new QHBoxLayout(below);
  resistance->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(below);
  resistance_ = new QLineEdit(Q(edit.resistance));
  resistance_->setObjectName("resistance");
  resistance->addWidget(new QLabel("Resistance"));
  resistance->addWidget(resistance_);
  resistance->addWidget(new QLabel("Ohms"));
  buttons_ = AddOkCancel(this, layout);
  if (form == Form::kTableOnly) {
    // Hiding a container takes the rows inside it along. The list type is spelled out because
    // values is a QGroupBox* and the others are QWidget*, so no common element type could be
    // deduced.
    for (QWidget* hidden : std::initializer_list<QWidget*>{settings, values, below}) {
      hidden->setVisible(false);
      hidden->setEnabled(false);
    }
    table_->setFocus();
  }
}

// In the table-only form just tableText is written, and the caller's other fields keep their
// values.
void CTwoPortDataDlg::Apply(TwoPortEdit& edit) const {
  edit.tableText = table_->toPlainText().toStdString();
  if (form_ == Form::kTableOnly) return;
  edit.refName = name_->text().toStdString();
  edit.unitIndex = unit_->currentIndex();
  // -1 stands for no button checked and is replaced by the index of the checked one: with "Mag/Ph"
  // checked the loop leaves 1.
  edit.format = -1;
  for (int f = 0; f < 3; ++f)
    if (formats_[f]->isChecked()) edit.format = f;
  edit.resistance = resistance_->text().toStdString();
}

CMarkerPropertiesDlg::CMarkerPropertiesDlg(const MarkerEdit& edit, QWidget* parent)
    : CPropertiesDialog(parent) {
  setWindowTitle("Marker Properties");
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  title_ = new QLineEdit(Q(edit.partTitle));
  title_->setObjectName("partTitle");
  form->addRow("Part Title", title_);
  layout->addWidget(
      new QLabel("The name of the connected node/wire will be the part title's name."));
  layout->addWidget(new QLabel("Markers with the same name will be virtually connected."));

  // The new box has no parent yet; adding it to a layout afterwards gives it an owner.
  const auto check = [&](const char* text, const char* name, bool on) {
    auto* box = new QCheckBox(text);
    box->setObjectName(name);
    box->setChecked(on);
    return box;
  };
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  probe_ = check("Voltage Probe", "isProbe", edit.isProbe);
  grid->addWidget(probe_, 0, 0);
  enableIC_ = check("Initial Voltage (Transient)", "enableIC", edit.enableIC);
  ic_ = new QLineEdit(Q(edit.ic));
  ic_->setObjectName("ic");
  grid->addWidget(enableIC_, 1, 0);
  grid->addWidget(ic_, 1, 1);
  enableNodeset_ = check("Initial Guess (Nodeset)", "enableNodeset", edit.enableNodeset);
  nodeSet_ = new QLineEdit(Q(edit.nodeSet));
  nodeSet_->setObjectName("nodeSet");
  grid->addWidget(enableNodeset_, 2, 0);
  grid->addWidget(nodeSet_, 2, 1);
  port_ = check("Use as Subcircuit Port", "isSubcktPort", edit.isSubcktPort);
  grid->addWidget(port_, 3, 0);
  connector_ = check("Use as Page Connector", "isPageConnector", edit.isPageConnector);
  grid->addWidget(connector_, 4, 0);
  netName_ = check("Net Name (alias)", "isNetName", edit.isNetName);
  grid->addWidget(netName_, 5, 0);

  // The reading and the node index are kept hidden.
  auto* reading = new QLabel(Q(edit.reading));
  reading->setObjectName("reading");
  reading->hide();
  layout->addWidget(reading);
  // Neither this box nor the line edit below is kept in a member or read by Apply, so they have no
  // effect on the record.
  auto* nodeIndex = check("Set Node Index", "setNodeIndex", false);
  nodeIndex->setEnabled(false);
  nodeIndex->hide();
  auto* index = new QLineEdit;
  index->setObjectName("nodeIndex");
  index->setMaxLength(15);
  index->setEnabled(false);
  index->hide();
  layout->addWidget(nodeIndex);
  layout->addWidget(index);
  buttons_ = AddOkCancel(this, layout);
}

// AddOkCancel connects OK to QDialog::accept, which is virtual, so this override runs first. An
// empty error text lets the dialog close; otherwise the message is shown and the return keeps the
// dialog open with the entries intact. Cancel does not pass through this check.
void CMarkerPropertiesDlg::accept() {
  const std::string error = MarkerNameError(title_->text().toStdString());
  if (!error.empty()) {
    platform::Alert(error);
    return;
  }
  QDialog::accept();
}

// The flags are copied independently, so a marker can be both a probe and a subcircuit port. The
// initial voltage and nodeset texts are stored even when their boxes are off.
void CMarkerPropertiesDlg::Apply(MarkerEdit& edit) const {
  edit.partTitle = title_->text().toStdString();
  edit.isProbe = probe_->isChecked();
  edit.enableIC = enableIC_->isChecked();
  edit.ic = ic_->text().toStdString();
  edit.enableNodeset = enableNodeset_->isChecked();
  edit.nodeSet = nodeSet_->text().toStdString();
  edit.isSubcktPort = port_->isChecked();
  edit.isPageConnector = connector_->isChecked();
  edit.isNetName = netName_->isChecked();
}

bool QtDeviceDialogs::EditMarkerProperties(MarkerEdit& edit) {
  CMarkerPropertiesDlg dialog(edit, parent_);
  if (dialog.exec() != QDialog::Accepted) return false;
  dialog.Apply(edit);
  return true;
}

// This dialog's constructor takes no record, so the fields have to be set before exec() and read
// back here after it.
bool QtDeviceDialogs::EditDigitalProbeProperties(DigitalProbeEdit& edit) {
  CDigitalProbePropertiesDlg dialog(parent_);
  dialog.TitleEdit()->setText(Q(edit.partTitle));
  dialog.PortCheck()->setChecked(edit.useAsPort);
  if (dialog.exec() != QDialog::Accepted) return false;
  edit.partTitle = dialog.TitleEdit()->text().toStdString();
  edit.useAsPort = dialog.PortCheck()->isChecked();
  return true;
}

bool QtDeviceDialogs::EditNonLinear(NonLinearEdit& edit) {
  CNonLinearPropertiesDlg dialog(edit, parent_);
  if (dialog.exec() != QDialog::Accepted) return false;
  dialog.Apply(edit);
  return true;
}

// The form argument is left to the constructor's default.
bool QtDeviceDialogs::EditTwoPortData(TwoPortEdit& edit) {
  CTwoPortDataDlg dialog(edit, parent_);
  if (dialog.exec() != QDialog::Accepted) return false;
  dialog.Apply(edit);
  return true;
}

bool QtDeviceDialogs::EditInputVector(InputVectorEdit& edit) {
  return RunInputVectorDialog(edit, parent_);
}

bool QtDeviceDialogs::EditCodeModel(CodeModelEdit& edit) {
  return RunXSpiceModelDialog(edit, parent_);
}

}  // namespace skemora
