// A selection of a circuit drawn in code written as scrap text, read back by the scrap build
// into another document and written again from what the build handed to the paste.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CLetter.h"
#include "skemora/CParmDefn.h"
#include "skemora/CParseTree.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/CSegment.h"
#include "skemora/CSourceBehavior.h"
#include "skemora/CSymbol.h"
#include "skemora/CVertex.h"
#include "skemora/CTransient.h"
#include "skemora/DeviceTypes.h"
#include "skemora/InstrumentParts.h"
#include "skemora/ReaderContext.h"
#include "skemora/TPointPair.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

using platform::testing::Messages;

int ScrapCount(const CMyObArray& list) {
  int n = 0;
  for (CElementInList* e : list.Slots())
    if (e) ++n;
  return n;
}

std::string ValueTexts(const CBehavior& b) {
  std::string texts;
  for (const CValue* v : b.values) texts += (v ? v->GetText() : std::string("-")) + "|";
  return texts;
}

CPrimitiveModel* ModelTitled(const CCktDoc& doc, const std::string& title, int* count = nullptr) {
  CPrimitiveModel* found = nullptr;
  int n = 0;
  for (CElementInList* e : doc.m_processModels.Slots())
    if (auto* m = dynamic_cast<CPrimitiveModel*>(e); m && m->GetTitle() == title) {
      if (!found) found = m;
      ++n;
    }
  if (count) *count = n;
  return found;
}

// Two resistors, two transistors sharing a process model and its type, a diode with its own
// model, segments on named wires and labels of every kind.
struct ScrapCircuit {
  explicit ScrapCircuit(const std::string& value = "1k", const std::string& is = "1e-14") {
    testing::AddSymbol(doc, "RES", {"1", "2"});
    testing::AddSymbol(doc, "NPN", {"C", "B", "E"});
    testing::AddSymbol(doc, "DIODE", {"A", "K"});
    r1 = Part("R1", "RES", "RESISTOR", {"1", "2"}, {0, 0}, value);
    r2 = Part("R2", "RES", "RESISTOR", {"1", "2"}, {192, 0}, "4.7k");
    r2->m_rotation = 1;
    r2->m_flipx = 1;
    q1 = Part("Q1", "NPN", "BJT", {"C", "B", "E"}, {0, 192});
    q2 = Part("Q2", "NPN", "BJT", {"C", "B", "E"}, {192, 192});
    d1 = Part("D1", "DIODE", "DIODE", {"A", "K"}, {384, 192});
    npn = Model(q1, "Q2N2222", "NPN", "bf", "100");
    q2->GetBehavior()->SetProcessModel(npn);
    Model(d1, "D1N4148", "D", "is", is);
    testing::AddSymbol(doc, "SRC", {"+", "-"});
    testing::AddSymbol(doc, "GND", {"1"});
    testing::AddSymbol(doc, "FOUR", {"1", "2", "3", "4"});
    v1 = Part("V1", "SRC", "VSOURCE", {"+", "-"}, {0, 384});
    Source(v1, CTransient::kPulse);
    v2 = Part("V2", "SRC", "VSOURCE", {"+", "-"}, {192, 384});
    Source(v2, CTransient::kSinusoidal);
    gnd = Part("GND1", "GND", "GROUND", {"1"}, {0, 576});
    w1 = Part<CWattMeter>("W1", "FOUR", "WATTMETER", {"1", "2", "3", "4"}, {192, 576});
    na1 =
        Part<CNetworkAnalyzer>("NA1", "FOUR", "NETWORK_ANALYZER", {"1", "2", "3", "4"}, {384, 576});

    Segment(r1->GetExtPin(1)->GetVertex(), r2->GetExtPin(0)->GetVertex(), "mid");
    CVertex* corner = nullptr;
    doc.CreateVertex(96, 96, corner, false, -1);
    Segment(q1->GetExtPin(0)->GetVertex(), corner, "col \"1\"");

    Label("a \"note\"", 0, 1000);
    Label("in", 10, 1020)->AttachAsNodeName(1, "in", r1->GetExtPin(0));
    Label("V(out)", 20, 1040)->AttachAsNodeVoltage(1, "V(out)", "out", r2->GetExtPin(1));
    Label("I(Q1)", 30, 1060)->AttachToBranchPin(1, q1->GetExtPin(0));
    Label("P(D1)", 40, 1080)->AttachToPart(1, "P(D1)", d1);
  }

