/*
 * Runs the dialog in which a passive part's model is chosen, its parameters edited and its
 * impedance plotted against frequency. The model in hand lives in a reference-counted behavior;
 * the grid is filled from its values and read back before a test and on acceptance. Showing the
 * dialog sets up a temporary project with a plotter instrument, and hiding it puts the previous
 * project back. A test writes one netlist per temperature, runs it in that project and gives it a
 * curve. Grid rows match behavior values by definition order, so filling and reading must walk the
 * definitions alike.
 */
#include "zantrax/instrument_views/Definepassiveparts.h"

#include "zantrax/instrument_views/ChartEditorDialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <array>
#include <optional>
#include <cstdio>
#include <vector>

#include "platform/Messages.h"
#include "platform/Text.h"
#include "zantrax/analyses/SimIF.h"
#include "zantrax/behaviors/ModelTypes.h"
#include "zantrax/behaviors/ParamSub.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/core/CValue.h"
#include "zantrax/core/Formats1.h"
#include "zantrax/instrument_views/VisOptionControls.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"

namespace zantrax {

namespace {

constexpr const char* kEngineCommands =
    "The subcircuit text holds engine commands; the impedance test does not run it.";

// The match is case-sensitive, so callers that take text in mixed case lower it first.
bool Holds(const std::string& text, std::string_view piece) {
  return text.find(piece) != std::string::npos;
}

// A line that begins ".control" or ".endc" (blanks before it and letter case aside): such a
// block lets a deck run the engine's commands, shell commands among them.
bool HoldsEngineCommands(std::string_view text) {
  // Each line is tested by its start after trimming and lowering, so "  .Control" counts while a
  // ".control" in the middle of a line does not.
  for (const std::string_view raw : platform::SplitLines(text)) {
    const std::string line = platform::AsciiLower(platform::Trim(raw));
    if (line.starts_with(".control") || line.starts_with(".endc")) return true;
  }
  return false;
}

// ---- The equivalent-circuit pictures: a chain of elements between the two pins, and the
// elements across the whole chain below it.
enum class Element { R, L, C };
struct Part {
  Element kind;
  const char* label;
};
// `chain` must hold at least one element, since DrawPicture divides the width by its size;
// `across` may be empty, which leaves out the lower branch.
struct Picture {
  std::vector<Part> chain, across;
};

void DrawElement(QPainter& p, Element kind, QPointF from, double width, const char* label) {
  const double x = from.x(), y = from.y();
  // The symbol is 26 pixels wide and centred, with a lead on each side filling the rest: a width
  // of 173 gives leads of 73.5. A width below 26 would make the leads negative.
  const double body = 26, lead = (width - body) / 2;
  p.drawLine(QPointF(x, y), QPointF(x + lead, y));
  p.drawLine(QPointF(x + lead + body, y), QPointF(x + width, y));
  const double bx = x + lead;
  if (kind == Element::R) {
    QPainterPath zig(QPointF(bx, y));
    // Six peaks alternate 5 pixels above and below the wire at the middle of each sixth of the
    // body: the first is about 2.2 pixels in and above, since y grows downwards.
    for (int i = 0; i < 6; ++i) zig.lineTo(bx + body * (i + 0.5) / 6, y + (i % 2 ? 5 : -5));
    zig.lineTo(bx + body, y);
    p.drawPath(zig);
  } else if (kind == Element::L) {
    // Four half circles 6.5 pixels wide stand side by side with their centres on the wire. Qt
    // counts arc angles in sixteenths of a degree, so 180 * 16 is half a turn.
    for (int i = 0; i < 4; ++i)
      p.drawArc(QRectF(bx + body * i / 4, y - body / 8, body / 4, body / 4), 0, 180 * 16);
  } else {
    // The two plates stand 3 pixels either side of the middle and reach 8 pixels above and below
    // the wire.
    p.drawLine(QPointF(bx, y), QPointF(bx + body / 2 - 3, y));
    p.drawLine(QPointF(bx + body / 2 + 3, y), QPointF(bx + body, y));
    p.drawLine(QPointF(bx + body / 2 - 3, y - 8), QPointF(bx + body / 2 - 3, y + 8));
    p.drawLine(QPointF(bx + body / 2 + 3, y - 8), QPointF(bx + body / 2 + 3, y + 8));
  }
  p.drawText(QRectF(x, y + 8, width, 14), Qt::AlignHCenter | Qt::AlignTop, QString::fromUtf8(label));
}

QPixmap DrawPicture(const Picture& picture, QSize size) {
  QPixmap pixmap(size);
  pixmap.fill(Qt::white);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QFont font = p.font();
  font.setPixelSize(10);
  p.setFont(font);
  const double left = 12, right = size.width() - 12.0;
  // With no parallel branch the chain runs through the middle of the picture. Otherwise it moves
  // up to one third of the height to leave room for the branch at two thirds, so 160 pixels give
  // about 53 and 107.
  const double top = picture.across.empty() ? size.height() / 2.0 : size.height() / 3.0;
  const double bottom = size.height() * 2.0 / 3.0;
  const double span = right - left;
  // Elements share the span equally: a picture 370 wide has a span of 346, so a chain of two gets
  // 173 each. The parallel branch divides the same span by its own count.
  const double w = span / static_cast<double>(picture.chain.size());
  for (std::size_t i = 0; i < picture.chain.size(); ++i)
    DrawElement(p, picture.chain[i].kind, QPointF(left + w * static_cast<double>(i), top), w,
                picture.chain[i].label);
  if (!picture.across.empty()) {
    p.drawLine(QPointF(left, top), QPointF(left, bottom));
    p.drawLine(QPointF(right, top), QPointF(right, bottom));
    const double aw = span / static_cast<double>(picture.across.size());
    for (std::size_t i = 0; i < picture.across.size(); ++i)
      DrawElement(p, picture.across[i].kind, QPointF(left + aw * static_cast<double>(i), bottom), aw,
                  picture.across[i].label);
  }
  p.setBrush(Qt::black);
  p.drawEllipse(QPointF(left, top), 3, 3);
  p.drawEllipse(QPointF(right, top), 3, 3);
  return pixmap;
}

// The chart's colours for new series, the first one no series uses taken.
constexpr std::array<QRgb, 10> kSeriesColors = {0xFF0000, 0x008000, 0x0000FF, 0xFF8000, 0x800080,
                                                0x008080, 0x804000, 0xFF00FF, 0x808000, 0x000000};

CChartSeries::Color NextFreeColor(const charts::CChart& chart) {
  for (QRgb rgb : kSeriesColors) {
    // The table is written as RGB but a series colour keeps red in the lowest byte, so 0xFF8000
    // becomes 0x0080FF. The comparison with the series' colours needs this form.
    const auto color = static_cast<CChartSeries::Color>(qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16));
    bool used = false;
    for (int i = 0; i < chart.SeriesCount() && !used; ++i) used = chart.Series(i)->GetColor() == color;
    if (!used) return color;
  }
  // With all ten colours in use further series come out black.
  return 0;
}

}  // namespace

