/*
 * Runs the colour form modally on the caller's sixteen colours and writes them back only when the
 * form is accepted.
 */
#include "PlotColorsForm.h"

#include "ShellDialogs.h"

namespace zantrax {

bool DefaultPlotColorsEditor::Edit(std::array<std::uint32_t, 16>& colors) {
  TDefaultPlotColorsForm form(
      colors, [](ColorRef color) { return shell::GetDialogs().ChooseColor(color); }, m_owner);
  if (form.exec() != QDialog::Accepted) return false;
  colors = form.Colors();
  return true;
}

}  // namespace zantrax
