// The shared routines of the library editor.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <sstream>

#include "kettrin/KettrinContext.h"
#include "kettrin/SharedRoutines.h"
#include "platform/TestSupport.h"
#include "skemora/IndexLists.h"

namespace kettrin {
namespace {

using platform::testing::Messages;

TEST(SharedRoutinesTest, LetterNamesOfNumbers) {
  // There is no zero digit, so the letters count on n + 1: 26 gives AA, 51 gives AZ (52 is 1 * 26
  // + 26) and 701 gives ZZ (702 is 26 * 26 + 26).
  const std::pair<int, const char*> cases[] = {{0, "A"},   {25, "Z"},  {26, "AA"}, {27, "AB"},
                                               {51, "AZ"}, {52, "BA"}, {701, "ZZ"}};
  for (const auto& [n, letters] : cases) EXPECT_EQ(NumberToLetters(n), letters) << n;
}

TEST(SharedRoutinesTest, CountedTextsReadAsTheyAreWritten) {
  std::stringstream file;
  WriteCountedText(file, "MEG");
  // Nothing is written behind the text itself, so the 7 follows MEG directly. A reader has to stop
  // by the count alone.
  file << "7\n";
  EXPECT_EQ(file.str(), "3\nMEG7\n");
  // Texts that a formatted read would lose or shorten: an empty one, one with leading blanks and
  // one that begins with a line end.
  WriteCountedText(file, "");
  WriteCountedText(file, "  a");
  WriteCountedText(file, "\nb");
  file << "9\n";
  std::string text;
  ASSERT_TRUE(ReadCountedText(file, text));
  EXPECT_EQ(text, "MEG");
  int next = 0;
  // The read of the 7 stops at its line end. std::ws takes that away, so that the next counted
  // text begins at its length line.
  file >> next >> std::ws;
  EXPECT_EQ(next, 7);
  ASSERT_TRUE(ReadCountedText(file, text));
  EXPECT_EQ(text, "");  // only its length line
  ASSERT_TRUE(ReadCountedText(file, text));
  EXPECT_EQ(text, "  a");
  ASSERT_TRUE(ReadCountedText(file, text));
  EXPECT_EQ(text, "\nb");
  file >> next;
  EXPECT_EQ(next, 9);

  // The count claims 40 characters and three follow: the read fails and the caller's text stays as
  // it was.
  std::istringstream tooLong("40\nabc");
  text = "kept";
  EXPECT_FALSE(ReadCountedText(tooLong, text));
  EXPECT_EQ(text, "kept");

  platform::Archive handle;
  WriteCountedTextHandle(handle, "abc");
  // The handle form has a two-byte count, low byte first, and no line end. The length 5 is given
  // because the zero byte would otherwise end the string, and the literal is split because a, b
  // and c would be taken as further hex digits of the escape.
  EXPECT_EQ(handle.Bytes(), std::string("\x03\x00" "abc", 5));
  platform::Archive handleIn(handle.Bytes());
  ASSERT_TRUE(ReadCountedTextHandle(handleIn, text));
  EXPECT_EQ(text, "abc");
  // The count says 9, but only two characters are left.
  platform::Archive cut(std::string("\x09\x00" "ab", 4));
  EXPECT_FALSE(ReadCountedTextHandle(cut, text));
}

TEST(SharedRoutinesTest, TheContextsDataFileAndTheAbortFlag) {
  KettrinContext& context = KettrinContext::Get();
  EXPECT_THROW(DataFile(), std::logic_error);
  // The forms without a stream argument work on this one. A string stream keeps separate read and
  // write positions, so the text just written can be read without a rewind.
  context.dataFile = std::make_unique<std::stringstream>();
  WriteCountedText("abc");
  std::string text;
  ASSERT_TRUE(ReadCountedText(text));
  EXPECT_EQ(text, "abc");
  EXPECT_FALSE(context.abortRead);
  // The same call that left the flag alone on success raises it on failure. The flag is cleared by
  // hand before the next check, which would otherwise pass on the old value.
  EXPECT_FALSE(ReadCountedText(text));  // at the end of the file
  EXPECT_TRUE(context.abortRead);

  // A handle whose count claims 30000 items with ten bytes behind it.
  context.abortRead = false;
  // Low byte first: 0x75 * 256 + 0x30 = 29952 + 48 = 30000.
  std::string bytes("\x30\x75", 2);
  bytes += std::string(10, '\0');
  platform::Archive handle(bytes);
  skemora::CPinIDList pins;
  EXPECT_FALSE(ReadFromHandle(pins, handle));
  EXPECT_TRUE(context.abortRead);
  // A refused list stays empty; it is not filled with the items that the ten bytes could have
  // held.
  EXPECT_EQ(pins.GetCount(), 0);
}

TEST(SharedRoutinesTest, TextRoutines) {
  std::string crs = "a\r\nb";
  StripCarriageReturns(crs);
  // Besides dropping the CR, the routine ends a text with a line end when it has none. An empty
  // text gets none.
  EXPECT_EQ(crs, "a\nb\n");
  std::string empty;
  StripCarriageReturns(empty);
  EXPECT_EQ(empty, "");
  // The check begins behind the first character, so the letter itself does not count.
  EXPECT_TRUE(RestIsBlank("a"));
  EXPECT_TRUE(RestIsBlank("a \n "));
  EXPECT_FALSE(RestIsBlank("a b"));
  std::string dashed = "a-b";
  // The result tells whether the text was clean already: false here because the dash was removed.
  EXPECT_FALSE(KeepAlphanumeric(dashed));
  EXPECT_EQ(dashed, "ab");
  std::string plain = "ab";
  EXPECT_TRUE(KeepAlphanumeric(plain));
  EXPECT_EQ(plain, "ab");
  // The first character holds the length, 5, which covers "a;b(c". It is built apart because
  // "\x05a" in one literal would be read as a single character.
  std::string counted = std::string(1, '\x05') + "a;b(c!";  // the '!' lies past the length
  EXPECT_EQ(BlankOutDelimiters(counted), 5);
  EXPECT_EQ(counted.substr(1), "a b c!");
  EXPECT_EQ(FormatTenths(25), "2.5");
  // The sign belongs to the whole number: -25 tenths keep their minus in front of the 2.
  EXPECT_EQ(FormatTenths(-25), "-2.5");
  EXPECT_EQ(ParseTenths("2.5"), 25);
  EXPECT_EQ(ParseTenths("abc"), 0);
  EXPECT_TRUE(HasExtension("a.txt"));
  // A dot counts only behind the last separator, and both kinds of slash are separators.
  EXPECT_FALSE(HasExtension("dir.x\\file"));
  EXPECT_FALSE(HasExtension("dir.x/file"));
  EXPECT_FALSE(HasExtension(".profile"));  // the first character is not examined
}

TEST(SharedRoutinesTest, ListsNumberTheirLinesFromTheCounter) {
  CLineList lines;
  int counter = 4;
  // The node takes the counter's value before it is raised: from 4 the two nodes get 4 and 5, and
  // 6 is left for the next. The last argument is the length of the text, which starts as that many
  // zero characters.
  AppendLineNode(lines, counter, 8);
  CLineNode& second = AppendLineNode(lines, counter, 3);
  EXPECT_EQ(counter, 6);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].number, 4);
  EXPECT_EQ(second.number, 5);
  EXPECT_EQ(lines[0].text, std::string(8, '\0'));
  CStringList strings;
  std::string source = "one";
  AppendStringNode(strings, source);
  // The list holds its own copy, so a later change of the source does not reach it.
  source = "changed";
  AppendStringNode(strings, "two");
  EXPECT_EQ(strings, (CStringList{"one", "two"}));
}