TFormPassivePart::TFormPassivePart(QWidget* owner) : QDialog(owner) {
  setObjectName("FormPassivePart");
  setWindowTitle("Define Passive Part");
  // The flags are listed in full so that the title bar offers a close button but no minimize or
  // maximize button.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  // The children are placed by fixed coordinates with no layout, so the size must not change.
  setFixedSize(760, 560);
  auto named = [](QWidget* w, const char* name) {
    w->setObjectName(name);
    return w;
  };
  LMDLabel1 = new QLabel("Zantrax", this);
  named(LMDLabel1, "LMDLabel1")->setGeometry(10, 6, 200, 20);
  QFont big = LMDLabel1->font();
  big.setPointSize(big.pointSize() + 4);
  big.setBold(true);
  LMDLabel1->setFont(big);
  Label112 = new QLabel("Select Part", this);
  named(Label112, "Label112")->setGeometry(10, 34, 80, 20);
  auto combo = [&](const char* name, std::initializer_list<const char*> items) {
    auto* box = new QComboBox(this);
    named(box, name)->setGeometry(90, 32, 200, 24);
    for (const char* item : items) box->addItem(QString::fromUtf8(item));
    // Adding the first item to an empty combo box selects it, so the choice is cleared again.
    // FormShow reads index -1 in the capacitor box as no type chosen.
    box->setCurrentIndex(-1);
    return box;
  };
  ComboBoxResistor = combo("ComboBoxResistor", {"Real Resistor"});
  ComboBoxCapacitor = combo("ComboBoxCapacitor", {"Capacitor Real", "Capacitor Ceramic",
                                                  "Capacitor Electrolytic", "Capacitor Tantalum "});
  ComboBoxInductor = combo("ComboBoxInductor", {"Real Inductor"});
  // `activated` comes from a choice by the user and not from setCurrentIndex, so setting a box
  // from code does not replace the behavior.
  connect(ComboBoxResistor, &QComboBox::activated, this, [this] { ComboBoxResistorChange(); });
  connect(ComboBoxCapacitor, &QComboBox::activated, this, [this] { ComboBoxCapacitorChange(); });
  connect(ComboBoxInductor, &QComboBox::activated, this, [this] { ComboBoxInductorChange(); });

  // The pictures and the chart share the right-hand area.
  const QRect area(380, 64, 370, 300);
  const QSize pictureSize(area.width(), 160);
  auto image = [&](const char* name, const Picture& picture) {
    auto* label = new QLabel(this);
    named(label, name)->setGeometry(area.x(), area.y() + 60, pictureSize.width(), pictureSize.height());
    label->setPixmap(DrawPicture(picture, pictureSize));
    label->setVisible(false);
    return label;
  };
  using E = Element;
  // The first inner list is the series chain and the second the parallel branch: the real resistor
  // has R and LS in series with CP across both.
  ImagePureR = image("ImagePureR", {{{E::R, "R"}}, {}});
  ImageRealR = image("ImageRealR", {{{E::R, "R"}, {E::L, "LS"}}, {{E::C, "CP"}}});
  ImagePureL = image("ImagePureL", {{{E::L, "L"}}, {}});
  ImageRealL = image("ImageRealL", {{{E::L, "L"}, {E::R, "RS"}}, {{E::C, "CP"}}});
  ImagePureC = image("ImagePureC", {{{E::C, "C"}}, {}});
  ImageSimpleRealC = image("ImageSimpleRealC", {{{E::R, "ESR"}, {E::C, "C"}}, {{E::R, "RLEAK"}}});
  const Picture full{{{E::R, "ESR"}, {E::L, "ESL"}, {E::C, "C"}}, {{E::R, "RLEAK"}}};
  ImageCeramicC = image("ImageCeramicC", full);
  ImageElectrolyticC = image("ImageElectrolyticC", full);
  ImageTantalumC = image("ImageTantalumC", full);
  ImagePureR->setVisible(true);

  LMDRadioGroupModel = std::make_unique<VisRadioGroup>(
      this, "LMDRadioGroupModel", "", std::initializer_list<const char*>{"Parameters", "Subcircuit Text"}, 10,
      64, 360, 2);
  LMDRadioGroupModel->SetItemIndex(0);
  connect(LMDRadioGroupModel->Buttons(), &QButtonGroup::idClicked, this,
          [this](int id) { ModelRadioClick(id); });

  StringGridParams = new QTableWidget(0, 5, this);
  named(StringGridParams, "StringGridParams")->setGeometry(10, 112, 360, 252);
  StringGridParams->verticalHeader()->setVisible(false);
  StringGridParams->setEditTriggers(QAbstractItemView::AllEditTriggers);
  RichEditSubcircuit = new QTextEdit(this);
  named(RichEditSubcircuit, "RichEditSubcircuit")->setGeometry(10, 112, 360, 252);
  // Pasted text loses its formatting, in keeping with AcceptClick, which takes the contents as
  // plain text.
  RichEditSubcircuit->setAcceptRichText(false);
  RichEditSubcircuit->setLineWrapMode(QTextEdit::NoWrap);
  RichEditSubcircuit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  RichEditSubcircuit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  RichEditSubcircuit->setVisible(false);

  LMDRadioGroupPassivePart = std::make_unique<VisRadioGroup>(
      this, "LMDRadioGroupPassivePart", "",
      std::initializer_list<const char*>{"Schematic", "Impedance vs frequency"}, 380, 8, 370, 2);
  LMDRadioGroupPassivePart->SetItemIndex(0);
  connect(LMDRadioGroupPassivePart->Buttons(), &QButtonGroup::idClicked, this,
          [this](int id) { PassivePartRadioClick(id); });

  Label1 = new QLabel(
      "Test Sweeps temperature from 0 to 100 degrees by 25, and frequency from 1 to 100,000, "
      "10/decade",
      this);
  named(Label1, "Label1")->setGeometry(10, 372, 600, 36);
  Label1->setWordWrap(true);
  LMDSpeedButtonPlot = new QToolButton(this);
  LMDSpeedButtonPlot->setText("Run Test");
  named(LMDSpeedButtonPlot, "LMDSpeedButtonPlot")->setGeometry(640, 376, 110, 26);
  // The radio group starts on the schematic, where no chart is visible; PassivePartRadioClick
  // enables the button together with the chart.
  LMDSpeedButtonPlot->setEnabled(false);
  connect(LMDSpeedButtonPlot, &QToolButton::clicked, this, [this] { RunTestClick(); });

  // Created after the picture labels, the chart stacks above them and covers their area when
  // visible, so the pictures need not be hidden for a plot.
  Chart1 = new charts::CChart(this);
  named(Chart1, "Chart1")->setGeometry(area);
  Chart1->legendVisible = false;
  charts::CChartAxis* bottom = Chart1->BottomAxis();
  bottom->SetLogarithmic(true);
  // These limits are also the swept range: TestDeck reads the start and stop frequencies from this
  // axis, so changing the axis changes the next test.
  bottom->SetMinMax(1, 100000);
  bottom->valueFormat = "#.#";
  bottom->titleCaption = "Hertz";
  bottom->minorTickCount = 8;
  bottom->minorGrid.visible = true;
  charts::CChartAxis* left = Chart1->LeftAxis();
  left->valueFormat = "000e-0";
  left->titleCaption = "Ohms";
  left->minorTickCount = 8;
  left->minorGrid.visible = true;
  left->automatic = true;
  Chart1->setVisible(false);
  // As children of the chart, this box and the edit button show and hide with it.
  LMDChkBxAdjustGraph = new QCheckBox("Adjust Left Axis to Plot", Chart1);
  named(LMDChkBxAdjustGraph, "LMDChkBxAdjustGraph")->setGeometry(4, 2, 170, 18);
  // Set before the handler is connected, to agree with the automatic left axis chosen above.
  LMDChkBxAdjustGraph->setChecked(true);
  connect(LMDChkBxAdjustGraph, &QCheckBox::toggled, this, [this](bool on) {
    Chart1->LeftAxis()->automatic = on;
    Chart1->RequestRepaint();
  });
  ButtonEdit = new QPushButton("Edit Chart...", Chart1);
  named(ButtonEdit, "ButtonEdit")->setGeometry(area.width() - 94, 2, 90, 20);
  connect(ButtonEdit, &QPushButton::clicked, this, [this] { ButtonEditClick(); });

  LMDButtonAccept = new QPushButton("Accept &Device", this);
  named(LMDButtonAccept, "LMDButtonAccept")->setGeometry(530, 520, 110, 28);
  connect(LMDButtonAccept, &QPushButton::clicked, this, [this] { AcceptClick(); });
  LMDButtonCancel = new QPushButton("&Cancel", this);
  named(LMDButtonCancel, "LMDButtonCancel")->setGeometry(650, 520, 100, 28);
  connect(LMDButtonCancel, &QPushButton::clicked, this, [this] { reject(); });

  // An empty behavior is held from the start; the Retain here is matched by a Release in
  // ReplaceBehavior or the destructor.
  m_behavior = new CParamSubBehavior;
  m_behavior->Retain();
  // FormCreate: the header row.
  StringGridParams->setHorizontalHeaderLabels({"Parameter", "Description", "Status", "Default", "New Value"});
  const int widths[] = {62, 104, 62, 56, 72};
  for (int c = 0; c < 5; ++c) StringGridParams->setColumnWidth(c, widths[c]);
}

