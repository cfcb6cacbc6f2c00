#pragma once
// CPrimitiveBehavior: the behaviour of a device the engine implements itself, and the base of
// the parameterised-subcircuit behaviour. It adds the id of its process model's "SpiceModel"
// row to the base, holds its process model by count (released when it goes), restores its
// values from "ParamValues2" and takes its descriptor and model flags from its device type.
#include <cstdint>

#include "zantrax/behaviors/behavior.h"

namespace zantrax {

class CPrimitiveBehavior : public CBehavior {
 public:
  CPrimitiveBehavior() = default;
  // The base copy, then CopyFrom.
  CPrimitiveBehavior(const CPrimitiveBehavior& source);
  // Releases the process model.
  ~CPrimitiveBehavior() override;

  CPrimitiveBehavior* Clone() const override { return new CPrimitiveBehavior(*this); }

  bool IsPrimitive() const override { return true; }
  CPrimitiveModel* GetProcessModel() const override { return m_processModel; }
  // The descriptor of the code (kept for a code without one) and the model flags a behaviour
  // restored from the database has: 4, 5 and 10 allow a model; 6, 26, 27, 30 to 34, 37, 40,
  // 66 to 73 require one.
  void SetDeviceDescriptor(int deviceType) override;
  using CBehavior::CopyFrom;
  // CopyBase, then the part, descriptor, title and device type, copies of the values, the
  // process model (retained; the own one released) and both model flags.
  void CopyFrom(const CBehavior& source) override;
  // Nothing here: 0. The parameterised subcircuit fills it.
  virtual int RestoreDBPlain(int modelId);

  // The "ParamValues2" rows of the owner in the behaviour's model class (3 and 12 read those
  // of class 0) into the values: a row goes to the value at its arrayIndex when that value
  // has its paramID, else to every value of that paramID; others are skipped. The value's
  // text decides whether it is given. Nothing while the connection is closed; a database
  // error shows "exception in CPrimitiveBehavior::RestoreParams" (caption "error").
  void RestoreParams(int ownerID);

  std::int32_t m_spiceModelID = -1;  // its process model's "SpiceModel" row; -1 for none
};

}  // namespace zantrax
