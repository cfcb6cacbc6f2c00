// A CADSTAR design into the circuit document: components and nets read (all or nothing), the
// imported parts and wire pieces placed in document coordinates, lined up with the grid and
// given their standard text fields.
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/CPinLists.h"
#include "skemora/CSymbol.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/CadstarImport.h"
#include "skemora/TTextField.h"
#include "skemora/WireEditing.h"
#include "skemora/WireGeometry.h"

namespace skemora {

// The extents' left edge and largest y become the document's origin, and y is turned over. With
// scale 0.5, m_minX 100 and m_maxY 300, the point (140, 260) gives x = 40 * 0.5 = 20 and y = -(-40
// * 0.5) = 20. Fractions are cut toward zero. The result depends on the extents, so convert only
// after every component has been read.
CPoint CadstarImportState::ToDocument(std::int32_t x, std::int32_t y) const {
  const double s = m_importScale;
  const auto scaled = [s](std::int32_t v) { return static_cast<std::int32_t>(v * s); };
  return CPoint{scaled(x - m_minX), -scaled(y - m_maxY)};
}

// ---- What the import added

namespace {

// Elements are known by address only. Empty slots are left out, and the result is sorted because
// Was searches it by halves.
std::vector<const void*> Listed(const CMyObArray& list) {
  std::vector<const void*> listed;
  for (CElementInList* e : list.Slots())
    if (e) listed.push_back(e);
  std::sort(listed.begin(), listed.end());
  return listed;
}

bool Was(const std::vector<const void*>& before, const void* e) {
  return std::binary_search(before.begin(), before.end(), e);
}

// The new elements in slot order, not address order. An element that is not a T is passed over
// silently.
template <typename T>
std::vector<T*> AddedTo(const CMyObArray& list, const std::vector<const void*>& before) {
  std::vector<T*> added;
  for (CElementInList* e : list.Slots())
    if (e && !Was(before, e))
      if (auto* t = dynamic_cast<T*>(e)) added.push_back(t);
  return added;
}

}  // namespace

CadstarDocumentSnapshot::CadstarDocumentSnapshot(const CCktDoc& doc)
    : parts_(Listed(doc.parts)),
      instances_(Listed(doc.partPackages)),
      wires_(Listed(doc.wires)),
      vertices_(Listed(doc.vertices)) {
  // Symbols are compared by name, so one entered under a name that was already there does not
  // count as added.
  for (const auto& [name, symbol] : doc.m_symbols) symbols_.push_back(name);
}

// Leaves the vertices of the result empty; AddedVertices gives those separately.
CadstarImported CadstarDocumentSnapshot::Added(const CCktDoc& doc) const {
  CadstarImported added;
  added.parts = AddedTo<CPart>(doc.parts, parts_);
  added.instances = AddedTo<CElementInList>(doc.partPackages, instances_);
  added.wires = AddedTo<CWire>(doc.wires, wires_);
  for (const auto& [name, symbol] : doc.m_symbols)
    if (std::find(symbols_.begin(), symbols_.end(), name) == symbols_.end())
      added.symbols.push_back(name);
  return added;
}

std::vector<CVertex*> CadstarDocumentSnapshot::AddedVertices(const CCktDoc& doc) const {
  return AddedTo<CVertex>(doc.vertices, vertices_);
}

namespace {

// The list as it was: the added elements out (released), its length and bookkeeping back.
class ListState {
 public:
  // Notes the length and bookkeeping at construction, so it has to be made before the import adds
  // anything to the list.
  explicit ListState(CMyObArray& list)
      : list_(list), size_(list.GetSize()), hint_(list.GetFreeHint()), used_(list.GetUsedCount()) {}
  template <typename T>
  void TakeBack(const std::vector<T*>& added) {
    for (T* e : added) {
      // An element no longer in the list is passed over and not released here.
      const int at = list_.IndexOf(e);
      if (at < 0) continue;
      list_.SetAt(at, nullptr);
      e->Release();
    }
    // New elements may have filled old gaps as well as lengthened the list. With 10 slots before
    // and additions in slots 4 and 10, slot 4 is emptied above and the cut back to 10 drops the
    // other.
    if (list_.GetSize() > size_) list_.SetSize(size_);
    // Set last, so that nothing the steps above do to these two numbers remains.
    list_.SetFreeHint(hint_);
    list_.SetUsedCount(used_);
  }

