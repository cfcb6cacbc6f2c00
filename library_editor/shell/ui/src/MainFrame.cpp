/*
 * Builds the main window and carries each command from its action to the code that runs it.
 * Actions call Route, which offers the id to the active child window, then to own_, then to the
 * registered handlers; RefreshCommandStates asks in the same order, so what is enabled matches
 * what would run. Menus and toolbars share the actions in actions_, while toolActions_ keeps
 * separate buttons for drawing tools whose ids are also in the command table. The menus have to be
 * built before the bars, which look up actions the menus made. The About box and the path settings
 * dialog are here too; the latter copies its public strings into the fields on exec and back on
 * OK.
 */
#include "kettrin/MainFrame.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QEvent>
#include <QFileDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>
#include <functional>

#include "kettrin/CategoryDialogs.h"
#include "kettrin/Commands.h"
#include "kettrin/KettrinApp.h"
#include "kettrin/ADModelMapDialogs.h"
#include "kettrin/MaintenanceCommands.h"
#include "kettrin/ModelMaps.h"
#include "platform/Database.h"
#include "platform/Messages.h"

namespace kettrin {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The standard toolbar's slots (0 a separator); the drawing toolbar adds the symbol tools.
const std::vector<int> kStandardSlots = {57600, 57601, 57603, 0, 57635, 57634, 57637, 0, 57607, 57664};
// The leading 0 separates the tools from the standard slots, which the drawing toolbar shows
// first.
const std::vector<int> kDrawingTools = {0, 32897, 32781, 0, 32771, 32772, 32773, 32779, 32782, 32794, 32795};

// Texts of the toolbar ids that are in neither command table.
const char* ToolbarText(int id) {
  // MakeAction comes here only for ids without a command row. BuildBars also uses it to name the
  // drawing tools that do have one.
  switch (id) {
    case 57603: return "Save";
    case 57635: return "Cut";
    case 57634: return "Copy";
    case 57637: return "Paste";
    case 57607: return "Print";
    case 32897: return "Selection tool";
    case 32781: return "Magnifying glass";
    case 32779: return "Text";
    case 32771: return "Line";
    case 32772: return "Rectangle";
    case 32773: return "Ellipse";
    case 32782: return "Pin";
    case 32794: return "Polygon";
    case 32795: return "Arc";
    default: return "";
  }
}

QIcon ToolbarIcon(QStyle* style, int id) {
  switch (id) {
    case 57600: return style->standardIcon(QStyle::SP_FileIcon);
    case 57601: return style->standardIcon(QStyle::SP_DialogOpenButton);
    case 57603: return style->standardIcon(QStyle::SP_DialogSaveButton);
    case 57664: return style->standardIcon(QStyle::SP_MessageBoxInformation);
    // An action with an empty icon appears on a toolbar as its text.
    default: return {};
  }
}

// The order matters: OnDblclkCommandList chooses by row number, so row 0 must stay "Parts" and row
// 5 "Manufacturers".
const char* const kCommandListEntries[] = {"Parts",          "Simulation Models", "Symbols",
                                           "Process Models", "Categories",        "Manufacturers"};

}  // namespace

// The order of the steps counts. BuildBars fetches the two View actions that BuildMenus has made,
// and the first refresh needs the handlers and all the actions.
CMainFrame::CMainFrame(CKettrinApp& app) : app_(app) {
  setObjectName("CMainFrame");
  workArea_ = new QMdiArea(this);
  setCentralWidget(workArea_);
  RegisterOwnHandlers();
  BuildMenus();
  BuildBars();
  RefreshCommandStates();
  // Set last, so that a registration cannot refresh a half-built frame. From here on, a handler
  // registered later enables its menu item at once.
  SetCommandRegistrationListener([this] { RefreshCommandStates(); });
}

CMainFrame::~CMainFrame() {
  // The listener holds this frame's pointer and must be gone before the frame is.
  SetCommandRegistrationListener(nullptr);
  // The child windows go while the frame they switch bars and menus on is whole.
  QObject::disconnect(workArea_, nullptr, this, nullptr);
  // subWindowList returns a copy, so deleting the windows does not disturb the loop.
  for (QMdiSubWindow* window : workArea_->subWindowList()) delete window;
}

