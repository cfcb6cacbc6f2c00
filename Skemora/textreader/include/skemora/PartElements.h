#pragma once
// Elements of placed parts: "part" (also "partinstance") and "titlebox". A
// part takes its part pins, text fields and behaviour; its behaviour is entered in the
// document's behaviours by name, and the part becomes the document's current part. The
// document lists the part itself (CCktDoc::AddPart).
#include "skemora/CParseElement.h"

namespace skemora {

class CPart;
class CProp;

// A CPart for the document, or the instrument part its behaviour calls for
// (NewPartForBehavior): its behaviour child's, else the behaviour of the circuit or scrap
// being built that its model reference names.
class CPartPE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
  // An Eagle part of a design text (BuildEaglePart); the flag is the update flag.
  platform::ArchiveObject* BuildForInsert(CCktDoc* doc, bool flag) override;
  // One property of the part list; false when the name is not one of them.
  static bool ApplyPartProp(CPart& part, const CProp& prop);
};

// A bus (the part-class table's TBus) and its lists: while its children are read it is the
// reader's current bus, so its connection lists fill it; its join lists, pin records, text
// fields and counts are its own. The bus becomes the document's current part.
class CConnectorPartPE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

// A CTitleBox: its symbol name, part pins, text fields and behaviour (not entered by name).
class CTitleBoxPE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
  // As a part's: an Eagle title block is imported as a part (BuildEaglePart).
  platform::ArchiveObject* BuildForInsert(CCktDoc* doc, bool flag) override;
};

}  // namespace skemora
