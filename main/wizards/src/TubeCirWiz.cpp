/*
 * Lets the user pick a tube circuit and a level, and opens the matching ready-made schematic
 * template. One topology index ties everything together: the row of the combo box, the page of
 * diagrams, the title of the level group and the base of the template name. Changing the combo box
 * updates the picture and the title, while Create combines the index with the checked level into a
 * file name. No part values are calculated or written afterwards.
 */
#include "zantrax/wizards/TubeCirWiz.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "zantrax/wizards/WizardTemplates.h"

namespace zantrax {

namespace {

// The diagram of a topology: its triodes, stacked where one sits on the other, and the names
// and fixed values of its parts around them.
struct TubeDiagram {
  int triodes;
  // Has an effect only with two triodes; Diagram tests for a single one first.
  bool stacked;
  const char* labels;  // blank-separated
};

// The order must follow kTubeTopologies, because the combo box index also selects the picture made
// from this table. A row moved here alone would show the wrong diagram for a circuit.
constexpr TubeDiagram kDiagrams[kTubeTopologyCount] = {
    {2, true, "in B+ out Rk B- 1M 100k 15k"},
    {2, true, "in B+ out Ra Rk 1M 680k"},
    {1, false, "in B+ out Rk B- 1M"},
    {1, false, "in B+ out Ra Rk 100k 1M"},
    {2, false, "in B+ out out2 Ra Rk C 1M"},
    {2, false, "in B+ out out2 Ra Rt B- 1M"},
    {1, false, "in B+ out Ra Rk C 1M"},
    {1, false, "in B+ out Ra Rk C"},
    {2, false, "in B+ out out2 Ra Rb Rt C 1M"},
    {1, false, "in B+ out Ra Rf Rin 100k 1M"},
    {1, false, "in B+ out out2 Ra Rk C 1M 270k"},
    {2, true, "in B+ out Rk 1.5k 1M"},
    {2, true, "in B+ out Ra Rk C B- 1M"},
};

// The point is the centre of the envelope. The leads end 22 pixels above, below and to the left of
// it, and Diagram relies on these distances when it joins two triodes.
void Triode(QPainter& p, QPointF at) {
  p.drawEllipse(at, 14, 14);
  p.drawLine(at + QPointF(0, -22), at + QPointF(0, -8));
  p.drawLine(at + QPointF(-7, -8), at + QPointF(7, -8));
  p.drawLine(at + QPointF(-22, 0), at + QPointF(-10, 0));
  for (int k = 0; k < 3; ++k)
    p.drawLine(at + QPointF(-8 + 6 * k, 0), at + QPointF(-5 + 6 * k, 0));
  p.drawLine(at + QPointF(-6, 7), at + QPointF(6, 7));
  p.drawLine(at + QPointF(0, 7), at + QPointF(0, 22));
}

QPixmap Diagram(const TubeDiagram& diagram) {
  QPixmap picture(200, 112);
  picture.fill(Qt::white);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1.2));
  QFont font = p.font();
  font.setPixelSize(9);
  p.setFont(font);
  if (diagram.triodes == 1) {
    Triode(p, QPointF(60, 56));
  } else if (diagram.stacked) {
    Triode(p, QPointF(60, 30));
    Triode(p, QPointF(60, 82));
    // Joins the lower lead of the top triode, ending at 30 + 22 = 52, to the upper lead of the
    // bottom one, starting at 82 - 22 = 60.
    p.drawLine(QPointF(60, 52), QPointF(60, 60));
  } else {
    Triode(p, QPointF(40, 56));
    Triode(p, QPointF(92, 56));
    // Both lower leads end at 56 + 22 = 78 and are brought down to a common line at 90.
    p.drawLine(QPointF(40, 78), QPointF(40, 90));
    p.drawLine(QPointF(92, 78), QPointF(92, 90));
    p.drawLine(QPointF(40, 90), QPointF(92, 90));
  }
  const QStringList labels = QString(diagram.labels).split(' ', Qt::SkipEmptyParts);
  // Sets the labels in two columns, filled row by row: label 3 lands at x = 164, y = 26.
  for (int k = 0; k < labels.size(); ++k)
    p.drawText(QPointF(128 + 36 * (k % 2), 14 + 12 * (k / 2)), labels[k]);
  return picture;
}

}  // namespace

