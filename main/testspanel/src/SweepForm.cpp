// The sweep set-up form: its pages, the five parameter grids with their filters, selection,
// and the sweep list with its levels, moves and removals.
#include "zantrax/testspanel/SweepForm.h"
#include "PanelSupport.h"
#include "ParameterGrids.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <vector>

#include "platform/Text.h"
#include "zantrax/analyses/simulate.h"
#include "zantrax/instrument_views/InputOld.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/scenarios/ParameterDistribution.h"
#include "zantrax/scenarios/ScenarioArray.h"

namespace zantrax {
namespace {

using testspanel::Q;
using namespace testspanel;
// Builds the sweep form and keeps its five parameter grids, the sweep list and the scenario's
// levels in step. RefreshLists redraws everything from the scenario: each fill function queues the
// swept parameters it meets, and PlacePending then gives them rows by level, level n standing in
// row n + 1. Edits to the list change levels or kinds in the scenario and refresh again. The list
// stores no pointers, so a row is turned back into its parameter from its class and name texts.
// While m_updating is set, changes of cell or tab made by the code do not count as a user's
// selection.
std::string S(const QString& text) { return text.toStdString(); }

// Parameters that are not swept get an empty formula cell, so a filled one marks the swept rows in
// the grids.
QString SweepFormula(const TParameterDistribution& d) {
  return d.IsSweepKind() ? Q(d.GetDescription()) : QString();
}

// These texts are both shown in the list and used to find a row's parameter again:
// FindSweepRowParameter compares them in lower case with its own literals, so a change here needs
// the same change there.
constexpr const char* kClassPart = "Part Param";
constexpr const char* kClassModelName = "ModelName";
constexpr const char* kClassModel = "Model Param";
constexpr const char* kClassUser = "User param";
constexpr const char* kClassSystem = "System param";

}  // namespace

TFormSweepSetup::TFormSweepSetup(QWidget* parent) : QDialog(parent) {
  setObjectName("FormSweepSetup");
  setWindowTitle("Setup Sweep");
  auto* outer = new QVBoxLayout(this);
  PageControlSweep = new QTabWidget(this);
  PageControlSweep->setObjectName("PageControlSweep");
  // With the tab bar hidden, the user cannot switch between set-up and preview directly; the code
  // sets the page.
  PageControlSweep->tabBar()->hide();
  outer->addWidget(PageControlSweep);
  BuildSetupPage();
  BuildPreviewPage();
  resize(kDesignWidth, kDesignHeight);
}

TFormSweepSetup::~TFormSweepSetup() {
  m_tabOfParam.clear();
  m_rowOfParam.clear();
}

void TFormSweepSetup::BuildSetupPage() {
  TabSheetSetup = new QWidget;
  TabSheetSetup->setObjectName("TabSheetSetup");
  PageControlSweep->addTab(TabSheetSetup, "Setup");
  auto* page = new QGridLayout(TabSheetSetup);

  PageControlSweep0 = new QTabWidget(TabSheetSetup);
  PageControlSweep0->setObjectName("PageControlSweep0");
  // A tab with its grid and a row of show buttons above it.
  auto tab = [this](const char* name, const char* caption, QTableWidget* grid,
                    std::initializer_list<std::pair<QRadioButton**, const char*>> shows) {
    auto* sheet = new QWidget;
    sheet->setObjectName(name);
    auto* column = new QVBoxLayout(sheet);
    auto* row = new QHBoxLayout;
    auto* group = new QButtonGroup(sheet);
    // Each pair carries the address of the member that receives the button. The model name tab
    // passes an empty list and so has no show buttons.
    for (const auto& [field, text] : shows) {
      auto* radio = new QRadioButton(text, sheet);
      *field = radio;
      group->addButton(radio);
      row->addWidget(radio);
      // ctlShowAllClick, ctlShowAllModelClick, ctlShowFewUserClick, ctlShowAllSystemClick.
      connect(radio, &QRadioButton::clicked, this, [this, grid] {
        // A show button changes which rows exist, so the grids are rebuilt first and the selection
        // is then read from the current row that results.
        RefreshLists();
        SelectInGrid(grid);
      });
    }
    row->addStretch();
    column->addLayout(row);
    // The grids are created without a parent; from here on the sheet owns them and deletes them.
    grid->setParent(sheet);
    column->addWidget(grid);
    PageControlSweep0->addTab(sheet, caption);
    return sheet;
  };
  StringGridPartParams = NewGrid("StringGridPartParams",
                                 {"Part", "Param", "Description", "Base Value", "Formula"}, nullptr);
  StringGridModelNames =
      NewGrid("StringGridModelNames", {"Part", "Model Name", "Base Value", "Formula"}, nullptr);
  StringGridModelParams = NewGrid(
      "StringGridModelParams", {"Model", "Param", "Description", "Base Value", "Formula"}, nullptr);
  StringGridUserParams =
      NewGrid("StringGridUserParams", {"Param", "Description", "Base Value", "Formula"}, nullptr);
  StringGridSystemParams =
      NewGrid("StringGridSystemParams", {"Param", "Description", "Base Value", "Formula"}, nullptr);
  TabSheetPartParam = tab("TabSheetPartParam", "Part Parameters", StringGridPartParams,
                          {{&ctlShowAll, "All"}, {&ctlShowSome, "Some"}, {&ctlShowFew, "Few"}});
  TabSheetModelName = tab("TabSheetModelName", "Part Model Names", StringGridModelNames, {});
  TabSheetModelParam =
      tab("TabSheetModelParam", "Model Parameters", StringGridModelParams,
          {{&ctlShowFewModel, "Few"}, {&ctlShowSomeModel, "Some"}, {&ctlShowAllModel, "All"}});
  TabSheetUserParam = tab("TabSheetUserParam", "User Parameters", StringGridUserParams,
                          {{&ctlShowAllUser, "All"}, {&ctlShowFewUser, "Few"}});
  TabSheetSystemParam = tab("TabSheetSystemParam", "System Parameters", StringGridSystemParams,
                            {{&ctlShowAllSystem, "All"}, {&ctlShowFewSystem, "Few"}});
  // setChecked does not emit clicked, so this runs no RefreshLists. That matters because the sweep
  // list and the edit panel do not exist yet at this point.
  for (QRadioButton* few : {ctlShowFew, ctlShowFewModel, ctlShowFewUser, ctlShowFewSystem})
    few->setChecked(true);
  ctlShowAll->setObjectName("ctlShowAll");
  ctlShowSome->setObjectName("ctlShowSome");
  ctlShowFew->setObjectName("ctlShowFew");
  ctlShowFewModel->setObjectName("ctlShowFewModel");
  ctlShowSomeModel->setObjectName("ctlShowSomeModel");
  ctlShowAllModel->setObjectName("ctlShowAllModel");
  ctlShowAllUser->setObjectName("ctlShowAllUser");
  ctlShowFewUser->setObjectName("ctlShowFewUser");
  ctlShowAllSystem->setObjectName("ctlShowAllSystem");
  ctlShowFewSystem->setObjectName("ctlShowFewSystem");
  page->addWidget(PageControlSweep0, 0, 0);
  // Connected after the tabs were added, because QTabWidget reports a change when it receives its
  // first tab, and the selection code needs the edit panel, which is built further down.
  connect(PageControlSweep0, &QTabWidget::currentChanged, this, [this] {
    if (!m_updating) PageControlSweep0Change();
  });
  for (QTableWidget* grid : {StringGridPartParams, StringGridModelNames, StringGridModelParams,
                             StringGridUserParams, StringGridSystemParams}) {
    // Clicking the row that is already current changes no cell, yet it must make this grid the
    // active one again, for example after a click in another list.
    connect(grid, &QTableWidget::cellClicked, this, [this, grid] {
      if (!m_updating) SelectInGrid(grid);
    });
    // This catches moves by keyboard. Moving between columns of the same row is ignored, since the
    // parameter stays the same.
    connect(grid, &QTableWidget::currentCellChanged, this,
            [this, grid](int row, int, int previous, int) {
              if (!m_updating && row != previous) SelectInGrid(grid);
            });
  }

  // The sweep list with its buttons.
  auto* sweepBox = new QWidget(TabSheetSetup);
  auto* sweepColumn = new QVBoxLayout(sweepBox);
  sweepColumn->setContentsMargins(0, 0, 0, 0);
  Label1 = new QLabel("Active Sweep Parameters", sweepBox);
  Label1->setObjectName("Label1");
  sweepColumn->addWidget(Label1);
  StringGridSweepParams = NewGrid("StringGridSweepParams",
                                  {"Param Class", "Param Name", "Description", "Iterations"},
                                  sweepBox);
  sweepColumn->addWidget(StringGridSweepParams);
  // Only real clicks are connected here. The move buttons set the current cell themselves, and
  // that must not switch the parameter tab.
  connect(StringGridSweepParams, &QTableWidget::cellClicked, this,
          [this](int row, int) { StringGridSweepParamsClick(row); });
  auto* moves = new QHBoxLayout;
  auto button = [this](const char* name, const char* text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Push buttons in a QDialog are auto-default otherwise, and Enter pressed in an edit would
    // trigger one of them.
    b->setAutoDefault(false);
    return b;
  };
  ButtonMoveUp = button("ButtonMoveUp", "Move Up", sweepBox);
  ButtonMoveDown = button("ButtonMoveDown", "Move Down", sweepBox);
  LMDButtonDeleteDistribution = button("LMDButtonDeleteDistribution", "Remove Parameter", sweepBox);
  LMDButtonEditDistribution2 = button("LMDButtonEditDistribution2", "Edit Distribution", sweepBox);
  LMDButtonEditDistribution2->hide();
  LMDButtonEditDistribution2->setEnabled(false);
  for (QPushButton* b : {ButtonMoveUp, ButtonMoveDown, LMDButtonDeleteDistribution})
    moves->addWidget(b);
  moves->addStretch();
  sweepColumn->addLayout(moves);
  page->addWidget(sweepBox, 1, 0);
  connect(ButtonMoveUp, &QPushButton::clicked, this, [this] { ButtonMoveUpClick(); });
  connect(ButtonMoveDown, &QPushButton::clicked, this, [this] { ButtonMoveDownClick(); });
  connect(LMDButtonDeleteDistribution, &QPushButton::clicked, this,
          [this] { LMDButtonDeleteDistributionClick(); });

  auto* panel = new QWidget(TabSheetSetup);
  BuildEditPanel(panel);
  // The edit panel spans the rows of both the grids and the sweep list; the closing buttons take
  // row 2 across both columns.
  page->addWidget(panel, 0, 1, 2, 1);

  auto* closing = new QHBoxLayout;
  LMDButtonCreateScenarioArray =
      button("LMDButtonCreateScenarioArray", "Preview Scenario Array", TabSheetSetup);
  LMDButtonOK = button("LMDButtonOK", "&Ok", TabSheetSetup);
  LMDButton8 = button("LMDButton8", "&Cancel", TabSheetSetup);
  closing->addWidget(LMDButtonCreateScenarioArray);
  closing->addStretch();
  closing->addWidget(LMDButtonOK);
  closing->addWidget(LMDButton8);
  page->addLayout(closing, 2, 0, 1, 2);
  page->setRowStretch(0, 3);
  page->setRowStretch(1, 2);
  page->setColumnStretch(0, 3);
  page->setColumnStretch(1, 2);
  connect(LMDButtonCreateScenarioArray, &QPushButton::clicked, this,
          [this] { LMDButtonCreateScenarioArrayClick(); });
  connect(LMDButtonOK, &QPushButton::clicked, this, [this] { LMDButtonOKClick(); });
  // The result 2 is neither Accepted (1) nor Rejected (0), so neither the accepted nor the
  // rejected signal is sent, and a caller can tell this button from closing the form with Escape.
  connect(LMDButton8, &QPushButton::clicked, this, [this] { done(2); });
}

// Runs at each show event, so a form that is shown again rereads the scenario and returns to the
// part parameters.
void TFormSweepSetup::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

// ---------------------------------------------------------------- lifecycle

void TFormSweepSetup::FormShow() {
  for (TFrameInputOld* f : {FrameInputOldStart, FrameInputOldEnd}) {
    f->m_allowZero = true;
    f->m_allowNegative = true;
  }
  // The step accepts negative numbers as well, but its m_allowZero is left as it was, unlike that
  // of the two ends.
  FrameInputOldStep->m_allowNegative = true;
  // The order matters: UpdateLevelCounts reads the rows of the sweep list, which RefreshLists has
  // to write first.
  RefreshLists();
  UpdateLevelCounts();
  // The guard keeps the two page changes from selecting anything; the call at the end then selects
  // once, with everything in place.
  m_updating = true;
  PageControlSweep->setCurrentWidget(TabSheetSetup);
  PageControlSweep0->setCurrentWidget(TabSheetPartParam);
  m_updating = false;
  SelectInGrid(StringGridPartParams);
}

void TFormSweepSetup::PageControlSweep0Change() {
  // Should the tab be none of the five, GridOfTab gives null and SelectInGrid leaves the selection
  // alone.
  SelectInGrid(GridOfTab(PageControlSweep0->currentWidget()));
}

TFormSweepSetup::Grid TFormSweepSetup::KindOf(const QTableWidget* grid) const {
  if (grid == StringGridPartParams) return Grid::Part;
  if (grid == StringGridModelNames) return Grid::ModelName;
  if (grid == StringGridModelParams) return Grid::Model;
  if (grid == StringGridUserParams) return Grid::User;
  if (grid == StringGridSystemParams) return Grid::System;
  // The sweep list also ends up here, so FindSelected finds no parameter while that list is the
  // active grid.
  return Grid::None;
}

QTableWidget* TFormSweepSetup::GridOfTab(QWidget* tab) const {
  if (tab == TabSheetPartParam) return StringGridPartParams;
  if (tab == TabSheetModelName) return StringGridModelNames;
  if (tab == TabSheetModelParam) return StringGridModelParams;
  if (tab == TabSheetUserParam) return StringGridUserParams;
  if (tab == TabSheetSystemParam) return StringGridSystemParams;
  return nullptr;
}

// ---------------------------------------------------------------- the grids

void TFormSweepSetup::Remember(const QString& key, QWidget* tab, int row) {
  // StringGridSweepParamsClick looks these maps up by GetQualifiedName, so a key must be spelled
  // exactly as that method spells it. A key stored twice keeps the later tab and row.
  m_tabOfParam[key] = tab;
  m_rowOfParam[key] = row;
}

void TFormSweepSetup::ClearSweepList() {
  StringGridSweepParams->clearContents();
  StringGridSweepParams->setColumnCount(4);
  // The title row and one empty row, which the first swept parameter fills; without any, the list
  // still shows a blank line.
  ResetGrid(StringGridSweepParams, 2);
}

void TFormSweepSetup::PlaceSwept(TParameterDistribution& d, const char* classText,
                                 const QString& name) {
  // Parameters are only queued here, because a row can be given out fairly once all five fill
  // functions have reported theirs. The queue holds plain pointers into the scenario until
  // PlacePending empties it.
  m_pending.push_back({&d, classText, name});
}

void TFormSweepSetup::PlacePending() {
  QTableWidget* list = StringGridSweepParams;
  // Parameters that already have a level choose their rows first, so a new one with a negative
  // level cannot take the row of an older one. The stable form keeps the order of the grids within
  // both halves.
  std::stable_partition(m_pending.begin(), m_pending.end(),
                        [](const Pending& p) { return p.d->level >= 0; });
  for (const Pending& p : m_pending) {
    TParameterDistribution& d = *p.d;
    // Level n asks for row n + 1, and the loop below moves on to the next free row. With levels
    // -1, 0 and 0 queued, the two zeros get rows 1 and 2, and the new parameter starts at row 1
    // and ends in row 3.
    int row = d.level < 0 ? 1 : d.level + 1;
    while (row < list->rowCount() && !Cell(list, 1, row).isEmpty()) ++row;
    // The level is written back from the row really taken, so the example ends with levels 0, 1
    // and 2. The move and remove buttons rely on level being row - 1.
    d.level = row - 1;
    // The list grows as needed. A lone parameter at level 3 goes to row 4 and leaves rows 1 to 3
    // empty until UpdateLevelCounts closes the gap.
    if (list->rowCount() <= row) list->setRowCount(row + 1);
    SetCell(list, 0, row, p.classText);
    SetCell(list, 1, row, p.name);
    SetCell(list, 2, row, Q(d.GetDescription()));
    SetCell(list, 3, row, QString::number(d.GetValueCount()));
  }
  m_pending.clear();
}

ShowFilter TFormSweepSetup::PartShowFilter() const {
  return ctlShowAll->isChecked() ? ShowFilter::All
         : ctlShowSome->isChecked() ? ShowFilter::Some
                                    : ShowFilter::Few;
}

void TFormSweepSetup::FillPartGrid() {
  std::vector<Listed> rows;
  for (TPartDistribution* part : m_scenario->partDistributions)
    for (TParameterDistribution* d : part->distributions) {
      // Model names have a tab of their own, and parameters that are not inputs are left out
      // altogether.
      if (d->paramtype == kParamModelName || !d->isInput) continue;
      // Must come before the name is used below: this call may rename "dc" to "acOffset", and the
      // list row has to carry the new name to be found again.
      if (!PassesAnalysisFilters(m_project, *d)) continue;
      if (d->IsSweepKind()) PlaceSwept(*d, kClassPart, Q(part->title + "." + d->paramName));
      // The show filter affects the grid alone. A swept parameter has been queued above and stays
      // in the sweep list even when its row here is hidden.
      if (PassesShowFilter(PartShowFilter(), *d)) rows.push_back({part, d});
    }
  // Rows are remembered from the callback because FillOwnerGrid sorts them, so their final numbers
  // are not known before.
  FillOwnerGrid(StringGridPartParams, std::move(rows), SweepFormula, [this](const Listed& l, int r) {
    Remember(Q(l.owner->title + "." + l.d->paramName), TabSheetPartParam, r);
  });
}

void TFormSweepSetup::FillModelNameGrid() {
  std::vector<Listed> rows;
  for (TPartDistribution* part : m_scenario->partDistributions)
    for (TParameterDistribution* d : part->distributions) {
      if (d->paramtype != kParamModelName) continue;
      // The part's title is enough as a name here, as the lookup for this class asks the part for
      // its parameter "model".
      if (d->IsSweepKind()) PlaceSwept(*d, kClassModelName, Q(part->title));
      rows.push_back({part, d});
    }
  // Its own columns: the model name has no description.
  std::stable_sort(rows.begin(), rows.end(), [](const Listed& a, const Listed& b) {
    // The same ordering as in FillOwnerGrid, so a part keeps its relative place when the user
    // changes tabs.
    return platform::AsciiLower(a.owner->title + a.d->paramName) <
           platform::AsciiLower(b.owner->title + b.d->paramName);
  });
  ResetGrid(StringGridModelNames, static_cast<int>(rows.size()) + 1);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    const TParameterDistribution& d = *rows[i].d;
    SetCell(StringGridModelNames, 0, r, Q(rows[i].owner->title));
    SetCell(StringGridModelNames, 1, r, Q(d.paramName));
    SetCell(StringGridModelNames, 2, r, BaseText(d));
    SetCell(StringGridModelNames, 3, r, SweepFormula(d));
    Remember(Q(rows[i].owner->title + "." + d.paramName), TabSheetModelName, r);
  }
}

