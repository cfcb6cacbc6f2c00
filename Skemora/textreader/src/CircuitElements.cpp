/*
 * Builds a whole circuit or a pasted scrap from its element tree and hands each built object to
 * its new owner. CSchematicPE::Build puts the objects into the document's lists and name tables,
 * then has LinkBuiltCircuit turn the recorded names into links. CScrapPE::Build sends parts,
 * devices, labels, point pairs and behaviours to the paste registries and the rest to the
 * document. In both loops a BuiltObject owns the object until a branch releases it, so what no
 * branch claims is freed at the end of its pass.
 */
#include "skemora/CircuitElements.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/Text.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CLetter.h"
#include "skemora/CParamSubModelType.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/CPackage.h"
#include "skemora/CPartPackage.h"
#include "skemora/CProp.h"
#include "skemora/CSegment.h"
#include "skemora/CSymbol.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/DocumentContext.h"
#include "skemora/ModelContext.h"
#include "skemora/ReaderContext.h"
#include "skemora/StateDisplay.h"
#include "skemora/StateDisplayText.h"
#include "skemora/TPointPair.h"
#include "skemora/WiringElements.h"
#include "ElementNames.h"

namespace skemora {

namespace {

// A circuit or scrap list inside another is not built: it would empty the name tables of the
// build it stands in, or fill the paste registries while a circuit is read.
bool IsRootElement(const CParseElement& element) {
  return element.IsKindOf("CSchematicPE") || element.IsKindOf("CScrapPE") ||
         element.IsKindOf("CCircuitPE");
}

CElementInList* AsElement(platform::ArchiveObject* object) {
  return dynamic_cast<CElementInList*>(object);
}

// A shared behaviour of the document titled as the name (any letter case).
CBehavior* FindSharedByTitle(const CCktDoc& doc, const std::string& title) {
  for (CElementInList* e : doc.m_sharedBehaviors.Slots())
    if (auto* b = dynamic_cast<CBehavior*>(e); b && platform::IEquals(b->title, title)) return b;
  return nullptr;
}

// A macro-model or parameterised-subcircuit behaviour of the text joins the shared behaviours
// through the conflict check. When the document keeps one of its own instead, that one is
// entered under the refused behaviour's name, so the parts that name it find it.
void TakeSharedBehavior(CCktDoc& doc, CBehavior* behavior) {
  // Name and title are copied now because a refused behaviour may be gone by the time they are
  // used below.
  const std::string name = behavior->refname.empty() ? behavior->title : behavior->refname;
  const std::string title = behavior->title;
  // Two references of our own: the check releases a behaviour it refuses, and the last of ours
  // then frees it.
  behavior->Retain();
  behavior->Retain();
  doc.ResolveMacroModelConflict(behavior, nullptr);
  // The outcome is read from the shared list itself. The references held here keep the pointer
  // valid for that search even after a refusal.
  const bool taken = doc.m_sharedBehaviors.IndexOf(behavior) >= 0;
  if (taken) {
    doc.RegisterBehavior(behavior);
    behavior->Release();
    behavior->Release();
    return;
  }
  behavior->Release();
  if (CBehavior* held = FindSharedByTitle(doc, title)) {
    const std::string own = held->refname;
    // The name is lent only for the registration. If the text's "X2" is refused for a held "X1",
    // the table gains "X2" for the held behaviour, which then becomes "X1" again; one with no name
    // of its own keeps "X2".
    held->refname = name;
    doc.RegisterBehavior(held);
    held->refname = own.empty() ? name : own;
  }
}

// A model type of the text joins the document's. An identical type already there is kept
// and gains a reference for its caller, which a build has no use for: it is given back.
void TakeModelType(CCktDoc& doc, CPrimitiveModelType* type) {
  // This reference keeps the type, and the name read from it below, alive if the document turns it
  // down.
  type->Retain();
  if (!doc.AddModelType(type))
    if (CPrimitiveModelType* held = doc.FindModelType(type->name)) held->Release();
  type->Release();
}

}  // namespace

// Tries the plain flags first, then the named settings, and last the display options, whose reader
// reports whether it knew the name. False means that nobody did; the circuit build ignores that,
// so an unknown property is passed over silently.
bool CSchematicPE::ApplyCircuitProp(CCktDoc& doc, const CProp& p) {
  struct FlagRow {
    const char* name;
    int CCktDoc::*field;
  };
  static constexpr FlagRow kFlags[] = {{"showAllParts", &CCktDoc::showAllParts},
                                       {"showSymbolPreview", &CCktDoc::showSymbolPreview},
                                       {"showTitles", &CCktDoc::showTitles},
                                       {"showDevTitles", &CCktDoc::showDevTitles},
                                       {"showPinNames", &CCktDoc::showPinNames},
                                       {"showPartValues", &CCktDoc::showPartValues},
                                       {"showPartText", &CCktDoc::showPartText},
                                       {"showGrid", &CCktDoc::showGrid},
                                       {"showNodeVoltages", &CCktDoc::showNodeVoltages},
                                       {"showNodeNos", &CCktDoc::showNodeNos}};
  for (const FlagRow& row : kFlags)
    if (Is(p, row.name)) {
      doc.*row.field = p.Truth() ? 1 : 0;
      return true;
    }
  if (Is(p, "version")) {
    doc.m_strVersion = p.Text();
  } else if (Is(p, "zoomfactor")) {
    doc.zoomFactor = p.value.GetDouble();
  } else if (Is(p, "gridspacing")) {
    // The value is cut to a whole number, so 10.9 gives 10, and the same result goes to the
    // document and to the shared settings, keeping the two equal.
    const auto spacing = static_cast<std::int16_t>(static_cast<int>(p.value.GetDouble()));
    doc.gridSpacing = spacing;
    DocContext().settings.gridSpacing = spacing;
  } else if (Is(p, "isPasswordEnabled")) {
    doc.isPasswordEnabled = p.Truth() ? 1 : 0;
  } else if (Is(p, "defectPassword")) {
    doc.TakeStoredPassword(p.Text());
  } else if (ReadStateDisplayOption(doc.GetStateDisplayOptions(), p.name, p.Truth(),
                                    p.value.GetDouble(), p.Text())) {
    // The circuit's result display options.
  } else {
    return false;
  }
  return true;
}

// The order matters: the tables are cleared before any child is built, the children fill them, and
// linking comes last. The result is null even on success, because everything built already has its
// place in the document.
platform::ArchiveObject* CSchematicPE::Build(CCktDoc* doc, bool flag) {
  TextReaderContext().missingModelWarning = true;
  if (!doc) return nullptr;
  Context().currentDocument = doc;
  doc->ClearBuildTables();
  const PartBehaviorsScope partBehaviors(doc->m_behaviorsByName);
  // The result display options the text does not name keep their defaults.
  doc->GetStateDisplayOptions() = StateDisplayOptions{};

  for (CParseElement* child = FirstChild(); child; child = child->Next()) {
    if (IsRootElement(*child)) continue;
    // Whoever takes the object must call release() first, or it would be deleted while the
    // document still points to it. DropBuilt also clears the document's current part if that is
    // the object it deletes.
    BuiltObject built(child->Build(doc, flag), DropBuilt{doc});
    if (!built) continue;
    CElementInList* element = AsElement(built.get());
    if (element) element->SetDocument(doc);

    // The list's kind picks the branch and the cast then checks the object. If the cast fails, the
    // later branches are not tried and the object is freed.
    if (child->IsTitleBox()) {
      if (auto* box = dynamic_cast<CPart*>(element)) {
        built.release();
        // With several title boxes in the text the last one stays, and each earlier one is deleted
        // here.
        delete doc->m_pTitleBox;
        doc->m_pTitleBox = box;
      }
    } else if (child->IsPart()) {
      if (auto* part = dynamic_cast<CPart*>(element)) {
        built.release();
        doc->AddPart(part, false);
      }
    } else if (child->IsPackage()) {
      if (auto* package = dynamic_cast<CPackage*>(element)) {
        built.release();
        doc->AddPackage(package);
      }
    } else if (child->IsDevice()) {
      if (auto* device = dynamic_cast<CPartPackage*>(element)) {
        built.release();
        doc->AddDevice(device);
      }
    } else if (child->IsParamMacroBehavior() || child->IsMacroBehavior() ||
               child->IsParamSubBehavior()) {
      if (auto* behavior = dynamic_cast<CBehavior*>(element)) {
        built.release();
        TakeSharedBehavior(*doc, behavior);
      }
    } else if (child->IsPrimitiveModel()) {
      if (auto* model = dynamic_cast<CPrimitiveModel*>(element)) {
        built.release();
        // The check releases a model it refuses; our reference keeps the one it takes.
        model->Retain();
        if (doc->AddProcessModelsChecked(model, nullptr)) model->Release();
      }
    } else if (child->IsPrimitiveModelType()) {
      if (auto* type = dynamic_cast<CPrimitiveModelType*>(element)) {
        built.release();
        TakeModelType(*doc, type);
      }
    } else if (child->IsParamSubModelType()) {
      if (auto* definition = dynamic_cast<CParamSubModelType*>(element)) {
        built.release();
        doc->AddParamSubModelType(definition);
      }
    } else if (child->IsSymbol()) {
      // There is no release() here: the document stores from this object, which is then freed with
      // the pass.
      if (auto* symbol = dynamic_cast<CSymbol*>(element)) doc->StoreSymbolCopy(*symbol);
    } else if (child->IsBehavior()) {
      if (auto* behavior = dynamic_cast<CBehavior*>(element)) {
        built.release();
        // The table's reference keeps it until a part takes it.
        doc->RegisterBehavior(behavior);
      }
    } else if (ClassIs(*built, "TPointPair")) {
      // The pair only carries two end points. The document makes its own segment from them, and
      // the pair is freed.
      doc->AddSegmentFromPointPair(static_cast<const TPointPair&>(*built));
    } else if (ClassIs(*built, "CVertex")) {
      built.release();
      doc->AddBuiltVertex(static_cast<CVertex*>(element));
    } else if (ClassIs(*built, "CLetter")) {
      built.release();
      doc->AddLetter(static_cast<CLetter*>(element));
    } else if (ClassIs(*built, "CWire")) {
      built.release();
      doc->AddWire(static_cast<CWire*>(element));
    } else if (ClassIs(*built, "CProp")) {
      // The property is read in place and freed afterwards; only its value goes into the document.
      ApplyCircuitProp(*doc, static_cast<const CProp&>(*built));
    } else if (std::strcmp(child->ClassName(), "CSimulationPE") == 0) {
      // The analysis a "simulation" list found belongs to the simulation set-up.
      built.release();
    }
  }

  // Only now are all names known. A wire may name a pin of a part written after it, so linking
  // inside the loop would miss that part.
  doc->LinkBuiltCircuit();
  if (!doc->m_pTitleBox) doc->CreateDefaultTitleBox();
  return nullptr;
}

// The box comes from a hook in the document context. With no hook set, the document stays without
// a title box.
void CCktDoc::CreateDefaultTitleBox() {
  if (DocContext().createDefaultTitleBox) DocContext().createDefaultTitleBox(*this);
}

void CScrapPE::ReadChildren(std::string_view text, long& pos) {
  // The extents sit in the shared reader context, so they have to be reset before the children are
  // read, or those of an earlier scrap could carry over.
  TextReaderContext().ResetScrapExtents();
  CParseElement::ReadChildren(text, pos);
}

// Unlike the circuit build, this one picks the branch by the class of the built object, not by the
// kind of its list. No circuit linking follows; only the parameterised subcircuits are resolved at
// the end.
platform::ArchiveObject* CScrapPE::Build(CCktDoc* doc, bool flag) {
  if (!doc) return nullptr;
  doc->m_pCurrentPart = nullptr;
  PasteRegistries& pasted = PastedObjects();
  const PartBehaviorsScope partBehaviors(pasted.behaviors);

  for (CParseElement* child = FirstChild(); child; child = child->Next()) {
    if (IsRootElement(*child)) continue;
    BuiltObject built(child->Build(doc, flag), DropBuilt{doc});
    if (!built) continue;
    CElementInList* element = AsElement(built.get());
    const std::string name(built->GetRuntimeClass().name);
    auto is = [&](const char* className) { return platform::IEquals(name, className); };
    // The part list's classes: a part, or the instrument its behaviour calls for.
    if (is("CPart") || is("CNetworkAnalyzer") || is("CWattMeter")) {
      built.release();
      element->SetDocument(doc);
      RegisterPastedPart(static_cast<CPart*>(element));
    } else if (is("CPackage")) {
      built.release();
      doc->AddPackage(element);
    } else if (is("CPartPackage")) {
      built.release();
      element->SetDocument(doc);
      RegisterPastedDevice(element, static_cast<CPartPackage*>(element)->GetTitle());
    } else if (is("CPrimitiveModel")) {
      built.release();
      element->SetDocument(doc);
      element->Retain();
      if (doc->AddProcessModelsChecked(static_cast<CPrimitiveModel*>(element), nullptr))
        element->Release();
    } else if (is("CPrimitiveModelType")) {
      built.release();
      element->SetDocument(doc);
      TakeModelType(*doc, static_cast<CPrimitiveModelType*>(element));
    } else if (is("CParamSubModelType")) {
      built.release();
      doc->AddParamSubModelType(static_cast<CParamSubModelType*>(element));
    } else if (is("CSymbol")) {
      // A symbol the document holds under that name stays: its parts keep their look.
      auto& symbol = static_cast<CSymbol&>(*element);
      CSymbol held;
      // If the document already has the name, the pasted symbol is simply freed with the pass.
      if (!doc->GetSymbolByName(symbol.GetTitle(), held)) doc->StoreSymbolCopy(symbol);
    } else if (is("TPointPair")) {
      // The pair itself is kept here, where the circuit build would turn it into a segment at
      // once.
      built.release();
      pasted.pointPairs.AddElement(element);
    } else if (is("CLetter")) {
      built.release();
      element->SetDocument(doc);
      pasted.labels.AddElement(element);
    } else if (is("CVertex")) {
      built.release();
      CCktDoc::AddToSharedList(doc->vertices, element);
      element->SetDocument(doc);
      // A pasted vertex comes in picked.
      doc->AddDirtyVertex(static_cast<CVertex*>(element));
    } else if (is("CWire")) {
      built.release();
      element->SetDocument(doc);
      doc->AddWire(static_cast<CWire*>(element));
    } else if (auto* behavior = dynamic_cast<CBehavior*>(element)) {
      built.release();
      // Only a plain behaviour gets the document here; the macro and parameterised kinds are
      // registered without it.
      if (!behavior->IsMacroBehavior() && !behavior->IsParamSubBehavior() &&
          !behavior->IsParamMacroBehavior())
        behavior->SetDocument(doc);
      RegisterPastedBehavior(behavior);
    }
  }
  // A parameterised subcircuit finds its definition, written after it, by name.
  for (const auto& [name, behavior] : pasted.behaviors)
    if (behavior && behavior->IsParamSubBehavior()) behavior->ResolveModel(doc);
  return nullptr;
}

// ---- the document's side ----------------------------------------------------------------

void CCktDoc::AddWire(CWire* wire) {
  if (!wire) return;
  AddToSharedList(wires, wire);
  wire->SetDocument(this);
}

void CCktDoc::AddDevice(CElementInList* device) {
  if (!device) return;
  AddToSharedList(partPackages, device);
  device->SetDocument(this);
  if (auto* instance = dynamic_cast<CPartPackage*>(device)) instance->m_doc = this;
}

void CCktDoc::AddPackage(CElementInList* package) {
  if (!package) return;
  AddToSharedList(packages, package);
  package->SetDocument(this);
  // emplace keeps the first package of a name. A second one of that name joins the list but is not
  // found through the table.
  if (auto* p = dynamic_cast<CPackage*>(package)) m_packageTable.emplace(p->GetName(), p);
}

// Compares titles without case and returns the first match in list order, while the package lookup
// below needs the name exactly as stored.
CElementInList* CCktDoc::FindPartPackage(const std::string& title) const {
  for (CElementInList* e : partPackages.Slots())
    if (auto* instance = dynamic_cast<CPartPackage*>(e);
        instance && platform::IEquals(instance->GetTitle(), title))
      return instance;
  return nullptr;
}

CElementInList* CCktDoc::FindPackageByStoredName(const std::string& name) const {
  auto it = m_packageTable.find(name);
  return it == m_packageTable.end() ? nullptr : it->second;
}

void CCktDoc::AddLetter(CLetter* label) {
  if (!label) return;
  AddToSharedList(textFields, label);
  label->SetDocument(this);
}

void CCktDoc::AddBuiltVertex(CVertex* vertex) {
  if (!vertex) return;
  AddToSharedList(vertices, vertex);
  vertex->SetDocument(this);
  char key[32];
  // The linking pass builds the same "x.y" key from a segment's end, for example "120.45", so both
  // formats must change together. Two 32-bit numbers with signs and the dot take at most 23
  // characters, which fits the buffer.
  std::snprintf(key, sizeof key, "%d.%d", vertex->GetX(), vertex->GetY());
  // A later vertex at the same point replaces the earlier one in the table, so segments ending
  // there are tied to the later one. Both stay in the list.
  m_vertexTable[key] = vertex;
}

void CCktDoc::AddSegmentFromPointPair(const TPointPair& pair) {
  auto* segment = new CSegment(this);
  AddToSharedList(segments, segment);
  // The vertices at the ends may not be built yet, so only the coordinates are noted.
  // LinkBuiltCircuit looks them up, and an end with no vertex at its point gets none.
  m_pendingSegments.push_back({segment, {CPoint{pair.x1, pair.y1}, CPoint{pair.x2, pair.y2}}});
}

void CCktDoc::StoreSymbolCopy(CSymbol& symbol) {
  symbol.SetDocument(this);
  ReplaceSymbol(symbol);
}

// The namespace has to be written out: inside the class the bare name finds this one-argument
// member and hides the free function.
CPoint CCktDoc::SheetOffset(int sheet) const { return skemora::SheetOffset(*this, sheet); }

}  // namespace skemora
