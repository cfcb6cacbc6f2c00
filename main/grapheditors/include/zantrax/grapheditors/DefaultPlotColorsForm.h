#pragma once
// TDefaultPlotColorsForm: the sixteen default plot colours, "Plot 1" to "Plot 16", each box
// chosen through the colour dialog its opener hands in. Without a graph window the boxes keep
// the colours the opener gave; with one, showing the form puts the window's stored defaults
// into them (GraphWindow::LoadPlotColor, which refreshes the application's table too). "&Ok"
// accepts, "&Cancel" rejects, "&Help" does nothing. The opener reads Colors() on OK.
#include <QDialog>
#include <array>
#include <functional>
#include <optional>

#include "zantrax/core/CoreContext.h"

class QLabel;
class QPushButton;

namespace zantrax {

class GraphWindow;

class TDefaultPlotColorsForm final : public QDialog {
 public:
  // The colour dialog: the chosen colour, nothing when cancelled.
  using ColorChooser = std::function<std::optional<ColorRef>(ColorRef)>;

  TDefaultPlotColorsForm(const std::array<ColorRef, 16>& colors, ColorChooser choose,
                         QWidget* owner = nullptr);
  const std::array<ColorRef, 16>& Colors() const { return m_colors; }
  // Asks the colour dialog for box index's colour.
  void ChooseColor(int index);
  // With a graph window, each box n-1 := the window's LoadPlotColor(n).
  void FormShow();

  // The graph window whose defaults the form shows; none by default (not owned).
  GraphWindow* m_graphWindow = nullptr;

  QLabel* LabelTitle = nullptr;
  std::array<QPushButton*, 16> ColorBoxes{};  // ColorBox0 to ColorBox15
  QPushButton *ButtonOK = nullptr, *ButtonCancel = nullptr, *ButtonHelp = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowColor(int index);
  std::array<ColorRef, 16> m_colors;
  ColorChooser m_choose;
};

}  // namespace zantrax