void TFormSweepSetup::FillModelGrid() {
  std::vector<Listed> rows;
  const ShowFilter filter = ctlShowAllModel->isChecked()    ? ShowFilter::All
                            : ctlShowSomeModel->isChecked() ? ShowFilter::Some
                                                            : ShowFilter::Few;
  for (TPartDistribution* model : m_scenario->modelDistributions)
    for (TParameterDistribution* d : model->distributions) {
      if (!d->isInput) continue;
      // Queued ahead of the filter, as for the parts, so Few and Some never drop a swept parameter
      // from the sweep list.
      if (d->IsSweepKind()) PlaceSwept(*d, kClassModel, Q(model->title + "." + d->paramName));
      if (PassesShowFilter(filter, *d)) rows.push_back({model, d});
    }
  FillOwnerGrid(StringGridModelParams, std::move(rows), SweepFormula, [this](const Listed& l, int r) {
    Remember(Q(l.owner->title + "." + l.d->paramName), TabSheetModelParam, r);
  });
}

void TFormSweepSetup::FillUserGrid() {
  for (TParameterDistribution* d : m_scenario->userDistributions)
    if (d->IsSweepKind()) PlaceSwept(*d, kClassUser, Q(d->paramName));
  FillFlatGrid(StringGridUserParams, m_scenario->userDistributions, SweepFormula,
               [this](TParameterDistribution& d, int r) {
                 Remember(Q(d.paramName), TabSheetUserParam, r);
               });
}

