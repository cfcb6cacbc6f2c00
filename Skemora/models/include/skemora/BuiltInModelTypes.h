#pragma once
// The process model types built into the control.
namespace skemora {

// Makes every document reset from now on enter the built-in types "R", "C" and "L" (model
// classes 0, 1 and 2) in its type map and list, and in the application's model-class map.
// The control calls it once at start-up; tests after the contexts are reset.
void InstallBuiltInModelTypes();

}  // namespace skemora
