#pragma once
// "Set Free Text Field Font": the font and colour of the picked free texts of a schematic, or
// the document's default free-text font for them. The opener fills the font, the colour and the
// use-default box from the first picked text and, on OK, gives the result to every picked text.
#include <QDialog>

#include "skemora/EditOptions.h"

class QCheckBox;
class QPushButton;

namespace skemora {

class CCktDoc;
class OptionsSample;

class CFreeTextFontDlg : public QDialog {
 public:
  static constexpr int kFreeTextFontButton = 2850;
  static constexpr int kFreeTextSample = 2852;
  static constexpr int kUseDefaultCheck = 2853;

  // The font button and the box are enabled while the document's selection holds free texts.
  CFreeTextFontDlg(CCktDoc* document, const OptionsFont& freeText, bool useDefault,
                   QWidget* parent = nullptr);

  void OnFreeTextFont();

  const OptionsFont& FreeTextFont() const { return freeText_; }
  bool UseDefault() const;
  QWidget* Sample() const;

 private:
  OptionsFont freeText_;
  QPushButton* fontButton_;
  QCheckBox* useDefault_;
  OptionsSample* sample_;
};

// The dialog on the first picked text's font and flag; true for OK, the two then as left.
bool RunFreeTextFontDialog(CCktDoc& document, OptionsFont& freeText, int& useDefault);

}  // namespace skemora
