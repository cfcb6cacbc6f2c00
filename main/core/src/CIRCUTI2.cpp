/*
 * Reads a circuit deck, from a file or from text, into a chain of reference-counted CSpiceLine
 * objects, and compares two netlists for changes that can be applied as alters. Both readers
 * collect lines in a LineChain and hand its head to the deck at the end. An include calls
 * ReadFileLines with the same DeckReading, so line numbers, errors and the stack of open files are
 * shared by the whole read. Each link from another line counts as one reference; the head has none
 * and is freed by FreeDeck, not by Release.
 */
#include "zantrax/core/CIRCUTI2.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/Assert.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/Text.h"

namespace zantrax {
namespace {

namespace fs = std::filesystem;

// Keep this in lower case, since the text reader searches for it in a line already lowered.
constexpr std::string_view kIncludeKeyword = ".include";
constexpr std::string_view kIllegalContinuation = "Illegal continuation line: ignored.";
constexpr std::string_view kRecursiveInclude = ": recursive .include";
// Files open at once in one read, the top file included; a deeper include is refused as a loop.
constexpr std::size_t kMaxOpenFiles = 16;
constexpr std::size_t kTextLineLimit = 10000;
constexpr std::size_t kChunkLimit = 10000;

std::atomic<int> g_liveLines{0};

// A chain being built: the head is owned (nobody links to it), the tail is the last line.
struct LineChain {
  CSpiceLine* head = nullptr;
  CSpiceLine* tail = nullptr;

  LineChain() = default;
  LineChain(const LineChain&) = delete;
  LineChain& operator=(const LineChain&) = delete;
  ~LineChain() { FreeDeck(head); }

  void Append(CSpiceLine* line) {
    if (!head)
      head = line;
    else
      tail->SetNext(line);
    tail = line;
  }
  // Moves all lines of other to the end of this chain. The head of other had no reference and
  // gains one through SetNext, unless it becomes the head here.
  void Append(LineChain& other) {
    if (!other.head) return;
    if (!head)
      head = other.head;
    else
      tail->SetNext(other.head);
    tail = other.tail;
    other.head = other.tail = nullptr;
  }
  CSpiceLine* Take() {
    CSpiceLine* h = head;
    head = tail = nullptr;
    return h;
  }
};

// One read of a deck with the files it includes.
struct DeckReading {
  std::vector<std::string>& errors;
  // Marker lines and continuations take numbers too, so a finished deck may have gaps where
  // continuations were joined.
  int nextLineNumber = 1;
  std::vector<fs::path> openFiles;  // canonical paths, outermost first

