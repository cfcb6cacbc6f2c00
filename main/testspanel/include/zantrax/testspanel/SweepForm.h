#pragma once
// TFormSweepSetup ("Setup Sweep"): edits the sweep scenario array of one analysis, a working
// copy the tests panel hands in filled with the circuit's parameters and copies back on modal
// result 1. Five tabs list what can be swept (part parameters, part models, model parameters,
// user variables, simulator options); the sweep list shows one swept parameter per row, row r
// for level r - 1; the edit panel turns the selected parameter into a linear, decade or octave
// sweep, a list of values or models, or a fixed one. The "Preview" page tables the value every
// run of the sweep will use, run by run.
//
// The form owns nothing it is given: m_scenario and m_project stay the caller's. Every grid is
// rebuilt from the working copy by RefreshLists; the working copy is the only state a refresh
// keeps, apart from the show buttons. Main thread only.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace zantrax {
namespace testspanel {
enum class ShowFilter;
}

class CCircuitProject;
class TFrameInputOld;
class TParameterDistribution;
class TScenarioArray;

class TFormSweepSetup final : public QDialog {
 public:
  // The size the form is laid out for; the opener multiplies it by the display scale.
  static constexpr int kDesignWidth = 900;
  static constexpr int kDesignHeight = 640;

  explicit TFormSweepSetup(QWidget* parent = nullptr);
  ~TFormSweepSetup() override;

  // ---- Parameter lists, the sweep list and its levels.
  // The parameter a sweep-list row names by its class text and name; none for another class.
  TParameterDistribution* FindSweepRowParameter(const QString& classText, const QString& name);
  // The sweep list emptied, then the part, model-name, model, user and system grids refilled,
  // each placing its swept parameters in the sweep list.
  void RefreshLists();
  // The swept levels numbered 0, 1, ... in sweep-list order, each level's count its
  // parameter's number of values and every other count 0; the lists refreshed when a level
  // moved.
  void UpdateLevelCounts();
  // Stops sweeping the parameter of sweep-list row r: the rows below it move up one level.
  void RemoveSweepRow(int row);

  // ---- The edit panel.
  void ShowParameter();
  void EnableEditPanel();
  void AcceptParameter();
  void AcceptModelList();
  // The preview's column: every swept parameter's value in the run of the column.
  void FillPreviewColumn(int column, const int (&indices)[5]);

  // ---- Handlers.
  void FormShow();
  void PageControlSweep0Change();
  void SelectInGrid(QTableWidget* grid);
  void StringGridSweepParamsClick(int row);
  void ButtonMoveUpClick();
  void ButtonMoveDownClick();
  void LMDButtonDeleteDistributionClick();
  void LMDButtonOKClick();
  void RadioButtonSweepClick();
  void RadioButtonValuesClick();
  void RadioButtonNoSweepClick();
  void ComboBoxIntervalTypeChange();
  void LMDButtonEditDistributionClick();
  void LMDButtonAddModelClick();
  void LMDButtonAddOriginalClick();
  void LMDButtonRemoveClick();
  void ButtonLoadFromFileValueClick();
  void LMDButtonCreateScenarioArrayClick();
  void LMDButtonBackClick();

  // ---- Fields.
  TScenarioArray* m_scenario = nullptr;  // not owned
  CCircuitProject* m_project = nullptr;  // not owned
  QTableWidget* m_activeGrid = nullptr;
  int m_selectedRow = -1;
  QString m_selectedOwner, m_selectedName;
  TParameterDistribution* m_selected = nullptr;
  // Qualified names of the listed parameters, ordered by their texts.
  std::map<QString, QWidget*> m_tabOfParam;
  std::map<QString, int> m_rowOfParam;
  // "&Add New Model": the model the model chooser picks for models of the same kind as the
  // named one (restored from the parts database first); empty when cancelled. Unset, the
  // button adds nothing.
  std::function<std::string(const std::string& originalModel)> m_chooseNewModel;

