// "Import S-parameter parts": the two-port models of an s-parameter part file stored with the
// user's defaults, and one part per model on the symbol of its kind with the ports mapped.
#include <QApplication>
#include <QDialog>

#include <algorithm>

#include "kettrin/KettrinApp.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/MaintenanceCommands.h"
#include "kettrin/ModelLibrary.h"
#include "kettrin/NewModelDefaultsDlg.h"
#include "kettrin/PartDefinition.h"
#include "kettrin/PartStore.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "skemora/CBehavior.h"
#include "skemora/CLibrary.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CPin.h"
#include "skemora/CSymbolTemplate.h"

namespace kettrin {

std::string SParameterSymbolName(const std::string& kind) {
  if (kind == "bjt_npn" || kind == "bjt npn") return "bjt_npn_2port";
  if (kind == "bjt_pnp" || kind == "bjt pnp") return "bjt_pnp_2port";
  if (kind == "mos nmos" || kind == "mos_nmos") return "Mos 3 nmos w/Bulk";
  if (kind == "mos pmos" || kind == "mos_pmos") return "Mos 3 pmos w/Bulk";
  return kind;
}

const std::vector<std::string>& SParameterSymbolPins(const std::string& symbol) {
  static const std::vector<std::string> none, bjt = {"base", "emitter", "collector", "substrate"},
                                              mos = {"gate", "source", "drain", "bulk"}, diode = {"d+", "d-"},
                                              capacitor = {"c+", "c-"}, inductor = {"l+", "l-"};
  if (symbol == "bjt_npn_2port" || symbol == "bjt_pnp_2port") return bjt;
  if (symbol == "Mos 3 nmos w/Bulk" || symbol == "Mos 3 pmos w/Bulk") return mos;
  if (symbol == "diode") return diode;
  if (symbol == "capacitor") return capacitor;
  if (symbol == "inductor") return inductor;
  return none;
}

std::string SParameterFamilyName(const std::string& modelName) {
  const std::size_t slash = modelName.find('/');
  return slash == std::string::npos ? std::string() : modelName.substr(0, slash);
}

namespace {

bool HasSymbolPin(const skemora::CSymbolTemplate& symbol, const std::string& name) {
  std::vector<skemora::TGraphicObject*> graphics;
  symbol.CollectPins(graphics);
  return std::any_of(graphics.begin(), graphics.end(), [&name](const skemora::TGraphicObject* g) {
    return platform::IEquals(static_cast<const skemora::CPin*>(g)->GetName(), name);
  });
}

// The first of the pins the symbol lacks; empty when it has them all.
std::string MissingSymbolPin(const skemora::CSymbolTemplate& symbol, const std::vector<std::string>& pins) {
  for (const std::string& name : pins)
    if (!HasSymbolPin(symbol, name)) return name;
  return {};
}

// Whether some part pin puts a model port on a pin of the part's symbol.
bool HasWiredPort(const skemora::CPartTemplate& part) {
  const skemora::CSymbolTemplate* symbol = part.GetSymbol();
  if (!symbol) return false;
  for (const skemora::CElementInList* e : part.partPins.Slots())
    if (const auto* pin = static_cast<const skemora::CPartPin*>(e);
        pin && !pin->m_modelPinName.empty() && HasSymbolPin(*symbol, pin->m_symbolPinName))
      return true;
  return false;
}

}  // namespace

void CKettrinApp::OnImportSParameterParts() {
  if (!GetDatabase()) return;
  libraryFileMode = kLibraryFileText;
  skemora::DatabaseFileRequest request;
  request.defaultExtension = "txt";
  request.filter = kSParameterFileFilter;
  request.overwritePrompt = false;
  const std::optional<std::string> path = ChooseImportFile(request);
  if (!path) return;
  CNewModelDefaultsDlg defaults(*this, QApplication::activeWindow());
  if (defaults.exec() != QDialog::Accepted) return;
  std::unique_ptr<skemora::CLibrary> library = OpenSParameterLibrary(path->c_str());
  if (!library) return;
  StoreSParameterModels(*library, defaults.category, defaults.description, defaults.keywords,
                        defaults.manufacturer);
  const std::vector<std::string> kinds = KettrinContext::Get().importedSymbolNames;
  // The program's error log, written at exit: no activity's own report takes these lines.
  KettrinContext& context = KettrinContext::Get();
  for (std::size_t i = 0; i < kinds.size() && static_cast<int>(i) < library->SimulationModels().GetSize(); ++i) {
    auto* model = dynamic_cast<skemora::CBehavior*>(library->SimulationModels().GetElement(static_cast<int>(i)));
    if (!model) continue;
    const std::string symbolName = SParameterSymbolName(kinds[i]);
    std::unique_ptr<skemora::CSymbolTemplate> symbol(RestoreSymbolByName(symbolName, true));
    if (!symbol) {
      // A part without symbol or pins could never be placed.
      context.LogError(platform::FormatC(kNoSParameterSymbolFormat, symbolName.c_str(), model->GetName().c_str()));
      continue;
    }
    const std::vector<std::string>& pins = SParameterSymbolPins(symbolName);
    if (const std::string missing = MissingSymbolPin(*symbol, pins); !missing.empty()) {
      // Its ports could not be mapped: the part could never be wired.
      context.LogError(platform::FormatC(kNoSParameterSymbolPinFormat, missing.c_str(), symbolName.c_str(),
                                         model->GetName().c_str()));
      continue;
    }
    // The library's list holds its models without counting: count that hold, so the part's
    // release leaves the model to the list.
    if (model->GetRefCount() == 0) model->Retain();
    model->Retain();
    skemora::CPartTemplate* part = MakePartDefinition(std::move(symbol), model);
    part->Retain();
    part->deviceName = model->GetName();
    part->familyName = SParameterFamilyName(part->deviceName);
    static const char* const kPorts[] = {"InPos", "InNeg", "OutPos", "OutNeg"};
    std::string group = "A";
    if (part->partPins.GetSize() > 0 && part->partPins.GetAt(0)) group = part->partPins.GetAt(0)->m_group;
    for (std::size_t k = 0; k < pins.size(); ++k) {
      skemora::CPartPin* pin = static_cast<int>(k) < part->partPins.GetSize() ? part->partPins.GetAt(static_cast<int>(k)) : nullptr;
      if (!pin) {
        pin = new skemora::CPartPin();
        pin->m_group = group;
        part->partPins.Add(pin);
      }
      pin->m_symbolPinName = pins[k];
      pin->m_modelPinName = kPorts[k];
    }
    if (!HasWiredPort(*part)) {
      // A symbol of no pin row whose pins take no port either ("Diode" on the diode symbol):
      // such a part could never be wired.
      context.LogError(platform::FormatC(kNoSParameterPortOnSymbolFormat, model->GetName().c_str(),
                                         symbolName.c_str()));
      part->Release();
      continue;
    }
    int mode = kPartEditNew;
    Save(*part, mode);
    part->Release();
  }
}

}  // namespace kettrin
