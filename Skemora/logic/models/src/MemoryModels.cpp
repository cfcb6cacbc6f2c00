/*
 * Simulates ROMs and RAMs whose contents are kept as text and parsed into words, with -1 for an
 * unknown word. A text arrives from a file, a circuit record or an edit, and SetContentsFromText
 * turns it into a ROM's words or a RAM's initial words, which Reset may then copy into the cells.
 * Evaluate looks the pins up by the names MemoryPinNames builds, reads address and control levels,
 * and drives the outputs at strength 3, or at 1 when the device is not enabled or is being
 * written.
 */
#include "skemora/MemoryModels.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <tuple>

#include "platform/Messages.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/LegacyRecordFailure.h"
#include "skemora/ModelContext.h"
#include "skemora/PldEquationReader.h"
#include "skemora/TModelPin.h"
#include "skemora/TPLDmodel.h"
#include "skemora/TextFiles.h"
#include "common/SexprTokens.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(TCustomDev, "TDevModel")
SKEMORA_IMPLEMENT_CLASS(TROM, "TCustomDev")
SKEMORA_IMPLEMENT_CLASS(TRAM, "TCustomDev")
SKEMORA_IMPLEMENT_CLASS(TROM32, "TROM")
SKEMORA_IMPLEMENT_CLASS(TROM256, "TROM")
SKEMORA_IMPLEMENT_CLASS(TROM4K, "TROM")
SKEMORA_IMPLEMENT_CLASS(TRAM16x4, "TCustomDev")
SKEMORA_IMPLEMENT_CLASS(TRAM1024, "TCustomDev")
SKEMORA_IMPLEMENT_CLASS(TRAM4K, "TCustomDev")

