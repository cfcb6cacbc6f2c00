/*
 * Builds, compares, copies and archives the parameter definitions that a process model's values
 * refer to by position. A type is filled from a built-in parameter table, chosen by SPICE class
 * name, class index or device name, or is read from an archive. The table fillers append to the
 * definition list, so they expect a type without definitions. Null definitions are allowed and
 * keep their place, because values find their definition by its index. Each type owns its
 * definitions, and copying or reading a type never shares them with another.
 */
#include "skemora/CPrimitiveModelType.h"

#include <initializer_list>

#include "common/SexprTokens.h"
#include "platform/Text.h"
#include "skemora/CCktDoc.h"
#include "skemora/ModelContext.h"
#include "skemora/ModelParamTables.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(CPrimitiveModelType, "CObject")

namespace {

struct BuiltInIdentifier {
  const char* deviceName;
  const char* identifier;
};
// The device name is both the word to match, ignoring case, and the key of the parameter table.
constexpr BuiltInIdentifier kBuiltInIdentifiers[] = {{"R", "r"}, {"C", "C"}, {"L", "l"}};

// One known model class. The index is the model class code, identifiers are the type words of a
// ".model" line, and a level of -1 means that the class has none. The descriptor is the key of the
// parameter table and may differ from the name, as with "J" and "JFET".
struct SpiceClass {
  int index;
  const char* name;
  const char* letter;
  std::initializer_list<const char*> identifiers;
  int level;
  const char* descriptor;
};
// The codes have gaps, so an index is not a position in this array: 16 follows 14, and 22 follows
// 17. Rows have to be searched for by index.
const SpiceClass kSpiceClasses[] = {
    {0, "R", "R", {"r"}, -1, "R"},
    {1, "C", "C", {"C"}, -1, "C"},
    {2, "D", "D", {"D"}, -1, "D"},
    {3, "BJT", "Q", {"npn", "pnp"}, -1, "BJT"},
    {4, "J", "J", {"njf", "pjf"}, -1, "JFET"},
    {5, "MOS1", "M", {"nmos", "pmos"}, 1, "Mos1"},
    {6, "MOS2", "M", {"nmos", "pmos"}, 2, "Mos2"},
    {7, "MOS3", "M", {"nmos", "pmos"}, 3, "MOS3"},
    {8, "BSIM1", "M", {"nmos", "pmos"}, 4, "BSIM1"},
    {9, "BSIM2", "M", {"nmos", "pmos"}, 5, "BSIM2"},
    {10, "MOS6", "M", {"nmos", "pmos"}, 6, "Mos6"},
    {11, "MES", "Z", {"nmf", "pmf"}, -1, "MES"},
    {12, "CSW", "W", {"CSW"}, -1, "CSw"},
    {13, "SW", "S", {"SW"}, -1, "S"},
    {14, "LTRA", "O", {"LTRA"}, -1, "LTRA"},
    {16, "URC", "U", {"URC"}, -1, "URC"},
    {17, "BSIM3", "M", {"nmos", "pmos"}, 8, "BSIM3"},
    {22, "B3SOI", "M", {"nmos", "pmos"}, 9, "B3SOI"},
    {23, "BSIM4", "M", {"nmos", "pmos"}, 14, "BSIM4"},
};

}  // namespace

// Gives the class code for a name in any case, so "bsim3" gives 17, and -1 for an unknown name.
int CPrimitiveModelType::SpiceClassIndex(std::string_view className) {
  for (const SpiceClass& c : kSpiceClasses)
    if (platform::IEquals(c.name, className)) return c.index;
  return -1;
}

