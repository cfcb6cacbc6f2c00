// A new part for a simulation model: its symbol settled with the user (stored, generated or
// chosen), its pins matched against the model's, and the generated rectangular symbol.
#include <algorithm>
#include <memory>
#include <string>

#include "platform/Messages.h"
#include "platform/StringCopyWarnings.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CPin.h"
#include "skemora/CSymbol.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/PartFromCircuit.h"
#include "skemora/PartsLookups.h"
#include "skemora/TLine.h"
#include "skemora/TModelPin.h"
#include "skemora/TRectangle.h"
#include "skemora/TSubCkt.h"
#include "skemora/TTextField.h"

namespace skemora {

namespace {

constexpr int kRow = 32;
constexpr int kFirstRow = 64;
constexpr int kLeftX = 0, kBodyLeft = 32, kBodyRight = 224, kRightX = 256;

// Whether the pin stands in the left column.
bool GoesLeft(const CBehPin& pin, int position, int whole) {
  if (dynamic_cast<const TModelPin*>(&pin)) return pin.direction == 1;
  if (pin.IsDigital()) return true;
  return 2 * position < whole;
}

void Add(CSymbolTemplate& symbol, TGraphicObject* graphic) {
  graphic->SetSymbolName(symbol.GetName());
  symbol.AddGraphic(-1, graphic);
}

// The symbol definition the user settles on; generated tells whether it was made here, and
// asked whether some way to a symbol was taken.
std::unique_ptr<CSymbolTemplate> SettleSymbol(const std::string& name, const CBehavior& model,
                                              bool& generated, bool& taken) {
  generated = taken = false;
  const std::int64_t stored = SymbolNameToID(name);
  if (stored >= 0 && platform::Confirm(kUseSameNamedSymbol)) {
    taken = true;
    auto definition = std::make_unique<CSymbolTemplate>(name);
    if (!definition->Restore(stored)) return nullptr;
    definition->SetID(static_cast<int>(stored));
    return definition;
  }
  if (platform::Confirm(WithName(kCreateSymbolFormat, name))) {
    taken = generated = true;
    return std::unique_ptr<CSymbolTemplate>(Cskemora_testApp::CreateDefaultSymbol(model));
  }
  if (platform::Confirm(WithName(kChooseSymbolFormat, name))) {
    std::string chosenName = name;
    std::unique_ptr<CSymbolTemplate> chosen;
    if (App().ChooseSymbol(chosenName, chosen)) {
      taken = true;
      return chosen;
    }
  }
  return nullptr;
}

// The part of a digital subcircuit model: the model given and attached, the symbol's name
// taken, its symbol and pins built.
CPart* NewSubcircuitPart(const CSymbol& symbol, CBehavior& model, CCktDoc* doc) {
  auto* part = new TSubCkt(doc);
  part->m_symbolname = symbol.GetTitle();
  part->SetBehavior(&model);
  part->SetDocument(doc);
  part->CreatePins(1);
  part->bodyBox = part->outline = part->GetDrawBounds();
  return part;
}

bool PinsMatch(const CPart& part, const CSymbol& symbol) {
  bool ok = true;
  part.CheckSymbolPins(part.GetBehavior(), &symbol, ok, false, true);
  return ok;
}

}  // namespace

CSymbolTemplate* Cskemora_testApp::CreateDefaultSymbol(const CBehavior& model) {
  const int count = model.GetModelPinCount();
  // A pin that is no bit of a bus (bit number -1, as a one-bit port's pin may be) takes a row
  // of its own, as the first bit of a bus does: otherwise two such pins share one spot and
  // the part's wiring joins them.
  const auto startsRow = [](const CBehPin& pin) { return pin.bitNumber <= 0; };
  int bitZero = 0;
  for (int i = 0; i < count; ++i)
    if (const CBehPin* pin = model.GetModelPin(i); pin && startsRow(*pin)) ++bitZero;
  // Without pins that start a row the analog pins are shared out over the two columns as if
  // every pin had one, so each still lands on a row of its column.
  const int whole = bitZero > 0 ? bitZero : count;
  const int perColumn = std::max(1, (whole + 1) / 2);

  auto* symbol = new CSymbolTemplate(model.title);
  Add(*symbol, new TTextField(32, 0, 192, 32, "[title]"));
  int left = 0;
  int leftRow = kFirstRow;
  for (int l = 0; l < count; ++l) {
    const CBehPin* pin = model.GetModelPin(l);
    if (!pin) continue;
    const bool onLeft = GoesLeft(*pin, l, whole);
    const bool digital = dynamic_cast<const TModelPin*>(pin) || pin->IsDigital();
    int y = 0;
    if (!digital) {
      y = (l % perColumn + 2) * kRow;
    } else if (onLeft) {
      y = leftRow;
      if (startsRow(*pin)) {
        ++left;
        leftRow += kRow;
      }
    } else {
      y = (l - left + 2) * kRow;
    }
    if (pin->bitNumber > 0) continue;
    const std::string shown = pin->symbolPin.empty() ? pin->name : pin->symbolPin;
    const int x = onLeft ? kLeftX : kRightX;
    auto* point = new CPin(x, y);
    point->SetName(shown);
    Add(*symbol, point);
    if (onLeft) {
      Add(*symbol, new TLine(kLeftX, y, kBodyLeft, y));
      Add(*symbol, new TTextField(40, y - 16, 112, y + 16, shown));
    } else {
      Add(*symbol, new TLine(kBodyRight, y, kRightX, y));
      Add(*symbol, new TTextField(136, y - 16, 208, y + 16, shown));
    }
  }
  const int rows = std::max(left, whole - left);
  Add(*symbol, new TRectangle(kBodyLeft, 32, kBodyRight, (rows + 2) * kRow));
  return symbol;
}

CPart* Cskemora_testApp::CreatePartFromModel(const std::string& name, CBehavior& model,
                                             bool storeGeneratedSymbol) {
  CCktDoc* doc = model.GetDocument();
  bool generated = false, taken = false;
  std::unique_ptr<CSymbolTemplate> definition = SettleSymbol(name, model, generated, taken);
  if (!definition) {
    platform::Alert(taken ? kInvalidSymbolForPart : kNoSymbolForPart);
    return nullptr;
  }
  CSymbol symbol(*definition);
  if (generated && storeGeneratedSymbol) symbol.StoreWithMode(2);
  symbol.SetSymbolID(static_cast<std::int32_t>(SymbolNameToID(symbol.GetTitle())));
  if (doc) doc->ReplaceSymbol(symbol);
  symbol.RememberStoredTitle();

  // The part may drop the model; it lives on while the caller keeps its own reference.
  CPart* part = model.IsSubcircuitModel() ? NewSubcircuitPart(symbol, model, doc)
                                          : new CPart(symbol, &model, doc);
  // GCC 12 false positive: a short constant assigned.
  ZX_GCC_STRING_COPY_FALSE_POSITIVE_BEGIN
  part->m_refroot = "X";
  ZX_GCC_STRING_COPY_FALSE_POSITIVE_END
  part->SetDocument(doc);
  if (!PinsMatch(*part, symbol)) part->EditPinMatching();
  if (!PinsMatch(*part, symbol)) {
    platform::Alert(kPinsMismatchForPart);
    part->Release();
    return nullptr;
  }
  part->m_parttitle = model.title;
  part->m_category = model.category;
  part->m_categoryID = model.categoryID;
  part->m_manufacturer = model.manufacturer;
  part->m_manufacturerID = model.manufacturerID;
  part->m_description = model.description;
  return part;
}

}  // namespace skemora
