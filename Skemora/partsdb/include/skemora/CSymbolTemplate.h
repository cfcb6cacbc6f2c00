#pragma once
// A symbol as restored from the parts database: its name and its graphics, kept both in
// draw order and in the order they were added. The template owns its graphics; the draw-order
// list only refers to them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "skemora/CElementInList.h"
#include "skemora/PointRect.h"
#include "skemora/TGraphicObject.h"

class QPainter;
class QRect;

namespace skemora {

class CPartTemplate;

inline constexpr const char* kBadSymbolIDFormat = "Bad symbol ID: %d";
inline constexpr const char* kSymbolRestoreByIDFailed =
    "exception in CSymbolTemplate::Restore(long";
inline constexpr const char* kSymbolRestoreByNameFailed =
    "exception in CSymbolTemplate::Restore(CString";

class CSymbolTemplate : public CElementInList {
  SKEMORA_DECLARE_CLASS(CSymbolTemplate)

 public:
  CSymbolTemplate() = default;
  explicit CSymbolTemplate(std::string name) : name_(std::move(name)) {}
  // Name, IEEE flag, alternate and stored names, restored flag, category; a clone of every
  // graphic at its storage index (each taking the symbol's name; empty slots stay empty), the
  // draw order rebuilt from the storage indexes, symbol ID, object count and owner.
  CSymbolTemplate(const CSymbolTemplate& other);
  CSymbolTemplate& operator=(const CSymbolTemplate&) = delete;
  ~CSymbolTemplate() override;

  CElementInList* Clone() const override { return new CSymbolTemplate(*this); }
  virtual int GetID() const { return symbolID; }
  void SetID(int id) { symbolID = id; }

  const std::string& GetName() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // Takes the graphic. Draw order -1 appends it to the draw-order list and makes its
  // position there its draw order; another value becomes its draw order and the place it
  // is inserted at (at the end when the list is shorter). Then the graphic joins the list
  // of all graphics; its index there is returned and becomes its object index.
  int AddGraphic(int drawOrder, TGraphicObject* graphic);

  // Takes the graphic out of both lists (its slot among all graphics left empty, so the others
  // keep their indexes) and hands it to the caller; null for a graphic the symbol does not own.
  std::unique_ptr<TGraphicObject> RemoveObject(TGraphicObject* graphic);

  const std::vector<TGraphicObject*>& DrawingOrder() const { return drawingOrder_; }
  // Every graphic, in the order added; owning.
  const std::vector<std::unique_ptr<TGraphicObject>>& Objects() const { return objects_; }
  int GetGraphicCount() const { return graphicCount_; }

  // Pin objects among the graphics (groups not opened), and the n-th of them (null past the
  // end).
  int GetPinCount() const;
  TGraphicObject* GetPin(int n) const;
  // Every pin object, pins inside groups included, appended to pins.
  void CollectPins(std::vector<TGraphicObject*>& pins) const;
  // From (10000, 10000, 0, 0) widened by every graphic's bounds.
  CRect GetBounds() const;
  void Offset(int dx, int dy);
  // Maps the bounds onto target (anisotropic; a negative height counts as positive) and draws
  // the graphics not in the draw order, then those in draw order, then every pin with its
  // label. Empty bounds draw nothing.
  void Draw(QPainter& dc, const QRect& target) const;

  // Fills the template from the Symbols row of the ID, then its pins, graphics, conditional
  // graphics, polygons and groups (under the stored name, blanks included) and texts. With
  // positioned the shared set's current row is used and the set left open. A negative ID
  // shows "Bad symbol ID: %d"; a negative ID, a missing row or no connected parts database
  // answers false. A database
  // failure part-way shows "exception in CSymbolTemplate::Restore(long" and answers false.
  bool Restore(std::int64_t id, bool positioned = false);
  // The same from the row of that exact name (trailing blanks included); the template takes
  // the name without trailing white space, and the polygons and groups are read under it. A
  // failure shows "exception in CSymbolTemplate::Restore(CString" and answers false.
  bool Restore(const std::string& symbolName, bool positioned = false);
  // While the ID is not set: the [id] of the Symbols row of that name (noQuery: none is looked
  // for). True when the symbol has an ID afterwards.
  bool ResolveStoredID(const std::string& symbolName, bool noQuery = false);

  // Legacy binary form: version word, base, the graphics and the drawing order as object
  // arrays, object count (16-bit), description, name; above version 4 the two rectangles,
  // above 27 the IEEE flag (a byte) and the alternate symbol name. Every graphic then takes
  // its storage index and the symbol's name. A record cut short raises the read error.
  void Serialize(platform::Archive& ar) override;

  std::int32_t restored = 0;
  CPartTemplate* owner = nullptr;  // not owned
  std::string spareText;
  std::string category;
  std::int32_t symbolID = -1;
  std::string storedName;
  std::string description;
  CRect rects[2];
  std::string alternateName;
  // The name of the symbol's DeMorgan equivalent; empty when the row names none or the file
  // has no such column.
  std::string deMorganName;
  std::int32_t ieee = 0;

 private:
  void RestoreGraphics(std::int64_t id, const std::string& nameForGroups);

  std::string name_;
  std::vector<TGraphicObject*> drawingOrder_;
  std::vector<std::unique_ptr<TGraphicObject>> objects_;
  int graphicCount_ = 0;
};

}  // namespace skemora
