// The behaviour and process-model templates of the parts database: copies, pin look-ups, the
// descriptor by device type, default values, and the behaviours and default process models
// they make.
#include "skemora/BehaviorTemplates.h"

#include <stdexcept>
#include <string>

#include "common/DeviceParams.h"
#include "platform/Text.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/CSourceBehavior.h"
#include "skemora/DeviceRecords.h"
#include "skemora/MeterBehaviors.h"
#include "skemora/ModelsContext.h"
#include "skemora/PartsDatabase.h"
#include "skemora/PartsRecordSets.h"
#include "skemora/PrimitiveDevices.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(CPrimitiveModelTemplate, "CElementInList")
SKEMORA_IMPLEMENT_CLASS(CBehaviorTemplate, "CElementInList")
SKEMORA_IMPLEMENT_CLASS(CPrimitiveBehaviorTemplate, "CBehaviorTemplate")
SKEMORA_IMPLEMENT_CLASS(CMacroBehaviorTemplate, "CBehaviorTemplate")

namespace {

// Makes new values, so that two templates never own the same one. Null entries stay null and keep
// their positions.
std::vector<std::unique_ptr<CValue>> CopyValues(const std::vector<std::unique_ptr<CValue>>& from) {
  std::vector<std::unique_ptr<CValue>> copies;
  copies.reserve(from.size());
  for (const auto& v : from) copies.push_back(v ? std::make_unique<CValue>(*v) : nullptr);
  return copies;
}

// Selects a descriptor of its own; the flags say what a process model is to the device.
struct DescriptorRow {
  int code;
  bool modelAllowed;
  bool modelRequired;
};

// Rows that require a model also allow one, while 4, 5 and 10 allow it without requiring it. A row
// belongs here only if DeviceRecordOfType can be asked for its code, since SetDeviceType does so
// for each row it finds.
constexpr DescriptorRow kDescriptorRows[] = {
    {2, false, false},  {3, false, false},  {4, true, false},   {5, true, false},
    {6, true, true},    {7, false, false},  {8, false, false},  {9, false, false},
    {10, true, false},  {16, false, false}, {17, false, false}, {18, false, false},
    {19, false, false}, {20, false, false}, {26, true, true},   {27, true, true},
    {28, false, false}, {30, true, true},   {32, true, true},   {33, true, true},
    {34, true, true},   {37, true, true},   {38, false, false}, {39, false, false},
    {40, true, true},   {41, false, false}, {43, false, false}, {44, false, false},
    {45, false, false}, {46, false, false}, {47, false, false}, {48, false, false},
    {49, false, false}, {50, false, false}, {51, false, false}, {52, false, false},
    {53, false, false}, {58, false, false}, {59, false, false}, {74, false, false},
    {75, false, false}, {76, false, false}, {77, false, false}, {78, false, false},
    {79, false, false}, {80, false, false}, {81, false, false}, {83, false, false},
    {98, false, false},
};

// Null means that the code has no row, which SetDeviceType takes as no process model at all.
const DescriptorRow* DescriptorRowOf(int code) {
  for (const DescriptorRow& row : kDescriptorRows)
    if (row.code == code) return &row;
  return nullptr;
}

// Turns a constructor into a plain function, so that it can stand in the constant table below. The
// caller owns the new behaviour.
template <class T>
CBehavior* MakeFrom(const CPrimitiveBehaviorTemplate& source) {
  return new T(source);
}

struct FactoryRow {
  int code;
  CBehavior* (*make)(const CPrimitiveBehaviorTemplate&);
};

// Codes without a row (4, 5, 10, 35, 57 and 59 among them) make a plain primitive behaviour.
constexpr FactoryRow kFactoryRows[] = {
    {2, MakeFrom<CVSourceBehavior>},
    {3, MakeFrom<CGroundBehavior>},
    {6, MakeFrom<CDiodeBehavior>},
    {7, MakeFrom<CVoltmeterBehavior>},
    {8, MakeFrom<CAmmeterBehavior>},
    {9, MakeFrom<CCSourceBehavior>},
    {16, MakeFrom<CTransformerBehavior>},
    {17, MakeFrom<CVCCSBehavior>},
    {18, MakeFrom<CVCVSBehavior>},
    {19, MakeFrom<CCCCSBehavior>},
    {20, MakeFrom<CCCVSBehavior>},
    {26, MakeFrom<CBJTBehavior>},
    {27, MakeFrom<CMOSBehavior>},
    {28, MakeFrom<COpampBehavior>},
    {30, MakeFrom<CJFETBehavior>},
    {32, MakeFrom<CMESFETBehavior>},
    {33, MakeFrom<CSwitchBehavior>},
    {34, MakeFrom<CCSwitchBehavior>},
    {37, MakeFrom<CLossyTlineBehavior>},
    {39, MakeFrom<CASRCBehavior>},
    {40, MakeFrom<CURCBehavior>},
    {41, MakeFrom<CIndCoupBehavior>},
    {43, MakeFrom<CMarkerBehavior>},
    {44, MakeFrom<CZFFMBehavior>},
    {45, MakeFrom<CPEAKBehavior>},
    {46, MakeFrom<CAPPLBehavior>},
    {47, MakeFrom<CCFFMBehavior>},
    {48, MakeFrom<CSAMPLEBehavior>},
    {49, MakeFrom<CSCHMITTBehavior>},
    {50, MakeFrom<CVNOISEBehavior>},
    {51, MakeFrom<CANOISEBehavior>},
    {52, MakeFrom<CPWLMBehavior>},
    {53, MakeFrom<COpamp3Behavior>},
    {56, MakeFrom<CXSpiceBehavior>},
    {58, MakeFrom<CDigProbeBehavior>},
    {74, MakeFrom<CDistometerBehavior>},
    {75, MakeFrom<CFrequencyPlotterBehavior>},
    {76, MakeFrom<CFuncGeneratorBehavior>},
    {77, MakeFrom<CGainMeterBehavior>},
    {78, MakeFrom<CSmallScopeBehavior>},
    {79, MakeFrom<CWattMeterBehavior>},
    {80, MakeFrom<CPowerSupplyBehavior>},
    {81, MakeFrom<CFuseBehavior>},
    {83, MakeFrom<CTransRecorderBehavior>},
    {98, MakeFrom<CProbeBehavior>},
};

// className becomes the name of the template and, where the type has to be made too, also the name
// of that type.
struct DefaultModelRow {
  int deviceType;
  const char* className;
  int modelClass;
};

// Device type 6, for example, gives a template named model_diode of model class 2. Each device
// type has one row, so the order of the rows does not matter.
constexpr DefaultModelRow kDefaultModels[] = {
    {4, "model_res", 0},       {5, "model_cap", 1},    {6, "model_diode", 2},
    {10, "model_ind", 19},     {26, "model_bjt", 3},   {27, "model_mos", 6},
    {30, "model_jfet", 4},     {32, "model_mes", 11},  {33, "model_switch", 13},
    {34, "model_cswitch", 12}, {37, "model_ltra", 14}, {38, "model_tra", 15},
    {40, "model_urc", 16},
};

}  // namespace

