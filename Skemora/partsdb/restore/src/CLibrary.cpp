#include "skemora/CLibrary.h"

#include <cstdio>

#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CSubText.h"
#include "skemora/PartsDbContext.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(CLibrary, "CObject")

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// The text as a stream of characters with the line it is on.
class LibraryText {
 public:
  explicit LibraryText(std::string_view text) : text_(text) {}
  bool AtEnd() const { return pos_ >= text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
  char Get() {
    const char c = text_[pos_++];
    if (c == '\n') ++line_;
    return c;
  }
  int Line() const { return line_; }
  // Through the next line feed (or the end).
  void SkipLine() {
    while (!AtEnd())
      if (Get() == '\n') return;
  }
  // The rest of the current line, its line feed consumed and not returned.
  std::string RestOfLine() {
    std::string out;
    while (!AtEnd()) {
      const char c = Get();
      if (c == '\n') break;
      out += c;
    }
    return out;
  }
  // A line with its line feed; empty at the end.
  std::string WholeLine() {
    std::string out;
    while (!AtEnd()) {
      const char c = Get();
      out += c;
      if (c == '\n') break;
    }
    return out;
  }
  // A word after blanks and tabs, ending at a blank, tab or line end (not consumed).
  std::string Word() {
    while (!AtEnd() && IsBlank(Peek())) Get();
    std::string out;
    while (!AtEnd() && !IsBlank(Peek()) && !IsLineEnd(Peek())) out += Get();
    return out;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

bool StartsWithNoCase(std::string_view line, std::string_view word) {
  return line.size() >= word.size() && platform::IEquals(line.substr(0, word.size()), word);
}

// The pins of the ".subckt" line: tokens ending at blanks, tabs, "=" or the line end.
std::vector<std::string> PinTokens(const std::string& line) {
  std::vector<std::string> tokens;
  std::string token;
  for (char c : line) {
    if (IsBlank(c) || IsLineEnd(c) || c == '=') {
      if (!token.empty()) tokens.push_back(token);
      token.clear();
    } else {
      token += c;
    }
  }
  if (!token.empty()) tokens.push_back(token);
  return tokens;
}

}  // namespace

CLibrary::CLibrary() { Reset(); }

CLibrary::~CLibrary() {
  subcircuitDependencies.DeleteAll();
  modelDependencies.DeleteAll();
}

void CLibrary::Reset() {
  models_ = std::make_unique<CMyObArray>();
  processModels_ = std::make_unique<CMyObArray>();
  dataColumnCount = -1;
}

void CLibrary::Serialize(platform::Archive& ar) {
  if (ar.IsStoring()) return;
  PartsDb().libraryStopFlag = false;
  if (loadMode == kLoadReset) {
    Reset();
  } else if (loadMode == kLoadLibraryText) {
    const std::string& bytes = ar.Bytes();
    const std::string_view text = std::string_view(bytes).substr(ar.Position());
    if (textReader)
      textReader(*this, text);
    else
      ReadLibrary(text);
  }
}

int CLibrary::ReadLibraryFile(const std::string& path) {
  std::string text;
  if (!platform::ReadWholeFile(path, text)) return 0;
  pathName_ = path;
  PartsDb().libraryStopFlag = false;
  return ReadLibrary(text);
}

int CLibrary::ReadLibrary(std::string_view source) {
  LibraryText in(source);
  bool& stopped = PartsDb().libraryStopFlag;
  for (;;) {
    while (!in.AtEnd() && (IsBlank(in.Peek()) || IsLineEnd(in.Peek()))) in.Get();
    if (in.AtEnd()) return 1;
    if (stopped) return 0;
    const char first = in.Peek();
    if (first == '\'' || first == ';' || first == '*' || first == '+') {
      // Comments, and a continuation line no statement claimed.
      in.SkipLine();
      continue;
    }
    if (first != '.') {
      stopped = true;
      char what[32];
      std::snprintf(what, sizeof what, kIllegalCharacterFormat, first);
      char text[96];
      std::snprintf(text, sizeof text, kAtOrAboveLineFormat, what, in.Line());
      platform::Alert(text);
      return 0;
    }
    in.Get();
    const std::string word = in.Word();
    if (platform::IEquals(word, "model")) {
      // Name and type are read and nothing is built; the parameters on the line and on its
      // "+" lines belong to the statement.
      in.Word();
      in.Word();
      in.SkipLine();
      for (;;) {
        while (!in.AtEnd() && (IsBlank(in.Peek()) || IsLineEnd(in.Peek()))) in.Get();
        if (in.Peek() != '+') break;
        in.SkipLine();
      }
      continue;
    }
    if (!platform::IEquals(word, "subckt")) return 0;

    auto model = std::make_unique<CSubTextModel>();
    model->subcktName = in.Word();
    std::string text = ".subckt " + model->subcktName + " ";
    for (const std::string& pin : PinTokens(in.RestOfLine())) {
      model->pinNames.push_back(pin);
      text += pin + " ";
    }
    text += "\n";
    int depth = 1;
    while (depth > 0 && !in.AtEnd()) {
      const std::string line = in.WholeLine();
      text += line;
      const std::string_view trimmed = platform::TrimLeft(line);
      if (StartsWithNoCase(trimmed, ".subckt"))
        ++depth;
      else if (StartsWithNoCase(trimmed, ".ends"))
        --depth;
    }
    if (depth > 0) return 1;  // the file ended inside the block: no model
    model->subcktText = std::move(text);
    model->sourceKind = CSubTextModel::kFromLibrary;
    model->sourcePath = pathName_;
    CSubTextModel* kept = model.release();
    int index = -1;
    models_->AddElement(kept, &index);
    kept->SetListIndex(index);
  }
}

}  // namespace skemora
