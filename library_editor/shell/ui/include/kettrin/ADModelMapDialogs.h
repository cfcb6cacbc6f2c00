#pragma once
// "Analog To Digital Model Mappings": every model pair of [AD Model Map], one line per pair
// (analog name, a tab, digital name), with Add, Edit and Delete. The edit of one pair runs
// through editMap, which the caller sets; Add passes two empty names. The list is read again
// after each edit whatever its result.
//
//   kettrin::CADModelMapsDlg dialog(database);
//   dialog.editMap = [](const std::string& analog, const std::string& digital) { ... };
//   dialog.exec();
#include <QDialog>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace skemora {
class CBehavior;
}

namespace platform::db {
class Database;
}

namespace kettrin {

struct ADModelMapsControls {
  static constexpr int kMapList = 1300;
  static constexpr int kAddButton = 1299;
  static constexpr int kEditButton = 1010;
  static constexpr int kDeleteButton = 1135;
  static constexpr int kCloseButton = 2;
};

class CADModelMapsDlg : public QDialog, public ADModelMapsControls {
 public:
  explicit CADModelMapsDlg(platform::db::Database* database, QWidget* parent = nullptr);

  // The lines again from the table, sorted; the selection is lost.
  void RefreshList();
  void OnAddMap();
  void OnEditMap();
  // The selected pair's rows deleted in one transaction, without a question.
  void OnDeleteMap();
  // The selected line's two names; both empty without a tab after the first character.
  void OnSelchangeMapList();

  QListWidget* List() const { return list_; }
  std::string analogName;
  std::string digitalName;
  std::function<void(const std::string& analog, const std::string& digital)> editMap;

 private:
  platform::db::Database* database_;
  QListWidget* list_ = nullptr;
};

inline constexpr const char* kChooseBothModels = "Choose both models first.";

struct EditADModelMapControls {
  static constexpr int kAnalogPins = 1336;
  static constexpr int kDigitalPins = 1337;
  static constexpr int kPairs = 1338;
  static constexpr int kAnalogName = 1340;
  static constexpr int kDigitalName = 1341;
  static constexpr int kSelectAnalog = 1339;
  static constexpr int kSelectDigital = 1085;
  static constexpr int kPair = 1315;
  static constexpr int kUnpair = 1316;
};

class CKettrinApp;

// "Edit Analog To Digital Model Map": the pin pairs of one model pair. The caller sets the two
// names, then runs exec(); OK rewrites the pair's rows in one transaction, Cancel writes
// nothing. Typing either name reads that model again (none for a name no model has).
class CEditADModelMapDlg : public QDialog, public EditADModelMapControls {
 public:
  explicit CEditADModelMapDlg(CKettrinApp& app, QWidget* parent = nullptr);
  ~CEditADModelMapDlg() override;

  // The models restored from the names, the pairs read and the lists filled.
  void OnInitDialog();
  void RebuildPinLists();
  void FillListBoxes();
  void OnSelectAnalogModel();
  void OnSelectDigitalModel();
  void OnChangeAnalogName();
  void OnChangeDigitalName();
  // Nothing unless a pin is selected on both sides.
  void OnPairPins();
  void OnUnpairPins();
  void accept() override;

  QListWidget* AnalogPins() const { return analogList_; }
  QListWidget* DigitalPins() const { return digitalList_; }
  QListWidget* Pairs() const { return pairList_; }
  QLineEdit* AnalogNameEdit() const { return analogEdit_; }
  QLineEdit* DigitalNameEdit() const { return digitalEdit_; }
  const skemora::CBehavior* AnalogModel() const { return analog_.get(); }
  const skemora::CBehavior* DigitalModel() const { return digital_.get(); }

  std::string analogName;
  std::string digitalName;
  std::map<std::string, std::string> pinPairs;
  std::vector<std::string> unpairedAnalog;
  std::vector<std::string> unpairedDigital;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  using Model = std::unique_ptr<skemora::CBehavior>;
  Model Restore(const std::string& name);
  void ChooseModel(Model& model, std::string& name);

  CKettrinApp& app_;
  Model analog_;
  Model digital_;
  bool initialised_ = false;
  QLineEdit* analogEdit_ = nullptr;
  QLineEdit* digitalEdit_ = nullptr;
  QListWidget* analogList_ = nullptr;
  QListWidget* digitalList_ = nullptr;
  QListWidget* pairList_ = nullptr;
};

}  // namespace kettrin
