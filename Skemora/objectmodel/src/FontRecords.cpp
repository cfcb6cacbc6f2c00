/*
 * Moves fonts and colours to and from an archive as fixed sequences of fields that carry no tags,
 * so writer and reader must agree on order and width.
 */
#include "skemora/FontRecords.h"

#include "platform/Archive.h"

namespace skemora {

void SerializeLogFont(platform::Archive& ar, common::LogFont& font) {
  // The two tables set the stored order for both directions: five longs, eight bytes, then the
  // face name. Moving an entry changes the layout and misreads existing data.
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

void ReadColorRecord(platform::Archive& ar, std::uint32_t& colour) {
  const std::uint32_t red = ar.ReadWord() & 0xFFu;
  const std::uint32_t green = ar.ReadWord() & 0xFFu;
  const std::uint32_t blue = ar.ReadWord() & 0xFFu;
  // Words 0x12, 0x34, 0x56 give 0x563412: red sits in the low byte.
  colour = red | (green << 8) | (blue << 16);
}

void WriteColorRecord(platform::Archive& ar, std::uint32_t colour) {
  for (int shift : {0, 8, 16}) ar.WriteWord(static_cast<std::uint16_t>((colour >> shift) & 0xFFu));
}

}  // namespace skemora
