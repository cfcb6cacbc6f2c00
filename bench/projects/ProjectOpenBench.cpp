// A project whose embedded schematic is a chain of 2,000 resistors (a source at its head, ground
// at its tail) opened through the application's project open as the File menu does it (a new
// tabbed window, the schematic form with its hosted control, the circuit built from the text),
// against the same circuit text sent to a hosted control alone (AppendEdifText in pieces and
// RestoreSchematicFromEdifText). Prints the best time of each and their ratio.
//   zantrax_project_open_bench [repetitions]   (the best of each is kept; default 3)
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "MainFormUnit.h"
#include "common/SkemoraDispatch.h"
#include "platform/automation/Hosting.h"
#include "zxbench/ControlBench.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CPart.h"
#include "skemora/CSegment.h"
#include "skemora/testing/DrawnParts.h"
#include "skemora/testing/ResultCircuits.h"
#include "xspice/xspice.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"

namespace {

namespace pa = platform::automation;
using zxbench::Clock;
using zxbench::MethodId;
using zxbench::Seconds;

constexpr int kParts = 2000;

// The circuit text built in a hosted control of its own; the seconds it took and its parts.
double BuildInControl(const std::shared_ptr<pa::ControlLibrary>& library, const std::string& text,
                      int& parts) {
  const auto control = zxbench::HostSchematicControl(library);
  const auto t0 = Clock::now();
  zxbench::SendCircuitText(control->control(), text);
  const double seconds = Seconds(t0);
  const pa::CallResult count = control->control().Invoke(MethodId("GetPartsListCount"), {});
  parts = count.ok() && count.value.type() == pa::VarType::I4 ? count.value.i4() : -1;
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  // The program and the control keep their settings beside the bench's, never in the user's.
  const std::filesystem::path config = zxbench::PrepareHost("zx_project_open_bench");
  QApplication app(argc, argv);
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;

  const std::string circuit = skemora::testing::ResistorChainText(kParts - 2);
  const std::string projectText = zxbench::ProjectWithCircuit(ZX_PROJECT_TEMPLATE, circuit);
  if (std::getenv("ZX_BENCH_DUMP")) {
    std::ofstream((config / "chain.txt").string(), std::ios::binary) << circuit;
    std::ofstream((config / "chain.cpr").string(), std::ios::binary) << projectText;
  }
  const std::string path = (config / "chain.cpr").string();

  const auto library = zxbench::OpenControlLibrary(SKEMORA_TEST_LIBRARY);
  double alone = 1e30;
  int aloneParts = 0;
  for (int rep = 0; rep < repetitions; ++rep)
    alone = std::min(alone, BuildInControl(library, circuit, aloneParts));

  double opened = 1e30;
  int openedParts = 0;
  {
    zantrax::TMainForm form(nullptr, {}, (config / "settings.ini").string());
    form.show();
    QApplication::processEvents();
    for (int rep = 0; rep < repetitions; ++rep) {
      const auto t0 = Clock::now();
      const bool read = form.app().OpenProjectText(projectText, path);
      opened = std::min(opened, Seconds(t0));
      zantrax::CCircuitWorkspace* workspace = form.app().GetWorkspace();
      zantrax::CCircuitProject* project = workspace ? workspace->GetActiveProject() : nullptr;
      if (!read || !project || project->m_schematics.Count() != 1) {
        std::fprintf(stderr, "the project did not open\n");
        return 2;
      }
      if (zantrax::SchematicControl* control = project->m_schematics.Get(0)->Ctl()) {
        project->m_schematics.Get(0)->SelectCircuit();
        openedParts = control->GetPartsListCount();
      }
      form.app().CloseProject(project, nullptr);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  ipc_stop();

  std::printf("%-40s %10s %8s\n", "step", "ms", "parts");
  std::printf("%-40s %10.1f %8d\n", "circuit text built in the control alone", 1e3 * alone,
              aloneParts);
  std::printf("%-40s %10.1f %8d\n", "project opened (window, form, build)", 1e3 * opened,
              openedParts);
  std::printf("%-40s %10.2f   (target: at most 2.00)\n", "ratio", opened / alone);
  return 0;
}
