// The wiring elements of an imported Eagle sheet: "net", its "wire" entries and "pinref".
// They change the document while they are built: pins are resolved at once and segments are
// drawn through the view as its wire tool draws them.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <memory>
#include <vector>

#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CBehPin.h"
#include "skemora/CCktDoc.h"
#include "skemora/CIntPin.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CParseTree.h"
#include "skemora/CPart.h"
#include "skemora/CPin.h"
#include "skemora/CProp.h"
#include "skemora/CSymbol.h"
#include "skemora/CUndoCommand.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/GraphicElements.h"
#include "skemora/PropertyElements.h"
#include "skemora/ReaderContext.h"
#include "skemora/TPolygon.h"
#include "skemora/TRectangle.h"
#include "skemora/ViewSeam.h"
#include "skemora/WiringElements.h"
#include "ElementNames.h"

namespace skemora {

namespace {

// A failed lookup travels as an ordinary pin object: node number -999 marks it and the node name
// carries the explanation. BuildEagleWire therefore hands it to TakePinOfReference just as it does
// a pin that was found.
CIntPin* FailurePin(const std::string& text) {
  auto* pin = new CIntPin;
  pin->nodeNumber = -999;
  pin->nodeName = text;
  return pin;
}

// The first pass of the part's FindPartPinByName: by pin name alone (part pins carry no unit).
CMiniPartPin* FindPartPinByPinName(const CPart& part, std::string_view name) {
  // Empty slots are skipped, letter case is ignored, and of several pins with the same name the
  // first in list order is returned.
  for (CElementInList* e : part.m_partPins.Slots())
    if (e && platform::IEquals(static_cast<CMiniPartPin*>(e)->m_name, name))
      return static_cast<CMiniPartPin*>(e);
  return nullptr;
}

// The temporary "drawWire" command and the rectangle lists of one drawn segment; whatever
// happens while the view draws, the document is left without them.
struct DrawingCommand {
  // The document gets a bare pointer to the command while this object keeps ownership, so the
  // object must outlive the drawing and any Undo of it.
  DrawingCommand(CCktDoc& d, const CRect& area) : doc(d) {
    doc.CollectSegmentsInRect(area);
    doc.CollectVerticesInRect(area);
    doc.ClearRedoStack();
    command = std::make_unique<CUndoCommand>("drawWire");
    command->SetDocument(&doc);
    doc.undoCommand = command.get();
  }
  ~DrawingCommand() {
    // This body runs before the members are destroyed, so the document's pointer is cleared while
    // the command still exists.
    doc.undoCommand = nullptr;
    for (CMyObArray** list : {&doc.m_segmentsInRect, &doc.m_verticesInRect})
      if (*list) {
        (*list)->DeleteListOnly();
        *list = nullptr;
      }
  }
  // A copy's destructor would clear the document's command and lists while the first object still
  // needs them.
  DrawingCommand(const DrawingCommand&) = delete;
  DrawingCommand& operator=(const DrawingCommand&) = delete;

