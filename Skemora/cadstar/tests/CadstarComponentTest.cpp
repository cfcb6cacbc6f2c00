// Components of the in-memory design imported into a document: what is read, the look-up
// names, the attributes, definitions (made here, with the mapping rows of a test parts
// database), pins, symbols, and the calls the import makes.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "InMemoryCadstar.h"
#include "PartTestSupport.h"
#include "PartsDbFixture.h"
#include "platform/TestSupport.h"
#include "platform/Text.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPackage.h"
#include "skemora/CPackagePin.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CPin.h"
#include "skemora/CSymbol.h"
#include "skemora/TArc.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/CadstarImport.h"
#include "skemora/TLine.h"

namespace skemora {
namespace {

using cadstartest::FakeComponent;
using cadstartest::FakeDesign;
using cadstartest::FakePin;
using cadstartest::RecordedCall;
using platform::testing::Messages;

// Works on a database handle of its own, opened on the same file as the fixture's, so the import
// sees the change through its own access.
void Exec(const std::string& path, const std::string& sql) {
  platform::db::Database d;
  common::OpenPartsDatabase(d, path);
  d.ExecuteDefinition(sql);
}

// A package with a CADSTAR alias whose pins 1 and 2 are the pads A and B.
CPackage* PackageWithCadstarAlias(const std::string& name) {
  auto* package = new CPackage;
  package->m_name = name;
  package->m_nPins = 2;
  auto alias = std::make_shared<CPackageAlias>();
  alias->m_pcbLanguage = "cadstar";
  alias->m_alias = name + "_CS";
  // The position in this list is the CADSTAR pin number: pin 1 stands for the first name, A, and
  // pin 2 for the second, B.
  alias->m_remapPins = {"A", "B"};
  package->AddAlias(alias);
  return package;
}

// A two-pin definition: symbol pins and part pins 1 and 2 on the pads A and B, model pins 1
// and 2 of a resistor; a package when named.
CPartTemplate* TwoPinDefinition(const std::string& device, const std::string& packageName,
                                bool withAlias = true) {
  // The template symbol gets a name and a drawing unlike the CADSTAR ones, so a test can tell
  // which of the two a part ended up with. Its pins sit on the ends of the line, at 0 and 64.
  auto symbol = std::make_unique<CSymbolTemplate>(device + "_SYM");
  symbol->AddGraphic(-1, new TLine(0, 0, 64, 0));
  for (const char* pinName : {"1", "2"}) {
    auto* pin = new CPin(pinName);
    pin->SetLocation(pinName[0] == '1' ? 0 : 64, 0);
    symbol->AddGraphic(-1, pin);
  }
  auto* definition = new CPartTemplate(std::move(symbol), nullptr);
  definition->deviceName = device;
  definition->refRoot = "R";
  CBehavior* behavior = CreateBehaviorByType(4, "R1");
  parttest::AddModelPin(*behavior, "1", "1");
  parttest::AddModelPin(*behavior, "2", "2");
  definition->SetBehavior(behavior);
  for (const char* pinName : {"1", "2"}) {
    auto* pin = new CPartPin;
    pin->m_group = "A";
    pin->m_modelPinName = pinName;
    pin->m_symbolPinName = pinName;
    pin->m_name = pinName;
    pin->m_packagePins = pinName[0] == '1' ? "A" : "B";
    pin->m_active = 1;
    pin->Retain();
    // Add gives the index that the pin has to carry, so it can be set only after the pin is in the
    // list.
    pin->SetListIndex(definition->partPins.Add(pin));
  }
  if (!packageName.empty()) {
    definition->packageName = packageName;
    // The package without alias has no pad names for CADSTAR pin numbers, which leaves pins to be
    // matched by the pad name itself.
    CPackage* package = withAlias ? PackageWithCadstarAlias(packageName) : new CPackage;
    package->m_name = packageName;
    definition->SetPackage(package);
  }
  return definition;
}

// Every test gets an empty document, a fake design with its own log, and a look-up that serves
// definitions from a map instead of the parts database. A test fills definitions, runs Import and
// then compares the part, the document's tables and the recorded calls.
class CadstarComponentTest : public partsdbtest::ConnectedPartsDbTest {
 protected:
  void SetUp() override {
    ConnectedPartsDbTest::SetUp();
    // Emptied so that a check for no messages speaks of this test alone.
    Messages().Clear();
    Cadstar().findPartTemplate = [this](const std::string& partName, const std::string& altName,
                                        CadstarPartCache&) -> CPartTemplate* {
      // Noted before the map is searched, so a look-up that finds nothing is recorded too. Only
      // the part name selects the definition; the alternate name is just kept for comparison.
      asked.emplace_back(partName, altName);
      auto it = definitions.find(partName);
      return it == definitions.end() ? nullptr : it->second();
    };
  }

