#pragma once
// TFormEditSignalPlot ("Edit Signal Plot"): the modal form in which a plot is named and its
// expression written from result signals. Three pick lists (signal sources, legal functions,
// legal operators) type their entries at the caret; OK checks the name and the expression and
// parses the expression into m_expression. The form changes no plot: its opener reads the
// name, the expression and the colour back, and checks the name against its own plot list.
//
// Two contexts: with m_graphDoc the graph document fills the source list before the form is
// shown; without one the form lists the primitive and meter signals of m_result itself.
#include <QDialog>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "zantrax/graphs/GraphViews.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace zantrax {

class CGraphDoc;
class CSimulationResult;
class CVirtualExpression;
class TQVSignal;

class TFormEditSignalPlot final : public QDialog {
 public:
  // The function and operator pick lists, in the order they are listed.
  static const std::array<std::string_view, 27> kFunctionNames;
  static const std::array<std::string_view, 5> kOperatorNames;

  explicit TFormEditSignalPlot(QWidget* owner = nullptr);
  ~TFormEditSignalPlot() override;

  // Handlers.
  void FormShow();
  void LMDButtonOKClick();
  void ListBoxSignalSourcesDblClick();
  void ListBoxFunctionsClick();
  void ListBoxOperatorsClick();
  void LMDCheckBoxGroupSignalFamiliesChange();
  void FillSignalSources();

  // The colour box's colour; a colour not among its entries is added as "Custom".
  ColorRef SelectedColor() const;
  void SelectColor(ColorRef color);

  // Inputs, set before the form is shown.
  CSimulationResult* m_result = nullptr;  // not owned
  CGraphDoc* m_graphDoc = nullptr;        // not owned
  bool m_includeDeep = false;
  bool m_primitive = false;
  bool m_skipParse = false;
  // Kept by the form.
  bool m_familiesAvailable = false;
  bool m_groupFamilies = false;
  std::map<std::string, TQVSignal*> m_sourceSignals;
  // At OK.
  CString m_plotName;
  CString m_plotExpression;
  CVirtualExpression* m_expression = nullptr;  // one reference held

  QLineEdit* EditPlotName = nullptr;
  QLineEdit* EditUnits = nullptr;
  QComboBox* ColorBoxPlotColor = nullptr;
  QCheckBox* LMDCheckBoxShowPlot = nullptr;
  QListWidget* ListBoxSignalSources = nullptr;
  QListWidget* ListBoxFunctions = nullptr;
  QListWidget* ListBoxOperators = nullptr;
  QPlainTextEdit* MemoPlotExpression = nullptr;
  QLabel* LabelPrimitive = nullptr;
  QLabel* LMDLabel2 = nullptr;
  QCheckBox* LMDCheckBoxGroupSignalFamilies = nullptr;
  QCheckBox* LMDCheckBoxRightAxis = nullptr;
  QCheckBox* LMDCheckBoxTopAxis = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* LMDLabelIndexSignal = nullptr;
  QPushButton* LMDButtonOK = nullptr;
  QPushButton* LMDButton2 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool IsHistogramGraph() const;
  // Types the selected item of the list at the caret of the expression.
  void InsertSelected(QListWidget* list);
  void ReplaceExpression(CVirtualExpression* tree);
};

// The graph documents' signal plot form: a TFormEditSignalPlot filled from the request and
// shown as often as the document asks.
class SignalPlotForm final : public SignalPlotEditor {
 public:
  SignalPlotForm(QWidget* owner, const SignalPlotRequest& request);
  ~SignalPlotForm() override;
  bool Show() override;
  CString PlotName() const override;
  CString Expression() const override;
  ColorRef Color() const override;
  TFormEditSignalPlot& Form() { return *m_form; }

 private:
  std::unique_ptr<TFormEditSignalPlot> m_form;
};

class SignalPlotForms final : public SignalPlotEditors {
 public:
  explicit SignalPlotForms(QWidget* mainWindow) : m_mainWindow(mainWindow) {}
  // Owned by the owner when it is a widget, else by the main window.
  std::unique_ptr<SignalPlotEditor> Create(CWindow* owner,
                                           const SignalPlotRequest& request) override;

 private:
  QWidget* m_mainWindow;
};

// An empty expression text of a signal that is a plain engine vector takes its full title.
void FillMissingText(TQVSignal* signal);

// Graph documents open the form from now on (GraphsContext); the main window's start-up calls
// it. The form is owned by the main window (owner) and centred on it.
void InstallSignalPlotForm(QWidget* owner);

}  // namespace zantrax