  template <class P = CPart>
  CPart* Part(const std::string& name, const std::string& symbol, const std::string& type,
              const std::vector<std::string>& pins, CPoint at, const std::string& value = "") {
    CBehavior* behavior = testing::DeviceBehavior(type);
    behavior->title = name + "_model";
    if (!value.empty()) behavior->SetValueText(value);
    CPart* part = testing::PlaceNamedPart(doc, new P(&doc), name, symbol, at, behavior, pins);
    part->AttachPinVertices(&doc);
    return part;
  }

  void Source(CPart* part, int kind) {
    auto* source = dynamic_cast<CSourceBehavior*>(part->GetBehavior());
    ASSERT_NE(source, nullptr) << part->GetRefName();
    source->SelectTransient(kind);
    source->SetParamByName("dc", "1.5");
    if (kind == CTransient::kSinusoidal) {
      source->useAC = 1;
      source->SetParamByName("acmag", "1");
    }
  }

  CPrimitiveModel* Model(CPart* part, const std::string& title, const std::string& typeName,
                         const std::string& parameter, const std::string& value) {
    return testing::AddProcessModel(doc, part, title, typeName, parameter, value);
  }

  void Segment(CVertex* a, CVertex* b, const std::string& wire) {
    CSegment* s = nullptr;
    doc.CreateSegment(s, a, b, false, -1);
    auto pair = std::make_unique<TPointPair>();
    pair->Set(a->GetX(), a->GetY(), b->GetX(), b->GetY(), s, wire);
    pairs.push_back(std::move(pair));
  }

  CLetter* Label(const std::string& text, std::int32_t x, std::int32_t y) {
    auto* label = new CLetter(&doc);
    label->text = text;
    label->bounds = CRect{x, y, x + 60, y + 12};
    CCktDoc::AddToSharedList(doc.textFields, label);
    return label;
  }

  // Everything drawn: every part, both segments, every label.
  CCktDoc::Scrap Selection() const {
    CCktDoc::Scrap scrap;
    for (const auto& pair : pairs) scrap.segments.push_back(pair.get());
    for (CPart* part : Parts()) scrap.parts[part->GetRefName()] = part;
    for (CElementInList* e : doc.textFields.Slots())
      if (auto* label = dynamic_cast<CLetter*>(e)) scrap.texts.push_back(label);
    return scrap;
  }

  std::vector<CPart*> Parts() const { return {r1, r2, q1, q2, d1, v1, v2, gnd, w1, na1}; }

  CCktDoc doc;
  CPart *r1, *r2, *q1, *q2, *d1, *v1, *v2, *gnd, *w1, *na1;
  CPrimitiveModel* npn;
  std::vector<std::unique_ptr<TPointPair>> pairs;
};

// The scrap build, as a paste reads the scrap text.
void ReadScrap(CCktDoc& doc, const std::string& text) {
  CParseTree tree;
  tree.ReadText(text);
  tree.BuildAll(&doc, false);
}

// The links a paste makes between what the scrap build handed over, as the circuit build's
// linking pass makes them: each part its behaviour by model reference name and its pins, the
// behaviour its process model, the model its type, each label its part's pin.
void LinkPasted(CCktDoc& doc) {
  PasteRegistries& pasted = PastedObjects();
  for (const auto& [name, part] : pasted.parts) {
    auto behavior = pasted.behaviors.find(part->m_modelRefName);
    if (part->GetBehavior() || behavior == pasted.behaviors.end()) continue;
    // The registry holds its entry with a count of 0: it keeps its own reference beside the
    // part's.
    behavior->second->Retain();
    part->SetBehavior(behavior->second);
    if (CPrimitiveModel* model = doc.FindPrimitiveModel(behavior->second->modelname))
      behavior->second->SetProcessModel(model);
    part->CreatePins(0);
  }
  for (CElementInList* e : doc.m_processModels.Slots())
    if (auto* model = dynamic_cast<CPrimitiveModel*>(e); model && !model->GetModelType())
      model->SetModelType(doc.FindModelType(model->definitionName));
  for (CElementInList* e : pasted.labels.Slots()) {
    auto* label = dynamic_cast<CLetter*>(e);
    auto part = label ? pasted.parts.find(label->partName) : pasted.parts.end();
    if (part == pasted.parts.end()) continue;
    CExtPin* pin = part->second->FindExtPin(label->pinName);
    if (label->isBranch)
      label->AttachToBranchPin(1, pin);
    else if (label->isNodeVoltage)
      label->AttachAsNodeVoltage(1, label->text, label->nodeName, pin);
    else if (label->isNodeName)
      label->AttachAsNodeName(1, label->text, pin);
    else if (label->isPower)
      label->AttachToPart(1, label->text, part->second);
  }
}

