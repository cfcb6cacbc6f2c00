#include "zantrax/instrument_views/schematicVis.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolTip>

#include "zantrax/core/Utilities.h"
#include "zantrax/projects/AppServices.h"

namespace zantrax {

namespace {

constexpr int kCompactWidth = 212, kShownHeight = 456, kCollapsedHeight = 412;
constexpr int kWideWidth = 460, kWideHeight = 450;
constexpr int kFixedItem = 2;

QCheckBox* Check(QWidget* parent, const char* name, const char* caption, int x, int y,
                 int width = 204) {
  auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
  box->setObjectName(name);
  box->setGeometry(x, y, width, 20);
  return box;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption, int x, int y,
                    int width) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  button->setObjectName(name);
  button->setGeometry(x, y, width, 24);
  return button;
}

QLineEdit* Edit(QWidget* parent, const char* name, int x, int y, int width = 90) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setGeometry(x, y, width, 22);
  return edit;
}

QString Text(const CString& text) { return QString::fromStdString(text); }
CString Text(const QLineEdit* edit) { return CString(edit->text().toStdString()); }

}  // namespace

VisRadioGroup::VisRadioGroup(QWidget* parent, const char* name, const char* caption,
                             std::initializer_list<const char*> items, int x, int y, int width,
                             int columns)
    : m_box(new QGroupBox(QString::fromUtf8(caption), parent)), m_buttons(new QButtonGroup(m_box)) {
  m_box->setObjectName(name);
  const int columnWidth = (width - 12) / columns;
  int index = 0;
  for (const char* item : items) {
    auto* radio = new QRadioButton(QString::fromUtf8(item), m_box);
    radio->setGeometry(6 + columnWidth * (index % columns), 20 + 18 * (index / columns),
                       columnWidth, 18);
    m_buttons->addButton(radio, index++);
  }
  const int rows = (index + columns - 1) / columns;
  m_box->setGeometry(x, y, width, 24 + 18 * rows);
}

int VisRadioGroup::ItemIndex() const { return m_buttons->checkedId(); }

void VisRadioGroup::SetItemIndex(int index) {
  if (QAbstractButton* button = m_buttons->button(index)) button->setChecked(true);
}