void TFormSweepSetup::FillSystemGrid() {
  std::vector<TParameterDistribution*> rows;
  for (TParameterDistribution* d : m_scenario->systemDistributions) {
    if (d->IsSweepKind()) PlaceSwept(*d, kClassSystem, Q(d->paramName));
    // Few means principal here, whereas the part and model grids take it to mean primary.
    if (ctlShowAllSystem->isChecked() || d->isPrincipal) rows.push_back(d);
  }
  FillFlatGrid(StringGridSystemParams, rows, SweepFormula, [this](TParameterDistribution& d, int r) {
    Remember(Q(d.paramName), TabSheetSystemParam, r);
  });
}

void TFormSweepSetup::RefreshLists() {
  // The former state is restored at the end rather than set to false, so a caller that has already
  // raised the guard keeps it.
  const bool updating = m_updating;
  m_updating = true;
  // The current rows are noted before the grids are cleared, as resetting the contents and row
  // count can lose them.
  std::map<QTableWidget*, int> rows;
  for (QTableWidget* grid : {StringGridPartParams, StringGridModelNames, StringGridModelParams,
                             StringGridUserParams, StringGridSystemParams})
    rows[grid] = grid->currentRow();
  // Row numbers from the last fill are stale once a filter or level has changed, so both maps are
  // built anew by the fill functions.
  m_tabOfParam.clear();
  m_rowOfParam.clear();
  ClearSweepList();
  if (m_scenario) {
    FillPartGrid();
    FillModelNameGrid();
    FillModelGrid();
    FillUserGrid();
    FillSystemGrid();
    // Must follow all five fills; placing earlier would hand out rows before every level is known.
    PlacePending();
  } else {
    for (QTableWidget* grid : {StringGridPartParams, StringGridModelNames, StringGridModelParams,
                               StringGridUserParams, StringGridSystemParams})
      ResetGrid(grid, 1);
  }
  // Each grid keeps its current row while it still has it, else starts at its first
  // parameter row, as a grid with a fixed row does.
  for (QTableWidget* grid : {StringGridPartParams, StringGridModelNames, StringGridModelParams,
                             StringGridUserParams, StringGridSystemParams}) {
    const int row = rows.count(grid) ? rows[grid] : -1;
    // Row 7 is kept in a grid that still has 8 rows or more, but becomes row 1 in one with 5. With
    // just the title row left there is no current cell (-1), which SelectInGrid takes as no
    // selection.
    grid->setCurrentCell(row >= 1 && row < grid->rowCount() ? row
                         : grid->rowCount() > 1        ? 1
                                                       : -1,
                         0);
  }
  m_updating = updating;
}

