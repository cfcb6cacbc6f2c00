// The project's instruments: factories, names, the instruments of parts, and instrument blocks
// read back from project texts.
#include "ProjectFixture.h"
#include "zantrax/parsetree/EdifParse2.h"
#include "zantrax/projects/ProjectInstrument.h"

namespace zxtest {
namespace {

class InstrumentsTest : public ProjectWorld {
 protected:
  ProjectInstrument* Only(CCircuitProject& p) {
    EXPECT_EQ(p.m_instruments.Count(), 1);
    return p.m_instruments.IsEmpty() ? nullptr
                                     : dynamic_cast<ProjectInstrument*>(p.m_instruments.Get(0));
  }
  // The project's instruments after loading a block into a fresh project.
  CCircuitProject* Load(std::string_view block) {
    auto* p = new CCircuitProject;
    p->SetTitle("i.cpr");
    EXPECT_TRUE(LoadProjectText("(CircuitProject " + std::string(block) + ")", p));
    return p;
  }
};

TEST_F(InstrumentsTest, NamesAreUniqueWithoutRegardToCase) {
  CCircuitProject* p = NewProject("P");
  EXPECT_EQ(p->NewVoltmeterInstrument()->m_name, "inst");
  EXPECT_EQ(p->NewSmallScopeInstrument()->m_name, "inst_0");
  EXPECT_EQ(p->NewSwitchInstrument()->m_name, "inst_1");
  ProjectInstrument* am1 = p->AddAmmeterInstrument("AM1", nullptr);
  ProjectInstrument* second = p->AddAmmeterInstrument("am1", nullptr);
  EXPECT_EQ(am1->m_name, "AM1");
  EXPECT_EQ(second->m_name, "am1_0");
  EXPECT_EQ(p->FindInstrumentByName("INST_0"), p->m_instruments.Get(1));
  EXPECT_EQ(p->FindPartInstrument("am1"), am1);
  EXPECT_EQ(p->FindOtherInstrumentByName("am1", am1), nullptr);
  EXPECT_EQ(p->FindInstrumentByName("nothing"), nullptr);
  EXPECT_EQ(p->NewNetworkAnalyzerInstrument(), nullptr);
  EXPECT_EQ(p->AddNetworkAnalyzerInstrument("NA1", nullptr), nullptr);
  EXPECT_EQ(p->m_instruments.Count(), 5);
  int frame = 0;
  am1->m_frame = &frame;
  EXPECT_EQ(p->FindInstrumentByFrame(&frame), am1);
  EXPECT_EQ(p->FindInstrumentByFrame(nullptr), nullptr);
}

TEST_F(InstrumentsTest, AnUnnamedMeterOfTheOnlyWhenNamedKindsIsNoPartInstrument) {
  CCircuitProject* p = NewProject("P");
  ProjectInstrument* disto = p->AddDistoMeterInstrument("", nullptr);
  EXPECT_FALSE(disto->m_isPartInstrument);
  EXPECT_EQ(disto->m_name, "inst");
  ProjectInstrument* volt = p->AddVoltmeterInstrument("", nullptr);
  EXPECT_TRUE(volt->m_isPartInstrument);
}

TEST_F(InstrumentsTest, PartsGetTheirInstrumentsOnce) {
  CCircuitProject* p = NewProject("P");
  p->m_partRefs["am1"] = {"AM1", "VAM1", 8, 2, nullptr, false};
  p->m_partRefs["r1"] = {"R1", "R1", 4, 2, nullptr, false};
  p->m_partRefs["scope1"] = {"Scope1", "", 78, 4, nullptr, false};
  p->m_partRefs["na1"] = {"NA1", "", 65, 4, nullptr, false};
  p->CreateInstrumentsForParts();  // no tabbed window: nothing
  EXPECT_TRUE(p->m_instruments.IsEmpty());
  CCktDoc* doc = AddShownSchematic(*p, "Amp");
  p->m_partRefs["am1"].m_schematic = doc;
  p->CreateInstrumentsForParts();
  p->CreateInstrumentsForParts();
  ASSERT_EQ(p->m_instruments.Count(), 2);
  ProjectInstrument* am = p->FindPartInstrument("AM1");
  ASSERT_NE(am, nullptr);
  EXPECT_EQ(am->m_kind, InstrumentKind::Ammeter);
  EXPECT_EQ(am->m_schematic, doc);
  EXPECT_EQ(am->m_frameTitle, "AM1");
  EXPECT_EQ(p->FindPartInstrument("scope1")->m_kind, InstrumentKind::Scope);
}

TEST_F(InstrumentsTest, BlocksReadTheirKindsSettings) {
  struct Case {
    std::string block;
    std::function<void(ProjectInstrument&)> check;
  } cases[] = {
      {"(AmmeterInstrument (prop title \"A\")(prop useAverage 1)(prop height 120.9))",
       [](ProjectInstrument& i) {
         EXPECT_EQ(i.m_kind, InstrumentKind::Ammeter);
         EXPECT_EQ(i.Number("mode"), 3);
         EXPECT_EQ(i.m_height, 120);
         EXPECT_EQ(i.m_frameTitle, " Ammeter - A");
       }},
      {"(AmmeterInstrument (prop useRMS 1)(prop period 2m)(prop partType 8))",
       [](ProjectInstrument& i) {
         EXPECT_EQ(i.Number("mode"), 1);
         EXPECT_DOUBLE_EQ(i.m_samplePeriod, 0.002);
         EXPECT_EQ(i.Number("partType"), 8);
       }},
      {"(WattmeterInstrument (prop autoScale 0)(prop useApparentPower 1))",
       [](ProjectInstrument& i) {
         EXPECT_EQ(i.Number("autoScale"), 0);
         EXPECT_EQ(i.Number("powerMode"), 1);
       }},
      {"(FuncGeneratorInstrument (prop amplitude 1.5)(prop trantype \"sine\"))",
       [](ProjectInstrument& i) {
         EXPECT_DOUBLE_EQ(i.Number("Amplitude"), 1.5);
         EXPECT_EQ(i.Text("trantype"), "sine");
         EXPECT_EQ(i.m_frameTitle, " Generator - ");
       }},
      {"(scopeInstrument (prop AutoScaleVertSource 2)(prop Trace1Width 2.7))",
       [](ProjectInstrument& i) {
         EXPECT_EQ(i.Number("AutoScaleVertSource"), 2);
         EXPECT_EQ(i.Number("Trace1Width"), 2);
       }},
      {"(RecorderInstrument (prop posNode1 \"out\"))",
       [](ProjectInstrument& i) {
         EXPECT_EQ(i.Number("CaptureMostRecent"), 1);
         EXPECT_EQ(i.Number("ViewAll"), 1);
       }},
      {"(TransientRecorderInstrument (prop CaptureAll 1))",
       [](ProjectInstrument& i) {
         EXPECT_EQ(i.Number("CaptureAll"), 1);
         EXPECT_EQ(i.Number("CaptureMostRecent"), 0);
         EXPECT_EQ(i.Number("ViewAll"), 1);
       }},
      {"(GainmeterInstrument (prop isDb yes))",
       [](ProjectInstrument& i) {
         EXPECT_EQ(i.Number("isDb"), 1);
         EXPECT_FALSE(i.m_isPartInstrument);
       }},
      {"(DistometerInstrument (prop THD 1))",
       [](ProjectInstrument& i) { EXPECT_EQ(i.Number("isTHD"), 1); }},
      {"(IMDistometerInstrument (prop freqA 1k)(prop sourceAmpB 2))",
       [](ProjectInstrument& i) {
         EXPECT_DOUBLE_EQ(i.Number("freqA"), 1000);
         EXPECT_DOUBLE_EQ(i.Number("sourceAmpB"), 2);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.block);
    CCircuitProject* p = Load(c.block);
    if (ProjectInstrument* i = Only(*p)) c.check(*i);
    DeleteElement(p);
  }
  CCircuitProject* p = Load("(NetworkInst (prop title \"N\"))");
  EXPECT_TRUE(p->m_instruments.IsEmpty());
  DeleteElement(p);
}

TEST_F(InstrumentsTest, AnInstrumentFindsItsSchematicByItsSavedTitle) {
  CCircuitProject* other = NewProject("Other");
  AddShownSchematic(*other, "Amp");
  CCircuitProject* p = Load(
      "(schematic (prop title \"Amp\") (prop isOpenForm false))"
      "(VoltmeterInstrument (prop cktTitle \"Amp\")(prop posNode \"out\"))");
  ProjectInstrument* v = Only(*p);
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(p->m_schematics.Count(), 1);
  EXPECT_EQ(p->m_schematics.Get(0)->GetTitle(), "Amp_1");
  EXPECT_EQ(v->m_schematic, p->m_schematics.Get(0));
  // Written back under the schematic's present title.
  EXPECT_NE(std::string(v->WriteText()).find("(prop cktTitle \"Amp_1\")"), std::string::npos);
}

TEST_F(InstrumentsTest, EveryKindsBlockReadsBackToTheSameText) {
  const char* blocks[] = {
      "(AmmeterInstrument (prop cktTitle \"\")(prop title \"T\")(prop spiceName \"VAM1\")"
      "(prop refName \"AM1\")(prop usePart 1)(prop samplePeriod 0.001)(prop height 90)"
      "(prop IsAutoPeriod 1)(prop partName \"AM1\")(prop pinCount 2)(prop useAC 1)"
      "(prop useAbsAverage 1)(prop AutoScale 0)(prop maxRange 2.5))",
      "(WattmeterInstrument (prop cktTitle \"\")(prop title \"\")(prop spiceName \"\")"
      "(prop refName \"\")(prop height 0)(prop IsAutoPeriod 0)(prop autoScale 1)"
      "(prop useReactivePower 1))",
      "(scopeInstrument (prop cktTitle \"\")(prop title \"\")(prop spiceName \"\")"
      "(prop refName \"\")(prop height 0)(prop IsAutoPeriod 0)(prop posNode1 \"a \\\"b\\\"\")"
      "(prop ShowTrace1 1)(prop Trace1Gain 0.5)(prop Trace2Width 3)(prop IsTrigNone 1))",
      "(RecorderInstrument (prop cktTitle \"\")(prop title \"\")(prop spiceName \"\")"
      "(prop refName \"\")(prop height 0)(prop IsAutoPeriod 0)(prop TimeStart 1e-06)"
      "(prop CaptureMostRecent 0)(prop CaptureAll 0)(prop CaptureRange 1)(prop ViewAll 1))",
      "(PSInstrument (prop cktTitle \"\")(prop title \"\")(prop spiceName \"\")"
      "(prop refName \"\")(prop height 0)(prop IsAutoPeriod 0)(prop voltage 5)"
      "(prop IsRegulated 1))",
  };
  for (const char* block : blocks) {
    SCOPED_TRACE(block);
    CCircuitProject* p = Load(block);
    if (ProjectInstrument* i = Only(*p)) EXPECT_EQ(std::string(i->WriteText()), block);
    DeleteElement(p);
  }
}

}  // namespace
}  // namespace zxtest
