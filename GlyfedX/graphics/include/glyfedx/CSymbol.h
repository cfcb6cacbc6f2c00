#pragma once
// The part symbol the editor edits: a titled collection of graphic objects kept by id (the id
// table, which owns them; an empty entry is a free id) and by drawing order (position 0 is
// drawn and written first; entries may be empty between edits). Positions are in symbol
// logical units on a grid cell of 32.
//
// A symbol template is a symbol as a parts database keeps it: the record the Select Symbol
// dialog offers and the library editor stores, with its name, description, category, alternate
// symbol and IEEE flag. It draws a scaled preview of itself and is copied into a new symbol
// when chosen.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "glyfedx/CPin.h"
#include "glyfedx/Geometry.h"

class QPainter;
class QRect;

namespace glyfedx {

class CSymbolTemplate;
class RecordingTarget;
class TGraphicObject;
class TTextField;

class CSymbol {
 public:
  CSymbol() = default;
  virtual ~CSymbol();
  CSymbol(const CSymbol&) = delete;
  CSymbol& operator=(const CSymbol&) = delete;

  // A new symbol from the template, moved so that its first pin lies on the grid and its
  // drawing starts in the first cell; titled with the template's name.
  static std::unique_ptr<CSymbol> CopyFromTemplate(const CSymbolTemplate& source);

  // The Symbol block: the title, then every object of the drawing order from position 0.
  std::string WriteText() const;
  // Reads symbol text into this symbol from its first "(" (the symbol text reader,
  // glyfedx_text, defines it). A failure to build is reported; what was built stays.
  void ParseText(std::string_view text);
  void SetDocument(RecordingTarget* document);
  // Every object of the id table is told that this symbol owns it.
  void ClaimObjects();
  // Every object of the id table moves, without recording.
  void MoveAll(int dx, int dy);
  // The first pin's location in id order, each coordinate modulo 32 with the dividend's
  // sign; (0, 0) without pins.
  Point GetPinOffset() const;
  // The least left and least top over the objects' bounds; (0, 0) without objects.
  Point GetSymbolTopLeft() const;
  // The 32-unit cell holding (x, y), rounded towards minus infinity.
  static Point ToGridCell(int x, int y);
  void SetAllSelected(bool selected);
  int CountPins() const;
  // Into the drawing order at position (-1: the end) and into the id table, the highest free
  // id below the table's end reused while the table has more entries than the object count.
  // The object's id.
  int InsertObject(int position, std::unique_ptr<TGraphicObject> object, bool recordUndo);
  // Out of the id table (its entry left empty, the object count one lower) and out of its
  // drawing-order place (left empty); the object's id becomes -1, its drawing number stays.
  // Null, changing nothing, for an object the table does not hold at its id.
  std::unique_ptr<TGraphicObject> TakeObject(TGraphicObject* object);
  // The reader's add: drawn first, every other object's drawing number one higher. Its id.
  int AddObjectAtBack(std::unique_ptr<TGraphicObject> object);
  // The drawing order rebuilt from the objects' drawing numbers: numbers that collide go to
  // the front, gaps close, and each object's final number is recorded when asked.
  void RebuildDrawOrder(bool recordUndo = false);
  // The first text field of the id table whose text holds "[refname]".
  TTextField* FindRefNameField() const;
  // "name\tx\ty" and a line per pin in id order, positions in cells truncated toward zero;
  // lines end with CR LF.
  std::string GetPinTable() const;
  void DeleteObjects();
  void CopyPinsFromIds();

  std::vector<TGraphicObject*> m_drawOrder;
  std::string m_strTitle;
  std::uint8_t m_bStoreToDatabase = 0;
  std::vector<std::unique_ptr<CPin>> m_pinCopies;
  std::vector<std::unique_ptr<TGraphicObject>> m_ids;
  std::int16_t m_nObjectCount = 0;
  RecordingTarget* m_pDocument = nullptr;
  double m_dScale = 1.0;
  bool m_bSelected = false;

