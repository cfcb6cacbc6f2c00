#pragma once
// The device and model listings of a "Device Parameters" or "Device Model Parameters" run:
// per device or model type its devices (or models), each with its properties as texts, in the
// order the engine sent them. CShowData is the result set's listing; it owns its types, a type
// its devices, a device its properties.
#include <memory>
#include <vector>

#include "zantrax/core/CString.h"
#include "zantrax/results/ResultServices.h"

namespace zantrax {

class CShowProperty {
 public:
  CShowProperty(const CString& name, const CString& value) : m_name(name), m_value(value) {}
  CString m_name;
  CString m_value;
};

class CDeviceData {
 public:
  // Leading blanks of the name are removed.
  explicit CDeviceData(const CString& name);
  void AddProperty(const CString& name, const CString& value);
  // The first property of that name (case-insensitive), or null.
  const CShowProperty* FindProperty(const CString& name) const;

  std::int32_t m_flag = 1;
  CString m_name;
  std::vector<std::unique_ptr<CShowProperty>> m_properties;
};

class CDeviceTypeData {
 public:
  static constexpr int kModelType = 0;
  static constexpr int kDeviceType = 1;

  CDeviceTypeData(int kind, const CString& name) : m_kind(kind), m_name(name) {}
  CDeviceData* AddDevice(const CString& name);
  CDeviceData* GetDevice(int index) const;
  int GetDeviceCount() const { return static_cast<int>(m_devices.size()); }

  std::int32_t m_kind;
  CString m_name;
  std::vector<std::unique_ptr<CDeviceData>> m_devices;
  // The device that takes the next value of the current property row.
  int m_deviceIndex = 0;
};

class CShowData final : public CResultListing {
 public:
  CDeviceTypeData* AddType(int kind, const CString& name);
  CDeviceTypeData* GetType(int index) const;
  int GetTypeCount() const { return static_cast<int>(m_types.size()); }

  // ---- CResultListing: groups are the types, items their devices.
  int GetGroupCount() const override { return GetTypeCount(); }
  CString GetGroupName(int group) const override;
  int GetItemCount(int group) const override;
  CString GetItemName(int group, int item) const override;
  std::vector<CString> GetValueNames(int group) const override;
  std::optional<CString> GetValue(int group, int item, const CString& name) const override;

  std::vector<std::unique_ptr<CDeviceTypeData>> m_types;
};

}  // namespace zantrax