// Joins the base name of the circuit to the suffix of the level. An index out of range, such as
// the -1 of a combo box with nothing selected, gives an empty string instead of reading past the
// tables.
std::string TubeTemplateName(int topology, int level) {
  if (topology < 0 || topology >= kTubeTopologyCount || level < 0 || level > 2) return {};
  return std::string(kTubeTopologies[topology].fileBase) + kTubeLevelSuffixes[level];
}

TWizTubeCir::TWizTubeCir(QWidget* parent) : TWizardPage(parent) {
  setObjectName("WizTubeCir");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 4, 4, 4);

  auto* title = new QLabel("Basic Tube Circuits", this);
  title->setObjectName("LabelCaption");
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  column->addWidget(title);

  auto* circuitLabel = new QLabel("Circuit", this);
  column->addWidget(circuitLabel);
  LMDComboBox1 = new QComboBox(this);
  LMDComboBox1->setObjectName("LMDComboBox1");
  for (const TubeTopology& topology : kTubeTopologies) LMDComboBox1->addItem(topology.listText);
  circuitLabel->setBuddy(LMDComboBox1);
  column->addWidget(LMDComboBox1);

  Notebook1 = new QStackedWidget(this);
  Notebook1->setObjectName("Notebook1");
  for (const TubeDiagram& diagram : kDiagrams) {
    // Created without a parent; the stacked widget takes ownership when the page is added.
    auto* image = new QLabel;
    image->setAlignment(Qt::AlignCenter);
    image->setPixmap(Diagram(diagram));
    Notebook1->addWidget(image);
  }
  column->addWidget(Notebook1);

  // This title lasts only until FormCreate, further down, replaces it with that of the first
  // topology.
  LMDRadioGroupType = new QGroupBox(kTubeTopologies[2].property, this);
  LMDRadioGroupType->setObjectName("LMDRadioGroupType");
  auto* levels = new QHBoxLayout(LMDRadioGroupType);
  for (int i = 0; i < 3; ++i) {
    LevelItems[i] = new QRadioButton(kTubeLevels[i], LMDRadioGroupType);
    levels->addWidget(LevelItems[i]);
  }
  LevelItems[0]->setChecked(true);
  column->addWidget(LMDRadioGroupType);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  LMDSpeedButton2 = new QPushButton("Create", this);
  LMDSpeedButton2->setObjectName("LMDSpeedButton2");
  buttons->addWidget(LMDSpeedButton2);
  column->addLayout(buttons);
  column->addStretch(1);

  // Must come after the combo box, the pages and the group exist, since the change handler uses
  // them all.
  FormCreate();
  connect(LMDComboBox1, &QComboBox::currentIndexChanged, this, [this] { LMDComboBox1Change(); });
  connect(LMDSpeedButton2, &QPushButton::clicked, this, [this] { LMDSpeedButton2Click(); });
}

void TWizTubeCir::FormCreate() {
  LMDComboBox1->setCurrentIndex(0);
  // Called directly because the signal is not connected at this point, and setting an index that
  // is already current would not emit it anyway.
  LMDComboBox1Change();
}

void TWizTubeCir::LMDComboBox1Change() {
  const int topology = LMDComboBox1->currentIndex();
  // Guards the table lookup below; the picture and title stay as they were when nothing is
  // selected.
  if (topology < 0 || topology >= kTubeTopologyCount) return;
  Notebook1->setCurrentIndex(topology);
  LMDRadioGroupType->setTitle(kTubeTopologies[topology].property);
}

// The position of the checked button is also the index into the level suffixes. Level 0 is the
// fallback as well as the starting choice.
int TWizTubeCir::Level() const {
  for (int i = 0; i < 3; ++i)
    if (LevelItems[i]->isChecked()) return i;
  return 0;
}

void TWizTubeCir::LMDSpeedButton2Click() {
  RunCreate([this] { BuildCircuit(); });
}

void TWizTubeCir::BuildCircuit() {
  const std::string name = TubeTemplateName(LMDComboBox1->currentIndex(), Level());
  if (name.empty()) return;
  // The returned form is not needed, as the template is used with the values it already holds.
  OpenTemplate(kTubeCirFolder, name);
}

}  // namespace zantrax
