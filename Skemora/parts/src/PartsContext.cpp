/*
 * Keeps the program's single PartsContext and stores copies of symbols, by title, in a document's
 * table or the global one.
 */
#include "skemora/PartsContext.h"

#include "platform/Contexts.h"
#include "skemora/CCktDoc.h"
#include "skemora/CSymbol.h"

namespace skemora {

void PartsContext::Reset() { *this = PartsContext(); }

PartsContext& Parts() {
  static PartsContext context;
  // A static initializer runs once, so the reset is registered a single time, at the first call of
  // Parts.
  static const bool registered = platform::AddContextReset([] { context.Reset(); });
  (void)registered;
  return context;
}

const CSymbol* FindTableSymbol(const CCktDoc& doc, const std::string& name) {
  auto it = doc.m_symbols.find(name);
  return it == doc.m_symbols.end() ? nullptr : static_cast<const CSymbol*>(it->second.get());
}

void AddTableSymbol(CCktDoc& doc, const CSymbol& symbol) {
  // A symbol already held under the same title is replaced.
  doc.m_symbols[symbol.GetTitle()] = std::make_unique<CSymbol>(symbol);
}

void AddGlobalSymbol(const CSymbol& symbol) {
  Parts().globalSymbols[symbol.GetTitle()] = std::make_unique<CSymbol>(symbol);
}

}  // namespace skemora
