// The place-part commands of the circuit view, sent as the frame sends its commands, over a
// parts database without rows (each look-up there misses) and the module's definition cache
// holding the definitions the tests make; the part choosers behind their dialog seams.
#include <gtest/gtest.h>

#include <QTest>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "PartsDbFixture.h"
#include "platform/Settings.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CMyObArray.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CPin.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/CUndoCommand.h"
#include "skemora/CircuitView.h"
#include "skemora/PortParts.h"
#include "skemora/DocumentContext.h"
#include "skemora/DeviceTypes.h"
#include "skemora/DocumentHosting.h"
#include "skemora/MeterBehaviors.h"
#include "skemora/PartChoice.h"
#include "skemora/PartClasses.h"
#include "skemora/TBus.h"
#include "skemora/PartsContext.h"
#include "skemora/PartsDatabase.h"
#include "skemora/PlaceCommands.h"
#include "skemora/TRectangle.h"
#include "skemora/WireGeometry.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

using platform::testing::Messages;

// Parts come out in slot order, with null slots and elements of other kinds left out; IsPart is
// what makes the cast valid. The same helper reads the document's list and the list of moving
// parts, so the two results can be compared directly.
std::vector<CPart*> PartsOf(const CMyObArray& list) {
  std::vector<CPart*> out;
  for (CElementInList* e : list.Slots())
    if (e && e->IsPart()) out.push_back(static_cast<CPart*>(e));
  return out;
}

// Taken slots are counted, not the length of the array, since a slot can be null.
int Filled(const CMyObArray& list) {
  return static_cast<int>(std::count_if(list.Slots().begin(), list.Slots().end(),
                                        [](const CElementInList* e) { return e != nullptr; }));
}

// A symbol of one 64 x 32 rectangle with pins "1" and "2" at its ends.
std::unique_ptr<CSymbolTemplate> TwoPinSymbol(const std::string& title,
                                              const char* first = "1", const char* second = "2") {
  auto symbol = std::make_unique<CSymbolTemplate>(title);
  symbol->AddGraphic(-1, new TRectangle(0, 0, 64, 32));
  for (int k = 0; k < 2; ++k) {
    auto* pin = new CPin(k ? second : first);
    pin->SetLocation(64 * k, 16);
    symbol->AddGraphic(-1, pin);
  }
  return symbol;
}

// The tests drive a real control: Send raises the frame's command signal, the view looks the
// device up, and a found part joins both doc->parts and doc->m_dirtyParts with edit kind 5 until
// Drop clicks it down and the kind returns to 4. As the database has no rows, a device has to come
// from the cache or from a dialog callback.
class PlaceCommandsTest : public partsdbtest::PartsDbTest {
 protected:
  void SetUp() override {
    platform::testing::WidgetApp();
    PartsDbTest::SetUp();
    DocContext().settings =
        LoadControlSettings(platform::Settings(platform::testing::TempDir() + "/p.ini"));
    Connect();
    DocContext().partTemplateCache = &cache;
    // The flag is read through the fixture on each call, so a test can turn the cache off after
    // SetUp.
    DocContext().useCache = [this] { return useCache; };

    auto docTemplate = std::make_unique<CControlDocTemplate>();
    docTemplate->viewMaker = &CCircuitView::Make;
    control = std::make_unique<CActiveXDocControl>();
    control->SetDocTemplate(std::move(docTemplate));
    control->resize(700, 500);
    control->show();
    control->CreateWindowContents();
    view = qobject_cast<CCircuitView*>(control->GetFrame()->GetView());
    // The view is asked for after the window contents are created; a failed ASSERT leaves SetUp
    // before the null pointer is used.
    ASSERT_NE(view, nullptr);
    doc = view->GetDocument();
    doc->showBorder = 0;
    doc->showGrid = 0;
    doc->gridSpacing = 96;
    view->SetZoom(0.125);
    view->ScrollToPosition(0, 0);
  }
  void TearDown() override {
    // The control takes the view and document with it, so view and doc are dead from here on. The
    // cache pointer is cleared below because the array is a member of this fixture while the
    // context outlives it.
    control.reset();
    cache.DeleteAll();
    DocContext().partTemplateCache = nullptr;
    // Part constructors are registered by class name for the whole program, so the port and bus
    // classes some tests register are taken out again and do not reach the next test.
    for (const char* name : {"TInPort", "TBiDirect", "TOutPort", "TClock", "TBus"})
      SetPartConstructor(name, nullptr);
  }

