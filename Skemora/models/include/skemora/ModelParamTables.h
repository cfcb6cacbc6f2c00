#pragma once
// The control's model parameter tables for the built-in process model types: one descriptor
// row per parameter (keyword, parameter ID, type flags, description) and a unit-and-default
// entry beside each.
#include <span>
#include <string_view>

#include "skemora/CParmDefn.h"
#include "skemora/CValue.h"

namespace skemora {

struct ModelParamTable {
  const char* name;
  const char* description;
  std::span<const IFparm> rows;
  std::span<const ParamUnitEntry> units;  // one per row
};

// The model descriptor of that name (any case): "R", "C", "L", "D", "BJT", "JFET", "Mos1",
// "Mos2", "BSIM3", "S" or "CSw"; null for any other.
const ModelParamTable* FindModelDescriptor(std::string_view descriptorName);

// "R", "C" or "L" (any case); null for any other name.
const ModelParamTable* FindBuiltInModelTable(std::string_view deviceName);

}  // namespace skemora