  // Imports one component and gives the part added last, or null when the number of parts did not
  // grow. The component is a temporary that dies at the end of the import statement, so the alive
  // count must already be 0 on the next line, the component itself included.
  CPart* Import(const FakeComponent& spec) {
    const int before = doc.parts.GetSize();
    doc.ImportCadstarComponent(design.Component(spec), 0);
    EXPECT_EQ(design.log->alive, 0) << "every object obtained is released";
    return doc.parts.GetSize() > before ? Parts().back() : nullptr;
  }
  std::vector<CPart*> Parts() const {
    std::vector<CPart*> out;
    // The list may hold empty slots and elements that are no parts; both are passed over.
    for (CElementInList* e : doc.parts.Slots())
      if (e && e->IsPart()) out.push_back(static_cast<CPart*>(e));
    return out;
  }
  const CSymbol* TableSymbol(const std::string& name) const {
    auto it = doc.m_symbols.find(name);
    return it == doc.m_symbols.end() ? nullptr : static_cast<const CSymbol*>(it->second.get());
  }
  // The values go into the statement as they are, so the caller has to double any apostrophe. A
  // row may leave the pin names empty and carry just the partner package.
  void MappingRow(const std::string& qvPart, const std::string& qvPin, const std::string& eaglePin,
                  const std::string& partnerPackage) {
    Exec(path, "INSERT INTO \"Eagle Pin Map\" (\"eagle part name\", \"qv part name\", \"qv pin name\", "
               "\"eagle pin name\", \"partner_name\", \"partner_package\") VALUES ('x', '" +
                   qvPart + "', '" + qvPin + "', '" + eaglePin + "', 'cadstar', '" + partnerPackage + "')");
  }

  CCktDoc doc;
  FakeDesign design;
  // Makers instead of finished definitions, so each look-up hands the import a new one.
  std::map<std::string, std::function<CPartTemplate*()>> definitions;
  std::vector<std::pair<std::string, std::string>> asked;
};

FakeComponent Component(std::int32_t type, std::string altName) {
  FakeComponent c;
  c.refDes = "U1";
  c.partName = "PART";
  c.type = type;
  c.altName = std::move(altName);
  c.pins = {{"1", 0, 0}};
  c.figures = {{{0, 0, 1}, {254000, 0, 2}}};
  return c;
}

TEST_F(CadstarComponentTest, TypesTwoAndThreeAddNothingAndAreReadNoFurther) {
  for (std::int32_t type : {2, 3}) {
    design.log->calls.clear();
    EXPECT_EQ(Import(Component(type, "x")), nullptr);
    EXPECT_TRUE(doc.m_symbols.empty()) << type;
    EXPECT_TRUE(asked.empty()) << type;
    // The log covers the calls on all objects, so exactly these four ids also mean that no list
    // was counted and no walk was stepped: either would add an id here.
    std::vector<CadstarDispId> ids;
    for (const RecordedCall& call : design.log->calls) ids.push_back(call.id);
    EXPECT_EQ(ids, (std::vector<CadstarDispId>{1, 17, 30, 14})) << type;
  }
  EXPECT_EQ(doc.parts.GetSize(), 0);
}

TEST_F(CadstarComponentTest, GroundComponentsAreLookedUpAsGround) {
  struct Case {
    std::int32_t type;
    const char* altName;
    const char* lookedUp;
  };
  // For types 4 and 5, Chassis_GND and Signal Ground become plain ground, while gnd and GROUND_A,
  // which begin with the word, are just put in lower case. The type 1 row shows that my_gnd stays
  // as it is on an ordinary component, and the last row that an empty name stays empty.
  const Case cases[] = {{4, "Chassis_GND", "ground"}, {4, "gnd", "gnd"},   {5, "Signal Ground", "ground"},
                        {5, "GROUND_A", "ground_a"},  {1, "my_gnd", "my_gnd"}, {4, "", ""}};
  for (const Case& c : cases) {
    asked.clear();
    ASSERT_NE(Import(Component(c.type, c.altName)), nullptr) << c.altName;
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], (std::pair<std::string, std::string>{"PART", c.lookedUp})) << c.altName;
  }
}

