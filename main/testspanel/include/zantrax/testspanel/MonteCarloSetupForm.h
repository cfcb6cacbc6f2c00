#pragma once
// TFormMCsetup ("Setup Monte-Carlo Parameters"): edits the Monte Carlo scenario array of one
// analysis, a working copy the tests panel hands in filled with the circuit's parameters and
// stores on modal result 1 with the count typed in "# Iterations". Five tabs list the part,
// model, user, system and lot parameters; the parameter distribution dialog sets how the
// selected one varies, or one setting for every resistor or capacitor, or a new lot. The
// "Preview" page tables the value every varied parameter takes in every iteration.
//
// The form owns nothing it is given: m_scenario and m_project stay the caller's. It makes the
// one distribution dialog (FormMCParameterDistribution) and frees it. Main thread only.
#include <QDialog>
#include <QString>
#include <cstdint>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace zantrax {

class CCircuitProject;
class TFormMCParameterDistribution;
class TParameterDistribution;
class TPartDistribution;
class TScenarioArray;

class TFormMCsetup final : public QDialog {
 public:
  // The size the form is laid out for; the opener multiplies it by the display scale.
  static constexpr int kDesignWidth = 820;
  static constexpr int kDesignHeight = 560;
  static constexpr const char* kLotWithoutName = "name must not be empty";
  // The largest count of iterations the project text keeps.
  static constexpr int kMostIterations = 65535;
  static constexpr const char* kBadIterationCount =
      "The number of iterations must be a whole number from 1 to 65535.";

  // The count of iterations the text gives: a whole number from 1 to kMostIterations; none
  // for any other text.
  static std::optional<int> IterationCount(const QString& text);

  explicit TFormMCsetup(QWidget* parent = nullptr);
  ~TFormMCsetup() override;

  // Every grid rebuilt from the working copy, in the order part, model, user, system, lot.
  void RefreshLists();
  // The grids refilled, the part grid's selection taken and its page shown, as on showing.
  void Refresh();

  // ---- Handlers.
  void FormShow();
  void ctlShowAllClick();
  void StringGridPartParamsClick();
  void StringGridModelParamsClick();
  void StringGridUserParamsClick();
  void StringGridSystemParamsClick();
  void StringGridLotParamsClick();
  void PageControlMC0Change();
  void LMDButtonEditDistributionClick();
  void LMDButtonResistorDistributionsClick();
  void LMDButtonCapacitorDistributionsClick();
  void LMDButtonSetExtremesClick();
  void LMDButtonSetGaussianClick();
  void LMDButtonAddLotDistClick();
  void LMDButtonRestoreTolerancesFromSchematicClick();
  void LMDButtonCreateScenarioArrayClick();
  void LMDButtonBackClick();
  // "&Ok" on either page: closes with 1 when "# Iterations" holds a count, else says so and
  // stays open.
  void LMDButtonOKClick();

  // ---- Fields.
  CCircuitProject* m_project = nullptr;  // not owned; may be null
  TScenarioArray* m_scenario = nullptr;  // not owned
  QTableWidget* m_selectedGrid = nullptr;  // none counts as the part grid
  int m_selectedRow = -1;
  QString m_selectedOwner, m_selectedName;
  TPartDistribution* m_selectedPart = nullptr;
  TParameterDistribution* m_selected = nullptr;

  // ---- Controls, by the names of the form.
  QTabWidget* PageControlMC = nullptr;
  QWidget* TabSheetSetup = nullptr;
  QWidget* TabSheetPreview = nullptr;
  QLabel* LabelIterations = nullptr;
  QLineEdit* EditIterationCount = nullptr;
  QTabWidget* PageControlMC0 = nullptr;
  QWidget *TabSheetPartParams = nullptr, *TabSheetModelParams = nullptr,
          *TabSheetUserParams = nullptr, *TabSheetSystemParams = nullptr,
          *TabSheetLotParams = nullptr;
  QTableWidget *StringGridPartParams = nullptr, *StringGridModelParams = nullptr,
               *StringGridUserParams = nullptr, *StringGridSystemParams = nullptr,
               *StringGridLotParams = nullptr, *StringGridPreview = nullptr;
  QRadioButton *ctlShowAll = nullptr, *ctlShowSome = nullptr, *ctlShowFew = nullptr;
  QRadioButton *ctlShowAllModel = nullptr, *ctlShowSomeModel = nullptr,
               *ctlShowFewModel = nullptr;
  QRadioButton *ctlShowAllSystem = nullptr, *ctlShowFewSystem = nullptr;
  QPushButton *LMDButtonResistorDistributions = nullptr,
              *LMDButtonCapacitorDistributions = nullptr, *LMDButtonAddLotDist = nullptr;
  QPushButton *LMDButtonCreateScenarioArray = nullptr,
              *LMDButtonRestoreTolerancesFromSchematic = nullptr,
              *LMDButtonEditDistribution = nullptr, *LMDButtonSetExtremes = nullptr,
              *LMDButtonSetGaussian = nullptr, *LMDButtonCancel = nullptr, *LMDButtonOK = nullptr;
  QPushButton *LMDButtonBack = nullptr, *LMDButtonCancel2 = nullptr, *LMDButtonOK2 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  enum class Grid { Part, Model, User, System, Lot, None };
  Grid KindOf(const QTableWidget* grid) const;
  QTableWidget* GridOfTab(QWidget* tab) const;
  void BuildSetupPage();
  void BuildPreviewPage();
  void FillPartGrid();
  void FillModelGrid();
  void FillUserGrid();
  void FillSystemGrid();
  void FillLotGrid();
  // The selection taken from the grid's current row.
  void SelectInGrid(QTableWidget* grid);
  // The dialog shown for the distribution (may be none) in the mode; whether it closed with Ok.
  bool ShowDialog(TParameterDistribution* target, bool resistors, bool capacitors, bool lot);
  // The dialog's settings applied to the distribution, its lot linked by name.
  void Apply(TParameterDistribution& d);
  // Resistor and Capacitor Distributions: one setting for every part parameter of the name.
  void SetAllNamed(const char* name, bool resistors);
  // Set all: the kind to every part parameter with a tolerance.
  void SetAllKinds(std::uint8_t kind);
  // A parameter that follows a lot points at the working copy's lot of that name.
  void LinkLot(TParameterDistribution& d) const;

  TFormMCParameterDistribution* m_dialog = nullptr;  // owned through the Qt parent
  bool m_updating = false;
};

}  // namespace zantrax