// ---------------------------------------------------------------- the sweep list

TParameterDistribution* TFormSweepSetup::FindSweepRowParameter(const QString& classText,
                                                              const QString& name) {
  if (!m_scenario) return nullptr;
  // Compared in lower case, so "Part Param" from the list meets "part param" below. The empty
  // class text of a blank row matches nothing and gives null.
  const std::string kind = platform::AsciiLower(S(classText));
  const std::string whole = S(name);
  // The first dot separates owner and parameter: "R1.tc" gives "R1" and "tc", and "R1.a.b" gives
  // "R1" and "a.b". Without a dot the whole text is the owner and the parameter is empty.
  const std::size_t dot = whole.find('.');
  const std::string owner = dot == std::string::npos ? whole : whole.substr(0, dot);
  const std::string param = dot == std::string::npos ? std::string() : whole.substr(dot + 1);
  if (kind == "part param" || kind == "part model") {
    TPartDistribution* part = m_scenario->FindPartDistribution(owner);
    return part ? part->FindParameter(param) : nullptr;
  }
  if (kind == "modelname") {
    // The uncut name is used, so a part title that itself holds a dot is still found.
    TPartDistribution* part = m_scenario->FindPartDistribution(whole);
    return part ? part->FindParameter("model") : nullptr;
  }
  if (kind == "model param") {
    TPartDistribution* model = m_scenario->FindModelDistribution(owner);
    if (!model) return nullptr;
    for (TParameterDistribution* d : model->distributions) {
      // Set on each parameter passed on the way, so the one returned carries the title of its
      // model.
      d->partName = model->title;
      if (platform::IEquals(d->paramName, param)) return d;
    }
    return nullptr;
  }
  if (kind == "user param") return m_scenario->FindUserDistribution(whole);
  if (kind == "system param") return m_scenario->FindSystemDistribution(whole);
  return nullptr;
}

