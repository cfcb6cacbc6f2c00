// The circuit values panel's handlers: a selected row sets up the value controls, and a value
// given by the edit box, the track bar or the entry frame goes into the schematic and, while the
// project's run is in session, into the running engine.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSlider>
#include <QToolButton>
#include <array>
#include <cmath>
#include <memory>

#include "BehaviorRestore.h"
#include "CircuitValuesForm.h"
#include "InstrumentEvents.h"
#include "MainFormUnit.h"
#include "TSchematicForm.h"
#include "appClass.h"
#include "platform/Help.h"
#include "platform/Text.h"
#include "zantrax/core/CIRCUTI2.h"
#include "zantrax/core/CValue.h"
#include "zantrax/core/Formats1.h"
#include "zantrax/core/Utilities.h"
#include "zantrax/instrument_views/Inputvoltage1.h"
#include "zantrax/parsetree/EdifParse2.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"
#include "zantrax/projects/Windows.h"

namespace zantrax {
namespace {

constexpr int kParamSubcktType = 57;
constexpr int kMacroModelClass = 3;

struct PrimaryParameter {
  int type;
  std::string_view name;
};
constexpr std::array<PrimaryParameter, 5> kPrimaryParameters = {{
    {4, "Resistance"},
    {5, "Capacitance"},
    {10, "Inductance"},
    {2, "DC"},
    {9, "DC"},
}};

std::string Dotted(std::string text) {
  for (char& c : text)
    if (c == ',') c = '.';
  return text;
}

double NumberOf(std::string_view text) {
  CValue v;
  v.SetRealFromText(text);
  return v.GetDouble();
}

// A parameter value as the control answers it (its parse-tree block) as a value text.
std::string ValueTextOf(const CString& answer) {
  if (platform::TrimLeft(answer).rfind('(', 0) != 0) return std::string(answer);
  std::unique_ptr<CValue> value(ValueFromParseText(answer));
  return value ? std::string(value->GetGivenText()) : std::string(answer);
}

TMainForm* MainWindow() {
  return shell::App ? dynamic_cast<TMainForm*>(shell::App->m_mainForm) : nullptr;
}

}  // namespace

double TrackBarValue(double centre, int position, int minimum, int maximum) {
  const int sum = minimum + maximum;
  const int middle = sum / 2;
  const double steps = static_cast<double>(position - middle);
  if (centre > 0) return centre * std::pow(10.0, 2.0 * steps / sum);
  if (centre < 0) return centre * std::pow(10.0, -2.0 * steps / sum);
  return steps / sum;
}

std::string_view PrimaryParameterOfType(int deviceType) {
  for (const PrimaryParameter& p : kPrimaryParameters)
    if (p.type == deviceType) return p.name;
  return {};
}

std::string SubcircuitDevicePath(std::string_view device, std::string_view partName) {
  std::string instance = platform::AsciiLower(partName);
  if (!instance.empty() && instance.front() == 'x') instance.insert(0, "x");
  if (device.size() <= 1) return std::string(device) + ":" + instance;
  return std::string(device.substr(0, 1)) + ":" + instance + ":" + std::string(device.substr(1));
}

bool IsSubcircuitPartType(int deviceType) {
  return deviceType == kParamSubcktType || ModelClassOfDeviceType(deviceType) == kMacroModelClass;
}

// ---- Selecting a row.

void TFormParameters::StringGrid1SelectCell(int column, int row) {
  if (row < 0 || row >= m_table->rowCount()) return;
  m_table->setCurrentCell(row, column);
  const std::string label = m_grid.Cell(0, row);
  const std::string value = m_grid.Cell(1, row);
  m_partName = label;
  const std::size_t dot = label.empty() ? std::string::npos : label.find('.', 1);
  if (dot != std::string::npos) m_partName = label.substr(0, dot);
  int type = 0;
  FindDevice(m_deviceName, type);
  SetEditValueText(value);

  if (dot == std::string::npos) {
    // A plain name (a global variable): nothing here edits it.
    m_paramName.clear();
    m_paramValue = kCentreNotSet;
    SetParamNameText(label);
    ShowNumberControls(false);
    m_editValue->setEnabled(false);
    ctlChooseModel->setEnabled(false);
    ctlChooseModel->hide();
    return;
  }
  m_paramName = label.substr(dot + 1);
  m_editValue->setEnabled(true);
  if (m_paramName == "model") {
    SetEditValueReadOnly(true);
    SetParamNameText(std::string(m_partName) + ".model");
    ctlChooseModel->show();
    ctlChooseModel->setEnabled(!Running());
    ShowNumberControls(false);
    return;
  }
  if (m_paramName == "trantype") {
    SetEditValueReadOnly(true);
    SetParamNameText(std::string(m_partName) + ".trantype (read only)");
    ctlChooseModel->setEnabled(false);
    ctlChooseModel->hide();
    ShowNumberControls(false);
    return;
  }
  m_paramValue = NumberOf(value);
  // The bar's own change would apply the centre again; a bar already in the middle sends none,
  // so nothing is left to suppress.
  const int middle = (TrackBar1->minimum() + TrackBar1->maximum()) / 2;
  m_suppressTrackChange = TrackBar1->value() != middle;
  TrackBar1->setValue(middle);
  m_suppressTrackChange = false;
  SetParamNameText(label);
  ctlChooseModel->setEnabled(false);
  ctlChooseModel->hide();
  SetEditValueReadOnly(false);
  ShowNumberControls(true);
  InputVFrameParam->SetValue(m_paramValue);
}

void TFormParameters::ShowNumberControls(bool shown) {
  m_numberRow = shown;
  TrackBar1->setEnabled(shown);
  TrackBar1->setVisible(shown);
  LMDSpeedButtonRecenter->setEnabled(shown);
  LMDSpeedButtonRecenter->setVisible(shown);
  LMDSpeedButtonEnter->setEnabled(shown);
  LMDSpeedButtonEnter->setVisible(shown);
  InputVFrameParam->SetReadOnly(!shown);
  InputVFrameParam->setVisible(shown);
}

// ---- Values given.

void TFormParameters::TrackBar1Change() {
  if (m_suppressTrackChange) {
    m_suppressTrackChange = false;
    return;
  }
  if (!m_numberRow) return;
  if (m_paramValue == kCentreNotSet && m_paramName != "model")
    m_paramValue = InputVFrameParam->m_value;
  const double v =
      TrackBarValue(m_paramValue, TrackBar1->value(), TrackBar1->minimum(), TrackBar1->maximum());
  InputVFrameParam->SetValue(v);
  SetCurrentCell(std::string(FormatEngineeringNoSpace(v)));
  const std::string text = Dotted(std::string(FormatSpiceNumber(v)));
  ApplyValue(v, text, text);
}

void TFormParameters::LMDSpeedButtonRecenterClick() {
  m_paramValue = InputVFrameParam->m_value;
  TrackBar1->setValue((TrackBar1->minimum() + TrackBar1->maximum()) / 2);
}

void TFormParameters::LMDSpeedButtonEnterClick() {
  if (!m_project || !Control()) return;
  // Only a number row's edit box takes values; a model name or a read-only text is no value.
  if (!m_numberRow) return;
  std::string typed = m_editValue->text().toStdString();
  std::erase(typed, ' ');
  if (!IsNumberWithSuffix(typed)) {
    // Not a number: the row keeps its value, and the box shows it again.
    SetEditValueText(m_grid.Cell(1, m_grid.Row()));
    return;
  }
  CValue value;
  value.SetRealFromText(typed);
  const double n = value.GetDouble();
  const std::string t = Dotted(std::string(value.m_text));
  SetCurrentCell(t);
  InputVFrameParam->SetValue(n);
  LMDSpeedButtonRecenterClick();
  ApplyValue(n, t, t);
}

bool TFormParameters::ctlEditValueKeyDown(int key) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    LMDSpeedButtonEnterClick();
    return true;
  }
  if (key == Qt::Key_Escape) {
    SetEditValueText(m_grid.Cell(1, m_grid.Row()));
    return true;
  }
  return false;
}

