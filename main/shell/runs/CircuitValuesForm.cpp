/*
 * Lays out the parameter panel, wires its widgets to their handlers and gives the project a grid
 * of strings to write its rows into. Choosing a radio button or calling FillFor makes the project
 * fill the values again; selecting a row, by mouse or keys, leads to StringGrid1SelectCell.
 * Starting states are set before the signals are connected, so building the panel runs neither the
 * radio-button nor the slider handler.
 */
#include "CircuitValuesForm.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include "zantrax/instrument_views/Inputvoltage1.h"
#include "zantrax/projects/CircuitProject.h"

namespace zantrax {
namespace {

constexpr int kRowHeight = 20;
constexpr int kColumnWidth = 95;

// The parent owns the button. A null hint leaves it without a tooltip, as for the model button.
QToolButton* CircuitValuesButton(QWidget* parent, const char* name, const char* caption, const char* hint) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(caption);
  if (hint) b->setToolTip(hint);
  return b;
}

}  // namespace

TFormParameters::TFormParameters(QWidget* parent) : ParameterPanelForm(parent) {
  setObjectName("FormParameters");
  // The panel holds no work of its own: the side panel may free it when it is hidden.
  m_mayBeFreed = true;
  // Marks the panel as having no centre yet, since zero is itself a valid centre for the track
  // bar.
  m_paramValue = kCentreNotSet;
  auto* layout = new QVBoxLayout(this);
  // The two 95-pixel columns fill the page's width.
  layout->setContentsMargins(3, 3, 3, 3);
  layout->setSpacing(4);

  auto* top = new QHBoxLayout;
  auto* how = new QLabel("How many parameters", this);
  how->setObjectName("LabelHowMany");
  top->addWidget(how, 1);
  LMDButtonClose = CircuitValuesButton(this, "LMDButtonClose", "X", "Press to Close panel");
  connect(LMDButtonClose, &QToolButton::clicked, this, [this] { LMDButtonCloseClick(); });
  top->addWidget(LMDButtonClose);
  layout->addLayout(top);

  auto* modes = new QHBoxLayout;
  m_showAll = new QRadioButton("All", this);
  m_showSome = new QRadioButton("Some", this);
  m_showFew = new QRadioButton("Few", this);
  m_showAll->setObjectName("ctlShowAll");
  m_showSome->setObjectName("ctlShowSome");
  m_showFew->setObjectName("ctlShowFew");
  m_showAll->setToolTip("Show all parameters");
  m_showSome->setToolTip("Show primary and secondary parameters");
  m_showFew->setToolTip("Show the primary parameters only");
  // Checked before the connections below, so no refill starts here. The three buttons share a
  // parent, which makes them mutually exclusive: from now on exactly one is on.
  m_showFew->setChecked(true);
  for (QRadioButton* b : {m_showAll, m_showSome, m_showFew}) {
    modes->addWidget(b);
    // One choice toggles two buttons, the old one off and the new one on; ModeChosen ignores the
    // first, so the project fills its values once.
    connect(b, &QRadioButton::toggled, this, [this](bool on) { ModeChosen(on); });
  }
  modes->addStretch(1);
  layout->addLayout(modes);

  auto* inspector = new QWidget(this);
  inspector->setObjectName("PanelInspector");
  auto* inspectorLayout = new QVBoxLayout(inspector);
  inspectorLayout->setContentsMargins(0, 0, 0, 0);
  m_table = new QTableWidget(1, 2, inspector);
  m_table->setObjectName("StringGrid1");
  m_table->horizontalHeader()->hide();
  m_table->verticalHeader()->hide();
  m_table->verticalHeader()->setDefaultSectionSize(kRowHeight);
  m_table->setColumnWidth(0, kColumnWidth);
  m_table->setColumnWidth(1, kColumnWidth);
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_table->setSelectionMode(QAbstractItemView::SingleSelection);
  // Cells are not edited in place. New values go through the controls below, whose handlers also
  // carry them to the schematic and the engine.
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Room for the single starting row, 20 + 2 = 22 pixels; later heights come through
  // Grid::SetHeight.
  m_table->setFixedHeight(kRowHeight + 2);
  m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Qt reports the row first, while StringGrid1SelectCell takes the column first. This connection
  // also covers a click on the row that is already current, which the row-change test below would
  // not pass on.
  connect(m_table, &QTableWidget::cellClicked, this,
          [this](int row, int column) { StringGrid1SelectCell(column, row); });
  // A row reached by the keys is selected as a clicked one: the controls always edit the
  // highlighted row.
  connect(m_table, &QTableWidget::currentCellChanged, this,
          [this](int row, int column, int previousRow, int) {
            // The row is -1 when the table has no current cell, for example after its rows are
            // removed. A move between the two columns of one row is not a new selection.
            if (row >= 0 && row != previousRow) StringGrid1SelectCell(column, row);
          });
  inspectorLayout->addWidget(m_table);
  layout->addWidget(inspector);

  m_paramNameEdit = new QLineEdit(this);
  m_paramNameEdit->setObjectName("ctlParamName");
  m_paramNameEdit->setReadOnly(true);
  // The name box is watched for focus changes and the value box for key presses, both in
  // eventFilter.
  m_paramNameEdit->installEventFilter(this);
  layout->addWidget(m_paramNameEdit);

  auto* edit = new QHBoxLayout;
  m_editValue = new QLineEdit(this);
  m_editValue->setObjectName("ctlEditValue");
  m_editValue->installEventFilter(this);
  edit->addWidget(m_editValue, 1);
  ctlChooseModel = CircuitValuesButton(this, "ctlChooseModel", "...", nullptr);
  ctlChooseModel->hide();
  connect(ctlChooseModel, &QToolButton::clicked, this, [this] { ctlChooseModelClick(); });
  edit->addWidget(ctlChooseModel);
  LMDSpeedButtonEnter = CircuitValuesButton(this, "LMDSpeedButtonEnter", "Enter", "Press to accept changes");
  connect(LMDSpeedButtonEnter, &QToolButton::clicked, this, [this] { LMDSpeedButtonEnterClick(); });
  edit->addWidget(LMDSpeedButtonEnter);
  layout->addLayout(edit);

  auto* track = new QHBoxLayout;
  TrackBar1 = new QSlider(Qt::Horizontal, this);
  TrackBar1->setObjectName("TrackBar1");
  TrackBar1->setToolTip("Drag to modify the parameter value");
  // Position 20 is the centre, with a factor of 1. For a centre of 1000, position 40 gives 10000,
  // position 0 gives 100 × 1 = 100, and one step right of the centre gives about 1122.
  TrackBar1->setRange(0, 40);
  TrackBar1->setSingleStep(1);
  TrackBar1->setPageStep(1);
  TrackBar1->setTickPosition(QSlider::TicksBelow);
  TrackBar1->setTickInterval(1);
  // Set before valueChanged is connected, so centring the bar here does not count as a change by
  // the user. The bar stays disabled at first, as no row has been selected.
  TrackBar1->setValue(20);
  TrackBar1->setEnabled(false);
  connect(TrackBar1, &QSlider::valueChanged, this, [this](int) { TrackBar1Change(); });
  track->addWidget(TrackBar1, 1);
  LMDSpeedButtonRecenter =
      CircuitValuesButton(this, "LMDSpeedButtonRecenter", "Recenter", "Recenter the value");
  connect(LMDSpeedButtonRecenter, &QToolButton::clicked, this,
          [this] { LMDSpeedButtonRecenterClick(); });
  track->addWidget(LMDSpeedButtonRecenter);
  layout->addLayout(track);

  InputVFrameParam = new TInputVFrame1(this);
  InputVFrameParam->setObjectName("InputVFrameParam");
  InputVFrameParam->LMDEditInputV->setToolTip("Enter the parameter value");
  // Parameters may be zero or negative, so the entry frame is told to allow both.
  InputVFrameParam->m_allowZero = true;
  InputVFrameParam->m_allowNegative = true;
  InputVFrameParam->OnAccepted = [this] { InputVFrameParamAccepted(); };
  layout->addWidget(InputVFrameParam);
  layout->addStretch(1);
}