 private:
  CMyObArray& list_;
  int size_, hint_, used_;
};

// Everything of the design import that is in the document goes again.
class TakeBackOnFailure {
 public:
  // Has to be constructed before the first component is imported, since whatever the document
  // holds at that moment counts as old. Destruction undoes nothing; the catch block has to call
  // TakeBack.
  explicit TakeBackOnFailure(CCktDoc& doc)
      : doc_(doc), before_(doc), parts_(doc.parts), instances_(doc.partPackages), wires_(doc.wires) {}
  const CadstarDocumentSnapshot& Before() const { return before_; }

  // Links between parts and instances are undone first, while both still exist. Only then do the
  // lists let their elements go.
  void TakeBack() {
    const CadstarImported added = before_.Added(doc_);
    for (CElementInList* e : added.instances)
      if (auto* instance = dynamic_cast<CPartPackage*>(e)) instance->RemoveAllParts();
    for (CPart* part : added.parts) {
      // The part's reference on its instance goes with it, as when the part is freed.
      CElementInList* instance = part->m_partPackage;
      part->m_partPackage = nullptr;
      if (auto* partPackage = dynamic_cast<CPartPackage*>(instance)) {
        partPackage->ForgetPart(*part);
        partPackage->Release();
      }
      // The name index holds plain pointers, so each entry for the part is erased before the part
      // is released below. The whole map is walked because entries are matched by part, not by
      // name.
      for (auto it = doc_.m_partsByName.begin(); it != doc_.m_partsByName.end();)
        it = it->second == part ? doc_.m_partsByName.erase(it) : std::next(it);
    }
    instances_.TakeBack(added.instances);
    parts_.TakeBack(added.parts);
    wires_.TakeBack(added.wires);
    for (const std::string& name : added.symbols) doc_.m_symbols.erase(name);
  }

 private:
  CCktDoc& doc_;
  CadstarDocumentSnapshot before_;
  ListState parts_, instances_, wires_;
};

}  // namespace

// Returns false when no design is open, before the import state or the document is touched. On a
// CadstarError the document's additions are taken back and the error goes on to the caller, with
// added left as it was.
bool ReadCadstarDesign(CCktDoc& doc, const CadstarRef& application, CadstarImported& added) {
  const CadstarRef design = CallObjectOrNone(application, cadstar::kAppDesign);
  if (!design) return false;
  CadstarImportState& state = Cadstar().import;
  // Restarts the extents and empties the point pairs, so that an earlier import does not shift
  // this one.
  state.BeginImport();
  TakeBackOnFailure undo(doc);
  try {
    {
      const CadstarRef components =
          CallObject(design, cadstar::kDesignComponents, cadstar::kDesignComponentsArgument);
      const std::int32_t count = CallInteger(components, cadstar::kDesignListCount);
      for (std::int32_t i = 0; i < count; ++i)
        doc.ImportCadstarComponent(CallObject(components, cadstar::kDesignListItem, i), 0);
    }
    // Pins are made for all the new parts before the first net is read.
    for (CPart* part : undo.Before().Added(doc).parts) part->CreatePins(1);
    const CadstarRef nets = CallObject(design, cadstar::kDesignNets);
    const std::int32_t count = CallInteger(nets, cadstar::kDesignListCount);
    for (std::int32_t i = 0; i < count; ++i) {
      std::unique_ptr<CWire> wire(doc.ReadCadstarNet(CallObject(nets, cadstar::kDesignListItem, i)));
      doc.AddWire(wire.release());
    }
  } catch (const CadstarError&) {
    undo.TakeBack();
    // The pairs gathered from nets read before the failure describe wires that have just been
    // taken out.
    state.m_pointPairs.clear();
    throw;
  }
  added = undo.Before().Added(doc);
  return true;
}

// ---- Placing

namespace {

bool HasValueKind(const CPart& part) {
  return part.IsResistor() || part.IsCapacitor() || part.IsInductor();
}

bool IsParamSubWith(const CBehavior* behavior, const char* name) {
  return behavior && behavior->IsParamSubBehavior() && behavior->HasParam(name);
}

// Model definitions restored during one import, by name (none remembered too). Each part
// takes a clone; the definitions themselves go with the import.
class ModelCache {
 public:
  ModelCache() = default;
  ModelCache(const ModelCache&) = delete;
  ModelCache& operator=(const ModelCache&) = delete;
  ~ModelCache() {
    for (auto& [name, model] : models_)
      if (model) model->Release();
  }
  // The caller gets a clone of its own, or null when there is no such model. Ten parts naming one
  // model cause one restore and ten clones.
  CBehavior* CloneOf(const std::string& name) {
    auto it = models_.find(name);
    if (it == models_.end()) {
      CBehavior* restored =
          Cadstar().restoreBehavior ? Cadstar().restoreBehavior(name) : nullptr;
      // A null result is stored too, so a name without a model is looked up once and not again for
      // each part.
      it = models_.emplace(name, restored).first;
    }
    return it->second ? static_cast<CBehavior*>(it->second->Clone()) : nullptr;
  }

