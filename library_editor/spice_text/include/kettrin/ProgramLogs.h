#pragma once
// The message convention of the checks and conversions, the text-file opening the importers
// and exporters share, and a string-list test. The logs and switches themselves are members of
// KettrinContext (g_errorText, showNotes, g_mergeConflicts, g_errorLog, ...).
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kettrin {

// Appends the text and CR LF to the error text; shows it as well (OK button) while the
// show-notes switch is on.
void ReportNote(std::string_view text);

// Whether an element of the list equals the text without regard to case.
bool StringListContainsNoCase(std::string_view text, const std::vector<std::string>& list);

// A file read one byte at a time (or written), as the byte-file readers use it. Reading is
// binary: CR and LF reach the readers as they are in the file.
class CStdioFile {
 public:
  enum class Mode { Read, Write };  // Write creates the file or empties it
  enum class From { Begin, Current, End };

  explicit CStdioFile(std::FILE* file) : file_(file) {}
  ~CStdioFile();
  CStdioFile(const CStdioFile&) = delete;
  CStdioFile& operator=(const CStdioFile&) = delete;

  std::uint64_t GetPosition() const;
  std::uint64_t GetLength() const;
  // Reads up to count bytes; the number read (0 at the end).
  std::size_t Read(void* buffer, std::size_t count);
  void Seek(std::int64_t offset, From from);
  // The rest of the line after the position, its LF consumed and not kept; false at the end.
  bool ReadString(std::string& line);
  void WriteString(std::string_view text);
  void Close();
  bool IsOpen() const { return file_ != nullptr; }

 private:
  std::FILE* file_;
};

// The file opened on the path, or null when it cannot be (nothing is created then); error, when
// given, receives the reason.
std::unique_ptr<CStdioFile> OpenStdioFile(const std::string& path,
                                          CStdioFile::Mode mode = CStdioFile::Mode::Read,
                                          std::string* error = nullptr);

}  // namespace kettrin
