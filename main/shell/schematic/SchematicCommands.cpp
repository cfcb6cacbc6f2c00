// The schematic kind's edit, view, zoom, file and placement commands, the schematic tool-bar
// page, markers and probes, the graph page's probe buttons, and the save, close and send
// commands of the document kinds.
#include <QButtonGroup>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QMenu>
#include <QProcess>
#include <QTextEdit>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>
#include <utility>

#include "BehaviorRestore.h"
#include "MainFormUnit.h"
#include "Schematic_Graph.h"
#include "SchematicEvents.h"
#include "ShellDialogs.h"
#include "TSchematicForm.h"
#include "TextForms.h"
#include "appClass.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/Recordset.h"
#include "platform/Text.h"
#include "zantrax/partspanel/ComponentMenus.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/NetlistDoc.h"
#include "zantrax/projects/ProjectGraphDoc.h"
#include "zantrax/projects/SchematicControl.h"
#include "zantrax/projects/TextDoc.h"

namespace zantrax {
namespace {

using Method = void (SchematicControl::*)();

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// Answers null before the application or its workspace exists, as well as without an active
// project, so one null test covers all three for the handlers.
CCircuitProject* Project() {
  return shell::App && shell::App->m_workspace ? shell::App->m_workspace->GetActiveProject()
                                               : nullptr;
}

// The control's tab-separated bill of materials with its columns lined up: every cell padded
// with blanks to its column's widest cell and two more. Lines without a tab (the title, the
// blank lines) stay as they are.
std::string BillColumnsLinedUp(const std::string& tabbed) {
  // Letters, not bytes: a name may hold a "µ".
  const auto letters = [](const std::string& cell) {
    // QString counts UTF-16 units: "10µF" is 5 bytes in UTF-8 but counts as 4 here, which is what
    // the padding needs.
    return static_cast<std::size_t>(QString::fromStdString(cell).size());
  };
  // Two passes are needed, because a column's width is known only after the last row has been
  // split. The first pass splits and measures, the second pads and joins.
  std::vector<std::vector<std::string>> rows;
  std::vector<std::size_t> widths;
  std::size_t from = 0;
  // The test includes the end position, so a text ending in a line break yields a last empty row.
  // The join below then gives that break back. An empty text gives one empty row and an empty
  // result.
  while (from <= tabbed.size()) {
    std::size_t end = tabbed.find('\n', from);
    if (end == std::string::npos) end = tabbed.size();
    std::vector<std::string> cells;
    const std::string line = tabbed.substr(from, end - from);
    for (std::size_t at = 0;;) {
      const std::size_t tab = line.find('\t', at);
      // The cell after the last tab runs to the end of the line, so "R1<tab>10k" gives "R1" and
      // "10k", and a closing tab gives an empty last cell.
      cells.push_back(line.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
      if (tab == std::string::npos) break;
      at = tab + 1;
    }
    // A row's last cell is not measured, since nothing is padded after it. Rows of a single cell
    // are left out entirely, so a long title does not widen the first column.
    if (cells.size() > 1)
      for (std::size_t k = 0; k + 1 < cells.size(); ++k) {
        if (widths.size() <= k) widths.push_back(0);
        widths[k] = std::max(widths[k], letters(cells[k]));
      }
    rows.push_back(std::move(cells));
    from = end + 1;
  }
  std::string out;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::vector<std::string>& cells = rows[r];
    std::string line;
    for (std::size_t k = 0; k < cells.size(); ++k) {
      line += cells[k];
      // With a width of 3, the cell "R1" gets 3 + 2 - 2 = 3 blanks and a three-letter cell gets 2,
      // so the next column starts at position 5 in both rows. The width exists for every k used
      // here, as the first pass measured the same cells.
      if (k + 1 < cells.size()) line.append(widths[k] + 2 - letters(cells[k]), ' ');
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line;
    // Breaks go between rows only; one after the last row would lengthen the text by a line.
    if (r + 1 < rows.size()) out += '\n';
  }
  return out;
}

// The active project is being simulated: the refusal is shown and true answered.
bool Refused(const char* text) {
  // Having no project is not a refusal. A command that cannot do without one must test for it
  // separately, as the kProject guard does.
  CCircuitProject* project = Project();
  if (!project || !project->IsInActiveSession()) return false;
  platform::ShowMessage(text, "Alert", platform::Buttons::Ok);
  return true;
}

// The document route: the active tab's schematic, its circuit selected.
SchematicControl* DocumentControl() {
  // Calling this changes state: the document's circuit becomes the selected one, even if the
  // caller then does nothing with the control. Use FormControl where the selection must stay as it
  // is.
  CCktDoc* doc = shell::App ? shell::App->GetActiveCktDoc() : nullptr;
  if (!doc) return nullptr;
  doc->SelectCircuit();
  return doc->Ctl();
}

// The form route: the active tab's schematic form's control, the circuit not selected.
SchematicControl* FormControl() {
  SchematicForm* form = shell::App ? shell::App->GetActiveSchematicForm() : nullptr;
  // The result points into the form, so it must not be kept beyond the form's life. A form whose
  // control is not set counts as having none.
  return form && form->m_ctl ? &form->m_ctl : nullptr;
}

TTabCircuitsForm* ProjectWindow() {
  // A project form of another class gives null as well, so callers need just one test.
  return shell::App ? dynamic_cast<TTabCircuitsForm*>(shell::App->m_activeProjectForm) : nullptr;
}

// "/work/amp.ckt" gives "amp.ckt"; a path without a slash is returned whole.
std::string SchematicFileNameOf(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The closing slash is kept, so folder and name can simply be joined: "/work/amp.ckt" gives
// "/work/", and a bare "amp.ckt" gives an empty folder.
std::string FolderOf(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string RemoveQuestion(const std::string& title) {
  std::string text = kRemoveSchematicQuestion;
  // The question text must contain "%s": if find came back empty-handed, replace would throw
  // std::out_of_range. Percent signs in the title do no harm, as the title is inserted and not
  // read as a format.
  text.replace(text.find("%s"), 2, title);
  return text;
}

// Guards of a command: none, project, modify, add, in the order they apply.
enum Guard : unsigned { kNone = 0, kProject = 1, kModify = 2, kAdd = 4 };

// The first guard that fails ends the checks, so at most one message appears, and a missing
// project stops the command without one. The guards are bits: kProject | kAdd is 5 and tests the
// first and the third.
bool Passes(unsigned guards) {
  if ((guards & kProject) && !Project()) return false;
  if ((guards & kModify) && Refused(kModifyRefusal)) return false;
  if ((guards & kAdd) && Refused(kAddRefusal)) return false;
  return true;
}

// Fits only control methods without arguments or result; commands that need an argument have
// tables of their own below.
struct DocumentCommand {
  const char* handler;
  unsigned guards;
  Method method;
};

// A row is the whole binding of a command. InstallSchematicCommandHandlers turns it into a handler
// that checks the guards, selects the circuit through DocumentControl and calls the method. A new
// command without arguments needs a row here and no further code.
constexpr DocumentCommand kDocumentCommands[] = {
    {"Undo1Click", kProject, &SchematicControl::DoOnEditUndo},
    {"Redo1Click", kProject, &SchematicControl::DoOnEditRedo},
    {"RepeatPlaceDevice1Click", kProject | kAdd, &SchematicControl::DoOnEditRepeatPlaceDevice},
    {"MenuItemCutClick", kModify, &SchematicControl::DoOnCut},
    {"MenuItemCopyClick", kNone, &SchematicControl::DoOnCopy},
    {"MenuItemDeleteClick", kProject | kModify, &SchematicControl::DoOnClear},
    {"CopyCircuitPicture1Click", kProject, &SchematicControl::DoCopyPicToScrap},
    {"SelectAll1Click", kNone, &SchematicControl::DoOnSelectAll},
    {"SelectWire1Click", kProject, &SchematicControl::DoOnSelectWire},
    {"FindPartinCircuit1Click", kProject, &SchematicControl::DoOnEditFindPart},
    {"EditPartProperties1Click", kProject, &SchematicControl::DoOnSetPartProperties},
    {"EditDeviceProperties1Click", kProject, &SchematicControl::DoOnSetDeviceProperties},
    {"EditSimulationModel1Click", kProject, &SchematicControl::DoOnSetProperties},
    {"EditProcesssharedModelAsText1Click", kProject,
     &SchematicControl::DoOnPartOperationsEditModelAsText},
    {"EditDeviceDefects1Click", kProject, &SchematicControl::DoOnEditDeviceDefects},
    {"ChooseSectionofPackage1Click", kProject,
     &SchematicControl::DoOnPartOperationsChooseDeviceAndSection},
    {"MatchModelPinsWithSymbolPins1Click", kProject, &SchematicControl::DoOnPartMatchPins},
    {"MatchPartPinsWithPackagePins1Click", kProject, &SchematicControl::DoOnPartPkgMatchPins},
    {"EditPartDisplay1Click", kProject, &SchematicControl::DoOnSetPartDisplay},
    {"ScaleSymbolSize1Click", kProject, &SchematicControl::DoOnPartOperationsDoubleSize},
    {"Options1Click", kProject, &SchematicControl::DoOnEditOptions},
    {"ToggleIEEEGraphicSymbol1Click", kProject, &SchematicControl::DoOnEditToggleIeeeToGraphic},
    {"NextDeMorganSymbol1Click", kProject, &SchematicControl::DoOnEditNextDeMorganSymbol},
    {"SelectAlternateSymbol2Click", kProject, &SchematicControl::DoOnEditSelectSymbol},
    {"EditTitleBlock1Click", kProject, &SchematicControl::DoOnEditTitleBlock},
    {"SetSelectedFreeTextFieldFont1Click", kProject, &SchematicControl::DoOnChooseFont},
    {"EditTitleBlockSymbol1Click", kProject, &SchematicControl::DoOnEditTitleBlockSymbol},
    {"UserDefinedParameters1Click", kProject, &SchematicControl::DoOnEditUserDefinedParameters},
    {"Password1Click", kProject, &SchematicControl::DoOnEditPassword},
    {"NodeNames1Click", kNone, &SchematicControl::DoOnShowNodeNum},
    {"Grid1Click", kNone, &SchematicControl::DoOnViewGrid},
    {"SchematicBorder1Click", kNone, &SchematicControl::DoOnShowBorder},
    {"TitleBox1Click", kNone, &SchematicControl::DoOnShowTitlebox},
    {"PageBoundaries1Click", kNone, &SchematicControl::DoOnShowPageBoundaries},
    {"FitCircuitinView1Click", kNone, &SchematicControl::DoOnViewFit},
    {"ClearSchematicStateClick", kNone, &SchematicControl::ClearStateDisplays},
};

struct ZoomCommand {
  const char* handler;
  double factor;
};

// The factors are fractions of full size, so 37.5 percent is 0.375 and 100 percent is 1.
constexpr ZoomCommand kZoomCommands[] = {
    {"N12p5Click", 0.125}, {"Zoom25Click", 0.25}, {"N37p5Click", 0.375}, {"N50Click", 0.5},
    {"N75Click", 0.75},    {"N100Click", 1},      {"N125Click", 1.25},   {"N150Click", 1.5},
    {"N200Click", 2},      {"N300Click", 3},      {"N400Click", 4},      {"N800Click", 8},
};

// The flag picks the method, and the argument is read by that method alone: 2 goes to DoOnRotate
// in one row and to DoOnFlip in another, with no shared meaning.
struct RotateCommand {
  const char* handler;
  bool rotate;
  std::int16_t argument;
};

constexpr RotateCommand kRotateCommands[] = {
    {"RotateClockwise1Click", true, 1}, {"RotateCounterClockwise1Click", true, -1},
    {"Rotate1801Click", true, 2},       {"FlipHorizontal1Click", false, 0},
    {"FlipVertical1Click", false, 2},
};

struct PrintCommand {
  const char* handler;
  const char* operation;
  // True takes the control from FormControl, which leaves the circuit selection alone; false goes
  // through DocumentControl, which selects the circuit first.
  bool formRoute;
};

constexpr PrintCommand kPrintCommands[] = {
    {"Print2Click", "Print", false},
    {"PrinttoFit3Click", "Printtofit", false},
    {"FilePrintSetupItemClick", "PrintSetup", false},
    {"GetPrinterInfo2Click", "GetPrinterInfo", true},
};

// Pairs of handler name and the target name handed to ExportToPCB.
constexpr std::pair<const char*, const char*> kPcbExports[] = {
    {"ExportToOrcadPCBClick", "Orcad"},    {"ExportToSuperPCBClick", "SuperPCB"},
    {"ExportToWinBoardClick", "WinBoard"}, {"ExportToUltiBoardClick", "Ultiboard"},
    {"ExporttoEaglePCB2Click", "Eagle"},
};

// Holds the button's object name; the handler name is made from it by adding "Click", so
// "SpeedButtonText" is served by "SpeedButtonTextClick".
struct ToolCommand {
  const char* button;
  Method method;
};

constexpr ToolCommand kToolCommands[] = {
    {"LMDSpeedButtonSelectTool", &SchematicControl::DoOnSelectTool},
    {"SpeedButtonWireTool", &SchematicControl::DoOnWireSchemTool},
    {"SpeedButtonMagGlass", &SchematicControl::DoOnMagGlassTool},
    {"LMDSpeedButtonMagGlassNeg", &SchematicControl::DoOnMagGlassToolNeg},
    {"SpeedButtonText", &SchematicControl::DoOnTextTool},
    {"LMDSpeedButtonProbe", &SchematicControl::DoOnToolSignalProbe},
    {"LMDSpeedButtonHidden", &SchematicControl::DoOnToolSignalProbe},
};

// The device name serves twice: it is what the document places, and what NamePart attaches to the
// menu entry so that the entry can be checked against the database.
struct Placement {
  const char* handler;
  const char* device;
  bool selectFirst;
};

constexpr const char* kCommonPartsMenu = "CommonPartsMenu";

// The selectFirst flag decides whether the circuit is selected before the part is chosen;
// "Ammeter" and "Voltmeter2" go without. For Ground01Click the flag is not read, since its handler
// has a branch of its own that selects the circuit.
constexpr Placement kPlacements[] = {
    {"CurrentSourceI1Click", "Current_Source", true},
    {"Ground01Click", "Ground", true},
    {"VoltageSourceV1Click", "Voltage_Source", true},
    {"AmmeterHorizontal11Click", "Ammeter", false},
    {"AmmeterVertical11Click", "Ammeter2", true},
    {"VoltmeterHorizontal21Click", "Voltmeter", true},
    {"VoltmeterVertical21Click", "Voltmeter2", false},
    {"CapacitorC1Click", "Capacitor_generic", true},
    {"InductorL1Click", "Inductor", true},
    {"MutualInductorK1Click", "Mutual_Inductor", true},
    {"ResistorsimpleR1Click", "Resistor_generic", true},
    {"ResistorTemperaturedependentR1Click", "resistor (temperature dependent)", true},
    {"CCCSF1Click", "CCCS", true},
    {"CCVSH1Click", "CCVS", true},
    {"VCCSG1Click", "VCCS", true},
    {"VCVSE1Click", "VCVS", true},
    {"SmallSignalNPNTransistorQ1Click", "BF469", true},
    {"SmallSignalPNPTransistorQ1Click", "BF470", true},
    {"PowerNPNTransistorQ1Click", "MJ15022", true},
    {"PowerPNPTransistorQ1Click", "MJ15023", true},
    {"PowerNChannelMOSFETM1Click", "IRFP244", true},
    {"PowerPChannelMOSFETM1Click", "IRFP9240", true},
    {"MOSFETemptyLevel1nmosM1Click", "mos_n_lvl1", true},
    {"MOSFETemptyLevel1pmosM1Click", "mos_p_lvl1", true},
    {"MOSFETemptyLevel2nmosM1Click", "mos_n_lvl2", true},
    {"MOSFETemptyLevel2pmosM1Click", "mos_p_lvl2", true},
    {"MOSFETemptyBSIM3v3nmosM1Click", "bsim3v3 nmos", true},
    {"MOSFETemptyBSIM3v3pmosM1Click", "bsim3v3 pmos", true},
    {"DiodeD1Click", "1N4007", true},
    {"JFETnjfJ1Click", "JFET_njf", true},
    {"JFETpjfJ1Click", "JFET_pjf", true},
    {"OpAmp5pinparameterized1Click", "LM741CN", true},
};

// The property matters only when the database lacks the device: PlaceMarker then places the
// general "Marker" and presets this property to "true".
struct MarkerCommand {
  const char* handler;
  const char* device;
  const char* property;
};

constexpr MarkerCommand kMarkers[] = {
    {"MenuItemNetNameClick", "Net Alias", "isalias"},
    {"MarkerTransientIC1Click", "Initial condition", "en_ic"},
    {"MarkerNodeset1Click", "Nodeset", "en_nodeset"},
    {"MarkerPageConnectorClick", "Page Connector", "isconnector"},
    {"MarkerSubcircuitPort1Click", "Port Designator", "isport"},
    {"Markervoltageprobe1Click", "Marker Voltage", "IsProbe"},
};

// One row serves a main menu entry and a popup entry. Their device names differ in the two phase
// rows, for example "Probe V_phase" and "Probe V_ph-deg". Type and function are used when the
// database has no such device.
struct ProbeCommand {
  const char* menuHandler;
  const char* popupHandler;
  const char* menuDevice;
  const char* popupDevice;
  const char* type;
  const char* function;
};

constexpr ProbeCommand kProbes[] = {
    {"Voltage1Click", "MenuItemProbeVClick", "Probe V", "Probe V", "v", ""},
    {"VoltageDb1Click", "MenuItemProbeVDbClick", "Probe V_db", "Probe V_db", "v", "db"},
    {"VoltageMag1Click", "MenuItemProbeVmClick", "Probe V_mag", "Probe V_mag", "v", "mag"},
    {"VoltagePhdeg1Click", "MenuItemProbeVPhdegClick", "Probe V_phase", "Probe V_ph-deg", "v",
     "phdeg"},
    {"Current1Click", "MenuItemProbeIClick", "Probe I", "Probe I", "i", ""},
    {"CurrentDb1Click", "MenuItemProbeIdbClick", "Probe I_db", "Probe I_db", "i", "db"},
    {"CurrentMag1Click", "MenuItemProbeImClick", "Probe I_mag", "Probe I_mag", "i", "mag"},
    {"CurrentPhdeg1Click", "MenuItemProbeIPhdegClick", "Probe I_phase", "Probe I_ph-deg", "i",
     "phdeg"},
};

// The placement family: the active schematic document places the device by name.
void PlaceByName(std::string_view device, bool selectFirst) {
  // Looked up anew on each call, because the active tab may have changed since the menu was built.
  CCktDoc* doc = shell::App ? shell::App->GetActiveCktDoc() : nullptr;
  if (!doc) return;
  if (selectFirst) doc->SelectCircuit();
  doc->ChoosePartByName(device);
}

}  // namespace

// A closed database and a database error both answer false, just like a missing device.
// PlaceMarker and PlaceProbe then take their built-in way instead of failing.
bool PartsDatabaseHasDevice(platform::db::Database& db, std::string_view device) {
  if (!db.IsOpen()) return false;
  try {
    // One bound query: LIKE ignores letter case and takes "%" and "_" as themselves; "*" and
    // "?" would be wildcards, so each row found is compared with the name itself.
    platform::db::Recordset parts(&db);
    parts.SetDefaultSource("Parts");
    parts.m_filter = platform::db::Condition::Like("[Device Name]", std::string(device));
    parts.Open();
    // Letter case is ignored in this comparison too, so "net alias" matches "Net Alias". The first
    // match ends the search.
    for (; !parts.IsEOF(); parts.MoveNext())
      if (platform::IEquals(parts.GetText("Device Name"), device)) return true;
  } catch (const platform::db::DbError&) {
  }
  return false;
}

void TMainForm::OfferCommonParts() {
  // The menu is found by the object name that InstallSchematicCommandHandlers gives it. If the
  // kind menu or the child is missing, nothing happens.
  if (QMenu* menus = KindMenu(shell::MenuKind::Schematic))
    if (auto* menu = menus->findChild<QMenu*>(kCommonPartsMenu)) OfferStoredParts(menu, m_database);
}

// Unchecks the six named tool buttons, then checks the hidden one. In Qt setChecked raises toggled
// but not clicked, so handlers bound to clicks do not run from here. Buttons not found on the page
// are skipped.
void TMainForm::ReleaseSchematicToolButtons() {
  for (const char* name :
       {"LMDSpeedButtonSelectTool", "SpeedButtonMagGlass", "SpeedButtonText", "LMDSpeedButtonProbe",
        "LMDSpeedButtonMagGlassNeg", "SpeedButtonWireTool"})
    if (auto* b = TabSheetSchematic->findChild<QToolButton*>(name)) b->setChecked(false);
  if (auto* hidden = TabSheetSchematic->findChild<QToolButton*>("LMDSpeedButtonHidden"))
    hidden->setChecked(true);
}

void TMainForm::PlaceMarker(std::string_view device, std::string_view property) {
  if (!Passes(kProject | kAdd)) return;
  // A stored device of that name is preferred. Otherwise the general marker is placed with one
  // property set: without "Net Alias" in the database, "Marker" is chosen and its "isalias"
  // becomes "true".
  if (PartsDatabaseHasDevice(m_database, device)) {
    PlaceByName(device, false);
    return;
  }
  CCktDoc* doc = m_app->GetActiveCktDoc();
  if (!doc) return;
  doc->SelectCircuit();
  doc->ChoosePartByName("Marker");
  if (SchematicControl* ctl = doc->Ctl()) ctl->PresetParamValue("Marker", property, "true");
}

// Works like PlaceMarker with another fallback: if "Probe V_db" is not stored, the control itself
// is asked for a probe of type "v" and function "db".
void TMainForm::PlaceProbe(std::string_view device, std::string_view type,
                           std::string_view function) {
  if (!Passes(kProject | kAdd)) return;
  CCktDoc* doc = m_app->GetActiveCktDoc();
  if (PartsDatabaseHasDevice(m_database, device)) {
    PlaceByName(device, false);
    return;
  }
  if (!doc) return;
  doc->SelectCircuit();
  if (SchematicControl* ctl = doc->Ctl()) ctl->AddProbe(type, function);
}

// Switches from a graph to the project's schematic with the probe tool ready, so that probing
// serves the graph the click came from. The lookups come first, and each one that fails ends the
// click without a message.
void TMainForm::GraphProbeClick(std::int16_t editMode) {
  TTabCircuitsForm* current = ProjectWindow();
  if (!current || !current->FindForm(current->m_currentSheet)) return;
  CCircuitProject* project = Project();
  if (!project) return;
  auto* window = dynamic_cast<TTabCircuitsForm*>(m_app->m_activeProjectForm);
  if (!window) return;
  // Taken before the schematic is shown: afterwards the window's current form may no longer be the
  // graph.
  ProjectGraphDoc* graph = project->FindGraphDocByForm(window->CurrentForm());
  CCktDoc* schematic = project->FindSchematic("");
  if (!schematic) return;
  // Set only after a schematic was found, so a click that ends earlier leaves the former graph and
  // running instrument in place.
  project->m_activeGraph = graph;
  project->m_runningInstrument = nullptr;
  auto* form = dynamic_cast<TSchematicForm*>(schematic->GetForm());
  if (!form) return;
  if (CWindow* sheet = schematic->GetTabSheet()) window->ShowSheet(sheet);
  window->ChangeActiveForm(window->CurrentForm(), form);
  form->m_ctl.DoOnToolSignalProbe();
  // Comes after the tool call, so the mode from the button, 11 for V or 12 for I, has the last
  // word over whatever the tool sets.
  form->m_ctl.SetEditMode(editMode);
}

// Replaces the model of one part: it finds the part, lets the user choose a model of the part's
// category, restores that model from the database and hands its text to the form and the control.
// Any step without a result ends the command with the part unchanged.
void TMainForm::SelectAlternateModel1Click() {
  CCircuitProject* project = Project();
  if (!project) return;
  // Fetched before the selected part is read, because DocumentControl also selects the circuit.
  // The pointer is tested only further down, so the message about a missing part appears even
  // without a schematic.
  SchematicControl* ctl = DocumentControl();
  if (m_app->IsSimulating()) return;
  std::string part = project->m_selectedPart;
  // The part selected in the project comes first; the parts panel is asked only when there is
  // none, and only if its callback is set.
  if (part.empty()) part = partsPanelPart ? partsPanelPart() : std::string();
  if (part.empty()) {
    platform::ShowMessage(kNoActivePart, "Alert", platform::Buttons::Ok);
    return;
  }
  if (!ctl) return;
  const std::string category = ctl->GetPartCategory(part);
  const std::string model = shell::SelectAlternateModel(&m_database, category);
  // An empty name means that no model was chosen.
  if (model.empty()) return;
  // The chooser was modal: the idle work it let run may have selected another circuit.
  ctl = DocumentControl();
  if (!ctl) return;
  // A model that cannot be restored ends the command here, before its text is asked for or
  // anything is sent.
  if (!shell::RestoreBehaviorByName(&m_database, model)) return;
  const std::string text = modelTextOf ? modelTextOf(model) : std::string();
  // Without the model's text the control would be handed an empty model: the part keeps its own.
  if (text.empty()) return;
  SendBehaviorTextToForm(project->GetSchematicForm(0), text);
  ctl->SelectModelFromZDF(part, text);
}

std::optional<std::string> TMainForm::RestoreModelText(CCircuitProject* project,
                                                       std::string_view name) {
  return shell::RestoreModelText(&m_database, project, name);
}

void TMainForm::SetSchematicPartNodeIDSuffix1Click() {
  TTabCircuitsForm* window = ProjectWindow();
  if (!window) return;
  SchematicForm* form = window->FindSchematicForm(window->m_currentSheet);
  // The current sheet may hold something other than a schematic, or a form without a document;
  // both end the command before the prompt.
  if (!form || !form->m_document) return;
  CCktDoc* doc = form->m_document;
  const std::optional<std::string> suffix =
      shell::GetDialogs().InputText(kSuffixCaption, kSuffixPrompt, doc->m_nameSuffix);
  // Cancel gives no value and keeps the old suffix, while an empty text that is confirmed clears
  // it.
  doc->m_nameSuffix = suffix.value_or(std::string(doc->m_nameSuffix));
}

void TMainForm::CreateBillofMaterials2Click() {
  CCircuitProject* project = Project();
  CCktDoc* doc = m_app->GetActiveCktDoc();
  if (!project || !doc) return;
  doc->SelectCircuit();
  SchematicControl* ctl = doc->Ctl();
  // The list is made before the new document is opened, because the text document becomes the
  // window's current form and the schematic is then no longer in front.
  const std::string text = ctl ? std::string(ctl->DoOnCreateBillOfMaterials()) : std::string();
  NewProjectDocument(NewKind::Text, "Bill of Materials");
  // The form just opened is reached as the window's current form. The cast keeps the text out of
  // any other kind of form.
  if (TTabCircuitsForm* window = ProjectWindow())
    if (auto* form = dynamic_cast<TTextForm*>(window->CurrentForm())) {
      // Columns of blanks line up in a font of one width for every letter.
      form->RichEdit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
      form->SetText(BillColumnsLinedUp(text));
    }
}

void TMainForm::CheckforWiringErrors1Click() {
  CCircuitProject* project = Project();
  CCktDoc* doc = m_app->GetActiveCktDoc();
  if (!project || !doc) return;
  // The circuit has to be selected before the control is asked, so that the check covers the
  // circuit of the active tab.
  doc->SelectCircuit();
  SchematicControl* ctl = doc->Ctl();
  std::string text =
      ctl ? std::string(ctl->DoOnSimulationCheckForWiringErrors()) : std::string();
  // The window says so rather than opening empty.
  if (text.empty()) text = "No wiring errors were found.";
  // Opened only now that the report is complete, as the new text form takes the schematic's place
  // as the current form.
  NewProjectDocument(NewKind::Text, "Wiring Errors");
  if (TTabCircuitsForm* window = ProjectWindow())
    if (auto* form = dynamic_cast<TTextForm*>(window->CurrentForm())) form->SetText(text);
}

void TMainForm::ConnectToCadstar1Click() {
  CCircuitProject* project = Project();
  if (!project || Refused(kAddRefusal)) return;
  CCktDoc* doc = m_app->GetActiveCktDoc();
  if (!doc) return;
  doc->SelectCircuit();
  if (SchematicControl* ctl = doc->Ctl()) ctl->ConnectToCadstar();
  // The lists are read again right after the control's work, so that the duplicate checks below
  // see the parts and nets as they are now.
  doc->RefreshPartList();
  doc->RefreshNodeList(true);
  doc->RefreshDigitalNodeList(true);
  // The three reports are joined in this order: parts, digital nets, nets. The joined text is
  // shown even when it is empty.
  std::string report = project->CheckDuplicatePartNames();
  report += project->CheckDuplicateDigitalNetNames();
  report += project->CheckDuplicateNetNames();
  project->ShowLogText(report);
  project->ResetSchematicDisplays();
}

// ---- Saving, closing and sending.

void TMainForm::SaveAs2Click() {
  CCircuitProject* project = Project();
  TTabCircuitsForm* window = ProjectWindow();
  if (!project || !window) return;
  auto* doc = dynamic_cast<CCktDoc*>(TTabCircuitsForm::FindDocument(window->CurrentForm()));
  if (!doc || !doc->Ctl()) return;
  SchematicControl* ctl = doc->Ctl();
  const std::string path(doc->GetPathName());
  std::string offered = std::string(doc->GetTitle()) + ".scm";
  const std::string name = SchematicFileNameOf(path);
  const std::size_t dot = name.rfind('.');
  // A name ending in ".ckt" passes its stem on: "amp.ckt" offers "amp.scm". Any other name, and a
  // bare ".ckt" whose dot is at position 0, offers the document's title with ".scm".
  if (dot != std::string::npos && dot > 0 && name.substr(dot + 1) == "ckt")
    offered = name.substr(0, dot) + ".scm";
  shell::FileDialogRequest request;
  request.filter = "Schematic files (*.scm)|*.scm";
  request.defaultExtension = ".scm";
  request.fileName = FolderOf(path) + offered;
  // The dialog leaves the question about an existing file to this method, which asks it below;
  // without the flag the user could be asked twice.
  request.callerAsksToReplace = true;
  const std::optional<std::string> chosen = shell::GetDialogs().SaveFile(request);
  if (!chosen || chosen->empty()) return;
  // With an error code, exists reports trouble by answering false instead of throwing. The write
  // is then tried and reports its own error.
  std::error_code ec;
  if (std::filesystem::exists(*chosen, ec) &&
      platform::ShowMessage(kReplaceFileQuestion, "Alert", platform::Buttons::YesNo) !=
          platform::Answer::Yes)
    return;
  std::string error;
  // Until this succeeds the document is untouched: a failed write leaves its path, its file name
  // and its modified mark as they were.
  if (!platform::AtomicWriteFile(*chosen, std::string(ctl->GetEdifText()), &error)) {
    platform::ShowMessage("The schematic could not be written to " + *chosen + ": " + error,
                          "Error", platform::Buttons::Ok, platform::Icon::Error);
    return;
  }
  doc->SetPathName(*chosen);
  doc->SetFileName(SchematicFileNameOf(*chosen));
  // Cleared last, once the text is on disk and the document carries the new path.
  ctl->SetModified(0);
}

// Closes the current schematic's tab and, with remove set, also takes the schematic out of the
// project. The order matters: question, close query, closing of the form, then removal, so a No at
// either question leaves the project as it was.
void TMainForm::CloseOrRemoveSchematic(bool remove) {
  CCircuitProject* project = Project();
  TTabCircuitsForm* window = ProjectWindow();
  if (!project || !window) return;
  CWindow* active = window->CurrentForm();
  auto* doc = dynamic_cast<CCktDoc*>(TTabCircuitsForm::FindDocument(active));
  auto* form = dynamic_cast<TSchematicForm*>(active);
  if (!doc || !form) return;
  if (remove && platform::ShowMessage(RemoveQuestion(std::string(doc->GetTitle())), "Confirm",
                                      platform::Buttons::YesNo,
                                      platform::Icon::Question) != platform::Answer::Yes)
    return;
  // The form can still refuse after the removal was confirmed, and then the schematic stays.
  if (!form->FormCloseQuery()) return;
  // From here on the form and the document may be gone; below, their pointers are not followed,
  // and the document's is only compared.
  window->CloseDocumentForm(form);
  if (window->AllPanesBlank()) {
    // Neither flag may be set: a window or program already closing must not have its window freed
    // a second time from here.
    if (!window->m_closing && !m_closing) FreeWindowLater(window);
  } else if (!window->m_closing && !m_closing) {
    project->Activate(true);
  }
  // The project pointer is only compared here: if closing the form ended or changed the active
  // project, the old one must not be touched.
  if (!remove || Project() != project) return;
  // The document may be gone with its form; only one the project still holds is removed.
  for (CCktDoc* s : project->m_schematics)
    if (s == doc) {
      project->RemoveSchematic(doc);
      // Leaving at once is necessary, because the removal may change the list this loop walks
      // through.
      break;
    }
}

void TMainForm::CloseDocumentClick() {
  TTabCircuitsForm* window = ProjectWindow();
  if (!window) return;
  // Without an active project no document is removed, but the check for a blank window below still
  // runs.
  if (Project())
    if (CDocument* doc = TTabCircuitsForm::FindDocument(window->CurrentForm()))
      window->RemoveDocumentTab(doc);
  if (window->AllPanesBlank() && !window->m_closing && !m_closing) FreeBlankWindow(window);
}

void TMainForm::Send2Click() {
  CCircuitProject* project = Project();
  if (!project) return;
  // A project that was never stored has no path and counts the same as one with changes: the user
  // is told, then it is saved.
  if (project->GetPathName().empty() || project->HasUnsavedChanges()) {
    platform::ShowMessage(kSaveBeforeSend, "Alert", platform::Buttons::Ok);
    project->Save(false);
  }
  // Read after the save, since a first save may have given the project its path. If it is still
  // empty there is no file to attach.
  const std::string path(project->GetPathName());
  if (path.empty()) return;
  // The arguments go as a list, so a path with blanks needs no quoting. False means that the
  // program could not be started; what the mail program does later is not seen here.
  if (!QProcess::startDetached(Q(mailProgram), {"--attach", Q(path)}))
    platform::ShowMessage(kUnableToSend, "Error", platform::Buttons::Ok, platform::Icon::Error);
}

// ---- Binding.

void TMainForm::InstallSchematicCommandHandlers() {
  // The needed fields are copied into each handler, because it runs long after the loop has ended.
  // Control and project are looked up at the click, so a handler follows the active tab of that
  // moment.
  for (const DocumentCommand& c : kDocumentCommands) {
    const unsigned guards = c.guards;
    const Method method = c.method;
    SetMenuHandler(c.handler, [guards, method] {
      if (!Passes(guards)) return;
      if (SchematicControl* ctl = DocumentControl()) (ctl->*method)();
    });
  }
  // Kept out of the table because the scrap text has to be handed over first.
  SetMenuHandler("MenuItemPasteClick", [this] {
    if (!Passes(kProject | kModify)) return;
    if (SchematicControl* ctl = FormControl()) {
      // Must come before DoOnPaste: the application holds the scrap text, so what is pasted can
      // come from another schematic's control.
      ctl->SetIntScrapEdifText(m_app->m_scrapText);
      ctl->DoOnPaste();
    }
  });
  for (const RotateCommand& c : kRotateCommands) {
    const RotateCommand command = c;
    SetMenuHandler(c.handler, [command] {
      if (!Passes(kProject)) return;
      SchematicControl* ctl = DocumentControl();
      if (!ctl) return;
      if (command.rotate)
        ctl->DoOnRotate(command.argument);
      else
        ctl->DoOnFlip(command.argument);
    });
  }
  // Zooming checks no guard, so it also works while the project is being simulated.
  for (const ZoomCommand& z : kZoomCommands) {
    const double factor = z.factor;
    SetMenuHandler(z.handler, [factor] {
      if (SchematicControl* ctl = DocumentControl()) ctl->DoOnViewZoom2(factor);
    });
  }
  for (const PrintCommand& p : kPrintCommands) {
    const PrintCommand print = p;
    SetMenuHandler(p.handler, [print] {
      if (SchematicControl* ctl = print.formRoute ? FormControl() : DocumentControl())
        ctl->DoPrintOperations(print.operation);
    });
  }
  // The target name is copied into a string that the handler owns.
  for (const auto& [handler, target] : kPcbExports) {
    const std::string name = target;
    SetMenuHandler(handler, [name] {
      if (CCktDoc* doc = shell::App ? shell::App->GetActiveCktDoc() : nullptr)
        doc->ExportToPCB(name);
    });
  }
  // This and the two Eagle commands take the form route without guards, so the circuit selection
  // stays as it is.
  SetMenuHandler("CreatePartFromCircuit2Click", [] {
    if (SchematicControl* ctl = FormControl()) ctl->DoOnFileCreateSubPart();
  });
  SetMenuHandler("UpdateCircuitfromEaglefile2Click", [] {
    if (SchematicControl* ctl = FormControl()) ctl->DoEagleOperations("update");
  });
  SetMenuHandler("ExporttoEagleSchematic2Click", [] {
    if (SchematicControl* ctl = FormControl()) ctl->DoEagleOperations("exportschematic");
  });
  SetMenuHandler("CreateBillofMaterials2Click", [this] { CreateBillofMaterials2Click(); });
  SetMenuHandler("CheckforWiringErrors1Click", [this] { CheckforWiringErrors1Click(); });
  SetMenuHandler("ConnectToCadstar1Click", [this] { ConnectToCadstar1Click(); });
  SetMenuHandler("SetSchematicPartNodeIDSuffix1Click",
                 [this] { SetSchematicPartNodeIDSuffix1Click(); });

  // The schematic tool-bar page.
  for (const ToolCommand& t : kToolCommands) {
    const Method method = t.method;
    SetMenuHandler(std::string(t.button) + "Click", [method] {
      if (!Passes(kProject)) return;
      if (SchematicControl* ctl = FormControl()) (ctl->*method)();
      // Runs whether or not a control was found: choosing a tool ends a waiting probe, so the
      // instruments' probe buttons have to be released.
      if (CCircuitProject* project = Project()) shell::EventServices().UpdateInstruments(*project);
    });
  }
  // Stands apart from the tool table because showing the title box is no change of tool and must
  // not release the instruments' probe buttons.
  SetMenuHandler("LMDSpeedButtonTitleboxClick", [] {
    if (!Passes(kProject)) return;
    if (SchematicControl* ctl = FormControl()) ctl->DoOnShowTitlebox();
  });

  // Placement, markers and probes.
  for (const Placement& p : kPlacements) {
    const Placement placement = p;
    SetMenuHandler(p.handler, [placement] {
      // Passing kProject also proves that shell::App is set, which the Ground branch below relies
      // on when it uses it without a test.
      if (!Passes(kProject | kAdd)) return;
      // Wrapped in a string_view to compare the characters; comparing the bare pointers would
      // compare addresses.
      if (std::string_view(placement.handler) == "Ground01Click") {
        // Ground goes to the active schematic form's control directly.
        CCktDoc* doc = shell::App->GetActiveCktDoc();
        if (!doc) return;
        doc->SelectCircuit();
        if (SchematicControl* ctl = FormControl()) ctl->ChoosePartByName(placement.device);
        return;
      }
      PlaceByName(placement.device, placement.selectFirst);
    });
  }
  // Each Common Parts entry names its device; the database can change, so the entries are
  // judged again whenever their menu opens.
  if (QMenu* menus = KindMenu(shell::MenuKind::Schematic)) {
    // An entry is matched to its device through the handler name stored as a property, so a
    // changed caption does not break the link.
    for (QAction* entry : menus->findChildren<QAction*>())
      for (const Placement& p : kPlacements)
        if (entry->property(shell::kHandlerProperty).toString() == QLatin1String(p.handler))
          NamePart(entry, p.device);
    // Merging moves the kind menu's items onto the menu bar: the menu is found as a child.
    for (QMenu* menu : menus->findChildren<QMenu*>())
      if (shell::CaptionIs(menu->menuAction(), "Common &Parts")) {
        // OfferCommonParts searches for exactly this name, so it has to be given before the menu
        // first opens.
        menu->setObjectName(kCommonPartsMenu);
        connect(menu, &QMenu::aboutToShow, this, &TMainForm::OfferCommonParts);
      }
  }
  SetMenuHandler("BrowseforPart1Click", [this] {
    // Only a running simulation stops this; without a project the browser still opens.
    if (Refused(kAddRefusal)) return;
    shell::BrowseForPart(&m_database);
  });
  for (const MarkerCommand& m : kMarkers) {
    const MarkerCommand marker = m;
    SetMenuHandler(m.handler, [this, marker] { PlaceMarker(marker.device, marker.property); });
  }
  // Each row is bound twice, once for the main menu entry and once for the popup entry, each with
  // its own device name.
  for (const ProbeCommand& p : kProbes) {
    const ProbeCommand probe = p;
    SetMenuHandler(p.menuHandler,
                   [this, probe] { PlaceProbe(probe.menuDevice, probe.type, probe.function); });
    SetMenuHandler(p.popupHandler,
                   [this, probe] { PlaceProbe(probe.popupDevice, probe.type, probe.function); });
  }
  // The number is the edit mode that GraphProbeClick sets after the probe tool; it is the only
  // difference between the two buttons.
  SetMenuHandler("SpeedButtonProbePosClick", [this] { GraphProbeClick(11); });
  SetMenuHandler("SpeedButtonProbeCurrentClick", [this] { GraphProbeClick(12); });
  SetMenuHandler("SelectAlternateModel1Click", [this] { SelectAlternateModel1Click(); });

  // Saving, closing and sending.
  SetMenuHandler("SaveCircuitProjectClick", [] {
    CCircuitProject* project = Project();
    // Saving is refused during a simulation too, with the same message as adding a part.
    if (!project || Refused(kAddRefusal)) return;
    project->Save(false);
  });
  SetMenuHandler("SaveCircuitProjectAsClick", [] {
    CCircuitProject* project = Project();
    if (!project || Refused(kAddRefusal)) return;
    project->Save(true);
  });
  SetMenuHandler("SaveSchematicClick", [] {
    TTabCircuitsForm* window = ProjectWindow();
    if (!Project() || !window) return;
    // Any other kind of document in front is left alone, since the cast then gives null.
    if (auto* doc = dynamic_cast<CCktDoc*>(TTabCircuitsForm::FindDocument(window->CurrentForm())))
      doc->Save();
  });
  SetMenuHandler("SaveAs2Click", [this] { SaveAs2Click(); });
  for (const char* close : {"CloseCircuitProject1Click", "CloseCircuitProject2Click"})
    SetMenuHandler(close, [this] {
      CCircuitProject* project = Project();
      // When AskToSaveProject answers false, the project stays open.
      if (project && AskToSaveProject(*project)) m_app->CloseProject(project, nullptr);
    });
  SetMenuHandler("CloseSchematic1Click", [this] { CloseOrRemoveSchematic(false); });
  SetMenuHandler("RemoveSchematicClick", [this] { CloseOrRemoveSchematic(true); });
  SetMenuHandler("CloseDocumentClick", [this] { CloseDocumentClick(); });
  SetMenuHandler("SaveTextDocClick", [] {
    TTabCircuitsForm* window = ProjectWindow();
    if (!window) return;
    if (auto* text = dynamic_cast<TTextForm*>(window->FindForm(window->m_currentSheet)))
      text->SaveText();
  });
  // One loop binds both netlist items; the flag is captured by value, so each handler keeps its
  // own.
  for (bool saveAs : {false, true})
    SetMenuHandler(saveAs ? "MenuItemSaveNetlistAsClick" : "MenuItemSaveNetlistClick", [saveAs] {
      TTabCircuitsForm* window = ProjectWindow();
      if (!window) return;
      if (auto* netlist = dynamic_cast<TNetlistForm*>(window->FindForm(window->m_currentSheet)))
        netlist->SaveNetlist(saveAs);
    });
  SetMenuHandler("Send2Click", [this] { Send2Click(); });
}

void TMainForm::BuildGraphProbeButtons() {
  // The cast is unchecked: the graph page must already have a horizontal box layout when this
  // runs.
  auto* row = static_cast<QHBoxLayout*>(TabSheetGraph->layout());
  auto* group = new QButtonGroup(TabSheetGraph);
  // An exclusive group would not let a click release the pressed button, and here both may be up.
  // The toggled handler below does the rest.
  group->setExclusive(false);
  struct Probe {
    QToolButton** button;
    const char* name;
    const char* caption;
    const char* hint;
  };
  for (const Probe& p :
       {Probe{&SpeedButtonProbePos, "SpeedButtonProbePos", "V",
              "Select node voltages in the schematic for display in this graph"},
        Probe{&SpeedButtonProbeCurrent, "SpeedButtonProbeCurrent", "I",
              "Select pin branch currents in the schematic for display in this graph"}}) {
    auto* b = new QToolButton(TabSheetGraph);
    b->setObjectName(p.name);
    b->setText(p.caption);
    b->setToolTip(p.hint);
    b->setCheckable(true);
    group->addButton(b);
    // Puts the button before the layout's last item: with 3 items the first goes to index 2, and
    // the second, with 4 items, to index 3. They stand in table order and the last item stays
    // last.
    row->insertWidget(row->count() - 1, b);
    *p.button = b;
    // Only one of the two shows pressed; both may be up.
    connect(b, &QToolButton::toggled, this, [this, b](bool on) {
      // Releasing the other button raises toggled again with false, and this return stops the two
      // from answering each other.
      if (!on) return;
      for (QToolButton* other : {SpeedButtonProbePos, SpeedButtonProbeCurrent})
        if (other && other != b) other->setChecked(false);
    });
    const std::string handler = std::string(p.name) + "Click";
    // Bound to clicked and not to toggled, so a button set from code does not start probing. The
    // handler is found by name at the click, for example "SpeedButtonProbePosClick".
    connect(b, &QToolButton::clicked, this, [this, handler] { RunMenuHandler(handler); });
  }
}

}  // namespace zantrax
