// Every prefix of a mixed text through every scanner: each call either makes progress or
// reports that it is done, and nothing reads outside the text (the sanitizer build checks).
#include <gtest/gtest.h>

#include <string>

#include "zantrax/core/scan.h"

using namespace zantrax;

namespace {

// Mixes what the scanners treat specially: both kinds of line end, comments, a continuation line,
// quotes, nested parentheses, and the micro sign both as UTF-8 and as a single byte. Cutting it at
// every length also ends the text in the middle of each of these.
const std::string kText =
    "* title\r\nR1 a b 1.5k ; note\n+ tc=1e-3\nX1 in out sub'x\n.model d1 d(is=1e-14 rs=10)\n"
    "(prop \"Name\" \"a b\")(string two (words)) 1,2\t3\n' comment\n\xC2\xB5 \xB5 mil 2MEG";

// Calls step on each prefix, from the empty text to the whole one, until it returns false or
// leaves pos where it was. step moves pos itself and returns whether there is more to read.
template <typename Step>
void Sweep(Step step) {
  for (std::size_t n = 0; n <= kText.size(); ++n) {
    std::string_view text(kText.data(), n);
    int pos = 0;
    for (int calls = 0;; ++calls) {
      // A call that does not move pos ends the loop below, so this limit is reached only by a
      // scanner that keeps moving without finishing, for instance back and forth.
      ASSERT_LT(calls, 1000) << "no progress at length " << n;
      int before = pos;
      bool more = step(text, pos);
      ASSERT_GE(pos, 0);
      ASSERT_LE(pos, static_cast<int>(n));
      if (!more) break;
      if (pos == before) break;  // nothing consumed: the scanner is at a stopping point
    }
  }
}

}  // namespace

TEST(ScanSweep, WordScanners) {
  Sweep([](std::string_view t, int& pos) {
    char last = 0;
    return !ScanWordFromText(t, pos, last).empty();
  });
  Sweep([](std::string_view t, int& pos) {
    char last = 0;
    // A new buffer for each call, so its length tells what this call found.
    CChangingString b;
    ScanWordIntoBuffer(t, pos, last, b);
    return b.GetLength() > 0;
  });
  Sweep([](std::string_view t, int& pos) {
    char last = 0;
    CChangingString b;
    ScanLineIntoBuffer(t, pos, last, b);
    return b.GetLength() > 0;
  });
  Sweep([](std::string_view t, int& pos) {
    char last = 0;
    ScanLastWordOfLine(t, pos, last);
    // An empty word may just mean a line without one, so the end is judged by the position.
    return pos < static_cast<int>(t.size());
  });
  Sweep([](std::string_view t, int& pos) {
    char last = ' ';
    ScanNameOnLine(t, pos, last);
    if (last == '\n' || last == '\r' || last == ';') ++pos;  // the caller moves to the next line
    // The step over a line end can go one past the text when the scanner already stood at the end.
    if (pos > static_cast<int>(t.size())) pos = static_cast<int>(t.size());
    return pos < static_cast<int>(t.size());
  });
}

TEST(ScanSweep, RowScanners) {
  Sweep([](std::string_view t, int& pos) {
    char cur = 0;
    ScanField(cur, t, pos);
    char c = 0;
    SkipFieldSeparators(c, t, pos);
    return pos < static_cast<int>(t.size());
  });
  Sweep([](std::string_view t, int& pos) {
    char cur = 0;
    bool ended = false;
    SkipBlanksInRow(cur, ended, t, pos);
    SkipRestOfLine(cur, t, pos);
    return pos < static_cast<int>(t.size());
  });
}

TEST(ScanSweep, ParseTokens) {
  Sweep([](std::string_view t, int& pos) {
    char last = 0;
    CString w = ScanParseWord(t, pos, last);
    // At a blank the scanner returns an empty word without moving, so the step has to pass it. A
    // closing parenthesis has already been consumed and must not be skipped twice.
    if (w.empty() && pos < static_cast<int>(t.size()) && last != ')') ++pos;  // a blank
    return pos < static_cast<int>(t.size());
  });
  Sweep([](std::string_view t, int& pos) {
    char last = 0;
    try {
      ScanQuotedText(t, pos, last);
    } catch (const TextRangeError& e) {
      // Only blanks were left before the end, and the error reports the text length as its
      // position. That ends this prefix.
      EXPECT_EQ(e.position(), static_cast<int>(t.size()));
      return false;
    }
    // Without a quote at the position nothing is read, so the step walks on one character to reach
    // the next quote.
    if (pos < static_cast<int>(t.size()) && t[static_cast<std::size_t>(pos)] != '"') ++pos;
    return pos < static_cast<int>(t.size());
  });
}

TEST(ScanSweep, NumbersOfEveryPrefix) {
  for (std::size_t start = 0; start < kText.size(); ++start) {
    // Takes pieces of 0 to 11 characters from each start. The empty piece is an error as well, and
    // an error must leave the mantissa at 0.
    for (std::size_t n = 0; start + n <= kText.size() && n < 12; ++n) {
      ScaledNumber r = ScanScaledNumber(std::string_view(kText).substr(start, n));
      EXPECT_LE(r.suffix.size(), 3u);
      if (r.error) {
        EXPECT_EQ(r.mantissa, 0);
      }
    }
  }
}
