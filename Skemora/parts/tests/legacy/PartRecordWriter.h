#pragma once
// The test writer of legacy part records: the part record with its pins, symbol, behaviour and
// part pin records, written field by field from the record tables (LegacyWriter.h's tags and
// back references by hand), never through the classes' own store branches.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "LegacyWriter.h"
#include "skemora/DeviceRecords.h"

namespace skemora::legacytest {

struct IntPinFields {
  std::int16_t extPinIndex = 0;
  std::int16_t nodeNumber = 0;
  std::string nodeName;
  std::uint16_t modelled = 1;
};

struct ExtPinFields {
  std::int16_t intPinCount = 1;
  std::int16_t firstIntPin = 0;
  std::int16_t pendingVertex = -1;  // files below version 96
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::string modelPinName;
};

// A symbol pin graphic at its location, every other graphic field at a new pin's default.
struct SymbolPinFields {
  std::string name;
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// A line graphic of a symbol, from (x1, y1) to (x2, y2) in symbol units.
struct SymbolLineFields {
  std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// A text field of a symbol: its text (macros such as "[refname]" filled in by the part) in its
// box, in symbol units.
struct SymbolTextFields {
  std::string text;
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct SymbolFields {
  std::string title = "RES";
  std::vector<SymbolPinFields> pins = {{"1", 0, 0}, {"2", 32, 0}};
  // Drawn after the pins; none by default.
  std::vector<SymbolLineFields> lines;
  std::vector<SymbolTextFields> texts;
  // The graphics' rotation words of the part's symbol extension (version 130 on): one for
  // each, a text field's with its layer word.
  std::size_t RotationWords() const { return pins.size() + lines.size() + 2 * texts.size(); }
  std::int32_t rotation = 0;
  std::string category;
};

struct PartPinRecordFields {
  std::string symbolPinName;
  std::string modelPinName;
  std::int16_t active = 1;
  std::int32_t bitNumber = 0;
  std::string type;
  std::string group;
  std::string name;
  std::int32_t modelPinIndex = -1;
};

struct PartFields {
  std::int32_t listIndex = 3;
  std::int32_t symbolRect[4] = {1, 2, 3, 4};
  std::int32_t drawRect[4] = {5, 6, 7, 8};
  std::vector<IntPinFields> intPins = {{0, 1, "1"}, {1, 2, "2"}};
  std::vector<ExtPinFields> extPins = {{1, 0, -1, 0, 0, "1"}, {1, 1, -1, 96, 0, "2"}};
  // The stored counts; -1 for the number of pins given.
  std::int32_t intCount = -1;
  std::int32_t extCount = -1;
  std::string title = "Resistor";
  std::int32_t x = 96;
  std::int32_t y = 192;
  std::int16_t orientation = 0;
  std::int16_t rotation = 1;
  std::int16_t flipx = 1;
  std::int16_t flipy = 0;
  std::string refname = "R1";
  SymbolFields symbol;
  std::int32_t behaviorIndex = 0;
  std::int16_t deviceType = 4;
  std::int16_t kind = 4;
  // The behaviour's class and record (written as an object, or untagged for the oldest files
  // whose behaviour the device type makes); none writes nothing.
  std::string behaviorClass = "CResistorBehavior";
  std::optional<BehaviorFields> behavior;
  bool behaviorTagged = true;
  // A behaviour record of another family (the digital models), written in place of the
  // primitive one after the tag; a null object when set without a class.
  std::function<void(FixtureWriter&, int)> behaviorRecord;
  std::string refroot = "R";
  std::vector<PartPinRecordFields> pinRecords = {{"1", "1", 1, 0, "", "A", "1"},
                                                 {"2", "2", 1, 0, "", "A", "2"}};
  std::string category = "Passives";
  std::string description = "a resistor";
  std::string manufacturer = "Maker";
  std::string packageName = "AXIAL";
  std::int32_t partsPerPkg = 1;
  std::int32_t slot = 1;
  std::int16_t firstPackageFlag = 1;
  std::int16_t secondPackageFlag = 1;
  // Writes the vertex reference of the external pin at that position (files from version 96);
  // none writes null references.
  std::function<void(FixtureWriter&, std::size_t pin)> extPinVertex;
  // Writes one more slot of the part pin record list after the records (a damaged file's
  // reference to an object of another kind); none writes the records only.
  std::function<void(FixtureWriter&)> extraPinRecord;
};

inline void WriteIntPin(FixtureWriter& w, int v, std::uint32_t partIndex, const IntPinFields& p,
                        std::int32_t listIndex) {
  platform::Archive& ar = w.ar;
  ar.WriteLong(listIndex);
  if (v >= 24)
    w.Null();  // no net
  else
    ar.WriteShort(-1);
  ar.WriteShort(p.extPinIndex);
  ar.WriteShort(p.nodeNumber);
  if (v >= 24 && v <= 33) {
    ar.WriteLong(0);
    ar.WriteLong(0);
    for (int i = 0; i < 2; ++i) {  // two embedded values, not given
      ar.WriteWord(4);
      ar.WriteDword(0);
      ar.WriteString("");
      ar.WriteShort(0);
      if (v > 25) ar.WriteLong(0);
    }
  }
  if (v >= 24) w.BackReference(partIndex);
  if (v >= 27 && v <= 29) w.Null();
  if (v >= 28 && v <= 33) {
    ar.WriteByte(0);
    ar.WriteByte(0);
    ar.WriteLong(0);
  }
  if (v > 68) ar.WriteString(p.nodeName);
  if (v >= 93) ar.WriteWord(p.modelled);
}

// vertex, when given, writes the pin's vertex reference (files from version 96); else the null
// reference.
inline void WriteExtPin(FixtureWriter& w, int v, const ExtPinFields& p, std::int32_t listIndex,
                        const std::function<void(FixtureWriter&)>& vertex = {}) {
  platform::Archive& ar = w.ar;
  ar.WriteLong(listIndex);
  if (v >= 96 && vertex)
    vertex(w);
  else if (v >= 96)
    w.Null();  // no vertex
  else
    ar.WriteShort(p.pendingVertex);
  ar.WriteShort(p.intPinCount);
  ar.WriteShort(p.firstIntPin);
  // Files up to version 100 store grid steps of 96 units.
  ar.WriteLong(v <= 100 ? p.x / 96 : p.x);
  ar.WriteLong(v <= 100 ? p.y / 96 : p.y);
  ar.WriteString(p.modelPinName);
  ar.WriteLong(0);
}

// The graphic base record that every drawn shape begins with: the two points, thickness 1, no
// draw order or group, black, not filled, always visible.
inline void WriteGraphicRecord(platform::Archive& ar, int v, const SymbolLineFields& points,
                               std::int32_t objectIndex) {
  ar.WriteByte(0);
  for (std::int32_t c : {points.x1, points.y1, points.x2, points.y2}) ar.WriteLong(c);
  ar.WriteShort(1);   // thickness
  ar.WriteShort(-1);  // draw order
  ar.WriteShort(-1);  // group
  ar.WriteDword(0);   // colour
  ar.WriteLong(0);    // filled
  ar.WriteLong(objectIndex);
  if (v > 13) ar.WriteDword(0);
  if (v > 97) ar.WriteByte(1);
  if (v > 98) {
    ar.WriteString("");
    ar.WriteDword(0);
    for (int i = 0; i < 3; ++i) ar.WriteLong(0);
    for (int i = 0; i < 4; ++i) ar.WriteDword(0);
    ar.WriteLong(1);
    ar.WriteLong(1);
  }
}

inline void WriteSymbolPinGraphic(FixtureWriter& w, int v, const SymbolPinFields& p,
                                  std::int32_t objectIndex) {
  WriteGraphicRecord(w.ar, v, SymbolLineFields{}, objectIndex);
  w.ar.WriteLong(p.x);
  w.ar.WriteLong(p.y);
  w.ar.WriteString(p.name);
}

// The symbol record (untagged): its pins, lines and text fields as the graphics and the draw
// list.
inline void WriteSymbolRecord(FixtureWriter& w, int v, const SymbolFields& s) {
  platform::Archive& ar = w.ar;
  ar.WriteLong(0);
  std::vector<std::uint32_t> indexes;
  ar.WriteCount(static_cast<std::uint32_t>(s.pins.size() + s.lines.size() + s.texts.size()));
  for (std::size_t i = 0; i < s.pins.size(); ++i) {
    indexes.push_back(w.NewObject("CPin"));
    WriteSymbolPinGraphic(w, v, s.pins[i], static_cast<std::int32_t>(i));
  }
  for (std::size_t i = 0; i < s.lines.size(); ++i) {
    indexes.push_back(w.NewObject("TLine"));
    WriteGraphicRecord(w.ar, v, s.lines[i], static_cast<std::int32_t>(s.pins.size() + i));
  }
  for (const SymbolTextFields& t : s.texts) {
    const std::int32_t index = static_cast<std::int32_t>(indexes.size());
    indexes.push_back(w.NewObject("TTextField"));
    WriteGraphicRecord(w.ar, v, SymbolLineFields{t.left, t.top, t.right, t.bottom}, index);
    for (int copy = 0; copy < 2; ++copy)  // the rectangle's box, then the text field's
      for (std::int32_t c : {t.left, t.top, t.right, t.bottom}) ar.WriteLong(c);
    ar.WriteString(t.text);
    ar.WriteLong(1);                // shown
    if (v > 30) ar.WriteLong(0);    // no font of its own
    if (v > 97)
      for (int copy = 0; copy < 2; ++copy)  // measured and saved boxes
        for (std::int32_t c : {t.left, t.top, t.right, t.bottom}) ar.WriteLong(c);
  }
  ar.WriteCount(static_cast<std::uint32_t>(indexes.size()));
  for (std::uint32_t index : indexes) w.BackReference(index);
  ar.WriteShort(static_cast<std::int16_t>(indexes.size()));
  ar.WriteLong(s.rotation);
  ar.WriteString(s.title);
  if (v > 27) {
    ar.WriteLong(0);
    ar.WriteString("");
  }
  if (v > 51) ar.WriteString(s.category);
  if (v > 100) ar.WriteDouble(1.0);
}

inline void WritePartPinRecord(FixtureWriter& w, int v, const PartPinRecordFields& p,
                               std::int32_t listIndex) {
  platform::Archive& ar = w.ar;
  w.NewObject("CPartPin");
  ar.WriteLong(listIndex);
  ar.WriteLong(-1);
  ar.WriteString(p.symbolPinName);
  ar.WriteString(p.modelPinName);
  ar.WriteShort(p.active);
  if (v > 21) ar.WriteString("");
  if (v > 28) ar.WriteLong(p.bitNumber);
  if (v > 90) {
    ar.WriteString(p.type);
    ar.WriteString(p.group);
    ar.WriteString(p.name);
  }
  if (v > 94) {
    ar.WriteLong(-1);
    ar.WriteLong(p.modelPinIndex);
  }
}

// The obsolete package record of files below version 90: identity, name, description, the
// two dropped dwords (below 78) or the symbol ID, and from 79 one alias of three strings.
inline void WriteObsoletePackage(platform::Archive& ar, int v) {
  ar.WriteLong(0);
  ar.WriteLong(5);
  ar.WriteString("OLD");
  ar.WriteString("old package");
  if (v >= 78) {
    ar.WriteLong(2);
  } else {
    ar.WriteLong(0);
    ar.WriteLong(0);
  }
  if (v <= 78) return;
  ar.WriteLong(1);
  ar.WriteString("OLDALIAS");
  ar.WriteString("WD");
  ar.WriteString("lib");
}

// A resistor behaviour with model pins 1 and 2: its values in the device's settable order,
// only the resistance given.
inline BehaviorFields ResistorBehaviorFields(const std::string& refname, const std::string& text,
                                             double ohms) {
  const common::DeviceRecord* record = DeviceRecordOfType(4);
  BehaviorFields f = PlainBehavior(4, refname);
  f.refname = refname;
  for (int n = 0; n < common::CountSettable(record->params); ++n) {
    const int at = common::NthSettable(record->params, n);
    const common::DeviceParam& entry = record->params[static_cast<std::size_t>(at)];
    ValueFields value;
    value.paramIndex = static_cast<std::int16_t>(at);
    value.type = static_cast<std::uint16_t>(entry.ValueType());
    value.given = entry.keyword == "resistance";
    if (value.given) {
      value.number = ohms;
      value.text = text;
    }
    f.values.push_back(value);
  }
  f.pinNames = {"1", "2"};
  f.pins = PlainPins({"1", "2"}, {"1", "2"});
  return f;
}

// The part record without its tag; partIndex is the part's object index for its pins' back
// references.
inline void WritePartRecord(FixtureWriter& w, int v, std::uint32_t partIndex, const PartFields& f) {
  platform::Archive& ar = w.ar;
  ar.WriteLong(f.listIndex);
  for (std::int32_t c : f.symbolRect) ar.WriteLong(c);
  for (std::int32_t c : f.drawRect) ar.WriteLong(c);
  const std::int32_t n1 = f.intCount != -1 ? f.intCount : static_cast<std::int32_t>(f.intPins.size());
  const std::int32_t n2 = f.extCount != -1 ? f.extCount : static_cast<std::int32_t>(f.extPins.size());
  ar.WriteLong(n1);
  ar.WriteLong(n1);
  ar.WriteLong(n2);
  ar.WriteLong(n2);
  if (v > 47) ar.WriteString(f.title);
  for (std::size_t i = 0; i < f.intPins.size(); ++i) {
    if (v > 24) w.NewObject("CIntPin");
    WriteIntPin(w, v, partIndex, f.intPins[i], static_cast<std::int32_t>(i));
  }
  for (std::size_t i = 0; i < f.extPins.size(); ++i) {
    if (v > 24) w.NewObject("CExtPin");
    std::function<void(FixtureWriter&)> vertex;
    if (f.extPinVertex) vertex = [&f, i](FixtureWriter& writer) { f.extPinVertex(writer, i); };
    WriteExtPin(w, v, f.extPins[i], static_cast<std::int32_t>(i), vertex);
  }
  ar.WriteByte(0);
  ar.WriteLong(f.x);
  ar.WriteLong(f.y);
  ar.WriteShort(f.orientation);
  ar.WriteShort(f.rotation);
  ar.WriteShort(f.flipx);
  ar.WriteShort(f.flipy);
  ar.WriteString(f.refname);
  WriteSymbolRecord(w, v, f.symbol);
  ar.WriteLong(f.behaviorIndex);
  if (f.behaviorIndex >= 0) {
    ar.WriteShort(f.deviceType);
    ar.WriteShort(f.kind);
    if (f.behaviorRecord) {
      if (f.behaviorClass.empty()) {
        w.Null();
      } else {
        if (f.behaviorTagged) w.NewObject(f.behaviorClass);
        f.behaviorRecord(w, v);
      }
    } else if (f.behavior) {
      if (f.behaviorTagged) w.NewObject(f.behaviorClass);
      WritePrimitiveRecord(w, v, *f.behavior, -1);
      if (v >= 73) ar.WriteShort(0);  // the resistor's full-model flag
    }
  }
  // No text fields of the part's own.
  ar.WriteWord(0);
  ar.WriteWord(0);
  ar.WriteCount(0);
  ar.WriteString(f.refroot);
  ar.WriteWord(0);
  const std::size_t recordSlots = f.pinRecords.size() + (f.extraPinRecord ? 1 : 0);
  ar.WriteWord(static_cast<std::uint16_t>(recordSlots));
  ar.WriteCount(static_cast<std::uint32_t>(recordSlots));
  for (std::size_t i = 0; i < f.pinRecords.size(); ++i)
    WritePartPinRecord(w, v, f.pinRecords[i], static_cast<std::int32_t>(i));
  if (f.extraPinRecord) f.extraPinRecord(w);
  ar.WriteString(f.category);
  ar.WriteString(f.description);
  ar.WriteString(f.manufacturer);
  if (v > 21) {
    ar.WriteString(f.packageName);
    ar.WriteLong(f.partsPerPkg);
    ar.WriteLong(f.slot);
    ar.WriteShort(f.firstPackageFlag);
    if (f.firstPackageFlag == 0 && v < 90) WriteObsoletePackage(ar, v);
    ar.WriteShort(f.secondPackageFlag);
    const int remaining = f.secondPackageFlag >= 2 ? f.secondPackageFlag - 2 : f.secondPackageFlag;
    if (remaining == 0 && v < 90) WriteObsoletePackage(ar, v);
    ar.WriteLong(0);
  }
}

// A whole fixture: the part as a new object of the class, the record of the class's own that
// follows the part record (none for a plain part), then the sentinel.
inline std::string PartFixture(int v, const PartFields& f, const std::string& className = "CPart",
                               const std::function<void(FixtureWriter&, int)>& ownRecord = {}) {
  FixtureWriter w;
  const std::uint32_t index = w.NewObject(className);
  WritePartRecord(w, v, index, f);
  if (ownRecord) ownRecord(w, v);
  w.Sentinel();
  return w.Bytes();
}

}  // namespace skemora::legacytest