// The scrap of what the scrap build handed to the paste.
CCktDoc::Scrap PastedScrap() {
  PasteRegistries& pasted = PastedObjects();
  CCktDoc::Scrap scrap;
  for (CElementInList* e : pasted.pointPairs.Slots())
    if (auto* pair = dynamic_cast<TPointPair*>(e)) scrap.segments.push_back(pair);
  scrap.parts = pasted.parts;
  for (CElementInList* e : pasted.labels.Slots())
    if (auto* label = dynamic_cast<CLetter*>(e)) scrap.texts.push_back(label);
  return scrap;
}

TEST(ScrapRoundTrip, WhatIsPastedIsWhatWasSelected) {
  ScrapCircuit c;
  const std::string text = c.doc.WriteScrapText(c.Selection());
  // The shared process model and its type are written once.
  const std::string npn = "(spiceModel (prop title \"Q2N2222\")";
  const std::string npnType = "(modelType (prop title \"NPN\")";
  for (const std::string& block : {npn, npnType}) {
    ASSERT_NE(text.find(block), std::string::npos) << block << "\n" << text;
    EXPECT_EQ(text.find(block), text.rfind(block)) << block;
  }

  CCktDoc into;
  // Left from an Eagle sheet: the scrap read starts the extents afresh, and nothing a scrap
  // writes widens them.
  TextReaderContext().scrapMinX = TextReaderContext().scrapMaxY = 7;
  ReadScrap(into, text);
  EXPECT_EQ(TextReaderContext().scrapMinX, ReaderContext().scrapMinX);
  EXPECT_EQ(TextReaderContext().scrapMaxY, ReaderContext().scrapMaxY);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  EXPECT_EQ(ScrapCount(into.parts), 0);

  PasteRegistries& pasted = PastedObjects();
  ASSERT_EQ(pasted.parts.size(), c.Parts().size());
  for (CPart* original : c.Parts()) {
    const std::string& name = original->GetRefName();
    ASSERT_TRUE(pasted.parts.count(name)) << name;
    CPart* part = pasted.parts.at(name);
    EXPECT_EQ(part->GetDocument(), &into) << name;
    EXPECT_EQ(part->GetUniqueName(), original->GetUniqueName()) << name;
    EXPECT_EQ(part->m_symbolname, original->m_symbolname) << name;
    EXPECT_EQ(part->GetTopLeft(), original->GetTopLeft()) << name;
    EXPECT_EQ(part->m_rotation, original->m_rotation) << name;
    EXPECT_EQ(part->m_flipx, original->m_flipx) << name;
    // An instrument comes back as its own part class.
    EXPECT_EQ(part->GetRuntimeClass().name, original->GetRuntimeClass().name) << name;
    // Its behaviour waits under the name the part's model reference gives.
    ASSERT_TRUE(pasted.behaviors.count(part->m_modelRefName)) << name;
    CBehavior* behavior = pasted.behaviors.at(part->m_modelRefName);
    CBehavior* was = original->GetBehavior();
    EXPECT_EQ(behavior->GetDeviceType(), was->GetDeviceType()) << name;
    EXPECT_EQ(ValueTexts(*behavior), ValueTexts(*was)) << name;
    const CPrimitiveModel* model = was->GetProcessModel();
    EXPECT_EQ(behavior->modelname, model ? model->GetTitle() : "") << name;
    EXPECT_EQ(behavior->pins.GetSize(), was->pins.GetSize()) << name;
    if (auto* source = dynamic_cast<const CSourceBehavior*>(was)) {
      auto* back = dynamic_cast<const CSourceBehavior*>(behavior);
      ASSERT_NE(back, nullptr) << name;
      EXPECT_EQ(back->GetTransientKind(), source->GetTransientKind()) << name;
      EXPECT_EQ(back->useAC, source->useAC) << name;
    }
  }
  EXPECT_EQ(pasted.behaviors.size(), c.Parts().size());

  // The process models and their types reach the document, each once.
  for (const char* title : {"Q2N2222", "D1N4148"}) {
    int count = 0;
    CPrimitiveModel* model = ModelTitled(into, title, &count);
    EXPECT_EQ(count, 1) << title;
    ASSERT_NE(model, nullptr) << title;
    EXPECT_EQ(model->definitionName, ModelTitled(c.doc, title)->definitionName);
  }
  EXPECT_NE(into.FindModelType("NPN"), nullptr);
  EXPECT_NE(into.FindModelType("D"), nullptr);
  // The symbols too.
  for (const char* name : {"RES", "NPN", "DIODE", "SRC", "GND", "FOUR"}) {
    CSymbol symbol, was;
    ASSERT_TRUE(into.GetSymbolByName(name, symbol)) << name;
    ASSERT_TRUE(c.doc.GetSymbolByName(name, was));
    EXPECT_EQ(symbol.WriteParseTree(), was.WriteParseTree()) << name;
  }

  // The segments as point pairs with their wire names, the labels with their kinds.
  ASSERT_EQ(ScrapCount(pasted.pointPairs), 2);
  for (int i = 0; i < 2; ++i) {
    auto* pair = static_cast<TPointPair*>(pasted.pointPairs.GetAt(i));
    EXPECT_EQ(pair->GetText(), c.pairs[static_cast<std::size_t>(i)]->GetText());
  }
  ASSERT_EQ(ScrapCount(pasted.labels), ScrapCount(c.doc.textFields));
  for (int i = 0; i < ScrapCount(c.doc.textFields); ++i) {
    auto* label = static_cast<CLetter*>(pasted.labels.GetAt(i));
    auto* was = static_cast<CLetter*>(c.doc.textFields.GetAt(i));
    EXPECT_EQ(label->text, was->text);
    EXPECT_EQ(label->bounds, was->bounds);
    EXPECT_EQ(label->isNodeName, was->isNodeName) << was->text;
    EXPECT_EQ(label->isNodeVoltage, was->isNodeVoltage) << was->text;
    EXPECT_EQ(label->isBranch, was->isBranch) << was->text;
    EXPECT_EQ(label->isPower, was->isPower) << was->text;
    if (was->isNodeVoltage) {
      EXPECT_EQ(label->nodeName, was->nodeName);
    }
  }

  // Written again from what was pasted, once linked: the same text, the labels naming the
  // same parts and pins.
  LinkPasted(into);
  EXPECT_EQ(into.WriteScrapText(PastedScrap()), text);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

// Pasted into a document that holds parts, process models, behaviours and symbols of the same
// names: the document keeps its own, the identical shared model is not entered twice, and the
// pasted parts take free names when placed.
TEST(ScrapRoundTrip, PastingBesideObjectsOfTheSameNamesLeavesThemAsTheyWere) {
  ScrapCircuit from;
  const std::string text = from.doc.WriteScrapText(from.Selection());

  ScrapCircuit into("2k", "5e-15");
  // Its resistor symbol differs from the scrap's.
  testing::AddSymbol(into.doc, "RES", {"1", "2", "3"});
  CPrimitiveModel* npn = ModelTitled(into.doc, "Q2N2222");
  CPrimitiveModel* diode = ModelTitled(into.doc, "D1N4148");
  const std::string before = into.doc.WriteCircuitText();

  ReadScrap(into.doc, text);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  for (const char* title : {"Q2N2222", "D1N4148"}) {
    int count = 0;
    ModelTitled(into.doc, title, &count);
    EXPECT_EQ(count, 1) << title;
  }
  EXPECT_EQ(ModelTitled(into.doc, "Q2N2222"), npn);
  EXPECT_EQ(ModelTitled(into.doc, "D1N4148"), diode);
  EXPECT_EQ(ScrapCount(into.doc.parts), static_cast<int>(into.Parts().size()));
  EXPECT_EQ(into.doc.WriteCircuitText(), before);

  // The pasted parts find the document's models; placed, they take names its parts leave free
  // and a new vertex at each pin.
  LinkPasted(into.doc);
  PasteRegistries& pasted = PastedObjects();
  EXPECT_EQ(pasted.parts.at("Q1")->GetBehavior()->GetProcessModel(), npn);
  EXPECT_EQ(pasted.parts.at("Q2")->GetBehavior()->GetProcessModel(), npn);
  CPart* r1 = pasted.parts.at("R1");
  pasted.parts.erase("R1");
  into.doc.AddPart(r1, true);
  r1->MakeUniqueName(&into.doc, false);
  EXPECT_EQ(r1->GetRefName(), "R3");
  EXPECT_EQ(into.doc.FindPartByRefName("R1"), into.r1);
  for (int pin = 0; pin < 2; ++pin) {
    ASSERT_NE(r1->GetExtPin(pin)->GetVertex(), nullptr) << pin;
    EXPECT_EQ(r1->GetExtPin(pin)->GetVertex()->GetX(),
              from.r1->GetExtPin(pin)->GetVertex()->GetX());
  }
}

}  // namespace
}  // namespace skemora
