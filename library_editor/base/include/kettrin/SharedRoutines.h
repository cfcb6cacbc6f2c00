#pragma once
// Free routines used across the library editor: counted texts of the legacy data file and of
// handle files, owning lists of text lines and strings, letter names of numbers, the question
// asked when an item being stored already exists, a few messages, and small drawing routines.
// Messages have no caption. The data-file forms without a stream argument use the context's
// data file (KettrinContext::dataFile); a read they refuse sets the context's abort flag.
#include <iosfwd>
#include <list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Archive.h"

class QPainter;
class QRect;

namespace kettrin {

// ---- legacy files

// The context's data file; std::logic_error when none is open.
std::iostream& DataFile();
// Passes a flat read's outcome on; a refused read sets the abort flag.
bool CheckRead(bool ok);

// Counted text, data-file form: the length on its own line ("%d\n"), then exactly that many
// characters with no line end after them. Reading consumes one line end after the length, so
// a text that starts with blanks or line feeds reads back whole. A missing or negative length,
// or one longer than the file still holds, is refused: false, out unchanged.
bool ReadCountedText(std::istream& in, std::string& out);
void WriteCountedText(std::ostream& out, std::string_view text);
bool ReadCountedText(std::string& out);
void WriteCountedText(std::string_view text);
// Counted text, handle form: the length as a word, then the characters, no terminator.
bool ReadCountedTextHandle(platform::Archive& file, std::string& out);
void WriteCountedTextHandle(platform::Archive& file, std::string_view text);

// Reads through an object's own flat reader (ReadFromHandle, ReadHeaderFromHandle, ...): a
// refused read sets the abort flag.
template <class T>
bool ReadFromHandle(T& object, platform::Archive& file) {
  return CheckRead(object.ReadFromHandle(file));
}
template <class T>
bool ReadFromDataFile(T& object) {
  return CheckRead(object.ReadFromDataFile(DataFile()));
}

// ---- lists

// A line of a model text being assembled: its number and a zero-filled text block.
struct CLineNode {
  int number = 0;
  std::string text;
};
using CLineList = std::vector<CLineNode>;
using CStringList = std::list<std::string>;

// Appends a line whose block holds size zero bytes, numbered with the counter's value; the
// counter then goes up by 1. Returns the new line.
CLineNode& AppendLineNode(CLineList& list, int& counter, std::size_t size);
// Appends a copy of the text.
void AppendStringNode(CStringList& list, std::string_view text);

// ---- texts and numbers

// 0..25 give A..Z; from 26 on two characters, 64 + n / 26 and 65 + n mod 26 (701 gives ZZ).
std::string NumberToLetters(int n);
// Removes every CR; a text that was not empty then gets "\n" appended.
void StripCarriageReturns(std::string& text);
// True when every character after the first is a blank or a line feed.
bool RestIsBlank(std::string_view text);
// Removes every character that is not an ASCII letter or digit; true when none was removed.
bool KeepAlphanumeric(std::string& text);
// Over a length-prefixed text (the first byte the length) replaces each of ; ^ ! < / - ( by
// a blank; returns the length.
int BlankOutDelimiters(std::string& counted);
// "%d.%d" of n / 10 and n mod 10, the sign in front ("-2.5" for -25).
std::string FormatTenths(int n);
// The number the text starts with x 10 + 0.1, truncated; 0 when it starts with none.
int ParseTenths(std::string_view text);
// Scanning from the last character towards the second: true at a period met before any
// backslash or slash.
bool HasExtension(std::string_view path);

// ---- messages

// Whether the stored item is replaced (see KettrinContext::askMergeConflict); the asker may
// change the mode. Without an asker the stored item stays and the mode too.
bool ResolveMergeConflict(const std::string& itemType, const std::string& itemName, int& mode);
// The square root; a negative x shows "sqrt of negative", sets the abort flag and gives 0.
float SafeSquareRoot(float x);
// Shows "Illegal Device Name".
void IllegalNameMessage();
// The first call shows "Running Low on Memory.  Save your circuit and quit." with the warning
// icon and sets the abort flag; later calls do nothing. No reserve is held, so none is freed.
void LowMemoryWarning();
inline constexpr const char* kLowMemoryText = "Running Low on Memory.  Save your circuit and quit.";

// ---- geometry and drawing

struct Corners {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const Corners&) const = default;
};
void SetPair(std::pair<int, int>& pair, int a, int b);
bool PointsEqual(int x1, int y1, int x2, int y2);
// The rectangle of two corners, left not above right and top not above bottom.
Corners NormalizeRect(int x1, int y1, int x2, int y2);

// Widens the rectangle by 1 on every side, draws its bottom and right edges and fills a small
// downward triangle through (right - 7, top + 5), (right - 3, top + 5), (right - 5, top + 9)
// of the widened rectangle.
void DrawDropArrow(QPainter& painter, const QRect& rect);
// An arrow across the rectangle through its centre line: direction 0 right, 1 down, 2 left, 3
// up; the head strokes go back a third of the length and a third of the breadth to each side.
void DrawArrow(QPainter& painter, int left, int top, int right, int bottom, int direction);
// A small arrow of the legacy grid unit u: directions 0 and 2 a horizontal shaft of 1.5u
// centred on (x + 2u, y + 2u), 1 and 3 a vertical one centred on (x + 4u, y + 2u); the head
// strokes run back 0.75u and 0.5u to each side.
void DrawSmallArrow(QPainter& painter, int direction, int x, int y);
// Back to the legacy drawing state: dotted black pen of width 1, solid black pen of width 2,
// font weight 400, "Arial", grid unit 12.
void InitDrawingState();

}  // namespace kettrin
