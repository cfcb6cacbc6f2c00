#pragma once
// The stored results of old circuit files as the control reads them: the result sets with
// their signals (CSimulationResult.h) and the expression records they hold
// (ExpressionRecords.h), every class created by its name.

namespace skemora {

// Links every class of the stored results, so that the registry can create each by name. The
// control's start-up runs it.
void RegisterLegacyResultClasses();

}  // namespace skemora
