#pragma once

// Name tests and rounding that several element readers share.

#include <cmath>
#include <cstdint>

#include "platform/Archive.h"
#include "platform/Text.h"
#include "skemora/CProp.h"

namespace skemora {

// Whether the property is the one named, in any letter case.
inline bool Is(const CProp& p, const char* name) { return platform::IEquals(p.name, name); }

// Whether the object's class has the name, in any letter case.
inline bool ClassIs(const platform::ArchiveObject& object, const char* name) {
  return platform::IEquals(object.GetRuntimeClass().name, name);
}

// A design text coordinate cut toward zero.
inline std::int32_t Trunc(double v) { return static_cast<std::int32_t>(std::trunc(v)); }

}  // namespace skemora
