#pragma once
// One block of a CADSTAR parts library text in memory: its raw lines as read, the logical lines
// with "&" continuations joined, the lookups that read a field of the part from the text, the
// pin tables, and the suite's own lines (SPICE line, template line, model line) written into the
// block from the part's stored mapping in the [Eagle Pin Map] rows of partner "cadstar".
//
//   std::vector<std::unique_ptr<CCadstarPart>> blocks;   // leading block first
//   ReadCadstarLibraryParts(file, blocks);                // after the header line
//   for (auto& part : parts) part->ApplyStoredMapping();
//   text = WriteCadstarLibraryText(header, leading, parts, false);
//
// Lookups compare keywords on the lower-cased line and hand back lower-cased texts taken from
// such a line; the part name, the description and the fallback package and symbol names keep
// their case. The text lookups never touch the database; GetMappedPartName, GetQvModelName,
// GetModelName, ApplyStoredMapping, IsMapped and WriteSpiLine read the application's [Eagle Pin
// Map] and Parts record sets (KettrinContext::Sets()); the mapping rows are selected by bound
// equality on [eagle part name] and the "cadstar" partner.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kettrin {

class CStdioFile;

class CCadstarPart {
 public:
  CCadstarPart() = default;
  // Flag, every table and the stem; the mapped text starts empty.
  CCadstarPart(const CCadstarPart& other);
  CCadstarPart& operator=(const CCadstarPart&) = delete;
  virtual ~CCadstarPart() = default;

  // Every table and the stem; the flag and the mapped text stay.
  CCadstarPart& Assign(const CCadstarPart& other);
  // Tables element by element (case counts) and the stem; flag and mapped text not compared.
  bool IsEqual(const CCadstarPart& other) const;

  // --- Text and structure
  // m_lines and m_lineMap rebuilt from m_rawLines: a raw line ending in "&" continues on the
  // next one (the "&" dropped, the join trimmed at the right); a last raw line keeps its "&".
  void JoinContinuationLines();
  // Every raw line followed by "\n".
  std::string GetText() const;
  // First character one of * $ ~ @ % !.
  static bool IsKeywordLine(std::string_view line);
  std::string GetHeaderLine(int& index) const;
  // The header line before ";" (past its first character) and before a "(" that a ")"
  // follows, without a leading ".", trimmed.
  std::string GetPartName() const;
  // The header line after its first ";" when that is not its first character.
  std::string GetDescription() const;
  // First logical line beginning with @ ~ % $ or *; -1.
  int GetFirstKeywordLine() const;
  // Last line of the first run of lines beginning with @ ~ % or $; -1 without such a line and
  // when the run reaches the part's last line.
  int GetAttributeBlockEnd() const;
  // Logical line GetAttributeBlockEnd() + 2 + 2k; "" past the last.
  std::string GetPinLine(int k) const;

  // --- Attribute lookups: index is the logical line used, -1 when none qualified.
  std::string GetPackage(int& index) const;
  std::string GetSymbolName(int& index) const;
  std::string GetSpiLine(int& index) const;
  std::string GetElecType(int& index) const;
  // name is lower case ("stm", "elec_type"); the keyword is the name and one blank.
  std::string GetAttribute(const std::string& name, int& index) const;
  std::string GetValue(int& index) const;
  // Also stored in m_mappedText ("" without such a line).
  std::string GetQvPartLine(int& index);
  std::string GetQvSymbolLine(int& index) const;
  std::string GetQvFootprintLine(int& index) const;
  std::string GetTemplateLine(int& index) const;
  std::string GetQvModelPinmap(int& index) const;
  std::string GetQvSymbolPinmap(int& index) const;
  std::string GetPinNamesText(int& index) const;
  // From a "*mxp" or "@!mxp" line, else the pins marked after reading pin line 0.
  int GetPinCount(int& index);

  // --- Pin tables
  void ReadPinNames();
  void ReadPinLine(int k);
  void ReadModelPinMap();
  void ReadSymbolPinMap();

  // --- Classification: two pins and at least two indicators; exactly one indicator asks the
  // user (Yes counts as a second).
  bool IsResistor();
  bool IsCapacitor();

  // --- The suite's lines and the stored mapping
  // Replaces logical line index (0 or more) with prefix name (" value "), else inserts it:
  // before the first keyword line for prefix "*", after the attribute block otherwise.
  void SetAttribute(const std::string& prefix, const std::string& name, const std::string& value,
                    int index);
  void WriteTemplateLine();
  void WriteSpiLine();
  // [qv part name] of the first stored row, or ""; also stored in m_mappedText.
  std::string GetMappedPartName();
  std::string GetModelName(int& index);
  std::string GetQvModelName(int& index);
  void ApplyStoredMapping();
  // The model is named by a qvmodel line of the part itself, and the part has a mapped text or a
  // model pin map covering its template pins.
  bool IsMapped();

  // --- Line editing (kept in step: logical lines, raw lines, line map)
  void ReplaceLine(int index, const std::string& text);
  void InsertLine(int position, const std::string& text);

  bool m_bPinsAssigned = false;
  std::string m_mappedText;
  std::vector<std::string> m_rawLines;
  std::vector<std::string> m_lines;
  // 32-bit, so that a block of any length keeps its map.
  std::vector<std::uint32_t> m_lineMap;
  std::vector<std::string> m_symbolPinMap;
  std::vector<std::string> m_modelPinMap;
  std::vector<std::uint16_t> m_pinUsed;
  std::vector<std::uint16_t> m_templatePins;
  std::vector<std::string> m_pinNames;
  std::string m_stem;

 private:
  // The first keyword line with the keyword at its second or third character, lower-cased.
  std::string FindKeywordLine(std::string_view keyword, int& index) const;
  // What follows the line's first token, trimmed; one "(" and one ")" off a text longer than two.
  static std::string GetAttributeValueOf(const std::string& line);
  bool IsTwoPinKind(const char* stem, const char* letter, const char* question);
};

// The rest of a library after its header line: one record per block (blocks end at empty lines,
// a block opened by ".end" in any case makes none), continuations joined. Lines are read as
// ReadTextLine reads them (at most 1000 characters) and trimmed of blanks, tabs, CR and LF. 1 when
// read; 0 for a missing file or one at its end.
int ReadCadstarLibraryParts(CStdioFile* file, std::vector<std::unique_ptr<CCadstarPart>>& blocks);

// The library as the commands write it back: header (with its own line end) and a line break,
// the leading block's text and a line break when there is one, each part's text and a line
// break, then a line break and ".END" with no line end after it. With applyMapping each part's
// stored mapping is applied first. Every line break is CR LF; a bare CR or LF never appears.
std::string WriteCadstarLibraryText(const std::string& header, CCadstarPart* leading,
                                    const std::vector<CCadstarPart*>& parts, bool applyMapping);

}  // namespace kettrin
