/*
 * Checks how a circuit document gets its state, loses it and closes. Documents made through
 * CCktDoc::CreateObject take their starting values from the shared DocContext() settings at a
 * reset, so the tests prepare that context first, then create or reset a document and read its
 * fields. ResetContents, DeleteContents and destruction are told apart by what each keeps: lists,
 * circuit mode, simulation set-up, lock. Closing is tested through CanCloseFrame and
 * OnCloseDocument with view and control doubles. The helper tests at the end of the second block
 * use a plainly constructed CCktDoc and don't need the fixture.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/Settings.h"
#include "platform/TestSupport.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CIntPin.h"
#include "skemora/CPart.h"
#include "skemora/CPinLists.h"
#include "skemora/CUndoCommand.h"
#include "skemora/CVertex.h"
#include "skemora/DocumentContext.h"
#include "skemora/ModelContext.h"
#include "skemora/PartsContext.h"
#include "skemora/connectivity/CSimIF.h"
#include "skemora/testing/DocumentDoubles.h"

namespace skemora {
namespace {

using testing::CountingCktView;
using testing::FakeModelType;
using testing::OtherView;
using testing::RecordingControlEvents;

// Fixture for tests that depend on the shared context: SetUp replaces the settings before each
// test, so a profile loaded by one test can't supply the defaults of the next. Other context
// fields, such as simulationMode or activeControl, are not touched here.
class DocumentCoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const platform::Settings empty(platform::testing::TempDir() + "/empty.ini");
    DocContext().settings = LoadControlSettings(empty);
  }

  // CreateObject returns a raw pointer that the caller must delete, hence the unique_ptr. It also
  // runs the first reset, so whatever a test wants the document to pick up must be in the context
  // before this call.
  std::unique_ptr<CCktDoc> NewDocument() {
    return std::unique_ptr<CCktDoc>(CCktDoc::CreateObject());
  }
};

// A subcircuit part whose probing window is open.
class CoreProbedSubcircuit final : public CPart {
 public:
  // Both answers are fixed, because CanCloseFrame refuses for a subcircuit part with an open
  // probing window and no real window exists in the test.
  bool IsSubcircuit() const override { return true; }
  bool IsProbingWindowOpen() const override { return true; }
};

// Puts a part in the document's list by hand, without a symbol or pins. Retain takes the reference
// that stands for the list's hold on the part; afterwards the count is 1, as the sharing test
// below relies on.
CPart* AddPart(CCktDoc& doc, CPart* part) {
  part->AddToList(doc.parts);
  part->Retain();
  part->SetDocument(&doc);
  return part;
}

TEST_F(DocumentCoreTest, ANewDocumentTakesTheDefaultsOfAnEmptyProfile) {
  auto doc = NewDocument();
  EXPECT_EQ(doc->m_nTool, 4);
  EXPECT_EQ(doc->m_nEditKind, 4);
  EXPECT_EQ(doc->m_stepInterval.GetInteger(), 200);
  EXPECT_FALSE(doc->m_stepInterval.IsGiven());
  EXPECT_EQ(doc->m_nCircuitMode, 1);
  EXPECT_DOUBLE_EQ(doc->zoomFactor, 0.125);
  EXPECT_EQ(doc->gridSpacing, 96);
  EXPECT_TRUE(doc->m_undoStack.empty());
  EXPECT_TRUE(doc->m_redoStack.empty());
  // A maximum below the minimum marks a range that holds no value yet.
  EXPECT_LT(doc->m_wireVoltMax, doc->m_wireVoltMin);
  EXPECT_LT(doc->m_branchCurrentMax, doc->m_branchCurrentMin);
  EXPECT_EQ(doc->m_bSimulated, 1);
  EXPECT_EQ(doc->m_bAnalogSim, 1);
  EXPECT_EQ(doc->m_bDigitalSim, 0);
  // Colours keep red in the lowest byte, so 0x000080 is a dark red and 0x800000 a dark blue.
  EXPECT_EQ(doc->m_refnameColor, 0x000080u);
  EXPECT_EQ(doc->m_devTitleColor, 0x800000u);
  EXPECT_EQ(doc->m_undefinedLogicColor, 0x7D7D7Du);
  EXPECT_EQ(Context().currentDocument, doc.get());
  EXPECT_EQ(Context().resetDocument, doc.get());
}

TEST_F(DocumentCoreTest, TheModuleSimulationModeSetsTheThreeFlags) {
  struct Case {
    int mode;
    int simulated, analog, digital;
  };
  // Mode 0 is digital alone, 1 analog alone, and 2 neither, which also clears the simulated flag.
  for (const Case& c : {Case{0, 1, 0, 1}, Case{1, 1, 1, 0}, Case{2, 0, 0, 0}}) {
    DocContext().simulationMode = c.mode;
    auto doc = NewDocument();
    EXPECT_EQ(doc->m_bSimulated, c.simulated) << c.mode;
    EXPECT_EQ(doc->m_bAnalogSim, c.analog) << c.mode;
    EXPECT_EQ(doc->m_bDigitalSim, c.digital) << c.mode;
  }
  // Any other mode leaves the flags as they were.
  DocContext().simulationMode = 1;
  auto doc = NewDocument();
  DocContext().simulationMode = 7;
  // Set by hand to give analog and digital both 1, a combination that none of modes 0 to 2
  // produces. If the reset treated 7 as one of them, at least one flag would change.
  doc->m_bDigitalSim = 1;
  doc->ResetContents();
  EXPECT_EQ(doc->m_bDigitalSim, 1);
  EXPECT_EQ(doc->m_bAnalogSim, 1);
}

// Loading a profile changes the shared settings, not the documents already open: "before" keeps
// zoom 0.125 until its own reset, then takes 0.25.
TEST_F(DocumentCoreTest, SettingsInTheProfileReachDocumentsResetAfterwards) {
  platform::Settings profile(platform::testing::TempDir() + "/profile.ini");
  ASSERT_TRUE(profile.SetString("Zantrax4", "Zoom Factor", "0.25000"));
  // A spacing of 0 is not usable as a grid, so the document is expected to fall back to 96.
  ASSERT_TRUE(profile.SetInt("Zantrax4", "Gridspacing", 0));
  // The scale is stored as a percentage: 150 becomes 1.5.
  ASSERT_TRUE(profile.SetInt("Zantrax4", "Title Box Scale", 150));
  ASSERT_TRUE(profile.SetInt("Zantrax4", "SEGMENT_R", 1));
  ASSERT_TRUE(profile.SetInt("Zantrax4", "SEGMENT_G", 2));
  ASSERT_TRUE(profile.SetInt("Zantrax4", "SEGMENT_B", 3));
  ASSERT_TRUE(profile.SetInt("VARNHOLT", "POINT SIZE", 120));
  auto before = NewDocument();
  DocContext().settings = LoadControlSettings(profile);
  EXPECT_DOUBLE_EQ(before->zoomFactor, 0.125);

  auto after = NewDocument();
  EXPECT_DOUBLE_EQ(after->zoomFactor, 0.25);
  EXPECT_EQ(after->gridSpacing, 96);
  EXPECT_DOUBLE_EQ(after->m_titleBoxScale, 1.5);
  // Red 1, green 2 and blue 3 are packed as 3 * 65536 + 2 * 256 + 1, which is 0x030201.
  EXPECT_EQ(after->m_segmentColor, 0x030201u);
  EXPECT_EQ(after->m_nTextPointSize, 120);
  before->ResetContents();
  EXPECT_DOUBLE_EQ(before->zoomFactor, 0.25);
}

TEST_F(DocumentCoreTest, ASecondResetKeepsTheListsAndAddsTheModelTypesOnce) {
  int made = 0;
  // Counts its calls, so that a second reset asking again for types already in the map would show
  // as more than 3.
  DocContext().makeModelType = [&](std::string_view letter) -> CElementInList* {
    ++made;
    return new FakeModelType(std::string(letter));
  };
  auto doc = NewDocument();
  CPart* part = AddPart(*doc, new CPart);
  doc->ResetContents();
  EXPECT_EQ(doc->GetPart(0), part);
  EXPECT_EQ(made, 3);
  ASSERT_EQ(doc->m_mapModelTypes.size(), 3u);
  // The cast holds because the factory above makes each entry as a FakeModelType.
  EXPECT_EQ(static_cast<FakeModelType*>(doc->m_mapModelTypes.at("C"))->name, "C");
}

TEST_F(DocumentCoreTest, TheShowGridAndGridSpacingOfTheProfileReachADocumentAtItsReset) {
  platform::Settings profile(platform::testing::TempDir() + "/grid.ini");
  ASSERT_TRUE(profile.SetInt("Zantrax4", "Show Grid", 0));
  ASSERT_TRUE(profile.SetInt("Zantrax4", "Gridspacing", 48));
  DocContext().settings = LoadControlSettings(profile);
  auto doc = NewDocument();
  EXPECT_EQ(doc->showGrid, 0);
  EXPECT_EQ(doc->gridSpacing, 48);
  // The power range is not the reset's.
  doc->m_powerMax = 7.0;
  // The document works on its own copy of the setting, so this change stays invisible until
  // ResetContents copies it again.
  DocContext().settings.showGrid = 1;
  EXPECT_EQ(doc->showGrid, 0);
  doc->ResetContents();
  EXPECT_EQ(doc->showGrid, 1);
  EXPECT_DOUBLE_EQ(doc->m_powerMax, 7.0);
  // The lowest double as maximum and the highest as minimum: the first value compared with them
  // replaces both.
  EXPECT_DOUBLE_EQ(doc->m_wireVoltMax, -1.7976931348623157e308);
  EXPECT_DOUBLE_EQ(doc->m_wireVoltMin, 1.7976931348623157e308);
  EXPECT_DOUBLE_EQ(doc->m_branchCurrentMax, -1.7976931348623157e308);
  EXPECT_DOUBLE_EQ(doc->m_branchCurrentMin, 1.7976931348623157e308);
}

TEST_F(DocumentCoreTest, ANewDocumentHasASimulationInterfaceThatASecondResetKeeps) {
  auto doc = NewDocument();
  ASSERT_TRUE(doc->m_simulationSetUp);
  // Holding a shared_ptr rather than a raw pointer keeps the old set-up alive past DeleteContents.
  // Its address can't be reused, so the later inequality really proves a new object.
  const std::shared_ptr<CSimIF> first = doc->m_simulationSetUp;
  // rfind with start position 0 can match at the beginning alone, so this is a prefix test.
  EXPECT_EQ(doc->GetSimulationText().rfind("(SimSetUp ", 0), 0u);
  EXPECT_EQ(doc->m_simulationSetUp, first);
  doc->ResetContents();
  EXPECT_EQ(doc->m_simulationSetUp, first);
  // A new circuit starts from a set-up of its own.
  doc->DeleteContents();
  ASSERT_TRUE(doc->m_simulationSetUp);
  EXPECT_NE(doc->m_simulationSetUp, first);
  EXPECT_EQ(doc->GetSimulationText(), NewDocument()->GetSimulationText());
}

TEST_F(DocumentCoreTest, DeleteContentsEmptiesTheListsAndKeepsTheMode) {
  auto doc = NewDocument();
  AddPart(*doc, new CPart);
  CVertex* v = nullptr;
  doc->CreateVertex(10, 10, v, false, -1);
  doc->m_undoStack.push_back(std::make_unique<CUndoCommand>("Place"));
  doc->m_redoStack.push_back(std::make_unique<CUndoCommand>("Move"));
  // Differs from the default of 1, so that a mode put back by the reset would be noticed. Tool and
  // zoom are changed for the opposite reason: they must return to 4 and 0.125.
  doc->m_nCircuitMode = 0;
  doc->m_nTool = 9;
  doc->zoomFactor = 3.0;
  doc->m_mcDefaults[kMcResistor].tie = true;
  doc->m_mcDefaults[kMcX].tolerance.SetText("5");
  doc->m_mcDefaults[kMcX].tolerance.SetGiven(true);
  doc->m_bridgeSettings.daOutHigh = "5";

  doc->DeleteContents();
  EXPECT_FALSE(doc->m_mcDefaults[kMcResistor].tie);
  EXPECT_EQ(doc->m_mcDefaults[kMcX].tolerance.GetText(), "");
  EXPECT_FALSE(doc->m_mcDefaults[kMcX].tolerance.IsGiven());
  // The bridge texts are the host's run settings and stay.
  EXPECT_EQ(doc->m_bridgeSettings.daOutHigh, "5");
  EXPECT_EQ(doc->parts.GetSize(), 0);
  EXPECT_EQ(doc->vertices.GetSize(), 0);
  EXPECT_TRUE(doc->m_undoStack.empty());
  EXPECT_TRUE(doc->m_redoStack.empty());
  EXPECT_EQ(doc->m_nCircuitMode, 0);
  EXPECT_EQ(doc->m_nTool, 4);
  EXPECT_DOUBLE_EQ(doc->zoomFactor, 0.125);
}

TEST_F(DocumentCoreTest, DeleteContentsOfASharingDocumentChangesNothing) {
  auto doc = NewDocument();
  AddPart(*doc, new CPart);
  doc->m_undoStack.push_back(std::make_unique<CUndoCommand>("Place"));
  doc->m_nTool = 9;
  doc->m_bSharedContents = 1;
  doc->DeleteContents();
  EXPECT_EQ(doc->parts.GetSize(), 1);
  EXPECT_EQ(doc->m_undoStack.size(), 1u);
  EXPECT_EQ(doc->m_nTool, 9);
  // The lists belong to their owner: destroying the sharer leaves the part alone.
  CElementInList* part = doc->parts.GetAt(0);
  // The test takes a reference of its own before the document goes. The count of 2 afterwards is
  // this one plus the one from AddPart, and both must be released here because a sharing document
  // doesn't release what it lists.
  part->Retain();
  doc.reset();
  EXPECT_EQ(part->GetRefCount(), 2);
  part->Release();
  part->Release();
}

TEST_F(DocumentCoreTest, TheTitleIsToldToTheOwningControlOnly) {
  // Constructed directly, so it has no control to tell; the title is just stored.
  auto loose = std::make_unique<CCktDoc>();
  loose->SetTitle("Circuit");
  EXPECT_EQ(loose->GetTitle(), "Circuit");

  RecordingControlEvents control;
  // Must be set before the document is created, since that is when the document takes up its
  // control.
  DocContext().activeControl = &control;
  auto doc = NewDocument();
  EXPECT_EQ(control.current, doc.get());
  doc->SetTitle("Amplifier");
  ASSERT_EQ(control.titles.size(), 1u);
  EXPECT_EQ(control.titles[0], "Amplifier");
}

// Open symbol editors are looked for before probing windows, and a refusal gives one message, not
// one per part. Clearing the first part's flag lets the second part's reason come through.
TEST_F(DocumentCoreTest, TheCloseGuardNamesTheFirstOffendingPart) {
  auto& messages = platform::testing::Messages();
  auto doc = NewDocument();
  auto* editing = new CPart;
  editing->m_symbolOpenForEdit = 1;
  AddPart(*doc, editing);
  AddPart(*doc, new CoreProbedSubcircuit);
  EXPECT_FALSE(doc->CanCloseFrame());
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.Last().text,
            "Document can't be closed until symbol editor windows are closed.");

  messages.Clear();
  editing->m_symbolOpenForEdit = 0;
  EXPECT_FALSE(doc->CanCloseFrame());
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.Last().text,
            "Document can't be closed until subcircuit probing windows are closed.");
}

TEST_F(DocumentCoreTest, AClosableFrameFinishesTheEditAndAsksTheHostWhenModified) {
  auto doc = NewDocument();
  CountingCktView view;
  doc->AddView(&view);
  int asked = 0;
  DocContext().saveModifiedGuard = [&](CCktDoc&) {
    ++asked;
    return false;
  };
  // Unmodified, so the host isn't asked, but the view is still told to finish its edit. The
  // modified call after it does so too, which makes the 2 counted below, and its result is the
  // host's false.
  EXPECT_TRUE(doc->CanCloseFrame());
  EXPECT_EQ(asked, 0);
  doc->SetModifiedFlag(true);
  EXPECT_FALSE(doc->CanCloseFrame());
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(view.finishedEdits, 2);
  doc->isSubcircuit = true;
  // Still modified, yet a subcircuit document closes without the host being asked.
  EXPECT_TRUE(doc->CanCloseFrame());
  EXPECT_EQ(asked, 1);
  // The view is declared after the document and so destroyed before it; it has to leave the list
  // first.
  doc->RemoveView(&view);
}

TEST_F(DocumentCoreTest, GetCktViewSkipsViewsOfOtherClassesAndDocuments) {
  auto doc = NewDocument();
  OtherView other;
  doc->AddView(&other);
  EXPECT_EQ(doc->GetCktView(), nullptr);
  CountingCktView elsewhere;
  // Pushed directly because AddView would also set the view's document, and the lookup has to
  // reject a listed view whose document isn't this one.
  doc->m_viewList.push_back(&elsewhere);  // listed, but showing no document of ours
  EXPECT_EQ(doc->GetCktView(), nullptr);
  CountingCktView view;
  doc->AddView(&view);
  EXPECT_EQ(doc->GetCktView(), &view);
  // The views die before the document, so their pointers are dropped first.
  doc->m_viewList.clear();
}

TEST_F(DocumentCoreTest, ClosingWhileAProbingDocumentOpensKeepsTheDocumentPending) {
  CCktDoc* doc = CCktDoc::CreateObject();
  CountingCktView view;
  doc->AddView(&view);
  AddPart(*doc, new CPart);
  // With this flag up, OnCloseDocument detaches the views but leaves the document and its parts
  // alive in pendingDocument, so the test has to delete it.
  DocContext().openingProbingDocument = true;
  doc->OnCloseDocument();
  EXPECT_EQ(DocContext().pendingDocument, doc);
  EXPECT_TRUE(doc->GetViews().empty());
  EXPECT_EQ(view.GetDocument(), nullptr);
  EXPECT_EQ(doc->parts.GetSize(), 1);
  delete doc;
}

// Creation sets both pointers to the new document; left in place after destruction, they would
// dangle.
TEST_F(DocumentCoreTest, DestroyingTheCurrentDocumentClearsTheModulePointer) {
  auto doc = NewDocument();
  doc->m_pTitleBox = new CPart;
  doc.reset();
  EXPECT_EQ(Context().currentDocument, nullptr);
  EXPECT_EQ(Context().resetDocument, nullptr);
}

TEST_F(DocumentCoreTest, DeleteContentsRemovesTheAutosaveEntry) {
  Context().profileName = platform::testing::TempDir() + "/control.ini";
  platform::Settings profile(Context().profileName);
  ASSERT_TRUE(profile.SetString("Autosave", "Circuit1", "/tmp/x.sch"));
  ASSERT_TRUE(profile.SetString("Autosave", "Circuit2", "/tmp/y.sch"));
  auto doc = NewDocument();
  doc->m_strAutosaveName = "Circuit1";
  doc->DeleteContents();
  // Read afresh from the file, as the earlier object may still hold the entries it wrote itself.
  const platform::Settings reread(Context().profileName);
  EXPECT_FALSE(reread.Has("Autosave", "Circuit1"));
  EXPECT_TRUE(reread.Has("Autosave", "Circuit2"));
}

}  // namespace
}  // namespace skemora

namespace skemora {
namespace {

// Each coordinate is cut off at zero on its own: (3, -1) becomes (3, 0), not (0, 0).
TEST(DocumentHelpersTest, ViewPointsStoreNegativeCoordinatesAsZero) {
  CCktDoc doc;
  doc.SetDragAnchor(-5, 7);
  doc.SetLastPoint(3, -1);
  doc.SetPreviousPoint(-2, -2);
  doc.SetPinDragPoint(10, 20);
  EXPECT_EQ(doc.m_dragAnchor, (CPoint{0, 7}));
  EXPECT_EQ(doc.m_lastPoint, (CPoint{3, 0}));
  EXPECT_EQ(doc.m_previousPoint, (CPoint{0, 0}));
  EXPECT_EQ(doc.m_pinDragPoint, (CPoint{10, 20}));
}

// Exponents of zero and below both give 1, so a negative count never reaches a shift or a
// fraction. Adding the same pointer twice leaves one entry.
TEST(DocumentHelpersTest, PowersOfTwoCountsAndUniqueAppends) {
  EXPECT_EQ(CCktDoc::PowerOfTwo(0), 1);
  EXPECT_EQ(CCktDoc::PowerOfTwo(-4), 1);
  EXPECT_EQ(CCktDoc::PowerOfTwo(10), 1024);

  CCktDoc doc;
  CPart part;
  CBehavior model;
  doc.AddToEvalList(&model);
  doc.AddToEvalList(&model);
  EXPECT_EQ(doc.m_evalList.size(), 1u);

  CMyObArray array;
  AddUniquePointer(array, &part);
  AddUniquePointer(array, &part);
  EXPECT_EQ(array.GetSize(), 1);
  array.RemoveAll();
  EXPECT_EQ(doc.CountWires(), 0);
}

TEST(DocumentHelpersTest, ADigitalMeterEntersTheSignalListWithItsNodesWhenItIsACodeModel) {
  CCktDoc doc;
  RecordingControlEvents events;
  doc.m_pControl = &events;
  auto* part = new CPart(&doc);
  part->SetRefName("U5");
  auto* pins = new CIntPins;
  for (const char* node : {"1", "2", "3", "4"}) {
    auto* pin = new CIntPin;
    pin->nodeName = node;
    pin->SetPart(part);
    pin->Retain();
    // The pin has to know its slot in the list, which Add returns.
    pin->SetListIndex(pins->First().Add(pin));
  }
  part->SetPinLists(pins, nullptr);
  // With true the entry carries the node names joined by line breaks and ends in 1; with false the
  // names are left empty and it ends in 0.
  doc.FireAddMeterToDigitalSignalList(*part, true);
  doc.FireAddMeterToDigitalSignalList(*part, false);
  EXPECT_EQ(events.digitalListEntries,
            (std::vector<std::string>{"U5|4|1\n2\n3\n4|1", "U5|4||0"}));
  // Other events go where they are sent.
  RecordingControlEvents other;
  doc.FireAddMeterToDigitalSignalList(*part, true, &other);
  EXPECT_EQ(other.digitalListEntries.size(), 1u);
  EXPECT_EQ(events.digitalListEntries.size(), 2u);
  // The events object is destroyed before the document, which must not keep pointing at it.
  doc.m_pControl = nullptr;
  part->Release();
}

}  // namespace
}  // namespace skemora

namespace skemora {
namespace {

TEST_F(DocumentCoreTest, EachResetMakesAnUntakenLockAndDeleteContentsGivesItBack) {
  std::unique_ptr<CCktDoc> doc = NewDocument();
  ASSERT_NE(doc->m_pLock, nullptr);
  EXPECT_FALSE(doc->m_pLock->IsLocked());
  // Acquiring proves the semaphore is free; the release straight after restores it, or the later
  // Lock would find it taken.
  ASSERT_TRUE(doc->m_semaphore.try_acquire());
  doc->m_semaphore.release();

  // Kept for comparing addresses alone; after the reset it must not be dereferenced.
  const CSingleLock* first = doc->m_pLock.get();
  doc->ResetContents(0);
  ASSERT_NE(doc->m_pLock, nullptr);
  EXPECT_NE(doc->m_pLock.get(), first);  // the one before is freed (the sanitizer build checks)

  doc->m_pLock->Lock();
  EXPECT_FALSE(doc->m_semaphore.try_acquire());
  doc->DeleteContents();
  ASSERT_TRUE(doc->m_semaphore.try_acquire());
  doc->m_semaphore.release();
  ASSERT_NE(doc->m_pLock, nullptr);  // the reset inside made a new one
  EXPECT_FALSE(doc->m_pLock->IsLocked());

  // A document sharing its contents keeps its lock as it is.
  doc->m_pLock->Lock();
  CSingleLock* held = doc->m_pLock.get();
  doc->m_bSharedContents = 1;
  doc->DeleteContents();
  EXPECT_EQ(doc->m_pLock.get(), held);
  EXPECT_TRUE(held->IsLocked());
  // The document owns its contents again before it is destroyed, since a sharer would leave them
  // behind.
  doc->m_bSharedContents = 0;
}

}  // namespace
}  // namespace skemora
