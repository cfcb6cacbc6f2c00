#pragma once
// Elements of connectivity and labels: "wire" with its "intpinref" and "modelpinref"
// references, "vertex", "pointpair", "schematicText", and the bus connection elements
// "connectorlist" (also read under the bus writer's "ConnectionList"), "connection" and
// "joinlist". They make objects and record names; the linking step of the circuit builders
// turns the names into links.
#include <string>

#include "skemora/CParseElement.h"
#include "skemora/PointRect.h"

namespace skemora {

class CIntPin;
class CWire;

// A CWire with its name, root name, explicit-name flag and pending pin references.
class CWirePE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

class CIntPinRefPE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

class CModelPinRefPE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

// A CVertex at its location with its pending wire, part and pin names.
class CVertexPE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

// A TPointPair: the first point given, the last point given and the wire name.
class CPointPairPE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

// An unattached CLetter with its kind flags and the part and pin names to attach it by.
class CSchematicTextPE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

// Replaces the connection list of its index of the reader's current bus by its connections.
// Builds nothing: the connections belong to the bus.
class CConnectorListPE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

// A TConnect.
class CConnectionPE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

// A CWordArray of the pin IDs, in text order.
class CJoinListPE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

// Elements of an imported Eagle sheet. A net makes a wire of the document for each of its
// "wire" entries; the wires belong to the document, so the net hands nothing to its caller.
// A failure shows "Couldn't build net.".
class CNetPE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

// The internal pin of the part that "refName", "pinName" and "padName" name (it belongs to
// the part), or a failure pin (node number -999) whose node name says what was missing:
// "for part R7", "for part R7, pin 3, pad 3". Nothing when the part's symbol cannot be
// loaded or the pin's index lies outside the part's internal pins. A failure shows
// "Couldn't build pin reference.".
class CPinRefPE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

// A "wire" entry of an Eagle net: names, sheet and pins go to the net's current wire, each
// "segment" is drawn through the document's view as a wire from end to end, and the vertices
// at both ends take the wire name. Returns the current wire; null (after "Couldn't build
// wire.") on a failure.
CWire* BuildEagleWire(const CParseElement& element, CCktDoc* doc, bool flag);

// Where an imported sheet lies: sheets are laid out ten to a row, each at least a printer
// page (less the document's margins) in size; sheet 1 and below at (0, 0).
CPoint SheetOffset(const CCktDoc& doc, int sheet);

// What a wire does with a pin a "pinref" child built: a failure pin (node number -999) is
// reported ("wire %s.  Can't assign pin %s") and deleted; any other pin takes the wire name
// and joins the wire.
void TakePinOfReference(CWire& wire, const std::string& wireName, CIntPin* pin);

}  // namespace skemora
