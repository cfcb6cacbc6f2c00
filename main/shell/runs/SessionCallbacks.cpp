/*
 * Passes engine output on to the one CIPCSrvDoc the object is bound to, with a single session call
 * per callback. Nothing is stored, buffered or reordered here, so the nesting of begin, send and
 * end calls the session sees is exactly what the engine produced. The work done on the way is
 * small: owned strings become CString, arguments the session has no use for are dropped, and a few
 * distinct callbacks are merged into one session call.
 */
#include "SessionCallbacks.h"

#include "zantrax/results/IPCSrdoc.h"

namespace zantrax::shell {

// The CString is a temporary that lives until the session call returns; the same holds for the
// other text callbacks below.
void SessionCallbacks::BeginSim(unsigned char kind, const std::string& name) {
  m_session.BeginSim(kind, CString(name));
}
void SessionCallbacks::EndSim() { m_session.EndSim(); }
// The name stays a view of the caller's characters, so no string is built for each value sent. It
// is good only as long as the caller's text.
void SessionCallbacks::SendDouble(std::string_view v, double x) {
  m_session.SendDouble(v, x);
}
void SessionCallbacks::SendComplex(const std::string& v, double re, double im) {
  m_session.SendComplex(CString(v), re, im);
}
void SessionCallbacks::EndData() { m_session.EndData(); }
// The session keys a data point by its reference alone; the flag and words are the engine's.
void SessionCallbacks::BeginData(double reference, bool, int, int) {
  m_session.BeginData(reference);
}
// Ends in the same session call as BeginData, so the session cannot tell which of the two
// callbacks opened a point.
void SessionCallbacks::BeginDataMC(double reference) { m_session.BeginData(reference); }
// Replaces the inherited split into BeginData, SendDouble and EndData: the session gets the arrays
// whole, uncopied, with values[i] belonging to names[i].
void SessionCallbacks::SendPoint(double reference, int count, const char* const* names,
                                 const double* values) {
  m_session.SendPoint(reference, count, names, values);
}
// The session's own count of points taken goes back to the caller, where the inherited version
// would report all of them. With 3 points of 2 vectors, values holds 6 numbers, and names[1] at
// the last point is values[2 * 2 + 1], the sixth.
int SessionCallbacks::SendPoints(int points, const double* references, int count,
                                 const char* const* names, const double* values) {
  return m_session.SendPoints(points, references, count, names, values);
}
void SessionCallbacks::SendDict(const std::string& v, int index) {
  m_session.SendDict(CString(v), index);
}
void SessionCallbacks::BeginDict() { m_session.BeginDict(); }
void SessionCallbacks::EndDict() { m_session.EndDict(); }
void SessionCallbacks::SendLine(const std::string& text) { m_session.SendLine(CString(text)); }
void SessionCallbacks::SendError(const std::string& text) { m_session.SendError(CString(text)); }
// The end code stops here: the session learns that the run ended, not with what code.
void SessionCallbacks::SendEnd(int) { m_session.SendEnd(); }
void SessionCallbacks::ShowDeviceTypeStart(const std::string& name, const std::string& text) {
  m_session.ShowDeviceTypeStart(CString(name), CString(text));
}
void SessionCallbacks::ShowDeviceTypeEnd() { m_session.ShowDeviceTypeEnd(); }
void SessionCallbacks::ShowDeviceStart() { m_session.ShowDeviceStart(); }
void SessionCallbacks::ShowDeviceEnd() { m_session.ShowDeviceEnd(); }
void SessionCallbacks::ShowModelTypeStart(const std::string& name) {
  m_session.ShowModelTypeStart(CString(name));
}
void SessionCallbacks::ShowModelTypeEnd() { m_session.ShowModelTypeEnd(); }
void SessionCallbacks::ShowModelStart() { m_session.ShowModelStart(); }
void SessionCallbacks::ShowModelEnd() { m_session.ShowModelEnd(); }
void SessionCallbacks::ShowModelPropStart() { m_session.ShowModelPropStart(); }
void SessionCallbacks::ShowModelPropEnd() { m_session.ShowModelPropEnd(); }
void SessionCallbacks::ShowModelName(const std::string& name) {
  m_session.ShowModelName(CString(name));
}
void SessionCallbacks::ShowDeviceName(const std::string& name) {
  m_session.ShowDeviceName(CString(name));
}
// The engine's property row of a model listing (its flag set) opens no device row.
void SessionCallbacks::ShowPropStart(const std::string& name) {
  m_session.ShowPropStart(CString(name), true);
}
// Shares the session's ShowPropStart with the callback above; only the false flag marks the row as
// a device's. ShowPropEnd closes both kinds.
void SessionCallbacks::ShowDevicePropStart(const std::string& name) {
  m_session.ShowPropStart(CString(name), false);
}
void SessionCallbacks::ShowPropEnd() { m_session.ShowPropEnd(); }
void SessionCallbacks::SendEvtDictPrefix() { m_session.SendEvtDictPrefix(); }
void SessionCallbacks::SendEvtDictSuffix() { m_session.SendEvtDictSuffix(); }
void SessionCallbacks::SendEvtDict(const std::string& text) {
  m_session.SendEvtDict(CString(text));
}
void SessionCallbacks::SendEvtDataPrefix() { m_session.SendEvtDataPrefix(); }
void SessionCallbacks::SendEvtDataSuffix() { m_session.SendEvtDataSuffix(); }
void SessionCallbacks::SendEvtData(int node, double time, double value, const std::string& state,
                                   int mode) {
  m_session.SendEvtData(node, time, value, CString(state), mode);
}

}  // namespace zantrax::shell
