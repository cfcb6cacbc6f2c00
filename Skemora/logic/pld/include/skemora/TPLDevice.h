#pragma once
// The schematic part of a programmable logic device: it carries a TPLDmodel, keeps the path
// of the device's data file and its pin counts, and draws a box with the inputs down its left
// side and the outputs down its right. Its symbol is built by the model's compile, pin by pin.
//
// Symbol geometry in symbol units (the part's pins are at three times these): the body from
// (32, 32) to (288, 32 h), h = max(inputs, outputs) + 2; the title "[title]" in (32, 0) to
// (224, 32); input n (from 1) at y = 32 (n + 1) with its line from (0, y) to (32, y) and its
// name in (48, y - 16) to (160, y + 16); output n at (320, y), its line to (288, y) and its name
// in (160, y - 16) to (272, y + 16). A name longer than 8 characters shows its first 6 and
// "...".
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "skemora/CPart.h"
#include "skemora/CSymbol.h"

namespace skemora {

class CCktDoc;
class CPartTemplate;
class CVertex;
class TModelPin;
class TPLDmodel;

inline constexpr const char* kPldReloadText = "You must reload the text for the PLD.";
inline constexpr const char* kPldPartClass = "TPLDevice";
inline constexpr int kPldPartKind = 10;
// The first file version whose part record is the current one.
inline constexpr int kPldPartRecordVersion = 45;

class TPLDevice : public CPart {
  SKEMORA_DECLARE_CLASS(TPLDevice)

 public:
  TPLDevice();
  explicit TPLDevice(CCktDoc* doc);
  // Placed from a template: the part base's construction, then InitNewPart.
  TPLDevice(const CPartTemplate& source, CCktDoc* doc);
  // The part base's copy and the four fields.
  TPLDevice(const TPLDevice& other);
  ~TPLDevice() override;

  CElementInList* Clone() const override { return new TPLDevice(*this); }
  // The part base's record, then kindText, dataFilePath, inputPinCount and outputPinCount;
  // before version 45 a 32-bit value, kindText, dataFilePath, a string and the two counts.
  void Serialize(platform::Archive& ar) override;
  // "Get Password" when the circuit is locked, then "PLD properties" on a copy of the part; on
  // OK the part takes the copy's model, pins and names (see the source for the steps).
  void EditProperties(QPainter* dc, CCktDoc* doc) override;
  // The PLD's own properties form, as EditProperties.
  void EditModelProperties(QPainter* dc, std::uint8_t keepRunStopped) override;

  // The names and catalogue texts of a parts-database definition, then "You must reload the
  // text for the PLD.".
  void RebuildFromDefinition(const CPartTemplate& definition);
  // A new part: no data file, kind 10, no kind text, flags cleared, extents for its counts.
  void InitNewPart();

  // The compile's pins. AddShownPin: a model-side pin tied to a new symbol pin on the left
  // (direction 0) or right side, its line, pin and name on the symbol, and a short pin record
  // of the model pin with an empty symbol pin name. AddInternalPin: a model-side pin with no
  // symbol pin, and its short pin record (a part read back makes its pins from its records).
  void AddShownPin(CSymbol& symbol, TModelPin& modelPin);
  void AddInternalPin(TModelPin& modelPin);
  // Every graphic and pin of the symbol deleted; the title text "[title]" added.
  void ClearSymbol(CSymbol& symbol);
  // Every short pin record takes its model pin name as its symbol pin name.
  void RefreshShortPinNames();

  // The part's pins, short pin records and symbol made again from its model's pins (the model
  // says which are internal). A part placed in its document leaves its vertices first and
  // its new pins go onto the vertices left at their places (the wires' ends) or new ones; its symbol (with the body) is stored under its symbol name,
  // which is made free first when another part of the document uses it.
  void BuildFromModel();
  // The symbol the last BuildFromModel made, without the body.
  const CSymbol& CompiledSymbol() const { return compiled_; }
  // max(inputPinCount, outputPinCount) + 2.
  int BodyHeight() const;
  // The two extent rectangles for the counts: (0, -1, 8, h) and (1, 0, 7, h).
  void SetExtentsForCounts();
  // The body rectangle for the counts appended to the symbol.
  void AddBody(CSymbol& symbol) const;
  // The compiled symbol with the body stored in the document under the part's symbol name.
  void StoreSymbolInDocument();
  TPLDmodel* Model() const;
  // Whether the part is one of its document's parts (a dialog's copy is not).
  bool IsPlaced() const;

  // The name a pin shows: its first 6 characters and "..." when longer than 8.
  static std::string ShownPinName(const std::string& name);

  std::string kindText;
  std::string dataFilePath;
  std::int32_t inputPinCount = 0;
  std::int32_t outputPinCount = 0;

 private:
  void ClearPins();
  void AddShortPinRecord(const TModelPin& modelPin);
  // Each pin onto the kept vertex at its place (a wire's end), else onto a new vertex there.
  void AttachPinsToVertices(const std::vector<CVertex*>& kept);

  CSymbol compiled_;
};

// The part's constructor into the part-class registry (the control's start-up runs it with
// RegisterPldModel).
void RegisterPldPart();

}  // namespace skemora