TFormPassivePart::~TFormPassivePart() {
  // Once the base class destructor runs, a hide event no longer reaches this class's override, so
  // a dialog still shown must take down its test project here.
  if (m_shown) FormHide();
  if (m_behavior) m_behavior->Release();
  m_behavior = nullptr;
  // The chart is a child widget and still exists at this point, since Qt deletes the children in
  // the base destructor.
  RemoveAllSeries();
}

void TFormPassivePart::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The flag pairs each FormShow with one FormHide, so a repeated show event cannot create a
  // second test project over the first.
  if (!m_shown) FormShow();
}

void TFormPassivePart::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  if (m_shown) FormHide();
}

void TFormPassivePart::FormShow() {
  m_shown = true;
  // The part kind is matched as it stands, so it must hold the lower-case word. A kind with none
  // of the three words leaves the boxes as they are.
  if (Holds(m_partKind, "resistor")) {
    ComboBoxResistor->setVisible(true);
    ComboBoxCapacitor->setVisible(false);
    ComboBoxInductor->setVisible(false);
    if (!m_behavior) ComboBoxResistorChange();
  } else if (Holds(m_partKind, "capacitor")) {
    // A capacitor with no type chosen in the box opens straight on the chart with the test button
    // enabled, and the radio group is locked there. With a type chosen it opens on the schematic
    // and the group can be used.
    const bool chosen = ComboBoxCapacitor->currentIndex() >= 0;
    ComboBoxCapacitor->setVisible(chosen);
    ComboBoxResistor->setVisible(false);
    ComboBoxInductor->setVisible(false);
    Chart1->setVisible(!chosen);
    LMDSpeedButtonPlot->setEnabled(!chosen);
    LMDRadioGroupPassivePart->Box()->setEnabled(chosen);
    LMDRadioGroupPassivePart->SetItemIndex(chosen ? 0 : 1);
    if (!m_behavior) ComboBoxCapacitorChange();
  } else if (Holds(m_partKind, "inductor")) {
    ComboBoxInductor->setVisible(true);
    ComboBoxResistor->setVisible(false);
    ComboBoxCapacitor->setVisible(false);
    if (!m_behavior) ComboBoxInductorChange();
  }
  if (m_createMode) LMDButtonAccept->setText("Create Part");

  AppServices* app = App();
  CCircuitWorkspace* workspace = app ? app->GetWorkspace() : nullptr;
  // The test needs a project of its own so that its netlist and run do not touch the user's
  // circuit. Without a workspace it is still created, but there is no active project to remember
  // or switch.
  m_testProject = new CCircuitProject;
  m_testProject->SetTitle("PassivePart");
  if (workspace) {
    m_previousProject = workspace->GetActiveProject();
    workspace->AddProject(m_testProject, true);
    workspace->SetActiveProject(m_testProject, false);
  }
  auto* plotter = new TPassivePartInstrument;
  plotter->m_form = this;
  // This must be the node name that TestDeck writes for the current source and the part, or the
  // plotter would look for a node the deck lacks.
  plotter->SetNodeName("Out");
  m_testProject->AddInstrument(plotter);
  m_testProject->m_runningInstrument = plotter;

  StringGridParams->setEnabled(m_paramsEditable);
  // Each showing starts on the parameter grid, whichever page was open when the dialog was last
  // hidden.
  LMDRadioGroupModel->SetItemIndex(0);
  RichEditSubcircuit->setVisible(false);
  StringGridParams->setVisible(true);
  ShowBehavior();
}

