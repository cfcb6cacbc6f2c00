#pragma once
// Elements of connectivity and labels: "wire" with its "intpinref" and "modelpinref"
// references, "vertex", "pointpair", "schematicText", and the bus connection elements
// "connectorlist" (also read under the bus writer's "ConnectionList"), "connection" and
// "joinlist". They make objects and record names; the linking step of the circuit builders
// turns the names into links.
#include <string>

#include "skemora/CParseElement.h"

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

// What a wire does with a pin a "pinref" child built: a failure pin (node number -999) is
// reported ("wire %s.  Can't assign pin %s") and deleted; any other pin takes the wire name
// and joins the wire.
void TakePinOfReference(CWire& wire, const std::string& wireName, CIntPin* pin);

}  // namespace skemora
