/*
 * Joins the engine library and the session in both directions. SessionCallbacks takes what the
 * engine reports and hands it to a CIPCSrvDoc, while XspiceSessionEngine takes the session's run
 * controls and turns them into the library's ipc_ calls. The two classes share no state; the first
 * holds just a reference to its session, and the second has no members at all, so its calls act on
 * whatever run the library has.
 */
#pragma once
// The engine callbacks delivered to the live engine session (CIPCSrvDoc).
#include <string>

#include "EngineCallbacks.h"
#include "zantrax/results/SessionServices.h"

namespace zantrax {
// A declaration is enough here because only a reference is held; the source file includes the full
// class to call it.
class CIPCSrvDoc;
}

namespace zantrax::shell {

// Does not own the session, which must outlive this object and any callback still to be delivered
// through it.
class SessionCallbacks final : public EngineSessionCalls {
 public:
  explicit SessionCallbacks(CIPCSrvDoc& session) : m_session(session) {}
  // Const applies to the adapter alone: the session handed out can be changed.
  CIPCSrvDoc& session() const { return m_session; }

  void BeginSim(unsigned char kind, const std::string& name) override;
  void EndSim() override;
  void SendDouble(std::string_view vector, double value) override;
  void SendComplex(const std::string& vector, double re, double im) override;
  void EndData() override;
  // Only the reference reaches the session.
  void BeginData(double reference, bool flag, int word5, int word6) override;
  void BeginDataMC(double reference) override;
  void SendDict(const std::string& vector, int index) override;
  void SendPoint(double reference, int count, const char* const* names,
                 const double* values) override;
  int SendPoints(int points, const double* references, int count, const char* const* names,
                 const double* values) override;
  void BeginDict() override;
  void EndDict() override;
  void SendLine(const std::string& text) override;
  void SendError(const std::string& text) override;
  void SendEnd(int code) override;
  void ShowDeviceTypeStart(const std::string& name, const std::string& description) override;
  void ShowDeviceTypeEnd() override;
  void ShowDeviceStart() override;
  void ShowDeviceEnd() override;
  void ShowModelTypeStart(const std::string& name) override;
  void ShowModelTypeEnd() override;
  void ShowModelStart() override;
  void ShowModelEnd() override;
  void ShowModelPropStart() override;
  void ShowModelPropEnd() override;
  void ShowModelName(const std::string& name) override;
  void ShowDeviceName(const std::string& name) override;
  void ShowPropStart(const std::string& name) override;
  void ShowDevicePropStart(const std::string& name) override;
  void ShowPropEnd() override;
  void SendEvtDictPrefix() override;
  void SendEvtDictSuffix() override;
  void SendEvtDict(const std::string& text) override;
  void SendEvtDataPrefix() override;
  void SendEvtDataSuffix() override;
  void SendEvtData(int node, double time, double value, const std::string& state,
                   int mode) override;

 private:
  // A reference cannot be rebound, so another session needs another adapter.
  CIPCSrvDoc& m_session;
};

// The session's run controls on the engine library.
class XspiceSessionEngine final : public CSessionEngine {
 public:
  void Pause() override { ipc_pause(); }
  void Stop() override { ipc_stop(); }
  void SetBreakpoint(double time, int flag) override { ipc_set_breakpoint(time, flag); }
  void AlterMaxStep(double maxStep) override { ipc_alter_maxstep(maxStep); }
  // The library takes C strings, but a view need not end in a null character: "R1" viewed inside
  // "R1.model" would be read on to the end of the longer text. Copying into std::string ends it in
  // the right place, and turns an empty view into "" rather than a null pointer. The copies last
  // until the call returns.
  void Alter(std::string_view device, std::string_view parameter, double value) override {
    ipc_alter(std::string(device).c_str(), std::string(parameter).c_str(), value);
  }
  void AlterString(std::string_view device, std::string_view parameter,
                   std::string_view value) override {
    ipc_alterstring(std::string(device).c_str(), std::string(parameter).c_str(),
                    std::string(value).c_str());
  }
  double GetParamFloat(std::string_view device, std::string_view parameter) override {
    return ipc_get_param_float(std::string(device).c_str(), std::string(parameter).c_str());
  }
  // The source value is a 64-bit integer and is passed on with its mode and bits unchecked.
  void AlterSource(std::string_view source, std::int64_t value, std::string_view mode,
                   int bits) override {
    ipc_alter_source(std::string(source).c_str(), value, std::string(mode).c_str(), bits);
  }
  // The library gets a count and a pointer into the caller's vector, valid for the length of this
  // call. An empty vector gives a count of 0, and its pointer may be null.
  void KeepVectors(const std::vector<int>& indices) override {
    ipc_keep_vectors(static_cast<int>(indices.size()), indices.data());
  }
};

}  // namespace zantrax::shell
