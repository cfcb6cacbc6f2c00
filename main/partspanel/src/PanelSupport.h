#pragma once
// Helpers the library's forms share: the hourglass, Qt text from UTF-8, hints, and locating a
// row of a record set by name as the forms' look-ups do.
#include <QApplication>
#include <QListWidget>
#include <QString>
#include <QWidget>
#include <optional>
#include <string>
#include <string_view>

namespace zantrax {

class TADOTable;

namespace panel {

// The hourglass for as long as it lives, also when an error ends the operation.
class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

inline QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A hint as the forms give it: a short text, "|", the long one.
inline void SetHint(QWidget* widget, std::string_view hint) {
  const std::size_t bar = hint.find('|');
  widget->setToolTip(Q(hint.substr(0, bar)));
  widget->setStatusTip(Q(bar == std::string_view::npos ? hint : hint.substr(bar + 1)));
}

// The entry inserted where the list's case-free order puts it.
void InsertSorted(QListWidget* list, const QString& text);

// Moves the table, opened when closed, to the first row of its selection whose column equals
// the text ignoring case, or else to the first that begins with it: "R1" finds R1 before R10.
// False, the table then on no row, when none does.
bool LocateBeginning(TADOTable& table, const char* column, std::string_view text);

// The text of the column on the current row; empty without a row, such a column or a value.
std::string CurrentText(const TADOTable& table, const char* column);
// The number in the column on the current row; none without a row or a value.
std::optional<long long> CurrentNumber(const TADOTable& table, const char* column);

}  // namespace panel
}  // namespace zantrax