// Fills the definitions, the type words and the level. For "BSIM3" that is letter M, the words
// nmos and pmos, and level 8. An unknown name or a missing table leaves a type with just its level
// reset to -1. The modelClass field is not set here.
void CPrimitiveModelType::SetFromSpiceClass(std::string_view className) {
  level = -1;
  for (const SpiceClass& c : kSpiceClasses) {
    if (!platform::IEquals(c.name, className)) continue;
    const ModelParamTable* table = FindModelDescriptor(c.descriptor);
    if (!table) return;
    SetFromModelDescriptor(*table, c.letter);
    for (const char* identifier : c.identifiers) identifiers.emplace_back(identifier);
    if (c.level >= 0) level = static_cast<std::int16_t>(c.level);
    return;
  }
}

const ModelParamTable* CPrimitiveModelType::DescriptorOfTypeIndex(int index) {
  for (const SpiceClass& c : kSpiceClasses)
    if (c.index == index) return FindModelDescriptor(c.descriptor);
  return nullptr;
}

// Unlike SetFromSpiceClass, this fills just what the descriptor table gives and the letter; the
// type words and the level stay as they were. An unknown index changes nothing.
void CPrimitiveModelType::SetFromTypeIndex(int index) {
  for (const SpiceClass& c : kSpiceClasses) {
    if (c.index != index) continue;
    if (const ModelParamTable* table = FindModelDescriptor(c.descriptor))
      SetFromModelDescriptor(*table, c.letter);
    return;
  }
}

void CPrimitiveModelType::SetFromModelDescriptor(const ModelParamTable& table,
                                                 std::string_view letter) {
  name = table.name;
  description = table.description;
  parentModelName = std::string(letter);
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    const IFparm& row = table.rows[i];
    auto definition = std::make_unique<CParmDefn>(row, nullptr);
    // Keeps the masked bit itself, so the field is 0 or 0x4000 rather than 0 or 1. Test it against
    // zero, not against 1.
    definition->isRequired = static_cast<std::int16_t>(row.dataType & 0x4000);
    // The units table may be shorter than the parameter rows. Rows past its end keep what the
    // CParmDefn constructor gave them, and null texts become empty ones.
    if (i < table.units.size()) {
      const ParamUnitEntry& unit = table.units[i];
      definition->units = unit.unit ? unit.unit : "";
      definition->defValue = unit.defaultText ? unit.defaultText : "";
      definition->typValue = definition->defValue;
    }
    definition->arrayIndex = static_cast<std::int16_t>(i);
    // Takes the type's ID as it is now. If the ID changes later, the definitions do not follow by
    // themselves.
    definition->modelID = ID;
    definition->modelType = "Process";
    definitions.push_back(std::move(definition));
  }
}

CPrimitiveModelType::CPrimitiveModelType() = default;

CPrimitiveModelType::CPrimitiveModelType(const CPrimitiveModelType& other) : CElementInList(other) {
  Assign(other);
}

CPrimitiveModelType::~CPrimitiveModelType() = default;

void CPrimitiveModelType::Assign(const CPrimitiveModelType& other) {
  // Without this check a self-assignment would clear the definitions it is about to copy.
  if (&other == this) return;
  // References held to the other type are not references to this one, so its count is not taken
  // over.
  refCount_ = 0;
  ID = other.ID;
  name = other.name;
  parentModelName = other.parentModelName;
  description = other.description;
  modelClass = other.modelClass;
  level = other.level;
  identifiers = other.identifiers;
  definitions.clear();
  // Definitions are copied one by one, with null slots kept, so a position means the same in both
  // types.
  for (const auto& definition : other.definitions)
    definitions.push_back(definition ? std::make_unique<CParmDefn>(*definition) : nullptr);
}

// Unlike SetFromModelDescriptor, this hands the unit entry to the CParmDefn constructor, or null
// when the units table is shorter than the rows.
void CPrimitiveModelType::InitFromDeviceTable(const ModelParamTable& table,
                                              std::string_view parent) {
  name = table.name;
  description = table.description;
  parentModelName = std::string(parent);
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    auto definition = std::make_unique<CParmDefn>(
        table.rows[i], i < table.units.size() ? &table.units[i] : nullptr);
    definition->arrayIndex = static_cast<std::int16_t>(i);
    definition->modelID = ID;
    definition->modelType = "Process";
    definitions.push_back(std::move(definition));
  }
}

