#pragma once
// "Database Patch Setup": the seven lists of a database patch, one Add button per list bringing
// records of the open database in through the application's multiple-choice choosers, and the
// buttons that store the patch to a file or replace it by one read from a file.
#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

#include "kettrin/DatabasePatch.h"

class QListWidget;
class QPushButton;

namespace kettrin {

// The multiple-choice choosers the Add buttons run (the calling window given): true with the
// chosen records in the list, each new with no reference taken, which the patch then holds;
// false (Cancel) with the list empty. Unset: cancelled.
struct PatchChoosers {
  std::function<bool(QWidget*, std::vector<skemora::CPartTemplate*>&)> devices;
  std::function<bool(QWidget*, std::vector<skemora::CBehavior*>&)> simModels;
  std::function<bool(QWidget*, std::vector<skemora::CSymbolTemplate*>&)> symbols;
  std::function<bool(QWidget*, std::vector<skemora::CPrimitiveModel*>&)> processModels;
  std::function<bool(QWidget*, std::vector<skemora::CPrimitiveModelType*>&)> processModelTypes;
  std::function<bool(QWidget*, std::vector<skemora::CParamSubModelType*>&)> paramSubModelTypes;
  std::function<bool(QWidget*, std::vector<skemora::CPackage*>&)> packages;
};
// The program's choosers (the application installs them; tests script them).
PatchChoosers& PatchSetupChoosers();

class CPatchSetupDlg : public QDialog {
 public:
  static constexpr int kTemplate = 199;
  static constexpr int kPartList = 1171;
  static constexpr int kSimModelList = 1050;
  static constexpr int kSymbolList = 1051;
  static constexpr int kPackageList = 1055;
  static constexpr int kProcessModelList = 1054;
  static constexpr int kProcessModelTypeList = 1053;
  static constexpr int kParamSubTypeList = 1052;
  static constexpr int kAddPart = 1037;
  static constexpr int kAddSimModel = 1038;
  static constexpr int kAddSymbol = 1039;
  static constexpr int kAddProcessModel = 1040;
  static constexpr int kAddProcessModelType = 1041;
  static constexpr int kAddParamSubType = 1042;
  static constexpr int kAddPackage = 1043;
  static constexpr int kStore = 1170;
  static constexpr int kRestore = 1169;

  // The restores the patch's walk uses for the patches the dialog makes (Restore).
  explicit CPatchSetupDlg(QWidget* parent = nullptr, PatchLookups lookups = {});
  ~CPatchSetupDlg() override;

  CDatabasePatch* Patch() const { return patch_.get(); }
  // Puts the caller's patch in place of the dialog's own, which goes.
  void SetPatch(std::unique_ptr<CDatabasePatch> patch);

  void OnInitDialog();
  void RefreshLists();
  void OnAddPart();
  void OnAddSimModel();
  void OnAddSymbol();
  void OnAddProcessModel();
  void OnAddProcessModelType();
  void OnAddParamSubModelType();
  void OnAddPackage();
  void OnStore();
  void OnRestore();
  int exec() override;

  // The list box of a control id, the names it shows in its (case-free) order.
  QListWidget* List(int id) const;
  std::vector<std::string> Names(int id) const;

  // Set once the patch was written from within the dialog; every add and restore clears it.
  bool stored = false;

 private:
  PatchLookups lookups_;
  std::unique_ptr<CDatabasePatch> patch_;
};

// What OK leads to, for the creation and edit commands: the dialog run modally over the patch
// (its own empty one when none is given); on OK a patch not yet stored from within the dialog
// is written through the Save dialog. True when the dialog ended with OK.
bool RunPatchSetup(std::unique_ptr<CDatabasePatch> patch, PatchLookups lookups = {});

}  // namespace kettrin
