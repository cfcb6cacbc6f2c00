#pragma once
// A digital device model: the behaviour of a built-in logic device, made by the digital model
// factory for a class ID of the parts database or the circuit text. The model classes of the
// logic devices derive from it; until a class of the factory's table exists, the factory makes
// this plain model, which keeps the table row's class name and the class ID it was made for,
// so a record or text naming any ID reads, keeps and writes back that ID.
#include <cstdint>
#include <string>

#include "skemora/CBehavior.h"

namespace skemora {

inline constexpr const char* kPlainDigitalModel = "CDigitalModel";

class CDigitalModel : public CBehavior {
  SKEMORA_DECLARE_CLASS(CDigitalModel)

 public:
  // Class ID 0, the plain model's class name.
  CDigitalModel() = default;
  CDigitalModel(const CDigitalModel& other) = default;
  CDigitalModel& operator=(const CDigitalModel&) = delete;

  CElementInList* Clone() const override { return new CDigitalModel(*this); }
  bool IsDigital() const override { return true; }

  // The model class this object stands for ("TAnd" for class ID 58): the factory row's class
  // while that class is not built, else the class's own name.
  virtual std::string GetModelClassName() const { return modelClassName; }

  // The class ID the model was made for (0 after construction and for port models); the model
  // writes it back as "digitalDevClass" and stores it with its record. Several IDs share one
  // class, and this ID keeps them apart.
  std::int32_t classID = 0;
  std::string modelClassName = kPlainDigitalModel;
};

}  // namespace skemora
