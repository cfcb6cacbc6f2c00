#pragma once
// The engine library reports what a run produces through callbacks that the application
// registers once. Each adapter converts the engine's arguments and forwards them to the live
// engine session; the registrations are one table of data so that their order and bindings
// can be read (and checked) in one place.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "xspice/xspice.h"

namespace zantrax::shell {

// What the engine's callbacks reach of the live engine session. The session implements it;
// the application hands out the one in force (null when no run is in session).
class EngineSessionCalls {
 public:
  virtual ~EngineSessionCalls() = default;
  virtual void BeginSim(unsigned char kind, const std::string& name) = 0;
  virtual void EndSim() = 0;
  virtual void SendDouble(std::string_view vector, double value) = 0;
  virtual void SendComplex(const std::string& vector, double re, double im) = 0;
  virtual void EndData() = 0;
  virtual void BeginData(double reference, bool flag, int word5, int word6) = 0;
  virtual void BeginDataMC(double reference) = 0;
  virtual void SendDict(const std::string& vector, int index) = 0;
  // A point in one call; unless overridden, BeginData, each vector's SendDouble and EndData.
  virtual void SendPoint(double reference, int count, const char* const* names,
                         const double* values);
  // Points of one analysis in one call, values[p * count + i] for names[i]; returns how many
  // were taken. Unless overridden, SendPoint for each, all taken.
  virtual int SendPoints(int points, const double* references, int count,
                         const char* const* names, const double* values);
  virtual void BeginDict() = 0;
  virtual void EndDict() = 0;
  virtual void SendLine(const std::string& text) = 0;
  virtual void SendError(const std::string& text) = 0;
  virtual void SendEnd(int code) = 0;
  virtual void ShowDeviceTypeStart(const std::string& a, const std::string& b) = 0;
  virtual void ShowDeviceTypeEnd() = 0;
  virtual void ShowDeviceStart() = 0;
  virtual void ShowDeviceEnd() = 0;
  virtual void ShowModelTypeStart(const std::string& name) = 0;
  virtual void ShowModelTypeEnd() = 0;
  virtual void ShowModelStart() = 0;
  virtual void ShowModelEnd() = 0;
  virtual void ShowModelPropStart() = 0;
  virtual void ShowModelPropEnd() = 0;
  virtual void ShowModelName(const std::string& name) = 0;
  virtual void ShowDeviceName(const std::string& name) = 0;
  virtual void ShowPropStart(const std::string& name) = 0;
  virtual void ShowDevicePropStart(const std::string& name) = 0;
  virtual void ShowPropEnd() = 0;
  virtual void SendEvtDictPrefix() = 0;
  virtual void SendEvtDictSuffix() = 0;
  virtual void SendEvtDict(const std::string& text) = 0;
  virtual void SendEvtDataPrefix() = 0;
  virtual void SendEvtDataSuffix() = 0;
  virtual void SendEvtData(int node, double time, double value, const std::string& state,
                           int mode) = 0;
};

// Any of the engine library's callback kinds.
using EngineCallback =
    std::variant<XsVoidCallback, XsTextCallback, XsTwoTextCallback, XsBeginSimCallback,
                 XsBeginDataCallback, XsSendDoubleCallback, XsSendComplexCallback,
                 XsSendDictCallback, XsShowPropStartCallback, XsSendEvtDataCallback,
                 XsSendPointCallback, XsSendPointsCallback>;

struct EngineCallbackEntry {
  const char* registration;  // the engine library's registration function
  EngineCallback adapter;
  void (*define)();  // registers the adapter with the engine library
};

inline constexpr std::size_t kEngineCallbackCount = 38;

// The registrations in the order they are made. DefineShowModelPropEnd appears twice; the
// later one, bound to its own adapter, is the one in force.
const std::array<EngineCallbackEntry, kEngineCallbackCount>& EngineCallbackTable();

// Makes every registration of the table in order, through `define` (the engine library's
// own registration functions when null).
void RegisterEngineCallbacks(const std::function<void(const EngineCallbackEntry&)>& define = {});

}  // namespace zantrax::shell
