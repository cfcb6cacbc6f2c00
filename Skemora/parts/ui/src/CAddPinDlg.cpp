/*
 * Asks for a pin that the symbol or the model does not supply: its name, type, group and package
 * pin. Two constructors build two layouts over the same accessors: one where type and group can be
 * typed freely, and one where both are picked from fixed lists. The dialog only collects text; it
 * checks nothing, and the caller reads the accessors after exec() returns Accepted. Which group
 * widget exists decides where Group() reads.
 */
#include "skemora/CAddPinDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace skemora {

namespace {

// The display names of the part pin types, in their code order.
const QStringList& PinTypeNames() {
  // Built on the first call and then shared by both layouts, so a change here alters the choices
  // in both. The text itself is what PinType() returns, not an index.
  static const QStringList names{"Passive",          "Power (+)",
                                 "Power (-)",        "Input",
                                 "Output",           "Input/Output",
                                 "Tri-State Output", "High Impedance Output",
                                 "Open Collector Output", "Vcc",
                                 "Vdd",              "Ground"};
  return names;
}

const char* const kAddPinNote =
    "This dialog is used to add pins that aren't in the symbol or the model.  E.g. Power pins.";

// The button box is a child of the dialog, which deletes it. OK is the default button, so Enter
// confirms, and both buttons go straight to accept and reject with no validation between.
void AddOkCancel(QDialog* dialog, QVBoxLayout* layout) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  buttons->button(QDialogButtonBox::Ok)->setText("OK");
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  buttons->button(QDialogButtonBox::Cancel)->setText("Cancel");
  layout->addWidget(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

}  // namespace

CAddPinDlg::CAddPinDlg(LibraryForm, QWidget* parent) : QDialog(parent) {
  setWindowTitle("Add Pin");
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout();
  grid->addWidget(new QLabel("Pin Name", this), 0, 0);
  name_ = new QLineEdit(this);
  name_->setObjectName(QString::number(kLibraryPinNameEdit));
  grid->addWidget(name_, 0, 1);
  grid->addWidget(new QLabel("Pin Type", this), 1, 0);
  type_ = new QComboBox(this);
  type_->setObjectName(QString::number(kLibraryPinTypeCombo));
  type_->setEditable(true);
  // Text typed into the type box stays in its edit line and is not added to the list, yet
  // PinType() still returns it.
  type_->setInsertPolicy(QComboBox::NoInsert);
  type_->addItems(PinTypeNames());
  // Adding items to an empty combo box selects the first one, here "Passive". Index -1 and an
  // empty edit text undo that, so a type left alone comes back as an empty string.
  type_->setCurrentIndex(-1);
  type_->setEditText(QString());
  grid->addWidget(type_, 1, 1);
  grid->addWidget(new QLabel("Package Pin #", this), 2, 0);
  packagePin_ = new QLineEdit(this);
  packagePin_->setObjectName(QString::number(kLibraryPackagePinEdit));
  grid->addWidget(packagePin_, 2, 1);
  grid->addWidget(new QLabel("Group", this), 3, 0);
  groupEdit_ = new QLineEdit(this);
  groupEdit_->setObjectName(QString::number(kLibraryGroupEdit));
  grid->addWidget(groupEdit_, 3, 1);
  grid->addWidget(new QLabel("COM for shared pins", this), 3, 2);
  layout->addLayout(grid);
  auto* note = new QLabel(kAddPinNote, this);
  note->setWordWrap(true);
  layout->addWidget(note);
  AddOkCancel(this, layout);
  setTabOrder(name_, type_);
  setTabOrder(type_, packagePin_);
  setTabOrder(packagePin_, groupEdit_);
}

CAddPinDlg::CAddPinDlg(const std::vector<std::string>& groups, QWidget* parent) : QDialog(parent) {
  setWindowTitle("Add Pin");
  auto* layout = new QVBoxLayout(this);
  auto* note = new QLabel(kAddPinNote, this);
  note->setWordWrap(true);
  layout->addWidget(note);
  auto* grid = new QGridLayout();
  grid->addWidget(new QLabel("Pin Name", this), 0, 0);
  name_ = new QLineEdit(this);
  name_->setObjectName(QString::number(kPinNameEdit));
  grid->addWidget(name_, 0, 1);
  grid->addWidget(new QLabel("Pin Type", this), 1, 0);
  type_ = new QComboBox(this);
  type_->setObjectName(QString::number(kPinTypeList));
  type_->addItems(PinTypeNames());
  grid->addWidget(type_, 1, 1);
  grid->addWidget(new QLabel("Group", this), 2, 0);
  group_ = new QComboBox(this);
  group_->setObjectName(QString::number(kGroupList));
  // "COM" is added first and is therefore the preselected group; the caller's groups follow in the
  // order given. With an empty vector it is the one choice.
  group_->addItem("COM");
  for (const std::string& g : groups) group_->addItem(QString::fromStdString(g));
  grid->addWidget(group_, 2, 1);
  grid->addWidget(new QLabel("Package Pin #", this), 3, 0);
  packagePin_ = new QLineEdit(this);
  packagePin_->setObjectName(QString::number(kPackagePinEdit));
  grid->addWidget(packagePin_, 3, 1);
  layout->addLayout(grid);
  AddOkCancel(this, layout);
}

std::string CAddPinDlg::PinName() const { return name_->text().toStdString(); }
std::string CAddPinDlg::PinType() const { return type_->currentText().toStdString(); }
std::string CAddPinDlg::Group() const {
  // The layout with the fixed list creates group_, the free-text layout creates groupEdit_, so
  // testing group_ picks the widget that exists. A new layout has to create one of the two before
  // this is called.
  return (group_ ? group_->currentText() : groupEdit_->text()).toStdString();
}
std::string CAddPinDlg::PackagePin() const { return packagePin_->text().toStdString(); }

}  // namespace skemora
