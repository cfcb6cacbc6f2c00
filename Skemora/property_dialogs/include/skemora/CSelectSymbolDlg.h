#pragma once
// "Select Symbol": a part's symbol chosen among its alternates (the chain of alternate-symbol
// names through the parts database, then through the document's table) or among every symbol of
// the parts database, with a preview and the symbol's description.
#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QWidget;

namespace skemora {

class CCktDoc;
class CSymbol;

class CSelectSymbolDlg : public QDialog {
 public:
  // Control ids of the dialog's resource; each control's object name is its id.
  static constexpr int kSymbolList = 2281;
  static constexpr int kPreviewFrame = 2412;
  static constexpr int kDescriptionEdit = 2232;
  static constexpr int kAlternatesRadio = 2671;
  static constexpr int kAllSymbolsRadio = 2673;

  // The current symbol (a copy the dialog may drop) and the document, which must outlive the
  // dialog.
  CSelectSymbolDlg(std::unique_ptr<CSymbol> current, CCktDoc* document, QWidget* parent = nullptr);
  ~CSelectSymbolDlg() override;

  void OnShowAlternates();
  void OnShowAllSymbols();
  void OnSelchangeSymbol();

  // The symbol of the last selection, or null; the caller takes it.
  std::unique_ptr<CSymbol> TakeSymbol() { return std::move(symbol_); }
  const CSymbol* Symbol() const { return symbol_.get(); }
  const std::vector<std::string>& Names() const { return names_; }
  QListWidget* SymbolList() const { return list_; }
  QPlainTextEdit* DescriptionEdit() const { return description_; }
  QWidget* Preview() const { return preview_; }

 private:
  void ListName(const std::string& name);
  void SelectName(const std::string& name);
  void PaintPreview(QWidget& frame);

  std::unique_ptr<CSymbol> symbol_;
  CCktDoc* document_ = nullptr;
  std::vector<std::string> names_;
  int showMode_ = -1;
  QListWidget* list_;
  QPlainTextEdit* description_;
  QRadioButton* alternates_;
  QRadioButton* allSymbols_;
  QWidget* preview_;
};

// The dialog on a copy of a part's symbol: the chosen symbol, or null for Cancel or an OK
// without a symbol.
std::unique_ptr<CSymbol> RunSelectSymbolDialog(CCktDoc& document, std::unique_ptr<CSymbol> current);

}  // namespace skemora
