#pragma once
// The program's curve tracer and test-definition form: what they reach of the application
// (the curve-tracer mark and project, the tests folder, the embedded tabbed window, the tests
// panel of a dialog, the file chooser), the three ways the curve tracer opens (the schematic
// menu's "Curve Tracer...", the control's model-dialog request, the device chooser's button,
// whose accepted model the next placed part takes) and "Edit Curve Tracer Tests...". Installed by the main window's start-up.
#include <optional>
#include <string>
#include <string_view>

namespace zantrax {

class CCircuitProject;
class TFormTransistorCurve;
class TMainForm;
class TSchematicForm;

void InstallCurveTracer(TMainForm& main);
void ReleaseCurveTracer();

// The curve tracer on the part's behaviour as the form's control gives it (the process model
// and its type, or the parameterised subcircuit's definition, attached), its category found by
// the control's category path. On OK the behaviour's text, its model given to the project
// first; none on Cancel, without a behaviour or without a main window.
std::optional<std::string> TraceModelOfPart(TSchematicForm& form, CCircuitProject& project,
                                            std::string_view part);
// The curve tracer shown now; null when none.
TFormTransistorCurve* OpenCurveTracer();
// The model the device chooser's curve tracer accepted for the part it chose, once: its text,
// the model given to the active project first; none when no such model waits.
std::optional<std::string> TakePendingCurveTracerModel();

}  // namespace zantrax
