#pragma once
// Driving the schematic control as a host does, for the benchmarks: its methods by name, a
// control of a loaded library hosted in a shown widget, and the time and answer sizes printed.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/Hosting.h"

namespace zxbench {

using Clock = std::chrono::steady_clock;

// The dispatch id of the control's method of that name; a name the table lacks ends the
// program (exit 2) with a message.
platform::automation::DispId MethodId(std::string_view name);

// A schematic control made by the library's factory, its widget 800 x 600 and shown, the events
// it posted processed; a library that serves no schematic control ends the program (exit 2).
std::unique_ptr<platform::automation::HostedControl> HostSchematicControl(
    const std::shared_ptr<platform::automation::ControlLibrary>& library);

// The seconds since t0.
double Seconds(Clock::time_point t0);

// The length of a text answer; 0 for a failed call or an answer of another type.
std::size_t TextSize(const platform::automation::CallResult& r);

// Before the application is made: the offscreen platform unless one is named, and a settings
// folder of the bench's own (folder, under the temporary directory) so that the control never
// touches the user's. Answers the folder.
std::filesystem::path PrepareHost(std::string_view folder);

// The control library at path, loaded; one that does not load ends the program (exit 2) with
// the reason.
std::shared_ptr<platform::automation::ControlLibrary> OpenControlLibrary(const std::string& path);

// The project file at templatePath with its embedded schematic replaced by the circuit text (the
// control's block of the schematic, before the document's own properties); a template without
// that block ends the program (exit 2).
std::string ProjectWithCircuit(const std::string& templatePath, std::string circuit);

// The circuit text sent as the main program sends an embedded circuit: AppendEdifText in pieces
// of 16,000 characters, the first starting the text, then RestoreSchematicFromEdifText.
void SendCircuitText(platform::automation::Control& control, const std::string& text);

// A step a host asks of the control with the circuit text; answers a size to print.
struct Step {
  const char* name;
  std::function<std::size_t(platform::automation::Control&, const std::string&)> run;
};

// The best seconds of every step and the size its last run answered.
struct Figures {
  std::vector<double> seconds;
  std::vector<std::size_t> sizes;
};

// The steps in order in a newly hosted control, once per repetition; the best of each is kept.
Figures MeasureSteps(const std::shared_ptr<platform::automation::ControlLibrary>& library,
                     std::span<const Step> steps, const std::string& text, int repetitions);

// The table of the steps' microseconds per part at the two sizes, their ratio and answer
// sizes, then their total under totalLabel against the target ratio of 1.30.
void PrintPerPart(std::span<const Step> steps, const int (&sizes)[2], const Figures (&figures)[2],
                  const char* totalLabel);

}  // namespace zxbench