// Fills own_, which decides two things: what Route runs, and whether RefreshCommandStates enables
// the id. An id entered here hides a registered handler of the same id.
void CMainFrame::RegisterOwnHandlers() {
  auto nothing = [] {};
  own_[kCommandNew] = nothing;  // no empty database document is ever made
  // An empty handler still counts as one: the item stays enabled, and Route stops here instead of
  // going on to the registered handlers.
  for (int id : {57668, 32788, 32790, 32859}) own_[id] = nothing;
  own_[kCommandSelectDatabase] = [this] { app_.OnSelectDatabase(); };
  own_[kCommandAbout] = [this] { app_.ShowAboutBox(); };
  own_[kCommandExit] = [this] { close(); };
  own_[kCommandChooseFont] = [this] { OnChooseFont(); };
  for (int id : {57666, 57669, 57670, 57671})
    own_[id] = [this] { app_.WinHelp(0, CKettrinApp::HelpCommand::Contents); };
  own_[57667] = [this] { app_.WinHelp(0, CKettrinApp::HelpCommand::Index); };
  own_[32853] = [this] { app_.OnAddProcessModelTypes(); };
  own_[32802] = [this] { app_.FixPolyLinesInMacros(); };
  // The maintenance commands of the stored subcircuits; a database error is told.
  const auto reporting = [](std::function<void()> run) {
    // The closure keeps its own copy of run, because the parameter is gone when the command is
    // chosen. Only DbError is caught; other exceptions pass through.
    return [run] {
      try {
        run();
      } catch (const platform::db::DbError& error) {
        ReportDatabaseError(error);
      }
    };
  };
  own_[32804] = reporting([this] { app_.OnCheckAllSubcircuits(); });
  own_[32805] = reporting([this] { app_.OnFixAllModels(); });
  own_[32807] = reporting([this] { app_.OnConvertArbitrarySources(); });
  own_[32808] = reporting([this] { app_.OnFixDependencies(); });
  own_[32810] = reporting([this] { app_.OnConvertAllControlledSources(); });
  own_[32885] = reporting([this] { app_.OnCompareManufacturerModels(); });
  // The list editors, each once a database is open.
  auto withDatabase = [this](std::function<void()> edit) {
    // The database is tested when the command runs, not when it is registered, since one may be
    // opened in the meantime. Without one the user gets a message, and edit is not called.
    return [this, edit] {
      if (!app_.GetDatabase()) {
        platform::ShowMessage(kOpenDatabaseFirst, "Alert", platform::Buttons::Ok);
        return;
      }
      edit();
    };
  };
  own_[32787] = withDatabase([this] { app_.EditCategories(); });
  own_[32789] = withDatabase([this] { app_.EditCategories(); });
  own_[32813] = withDatabase([this] { app_.EditManufacturers(); });
  own_[32863] = withDatabase([this] { app_.EditDigitalLibraries(); });
  own_[32915] = withDatabase([this] {
    CADModelMapsDlg dialog(app_.GetDatabase());
    // The list dialog calls this for both adding and editing. The result of exec is ignored,
    // because the list dialog reads its rows again anyway.
    dialog.editMap = [this](const std::string& analog, const std::string& digital) {
      CEditADModelMapDlg edit(app_);
      edit.analogName = analog;
      edit.digitalName = digital;
      edit.exec();
    };
    dialog.exec();
  });
  own_[32916] = withDatabase([this] { GenerateADModelMaps(app_); });
  // The repair and import commands over the whole database.
  const std::pair<int, void (CKettrinApp::*)()> repairs[] = {
      {kCommandFixModelsTables, &CKettrinApp::OnFixModelsTables},
      {kCommandMergeSymbols, &CKettrinApp::OnMergeSymbols},
      {kCommandConvertPartPins, &CKettrinApp::OnConvertPartPins},
      {kCommandSwapPartPinNames, &CKettrinApp::OnSwapPartPinNames},
      {kCommandImportDigitalLibrary, &CKettrinApp::OnImportDigitalLibrary},
      {kCommandConvertOldDelays, &CKettrinApp::OnConvertOldDelays},
      {kCommandRemoveObsoleteParts, &CKettrinApp::OnRemoveObsoleteParts},
      {kCommandImportMfrSubcircuit, &CKettrinApp::OnImportMfrSubcircuit},
      {kCommandGenerateFamilyNames, &CKettrinApp::OnGenerateFamilyNames},
      {kCommandResaveParts, &CKettrinApp::OnResaveParts},
      {kCommandEmptyDatabase, &CKettrinApp::OnEmptyDatabase},
      {kCommandImportSParameterParts, &CKettrinApp::OnImportSParameterParts},
      {kCommandFixPackageList, &CKettrinApp::OnFixPackageList},
      {kCommandCheckPartialRemaps, &CKettrinApp::OnCheckPartialRemaps},
      {kCommandCheckPartPinGroups, &CKettrinApp::OnCheckPartPinGroups},
      {kCommandAddCommonSubParts, &CKettrinApp::OnAddCommonSubParts}};
  // The capture names handler again because a structured binding cannot be captured directly
  // before C++20. It copies the member pointer, so the closure does not depend on the local table.
  for (const auto& [id, handler] : repairs) own_[id] = withDatabase([this, handler = handler] { (app_.*handler)(); });
  own_[32918] = withDatabase([this] { RemoveRedundantDigitalParts(app_); });
  own_[32831] = withDatabase([this] { app_.OnApplyPatch(); });
  own_[32834] = withDatabase([this] { app_.OnMergeDatabase(); });
  // Governs only whether the action is enabled. Route does not consult the rule, so the handler
  // keeps its own database check.
  enabledWhen_[32834] = [this] { return app_.OnUpdateMergeDatabase(); };
  // The patch setup runs without a database too; its choosers then offer nothing.
  own_[32830] = [this] { app_.OnCreatePatch(); };
  // The model import leaves a missing database to the store it runs.
  own_[32817] = reporting([this] { app_.OnImportSimModels(); });
  // This one and the settings commands below have no database check, so they run without an open
  // database.
  own_[32864] = [this] { app_.OnEditPatchFile(); };
  own_[32893] = withDatabase([this] { app_.OnCreateDigitalPatch(); });
  // The file copies and the whole-table checks, none offered in a menu of its own.
  own_[32815] = withDatabase([this] { app_.StoreCategoriesAndManufacturers(); });
  own_[32816] = withDatabase([this] { app_.StoreSymbolsToFiles(); });
  own_[32818] = withDatabase([this] { app_.StoreProcessModelsToFiles(); });
  own_[32819] = withDatabase([this] { app_.StoreSimModelsToFiles(); });
  own_[32820] = withDatabase([this] { app_.StorePartsToFiles(); });
  own_[32828] = withDatabase([this] { app_.ConvertAllToFiles(); });
  own_[32832] = withDatabase([this] { app_.CheckPartPins(); });
  own_[32833] = withDatabase([this] { app_.CheckPrimitiveModels(); });
  own_[32835] = withDatabase([this] { app_.FixSwitchModels(); });
  own_[32866] = withDatabase([this] { app_.FixProcessModelManufacturers(); });
  own_[kCommandSetDatabasePaths] = [this] { app_.OnSetDatabasePaths(); };
  own_[32806] = [this] { app_.OnSetOptions(); };
  own_[kCommandSetInitialFilter] = [this] { app_.OnSetInitialFilter(); };
  own_[kCommandDumpDigitalKinds] = [this] { app_.DumpDigitalKinds(); };
  own_[kCommandBrowseCategories] = [this] { OnBrowseCategories(); };
}

