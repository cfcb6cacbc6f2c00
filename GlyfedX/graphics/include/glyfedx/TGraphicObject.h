#pragma once
// Base of every drawable element of a symbol in the symbol editor: lines, rectangles,
// ellipses, polygons, arcs (here) and groups, text fields and pins (built on it elsewhere).
//
// The symbol owns its objects; m_pDocument and m_pOwner are plain back-pointers. A device
// context is a QPainter carrying the view's logical-to-device transform; points and
// rectangles passed in are symbol logical units. Operations never report errors.
//
// An operation called with record true appends one undo action to the current command of
// m_pDocument (nothing when there is no document or no open command); actions find the
// object again by its draw index and call the same operation with record false.
//
// The fields are public: the document, the reader and the property dialogs set them directly,
// and Clone copies every one of them.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "glyfedx/Geometry.h"

namespace common {
struct FontChoice;  // a text field's font-dialog record
}

class QPainter;
class QRect;

namespace glyfedx {

class CUndoAction;
class RecordingTarget;
class CSymbol;

// Where Invalidate sends the device rectangle of an object's repaint area.
class ViewWindow {
 public:
  virtual ~ViewWindow() = default;
  virtual void InvalidateDeviceRect(const QRect& deviceRect, bool erase) = 0;
};

// Kind codes answered by GetKind (7 is not assigned).
enum ObjectKind : short {
  kKindObject = 0,
  kKindLine = 1,
  kKindRectangle = 2,
  kKindEllipse = 3,
  kKindPin = 4,
  kKindTextField = 5,
  kKindGroup = 6,
  kKindPolygon = 8,
  kKindArc = 9,
};

// Cursor resource numbers reported by TrackCursor; the caller shows the matching shape.
enum CursorNumber : int {
  kCursorLineEnd = 102,     // arrow with a small four-way cross: a selected line's end point
  kCursorSizeWE = 107,      // horizontal double arrow: left or right edge handle
  kCursorSizeNWSE = 116,    // top-left or bottom-right corner handle
  kCursorSizeNESW = 117,    // top-right or bottom-left corner handle
  kCursorSizeNS = 118,      // vertical double arrow: top or bottom edge handle
  kCursorMove = 134,        // four-way move cross: the body of any object
};

// Mouse state 0 is the view's idle state; any other (dragging, rubber band) draws a
// selected object with a dotted pen.
constexpr int kMouseIdle = 0;

// Condition kinds (m_nCondition). A state condition has kind 0 and a non-empty m_strCondParam.
enum ConditionKind : int {
  kNoCondition = 0,
  kIsEqualTo = 1,
  kIsGreaterThan = 2,
  kIsLessThan = 3,
  kIsHigh = 4,
  kIsLow = 5,
};
// Operation kinds (m_nOpType): 1..7 act on m_strOpPin, 8..10 on m_strOpState.
enum OperationKind : int {
  kNoOperation = 0,
  kOpToggle = 1,
  kOpIncrement = 2,
  kOpDecrement = 3,
  kOpSetHigh = 4,
  kOpSetLow = 5,
  kOpSetUnknown = 6,
  kOpSetValueTo = 7,
  kOpStateToggle = 8,
  kOpStateSetTrue = 9,
  kOpStateSetFalse = 10,
};
struct CodeText {
  int code;
  const char* text;
};
// The dialog texts of the codes, one row per code in code order: conditions 0..5, operations
// 0..10 (8..10 are the state operations; 8 reads "Toggle" like 1).
std::span<const CodeText> ConditionTexts();
std::span<const CodeText> OperationTexts();

// Handle squares: drawn from (x - 2, y - 2) to (x + 2, y + 2); a pointer is on a handle of
// the rectangle family within half-size 4, on a line's end within half-size 3.
constexpr int kHandleDrawHalf = 2;
constexpr int kBoxHandleHalf = 4;
constexpr int kLineHandleHalf = 3;

class TGraphicObject {
 public:
  TGraphicObject() = default;
  // (left, top) becomes the start point, (right, bottom) the end point.
  TGraphicObject(int left, int top, int right, int bottom);
  virtual ~TGraphicObject() = default;
  TGraphicObject& operator=(const TGraphicObject&) = delete;

