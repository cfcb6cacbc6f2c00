#pragma once
// The undo actions of the editing commands, beside the wiring actions of CUndoCommand.h.
//
// Each class does its forward change in Redo and the inverse in Undo; a reversed action swaps
// the two. An action finds its objects again by list index when the slot still holds one,
// else by the identifying data it recorded (reference name, position, text), and does nothing
// when the object is gone or an index has gone stale. Replaying records nothing: the document
// has no current command while a command is undone or redone. Copies an action keeps are its
// own and go with it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/fonts/FontChoice.h"
#include "skemora/CUndoCommand.h"
#include "skemora/CValue.h"
#include "skemora/PointRect.h"

namespace skemora {

class CLetter;
class CPart;
class CPartPackage;
class CSymbol;

// What makes a label a value label tied to a part's pin or to the part, kept by names and
// indexes: its kind flags, texts, the part's reference name and list index (none for a label
// that lost its pin or part), the pin's position in the part's first pin list (-1 for a power
// label) and the label's own slot in the free-text list.
struct LabelTie {
  std::int32_t isNodeName = 0;
  std::int32_t isNodeVoltage = 0;
  std::int32_t isBranch = 0;
  std::int32_t isPower = 0;
  std::string text;
  std::string nodeName;
  std::string refName;
  std::int32_t partIndex = -1;
  std::int32_t pinIndex = -1;
  std::int32_t labelIndex = -1;
};

// A vertex moved by (dx, dy); found only at its index. The recorded position follows it.
class CUndoMoveVertex : public CUndoAction {
 public:
  using CUndoAction::CUndoAction;
  void Undo(bool direct) override;
  void Redo(bool direct) override;
  CPoint vertex = kNoPoint;
  std::int32_t dx = 0;
  std::int32_t dy = 0;
  std::int32_t vertexIndex = -1;
};

// The symbol table's entry of the symbol's name before and after an edit of the symbol.
class CUndoChangeSymbol : public CUndoAction {
 public:
  CUndoChangeSymbol(CCktDoc* doc, const CSymbol& before, const CSymbol& after);
  ~CUndoChangeSymbol() override;
  void Undo(bool direct) override;
  void Redo(bool direct) override;
  CSymbol* before = nullptr;  // owned
  CSymbol* after = nullptr;   // owned
};

// A free text added (reversed: deleted), with a copy of it; a value label put back keeps its
// kind and texts and is tied again to its pin or part.
class CUndoAddText : public CUndoAction {
 public:
  CUndoAddText(CCktDoc* doc, const CLetter* text, std::int32_t index);
  ~CUndoAddText() override;
  void Undo(bool direct) override;
  void Redo(bool direct) override;
  CLetter* copy = nullptr;  // owned
  std::int32_t textIndex = -1;
  std::vector<LabelTie> tie;  // none for a free text, else one
};

// A part added (reversed: deleted). The copy is taken at the first Undo when the recording
// site gave none, with a copy of the part's symbol and the ties of the value labels on its
// pins and on the part: a part put back whose symbol has left the document's table meanwhile
// (the circuit text writer prunes unused symbols) brings it back, and the labels that lost the
// part when it went are tied to it again.
class CUndoAddPart : public CUndoAction {
 public:
  CUndoAddPart(CCktDoc* doc, const CPart* part, std::string refName, std::int32_t index);
  ~CUndoAddPart() override;
  void Undo(bool direct) override;
  void Redo(bool direct) override;
  CPart* copy = nullptr;      // owned (one reference)
  CSymbol* symbol = nullptr;  // owned
  std::vector<LabelTie> labels;
  std::string refName;
  std::int32_t partIndex = -1;
};

// A package instance added to the document's instances (reversed: taken out). Undo keeps the
// instance taken out, its parts let go; Redo puts a copy of the kept one, its sections free,
// back into its slot (else into the list's last hole, else at its end). The instance is found
// at its index when that holds an instance of the title, else by title.
class CUndoAddPartPackage : public CUndoAction {
 public:
  // With an instance (a removal recorded before it happens) the action keeps a copy of it.
  CUndoAddPartPackage(CCktDoc* doc, const CPartPackage* instance, std::string title,
                      std::int32_t index);
  ~CUndoAddPartPackage() override;
  void Undo(bool direct) override;
  void Redo(bool direct) override;
  CPartPackage* copy = nullptr;  // owned (one reference)
  std::string title;
  std::int32_t instanceIndex = -1;
};

// A part added to a package instance in a slot (reversed: removed from it).
class CUndoAddPartToPackage : public CUndoAction {
 public:
  using CUndoAction::CUndoAction;
  void Undo(bool direct) override;
  void Redo(bool direct) override;
  std::string title;
  std::string refName;
  std::int32_t slot = -1;
  std::int32_t instanceIndex = -1;
  std::int32_t partIndex = -1;
};

// A part moved from one slot of the part list to another.
class CUndoMovePartSlot : public CUndoAction {
 public:
  using CUndoAction::CUndoAction;
  void Undo(bool direct) override;
  void Redo(bool direct) override;
  std::string refName;
  std::int32_t oldIndex = -1;
  std::int32_t newIndex = -1;
};

// A part given another symbol by name. The action keeps a copy of each of the two symbols, so
// a symbol that has left the document's table since (the circuit text writer prunes a symbol
// no part uses) comes back with the part that is given it again. The copies are taken when the
// action is recorded from the part, else at the first replay that finds the symbol.
class CUndoChangePartSymbol : public CUndoAction {
 public:
  using CUndoAction::CUndoAction;
  // Recorded before the part changes: its symbol, name and slot, and copies of its symbol and
  // of the document's symbol named after.
  CUndoChangePartSymbol(CCktDoc* doc, const CPart& part, std::string after);
  ~CUndoChangePartSymbol() override;
  void Undo(bool direct) override;
  void Redo(bool direct) override;
  // The symbol pin each part pin names, before and after the change (the change may move a
  // pin the new symbol lacks to another of its pins); empty after: the pins stay as they are.
  static std::vector<std::string> PinSymbolsOf(const CPart& part);
  std::string symbolBefore;
  std::string symbolAfter;
  std::vector<std::string> pinSymbolsBefore;
  std::vector<std::string> pinSymbolsAfter;
  std::int32_t partIndex = -1;
  std::string refName;
  CSymbol* copyBefore = nullptr;  // owned
  CSymbol* copyAfter = nullptr;   // owned
};

// A part's symbol scale multiplied by the factor.
class CUndoScaleSymbol : public CUndoAction {
 public:
  using CUndoAction::CUndoAction;
  void Undo(bool direct) override;
  void Redo(bool direct) override;
  double factor = 1.0;
  std::string refName;
  std::int32_t partIndex = -1;
};

// A part's reference name changed; the host hears NotifyNewPartName.
class CUndoSetRefName : public CUndoAction {
 public:
  using CUndoAction::CUndoAction;
  void Undo(bool direct) override;
  void Redo(bool direct) override;
  std::string oldName;
  std::string newName;
  std::int32_t partIndex = -1;
};

// A part's display choices, the fonts of its own text fields and its symbol name, before and
// after Edit Part Display; the fields of the symbol itself go back with a CUndoChangeSymbol
// recorded beside it. The part is found by index, else by its name.
class CUndoPartDisplay : public CUndoAction {
 public:
  struct State {
    std::vector<int> show;
    std::vector<int> given;
    // Per slot of the part's text fields: its custom-font switch and font; none for a slot
    // that holds no text field.
    std::vector<std::optional<std::pair<std::int32_t, common::FontChoice>>> fieldFonts;
    std::string symbolName;
  };
  // Recorded before the edit; after is taken by the caller once the edit is done.
  CUndoPartDisplay(CCktDoc* doc, const CPart& part);
  static State StateOf(const CPart& part);
  void Undo(bool direct) override;
  void Redo(bool direct) override;
  std::string refName;
  std::int32_t partIndex = -1;
  State before;
  State after;
};

// The values of a part's behaviour changed in its property dialog: copies of them before and
// after, position by position; the part is found by index, else by its name after the edit.
// Only the positions both copies and the behaviour hold are put back.
class CUndoSetPartValues : public CUndoAction {
 public:
  using CUndoAction::CUndoAction;
  void Undo(bool direct) override;
  void Redo(bool direct) override;
  std::string refName;
  std::int32_t partIndex = -1;
  std::vector<std::optional<CValue>> before;
  std::vector<std::optional<CValue>> after;
};

// One internal pin of a renamed net: found by its part (index, else reference name) and its
// position in the part's internal pins; its node name and explicit mark, and the node name of
// the part pin record that stands for it, before and after.
struct NetPinName {
  std::string refName;
  std::int32_t partIndex = -1;
  std::int32_t pinIndex = -1;
  std::string nodeBefore, nodeAfter;
  std::uint8_t explicitBefore = 0, explicitAfter = 0;
  std::string recordBefore, recordAfter;
};

// A net renamed: the wire's name and explicit mark and the names on every pin the rename
// touched; the host hears NotifyNodeNameChange and the wires are rebuilt at the next use.
class CUndoRenameNet : public CUndoAction {
 public:
  using CUndoAction::CUndoAction;
  void Undo(bool direct) override;
  void Redo(bool direct) override;
  std::string oldName;
  std::string newName;
  // The old name the host is told, when it differs from oldName.
  std::string shownName;
  std::int32_t wireIndex = -1;
  bool explicitBefore = false, explicitAfter = false;
  std::vector<NetPinName> pins;
};

// A behaviour's or its part's reference to a renamed process model, before and after.
struct ModelReference {
  std::string refName;
  std::int32_t partIndex = -1;
  std::string behaviorBefore, behaviorAfter;  // the behaviour's model name
  std::string partBefore, partAfter;          // the part's model name
};

// The names a wire or net rename changed, each before and after: the nets at their slots
// (else found by the other side's name), the pins by part and position with their part pin
// records, and the node name labels at their slots. The host hears NotifyNodeNameChange with
// the shown name and the new name, in the direction replayed.
struct NetWireName {
  std::int32_t wireIndex = -1;
  std::string before, after;
  bool explicitBefore = false, explicitAfter = false;
};
struct NetLabelText {
  std::int32_t labelIndex = -1;
  std::string before, after;
};
class CUndoNetNames : public CUndoAction {
 public:
  using CUndoAction::CUndoAction;
  void Undo(bool direct) override;
  void Redo(bool direct) override;
  std::string shownName;
  std::string newName;
  std::vector<NetWireName> wires;
  std::vector<NetPinName> pins;
  std::vector<NetLabelText> labels;
};

// A process model renamed, with the model names its parts' behaviours and the parts refer to
// it by; the model is found by its name in the document's process models.
class CUndoRenameModel : public CUndoAction {
 public:
  using CUndoAction::CUndoAction;
  void Undo(bool direct) override;
  void Redo(bool direct) override;
  std::string oldName;
  std::string newName;
  std::vector<ModelReference> references;
};

class CUndoMovePart : public CUndoAction {
 public:
  using CUndoAction::CUndoAction;
  void Undo(bool direct) override;
  void Redo(bool direct) override;
  std::string refName;
  std::int32_t dx = 0;
  std::int32_t dy = 0;
  std::int32_t partIndex = -1;
};

// The first list's pins of a turned or mirrored part where its drawing puts the symbol's pins
// (the drawing keeps the pins' top-left corner in place); nothing when the part's symbol is not
// in its document's table.
void LayOutPinsAsDrawn(CPart& part);

// A part turned by a quarter clockwise ("Rotate CW"; reversed: "Rotate CCW"), or by half a
// turn.
class CUndoRotatePart : public CUndoAction {
 public:
  using CUndoAction::CUndoAction;
  void Undo(bool direct) override;
  void Redo(bool direct) override;
  std::string refName;
  std::int32_t partIndex = -1;
  std::uint8_t halfTurn = 0;
};

// A part mirrored left to right; its own inverse.
class CUndoFlipHorizontal : public CUndoAction {
 public:
  using CUndoAction::CUndoAction;
  void Undo(bool direct) override;
  void Redo(bool direct) override;
  std::string refName;
  std::int32_t partIndex = -1;
};

// A part mirrored top to bottom; its own inverse.
class CUndoFlipVertical : public CUndoAction {
 public:
  using CUndoAction::CUndoAction;
  void Undo(bool direct) override;
  void Redo(bool direct) override;
  std::string refName;
  std::int32_t partIndex = -1;
};

// A free text moved by (dx, dy); position is where it was before the move.
class CUndoMoveText : public CUndoAction {
 public:
  using CUndoAction::CUndoAction;
  void Undo(bool direct) override;
  void Redo(bool direct) override;
  std::string text;
  CPoint position = kNoPoint;
  std::int32_t dx = 0;
  std::int32_t dy = 0;
  std::int32_t textIndex = -1;
};

// The text fields of a part's symbol named so and lying at the recorded rectangle, moved by
// (dx, dy).
class CUndoMoveTextField : public CUndoAction {
 public:
  using CUndoAction::CUndoAction;
  void Undo(bool direct) override;
  void Redo(bool direct) override;
  std::string fieldName;
  std::string refName;
  CRect before;
  std::int32_t partIndex = -1;
  std::int32_t dx = 0;
  std::int32_t dy = 0;
};

}  // namespace skemora
