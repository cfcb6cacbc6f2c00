#pragma once
// Base of every circuit object of the schematic control: owner document, intrusive reference
// count, slot in the holding element list, selection mark, kind tests, drawing hooks and the
// smallest archive record.
#include <cstdint>
#include <istream>
#include <ostream>

#include "platform/Archive.h"
#include "skemora/ClassRegistry.h"

class QPainter;

namespace skemora {

class CCktDoc;
class CCktView;
class CMyObArray;

// Draw modes of the view: 4 normal, 3 and 5 exclusive-or. Draw kinds: 0 normal, 2 printing,
// 5 erase with the inverse pen; 1 and 2 draw selected wiring in black.
inline constexpr int kDrawModeNormal = 4;

class CElementInList : public platform::ArchiveObject {
  SKEMORA_DECLARE_CLASS(CElementInList)

 public:
  CElementInList();
  // Copies list index and selection mark; the owner becomes the current document and the
  // reference count starts at 0.
  CElementInList(const CElementInList& other);
  CElementInList& operator=(const CElementInList&) = delete;
  ~CElementInList() override;

  // Record: the list index as a dword. Derived classes write this first.
  void Serialize(platform::Archive& ar) override;

  virtual void SetDocument(CCktDoc* doc);
  CCktDoc* GetDocument() const { return document_; }

  // Copies selection mark, list index and reference count; the owner becomes the current
  // document. Returns this.
  virtual CElementInList* CopyFrom(const CElementInList& other);
  // A new element of the same class made by its copy constructor.
  virtual CElementInList* Clone() const;

  // Release deletes the element when the count is 1 or less (so a count of 0 or 1 goes with
  // the first release), otherwise takes 1 off; it always answers 0.
  virtual void Retain();
  virtual int Release();
  virtual void SetRefCount(int n);
  virtual int GetRefCount() const;
  virtual void SetListIndex(int index);
  virtual int GetListIndex() const;

  // Kind tests: false here, true in the classes they name and everything derived from them.
  virtual bool IsModelPin() const { return false; }
  virtual bool IsProp() const { return false; }
  virtual bool IsPartPackage() const { return false; }
  virtual bool IsTitleBox() const { return false; }
  virtual bool IsPart() const { return false; }
  virtual bool IsPartPin() const { return false; }
  virtual bool IsMiniPartPin() const { return false; }
  virtual bool IsTextField() const { return false; }
  virtual bool IsPackage() const { return false; }
  virtual bool IsBehavior() const { return false; }
  virtual bool IsSource() const { return false; }
  virtual bool IsVoltageSource() const { return false; }
  virtual bool IsCurrentSource() const { return false; }
  virtual bool IsParamMacroBehavior() const { return false; }
  virtual bool IsMacroBehavior() const { return false; }
  virtual bool IsParamSubBehavior() const { return false; }
  virtual bool IsSymbol() const { return false; }
  virtual bool IsPrimitiveModelType() const { return false; }
  virtual bool IsParamSubModelType() const { return false; }
  virtual bool IsPrimitiveModel() const { return false; }
  virtual bool IsWire() const { return false; }
  virtual bool IsSegment() const { return false; }

  // Stored template kind of the parts-database template classes; -1 for everything else.
  virtual int GetTemplateKind() const { return -1; }

  // Deletes the element (segments and vertices release instead).
  virtual void Delete();

  // Drawing hooks; nothing here. dc may be null when there is nothing to paint on.
  virtual void Invalidate(CCktView* view, QPainter* dc, bool erase, CCktDoc* doc);
  virtual void Redraw(QPainter* dc, CCktDoc* doc);
  virtual void Draw(QPainter* dc, CCktDoc* doc, int drawMode, int drawKind);

  // Inserts itself with CMyObArray::AddElement and keeps the slot as its list index.
  virtual void AddToList(CMyObArray& list);
  // Empties its slot (when the list index is 0 or more); the list index is kept. A list
  // index beyond the list throws std::invalid_argument.
  virtual void RemoveFromList(CMyObArray& list);

  // Compact and text forms of older files: a word holding the list index (sign-extended),
  // and the list index as a decimal line.
  virtual void ReadCompact(platform::Archive& ar);
  virtual void WriteCompact(platform::Archive& ar) const;
  virtual void ReadIndexText(std::istream& in);
  virtual void WriteIndexText(std::ostream& out) const;

  void SetMark(int mark) { mark_ = mark; }
  int GetMark() const { return mark_; }

 protected:
  CCktDoc* document_ = nullptr;
  std::int32_t refCount_ = 0;
  std::int32_t listIndex_ = 0;
  std::int32_t mark_ = 0;
};

}  // namespace skemora
