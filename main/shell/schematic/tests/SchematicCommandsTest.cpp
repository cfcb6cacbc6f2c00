// The schematic commands of the main window: which control method each item calls with which
// arguments, the guards while the project is simulated, markers and probes against a real
// parts database, the small commands, saving, closing and sending.
#include <gtest/gtest.h>

#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "MainFormUnit.h"
#include "RealControlFixture.h"
#include "ScriptedDialogs.h"
#include "Schematic_Graph.h"
#include "TSchematicForm.h"
#include "TextForms.h"
#include "common/PartsSchema.h"
#include "common/SkemoraDispatch.h"
#include "platform/Recordset.h"
#include "platform/TestSupport.h"
#include "platform/automation/ScriptedControl.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"

namespace zxtest {
namespace {

namespace sd = common::skemora_dispatch;
using platform::Answer;
using platform::automation::Guid;
using platform::automation::RecordedCall;
using platform::automation::ScriptedControl;
using platform::automation::ScriptedControlFactory;
using platform::testing::Messages;
using V = platform::automation::Variant;
using zantrax::CCircuitProject;
using zantrax::CCktDoc;
using zantrax::TSchematicForm;
using zantrax::TTabCircuitsForm;

// The recording factory is made for this class id and ActiveRecordingForm passes the same id to
// its form, so the form's control is a ScriptedControl. With different ids the cast in Control()
// would have nothing to find.
constexpr Guid kCommandsClass = Guid::Of("{3E8C51A7-2D94-4F0B-9B6E-71C4A2D58F03}");

// Searches the dispatch table by exact name and gives -1 when no row matches. Spell the name as
// the table does, above all where a test expects no calls of it.
platform::automation::DispId CommandId(std::string_view name) {
  for (const auto& row : sd::MethodTable())
    if (row.name == name) return row.id;
  return -1;
}

// Each name ends in a semicolon, also the last, so a cut and a paste read "DoOnCut;DoOnPaste;" and
// no calls give an empty text. The semicolon lets a search match a whole name and not just its
// beginning.
std::string Names(const std::vector<RecordedCall>& calls) {
  std::string text;
  for (const RecordedCall& c : calls) text += c.name + ";";
  return text;
}

// Runs the real main window but swaps the schematic control for one that records its calls. A test
// first calls ActiveRecordingForm, then runs a handler or triggers an item, then reads
// Control().calls(). Tests that stay on the start-up schematic do without the recording form.
class SchematicCommandsTest : public RealProgram {
 protected:
  void SetUp() override {
    RealProgram::SetUp();
    recording = std::make_unique<ScriptedControlFactory>(kCommandsClass, sd::DeclaredSignatures());
  }
  // The order matters: the session project may point at a project local to the test, and the
  // window holds a plain pointer to a form that this fixture owns. Both are let go before the
  // forms are destroyed, the factory outlives the forms, and the base takes the program down last.
  void TearDown() override {
    app().m_sessionProject = nullptr;
    app().SetSimulating(false);
    if (window() && !forms.empty()) window()->m_activeForm = nullptr;
    forms.clear();
    recording.reset();
    RealProgram::TearDown();
  }
  // Looked up afresh on each call, because closing or opening a project can change the active
  // form. Null when there is none or when it is of another type.
  TTabCircuitsForm* window() { return dynamic_cast<TTabCircuitsForm*>(app().m_activeProjectForm); }
  // A recording form of a new document of the active project, made the window's active form.
  TSchematicForm* ActiveRecordingForm(const std::string& title = "Rec") {
    // The fixture never deletes the document; it is handed to the active project, which must
    // therefore exist.
    auto* doc = new CCktDoc;
    doc->SetTitle(title);
    workspace().GetActiveProject()->AddSchematic(doc);
    // The form's constructor takes no document, so it has to be left here before the form is made.
    app().m_docForNewForm = doc;
    forms.push_back(std::make_unique<TSchematicForm>(nullptr, kCommandsClass));
    window()->m_activeForm = forms.back().get();
    // Forgets the calls made while the form was being set up, so a test counts from zero.
    Control().ClearCalls();
    return forms.back().get();
  }
  ScriptedControl& Control() {
    // Speaks to the newest form only, so ActiveRecordingForm must have run before.
    return *dynamic_cast<ScriptedControl*>(forms.back()->m_ctl.control());
  }
  // The calls after the route's SelectCircuit, which must come first when selected.
  std::vector<RecordedCall> CommandCalls() {
    // Drops SelectCircuit by name wherever it stands, so the order is not checked here; the
    // forwarder test checks it on the raw list. The result is a copy and survives a later
    // ClearCalls.
    std::vector<RecordedCall> calls;
    for (const RecordedCall& c : Control().calls())
      if (c.name != "SelectCircuit") calls.push_back(c);
    return calls;
  }
  // Compares the whole caption, with its "&" where it has one, and gives null when nothing
  // matches. The Schematic menu is searched first, so it wins over an equal caption elsewhere in
  // the window.
  QAction* SchematicItem(const QString& caption) {
    for (QAction* a : form->KindMenu(zantrax::shell::MenuKind::Schematic)->findChildren<QAction*>())
      if (a->text() == caption) return a;
    for (QAction* a : form->findChildren<QAction*>())
      if (a->text() == caption) return a;
    return nullptr;
  }
  // A parts database file with these device names, opened as the program's.
  void UsePartsDatabase(const std::vector<std::string>& devices) {
    // Named after the running test, so no two tests of this fixture share a database file.
    const auto path =
        TestDir() /
        (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".db");
    std::filesystem::remove(path);
    // The window's own database object is closed and reused, so the handlers look devices up in
    // the new file. An empty device list leaves the tables without added parts.
    form->m_database.Close();
    common::CreatePartsDatabase(form->m_database, path.string());
    platform::db::Recordset parts(&form->m_database);
    parts.SetDefaultSource("Parts");
    parts.Open();
    for (const std::string& d : devices) {
      parts.AddNew();
      parts.SetFieldValue("Device Name", platform::db::Value(d));
      parts.Update();
    }
  }

