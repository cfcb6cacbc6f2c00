#pragma once
// TFormSetupMetaPlot ("Set up Meta Plots"): the modal form in which the meta plots of a graph
// are listed, added ("Mean", "Max", "Min", "MaxDiff" applied to a source signal) and removed.
// The opener fills the inputs and the five lists, shows the form and reads the lists back
// after OK. Main thread only.
#include <QDialog>

#include <array>
#include <vector>

#include "zantrax/core/CString.h"
#include "zantrax/core/CoreContext.h"
#include "zantrax/graphs/MetaPlots.h"

class QButtonGroup;
class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace zantrax {

class CGraphDoc;
class TQVSignal;

class TFormSetupMetaPlot final : public QDialog {
 public:
  static const std::array<const char*, 5> kComplexChoices;
  // A fallback colour stands this far (summed byte differences) from the reference colour.
  static constexpr int kContrastDistance = 336;

  explicit TFormSetupMetaPlot(QWidget* owner = nullptr);

  // Handlers.
  void FormShow();
  void LMDRadioGroupComplexChoiceChange() { RefillMetaLists(); }
  void btnMeanClick() { AddMetaPlot("mean"); }
  void btnMaxClick() { AddMetaPlot("max"); }
  void btnMinClick() { AddMetaPlot("min"); }
  void ctlMaxDiffClick() { AddMetaPlot("maxdiff"); }
  void LMDSpeedButtonRemovePlotClick();

  // Both list boxes again: the offered sources (views of complex signals by the complex
  // choice) and one line per meta plot.
  void RefillMetaLists();
  // Entry n takes the first default plot colour no other shown entry has; with all sixteen
  // taken, one that stands off m_referenceColor.
  void AssignMetaColor(int n);
  // The complex choice, -1 when none.
  int ComplexChoice() const;
  void SetComplexChoice(int k);

  // ---- Inputs.
  std::vector<TQVSignal*> m_sourceSignals;  // not owned
  bool m_complexResults = false;
  bool m_includeDeep = false;
  CGraphDoc* m_graphDoc = nullptr;  // not owned
  ColorRef m_referenceColor = 0;
  // ---- The meta-plot list (m_metaSignals, m_metaFunctions, m_metaParameters, m_metaColors,
  // m_metaShown), read back after OK.
  MetaPlotList m_meta;

  // ---- Controls.
  QListWidget* ctlSource = nullptr;
  QListWidget* ctlDest = nullptr;
  QPushButton *btnMean = nullptr, *btnMax = nullptr, *btnMin = nullptr, *ctlMaxDiff = nullptr;
  QPushButton* LMDSpeedButtonRemovePlot = nullptr;
  QGroupBox* LMDRadioGroupComplexChoice = nullptr;
  QButtonGroup* m_complexButtons = nullptr;
  QPushButton *btnOK = nullptr, *btnCancel = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void AddMetaPlot(const char* function);
  // Whether the signal is offered as a source at all.
  bool Offered(TQVSignal& signal) const;
};

// Installs the form as the graph documents' meta-plot form (GraphsContext::metaPlotDialog),
// owned by owner.
void InstallMetaPlotSetupForm(QWidget* owner);

}  // namespace zantrax