// --- Process model template ------------------------------------------------------------------

CPrimitiveModelTemplate::CPrimitiveModelTemplate(const CPrimitiveModelTemplate& other)
    : CElementInList(other),
      name(other.name),
      modelClass(other.modelClass),
      values(CopyValues(other.values)),
      deviceType(other.deviceType),
      spareText(other.spareText),
      category(other.category),
      modelID(other.modelID),
      alternativeName(other.alternativeName),
      spareTexts{other.spareTexts[0], other.spareTexts[1]},
      description(other.description),
      manufacturerID(other.manufacturerID),
      manufacturer(other.manufacturer),
      writeFlag(other.writeFlag) {
  // Goes through SetModelType so that the copy takes a reference of its own on the shared type.
  // With a plain pointer copy, two templates would release one reference.
  SetModelType(other.modelType);
}

// The values point by index into the definitions of the type, so they go before the reference on
// the type is given up.
CPrimitiveModelTemplate::~CPrimitiveModelTemplate() {
  values.clear();
  SetModelType(nullptr);
}

// Retains the new type before releasing the old one. If both are the same object with a single
// reference left, the other order would end it while it is still needed. Null just drops the
// current type.
void CPrimitiveModelTemplate::SetModelType(CPrimitiveModelType* type) {
  if (type) type->Retain();
  CPrimitiveModelType* old = modelType;
  modelType = type;
  if (old) old->Release();
}

