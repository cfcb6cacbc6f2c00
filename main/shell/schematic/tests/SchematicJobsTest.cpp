// The pending schematic jobs: events of a scripted control hosted in schematic forms of the
// program's own main window, the jobs run by the idle pass and by pointer moves.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "MainFormUnit.h"
#include "RealControlFixture.h"
#include "SchematicJobs.h"
#include "TSchematicForm.h"
#include "appClass.h"
#include "common/SkemoraDispatch.h"
#include "platform/automation/ScriptedControl.h"
#include "zantrax/analyses/SimIF.h"
#include "zantrax/analyses/simulate.h"
#include "zantrax/instruments/InstrumentFrame.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/ProjectInstrument.h"

namespace zxtest {
namespace {

namespace sd = common::skemora_dispatch;
using platform::automation::Args;
using platform::automation::DispId;
using platform::automation::Guid;
using platform::automation::ScriptedControl;
using platform::automation::ScriptedControlFactory;
using V = platform::automation::Variant;
using zantrax::CCircuitProject;
using zantrax::CCktDoc;
using zantrax::InstrumentKind;
using zantrax::ProjectInstrument;
using zantrax::TSchematicForm;

// The factory in SetUp and the forms made in JobsForm must share this id; it is how a form comes
// to host a scripted control in place of the real one.
constexpr Guid kJobsClass = Guid::Of("{4F6B2E19-8A3C-4D71-B5E0-29C7D1A6E384}");

// Looks the id up by name in the program's own event table. An unknown name fails the test but
// doesn't stop it, and yields 0.
DispId EventId(std::string_view name) {
  for (const sd::EventRow& row : sd::EventTable())
    if (row.name == name) return row.id;
  ADD_FAILURE() << name;
  return 0;
}

// What the scripted control answers about one part.
struct PartAnswer {
  // The field order matters, since the tests fill this by position: {57, "SPST Switch", 3} sets
  // type, model and pins, and {4, "", 2, "RRload", 3} goes on to the spice name and the node
  // count. The defaults stand for a part the test says nothing about.
  int type = 4;
  std::string model{};
  int pins = 2;
  std::string spice{};
  int nodes = 2;
};

// Starts the program through RealProgram and adds schematic forms whose controls are scripted. A
// test fires control events with Fire, runs the recorded jobs with Idle, then reads the calls the
// control received and the maps of the document and the project.
class SchematicJobsTest : public RealProgram {
 protected:
  // The factory needs to exist before the first JobsForm call, because the form creates its
  // control from kJobsClass.
  void SetUp() override {
    RealProgram::SetUp();
    scripted = std::make_unique<ScriptedControlFactory>(kJobsClass, sd::DeclaredSignatures());
  }
  // Undoes SetUp in reverse: the forms that host the controls go first, then the factory, then the
  // program. Left to the member destructors, the forms would outlive the program, since those run
  // after TearDown.
  void TearDown() override {
    forms.clear();
    scripted.reset();
    RealProgram::TearDown();
  }
  CCircuitProject& project() { return *workspace().GetActiveProject(); }
  // Adds a schematic to the active project and opens a form on it. The suffix is what separates
  // the document's keys from the project's: with "_a", part R1 is "r1" in the document and "r1_a"
  // in the project.
  TSchematicForm* JobsForm(const std::string& title = "Jobs", const std::string& suffix = "") {
    auto* doc = new CCktDoc;
    doc->SetTitle(title);
    doc->m_nameSuffix = suffix;
    project().AddSchematic(doc);
    // The form's constructor takes no document argument, so the document has to be left here
    // before the form is made.
    app().m_docForNewForm = doc;
    forms.push_back(std::make_unique<TSchematicForm>(nullptr, kJobsClass));
    TSchematicForm* f = forms.back().get();
    ScriptedControl& c = Control(f);
    // The answers look into parts at the time of each call, so a test may fill or change that map
    // after the form exists.
    c.Answer(Method(f, "GetPartType"),
             [this](const Args& a) { return V(std::int16_t(Part(a.Text(0)).type)); });
    c.Answer(Method(f, "GetModelName"), [this](const Args& a) { return V(Part(a.Text(0)).model); });
    c.Answer(Method(f, "GetPartPinCount"),
             [this](const Args& a) { return V(std::int16_t(Part(a.Text(0)).pins)); });
    c.Answer(Method(f, "GetPartSpiceName"),
             [this](const Args& a) { return V(Part(a.Text(0)).spice); });
    c.Answer(Method(f, "GetNodeCount"),
             [this](const Args& a) { return V(std::int16_t(Part(a.Text(0)).nodes)); });
    return f;
  }
  // The name is lower-cased before the lookup, so "VM1" finds the entry "vm1". A part without an
  // entry gets the default answer, not a failure.
  PartAnswer Part(const std::string& name) {
    std::string key = name;
    std::transform(key.begin(), key.end(), key.begin(), ::tolower);
    auto it = parts.find(key);
    return it == parts.end() ? PartAnswer{} : it->second;
  }
  // Valid only for forms made by JobsForm; the cast result is dereferenced without a check.
  ScriptedControl& Control(TSchematicForm* f) {
    return *dynamic_cast<ScriptedControl*>(f->m_ctl.control());
  }
  // The name must be one the control declares, as the optional id is dereferenced directly.
  DispId Method(TSchematicForm* f, const char* name) { return *f->m_ctl.control()->IdOfName(name); }
  // Keeps the order of the calls, which lets a test compare positions to tell which job ran first.
  std::vector<std::string> CallNames(TSchematicForm* f) {
    std::vector<std::string> names;
    for (const auto& call : Control(f).calls()) names.push_back(call.name);
    return names;
  }
  // Pairs of old and new name, taken from the two arguments of each RenamePart call the control
  // received.
  std::vector<std::pair<std::string, std::string>> Renames(TSchematicForm* f) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& call : Control(f).CallsOf(Method(f, "RenamePart")))
      out.emplace_back(call.args[0].text(), call.args[1].text());
    return out;
  }
  // The event handler has finished when this returns, so a test can check what was recorded before
  // any job runs.
  void Fire(TSchematicForm* f, const char* event, std::vector<V> args = {}) {
    Control(f).Fire(EventId(event), std::move(args));
  }
  // Calls the idle pass directly, so the tests need not wait for its timer.
  void Idle() { form->OnIdleWork(); }
  // The project's list is held by a base type; entries that are not ProjectInstrument are skipped
  // and the order is kept.
  std::vector<ProjectInstrument*> Instruments() {
    std::vector<ProjectInstrument*> out;
    for (auto* e : project().m_instruments)
      if (auto* i = dynamic_cast<ProjectInstrument*>(e)) out.push_back(i);
    return out;
  }
  static zantrax::CPartRef Ref(const char* name) {
    zantrax::CPartRef ref;
    ref.m_refName = name;
    return ref;
  }