TEST_F(CadstarComponentTest, AttributesAreRecognisedAndNormalised) {
  using Attributes = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    Attributes attributes;
    std::string value, tolerance, pinMap, model;
  };
  // Values and tolerances lose a trailing blank and a trailing e, so "1e" gives "1"; values also
  // go to lower case, so "10K " gives "10k". The pin map is found by a name that merely contains
  // qvModelPinMap and keeps its text, whereas qvModelx is not taken for qvModel. Of repeated names
  // the last one counts, except that an empty model does not wipe out LAST.
  const Case cases[] = {
      {{{"VALUE", "4.7uF "}}, "4.7uf", "", "", ""},
      {{{"value", "1e"}, {"Tolerance", "5% "}}, "1", "5%", "", ""},
      {{{"Value", "10K "}, {"TOLERANCE", "1E"}}, "10k", "1", "", ""},
      {{{"xqvmodelpinmapy", "a1 IN"}, {"qvModelx", "IGNORED"}}, "", "", "a1 IN", ""},
      {{{"qvModel", "FIRST"}, {"qvmodel", "LAST"}, {"qvModel", ""}}, "", "", "", "LAST"},
      {{{"value", "2k"}, {"VALUE", "3k"}, {"Other", "x"}}, "3k", "", "", ""},
  };
  for (const Case& c : cases) {
    FakeComponent spec = Component(1, "");
    spec.attributes = c.attributes;
    CPart* part = Import(spec);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->m_cadstarValue, c.value) << c.attributes.front().first;
    EXPECT_EQ(part->m_cadstarTolerance, c.tolerance) << c.attributes.front().first;
    EXPECT_EQ(part->m_cadstarPinMap, c.pinMap) << c.attributes.front().first;
    EXPECT_EQ(part->m_modelname, c.model) << c.attributes.front().first;
  }
}

// No definition is entered, so the look-up answers null and everything on the part has to come
// from the component. The footprint attribute still sets the package name, though no package
// instance is made.
TEST_F(CadstarComponentTest, APartWithoutDefinitionIsNamedAfterTheComponentAndDrawnByIt) {
  FakeComponent spec = Component(1, "");
  spec.refDes = "X7";
  spec.partName = "UNMAPPED";
  spec.attributes = {{"qvFootprint", "SO8"}};
  CPart* part = Import(spec);
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->GetBehavior(), nullptr);
  EXPECT_EQ(part->GetRefName(), "X7");
  EXPECT_EQ(part->m_devtitle, "UNMAPPED");
  EXPECT_EQ(part->m_packagename, "SO8");
  EXPECT_EQ(part->GetPartPackage(), nullptr);
  EXPECT_EQ(part->m_symbolname, "UNMAPPED");
  const CSymbol* symbol = TableSymbol("UNMAPPED");
  ASSERT_NE(symbol, nullptr);
  ASSERT_EQ(symbol->GetPinCount(), 1);
  EXPECT_EQ(symbol->GetPin(0)->GetName(), "1");
  EXPECT_EQ(symbol->GetDrawCount(), 2) << "the pin and the line";
}