  virtual int GetPickClass() const { return 0; }
  virtual int GetLength() const { return 0; }
  virtual int GetArea() const { return 0; }
  // The object's block of the symbol text; empty for the base.
  virtual std::string WriteText() const { return {}; }
  virtual void SetListIndex(int index) { m_nListIndex = index; }
  virtual int GetListIndex() const { return m_nListIndex; }
  virtual void SetDrawIndex(int index, bool record);
  virtual int GetDrawIndex() const { return m_nDrawIndex; }
  virtual bool IsTextField() const { return false; }
  virtual bool IsLine() const { return false; }
  // Also true for ellipses and text fields.
  virtual bool IsRectangle() const { return false; }
  virtual bool IsPolygon() const { return false; }
  virtual bool IsArc() const { return false; }
  virtual bool IsEllipse() const { return false; }
  virtual bool IsPin() const { return false; }
  virtual bool IsGroup() const { return false; }
  virtual void SetChooseFont(const common::FontChoice&) {}
  virtual const common::FontChoice* GetChooseFont() const { return nullptr; }
  virtual void SetThickness(std::int16_t thickness) { m_nThickness = thickness; }
  virtual std::int16_t GetThickness() const { return m_nThickness; }
  // Corners of the box spanned by the start and end point here; of GetBounds in the kinds.
  virtual Point GetTopLeft() const;
  virtual Point GetBottomRight() const;
  // Returns work unchanged here; the kinds return their bounds and store them into work.
  virtual Rect GetBounds(Rect& work) const { return work; }
  // GetBounds grown on every side by 8 x thickness + 2.
  virtual Rect GetRepaintRect(Rect& work) const;
  virtual bool ContainsKind(int kind) const { return kind == GetKind(); }
  virtual bool CanFill() const { return false; }
  virtual void SetColor(ColorRef color) { m_crColor = color; }
  virtual ColorRef GetColor() const { return m_crColor; }
  // Nothing here; the fillable kinds store both.
  virtual void SetFill(ColorRef, int) {}
  virtual std::unique_ptr<TGraphicObject> Clone() const;
  virtual Point GetStart() const { return m_ptStart; }
  virtual Point GetEnd() const { return m_ptEnd; }
  virtual void SetStart(int x, int y) { m_ptStart = {x, y}; }
  virtual void SetEnd(int x, int y) { m_ptEnd = {x, y}; }
  // Opens the kind's property dialog (installed by the control module); nothing here.
  virtual void EditProperties(ViewWindow*, QPainter*) {}
  virtual short GetKind() const { return kKindObject; }
  virtual void Draw(int, QPainter*) {}
  virtual bool IntersectsRect(QPainter*, int, int, int, int) { return false; }
  // 0 is a miss; a hit on a handle of a selected box answers the handle number.
  virtual int HitTest(QPainter*, int, int, int) { return 0; }
  virtual int HandleAt(QPainter*, int, int) { return 0; }
  virtual void MoveBy(int dx, int dy, bool record);
  // Handle 1 moves the start point, any other handle the end point.
  virtual void MoveHandle(int dx, int dy, int handle, bool record);
  virtual void FlipVertical(int, int, bool) {}
  virtual void FlipHorizontal(int, int, bool) {}
  // Adds 900 to the angle here.
  virtual void Rotate90(int cx, int cy, bool record);
  virtual void SetSelected(bool selected) { m_bSelected = selected; }
  virtual bool IsSelected() const { return m_bSelected; }
  // Invalidates the repaint area, mapped through dc's transform, in the view's window.
  virtual void Invalidate(ViewWindow*, QPainter*, bool) {}
  virtual void DrawSelected(QPainter*) {}
  // True when (x, y) is over the object or one of its handles; cursor then holds the
  // cursor number to show.
  virtual bool TrackCursor(QPainter*, int, int, int&) { return false; }

  // The common property tail every block appends after its head, before its ")".
  std::string WriteCommonTail() const;
  void SetDocument(RecordingTarget* document) { m_pDocument = document; }

  bool m_bSelected = false;
  Point m_ptStart;
  Point m_ptEnd;
  std::int16_t m_nGroupIndex = -1;
  std::int16_t m_nDrawIndex = -1;
  RecordingTarget* m_pDocument = nullptr;
  ColorRef m_crColor = 0;
  std::int16_t m_nThickness = 1;
  CSymbol* m_pOwner = nullptr;  // the symbol whose id table holds the object
  std::int32_t m_nAngle = 0;
  std::uint8_t m_bRotatable = 1;
  std::string m_strOpPin;
  std::string m_strCondParam;
  std::string m_strOpState;
  std::string m_strCondPin;
  std::int32_t m_nOpType = kNoOperation;
  std::int32_t m_nCondition = kNoCondition;
  std::int32_t m_nOpValue = 0;
  std::int32_t m_nCondValue = 0;
  ColorRef m_crTrueFill = 0;
  ColorRef m_crFalseFill = 0;
  ColorRef m_crTrueBorder = 0;
  ColorRef m_crFalseBorder = 0;
  std::int32_t m_bVisibleTrue = 1;
  std::int32_t m_bVisibleFalse = 1;
  ColorRef m_crFill = 0;
  std::int32_t m_bFilled = 0;
  std::int32_t m_nListIndex = -1;

 protected:
  // Copies what Clone copies of the base; the fill flag and each kind's geometry are the
  // kind's. The draw index is taken without an undo action.
  TGraphicObject(const TGraphicObject& other);
  // Appends the action to the current command of the document, if one is open.
  void Record(std::unique_ptr<CUndoAction> action) const;
  void RecordMove(int dx, int dy) const;
  void RecordMoveHandle(int handle, int dx, int dy) const;
  void RecordQuarterTurn(int cx, int cy) const;
  void RecordFlipHorizontal(int cx, int cy) const;
  void RecordFlipVertical(int cx, int cy) const;
  // Invalidates r, in logical units, through dc's transform.
  static void InvalidateLogical(ViewWindow* view, QPainter* dc, const Rect& r, bool erase);
};

}  // namespace glyfedx