namespace {

// The two strings of TCustomDev's record are in files from this version on.
constexpr int kContentsStringsVersion = 47;
// Before this version the "En" pin of the 256x32 and 4Kx8 ROMs was stored plain.
constexpr int kEnInvertedVersion = 90;

// The pin names must agree with those MemoryPinNames builds, or the lookup in Evaluate comes back
// incomplete and the memory reports missing pins. For the 32x8 ROM, 5 address and 8 data bits give
// A0 to A4, EN and Out0 to Out7.
constexpr DigitalDeviceRow kMemoryRows[] = {
    {4, "ROM32", "ROM 32x8",
     "A0 A1 A2 A3 A4 EN Out0@ot Out1@ot Out2@ot Out3@ot Out4@ot Out5@ot Out6@ot Out7@ot"},
    {50, "ROM256", "ROM 256x32",
     "A0 A1 A2 A3 A4 A5 A6 A7 EN Out0@ot Out1@ot Out2@ot Out3@ot Out4@ot Out5@ot Out6@ot "
     "Out7@ot Out8@ot Out9@ot Out10@ot Out11@ot Out12@ot Out13@ot Out14@ot Out15@ot Out16@ot "
     "Out17@ot Out18@ot Out19@ot Out20@ot Out21@ot Out22@ot Out23@ot Out24@ot Out25@ot "
     "Out26@ot Out27@ot Out28@ot Out29@ot Out30@ot Out31@ot"},
    {122, "ROM4K", "ROM 4Kx8",
     "A0 A1 A2 A3 A4 A5 A6 A7 A8 A9 A10 A11 EN@i Out0@ot Out1@ot Out2@ot Out3@ot Out4@ot "
     "Out5@ot Out6@ot Out7@ot"},
    {5, "RAM16", "RAM 16x4",
     "A0 A1 A2 A3 G1 Read/Write In0 In1 In2 In3 Out0@ot Out1@ot Out2@ot Out3@ot"},
    {54, "RAM1024", "RAM 1024x8",
     "A0 A1 A2 A3 A4 A5 A6 A7 A8 A9 G1 Read/Write In0 In1 In2 In3 In4 In5 In6 In7 Out0@ot "
     "Out1@ot Out2@ot Out3@ot Out4@ot Out5@ot Out6@ot Out7@ot"},
    {121, "RAM4K", "RAM 4Kx8",
     "A0 A1 A2 A3 A4 A5 A6 A7 A8 A9 A10 A11 G1 Read/Write In0 In1 In2 In3 In4 In5 In6 In7 "
     "Out0@ot Out1@ot Out2@ot Out3@ot Out4@ot Out5@ot Out6@ot Out7@ot"},
};

// The pin names a memory evaluates by, a table that lives as long as the program (the pin
// cache keys on its address): the address pins, then EN (ROM) or G1 and Read/Write and the
// data inputs (RAM), then the outputs.
struct PinNames {
  // Owns the characters that names points into, so it must not change once the views are taken.
  std::vector<std::string> text;
  std::vector<std::string_view> names;
};

// Builds the table for a shape on first use and returns the same one afterwards. Each table sits
// behind a unique_ptr, so its address holds while the outer vector grows.
const std::vector<std::string_view>& MemoryPinNames(int addressBits, int dataBits, bool ram) {
  static std::vector<std::unique_ptr<PinNames>> tables;
  static std::vector<std::tuple<int, int, bool>> keys;
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (keys[i] == std::tuple(addressBits, dataBits, ram)) return tables[i]->names;
  auto table = std::make_unique<PinNames>();
  for (int k = 0; k < addressBits; ++k) table->text.push_back("A" + std::to_string(k));
  if (ram) {
    table->text.push_back("G1");
    table->text.push_back("Read/Write");
    for (int k = 0; k < dataBits; ++k) table->text.push_back("In" + std::to_string(k));
  } else {
    table->text.push_back("EN");
  }
  for (int k = 0; k < dataBits; ++k) table->text.push_back("Out" + std::to_string(k));
  // The views are taken only after the last push_back, since a growing vector moves its strings
  // and would leave earlier views dangling.
  for (const std::string& name : table->text) table->names.emplace_back(name);
  keys.emplace_back(addressBits, dataBits, ram);
  tables.push_back(std::move(table));
  return tables.back()->names;
}

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
// The end of the text counts as an end, seen as '\0'. A comma does not: commas are skipped between
// records, but one directly after a digit is an illegal character.
bool EndsNumber(char c) { return c == '\0' || c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ';'; }

// The hexadecimal digits as a number; a value beyond 62 bits counts as the limit's overflow.
std::int64_t HexValue(std::string_view digits) {
  // Leading zeros go first so that padding does not count toward the length limit, and one digit
  // is always kept: "000" becomes "0".
  std::size_t first = 0;
  while (first + 1 < digits.size() && digits[first] == '0') ++first;
  digits.remove_prefix(first);
  // Fifteen hex digits are 60 bits and fit; anything longer becomes the largest value, which the
  // callers' range checks then refuse.
  if (digits.size() > 15) return INT64_MAX;
  std::int64_t value = 0;
  for (const char c : digits) {
    // Setting bit 0x20 lowers a letter, so 'A' and 'a' both give 10. IsHexDigit has already ruled
    // out other characters.
    const int d = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
    value = value * 16 + d;
  }
  return value;
}

void DriveWord(std::span<TModelPin* const> outputs, std::int64_t word, std::int32_t strength) {
  TDevModel::WriteBus(word, outputs);
  for (TModelPin* pin : outputs) pin->outputStrength = strength;
}

// The format must hold exactly one %lld. snprintf cuts a longer message at the buffer's size
// instead of overrunning it.
std::string Limit(const char* format, std::int64_t limit) {
  char text[96];
  std::snprintf(text, sizeof text, format, static_cast<long long>(limit));
  return text;
}

}  // namespace

