/*
 * Turns parsed part, connector and title-box elements into part objects, and takes finished parts
 * into a document. An element's children are built first into owning handles, then offered one by
 * one to a callback that copies property values into the part or hands over pins, text fields and
 * behaviours. What the callback refuses is deleted, apart from pins that belong to another part.
 * On the document's side, behaviours are registered under a name, and AddPart either files a part
 * by its unique name or places it with vertices for its pins. Placing relies on the extents the
 * property reader gathers in the reader context, so the text has to be read before parts are
 * placed.
 */
#include "skemora/PartElements.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CCktView.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CParamSubBehavior.h"
#include "skemora/CParamSubModelType.h"
#include "skemora/CPart.h"
#include "skemora/CPin.h"
#include "skemora/CProp.h"
#include "skemora/CSymbol.h"
#include "skemora/CTitleBox.h"
#include "skemora/CVertex.h"
#include "skemora/EagleImport.h"
#include "skemora/InstrumentParts.h"
#include "skemora/PartClasses.h"
#include "skemora/TBus.h"
#include "skemora/ReaderContext.h"
#include "skemora/TTextField.h"
#include "skemora/CValue.h"
#include "ElementNames.h"

namespace skemora {

namespace {

bool ClassIs(const CParseElement& element, const char* name) {
  return std::strcmp(element.ClassName(), name) == 0;
}

// The text fields of a part are held by its text-field list, one reference each.
void AppendTextField(CPart& part, TTextField* field) {
  // The list may not exist yet; it is made when the first field arrives.
  if (!part.m_textFields) part.m_textFields = new CMyObArray;
  field->SetListIndex(part.m_textFields->AddElement(field));
  field->Retain();
}

// The children a part and a title box share: part pins, text fields and the behaviour.
// Returns false when the built object is none of them (it stays the caller's).
bool TakePartChild(CPart& part, const CParseElement& child, platform::ArchiveObject* built,
                   CCktDoc* doc, bool registerBehavior) {
  // The element's kind picks the branch and the object's own type has to agree. On a mismatch the
  // answer is false, so the caller still owns the object and deletes it.
  if (child.IsMiniPartPin()) {
    if (auto* pin = dynamic_cast<CMiniPartPin*>(built)) {
      part.AddPartPin(pin);
      return true;
    }
    return false;
  }
  if (ClassIs(child, "CTextPE")) {
    if (auto* field = dynamic_cast<TTextField*>(built)) {
      AppendTextField(part, field);
      return true;
    }
    return false;
  }
  if (child.IsBehavior()) {
    if (auto* behavior = dynamic_cast<CBehavior*>(built)) {
      part.SetBehavior(behavior);
      // Registering takes a second reference for the document's name table. Title boxes pass false
      // here, so their behaviour is set on the box but does not enter the table.
      if (registerBehavior && doc) doc->RegisterBehavior(behavior);
      return true;
    }
  }
  return false;
}

// A built object with the element it came from. The object is owned; the element is only borrowed,
// so the parse tree has to outlive these records.
struct BuiltChild {
  const CParseElement* element;
  BuiltObject object;
};

// Every child that builds something, built in text order.
std::vector<BuiltChild> BuildChildren(const CParseElement& element, CCktDoc* doc, bool flag) {
  std::vector<BuiltChild> children;
  for (CParseElement* child = element.FirstChild(); child; child = child->Next()) {
    // The handle owns the object from the moment it is built, so if a later child throws, what was
    // built before it is still dropped.
    BuiltObject built(child->Build(doc, flag), DropBuilt{doc});
    if (built) children.push_back({child, std::move(built)});
  }
  return children;
}

// A pin reference's failure pin (node number -999) stands for a missing part or pin and has no
// owner; every other pin it gives is its part's.
bool IsPartsPin(const CParseElement& element, platform::ArchiveObject* built) {
  if (!ClassIs(element, "CPinRefPE")) return false;
  // With node number 4 the answer is true and the object is left alone; with -999 it is false and
  // the object is deleted. An object that is no CIntPin also gives true.
  const auto* pin = dynamic_cast<const CIntPin*>(built);
  return !(pin && pin->nodeNumber == -999);
}

// Hands each built child with its object to take, in text order; an object take does not
// keep is deleted, except the internal pins of pin references, which belong to their parts.
template <class Take>
void TakeBuiltChildren(std::vector<BuiltChild>& children, Take take) {
  // IsPartsPin runs only after take has refused, and it looks at the object again, so a take that
  // returns false must not have deleted it. A released handle is empty afterwards, so the children
  // can be taken only once.
  for (BuiltChild& child : children)
    if (take(*child.element, child.object.get()) || IsPartsPin(*child.element, child.object.get()))
      child.object.release();
}

// For builders that need nothing done between the two steps. CPartPE and CConnectorPartPE call the
// steps themselves, because they have work to do before or between them.
template <class Take>
void ForEachBuiltChild(const CParseElement& element, CCktDoc* doc, bool flag, Take take) {
  std::vector<BuiltChild> children = BuildChildren(element, doc, flag);
  TakeBuiltChildren(children, take);
}

// The behaviour the part will have: its last behaviour child's; without one, the behaviour
// of the build its model reference (else its model name) names, which the linking pass gives
// it.
const CBehavior* PartBehavior(const std::vector<BuiltChild>& children) {
  // This only looks at the children and takes nothing from them. It has to run before
  // TakeBuiltChildren, which empties the handles of the objects it gives away.
  const CBehavior* behavior = nullptr;
  std::string modelRefName, modelName;
  for (const BuiltChild& child : children) {
    if (child.element->IsBehavior()) {
      if (auto* built = dynamic_cast<const CBehavior*>(child.object.get())) behavior = built;
    } else if (auto* p = dynamic_cast<const CProp*>(child.object.get())) {
      if (Is(*p, "modelRefName"))
        modelRefName = p->Text();
      else if (Is(*p, "modelname"))
        modelName = p->Text();
    }
  }
  const auto* built = TextReaderContext().partBehaviors;
  // The table of built behaviours is optional; without it only a behaviour child can answer.
  if (behavior || !built) return behavior;
  // The reference name wins over the model name. With modelRefName "A" and modelname "B" the
  // lookup is for "A"; with modelRefName absent or empty it is for "B". There is no second lookup
  // when "A" is not found.
  if (modelRefName.empty()) modelRefName = modelName;
  auto it = built->find(modelRefName);
  return it == built->end() ? nullptr : it->second;
}

// m_given records that the text made the choice, so a choice written as 0 can be told from one the
// text does not mention.
void SetDisplayChoice(CPart& part, PartDisplayChoice choice, const CProp& p) {
  part.m_show[choice] = p.Integer();
  part.m_given[choice] = 1;
}

}  // namespace

// Applies one property by name and returns false for a name it does not know, which lets
// CConnectorPartPE try its own names next. When a property is repeated, the later one overwrites
// the earlier.
bool CPartPE::ApplyPartProp(CPart& part, const CProp& p) {
  struct TextRow {
    const char* name;
    std::string CPart::*field;
  };
  static constexpr TextRow kTexts[] = {
      {"devtitle", &CPart::m_devtitle},         {"parttitle", &CPart::m_parttitle},
      {"symbolname", &CPart::m_symbolname},     {"modelname", &CPart::m_modelname},
      {"modelRefName", &CPart::m_modelRefName}, {"packagename", &CPart::m_packagename},
      {"refRoot", &CPart::m_refroot},           {"category", &CPart::m_category},
      {"description", &CPart::m_description},   {"manufacturer", &CPart::m_manufacturer},
      {"keyword", &CPart::m_keyword},           {"spiceName", &CPart::m_spicename},
      {"familyname", &CPart::m_familyname},     {"eagleGroup", &CPart::m_eagleGroup},
      {"eagleLibrary", &CPart::m_eagleLibrary}, {"eaglePackage", &CPart::m_eaglePackage},
      {"eagleTitle", &CPart::m_eagleTitle},     {"libraryName", &CPart::m_libraryName}};
  for (const TextRow& row : kTexts)
    if (Is(p, row.name)) {
      part.*row.field = p.Text();
      return true;
    }
  struct ChoiceRow {
    const char* name;
    PartDisplayChoice choice;
  };
  static constexpr ChoiceRow kChoices[] = {
      {"showDevTitle", kShowDevTitle}, {"showPadNames", kShowPadNames},
      {"showPinNames", kShowPinNames}, {"showPinVertex", kShowPinVertex},
      {"showRefname", kShowRefname},   {"showStatic", kShowStatic},
      {"showValues", kShowValues},     {"UseX", kUseX}};
  for (const ChoiceRow& row : kChoices)
    if (Is(p, row.name)) {
      SetDisplayChoice(part, row.choice, p);
      return true;
    }
  if (Is(p, "refname")) {
    // The two names go through the part's setters and so cannot be plain rows in the text table.
    part.SetRefName(p.Text());
  } else if (Is(p, "uniquename")) {
    part.SetUniqueName(p.Text());
  } else if (Is(p, "eagleSheetNumber")) {
    part.m_eagleSheetNumber = p.Integer();
  } else if (Is(p, "partsPerPkg")) {
    part.m_partsPerPkg = p.Integer();
  } else if (Is(p, "flipx")) {
    // Truth accepts words as well as numbers, so "yes", "T" and "1" all store 1. A property
    // written without a value also counts as true.
    part.m_flipx = p.Truth() ? 1 : 0;
  } else if (Is(p, "flipy")) {
    part.m_flipy = p.Truth() ? 1 : 0;
  } else if (Is(p, "rotation")) {
    part.m_rotation = static_cast<std::int16_t>(p.Integer());
  } else if (Is(p, "orientation")) {
    part.m_orientation = static_cast<std::int16_t>(p.Integer());
  } else if (Is(p, "scale")) {
    // A scale that is not a positive number leaves the part at its first size.
    const std::string& text = p.Text();
    // from_chars ignores the locale and stops at the first character that is not part of the
    // number. So "2.5x" gives 2.5, while "abc", "-1", "inf" and an empty text leave m_scale as it
    // was.
    double scale = 0;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), scale);
    if (read.ec == std::errc() && std::isfinite(scale) && scale > 0) part.m_scale = scale;
  } else if (Is(p, "topLeft")) {
    // The point comes from a nested position element, not from the property's text.
    part.position = p.point;
  } else if (Is(p, "isDevice")) {
    part.m_isDevice = p.Truth() ? 1 : 0;
  } else if (Is(p, "UseLibrarySubcircuit")) {
    part.m_UseLibrarySubcircuit = p.Truth() ? 1 : 0;
  } else {
    return false;
  }
  return true;
}