// The panel interface has no query for "Some": it is the choice when both this and ctlShowFew
// return false.
bool TFormParameters::ctlShowAll() const { return m_showAll->isChecked(); }
bool TFormParameters::ctlShowFew() const { return m_showFew->isChecked(); }

void TFormParameters::SetParamNameText(std::string_view text) {
  // The length is passed along because a string_view need not end in a null character.
  m_paramNameEdit->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void TFormParameters::SetEditValueText(std::string_view text) {
  m_editValue->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void TFormParameters::SetEditValueReadOnly(bool readOnly) { m_editValue->setReadOnly(readOnly); }

// A key the handler deals with stops here and does not reach the edit box; other keys go on to it.
// Focus events are only observed: they continue to the base class, so the name box still processes
// them.
bool TFormParameters::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_editValue && event->type() == QEvent::KeyPress &&
      ctlEditValueKeyDown(static_cast<QKeyEvent*>(event)->key()))
    return true;
  if (watched == m_paramNameEdit) {
    if (event->type() == QEvent::FocusIn) ctlParamNameEnter();
    if (event->type() == QEvent::FocusOut) ctlParamNameExit();
  }
  return ParameterPanelForm::eventFilter(watched, event);
}

// Before SetProject has supplied a project the choice is just remembered by the buttons. The
// refill is forced.
void TFormParameters::ModeChosen(bool checked) {
  if (checked && m_project) m_project->FillCircuitValues(true);
}

// Callers give column then row, the reverse of Qt's order. A cell that was never written has no
// item and reads as an empty string.
std::string TFormParameters::Grid::Cell(int column, int row) const {
  const QTableWidgetItem* item = m_form.m_table->item(row, column);
  return item ? item->text().toStdString() : std::string();
}

// The first write to a cell creates its item, which the table then owns; later writes reuse it.
// The row has to exist already, so SetRowCount comes before the cells of new rows.
void TFormParameters::Grid::SetCell(int column, int row, std::string_view text) {
  const QString t = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  if (QTableWidgetItem* item = m_form.m_table->item(row, column))
    item->setText(t);
  else
    m_form.m_table->setItem(row, column, new QTableWidgetItem(t));
}

// Works on the project passed in and leaves m_project as it is, so the radio buttons keep acting
// on the project given to SetProject.
void TFormParameters::FillFor(CCircuitProject& project, bool force) {
  project.FillCircuitValues(force);
}

}  // namespace zantrax
