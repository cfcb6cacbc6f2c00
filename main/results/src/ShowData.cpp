/*
 * Stores device listings as a tree of types, devices and named text properties, and presents it as
 * a table: a type is a group, a device is an item, and property names are the columns. Each level
 * owns the one below through unique_ptr. The lookups by index or name answer a miss with null, an
 * empty text, 0 or nullopt, so callers need not check ranges first.
 */
#include "zantrax/results/ShowData.h"

#include <algorithm>

namespace zantrax {

namespace {
// Only leading spaces and tabs go: "  m1 " becomes "m1 ". A text of blanks alone becomes empty.
CString WithoutLeadingBlanks(const CString& text) {
  const std::size_t start = text.find_first_not_of(" \t");
  return start == std::string::npos ? CString() : CString(text.substr(start));
}
}  // namespace

CDeviceData::CDeviceData(const CString& name) : m_name(WithoutLeadingBlanks(name)) {}

// Names are not checked for repeats. FindProperty returns the first match, so a later property of
// the same name is stored but not found.
void CDeviceData::AddProperty(const CString& name, const CString& value) {
  m_properties.push_back(std::make_unique<CShowProperty>(name, value));
}

const CShowProperty* CDeviceData::FindProperty(const CString& name) const {
  for (const auto& property : m_properties)
    if (property->m_name.CompareNoCase(name) == 0) return property.get();
  return nullptr;
}

// The pointer is owned by the list. It stays valid as more devices are added, because the vector
// moves its unique_ptrs and not the devices.
CDeviceData* CDeviceTypeData::AddDevice(const CString& name) {
  m_devices.push_back(std::make_unique<CDeviceData>(name));
  return m_devices.back().get();
}

CDeviceData* CDeviceTypeData::GetDevice(int index) const {
  if (index < 0 || index >= GetDeviceCount()) return nullptr;
  return m_devices[static_cast<std::size_t>(index)].get();
}

CDeviceTypeData* CShowData::AddType(int kind, const CString& name) {
  m_types.push_back(std::make_unique<CDeviceTypeData>(kind, name));
  return m_types.back().get();
}

CDeviceTypeData* CShowData::GetType(int index) const {
  if (index < 0 || index >= GetTypeCount()) return nullptr;
  return m_types[static_cast<std::size_t>(index)].get();
}

CString CShowData::GetGroupName(int group) const {
  const CDeviceTypeData* type = GetType(group);
  return type ? type->m_name : CString();
}

int CShowData::GetItemCount(int group) const {
  const CDeviceTypeData* type = GetType(group);
  return type ? type->GetDeviceCount() : 0;
}

CString CShowData::GetItemName(int group, int item) const {
  const CDeviceTypeData* type = GetType(group);
  const CDeviceData* device = type ? type->GetDevice(item) : nullptr;
  return device ? device->m_name : CString();
}

// Collects the columns of a group in the order first met, comparing without case. Devices with W,
// L and then w, M give W, L, M. Each name is compared with all found so far, which suits short
// lists.
std::vector<CString> CShowData::GetValueNames(int group) const {
  std::vector<CString> names;
  const CDeviceTypeData* type = GetType(group);
  if (!type) return names;
  for (const auto& device : type->m_devices)
    for (const auto& property : device->m_properties)
      if (std::none_of(names.begin(), names.end(), [&](const CString& known) {
            return known.CompareNoCase(property->m_name) == 0;
          }))
        names.push_back(property->m_name);
  return names;
}

// nullopt means the device has no such property, which differs from a property whose value is an
// empty text. This is normal for columns that come from another device of the group.
std::optional<CString> CShowData::GetValue(int group, int item, const CString& name) const {
  const CDeviceTypeData* type = GetType(group);
  const CDeviceData* device = type ? type->GetDevice(item) : nullptr;
  const CShowProperty* property = device ? device->FindProperty(name) : nullptr;
  if (!property) return std::nullopt;
  return property->m_value;
}

}  // namespace zantrax