platform::ArchiveObject* CPartPE::Build(CCktDoc* doc, bool flag) {
  // The children are built first: the behaviour chooses the part's class, as the part
  // templates' factory does, so that an instrument reads back as its own part class.
  std::vector<BuiltChild> children = BuildChildren(*this, doc, flag);
  // The part is created from a look at the children while their handles still own them; only then
  // are they handed over to it.
  std::unique_ptr<CPart> part = NewPartForBehavior(PartBehavior(children), doc);
  TakeBuiltChildren(children, [&](const CParseElement& child, platform::ArchiveObject* built) {
    if (auto* p = dynamic_cast<CProp*>(built)) {
      // The values have been applied to the part, so the record is refused and deleted. A name
      // that is not known is dropped without an error.
      ApplyPartProp(*part, *p);
      return false;
    }
    return TakePartChild(*part, child, built, doc, true);
  });
  // This waits until the properties are applied, because they may come in any order. A part with
  // refname "R1" and no uniquename gets the unique name "R1", which AddPart can file it under.
  if (part->GetUniqueName().empty()) part->SetUniqueName(part->GetRefName());
  part->m_sectionLetter.clear();
  if (doc) doc->m_pCurrentPart = part.get();
  part->SetDocument(doc);
  return part.release();
}

// Inserting does not go through Build: parts and title boxes both hand the whole element to
// BuildEaglePart.
platform::ArchiveObject* CPartPE::BuildForInsert(CCktDoc* doc, bool flag) {
  return BuildEaglePart(*this, doc, flag);
}