  CSpiceLine* NewLine(std::string_view text) { return new CSpiceLine(text, nextLineNumber++); }
  void Fail(const std::string& text) {
    errors.push_back(text);
    std::fprintf(stderr, "%s\n", text.c_str());
  }
};

// Resolves links and dot segments, so that two spellings of one file compare equal in the loop
// test.
fs::path CanonicalPath(const std::string& path) {
  std::error_code ec;
  fs::path canonical = fs::weakly_canonical(path, ec);
  if (ec) canonical = fs::absolute(path, ec).lexically_normal();
  return canonical;
}

std::string ResolveName(const std::string& name, const fs::path& folder) {
  const fs::path path(name);
  if (path.is_absolute() || folder.empty()) return name;
  return (folder / path).string();
}

// The name of an include: the text between double quotes when it begins with one, otherwise
// the first word (firstWordOnly) or all of it without its surrounding blanks.
std::string IncludeName(std::string_view rest, bool firstWordOnly) {
  rest = platform::Trim(rest);
  if (!rest.empty() && rest.front() == '"') {
    rest.remove_prefix(1);
    const std::size_t close = rest.find('"');
    return std::string(close == std::string_view::npos ? rest : rest.substr(0, close));
  }
  if (firstWordOnly) {
    std::size_t end = 0;
    while (end < rest.size() && !platform::IsAsciiSpace(rest[end])) ++end;
    rest = rest.substr(0, end);
  }
  return std::string(rest);
}

void ReadFileLines(DeckFile& file, DeckReading& reading, LineChain& out);

// Reads the file an include line names into out between its two marker lines, or drops the
// line with the reason in the deck's errors.
void ReadInclude(std::string_view includeLine, const std::string& name, const fs::path& folder,
                 DeckReading& reading, LineChain& out) {
  const std::string path = ResolveName(ExpandTildeName(name), folder);
  // Bounds the recursion even when a loop escapes the path comparison below, for instance through
  // hard links with different names.
  if (reading.openFiles.size() >= kMaxOpenFiles) {
    reading.Fail(name + std::string(kRecursiveInclude));
    return;
  }
  std::string error;
  std::unique_ptr<DeckFile> file = OpenFile(path, "r", &error);
  if (!file) {
    reading.Fail(error);
    return;
  }
  const fs::path canonical = CanonicalPath(path);
  // Only files still open are compared, so a file may be included twice in a row but not from
  // within itself.
  if (std::find(reading.openFiles.begin(), reading.openFiles.end(), canonical) !=
      reading.openFiles.end()) {
    reading.Fail(name + std::string(kRecursiveInclude));
    return;
  }
  std::string marker(includeLine);
  // Both callers pass text that starts with the keyword, so index 0 exists. ".include a.inc"
  // becomes "*include a.inc" here and "*end of: a.inc" below; the star makes both markers comments
  // to JoinContinuations.
  marker[0] = '*';
  out.Append(reading.NewLine(marker));
  LineChain included;
  // The nested call joins continuations inside the included file, treating its first line as a
  // title. A "+" right after that first line stays unjoined there and is picked up by the
  // including reader's own pass over the whole chain.
  ReadFileLines(*file, reading, included);
  out.Append(included);
  marker.replace(1, 7, "end of:");
  out.Append(reading.NewLine(marker));
}

// Joins "+" lines to the latest earlier line after the title that is not a comment. Returns
// the last line left, as a continuation at the end goes.
// The joined text is built in buffer, which grows to the exact need below 500 bytes and to
// twice the need beyond, so a long chain of continuations does not reallocate on every join.
CSpiceLine* JoinContinuations(CSpiceLine* title, std::string* buffer) {
  if (!title) return nullptr;
  CSpiceLine* joinTo = nullptr;
  CSpiceLine* previous = title;
  CSpiceLine* line = title->GetNext();
  while (line) {
    // Leading blanks go first, so that an indented "+" also counts as a continuation.
    line->m_text = CString(platform::TrimLeft(line->m_text));
    const CString& text = line->m_text;
    const char first = text.empty() ? '\0' : text[0];
    if (first == '+') {
      if (joinTo) {
        // A view into the line that is about to leave the chain, so it must be used before the
        // links change.
        const std::string_view rest = std::string_view(text).substr(1);
        if (buffer) {
          const std::size_t need = joinTo->m_text.size() + 1 + rest.size();
          if (buffer->capacity() < need) buffer->reserve(need < 500 ? need : 2 * need);
          buffer->assign(joinTo->m_text);
          buffer->push_back(' ');
          buffer->append(rest);
          joinTo->m_text.assign(*buffer);
        } else {
          joinTo->m_text.append(" ").append(rest);
        }
        // Out of the chain: the next line is held across the two link changes, so the
        // continuation goes with its count and the next line keeps exactly one link.
        CSpiceLine* after = line->GetNext();
        // The count of after goes to 2 here, 1 when line lets go, 2 when previous links to it, and
        // 1 after the last Release. previous->SetNext drops the only link to line and so deletes
        // it, which is why line's own link is cleared first.
        if (after) after->Retain();
        line->SetNext(nullptr);
        previous->SetNext(after);
        if (after) after->Release();
        line = after;
        continue;
      }
      line->m_error = kIllegalContinuation;
    } else if (first != '\0' && first != '#' && first != '$' && first != '*') {
      joinTo = line;
    }
    previous = line;
    line = line->GetNext();
  }
  return previous;
}

void ReadFileLines(DeckFile& file, DeckReading& reading, LineChain& out) {
  reading.openFiles.push_back(CanonicalPath(file.path));
  const fs::path folder = fs::path(file.path).parent_path();
  while (std::optional<CString> read = ReadDeckLine(file)) {
    std::string_view line(*read);
    line = line.substr(0, line.find('\n'));
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
      // A line that was only CR LF is as empty as a lone line feed, which is never returned.
      if (line.empty()) continue;
    }
    // An "@" in the first column ends this file only; a file that includes it reads on.
    if (!line.empty() && line.front() == '@') break;
    // Here the keyword must stand in the first column, in any case, while ReadDeckFromText finds
    // it anywhere in a line.
    if (platform::IStartsWith(line, kIncludeKeyword)) {
      const std::string name = IncludeName(line.substr(kIncludeKeyword.size()), true);
      if (name.empty()) {
        platform::ShowMessage(".include filename missing\n", "Error", platform::Buttons::Ok,
                              platform::Icon::Error);
        continue;
      }
      ReadInclude(line, name, folder, reading, out);
      continue;
    }
    out.Append(reading.NewLine(line));
  }
  reading.openFiles.pop_back();
  // The old tail may have been a continuation that was joined and deleted, so the tail is taken
  // anew.
  out.tail = JoinContinuations(out.head, nullptr);
}

// TakeTextChunk over a view of the text, so that a reader of a long text does not move the rest
// of the text for every chunk.
int TakeChunk(std::string_view& text, CString& chunk) {
  // Returns 1 when no text is left, 2 when only blanks came out, and 0 for a chunk with content. A
  // line starting with ">" forms a chunk of its own.
  chunk.clear();
  if (text.empty()) return 1;
  auto lineEnd = [&text] { return std::min(text.find_first_of("\r\n"), text.size()); };
  auto dropLowCodes = [&text] {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32) text.remove_prefix(1);
  };
  if (text.front() == '>') {
    const std::size_t end = lineEnd();
    chunk.assign(text.substr(0, end));
    text.remove_prefix(end);
    text = platform::TrimLeft(text);
  } else {
    do {
      const std::size_t end = lineEnd();
      chunk.append(text.substr(0, end)).push_back('\n');
      text.remove_prefix(end);
      // Removes the line end together with blank lines and the indent of the next line: "A\r\n\r\n
      // B" is collected as "A\nB".
      dropLowCodes();
    } while (chunk.size() < kChunkLimit && !text.empty() && text.front() != '>');
  }
  chunk.TrimRight();
  return chunk.empty() ? 2 : 0;
}