// Rebuilds the values from the definitions of the type, so earlier edits are lost, and without a
// type the list ends up empty. The parameter index counts all definitions, the array index only
// the values kept. If definitions 0 and 2 are settable and 1 is not, the second value has
// parameter index 2 and array index 1.
void CPrimitiveModelTemplate::InitParamValues() {
  values.clear();
  if (!modelType) return;
  for (int i = 0; i < modelType->GetDefinitionCount(); ++i) {
    const CParmDefn* definition = modelType->GetDefinition(i);
    if (!definition || !definition->IsSettable()) continue;
    auto value = std::make_unique<CValue>(definition->ValueType(), i);
    value->SetText(definition->defValue);
    // The text is a default, so the value is marked as not given by the user.
    value->SetGiven(false);
    if (value->GetParamIndex() < 0) continue;
    value->SetArrayIndex(static_cast<int>(values.size()));
    values.push_back(std::move(value));
  }
}

// Returns null for a device type without a default model; otherwise the caller owns the template.
// It can also add a type to the shared models context, so a call may change more than its result.
std::unique_ptr<CPrimitiveModelTemplate> CreateDefaultProcessModelTemplate(int deviceType) {
  const DefaultModelRow* row = nullptr;
  for (const DefaultModelRow& r : kDefaultModels)
    if (r.deviceType == deviceType) row = &r;
  if (!row) return nullptr;
  auto made = std::make_unique<CPrimitiveModelTemplate>();
  made->name = row->className;
  made->modelClass = static_cast<std::int16_t>(row->modelClass);
  made->deviceType = static_cast<std::int16_t>(deviceType);
  ModelsContext& models = ModelsCtx();
  CPrimitiveModelType* type = models.TypeOfModelClass(row->modelClass);
  if (!type) {
    // A class the application has no type for yet gets an empty one of that class, entered
    // so the next request finds the same type.
    auto* fresh = new CPrimitiveModelType;
    fresh->modelClass = static_cast<std::int16_t>(row->modelClass);
    fresh->name = row->className;
    models.SetTypeOfModelClass(row->modelClass, fresh);
    type = fresh;
  }
  // The type has to be set first, because InitParamValues takes the values from its definitions.
  made->SetModelType(type);
  made->InitParamValues();
  return made;
}

// --- Behaviour template ----------------------------------------------------------------------

CBehaviorTemplate::CBehaviorTemplate(const CBehaviorTemplate& other)
    : CElementInList(other),
      spareText(other.spareText),
      name(other.name),
      secondName(other.secondName),
      spareWord(other.spareWord),
      values(CopyValues(other.values)),
      deviceType(other.deviceType),
      subRecordID(other.subRecordID),
      modelID(other.modelID),
      modelClass(other.modelClass),
      initFlag(other.initFlag),
      deviceRecord(other.deviceRecord),
      spareWord2(other.spareWord2),
      strings(other.strings),
      binarySpareText(other.binarySpareText),
      modelRequired(other.modelRequired),
      modelAvailable(other.modelAvailable),
      spareShort(other.spareShort),
      category(other.category),
      manufacturer(other.manufacturer),
      categoryID(other.categoryID),
      manufacturerID(other.manufacturerID),
      spareText2(other.spareText2),
      idWord(other.idWord),
      description(other.description),
      spareShort2(other.spareShort2),
      keywords(other.keywords),
      spareText3(other.spareText3),
      binaryTexts{other.binaryTexts[0], other.binaryTexts[1]},
      processModelID(other.processModelID),
      binaryStrings(other.binaryStrings),
      subcktText(other.subcktText),
      spareText4(other.spareText4),
      spareWord3(other.spareWord3),
      modelname(other.modelname),
      modelFilePath(other.modelFilePath),
      processModelBuilt(other.processModelBuilt) {
  // Pins are cloned slot by slot and an empty slot stays empty, so pin indices mean the same in
  // both templates.
  for (const auto& pin : other.pins)
    pins.push_back(pin ? std::unique_ptr<CBehPin>(static_cast<CBehPin*>(pin->Clone())) : nullptr);
  // The copy gets a process model of its own, so editing one template does not reach the other.
  if (other.processModel)
    processModel = std::make_unique<CPrimitiveModelTemplate>(*other.processModel);
  // Null dependencies are left out here, so unlike the pins their positions can move up.
  for (const auto& d : other.dependencies)
    if (d) dependencies.push_back(std::make_unique<CDependency>(*d));
}

