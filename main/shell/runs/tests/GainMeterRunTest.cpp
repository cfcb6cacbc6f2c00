// The gain meter in the program as it starts: a 1 kHz sine on 2 V of DC into a divider of two
// 1 kOhm resistors, drawn as the control writes circuits, opened and run by Go on ngspice
// through the engine library with the real schematic control. The gain from "in" to "out" is
// 0.5 at every point; the meter reads it, and reads it again after a Save As and a reopening.
// Then the starter parts placed by clicks: an inverting amplifier of the starter VCVS read
// through a gain meter frame added from "Add Meter".
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "MeterFramesSupport.h"
#include "OutsideCircuits.h"
#include "ProjectSimIfBinding.h"
#include "RealControlFixture.h"
#include "ScriptedDialogs.h"
#include "StarterProgramFixture.h"
#include "zantrax/instrument_views/GainMeterFrame.h"
#include "zantrax/instrument_views/VisOptionControls.h"
#include "zantrax/instruments/GainMeter.h"
#include "zantrax/projects/CktDoc.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;
using platform::testing::Messages;
using zantrax::CCircuitProject;
using zantrax::CircuitProjectSimIF;
using zantrax::InstrumentKind;
using zantrax::TGainMeterInstrument;

// V1 = 2 V + 1 V sin(2π 1 kHz t) on "in"; R1 from "in" to "out", R2 from "out" to ground.
std::string Divider() {
  std::string text = DrawnCircuit({{"GND", "GND1", "", {"0"}},
                                   {"VSIN", "V1", "1", {"in", "0"}, "1k"},
                                   {"R", "R1", "1k", {"in", "out"}},
                                   {"R", "R2", "1k", {"out", "0"}}});
  const std::string offset = "(prop offset \"0\")";
  const std::size_t at = text.find(offset);
  if (at == std::string::npos) return {};
  return text.replace(at, offset.size(), "(prop offset \"2\")");
}

class GainMeterRun : public RealProgram {
 protected:
  CCircuitProject* Open() {
    dir = TestDir() / "gain_meter_run";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string text = Divider();
    if (text.empty()) return nullptr;
    const fs::path file = dir / "divider.ckt";
    std::ofstream(file, std::ios::binary) << text;
    if (!app().OpenSchematicFile(nullptr, file.string(), {}, {}, {}, false, true)) return nullptr;
    CCircuitProject* project = workspace().GetActiveProject();
    if (!project || !Setup(*project)) return nullptr;
    app().m_freeRunInterface = false;
    form->InputVFrameStep->setText("1u");
    form->InputVFrameStepEnterClick();
    Messages().Clear();
    return project;
  }
  // A transient to 5.25 ms, a peak of the sine, and nothing else.
  static bool Setup(CCircuitProject& project) {
    auto* simIF = dynamic_cast<CircuitProjectSimIF*>(project.GetProjectSimIF());
    if (!simIF) return false;
    simIF->SetOpEnabled(false);
    simIF->SetACEnabled(false);
    simIF->SetDCEnabled(false);
    simIF->SetTranEnabled(true);
    return simIF->GetAnalysis(3)->ReadControlLine("1u 5.25m 0 1u") == 1;
  }
  void Go() {
    Messages().Clear();
    ClickGo();
    QApplication::processEvents();
  }
  std::string Said() {
    std::string all;
    for (const std::string& m : Messages().Texts()) all += m + "\n";
    return all;
  }
  fs::path dir;
};