// Creates the action of an id once and returns the same one afterwards, so that enabling it
// changes the menu item and the toolbar button together. The command row's text comes before the
// toolbar text.
QAction* CMainFrame::MakeAction(int id) {
  if (QAction* existing = Action(id)) return existing;
  const CommandRow* row = FindCommand(id);
  const QString text = row ? QString::fromUtf8(row->text) : QString::fromUtf8(ToolbarText(id));
  auto* action = new QAction(text, this);
  action->setObjectName(QString::number(id));
  QString tip = text;
  // The ampersand only marks the menu's shortcut letter: "&Open" gives the tip "Open".
  tip.remove('&');
  if (id == kCommandChooseFont) tip = "Choose a font for the symbols in the dialog box.";
  // Comes last, so a prompt in the command table wins over both the plain text and the font tip.
  if (row && row->prompt) tip = QString::fromUtf8(row->prompt);
  action->setStatusTip(tip);
  action->setIcon(ToolbarIcon(style(), id));
  connect(action, &QAction::triggered, this, [this, id] { Route(id); });
  actions_[id] = action;
  return action;
}

QAction* CMainFrame::Action(int id) const {
  // find rather than the index operator, which would add a null action for an unknown id;
  // RefreshCommandStates uses every entry without a null test.
  auto it = actions_.find(id);
  return it == actions_.end() ? nullptr : it->second;
}

