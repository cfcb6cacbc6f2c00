#pragma once
// The model chooser "Select Model": finds a simulation model (a row of the "SimModels" table,
// through the data module's ADOTableSimModels and DataSource2) as TChooserDialog does and
// returns its name. A new dialog serves each use (ChooseModelInCategory); a keyword typed
// alone does not change the list until the name, the manufacturer, a level list or the
// filter button changes.
#include "zantrax/partspanel/ChooserDialog.h"

namespace zantrax {

class TSelectModelDialog final : public TChooserDialog {
 public:
  explicit TSelectModelDialog(QWidget* owner = nullptr);
  ~TSelectModelDialog() override;

  void FormShow();
  void SpeedButtonFindClick() override;
  void LMDListBoxModelsClick();
  void ListClick() override { LMDListBoxModelsClick(); }
  void LMDButton1Click();

  QListWidget* LMDListBoxModels = nullptr;
  QLabel *Label3 = nullptr, *DBText1 = nullptr, *Label11 = nullptr;
  QPushButton *LMDButton1 = nullptr, *LMDButtonCancel = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  TADOTable* Table() const override;
  TDataSource* Source() const override;
  void CurrentRowChanged() override;
  bool KeywordRunsFilter() const override { return false; }
};

// The model chosen in the dialog opened on the category, with its filter applied at once; empty
// when cancelled or without an open parts database. The dialog is made for this use, kept as
// SelectModelDialog while shown, and deleted.
std::string ChooseModelInCategory(int categoryId);
// The dialog while ChooseModelInCategory shows it; null otherwise.
TSelectModelDialog* SelectModelDialog();

}  // namespace zantrax
