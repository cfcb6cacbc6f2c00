/*
 * Connects the engine library's callbacks to whichever session is live. The callbacks look the
 * session up through one shared slot and pass their arguments on; with no slot, or a null in it,
 * nothing is forwarded. The ten callbacks from BeginSim to EndDict also add their names to a
 * shared record before that lookup, so the order is kept even when no session listens.
 * Constructing a SessionHandlers sets the slot, empties the record and registers the callbacks;
 * destroying it withdraws them. Slot and record belong to the process, so one such object should
 * be alive at a time.
 */
#include "SessionFixture.h"

#include "xspice/xspice.h"

namespace zantrax::testing {

namespace {
// Points at the owner's pointer rather than at the session, so a session that is replaced or
// destroyed while the handlers are registered is noticed at the next callback.
CIPCSrvDoc** g_slot = nullptr;
CIPCSrvDoc* Live() { return g_slot ? *g_slot : nullptr; }
// Text, event and listing callbacks do not call this, so engine output between two points does not
// disturb a comparison of the order.
void Note(const char* name) { SessionHandlers::Order().push_back(name); }

void OnBeginSim(unsigned char kind, const char* name) {
  Note("BeginSim");
  if (CIPCSrvDoc* s = Live()) s->BeginSim(kind, name ? name : "");
}
void OnEndSim() {
  Note("EndSim");
  if (CIPCSrvDoc* s = Live()) s->EndSim();
}
void OnSendEnd() {
  Note("SendEnd");
  if (CIPCSrvDoc* s = Live()) s->SendEnd();
}
// The session needs just the reference value; the other five arguments are dropped here.
void OnBeginData(double x, double, int, int, short, int) {
  Note("BeginData");
  if (CIPCSrvDoc* s = Live()) s->BeginData(x);
}
void OnDouble(const char* v, double x) {
  Note("SendDouble");
  if (CIPCSrvDoc* s = Live()) s->SendDouble(v, x);
}
void OnComplex(const char* v, double re, double im) {
  Note("SendComplex");
  if (CIPCSrvDoc* s = Live()) s->SendComplex(v, re, im);
}
void OnEndData() {
  Note("EndData");
  if (CIPCSrvDoc* s = Live()) s->EndData();
}
void OnBeginDict() {
  Note("BeginDict");
  if (CIPCSrvDoc* s = Live()) s->BeginDict();
}
// The vector's index goes on to the session, the last argument does not.
void OnSendDict(const char* v, int i, int) {
  Note("SendDict");
  if (CIPCSrvDoc* s = Live()) s->SendDict(v, i);
}
void OnEndDict() {
  Note("EndDict");
  if (CIPCSrvDoc* s = Live()) s->EndDict();
}
void OnLine(const char* t) {
  if (CIPCSrvDoc* s = Live()) s->SendLine(t);
}
void OnError(const char* t) {
  if (CIPCSrvDoc* s = Live()) s->SendError(t);
}
void OnEvtDictPrefix() {
  if (CIPCSrvDoc* s = Live()) s->SendEvtDictPrefix();
}

void OnEvtDict(const char* t) {
  if (CIPCSrvDoc* s = Live()) s->SendEvtDict(t ? t : "");
}
void OnEvtDictSuffix() {
  if (CIPCSrvDoc* s = Live()) s->SendEvtDictSuffix();
}
void OnEvtDataPrefix() {
  if (CIPCSrvDoc* s = Live()) s->SendEvtDataPrefix();
}
void OnEvtDataSuffix() {
  if (CIPCSrvDoc* s = Live()) s->SendEvtDataSuffix();
}
void OnEvtData(int node, double time, double value, const char* state, int mode) {
  if (CIPCSrvDoc* s = Live()) s->SendEvtData(node, time, value, state ? state : "", mode);
}
// The listing callbacks as the application adapts them: a model type's second text is its
// name, a property row's flag tells a model row.
void OnDeviceTypeStart(const char* a, const char* b) {
  if (CIPCSrvDoc* s = Live()) s->ShowDeviceTypeStart(a ? a : "", b ? b : "");
}
void OnModelTypeStart(const char*, const char* b) {
  if (CIPCSrvDoc* s = Live()) s->ShowModelTypeStart(b ? b : "");
}
void OnDeviceStart() {
  if (CIPCSrvDoc* s = Live()) s->ShowDeviceStart();
}
void OnDeviceEnd() {
  if (CIPCSrvDoc* s = Live()) s->ShowDeviceEnd();
}
void OnModelStart() {
  if (CIPCSrvDoc* s = Live()) s->ShowModelStart();
}
void OnModelEnd() {
  if (CIPCSrvDoc* s = Live()) s->ShowModelEnd();
}
void OnModelPropStart() {
  if (CIPCSrvDoc* s = Live()) s->ShowModelPropStart();
}
void OnModelPropEnd() {
  if (CIPCSrvDoc* s = Live()) s->ShowModelPropEnd();
}
void OnDeviceName(const char* t) {
  if (CIPCSrvDoc* s = Live()) s->ShowDeviceName(t ? t : "");
}
void OnModelName(const char* t) {
  if (CIPCSrvDoc* s = Live()) s->ShowModelName(t ? t : "");
}
// The engine's byte flag becomes a bool: 0 gives false, any other value, such as 2, gives true.
void OnPropStart(const char* t, unsigned char flag) {
  if (CIPCSrvDoc* s = Live()) s->ShowPropStart(t ? t : "", flag != 0);
}
void OnPropEnd() {
  if (CIPCSrvDoc* s = Live()) s->ShowPropEnd();
}

// One list serves both directions: a callback added here is also withdrawn by the destructor, so
// no handler stays registered after the object is gone.
void Register(bool on) {
  DefineBeginSim(on ? OnBeginSim : nullptr);
  DefineEndSim(on ? OnEndSim : nullptr);
  DefineSendEnd(on ? OnSendEnd : nullptr);
  DefineBeginData(on ? OnBeginData : nullptr);
  DefineSendDouble(on ? OnDouble : nullptr);
  DefineSendComplex(on ? OnComplex : nullptr);
  DefineEndData(on ? OnEndData : nullptr);
  DefineBeginDict(on ? OnBeginDict : nullptr);
  DefineSendDict(on ? OnSendDict : nullptr);
  DefineEndDict(on ? OnEndDict : nullptr);
  DefineSendLine(on ? OnLine : nullptr);
  DefineSendError(on ? OnError : nullptr);
  DefineSendEvtDictPrefix(on ? OnEvtDictPrefix : nullptr);
  DefineSendEvtDict(on ? OnEvtDict : nullptr);
  DefineSendEvtDictSuffix(on ? OnEvtDictSuffix : nullptr);
  DefineSendEvtDataPrefix(on ? OnEvtDataPrefix : nullptr);
  DefineSendEvtDataSuffix(on ? OnEvtDataSuffix : nullptr);
  DefineSendEvtData(on ? OnEvtData : nullptr);
  DefineShowDeviceTypeStart(on ? OnDeviceTypeStart : nullptr);
  DefineShowModelTypeStart(on ? OnModelTypeStart : nullptr);
  DefineShowDeviceStart(on ? OnDeviceStart : nullptr);
  DefineShowDeviceEnd(on ? OnDeviceEnd : nullptr);
  DefineShowModelStart(on ? OnModelStart : nullptr);
  DefineShowModelEnd(on ? OnModelEnd : nullptr);
  DefineShowModelPropStart(on ? OnModelPropStart : nullptr);
  DefineShowModelPropEnd(on ? OnModelPropEnd : nullptr);
  DefineShowDeviceName(on ? OnDeviceName : nullptr);
  DefineShowModelName(on ? OnModelName : nullptr);
  DefineShowPropStart(on ? OnPropStart : nullptr);
  DefineShowPropEnd(on ? OnPropEnd : nullptr);
}
}  // namespace

// The slot is set and the old record emptied before registering, so the first callback already
// finds its session and stands first in the record.
SessionHandlers::SessionHandlers(CIPCSrvDoc** slot) {
  g_slot = slot;
  Order().clear();
  Register(true);
}

// Withdraws the callbacks before the slot is cleared. The record is left alone, because tests read
// Order() after the handlers are gone.
SessionHandlers::~SessionHandlers() {
  Register(false);
  g_slot = nullptr;
}

// Created at first use and shared by all SessionHandlers objects; it keeps its names until the
// next constructor clears it.
std::vector<std::string>& SessionHandlers::Order() {
  static std::vector<std::string> order;
  return order;
}

}  // namespace zantrax::testing