  // A cached definition of the device on the two-pin symbol.
  CPartTemplate* Cache(const std::string& device, CBehavior* behavior = nullptr,
                       std::unique_ptr<CSymbolTemplate> symbol = nullptr) {
    // Null arguments choose the defaults, a symbol titled RT and a RESISTOR behavior. The
    // definition is handed to the cache, and the pointer returned is for changing it further, as
    // is done with MismatchPins.
    auto* definition = new CPartTemplate(symbol ? std::move(symbol) : TwoPinSymbol("RT"), doc);
    definition->deviceName = device;
    definition->SetBehavior(behavior ? behavior : testing::DeviceBehavior("RESISTOR"));
    AddCachedDefinition(definition);
    return definition;
  }
  // The command as the frame's menus and keys send it.
  void Send(int command) { emit control->GetFrame()->commandRequested(command); }
  // EXPECT is used because an ASSERT cannot leave a function that returns a value. With no part
  // the result is null, so callers test it; with several it is the first, and the test is already
  // marked failed.
  CPart* OnlyPart() {
    const std::vector<CPart*> parts = PartsOf(doc->parts);
    EXPECT_EQ(parts.size(), 1u);
    return parts.empty() ? nullptr : parts.front();
  }
  QPoint At(int x, int y) const { return view->OnPrepareDC().ToDevice(CPoint{x, y}); }
  void Drop(int x, int y) { QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, At(x, y)); }

  std::unique_ptr<CActiveXDocControl> control;
  CCircuitView* view = nullptr;
  CCktDoc* doc = nullptr;
  bool useCache = true;
  CMyObArray cache;
};

// ---- The tables -----------------------------------------------------------------------------

// A row as text: "command names steps", names in the order tried, a quiet try in brackets, a
// string-table entry as "#id=name"; steps "ref", "temp", "probe", "subckt".
std::string RowText(const PlaceCommandRow& row) {
  // For example, command 40069 gives "40069 BF469 #3245=BJT_npn ref": its first name is written in
  // the row, the second comes from the string table because its stringId is not zero, and the ref
  // bit adds the last word.
  std::string text = std::to_string(row.command);
  for (const PlaceName& n : row.names) {
    std::string name =
        n.stringId ? "#" + std::to_string(n.stringId) + "=" + std::string(PlaceString(n.stringId))
                   : std::string(n.name);
    text += n.quiet ? " [" + name + "]" : " " + name;
  }
  // The steps are bits and can be combined, as in "ref temp" for 40330, and they are written in
  // this fixed order whatever else the row holds.
  if (row.steps & kStepRef) text += " ref";
  if (row.steps & kStepTemp) text += " temp";
  if (row.steps & kStepProbe) text += " probe";
  if (row.refusesSubcircuit) text += " subckt";
  return text;
}