  std::map<std::string, PartAnswer> parts;  // lower-cased names
  std::unique_ptr<ScriptedControlFactory> scripted;
  std::vector<std::unique_ptr<TSchematicForm>> forms;
};

// ---- Parts job.

TEST_F(SchematicJobsTest, ANewPartWhoseNameTheProjectHoldsGetsTheFirstFreeName) {
  // With "r1" held, R1 becomes R1_1; with "r1" and "r1_1" held, the search goes one further to
  // R1_2. Held keys are lower case, while the new name keeps the case of the part.
  struct Case {
    std::vector<std::string> held;
    std::string expected;
  };
  for (const Case& c : {Case{{"r1"}, "R1_1"}, Case{{"r1", "r1_1"}, "R1_2"}}) {
    // Closes the form of the round before, so that just one form has jobs in the pass. The project
    // and its references stay.
    forms.clear();
    TSchematicForm* f = JobsForm();
    for (const auto& key : c.held) project().m_partRefs[key] = Ref(key.c_str());
    Fire(f, "NotifyNewPart", {V("R1"), V(std::int16_t(4))});
    EXPECT_TRUE(Renames(f).empty()) << "nothing runs inside the event";
    Idle();
    EXPECT_EQ(Renames(f), (std::vector<std::pair<std::string, std::string>>{{"R1", c.expected}}));
    // Once its jobs have run, the form has no record at all, not an empty one.
    EXPECT_EQ(app().m_schematicJobs.Find(f), nullptr);
  }
}