  // ---- Controls, by the names of the form.
  QTabWidget* PageControlSweep = nullptr;
  QWidget* TabSheetSetup = nullptr;
  QWidget* TabSheetPreview = nullptr;
  QTabWidget* PageControlSweep0 = nullptr;
  QWidget* TabSheetPartParam = nullptr;
  QWidget* TabSheetModelName = nullptr;
  QWidget* TabSheetModelParam = nullptr;
  QWidget* TabSheetUserParam = nullptr;
  QWidget* TabSheetSystemParam = nullptr;
  QTableWidget* StringGridPartParams = nullptr;
  QTableWidget* StringGridModelNames = nullptr;
  QTableWidget* StringGridModelParams = nullptr;
  QTableWidget* StringGridUserParams = nullptr;
  QTableWidget* StringGridSystemParams = nullptr;
  QTableWidget* StringGridSweepParams = nullptr;
  QTableWidget* StringGridPreview = nullptr;
  QRadioButton *ctlShowAll = nullptr, *ctlShowSome = nullptr, *ctlShowFew = nullptr;
  QRadioButton *ctlShowFewModel = nullptr, *ctlShowSomeModel = nullptr,
               *ctlShowAllModel = nullptr;
  QRadioButton *ctlShowAllUser = nullptr, *ctlShowFewUser = nullptr;
  QRadioButton *ctlShowAllSystem = nullptr, *ctlShowFewSystem = nullptr;
  QLabel* Label1 = nullptr;
  QPushButton *ButtonMoveUp = nullptr, *ButtonMoveDown = nullptr;
  QPushButton* LMDButtonDeleteDistribution = nullptr;
  QPushButton* LMDButtonEditDistribution = nullptr;
  QPushButton* LMDButtonEditDistribution2 = nullptr;
  QPushButton* LMDButtonAccept = nullptr;
  QPushButton* LMDButtonCreateScenarioArray = nullptr;
  QPushButton *LMDButtonOK = nullptr, *LMDButton8 = nullptr;
  // The edit panel.
  QLabel* Label39 = nullptr;
  QLineEdit* ctlProperty = nullptr;
  QLineEdit* EditDescription = nullptr;
  QRadioButton *RadioButtonSweep = nullptr, *RadioButtonValues = nullptr,
               *RadioButtonNoSweep = nullptr;
  QLabel* LabelIntervalType = nullptr;
  QComboBox* ComboBoxIntervalType = nullptr;
  TFrameInputOld *FrameInputOldStart = nullptr, *FrameInputOldEnd = nullptr,
                 *FrameInputOldStep = nullptr;
  QLabel* LabelNumSteps = nullptr;
  QSpinBox* LMDSpinEditStepsPerInt = nullptr;
  QPlainTextEdit* MemoValues = nullptr;
  QPushButton* ButtonLoadFromFileValue = nullptr;
  QPushButton* LMDButtonAddValue = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* EditModelOriginal = nullptr;
  QListWidget* ListBoxModels = nullptr;
  QPushButton *LMDButtonAddOriginal = nullptr, *LMDButtonRemove = nullptr,
              *LMDButtonAddModel = nullptr;
  // The preview page.
  QPushButton *LMDButtonBack = nullptr, *LMDButton1 = nullptr, *LMDButton2 = nullptr;

  // The value-list file dialog's filter, its preselected entry and the captions the form's
  // messages use.
  static constexpr const char* kValueFileFilter = "Text files (*.txt);;All files (*.*)";
  static constexpr const char* kValueFileAllFiles = "All files (*.*)";
  static constexpr const char* kUnreadableValueFile =
      "The file \"%1\" could not be read; its values were not loaded.";

  // The lines a value-list file gives: read as UTF-8, ended by LF, CR LF or CR, each trimmed
  // of white space and control characters; empty lines give nothing. Null when the file
  // cannot be read.
  static std::optional<QStringList> ReadValueFileLines(const QString& path, bool trim);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  enum class Grid { Part, ModelName, Model, User, System, None };
  Grid KindOf(const QTableWidget* grid) const;
  QTableWidget* GridOfTab(QWidget* tab) const;
  void BuildSetupPage();
  void BuildEditPanel(QWidget* page);
  void BuildPreviewPage();
  // The part grid's show buttons.
  testspanel::ShowFilter PartShowFilter() const;
  void FillPartGrid();
  void FillModelNameGrid();
  void FillModelGrid();
  void FillUserGrid();
  void FillSystemGrid();
  void ClearSweepList();
  // A swept parameter the grids met, to be placed in the sweep list once all are filled.
  void PlaceSwept(TParameterDistribution& d, const char* classText, const QString& name);
  // Each at the first free row from its level's, those with a level first; a parameter that
  // has none yet (just made swept) takes the first row left free.
  void PlacePending();
  struct Pending {
    TParameterDistribution* d;
    const char* classText;
    QString name;
  };
  std::vector<Pending> m_pending;
  void Remember(const QString& key, QWidget* tab, int row);
  // The parameter the active grid's row names.
  TParameterDistribution* FindSelected(QTableWidget* grid, int row);
  // The values of the memo or the model list as the value list.
  void StoreValueList(TParameterDistribution& d, bool models);

  bool m_updating = false;
};

}  // namespace zantrax
