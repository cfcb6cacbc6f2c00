#pragma once
// TFormEditPlotList ("Edit Plot List"): the modal dialog in which the signals a graph plots are
// chosen. On the left the names a result set can give (the views of complex signals by the
// chosen complex option), on the right the shown plots of m_plots. "Add -->" makes plots of
// names, "<-- Remove" hides plots (none is ever taken off the list), "Add Custom Plot..." and
// "Edit Custom Plot..." write expression plots in the signal plot form.
//
// The opener fills the inputs and m_plots (one reference per entry, which the dialog releases
// when it is destroyed), shows the dialog and reads m_plots back after OK; a plot's id is its
// position in the list. In template mode the result is a template without data: names and
// expressions are kept as texts and nothing is evaluated.
#include <QDialog>

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "zantrax/core/CString.h"
#include "zantrax/core/CoreContext.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace zantrax {

class CGraphDoc;
class CSimulationResult;
class TQVSignal;

class TFormEditPlotList final : public QDialog {
 public:
  // The complex options, by position.
  static const std::array<const char*, 6> kComplexChoices;
  static constexpr const char* kIndexSignalMessage = "Can't remove or hide the index signal";
  static constexpr const char* kNameInUseMessage = "Expression name already in use";
  static constexpr const char* kPrimitiveMessage = "Can't edit expression of primitive signal";
  static constexpr const char* kEmptyNameMessage = "Expression name must not be empty";
  static constexpr std::uint32_t kHelpContext = 487;

  explicit TFormEditPlotList(QWidget* owner = nullptr);
  // Releases every plot of m_plots once.
  ~TFormEditPlotList() override;

  // Handlers.
  void FormShow();
  void LMDButtonAddClick();
  void LMDButtonRemoveClick();
  void LMDButtonAddCustomClick();
  void btnEditExpressionClick();
  void LMDRadioGroupComplexChoiceChange();
  void LMDCheckBoxGroupChange();
  void LMDCheckBoxUseDeepChange();
  // "&Help" and F1: the dialog's topic of the program's help file.
  void LMDButtonHelpClick();

  // The digital signals of the template result's results document, then (template mode only)
  // its shown analog signals other than derived views, deep signals, family members and the
  // index signal, each once.
  void FillInitialPlots();
  // Both lists again: the source names of the root result's run tree and the shown plots.
  void RefreshLists();
  // The source names of the result and of its sub-runs' results.
  void FillSources(CSimulationResult* result);
  // A plot of the signal (or digital signal) of that name, a shown again plot of it, or in
  // template mode a plot carrying the name; outside template mode a name that is no signal is
  // parsed as an expression. Nothing for a name that does neither.
  void AddPlotByName(const CString& name);
  // The first table colour no other shown plot has; when all are in use, one that stands off
  // the graph background.
  void AssignPlotColor(TQVSignal* plot);
  // The plot of that full title (case ignored, a leading "* " dropped); null for none.
  TQVSignal* FindPlot(const CString& name) const;
  // The plot at position id of plots in the signal plot form: its name, units, colour and (for
  // other than primitive, meter and digital plots) its expression. Without parsing
  // (templateMode) the name and expression text are kept as typed.
  static void EditCustomPlot(int id, std::vector<TQVSignal*>& plots, CSimulationResult* result,
                             CGraphDoc* graph, bool templateMode);

  // The chosen complex option (0 to 5), and choosing one.
  int ComplexChoice() const;
  void SetComplexChoice(int choice);

  // Inputs, set by the opener before the dialog is shown.
  bool m_templateMode = false;
  bool m_complexAvailable = false;
  CSimulationResult* m_templateResult = nullptr;  // not owned
  // Handed over by the openers; not used here.
  ColorRef m_backgroundColor = 0xFFFFFF;
  // The plots, one reference held per entry.
  std::vector<TQVSignal*> m_plots;
  // Kept by the dialog.
  CSimulationResult* m_rootResult = nullptr;  // not owned; the run tree's root result
  bool m_includeDeep = false;
  bool m_groupFamilies = false;
  std::set<std::string> m_listedNames;

  QLineEdit* LMDEditTestName = nullptr;
  QLineEdit* LMDEditGraphName = nullptr;
  QCheckBox* LMDCheckBoxUseDeep = nullptr;
  QCheckBox* LMDCheckBoxGroup = nullptr;
  QGroupBox* LMDRadioGroupComplexChoice = nullptr;
  QButtonGroup* m_complexButtons = nullptr;
  QListWidget* ListBoxSource = nullptr;
  QListWidget* ListBoxPlots = nullptr;
  QPushButton* LMDButtonAdd = nullptr;
  QPushButton* LMDButtonRemove = nullptr;
  QPushButton* LMDButtonAddCustom = nullptr;
  QPushButton* btnEditExpression = nullptr;
  QPushButton* LMDButton1 = nullptr;
  QPushButton* LMDButton2 = nullptr;
  QPushButton* LMDButtonOK = nullptr;
  QPushButton* LMDButtonCancel = nullptr;
  QPushButton* LMDButtonHelp = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Lists the name on the left unless this refill listed it already.
  void ListSourceOnce(const CString& name);
  // The plot takes its place: that of a plot titled replacedTitle (released) or the end.
  void PlacePlot(TQVSignal* plot, const CString& replacedTitle);
  bool IsRootIndexSignal(const TQVSignal* plot) const;
  bool BelongsToRoot(const TQVSignal* plot) const;
};

}  // namespace zantrax
