/*
 * Builds small drawn circuits in a document: symbols first, then parts with their behaviour and
 * pins, then the segments between them. The placement helpers all end in PlaceOnPartPins, and
 * differ in whether model pins are made from the given names or read from a behaviour that has
 * them. Placing a part does not attach its pin vertices. A caller does that with AttachPinVertices
 * before JoinPins, which draws between the vertices of two external pins. WiringText turns the
 * result into text that can be compared.
 */
#include "skemora/testing/DrawnParts.h"

#include <memory>
#include <set>
#include <string>
#include <utility>

#include "skemora/BehaviorFactory.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPart.h"
#include "skemora/CPin.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/CSegment.h"
#include "skemora/CSymbol.h"
#include "skemora/CVertex.h"
#include "skemora/DeviceTypes.h"
#include "skemora/TRectangle.h"
#include "platform/Text.h"

namespace skemora::testing {

void AddSymbol(CCktDoc& doc, const std::string& title, const std::vector<std::string>& pins) {
  CSymbol symbol;
  symbol.SetTitle(title);
  for (std::size_t k = 0; k < pins.size(); ++k) {
    auto* pin = new CPin(pins[k]);
    // Pins lie on one row, 32 units apart: three names land at x 0, 32 and 64.
    pin->SetLocation(static_cast<int>(32 * k), 0);
    symbol.InsertGraphicObject(-1, pin);
  }
  doc.ReplaceSymbol(symbol);
}

namespace {

// One part pin per name, then the behaviour, a place in the part list and the part's pins.
CPart* PlaceOnPartPins(CCktDoc& doc, CPart* part, CBehavior* behavior,
                       const std::vector<std::string>& pins) {
  for (const std::string& pin : pins) {
    auto* partPin = new CMiniPartPin;
    // One string serves as the part, symbol and model pin name, so the names passed in have to
    // match the pins of the symbol for the three to agree.
    partPin->m_name = pin;
    partPin->m_symbolPinName = pin;
    partPin->m_modelPinName = pin;
    partPin->m_active = 1;
    part->AddPartPin(partPin);
  }
  part->SetBehavior(behavior);
  CCktDoc::AddToSharedList(doc.parts, part);
  part->CreatePins(0);
  return part;
}

void NamePart(CPart* part, const std::string& name, const std::string& symbol, CPoint at) {
  part->SetRefName(name);
  part->SetUniqueName(name);
  // The root is the first character alone: "R12" gives "R" and "GND1" gives "G". An empty name
  // gives an empty root.
  part->m_refroot = name.substr(0, 1);
  part->m_symbolname = symbol;
  part->position = at;
}

}  // namespace

// Appends a model pin to the behaviour for each name, then places the part on the same names. A
// behaviour that already has its model pins belongs in PlaceNamedPartOnModelPins, or it would end
// up with both sets.
CPart* PlacePart(CCktDoc& doc, CPart* part, CBehavior* behavior,
                 const std::vector<std::string>& pins) {
  for (const std::string& pin : pins) {
    auto* modelPin = new CBehPin(pin, pin, 1);
    // Read before Add, so the ordinal is the number of pins already there: 0 for the first pin of
    // an empty list, then 1.
    modelPin->ordinal = behavior->pins.GetSize();
    modelPin->owner = behavior;
    modelPin->SetListIndex(behavior->pins.Add(modelPin));
    modelPin->Retain();
  }
  return PlaceOnPartPins(doc, part, behavior, pins);
}

// Takes the pin names from the behaviour and adds no model pins to it. A null model pin is passed
// over, so the part can get fewer pins than GetModelPinCount reports.
CPart* PlaceNamedPartOnModelPins(CCktDoc& doc, CPart* part, const std::string& name,
                                 const std::string& symbol, CPoint at, CBehavior* behavior) {
  std::vector<std::string> pins;
  for (int i = 0; i < behavior->GetModelPinCount(); ++i)
    if (const CBehPin* pin = behavior->GetModelPin(i)) pins.push_back(pin->name);
  NamePart(part, name, symbol, at);
  return PlaceOnPartPins(doc, part, behavior, pins);
}

// The new behaviour is used without a null check, so the type name has to be one that
// CreateBehaviorByType can build.
CBehavior* DeviceBehavior(const std::string& type) {
  CBehavior* behavior = CreateBehaviorByType(DeviceTypeOfName(type), "");
  behavior->deviceType = DeviceTypeOfName(type);
  behavior->RebuildValues();
  return behavior;
}

// Name, symbol and position are set first, so they are already in place when the part creates its
// pins.
CPart* PlaceNamedPart(CCktDoc& doc, CPart* part, const std::string& name, const std::string& symbol,
                      CPoint at, CBehavior* behavior, const std::vector<std::string>& pins) {
  NamePart(part, name, symbol, at);
  return PlacePart(doc, part, behavior, pins);
}

// The part must already have its behaviour, which receives both the model's title and the model
// itself. The value travels as the default of the type's single parameter definition; unlike in
// ProcessModel, no value text is set on the model.
CPrimitiveModel* AddProcessModel(CCktDoc& doc, CPart* part, const std::string& title,
                                 const std::string& typeName, const std::string& parameter,
                                 const std::string& value) {
  auto* type = new CPrimitiveModelType;
  type->name = typeName;
  type->identifiers = {typeName};
  auto definition = std::make_unique<CParmDefn>();
  definition->name = parameter;
  definition->defValue = value;
  type->definitions.push_back(std::move(definition));
  doc.AddModelType(type);
  auto* model = new CPrimitiveModel;
  model->SetTitle(title);
  model->SetModelType(type);
  model->definitionName = typeName;
  CCktDoc::AddToSharedList(doc.m_processModels, model);
  part->GetBehavior()->modelname = title;
  part->GetBehavior()->SetProcessModel(model);
  return model;
}

CPrimitiveModel* ProcessModel(CCktDoc& doc, const std::string& name, const std::string& typeName,
                              const std::string& identifier, int modelClass, int typeLevel,
                              std::initializer_list<std::pair<const char*, const char*>> values) {
  auto* type = new CPrimitiveModelType;
  type->name = typeName;
  // Just the first character of the identifier: "nmos" gives "n".
  type->parentModelName = identifier.substr(0, 1);
  type->level = static_cast<std::int16_t>(typeLevel);
  type->modelClass = static_cast<std::int16_t>(modelClass);
  type->identifiers = {identifier};
  int id = 1;
  for (const auto& entry : values) {
    auto definition = std::make_unique<CParmDefn>();
    definition->name = entry.first;
    definition->type = kParmSet | kParmAsk | kParmReal;
    definition->isInput = 1;
    // Parameter ids count from 1 while array indexes count from 0, so the second entry gets id 2
    // and index 1. The index is the size of the list before the definition is added.
    definition->paramID = id++;
    definition->modelType = "Process";
    definition->arrayIndex = static_cast<std::int16_t>(type->definitions.size());
    type->definitions.push_back(std::move(definition));
  }
  doc.AddModelType(type);
  auto* model = new CPrimitiveModel;
  model->SetTitle(name);
  model->SetModelType(type);
  model->definitionName = typeName;
  model->modelClass = static_cast<std::int16_t>(modelClass);
  // The loop below writes through GetValue, so the values must exist by then. It pairs texts with
  // values by position, which relies on the values standing in the order of the definitions.
  model->RebuildValues();
  int k = 0;
  for (const auto& entry : values) model->GetValue(k++)->SetText(entry.second);
  CCktDoc::AddToSharedList(doc.m_processModels, model);
  return model;
}

CPrimitiveModel* ProcessModel(CCktDoc& doc, const std::string& name, const std::string& typeName,
                              int modelClass,
                              std::initializer_list<std::pair<const char*, const char*>> values) {
  // The identifier is the type name in lower case and the level is -1: "NMOS" is known as "nmos".
  return ProcessModel(doc, name, typeName, platform::AsciiLower(typeName), modelClass, -1, values);
}

// The numbers a and b index external pins, and both pins must exist.
void JoinPins(CCktDoc& doc, CPart* p, int a, CPart* q, int b) {
  CSegment* s = nullptr;
  doc.CreateSegment(s, p->GetExtPin(a)->GetVertex(), q->GetExtPin(b)->GetVertex(), false, -1);
}

// Sorted sets make the text independent of the order in which things were drawn, and equal entries
// appear once. One segment between two single-pin vertices at (64,16) and (384,16) reads
// "(384,16)-(64,16) | (384,16)s1p1 (64,16)s1p1"; an empty document gives "|".
std::string WiringText(const CCktDoc& doc) {
  std::set<std::string> segments, vertices;
  for (CElementInList* e : doc.segments.Slots()) {
    auto* s = dynamic_cast<CSegment*>(e);
    if (!s) continue;
    const auto end = [&](int i) {
      const CVertex* v = s->GetVertex(i);
      return v ? "(" + std::to_string(v->GetX()) + "," + std::to_string(v->GetY()) + ")"
               : std::string("-");
    };
    std::string a = end(0), b = end(1);
    // The ends are ordered as strings, not numbers, so that a segment reads the same drawn either
    // way. A missing end, "-", sorts after any point.
    if (b < a) std::swap(a, b);
    segments.insert(a + "-" + b);
  }
  for (CElementInList* e : doc.vertices.Slots()) {
    auto* v = dynamic_cast<CVertex*>(e);
    if (!v) continue;
    vertices.insert("(" + std::to_string(v->GetX()) + "," + std::to_string(v->GetY()) + ")s" +
                    std::to_string(v->GetSegmentCount()) + "p" +
                    std::to_string(v->GetConnectionCount()));
  }
  std::string text;
  for (const std::string& s : segments) text += s + " ";
  text += "|";
  for (const std::string& v : vertices) text += " " + v;
  return text;
}

// Here a indexes internal pins, not external ones as in JoinPins. Only this pin is named; the wire
// is not walked as PropagateWireName does.
void NameNet(CPart* p, int a, const std::string& name) {
  CIntPin* pin = p->GetIntPin(a);
  pin->nodeName = name;
  pin->explicitName = 1;
}

// Each row is a separate chain, and columns must be above zero. With n 5 and columns 3, R1 to R3
// lie at y 0 and R4 and R5 at y 288, joined R1-R2, R2-R3 and R4-R5.
std::unique_ptr<CCktDoc> WiredResistorGrid(int n, int columns, std::vector<CPart*>* placed) {
  auto doc = std::make_unique<CCktDoc>();
  CSymbol symbol;
  symbol.SetTitle("res");
  symbol.InsertGraphicObject(-1, new TRectangle(16, 8, 48, 24));
  for (int k = 0; k < 2; ++k) {
    auto* pin = new CPin(k ? "2" : "1");
    pin->SetLocation(64 * k, 16);
    symbol.InsertGraphicObject(-1, pin);
  }
  doc->ReplaceSymbol(symbol);
  CPart* previous = nullptr;
  for (int i = 0; i < n; ++i) {
    const CPoint at{(i % columns) * 384, (i / columns) * 288};
    CPart* part = PlaceNamedPart(*doc, new CPart(doc.get()), "R" + std::to_string(i + 1), "res", at,
                                 DeviceBehavior("RESISTOR"), {"1", "2"});
    part->AttachPinVertices(doc.get());
    if (previous && i % columns != 0) JoinPins(*doc, previous, 1, part, 0);
    // The caller may pass null when it does not need the parts.
    if (placed) placed->push_back(part);
    previous = part;
  }
  doc->showBorder = 0;
  doc->gridSpacing = 96;
  return doc;
}

}  // namespace skemora::testing