// For "c" the table's row gives parent name "C" and type word "C". An unknown device name leaves
// everything but the level unchanged.
void CPrimitiveModelType::InitBuiltIn(std::string_view deviceName) {
  level = -1;
  for (const BuiltInIdentifier& row : kBuiltInIdentifiers) {
    if (!platform::IEquals(row.deviceName, deviceName)) continue;
    if (const ModelParamTable* table = FindBuiltInModelTable(row.deviceName)) {
      InitFromDeviceTable(*table, row.deviceName);
      identifiers.emplace_back(row.identifier);
    }
    return;
  }
}

// Returns the first definition with this name, ignoring case, or null. The type still owns the
// result, which lasts until the definitions are replaced.
CParmDefn* CPrimitiveModelType::FindParmDefn(std::string_view wanted) const {
  for (const auto& definition : definitions)
    if (definition && platform::IEquals(definition->name, wanted)) return definition.get();
  return nullptr;
}

// A position out of range gives null, as an empty slot does, so callers can pass a stored index
// unchecked but must test the result.
CParmDefn* CPrimitiveModelType::GetDefinition(int position) const {
  return position >= 0 && position < GetDefinitionCount() ? definitions[position].get() : nullptr;
}

// Turns a zero-based count among the settable definitions into a position among all of them. If
// positions 0 and 2 are settable and 1 is not, n = 1 gives 2 and n = 2 gives -1.
int CPrimitiveModelType::SettableDefinitionPosition(int n) const {
  if (n < 0) return -1;
  int seen = 0;
  for (int i = 0; i < GetDefinitionCount(); ++i) {
    if (!definitions[i] || !definitions[i]->IsSettable()) continue;
    if (seen++ == n) return i;
  }
  return -1;
}

int CPrimitiveModelType::CountSettable() const {
  int n = 0;
  for (const auto& definition : definitions)
    if (definition && definition->IsSettable()) ++n;
  return n;
}

// Not a pure comparison: other can be changed, as below. Description, level and modelClass are not
// compared.
bool CPrimitiveModelType::Differs(CPrimitiveModelType& other) const {
  if (!platform::IEquals(name, other.name) ||
      !platform::IEquals(parentModelName, other.parentModelName))
    return true;
  // Type words are compared exactly, in order and with case, whereas the two names above ignore
  // case.
  if (identifiers != other.identifiers) return true;
  if (definitions.size() != other.definitions.size()) return true;
  for (std::size_t i = 0; i < other.definitions.size(); ++i) {
    CParmDefn* theirs = other.definitions[i].get();
    // An empty slot in the other type matches anything here, but an empty slot on this side
    // against a definition there counts as a difference.
    if (!theirs) continue;
    const CParmDefn* mine = definitions[i].get();
    if (!mine) return true;
    if (mine->DiffersFrom(*theirs)) {
      if (!mine->SameAs(*theirs)) return true;
      // Only the wording or the input mark differs: the document's stands.
      *theirs = *mine;
    }
  }
  return false;
}

// The match can be this very type if it is in the list. When nothing is found, the caller's
// pointer is left untouched, whereas FindOtherWithSameName sets it to null.
bool CPrimitiveModelType::FindSameName(const CMyObArray& list, CPrimitiveModelType*& type) const {
  for (CElementInList* element : list.Slots()) {
    if (!element || !element->IsPrimitiveModelType()) continue;
    auto* other = static_cast<CPrimitiveModelType*>(element);
    if (platform::IEquals(other->name, name)) {
      type = other;
      return true;
    }
  }
  return false;
}

