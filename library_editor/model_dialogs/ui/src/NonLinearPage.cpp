/*
 * Edits the equation or the data table of a non-linear primitive on one page of a model sheet.
 * Values pass through three places: the working model, the page's plain members and the widgets.
 * The first show runs OnInitDialog, which copies model to members and then members to widgets;
 * ApplyTo takes the way back into the model it is given. initialised_ records whether the widgets
 * have been loaded, and so whether they may be read.
 */
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>

#include "ModelDialogControls.h"
#include "kettrin/ModelSheetPages.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/NonLinearDialogs.h"

namespace kettrin {

using namespace model_dialogs;

namespace {

QLabel* MakeText(QWidget* parent, int id) {
  auto* label = new QLabel(parent);
  label->setObjectName(ControlName(id));
  return label;
}

// Gives six digits after the point, so 2.5 becomes "2.500000". The size passed to snprintf keeps
// longer results inside the buffer.
std::string FixedText(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%f", value);
  return buffer;
}

}  // namespace

// Names the two columns of the table text for a device type. Types without a case, 63 among them,
// get an empty heading.
std::string NonLinearTableHeading(int deviceType) {
  switch (deviceType) {
    case 60: return "V  I";
    case 61: return "Q  V";
    case 62: return "Flux  I";
    case 64: return "I  V";
    default: return {};
  }
}

CNonLinearPage::CNonLinearPage(int /*mode*/, ModelSheetHost& sheet, QWidget* parent)
    : QWidget(parent), sheet_(sheet) {
  setWindowTitle("Non-linear properties");
  auto* layout = new QVBoxLayout(this);
  explanation_ = MakeText(this, kExplanation);
  explanation_->setWordWrap(true);
  layout->addWidget(explanation_);
  source_ = new QButtonGroup(this);
  QRadioButton* useEquation = MakeRadio(this, "Use Equation", kUseEquation);
  QRadioButton* useTable = MakeRadio(this, "Use Table", kUseTable);
  // The button ids are the values kept in equationOrTable: 0 for the equation, 1 for the table.
  source_->addButton(useEquation, 0);
  source_->addButton(useTable, 1);
  auto* sourceRow = new QHBoxLayout;
  sourceRow->addWidget(useEquation);
  sourceRow->addWidget(useTable);
  sourceRow->addStretch();
  layout->addLayout(sourceRow);
  auto* equationRow = new QHBoxLayout;
  equationLabel_ = MakeText(this, kEquationLabel);
  equation_ = new QLineEdit(this);
  equation_->setObjectName(ControlName(kEquation));
  example_ = MakeText(this, kExample);
  equationRow->addWidget(equationLabel_);
  equationRow->addWidget(equation_, 1);
  equationRow->addWidget(example_);
  layout->addLayout(equationRow);

  auto* table = new QGroupBox("Table definition", this);
  auto* grid = new QGridLayout(table);
  grid->addWidget(new QLabel("Name", table), 0, 0);
  tableName_ = new QLineEdit(table);
  tableName_->setObjectName(ControlName(kTableName));
  grid->addWidget(tableName_, 0, 1, 1, 2);
  heading_ = MakeText(table, kTableHeading);
  grid->addWidget(heading_, 1, 0, 1, 3);
  tableData_ = new QPlainTextEdit(table);
  tableData_->setObjectName(ControlName(kTableData));
  tableData_->setLineWrapMode(QPlainTextEdit::NoWrap);
  grid->addWidget(tableData_, 2, 0, 1, 3);
  // Each limit switch is a group of its own: 0 when selected, -1 when not.
  useAbove_ = MakeRadio(table, "Use Above", kUseAbove);
  // Radio buttons with the same parent exclude each other by default. Without this, choosing Use
  // Above would clear Use Below, and a chosen switch could not be clicked off again.
  useAbove_->setAutoExclusive(false);
  useBelow_ = MakeRadio(table, "Use Below", kUseBelow);
  useBelow_->setAutoExclusive(false);
  above_ = new QLineEdit(table);
  above_->setObjectName(ControlName(kAbove));
  below_ = new QLineEdit(table);
  below_->setObjectName(ControlName(kBelow));
  grid->addWidget(useAbove_, 3, 0);
  grid->addWidget(new QLabel("Above:", table), 3, 1);
  grid->addWidget(above_, 3, 2);
  grid->addWidget(useBelow_, 4, 0);
  grid->addWidget(new QLabel("Below:", table), 4, 1);
  grid->addWidget(below_, 4, 2);
  // The group limits exclusion to these two buttons, although the limit switches share their
  // parent.
  interpolation_ = new QButtonGroup(this);
  QRadioButton* cubic = MakeRadio(table, "Cubic Spline", kCubicSpline);
  QRadioButton* linear = MakeRadio(table, "Piecewise Linear", kPiecewiseLinear);
  interpolation_->addButton(cubic, 0);
  interpolation_->addButton(linear, 1);
  // Shown as the model has it, not offered: the model's store writes its own order.
  cubic->setEnabled(false);
  linear->setEnabled(false);
  grid->addWidget(cubic, 5, 0);
  grid->addWidget(linear, 5, 1, 1, 2);
  layout->addWidget(table, 1);
}

CNonLinearPage::~CNonLinearPage() = default;

// The search covers nested children, so controls inside the table group are found too. An id with
// no control gives null.
QWidget* CNonLinearPage::Control(int id) const { return findChild<QWidget*>(ControlName(id)); }

void CNonLinearPage::showEvent(QShowEvent* event) {
  // Spontaneous show events come from the window system, for example when a minimised window is
  // restored, and must not load the page. Loading comes before the base call, so the page appears
  // with its values in place.
  if (!initialised_ && !event->spontaneous()) OnInitDialog();
  QWidget::showEvent(event);
}

void CNonLinearPage::OnInitDialog() {
  initialised_ = true;
  // The cast gives null for a missing model or one of another class. The members then keep their
  // values, and these still go to the widgets below.
  const auto* model = dynamic_cast<const skemora::CPrimitiveBehaviorNL*>(sheet_.WorkingModel());
  if (model) {
    const skemora::CDataTable& table = model->dataTable;
    aboveText = FixedText(table.above);
    belowText = FixedText(table.below);
    useAbove = table.useAbove;
    useBelow = table.useBelow;
    tableData = table.dataText;
    tableName = table.title;
    equationText = model->equation;
    interpolation = table.order == 3 ? 1 : 0;
    equationOrTable = model->tableMode;
    // A device type with no known kind leaves the four descriptive texts as they were.
    if (const skemora::NonLinearKind* kind = skemora::NonLinearKindOf(model->deviceType)) {
      explanation = kind->definition;
      equationLabel = kind->equationLabel;
      example = kind->example;
      tableHeading = NonLinearTableHeading(model->deviceType);
    }
  }
  UpdateData(true);
}

// Makes the page take its values from the model again, replacing what the widgets hold. A hidden
// page waits for its next show event, since loading is tied to the cleared flag.
void CNonLinearPage::ReadModelAgain() {
  initialised_ = false;
  if (isVisible()) OnInitDialog();
}

// Copies between members and widgets, towards the widgets when toControls is true. The
// explanation, heading, equation label and example go that way only, because the user cannot edit
// them.
void CNonLinearPage::UpdateData(bool toControls) {
  if (toControls) {
    above_->setText(ToQ(aboveText));
    below_->setText(ToQ(belowText));
    equation_->setText(ToQ(equationText));
    CheckOnly(*interpolation_, interpolation);
    tableData_->setPlainText(ToQ(tableData));
    useAbove_->setChecked(useAbove == 0);
    useBelow_->setChecked(useBelow == 0);
    tableName_->setText(ToQ(tableName));
    CheckOnly(*source_, equationOrTable);
    explanation_->setText(ToQ(explanation));
    heading_->setText(ToQ(tableHeading));
    equationLabel_->setText(ToQ(equationLabel));
    example_->setText(ToQ(example));
    return;
  }
  aboveText = FromQ(above_->text());
  belowText = FromQ(below_->text());
  equationText = FromQ(equation_->text());
  // checkedId gives -1 when no button of the group is checked.
  interpolation = interpolation_->checkedId();
  tableData = FromQ(tableData_->toPlainText());
  useAbove = useAbove_->isChecked() ? 0 : -1;
  useBelow = useBelow_->isChecked() ? 0 : -1;
  tableName = FromQ(tableName_->text());
  equationOrTable = source_->checkedId();
}

void CNonLinearPage::ApplyTo(skemora::CPrimitiveBehaviorNL& model) {
  // Until the page has been loaded its widgets do not hold the model's values, so they are not
  // read and the members are written as they stand.
  if (initialised_) UpdateData(false);
  skemora::CDataTable& table = model.dataTable;
  table.useAbove = useAbove;
  table.useBelow = useBelow;
  // atof reads a leading number and gives 0 when there is none, so "2.500000" returns as 2.5 and
  // "abc" as 0.
  table.above = std::atof(aboveText.c_str());
  table.below = std::atof(belowText.c_str());
  model.equation = equationText;
  table.dataText = tableData;
  table.title = tableName;
  // A value other than 1, such as -1 for no checked button, is stored as 0, the equation.
  model.tableMode = static_cast<std::int16_t>(equationOrTable == 1 ? 1 : 0);
}

}  // namespace kettrin
