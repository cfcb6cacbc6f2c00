/*
 * Shows the options for drawing simulation values on the schematic and keeps them in step with the
 * active project. Tables of member pointers tie the controls to the project's fields, and the
 * constructor loops over them to connect one handler per control. The handlers look up the active
 * project at each event, store the new value and have the display refreshed or its ranges reset.
 * Loading a project sets m_loading, which stops most of them from writing the loaded values back.
 * The panel has a narrow and an expanded form, and its width is changed through callbacks from the
 * host.
 */
#include "zantrax/instrument_views/EmbeddedVis.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <array>
#include <cmath>

#include "platform/Messages.h"
#include "platform/Text.h"
#include "zantrax/core/Utilities.h"
#include "zantrax/instrument_views/Inputvoltage1.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"

namespace zantrax {

namespace {

// The texts fill VisFormNames by position, so their order has to follow its fields.
constexpr VisFormNames kPanelNames{
    "LMDButtonVoltageOptions",
    "LMDButtonCurrentOptions",
    "LMDButtonPowerOptions",
    "LMDButtonDigitalOptions",
    "Voltage Options",
    "Current Options",
    "Power Options",
    "Digital Options",
    "InputVFrameVMin",
    "InputVFrameVMax",
    "InputVFrameCmin",
    "InputVFrameCmax",
    "InputVFramePMin",
    "InputVFramePMax",
    "LMDRadioGroupDigUpdatePeriod",
    "When enabled and running the simulator, voltages will be displayed in voltmeters, and "
    "currents in ammeters.\nThe schematic voltmeter and ammeter settings are specified by the "
    "Voltage Options and Current Options respectively, NOT by the voltmeter and ammeter settings "
    "in the instrument panel.",
};

// The side panel's widths at a display scale of 1, and where the page control and its buttons
// sit: at the left edge over the switches while expanded, beyond the collapsed panel's edge.
constexpr int kCollapsedPanelWidth = 200, kExpandedPanelWidth = 241, kExpandedFormWidth = 245;
// While collapsed, the page control and its buttons wait at x = 237, beyond the 200 pixels that
// the collapsed panel shows.
constexpr int kExpandedRight = 234, kCollapsedLeft = 237;
constexpr int kTop = 28;          // below the close button's row
constexpr int kPageHeight = 440;  // the couplings in one column

// The parent widget owns the button and deletes it.
QPushButton* EmbeddedVisButton(QWidget* parent, const char* name, const char* caption, int x, int y,
                    int width) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  button->setObjectName(name);
  button->setGeometry(x, y, width, 24);
  return button;
}

// The show switches and the options they set.
struct ShowSwitch {
  QCheckBox* VisOptionControls::*box;
  bool CCircuitProject::*option;
};
// A new switch needs only a row here; the constructor connects each row in the same way.
constexpr ShowSwitch kShowSwitches[] = {
    {&VisOptionControls::ctlShowVoltage, &CCircuitProject::m_showVoltage},
    {&VisOptionControls::ctlShowVoltageText, &CCircuitProject::m_showVoltageText},
    {&VisOptionControls::ctlShowCurrent, &CCircuitProject::m_showCurrent},
    {&VisOptionControls::ctlShowCurrentText, &CCircuitProject::m_showCurrentText},
    {&VisOptionControls::ctlShowPower, &CCircuitProject::m_showPower},
    {&VisOptionControls::ctlShowPowerText, &CCircuitProject::m_showPowerText},
    {&VisOptionControls::CheckBoxDigGraphics, &CCircuitProject::m_showDigital},
    {&VisOptionControls::CheckBoxDigText, &CCircuitProject::m_showDigitalText},
    {&VisOptionControls::CheckBoxShowMeterText, &CCircuitProject::m_showMeterText},
};

// The range groups and their two flags.
struct RangeChoice {
  // The group's item is turned into the two flags by TakeRangeChoice. Each row must name the flags
  // of the same quantity and the same end of the range as its group.
  VisRadioGroup* VisOptionControls::*group;
  bool CCircuitProject::*global;
  bool CCircuitProject::*local;
};
constexpr RangeChoice kRangeChoices[] = {
    {&VisOptionControls::ctlMaxVoltageChoice, &CCircuitProject::m_voltRangeMaxGlobal,
     &CCircuitProject::m_voltRangeMaxLocal},
    {&VisOptionControls::ctlMinVoltageChoice, &CCircuitProject::m_voltRangeMinGlobal,
     &CCircuitProject::m_voltRangeMinLocal},
    {&VisOptionControls::ctlMaxCurrentChoice, &CCircuitProject::m_currentRangeMaxGlobal,
     &CCircuitProject::m_currentRangeMaxLocal},
    {&VisOptionControls::ctlMinCurrentChoice, &CCircuitProject::m_currentRangeMinGlobal,
     &CCircuitProject::m_currentRangeMinLocal},
    {&VisOptionControls::ctlMaxPowerChoice, &CCircuitProject::m_powerRangeMaxGlobal,
     &CCircuitProject::m_powerRangeMaxLocal},
    {&VisOptionControls::ctlMinPowerChoice, &CCircuitProject::m_powerRangeMinGlobal,
     &CCircuitProject::m_powerRangeMinLocal},
};

// The fixed-limit entries and their texts.
struct FixedLimit {
  TInputVFrame1* VisOptionControls::*entry;
  CString CCircuitProject::*text;
};
// Used in two directions: the constructor connects each entry from it, and LimitOf searches it for
// the text that an entry belongs to.
constexpr FixedLimit kFixedLimits[] = {
    {&VisOptionControls::InputVFrameVMax, &CCircuitProject::m_voltMax},
    {&VisOptionControls::InputVFrameVMin, &CCircuitProject::m_voltMin},
    {&VisOptionControls::InputVFrameCmax, &CCircuitProject::m_ampMax},
    {&VisOptionControls::InputVFrameCmin, &CCircuitProject::m_ampMin},
    {&VisOptionControls::InputVFramePMax, &CCircuitProject::m_powerMax},
    {&VisOptionControls::InputVFramePMin, &CCircuitProject::m_powerMin},
};

// The groups whose item is a code of the project: couplings (AC = item 1) and functions.
struct CodeChoice {
  VisRadioGroup* VisOptionControls::*group;
  bool CCircuitProject::*ac;            // or null
  std::uint8_t CCircuitProject::*code;  // or null
};
// In each row one of the two pointers is null, and the handler writes only through the other.
constexpr CodeChoice kCodeChoices[] = {
    {&VisOptionControls::ctlVoltCoupling, &CCircuitProject::m_voltAC, nullptr},
    {&VisOptionControls::ctlAmpCoupling, &CCircuitProject::m_ampAC, nullptr},
    {&VisOptionControls::ctlVoltFunction, nullptr, &CCircuitProject::m_voltFunction},
    {&VisOptionControls::ctlAmpFunction, nullptr, &CCircuitProject::m_ampFunction},
    {&VisOptionControls::ctlPowerFunction, nullptr, &CCircuitProject::m_powerFunction},
};

// A group's newly chosen item, once per change (the item left reports too).
template <class F>
void OnChosen(VisRadioGroup* group, QObject* context, F&& chosen) {
  // The connection ends when the context object is destroyed, so the lambda can't run after its
  // panel is gone. It keeps its own copy of the chosen function.
  QObject::connect(group->Buttons(), &QButtonGroup::idToggled, context,
                   [chosen](int id, bool checked) {
                     if (checked) chosen(id);
                   });
}

}  // namespace