  CCktDoc& doc;
  std::unique_ptr<CUndoCommand> command;
};

}  // namespace

// Sheets are laid out ten to a row: sheet 2 is row 0, column 1, sheet 11 is row 1, column 0, and
// sheet 12 is row 1, column 1. Sheet 1 and anything below it stay at the origin.
CPoint SheetOffset(const CCktDoc& doc, int sheet) {
  if (sheet <= 1) return CPoint{0, 0};
  const int row = (sheet - 1) / 10, column = (sheet - 1) % 10;
  const ReaderContext& context = TextReaderContext();
  // The step between sheets is the larger of the sheet's extent and the page less its margins. An
  // extent of 508000 gives 2.0; if that exceeds the page, column 1 starts at 2.0 * 254000 * 96 /
  // 25400 = 1920.
  const double width = (static_cast<double>(context.scrapMaxX) - context.scrapMinX) / 254000;
  const double height = (static_cast<double>(context.scrapMaxY) - context.scrapMinY) / 254000;
  const double pageWidth = context.printerPageWidth - (doc.m_printLeft + doc.m_printRight) / 100;
  const double pageHeight = context.printerPageHeight - (doc.m_printTop + doc.m_printBottom) / 100;
  return CPoint{Trunc(std::max(width, pageWidth) * 254000 * column * 96 / 25400),
                Trunc(std::max(height, pageHeight) * 254000 * row * 96 / 25400)};
}

// --- pin reference -------------------------------------------------------------------------

platform::ArchiveObject* CPinRefPE::Build(CCktDoc* doc, bool flag) {
  try {
    std::string refName, pinName, padName;
    ForEachBuiltProp(*this, doc, flag, [&](CProp& p) {
      if (Is(p, "refName"))
        refName = p.Text();
      else if (Is(p, "pinName"))
        pinName = p.Text();
      else if (Is(p, "padName"))
        padName = p.Text();
    });
    // An unknown part still yields a pin object, the failure pin, whereas a symbol that cannot be
    // loaded yields null, which BuildEagleWire skips.
    CPart* part = doc ? doc->FindPartByRefName(refName) : nullptr;
    if (!part) return FailurePin("for part " + refName);
    CSymbol symbol;
    if (!part->LoadSymbol(symbol)) return nullptr;
    CMiniPartPin* partPin = nullptr;
    // With an entry, three lookups run in turn: the entry's pin name, the name read from the
    // sheet, then the part pin of the symbol pin with that name. Without one, only the name read
    // is tried, and a miss gives a failure pin.
    if (auto entry = part->FindEaglePinEntry(pinName, padName)) {
      // A missing pin name is what follows the first dot of the full name, so "A.VCC" gives "VCC".
      if (entry->pinName.empty()) {
        const auto dot = entry->fullName.find('.');
        if (dot != std::string::npos) entry->pinName = entry->fullName.substr(dot + 1);
      }
      partPin = part->FindPartPinByName(entry->pinName);
      if (!partPin) partPin = FindPartPinByPinName(*part, pinName);
      if (!partPin)
        if (const CPin* symbolPin = CPart::FindSymbolPin(symbol, pinName))
          partPin = part->FindPartPinOfSymbolPin(*symbolPin, -1);
      if (!partPin) return nullptr;
    } else {
      partPin = part->FindPartPinByName(pinName);
      if (!partPin)
        return FailurePin("for part " + refName + ", pin " + pinName + ", pad " + padName);
    }
    int index = -1;
    // The index stored in the part pin is the last resort, used when neither lookup leads to a
    // model pin.
    if (const CBehPin* modelPin = part->FindModelPin(partPin->m_modelPinName)) {
      index = modelPin->intPinIndex;
    } else if (const CBehPin* either =
                   part->FindModelPinEither(partPin->m_modelPinName, partPin->m_name)) {
      index = either->intPinIndex;
    } else {
      index = partPin->m_modelPinIndex;
    }
    return part->GetIntPin(index);
  } catch (const std::exception&) {
    platform::ShowMessage("Couldn't build pin reference.", kApplicationCaption);
    return nullptr;
  }
}

// --- wire entry ----------------------------------------------------------------------------

CWire* BuildEagleWire(const CParseElement& element, CCktDoc* doc, bool flag) {
  // The wire to fill arrives through the shared reader context, which CNetPE::Build sets just
  // before the call; it is not a parameter.
  ReaderContext& context = TextReaderContext();
  CWire* wire = context.eagleWire;
  if (!wire) return nullptr;
  try {
    std::string wireName = wire->GetName();
    // The first pass reads name, sheet and pins. Segments are built and dropped here, because
    // placing them needs the sheet number, which may come later among the children. Each pin is
    // taken under the name known at that moment.
    for (CParseElement* child = element.FirstChild(); child; child = child->Next()) {
      BuiltObject built(child->Build(doc, flag), DropBuilt{doc});
      if (!built) continue;
      if (ClassIs(*built, "CProp")) {
        auto& p = static_cast<CProp&>(*built);
        if (Is(p, "name")) {
          wireName = p.Text();
          wire->SetName(wireName, true);
        } else if (Is(p, "sheet")) {
          wire->sheetNumber = p.Integer();
        }
      } else if (ClassIs(*built, "CIntPin")) {
        TakePinOfReference(*wire, wireName, static_cast<CIntPin*>(built.release()));
      }
    }
    ViewSeam* view = doc ? doc->m_pViewSeam : nullptr;
    for (CParseElement* child = element.FirstChild(); child; child = child->Next()) {
      if (!dynamic_cast<CSegmentPE*>(child)) continue;
      BuiltObject built(child->Build(doc, flag), DropBuilt{doc});
      auto* box = dynamic_cast<TRectangle*>(built.get());
      if (!box || !doc) continue;
      const CRect b = box->GetBounds();
      // 25400 design units make 96 drawing units, and the result is cut before the sheet offset is
      // added: 10000 units right of scrapMinX give 37.79, so 37.
      constexpr double kScale = 96.0 / 25400.0;
      const CPoint offset = SheetOffset(*doc, wire->sheetNumber);
      const std::int32_t x1 =
          Trunc((static_cast<double>(b.left) - context.scrapMinX) * kScale) + offset.x;
      const std::int32_t x2 =
          Trunc((static_cast<double>(b.right) - context.scrapMinX) * kScale) + offset.x;
      // The design's y axis runs the other way, so y is measured down from scrapMaxY.
      const std::int32_t y1 =
          Trunc((static_cast<double>(context.scrapMaxY) - b.top) * kScale) + offset.y;
      const std::int32_t y2 =
          Trunc((static_cast<double>(context.scrapMaxY) - b.bottom) * kScale) + offset.y;
      if (view) {
        // The ends may come in either order, hence the min and max; the margin of 4 also gives a
        // horizontal or vertical segment an area with some width.
        const CRect area{std::min(x1, x2) - 4, std::min(y1, y2) - 4, std::max(x1, x2) + 4,
                         std::max(y1, y2) + 4};
        DrawingCommand drawing(*doc, area);
        // A true result means the segment is taken back, which has to happen while the command is
        // still alive.
        if (view->DrawWireBetween(nullptr, x1, y1, x2, y2, false)) drawing.command->Undo();
      }
      // The ends are looked up after drawing, so that vertices the view has just made can be found
      // and named.
      for (const CPoint at : {CPoint{x1, y1}, CPoint{x2, y2}})
        if (CVertex* end = doc->FindVertexNear(at.x, at.y)) end->wireName = wireName;
    }
    return wire;
  } catch (const std::exception&) {
    platform::ShowMessage("Couldn't build wire.", kApplicationCaption);
    return nullptr;
  }
}

// --- net -----------------------------------------------------------------------------------

platform::ArchiveObject* CNetPE::Build(CCktDoc* doc, bool flag) {
  ReaderContext& context = TextReaderContext();
  try {
    std::vector<CWire*> netWires;
    context.eagleWire = nullptr;
    context.eagleSheet = 0;
    for (CParseElement* child = FirstChild(); child; child = child->Next()) {
      // Wire entries are handled here because BuildEagleForm returns null for them. Without a
      // document they are skipped.
      if (std::strcmp(child->ClassName(), "CWirePE") == 0) {
        if (!doc) continue;
        auto* wire = new CWire(doc);
        context.eagleWire = wire;
        CWire* built = BuildEagleWire(*child, doc, flag);
        if (!built) {
          // A failed wire has not yet been added to the document's list, so it is deleted here and
          // the context pointer to it is cleared.
          if (std::find(netWires.begin(), netWires.end(), wire) == netWires.end()) delete wire;
          context.eagleWire = nullptr;
          continue;
        }
        // The net's sheet replaces whatever the entry read; it is 0 until a sheet property has
        // been met.
        built->sheetNumber = context.eagleSheet;
        netWires.push_back(built);
        built->SetDocument(doc);
        built->AddToList(doc->wires);
        built->Retain();
        continue;
      }
      BuiltObject built(BuildEagleForm(*child, doc, flag), DropBuilt{doc});
      if (auto* p = dynamic_cast<CProp*>(built.get()); p && Is(*p, "sheet"))
        context.eagleSheet = p->Integer();
    }
    // The names are set again once all the net's wires are in the document's list; the earlier
    // calls ran before their wire was added.
    for (CWire* wire : netWires) wire->SetName(wire->GetName(), true);
    context.eagleWire = nullptr;
    // The net's wires belong to the document: nothing is handed to the caller.
    return nullptr;
  } catch (const std::exception&) {
    context.eagleWire = nullptr;
    platform::ShowMessage("Couldn't build net.", kApplicationCaption);
    return nullptr;
  }
}

}  // namespace skemora