TEST_F(SchematicJobsTest, AMarkerKeepsItsNameAndRefreshesTheNodeList) {
  TSchematicForm* f = JobsForm();
  // The name is taken, which would rename an ordinary part; type 43 is what exempts this one.
  project().m_partRefs["r1"] = Ref("R1");
  parts["r1"] = {43};
  Fire(f, "NotifyNewPart", {V("R1"), V(std::int16_t(43))});
  Idle();
  EXPECT_TRUE(Renames(f).empty());
  // The node list is reached through GetNodeListCount, so that call shows that the nodes were read
  // again.
  const auto names = CallNames(f);
  EXPECT_NE(std::find(names.begin(), names.end(), "GetNodeListCount"), names.end());
  EXPECT_TRUE(Instruments().empty());
}

TEST_F(SchematicJobsTest, NewPartsBringTheInstrumentsOfTheirKind) {
  struct Case {
    PartAnswer part;
    std::optional<InstrumentKind> kind;
  };
  // For type 57 the number alone does not decide: the model and the pin count do. "SPST Switch"
  // gives a switch with two pins and nothing with three, while "Toggle" with three pins gives a
  // toggle.
  const Case cases[] = {
      {{7}, InstrumentKind::Voltmeter},
      {{8}, InstrumentKind::Ammeter},
      {{79}, InstrumentKind::Wattmeter},
      {{84}, InstrumentKind::IMDistoMeter},
      {{57, "SPST Switch", 2}, InstrumentKind::Switch},
      {{57, "SPST Switch", 3}, std::nullopt},
      {{57, "Slow Fuse", 2}, InstrumentKind::Fuse},
      {{57, "Toggle", 3}, InstrumentKind::Toggle},
      {{4}, std::nullopt},
  };
  for (const Case& c : cases) {
    forms.clear();
    // Empties the list left by the previous case, so that the count below belongs to this case
    // alone. Each removal shortens the list, which is what ends the loop.
    while (!project().m_instruments.IsEmpty())
      project().RemoveInstrument(project().m_instruments.Get(0));
    TSchematicForm* f = JobsForm();
    parts["vm1"] = c.part;
    Fire(f, "NotifyNewPart", {V("VM1"), V(std::int16_t(c.part.type))});
    Idle();
    const auto made = Instruments();
    // A case without a kind expects no instrument, and there is no first element to look at.
    if (!c.kind) {
      EXPECT_TRUE(made.empty()) << c.part.type << " " << c.part.model << " " << c.part.pins;
      continue;
    }
    ASSERT_EQ(made.size(), 1u) << c.part.type;
    EXPECT_EQ(made[0]->m_kind, *c.kind);
    EXPECT_EQ(made[0]->m_title, "VM1");
    EXPECT_EQ(made[0]->m_frameTitle, "VM1");
    EXPECT_EQ(made[0]->m_doc, f->Document());
  }
}

TEST_F(SchematicJobsTest, APartPlacedBeforeAnotherIsRemovedIsStillProcessed) {
  TSchematicForm* f = JobsForm();
  project().m_partRefs["r5"] = Ref("R5");
  Fire(f, "NotifyNewPart", {V("R5"), V(std::int16_t(4))});
  // A removal also asks for the parts job, as a later test shows; it must not displace the R5
  // already waiting for that job.
  Fire(f, "NotifyRemovePart", {V("R2")});
  Idle();
  EXPECT_EQ(Renames(f), (std::vector<std::pair<std::string, std::string>>{{"R5", "R5_1"}}));
}

TEST_F(SchematicJobsTest, ARemovedPartPlacedBeforeTheIdlePassIsNotProcessed) {
  TSchematicForm* f = JobsForm();
  parts["vm2"] = {7};
  Fire(f, "NotifyNewPart", {V("VM2"), V(std::int16_t(7))});
  // Here the removed name is the waiting one. Type 7 would have brought a voltmeter, so an empty
  // instrument list shows that the part was dropped from the job.
  Fire(f, "NotifyRemovePart", {V("VM2")});
  Idle();
  EXPECT_TRUE(Instruments().empty());
}

