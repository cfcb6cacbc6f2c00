#pragma once
// The main window's side panels that show one project at a time, as the projects see them:
// the circuit values panel and the tests panel. Each is reached through the controls it
// holds; the screen's panels implement them, tests use doubles. The panels remember the
// project they show (m_project); the project remembers nothing of them.
#include <span>
#include <string>
#include <string_view>

#include "zantrax/core/CString.h"

namespace zantrax {

class CCircuitProject;
class CSimulationBase;

// The circuit values grid (StringGrid1): column 0 the row's name, column 1 its value. A grid
// keeps at least one row.
class ValuesGrid {
 public:
  virtual ~ValuesGrid() = default;
  virtual int RowCount() const = 0;
  virtual void SetRowCount(int rows) = 0;
  virtual std::string Cell(int column, int row) const = 0;
  virtual void SetCell(int column, int row, std::string_view text) = 0;
  // The selected row.
  virtual int Row() const = 0;
  virtual void SetHeight(int pixels) = 0;
};

class CircuitValuesPanel {
 public:
  virtual ~CircuitValuesPanel() = default;
  virtual ValuesGrid& StringGrid1() = 0;
  // Which of the three radio buttons is chosen; none chosen reads as ctlShowSome.
  virtual bool ctlShowAll() const = 0;
  virtual bool ctlShowFew() const = 0;
  virtual void SetParamNameText(std::string_view text) = 0;  // ctlParamName
  virtual void SetEditValueText(std::string_view text) = 0;  // ctlEditValue
  virtual void SetEditValueReadOnly(bool readOnly) = 0;
  // Sets up the value editor for the cell (TFormParameters::StringGrid1SelectCell).
  virtual void StringGrid1SelectCell(int column, int row) = 0;

  CCircuitProject* m_project = nullptr;
  double m_paramValue = 0.0;
  CString m_paramName;
  CString m_partName;
};

// The tests panel: one check box per analysis and mode, by the box's name ("CheckBoxTran",
// "CheckBoxTranSweep", ...), and the set-up pane beside them.
class TestsPanel {
 public:
  virtual ~TestsPanel() = default;
  virtual bool Checked(std::string_view box) const = 0;
  virtual void SetChecked(std::string_view box, bool checked) = 0;
  // Stores the pane into the project it showed, whose current analysis it clears, and closes
  // the pane.
  virtual void CollapseSetupPane() = 0;
  // The pane's pages from the analysis, and back.
  virtual void LoadToDialog(CSimulationBase& analysis) = 0;
  virtual void StoreFromDialog(CSimulationBase& analysis) = 0;
  // The graph, table and histogram choices and their places into the analysis.
  virtual void TakeOutputOptions(CSimulationBase& analysis) = 0;
  // Shows the analysis's set-up page when it is one of m_project's analyses.
  virtual void ShowAnalysisPage(CSimulationBase& analysis) = 0;

  CCircuitProject* m_project = nullptr;
  bool m_setupPaneOpen = false;
};

// One row of the tests panel: the analysis kind and its three boxes (empty: none).
struct AnalysisBoxes {
  int kind;
  std::string_view run, sweep, monteCarlo;
};
// The thirteen rows in the panel's order, transient first, network analysis last.
std::span<const AnalysisBoxes> AnalysisBoxTable();

}  // namespace zantrax
