#pragma once
// A result set filled from the engine library's callbacks as the live session fills it: one
// signal per dictionary entry, named by VectorToSignalName, given the value of each point. The
// feed takes the callbacks while it lives; one feed listens at a time.
#include <map>
#include <string>

#include "xspice/xspice.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax::testing {

class EngineFeed {
 public:
  explicit EngineFeed(CSimulationResult* into) : result(into) {
    Current() = this;
    DefineSendDict(&OnDict);
    DefineBeginData(&OnBeginData);
    DefineSendDouble(&OnDouble);
  }
  ~EngineFeed() {
    DefineSendDict(nullptr);
    DefineBeginData(nullptr);
    DefineSendDouble(nullptr);
    Current() = nullptr;
  }
  EngineFeed(const EngineFeed&) = delete;
  EngineFeed& operator=(const EngineFeed&) = delete;

  CSimulationResult* result;
  std::map<std::string, TQVSignal*> byVector;
  int point = -1;
  int duplicates = 0;  // dictionary entries naming a vector already entered

 private:
  static EngineFeed*& Current() {
    static EngineFeed* feed = nullptr;
    return feed;
  }
  static void OnDict(const char* vector, int, int) {
    EngineFeed& f = *Current();
    const CString name = f.result->VectorToSignalName(vector);
    if (f.byVector.count(vector)) ++f.duplicates;
    f.byVector[vector] = f.result->FindOrCreateSignal(name, name, 0, true, false, 0);
  }
  static void OnBeginData(double, double, int, int, short, int) { ++Current()->point; }
  static void OnDouble(const char* vector, double value) {
    EngineFeed& f = *Current();
    const auto it = f.byVector.find(vector);
    if (it != f.byVector.end() && it->second) it->second->SetRealAt(value, f.point);
  }
};

}  // namespace zantrax::testing
