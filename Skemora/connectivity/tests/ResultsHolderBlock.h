#pragma once
// Hand-built legacy results holder blocks, as old files lay them out, for the tests that read
// them alone or inside the document's blocks.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Archive.h"
#include "skemora/CValue.h"
#include "skemora/ModelContext.h"

namespace skemora::resultstest {

inline constexpr std::uint32_t kHolderSentinel = 0x5EA7C0DE;

inline void WriteFont(platform::Archive& ar, std::int32_t height) {
  for (std::int32_t v : {height, 0, 0, 0, 400}) ar.WriteLong(v);
  for (int i = 0; i < 8; ++i) ar.WriteByte(0);
  ar.WriteString("Arial");
}

inline void WriteColour(platform::Archive& ar, int r, int g, int b) {
  ar.WriteWord(static_cast<std::uint16_t>(r));
  ar.WriteWord(static_cast<std::uint16_t>(g));
  ar.WriteWord(static_cast<std::uint16_t>(b));
}

struct BlockOptions {
  std::array<std::int32_t, 4> kindFlags{};
  std::uint32_t d8 = 1;
  // The sentinel word after the block; none for a block inside a longer fixture.
  bool sentinel = true;
  // The objects of the three text-field lists (from version 118), written at version v.
  std::array<std::vector<platform::ArchiveObject*>, 3> textFields{};
  // Writes the three lists in place of textFields, for a fixture that numbers its own objects.
  std::function<void(platform::Archive&)> textFieldLists;
};

// One holder block at version v, as an old file lays it out, then the sentinel, appended to ar.
inline void WriteBlock(platform::Archive& ar, int v, const BlockOptions& o = {}) {
  ar.WriteShort(static_cast<std::int16_t>(v));
  if (v < 94) ar.WriteWord(0);  // no results object
  if (v > 43 && v < 71) ar.WriteWord(1);
  if (v > 48) ar.WriteShort(-7);
  if (v > 60)
    for (int i = 1; i <= 6; ++i) WriteFont(ar, -10 * i);
  if (v > 64)
    for (int i = 1; i <= 5; ++i) WriteColour(ar, i, 0, 0);
  if (v > 90) ar.WriteShort(3);
  if (v > 91) ar.WriteShort(4);
  if (v > 95) ar.WriteWord(1);
  ar.WriteDouble(1.5);
  ar.WriteDouble(2.5);
  for (int i = 0; i < 5; ++i) ar.WriteDword(100 + i);
  ar.WriteDouble(3.5);
  for (int i = 0; i < 3; ++i) ar.WriteDword(200 + i);
  ar.WriteWord(6);
  ar.WriteWord(7);
  if (v > 93) {
    ar.WriteShort(8);
    ar.WriteCount(0);
  }
  if (v > 99) {  // an empty element list
    ar.WriteWord(0);
    ar.WriteWord(0);
    ar.WriteCount(0);
  }
  if (v > 100) {
    ar.WriteWord(9);
    ar.WriteDword(5);
    ar.WriteDword(6);
  }
  if (v > 101) ar.WriteDouble(4.5);
  if (v > 107) WriteColour(ar, 0, 6, 0);
  if (v > 108) {
    ar.WriteDword(7);
    ar.WriteDword(o.d8);
    ar.WriteString("t1");
    ar.WriteString("t2");
    ar.WriteString("t3");
    WriteColour(ar, 0, 0, 7);
    ar.WriteDword(40);  // W4
    ar.WriteDword(9);
    ar.WriteDword(20);  // W2
    ar.WriteDword(10);
    ar.WriteDword(11);
    WriteFont(ar, -70);
    WriteFont(ar, -80);
    ar.WriteDword(12);
    ar.WriteDword(30);  // W3
  }
  if (v > 113) ar.WriteWord(10);
  if (v > 114) ar.WriteWord(11);
  if (v > 116) {
    for (int i = 13; i <= 16; ++i) ar.WriteDword(static_cast<std::uint32_t>(i));
    ModelContext& context = Context();
    const int written = context.fileVersionWritten;
    context.fileVersionWritten = v;
    for (int i = 0; i < 4; ++i) {
      CValue value(kTypeReal, i);
      value.SetReal(i + 0.25);
      value.Serialize(ar);
    }
    context.fileVersionWritten = written;
    for (int i = 17; i <= 20; ++i) ar.WriteDword(static_cast<std::uint32_t>(i));
  }
  if (v > 117) {
    for (std::int32_t flag : o.kindFlags) ar.WriteLong(flag);
    if (o.textFieldLists) {
      o.textFieldLists(ar);
    } else {
      ModelContext& context = Context();
      const int written = context.fileVersionWritten;
      context.fileVersionWritten = v;
      for (const auto& list : o.textFields) {
        ar.WriteWord(static_cast<std::uint16_t>(list.size()));
        for (const platform::ArchiveObject* field : list) ar.WriteObject(field);
      }
      context.fileVersionWritten = written;
    }
  }
  if (v > 120) ar.WriteShort(12);
  if (o.sentinel) ar.WriteDword(kHolderSentinel);
}

inline std::string Block(int v, const BlockOptions& o = {}) {
  platform::Archive ar;
  WriteBlock(ar, v, o);
  return ar.Bytes();
}

}  // namespace skemora::resultstest
