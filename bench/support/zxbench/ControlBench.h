#pragma once
// Driving the schematic control as a host does, for the benchmarks: its methods by name, a
// control of a loaded library hosted in a shown widget, and the time and answer sizes printed.
#include <chrono>
#include <cstddef>
#include <memory>
#include <string_view>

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

}  // namespace zxbench