TEST_F(PlaceCommandsTest, TheCommandTablesHoldTheRowsOfTheirMenus) {
  std::map<PlaceMenu, std::vector<std::string>> rows;
  // Rows are grouped by menu with their table order kept, so the lists below check the order of
  // the commands as well as their content.
  for (const PlaceCommandRow& row : PlaceCommandRows()) rows[row.menu].push_back(RowText(row));
  EXPECT_EQ(rows[PlaceMenu::Analog],
            (std::vector<std::string>{
                "40014 Ground",
                "40011 Resistor_generic ref",
                "40330 resistor (temperature dependent) ref temp",
                "40053 Capacitor_generic ref",
                "40054 Inductor ref",
                "40064 Mutual_Inductor ref",
                "40059 Current_Source ref",
                "40058 Voltage_Source ref",
                "40055 Ammeter ref",
                "40121 Ammeter2 ref",
                "40057 Voltmeter ref",
                "40122 Voltmeter2 ref",
                "40123 Net Alias probe",
                "40454 Network Analyzer ref",
                "608 CCCS ref",
                "610 CCVS",
                "620 VCCS",
                "621 VCVS",
                "40069 BF469 #3245=BJT_npn ref",
                "40117 BF470 BJT_pnp ref",
                "40538 MJ15022 ref",
                "40539 MJ15023 ref",
                "40540 IRFP244 ref",
                "40541 IRFP9240 ref",
                "40170 mos_n_lvl1 ref",
                "40171 mos_p_lvl1 ref",
                "40063 mos_n_lvl2 ref",
                "40116 mos_p_lvl2 ref",
                "40173 [bsim3v3 nmos] mos_bsim3_n ref",
                "40172 [bsim3v3 pmos] mos_bsim3_p ref",
                "40060 diode",
                "40062 JFET_njf ref",
                "40118 JFET_pjf ref",
                "40065 LM741CN ref",
                "40168 CFFM",
                "40082 #3244=switch_current_controlled ref",
                "40174 ZFFM",
                "40129 Inductive_coupling ref",
                "40067 [lossless_trans_line] lossless_transmission_line ref",
                "40068 Lossy_Transmission_Line ref",
                "40083 mesfet_nmf ref",
                "40080 #3242=arbitrary_Voltage_Source ref",
                "40258 arbitrary_Current_Source ref",
                "40169 Op_amp_3_pin",
                "40176 PWLM",
                "40081 #3243=Switch_open ref",
                "40284 Transformer",
                "40079 urc",
            }));
  EXPECT_EQ(rows[PlaceMenu::MixedDigital],
            (std::vector<std::string>{
                "40281 Digital Source (XSpice)", "40297 Digital Probe", "40303 Ground (XSpice)",
                "40324 VCC (XSpice)", "40280 And 2-input (XSpice)", "40325 Buffer (XSpice)",
                "40282 Inverter (XSpice)", "40300 Nand 2-Input (XSpice)",
                "40301 Nor 2-Input (XSpice)", "40283 D Flip Flop (XSpice)",
                "40292 JK Flip Flop (XSpice)", "40305 7483N", "40306 74LS181N", "40326 7485N"}));
  EXPECT_EQ(rows[PlaceMenu::Digital],
            (std::vector<std::string>{
                "40286 Ground Digital subckt",
                "40287 [VCC (XSpice)] VCC subckt",
                "40285 Pullup Resistor (digital) subckt",
                "40288 Pulldown Resistor (digital) subckt",
                "40267 [74LS08N] [74LS08N_D] LS 08/4 2 input And subckt",
                "40289 [7407N] [7407N_D] 07/6 Hex Buffer OC subckt",
                "40266 [74LS04N] [74LS04N_D] LS 04/6 Inverter subckt",
                "40264 [74LS00N] [74LS00N_D] LS 00/4 2-input Nand subckt",
                "40265 [74LS02N] [74LS02N_D] LS 02/4 2-input Pos Nor subckt",
                "40277 [74LS32N] [74LS32N_D] LS 32/4 2-input Or subckt",
                "40278 [74LS86N] [74LS86N_D] LS 86/4 2-input XOr subckt",
                "40270 [74LS74N_D] [74LS74N] LS 74 DFF subckt",
                "40271 [74LS76N] [74LS76N_D] LS 76A JK Neg-Edge FF subckt",
                "40272 [74LS283N] [74LS283N_D] LS 283 Adder (4-bit) subckt",
                "40273 [74LS381AN] [74LS381AN_D] LS 381A ALU/Generator subckt",
                "40274 [74LS85N_D] [74LS85N] LS 85 Comparator subckt",
                "40275 RAM4K subckt",
                "40276 ROM4K subckt",
            }));

  // The four splitter and combiner names stand here twice under different commands: 40203, 40268,
  // 40204 and 40269 are refused in a subcircuit, while 40320 to 40323 are not.
  std::vector<std::string> variants;
  for (const VariantCommandRow& row : VariantCommandRows())
    variants.push_back(std::to_string(row.command) + " " + std::string(row.deviceName) + " " +
                       std::string(VariantClassName(row.operation)) +
                       (row.refusesSubcircuit ? " subckt" : ""));
  EXPECT_EQ(variants, (std::vector<std::string>{
                          "40193 Input TInPort subckt", "40194 Bidirect TBiDirect subckt",
                          "40195 Output_Port TOutPort subckt", "40208 Clock TClock subckt",
                          "40206 PLD TPLDevice subckt", "40203 Splitter 1-to-2 TBus subckt",
                          "40268 Splitter 1-to-4 TBus subckt", "40204 Combiner 2-to-1 TBus subckt",
                          "40269 Combiner 4-to-1 TBus subckt", "40320 Splitter 1-to-2 TBus",
                          "40323 Splitter 1-to-4 TBus", "40321 Combiner 2-to-1 TBus",
                          "40322 Combiner 4-to-1 TBus"}));

  // Menu text and category are both compared, as one does not follow from the other: "Encoders..."
  // opens "Encoder" and "Decoders..." opens "Decoder & Demux".
  std::vector<std::string> browse;
  for (const BrowseCommandRow& row : BrowseCommandRows())
    browse.push_back(std::string(row.menuText) + "=" + std::string(row.category));
  EXPECT_EQ(browse,
            (std::vector<std::string>{
                "Gates...=Gates", "Flip Flops...=Flip Flops", "Encoders...=Encoder",
                "Decoders...=Decoder & Demux", "Counters...=Counters", "Registers...=Registers",
                "Buffers...=Digital Buffers", "Comparators...=Digital Comparator",
                "Adders...=Adders", "Miscellaneous...=Miscellaneous"}));

  // Every command has its handler, and no id stands in two rows.
  std::set<int> ids;
  // insert reports false in second for an id already in the set. The three tables and the two
  // single commands share one set, so a clash between tables shows as well as one inside a table.
  const auto add = [&](int id) {
    EXPECT_TRUE(ids.insert(id).second) << id;
    EXPECT_TRUE(view->OnCmdMsg(id, 0, true)) << id;
  };
  for (const PlaceCommandRow& row : PlaceCommandRows()) add(row.command);
  for (const VariantCommandRow& row : VariantCommandRows()) add(row.command);
  for (const BrowseCommandRow& row : BrowseCommandRows()) add(row.command);
  add(kPlacePendingCommand);
  add(kChoosePartCommand);
}

// ---- Placing by device name -----------------------------------------------------------------

TEST_F(PlaceCommandsTest, APlacedPartFollowsTheMouseInThePartListAndTheSelectionUnderPlace) {
  Cache("Resistor_generic");
  Send(40011);
  CPart* part = OnlyPart();
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->m_parttitle, "Resistor_generic");
  EXPECT_EQ(part->m_refroot, "R");
  // While it moves, the part is in the document's list and in the dirty list at once, and the
  // Place undo step is already there before the drop.
  EXPECT_EQ(PartsOf(doc->m_dirtyParts), std::vector<CPart*>{part});
  EXPECT_EQ(doc->m_nEditKind, 5);
  ASSERT_NE(doc->m_pRecentPart, nullptr);
  EXPECT_EQ(doc->m_pRecentPart->m_parttitle, "Resistor_generic");
  ASSERT_FALSE(doc->m_undoStack.empty());
  EXPECT_EQ(doc->m_undoStack.back()->GetName(), "Place");
  EXPECT_TRUE(Messages().messages.empty());

  Drop(960, 960);
  EXPECT_EQ(doc->m_nEditKind, 4);
  // 960 is ten steps of the 96 grid, so a snap to the grid leaves the expected position as it is.
  EXPECT_EQ(part->GetPosition(), (CPoint{960, 960}));
  EXPECT_EQ(part->GetRefName(), "R1");
}

