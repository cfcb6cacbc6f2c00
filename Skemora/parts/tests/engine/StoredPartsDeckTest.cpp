// Parts of the rectifier and the common-emitter stage stored in a parts database with their
// behaviours, process models and symbols, placed again from the part templates restored by
// device name: the parts equal the stored ones, and the circuits drawn from them give the deck
// bodies of the originals and the same values through the engine library over ngspice.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "EngineDecks.h"
#include "PartsDbFixture.h"
#include "platform/TestSupport.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CCktDoc.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPart.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CSourceBehavior.h"
#include "skemora/CSymbol.h"
#include "skemora/DeviceTypes.h"
#include "skemora/PartsContext.h"
#include "skemora/TLine.h"
#include "skemora/TemplateRestore.h"

namespace skemora {
namespace {

using namespace enginedeck;

// Draws two small circuits twice, once from parts built in code and then stored in the parts
// database, once from parts restored by device name, and checks that both give the same deck body
// and simulated values. The drawing functions run unchanged in either mode because Drawn hides the
// difference: its value setters do nothing on a restored circuit, so values there can only come
// from the database. Bodies keeps the needed order: draw, take the deck, store the parts, then
// draw again and compare parts by reference name. A third test takes a macro-model part through
// the same store and restore without a deck.
std::string DeviceName(const std::string& name) { return "DEV_" + name; }

// A circuit drawn in code: from new parts (which are then stored), or from parts placed from
// the templates the parts database gives for their device names.
struct Drawn {
  // Only the original adds symbols to its document, so nothing in this struct supplies the symbol
  // of a restored part; ExpectSamePart then checks that one can be loaded.
  explicit Drawn(bool fromDatabase) : restored(fromDatabase) {
    if (restored) return;
    Symbol("RES", {"1", "2"});
    Symbol("SRC", {"+", "-"});
    Symbol("DIODE", {"A", "K"});
    Symbol("NPN", {"C", "B", "E"});
    Symbol("GND", {"g"});
  }

  // Gives each symbol a line besides its pins, so that ExpectSameGraphics has a drawn shape to
  // compare. The line is 32 units long per pin: 64 for RES, 96 for NPN. It is added to a local
  // CSymbol, so ReplaceSymbol is needed to bring it into the document.
  void Symbol(const std::string& title, const std::vector<std::string>& pins) {
    testing::AddSymbol(doc, title, pins);
    CSymbol symbol;
    ASSERT_TRUE(doc.GetSymbolByName(title, symbol));
    symbol.InsertGraphicObject(-1, new TLine(0, 8, 32 * static_cast<int>(pins.size()), 8));
    doc.ReplaceSymbol(symbol);
  }

  // In restored mode only the name is used; symbol, type and pins are ignored because the template
  // has to bring them. Returns null, with a failure recorded, when the template yields no part.
  CPart* Part(const std::string& name, const std::string& symbol, const char* type,
              const std::vector<std::string>& pins) {
    CPart* part = nullptr;
    if (restored) {
      CPartTemplate definition;
      EXPECT_TRUE(definition.RestoreFull(DeviceName(name))) << name;
      std::unique_ptr<CPart> placed = definition.CreatePart(&doc);
      EXPECT_NE(placed, nullptr) << name;
      if (!placed) return nullptr;
      part = placed.release();
      // The template was found by device name, so the part is given its own name here; Bodies
      // pairs it with its original by this name.
      part->SetRefName(name);
      part->SetUniqueName(name);
      CCktDoc::AddToSharedList(doc.parts, part);
      // As a part placed by the user: its process model enters the circuit's list.
      doc.ResolveModelConflicts(part);
    } else {
      part = new CPart(&doc);
      CBehavior* behavior = testing::DeviceBehavior(type);
      behavior->title = name;
      behavior->refname = name;
      testing::PlaceNamedPart(doc, part, name, symbol, CPoint{}, behavior, pins);
      // This title is the key RestoreFull looks up later: R1 is stored as DEV_R1.
      part->m_parttitle = DeviceName(name);
      part->m_category = "Stored parts";
      part->m_description = "the " + name + " of the test circuits";
      // The first letter of the name, so RB1 gives R and VCC gives V.
      part->m_refroot = name.substr(0, 1);
    }
    // Parts stand in a row at x = 384, 768 and so on. Both modes call Part in the same order, so a
    // restored part lands where its original did. The position is set before the pin locations and
    // vertices are brought up to date.
    part->position = CPoint{next_ += 384, 0};
    part->UpdateExtPinLocations();
    part->AttachPinVertices(&doc);
    return part;
  }

