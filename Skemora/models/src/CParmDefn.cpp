/*
 * Describes one parameter of a model type: its name, default, units, type bits and place in the
 * parameter array. A definition is filled from a built-in table row or from an archive, and can be
 * compared with another or written out as text. The text form and the binary form are separate, so
 * a new field has to be added to each one that should carry it.
 */
#include "skemora/CParmDefn.h"

#include "common/SexprTokens.h"
#include "platform/Text.h"
#include "skemora/ModelContext.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(CParmDefn, "CObject")

CParmDefn::CParmDefn(const IFparm& row, const ParamUnitEntry* unit)
    : principal((row.dataType & kParmPrincipal) != 0),
      description(row.description ? row.description : ""),
      name(row.keyword ? row.keyword : ""),
      type(row.dataType),
      isInput(static_cast<std::int16_t>(row.dataType & kParmSet)),
      isOutput(static_cast<std::int16_t>(row.dataType & kParmAsk)),
      paramID(row.id) {
  // Without a unit entry, units and defValue are left as they are.
  if (unit) {
    units = unit->unit ? unit->unit : "";
    defValue = unit->defaultText ? unit->defaultText : "";
  }
}

namespace {

// The test has a direction: an empty default on this side matches "x" on the other, but "x" here
// does not match an empty one there.
bool DefaultsMatch(const std::string& mine, const std::string& theirs) {
  return mine == theirs || (mine.empty() && theirs == "x");
}

}  // namespace

// Leaves out description, units, typValue and the input and output flags. Model type and name are
// compared without regard to case.
bool CParmDefn::SameAs(const CParmDefn& other) const {
  return DefaultsMatch(defValue, other.defValue) && platform::IEquals(modelType, other.modelType) &&
         platform::IEquals(name, other.name) && type == other.type &&
         arrayIndex == other.arrayIndex && paramID == other.paramID &&
         isRequired == other.isRequired;
}

// The input flags are compared as zero or nonzero, because the table constructor stores a masked
// bit while the database load stores 1.
bool CParmDefn::DiffersFrom(const CParmDefn& other) const {
  return !(SameAs(other) && platform::IEquals(description, other.description) &&
           (isInput != 0) == (other.isInput != 0));
}

std::string CParmDefn::WriteText() const {
  using common::QuoteString;
  std::string out = " (paramDefn (prop name " + QuoteString(name) + ") (prop description " +
                    QuoteString(description) + ") (prop modelType " + QuoteString(modelType) + ")";
  out += "(prop typValue " + QuoteString(typValue) + ") (prop defValue " + QuoteString(defValue) +
         ") (prop units " + QuoteString(units) + ")";
  out += "(prop type " + std::to_string(type) + ") (prop arrayIndex " + std::to_string(arrayIndex) +
         ") (prop paramID " + std::to_string(paramID) + ")";
  // Flags are written only when set, and as 1 whatever nonzero value they hold.
  if (isInput) out += "(prop isInput 1)";
  if (isOutput) out += "(prop isOutput 1)";
  if (isRequired) out += "(prop isRequired 1)";
  out += ")\n";
  return out;
}

// The record has no field tags, so both halves must list the fields in the same order and with the
// same widths.
void CParmDefn::Serialize(platform::Archive& ar) {
  if (ar.IsStoring()) {
    ar.WriteLong(modelID);
    ar.WriteString(typValue);
    ar.WriteString(defValue);
    ar.WriteString(description);
    ar.WriteLong(ownerModelID);
    ar.WriteString(modelType);
    ar.WriteString(name);
    ar.WriteString(units);
    ar.WriteLong(type);
    ar.WriteShort(isInput);
    ar.WriteShort(isOutput);
    ar.WriteShort(arrayIndex);
    ar.WriteLong(paramID);
    if (Context().fileVersionWritten > 51) ar.WriteShort(isRequired);
    return;
  }
  modelID = ar.ReadLong();
  typValue = ar.ReadString();
  defValue = ar.ReadString();
  description = ar.ReadString();
  ownerModelID = ar.ReadLong();
  modelType = ar.ReadString();
  name = ar.ReadString();
  units = ar.ReadString();
  type = ar.ReadLong();
  isInput = ar.ReadShort();
  isOutput = ar.ReadShort();
  arrayIndex = ar.ReadShort();
  paramID = ar.ReadLong();
  // Files up to version 51 hold no such field; isRequired then keeps the value it had before the
  // read.
  if (Context().fileVersionRead > 51) isRequired = ar.ReadShort();
}

}  // namespace skemora
