#pragma once
// The small modal dialogs of the model editors and the application's options. None touches the
// database: the caller fills the members, runs the dialog and reads them back after OK.
//   CNewSimModelTypeDlg      "New Simulation Model Type" (203): which kind of model to make
//   CDeviceEditorOptionsDlg  "Device Editor Options" (190): the notes switch, the part selection
//                            style, and settings it only carries through
//   CEditPLDPropsDlg         "Edit PLD properties" (335): a PLD's text and data file format
//   CEditROMTextDlg          "Edit ROM text" (336): a ROM's text
// The two-port data table is the schematic control's CTwoPortDataDlg in its table-only form
// (EditTwoPortTable).
//
//   kettrin::CEditPLDPropsDlg dialog(parent);
//   dialog.text = model.text; dialog.format = model.format;
//   if (dialog.exec() == QDialog::Accepted) { model.text = dialog.text; model.format = dialog.format; }
#include <QDialog>

#include <cstdint>
#include <string>

class QButtonGroup;
class QCheckBox;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;

namespace kettrin {

// ---- New Simulation Model Type --------------------------------------------------------------

// The kinds, in the list's order; the callers pick the editor by which one the text contains.
inline constexpr const char* kNewModelKinds[] = {
    "Spice or XSpice model", "Spice or XSpice subcircuit",
    "Spice or XSpice parameterized subcircuit", "Digital", "Bus"};

class CNewSimModelTypeDlg : public QDialog {
 public:
  static constexpr int kKindList = 1000;
  explicit CNewSimModelTypeDlg(QWidget* parent = nullptr);
  ~CNewSimModelTypeDlg() override;
  // The selected kind into kindText ("" when none is), then OK.
  void OnOK();
  QListWidget* KindList() const { return list_; }

  std::string kindText;

 private:
  QListWidget* list_ = nullptr;
};

// ---- Device Editor Options ------------------------------------------------------------------

class CDeviceEditorOptionsDlg : public QDialog {
 public:
  static constexpr int kShowNotes = 1161;
  static constexpr int kSelectByTree = 1329;
  static constexpr int kSelectByList = 1285;
  explicit CDeviceEditorOptionsDlg(QWidget* parent = nullptr);
  ~CDeviceEditorOptionsDlg() override;
  // true: the members to the controls; false: the controls to the members (a style no shown
  // button stands for stays as it was).
  void UpdateData(bool toControls);

  int showNotes = 0;
  // 0 tree, 1 list, 2 by name (no button of its own); -1 none.
  int partSelectStyle = -1;
  // Carried through unchanged: no control shows them.
  int convertNewSubcircuits = 0;
  int convertSubcircuitFormat = 0;
  std::string mainDataPath;
  std::string categoriesFile;
  std::string simModelsPath;
  std::string partsPath;
  std::string symbolsPath;
  std::string processModelsPath;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool initialised_ = false;
  QCheckBox* notes_ = nullptr;
  QButtonGroup* style_ = nullptr;
};

// ---- Edit PLD properties and Edit ROM text --------------------------------------------------

// A text dialog whose text box ends the dialog with OK on Enter and types a line break on
// Ctrl+Enter. The text comes back with the line ends it came with (CR LF when it had one).
class CModelTextDlg : public QDialog {
 public:
  static constexpr int kText = 1010;
  QPlainTextEdit* TextEdit() const { return text_; }
  std::string text;

 protected:
  CModelTextDlg(const char* title, QWidget* parent);
  ~CModelTextDlg() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  virtual void UpdateData(bool toControls);
  void OnOK();

  QPlainTextEdit* text_ = nullptr;
  bool initialised_ = false;
};

class CEditPLDPropsDlg : public CModelTextDlg {
 public:
  static constexpr int kCustomTable = 1284;
  static constexpr int kEspressoTable = 1285;
  static constexpr int kEquations = 1286;
  explicit CEditPLDPropsDlg(QWidget* parent = nullptr);
  ~CEditPLDPropsDlg() override;
  void UpdateData(bool toControls) override;

  // 0 custom table, 1 Espresso table, 2 equations; any other value checks no button and stays.
  std::int16_t format = -1;

 private:
  QButtonGroup* formats_ = nullptr;
};

class CEditROMTextDlg : public CModelTextDlg {
 public:
  explicit CEditROMTextDlg(QWidget* parent = nullptr);
  ~CEditROMTextDlg() override;
};

// ---- Two-port data --------------------------------------------------------------------------

// The two-port model's data text in the table-only "Two-port data" dialog; on OK the text as
// typed and true, on Cancel the text unchanged and false.
bool EditTwoPortTable(std::string& text, QWidget* parent = nullptr);

// ---- The application's options --------------------------------------------------------------

class CKettrinApp;
// Set Options (32806) runs "Device Editor Options" over the application's settings, parented
// to its main window (src/DeviceEditorOptionsCommand.cpp); called once at start-up.
void InstallDeviceEditorOptions(CKettrinApp& app);

}  // namespace kettrin
