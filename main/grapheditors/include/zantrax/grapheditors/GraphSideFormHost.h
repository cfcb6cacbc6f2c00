#pragma once
// What the plots editor and the legend ask of the main window beyond the graph windows' own
// application: the active child form, the side panel's Hide, the colour dialog and the save of
// the application's default plot colours. Unset, each is nothing.
#include <functional>
#include <optional>

#include "zantrax/core/CoreContext.h"

namespace zantrax {

class CWindow;

struct GraphSideFormHost {
  // The application's active child form (a graph or table window, or another form).
  std::function<CWindow*()> activeForm;
  // The main window's side-panel hide command.
  std::function<void()> hideSidePanel;
  // The colour dialog: the chosen colour, nothing when cancelled.
  std::function<std::optional<ColorRef>(ColorRef)> chooseColor;
  // Writes the application's sixteen default plot colours to its settings.
  std::function<void()> savePlotColors;
};

}  // namespace zantrax