TEST_F(SchematicJobsTest, APartPlacedFromAModelFormGetsItsModelAndAFormWithoutOneGoesOn) {
  // Stands in for the model forms. Each Take hands its model over once and leaves nullopt behind,
  // so an empty member later proves that the program asked for it.
  struct Forms final : zantrax::shell::SchematicEventServices {
    std::optional<std::string> TakePendingPassiveModel() override {
      return std::exchange(passive, std::nullopt);
    }
    std::optional<std::string> TakePendingCurveTracerModel() override {
      return std::exchange(tracer, std::nullopt);
    }
    std::optional<std::string> passive, tracer;
  } services;
  zantrax::shell::SetSchematicEventServices(&services);
  // Declared after services and so destroyed before it: the program lets go of the pointer while
  // the object still exists, also when an ASSERT leaves the test early.
  struct Uninstall {
    ~Uninstall() { zantrax::shell::SetSchematicEventServices(nullptr); }
  } uninstall;
  TSchematicForm* f = JobsForm();
  const DispId select = Method(f, "SelectModelFromZDF");

  services.passive = "(ResistorBehavior (prop title \"R1k\"))";
  Fire(f, "NotifyNewPart", {V("R1"), V(std::int16_t(4))});
  Idle();
  auto calls = Control(f).CallsOf(select);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args[0].text(), "R1");
  EXPECT_EQ(calls[0].args[1].text(), "(ResistorBehavior (prop title \"R1k\"))");
  EXPECT_FALSE(services.passive);

  // No behaviour: the flag goes, no model is sent and the instruments still come.
  Control(f).ClearCalls();
  services.tracer = "";
  parts["vm1"] = {7};
  Fire(f, "NotifyNewPart", {V("VM1"), V(std::int16_t(7))});
  Idle();
  EXPECT_TRUE(Control(f).CallsOf(select).empty());
  EXPECT_FALSE(services.tracer);
  EXPECT_EQ(Instruments().size(), 1u);
}

// ---- Removal and renames.

TEST_F(SchematicJobsTest, ARemovedPartTakesItsInstrumentAndItsReferences) {
  TSchematicForm* f = JobsForm("Jobs", "_a");
  CCktDoc* doc = f->Document();
  // AM1 bears the name of a part and goes with it. AM2 only measures R1, so it has to survive the
  // removal of R1 and lose just its measured part.
  ProjectInstrument* own = project().AddAmmeterInstrument("AM1", doc);
  ProjectInstrument* measuring = project().AddAmmeterInstrument("AM2", doc);
  measuring->SetPart("R1");
  doc->m_partRefs["r1"] = Ref("R1");
  project().m_partRefs["r1_a"] = Ref("R1_a");
  project().m_partRefs["r1"] = Ref("R1");  // another schematic's R1

  // There is no Idle in this test: instruments and references are cleaned up inside the removal
  // event itself.
  Fire(f, "NotifyRemovePart", {V("AM1")});
  EXPECT_EQ(Instruments(), (std::vector<ProjectInstrument*>{measuring}));
  (void)own;

  Fire(f, "NotifyRemovePart", {V("R1")});
  EXPECT_EQ(Instruments(), (std::vector<ProjectInstrument*>{measuring}));
  EXPECT_EQ(measuring->MeasuredPart(), "");
  EXPECT_EQ(doc->m_partRefs.count("r1"), 0u);
  EXPECT_EQ(project().m_partRefs.count("r1_a"), 0u);
  // The document's suffix turns R1 into the key "r1_a" in the project, so the plain "r1" belongs
  // to another schematic and must stay.
  EXPECT_EQ(project().m_partRefs.count("r1"), 1u);
  EXPECT_TRUE(doc->m_changedMark);
  // Besides the immediate cleanup the event leaves the parts job to be run later.
  ASSERT_NE(app().m_schematicJobs.Find(f), nullptr);
  EXPECT_TRUE(app().m_schematicJobs.Find(f)->partsJobPending);
}