TEST(SharedRoutinesTest, MessagesAndTheirSwitches) {
  EXPECT_FLOAT_EQ(SafeSquareRoot(9), 3);
  EXPECT_TRUE(Messages().messages.empty());
  // A negative argument gives 0 instead of NaN, and it also leaves a message and raises the abort
  // flag.
  EXPECT_EQ(SafeSquareRoot(-4), 0);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, "sqrt of negative");
  EXPECT_EQ(Messages().Last().caption, "");
  EXPECT_TRUE(KettrinContext::Get().abortRead);

  KettrinContext::Get().abortRead = false;
  LowMemoryWarning();
  // The second call adds no message: the count goes from 1, left by the square root, to 2. The
  // flag was cleared before, so the check below sees what the warning did.
  LowMemoryWarning();
  ASSERT_EQ(Messages().messages.size(), 2u);
  EXPECT_EQ(Messages().Last().text, "Running Low on Memory.  Save your circuit and quit.");
  EXPECT_EQ(Messages().Last().icon, platform::Icon::Warning);
  EXPECT_TRUE(KettrinContext::Get().abortRead);
  IllegalNameMessage();
  EXPECT_EQ(Messages().Last().text, "Illegal Device Name");
}

TEST(SharedRoutinesTest, MergeConflictsGoToTheAsker) {
  int mode = 10;
  EXPECT_FALSE(ResolveMergeConflict("Model", "D1N4148", mode));  // no asker: keep
  EXPECT_EQ(mode, 10);
  std::string asked;
  KettrinContext::Get().askMergeConflict = [&](const std::string& type, const std::string& name,
                                              int& m) {
    asked = type + " " + name;
    // The mode comes in by reference, so the asker's 7 reaches the caller next to the returned
    // answer.
    m = 7;
    return true;
  };
  EXPECT_TRUE(ResolveMergeConflict("Model", "D1N4148", mode));
  EXPECT_EQ(asked, "Model D1N4148");
  EXPECT_EQ(mode, 7);
}

