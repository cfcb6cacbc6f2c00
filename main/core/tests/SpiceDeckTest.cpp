/*
 * Drives the deck readers, the counted deck lines, the tokenizer and the netlist comparison from
 * small decks written inline, to a temporary directory or kept as fixtures. The helpers below turn
 * a file or a string into a SpiceDeck, and the tests then compare its line texts, its error list
 * and the messages caught by the test support. Many tests take CSpiceLine::InstanceCount() as a
 * baseline and expect it again once their decks are gone, so a lost or doubled link count shows up
 * as a number. The comparison is checked first by a table and then by running ngspice on the decks
 * it relates.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "NgspiceRun.h"
#include "platform/Files.h"
#include "platform/TestSupport.h"
#include "zantrax/core/CIRCUTI2.h"

using namespace zantrax;
using platform::testing::DataPath;
using platform::testing::Messages;
using platform::testing::TempDir;

namespace {

using Texts = std::vector<std::string>;

std::string DecksFolder() { return DataPath("decks"); }

// ASSERT_TRUE returns from this helper only, so after a failed write the calling test is marked
// failed but runs on.
void WriteFile(const std::string& path, const std::string& text) {
  ASSERT_TRUE(platform::AtomicWriteFile(path, text)) << path;
}

// Uses EXPECT instead of ASSERT because a function that returns a value cannot hold a fatal gtest
// check. If the file does not open, the test fails with the reader's own error text and gets an
// empty deck back.
SpiceDeck ReadFile(const std::string& path) {
  SpiceDeck deck;
  std::string error;
  std::unique_ptr<DeckFile> file = OpenFile(path, "r", &error);
  EXPECT_TRUE(file) << error;
  if (file) ReadDeckFromFile(*file, deck);
  return deck;
}

// ReadDeckFromText eats the text it is given, so it works on a copy and must leave that copy
// empty. The folder is where .include names are looked up.
SpiceDeck ReadText(const std::string& text, const std::string& folder = {}) {
  CString consumed(text);
  SpiceDeck deck;
  ReadDeckFromText(consumed, deck, folder);
  EXPECT_TRUE(consumed.empty());
  return deck;
}

// pos carries the place in the line from one call to the next, and the loop ends at the first
// nonzero result. The last argument makes each call also step over the separators behind its
// token.
Texts Tokens(const std::string& line) {
  Texts tokens;
  int pos = 0;
  CString token;
  while (NextDeckToken(line, pos, token, true) == 0) tokens.push_back(token);
  return tokens;
}

}  // namespace

// ---- Lines and their counts

TEST(SpiceLine, ReleaseAtCountOneDeletesAndLinksAreCounted) {
  const int live = CSpiceLine::InstanceCount();
  // A new line starts at count 0. Two Retains make it 2, the first Release leaves 1, and the
  // second finds count 1 and deletes the line.
  auto* line = new CSpiceLine("r1 a b 1k", 1);
  EXPECT_EQ(CSpiceLine::InstanceCount(), live + 1);
  line->Retain();
  line->Retain();
  line->Release();
  EXPECT_EQ(line->GetRefCount(), 1);
  line->Release();
  EXPECT_EQ(CSpiceLine::InstanceCount(), live);

  auto* first = new CSpiceLine("t", 1);
  auto* second = new CSpiceLine("r1 a b 1k", 2);
  first->SetNext(second);
  EXPECT_EQ(second->GetRefCount(), 1);
  first->SetNext(second);  // already held: no count changes
  EXPECT_EQ(second->GetRefCount(), 1);
  // The next link and the actual link each hold a count of their own, so one line reached both
  // ways stands at 2.
  first->SetActual(second);
  EXPECT_EQ(second->GetRefCount(), 2);
  first->SetActual(second);
  EXPECT_EQ(second->GetRefCount(), 2);
  // Dropping the actual link takes second from 2 to 1, which leaves only the next link holding it.
  first->SetActual(nullptr);
  first->SetNext(nullptr);  // the last link: second goes
  EXPECT_EQ(CSpiceLine::InstanceCount(), live + 1);
  // Nothing ever retained first, so its count is 0 and it has to go by delete; Release accepts no
  // count of 0.
  delete first;
  EXPECT_EQ(CSpiceLine::InstanceCount(), live);
}

TEST(SpiceLine, WrongCountsAreFailedChecks) {
  // Records the failed checks, so the test can count them and read the expression of the latest
  // one.
  platform::testing::ExpectAssertions expect;
  auto* line = new CSpiceLine;
  line->Release();  // never retained: count 0 is no count Release accepts
  EXPECT_EQ(expect.count(), 1);
  EXPECT_EQ(expect.expressions().back(), "false");
  // The refused Release neither deletes the line nor takes the count below 0, which is why the
  // line can still be used below.
  EXPECT_EQ(line->GetRefCount(), 0);
  line->Retain();
  delete line;  // still linked
  EXPECT_EQ(expect.count(), 2);
  EXPECT_EQ(expect.expressions().back(), "refCount == 0");
}

TEST(SpiceLine, FreeingADeckStopsAtALineSomeoneHolds) {
  const int live = CSpiceLine::InstanceCount();
  SpiceDeck deck = ReadText("t\nr1 a b 1\nr2 b c 2\nr3 c d 3\n");
  ASSERT_EQ(CSpiceLine::InstanceCount(), live + 4);
  // The path from the title leads over r1 to r2. r2 now has count 2, one for the link from r1 and
  // one for kept.
  CSpiceLine* kept = deck.Head()->GetNext()->GetNext()->Retain();
  // Clear deletes the title and r1. At r2 the count only falls from 2 to 1, so the freeing ends
  // there and r3 stays linked behind it.
  deck.Clear();
  EXPECT_EQ(CSpiceLine::InstanceCount(), live + 2);  // r2 and the r3 it links to
  EXPECT_EQ(kept->m_text, "r2 b c 2");
  EXPECT_EQ(kept->GetRefCount(), 1);
  ASSERT_TRUE(kept->GetNext());
  EXPECT_EQ(kept->GetNext()->m_text, "r3 c d 3");
  // This pointer must be fetched before the Release below, as that deletes the line it is read
  // from.
  CSpiceLine* orphan = kept->GetNext();
  kept->Release();  // deletes r2 only, as a deletion never follows links
  EXPECT_EQ(CSpiceLine::InstanceCount(), live + 1);
  EXPECT_EQ(orphan->GetRefCount(), 1);  // the count of the link that went with r2
  // Since deleting r2 did not give back its count on r3, the holder has to release r3 by hand or
  // it would stay alive.
  orphan->Release();
  EXPECT_EQ(CSpiceLine::InstanceCount(), live);
}

// ---- The file reader

TEST(DeckFromFile, FixtureDeck) {
  const std::string folder = DecksFolder();
  const int live = CSpiceLine::InstanceCount();
  {
    // The inner block ends the deck's life before the instance count is compared at the end of the
    // test.
    SpiceDeck deck = ReadFile(folder + "/file_reader.cir");
    // The file reader keeps the case of what it reads. Each include leaves a comment pair around
    // the library's lines, with the name as it was written, quotes included, so both copies of
    // models.lib can be told apart.
    EXPECT_EQ(deck.Texts(),
              (Texts{"file reader fixture", "+x", "R1 in out 10k", "* a comment between",
                     "*include models.lib", "* models", ".model qn npn(bf=100 is=1e-14)",
                     "*end of: models.lib", "*include \"models.lib\"", "* models",
                     ".model qn npn(bf=100 is=1e-14)", "*end of: \"models.lib\"", "V1 in 0 1"}));
    std::vector<int> numbers, errors;
    // Numbers 9 and 14 are missing at the same place in the two copies of models.lib, between its
    // .model line and the closing comment.
    for (const CSpiceLine* line : deck.Lines()) numbers.push_back(line->m_lineNumber);
    // The removed continuations leave gaps; the library's lines are numbered on.
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 6, 7, 8, 10, 11, 12, 13, 15, 16}));
    // Index 1 is "+x", which follows the title. It is not joined to the title but stays in the
    // deck as a line with an error text, and no other line may carry one.
    const std::vector<const CSpiceLine*> lines = deck.Lines();
    for (std::size_t i = 0; i < lines.size(); ++i)
      EXPECT_EQ(lines[i]->m_error, i == 1 ? "Illegal continuation line: ignored." : "")
          << lines[i]->m_text;

    // The two include failures are reported by different routes: a missing name goes out as a
    // message, a file that cannot be opened goes into the deck's error list. Neither ends the
    // read.
    ASSERT_EQ(Messages().messages.size(), 1u);
    EXPECT_EQ(Messages().Last().text, ".include filename missing\n");
    EXPECT_EQ(Messages().Last().caption, "Error");
    ASSERT_EQ(deck.errors.size(), 1u);
    EXPECT_EQ(deck.errors[0],
              "Cannot open \"" + folder + "/missing.lib\": No such file or directory");
  }
  EXPECT_EQ(CSpiceLine::InstanceCount(), live);
}

TEST(DeckFromFile, CrLfLinesReadAsLfLines) {
  const std::string path = TempDir() + "/crlf.cir";
  WriteFile(path, "crlf deck\r\nR1 a b\r\n\r\n* note\r\n+1k\r\nC1 b 0 1u\r\n");
  SpiceDeck deck = ReadFile(path);
  // The continuation reaches back over the blank line and the comment to R1, with a blank in place
  // of the plus sign, and no carriage return is left in any text.
  EXPECT_EQ(deck.Texts(), (Texts{"crlf deck", "R1 a b 1k", "* note", "C1 b 0 1u"}));
}

TEST(DeckFromFile, IncludeLoopsStopOnceAndNamesResolveBesideTheIncludingFile) {
  const std::string dir = TempDir();
  std::filesystem::create_directories(dir + "/sub");
  WriteFile(dir + "/self.cir", "self\nR1 a 0 1\n.include self.cir\nR2 a 0 2\n");
  WriteFile(dir + "/a.cir", "pair a\nR1 a 0 1\n.include b.cir\nR3 a 0 3\n");
  WriteFile(dir + "/b.cir", "* pair b\n.include a.cir\nR2 a 0 2\n");
  WriteFile(dir + "/main.cir", "main\n.include sub/outer.lib\n");
  WriteFile(dir + "/sub/outer.lib", "* outer\n.include inner.lib\n");
  WriteFile(dir + "/sub/inner.lib", "* inner\nR9 x 0 9\n");

  // The file being read already counts as open, so its first include of itself is refused. The
  // refusal leaves no marker comments, and R2 behind it is still read.
  SpiceDeck self = ReadFile(dir + "/self.cir");
  EXPECT_EQ(self.Texts(), (Texts{"self", "R1 a 0 1", "R2 a 0 2"}));
  EXPECT_EQ(self.errors, (Texts{"self.cir: recursive .include"}));

  // The loop closes one level down: a.cir opens b.cir, whose include of a.cir is refused. The rest
  // of b.cir and then of a.cir follow as usual.
  SpiceDeck pair = ReadFile(dir + "/a.cir");
  EXPECT_EQ(pair.Texts(), (Texts{"pair a", "R1 a 0 1", "*include b.cir", "* pair b", "R2 a 0 2",
                                 "*end of: b.cir", "R3 a 0 3"}));
  EXPECT_EQ(pair.errors, (Texts{"a.cir: recursive .include"}));

  // inner.lib exists only in sub, so it is found only if the name is resolved from the folder of
  // outer.lib and not from that of main.cir.
  SpiceDeck nested = ReadFile(dir + "/main.cir");
  EXPECT_EQ(nested.Texts(),
            (Texts{"main", "*include sub/outer.lib", "* outer", "*include inner.lib", "* inner",
                   "R9 x 0 9", "*end of: inner.lib", "*end of: sub/outer.lib"}));
  EXPECT_TRUE(nested.errors.empty());
}

TEST(DeckFromFile, IncludesDeeperThanSixteenFilesAreRefused) {
  const std::string dir = TempDir();
  // Each file includes the next one. Twenty of them make the chain longer than the limit, so the
  // reading ends at the limit and not at a file that does not exist.
  for (int i = 0; i < 20; ++i)
    WriteFile(dir + "/f" + std::to_string(i) + ".lib",
              "* file " + std::to_string(i) + "\n.include f" + std::to_string(i + 1) + ".lib\n");
  SpiceDeck deck = ReadFile(dir + "/f0.lib");
  EXPECT_EQ(deck.errors, (Texts{"f16.lib: recursive .include"}));
  int comments = 0;
  // rfind with position 0 tests whether the text starts with the prefix, and each hit adds 1. The
  // deck file itself counts towards the limit: f0 to f15 are the 16 files read, and f16 is the
  // first one refused.
  for (const std::string& text : deck.Texts()) comments += text.rfind("* file ", 0) == 0;
  EXPECT_EQ(comments, 16);
}

TEST(DeckFromFile, OnlyRegularFilesAreRead) {
  const std::string dir = TempDir();
  std::filesystem::create_directories(dir + "/folder.lib");
  // A plain blocking open of a FIFO for reading waits until somebody writes to it. A reader that
  // opened this one that way would hang here instead of failing.
  ASSERT_EQ(mkfifo((dir + "/pipe.lib").c_str(), 0600), 0);
  WriteFile(dir + "/deck.cir", "t\n.include folder.lib\n.include pipe.lib\nR1 a 0 1\n");
  SpiceDeck deck = ReadFile(dir + "/deck.cir");
  EXPECT_EQ(deck.Texts(), (Texts{"t", "R1 a 0 1"}));
  EXPECT_EQ(deck.errors, (Texts{"Cannot open \"" + dir + "/folder.lib\": Is a directory",
                                "Cannot open \"" + dir + "/pipe.lib\": not a regular file"}));

  std::string error;
  // deck.cir exists and can be read, so this refusal comes from the mode alone.
  EXPECT_FALSE(OpenFile(dir + "/deck.cir", "w", &error));
  EXPECT_NE(error.find("only reading"), std::string::npos);
}

TEST(DeckFromFile, ReadDeckLineSkipsEmptyLinesAndKeepsTheLineFeed) {
  // The reader works on the bytes held in DeckFile, so a test can fill them without any file on
  // disk.
  DeckFile file;
  file.bytes = "\n\nfirst\n\nlast";
  EXPECT_EQ(ReadDeckLine(file), CString("first\n"));
  // The last line comes without a line feed because the data has none there. The end is told by
  // nullopt, not by an empty text.
  EXPECT_EQ(ReadDeckLine(file), CString("last"));
  EXPECT_EQ(ReadDeckLine(file), std::nullopt);
}

// ---- The text reader

TEST(DeckFromText, LinesAreTrimmedAndLowerCasedButIncludeNamesKeepTheirCase) {
  SpiceDeck deck =
      ReadText("Title Line\n   R1 IN OUT\n+ 10K\n  .INCLUDE Models.LIB\n", DecksFolder());
  // The deck's own lines are lower-cased but the library's are not. "+ 10K" gives two blanks
  // before 10k: one replaces the plus sign, the other was already behind it. The library opens
  // under the name as typed, while its marker comments show the name in lower case.
  EXPECT_EQ(deck.Texts(), (Texts{"title line", "r1 in out  10k", "*include models.lib",
                                 "* Library In Capitals", "R5 A B 2K", "*end of: models.lib"}));
  EXPECT_TRUE(deck.errors.empty());
  EXPECT_TRUE(Messages().messages.empty());

  // Quotes go; blanks after an unquoted name are not part of it.
  SpiceDeck quoted =
      ReadText("t\n.include \"Models.LIB\"\n.include Models.LIB  \nr1 a b 1\n", DecksFolder());
  // The marker comments repeat the name as written, with its quotes or its trailing blanks,
  // although the name used to open the file has neither.
  EXPECT_EQ(quoted.Texts(),
            (Texts{"t", "*include \"models.lib\"", "* Library In Capitals", "R5 A B 2K",
                   "*end of: \"models.lib\"", "*include models.lib  ", "* Library In Capitals",
                   "R5 A B 2K", "*end of: models.lib  ", "r1 a b 1"}));
  EXPECT_TRUE(quoted.errors.empty());
}

TEST(DeckFromText, LongLinesAreCutAtTenThousandCharacters) {
  // Nothing is dropped at the cut: of the 10001 characters the first 10000 make one line and the
  // last one becomes a line of its own.
  SpiceDeck deck = ReadText("t\n" + std::string(10001, 'a'));
  EXPECT_EQ(deck.Texts(), (Texts{"t", std::string(10000, 'a'), "a"}));
}

TEST(DeckFromText, MessagesForAMissingIncludeNameAndAnEmptyLine) {
  // The line without a name is left out and reading goes on. The text and the caption differ from
  // those of the file reader for the same mistake.
  SpiceDeck deck = ReadText("t\n.include\nr1 a b 1\n");
  EXPECT_EQ(deck.Texts(), (Texts{"t", "r1 a b 1"}));
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, "Error: .include filename missing");
  EXPECT_EQ(Messages().Last().caption, "warning");

  // Clears the first read's message, so the size of 1 below counts only what the second read adds.
  Messages().Clear();
  // An empty first line brings the message but does not stop the reader: it is kept as an empty
  // title and the lines after it follow.
  SpiceDeck blank = ReadText("\nt\nr1 a b 1\n");
  EXPECT_EQ(blank.Texts(), (Texts{"", "t", "r1 a b 1"}));
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, "Warning: premature EOF");
  EXPECT_EQ(Messages().Last().caption, "warning");
}

TEST(DeckFromText, AtSignEndsItsChunkAndAnAtFirstGivesAnEmptyDeck) {
  SpiceDeck deck = ReadText("t\nr1 a b 1\n@\nr2 lost 0 1\n>show\nr3 c 0 1\r\n+2\r\n");
  // The "@" drops what is left of its chunk, here r2. The ">" line begins the next chunk, so
  // reading picks up again there.
  EXPECT_EQ(deck.Texts(), (Texts{"t", "r1 a b 1", ">show", "r3 c 0 1 2"}));
  // With "@" as the very first line the deck stays empty, and even the ">next" chunk is not read.
  EXPECT_EQ(ReadText("@\nr1 a b 1\n>next\n").LineCount(), 0);
  EXPECT_EQ(ReadText("").LineCount(), 0);
}

TEST(DeckFromText, TakeTextChunk) {
  struct Case {
    std::string text;
    // 0 means a chunk was taken, 1 that the text was already empty, and 2 that it held nothing but
    // blank lines.
    int result;
    std::string chunk;
    std::string left;
  };
  // One line of 6000 characters does not fill a chunk, so the second is added whole. At 6000 + 1 +
  // 6000 = 12001 characters the chunk is closed, between two lines, and "c" waits for the next
  // call.
  const std::string long1(6000, 'a'), long2(6000, 'b');
  const Case cases[] = {
      {"", 1, "", ""},
      {">only line", 0, ">only line", ""},
      {"> first\r\n  next\n", 0, "> first", "next\n"},
      {"a\r\n\r\n  b  \n>c\nd", 0, "a\nb", ">c\nd"},
      {"\n \n\t\n", 2, "", ""},
      {long1 + "\n" + long2 + "\nc\n", 0, long1 + "\n" + long2, "c\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 20));
    // The stale chunk and the length of -1 show that both outputs are overwritten in every case,
    // also when there is no chunk to return.
    CString text(c.text), chunk("stale");
    int length = -1;
    EXPECT_EQ(TakeTextChunk(text, chunk, length), c.result);
    EXPECT_EQ(chunk, c.chunk);
    EXPECT_EQ(length, static_cast<int>(c.chunk.size()));
    EXPECT_EQ(text, c.left);
  }
}

// ---- Tokens and small operations

TEST(DeckTokens, SeparatorsAndTheEnd) {
  EXPECT_EQ(Tokens("r1 in out 10k"), (Texts{"r1", "in", "out", "10k"}));
  // Parentheses, commas and equals signs separate tokens just as blanks do. The closing
  // parenthesis leaves one empty token at the end, which callers that collect tokens must expect.
  EXPECT_EQ(Tokens(".model qn npn(bf=100, is=1e-14)"),
            (Texts{".model", "qn", "npn", "bf", "100", "is", "1e-14", ""}));

  // The text has 13 characters, so this position is just past its end. The call returns -1 and
  // also empties the token.
  int pos = 13;
  CString token("x");
  EXPECT_EQ(NextDeckToken("r1 in out 10k", pos, token, true), -1);
  EXPECT_EQ(token, "");
  pos = 0;
  NextDeckToken("bf=100", pos, token, false);
  EXPECT_EQ(token, "bf");
  EXPECT_EQ(pos, 2);  // "=" stays unless separators after are skipped
  pos = 0;
  NextDeckToken("bf=100", pos, token, true);
  EXPECT_EQ(pos, 3);
}

TEST(DeckTokens, SmallOperations) {
  CStringArray array;
  array.Add("QN");
  array.Add("rmod");
  // The match ignores case in both directions but needs the whole entry: "q" does not match "QN".
  EXPECT_EQ(IsInStringArray("qn", array), 1);
  EXPECT_EQ(IsInStringArray("RMOD", array), 1);
  EXPECT_EQ(IsInStringArray("q", array), 0);

  std::unique_ptr<char[]> copy = CopyText("deck");
  ASSERT_TRUE(copy);
  EXPECT_STREQ(copy.get(), "deck");
  EXPECT_FALSE(CopyText(nullptr));
  EXPECT_EQ(ExpandTildeName("~/models.lib"), "~/models.lib");
}

// ---- The comparison

TEST(CompareNetlists, Table) {
  // The defaulted comparison lets a whole list of changes be checked by one EXPECT_EQ, order
  // included.
  struct Triple {
    std::string name, parameter, value;
    bool operator==(const Triple&) const = default;
  };
  struct Case {
    const char* what;
    std::string before, after;
    // 1 means the changes, if there are any, can be applied to the old deck by altering values; 0
    // means they cannot.
    int result;
    std::vector<Triple> changes;  // checked when the result is 1
  };
  const std::string rc = "t\nv1 in 0 1\nr1 in out 10k\nc1 out 0 1u\nl1 out 0 1m\n.tran 1n 1u\n";
  // Replaces the first place where from occurs, so from must be in rc, or replace throws. "1u\n"
  // hits c1 and not .tran, because the capacitor line comes first.
  auto edit = [&rc](const std::string& from, const std::string& to) {
    std::string text = rc;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const std::string bjt = "t\n.model qn npn(bf=100 is=1e-14)\nq1 c b 0 qn\n";
  const std::string diode = "t\n.model d1 d is=1e-14 n=1\nd1 a 0 d1\n";
  // A changed model line reports all the parameters given on it, not only the one that differs:
  // bf=150 brings is=1e-14 along. A deck that differs only in case gives 1 with no changes.
  const Case cases[] = {
      {"resistor value", rc, edit("10k", "20k"), 1, {{"r1", "resistance", "20k"}}},
      {"capacitor value", rc, edit("1u\n", "2.2u\n"), 1, {{"c1", "capacitance", "2.2u"}}},
      {"inductor value", rc, edit("1m", "5m"), 1, {{"l1", "inductance", "5m"}}},
      {"same but for case", rc, edit("r1 in out 10k", "R1 IN OUT 10K"), 1, {}},
      {"resistor with a model",
       "t\n.model rmod r(tc1=0)\nr2 a b rmod 1k\n",
       "t\n.model rmod r(tc1=0)\nr2 a b rmod 4.7k\n",
       1,
       {{"r2", "resistance", "4.7k"}}},
      {"model parameter",
       bjt,
       "t\n.model qn npn(bf=150 is=1e-14)\nq1 c b 0 qn\n",
       1,
       {{"qn", "bf", "150"}, {"qn", "is", "1e-14"}}},
      {"last short model parameter",
       diode,
       "t\n.model d1 d is=1e-14 n=2\nd1 a 0 d1\n",
       1,
       {{"d1", "is", "1e-14"}, {"d1", "n", "2"}}},
      {"voltage source", rc, edit("v1 in 0 1", "v1 in 0 2"), 0, {}},
      {"added line", rc, rc + "r5 out 0 1k\n", 0, {}},
      {"changed .tran", rc, edit(".tran 1n 1u", ".tran 1n 2u"), 0, {}},
      {"resistor moved", rc, edit("r1 in out 10k", "r1 in 0 10k"), 0, {}},
      {"resistor renamed", rc, edit("r1 in out 10k", "r7 in out 20k"), 0, {}},
      {"resistor's other parameter", rc, edit("r1 in out 10k", "r1 in out 10k tc1=0.01"), 0, {}},
      {"model renamed", bjt, "t\n.model qx npn(bf=100 is=1e-14)\nq1 c b 0 qn\n", 0, {}},
      {"model parameter removed", bjt, "t\n.model qn npn(bf=100)\nq1 c b 0 qn\n", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CStringArray names, parameters, values;
    EXPECT_EQ(CompareNetlistsForAlter(c.before, c.after, names, parameters, values), c.result);
    // Entry i of the three arrays together forms one change. The sizes are asserted because the
    // loop below indexes all three by the size of the first.
    ASSERT_EQ(names.GetSize(), parameters.GetSize());
    ASSERT_EQ(names.GetSize(), values.GetSize());
    if (c.result != 1) continue;
    std::vector<Triple> changes;
    for (int i = 0; i < names.GetSize(); ++i)
      changes.push_back({names[i], parameters[i], values[i]});
    EXPECT_EQ(changes, c.changes);
  }
}

// The old deck altered by the comparison's changes and the new deck run afresh must come to
// the same operating point in the real engine.
TEST(CompareNetlists, AlteredOldDeckMatchesTheNewDeckInNgspice) {
  const std::string folder = DecksFolder();
  std::string before;
  ASSERT_TRUE(platform::ReadWholeFile(folder + "/ce_stage.cir", before));
  std::string after = before;
  // The 4 is the length of the text being replaced, here and in the next line.
  after.replace(after.find("470k"), 4, "390k");
  after.replace(after.find("2.2k"), 4, "1.8k");

  CStringArray names, parameters, values;
  ASSERT_EQ(CompareNetlistsForAlter(before, after, names, parameters, values, folder), 1);
  ASSERT_EQ(names.GetSize(), 2);
  EXPECT_EQ(names[0], "r1");
  EXPECT_EQ(values[0], "390k");
  EXPECT_EQ(names[1], "r2");
  EXPECT_EQ(values[1], "1.8k");

  const std::string dir = TempDir();
  std::string library;
  ASSERT_TRUE(platform::ReadWholeFile(folder + "/ce_models.lib", library));
  // The engine runs in the temporary directory, so the library has to lie there beside the three
  // decks.
  WriteFile(dir + "/ce_models.lib", library);
  // Puts the commands in place of the deck's .end line. They must come before op, or the operating
  // point would be solved with the old values. The 16 digits are needed for the 1e-9 comparison at
  // the end, and quit lets the ngspice process finish.
  auto withControl = [](std::string deck, const std::string& commands) {
    deck.erase(deck.find(".end\n"));
    return deck + ".control\nset numdgt=16\n" + commands + "op\nprint v(out)\nquit\n.endc\n.end\n";
  };
  std::string alters;
  // Builds one command for each change, such as "alter r1 resistance = 390k".
  for (int i = 0; i < names.GetSize(); ++i)
    alters += "alter " + names[i] + " " + parameters[i] + " = " + values[i] + "\n";
  WriteFile(dir + "/first.cir", withControl(before, ""));
  WriteFile(dir + "/altered.cir", withControl(before, alters));
  WriteFile(dir + "/new.cir", withControl(after, ""));

  std::string output;
  ASSERT_EQ(zantrax::testing::RunNgspice(dir, "first.cir", output), 0) << output;
  const double first = zantrax::testing::ReportedValue(output, "v(out)");
  ASSERT_EQ(zantrax::testing::RunNgspice(dir, "altered.cir", output), 0) << output;
  const double altered = zantrax::testing::ReportedValue(output, "v(out)");
  ASSERT_EQ(zantrax::testing::RunNgspice(dir, "new.cir", output), 0) << output;
  const double fresh = zantrax::testing::ReportedValue(output, "v(out)");

  // The stage by hand: Ib = (12 - Vbe) / R1, Ic = bf Ib = Is exp(Vbe / Vt), v(out) = 12 - R2 Ic.
  auto byHand = [](double r1, double r2) {
    const double vt = 1.380649e-23 * 300.15 / 1.602176634e-19;
    double vbe = 0.6, ic = 0;
    // Each pass takes the current from the last Vbe and then a new Vbe from that current. Vbe
    // depends on the current only through a logarithm, so this settles fast: with 470k the first
    // pass gives about 2.43 mA and 0.678 V, and the result is near 6.70 V.
    for (int i = 0; i < 50; ++i) {
      ic = 100 * (12 - vbe) / r1;
      vbe = vt * std::log(ic / 1e-14 + 1);
    }
    return 12 - r2 * ic;
  };
  EXPECT_NEAR(first, byHand(470e3, 2.2e3), 1e-5 * first);
  EXPECT_NEAR(fresh, byHand(390e3, 1.8e3), 1e-5 * fresh);
  // The two decks differ by about 0.08 V, 6.70 V against 6.78 V. Without a clear difference the
  // last check would also pass if the alter commands did nothing.
  EXPECT_GT(std::fabs(fresh - first), 1e-3);  // the change matters
  // Far tighter than the check against the hand calculation, as here the same engine solves the
  // same circuit twice.
  EXPECT_NEAR(altered, fresh, 1e-9 * std::fabs(fresh));
}

// Every prefix of a deck reads without a crash and leaves no line behind, in both readers.
TEST(DeckFromText, EveryPrefixReadsAndLeaksNothing) {
  const std::string folder = DecksFolder();
  std::string text;
  ASSERT_TRUE(platform::ReadWholeFile(folder + "/file_reader.cir", text));
  // Adds the forms the fixture may not end on: a CR LF, a ">" line, a continuation with nothing in
  // it, and a model split inside its parentheses. The prefixes then cut through each of them.
  text += "\r\n>show\n  +  \n.model qn npn(bf=100,\n+is=1e-14)\n";
  const std::string dir = TempDir();
  const std::string path = dir + "/prefix.cir";
  std::filesystem::copy_file(folder + "/models.lib", dir + "/models.lib");
  const int live = CSpiceLine::InstanceCount();
  // The loop runs from the empty text up to and including the whole one.
  for (std::size_t n = 0; n <= text.size(); ++n) {
    SCOPED_TRACE(n);
    // The returned deck is a temporary that dies at the end of this statement, so its lines must
    // be gone before the count is checked.
    ReadText(text.substr(0, n), folder);
    WriteFile(path, text.substr(0, n));
    ReadFile(path);
    CStringArray names, parameters, values;
    CompareNetlistsForAlter(text.substr(0, n), text, names, parameters, values, folder);
    // ASSERT stops at the first prefix that leaves a line behind, since the count would be off for
    // all later ones too.
    ASSERT_EQ(CSpiceLine::InstanceCount(), live);
  }
}