// The lines of a chunk: cut at every CR or LF, and every kTextLineLimit characters.
std::vector<std::string_view> ChunkLines(std::string_view chunk) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (true) {
    std::size_t end = std::min(chunk.find_first_of("\r\n", start), chunk.size());
    std::string_view line = chunk.substr(start, end - start);
    // The do loop keeps an empty line as one empty entry; a line of 25000 characters gives pieces
    // of 10000, 10000 and 5000. The views point into chunk, which must stay unchanged while they
    // are used.
    do {
      lines.push_back(line.substr(0, kTextLineLimit));
      line.remove_prefix(std::min(line.size(), kTextLineLimit));
    } while (!line.empty());
    if (end >= chunk.size()) break;
    start = end + 1;
  }
  return lines;
}

std::vector<CString> DeckTokens(std::string_view line) {
  std::vector<CString> tokens;
  int pos = 0;
  CString token;
  while (NextDeckToken(line, pos, token, true) == 0)
    if (!token.empty()) tokens.push_back(token);
  return tokens;
}

// Compares from up to but not including to, ignoring case. Both vectors must hold at least to
// entries, which the callers check first.
bool SameTokens(const std::vector<CString>& a, const std::vector<CString>& b, std::size_t from,
                std::size_t to) {
  for (std::size_t i = from; i < to; ++i)
    if (!platform::IEquals(a[i], b[i])) return false;
  return true;
}

// A changed resistor, capacitor or inductor: alterable when only its value changed.
bool AddDeviceChange(const CString& oldLine, const CString& newLine, const char* parameter,
                     const CStringArray& models, CStringArray& names, CStringArray& parameters,
                     CStringArray& values) {
  const std::vector<CString> before = DeckTokens(oldLine);
  const std::vector<CString> after = DeckTokens(newLine);
  // "r1 a b 1k" has its value at token 3; in "r1 a b rmod 1k" token 3 is a known model name and
  // the value moves to 4.
  std::size_t valueAt = 3;
  if (after.size() > 3 && IsInStringArray(after[3], models)) valueAt = 4;
  if (after.size() <= valueAt || before.size() != after.size()) return false;
  // With everything around the value equal, "r1 a b 2k" adds r1, resistance and 2k. Lines that
  // differ only in their separators pass too and add the unchanged value.
  if (!SameTokens(before, after, 0, valueAt) ||
      !SameTokens(before, after, valueAt + 1, after.size()))
    return false;
  names.Add(after[0]);
  parameters.Add(parameter);
  values.Add(after[valueAt]);
  return true;
}