TEST_F(PlaceCommandsTest, TheNamesOfARowAreTriedInOrderWithTheirMessages) {
  struct Case {
    int command;
    std::vector<std::string> cached;
    std::string placed;
    std::vector<std::string> messages;
  };
  // A case passes if the first cached name in row order wins and just the misses not marked quiet
  // speak. For 40270 both names are cached and 74LS74N_D is placed, since it stands first in the
  // row although it was cached second.
  const Case cases[] = {
      // Both tries of the small-signal transistor speak.
      {40069, {"BJT_npn"}, "BJT_npn", {"Part BF469 not found in database."}},
      {40173, {"mos_bsim3_n"}, "mos_bsim3_n", {}},
      {40270, {"74LS74N", "74LS74N_D"}, "74LS74N_D", {}},
      {40264, {"LS 00/4 2-input Nand"}, "LS 00/4 2-input Nand", {}},
      {40067, {"lossless_transmission_line"}, "lossless_transmission_line", {}},
      // The last try speaks, the quiet ones do not.
      {40287, {}, "", {"Part VCC not found in database."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // The cases share one document, so the last move is ended and the dirty lists emptied;
    // otherwise front() below could be an earlier case's part. Clearing the cache keeps an earlier
    // name from answering this case's look-up. Parts already dropped stay, hence the count taken
    // before the command.
    view->FinishEdit(false);
    doc->ClearDirtyLists();
    cache.DeleteAll();
    Messages().Clear();
    for (const std::string& name : c.cached) Cache(name);
    const std::size_t before = PartsOf(doc->parts).size();
    Send(c.command);
    EXPECT_EQ(Messages().Texts(), c.messages);
    const std::vector<CPart*> parts = PartsOf(doc->parts);
    if (c.placed.empty()) {
      EXPECT_EQ(parts.size(), before);
      EXPECT_EQ(doc->m_nEditKind, 4);
      continue;
    }
    ASSERT_EQ(parts.size(), before + 1);
    EXPECT_EQ(PartsOf(doc->m_dirtyParts).front()->m_parttitle, c.placed);
    // The earlier count also spaces the drops: y is 960, 1248, 1536 and so on, so that no part
    // lands on an earlier one.
    Drop(960, 960 + 288 * static_cast<int>(before));
  }
}

TEST_F(PlaceCommandsTest, ADigitalRowInASubcircuitDocumentIsRefusedBeforeAnyLookUp) {
  Cache("74LS00N");
  doc->isSubcircuit = true;
  Send(40264);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kSubcircuitPartsRefused});
  EXPECT_TRUE(PartsOf(doc->parts).empty());
  // A mixed circuit's digital row places there.
  Messages().Clear();
  // The document is still a subcircuit here; row 40300 has no subcircuit refusal, unlike 40264.
  Cache("Nand 2-Input (XSpice)");
  Send(40300);
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(PartsOf(doc->parts).size(), 1u);
}

TEST_F(PlaceCommandsTest, TheTemperatureAndProbeStepsReachTheBehaviourTexts) {
  Cache("resistor (temperature dependent)");
  Send(40330);
  CPart* resistor = OnlyPart();
  ASSERT_NE(resistor, nullptr);
  ASSERT_NE(resistor->GetBehavior(), nullptr);
  EXPECT_NE(resistor->GetBehavior()->GetText().find("(prop IsTempDependent 1)"), std::string::npos)
      << resistor->GetBehavior()->GetText();
  // The drop takes the part off the mouse, so after the next command the dirty list holds just the
  // new part. From the next placement on doc->parts has several, which is why OnlyPart is used for
  // the first part alone.
  Drop(960, 960);

  Cache("Net Alias", testing::DeviceBehavior("MARKER"));
  Send(40123);
  std::vector<CPart*> marker = PartsOf(doc->m_dirtyParts);
  ASSERT_EQ(marker.size(), 1u);
  ASSERT_NE(dynamic_cast<CMarkerBehavior*>(marker[0]->GetBehavior()), nullptr);
  EXPECT_NE(marker[0]->GetBehavior()->GetText().find("(prop isProbe 1)"), std::string::npos)
      << marker[0]->GetBehavior()->GetText();
  // A plain resistor writes neither.
  Drop(1440, 960);
  Cache("Resistor_generic");
  Send(40011);
  const std::vector<CPart*> plain = PartsOf(doc->m_dirtyParts);
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(plain[0]->GetBehavior()->GetText().find("IsTempDependent"), std::string::npos);
}

// A four-section device on the two-pin symbol.
CPartTemplate* CacheQuad(PlaceCommandsTest& t, CCktDoc& doc, CMyObArray& cache) {
  (void)t;
  // The definition carries the name that command 40011 looks up, and its four parts per package
  // bring in the section dialog. It goes into the array directly, with a reference taken by hand
  // for that place.
  auto* quad = new CPartTemplate(TwoPinSymbol("GATE"), &doc);
  quad->deviceName = "Resistor_generic";
  quad->packageName = "DIP14";
  quad->partsPerPackage = 4;
  quad->SetBehavior(testing::DeviceBehavior("RESISTOR"));
  cache.AddElement(quad);
  quad->Retain();
  return quad;
}

