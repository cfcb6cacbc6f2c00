#pragma once
// "DC and Transient" (3210), the first page of the source property sheet: the part title, the
// waveform kind, the list of the current waveform's parameters with the selected one's value,
// the piecewise linear corner text, a preview of the waveform, and the DC value with its
// override. It edits the sheet's working copy; the title, DC text and override go to the edit
// record when the sheet takes its contents.
//
// A value is taken into the working copy when its edit loses the focus, or Enter in it or
// "&Accept New Value" is pressed (both move on to the next row), and only when it is a number
// or a formula of the circuit's parameters; a text that is neither stays in the edit, the
// working copy keeping the old value, and is refused with its message at Enter, at "&Accept New
// Value" and at OK. The preview is drawn again after every
// value taken and every change of kind.
#include <QString>
#include <QWidget>

#include <functional>
#include <string>

#include "skemora/CSourceBehavior.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;

namespace skemora {

// The preview of a waveform: its value over the waveform's time span across 400 pixels and
// its range over 100, the time at the frame's top corners and the extremes at the left.
class WaveformPreview : public QWidget {
  Q_OBJECT

 public:
  explicit WaveformPreview(QWidget* parent = nullptr);
  void SetWaveform(const CTransient* waveform);
  // Where the waveform is drawn, in the widget's coordinates.
  QRect Frame() const;
  // The polyline of the waveform in the widget's coordinates; empty without a waveform or
  // when its span or range is no number to draw by.
  QVector<QPoint> Points() const;
  // The four labels in their order: "0", the span, the minimum and the maximum.
  QStringList Labels() const;
  // How many times the preview has been painted.
  int PaintCount() const { return paints_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const CTransient* waveform_ = nullptr;
  int paints_ = 0;
};

class CSrcPg3 : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMaxDcText = 20;
  static constexpr const char* kOverrideHelp =
      "For DC Operating Point and DC Sweep Tests, checking this box will use the value entered "
      "in the DC Value box to the left.\nOtherwise, the Transient constant will be used for "
      "these tests.  The Transient Test will always to use the Transient constant";
  static constexpr const char* kActualHelp =
      "This box displays the actual value that will be used in DC Operating Point and DC Sweep "
      "Tests.\nTransient test will always use the Transient constant value.";
  static constexpr const char* kZeroPulseWidth =
      "Zero pulse width not allowed by Spice.  Instead, make it very small";

  explicit CSrcPg3(SourceSheetEdit& edit, QWidget* parent = nullptr);

  // The page's contents checked (the pending value, the DC text, the corner text) before the
  // sheet closes with OK; false with the message shown and the field at fault focused.
  bool CheckContents();
  // The title, DC text and override into the edit record.
  void TakeContents() const;
  // The zero pulse width warning: the pulse current and its width's text reads as 0 (the
  // leading decimal number, a scale suffix ignored).
  void WarnZeroPulseWidth() const;

  QLineEdit* PartTitleEdit() const { return partTitle_; }
  // The kind's button: 0 constant ... 5 piecewise linear.
  QRadioButton* KindButton(int kind) const;
  QTreeWidget* ParameterList() const { return list_; }
  QLabel* KeywordLabel() const { return keyword_; }
  QLabel* DescriptionLabel() const { return description_; }
  QLineEdit* ValueEdit() const { return value_; }
  QComboBox* FlagBox() const { return flag_; }
  QLabel* ActualValueLabel() const { return actual_; }
  QPushButton* AcceptButton() const { return accept_; }
  QPushButton* LoadFileButton() const { return loadFile_; }
  QPushButton* EditTableButton() const { return editTable_; }
  QLabel* CornerTextLabel() const { return corner_; }
  WaveformPreview* Preview() const { return preview_; }
  QLineEdit* DcEdit() const { return dc_; }
  QLabel* DcUnitLabel() const { return dcUnit_; }
  QCheckBox* OverrideCheck() const { return override_; }
  QLabel* DcActualLabel() const { return dcActual_; }
  QPushButton* OverrideHelpButton() const { return overrideHelp_; }
  QPushButton* ActualHelpButton() const { return actualHelp_; }

  // The file "Load From File..." reads; by default a file dialog of text files. An empty
  // answer reads nothing.
  std::function<QString()> chooseFile;

 protected:
  void showEvent(QShowEvent* event) override;
  // Enter in the value edit takes the value as "&Accept New Value" does.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool IsPiecewiseLinear() const;
  // One row per settable entry of the current waveform's table.
  void FillList();
  QStringList RowTexts(int position) const;
  // The table position of a list row; -1 for none.
  int PositionOfRow(int row) const;
  void ShowSelected();
  // The selected row's value taken from the edit; false when it was refused (with its message
  // when report is set) and the working copy keeps the old value.
  bool CommitValue(bool report);
  void AcceptNewValue();
  void SwitchKind(int kind);
  void RefreshDcActual();
  void LoadCornerFile();
  void EditCornerTable();
  void ShowCornerText();
  void SetCornerText(const std::string& text);
  void Redraw();

  SourceSheetEdit& edit_;
  CSourceBehavior& working_;
  // The corner text as the sheet found it: a text changed here is checked at OK whatever the
  // kind.
  std::string cornerAtStart_;
  QString dcAtStart_;
  bool shown_ = false;

  QLineEdit* partTitle_ = nullptr;
  QButtonGroup* kinds_ = nullptr;
  QTreeWidget* list_ = nullptr;
  QLabel* keyword_ = nullptr;
  QLabel* description_ = nullptr;
  QLineEdit* value_ = nullptr;
  QComboBox* flag_ = nullptr;
  QLabel* actual_ = nullptr;
  QPushButton* accept_ = nullptr;
  QPushButton* loadFile_ = nullptr;
  QPushButton* editTable_ = nullptr;
  QLabel* corner_ = nullptr;
  // The value's row, or the corner text's for the piecewise linear kind.
  QStackedWidget* editors_ = nullptr;
  WaveformPreview* preview_ = nullptr;
  QLineEdit* dc_ = nullptr;
  QLabel* dcUnit_ = nullptr;
  QCheckBox* override_ = nullptr;
  QLabel* dcActual_ = nullptr;
  QPushButton* overrideHelp_ = nullptr;
  QPushButton* actualHelp_ = nullptr;
  QWidget* input_ = nullptr;
};

}  // namespace skemora
