// The symbol commands of the circuit view: Select Alternate Symbol, Toggle IEEE-Graphic Symbol
// and Next DeMorgan Symbol, over one frame that changes a part's symbol with its pins and one
// undo command.
#include <memory>
#include <string>

#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CBehPin.h"
#include "skemora/CCktDoc.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPart.h"
#include "skemora/CPin.h"
#include "skemora/CSymbol.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/CUndoCommand.h"
#include "skemora/CircuitView.h"
#include "skemora/DocumentContext.h"
#include "skemora/SelectionOperations.h"
#include "skemora/UndoActions.h"

namespace skemora {

namespace {

constexpr const char* kSelectSymbolFirst = "Select a symbol before editing it.";
constexpr const char* kNoSymbolToToggle = "No symbol for this part.  Can't select alternate.";
constexpr const char* kOnlyIeee =
    "Only IEEE symbol for this part.  No European (DIN) or US (graphic) symbol to switch to.";
constexpr const char* kOnlyDin =
    "Only European (DIN) symbol for this part.  No US or IEEE symbol to switch to.";
constexpr const char* kNoDeMorgan = "Can't find Demorgan equivalent";
constexpr int kDeMorganSteps = 100;
constexpr const char* kOnlyGraphic =
    "Only US (graphic) symbol for this part.  No European (DIN) or IEEE symbol to switch to.";

// Whether the part's symbol name is in the document's table; the part is left as it was.
bool CanLoad(const CPart& part, const std::string& name) {
  CPart& mutablePart = const_cast<CPart&>(part);
  const std::string old = mutablePart.m_symbolname;
  mutablePart.m_symbolname = name;
  CSymbol symbol;
  const bool loaded = part.LoadSymbol(symbol);
  mutablePart.m_symbolname = old;
  return loaded;
}

// The symbols of the other graphic style for a symbol name, in the order they are tried; the
// message for none found is set by style.
std::vector<std::string> IeeeCandidates(const std::string& name, const char*& none) {
  const std::string upper = platform::AsciiUpper(name);
  std::size_t at = upper.find(" IEEE");
  std::size_t word = 5;
  none = kOnlyIeee;
  if (at == std::string::npos || at == 0) {
    at = upper.find(" DIN");
    word = 4;
    none = kOnlyDin;
  }
  if (at == std::string::npos || at == 0) {
    none = kOnlyGraphic;
    // A plain name: its IEEE variants first, then its DIN ones.
    return {name + " IEEE", name + " DIN"};
  }
  const std::string base = name.substr(0, at);
  const std::string rest = name.substr(at + word);
  if (rest.empty()) return {base};
  return {base + rest, base};
}

// A name of the graphic (IEEE or DIN) style: either word after the first character.
bool GraphicStyle(const std::string& name) {
  const std::string upper = platform::AsciiUpper(name);
  const std::size_t ieee = upper.find("IEEE");
  const std::size_t din = upper.find("DIN");
  return (ieee != std::string::npos && ieee > 0) || (din != std::string::npos && din > 0);
}

// The DeMorgan equivalent of the symbol in its own style: the ring of links walked from its
// link; empty when the walk ends without one.
std::string DeMorganEquivalent(const CSymbol& current) {
  const std::string name = current.GetTitle();
  std::string link = current.GetDeMorganSymbol();
  int restores = kDeMorganSteps;
  if (link.empty()) {
    // A symbol the circuit brought knows no link: the database's row of its name does.
    CSymbolTemplate stored;
    --restores;
    if (stored.Restore(name)) link = stored.deMorganName;
  }
  const bool graphic = GraphicStyle(name);
  std::string candidate = platform::AsciiUpper(link);
  for (int step = 0; step < restores && !candidate.empty() && !platform::IEquals(candidate, name);
       ++step) {
    CSymbolTemplate restored;
    if (!restored.Restore(candidate)) return {};
    if (GraphicStyle(restored.GetName()) == graphic) return restored.GetName();
    candidate = platform::AsciiUpper(restored.deMorganName);
  }
  return {};
}

}  // namespace

bool CCircuitView::ChangePartSymbol(CPart& part, const std::string& newName) {
  CCktDoc* doc = GetDocument();
  if (!doc) return false;
  // A symbol that cannot be loaded leaves the part, its pins and the undo stack as they were.
  if (!CanLoad(part, newName)) {
    platform::Alert(kSelectSymbolFirst);
    return false;
  }
  CUndoCommand* command = doc->OpenUndoCommand("Select Alternate Symbol");
  PrepareDrawingContext();
  InvalidatePartWires(part);
  DetachPartPins(part);
  CUndoChangePartSymbol* record = nullptr;
  if (command) {
    auto action = std::make_unique<CUndoChangePartSymbol>(doc, part, newName);
    record = action.get();
    command->Append(std::move(action));
  }
  part.m_symbolname = newName;
  CSymbol symbol;
  part.LoadSymbol(symbol);
  InvalidateDirtyArea();
  ClearSelectionList(*doc, doc->m_dirtyVertices);
  part.DetachFromWires();
  doc->SetModifiedFlag(true);
  // Pins the new symbol lacks move to its pin named like their model pin, else like its alias.
  part.RematchPinsToSymbol(symbol, false);
  if (record) record->pinSymbolsAfter = CUndoChangePartSymbol::PinSymbolsOf(part);
  part.RecreatePins();
  part.AttachPinVertices(doc);
  doc->m_bWiresDirty = 1;
  doc->m_bRerouteWires = 1;
  viewport()->update();
  return true;
}

void CCircuitView::SelectAlternateSymbol() {
  CCktDoc* doc = GetDocument();
  CPart* part = FirstPickedPart();
  if (!doc || !part) return;
  auto current = std::make_unique<CSymbol>();
  if (!part->LoadSymbol(*current)) {
    platform::Alert(kSelectSymbolFirst);
    return;
  }
  InvalidateDirtyArea();
  ClearSelectionList(*doc, doc->m_dirtyVertices);
  if (!DocContext().selectSymbol) return;
  std::unique_ptr<CSymbol> chosen = DocContext().selectSymbol(*doc, std::move(current));
  if (!chosen) return;
  std::string name;
  doc->AddSymbol(*chosen, name);
  ChangePartSymbol(*part, name);
}

void CCircuitView::ToggleIeeeSymbols() {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  for (CElementInList* e : doc->m_dirtyParts.Slots()) {
    if (!e || !e->IsPart()) continue;
    auto* part = static_cast<CPart*>(e);
    CSymbol current;
    if (!part->LoadSymbol(current)) {
      platform::Alert(kNoSymbolToToggle);
      return;
    }
    const char* none = nullptr;
    std::unique_ptr<CSymbolTemplate> found;
    for (const std::string& candidate : IeeeCandidates(part->m_symbolname, none)) {
      auto restored = std::make_unique<CSymbolTemplate>();
      if (restored->Restore(candidate)) {
        found = std::move(restored);
        break;
      }
    }
    if (!found) {
      platform::Alert(none);
      return;
    }
    CSymbol symbol(*found);
    std::string name;
    doc->AddSymbol(symbol, name);
    if (!ChangePartSymbol(*part, name)) return;
  }
}

void CCircuitView::NextDeMorganSymbols() {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  for (CElementInList* e : doc->m_dirtyParts.Slots()) {
    if (!e || !e->IsPart()) continue;
    auto* part = static_cast<CPart*>(e);
    CSymbol current;
    if (!part->LoadSymbol(current)) {
      platform::Alert(kSelectSymbolFirst);
      return;
    }
    const std::string equivalent = DeMorganEquivalent(current);
    CSymbolTemplate found;
    if (equivalent.empty() || !found.Restore(equivalent)) {
      platform::Alert(kNoDeMorgan);
      return;
    }
    CSymbol symbol(found);
    std::string name;
    doc->AddSymbol(symbol, name);
    if (!ChangePartSymbol(*part, name)) return;
  }
}

}  // namespace skemora
