#pragma once
// The default plot colours form (main/grapheditors) as the main window's editor, choosing each
// colour through the program's colour dialog.
#include <array>
#include <cstdint>

#include "MainFormUnit.h"
#include "zantrax/grapheditors/DefaultPlotColorsForm.h"

namespace zantrax {

class DefaultPlotColorsEditor final : public PlotColorsEditor {
 public:
  explicit DefaultPlotColorsEditor(QWidget* owner) : m_owner(owner) {}
  bool Edit(std::array<std::uint32_t, 16>& colors) override;

 private:
  QWidget* m_owner;
};

}  // namespace zantrax
