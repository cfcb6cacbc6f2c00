#pragma once
// "Curve Tracer": a device's model tried in a ready-made test circuit. The tests of the part's
// category (the parts database's "Curve Tracer Tests") are listed; the chosen one's circuit
// project opens inside the form's own tabbed window; the model's parameters (or its subcircuit
// text) are edited in a grid; "Run Test" gives the edited model to the test circuit's device
// under test and runs the project's enabled analyses, whose graphs open in the form.
//
// The opener sets m_behavior (owned from then on: released when the form goes),
// m_categoryId, m_createPart, m_editable and EditPartName, shows the form modally and, on OK,
// reads m_behavior (the edited values stored in it) and m_partCreated before destroying it.
#include <QDialog>
#include <QPointer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "zantrax/core/CString.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTextEdit;
class QWidget;

namespace zantrax {

class CBehavior;
class CCircuitProject;
class CValue;
class VisRadioGroup;

class TFormTransistorCurve final : public QDialog {
 public:
  explicit TFormTransistorCurve(QWidget* owner = nullptr);
  ~TFormTransistorCurve() override;

  void FormShow();
  void FormHide();
  // Model to grid, and grid to model.
  void ShowParameters();
  void StoreParameters();

  // ---- Handlers.
  void LMDSpeedButtonPlotClick();
  void LMDSpeedButtonTestSetupClick();
  void LMDButtonSetupGraphClick();
  void LMDButtonAcceptClick();
  void LMDRadioGroupModelViewChange();
  void ComboBoxTestsChange();
  void LMDRadioGroupTestViewChange() {}

  // ---- Inputs and outputs.
  CBehavior* m_behavior = nullptr;  // owned (one hold)
  CBehavior* m_primitiveBehavior = nullptr;
  CBehavior* m_paramSubBehavior = nullptr;
  CBehavior* m_macroBehavior = nullptr;
  bool m_editable = false;
  bool m_createPart = false;
  bool m_partCreated = false;
  int m_categoryId = 0;
  CString m_categoryPath;
  std::vector<std::string> m_testNames, m_testPathnames, m_testDuts;
  std::string m_testPath;
  std::string m_dutName;
  CCircuitProject* m_testProject = nullptr;
  CCircuitProject* m_savedProject = nullptr;
  QPointer<QWidget> m_tabsForm;
  double m_ibStart = -0.001, m_ibStop = 0.001;
  int m_ibSteps = 0;
  double m_vcStart = 2.0, m_vcStop = 5.0;
  int m_vcSteps = 5;

  // ---- Controls.
  QWidget *Panel2, *PanelSchemGraph, *Panel1;
  QLineEdit* EditPartName;
  QComboBox* ComboBoxTests;
  QPushButton *LMDSpeedButtonPlot, *LMDSpeedButtonTestSetup;
  QTableWidget* StringGridParams;
  QTextEdit* RichEditSubcircuit;
  std::unique_ptr<VisRadioGroup> LMDRadioGroupModelView;
  QPushButton *LMDButtonSetupGraph, *LMDButtonAccept, *LMDButtonCancel;

  // One grid row: the list its value lives in and its position there.
  struct ParameterRow {
    std::string name, description, status, defaultText;
    std::vector<std::unique_ptr<CValue>>* values = nullptr;
    int position = -1;
    int type = 0;  // value type of a value made for the row
  };
  // The rows the model gives, in grid order.
  std::vector<ParameterRow> ParameterRows() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // Step 6 on: the test file opened and its project built; false with the message shown.
  bool OpenTest();
  // The first of the tests found whose circuit's device under test is of the model's kind (a
  // diode, bipolar, MOS or junction field-effect transistor, or its very device type); none
  // when no test's does or there is no model.
  std::optional<std::size_t> FittingTest() const;
  void CloseTestProject();
  void SetMark(bool on);
  bool m_shown = false;
  bool m_marked = false;
  bool m_loadingTests = false;
};

// The file texts FormShow shows.
inline constexpr const char* kNoCurveTracerTests =
    "Can't open the curve tracer for this type of part... no tests defined.";
inline constexpr const char* kCantOpenTestFile =
    "Can't open the test file.  Check tests path and test files for this category of part.";
inline constexpr const char* kTestMustBeProject =
    "Test must be defined as a .cpr circuit project, not as a schematic.";

// The file a stored test path names: "\" made "/", tried as given, then after the tests
// folder and "/", then right after the tests folder; empty when none exists.
std::string FindTestFile(const std::string& pathname, const std::string& testDir);
// The text after the last "." of the file name, lower-cased; empty without one.
std::string TestFileExtension(const std::string& path);

}  // namespace zantrax