TEST_F(SchematicJobsTest, ARenamedPartMovesItsReferencesInstrumentsAndAnalyses) {
  TSchematicForm* f = JobsForm("Jobs", "_a");
  CCktDoc* doc = f->Document();
  zantrax::CPartRef ref = Ref("R1");
  ref.m_schematic = doc;
  ref.m_spiceName = "R1";
  doc->m_partRefs["r1"] = ref;
  project().m_partRefs["r1_a"] = ref;
  // One instrument is titled after the part and one measures it; the rename reaches them by
  // different fields, m_title with m_frameTitle and MeasuredPart.
  ProjectInstrument* meter = project().AddAmmeterInstrument("R1", doc);
  // The meter is the program's ammeter, whose frame is an instrument frame.
  class : public zantrax::InstrumentFrame {
    int Height() const override { return 60; }
    void SetHeight(int) override {}
    void FitParentWidth() override {}
    zantrax::CString Title() const override { return {}; }
    void SetTitle(std::string_view) override {}
    void Destroy() override {}
    void ForgetInstrument() override {}
  } frame;
  meter->m_frame = static_cast<zantrax::InstrumentFrame*>(&frame);
  ProjectInstrument* measuring = project().AddAmmeterInstrument("AM2", doc);
  measuring->SetPart("R1");
  auto* simIf = dynamic_cast<zantrax::CSimIF*>(project().GetProjectSimIF());
  ASSERT_NE(simIf, nullptr);
  zantrax::CDCsweep* dc = nullptr;
  // Picks the DC sweep out of the listed analyses; if there were several, the last would be used.
  for (zantrax::CSimulation* a : simIf->ListedAnalyses())
    if (auto* sweep = dynamic_cast<zantrax::CDCsweep*>(a)) dc = sweep;
  ASSERT_NE(dc, nullptr);
  // Only the part name before the dot may change: "R1.resistance" has to become
  // "Rload.resistance".
  dc->GetParamByID(4)->SetText("R1.resistance");

  Fire(f, "NotifyNewPartName", {V("R1"), V("Rload")});
  Idle();
  ASSERT_EQ(doc->m_partRefs.count("rload"), 1u);
  EXPECT_EQ(doc->m_partRefs.count("r1"), 0u);
  EXPECT_EQ(doc->m_partRefs["rload"].m_refName, "Rload");
  // The spice name stays R1: a rename changes the reference name and the key, not what the part is
  // called in the netlist.
  EXPECT_EQ(doc->m_partRefs["rload"].m_spiceName, "R1");
  ASSERT_EQ(project().m_partRefs.count("rload_a"), 1u);
  EXPECT_EQ(project().m_partRefs["rload_a"].m_refName, "Rload_a");
  EXPECT_EQ(meter->m_title, "Rload");
  EXPECT_EQ(meter->m_frameTitle, "Rload");
  EXPECT_EQ(measuring->MeasuredPart(), "Rload");
  EXPECT_EQ(dc->GetParamByID(4)->m_text, "Rload.resistance");
  // The frame is a local object and the project keeps the meter, so the pointer is cleared before
  // the frame goes out of scope.
  meter->m_frame = nullptr;
}

TEST_F(SchematicJobsTest, ARenamedPartWithoutAReferenceGetsOneFromTheControl) {
  TSchematicForm* f = JobsForm();
  // Neither map holds R1, so there is nothing to move and the reference is built from these
  // answers: type 4, spice name RRload and three nodes.
  parts["rload"] = {4, "", 2, "RRload", 3};
  Fire(f, "NotifyNewPartName", {V("R1"), V("Rload")});
  Idle();
  ASSERT_EQ(f->Document()->m_partRefs.count("rload"), 1u);
  const zantrax::CPartRef& ref = f->Document()->m_partRefs["rload"];
  // A reference built this way takes the lower-cased name, whereas a moved one keeps the spelling
  // given in the event.
  EXPECT_EQ(ref.m_refName, "rload");
  EXPECT_EQ(ref.m_spiceName, "RRload");
  EXPECT_EQ(ref.m_type, 4);
  EXPECT_EQ(ref.m_numNodes, 3);
  EXPECT_EQ(project().m_partRefs.count("rload"), 1u);
}

TEST_F(SchematicJobsTest, ARenameOnlyInCaseRecordsNothing) {
  TSchematicForm* f = JobsForm();
  // R1 and r1 share one key in the maps, so there would be nothing to move. Checking right after
  // the event shows that not even a pending record was made.
  Fire(f, "NotifyNewPartName", {V("R1"), V("r1")});
  EXPECT_EQ(app().m_schematicJobs.Find(f), nullptr);
}

