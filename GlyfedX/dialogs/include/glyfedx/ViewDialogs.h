#pragma once
// The symbol editor view's small dialogs: "Symbol Editor Grid Options" (3219), "Zoom Factor"
// (514, the shared form with its note and number check), "Thickness" (528) and "Fill the
// Graphic Object" (530). The caller presets the members, runs exec() and reads them after OK;
// Cancel leaves them as preset. A refused entry shows its message and the dialog stays open.
#include <QDialog>
#include <string>

#include "glyfedx/Geometry.h"
#include "platform/ZoomFactorDialog.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QPushButton;

namespace glyfedx {

inline constexpr const char* kGridResolutionRange = "Grid resolution must be between 1 and 32.";
inline constexpr const char* kEnterInteger = "Please enter an integer.";
inline constexpr const char* kThicknessRange = "Please enter an integer between 0 and 100.";

// The leading decimal integer of a text, after spaces and an optional sign; 0 without digits.
int LeadingInteger(const std::string& text);

// A grid step is 32 / resolution units: the two resolutions must lie in 1..32.
class CGridOptionsDlg final : public QDialog {
  Q_OBJECT
 public:
  explicit CGridOptionsDlg(QWidget* parent = nullptr);
  int exec() override;
  void accept() override;

  std::string m_strGridRes;
  std::string m_strPinGridRes;
  int m_bShowGrid = 0;
  int m_bSnapAll = 0;
  int m_bSnapPins = 0;

  QComboBox* GridRes() const { return gridRes_; }
  QComboBox* PinGridRes() const { return pinGridRes_; }
  QDialogButtonBox* Buttons() const { return buttons_; }

 private:
  QComboBox* gridRes_ = nullptr;
  QComboBox* pinGridRes_ = nullptr;
  QCheckBox* showGrid_ = nullptr;
  QCheckBox* snapAll_ = nullptr;
  QCheckBox* snapPins_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
};

// The zoom factor shown as a decimal number; OK takes only a number greater than 0 and, with a
// maximum above 0 (the library editor's 10), none above it.
class CZoomFactorDlg final : public platform::ZoomFactorDialog {
  Q_OBJECT
 public:
  static constexpr const char* kNote = "Scale factor of 1 is default";
  CZoomFactorDlg(QWidget* parent, double zoom, double maximum = 0);
  int exec() override;

  double m_dZoom;
};

class CThicknessDlg final : public QDialog {
  Q_OBJECT
 public:
  explicit CThicknessDlg(QWidget* parent = nullptr);
  int exec() override;
  void accept() override;

  int m_nThickness = 1;
  QLineEdit* Edit() const { return edit_; }
  QDialogButtonBox* Buttons() const { return buttons_; }

 private:
  QLineEdit* edit_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
};

// "Fill Color..." opens the colour dialog at black; its OK sets m_crFill.
class CFillDlg final : public QDialog {
  Q_OBJECT
 public:
  explicit CFillDlg(QWidget* parent = nullptr);
  int exec() override;

  int m_bFill = 0;
  ColorRef m_crFill = 0;
  QCheckBox* Fill() const { return fill_; }
  QPushButton* ColorButton() const { return color_; }
  QDialogButtonBox* Buttons() const { return buttons_; }

 private:
  QCheckBox* fill_ = nullptr;
  QPushButton* color_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
};

// The colour dialog starting at the colour; true on OK with the colour chosen.
bool ChooseColor(QWidget* parent, ColorRef& color);

}  // namespace glyfedx