platform::ArchiveObject* CTitleBoxPE::BuildForInsert(CCktDoc* doc, bool flag) {
  return BuildEaglePart(*this, doc, flag);
}

platform::ArchiveObject* CConnectorPartPE::Build(CCktDoc* doc, bool flag) {
  std::unique_ptr<CPart> made;
  // The registered constructor is preferred, so the object may be a class derived from TBus. If
  // there is none, or it makes something else, a plain TBus takes its place; this check is what
  // makes the static_cast below valid.
  if (PartConstructor make = FindPartConstructor("TBus")) made.reset(make(nullptr, doc));
  if (!dynamic_cast<TBus*>(made.get())) made = std::make_unique<TBus>();
  auto* bus = static_cast<TBus*>(made.get());
  // The text says "AutoDist" only when the distribution is automatic.
  bus->autoDistribute = 0;
  ReaderContext& context = TextReaderContext();
  TBus* const outer = context.currentBus;
  // Unlike in CPartPE::Build, the part is made before its children, so that code run by their
  // builds can reach the bus through the reader context.
  context.currentBus = bus;
  std::vector<BuiltChild> children = BuildChildren(*this, doc, flag);
  context.currentBus = outer;
  TakeBuiltChildren(children, [&](const CParseElement& child, platform::ArchiveObject* built) {
    if (auto* p = dynamic_cast<CProp*>(built)) {
      // The properties common to parts are tried first; only a name refused there is compared with
      // the connector's own.
      if (CPartPE::ApplyPartProp(*bus, *p)) return false;
      if (Is(*p, "inSideCount"))
        bus->inSideCount = p->Integer();
      else if (Is(*p, "manySideCount"))
        bus->manySideCount = p->Integer();
      else if (Is(*p, "manySide"))
        bus->manySide = p->Integer();
      else if (Is(*p, "AutoDist"))
        bus->autoDistribute = p->Truth() ? 1 : 0;
      else if (Is(*p, "pinCount"))
        bus->pinCount = p->Integer();
      return false;
    }
    if (auto* words = dynamic_cast<CWordArray*>(built)) {
      // Each word array becomes one join list, in text order. The words are copied, so the array
      // object itself can be deleted.
      bus->joinLists.push_back(words->words);
      return false;
    }
    return TakePartChild(*bus, child, built, doc, true);
  });
  if (bus->GetUniqueName().empty()) bus->SetUniqueName(bus->GetRefName());
  bus->m_sectionLetter.clear();
  if (doc) doc->m_pCurrentPart = bus;
  bus->SetDocument(doc);
  return made.release();
}

