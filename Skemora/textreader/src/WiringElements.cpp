/*
 * Turns parsed wiring elements into model objects by building each element's children and reading
 * their properties. Property children are temporary and deleted after reading, while pins, pin
 * references and connections may pass to the object that takes them. References to parts, models
 * and wires are stored as names and not looked up here. Connector lists work differently: they
 * fill the bus held in the reader context and return nothing, so that bus must be current before
 * its lists are built.
 */
#include "skemora/WiringElements.h"

#include <cstring>
#include <exception>
#include <memory>

#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CIntPin.h"
#include "skemora/CLetter.h"
#include "skemora/CParseTree.h"
#include "skemora/CProp.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/PinRefs.h"
#include "skemora/PropertyElements.h"
#include "skemora/ReaderContext.h"
#include "skemora/TBus.h"
#include "skemora/TConnect.h"
#include "skemora/TPointPair.h"
#include "skemora/TPolygon.h"
#include "ElementNames.h"

namespace skemora {

namespace {

// Builds every child in text order and hands each built object to take, which returns true
// when it keeps it; what it does not keep is deleted.
template <class Take>
void ForEachBuiltChild(const CParseElement& element, CCktDoc* doc, bool flag, Take take) {
  for (CParseElement* child = element.FirstChild(); child; child = child->Next()) {
    BuiltObject built(child->Build(doc, flag), DropBuilt{doc});
    // Ownership moves only after take returns true. A callback that stores the object but returns
    // false would be left with a pointer to a deleted object. Children that build to null are
    // skipped.
    if (built && take(*built)) built.release();
  }
}

// A nodeNumber with this value marks a pin that has to be reported and dropped, not attached to a
// wire.
constexpr std::int16_t kFailurePinMark = -999;

}  // namespace

// Consumes the pin in both branches, by deleting it or handing it to the wire, so the caller must
// not delete it afterwards. Null is accepted and ignored.
void TakePinOfReference(CWire& wire, const std::string& wireName, CIntPin* pin) {
  if (!pin) return;
  if (pin->nodeNumber == kFailurePinMark) {
    platform::ShowMessage("wire " + wireName + ".  Can't assign pin " + pin->nodeName,
                          kApplicationCaption);
    delete pin;
    return;
  }
  // The pin takes the name passed in, not wire.GetName(), so the caller decides which name is
  // current.
  pin->nodeName = wireName;
  pin->secondString = wireName;
  pin->runMark = 1;
  wire.AddIntPin(pin);
}

// --- wire and its references ---------------------------------------------------------------

platform::ArchiveObject* CWirePE::Build(CCktDoc* doc, bool flag) {
  // If a child throws, the unique_ptr frees the half-built wire, a message is shown and the caller
  // gets null.
  try {
    auto wire = std::make_unique<CWire>();
    // Starts as the wire's built-in name. Children are handled in text order, so a pin that comes
    // before the "name" property gets this name and not the one read later.
    std::string wireName = wire->GetName();
    ForEachBuiltChild(*this, doc, flag, [&](platform::ArchiveObject& built) {
      if (ClassIs(built, "CProp")) {
        auto& p = static_cast<CProp&>(built);
        if (Is(p, "name")) {
          wireName = p.Text();
          // The name alone: the pins follow the name only through a rename.
          wire->SetPlainName(wireName);
        }
        if (Is(p, "rootname")) wire->rootName = p.Text();
        // Passes the wire its own current name back, so the flag is the only new information.
        if (Is(p, "isExplicitName")) wire->SetName(wire->GetName(), p.Flag());
        return false;
      }
      if (ClassIs(built, "CIntPinRef")) {
        // The list's unique_ptr adopts the object, so true has to be returned; otherwise it would
        // be deleted twice. Model pin references below follow the same rule.
        wire->pendingIntPinRefs.emplace_back(static_cast<CIntPinRef*>(&built));
        return true;
      }
      if (ClassIs(built, "CModelPinRef")) {
        wire->pendingModelPinRefs.emplace_back(static_cast<CModelPinRef*>(&built));
        return true;
      }
      if (ClassIs(built, "CIntPin")) {
        // The pin belongs to its part (or, a failure pin, is deleted here).
        TakePinOfReference(*wire, wireName, static_cast<CIntPin*>(&built));
        // True even for a failure pin, because TakePinOfReference has already deleted it.
        return true;
      }
      return false;
    });
    return wire.release();
  } catch (const std::exception&) {
    platform::ShowMessage("Couldn't build wire.", kApplicationCaption);
    return nullptr;
  }
}

// Records part name, pin name and index only. The document is not searched, so the named part need
// not exist yet.
platform::ArchiveObject* CIntPinRefPE::Build(CCktDoc* doc, bool flag) {
  auto ref = std::make_unique<CIntPinRef>();
  ForEachBuiltProp(*this, doc, flag, [&](CProp& p) {
    if (Is(p, "partref"))
      ref->partName = p.Text();
    else if (Is(p, "pinref"))
      ref->pinName = p.Text();
    else if (Is(p, "index"))
      ref->offset = p.Integer();
  });
  return ref.release();
}

platform::ArchiveObject* CModelPinRefPE::Build(CCktDoc* doc, bool flag) {
  auto ref = std::make_unique<CModelPinRef>();
  ForEachBuiltProp(*this, doc, flag, [&](CProp& p) {
    if (Is(p, "model"))
      ref->modelName = p.Text();
    else if (Is(p, "pinref"))
      ref->pinName = p.Text();
  });
  return ref.release();
}

// --- drawn wiring --------------------------------------------------------------------------

platform::ArchiveObject* CVertexPE::Build(CCktDoc* doc, bool flag) {
  auto vertex = std::make_unique<CVertex>();
  // The last location wins, but wire, partref and pinref add up in text order. Entries of the part
  // and pin lists line up by position only when the text gives them in pairs.
  ForEachBuiltProp(*this, doc, flag, [&](CProp& p) {
    if (Is(p, "location"))
      vertex->SetLocation(p.point.x, p.point.y);
    else if (Is(p, "wire"))
      vertex->pendingWireNames.push_back(p.Text());
    else if (Is(p, "partref"))
      vertex->pendingPartRefs.push_back(p.Text());
    else if (Is(p, "pinref"))
      vertex->pendingPinRefs.push_back(p.Text());
  });
  return vertex.release();
}

platform::ArchiveObject* CPointPairPE::Build(CCktDoc* doc, bool flag) {
  auto pair = std::make_unique<TPointPair>();
  int points = 0;
  std::string wireName;
  ForEachBuiltChild(*this, doc, flag, [&](platform::ArchiveObject& built) {
    if (auto* p = dynamic_cast<CProp*>(&built)) {
      // The writer's "wire" and the older "wireName" both give the wire name.
      if (Is(*p, "wireName") || Is(*p, "wire")) wireName = p->Text();
    } else if (auto* point = dynamic_cast<TPoint*>(&built)) {
      // The first point is the start and every later one overwrites the end: (1,2), (3,4), (5,6)
      // gives a pair from (1,2) to (5,6).
      if (points++ == 0) {
        pair->x1 = point->x;
        pair->y1 = point->y;
      } else {
        pair->x2 = point->x;
        pair->y2 = point->y;
      }
    }
    return false;
  });
  // Slot 4 holds the wire name. It is assigned after all children, so the name may stand before or
  // after the points.
  pair->texts[4] = wireName;
  return pair.release();
}

// --- labels --------------------------------------------------------------------------------

platform::ArchiveObject* CSchematicTextPE::Build(CCktDoc* doc, bool flag) {
  auto label = std::make_unique<CLetter>();
  // Defaults come before the properties, so a label without "isvisible" is shown and one without
  // "usecustomfont" uses the document font. That property is inverted on reading: true sets
  // useDocumentFont to 0.
  label->useDocumentFont = 1;
  label->SetVisible(1);
  ForEachBuiltProp(*this, doc, flag, [&](CProp& p) {
    if (Is(p, "text"))
      label->text = p.Text();
    else if (Is(p, "bounds"))
      label->bounds = p.rect;
    else if (Is(p, "usecustomfont"))
      label->useDocumentFont = p.Flag() ? 0 : 1;
    else if (Is(p, "color"))
      label->color = p.color;
    else if (Is(p, "lf"))
      label->font = p.font;
    else if (Is(p, "isBranch"))
      label->isBranch = p.Flag() ? 1 : 0;
    else if (Is(p, "isnodename"))
      label->isNodeName = p.Flag() ? 1 : 0;
    else if (Is(p, "isnodevoltage"))
      label->isNodeVoltage = p.Flag() ? 1 : 0;
    else if (Is(p, "ispower"))
      label->isPower = p.Flag() ? 1 : 0;
    else if (Is(p, "partname"))
      label->partName = p.Text();
    else if (Is(p, "pinname"))
      label->pinName = p.Text();
    else if (Is(p, "nodename"))
      label->nodeName = p.Text();
    else if (Is(p, "isvisible"))
      label->SetVisible(p.Flag() ? 1 : 0);
  });
  return label.release();
}

// --- bus connections -----------------------------------------------------------------------

platform::ArchiveObject* CConnectorListPE::Build(CCktDoc* doc, bool flag) {
  TBus* bus = TextReaderContext().currentBus;
  // The list that following connections go to. It stays null until an "index" property selects
  // one, so the index has to come before its connections. A second index switches lists.
  std::vector<std::unique_ptr<TConnect>>* target = nullptr;
  ForEachBuiltChild(*this, doc, flag, [&](platform::ArchiveObject& built) {
    if (auto* p = dynamic_cast<CProp*>(&built)) {
      if (Is(*p, "index")) {
        const std::int32_t index = p->Integer();
        // The current bus may be null and the index comes from the text, so both are checked
        // before indexing the array.
        target = bus && index >= 0 && index < TBus::kConnectionLists
                     ? &bus->connectionLists[static_cast<std::size_t>(index)]
                     : nullptr;
        // The list as written replaces what the bus holds, so a bus read back holds each
        // connection once.
        if (target) target->clear();
      }
      return false;
    }
    if (auto* connection = dynamic_cast<TConnect*>(&built)) {
      // Without a valid index there is no list to add to: the connection is dropped.
      if (!target) return false;
      // The vector's unique_ptr takes over the object, which is why true follows.
      target->emplace_back(connection);
      return true;
    }
    return false;
  });
  // The connections already live in the bus, so there is no object to return; ForEachBuiltChild
  // skips null results.
  return nullptr;
}

platform::ArchiveObject* CConnectionPE::Build(CCktDoc* doc, bool flag) {
  auto connection = std::make_unique<TConnect>();
  // Both ends are inclusive: nodeStart 3 and nodeEnd 6 give a count of 4. The count uses the start
  // read so far, so nodeStart has to come first.
  ForEachBuiltProp(*this, doc, flag, [&](CProp& p) {
    if (Is(p, "nodeStart"))
      connection->startNode = p.Integer();
    else if (Is(p, "nodeEnd"))
      connection->nodeCount = p.Integer() - connection->startNode + 1;
  });
  return connection.release();
}

platform::ArchiveObject* CJoinListPE::Build(CCktDoc* doc, bool flag) {
  auto pins = std::make_unique<CWordArray>();
  ForEachBuiltProp(*this, doc, flag, [&](CProp& p) {
    // Ids keep their text order and duplicates. The cast keeps the low 16 bits, so ids must lie
    // within 0 to 65535.
    if (Is(p, "pinID")) pins->words.push_back(static_cast<std::uint16_t>(p.Integer()));
  });
  return pins.release();
}

}  // namespace skemora
