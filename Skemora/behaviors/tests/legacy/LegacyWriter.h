#pragma once
// The test writer of legacy records: fixtures written field by field from the record tables,
// never through the classes' own store branches, with the class tags and back references of
// the archive form done by hand. A fixture ends with a sentinel dword, so a read that takes
// too much or too little shows.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/Archive.h"
#include "skemora/ClassRegistry.h"

namespace skemora::legacytest {

inline constexpr std::uint32_t kSentinel = 0x5E471E11u;

// The archive form of object references, by hand: a new class record (0xFFFF, schema, name)
// or a class reference, then the object's index for back references.
class FixtureWriter {
 public:
  platform::Archive ar;

  // Writes the tag of a new object of the class (its registered schema unless given) and
  // returns the object's index for back references.
  std::uint32_t NewObject(const std::string& className, int schema = -1) {
    auto found = classes_.find(className);
    if (found != classes_.end()) {
      Tag(found->second, true);
    } else {
      if (schema < 0) schema = ClassRegistry::Instance().Require(className).schema;
      ar.WriteWord(0xFFFF);
      ar.WriteWord(static_cast<std::uint16_t>(schema));
      ar.WriteWord(static_cast<std::uint16_t>(className.size()));
      ar.WriteBytes(className);
      classes_[className] = count_++;
    }
    return count_++;
  }
  void BackReference(std::uint32_t index) { Tag(index, false); }
  // An index from 0x7FFF on takes the word 0x7FFF and a dword (its top bit the class mark).
  void Tag(std::uint32_t index, bool classTag) {
    if (index < 0x7FFFu) {
      ar.WriteWord(static_cast<std::uint16_t>((classTag ? 0x8000u : 0u) | index));
      return;
    }
    ar.WriteWord(0x7FFF);
    ar.WriteDword((classTag ? 0x80000000u : 0u) | index);
  }
  void Null() { ar.WriteWord(0); }
  void Sentinel() { ar.WriteDword(kSentinel); }
  const std::string& Bytes() const { return ar.Bytes(); }