QAction* CMainFrame::DrawingToolAction(int id) const {
  auto it = toolActions_.find(id);
  return it != toolActions_.end() ? it->second : Action(id);
}

// Turns a spec's numbers into entries: 0 is a separator, a negative number a pop-up filled by a
// recursive call, a positive one a command.
void CMainFrame::FillMenu(QMenu& menu, const MenuSpec& spec) {
  menu.setObjectName(QString::fromUtf8(spec.title).remove('&'));
  // Whatever a state depends on may change without notice to the frame, so the states are worked
  // out anew before the menu appears.
  connect(&menu, &QMenu::aboutToShow, this, &CMainFrame::RefreshCommandStates);
  for (int id : spec.items) {
    if (id == 0) {
      menu.addSeparator();
    } else if (id < 0) {
      // at throws when the number leads to a pop-up the spec does not have.
      const MenuSpec& popup = spec.popups.at(static_cast<std::size_t>(PopupIndex(id)));
      FillMenu(*menu.addMenu(QString::fromUtf8(popup.title)), popup);
    } else {
      menu.addAction(MakeAction(id));
    }
  }
}

void CMainFrame::BuildMenus() {
  for (const MenuSpec& spec : MainMenus()) {
    QMenu* menu = menuBar()->addMenu(QString::fromUtf8(spec.title));
    // Kept in bar order, so that ShowWindowMenus can put the frame's menus back after a child
    // window's.
    ownMenus_.push_back(menu->menuAction());
    FillMenu(*menu, spec);
  }
}

void CMainFrame::BuildBars() {
  standard_ = addToolBar("Standard");
  standard_->setObjectName("StandardToolBar");
  for (int id : kStandardSlots) {
    if (id == 0)
      standard_->addSeparator();
    else
      standard_->addAction(MakeAction(id));
  }
  statusBar()->showMessage("Ready");

  drawing_ = addToolBar("Drawing");
  drawing_->setObjectName("DrawingToolBar");
  // The drawing toolbar carries the standard slots as well, followed by its tools, with the same
  // actions as the standard bar.
  for (const auto* bar : {&kStandardSlots, &kDrawingTools}) {
    for (int id : *bar) {
      if (id == 0) {
        drawing_->addSeparator();
      } else if (bar == &kDrawingTools && FindCommand(id)) {
        // A tool whose id is also a frame command (Edit Symbol, Edit Process Model): a button of
        // its own with the tool's name; the id still reaches the symbol view first.
        auto* tool = new QAction(QString::fromUtf8(ToolbarText(id)), this);
        tool->setObjectName(QString::number(id));
        tool->setStatusTip(tool->text());
        connect(tool, &QAction::triggered, this, [this, id] { Route(id); });
        // Kept out of actions_, where it would displace the menu item's action of the same id.
        toolActions_[id] = tool;
        drawing_->addAction(tool);
      } else {
        drawing_->addAction(MakeAction(id));
      }
    }
  }

  commandBar_ = new QDockWidget(this);
  commandBar_->setObjectName("CommandBar");
  // Without features the bar can be neither closed, moved nor floated by the user; the empty title
  // widget below takes away its caption.
  commandBar_->setFeatures(QDockWidget::NoDockWidgetFeatures);
  commandBar_->setAllowedAreas(Qt::LeftDockWidgetArea);
  commandBar_->setTitleBarWidget(new QWidget(commandBar_));
  commandList_ = new QListWidget(commandBar_);
  commandList_->setObjectName(QString::number(kCommandListId));
  // The rows must keep the order of kCommandListEntries, because a double-click is told apart by
  // row number.
  commandList_->setSortingEnabled(false);
  for (const char* entry : kCommandListEntries) commandList_->addItem(QString::fromUtf8(entry));
  // Mouse events arrive at the list's viewport, not at the list itself, so the filter belongs
  // there.
  commandList_->viewport()->installEventFilter(this);
  commandBar_->setWidget(commandList_);
  addDockWidget(Qt::LeftDockWidgetArea, commandBar_);
  resizeDocks({commandBar_}, {160}, Qt::Horizontal);  // about the list's 102 dialog units

  // The View menu's two bar toggles: the standard toolbar (never the drawing toolbar or
  // the command bar) and the status bar.
  QAction* toolbar = Action(kCommandViewToolbar);
  QAction* status = Action(kCommandViewStatusBar);
  for (QAction* toggle : {toolbar, status}) {
    toggle->setCheckable(true);
    toggle->setChecked(true);
    // A checkable action toggles itself when clicked. If the click also went to Route, the handler
    // below would toggle it a second time and the bar would stay as it was.
    disconnect(toggle, &QAction::triggered, this, nullptr);
  }
  connect(toolbar, &QAction::toggled, standard_, &QWidget::setVisible);
  connect(status, &QAction::toggled, statusBar(), &QWidget::setVisible);
  // These entries serve a call of Route for the same id, and they also let RefreshCommandStates
  // keep the two items enabled.
  own_[kCommandViewToolbar] = [toolbar] { toolbar->toggle(); };
  own_[kCommandViewStatusBar] = [status] { status->toggle(); };

  commandBar_->show();
  drawing_->hide();
  standard_->show();
}