void TFormPassivePart::FormHide() {
  m_shown = false;
  CCircuitProject* project = m_testProject;
  // The member is cleared before the teardown, so a call that comes back in here finds no project
  // and returns.
  m_testProject = nullptr;
  if (!project) return;
  AppServices* app = App();
  CCircuitWorkspace* workspace = app ? app->GetWorkspace() : nullptr;
  if (workspace) {
    // The earlier project may have been closed while the dialog was open, so the workspace is
    // asked before the pointer is used. It is made active again before the test project is
    // removed.
    if (m_previousProject && workspace->HasProject(m_previousProject))
      workspace->SetActiveProject(m_previousProject, false);
    if (workspace->HasProject(project)) workspace->RemoveProject(project);
  }
  m_previousProject = nullptr;
  // The project must let go of its running instrument before it is deleted.
  project->m_runningInstrument = nullptr;
  DeleteElement(project);
}

// Drops the held behavior, with any values entered in it, and starts a fresh one. The result of
// the lookup is ignored, so callers must check `m_definition` for null; an empty name skips the
// lookup and leaves the behavior blank.
void TFormPassivePart::ReplaceBehavior(std::string_view modelName) {
  if (m_behavior) m_behavior->Release();
  m_behavior = new CParamSubBehavior;
  m_behavior->Retain();
  // The pointer came from the released behavior's definition, so it must not outlive it.
  m_modelType = nullptr;
  if (!modelName.empty()) (void)m_behavior->RestoreDBByName(modelName, false);
}