  std::unique_ptr<ScriptedControlFactory> recording;
  // Owns the forms; the window's m_activeForm is only a plain pointer to the last one.
  std::vector<std::unique_ptr<TSchematicForm>> forms;
};

TEST_F(SchematicCommandsTest, EachForwarderCallsItsMethodWithItsArgumentsAfterSelectingTheCircuit) {
  struct Case {
    const char* handler;
    const char* method;
    std::vector<V> args;
  };
  // The zoom handlers carry a percentage in their names and pass it as a factor: N37p5 is 37.5
  // percent and gives 0.375, N800 gives 8.0. Rotation is counted in quarter turns, so -1 is
  // counter-clockwise and 2 is 180 degrees.
  const Case cases[] = {
      {"RotateClockwise1Click", "DoOnRotate", {V(std::int16_t{1})}},
      {"RotateCounterClockwise1Click", "DoOnRotate", {V(std::int16_t{-1})}},
      {"Rotate1801Click", "DoOnRotate", {V(std::int16_t{2})}},
      {"FlipHorizontal1Click", "DoOnFlip", {V(std::int16_t{0})}},
      {"FlipVertical1Click", "DoOnFlip", {V(std::int16_t{2})}},
      {"N37p5Click", "DoOnViewZoom2", {V(0.375)}},
      {"N12p5Click", "DoOnViewZoom2", {V(0.125)}},
      {"N800Click", "DoOnViewZoom2", {V(8.0)}},
      {"Undo1Click", "DoOnEditUndo", {}},
      {"MenuItemDeleteClick", "DoOnClear", {}},
      {"EditSimulationModel1Click", "DoOnSetProperties", {}},
      {"ClearSchematicStateClick", "ClearStateDisplays", {}},
      {"PrinttoFit3Click", "DoPrintOperations", {V(std::string("Printtofit"))}},
      {"FilePrintSetupItemClick", "DoPrintOperations", {V(std::string("PrintSetup"))}},
  };
  ActiveRecordingForm("Divider");
  for (const Case& c : cases) {
    Control().ClearCalls();
    form->RunMenuHandler(c.handler);
    const auto& calls = Control().calls();
    // Stops the test before calls[0] and calls[1] are read from a list that may be shorter.
    // Exactly two calls also rules out a command sent twice.
    ASSERT_EQ(calls.size(), 2u) << c.handler << ": " << Names(calls);
    EXPECT_EQ(calls[0].name, "SelectCircuit") << c.handler;
    EXPECT_EQ(calls[0].args.at(0).text(), "Divider") << c.handler;
    EXPECT_EQ(calls[1].name, c.method) << c.handler;
    EXPECT_EQ(calls[1].args, c.args) << c.handler;
  }
}

TEST_F(SchematicCommandsTest, TheFormRouteCallsWithoutSelectingAndPasteHandsTheScrapFirst) {
  ActiveRecordingForm();
  app().m_scrapText = "";
  form->RunMenuHandler("MenuItemPasteClick");
  // The full list is compared, so it proves both that no SelectCircuit was sent and that the scrap
  // text reaches the control before the paste that uses it.
  EXPECT_EQ(Names(Control().calls()), "SetIntScrapEdifText;DoOnPaste;");
  EXPECT_EQ(Control().calls()[0].args.at(0).text(), "");
  Control().ClearCalls();
  form->RunMenuHandler("GetPrinterInfo2Click");
  EXPECT_EQ(Names(Control().calls()), "DoPrintOperations;");
  Control().ClearCalls();
  form->RunMenuHandler("UpdateCircuitfromEaglefile2Click");
  ASSERT_EQ(Names(Control().calls()), "DoEagleOperations;");
  EXPECT_EQ(Control().calls()[0].args.at(0).text(), "update");
}

TEST_F(SchematicCommandsTest, TheMenuItemsAndTheZoomDropDownReachTheirHandlers) {
  ActiveRecordingForm();
  // The caption is rounded, the factor is not: "38%" must still send 0.375.
  QAction* zoom = SchematicItem("38%");
  ASSERT_NE(zoom, nullptr);
  zoom->trigger();
  auto calls = CommandCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].name, "DoOnViewZoom2");
  EXPECT_EQ(calls[0].args.at(0).r8(), 0.375);

