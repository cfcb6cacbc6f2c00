#pragma once
// "Small Signal AC and Distortion" (3208), the second page of the source property sheet: the
// small-signal offset, the AC input's magnitude, phase and use switch, and the two
// distortion inputs'. The page fills itself from the working copy when first shown, and only
// then does the sheet's OK take its contents.
#include <QWidget>

#include "skemora/CSourceBehavior.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace skemora {

class CSrcPg2 : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMaxText = 20;
  static constexpr const char* kOffsetNote =
      "* The small signal offset appllies to the input(s) of the AC small signal analysis, to "
      "both inputs of the distortion analysis, and to the ac transfer function.";

  explicit CSrcPg2(SourceSheetEdit& edit, QWidget* parent = nullptr);

  bool WasShown() const { return shown_; }
  // The changed values checked (each may be empty) before the sheet closes with OK; false
  // with the message shown and the field at fault focused.
  bool CheckContents();
  // Texts and switches into the edit record, marked as shown; nothing when never shown.
  void TakeContents() const;

  QLineEdit* OffsetEdit() const { return offset_; }
  QLineEdit* AcMagnitudeEdit() const { return acMagnitude_; }
  QLineEdit* AcPhaseEdit() const { return acPhase_; }
  QCheckBox* UseAcCheck() const { return useAC_; }
  QLineEdit* Disto1MagnitudeEdit() const { return disto1Magnitude_; }
  QLineEdit* Disto1PhaseEdit() const { return disto1Phase_; }
  QCheckBox* UseDisto1Check() const { return useDisto1_; }
  QLineEdit* Disto2MagnitudeEdit() const { return disto2Magnitude_; }
  QLineEdit* Disto2PhaseEdit() const { return disto2Phase_; }
  QCheckBox* UseDisto2Check() const { return useDisto2_; }
  // The unit labels of the AC input and the two distortion inputs, and the offset's.
  QLabel* UnitLabel(int group) const { return units_[group]; }
  QLabel* OffsetUnitLabel() const { return offsetUnit_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Fill();

  SourceSheetEdit& edit_;
  bool shown_ = false;
  QLineEdit* offset_ = nullptr;
  QLineEdit* acMagnitude_ = nullptr;
  QLineEdit* acPhase_ = nullptr;
  QCheckBox* useAC_ = nullptr;
  QLineEdit* disto1Magnitude_ = nullptr;
  QLineEdit* disto1Phase_ = nullptr;
  QCheckBox* useDisto1_ = nullptr;
  QLineEdit* disto2Magnitude_ = nullptr;
  QLineEdit* disto2Phase_ = nullptr;
  QCheckBox* useDisto2_ = nullptr;
  QLabel* units_[3] = {};
  QLabel* offsetUnit_ = nullptr;
  QString atStart_[7];
};

}  // namespace skemora
