#pragma once
// A session engine that runs nothing and notes every call made of it, each as one text, for
// tests that show what a frame sends, or does not send, to the engine of a run; and a fixture
// that gives it to the program's application.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "zantrax/results/SessionServices.h"

namespace zxtest {

class EngineCallLog final : public zantrax::CSessionEngine {
 public:
  void Pause() override { calls.push_back("pause"); }
  void Stop() override { calls.push_back("stop"); }
  void SetBreakpoint(double time, int) override { calls.push_back("breakpoint " + G(time)); }
  void AlterMaxStep(double step) override { calls.push_back("maxstep " + G(step)); }
  void AlterSource(std::string_view source, std::int64_t, std::string_view, int) override {
    calls.push_back("source " + std::string(source));
  }
  void Alter(std::string_view device, std::string_view parameter, double value) override {
    calls.push_back(std::string(device) + " " + std::string(parameter) + " " + G(value));
  }
  void AlterString(std::string_view device, std::string_view parameter,
                   std::string_view value) override {
    calls.push_back(std::string(device) + " " + std::string(parameter) + " \"" +
                    std::string(value) + "\"");
  }
  double GetParamFloat(std::string_view device, std::string_view parameter) override {
    calls.push_back("read " + std::string(device) + " " + std::string(parameter));
    return 0.0;
  }

  std::vector<std::string> calls;

 private:
  static std::string G(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
  }
};

// A program fixture whose application sends its engine calls to the log for the whole test.
template <class Program>
class EngineWatched : public Program {
 protected:
  void SetUp() override {
    Program::SetUp();
    if (this->form) this->app().m_engine = &engine;
  }
  void TearDown() override {
    if (this->form) this->app().m_engine = nullptr;
    Program::TearDown();
  }
  // Each call noted so far a failure.
  void NothingSent() const {
    for (const std::string& c : engine.calls) ADD_FAILURE() << "sent outside a run: " << c;
  }
  EngineCallLog engine;
};

}  // namespace zxtest
