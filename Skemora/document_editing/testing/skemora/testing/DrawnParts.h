#pragma once
// Parts as an editor places them, for tests that draw circuits in code: symbols in the
// document's table, and parts on a symbol whose part pins and model pins are named after its
// pins.
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "skemora/PointRect.h"

namespace skemora {
class CBehavior;
class CCktDoc;
class CPart;
class CPrimitiveModel;
}  // namespace skemora

namespace skemora::testing {

// A symbol of the title with one pin per name, 32 units apart along x, put in the table.
void AddSymbol(CCktDoc& doc, const std::string& title, const std::vector<std::string>& pins);

// Gives the part (taken over by the document) one model pin of the behaviour and one part
// pin per name, then the behaviour, a place in the part list and its internal and external
// pins; the vertices at the pins are the caller's.
CPart* PlacePart(CCktDoc& doc, CPart* part, CBehavior* behavior,
                 const std::vector<std::string>& pins);

// A behaviour of the device type (by name) as the parts database makes it: its device type set
// and its value slots made.
CBehavior* DeviceBehavior(const std::string& type);

// Names the part (reference and unique name, the first letter its root), puts it on the symbol
// at the place, then places it with the behaviour and pins as PlacePart does.
CPart* PlaceNamedPart(CCktDoc& doc, CPart* part, const std::string& name, const std::string& symbol,
                      CPoint at, CBehavior* behavior, const std::vector<std::string>& pins);

// The same for a behaviour that has its model pins already (a digital or port model): one part
// pin per model pin, named after it.
CPart* PlaceNamedPartOnModelPins(CCktDoc& doc, CPart* part, const std::string& name,
                                 const std::string& symbol, CPoint at, CBehavior* behavior);

// A process model of a type of its own with one parameter of the default value, model and
// type in the document's lists, given to the part's behaviour, which names it.
CPrimitiveModel* AddProcessModel(CCktDoc& doc, CPart* part, const std::string& title,
                                 const std::string& typeName, const std::string& parameter,
                                 const std::string& value);

// A process model of a type of its own with the given real parameters, model and type in the
// document's lists, the model naming its type: the type word is the identifier (its first
// letter the parent model) and the type's level is as given.
CPrimitiveModel* ProcessModel(CCktDoc& doc, const std::string& name, const std::string& typeName,
                              const std::string& identifier, int modelClass, int typeLevel,
                              std::initializer_list<std::pair<const char*, const char*>> values);

// The same, the type word the type's name in lower case and the level left to the class.
CPrimitiveModel* ProcessModel(CCktDoc& doc, const std::string& name, const std::string& typeName,
                              int modelClass,
                              std::initializer_list<std::pair<const char*, const char*>> values);

// Pin a of part p joined by a segment to pin b of part q.
void JoinPins(CCktDoc& doc, CPart* p, int a, CPart* q, int b);

// The wiring as text: each segment's ends sorted, then the vertices with their segment and pin
// counts ("(x,y)s2p1"); independent of list slots.
std::string WiringText(const CCktDoc& doc);

// The net on pin a of the part takes the name, as a name given by hand.
void NameNet(CPart* p, int a, const std::string& name);

// A document of n resistors R1…Rn on the two-pin symbol "res", in rows of `columns` 384 units
// apart (rows 288 apart), each wired to its right-hand neighbour in the row, the pin vertices
// attached; no border, grid spacing 96. The parts in order go to *placed when given.
std::unique_ptr<CCktDoc> WiredResistorGrid(int n, int columns,
                                           std::vector<CPart*>* placed = nullptr);

}  // namespace skemora::testing
