#pragma once
// "Select Symbol" (3119): a symbol list ("Symbol Bin"), name and keyword filters, a preview and a
// description. Nothing in the symbol editor fills the list or the preview, so it opens empty;
// "Select" (or a double click in the list) hands back the selected name and the preview's
// template, which stay empty and none here. The category field and its "..." button are hidden
// and disabled.
#include <QDialog>
#include <QFrame>
#include <string>

namespace common {
struct LogFont;
}

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace glyfedx {

class CSymbolTemplate;

class CSymbolFilterDlg final : public QDialog {
  Q_OBJECT
 public:
  explicit CSymbolFilterDlg(const common::LogFont* font, QWidget* parent = nullptr);
  int exec() override;

  CSymbolTemplate* m_pPreviewSymbol = nullptr;
  std::string m_strInitialName;
  const common::LogFont* m_pFont = nullptr;
  std::string m_strNameFilter;
  std::string m_strDescription;
  std::string m_strCategory;
  std::string m_strKeyword;
  std::string m_strSymbolName;

  QListWidget* SymbolList() const { return list_; }
  QFrame* Preview() const { return preview_; }
  QPushButton* SelectButton() const { return select_; }
  QPushButton* ApplyFilterButton() const { return apply_; }

 private:
  void OnApplyFilter();
  void LoadControls();

  QListWidget* list_ = nullptr;
  QFrame* preview_ = nullptr;
  QLineEdit* name_ = nullptr;
  QPlainTextEdit* description_ = nullptr;
  QLineEdit* category_ = nullptr;
  QPushButton* categoryButton_ = nullptr;
  QLineEdit* keyword_ = nullptr;
  QPushButton* select_ = nullptr;
  QPushButton* apply_ = nullptr;
};

}  // namespace glyfedx
