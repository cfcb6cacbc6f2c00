#pragma once
// The wizards form of the side panel's "Wizards" page, as the main window drives it; the
// wizards library (main/wizards) implements it.
#include <QWidget>
#include <memory>

#include "zantrax/side_forms/SideToolForm.h"

namespace zantrax {

// The wizards form ("Wizards") and its five pages, each made on its own request.
class WizardsForm : public SideToolForm {
 public:
  using SideToolForm::SideToolForm;
  // The slots of m_pages, one per page class.
  enum PageSlot { kWizFilter = 0, kWizDCPS, kWizTubeCir, kWizMiscOpAmp, kWizStepAttn, kPageSlots };
  // The pages that exist, in the order WizFilter, WizDCPS, WizTubeCir, WizMiscOpAmp,
  // WizStepAttn; null where a page does not exist. The side panel frees them after the form.
  std::unique_ptr<QWidget> m_pages[kPageSlots];
};

}  // namespace zantrax
