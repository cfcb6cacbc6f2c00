// The main window's share of the device and model choosers, the parts panel's palette and
// preview and the external library list: what they reach of the application, installed at
// start-up, and "Edit External Libraries...".
#include <QPointer>
#include <memory>
#include <optional>
#include <string>

#include "BehaviorRestore.h"
#include "MainFormUnit.h"
#include "PassivePartBinding.h"
#include "ShellDialogs.h"
#include "appClass.h"
#include "zantrax/partsdb/CategoryPaths.h"
#include "zantrax/partspanel/LibraryDlg.h"
#include "zantrax/partspanel/PartPalette.h"
#include "zantrax/partspanel/SelectDevice1.h"
#include "zantrax/partspanel/SelectModel1.h"
#include "zantrax/partspanel/SelectParts2.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/ProjectPanels.h"
#include "zantrax/projects/SymbolEditorControl.h"

namespace zantrax {

namespace {

void CopyPaths(const CStringArray& from, CStringArray& to) {
  to.RemoveAll();
  for (const CString& path : from) to.Add(path);
}

}  // namespace

void TMainForm::InstallChoosers() {
  const QPointer<TMainForm> main(this);
  PartsPanelContext& panel = PartsPanelContext::Get();
  panel.selectDeviceDialog = [main]() -> DeviceChooser* {
    return main ? SelectDeviceDialog(main) : nullptr;
  };
  panel.makePreview = [](TFormSelectParts2& form) -> std::unique_ptr<PartPreview> {
    return std::make_unique<TPartPalette>(form);
  };
  panel.setPaletteText = [main](std::string_view entries) {
    if (main) main->m_app->m_paletteEntries = std::string(entries);
  };
  panel.setSideTabWidth = [main](int pixels) {
    if (main) main->PageControlTabSheet->setFixedWidth(pixels);
  };
  panel.clearEditShortcuts = [main] {
    if (main) main->m_app->ClearEditShortcuts();
  };
  panel.restoreEditShortcuts = [main] {
    if (main) main->m_app->RestoreEditShortcuts();
  };
  panel.routeSymbolToPalette = &shell::g_routeSymbolToPalette;
  panel.routeSymbolToDeviceDialog = &shell::g_routeSymbolToDeviceDialog;
  panel.symbolEditorProgId = kSymbolEditorProgId;
  panel.openFileDialog = [](std::string_view title, std::string_view extension) {
    shell::FileDialogRequest request;
    request.title = std::string(title);
    request.defaultExtension = std::string(extension);
    return shell::GetDialogs().OpenFile(request);
  };
  const std::string general = shell::SettingsSection("Settings\\General");
  panel.supportAddress = m_app->m_settings.GetString(general, "Support Address", panel.supportAddress);

  shell::PartChoosers& choosers = shell::Choosers();
  // TApp::ChooseDevice: the shared chooser on the active schematic's control, its category as
  // the user left it.
  choosers.choosePart = [main](SchematicControl& target) -> std::optional<std::string> {
    if (!main) return std::nullopt;
    TSelectDeviceDialog* dialog = SelectDeviceDialog(main);
    dialog->m_schematicCtl = &target;
    dialog->m_applyFilterOnShow = false;
    if (dialog->ShowModal() != 1) return std::nullopt;
    return dialog->m_selectedName;
  };
  // TApp::ChooseModelInCategory: the category path the control reports (or a behaviour's
  // category) goes through the application's category tree, and its ID opens the chooser.
  choosers.chooseModel = [main](std::string_view categoryPath) -> std::optional<std::string> {
    if (!main) return std::nullopt;
    std::string name =
        ChooseModelInCategory(CategoryIDFromPath(main->m_app->m_categoryTree, categoryPath));
    if (name.empty()) return std::nullopt;
    return name;
  };
  choosers.paletteSymbol = [](std::string_view text) {
    if (TFormSelectParts2* form = FormSelectParts()) form->LoadPreviewSymbol(text);
  };
  choosers.deviceDialogSymbol = [](std::string_view text) {
    if (TSelectDeviceDialog* dialog = MadeDeviceDialog()) dialog->LoadSymbolPreview(text);
  };
  // The circuit values panel's part, for Select Alternate Model without a part of the project.
  partsPanelPart = [] {
    const CircuitValuesPanel* values = ProjectsContext::Get().circuitValuesPanel;
    return values ? std::string(values->m_partName) : std::string();
  };
  SetMenuHandler("EditExternalLibraries1Click", [this] { EditExternalLibraries1Click(); });
  InstallPassivePartForm(this);
}

void TMainForm::ReleaseChoosers() {
  shell::Choosers() = {};
  PartsPanelContext& panel = PartsPanelContext::Get();
  panel.selectDeviceDialog = nullptr;
  ReleasePassivePartForm();
  panel.makePreview = nullptr;
  panel.setPaletteText = nullptr;
  panel.setSideTabWidth = nullptr;
  panel.clearEditShortcuts = nullptr;
  panel.restoreEditShortcuts = nullptr;
  panel.routeSymbolToPalette = nullptr;
  panel.routeSymbolToDeviceDialog = nullptr;
  panel.openFileDialog = nullptr;
}

void TMainForm::EditExternalLibraries1Click() {
  CCircuitProject* project = ActiveProject();
  if (!project) return;
  TFormLibraryEditor dialog(this);
  CopyPaths(project->m_libraries, dialog.m_paths);
  if (dialog.exec() != QDialog::Accepted) return;
  CopyPaths(dialog.m_paths, project->m_libraries);
  // A changed project is saved on request and auto-saved.
  project->m_modified = true;
  project->m_changed = true;
}

}  // namespace zantrax
