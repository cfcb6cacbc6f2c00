#include "kettrin/TransientShapes.h"

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "kettrin/LibraryValues.h"
#include "skemora/CValue.h"

namespace kettrin {

namespace {

using skemora::CValue;

// The library editor's descriptors are the control's tables in its own words: its sources
// are voltages alone, and its corner pairs carry the low flag bit as well. Entries not named
// here read as the control's.
struct LibraryWording {
  int id;
  std::string_view description;
  std::string_view unit;
  std::uint32_t addedFlags = 0;
};
constexpr LibraryWording kWordings[] = {
    {0, "Constant Voltage", "V"},
    {11, "Offset Voltage", "V"},
    {12, "Peak Amplitude of Voltage", "V"},
    {20, "Initial Voltage", "V"},
    {21, "Peak Voltage", "V"},
    {1, "Initial Voltage", "V"},
    {2, "Peak Voltage", "V"},
    {30, "Offset Voltage", "V"},
    {31, "Peak Amplitude of Voltage", "V"},
    {40, "Time at Corner, Voltage at Corner.  Pairs of values", "sec", 0x1},
};

ShapeParameter InLibraryWords(ShapeParameter entry) {
  for (const LibraryWording& wording : kWordings)
    if (wording.id == entry.id) {
      entry.description = wording.description;
      entry.unit = wording.unit;
      entry.flags |= wording.addedFlags;
    }
  return entry;
}

// Built once, in place: the descriptors' views point into the names and parameters held here.
class LibraryDescriptors {
 public:
  static constexpr std::size_t kCount = 6;

  LibraryDescriptors() {
    const std::span<const skemora::TransientTable> tables = skemora::TransientTables();
    for (std::size_t kind = 0; kind < kCount && kind < tables.size(); ++kind) {
      const skemora::TransientTable& table = tables[kind];
      names_[kind] = std::string(table.name) + " transient";
      for (const ShapeParameter& entry : table.entries)
        parameters_[kind].push_back(InLibraryWords(entry));
      descriptors_[kind] = {names_[kind], table.description, parameters_[kind], 1};
    }
  }
  const ShapeDescriptor& Of(std::size_t kind) const { return descriptors_[kind]; }

 private:
  std::array<std::string, kCount> names_;
  std::array<std::vector<ShapeParameter>, kCount> parameters_;
  std::array<ShapeDescriptor, kCount> descriptors_{};
};

// The parameter texts in order, one blank apart.
std::string JoinedTexts(const CTransient& shape) {
  std::string joined;
  for (int i = 0; i < shape.GetValueCount(); ++i) {
    if (i) joined += ' ';
    if (const CValue* value = shape.GetValue(i)) joined += value->GetText();
  }
  return joined;
}

template <class Read>
bool ReadEachValue(CTransient& shape, Read read) {
  for (int i = 0; i < shape.GetValueCount(); ++i)
    if (CValue* value = shape.GetValue(i); value && !read(*value)) return false;
  return true;
}

}  // namespace

const ShapeDescriptor* LibraryShapeDescriptor(int kind) {
  if (kind < 0 || kind >= static_cast<int>(LibraryDescriptors::kCount)) return nullptr;
  static const LibraryDescriptors descriptors;
  return &descriptors.Of(static_cast<std::size_t>(kind));
}

void BuildParameters(CTransient& shape) {
  const ShapeDescriptor* descriptor = LibraryShapeDescriptor(shape.GetKind());
  if (!descriptor) return;
  for (std::size_t i = 0; i < descriptor->parameters.size(); ++i) {
    CValue* value = shape.GetValue(static_cast<int>(i));
    if (!value) continue;
    const ShapeParameter& entry = descriptor->parameters[i];
    // Typed by the flags' low word, which no reading knows: the text stays as it is.
    CValue built(static_cast<std::uint16_t>(entry.flags & 0xFFFF), static_cast<int>(i));
    built.SetRawText(entry.defaultText);
    built.SetGiven(true);
    built.SetUnspecified(false);
    *value = built;
  }
}

std::unique_ptr<CTransient> MakeLibraryShape(int kind) {
  std::unique_ptr<CTransient> shape(skemora::CreateTransient(kind));
  if (!shape) return nullptr;
  // The control's new shape holds the initial texts; the values built anew keep them.
  std::vector<std::string> initialTexts;
  for (int i = 0; i < shape->GetValueCount(); ++i)
    initialTexts.push_back(shape->GetValue(i) ? shape->GetValue(i)->GetText() : std::string());
  BuildParameters(*shape);
  for (int i = 0; i < shape->GetValueCount(); ++i)
    if (CValue* value = shape->GetValue(i)) value->SetRawText(initialTexts[static_cast<std::size_t>(i)]);
  // The corner pairs stay a string, as the control makes them.
  if (kind == CTransient::kPiecewiseLinear)
    if (CValue* pairs = shape->GetValue(0)) {
      pairs->SetType(skemora::kTypeString);
      pairs->SetText(initialTexts[0]);
    }
  return shape;
}

void AppendSpiceText(const CTransient& shape, std::string& buffer) {
  switch (shape.GetKind()) {
    case CTransient::kPulse:
      buffer += " pulse(" + JoinedTexts(shape) + ") ";
      break;
    case CTransient::kSinusoidal:
      buffer += " sin(" + JoinedTexts(shape) + ") ";
      break;
    case CTransient::kSFFM:
      buffer += " sffm(" + JoinedTexts(shape) + ") ";
      break;
    case CTransient::kExponential:
      buffer += " exp(" + JoinedTexts(shape) + ") ";
      break;
    case CTransient::kPiecewiseLinear:
      buffer += " PWL (" + JoinedTexts(shape) + " )";
      break;
    default:
      break;
  }
}

bool ReadShapeFromHandle(CTransient& shape, platform::Archive& file) {
  return ReadEachValue(shape, [&](CValue& value) { return ReadNumberFromHandle(value, file); });
}

bool ReadShapeFromDataFile(CTransient& shape, std::istream& in) {
  return ReadEachValue(shape, [&](CValue& value) { return ReadNumberFromDataFile(value, in); });
}

void WriteShapeToDataFile(const CTransient& shape, std::ostream& out) {
  if (shape.GetKind() == CTransient::kSFFM) out << shape.GetKind() << '\n';
}

}  // namespace kettrin