TEST_F(GainMeterRun, TheDividersGainReadsHalfThroughAGoASaveAndAReopening) {
  CCircuitProject* project = Open();
  ASSERT_NE(project, nullptr) << Said();
  struct Row {
    std::uint8_t function;
    bool ac;
    double reading;
  };
  const Row rows[] = {{0, false, 0.5}, {1, false, 0.5}, {3, false, 0.5}, {2, false, 0.5},
                      {5, false, 0.0}, {3, true, 0.0}};
  for (const Row& r : rows) {
    auto* meter = dynamic_cast<TGainMeterInstrument*>(project->NewInstrument(InstrumentKind::GainMeter));
    ASSERT_NE(meter, nullptr) << "the start-up installs the gain meter class";
    meter->SetInputNode("in");
    meter->SetInputRef("0");
    meter->SetOutputNode("out");
    meter->SetOutputRef("0");
    meter->m_function = r.function;
    meter->m_ac = r.ac;
  }
  auto check = [&](CCircuitProject& p, const char* when) {
    ASSERT_EQ(p.m_instruments.Count(), static_cast<int>(std::size(rows))) << when;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
      auto* meter = dynamic_cast<TGainMeterInstrument*>(p.m_instruments.Get(static_cast<int>(i)));
      ASSERT_NE(meter, nullptr) << when;
      EXPECT_EQ(meter->m_function, rows[i].function) << when;
      EXPECT_NEAR(meter->m_value, rows[i].reading, 1e-3) << when << " function " << i;
      EXPECT_NEAR(meter->m_inputMeter.m_current, 2.0 + 1.0, 1e-3) << "a peak of the input";
    }
  };
  Go();
  EXPECT_EQ(Said(), "");
  check(*project, "after the first run");

  const fs::path saved = dir / "divider.cpr";
  {
    ScriptedDialogs dialogs;
    dialogs.answers = {saved.string()};
    form->RunMenuHandler("SaveCircuitProjectAsClick");
    QApplication::processEvents();
  }
  ASSERT_TRUE(fs::exists(saved));
  CCircuitProject* again = CloseAndReopen(project, saved);
  ASSERT_NE(again, nullptr);
  auto* first = dynamic_cast<TGainMeterInstrument*>(again->m_instruments.Get(0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->m_inputMeter.m_signalName, "v(in)") << "the loaded nodes reach the voltmeters";
  EXPECT_EQ(first->m_outputMeter.m_signalName, "v(out)");
  ASSERT_TRUE(Setup(*again));
  Go();
  EXPECT_EQ(Said(), "");
  check(*again, "after the reopening");
}


// The meter frames' ways with lists and items, for a program of starter parts.
struct UserWays : MeterFramesProgram {
  using MeterFramesProgram::ChooseWithKeys;
  using MeterFramesProgram::ClickItem;
  using MeterFramesProgram::ShowPage;
};

// The control's net that joins the pin given the explicit name.
std::string NamedNet(std::string text, const std::string& part, const std::string& pin,
                     const std::string& name) {
  const std::string joined =
      "(intpinref (prop partref \"" + part + "\")(prop pinref \"" + pin + "\")";
  const std::string head = "(wire (prop name \"";
  const std::size_t at = text.find(joined);
  const std::size_t wire = at == std::string::npos ? at : text.rfind(head, at);
  if (wire == std::string::npos) {
    ADD_FAILURE() << "no net joins " << part << ":" << pin;
    return text;
  }
  const std::size_t from = wire + head.size(), to = text.find('"', from);
  return text.replace(from, to - from, name + "\")(prop isexplicitname true)(prop rootname \"");
}

class AmplifierGain : public StarterProgram {
 protected:
  void SetUp() override { StartActive(true); }
};

