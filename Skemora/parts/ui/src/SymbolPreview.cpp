/*
 * Paints a symbol within a widget's margins and queries the current database's symbol record set
 * for one name. OpenSymbolRow returns the set still open, and CloseSymbolRow ends that use.
 */
#include "skemora/SymbolPreview.h"

#include <QPainter>

#include "platform/DbCondition.h"
#include "skemora/CSymbol.h"
#include "skemora/PartsDatabase.h"
#include "skemora/PartsRecordSets.h"

namespace skemora {

void PaintSymbolPreview(QWidget& frame, CSymbol* symbol, int margin, const CPart* part) {
  QPainter painter(&frame);
  painter.fillRect(frame.rect(), Qt::white);
  if (!symbol) return;
  const QRect r = frame.rect().adjusted(margin, margin, -margin, -margin);
  painter.setClipRect(r);
  symbol->PaintPreview(part, &painter, CRect{r.left(), r.top(), r.right(), r.bottom()}, nullptr,
                       false, false);
}

CSymbSet* OpenSymbolRow(const std::string& name) {
  CSymbSet* set = CPartsDatabase::Current().GetSymbSet();
  if (!set) return nullptr;
  set->m_filter = platform::db::Condition::Eq("[symbol name]", name);
  set->m_sort.clear();
  if (set->IsOpen()) set->Close();
  try {
    set->Open();
  } catch (const platform::db::DbError&) {
    return nullptr;
  }
  // Whether a row matched the name is not checked, so a non-null result means just that the query
  // ran.
  return set;
}

void CloseSymbolRow(CSymbSet* set) {
  if (set && set->IsOpen()) set->Close();
}

}  // namespace skemora
