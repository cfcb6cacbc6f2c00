// The distribution and scenario array blocks, built into their classes, and the behaviour,
// model, model pin and category blocks, built into their records.
#include <cstdlib>

#include "platform/Text.h"
#include "zantrax/core/DeviceTypes.h"
#include "zantrax/parsetree/ArrayElements.h"
#include "zantrax/parsetree/ElementFamily.h"
#include "zantrax/parsetree/ModelRecords.h"
#include "zantrax/scenarios/ScenarioArray.h"

namespace zantrax {

namespace {

// Block names are matched without regard to letter case, so "refname" and "refName" reach the same
// branch. Two properties told apart by case alone could not both be tested through this.
bool Is(const CString& name, std::string_view wanted) { return platform::IEquals(name, wanted); }

// The C library's atol of a value's given text.
long NumberOf(const CValue& v) { return std::atol(std::string(v.GetGivenText()).c_str()); }

// Gives back one reference per entry, then empties the list so that no released pointer stays
// behind. Entries must not be null, as none is checked.
template <typename T>
void ReleaseAll(std::vector<T*>& list) {
  for (T* e : list) e->Release();
  list.clear();
}

// Values go in at their array index, replacing what stood there.
void StoreAt(ValueList& list, const CValue& value) {
  // A value the text gave no array index has no place: it is passed over.
  if (value.m_arrayIndex < 0) return;
  // The cast is sound because negative indexes have already returned; a -1 turned into size_t
  // would ask for an enormous list.
  auto i = static_cast<std::size_t>(value.m_arrayIndex);
  // The list grows to reach the index and does not shrink. Index 5 put into an empty list makes
  // six slots, of which 0 to 4 are default-made until a value with their index arrives.
  if (list.size() <= i) list.resize(i + 1);
  list[i].emplace(value);
}

// Each value goes where its own array index says, not where it stands in the holder. Null entries
// are passed over, and the list gets copies, so the holder can be released afterwards.
void StoreHolder(ValueList& list, const CValueArrayHolder& holder) {
  for (CValue* v : holder.m_values)
    if (v) StoreAt(list, *v);
}

// The marks a distribution block sets by their presence, whatever their value.
struct Mark {
  // Compared through Is, so the block may spell the mark in any letter case.
  std::string_view name;
  // A pointer to member: it names which bool to set without tying the row to one object.
  // ApplyDistribution joins it to the distribution at hand.
  bool TParameterDistribution::*field;
};
// ApplyDistribution searches this table after its named branches have all failed, so a name that
// is also tested there would never reach its row. A further presence flag needs just a row here.
constexpr Mark kDistributionMarks[] = {
    {"isLot", &TParameterDistribution::isLot},
    {"useLot", &TParameterDistribution::useLot},
    {"isAC", &TParameterDistribution::isAC},
    {"isDC", &TParameterDistribution::isDC},
    {"isInput", &TParameterDistribution::isInput},
    {"isDisto", &TParameterDistribution::isDisto},
    {"isTransient", &TParameterDistribution::isTransient},
    {"isPercentTol", &TParameterDistribution::isPercentTol},
    {"isPrimary", &TParameterDistribution::isPrimary},
    {"isPrincipal", &TParameterDistribution::isPrincipal},
    {"isXaxis", &TParameterDistribution::isXaxis},
    {"isZaxis", &TParameterDistribution::isZaxis},
    {"isYaxis", &TParameterDistribution::isYaxis},
    {"useCutoffMax", &TParameterDistribution::useCutoffMax},
    {"useCutoffMin", &TParameterDistribution::useCutoffMin},
    // Written when set, so it reads back.
    {"isActive", &TParameterDistribution::isActive}};

// One row of a word table: the word as the block writes it, and the number stored for it. SetCode
// does the lookup.
struct Code {
  std::string_view word;
  std::uint8_t code;
};
// The codes follow no order in the table, so a row's position means nothing; SetCode stores the
// number written beside the word.
constexpr Code kParamTypes[] = {{"user", 5}, {"system", 6},  {"tran", 4},     {"process", 3},
                                {"part", 1}, {"primary", 0}, {"modelname", 2}};
// "ARBITRARY" is missing here on purpose of the flow: ApplyDistribution handles that word first,
// since it changes the object's class and not just its code.
constexpr Code kDistTypes[] = {{"FIXED", 0},  {"UNIFORM", 4}, {"GAUSSIAN", 5}, {"EXTREMES", 8},
                               {"LINEAR", 1}, {"OCTAVE", 2},  {"DECADE", 3},   {"modellist", 7}};

// The table comes in by reference so that its length N is deduced and the loop cannot run past it.
// A word the table lacks leaves the field as it was: "gaussian" stores 5 in disttype, while an
// unknown word keeps the earlier code.
template <std::size_t N>
void SetCode(std::uint8_t& field, const Code (&table)[N], std::string_view word) {
  for (const Code& c : table)
    if (platform::IEquals(word, c.word)) {
      field = c.code;
      return;
    }
}

// The value is made on first use. When the same property comes again, the object already there is
// overwritten in place, so the last one read wins.
void SetValue(std::unique_ptr<CValue>& field, const CValue& value) {
  if (!field) field = std::make_unique<CValue>();
  field->AssignAll(value);
}

// One property of a distribution block. An "ARBITRARY" kind replaces the distribution by an
// arbitrary one that takes every setting read so far but the lot ones.
void ApplyDistribution(TParameterDistribution*& d, const CProp& prop) {
  // This reference and the next point into the property, not into the distribution, so they stay
  // good when d is replaced below.
  const CString& n = prop.m_name;
  const CValue& v = prop.m_value;
  const CString text = PropText(prop);
  if (Is(n, "cktTitle"))
    d->cktTitle = text;
  else if (Is(n, "paramType"))
    SetCode(d->paramtype, kParamTypes, text);
  else if (Is(n, "distType")) {
    if (Is(text, "ARBITRARY")) {
      // The copy must be taken while the old distribution is still held, so it comes before the
      // Release. Because d is a reference to the caller's pointer, the properties that follow are
      // applied to the new object.
      auto* arbitrary = new TArbitraryDistribution(*d);
      // Set after construction, so a kind read earlier in the block does not survive: "UNIFORM"
      // followed by "ARBITRARY" ends as kDistArbitrary.
      arbitrary->disttype = kDistArbitrary;
      d->Release();
      d = arbitrary;
    } else {
      // Any other word changes the code alone and leaves the object's class as it is.
      SetCode(d->disttype, kDistTypes, text);
    }
  } else if (Is(n, "paramName"))
    d->paramName = text;
  else if (Is(n, "partName"))
    d->partName = text;
  else if (Is(n, "description"))
    d->description = text;
  else if (Is(n, "level"))
    d->level = static_cast<std::int32_t>(v.GetInteger());
  else if (Is(n, "cutoffMax"))
    d->cutoffMax = v.GetDouble();
  else if (Is(n, "cutoffMin"))
    d->cutoffMin = v.GetDouble();
  else if (Is(n, "lotDistName"))
    d->lotDistName = text;
  else if (Is(n, "increment"))
    d->increment = v.GetDouble();
  else if (Is(n, "base"))
    SetValue(d->base, v);
  else if (Is(n, "original"))
    SetValue(d->original, v);
  else if (Is(n, "start"))
    d->start = v.GetDouble();
  else if (Is(n, "end"))
    d->end = v.GetDouble();
  else if (Is(n, "nsteps"))
    d->nSteps = static_cast<std::int32_t>(v.GetInteger());
  else if (Is(n, "tolerance"))
    d->tolerance = v.GetDouble();
  else if (Is(n, "group"))
    d->group = text;
  else if (Is(n, "doublelist")) {
    // Numbers are appended, not assigned. Two doublelist properties with 1, 2 and 3 leave three
    // entries, in the order read, and strings and bare values join the same list. A property
    // without a double array adds nothing.
    if (prop.m_doubleArray)
      for (int i = 0; i < prop.m_doubleArray->GetSize(); ++i) {
        CValue value;
        value.SetReal(prop.m_doubleArray->GetAt(i));
        d->valueList.push_back(value);
      }
  } else if (Is(n, "stringlist")) {
    if (prop.m_stringArray)
      for (const CString& s : *prop.m_stringArray) {
        CValue value;
        value.SetString(s);
        d->valueList.push_back(value);
      }
  } else {
    // A name found neither above nor in the table is ignored without any sign.
    for (const Mark& mark : kDistributionMarks)
      if (Is(n, mark.name)) {
        d->*mark.field = true;
        return;
      }
  }
}

// The properties every behaviour takes, its value arrays and its model pins.
// A mark's value: anything but "false" or "0" (any letter case) sets it, an empty one too.
bool IsSet(const CString& text) { return !Is(text, "false") && text != "0"; }

// Copies what it recognises from the block's direct children into b. It clears nothing first, so
// fields the caller set stay unless the block names them. A repeated property overwrites the
// earlier one, except "short", which adds a name each time. Children that are not properties,
// value arrays or model pins are not even built here.
void FillBehavior(BehaviorRecord& b, CParseElement& element, ParseProject* project) {
  for (CParseElement* child = element.m_firstChild; child; child = child->m_next) {
    if (child->IsPropertyPE()) {
      CElementInList* built = child->Build(project);
      // A child that builds to nothing is skipped; there is nothing to release.
      if (!built) continue;
      // The built object is asked for its kind as well as the child, because the cast that follows
      // checks nothing.
      if (built->IsProp()) {
        const auto& prop = *static_cast<CProp*>(built);
        const CString& n = prop.m_name;
        const CString text = PropText(prop);
        if (Is(n, "title"))
          b.m_title = text;
        else if (Is(n, "refName"))
          b.m_refName = text;
        else if (Is(n, "refRoot"))
          b.m_refRoot = text;
        else if (Is(n, "originalTitle"))
          b.m_originalTitle = text;
        else if (Is(n, "category"))
          b.m_category = text;
        else if (Is(n, "description"))
          b.m_description = text;
        else if (Is(n, "manufacturer"))
          b.m_manufacturer = text;
        else if (Is(n, "pathName"))
          b.m_pathName = text;
        else if (Is(n, "modelName"))
          b.m_modelName = text;
        else if (Is(n, "useFaults"))
          b.m_useFaults = true;
        // The schematic control writes the model flags with their value, false too.
        else if (Is(n, "modelAvailable"))
          b.m_modelAvailable = IsSet(text);
        else if (Is(n, "ModelRequired"))
          b.m_modelRequired = IsSet(text);
        else if (Is(n, "PasswordProtected"))
          b.m_passwordProtected = true;
        // A name that begins with x is still a name ("Xtal1").
        else if (Is(n, "short"))
          b.m_shortNames.push_back(text);
        else if (Is(n, "IsTempDependent"))
          b.m_isTempDependent = true;
        else if (Is(n, "IsSemi"))
          b.m_isSemi = true;
        else if (Is(n, "controller"))
          b.m_controller = text;
        else if (Is(n, "posNode"))
          b.m_posNode = text;
        else if (Is(n, "negNode"))
          b.m_negNode = text;
        else if (Is(n, "expression"))
          b.m_expression = text;
        else if (Is(n, "text"))
          b.m_text = text;
        else if (Is(n, "gain"))
          b.m_gain = prop.m_value;
        else if (Is(n, "z0"))
          b.m_z0 = prop.m_value;
        else if (Is(n, "nBits"))
          b.m_nBits = static_cast<int>(ParseAtol(text));
        else if (Is(n, "mode"))
          b.m_mode = static_cast<int>(ParseAtol(text));
        else if (Is(n, "isHex"))
          b.m_isHex = true;
        else if (Is(n, "useAsPort"))
          b.m_useAsPort = true;
      }
      // Released last, since prop and n refer into the built object. Whatever b needs has been
      // copied by now.
      built->Release();
    } else if (child->IsValueArrayPE()) {
      CElementInList* built = child->Build(project);
      if (built && built->IsValueArrayHolder())
        StoreHolder(b.m_values, *static_cast<CValueArrayHolder*>(built));
      if (built) built->Release();
    } else if (child->IsModelPinPE()) {
      CElementInList* built = child->Build(project);
      // The pin is copied into the list, so the built one is still released below. Pins keep the
      // order they have in the block.
      if (built && built->IsBehPin()) b.m_pins.push_back(*static_cast<BehPinRecord*>(built));
      if (built) built->Release();
    }
  }
}

// Builds each child and hands the built object to take; what take leaves is released.
template <typename Take>
void ForEachBuilt(CParseElement& element, ParseProject* project, Take take) {
  // take answers true when it has kept the object, and must then see to its release; false sends
  // the object to DropBuilt. Answering true without keeping it loses the object, and answering
  // false after storing the pointer leaves that pointer unowned.
  for (CParseElement* child = element.m_firstChild; child; child = child->m_next) {
    CElementInList* built = child->Build(project);
    // take can therefore count on a non-null object.
    if (!built) continue;
    if (!take(child, built)) CParseElement::DropBuilt(child, built);
  }
}

// A subcircuit's or parameterised macro-model's block: the common properties, its text, its
// device type (the macro-model's kind; -1 when it names none) and its dependency blocks.
CElementInList* BuildMacro(CParseElement& e, ParseProject* project, BehaviorRecord::Kind kind) {
  auto* b = new BehaviorRecord(kind);
  // This pass and the one below each build the children anew, so building a child must be
  // repeatable. A "text" property is read by both: into m_text here and into m_subcircuitText
  // below.
  FillBehavior(*b, e, project);
  ForEachBuilt(e, project, [b](CParseElement*, CElementInList* built) {
    if (built->IsProp()) {
      const auto& prop = *static_cast<CProp*>(built);
      if (Is(prop.m_name, "text"))
        b->m_subcircuitText = PropText(prop);
      else if (Is(prop.m_name, "DeviceType"))
        b->m_deviceType = DeviceTypeFromName(platform::AsciiUpper(PropText(prop)));
    } else if (const auto* dependency = dynamic_cast<const DependencyRecord*>(built)) {
      // The record is copied. The dynamic_cast gives null for other kinds of object, and those
      // fall through and are dropped.
      b->m_dependencies.push_back(*dependency);
    }
    // False on every path, as the record holds copies and not the built objects themselves.
    return false;
  });
  return b;
}

}  // namespace

// The children are held as pointers that CCategoryListPE::Build took over without copying, so they
// are given back here.
CategoryRecord::~CategoryRecord() { ReleaseAll(m_children); }

// ---- Distributions and scenario arrays.

CElementInList* CParameterDistributionPE::Build(ParseProject* project) {
  TParameterDistribution* d = new TParameterDistribution;
  // Marks are written only when set: a block without one has it clear.
  d->isPercentTol = false;
  // d is captured by reference because ApplyDistribution may swap the object behind it. With a
  // captured copy, the return below would hand out the old, released distribution.
  ForEachBuilt(*this, project, [&d](CParseElement*, CElementInList* built) {
    if (built->IsProp())
      ApplyDistribution(d, *static_cast<CProp*>(built));
    else if (built->IsValue())
      d->valueList.push_back(*static_cast<CValue*>(built));
    return false;
  });
  return d;
}

CElementInList* CPartDistributionPE::Build(ParseProject* project) {
  auto* d = new TPartDistribution;
  // Written only when set: absent, it is clear.
  d->IncludeInScenario = false;
  // Here the pointer is captured by value: unlike a parameter distribution, the part is not
  // replaced while it is read.
  ForEachBuilt(*this, project, [d](CParseElement* child, CElementInList* built) {
    if (built->IsProp()) {
      const auto& prop = *static_cast<CProp*>(built);
      if (Is(prop.m_name, "cktTitle"))
        d->cktTitle = PropText(prop);
      else if (Is(prop.m_name, "ExpandModel"))
        d->ExpandModel = true;
      else if (Is(prop.m_name, "IncludeInScenario"))
        d->IncludeInScenario = true;
      else if (Is(prop.m_name, "IsModel"))
        d->IsModel = true;
      else if (Is(prop.m_name, "title"))
        d->title = PropText(prop);
      return false;
    }
    // The kind is asked of the element, which tells what its Build returned, and the cast below
    // rests on that answer.
    if (child->IsParameterDistributionPE()) {
      // The pointer itself is handed to the part, not a copy, so true must follow to keep
      // ForEachBuilt from dropping it.
      d->Add(static_cast<TParameterDistribution*>(built));
      return true;
    }
    return false;
  });
  return d;
}

CElementInList* CScenarioArrayPE::Build(ParseProject* project) {
  auto* a = new TScenarioArray;
  ForEachBuilt(*this, project, [a](CParseElement* child, CElementInList* built) {
    if (child->IsPartDistributionPE()) {
      // IsModel was settled while the part's own block was built, so it can choose between the
      // model list and the part list here.
      auto* part = static_cast<TPartDistribution*>(built);
      part->Retain();
      (part->IsModel ? a->modelDistributions : a->partDistributions).push_back(part);
      return true;
    }
    if (child->IsParameterDistributionPE()) {
      auto* d = static_cast<TParameterDistribution*>(built);
      // The lot mark is tested before the parameter type, so a distribution marked isLot with type
      // "user" goes to the lots and not to the user list too.
      std::vector<TParameterDistribution*>* list = nullptr;
      if (d->isLot)
        list = &a->lotDistributions;
      else if (d->paramtype == kParamUser)
        list = &a->userDistributions;
      else if (d->paramtype == kParamSystem)
        list = &a->systemDistributions;
      // A distribution that is no lot and neither user nor system has no list; false lets
      // ForEachBuilt drop it.
      if (!list) return false;
      d->Retain();
      list->push_back(d);
      return true;
    }
    if (built->IsProp()) {
      const auto& prop = *static_cast<CProp*>(built);
      // The count is taken from a word array; a property of this name without one is ignored.
      if (Is(prop.m_name, "scenarioCount") && prop.m_wordArray) {
        // Unsigned words: a count of 40,000 runs is 40,000, not a negative number.
        std::size_t i = 0;
        for (std::uint16_t w : *prop.m_wordArray) {
          // Words beyond the slots available are ignored. With fewer words than slots, the
          // remaining slots keep the values they had.
          if (i == a->scenarioCount.size()) break;
          a->scenarioCount[i++] = w;
        }
      }
    }
    return false;
  });
  // Runs after the walk, when the lists are full. Called earlier, it would work on just the
  // distributions read up to then.
  a->LinkLots();
  return a;
}

// ---- Model pins and categories.

CElementInList* CModelPinPE::Build(ParseProject* project) {
  auto* pin = new BehPinRecord;
  // A pin whose block gives no "active" property stays at 0.
  pin->m_active = 0;
  ForEachBuilt(*this, project, [pin](CParseElement*, CElementInList* built) {
    if (!built->IsProp()) return false;
    const auto& prop = *static_cast<CProp*>(built);
    const CString& n = prop.m_name;
    // Worked out for every property, text ones included, and used by the numeric branches. atol
    // gives 0 for text that does not begin with a number, so "isbeginpair" needs a non-zero
    // number: a given text of "true" leaves the flag false, and "1" sets it.
    long number = NumberOf(prop.m_value);
    if (Is(n, "name"))
      pin->m_name = PropText(prop);
    else if (Is(n, "ordinal"))
      pin->m_ordinal = static_cast<std::int32_t>(number);
    else if (Is(n, "symbolPin"))
      pin->m_symbolPin = PropText(prop);
    else if (Is(n, "active"))
      pin->m_active = static_cast<std::int16_t>(number);
    else if (Is(n, "isingroup"))
      pin->m_inGroup = static_cast<std::int16_t>(number);
    else if (Is(n, "isbeginpair"))
      pin->m_beginPair = number != 0;
    else if (Is(n, "isendpair"))
      pin->m_endPair = number != 0;
    else if (Is(n, "bitnumber"))
      pin->m_bitNumber = static_cast<std::int16_t>(number);
    else if (Is(n, "pinclass"))
      pin->m_pinClass = static_cast<std::int16_t>(number);
    else if (Is(n, "direction"))
      pin->m_direction = static_cast<std::uint8_t>(number);
    return false;
  });
  return pin;
}

// Yields a pair of names, either of which stays at its default when the block omits it. BuildMacro
// copies such records into its behaviour.
CElementInList* CDependencyPE::Build(ParseProject* project) {
  auto* d = new DependencyRecord;
  ForEachBuilt(*this, project, [d](CParseElement*, CElementInList* built) {
    if (!built->IsProp()) return false;
    const auto& prop = *static_cast<CProp*>(built);
    if (Is(prop.m_name, "child"))
      d->m_child = PropText(prop);
    else if (Is(prop.m_name, "parent"))
      d->m_parent = PropText(prop);
    return false;
  });
  return d;
}

// Reads the category's own properties; other children are built and dropped, so m_children is not
// filled here. "isParent" counts by its presence, whatever its value.
CElementInList* CCategoryPE::Build(ParseProject* project) {
  auto* c = new CategoryRecord;
  ForEachBuilt(*this, project, [c](CParseElement*, CElementInList* built) {
    if (!built->IsProp()) return false;
    const auto& prop = *static_cast<CProp*>(built);
    if (Is(prop.m_name, "name"))
      c->m_name = PropText(prop);
    else if (Is(prop.m_name, "id"))
      c->m_id = static_cast<std::int32_t>(prop.m_value.GetInteger());
    else if (Is(prop.m_name, "isParent"))
      c->m_isParent = true;
    return false;
  });
  return c;
}

// The list is itself a CategoryRecord that has children but is given no name or id. The children
// stay in block order.
CElementInList* CCategoryListPE::Build(ParseProject* project) {
  auto* list = new CategoryRecord;
  ForEachBuilt(*this, project, [list](CParseElement*, CElementInList* built) {
    if (!built->IsCategory()) return false;
    list->m_children.push_back(static_cast<CategoryRecord*>(built));
    // The pointer now belongs to the list, whose destructor releases it.
    return true;
  });
  return list;
}

// ---- Behaviours and models.

CElementInList* CMacroBehaviorPE::Build(ParseProject* project) {
  return BuildMacro(*this, project, BehaviorRecord::Kind::Macro);
}

CElementInList* CParamMacroBehaviorPE::Build(ParseProject* project) {
  return BuildMacro(*this, project, BehaviorRecord::Kind::ParamMacro);
}

// Works in two passes. The first finds the device type, on which it depends whether there is a
// record at all; the second, in FillBehavior, reads the common properties.
CElementInList* CPrimitiveBehaviorPE::Build(ParseProject* project) {
  CString deviceType, modelName, refName;
  ForEachBuilt(*this, project, [&](CParseElement* child, CElementInList* built) {
    if (child->IsPropertyPE() && built->IsProp()) {
      const auto& prop = *static_cast<CProp*>(built);
      if (Is(prop.m_name, "DeviceType"))
        deviceType = PropText(prop);
      else if (Is(prop.m_name, "modelName"))
        modelName = PropText(prop);
      else if (Is(prop.m_name, "refname"))
        refName = PropText(prop);
    }
    return false;
  });
  // The class comes from the device type, never from the block's keyword.
  int code = DeviceTypeFromName(platform::AsciiUpper(deviceType));
  // Leaves before the record is made, so nothing needs releasing. Callers must accept null for an
  // unknown device type, as ForEachBuilt and FillBehavior do.
  if (code < 0) return nullptr;
  auto* b = new BehaviorRecord(BehaviorRecord::Kind::Primitive);
  b->m_deviceType = code;
  b->m_modelName = modelName;
  b->m_refName = refName;
  // Reads modelName and refName again and arrives at the same text, since both passes ignore
  // letter case and let the last one win.
  FillBehavior(*b, *this, project);
  b->m_modelClass = 0;
  return b;
}

CElementInList* CParamSubBehaviorPE::Build(ParseProject* project) {
  auto* b = new BehaviorRecord(BehaviorRecord::Kind::ParamSub);
  // This pass is needed for "modelTypeName", a property FillBehavior does not know.
  ForEachBuilt(*this, project, [b](CParseElement*, CElementInList* built) {
    if (built->IsProp() && Is(static_cast<CProp*>(built)->m_name, "modelTypeName"))
      b->m_modelDefnName = PropText(*static_cast<CProp*>(built));
    else if (built->IsValueArrayHolder())
      StoreHolder(b->m_values, *static_cast<CValueArrayHolder*>(built));
    return false;
  });
  // Value arrays are met a second time here. Storing goes by array index, so the same slots are
  // written again with equal values and the list does not double.
  FillBehavior(*b, *this, project);
  return b;
}

CElementInList* CParamSubModelTypePE::Build(ParseProject* project) {
  auto* t = new ModelTypeRecord;
  // CPrimitiveModelTypePE::Build fills the same kind of record without setting this, so the flag
  // tells the two apart.
  t->m_isSubcircuitDefinition = true;
  ForEachBuilt(*this, project, [t](CParseElement*, CElementInList* built) {
    if (built->IsProp()) {
      const auto& prop = *static_cast<CProp*>(built);
      // Both names feed the title; if a block has both, the later one stands.
      if (Is(prop.m_name, "title") || Is(prop.m_name, "name"))
        t->m_title = PropText(prop);
      else if (Is(prop.m_name, "description"))
        t->m_description = PropText(prop);
      else if (Is(prop.m_name, "subtext"))
        t->m_subText = PropText(prop);
    } else if (built->IsParmDefn()) {
      // Definitions are copied in block order. Their own m_arrayIndex does not decide their place,
      // unlike the values that go through StoreAt.
      t->m_definitions.push_back(*static_cast<CParmDefn*>(built));
    }
    return false;
  });
  return t;
}

CElementInList* CPrimitiveModelPE::Build(ParseProject* project) {
  auto* m = new PrimitiveModelRecord;
  ForEachBuilt(*this, project, [m](CParseElement*, CElementInList* built) {
    if (built->IsProp()) {
      const auto& prop = *static_cast<CProp*>(built);
      const CString& n = prop.m_name;
      // A model title that begins with x is still a title.
      if (Is(n, "title"))
        m->m_title = PropText(prop);
      else if (Is(n, "originalTitle"))
        m->m_originalTitle = PropText(prop);
      else if (Is(n, "description"))
        m->m_description = PropText(prop);
      else if (Is(n, "manufacturer"))
        m->m_manufacturer = PropText(prop);
      else if (Is(n, "category"))
        m->m_category = PropText(prop);
      else if (Is(n, "modelDefnName"))
        m->m_modelDefnName = PropText(prop);
    } else if (built->IsValueArrayHolder()) {
      // Values may come in a holder or singly, as below. Both end in StoreAt, so for one index the
      // value read last is kept, whichever way it came.
      StoreHolder(m->m_values, *static_cast<CValueArrayHolder*>(built));
    } else if (built->IsValue()) {
      StoreAt(m->m_values, *static_cast<CValue*>(built));
    }
    return false;
  });
  return m;
}

CElementInList* CPrimitiveModelTypePE::Build(ParseProject* project) {
  auto* t = new ModelTypeRecord;
  ForEachBuilt(*this, project, [t](CParseElement*, CElementInList* built) {
    if (built->IsProp()) {
      const auto& prop = *static_cast<CProp*>(built);
      const CString& n = prop.m_name;
      if (Is(n, "title"))
        t->m_title = PropText(prop);
      else if (Is(n, "description"))
        t->m_description = PropText(prop);
      else if (Is(n, "parentModelName"))
        t->m_parentModelName = PropText(prop);
      else if (Is(n, "level"))
        t->m_level = static_cast<std::int16_t>(std::atol(std::string(prop.m_value.m_text).c_str()));
      else if (Is(n, "identifier"))
        t->m_identifiers.push_back(PropText(prop));
    } else if (built->IsParmDefn()) {
      // A copy again, so false below may drop the built definition.
      t->m_definitions.push_back(*static_cast<CParmDefn*>(built));
    }
    return false;
  });
  return t;
}

CElementInList* CParamDefnPE::Build(ParseProject* project) {
  auto* d = new CParmDefn;
  ForEachBuilt(*this, project, [d](CParseElement*, CElementInList* built) {
    if (!built->IsProp()) return false;
    const auto& prop = *static_cast<CProp*>(built);
    const CString& n = prop.m_name;
    // The temporary string lives until the end of this statement, long enough for atol to read it;
    // keeping the c_str pointer for later would leave it dangling. The result is used by "type",
    // "arrayIndex" and "paramID", and text without a leading number gives 0.
    long number = std::atol(std::string(prop.m_value.m_text).c_str());
    if (Is(n, "name"))
      d->m_name = PropText(prop);
    else if (Is(n, "description"))
      d->m_description = PropText(prop);
    else if (Is(n, "modelType"))
      d->m_modelType = PropText(prop);
    else if (Is(n, "typValue"))
      d->m_typValue = PropText(prop);
    else if (Is(n, "defValue"))
      d->m_defValue = PropText(prop);
    else if (Is(n, "units"))
      d->m_units = PropText(prop);
    else if (Is(n, "type"))
      d->m_type = static_cast<std::int32_t>(number);
    else if (Is(n, "arrayIndex"))
      d->m_arrayIndex = static_cast<std::int16_t>(number);
    else if (Is(n, "paramID"))
      d->m_paramID = static_cast<std::int32_t>(number);
    else if (Is(n, "isInput"))
      d->m_isInput = true;
    else if (Is(n, "isOutput"))
      d->m_isOutput = true;
    else if (Is(n, "isRequired"))
      d->m_isRequired = true;
    // The three "is" flags above are set by presence alone, so "isInput" with the value 0 still
    // sets m_isInput.
    return false;
  });
  return d;
}

}  // namespace zantrax
