#pragma once
// The test writer of the port parts' legacy records: the digital and port model records a
// port part's record carries as its behaviour, and the port's own record after the part's,
// written field by field from the record tables.
#include <cstdint>
#include <string>
#include <vector>

#include "LegacyWriter.h"
#include "PartRecordWriter.h"
#include "skemora/CValue.h"

namespace skemora::legacytest {

inline constexpr int kPortUnit = 96;

struct ModelFields {
  std::int16_t deviceType = 5;  // what the file says; the port classes set their own
  bool portFields = true;       // the port model's own items follow the digital model's
  std::int16_t useAsSubcircuitPort = 1;
  std::int32_t portValue = 5;
  // The clock's: its period and pulse width as the first two values, and two more times
  // after the port's items in files below 72.
  bool clock = false;
  // The model's pins (names, with symbol pins of the same names); none as built.
  std::vector<std::string> pins;
};

inline ValueFields Time(double seconds, const std::string& text, std::int16_t index) {
  ValueFields f;
  f.number = seconds;
  f.text = text;
  f.paramIndex = index;
  f.type = kTypeReal;
  return f;
}

// The digital model's record: the behaviour's (no values, no pins), seven values not given,
// the library items and, from 101, the two override flags; a port model adds its flag, the
// carried flag and the value by version.
inline void WriteModelRecord(FixtureWriter& w, int v, const ModelFields& m) {
  platform::Archive& ar = w.ar;
  BehaviorFields b = PlainBehavior(m.deviceType, "Port");
  b.values.clear();
  if (m.clock) b.values = {Time(200e-9, "200n", 0), Time(80e-9, "80n", 1)};
  b.pinNames = m.pins;
  b.pins = PlainPins(m.pins, m.pins);
  WriteBehaviorRecord(w, v, b);
  ValueFields none;
  none.given = false;
  for (int i = 0; i < 7; ++i) WriteValueRecord(ar, v, none);
  ar.WriteByte(0);       // auxCode
  ar.WriteString("");    // devID
  ar.WriteLong(0);       // auxValue
  ar.WriteLong(0);       // libraryClass
  ar.WriteLong(-1);      // libraryID
  ar.WriteString("");    // libraryName
  ar.WriteByte(0);       // modelClass
  if (v >= 102) {
    ar.WriteShort(0);
    ar.WriteShort(0);
  }
  if (!m.portFields) return;
  if (v > 40) ar.WriteShort(m.useAsSubcircuitPort);
  if (v > 102) ar.WriteShort(1);
  // The low word of the value up to 161, the whole value in the program's own files.
  if (v >= 162)
    ar.WriteQword(static_cast<std::uint64_t>(static_cast<std::int64_t>(m.portValue)));
  else if (v >= 106)
    ar.WriteLong(m.portValue);
  if (m.clock && v < 72)
    for (int i = 0; i < 2; ++i) WriteValueRecord(ar, v, Time(1e-9, "1n", 0));
}

struct PortFields {
  std::int32_t showLabels = 1;
  std::int32_t showBox = 1;
  std::int32_t inverted = 1;
  std::int32_t driveRect[4] = {0, 0, 0, 0};
  std::int32_t downRect[4] = {3, 1, 5, 2};
  std::int32_t isDriving = 1;
  std::int32_t nameRect[4] = {0, 0, 1, 2};
  std::int32_t bitCount = 1;
  std::int32_t upRect[4] = {3, 0, 5, 1};
  std::int32_t valueRect[4] = {1, 0, 3, 2};
  std::int32_t reserved = 7;
};

// The port's record after the part's: flags and rectangles as ints, one skipped int below
// version 70, the reserved int above 100. Rectangles are in grid units up to version 100.
inline void WritePortRecord(FixtureWriter& w, int v, const PortFields& p) {
  platform::Archive& ar = w.ar;
  const int scale = v > 100 ? kPortUnit : 1;
  auto rect = [&](const std::int32_t (&r)[4]) {
    for (std::int32_t c : r) ar.WriteLong(c * scale);
  };
  ar.WriteLong(p.showLabels);
  ar.WriteLong(p.showBox);
  ar.WriteLong(p.inverted);
  rect(p.driveRect);
  rect(p.downRect);
  ar.WriteLong(p.isDriving);
  rect(p.nameRect);
  ar.WriteLong(p.bitCount);
  if (v < 70) ar.WriteLong(-9);
  rect(p.upRect);
  rect(p.valueRect);
  if (v > 100) ar.WriteLong(p.reserved);
}

// A port IN1 of one pin "port" whose behaviour is a model of the class.
inline PartFields PortPart(const std::string& modelClass, const ModelFields& m) {
  PartFields f;
  f.title = "Input Port";
  f.refname = "IN1";
  f.refroot = "IN";
  f.symbol.title = "PORT";
  f.symbol.pins = {{"port", 0, 0}};
  f.intPins = {{0, 1, "1"}};
  f.extPins = {{1, 0, -1, 5 * kPortUnit, kPortUnit, "port"}};
  f.pinRecords = {{"port", "port", 1, 0, "", "A", "port"}};
  f.deviceType = 86;
  f.behaviorClass = modelClass;
  f.behaviorRecord = [m](FixtureWriter& w, int v) { WriteModelRecord(w, v, m); };
  f.category = "Digital";
  return f;
}

}  // namespace skemora::legacytest