// A changed ".model" line: alterable when name and type stay and no parameter was removed
// (an alter cannot give a parameter back its default); every parameter of the new line is set.
bool AddModelChange(const CString& oldLine, const CString& newLine, CStringArray& names,
                    CStringArray& parameters, CStringArray& values) {
  const std::vector<CString> before = DeckTokens(oldLine);
  const std::vector<CString> after = DeckTokens(newLine);
  if (after.size() < 3 || before.size() < 3 || !platform::IEquals(after[0], ".model") ||
      !SameTokens(before, after, 0, 3))
    return false;
  // After three tokens come name and value pairs: ".model dx d(is=1 n=2)" leaves is, 1, n, 2. An
  // odd rest cannot be paired.
  if ((after.size() - 3) % 2 != 0 || (before.size() - 3) % 2 != 0) return false;
  for (std::size_t i = 3; i < before.size(); i += 2) {
    bool kept = false;
    for (std::size_t j = 3; j < after.size() && !kept; j += 2)
      kept = platform::IEquals(before[i], after[j]);
    if (!kept) return false;
  }
  // Runs after all checks, so a refused line leaves the three lists untouched.
  for (std::size_t j = 3; j < after.size(); j += 2) {
    names.Add(after[1]);
    parameters.Add(after[j]);
    values.Add(after[j + 1]);
  }
  return true;
}

const char* ValueParameter(char kind) {
  switch (kind) {
    case 'r':
      return "resistance";
    case 'c':
      return "capacitance";
    case 'l':
      return "inductance";
    default:
      return nullptr;
  }
}

}  // namespace

// ---- CSpiceLine

CSpiceLine::CSpiceLine() noexcept { ++g_liveLines; }

CSpiceLine::CSpiceLine(std::string_view text, int lineNumber) noexcept
    : m_lineNumber(lineNumber), m_text(text) {
  ++g_liveLines;
}

// The count must be zero by now. The links are not released here, so whoever deletes a line must
// clear them first, as FreeDeck does. The mark -999 lies outside the range that Release accepts.
CSpiceLine::~CSpiceLine() {
  if (m_refCount != 0) platform::AssertFailed("refCount == 0", "CIRCUTI2", 82);
  m_refCount = -999;
  --g_liveLines;
}

int CSpiceLine::InstanceCount() { return g_liveLines.load(); }

CSpiceLine* CSpiceLine::Retain() {
  ++m_refCount;
  return this;
}

// Deletes the line when the last reference goes. A head has count zero and would take the
// assertion path, so it must go through FreeDeck. The null result can be assigned to the caller's
// pointer.
CSpiceLine* CSpiceLine::Release() {
  if (m_refCount >= 2 && m_refCount <= 999) {
    --m_refCount;
  } else if (m_refCount == 1) {
    m_refCount = 0;
    delete this;
  } else {
    platform::AssertFailed("false", "CIRCUTI2", 103);
  }
  return nullptr;
}

// Dropping the old link may delete that line, so a caller who still needs it must Retain it
// beforehand. Setting the same line again must do nothing, as Release could delete the line before
// it is retained.
void CSpiceLine::SetNext(CSpiceLine* line) {
  if (m_next == line) return;
  if (m_next) m_next->Release();
  m_next = line;
  if (line) line->Retain();
}

void CSpiceLine::SetActual(CSpiceLine* line) {
  if (m_actual == line) return;
  if (m_actual) m_actual->Release();
  m_actual = line;
  if (line) line->Retain();
}

// Lowers the count without deleting at zero, unlike Release. A returned line with count zero
// belongs to the caller.
CSpiceLine* CSpiceLine::DetachNext() {
  CSpiceLine* next = m_next;
  m_next = nullptr;
  if (next) --next->m_refCount;
  return next;
}

void FreeDeck(CSpiceLine*& head) {
  CSpiceLine* line = head;
  head = nullptr;
  // Each detach takes the next line from count 1 to 0, so the loop deletes it in turn without
  // recursion, however long the deck. A line that something else also links to stays above zero,
  // and it and the lines after it survive.
  while (line && line->GetRefCount() == 0) {
    CSpiceLine* next = line->DetachNext();
    line->SetActual(nullptr);
    delete line;
    line = next;
  }
}

