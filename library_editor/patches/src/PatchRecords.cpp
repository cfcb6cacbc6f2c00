/*
 * Lets an archive store simulation models, process models and symbols under the patch file's own
 * class names and schemas by wrapping each in a carrier object. On a write, the object's address
 * finds or makes its carrier, and the archive then serializes through it. On a read, the class
 * table creates a carrier around an empty object, the record fills it, and the object is handed
 * out while the carrier stays in the kept list. Later back-references resolve to that carrier, so
 * one Carriers must serve an archive from its first record to its last.
 */
#include "PatchRecords.h"

#include <deque>

#include "glyfedx/CSymbol.h"
#include "kettrin/BehaviorFactory.h"
#include "kettrin/ModelFiles.h"
#include "kettrin/PartFile.h"
#include "kettrin/SymbolRecord.h"
#include "skemora/CBehavior.h"
#include "skemora/CDigitalModel.h"
#include "skemora/CInstrument.h"
#include "skemora/CParamSubBehavior.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/DigitalModelFactory.h"
#include "skemora/TBusModel.h"

namespace kettrin::patchfile {

namespace {

using platform::ArchiveClass;
using platform::ArchiveError;
using platform::ArchiveObject;
using skemora::CBehavior;
using skemora::CPrimitiveModel;

// The control's class name of the memory model; the patch file calls it "TROMmodel".
constexpr const char* kMemoryClass = "TROM";
// The two names must stay apart: the factory creates the model by the first, while the second is
// what goes into the file and is matched on reading.
constexpr const char* kMemoryRecordClass = "TROMmodel";

class PatchClassTable final : public platform::ArchiveClassLookup {
 public:
  // The patch's own entries are tried first, so a name that the part file's table also holds is
  // read as a carrier here.
  const ArchiveClass* FindClass(std::string_view name) const override {
    if (const ArchiveClass* own = Own(name)) return own;
    return PartFileClasses().FindClass(name);
  }
  // Looks at the patch's own entries alone, with no fallback, which lets BehaviorClassName ask
  // whether the patch file itself names a class.
  const ArchiveClass* Own(std::string_view name) const {
    for (const ArchiveClass& cls : classes)
      if (cls.name == name) return &cls;
    return nullptr;
  }
  // A deque does not move its elements as it grows, so the pointers handed out by the look-ups and
  // kept in the carriers stay valid.
  std::deque<ArchiveClass> classes;
};

PatchClassTable& Table();

// Throws instead of returning null, so a carrier cannot be built without a class. A name found
// only in the part file's table is refused too.
const ArchiveClass& ClassNamed(std::string_view name) {
  const ArchiveClass* cls = Table().Own(name);
  if (!cls) throw ArchiveError(ArchiveError::Cause::BadClass, "no patch record class " + std::string(name), 0);
  return *cls;
}

// A record of the library editor's form over an object: owns what it reads until the reader
// takes it, points at what it writes.
template <class Object>
class Carrier final : public ArchiveObject {
 public:
  explicit Carrier(const ArchiveClass& cls) : cls_(&cls) {}
  // Returns the record's class, not that of the object inside, so a TROM model is written as
  // TROMmodel.
  const ArchiveClass& GetRuntimeClass() const override { return *cls_; }
  void Serialize(platform::Archive& ar) override {
    // While a new record is read only owned is set; for a write, or once the object has been
    // handed out, target is. With neither set nothing is transferred.
    Object* object = target ? target : owned.get();
    if (object) SerializeRecord(*object, ar);
  }
  std::unique_ptr<Object> owned;
  Object* target = nullptr;

