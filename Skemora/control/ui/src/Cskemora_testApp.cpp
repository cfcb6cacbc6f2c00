#include "skemora/Cskemora_testApp.h"

#include <QApplication>

#include <optional>

#include "platform/Contexts.h"
#include "platform/Text.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/BuiltInModelTypes.h"
#include "skemora/CCktDoc.h"
#include "skemora/CCktView.h"
#include "skemora/PlaceCommands.h"
#include "skemora/ReaderContext.h"
#include "skemora/TitleBox.h"
#include "skemora/CDeviceSectionDlg.h"
#include "skemora/CEditDeviceDlg.h"
#include "skemora/CEditPartDlg.h"
#include "skemora/CInitialFiltersDlg.h"
#include "skemora/CMatchModelPinsDlg.h"
#include "skemora/CSelectSymbolDlg.h"
#include "skemora/CSelectDeviceDlg.h"
#include "skemora/CategoryDialogs.h"
#include "skemora/ChoosePartDialog.h"
#include "skemora/SymbolSelectionDialogs.h"
#include "skemora/CFreeTextFontDlg.h"
#include "skemora/CTitlePropsDlg.h"
#include "skemora/CPartDisplayDlg.h"
#include "skemora/ControlOptions.h"
#include "skemora/OptionsSheet.h"
#include "skemora/CSetupDevicePinsDlg.h"
#include "skemora/CPackage.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/CPartTemplate.h"
#include "skemora/PldExpressions.h"
#include "skemora/connectivity/legacy/LegacyResults.h"
#include "skemora/TPLDmodel.h"
#include "skemora/TSubcktModel.h"
#include "skemora/CSubcktDoc.h"
#include "skemora/CSymbol.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/DigitalResults.h"
#include "skemora/DisplaySwitches.h"
#include "skemora/DocumentContext.h"
#include "skemora/DocumentHosting.h"
#include "skemora/LogicLiveValues.h"
#include "skemora/LogicModels.h"
#include "skemora/PortModels.h"
#include "skemora/Printing.h"
#include "skemora/MonostablePart.h"
#include "skemora/ModelContext.h"
#include "skemora/PartTextFields.h"
#include "skemora/PartsContext.h"
#include "skemora/CBehPin.h"
#include "skemora/SimModelDialogs.h"
#include "skemora/PartsDatabase.h"
#include "skemora/TemplateRestore.h"
#include "skemora/connectivity/NetlistDialogs.h"
#include "skemora/CircuitView.h"
#include "skemora/ModuleScrap.h"