TEST_F(PlaceCommandsTest, CancellingTheSectionChoicePlacesNothingAndKeepsTheLastPlacedPart) {
  Cache("Capacitor_generic");
  Send(40053);
  Drop(960, 960);
  CPart* last = doc->m_pRecentPart;
  ASSERT_NE(last, nullptr);
  CacheQuad(*this, *doc, cache);
  // A false result is the user's cancel. It is told apart from a device that was not found: no
  // message comes, and the recent part keeps its very pointer.
  Parts().deviceSectionDialog = [](DeviceSectionChoice&) { return false; };
  Send(40011);
  Parts().deviceSectionDialog = nullptr;
  EXPECT_EQ(PartsOf(doc->parts).size(), 1u);
  EXPECT_EQ(doc->m_pRecentPart, last);
  EXPECT_EQ(doc->m_nEditKind, 4);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(PlaceCommandsTest, EverySectionAtOnceFollowsTheMouseTogetherFromTheOrigin) {
  CacheQuad(*this, *doc, cache);
  // Stands in for a user who wants all sections: a package is made from the device, emptied, and
  // handed back both as made and as the device to place, and the command then places its four
  // sections.
  Parts().deviceSectionDialog = [](DeviceSectionChoice& choice) {
    choice.made = new CPartPackage(*choice.device);
    choice.made->RemoveAllParts();
    choice.device = choice.made;
    choice.addAllSections = true;
    return true;
  };
  // The current point is put away from the origin, so the anchor of (0, 0) checked below cannot
  // come from it.
  doc->SetCurrentPoint(960, 960);
  bool found = false;
  // Null does not mean failure here: a group has no single part to return, so found is the value
  // that tells whether the device existed.
  EXPECT_EQ(view->PlacePartByName("Resistor_generic", found, true), nullptr);
  Parts().deviceSectionDialog = nullptr;
  EXPECT_TRUE(found);
  const std::vector<CPart*> parts = PartsOf(doc->parts);
  ASSERT_EQ(parts.size(), 4u);
  EXPECT_EQ(PartsOf(doc->m_dirtyParts), parts);
  EXPECT_EQ(doc->m_nEditKind, 5);
  EXPECT_EQ(view->GetMoveAnchor(), (CPoint{0, 0}));
  std::vector<CPoint> before;
  for (CPart* p : parts) before.push_back(p->GetPosition());

  // The drop moves all four by the pointer's way from the origin.
  QTest::mouseMove(view->viewport(), At(960, 960));
  Drop(960, 960);
  EXPECT_EQ(doc->m_nEditKind, 4);
  // Each part must shift by the same 960 in x and y, so the sections keep their places relative to
  // each other.
  for (std::size_t i = 0; i < parts.size(); ++i)
    EXPECT_EQ(parts[i]->GetPosition(), (CPoint{before[i].x + 960, before[i].y + 960})) << i;
  std::set<std::string> names;
  for (CPart* p : parts) names.insert(p->GetRefName());
  EXPECT_EQ(names.size(), 4u);
}

// ---- Command 40546 --------------------------------------------------------------------------

TEST_F(PlaceCommandsTest, ThePendingValueWithoutItsBlanksGoesToTheMainValueOrTheNamedParameter) {
  Cache("Resistor_generic");
  Cache("Graph Probe", testing::DeviceBehavior(NameOfDeviceType(98)));
  struct Case {
    std::string device, value, param;
    std::string expectMain, expectParam;
  };
  // Blanks inside the text go as well as those around it: " 10 k " arrives as "10k". The third row
  // names a parameter, so its value is looked for there and not in the main value.
  const Case cases[] = {
      {"Resistor_generic", " 10 k ", "", "10k", ""},
      // The resistor's own value stays.
      {"Resistor_generic", "", "", "1K", ""},
      {"Graph Probe", " t ", "applyphdeg", "", "t"},
  };
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device + "/" + c.value + "/" + c.param);
    view->pendingPartName = c.device;
    view->pendingValue = c.value;
    view->pendingParamName = c.param;
    view->pendingTolerance = "5%";
    Send(kPlacePendingCommand);
    const std::vector<CPart*> placed = PartsOf(doc->m_dirtyParts);
    ASSERT_EQ(placed.size(), 1u);
    CBehavior* behavior = placed[0]->GetBehavior();
    ASSERT_NE(behavior, nullptr);
    if (c.param.empty()) {
      EXPECT_EQ(behavior->GetValueText(), c.expectMain);
    } else {
      ASSERT_NE(behavior->FindParamValue(c.param), nullptr);
      EXPECT_EQ(behavior->FindParamValue(c.param)->GetText(), c.expectParam);
    }
    EXPECT_EQ(view->pendingValue, "");
    EXPECT_EQ(view->pendingParamName, "");
    // This command uses up the value and parameter name but leaves the tolerance, unlike placement
    // through edit state 9, which empties all three.
    EXPECT_EQ(view->pendingTolerance, "5%");
    Drop(960, 960 + 288 * row++);
  }
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();

  // The main value stays when the value is meant for a parameter the resistor lacks.
  view->pendingPartName = "Resistor_generic";
  view->pendingValue = "10k";
  view->pendingParamName = "applyphdeg";
  Send(kPlacePendingCommand);
  ASSERT_EQ(PartsOf(doc->m_dirtyParts).size(), 1u);
  EXPECT_EQ(PartsOf(doc->m_dirtyParts)[0]->GetBehavior()->GetValueText(), "1K");
  Drop(1920, 960);

  // A name the database lacks: its message, and no value anywhere.
  const std::size_t count = PartsOf(doc->parts).size();
  view->pendingPartName = "X";
  view->pendingValue = "22k";
  Send(kPlacePendingCommand);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Part X not found in database."});
  EXPECT_EQ(PartsOf(doc->parts).size(), count);
  // A failed placement uses up the value too, so 22k cannot land on the next part.
  EXPECT_EQ(view->pendingValue, "");
}

