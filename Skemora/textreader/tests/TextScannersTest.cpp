/*
 * Checks the scanners that take words, tokens, list fields and lines from a text in memory or from
 * a stdio stream. The text scanners keep their place in a position that the caller passes from
 * call to call, so successive calls walk through one text and a test sets it back to 0 to start
 * again. Many also take a character that carries state both ways: it reports what ended the last
 * read, and a line end left in it can stop the next one at once. Some scanners add to a line
 * counter shared between them, so tests set it before comparing it.
 */
#include "skemora/TextScanners.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace skemora {
namespace {

// unique_ptr calls its deleter only when it holds a stream, so fclose gets no null pointer when
// opening fails.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// A read-only stream over the text.
File OpenText(std::string& text) { return File(fmemopen(text.data(), text.size(), "r")); }

TEST(TextScanners, ParseHexText) {
  // Starts at a value that none of the results contains and is not reset between the calls, so
  // each result must come from its own text alone.
  unsigned v = 99;
  std::string t = "1aF";
  EXPECT_EQ(ParseHexText(t, v), 0x1AFu);
  // The text itself is changed to upper case, so a caller that needs the original spelling must
  // pass a copy.
  EXPECT_EQ(t, "1AF");
  std::string empty;
  EXPECT_EQ(ParseHexText(empty, v), 0u);
  // With x and g passed over, the digits 0, 1 and 2 remain, which make 0x12.
  std::string odd = "0x1g2";  // other characters are passed over
  EXPECT_EQ(ParseHexText(odd, v), 0x12u);
}

TEST(TextScanners, ReadNextLine) {
  const std::string text = "\r\n\nfirst line\r\nsecond";
  long pos = 0;
  char last = 0;
  std::string out = "junk";
  // Empty lines in front are skipped and the old content of out is replaced. The read stops at the
  // CR; the LF behind it is skipped by the next call as an empty line.
  ReadNextLine(text, pos, last, out);
  EXPECT_EQ(out, "first line");
  EXPECT_EQ(last, '\r');
  ReadNextLine(text, pos, last, out);
  EXPECT_EQ(out, "second");
  // A NUL reports that the text ran out and no line end was met.
  EXPECT_EQ(last, '\0');
}

TEST(TextScanners, ReadSpiceTokenStopsAtEquals) {
  const std::string text = "  rs=10 next";
  long pos = 0;
  char ch = ' ';
  EXPECT_EQ(ReadSpiceToken(text, pos, ch), "rs");
  // The equals sign ends the name and is reported in ch, which is how a caller tells "rs=" from a
  // bare word.
  EXPECT_EQ(ch, '=');
  EXPECT_EQ(ReadSpiceToken(text, pos, ch), "10");
  EXPECT_EQ(ReadSpiceToken(text, pos, ch), "next");
  // At a line end nothing is read.
  ch = '\n';
  long p2 = 0;
  EXPECT_EQ(ReadSpiceToken("abc", p2, ch), "");
  EXPECT_EQ(p2, 0);
  // A blank is put into ch before each call that is meant to read, as a line end left there would
  // stop it at once.
  ch = ' ';
  EXPECT_EQ(ReadSpiceToken("  ;x", p2, ch), "");
  ch = ' ';
  p2 = 0;
  EXPECT_EQ(ReadSpiceToken("  z", p2, ch), "z");  // the last character of the text
}

TEST(TextScanners, WordsSkippingComments) {
  // Both ";" and "'" start a comment that runs to the line end, so the first word found is on the
  // third line.
  const std::string text = "  ; comment\n 'another\r\n word1\tword2";
  long pos = 0;
  char last = 0;
  EXPECT_EQ(ReadWordSkipComments(text, pos, last), "word1");
  EXPECT_EQ(last, '\t');
  EXPECT_EQ(ReadWordSkipComments(text, pos, last), "word2");
  EXPECT_EQ(ReadWordSkipComments(text, pos, last), "");  // at the end on entry
  long p = 0;
  EXPECT_EQ(ReadWordSkipComments("x ;c", p, last), "x");
  EXPECT_EQ(ReadWordSkipComments("x ;c", p, last), "");  // ended inside a comment
}

TEST(TextScanners, SpiceWordsAndModelParameters) {
  const std::string text = "(a (b) c)";
  long pos = 0;
  char last = 0;
  EXPECT_EQ(ReadSpiceWord(text, pos, last), "a");
  EXPECT_EQ(ReadSpiceWord(text, pos, last), "b");
  EXPECT_EQ(last, ')');
  EXPECT_EQ(ReadSpiceWord(text, pos, last), "c");
  // At the end of the text this reader returns a single blank, where ReadWordSkipComments returns
  // an empty string, so a loop over it must test for " ".
  EXPECT_EQ(ReadSpiceWord(text, pos, last), " ");

  // Names and values come out as one run of words, since "=", brackets and the "+" that continues
  // a line all act as separators.
  const std::string model = " IS=1e-14\n+ BF=100 (RB=10)\n.model next";
  pos = 0;
  auto w = ReadModelParamWord(model, pos, last);
  ASSERT_TRUE(w);
  EXPECT_EQ(*w, "IS");
  EXPECT_EQ(last, '=');
  EXPECT_EQ(*ReadModelParamWord(model, pos, last), "1e-14");
  EXPECT_EQ(*ReadModelParamWord(model, pos, last), "BF");
  EXPECT_EQ(*ReadModelParamWord(model, pos, last), "100");
  EXPECT_EQ(*ReadModelParamWord(model, pos, last), "RB");
  EXPECT_EQ(*ReadModelParamWord(model, pos, last), "10");
  // No value marks the end of the parameters, so the caller can tell it from a word.
  EXPECT_FALSE(ReadModelParamWord(model, pos, last).has_value());  // a dot statement
}

TEST(TextScanners, LineReaders) {
  long pos = 0;
  char last = 0;
  // The blank line, the comment line and the leading blanks are skipped, but the blanks inside the
  // line are kept.
  EXPECT_EQ(ReadTokenToBuffer("  \n ;x\n  rest of line\nnext", pos, last), "rest of line");
  EXPECT_EQ(last, '\n');
  pos = 0;
  EXPECT_EQ(ReadLastWordOfLine("  only\nnext", pos, last), "only");
  pos = 0;
  EXPECT_EQ(ReadLastWordOfLine("one two  three  \nfour", pos, last), "three");
  pos = 0;
  // The comment is cut off first, so the last word is the one in front of it.
  EXPECT_EQ(ReadLastWordOfLine("one two ; three", pos, last), "two");
  pos = 0;
  EXPECT_EQ(ReadLastWordOfLine("   ", pos, last), "");

  pos = 0;
  char ch = ' ';
  // False means a line end was found. It is at index 3 and the position is left behind it, at 4.
  EXPECT_FALSE(SkipToLineEnd("abc\ndef", pos, ch));
  EXPECT_EQ(ch, '\n');
  EXPECT_EQ(pos, 4);
  pos = 5;
  ch = 'x';
  // From index 5 no line end follows, so the scan reaches the end of the text and returns true.
  EXPECT_TRUE(SkipToLineEnd("abc\ndef", pos, ch));

  pos = 0;
  // The x is consumed and handed over in last, so the second call has nothing left and reports the
  // end.
  EXPECT_FALSE(SkipBlanksAndComments(" ;c\n  x", pos, last));
  EXPECT_EQ(last, 'x');
  EXPECT_TRUE(SkipBlanksAndComments(" ;c\n  x", pos, last));
}

TEST(TextScanners, SkipBlanksOnLineFlags) {
  struct Case {
    const char* text;
    char entry;
    char result;
    // The two flags are independent: in "  a" the character is found and is also the last of the
    // text, so both are true. A comment or a line end sets lineEnd alone.
    bool lineEnd, found;
  };
  const Case cases[] = {
      {"  a b", ' ', 'a', false, true}, {"  a", ' ', 'a', true, true},
      {"  ;", ' ', ';', true, false},   {" \nx", ' ', '\n', true, false},
      {"   ", ' ', ' ', true, false},   {"abc", '\n', ' ', true, false},
  };
  for (const Case& c : cases) {
    long pos = 0;
    char ch = c.entry;
    bool lineEnd = false, found = false;
    EXPECT_EQ(SkipBlanksOnLine(c.text, pos, ch, lineEnd, found), c.result) << c.text;
    EXPECT_EQ(lineEnd, c.lineEnd) << c.text;
    EXPECT_EQ(found, c.found) << c.text;
  }
}

TEST(TextScanners, ListFields) {
  const std::string text = "12,34 56\r\n78";
  const long length = static_cast<long>(text.size());
  long pos = 0;
  char ch = ' ';
  // A comma is a field of its own. The read of "12" stops on it without consuming it, and the next
  // read returns it.
  EXPECT_EQ(ReadListField(ch, text, pos, length), "12");
  EXPECT_EQ(pos, 2);  // on the comma that ended it
  EXPECT_EQ(ReadListField(ch, text, pos, length), ",");
  EXPECT_EQ(pos, 3);  // behind the comma
  EXPECT_EQ(ReadListField(ch, text, pos, length), "34");
  EXPECT_EQ(pos, 5);
  EXPECT_EQ(ReadListField(ch, text, pos, length), "56");
  EXPECT_EQ(ReadListField(ch, text, pos, length), "78");  // the CR is dropped
  // The end of the text gives an empty field, but so does a comment, as shown below. A caller must
  // look at the position to tell them apart.
  EXPECT_EQ(ReadListField(ch, text, pos, length), "");

  ScannerLineCounter() = 1;
  const std::string commented = "1 ; note\n2";
  pos = 0;
  const long len2 = static_cast<long>(commented.size());
  EXPECT_EQ(ReadListField(ch, commented, pos, len2), "1");
  EXPECT_EQ(ReadListField(ch, commented, pos, len2), "");  // the comment ends the field
  EXPECT_EQ(commented[static_cast<std::size_t>(pos)], '\n');
  EXPECT_EQ(ReadListField(ch, commented, pos, len2), "2");

  // The counted reader passes over the comment to the next field, and the line end on the way
  // raises the counter from 1 to 2.
  ScannerLineCounter() = 1;
  pos = 0;
  EXPECT_EQ(ReadListFieldCounted(ch, commented, pos, len2), "1");
  EXPECT_EQ(ReadListFieldCounted(ch, commented, pos, len2), "2");  // comments skipped
  EXPECT_EQ(ScannerLineCounter(), 2);                              // one line counted once
  // The length bounds the scan.
  pos = 0;
  EXPECT_EQ(ReadListFieldCounted(ch, "123456", pos, 3), "123");
}

TEST(TextScanners, SeparatorsAndLineCounting) {
  const std::string text = " ,\n, ; c\n\t x";
  const long length = static_cast<long>(text.size());
  ScannerLineCounter() = 1;
  long pos = 0;
  char ch = ' ';
  EXPECT_EQ(SkipSeparators(ch, text, pos, length), 'x');
  // Two line ends lie before the x, so the counter goes from 1 to 3.
  EXPECT_EQ(ScannerLineCounter(), 3);  // each line end counted once
  EXPECT_EQ(pos, length);

  ch = ' ';
  pos = 0;
  bool lineEnd = false;
  EXPECT_EQ(SkipBlanksToNext(ch, lineEnd, " \t;x", pos, 4), ';');
  // A comment sign counts as the end of the line, though it is also returned.
  EXPECT_TRUE(lineEnd);
  // With a line end in ch on entry nothing is read: the result is a blank and the position stays
  // at 0.
  ch = '\n';
  lineEnd = false;
  pos = 0;
  EXPECT_EQ(SkipBlanksToNext(ch, lineEnd, "abc", pos, 3), ' ');
  EXPECT_TRUE(lineEnd);
  EXPECT_EQ(pos, 0);

  ScannerLineCounter() = 0;
  ch = 'x';
  pos = 0;
  // Returns the counter after the skipped line. The position ends at 9, behind the CR LF.
  EXPECT_EQ(SkipCommentLine(ch, "comment\r\nnext", pos, 13), 1);
  EXPECT_EQ(ch, '\n');
  EXPECT_EQ(pos, 9);
  // ch still holds the LF, so a second call counts the same line again without moving.
  EXPECT_EQ(SkipCommentLine(ch, "comment\r\nnext", pos, 13), 2);  // already at LF: counts only
  EXPECT_EQ(pos, 9);
}

TEST(TextScanners, FileScanners) {
  std::string text = "  ; comment\r\n  name=value rest\nline two\nlast";
  // The stream reads the string's own buffer, so the string must outlive it and stay unchanged.
  File f = OpenText(text);
  ASSERT_TRUE(f);
  char last = 0;
  // The word reader keeps "name=value" whole, while ReadFileToken splits at the equals sign, as
  // the next text shows.
  EXPECT_EQ(ReadFileWord(f.get(), last), "name=value");
  EXPECT_EQ(last, ' ');
  char ch = ' ';
  EXPECT_EQ(ReadFileToken(f.get(), ch), "rest");
  EXPECT_EQ(ch, '\n');
  // The line keeps its LF; the last line of the file has none to keep.
  EXPECT_EQ(ReadFileLine(f.get(), ch), "line two\n");
  EXPECT_EQ(ReadFileLine(f.get(), ch), "last");
  EXPECT_EQ(ReadFileWord(f.get(), last), "");

  std::string assign = "  a=1 ;x\n";
  File g = OpenText(assign);
  ch = ' ';
  EXPECT_EQ(ReadFileToken(g.get(), ch), "a");
  EXPECT_EQ(ch, '=');
  EXPECT_EQ(ReadFileToken(g.get(), ch), "1");
  EXPECT_EQ(ReadFileToken(g.get(), ch), "");  // ";" ends the line
  EXPECT_FALSE(SkipRestOfFileLine(g.get(), ch));
  // Set back to a blank so that the call really reads on, and the result is now the end of the
  // file.
  ch = ' ';
  EXPECT_TRUE(SkipRestOfFileLine(g.get(), ch));

  std::string chars = " \n ;c\n  z";
  File h = OpenText(chars);
  bool atEnd = false;
  EXPECT_EQ(ReadFileCharSkipComments(h.get(), ch, atEnd), 'z');
  EXPECT_FALSE(atEnd);
  // At the end only the flag counts, so the returned character is ignored.
  ReadFileCharSkipComments(h.get(), ch, atEnd);
  EXPECT_TRUE(atEnd);
}

}  // namespace
}  // namespace skemora