namespace skemora {

namespace {

struct AppContext {
  std::unique_ptr<Cskemora_testApp> app = std::make_unique<Cskemora_testApp>();
  void Reset() { app = std::make_unique<Cskemora_testApp>(); }
};

AppContext& TheContext() {
  static AppContext context;
  static const bool registered = platform::AddContextReset([] { context.Reset(); });
  (void)registered;
  return context;
}

}  // namespace

Cskemora_testApp& App() { return *TheContext().app; }

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

platform::Settings Cskemora_testApp::Profile() {
  return platform::Settings::Profile(Context().profileName);
}

platform::Settings Cskemora_testApp::SimDataFile() {
  return platform::Settings::Profile(kSimDataFile);
}

Cskemora_testApp::~Cskemora_testApp() {
  if (scrapParts && Scrap().parts == scrapParts.get()) {
    ClearScrap();
    InstallScrapLists(nullptr, nullptr, nullptr);
  }
}

namespace {

// A probing document shows in a window of its own made by its control's template, owned by
// the control and gone with it; closing the window closes the document, which lets go of its
// part. The control's current frame stays the circuit's.
void InstallProbingWindows() {
  ProbingWindows().show = [](CSubcktDoc& doc, const std::string& title) {
    auto* control = dynamic_cast<CActiveXDocControl*>(doc.m_pControl);
    CControlDocTemplate* maker = control ? control->GetDocTemplate() : nullptr;
    if (!maker) return false;
    CChildFrame* current = Hosting().currentFrame;
    CChildFrame* frame = maker->CreateNewFrame(&doc, nullptr);
    Hosting().currentFrame = current;
    if (!frame) return false;
    frame->setWindowFlags(Qt::Window);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->setWindowTitle(QString::fromStdString(title));
    frame->resize(960, 720);
    frame->show();
    return true;
  };
  ProbingWindows().close = [](CSubcktDoc& doc) {
    for (CChildFrame* frame : Hosting().frames)
      if (frame && frame->GetDocument() == &doc) {
        frame->close();
        return;
      }
  };
}

}  // namespace

bool Cskemora_testApp::InitInstance(const std::string& moduleFolder) {
  settings.displayFontsCreated = false;
  Hosting().currentFrame = nullptr;
  browserFilter = 1;
  Context().fileVersionRead = 161;

  // The module's printer state, over these settings; the real print dialogs.
  Printer().Reset();
  Printer().settings = &settings;
  Printer().detectionActive = 1;
  Printer().printableWidth = 4800;
  Printer().printableHeight = 6300;
  Printer().orientation = 1;
  Printer().specsPending = 1;
  GetPrintDialogs() = QtPrintDialogs();
  scrollExtent = 10000;

  scrapSegments = std::make_unique<CMyObArray>();
  scrapSegments->ResetCounters();
  scrapParts = std::make_unique<CMyObArray>();
  scrapTexts = std::make_unique<CMyObArray>();
  InstallScrapLists(scrapSegments.get(), scrapParts.get(), scrapTexts.get());

  std::string folder = moduleFolder;
  if (!folder.empty() && folder.back() != '/') folder += '/';
  helpFilePath = folder + kHelpFileName;
  defaultDatabasePath = folder + kDefaultDatabaseName;

  partTemplateCache = std::make_unique<CMyObArray>();
  nameColumns = {"[Device Name]", "[Description]", "[Symbol Name]"};

  LoadSettings();
  // Package aliases and the package list follow the "Default PCB" setting.
  CPartsDatabase::Current().SetPcbProgram(settings.defaultPcb);
  // Every document the control makes from now on knows the resistor, capacitor and inductor
  // types, whatever its text brings.
  InstallBuiltInModelTypes();
  // The built device models are made for their class IDs with their table pins, and digital
  // pins show their live values.
  RegisterLogicModels();
  RegisterPldModel();
  RegisterLogicParts();
  // Digital subcircuits: their model by class name (ID 14) and their part.
  RegisterSubcircuitClasses();
  InstallProbingWindows();
  // Old circuit files hold the equation trees of programmable devices, read by class name.
  (void)TExpression::StaticClass();
  // And stored result sets with their signals and expression records.
  RegisterLegacyResultClasses();
  Parts().digitalPinValues = LivePinValues;
  // A port part's "[value]" field and its drop show its port model's value.
  Parts().portValue = LivePortValue;
  // Part definitions come from the parts database: the CAD look-ups restore them by device
  // name, and each restored definition takes its behaviour from its SimModels record.
  restorePartTemplate = [](CPartTemplate& definition, const std::string& deviceName) {
    return definition.RestoreFull(deviceName);
  };
  TemplateRestores().restoreBehaviorDB = [](std::int64_t simModelID) {
    return App().RestoreBehaviorDB(simModelID, true);
  };
  // By name, quietly: a name the database does not hold gives none.
  TemplateRestores().restoreBehaviorByName = [](const std::string& name) -> CBehavior* {
    return SimModelNameToID(name) < 0 ? nullptr : App().RestoreBehaviorByName(name, true);
  };
  InstallPackageServices();
  // The CADSTAR import finds its components' definitions through the module's mapping.
  Cadstar().findPartTemplate = [](const std::string& partName, const std::string& altName,
                                  CadstarPartCache& cache) {
    return App().FindCadstarPartTemplate(partName, altName, cache);
  };
  // Its parts' models come from the parts database by name.
  Cadstar().restoreBehavior = [](const std::string& modelName) {
    return App().RestoreBehaviorByName(modelName, true);
  };
  // The Eagle import finds its parts' definitions and sections through the module.
  EagleImports().findPartTemplate = [](const std::string& value, const std::string& device) {
    return App().FindEaglePartTemplate(value, device);
  };
  EagleImports().matchSection = [](CPartTemplate& found, const std::string& gate,
                                   const CPart& imported, std::string& section, bool& allCommon) {
    return found.MatchEagleSection(gate, imported, section, allCommon);
  };
  EagleImports().restorePartTemplate = [](const std::string& device) {
    return App().RestorePartTemplateByName(device);
  };
  EagleImports().announceDigitalPart = [](CPart& part) {
    if (CCktDoc* doc = part.GetDocument(); doc && doc->m_pControl)
      AnnounceDigitalPart(part, *doc->m_pControl);
  };
  // A circuit read without a title box gets the default one.
  InstallDefaultTitleBox();
  Parts().deviceSectionDialog = RunDeviceSectionDialog;
  // Every circuit keeps a digital results template for the host.
  DocContext().makeDigitalResults = [] { return std::make_shared<CDigSimResTemplate>(); };
  // "Choose Model", "Choose and Select Model" and the part editor's model from the database.
  DocContext().selectSimulationModel = [](CCktDoc&, const SelectModelRequest& request)
      -> std::optional<SelectedModel> {
    CBehavior* behavior = const_cast<CBehavior*>(request.present);
    std::string name = behavior ? behavior->modelname : std::string();
    if (name.empty() && behavior) name = behavior->title;
    if (!App().ChooseSimulationModel(name, request.category, behavior, 0)) return std::nullopt;
    return SelectedModel{name, behavior};
  };
  // The view answers a host's symbol request at its next paint with the stored symbol's text.
  ViewModule().requestedSymbolText = [](int index, const std::string& name) {
    return App().StoredSymbolText(index, name);
  };
  Parts().devicePinsDialog = RunDevicePinsDialog;
  Parts().editPartDialog = RunEditPartDialog;
  Parts().editDeviceDialog = RunEditDeviceDialog;
  // Edit Part's "Edit Model Pins...": the active flags and aliases edited on a copy of the pins.
  Parts().modelPinsDialog = [](const CBehavior& behavior, std::vector<ModelPinSetting>& pins) {
    CModelPinActiveDlg dialog(behavior, QApplication::activeModalWidget());
    if (dialog.exec() != QDialog::Accepted) return false;
    const CBehavior& edited = dialog.Copy();
    pins.clear();
    for (int i = 0; i < edited.GetModelPinCount(); ++i)
      if (const CBehPin* pin = edited.GetModelPin(i))
        pins.push_back({pin->name, pin->active != 0, pin->symbolPin});
    return true;
  };
  Parts().pinMatchingDialog = RunMatchModelPinsDialog;
  // A symbol the database lacks gives none, quietly: the caller has a default of its own.
  Parts().applicationSymbol = [](const std::string& name) -> std::unique_ptr<CSymbol> {
    const std::int64_t id = App().FindStoredSymbolID(name);
    if (id < 0) return nullptr;
    std::unique_ptr<CSymbolTemplate> stored(App().RestoreSymbolDB(id, true));
    if (!stored) return nullptr;
    return std::make_unique<CSymbol>(*stored);
  };
  // The property editors' renames: a legal name, made unique; the editor records the rename.
  Behaviors().setUniqueRefName = [](CPart& part, const std::string& name) {
    part.SetUniqueRefName(name, 0, false);
    return part.GetRefName();
  };
  // Make Model Unique of the property editors: a copy of the shared model under a name asked.
  Behaviors().makeModelUnique = [](CPrimitiveBehavior& behavior) {
    return behavior.MakeModelUnique();
  };
  // The node update the property editors ask for is the view's net rebuild (the document's
  // when it has no view).
  Behaviors().updateNodes = [](CCktDoc& doc) {
    if (CCktView* view = doc.GetCktView())
      view->RebuildWires(0);
    else
      doc.GenWireList(0, 1, 0);
  };
  // The Options command reads and stores these settings, runs the sheet and saves the profile.
  DocContext().loadOptionSettings = [](OptionsRecord& record) {
    LoadOptionSettings(App().settings, record);
    record.printerQueries = Printer().skipProperties ? 0 : 1;
    record.orientation = Printer().orientation - 1;
  };
  DocContext().storeOptionSettings = [](const OptionsRecord& record, const OptionsRecord& before) {
    App().StoreOptions(record, before);
  };
  DocContext().optionsSheet = [](CCktDoc&, OptionsRecord& record) {
    return RunOptionsSheet(record, App().helpFilePath);
  };
  DocContext().saveSettings = [] { App().SaveSettings(); };
  DocContext().recordNetworkAnalyzer = [](const std::string& refName, int portCount) {
    App().networkAnalyzer.refName = refName;
    App().networkAnalyzer.portCount = portCount;
  };
  DocContext().selectSymbol = RunSelectSymbolDialog;
  // A circuit made into a part gets its symbol and part from the module.
  DocContext().createPartFromModel = [](const std::string& name, CBehavior& model,
                                        bool storeGeneratedSymbol) {
    return App().CreatePartFromModel(name, model, storeGeneratedSymbol);
  };
  // "Select Device" lists the analog categories in analog mode, else the digital ones with
  // the analog top categories; "Select Category" repairs a part whose category is gone.
  DocContext().selectDevice = [](CCktDoc& doc, const SelectDeviceRequest& request) {
    DeviceDialogSources sources;
    sources.analogCategories = App().analogCategories;
    sources.digitalCategories = App().digitalCategories;
    sources.digitalCategories.insert(sources.digitalCategories.end(),
                                     App().analogTopCategories.begin(),
                                     App().analogTopCategories.end());
    return RunSelectDeviceDialog(doc, request, std::move(sources));
  };
  DocContext().selectCategory = [](CCktDoc&) { return RunSelectCategoryDialog(); };
  // "Choose Part" on the module's database, its manufacturers and categories.
  DocContext().choosePart = [](CCktDoc& doc, int& showAll, CPartTemplate*& chosen) {
    ChoosePartServices services;
    services.manufacturers = [] { return App().manufacturerNames; };
    services.categories = [] { return App().categoryNames; };
    services.databasePath = [] { return CPartsDatabase::Current().GetOpenPath(); };
    services.chooseDatabase = [] {
      CPartsDatabase& db = CPartsDatabase::Current();
      if (!db.ChooseDatabase()) return false;
      App().settings.databasePath = db.GetDatabasePath();
      App().RefreshDatabaseLists(true);
      return true;
    };
    services.storeDatabasePath = [] {
      App().settings.databasePath = CPartsDatabase::Current().GetOpenPath();
      Profile().SetString(kDatabaseSection, "fileName", App().settings.databasePath);
    };
    services.reopenDatabase = [](const std::string& path) {
      if (path.empty() || !CPartsDatabase::Current().OpenDatabaseFile(path)) return;
      App().RefreshDatabaseLists(true);
    };
    return RunChoosePartDialog(doc, std::move(services), showAll, chosen);
  };
  DocContext().freeTextFontDialog = RunFreeTextFontDialog;
  DocContext().titleProperties = [](CCktDoc&, TitleProperties& properties) {
    return RunTitlePropertiesDialog(properties);
  };
  DocContext().storeTitleBoxFont = [](const common::LogFont& font, std::uint32_t colour,
                                      int pointSize) {
    ModuleSettings& s = App().settings;
    s.titleBoxFont = font.faceName;
    s.titleBoxPointSize = static_cast<std::int16_t>(pointSize);
    s.titleBoxColor = colour;
    DocContext().titleBoxFont = font;
    DocContext().titleBoxColor = colour;
  };
  DocContext().partDisplayDialog = [](CCktDoc& doc, CPart& part, PartDisplayChoices& choices) {
    return RunPartDisplayDialog(doc, part, choices, App().helpFilePath);
  };
  DocContext().storeSetting = [](std::string_view key, int value) {
    if (key == "Show Node Numbers") App().settings.showNodeNumbers = value;
    if (key == "Keep Vertices WithPins") App().settings.keepVerticesWithPins = value;
    if (key == kShowBorderSetting) App().settings.showBorder = value;
    if (key == kShowTitleBoxSetting) App().settings.showTitleBox = value;
    if (key == kShowPageBoundariesSetting) App().settings.showPageBoundaries = value;
  };
  // Part text fields draw in the document's own font records (a reset document's are the
  // control's; the Options command and a circuit read set them), with its colours; a record
  // never filled (a document not reset) is the control's font.
  Parts().partTextFonts = [](const CCktDoc* doc) -> std::optional<PartTextFonts> {
    if (!doc) return std::nullopt;
    const ModuleSettings& s = App().settings;
    const auto font = [](const common::DocumentFont& record, const std::string& face, int size) {
      if (record.font.faceName.empty() && record.pointSize <= 0) return PartTextFont(face, size);
      return DocumentTextFont(record);
    };
    PartTextFonts f;
    f.refName = font(doc->m_fonts.refName, s.refNameFont, s.refNamePointSize);
    f.refNameColour = doc->m_refnameColor;
    f.devTitle = font(doc->m_fonts.devTitle, s.devTitleFont, s.devTitlePointSize);
    f.devTitleColour = doc->m_devTitleColor;
    f.value = font(doc->m_fonts.value, s.valueFont, s.valuePointSize);
    f.valueColour = doc->m_valueColor;
    f.partStatic = font(doc->m_fonts.partStatic, s.partStaticFont, s.partStaticPointSize);
    f.partStaticColour = doc->m_partStaticColor;
    f.titleBox = doc->m_titleBoxFont;
    f.titleBoxColour = doc->m_titleBoxColor;
    return f;
  };
  // Packages: a restored definition's by name, the Eagle look-up's from its package row, and
  // the section match's aliases and pad names.
  TemplateRestores().restorePackage = [](const std::string& name) -> CElementInList* {
    auto* package = new CPackage;
    if (package->RestoreByName(name)) return package;
    delete package;
    return nullptr;
  };
  TemplateRestores().findAlias = [](const CElementInList& element, const std::string& language,
                                    std::string& alias, std::string& library,
                                    const std::string& wanted, int index) {
    if (const auto* package = dynamic_cast<const CPackage*>(&element))
      return package->FindAlias(language, alias, library, wanted, index);
    return std::string();
  };
  TemplateRestores().remapPadName = Parts().remapPadName;
  // A footprint a design names may be offered in place of a part's package.
  Parts().eaglePackage = [](const std::string& footprint) {
    return App().FindEaglePackage(footprint);
  };
  packageFromRecord = [](const CPackageNewSet& record) -> CElementInList* {
    auto* package = new CPackage;
    package->RestoreFromRecord(record);
    return package;
  };
  // Parts made by a template's name take the first held template of that device name.
  DocContext().findPartTemplate = [](std::string_view name) -> CPartTemplate* {
    if (!App().partTemplateCache) return nullptr;
    for (CElementInList* e : App().partTemplateCache->Slots())
      if (auto* t = dynamic_cast<CPartTemplate*>(e); t && platform::IEquals(t->deviceName, name))
        return t;
    return nullptr;
  };
  // The place commands and the part choosers use the module's cache while "USE_CACHE" is on,
  // and the browser starts with the module's filter.
  DocContext().partTemplateCache = partTemplateCache.get();
  DocContext().useCache = [] { return App().settings.useCache != 0; };
  DocContext().getBrowserFilter = [] {
    const ModuleSettings& s = App().settings;
    return PartBrowserFilter{s.filterTitle, s.filterManufacturer, s.filterCategory,
                             s.filterKeyword};
  };
  DocContext().setBrowserFilter = [](const PartBrowserFilter& filter) {
    ModuleSettings& s = App().settings;
    s.filterTitle = filter.title;
    s.filterManufacturer = filter.manufacturer;
    s.filterCategory = filter.category;
    s.filterKeyword = filter.keyword;
  };
  // The save dialogs of the circuit and its deck start in the "Default Directory".
  SetDefaultSaveFolder([] { return App().settings.defaultDirectory; });
  initialised = true;
  return true;
}

void Cskemora_testApp::ApplySettingsToModule() {
  const ModuleSettings& s = settings;
  // The documents copy these at each reset.
  DocContext().settings = ToControlSettings(s);
  DocContext().documentFonts = ToDocumentFonts(s);
  DocContext().titleBoxFont = PartTextFont(s.titleBoxFont, s.titleBoxPointSize);
  DocContext().titleBoxColor = s.titleBoxColor;
  DocContext().simulationMode = s.simulationMode;
  DocContext().uniqueModels = s.uniqueModels;
  // Wires drawn with the mouse run horizontally or vertically while "Use Perp Lines" is set.
  ViewModule().perpendicularWires = s.usePerpLines != 0;
  // Value labels (node names, node voltages, branch currents, power) take the control's
  // label fonts, colours and light-on-black choices.
  Context().labelStyles = {
      LabelStyle{PartTextFont(s.nodeNameFont, s.nodeNamePointSize), s.nodeNameColor,
                 s.invertNodeName != 0},
      LabelStyle{PartTextFont(s.nodeVoltageFont, s.nodeVoltagePointSize), s.nodeVoltageColor,
                 s.invertNodeVoltage != 0},
      LabelStyle{PartTextFont(s.branchCurrentFont, s.branchCurrentPointSize), s.branchCurrentColor,
                 s.invertBranchCurrent != 0},
      LabelStyle{PartTextFont(s.powerFont, s.powerPointSize), s.powerColor, s.invertPower != 0}};
  // Current labels follow the control's current direction; Show Node Names keeps its switch
  // in the settings, and a document switched to digital mode takes it from there.
  Parts().currentStandard = s.currentStandard;
  DocContext().defaultShowNodeNumbers = s.showNodeNumbers;
}

void Cskemora_testApp::StoreOptions(const OptionsRecord& record, const OptionsRecord& before) {
  StoreOptionSettings(settings, record, before);
  Printer().skipProperties = record.printerQueries ? 0 : 1;
  if (!platform::IEquals(record.pcbLanguage, before.pcbLanguage)) {
    CPartsDatabase& db = CPartsDatabase::Current();
    db.SetPcbProgram(record.pcbLanguage);
    db.BuildPackageList();
  }
  ApplySettingsToModule();
}

int Cskemora_testApp::ExitInstance() {
  if (initialised) {
    SaveSettings();
    Profile().SetInt(kGeneralSection, "Is Print Active", Printer().detectionActive);
  }
  Printer().settings = nullptr;
  GetPrintDialogs() = PrintDialogs();
  digitalLibraries.clear();
  categoryTree.Clear();
  categoryNames.clear();
  digitalCategories.clear();
  analogTopCategories.clear();
  analogCategories.clear();
  placeMenuCategories.clear();
  digitalCategoryMap.clear();
  analogCategoryMap.clear();
  analogTopCategoryMap.clear();
  partTemplateCache.reset();
  ClearScrap();
  InstallScrapLists(nullptr, nullptr, nullptr);
  scrapSegments.reset();
  scrapParts.reset();
  scrapTexts.reset();
  restorePartTemplate = nullptr;
  Cadstar().findPartTemplate = nullptr;
  Cadstar().restoreBehavior = nullptr;
  TemplateRestores().restoreBehaviorDB = nullptr;
  TemplateRestores().restoreBehaviorByName = nullptr;
  TemplateRestores().restorePackage = nullptr;
  TemplateRestores().findAlias = nullptr;
  TemplateRestores().remapPadName = nullptr;
  EagleImports().Reset();
  DocContext().createDefaultTitleBox = nullptr;
  Parts().partPackageMaker = nullptr;
  Parts().remapPadName = nullptr;
  Parts().eaglePackage = nullptr;
  Behaviors().setUniqueRefName = nullptr;
  Behaviors().makeModelUnique = nullptr;
  Behaviors().updateNodes = nullptr;
  Parts().deviceSectionDialog = nullptr;
  DocContext().selectSimulationModel = nullptr;
  Parts().devicePinsDialog = nullptr;
  Parts().editPartDialog = nullptr;
  Parts().editDeviceDialog = nullptr;
  Parts().modelPinsDialog = nullptr;
  Parts().pinMatchingDialog = nullptr;
  Parts().applicationSymbol = nullptr;
  Parts().digitalPinValues = nullptr;
  Parts().portValue = nullptr;
  packageFromRecord = nullptr;
  DocContext().findPartTemplate = nullptr;
  DocContext().partTemplateCache = nullptr;
  DocContext().useCache = nullptr;
  DocContext().getBrowserFilter = nullptr;
  DocContext().setBrowserFilter = nullptr;
  DocContext().loadOptionSettings = nullptr;
  DocContext().storeOptionSettings = nullptr;
  DocContext().optionsSheet = nullptr;
  DocContext().saveSettings = nullptr;
  DocContext().recordNetworkAnalyzer = nullptr;
  DocContext().titleProperties = nullptr;
  DocContext().storeTitleBoxFont = nullptr;
  DocContext().selectSymbol = nullptr;
  DocContext().createPartFromModel = nullptr;
  DocContext().selectDevice = nullptr;
  DocContext().selectCategory = nullptr;
  DocContext().choosePart = nullptr;
  DocContext().freeTextFontDialog = nullptr;
  DocContext().partDisplayDialog = nullptr;
  SetDefaultSaveFolder(nullptr);
  initialised = false;
  return 0;
}

void Cskemora_testApp::LoadSettings() {
  platform::Settings profile = Profile();
  platform::Settings simData = SimDataFile();
  const bool fontsMade = settings.displayFontsCreated;
  const auto fonts = settings.fonts;
  settings = LoadModuleSettings(profile, simData, defaultDatabasePath);
  settings.displayFontsCreated = fontsMade;
  settings.fonts = fonts;
  ApplySettingsToModule();
}

void Cskemora_testApp::SaveSettings() {
  platform::Settings profile = Profile();
  SaveModuleSettings(settings, profile);
}

void Cskemora_testApp::GetProfileColor(std::uint32_t* out, const std::string& section,
                                       const std::string& key, std::uint32_t fallback) const {
  if (out) *out = skemora::GetProfileColor(Profile(), section, key, fallback);
}

void Cskemora_testApp::WriteProfileColor(const std::string& section, const std::string& key,
                                         std::uint32_t colour) {
  platform::Settings profile = Profile();
  skemora::WriteProfileColor(profile, section, key, colour);
}

void Cskemora_testApp::InitDisplayFonts() { skemora::InitDisplayFonts(settings); }

void Cskemora_testApp::OnSetInitialFilter(QWidget* parent) {
  InitialFilters filters{settings.filterTitle, settings.filterCategory, settings.filterKeyword,
                         settings.filterManufacturer};
  if (!RunSetInitialFilter(filters, parent)) return;
  settings.filterTitle = filters.partName;
  settings.filterCategory = filters.category;
  settings.filterKeyword = filters.keyword;
  settings.filterManufacturer = filters.manufacturer;
}

void Cskemora_testApp::ActivateDocumentByTitle(const std::string& title) {
  for (CChildFrame* frame : Hosting().frames) {
    CCktViewWidget* view = frame ? frame->GetView() : nullptr;
    CCktDoc* doc = view ? view->View().GetDocument() : nullptr;
    if (doc && doc->GetTitle() == title) {
      Hosting().currentFrame = frame;
      Context().currentDocument = doc;
      return;
    }
  }
}

void Cskemora_testApp::RemoveAutosaveEntry(const std::string& name) {
  Profile().Remove(kAutosaveSection, name);
}

void Cskemora_testApp::SelectDatabase() {
  CPartsDatabase& db = CPartsDatabase::Current();
  if (!db.ChooseDatabase()) return;
  settings.databasePath = db.GetDatabasePath();
  Profile().SetString(kDatabaseSection, "fileName", settings.databasePath);
}

bool Cskemora_testApp::ChooseSymbol(std::string& name, std::unique_ptr<CSymbolTemplate>& chosen) {
  return RunSymbolSelectDialog(name, chosen);
}

CCktView* GetControlCktView() {
  CChildFrame* frame = Hosting().currentFrame;
  CCktViewWidget* widget = frame ? frame->GetView() : nullptr;
  if (!widget || widget->View().GetRuntimeClassName() != "CCktView") return nullptr;
  return &widget->View();
}

CCktDoc* GetControlDocument() {
  CCktView* view = GetControlCktView();
  return view ? view->GetDocument() : nullptr;
}

bool Cskemora_testApp::ChooseSimulationModel(std::string& modelName, const std::string& filterText,
                                             CBehavior*& behavior, int option) {
  return ::skemora::ChooseSimulationModel(modelName, filterText, behavior, option);
}

}  // namespace skemora