// The class is fixed here, so the behaviour need not be known beforehand. Of the properties only
// symbolname is used.
platform::ArchiveObject* CTitleBoxPE::Build(CCktDoc* doc, bool flag) {
  auto box = std::make_unique<CTitleBox>();
  // The box's own definition of its fields, written beside its behaviour.
  BuiltObject fields(nullptr, DropBuilt{doc});
  ForEachBuiltChild(*this, doc, flag,
                    [&](const CParseElement& child, platform::ArchiveObject* built) {
                      if (ClassIs(child, "CPropertyPE")) {
                        if (auto* p = dynamic_cast<CProp*>(built); p && Is(*p, "symbolname"))
                          box->m_symbolname = p->Text();
                        return false;
                      }
                      if (dynamic_cast<CParamSubModelType*>(built)) {
                        // The definition is held back until the children are done, since it may
                        // come before or after the behaviour in the text. A second definition
                        // replaces the first, which is dropped.
                        fields.reset(built);
                        return true;
                      }
                      return TakePartChild(*box, child, built, doc, false);
                    });
  auto* behavior = dynamic_cast<CParamSubBehavior*>(box->GetBehavior());
  // A behaviour that already has a definition keeps it, and the held one is dropped when the
  // function ends.
  if (behavior && !behavior->GetDefinition() && fields) {
    // The values read, with their types, are kept by position in the fields the definition
    // gives.
    std::vector<CValue*> kept = std::move(behavior->values);
    behavior->values.clear();
    // The old values were moved out beforehand, so the rebuild starts from an empty list. The
    // definition leaves its handle here and passes to the behaviour.
    behavior->SetDefinition(static_cast<CParamSubModelType*>(fields.release()));
    behavior->RebuildParamValues();
    // Values are matched by position. With three kept values and a definition that gives two, the
    // first two are copied over and the third is only deleted.
    for (std::size_t i = 0; i < kept.size(); ++i) {
      if (kept[i] && i < behavior->values.size() && behavior->values[i]) {
        CValue* v = behavior->values[i];
        // The index belongs to the rebuilt value's place in the definition, so it is saved and put
        // back after AssignAll has copied the rest.
        const int index = v->GetParamIndex();
        v->AssignAll(*kept[i]);
        v->SetParamIndex(index);
      }
      delete kept[i];
    }
  }
  if (doc) doc->m_pCurrentPart = box.get();
  box->SetDocument(doc);
  return box.release();
}

// ---- the document's side ----------------------------------------------------------------

void CCktDoc::RegisterBehavior(CBehavior* behavior) {
  if (!behavior) return;
  // A behaviour without a refname takes its title as one, and keeps it; the table key below
  // depends on this.
  if (behavior->refname.empty()) behavior->refname = behavior->title;
  // For a new name this creates an empty entry. Being a reference, it also lets the code below
  // replace the pointer in place.
  CBehavior*& entry = m_behaviorsByName[behavior->refname];
  // Registering the same behaviour twice must not add a second reference. When another one comes
  // under the same name, it is retained first, then the old one is released and replaced.
  if (entry == behavior) return;
  behavior->Retain();
  if (entry) static_cast<CElementInList*>(entry)->Release();
  entry = behavior;
}