  const QList<QAction*> items = form->PopupMenuZoom->actions();
  ASSERT_EQ(items.size(), 9);
  // In the order of the popup's items, from 800 percent down to 12.5. These factors are exact in
  // binary, so they can be compared with == and need no tolerance.
  const double factors[] = {8, 4, 2, 1.5, 1, 0.75, 0.5, 0.25, 0.125};
  for (int i = 0; i < 9; ++i) {
    Control().ClearCalls();
    items[i]->trigger();
    calls = CommandCalls();
    ASSERT_EQ(calls.size(), 1u) << i;
    EXPECT_EQ(calls[0].args.at(0).r8(), factors[i]) << items[i]->text().toStdString();
  }

  Control().ClearCalls();
  QAction* ulti = SchematicItem("UltiBoard");
  ASSERT_NE(ulti, nullptr);
  ulti->trigger();
  calls = Control().CallsOf(CommandId("DoOnExportToPCB"));
  ASSERT_EQ(calls.size(), 1u);
  // The caption and the argument differ in case: the item reads "UltiBoard", the control is sent
  // "Ultiboard".
  EXPECT_EQ(calls[0].args.at(0).text(), "Ultiboard");

  Control().ClearCalls();
  QAction* rotate = SchematicItem("&Rotate Clockwise");
  ASSERT_NE(rotate, nullptr);
  // The form enables it only while a part is selected.
  rotate->setEnabled(true);
  // Qt ignores trigger() on a disabled action, so without the enabling above no call would be
  // recorded.
  rotate->trigger();
  calls = Control().CallsOf(CommandId("DoOnRotate"));
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args.at(0).i2(), 1);
}

