#pragma once
// The library editor's symbol dialogs over the application's Symbols set: "Select Symbol"
// (177) on the shared list-filter-preview body with its modes and its Edit Properties, Edit
// Picture, Duplicate and Delete buttons, "Edit Symbol Properties" (185) and "Select Multiple
// Symbols" (328). Every filter text reaches SQL as a bound value.
#include <QDialog>

#include <memory>
#include <string>
#include <vector>

#include "platform/DbCondition.h"
#include "skemora/SymbolSelectBase.h"

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace glyfedx {
class CSymbolTemplate;
}

namespace kettrin {

class CKettrinApp;

// White, then the symbol (none: nothing) fitted into the frame shrunk by 5 on every side, at
// the previews' text scale; the previews of the symbol, package and part dialogs.
void PaintSymbolInFrame(QWidget& frame, glyfedx::CSymbolTemplate* symbol);

class CSymbolSelectDlg : public skemora::CSymbolSelectBase {
 public:
  static constexpr int kSymbolList = 1062;
  static constexpr int kNameEdit = 1000;
  static constexpr int kKeywordEdit = 1034;
  static constexpr int kApplyFilterButton = 1105;
  static constexpr int kDeleteButton = 1135;
  static constexpr int kEditPropertiesButton = 1012;
  static constexpr int kEditPictureButton = 1011;
  static constexpr int kDuplicateButton = 1038;
  static constexpr int kPreviewFrame = 1133;
  static constexpr int kDescriptionEdit = 1039;
  static constexpr int kCategoryEdit = 1016;
  static constexpr int kCategoryButton = 1037;
  static constexpr int kNewSymbolButton = 1047;
  static constexpr int kShowPictureCheck = 1150;

  // Mode 0 picks, 1 edits, 3 deletes, 4 duplicates, 6 does all of them, 9 picks from an
  // extended selection; the filters start from the application's title and keyword filters.
  CSymbolSelectDlg(CKettrinApp& app, std::string initialName, int mode, QWidget* parent = nullptr);
  ~CSymbolSelectDlg() override;

  void OnDblclkSymbolList();
  void OnEditPicture();
  void OnEditProperties();
  void OnDuplicate();
  void OnDelete();
  // The list filled again under the filters as they are.
  void RefreshList();

  // The shown symbol with its graphics; null when none is shown.
  const glyfedx::CSymbolTemplate* Symbol() const { return m_pSymbol.get(); }
  // A copy of the shown symbol for the caller; null when none is shown.
  std::unique_ptr<glyfedx::CSymbolTemplate> CopyOfSymbol() const;

  int m_mode;
  bool m_bEditPicture = false;

 protected:
  common::CSymbSet* SymbolSet() override;
  bool ShowSymbol(const std::string& name, std::int64_t& id, std::string& description) override;
  void ClearShown() override;
  void PaintPreview(QWidget& frame) override;
  std::int64_t CategoryID(const std::string& path) override;
  std::optional<std::string> ChooseCategory() override;

 private:
  CKettrinApp& app_;
  std::unique_ptr<glyfedx::CSymbolTemplate> m_pSymbol;
};

class CEditSymbolPropsDlg : public QDialog {
 public:
  static constexpr int kNameEdit = 1018;
  static constexpr int kCategoryEdit = 1016;
  static constexpr int kCategoryButton = 1037;
  static constexpr int kDescriptionEdit = 1036;
  static constexpr int kPictureFrame = 1011;
  static constexpr int kEditPictureButton = 1012;
  static constexpr int kKeywordsEdit = 1034;
  static constexpr int kNameLimit = 50, kCategoryLimit = 100, kDescriptionLimit = 255;

  CEditSymbolPropsDlg(const glyfedx::CSymbolTemplate& symbol, CKettrinApp& app,
                      QWidget* parent = nullptr);
  ~CEditSymbolPropsDlg() override;

  int exec() override;
  void accept() override;
  void UpdateData(bool toFields);
  void OnCategory();
  void OnEditPicture();
  QWidget* PictureFrame() const { return pictureFrame_; }

  std::string m_category, m_description, m_keywords, m_name;
  bool m_bEditPicture = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* pictureFrame_ = nullptr;
  CKettrinApp& app_;
  std::unique_ptr<glyfedx::CSymbolTemplate> symbol_;
  QLineEdit* name_;
  QLineEdit* category_;
  QPlainTextEdit* description_;
  QLineEdit* keywords_;
};

class CSelectSymbolsDlg : public QDialog {
 public:
  static constexpr int kSymbolList = 1062;
  static constexpr int kNameEdit = 1000;
  static constexpr int kKeywordEdit = 1034;
  static constexpr int kApplyFilterButton = 1105;
  static constexpr int kCategoryEdit = 1016;
  static constexpr int kCategoryButton = 1037;

  explicit CSelectSymbolsDlg(CKettrinApp& app, QWidget* parent = nullptr);
  ~CSelectSymbolsDlg() override;

  void OnApplyFilter();
  void RefreshList();
  void FillList(const platform::db::Condition& filter);
  void accept() override;
  void UpdateData(bool toFields);
  // The selection the filter fields make: category, name prefix, keyword, joined by AND.
  platform::db::Condition Filter() const;

  std::string m_category, m_keyword, m_name;
  // Filled by Select, in list order; the caller takes them over.
  std::vector<std::unique_ptr<glyfedx::CSymbolTemplate>> m_chosenSymbols;
  QListWidget* SymbolList() const { return list_; }

 private:
  CKettrinApp& app_;
  QListWidget* list_;
  QLineEdit* name_;
  QLineEdit* keyword_;
  QLineEdit* category_;
};

}  // namespace kettrin