// Coordinates as far out as an integer goes (a fuzzed design's) are held within the limit, so
// the symbol's fitting sums two of them without overflow: the part stands at the held corner.
TEST_F(CadstarComponentTest, CoordinatesFarOutAreHeldWithinTheLimit) {
  constexpr std::int32_t kLow = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kHigh = std::numeric_limits<std::int32_t>::max();
  FakeComponent spec = Component(1, "");
  spec.partName = "FAR";
  // The pins and the figure lie at opposite ends of the integer range, so both the lower and the
  // upper clamp are used.
  spec.pins = {{"1", kLow, 0}, {"2", kHigh, kHigh}};
  spec.figures = {{{kLow, kLow, 1}, {kHigh, 1094795585, 2}}};
  CPart* part = Import(spec);
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->position, (CPoint{-kCadstarCoordinateLimit, kCadstarCoordinateLimit}));
  const CSymbol* symbol = TableSymbol("FAR");
  ASSERT_NE(symbol, nullptr);
  const CRect b = symbol->GetBounds();
  // The widest drawing runs from the negative to the positive limit, hence twice the limit. The
  // left edge is not negative because the symbol is moved to its own origin and the part's
  // position takes up the offset.
  EXPECT_LE(b.right - b.left, 2 * kCadstarCoordinateLimit);
  EXPECT_GE(b.left, 0);

  // A quarter circle whose circle would reach past the limit is left out; a near one is drawn.
  for (const auto& [name, far, arcs] :
       {std::tuple{"NEARARC", 10, 1}, std::tuple{"FARARC", kHigh, 0}}) {
    SCOPED_TRACE(name);
    spec.refDes = std::string("U") + name;
    spec.partName = name;
    // One start point and two points of type 6 make one quarter circle: 10 across in the near
    // case, as wide as integers go in the far one. The pins stay far out in both, so only the
    // figure decides the outcome.
    spec.figures = {{{0, 0, 1}, {0, far, 6}, {far, far, 6}}};
    ASSERT_NE(Import(spec), nullptr);
    // The symbol must exist in the far case too: the arc is dropped, not the component.
    ASSERT_NE(TableSymbol(name), nullptr);
    int drawn = 0;
    for (const TGraphicObject* g : TableSymbol(name)->GetGraphics())
      drawn += dynamic_cast<const TArc*>(g) != nullptr;
    EXPECT_EQ(drawn, arcs);
  }
}

TEST_F(CadstarComponentTest, ADefinitionWithAPackageGivesAPartInANewInstance) {
  definitions["RES_0805"] = [] { return TwoPinDefinition("Resistor", "RES400"); };
  // Taken before the import, because the new instance is expected at exactly this index, behind
  // those already there.
  const int instances = doc.partPackages.GetSize();
  FakeComponent spec = Component(1, "");
  spec.refDes = "R1";
  spec.partName = "RES_0805";
  spec.pins = {{"1", 0, 0}, {"2", 254000, 0}};
  CPart* part = Import(spec);
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->GetRefName(), "R1");
  ASSERT_NE(part->GetBehavior(), nullptr);
  EXPECT_TRUE(part->IsResistor());
  EXPECT_EQ(part->m_devtitle, "RES_0805");
  EXPECT_EQ(doc.partPackages.GetSize(), instances + 1);
  auto* instance = dynamic_cast<CPartPackage*>(part->GetPartPackage());
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(doc.partPackages.GetElement(instances), instance);
  EXPECT_EQ(instance->Parts(), std::vector<CPart*>{part});
  ASSERT_NE(instance->GetPackage(), nullptr);
  EXPECT_EQ(instance->GetPackage()->GetName(), "RES400");
  // The symbol is named after the CADSTAR part, not Resistor_SYM as in the definition's template.
  EXPECT_EQ(part->m_symbolname, "RES_0805");
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(CadstarComponentTest, MappingRowsRenamePinsAndNameThePartnerPackage) {
  struct Case {
    const char* device;
  };
  for (const Case& c : {Case{"Amp"}, Case{"O'Neil amp"}}) {
    // Each device gets its own document, so the part is at index 0 and nothing from the previous
    // round can answer for it.
    CCktDoc fresh;
    const std::string device = c.device;
    definitions["AMP_PART"] = [device] { return TwoPinDefinition(device, "DIL8"); };
    std::string quoted;
    // An apostrophe inside an SQL text is written twice: O'Neil amp goes in as O''Neil amp. The
    // import has to cope with the same name when it looks for the rows.
    for (char ch : device) quoted += ch == '\'' ? std::string("''") : std::string(1, ch);
    // Rows are found by the definition's device name, not by the CADSTAR part name AMP_PART. The
    // first renames the symbol pin of part pin 1 to P1, the second names no pin and gives the
    // package, and the third must be passed over without failing the import.
    MappingRow(quoted, "1", "P1", "");
    MappingRow(quoted, "", "", "DIL");
    MappingRow(quoted, "9", "P9", "");  // a part pin the part lacks
    FakeComponent spec = Component(1, "");
    spec.partName = "AMP_PART";
    spec.pins = {{"P1", 0, 0}, {"2", 254000, 0}};
    fresh.ImportCadstarComponent(design.Component(spec), 0);
    ASSERT_EQ(fresh.parts.GetSize(), 1) << device;
    auto* part = static_cast<CPart*>(fresh.parts.GetElement(0));
    CMiniPartPin* one = part->FindPartPinByName("1");
    ASSERT_NE(one, nullptr) << device;
    EXPECT_EQ(one->m_symbolPinName, "P1") << device;
    // The pins were rebuilt on the CADSTAR drawing, whose pin is P1.
    EXPECT_NE(part->FindExtPin("P1"), nullptr) << device;
    auto* instance = dynamic_cast<CPartPackage*>(part->GetPartPackage());
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->m_partnerPackage, "DIL") << device;
    // The database lasts for the whole test, so rows left here would still be there for the next
    // device.
    Exec(path, "DELETE FROM \"Eagle Pin Map\"");
  }
}

