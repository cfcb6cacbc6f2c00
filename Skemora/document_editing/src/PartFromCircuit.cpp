// A circuit made into a part: the behaviour of its subcircuit text (a macro-model, a
// parameterised subcircuit or a digital subcircuit model) with one pin per port, the part the
// module makes for it, and its store in the parts database or its placing in another circuit.
#include "skemora/PartFromCircuit.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Messages.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CCktView.h"
#include "skemora/CParamSubBehavior.h"
#include "skemora/CParamSubModelType.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CSymbol.h"
#include "skemora/ClassRegistry.h"
#include "skemora/DocumentContext.h"
#include "skemora/ModelContext.h"
#include "skemora/PartsDatabase.h"
#include "skemora/PartsLookups.h"
#include "skemora/TextConversions.h"
#include "skemora/connectivity/NetlistDialogs.h"

namespace skemora {

namespace {

constexpr int kSpice3 = 0;
constexpr std::int16_t kStoreOver = 1;
constexpr std::int16_t kStoreNew = 2;
constexpr const char* kDigitalSubcircuitClass = "TSubcktModel";

// While it lives the circuit's subcircuit is named as the part, and afterwards the name the
// user gave before comes back and the nets are marked for a rebuild.
class SubcircuitScope {
 public:
  // The old name is saved in the initialiser list, before the body overwrites it. The document is
  // held by reference and must outlive the scope.
  SubcircuitScope(CCktDoc& doc, const std::string& name)
      : doc_(doc), saved_(doc.m_subcircuitName) {
    doc_.m_subcircuitName = name;
  }
  ~SubcircuitScope() {
    doc_.m_subcircuitName = saved_;
    doc_.m_bWiresDirty = 1;
  }
  // A copy would restore the name and mark the nets a second time when it goes.
  SubcircuitScope(const SubcircuitScope&) = delete;
  SubcircuitScope& operator=(const SubcircuitScope&) = delete;

