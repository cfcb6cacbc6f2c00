#pragma once
// Parts as an editor places them, for tests that draw circuits in code: symbols in the
// document's table, and parts on a symbol whose part pins and model pins are named after its
// pins.
#include <string>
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

// A process model of a type of its own with one parameter of the default value, model and
// type in the document's lists, given to the part's behaviour, which names it.
CPrimitiveModel* AddProcessModel(CCktDoc& doc, CPart* part, const std::string& title,
                                 const std::string& typeName, const std::string& parameter,
                                 const std::string& value);

}  // namespace skemora::testing
