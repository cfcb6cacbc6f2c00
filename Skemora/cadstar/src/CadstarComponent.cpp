// One CADSTAR component turned into a placed part of the circuit document: read whole, then
// its part definition, package instance, pins, symbol and names.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Database.h"
#include "platform/Text.h"
#include "skemora/CCktDoc.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPackage.h"
#include "skemora/CPackagePin.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CPin.h"
#include "skemora/CSymbol.h"
#include "skemora/CadstarImport.h"
#include "skemora/DesignExchangeText.h"
#include "skemora/PartsDatabase.h"

namespace skemora {

namespace db = platform::db;

// The PCB language of CADSTAR's package aliases and mapping rows.
inline constexpr const char* kCadstarLanguage = "cadstar";

CadstarComponentRead ReadCadstarComponent(const CadstarRef& component) {
  CadstarComponentRead read;
  read.refDes = CallText(component, cadstar::kComponentRefDes, CadstarCallKind::kPropertyGet);
  read.partName = CallText(component, cadstar::kComponentPartName);
  read.type = CallInteger(component, cadstar::kComponentType);
  read.altName = CallText(component, cadstar::kComponentAltName);
  if (read.IsSkipped()) return read;
  {
    const CadstarRef attributes = CallObject(component, cadstar::kComponentAttributes);
    const std::int32_t count = CallInteger(attributes, cadstar::kListCount);
    for (std::int32_t i = 0; i < count; ++i) {
      const CadstarRef attribute = CallObject(attributes, cadstar::kListItem, i);
      std::string name = CallText(attribute, cadstar::kAttributeName);
      std::string value =
          CallText(attribute, cadstar::kAttributeValue, CadstarCallKind::kPropertyGet);
      read.attributes.emplace_back(std::move(name), std::move(value));
    }
  }
  {
    const CadstarRef pins = CallObject(component, cadstar::kComponentPins);
    const std::int32_t count = CallInteger(pins, cadstar::kListCount);
    for (std::int32_t i = 0; i < count; ++i) {
      const CadstarRef pin = CallObject(pins, cadstar::kListItem, i);
      CadstarPinRead& p = read.pins.emplace_back();
      p.name = CallText(pin, cadstar::kPinName);
      p.x = CallCoordinate(pin, cadstar::kPinX);
      p.y = CallCoordinate(pin, cadstar::kPinY);
    }
  }
  read.figures = ReadCadstarFigures(component);
  return read;
}

std::string CadstarLookUpName(std::string_view altName, std::int32_t type) {
  std::string name = platform::AsciiLower(altName);
  if (type == 4 || type == 5) {
    const auto after = [&](const char* word) {
      const std::size_t at = name.find(word);
      return at != std::string::npos && at > 0;
    };
    if (after("gnd") || after("ground")) name = "ground";
  }
  return name;
}

std::string NormalizeCadstarValue(std::string_view text) {
  std::string value = platform::AsciiLower(text);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r' ||
                            value.back() == '\n'))
    value.pop_back();
  if (!value.empty() && value.back() == 'e') value.pop_back();
  return value;
}

CadstarAttributes RecogniseCadstarAttributes(
    const std::vector<std::pair<std::string, std::string>>& attributes) {
  CadstarAttributes found;
  for (const auto& [rawName, value] : attributes) {
    const std::string name = platform::AsciiLower(rawName);
    if (name == "qvmodel") {
      if (!value.empty()) found.model = value;
    } else if (name == "qvsymbol") {
      if (!value.empty()) found.symbol = value;
    } else if (name == "qvfootprint") {
      if (!value.empty()) found.footprint = value;
    } else if (name.find("qvmodelpinmap") != std::string::npos) {
      found.pinMap = value;
    } else if (name == "value") {
      found.value = NormalizeCadstarValue(value);
    } else if (name == "tolerance") {
      found.tolerance = NormalizeCadstarValue(value);
    }
  }
  return found;
}

namespace {

// The definitions one component's look-ups restored, deleted with it, each once.
class Definitions {
 public:
  Definitions() = default;
  Definitions(const Definitions&) = delete;
  Definitions& operator=(const Definitions&) = delete;
  ~Definitions() {
    std::set<CPartTemplate*> owned{found_};
    for (const auto& [name, definition] : cache) owned.insert(definition);
    for (CPartTemplate* definition : owned) delete definition;
  }
  CPartTemplate* Find(const std::string& partName, const std::string& altName) {
    if (!Cadstar().findPartTemplate) return nullptr;
    found_ = Cadstar().findPartTemplate(partName, altName, cache);
    return found_;
  }

  CadstarPartCache cache;