 private:
  // The id slot the next object takes, as InsertObject and AddObjectAtBack choose it.
  int TakeIdSlot(std::unique_ptr<TGraphicObject> object);
};

class CSymbolTemplate : public CSymbol {
 public:
  // Asks whether a part leaves a pin unmapped; the preview marks those pins.
  using UnmappedPinQuery = std::function<bool(const CPin&)>;

  CSymbolTemplate() = default;
  explicit CSymbolTemplate(std::string name) : m_strName(std::move(name)) {}
  // A deep copy: every object cloned at its id and owned by the copy, the drawing order made of
  // the clones, the pin snapshot cloned; names, texts, flags, rectangles, ids and the document
  // taken over.
  CSymbolTemplate(const CSymbolTemplate& other);
  CSymbolTemplate& operator=(const CSymbolTemplate&) = delete;

  // The template drawn scaled into rect (its bounds stretched onto it), then its pins with their
  // names (in the font the view draws them in, shrunk with the symbol but never stretched or
  // grown, beside each mark and within rect), a red cross over each pin unmapped answers true for.
  // The template itself is not moved. The bounds' width; nothing is drawn when the bounds have
  // no width or no height.
  int DrawPreview(QPainter* dc, const QRect& rect, const UnmappedPinQuery& unmapped = {});
  // The union of the id list's bounds, from left and top 10000 and right and bottom 0.
  Rect GetTemplateBounds() const;
  // The pins of the id list and those inside its groups, in id order, a group's at its place.
  void CollectPins(std::vector<CPin*>& pins) const;

  // Files the object at drawing position drawPos (-1: the end) and at the highest free id
  // below the table's end, or appended; index 0 is never reused. The object's id.
  int AddObject(int drawPos, std::unique_ptr<TGraphicObject> object);
  // Takes the object out leaving holes (TakeObject); its drawing number becomes -1.
  std::unique_ptr<TGraphicObject> RemoveObject(TGraphicObject* object);
  int GetPinCount() const;
  // The pin at index of CollectPins' list; null outside it.
  CPin* GetPin(int index) const;
  // The first pin whose name equals name, letter case ignored; null when none.
  CPin* FindPin(std::string_view name) const;
  // Two pins whose names are equal, letter case ignored.
  bool HasDuplicatePins() const;
  // Every pin of this template has a namesake (letter case ignored) in other; true without pins.
  bool PinsFoundIn(const CSymbolTemplate& other) const;
  // The pin snapshot (m_pinCopies) made again from CollectPins, and the saved name set.
  void SavePinSnapshot();
  // The pins differ in number from the snapshot, or a pin's name is in no snapshot pin (letter
  // case ignored); positions and order do not count.
  bool PinsChanged() const;
  // Every object moved, without recording; the id table's size.
  int MoveBy(int dx, int dy);
  // Every object mirrored about the line y = cy, without recording; the id table's size.
  int FlipVertical(int cx, int cy);
  // Each coordinate truncated toward zero to a multiple of 8 x steps.
  static Point TruncateToGrid(int x, int y, int steps);
  // Moves the template so that its last pin lies on the 32-unit pin grid, then 32 right and
  // down more.
  void PlaceOnPinGrid();

  std::string m_strName;
  std::string m_strSavedName;  // the name at the last store or restore
  std::string m_strFilePath;
  std::string m_strAlternateSymbol;
  std::int32_t m_bIsIEEE = 0;
  Rect m_rect1{};  // carried by the symbol file and copies only
  Rect m_rect2{};
  std::string m_strCategory;  // a colon-separated category path
  std::string m_strDescription;
  std::int32_t m_nSymbolID = -1;  // the Symbols row's id; -1 while it has none
  bool m_bRestored = false;
  std::int32_t m_nElementIndex = 0;  // the element list's index, archived first
};

}  // namespace glyfedx