TEST_F(PlaceCommandsTest, EditStateNinePlacesThePendingPartAtThePointersMove) {
  Cache("Resistor_generic");
  // State 9 is set anew before each move because an attempt leaves another state behind: 5 when
  // the part is placed, 4 when it is refused or missing.
  const auto move = [this](int x) {
    doc->m_nEditKind = 9;
    QTest::mouseMove(view->viewport(), At(x, 960));
  };
  view->pendingPartName = "Resistor_generic";
  view->pendingValue = "2 k";
  view->pendingTolerance = "5%";
  move(960);
  const std::vector<CPart*> placed = PartsOf(doc->m_dirtyParts);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0]->GetBehavior()->GetValueText(), "2k");
  EXPECT_EQ(doc->m_nEditKind, 5);
  EXPECT_EQ(view->pendingPartName, "Resistor_generic");
  // The joined text is empty only if all three are; the part name alone is kept.
  EXPECT_EQ(view->pendingValue + view->pendingTolerance + view->pendingParamName, "");
  EXPECT_TRUE(Messages().messages.empty());
  Drop(960, 960);

  // A missing probe part says so twice; a run in session refuses the placement.
  view->pendingPartName = "Voltage Probe";
  move(1440);
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{
                "Probes parts are not found in the database.  Please apply the appropriate "
                "patch to the database using the database editor application.",
                "Part Voltage Probe not found in database."}));
  EXPECT_EQ(doc->m_nEditKind, 4);
  Messages().Clear();
  control->isRunInSession = [] { return std::int16_t{1}; };
  view->pendingPartName = "Resistor_generic";
  move(1440);
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Can't add parts while run is in session."});
  EXPECT_EQ(doc->m_nEditKind, 4);
  EXPECT_EQ(PartsOf(doc->parts).size(), 1u);
}

// ---- Hit test -------------------------------------------------------------------------------

TEST_F(PlaceCommandsTest, TheHitTestGivesTheHighestSlotOfOverlappingParts) {
  // The start value differs from -1, so the check shows that a miss writes -1 and does not leave
  // the argument alone.
  int index = 7;
  EXPECT_FALSE(view->FindPartAt(view->OnPrepareDC(), CPoint{960, 960}, index));
  EXPECT_EQ(index, -1);
  Cache("Resistor_generic");
  for (int k = 0; k < 2; ++k) {
    Send(40011);
    Drop(960 + 96 * k, 960);
  }
  const std::vector<CPart*> parts = PartsOf(doc->parts);
  ASSERT_EQ(parts.size(), 2u);
  ASSERT_TRUE(view->FindPartAt(view->OnPrepareDC(), CPoint{1100, 1000}, index));
  // The index is a slot of the document's list, which may have empty slots, so it is compared with
  // GetListIndex and not with the position in the vector.
  EXPECT_EQ(index, parts[1]->GetListIndex());
  EXPECT_GT(index, parts[0]->GetListIndex());
  EXPECT_FALSE(view->FindPartAt(view->OnPrepareDC(), CPoint{4000, 4000}, index));
  EXPECT_EQ(index, -1);
}

// ---- Ports and buses ------------------------------------------------------------------------

TEST_F(PlaceCommandsTest, EachInputPortIsPlacedAndAFreshOneBecomesTheLastPlacedPart) {
  RegisterPortParts();
  Cache("Input");
  std::vector<CPart*> lastPlaced;
  int heldBefore = 0;
  for (int k = 0; k < 2; ++k) {
    if (k == 1) {
      // Held here too, so that its release by the document shows.
      lastPlaced[0]->Retain();
      // The count already includes the test's own reference, which also keeps the object alive
      // after the document lets go; the final count is therefore one less, and the last Release
      // gives the test's reference back.
      heldBefore = lastPlaced[0]->GetRefCount();
    }
    Send(40193);
    const std::vector<CPart*> moving = PartsOf(doc->m_dirtyParts);
    ASSERT_EQ(moving.size(), 1u);
    EXPECT_NE(dynamic_cast<TInPort*>(moving[0]), nullptr);
    ASSERT_NE(dynamic_cast<TInPort*>(doc->m_pRecentPart), nullptr);
    EXPECT_NE(doc->m_pRecentPart, moving[0]);
    // The last placed part is a separate TInPort outside the document's list, not the one on the
    // mouse.
    EXPECT_EQ(doc->parts.IndexOf(doc->m_pRecentPart), -1);
    ASSERT_FALSE(doc->m_undoStack.empty());
    EXPECT_EQ(doc->m_undoStack.back()->GetName(), "Place");
    lastPlaced.push_back(doc->m_pRecentPart);
    Drop(960 + 480 * k, 960);
  }
  EXPECT_NE(lastPlaced[0], lastPlaced[1]);
  int ports = 0;
  for (CPart* p : PartsOf(doc->parts)) ports += dynamic_cast<TInPort*>(p) != nullptr;
  EXPECT_EQ(ports, 2);
  // The first last placed part was let go.
  EXPECT_EQ(lastPlaced[0]->GetRefCount(), heldBefore - 1);
  lastPlaced[0]->Release();
  EXPECT_TRUE(Messages().messages.empty());
}

