#pragma once
// One field of a record both ways: written when the archive stores, read into the field when
// it loads.
#include <cstdint>
#include <string>

#include "platform/Archive.h"

namespace skemora {

inline void SerializeField(platform::Archive& ar, std::int16_t& v) {
  if (ar.IsStoring())
    ar.WriteShort(v);
  else
    v = ar.ReadShort();
}

inline void SerializeField(platform::Archive& ar, std::uint16_t& v) {
  if (ar.IsStoring())
    ar.WriteWord(v);
  else
    v = ar.ReadWord();
}

inline void SerializeField(platform::Archive& ar, std::int32_t& v) {
  if (ar.IsStoring())
    ar.WriteLong(v);
  else
    v = ar.ReadLong();
}

inline void SerializeField(platform::Archive& ar, std::uint32_t& v) {
  if (ar.IsStoring())
    ar.WriteDword(v);
  else
    v = ar.ReadDword();
}

inline void SerializeField(platform::Archive& ar, double& v) {
  if (ar.IsStoring())
    ar.WriteDouble(v);
  else
    v = ar.ReadDouble();
}

inline void SerializeField(platform::Archive& ar, std::string& v) {
  if (ar.IsStoring())
    ar.WriteString(v);
  else
    v = ar.ReadString();
}

}  // namespace skemora
