#pragma once
// "Define Passive Part": the modal dialog that edits a user-defined resistor, capacitor or
// inductor, a parameterised subcircuit behaviour restored by name from the parts database. The
// user picks the variant, edits the parameter values in a grid and, if wanted, the subcircuit
// text, and can run an impedance test: an AC sweep of the part driven by a 1 A AC source at
// several temperatures in a temporary project, one curve of |Z| over frequency per
// temperature. One form serves the program; its callers read the edited behaviour on OK.
#include <QDialog>
#include <memory>
#include <string>
#include <string_view>

#include "zantrax/instruments/PassivePart.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTextEdit;
class QToolButton;

namespace zantrax {

class CCircuitProject;
class CParamSubBehavior;
class CParamSubModelType;
class TPassivePartInstrument;
class VisRadioGroup;
namespace charts {
class CChart;
class CChartSeriesQt;
}  // namespace charts

class TFormPassivePart : public QDialog, public PassivePartPoints {
 public:
  explicit TFormPassivePart(QWidget* owner = nullptr);
  ~TFormPassivePart() override;

  // Appends the point to the current series (none: nothing).
  void AddPoint(double x, double y) override;

  // The list changes, as the user's choice runs them.
  void ComboBoxCapacitorChange();
  void ComboBoxResistorChange();
  void ComboBoxInductorChange();
  // The behaviour and its definition into the rich edit, the grid and the pictures; the chart
  // emptied.
  void ShowBehavior();
  // The grid's "New Value" cells into the values of the input definitions they show.
  void ReadGridValues();
  // "Run Test": one AC sweep per temperature, each into a series of its own.
  void RunTestClick();
  // "Accept &Device".
  void AcceptClick();
  // "Edit Chart...": the chart editor over Chart1; "Adjust Left Axis to Plot" shows the left
  // axis's automatic scaling as the editor leaves it.
  void ButtonEditClick();
  // The behaviour deleted; the one restored by that model name from the parts database, or an
  // empty one when it cannot be restored.
  void ReplaceBehavior(std::string_view modelName);
  // The deck of one test run at that temperature; empty with the message shown when the
  // behaviour's text cannot run.
  std::string TestDeck(double temperature);

  // ---- Controls.
  QLabel *LMDLabel1, *Label112, *Label1;
  QComboBox *ComboBoxResistor, *ComboBoxCapacitor, *ComboBoxInductor;
  QLabel *ImagePureR, *ImageRealR, *ImagePureL, *ImageRealL, *ImagePureC, *ImageSimpleRealC,
      *ImageCeramicC, *ImageElectrolyticC, *ImageTantalumC;
  std::unique_ptr<VisRadioGroup> LMDRadioGroupModel, LMDRadioGroupPassivePart;
  QTableWidget* StringGridParams;
  QTextEdit* RichEditSubcircuit;
  QToolButton* LMDSpeedButtonPlot;
  charts::CChart* Chart1;
  QCheckBox* LMDChkBxAdjustGraph;
  QPushButton *ButtonEdit, *LMDButtonAccept, *LMDButtonCancel;

  // ---- Fields.
  int m_pointsPerDecade = 30;
  CCircuitProject* m_testProject = nullptr;
  CCircuitProject* m_previousProject = nullptr;
  std::string m_partKind;
  std::string m_defaultDescription;
  CParamSubModelType* m_modelType = nullptr;  // the behaviour's, not owned
  CParamSubBehavior* m_behavior = nullptr;    // owned; null only between a delete and a restore
  bool m_paramsEditable = true;
  bool m_accepted = false;
  bool m_createMode = false;
  bool m_created = false;
  double m_tempStart = 0, m_tempStop = 100, m_tempStep = 25;
  charts::CChartSeriesQt* m_currentSeries = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void FormShow();
  void FormHide();
  void RemoveAllSeries();
  void ShowPictures(std::string_view definitionName);
  void FillGrid(bool defaultsAsNewValues);
  void ModelRadioClick(int index);
  void PassivePartRadioClick(int index);
  bool m_shown = false;
};

}  // namespace zantrax