  // What only the original circuit sets: the database brings it to the restored one.
  void Value(CPart* part, int id, const std::string& text) {
    if (!restored) SetValue(part->GetBehavior(), id, text);
  }
  void Param(CPart* part, const char* name, const std::string& text) {
    // The part must have a CSourceBehavior, since the result of the cast is dereferenced directly.
    if (!restored) dynamic_cast<CSourceBehavior*>(part->GetBehavior())->SetParamByName(name, text);
  }
  void Sine(CPart* part) {
    if (!restored)
      dynamic_cast<CSourceBehavior*>(part->GetBehavior())->SelectTransient(CTransient::kSinusoidal);
  }
  // Sets both the model itself and the behaviour's modelname, which must agree. On a restored
  // circuit the model has to arrive with the part.
  void Model(CPart* part, const std::string& name, const std::string& typeName, int modelClass,
             std::initializer_list<std::pair<const char*, const char*>> values) {
    if (restored) return;
    part->GetBehavior()->SetProcessModel(ProcessModel(doc, name, typeName, modelClass, values));
    part->GetBehavior()->modelname = name;
  }

  // Pin numbers count from 0 in the order of the pin list given to Part, so for Q1 0 is C, 1 is B
  // and 2 is E.
  void Join(CPart* p, int a, CPart* q, int b) { testing::JoinPins(doc, p, a, q, b); }
  static void Name(CPart* p, int a, const std::string& name) { testing::NameNet(p, a, name); }

  CCktDoc doc;
  bool restored;

