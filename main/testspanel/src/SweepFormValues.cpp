// The sweep set-up form's edit panel (sweep kinds, value and model lists, value-list files)
// and its preview of the scenario array run by run.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>
#include <vector>

#include "PanelSupport.h"
#include "ParameterGrids.h"
#include "platform/Messages.h"
#include "zantrax/instrument_views/InputOld.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/scenarios/ParameterDistribution.h"
#include "zantrax/scenarios/ScenarioArray.h"
#include "zantrax/testspanel/SweepForm.h"

namespace zantrax {
namespace {

using testspanel::Q;
using testspanel::TrimmedLine;

// These are the three kinds described by start, end and steps instead of by a list of values.
// ShowParameter checks the Sweep button for exactly these.
bool IsRangeKind(int kind) {
  return kind == kDistLinear || kind == kDistDecade || kind == kDistOctave;
}

}  // namespace

// ---------------------------------------------------------------- building

void TFormSweepSetup::BuildEditPanel(QWidget* panel) {
  // Widgets get the panel as parent, which owns them; the layout only places them. The counter row
  // moves on with each row++, so a widget placed with plain row shares its line with the next one.
  // A new line goes in where it should appear, and the later ones shift down by themselves.
  auto* grid = new QGridLayout(panel);
  int row = 0;
  Label39 = new QLabel(" Parameter Setup ", panel);
  Label39->setObjectName("Label39");
  grid->addWidget(Label39, row++, 0, 1, 3);
  ctlProperty = new QLineEdit(panel);
  ctlProperty->setObjectName("ctlProperty");
  ctlProperty->setReadOnly(true);
  grid->addWidget(ctlProperty, row++, 0, 1, 3);
  EditDescription = new QLineEdit(panel);
  EditDescription->setObjectName("EditDescription");
  EditDescription->setReadOnly(true);
  grid->addWidget(EditDescription, row++, 0, 1, 3);

  // The three buttons exclude one another because they share the panel as parent. Another radio
  // button given the same parent would join the set.
  auto* radios = new QHBoxLayout;
  RadioButtonSweep = new QRadioButton("Sweep", panel);
  RadioButtonSweep->setObjectName("RadioButtonSweep");
  RadioButtonValues = new QRadioButton("Values List", panel);
  RadioButtonValues->setObjectName("RadioButtonValues");
  RadioButtonNoSweep = new QRadioButton("Not a Sweep Parameter", panel);
  RadioButtonNoSweep->setObjectName("RadioButtonNoSweep");
  for (QRadioButton* r : {RadioButtonSweep, RadioButtonValues, RadioButtonNoSweep})
    radios->addWidget(r);
  grid->addLayout(radios, row++, 0, 1, 3);
  // The clicked signal comes from the user's press and not from setChecked, so ShowParameter can
  // set the buttons without running these handlers.
  connect(RadioButtonSweep, &QRadioButton::clicked, this, [this] { RadioButtonSweepClick(); });
  connect(RadioButtonValues, &QRadioButton::clicked, this, [this] { RadioButtonValuesClick(); });
  connect(RadioButtonNoSweep, &QRadioButton::clicked, this,
          [this] { RadioButtonNoSweepClick(); });

  LabelIntervalType = new QLabel("Interval Type", panel);
  LabelIntervalType->setObjectName("LabelIntervalType");
  ComboBoxIntervalType = new QComboBox(panel);
  ComboBoxIntervalType->setObjectName("ComboBoxIntervalType");
  // The texts and their order are both relied on: EnableEditPanel compares with "Linear",
  // AcceptParameter searches the text in lower case, and ShowParameter selects by index 0, 1 and
  // 2.
  ComboBoxIntervalType->addItems({"Linear", "Decade", "Octave"});
  ComboBoxIntervalType->setCurrentIndex(0);
  grid->addWidget(LabelIntervalType, row, 0);
  grid->addWidget(ComboBoxIntervalType, row++, 1, 1, 2);
  // This signal also fires when code changes the index, so m_updating keeps ShowParameter from
  // being taken for the user's choice.
  connect(ComboBoxIntervalType, &QComboBox::currentIndexChanged, this, [this] {
    if (!m_updating) ComboBoxIntervalTypeChange();
  });

  // Adds a caption and its input frame as one line; row is captured by reference, so the outer
  // counter advances. The caption is handed out just for the step frame, whose wording changes
  // with the interval type.
  auto frame = [&](const char* name, const char* label, double value, QLabel** labelField) {
    auto* caption = new QLabel(label, panel);
    if (labelField) *labelField = caption;
    auto* f = new TFrameInputOld(panel);
    f->setObjectName(name);
    f->SetValue(value);
    grid->addWidget(caption, row, 0);
    grid->addWidget(f, row++, 1, 1, 2);
    return f;
  };
  FrameInputOldStart = frame("FrameInputOldStart", "Start", 1, nullptr);
  FrameInputOldEnd = frame("FrameInputOldEnd", "End", 10, nullptr);
  FrameInputOldStep = frame("FrameInputOldStep", "# Steps Per Interval", 1, &LabelNumSteps);
  LabelNumSteps->setObjectName("LabelNumSteps");
  // Holds the whole number stored as nSteps, and EnableEditPanel shows it for the Decade and
  // Octave types. The range also limits setValue, so a stored number outside it would appear as
  // the nearest bound.
  LMDSpinEditStepsPerInt = new QSpinBox(panel);
  LMDSpinEditStepsPerInt->setObjectName("LMDSpinEditStepsPerInt");
  LMDSpinEditStepsPerInt->setRange(0, 200000000);
  grid->addWidget(LMDSpinEditStepsPerInt, row++, 1, 1, 2);

  MemoValues = new QPlainTextEdit(panel);
  MemoValues->setObjectName("MemoValues");
  grid->addWidget(MemoValues, row++, 0, 1, 3);
  ButtonLoadFromFileValue = new QPushButton("Load From File...", panel);
  ButtonLoadFromFileValue->setObjectName("ButtonLoadFromFileValue");
  ButtonLoadFromFileValue->setAutoDefault(false);
  LMDButtonAddValue = new QPushButton("&Add Value", panel);
  LMDButtonAddValue->setObjectName("LMDButtonAddValue");
  LMDButtonAddValue->hide();
  LMDButtonAddValue->setEnabled(false);
  grid->addWidget(ButtonLoadFromFileValue, row++, 0, 1, 2);
  connect(ButtonLoadFromFileValue, &QPushButton::clicked, this,
          [this] { ButtonLoadFromFileValueClick(); });

  Label2 = new QLabel("Original Model", panel);
  Label2->setObjectName("Label2");
  EditModelOriginal = new QLineEdit(panel);
  EditModelOriginal->setObjectName("EditModelOriginal");
  EditModelOriginal->setReadOnly(true);
  grid->addWidget(Label2, row, 0);
  grid->addWidget(EditModelOriginal, row++, 1, 1, 2);
  ListBoxModels = new QListWidget(panel);
  ListBoxModels->setObjectName("ListBoxModels");
  grid->addWidget(ListBoxModels, row++, 0, 1, 3);
  // Push buttons in a dialog are auto-default, so Enter in an edit field could press one of them.
  // Switching that off leaves Enter to the field.
  auto button = [&](const char* name, const char* text) {
    auto* b = new QPushButton(text, panel);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
  };
  LMDButtonAddOriginal = button("LMDButtonAddOriginal", "&Add Original Model");
  LMDButtonRemove = button("LMDButtonRemove", "Remove Model");
  LMDButtonAddModel = button("LMDButtonAddModel", "&Add New Model");
  auto* models = new QHBoxLayout;
  for (QPushButton* b : {LMDButtonAddOriginal, LMDButtonRemove, LMDButtonAddModel})
    models->addWidget(b);
  grid->addLayout(models, row++, 0, 1, 3);
  connect(LMDButtonAddOriginal, &QPushButton::clicked, this,
          [this] { LMDButtonAddOriginalClick(); });
  connect(LMDButtonRemove, &QPushButton::clicked, this, [this] { LMDButtonRemoveClick(); });
  connect(LMDButtonAddModel, &QPushButton::clicked, this, [this] { LMDButtonAddModelClick(); });

  LMDButtonEditDistribution = button("LMDButtonEditDistribution", "Setup Sweep Parameter...");
  LMDButtonAccept = button("LMDButtonAccept", "Accept Changes");
  auto* accepts = new QHBoxLayout;
  accepts->addWidget(LMDButtonEditDistribution);
  accepts->addWidget(LMDButtonAccept);
  grid->addLayout(accepts, row++, 0, 1, 3);
  // Both buttons run the same handler, which stores the panel's state in the selected parameter.
  for (QPushButton* b : {LMDButtonEditDistribution, LMDButtonAccept})
    connect(b, &QPushButton::clicked, this, [this] { LMDButtonEditDistributionClick(); });
  // After the last row++ the counter names the first unused line. The stretch there takes the
  // spare height and keeps the real lines packed at the top.
  grid->setRowStretch(row, 1);
  // No radio button is checked yet, so this leaves the inputs disabled and the lists hidden until
  // a parameter is shown.
  EnableEditPanel();
}

void TFormSweepSetup::BuildPreviewPage() {
  // Made without a parent because addTab hands it to PageControlSweep, which has to exist by now.
  TabSheetPreview = new QWidget;
  TabSheetPreview->setObjectName("TabSheetPreview");
  PageControlSweep->addTab(TabSheetPreview, "Preview");
  auto* column = new QVBoxLayout(TabSheetPreview);
  // The runs go into column 1 and up, one column each, once LMDButtonCreateScenarioArrayClick
  // fills the grid.
  StringGridPreview = new QTableWidget(0, 1, TabSheetPreview);
  StringGridPreview->setObjectName("StringGridPreview");
  StringGridPreview->horizontalHeader()->hide();
  StringGridPreview->verticalHeader()->hide();
  StringGridPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
  column->addWidget(StringGridPreview);
  auto* buttons = new QHBoxLayout;
  LMDButtonBack = new QPushButton("Back", TabSheetPreview);
  LMDButtonBack->setObjectName("LMDButtonBack");
  LMDButton1 = new QPushButton("&Ok", TabSheetPreview);
  LMDButton1->setObjectName("LMDButton1");
  LMDButton2 = new QPushButton("&Cancel", TabSheetPreview);
  LMDButton2->setObjectName("LMDButton2");
  buttons->addWidget(LMDButtonBack);
  buttons->addStretch();
  buttons->addWidget(LMDButton1);
  buttons->addWidget(LMDButton2);
  for (QPushButton* b : {LMDButtonBack, LMDButton1, LMDButton2}) b->setAutoDefault(false);
  column->addLayout(buttons);
  connect(LMDButtonBack, &QPushButton::clicked, this, [this] { LMDButtonBackClick(); });
  // The result codes are 1 for Ok, as in LMDButtonOKClick, and 2 for Cancel. The latter is not
  // QDialog::Rejected, which is 0.
  connect(LMDButton1, &QPushButton::clicked, this, [this] { done(1); });
  connect(LMDButton2, &QPushButton::clicked, this, [this] { done(2); });
}

// ---------------------------------------------------------------- showing and enabling

void TFormSweepSetup::ShowParameter() {
  TParameterDistribution* d = m_selected;
  // Without a selection the panel keeps what it shows.
  if (!d) return;
  // The earlier value is put back at the end instead of false, so a call made inside another
  // update leaves that one's guard up.
  const bool updating = m_updating;
  m_updating = true;
  ctlProperty->setText(Q(d->GetQualifiedName()));
  EditDescription->setText(Q(d->description));
  switch (d->disttype) {
    case kDistLinear: ComboBoxIntervalType->setCurrentIndex(0); break;
    case kDistDecade: ComboBoxIntervalType->setCurrentIndex(1); break;
    case kDistOctave: ComboBoxIntervalType->setCurrentIndex(2); break;
    // The other kinds have no interval type, and index -1 leaves the box empty.
    default: ComboBoxIntervalType->setCurrentIndex(-1); break;
  }
  // Exclusive buttons uncheck only through their group's exclusivity, which would keep one.
  for (QRadioButton* r : {RadioButtonSweep, RadioButtonValues, RadioButtonNoSweep}) {
    // All three buttons are cleared before one is checked. A kind that none of the branches below
    // names, such as kDistUniform, therefore leaves them all unchecked, and EnableEditPanel keeps
    // the inputs off.
    r->setAutoExclusive(false);
    r->setChecked(false);
  }
  if (IsRangeKind(d->disttype))
    RadioButtonSweep->setChecked(true);
  else if (d->disttype == kDistArbitrary || d->disttype == kDistModelList)
    RadioButtonValues->setChecked(true);
  else if (d->disttype == kDistFixed)
    RadioButtonNoSweep->setChecked(true);
  // Exclusivity returns only after the right button is checked, so the user's next click unchecks
  // the others again.
  for (QRadioButton* r : {RadioButtonSweep, RadioButtonValues, RadioButtonNoSweep})
    r->setAutoExclusive(true);
  // For the other kinds the range fields keep their old numbers here; RadioButtonSweepClick loads
  // the parameter's own when Sweep is pressed.
  if (RadioButtonSweep->isChecked()) {
    FrameInputOldStart->SetValue(d->start);
    FrameInputOldEnd->SetValue(d->end);
    FrameInputOldStep->SetValue(d->increment);
    LMDSpinEditStepsPerInt->setValue(d->nSteps);
  }
  if (RadioButtonValues->isChecked()) {
    // The active grid decides whether the values are model names or numbers. EnableEditPanel,
    // AcceptParameter and the file loader make the same test, so the list that is shown is also
    // the one that is stored.
    if (m_activeGrid == StringGridModelNames) {
      ListBoxModels->clear();
      for (const CValue& v : d->valueList) ListBoxModels->addItem(Q(v.m_text));
    } else {
      QStringList lines;
      for (const CValue& v : d->valueList) lines << Q(v.m_text);
      MemoValues->setPlainText(lines.join('\n'));
    }
  }
  m_updating = updating;
  // Comes last because it reads the radio buttons and the interval type set above.
  EnableEditPanel();
}

// Works out the panel's state from the radio buttons, the interval type and the active grid.
// Everything is first disabled or hidden, then the matching branch turns its own part on, so
// nothing is left over from an earlier choice and the method can be called after each change.
void TFormSweepSetup::EnableEditPanel() {
  ComboBoxIntervalType->setEnabled(false);
  for (TFrameInputOld* f : {FrameInputOldStart, FrameInputOldStep, FrameInputOldEnd})
    f->SetInputsEnabled(false);
  LMDSpinEditStepsPerInt->setEnabled(false);
  LMDSpinEditStepsPerInt->hide();
  ButtonLoadFromFileValue->setEnabled(false);
  // The list's type is spelled out because the three pointers differ in type and a plain braced
  // list could not deduce a common one.
  for (QWidget* w : std::initializer_list<QWidget*>{MemoValues, ListBoxModels, EditModelOriginal}) {
    w->hide();
    w->setEnabled(false);
  }
  for (QPushButton* b : {LMDButtonAddOriginal, LMDButtonRemove, LMDButtonAddModel})
    b->setEnabled(false);

  if (RadioButtonSweep->isChecked()) {
    ComboBoxIntervalType->setEnabled(true);
    for (TFrameInputOld* f : {FrameInputOldStart, FrameInputOldStep, FrameInputOldEnd})
      f->SetInputsEnabled(true);
    // The count box goes with the two logarithmic types, and LabelNumSteps changes its wording to
    // match.
    const bool linear = ComboBoxIntervalType->currentText() == "Linear";
    if (linear) {
      LabelNumSteps->setText("Step Interval");
    } else {
      LabelNumSteps->setText("# Steps Per Interval");
      LMDSpinEditStepsPerInt->setEnabled(true);
      LMDSpinEditStepsPerInt->show();
    }
    // A logarithmic range cannot start or end at zero or below.
    for (TFrameInputOld* f : {FrameInputOldStart, FrameInputOldEnd}) {
      // Set in both directions on each pass, so going back to Linear allows zero and negative
      // limits again.
      f->m_allowZero = linear;
      f->m_allowNegative = linear;
    }
  }
  if (RadioButtonValues->isChecked()) {
    if (m_activeGrid == StringGridModelNames) {
      for (QWidget* w :
           std::initializer_list<QWidget*>{ListBoxModels, EditModelOriginal, LMDButtonAddOriginal,
                                           LMDButtonRemove, LMDButtonAddModel}) {
        w->show();
        w->setEnabled(true);
      }
    } else {
      MemoValues->show();
      MemoValues->setEnabled(true);
      EditModelOriginal->setEnabled(false);
    }
    ButtonLoadFromFileValue->setEnabled(true);
  }
  // isHidden tells whether the edit itself was hidden. isVisible would also be false while the
  // whole form is not on screen, as when BuildEditPanel calls this.
  Label2->setHidden(EditModelOriginal->isHidden());
}

void TFormSweepSetup::ComboBoxIntervalTypeChange() {
  LabelNumSteps->setText(ComboBoxIntervalType->currentText() == "Linear" ? "Step Size"
                                                                          : "# Steps per Interval");
  EnableEditPanel();
}

void TFormSweepSetup::RadioButtonSweepClick() {
  EnableEditPanel();
  if (!m_selected) return;
  // A press on Sweep reloads the stored numbers, even when it was already checked, so edits in
  // these fields that were not accepted are dropped.
  FrameInputOldStart->SetValue(m_selected->start);
  FrameInputOldEnd->SetValue(m_selected->end);
  FrameInputOldStep->SetValue(m_selected->increment);
  LMDSpinEditStepsPerInt->setValue(m_selected->nSteps);
}

// Unlike RadioButtonSweepClick this loads nothing: the lists keep their contents, and the
// parameter's kind changes only on accepting.
void TFormSweepSetup::RadioButtonValuesClick() { EnableEditPanel(); }
void TFormSweepSetup::RadioButtonNoSweepClick() { EnableEditPanel(); }

// ---------------------------------------------------------------- accepting

void TFormSweepSetup::LMDButtonEditDistributionClick() {
  if (!m_selected) return;
  // The two random kinds have no radio button here. A parameter that arrives with one becomes
  // fixed first, and stays so unless the accepted choice gives it another kind.
  if (m_selected->disttype == kDistUniform || m_selected->disttype == kDistGaussian)
    m_selected->disttype = kDistFixed;
  // A model-name parameter is stored as a model list whatever radio button is checked.
  if (m_selected->paramtype == kParamModelName)
    AcceptModelList();
  else
    AcceptParameter();
}

// Replaces the old list completely, reading the widget that belongs to the kind. Model names are
// stored as strings, the memo's lines as real numbers read from their text.
void TFormSweepSetup::StoreValueList(TParameterDistribution& d, bool models) {
  d.valueList.clear();
  if (models) {
    for (int i = 0; i < ListBoxModels->count(); ++i) {
      CValue v;
      v.SetString(ListBoxModels->item(i)->text().toStdString());
      d.valueList.push_back(v);
    }
    return;
  }
  // One value per line; an empty line is no value (the runs would use the base value for it).
  for (const QString& line : MemoValues->toPlainText().split('\n')) {
    // For example, "10", an empty line and "20" split into three lines but store two values.
    const QString text = TrimmedLine(line);
    if (text.isEmpty()) continue;
    CValue v;
    v.SetRealFromText(text.toStdString());
    d.valueList.push_back(v);
  }
}

void TFormSweepSetup::AcceptParameter() {
  // The parameter is looked up again by grid and row, and nothing is stored when that finds none.
  TParameterDistribution* d = FindSelected(m_activeGrid, m_selectedRow);
  if (!d) return;
  // A copy from before the changes. It tells below whether anything differs, and it still holds
  // the level the parameter had.
  const TParameterDistribution before(*d);
  if (RadioButtonNoSweep->isChecked()) d->disttype = kDistFixed;
  if (RadioButtonSweep->isChecked()) {
    // With no interval type selected the text is empty, none of the three matches and the kind
    // stays as it was.
    const QString type = ComboBoxIntervalType->currentText().toLower();
    if (type.contains("linear"))
      d->disttype = kDistLinear;
    else if (type.contains("decade"))
      d->disttype = kDistDecade;
    else if (type.contains("octave"))
      d->disttype = kDistOctave;
    // The entries are accepted before the Value calls below, so the numbers stored are the
    // accepted ones.
    for (TFrameInputOld* f : {FrameInputOldStart, FrameInputOldEnd, FrameInputOldStep})
      f->AcceptEntry();
    d->start = FrameInputOldStart->Value();
    d->end = FrameInputOldEnd->Value();
    d->nSteps = LMDSpinEditStepsPerInt->value();
    d->increment = FrameInputOldStep->Value();
  }
  if (RadioButtonValues->isChecked()) {
    const bool models = m_activeGrid == StringGridModelNames;
    // The same flag picks the kind and the widget that StoreValueList reads, so the two agree.
    d->disttype = models ? kDistModelList : kDistArbitrary;
    StoreValueList(*d, models);
  }
  // A parameter that stops being swept has to leave the sweep order. Levels count from 0 and the
  // row argument is one higher, so level 2 removes row 3. The old level comes from the copy.
  if (before.IsSweepKind() && d->disttype == kDistFixed) {
    RemoveSweepRow(before.level + 1);
    return;
  }
  // Accepting without a change leaves the lists alone.
  if (!d->Equals(before)) RefreshLists();
}

// Relies on its caller, LMDButtonEditDistributionClick, having checked m_selected; a new caller
// must do the same. An empty list box stores an empty list, still with the model-list kind.
void TFormSweepSetup::AcceptModelList() {
  TParameterDistribution* d = m_selected;
  const TParameterDistribution before(*d);
  d->disttype = kDistModelList;
  StoreValueList(*d, true);
  if (!d->Equals(before)) RefreshLists();
}

void TFormSweepSetup::LMDButtonOKClick() {
  // Ok accepts the pending edits first, so they count without a press on Accept Changes. The level
  // counts follow because accepting may have changed how many values a level has.
  LMDButtonEditDistributionClick();
  UpdateLevelCounts();
  done(1);
}

// ---------------------------------------------------------------- model lists

void TFormSweepSetup::LMDButtonAddOriginalClick() {
  // An empty original adds nothing. There is no check for duplicates, so two presses list the
  // model twice.
  if (!EditModelOriginal->text().isEmpty()) ListBoxModels->addItem(EditModelOriginal->text());
}

void TFormSweepSetup::LMDButtonRemoveClick() {
  // takeItem passes the item to the caller, hence the delete. With no current row it returns null,
  // and deleting null does nothing.
  delete ListBoxModels->takeItem(ListBoxModels->currentRow());
}

void TFormSweepSetup::LMDButtonAddModelClick() {
  // The callback may be unset, and then the button has no effect.
  if (!m_chooseNewModel) return;
  // Qt stacks override cursors, so this needs its restore on each way out; a return added in
  // between would leave the wait cursor on. An empty answer below means no model was chosen.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const std::string chosen = m_chooseNewModel(EditModelOriginal->text().toStdString());
  QApplication::restoreOverrideCursor();
  if (!chosen.empty()) ListBoxModels->addItem(Q(chosen));
}

// ---------------------------------------------------------------- value-list files

std::optional<QStringList> TFormSweepSetup::ReadValueFileLines(const QString& path, bool trim) {
  QFile file(path);
  // The caller can tell the results apart: nullopt is a file that could not be read, an empty list
  // is one without usable lines.
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.readAll();
  // readAll returns what it got even when reading fails midway, so the error state is checked
  // before the text is used.
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  QString unified = QString::fromUtf8(bytes);
  // A byte order mark left at the front would become part of the first number or model name.
  if (unified.startsWith(QChar(0xFEFF))) unified.remove(0, 1);
  // Pairs are replaced first so that each counts as one line end: "a\r\nb\rc" gives the three
  // lines a, b and c.
  unified.replace("\r\n", "\n");
  unified.replace('\r', '\n');
  QStringList lines;
  for (const QString& line : unified.split('\n')) {
    const QString kept = trim ? TrimmedLine(line) : line;
    if (!kept.isEmpty()) lines << kept;
  }
  return lines;
}

void TFormSweepSetup::ButtonLoadFromFileValueClick() {
  const bool models = m_activeGrid == StringGridModelNames;
  const std::optional<QStringList> files = testspanel::ChooseValueFiles(this);
  if (!files) return;
  auto unreadable = testspanel::ReportUnreadableValueFile;
  if (models) {
    // A model list comes from the first chosen file alone. The list box is cleared only after a
    // successful read, so a file that cannot be read leaves it as it was.
    const std::optional<QStringList> lines = ReadValueFileLines(files->front(), false);
    if (!lines) {
      unreadable(files->front());
      return;
    }
    ListBoxModels->clear();
    ListBoxModels->addItems(*lines);
    return;
  }
  // The values of several files are joined in the order chosen; one that cannot be read is
  // reported and passed over. Only the memo changes here, and the parameter gets the values on
  // accepting.
  QStringList memo;
  for (const QString& path : *files) {
    const std::optional<QStringList> lines = ReadValueFileLines(path, true);
    if (!lines) {
      unreadable(path);
      continue;
    }
    memo << *lines;
  }
  MemoValues->setPlainText(memo.join('\n'));
}

// ---------------------------------------------------------------- preview

namespace {

// The swept parameters the preview shows, in its row order: those of the parts, then the
// user variables, then the simulator options.
std::vector<testspanel::PreviewRow> SweptRows(const TScenarioArray& array) {
  return testspanel::PreviewRows(array,
                                 [](const TParameterDistribution& d) { return d.IsSweepKind(); });
}

// Parameters on level 4 or above take no part in the run count. The index arrays have five
// entries, so the last one stays 0.
constexpr int kPreviewLevels = 4;

}  // namespace

void TFormSweepSetup::LMDButtonCreateScenarioArrayClick() {
  // The level counts are brought up to date before the runs are worked out from them.
  UpdateLevelCounts();
  PageControlSweep->setCurrentWidget(TabSheetPreview);
  if (!m_scenario) {
    testspanel::StartPreview(StringGridPreview, {}, 0);
    StringGridPreview->setRowCount(0);
    return;
  }
  const std::vector<testspanel::PreviewRow> rows = SweptRows(*m_scenario);
  int counts[kPreviewLevels] = {0, 0, 0, 0};
  // Parameters that share a level step together through one index, so a level has one count, and
  // the last of them sets it. The range test also keeps the level within the array.
  for (const testspanel::PreviewRow& row : rows)
    if (row.d->level >= 0 && row.d->level < kPreviewLevels)
      counts[row.d->level] = row.d->GetValueCount();
  // The leading levels with values, level 0 varying slowest.
  int used = 0, runs = 1;
  while (used < kPreviewLevels && counts[used] > 0) runs *= counts[used++];
  // The product starts at 1, so it must be set to 0 when no level is in use. Counts of 3, 2, 0 and
  // 4 give two used levels and 6 runs: the gap at level 2 ends the search and level 3 is left out.
  if (used == 0) runs = 0;
  testspanel::StartPreview(StringGridPreview, rows, runs);
  for (int c = 1; c <= runs; ++c) {
    int indices[5] = {0, 0, 0, 0, 0};
    int inner = runs;
    for (int level = 0; level < used; ++level) {
      // inner becomes the number of runs for which this level keeps one value; the division is
      // exact because runs is the product of the counts. With counts 3 and 2, run 4 has c - 1 = 3:
      // level 0 gets 3 / 2 % 3 = 1 and level 1 gets 3 / 1 % 2 = 1.
      inner /= counts[level];
      indices[level] = ((c - 1) / inner) % counts[level];
    }
    FillPreviewColumn(c, indices);
  }
  testspanel::NumberPreviewColumns(StringGridPreview);
}

void TFormSweepSetup::FillPreviewColumn(int column, const int (&indices)[5]) {
  if (!m_scenario) return;
  UpdateLevelCounts();
  // The rows are collected afresh, which lets a single column be filled on its own. Their order
  // must be the one given to StartPreview, or values would land beside the wrong parameters.
  testspanel::FillPreviewColumn(StringGridPreview, column, SweptRows(*m_scenario), m_project,
                                indices);
}

void TFormSweepSetup::LMDButtonBackClick() { PageControlSweep->setCurrentWidget(TabSheetSetup); }

}  // namespace zantrax
