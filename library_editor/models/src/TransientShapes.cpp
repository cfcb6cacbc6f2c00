#include "kettrin/TransientShapes.h"

#include <ostream>

#include "kettrin/LibraryValues.h"
#include "skemora/CValue.h"

namespace kettrin {

namespace {

using skemora::CValue;

constexpr std::uint32_t kRealFlags = 0x23004;
constexpr std::uint32_t kPairsFlags = 0x2B005;
constexpr std::uint16_t kStringType = 32;

constexpr ShapeParameter kConstant[] = {{"V", 0, kRealFlags, "Constant Voltage", "V", "1"}};
constexpr ShapeParameter kSin[] = {
    {"Vo", 11, kRealFlags, "Offset Voltage", "V", "0"},
    {"Va", 12, kRealFlags, "Peak Amplitude of Voltage", "V", "1"},
    {"Freq", 13, kRealFlags, "Frequency", "Hz", "1"},
    {"Td", 14, kRealFlags, "Delay Time", "sec", "0"},
    {"Df", 15, kRealFlags, "Damping Factor", "1/sec", "0"},
};
constexpr ShapeParameter kExp[] = {
    {"V1", 20, kRealFlags, "Initial Voltage", "V", "0"},
    {"V2", 21, kRealFlags, "Peak Voltage", "V", "1"},
    {"Td1", 22, kRealFlags, "Rise Time Delay", "sec", "0"},
    {"Tau1", 23, kRealFlags, "Rise Time Constant", "sec", "1u"},
    {"Td2", 24, kRealFlags, "Fall Time Delay", "sec", "1u"},
    {"Tau2", 25, kRealFlags, "Fall Time Constant", "sec", "1u"},
};
constexpr ShapeParameter kPulse[] = {
    {"V1", 1, kRealFlags, "Initial Voltage", "V", "0"},
    {"V2", 2, kRealFlags, "Peak Voltage", "V", "1"},
    {"Td", 3, kRealFlags, "Initial Delay Time", "sec", "0"},
    {"Tr", 4, kRealFlags, "Rise Time", "sec", "1u"},
    {"Tf", 5, kRealFlags, "Fall Time", "sec", "1u"},
    {"Pw", 6, kRealFlags, "Pulse Width", "sec", "1u"},
    {"Period", 7, kRealFlags, "Pulse Period", "sec", "1u"},
};
constexpr ShapeParameter kSFFM[] = {
    {"Vo", 30, kRealFlags, "Offset Voltage", "V", "1"},
    {"Va", 31, kRealFlags, "Peak Amplitude of Voltage", "V", "1"},
    {"Fc", 32, kRealFlags, "Carrier Frequency", "Hz", "1"},
    {"Mdi", 33, kRealFlags, "Modulation Index", "", "0"},
    {"Fs", 34, kRealFlags, "Signal Frequency", "Hz", "1"},
};
constexpr ShapeParameter kPWL[] = {
    {"T-V [...]", 40, kPairsFlags, "Time at Corner, Voltage at Corner.  Pairs of values", "sec",
     "(0, 1)"},
};

constexpr ShapeDescriptor kDescriptors[] = {
    {"Constant transient", "Constant transient", kConstant, 1},
    {"SIN transient", "Sinusoidal transient", kSin, 1},
    {"EXP transient", "Exponential transient", kExp, 1},
    {"PULSE transient", "PULSE transient", kPulse, 1},
    {"SFFM transient", "Single-Frequency FM transient", kSFFM, 1},
    {"PWL transient", "Piecewise Linear transient", kPWL, 1},
};

struct InitialText {
  int id;
  std::string_view text;
};
constexpr InitialText kSinTexts[] = {{11, "0"}, {12, "1"}, {13, "1meg"}};
constexpr InitialText kExpTexts[] = {{20, "0"}, {21, "1"}, {22, "0"}, {23, "2u"}};
constexpr InitialText kPulseTexts[] = {{1, "0"}, {2, "1"}, {3, "0"},  {4, "1u"},
                                       {5, "1u"}, {6, "1"}, {7, "2"}};
constexpr InitialText kSFFMTexts[] = {{30, "0"}, {31, "1"}};

std::span<const InitialText> InitialTexts(int kind) {
  switch (kind) {
    case CTransient::kSinusoidal:
      return kSinTexts;
    case CTransient::kExponential:
      return kExpTexts;
    case CTransient::kPulse:
      return kPulseTexts;
    case CTransient::kSFFM:
      return kSFFMTexts;
    default:
      return {};
  }
}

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
  if (kind < 0 || kind >= static_cast<int>(std::size(kDescriptors))) return nullptr;
  return &kDescriptors[kind];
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
  BuildParameters(*shape);
  for (const InitialText& initial : InitialTexts(kind))
    if (CValue* value = shape->FindValue(initial.id)) value->SetRawText(initial.text);
  if (kind == CTransient::kPiecewiseLinear)
    if (CValue* pairs = shape->GetValue(0)) {
      pairs->SetType(kStringType);
      pairs->SetText("0 0");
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