// Returns null when there is no application object, no workspace or no active project. Handlers
// have to expect that, as the panel can stay open without a project.
CCircuitProject* ActiveDisplayProject() {
  AppServices* app = App();
  CCircuitWorkspace* workspace = app ? app->GetWorkspace() : nullptr;
  return workspace ? workspace->GetActiveProject() : nullptr;
}

TFormEmbeddedVis::TFormEmbeddedVis(Host host, QWidget* parent)
    : QWidget(parent),
      VisOptionControls(
          this, kPanelNames,
          {4, kTop, 192, QRect(kCollapsedLeft, kTop, kExpandedRight, kPageHeight), 1, 2, 18,
           true}),
      m_host(std::move(host)) {
  setObjectName("FormEmbeddedVis");
  setWindowTitle("Animated Schematic Visualizations");
  LMDButtonClose = EmbeddedVisButton(this, "LMDButtonClose", "X", 172, 2, 24);
  LMDButtonClose2 = EmbeddedVisButton(this, "LMDButtonClose2", "X", kCollapsedLeft, 2, 24);
  LMDButtonCollapse2 = EmbeddedVisButton(this, "LMDButtonCollapse2", "<-- Back", kCollapsedLeft, 2, 80);
  LMDButtonCollapse1 = EmbeddedVisButton(this, "LMDButtonCollapse1", "All Visualization Options",
                              kCollapsedLeft, kTop + kPageHeight + 4, 180);
  // There are two close buttons because each form of the panel has its own: the first is hidden
  // while the panel is expanded, the second while it is collapsed.
  for (QPushButton* close : {LMDButtonClose, LMDButtonClose2})
    close->setToolTip("Press to Close panel");
  CheckBoxAuto = new QCheckBox("Auto", this);
  CheckBoxAuto->setObjectName("CheckBoxAuto");
  CheckBoxAuto->setGeometry(130, SampleRowTop(), 62, 20);
  // Collapsed, the page control and its buttons are out of sight.
  for (QWidget* w : ExpandedOnly()) w->hide();

  for (const ShowSwitch& s : kShowSwitches) {
    QCheckBox* box = this->*s.box;
    // The show switches change what is drawn but not the scale, so the values are refreshed and
    // the ranges are left alone.
    connect(box, &QCheckBox::toggled, this, [this, s](bool on) {
      CCircuitProject* project = ActiveDisplayProject();
      if (!project || m_loading) return;
      project->*s.option = on;
      project->RefreshValueDisplay();
    });
  }
  // A changed range choice makes the ranges found so far invalid, so they are reset after the
  // flags are stored.
  for (const RangeChoice& r : kRangeChoices)
    OnChosen(this->*r.group, this, [this, r](int item) {
      CCircuitProject* project = ActiveDisplayProject();
      if (!project || m_loading) return;
      TakeRangeChoice(item, project->*r.global, project->*r.local);
      project->ResetDisplayRanges();
    });
  for (const CodeChoice& c : kCodeChoices)
    OnChosen(this->*c.group, this, [this, c](int item) {
      CCircuitProject* project = ActiveDisplayProject();
      if (!project || m_loading) return;
      // For a coupling, item 1 is AC and any other item is not. For a function, the item number
      // itself is the code, with a negative id stored as 0 because the field is unsigned.
      if (c.ac) project->*c.ac = item == 1;
      if (c.code) project->*c.code = static_cast<std::uint8_t>(item < 0 ? 0 : item);
      project->ResetDisplayRanges();
    });
  OnChosen(RadioGroupDigUpdatePeriod, this, [this](int item) {
    CCircuitProject* project = ActiveDisplayProject();
    if (!project || m_loading) return;
    // The first item means an update at every change; any other item turns that off.
    project->m_showDigitalEveryChange = item == 0;
  });
  // The entries report their own refusals; what they accept goes into the project.
  for (const FixedLimit& f : kFixedLimits) {
    TInputVFrame1* entry = this->*f.entry;
    entry->OnAccepted = [this, entry] { AcceptFixedLimit(entry); };
  }
  InputFrameSamplePeriod->OnAccepted = [this] { InputFrameSamplePeriodLMDSpeedButtonEnterClick(); };
  // This handler doesn't test m_loading, so a change made in code also reaches the project and
  // locks or unlocks the period's entry.
  connect(CheckBoxAuto, &QCheckBox::toggled, this, [this] { CheckBoxAutoClick(); });

  connect(ButtonVoltOptions, &QPushButton::clicked, this, [this] { ButtonVoltOptionsClick(); });
  connect(ButtonCurrentOptions, &QPushButton::clicked, this,
          [this] { ButtonCurrentOptionsClick(); });
  connect(ButtonPowerOptions, &QPushButton::clicked, this, [this] { ButtonPowerOptionsClick(); });
  connect(ButtonDigitalOptions, &QPushButton::clicked, this,
          [this] { ButtonDigitalOptionsClick(); });
  for (QPushButton* collapse : {LMDButtonCollapse1, LMDButtonCollapse2})
    connect(collapse, &QPushButton::clicked, this, [this] { ButtonCollapseClick(); });
  for (QPushButton* close : {LMDButtonClose, LMDButtonClose2})
    connect(close, &QPushButton::clicked, this, [this] { LMDButtonCloseClick(); });
}