TEST_F(SchematicCommandsTest, ASimulatedProjectRefusesEditsAndAdditionsButNotUndo) {
  ActiveRecordingForm();
  // The guard needs both: the session project must be the active one and the simulating flag must
  // be set.
  app().m_sessionProject = workspace().GetActiveProject();
  app().SetSimulating(true);
  struct Case {
    const char* handler;
    const char* text;
  };
  // Cut, paste and delete share the refusal to modify; the other commands here, saving the project
  // included, give the refusal to add.
  for (const Case& c : {Case{"MenuItemCutClick", zantrax::kModifyRefusal},
                        Case{"MenuItemPasteClick", zantrax::kModifyRefusal},
                        Case{"MenuItemDeleteClick", zantrax::kModifyRefusal},
                        Case{"RepeatPlaceDevice1Click", zantrax::kAddRefusal},
                        Case{"ConnectToCadstar1Click", zantrax::kAddRefusal},
                        Case{"ResistorsimpleR1Click", zantrax::kAddRefusal},
                        Case{"Ground01Click", zantrax::kAddRefusal},
                        Case{"MenuItemNetNameClick", zantrax::kAddRefusal},
                        Case{"VoltageDb1Click", zantrax::kAddRefusal},
                        Case{"SaveCircuitProjectClick", zantrax::kAddRefusal}}) {
    Control().ClearCalls();
    Messages().Clear();
    form->RunMenuHandler(c.handler);
    ASSERT_EQ(Messages().Texts().size(), 1u) << c.handler;
    EXPECT_EQ(Messages().Texts()[0], c.text) << c.handler;
    EXPECT_EQ(Messages().messages[0].caption, "Alert") << c.handler;
    // Not even SelectCircuit may arrive, so the guard has to come before the command is routed to
    // the control.
    EXPECT_TRUE(Control().calls().empty()) << c.handler << ": " << Names(Control().calls());
  }
  Messages().Clear();
  Control().ClearCalls();
  form->RunMenuHandler("Undo1Click");
  EXPECT_TRUE(Messages().Texts().empty());
  EXPECT_EQ(Control().CallsOf(CommandId("DoOnEditUndo")).size(), 1u);
}

TEST_F(SchematicCommandsTest, AnotherProjectsRunRefusesNothingAndCutNeedsNoProject) {
  ActiveRecordingForm();
  CCircuitProject other;
  app().m_sessionProject = &other;
  form->RunMenuHandler("ResistorsimpleR1Click");
  auto placed = Control().CallsOf(CommandId("ChoosePartByName"));
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0].args.at(0).text(), "Resistor_generic");
  EXPECT_TRUE(Messages().Texts().empty());
  // The project is a local of this test and is gone by the time TearDown runs, so the pointer is
  // cleared here.
  app().m_sessionProject = nullptr;

  CCircuitProject* active = workspace().GetActiveProject();
  // No project at all: none set and none found through the window's page.
  workspace().m_activeProject = nullptr;
  auto* sheet = window()->m_currentSheet;
  // GetActiveProject can also find the project through the current sheet, so clearing
  // m_activeProject alone would not give null.
  window()->m_currentSheet = nullptr;
  ASSERT_EQ(workspace().GetActiveProject(), nullptr);
  Control().ClearCalls();
  form->RunMenuHandler("MenuItemCutClick");
  EXPECT_EQ(Control().CallsOf(CommandId("DoOnCut")).size(), 1u);
  // The project guard of Delete stops it.
  form->RunMenuHandler("MenuItemDeleteClick");
  EXPECT_TRUE(Control().CallsOf(CommandId("DoOnClear")).empty());
  // Puts the sheet back before the project, so TearDown meets the window as it was.
  window()->m_currentSheet = sheet;
  workspace().SetActiveProject(active, false);
}

TEST_F(SchematicCommandsTest, MarkersAndProbesLookTheirDeviceUpInThePartsDatabase) {
  // "net alias" differs in case from the name asked for, and "Probe VXdb" would match "Probe V_db"
  // if "_" stood for any character, as it does in an SQL LIKE.
  UsePartsDatabase({"net alias", "Probe VXdb", "Probe V_phase"});
  ActiveRecordingForm();
  struct Case {
    const char* handler;
    std::string calls;
    std::vector<std::vector<std::string>> args;
  };
  // A device that is found is placed under the command's own spelling, "Net Alias", not the
  // database's. Without its device a probe command falls back to AddProbe.
  // MenuItemProbeVPhdegClick uses AddProbe although "Probe V_phase" is present, unlike
  // VoltagePhdeg1Click.
  const Case cases[] = {
      // Found without regard to case.
      {"MenuItemNetNameClick", "ChoosePartByName;", {{"Net Alias"}}},
      {"MarkerNodeset1Click",
       "ChoosePartByName;PresetParamValue;",
       {{"Marker"}, {"Marker", "en_nodeset", "true"}}},
      {"VoltagePhdeg1Click", "ChoosePartByName;", {{"Probe V_phase"}}},
      {"MenuItemProbeVPhdegClick", "AddProbe;", {{"v", "phdeg"}}},
      // "_" is no wildcard: "Probe VXdb" is not "Probe V_db".
      {"VoltageDb1Click", "AddProbe;", {{"v", "db"}}},
      {"MenuItemProbeIdbClick", "AddProbe;", {{"i", "db"}}},
  };
  for (const Case& c : cases) {
    Control().ClearCalls();
    form->RunMenuHandler(c.handler);
    const auto calls = CommandCalls();
    EXPECT_EQ(Names(calls), c.calls) << c.handler;
    // Bounded by both lists, because the check of the names above does not stop the test when the
    // counts differ.
    for (std::size_t i = 0; i < calls.size() && i < c.args.size(); ++i) {
      std::vector<std::string> got;
      for (const V& v : calls[i].args) got.push_back(v.text());
      EXPECT_EQ(got, c.args[i]) << c.handler << " call " << i;
    }
  }
}