 private:
  std::int32_t next_ = 0;
};

// A 5 V, 1 kHz sine drives the 1k load R1 through D1. The nets on either side of the diode are
// named "in" and "out", so the deck has fixed names for them.
void Rectifier(Drawn& c) {
  CPart* ground = c.Part("GND1", "GND", "GROUND", {"g"});
  CPart* v = c.Part("V1", "SRC", "VSOURCE", {"+", "-"});
  c.Sine(v);
  c.Param(v, "Va", "5");
  c.Param(v, "Freq", "1k");
  CPart* d = c.Part("D1", "DIODE", "DIODE", {"A", "K"});
  c.Model(d, "dmod", "D", 2, {{"is", "1e-14"}, {"n", "1"}});
  CPart* r = c.Part("R1", "RES", "RESISTOR", {"1", "2"});
  c.Value(r, 1, "1k");
  c.Join(v, 0, d, 0);
  c.Join(d, 1, r, 0);
  c.Join(r, 1, ground, 0);
  c.Join(v, 1, ground, 0);
  Drawn::Name(v, 0, "in");
  Drawn::Name(d, 1, "out");
}

// RB1 and RB2 divide 12 V to 12 * 10 / 57, about 2.1 V before base current. With some 0.65 V from
// base to emitter, RE carries about 1.3 mA, RC drops about 6 V, and the collector sits a little
// under 6 V. Changing any resistor moves this operating point.
void CommonEmitter(Drawn& c) {
  CPart* ground = c.Part("GND2", "GND", "GROUND", {"g"});
  CPart* v = c.Part("VCC", "SRC", "VSOURCE", {"+", "-"});
  c.Param(v, "dc", "12");
  c.Param(v, "V", "12");
  const auto resistor = [&](const std::string& name, const char* value) {
    CPart* r = c.Part(name, "RES", "RESISTOR", {"1", "2"});
    c.Value(r, 1, value);
    return r;
  };
  CPart* r1 = resistor("RB1", "47k");
  CPart* r2 = resistor("RB2", "10k");
  CPart* rc = resistor("RC", "4.7k");
  CPart* re = resistor("RE", "1k");
  CPart* q = c.Part("Q1", "NPN", "BJT", {"C", "B", "E"});
  c.Model(q, "qmod", "NPN", 3, {{"bf", "100"}, {"is", "1e-14"}});
  c.Join(v, 0, r1, 0);
  c.Join(v, 0, rc, 0);
  c.Join(r1, 1, q, 1);
  c.Join(r2, 0, q, 1);
  c.Join(rc, 1, q, 0);
  c.Join(re, 0, q, 2);
  c.Join(r2, 1, ground, 0);
  c.Join(re, 1, ground, 0);
  c.Join(v, 1, ground, 0);
  Drawn::Name(v, 0, "vcc");
  Drawn::Name(q, 0, "c");
  Drawn::Name(q, 1, "b");
  Drawn::Name(q, 2, "e");
}

// Slots can be empty or hold elements that are not parts; the IsPart test is what makes the cast
// valid. The pointers stay the document's own.
std::vector<CPart*> PartsOf(CCktDoc& doc) {
  std::vector<CPart*> parts;
  for (CElementInList* e : doc.parts.Slots())
    if (e && e->IsPart()) parts.push_back(static_cast<CPart*>(e));
  return parts;
}

// One entry per pin in slot order, so a changed order shows as a difference as well as a changed
// name. A pin whose three names are all A gives "A/A/A ".
std::string PinsText(const CPart& part) {
  std::string text;
  for (CElementInList* e : part.GetPartPins().Slots())
    if (const auto* pin = static_cast<const CMiniPartPin*>(e))
      text += pin->m_name + "/" + pin->m_symbolPinName + "/" + pin->m_modelPinName + " ";
  return text;
}

// Every graphic of one symbol equals the graphic at its place in the other.
void ExpectSameGraphics(const CSymbol& a, const CSymbol& b) {
  ASSERT_EQ(a.GetDrawCount(), b.GetDrawCount()) << a.GetTitle();
  // Each match is taken out of this list, so two equal graphics in one symbol need two in the
  // other. With equal counts, the symbols match whatever order their graphics are listed in.
  std::vector<const TGraphicObject*> unmatched(b.GetDrawList().begin(), b.GetDrawList().end());
  for (const TGraphicObject* g : a.GetDrawList()) {
    auto at = std::find_if(unmatched.begin(), unmatched.end(),
                           [&](const TGraphicObject* h) { return h && g->IsEqual(*h); });
    EXPECT_NE(at, unmatched.end()) << a.GetTitle() << " graphic " << g->GetShapeType();
    if (at != unmatched.end()) unmatched.erase(at);
  }
}

// A part placed from the database equals the part stored.
void ExpectSamePart(CPart& part, CPart& back) {
  EXPECT_EQ(back.m_parttitle, part.m_parttitle);
  EXPECT_EQ(back.m_refroot, part.m_refroot);
  EXPECT_EQ(back.m_description, part.m_description);
  EXPECT_EQ(back.m_category, part.m_category);
  EXPECT_EQ(PinsText(back), PinsText(part));
  CSymbol mine, theirs;
  ASSERT_TRUE(part.LoadSymbol(mine));
  ASSERT_TRUE(back.LoadSymbol(theirs));
  ExpectSameGraphics(mine, theirs);
  ASSERT_NE(back.GetBehavior(), nullptr);
  // The pointers are dereferenced so that typeid compares the actual behaviour classes.
  EXPECT_EQ(typeid(*back.GetBehavior()), typeid(*part.GetBehavior()));
  // A source keeps its waveform in its own fields; the values mirror them only once stored.
  if (!back.GetBehavior()->IsSource()) {
    EXPECT_FALSE(back.GetBehavior()->ValuesDiffer(*part.GetBehavior()));
  }
  // Checked for sources too, so it covers their parameters where ValuesDiffer is passed over.
  EXPECT_EQ(back.GetBehavior()->WriteDeviceParams(0, true, false),
            part.GetBehavior()->WriteDeviceParams(0, true, false));
  const auto* model = dynamic_cast<CPrimitiveBehavior*>(part.GetBehavior());
  const auto* modelBack = dynamic_cast<CPrimitiveBehavior*>(back.GetBehavior());
  // Parts without a process model, such as the resistors, have nothing to compare here.
  if (model && model->processModel) {
    ASSERT_TRUE(modelBack && modelBack->processModel);
    EXPECT_EQ(modelBack->processModel->GetSpiceText(false),
              model->processModel->GetSpiceText(false));
  }
}

class StoredPartsDeck : public partsdbtest::ConnectedPartsDbTest {
 protected:
  void SetUp() override {
    // The base class goes first, since the database used below comes from it.
    ConnectedPartsDbTest::SetUp();
    TemplateRestores().restoreBehaviorDB = RestoreBehaviorByID;
    // The category the parts are stored under, a branch of the category tree.
    Sql("INSERT INTO categories (id, name) VALUES (1, 'root'), (2, 'Stored parts');"
        "INSERT INTO [category parents] (parentID, childID, position) VALUES (1, 2, 0);");
    // Loaded after the inserts, so that the tree includes the new category.
    ASSERT_TRUE(pdb->LoadCategoryTree());
  }

