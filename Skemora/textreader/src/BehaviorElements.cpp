/*
 * Turns parsed behaviour blocks of a circuit text into behaviour, digital model and model pin
 * objects. A Build method first picks the concrete class, often from the block's device type
 * through a factory, then fills the object by walking the same children again, so one child may be
 * built several times. ReadBehaviorCommon fills the fields that behaviours share and works on
 * copies, while dependencies, digital pins and parameter model types are taken over as built.
 * Properties special to a class are applied after the common ones, and the finished object passes
 * to the caller, who owns it.
 */
#include "skemora/BehaviorElements.h"

#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>

#include "platform/Text.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CDependency.h"
#include "skemora/CDigitalModel.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CParamSubBehavior.h"
#include "skemora/CParamSubModelType.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CProp.h"
#include "skemora/DeviceTypes.h"
#include "skemora/DigitalModelFactory.h"
#include "skemora/MeterBehaviors.h"
#include "skemora/PrimitiveDevices.h"
#include "skemora/PropertyElements.h"
#include "skemora/TModelPin.h"
#include "ElementNames.h"

namespace skemora {

namespace {

// The code of a device type name in any letter case (or of the decimal number the writer
// uses for a code without a name); -1 for any other text.
int DeviceTypeCodeOf(const std::string& text) {
  return DeviceTypeOfText(platform::AsciiUpper(platform::Trim(text)));
}

// Stores a copy of every value of the array at its array index in the behaviour's values,
// the list growing as needed; values with a negative index are skipped. Only the primitive
// family owns its values, so another behaviour keeps none.
void StoreValues(CBehavior& behavior, const CValueArray& array) {
  if (!dynamic_cast<CPrimitiveBehavior*>(&behavior)) return;
  for (const auto& value : array.values) {
    if (!value || value->GetArrayIndex() < 0) continue;
    const auto slot = static_cast<std::size_t>(value->GetArrayIndex());
    // Growing fills the gap with null slots: a value with index 3 put into a list of one makes
    // four slots, of which 1 and 2 stay null. Readers of the list must therefore test a slot
    // before using it.
    if (slot >= behavior.values.size()) behavior.values.resize(slot + 1, nullptr);
    // When two values carry the same index the later one stands. The earlier copy is freed here,
    // and deleting a null slot does nothing.
    delete behavior.values[slot];
    behavior.values[slot] = new CValue(*value);
  }
}

// The model pin fields that the model pin and the digital model pin lists share.
void ApplyPinProperty(CBehPin& pin, const CProp& p) {
  // The names are tried in turn and an unknown one changes nothing, which lets the digital pin
  // pass every property through here before it looks at its own.
  if (Is(p, "name"))
    pin.name = p.Text();
  else if (Is(p, "ordinal"))
    pin.ordinal = p.Integer();
  else if (Is(p, "symbolPin"))
    pin.symbolPin = p.Text();
  else if (Is(p, "active"))
    pin.active = static_cast<std::int16_t>(p.Integer());
  else if (Is(p, "groupClass"))
    pin.groupClass = static_cast<std::int16_t>(p.Integer());
  else if (Is(p, "isbeginpair"))
    pin.isBeginPair = p.Integer() != 0 ? 1 : 0;
  else if (Is(p, "isendpair"))
    pin.isEndPair = p.Truth() ? 1 : 0;
  else if (Is(p, "bitnumber"))
    pin.bitNumber = static_cast<std::int16_t>(p.Integer());
  else if (Is(p, "pinclass"))
    pin.pinClass = static_cast<std::int16_t>(p.Integer());
  else if (Is(p, "direction"))
    pin.direction = p.Integer();
}

}  // namespace

// --- Common properties ---------------------------------------------------------------------

// Only the children whose objects are used are built: the others would be deleted unused,
// and building them would cost each level of nested lists a build per walk of its parent.
void CParseElement::ReadBehaviorCommon(CBehavior& b, CCktDoc* doc) const {
  for (CParseElement* child = FirstChild(); child; child = child->Next()) {
    // A SPICE model goes into the document and not into the behaviour, so without a document it is
    // not even built.
    const bool used = dynamic_cast<const CPropertyPE*>(child) || child->IsValueArray() ||
                      child->IsModelPin() || (child->IsSpiceModel() && doc);
    if (!used) continue;
    // The guard owns the child's object and disposes of it at the end of the turn. Whatever must
    // outlive the loop has to be copied first, as the value, pin and model branches below do.
    BuiltObject built(child->Build(doc, false), DropBuilt{doc});
    if (!built) continue;
    if (auto* p = dynamic_cast<CProp*>(built.get())) {
      // A name given twice keeps its last value, except "short", which adds an entry each time. A
      // name that matches nothing here is ignored, since the caller may read it in a walk of its
      // own.
      if (Is(*p, "title"))
        b.SetTitle(p->Text());
      else if (Is(*p, "refName"))
        b.refname = p->Text();
      else if (Is(*p, "refRoot"))
        b.refroot = p->Text();
      else if (Is(*p, "originalTitle"))
        b.originalTitle = p->Text();
      else if (Is(*p, "category"))
        b.category = p->Text();
      else if (Is(*p, "description"))
        b.description = p->Text();
      else if (Is(*p, "manufacturer"))
        b.manufacturer = p->Text();
      else if (Is(*p, "pathName"))
        b.pathName = p->Text();
      else if (Is(*p, "modelName"))
        b.modelname = p->Text();
      else if (Is(*p, "DeviceType"))
        b.deviceType = DeviceTypeCodeOf(p->Text());
      else if (Is(*p, "useFaults"))
        b.useFaults = p->Truth() ? 1 : 0;
      else if (Is(*p, "modelAvailable"))
        b.modelAvailable = p->Truth() ? 1 : 0;
      else if (Is(*p, "ModelRequired"))
        b.modelRequired = p->Truth() ? 1 : 0;
      else if (Is(*p, "short"))
        b.shorts.push_back(p->Text());
      continue;
    }
    if (child->IsValueArray()) {
      if (auto* array = dynamic_cast<CValueArray*>(built.get())) StoreValues(b, *array);
      continue;
    }
    if (child->IsModelPin()) {
      if (auto* pin = dynamic_cast<CBehPin*>(built.get())) {
        // The guard still owns the built pin, so the behaviour gets a clone. The clone needs its
        // owner and its place in the list set here, and its name joins pinNames in the same order
        // as the pins are added.
        auto* clone = static_cast<CBehPin*>(pin->Clone());
        clone->owner = &b;
        clone->SetListIndex(b.pins.Add(clone));
        b.pinNames.push_back(clone->name);
      }
      continue;
    }
    if (child->IsSpiceModel()) {
      if (auto* model = dynamic_cast<CPrimitiveModel*>(built.get())) {
        auto* clone = static_cast<CPrimitiveModel*>(model->Clone());
        // The document is set on the clone before it is handed over for registration. The built
        // model itself goes with the guard.
        clone->SetDocument(doc);
        doc->AddProcessModelsChecked(clone, nullptr);
      }
    }
  }
}

// --- Model pins ----------------------------------------------------------------------------

platform::ArchiveObject* CModelPinPE::Build(CCktDoc* doc, bool flag) {
  auto pin = std::make_unique<CBehPin>();
  // The pin starts inactive whatever its constructor chose, so a text without "active" gives an
  // inactive pin.
  pin->active = 0;
  ForEachBuiltProp(*this, doc, flag, [&](CProp& p) { ApplyPinProperty(*pin, p); });
  pin->SetDocument(doc);
  return pin.release();
}

platform::ArchiveObject* CDigitalPinPE::Build(CCktDoc* doc, bool flag) {
  auto pin = std::make_unique<TModelPin>();
  // As for the model pin: the writers name "active" only for an active pin.
  pin->active = 0;
  DigitalPinDelays& d = pin->delays;
  // Each property is offered to the shared pin fields first and then to the digital ones. Delays
  // and custom times are stored through SetText from the property's text and are not converted to
  // numbers here.
  ForEachBuiltProp(*this, doc, flag, [&](CProp& p) {
    ApplyPinProperty(*pin, p);
    const std::string& text = p.Text();
    if (Is(p, "riseMin"))
      d.riseMin.SetText(text);
    else if (Is(p, "riseTyp"))
      d.riseTyp.SetText(text);
    else if (Is(p, "riseMax"))
      d.riseMax.SetText(text);
    else if (Is(p, "fallMin"))
      d.fallMin.SetText(text);
    else if (Is(p, "fallTyp"))
      d.fallTyp.SetText(text);
    else if (Is(p, "fallMax"))
      d.fallMax.SetText(text);
    else if (Is(p, "riseTime"))
      d.riseTime.SetText(text);
    else if (Is(p, "fallTime"))
      d.fallTime.SetText(text);
    else if (Is(p, "customRiseTime"))
      pin->customRiseTime.SetText(text);
    else if (Is(p, "customFallTime"))
      pin->customFallTime.SetText(text);
    else if (Is(p, "isDynamic"))
      pin->isDynamic = p.Integer();
    else if (Is(p, "isTriState"))
      pin->isTriState = p.Integer() != 0 ? 1 : 0;
    else if (Is(p, "isOpenCollector"))
      pin->isOpenCollector = p.Integer() != 0 ? 1 : 0;
    else if (Is(p, "isInverted"))
      pin->isInverted = p.Integer();
    else if (Is(p, "delayCat"))
      d.selection = p.Integer();
    else if (Is(p, "forcedLevel"))
      pin->forcedLevel = static_cast<std::uint8_t>(p.Integer());
    else if (Is(p, "forcedStrength"))
      pin->forcedStrength = static_cast<std::uint8_t>(p.Integer());
    else if (Is(p, "forcedGiven"))
      pin->forcedGiven = p.Integer();
  });
  // Unlike the plain model pin, this one leaves without a document or an owner; ReadDigitalBlock
  // sets both when it adds the pin to a model.
  return pin.release();
}

// --- Primitive behaviours ------------------------------------------------------------------

CBehavior* CPrimitiveBehaviorPE::BuildPrimitive(CCktDoc* doc, bool flag) {
  // The factory needs the device type and the model name before there is an object to fill, and
  // the text may give its properties in any order, so they are collected in a walk of their own.
  std::string deviceType, modelName, refName;
  ForEachBuiltProp(*this, doc, flag, [&](CProp& p) {
    if (Is(p, "DeviceType"))
      deviceType = p.Text();
    else if (Is(p, "modelName"))
      modelName = p.Text();
    else if (Is(p, "refname"))
      refName = p.Text();
  });
  const int code = DeviceTypeCodeOf(deviceType);
  std::unique_ptr<CBehavior> b(CreateBehaviorByType(code, modelName));
  // A device type the factory has no behaviour for ends the build with null, which the callers
  // must expect.
  if (!b) return nullptr;
  // The factory leaves the code of some classes to its caller.
  b->deviceType = code;
  b->modelname = modelName;
  b->refname = refName;
  // The values are rebuilt before the block's own are read, so that those stored by
  // ReadBehaviorCommon stand. In the other order the rebuild could undo what was read.
  b->RebuildValues();
  ReadBehaviorCommon(*b, doc);
  // Set after the common properties; the non-linear and two-port classes overwrite it later, while
  // their extra properties are applied.
  b->modelClass = kBehaviorPrimitive;
  return b.release();
}

namespace {

// Reads the number at the start of the text and stops at the first character that cannot belong to
// it: "2.5V" gives 2.5, and a text without a number gives 0.
double RealOf(const CProp& p) { return std::strtod(p.Text().c_str(), nullptr); }

// The characteristic of a non-linear device and a digital probe's port flag, which the
// primitive block carries.
void ApplyPrimitiveExtra(CBehavior& behavior, const CProp& p) {
  if (auto* nl = dynamic_cast<CPrimitiveBehaviorNL*>(&behavior)) {
    CDataTable& t = nl->dataTable;
    // Runs for every property, whichever its name, and after BuildPrimitive, so this class
    // replaces kBehaviorPrimitive as soon as the block has one property.
    nl->modelClass = 13;
    if (Is(p, "tableMode"))
      nl->tableMode = static_cast<std::int16_t>(p.Integer());
    else if (Is(p, "order"))
      t.order = static_cast<std::int16_t>(p.Integer());
    else if (Is(p, "useAbove"))
      t.useAbove = p.Integer() != 0 ? 1 : 0;
    else if (Is(p, "above"))
      t.above = RealOf(p);
    else if (Is(p, "useBelow"))
      t.useBelow = p.Integer() != 0 ? 1 : 0;
    else if (Is(p, "below"))
      t.below = RealOf(p);
    else if (Is(p, "tableTitle"))
      t.title = p.Text();
    else if (Is(p, "dataText"))
      t.dataText = p.Text();
    else if (Is(p, "equation"))
      nl->equation = p.Text();
  } else if (auto* probe = dynamic_cast<CDigProbeBehavior*>(&behavior)) {
    if (Is(p, "useAsPort")) probe->useAsPort = p.Integer() != 0 ? 1 : 0;
  }
}

}  // namespace

platform::ArchiveObject* CPrimitiveBehaviorPE::Build(CCktDoc* doc, bool flag) {
  std::unique_ptr<CBehavior> b(BuildPrimitive(doc, flag));
  // Another walk builds the property children once more, so it is made just for the two classes
  // that ApplyPrimitiveExtra handles.
  if (b &&
      (dynamic_cast<CPrimitiveBehaviorNL*>(b.get()) || dynamic_cast<CDigProbeBehavior*>(b.get())))
    ForEachBuiltProp(*this, doc, flag, [&](CProp& p) { ApplyPrimitiveExtra(*b, p); });
  // Element classes without properties of their own stop here and spare the last walk. For the
  // others ApplyOwnProperty comes last, so its values win over the common ones.
  if (!b || !HasOwnProperties()) return b.release();
  ForEachBuiltProp(*this, doc, flag, [&](CProp& p) { ApplyOwnProperty(*b, p); });
  return b.release();
}

platform::ArchiveObject* CParamMacroBehaviorPE::Build(CCktDoc* doc, bool flag) {
  std::string deviceType;
  ForEachBuiltProp(*this, doc, flag, [&](CProp& p) {
    if (Is(p, "DeviceType")) deviceType = p.Text();
  });
  const int code = DeviceTypeCodeOf(deviceType);
  std::unique_ptr<CBehavior> built(CreateBehaviorByType(code, ""));
  auto* b = dynamic_cast<CParamMacroBehavior*>(built.get());
  // Any device type whose behaviour is not a parameter macro yields null, and the object the
  // factory made is freed with its pointer.
  if (!b) return nullptr;
  // The names start empty and are then filled by ReadBehaviorCommon, so they hold what the text
  // gives and nothing the factory may have put there.
  b->modelname.clear();
  b->refname.clear();
  b->RebuildValues();
  ReadBehaviorCommon(*b, doc);
  ForEachBuiltProp(*this, doc, flag, [&](CProp& p) {
    if (Is(p, "text")) b->text = p.Text();
  });
  return built.release();
}

platform::ArchiveObject* CMacroBehaviorPE::Build(CCktDoc* doc, bool flag) {
  auto b = std::make_unique<CMacroBehavior>();
  ReadBehaviorCommon(*b, doc);
  for (CParseElement* child = FirstChild(); child; child = child->Next()) {
    // ReadBehaviorCommon has already taken the shared properties; this walk is for the macro's
    // text, its file name and its dependencies, and passes over other children unbuilt.
    const bool used = dynamic_cast<const CPropertyPE*>(child) || child->IsDependency();
    if (!used) continue;
    BuiltObject built(child->Build(doc, flag), DropBuilt{doc});
    if (auto* p = dynamic_cast<CProp*>(built.get())) {
      if (Is(*p, "text"))
        b->text = p->Text();
      else if (Is(*p, "fileName"))
        b->fileName = p->Text();
    } else if (auto* d = dynamic_cast<CDependency*>(built.get())) {
      // The behaviour takes over the dependency itself, not a copy, so the guard has to let go of
      // it or it would be disposed of twice.
      built.release();
      b->dependencies.emplace_back(d);
    }
  }
  return b.release();
}

platform::ArchiveObject* CParamSubBehaviorPE::Build(CCktDoc* doc, bool flag) {
  auto b = std::make_unique<CParamSubBehavior>();
  for (CParseElement* child = FirstChild(); child; child = child->Next()) {
    const bool used = dynamic_cast<const CPropertyPE*>(child) || child->IsValueArray() ||
                      (child->IsParamSubModelType() && doc);
    if (!used) continue;
    BuiltObject built(child->Build(doc, flag), DropBuilt{doc});
    if (!built) continue;
    if (auto* p = dynamic_cast<CProp*>(built.get())) {
      if (Is(*p, "modelTypeName")) b->modelTypeName = p->Text();
    } else if (auto* array = dynamic_cast<CValueArray*>(built.get())) {
      StoreValues(*b, *array);
    } else if (auto* definition = dynamic_cast<CParamSubModelType*>(built.get())) {
      // The document takes over the definition, so the guard gives it up first. Adding it during
      // this loop lets a block bring along the very type that the lookup below needs.
      built.release();
      doc->AddParamSubModelType(definition);
    }
  }
  if (doc && !b->modelTypeName.empty())
    if (CParamSubModelType* found =
            doc->FindParamSubModelType(platform::AsciiLower(b->modelTypeName))) {
      // The lookup uses the lower-case name, but the behaviour has to keep the spelling of the
      // text. The name is set aside and put back, so whatever SetDefinition does to it has no
      // effect.
      const std::string name = b->modelTypeName;
      b->SetDefinition(found);
      b->modelTypeName = name;
      b->RebuildParamValues();
    }
  // Comes after the parameter values were rebuilt from the definition. Value arrays are read a
  // second time here, so where StoreValues applies, the text's values replace the rebuilt ones.
  ReadBehaviorCommon(*b, doc);
  return b.release();
}

void CResistorBehaviorPE::ApplyOwnProperty(CBehavior& behavior, const CProp& p) {
  auto* r = dynamic_cast<CResistorBehavior*>(&behavior);
  if (r && Is(p, "IsTempDependent")) r->fullModel = p.Truth() ? 1 : 0;
}

void CCapacitorBehaviorPE::ApplyOwnProperty(CBehavior& behavior, const CProp& p) {
  // The cast is to the passive family and not to a capacitor class, so every behaviour derived
  // from CPassiveBehavior accepts the flag.
  auto* passive = dynamic_cast<CPassiveBehavior*>(&behavior);
  if (passive && Is(p, "IsSemi")) passive->fullModel = p.Truth() ? 1 : 0;
}

platform::ArchiveObject* CMarkerBehaviorPE::Build(CCktDoc* doc, bool flag) {
  std::unique_ptr<CBehavior> b(BuildPrimitive(doc, flag));
  auto* marker = dynamic_cast<CMarkerBehavior*>(b.get());
  // A device type that gives no marker still returns what BuildPrimitive made, be it another
  // primitive or null, without the marker properties.
  if (!marker) return b.release();
  const auto text = [](const CProp& p) {
    const std::string t = p.Text();
    // The word "Null" in any letter case stands for no value and becomes an empty string. It is
    // applied to "ic" and "nodeSet" alone, so a marker may be named "Null".
    return platform::IEquals(t, "Null") ? std::string() : t;
  };
  // The writer names only the flags that are set.
  marker->isNetName = marker->isPageConnector = 0;
  marker->isProbe = marker->isSubcktPort = marker->enableIC = marker->enableNodeset = 0;
  // The presence of a flag's name sets it; the value beside it is not read.
  ForEachBuiltProp(*this, doc, flag, [&](CProp& p) {
    if (Is(p, "isNetName"))
      marker->isNetName = 1;
    else if (Is(p, "enableIC"))
      marker->enableIC = 1;
    else if (Is(p, "enableNodeset"))
      marker->enableNodeset = 1;
    else if (Is(p, "isPageConnector"))
      marker->isPageConnector = 1;
    else if (Is(p, "isSubcktPort"))
      marker->isSubcktPort = 1;
    else if (Is(p, "isProbe"))
      marker->isProbe = 1;
    else if (Is(p, "name"))
      marker->name = p.Text();
    else if (Is(p, "vname"))
      marker->vname = p.Text();
    else if (Is(p, "ic"))
      marker->ic = text(p);
    else if (Is(p, "nodeSet"))
      marker->nodeSet = text(p);
  });
  // Has to follow the walk, because it passes on the flags as they stand at this moment.
  marker->WriteFlagsToParams();
  return b.release();
}

void CProbeBehaviorPE::ApplyOwnProperty(CBehavior& behavior, const CProp& p) {
  auto* probe = dynamic_cast<CProbeBehavior*>(&behavior);
  if (!probe) return;
  // The table pairs each property name with a pointer to a member, so a flag is added there and
  // needs no branch here. As for the marker, the name alone sets the flag.
  for (const ProbeFlagName& f : kProbeFlags)
    if (Is(p, f.name)) probe->*f.flag = 1;
  if (Is(p, "vname")) probe->vname = p.Text();
}

platform::ArchiveObject* CXSpiceBehaviorPE::Build(CCktDoc* doc, bool flag) {
  std::unique_ptr<CBehavior> b(BuildPrimitive(doc, flag));
  auto* x = dynamic_cast<CXSpiceBehavior*>(b.get());
  if (!x) return b.release();
  // Cleared first because the walk can only set it: the name "useasPort" turns it on whatever its
  // value.
  x->useAsPort = 0;
  ForEachBuiltProp(*this, doc, flag, [&](CProp& p) {
    if (Is(p, "text"))
      x->vectorText = p.Text();
    else if (Is(p, "nbits"))
      x->bitCount = static_cast<std::int16_t>(p.Integer());
    else if (Is(p, "isHex"))
      x->isHex = 1;
    else if (Is(p, "useasPort"))
      x->useAsPort = 1;
  });
  return b.release();
}

void CNetworkAnalyzerBehPE::ApplyOwnProperty(CBehavior& behavior, const CProp& p) {
  auto* analyzer = dynamic_cast<CNetworkAnalyzerBeh*>(&behavior);
  if (!analyzer) return;
  if (Is(p, "mode"))
    analyzer->setting = static_cast<std::int16_t>(p.Integer());
  else if (Is(p, "z0"))
    analyzer->portResistance.AssignAll(p.value);
}

void CTwoPortBehaviorPE::ApplyOwnProperty(CBehavior& behavior, const CProp& p) {
  auto* twoPort = dynamic_cast<CTwoPortBehavior*>(&behavior);
  if (!twoPort) return;
  // Replaces the class set by BuildPrimitive, on every property and not just on "text".
  twoPort->modelClass = 12;
  if (Is(p, "text")) twoPort->tableText = p.Text();
}

void CASRCBehaviorPE::ApplyOwnProperty(CBehavior& behavior, const CProp& p) {
  auto* source = dynamic_cast<CASRCBehavior*>(&behavior);
  // The text's "expression" is kept in the field named equation.
  if (source && Is(p, "expression")) source->equation = p.Text();
}

namespace {

// The gain of a controlled source; the first parameter value takes it too, when there is one,
// keeping its own place in the device table (the written gain carries none).
void TakeGain(CBehavior& behavior, CValue& gain, const CProp& p) {
  gain.AssignAll(p.value);
  if (behavior.values.empty() || !behavior.values[0]) return;
  CValue& first = *behavior.values[0];
  // Assigning the value could overwrite the index, so it is saved and restored: a first value with
  // index 3 that takes a gain of 5 holds 5 and still has index 3.
  const int paramIndex = first.GetParamIndex();
  first.Assign(p.value);
  first.SetParamIndex(paramIndex);
}

}  // namespace

void CCCCSBehaviorPE::ApplyOwnProperty(CBehavior& behavior, const CProp& p) {
  auto* source = dynamic_cast<CCurrentControlledSource*>(&behavior);
  if (!source) return;
  if (Is(p, "controller"))
    source->controller = p.Text();
  else if (Is(p, "gain"))
    TakeGain(behavior, source->gainValue, p);
}

void CVCCSBehaviorPE::ApplyOwnProperty(CBehavior& behavior, const CProp& p) {
  auto* source = dynamic_cast<CVoltageControlledSource*>(&behavior);
  if (!source) return;
  if (Is(p, "controller"))
    source->controller = p.Text();
  else if (Is(p, "posnode"))
    source->posNode = p.Text();
  else if (Is(p, "negnode"))
    source->negNode = p.Text();
  else if (Is(p, "gain"))
    TakeGain(behavior, source->gainValue, p);
}

void CSwitchBehaviorPE::ApplyOwnProperty(CBehavior& behavior, const CProp& p) {
  auto* s = dynamic_cast<CSwitchBehavior*>(&behavior);
  if (s && Is(p, "controller")) s->controller = p.Text();
}

// --- Digital models -------------------------------------------------------------------------

namespace {

// The device type codes of the port-type models (clock, ports, keypads, toggle, DIP switch,
// displays).
constexpr int kFirstPortTypeCode = 85;
// Both ends belong to the range: 85 and 96 go to CreatePortModel, while 84, 97 and the -1 of an
// unknown type give a plain digital model.
constexpr int kLastPortTypeCode = 96;

struct DigitalBlockHead {
  std::string deviceType;
  // Kept apart from classID so that a class given as 0 still counts as given.
  bool hasClass = false;
  std::int32_t classID = 0;
};

DigitalBlockHead ReadDigitalHead(const CParseElement& e, CCktDoc* doc, bool flag) {
  DigitalBlockHead head;
  ForEachBuiltProp(e, doc, flag, [&](CProp& p) {
    if (Is(p, "DeviceType")) {
      head.deviceType = p.Text();
    } else if (Is(p, "digitalDevClass") || Is(p, "devClass")) {
      head.hasClass = true;
      head.classID = p.Integer();
    }
  });
  return head;
}

CDigitalModel* MakeForDeviceType(int code) {
  if (code >= kFirstPortTypeCode && code <= kLastPortTypeCode) return CreatePortModel(code);
  return CreateDigitalModelOfClass(kPlainDigitalModel);
}

// The block's pins (when it has any) replace the model's, then the common properties and the
// model's own.
CDigitalModel* ReadDigitalBlock(const CParseElement& e, CCktDoc* doc, bool flag,
                                CDigitalModel* made) {
  // Takes ownership of the model at once, so every early exit frees it. A null from a factory
  // passes through as null.
  std::unique_ptr<CDigitalModel> model(made);
  if (!model) return nullptr;
  bool hasPins = false;
  for (CParseElement* child = e.FirstChild(); child && !hasPins; child = child->Next())
    hasPins = child->IsDigitalPin();
  // The model's own pins give way as soon as the block has one digital pin child, before any is
  // built. A block without such children keeps the pins its factory made.
  if (hasPins) model->pins.DeleteAll();
  for (CParseElement* child = e.FirstChild(); child; child = child->Next()) {
    if (!child->IsDigitalPin()) continue;
    BuiltObject built(child->Build(doc, flag), DropBuilt{doc});
    auto* pin = dynamic_cast<TModelPin*>(built.get());
    if (!pin) continue;
    // The pin moves from the guard to the model's list, which needs its own reference through
    // Retain as well as the owner, document and list index set below.
    built.release();
    pin->owner = model.get();
    pin->SetDocument(doc);
    pin->Retain();
    pin->SetListIndex(model->pins.Add(pin));
  }
  e.ReadBehaviorCommon(*model, doc);
  // Every property is offered to the model under its lower-case name, including those that
  // ReadBehaviorCommon has just used, so letter case in the text does not matter.
  ForEachBuiltProp(e, doc, flag, [&](CProp& p) {
    model->SetTextProperty(platform::AsciiLower(p.name), p.Text());
  });
  // Done last, once pins and properties have their final values, so that nothing derived from the
  // earlier pins stays in use.
  model->InvalidatePins();
  return model.release();
}

}  // namespace

platform::ArchiveObject* CDigitalModelPE::Build(CCktDoc* doc, bool flag) {
  const DigitalBlockHead head = ReadDigitalHead(*this, doc, flag);
  // A class in the text wins over the device type, which is looked at only when no class is given.
  CDigitalModel* made = head.hasClass ? CreateDigitalModel(head.classID)
                                      : MakeForDeviceType(DeviceTypeCodeOf(head.deviceType));
  return ReadDigitalBlock(*this, doc, flag, made);
}

platform::ArchiveObject* CDigitalPortModelPE::Build(CCktDoc* doc, bool flag) {
  const DigitalBlockHead head = ReadDigitalHead(*this, doc, flag);
  // Only the device type counts here, and there is no fall-back to a plain model: when
  // CreatePortModel returns null, so does the block.
  return ReadDigitalBlock(*this, doc, flag, CreatePortModel(DeviceTypeCodeOf(head.deviceType)));
}

}  // namespace skemora