// A definition whose model pin "9" names a symbol pin the symbol lacks.
void MismatchPins(CPartTemplate& definition) {
  // The symbols used with this have pins 1 and 2, or in and out, so nothing answers to 9. The pin
  // is retained for the definition's list and told its slot, which Add returns.
  auto* pin = new CPartPin;
  pin->m_group = "A";
  pin->m_modelPinName = "9";
  pin->m_symbolPinName = "9";
  pin->m_name = "9";
  pin->m_active = 1;
  pin->Retain();
  pin->SetListIndex(definition.partPins.Add(pin));
}

TEST_F(PlaceCommandsTest, OnlyTheBusSkipsThePinCheck) {
  RegisterPortParts();
  RegisterBusPart();
  // Both definitions carry the same unmatched pin, so the different outcomes come from the part
  // class: the bus is placed without a message, the input port is reported and not placed.
  MismatchPins(*Cache("Splitter 1-to-2", nullptr, TwoPinSymbol("SPLIT", "in", "out")));
  MismatchPins(*Cache("Input"));
  Send(40203);
  const std::vector<CPart*> bus = PartsOf(doc->m_dirtyParts);
  ASSERT_EQ(bus.size(), 1u);
  EXPECT_NE(dynamic_cast<TBus*>(bus[0]), nullptr);
  EXPECT_TRUE(Messages().messages.empty());
  Drop(960, 960);
  CPart* last = doc->m_pRecentPart;

  Send(40193);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_NE(Messages().messages[0].text.find("Simulation Pin named '9'"), std::string::npos);
  EXPECT_EQ(PartsOf(doc->parts).size(), 1u);
  EXPECT_EQ(doc->m_pRecentPart, last);
}

TEST_F(PlaceCommandsTest, TheDigitalMenusBusRowsAreRefusedInASubcircuitAndTheMixedOnesAreNot) {
  // Both commands below look for this one device, so the row and not the name decides the refusal.
  // The test does not register the bus class and checks the number of parts, not their class.
  Cache("Splitter 1-to-2");
  doc->isSubcircuit = true;
  Send(40203);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kSubcircuitPartsRefused});
  EXPECT_TRUE(PartsOf(doc->parts).empty());
  Messages().Clear();
  Send(40320);
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(PartsOf(doc->parts).size(), 1u);
}

TEST_F(PlaceCommandsTest, AProgrammableDeviceMissingFromTheDatabaseIsNamedAndNothingPlaced) {
  // Nothing is cached, so the look-up for PLD misses. The state is compared with its starting
  // value, as a failed look-up must not begin a move.
  const int state = doc->m_nEditKind;
  Send(40206);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Part PLD not found in database."});
  EXPECT_TRUE(PartsOf(doc->parts).empty());
  EXPECT_EQ(doc->m_pRecentPart, nullptr);
  EXPECT_EQ(doc->m_nEditKind, state);
}

// ---- Browsing and choosing ------------------------------------------------------------------

TEST_F(PlaceCommandsTest, ACategoryCommandBrowsesThatCategoryAndPutsTheFiltersBack) {
  // Both starting values are tried because the command turns browsing on for the chooser and must
  // then put back what was there, be it 0 or 1.
  for (const int flag : {0, 1}) {
    SCOPED_TRACE(flag);
    SetBrowserFilter({"LM", "Acme", "Gates", "quad"});
    doc->m_bBrowseDevices = flag;
    std::vector<SelectDeviceRequest> asked;
    DocContext().selectDevice = [&](CCktDoc&, const SelectDeviceRequest& request) {
      asked.push_back(request);
      EXPECT_EQ(doc->m_bBrowseDevices, 1);
      return static_cast<CPartTemplate*>(nullptr);
    };
    Send(40316);
    ASSERT_EQ(asked.size(), 1u);
    // The request carries the command's category with the other three fields blank. Afterwards
    // just the old category, Gates, is back; LM, Acme and quad stay cleared.
    EXPECT_EQ(asked[0].filter, (PartBrowserFilter{"", "", "Adders", ""}));
    EXPECT_FALSE(asked[0].nameGiven);
    EXPECT_EQ(GetBrowserFilter(), (PartBrowserFilter{"", "", "Gates", ""}));
    EXPECT_EQ(doc->m_bBrowseDevices, flag);
    EXPECT_TRUE(PartsOf(doc->parts).empty());
  }

  // A device chosen there is placed, and joins the cache while it is on.
  DocContext().selectDevice = [this](CCktDoc& d, const SelectDeviceRequest&) {
    auto* chosen = new CPartTemplate(TwoPinSymbol("RT"), &d);
    chosen->deviceName = "74LS283N";
    chosen->SetBehavior(testing::DeviceBehavior("RESISTOR"));
    chosen->Retain();
    return chosen;
  };
  Send(40316);
  EXPECT_EQ(PartsOf(doc->m_dirtyParts).size(), 1u);
  EXPECT_EQ(doc->m_nEditKind, 5);
  // The definition came from the chooser and not from Cache, so finding it proves it was added;
  // the lower-case name shows that the look-up ignores case.
  EXPECT_NE(FindCachedDefinition("74ls283n"), nullptr);
}

