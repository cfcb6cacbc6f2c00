#pragma once
// The default plot colours form: sixteen colour boxes in slot order, each chosen through the
// colour dialog; OK gives them back.
#include <QDialog>
#include <array>
#include <cstdint>

#include "MainFormUnit.h"

class QPushButton;

namespace zantrax {

class TDefaultPlotColorsForm final : public QDialog {
 public:
  explicit TDefaultPlotColorsForm(const std::array<std::uint32_t, 16>& colors,
                                  QWidget* owner = nullptr);
  const std::array<std::uint32_t, 16>& Colors() const { return m_colors; }
  // Asks the colour dialog for slot index's colour.
  void ChooseColor(int index);

  std::array<QPushButton*, 16> ColorBoxes{};
  QPushButton *ButtonOK = nullptr, *ButtonCancel = nullptr;

 private:
  void ShowColor(int index);
  std::array<std::uint32_t, 16> m_colors;
};

// The form above as the main window's editor.
class DefaultPlotColorsEditor final : public PlotColorsEditor {
 public:
  explicit DefaultPlotColorsEditor(QWidget* owner) : m_owner(owner) {}
  bool Edit(std::array<std::uint32_t, 16>& colors) override;

 private:
  QWidget* m_owner;
};

}  // namespace zantrax