void TFormPassivePart::ComboBoxCapacitorChange() {
  // Without a choice in the box the part kind stands in for its text, so both go through the same
  // word search.
  const QString chosen = ComboBoxCapacitor->currentIndex() >= 0 ? ComboBoxCapacitor->currentText()
                                                                : QString::fromStdString(m_partKind);
  const std::string text = platform::AsciiLower(chosen.toStdString());
  std::string model;
  // The first word found wins: "Capacitor Tantalum " gives "capacitor_tantalum", its trailing
  // blank having no effect. If none is found, the model already held is kept.
  for (const char* kind : {"real", "ceramic", "electrolytic", "tantalum"})
    if (model.empty() && Holds(text, kind)) model = std::string("capacitor_") + kind;
  if (model.empty() && m_behavior) model = m_behavior->m_modelName;
  // Choosing the same model again skips the replacement, so the values already held survive.
  if (!m_behavior || m_behavior->m_modelName != model) {
    // The capacitance is carried over to the new model. Its text is copied here because
    // ReplaceBehavior releases the behavior that holds it.
    std::optional<std::string> c;
    if (m_behavior && m_behavior->m_definition)
      if (CValue* value = m_behavior->GetParamByName("C"); value && value->m_paramIndex >= 0)
        c = value->m_text;
    ReplaceBehavior(model);
    if (!m_behavior->m_definition) return;
    if (c)
      if (CValue* value = m_behavior->GetParamByName("C"); value && value->m_paramIndex >= 0)
        value->SetText(*c);
  }
  ShowBehavior();
}

