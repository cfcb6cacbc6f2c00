#pragma once
// The test writer of the legacy records of analyses and of the simulation set-up, written field
// by field from the record tables at the version under test (LegacyWriter.h's tags by hand),
// never through the classes' own store branches.
#include <cstdint>
#include <string>
#include <vector>

#include "LegacyWriter.h"

namespace skemora::legacytest {

inline ValueFields Real(double number, const std::string& text, std::int16_t paramIndex) {
  ValueFields f;
  f.number = number;
  f.text = text;
  f.paramIndex = paramIndex;
  return f;
}

struct AnalysisFields {
  std::int32_t enabled = 1;
  std::int32_t s1 = 11;
  std::vector<ValueFields> values = {Real(1.5, "1.5", 0), Real(2, "2", 1)};
  std::int32_t s2 = 12, s3 = 13, s4 = 14, s5 = 15;
  std::int16_t s6 = -16;
  std::int32_t s7 = 17, s8 = 18;
  // The class additions: S3 and S4 of the AC sensitivity and the Monte Carlo operating point,
  // the distortion flag, the Fourier word, texts and S3, S4, the noise text.
  std::int32_t addedS3 = 23, addedS4 = 24;
  std::int32_t distortionFlag = 0;
  std::uint16_t fourierWord = 7;
  std::string fourierTexts[2] = {"four a", "four b"};
  std::int16_t fourierS3 = -3, fourierS4 = 4;
  std::string noiseText = "noise text";
};

// The analysis record of the class without its tag.
inline void WriteAnalysisRecord(FixtureWriter& w, int v, const std::string& cls,
                                const AnalysisFields& f) {
  platform::Archive& ar = w.ar;
  ar.WriteLong(f.enabled);
  ar.WriteLong(f.s1);
  ar.WriteCount(static_cast<std::uint32_t>(f.values.size()));
  for (const ValueFields& value : f.values) WriteValue(w, v, value);
  if (v >= 8) ar.WriteLong(f.s2);
  if (v >= 59) {
    ar.WriteLong(f.s3);
    ar.WriteLong(f.s4);
  }
  if (v >= 114) {
    ar.WriteLong(f.s5);
    ar.WriteShort(f.s6);
  }
  if (v >= 115) {
    ar.WriteLong(f.s7);
    ar.WriteLong(f.s8);
  }
  if ((cls == "CACsens" || cls == "CMonteCarlo_op") && v >= 58) {
    ar.WriteLong(f.addedS3);
    ar.WriteLong(f.addedS4);
  }
  if (cls == "CACdisto" && v >= 36) ar.WriteLong(f.distortionFlag);
  if (cls == "CFourier" && v >= 38) {
    ar.WriteWord(f.fourierWord);
    ar.WriteString(f.fourierTexts[0]);
    ar.WriteString(f.fourierTexts[1]);
    ar.WriteShort(f.fourierS3);
    ar.WriteShort(f.fourierS4);
  }
  if (cls == "CACnoise" && v >= 54) ar.WriteString(f.noiseText);
}

// An analysis as an object of its class, then the sentinel.
inline std::string AnalysisFixture(int v, const std::string& cls, const AnalysisFields& f) {
  FixtureWriter w;
  w.NewObject(cls);
  WriteAnalysisRecord(w, v, cls, f);
  w.Sentinel();
  return w.Bytes();
}

// The analysis classes a set-up record of version v holds, in the record's order.
inline std::vector<std::string> SetUpClasses(int v) {
  std::vector<std::string> order = {"CDCsweep", "CDCtf",      "CDCsens",
                                    "CACsweep", "CACnoise",   "CACpz",
                                    "CACdisto", "CTranSweep", "CFourier"};
  auto add = [&](int from, std::initializer_list<const char*> names) {
    if (v >= from) order.insert(order.end(), names.begin(), names.end());
  };
  add(8, {"CShow", "CShowmod"});
  add(10, {"COpAnal"});
  add(33, {"CParamTranSweep"});
  add(35, {"CMonteCarlo_op", "CMonteCarlo_dc", "CMonteCarlo_ac", "CMonteCarlo_tran"});
  add(37, {"CParamACSweep"});
  add(39, {"CACsens"});
  add(116, {"CNetworkAnalysis"});
  return order;
}

struct SetUpFields {
  // One per class of SetUpClasses(v), in order; fewer take the default fields with S1 100 + k.
  std::vector<AnalysisFields> analyses;
  std::string texts[2] = {"first set-up text", "second set-up text"};
  std::int32_t settings[3] = {31, 32, 33};
  std::int32_t ignored = 1;
  std::vector<ValueFields> options = {Real(1e-6, "1u", 5), Real(27, "27", 9),
                                       Real(3, "3", 2)};
};

// The analysis fields the set-up fixture gives the k-th analysis.
inline AnalysisFields SetUpAnalysis(const SetUpFields& f, std::size_t k) {
  if (k < f.analyses.size()) return f.analyses[k];
  AnalysisFields a;
  a.s1 = 100 + static_cast<std::int32_t>(k);
  a.values = {Real(static_cast<double>(k), std::to_string(k), 0)};
  return a;
}

// The set-up record without its tag.
inline void WriteSetUpRecord(FixtureWriter& w, int v, const SetUpFields& f) {
  const std::vector<std::string> classes = SetUpClasses(v);
  for (std::size_t k = 0; k < classes.size(); ++k)
    WriteAnalysisRecord(w, v, classes[k], SetUpAnalysis(f, k));
  platform::Archive& ar = w.ar;
  if (v >= 43) {
    ar.WriteString(f.texts[0]);
    ar.WriteString(f.texts[1]);
  }
  for (std::int32_t s : f.settings) ar.WriteLong(s);
  ar.WriteLong(f.ignored);
  ar.WriteCount(static_cast<std::uint32_t>(f.options.size()));
  for (const ValueFields& value : f.options) WriteValue(w, v, value);
}

inline std::string SetUpFixture(int v, const SetUpFields& f) {
  FixtureWriter w;
  w.NewObject("CSimIF");
  WriteSetUpRecord(w, v, f);
  w.Sentinel();
  return w.Bytes();
}

}  // namespace skemora::legacytest