TEST_F(CadstarComponentTest, TheModelPinMapAddsPartPinsOrRenamesTheirSymbolPins) {
  definitions["AMP"] = [] { return TwoPinDefinition("Amp", ""); };
  FakeComponent spec = Component(1, "");
  spec.partName = "AMP";
  spec.pins = {{"A1", 0, 0}, {"X2", 254000, 0}};
  // The text is read in pairs of CADSTAR pin and model pin: a1 with IN, x2 with 2. The resistor
  // model has no pin IN, so a1 becomes a new part pin without a model pin. Model pin 2 is already
  // served by a part pin, and that one is tied to x2.
  spec.attributes = {{"qvModelPinMap", "a1 IN x2 2"}};
  CPart* part = Import(spec);
  ASSERT_NE(part, nullptr);
  CMiniPartPin* added = part->FindPartPinByName("a1");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->m_symbolPinName, "a1");
  EXPECT_EQ(added->m_modelPinName, "");
  EXPECT_EQ(added->m_part, part);
  // Model pin 2 has its part pin: its symbol pin is the CADSTAR pin now.
  EXPECT_EQ(part->FindPartPinByModelPinName("2")->m_symbolPinName, "x2");
  const CSymbol* symbol = TableSymbol(part->m_symbolname);
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->GetPin(0)->GetName(), "A1") << "the symbol pin keeps its name";
  EXPECT_EQ(part->m_cadstarPinMap, "a1 IN x2 2");
}

TEST_F(CadstarComponentTest, TheCadstarAliasTiesPinsToPads) {
  struct Case {
    const char* pin;
    bool withAlias;
    const char* tiedPartPin;  // the part pin renamed, "" none
  };
  // Pin 2 is pad B through the alias (part pin 2); pin 7 has no pad; "a" is pad A only by the
  // alias, which the package without alias does not have.
  const Case cases[] = {{"2", true, "2"}, {"7", true, ""}, {"A", false, "1"}, {"A", true, ""}};
  for (const Case& c : cases) {
    CCktDoc fresh;
    const bool withAlias = c.withAlias;
    // Without the alias, CADSTAR pin A is matched to pad A by name, so part pin 1, which sits on
    // that pad, takes the symbol pin "a". With the alias only the numbers 1 and 2 lead to pads, so
    // the same pin A ties nothing and both part pins keep their names.
    definitions["RES"] = [withAlias] { return TwoPinDefinition("Resistor", "RES400", withAlias); };
    FakeComponent spec = Component(1, "");
    spec.partName = "RES";
    spec.pins = {{c.pin, 0, 0}};
    fresh.ImportCadstarComponent(design.Component(spec), 0);
    ASSERT_EQ(fresh.parts.GetSize(), 1);
    auto* part = static_cast<CPart*>(fresh.parts.GetElement(0));
    auto* instance = dynamic_cast<CPartPackage*>(part->GetPartPackage());
    ASSERT_NE(instance, nullptr);
    // The import stores a tied pin name in lower case, so the expected name is lowered as well.
    const std::string name = platform::AsciiLower(c.pin);
    for (const char* partPin : {"1", "2"}) {
      const bool tied = std::string(partPin) == c.tiedPartPin;
      EXPECT_EQ(part->FindPartPinByName(partPin)->m_symbolPinName, tied ? name : std::string(partPin))
          << c.pin << " alias " << c.withAlias << " part pin " << partPin;
      const CPackagePin* pad = instance->FindPinByPadName(partPin[0] == '1' ? "A" : "B");
      ASSERT_NE(pad, nullptr);
      // The pad has to follow the part pin: both carry the new name, or both keep the old one.
      EXPECT_EQ(pad->m_partPinName, tied ? name : std::string(partPin)) << c.pin << " pad of " << partPin;
    }
  }
}

