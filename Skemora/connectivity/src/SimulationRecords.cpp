// The legacy binary records of the analyses and of the simulation set-up.
#include <string>

#include "skemora/LegacyRecordFailure.h"
#include "skemora/ModelContext.h"
#include "skemora/connectivity/CSimIF.h"
#include "skemora/connectivity/simulate.h"

namespace skemora {

// Reads and writes the analyses and their set-up as a flat sequence of values without field tags,
// so reader and writer must agree on order and width. CSimulation::Serialize handles the common
// part of an analysis and ends in SerializeAdditions, where a derived class adds its own values or
// resets common ones. CSimIF::Serialize runs the analyses in a fixed order and follows them with
// texts, settings and options. The file version in the shared context decides which values are
// present.
SKEMORA_IMPLEMENT_CLASS(CSimulation, "CElementInList")
SKEMORA_IMPLEMENT_CLASS(COpAnal, "CSimulation")
SKEMORA_IMPLEMENT_CLASS(CDCsweep, "CSimulation")
SKEMORA_IMPLEMENT_CLASS(CDCparamSweep, "CSimulation")
SKEMORA_IMPLEMENT_CLASS(CDCsens, "CSimulation")
SKEMORA_IMPLEMENT_CLASS(CDCtf, "CSimulation")
SKEMORA_IMPLEMENT_CLASS(CACsweep, "CSimulation")
SKEMORA_IMPLEMENT_CLASS(CACsweepLarge, "CSimulation")
SKEMORA_IMPLEMENT_CLASS(CACsens, "CSimulation")
SKEMORA_IMPLEMENT_CLASS(CACnoise, "CSimulation")
SKEMORA_IMPLEMENT_CLASS(CACdisto, "CSimulation")
SKEMORA_IMPLEMENT_CLASS(CACpz, "CSimulation")
SKEMORA_IMPLEMENT_CLASS(CTranSweep, "CSimulation")
SKEMORA_IMPLEMENT_CLASS(CFourier, "CSimulation")
SKEMORA_IMPLEMENT_CLASS(CLinearize, "CSimulation")
SKEMORA_IMPLEMENT_CLASS(CShow, "CSimulation")
SKEMORA_IMPLEMENT_CLASS(CShowmod, "CSimulation")
SKEMORA_IMPLEMENT_CLASS(CParamTranSweep, "CSimulation")
SKEMORA_IMPLEMENT_CLASS(CParamACSweep, "CSimulation")
SKEMORA_IMPLEMENT_CLASS(CMonteCarlo_op, "CSimulation")
SKEMORA_IMPLEMENT_CLASS(CMonteCarlo_dc, "CSimulation")
SKEMORA_IMPLEMENT_CLASS(CMonteCarlo_ac, "CSimulation")
SKEMORA_IMPLEMENT_CLASS(CMonteCarlo_tran, "CSimulation")
SKEMORA_IMPLEMENT_CLASS(CNetworkAnalysis, "CSimulation")

std::string AnalysisRecordFailureText(std::string_view title, int number) {
  // With the title Noise and number 3 this gives "Error while restoring simulation Noise, 3"; an
  // empty title leaves out the name and its space.
  std::string text = "Error while restoring simulation";
  if (!title.empty()) text += " " + std::string(title);
  return text + ", " + std::to_string(number);
}

// ---------------------------------------------------------------- analyses

void CSimulation::Serialize(platform::Archive& ar) {
  if (ar.IsStoring()) {
    StoreRecord(ar);
    return;
  }
  // Counted before the read, so a failing record reports its own number, starting from 1 for a
  // fresh count.
  const int number = ++Context().analysisRecordsRead;
  try {
    ReadRecord(ar);
  } catch (...) {
    // Values read before the failure are dropped, so no half-filled parameter list stays behind.
    DeleteValues();
    FailLegacyRecord(
        ar, AnalysisRecordFailureText(descriptor ? descriptor->name : std::string_view(), number));
  }
}

void CSimulation::ReadRecord(platform::Archive& ar) {
  const int v = Context().fileVersionRead;
  enabled = ar.ReadLong() != 0;
  record.s1 = ar.ReadLong();
  DeleteValues();
  ReadOwnedValues(ar, params);
  // A value that the file's version lacks is not touched and keeps what the object held before.
  if (v >= 8) record.s2 = ar.ReadLong();
  if (v >= 59) {
    record.s3 = ar.ReadLong();
    record.s4 = ar.ReadLong();
  }
  if (v >= 114) {
    record.s5 = ar.ReadLong();
    record.s6 = ar.ReadShort();
  }
  if (v >= 115) {
    record.s7 = ar.ReadLong();
    record.s8 = ar.ReadLong();
  }
  // Runs last because overrides may replace common values that have just been read.
  SerializeAdditions(ar, v);
}

void CSimulation::StoreRecord(platform::Archive& ar) {
  const int v = Context().fileVersionWritten;
  ar.WriteLong(enabled ? 1 : 0);
  ar.WriteLong(record.s1);
  WriteValues(ar, params);
  ar.WriteLong(record.s2);
  // These limits mirror those in ReadRecord. Version 100, for example, carries s3 and s4 but stops
  // before s5.
  if (v >= 59) {
    ar.WriteLong(record.s3);
    ar.WriteLong(record.s4);
  }
  if (v >= 114) {
    ar.WriteLong(record.s5);
    ar.WriteShort(record.s6);
  }
  if (v >= 115) {
    ar.WriteLong(record.s7);
    ar.WriteLong(record.s8);
  }
  SerializeAdditions(ar, v);
}

void CSimulation::SerializeAdditions(platform::Archive&, int) {}

void CSimulation::ReadWindowRecord(platform::Archive& ar) {
  record.w1 = ar.ReadLong();
  record.w2 = ar.ReadLong();
  // The record is two longs or four, and nothing in the data tells which; HasWideWindowRecord must
  // answer the same when writing and reading.
  if (!HasWideWindowRecord()) return;
  record.w3 = ar.ReadLong();
  record.w4 = ar.ReadLong();
}

void CSimulation::WriteWindowRecord(platform::Archive& ar) const {
  ar.WriteLong(record.w1);
  ar.WriteLong(record.w2);
  if (!HasWideWindowRecord()) return;
  ar.WriteLong(record.w3);
  ar.WriteLong(record.w4);
}

void CSimulation::ReadExtension(platform::Archive& ar) {
  const int v = Context().fileVersionRead;
  CSimRecordSettings& x = record;
  x.x1 = ar.ReadLong();
  x.x2 = ar.ReadLong();
  if (v >= 141) {
    x.x3 = ar.ReadString();
    x.x4 = ar.ReadShort();
    x.x5 = ar.ReadString();
    x.x6 = ar.ReadLong();
    x.x7 = ar.ReadLong();
    // Read and dropped to keep the position; without it x8 and the values after it would each be
    // taken one place early.
    ar.ReadLong();
    x.x8 = ar.ReadLong();
    x.x9 = ar.ReadLong();
    x.x10 = ar.ReadLong();
    x.x11 = ar.ReadLong();
    x.x12 = ar.ReadString();
    x.x13 = ar.ReadString();
    x.x14 = ar.ReadLong();
  }
  if (v >= 142) {
    x.x15 = ar.ReadString();
    x.x16 = ar.ReadString();
    x.x17 = ar.ReadLong();
    x.x18 = ar.ReadLong();
    x.x19 = ar.ReadShort();
  }
  if (v >= 143) {
    x.x20 = ar.ReadLong();
    x.x21 = ar.ReadLong();
    x.x22 = ar.ReadLong();
  }
  if (v >= 146) x.x23 = ar.ReadLong();
}

namespace {

// Settings 3 and 4 of a record from version 58 on, written or read; false when writing.
bool SerializeSettings3And4(platform::Archive& ar, int v, CSimRecordSettings& record) {
  if (ar.IsStoring()) {
    if (v >= 58) {
      ar.WriteLong(record.s3);
      ar.WriteLong(record.s4);
    }
    return false;
  }
  if (v >= 58) {
    record.s3 = ar.ReadLong();
    record.s4 = ar.ReadLong();
  }
  return true;
}

}  // namespace

void CDCsens::SerializeAdditions(platform::Archive& ar, int) {
  // Nothing is stored for this class. After a read, these fixed values replace what the common
  // record gave.
  if (ar.IsStoring()) return;
  record.s3 = 0;
  record.s1 = 0;
  record.s4 = 1;
}

void CACsens::SerializeAdditions(platform::Archive& ar, int v) {
  // The stored pair is read only to move past it, since the fixed values below overwrite it.
  if (!SerializeSettings3And4(ar, v, record)) return;
  record.s3 = 0;
  record.s4 = 1;
  record.s1 = 1;
}

void CMonteCarlo_op::SerializeAdditions(platform::Archive& ar, int v) {
  if (!SerializeSettings3And4(ar, v, record)) return;
  record.s4 = 1;
  record.s3 = 0;
}

void CACdisto::SerializeAdditions(platform::Archive& ar, int v) {
  if (ar.IsStoring()) {
    ar.WriteLong(extraValue);
    return;
  }
  // A stored 5 becomes 1 and a 0 stays 0; before version 36 there is no such value and 1 is
  // assumed.
  extraValue = v >= 36 ? (ar.ReadLong() != 0 ? 1 : 0) : 1;
}

void CFourier::SerializeAdditions(platform::Archive& ar, int v) {
  if (ar.IsStoring()) {
    ar.WriteShort(-1);
    ar.WriteString("");
    ar.WriteString("");
    // These go out as 16-bit values, so they must lie between -32768 and 32767 to come back
    // unchanged.
    ar.WriteShort(static_cast<std::int16_t>(record.s3));
    ar.WriteShort(static_cast<std::int16_t>(record.s4));
    return;
  }
  if (v < 38) return;
  // The first three values are skipped; just the two settings after them are kept.
  ar.ReadWord();
  ar.ReadString();
  ar.ReadString();
  record.s3 = ar.ReadShort();
  record.s4 = ar.ReadShort();
}

void CACnoise::SerializeAdditions(platform::Archive& ar, int v) {
  if (ar.IsStoring()) {
    ar.WriteString(extraText);
    return;
  }
  if (v >= 54) extraText = ar.ReadString();
}

// ---------------------------------------------------------------- set-up

void CSimIF::Serialize(platform::Archive& ar) {
  // Makes the two versions equal when storing, so the single v below steers both directions.
  if (ar.IsStoring()) Context().fileVersionRead = Context().fileVersionWritten;
  const int v = Context().fileVersionRead;
  auto own = [&](std::initializer_list<int> kinds) {
    // The kinds are listed in file order, not by number. Each must already have an object in
    // byKind; 27 alone is created here when absent.
    for (int kind : kinds) byKind[kind]->Serialize(ar);
  };
  // Transfer function, sensitivity, AC sweep, noise, pole-zero, first distortion, transient,
  // Fourier after the DC sweep.
  own({1, 14, 15, 2, 10, 13, 4, 3, 12});
  if (v >= 8) own({17, 18});
  if (v >= 10) own({0});
  if (v >= 33) own({20});
  if (v >= 35) own({23, 24, 25, 26});
  if (v >= 37) own({22});
  if (v >= 39) {
    if (!byKind[27]) {
      auto* made = new CACsens;
      made->owner = this;
      made->Retain();
      made->BuildParameters();
      analyses.push_back(made);
      // The same object is now in analyses and in byKind, so the call below fills the one that the
      // set-up keeps.
      byKind[27] = made;
    }
    own({27});
  }
  if (v >= 116) own({28});
  if (ar.IsStoring()) {
    if (v >= 43)
      for (const std::string& text : recordTexts) ar.WriteString(text);
    for (std::int32_t setting : recordSettings) ar.WriteLong(setting);
    // A fixed value that holds a place before the options; the reader drops it.
    ar.WriteLong(1);
    WriteValues(ar, options);
    return;
  }
  if (v >= 43)
    for (std::string& text : recordTexts) text = ar.ReadString();
  for (std::int32_t& setting : recordSettings) setting = ar.ReadLong();
  ar.ReadLong();
  ClearOptionList();
  try {
    ReadOwnedValues(ar, options);
  } catch (...) {
    // A failed read leaves the option list cleared and loadError set, and the exception goes on to
    // the caller.
    ClearOptionList();
    Context().loadError = true;
    throw;
  }
  // Up to version 63 the options get their ids by position: the option at k takes the id of the
  // settable option at k. A null entry is skipped but still uses up its position, and the shorter
  // list ends the loop.
  if (v > 63) return;
  const auto settable = ControlSettableOptions();
  for (std::size_t k = 0; k < options.size() && k < settable.size(); ++k)
    if (options[k]) options[k]->SetParamIndex(settable[k]->id);
}

}  // namespace skemora
