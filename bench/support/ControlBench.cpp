/*
 * Hosts a schematic control from a loaded library, feeds it circuit text through its dispatch
 * methods and times a caller's list of steps on it. PrepareHost has to run before the QApplication
 * is made, and the application must exist before MeasureSteps, which shows a new widget for each
 * repetition. The Figures that MeasureSteps fills, one entry per step, are what PrintPerPart turns
 * into a table for two circuit sizes.
 */
#include "zxbench/ControlBench.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "common/SkemoraDispatch.h"

namespace zxbench {

namespace pa = platform::automation;

pa::DispId MethodId(std::string_view name) {
  for (const auto& row : common::skemora_dispatch::MethodTable())
    if (row.name == name) return row.id;
  std::fprintf(stderr, "no method %.*s\n", static_cast<int>(name.size()), name.data());
  std::exit(2);
}

std::unique_ptr<pa::HostedControl> HostSchematicControl(
    const std::shared_ptr<pa::ControlLibrary>& library) {
  pa::ClassFactory* factory = nullptr;
  if (pa::Failed(library->GetClassObject(common::skemora_dispatch::kControlClassId, &factory))) {
    std::fprintf(stderr, "the library serves no schematic control\n");
    std::exit(2);
  }
  pa::Control* raw = nullptr;
  factory->CreateInstance({}, &raw);
  // The raw pointer goes straight into a unique_ptr, so the hosted control takes over its
  // ownership.
  auto control = std::make_unique<pa::HostedControl>(std::unique_ptr<pa::Control>(raw), library);
  control->widget()->resize(800, 600);
  control->widget()->show();
  // Handles the events of the first showing here, so that they do not fall into the first timed
  // step.
  QApplication::processEvents();
  return control;
}

double Seconds(Clock::time_point t0) {
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

std::size_t TextSize(const pa::CallResult& r) {
  return r.ok() && r.value.type() == pa::VarType::Text ? r.value.text().size() : 0;
}

std::filesystem::path PrepareHost(std::string_view folder) {
  // A variable that is set but empty counts as named and is kept.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const std::filesystem::path config = std::filesystem::temp_directory_path() / folder;
  std::filesystem::create_directories(config);
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  return config;
}

std::shared_ptr<pa::ControlLibrary> OpenControlLibrary(const std::string& path) {
  std::string error;
  auto library = pa::ControlLibrary::Open(std::filesystem::canonical(path), &error);
  if (!library) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::exit(2);
  }
  return library;
}

std::string ProjectWithCircuit(const std::string& templatePath, std::string circuit) {
  // Trailing blanks would hide the closing parenthesis that is checked below.
  while (!circuit.empty() &&
         (circuit.back() == '\n' || circuit.back() == '\r' || circuit.back() == ' '))
    circuit.pop_back();
  std::ifstream in(templatePath, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const std::string project = text.str();
  const std::size_t begin = project.find("(cktDoc");
  // The text from begin up to this marker is cut; the marker and what follows stay. If the block
  // was not found, begin is npos and this search fails too. A template that cannot be opened reads
  // as empty and ends the same way.
  const std::size_t tail = project.find("(prop title \"Divider\")(prop datetime", begin);
  if (begin == std::string::npos || tail == std::string::npos || circuit.empty() ||
      circuit.back() != ')') {
    std::fprintf(stderr, "the project template has no schematic block to replace\n");
    std::exit(2);
  }
  return project.substr(0, begin) + circuit + "\n" + project.substr(tail);
}

void SendCircuitText(pa::Control& control, const std::string& text) {
  constexpr std::size_t kPiece = 16000;
  // A text of 40,000 characters goes as 16,000, 16,000 and 8,000 with the flags 1, 0 and 0. An
  // empty text sends no piece, only the restore call.
  for (std::size_t at = 0; at < text.size(); at += kPiece) {
    const pa::Variant args[] = {pa::Variant(text.substr(at, kPiece)),
                                pa::Variant(static_cast<std::int16_t>(at == 0 ? 1 : 0))};
    control.Invoke(MethodId("AppendEdifText"), args);
  }
  const pa::Variant restore[] = {pa::Variant(std::string())};
  control.Invoke(MethodId("RestoreSchematicFromEdifText"), restore);
}

Figures MeasureSteps(const std::shared_ptr<pa::ControlLibrary>& library,
                     std::span<const Step> steps, const std::string& text, int repetitions) {
  Figures best{std::vector<double>(steps.size(), 1e30), std::vector<std::size_t>(steps.size())};
  for (int rep = 0; rep < repetitions; ++rep) {
    // Hosted before the clock starts. The steps of one repetition share this control, so a later
    // step works on what an earlier one left in it.
    const auto control = HostSchematicControl(library);
    for (std::size_t s = 0; s < steps.size(); ++s) {
      const auto t0 = Clock::now();
      best.sizes[s] = steps[s].run(control->control(), text);
      best.seconds[s] = std::min(best.seconds[s], Seconds(t0));
    }
  }
  return best;
}

void PrintPerPart(std::span<const Step> steps, const int (&sizes)[2], const Figures (&figures)[2],
                  const char* totalLabel) {
  std::printf("%-24s %14s %14s %8s   %s\n", "step", "us/part @1000", "us/part @5000", "ratio",
              "answer size @1000 / @5000");
  double total[2] = {0, 0};
  for (std::size_t s = 0; s < steps.size(); ++s) {
    double per[2];
    for (int i = 0; i < 2; ++i) {
      // For example, 0.05 s at 1,000 parts is 50 us each and 0.3 s at 5,000 is 60 us, a ratio of
      // 1.20. The headings are fixed text, so sizes must be 1,000 and 5,000 in that order.
      per[i] = 1e6 * figures[i].seconds[s] / sizes[i];
      total[i] += per[i];
    }
    std::printf("%-24s %14.2f %14.2f %8.2f   %zu / %zu\n", steps[s].name, per[0], per[1],
                per[1] / per[0], figures[0].sizes[s], figures[1].sizes[s]);
  }
  std::printf("%-24s %14.2f %14.2f %8.2f   (target: at most 1.30)\n", totalLabel, total[0],
              total[1], total[1] / total[0]);
}

}  // namespace zxbench
