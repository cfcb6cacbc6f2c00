#pragma once
// What the sources of the graph options editor share: colour boxes, small control makers and
// the mappings between the chart's alignments and the pages' lists.
#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>

#include "zantrax/charts/Chart.h"

namespace zantrax::editgraph {

inline std::uint32_t BoxColor(const QPushButton* box) {
  return box->property("colorRef").toUInt();
}

inline void ShowBoxColor(QPushButton* box, std::uint32_t ref) {
  box->setProperty("colorRef", ref);
  box->setStyleSheet(QString("background-color: %1").arg(charts::ToQColor(ref).name()));
}

inline void ShowBoxColor(QPushButton* box, const QColor& c) {
  ShowBoxColor(box, charts::FromQColor(c));
}

// The title and footer alignments by radio index: 0 left, 1 right, 2 centre.
inline int AlignmentIndex(charts::Alignment a) {
  return a == charts::Alignment::Left ? 0 : a == charts::Alignment::Right ? 1 : 2;
}
inline charts::Alignment AlignmentOf(int index) {
  return index == 0   ? charts::Alignment::Left
         : index == 1 ? charts::Alignment::Right
                      : charts::Alignment::Center;
}
// The legend positions by list index: 0 top, 1 left, 2 right, 3 bottom.
inline int LegendIndex(charts::Alignment a) {
  using charts::Alignment;
  return a == Alignment::Top ? 0 : a == Alignment::Left ? 1 : a == Alignment::Bottom ? 3 : 2;
}
inline charts::Alignment LegendAlignmentOf(int index) {
  using charts::Alignment;
  static constexpr Alignment kAll[] = {Alignment::Top, Alignment::Left, Alignment::Right,
                                       Alignment::Bottom};
  return kAll[std::clamp(index, 0, 3)];
}

inline int SelectedIndex(const std::array<QRadioButton*, 3>& buttons) {
  for (int i = 0; i < 3; ++i)
    if (buttons[static_cast<std::size_t>(i)]->isChecked()) return i;
  return 0;
}

// An integer box that holds any text while it is typed (its value changes only with a text
// that reads as one); told on the Enter key, and when left with the text it held then, before
// it shows its value again.
class IntegerBox final : public QSpinBox {
 public:
  IntegerBox(int low, int high) { setRange(low, high); }
  std::function<void()> onEnter;
  std::function<void(const QString& held)> onLeave;

 protected:
  QValidator::State validate(QString& input, int& pos) const override {
    const QValidator::State state = QSpinBox::validate(input, pos);
    return state == QValidator::Invalid ? QValidator::Intermediate : state;
  }
  // Enter tells onEnter alone: the box's own handling would tell the value again.
  void keyPressEvent(QKeyEvent* event) override {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    {
      const QSignalBlocker quiet(enter ? this : nullptr);
      QSpinBox::keyPressEvent(event);
    }
    if (enter && onEnter) onEnter();
  }
  void focusOutEvent(QFocusEvent* event) override {
    const QString held = lineEdit()->text();
    QSpinBox::focusOutEvent(event);
    if (onLeave) onLeave(held);
  }
};

// Whether a box's text is an integer: an optional leading minus and digits only.
inline bool IsIntegerText(const QString& text) {
  int digits = 0;
  for (int i = 0; i < text.size(); ++i) {
    if (i == 0 && text[i] == QLatin1Char('-')) continue;
    if (!text[i].isDigit()) return false;
    ++digits;
  }
  return digits > 0;
}

inline QSpinBox* Spin(int low, int high) {
  auto* box = new QSpinBox;
  box->setRange(low, high);
  return box;
}

inline QComboBox* Combo(std::initializer_list<const char*> items) {
  auto* box = new QComboBox;
  for (const char* item : items) box->addItem(item);
  return box;
}

// Each page scrolls down inside the narrow side panel, its rows at the top as tall as they need;
// across, it fits: a field too wide to stand beside its label goes on the line below it.
inline QWidget* Scrolled(QWidget* page) {
  for (QFormLayout* rows : page->findChildren<QFormLayout*>())
    rows->setRowWrapPolicy(QFormLayout::WrapLongRows);
  auto* holder = new QWidget;
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(page);
  column->addStretch();
  auto* area = new QScrollArea;
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  area->setWidget(holder);
  return area;
}

}  // namespace zantrax::editgraph
