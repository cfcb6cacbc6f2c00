#pragma once
// Dialogs for the shell's tests: each call takes the next scripted answer (none: cancelled)
// and is recorded. Installed for its lifetime.
#include <QPrinter>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "ShellDialogs.h"

namespace zxtest {

class ScriptedDialogs final : public zantrax::shell::Dialogs {
 public:
  ScriptedDialogs() : m_previous(zantrax::shell::SetDialogs(this)) {}
  ~ScriptedDialogs() override { zantrax::shell::SetDialogs(m_previous); }

  std::deque<std::optional<std::string>> answers;
  std::deque<std::optional<std::uint32_t>> colors;
  struct Call {
    std::string kind;  // "open", "save", "folder", "input", "color"
    zantrax::shell::FileDialogRequest request;
    std::string start;
    std::string caption{};  // of an input box
  };
  std::vector<Call> calls;

  std::optional<std::string> OpenFile(const zantrax::shell::FileDialogRequest& r) override {
    calls.push_back({"open", r, {}});
    return Next();
  }
  std::optional<std::string> SaveFile(const zantrax::shell::FileDialogRequest& r) override {
    calls.push_back({"save", r, {}});
    return Next();
  }
  std::optional<std::string> ChooseFolder(std::string_view start) override {
    calls.push_back({"folder", {}, std::string(start)});
    return Next();
  }
  std::optional<std::string> InputText(std::string_view caption, std::string_view,
                                       std::string_view value) override {
    calls.push_back({"input", {}, std::string(value), std::string(caption)});
    return Next();
  }
  bool printAnswer = false;
  // A print dialog given a printer prints into this PDF file when it is set.
  std::string printFile;
  bool SetUpPrinter(QPrinter& printer) override {
    calls.push_back({"print", {}, printer.docName().toStdString()});
    if (printFile.empty()) return printAnswer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(printFile));
    return true;
  }
  bool RunPrintDialog(std::string_view title) override {
    calls.push_back({"print", {}, std::string(title)});
    return printAnswer;
  }
  std::optional<std::uint32_t> ChooseColor(std::uint32_t) override {
    calls.push_back({"color", {}, {}});
    if (colors.empty()) return std::nullopt;
    auto c = colors.front();
    colors.pop_front();
    return c;
  }

 private:
  std::optional<std::string> Next() {
    if (answers.empty()) return std::nullopt;
    auto a = answers.front();
    answers.pop_front();
    return a;
  }
  zantrax::shell::Dialogs* m_previous;
};

}  // namespace zxtest