bool ParseMemoryContents(std::string_view text, std::int64_t highestAddress,
                         std::int64_t highestValue, std::vector<std::int64_t>& words) {
  // Every word starts as -1, so an address the text does not mention stays unknown. With
  // highestAddress 3, the lines "0 1F" and "2 A" give 31, -1, 10, -1; a repeated address keeps its
  // last value. When false is returned, the records before the fault are already in words.
  words.assign(static_cast<std::size_t>(highestAddress + 1), -1);
  std::size_t pos = 0;
  int line = 1;
  // Reading past the end yields '\0', which lets the loops below stop without bounds tests of
  // their own. A '\0' inside the text ends it as well.
  const auto at = [&](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
  // A number from pos; false (the fault shown) when it does not begin or end as one must.
  const auto number = [&](std::int64_t& value) {
    if (!IsHexDigit(at(pos))) {
      ReportPldError("Illegal Character.", line);
      return false;
    }
    const std::size_t first = pos;
    while (IsHexDigit(at(pos))) ++pos;
    if (!EndsNumber(at(pos))) {
      ReportPldError("Illegal Character", line);
      return false;
    }
    value = HexValue(text.substr(first, pos - first));
    return true;
  };
  for (;;) {
    // Skips blanks, commas, line ends and comments up to the next record. The line count advances
    // only here, so the error messages depend on every '\n' passing through this loop.
    for (char c = at(pos); c != '\0'; c = at(pos)) {
      if (c == '\n') {
        ++line;
        ++pos;
      } else if (c == ' ' || c == '\t' || c == '\r' || c == ',') {
        ++pos;
      } else if (c == ';' || c == '\'') {
        while (at(pos) != '\0' && at(pos) != '\n') ++pos;
      } else {
        break;
      }
    }
    if (at(pos) == '\0') return true;
    std::int64_t address = 0, value = 0;
    if (!number(address)) return false;
    // A bad address is reported, yet its value is still read, so that the next record starts in
    // the right place.
    const bool addressValid = address <= highestAddress;
    if (!addressValid)
      ReportPldError(Limit("Illegal Address.  (0<= address <= %lld)", highestAddress), line);
    while (at(pos) == ' ' || at(pos) == '\t') ++pos;
    if (!number(value)) return false;
    // A semicolon touching the value only closes the record, and reading goes on behind it: "0
    // 1F;2 3" is two records. After a space, as in "0 1F ;note", the skipping loop sees it and
    // drops the rest of the line as a comment.
    if (at(pos) == ';') ++pos;
    if (value > highestValue) {
      ReportPldError(Limit("Illegal content value.  (0<= value <= %lld)", highestValue), line);
      continue;
    }
    if (addressValid) words[static_cast<std::size_t>(address)] = value;
  }
}

// Writes the form ParseMemoryContents reads, so the text can be parsed back into the same words.
// Unknown words are left out and come back as -1; the word 31 at address 10 becomes "A 1F".
std::string MemoryContentsText(std::span<const std::int64_t> words) {
  std::string out;
  char record[48];
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i] < 0) continue;
    std::snprintf(record, sizeof record, "%zX %llX\r\n", i,
                  static_cast<unsigned long long>(words[i]));
    out += record;
  }
  return out;
}

std::span<const DigitalDeviceRow> MemoryDeviceRows() { return kMemoryRows; }

// ---- TCustomDev ------------------------------------------------------------------------------

void TCustomDev::CopyMemoryData(const TCustomDev& other) {
  CopyDeviceData(other);
  contentsText = other.contentsText;
  contentsFilePath = other.contentsFilePath;
}

// The default for a device without contents of its own; TROM and TSizedRAM override it.
bool TCustomDev::LoadContentsFile(const std::string&) { return false; }

void TCustomDev::SetText(const std::string& text) {
  contentsText = text;
  SetContentsFromText(contentsText);
}