namespace {

// A distance of 26000 in the raw coordinates becomes 98.27, which is cut to 98.
constexpr double kImportScale = 96.0 / 25400.0;

// Where a placed part's pin lies on the sheet, its location already set from the symbol.
CPoint PinSheetPosition(const CCktDoc& doc, const CPart& part, const CExtPin& pin,
                        const CPin* symbolPin) {
  // A raw x below zero means there is no raw location to use; the pin is then placed relative to
  // the part's top left corner.
  if (symbolPin && symbolPin->GetRawLocation().x >= 0) {
    const ReaderContext& context = TextReaderContext();
    const CPoint raw = symbolPin->GetRawLocation();
    // The vertical axis is turned round: x counts from the smallest x, y counts down from the
    // largest y. With scrapMinX 1000 and scrapMaxY 20001, raw (27000, 7001) gives distances 26000
    // and 13000, so the result is (98, 49). The subtraction is done in double, so distant extents
    // cannot overflow.
    CPoint at{
        static_cast<std::int32_t>((raw.x - static_cast<double>(context.scrapMinX)) * kImportScale),
        static_cast<std::int32_t>((static_cast<double>(context.scrapMaxY) - raw.y) * kImportScale)};
    // Sheets are numbered from 1; with 0 or less no offset is added.
    if (part.m_eagleSheetNumber >= 1) {
      const CPoint offset = doc.SheetOffset(part.m_eagleSheetNumber);
      at.x += offset.x;
      at.y += offset.y;
    }
    return at;
  }
  const CPoint origin = part.GetTopLeft();
  const CPoint location = pin.GetLocation();
  return CPoint{origin.x + location.x, origin.y + location.y};
}

}  // namespace

// Takes a part into the document, holding one reference for the parts list. Without place it is
// only filed by name; with place it is queued as a new part and its pins get vertices on the
// sheet.
void CCktDoc::AddPart(CPart* part, bool place) {
  if (!part) return;
  const int slot = parts.AddElement(part);
  part->Retain();
  part->SetDocument(this);
  part->SetListIndex(slot);
  ResolveModelConflicts(part);

  if (!place) {
    // The key is in lower case, so "R1" and "r1" share one entry and the later part replaces the
    // earlier. Lookups have to lower their name the same way.
    m_partsByName[platform::AsciiLower(part->GetUniqueName())] = part;
    return;
  }

  m_newParts.push_back(part);
  // The symbol lives only for this call, and so do the pin pointers found in it below. If it
  // cannot be loaded, pins keep the location they already have.
  CSymbol symbol;
  const bool loaded = part->LoadSymbol(symbol);
  // The texts are filled in at once; the view draws them at its next paint.
  if (loaded) {
    part->ApplySymbolTexts(symbol, nullptr, true);
    symbol.UpdateTextFields(*part, true);
  }
  std::vector<CVertex*> made;
  CExtPins* pins = part->GetExtPins();
  for (int list = 0; pins && list < 2; ++list) {
    CTypedElementList<CExtPin>& group = pins->List(list);
    for (int i = 0; i < group.GetSize(); ++i) {
      CExtPin* pin = group.GetAt(i);
      if (!pin) continue;
      const CPin* symbolPin = loaded ? CPart::FindSymbolPin(symbol, pin->GetPinName()) : nullptr;
      if (symbolPin) {
        const CPoint at = symbolPin->GetLocation();
        // The factor comes to 3, so a symbol pin at x 10 is put at 30. This has to happen before
        // PinSheetPosition, which may read the location just set.
        pin->SetLocation(static_cast<std::int16_t>(static_cast<int>(at.x * 96 * 0.03125)),
                         static_cast<std::int16_t>(static_cast<int>(at.y * 96 * 0.03125)));
      }
      const CPoint position = PinSheetPosition(*this, *part, *pin, symbolPin);
      CVertex* vertex = nullptr;
      CreateVertex(position.x, position.y, vertex, true, -1);
      AddDirtyVertex(vertex);
      made.push_back(vertex);
      // The link is made from both sides. The vertex knows the pin by list and index, where i
      // still counts the empty slots skipped above, so it stays the pin's true index.
      vertex->ConnectPartPin(part, list, i, true);
      pin->AttachVertex(vertex, true);
    }
  }
  m_pendingUpdate = 1;
  SetModifiedFlag(true);
  // Without a view the part and its vertices are in the document all the same; only the redrawing
  // is left out.
  if (CCktView* view = GetCktView()) {
    // The part's area and the dots of its pin vertices are drawn again.
    if (m_pViewSeam) part->Invalidate(m_pViewSeam, nullptr, true);
    for (CVertex* vertex : made) vertex->Invalidate(view, nullptr, false, this);
    view->ShowNewParts();
  }
}

}  // namespace skemora