CBehaviorTemplate::~CBehaviorTemplate() = default;

// The comparison is exact, including case, unlike CBehavior::FindModelPin. The pin stays owned by
// the template.
CBehPin* CBehaviorTemplate::FindPinByName(const std::string& pinName) const {
  for (const auto& pin : pins)
    if (pin && pin->name == pinName) return pin.get();
  return nullptr;
}

// Compares with the decimal form of num, so "1" finds pin 1 while "01" or " 1" finds none.
CBehPin* CBehaviorTemplate::FindPinByNumber(const std::string& text) const {
  for (const auto& pin : pins)
    if (pin && std::to_string(pin->num) == text) return pin.get();
  return nullptr;
}

namespace {
// An empty slot counts as out of range too, so callers get a usable pin or an exception. The
// reference holds only as long as that pin stays in the list.
const CBehPin& PinAt(const std::vector<std::unique_ptr<CBehPin>>& pins, int index) {
  if (index < 0 || index >= static_cast<int>(pins.size()) || !pins[index])
    throw std::invalid_argument("model pin index " + std::to_string(index) + " out of range");
  return *pins[static_cast<std::size_t>(index)];
}
}  // namespace

// Takes the name from the pins of the template; the primitive template answers from its device
// record instead.
std::string CBehaviorTemplate::GetPinName(int index) const { return PinAt(pins, index).name; }

std::string CBehaviorTemplate::GetPinAlias(int index) const { return PinAt(pins, index).symbolPin; }

// Both flags are cleared first, so a code without a row ends with a model neither available nor
// required. Type 4 gives available 1 and required 0, type 6 gives 1 for both.
void CBehaviorTemplate::SetDeviceType(int code) {
  modelRequired = 0;
  modelAvailable = 0;
  const DescriptorRow* row = DescriptorRowOf(code);
  if (!row) return;
  deviceRecord = DeviceRecordOfType(code);
  modelAvailable = row->modelAllowed ? 1 : 0;
  modelRequired = row->modelRequired ? 1 : 0;
}

// Worked out from the device type and not from the modelClass member, which holds the kind of
// behaviour that ReadTemplate switches on.
int CBehaviorTemplate::GetModelClass() const {
  return common::ModelClassOfDeviceType(GetDeviceType());
}

// Only a MESFET name asked for with request set gets the prefix: "Z1" becomes "***_Z1". In the
// other cases the name is returned unchanged.
std::string CBehaviorTemplate::GetDeckName(bool request) const {
  constexpr int kMesfetType = 32;
  return request && GetDeviceType() == kMesfetType ? "***_" + name : name;
}

// --- Primitive behaviour template ------------------------------------------------------------

CPrimitiveBehaviorTemplate::CPrimitiveBehaviorTemplate(const CPrimitiveBehaviorTemplate& other)
    : CBehaviorTemplate(other) {}

// Puts the pins in the order of the device terminals, comparing names without case. With terminals
// D, G, S and pins G, D, S, the first pass finds D in slot 1 and swaps it with slot 0, after which
// G and S are already in place. A terminal without a matching pin leaves its slot as it is, and
// nothing happens without a device record.
void CPrimitiveBehaviorTemplate::AfterRestore() {
  if (!deviceRecord) return;
  const auto& terminals = deviceRecord->terminals;
  for (std::size_t i = 0; i < terminals.size() && i < pins.size(); ++i) {
    if (pins[i] && platform::IEquals(pins[i]->name, terminals[i])) continue;
    for (std::size_t j = 0; j < pins.size(); ++j) {
      if (j == i || !pins[j] || !platform::IEquals(pins[j]->name, terminals[i])) continue;
      // Swaps the owning pointers, so the pin objects stay where they are and pointers to them
      // remain good.
      std::swap(pins[i], pins[j]);
      break;
    }
  }
}

