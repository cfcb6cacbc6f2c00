#pragma once
// The memory models: ROMs of 32x8, 256x32 and 4Kx8 and RAMs of 16x4, 1024x8 and 4Kx8.
//
// A contents text lists address/value records of hexadecimal numbers (either case, no
// prefix), an address then its value on the same line, separated by blanks or tabs. Before a
// record blanks, tabs, line ends and commas are skipped, and ";" or "'" there starts a comment
// to the end of the line; a ";" right after a value only ends it. A number ends at a blank, a
// tab, a line end or ";". Numbers are compared whole with the class's limits. Faults are shown
// as "<text> at (or above) line <n>": "Illegal Character." (no number where one must begin)
// and "Illegal Character" (a stray character in a number) end the parse; "Illegal Address."
// and "Illegal content value." skip the record. A word of -1 is unknown.
//
//   ROM   (A0.., EN, Out0..): EN 1 and a known address drive the word (strength 3); EN 0
//         releases the outputs (-1, strength 1); anything else drives -1. The 4Kx8's EN is
//         active low. Its contents come from the text, the contents file or the database.
//   RAM   (A0.., G1, Read/Write, In0.., Out0..): G1 0 releases the outputs; G1 1 with
//         Read/Write 1 reads the cell, with Read/Write 0 writes the data inputs into it (an
//         unknown or undriven input stores an unknown word); G1 or Read/Write unknown drives -1.
//         Reset fills the cells by the initial-contents mode: 0 zeros, 1 ones, 2 unknown (a new
//         RAM), 3 pseudo-random (the same on every run), 4 the initial words of the text.
// A model missing a pin of its class is reported once per run and not evaluated.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "skemora/DigitalDeviceTable.h"
#include "skemora/TDevModel.h"

namespace skemora {

inline constexpr std::string_view kMemoryNullFile = "null file pointer";
inline constexpr std::string_view kRomPinsMissing = "One or more pins on the ROM are not defined.";
inline constexpr std::string_view kRamPinsMissing = "One or more pins on the RAM are not defined.";
inline constexpr const char* kRomRestoreFailed = "exception in TROM::RestoreDB(long ownerID";
inline constexpr const char* kRomUpdateFailed = "Update failed in TROM::StoreDB";
inline constexpr const char* kRomStoreFailed = "Error storing behavior in TROM::StoreDB";

// The words of a contents text, each -1 unless a valid record sets it (a later record of an
// address wins); the faults shown as above. False when a fault ended the parse.
bool ParseMemoryContents(std::string_view text, std::int64_t highestAddress,
                         std::int64_t highestValue, std::vector<std::int64_t>& words);
// The words other than -1 as a contents text, one "<address> <value>" line each (upper-case
// hexadecimal, "\r\n" line ends).
std::string MemoryContentsText(std::span<const std::int64_t> words);

class TCustomDev : public TDevModel {
  SKEMORA_DECLARE_CLASS(TCustomDev)

 public:
  CElementInList* Clone() const override { return new TCustomDev(*this); }
  // The device base's data, then the contents text and the contents file path.
  virtual void CopyMemoryData(const TCustomDev& other);
  virtual TCustomDev* CopyMemoryModelData(const TCustomDev& other) {
    CopyMemoryData(other);
    return this;
  }
  // Parses a contents text into the class's table; false (nothing changed) on the bases.
  virtual bool SetContentsFromText(const std::string& /*text*/) { return false; }
  // The contents file (a relative path against the circuit's folder; a regular file of at most
  // 1 MB) read and parsed; the contents text becomes the file's lines with "\r\n" ends. A file
  // that cannot be read shows "null file pointer" and changes nothing. The bases do nothing.
  virtual bool LoadContentsFile(const std::string& circuitFolder = {});
  // The circuit text's "Text" property: the contents text, parsed.
  void SetText(const std::string& text) override;
  // The device base's archive record, then the two strings (read from version 47 on).
  void Serialize(platform::Archive& ar) override;

  // The class's words and highest address and value; 0 words on the bases.
  virtual std::int64_t HighestAddress() const { return -1; }
  virtual std::int64_t HighestValue() const { return -1; }

  std::string contentsText;
  std::string contentsFilePath;

 protected:
  // The contents file read under the data-file rule; false (the message shown) when it cannot
  // be.
  bool ReadContentsFile(const std::string& circuitFolder, std::string& text) const;
};

class TROM : public TCustomDev {
  SKEMORA_DECLARE_CLASS(TROM)

