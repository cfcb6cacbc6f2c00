#pragma once
// The library editor's reading of the transient source shapes (skemora/CTransient.h holds the
// classes, their tables and their records): the control's tables in the library editor's
// words, parameters typed by the low word of their type flags, its SPICE source text and the
// flat forms of older files.
//
// Example: a new pulse writes " pulse(0 1 0 1u 1u 1 2) ", a new piecewise linear shape
// " PWL (0 0 )"; a constant writes nothing.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/Archive.h"
#include "skemora/CTransient.h"

namespace kettrin {

using skemora::CTransient;

// One parameter of a shape's descriptor: an entry of the control's table.
using ShapeParameter = skemora::TransientParam;

struct ShapeDescriptor {
  std::string_view name;
  std::string_view description;
  std::span<const ShapeParameter> parameters;
  int flags;
};

// The descriptor of a kind code (0 constant to 5 piecewise linear); null for another. The
// control's table of the kind: the same keywords, ids and defaults, the name followed by
// " transient", sources described as voltages ("Peak Voltage", "V"), and the corner pairs'
// flags 0x2B005.
const ShapeDescriptor* LibraryShapeDescriptor(int kind);

// A new shape of a kind code as the library editor makes it: its parameters built from its
// descriptor, then its initial texts; null for a code outside 0 to 5.
std::unique_ptr<CTransient> MakeLibraryShape(int kind);
// One value per descriptor entry, in order: the entry's default text, the low 16 bits of its
// type flags as the value's type, its position as parameter index, given and specified.
void BuildParameters(CTransient& shape);

// Appends the shape's SPICE source text: the parameter texts in order, one blank apart, in
// " pulse(...) ", " sin(...) ", " sffm(...) ", " exp(...) " or " PWL (... )"; nothing for a
// constant or a plain shape.
void AppendSpiceText(const CTransient& shape, std::string& buffer);

// Flat forms of older files: each parameter in order reads a number record into its value
// (false, and the read stops, when the file cannot hold one). Of the writers only the
// single-frequency FM one writes anything: its kind code as a decimal line.
bool ReadShapeFromHandle(CTransient& shape, platform::Archive& file);
bool ReadShapeFromDataFile(CTransient& shape, std::istream& in);
void WriteShapeToDataFile(const CTransient& shape, std::ostream& out);

}  // namespace kettrin
