#pragma once
// CSymbolTemplate: the symbol record the part and device choosers' previews make empty and
// destroy again. It owns the graphic objects of its first list; the second list only refers to
// objects owned elsewhere. The program never reads its texts and numbers.
#include <cstdint>
#include <vector>

#include "zantrax/core/CString.h"
#include "zantrax/core/objdef.h"

namespace zantrax {

class CSymbolTemplate : public CElementInList {
 public:
  CSymbolTemplate() = default;
  CSymbolTemplate(const CSymbolTemplate&) = delete;
  CSymbolTemplate& operator=(const CSymbolTemplate&) = delete;
  // Deletes each object of m_graphicObjects, the last first; m_graphicRefs' are left alone.
  ~CSymbolTemplate() override;

  // The symbol's id (-1 until set).
  int GetId() const override { return m_symbolId; }
  int GetSymbolId() const { return m_symbolId; }
  void SetSymbolId(int id) { m_symbolId = id; }

  CString m_symText1;
  std::int32_t m_symInt1 = 0;
  std::vector<CElementInList*> m_graphicObjects;  // owned
  std::vector<CElementInList*> m_graphicRefs;     // not owned
  std::int32_t m_symInt2 = 0;
  std::int32_t m_symInt3 = 0;
  CString m_symText2;
  CString m_symText3;
  std::int32_t m_symbolId = -1;
  CString m_symText4;
  CString m_symText5;
  std::uint8_t m_symData[32] = {};
  CString m_symText6;
  std::int32_t m_symInt4 = 0;
};

}  // namespace zantrax
