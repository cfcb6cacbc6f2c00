/*
 * Runs a modal dialog in which the user picks a model from a database table, and hands the chosen
 * name back as a string. ChooseModelInCategory sets the category, executes the dialog and reads
 * the name it left. Showing the dialog runs FormShow, which opens or requeries the table, binds
 * the grid and then either applies the category filter or just refreshes the current row. The
 * table's current row, shared through the data module, decides which description shows and what
 * Select Model returns.
 */
#include "zantrax/partspanel/SelectModel1.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <string>

#include "PanelSupport.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "zantrax/partsdb/DataMod1.h"
#include "zantrax/projects/AppServices.h"

namespace zantrax {

namespace {

using panel::Q;

QPointer<TSelectModelDialog>& TheModelDialog() {
  static QPointer<TSelectModelDialog> dialog;
  return dialog;
}

}  // namespace

TSelectModelDialog::TSelectModelDialog(QWidget* owner)
    : TChooserDialog(owner, Kind{"Name", "Name", "Models", "[Name] ASC", true, " Model ",
                                 " Filter Model Database ", "&List of Available Models"}) {
  setObjectName("SelectModelDialog");
  setWindowTitle("Select Model");
  LMDListBoxModels = m_list;
  m_list->setObjectName("LMDListBoxModels");
  CmbBxCat1->setPlaceholderText("All Parts");
  for (QComboBox* c : {CmbBxCat2, ComboBoxCat3, ComboBoxCat4})
    c->setPlaceholderText("All Categories");

  Label11 = new QLabel("Selected Model Attributes", this);
  Label11->setObjectName("Label11");
  Label3 = new QLabel(" Model Description ", this);
  Label3->setObjectName("Label3");
  DBText1 = new QLabel(this);
  DBText1->setObjectName("DBText1");
  DBText1->setWordWrap(true);
  m_column->addWidget(Label11);
  m_column->addWidget(Label3);
  m_column->addWidget(DBText1);
  auto* buttons = new QHBoxLayout;
  LMDButton1 = new QPushButton("Select &Model", this);
  LMDButton1->setObjectName("LMDButton1");
  LMDButtonCancel = new QPushButton("&Cancel", this);
  LMDButtonCancel->setObjectName("LMDButtonCancel");
  // QDialog makes its push buttons auto-default, so Enter in a child field could press one of
  // them; turning that off keeps Enter from choosing or cancelling.
  for (QPushButton* b : {LMDButton1, LMDButtonCancel}) b->setAutoDefault(false);
  buttons->addStretch(1);
  buttons->addWidget(LMDButton1);
  buttons->addWidget(LMDButtonCancel);
  m_column->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(m_column);

  connect(LMDButton1, &QPushButton::clicked, this, [this] { LMDButton1Click(); });
  connect(LMDButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
  const int width = static_cast<int>(std::lround(521 * g_displayScale));
  // The layout must be set by now, as sizeHint measures it. At a scale of 1.5 the width is 521 *
  // 1.5 = 781.5, rounded to 782, and the height is at least 450.
  resize(width, std::max(sizeHint().height(), static_cast<int>(std::lround(300 * g_displayScale))));
}

TSelectModelDialog::~TSelectModelDialog() = default;

TADOTable* TSelectModelDialog::Table() const {
  TDataModule1* module = DataModule1();
  return module ? &module->ADOTableSimModels : nullptr;
}

TDataSource* TSelectModelDialog::Source() const {
  TDataModule1* module = DataModule1();
  return module ? &module->DataSource2 : nullptr;
}

void TSelectModelDialog::showEvent(QShowEvent* event) {
  TChooserDialog::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TSelectModelDialog::FormShow() {
  m_selectedName.clear();
  TADOTable* table = Table();
  if (table && Connected()) {
    try {
      TDataModule1& module = *DataModule1();
      if (!module.ADOTableCategory.IsOpen()) module.ADOTableCategory.Open();
      table->m_sort = "[Name] ASC";
      if (table->IsOpen())
        table->Requery();
      else
        table->Open();
    } catch (const std::exception& e) {
      platform::ShowMessage(e.what(), "Error", platform::Buttons::Ok, platform::Icon::Error);
    }
    // Setting a model gives the view a new selection model, so it is set again only when the
    // source differs.
    if (DBGrid2->model() != Source()) DBGrid2->setModel(Source());
  }
  // Category nodes kept from an earlier showing are dropped before the combos are filled anew.
  m_levelNodes.fill(nullptr);
  InitCategoryCombos();
  if (m_applyFilterOnShow) {
    SpdBtnFilterDB->setChecked(true);
    // setChecked does not emit clicked, so the filter handler is called by hand.
    SpdBtnFilterDBClick();
  } else {
    CurrentRowChanged();
  }
}

void TSelectModelDialog::CurrentRowChanged() {
  TChooserDialog::CurrentRowChanged();
  const TADOTable* table = Table();
  const bool row = table && panel::CurrentNumber(*table, "id").has_value();
  DBText1->setText(row ? Q(panel::CurrentText(*table, "Description")) : QString());
  LMDButton1->setEnabled(row);
}

void TSelectModelDialog::SpeedButtonFindClick() {
  TChooserDialog::SpeedButtonFindClick();
  // The next selection sorts by name; the row found stays current.
  if (TADOTable* table = Table()) table->m_sort = "Name ASC";
}

void TSelectModelDialog::LMDListBoxModelsClick() {
  QListWidgetItem* item = LMDListBoxModels->currentItem();
  if (item) LocateListEntry(item->text(), "Model not found");
}

void TSelectModelDialog::LMDButton1Click() {
  const TADOTable* table = Table();
  if (!table || !panel::CurrentNumber(*table, "id")) return;
  // The name comes from the table's current row, not from the list's selection, and must be stored
  // before accept ends exec.
  m_selectedName = std::string(platform::Trim(panel::CurrentText(*table, "Name")));
  accept();
}

std::string ChooseModelInCategory(int categoryId) {
  TDataModule1* module = DataModule1();
  if (!module || !module->IsConnected()) return {};
  auto dialog = std::make_unique<TSelectModelDialog>();
  TheModelDialog() = dialog.get();
  dialog->m_categoryId = categoryId;
  // FormShow reads this when exec shows the dialog, so it has to be set before exec.
  dialog->m_applyFilterOnShow = true;
  const bool chosen = dialog->exec() == QDialog::Accepted;
  std::string name = chosen ? dialog->m_selectedName : std::string();
  // The name was copied out above, since the dialog's member goes with it; the QPointer in
  // TheModelDialog then turns null by itself.
  dialog.reset();
  return name;
}

TSelectModelDialog* SelectModelDialog() { return TheModelDialog(); }

}  // namespace zantrax