bool TCustomDev::ReadContentsFile(const std::string& circuitFolder, std::string& text) const {
  namespace fs = std::filesystem;
  if (contentsFilePath.empty()) {
    platform::Alert(kMemoryNullFile);
    return false;
  }
  fs::path path(contentsFilePath);
  // A relative path is tried against the given folder, then the folder of the model's document,
  // then that of its part's document. If none is known it stays relative, and so resolves against
  // the process's current directory.
  if (path.is_relative()) {
    fs::path folder(circuitFolder);
    if (folder.empty())
      if (CCktDoc* doc = GetDocument()) folder = fs::path(doc->GetPathName()).parent_path();
    if (folder.empty())
      if (const CPart* owner = GetPart(); owner && owner->GetDocument())
        folder = fs::path(owner->GetDocument()->GetPathName()).parent_path();
    if (!folder.empty()) path = folder / path;
  }
  switch (ReadDataFileToString(path.string(), text)) {
    case DataFileRead::kRead:
      return true;
    case DataFileRead::kNotData:
      platform::Alert(path.string() + " is not a readable data file of at most 1 MB.");
      return false;
    default:
      platform::Alert(kMemoryNullFile);
      return false;
  }
}

void TCustomDev::Serialize(platform::Archive& ar) {
  TDevModel::Serialize(ar);
  GuardLegacyRecord(ar, kDigitalModelRecordMessage, [&] {
    if (ar.IsStoring()) {
      ar.WriteString(contentsText);
      ar.WriteString(contentsFilePath);
    } else if (Context().fileVersionRead >= kContentsStringsVersion) {
      contentsText = ar.ReadString();
      contentsFilePath = ar.ReadString();
    }
  });
}

// ---- TROM ------------------------------------------------------------------------------------

TROM::TROM(const TROM& other)
    : TCustomDev(other), words(other.words), contentsRowID(other.contentsRowID) {
  // A library copy is a new model of the same contents, from no file.
  if (Behaviors().libraryEditorRules) contentsFilePath.clear();
}

// Returns false only when the ROM has no address range. A fault in the text has been shown by the
// parser, and the records read before it are kept, with the other words unknown.
bool TROM::SetContentsFromText(const std::string& text) {
  if (HighestAddress() < 0) return false;
  std::vector<std::int64_t> parsed;
  ParseMemoryContents(text, HighestAddress(), HighestValue(), parsed);
  words = std::move(parsed);
  return true;
}

bool TROM::LoadContentsFile(const std::string& circuitFolder) {
  if (HighestAddress() < 0) return false;
  std::string text;
  // The old text and words are replaced only after the file has been read, so a failed read leaves
  // the ROM as it was.
  if (!ReadContentsFile(circuitFolder, text)) return false;
  contentsText = text;
  SetContentsFromText(contentsText);
  return true;
}

std::string TROM::ExtraPropertyText() const {
  return "(prop Text " + common::QuoteString(contentsText) + ")";
}

std::string TROM::GetEdifProperties() const {
  std::string out = TDevModel::GetEdifProperties();
  // The contents go into the netlist unquoted, so an unmatched parenthesis would upset the nesting
  // of the whole file; such a text is left out.
  if (!TPLDmodel::ParenthesesBalanced(contentsText)) return out;
  const std::string& s = Context().netlistLineTerminator;
  return out + "(property Text" + s + contentsText + ")" + s;
}

void TROM::Serialize(platform::Archive& ar) {
  // In files before version 47 a ROM's record held one string of its own, straight after the
  // TDevModel part. Going through TCustomDev would skip that string and put every later read out
  // of step.
  if (!ar.IsStoring() && Context().fileVersionRead < kContentsStringsVersion) {
    TDevModel::Serialize(ar);
    GuardLegacyRecord(ar, kDigitalModelRecordMessage, [&] { contentsText = ar.ReadString(); });
  } else {
    TCustomDev::Serialize(ar);
  }
  // Only the text is in the record, so the words have to be rebuilt after each load.
  if (!ar.IsStoring()) SetContentsFromText(contentsText);
}

// ---- TRAM ------------------------------------------------------------------------------------