TEST_F(SchematicJobsTest, RenamingAMarkerRenamesItsNetAndNetZeroStaysOutOfTheProject) {
  TSchematicForm* f = JobsForm();
  CCktDoc* doc = f->Document();
  // The type is asked for under the new name, and 43 makes it a marker, so the rename applies to
  // the net "out" in both maps.
  parts["vout"] = {43};
  doc->m_netRefs["out"] = zantrax::CNetRef{"OUT", doc, false, false};
  project().m_netRefs["out"] = zantrax::CNetRef{"out", doc, false, false};
  Fire(f, "NotifyNewPartName", {V("OUT"), V("VOUT")});
  Idle();
  ASSERT_EQ(doc->m_netRefs.count("vout"), 1u);
  EXPECT_EQ(doc->m_netRefs["vout"].m_name, "VOUT");
  EXPECT_EQ(doc->m_netRefs.count("out"), 0u);
  EXPECT_EQ(project().m_netRefs.count("vout"), 1u);

  doc->m_netRefs["n1"] = zantrax::CNetRef{"n1", doc, false, false};
  project().m_netRefs["n1"] = zantrax::CNetRef{"n1", doc, false, false};
  // Net 0 is treated apart: the document's entry moves from "n1" to "0", but the project keeps
  // "n1" and gets no "0".
  Fire(f, "NotifyNodeNameChange", {V("n1"), V("0")});
  Idle();
  EXPECT_EQ(doc->m_netRefs.count("0"), 1u);
  EXPECT_EQ(doc->m_netRefs.count("n1"), 0u);
  EXPECT_EQ(project().m_netRefs.count("n1"), 1u);
  EXPECT_EQ(project().m_netRefs.count("0"), 0u);
}

TEST_F(SchematicJobsTest, ADigitalWireEntersItsReferenceAndItsRemovalTakesItFromBothMaps) {
  TSchematicForm* f = JobsForm("Jobs", "_a");
  CCktDoc* doc = f->Document();
  // Entering the wire takes effect within the event, without an idle pass, under the lower-cased
  // key.
  Fire(f, "NotifyNewDigitalWire", {V("D1"), V(std::int16_t(1))});
  ASSERT_EQ(doc->m_digitalNetRefs.count("d1"), 1u);
  EXPECT_EQ(doc->m_digitalNetRefs["d1"].m_name, "D1");
  EXPECT_TRUE(doc->m_digitalNetRefs["d1"].m_isExplicit);
  EXPECT_TRUE(doc->m_digitalNetRefs["d1"].m_isDigital);
  // The project's entry is put in by hand, under the suffixed key, so that the removal has one to
  // take out there too.
  project().m_digitalNetRefs["d1_a"] = zantrax::CNetRef{"d1_a", doc, true, true};
  Fire(f, "NotifyRemoveWire", {V("D1")});
  EXPECT_EQ(doc->m_digitalNetRefs.count("d1"), 0u);
  EXPECT_EQ(project().m_digitalNetRefs.count("d1_a"), 0u);
}

// ---- Callers.

TEST_F(SchematicJobsTest, TheIdlePassRunsTheFourJobsInOrderBeforeTheStep) {
  TSchematicForm* f = JobsForm();
  CCktDoc* doc = f->Document();
  doc->m_netRefs["n1"] = zantrax::CNetRef{"n1", doc, false, false};
  // The events are fired in the reverse of the order in which the jobs should run, so the result
  // can't come from the order of arrival.
  Fire(f, "NotifyNodeNameChange", {V("n1"), V("n2")});
  Fire(f, "NotifyNewPartName", {V("R1"), V("R9")});
  Fire(f, "NotifyDirtyNodes");
  Fire(f, "NotifyNewPart", {V("R3"), V(std::int16_t(4))});
  Control(f).ClearCalls();
  bool renamedBeforeStep = false;
  // The step looks for "r9" at the moment it runs; checking after the pass would not show which of
  // the two came first.
  form->onStep = [&] { renamedBeforeStep = doc->m_partRefs.count("r9") == 1; };
  app().m_stepPending = true;
  Idle();
  EXPECT_TRUE(renamedBeforeStep);
  const auto names = CallNames(f);
  // A name that was not called gives names.size(). The last of the three comparisons below
  // therefore proves that GetPartSpiceName was called, and through it the other two.
  auto first = [&](const char* name) {
    return std::find(names.begin(), names.end(), name) - names.begin();
  };
  EXPECT_LT(first("GetPartPinCount"), first("GetNodeListCount"));
  EXPECT_LT(first("GetNodeListCount"), first("GetPartSpiceName"));
  EXPECT_LT(first("GetPartSpiceName"), static_cast<long>(names.size()));
  EXPECT_EQ(doc->m_netRefs.count("n2"), 0u) << "the nodes job rebuilt the map first";
  EXPECT_EQ(app().m_schematicJobs.Find(f), nullptr);
  EXPECT_FALSE(app().m_stepPending);
}

