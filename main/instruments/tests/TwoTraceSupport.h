#pragma once
// What the oscilloscope's and the recorder's model tests share: a frame double of a fixed
// height that keeps its title, and a project whose shown schematic's control has a part X1
// with pins 0 to 3 on "a", "0", pin2 and "0", where pin2 is what the test sets.
#include <string>
#include <string_view>

#include "ProjectFixture.h"
#include "zantrax/instruments/Instrument.h"

namespace zxtest {

class TitleKeepingFrame : public InstrumentFrame {
 public:
  explicit TitleKeepingFrame(int height) : m_height(height) {}
  int Height() const override { return m_height; }
  void SetHeight(int) override {}
  void FitParentWidth() override {}
  CString Title() const override { return title; }
  void SetTitle(std::string_view t) override { title = t; }
  void Destroy() override {}
  void ForgetInstrument() override {}
  CString title;

 private:
  int m_height;
};

class TwoTracePartWorld : public ProjectWorld {
 protected:
  void SetUp() override {
    ProjectWorld::SetUp();
    InstallMeters();
    onControl = [this](ScriptedControl& c) {
      ScriptCircuit(c, {"0", "a", "b"}, {}, {{"X1", 78, ""}});
      c.Answer(Id("GetNodeName"), [this](const platform::automation::Args& a) {
        const int pin = a.I2(1);
        return Variant(std::string(pin == 0 ? "a" : pin == 2 ? pin2 : "0"));
      });
    };
    project = NewProject("P");
    doc = AddShownSchematic(*project, "S");
  }
  CCircuitProject* project = nullptr;
  CCktDoc* doc = nullptr;
  std::string pin2;
};

}  // namespace zxtest
