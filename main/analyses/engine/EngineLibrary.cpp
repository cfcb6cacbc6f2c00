/*
 * Forwards the simulation interface's engine calls, arguments unchanged, to the engine library's
 * ipc_ functions; it keeps no state, and RunSimulation hands back the library's own result.
 */
#include "EngineLibrary.h"

#include "xspice/xspice.h"

namespace zantrax {

int EngineLibrary::RunSimulation(int resume, char deepData, char wideData, const char* deck) {
  return ipc_run_simulation(resume, deepData, wideData, deck);
}

void EngineLibrary::Stop() { ipc_stop(); }

void EngineLibrary::AlterMaxStep(double maxStep) { ipc_alter_maxstep(maxStep); }

void EngineLibrary::SetBreakpoint(double time, int flag) { ipc_set_breakpoint(time, flag); }

void EngineLibrary::PrepareRun() { ipc_prepare_engine(); }

}  // namespace zantrax
