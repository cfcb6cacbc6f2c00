/*
 * Pins down the text scanners one by one: words, lines, name and value pairs, table fields, quoted
 * texts, and numbers with scale suffixes. They share a calling style in which the caller keeps the
 * position and the last character and passes both to the next call, so most tests make several
 * calls in a row on one text. The number tests look at the separate parts first, then at the
 * computed value, and finally at how the decimal separator changes the reading.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "zantrax/core/CoreContext.h"
#include "zantrax/core/scan.h"

using namespace zantrax;

namespace {

using Scan = ::testing::Test;

// Reads until the first empty word, which means the end of the text. The limit of 100 calls keeps
// a scanner that stops advancing from hanging the test.
std::vector<std::string> AllWords(std::string_view text) {
  std::vector<std::string> words;
  int pos = 0;
  char last = 0;
  for (int guard = 0; guard < 100; ++guard) {
    CString w = ScanWordFromText(text, pos, last);
    if (w.empty()) break;
    words.push_back(w);
  }
  return words;
}

}  // namespace

TEST_F(Scan, WordsSkipBlanksLineEndsAndComments) {
  // A semicolon or apostrophe starts a comment only at the start of a word: "a;b" stays whole,
  // while "'c" is dropped up to the line end.
  EXPECT_EQ(AllWords("  .tran 1n\t10u\r\n; note here\n' another\nR1 a;b 'c\nd"),
            (std::vector<std::string>{".tran", "1n", "10u", "R1", "a;b", "d"}));
  int pos = 0;
  char last = 'z';
  EXPECT_EQ(ScanWordFromText("   ; only a comment", pos, last), "");
  pos = 0;
  EXPECT_EQ(ScanWordFromText("ab cd", pos, last), "ab");
  EXPECT_EQ(last, ' ');
  // The blank after the word is consumed too, so the next call starts at c. At the end of the text
  // last becomes 0.
  EXPECT_EQ(pos, 3);
  EXPECT_EQ(ScanWordFromText("ab cd", pos, last), "cd");
  EXPECT_EQ(last, '\0');
  EXPECT_EQ(ScanWordFromText("ab cd", pos, last), "");
}

TEST_F(Scan, LongWordIsCutAndContinued) {
  std::string word(2500, 'w');
  // The X marks the first character that no longer fits.
  word[1999] = 'X';
  int pos = 0;
  char last = 0;
  CString first = ScanWordFromText(word + " next", pos, last);
  // A word is cut after 1999 characters and nothing is lost at the cut: the next call returns the
  // other 2500 - 1999 = 501, starting with the X.
  EXPECT_EQ(first.size(), 1999u);
  CString rest = ScanWordFromText(word + " next", pos, last);
  EXPECT_EQ(rest.size(), 501u);
  EXPECT_EQ(rest[0], 'X');
  EXPECT_EQ(ScanWordFromText(word + " next", pos, last), "next");
}

TEST_F(Scan, WordIntoBufferKeepsTheRestOfTheLine) {
  std::string text = "  .print tran v(1) ; note\nnext line";
  int pos = 0;
  char last = 0;
  CChangingString buffer;
  ScanWordIntoBuffer(text, pos, last, buffer);
  // Leading blanks are dropped, but the comment is kept as part of the line.
  EXPECT_EQ(buffer.GetText(), ".print tran v(1) ; note");
  EXPECT_EQ(last, '\n');
  ScanWordIntoBuffer(text, pos, last, buffer);
  // The buffer is replaced by each call, not added to.
  EXPECT_EQ(buffer.GetText(), "next line");
}

TEST_F(Scan, LineIntoBufferKeepsLeadingBlanks) {
  std::string text = "\r\n\r\n  a ; b\r\nc";
  int pos = 0;
  char last = 0;
  CChangingString buffer;
  ScanLineIntoBuffer(text, pos, last, buffer);
  // The empty lines before it are skipped, while the blanks at the start of the line stay.
  EXPECT_EQ(buffer.GetText(), "  a ; b");
  ScanLineIntoBuffer(text, pos, last, buffer);
  EXPECT_EQ(buffer.GetText(), "c");
  ScanLineIntoBuffer(text, pos, last, buffer);
  EXPECT_EQ(buffer.GetText(), "");
}

TEST_F(Scan, LastWordOfLine) {
  std::string text = "X1 in out  opamp741 ; the model\nR1 a b 1k\n";
  int pos = 3;
  char last = 0;
  // The comment does not count as a word. The scan may start within a line, and the second call
  // carries on with the line after it.
  EXPECT_EQ(ScanLastWordOfLine(text, pos, last), "opamp741");
  EXPECT_EQ(ScanLastWordOfLine(text, pos, last), "1k");
  int p2 = 0;
  EXPECT_EQ(ScanLastWordOfLine("X2 a b sub\r", p2, last), "sub\r");  // CR is ordinary here
  int p3 = 0;
  EXPECT_EQ(ScanLastWordOfLine("   ", p3, last), "");
}

TEST_F(Scan, NamesOfNameValuePairs) {
  std::string text = "  rs=10 is = 1e-14\n";
  int pos = 0;
  char last = ' ';
  // An equals sign directly after the name ends it and is reported in last. With a blank in
  // between, as after "is", the sign comes back as a word of its own.
  EXPECT_EQ(ScanNameOnLine(text, pos, last), "rs");
  EXPECT_EQ(last, '=');
  last = ' ';
  CString value = ScanNameOnLine(text, pos, last);
  EXPECT_EQ(value, "10");
  EXPECT_EQ(ScanNameOnLine(text, pos, last), "is");
  EXPECT_EQ(ScanNameOnLine(text, pos, last), "=");
  EXPECT_EQ(ScanNameOnLine(text, pos, last), "1e-14");
  EXPECT_EQ(last, '\n');
  // last is read as well as written: the line feed left by the value tells this call that the line
  // is over. A caller going on to the next line has to reset it.
  EXPECT_EQ(ScanNameOnLine(text, pos, last), "");  // the line is over

  int p = 0;
  char l = ' ';
  EXPECT_EQ(ScanNameOnLine("  ; comment", p, l), "");
  int q = 0;
  EXPECT_EQ(ScanNameOnLine("  z", q, l), "z");  // found at the very end
}

TEST_F(Scan, SkipBlanksOnLine) {
  int pos = 0;
  char cur = ' ';
  bool ended = false, found = false;
  SkipBlanksOnLine("  \tq", pos, cur, ended, found);
  EXPECT_TRUE(found);
  EXPECT_TRUE(ended);  // the found character was the last one
  EXPECT_EQ(cur, 'q');
  pos = 0;
  cur = ' ';
  SkipBlanksOnLine("  ;q", pos, cur, ended, found);
  EXPECT_FALSE(found);
  EXPECT_TRUE(ended);
  pos = 0;
  cur = '\n';
  // A line end already in cur stops the scan before the text is looked at, so pos stays 0.
  SkipBlanksOnLine("abc", pos, cur, ended, found);
  EXPECT_TRUE(ended);
  EXPECT_EQ(pos, 0);
}

TEST_F(Scan, FieldsOfARow) {
  std::string text = " 1.5, 2e3\t-4\r\n5 ; comment\n,6\n7";
  int pos = 0;
  char cur = 0;
  std::vector<std::string> fields;
  // The loop is bounded by the position because an empty field does not mean the end: the comment
  // in the second row gives one.
  for (int guard = 0; guard < 20 && pos < static_cast<int>(text.size()); ++guard) {
    fields.push_back(ScanField(cur, text, pos));
  }
  // Blanks and tabs only separate fields, while a comma is returned as a field itself, so a reader
  // can tell that a value was left out before ",6".
  EXPECT_EQ(fields, (std::vector<std::string>{"1.5", ",", "2e3", "-4", "5", "", ",", "6", "7"}));
  EXPECT_EQ(ScanField(cur, text, pos), "");  // at the end: nothing more, not "7" again
}

TEST_F(Scan, RowSkipping) {
  std::string text = "   x ;c\nnext";
  int pos = 0;
  char cur = 0;
  bool rowEnded = false;
  EXPECT_EQ(SkipBlanksInRow(cur, rowEnded, text, pos), 'x');
  EXPECT_FALSE(rowEnded);
  // Each call first moves past the current character, so the x is not found again. Reaching the
  // comment ends the row.
  EXPECT_EQ(SkipBlanksInRow(cur, rowEnded, text, pos), ';');
  EXPECT_TRUE(rowEnded);
  SkipRestOfLine(cur, text, pos);
  EXPECT_EQ(cur, '\n');
  EXPECT_EQ(SkipBlanksInRow(cur, rowEnded, text, pos), '\n');  // current is already LF
  EXPECT_TRUE(rowEnded);
  int p = 0;
  char c = 0;
  // Commas, blanks, line ends and a whole comment line are all passed over up to the 7.
  EXPECT_EQ(SkipFieldSeparators(c, " , \n' comment\n ,7", p), '7');
  // The assignment yields p itself, so the scanner gets a reference to the reset position.
  EXPECT_EQ(SkipFieldSeparators(c, " , ", p = 0), '\0');
}

TEST_F(Scan, AtomsQuotedTextsAndParseWords) {
  std::string text = "(prop Name \"a b\" )";
  int pos = 0;
  char last = 0;
  EXPECT_EQ(ScanAtom(text, pos, last), "(");
  EXPECT_EQ(ScanAtom(text, pos, last), "prop");
  EXPECT_EQ(last, ' ');
  // ScanAtom does not skip blanks; the caller has to step over them. ScanQuotedText does skip
  // them, both before the quote and after it, which is why the position then lies on the
  // parenthesis at 17.
  EXPECT_EQ(ScanAtom(text, pos, last), "");  // a blank at the position
  ++pos;
  EXPECT_EQ(ScanAtom(text, pos, last), "Name");
  EXPECT_EQ(ScanQuotedText(text, pos, last), "a b");
  EXPECT_EQ(text[static_cast<std::size_t>(pos)], ')');
  EXPECT_EQ(ScanQuotedText(text, pos, last), "");  // no quote: nothing read
  EXPECT_EQ(pos, 17);
  EXPECT_EQ(ScanParseWord(text, pos, last), "");  // the closing parenthesis, consumed
  EXPECT_EQ(pos, 18);

  int p = 0;
  // Blanks just inside the opening quote are dropped as well.
  EXPECT_EQ(ScanQuotedText("  \"  lead\"", p, last), "lead");
  int q = 0;
  // A missing closing quote is no error; the text runs to the end.
  EXPECT_EQ(ScanQuotedText("\"open to the end", q, last), "open to the end");
  int e = 0;
  EXPECT_EQ(ScanQuotedText("", e, last), "");
}

TEST_F(Scan, QuotedTextRunningOffTheEndRaisesTheRangeError) {
  int pos = 0;
  char last = 0;
  // Blanks and line ends with nothing after them raise the error, whereas an empty text simply
  // gives an empty result.
  EXPECT_THROW(ScanQuotedText("   \n", pos, last), TextRangeError);
}

TEST_F(Scan, ParseWordForms) {
  int pos = 0;
  char last = 0;
  EXPECT_EQ(ScanParseWord("word)", pos, last), "word");
  pos = 0;
  EXPECT_EQ(ScanParseWord("(other thing)", pos, last), "");
  pos = 0;
  // A list that starts with String gives the rest of its text, inner parentheses included. The
  // position ends after the matching closing one, at 28. Another list, such as "(other thing)",
  // gives an empty word.
  EXPECT_EQ(ScanParseWord("(String  two (nested) words) rest", pos, last), "two (nested) words");
  EXPECT_EQ(pos, 28);
}

// The parts a number text is split into. The mantissa holds the digits without the point, and the
// exponent makes up for it: "1.5e-3" gives 15 and -1 - 3 = -4.
struct NumberCase {
  const char* text;
  bool error;
  double mantissa;
  int exponent;
  const char* suffix;
};

TEST_F(Scan, ScaledNumbers) {
  // Case matters for M only: "2M" is MEG and "2m" stays m, while other suffixes come back in upper
  // case. Letters after the suffix are ignored, so "10uF" gives U, and an unknown letter as in
  // "1x" gives no suffix. A leading blank or a second sign is an error.
  const NumberCase cases[] = {
      {"1.5k", false, 15, -1, "K"},    {"2M", false, 2, 0, "MEG"},
      {"2m", false, 2, 0, "m"},        {"3meg", false, 3, 0, "MEG"},
      {"3MEG", false, 3, 0, "MEG"},    {"1mil", false, 25.4, 0, ""},
      {"-.5", false, -5, -1, ""},      {"1d", false, 1, 0, ""},
      {"1.5e-3", false, 15, -4, ""},   {"+2.2E+6", false, 22, 5, ""},
      {"10uF", false, 10, 0, "U"},     {"4.7\xC2\xB5", false, 47, -1, "U"},
      {"4.7\xB5", false, 47, -1, "U"}, {"1t", false, 1, 0, "T"},
      {"5g", false, 5, 0, "G"},        {"33p", false, 33, 0, "P"},
      {"1F", false, 1, 0, "F"},        {"7N", false, 7, 0, "N"},
      {"12", false, 12, 0, ""},        {"12.", false, 12, 0, ""},
      {"1x", false, 1, 0, ""},         {"abc", true, 0, 0, ""},
      {"+", true, 0, 0, ""},           {"", true, 0, 0, ""},
      {"-+5", true, 0, 0, ""},         {" 5", true, 0, 0, ""},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.text);
    ScaledNumber n = ScanScaledNumber(c.text);
    EXPECT_EQ(n.error, c.error);
    EXPECT_DOUBLE_EQ(n.mantissa, c.mantissa);
    EXPECT_EQ(n.exponent, c.exponent);
    EXPECT_EQ(n.suffix, c.suffix);
  }
}

TEST_F(Scan, ScaledNumberValues) {
  // The comparisons are exact: 15 * 10^-1 * 1000 must be 1500 to the last bit. A text without a
  // number has the value 0.
  EXPECT_EQ(ScaledNumberValue(ScanScaledNumber("1.5k")), 1500.0);
  EXPECT_EQ(ScaledNumberValue(ScanScaledNumber("2.2MEG")), 2.2e6);
  EXPECT_EQ(ScaledNumberValue(ScanScaledNumber("4.7u")), 4.7e-6);
  EXPECT_EQ(ScaledNumberValue(ScanScaledNumber("1ms")), 1e-3);
  EXPECT_EQ(ScaledNumberValue(ScanScaledNumber("100n")), 1e-7);
  EXPECT_EQ(ScaledNumberValue(ScanScaledNumber("abc")), 0.0);
}

TEST_F(Scan, CommaLocaleReadsBothSeparators) {
  // The separator is kept in the shared context and not passed to the scanner, so a test that
  // depends on it sets it first.
  CoreContext::Get().decimalSeparator = ',';
  for (const char* text : {"1,5", "1.5"}) {
    SCOPED_TRACE(text);
    ScaledNumber n = ScanScaledNumber(text);
    EXPECT_FALSE(n.error);
    EXPECT_EQ(n.mantissa, 15);
    EXPECT_EQ(n.exponent, -1);
    EXPECT_EQ(ScaledNumberValue(n), 1.5);
  }
}

TEST_F(Scan, CommaFromTheRealLocale) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  std::string saved = old ? old : "C";
  bool found = false;
  for (const char* name :
       {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE", "fr_FR"}) {
    if (std::setlocale(LC_NUMERIC, name)) {
      found = true;
      break;
    }
  }
  // Nothing needs restoring on this path, because a failed setlocale leaves the locale as it was.
  if (!found) GTEST_SKIP() << "no comma locale installed";
  ScaledNumber n = ScanScaledNumber("1,5");
  // Put back right after the scan, before any check.
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(n.mantissa, 15);
  EXPECT_EQ(n.exponent, -1);
}

TEST_F(Scan, PointLocaleStopsAtAComma) {
  CoreContext::Get().decimalSeparator = '.';
  ScaledNumber n = ScanScaledNumber("1,5");
  // With a point as separator the number ends at the comma, which counts as following text and not
  // as an error, so "1,5" reads as 1.
  EXPECT_FALSE(n.error);
  EXPECT_EQ(ScaledNumberValue(n), 1.0);
}