 private:
  // Overloads choose the record form from the carrier's static Object type, so a simulation model
  // of whatever derived class goes through SerializeBehavior.
  static void SerializeRecord(CBehavior& model, platform::Archive& ar) { SerializeBehavior(model, ar); }
  static void SerializeRecord(CPrimitiveModel& model, platform::Archive& ar) { SerializeProcessModel(model, ar); }
  static void SerializeRecord(glyfedx::CSymbolTemplate& symbol, platform::Archive& ar) { SerializeSymbol(symbol, ar); }
  const ArchiveClass* cls_;
};

using BehaviorCarrier = Carrier<CBehavior>;
using ProcessModelCarrier = Carrier<CPrimitiveModel>;
using SymbolCarrier = Carrier<glyfedx::CSymbolTemplate>;

template <class Object>
ArchiveObject* NewCarrier(const char* name, Object* object) {
  // The carrier owns the object from here until ReadCarried releases it, so a carrier destroyed
  // after a failed read takes its half-read object along.
  auto* carrier = new Carrier<Object>(ClassNamed(name));
  carrier->owned.reset(object);
  return carrier;
}

CBehavior* NewDigital(const char* className) {
  // Registration comes ahead of the creation because the factory finds the class by its name.
  RegisterLibraryDigitalClasses();
  return skemora::CreateDigitalModelOfClass(className);
}

struct RecordClass {
  const char* name;
  std::uint16_t schema;
  // False means that the schema in the file must equal the one above; true lets a record with
  // another schema be read.
  bool versionable;
  ArchiveObject* (*create)();
};

// The names and schemas of the patch file; the simulation models of the analog families and the
// process model are of a fixed schema.
const RecordClass kRecordClasses[] = {
    {"CBehavior", 3, false, [] { return NewCarrier<CBehavior>("CBehavior", new CBehavior); }},
    {"CPrimitiveBehavior", 3, false,
     [] { return NewCarrier<CBehavior>("CPrimitiveBehavior", new skemora::CPrimitiveBehavior); }},
    {"CPrimitiveBehaviorNL", 3, false,
     [] { return NewCarrier<CBehavior>("CPrimitiveBehaviorNL", new skemora::CPrimitiveBehaviorNL); }},
    {"CTwoPortBehavior", 3, false,
     [] { return NewCarrier<CBehavior>("CTwoPortBehavior", new skemora::CTwoPortBehavior); }},
    {"CMacroBehavior", 3, false, [] { return NewCarrier<CBehavior>("CMacroBehavior", new skemora::CMacroBehavior); }},
    {"CXSpiceBehavior", 3, false,
     [] { return NewCarrier<CBehavior>("CXSpiceBehavior", new skemora::CXSpiceBehavior); }},
    {"CParamSubBehavior", 3, false,
     [] { return NewCarrier<CBehavior>("CParamSubBehavior", new skemora::CParamSubBehavior); }},
    {"CDigitalModel", 0, true, [] { return NewCarrier<CBehavior>("CDigitalModel", NewDigital("CDigitalModel")); }},
    {"TDevModel", 0, true, [] { return NewCarrier<CBehavior>("TDevModel", NewDigital("TDevModel")); }},
    {"TDynDevModel", 0, true, [] { return NewCarrier<CBehavior>("TDynDevModel", NewDigital("TDynDevModel")); }},
    {"TBusModel", 0, true, [] { return NewCarrier<CBehavior>("TBusModel", new skemora::TBusModel); }},
    {"CInstrument", 0, true, [] { return NewCarrier<CBehavior>("CInstrument", new skemora::CInstrument); }},
    {"TSubcktModel", 3, true, [] { return NewCarrier<CBehavior>("TSubcktModel", NewDigital("TSubcktModel")); }},
    {"TPLDmodel", 3, true, [] { return NewCarrier<CBehavior>("TPLDmodel", NewDigital("TPLDmodel")); }},
    {kMemoryRecordClass, 3, true, [] { return NewCarrier<CBehavior>(kMemoryRecordClass, NewDigital(kMemoryClass)); }},
    {"CPrimitiveModel", 3, false, [] { return NewCarrier<CPrimitiveModel>("CPrimitiveModel", new CPrimitiveModel); }},
    {"CSymbolTemplate", 3, true,
     [] { return NewCarrier<glyfedx::CSymbolTemplate>("CSymbolTemplate", new glyfedx::CSymbolTemplate); }},
};

PatchClassTable& Table() {
  // Built on first use. The create functions reach Table() again through ClassNamed, so they may
  // be stored during this initialisation but must not be called in it.
  static PatchClassTable table = [] {
    PatchClassTable made;
    for (const RecordClass& record : kRecordClasses) {
      ArchiveClass& cls = made.classes.emplace_back();
      cls.name = record.name;
      cls.schema = record.schema;
      cls.versionable = record.versionable;
      cls.create = record.create;
    }
    return made;
  }();
  return table;
}

// A read simulation model made ready as the model restores make it: its device record bound
// and its process model flags set; the process model and definition are linked by name later.
void AfterRead(CBehavior& model) {
  // A parameterised subcircuit is kept out of the device binding even where its class derives from
  // the primitive one.
  if (dynamic_cast<skemora::CPrimitiveBehavior*>(&model) && !model.IsParamSubBehavior()) model.BindDevice();
  model.SetProcessModelFlags();
}

[[noreturn]] void RefuseObject(platform::Archive& ar, ArchiveObject* object, bool isNew, std::size_t at,
                               const char* what) {
  // The name is copied before the object is given up, since the message still needs it afterwards.
  const std::string name = object->GetRuntimeClass().name;
  // A new object has no holder yet and is discarded here. One met through a back-reference belongs
  // to an earlier read, so just the reference is returned.
  if (isNew)
    object->DiscardAfterFailedRead();
  else
    ar.ReturnReference(object);
  throw ArchiveError(ArchiveError::Cause::BadClass, "object of class " + name + " is not " + what, at);
}

}  // namespace

const platform::ArchiveClassLookup& PatchClasses() { return Table(); }

// The result must name an entry of kRecordClasses, or ClassNamed throws when the carrier is made.
// Exact names come first, then the casts, where the first match wins: the NL and two-port classes
// are tried before the general CPrimitiveBehavior, which would otherwise claim models derived from
// it.
std::string BehaviorClassName(const CBehavior& model) {
  const std::string runtime = model.GetRuntimeClass().name;
  if (runtime == kMemoryClass) return kMemoryRecordClass;
  if (Table().Own(runtime)) return runtime;
  if (dynamic_cast<const skemora::CDigitalModel*>(&model)) return "CDigitalModel";
  if (dynamic_cast<const skemora::CParamSubBehavior*>(&model)) return "CParamSubBehavior";
  if (dynamic_cast<const skemora::CXSpiceBehavior*>(&model)) return "CXSpiceBehavior";
  if (dynamic_cast<const skemora::CPrimitiveBehaviorNL*>(&model)) return "CPrimitiveBehaviorNL";
  if (dynamic_cast<const skemora::CTwoPortBehavior*>(&model)) return "CTwoPortBehavior";
  if (dynamic_cast<const skemora::CPrimitiveBehavior*>(&model)) return "CPrimitiveBehavior";
  if (dynamic_cast<const skemora::CMacroBehavior*>(&model)) return "CMacroBehavior";
  return "CBehavior";
}

Carriers::Carriers() = default;
Carriers::~Carriers() = default;

namespace {

template <class Object>
Carrier<Object>* CarrierOf(std::vector<std::unique_ptr<ArchiveObject>>& kept,
                           std::unordered_map<const void*, ArchiveObject*>& byObject, Object* object,
                           const std::string& className) {
  // The reference is to the map's slot, which is null for a new address. Writing the same object
  // twice gives the same carrier, which is how the archive can recognise a repeat.
  ArchiveObject*& known = byObject[object];
  if (!known) {
    auto carrier = std::make_unique<Carrier<Object>>(ClassNamed(className));
    carrier->target = object;
    known = carrier.get();
    kept.push_back(std::move(carrier));
  }
  // The cast relies on an address standing for one object of one type throughout the write, so
  // written objects must stay alive until the archive is done.
  return static_cast<Carrier<Object>*>(known);
}

// One object reference of a carrier class; the object is taken out of a new carrier, which is
// kept so that a later back-reference finds it.
template <class Object>
Object* ReadCarried(platform::Archive& ar, std::vector<std::unique_ptr<ArchiveObject>>& kept, bool* isNew,
                    const char* what) {
  // Taken before the read, so an error points at the start of the refused object and not past it.
  const std::size_t at = ar.Position();
  ArchiveObject* object = ar.ReadObject();
  // Has to be asked before anything else is read, as it speaks of the last object.
  const bool made = ar.LastObjectWasNew();
  if (isNew) *isNew = made;
  if (!object) return nullptr;
  auto* carrier = dynamic_cast<Carrier<Object>*>(object);
  if (!carrier) RefuseObject(ar, object, made, at, what);
  if (made) {
    kept.emplace_back(carrier);
    // Ownership passes to the caller, but the carrier still points at the object, so a
    // back-reference returns the same address. Destroying the Carriers then leaves the object
    // alone.
    carrier->target = carrier->owned.release();
  }
  return carrier->target;
}

}  // namespace

void Carriers::WriteBehavior(platform::Archive& ar, CBehavior* model) {
  // Null is handled first because choosing the class name dereferences the model.
  if (!model) {
    ar.WriteObject(nullptr);
    return;
  }
  ar.WriteObject(CarrierOf(kept_, byObject_, model, BehaviorClassName(*model)));
}

void Carriers::WriteProcessModel(platform::Archive& ar, CPrimitiveModel* model) {
  if (!model) {
    ar.WriteObject(nullptr);
    return;
  }
  ar.WriteObject(CarrierOf(kept_, byObject_, model, "CPrimitiveModel"));
}

void Carriers::WriteSymbol(platform::Archive& ar, glyfedx::CSymbolTemplate* symbol) {
  if (!symbol) {
    ar.WriteObject(nullptr);
    return;
  }
  ar.WriteObject(CarrierOf(kept_, byObject_, symbol, "CSymbolTemplate"));
}

CBehavior* Carriers::ReadBehavior(platform::Archive& ar, bool* isNew) {
  // A local flag is needed because the caller may pass null for isNew, and AfterRead must run once
  // per object, not again on a back-reference.
  bool made = false;
  CBehavior* model = ReadCarried<CBehavior>(ar, kept_, &made, "a simulation model");
  if (model && made) AfterRead(*model);
  if (isNew) *isNew = made;
  return model;
}

CPrimitiveModel* Carriers::ReadProcessModel(platform::Archive& ar, bool* isNew) {
  return ReadCarried<CPrimitiveModel>(ar, kept_, isNew, "a process model");
}

std::unique_ptr<glyfedx::CSymbolTemplate> Carriers::ReadSymbol(platform::Archive& ar) {
  bool made = false;
  const std::size_t at = ar.Position();
  glyfedx::CSymbolTemplate* symbol = ReadCarried<glyfedx::CSymbolTemplate>(ar, kept_, &made, "a symbol");
  // A back-reference would give a second unique_ptr to a symbol that already has an owner, so it
  // is an error; a null reference simply gives an empty pointer.
  if (symbol && !made)
    throw ArchiveError(ArchiveError::Cause::BadIndex, "a symbol listed twice", at);
  return std::unique_ptr<glyfedx::CSymbolTemplate>(symbol);
}

}  // namespace kettrin::patchfile
