// The Monte Carlo set-up form: its two pages, the five parameter grids with their filters and
// selection, the distribution dialog for one parameter, all resistors or capacitors and new
// lots, the kinds set all at once, the tolerances restored from the schematic and the preview
// of the iterations.
#include "zantrax/testspanel/MonteCarloSetupForm.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "PanelSupport.h"
#include "ParameterGrids.h"
#include "platform/Messages.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/scenarios/ParameterDistribution.h"
#include "zantrax/scenarios/ScenarioArray.h"
#include "zantrax/testspanel/MCParameterSetup.h"

namespace zantrax {
namespace {

using namespace testspanel;

// Only a distribution that is not fixed gets a text, so an empty Formula cell marks a parameter
// that does not vary.
QString Formula(const TParameterDistribution& d) {
  return d.disttype != kDistFixed ? Q(d.GetDescription()) : QString();
}

// The most iterations a preview tables.
constexpr int kMostPreviewed = TFormMCsetup::kMostIterations;

// The leading decimal integer of the text; 0 when it begins with none.
int LeadingInteger(const QString& text) {
  // Stops at the first character that is not a digit: "12abc" gives 12, while "-5" and blank text
  // give 0.
  const QString t = text.trimmed();
  long long n = 0;
  for (QChar c : t) {
    // QChar::isDigit also accepts digits of other scripts, for which subtracting '0' would give
    // nonsense; the second test keeps to 0 through 9.
    if (!c.isDigit() || c.unicode() > '9') break;
    // Capping after each digit, not at the end, keeps n small however long the text is, so the
    // multiplication cannot overflow.
    n = std::min<long long>(n * 10 + (c.unicode() - '0'), kMostPreviewed);
  }
  return static_cast<int>(n);
}

// Walks the parameters of the parts only, leaving out model names; the model, user, system and lot
// lists are not visited. The visitor runs inside loops over the array's own lists, so it must not
// add or remove entries.
template <typename Visit>
void ForEachPartParameter(const TScenarioArray& array, Visit visit) {
  for (TPartDistribution* part : array.partDistributions)
    for (TParameterDistribution* d : part->distributions)
      if (d->paramtype != kParamModelName) visit(*part, *d);
}

}  // namespace

// The page control's tab bar is hidden, so the user moves between set-up and preview only through
// the buttons wired below. The dialog is made once and reused for each edit; its m_changed
// callback leads back to Refresh, which resets the page and the selection.
TFormMCsetup::TFormMCsetup(QWidget* parent) : QDialog(parent) {
  setObjectName("FormMCsetup");
  setWindowTitle("Setup Monte-Carlo Parameters");
  auto* outer = new QVBoxLayout(this);
  PageControlMC = new QTabWidget(this);
  PageControlMC->setObjectName("PageControlMC");
  PageControlMC->tabBar()->hide();
  outer->addWidget(PageControlMC);
  BuildSetupPage();
  BuildPreviewPage();
  resize(kDesignWidth, kDesignHeight);
  m_dialog = new TFormMCParameterDistribution(this);
  m_dialog->m_changed = [this] { Refresh(); };
  FormMCParameterDistribution = m_dialog;
}

// FormMCParameterDistribution is cleared only while it still points at this form's dialog, so a
// pointer set since to another one survives. Deleting the dialog here also takes it off the list
// of child widgets, so the base destructor does not delete it again.
TFormMCsetup::~TFormMCsetup() {
  if (FormMCParameterDistribution == m_dialog) FormMCParameterDistribution = nullptr;
  delete m_dialog;
}

void TFormMCsetup::BuildSetupPage() {
  TabSheetSetup = new QWidget;
  TabSheetSetup->setObjectName("TabSheetSetup");
  PageControlMC->addTab(TabSheetSetup, "Setup");
  auto* page = new QVBoxLayout(TabSheetSetup);
  // Auto-default is switched off because QDialog would otherwise let Enter in the iteration field
  // press one of these buttons.
  auto button = [](const char* name, const char* text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
  };

  auto* count = new QHBoxLayout;
  LabelIterations = new QLabel("# Iterations", TabSheetSetup);
  LabelIterations->setObjectName("LabelIterations");
  EditIterationCount = new QLineEdit(TabSheetSetup);
  EditIterationCount->setObjectName("EditIterationCount");
  EditIterationCount->setMaximumWidth(100);
  count->addWidget(LabelIterations);
  count->addWidget(EditIterationCount);
  count->addStretch();
  page->addLayout(count);

  PageControlMC0 = new QTabWidget(TabSheetSetup);
  PageControlMC0->setObjectName("PageControlMC0");
  // A page with its grid, a row of show buttons above it and buttons below it.
  auto tab = [this](const char* name, const char* caption, QTableWidget* grid,
                    std::initializer_list<std::pair<QRadioButton**, const char*>> shows,
                    std::initializer_list<QPushButton*> below) {
    auto* sheet = new QWidget;
    sheet->setObjectName(name);
    auto* column = new QVBoxLayout(sheet);
    if (shows.size() > 0) {
      auto* row = new QHBoxLayout;
      auto* group = new QButtonGroup(sheet);
      // The radio button fields are passed by address because they are still unset when tab is
      // called; this loop fills them in.
      for (const auto& [field, text] : shows) {
        auto* radio = new QRadioButton(text, sheet);
        *field = radio;
        group->addButton(radio);
        row->addWidget(radio);
        // The clicked signal comes from the user's click and not from setChecked, so choosing the
        // initial filter in code does not refill the grids.
        connect(radio, &QRadioButton::clicked, this, [this] { ctlShowAllClick(); });
      }
      row->addStretch();
      column->addLayout(row);
    }
    grid->setParent(sheet);
    column->addWidget(grid);
    if (below.size() > 0) {
      auto* row = new QHBoxLayout;
      for (QPushButton* b : below) {
        b->setParent(sheet);
        row->addWidget(b);
      }
      row->addStretch();
      column->addLayout(row);
    }
    PageControlMC0->addTab(sheet, caption);
    return sheet;
  };
  // The grids start without a parent because their sheets do not exist yet; tab gives each one to
  // its sheet, which then owns it.
  StringGridPartParams = NewGrid("StringGridPartParams",
                                 {"Part", "Param", "Description", "Base Value", "Formula"}, nullptr);
  StringGridModelParams = NewGrid(
      "StringGridModelParams", {"Model", "Param", "Description", "Base Value", "Formula"}, nullptr);
  const QStringList flat{"Param", "Description", "Base Value", "Formula"};
  StringGridUserParams = NewGrid("StringGridUserParams", flat, nullptr);
  StringGridSystemParams = NewGrid("StringGridSystemParams", flat, nullptr);
  StringGridLotParams = NewGrid("StringGridLotParams", flat, nullptr);
  LMDButtonResistorDistributions =
      button("LMDButtonResistorDistributions", "Resistor Distributions", nullptr);
  LMDButtonCapacitorDistributions =
      button("LMDButtonCapacitorDistributions", "Capacitor Distributions", nullptr);
  LMDButtonAddLotDist = button("LMDButtonAddLotDist", "Add Lot Distribution", nullptr);
  TabSheetPartParams =
      tab("TabSheetPartParams", "Part Parameters", StringGridPartParams,
          {{&ctlShowAll, "All"}, {&ctlShowSome, "Some"}, {&ctlShowFew, "Few"}},
          {LMDButtonResistorDistributions, LMDButtonCapacitorDistributions});
  TabSheetModelParams = tab(
      "TabSheetModelParams", "Model Parameters", StringGridModelParams,
      {{&ctlShowAllModel, "All"}, {&ctlShowSomeModel, "Some"}, {&ctlShowFewModel, "Few"}}, {});
  TabSheetUserParams =
      tab("TabSheetUserParams", "User Defined Parameters", StringGridUserParams, {}, {});
  TabSheetSystemParams =
      tab("TabSheetSystemParams", "System Parameters", StringGridSystemParams,
          {{&ctlShowAllSystem, "All"}, {&ctlShowFewSystem, "Few"}}, {});
  TabSheetLotParams = tab("TabSheetLotParams", "Lot Parameters", StringGridLotParams, {},
                          {LMDButtonAddLotDist});
  // The three filters start at Few. This must come after the tab calls, which are what set these
  // pointers.
  for (QRadioButton* few : {ctlShowFew, ctlShowFewModel, ctlShowFewSystem}) few->setChecked(true);
  ctlShowAll->setObjectName("ctlShowAll");
  ctlShowSome->setObjectName("ctlShowSome");
  ctlShowFew->setObjectName("ctlShowFew");
  ctlShowAllModel->setObjectName("ctlShowAllModel");
  ctlShowSomeModel->setObjectName("ctlShowSomeModel");
  ctlShowFewModel->setObjectName("ctlShowFewModel");
  ctlShowAllSystem->setObjectName("ctlShowAllSystem");
  ctlShowFewSystem->setObjectName("ctlShowFewSystem");
  page->addWidget(PageControlMC0, 1);
  // Connected after the pages are added, because adding the first tab already changes the current
  // page. Later changes made by Refresh are ignored through m_updating.
  connect(PageControlMC0, &QTabWidget::currentChanged, this, [this] {
    if (!m_updating) PageControlMC0Change();
  });
  for (QTableWidget* grid : {StringGridPartParams, StringGridModelParams, StringGridUserParams,
                             StringGridSystemParams, StringGridLotParams}) {
    // A click on the row that is already current changes no cell, so this signal is needed to make
    // it the selection again, for instance after another grid was in use.
    connect(grid, &QTableWidget::cellClicked, this, [this, grid] {
      if (!m_updating) SelectInGrid(grid);
    });
    // Covers moves by keyboard. A selection is a whole row, so a move between columns of the same
    // row is ignored.
    connect(grid, &QTableWidget::currentCellChanged, this,
            [this, grid](int row, int, int previous, int) {
              if (!m_updating && row != previous) SelectInGrid(grid);
            });
  }

  LMDButtonCreateScenarioArray =
      button("LMDButtonCreateScenarioArray", "Preview Scenario Array", TabSheetSetup);
  LMDButtonRestoreTolerancesFromSchematic = button(
      "LMDButtonRestoreTolerancesFromSchematic", "Restore Tolerances From Schematic", TabSheetSetup);
  LMDButtonEditDistribution = button("LMDButtonEditDistribution", "Edit Distribution", TabSheetSetup);
  LMDButtonSetExtremes = button("LMDButtonSetExtremes", "Set All to Extreme Value", TabSheetSetup);
  LMDButtonSetGaussian = button("LMDButtonSetGaussian", "Set All To Gaussian", TabSheetSetup);
  LMDButtonCancel = button("LMDButtonCancel", "&Cancel", TabSheetSetup);
  LMDButtonOK = button("LMDButtonOK", "&Ok", TabSheetSetup);
  auto* commands = new QHBoxLayout;
  for (QPushButton* b : {LMDButtonCreateScenarioArray, LMDButtonRestoreTolerancesFromSchematic,
                         LMDButtonEditDistribution, LMDButtonSetExtremes, LMDButtonSetGaussian})
    commands->addWidget(b);
  commands->addStretch();
  page->addLayout(commands);
  auto* closing = new QHBoxLayout;
  closing->addStretch();
  closing->addWidget(LMDButtonOK);
  closing->addWidget(LMDButtonCancel);
  page->addLayout(closing);

  connect(LMDButtonResistorDistributions, &QPushButton::clicked, this,
          [this] { LMDButtonResistorDistributionsClick(); });
  connect(LMDButtonCapacitorDistributions, &QPushButton::clicked, this,
          [this] { LMDButtonCapacitorDistributionsClick(); });
  connect(LMDButtonAddLotDist, &QPushButton::clicked, this, [this] { LMDButtonAddLotDistClick(); });
  connect(LMDButtonCreateScenarioArray, &QPushButton::clicked, this,
          [this] { LMDButtonCreateScenarioArrayClick(); });
  connect(LMDButtonRestoreTolerancesFromSchematic, &QPushButton::clicked, this,
          [this] { LMDButtonRestoreTolerancesFromSchematicClick(); });
  connect(LMDButtonEditDistribution, &QPushButton::clicked, this,
          [this] { LMDButtonEditDistributionClick(); });
  connect(LMDButtonSetExtremes, &QPushButton::clicked, this, [this] { LMDButtonSetExtremesClick(); });
  connect(LMDButtonSetGaussian, &QPushButton::clicked, this, [this] { LMDButtonSetGaussianClick(); });
  connect(LMDButtonOK, &QPushButton::clicked, this, [this] { LMDButtonOKClick(); });
  // Cancel ends with 2 and OK with 1. Both are nonzero, so a caller has to compare the result with
  // 1 rather than test it for truth.
  connect(LMDButtonCancel, &QPushButton::clicked, this, [this] { done(2); });
}

void TFormMCsetup::BuildPreviewPage() {
  TabSheetPreview = new QWidget;
  TabSheetPreview->setObjectName("TabSheetPreview");
  PageControlMC->addTab(TabSheetPreview, "Preview");
  auto* column = new QVBoxLayout(TabSheetPreview);
  auto* label = new QLabel("Preview", TabSheetPreview);
  label->setObjectName("LabelPreview");
  column->addWidget(label);
  // One cell is only a starting size; StartPreview prepares the table anew for each preview.
  StringGridPreview = new QTableWidget(1, 1, TabSheetPreview);
  StringGridPreview->setObjectName("StringGridPreview");
  StringGridPreview->horizontalHeader()->hide();
  StringGridPreview->verticalHeader()->hide();
  StringGridPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGridPreview->setWordWrap(false);
  column->addWidget(StringGridPreview);
  auto* buttons = new QHBoxLayout;
  LMDButtonBack = new QPushButton("Back", TabSheetPreview);
  LMDButtonBack->setObjectName("LMDButtonBack");
  LMDButtonOK2 = new QPushButton("&Ok", TabSheetPreview);
  LMDButtonOK2->setObjectName("LMDButtonOK2");
  LMDButtonCancel2 = new QPushButton("&Cancel", TabSheetPreview);
  LMDButtonCancel2->setObjectName("LMDButtonCancel2");
  buttons->addWidget(LMDButtonBack);
  buttons->addStretch();
  buttons->addWidget(LMDButtonOK2);
  buttons->addWidget(LMDButtonCancel2);
  for (QPushButton* b : {LMDButtonBack, LMDButtonOK2, LMDButtonCancel2}) b->setAutoDefault(false);
  column->addLayout(buttons);
  connect(LMDButtonBack, &QPushButton::clicked, this, [this] { LMDButtonBackClick(); });
  // Both OK buttons share one handler, so the iteration count is also checked when the form is
  // closed from the preview.
  connect(LMDButtonOK2, &QPushButton::clicked, this, [this] { LMDButtonOKClick(); });
  connect(LMDButtonCancel2, &QPushButton::clicked, this, [this] { done(2); });
}

// The grids are refilled whenever the form is shown, so they follow the scenario as it stands then
// and not as it was when the form was built.
void TFormMCsetup::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

// ---------------------------------------------------------------- showing and the grids

void TFormMCsetup::FormShow() { Refresh(); }

// While m_updating is set the grid and tab handlers do nothing, so refilling and switching pages
// cannot change the selection halfway. The form always ends up on the set-up page with the part
// parameters in front.
void TFormMCsetup::Refresh() {
  m_updating = true;
  PageControlMC->setCurrentWidget(TabSheetSetup);
  RefreshLists();
  PageControlMC0->setCurrentWidget(TabSheetPartParams);
  m_updating = false;
  // The handlers were muted above, so the selection has to be taken explicitly from the part
  // grid's current row.
  SelectInGrid(StringGridPartParams);
}

// Decides which list of the scenario a grid stands for; a null or foreign grid gives None.
TFormMCsetup::Grid TFormMCsetup::KindOf(const QTableWidget* grid) const {
  if (grid == StringGridPartParams) return Grid::Part;
  if (grid == StringGridModelParams) return Grid::Model;
  if (grid == StringGridUserParams) return Grid::User;
  if (grid == StringGridSystemParams) return Grid::System;
  if (grid == StringGridLotParams) return Grid::Lot;
  return Grid::None;
}

// An unknown or null tab gives null, which SelectInGrid ignores.
QTableWidget* TFormMCsetup::GridOfTab(QWidget* tab) const {
  if (tab == TabSheetPartParams) return StringGridPartParams;
  if (tab == TabSheetModelParams) return StringGridModelParams;
  if (tab == TabSheetUserParams) return StringGridUserParams;
  if (tab == TabSheetSystemParams) return StringGridSystemParams;
  if (tab == TabSheetLotParams) return StringGridLotParams;
  return nullptr;
}

// Needs a scenario: RefreshLists checks for one before calling any of the fill methods. A row must
// be an input, pass the project's analysis filters and pass the chosen show filter.
void TFormMCsetup::FillPartGrid() {
  // Few is the fallback when neither All nor Some is checked.
  const ShowFilter filter = ctlShowAll->isChecked()    ? ShowFilter::All
                            : ctlShowSome->isChecked() ? ShowFilter::Some
                                                       : ShowFilter::Few;
  std::vector<Listed> rows;
  ForEachPartParameter(*m_scenario, [&](TPartDistribution& part, TParameterDistribution& d) {
    if (d.isInput && PassesAnalysisFilters(m_project, d) && PassesShowFilter(filter, d))
      rows.push_back({&part, &d});
  });
  FillOwnerGrid(StringGridPartParams, std::move(rows), Formula);
}

// Has its own loop because ForEachPartParameter covers parts only. It makes the same tests as the
// part grid except for the analysis filters, which are not applied to models.
void TFormMCsetup::FillModelGrid() {
  const ShowFilter filter = ctlShowAllModel->isChecked()    ? ShowFilter::All
                            : ctlShowSomeModel->isChecked() ? ShowFilter::Some
                                                            : ShowFilter::Few;
  std::vector<Listed> rows;
  for (TPartDistribution* model : m_scenario->modelDistributions)
    for (TParameterDistribution* d : model->distributions)
      if (d->paramtype != kParamModelName && d->isInput && PassesShowFilter(filter, *d))
        rows.push_back({model, d});
  FillOwnerGrid(StringGridModelParams, std::move(rows), Formula);
}

// User parameters have no show buttons, so the whole list is passed on unfiltered.
void TFormMCsetup::FillUserGrid() {
  FillFlatGrid(StringGridUserParams, m_scenario->userDistributions, Formula);
}

void TFormMCsetup::FillSystemGrid() {
  std::vector<TParameterDistribution*> rows;
  // With Few chosen, only the principal system parameters are listed.
  for (TParameterDistribution* d : m_scenario->systemDistributions)
    if (ctlShowAllSystem->isChecked() || d->isPrincipal) rows.push_back(d);
  FillFlatGrid(StringGridSystemParams, rows, Formula);
}

void TFormMCsetup::FillLotGrid() {
  FillFlatGrid(StringGridLotParams, m_scenario->lotDistributions, Formula);
}

// The old value of m_updating is put back at the end, not simply cleared, because Refresh calls
// this with the flag already set and still has a page to switch afterwards.
void TFormMCsetup::RefreshLists() {
  const bool updating = m_updating;
  m_updating = true;
  const std::vector<QTableWidget*> grids{StringGridPartParams, StringGridModelParams,
                                         StringGridUserParams, StringGridSystemParams,
                                         StringGridLotParams};
  std::map<QTableWidget*, int> rows;
  // The rows are noted before any filling, since rebuilding a grid can move its current row. They
  // are kept by number, not by parameter name, so after a filter change the same row may show
  // another parameter.
  for (QTableWidget* grid : grids) rows[grid] = grid->currentRow();
  if (m_scenario) {
    FillPartGrid();
    FillModelGrid();
    FillUserGrid();
    FillSystemGrid();
    FillLotGrid();
  } else {
    for (QTableWidget* grid : grids) ResetGrid(grid, 1);
  }
  // Each grid keeps its current row while it still has it, else starts at its first row.
  for (QTableWidget* grid : grids) {
    const int row = rows[grid];
    // Parameters start at row 1, and -1 means no current cell. With 6 rows a remembered row 4
    // stays 4; with 3 rows a remembered 7 becomes 1; with the single row 0 left the result is -1.
    grid->setCurrentCell(row >= 1 && row < grid->rowCount() ? row
                         : grid->rowCount() > 1        ? 1
                                                       : -1,
                         0);
  }
  m_updating = updating;
}

void TFormMCsetup::ctlShowAllClick() { RefreshLists(); }

// ---------------------------------------------------------------- selecting

void TFormMCsetup::SelectInGrid(QTableWidget* grid) {
  // A null grid leaves the previous selection as it was.
  if (!grid) return;
  m_selectedGrid = grid;
  m_selectedRow = grid->currentRow();
  // Cleared before the search, so a row that matches nothing leaves no parameter selected and the
  // edit button does nothing.
  m_selected = nullptr;
  if (!m_scenario || m_selectedRow < 1) return;
  const Grid kind = KindOf(grid);
  if (kind == Grid::Part || kind == Grid::Model) {
    // The lookup goes by the cell texts, the owner's title in column 0 and the parameter name in
    // column 1, so those texts must equal the names in the scenario.
    m_selectedOwner = Cell(grid, 0, m_selectedRow);
    m_selectedName = Cell(grid, 1, m_selectedRow);
    const std::string owner = m_selectedOwner.toStdString();
    const std::string name = m_selectedName.toStdString();
    const auto& owners =
        kind == Grid::Part ? m_scenario->partDistributions : m_scenario->modelDistributions;
    // The first owner with the title becomes the selected part.
    m_selectedPart = nullptr;
    for (TPartDistribution* p : owners)
      if (p->title == owner) {
        m_selectedPart = p;
        break;
      }
    // The search goes on through later owners of the same title. If two parts share a title and
    // only the second has the parameter, m_selected comes from the second while m_selectedPart is
    // the first.
    for (TPartDistribution* p : owners) {
      if (p->title != owner) continue;
      for (TParameterDistribution* d : p->distributions)
        if (d->paramName == name) {
          m_selected = d;
          return;
        }
    }
    return;
  }
  // These grids have no owner column, so the name is in column 0. The selected owner and part keep
  // their earlier values.
  m_selectedName = Cell(grid, 0, m_selectedRow);
  const std::string name = m_selectedName.toStdString();
  const auto& list = kind == Grid::User     ? m_scenario->userDistributions
                     : kind == Grid::System ? m_scenario->systemDistributions
                                            : m_scenario->lotDistributions;
  for (TParameterDistribution* d : list)
    if (d->paramName == name) {
      m_selected = d;
      return;
    }
}

void TFormMCsetup::StringGridPartParamsClick() { SelectInGrid(StringGridPartParams); }
void TFormMCsetup::StringGridModelParamsClick() { SelectInGrid(StringGridModelParams); }
void TFormMCsetup::StringGridUserParamsClick() { SelectInGrid(StringGridUserParams); }
void TFormMCsetup::StringGridSystemParamsClick() { SelectInGrid(StringGridSystemParams); }
void TFormMCsetup::StringGridLotParamsClick() { SelectInGrid(StringGridLotParams); }

// Switching the page makes the new page's current row the selection, so Edit Distribution acts on
// the grid in view.
void TFormMCsetup::PageControlMC0Change() {
  SelectInGrid(GridOfTab(PageControlMC0->currentWidget()));
}

// ---------------------------------------------------------------- the distribution dialog

bool TFormMCsetup::ShowDialog(TParameterDistribution* target, bool resistors, bool capacitors,
                              bool lot) {
  // The target and the three mode flags are set on every call because the one dialog is reused and
  // would otherwise keep those of the last use. The target may be null when nothing is selected.
  // Only the result 1 counts as confirmed.
  m_dialog->m_target = target;
  m_dialog->m_resistors = resistors;
  m_dialog->m_capacitors = capacitors;
  m_dialog->m_lot = lot;
  return m_dialog->exec() == 1;
}

// The pointer is derived from useLot, lotName and the scenario's lots, so this has to run again
// whenever one of them changes. Without a lot in use, a name or a scenario it becomes null.
void TFormMCsetup::LinkLot(TParameterDistribution& d) const {
  d.lotDist = d.useLot && !d.lotName.empty() && m_scenario
                  ? m_scenario->FindLotDistribution(d.lotName)
                  : nullptr;
}

// Linking comes second because the dialog's values can change which lot the parameter names.
void TFormMCsetup::Apply(TParameterDistribution& d) {
  m_dialog->ApplyTo(&d);
  LinkLot(d);
}

void TFormMCsetup::LMDButtonEditDistributionClick() {
  // A local copy is used because the dialog's callback can run Refresh, which moves m_selected to
  // the part grid's row while the edited parameter must stay the same.
  TParameterDistribution* d = m_selected;
  if (!d) return;
  m_dialog->LoadFrom(d);
  if (ShowDialog(d, false, false, false)) Apply(*d);
}

void TFormMCsetup::SetAllNamed(const char* name, bool resistors) {
  if (!m_scenario) return;
  // The selection is saved because it is replaced for a while below, and because Refresh may reset
  // it during the dialog. It is put back after a cancel as well.
  QTableWidget* grid = m_selectedGrid;
  const int row = m_selectedRow;
  const QString owner = m_selectedOwner, selectedName = m_selectedName;
  TPartDistribution* part = m_selectedPart;
  TParameterDistribution* selected = m_selected;
  // A selected parameter that already has the name supplies the dialog's starting values itself.
  // With a capacitance selected and the resistor button pressed, a resistance is looked for
  // instead. With nothing selected the dialog opens without loading a parameter.
  if (m_selected && m_selected->paramName != name) {
    ForEachPartParameter(*m_scenario, [&](TPartDistribution& p, TParameterDistribution& d) {
      // The part's first parameter of the name; the last part's becomes the representative.
      if (d.paramName == name && p.FindParameter(name) == &d) m_selected = &d;
    });
  }
  if (m_selected) m_dialog->LoadFrom(m_selected);
  if (ShowDialog(m_selected, resistors, !resistors, false)) {
    // The parameters are collected first, so Apply, which can call back into Refresh, does not run
    // within the walk through the array. The show filter plays no part: rows hidden in the grid
    // are changed too.
    std::vector<TParameterDistribution*> named;
    ForEachPartParameter(*m_scenario, [&](TPartDistribution&, TParameterDistribution& d) {
      if (d.paramName == name) named.push_back(&d);
    });
    for (TParameterDistribution* d : named) Apply(*d);
  }
  m_selectedGrid = grid;
  m_selectedRow = row;
  m_selectedOwner = owner;
  m_selectedName = selectedName;
  m_selectedPart = part;
  m_selected = selected;
}

void TFormMCsetup::LMDButtonResistorDistributionsClick() { SetAllNamed("resistance", true); }
void TFormMCsetup::LMDButtonCapacitorDistributionsClick() { SetAllNamed("capacitance", false); }

// Changes the kind only and leaves the tolerance alone, so a parameter with tolerance 5 takes the
// new kind and one with 0 does not. Parts hidden by the filter are included, models are not.
void TFormMCsetup::SetAllKinds(std::uint8_t kind) {
  if (!m_scenario) return;
  ForEachPartParameter(*m_scenario, [kind](TPartDistribution&, TParameterDistribution& d) {
    // A parameter without a tolerance keeps its kind, a list among them.
    if (d.tolerance != 0) d.disttype = kind;
  });
  RefreshLists();
}

void TFormMCsetup::LMDButtonSetExtremesClick() { SetAllKinds(kDistExtremes); }
void TFormMCsetup::LMDButtonSetGaussianClick() { SetAllKinds(kDistGaussian); }

void TFormMCsetup::LMDButtonAddLotDistClick() {
  if (!m_scenario) return;
  // The lot stays outside the scenario until it is confirmed and named; both ways out before that
  // release it.
  auto* lot = new TParameterDistribution;
  m_dialog->LoadFrom(lot);
  if (!ShowDialog(lot, false, false, true)) {
    lot->Release();
    return;
  }
  // The dialog object outlives its closing, so its field can still be read here. "  LotA " becomes
  // "LotA", and a name of spaces alone is refused.
  const QString name = m_dialog->ctlProperty->text().trimmed();
  if (name.isEmpty()) {
    platform::ShowMessage(kLotWithoutName, "Error", platform::Buttons::Ok, platform::Icon::Error);
    lot->Release();
    return;
  }
  // The lot is not in the array yet: the grids need no refresh for it.
  auto changed = std::exchange(m_dialog->m_changed, nullptr);
  m_dialog->ApplyTo(lot);
  m_dialog->m_changed = std::move(changed);
  // The name and the lot mark are set after ApplyTo, so they stand whatever that call writes into
  // the lot.
  lot->paramName = name.toStdString();
  lot->isLot = true;
  // The array's reference is taken before the pointer is stored in it.
  lot->Retain();
  m_scenario->lotDistributions.push_back(lot);
  // Parameters that named the lot before it was there follow it now.
  for (auto* owners : {&m_scenario->partDistributions, &m_scenario->modelDistributions})
    for (TPartDistribution* p : *owners)
      for (TParameterDistribution* d : p->distributions)
        if (d->useLot) LinkLot(*d);
  for (auto* list : {&m_scenario->userDistributions, &m_scenario->systemDistributions})
    for (TParameterDistribution* d : *list)
      if (d->useLot) LinkLot(*d);
  // Only the lot grid is filled again, with its signals muted, so the user stays on the current
  // page and the selection is not moved by the refill.
  const bool updating = m_updating;
  m_updating = true;
  FillLotGrid();
  m_updating = updating;
}

// ---------------------------------------------------------------- restoring and previewing

void TFormMCsetup::LMDButtonRestoreTolerancesFromSchematicClick() {
  if (!m_project || !m_scenario) return;
  // The scenario is first brought into line with the circuit, so the loop below works on its
  // present parts.
  m_project->RefreshScenarioArray(*m_scenario);
  // The circuit's own tolerances as a fresh array takes them; what the user changed goes.
  TScenarioArray fresh;
  m_project->RefreshScenarioArray(fresh);
  ForEachPartParameter(*m_scenario, [&](TPartDistribution& part, TParameterDistribution& d) {
    // Parts are matched by title and parameters by name. Where the fresh array has no counterpart,
    // the parameter keeps its values.
    const TPartDistribution* circuit = fresh.FindPartDistribution(part.title);
    if (!circuit) return;
    const TParameterDistribution* stored = circuit->FindParameter(d.paramName);
    // An acOffset missing from the fresh part takes its settings from that part's dc parameter.
    if (!stored && d.paramName == "acOffset") stored = circuit->FindParameter("dc");
    if (!stored) return;
    // Just these four fields are copied; the parameter's use of a lot and the lot's name are not
    // touched here.
    d.disttype = stored->disttype;
    d.tolerance = stored->tolerance;
    d.isPercentTol = stored->isPercentTol;
    d.group = stored->group;
  });
  RefreshLists();
  // The refresh may have dropped the parameters of parts no longer drawn.
  m_selectedPart = nullptr;
  // SelectInGrid sets the part again only for the part and model grids. When a user, system or lot
  // grid is selected, this search by the remembered title is what replaces the old pointer.
  for (TPartDistribution* p : m_scenario->partDistributions)
    if (Q(p->title) == m_selectedOwner) m_selectedPart = p;
  // Looks the parameter up again, since the old pointer may no longer be valid. Before any
  // selection was made, the part grid is used.
  SelectInGrid(m_selectedGrid ? m_selectedGrid : StringGridPartParams);
}

void TFormMCsetup::LMDButtonCreateScenarioArrayClick() {
  PageControlMC->setCurrentWidget(TabSheetPreview);
  // The preview is more lenient than OK: "12abc" previews 12 iterations here but is refused by
  // IterationCount. Empty text gives 0, so no iteration column is filled.
  const int n = LeadingInteger(EditIterationCount->text());
  // Only parameters that vary get a row. Without a scenario the list is empty.
  const std::vector<PreviewRow> rows =
      m_scenario ? PreviewRows(*m_scenario,
                               [](const TParameterDistribution& d) {
                                 return d.disttype != kDistFixed;
                               })
                 : std::vector<PreviewRow>{};
  StartPreview(StringGridPreview, rows, n);
  for (int j = 0; j < n; ++j) {
    // All five indices follow the iteration number. Iteration 0 passes {0, 0, 0, 0, 0} and goes to
    // column 1, which leaves column 0 free.
    const int indices[5] = {j, j, j, j, j};
    FillPreviewColumn(StringGridPreview, j + 1, rows, m_project, indices);
  }
  NumberPreviewColumns(StringGridPreview);
  // A drawn value's text is exact, so long: each column as wide as its longest.
  StringGridPreview->resizeColumnsToContents();
}

// The strict reading of the count used by OK: digits only, from 1 to kMostIterations, with spaces
// around them allowed. "+5", "1e3" and "0" give no value, while "007" gives 7.
std::optional<int> TFormMCsetup::IterationCount(const QString& text) {
  const QString t = text.trimmed();
  // The length is checked before converting: five digits are at most 99999, which always fits an
  // int. The limit counts characters, so "000012" is refused although its value is small.
  if (t.isEmpty() || t.size() > 5) return std::nullopt;
  for (QChar c : t)
    if (c < '0' || c > '9') return std::nullopt;
  const int n = t.toInt();
  if (n < 1 || n > kMostIterations) return std::nullopt;
  return n;
}

void TFormMCsetup::LMDButtonOKClick() {
  // The count is only checked here and not stored; it remains in the edit field.
  if (!IterationCount(EditIterationCount->text())) {
    platform::ShowMessage(kBadIterationCount, "Error", platform::Buttons::Ok,
                          platform::Icon::Error);
    // OK may have been pressed on the preview page, where the field is hidden, so the set-up page
    // must come up before the field takes the focus.
    PageControlMC->setCurrentWidget(TabSheetSetup);
    EditIterationCount->setFocus();
    return;
  }
  done(1);
}

void TFormMCsetup::LMDButtonBackClick() { PageControlMC->setCurrentWidget(TabSheetSetup); }

}  // namespace zantrax
