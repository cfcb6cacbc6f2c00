#pragma once
// Widgets the data-file forms share (the ROM's and the PLD's): OK and Cancel, a labelled edit
// named by its control id, the "Data File" box with "File Name:" and its three buttons, and the
// file-open question of "Set Data File".
#include <optional>
#include <string>

class QDialog;
class QDialogButtonBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace skemora {

QDialogButtonBox* OkCancelButtons(QDialog& dialog);
QLineEdit* AddNamedField(QFormLayout& layout, const char* label, const std::string& text,
                         int control);

struct DataFileBox {
  QGroupBox* box = nullptr;
  QLabel* fileName = nullptr;  // static 2743
  QPushButton* setFile = nullptr;  // 2658
  QPushButton* editFile = nullptr;  // 2660
  QPushButton* reload = nullptr;  // 2663
};
DataFileBox MakeDataFileBox();

// Opens a text file: default extension ".txt", "textfile (*.txt)" and "All Files (*.*)"; the
// chosen path, none on Cancel.
std::optional<std::string> AskDataFile(QWidget* parent);

}  // namespace skemora