TEST_F(SchematicCommandsTest, WithoutTheDevicesTheGenericMarkerAndAddProbeAreUsed) {
  UsePartsDatabase({});
  ActiveRecordingForm();
  form->RunMenuHandler("MenuItemNetNameClick");
  EXPECT_EQ(Names(CommandCalls()), "ChoosePartByName;PresetParamValue;");
  auto preset = Control().CallsOf(CommandId("PresetParamValue"));
  ASSERT_EQ(preset.size(), 1u);
  // The arguments are part, parameter and value, so index 1 is the parameter that turns the
  // generic marker into an alias.
  EXPECT_EQ(preset[0].args.at(1).text(), "isalias");
  Control().ClearCalls();
  form->RunMenuHandler("VoltagePhdeg1Click");
  auto probes = Control().CallsOf(CommandId("AddProbe"));
  ASSERT_EQ(probes.size(), 1u);
  EXPECT_EQ(probes[0].args.at(0).text(), "v");
  EXPECT_EQ(probes[0].args.at(1).text(), "phdeg");
}

TEST_F(SchematicCommandsTest, TheSuffixBoxKeepsTheSuffixOnCancelAndClearsItOnAnEmptyAnswer) {
  TTabCircuitsForm* w = window();
  ASSERT_NE(w, nullptr);
  zantrax::SchematicForm* start = w->FindSchematicForm(w->m_currentSheet);
  ASSERT_NE(start, nullptr);
  CCktDoc* doc = start->m_document;
  doc->m_nameSuffix = "_a";
  // With no answer queued the dialog counts as cancelled, which is the first case; a queued empty
  // string is a real answer and clears the suffix.
  ScriptedDialogs dialogs;
  form->RunMenuHandler("SetSchematicPartNodeIDSuffix1Click");
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].caption, zantrax::kSuffixCaption);
  EXPECT_EQ(dialogs.calls[0].start, "_a");
  EXPECT_EQ(std::string(doc->m_nameSuffix), "_a");
  dialogs.answers.push_back(std::string());
  form->RunMenuHandler("SetSchematicPartNodeIDSuffix1Click");
  EXPECT_EQ(std::string(doc->m_nameSuffix), "");
  dialogs.answers.push_back(std::string("_b"));
  form->RunMenuHandler("SetSchematicPartNodeIDSuffix1Click");
  EXPECT_EQ(std::string(doc->m_nameSuffix), "_b");
}

TEST_F(SchematicCommandsTest, TheBillOfMaterialsGoesIntoANewTextTabOfTheSameWindow) {
  ActiveRecordingForm();
  // Scripts what the control returns, since a recording control has no circuit to list.
  Control().Answer(CommandId("DoOnCreateBillOfMaterials"), V(std::string("R1 1k\nR2 2k\n")));
  TTabCircuitsForm* w = window();
  const std::size_t texts = workspace().GetActiveProject()->m_textDocs.GetSize();
  form->RunMenuHandler("CreateBillofMaterials2Click");
  EXPECT_EQ(window(), w);
  ASSERT_EQ(workspace().GetActiveProject()->m_textDocs.GetSize(), texts + 1);
  auto* text = dynamic_cast<zantrax::TTextForm*>(w->CurrentForm());
  ASSERT_NE(text, nullptr);
  std::string shown = text->WholeText();
  // Removes carriage returns so that the comparison does not depend on how the text form stores
  // line ends.
  std::erase(shown, '\r');
  EXPECT_EQ(shown, "R1 1k\nR2 2k\n");
}

