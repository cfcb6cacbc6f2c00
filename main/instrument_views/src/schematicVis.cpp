/*
 * Runs the dialog for the schematic's animated display options, whose controls come from
 * VisOptionControls. InstallSchematicVisDialog registers a callback in ProjectsContext; calling it
 * loads the caller's options into a new dialog and copies them back only if the user accepts. The
 * settings pages lie to the right and are revealed or hidden by resizing the window.
 */
#include "zantrax/instrument_views/schematicVis.h"

#include <QPushButton>
#include <QTabWidget>

#include "zantrax/projects/AppServices.h"

namespace zantrax {

namespace {

// The pages start at x = 214, so a width of 212 cuts them off, while 460 takes in their right edge
// at 214 + 240 = 454.
constexpr int kCompactWidth = 212, kShownHeight = 456, kCollapsedHeight = 412;
constexpr int kWideWidth = 460, kWideHeight = 450;

constexpr VisFormNames kDialogNames{
    "ButtonVoltOptions",    "ButtonCurrentOptions", "ButtonPowerOptions",
    "ButtonDigitalOptions", "Voltage Options -->",  "Current Options -->",
    "Power Options -->",    "Digital Options -->",  "ctlVoltMin",
    "ctlVoltMax",           "ctlCurrentMin",        "ctlCurrentMax",
    "ctlPowerMin",          "ctlPowerMax",          "RadioGroupDigUpdatePeriod",
    kMeterTextHelp,
};

QPushButton* SchematicVisButton(QWidget* parent, const char* name, const char* caption, int x, int y,
                    int width) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  button->setObjectName(name);
  button->setGeometry(x, y, width, 24);
  return button;
}

}  // namespace

TFormSchematicVis::TFormSchematicVis(QWidget* parent)
    : QDialog(parent),
      // The couplings in one column and rows of 16: the pages keep the dialog's size and
      // still show every caption whole.
      VisOptionControls(this, kDialogNames, {8, 8, 204, QRect(214, 8, 240, 404), 1, 2, 16}) {
  setObjectName("TFormSchematicVis");
  setWindowTitle("Animated Schematic Visualizations");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

  const int y = ColumnBottom();
  ButtonCollapse = SchematicVisButton(this, "ButtonCollapse", "<-- Collapse", 8, y, 190);
  ctlOK = SchematicVisButton(this, "ctlOK", "&Ok", 8, y + 30, 60);
  ctlCancel = SchematicVisButton(this, "ctlCancel", "&Cancel", 72, y + 30, 60);
  ctlHelp = SchematicVisButton(this, "ctlHelp", "&Help", 136, y + 30, 60);
  ctlHelp->setEnabled(false);
  ctlOK->setDefault(true);

  connect(ButtonVoltOptions, &QPushButton::clicked, this, [this] { ButtonVoltOptionsClick(); });
  connect(ButtonCurrentOptions, &QPushButton::clicked, this,
          [this] { ButtonCurrentOptionsClick(); });
  connect(ButtonPowerOptions, &QPushButton::clicked, this, [this] { ButtonPowerOptionsClick(); });
  connect(ButtonDigitalOptions, &QPushButton::clicked, this,
          [this] { ButtonDigitalOptionsClick(); });
  connect(ButtonCollapse, &QPushButton::clicked, this, [this] { ButtonCollapseClick(); });
  connect(ctlOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(ctlCancel, &QPushButton::clicked, this, &QDialog::reject);
  resize(kCompactWidth, kShownHeight);
}

// Every show event puts the dialog back to its compact size, whichever page was open before.
void TFormSchematicVis::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TFormSchematicVis::FormShow() { resize(kCompactWidth, kShownHeight); }

// Widens the window first, since the chosen page lies outside the compact width.
void TFormSchematicVis::ShowPage(int page) {
  resize(kWideWidth, kWideHeight);
  PageControlSettings->setCurrentIndex(page);
}

void TFormSchematicVis::ButtonCollapseClick() { resize(kCompactWidth, kCollapsedHeight); }

// Returns false and leaves controls unchanged unless the dialog is accepted.
bool RunSchematicVisDialog(DisplayOptionControls& controls, QWidget* parent) {
  TFormSchematicVis dialog(parent);
  dialog.Load(controls);
  if (dialog.exec() != QDialog::Accepted) return false;
  // Store() replaces the whole structure, so the caller's autoSamplePeriod is set aside here and
  // put back afterwards.
  const bool autoPeriod = controls.autoSamplePeriod;
  controls = dialog.Store();
  controls.autoSamplePeriod = autoPeriod;
  return true;
}

void InstallSchematicVisDialog(QWidget* parent) {
  // The callback keeps the parent pointer itself, so a non-null parent must live as long as the
  // callback is installed.
  ProjectsContext::Get().editDisplayOptions = [parent](DisplayOptionControls& controls) {
    return RunSchematicVisDialog(controls, parent);
  };
}

}  // namespace zantrax
