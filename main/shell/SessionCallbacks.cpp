/*
 * Passes the engine's simulation callbacks on to the live session, one call for one call, turning
 * std::string names and texts into CString on the way. It checks and buffers nothing, so the
 * session receives the begin, send and end calls in exactly the order the engine makes them.
 * TApp::SetLiveSession makes one of these for the session it installs, and TApp::EndLiveSession
 * drops it before deleting that session.
 */
#include "SessionCallbacks.h"

#include "zantrax/results/IPCSrdoc.h"

namespace zantrax::shell {

void SessionCallbacks::BeginSim(unsigned char kind, const std::string& name) {
  m_session.BeginSim(kind, CString(name));
}
void SessionCallbacks::EndSim() { m_session.EndSim(); }
void SessionCallbacks::SendDouble(const std::string& v, double x) {
  m_session.SendDouble(CString(v), x);
}
void SessionCallbacks::SendComplex(const std::string& v, double re, double im) {
  m_session.SendComplex(CString(v), re, im);
}
void SessionCallbacks::EndData() { m_session.EndData(); }
// The session keys a data point by its reference alone; the flag and words are the engine's.
void SessionCallbacks::BeginData(double reference, bool, int, int) {
  m_session.BeginData(reference);
}
// Ends in the same session call as BeginData, so the session cannot tell the two kinds of point
// apart.
void SessionCallbacks::BeginDataMC(double reference) { m_session.BeginData(reference); }
void SessionCallbacks::SendDict(const std::string& v, int index) {
  m_session.SendDict(CString(v), index);
}
void SessionCallbacks::BeginDict() { m_session.BeginDict(); }
void SessionCallbacks::EndDict() { m_session.EndDict(); }
void SessionCallbacks::SendLine(const std::string& text) { m_session.SendLine(CString(text)); }
void SessionCallbacks::SendError(const std::string& text) { m_session.SendError(CString(text)); }
// The engine's number stops here; the session learns only that the end came.
void SessionCallbacks::SendEnd(int) { m_session.SendEnd(); }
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
