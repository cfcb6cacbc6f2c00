#pragma once
// The drawing of a part: an ordered set of graphics under a title. The graphics list owns
// every graphic; a graphic's position there is its graphic ID (the graphic's object index)
// and deleted graphics leave empty slots. The draw list holds the same graphics in drawing
// order (not owning); a graphic's draw index (its draw order) is its position there, -1 when
// it is not in the list. Parts keep only the title and work on copies.
#include <QPainter>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Archive.h"
#include "skemora/CElementInList.h"
#include "skemora/PointRect.h"
#include "skemora/TGraphicObject.h"

namespace common {
struct LogFont;
}

namespace skemora {

class CMyObArray;
class CPart;
class CPin;
class CSymbolTemplate;
class TTextField;

// Whether the field's text names a parameter of the part's behaviour in brackets ("[R]"); a
// port or display model's only "[value]". False without a part or behaviour.
bool RefersToPartParameter(const TTextField& field, const CPart* part);

class CSymbol : public CElementInList {
  SKEMORA_DECLARE_CLASS(CSymbol)

 public:
  CSymbol();
  // The base copy, then CopyFrom.
  CSymbol(const CSymbol& other);
  // From a database template: its graphics cloned in place and order, then moved so the
  // first pin lies on the 32-unit grid and whole grid steps toward the origin (never past
  // it).
  explicit CSymbol(const CSymbolTemplate& source);
  // Deletes every graphic of the graphics list.
  ~CSymbol() override;

  CElementInList* Clone() const override;
  bool IsSymbol() const override { return true; }
  // Legacy record (read from old circuit files; the store branch mirrors it).
  void Serialize(platform::Archive& ar) override;

  using CElementInList::CopyFrom;
  // Deep copy of the other symbol's fields and graphics (clones keep their positions).
  void CopyFrom(const CSymbol& other);
  void RememberStoredTitle() { storedTitle_ = title_; }

  // Graphics.
  // Enters the graphic (the symbol owns it from now on): it takes the symbol's title; draw
  // index -1 appends it to the draw list (its draw index becomes its position), another index
  // inserts it there or sets that position; in the graphics list it takes the last empty slot
  // above the first when the list has holes, else it is appended. Returns its graphic ID.
  int InsertGraphicObject(int drawIndex, TGraphicObject* graphic, int argument = 0);
  // The draw-list entry; an index outside the list throws std::invalid_argument.
  TGraphicObject* GetDrawItem(int index) const;
  int GetDrawCount() const { return static_cast<int>(drawList_.size()); }
  const std::vector<TGraphicObject*>& GetGraphics() const { return graphics_; }
  const std::vector<TGraphicObject*>& GetDrawList() const { return drawList_; }
  int GetPinCount() const;
  // The n-th pin graphic (0-based) in graphics-list order, or null.
  CPin* GetPin(int n) const;
  void CollectPins(std::vector<CPin*>& pins) const;
  // Names compare without regard to case.
  CPin* FindPin(std::string_view name) const;
  int GetPinIndex(std::string_view name) const;
  bool HasDuplicatePinNames() const;
  bool HasPinsOf(const CSymbol& other) const;
  bool PinsMatch(const CSymbol& other) const;
  bool IsSameGraphics(const CSymbol& other) const;
  // The text field whose text is "[" name "]", ignoring case.
  TTextField* FindTextField(std::string_view name) const;
  bool HasTextField(std::string_view text) const;
  // Text fields of the draw list holding "[" and, after it with something between, "]".
  int CountParameterFields() const;
  // Removes and deletes the text fields of the graphics list (draw-list entries with them).
  void RemoveTextFields();
  // The same for every graphic the test answers true for.
  void RemoveGraphicsIf(const std::function<bool(const TGraphicObject&)>& remove);
  // The graphics and draw lists closed up in their order: no empty slots, each graphic's
  // object index and draw order its new position.
  void RebuildGraphicsIndex();
  void SetMark(int mark);
  void SetColor(ColorRef color);
  bool HasConditionalGraphics() const;
  bool HasConditionallyHiddenGraphics() const;