 public:
  TROM() = default;
  // Under the library editor's rules the copy's contents file path ([PathName]) is empty.
  TROM(const TROM& other);
  CElementInList* Clone() const override { return new TROM(*this); }
  bool SetContentsFromText(const std::string& text) override;
  bool LoadContentsFile(const std::string& circuitFolder = {}) override;
  std::string ExtraPropertyText() const override;
  // The device base's property lines, then "(property Text", the contents text and ")" on
  // lines of their own when its parentheses balance.
  std::string GetEdifProperties() const override;
  // The password when the circuit asks one, then "ROM properties" on a clone; on OK a clone
  // of the edited model with the form's texts replaces this one in the part.
  void EditProperties(CCktDoc* doc, CPart* forPart, CBehavior** out) override;
  // Before version 47 the device base and the contents text alone; then TCustomDev's record.
  // The text is parsed after reading.
  void Serialize(platform::Archive& ar) override;
  // The contents text in the parts database's [File Based Subcircuit] row of the model, stored
  // in one transaction with the digital model's rows.
  bool StoreDB(std::int16_t editMode) override;
  bool RestoreDB(std::int64_t id, bool positioned) override;
  using CDigitalModel::RestoreDB;

  std::vector<std::int64_t> words;
  // The [File Based Subcircuit] row's id (-1 before a store or restore).
  std::int32_t contentsRowID = -1;
};

class TRAM : public TCustomDev {
  SKEMORA_DECLARE_CLASS(TRAM)

 public:
  CElementInList* Clone() const override { return new TRAM(*this); }
  // TCustomDev's record and the contents text once more.
  void Serialize(platform::Archive& ar) override;
};

// A RAM of the sizes below: its cells, its initial words and its initial-contents mode.
class TSizedRAM : public TCustomDev {
 public:
  bool SetContentsFromText(const std::string& text) override;
  bool LoadContentsFile(const std::string& circuitFolder = {}) override;
  void Reset(CCktDoc* doc, QPainter* dc, bool noQueue) override;
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
  // The circuit text's initMode and, in mode 4, the initial words as a "Text" property.
  std::string ExtraPropertyText() const override;
  bool SetTextProperty(std::string_view key, const std::string& text) override;
  // TCustomDev's record, then the mode as a 16-bit integer.
  void Serialize(platform::Archive& ar) override;

  // Words of dataBits bits; the RAM 16x4 keeps them bit by bit in bits.
  std::vector<std::int64_t> cells;
  std::vector<std::int64_t> initialWords;
  std::int32_t initMode = 2;

 protected:
  TSizedRAM(int addressBits, int dataBits);
  TSizedRAM(const TSizedRAM& other);
  int addressBits_;
  int dataBits_;
};

class TRAM16x4 : public TSizedRAM {
  SKEMORA_DECLARE_CLASS(TRAM16x4)

 public:
  TRAM16x4() : TSizedRAM(4, 4) {}
  CElementInList* Clone() const override { return new TRAM16x4(*this); }
  std::int64_t HighestAddress() const override { return 15; }
  std::int64_t HighestValue() const override { return 15; }
  bool LoadContentsFile(const std::string& circuitFolder = {}) override;
  void Reset(CCktDoc* doc, QPainter* dc, bool noQueue) override;
  void Evaluate(CCktDoc* doc, QPainter* dc) override;

  // Each cell's four bit levels, bit 0 first.
  std::array<std::array<std::int32_t, 4>, 16> bits{};
};

class TRAM1024 : public TSizedRAM {
  SKEMORA_DECLARE_CLASS(TRAM1024)

 public:
  TRAM1024() : TSizedRAM(10, 8) {}
  CElementInList* Clone() const override { return new TRAM1024(*this); }
  std::int64_t HighestAddress() const override { return 1023; }
  std::int64_t HighestValue() const override { return 255; }
};

class TRAM4K : public TSizedRAM {
  SKEMORA_DECLARE_CLASS(TRAM4K)

 public:
  TRAM4K() : TSizedRAM(12, 8) {}
  CElementInList* Clone() const override { return new TRAM4K(*this); }
  std::int64_t HighestAddress() const override { return 4095; }
  std::int64_t HighestValue() const override { return 255; }
};

class TROM32 : public TROM {
  SKEMORA_DECLARE_CLASS(TROM32)

 public:
  TROM32();
  CElementInList* Clone() const override { return new TROM32(*this); }
  std::int64_t HighestAddress() const override { return 31; }
  std::int64_t HighestValue() const override { return 255; }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

class TROM256 : public TROM {
  SKEMORA_DECLARE_CLASS(TROM256)

 public:
  TROM256();
  CElementInList* Clone() const override { return new TROM256(*this); }
  std::int64_t HighestAddress() const override { return 255; }
  std::int64_t HighestValue() const override { return 4294967295; }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
  // Before version 90 the "En" pin is read inverted.
  void Serialize(platform::Archive& ar) override;
};

class TROM4K : public TROM {
  SKEMORA_DECLARE_CLASS(TROM4K)

 public:
  TROM4K();
  CElementInList* Clone() const override { return new TROM4K(*this); }
  std::int64_t HighestAddress() const override { return 4095; }
  std::int64_t HighestValue() const override { return 255; }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
  void Serialize(platform::Archive& ar) override;
};

// The rows of the six in the device table.
std::span<const DigitalDeviceRow> MemoryDeviceRows();

}  // namespace skemora