TEST_F(SchematicCommandsTest, ReleasingTheToolButtonsLeavesOnlyTheHiddenOnePressed) {
  auto button = [this](const char* name) {
    return form->TabSheetSchematic->findChild<QToolButton*>(name);
  };
  ASSERT_TRUE(button("LMDSpeedButtonSelectTool")->isChecked());
  QTest::mouseClick(button("SpeedButtonWireTool"), Qt::LeftButton);
  EXPECT_TRUE(button("SpeedButtonWireTool")->isChecked());
  EXPECT_FALSE(button("LMDSpeedButtonSelectTool")->isChecked());
  form->ReleaseSchematicToolButtons();
  for (const char* name : {"LMDSpeedButtonSelectTool", "SpeedButtonWireTool", "SpeedButtonMagGlass",
                           "LMDSpeedButtonMagGlassNeg", "SpeedButtonText", "LMDSpeedButtonProbe"})
    EXPECT_FALSE(button(name)->isChecked()) << name;
  EXPECT_TRUE(button("LMDSpeedButtonHidden")->isChecked());
}

TEST_F(SchematicCommandsTest, PressingAToolButtonCallsItsToolOnTheForm) {
  ActiveRecordingForm();
  QTest::mouseClick(form->TabSheetSchematic->findChild<QToolButton*>("SpeedButtonWireTool"),
                    Qt::LeftButton);
  // Position 0 means that the tool's call comes first; later calls are allowed.
  EXPECT_EQ(Names(Control().calls()).find("DoOnWireSchemTool;"), 0u) << Names(Control().calls());
  EXPECT_TRUE(Control().CallsOf(CommandId("SelectCircuit")).empty());
}

TEST_F(SchematicCommandsTest, TheGraphProbeButtonDoesNothingWithoutASchematic) {
  ASSERT_NE(form->SpeedButtonProbePos, nullptr);
  EXPECT_EQ(form->SpeedButtonProbePos->toolTip(),
            "Select node voltages in the schematic for display in this graph");
  // A project of only a graph.
  form->RunMenuHandler("CloseCircuitProject2Click");
  // With the old project closed, the new graph brings a project of its own that has no schematic.
  form->RunMenuHandler("NewGraph1Click");
  CCircuitProject* project = workspace().GetActiveProject();
  ASSERT_NE(project, nullptr);
  ASSERT_TRUE(project->m_schematics.IsEmpty());
  zantrax::ProjectGraphDoc* graph = project->m_activeGraph;
  QTest::mouseClick(form->SpeedButtonProbePos, Qt::LeftButton);
  EXPECT_TRUE(Messages().Texts().empty());
  EXPECT_EQ(project->m_activeGraph, graph);
}

TEST_F(SchematicCommandsTest, SelectAlternateModelWithoutAnActivePartSaysSo) {
  ActiveRecordingForm();
  workspace().GetActiveProject()->m_selectedPart = "";
  form->RunMenuHandler("SelectAlternateModel1Click");
  ASSERT_EQ(Messages().Texts().size(), 1u);
  EXPECT_EQ(Messages().Texts()[0], zantrax::kNoActivePart);
  // The panel's part is taken when the project has none.
  Messages().Clear();
  form->partsPanelPart = [] { return std::string("R1"); };
  // The model chooser the command may open is cancelled.
  QTimer::singleShot(0, [] {
    // Queued before the handler runs, because a modal chooser would block it; the timer then fires
    // inside the chooser's own event loop. If no chooser is open when it fires, it does nothing.
    if (QWidget* chooser = QApplication::activeModalWidget()) chooser->close();
  });
  form->RunMenuHandler("SelectAlternateModel1Click");
  EXPECT_TRUE(Messages().Texts().empty());
  auto asked = Control().CallsOf(CommandId("GetPartCategory"));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].args.at(0).text(), "R1");
}

}  // namespace
}  // namespace zxtest
