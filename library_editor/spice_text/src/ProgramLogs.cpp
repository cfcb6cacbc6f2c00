/*
 * Keeps the program's note log and wraps a C stream for the byte file readers. ReportNote adds to
 * the error text shared in KettrinContext and shows a message only when notes are switched on. A
 * CStdioFile owns its stream and closes it when destroyed; without a stream its methods behave as
 * on an empty file. OpenStdioFile opens in binary mode, so CRs are kept and positions count bytes.
 */
#include "kettrin/ProgramLogs.h"

#include <cerrno>
#include <cstring>

#include "kettrin/KettrinContext.h"
#include "platform/Messages.h"
#include "platform/Text.h"

namespace kettrin {

void ReportNote(std::string_view text) {
  KettrinContext& context = KettrinContext::Get();
  context.g_errorText.Append(text);
  context.g_errorText.Append("\r\n");
  if (context.showNotes) platform::ShowMessage(text, "", platform::Buttons::Ok);
}

bool StringListContainsNoCase(std::string_view text, const std::vector<std::string>& list) {
  for (const std::string& item : list)
    if (platform::IEquals(item, text)) return true;
  return false;
}

CStdioFile::~CStdioFile() { Close(); }

void CStdioFile::Close() {
  if (file_) std::fclose(file_);
  // Makes a second Close, such as the destructor's after an explicit one, do nothing.
  file_ = nullptr;
}

std::uint64_t CStdioFile::GetPosition() const {
  if (!file_) return 0;
  const long at = std::ftell(file_);
  return at < 0 ? 0 : static_cast<std::uint64_t>(at);
}

// Measures by going to the end and back, so the position is the same afterwards although the
// stream was moved.
std::uint64_t CStdioFile::GetLength() const {
  if (!file_) return 0;
  const long at = std::ftell(file_);
  std::fseek(file_, 0, SEEK_END);
  const long end = std::ftell(file_);
  std::fseek(file_, at, SEEK_SET);
  return end < 0 ? 0 : static_cast<std::uint64_t>(end);
}

std::size_t CStdioFile::Read(void* buffer, std::size_t count) {
  return file_ ? std::fread(buffer, 1, count, file_) : 0;
}

void CStdioFile::Seek(std::int64_t offset, From from) {
  if (!file_) return;
  const int whence = from == From::Begin ? SEEK_SET : from == From::Current ? SEEK_CUR : SEEK_END;
  std::fseek(file_, static_cast<long>(offset), whence);
}

// The LF is consumed but not stored, and a CR before it stays in the line. An empty line gives
// true with an empty string; false means that nothing was left to read.
bool CStdioFile::ReadString(std::string& line) {
  line.clear();
  if (!file_) return false;
  bool any = false;
  // c is an int so that EOF stays distinct from the byte 0xFF.
  for (int c; (c = std::fgetc(file_)) != EOF;) {
    any = true;
    if (c == '\n') break;
    line.push_back(static_cast<char>(c));
  }
  return any;
}

void CStdioFile::WriteString(std::string_view text) {
  if (file_) std::fwrite(text.data(), 1, text.size(), file_);
}

std::unique_ptr<CStdioFile> OpenStdioFile(const std::string& path, CStdioFile::Mode mode,
                                          std::string* error) {
  std::FILE* file = std::fopen(path.c_str(), mode == CStdioFile::Mode::Read ? "rb" : "wb");
  if (!file) {
    // errno is read at once, before another library call can change it.
    if (error) *error = std::strerror(errno);
    return nullptr;
  }
  return std::make_unique<CStdioFile>(file);
}

}  // namespace kettrin
