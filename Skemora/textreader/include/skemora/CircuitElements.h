#pragma once
// The root elements of whole circuits ("cktDoc", also "schematic") and of scraps ("scrap").
// A circuit build hands every object to the document and links them; a scrap build hands
// parts, devices, behaviours, point pairs and labels to the paste registries
// (ReaderContext.h) and the rest to the document, and links nothing.
#include "skemora/CParseElement.h"

namespace skemora {

class CProp;

// Builds into the document (nothing without one); returns null, the document being no
// object of a build.
class CSchematicPE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
  // One circuit-wide property; false when the name is not one of them.
  static bool ApplyCircuitProp(CCktDoc& doc, const CProp& prop);
};

// Returns null. The scrap extents are reset when its text starts being read, so that the
// "x1" and "y2" properties of the text widen them from nothing.
class CScrapPE : public CParseElement {
 public:
  void ReadChildren(std::string_view text, long& pos) override;
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

}  // namespace skemora
