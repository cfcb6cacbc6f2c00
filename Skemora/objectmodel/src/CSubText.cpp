#include "skemora/CSubText.h"

#include "platform/Archive.h"
#include "skemora/ModelContext.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(CSubText, "CDevice")

CSubText::CSubText() { SetName("SUB"); }

void CSubText::InitDefaults() {
  m_deviceType = kDeviceType;
  bodyBox = CRect{0, -2, 4, 1};
  outline = CRect{1, 0, 3, 1};
  m_rotation = 0;
  leadingValue = 0;
  values[0] = values[1] = 0;
  SetName("SUB");
}

void CSubText::ReadArchiveExtra(platform::Archive& ar) {
  CDevice::ReadArchiveExtra(ar);
  if (Context().loadError) return;
  std::string buffer = ar.ReadBytes(kNameBufferSize);
  if (const std::size_t end = buffer.find('\0'); end != std::string::npos) buffer.resize(end);
  SetRecordedName(std::move(buffer));
}

void CSubText::WriteArchiveExtra(platform::Archive& ar) const {
  CDevice::WriteArchiveExtra(ar);
  if (GetMark() < 0) return;
  std::string buffer = GetName().substr(0, kNameBufferSize);
  buffer.resize(kNameBufferSize, '\0');
  ar.WriteBytes(buffer);
}

}  // namespace skemora
