/*
 * Asks the questions that go with entering a value: whether a number ending in F is meant, and
 * which text file to load into a parameter list's row.
 */
#include "skemora/ValueQuestions.h"

#include <QFileDialog>
#include <QListWidget>

#include <fstream>

#include "platform/Messages.h"
#include "skemora/EngineeringNumbers.h"
#include "skemora/ParamListEditor.h"

namespace skemora {

bool AskFemtoQuestion(const std::string& text) {
  bool error = false;
  const ParsedNumber number = ParseSpiceNumber(text, &error);
  // True means go on. Text that does not parse passes without a question; "10F" is asked about.
  if (error || number.suffix != "F") return true;
  return platform::Confirm(kFemtoQuestion);
}

std::optional<std::string> AskTextFile(QWidget* parent) {
  QFileDialog dialog(parent, "Open", QString(), "textfile (*.txt);;All Files (*.*)");
  dialog.setObjectName("loadFromFile");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::ReadOnly);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDefaultSuffix("txt");
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  // Binary mode leaves line ends to the loop, which turns both "\n" and "\r\n" into "\r\n" and
  // ends an unterminated last line too.
  std::ifstream in(dialog.selectedFiles().front().toStdString(), std::ios::binary);
  if (!in) return std::nullopt;
  std::string text, line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    text += line + "\r\n";
  }
  return text;
}

bool LoadValueFromFile(ParamListEditor& editor, QWidget* parent) {
  QListWidget* list = editor.List();
  if (list->count() == 0) return false;
  const int row = list->currentRow() >= 0 ? list->currentRow() : 0;
  const std::optional<std::string> text = AskTextFile(parent);
  // An empty file still counts as text and is taken; Cancel or an unreadable file leaves the
  // editor alone.
  return text && editor.TakeText(row, *text);
}

}  // namespace skemora