DisplayOptionControls TFormEmbeddedVis::Controls() const {
  DisplayOptionControls c = Store();
  // The Auto box is created by this form, so its state is added to what Store collects.
  c.autoSamplePeriod = CheckBoxAuto->isChecked();
  return c;
}

// Loading changes the controls, and their signals would write into the active project, which need
// not be the one the values came from. The former flag is put back at the end, so a call within
// another load doesn't end the guard early.
void TFormEmbeddedVis::SetControls(const DisplayOptionControls& controls) {
  const bool loading = m_loading;
  m_loading = true;
  Load(controls);
  m_loading = loading;
}

// Qt emits toggled only when the state really changes. Setting the state it already has doesn't
// run CheckBoxAutoClick.
void TFormEmbeddedVis::SetAutoSamplePeriod(bool on) { CheckBoxAuto->setChecked(on); }

void TFormEmbeddedVis::ShowSamplePeriod(double seconds) {
  InputFrameSamplePeriod->SetValue(seconds);
}

void TFormEmbeddedVis::LoadFromProject(const CCircuitProject& project) {
  SetControls(project.DisplayControls());
}

// Without a project the entry is still locked or unlocked; only the storing and the display of the
// period are skipped.
void TFormEmbeddedVis::CheckBoxAutoClick() {
  const bool on = CheckBoxAuto->isChecked();
  CCircuitProject* project = ActiveDisplayProject();
  if (project) project->m_autoSamplePeriod = on;
  InputFrameSamplePeriod->SetReadOnly(on);
  if (on && project) ShowSamplePeriodOf(*project);
}