TEST_F(CadstarComponentTest, SymbolsGoUnderTheirNameOrTheTablesConflictName) {
  FakeComponent first = Component(1, "");
  first.partName = "OPAMP";
  CPart* a = Import(first);
  FakeComponent second = first;
  second.refDes = "U2";
  // The line now goes up instead of to the right. The part name is the same but the drawing
  // differs, so the symbol cannot share the entry OPAMP and gets OPAMP_1.
  second.figures = {{{0, 0, 1}, {0, 254000, 2}}};
  CPart* b = Import(second);
  FakeComponent named = first;
  named.refDes = "U3";
  // The qvSymbol attribute goes before the part name, so this symbol gets an entry of its own
  // although its drawing equals the first one.
  named.attributes = {{"qvSymbol", "TRIANGLE"}};
  CPart* c = Import(named);
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a->m_symbolname, "OPAMP");
  EXPECT_EQ(b->m_symbolname, "OPAMP_1");
  EXPECT_EQ(c->m_symbolname, "TRIANGLE");
  ASSERT_NE(TableSymbol("OPAMP"), nullptr);
  ASSERT_NE(TableSymbol("OPAMP_1"), nullptr);
  EXPECT_FALSE(TableSymbol("OPAMP")->IsSameGraphics(*TableSymbol("OPAMP_1")));
  // The same drawing again shares the entry.
  FakeComponent again = first;
  again.refDes = "U4";
  EXPECT_EQ(Import(again)->m_symbolname, "OPAMP");
}

TEST_F(CadstarComponentTest, APartJoinsOnlyItsOwnInstanceWhateverWasPlacedLast) {
  definitions["RES"] = [] { return TwoPinDefinition("Resistor", "RES400"); };
  FakeComponent spec = Component(1, "");
  spec.partName = "RES";
  CPart* first = Import(spec);
  ASSERT_NE(first, nullptr);
  auto* recent = dynamic_cast<CPartPackage*>(first->GetPartPackage());
  ASSERT_NE(recent, nullptr);
  // Sets the first part's instance as the recent one, the state in which a newly placed part might
  // be put into it. The import must make a second instance all the same.
  doc.SetRecentPart(first, recent);
  spec.refDes = "R2";
  CPart* second = Import(spec);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second->GetPartPackage(), recent);
  EXPECT_EQ(recent->Parts(), std::vector<CPart*>{first});
  EXPECT_EQ(doc.partPackages.GetSize(), 2);
}

TEST_F(CadstarComponentTest, TheImportCallsOnlyTheTabledMembersAndReleasesEveryObject) {
  definitions["RES"] = [] { return TwoPinDefinition("Resistor", "RES400"); };
  FakeComponent one = Component(1, "");
  one.partName = "RES";
  one.attributes = {{"VALUE", "1k"}, {"qvModel", "R"}};
  one.pins = {{"1", 0, 0}, {"2", 254000, 0}};
  // The figures mix point types 1, 6, 2 and 3, and the second one does not begin with type 1.
  one.figures = {{{0, 0, 1}, {10, 0, 6}, {20, 0, 6}}, {{0, 0, 2}, {5, 5, 3}}};
  FakeComponent two = Component(4, "gnd");
  Import(one);
  Import(two);
  using Member = std::tuple<std::string, CadstarDispId, CadstarCallKind>;
  constexpr auto M = CadstarCallKind::kMethod;
  constexpr auto P = CadstarCallKind::kPropertyGet;
  const std::set<Member> table = {
      {"component", 1, P}, {"component", 17, M}, {"component", 30, M}, {"component", 14, M},
      {"component", 9, M}, {"component", 6, M},  {"component", 21, M}, {"attributes", 3, M},
      {"attributes", 4, M}, {"attribute", 2, M}, {"attribute", 1, P},  {"pins", 3, M},
      {"pins", 4, M},      {"pin", 8, M},        {"pin", 2, M},        {"pin", 3, M},
      {"figures", 3, M},   {"figures", 2, M},    {"figure", 3, M},     {"figure", 2, M},
      {"point", 1, M},     {"point", 2, M},      {"point", 3, M}};
  // Compared in both directions: each recorded call must be in the table, and each table entry
  // must have been used. An extra call fails inside the loop, a call no longer made fails at the
  // comparison after it.
  std::set<Member> used;
  for (const RecordedCall& call : design.log->calls) {
    const Member member{call.object, call.id, call.kind};
    EXPECT_TRUE(table.count(member)) << call.object << " " << call.id;
    used.insert(member);
    // Id 2 means something else on an attribute or a pin, so the object's kind has to be tested
    // along with it.
    if (call.id == 2 && (call.object == "figures" || call.object == "figure")) {
      EXPECT_EQ(call.byReference, 1) << "a walk passes one object place";
    }
  }
  EXPECT_EQ(used, table) << "both components read every member";
  EXPECT_EQ(design.log->alive, 0);
  EXPECT_EQ(doc.parts.GetSize(), 2);
}