void TFormParameters::InputVFrameParamAccepted() {
  if (!m_numberRow || !m_project || !Control()) return;
  const double v = InputVFrameParam->m_value;
  const std::string text = Dotted(InputVFrameParam->GetValueText());
  SetCurrentCell(text);
  LMDSpeedButtonRecenterClick();
  ApplyValue(v, Dotted(std::string(FormatSpiceNumber(v))), text);
}

void TFormParameters::SetCurrentCell(std::string_view text) {
  m_grid.SetCell(1, m_grid.Row(), text);
  SetEditValueText(text);
}

void TFormParameters::FindDevice(CString& device, int& type) const {
  device = m_partName;
  type = 0;
  if (!m_project) return;
  const auto found = m_project->m_partRefs.find(platform::AsciiLower(m_partName));
  if (found == m_project->m_partRefs.end()) return;
  if (!found->second.m_spiceName.empty()) device = found->second.m_spiceName;
  type = found->second.m_type;
}

SchematicControl* TFormParameters::Control() const {
  if (!m_project) return nullptr;
  // The part's own schematic: the current tab may show another schematic of the project, whose
  // control would ignore a part it does not have.
  const auto found = m_project->m_partRefs.find(platform::AsciiLower(m_partName));
  CCktDoc* doc = found != m_project->m_partRefs.end() ? found->second.m_schematic : nullptr;
  SchematicForm* form = doc ? doc->GetSchematicForm() : nullptr;
  if (!form) form = m_project->GetSchematicForm(0);
  if (!form || !form->m_ctl) return nullptr;
  if (form->m_document) form->m_document->SelectCircuit();
  return &form->m_ctl;
}

