#pragma once
// The tests panel ("Tests" side page) as the main window drives it: the check boxes of the
// project it shows, its wide page while an analysis's settings are open, and the refreshes
// the application passes on.
#include "zantrax/projects/ProjectPanels.h"
#include "zantrax/side_forms/SideToolForm.h"

namespace zantrax {

class CCircuitProject;

class TestsPanelForm : public SideToolForm, public TestsPanel {
 public:
  using SideToolForm::SideToolForm;
  // The panel shows an analysis's settings (the wide page).
  virtual bool ShowsAnalysisSettings() const { return m_setupPaneOpen; }
  // The check boxes from the project's analysis selection.
  virtual void ShowAnalysisSelection(CCircuitProject& project) = 0;
  // The project's node names changed: the node lists are filled again.
  virtual void RefreshNodeNames() {}
  // A part or node changed: the open page is loaded again from its analysis.
  virtual void RefreshOpenPage() {}
  // No engine session is left: the panel's Run buttons may be pressed again.
  virtual void ShowRunsIdle() {}
  // The panel has finished and may be closed.
  bool m_finished = false;
};

}  // namespace zantrax
