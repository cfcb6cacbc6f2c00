#pragma once
// The circuit values panel of the main window's side pages: a two-column grid of the active
// project's parameters (name, value), the three radio buttons choosing how many rows the
// project lists, the selected row's name and its value editor, a track bar that moves the value
// by factors of 10^(1/20) around a centre, a numeric entry frame and the model button. Every
// change goes into the project's schematic and, while the project's run is in session, into the
// running engine (ParametersForm.cpp).
#include <QTableWidget>
#include <QWidget>
#include <cstdint>
#include <string>
#include <string_view>

#include "SideToolForms.h"
#include "zantrax/projects/ProjectPanels.h"

class QLineEdit;
class QRadioButton;
class QSlider;
class QToolButton;

namespace zantrax {

class SchematicControl;
class TInputVFrame1;

// The centre of a panel that has none yet.
inline constexpr double kCentreNotSet = -99999.0;
// The panel's topic in the program's help file (F1).
inline constexpr std::uint32_t kParametersHelpContext = 607;

// The value at track-bar position p of a bar from 0 to 40 around the centre: the centre times
// 10^(2(p - 20) / 40) above zero, times 10^(-2(p - 20) / 40) below it, and (p - 20) / 40 for a
// zero centre; moving right always gives a larger value.
double TrackBarValue(double centre, int position, int minimum = 0, int maximum = 40);
// The engine's name of a part's primary value by its device type: 4 "Resistance",
// 5 "Capacitance", 10 "Inductance", 2 and 9 "DC", any other "".
std::string_view PrimaryParameterOfType(int deviceType);
// The path of a device inside the subcircuit instance of a part: the instance is the part's
// name in lower case, "x" put in front when it begins with "x"; a one-letter device name is
// followed by ":" and the instance, any other is its letter, ":", the instance, ":" and the rest
// ("r5" in "x1" is "r:xx1:5").
std::string SubcircuitDevicePath(std::string_view device, std::string_view partName);
// Parameterised subcircuits (type 57) and the macro-model types.
bool IsSubcircuitPartType(int deviceType);

class TFormParameters : public ParameterPanelForm, public CircuitValuesPanel {
 public:
  explicit TFormParameters(QWidget* parent = nullptr);

  // ---- ParameterPanelForm.
  void SetProject(CCircuitProject* project) override { m_project = project; }
  void FillFor(CCircuitProject& project, bool force) override;

  // ---- CircuitValuesPanel.
  ValuesGrid& StringGrid1() override { return m_grid; }
  bool ctlShowAll() const override;
  bool ctlShowFew() const override;
  void SetParamNameText(std::string_view text) override;
  void SetEditValueText(std::string_view text) override;
  void SetEditValueReadOnly(bool readOnly) override;
  // The row becomes current and the controls follow its parameter: a model name, a read-only
  // transistor type, a number around which the track bar moves, or a plain name that holds
  // nothing editable.
  void StringGrid1SelectCell(int column, int row) override;

  // ---- Handlers.
  void TrackBar1Change();
  void LMDSpeedButtonRecenterClick();
  // The edit box's text accepted: into the grid, the schematic and the engine.
  void LMDSpeedButtonEnterClick();
  // Enter accepts; Escape gives the edit the current row's value back. True when handled.
  bool ctlEditValueKeyDown(int key);
  // The entry frame's value accepted (its Enter button, Enter, a step, a new multiplier, focus
  // leaving it).
  void InputVFrameParamAccepted();
  void ctlChooseModelClick();
  void ctlParamNameEnter();
  void ctlParamNameExit();
  // Hides the side panel and keeps the form.
  void LMDButtonCloseClick();

  // ---- The engine, while the project's run is in session.
  void AlterParameter(std::string_view device, std::string_view parameter, double value);
  void AlterPrimaryParameter(std::string_view device, double value);
  // Alters each R, C or L value and model parameter that changed between the part's two model
  // texts; false when the texts differ in any other way (the run must start again).
  bool AlterSubcircuitDevices(std::string_view partName, std::string_view oldText,
                              std::string_view newText, bool running);

  QTableWidget* grid() const { return m_table; }
  QRadioButton* showAll() const { return m_showAll; }
  QRadioButton* showSome() const { return m_showSome; }
  QRadioButton* showFew() const { return m_showFew; }
  QLineEdit* paramName() const { return m_paramNameEdit; }
  QLineEdit* editValue() const { return m_editValue; }

  QSlider* TrackBar1 = nullptr;
  QToolButton* LMDSpeedButtonRecenter = nullptr;
  QToolButton* LMDSpeedButtonEnter = nullptr;
  QToolButton* ctlChooseModel = nullptr;
  QToolButton* LMDButtonClose = nullptr;
  TInputVFrame1* InputVFrameParam = nullptr;

  // Set while the form moves the track bar itself: the change that follows only clears it.
  bool m_suppressTrackChange = false;
  // The selected part's name for the engine.
  CString m_deviceName;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  class Grid final : public ValuesGrid {
   public:
    explicit Grid(TFormParameters& form) : m_form(form) {}
    int RowCount() const override { return m_form.m_table->rowCount(); }
    void SetRowCount(int rows) override { m_form.m_table->setRowCount(rows); }
    std::string Cell(int column, int row) const override;
    void SetCell(int column, int row, std::string_view text) override;
    int Row() const override {
      return m_form.m_table->currentRow() < 0 ? 0 : m_form.m_table->currentRow();
    }
    void SetHeight(int pixels) override { m_form.m_table->setFixedHeight(pixels); }

   private:
    TFormParameters& m_form;
  };

  // A radio button chosen: the panel's project lists its rows again.
  void ModeChosen(bool checked);
  // The value controls for a numeric row (true), or all of them off (false).
  void ShowNumberControls(bool shown);
  // The selected part's entry in the project's part table: its device name and type; the part's
  // own name and no type when it has none.
  void FindDevice(CString& device, int& type) const;
  // The control of the selected part's schematic, else of the project's current one (its
  // circuit selected); null without a schematic form.
  SchematicControl* Control() const;
  bool Running() const;
  // A value into the schematic and the engine: texts for the schematic, value for the engine.
  void ApplyValue(double value, const std::string& subcircuitText, const std::string& text);
  // Pause, one step and go on, for a coupling coefficient changed while the run goes on.
  void RestartCoupling();
  // Column 1 of the current row.
  void SetCurrentCell(std::string_view text);

  // A row of a number is selected: the edit box, the bar and the frame give it values.
  bool m_numberRow = false;
  QTableWidget* m_table = nullptr;
  QRadioButton *m_showAll = nullptr, *m_showSome = nullptr, *m_showFew = nullptr;
  QLineEdit *m_paramNameEdit = nullptr, *m_editValue = nullptr;
  Grid m_grid{*this};
};

}  // namespace zantrax