// ---- SpiceDeck

SpiceDeck::SpiceDeck(SpiceDeck&& other) noexcept
    : errors(std::move(other.errors)), m_head(other.m_head) {
  other.m_head = nullptr;
}

SpiceDeck& SpiceDeck::operator=(SpiceDeck&& other) noexcept {
  if (this != &other) {
    FreeDeck(m_head);
    m_head = other.m_head;
    other.m_head = nullptr;
    errors = std::move(other.errors);
  }
  return *this;
}

std::vector<const CSpiceLine*> SpiceDeck::Lines() const {
  std::vector<const CSpiceLine*> lines;
  for (const CSpiceLine* line = m_head; line; line = line->GetNext()) lines.push_back(line);
  return lines;
}

std::vector<std::string> SpiceDeck::Texts() const {
  std::vector<std::string> texts;
  for (const CSpiceLine* line = m_head; line; line = line->GetNext()) texts.push_back(line->m_text);
  return texts;
}

int SpiceDeck::LineCount() const {
  int n = 0;
  for (const CSpiceLine* line = m_head; line; line = line->GetNext()) ++n;
  return n;
}

void SpiceDeck::Clear() {
  FreeDeck(m_head);
  errors.clear();
}

// ---- Files and the readers

std::unique_ptr<DeckFile> OpenFile(const std::string& name, std::string_view mode,
                                   std::string* error) {
  auto fail = [&](const std::string& reason) -> std::unique_ptr<DeckFile> {
    if (error) *error = "Cannot open \"" + name + "\": " + reason;
    return nullptr;
  };
  if (mode != "r" && mode != "rb") return fail("only reading is supported");
  struct stat st {};
  if (::stat(name.c_str(), &st) != 0) return fail(std::strerror(errno));
  // A pipe or device would block the reader or never end; a directory has no lines.
  if (S_ISDIR(st.st_mode)) return fail(std::strerror(EISDIR));
  if (!S_ISREG(st.st_mode)) return fail("not a regular file");
  auto file = std::make_unique<DeckFile>();
  file->path = name;
  if (!platform::ReadWholeFile(name, file->bytes, error)) return nullptr;
  return file;
}

std::optional<CString> ReadDeckLine(DeckFile& file) {
  // With bytes "a\n\n\nb" the calls return "a\n", then "b", then nothing: runs of line feeds are
  // skipped, and position moves on with each call.
  const std::string& bytes = file.bytes;
  std::size_t& pos = file.position;
  while (pos < bytes.size() && bytes[pos] == '\n') ++pos;
  if (pos >= bytes.size()) return std::nullopt;
  const std::size_t feed = bytes.find('\n', pos);
  const std::size_t end = feed == std::string::npos ? bytes.size() : feed + 1;
  CString line(bytes.data() + pos, end - pos);
  pos = end;
  return line;
}

void ReadDeckFromFile(DeckFile& file, SpiceDeck& deck) {
  deck.Clear();
  DeckReading reading{deck.errors, 1, {}};
  LineChain chain;
  ReadFileLines(file, reading, chain);
  deck.m_head = chain.Take();
}

void ReadDeckFromText(CString& text, SpiceDeck& deck, const std::string& folder) {
  deck.Clear();
  DeckReading reading{deck.errors, 1, {}};
  LineChain chain;
  std::string_view rest(text);
  CString chunk;
  bool empty = false;
  // Result 2 does not end the loop: a blank chunk still reaches the body as one empty line, which
  // brings the warning and an empty deck line.
  while (!empty && TakeChunk(rest, chunk) != 1) {
    for (std::string_view piece : ChunkLines(chunk)) {
      const std::string_view original = platform::TrimLeft(piece);
      const std::string line = platform::AsciiLower(original);
      if (line.empty()) {
        platform::ShowMessage("Warning: premature EOF", "warning", platform::Buttons::Ok,
                              platform::Icon::Warning);
        chain.Append(reading.NewLine(""));
        continue;
      }
      if (line.front() == '@') {
        // Leading the whole text, "@" ends the read; later on it drops only the rest of its chunk
        // and the next chunk is read.
        empty = chain.head == nullptr;
        break;
      }
      const std::size_t keyword = line.find(kIncludeKeyword);
      if (keyword != std::string::npos) {
        // The name is taken from the line as written: file names keep their case.
        const std::string name =
            IncludeName(original.substr(keyword + kIncludeKeyword.size()), false);
        if (name.empty()) {
          platform::ShowMessage("Error: .include filename missing", "warning",
                                platform::Buttons::Ok, platform::Icon::Warning);
          continue;
        }
        ReadInclude(std::string_view(line).substr(keyword), name, fs::path(folder), reading, chain);
        continue;
      }
      chain.Append(reading.NewLine(line));
    }
  }
  text.clear();
  std::string buffer;
  JoinContinuations(chain.head, &buffer);
  deck.m_head = chain.Take();
}

