#pragma once
// What the curve tracer and the test-definition form ask of the application: its curve-tracer
// mark and project, the tests folder, the embedded tabbed window the test project opens in, the
// "Graphs Below Schematics" setting, the tests panel of the time of a dialog and the file
// chooser. The program's start-up fills it (main/shell/schematic/CurveTracerBinding.cpp); an empty entry
// does nothing (false, empty).
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zantrax {

class CCircuitProject;
class TestsPanelForm;

struct CurveTracerHost {
  static CurveTracerHost& Get();
  void Reset() { *this = CurveTracerHost(); }

  // The mark: while set, activating a schematic window skips the project activation.
  std::function<void(bool on)> setMark;
  // The project the curve tracer has opened; null when none.
  std::function<void(CCircuitProject* project)> setProject;
  // The "Test Dir" setting.
  std::function<std::string()> testDir;
  // A new tabbed circuit window inside the parent, made the application's current one.
  // Dropping it makes the one current before the first of them current again and frees it
  // once the events under way are done.
  std::function<QWidget*(QWidget* parent)> makeTabbedWindow;
  std::function<void(QWidget* window)> dropTabbedWindow;
  // "Graphs Below Schematics".
  std::function<bool()> graphsBelowSchematics;
  std::function<void(bool on)> setGraphsBelowSchematics;
  // The panel becomes the application's tests panel; answers the one it replaces.
  std::function<TestsPanelForm*(TestsPanelForm* panel)> swapTestsPanel;
  // The open dialog with the title, starting at the path; none when cancelled.
  std::function<std::optional<std::string>(std::string_view title, std::string_view start)>
      openFile;
};

}  // namespace zantrax
