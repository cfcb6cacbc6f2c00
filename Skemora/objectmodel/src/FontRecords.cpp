#include "skemora/FontRecords.h"

#include "platform/Archive.h"

namespace skemora {

void SerializeLogFont(platform::Archive& ar, common::LogFont& font) {
  std::int32_t* const numbers[] = {&font.height, &font.width, &font.escapement, &font.orientation,
                                   &font.weight};
  std::uint8_t* const bytes[] = {&font.italic,       &font.underline,    &font.strikeOut,
                                 &font.charSet,      &font.outPrecision, &font.clipPrecision,
                                 &font.quality,      &font.pitchAndFamily};
  if (ar.IsStoring()) {
    for (const std::int32_t* v : numbers) ar.WriteLong(*v);
    for (const std::uint8_t* b : bytes) ar.WriteByte(*b);
    ar.WriteString(font.faceName);
    return;
  }
  for (std::int32_t* v : numbers) *v = ar.ReadLong();
  for (std::uint8_t* b : bytes) *b = ar.ReadByte();
  font.SetFaceName(ar.ReadString());
}

}  // namespace skemora