TEST(SharedRoutinesTest, GeometryRoutines) {
  std::pair<int, int> pair;
  SetPair(pair, 3, 4);
  EXPECT_EQ(pair, std::make_pair(3, 4));
  EXPECT_TRUE(PointsEqual(1, 2, 1, 2));
  EXPECT_FALSE(PointsEqual(1, 2, 2, 1));
  // Each axis is sorted on its own: x 9 and 2 change places, y 1 and 7 stay. The result reads
  // left, top, right, bottom.
  EXPECT_EQ(NormalizeRect(9, 1, 2, 7), (Corners{2, 1, 9, 7}));
  // Other values are put in first, so that the checks show InitDrawingState setting them.
  KettrinContext::Get().drawing.gridUnit = 3;
  KettrinContext::Get().drawing.faceName = "Other";
  InitDrawingState();
  EXPECT_EQ(KettrinContext::Get().drawing.gridUnit, 12);
  EXPECT_EQ(KettrinContext::Get().drawing.faceName, "Arial");
  EXPECT_EQ(KettrinContext::Get().drawing.fontWeight, 400);
}

bool Inked(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

QImage WhiteImage(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  // A new QImage has undefined pixels; without the fill the checks for blank spots would mean
  // nothing.
  image.fill(Qt::white);
  return image;
}

TEST(SharedRoutinesTest, ArrowPointingRight) {
  QImage image = WhiteImage(31, 31);
  {
    // The inner block ends the painter before the image is read.
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 1));
    // Direction 0 has its tip at the middle of the right edge. The head strokes run back 10
    // pixels, a third of the width, at 45 degrees, so at x 25 they are 5 rows off the centre.
    DrawArrow(painter, 0, 0, 30, 30, 0);
  }
  for (int x = 2; x <= 28; x += 2) EXPECT_TRUE(Inked(image, x, 15)) << x;  // the centre row
  EXPECT_TRUE(Inked(image, 25, 10));  // upper head stroke, (30,15) to (20,5)
  EXPECT_TRUE(Inked(image, 25, 20));  // lower head stroke, (30,15) to (20,25)
  for (auto [x, y] : {std::pair{0, 0}, {0, 30}, {3, 3}, {3, 27}, {15, 3}})
    EXPECT_FALSE(Inked(image, x, y)) << x << "," << y;
}

TEST(SharedRoutinesTest, ArrowPointingUp) {
  QImage image = WhiteImage(31, 31);
  {
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 1));
    // Direction 3 turns the same figure: the shaft is column 15, the tip is at the top, and at row
    // 5 the head strokes are 5 columns to either side.
    DrawArrow(painter, 0, 0, 30, 30, 3);
  }
  for (int y = 2; y <= 28; y += 2) EXPECT_TRUE(Inked(image, 15, y)) << y;
  EXPECT_TRUE(Inked(image, 10, 5));
  EXPECT_TRUE(Inked(image, 20, 5));
  EXPECT_FALSE(Inked(image, 3, 27));
  EXPECT_FALSE(Inked(image, 15 + 8, 28));
}

TEST(SharedRoutinesTest, DropArrowEdgesAndTriangle) {
  QImage image = WhiteImage(40, 40);
  // A QRect made of two points includes both, so this one is 20 pixels wide and high.
  const QRect rect(QPoint(10, 10), QPoint(29, 29));
  {
    QPainter painter(&image);
    DrawDropArrow(painter, rect);
  }
  // The widened rectangle runs from 9 to 30.
  const int right = 30, top = 9, bottom = 30;
  EXPECT_TRUE(Inked(image, right - 5, top + 6));  // inside the triangle
  EXPECT_TRUE(Inked(image, 20, bottom));          // the bottom edge
  EXPECT_TRUE(Inked(image, right, 20));           // the right edge
  EXPECT_FALSE(Inked(image, 9, 20));              // no left edge
  EXPECT_FALSE(Inked(image, 20, 9));              // no top edge
  // Column 25, row 21 lies below the triangle, while row 15 of the same column is inside it.
  EXPECT_FALSE(Inked(image, right - 5, top + 12));
}

}  // namespace
}  // namespace kettrin
