/*
 * Edits a bus model's name, depth and description in a dialog, and runs the shared triggering and
 * power dialogs over a digital model's values. The bus dialog loads its members from busModel at
 * the first show, and OK takes the controls back through UpdateData before it rebuilds the model's
 * pins. The triggering and power functions come in two layers: one edits a struct of texts, the
 * other moves those texts between a model and the struct. Cancel changes neither texts nor model.
 */
#include "kettrin/DigitalValueDialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

#include <climits>

#include "ModelDialogControls.h"
#include "kettrin/LibraryValues.h"
#include "platform/Messages.h"
#include "skemora/CBehPin.h"
#include "skemora/CDigitalModel.h"
#include "skemora/TDynDevModel.h"

namespace kettrin {

using namespace model_dialogs;

namespace {

constexpr const char* kNotAnInteger = "Please enter an integer.";
constexpr const char* kBusCategory = "Bus";

std::string TooDeepMessage() {
  return "The depth of a bus can be at most " + std::to_string(kMaxBusDepth) + " wires.";
}

std::string PinName(const char* stem, int index) { return stem + std::to_string(index); }

}  // namespace

CEditBusModelDlg::CEditBusModelDlg(int mode, QWidget* parent) : QDialog(parent) {
  // Mode 1 starts without a model. One has to be put in busModel before the first show, since the
  // values are loaded just once; if it stays null, OK still closes the dialog and the result is in
  // depth, busName and description alone.
  if (mode != 1) busModel = std::make_unique<skemora::TBusModel>();
  setWindowTitle("Edit Bus Model");
  auto* grid = new QGridLayout(this);
  int row = 0;
  const auto labelled = [&](const char* label, QWidget* control) {
    auto* text = new QLabel(label, this);
    text->setBuddy(control);
    grid->addWidget(text, row++, 0, 1, 2);
    grid->addWidget(control, row++, 0, 1, 2);
  };
  nameEdit_ = new QLineEdit(this);
  nameEdit_->setObjectName(ControlName(kBusName));
  labelled("Bus Name", nameEdit_);
  depthEdit_ = new QLineEdit(this);
  depthEdit_->setObjectName(ControlName(kDepth));
  // The validator blocks letters while typing but lets unfinished input such as an empty field or
  // a lone "-" stand, so UpdateData has to parse the text again.
  depthEdit_->setValidator(new QIntValidator(INT_MIN, INT_MAX, depthEdit_));
  labelled("Depth of Bus (number of wires passing through)", depthEdit_);
  descriptionEdit_ = new QPlainTextEdit(this);
  descriptionEdit_->setObjectName(ControlName(kDescription));
  descriptionEdit_->setTabChangesFocus(true);
  labelled("Description", descriptionEdit_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  QPushButton* ok = MakeButton(this, "OK", kOk);
  ok->setDefault(true);
  QPushButton* cancel = MakeButton(this, "Cancel", kCancel);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  grid->addLayout(buttons, row++, 0, 1, 2);
  connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  resize(350, 230);
}

CEditBusModelDlg::~CEditBusModelDlg() = default;

void CEditBusModelDlg::showEvent(QShowEvent* event) {
  // A dialog hidden and shown again keeps what was typed, because the load happens once.
  if (!initialised_) OnInitDialog();
  QDialog::showEvent(event);
}

void CEditBusModelDlg::OnInitDialog() {
  initialised_ = true;
  if (busModel) {
    // A bus has one input and one output pin per wire, so 16 pins give a depth of 8. This is the
    // inverse of the pin building in OnOK.
    depth = busModel->GetModelPinCount() / 2;
    busName = busModel->title;
    description = busModel->description;
  }
  UpdateData(true);
}

// When reading the controls, both depth checks come before the first assignment, so a false result
// leaves the three members as they were, with the focus on the depth field for another try.
bool CEditBusModelDlg::UpdateData(bool toControls) {
  if (toControls) {
    depthEdit_->setText(QString::number(depth));
    nameEdit_->setText(ToQ(busName));
    descriptionEdit_->setPlainText(ToQ(description));
    return true;
  }
  bool isInteger = false;
  // Parsing into a wider type lets a number such as 3000000000 be recognised and refused by the
  // range test instead of failing to fit an int.
  const long long typed = depthEdit_->text().trimmed().toLongLong(&isInteger);
  if (!isInteger || typed < INT_MIN || typed > INT_MAX) {
    platform::Alert(kNotAnInteger);
    depthEdit_->setFocus();
    depthEdit_->selectAll();
    return false;
  }
  if (typed > kMaxBusDepth) {
    platform::Alert(TooDeepMessage());
    depthEdit_->setFocus();
    depthEdit_->selectAll();
    return false;
  }
  depth = static_cast<int>(typed);
  busName = FromQ(nameEdit_->text());
  description = FromQ(descriptionEdit_->toPlainText());
  return true;
}

void CEditBusModelDlg::OnOK() {
  // A refused depth keeps the dialog open and the model unchanged.
  if (!UpdateData(false)) return;
  if (busModel) {
    skemora::TBusModel& bus = *busModel;
    // The pins are built anew at every OK, even with the same depth, so nothing set on the earlier
    // pins carries over.
    bus.pins.DeleteAll();
    const auto append = [&bus](const std::string& name, int number) {
      auto* pin = new skemora::CBehPin(name, name);
      pin->ordinal = number;
      pin->owner = &bus;
      pin->Retain();
      // Add returns the pin's position, which the pin keeps as its own list index.
      pin->SetListIndex(bus.pins.Add(pin));
    };
    for (int i = 0; i < depth; ++i) append(PinName("in", i), i);
    // Ordinals run on after the inputs while the names start again at 0: depth 3 gives in0 to in2
    // with ordinals 0 to 2, then out0 to out2 with 3 to 5.
    for (int i = depth; i < 2 * depth; ++i) append(PinName("out", i - depth), i);
    bus.title = busName;
    bus.description = description;
    bus.category = kBusCategory;
  }
  accept();
}

bool EditTriggeringTexts(skemora::TriggeringEdit& texts, QWidget* parent) {
  skemora::CEditTriggeringDlg dialog(texts, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  texts = dialog.Edit();
  return true;
}

bool EditPowerTexts(skemora::PowerEdit& texts, QWidget* parent) {
  skemora::CEditPowerDlg dialog(texts, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  texts = dialog.Edit();
  return true;
}

bool EditTriggeringValues(skemora::TDynDevModel& model, QWidget* parent) {
  // The braces fill TriggeringEdit by position, so this order has to follow its declaration: pulse
  // width comes before maximum frequency here, unlike in the assignments below.
  skemora::TriggeringEdit texts{model.setupTime.GetGivenText(), model.holdTime.GetGivenText(),
                                model.pulseWidth.GetGivenText(), model.maxFrequency.GetGivenText()};
  if (!EditTriggeringTexts(texts, parent)) return false;
  SetText(model.setupTime, texts.setupTime);
  SetText(model.holdTime, texts.holdTime);
  SetText(model.maxFrequency, texts.maxFrequency);
  SetText(model.pulseWidth, texts.pulseWidth);
  return true;
}

// The dialog's names differ from the model's in places: cin goes to CapIn and icc to staticI.
bool EditPowerValues(skemora::CDigitalModel& model, QWidget* parent) {
  skemora::PowerEdit texts = skemora::PowerEditOf(model);
  if (!EditPowerTexts(texts, parent)) return false;
  SetText(model.CapIn, texts.cin);
  SetText(model.CPD, texts.cpd);
  SetText(model.staticI, texts.icc);
  SetText(model.Iih, texts.iih);
  SetText(model.Iil, texts.iil);
  SetText(model.Ioh, texts.ioh);
  SetText(model.Iol, texts.iol);
  return true;
}

}  // namespace kettrin
