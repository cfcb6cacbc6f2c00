// The meter frames on the program's main path: its own start-up with the real control library
// and the engine library on ngspice. On the RC project (a 1 V step into 1 kOhm and 1 uF, to
// 3 ms): a voltmeter added from "Add Meter" and set on "out" in its frame reads the charge at the
// end of a Go, a wattmeter on R1 in the device set-up reads its power, an ammeter on R1's second
// pin finds its current in the results. On the starter database: voltmeter and ammeter parts
// placed from the Common Parts menu get frames of their own, bound to the part.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <string>

#include "MeterFramesSupport.h"
#include "StarterProgramFixture.h"
#include "zantrax/instrument_views/AmmeterFrame.h"
#include "zantrax/instrument_views/VisOptionControls.h"
#include "zantrax/instrument_views/VoltMeterFrame.h"
#include "zantrax/instrument_views/WattMeter.h"
#include "zantrax/projects/CktDoc.h"

namespace zxtest {
namespace {

using platform::testing::Messages;

// The number a caption shows ("+0.95 V", "49.8 µA", "12.3m W"), in the caption's unit; NaN
// for a caption without one.
double CaptionValue(const QString& caption) {
  QString text = caption.trimmed();
  if (text.startsWith('+')) text.remove(0, 1);
  qsizetype end = 0;
  while (end < text.size() && (text[end].isDigit() || text[end] == '.' || text[end] == '-' ||
                               text[end] == 'e' || text[end] == 'E'))
    ++end;
  bool ok = false;
  const double number = text.left(end).toDouble(&ok);
  if (!ok) return std::nan("");
  const QString rest = text.mid(end).trimmed();
  const struct {
    QChar letter;
    double factor;
  } prefixes[] = {{'T', 1e12}, {'G', 1e9},  {'M', 1e6},  {'k', 1e3},  {'m', 1e-3},
                  {QChar(0x00B5), 1e-6},    {'n', 1e-9}, {'p', 1e-12}, {'f', 1e-15}};
  // A prefix is a letter followed by the unit; the unit alone is not one ("m" of "mV" is).
  if (rest.size() > 1)
    for (const auto& p : prefixes)
      if (rest[0] == p.letter && rest[1] != ' ') return number * p.factor;
  if (rest.size() > 2 && rest[1] == ' ')
    for (const auto& p : prefixes)
      if (rest[0] == p.letter) return number * p.factor;
  return number;
}

class MeterFramesRun : public MeterFramesProgram {
 protected:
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
};

TEST_F(MeterFramesRun, FramesSetUpByTheUserReadTheRunOfTheRcProject) {
  auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  simIF->SetACEnabled(false);
  // The device power and the resistor's current, as the options' extra signals give them.
  simIF->EngineOutputs().generateCurrents = 1;
  simIF->EngineOutputs().generateWideData = 1;
  app().m_freeRunInterface = false;

  zantrax::TFrameVoltMeter* volts = Add<zantrax::TFrameVoltMeter>("Voltage Meter");
  ASSERT_NE(volts, nullptr);
  ShowPage(volts, volts->TabSheetGeneral);
  ChooseWithMouse(volts->CmbBxFrom, "out");
  ShowPage(volts, volts->TabSheetFunctionality);
  ClickItem(volts->LMDRadioGroupFunction->Buttons()->button(0));
  ASSERT_EQ(volts->Voltmeter()->m_node, "out");

  zantrax::TFrameWattMeter* watts = Add<zantrax::TFrameWattMeter>("Wattage Meter");
  ASSERT_NE(watts, nullptr);
  ShowPage(watts, watts->TabSheetCircuit);
  ClickItem(watts->ctlSetUpDevice);
  ChooseWithMouse(watts->CmbBxPart, "R1");
  ASSERT_EQ(watts->Wattmeter()->m_device, "R1");

  zantrax::TFrameAmmeter* amps = Add<zantrax::TFrameAmmeter>("Ammeter");
  ASSERT_NE(amps, nullptr);
  ShowPage(amps, amps->TabSheetGeneral);
  ChooseWithMouse(amps->CmbBxPart, "R1");
  ChooseWithMouse(amps->CmbBxPin, "2");
  ASSERT_EQ(amps->Ammeter()->m_signalName, "to_be_determined");

  Go();
  EXPECT_EQ(Said(), "");
  // v(out) = 1 - exp(-t / RC) at 3 RC.
  const double charged = 1.0 - std::exp(-3.0);
  const QString caption = volts->LMDProgressFill->Caption();
  EXPECT_TRUE(caption.startsWith('+') && caption.endsWith(" V")) << caption.toStdString();
  EXPECT_NEAR(CaptionValue(caption), charged, 0.005 * charged) << caption.toStdString();
  EXPECT_EQ(volts->Title(), "Voltmeter (out,0)");

  const QString power = watts->LMDProgressFill->Caption();
  EXPECT_TRUE(power.endsWith(" W")) << power.toStdString();
  EXPECT_GT(CaptionValue(power), 0) << power.toStdString();
  EXPECT_FALSE(watts->Wattmeter()->m_signalName.empty()) << "the engine's power vector of R1";

  // The current through R1 at the end, (1 V - v(out)) / 1 kOhm, into pin 2 against it.
  EXPECT_EQ(amps->Ammeter()->m_signalName, "i(r1)") << "found in the results";
  const QString current = amps->LMDProgressFill->Caption();
  EXPECT_TRUE(current.endsWith("A")) << current.toStdString();
  EXPECT_NEAR(std::fabs(CaptionValue(current)), (1.0 - charged) / 1000, 0.02 * (1.0 - charged) / 1000)
      << current.toStdString();
}

// ---- Meter parts of the schematic, placed from the Common Parts menu on the starter database.

class MeterPartsPlaced : public StarterProgram {
 protected:
  void SetUp() override { StartActive(true); }
  void PrepareSettings(platform::Settings& settings) override {
    StarterProgram::PrepareSettings(settings);
    // The instrument panel open: the placed meters' frames are shown in it.
    settings.SetBool("Software\\Tarnwick Software\\Zantrax5\\Settings\\General",
                     "Show Instruments", true);
  }
};

TEST_F(MeterPartsPlaced, AMeterPartFromTheCommonPartsMenuGetsItsFrameBoundToThePart) {
  struct Row {
    const char* handler;
    zantrax::InstrumentKind kind;
  };
  for (const Row& r : {Row{"VoltmeterHorizontal21Click", zantrax::InstrumentKind::Voltmeter},
                       Row{"AmmeterHorizontal11Click", zantrax::InstrumentKind::Ammeter}}) {
    SCOPED_TRACE(r.handler);
    zantrax::CCircuitProject* p = Form()->Document()->GetProject();
    const int before = p->m_instruments.Count();
    const int parts = Ctl()->GetPartsListCount();
    form->RunMenuHandler(r.handler);
    ClickAt(Next());
    ASSERT_EQ(Ctl()->GetPartsListCount(), parts + 1) << "the meter part was not placed";
    const std::string part(Ctl()->GetPartRefname(static_cast<std::int16_t>(parts)));
    form->OnIdleWork();  // the schematic's job for its new parts
    ASSERT_EQ(p->m_instruments.Count(), before + 1);
    auto* meter = dynamic_cast<zantrax::ProjectInstrument*>(p->m_instruments.Get(before));
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meter->m_kind, r.kind);
    EXPECT_TRUE(meter->m_usePart);
    EXPECT_EQ(meter->m_title, part);
    auto* frame = meter->m_frame ? dynamic_cast<zantrax::TMeterFrameBase*>(
                                       static_cast<zantrax::InstrumentFrame*>(meter->m_frame))
                                 : nullptr;
    ASSERT_NE(frame, nullptr) << "the placed meter has its frame";
    EXPECT_TRUE(form->InstrumentHolder->isAncestorOf(frame));
    EXPECT_TRUE(frame->isVisible());
    if (auto* v = dynamic_cast<zantrax::TFrameVoltMeter*>(frame)) {
      EXPECT_EQ(v->Title(), part);
      EXPECT_TRUE(v->CmbBxFrom->isHidden()) << "a voltmeter part has no node lists";
      EXPECT_TRUE(v->CmbBxTo->isHidden());
      EXPECT_FALSE(v->SpeedButtonProbePos->isEnabled());
      EXPECT_FALSE(v->SpeedButtonProbeRef->isEnabled());
    } else if (auto* a = dynamic_cast<zantrax::TFrameAmmeter*>(frame)) {
      EXPECT_EQ(a->Title(), " Ammeter - " + part);
      EXPECT_FALSE(a->CmbBxPart->isEnabled()) << "an ammeter part measures itself";
      EXPECT_FALSE(a->CmbBxPin->isEnabled());
    } else {
      ADD_FAILURE() << "a frame of another class";
    }
  }
  FailOnMessages();
}

}  // namespace
}  // namespace zxtest
