#pragma once
// Elements that build symbol graphics and symbols: "line", "rect"/"rectObject", "ellipse",
// "circle", "arc", "polygon", "group", "text"/"textField", "symbolpin", "pin", "segment",
// "sheet" and "symbol". They read their children generically and build from the properties
// those children build.
#include "skemora/CParseElement.h"

namespace skemora {

class CProp;
class TGraphicObject;

class CGraphicElementPE : public CParseElement {
 public:
  // Sets the common graphic properties (thickness, fill, rotatable flag, colours, condition,
  // operation, draw order) of the graphic from the element's property children.
  static void ReadGraphicProps(const CParseElement& element, TGraphicObject& graphic, CCktDoc* doc,
                               bool flag);
  // One common property; false when the name is not one of them.
  static bool ApplyGraphicProp(TGraphicObject& graphic, const CProp& prop);
};

class CLinePE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

class CRectObjectPE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

class CEllipsePE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

class CCirclePE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

class CArcPE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

class CPolygonPE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

class CGroupPE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

class CTextPE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

class CSymbolPinPE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

// The pin of a part of an imported Eagle sheet: a CPin with the name and the raw location of
// the imported drawing (none without "pos").
class CPinPE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

// A wire segment of an Eagle net: a TRectangle whose bounds hold the two ends.
class CSegmentPE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

// Sets the scrap extents from the sheet's frame; builds nothing.
class CSheetPE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

class CSymbolPE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

// The build of an element in the form the import of an Eagle sheet uses: a line from its
// sides and thickness without the common properties, a text field with its font size, angle,
// layer and place, a sheet as usual; a wire entry only inside its net (CNetPE), nothing here.
// Other elements build as usual.
platform::ArchiveObject* BuildEagleForm(CParseElement& element, CCktDoc* doc, bool flag);

// The element classes whose builds a symbol or a group takes as graphics.
bool IsGraphicElementClass(const CParseElement& element);

}  // namespace skemora
