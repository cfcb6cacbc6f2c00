/*
 * Moves one stored result set between an archive and memory: its signals, its analysis and a run
 * of settings. A single routine walks the fields in both directions, so the order of its calls is
 * the record's layout, and the file version in the model context decides which fields are present.
 * The signals and the analysis are held by share and given back on destruction. Once the fields
 * are loaded, the signals are linked to this set and the point count is worked out from them.
 */
#include "skemora/connectivity/legacy/CSimulationResult.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "common/fonts/FontChoice.h"
#include "skemora/ArchiveFields.h"
#include "skemora/FontRecords.h"
#include "skemora/ModelContext.h"
#include "skemora/SharedRecord.h"
#include "skemora/TSignal.h"
#include "skemora/connectivity/simulate.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(CSimulationResult, "CElementInList")

namespace {

using platform::Archive;

// Written as zero, read and dropped.
void Zeros(Archive& ar, int dwords) {
  for (int k = 0; k < dwords; ++k)
    if (ar.IsStoring())
      ar.WriteLong(0);
    else
      ar.ReadLong();
}

// The decimal text of a real's integer part ("0" for what no integer holds).
std::string IntegerText(double value) {
  // The bound lies just under the largest long long, about 9.22e18, because converting a larger
  // real is undefined. So -3.9 gives "-3" and a NaN gives "0".
  if (!std::isfinite(value) || std::fabs(value) >= 9.2e18) return "0";
  return std::to_string(static_cast<long long>(std::trunc(value)));
}

// The least bytes one entry of the table takes: two empty texts and a real.
constexpr std::size_t kLeastEntryBytes = 1 + 1 + 8;

}  // namespace

CSimulationResult::CSimulationResult(std::int16_t index) : kindIndex(index) {}

CSimulationResult::~CSimulationResult() {
  for (TSignal* signal : signalList)
    if (signal) {
      // Unlinked first, while this set's share still keeps the signal alive.
      signal->UnlinkResult(this);
      signal->Release();
    }
  if (analysis) analysis->Release();
}

// Prefers the first signal whose fourth word is set, then the first one present; null when the
// list has none.
TSignal* CSimulationResult::GetIndexSignal() const {
  for (TSignal* signal : signalList)
    if (signal && signal->signalWords[3] != 0) return signal;
  for (TSignal* signal : signalList)
    if (signal) return signal;
  return nullptr;
}

int CSimulationResult::GetPointCount() const {
  const TSignal* index = GetIndexSignal();
  return index ? index->GetDataLength() : 0;
}

