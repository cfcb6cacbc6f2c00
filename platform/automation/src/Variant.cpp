/*
 * Turns automation values, type tags, class ids and status codes into text, and converts values
 * from one type to another. ConvertTo reports failure through its status and writes the result
 * only on success, so a caller's old value survives a refused conversion. The functions that
 * switch on a type fall back to a default for a tag they do not list.
 */
#include "platform/automation/Variant.h"

#include <cstdio>
#include <limits>

namespace platform::automation {

// A status outside the table comes back as "0x" and eight hex digits, which with the closing NUL
// takes 11 of the buffer's 16 bytes.
std::string HResultName(HResult status) {
  struct Named {
    HResult code;
    const char* name;
  };
  static constexpr Named kNames[] = {
      {S_OK, "S_OK"},
      {S_FALSE, "S_FALSE"},
      {E_FAIL, "E_FAIL"},
      {E_INVALIDARG, "E_INVALIDARG"},
      {E_OUTOFMEMORY, "E_OUTOFMEMORY"},
      {E_POINTER, "E_POINTER"},
      {DISP_E_MEMBERNOTFOUND, "DISP_E_MEMBERNOTFOUND"},
      {DISP_E_TYPEMISMATCH, "DISP_E_TYPEMISMATCH"},
      {DISP_E_EXCEPTION, "DISP_E_EXCEPTION"},
      {DISP_E_OVERFLOW, "DISP_E_OVERFLOW"},
      {DISP_E_BADPARAMCOUNT, "DISP_E_BADPARAMCOUNT"},
      {CLASS_E_CLASSNOTAVAILABLE, "CLASS_E_CLASSNOTAVAILABLE"},
      {REGDB_E_CLASSNOTREG, "REGDB_E_CLASSNOTREG"},
      {CO_E_DLLNOTFOUND, "CO_E_DLLNOTFOUND"},
      {CO_E_ERRORINDLL, "CO_E_ERRORINDLL"},
      {SELFREG_E_TYPELIB, "SELFREG_E_TYPELIB"},
      {SELFREG_E_CLASS, "SELFREG_E_CLASS"},
  };
  for (const auto& n : kNames)
    if (n.code == status) return n.name;
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(status));
  return buf;
}

std::string Guid::ToString() const {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "{";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Dashes before bytes 4, 6, 8 and 10 group sixteen bytes as 8-4-4-4-12 digits. Each byte gives
    // its high half first: 0xAF becomes "AF".
    if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
    out += kHex[bytes[i] >> 4];
    out += kHex[bytes[i] & 0xF];
  }
  out += '}';
  return out;
}

std::string_view VarTypeName(VarType type) {
  switch (type) {
    case VarType::Empty:
      return "Empty";
    case VarType::I2:
      return "I2";
    case VarType::I4:
      return "I4";
    case VarType::R8:
      return "R8";
    case VarType::Bool:
      return "Bool";
    case VarType::Text:
      return "Text";
  }
  return "?";
}

Variant Variant::EmptyOf(VarType type) {
  switch (type) {
    case VarType::Empty:
      return {};
    case VarType::I2:
      return Variant(std::int16_t{0});
    case VarType::I4:
      return Variant(std::int32_t{0});
    case VarType::R8:
      return Variant(0.0);
    case VarType::Bool:
      return Variant(false);
    case VarType::Text:
      return Variant(std::string());
  }
  return {};
}

HResult ConvertTo(const Variant& value, VarType type, Variant& out) {
  if (type == VarType::Empty) {
    out = Variant();
    return S_OK;
  }
  if (value.type() == type) {
    out = value;
    return S_OK;
  }
  const bool integral = value.type() == VarType::I2 || value.type() == VarType::I4;
  // Only I2 and I4 change into another type; Bool, R8, Text and Empty convert to nothing but their
  // own type or Empty.
  if (!integral) return DISP_E_TYPEMISMATCH;
  const std::int32_t n = value.type() == VarType::I2 ? value.i2() : value.i4();
  switch (type) {
    case VarType::I2:
      // An I4 of 70000 is above 32767, so it is refused and not cut down to 16 bits.
      if (n < std::numeric_limits<std::int16_t>::min() ||
          n > std::numeric_limits<std::int16_t>::max())
        return DISP_E_OVERFLOW;
      out = Variant(static_cast<std::int16_t>(n));
      return S_OK;
    case VarType::I4:
      out = Variant(n);
      return S_OK;
    case VarType::R8:
      out = Variant(static_cast<double>(n));
      return S_OK;
    default:
      return DISP_E_TYPEMISMATCH;
  }
}

std::string Describe(const Variant& value) {
  switch (value.type()) {
    case VarType::Empty:
      return "Empty";
    case VarType::I2:
      return "I2(" + std::to_string(value.i2()) + ")";
    case VarType::I4:
      return "I4(" + std::to_string(value.i4()) + ")";
    case VarType::R8: {
      char buf[40];
      // Seventeen significant digits tell any two finite doubles apart, so 0.1 prints as
      // 0.10000000000000001. The longest number takes 24 characters, which fits the buffer with
      // the "R8()" around it.
      std::snprintf(buf, sizeof buf, "R8(%.17g)", value.r8());
      return buf;
    }
    case VarType::Bool:
      return value.boolean() ? "Bool(true)" : "Bool(false)";
    case VarType::Text: {
      const std::string& t = value.text();
      // A longer text shows its first 57 bytes and three dots, 60 in all, then its full size; a
      // text of exactly 60 bytes is shown whole.
      if (t.size() > 60)
        return "Text(\"" + t.substr(0, 57) + "...\", " + std::to_string(t.size()) + " bytes)";
      return "Text(\"" + t + "\")";
    }
  }
  return "?";
}

}  // namespace platform::automation
