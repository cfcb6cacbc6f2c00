/*
 * Turns parse elements into symbol templates, part templates, categories and category lists. Each
 * Build walks its children in order and either reads a property into a field of the result or
 * moves a built object into it. In the loops over mixed children, a built object sits in a holder
 * with a DropBuilt deleter, and releasing the holder is what passes ownership on; whatever is not
 * taken stays with the holder.
 */
#include "skemora/TemplateElements.h"

#include <cstring>
#include <memory>
#include <string_view>

#include "platform/Text.h"
#include "skemora/CBehavior.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CMyObArray.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CProp.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/GraphicElements.h"
#include "skemora/PropertyElements.h"
#include "ElementNames.h"

namespace skemora {

namespace {

bool IsPropertyElement(const CParseElement& element) {
  return std::strcmp(element.ClassName(), "CPropertyPE") == 0;
}

// Compares the exact runtime class name, so an object whose class is derived and has its own name
// does not match, unlike with dynamic_cast.
bool IsClass(const platform::ArchiveObject& object, std::string_view name) {
  return object.GetRuntimeClass().name == name;
}

// The text properties of the part template list and the fields they set.
struct TemplateTextProp {
  // A row pairs a property name with a member pointer, so a further text property needs only
  // another row in the table.
  const char* name;
  std::string CPartTemplate::*field;
};

const TemplateTextProp kTemplateTextProps[] = {
    {"devtitle", &CPartTemplate::deviceName},     {"packagename", &CPartTemplate::packageName},
    {"refRoot", &CPartTemplate::refRoot},         {"category", &CPartTemplate::category},
    {"description", &CPartTemplate::description}, {"manufacturer", &CPartTemplate::manufacturer},
    {"keyword", &CPartTemplate::keywords},        {"familyname", &CPartTemplate::familyName},
    {"m_eagleTitle", &CPartTemplate::eagleTitle}, {"modelName", &CPartTemplate::modelName},
};

void ApplyTemplateProp(CPartTemplate& t, const CProp& p) {
  // Its presence alone sets the flag; the text of the property is not looked at.
  if (Is(p, "isDevice")) {
    t.isDevice = 1;
    return;
  }
  for (const TemplateTextProp& row : kTemplateTextProps)
    if (Is(p, row.name)) {
      t.*row.field = p.Text();
      return;
    }
}

}  // namespace

platform::ArchiveObject* CSymbolTemplatePE::Build(CCktDoc* doc, bool flag) {
  auto symbol = std::make_unique<CSymbolTemplate>();
  for (CParseElement* child = FirstChild(); child; child = child->Next()) {
    if (IsPropertyElement(*child)) {
      // "objects" only announces that graphics follow; they are taken as everywhere else.
      BuiltObject built(child->Build(doc, flag), DropBuilt{doc});
      if (auto* p = dynamic_cast<CProp*>(built.get()); p && Is(*p, "title"))
        symbol->SetName(p->Text());
      continue;
    }
    // Children of other classes are passed over without being built.
    if (!IsGraphicElementClass(*child)) continue;
    BuiltObject built(child->Build(doc, flag), DropBuilt{doc});
    // The cast is tested before the holder lets go, so an object that is no graphic stays owned by
    // the holder.
    if (auto* graphic = dynamic_cast<TGraphicObject*>(built.get())) {
      built.release();
      symbol->AddGraphic(-1, graphic);
    }
  }
  symbol->SetDocument(doc);
  return symbol.release();
}

platform::ArchiveObject* CPartTemplatePE::Build(CCktDoc* doc, bool flag) {
  auto t = std::make_unique<CPartTemplate>(doc);
  bool haveBehavior = false;
  for (CParseElement* child = FirstChild(); child; child = child->Next()) {
    BuiltObject built(child->Build(doc, flag), DropBuilt{doc});
    if (!built) continue;
    // The element's class decides here, while the branches below go by the class of the object it
    // built.
    if (IsPropertyElement(*child)) {
      if (auto* p = dynamic_cast<CProp*>(built.get())) ApplyTemplateProp(*t, *p);
      continue;
    }
    if (IsClass(*built, "CPartPin")) {
      auto* pin = static_cast<CPartPin*>(built.release());
      // The list keeps a reference of its own, and the pin records the index that Add returned.
      pin->Retain();
      pin->SetListIndex(t->partPins.Add(pin));
    } else if (IsClass(*built, "CBehavior")) {
      auto* behavior = static_cast<CBehavior*>(built.release());
      // The first behavior becomes the main one and gives the model name; each later one goes to
      // SetAltBehavior. Children apply in order, so a "modelName" property after the first
      // behavior replaces its title, and one before it is overwritten.
      if (!haveBehavior) {
        t->SetBehavior(behavior);
        t->modelName = behavior->title;
        haveBehavior = true;
      } else {
        t->SetAltBehavior(behavior);
      }
    } else if (IsClass(*built, "CSymbolTemplate")) {
      auto* symbol = static_cast<CSymbolTemplate*>(built.release());
      // The name is copied while the symbol is still in hand, before its ownership passes to the
      // template.
      t->symbolName = symbol->GetName();
      t->SetSymbol(std::unique_ptr<CSymbolTemplate>(symbol));
    } else if (IsClass(*built, "CPackage")) {
      t->SetPackage(static_cast<CElementInList*>(built.release()));
    }
  }
  t->SetDocument(doc);
  return t.release();
}

SKEMORA_IMPLEMENT_CLASS(CCategoryElement, "CElementInList")

platform::ArchiveObject* CCategoryPE::Build(CCktDoc* doc, bool flag) {
  auto element = std::make_unique<CCategoryElement>();
  // Properties apply in list order, so a repeated "name" or "id" replaces the earlier one.
  ForEachBuiltProp(*this, doc, flag, [&](CProp& p) {
    if (Is(p, "name"))
      element->category.name = p.Text();
    else if (Is(p, "id"))
      element->category.ID = static_cast<std::int32_t>(CLongOf(p.Text()));
  });
  return element.release();
}

platform::ArchiveObject* CCategoryListPE::Build(CCktDoc* doc, bool flag) {
  auto list = std::make_unique<CMyObArray>();
  for (CParseElement* child = FirstChild(); child; child = child->Next()) {
    BuiltObject built(child->Build(doc, flag), DropBuilt{doc});
    // Only categories enter the list; each is taken from the holder and retained for it, and other
    // objects stay with the holder.
    if (auto* category = dynamic_cast<CCategoryElement*>(built.get())) {
      built.release();
      category->Retain();
      list->Add(category);
    }
  }
  return list.release();
}

}  // namespace skemora