void TFormSweepSetup::UpdateLevelCounts() {
  if (!m_scenario) return;
  std::vector<TParameterDistribution*> swept;
  // Starts below the titles. Blank rows and rows whose parameter is no longer found are skipped,
  // which is how gaps between levels disappear.
  for (int row = 1; row < StringGridSweepParams->rowCount(); ++row) {
    TParameterDistribution* d = FindSweepRowParameter(Cell(StringGridSweepParams, 0, row),
                                                      Cell(StringGridSweepParams, 1, row));
    if (d && d->IsSweepKind()) swept.push_back(d);
  }
  // Dense from level 0 in the list's order: the runner meets no level without a parameter.
  bool moved = false;
  // Cleared first, so levels that are no longer in use do not keep an old count.
  m_scenario->scenarioCount.fill(0);
  for (std::size_t i = 0; i < swept.size(); ++i) {
    // The index is capped at the last slot so that the write into scenarioCount stays within the
    // table.
    const int level = std::min(static_cast<int>(i), TScenarioArray::kCountSlots - 1);
    if (swept[i]->level != level) moved = true;
    swept[i]->level = level;
    m_scenario->scenarioCount[static_cast<std::size_t>(level)] = swept[i]->GetValueCount();
  }
  // Parameters at levels 1 and 4 become 0 and 1 but still stand in rows 2 and 5, so the list is
  // redrawn. RefreshLists does not call back here, so this cannot recurse.
  if (moved) RefreshLists();
}

