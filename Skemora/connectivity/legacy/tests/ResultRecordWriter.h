/*
 * Builds in memory the bytes of stored signals and result sets, so that tests can compare what a
 * reader makes of them with known values. The field structs hold the values, and the writers
 * choose by file version which of them go out and how wide; signals also depend on their schema.
 * ResultFixture tags and ends one whole result, WriteResultRecord writes its body and calls
 * WriteSignal for the list, and all of them append to the archive of one FixtureWriter. The order
 * of the writes is the format, so moving a line shifts the bytes from there on.
 */
#pragma once
// The test writer of stored result sets, their signals and expression records, written field by
// field from the record tables at the version under test, never through the classes' own store
// branches.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "LegacyWriter.h"
#include "SimulationRecordWriter.h"

namespace skemora::legacytest {

// A font record: five dwords, eight bytes, the face name.
inline void WriteFontRecord(platform::Archive& ar, std::int32_t height, const std::string& face) {
  for (std::int32_t v : {height, 0, 0, 0, 400}) ar.WriteLong(v);
  for (int k = 0; k < 8; ++k) ar.WriteByte(0);
  ar.WriteString(face);
}

// A CConstantArg with no holder and no value.
inline void WriteConstantArg(FixtureWriter& w, int v, double real, double imaginary) {
  w.NewObject("CConstantArg");
  w.Null();
  w.Null();
  w.ar.WriteDouble(real);
  // Below 23 the record ends after the real part, one double shorter, and the imaginary argument
  // is dropped without notice.
  if (v >= 23) w.ar.WriteDouble(imaginary);
}

// The three colour words and the four texts differ from one another, so a reader that swaps two of
// them yields a different value.
struct SignalFields {
  std::int32_t listIndex = 3;
  std::string title = "v(out)";
  // Writes the source reference; none when empty.
  std::function<void(FixtureWriter&)> source;
  std::int16_t words[5] = {1, 2, 3, 0, 5};
  std::int32_t state = 1;
  bool expression = true;
  double expressionValue = 2.5;
  std::string spiceName = "V(3)";
  std::uint16_t rgb[3] = {0x11, 0x22, 0x33};
  std::string unit = "(V)";
  std::int32_t style = 6;
  std::string texts[4] = {"text one", "text two", "text three", "text four"};
  // One more of these is stored from each of versions 113, 114 and 116; the negative one shows
  // whether the sign survives the read.
  std::int16_t laterWords[3] = {-6, 7, 8};
  double real = 4.25;
};

// The signal record without its tag, at version v; the state is written for schema 4.
inline void WriteSignalRecord(FixtureWriter& w, int v, const SignalFields& f, int schema = 4) {
  platform::Archive& ar = w.ar;
  ar.WriteLong(f.listIndex);
  ar.WriteString(f.title);
  if (f.source)
    f.source(w);
  else
    w.Null();
  for (std::int16_t word : f.words) ar.WriteShort(word);
  // The schema must be the one given to the object's tag, as WriteSignal does; with 3 in the tag
  // and 4 here the reader would fall out of step by this long.
  if (schema >= 4) ar.WriteLong(f.state);
  if (v > 11) {
    // Versions 12 to 19 have no flag, so the expression is written even when f.expression is
    // false. From 20 the flag comes first, and a 0 is followed by no object at all.
    if (v >= 20) ar.WriteLong(f.expression ? 1 : 0);
    if (v < 20 || f.expression) WriteConstantArg(w, v, f.expressionValue, 0.5);
  }
  ar.WriteString(f.spiceName);
  for (std::uint16_t c : f.rgb) ar.WriteWord(c);
  ar.WriteString(f.unit);
  ar.WriteLong(f.style);
  if (v > 90) {
    ar.WriteString(f.texts[0]);
    ar.WriteString(f.texts[1]);
  }
  if (v > 112) ar.WriteShort(f.laterWords[0]);
  if (v > 113) ar.WriteShort(f.laterWords[1]);
  if (v > 115) ar.WriteShort(f.laterWords[2]);
  if (v >= 118) {
    ar.WriteString(f.texts[2]);
    ar.WriteString(f.texts[3]);
    ar.WriteDouble(f.real);
  }
}

inline void WriteSignal(FixtureWriter& w, int v, const SignalFields& f, int schema = 4) {
  w.NewObject("TSignal", schema);
  WriteSignalRecord(w, v, f, schema);
}

// The count has 32 bits here, but versions 117 and 118 store only 16 of them; the defaults 300 and
// 2 fit either width.
struct EntryFields {
  std::string name, text;
  double value;
  std::int16_t flag;
  std::int32_t count;
};

struct ResultFields {
  std::vector<SignalFields> signalList = {SignalFields{}, SignalFields{}};
  // Writes the analysis reference; a CTranSweep when empty.
  std::function<void(FixtureWriter&, int)> analysis;
  std::int32_t graphable = 1, showText = 0;
  std::int16_t resultNumber = 4;
  std::string title = "tran1";
  std::int16_t kind = 8;
  std::int32_t showTextCopy = 9;
  std::uint16_t rgb[3] = {0x1A, 0x2B, 0x3C};
  std::string oldTexts[4] = {"old 1", "old 2", "old 3", "old 4"};
  std::int32_t oldSetting = 44;
  // The values follow the numbers in the names, so a misplaced read tells which field it took.
  // Versions 36 to 90 store all eight; from 91 setting2 and setting3 are left out.
  std::int32_t setting1 = 101, setting2 = 102, setting3 = 103, logX = 1, setting4 = 104;
  std::int32_t setting5 = 105, setting6 = 106, setting7 = 107, setting8 = 108;
  std::int16_t settingFlag = 3;
  std::vector<EntryFields> entries = {{"first", "alpha", 12.75, 5, 300},
                                      {"second", "beta", -3.5, 6, 2}};
};

inline AnalysisFields TranFields() {
  AnalysisFields a;
  a.s1 = 77;
  a.values = {Real(1e-9, "1n", 0), Real(1e-6, "1u", 1)};
  return a;
}

// The result record without its tag, at version v.
inline void WriteResultRecord(FixtureWriter& w, int v, const ResultFields& f) {
  platform::Archive& ar = w.ar;
  ar.WriteCount(static_cast<std::uint32_t>(f.signalList.size()));
  // The signals get the default schema 4, so their state is stored whatever v is.
  for (const SignalFields& s : f.signalList) WriteSignal(w, v, s);
  WriteFontRecord(ar, -12, "Arial");
  WriteFontRecord(ar, -10, "Courier");
  if (f.analysis) {
    // The callback must write the class tag as well as the record, the two steps that the other
    // branch shows.
    f.analysis(w, v);
  } else {
    w.NewObject("CTranSweep");
    WriteAnalysisRecord(w, v, "CTranSweep", TranFields());
  }
  ar.WriteLong(f.graphable);
  ar.WriteLong(f.showText);
  ar.WriteShort(f.resultNumber);
  ar.WriteString(f.title);
  ar.WriteShort(f.kind);
  ar.WriteLong(f.showTextCopy);
  // Up to 90 the colour, old texts and old setting stand between showTextCopy and setting1, and
  // further old fields follow at their own places below.
  if (v < 91) {
    for (int k = 0; k < 3; ++k) ar.WriteLong(0);
    for (std::uint16_t c : f.rgb) ar.WriteWord(c);
    for (const std::string& t : f.oldTexts) ar.WriteString(t);
    ar.WriteLong(f.oldSetting);
  }
  ar.WriteLong(f.setting1);
  if (v < 91) {
    ar.WriteShort(0);
    ar.WriteLong(f.setting2);
    ar.WriteLong(f.setting3);
  }
  ar.WriteLong(f.logX);
  ar.WriteLong(f.setting4);
  if (v < 91) ar.WriteString("");
  ar.WriteLong(f.setting5);
  ar.WriteLong(f.setting6);
  if (v < 91)
    for (int k = 0; k < 3; ++k) ar.WriteLong(0);
  if (v > 35) {
    ar.WriteLong(f.setting7);
    ar.WriteLong(f.setting8);
  }
  if (v >= 70 && v <= 90)
    for (std::int32_t k : {0, 1, 2, 3, 3, 2, 1, 0}) ar.WriteLong(k);
  if (v > 71) ar.WriteShort(f.settingFlag);
  // Two versions stand apart: 75 adds a word, and 76 adds that word and a dword, with neither at
  // 74 or 77.
  if (v == 75 || v == 76) {
    ar.WriteWord(0x7575);
    if (v == 76) ar.WriteDword(0x76767676u);
  }
  // The entry table ends the record, so with no entries the last four bytes are a count of zero;
  // the test of an oversized entry count relies on this.
  if (v > 114) {
    ar.WriteLong(static_cast<std::int32_t>(f.entries.size()));
    for (const EntryFields& e : f.entries) {
      ar.WriteString(e.name);
      ar.WriteString(e.text);
      ar.WriteDouble(e.value);
      if (v >= 117) {
        ar.WriteShort(e.flag);
        if (v >= 119)
          ar.WriteLong(e.count);
        else
          ar.WriteShort(static_cast<std::int16_t>(e.count));
      }
    }
  }
}

// A result set as an object of its class, then the sentinel.
inline std::string ResultFixture(int v, const ResultFields& f = {}) {
  FixtureWriter w;
  w.NewObject("CSimulationResult");
  WriteResultRecord(w, v, f);
  w.Sentinel();
  return w.Bytes();
}

}  // namespace skemora::legacytest