bool CPrimitiveModelType::FindOtherWithSameName(const CMyObArray& list,
                                                CPrimitiveModelType*& type) const {
  type = nullptr;
  for (CElementInList* element : list.Slots()) {
    if (!element || element == this || !element->IsPrimitiveModelType()) continue;
    auto* other = static_cast<CPrimitiveModelType*>(element);
    if (platform::IEquals(other->name, name)) {
      type = other;
      return true;
    }
  }
  return false;
}

// Adds underscores until no other type in the document has the name: with "A" and "A_" already
// taken, a second "A" becomes "A__". A type outside a document keeps its name.
void CPrimitiveModelType::MakeNameUnique() {
  if (!GetDocument()) return;
  CPrimitiveModelType* other = nullptr;
  while (FindOtherWithSameName(GetDocument()->m_modelTypes, other)) name += "_";
}

std::string CPrimitiveModelType::WriteText() const {
  using common::QuoteString;
  std::string out = "(modelType (prop title " + QuoteString(name) + ") (prop description " +
                    QuoteString(description) + ")   (prop level " + std::to_string(level) +
                    ") (prop parentModelName " + QuoteString(parentModelName) + ") ";
  for (const std::string& identifier : identifiers)
    out += "(prop identifier " + QuoteString(identifier) + ")";
  for (const auto& definition : definitions)
    if (definition) out += definition->WriteText();
  return out + ")\n";
}

void CPrimitiveModelType::Serialize(platform::Archive& ar) {
  if (ar.IsStoring()) {
    ar.WriteShort(modelClass);
    ar.WriteString(description);
    ar.WriteLong(ID);
    ar.WriteString(name);
    ar.WriteString(parentModelName);
    ar.WriteDword(static_cast<std::uint32_t>(definitions.size()));
    for (const auto& definition : definitions) ar.WriteObject(definition.get());
    // Type words are written from version 54 and the level from version 57. The reading half tests
    // the same limits, and both must change together.
    if (Context().fileVersionWritten > 53) {
      ar.WriteDword(static_cast<std::uint32_t>(identifiers.size()));
      for (const std::string& identifier : identifiers) ar.WriteString(identifier);
    }
    if (Context().fileVersionWritten > 56) ar.WriteShort(level);
    return;
  }
  // Checks a stored count against the bytes left before looping on it. With 100 bytes left and at
  // least 2 bytes per entry, a count above 50 throws, and the error gives the position of the
  // count itself.
  const auto checkedCount = [&ar](std::size_t minBytesEach) {
    const std::size_t at = ar.Position();
    const std::uint32_t count = ar.ReadDword();
    if (count > ar.BytesLeft() / minBytesEach)
      throw platform::ArchiveError(platform::ArchiveError::Cause::EndOfFile,
                                   "count " + std::to_string(count) + " beyond the bytes left", at);
    return count;
  };
  modelClass = ar.ReadShort();
  description = ar.ReadString();
  ID = ar.ReadLong();
  name = ar.ReadString();
  parentModelName = ar.ReadString();
  definitions.clear();
  const std::uint32_t positions = checkedCount(2);
  for (std::uint32_t i = 0; i < positions; ++i) {
    CParmDefn* definition = ReadObjectOf<CParmDefn>(ar);
    // A back-reference would give two owners one definition: each type keeps its own.
    definitions.emplace_back(definition && !ar.LastObjectWasNew() ? new CParmDefn(*definition)
                                                                  : definition);
    // The definitions get the ID read above, whatever they carried in the archive, so the ID must
    // be read before them.
    if (definitions.back()) definitions.back()->modelID = ID;
  }
  identifiers.clear();
  if (Context().fileVersionRead > 53) {
    const std::uint32_t words = checkedCount(1);
    for (std::uint32_t i = 0; i < words; ++i) identifiers.push_back(ar.ReadString());
  }
  // An archive too old to hold a level gives -1, the same value the built-in classes use for no
  // level.
  level = Context().fileVersionRead > 56 ? ar.ReadShort() : -1;
}

}  // namespace skemora
