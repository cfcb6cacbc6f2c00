#pragma once
// "MOSFET properties": the instance page ("Instance properties", first) edits the MOSFET's own
// values, the shared page ("Shared Properties") its process model with Rename Model, Make Model
// Unique, Select Model and "Set Tolerance...". The sheet owns one working copy of the
// behaviour that both pages edit: instance values stay on it until OK, model edits reach the
// shared model at once. Closing the window counts as Cancel.
#include <QDialog>
#include <memory>

#include "skemora/ParamListEditor.h"
#include "skemora/PrimitiveDialogs.h"

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace skemora {

class CMOSInstancePage final : public QWidget {
  Q_OBJECT
 public:
  CMOSInstancePage(CCktDoc* document, CPrimitiveBehavior* workCopy, const std::string& partTitle,
                   QWidget* parent = nullptr);
  ~CMOSInstancePage() override;
  ParamListEditor* Editor() const { return editor_; }
  QLineEdit* PartTitleEdit() const { return partTitle_; }

 private:
  std::unique_ptr<PrimitiveBehaviorRows> rows_;
  ParamListEditor* editor_ = nullptr;
  QLineEdit* partTitle_ = nullptr;
};

class CMOSSheet;

class CMOSSharedPage final : public QWidget {
  Q_OBJECT
 public:
  CMOSSharedPage(CCktDoc* document, CPrimitiveBehavior* workCopy, CMOSSheet* sheet);
  ~CMOSSharedPage() override;
  ParamListEditor* Editor() const { return editor_; }
  QLabel* ModelNameLabel() const { return modelName_; }
  QLabel* SharedLabel() const { return shared_; }
  QPushButton* MakeUniqueButton() const { return makeUnique_; }
  QPushButton* RenameModelButton() const { return renameModel_; }
  QPushButton* SelectModelButton() const { return selectModel_; }
  QPushButton* ToleranceButton() const { return tolerance_; }
  bool MakeUniqueAsked() const { return makeUniqueAsked_; }

 private:
  int CountUsers() const;

  CCktDoc* document_;
  CPrimitiveBehavior* workCopy_;
  CMOSSheet* sheet_;
  std::unique_ptr<ProcessModelRows> rows_;
  ParamListEditor* editor_ = nullptr;
  QLabel* modelName_ = nullptr;
  QLabel* shared_ = nullptr;
  QPushButton* makeUnique_ = nullptr;
  QPushButton* renameModel_ = nullptr;
  QPushButton* selectModel_ = nullptr;
  QPushButton* tolerance_ = nullptr;
  bool makeUniqueAsked_ = false;
};

class CMOSSheet final : public QDialog {
  Q_OBJECT
 public:
  explicit CMOSSheet(const MosfetEdit& edit, QWidget* parent = nullptr);
  ~CMOSSheet() override;
  // Both pages' shown values committed first.
  void accept() override;
  // The part title, the working copy's values and the two requests into the record.
  void Apply(MosfetEdit& edit) const;
  void AskSelectModel() { selectModel_ = true; }

  QTabWidget* Pages() const { return pages_; }
  CMOSInstancePage* InstancePage() const { return instance_; }
  CMOSSharedPage* SharedPage() const { return shared_; }
  QDialogButtonBox* Buttons() const { return buttons_; }
  CPrimitiveBehavior* WorkCopy() const { return workCopy_; }

 private:
  CPrimitiveBehavior* workCopy_ = nullptr;
  bool selectModel_ = false;
  QTabWidget* pages_ = nullptr;
  CMOSInstancePage* instance_ = nullptr;
  CMOSSharedPage* shared_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
};

// Runs the sheet modally over the parent; true for OK, the record then read back.
bool RunMosfetSheet(MosfetEdit& edit, QWidget* parent);

}  // namespace skemora
