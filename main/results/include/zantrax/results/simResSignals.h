#pragma once
// Making result signals in a result set: the x-axis signal of an analysis, new named
// signals with their ids, name-map entries, colours and expression trees, and the
// magnitude and phase views of complex signals.
#include "zantrax/core/CString.h"
#include "zantrax/core/objdef.h"
#include "zantrax/results/ResultServices.h"

namespace zantrax {

class CSimulationResult;
class CVirtualExpression;
class TQVSignal;

// The first signal of the list whose full title equals name without regard to case.
TQVSignal* FindSignalByFullTitle(const CTypedPtrArray<TQVSignal>& list, const CString& name);

// The x-axis signal for the engine's sweep variable, created (engine-fed, with a leaf of
// its own) when the result set has none of that name; either way shown as x axis.
void FindOrCreateAxisSignal(CSimulationResult& result, const CString& name, TQVSignal*& out);

// A new signal in the result set, retained by it, with the run indices of its results
// document. Without an expression an engine-fed signal gets a leaf of its own; the signal
// holds one reference on its tree.
void CreateResultSignal(CSimulationResult& result, const CString& name, const CString& spicename,
                        const CString& text, bool display, bool isMeter, bool isPrimitive,
                        TQVSignal*& out, CVirtualExpression* expression);

// Display attributes from the signal of the same full title in the reference result set.
void CopyAttributesFromNamesake(CSimulationResult* referenceResult, TQVSignal& signal);

// The views a meter's or marker's complex reading is made and shown with: the program's meter
// and marker defaults once the user has chosen them, else the analysis's own.
ComplexViewSettings MeterViewSettings(const CSimulationResult& result);

// The magnitude (decibels or plain) and phase (degrees or radians) views of a complex signal
// name: VDB(out), VM(out), VP_Deg(out), VP(out) for v(out). A view whose name is taken
// is not made and its out stays null. leaf, when given, is the complex signal's leaf.
void CreateMagnitudePhaseSignals(CSimulationResult& result, CSimulationResult* referenceResult,
                                 const CString& name, const CString& base, const CString& argument,
                                 bool both, bool wantMagnitude, bool inDecibels, bool wantPhase,
                                 bool inDegrees, bool display, TQVSignal*& outMagnitude,
                                 TQVSignal*& outPhase, CVirtualExpression* leaf);

}  // namespace zantrax
