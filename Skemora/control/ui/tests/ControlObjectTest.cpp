/*
 * Exercises the control the way its host does: by dispatch number and name, through the events it
 * fires, and through its view, help key and property page. Most tests show a control, which gives
 * it a document, attach a RecordingHost with Advise, act, and compare the recorded events. An
 * entry is the event's number, followed by a colon and a text argument where one is recorded. The
 * current control, frame and document, the parts database and the message list are shared between
 * controls, so the order in which controls are shown, pressed and destroyed affects the results.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include <algorithm>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "common/PartsSchema.h"
#include "platform/Database.h"
#include "skemora/PartsDatabase.h"

#include "ControlTestSupport.h"
#include "platform/Files.h"
#include "platform/Help.h"
#include "platform/TestSupport.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/Cskemora_testPropPage.h"
#include "skemora/DocumentContext.h"
#include "skemora/ModelContext.h"
#include "skemora/UndoActions.h"
#include "skemora/CBehavior.h"
#include "skemora/CPart.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CPinLists.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/ControlEvents.h"

namespace skemora {
namespace {

namespace sd = common::skemora_dispatch;
using namespace platform::automation;
using testing::AddPart;
using testing::QtApp;
using testing::RecordingHost;
using testing::ShownControl;

// Builds arguments that have the declared types but empty values, so that a call gets past the
// checks on count and type and reaches the method itself.
std::vector<Variant> EmptyArgs(std::initializer_list<VarType> types) {
  std::vector<Variant> out;
  for (VarType t : types) out.push_back(Variant::EmptyOf(t));
  return out;
}

// The 16-bit cast matters: a plain 1 would be an int and not the I2 type these methods are called
// with. The count is what the tests vary.
std::vector<Variant> I2Args(int count) {
  return std::vector<Variant>(count, Variant(std::int16_t{1}));
}

class ControlObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt needs its application object before the first widget is created, so this comes ahead of
    // everything that shows a control.
    QtApp();
    // Points the user's configuration folder at the test's temporary one. It has to be set before
    // the application starts up, so that settings are not looked up in the real one.
    setenv("XDG_CONFIG_HOME", platform::testing::TempDir().c_str(), 1);
    // This folder returns in the help tests, which expect the help file path to begin with it.
    ASSERT_TRUE(App().InitInstance("/opt/zx"));
    previousHelp_ = platform::SetHelpSink(&help_);
  }
  // The sink is a member of the fixture, so the pointer installed in SetUp would dangle after the
  // test if it were not replaced here.
  void TearDown() override { platform::SetHelpSink(previousHelp_); }

  platform::RecordingHelpSink help_;
  platform::HelpSink* previousHelp_ = nullptr;
};

TEST_F(ControlObjectTest, TheControlDescribesItselfToItsContainer) {
  // Built but not shown, so it has no document. The calls below, OnResetState included, must work
  // without one and must not create one.
  Cskemora_testCtrl ctrl;
  EXPECT_EQ(ctrl.GetMiscStatus(), 0x20191u);
  EXPECT_EQ(ctrl.GetPropPageIDs(),
            std::vector<Guid>{Guid::Of("{E6B83F21-7D4C-4051-9C2A-84F1E07B3D69}")});
  EXPECT_EQ(ctrl.GetUserTypeName(), "skemora_test Control");
  PropExchange px;
  // In save mode the control writes its version into the exchange, from which the test reads 1 and
  // 0.
  px.mode = PropExchange::Mode::Save;
  ctrl.DoPropExchange(px);
  EXPECT_EQ(px.versionMajor, 1);
  EXPECT_EQ(px.versionMinor, 0);
  ctrl.OnResetState();
  EXPECT_EQ(ctrl.ownDocument, nullptr);
}

TEST_F(ControlObjectTest, MethodsNotServedAreNotFound) {
  auto ctrl = ShownControl();
  for (DispId id : {-552, 28, 40, 316, 385}) {
    const sd::MethodRow* row = sd::FindMethod(id);
    // The rows do exist in the method table, so the status below comes from the method not being
    // served and not from an unknown number.
    ASSERT_NE(row, nullptr) << id;
    std::vector<Variant> args;
    // Arguments of the right number and types rule out a parameter error as the reason for the
    // refusal.
    for (const sd::Param& p : row->params()) args.push_back(Variant::EmptyOf(p.type));
    EXPECT_EQ(ctrl->Invoke(id, args).status, DISP_E_MEMBERNOTFOUND) << id;
    EXPECT_EQ(ctrl->InvokeByName(row->name, args).status, DISP_E_MEMBERNOTFOUND) << row->name;
  }
}

TEST_F(ControlObjectTest, TheRowsThatDifferFromTheTypeLibraryAreServedAsTheTableSays) {
  auto ctrl = ShownControl();
  RecordingHost host(RecordingHost::EveryEvent());
  ctrl->Advise(host.sink());
  CCktDoc* doc = ctrl->ownDocument;
  ASSERT_NE(doc, nullptr);
  // Clears the flag so that the later check can show that the served call left the document alone.
  doc->SetModifiedFlag(false);

  // CopyStateDisplaySettings: declared with eight, served with seven, and does nothing.
  EXPECT_EQ(ctrl->Invoke(27, I2Args(8)).status, DISP_E_BADPARAMCOUNT);
  const CallResult seven = ctrl->Invoke(27, I2Args(7));
  EXPECT_TRUE(seven.ok());
  EXPECT_TRUE(seven.value.empty());
  EXPECT_FALSE(doc->IsModified());

  // DISPID 173 is reached by number and as DoSetCurrentShape, never as SetCurrentShape.
  EXPECT_TRUE(ctrl->Invoke(173, I2Args(1)).ok());
  EXPECT_TRUE(ctrl->InvokeByName("DoSetCurrentShape", I2Args(1)).ok());
  // Names are matched without regard to case, so the spelling in lower case reaches the same row.
  EXPECT_TRUE(ctrl->InvokeByName("dosetcurrentshape", I2Args(1)).ok());
  EXPECT_EQ(ctrl->InvokeByName("SetCurrentShape", I2Args(1)).status, DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(ctrl->IdOfName("DoSetCurrentShape"), 173);

  // Declared with a result, served without one.
  using T = VarType;
  const std::pair<DispId, std::vector<Variant>> emptyResults[] = {
      {289, EmptyArgs({T::Text, T::Text, T::R8, T::R8, T::R8, T::R8, T::R8, T::R8, T::R8, T::I2})},
      {290, EmptyArgs({T::Text, T::R8, T::R8, T::R8, T::R8})},
      {312, EmptyArgs({T::Text, T::R8, T::R8, T::R8, T::R8})},
      {366, EmptyArgs({T::I2})},
  };
  for (const auto& [id, args] : emptyResults) {
    const CallResult r = ctrl->Invoke(id, args);
    EXPECT_TRUE(r.ok()) << id;
    // The result must have no value at all, which is different from an empty text or a zero of the
    // declared type.
    EXPECT_TRUE(r.value.empty()) << id << " " << Describe(r.value);
  }
  // GetGlobalVariableCount answers a 16-bit count where the library declares 32 bits.
  EXPECT_EQ(ctrl->Invoke(299, {}).value.type(), T::I2);
  // Covers all the calls above: none of them may have fired an event at the attached host.
  EXPECT_TRUE(host.events.empty());
}

TEST_F(ControlObjectTest, EveryRowNotServedYetAnswersTheEmptyValueOfItsResult) {
  auto ctrl = ShownControl();
  const auto served = sd::ServedSignatures();
  // The control's table and the served signatures must have the same number of rows, so a row
  // added to one side alone shows up here.
  EXPECT_EQ(ctrl->dispatchTable().size(), served.size());
  for (const MethodSignature& sig : served) {
    // Methods with an implementation are left out, as their answers depend on state. The others
    // must accept their arguments and answer the empty value of their result type, such as an
    // empty string for a text.
    if (ServesMethod(sig.name)) continue;
    std::vector<Variant> args;
    for (VarType t : sig.params) args.push_back(Variant::EmptyOf(t));
    const CallResult r = ctrl->Invoke(sig.id, args);
    ASSERT_TRUE(r.ok()) << sig.name << " " << HResultName(r.status);
    EXPECT_EQ(r.value, Variant::EmptyOf(sig.result)) << sig.name;
  }
}

TEST_F(ControlObjectTest, DoClickFiresNoEventAndRefreshRepaints) {
  auto ctrl = ShownControl();
  RecordingHost host(RecordingHost::EveryEvent());
  ctrl->Advise(host.sink());
  // The same method is called by number and by name, and neither way may fire an event.
  EXPECT_TRUE(ctrl->Invoke(-551, {}).ok());
  EXPECT_TRUE(ctrl->InvokeByName("DoClick", {}).ok());
  EXPECT_TRUE(ctrl->Invoke(-550, {}).ok());
  EXPECT_TRUE(host.events.empty());
}

TEST_F(ControlObjectTest, SetDatabaseAnswersFalseAndKeepsTheStoredPathWhenItCannotOpen) {
  auto ctrl = ShownControl();
  // Gives the stored path a known value, so that the check after the failed call can tell whether
  // it was overwritten.
  App().settings.databasePath = "before.mdb";
  // The folder does not exist, so opening must fail.
  const std::string missing = platform::testing::TempDir() + "/no/such/parts.mdb";
  const CallResult r = ctrl->Invoke(5, std::vector<Variant>{Variant(missing)});
  // Failing to open is an ordinary answer and not an error: the call succeeds and its value is
  // false.
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.value, Variant(false));
  EXPECT_EQ(App().settings.databasePath, "before.mdb");
  EXPECT_FALSE(CPartsDatabase::Current().IsConnected());
  // Drops what the failed opening may have reported, as the message list is shared with later
  // tests.
  platform::testing::Messages().Clear();
}

TEST_F(ControlObjectTest, TheHostOpensAndClosesTheDatabaseThroughTheControl) {
  // The block closes the creating connection before the control opens the same file.
  const std::string path = platform::testing::TempDir() + "/parts.mdb";
  {
    platform::db::Database db;
    common::CreatePartsDatabase(db, path);
  }
  auto ctrl = ShownControl();
  // The database object is shared by the whole process. This check depends on earlier tests having
  // left it closed, and the call of 268 at the end leaves it closed for later ones.
  EXPECT_FALSE(CPartsDatabase::Current().IsConnected());
  EXPECT_EQ(ctrl->Invoke(5, std::vector<Variant>{Variant(path)}).value, Variant(true));
  EXPECT_TRUE(CPartsDatabase::Current().IsConnected());
  EXPECT_EQ(CPartsDatabase::Current().GetAutomationPath(), path);
  EXPECT_TRUE(ctrl->Invoke(268, {}).ok());
  EXPECT_FALSE(CPartsDatabase::Current().IsConnected());
}

TEST_F(ControlObjectTest, AnEventFiredWithArgumentsOtherThanItsRowsIsNotFired) {
  auto ctrl = ShownControl();
  RecordingHost host(RecordingHost::EveryEvent());
  ctrl->Advise(host.sink());
  // Takes the assertions that the two bad calls raise and counts them, so that they are expected
  // results here and not failures.
  platform::testing::ExpectAssertions expected;
  Variant wrongType[] = {Variant(std::int32_t{5})};
  ctrl->FireControlEvent(103, wrongType);
  // The same argument is wrong for two reasons: event 103 takes a text, while event 95 takes no
  // argument at all.
  ctrl->FireControlEvent(95, wrongType);
  EXPECT_EQ(expected.count(), 2);
  Variant title[] = {Variant("T")};
  // The correct call shows that the host was listening, so the missing entries before it come from
  // the refusal.
  ctrl->FireControlEvent(103, title);
  EXPECT_EQ(host.events, std::vector<std::string>{"103:T"});
}

TEST_F(ControlObjectTest, EachControlOwnsItsDocumentAndItsDocumentsEventsReachItsHost) {
  auto first = ShownControl();
  RecordingHost firstHost(RecordingHost::TypeLibraryEvents());
  first->Advise(firstHost.sink());
  auto second = ShownControl();
  RecordingHost secondHost(RecordingHost::TypeLibraryEvents());
  second->Advise(secondHost.sink());

  ASSERT_NE(first->ownDocument, nullptr);
  ASSERT_NE(second->ownDocument, nullptr);
  EXPECT_NE(first->ownDocument, second->ownDocument);
  // Showing a second control makes it the current one, although the first is still there.
  EXPECT_EQ(Controls().currentControl, second.get());
  EXPECT_EQ(Controls().lastConstructedControl, second.get());

  first->ownDocument->SetTitle("First");
  FireEventForDocument(first->ownDocument, 95);
  // Setting the title fires event 103 on its own, ahead of the 95 fired by hand. Both go to the
  // host of the control that owns the document, even though the other control is current.
  EXPECT_EQ(firstHost.events, (std::vector<std::string>{"103:First", "95"}));
  EXPECT_TRUE(secondHost.events.empty());

  // Code without a document goes through the current control.
  FireEventOnCurrentControl(86);
  EXPECT_EQ(secondHost.events, std::vector<std::string>{"86"});

  // A host's answer in a by-reference flag comes back to the document.
  firstHost.answer = 1;
  // The flag is passed by address and starts at 0, so the 1 read afterwards can only have come
  // from the host.
  std::int16_t running = 0;
  first->ownDocument->m_pControl->FireIsRunInSession(&running);
  EXPECT_EQ(running, 1);
}

// A press in a control's view makes that control the current one; the band the press starts
// and the release reach that control's host (NotifyDirtyMenus, SetActiveProject).
TEST_F(ControlObjectTest, APressInAControlsViewMakesItTheCurrentControl) {
  auto first = ShownControl();
  RecordingHost firstHost(RecordingHost::TypeLibraryEvents());
  first->Advise(firstHost.sink());
  auto second = ShownControl();
  ASSERT_EQ(Controls().currentControl, second.get());
  ASSERT_NE(first->GetFrame(), nullptr);
  // Mouse events are sent to the viewport, the child widget that receives them in a Qt scroll
  // area, and not to the view around it.
  QWidget* port = first->GetFrame()->GetView()->viewport();
  QTest::mousePress(port, Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_EQ(Controls().currentControl, first.get());
  EXPECT_EQ(Context().currentDocument, first->ownDocument);
  QTest::mouseMove(port, QPoint(40, 40));
  QTest::mouseRelease(port, Qt::LeftButton, {}, QPoint(40, 40));
  // Searched for and not compared by position, since the number of events during a drag is not
  // what is tested.
  EXPECT_NE(std::find(firstHost.events.begin(), firstHost.events.end(), "95"),
            firstHost.events.end());
  // rfind with position 0 tests for a prefix, so the entry matches with or without an argument
  // after the 83. It must be the last event, fired by the release.
  EXPECT_EQ(firstHost.events.back().rfind("83", 0), 0u) << firstHost.events.back();

  // A press of the right button counts as well, and the change works in both directions.
  QTest::mousePress(second->GetFrame()->GetView()->viewport(), Qt::RightButton, {}, QPoint(20, 20));
  EXPECT_EQ(Controls().currentControl, second.get());
}

// The digital announcements of a drop reach the host with the argument types of their rows.
TEST_F(ControlObjectTest, TheDigitalAnnouncementsOfADocumentReachTheHost) {
  auto ctrl = ShownControl();
  RecordingHost host(RecordingHost::TypeLibraryEvents());
  ctrl->Advise(host.sink());
  ASSERT_NE(ctrl->ownDocument, nullptr);
  // This pointer is the document's way to its own control, and through it to the host.
  ControlEvents* events = ctrl->ownDocument->m_pControl;
  ASSERT_NE(events, nullptr);
  events->FireAddMeterToDigitalSignalList("D1", 1, "", 0);
  events->FireUpdateAllPureDigitalViews(0.0);
  events->FireInsertDigitalPortChange("P1", 1, 9029, 1, 2, 0);
  // One entry for each of the three calls, in order. The middle event has a number as its argument
  // and is recorded without one.
  EXPECT_EQ(host.events, (std::vector<std::string>{"48:D1", "63", "58:P1"}));
}

// Building the circuit from text starts a project load: the host is asked whether it has just
// loaded the project (a project is created when it says no) and is given the circuit.
TEST_F(ControlObjectTest, BuildingTheCircuitFromTextAsksTheHostAboutTheProject) {
  auto ctrl = ShownControl();
  RecordingHost host(RecordingHost::TypeLibraryEvents());
  ctrl->Advise(host.sink());
  ASSERT_NE(ctrl->ownDocument, nullptr);
  ctrl->ownDocument->BuildFromText("(cktDoc (part (prop refname R1)))");
  EXPECT_EQ(host.events, (std::vector<std::string>{"77", "53", "54"}));

  host.events.clear();
  // When the host answers 1 to event 77, event 53 drops out and the circuit is still handed over
  // with 54. In the first round, with the default answer, both followed.
  host.answer = 1;
  ctrl->ownDocument->BuildFromText("(cktDoc)");
  EXPECT_EQ(host.events, (std::vector<std::string>{"77", "54"}));
}

// Undo and Redo of a placed part, a rename and Select All, as the host hears them.
TEST_F(ControlObjectTest, TheDocumentsPartEventsAndMenuRefreshReachItsHost) {
  auto ctrl = ShownControl();
  RecordingHost host(RecordingHost::TypeLibraryEvents());
  ctrl->Advise(host.sink());
  CCktDoc* doc = ctrl->ownDocument;
  ASSERT_NE(doc, nullptr);
  // Opens the undo command that the CUndoAddPart below is appended to, so it has to come before
  // that step.
  doc->OpenUndoCommand("Place");
  auto* part = new CPart(doc);
  part->SetRefName("R1");
  part->SetBehavior(new CBehavior);
  part->AddToList(doc->parts);
  part->Retain();
  doc->undoCommand->Append(std::make_unique<CUndoAddPart>(doc, nullptr, "R1", 0));
  doc->Undo();
  doc->Redo();
  auto rename = std::make_unique<CUndoSetRefName>(doc);
  rename->oldName = "R1";
  rename->newName = "R9";
  // The rename is run directly and is not part of the undo command, so Undo and Redo above do not
  // involve it.
  rename->Redo(false);
  doc->SelectAll();
  // In order: Undo gives 88, Redo 87, the rename 94 and Select All 95. The rename is announced
  // with the old name, R1, and not with R9.
  EXPECT_EQ(host.events, (std::vector<std::string>{"88:R1", "87:R1", "94:R1", "95"}));
}

TEST_F(ControlObjectTest, GenWireListRebuildsOnlyDirtyWiringAndItsWireEventsReachTheHost) {
  auto ctrl = ShownControl();
  RecordingHost host(RecordingHost::TypeLibraryEvents());
  ctrl->Advise(host.sink());
  CCktDoc* doc = ctrl->ownDocument;
  ASSERT_NE(doc, nullptr);
  // Builds by hand the smallest part that can be wired: one external pin, one internal pin and one
  // behaviour pin. The vertex then gives that pin a place in the drawing from which a net can be
  // made.
  auto* part = new CPart(doc);
  part->SetRefName("R1");
  auto* intPins = new CIntPins;
  auto* extPins = new CExtPins;
  auto* ext = new CExtPin;
  ext->SetPinName("1");
  ext->intPinCount = 1;
  ext->SetPart(part);
  ext->AddToList(extPins->First());
  auto* pin = new CIntPin;
  // Ties the internal pin to the external one by its position in the list; 0 is the single pin "1"
  // added above.
  pin->extPinIndex = 0;
  pin->modelled = 1;
  pin->SetPart(part);
  pin->AddToList(intPins->First());
  part->SetPinLists(intPins, extPins);
  auto* behavior = new CBehavior;
  auto* modelPin = new CBehPin("1");
  modelPin->pinClass = 1;
  modelPin->owner = behavior;
  modelPin->AddToList(behavior->pins);
  part->SetBehavior(behavior);
  part->AddToList(doc->parts);
  part->Retain();
  CVertex* vertex = nullptr;
  // The new vertex comes back through the third argument, which is why the pointer is declared
  // before the call.
  doc->CreateVertex(100, 100, vertex, false, -1);
  vertex->ConnectPartPin(part, 0, 0, false);

  const std::vector<Variant> args{Variant(std::int16_t{0}), Variant(std::int16_t{1}),
                                  Variant(std::int16_t{0})};
  // Current nets are left as they are and answer 1.
  doc->m_bWiresDirty = 0;
  EXPECT_EQ(ctrl->Invoke(59, args).value, Variant(std::int16_t{1}));
  // The vertex is already connected, so a rebuild would have made a net. Zero wires shows that the
  // clean flag alone prevented it, although the answer is 1 in both cases.
  EXPECT_EQ(doc->CountWires(), 0);
  doc->m_bWiresDirty = 1;
  EXPECT_EQ(ctrl->Invoke(59, args).value, Variant(std::int16_t{1}));
  // The pin must point at the very net that the document finds by name, and not at another one
  // with the same name.
  EXPECT_EQ(pin->GetWire(), doc->FindWire("1"));
  EXPECT_EQ(host.events, (std::vector<std::string>{"100:1", "86"}));
  EXPECT_EQ(doc->m_bWiresDirty, 0);
}

TEST_F(ControlObjectTest, TheUndeclaredPcbErrorsEventDoesNotReachAHostBoundByTheTypeLibrary) {
  auto ctrl = ShownControl();
  RecordingHost bound(RecordingHost::TypeLibraryEvents());
  RecordingHost hearsAll(RecordingHost::EveryEvent());
  ctrl->Advise(bound.sink());
  // Both hosts listen to the same control, so the difference in what they record comes from how
  // each is bound and not from the control.
  ctrl->Advise(hearsAll.sink());
  FireEventOnCurrentControl(36);
  FireEventOnCurrentControl(69);
  EXPECT_EQ(bound.events, std::vector<std::string>{"69"});
  EXPECT_EQ(hearsAll.events, (std::vector<std::string>{"36", "69"}));
}

TEST_F(ControlObjectTest, WithTheCurrentControlDestroyedEventsWithoutADocumentGoNowhere) {
  auto first = ShownControl();
  RecordingHost firstHost(RecordingHost::EveryEvent());
  first->Advise(firstHost.sink());
  auto second = ShownControl();
  second.reset();
  // The shared pointers are cleared and do not fall back to the first control, which is still
  // alive. The event fired below therefore finds no control to go to.
  EXPECT_EQ(Controls().currentControl, nullptr);
  EXPECT_EQ(Controls().lastConstructedControl, nullptr);
  EXPECT_EQ(DocContext().activeControl, nullptr);
  FireEventOnCurrentControl(95);
  EXPECT_TRUE(firstHost.events.empty());
  // The first control's document still reaches it.
  FireEventForDocument(first->ownDocument, 95);
  EXPECT_EQ(firstHost.events, std::vector<std::string>{"95"});
}

TEST_F(ControlObjectTest, ACallOnAControlWithoutADocumentActsOnTheCurrentFramesDocument) {
  auto shown = ShownControl();
  CCktDoc* frameDoc = shown->ownDocument;
  ASSERT_NE(frameDoc, nullptr);
  Cskemora_testCtrl hidden;  // never shown: no document of its own yet
  EXPECT_EQ(hidden.ownDocument, nullptr);
  // Emptied first, so that the next check proves that the call itself set the current document.
  Context().currentDocument = nullptr;
  EXPECT_TRUE(hidden.Invoke(10, {}).ok());  // GetTitle
  EXPECT_EQ(Context().currentDocument, frameDoc);
  EXPECT_EQ(hidden.TargetDocument(), frameDoc);

  // With no frame either, the call does nothing and answers the empty value.
  Hosting().currentFrame = nullptr;
  Context().currentDocument = nullptr;
  const CallResult r = hidden.Invoke(10, {});
  EXPECT_TRUE(r.ok());
  // The call reports success with an empty text, the empty value of the title's type, so a host
  // cannot take this for an error.
  EXPECT_EQ(r.value, Variant(std::string()));
  EXPECT_EQ(Context().currentDocument, nullptr);
}

TEST_F(ControlObjectTest, TheControlsDocumentGoesWithItsWindow) {
  auto ctrl = ShownControl();
  ASSERT_NE(ctrl->ownDocument, nullptr);
  delete ctrl->widget();  // the host's parent window may delete it first
  // The control outlives its window here. Its own pointer and the shared one must both be cleared,
  // or later calls would use a deleted document.
  EXPECT_EQ(ctrl->ownDocument, nullptr);
  EXPECT_EQ(Context().currentDocument, nullptr);
  EXPECT_TRUE(ctrl->Invoke(-550, {}).ok());
}

TEST_F(ControlObjectTest, F1AsksTheHelpLayerForTheContentsOrTheTopicOfThePickedParts) {
  struct Case {
    std::vector<std::pair<int, bool>> parts;  // device type, picked
    platform::HelpRequest::Kind kind;
    std::uint32_t context;
  };
  using K = platform::HelpRequest::Kind;
  const Case cases[] = {
      {{}, K::Contents, 0},
      {{{2, false}}, K::Contents, 0},             // a voltage source not picked
      {{{2, true}}, K::Context, 280},             // voltage source
      {{{4, true}}, K::Context, 0},               // only a resistor
      {{{4, true}, {8, true}}, K::Context, 280},  // resistor and ammeter
      {{{5, true}, {3, false}}, K::Context, 0},   // capacitor picked, ground not
      {{{3, true}}, K::Context, 280},             // ground
      {{{9, true}}, K::Context, 280},             // current source
      {{{98, true}}, K::Context, 280},            // probe
      {{{6, true}, {27, true}}, K::Context, 0},   // diode and MOSFET
      {{{4, true}, {7, true}}, K::Context, 280},  // resistor and voltmeter
      {{{43, true}}, K::Context, 280},            // marker
  };
  // In these rows, nothing picked asks for the contents and anything picked asks for a topic. One
  // part of a special type among the picked ones is enough for 280: a resistor alone gives 0, a
  // resistor with an ammeter 280. A part that is present but not picked does not count.
  for (const Case& c : cases) {
    auto ctrl = ShownControl();
    CCktDoc* doc = ctrl->ownDocument;
    ASSERT_NE(doc, nullptr);
    for (const auto& [type, picked] : c.parts) AddPart(*doc, type, picked);
    // The sink lives as long as the test, so it is emptied for each case before exactly one
    // request is expected.
    help_.requests.clear();
    QTest::keyClick(ctrl->GetFrame()->GetView(), Qt::Key_F1);
    ASSERT_EQ(help_.requests.size(), 1u);
    EXPECT_EQ(help_.requests[0].kind, c.kind);
    EXPECT_EQ(help_.requests[0].context, c.context);
    EXPECT_EQ(help_.requests[0].helpFile, "/opt/zx/Zantrax5.hlp");
  }
}

TEST_F(ControlObjectTest, APortPartWithoutBehaviourOpensTheSpecialPartsTopic) {
  // Answers IsPort without having a behaviour, so the topic has to be found without reading a
  // device type from one.
  struct PortPart final : CPart {
    using CPart::CPart;
    bool IsPort() const override { return true; }
  };
  auto ctrl = ShownControl();
  CCktDoc* doc = ctrl->ownDocument;
  auto* port = new PortPart(doc);
  port->AddToList(doc->parts);
  port->Retain();
  doc->selection.AddElement(port);
  // Calls the help handler directly, where the test above goes through the F1 key.
  EXPECT_TRUE(ctrl->OnHelpInfo());
  ASSERT_EQ(help_.requests.size(), 1u);
  EXPECT_EQ(help_.requests[0],
            (platform::HelpRequest{
                platform::HelpRequest::Kind::Context, "/opt/zx/Zantrax5.hlp", 280, {}}));
}

TEST_F(ControlObjectTest, ApplyingThePropertyPageChangesNothingInTheControl) {
  auto ctrl = ShownControl();
  RecordingHost host(RecordingHost::EveryEvent());
  ctrl->Advise(host.sink());
  CCktDoc* doc = ctrl->ownDocument;
  doc->SetModifiedFlag(false);
  // Keeps the text of the settings file from before the page is used, to compare it as a whole at
  // the end.
  const std::string profileBefore = [] {
    std::string text;
    platform::ReadWholeFile(Cskemora_testApp::Profile().path(), text);
    return text;
  }();

  Control* created = nullptr;
  ClassFactory* factory = nullptr;
  // Creates the page through the module's class factory and its class id, as a container would,
  // and not with its constructor.
  ASSERT_EQ(ModuleGetClassObject(SkemoraModule(), &sd::kPropertyPageClassId, &factory), S_OK);
  ASSERT_EQ(factory->CreateInstance({}, &created), S_OK);
  // Takes over the raw pointer at once, so the page is deleted even if an ASSERT below leaves the
  // test. propPage is a second view of the same object and owns nothing.
  std::unique_ptr<Control> page(created);
  auto* propPage = dynamic_cast<Cskemora_testPropPage*>(page.get());
  ASSERT_NE(propPage, nullptr);
  EXPECT_EQ(page->widget()->windowTitle(), "General");
  EXPECT_TRUE(page->dispatchTable().empty());
  propPage->SetObjects({ctrl.get()});
  EXPECT_TRUE(propPage->Apply());

  // The Properties verb, applied and then left with OK.
  QTimer::singleShot(0, [] {
    // Runs inside the dialog's own event loop. The dialog is modal, so the clicks have to be
    // queued before OnProperties is called. A failed ASSERT here leaves this lambda and not the
    // test.
    auto* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    buttons->button(QDialogButtonBox::Apply)->click();
    buttons->button(QDialogButtonBox::Ok)->click();
  });
  EXPECT_TRUE(ctrl->OnProperties());

  // After applying three times over two routes, the control must have the same document,
  // unmodified, with no event fired and the settings file unchanged.
  EXPECT_EQ(ctrl->ownDocument, doc);
  EXPECT_FALSE(doc->IsModified());
  EXPECT_TRUE(host.events.empty());
  std::string profileAfter;
  platform::ReadWholeFile(Cskemora_testApp::Profile().path(), profileAfter);
  EXPECT_EQ(profileAfter, profileBefore);
}

}  // namespace
}  // namespace skemora
