// The project's instruments: factories, names, the instruments of parts, and instrument blocks
// read back from project texts.
#include "ProjectFixture.h"
#include "zantrax/parsetree/EdifParse2.h"
#include "zantrax/projects/ProjectInstrument.h"

namespace zxtest {
namespace {

// An instrument that logs the project's calls on it as "name:call".
class LoggingInstrument : public ProjectInstrument {
 public:
  // The log is kept by reference and shared with the fixture and the other instruments, so the
  // vector must outlive each instrument made with it.
  LoggingInstrument(InstrumentKind kind, std::vector<std::string>& log)
      : ProjectInstrument(kind), m_log(log) {}
  // The base class still stores the title. The text then goes into two places: titles holds this
  // instrument's own captions, and the shared log shows where the call falls among the calls on
  // other instruments.
  void SetTitle(std::string_view text) override {
    ProjectInstrument::SetTitle(text);
    titles.emplace_back(text);
    Log("SetTitle " + std::string(text));
  }
  void AttachFrame() override { Log("AttachFrame"); }
  // Logs the title of the schematic bound at that moment, or "-" when there is none. This lets a
  // test tell whether m_doc was set before the frame was loaded.
  void ModelToFrame() override {
    Log(std::string("ModelToFrame ") + (m_doc ? std::string(m_doc->GetTitle()) : "-"));
  }
  // The call is logged before onRefresh runs, so a nested refresh would add its lines after this
  // one and a missing re-entry guard would show up as extra lines.
  void RefreshFrame() override {
    Log("RefreshFrame");
    if (onRefresh) onRefresh();
  }
  void RefreshPartLists() override {
    Log("RefreshPartLists");
    if (onRefresh) onRefresh();
  }
  void ReapplyNodes() override { Log("ReapplyNodes"); }
  void ResetAtRunStart() override { Log("ResetAtRunStart"); }
  // The base is not called, so the part is not bound here. The suffix records whether the
  // instrument already had its parent, which a real binding could need to look up the part.
  void SetPart(std::string_view part) override {
    Log("SetPart " + std::string(part) + (GetParent() ? " with parent" : " without parent"));
  }
  std::vector<std::string> titles;
  // Called inside a refresh, as a window's event might.
  std::function<void()> onRefresh;

 private:
  // The prefix is the name the instrument bears at the time of the call. A call made before the
  // naming would appear under another name, so expected logs also check that naming comes first.
  void Log(const std::string& call) { m_log.push_back(std::string(m_refName) + ":" + call); }
  std::vector<std::string>& m_log;
};

// Fixture whose projects get LoggingInstruments from the context's factory. All of them write to
// one log, so the order of calls across instruments can be compared as a single list.
class InstrumentsTest : public ProjectWorld {
 protected:
  void SetUp() override {
    ProjectWorld::SetUp();
    ProjectsContext::Get().makeInstrument = [this](InstrumentKind kind) {
      return new LoggingInstrument(kind, log);
    };
  }
  // Gives null when the instrument is not a LoggingInstrument; callers here use the result
  // unchecked because the fixture's factory makes no other kind.
  static LoggingInstrument* Logging(ProjectInstrument* i) {
    return dynamic_cast<LoggingInstrument*>(i);
  }
  std::vector<std::string> log;

