#pragma once
// The side panel's "Animation" page: the live-display options of the workspace's active
// project, "Animated Schematic Visualizations". Unlike the modal dialog it has no OK: every
// switch, range choice and accepted entry goes straight into the active project, which then
// refreshes its schematics. The switches and pages are the shared display-option controls
// (VisOptionControls.h); this form adds "Auto" beside the sample period, the close buttons and
// the expanding of the side panel to show one quantity's page over the switches.
//
// Handlers that need a project do nothing without an active one; the check boxes also do
// nothing while the form is loading. Loading the form never writes back into a project.
#include <QWidget>
#include <array>
#include <functional>

#include "zantrax/core/CString.h"
#include "zantrax/instrument_views/VisOptionControls.h"
#include "zantrax/projects/DisplayOptions.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace zantrax {

class CCircuitProject;

class TFormEmbeddedVis : public QWidget, public VisOptionControls, public DisplayOptionsPanel {
 public:
  // What the form asks of the main window that hosts it.
  struct Host {
    std::function<double()> displayScale;
    std::function<int()> sidePanelWidth;
    std::function<void(int)> setSidePanelWidth;
    // The main window's "Hide" (LMDSpeedButtonHideClick).
    std::function<void()> hideSidePanel;
  };

  explicit TFormEmbeddedVis(Host host, QWidget* parent = nullptr);

  // ---- DisplayOptionsPanel (CCircuitProject::ShowDisplayOptions and TakeDisplayOptions).
  DisplayOptionControls Controls() const override;
  // LoadFromProject's work: every control but "Auto"; a scale text shows as the number it reads.
  void SetControls(const DisplayOptionControls& controls) override;
  void SetAutoSamplePeriod(bool on) override;
  void ShowSamplePeriod(double seconds) override;

  // Every control from the project's options, "Auto" left as it is.
  void LoadFromProject(const CCircuitProject& project);

  // ---- Handlers.
  void ButtonVoltOptionsClick() { ShowPageExpanded(0); }
  void ButtonCurrentOptionsClick() { ShowPageExpanded(1); }
  void ButtonPowerOptionsClick() { ShowPageExpanded(2); }
  void ButtonDigitalOptionsClick() { ShowPageExpanded(3); }
  void ButtonCollapseClick();
  void LMDButtonCloseClick();
  void CheckBoxAutoClick();
  // A fixed-limit entry ended (Enter or leaving it): an accepted number becomes the project's
  // limit text; a refused one is reported and the entry shows the project's text again.
  void AcceptFixedLimit(QLineEdit* entry);
  void InputFrameSamplePeriodLMDSpeedButtonEnterClick();

  QCheckBox* CheckBoxAuto;
  QPushButton *LMDButtonClose, *LMDButtonClose2, *LMDButtonCollapse1, *LMDButtonCollapse2;

  bool m_removable = true;  // false while its own close buttons hide the side panel
  bool m_loading = true;    // until the main window has filled the form
  bool m_busy = false;      // an entry is being accepted
  bool m_expanded = false;
  int m_savedPanelWidth = 0;

 private:
  void ShowPageExpanded(int page);
  void Expand();
  void Collapse();
  int Scaled(double width) const;
  // The page control and its buttons, shown only while expanded.
  std::array<QWidget*, 4> ExpandedOnly() const;
  // The option a fixed-limit entry edits.
  CString* LimitOf(CCircuitProject& project, const QLineEdit* entry) const;
  void ShowSamplePeriodOf(const CCircuitProject& project);

  Host m_host;
};

// The workspace's active project; null without one.
CCircuitProject* ActiveDisplayProject();

}  // namespace zantrax
