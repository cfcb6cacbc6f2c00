#pragma once
// "Edit Text for Digital Subcircuit" (325): the page of the model editor sheet for a digital
// subcircuit model (behaviour kind 7): the path of the circuit file that defines it and its
// text. The page only edits its two fields; the sheet takes them into the model on Apply and
// the model's store writes them into its [File Based Subcircuit] row.
//   kettrin::CFilenamePage page;
//   page.sheet = &sheet;            // set by the sheet after construction
//   tabs->addTab(&page, "Edit Text for Digital Subcircuit");
#include <QWidget>

#include <string>

class QLineEdit;
class QPlainTextEdit;

namespace kettrin {

class ModelSheetHost;

class CFilenamePage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kText = 1050;
  static constexpr int kPathName = 1219;
  static constexpr int kPathLabel = 1193;
  static constexpr int kChooseFile = 1037;
  static constexpr const char* kCaption = "Edit Text for Digital Subcircuit";
  static constexpr const char* kFileFilter = "circuit (*.ckt)|*.ckt|All Files (*.*)|*.*||";

  explicit CFilenamePage(QWidget* parent = nullptr);

  // Run once, when the page is first shown: the model's file path and file text (a model
  // without a file text shows its subcircuit text).
  void OnInitDialog();
  // true: the members to the controls; false: the controls to the members.
  void UpdateData(bool toControls);
  // The file-open dialog for a ".ckt" file, starting at the path; OK takes the chosen path and
  // keeps the text as typed, Cancel changes nothing.
  void OnChooseFile();
  QWidget* Control(int id) const;
  bool Initialised() const { return initialised_; }

  // Null until the sheet sets it.
  ModelSheetHost* sheet = nullptr;
  std::string pathName;
  std::string text;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  bool initialised_ = false;
  QPlainTextEdit* text_ = nullptr;
  QLineEdit* path_ = nullptr;
};

}  // namespace kettrin
