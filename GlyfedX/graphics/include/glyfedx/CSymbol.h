#pragma once
// The part symbol the editor edits: a titled collection of graphic objects kept by id (the id
// table, which owns them; an empty entry is a free id) and by drawing order (position 0 is
// drawn and written first; entries may be empty between edits). Positions are in symbol
// logical units on a grid cell of 32.
//
// A symbol template is the record the Select Symbol dialog offers: it draws a scaled preview
// of itself and is copied into a new symbol when chosen.
#include <cstdint>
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
  ~CSymbol();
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

class CSymbolTemplate {
 public:
  CSymbolTemplate() = default;
  CSymbolTemplate(const CSymbolTemplate&) = delete;
  CSymbolTemplate& operator=(const CSymbolTemplate&) = delete;

  // The template moved to the origin (it is changed) and drawn scaled into rect, then its
  // pins with their names in the module's default font. The bounds' width; nothing is drawn
  // when the bounds have no width or no height.
  int DrawPreview(QPainter* dc, const QRect& rect);
  // The union of the id list's bounds, from left and top 10000 and right and bottom 0.
  Rect GetTemplateBounds() const;
  void MoveAll(int dx, int dy);
  // The pins of the id list and those inside its groups.
  void CollectPins(std::vector<CPin*>& pins) const;

  std::vector<std::unique_ptr<TGraphicObject>> m_ids;
  std::vector<TGraphicObject*> m_drawOrder;
  std::int16_t m_nObjectCount = 0;
  std::string m_strName;
};

}  // namespace glyfedx
