#pragma once
// A stored result set of an old circuit file: its signals, its analysis and its display
// settings. The circuit reader makes one holder per analysis kind with that kind's index,
// reads its record and deletes it; the results holder of a plotted-results block keeps the one
// it reads. The control never shows or evaluates what it holds.
//
// Archive form at the file version V (the version read, or the one written when storing):
//   the signals (an object array of TSignal); two fonts (not kept); the analysis object;
//   graphable, showText (dwords); the result number (word); the title; the kind (word, written
//   from the index, skipped when read); showTextCopy;
//   V below 91: three dwords (0), the colour as three words, four old texts and a dword (read
//   and dropped); setting1; V below 91: a word (0), setting2, setting3; logX; setting4;
//   V below 91: a text (empty); setting5, setting6; V below 91: three dwords (0);
//   V above 35: setting7, setting8; V 70 to 90: two 16-byte records (read and dropped);
//   V above 71: settingFlag (word); V 75 and 76, read only: a word, and at 76 a dword;
//   V above 114: the entry table (a dword count, then per entry a name, a text and a real, and
//   from V 117 a flag word and a count, a dword from V 119, a word at 117 and 118).
//
// Reading: entries of files before 117 get the flag 1 and the count 0; an entry's value reads
// as the decimal text of the real's integer part. Each signal is linked to this result and
// takes its title when V is below 90 or when it has no link yet. Below 116 a result of kind 27
// holds an AC sensitivity analysis assigned from the one read. The analysis read becomes the
// holder's own (no document, no set-up: nothing is copied elsewhere). Last, pointCount is the
// data length of the first signal marked as x axis (signalWord4), else the holder's.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "skemora/CElementInList.h"
#include "skemora/ClassRegistry.h"

namespace skemora {

class CSimulation;
class TSignal;

inline constexpr int kAcSensitivityKind = 27;

class CSimulationResult : public CElementInList {
  SKEMORA_DECLARE_CLASS(CSimulationResult)

 public:
  // The holder of one analysis kind's stored results: no analysis, no document.
  explicit CSimulationResult(std::int16_t kindIndex = 30);
  CSimulationResult(const CSimulationResult&) = delete;
  CSimulationResult& operator=(const CSimulationResult&) = delete;
  // Lets its signals and analysis go; signals that outlive it lose their link to it.
  ~CSimulationResult() override;

  void Serialize(platform::Archive& ar) override;

  // The data length of the index signal: the first signal marked as x axis, else the first
  // entry of the list; 0 without signals.
  int GetPointCount() const;
  TSignal* GetIndexSignal() const;

  std::int16_t kindIndex;
  std::vector<TSignal*> signalList;  // one share each
  CSimulation* analysis = nullptr;   // one share
  std::int32_t graphable = 0;
  std::int32_t showText = 0;
  std::int16_t resultNumber = 0;
  std::string title;
  std::int32_t showTextCopy = 0;
  std::uint32_t color = 0;              // 0x00BBGGRR
  std::array<std::string, 4> oldTexts;  // written, not kept when read
  std::int32_t oldSetting = 0;
  std::int32_t setting1 = 0, setting2 = 0, setting3 = 0, logX = 0, setting4 = 0;
  std::int32_t setting5 = 0, setting6 = 0, setting7 = 0, setting8 = 0;
  bool settingFlag = false;
  std::vector<std::string> entryNames;
  std::vector<std::string> entryTexts;
  std::vector<std::string> entryValues;  // texts of numbers
  std::vector<std::int16_t> entryFlags;
  std::vector<std::int32_t> entryCounts;
  int pointCount = 0;
};

}  // namespace skemora
