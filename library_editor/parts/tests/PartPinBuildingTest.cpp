// Template pins and part pins built from a part's symbol and model, their expansion over the
// sections, the pad numbering, and a part made from a symbol and a model.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PartDefinitionFixture.h"
#include "kettrin/PartDefinition.h"

namespace {

using namespace partdeftest;
using skemora::CPartTemplate;

// A quad gate: symbol pins A, B, Y, VCC, GND; model pins A, B, Y; VCC and GND common.
std::unique_ptr<CPartTemplate> QuadGate() {
  // Only template pins are set up; partPins stays empty until SyncPartPins expands them over the
  // four sections. VCC and GND have no model pin and are marked common.
  auto part = std::make_unique<CPartTemplate>();
  part->deviceName = "QUAD";
  part->partsPerPackage = 4;
  part->SetSymbol(SymbolWithPins({"A", "B", "Y", "VCC", "GND"}));
  part->SetBehavior(ModelWithPins({{"A", "A"}, {"B", "B"}, {"Y", "Y"}}));
  for (const char* n : {"A", "B", "Y"}) AddTemplatePin(*part, n, n);
  AddTemplatePin(*part, "VCC", "", true, 0);
  AddTemplatePin(*part, "GND", "", true, 0);
  return part;
}

TEST(PartPinBuilding, SectionsRepeatTheTemplatePinsAndCommonOnesComeOnce) {
  auto part = QuadGate();
  kettrin::SyncPartPins(*part);
  // Each line is symbol pin, model pin, section and pad. Section A brings all five pins and B, C
  // and D three each, so 5 + 3 * 3 = 14; the common pins are listed under A on this first run.
  EXPECT_EQ(PinLines(*part),
            "A/A/A/\nB/B/A/\nY/Y/A/\nVCC//A/\nGND//A/\n"
            "A/A/B/\nB/B/B/\nY/Y/B/\n"
            "A/A/C/\nB/B/C/\nY/Y/C/\n"
            "A/A/D/\nB/B/D/\nY/Y/D/\n");

  // Fewer sections: the pins of C and D go, but a pad no symbol pin shows stays.
  AddPartPin(*part, "", "C", "14");
  part->partsPerPackage = 2;
  kettrin::SyncPartPins(*part);
  // Now 5 + 3 pins are left plus the bare pad 14, which has no symbol pin and so does not count as
  // surplus of section C. The common pins that already exist now carry COM as their section.
  EXPECT_EQ(PinLines(*part),
            "A/A/A/\nB/B/A/\nY/Y/A/\nVCC//COM/\nGND//COM/\n"
            "A/A/B/\nB/B/B/\nY/Y/B/\n"
            "//C/14\n");
  // Each pin stores its own position in the list, and this must be right again after pins were
  // removed from the middle.
  for (int i = 0; i < part->partPins.GetSize(); ++i)
    EXPECT_EQ(part->partPins.GetAt(i)->GetListIndex(), i);
}

TEST(PartPinBuilding, ExistingPinsKeepTheirPadsWhenTheTemplateChanges) {
  auto part = QuadGate();
  part->partsPerPackage = 1;
  kettrin::SyncPartPins(*part);
  // The pad is set by hand on the built pin and exists nowhere in the template, so a sync that
  // made the pins anew would lose it.
  part->partPins.GetAt(0)->m_packagePins = "1";
  // Since the model pin name changes, the existing pin has to be recognised by something else for
  // its pad to survive.
  part->templatePins.GetAt(0)->m_modelPinName = "A2";
  kettrin::SyncPartPins(*part);
  EXPECT_EQ(part->partPins.GetAt(0)->m_modelPinName, "A2");
  EXPECT_EQ(part->partPins.GetAt(0)->m_packagePins, "1");
  EXPECT_EQ(part->partPins.GetSize(), 5);
}

TEST(PartPinBuilding, ModelPinsMatchSymbolPinsBySecondNameThenByName) {
  CPartTemplate part;
  part.partsPerPackage = 1;
  part.SetSymbol(SymbolWithPins({"IN", "out", "EXTRA1", "EXTRA2"}));
  // "2" has a second name that names no symbol pin, but its pin name ("OUT") does.
  part.SetBehavior(ModelWithPins({{"1", "in"}, {"OUT", "nothing"}}));
  // Names match regardless of case. Model pin 1 reaches symbol pin IN through its second name, and
  // OUT reaches out through its own name. The two extra symbol pins find no partner and become
  // inactive template pins.
  kettrin::BuildPins(part);
  ASSERT_EQ(part.templatePins.GetSize(), 4);
  std::string lines;
  for (const skemora::CElementInList* e : part.templatePins.Slots()) {
    const auto* pin = static_cast<const skemora::CMiniPartPin*>(e);
    lines += pin->m_symbolPinName + "/" + pin->m_modelPinName + "/" + std::to_string(pin->m_active) + "\n";
  }
  // A matched template pin takes the model's spelling of the symbol pin name: in instead of IN,
  // OUT instead of out.
  EXPECT_EQ(lines, "in/1/1\nOUT/OUT/1\nEXTRA1//0\nEXTRA2//0\n");
  EXPECT_EQ(PinLines(part), "in/1/A/\nOUT/OUT/A/\nEXTRA1//A/\nEXTRA2//A/\n");
  // A newly built part pin gets the type PAS; the next test shows that existing pins are not given
  // it.
  EXPECT_EQ(part.partPins.GetAt(0)->m_type, "PAS");
}

TEST(PartPinBuilding, APartWithPinsOnlyHasItsTemplateRebuiltAgainstTheModel) {
  CPartTemplate part;
  part.partsPerPackage = 1;
  part.SetSymbol(SymbolWithPins({"IN", "OUT"}));
  part.SetBehavior(ModelWithPins({{"in", "IN"}, {"out", "OUT"}}));
  skemora::CPartPin* in = AddPartPin(part, "IN", "A", "3", "in");
  in->m_type = "IN";
  in->m_name = "first";
  AddPartPin(part, "OUT", "A", "6", "out");
  // Derives the template from the part pins, which so far are all the part has.
  kettrin::RebuildTemplatePins(part);
  // This template pin matches neither symbol nor model, so BuildPins must drop it and end with
  // two.
  AddTemplatePin(part, "GONE", "nosuch");
  kettrin::BuildPins(part);
  EXPECT_EQ(part.templatePins.GetSize(), 2);
  EXPECT_EQ(part.partPins.GetAt(0)->m_type, "IN");
  EXPECT_EQ(part.partPins.GetAt(0)->m_name, "first");
  // The empty type stays empty, because BuildPins updates existing pins instead of replacing them.
  EXPECT_EQ(part.partPins.GetAt(1)->m_type, "");
  EXPECT_EQ(PinLines(part), "IN/in/A/3\nOUT/out/A/6\n");
}

TEST(PartPinBuilding, TemplatePinsFromTheSymbolTakeTheModelPinsOfTheirNames) {
  CPartTemplate part;
  part.SetSymbol(SymbolWithPins({"IN", "OUT"}));
  // The third value is the active state, which the template pin takes over along with the name n1.
  // OUT has no model pin and gets an empty name.
  part.SetBehavior(ModelWithPins({{"n1", "IN", 1}}));
  kettrin::BuildTemplatePinsFromSymbol(part);
  ASSERT_EQ(part.templatePins.GetSize(), 2);
  EXPECT_EQ(part.templatePins.GetAt(0)->m_modelPinName, "n1");
  EXPECT_EQ(part.templatePins.GetAt(0)->m_active, 1);
  EXPECT_EQ(part.templatePins.GetAt(1)->m_modelPinName, "");
  EXPECT_EQ(PinLines(part), "IN/n1/A/\nOUT//A/\n");
}

TEST(PartPinNumbering, PadsFromAListAndFromPositions) {
  CPartTemplate part;
  AddPartPin(part, "IN", "A", "", "IN");
  AddPartPin(part, "OUT", "A", "", "OUT");
  // The position in the list is the pad, counted from 0: the empty entry holds place 0, IN gets 1
  // and OUT gets 2. The last entry names no pin and changes nothing.
  kettrin::NumberPinsFromList(part, {"", "IN", "OUT", "nope"});
  EXPECT_EQ(PinLines(part), "IN/IN/A/1\nOUT/OUT/A/2\n");

  CPartTemplate three;
  AddPartPin(three, "A", "A");
  AddPartPin(three, "B", "A", "7");
  AddPartPin(three, "C", "A");
  // An empty pad gets the pin's position counted from 0, so A becomes 0 and C becomes 2, while B
  // keeps its 7. The result is 3, although only two pins were given a pad.
  EXPECT_EQ(kettrin::NumberUnnumberedPins(three), 3);
  EXPECT_EQ(PinLines(three), "A//A/0\nB//A/7\nC//A/2\n");
}

TEST(PartConstruction, FromASymbolAndAModelWithItsPinsBuilt) {
  skemora::CBehavior* model = ModelWithPins({{"in", "IN"}, {"out", "OUT"}});
  model->title = "AMP";
  model->dbID = 20;
  model->category = "Amplifiers";
  model->keywords = "op amp";
  model->categoryID = 4;
  auto symbol = SymbolWithPins({"IN", "OUT"}, "AMPSYM");
  symbol->symbolID = 3;
  // Name, category and keywords come from the model, the symbol's name and id from the symbol. The
  // symbol is moved in, the model passed as a plain pointer.
  std::unique_ptr<CPartTemplate> part(kettrin::MakePartDefinition(std::move(symbol), model));
  EXPECT_EQ(part->deviceName, "AMP");
  EXPECT_EQ(part->modelID, 20);
  EXPECT_EQ(part->symbolName, "AMPSYM");
  EXPECT_EQ(part->symbolID, 3);
  EXPECT_EQ(part->category, "Amplifiers");
  EXPECT_EQ(part->keywords, "op amp");
  EXPECT_EQ(part->categoryID, 4);
  EXPECT_EQ(part->GetSymbol()->owner, part.get());
  // The part holds the only reference to the model, so the test must not release it.
  EXPECT_EQ(model->GetRefCount(), 1);
  EXPECT_EQ(PinLines(*part), "IN/in/A/\nOUT/out/A/\n");

  // With neither symbol nor model both ids are -1, meaning none, and no pins are built.
  std::unique_ptr<CPartTemplate> bare(kettrin::MakePartDefinition(nullptr, nullptr));
  EXPECT_EQ(bare->symbolID, -1);
  EXPECT_EQ(bare->modelID, -1);
  EXPECT_EQ(bare->partPins.GetSize(), 0);
}

TEST(PartConstruction, InitKeepsTheSymbolAndLetsTheRestGo) {
  CPartTemplate part;
  part.SetSymbol(SymbolWithPins({"A"}));
  skemora::CBehavior* model = ModelWithPins({});
  // An extra reference for the test: Init drops the part's own, and without this one the model
  // would be gone before its count is checked.
  model->Retain();
  part.SetBehavior(model);
  part.SetID(5);
  part.deviceName = "D";
  part.refRoot = "U";
  // Set to 0 so that the later 1 shows that Init resets it.
  part.isDevice = 0;
  part.Init();
  EXPECT_NE(part.GetSymbol(), nullptr);
  EXPECT_EQ(part.GetBehavior(), nullptr);
  EXPECT_EQ(model->GetRefCount(), 1);
  EXPECT_EQ(part.GetID(), -1);
  EXPECT_TRUE(part.deviceName.empty());
  EXPECT_TRUE(part.refRoot.empty());
  EXPECT_EQ(part.isDevice, 1);
  // Gives back the last reference, the one taken above.
  model->Release();
}

}  // namespace