void TRAM::Serialize(platform::Archive& ar) {
  // The text is in this record twice, once from the base and once from here. Both must be read to
  // stay in step, and the second is the one kept.
  TCustomDev::Serialize(ar);
  GuardLegacyRecord(ar, kDigitalModelRecordMessage, [&] {
    if (ar.IsStoring())
      ar.WriteString(contentsText);
    else
      contentsText = ar.ReadString();
  });
}

// ---- the RAMs --------------------------------------------------------------------------------

TSizedRAM::TSizedRAM(int addressBits, int dataBits)
    : cells(std::size_t{1} << addressBits, -1),
      initialWords(std::size_t{1} << addressBits, -1),
      addressBits_(addressBits),
      dataBits_(dataBits) {}

// A copy keeps the initial words and the mode; its cells start unknown.
TSizedRAM::TSizedRAM(const TSizedRAM& other)
    : TCustomDev(other),
      cells(other.cells.size(), -1),
      initialWords(other.initialWords),
      initMode(other.initMode),
      addressBits_(other.addressBits_),
      dataBits_(other.dataBits_) {}

bool TSizedRAM::SetContentsFromText(const std::string& text) {
  // Fills the initial words only; the cells take them up at the next Reset, and only in mode 4.
  ParseMemoryContents(text, HighestAddress(), HighestValue(), initialWords);
  return true;
}

bool TSizedRAM::LoadContentsFile(const std::string& circuitFolder) {
  std::string text;
  if (!ReadContentsFile(circuitFolder, text)) return false;
  contentsText = text;
  SetContentsFromText(contentsText);
  return true;
}

void TSizedRAM::Reset(CCktDoc* doc, QPainter* dc, bool noQueue) {
  // The cells are filled whether or not noQueue is set, as that flag matters only to the base.
  TDevModel::Reset(doc, dc, noQueue);
  // Seeded the same on every reset, so a circuit run twice starts from the same contents.
  std::minstd_rand random(static_cast<std::uint32_t>(7919 * (classID + 1)));
  for (std::size_t i = 0; i < cells.size(); ++i) {
    switch (initMode) {
      case 0: cells[i] = 0; break;
      case 1: cells[i] = 1; break;
      case 2: cells[i] = -1; break;
      case 3:
        // Two draws are spent on each cell and the first is discarded; dropping it would change
        // the contents that circuits in this mode start from. The remainder lies in 0 to 255,
        // which fits an 8-bit word.
        random();
        cells[i] = static_cast<std::int64_t>(random() % 256);
        break;
      case 4: cells[i] = initialWords[i]; break;
      default: break;
    }
  }
}

// Finds pins by position in the name table: a address pins, G1 at a, Read/Write at a + 1, then d
// inputs and d outputs. For the 1024x8 RAM, G1 is pin 10, the inputs are 12 to 19 and the outputs
// 20 to 27. An unknown G1, or an unknown Read/Write while G1 is 1, changes no cell and drives an
// unknown word at strength 3.
void TSizedRAM::Evaluate(CCktDoc* doc, QPainter*) {
  const std::size_t a = static_cast<std::size_t>(addressBits_);
  const std::size_t d = static_cast<std::size_t>(dataBits_);
  const NamedPins& pins = FindModelPins(MemoryPinNames(addressBits_, dataBits_, true));
  if (!pins.complete) {
    ReportMissingPins(kRamPinsMissing);
    return;
  }
  const std::int64_t address = PinsToWordValue(pins.Slice(0, a));
  const std::int32_t g = ReadInput(*pins[a]);
  const std::int32_t rw = ReadInput(*pins[a + 1]);
  std::int64_t word = -1;
  std::int32_t strength = 3;
  if (g == 0) {
    strength = 1;
  } else if (g == 1 && rw == 1) {
    // An unknown address is negative and must not be used as an index, so the word stays -1.
    if (address >= 0) word = cells[static_cast<std::size_t>(address)];
  } else if (g == 1 && rw == 0) {
    strength = 1;
    // With an unknown address nothing is written, and every cell keeps its value.
    if (address >= 0) {
      std::int64_t in = 0;
      for (std::size_t k = 0; k < d && in >= 0; ++k) {
        const std::int32_t level = ReadInput(*pins[a + 2 + k]);
        // One unknown input makes the whole word unknown and ends the loop; otherwise levels 1, 0,
        // 1 with zeros above them build 5.
        if (level != 0 && level != 1) in = -1;
        else in |= std::int64_t{level} << k;
      }
      cells[static_cast<std::size_t>(address)] = in;
    }
  }
  DriveWord(pins.Slice(a + 2 + d, d), word, strength);
  UpdateOutputs(doc);
}

