/*
 * Lets the user edit sixteen plot colours on a private copy. The constructor fills the boxes from
 * that copy, a click runs ChooseColor, which updates one slot and repaints its box, and Edit
 * copies the result back to the caller only after OK.
 */
#include "PlotColorsForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "ShellDialogs.h"

namespace zantrax {

TDefaultPlotColorsForm::TDefaultPlotColorsForm(const std::array<std::uint32_t, 16>& colors,
                                               QWidget* owner)
    : QDialog(owner), m_colors(colors) {
  setObjectName("DefaultPlotColorsForm");
  setWindowTitle("Default Plot Colors");
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  // Four boxes to a row: index 6 is "Plot 7", in row 1, column 2, both counted from 0.
  for (int i = 0; i < 16; ++i) {
    auto* box = new QPushButton(QString("Plot %1").arg(i + 1), this);
    box->setObjectName(QString("ColorBox%1").arg(i + 1));
    // Keeps Enter on OK instead of the colour box that has the focus.
    box->setAutoDefault(false);
    grid->addWidget(box, i / 4, i % 4);
    ColorBoxes[static_cast<std::size_t>(i)] = box;
    connect(box, &QPushButton::clicked, this, [this, i] { ChooseColor(i); });
    // Needs the box already stored in ColorBoxes, because ShowColor looks it up there.
    ShowColor(i);
  }
  layout->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  ButtonOK = new QPushButton("OK", this);
  ButtonOK->setObjectName("ButtonOK");
  ButtonOK->setDefault(true);
  ButtonCancel = new QPushButton("Cancel", this);
  ButtonCancel->setObjectName("ButtonCancel");
  buttons->addWidget(ButtonOK);
  buttons->addWidget(ButtonCancel);
  layout->addLayout(buttons);
  connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TDefaultPlotColorsForm::ShowColor(int index) {
  // Red is in the lowest byte, then green, then blue: 0x0000FF is pure red and is shown as
  // #ff0000.
  const std::uint32_t c = m_colors[static_cast<std::size_t>(index)];
  const QColor color(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  // Light backgrounds get black text and dark ones white, so the caption stays readable.
  const QColor text = color.lightness() > 128 ? Qt::black : Qt::white;
  ColorBoxes[static_cast<std::size_t>(index)]->setStyleSheet(
      QString("background-color: %1; color: %2;").arg(color.name(), text.name()));
}

void TDefaultPlotColorsForm::ChooseColor(int index) {
  std::uint32_t& slot = m_colors[static_cast<std::size_t>(index)];
  // Without a chosen colour, both slot and box stay as they were.
  if (std::optional<std::uint32_t> chosen = shell::GetDialogs().ChooseColor(slot)) {
    slot = *chosen;
    ShowColor(index);
  }
}

// On Cancel, returns false and leaves the caller's colours unchanged.
bool DefaultPlotColorsEditor::Edit(std::array<std::uint32_t, 16>& colors) {
  TDefaultPlotColorsForm form(colors, m_owner);
  if (form.exec() != QDialog::Accepted) return false;
  colors = form.Colors();
  return true;
}

}  // namespace zantrax
