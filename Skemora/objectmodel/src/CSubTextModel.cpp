#include "skemora/CSubText.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(CSubTextModel, "CDevModel")

CSubTextModel::CSubTextModel() { InitDefaults(); }

void CSubTextModel::InitDefaults() {
  subtype = 2;
  typeCode = CSubText::kDeviceType;
  name = "SUBCKT";
  typeDefn = nullptr;
  ownership = 0;
}

CSubTextModel::CSubTextModel(const CSubTextModel& other) : CDevModel(other) {}

void CSubTextModel::Serialize(platform::Archive& ar) {
  CDevModel::Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteCount(static_cast<std::uint32_t>(textLines.size()));
    for (const std::string& line : textLines) ar.WriteString(line);
    ar.WriteString(subcktName);
    ar.WriteString(subcktText);
    return;
  }
  textLines.clear();
  const std::uint32_t count = ar.ReadCount(1);
  for (std::uint32_t i = 0; i < count; ++i) textLines.push_back(ar.ReadString());
  subcktName = ar.ReadString();
  subcktText = ar.ReadString();
}

}  // namespace skemora
