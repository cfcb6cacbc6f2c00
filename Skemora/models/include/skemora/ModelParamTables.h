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
  // From the first row; may be shorter (the rows past its end have no unit or default).
  std::span<const ParamUnitEntry> units;
};

// The model descriptor of that name (any case): "R", "C", "L", "D", "BJT", "JFET", "Mos1",
// "Mos2", "MOS3", "BSIM1", "BSIM2", "Mos6", "BSIM3", "S", "CSw", "LTRA", "URC" or "MES"; null
// for any other. "R" is the process model class (7 rows), not the built-in type's table.
const ModelParamTable* FindModelDescriptor(std::string_view descriptorName);

// "R", "C" or "L" (any case); null for any other name.
const ModelParamTable* FindBuiltInModelTable(std::string_view deviceName);

}  // namespace skemora
