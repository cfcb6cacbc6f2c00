#pragma once
// A quantity the host plots or lists (a node voltage, a branch current, an expression, a
// digital signal): its texts, its index signal, its shared data and its settings.
#include <array>
#include <cfloat>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "skemora/CElementInList.h"

namespace skemora {

// A vector of values that signals share.
struct TSignalVector {
  std::vector<double> values;
};

// An expression's evaluated result; it may supply a vector of its own.
struct TSignalResult {
  std::vector<double> values;
  std::shared_ptr<TSignalVector> supplied;
  // A private copy, the supplied vector copied too.
  std::shared_ptr<TSignalResult> Copy() const;
};

class TSignal : public CElementInList {
  SKEMORA_DECLARE_CLASS(TSignal)

 public:
  TSignal() = default;
  // Every text, setting and double; a share of the index signal; private copies of the data
  // (the own vector the copied result's when it supplies one); an empty index name becomes
  // the index signal's name.
  TSignal(const TSignal& other);
  TSignal& operator=(const TSignal&) = delete;
  ~TSignal() override;
  CElementInList* Clone() const override { return new TSignal(*this); }
  // The list element's compact form of older files: ReadLegacyArchive.
  void ReadCompact(platform::Archive& ar) override { ReadLegacyArchive(ar); }

  // Binds the signal to an index signal, taking a share of it (null: none, the name emptied).
  // A signal without one is never bound to itself.
  void SetIndexSignal(TSignal* index);
  TSignal* GetIndexSignal() const { return index_; }
  // The values: the stored vector's with the stored-data flag, else the own vector's, else
  // the result's; 0 without them.
  int GetDataLength() const;
  // On: the cleared flag, the legacy setting 0, and an unshared signal lets go of its result
  // and own vector. Off: the cleared flag only.
  virtual void SetCleared(bool cleared);
  virtual void SetDisplayFirst(int value) { displayFirst = static_cast<std::uint8_t>(value); }
  virtual void SetDisplaySecond(int value) { displaySecond = static_cast<std::uint8_t>(value); }
  virtual bool IsDigital() const { return false; }
  // Private copies of the shared data; the update mark set.
  virtual void MakeDataPrivate();
  // The unit label from the leading text of the expression ("V(out)" gives "(V)", "i(r1)"
  // "(Amp)", "db(v(a))" "(db-V)"); a text that matches no rule leaves it as it was.
  void SetUnitLabel(std::string_view expression);
  // A word into the legacy setting, then two texts of a word's length each, read and dropped.
  void ReadLegacyArchive(platform::Archive& ar);

  // The signal's record in a stored result set, at the file version V (the version read, or
  // the one written when storing): the list element's, the title (name), the source object,
  // signalWord1 to signalWord5; state (a dword: 0 false, 1 true, other values leave it) when
  // the object's stored schema is 4 or none is given (always written); from V 12 the
  // expression (a CVirtualExpression; from V 20 after a dword presence flag, 0 for none);
  // spiceName (an empty displayName takes it), the colour as three words, the unit, style;
  // from V 91 signalText1 and signalText2; signalWord6 from V 113, signalWord7 from V 114,
  // signalWord8 from V 116; from V 118 signalText3, signalText4 and signalReal. The source
  // and the expression are kept with one share each; a failure ends the read.
  void Serialize(platform::Archive& ar) override;
  // Links the signal to the result set that holds it (not shared: the result outlives it)
  // and takes the result's title; a source it kept is let go. UnlinkResult forgets a result
  // that goes first.
  void LinkToResult(const platform::ArchiveObject* holder, const std::string& title);
  void UnlinkResult(const platform::ArchiveObject* holder);
  // Linked to a result: one it holds (its source) or the one that holds it.
  bool IsLinked() const { return source || linkedResult; }
  const platform::ArchiveObject* GetLinkedResult() const { return linkedResult; }

  std::string name;
  std::string expression;
  std::string indexName;
  std::string unitLabel;
  std::array<std::string, 7> otherTexts;
  std::shared_ptr<TSignalResult> result;
  std::shared_ptr<TSignalVector> vector;
  std::shared_ptr<TSignalVector> stored;
  std::uint8_t useStored = 0;
  std::uint8_t displayFirst = 0;
  std::uint8_t displaySecond = 0;
  std::uint8_t cleared = 0;
  std::uint8_t updateMark = 1;
  std::int16_t legacySetting = 1;
  // Empty ranges: the maximum at the lowest double, the minimum at the highest.
  double firstMax = -DBL_MAX, firstMin = DBL_MAX;
  double secondMax = -DBL_MAX, secondMin = DBL_MAX;
  double thirdMin = DBL_MAX, thirdMax = -DBL_MAX;
  std::array<double, 4> marks{-99999.0, -99999.0, -99999.0, -99999.0};
  double scale = -1.0;
  std::array<double, 3> offsets{};
  std::int32_t color = 0;
  std::int32_t style = 1;
  std::int32_t axis = -1;
  std::array<std::uint8_t, 16> reserved{};

  // The stored result set's fields.
  platform::ArchiveObject* source = nullptr;      // one share
  platform::ArchiveObject* expressionNode = nullptr;  // one share
  std::array<std::int16_t, 8> signalWords{};      // signalWord1 at 0 ... signalWord8 at 7
  bool state = false;
  std::string spiceName;
  std::string displayName;
  std::string resultTitle;
  std::array<std::string, 4> signalTexts;  // signalText1 at 0 ... signalText4 at 3
  double signalReal = 0;

 private:
  TSignal* index_ = nullptr;
  const platform::ArchiveObject* linkedResult = nullptr;  // not shared
};

}  // namespace skemora
