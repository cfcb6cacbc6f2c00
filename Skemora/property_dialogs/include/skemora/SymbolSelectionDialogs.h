#pragma once
// The two symbol pickers over the parts database's Symbols table, each with a preview and the
// symbol's description: "Select Symbol" (3119), which filters the list by name, keyword and
// category and keeps the selected symbol's template, and "Select Symbol" (3057), which lists
// every symbol and keeps the selected one as a symbol.
#include <QDialog>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/DbCondition.h"
#include "skemora/SymbolSelectBase.h"

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace skemora {

class CSymbol;
class CSymbolTemplate;

class CSymbolSelectDlg : public CSymbolSelectBase {
 public:
  // Control ids of the dialog's resource; each control's object name is its id.
  static constexpr int kSymbolList = 2281;
  static constexpr int kNameEdit = 2311;
  static constexpr int kCategoryEdit = 2109;
  static constexpr int kCategoryButton = 2208;
  static constexpr int kKeywordEdit = 2196;
  static constexpr int kApplyFilterButton = 2341;
  static constexpr int kPreviewFrame = 2412;
  static constexpr int kDescriptionEdit = 2232;

  // The initial name; the second value is not used.
  CSymbolSelectDlg(std::string initialName, int unused = 0, QWidget* parent = nullptr);
  ~CSymbolSelectDlg() override;

  // The selected symbol's template; null when none is selected.
  const CSymbolTemplate* Template() const { return template_.get(); }
  std::unique_ptr<CSymbolTemplate> TakeTemplate();

 protected:
  common::CSymbSet* SymbolSet() override;
  bool ShowSymbol(const std::string& name, std::int64_t& id, std::string& description) override;
  void ClearShown() override;
  void PaintPreview(QWidget& frame) override;
  std::int64_t CategoryID(const std::string& path) override;
  std::optional<std::string> ChooseCategory() override;

 private:
  std::unique_ptr<CSymbolTemplate> template_;
  std::unique_ptr<CSymbol> shown_;
};

class CSymbolChoiceDlg : public QDialog {
 public:
  static constexpr int kSymbolList = 2281;
  static constexpr int kPreviewFrame = 2412;
  static constexpr int kDescriptionEdit = 2232;

  // The caller's current symbol, or null; the dialog replaces it with each selection.
  explicit CSymbolChoiceDlg(std::unique_ptr<CSymbol> current, QWidget* parent = nullptr);
  ~CSymbolChoiceDlg() override;

  void FillList();
  void OnSelchangeSymbolList();
  void OnDblclkSymbolList();

  std::string m_description;
  std::string m_selected;

  const CSymbol* Symbol() const { return symbol_.get(); }
  // The last symbol, for the caller.
  std::unique_ptr<CSymbol> TakeSymbol();
  QListWidget* SymbolList() const { return list_; }
  QWidget* Preview() const { return preview_; }

 private:
  void Refresh();

  std::unique_ptr<CSymbol> symbol_;
  QListWidget* list_;
  QPlainTextEdit* description_;
  QWidget* preview_;
};

// "Select Symbol" (3119) opened on the name: on Select the chosen name and a copy of its
// template; false for Cancel.
bool RunSymbolSelectDialog(std::string& name, std::unique_ptr<CSymbolTemplate>& chosen);

}  // namespace skemora
