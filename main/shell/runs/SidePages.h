#pragma once
// The side panel's page codes and which of them each document kind keeps shown or may
// restore when its form becomes active. "With a schematic": the active project has one.
//
//   ChooseSidePage(MenuKind::Graph, kSideTests, kSideLegend, -1, false)  -> kSideLegend
#include <optional>

#include "appClass.h"

namespace zantrax::shell {

inline constexpr int kSideParts = 0, kSideCircuit = 1, kSideTests = 4, kSideEditGraph = 5,
                     kSideWizards = 7, kSideWorkspace = 8, kSideLegend = 9, kSideEditPlots = 10,
                     kSideAnimation = 11, kSideHide = 12;
// No page is shown.
inline constexpr int kSideNone = -1;

// The kind's side-page test: a remembered code it may bring back.
bool MayRestoreSidePage(MenuKind kind, int code, bool withSchematic);
// The kind's shown-page test: a page (or kSideNone) it leaves as it is.
bool KeepsSidePage(MenuKind kind, int shown, bool withSchematic);
// The code to show on activation: none when the shown page stays; else the document's code
// when the kind may restore it, else the project's, else Hide.
std::optional<int> ChooseSidePage(MenuKind kind, int shown, int documentCode, int projectCode,
                                  bool withSchematic);

}  // namespace zantrax::shell