  // Geometry.
  void Offset(int dx, int dy);
  // Quarter turns (negative counts from 4); text fields that are not rotatable stay.
  void Rotate(int cx, int cy, int quarterTurns);
  void MirrorX(int cx, int cy);
  void MirrorY(int cx, int cy);
  // Turns and mirrors in place, keeping the pins' corner where it was.
  void Transform(int quarterTurns, bool mirrorX, bool mirrorY);
  void Scale(double factor);
  // Unions of the bounds of the shown graphics; GetBounds leaves text fields out.
  CRect GetBounds() const;
  CRect GetBoundsWithText() const;
  CRect GetScaledBounds(double factor) const;
  CRect GetScaledBoundsWithText(double factor) const;
  CPoint GetTopLeft() const;
  CPoint GetCenter() const;
  CPoint GetPinMinimum() const;
  CPoint GetPinCorner() const;
  // The pins left of the rightmost column top to bottom, then the rightmost column.
  void GetPinNamesInOrder(std::vector<std::string>& names) const;

  // The first graphic with a click operation hit at (x, y) relative to the part's place,
  // with s = 32 / zoom; null when none.
  TGraphicObject* HitTest(int partX, int partY, int x, int y, double zoom) const;
  // Each text field of the graphics list at the view's scale (32 / the view's zoom value, 96
  // at 100 %), measured in its own font on the context for the mode.
  void DrawTextFields(QPainter* dc, double viewZoom, int mode);
  // Draws at (x, y): graphics without draw index first, then the draw list.
  void Draw(QPainter* dc, int x, int y, double zoom, int mode, int pass);

  // Text fields and the part.
  // Rotatable flags of the text fields for the part: all while the part is turned or
  // mirrored; value fields of meters and ports; bracketed upright fields take v, numbers in
  // brackets always.
  void UpdateTextFields(const CPart& part, bool v);
  // Each field of the same text (any case) takes the layout field's rectangles and rotatable
  // flag; a field not rotatable stands upright.
  void ApplyTextFieldLayout(const CMyObArray& layout);
  // The other way: each layout field takes the initial rectangle and text of its namesake.
  void SaveTextFieldLayout(CMyObArray& layout) const;
  // Draw, then each draw-list pin with a part pin labelled with the part pin's symbol pin name.
  void DrawWithPinLabels(const CPart& part, QPainter* dc, int x, int y, double zoom, int mode,
                         int pass, bool showPinNames, bool showPadNames);
  // Only the labels of DrawWithPinLabels, without the graphics.
  void DrawPinLabels(const CPart& part, QPainter* dc, int x, int y, double zoom, int mode, int pass,
                     bool showPinNames, bool showPadNames);
  // The shown graphics and the pins' labels; the part's names and parameter fields are left
  // out unless skip is set.
  CRect GetPreviewBounds(const CPart* part, QPainter* dc, const common::LogFont* font, bool skip) const;
  CRect GetScaledPreviewBounds(const CPart* part, QPainter* dc, const common::LogFont* font, bool skip,
                               double factor) const;
  // Fits the preview into the target rectangle; nothing when the bounds have no width or
  // height.
  void PaintPreview(const CPart* part, QPainter* dc, const CRect& target, const common::LogFont* font,
                    bool showLabels, bool skip);
  bool IsModified() const { return modified_; }

