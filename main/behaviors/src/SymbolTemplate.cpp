#include "zantrax/behaviors/SymbolTemplate.h"

namespace zantrax {

CSymbolTemplate::~CSymbolTemplate() {
  for (auto it = m_graphicObjects.rbegin(); it != m_graphicObjects.rend(); ++it) delete *it;
  m_graphicObjects.clear();
  m_graphicRefs.clear();
}

}  // namespace zantrax