void TFormEmbeddedVis::ShowSamplePeriodOf(const CCircuitProject& project) {
  ShowSamplePeriod(project.m_samplePeriod);
}

// The result points into the given project and is valid only as long as that project lives. An
// entry that isn't in the table gives null.
CString* TFormEmbeddedVis::LimitOf(CCircuitProject& project, const TInputVFrame1* entry) const {
  for (const FixedLimit& f : kFixedLimits)
    if (this->*f.entry == entry) return &(project.*f.text);
  return nullptr;
}

// Stores the limit as the entry's text, not as a number. The ranges are reset only after the text
// is in place and m_busy is cleared, so the reset works with the new limit.
void TFormEmbeddedVis::AcceptFixedLimit(TInputVFrame1* entry) {
  CCircuitProject* project = ActiveDisplayProject();
  CString* limit = project ? LimitOf(*project, entry) : nullptr;
  if (!limit || m_busy || m_loading) return;
  m_busy = true;
  *limit = entry->GetValueText();
  m_busy = false;
  project->ResetDisplayRanges();
}

void TFormEmbeddedVis::InputFrameSamplePeriodLMDSpeedButtonEnterClick() {
  CCircuitProject* project = ActiveDisplayProject();
  // While Auto is on the entry is read-only and shows the project's own period, so there is
  // nothing of the user's to accept.
  if (!project || m_busy || m_loading || InputFrameSamplePeriod->ReadOnly()) return;
  m_busy = true;
  project->m_samplePeriod = InputFrameSamplePeriod->m_value;
  m_busy = false;
  project->ResetDisplayRanges();
}

std::array<QWidget*, 4> TFormEmbeddedVis::ExpandedOnly() const {
  return {PageControlSettings, LMDButtonClose2, LMDButtonCollapse1, LMDButtonCollapse2};
}

int TFormEmbeddedVis::Scaled(double width) const {
  const double scale = m_host.displayScale ? m_host.displayScale() : 1.0;
  return static_cast<int>(std::lround(width * scale));
}

// The page is chosen before the panel opens, so it opens on the right one.
void TFormEmbeddedVis::ShowPageExpanded(int page) {
  PageControlSettings->setCurrentIndex(page);
  Expand();
}

void TFormEmbeddedVis::Expand() {
  // The width has to be read before anything is resized, since Collapse returns the form to it.
  m_savedPanelWidth = m_host.sidePanelWidth ? m_host.sidePanelWidth() : width();
  if (m_expanded) Collapse();
  m_expanded = true;
  resize(kExpandedFormWidth, height());
  if (m_host.setSidePanelWidth) m_host.setSidePanelWidth(Scaled(kExpandedPanelWidth));
  // The buttons are lined up from the right edge. At a scale of 1 that edge is 234, which puts the
  // 24 pixel close button at 210, the 80 pixel back button beside it at 130 and the 180 pixel
  // button below the pages at 54.
  const int right = Scaled(kExpandedRight);
  PageControlSettings->move(0, PageControlSettings->y());
  LMDButtonClose2->move(right - LMDButtonClose2->width(), LMDButtonClose2->y());
  LMDButtonCollapse2->move(right - LMDButtonCollapse2->width() - LMDButtonClose2->width(),
                           LMDButtonCollapse2->y());
  LMDButtonCollapse1->move(right - LMDButtonCollapse1->width(), LMDButtonCollapse1->y());
  // The page control now lies over the collapsed form's switches, so showing it isn't enough: it
  // must also be raised above them.
  for (QWidget* w : ExpandedOnly()) {
    w->show();
    w->raise();
  }
  LMDButtonClose->hide();
}

// Restores the form alone. The host's side panel keeps its width here; ButtonCollapseClick sets
// that itself before calling this.
void TFormEmbeddedVis::Collapse() {
  m_expanded = false;
  resize(m_savedPanelWidth, height());
  for (QWidget* w : ExpandedOnly()) {
    w->move(kCollapsedLeft, w->y());
    w->hide();
  }
  LMDButtonClose->show();
}

void TFormEmbeddedVis::ButtonCollapseClick() {
  if (m_host.setSidePanelWidth) m_host.setSidePanelWidth(Scaled(kCollapsedPanelWidth));
  Collapse();
}

void TFormEmbeddedVis::LMDButtonCloseClick() {
  // The flag is false just while the host's callback runs, and is set again as soon as it returns.
  m_removable = false;
  if (m_host.hideSidePanel) m_host.hideSidePanel();
  m_removable = true;
}

}  // namespace zantrax
