#pragma once
// The legacy results holder: one plotted-results block of an old binary circuit file (fonts,
// colours, axis values, plot list, text fields). The control shows no results itself; it reads
// these blocks byte for byte so that what follows them is read from the right place, and keeps
// the analysis and graph kinds the circuit reader asks for.
//
// Reading. Serialize reads the block at the version word it starts with; that word becomes the
// file version being read (Context().fileVersionRead) for everything after it, the extension
// readers included. A version outside 10..500 asks whether the file is of the right type; No
// ends the block at once. A broken block (short file, bad object) shows "Crashed while
// serializing simulation results document". Either way the block sets Context().abortOpen and
// returns normally: the archive then stands at no sensible place, so the circuit reader checks
// the flag after each holder and abandons the file. The block is never written.
//
// Ownership: the holder owns what it read (results object, object array, plot list, text
// fields) and frees it when it goes. Its use count is the element base's (AddRef is Retain).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "skemora/CElementInList.h"
#include "skemora/CMyObArray.h"
#include "skemora/CTextField.h"
#include "skemora/CValue.h"
#include "common/fonts/FontChoice.h"

namespace skemora {

inline constexpr const char* kResultsVersionQuestion =
    "File version for Zantrax 2 simulation results document seems incorrect.  Are you sure that "
    "this is the correct document type? (no will abort the open operation)";
inline constexpr const char* kResultsCrashMessage =
    "Crashed while serializing simulation results document";

class CGraphDoc : public CElementInList {
  SKEMORA_DECLARE_CLASS(CGraphDoc)

 public:
  // Everything empty, use count 0; becomes the most recently made holder.
  CGraphDoc();
  CGraphDoc(const CGraphDoc&) = delete;
  CGraphDoc& operator=(const CGraphDoc&) = delete;
  ~CGraphDoc() override;

  // Loading only; a storing archive gets nothing.
  void Serialize(platform::Archive& ar) override;

  void AddRef() { Retain(); }

  // Later fields of the holders of a results list, read by the circuit reader once every
  // holder was read; each reads only at the file versions that hold it. Archive errors pass
  // to the caller.
  void ReadExtension128(platform::Archive& ar);
  void ReadExtension140(platform::Archive& ar);
  void ReadExtension150(platform::Archive& ar);

  bool IsModified() const { return modified_; }
  void SetModifiedFlag(bool modified) { modified_ = modified; }

  // What the simulation set-up tells kept graph documents apart by.
  std::int16_t kind = 0;
  std::int32_t key = 0;
  std::int16_t keptFlag = 0;

  // 0 to 4, from the kind flags (stored as flag 4, flag 0/3, flag 2, flag 1).
  std::int32_t graphKind = 0;
  std::array<std::int32_t, 4> kindFlags{};
  // Set by the circuit reader.
  std::int16_t analysisCode = 0;

  // Only in blocks before version 94; owned.
  platform::ArchiveObject* results = nullptr;

  std::array<common::LogFont, 6> fonts{};
  std::array<common::LogFont, 2> furtherFonts{};
  // Colours 1..5, C6 (also kept in colour6Copy), C7, E4, E5, E9; 0x00BBGGRR.
  std::array<std::uint32_t, 5> colours{};
  std::uint32_t colour6 = 0, colour6Copy = 0, colour7 = 0;
  std::uint32_t extColour4 = 0, extColour5 = 0, extColour9 = 0;

  double r1 = 0, r2 = 0, r3 = 0, r4 = 0;
  bool w1 = false, w5 = false;
  std::int32_t w2 = 0, w3 = 0, w4 = 0, w8 = 0, w12 = 0;
  std::uint16_t w6 = 0, w7 = 0, w9 = 0, w10 = 0, w11 = 0;
  std::array<std::uint32_t, 21> d{};  // D1..D20 at their numbers
  std::array<std::uint32_t, 4> p1p2{};
  std::string t1, t2, t3;
  std::array<CValue, 4> values;

  std::int32_t e1 = 0;
  bool e2 = false, e3 = false;
  std::uint32_t e6 = 0, e7 = 0, e8 = 0;

  // Objects of the object array (owned); the plot list, each element at its index with the
  // one use the list lets go.
  std::vector<platform::ArchiveObject*> objects;
  CMyObArray plotList;
  // The graph's text-field lists 1..3 (owned).
  std::array<std::vector<CTextField*>, 3> textFields;

  // Created empty and never read.
  std::vector<std::string> strings;

 private:
  bool destroying_ = false;  // set while the destructor runs, for holders named in a cycle
  void ReadBlock(platform::Archive& ar, int v);

  bool modified_ = false;
  std::int32_t flagA_ = 1, flagB_ = 1;
};

}  // namespace skemora