TEST_F(SchematicJobsTest, APointerMoveRunsOnlyTheFirstPendingJobAndNeverTheNodeRename) {
  // The pass of the idle timer would run every job; only the move may run one here.
  form->findChild<QTimer*>("IdleWork")->stop();
  TSchematicForm* f = JobsForm();
  f->resize(200, 200);
  f->show();
  // Over the form itself: the control takes the moves over its own widget.
  f->ControlWidget()->hide();
  f->move(form->frameGeometry().right() + 100, 0);  // beside the main window, not under it
  ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
  project().m_partRefs["r1"] = Ref("R1");
  Fire(f, "NotifyNewPart", {V("R1"), V(std::int16_t(4))});
  Fire(f, "NotifyDirtyNodes");
  Control(f).ClearCalls();
  // The parts job is the first of the two pending ones. Its rename shows at once, while the node
  // list is left unread and its job still marked.
  QTest::mouseMove(f, QPoint(50, 60));
  EXPECT_EQ(Renames(f).size(), 1u);
  auto names = CallNames(f);
  EXPECT_EQ(std::find(names.begin(), names.end(), "GetNodeListCount"), names.end());
  ASSERT_NE(app().m_schematicJobs.Find(f), nullptr);
  EXPECT_TRUE(app().m_schematicJobs.Find(f)->nodesJobPending);
  // Uses up the nodes job, so that the second half starts with the node rename as the one pending
  // job.
  Idle();

  f->Document()->m_netRefs["n1"] = zantrax::CNetRef{"n1", f->Document(), false, false};
  Fire(f, "NotifyNodeNameChange", {V("n1"), V("n2")});
  // Goes to another point than before, so that it counts as a move. The net must still be "n1" and
  // the job still pending.
  QTest::mouseMove(f, QPoint(70, 80));
  EXPECT_EQ(f->Document()->m_netRefs.count("n1"), 1u);
  EXPECT_TRUE(app().m_schematicJobs.Find(f)->nodeRenameJobPending);
}

TEST_F(SchematicJobsTest, EachFormsJobsRunAgainstItsOwnControl) {
  TSchematicForm* a = JobsForm("A");
  TSchematicForm* b = JobsForm("B");
  Fire(a, "NotifyDirtyNodes");
  Fire(b, "NotifyNewPart", {V("R7"), V(std::int16_t(4))});
  // Drops the calls made while the forms were opened and the events fired; what is listed
  // afterwards comes from the one idle pass, which serves both forms.
  Control(a).ClearCalls();
  Control(b).ClearCalls();
  Idle();
  auto an = CallNames(a), bn = CallNames(b);
  EXPECT_NE(std::find(an.begin(), an.end(), "GetNodeListCount"), an.end());
  EXPECT_EQ(std::find(an.begin(), an.end(), "GetPartPinCount"), an.end());
  EXPECT_NE(std::find(bn.begin(), bn.end(), "GetPartPinCount"), bn.end());
}

TEST_F(SchematicJobsTest, AClosedFormLeavesNoPendingRecord) {
  TSchematicForm* f = JobsForm();
  Fire(f, "NotifyDirtyNodes");
  ASSERT_NE(app().m_schematicJobs.Find(f), nullptr);
  // Destroys the form while its nodes job is pending. The idle pass at the end then has to get by
  // without a form to work on.
  forms.clear();
  EXPECT_FALSE(app().m_schematicJobs.AnyPending());
  Idle();
}

}  // namespace
}  // namespace zxtest
