// The side panel beside the side buttons: each button opens the panel at its page's width
// and records its tag for the active project and document; "Hide" closes it. The tool forms
// of the pages come with their own windows.
#include <QButtonGroup>
#include <QTabWidget>
#include <QToolButton>
#include <cmath>

#include "CircuitValuesForm.h"
#include "MainFormUnit.h"
#include "Schematic_Graph.h"
#include "appClass.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"

namespace zantrax {

namespace {

// One row ties a button to its page. The tag is the key that OpenSidePage and ShowSidePanel look
// up, and the value stored in projects and documents, so a changed tag would no longer match the
// stored ones.
struct SidePage {
  QToolButton* TMainForm::*button;
  int tag;
  int width;  // at a display scale of 1
  const char* handler;
};

// Tags need not be consecutive, but each must be unique, since OpenSidePage stops at the first
// match. Hide is an ordinary row whose width of 0 closes the panel.
constexpr SidePage kSidePages[] = {
    {&TMainForm::LMDSpeedButtonParts, 0, 179, "LMDSpeedButtonPartsClick"},
    {&TMainForm::LMDSpeedButtonCircuit, 1, 213, "LMDSpeedButtonCircuitClick"},
    {&TMainForm::LMDSpeedButtonTests, 4, 152, "LMDSpeedButtonTestsClick"},
    {&TMainForm::LMDSpeedButtonGraphEdit, 5, 250, "LMDSpeedButtonGraphEditClick"},
    {&TMainForm::LMDSpeedButtonWizard, 7, 240, "LMDSpeedButtonWizardClick"},
    {&TMainForm::LMDSpeedButtonWorkspace, 8, 180, "LMDSpeedButtonWorkspaceClick"},
    {&TMainForm::LMDSpeedButtonLegend, 9, 230, "LMDSpeedButtonLegendClick"},
    {&TMainForm::btnEditPlots, 10, 238, "btnEditPlotsClick"},
    {&TMainForm::LMDSpeedButtonVis, 11, 200, "LMDSpeedButtonVisClick"},
    {&TMainForm::LMDSpeedButtonHide, 12, 0, "LMDSpeedButtonHideClick"},
};

}  // namespace

void TMainForm::InstallSidePanelHandlers() {
  auto* group = new QButtonGroup(this);
  // Exclusive, so checking one button in OpenSidePage releases the one before it, also when the
  // page is opened from code.
  group->setExclusive(true);
  for (const SidePage& page : kSidePages) {
    QToolButton* button = this->*page.button;
    button->setCheckable(true);
    group->addButton(button);
    const int tag = page.tag;
    SetMenuHandler(page.handler, [this, tag] { OpenSidePage(tag); });
    // A click runs the handler by its name, the same way ShowSidePanel does, so both end in
    // OpenSidePage. The setChecked call there does not emit clicked, so it cannot start the
    // handler again.
    connect(button, &QToolButton::clicked, this,
            [this, handler = std::string(page.handler)] { RunMenuHandler(handler); });
  }
  LMDSpeedButtonHide->setChecked(true);

  // The circuit values page: the projects fill it while it is open.
  auto* values = new TFormParameters(PageControlTabSheet);
  PageControlTabSheet->addTab(values, "Circuit Values");
  ProjectsContext& context = ProjectsContext::Get();
  context.circuitValuesPanel = values;
  // Hiding only sets the width to 0 and leaves the current tab as it was, so the tab alone does
  // not show whether the page is visible; the width is tested too.
  context.circuitValuesPageActive = [this, values] {
    return PageControlTabSheet->width() > 0 && PageControlTabSheet->currentWidget() == values;
  };
  // The context is global and can outlive the page. Clearing both members keeps projects from
  // reaching a deleted widget.
  connect(values, &QObject::destroyed, [] {
    ProjectsContext& c = ProjectsContext::Get();
    c.circuitValuesPanel = nullptr;
    c.circuitValuesPageActive = nullptr;
  });
}

// Opens the page with this tag; a tag that is not in the table changes nothing.
void TMainForm::OpenSidePage(int tag) {
  for (const SidePage& page : kSidePages) {
    if (page.tag != tag) continue;
    (this->*page.button)->setChecked(true);
    // The fraction is dropped: the circuit page, 213 wide, at a scale of 1.25 gives 266.25 and so
    // 266 pixels.
    PageControlTabSheet->setFixedWidth(static_cast<int>(std::trunc(page.width * g_displayScale)));
    if (m_app) {
      if (CCircuitProject* project =
              m_app->m_workspace ? m_app->m_workspace->GetActiveProject() : nullptr)
        project->m_activePanel = static_cast<std::int16_t>(tag);
      if (CDocument* doc = AppActiveDocument()) doc->m_sidePanelTag = tag;
    }
    if (tag == 1) ShowCircuitValues();
    PageControlTabSheet->update();
    Panel7->update();
    return;
  }
}

// Searches the tabs by type instead of keeping a pointer, so the answer is null once the page has
// been destroyed.
TFormParameters* TMainForm::CircuitValuesPage() const {
  for (int i = 0; i < PageControlTabSheet->count(); ++i)
    if (auto* page = dynamic_cast<TFormParameters*>(PageControlTabSheet->widget(i))) return page;
  return nullptr;
}

void TMainForm::ShowCircuitValues() {
  TFormParameters* values = CircuitValuesPage();
  if (!values) return;
  PageControlTabSheet->setCurrentWidget(values);
  CCircuitProject* project =
      m_app && m_app->m_workspace ? m_app->m_workspace->GetActiveProject() : nullptr;
  // Set even when there is no active project, so the page does not keep pointing at an earlier
  // one.
  values->m_project = project;
  if (project) project->FillCircuitValues(true);
}

// Opens a page as if its button had been clicked; -1 counts as Hide (12).
void TMainForm::ShowSidePanel(int tag) {
  if (tag == -1) tag = 12;
  for (const SidePage& page : kSidePages)
    if (page.tag == tag) RunMenuHandler(page.handler);
}

}  // namespace zantrax