void TFormSweepSetup::StringGridSweepParamsClick(int row) {
  if (row < 1) return;
  TParameterDistribution* d = FindSweepRowParameter(Cell(StringGridSweepParams, 0, row),
                                                    Cell(StringGridSweepParams, 1, row));
  if (!d) return;
  const QString key = Q(d->GetQualifiedName());
  auto tab = m_tabOfParam.find(key);
  // Only parameters shown in a grid were remembered. One hidden by a show filter has no tab to go
  // to, and the click then does nothing.
  if (tab == m_tabOfParam.end()) return;
  QTableWidget* grid = GridOfTab(tab->second);
  // The guard stops the tab change from selecting by itself; the explicit SelectInGrid that
  // follows does it once.
  m_updating = true;
  PageControlSweep0->setCurrentWidget(tab->second);
  m_updating = false;
  SelectInGrid(grid);
  auto at = m_rowOfParam.find(key);
  // The tab is now open at its former row; this moves it to the clicked parameter and selects
  // again, so the edit panel ends up on that one.
  if (at != m_rowOfParam.end() && at->second < grid->rowCount()) {
    m_updating = true;
    grid->setCurrentCell(at->second, 0);
    m_updating = false;
    SelectInGrid(grid);
  }
}

void TFormSweepSetup::ButtonMoveUpClick() {
  QTableWidget* list = StringGridSweepParams;
  const int row = list->currentRow();
  // Row 0 holds the titles and row 1 is already at the top.
  if (row < 2) return;
  TParameterDistribution* above = FindSweepRowParameter(Cell(list, 0, row - 1), Cell(list, 1, row - 1));
  TParameterDistribution* current = FindSweepRowParameter(Cell(list, 0, row), Cell(list, 1, row));
  // Both must be found before either level is touched, or two parameters could end up on one
  // level.
  if (!above || !current) return;
  // Neighbouring rows differ by one level, so this swaps them: from row 3, the current parameter
  // goes from level 2 to 1 and the one above from 1 to 2. The refresh then draws them in the new
  // order.
  ++above->level;
  --current->level;
  RefreshLists();
  // The selection follows the moved parameter, so pressing the button again moves it further.
  list->setCurrentCell(row - 1, 0);
}

