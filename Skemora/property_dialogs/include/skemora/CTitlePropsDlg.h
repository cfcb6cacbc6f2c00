#pragma once
// "Title Properties" (3174): the title box's parameter rows edited one at a time (the list shows
// name and value in two columns; each row's text is "name<TAB>value"), whether the box is
// shown, on which pages, and its font and colour with an "abc" sample.
#include <QDialog>
#include <QWidget>

#include "skemora/TitleBlock.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace skemora {

// The "abc" sample in the dialog's font and colour.
class TitleFontSample : public QWidget {
 public:
  TitleFontSample(const TitleProperties* properties, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const TitleProperties* properties_;
};

class CTitlePropsDlg : public QDialog {
 public:
  static constexpr int kParamList = 2258;
  static constexpr int kRowName = 3289;
  static constexpr int kRowValue = 2372;
  static constexpr int kAccept = 2278;
  static constexpr int kShowTitleBox = 2897;
  static constexpr int kAllPages = 2912;
  static constexpr int kFirstPage = 2914;
  static constexpr int kLastPage = 2916;
  static constexpr int kFontButton = 3290;
  static constexpr int kSample = 3291;

  explicit CTitlePropsDlg(TitleProperties properties, QWidget* parent = nullptr);

  // The properties as edited (the rows' texts, the switch, the pages, font and colour).
  const TitleProperties& Properties() const { return properties_; }
  // The row the edit holds; -1 for none.
  int CurrentRow() const { return currentRow_; }
  QString RowValue() const;
  QWidget* Sample() const;

  // The list's selection moved: the edit goes into the row shown before, the selected row's
  // value (found by its name, the text up to the first tab) into the edit.
  void OnSelChangeParams();
  // Stores the edit into its row and shows the next row (after the last, row 0).
  void OnAccept();
  // The font and colour chooser; the sample repaints with the choice.
  void OnTitleBoxFont();

  void accept() override;

 private:
  void FillList();
  void CommitRow();
  int ListSelection() const;
  void SelectRow(int row);

  TitleProperties properties_;
  int currentRow_ = -1;
  QTreeWidget* list_;
  QLabel* rowName_;
  QPlainTextEdit* rowValue_;
  QPushButton* acceptButton_;
  QCheckBox* showTitleBox_;
  QButtonGroup* pages_;
  QPushButton* fontButton_;
  TitleFontSample* sample_;
  bool filling_ = false;
};

// The dialog over the properties; true for OK, the properties then as edited.
bool RunTitlePropertiesDialog(TitleProperties& properties);

}  // namespace skemora
