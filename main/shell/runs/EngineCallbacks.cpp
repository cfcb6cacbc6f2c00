/*
 * Receives the engine's callbacks as plain functions and forwards them to the application's
 * current session. Each forwarding adapter looks the session up at the time of the call, so
 * registration needs no session and a later session is picked up without registering again. A
 * table pairs the engine's Define functions with their adapters, and RegisterEngineCallbacks walks
 * it in order. Points sent whole or in blocks can be broken down by the SendPoint and SendPoints
 * bodies here into BeginData, SendDouble and EndData calls.
 */
#include "EngineCallbacks.h"

#include "appClass.h"
#include "platform/Assert.h"

namespace zantrax::shell {
namespace {

// A null pointer becomes an empty string, because building a std::string from null is undefined
// behaviour.
std::string Text(const char* s) { return s ? std::string(s) : std::string(); }

// Every adapter returns at once without the application or a session: a Stop or Reset may
// have destroyed the session while the engine still had callbacks to deliver.
EngineSessionCalls* Session() { return App ? App->GetSessionCalls() : nullptr; }

void OnPresetSources() {
  // The engine has no work to ask of the program here; a call is an internal fault.
  ZX_ASSERT(false);
}
void OnBeginSim(unsigned char kind, const char* name) {
  if (auto* s = Session()) s->BeginSim(kind, Text(name));
}
void OnEndSim() {
  if (auto* s = Session()) s->EndSim();
}
// The view borrows the engine's own characters, so a session that keeps the name beyond the call
// has to copy it.
void OnSendDouble(const char* vector, double value) {
  // Called for every value of every point: the name is passed on without a copy.
  if (auto* s = Session()) s->SendDouble(vector ? std::string_view(vector) : std::string_view(), value);
}
void OnSendComplex(const char* vector, double re, double im) {
  if (auto* s = Session()) s->SendComplex(Text(vector), re, im);
}
void OnEndData() {
  if (auto* s = Session()) s->EndData();
}
// The arguments change order: the flag becomes a bool and moves ahead of the two words, while the
// second double and the last int are dropped. A flag of 1 with words 7 and 8 arrives as
// BeginData(reference, true, 7, 8).
void OnBeginData(double reference, double, int word5, int word6, short flag, int) {
  if (auto* s = Session()) s->BeginData(reference, flag != 0, word5, word6);
}
// Has the same parameter list as OnBeginData, but only the reference value is forwarded.
void OnBeginDataMC(double reference, double, int, int, short, int) {
  if (auto* s = Session()) s->BeginDataMC(reference);
}
void OnSendPoint(double reference, int count, const char* const* names, const double* values) {
  if (auto* s = Session()) s->SendPoint(reference, count, names, values);
}
// Without a session the block is dropped, yet the full count is returned, the same answer
// EngineSessionCalls::SendPoints gives after delivering one.
int OnSendPoints(int points, const double* references, int count, const char* const* names,
                 const double* values) {
  if (auto* s = Session()) return s->SendPoints(points, references, count, names, values);
  return points;
}
// The trailing int is not forwarded; the session gets the vector's name and index.
void OnSendDict(const char* vector, int index, int) {
  if (auto* s = Session()) s->SendDict(Text(vector), index);
}
void OnBeginDict() {
  if (auto* s = Session()) s->BeginDict();
}
void OnEndDict() {
  if (auto* s = Session()) s->EndDict();
}
void OnSendLine(const char* text) {
  if (auto* s = Session()) s->SendLine(Text(text));
}
void OnSendError(const char* text) {
  if (auto* s = Session()) s->SendError(Text(text));
}
// The engine passes no argument here, so the session gets a constant 0.
void OnSendEnd() {
  if (auto* s = Session()) s->SendEnd(0);
}
// Registered like the others, but a call does nothing.
void OnTerminateServer() {}
void OnShowDeviceTypeStart(const char* a, const char* b) {
  if (auto* s = Session()) s->ShowDeviceTypeStart(Text(a), Text(b));
}
void OnShowDeviceTypeEnd() {
  if (auto* s = Session()) s->ShowDeviceTypeEnd();
}
void OnShowDeviceStart() {
  if (auto* s = Session()) s->ShowDeviceStart();
}
void OnShowDeviceEnd() {
  if (auto* s = Session()) s->ShowDeviceEnd();
}
// Only the second string is forwarded, whereas OnShowDeviceTypeStart passes both.
void OnShowModelTypeStart(const char*, const char* b) {
  if (auto* s = Session()) s->ShowModelTypeStart(Text(b));
}
void OnShowModelTypeEnd() {
  if (auto* s = Session()) s->ShowModelTypeEnd();
}
void OnShowModelStart() {
  if (auto* s = Session()) s->ShowModelStart();
}
void OnShowModelEnd() {
  if (auto* s = Session()) s->ShowModelEnd();
}
void OnShowModelPropStart() {
  if (auto* s = Session()) s->ShowModelPropStart();
}
void OnShowModelPropEnd() {
  if (auto* s = Session()) s->ShowModelPropEnd();
}
void OnShowModelName(const char* name) {
  if (auto* s = Session()) s->ShowModelName(Text(name));
}
void OnShowDeviceName(const char* name) {
  if (auto* s = Session()) s->ShowDeviceName(Text(name));
}
// One engine callback serves two session calls: a nonzero flag opens a property with
// ShowPropStart, zero with ShowDevicePropStart. OnShowPropEnd has no flag and makes the same call
// for either.
void OnShowPropStart(const char* name, unsigned char flag) {
  auto* s = Session();
  if (!s) return;
  if (flag)
    s->ShowPropStart(Text(name));
  else
    s->ShowDevicePropStart(Text(name));
}
void OnShowPropEnd() {
  if (auto* s = Session()) s->ShowPropEnd();
}
void OnSendEvtDictPrefix() {
  if (auto* s = Session()) s->SendEvtDictPrefix();
}
void OnSendEvtDictSuffix() {
  if (auto* s = Session()) s->SendEvtDictSuffix();
}
void OnSendEvtDict(const char* text) {
  if (auto* s = Session()) s->SendEvtDict(Text(text));
}
void OnSendEvtDataPrefix() {
  if (auto* s = Session()) s->SendEvtDataPrefix();
}
void OnSendEvtDataSuffix() {
  if (auto* s = Session()) s->SendEvtDataSuffix();
}
void OnSendEvtData(int node, double time, double value, const char* state, int mode) {
  if (auto* s = Session()) s->SendEvtData(node, time, value, Text(state), mode);
}

// Both functions are template arguments, so the lambda captures nothing. An adapter whose
// signature the Define function does not accept fails to compile, but two adapters with the same
// signature can be swapped unnoticed, so check the pairing and the name by eye.
template <auto Define, auto Adapter>
constexpr EngineCallbackEntry Entry(const char* name) {
  return {name, EngineCallback(Adapter), [] { Define(Adapter); }};
}

// Order matters, because DefineShowModelPropEnd appears twice and its second row has to stay after
// the first. kEngineCallbackCount must equal the number of rows, the repeated one included: too
// many rows do not compile, while too few would leave blank entries at the end.
const std::array<EngineCallbackEntry, kEngineCallbackCount> kTable{{
    Entry<&DefinePresetSources, &OnPresetSources>("DefinePresetSources"),
    Entry<&DefineBeginSim, &OnBeginSim>("DefineBeginSim"),
    Entry<&DefineEndSim, &OnEndSim>("DefineEndSim"),
    Entry<&DefineSendDouble, &OnSendDouble>("DefineSendDouble"),
    Entry<&DefineSendComplex, &OnSendComplex>("DefineSendComplex"),
    Entry<&DefineEndData, &OnEndData>("DefineEndData"),
    Entry<&DefineBeginData, &OnBeginData>("DefineBeginData"),
    Entry<&DefineBeginDataMC, &OnBeginDataMC>("DefineBeginDataMC"),
    Entry<&DefineSendDict, &OnSendDict>("DefineSendDict"),
    Entry<&DefineSendPoint, &OnSendPoint>("DefineSendPoint"),
    Entry<&DefineSendPoints, &OnSendPoints>("DefineSendPoints"),
    Entry<&DefineBeginDict, &OnBeginDict>("DefineBeginDict"),
    Entry<&DefineEndDict, &OnEndDict>("DefineEndDict"),
    Entry<&DefineSendLine, &OnSendLine>("DefineSendLine"),
    Entry<&DefineSendError, &OnSendError>("DefineSendError"),
    Entry<&DefineSendEnd, &OnSendEnd>("DefineSendEnd"),
    Entry<&DefineTerminateServer, &OnTerminateServer>("DefineTerminateServer"),
    Entry<&DefineShowDeviceTypeStart, &OnShowDeviceTypeStart>("DefineShowDeviceTypeStart"),
    Entry<&DefineShowDeviceTypeEnd, &OnShowDeviceTypeEnd>("DefineShowDeviceTypeEnd"),
    Entry<&DefineShowDeviceStart, &OnShowDeviceStart>("DefineShowDeviceStart"),
    Entry<&DefineShowDeviceEnd, &OnShowDeviceEnd>("DefineShowDeviceEnd"),
    Entry<&DefineShowModelTypeStart, &OnShowModelTypeStart>("DefineShowModelTypeStart"),
    Entry<&DefineShowModelTypeEnd, &OnShowModelTypeEnd>("DefineShowModelTypeEnd"),
    Entry<&DefineShowModelStart, &OnShowModelStart>("DefineShowModelStart"),
    Entry<&DefineShowModelEnd, &OnShowModelEnd>("DefineShowModelEnd"),
    // Bound to the wrong adapter here and replaced below: the later registration wins.
    Entry<&DefineShowModelPropEnd, &OnShowPropEnd>("DefineShowModelPropEnd"),
    Entry<&DefineShowModelPropStart, &OnShowModelPropStart>("DefineShowModelPropStart"),
    Entry<&DefineShowModelName, &OnShowModelName>("DefineShowModelName"),
    Entry<&DefineShowDeviceName, &OnShowDeviceName>("DefineShowDeviceName"),
    Entry<&DefineShowPropStart, &OnShowPropStart>("DefineShowPropStart"),
    Entry<&DefineShowPropEnd, &OnShowPropEnd>("DefineShowPropEnd"),
    Entry<&DefineShowModelPropEnd, &OnShowModelPropEnd>("DefineShowModelPropEnd"),
    Entry<&DefineSendEvtDictPrefix, &OnSendEvtDictPrefix>("DefineSendEvtDictPrefix"),
    Entry<&DefineSendEvtDictSuffix, &OnSendEvtDictSuffix>("DefineSendEvtDictSuffix"),
    Entry<&DefineSendEvtDict, &OnSendEvtDict>("DefineSendEvtDict"),
    Entry<&DefineSendEvtDataPrefix, &OnSendEvtDataPrefix>("DefineSendEvtDataPrefix"),
    Entry<&DefineSendEvtDataSuffix, &OnSendEvtDataSuffix>("DefineSendEvtDataSuffix"),
    Entry<&DefineSendEvtData, &OnSendEvtData>("DefineSendEvtData"),
}};

}  // namespace

// Unpacks one point into the single-value calls, with the flag false and both words 0. Names and
// values run in parallel and must hold count entries each; a null name is sent as an empty one. A
// count of 0 still gives a BeginData and EndData pair.
void EngineSessionCalls::SendPoint(double reference, int count, const char* const* names,
                                   const double* values) {
  BeginData(reference, false, 0, 0);
  for (int i = 0; i < count; ++i)
    SendDouble(names[i] ? std::string_view(names[i]) : std::string_view(), values[i]);
  EndData();
}

int EngineSessionCalls::SendPoints(int points, const double* references, int count,
                                   const char* const* names, const double* values) {
  // Values lie point after point, count to each. With a count of 3, point 2 starts at values + 6
  // and uses entries 6 to 8. The index is widened before multiplying, so the product of a large
  // block is not limited to the range of int.
  for (int p = 0; p < points; ++p)
    SendPoint(references[p], count, names, values + static_cast<std::ptrdiff_t>(p) * count);
  return points;
}

// The reference is to a constant with static storage, so callers may keep it. Its entries include
// the repeated name, so a lookup by name has to prefer the last match.
const std::array<EngineCallbackEntry, kEngineCallbackCount>& EngineCallbackTable() {
  return kTable;
}

// With an empty function each entry registers itself with the engine. Otherwise the entries are
// handed to the caller's function instead and nothing is registered here unless that function
// calls entry.define(). It sees the entries in table order and must let a later one replace an
// earlier one of the same name.
void RegisterEngineCallbacks(const std::function<void(const EngineCallbackEntry&)>& define) {
  for (const auto& entry : kTable) {
    if (define)
      define(entry);
    else
      entry.define();
  }
}

}  // namespace zantrax::shell
