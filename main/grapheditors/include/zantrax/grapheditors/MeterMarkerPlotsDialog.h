#pragma once
// TDefaultMeterMarkerDialog ("Default Meter & Marker Plots"): how meters and markers show their
// results by default, as amplitude plots in decibels or magnitude and as phase plots in
// degrees or radians. Each opening is a new dialog that frees itself when it closes; its opener
// shows the choices stored before (ShowChoices) and stores them again when "Done" closes it.
#include <QDialog>
#include <QPointer>

class QButtonGroup;
class QCheckBox;
class QCloseEvent;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace zantrax {

class TDefaultMeterMarkerDialog final : public QDialog {
 public:
  explicit TDefaultMeterMarkerDialog(QWidget* owner = nullptr);

  // Handlers.
  void CheckBoxAmpChange();
  void CheckBoxPhaseChange();
  void LMDButton1Click();

  // The chosen item of a two-item group: 0 or 1, -1 for none.
  int DbMagChoice() const;
  int DegRadChoice() const;
  // The boxes and groups show the choices, each group enabled by its box.
  void ShowChoices(bool amplitude, bool decibels, bool phase, bool degrees);

  QLabel* Label18 = nullptr;
  QCheckBox* CheckBoxAmp = nullptr;
  QGroupBox* ctlDbMag = nullptr;
  QCheckBox* CheckBoxPhase = nullptr;
  QGroupBox* ctlDegRad = nullptr;
  QPushButton* LMDButton1 = nullptr;
  QButtonGroup* m_dbMagItems = nullptr;
  QButtonGroup* m_degRadItems = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
};

// The dialog while one is open (the main window's opener keeps it here); null once it is freed.
extern QPointer<TDefaultMeterMarkerDialog> DefaultMeterMarkerDialog;

}  // namespace zantrax