TEST_F(CadstarComponentTest, AFailingCallLeavesNothingOfTheComponent) {
  definitions["RES"] = [] { return TwoPinDefinition("Resistor", "RES400"); };
  FakeComponent spec = Component(1, "");
  spec.partName = "RES";
  spec.pins = {{"1", 0, 0}, {"2", 254000, 0}};
  // One part is imported in full before anything fails. The counts of 1 below then show two
  // things: the failed component left nothing behind, and the earlier part was not taken away with
  // it.
  CPart* kept = Import(spec);
  ASSERT_NE(kept, nullptr);
  const auto symbols = doc.m_symbols.size();
  struct Case {
    const char* object;
    CadstarDispId id;
  };
  // The failures go from a member of the component down to a point within a figure, so the import
  // is stopped with different numbers of objects in hand.
  const Case failures[] = {{"component", 9}, {"pin", 3}, {"figure", 2}, {"point", 3}};
  for (const Case& f : failures) {
    const std::string object = f.object;
    const CadstarDispId id = f.id;
    // The name and id are captured by value. Making the component calls no member, so the failure
    // comes from within the import and not from the set-up.
    design.log->failWhen = [object, id](const RecordedCall& call) {
      return call.object == object && call.id == id;
    };
    asked.clear();
    spec.refDes = "R9";
    spec.figures = {{{0, 0, 1}, {0, 999, 2}}};
    EXPECT_THROW(doc.ImportCadstarComponent(design.Component(spec), 0), CadstarError) << object;
    EXPECT_EQ(design.log->alive, 0) << object;
    EXPECT_EQ(doc.parts.GetSize(), 1) << object;
    EXPECT_EQ(doc.partPackages.GetSize(), 1) << object;
    EXPECT_EQ(doc.m_symbols.size(), symbols) << object;
    // The look-up comes after all reading, so a component that fails to be read never reaches it.
    EXPECT_TRUE(asked.empty()) << "no definition is looked up for it";
  }
  EXPECT_EQ(Parts(), std::vector<CPart*>{kept});
}

TEST_F(CadstarComponentTest, AFailedDesignLetsGoOfTheInstanceOfEachPartItTakesBack) {
  // The instance holds its package: the package's count shows whether the instance was freed.
  CPackage* package = nullptr;
  // The test takes a reference of its own on the package before handing the definition over.
  // Without it the package could be freed during the import, and its count could not be read at
  // the end.
  definitions["RES"] = [&package] {
    CPartTemplate* definition = TwoPinDefinition("Resistor", "RES400");
    package = dynamic_cast<CPackage*>(definition->GetPackage());
    package->Retain();
    return definition;
  };
  FakeComponent r1 = Component(1, "");
  r1.refDes = "R1";
  r1.partName = "RES";
  r1.pins = {{"1", 0, 0}, {"2", 254000, 0}};
  FakeComponent r2 = r1;
  r2.refDes = "R2";
  const CadstarRef application = design.Application([&] { return design.Design({r1, r2}, {}); });
  // The second component fails once the first is in the document with its instance.
  design.log->failWhen = [](const RecordedCall& call) {
    // Index 1 is the second component. Item 0 has been answered and imported by then, so there is
    // a finished part with an instance to take back.
    return call.object == "components" && call.id == cadstar::kDesignListItem &&
           call.integers == std::vector<std::int32_t>{1};
  };
  CadstarImported added;
  EXPECT_THROW(ReadCadstarDesign(doc, application, added), CadstarError);
  EXPECT_TRUE(Parts().empty());
  EXPECT_EQ(doc.partPackages.GetSize(), 0);
  ASSERT_NE(package, nullptr);
  // Had the instance or the definition been left over, its reference would push the count above 1.
  EXPECT_EQ(package->GetRefCount(), 1) << "only the test holds the package";
  package->Release();
}

}  // namespace
}  // namespace skemora