int TakeTextChunk(CString& text, CString& chunk, int& chunkLength) {
  std::string_view rest(text);
  const int result = TakeChunk(rest, chunk);
  text.erase(0, text.size() - rest.size());
  chunkLength = chunk.GetLength();
  return result;
}

int NextDeckToken(std::string_view line, int& pos, CString& token, bool separatorsAfter) {
  // Returns -1 only when pos is at the end; otherwise 0, even with an empty token. "R1 (a b)"
  // gives R1, a, b, then an empty token for the last parenthesis, then -1.
  token.clear();
  const int n = static_cast<int>(line.size());
  if (pos < 0) pos = 0;
  if (pos >= n) return -1;
  auto separator = [](char c) {
    return c == '\t' || c == ' ' || c == '(' || c == ')' || c == ',' || c == '=';
  };
  while (pos < n && separator(line[pos])) ++pos;
  const int start = pos;
  while (pos < n && !separator(line[pos])) ++pos;
  token.assign(line.substr(start, pos - start));
  // Without separatorsAfter, pos stops on a "=" or "," after the token, so the caller can see
  // which it was; the next call skips it.
  while (pos < n && (line[pos] == ' ' || line[pos] == '\t' ||
                     (separatorsAfter && (line[pos] == '=' || line[pos] == ','))))
    ++pos;
  return 0;
}

int IsInStringArray(std::string_view text, const CStringArray& array) {
  for (const CString& entry : array)
    if (platform::IEquals(entry, text)) return 1;
  return 0;
}

int CompareNetlistsForAlter(std::string_view oldNetlist, std::string_view newNetlist,
                            CStringArray& names, CStringArray& parameters, CStringArray& values,
                            const std::string& folder) {
  // Returns 1 when each difference can be done as an alter, else 0. The lists are added to, not
  // cleared, and hold the alterable changes even when the result is 0. The reader empties its text
  // argument, hence the copies.
  CString oldText(oldNetlist), newText(newNetlist);
  SpiceDeck before, after;
  ReadDeckFromText(oldText, before, folder);
  ReadDeckFromText(newText, after, folder);

  CStringArray models;
  for (CSpiceLine* line = before.Head(); line; line = line->GetNext()) {
    line->m_text.MakeLower();
    if (!platform::IStartsWith(line->m_text, ".model")) continue;
    const std::vector<CString> tokens = DeckTokens(line->m_text);
    if (tokens.size() > 1) models.Add(tokens[1]);
  }

  // An added or removed line cannot be altered in.
  int result = before.LineCount() == after.LineCount() ? 1 : 0;
  for (const CSpiceLine *a = before.Head(), *b = after.Head(); a && b;
       a = a->GetNext(), b = b->GetNext()) {
    if (platform::IEquals(a->m_text, b->m_text)) continue;
    const char c1 = platform::AsciiLower(a->m_text.GetAt(0));
    const char c2 = platform::AsciiLower(b->m_text.GetAt(0));
    bool alterable = false;
    if (c1 == c2 && ValueParameter(c1))
      alterable = AddDeviceChange(a->m_text, b->m_text, ValueParameter(c1), models, names,
                                  parameters, values);
    else if (c1 == c2 && c1 == '.')
      alterable = AddModelChange(a->m_text, b->m_text, names, parameters, values);
    if (!alterable) result = 0;
  }
  return result;
}

std::unique_ptr<char[]> CopyText(const char* text) {
  if (!text) return nullptr;
  const std::size_t n = std::strlen(text);
  auto copy = std::make_unique<char[]>(n + 1);
  std::memcpy(copy.get(), text, n + 1);
  return copy;
}

CString ExpandTildeName(std::string_view name) { return CString(name); }

}  // namespace zantrax