// Works out each action's state. A command row that is not offered disables its action whatever
// else holds; otherwise the view's answer counts, and only without one the frame's or a registered
// handler. With no answer from the view, id 32834 is therefore enabled exactly when its row allows
// it and OnUpdateMergeDatabase returns true.
void CMainFrame::RefreshCommandStates() {
  const CommandTarget* target = nullptr;
  // currentSubWindow still gives the window while the application itself is inactive, when
  // activeSubWindow may give null. A widget that is no CommandTarget leaves target null.
  if (QMdiSubWindow* active = workArea_->currentSubWindow()) target = dynamic_cast<CommandTarget*>(active->widget());
  for (const auto* table : {&actions_, &toolActions_}) {
    for (const auto& [id, action] : *table) {
      // No value means that the view leaves the id to the frame; false is an answer and disables
      // the action.
      const std::optional<bool> answer = target ? target->CommandEnabled(id) : std::nullopt;
      const CommandRow* row = FindCommand(id);
      const auto rule = enabledWhen_.find(id);
      // An id in own_ is judged by its rule alone. A registered handler does not help when the
      // rule fails, just as Route would never reach it.
      const bool handled = own_.count(id) ? rule == enabledWhen_.end() || rule->second() : RegisteredCommand(id) != nullptr;
      action->setEnabled((!row || row->offered) && (answer ? *answer : handled));
      // Only a view that answers changes the check mark, so the View menu's toggles keep theirs
      // when it has none to give. setChecked does not emit triggered, so no command runs.
      if (const std::optional<bool> checked = target ? target->CommandChecked(id) : std::nullopt) {
        action->setCheckable(true);
        action->setChecked(*checked);
      }
    }
  }
}

void CMainFrame::ShowWindowMenus(const QList<QMenu*>& menus) {
  QList<QAction*> wanted = ownMenus_;
  if (!menus.isEmpty()) {
    wanted.clear();
    for (QMenu* menu : menus) wanted.push_back(menu->menuAction());
  }
  // This menu bar is already showing, so it is not taken apart and rebuilt.
  if (menuBar()->actions() == wanted) return;
  // actions returns a copy, so removing while looping is possible. Removal does not delete the
  // menus; they can be shown again later.
  for (QAction* shown : menuBar()->actions()) menuBar()->removeAction(shown);
  menuBar()->addActions(wanted);
}

