/*
 * Gives a document a fresh title box and derives the box's editable parameters from the bracketed
 * texts of its symbol. Installing stores the setup function in the document context, from where it
 * is called for a default title box. The setup replaces the document's box, takes a symbol from
 * the parts database or builds a one-field substitute, and enters it in the document's symbol
 * table. The parameters come last, because they are read from the symbol the box then names.
 */
#include "skemora/TitleBox.h"

#include <memory>
#include <string>

#include "skemora/CCktDoc.h"
#include "skemora/CParamSubBehavior.h"
#include "skemora/CParamSubModelType.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPart.h"
#include "skemora/CSymbol.h"
#include "skemora/CTitleBox.h"
#include "skemora/CValue.h"
#include "skemora/DocumentContext.h"
#include "skemora/PartsContext.h"
#include "skemora/PartsDatabase.h"
#include "skemora/TTextField.h"

namespace skemora {

namespace {

constexpr const char* kStoredSymbolName = "title box";
constexpr const char* kDefaultSymbolName = "Title Box";

// The first bracketed name of the text; empty for none or "[]".
std::string BracketedName(const std::string& text) {
  const std::size_t open = text.find('[');
  if (open == std::string::npos) return {};
  // The closing bracket is sought after the opening one, so "a] [title]" gives "title". Just the
  // first pair counts: "[] [x]" gives an empty name.
  const std::string rest = text.substr(open + 1);
  const std::size_t close = rest.find(']');
  if (close == std::string::npos || close == 0) return {};
  return rest.substr(0, close);
}

// A copy of the old model's value of the name, when it has one.
CValue* KeptValue(const CParamSubBehavior* old, const std::string& name) {
  const CParamSubModelType* definition = old ? old->GetDefinition() : nullptr;
  if (!definition) return nullptr;
  // Definition and values run in parallel, so the position of the name is the position of its
  // value. The first match decides, even when its value is missing.
  for (std::size_t i = 0; i < definition->params.size(); ++i)
    if (definition->params[i] && definition->params[i]->name == name)
      return i < old->values.size() && old->values[i] ? new CValue(*old->values[i]) : nullptr;
  return nullptr;
}

}  // namespace

void BuildParamsFromSymbol(CPart& part) {
  const auto* old = dynamic_cast<const CParamSubBehavior*>(part.GetBehavior());
  auto* model = new CParamSubBehavior;
  auto* definition = new CParamSubModelType;
  CSymbol symbol;
  part.LoadSymbol(symbol);
  int next = 0;
  for (const TGraphicObject* graphic : symbol.GetGraphics()) {
    const auto* field = dynamic_cast<const TTextField*>(graphic);
    if (!field || field->GetText().empty()) continue;
    const std::string name = BracketedName(field->GetText());
    if (name.empty()) continue;
    auto parameter = std::make_unique<CParmDefn>();
    parameter->name = name;
    parameter->isInput = 1;
    parameter->arrayIndex = static_cast<std::int16_t>(definition->params.size());
    definition->params.push_back(std::move(parameter));
    CValue* value = KeptValue(old, name);
    if (!value) value = new CValue(std::string_view(), kTypeString, next);
    // A kept value still carries its old index, so it is renumbered to its place in the new list.
    value->SetParamIndex(next++);
    model->values.push_back(value);
  }
  // The new model replaces the old one after the loop, since the loop still copies values out of
  // the old one.
  model->SetDefinition(definition);
  part.SetBehavior(model);
}

void SetupTitleBox(CCktDoc& doc) {
  delete doc.m_pTitleBox;
  auto* box = new CTitleBox(&doc);
  doc.m_pTitleBox = box;
  doc.m_strTitleBoxSymbol = kStoredSymbolName;
  box->m_symbolname = kStoredSymbolName;
  std::unique_ptr<CSymbol> symbol;
  // Only an open parts database is asked.
  if (Parts().applicationSymbol && CPartsDatabase::Current().IsConnected())
    symbol = Parts().applicationSymbol(doc.m_strTitleBoxSymbol);
  if (!symbol) {
    symbol = std::make_unique<CSymbol>();
    symbol->InsertGraphicObject(-1, new TTextField(0, 0, 200, 20, "[title]"));
    symbol->SetTitle(kDefaultSymbolName);
  }
  box->SetSymbolNameFrom(symbol.get());
  std::string entered;
  doc.AddSymbol(*symbol, entered);
  // The box draws the table's entry, under whatever title it was entered.
  if (!entered.empty()) box->m_symbolname = entered;
  BuildParamsFromSymbol(*box);
  box->RelinkPins();
  box->position = CPoint{0, 0};
}

void InstallDefaultTitleBox() { DocContext().createDefaultTitleBox = SetupTitleBox; }

}  // namespace skemora
