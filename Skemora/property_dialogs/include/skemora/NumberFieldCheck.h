#pragma once
// The check a property dialog's OK makes of a numeric field the user changed.
#include <QLineEdit>
#include <QString>
#include <string>

#include "platform/Messages.h"
#include "skemora/CircuitExpressions.h"

namespace skemora {

// A numeric field whose text the user changed from atStart to one NumberFieldProblem refuses:
// the message is shown and the field takes the focus with its text selected. True when
// refused.
inline bool RefusedNumber(QLineEdit* edit, const QString& atStart, const std::string& field,
                          const CCktDoc* doc, bool mayBeEmpty) {
  if (!edit || edit->text() == atStart) return false;
  const std::string problem =
      NumberFieldProblem(field, edit->text().toStdString(), doc, mayBeEmpty);
  if (problem.empty()) return false;
  platform::Alert(problem);
  edit->setFocus();
  edit->selectAll();
  return true;
}

}  // namespace skemora