void TFormPassivePart::ComboBoxResistorChange() {
  // Unlike the capacitor handler this replaces the behavior each time, so choosing the same entry
  // again returns the grid to the defaults.
  ReplaceBehavior(ComboBoxResistor->currentText() == "Real Resistor" ? "resistor_real" : "");
  m_modelType = m_behavior->m_definition;
  RichEditSubcircuit->setPlainText(m_modelType ? QString::fromStdString(m_modelType->m_modelText) : QString());
  FillGrid(true);
  RemoveAllSeries();
  // An empty name matches no picture and hides them all; the one wanted is then shown directly.
  ShowPictures({});
  ImageRealR->setVisible(true);
}

void TFormPassivePart::ComboBoxInductorChange() {
  ReplaceBehavior(ComboBoxInductor->currentText() == "Real Inductor" ? "inductor_real" : "");
  m_modelType = m_behavior->m_definition;
  RichEditSubcircuit->setPlainText(m_modelType ? QString::fromStdString(m_modelType->m_modelText) : QString());
  // The defaults are written into the editable column, so the next ReadGridValues takes them as
  // given values.
  FillGrid(true);
  RemoveAllSeries();
  ShowPictures({});
  ImageRealL->setVisible(true);
}

// Adds a row for each input parameter. The last column gets the default when asked for, else the
// value's text if it was given; a value not given stays blank, which ReadGridValues reads back as
// not given.
void TFormPassivePart::FillGrid(bool defaultsAsNewValues) {
  StringGridParams->setRowCount(0);
  if (!m_modelType || !m_behavior) return;
  const std::vector<const CParmDefn*> definitions = m_behavior->Definitions();
  for (std::size_t k = 0; k < definitions.size(); ++k) {
    const CParmDefn* d = definitions[k];
    // Skipped definitions still advance `k` but take no row. If definition 0 is not an input and 1
    // is, definition 1 lands in row 0 while its value stays at index 1.
    if (!d->m_isInput) continue;
    const int row = StringGridParams->rowCount();
    StringGridParams->insertRow(row);
    const QString texts[4] = {QString::fromStdString(d->m_name), QString::fromStdString(d->m_description),
                              d->m_isRequired ? "Required" : "Optional",
                              QString::fromStdString(d->m_defValue)};
    for (int column = 0; column < 4; ++column) {
      auto* item = new QTableWidgetItem(texts[column]);
      // The four descriptive columns are made read-only one cell at a time, because the table's
      // edit triggers apply to all cells.
      item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      StringGridParams->setItem(row, column, item);
    }
    // The value of this definition, by the definition's own index.
    QString value;
    if (defaultsAsNewValues) {
      value = QString::fromStdString(d->m_defValue);
    } else if (k < m_behavior->m_values.size()) {
      const CValue& v = *m_behavior->m_values[k];
      if (v.m_given) value = QString::fromStdString(v.m_text);
    }
    StringGridParams->setItem(row, 4, new QTableWidgetItem(value));
  }
}

void TFormPassivePart::ShowBehavior() {
  // The definition is fetched afresh because the behavior may have been replaced; with none, the
  // text, grid and pictures all come out empty.
  m_modelType = m_behavior ? m_behavior->m_definition : nullptr;
  RichEditSubcircuit->setPlainText(m_modelType ? QString::fromStdString(m_modelType->m_modelText) : QString());
  FillGrid(false);
  // Curves of an earlier model or earlier values no longer belong to what the dialog shows.
  RemoveAllSeries();
  ShowPictures(m_modelType ? std::string_view(m_modelType->m_name) : std::string_view());
}

