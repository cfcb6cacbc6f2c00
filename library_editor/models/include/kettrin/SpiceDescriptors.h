#pragma once
// The SPICE device descriptors of the library editor, one per model type code, and the model
// descriptors of the process model classes. Every table is the shared one: the instance
// tables of common/DeviceTables.h (the library editor's devices take them as they stand) and
// the model tables of skemora/ModelParamTables.h. Descriptors are static; several codes share
// one (27 and 67-70 the "Mos" descriptor, 66 the same table under "Mos2").
//
//   const DeviceDescriptor* bjt = DeviceDescriptorForType(26);
//   bjt->TerminalCount() == 4, bjt->InstanceParamCount() == 47, bjt->ModelParamCount() == 62
//   DeviceDescriptorForType(1) == nullptr
#include <cstdint>
#include <string_view>

#include "common/DeviceParams.h"
#include "skemora/ModelParamTables.h"

namespace skemora {
class CPrimitiveModelType;
}

namespace kettrin {

// One entry of a parameter table: keyword (matched ignoring case), identifier (the paramID
// stored with values), type flags (common/DeviceParams.h), description.
struct ParamDescriptor {
  std::string_view keyword;
  int id = 0;
  std::uint32_t flags = 0;
  std::string_view description;

  // Settable and not an alias: a value slot of a primitive model.
  constexpr bool IsValueSlot() const {
    return (flags & common::kParamSet) && !(flags & common::kParamRedundant);
  }
};

// Unit and default text of an entry; both empty past the end of a table's unit texts.
struct UnitDefault {
  std::string_view unit;
  std::string_view defaultText;
};

// A SPICE model class's parameters (name, description, rows and their unit texts).
using ModelDescriptor = skemora::ModelParamTable;

struct DeviceDescriptor {
  std::string_view name;
  std::string_view description;
  common::TerminalNames terminals;
  // Each entry carries its own unit and default texts.
  common::ParamTable instanceParams;
  // The model-parameter table, or null.
  const ModelDescriptor* model = nullptr;
  // 1 for VCCS, VCVS, CCVS, BJT, JFET, BSIM3, BSIM4 and B3SOI; nothing reads it.
  std::uint32_t flags = 0;
  // Whether the model table's unit texts are the device's own (MES and URC only).
  bool modelUnits = false;

  int TerminalCount() const { return static_cast<int>(terminals.size()); }
  int InstanceParamCount() const { return static_cast<int>(instanceParams.size()); }
  int ModelParamCount() const { return model ? static_cast<int>(model->rows.size()) : 0; }
  // Entry i (0 <= i < count); out of range gives an empty entry.
  ParamDescriptor InstanceParam(int i) const;
  UnitDefault InstanceUnit(int i) const;
  ParamDescriptor ModelParam(int i) const;
  // Empty for devices without model units of their own.
  UnitDefault ModelUnit(int i) const;
};

// The descriptor of a model type code, or null (1, 11-15, 21-25, 29, 31, 35, 36, 54, 55, 57,
// 63, 84-97 and every code above 98 have none).
const DeviceDescriptor* DeviceDescriptorForType(std::uint16_t code);

// The model descriptor of a model-class index: 0 "R", 1 "C", 2 "D", 3 "BJT", 5 "Mos1",
// 6 "Mos2", 7 "MOS3", 8 "BSIM1", 9 "BSIM2", 10 "Mos6", 11 "MES", 12 "CSw", 13 "S", 14 "LTRA",
// 16 "URC"; null for any other index.
const ModelDescriptor* ModelDescriptorForIndex(int index);

// Entry i of a model descriptor and its unit texts (empty past the end).
ParamDescriptor ModelParam(const ModelDescriptor& model, int i);
UnitDefault ModelUnit(const ModelDescriptor& model, int i);

// The process model type the application registered under that code (the schematic
// control's registry, skemora::ModelsCtx().typesByModelClass), or null. Not retained.
skemora::CPrimitiveModelType* LookupTypeObject(std::uint16_t code);

}  // namespace kettrin
