#pragma once
// The schematic part of a digital subcircuit: a part whose behaviour is a TSubcktModel. It
// keeps the inner part and wire lists of older circuit files, its pin counts and rows, and the
// link to a probing document while its inner circuit is shown; everything the run needs is in
// the model. Pins wider than one bit show their width one grid unit above the pin.
#include <cstdint>
#include <string>

#include "skemora/CMyObArray.h"
#include "skemora/CPart.h"
#include "skemora/CSymbol.h"

namespace skemora {

class CCktDoc;
class CPartTemplate;
class TSubcktModel;

inline constexpr const char* kSubcktPartClass = "TSubCkt";
inline constexpr const char* kCloningFailed = "Failed cloning subcircuit.  Possibly out of memory";
// Files before this version keep the inner part list in the part's record.
inline constexpr int kSubcktPartListVersion = 105;

class TSubCkt : public CPart {
  SKEMORA_DECLARE_CLASS(TSubCkt)

 public:
  TSubCkt();
  explicit TSubCkt(CCktDoc* doc);
  TSubCkt(const CPartTemplate& source, CCktDoc* doc);
  // The part's copy with copies of both inner lists and the counts; not probed; the copied
  // model belongs to the copy and has no parent.
  TSubCkt(const TSubCkt& other);
  TSubCkt& operator=(const TSubCkt&) = delete;
  // The probing window closed, both inner lists with their elements.
  ~TSubCkt() override;

  CElementInList* Clone() const override;
  // The part's record, (files before version 105) the inner part list, the inner wire list,
  // the two pin counts and the two row counts.
  void Serialize(platform::Archive& ar) override;
  void SetDocument(CCktDoc* doc) override;
  // One reference less; at the last the probing window is closed, both inner lists go and so
  // does the part.
  void Delete() override;
  bool IsSubcircuit() const override { return true; }
  bool IsPortPart() const override { return false; }
  bool IsDigital() const override;
  bool IsAnalog() const override;
  bool IsProbingWindowOpen() const override { return probed != 0; }
  CCktDoc* GetProbingDocument() const override { return probed ? probingDocument : nullptr; }
  // The widths of the pins wider than one bit.
  void DrawOwnGraphics(QPainter* dc) override;
  void DrawPinLabels(QPainter* dc);

  TSubcktModel* Model() const;

  // The model's step (TSubcktModel::TakePartRecord), the part's rebuild, then one new external
  // pin per recorded pin (its name, internal pins, place and vertex), a symbol drawn from the
  // pins under the record's device name entered in the document's symbol table, and the pins
  // on the left edge (the smallest x, at most 0) and on the right counted. Refused, with
  // nothing changed, as the part's rebuild refuses.
  bool RebuildFromPartRecord(const PartDefinitionRecord& record) override;
  // A box with the external pins (first list) at a third of their places: the left-side pins
  // at the box's left edge, the others at its right edge; titled title.
  CSymbol MakeSymbolFromPins(const std::string& title) const;

  // Fields after the part's, in order.
  CMyObArray* innerParts = new CMyObArray;
  CMyObArray* innerWires = new CMyObArray;
  std::int32_t leftPinCount = 0;
  std::int32_t rightPinCount = 0;
  CCktDoc* probingDocument = nullptr;  // not owned
  std::int32_t leftRows = 0;
  std::int32_t rightRows = 0;
  std::int32_t probed = 0;

 private:
  void DeleteInnerLists();
  // Unbinds the probing document and asks its window to close.
  void CloseProbingWindow();
};

}  // namespace skemora