// Picks pictures by words in the lowered name: "capacitor_real" holds both "real" and "capacitor"
// and shows the simple capacitor, while "capacitor_ceramic" shows the ceramic one.
void TFormPassivePart::ShowPictures(std::string_view definitionName) {
  const std::string name = platform::AsciiLower(definitionName);
  const auto has = [&name](std::string_view piece) { return Holds(name, piece); };
  ImageRealR->setVisible(has("real") && has("resistor"));
  ImagePureC->setVisible(has("ideal"));
  ImageSimpleRealC->setVisible(has("real") && has("capacitor"));
  ImageCeramicC->setVisible(has("ceramic"));
  ImageElectrolyticC->setVisible(has("electrolytic"));
  ImageTantalumC->setVisible(has("tantalum"));
  ImageRealL->setVisible(has("real") && has("inductor"));
  ImagePureR->setVisible(false);
  ImagePureL->setVisible(false);
}

void TFormPassivePart::ReadGridValues() {
  if (!m_behavior || !m_modelType) return;
  const std::vector<const CParmDefn*> definitions = m_behavior->Definitions();
  int row = 0;
  for (std::size_t k = 0; k < definitions.size(); ++k) {
    if (!definitions[k]->m_isInput) continue;
    // The row is counted before the bounds check, so a skipped value cannot shift later rows onto
    // the wrong definitions.
    const int at = row++;
    if (at >= StringGridParams->rowCount() || k >= m_behavior->m_values.size()) continue;
    QTableWidgetItem* cell = StringGridParams->item(at, 4);
    const std::string text = cell ? cell->text().trimmed().toStdString() : std::string();
    CValue& value = *m_behavior->m_values[k];
    // An empty cell and a lone "x" both mean not given, so the default applies. Other text is
    // stored trimmed, without a check here that it is a number.
    if (text.empty()) {
      value.m_given = false;
      value.m_text = "x";
    } else if (text == "x" || text == "X") {
      value.m_given = false;
    } else {
      value.SetText(text);
    }
  }
}

void TFormPassivePart::RemoveAllSeries() {
  if (Chart1) Chart1->FreeAllSeries();
  // The series are freed by the chart, so the pointer must be cleared or AddPoint would write to a
  // deleted one.
  m_currentSeries = nullptr;
}

// Points go to the series RunTestClick made current for this run; with none current they are
// dropped.
void TFormPassivePart::AddPoint(double x, double y) {
  if (m_currentSeries) m_currentSeries->AddXY(x, y, m_currentSeries->GetColor());
}

// Returns the netlist for one temperature, or an empty string after an alert, which ends the
// caller's sweep. With no definition it is empty without an alert.
std::string TFormPassivePart::TestDeck(double temperature) {
  if (!m_behavior || !m_behavior->m_definition) return {};
  // A value not given runs with its definition's default, not with its text ("x" after an
  // empty cell), which the engine cannot read.
  std::unique_ptr<CParamSubBehavior, void (*)(CParamSubBehavior*)> run(
      m_behavior->Clone(), [](CParamSubBehavior* b) { DeleteElement(b); });
  const std::vector<const CParmDefn*> definitions = run->Definitions();
  for (std::size_t k = 0; k < definitions.size() && k < run->m_values.size(); ++k) {
    CValue& value = *run->m_values[k];
    if (!value.m_given) {
      value.SetText(definitions[k]->m_defValue);
      // The flag is put back after the default's text is set, so the clone still counts the value
      // as not given.
      value.m_given = false;
    }
  }
  bool failed = false;
  const std::string subckt = run->GetSubcktText(false, failed);
  // On failure the returned text is the message to show, not a subcircuit.
  if (failed) {
    platform::ShowMessage(subckt, "Alert");
    return {};
  }
  // Both the generated subcircuit and the model text it comes from are looked through, and a match
  // in either stops the test before a deck is built.
  if (HoldsEngineCommands(subckt) || HoldsEngineCommands(m_behavior->m_definition->m_modelText)) {
    platform::ShowMessage(kEngineCommands, "Alert");
    return {};
  }
  char options[160];
  std::snprintf(options, sizeof options,
                ".OPTIONS  gmin = 1E-12  reltol = 1E-4  itl1 = 500  itl4 = 500 temp = %f \n", temperature);
  // SPICE takes the first line of a deck as its title, so the subcircuit must not begin there.
  std::string deck = "main circuit\n" + subckt;
  // A 1 A AC source drives the part, so the voltage at Out equals the impedance in ohms: 50 V
  // means 50 ohms. The DC value of 0 adds no bias.
  deck += "I1 Out  0 DC 0  AC 1 \n";
  deck += "X1 Out  0 " + std::string(platform::Trim(m_behavior->GetModelSpiceName())) + "\n";
  deck += options;
  deck += ".AC Dec  " + std::to_string(m_pointsPerDecade) + " " +
          std::string(FormatSpiceNumber(Chart1->BottomAxis()->Minimum())) + " " +
          std::string(FormatSpiceNumber(Chart1->BottomAxis()->Maximum())) + "\n";
  deck += ".END\n";
  return deck;
}