std::string TSizedRAM::ExtraPropertyText() const {
  std::string out = "(prop initMode " + std::to_string(initMode) + ")";
  // The text comes from the initial words rather than contentsText, and only mode 4 uses them.
  if (initMode == 4) out += "(prop Text " + common::QuoteString(MemoryContentsText(initialWords)) + ")";
  return out;
}

bool TSizedRAM::SetTextProperty(std::string_view key, const std::string& text) {
  // The comparison is exact, so the key has to arrive in lower case although ExtraPropertyText
  // writes "initMode". Text that is not a number gives mode 0.
  if (key == "initmode") {
    initMode = static_cast<std::int32_t>(std::strtol(text.c_str(), nullptr, 10));
    return true;
  }
  return TCustomDev::SetTextProperty(key, text);
}

void TSizedRAM::Serialize(platform::Archive& ar) {
  TCustomDev::Serialize(ar);
  GuardLegacyRecord(ar, kDigitalModelRecordMessage, [&] {
    if (ar.IsStoring())
      ar.WriteShort(static_cast<std::int16_t>(initMode));
    else
      initMode = ar.ReadShort();
  });
  // An empty text is not parsed, so the initial words stay as the constructor made them. This has
  // to come after the base has read contentsText.
  if (!ar.IsStoring() && !contentsText.empty()) SetContentsFromText(contentsText);
}

bool TRAM16x4::LoadContentsFile(const std::string& circuitFolder) {
  // Runs before the read, so the cells are cleared even if the file can't be loaded.
  for (auto& cell : bits) cell.fill(0);
  return TSizedRAM::LoadContentsFile(circuitFolder);
}

void TRAM16x4::Reset(CCktDoc* doc, QPainter* dc, bool noQueue) {
  TDevModel::Reset(doc, dc, noQueue);
  std::minstd_rand random(static_cast<std::uint32_t>(7919 * (classID + 1)));
  for (std::size_t i = 0; i < bits.size(); ++i) {
    for (std::size_t k = 0; k < 4; ++k) {
      std::int32_t& bit = bits[i][k];
      switch (initMode) {
        case 0: bit = 0; break;
        case 1: bit = 1; break;
        case 2: bit = -1; break;
        case 3: bit = static_cast<std::int32_t>(random() % 2); break;
        case 4: {
          const std::int64_t word = initialWords[i];
          // The shift binds tighter than the mask, so a known word 10 sets bits 0 to 3 to 0, 1, 0,
          // 1.
          bit = word < 0 ? (k == 0 ? -1 : 0) : static_cast<std::int32_t>(word >> k & 1);
          break;
        }
        default: break;
      }
    }
  }
}