QList<QMenu*> CMainFrame::OwnMenus() const {
  QList<QMenu*> menus;
  for (QAction* action : ownMenus_) menus.push_back(action->menu());
  return menus;
}

bool CMainFrame::CloseChildWindows() {
  // Each window gets a close event and may refuse it, so the windows that remain tell the result.
  workArea_->closeAllSubWindows();
  return workArea_->subWindowList().isEmpty();
}

// A view that returns false from OnCommand passes the command on. An id that nobody handles is
// ignored.
void CMainFrame::Route(int id) {
  if (QMdiSubWindow* active = workArea_->currentSubWindow()) {
    if (auto* target = dynamic_cast<CommandTarget*>(active->widget()); target && target->OnCommand(id))
      return;
  }
  if (auto it = own_.find(id); it != own_.end()) {
    it->second();
    return;
  }
  if (const CommandHandler* handler = RegisteredCommand(id)) {
    const CommandHandler run = *handler;  // a handler may unregister itself
    run();
  }
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
  if (commandList_ && watched == commandList_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    // The press before it has made the selection; the double-click itself is swallowed so
    // the list starts no editing.
    OnDblclkCommandList();
    // Returning true ends the event here; all other events go to the base class.
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

// Opens the chooser for the selected kind, and for every kind an open database is needed first.
// Without a selection nothing happens, not even the message.
void CMainFrame::OnDblclkCommandList() {
  const QList<QListWidgetItem*> selected = commandList_->selectedItems();
  if (selected.isEmpty()) return;
  const int index = commandList_->row(selected.front());
  if (!app_.GetDatabase()) {
    platform::ShowMessage(kOpenDatabaseFirst, "Alert", platform::Buttons::Ok);
    return;
  }
  CommandListChoosers& c = Choosers();
  auto run = [](const std::function<void(int)>& chooser) {
    // A chooser that has not been installed is an empty function, and calling it would throw.
    if (chooser) chooser(kBrowseMode);
  };
  switch (index) {
    case 0:
      // Style 0 opens the tree and styles 1 and 2 the filtered list; another value opens nothing.
      if (app_.deviceEditorStyle == 0)
        run(c.deviceTree);
      else if (app_.deviceEditorStyle == 1 || app_.deviceEditorStyle == 2)
        run(c.deviceFiltered);
      break;
    case 1: run(c.simulationModel); break;
    case 2: run(c.symbol); break;
    case 3: run(c.processModel); break;
    case 4:
      // Categories and manufacturers have a fallback, unlike the kinds above: without an installed
      // chooser the application's own editor opens.
      if (c.categories)
        c.categories();
      else
        app_.EditCategories();
      break;
    case 5:
      if (c.manufacturers)
        c.manufacturers();
      else
        app_.EditManufacturers();
      break;
    default: break;
  }
}

CategoryLookups CategoryLookupsOf(CKettrinApp& app) {
  // Both functions hold a reference to the application, so the lookups must not outlive it.
  return {[&app](const std::string& path) { return app.CategoryPathToID(path); },
          [&app](std::int64_t id) { return app.CategoryIDToPath(id); }};
}

void CMainFrame::OnBrowseCategories() {
  // Declared before the dialog that works with it, and therefore destroyed after it.
  LibraryCategoryEditing editing(CategoryLookupsOf(app_));
  skemora::CSelectCategoryDlg dialog(editing, "root");
  dialog.exec();
}

void CMainFrame::OnChooseFont() {
  const QFont* current = app_.DisplayFont();
  // Without a current display font there is nothing to start from, and the command does nothing.
  if (!current) return;
  QFontDialog dialog(*current, this);
  dialog.setOption(QFontDialog::DontUseNativeDialog);
  if (dialog.exec() != QDialog::Accepted) return;
  const QFont chosen = dialog.selectedFont();
  app_.SetDisplayFont(chosen);
  app_.fontFace = chosen.family().toStdString();
  // The size is kept in tenths of a point: 12 points are stored as 120, and 9.75 points, 97.5
  // tenths, round to 98.
  app_.pointSize = static_cast<int>(std::lround(chosen.pointSizeF() * 10));
}

CAboutEditorDlg::CAboutEditorDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("About Database Editor");
  auto* layout = new QHBoxLayout(this);
  auto* icon = new QLabel(this);
  QIcon programIcon = QApplication::windowIcon();
  // An application without a window icon shows the style's computer icon instead.
  if (programIcon.isNull()) programIcon = style()->standardIcon(QStyle::SP_ComputerIcon);
  icon->setPixmap(programIcon.pixmap(32, 32));
  layout->addWidget(icon, 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout();
  texts->addWidget(new QLabel(QString::fromUtf8(kVersionLine), this));
  texts->addWidget(new QLabel("Device library editor of the Zantrax suite.", this));
  layout->addLayout(texts, 1);
  auto* ok = new QPushButton("OK", this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(ok, 0, Qt::AlignTop);
}

CPathSettingsDlg::CPathSettingsDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Path Settings for Database");
  auto* layout = new QVBoxLayout(this);

  auto* database = new QGroupBox("Parts database path", this);
  auto* dbLayout = new QGridLayout(database);
  folder_ = new QLineEdit(database);
  folder_->setObjectName(QString::number(kDataFolderEdit));
  dbLayout->addWidget(new QLabel("Folder / Directory", database), 0, 0);
  dbLayout->addWidget(folder_, 0, 1);
  layout->addWidget(database);

  auto* names = new QGroupBox("Categories and Manufacturers", this);
  auto* namesLayout = new QGridLayout(names);
  file_ = new QLineEdit(names);
  file_->setObjectName(QString::number(kDataFileEdit));
  auto* locate = new QPushButton("Locate...", names);
  locate->setObjectName(QString::number(kLocateButton));
  // Keeps Enter in the two fields for OK rather than for this button.
  locate->setAutoDefault(false);
  namesLayout->addWidget(new QLabel("File Name", names), 0, 0);
  namesLayout->addWidget(file_, 0, 1);
  namesLayout->addWidget(locate, 0, 2);
  layout->addWidget(names);
  connect(locate, &QPushButton::clicked, this, &CPathSettingsDlg::OnLocate);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText("OK");
  buttons->button(QDialogButtonBox::Cancel)->setText("Cancel");
  connect(buttons, &QDialogButtonBox::accepted, this, &CPathSettingsDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CPathSettingsDlg::reject);
  layout->addWidget(buttons);
  // The width is fixed at the start, while the height is what the layout asks for.
  resize(420, sizeHint().height());
}

void CPathSettingsDlg::ShowMembers() {
  folder_->setText(Q(dataFolder));
  file_->setText(Q(dataFile));
}

// The reverse of ShowMembers. Text typed into the fields reaches the members only through this
// call.
void CPathSettingsDlg::TakeMembers() {
  dataFolder = folder_->text().toStdString();
  dataFile = file_->text().toStdString();
}

int CPathSettingsDlg::exec() {
  // The fields are filled here and not in the constructor, because the caller sets the strings in
  // between.
  ShowMembers();
  return QDialog::exec();
}

void CPathSettingsDlg::accept() {
  // Must come before the base call, so that the strings are current when exec returns to the
  // caller.
  TakeMembers();
  QDialog::accept();
}

// Asks for the data file and shows the choice in its field; nothing is saved here.
void CPathSettingsDlg::OnLocate() {
  // ShowMembers at the end rewrites both fields. Without taking the typed texts first, a folder
  // just entered would be replaced by the old one, and the file dialog would start from the old
  // name.
  TakeMembers();
  platform::ShowMessage(kLocateMessage, "Alert", platform::Buttons::Ok);
  skemora::DatabaseFileRequest request;
  request.defaultExtension = "dat";
  request.initialName = dataFile;
  request.filter = "data (spiceDat.dat)";
  std::optional<std::string> chosen;
  if (chooser) {
    chosen = chooser(request);
  } else {
    // An Open dialog that also takes a name that names no file.
    QFileDialog dialog(this, QString(), Q(request.initialName), Q(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(Q(request.defaultExtension));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
      chosen = dialog.selectedFiles().front().toStdString();
  }
  // After Cancel the fields still show what was typed.
  if (!chosen) return;
  dataFile = *chosen;
  ShowMembers();
}

}  // namespace kettrin