void CSimulationResult::Serialize(Archive& ar) {
  const ModelContext& context = Context();
  const int v = ar.IsStoring() ? context.fileVersionWritten : context.fileVersionRead;

  // The signals, each with one share.
  if (ar.IsStoring()) {
    ar.WriteObjectArray(
        std::vector<const platform::ArchiveObject*>(signalList.begin(), signalList.end()));
  } else {
    // The list is emptied before the shares go back, so a read that fails below leaves no released
    // pointer for the destructor.
    for (TSignal* signal : std::exchange(signalList, {}))
      if (signal) signal->Release();
    const std::uint32_t n = ar.ReadCount(2);  // a reference takes at least a word
    signalList.reserve(n);
    for (std::uint32_t k = 0; k < n; ++k)
      signalList.push_back(static_cast<TSignal*>(ReadSharedReference(ar, &TSignal::StaticClass())));
  }
  // Two fonts, not kept.
  for (int k = 0; k < 2; ++k) {
    common::LogFont font{};
    SerializeLogFont(ar, font);
  }
  // The analysis, the holder's own.
  if (ar.IsStoring()) {
    ar.WriteObject(analysis);
  } else {
    if (analysis) std::exchange(analysis, nullptr)->Release();
    analysis = static_cast<CSimulation*>(ReadSharedReference(ar, &CSimulation::StaticClass()));
  }
  SerializeField(ar, graphable);
  SerializeField(ar, showText);
  SerializeField(ar, resultNumber);
  SerializeField(ar, title);
  // A copy takes the stored kind, so kindIndex keeps its value for the sensitivity test at the
  // end.
  std::int16_t kind = kindIndex;
  SerializeField(ar, kind);  // skipped when read
  SerializeField(ar, showTextCopy);
  if (v < 91) {
    Zeros(ar, 3);
    if (ar.IsStoring())
      WriteColorRecord(ar, color);
    else
      ReadColorRecord(ar, color);
    // Copies again: the old texts and setting are written from the members, but a read leaves the
    // members as they were.
    std::array<std::string, 4> texts = oldTexts;
    for (std::string& text : texts) SerializeField(ar, text);
    std::int32_t setting = oldSetting;
    SerializeField(ar, setting);
  }
  SerializeField(ar, setting1);
  if (v < 91) {
    std::int16_t zero = 0;
    SerializeField(ar, zero);
    SerializeField(ar, setting2);
    SerializeField(ar, setting3);
  }
  SerializeField(ar, logX);
  SerializeField(ar, setting4);
  if (v < 91) {
    std::string empty;
    SerializeField(ar, empty);
  }
  SerializeField(ar, setting5);
  SerializeField(ar, setting6);
  if (v < 91) Zeros(ar, 3);
  if (v > 35) {
    SerializeField(ar, setting7);
    SerializeField(ar, setting8);
  }
  if (v >= 70 && v <= 90) {
    if (ar.IsStoring()) {
      for (std::int32_t k : {0, 1, 2, 3, 3, 2, 1, 0}) ar.WriteLong(k);
    } else {
      // Eight longs of four bytes, the same run that storing writes.
      ar.Skip(32);
    }
  }
  if (v > 71) {
    std::int16_t flag = settingFlag ? 1 : 0;
    SerializeField(ar, flag);
    settingFlag = flag != 0;
  }
  if (ar.IsLoading() && (v == 75 || v == 76)) {
    ar.ReadWord();
    if (v == 76) ar.ReadDword();
  }
  if (v > 114) {
    if (ar.IsStoring()) {
      // The names set the number of entries; a shorter column is filled with an empty text, 0,
      // flag 1 or count 0.
      const std::size_t n = entryNames.size();
      ar.WriteLong(static_cast<std::int32_t>(n));
      for (std::size_t k = 0; k < n; ++k) {
        ar.WriteString(entryNames[k]);
        ar.WriteString(k < entryTexts.size() ? entryTexts[k] : std::string());
        ar.WriteDouble(k < entryValues.size() ? std::strtod(entryValues[k].c_str(), nullptr) : 0.0);
        if (v >= 117) {
          ar.WriteShort(k < entryFlags.size() ? entryFlags[k] : 1);
          const std::int32_t count = k < entryCounts.size() ? entryCounts[k] : 0;
          if (v >= 119)
            ar.WriteLong(count);
          else
            ar.WriteShort(static_cast<std::int16_t>(count));
        }
      }
    } else {
      const std::size_t at = ar.Position();
      const std::int32_t n = ar.ReadLong();
      // The sign is tested before the cast. With 95 bytes left at most 9 entries pass, so a
      // damaged count cannot start a huge loop.
      if (n < 0 || static_cast<std::size_t>(n) > ar.BytesLeft() / kLeastEntryBytes)
        throw platform::ArchiveError(
            platform::ArchiveError::Cause::EndOfFile,
            "entry table of " + std::to_string(n) + " entries exceeds the bytes left", at);
      entryNames.clear();
      entryTexts.clear();
      entryValues.clear();
      entryFlags.clear();
      entryCounts.clear();
      for (std::int32_t k = 0; k < n; ++k) {
        entryNames.push_back(ar.ReadString());
        entryTexts.push_back(ar.ReadString());
        // The fraction is dropped here: a stored 4.7 is kept as "4".
        entryValues.push_back(IntegerText(ar.ReadDouble()));
        std::int16_t flag = 1;
        std::int32_t count = 0;
        if (v >= 117) {
          flag = ar.ReadShort();
          count = v >= 119 ? ar.ReadLong() : ar.ReadShort();
        }
        entryFlags.push_back(flag);
        entryCounts.push_back(count);
      }
    }
  }
  if (ar.IsStoring()) return;

  // Runs after the title has been read, since the link is given it. Before version 90 a signal is
  // linked even if it already has a link.
  for (TSignal* signal : signalList)
    if (signal && (v < 90 || !signal->IsLinked())) signal->LinkToResult(this, title);
  // Before version 116 the sensitivity kind gets a CACsens filled from the analysis read. The old
  // analysis is released last, after its contents have been assigned.
  if (v < 116 && kindIndex == kAcSensitivityKind && analysis) {
    auto* sensitivity = new CACsens;
    sensitivity->Assign(*analysis);
    sensitivity->Retain();
    std::exchange(analysis, sensitivity)->Release();
  }
  pointCount = GetPointCount();
}

}  // namespace skemora