 private:
  std::map<std::string, CBehavior*> models_;
};

void PlacePart(CCktDoc& doc, CPart& part, ModelCache& models) {
  const CadstarImportState& state = Cadstar().import;
  // FitCadstarSymbol left the position in CADSTAR units. This converts it in place, so a part may
  // go through here only once.
  part.position = state.ToDocument(part.position.x, part.position.y);
  part.AttachPinVertices(&doc);
  part.UpdateExtPinLocations();
  // A part that already has a behavior keeps it and is finished here; the model name is consulted
  // only for parts without one.
  if (CBehavior* behavior = part.GetBehavior()) {
    CSymbol symbol;
    part.LoadSymbol(symbol);
    bool ok = true;
    part.CheckSymbolPins(behavior, &symbol, ok, false, false);
    if (!ok) part.RematchSymbolPins();
    behavior->SetDocument(&doc);
    if (HasValueKind(part)) {
      if (!part.m_cadstarValue.empty())
        part.SetValueFromEagle(part.m_cadstarValue, part.m_cadstarTolerance, false);
    } else if (symbol.GetPinCount() == 2 &&
               (IsParamSubWith(behavior, "R") || IsParamSubWith(behavior, "C"))) {
      part.SetValueFromEagle(part.m_cadstarValue, part.m_cadstarTolerance, false);
    }
    return;
  }
  if (part.m_modelname.empty()) return;
  CBehavior* model = models.CloneOf(part.m_modelname);
  if (!model) return;
  part.SetBehavior(model);
  // The part takes the name the model itself carries, which need not be the text it was looked up
  // by.
  part.m_modelname = model->GetName();
  if (HasValueKind(part) && !part.m_cadstarValue.empty())
    part.SetValueFromEagle(part.m_cadstarValue, {}, false);
  model->SetDocument(&doc);
  part.ApplyModelPinMap();
  part.BuildPartPins();
  model->SetDocument(part.GetDocument());
  doc.MarkUsedModels(false, false);
  doc.PurgeUnusedModels();
  doc.ResolveModelConflicts(&part);
}

// The end on a pin of an existing part: at the pin, whose internal pin takes the net's name.
void TieEndToPin(CCktDoc& doc, std::int32_t& x, std::int32_t& y, const std::string& ref,
                 const std::string& pinName, const std::string& net) {
  if (ref.empty()) return;
  CPart* part = doc.FindPartByRefName(ref);
  if (!part) return;
  CExtPin* pin = part->FindExtPin(pinName);
  if (!pin) return;
  // Part position plus pin location: a part at (100, 40) with the pin at (16, 8) puts the end at
  // (116, 48). If the part or pin is not found, the end keeps its converted coordinates.
  x = part->position.x + pin->GetLocation().x;
  y = part->position.y + pin->GetLocation().y;
  CIntPins* intPins = part->GetIntPins();
  if (!intPins) return;
  const CTypedElementList<CIntPin>& first = intPins->List(0);
  // The end has already moved by now; a pin without a valid internal pin index only goes without
  // the net's name.
  if (pin->firstIntPin < 0 || pin->firstIntPin >= first.GetSize()) return;
  if (CIntPin* internal = first.GetAt(pin->firstIntPin)) {
    internal->nodeName = net;
    internal->explicitName = 1;
  }
}

}  // namespace

void PlaceCadstarDesign(CCktDoc& doc, const CadstarImported& added) {
  CadstarImportState& state = Cadstar().import;
  {
    ModelCache models;
    // Parts come before the point pairs, because TieEndToPin reads their final positions and pin
    // locations.
    for (CPart* part : added.parts) PlacePart(doc, *part, models);
  }
  for (TPointPair& pair : state.m_pointPairs) {
    const CPoint a = state.ToDocument(pair.x1, pair.y1);
    const CPoint b = state.ToDocument(pair.x2, pair.y2);
    pair.x1 = a.x;
    pair.y1 = a.y;
    pair.x2 = b.x;
    pair.y2 = b.y;
    TieEndToPin(doc, pair.x1, pair.y1, pair.StartRef(), pair.StartPin(), pair.WireName());
    TieEndToPin(doc, pair.x2, pair.y2, pair.EndRef(), pair.EndPin(), pair.WireName());
  }
}

// Copies the pairs as they stand, in order. They are in document coordinates only once
// PlaceCadstarDesign has converted them.
std::vector<WirePair> CadstarWirePairs(const CadstarImportState& state) {
  std::vector<WirePair> pairs;
  for (const TPointPair& pair : state.m_pointPairs)
    pairs.push_back(WirePair{CPoint{pair.x1, pair.y1}, CPoint{pair.x2, pair.y2}, pair.texts[4]});
  return pairs;
}

// ---- Grid and text fields

namespace {

// The most frequent offset; among equally frequent ones the smallest (the table's first).
std::int32_t MostFrequent(const std::map<std::int32_t, int>& counts) {
  std::int32_t best = 0;
  int bestCount = 0;
  // Offsets come in ascending order and only a higher count replaces the best. Counts of 3 for -2,
  // 3 for 0 and 1 for 5 give -2; an empty table gives 0.
  for (const auto& [offset, count] : counts)
    if (count > bestCount) {
      best = offset;
      bestCount = count;
    }
  return best;
}

}  // namespace

// Moves the whole import by one shift, each axis decided separately, so that as many vertices as
// possible lose their offset. With x offsets 3, 3 and 0 the shift is 3: two vertices reach their
// snapped x and the third moves off it. The caller has to fill added.vertices first; without
// vertices nothing moves.
CPoint AlignCadstarDesign(CCktDoc& doc, const CadstarImported& added, std::int32_t pageLimit) {
  std::map<std::int32_t, int> xs, ys;
  for (const CVertex* vertex : added.vertices) {
    const CPoint p = LimitAndSnapPoint(vertex->GetX(), vertex->GetY(), doc.gridSpacing, pageLimit);
    ++xs[vertex->GetX() - p.x];
    ++ys[vertex->GetY() - p.y];
  }
  const CPoint shift{MostFrequent(xs), MostFrequent(ys)};
  if (shift.x == 0 && shift.y == 0) return shift;
  for (CVertex* vertex : added.vertices) vertex->Offset(-shift.x, -shift.y);
  for (CPart* part : added.parts) {
    const CPoint at = part->GetTopLeft();
    part->position = CPoint{at.x - shift.x, at.y - shift.y};
  }
  return shift;
}

namespace {

struct StandardField {
  const char* text;
  CRect box;
};
// One box serves all the value fields, since the chain of cases below adds at most one of them to
// a symbol.
constexpr CRect kValueBox{0, 32, 100, 64};

}  // namespace

void AddCadstarTextFields(CCktDoc& doc, const CadstarImported& added) {
  for (CPart* part : added.parts) {
    CSymbol symbol;
    if (!part->LoadSymbol(symbol)) continue;
    std::vector<StandardField> fields{{"[refname]", CRect{0, -32, 100, 0}},
                                      {"[devName]", CRect{0, -64, 100, 0}}};
    // May be null, which IsParamSubWith accepts. The resistor and capacitor tests come first, so a
    // resistor whose behavior also has a parameter R gets [resistance] and not [R].
    const CBehavior* behavior = part->GetBehavior();
    if (part->IsResistor())
      fields.push_back({"[resistance]", kValueBox});
    else if (part->IsCapacitor())
      fields.push_back({"[capacitance]", kValueBox});
    else if (IsParamSubWith(behavior, "R"))
      fields.push_back({"[R]", kValueBox});
    else if (IsParamSubWith(behavior, "C"))
      fields.push_back({"[C]", kValueBox});
    // A field the symbol already has is not added again, so a symbol that has been through here
    // gains no duplicates.
    for (const StandardField& field : fields)
      if (!symbol.HasTextField(field.text))
        symbol.InsertGraphicObject(-1, new TTextField(field.box.left, field.box.top,
                                                      field.box.right, field.box.bottom,
                                                      field.text));
    // The fields were added to the local symbol; this call hands the result to the document.
    doc.ReplaceSymbol(symbol);
  }
}

}  // namespace skemora