bool TFormParameters::Running() const { return m_project && m_project->IsInActiveSession(); }

void TFormParameters::ApplyValue(double value, const std::string& subcircuitText,
                                 const std::string& text) {
  SchematicControl* c = Control();
  if (!c) return;
  CString device;
  int type = 0;
  FindDevice(device, type);
  m_deviceName = device;
  const bool running = Running();
  if (IsSubcircuitPartType(type)) {
    const std::string oldText(c->GetModelSpiceText(m_partName));
    const std::string oldValue = ValueTextOf(c->GetParamValue(m_partName, m_paramName));
    c->SetParamValue(m_partName, m_paramName, subcircuitText, 1);
    const std::string newText(c->GetModelSpiceText(m_partName));
    if (!AlterSubcircuitDevices(m_partName, oldText, newText, running)) {
      c->SetParamValue(m_partName, m_paramName, Dotted(oldValue), 1);
      // Told from the main window's close timer, after this handler has returned.
      if (TMainForm* main = MainWindow()) {
        main->m_deferredSubcktAlert = true;
        main->TimerClose->start();
      }
    }
  } else if (!m_paramName.empty()) {
    c->SetParamValue(m_partName, m_paramName, text, 1);
    AlterParameter(device, m_paramName, value);
  } else {
    c->SetPrimaryParamValue(m_partName, text);
    AlterPrimaryParameter(device, value);
  }
  if (running && !m_partName.empty() && platform::AsciiLower(m_partName.substr(0, 1)) == "k" &&
      m_paramName == "k")
    RestartCoupling();
}

void TFormParameters::RestartCoupling() {
  TMainForm* main = MainWindow();
  // A paused run stays paused: the user goes on when he chooses, with the new coupling.
  if (!main || !m_project || m_project->GetRunState() == 1) return;
  main->PauseClick();
  shell::App->m_stepPending = true;
}

// ---- The engine.

void TFormParameters::AlterParameter(std::string_view device, std::string_view parameter,
                                     double value) {
  if (Running() && shell::App) shell::App->Engine().Alter(device, parameter, value);
}