// Answers from the terminals of the device record, so the name does not depend on the pins read.
// Throws for a bad index and also when there is no device record.
std::string CPrimitiveBehaviorTemplate::GetPinName(int index) const {
  if (!deviceRecord || index < 0 || index >= static_cast<int>(deviceRecord->terminals.size()))
    throw std::invalid_argument("terminal index " + std::to_string(index) + " out of range");
  return std::string(deviceRecord->terminals[static_cast<std::size_t>(index)]);
}

// The first row with this device type makes the behaviour; a type without a row gets the plain
// primitive one. The caller owns the result.
CBehavior* CPrimitiveBehaviorTemplate::CreateBehavior() const {
  for (const FactoryRow& row : kFactoryRows)
    if (row.code == GetDeviceType()) return row.make(*this);
  return new CPrimitiveBehavior(*this);
}

// Builds one value per settable entry of the device table and drops whatever was there before.
// Without a device record the list stays empty.
void CPrimitiveBehaviorTemplate::InitParamValues() {
  values.clear();
  if (!deviceRecord) return;
  const common::ParamTable table = deviceRecord->params;
  for (std::size_t i = 0; i < table.size(); ++i) {
    // Values are added only for settable entries, and for each of them, so value k belongs to the
    // k-th settable entry. CBehavior::GetCommonText pairs them in the same way; leaving out one
    // more entry here would shift the keywords it writes.
    if (!table[i].IsSettable()) continue;
    auto value = std::make_unique<CValue>(static_cast<std::uint16_t>(table[i].ValueType()),
                                          static_cast<int>(i));
    value->SetText(table[i].defaultText);
    // Marked as not given, so that a default can be told from a value the user entered.
    value->SetGiven(false);
    values.push_back(std::move(value));
  }
}

// Turns a count over the settable entries into an index in the whole parameter table. A missing
// record or a negative n gives -1 without asking the table.
int CPrimitiveBehaviorTemplate::SettableParamIndex(int n) const {
  if (!deviceRecord || n < 0) return -1;
  return common::NthSettable(deviceRecord->params, n);
}

// Adds a new record with the name and device type on each call; nothing here looks for an earlier
// record of the same name. Throws DbError when no parts database is connected.
void CPrimitiveBehaviorTemplate::Store() {
  CPartsDatabase& pdb = CPartsDatabase::Current();
  if (!pdb.IsConnected() || !pdb.GetSimModSet())
    throw platform::db::DbError(0, "no parts database is connected");
  CSimModSet& set = *pdb.GetSimModSet();
  // The set is shared, so it may still be open with the filter and sort order of an earlier user.
  // It is closed and both are cleared before it is opened again.
  set.CloseIfOpen();
  set.m_filter = {};
  set.m_sort.clear();
  set.Open();
  // AddNew starts the record, the fields are filled, and Update writes it; fields set before
  // AddNew would not belong to the new record.
  set.AddNew();
  set.m_Name = name;
  set.m_Internal_Type = deviceType;
  // Set as values too, so an empty name is stored as a text rather than left null.
  set.SetFieldValue("[Name]", platform::db::Value(name));
  set.SetFieldValue("[Internal Type]", platform::db::Value(static_cast<std::int64_t>(deviceType)));
  set.Update();
}

// --- Macro-model template --------------------------------------------------------------------

CMacroBehaviorTemplate::CMacroBehaviorTemplate(const CMacroBehaviorTemplate& other)
    : CBehaviorTemplate(other) {}

// The caller owns the new behaviour.
CBehavior* CMacroBehaviorTemplate::CreateBehavior() const { return new CMacroBehavior(*this); }

// Device type 35 has no row in the descriptor or factory tables, so macro-models rely on the
// CreateBehavior of this class and not on those tables.
void CMacroBehaviorTemplate::Init() {
  modelClass = kBehaviorMacroModel;
  deviceType = 35;
  initFlag = 1;
  name = "SUBCKT";
}

}  // namespace skemora