TEST_F(PlaceCommandsTest, ChoosePartNeedsTheDatabaseAndATopLevelDocument) {
  // Counts the calls of the chooser: it stays 0, as both refusals come before it opens. Each
  // refusal is set up alone, first a subcircuit with the database open, then a top-level document
  // with it closed.
  int asked = 0;
  DocContext().choosePart = [&](CCktDoc&, int&, CPartTemplate*&) {
    ++asked;
    return false;
  };
  doc->isSubcircuit = true;
  Send(kChoosePartCommand);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kSubcircuitPartsRefused});
  doc->isSubcircuit = false;
  Messages().Clear();
  CPartsDatabase::Current().DisconnectDatabase();
  Send(kChoosePartCommand);
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"The database is not open yet.  To select a part, firstOpen "
                                     "the database using 'Open Database...' in the File menu."});
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(PartsOf(doc->parts).empty());
}

TEST_F(PlaceCommandsTest, ChoosePartPlacesTheChosenDefinitionOrTheGroupOfItsSections) {
  useCache = false;
  // Starts at 1 so that the chooser can see it lowered to 0 and the check after the command can
  // see it back at 1, the reverse of a category command.
  doc->m_bBrowseDevices = 1;
  doc->m_nChooseShowAll = 0;
  // Captured by reference, so raising it to 3 later makes the same callback offer a device of
  // three sections, which brings in the section dialog.
  int sections = 1;
  DocContext().choosePart = [&](CCktDoc& d, int& showAll, CPartTemplate*& chosen) {
    EXPECT_EQ(d.m_bBrowseDevices, 0);
    showAll = 1;
    chosen = new CPartTemplate(TwoPinSymbol("RT"), &d);
    chosen->deviceName = "Triple";
    chosen->packageName = "DIP14";
    chosen->partsPerPackage = sections;
    chosen->SetBehavior(testing::DeviceBehavior("RESISTOR"));
    chosen->Retain();
    return true;
  };
  Send(kChoosePartCommand);
  EXPECT_EQ(doc->m_bBrowseDevices, 1);
  EXPECT_EQ(doc->m_nChooseShowAll, 1);
  EXPECT_EQ(PartsOf(doc->m_dirtyParts).size(), 1u);
  EXPECT_EQ(doc->m_nEditKind, 5);
  // The cache is off: the chosen definition is not kept.
  EXPECT_EQ(Filled(cache), 0);
  Drop(960, 960);

  sections = 3;
  Parts().deviceSectionDialog = [](DeviceSectionChoice& choice) {
    choice.made = new CPartPackage(*choice.device);
    choice.made->RemoveAllParts();
    choice.device = choice.made;
    choice.addAllSections = true;
    return true;
  };
  Send(kChoosePartCommand);
  Parts().deviceSectionDialog = nullptr;
  EXPECT_EQ(PartsOf(doc->m_dirtyParts).size(), 3u);
  EXPECT_EQ(PartsOf(doc->parts).size(), 4u);
  EXPECT_EQ(doc->m_nEditKind, 5);
}

TEST_F(PlaceCommandsTest, APartTextIsPlacedAndAnUnreadableOneIsReported) {
  // The text goes straight to the document, with no look-up by name: devtitle becomes the part's
  // title, and the part hangs on the mouse like one placed by command.
  CPart* part = doc->NewPartFromText(
      "(parttemplate (prop devtitle \"Box\") (prop refRoot \"B\") (symboltemplate (prop title "
      "\"BX\") (rectangle (prop x1 0) (prop y1 0) (prop x2 64) (prop y2 32))))",
      true);
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->m_parttitle, "Box");
  EXPECT_EQ(PartsOf(doc->m_dirtyParts), std::vector<CPart*>{part});
  EXPECT_EQ(doc->m_nEditKind, 5);
  Drop(960, 960);
  // The same text is tried twice: the result is null both times, and the second argument decides
  // whether a message is shown.
  EXPECT_EQ(doc->NewPartFromText("(nothing", false), nullptr);
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(doc->NewPartFromText("(nothing", true), nullptr);
  ASSERT_EQ(Messages().messages.size(), 1u);
  // rfind from position 0 tests for a prefix, so whatever follows the first sentence is left open.
  EXPECT_EQ(Messages().messages[0].text.rfind("Part could not be rebuilt.", 0), 0u);
  EXPECT_EQ(PartsOf(doc->parts).size(), 1u);
}

}  // namespace
}  // namespace skemora