void TFormSweepSetup::ButtonMoveDownClick() {
  QTableWidget* list = StringGridSweepParams;
  const int row = list->currentRow();
  // Nothing to do for the titles, for no selection (-1) or for the last row.
  if (row < 1 || row + 1 >= list->rowCount()) return;
  TParameterDistribution* below = FindSweepRowParameter(Cell(list, 0, row + 1), Cell(list, 1, row + 1));
  TParameterDistribution* current = FindSweepRowParameter(Cell(list, 0, row), Cell(list, 1, row));
  if (!below || !current) return;
  --below->level;
  ++current->level;
  RefreshLists();
  list->setCurrentCell(row + 1, 0);
}

void TFormSweepSetup::RemoveSweepRow(int row) {
  QTableWidget* list = StringGridSweepParams;
  if (row < 1 || row >= list->rowCount()) return;
  if (TParameterDistribution* d = FindSweepRowParameter(Cell(list, 0, row), Cell(list, 1, row))) {
    // The parameter stays in the scenario; it goes back to the fixed kind and loses its list of
    // values.
    d->disttype = kDistFixed;
    d->valueList.clear();
  }
  // The rows below move up by one. Row r has level r - 1 and gets r - 2: after removing row 2 of
  // 4, rows 3 and 4 go from levels 2 and 3 to 1 and 2.
  for (int below = row + 1; below < list->rowCount(); ++below)
    if (TParameterDistribution* d =
            FindSweepRowParameter(Cell(list, 0, below), Cell(list, 1, below)))
      d->level = below - 2;
  // Cleared after the loop, because the lookups above read the class and name out of these very
  // cells.
  ClearSweepList();
  RefreshLists();
}

