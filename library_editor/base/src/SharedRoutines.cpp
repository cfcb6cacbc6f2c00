/*
 * Collects the helpers the library editor's reading, naming and drawing code shares. Counted texts
 * come in two forms: a decimal count line in streams and a 16-bit length in archives. The
 * overloads without a stream work on the context's open data file and record a failed read in its
 * abortRead flag, which the square root and low memory routines raise as well. The arrow routines
 * compute a tail and a tip and leave the strokes to one common function.
 */
#include "kettrin/SharedRoutines.h"

#include <QPainter>
#include <QPolygon>
#include <QRect>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <stdexcept>

#include "kettrin/KettrinContext.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "skemora/TextConversions.h"

namespace kettrin {

std::iostream& DataFile() {
  KettrinContext& context = KettrinContext::Get();
  if (!context.dataFile) throw std::logic_error("no legacy data file is open");
  return *context.dataFile;
}

// The flag is raised on failure and never lowered here, so one bad read stays visible after later
// good ones.
bool CheckRead(bool ok) {
  if (!ok) KettrinContext::Get().abortRead = true;
  return ok;
}

bool ReadCountedText(std::istream& in, std::string& out) {
  try {
    out = skemora::ReadCountedString(in);
    return true;
  } catch (const std::runtime_error&) {
    return false;
  }
}

// No line end follows the text, so whatever is written next continues on the same line; a reader
// has to rely on the count.
void WriteCountedText(std::ostream& out, std::string_view text) {
  out << text.size() << '\n' << text;
}

// DataFile throws logic_error when no file is open. That is raised outside the inner try block, so
// it reaches the caller instead of becoming false.
bool ReadCountedText(std::string& out) { return CheckRead(ReadCountedText(DataFile(), out)); }

void WriteCountedText(std::string_view text) { WriteCountedText(DataFile(), text); }

bool ReadCountedTextHandle(platform::Archive& file, std::string& out) {
  if (file.BytesLeft() < 2) return false;
  const std::uint16_t length = file.ReadWord();
  // The length is checked against what is left before any text is read, so a cut archive gives
  // false and leaves out as it was.
  if (length > file.BytesLeft()) return false;
  out = file.ReadBytes(length);
  return true;
}

void WriteCountedTextHandle(platform::Archive& file, std::string_view text) {
  file.WriteWord(static_cast<std::uint16_t>(text.size()));
  file.WriteBytes(text.substr(0, 0xFFFF));
}

// The new node takes the counter's value before the increment and starts with size zero bytes.
CLineNode& AppendLineNode(CLineList& list, int& counter, std::size_t size) {
  list.push_back(CLineNode{counter, std::string(size, '\0')});
  ++counter;
  return list.back();
}

void AppendStringNode(CStringList& list, std::string_view text) { list.emplace_back(text); }

std::string NumberToLetters(int n) {
  if (n >= 0 && n < 26) return std::string(1, static_cast<char>('A' + n));
  // From 26 on there are two letters: 26 gives "AA", 27 gives "AB", and 701 gives "ZZ", the last
  // pair of letters.
  return std::string{static_cast<char>(64 + n / 26), static_cast<char>(65 + n % 26)};
}

// A non-empty text also gains a line feed at its end, even if it already has one; an empty text
// stays empty.
void StripCarriageReturns(std::string& text) {
  if (text.empty()) return;
  std::string out;
  out.reserve(text.size() + 1);
  for (char c : text)
    if (c != '\r') out += c;
  out += '\n';
  text = std::move(out);
}

// Checking starts at the second character: the first may be anything, and a text of one character
// or none counts as blank.
bool RestIsBlank(std::string_view text) {
  for (std::size_t i = 1; i < text.size(); ++i)
    if (text[i] != ' ' && text[i] != '\n') return false;
  return true;
}

// Returns true when nothing had to be dropped, so a caller can tell a clean name from a changed
// one.
bool KeepAlphanumeric(std::string& text) {
  std::string kept;
  kept.reserve(text.size());
  for (char c : text)
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) kept += c;
  const bool whole = kept.size() == text.size();
  text = std::move(kept);
  return whole;
}

// The first byte is the text's length and is never blanked. The loop stops at the shorter of that
// length and the real size, but the stored length is what is returned.
int BlankOutDelimiters(std::string& counted) {
  if (counted.empty()) return 0;
  const int length = static_cast<unsigned char>(counted[0]);
  const std::size_t end = std::min(counted.size(), static_cast<std::size_t>(length) + 1);
  for (std::size_t i = 1; i < end; ++i) {
    switch (counted[i]) {
      case ';':
      case '^':
      case '!':
      case '<':
      case '/':
      case '-':
      case '(':
        counted[i] = ' ';
        break;
      default:
        break;
    }
  }
  return length;
}

std::string FormatTenths(int n) {
  // The sign is written separately because -5 / 10 is 0 and would lose it: -5 gives "-0.5".
  // Widening first lets the smallest int have a magnitude.
  const long long magnitude = std::llabs(static_cast<long long>(n));
  return std::string(n < 0 ? "-" : "") + std::to_string(magnitude / 10) + "." +
         std::to_string(magnitude % 10);
}

int ParseTenths(std::string_view text) {
  std::size_t consumed = 0;
  const double number = platform::ParseDouble(text, &consumed);
  if (consumed == 0 || !std::isfinite(number)) return 0;
  const double tenths = number * 10.0 + 0.1;
  // Casting a double outside the int range is undefined, so such values are clamped before the
  // cast.
  if (!(std::fabs(tenths) < 2147483647.0)) return tenths < 0 ? INT32_MIN : INT32_MAX;
  return static_cast<int>(tenths);
}

