// The repair of MOS transistors drawn with the bulk tied to the drain.
#include <string>

#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPart.h"
#include "skemora/CPin.h"
#include "skemora/CPinLists.h"
#include "skemora/CSymbol.h"
#include "skemora/CVertex.h"
#include "skemora/PartsContext.h"

namespace skemora {

namespace {

constexpr const char* kMosBulkQuestion =
    "There is at least one mos transistor which may be incorrect.\nSpecifically. the bulk is tied "
    "to the drain rather than to the source.\nThe bulk is usually tied to the source in mos "
    "transistors.\nDo you want this correction made automatically?";

struct Terminal {
  CPin* graphic = nullptr;
  CIntPin* intPin = nullptr;
  CExtPin* extPin = nullptr;
};

// The name the repaired symbol takes in the table: the first of "<name>_1", "<name>_2", ...
// that is free or already holds the same graphics (a part repaired before), so that the
// repaired parts share one symbol.
template <typename Table>
std::string RepairedSymbolName(const Table& table, const std::string& name, const CSymbol& repaired) {
  for (int counter = 1;; ++counter) {
    std::string candidate = name + "_" + std::to_string(counter);
    auto it = table.find(candidate);
    if (it == table.end()) return candidate;
    const auto* entry = dynamic_cast<const CSymbol*>(it->second.get());
    if (entry && entry->IsSameGraphics(repaired)) return candidate;
  }
}

}  // namespace

bool CPart::WantsMosBulkCheck() const {
  return platform::IEquals(m_symbolname, "MOS nmos") && Parts().mosBulkAnswer != 0;
}

void CPart::CheckMosBulk(bool recordUndo) {
  if (!m_behavior || !m_behavior->IsOrdinaryDevice() || !intPins_) return;
  CSymbol symbol;
  if (!LoadSymbol(symbol)) return;
  Terminal drain, source, bulk;
  int position = 0;
  for (CElementInList* e : m_behavior->pins.Slots()) {
    auto* modelPin = static_cast<CBehPin*>(e);
    const int at = position++;
    if (!modelPin || modelPin->symbolPin.empty()) continue;
    CMiniPartPin* partPin = FindPartPinOfModelPin(*modelPin);
    // A part with fewer part pins than model pins has none for the rest.
    if (!partPin) partPin = m_partPins.GetElement(at);
    if (!partPin) continue;
    for (CElementInList* p : intPins_->First().Slots()) {
      auto* intPin = static_cast<CIntPin*>(p);
      CExtPin* extPin = intPin ? GetExtPin(intPin->extPinIndex) : nullptr;
      if (!extPin || !platform::IEquals(platform::Trim(extPin->GetPinName()),
                                        platform::Trim(partPin->m_symbolPinName)))
        continue;
      const std::string name = extPin->GetPinName();
      Terminal* terminal = platform::IEquals(name, "drain")    ? &drain
                           : platform::IEquals(name, "source") ? &source
                           : platform::IEquals(name, "bulk")   ? &bulk
                                                               : nullptr;
      if (terminal) *terminal = {symbol.FindPin(name), intPin, extPin};
      break;
    }
  }
  if (!drain.graphic || !source.graphic || !bulk.graphic || !bulk.intPin || !source.intPin) return;
  if (drain.graphic->GetLocation() != bulk.graphic->GetLocation()) return;
  int& answer = Parts().mosBulkAnswer;
  if (answer < 0) answer = platform::Confirm(kMosBulkQuestion) ? 1 : 0;
  if (answer == 0) return;

  bulk.intPin->nodeNumber = source.intPin->nodeNumber;
  bulk.intPin->nodeName = source.intPin->nodeName;
  CVertex* drainVertex = bulk.extPin->GetVertex();
  CVertex* sourceVertex = source.extPin->GetVertex();
  const CPoint to = source.extPin->GetLocation();
  bulk.extPin->SetLocation(to.x, to.y);
  // The part is drawn with a copy of its symbol whose bulk pin is on the source pin, so that
  // whatever places its pins from the symbol again (a turn, a read of its text) keeps the bulk
  // there; the symbol of the old name stays as it was for the parts not repaired.
  bulk.graphic->SetLocation(source.graphic->GetLocation().x, source.graphic->GetLocation().y);
  symbol.SetAlternateSymbol(m_symbolname);
  if (document_) {
    symbol.SetTitle(RepairedSymbolName(document_->m_symbols, m_symbolname, symbol));
    document_->ReplaceSymbol(symbol);
  } else {
    symbol.SetTitle(RepairedSymbolName(Parts().globalSymbols, m_symbolname, symbol));
    AddGlobalSymbol(symbol);
  }
  m_symbolname = symbol.GetTitle();
  const int partIndex = GetListIndex();
  const int pinIndex = bulk.extPin->GetPositionInPart();
  if (drainVertex) {
    const auto& connections = drainVertex->GetConnections();
    for (std::size_t k = 0; k < connections.size(); ++k)
      if (connections[k].partIndex == partIndex && connections[k].pinKind == 0 &&
          connections[k].pinIndex == pinIndex) {
        drainVertex->RemovePinConnection(static_cast<int>(k), recordUndo);
        break;
      }
  }
  if (sourceVertex) {
    bulk.extPin->AttachVertex(sourceVertex, recordUndo);
    sourceVertex->AddPinConnection(partIndex, 0, pinIndex, recordUndo);
  }
}

}  // namespace skemora