 private:
  CPartTemplate* found_ = nullptr;
};

// The work of one component after it is read.
struct ComponentWork {
  explicit ComponentWork(CCktDoc& d) : doc(d) {}
  CCktDoc& doc;
  std::unique_ptr<CPart> part;
  CPartPackage* instance = nullptr;  // the part's, until the document takes it
  std::string partnerPackage;
  std::map<std::string, std::string> pinMap;  // lower-cased pin name: model pin name
  bool remapped = false;
};

// The [Eagle Pin Map] rows of the part's device title for CADSTAR: the partner package, and
// part pins renamed to the rows' pin names. A table that cannot be read gives no rows.
void ApplyMappingRows(ComponentWork& work) {
  CEaglePartPinMapSet* set = CPartsDatabase::Current().GetEaglePartPinMapSet();
  if (!set) return;
  try {
    set->CloseIfOpen();
    set->m_filter = db::Condition::Eq("[qv part name]", work.part->m_devtitle) &&
                    db::Condition::Eq("[partner_name]", kCadstarLanguage);
    set->m_sort = "ID";
    set->Open();
    for (; !set->IsEOF(); set->MoveNext()) {
      if (!set->m_partner_package.empty()) work.partnerPackage = set->m_partner_package;
      if (set->m_qv_pin_name.empty() || set->m_eagle_pin_name.empty()) continue;
      if (CMiniPartPin* pin = work.part->FindPartPinByName(set->m_qv_pin_name)) {
        pin->m_symbolPinName = set->m_eagle_pin_name;
        work.remapped = true;
      }
    }
  } catch (const db::DbError&) {
    // The rows read before the failure stand.
  }
  set->CloseIfOpen();
  set->m_filter = {};
  set->m_sort.clear();
}

// The pad of the CADSTAR pin through the package's alias for CADSTAR; the part pin on that pad
// and its package pin take the pin's name.
void TieToPad(ComponentWork& work, const std::string& name) {
  CPackage* package = work.instance->GetPackage();
  std::string pad = name;
  if (package) {
    std::string alias, library;
    const std::string missing = package->FindAlias(kCadstarLanguage, alias, library, "", -1);
    // Without an alias of its own the package answers its own name, which maps no pad.
    if (missing.empty() && !alias.empty()) {
      work.instance->m_partnerPackage = work.partnerPackage;
      pad = package->RemapPadName(kCadstarLanguage, name, work.partnerPackage, "");
    }
  }
  CPackagePin* packagePin = work.instance->FindPinByPadName(pad);
  if (!packagePin) return;
  CMiniPartPin* partPin = work.part->FindPartPinByName(packagePin->m_partPinName);
  if (!partPin) return;
  if (partPin->m_symbolPinName != name) work.remapped = true;
  partPin->m_symbolPinName = name;
  packagePin->m_partPinName = name;
}

// A pin the model pin map names gets the part pin of its model pin, or a new one of its name.
void ApplyPinMap(ComponentWork& work, const std::string& name) {
  const auto entry = work.pinMap.find(name);
  if (entry == work.pinMap.end()) return;
  CMiniPartPin* partPin = work.part->FindPartPinByModelPinName(entry->second);
  if (!partPin) {
    auto* made = new CMiniPartPin;
    made->m_name = name;
    made->m_symbolPinName = name;
    made->SetPart(work.part.get());
    work.part->AddPartPin(made);
    work.remapped = true;
  } else if (!platform::IEquals(partPin->m_symbolPinName, name)) {
    partPin->m_symbolPinName = name;
    work.remapped = true;
  }
}

void BuildComponent(CCktDoc& doc, const CadstarComponentRead& read) {
  const std::string altName = CadstarLookUpName(read.altName, read.type);
  const CadstarAttributes attributes = RecogniseCadstarAttributes(read.attributes);

  Definitions definitions;
  ComponentWork work(doc);
  if (CPartTemplate* definition = definitions.Find(read.partName, altName)) {
    work.part = definition->CreatePart(&doc);
    if (work.part) {
      work.part->SetRefName(read.refDes);
      work.part->SetDocument(&doc);
      if (!definition->packageName.empty()) {
        work.instance = new CPartPackage(*definition, &doc);
        work.instance->SetDocument(&doc);
        // The part holds the instance's one reference until the document lists it.
        work.instance->AddPart(*work.part, -1, false);
      }
      ApplyMappingRows(work);
    }
  }
  if (!work.part) work.part = std::make_unique<CPart>(&doc);
  CPart& part = *work.part;

  part.m_cadstarValue = attributes.value;
  part.m_cadstarTolerance = attributes.tolerance;
  part.m_cadstarPinMap = attributes.pinMap;
  if (!attributes.footprint.empty()) part.m_packagename = attributes.footprint;
  if (!attributes.model.empty()) part.m_modelname = attributes.model;
  {
    std::vector<std::string> keys, values;
    ParsePinPairs(attributes.pinMap, keys, values);
    for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i)
      work.pinMap[platform::AsciiLower(keys[i])] = values[i];
  }
  part.SetRefName(read.refDes, false);
  part.m_devtitle = read.partName;
  const std::string symbolName = attributes.symbol.empty() ? read.partName : attributes.symbol;

  CSymbol symbol;
  for (const CadstarPinRead& pin : read.pins) {
    auto* symbolPin = new CPin(pin.name);
    symbolPin->SetLocation(pin.x, pin.y);
    symbol.InsertGraphicObject(-1, symbolPin);
    const std::string name = platform::AsciiLower(pin.name);
    if (work.instance) TieToPad(work, name);
    ApplyPinMap(work, name);
  }
  CadstarImportState& state = Cadstar().import;
  DrawCadstarFigures(read.figures, symbol, state);
  FitCadstarSymbol(symbol, part, state.m_importScale);
  symbol.SetTitle(symbolName);
  std::string entered;
  doc.AddSymbol(symbol, entered);
  part.m_symbolname = entered;
  if (work.remapped) part.CreatePins(1);

  // The instance and its part join the document together.
  if (work.instance) doc.AddDevice(work.instance);
  doc.AddPart(work.part.release(), false);
}

}  // namespace

void CCktDoc::ImportCadstarComponent(const std::shared_ptr<CadstarObject>& component, int) {
  const CadstarComponentRead read = ReadCadstarComponent(component);
  if (read.IsSkipped()) return;
  BuildComponent(*this, read);
}

}  // namespace skemora