void TFormSweepSetup::LMDButtonDeleteDistributionClick() {
  const int row = StringGridSweepParams->currentRow();
  // The edit panel stores nothing until a parameter grid is chosen again.
  m_activeGrid = StringGridSweepParams;
  m_selectedRow = row;
  // The refresh in here moves current cells under the guard, so the sweep list set above is still
  // the active grid afterwards.
  RemoveSweepRow(row);
}

// ---------------------------------------------------------------- selecting

TParameterDistribution* TFormSweepSetup::FindSelected(QTableWidget* grid, int row) {
  // A row of -1, meaning no current cell, ends here before any cell is read.
  if (!m_scenario || !grid || row < 0) return nullptr;
  switch (KindOf(grid)) {
    case Grid::Part:
      return m_scenario->FindPartParameter(S(Cell(grid, 0, row)), S(Cell(grid, 1, row)));
    case Grid::ModelName:
      return m_scenario->FindPartParameter(S(Cell(grid, 0, row)), S(Cell(grid, 1, row)));
    case Grid::Model:
      // Joins both columns with a dot to reuse the model search of the sweep list, which ignores
      // case in the parameter name.
      return FindSweepRowParameter(kClassModel, Cell(grid, 0, row) + "." + Cell(grid, 1, row));
    case Grid::User:
      return m_scenario->FindUserDistribution(S(Cell(grid, 0, row)));
    case Grid::System:
      return m_scenario->FindSystemDistribution(S(Cell(grid, 0, row)));
    case Grid::None:
      break;
  }
  return nullptr;
}

void TFormSweepSetup::SelectInGrid(QTableWidget* grid) {
  if (!grid) return;
  m_activeGrid = grid;
  m_selectedRow = grid->currentRow();
  // Without a current row the old parameter is dropped, so later edits cannot reach it; the panel
  // is not redrawn in this case.
  if (m_selectedRow < 0) {
    m_selected = nullptr;
    return;
  }
  const Grid kind = KindOf(grid);
  // User and system parameters have no owner and their name is in column 0; the other grids have
  // the owner there and the name in column 1.
  if (kind == Grid::User || kind == Grid::System) {
    m_selectedOwner.clear();
    m_selectedName = Cell(grid, 0, m_selectedRow);
  } else {
    m_selectedOwner = Cell(grid, 0, m_selectedRow);
    m_selectedName = Cell(grid, 1, m_selectedRow);
  }
  m_selected = FindSelected(grid, m_selectedRow);
  // A model name can only be swept over a list of names, so the range choice is disabled and the
  // list choice gets another caption.
  const bool models = kind == Grid::ModelName;
  RadioButtonValues->setText(models ? "Model List" : "Values List");
  RadioButtonSweep->setEnabled(!models);
  // The list is rebuilt from the stored values on each selection, so names of the part chosen
  // before do not linger.
  if (models && m_selected) {
    ListBoxModels->clear();
    for (const CValue& v : m_selected->valueList) ListBoxModels->addItem(Q(v.m_text));
    EditModelOriginal->setText(BaseText(*m_selected));
  }
  // Comes last, once the selected parameter and the state of the buttons are settled.
  ShowParameter();
}

}  // namespace zantrax
