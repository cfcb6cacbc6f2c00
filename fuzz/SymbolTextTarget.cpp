// The symbol editor's symbol text reader: the text is read into a symbol, which writes itself
// back. Once written by the editor, a symbol reads back to the same text.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "glyfedx/CSymbol.h"
#include "platform/Contexts.h"

namespace {

// The text read and written again, its drawing order (which reading reverses) put back.
std::string RoundTrip(const std::string& text) {
  glyfedx::CSymbol symbol;
  symbol.ParseText(text);
  std::reverse(symbol.m_drawOrder.begin(), symbol.m_drawOrder.end());
  for (std::size_t i = 0; i < symbol.m_drawOrder.size(); ++i)
    symbol.m_drawOrder[i]->SetDrawIndex(static_cast<int>(i), false);
  return symbol.WriteText();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zxfuzz::Quiet();
  platform::ResetContexts();
  // The first pass settles what a hand-written text leaves open (a pin's place in its group,
  // numbers beyond their fields); from then on the text stays the same.
  const std::string settled = RoundTrip(RoundTrip(zxfuzz::Input(data, size)));
  if (RoundTrip(settled) != settled) std::abort();
  platform::ResetContexts();
  return 0;
}