bool HasExtension(std::string_view path) {
  // The scan runs backwards and stops before index 0, so a dot that begins the path doesn't count.
  // A separator ends it, which keeps the dot in "a.b/c" from counting.
  for (std::size_t i = path.size(); i-- > 1;) {
    if (path[i] == '\\' || path[i] == '/') return false;
    if (path[i] == '.') return true;
  }
  return false;
}

bool ResolveMergeConflict(const std::string& itemType, const std::string& itemName, int& mode) {
  KettrinContext& context = KettrinContext::Get();
  // Without a handler the answer is false and mode keeps the caller's value.
  if (!context.askMergeConflict) return false;
  return context.askMergeConflict(itemType, itemName, mode);
}

float SafeSquareRoot(float x) {
  // NaN fails this test too and takes the same path as a negative number: a message, the abort
  // flag and 0.
  if (x >= 0.0f) return std::sqrt(x);
  platform::ShowMessage("sqrt of negative", "");
  KettrinContext::Get().abortRead = true;
  return 0.0f;
}

void IllegalNameMessage() { platform::ShowMessage("Illegal Device Name", ""); }

void LowMemoryWarning() {
  KettrinContext& context = KettrinContext::Get();
  if (context.lowMemoryWarned) return;
  // Set before the message is shown, so a further call made while the box is open returns at once.
  context.lowMemoryWarned = true;
  platform::ShowMessage(kLowMemoryText, "", platform::Buttons::Ok, platform::Icon::Warning);
  context.abortRead = true;
}

void SetPair(std::pair<int, int>& pair, int a, int b) { pair = {a, b}; }

bool PointsEqual(int x1, int y1, int x2, int y2) { return x1 == x2 && y1 == y2; }

Corners NormalizeRect(int x1, int y1, int x2, int y2) {
  return Corners{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

void DrawDropArrow(QPainter& painter, const QRect& rect) {
  const int left = rect.left() - 1;
  const int top = rect.top() - 1;
  const int right = rect.right() + 1;
  const int bottom = rect.bottom() + 1;
  painter.save();
  painter.setPen(QPen(Qt::black, 1));
  painter.drawLine(left, bottom, right, bottom);
  painter.drawLine(right, top, right, bottom);
  painter.setBrush(Qt::black);
  const QPolygon triangle({QPoint(right - 7, top + 5), QPoint(right - 3, top + 5),
                           QPoint(right - 5, top + 9)});
  painter.drawPolygon(triangle);
  painter.restore();
}

namespace {

// The shaft from tail to tip and the two head strokes, back along and out across.
void DrawShaftAndHead(QPainter& painter, QPointF tail, QPointF tip, double back, double across) {
  painter.drawLine(tail, tip);
  const double dx = tip.x() - tail.x();
  const double dy = tip.y() - tail.y();
  const double length = std::hypot(dx, dy);
  // Tail and tip coincide: there is no direction, and dividing by the length would give NaN
  // coordinates.
  if (length == 0) return;
  const double ux = dx / length;
  const double uy = dy / length;
  // Steps back from the tip along the unit direction. Tail (0,0), tip (9,0), back 3 and across 2
  // give base (6,0) and strokes ending at (6,2) and (6,-2).
  const QPointF base(tip.x() - ux * back, tip.y() - uy * back);
  painter.drawLine(tip, QPointF(base.x() - uy * across, base.y() + ux * across));
  painter.drawLine(tip, QPointF(base.x() + uy * across, base.y() - ux * across));
}

}  // namespace

void DrawArrow(QPainter& painter, int left, int top, int right, int bottom, int direction) {
  const double cx = (left + right) / 2.0;
  const double cy = (top + bottom) / 2.0;
  const double width = right - left;
  const double height = bottom - top;
  // The low two bits choose right, down, left and up for 0 to 3, so 4 points right again and -1
  // points up. For the vertical cases the thirds of width and height change places, since back
  // follows the shaft.
  switch (direction & 3) {
    case 0:
      DrawShaftAndHead(painter, {double(left), cy}, {double(right), cy}, width / 3, height / 3);
      break;
    case 2:
      DrawShaftAndHead(painter, {double(right), cy}, {double(left), cy}, width / 3, height / 3);
      break;
    case 1:
      DrawShaftAndHead(painter, {cx, double(top)}, {cx, double(bottom)}, height / 3, width / 3);
      break;
    default:
      DrawShaftAndHead(painter, {cx, double(bottom)}, {cx, double(top)}, height / 3, width / 3);
      break;
  }
}

void DrawSmallArrow(QPainter& painter, int direction, int x, int y) {
  const double u = KettrinContext::Get().drawing.gridUnit;
  const bool horizontal = (direction & 1) == 0;
  // An upright arrow sits two grid units further right than a level one. With u = 4 and x = y = 0,
  // direction 0 has its centre at (8,8) and runs from (5,8) to (11,8).
  const QPointF centre = horizontal ? QPointF(x + 2 * u, y + 2 * u) : QPointF(x + 4 * u, y + 2 * u);
  const double half = 0.75 * u;
  QPointF tail, tip;
  switch (direction & 3) {
    case 0:
      tail = {centre.x() - half, centre.y()};
      tip = {centre.x() + half, centre.y()};
      break;
    case 2:
      tail = {centre.x() + half, centre.y()};
      tip = {centre.x() - half, centre.y()};
      break;
    case 1:
      tail = {centre.x(), centre.y() - half};
      tip = {centre.x(), centre.y() + half};
      break;
    default:
      tail = {centre.x(), centre.y() + half};
      tip = {centre.x(), centre.y() - half};
      break;
  }
  DrawShaftAndHead(painter, tail, tip, 0.75 * u, 0.5 * u);
}

void InitDrawingState() { KettrinContext::Get().drawing = DrawingState(); }

}  // namespace kettrin
