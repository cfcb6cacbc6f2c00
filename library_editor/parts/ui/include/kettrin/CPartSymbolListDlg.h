#pragma once
// "Edit Symbol List for Part" (323): a part's primary symbol and its alternates along the
// [alternate symbol] chain of the Symbols table, the selected one previewed; alternates are
// added (every pin of the new one must be in the selected one) and deleted. Writes no table:
// the caller rewrites the chain from Names() after OK.
#include <QDialog>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QListWidget;
class QPlainTextEdit;

namespace glyfedx {
class CSymbolTemplate;
}

namespace kettrin {

class CPartSymbolListDlg : public QDialog {
 public:
  // Control ids of the dialog's resource; each control's object name is its id.
  static constexpr int kSymbolList = 1062;
  static constexpr int kPictureFrame = 1133;
  static constexpr int kDescriptionEdit = 1039;
  static constexpr int kAddSymbolButton = 1040;
  static constexpr int kDeleteSymbolButton = 1135;
  static constexpr int kEditPictureButton = 1011;

  explicit CPartSymbolListDlg(QWidget* parent = nullptr);
  ~CPartSymbolListDlg() override;

  // The copy of the part's primary symbol, handed over before the dialog runs.
  void SetCurrentSymbol(std::unique_ptr<glyfedx::CSymbolTemplate> symbol);

  void OnInitDialog();
  void OnSelChangeSymbolList();
  void OnAddSymbol();
  void OnDeleteSymbol();

  int exec() override;

  // The primary symbol's name, then its alternates in chain order: what the caller stores.
  const std::vector<std::string>& Names() const { return names_; }
  const glyfedx::CSymbolTemplate* CurrentSymbol() const { return current_.get(); }
  QWidget* PictureFrame() const { return picture_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct SymbolRow {
    std::string name;
    std::int64_t id = 0;
    std::string alternate;
  };
  // The Symbols row of the name, found through a bound condition; none when no row has it.
  static std::optional<SymbolRow> LookUp(const std::string& name);
  void UpdateData(bool toControls);
  void RedrawPicture();
  // The selection step for the selected name as it stands in the field.
  void ShowSelected();

  std::string description_;
  std::string selectedName_;
  std::unique_ptr<glyfedx::CSymbolTemplate> current_;
  std::string primaryName_;
  std::vector<std::string> names_;

  QListWidget* list_;
  QWidget* picture_;
  QPlainTextEdit* descriptionEdit_;
};

// The application's symbol chooser (KettrinContext::chooseSymbol), or "Select Symbol" in its
// picking mode while none is set: a copy of the chosen symbol, null on Cancel.
std::unique_ptr<glyfedx::CSymbolTemplate> ChooseSymbol(const std::string& name, QWidget* parent);

}  // namespace kettrin
