#pragma once
// "Part Display Options": which of one part's texts are shown and in which fonts. Each show box
// has three states, grey meaning the document default; each label kind has a font button, a
// sample and an "Override Defaults" box, and a kind the part's symbol has no text field for has
// its whole row disabled. The opener fills the choices from the part and reads them back on OK.
#include <QDialog>

#include <array>
#include <string>

#include "skemora/PartDisplayChoices.h"

class QCheckBox;
class QKeyEvent;
class QPushButton;

namespace skemora {

class CCktDoc;
class CPart;
class OptionsSample;

inline constexpr const char* kPartDisplayHelpKeyword = "Edit Part Display";

class CPartDisplayDlg : public QDialog {
 public:
  // Show boxes, in the order of PartDisplayChoices::Show.
  static constexpr std::array<int, PartDisplayChoices::kShowCount> kShowBoxes = {
      2931, 2404, 2408, 2406, 2402, 2579, 2398};
  // Font buttons, override boxes and samples, in the order of PartDisplayChoices::Label.
  static constexpr std::array<int, PartDisplayChoices::kLabelCount> kFontButtons = {2841, 2845,
                                                                                    2846, 2847};
  static constexpr std::array<int, PartDisplayChoices::kLabelCount> kOverrideBoxes = {3284, 3285,
                                                                                      3286, 3287};
  static constexpr std::array<int, PartDisplayChoices::kLabelCount> kSamples = {2842, 2843, 2844,
                                                                                2848};
  static constexpr int kThisInstanceOnly = 204;

  // The part is read, never changed: its symbol tells which rows have a text field.
  CPartDisplayDlg(CPart* part, const PartDisplayChoices& choices, std::string helpFile = {},
                  QWidget* parent = nullptr);

  // The row's font chooser, opened on the row's font and colour.
  void OnFont(int label);

  // The choices as the controls hold them.
  PartDisplayChoices Choices() const;
  QWidget* Sample(int label) const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void DisableRowsWithoutField();

  CPart* m_pPart;
  std::string helpFile_;
  std::array<OptionsFont, PartDisplayChoices::kLabelCount> fonts_;
  std::array<QCheckBox*, PartDisplayChoices::kShowCount> show_{};
  std::array<QPushButton*, PartDisplayChoices::kLabelCount> fontButtons_{};
  std::array<QCheckBox*, PartDisplayChoices::kLabelCount> overrides_{};
  std::array<OptionsSample*, PartDisplayChoices::kLabelCount> samples_{};
  QCheckBox* thisInstanceOnly_;
};

// The dialog on the part and the choices; true for OK, the choices then as left.
bool RunPartDisplayDialog(CCktDoc& document, CPart& part, PartDisplayChoices& choices,
                          const std::string& helpFile);

}  // namespace skemora
