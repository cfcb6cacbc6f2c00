#pragma once
// Text and widget helpers the pin set-up dialogs share (the package instance's form and the
// part definition's forms): pad texts, sorted lists, and controls named by their ids.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QString>
#include <string>
#include <string_view>

namespace skemora::pin_setup {

inline QString Q(const std::string& s) { return QString::fromStdString(s); }
inline std::string S(const QString& s) { return s.toStdString(); }

// The number the text begins with (its leading decimal digits); 0 when it has none.
inline int LeadingNumber(std::string_view text) {
  long long n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
    if (n > 1000000) break;
  }
  return static_cast<int>(n);
}

// "01" ... "09", then plain decimal.
inline std::string PadText(int n) {
  return n >= 1 && n <= 9 ? "0" + std::to_string(n) : std::to_string(n);
}

inline std::string Unparenthesised(const std::string& text) {
  if (text.size() >= 2 && text.front() == '(' && text.back() == ')')
    return text.substr(1, text.size() - 2);
  return text;
}

// Lists keep their lines in case-insensitive order.
inline void AddSorted(QListWidget* list, const QString& line) {
  int at = list->count();
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->text().compare(line, Qt::CaseInsensitive) > 0) {
      at = i;
      break;
    }
  list->insertItem(at, line);
}

// The first line beginning with the text (case-insensitive) becomes the selection; none found
// leaves the selection.
inline void SelectPrefix(QListWidget* list, const std::string& text) {
  const QString prefix = Q(text);
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->text().startsWith(prefix, Qt::CaseInsensitive)) {
      list->setCurrentRow(i);
      return;
    }
}

inline std::string SelectedText(const QListWidget* list) {
  const QListWidgetItem* item = list->currentItem();
  return item ? S(item->text()) : std::string();
}

inline QLineEdit* Edit(QWidget* parent, int id, bool readOnly) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::number(id));
  edit->setReadOnly(readOnly);
  return edit;
}

inline QListWidget* List(QWidget* parent, int id) {
  auto* list = new QListWidget(parent);
  list->setObjectName(QString::number(id));
  list->setMinimumHeight(160);
  return list;
}

inline QPushButton* Button(QWidget* parent, int id, const char* caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::number(id));
  button->setAutoDefault(false);
  return button;
}

}  // namespace skemora::pin_setup