void TFormParameters::AlterPrimaryParameter(std::string_view device, double value) {
  if (!Running() || !shell::App) return;
  // The control knows its parts by their reference names.
  SchematicControl* c = Control();
  const int type = c ? c->GetPartType(m_partName) : 0;
  shell::App->Engine().Alter(device, PrimaryParameterOfType(type), value);
}

bool TFormParameters::AlterSubcircuitDevices(std::string_view partName, std::string_view oldText,
                                             std::string_view newText, bool running) {
  CStringArray names, parameters, values;
  const bool alterable = CompareNetlistsForAlter(oldText, newText, names, parameters, values) != 0;
  if (!alterable || !running || !shell::App) return alterable;
  for (int i = 0; i < names.GetSize(); ++i)
    shell::App->Engine().Alter(SubcircuitDevicePath(names[i], partName), parameters[i],
                               NumberOf(values[i]));
  return true;
}

// ---- The model, the name box and the close button.

void TFormParameters::ctlChooseModelClick() {
  if (!m_project) return;
  if (Running()) {
    ctlChooseModel->setEnabled(false);
    return;
  }
  TMainForm* main = MainWindow();
  if (!main) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const std::string part(m_partName);
  const std::string label = part + ".model";
  std::string chosen;
  {
    BehaviorHandle current =
        shell::RestoreBehaviorByName(&main->m_database, m_editValue->text().toStdString());
    chosen = shell::SelectModelForBehavior(&main->m_database, current.get());
  }
  QApplication::restoreOverrideCursor();
  if (chosen.empty()) return;
  if (!shell::RestoreBehaviorByName(&main->m_database, chosen)) return;
  const std::string text = main->modelTextOf ? main->modelTextOf(chosen) : std::string();
  // Without the model's text the control would be handed an empty model: the part keeps its own.
  if (text.empty()) return;
  for (CCktDoc* doc : m_project->m_schematics) {
    SendBehaviorTextToForm(doc->GetSchematicForm(), text);
    doc->SelectModelFromZDF(part, text);
  }
  m_project->FillCircuitValues(true);
  // The refill selects the first row: the part's model row is the current one again.
  for (int r = 0; r < m_table->rowCount(); ++r)
    if (platform::IEquals(m_grid.Cell(0, r), label)) {
      StringGrid1SelectCell(1, r);
      break;
    }
  SetEditValueText(chosen);
  SetCurrentCell(chosen);
}

void TFormParameters::ctlParamNameEnter() {
  if (shell::App) shell::App->ClearEditShortcuts();
}

void TFormParameters::ctlParamNameExit() {
  if (shell::App) shell::App->RestoreEditShortcuts();
}

void TFormParameters::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1 && shell::App) {
    platform::ShowHelpContext(shell::App->m_helpFile, kParametersHelpContext);
    return;
  }
  ParameterPanelForm::keyPressEvent(event);
}

void TFormParameters::LMDButtonCloseClick() {
  // Kept while the main window hides the panel: this handler is still running in it.
  m_mayBeFreed = false;
  if (TMainForm* main = MainWindow()) main->LMDSpeedButtonHideClick();
  m_mayBeFreed = true;
}

// ---- The panel as the schematic's events reach it.

namespace shell {

std::vector<std::string> InstrumentEventServices::ParameterRows() {
  std::vector<std::string> rows;
  if (CircuitValuesPanel* panel = ProjectsContext::Get().circuitValuesPanel) {
    ValuesGrid& grid = panel->StringGrid1();
    for (int r = 0; r < grid.RowCount(); ++r) rows.push_back(grid.Cell(0, r));
  }
  return rows;
}

void InstrumentEventServices::SelectParameterRow(int row) {
  if (CircuitValuesPanel* panel = ProjectsContext::Get().circuitValuesPanel)
    panel->StringGrid1SelectCell(1, row);
}

void InstrumentEventServices::SetParameterName(std::string_view text) {
  if (CircuitValuesPanel* panel = ProjectsContext::Get().circuitValuesPanel)
    panel->SetParamNameText(text);
}

}  // namespace shell

}  // namespace zantrax
