#pragma once
// Elements of the parts database's texts: "symboltemplate" (a CSymbolTemplate: its title and
// graphics, each appended with AddGraphic at -1), "parttemplate" (a CPartTemplate: its
// properties, part pins, behaviours, symbol template and package), "category" (a
// CCategoryElement of "name" and "id") and "categorylist" (a CMyObArray of the categories its
// children build).
//
// Example: (parttemplate (prop devtitle "LM741") (prop refRoot "U") (symboltemplate
// (prop title "AMP") (line ...)) (behavior (prop title "opamp"))) gives a template whose
// behaviour is titled "opamp", its model name "opamp" and its symbol name "AMP".
#include "common/CCategory.h"
#include "skemora/CElementInList.h"
#include "skemora/CParseElement.h"

namespace skemora {

// A category named by a circuit text: a category node of no tree, held in a category list.
class CCategoryElement : public CElementInList {
  SKEMORA_DECLARE_CLASS(CCategoryElement)

 public:
  common::CCategory category;
};

class CSymbolTemplatePE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

// The first child building an object of exact class CBehavior becomes the template's
// behaviour (its title the model name), each later one the alternate-mode behaviour (the last
// wins).
class CPartTemplatePE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

class CCategoryPE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

// Categories are kept by the array; anything else its children build is deleted.
class CCategoryListPE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

}  // namespace skemora
