// Building a part's part pins from its behaviour and symbol, its internal and external pins
// from its part pins, and the repairs and matchings between them.
#include <memory>
#include <string>
#include <vector>

#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPackagePin.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/CPin.h"
#include "skemora/CSymbol.h"
#include "skemora/CWire.h"
#include "skemora/PartsContext.h"
#include "skemora/PartsDatabase.h"
#include "skemora/SectionLetters.h"

namespace skemora {

using platform::IEquals;

namespace {

constexpr const char* kPinsDontMatch =
    "Symbol pins don't match up with model pins.  Part pins will not be created and part will "
    "not be simulated.";
constexpr const char* kTwoPinsSameName =
    "Two pins with same name.  Re-edit this part in the parts editor.";
constexpr const char* kPinOrderFixed =
    "Reference Designator: %s\nThis device used to have incorrect pin ordering.\nThe program will "
    "attempt to fix it, but you should check it regardless.\n";

std::string Format1(const char* format, const std::string& a) {
  std::string out(format);
  const auto at = out.find("%s");
  if (at != std::string::npos) out.replace(at, 2, a);
  return out;
}

// Symbol pin graphics in symbol order with their graphic index (position among the graphics).
struct SymbolPinRef {
  CPin* pin;
  // Counts the other graphics too: for line, pin, text, pin the two indexes are 1 and 3, while the
  // pins' positions in the vector are 0 and 1.
  int graphicIndex;
};

std::vector<SymbolPinRef> SymbolPins(const CSymbol& symbol) {
  std::vector<SymbolPinRef> pins;
  const auto& graphics = symbol.GetGraphics();
  for (int i = 0; i < static_cast<int>(graphics.size()); ++i)
    if (graphics[i] && graphics[i]->IsPin()) pins.push_back({static_cast<CPin*>(graphics[i]), i});
  return pins;
}

// The product is formed in 64 bits and then cut to 16; coordinates from -10922 to 10922 keep their
// value, such as 100 giving 300.
std::int16_t Scaled(int v) { return static_cast<std::int16_t>(std::int64_t{v} * 3); }

}  // namespace

// Looks in the document's table, then the global one, then the database, and copies the entry into
// symbol. Although const, it can add an entry to a table. When it returns false, symbol has not
// been touched.
bool CPart::LoadSymbol(CSymbol& symbol) const {
  const CSymbol* entry = document_ ? FindTableSymbol(*document_, m_symbolname) : nullptr;
  if (!entry) {
    auto it = Parts().globalSymbols.find(m_symbolname);
    if (it != Parts().globalSymbols.end()) entry = it->second.get();
  }
  if (!entry && !m_symbolname.empty() && Parts().applicationSymbol &&
      CPartsDatabase::Current().IsConnected()) {
    // The database's symbol of the name joins the document's table (the global one without a
    // document), so the part is drawn with it and the circuit text holds it.
    if (std::unique_ptr<CSymbol> stored = Parts().applicationSymbol(m_symbolname)) {
      stored->SetTitle(m_symbolname);
      if (document_) {
        AddTableSymbol(*document_, *stored);
        // The entry is read back from the table because stored is destroyed at the end of this
        // block.
        entry = FindTableSymbol(*document_, m_symbolname);
      } else {
        AddGlobalSymbol(*stored);
        entry = Parts().globalSymbols[m_symbolname].get();
      }
    }
  }
  if (!entry) return false;
  symbol.CopyFrom(*entry);
  symbol.SetDocument(document_);
  return true;
}

// Makes one part pin for each model pin, active or not, when the part has none; existing pins go
// to RepairPartPins instead, which carries over what still fits.
void CPart::BuildPartPins() {
  CSymbol symbol;
  const bool haveSymbol = LoadSymbol(symbol);
  if (m_partPins.GetSize() > 0) {
    RepairPartPins();
    return;
  }
  if (!m_behavior) return;
  m_behavior->RefreshModelPins();
  for (int i = 0; i < m_behavior->pins.GetSize(); ++i) {
    const CBehPin* modelPin = m_behavior->pins.GetAt(i);
    if (!modelPin) continue;
    auto* pin = new CMiniPartPin;
    pin->m_modelPinIndex = i;
    pin->m_modelPinName = modelPin->name;
    pin->m_active = modelPin->active;
    if (haveSymbol)
      if (const CPin* symbolPin = FindSymbolPin(symbol, modelPin->symbolPin))
        pin->m_symbolPinName = symbolPin->GetName();
    AddPartPin(pin);
  }
  m_behavior->RebuildAliasList();
}

void CPart::RepairPartPins() {
  CSymbol symbol;
  const bool haveSymbol = LoadSymbol(symbol);
  if (!m_behavior) return;
  m_behavior->RefreshModelPins();
  // The new pins gather here because FindPartPinOfModelPin still searches the old ones; those are
  // deleted once the loop is done.
  std::vector<CMiniPartPin*> rebuilt;
  for (int i = 0; i < m_behavior->pins.GetSize(); ++i) {
    const CBehPin* modelPin = m_behavior->pins.GetAt(i);
    if (!modelPin) continue;
    auto* p = new CMiniPartPin;
    if (const CMiniPartPin* old = FindPartPinOfModelPin(*modelPin)) {
      p->AssignForRepair(*old);
      p->m_modelPinName = modelPin->name;
      p->m_modelPinIndex = i;
      p->m_active = modelPin->active;
      p->m_symbolPinName = modelPin->active ? old->m_symbolPinName : std::string();
      p->m_name = old->m_name;
    } else {
      // With no old pin to take over, the alias stands in as the model pin name, and the symbol
      // search below tries it.
      p->m_modelPinName = modelPin->symbolPin;
      p->m_modelPinIndex = i;
      p->m_active = modelPin->active;
    }
    if (haveSymbol) {
      if (const CPin* s = FindSymbolPin(symbol, p->m_symbolPinName))
        p->m_symbolPinName = s->GetName();
      else if (const CPin* s2 = FindSymbolPin(symbol, p->m_modelPinName))
        p->m_symbolPinName = s2->GetName();
    }
    rebuilt.push_back(p);
  }
  DeletePartPins();
  for (CMiniPartPin* p : rebuilt) {
    // A pin survives if the symbol has its symbol pin, or if its model pin is inactive. An active
    // pin with no place on the symbol is dropped, and without a symbol only pins of inactive model
    // pins stay.
    bool keep = haveSymbol && FindSymbolPin(symbol, p->m_symbolPinName);
    if (!keep) {
      if (CBehPin* modelPin = FindModelPin(p->m_modelPinName)) {
        p->m_modelPinName = modelPin->name;
        keep = !modelPin->active;
      }
    }
    if (keep)
      AddPartPin(p);
    else
      delete p;
  }
  m_behavior->RebuildAliasList();
}

// Needs intPins_ to be set. symbolPinIndex is a position among the symbol's pins, not a graphic
// index, and -1 stands for no symbol pin; CreatePins uses it to find the external pin.
CIntPin* CPart::AppendIntPin(bool tied, int symbolPinIndex) {
  auto* pin = new CIntPin;
  pin->Reset();
  pin->tiedToSymbolPin = tied ? 1 : 0;
  pin->symbolPinIndex = static_cast<std::int16_t>(symbolPinIndex);
  pin->extPinIndex = static_cast<std::int16_t>(symbolPinIndex);
  pin->SetPart(this);
  pin->SetDocument(document_);
  const int at = intPins_->First().Add(pin);
  pin->SetListIndex(at);
  pin->Retain();
  return pin;
}

CIntPin* CPart::AppendBitPin(int extPinIndex) {
  if (!intPins_) return nullptr;
  CIntPin* pin = AppendIntPin(false, extPinIndex);
  pin->modelled = 0;
  return pin;
}

// Rebuilds the internal pins from scratch and refreshes the external ones by name. The order
// matters: part pins are first put in model pin order and checked, internal pins are made from
// them, and then the external pins count their internal pins. Without a symbol nothing changes.
// report controls only the alert for an active pin without a symbol pin; the others are shown
// regardless.
void CPart::CreatePins(int report) {
  CSymbol symbol;
  if (!LoadSymbol(symbol)) return;
  if (!intPins_ || !extPins_)
    SetPinLists(intPins_ ? intPins_ : new CIntPins, extPins_ ? extPins_ : new CExtPins);
  const std::vector<SymbolPinRef> symbolPins = SymbolPins(symbol);
  const int S = static_cast<int>(symbolPins.size());
  // The internal pins are made anew below, in model pin order.
  intPins_->First().DeleteAll();

  if (m_behavior) {
    const auto& modelPins = m_behavior->pins;
    bool hasPartPins = false;
    for (const CElementInList* e : m_partPins.Slots()) hasPartPins = hasPartPins || e != nullptr;
    // A model pin the part's pin map leaves off the symbol (a two-port on a two-pin symbol):
    // the part has part pins, none of them this model pin's, and the symbol has no pin of its
    // alias or name. Rebuilding from the model could not put it on the symbol either, and would
    // drop the map of the others; it gets an untied internal pin instead.
    auto offSymbol = [&](const CBehPin& modelPin) {
      if (!hasPartPins || FindPartPinOfModelPin(modelPin)) return false;
      const std::string alias(platform::TrimRight(modelPin.symbolPin));
      return !FindSymbolPin(symbol, alias.empty() ? modelPin.name : alias) &&
             !FindSymbolPin(symbol, modelPin.name);
    };
    // The first pass only fills in missing model pin indexes; the second swaps, once the claims on
    // the positions are known. With model pins 1, 2 and part pins stored as 2, 1, the first pass
    // gives the part pins indexes 1 and 0, and the second swaps them at i = 0.
    for (int pass = 0; pass < 2; ++pass) {
      for (int i = 0; i < modelPins.GetSize(); ++i) {
        const CBehPin* modelPin = modelPins.GetAt(i);
        if (!modelPin) continue;
        const int j = FindPartPinIndexOfModelPin(*modelPin);
        const int n = m_partPins.GetSize();
        if (j == i || j < 0 || j >= n || i >= n) continue;
        CMiniPartPin* A = m_partPins.GetAt(j);
        CMiniPartPin* B = m_partPins.GetAt(i);
        if (!A || !B) continue;
        if (A->m_modelPinIndex < 0 || B->m_modelPinIndex < 0) {
          if (IEquals(A->m_modelPinName, modelPin->name)) A->m_modelPinIndex = i;
          if (IEquals(B->m_modelPinName, modelPin->name)) B->m_modelPinIndex = i;
        }
        // A is the part pin of model pin i; it moves to position i unless B claims it.
        if (pass == 1 && B->m_modelPinIndex != i) {
          m_partPins.SetAt(j, B);
          m_partPins.SetAt(i, A);
        }
      }
    }

    bool mismatch = false;
    // One active, named model pin without a fitting part pin is enough to rebuild the whole set
    // from the model; part pins that fit get their index written on the way.
    for (int i = 0; i < modelPins.GetSize() && !mismatch; ++i) {
      const CBehPin* modelPin = modelPins.GetAt(i);
      if (!modelPin || !modelPin->active || platform::TrimRight(modelPin->name).empty()) continue;
      if (offSymbol(*modelPin)) continue;
      CMiniPartPin* p = FindPartPinOfModelPin(*modelPin);
      const std::string& expected =
          modelPin->symbolPin.empty() ? modelPin->name : modelPin->symbolPin;
      if (!p ||
          (!IEquals(p->m_modelPinName, expected) && !IEquals(p->m_modelPinName, modelPin->name)))
        mismatch = true;
      else
        p->m_modelPinIndex = i;
    }
    if (mismatch) {
      DeletePartPins();
      RebuildPartPinsFromModel();
    }

    // Counts the model pins that get an internal pin, so with active, inactive, active the
    // ordinals are 0 and 1 while i is 0 and 2.
    int activeOrdinal = 0;
    bool firstModelPin = true;
    for (int i = 0; i < m_behavior->pins.GetSize(); ++i) {
      CBehPin* modelPin = m_behavior->pins.GetAt(i);
      if (!modelPin) continue;
      modelPin->owner = m_behavior;
      if (modelPin->name.empty() || !modelPin->active) continue;
      if (offSymbol(*modelPin)) {
        CIntPin* untied = AppendIntPin(false, -1);
        untied->modelPinOrdinal = static_cast<std::int16_t>(activeOrdinal++);
        untied->modelled = 1;
        modelPin->intPinIndex = static_cast<std::int16_t>(untied->GetListIndex());
        firstModelPin = false;
        continue;
      }
      CMiniPartPin* P = FindPartPinOfModelPin(*modelPin);
      if (!P) {
        DeletePartPins();
        RebuildPartPinsFromModel();
        P = GetPartPin(i);
        if (!P) {
          platform::Alert(kPinsDontMatch);
          for (int list = 0; list < 2; ++list) {
            auto& ext = extPins_->List(list);
            ext.SetSize(ext.GetSize());
          }
          return;
        }
      }
      const std::string T = platform::TrimRight(modelPin->symbolPin).empty()
                                ? modelPin->name
                                : std::string(platform::TrimRight(modelPin->symbolPin));
      // When the part pin found carries neither name, both names are searched for directly; if
      // that fails too, this model pin gets no internal pin and uses up no ordinal.
      if (!IEquals(P->m_modelPinName, T) && !IEquals(P->m_modelPinName, modelPin->name)) {
        P = FindPartPinByModelPinName(T);
        if (!P) P = FindPartPinByModelPinName(modelPin->name);
        if (!P) continue;
      }
      int match = -1;
      for (int k = 0; k < S; ++k) {
        const std::string N(platform::TrimRight(symbolPins[k].pin->GetName()));
        bool matches = IEquals(P->m_symbolPinName, N);
        // A part pin with no symbol pin yet takes the symbol pin named like its model pin, and the
        // rest of the loop compares against that name.
        if (!matches && P->m_symbolPinName.empty() && IEquals(P->m_modelPinName, N)) {
          P->m_symbolPinName = N;
          matches = true;
        }
        if (!matches) continue;
        // The first match is kept; a later one just raises the alert.
        if (match >= 0)
          platform::Alert(kTwoPinsSameName);
        else
          match = k;
      }
      CIntPin* made = nullptr;
      if (match >= 0) {
        made = AppendIntPin(true, match);
      } else if (S == 1) {
        // On a one-pin symbol an unmatched pin is still marked as tied, but only the first pin of
        // a ground gets symbol pin 0; others carry -1 and so reach no external pin.
        const bool groundFirst = m_behavior->IsGround() && firstModelPin;
        made = AppendIntPin(true, groundFirst ? 0 : -1);
      } else {
        if (report && P->m_active && P->m_modelPinName.find('.') == std::string::npos)
          platform::Alert("Active part pin " + refName_ + ":" + P->m_modelPinName +
                          " has no matching symbol Pin.");
        made = AppendIntPin(false, -1);
      }
      made->modelPinOrdinal = static_cast<std::int16_t>(activeOrdinal++);
      // It stands for a model pin, so the net rebuild binds that pin to its wire.
      made->modelled = 1;
      modelPin->intPinIndex = static_cast<std::int16_t>(made->GetListIndex());
      firstModelPin = false;
    }
  }

  for (int b = 0; b < m_partPins.GetSize(); ++b) {
    CMiniPartPin* p = m_partPins.GetAt(b);
    if (!p) continue;
    p->SetListIndex(b);
    // Part pins that belong to no model pin but name a symbol pin get an untied internal pin,
    // unless position b already has one.
    if (p->m_modelPinIndex < 0 && !p->m_symbolPinName.empty() && !GetIntPin(b)) {
      int index = intPins_->First().GetSize();
      for (int k = 0; k < S; ++k)
        if (IEquals(symbolPins[k].pin->GetName(), p->m_symbolPinName)) {
          index = k;
          break;
        }
      AppendIntPin(false, index);
    }
  }

  auto& ext = extPins_->First();
  if (ext.GetSize() < S) ext.SetSize(S);
  for (int k = 0; k < S; ++k) {
    const CPin& symbolPin = *symbolPins[k].pin;
    const CPoint at = symbolPin.GetLocation();
    // An external pin that already has the symbol pin's name is reused; its count goes back to 0
    // because the last loop counts again.
    if (CExtPin* found = FindExtPin(symbolPin.GetName())) {
      found->intPinCount = 0;
      found->symbolPinNumber = symbolPins[k].graphicIndex;
      found->SetLocation(Scaled(at.x), Scaled(at.y));
      continue;
    }
    auto* pin = new CExtPin;
    pin->intPinCount = 0;
    pin->firstIntPin = -1;
    pin->SetPinName(symbolPin.GetName());
    pin->SetModelPinName(symbolPin.GetName());
    pin->symbolPinNumber = symbolPins[k].graphicIndex;
    pin->SetLocation(Scaled(at.x), Scaled(at.y));
    pin->SetPart(this);
    pin->SetDocument(document_);
    // The slot held a reference to the old pin, so that is released before the slot is
    // overwritten.
    if (CExtPin* old = ext.GetAt(k)) old->Release();
    ext.SetAt(k, pin);
    pin->SetListIndex(k);
    pin->Retain();
  }

  const auto& ints = intPins_->First();
  for (int i = 0; i < ints.GetSize(); ++i) {
    const CIntPin* pin = ints.GetAt(i);
    if (!pin || pin->symbolPinIndex < 0 || pin->symbolPinIndex >= S) continue;
    CExtPin* e = ext.GetAt(pin->symbolPinIndex);
    if (!e) continue;
    // Internal pins 0 and 2 with symbol pin index 1 give a new external pin in slot 1 a count of 2
    // and a firstIntPin of 0, as that index is set just while it is below 0.
    ++e->intPinCount;
    if (e->firstIntPin < 0) e->firstIntPin = static_cast<std::int16_t>(i);
  }
}

void CPart::MakePartPinsFromRecords(CTypedElementList<CPartPin>& records) {
  DeletePartPins();
  for (CElementInList* e : records.Slots()) {
    auto* record = static_cast<CPartPin*>(e);
    if (!record) continue;
    // Group names are normalised in the caller's records themselves, so common and COMMON both
    // become COM. Records of group A, COM or no group then yield part pins; one of group B, or one
    // without a symbol pin name, is passed over.
    record->m_group = platform::AsciiUpper(record->m_group);
    if (record->m_group == "COMMON") record->m_group = "COM";
    const std::string& g = record->m_group;
    if ((g == "A" || g.empty() || g == "COM") && !record->m_symbolPinName.empty()) {
      auto* pin = new CMiniPartPin(*record);
      AddPartPin(pin);
    }
  }
}

void CPart::AssignDefaultPinTypes() {
  const bool digital = IsDigital();
  const bool digitalInterface = !digital && IsDigitalInterface();
  const bool subcircuitModel = m_behavior && m_behavior->IsSubcircuitModel();
  for (CElementInList* e : m_partPins.Slots()) {
    auto* p = static_cast<CMiniPartPin*>(e);
    // A type already set is left alone, so running the method again does not change earlier
    // results.
    if (!p || !p->m_type.empty()) continue;
    const std::string& n = p->m_name.empty() ? p->m_symbolPinName : p->m_name;
    if (digital || digitalInterface) {
      if (IEquals(n, "VCC") || IEquals(n, "VDD")) {
        p->m_type = platform::AsciiUpper(n);
        continue;
      }
      if (IEquals(n, "GND")) {
        p->m_type = "GND";
        continue;
      }
      const CBehPin* modelPin = FindModelPin(p->m_modelPinName);
      if (!modelPin) continue;
      if (digitalInterface) {
        if (modelPin->direction == 0)
          p->m_type = "IN";
        else if (modelPin->direction == 2)
          p->m_type = "IO";
        else if (modelPin->direction == 1)
          p->m_type = "OUT";
        continue;
      }
      // The two sides are mirrored for a subcircuit model: direction 0 gives OUT there and IN
      // otherwise, and a plain pin of direction 1 gives IN there and OUT otherwise.
      if (modelPin->direction == 0)
        p->m_type = subcircuitModel ? "OUT" : "IN";
      else if (modelPin->direction == 2)
        p->m_type = "IO";
      else if (modelPin->isTriState)
        p->m_type = "TRI";
      else if (modelPin->isOpenCollector)
        p->m_type = "OC";
      else
        p->m_type = subcircuitModel ? "IN" : "OUT";
      continue;
    }
    if (IEquals(n, "VS+") || IEquals(n, "+VS") || IEquals(n, "V+") || IEquals(n, "+V"))
      p->m_type = "PWR+";
    else if (IEquals(n, "VS-") || IEquals(n, "-VS") || IEquals(n, "V-") || IEquals(n, "-V"))
      p->m_type = "PWR-";
    else if (IEquals(n, "GND"))
      p->m_type = "GND";
    else
      p->m_type = "PAS";
  }
}

// Points the part pins at pins of the current symbol in one of two ways: by position for the
// simple kinds picked out below, through the package pins for other parts. A part that needs the
// second way but has no package instance is left as it is.
void CPart::RematchSymbolPins() {
  CSymbol symbol;
  if (!LoadSymbol(symbol)) return;
  bool byPosition = false;
  if (m_behavior) {
    if (m_behavior->IsResistor() || m_behavior->IsCapacitor() || m_behavior->IsInductor() ||
        m_behavior->IsGround()) {
      byPosition = true;
    } else if (m_behavior->IsParamSubBehavior() && m_behavior->CountActivePins() == 2) {
      for (CElementInList* e : m_behavior->pins.Slots()) {
        const auto* pin = static_cast<CBehPin*>(e);
        if (pin && pin->active && (pin->name == "R" || pin->name == "C" || pin->name == "L"))
          byPosition = true;
      }
    }
  }
  if (!byPosition) {
    const auto* instance = dynamic_cast<const CPartPackage*>(m_partPackage);
    if (!instance) return;
    // The section the instance gave the part; its section number only when it has none.
    const std::string section =
        m_sectionLetter.empty() ? SectionIndexToLetter(m_section) : m_sectionLetter;
    for (CElementInList* e : m_partPins.Slots()) {
      auto* p = static_cast<CMiniPartPin*>(e);
      const CPackagePin* packagePin = p ? instance->FindPackagePin(p, section) : nullptr;
      if (!packagePin) continue;
      const CPin* symbolPin =
          packagePin->m_partPinName.empty() ? nullptr : symbol.FindPin(packagePin->m_partPinName);
      if (!symbolPin && !packagePin->m_name.empty()) symbolPin = symbol.FindPin(packagePin->m_name);
      if (!symbolPin) continue;
      // The old ID belongs to the former match; StorePartPins looks the ID up again by name.
      p->m_symbolPinID = -1;
      p->m_symbolPinName = symbolPin->GetName();
    }
    return;
  }
  for (int j = 0; j < m_partPins.GetSize(); ++j) {
    CMiniPartPin* p = m_partPins.GetAt(j);
    const CPin* symbolPin = symbol.GetPin(j);
    if (!p || !symbolPin) continue;
    p->m_symbolPinID = -1;
    p->m_symbolPinName = symbolPin->GetName();
  }
}

bool CPart::EditPinMatching() {
  if (!Parts().pinMatchingDialog) return false;
  CTypedElementList<CMiniPartPin> edited;
  if (!Parts().pinMatchingDialog(*this, edited)) {
    edited.DeleteAll();
    return false;
  }
  // The wires must let go before CreatePins deletes the internal pins they list.
  DetachFromWires();
  CopyPartPins(edited);
  edited.DeleteAll();
  CreatePins(1);
  // CreatePins has made new internal pins and may have replaced the model pins too, so both kinds
  // are unhooked again.
  DetachFromWires();
  mark_ = 1;
  if (document_) {
    document_->SetModifiedFlag(true);
    document_->m_bEditPending = 1;
  }
  return true;
}

void CPart::DetachFromWires() {
  if (intPins_)
    for (CElementInList* e : intPins_->First().Slots()) {
      auto* pin = static_cast<CIntPin*>(e);
      if (!pin) continue;
      // The wire's list is corrected before the pin's pointer is cleared, since that pointer is
      // the way to the wire. The same goes for the model pins below.
      if (CWire* wire = pin->GetWire(); wire && wire->HasIntPin(pin)) wire->RemoveIntPin(pin);
      pin->SetWire(nullptr);
    }
  if (m_behavior)
    for (CElementInList* e : m_behavior->pins.Slots()) {
      auto* pin = static_cast<CBehPin*>(e);
      if (!pin) continue;
      if (pin->wire && pin->wire->HasModelPin(pin)) pin->wire->RemoveModelPin(pin);
      pin->wire = nullptr;
    }
}

// Makes part pins and a fresh model pin list from the model's definition. AddPartPin appends, so
// the part pins have to be emptied first, as CreatePins does. When the model offers no list,
// nothing is built and the model pins stay as they are.
void CPart::RebuildPartPinsFromModel() {
  CSymbol symbol;
  const bool haveSymbol = LoadSymbol(symbol);
  if (!m_behavior) return;
  const int kind = m_behavior->modelClass;
  bool hasList = false;
  std::vector<CBehPin*> D;
  // The definition is asked for when kind is one of the four named here or the model is not a
  // subcircuit model. For other subcircuit models hasList stays false.
  if (!(kind != kBehaviorMacroModel && kind != 4 && kind != 7 && kind != kBehaviorParamSubcktFile &&
        m_behavior->IsSubcircuitModel()))
    D = m_behavior->MakeDefinitionPins(hasList);
  if (!hasList) {
    for (CBehPin* pin : D) delete pin;
    return;
  }
  // Turned on again below for definition pins that meet an active model pin; for a non-primitive
  // kind those still 0 are dropped at the end.
  for (CBehPin* g : D) g->active = 0;

  auto& M = m_behavior->pins;
  std::string remembered;
  bool told = false;
  for (int k = 0; k < M.GetSize(); ++k) {
    CMiniPartPin* P = nullptr;
    if (k < static_cast<int>(D.size())) {
      CBehPin* g = D[k];
      CBehPin* found = nullptr;
      int foundAt = -1;
      for (int m = 0; m < M.GetSize(); ++m) {
        CBehPin* pin = M.GetAt(m);
        if (!pin) continue;
        pin->positionNumber = m;
        if (pin->name == g->name) {
          found = pin;
          foundAt = m;
          break;
        }
      }
      CBehPin* h = nullptr;
      // A pin of the same name at the same position is used as it is. Otherwise a non-primitive
      // kind goes by position and takes pin k, while a primitive goes by name: with the definition
      // B, A and the model pins A, B, k = 0 takes the model pin at 1. If the name is missing, it
      // takes the last pin.
      if (found && foundAt == k) {
        h = found;
      } else if (kind != kBehaviorPrimitive) {
        h = M.GetAt(k);
        if (h) h->positionNumber = k;
      } else {
        if (!told) {
          platform::Alert(Format1(kPinOrderFixed, refName_));
          told = true;
        }
        h = found ? found : M.GetAt(M.GetSize() - 1);
      }
      if (!h || !h->active) continue;
      P = new CMiniPartPin;
      if (kind == kBehaviorPrimitive) {
        P->m_modelPinName = g->symbolPin;
      } else {
        g->symbolPin = h->symbolPin;
        // Reads the definition's own bit number, so it has to come before the assignment below
        // that overwrites it.
        P->m_modelPinName = g->bitNumber > 0 ? h->name : h->symbolPin;
      }
      P->m_legacyNumber2 = h->positionNumber;
      P->m_modelPinIndex = h->ordinal;
      g->active = h->active;
      P->m_active = h->active;
      if (h->bitNumber >= 0) {
        g->bitNumber = h->bitNumber;
        P->m_bitNumber = h->bitNumber;
      }
      g->groupClass = h->groupClass;
      g->pinClass = h->pinClass;
      g->direction = h->direction;
      g->isBeginPair = h->isBeginPair;
      g->isEndPair = h->isEndPair;
      // Higher bits share the symbol pin of the last pin that was not one: for D with bits 0, 1
      // and 2, the name set at bit 0 is used again for 1 and 2.
      if (h->bitNumber > 0) {
        P->m_symbolPinName = remembered;
      } else {
        P->m_symbolPinName = h->symbolPin.empty() ? h->name : h->symbolPin;
        remembered = P->m_symbolPinName;
      }
      P->m_symbolPinID = -1;
      // The name is compared exactly here, unlike in FindSymbolPin. A name the symbol lacks is
      // cleared below, and the ID stays -1.
      const CPin* graphic = nullptr;
      if (haveSymbol)
        for (TGraphicObject* gr : symbol.GetGraphics())
          if (gr && gr->IsPin() && static_cast<CPin*>(gr)->GetName() == P->m_symbolPinName) {
            graphic = static_cast<CPin*>(gr);
            break;
          }
      if (graphic)
        P->m_symbolPinID = graphic->GetDatabaseID();
      else
        P->m_symbolPinName.clear();
    } else {
      // Model pins beyond the end of the definition get an inactive part pin that holds their
      // position.
      P = new CMiniPartPin;
      P->m_modelPinIndex = k;
      P->m_legacyNumber2 = -1;
      P->m_symbolPinID = -1;
      P->m_active = 0;
      const CBehPin* at = M.GetAt(k);
      P->m_symbolPinName = at && at->active ? at->name : std::string();
    }
    AddPartPin(P);
  }

  // The loop above reads the old model pins through h, so they can go only now. The definition
  // pins take their place; an unwanted one has not been retained yet, so it is simply deleted.
  M.DeleteAll();
  for (CBehPin* g : D) {
    if (kind != kBehaviorPrimitive && !g->active) {
      delete g;
      continue;
    }
    g->owner = m_behavior;
    g->part = this;
    const int at = M.Add(g);
    g->SetListIndex(at);
    g->Retain();
  }
  m_behavior->RebuildAliasList();
}

}  // namespace skemora
