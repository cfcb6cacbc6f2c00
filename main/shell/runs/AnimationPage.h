#pragma once
// The side panel's "Animation" tool form: the instrument views' display-options form
// (TFormEmbeddedVis) hosted on the page, with the main window's side panel as its host. The
// form may be freed except while its own close buttons hide the panel.
#include "SideToolForms.h"

namespace zantrax {

class TFormEmbeddedVis;
class TMainForm;

class AnimationPage final : public AnimationForm {
 public:
  explicit AnimationPage(TMainForm& main);
  // The form filled from the project, "Auto" too, with its loading flag set as the page's is.
  void ShowDisplayOptions(CCircuitProject& project) override;
  TFormEmbeddedVis& Vis() const { return *m_vis; }

 private:
  TFormEmbeddedVis* m_vis;
};

}  // namespace zantrax
