#include "kettrin/BehaviorFactory.h"

#include <memory>
#include <optional>

#include "common/DeviceParams.h"
#include "kettrin/ModelTypes.h"
#include "kettrin/SpiceTextReaders.h"
#include "platform/DbCondition.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/BehaviorStoreSupport.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CDigitalModel.h"
#include "skemora/CInstrument.h"
#include "skemora/CParamSubBehavior.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/DigitalModelFactory.h"
#include "skemora/FillIn.h"
#include "skemora/MemoryModels.h"
#include "skemora/PartsDatabase.h"
#include "skemora/TBusModel.h"
#include "skemora/TDevModel.h"
#include "skemora/TDynDevModel.h"
#include "skemora/TPLDmodel.h"
#include "skemora/TSubcktModel.h"

namespace kettrin {

using skemora::CBehavior;
using skemora::CBehPin;
using skemora::CMacroBehavior;
using skemora::CPrimitiveBehavior;
using skemora::CValue;

namespace db = platform::db;

namespace {

constexpr int kSubcircuitModel = 35;
constexpr int kCodeModel = 56;
constexpr int kTwoPort = 59;
constexpr int kParamSubcircuitModel = 57;

constexpr const char* kNotASpiceParameter =
    "Parameter '%s' for device '%s' is not a valid Spice3F5 parameter.";

// Kind 3 is treated like 0 (kettrin/ModelTypes.h has the others).
constexpr int kKindPrimitiveToo = 3;

bool IsNonLinearCode(int code) { return code == 60 || code == 61 || code == 62 || code == 64; }

// The SimModels row of the id: its model type code and digital class; false without one.
bool ModelTypeOfRow(std::int64_t id, int& code, int& digitalClass) {
  skemora::CSimModSet* set = skemora::CPartsDatabase::Current().GetSimModSet();
  if (!set || !set->GetDatabase() || id < 0) return false;
  skemora::behaviorstore::OpenWhere(*set, db::Condition::Eq("id", id));
  const bool found = !set->IsEOF();
  if (found) {
    code = set->m_Internal_Type;
    digitalClass = set->m_digital_Class;
  }
  set->CloseIfOpen();
  return found;
}

// The digital classes of the file-based models.
constexpr int kPldClass = 10;
constexpr int kSubcktClass = 14;
constexpr int kDigitalInternalType = 54;
constexpr int kKindInstrument = 14;

template <class Model>
skemora::BehaviorConstructor ConstructorOf() {
  return []() -> CBehavior* { return new Model; };
}

// The digital model of the row, restored with SimModels standing on it; kind and class code
// as its class's restore by id leaves them.
CBehavior* RestoreDigitalRow(std::int64_t id, int digitalClass) {
  std::unique_ptr<skemora::CDigitalModel> model(CreateDigitalModelForClass(digitalClass));
  skemora::CSimModSet* set = skemora::CPartsDatabase::Current().GetSimModSet();
  skemora::behaviorstore::OpenWhere(*set, db::Condition::Eq("id", id));
  if (set->IsEOF()) return nullptr;
  // The file-based classes' restores read their contents row first.
  model->RestoreBehaviorDB(id, true);
  const std::string_view name = DigitalModelClassFor(digitalClass);
  if (name == "TSubcktModel") {
    model->behaviorKind = kKindDigitalSubcircuit;
    model->classCode = kKindDigitalSubcircuit;
  } else if (name == "TPLDmodel" || name == "TROM") {
    model->behaviorKind = kKindDigitalPlain;
    model->classCode = kKindDigitalPlain;
  } else {
    model->behaviorKind = kKindDigitalPlain;
    model->classCode = kDigitalInternalType;
  }
  return model.release();
}

// Whether a set has a row whose parentID is the id.
template <class Set>
bool HasOwnedRow(Set* set, std::int64_t id) {
  if (!set || !set->GetDatabase()) return false;
  skemora::behaviorstore::OpenWhere(*set, db::Condition::Eq("parentID", id));
  const bool found = !set->IsEOF();
  set->CloseIfOpen();
  return found;
}

// The pins again from the Pins rows by ordinal: an ordinal's later row replaces an earlier
// one and ordinals left out stay empty, then the names are made unique.
void ReadPinsByOrdinal(CBehavior& b, std::int64_t id) {
  b.pins.DeleteAll();
  b.RestorePinsByParent(id);
}

void CloseModelSets() {
  skemora::CPartsDatabase& pdb = skemora::CPartsDatabase::Current();
  for (skemora::CPartsRecordset* set :
       {static_cast<skemora::CPartsRecordset*>(pdb.GetSimModSet()),
        static_cast<skemora::CPartsRecordset*>(pdb.GetSubTextSet()),
        static_cast<skemora::CPartsRecordset*>(pdb.GetPrimModSet())})
    if (set) set->CloseIfOpen();
}

}  // namespace

// The six classes the library editor makes digital models of, in the control's registry
// unless a constructor of the name is there already.
void RegisterLibraryDigitalClasses() {
  const std::pair<const char*, skemora::BehaviorConstructor> classes[] = {
      {"CDigitalModel", ConstructorOf<skemora::CDigitalModel>()},
      {"TDevModel", ConstructorOf<skemora::TDevModel>()},
      {"TDynDevModel", ConstructorOf<skemora::TDynDevModel>()},
      {"TROM", ConstructorOf<skemora::TROM>()},
      {"TPLDmodel", ConstructorOf<skemora::TPLDmodel>()},
      {"TSubcktModel", ConstructorOf<skemora::TSubcktModel>()},
  };
  for (const auto& [name, make] : classes)
    if (!skemora::FindBehaviorConstructor(name)) skemora::SetBehaviorConstructor(name, make);
}

CBehavior* CreateBehaviorForModelType(int code) {
  CBehavior* b = nullptr;
  if (code == kSubcircuitModel) {
    b = new CMacroBehavior;
  } else if (code == kCodeModel) {
    b = new skemora::CXSpiceBehavior;
  } else if (code == kTwoPort) {
    b = new skemora::CTwoPortBehavior;
  } else if (code == kParamSubcircuitModel) {
    // Its pins and values come from the definition bound later.
    b = new skemora::CParamSubBehavior;
  } else if (IsNonLinearCode(code)) {
    b = new skemora::CPrimitiveBehaviorNL;
  } else {
    // The plain class: the control's device classes (sources, meters, ...) keep parts of
    // their values outside the value list, which the library editor edits whole.
    b = new CPrimitiveBehavior;
  }
  b->deviceType = code;
  if (code != kSubcircuitModel && code != kParamSubcircuitModel) b->BindDevice();
  b->SetProcessModelFlags();
  b->behaviorKind = static_cast<std::int16_t>(ModelTypeToBehaviorKind(static_cast<unsigned>(code)));
  return b;
}

const char* DigitalModelClassFor(int digitalClass) {
  if (digitalClass == kPldClass) return "TPLDmodel";
  if (digitalClass == kSubcktClass) return "TSubcktModel";
  if (digitalClass == 4 || digitalClass == 50 || digitalClass == 122) return "TROM";
  switch (DigitalKindToClass(digitalClass)) {
    case kKindDigitalClocked: return "TDynDevModel";
    case kKindDigitalDevice: return "TDevModel";
    case kKindDigitalSubcircuit: return "TSubcktModel";
    default: return skemora::kPlainDigitalModel;
  }
}

skemora::CDigitalModel* CreateDigitalModelForClass(int digitalClass) {
  RegisterLibraryDigitalClasses();
  skemora::CDigitalModel* model =
      skemora::CreateDigitalModelOfClass(DigitalModelClassFor(digitalClass));
  model->classID = digitalClass;
  return model;
}

CBehavior* CreateBehaviorByID(std::int64_t id) {
  int code = 0;
  int digitalClass = 0;
  if (!ModelTypeOfRow(id, code, digitalClass)) return nullptr;
  return CreateBehaviorOfKind(ModelTypeToBehaviorKind(static_cast<unsigned>(code)), id);
}

CBehavior* CreateBehaviorOfKind(int kind, std::int64_t id) {
  int code = 0;
  int digitalClass = 0;
  if (!ModelTypeOfRow(id, code, digitalClass)) return nullptr;
  skemora::CPartsDatabase& pdb = skemora::CPartsDatabase::Current();
  std::unique_ptr<CBehavior> b;
  switch (kind) {
    case kKindSubcircuit: {
      if (!HasOwnedRow(pdb.GetSubTextSet(), id)) break;
      b = std::make_unique<CMacroBehavior>();
      if (!b->RestoreDBByIDThunk(id, false)) b.reset();
      if (b) {
        b->SetNeedsProcessModel(0);
        b->SetUsesProcessModel(0);
        b->classCode = kKindSubcircuit;
      }
      break;
    }
    case kKindPrimitive:
    case kKindPrimitiveToo:
    case kKindXSpice:
    case kKindNonLinear:
    case kKindTwoPort: {
      if (kind != kKindTwoPort && !HasOwnedRow(pdb.GetPrimModSet(), id)) break;
      b.reset(kind == kKindTwoPort ? new skemora::CTwoPortBehavior
                                   : CreateBehaviorForModelType(code));
      b->InitParameters();
      b->RestoreDBByIDThunk(id, false);
      // A restore that found no row leaves the behaviour without its id: none.
      if (b->dbID != id) {
        b.reset();
        break;
      }
      auto* primitive = static_cast<CPrimitiveBehavior*>(b.get());
      // Only a stored process model is bound; the control's default one is not wanted here.
      if (primitive->processModelDbID < 0) primitive->SetProcessModel(nullptr);
      primitive->processModelID = primitive->processModelDbID;
      if (skemora::CPrimitiveModel* model = primitive->GetProcessModel())
        primitive->processModelName = model->GetTitle();
      b->SetProcessModelFlags();
      b->classCode = static_cast<std::int16_t>(
          kind == kKindNonLinear || kind == kKindTwoPort ? kind : kKindPrimitive);
      break;
    }
    case kKindParamSubcircuit:
      b.reset(skemora::RestoreBehaviorByID(id));
      if (b) b->classCode = kKindParamSubcircuit;
      break;
    case kKindDigitalPlain:
    case kKindDigitalDevice:
    case kKindDigitalClocked:
      // The digital models keep their own pins and kinds.
      b.reset(RestoreDigitalRow(id, digitalClass));
      CloseModelSets();
      return b.release();
    case kKindDigitalSubcircuit: {
      auto model = std::make_unique<skemora::TSubcktModel>();
      model->RestoreBehaviorDB(id, false);
      model->behaviorKind = kKindDigitalSubcircuit;
      model->classCode = kKindDigitalSubcircuit;
      CloseModelSets();
      return model.release();
    }
    case kKindBus:
    case kKindInstrument:
      if (kind == kKindBus)
        b = std::make_unique<skemora::TBusModel>();
      else
        b = std::make_unique<skemora::CInstrument>();
      b->RestoreDBByIDThunk(id, false);
      b->classCode = static_cast<std::int16_t>(code);
      break;
    default:
      break;
  }
  if (b) {
    ReadPinsByOrdinal(*b, id);
    // The instrument takes the kind of its row's model type, as the bus model does.
    b->behaviorKind = static_cast<std::int16_t>(
        kind == kKindInstrument ? ModelTypeToBehaviorKind(static_cast<unsigned>(code)) : kind);
    b->modelname = kind == kKindSubcircuit ? b->modelname : b->title;
  }
  CloseModelSets();
  return b.release();
}

CPrimitiveBehavior* MakeBehavior(skemora::CPrimitiveModel& model) {
  auto* b = new CPrimitiveBehavior;
  b->deviceType = model.deviceType;
  b->BindDevice();
  b->SetProcessModelFlags();
  b->InitParameters();
  b->ResetPinsFromDevice();
  b->SetProcessModel(&model);
  b->processModelName = model.GetTitle();
  b->processModelID = model.databaseID;
  b->SetModelName(model.GetTitle());
  model.behavior = b;
  return b;
}

CValue* FindParamForText(CPrimitiveBehavior& behavior, std::string_view text, std::size_t& pos,
                         std::string& keyword) {
  char stop = 0;
  std::optional<std::string> token = ReadParameterToken(text, pos, stop);
  if (token && !token->empty() && (*token)[0] == '+') {
    if (token->size() > 1)
      token = token->substr(1);
    else
      token = ReadParameterToken(text, pos, stop);
  }
  if (!token || token->empty()) return nullptr;
  keyword = *token;
  if (stop == '\0') return nullptr;
  if (behavior.deviceRecord) {
    const common::ParamTable table = behavior.deviceRecord->params;
    int slot = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
      const common::DeviceParam& entry = table[i];
      if (platform::IEquals(entry.keyword, keyword)) {
        if (!entry.IsSettable() && !(entry.flags & common::kParamRedundant)) return nullptr;
        int at = slot;
        // An alias names the slot of the parameter before it of the same identifier.
        if ((entry.flags & common::kParamRedundant) && i > 0 && table[i - 1].id == entry.id)
          at = slot - 1;
        return behavior.GetParamAtIn(at, behavior.values);
      }
      if (entry.IsSettable()) ++slot;
    }
  }
  platform::Alert(skemora::behaviors_detail::FillIn(kNotASpiceParameter, {keyword, behavior.title}));
  return nullptr;
}

std::vector<CBehPin*> ParseSubcktPins(CBehavior& behavior, const std::string& text) {
  std::vector<CBehPin*> made;
  const std::string lower = platform::AsciiLower(text);
  std::size_t pos = 0;
  char stop = 0;
  for (;;) {
    const std::string token = ReadToken(lower, pos, stop);
    if (token.empty()) return made;
    if (token == ".subckt") break;
  }
  behavior.modelname = ReadToken(lower, pos, stop);
  for (int ordinal = 0;;) {
    const std::string token = ReadLineToken(lower, pos, stop);
    if (token.empty()) break;
    if (token[0] == '\r') continue;
    // Numbers beyond nine digits are no pin numbers (and would not fit).
    const int number = IsAllDigits(token) && token.size() <= 9 ? std::stoi(token) : -1;
    auto* pin = new CBehPin(token, number, -1, ordinal++);
    pin->active = 1;
    made.push_back(pin);
  }
  return made;
}

}  // namespace kettrin
