#pragma once
// What the plots editor and the legend ask of the main window beyond the graph windows' own
// application: the active child form and the side panel's Hide. Unset, each is nothing.
#include <functional>

namespace zantrax {

class CWindow;

struct GraphSideFormHost {
  // The application's active child form (a graph or table window, or another form).
  std::function<CWindow*()> activeForm;
  // The main window's side-panel hide command.
  std::function<void()> hideSidePanel;
};

}  // namespace zantrax
