#pragma once
// "Select Simulation Model" of the library editor: the schematic control's dialog body
// (skemora::CSelectSimModelDlg) over the application's SimModels rows, with the editor's
// filter, restore and buttons. By mode:
//   0 "Select Model": Edit, Select; Select and a double click end with OK
//   1 "Select Model to Edit": Edit, Duplicate; Select and a double click edit
//   3 Delete (a double click deletes); 4 Duplicate (a double click does nothing);
//   6 Delete, Edit, Duplicate, New Model (a double click edits); other modes no buttons.
// Apply Filter and Close are always there.
//
//   kettrin::CSelectSimModelDlg dialog(app, -1, 1, app.MainWindow());
//   dialog.exec();
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "skemora/SimModelDialogs.h"

namespace kettrin {

class CKettrinApp;

// The parameterised subcircuit sheet as the dialog's Edit (mode 1, the model given) and New
// Model (mode 2, no model) run it: the sheet's model after OK (the caller owns it), null after
// Cancel. Unset, such models open nothing.
using ParamSubSheetRunner = std::function<std::unique_ptr<skemora::CBehavior>(
    CKettrinApp& app, int mode, const skemora::CBehavior* model, QWidget* parent)>;
ParamSubSheetRunner& ParamSubSheetEditor();

// Filters (bound conditions, each left out when its text is empty or "Unspecified" in any
// case): the manufacturer's id (a name of no manufacturer lists nothing), the name with "*"
// after it, the category path's id (also not for "root"; a path of no category lists
// nothing), "*" keyword "*" in the Description (the typed wildcards "*" and "?" keep their
// meaning). Rows with an empty name are left out. Each entry shows the first 49 characters
// of the name and keeps the whole name, by which it is restored (RestoreSimModelByName) and
// edited, deleted and duplicated.
class CSelectSimModelDlg : public skemora::CSelectSimModelDlg {
  Q_OBJECT
 public:
  // The model of that id (<= 0: none) selected after the first fill, else the first entry.
  // The filter fields start from the application's filters (FILTER_TITLE, FILTER_CAT,
  // FILTER_MFR, FILTER_KEYWORD).
  CSelectSimModelDlg(CKettrinApp& app, std::int64_t modelID, int mode, QWidget* parent = nullptr);
  ~CSelectSimModelDlg() override;

  // The list filled again from the filter fields; its first entry selected and previewed.
  void ApplyFilter() override;

  // The editor of the current model by its kind (digital: "General", kind 10 the
  // parameterised subcircuit sheet, 11 "Edit Bus Model", else the model editor sheet "Edit
  // Model"); OK stores a copy over the model's row. The list is refilled in every case.
  void OnEdit();
  // The kind asked ("New Simulation Model Type"), the editor of that kind for a new model;
  // OK stores it as a new row. The list is not refilled.
  void OnNewModel();
  // DeleteSimModel of the selected entry with its question; the list refilled.
  void OnDelete();
  // A copy of the current model named with "_copy" appended stored as a new row, then
  // selected; nothing without a current model.
  void OnDuplicate();

  // The model restored for the selected entry (the dialog's) or null.
  const skemora::CBehavior* CurrentModel() const { return Previewed(); }

 protected:
  platform::db::Condition BuildFilter() const override;
  skemora::CBehavior* RestoreEntry(std::int64_t id, const std::string& fullName) const override;
  void Accept() override;
  void DoubleClicked() override;

 private:
  // An entry selected (the filter applied when none is) and a model restored for it.
  bool EnsureSelection();

  CKettrinApp& app_;
};

// The dialog run in that mode over the application's database with the main window as its
// parent; "Open the database first" and Rejected without a database.
int RunSimModelSelect(CKettrinApp& app, int mode);
// The command list's "Simulation Models" entry made to open the dialog (mode 6, browse).
void InstallSimModelDialogs(CKettrinApp& app);

}  // namespace kettrin