void TFormPassivePart::RunTestClick() {
  // Cells edited since the last read must reach the behavior before the deck is built from it.
  ReadGridValues();
  RemoveAllSeries();
  auto* simIF = m_testProject ? dynamic_cast<CSimIF*>(m_testProject->GetProjectSimIF()) : nullptr;
  if (!simIF) return;
  // The stop temperature itself is not run: a sweep from 0 to 50 by 25 would run at 0 and 25.
  for (double t = m_tempStart; t < m_tempStop; t += m_tempStep) {
    const std::string deck = TestDeck(t);
    // Ending the whole sweep here shows the alert once instead of again for each temperature.
    if (deck.empty()) break;
    charts::CChartSeriesQt* series = Chart1->AddSeries(charts::CChartSeriesQt::Kind::FastLine);
    // The count already includes the new series, so the first is titled "I[0]".
    series->title = QString("I[%1]").arg(Chart1->SeriesCount() - 1);
    series->SetColor(NextFreeColor(*Chart1));
    // Set before the run starts, since AddPoint drops points while no series is current.
    m_currentSeries = series;
    m_testProject->SetNetlistText(deck);
    // The flag marks the run as the plotter's for the length of the call and is cleared straight
    // after.
    simIF->m_plotterRun = true;
    if (AppServices* app = App()) app->ResetCompletedRuns();
    m_testProject->RunSimulation(false);
    simIF->m_plotterRun = false;
    // Each temperature's curve shows as its run ends.
    Chart1->ComputeAutomaticRanges();
    Chart1->Replot();
    // A zero or negative step would never reach the stop temperature, so one curve is drawn and
    // the loop ends.
    if (m_tempStep <= 0) break;
  }
  Chart1->ComputeAutomaticRanges();
  charts::CChartAxis* left = Chart1->LeftAxis();
  // A linear axis is split into ten steps, so a range of 0 to 500 gets one of 50. A logarithmic
  // axis gets 0, as equal steps do not suit it.
  left->desiredIncrement = left->Logarithmic() ? 0.0 : (left->Maximum() - left->Minimum()) / 10;
  Chart1->Replot();
}

void TFormPassivePart::ButtonEditClick() {
  if (!EditChart(*Chart1, this)) return;
  // The chart editor may have changed the axis mode. Blocking the signal lets the box follow it
  // without its handler writing the mode back and repainting.
  const QSignalBlocker quiet(LMDChkBxAdjustGraph);
  LMDChkBxAdjustGraph->setChecked(Chart1->LeftAxis()->automatic);
}

void TFormPassivePart::AcceptClick() {
  // Unsaved cell edits are taken first; the subcircuit text then replaces the text in the
  // definition itself.
  ReadGridValues();
  if (m_behavior && m_behavior->m_definition)
    m_behavior->m_definition->m_modelText = RichEditSubcircuit->toPlainText().toStdString();
  // The flags are set before accept(), which hides the dialog and so runs FormHide.
  m_accepted = true;
  if (m_createMode) m_created = true;
  accept();
}

void TFormPassivePart::ModelRadioClick(int index) {
  // The text and the grid occupy the same rectangle, so exactly one of them is shown.
  RichEditSubcircuit->setVisible(index == 1);
  StringGridParams->setVisible(index != 1);
}

void TFormPassivePart::PassivePartRadioClick(int index) {
  const bool plot = index == 1;
  Chart1->setVisible(plot);
  // A test can be started while its chart is in view, and not from the schematic page.
  LMDSpeedButtonPlot->setEnabled(plot);
}

}  // namespace zantrax
