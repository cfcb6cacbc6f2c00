#pragma once
// The filter page, TWizFilter ("Filter"): a grid of toggle buttons or one of 98 descriptions
// choose the filter, which the page turns into a type code (1 to 61); the frequency and the base
// part's value (R1, or C1 for active high-pass filters) give the component values
// (FilterValues.h), and "Create" opens the code's template "F<code>.scm" ("F<code>B.scm" for
// the buffered variants) of the page folder "Filters/" and writes them.
#include <QString>
#include <string>

#include "zantrax/wizards/FilterValues.h"
#include "zantrax/wizards/WizardForm.h"

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace zantrax {

class TInputVFrame1;

// The program's one filter choice (TypeCode 0, R 10000, C 1e-8 at start); pages made later
// start from what the last one left.
extern TFilterChoice FilterChoice;

inline constexpr const char* kFilterNeverSeen = "You should never see this message!";
// "Create" with buttons that match no type code; %s is the description.
inline constexpr const char* kFilterNoCircuit = "There is no circuit for this filter:\n%s";

// The 98 descriptions of the filter list, in order.
inline constexpr int kFilterItemCount = 98;
extern const char* const kFilterItems[kFilterItemCount];

class TWizFilter : public TWizardPage {
 public:
  explicit TWizFilter(QWidget* parent = nullptr);

  // Disables the buttons of the active filters, selects the first list item and runs a click.
  void FormCreate();
  // Every toggle button's click: UpdateButtons, then UpdateFilterType.
  void SpdBtnLpClick();
  // A list item chosen: TypeCode is its position and the buttons are pressed after its text.
  void LMDComboBoxFilterTypeChange();
  // The frequency frame's edit and multiplier, and the capacitor frame's.
  void TInputVFrameFoLMDEditInputVChange();
  void TInputVFrameFoLMDComboBoxVExpChange();
  void InputVFrameR1LMDEditInputVChange();
  void InputVFrameR1LMDComboBoxVExpChange();
  // "Create".
  void LMDSpeedButton3Click();
  // "Circuit Preview..." (hidden): nothing.
  void LMDSpeedButton2Click() {}

  void UpdateButtons();
  // The type code and the description; false when the buttons match no type code (TypeCode
  // kept).
  bool UpdateFilterType();
  void BuildCircuit();

  // The description the last UpdateFilterType built.
  const std::string& Description() const { return m_description; }
  // The page's caption: empty when the description is a list item, else "none = " and it.
  QString Caption() const { return windowTitle(); }
  // The base part's frame in front (InputVFrameR1 or TInputVFrameC1).
  TInputVFrame1* BaseFrameInFront() const;
  // The inputs a build computes from: the choice and the frame's frequency.
  FilterInputs Inputs() const;

  static double ParallelResistance(double a, double b) { return zantrax::ParallelResistance(a, b); }

  QToolButton* SpdBtnLp = nullptr;
  QToolButton* SpdBtnHP = nullptr;
  QToolButton* SpdBtn1st = nullptr;
  QToolButton* SpdBtn2nd = nullptr;
  QToolButton* SpdBtn3rd = nullptr;
  QToolButton* SpdBtn4th = nullptr;
  QToolButton* SpdBtnActive = nullptr;
  QToolButton* SpdBtnPassive = nullptr;
  QToolButton* SpdBtnIC = nullptr;
  QToolButton* SpdBtnTube = nullptr;
  QToolButton* SpdBtnRC = nullptr;
  QToolButton* SpdBtnLCR = nullptr;
  QToolButton* SpdBtnPlus = nullptr;
  QToolButton* SpdBtnMinus = nullptr;
  QToolButton* SpdBtnEqualC = nullptr;
  QToolButton* SpdBtnBiPS = nullptr;
  QToolButton* SpdBtn2Sect = nullptr;
  QToolButton* LMDSpeedButtonBS = nullptr;
  QToolButton* LMDSpeedButtonBW = nullptr;
  QToolButton* LMDSpeedButtonG = nullptr;
  QToolButton* LMDSpeedButtonLR = nullptr;
  QToolButton* SpdBtnBuf = nullptr;
  QToolButton* SpdBtnUnBuf = nullptr;
  QComboBox* LMDComboBoxFilterType = nullptr;
  TInputVFrame1* TInputVFrameFo = nullptr;
  TInputVFrame1* InputVFrameR1 = nullptr;
  TInputVFrame1* TInputVFrameC1 = nullptr;
  QStackedWidget* BaseFrames = nullptr;
  QLabel* LabelCaption = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label8 = nullptr;
  QLabel* Label1 = nullptr;
  QPushButton* LMDSpeedButton3 = nullptr;
  QPushButton* LMDSpeedButton2 = nullptr;

 private:
  void SetCaption(const QString& caption);

  std::string m_description;
  bool m_hasCode = true;
};

}  // namespace zantrax