 private:
  std::map<std::string, std::uint32_t> classes_;
  std::uint32_t count_ = 1;
};

// A value record (the CValue form at version v, outside a part template): a flag, integer,
// real or text when given (number holds the flag's or integer's value), or any type not given.
struct ValueFields {
  double number = 0;
  std::string text;
  std::int16_t paramIndex = 0;
  std::string distribution;
  std::string tolerance;
  std::uint16_t type = 4;
  bool given = true;
};

// The value record without its tag.
inline void WriteValueRecord(platform::Archive& ar, int v, const ValueFields& f) {
  ar.WriteWord(f.type);
  if (v > 24) ar.WriteLong(0);
  ar.WriteByte(f.given ? 1 : 0);
  if (f.given) {
    // The given value by its type: a flag's word, an integer's two dwords (a word up to
    // version 30), a real's double, a text's string; other types store none.
    const auto integer = static_cast<std::int64_t>(f.number);
    switch (f.type & 0xFF) {
      case 1:
        ar.WriteWord(static_cast<std::uint16_t>(integer));
        break;
      case 2:
        if (v > 30) {
          ar.WriteDword(static_cast<std::uint32_t>(static_cast<std::uint64_t>(integer) >> 32));
          ar.WriteDword(static_cast<std::uint32_t>(integer));
        } else {
          ar.WriteWord(static_cast<std::uint16_t>(integer));
        }
        break;
      case 4:
        ar.WriteDouble(f.number);
        break;
      case 32:
        ar.WriteString(f.text);
        break;
      default:
        break;
    }
  }
  ar.WriteString(f.text);
  ar.WriteShort(f.paramIndex);
  if (v > 36) {
    ar.WriteString(f.distribution);
    ar.WriteString(f.tolerance);
  }
  if (v > 110) {
    ar.WriteString("");
    ar.WriteString("");
    ar.WriteLong(0);
    ar.WriteLong(0);
  }
}

inline void WriteValue(FixtureWriter& w, int v, const ValueFields& f) {
  w.NewObject("CValue");
  WriteValueRecord(w.ar, v, f);
}

struct PinFields {
  std::int16_t active = 1;
  std::int32_t id = 40;
  std::string name;
  std::int32_t num = 5;
  std::int32_t ordinal = 0;
  std::int32_t parentID = 77;
  std::string symbolPin;
  std::int32_t legacyWord = 9;
  std::int16_t groupClass = 1;
  std::int16_t pinClass = 2;
  std::int16_t direction = 0;  // as stored
  std::int16_t defects[4] = {1, 0, 1, 0};
  double fixedVoltage = 2.5;
  std::int16_t beginPair = 1;
  std::int16_t endPair = 0;
  std::int16_t bitNumber = 3;
};

// The model pin record without its tag.
inline void WritePinRecord(platform::Archive& ar, int v, const PinFields& p) {
  ar.WriteShort(p.active);
  ar.WriteLong(p.id);
  ar.WriteString(p.name);
  ar.WriteLong(p.num);
  ar.WriteLong(p.ordinal);
  ar.WriteLong(p.parentID);
  if (v > 14) ar.WriteString(p.symbolPin);
  if (v >= 30) ar.WriteLong(p.legacyWord);
  if (v >= 50) ar.WriteShort(p.groupClass);
  if (v > 50) {
    ar.WriteShort(p.pinClass);
    ar.WriteShort(p.direction);
  }
  if (v > 55) {
    for (std::int16_t flag : p.defects) ar.WriteShort(flag);
    ar.WriteDouble(p.fixedVoltage);
  }
  if (v > 57) {
    ar.WriteShort(p.beginPair);
    ar.WriteShort(p.endPair);
  }
  if (v > 70) ar.WriteShort(p.bitNumber);
}

struct BehaviorFields {
  std::int32_t listIndex = 7;
  std::vector<ValueFields> values;
  std::vector<std::string> pinNames;
  std::vector<PinFields> pins;
  std::string pinClassName = "CBehPin";
  std::string title = "Title1";
  std::string modelname = "model1";
  std::int16_t modelClass = 0;
  std::int16_t deviceType = 4;
  std::int16_t legacyCode = 6;
  std::int32_t modelRequired = 1;
  std::int32_t modelAvailable = 1;
  std::int16_t origin = 3;
  // The stored pin count; -1 for the number of pins.
  std::int32_t pinCount = -1;
  std::string category = "Passives";
  std::int32_t categoryID = 11;
  std::string manufacturer = "Maker";
  std::int32_t manufacturerID = 12;
  std::string refname = "R7";
  std::string refroot = "R";
  std::string extraText = "extra";
  std::int16_t useFaults = 1;
  std::int16_t secondDefectFlag = 1;
  std::vector<std::string> shorts = {"S1", "S2"};
  std::int32_t extraWord = 99;
};

// Two values, pin names A and B, two pins with every field set.
inline BehaviorFields TwoPinBehavior() {
  BehaviorFields f;
  f.values = {{1000, "1k", 0, "Gaussian", "5%"}, {27, "27", 1, "", ""}};
  f.pinNames = {"A", "B"};
  PinFields a;
  a.name = "A";
  a.symbolPin = "1";
  a.ordinal = 0;
  a.direction = 0;
  PinFields b;
  b.name = "B";
  b.symbolPin = "2";
  b.ordinal = 1;
  b.pinClass = 0;
  b.direction = 2;
  b.defects[3] = 1;
  f.pins = {a, b};
  return f;
}

// The behaviour record without its tag, at version v.
inline void WriteBehaviorRecord(FixtureWriter& w, int v, const BehaviorFields& f) {
  platform::Archive& ar = w.ar;
  ar.WriteLong(f.listIndex);
  ar.WriteCount(static_cast<std::uint32_t>(f.values.size()));
  for (const ValueFields& value : f.values) WriteValue(w, v, value);
  ar.WriteStringArray(f.pinNames);
  std::vector<std::uint32_t> pinIndices;
  if (v >= 35) {
    ar.WriteCount(static_cast<std::uint32_t>(f.pins.size()));
    for (const PinFields& pin : f.pins) {
      pinIndices.push_back(w.NewObject(f.pinClassName));
      WritePinRecord(ar, v, pin);
    }
  }
  ar.WriteString(f.title);
  ar.WriteString(f.modelname);
  ar.WriteShort(f.modelClass);
  ar.WriteShort(f.deviceType);
  ar.WriteShort(f.legacyCode);
  ar.WriteLong(f.modelRequired);
  ar.WriteLong(f.modelAvailable);
  ar.WriteShort(f.origin);
  const std::int32_t count =
      f.pinCount >= 0 ? f.pinCount : static_cast<std::int32_t>(f.pins.size());
  if (v > 16) ar.WriteLong(count);
  for (std::int32_t i = 0; i < count && (v > 16 || v >= 24); ++i) {
    const PinFields& pin = f.pins[static_cast<std::size_t>(i) % f.pins.size()];
    if (v >= 35) {
      w.BackReference(pinIndices[static_cast<std::size_t>(i) % pinIndices.size()]);
    } else if (v >= 24) {
      w.NewObject(f.pinClassName);
      WritePinRecord(ar, v, pin);
    } else {
      WritePinRecord(ar, v, pin);
    }
  }
  if (v > 40) {
    ar.WriteString(f.category);
    ar.WriteLong(f.categoryID);
    ar.WriteString(f.manufacturer);
    ar.WriteLong(f.manufacturerID);
    ar.WriteString(f.refname);
  }
  if (v > 45) ar.WriteString(f.refroot);
  if (v > 47) ar.WriteString(f.extraText);
  if (v > 55) {
    ar.WriteShort(f.useFaults);
    ar.WriteShort(f.secondDefectFlag);
    ar.WriteShort(static_cast<std::int16_t>(f.shorts.size()));
    for (const std::string& text : f.shorts) ar.WriteString(text);
  }
  if (v > 111) ar.WriteLong(f.extraWord);
}

// A tree of the older expression form: a factor (name, pin index) or an operator node over
// its children (either may be missing).
struct TreeNode {
  bool factor = false;
  std::string name;
  std::int16_t pinIndex = -1;
  bool inverted = false;
  char op = 0;
  const TreeNode* left = nullptr;
  const TreeNode* right = nullptr;
};

inline void WriteTree(platform::Archive& ar, const TreeNode& node) {
  ar.WriteShort(node.factor ? 1 : 0);
  if (node.factor) {
    ar.WriteWord(static_cast<std::uint16_t>(node.name.size()));
    ar.WriteBytes(node.name);
    ar.WriteWord(0x5A5A);  // the dropped word
    ar.WriteShort(static_cast<std::int16_t>(node.pinIndex + (node.inverted ? 10000 : 0)));
    return;
  }
  ar.WriteShort(node.left ? 1 : 0);
  if (node.left) WriteTree(ar, *node.left);
  ar.WriteShort(node.right ? 1 : 0);
  if (node.right) WriteTree(ar, *node.right);
  ar.WriteShort(node.inverted ? 1 : 0);
  ar.WriteWord(static_cast<std::uint8_t>(node.op));
}

// The primitive record: the behaviour's, then the process model's index.
inline void WritePrimitiveRecord(FixtureWriter& w, int v, const BehaviorFields& f,
                                 std::int32_t modelIndex = -1) {
  WriteBehaviorRecord(w, v, f);
  w.ar.WriteLong(modelIndex);
}

// Plain pins of those names and symbol pins, analog, without defects, numbered in order.
inline std::vector<PinFields> PlainPins(const std::vector<std::string>& names,
                                        const std::vector<std::string>& symbolPins) {
  std::vector<PinFields> pins;
  for (std::size_t i = 0; i < names.size(); ++i) {
    PinFields p;
    p.name = names[i];
    p.symbolPin = i < symbolPins.size() ? symbolPins[i] : names[i];
    p.ordinal = static_cast<std::int32_t>(i);
    p.pinClass = 1;
    p.groupClass = 0;
    p.bitNumber = -1;
    p.beginPair = 0;
    for (std::int16_t& flag : p.defects) flag = 0;
    p.fixedVoltage = 0;
    pins.push_back(p);
  }
  return pins;
}

// A behaviour without catalogue data, defects or shorts: what a placed device holds.
inline BehaviorFields PlainBehavior(std::int16_t deviceType, const std::string& title) {
  BehaviorFields f;
  f.title = title;
  f.modelname = "";
  f.deviceType = deviceType;
  f.modelRequired = 0;
  f.origin = 1;
  f.category = f.manufacturer = f.refroot = f.extraText = "";
  f.categoryID = f.manufacturerID = -1;
  f.useFaults = 0;
  f.secondDefectFlag = 0;
  f.shorts = {};
  f.extraWord = 0;
  return f;
}

}  // namespace skemora::legacytest