  // The body of the circuit as drawn, after its parts were stored, and that of the circuit
  // drawn again from the restored parts; each restored part compared with its original.
  std::pair<std::string, std::string> Bodies(const std::function<void(Drawn&)>& draw) {
    Drawn original(false);
    draw(original);
    EXPECT_TRUE(original.doc.GenWireList(0, 1, 0));
    // Taken before the parts are stored, as storing brings a source's values into line with its
    // waveform fields.
    const std::string body = original.doc.GetDeckBody(true, false, 0, true, false);
    // Category 2 is the "Stored parts" row inserted by SetUp.
    for (CPart* part : PartsOf(original.doc))
      EXPECT_TRUE(part->StoreDB(*pdb->GetPartsSet(), 2, false)) << part->GetRefName();
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(platform::testing::Messages().messages.empty())
        << platform::testing::Messages().Texts().front();

    Drawn again(true);
    draw(again);
    EXPECT_TRUE(again.doc.GenWireList(0, 1, 0));
    const std::string restoredBody = again.doc.GetDeckBody(true, false, 0, true, false);
    std::map<std::string, CPart*> restored;
    for (CPart* part : PartsOf(again.doc)) restored[part->GetRefName()] = part;
    for (CPart* part : PartsOf(original.doc)) {
      SCOPED_TRACE(part->GetRefName());
      // A name missing from the map gives a null pointer here, which is reported below.
      CPart* back = restored[part->GetRefName()];
      if (!back) {
        ADD_FAILURE() << "not restored";
        continue;
      }
      ExpectSamePart(*part, *back);
    }
    return {body, restoredBody};
  }
};

TEST_F(StoredPartsDeck, TheRectifierFromStoredPartsPassesThePositiveHalvesAsTheOriginal) {
  const auto [original, fromDatabase] = Bodies(Rectifier);
  EXPECT_EQ(fromDatabase, original);
  // Equal bodies could still share one mistake, so each is also simulated against the expected
  // values.
  ExpectHalfWaveRectified(original);
  ExpectHalfWaveRectified(fromDatabase);
}

TEST_F(StoredPartsDeck, TheCommonEmitterStageFromStoredPartsSitsAtTheOriginalsOperatingPoint) {
  const auto [original, fromDatabase] = Bodies(CommonEmitter);
  EXPECT_EQ(fromDatabase, original);
  ExpectCommonEmitterBias(original);
  ExpectCommonEmitterBias(fromDatabase);
}

TEST_F(StoredPartsDeck, AMacroModelPartComesBackWithItsSubcircuit) {
  Drawn original(false);
  original.Symbol("AMP", {"in", "out"});
  // Built by hand rather than through Part, because the behaviour needs its own subcircuit text.
  auto* part = new CPart(&original.doc);
  auto* amp = new CMacroBehavior;
  amp->deviceType = 35;
  amp->title = "AMP1";
  amp->modelname = "amp";
  amp->text = ".subckt amp in out\nR1 in out 1k\n.ends\n";
  testing::PlaceNamedPart(original.doc, part, "X1", "AMP", CPoint{}, amp, {"in", "out"});
  part->m_parttitle = DeviceName("X1");
  part->m_category = "Stored parts";
  part->m_description = "a subcircuit amplifier";
  ASSERT_TRUE(part->StoreDB(*pdb->GetPartsSet(), 2, false));

  Drawn again(true);
  // Type and pins can be left empty, as restored mode does not use them.
  CPart* back = again.Part("X1", "AMP", "", {});
  ASSERT_NE(back, nullptr);
  ExpectSamePart(*part, *back);
  const auto* macro = dynamic_cast<CMacroBehavior*>(back->GetBehavior());
  ASSERT_NE(macro, nullptr);
  EXPECT_EQ(macro->text, amp->text);
  EXPECT_EQ(macro->modelname, "amp");
  // The test never sets pinNames on amp itself; the expected names are the part's pins, in the
  // order of the .subckt line.
  EXPECT_EQ(macro->pinNames, (std::vector<std::string>{"in", "out"}));
}

}  // namespace
}  // namespace skemora