TEST_F(AmplifierGain, TheStarterVcvsOfGainMinusTenReadsMinusTenAndTwentyDecibels) {
  // V1 sin(0 0.1 1k) on "in"; E1 from "out" to ground follows -10 times "in"; RL loads it.
  const std::string v = PlaceNext("Sine_Voltage_Source"), e = PlaceNext("VCVS");
  const std::string load = PlaceNext("Resistor_generic"), g = PlaceNext("Ground");
  ASSERT_FALSE(v.empty() || e.empty() || load.empty() || g.empty());
  const std::string text =
      Wired(Text(), {{"in", {v + ":+", e + ":C+"}},
                     {"out", {e + ":+", load + ":1"}},
                     {"0", {v + ":-", e + ":-", e + ":C-", load + ":2", g + ":g"}}});
  ASSERT_FALSE(text.empty());
  LoadCircuit(*form, Form(), text);
  CCircuitProject* project = Form()->Document()->GetProject();
  ASSERT_NE(project, nullptr);
  // The two nets the control numbered, once it has listed them, named as a user names a wire.
  (void)project->FindDuplicateNetNames();
  LoadCircuit(*form, Form(), NamedNet(NamedNet(Text(), v, "+", "in"), e, "+", "out"));
  Ctl()->SetParamValue(e, "gain", "-10", 0);
  Ctl()->SetParamValue(v, "va", "0.1", 0);
  auto* simIF = dynamic_cast<CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  simIF->SetOpEnabled(false);
  simIF->SetACEnabled(false);
  simIF->SetDCEnabled(false);
  simIF->SetTranEnabled(true);
  // To 5.25 ms, a peak of the input, with a ceiling of 1 us.
  ASSERT_EQ(simIF->GetAnalysis(3)->ReadControlLine("1u 5.25m 0 1u"), 1);
  app().m_freeRunInterface = false;
  form->InputVFrameStep->setText("1u");
  form->InputVFrameStepEnterClick();

  form->RunMenuHandler("LMDSpeedButtonInstrumentsClick");  // the toolbar's instruments button
  QApplication::processEvents();
  ASSERT_TRUE(form->PanelInstruments->isVisible());
  const int before = project->m_instruments.Count();
  for (QAction* a : form->InstrumentHolder->PopupMenuAddInstruments->actions())
    if (a->text() == "Gain Meter") a->trigger();
  QApplication::processEvents();
  ASSERT_EQ(project->m_instruments.Count(), before + 1);
  auto* meter = dynamic_cast<TGainMeterInstrument*>(project->m_instruments.Get(before));
  ASSERT_NE(meter, nullptr);
  auto* frame = dynamic_cast<zantrax::TFrameGainMeter*>(
      static_cast<zantrax::InstrumentFrame*>(meter->m_frame));
  ASSERT_NE(frame, nullptr);
  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));

  UserWays::ShowPage(frame, frame->TabSheetGeneral);
  UserWays::ChooseWithKeys(frame->CmBxInput, "out");  // "in" is the first item: away and back
  UserWays::ChooseWithKeys(frame->CmBxInput, "in");
  UserWays::ChooseWithKeys(frame->CmBxOutput, "out");
  ASSERT_EQ(frame->Title(), "GainMeter (in,0) (out,0)");
  struct Row {
    int function;  // Instantaneous, RMS
    bool db;
    double reading;
    const char* caption;
  };
  for (const Row& r : {Row{0, false, -10, "-10"}, Row{1, true, 10, "20 dB"}}) {
    SCOPED_TRACE(r.caption);
    UserWays::ShowPage(frame, frame->TabSheetGeneral);
    QTest::mouseClick(r.db ? frame->SpdBtnDB : frame->SpdBtnLin, Qt::LeftButton);
    UserWays::ShowPage(frame, frame->TabSheetFunctionality);
    UserWays::ClickItem(frame->LMDRadioGroupFunction->Buttons()->button(r.function));
    ASSERT_EQ(meter->m_function, r.function);
    Messages().Clear();
    ClickGo();
    QApplication::processEvents();
    FailOnMessages();
    EXPECT_NEAR(meter->m_value, r.reading, std::fabs(r.reading) * (r.db ? 0.01 : 0.005));
    EXPECT_EQ(frame->LMDProgressFill->Caption(), r.caption);
  }
  const std::string deck(project->GetNetlistText());
  EXPECT_NE(deck.find("V1 in  0 SIN( 0 0.1 1k"), std::string::npos) << deck;
  EXPECT_NE(deck.find("E1 out  0  in  0   -10"), std::string::npos) << deck;
  EXPECT_NEAR(meter->m_inputMeter.m_current, 0.1, 1e-3) << "the run ended on a peak of the input";
}

}  // namespace
}  // namespace zxtest
