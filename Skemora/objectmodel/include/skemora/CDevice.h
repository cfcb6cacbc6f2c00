#pragma once
// The older form of a placed device that legacy circuit files contain: a part with its own
// pin lists, a short name, an orientation and an optional device model with parameter values.
#include <cstdint>
#include <string>
#include <vector>

#include "skemora/CPart.h"
#include "skemora/CValue.h"

namespace skemora {

class CDevModel;

// Parameter-definition table of a device model type.
struct DevModelParamDefn {
  const char* name;
  std::uint32_t flags;  // bit 0x2000: a parameter; low byte: its value type
  const char* defaultValue;
};
struct DevModelTypeDefn {
  const char* name;
  int count;
  const DevModelParamDefn* params;
};

class CDevModel : public CElementInList {
  SKEMORA_DECLARE_CLASS(CDevModel)

 public:
  CDevModel() = default;
  CDevModel(const CDevModel& other);
  CDevModel& operator=(const CDevModel&) = delete;
  ~CDevModel() override;

  // Name, type code, subtype, parameters (object array of values), ownership, second
  // string, byte.
  void Serialize(platform::Archive& ar) override;
  CElementInList* Clone() const override;

  // Copies each value into the existing one of the same position, and the type definition,
  // name, codes, ownership and second string.
  void CopyFrom(const CDevModel& other);
  virtual std::string GetTypeName() const;
  // One value per parameter entry of the type definition; returns the entry count.
  virtual int CreateParameters();
  // Texts equal position by position over this model's parameters (case-sensitive).
  virtual bool ParametersEqual(const CDevModel& other) const;
  // "m" + the name of the first earlier model of the list with the same type code and equal
  // parameters; empty when none.
  virtual void FindSharedModelName(const CMyObArray& models, std::string& out) const;
  virtual std::string GetText() const { return std::string(); }

  const std::vector<CValue*>& GetParameters() const { return params_; }
  void AddParameter(CValue* value) { params_.push_back(value); }

  const DevModelTypeDefn* typeDefn = nullptr;
  std::string name;
  std::int16_t typeCode = 0;
  std::int16_t subtype = 0;
  std::int16_t ownership = 0;  // 1: belongs to one device
  std::string secondString;
  std::uint8_t byteValue = 0;

 private:
  void DeleteParameters();
  std::vector<CValue*> params_;  // owned; null entries allowed
};

class CDevice : public CPart {
  SKEMORA_DECLARE_CLASS(CDevice)

 public:
  static constexpr std::size_t kMaxNameLength = 29;

  CDevice();
  CDevice(const CDevice& other);
  ~CDevice() override;

  // Pins' nets and vertices, position, orientation, name, model (see the model kinds).
  void Serialize(platform::Archive& ar) override;
  CElementInList* Clone() const override;

  virtual void Reset();
  virtual void CreatePinLists();
  // Sizes of the first and second internal-pin lists and of the first and second
  // external-pin lists; then the default pins.
  virtual void SetPinCounts(int a, int b, int c, int d);
  // External pin j of list i at (384 i, 96 (j + 2)) standing for internal pin j.
  virtual void CreateDefaultPins();
  virtual void SetOrientation(int orientation);
  virtual void SwapExtents();
  virtual void MoveBy(std::int32_t dx, std::int32_t dy);
  virtual bool HitTest(std::int32_t x, std::int32_t y) const;
  // The area a repaint of the device covers: the outline at the device position, right + 1
  // and bottom + 2 (the view invalidates it with erasing).
  CRect GetInvalidRect() const;
  void Redraw(QPainter* dc, CCktDoc* doc) override;
  // Behaviour's device type, 65535 without one.
  virtual int GetTypeCode() const;
  virtual void FindSharedModelName(const CMyObArray& devices, std::string& out) const;
  virtual bool ModelMatches(const CDevice& other) const;
  virtual CRect GetEmptyRect() const { return CRect{}; }
  // What a device class keeps after its record in the legacy archive; nothing here.
  virtual void ReadArchiveExtra(platform::Archive& /*ar*/) {}
  virtual void WriteArchiveExtra(platform::Archive& /*ar*/) const {}

  const std::string& GetName() const { return name_; }
  // At most 29 characters are kept.
  void SetName(const std::string& name);
  int GetOrientation() const { return orientation_; }
  const std::vector<CValue*>& GetParameters() const { return params_; }
  void AddParameter(CValue* value) { params_.push_back(value); }
  CDevModel* GetModel() const { return model_; }
  // The device owns a model whose ownership is 1.
  void SetModel(CDevModel* model, int kind);
  int GetModelKind() const { return modelKind_; }
  int GetPinCount(int i) const { return pinCounts_[i & 3]; }

  std::int32_t leadingValue = 0;
  std::int32_t values[2] = {0, 0};

 protected:
  // The name as a record gave it, not cut to kMaxNameLength.
  void SetRecordedName(std::string name) { name_ = std::move(name); }

 private:
  void DeleteOwned();

  std::string name_;
  std::int16_t orientation_ = 0;
  std::vector<CValue*> params_;  // owned
  CDevModel* model_ = nullptr;
  std::int16_t modelKind_ = 0;  // 0 none, 1 own, 2 shared from the document's list, 3 text
  int pinCounts_[4] = {0, 0, 0, 0};
};

}  // namespace skemora
