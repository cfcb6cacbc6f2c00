// The in-memory readers, the text utilities, the stream readers over real files and the
// byte-file readers over files opened with OpenStdioFile.
#include "kettrin/SpiceTextReaders.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "kettrin/ProgramLogs.h"
#include "platform/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace kettrin;

using Reader = std::string (*)(std::string_view, std::size_t&, char&);

// Every item the reader gives from pos up to and including the first empty one.
std::vector<std::string> ReadAll(Reader reader, std::string_view text, std::size_t pos = 0) {
  std::vector<std::string> items;
  // The stop character is passed from call to call, as the readers take it as input as well as
  // output.
  char stop = ' ';
  // The limit ends the loop for a reader that never returns an empty item, so such a fault fails
  // the comparison instead of hanging the test.
  for (int guard = 0; guard < 100; ++guard) {
    items.push_back(reader(text, pos, stop));
    if (items.back().empty()) break;
  }
  return items;
}

using Items = std::vector<std::string>;

// A ';' starts a comment only where a token could begin, so "a;b" stays whole. A '{' drops the
// rest of its line, and the '}' doesn't bring reading back, so "d" is lost too.
TEST(SpiceTextReadersTest, TokensSkipFillerAndComments) {
  const struct {
    const char* text;
    Items items;
  } cases[] = {
      {"R1 1 2", {"R1", "1", "2", ""}},
      {"  R1\t1\r\n2 x", {"R1", "1", "2", "x", ""}},
      {"a {b c} d", {"a", ""}},
      {"a ;note\nb", {"a", "b", ""}},
      {"a;b", {"a;b", ""}},
      {"+ 10k", {"+", "10k", ""}},
      {"", {""}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadAll(ReadToken, c.text), c.items) << c.text;
  std::size_t pos = 0;
  char stop = 'q';
  // The third read ends at the end of the text, which is reported as '\0'. Reading again is
  // allowed and gives an empty token with the same stop.
  for (int i = 0; i < 3; ++i) ReadToken("R1 1 2", pos, stop);
  EXPECT_EQ(stop, '\0');
  EXPECT_EQ(ReadToken("R1 1 2", pos, stop), "");
  EXPECT_EQ(stop, '\0');
}

// A cut token loses nothing: 1500 characters come back as 999 and then 501. Callers that count
// tokens will see one more.
TEST(SpiceTextReadersTest, LongTokensAreCutAt999AndTheRestReadsNext) {
  const std::string text(1500, 'k');
  EXPECT_EQ(ReadAll(ReadToken, text), (Items{std::string(999, 'k'), std::string(501, 'k'), ""}));
  // The growable readers keep it whole; the rest of a line stops at 1001.
  EXPECT_EQ(ReadAll(ReadValueToken, text), (Items{text, ""}));
  std::size_t pos = 0;
  char stop = ' ';
  EXPECT_EQ(ReadRestOfLine(std::string(1200, 'r') + "\nnext", pos, stop).size(), 1001u);
}

TEST(SpiceTextReadersTest, ValueTokensAndParamNames) {
  std::size_t pos = 0;
  char stop = ' ';
  // The parentheses act as separators. The closing one is consumed, which puts the position at 5,
  // and is handed back in stop.
  EXPECT_EQ(ReadValueToken("(0.7)", pos, stop), "0.7");
  EXPECT_EQ(pos, 5u);
  EXPECT_EQ(stop, ')');

  pos = 0;
  // No value means that a '.' was found where a name should be, so a directive follows; an empty
  // name means that the text ran out.
  EXPECT_EQ(ReadParamName(" .ends", pos, stop), std::nullopt);
  EXPECT_EQ(pos, 2u) << "the '.' is consumed";
  pos = 0;
  EXPECT_EQ(ReadParamName("vto=0.7", pos, stop), "vto");
  EXPECT_EQ(stop, '=');
  // The '=' was consumed with the name, so the value is read directly from the position left
  // behind.
  EXPECT_EQ(ReadValueToken("vto=0.7", pos, stop), "0.7");
  pos = 0;
  EXPECT_EQ(ReadParamName("(bf = 100)", pos, stop), "bf");
  // The blank ends the name before the '=' is reached, so a caller can't rely on stop being '='
  // after a name.
  EXPECT_EQ(stop, ' ');
  pos = 0;
  EXPECT_EQ(ReadParamName("  ", pos, stop), "") << "only filler: empty, not none";
}

TEST(SpiceTextReadersTest, LinesAndRestOfLine) {
  std::size_t pos = 0;
  char stop = ' ';
  // Leading blanks go but the comment stays, unlike in the token readers. ReadLine below keeps the
  // leading blanks as well and skips empty lines first.
  EXPECT_EQ(ReadRestOfLine("  a b ;c\r\nd", pos, stop), "a b ;c");
  EXPECT_EQ(stop, '\r');
  pos = 0;
  const std::string_view text = "\r\n  lead ;kept\r\nlast";
  EXPECT_EQ(ReadLine(text, pos, stop), "  lead ;kept");
  EXPECT_EQ(ReadLine(text, pos, stop), "last");
  EXPECT_EQ(ReadLine(text, pos, stop), "");
  pos = 1;
  // The line's first character has already been read and is handed over in stop, with the position
  // one past it; the reader puts it back in front.
  stop = 'x';
  EXPECT_EQ(ReadLineFromCurrent("xyz\nq", pos, stop), "xyz");
  stop = '\n';
  EXPECT_EQ(ReadLineFromCurrent("q", pos, stop), "");
}

// The word wanted is the last one before a comment or the line end. Starting at 1, inside "X1",
// changes nothing, because only the last word is kept.
TEST(SpiceTextReadersTest, StatementLastWord) {
  const struct {
    const char* text;
    std::size_t from;
    const char* word;
  } cases[] = {
      {"X1 a b mysub", 1, "mysub"},
      {"X1 a b sub ; note", 0, "sub"},
      {"X1 a b sub\nX2 c d other", 0, "sub"},
      {"X1 a b sub {comment", 0, "sub"},
      {"   ", 0, ""},
  };
  for (const auto& c : cases) {
    std::size_t pos = c.from;
    char stop = ' ';
    EXPECT_EQ(ReadStatementLastWord(c.text, pos, stop), c.word) << c.text;
  }
}

TEST(SpiceTextReadersTest, WordsNumbersAndParenthesesOnTheLine) {
  std::size_t pos = 0;
  char stop = ' ';
  EXPECT_EQ(ReadNumberOnLine("(1.5,2)", pos, stop), "1.5");
  EXPECT_EQ(stop, ',');
  EXPECT_EQ(ReadNumberOnLine("(1.5,2)", pos, stop), "2");

  pos = 0;
  EXPECT_EQ(ReadWordOnLine("  a=b", pos, stop), "a");
  EXPECT_EQ(stop, '=');
  pos = 0;
  // Stop is set back to a blank because the readers look at it on entry, and the '=' of the last
  // call would be carried over.
  stop = ' ';
  EXPECT_EQ(ReadWordOnLine("  ; c", pos, stop), "") << "the line ended before a word";
  pos = 0;
  EXPECT_EQ(ReadWordOnLine(" x", pos, stop), "x") << "the text ended right after it";

  pos = 0;
  stop = ' ';
  // The ')' is part of the result and is consumed, so the next word starts after it.
  EXPECT_EQ(ReadToCloseParen(" 2 0) 5", pos, stop), "2 0)");
  EXPECT_EQ(ReadWordOnLine(" 2 0) 5", pos, stop), "5");
}

TEST(SpiceTextReadersTest, PeekingStopsAtTheLineEnd) {
  std::size_t pos = 0;
  // A line end in stop says that the line is already over. Nothing is read then, the position
  // stays at 0, and stop becomes a blank so that the next call can move on.
  char stop = '\n';
  bool ended = false;
  bool found = true;
  PeekNextOnLine("abc", pos, stop, ended, found);
  EXPECT_TRUE(ended);
  EXPECT_FALSE(found);
  EXPECT_EQ(stop, ' ');
  EXPECT_EQ(pos, 0u);

  stop = ' ';
  PeekNextOnLine("  ;x", pos, stop, ended, found);
  EXPECT_TRUE(ended);
  EXPECT_EQ(stop, ';');
  pos = 0;
  // The list form also passes over '(' and ','. Found and ended can both be true, so a caller must
  // look at found before it gives up on the line.
  PeekListItem(" (,x", pos, stop, ended, found);
  EXPECT_TRUE(found);
  EXPECT_TRUE(ended) << "the text ends after the found character";
  EXPECT_EQ(stop, 'x');

  pos = 0;
  SkipBlanks(" \t\r\n;c\n {d\n  e", pos);
  // Blanks, line ends and both kinds of comment are passed, up to the 'e' at index 13. A comment
  // that closes the text leaves the position at its size, 14 below.
  EXPECT_EQ(pos, 13u);
  pos = 0;
  SkipBlanks(" ; all comment", pos);
  EXPECT_EQ(pos, 14u);
}

TEST(SpiceTextReadersTest, NextLineSkipsEmptyLines) {
  const std::string_view text = "a\r\n\r\nb\n\n  \nc";
  std::size_t pos = 0;
  Items lines;
  while (pos < text.size()) lines.push_back(NextLine(text, pos));
  EXPECT_EQ(lines, (Items{"a", "b", "  ", "c"}));
}

TEST(SpiceTextReadersTest, TextRewrites) {
  std::string joined = "R1 1 2\n+ 10k\nC1 2 0 1u";
  // The line break, the '+' and the blanks after it shrink to one blank. The remaining line ends
  // become "\r\n", and none is added at the end.
  JoinContinuationLines(joined);
  EXPECT_EQ(joined, "R1 1 2 10k\r\nC1 2 0 1u");
  std::string leading = "+a\n  \nb";
  JoinContinuationLines(leading);
  // A '+' on the first line has nothing to join and turns into a blank; a line of blanks becomes
  // empty.
  EXPECT_EQ(leading, " a\r\n\r\nb");

  // A '\n' gets a '\r' only if it has none on either side, so text that is already converted isn't
  // doubled and "\n\r" stays as it is.
  for (auto [in, out] : {std::pair{"a\nb", "a\r\nb"}, {"a\r\nb", "a\r\nb"}, {"a\n\rb", "a\n\rb"},
                         {"\n\n", "\r\n\r\n"}}) {
    std::string text = in;
    ConvertLineEndsToCRLF(text);
    EXPECT_EQ(text, out) << in;
  }

  std::string subckt = ".subckt amp 1 2\n+ 3 4\nR1 1 2 1k\n.ends";
  NormaliseSubcktText(subckt);
  EXPECT_EQ(subckt, ".subckt amp 1 2 3 4\r\nR1 1 2 1k\r\n.ends");

  // Matches are taken from the left without overlap: the first two letters become "b" and the
  // third remains. An empty search text changes nothing.
  EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
  EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
  // An empty text counts as all digits, so a caller that needs a number has to test for empty
  // first.
  EXPECT_TRUE(IsAllDigits(""));
  EXPECT_TRUE(IsAllDigits("12"));
  EXPECT_FALSE(IsAllDigits("1a"));
}

TEST(SpiceTextReadersTest, ListTokens) {
  std::size_t pos = 0;
  char stop = ' ';
  const std::string_view text = "(pin 1)";
  EXPECT_EQ(ReadListToken(text, pos, stop), "") << "a consumed '(' empties its item";
  EXPECT_EQ(ReadParenToken(text, pos, stop), "");
  EXPECT_EQ(pos, 4u) << "at a blank nothing moves";
  // ReadParenToken doesn't step over a blank, so the test does it; a loop on that reader alone
  // would stay at 4 forever.
  ++pos;
  EXPECT_EQ(ReadListToken(text, pos, stop), "1");
  EXPECT_EQ(ReadListToken(text, pos, stop), "");
  EXPECT_EQ(pos, text.size());
  pos = 0;
  EXPECT_EQ(ReadParenToken("(a", pos, stop), "(");
  EXPECT_EQ(ReadParenToken("(a", pos, stop), "a");
}

// ---- files

fs::path WriteFile(const std::string& name, const std::string& bytes) {
  const fs::path path = fs::path(platform::testing::TempDir()) / name;
  // Binary mode keeps "\n" and "\r\n" exactly as given. The temporary stream is closed at the end
  // of the statement, so the bytes are written before the path is used.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// unique_ptr calls its deleter only for a pointer that isn't null, so a failed fopen never reaches
// fclose.
struct StreamCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using Stream = std::unique_ptr<std::FILE, StreamCloser>;

Stream OpenStream(const std::string& bytes) {
  return Stream(std::fopen(WriteFile("stream.txt", bytes).c_str(), "rb"));
}

// Each parenthesis is a token and moves depth by one. The quotes are removed, so quoted is the
// only way to tell 'two words' from a bare token. The echo holds token text alone, with neither
// blanks nor quotes.
TEST(SpiceTextReadersTest, QuotedTokensOfAStream) {
  Stream in = OpenStream("(name 'two words')");
  ASSERT_TRUE(in);
  char look = ' ';
  int depth = 0;
  bool quoted = true;
  std::string echo;
  EXPECT_EQ(ReadQuotedTokenFile(in.get(), look, echo, depth, quoted), "(");
  EXPECT_EQ(depth, 1);
  EXPECT_FALSE(quoted);
  EXPECT_EQ(ReadQuotedTokenFile(in.get(), look, echo, depth, quoted), "name");
  EXPECT_EQ(ReadQuotedTokenFile(in.get(), look, echo, depth, quoted), "two words");
  EXPECT_TRUE(quoted);
  EXPECT_EQ(ReadQuotedTokenFile(in.get(), look, echo, depth, quoted), ")");
  EXPECT_EQ(depth, 0);
  EXPECT_EQ(ReadQuotedTokenFile(in.get(), look, echo, depth, quoted), "");
  EXPECT_EQ(echo, "(nametwo words)");
}

TEST(SpiceTextReadersTest, StreamTokensReadCrLfLikeLf) {
  // Both spellings must give the same tokens and the same '\n' in stop, which means that the '\r'
  // is never passed on.
  for (const char* bytes : {"a b\n;note\n(c,d)\n", "a b\r\n;note\r\n(c,d)\r\n"}) {
    Stream in = OpenStream(bytes);
    char stop = ' ';
    std::string echo;
    EXPECT_EQ(ReadTokenFile(in.get(), stop, echo), "a");
    EXPECT_EQ(ReadTokenFile(in.get(), stop, echo), "b");
    EXPECT_EQ(stop, '\n');
    EXPECT_EQ(ReadItemFile(in.get(), stop, echo), "c");
    EXPECT_EQ(ReadItemFile(in.get(), stop, echo), "d");
    EXPECT_EQ(ReadItemFile(in.get(), stop, echo), "");
    EXPECT_EQ(echo, "abcd") << "tokens only";
  }
  Stream in = OpenStream("  \t;x\r\n  z");
  char stop = ' ';
  bool atEnd = true;
  std::string echo;
  SkipBlanksFile(in.get(), stop, atEnd, echo);
  EXPECT_EQ(stop, 'z');
  EXPECT_FALSE(atEnd);
  // Unlike the token readers, this one echoes all that it passes, comment and found character
  // included, though the '\r' is left out.
  EXPECT_EQ(echo, "  \t;x\n  z");
  SkipBlanksFile(in.get(), stop, atEnd, echo);
  EXPECT_TRUE(atEnd);
}

std::unique_ptr<CStdioFile> OpenBytes(const std::string& bytes) {
  auto file = OpenStdioFile(WriteFile("bytes.txt", bytes).string());
  // EXPECT is used because gtest's ASSERT macros return without a value, which a function with a
  // result doesn't allow.
  EXPECT_NE(file, nullptr);
  return file;
}

TEST(SpiceTextReadersTest, StatementsOfAByteFileJoinTheirContinuations) {
  auto file = OpenBytes(".model d1 d(is=1e-14\r\n+ rs=10)\r\n");
  char stop = ' ';
  std::string echo;
  EXPECT_EQ(ReadTokenStdio(*file, stop, echo), ".model");
  bool ended = false;
  std::string statement;
  ReadStatementStdio(*file, stop, ended, statement);
  EXPECT_TRUE(ended);
  // The break and the '+' leave one blank between the parts. The closing "\r\n" is consumed as
  // well, as the position shows.
  EXPECT_EQ(statement, "d1 d(is=1e-14 rs=10)");
  EXPECT_EQ(file->GetPosition(), file->GetLength());
}

TEST(SpiceTextReadersTest, LongLinesOfAByteFileAreCutAndTheNextLineFollows) {
  auto file = OpenBytes(std::string(1200, 'L') + "\r\nnext\n");
  char stop = ' ';
  std::string echo;
  const std::string line = ReadLineStdio(*file, stop, echo);
  // Of the 1200 characters, 1000 are kept and the other 200 are dropped, unlike a long token,
  // whose rest is read next. The line still ends with "\n", so the next call starts on the
  // following line.
  EXPECT_EQ(line, std::string(1000, 'L') + "\n");
  EXPECT_EQ(stop, '\n');
  EXPECT_EQ(echo, line);
  EXPECT_EQ(ReadLineStdio(*file, stop, echo), "next\n");
  EXPECT_EQ(ReadLineStdio(*file, stop, echo), "");
}

TEST(SpiceTextReadersTest, ByteFilePeeksFollowContinuationLines) {
  auto file = OpenBytes("a\r\n+  b=1\r\nc d");
  char stop = ' ';
  std::string echo;
  EXPECT_EQ(ReadParamNameStdio(*file, stop, echo), "a");
  // The byte-file readers do pass on the '\r', which the stream readers hide.
  EXPECT_EQ(stop, '\r');
  EXPECT_EQ(ReadParamNameStdio(*file, stop, echo), "b") << "through the '+' line";
  EXPECT_EQ(stop, '=');
  echo.clear();
  EXPECT_EQ(ReadTokenStdio(*file, stop, echo), "1");
  bool lineEnded = false;
  EXPECT_FALSE(PeekNextOnLineStdio(*file, stop, lineEnded, echo));
  EXPECT_TRUE(lineEnded);
  // To learn whether a '+' follows, the reader must take a character from the next line. It stays
  // in stop, and a caller that overwrites stop would lose the 'c'.
  EXPECT_EQ(stop, 'c') << "the next line's first character, read by the continuation check";

  auto comments = OpenBytes("  ;x\r\n  y");
  bool atEnd = true;
  echo.clear();
  SkipBlanksStdio(*comments, stop, atEnd, echo);
  EXPECT_EQ(stop, 'y');
  // The echo keeps the '\r' here, where SkipBlanksFile drops it.
  EXPECT_EQ(echo, "  ;x\r\n  y");
}

}  // namespace