// Works like the larger RAMs but keeps each cell as four separate levels. The pins are A0 to A3 at
// 0, G1 at 4, Read/Write at 5, the inputs from 6 and the outputs from 10.
void TRAM16x4::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(MemoryPinNames(4, 4, true));
  if (!pins.complete) {
    ReportMissingPins(kRamPinsMissing);
    return;
  }
  const std::int64_t address = PinsToWordValue(pins.Slice(0, 4));
  const std::int32_t g = ReadInput(*pins[4]);
  const std::int32_t rw = ReadInput(*pins[5]);
  std::array<std::int32_t, 4> out{-1, -1, -1, -1};
  std::int32_t strength = 3;
  if (g == 0) {
    out.fill(0);
    strength = 1;
  } else if (g == 1 && rw == 1) {
    if (address >= 0) out = bits[static_cast<std::size_t>(address)];
  } else if (g == 1 && rw == 0) {
    strength = 1;
    if (address >= 0)
      for (std::size_t k = 0; k < 4; ++k) {
        const std::int32_t level = ReadInput(*pins[6 + k]);
        // Each bit is judged alone, so an unknown input spoils only its own bit and the other
        // three are stored.
        bits[static_cast<std::size_t>(address)][k] = level == 0 || level == 1 ? level : -1;
      }
  }
  for (std::size_t k = 0; k < 4; ++k) {
    pins[10 + k]->outputLevel = out[k];
    pins[10 + k]->outputStrength = strength;
  }
  UpdateOutputs(doc);
}

// ---- the ROMs --------------------------------------------------------------------------------

TROM32::TROM32() { words.assign(32, -1); }
// The size must be two to the number of address bits that Evaluate passes, here 8 and below 12, so
// that each known address has a word.
TROM256::TROM256() { words.assign(256, -1); }
TROM4K::TROM4K() { words.assign(4096, -1); }

namespace {

// The three ROM sizes share this once their pins are known to be complete, since it uses the pins
// without a test. EN at 1 with a known address gives the stored word; EN at 0 drives an unknown
// word at strength 1, and an unknown EN does so at strength 3.
void EvaluateRom(TROM& rom, const NamedPins& pins, std::size_t addressBits, std::size_t dataBits) {
  const std::int64_t address = PinsToWordValue(pins.Slice(0, addressBits));
  const std::int32_t en = TDevModel::ReadInput(*pins[addressBits]);
  std::int64_t word = -1;
  if (address >= 0 && en == 1 && static_cast<std::size_t>(address) < rom.words.size())
    word = rom.words[static_cast<std::size_t>(address)];
  DriveWord(pins.Slice(addressBits + 1, dataBits), word, en == 0 ? 1 : 3);
}

}  // namespace

void TROM32::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(MemoryPinNames(5, 8, false));
  if (!pins.complete) return ReportMissingPins(kRomPinsMissing);
  EvaluateRom(*this, pins, 5, 8);
  UpdateOutputs(doc);
}

void TROM256::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(MemoryPinNames(8, 32, false));
  if (!pins.complete) return ReportMissingPins(kRomPinsMissing);
  EvaluateRom(*this, pins, 8, 32);
  UpdateOutputs(doc);
}

void TROM4K::Evaluate(CCktDoc* doc, QPainter*) {
  const NamedPins& pins = FindModelPins(MemoryPinNames(12, 8, false));
  if (!pins.complete) return ReportMissingPins(kRomPinsMissing);
  // Pin 12 is EN, after A0 to A11. It is marked on every evaluation, before EvaluateRom reads it,
  // so the pin is inverted even in a model that came without the flag.
  pins[12]->isInverted = 1;
  EvaluateRom(*this, pins, 12, 8);
  UpdateOutputs(doc);
}

namespace {

void InvertEnBefore90(CDigitalModel& model) {
  // From version 90 on the flag is in the file and must be left as read.
  if (Context().fileVersionRead >= kEnInvertedVersion) return;
  if (auto* pin = dynamic_cast<TModelPin*>(model.FindModelPin("En"))) pin->isInverted = 1;
}

}  // namespace

void TROM256::Serialize(platform::Archive& ar) {
  TROM::Serialize(ar);
  // Follows the base call because the pins have to be loaded before one can be marked, and is
  // skipped when storing so that saving does not alter the model.
  if (!ar.IsStoring()) InvertEnBefore90(*this);
}

void TROM4K::Serialize(platform::Archive& ar) {
  TROM::Serialize(ar);
  if (!ar.IsStoring()) InvertEnBefore90(*this);
}

}  // namespace skemora