TFormSchematicVis::TFormSchematicVis(QWidget* parent) : QDialog(parent) {
  setObjectName("TFormSchematicVis");
  setWindowTitle("Animated Schematic Visualizations");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

  // The show-switches and option buttons of the compact layout.
  int y = 8;
  auto row = [&y](int step = 22) {
    const int at = y;
    y += step;
    return at;
  };
  ctlShowVoltage = Check(this, "ctlShowVoltage", "Show Node Voltages Graphically", 8, row());
  ctlShowVoltageText = Check(this, "ctlShowVoltageText", "Show Node Voltage Text", 8, row());
  ButtonVoltOptions = Button(this, "ButtonVoltOptions", "Voltage Options -->", 8, row(30), 190);
  ctlShowCurrent = Check(this, "ctlShowCurrent", "Show Branch Currents Graphically", 8, row());
  ctlShowCurrentText = Check(this, "ctlShowCurrentText", "Show Branch Current Text", 8, row());
  ButtonCurrentOptions =
      Button(this, "ButtonCurrentOptions", "Current Options -->", 8, row(30), 190);
  ctlShowPower = Check(this, "ctlShowPower", "Show Part Power (color parts)", 8, row());
  ctlShowPowerText = Check(this, "ctlShowPowerText", "Show Part Power Text", 8, row());
  ButtonPowerOptions = Button(this, "ButtonPowerOptions", "Power Options -->", 8, row(30), 190);
  CheckBoxDigGraphics =
      Check(this, "CheckBoxDigGraphics", "Show Digital State Graphically", 8, row());
  CheckBoxDigText = Check(this, "CheckBoxDigText", "Show Digital State Text", 8, row());
  ButtonDigitalOptions =
      Button(this, "ButtonDigitalOptions", "Digital Options -->", 8, row(30), 190);
  CheckBoxShowMeterText = Check(this, "CheckBoxShowMeterText", "Show Meter Text", 8, y, 160);
  LMDButtonMeterTextHelp = Button(this, "LMDButtonMeterTextHelp", "?", 172, row(30), 24);
  auto* sampleLabel = new QLabel("Sample Period", this);
  sampleLabel->setGeometry(8, row(20), 120, 18);
  InputFrameSamplePeriod = Edit(this, "InputFrameSamplePeriod", 8, y, 150);
  LMDButtonSample = Button(this, "LMDButtonSample", "?", 172, row(34), 24);
  for (QPushButton* help : {LMDButtonSample, LMDButtonMeterTextHelp})
    help->setToolTip("Press for quick help");
  ButtonCollapse = Button(this, "ButtonCollapse", "<-- Collapse", 8, row(30), 190);
  ctlOK = Button(this, "ctlOK", "&Ok", 8, y, 60);
  ctlCancel = Button(this, "ctlCancel", "&Cancel", 72, y, 60);
  ctlHelp = Button(this, "ctlHelp", "&Help", 136, y, 60);
  ctlHelp->setEnabled(false);
  ctlOK->setDefault(true);

  PageControlSettings = new QTabWidget(this);
  PageControlSettings->setObjectName("PageControlSettings");
  PageControlSettings->setGeometry(214, 8, 240, 404);
  auto* voltage = new QWidget;
  auto* current = new QWidget;
  auto* power = new QWidget;
  auto* digital = new QWidget;
  PageControlSettings->addTab(voltage, "Voltage");
  PageControlSettings->addTab(current, "Current");
  PageControlSettings->addTab(power, "Power");
  PageControlSettings->addTab(digital, "Digital");

  const std::initializer_list<const char*> functions{
      "Instantaneous", "RMS", "Peak", "Average", "Absolute Average", "Peak to Peak"};
  const std::initializer_list<const char*> couplings{"DC (direct coupling)", "AC (un-coupled)"};
  ctlVoltageLog = Check(voltage, "ctlVoltageLog", "Use Log scale for wire color", 4, 2, 228);
  ctlVoltCenterZero = Check(voltage, "ctlVoltCenterZero", "Center range about zero", 4, 20, 228);
  ctlMinVoltageChoice =
      new VisRadioGroup(voltage, "ctlMinVoltageChoice", "Range Minimum",
                        {"Circuit Wide Minimum voltage", "Node Specific Minimum voltage",
                         "Fixed Minimum (given below)"},
                        4, 40, 228);
  ctlVoltMin = Edit(voltage, "ctlVoltMin", 12, 120);
  ctlMaxVoltageChoice =
      new VisRadioGroup(voltage, "ctlMaxVoltageChoice", "Range Maximum",
                        {"Circuit Wide Maximum voltage", "Node Specific Maximum voltage",
                         "Fixed Maximum (given below)"},
                        4, 146, 228);
  ctlVoltMax = Edit(voltage, "ctlVoltMax", 12, 226);
  ctlVoltCoupling =
      new VisRadioGroup(voltage, "ctlVoltCoupling", "Coupling", couplings, 4, 252, 228, 2);
  ctlVoltFunction =
      new VisRadioGroup(voltage, "ctlVoltFunction", "Function", functions, 4, 296, 228, 2);

  ctlMaxCurrentChoice =
      new VisRadioGroup(current, "ctlMaxCurrentChoice", "Range Maximum",
                        {"Circuit Wide Maximum Current", "Branch Specific Maximum Current",
                         "Fixed Maximum (given below)"},
                        4, 2, 228);
  ctlCurrentMax = Edit(current, "ctlCurrentMax", 12, 82);
  ctlCurrentColorLog =
      Check(current, "ctlCurrentColorLog", "Use Log scale for arrow color", 4, 106, 228);
  ctlCurrentSizeLog =
      Check(current, "ctlCurrentSizeLog", "Use Log scale for size of arrow", 4, 124, 228);
  ctlMinCurrentChoice =
      new VisRadioGroup(current, "ctlMinCurrentChoice", "Range Minimum",
                        {"Circuit Wide Minimum Current", "Branch Specific Minimum Current",
                         "Fixed Minimum (given below)"},
                        4, 144, 228);
  ctlCurrentMin = Edit(current, "ctlCurrentMin", 12, 224);
  ctlAmpCoupling =
      new VisRadioGroup(current, "ctlAmpCoupling", "Coupling", couplings, 4, 250, 228, 2);
  ctlAmpFunction =
      new VisRadioGroup(current, "ctlAmpFunction", "Function", functions, 4, 294, 228, 2);

  LMDCheckBox4 = Check(power, "LMDCheckBox4", "Use Log scale for part power", 4, 2, 228);
  LMDCheckBox4->setEnabled(false);
  ctlPowerFunction = new VisRadioGroup(
      power, "ctlPowerFunction", "Power Class",
      {"Real/Active (P) ", "Apparent (S) ", "Reactive (Q) ", "Power Factor "}, 4, 24, 228, 2);
  ctlMinPowerChoice =
      new VisRadioGroup(power, "ctlMinPowerChoice", "Range Minimum",
                        {"Circuit Wide Minimum wattage", "Part Specific Minimum wattage",
                         "Fixed Minimum (given below)"},
                        4, 90, 228);
  ctlPowerMin = Edit(power, "ctlPowerMin", 12, 170);
  ctlMaxPowerChoice =
      new VisRadioGroup(power, "ctlMaxPowerChoice", "Range Maximum",
                        {"Circuit Wide Maximum wattage", "Part Specific Maximum wattage",
                         "Fixed Maxmum (given below)"},
                        4, 196, 228);
  ctlPowerMax = Edit(power, "ctlPowerMax", 12, 276);

  RadioGroupDigUpdatePeriod = new VisRadioGroup(
      digital, "RadioGroupDigUpdatePeriod", "Digital Update Frequency",
      {"Show every state transition", "Only Display state at update intervals"}, 4, 4, 228);

  ctlVoltageLog->setEnabled(false);
  ctlVoltCenterZero->setEnabled(false);
  ctlCurrentColorLog->setEnabled(false);
  ctlCurrentSizeLog->setEnabled(false);
  BindRange(ctlMinVoltageChoice, ctlVoltMin);
  BindRange(ctlMaxVoltageChoice, ctlVoltMax);
  BindRange(ctlMinCurrentChoice, ctlCurrentMin);
  BindRange(ctlMaxCurrentChoice, ctlCurrentMax);
  BindRange(ctlMinPowerChoice, ctlPowerMin);
  BindRange(ctlMaxPowerChoice, ctlPowerMax);

  connect(ctlShowVoltage, &QCheckBox::toggled, this, [this] { ctlShowVoltageChange(); });
  connect(ctlShowCurrent, &QCheckBox::toggled, this, [this] { ctlShowCurrentChange(); });
  connect(ButtonVoltOptions, &QPushButton::clicked, this, [this] { ButtonVoltOptionsClick(); });
  connect(ButtonCurrentOptions, &QPushButton::clicked, this,
          [this] { ButtonCurrentOptionsClick(); });
  connect(ButtonPowerOptions, &QPushButton::clicked, this, [this] { ButtonPowerOptionsClick(); });
  connect(ButtonDigitalOptions, &QPushButton::clicked, this,
          [this] { ButtonDigitalOptionsClick(); });
  connect(ButtonCollapse, &QPushButton::clicked, this, [this] { ButtonCollapseClick(); });
  connect(ctlOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(ctlCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(LMDButtonSample, &QPushButton::clicked, this, [this] {
    QToolTip::showText(LMDButtonSample->mapToGlobal(QPoint(24, 0)), kSamplePeriodHelp,
                       LMDButtonSample);
  });
  connect(LMDButtonMeterTextHelp, &QPushButton::clicked, this, [this] {
    QToolTip::showText(LMDButtonMeterTextHelp->mapToGlobal(QPoint(24, 0)), kMeterTextHelp,
                       LMDButtonMeterTextHelp);
  });
  for (QLineEdit* edit :
       {ctlVoltMin, ctlVoltMax, ctlCurrentMin, ctlCurrentMax, ctlPowerMin, ctlPowerMax})
    edit->installEventFilter(this);
  resize(kCompactWidth, kShownHeight);
}

TFormSchematicVis::~TFormSchematicVis() {
  for (VisRadioGroup* group :
       {ctlMinVoltageChoice, ctlMaxVoltageChoice, ctlVoltCoupling, ctlVoltFunction,
        ctlMaxCurrentChoice, ctlMinCurrentChoice, ctlAmpCoupling, ctlAmpFunction, ctlPowerFunction,
        ctlMinPowerChoice, ctlMaxPowerChoice, RadioGroupDigUpdatePeriod})
    delete group;  // the boxes themselves are children of the pages
}

void TFormSchematicVis::BindRange(VisRadioGroup* group, QLineEdit* edit) {
  group->SetItemIndex(1);
  edit->setEnabled(false);
  connect(group->Buttons(), &QButtonGroup::idToggled, edit,
          [group, edit](int, bool) { edit->setEnabled(group->ItemIndex() == kFixedItem); });
}

bool TFormSchematicVis::eventFilter(QObject* watched, QEvent* event) {
  // The Delete key clears the selected text of a fixed-value edit.
  if (event->type() == QEvent::KeyRelease &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete)
    if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && edit->hasSelectedText())
      edit->del();
  return QDialog::eventFilter(watched, event);
}

void TFormSchematicVis::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TFormSchematicVis::FormShow() { resize(kCompactWidth, kShownHeight); }

void TFormSchematicVis::ShowPage(int page) {
  resize(kWideWidth, kWideHeight);
  PageControlSettings->setCurrentIndex(page);
}

void TFormSchematicVis::ButtonCollapseClick() { resize(kCompactWidth, kCollapsedHeight); }

void TFormSchematicVis::ctlShowVoltageChange() {
  ctlVoltageLog->setEnabled(ctlShowVoltage->isChecked());
  ctlVoltCenterZero->setEnabled(ctlShowVoltage->isChecked());
}

void TFormSchematicVis::ctlShowCurrentChange() {
  ctlCurrentSizeLog->setEnabled(ctlShowCurrent->isChecked());
  ctlCurrentColorLog->setEnabled(ctlShowCurrent->isChecked());
}

void TFormSchematicVis::Load(const DisplayOptionControls& c) {
  ctlShowVoltage->setChecked(c.showVoltage);
  ctlShowVoltageText->setChecked(c.showVoltageText);
  ctlVoltageLog->setChecked(c.voltageLog);
  ctlVoltCenterZero->setChecked(c.voltCenterZero);
  ctlVoltCoupling->SetItemIndex(c.voltCoupling);
  ctlVoltFunction->SetItemIndex(c.voltFunction);
  ctlMaxVoltageChoice->SetItemIndex(c.maxVoltageChoice);
  ctlMinVoltageChoice->SetItemIndex(c.minVoltageChoice);
  ctlVoltMax->setText(Text(c.voltMax));
  ctlVoltMin->setText(Text(c.voltMin));
  ctlShowCurrent->setChecked(c.showCurrent);
  ctlShowCurrentText->setChecked(c.showCurrentText);
  ctlCurrentColorLog->setChecked(c.currentColorLog);
  ctlCurrentSizeLog->setChecked(c.currentSizeLog);
  ctlAmpCoupling->SetItemIndex(c.ampCoupling);
  ctlAmpFunction->SetItemIndex(c.ampFunction);
  ctlMaxCurrentChoice->SetItemIndex(c.maxCurrentChoice);
  ctlMinCurrentChoice->SetItemIndex(c.minCurrentChoice);
  ctlCurrentMax->setText(Text(c.currentMax));
  ctlCurrentMin->setText(Text(c.currentMin));
  ctlShowPower->setChecked(c.showPower);
  ctlShowPowerText->setChecked(c.showPowerText);
  ctlPowerFunction->SetItemIndex(c.powerFunction);
  ctlMaxPowerChoice->SetItemIndex(c.maxPowerChoice);
  ctlMinPowerChoice->SetItemIndex(c.minPowerChoice);
  ctlPowerMax->setText(Text(c.powerMax));
  ctlPowerMin->setText(Text(c.powerMin));
  CheckBoxDigText->setChecked(c.digitalText);
  CheckBoxDigGraphics->setChecked(c.digitalGraphics);
  RadioGroupDigUpdatePeriod->SetItemIndex(c.digitalUpdatePeriod);
  CheckBoxShowMeterText->setChecked(c.showMeterText);
  InputFrameSamplePeriod->setText(Text(FormatEngineeringPrecision(c.samplePeriod, 4, false)));
  // The enabling follows the loaded ticks even when they did not change.
  ctlShowVoltageChange();
  ctlShowCurrentChange();
}

DisplayOptionControls TFormSchematicVis::Store() const {
  DisplayOptionControls c;
  c.showVoltage = ctlShowVoltage->isChecked();
  c.showVoltageText = ctlShowVoltageText->isChecked();
  c.voltageLog = ctlVoltageLog->isChecked();
  c.voltCenterZero = ctlVoltCenterZero->isChecked();
  c.voltCoupling = ctlVoltCoupling->ItemIndex();
  c.voltFunction = ctlVoltFunction->ItemIndex();
  c.maxVoltageChoice = ctlMaxVoltageChoice->ItemIndex();
  c.minVoltageChoice = ctlMinVoltageChoice->ItemIndex();
  c.voltMax = Text(ctlVoltMax);
  c.voltMin = Text(ctlVoltMin);
  c.showCurrent = ctlShowCurrent->isChecked();
  c.showCurrentText = ctlShowCurrentText->isChecked();
  c.currentColorLog = ctlCurrentColorLog->isChecked();
  c.currentSizeLog = ctlCurrentSizeLog->isChecked();
  c.ampCoupling = ctlAmpCoupling->ItemIndex();
  c.ampFunction = ctlAmpFunction->ItemIndex();
  c.maxCurrentChoice = ctlMaxCurrentChoice->ItemIndex();
  c.minCurrentChoice = ctlMinCurrentChoice->ItemIndex();
  c.currentMax = Text(ctlCurrentMax);
  c.currentMin = Text(ctlCurrentMin);
  c.showPower = ctlShowPower->isChecked();
  c.showPowerText = ctlShowPowerText->isChecked();
  c.powerFunction = ctlPowerFunction->ItemIndex();
  c.maxPowerChoice = ctlMaxPowerChoice->ItemIndex();
  c.minPowerChoice = ctlMinPowerChoice->ItemIndex();
  c.powerMax = Text(ctlPowerMax);
  c.powerMin = Text(ctlPowerMin);
  c.digitalText = CheckBoxDigText->isChecked();
  c.digitalGraphics = CheckBoxDigGraphics->isChecked();
  c.digitalUpdatePeriod = RadioGroupDigUpdatePeriod->ItemIndex();
  c.showMeterText = CheckBoxShowMeterText->isChecked();
  c.samplePeriod = ValueTextToDouble(InputFrameSamplePeriod->text().toStdString());
  return c;
}

bool RunSchematicVisDialog(DisplayOptionControls& controls, QWidget* parent) {
  TFormSchematicVis dialog(parent);
  dialog.Load(controls);
  if (dialog.exec() != QDialog::Accepted) return false;
  const bool autoPeriod = controls.autoSamplePeriod;
  controls = dialog.Store();
  controls.autoSamplePeriod = autoPeriod;
  return true;
}

void InstallSchematicVisDialog(QWidget* parent) {
  ProjectsContext::Get().editDisplayOptions = [parent](DisplayOptionControls& controls) {
    return RunSchematicVisDialog(controls, parent);
  };
}

}  // namespace zantrax