  // A wrong count is recorded as a failure but does not end the test. An empty list gives null, so
  // callers test the pointer before they use it; with several instruments the first one is
  // returned.
  ProjectInstrument* Only(CCircuitProject& p) {
    EXPECT_EQ(p.m_instruments.Count(), 1);
    return p.m_instruments.IsEmpty() ? nullptr
                                     : dynamic_cast<ProjectInstrument*>(p.m_instruments.Get(0));
  }
  // The project's instruments after loading a block into a fresh project.
  CCircuitProject* Load(std::string_view block) {
    // The block is wrapped in a CircuitProject element, so a test can pass one block or several in
    // a row. A failed load is reported, yet the project is still returned for the caller to look
    // at and delete.
    auto* p = new CCircuitProject;
    p->SetTitle("i.cpr");
    EXPECT_TRUE(LoadProjectText("(CircuitProject " + std::string(block) + ")", p));
    return p;
  }
};

// A taken name gets a counter starting at 0: "inst", then "inst_0", then "inst_1". The comparison
// ignores case but the spelling asked for is kept, so "am1" beside "AM1" becomes "am1_0".
TEST_F(InstrumentsTest, NamesAreUniqueWithoutRegardToCase) {
  CCircuitProject* p = NewProject("P");
  EXPECT_EQ(p->NewVoltmeterInstrument()->m_refName, "inst");
  EXPECT_EQ(p->NewSmallScopeInstrument()->m_refName, "inst_0");
  EXPECT_EQ(p->NewSwitchInstrument()->m_refName, "inst_1");
  ProjectInstrument* am1 = p->AddAmmeterInstrument("AM1", nullptr);
  ProjectInstrument* second = p->AddAmmeterInstrument("am1", nullptr);
  EXPECT_EQ(am1->m_refName, "AM1");
  EXPECT_EQ(second->m_refName, "am1_0");
  EXPECT_EQ(p->FindInstrumentByName("INST_0"), p->m_instruments.Get(1));
  // Although the second ammeter was also asked for as "am1", the part lookup gives the first,
  // since the second now bears "am1_0".
  EXPECT_EQ(p->FindPartInstrument("am1"), am1);
  // The instrument passed in is left out of the search. No other one is called "am1" in any case,
  // so the result is null.
  EXPECT_EQ(p->FindOtherInstrumentByName("am1", am1), nullptr);
  EXPECT_EQ(p->FindInstrumentByName("nothing"), nullptr);
  // Both network analyzer factories give null and add nothing, which is why the count below stays
  // at five: three free-standing instruments and two ammeters.
  EXPECT_EQ(p->NewNetworkAnalyzerInstrument(), nullptr);
  EXPECT_EQ(p->AddNetworkAnalyzerInstrument("NA1", nullptr), nullptr);
  EXPECT_EQ(p->m_instruments.Count(), 5);
  // The frame is treated as an opaque handle here, so the address of a local is enough to give the
  // instrument an identity to be found by.
  int frame = 0;
  am1->m_frame = &frame;
  EXPECT_EQ(p->FindInstrumentByFrame(&frame), am1);
  // Null must not match, or the search would return the first instrument that has no frame yet.
  EXPECT_EQ(p->FindInstrumentByFrame(nullptr), nullptr);
}

TEST_F(InstrumentsTest, AnUnnamedMeterOfTheOnlyWhenNamedKindsIsNoPartInstrument) {
  CCircuitProject* p = NewProject("P");
  // With an empty name a distortion meter is not bound to a part and gets the ordinary free name
  // "inst". A voltmeter added the same way below still counts as a part instrument.
  ProjectInstrument* disto = p->AddDistoMeterInstrument("", nullptr);
  EXPECT_FALSE(disto->m_usePart);
  EXPECT_EQ(disto->m_refName, "inst");
  ProjectInstrument* volt = p->AddVoltmeterInstrument("", nullptr);
  EXPECT_TRUE(volt->m_usePart);
}

TEST_F(InstrumentsTest, PartsGetTheirInstrumentsOnce) {
  CCircuitProject* p = NewProject("P");
  // Keys are the lower-cased names. Of the four entries, those with 8 and 78 as their third value
  // get an instrument, an Ammeter and a Scope; those with 4 and 65 get none.
  p->m_partRefs["am1"] = {"AM1", "VAM1", 8, 2, nullptr, false};
  p->m_partRefs["r1"] = {"R1", "R1", 4, 2, nullptr, false};
  p->m_partRefs["scope1"] = {"Scope1", "", 78, 4, nullptr, false};
  p->m_partRefs["na1"] = {"NA1", "", 65, 4, nullptr, false};
  p->CreateInstrumentsForParts();  // no tabbed window: nothing
  EXPECT_TRUE(p->m_instruments.IsEmpty());
  CCktDoc* doc = AddShownSchematic(*p, "Amp");
  p->m_partRefs["am1"].m_schematic = doc;
  p->CreateInstrumentsForParts();
  // The repeated pass must find both instruments already there. Were they made again, the count
  // would exceed two and the log below would hold each sequence twice.
  p->CreateInstrumentsForParts();
  ASSERT_EQ(p->m_instruments.Count(), 2);
  ProjectInstrument* am = p->FindPartInstrument("AM1");
  ASSERT_NE(am, nullptr);
  EXPECT_EQ(am->m_kind, InstrumentKind::Ammeter);
  EXPECT_EQ(am->m_doc, doc);
  EXPECT_EQ(am->m_frameTitle, "AM1");
  // The order matters: the parent is set before SetPart, the part or nodes come before the frame
  // is attached, and the caption is set last. The ammeter binds through SetPart, while the scope
  // applies its nodes.
  EXPECT_EQ(log, (std::vector<std::string>{"AM1:SetPart AM1 with parent", "AM1:AttachFrame",
                                           "AM1:SetTitle AM1", "Scope1:ReapplyNodes",
                                           "Scope1:AttachFrame", "Scope1:SetTitle Scope1"}));
  // The holder collapses the frames after every pass, with or without a tabbed window.
  EXPECT_EQ(app->frameCollapses, 3);
  EXPECT_EQ(p->FindPartInstrument("scope1")->m_kind, InstrumentKind::Scope);
}

// Before a run every part-bound instrument sets its nodes again, in list order.
TEST_F(InstrumentsTest, ReapplyingTheNodesReachesEveryInstrumentInListOrder) {
  CCircuitProject* p = NewProject("P");
  AddShownSchematic(*p, "Amp");
  p->m_partRefs["scope1"] = {"Scope1", "", 78, 4, nullptr, false};
  p->CreateInstrumentsForParts();
  p->AddVoltmeterInstrument("", nullptr);
  // A free-standing one keeps the nodes its frame chose.
  auto* free = new LoggingInstrument(InstrumentKind::Scope, log);
  // This flag alone keeps the instrument out of the pass. With it cleared, two of the three
  // instruments in the list get their nodes again.
  free->m_usePart = false;
  p->AddInstrument(free);
  ASSERT_EQ(p->m_instruments.Count(), 3);
  // Making the scope for its part has already logged one ReapplyNodes, which would otherwise be
  // counted with those of the pass under test.
  log.clear();
  p->ReapplyInstrumentNodes();
  std::vector<std::string> reapplied;
  for (const std::string& line : log)
    if (line.ends_with(":ReapplyNodes")) reapplied.push_back(line);
  ASSERT_EQ(reapplied.size(), 2u);
  EXPECT_EQ(reapplied[0], "Scope1:ReapplyNodes");
}

// Each case loads one block into a fresh project and checks the settings read from it, including
// those the block leaves out and the reader fills in.
TEST_F(InstrumentsTest, BlocksReadTheirKindsSettings) {
  struct Case {
    std::string block;
    std::function<void(ProjectInstrument&)> check;
  } cases[] = {
      {"(AmmeterInstrument (prop title \"A\")(prop useAverage 1)(prop height 120.9))",
       [](ProjectInstrument& i) {
         EXPECT_EQ(i.m_kind, InstrumentKind::Ammeter);
         // The separate switches of the text end up in one mode number: useAverage gives 3 here
         // and useRMS gives 1 in the next case.
         EXPECT_EQ(i.Number("mode"), 3);
         EXPECT_EQ(i.m_height, 121);  // rounded
         // The caption the block ends with, then the load's own.
         EXPECT_EQ(Logging(&i)->titles, (std::vector<std::string>{" Ammeter - A", ""}));
       }},
      {"(AmmeterInstrument (prop useRMS 1)(prop period 2m)(prop partType 8))",
       [](ProjectInstrument& i) {
         EXPECT_EQ(i.Number("mode"), 1);
         // Numbers may carry a unit suffix: "2m" is read as 0.002, as "1k" further down is read as
         // 1000.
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
         EXPECT_EQ(Logging(&i)->titles, (std::vector<std::string>{" Generator - ", ""}));
       }},
      {"(scopeInstrument (prop AutoScaleVertSource 2)(prop Trace1Width 2.7))",
       [](ProjectInstrument& i) {
         EXPECT_EQ(i.Number("AutoScaleVertSource"), 2);
         // Unlike the height above, where 120.9 was rounded to 121, this width drops its fraction:
         // 2.7 becomes 2.
         EXPECT_EQ(i.Number("Trace1Width"), 2);
       }},
      {"(RecorderInstrument (prop posNode1 \"out\"))",
       [](ProjectInstrument& i) {
         // The block names no capture or view setting, so these ones are the defaults of a
         // recorder.
         EXPECT_EQ(i.Number("CaptureMostRecent"), 1);
         EXPECT_EQ(i.Number("ViewAll"), 1);
       }},
      {"(TransientRecorderInstrument (prop CaptureAll 1))",
       [](ProjectInstrument& i) {
         EXPECT_EQ(i.Number("CaptureAll"), 1);
         // The capture choices exclude each other, so CaptureAll in the text must clear the
         // default choice rather than stand beside it.
         EXPECT_EQ(i.Number("CaptureMostRecent"), 0);
         EXPECT_EQ(i.Number("ViewAll"), 1);
       }},
      {"(GainmeterInstrument (prop isDb yes))",
       [](ProjectInstrument& i) {
         EXPECT_EQ(i.Number("isDb"), 1);
         EXPECT_FALSE(i.m_usePart);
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
  // A block of a kind the reader does not turn into an instrument is passed over: the load still
  // succeeds, and the list stays empty.
  CCircuitProject* p = Load("(NetworkInst (prop title \"N\"))");
  EXPECT_TRUE(p->m_instruments.IsEmpty());
  DeleteElement(p);
}

// The title "Amp" is already taken by the other project, so the loaded schematic is renamed
// "Amp_1". The instrument's saved "Amp" must still lead to the renamed schematic, not to the one
// in the other project.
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
  EXPECT_EQ(v->m_doc, p->m_schematics.Get(0));
  // Written back under the schematic's present title.
  EXPECT_NE(std::string(v->WriteText()).find("(prop cktTitle \"Amp_1\")"), std::string::npos);
}

// The comparison is on exact text, so it fixes the order of the properties, the number forms
// (0.001000 but 3e-07), the escaped quotes, and that settings absent from the block are not added
// on writing.
TEST_F(InstrumentsTest, EveryKindsBlockReadsBackToTheSameText) {
  const char* blocks[] = {
      "(AmmeterInstrument (prop title \"T\")(prop spiceName \"VAM1\")(prop refName \"AM1\")"
      "(prop height 90)(prop frameTitle \"\")(prop usePart 1)(prop samplePeriod 0.001000)"
      "(prop IsAutoPeriod 1)(prop partName \"AM1\")(prop pinCount 2)(prop useAC 1)"
      "(prop useAbsAverage 1)(prop AutoScale 0)(prop maxRange 2.5))",
      "(WattmeterInstrument (prop refName \"inst\")(prop height 0)(prop frameTitle \"\")"
      "(prop samplePeriod 3e-07)(prop IsAutoPeriod 0)(prop autoScale 1)"
      "(prop useReactivePower 1))",
      "(scopeInstrument (prop refName \"inst\")(prop height 0)(prop frameTitle \"\")"
      "(prop samplePeriod 0.001000)(prop IsAutoPeriod 0)(prop posNode1 \"a \\\"b\\\"\")"
      "(prop ShowTrace1 1)(prop Trace1Gain 0.5)(prop Trace2Width 3)(prop IsTrigNone 1))",
      "(RecorderInstrument (prop refName \"inst\")(prop height 0)(prop frameTitle \"\")"
      "(prop samplePeriod 0.001000)(prop IsAutoPeriod 0)(prop TimeStart 1e-06)"
      "(prop CaptureMostRecent 0)(prop CaptureAll 0)(prop CaptureRange 1)(prop ViewAll 1))",
      "(PSInstrument (prop refName \"inst\")(prop height 0)(prop frameTitle \"\")"
      "(prop samplePeriod 0.001000)(prop IsAutoPeriod 0)(prop voltage 5)(prop IsRegulated 1))",
  };
  for (const char* block : blocks) {
    SCOPED_TRACE(block);
    CCircuitProject* p = Load(block);
    if (ProjectInstrument* i = Only(*p)) {
      EXPECT_EQ(std::string(i->WriteText()), block);
    }
    DeleteElement(p);
  }
}

TEST_F(InstrumentsTest, PartFactoriesBindResetOrReapplyByKind) {
  CCircuitProject* p = NewProject("P");
  struct Case {
    // The factories share one signature, so a pointer to member lets a single loop run them all
    // with the same name and a null schematic.
    ProjectInstrument* (CCircuitProject::*add)(std::string_view, CCktDoc*);
    std::vector<std::string> calls;
  } cases[] = {
      {&CCircuitProject::AddAmmeterInstrument, {"X1:SetPart X1 with parent"}},
      {&CCircuitProject::AddSwitchInstrument, {"X1:ResetAtRunStart"}},
      {&CCircuitProject::AddToggleInstrument, {"X1:ResetAtRunStart"}},
      {&CCircuitProject::AddFuseInstrument, {"X1:ResetAtRunStart"}},
      {&CCircuitProject::AddSmallScopeInstrument, {"X1:ReapplyNodes"}},
      {&CCircuitProject::AddSmallRecInstrument, {"X1:ReapplyNodes"}},
      {&CCircuitProject::AddWattMeterInstrument, {"X1:ReapplyNodes"}},
      {&CCircuitProject::AddVoltmeterInstrument, {}},
      {&CCircuitProject::AddFuncGeneratorInstrument, {}},
  };
  for (const Case& c : cases) {
    log.clear();
    ProjectInstrument* made = (p->*c.add)("X1", nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(log, c.calls) << int(made->m_kind);
    // Removing the instrument frees the name "X1". Left in place, it would make the next case's
    // instrument "X1_0", and the expected log lines would no longer match.
    p->RemoveInstrument(made);
  }
  // The free-standing factories make the instrument and nothing more.
  log.clear();
  p->NewSwitchInstrument();
  p->NewSmallScopeInstrument();
  p->NewAmmeterInstrument();
  EXPECT_TRUE(log.empty());
}

// Both refreshes do nothing without a tabbed window. With one, they visit the whole list first and
// then reapply the nodes of the instruments that belong to known parts.
TEST_F(InstrumentsTest, FrameRefreshesVisitEveryInstrumentThenThePartInstruments) {
  CCircuitProject* p = NewProject("P");
  p->m_partRefs["sw1"] = {"SW1", "", 4, 2, nullptr, false};
  p->m_partRefs["am1"] = {"AM1", "", 8, 2, nullptr, false};
  // R1 is a known part without an instrument, so the second half of the refresh has to skip it.
  p->m_partRefs["r1"] = {"R1", "", 4, 2, nullptr, false};
  p->NewVoltmeterInstrument();
  p->AddSwitchInstrument("SW1", nullptr);
  p->AddAmmeterInstrument("AM1", nullptr);
  struct Case {
    void (CCircuitProject::*refresh)();
    std::string call;
  } cases[] = {{&CCircuitProject::RefreshInstrumentFrames, "RefreshFrame"},
               {&CCircuitProject::RefreshInstrumentFrameLists, "RefreshPartLists"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    log.clear();
    (p->*c.refresh)();  // no tabbed window yet
    EXPECT_TRUE(log.empty());
  }
  AddShownSchematic(*p, "Amp");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    log.clear();
    // A refresh that provokes the same refresh again is not entered twice.
    Logging(p->FindInstrumentByName("inst"))->onRefresh = [p, &c] { (p->*c.refresh)(); };
    (p->*c.refresh)();
    // The first three lines follow the instrument list and the last two follow the part keys,
    // "am1" before "sw1". The free-standing "inst" has no part entry and gets no ReapplyNodes.
    EXPECT_EQ(log, (std::vector<std::string>{"inst:" + c.call, "SW1:" + c.call, "AM1:" + c.call,
                                             "AM1:ReapplyNodes", "SW1:ReapplyNodes"}));
    // Once it has ended it can be entered again.
    log.clear();
    // With the callback gone, five lines again show that the guard was released when the earlier
    // refresh ended; a guard left set would give an empty log.
    Logging(p->FindInstrumentByName("inst"))->onRefresh = nullptr;
    (p->*c.refresh)();
    EXPECT_EQ(log.size(), 5u);
  }
}

TEST_F(InstrumentsTest, NameListsRebuildTheNetMapAndRefreshFramesAndTheTestsPanel) {
  CCircuitProject* p = NewProject("P");
  CCktDoc* doc = AddShownSchematic(*p, "Amp");
  ScriptCircuit(ControlOf(*doc), {"out", "In"});
  p->NewVoltmeterInstrument();
  ASSERT_TRUE(p->m_netRefs.empty());
  p->RefreshNameLists();
  EXPECT_EQ(p->m_netRefs.size(), 2u);
  // The net "In" is stored under its lower-cased key, so lookups in the map need lower-cased
  // names.
  EXPECT_EQ(p->m_netRefs.count("in"), 1u);
  EXPECT_EQ(log, (std::vector<std::string>{"inst:RefreshFrame"}));
  EXPECT_EQ(app->namesRefreshes, 1);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(InstrumentsTest, TheLoadAttachesFramesFindsSchematicsThenLoadsTheFrames) {
  CCircuitProject* p = Load(
      "(schematic (prop title \"Amp\") (prop isOpenForm false))"
      "(VoltmeterInstrument (prop cktTitle \"Amp\")(prop title \"V\"))"
      "(switchInstrument (prop cktTitle \"Gone\")(prop frametitle \"S\"))");
  // Captions are set while the blocks are read, and frames are attached only after the last block.
  // Each instrument then gets its frame, its schematic's values and its caption in turn. "Gone"
  // names no schematic, hence the "-".
  EXPECT_EQ(log, (std::vector<std::string>{
                     "inst:SetTitle ", "inst_0:SetTitle S", "inst_0:SetTitle ", "inst:AttachFrame",
                     "inst:ModelToFrame Amp", "inst:SetTitle ", "inst_0:AttachFrame",
                     "inst_0:ModelToFrame -", "inst_0:SetTitle "}));
  DeleteElement(p);
}

TEST_F(InstrumentsTest, TogglesAndFusesWriteNoBlock) {
  CCircuitProject* p = NewProject("P");
  ProjectInstrument* toggle = p->AddToggleInstrument("T1", nullptr);
  ProjectInstrument* fuse = p->AddFuseInstrument("F1", nullptr);
  EXPECT_TRUE(toggle->WriteText().empty());
  EXPECT_TRUE(fuse->WriteText().empty());
  p->NewVoltmeterInstrument();
  const std::string text = p->WriteText();
  const std::string simIF = "(SimIF )";
  // The project's text is cut at a known block, so the check does not depend on what is written
  // before it. The closing parenthesis added below ends the project element.
  auto at = text.find(simIF);
  ASSERT_NE(at, std::string::npos);
  // Only the voltmeter's block stands between the interface's block and the end.
  EXPECT_EQ(text.substr(at + simIF.size()),
            std::string(p->FindInstrumentByName("inst")->WriteText()) + ")");
}

}  // namespace
}  // namespace zxtest