 private:
  CCktDoc& doc_;
  std::string saved_;
};

// The circuit's subcircuit text (SPICE 3) under the part's name, with its port names and pins.
std::string SubcircuitTextNamed(CCktDoc& doc, const std::string& name,
                                std::vector<std::string>& names, CMyObArray& portPins) {
  // The scope ends only after the return value has been built, so the part's name is in force for
  // the whole call.
  const SubcircuitScope scope(doc, name);
  return doc.GetSubcircuitText(names, portPins, kSpice3);
}

// Copies of the port pins, owned by the behaviour, each numbered with its position; the order
// given by the positions.
void TakePortPins(CBehavior& behavior, const CMyObArray& portPins,
                  const std::vector<std::string>& names, const std::vector<int>& order) {
  // Each position indexes both the pins and the names, so the two must run in parallel.
  for (int position : order) {
    auto* source = static_cast<CBehPin*>(portPins.GetElement(position));
    if (!source) continue;
    auto* pin = static_cast<CBehPin*>(source->Clone());
    pin->name = names[static_cast<std::size_t>(position)];
    pin->symbolPin = pin->name;
    // "num" keeps the port's position while "ordinal" is its place in the behaviour. For the order
    // 1, 3, 0, 2 the first pin gets num 1 and ordinal 0. Because the ordinal comes from the list
    // size, a skipped null pin leaves no gap.
    pin->num = position;
    pin->ordinal = behavior.pins.GetSize();
    pin->id = pin->ordinal;
    pin->owner = &behavior;
    pin->Retain();
    pin->SetListIndex(behavior.pins.Add(pin));
    behavior.pinNames.push_back(pin->name);
  }
}

// For a count of 3 the order is 0, 1, 2.
std::vector<int> InPortOrder(std::size_t count) {
  std::vector<int> order(count);
  for (std::size_t i = 0; i < count; ++i) order[i] = static_cast<int>(i);
  return order;
}

// The part-name dialog on the circuit's title, which takes the text typed; the part name is
// that text with "_" for every blank. None for Cancel or, after its message, an empty name.
std::optional<std::string> AskPartTitle(CCktDoc& doc) {
  NetlistDialogs* dialogs = GetNetlistDialogs();
  // Without a dialog provider the result is the same as for Cancel.
  const std::optional<std::string> typed =
      dialogs ? dialogs->AskPartName(doc.GetTitle()) : std::nullopt;
  if (!typed) return std::nullopt;
  // The title keeps its blanks and only the part name loses them: "My Amp" stays the title and the
  // name becomes "My_Amp".
  doc.SetTitle(*typed);
  std::string name = *typed;
  SpacesToUnderscores(name);
  if (name.empty()) {
    platform::Alert(kEmptyPartTitle);
    return std::nullopt;
  }
  return name;
}

// Simulation models and devices are both searched, because the new part is stored with a model and
// a device of this name. A negative ID means the name is free.
bool NameStored(const std::string& name) {
  return SimModelNameToID(name) >= 0 || DeviceNameToPartID(name) >= 0;
}

// The behaviour's last touches before its part is made: pins from its text when it has none,
// the document as owner and its path.
void FinishBehavior(CCktDoc& doc, CBehavior& behavior) {
  // Pins already taken from the ports are kept; only a behaviour without any gets them from its
  // text.
  if (behavior.pins.GetSize() == 0) behavior.RebuildFromText();
  behavior.SetDocument(&doc);
  behavior.pathName = doc.GetPathName();
}

// The module's part for the behaviour; the behaviour lives on while the caller holds it.
CPart* PartFor(const std::string& name, CBehavior& behavior, bool storeSymbol) {
  // Null when no part maker is installed or when it makes none, so callers must test the result.
  const DocumentContext& c = DocContext();
  CPart* part = c.createPartFromModel ? c.createPartFromModel(name, behavior, storeSymbol) : nullptr;
  if (part) part->m_refroot = "U";
  return part;
}

}  // namespace

// Replaces the first "%s" only, as plain text, so a percent sign in the name is not read as a
// format. A format without "%s" comes back unchanged.
std::string WithName(const char* format, const std::string& text) {
  std::string out(format);
  if (const std::size_t at = out.find("%s"); at != std::string::npos) out.replace(at, 2, text);
  return out;
}

// Only the last path component is searched: in "C:\lib.v2\amp" the dot belongs to the folder, so
// there is no extension. A bare ".sch", its dot at position 0, counts as having none.
bool HasFileExtension(const std::string& path) {
  const std::size_t separator = path.find_last_of("\\/");
  const std::size_t from = separator == std::string::npos ? 0 : separator + 1;
  const std::size_t dot = path.find('.', from);
  return dot != std::string::npos && dot > 0;
}

// The result stays null when the circuit gives no subcircuit text. No reference is taken here; the
// callers in this class retain the behaviour before using it.
void CCktDoc::MakeMacroModelBehavior(const std::string& title, const std::string& name,
                                     CBehavior*& result) {
  result = nullptr;
  std::vector<std::string> names;
  CMyObArray portPins;
  const std::string text = SubcircuitTextNamed(*this, name, names, portPins);
  if (!text.empty()) {
    auto* behavior = new CMacroBehavior;
    TakePortPins(*behavior, portPins, names, InPortOrder(names.size()));
    behavior->SetTitle(title);
    behavior->modelname = name;
    behavior->SetRefName(name);
    behavior->SetDeviceType(35);
    behavior->deviceType = 35;
    behavior->modelClass = kBehaviorMacroModel;
    behavior->text = text;
    behavior->category = "Analog";
    result = behavior;
  }
  // The behaviour owns clones, so the port pins themselves are freed whether or not it was made.
  portPins.DeleteAll();
}

// Yields null when the circuit gives no text, and MakeParamSubBehavior then makes no behaviour
// either. The caller takes the first reference.
void CCktDoc::MakeParamSubModelType(const std::string& name, CParamSubModelType*& result) {
  auto* model = new CParamSubModelType;
  model->name = name;
  for (std::size_t i = 0; i < m_paramDefns.size(); ++i) {
    CParmDefn* defn = m_paramDefns[i].get();
    if (!defn) continue;
    model->params.push_back(std::make_unique<CParmDefn>(*defn));
    if (i < m_paramValues.size() && m_paramValues[i]) defn->defValue = m_paramValues[i]->GetText();
  }
  std::vector<std::string> names;
  CMyObArray portPins;
  const std::string text = SubcircuitTextNamed(*this, name, names, portPins);
  if (text != model->subText) model->subText = text;
  // Only the text is wanted here; MakeParamSubBehavior builds it again to get the port pins.
  portPins.DeleteAll();
  if (model->subText.empty()) {
    delete model;
    model = nullptr;
  }
  result = model;
}

// Expects the definition from MakeParamSubModelType under the same name, since the subcircuit text
// is generated with that name here too.
void CCktDoc::MakeParamSubBehavior(const std::string& title, const std::string& name,
                                   CParamSubModelType* model, CBehavior*& result) {
  result = nullptr;
  if (!model) return;
  std::vector<std::string> names;
  CMyObArray portPins;
  const std::string text = SubcircuitTextNamed(*this, name, names, portPins);
  if (!text.empty()) {
    auto* behavior = new CParamSubBehavior;
    TakePortPins(*behavior, portPins, names, InPortOrder(names.size()));
    behavior->SetTitle(title);
    behavior->modelname = name;
    behavior->SetRefName(name);
    behavior->SetDefinition(model);
    // Comes after SetDefinition, so the values are rebuilt with the definition already in place.
    behavior->RebuildValues();
    result = behavior;
  }
  portPins.DeleteAll();
}

void CCktDoc::MakeDigitalSubcktModel(const std::string& title, const std::string& name,
                                     CBehavior*& result) {
  result = nullptr;
  const platform::ArchiveClass* type = ClassRegistry::Instance().FindClass(kDigitalSubcircuitClass);
  // When the class is not registered or cannot be created, the result stays null and no text is
  // generated.
  if (!type || !type->create) return;
  std::vector<std::string> names;
  CMyObArray portPins;
  const std::string text = GetDigitalSubcircuitText(names, portPins, name, name, GetPathName());
  // This path does not go through SubcircuitScope, so it marks the nets for a rebuild itself.
  m_bWiresDirty = 1;
  if (!text.empty()) {
    auto* behavior = dynamic_cast<CBehavior*>(type->create());
    if (behavior) {
      // The input ports (their pins drive the subcircuit) before the others.
      std::vector<int> order = InPortOrder(names.size());
      // Stable, so ports keep their order within each group. If ports 1 and 3 of four are inputs,
      // the order becomes 1, 3, 0, 2, and TakePortPins still records the original positions in
      // "num".
      std::stable_partition(order.begin(), order.end(), [&](int i) {
        const auto* pin = static_cast<const CBehPin*>(portPins.GetElement(i));
        return pin && pin->direction == 1;
      });
      TakePortPins(*behavior, portPins, names, order);
      behavior->SetTitle(title);
      behavior->modelname = name;
      behavior->SetText(text);
      behavior->category = "Digital";
      std::int64_t id = -1;
      behavior->categoryID = static_cast<std::int32_t>(CategoryNameToID("Digital", id));
      behavior->manufacturer = "Generic";
      id = -1;
      behavior->manufacturerID = static_cast<std::int32_t>(ManufacturerNameToID("Generic", id));
      result = behavior;
    }
  }
  portPins.DeleteAll();
}

// Stores the circuit as a new part in the open database. Names are settled first, then the
// definition and behaviour are made, then the part, which is stored and released. The definition
// and the behaviour are held by a reference each until the storing is done.
void CCktDoc::CreatePartFromCircuit() {
  if (!CPartsDatabase::Current().IsConnected()) {
    platform::Alert(kOpenDatabaseFirst);
    return;
  }
  const std::optional<std::string> asked = AskPartTitle(*this);
  if (!asked) return;
  const bool asParameters = !m_paramDefns.empty() && platform::Confirm(kUserParametersQuestion);
  // Suffixes pile up until a name is free: with "Amp" and "Amp_1" stored, the part becomes
  // "Amp_1_1". The user is asked only when the name has changed.
  std::string name = *asked;
  while (NameStored(name)) name += "_1";
  if (name != *asked && !platform::Confirm(WithName(kPartNameTakenFormat, name))) return;

  CBehavior* behavior = nullptr;
  CParamSubModelType* definition = nullptr;
  if (asParameters) {
    // The definition has names of its own in the database, so its name can differ from the part's
    // and needs a separate check.
    std::string modelName = name;
    while (ParamSubDefnNameToID(modelName) >= 0) modelName += "_1";
    if (modelName != name && !platform::Confirm(WithName(kDefinitionNameTakenFormat, modelName)))
      return;
    MakeParamSubModelType(modelName, definition);
    // This reference keeps the definition alive for StoreDB, even if no behaviour comes of it.
    if (definition) definition->Retain();
    MakeParamSubBehavior(name, modelName, definition, behavior);
  } else {
    MakeMacroModelBehavior(name, name, behavior);
  }
  if (behavior) {
    behavior->Retain();
    FinishBehavior(*this, *behavior);
    if (CPart* part = PartFor(name, *behavior, true)) {
      bool stored = true;
      // The definition is stored before the part that uses it; if that fails, the part is not
      // stored.
      if (definition)
        stored = definition->StoreDB(ParamSubDefnNameToID(definition->name) >= 0 ? kStoreOver
                                                                                 : kStoreNew) != 0;
      // Looks up the title the finished part carries. An existing entry is stored over under its
      // own ID, otherwise a new one is made.
      const std::int64_t existing = DeviceNameToPartID(part->m_parttitle);
      if (existing >= 0) part->m_partID = static_cast<int>(existing);
      stored = stored && part->StoreInPartsTable(existing >= 0 ? kStoreOver : kStoreNew);
      // Runs whether or not the storing succeeded; only the message depends on it.
      CPartsDatabase::Current().CloseSharedRecordsets();
      if (stored) platform::Alert(WithName(kPartCreatedFormat, part->m_parttitle));
      part->Release();
    }
    behavior->Release();
  }
  if (definition) definition->Release();
  m_bWiresDirty = 1;
}

// Makes a part without storing it and hands it to the caller, or returns null on Cancel, on an
// empty name or when no behaviour could be made.
CPart* CCktDoc::CreatePartFromCircuitFile() {
  bool analog = IsAnalogModeCkt();
  // The two tests agree when the circuit is both analog and digital or neither, and only then is
  // the user asked.
  if (analog == IsDigitalCkt()) analog = platform::Confirm(kAnalogOrDigital);
  if (m_strPathName.empty() && platform::Confirm(kSaveBeforeStoring)) {
    bool saved = false;
    PromptSaveAs(saved);
  }
  const std::optional<std::string> name = AskPartTitle(*this);
  if (!name) return nullptr;

  CBehavior* behavior = nullptr;
  CParamSubModelType* definition = nullptr;
  if (analog && !m_paramDefns.empty() && platform::Confirm(kUserParametersQuestion)) {
    // Declining the overwrite can return at once, as nothing has been created yet.
    if (ParamSubDefnNameToID(*name) >= 0 && !platform::Confirm(kOverwriteDefinition)) return nullptr;
    MakeParamSubModelType(*name, definition);
    if (definition) definition->Retain();
    MakeParamSubBehavior(*name, *name, definition, behavior);
  } else if (analog) {
    // Also reached when the circuit has user parameters but the user chose not to keep them.
    MakeMacroModelBehavior(*name, *name, behavior);
  } else {
    MakeDigitalSubcktModel(*name, *name, behavior);
    if (behavior) behavior->modelFilePath = GetPathName();
  }
  CPart* part = nullptr;
  if (behavior) {
    behavior->Retain();
    FinishBehavior(*this, *behavior);
    part = PartFor(*name, *behavior, false);
    // The part stays with the caller while this hold on its behaviour ends.
    behavior->Release();
  }
  if (definition) definition->Release();
  m_bWiresDirty = 1;
  return part;
}

bool CCktDoc::HasOpenSubcircuitDocument() const {
  for (CElementInList* e : parts.Slots())
    if (e && e->IsPart() && static_cast<const CPart*>(e)->IsProbingWindowOpen()) return true;
  return false;
}

void CCktDoc::PromptSaveAs(bool& saved) {
  saved = false;
  // Refused while any part has its probing window open; "saved" stays false, as it does on every
  // early return.
  if (HasOpenSubcircuitDocument()) {
    platform::Alert(kProbedSaveRefused);
    return;
  }
  NetlistDialogs* dialogs = GetNetlistDialogs();
  const std::optional<std::string> chosen =
      dialogs ? dialogs->AskSaveFile(
                    SaveFileQuestion{"sch", kCircuitFileFilter, true, true, DefaultSaveFolder()})
              : std::nullopt;
  if (!chosen || chosen->empty()) return;
  std::string path = *chosen;
  // "amp" is saved as "amp.sch", while "amp.v2" keeps the name typed.
  if (!HasFileExtension(path)) path += ".sch";
  if (!OnSaveDocument(path)) return;
  // The document takes the new path only after a successful save, so a failed one leaves the old
  // path in place.
  SetPathName(path);
  if (CCktView* view = GetCktView()) view->SetWindowText("Zantrax- " + path);
  saved = true;
}

void CreatePartFromFile(CCktDoc& doc) {
  NetlistDialogs* dialogs = GetNetlistDialogs();
  const std::optional<std::string> path =
      dialogs ? dialogs->AskOpenFile(SaveFileQuestion{"sch", kCircuitFileFilter, true, false,
                                                      DefaultSaveFolder()})
              : std::nullopt;
  if (!path || path->empty()) return;
  CPart* part = nullptr;
  {
    // Loading works on a scratch document, so the current document is remembered here and put back
    // once the scratch one is gone.
    CCktDoc* current = Context().currentDocument;
    auto scratch = std::make_unique<CCktDoc>();
    scratch->ResetContents(0);
    if (scratch->OnOpenDocument(*path)) {
      scratch->SetPathName(*path);
      part = scratch->CreatePartFromCircuitFile();
    }
    if (part) {
      // The part's symbol and behaviour move over before the scratch document goes.
      part->SetDocument(&doc);
      auto symbol = scratch->m_symbols.find(part->m_symbolname);
      // The symbol is looked up in the scratch document's own map and must be handed over while
      // that map still exists.
      if (symbol != scratch->m_symbols.end())
        if (auto* entry = dynamic_cast<CSymbol*>(symbol->second.get())) doc.ReplaceSymbol(*entry);
    }
    scratch.reset();
    Context().currentDocument = current;
  }
  if (!part) return;
  doc.m_bWiresDirty = 1;
  doc.SetRecentPart(part, nullptr);
  CCktView* view = doc.GetCktView();
  // Holds the part through the placing; the release below gives up just this hold.
  part->Retain();
  if (view) view->BeginPlacePart(part, true);
  part->Release();
}

}  // namespace skemora