  // Parts database storage: the Symbols row, its graphics rows and its Sym_Pins rows, through
  // the shared record sets. Edit modes: 1 update the stored symbol (found by symbol ID, else by
  // title; a changed title is a rename), 2 add as new (a taken title asks, Yes updates it), 7
  // add or replace a symbol of the old name without asking, 8 add unless the old name is
  // taken. The store is one transaction (a savepoint inside a part's store): a refusal, a No
  // or a failure leaves the database as it was, the symbol keeps its title and ids, and the
  // answer is false. Names reach SQL only as bound values.
  bool Store(std::int16_t editMode, const std::string& oldName, const std::string& newName);
  // Store with the title as both names.
  bool StoreWithMode(std::int16_t editMode) { return Store(editMode, title_, title_); }
  // Deletes the graphics rows of the stored symbol (polygons with their vertices and groups
  // by name, texts and shapes by symbol ID; Sym_Pins rows stay), as one transaction. A
  // failure shows "Failed in symbol's DeleteFromDBforUpdate." and answers false.
  bool DeleteFromDBforUpdate(const std::string& name);
  // When the title is stored already, asks whether to overwrite it; a No shows how to rename
  // the symbol and answers false.
  bool ConfirmOverwrite() const;
  // The symbol ID becomes the id of the Symbols row of the title, -1 when there is none.
  void LookupID();
  void SetModified(bool modified) { modified_ = modified; }

  // "(Symbol (prop title "...")" then every draw-list graphic's block, then ")".
  std::string WriteParseTree() const;
  // After a legacy read: each graphic reads its trailing rotation data.
  void ReadGraphicExtras(platform::Archive& ar);
  // Files of version 128 or less: rotatable text fields take the symbol's rotation.
  void ApplyLegacyTextRotation();

  const std::string& GetTitle() const { return title_; }
  void SetTitle(std::string title) { title_ = std::move(title); }
  const std::string& GetStoredTitle() const { return storedTitle_; }
  double GetScale() const { return scale_; }
  std::int32_t GetSymbolID() const { return symbolID_; }
  void SetSymbolID(std::int32_t id) { symbolID_ = id; }
  const std::string& GetCategory() const { return category_; }
  void SetCategory(std::string category) { category_ = std::move(category); }
  std::int32_t GetIEEE() const { return ieee_; }
  void SetIEEE(std::int32_t flag) { ieee_ = flag; }
  const std::string& GetAlternateSymbol() const { return alternateSymbol_; }
  void SetAlternateSymbol(std::string name) { alternateSymbol_ = std::move(name); }
  // The name of the symbol's DeMorgan equivalent, as the parts database links them.
  const std::string& GetDeMorganSymbol() const { return deMorganSymbol_; }
  void SetDeMorganSymbol(std::string name) { deMorganSymbol_ = std::move(name); }
  const std::string& GetDescription() const { return description_; }
  void SetDescription(std::string text) { description_ = std::move(text); }
  std::int32_t GetRotation() const { return rotation_; }
  std::int32_t GetLegacyRotation() const { return legacyRotation_; }
  void SetLegacyRotation(std::int32_t rotation) { legacyRotation_ = rotation; }
  // A legacy read's rotation becomes the legacy rotation; the rotation is 0 afterwards.
  void MoveRotationToLegacy() {
    legacyRotation_ = rotation_;
    rotation_ = 0;
  }
  int GetGraphicCount() const { return graphicCount_; }

 private:
  void DeleteGraphics();
  template <class F>
  void ForEachGraphic(F f) const {
    for (TGraphicObject* g : graphics_)
      if (g) f(*g);
  }

  std::vector<TGraphicObject*> drawList_;
  double scale_ = 1.0;
  std::int32_t symbolID_ = -1;
  std::string category_;
  std::string title_;
  std::int32_t ieee_ = 0;
  std::string storedTitle_;
  std::string alternateSymbol_;
  std::string deMorganSymbol_;
  std::string description_;
  std::vector<TGraphicObject*> graphics_;
  std::int16_t graphicCount_ = 0;
  std::int32_t rotation_ = 0;
  std::int32_t legacyRotation_ = 0;
  bool modified_ = false;
};

// The store-symbol command on a part: a copy of its symbol from the table, the overwrite
// question, the store in mode 7, the id look-up, and the symbol entered in the document's
// table (AddSymbol, which may rename it); the shared record sets are closed at the end. False
// when the part's symbol is not in the table, the user declines or the store fails.
bool StorePartSymbolToDatabase(const CPart& part);

}  // namespace skemora
