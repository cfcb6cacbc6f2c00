/*
 * Edits sixteen default plot colours on a grid of colour buttons. m_colors is the working copy: a
 * click passes its entry to the chooser and ShowColor repaints the button from the result. When a
 * graph window is set, showing the form reloads the copy from it, replacing the colours given to
 * the constructor. Ok and Cancel only close the dialog with their result; no code here writes the
 * colours back.
 */
#include "zantrax/grapheditors/DefaultPlotColorsForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "zantrax/graphs/ui/GraphWindow.h"

namespace zantrax {

TDefaultPlotColorsForm::TDefaultPlotColorsForm(const std::array<ColorRef, 16>& colors,
                                               ColorChooser choose, QWidget* owner)
    : QDialog(owner), m_colors(colors), m_choose(std::move(choose)) {
  setObjectName("FormDefaultPlotColors");
  setWindowTitle("Default Plot Colors");
  auto* layout = new QVBoxLayout(this);
  LabelTitle = new QLabel("Zantrax A/D", this);
  LabelTitle->setObjectName("LabelTitle");
  QFont big = LabelTitle->font();
  big.setBold(true);
  big.setPointSizeF(big.pointSizeF() * 1.5);
  LabelTitle->setFont(big);
  LabelTitle->setAlignment(Qt::AlignCenter);
  layout->addWidget(LabelTitle);
  // Two columns of eight: "Plot 1" to "Plot 8", then "Plot 9" to "Plot 16".
  auto* grid = new QGridLayout;
  for (int i = 0; i < 16; ++i) {
    const QString caption = QString("Plot %1").arg(i + 1);
    auto* label = new QLabel(caption, this);
    auto* box = new QPushButton(this);
    box->setObjectName(QString("ColorBox%1").arg(i));
    box->setAccessibleName(caption);
    box->setToolTip(caption);
    // Without this, a focused colour button would become the dialog's default and Enter would open
    // the chooser instead of pressing Ok.
    box->setAutoDefault(false);
    box->setMinimumSize(72, 22);
    label->setBuddy(box);
    // Each half of the grid uses a label column and a button column: i = 10 ("Plot 11") lands in
    // row 2, its label in column 2 and its button in column 3.
    grid->addWidget(label, i % 8, (i / 8) * 2);
    grid->addWidget(box, i % 8, (i / 8) * 2 + 1);
    ColorBoxes[static_cast<std::size_t>(i)] = box;
    connect(box, &QPushButton::clicked, this, [this, i] { ChooseColor(i); });
    ShowColor(i);
  }
  grid->setColumnMinimumWidth(2, 60);
  layout->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  ButtonOK = new QPushButton("&Ok", this);
  ButtonOK->setObjectName("ButtonOK");
  ButtonOK->setDefault(true);
  ButtonCancel = new QPushButton("&Cancel", this);
  ButtonCancel->setObjectName("ButtonCancel");
  ButtonHelp = new QPushButton("&Help", this);
  ButtonHelp->setObjectName("ButtonHelp");
  ButtonHelp->setAutoDefault(false);
  for (QPushButton* b : {ButtonOK, ButtonCancel, ButtonHelp}) buttons->addWidget(b);
  layout->addLayout(buttons);
  connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TDefaultPlotColorsForm::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

void TDefaultPlotColorsForm::FormShow() {
  if (!m_graphWindow) return;
  // LoadPlotColor counts plots from 1, while the array and the buttons count from 0.
  for (int n = 1; n <= 16; ++n) {
    m_colors[static_cast<std::size_t>(n - 1)] = m_graphWindow->LoadPlotColor(n);
    ShowColor(n - 1);
  }
}

void TDefaultPlotColorsForm::ShowColor(int index) {
  const ColorRef c = m_colors[static_cast<std::size_t>(index)];
  // The colour is split into its bytes because the style sheet needs "#rrggbb": red 255, green
  // 128, blue 0 becomes "#ff8000".
  const QColor color(RedOf(c), GreenOf(c), BlueOf(c));
  ColorBoxes[static_cast<std::size_t>(index)]->setStyleSheet(
      QString("background-color: %1; border: 1px solid black;").arg(color.name()));
}

// The slot's present colour is offered as the starting one. An empty answer leaves both the slot
// and its button as they were.
void TDefaultPlotColorsForm::ChooseColor(int index) {
  if (!m_choose) return;
  ColorRef& slot = m_colors[static_cast<std::size_t>(index)];
  if (std::optional<ColorRef> chosen = m_choose(slot)) {
    slot = *chosen;
    ShowColor(index);
  }
}

}  // namespace zantrax
