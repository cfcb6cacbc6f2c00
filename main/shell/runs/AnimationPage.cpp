/*
 * Builds the page around one embedded display-options form and lends it the side panel through
 * callbacks. They capture the main window by reference, so that window has to outlive the page.
 */
#include "AnimationPage.h"

#include <QVBoxLayout>

#include "MainFormUnit.h"
#include "zantrax/instrument_views/EmbeddedVis.h"
#include "zantrax/projects/CircuitProject.h"

namespace zantrax {

AnimationPage::AnimationPage(TMainForm& main) {
  setObjectName("AnimationPage");
  m_mayBeFreed = true;
  TFormEmbeddedVis::Host host;
  host.displayScale = [] { return g_displayScale; };
  host.sidePanelWidth = [&main] { return main.PageControlTabSheet->width(); };
  host.setSidePanelWidth = [&main](int width) { main.PageControlTabSheet->setFixedWidth(width); };
  host.hideSidePanel = [this, &main] {
    // The form stays while its own button hides the panel.
    m_mayBeFreed = false;
    main.LMDSpeedButtonHideClick();
    m_mayBeFreed = true;
  };
  m_vis = new TFormEmbeddedVis(std::move(host), this);
  auto* fill = new QVBoxLayout(this);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(m_vis);
}

void AnimationPage::ShowDisplayOptions(CCircuitProject& project) {
  // The page's flag is copied before the project fills the form, and the form's flag is then
  // cleared, whatever the page's own says.
  m_vis->m_loading = m_loading;
  project.ShowVisualizationOptions(*m_vis);
  m_vis->m_loading = false;
}

}  // namespace zantrax
