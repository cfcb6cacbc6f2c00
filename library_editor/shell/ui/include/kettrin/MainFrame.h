#pragma once
// The library editor's main window: the menus built from the command tables, the standard
// and drawing toolbars, the status bar (its message pane) and the command bar at the left
// with the list of library object kinds. Commands go to the active window's view first
// (CommandTarget), then to the frame's own handlers, then to the registered ones.
#include <QDialog>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <map>
#include <string>

#include "skemora/PartsDatabase.h"

class QAction;
class QDockWidget;
class QLineEdit;
class QListWidget;
class QMdiArea;
class QMenu;
class QToolBar;

namespace kettrin {

class CKettrinApp;
struct CategoryLookups;
struct MenuSpec;

// The application's category paths as the category dialogs look them up.
CategoryLookups CategoryLookupsOf(CKettrinApp& app);

class CMainFrame : public QMainWindow {
 public:
  static constexpr int kCommandListId = 1048;

  explicit CMainFrame(CKettrinApp& app);
  ~CMainFrame() override;

  // Runs a command as a menu item, toolbar button or key does.
  void Route(int id);
  // The action of a command id (the same one in menus and toolbars), or null.
  QAction* Action(int id) const;
  // The drawing toolbar's button of a command id (its own where the id is also a frame
  // command), or null.
  QAction* DrawingToolAction(int id) const;
  // Enables every action whose command has a handler (and whose rule, where the frame has
  // one, holds: 32834 while a database is open); while a window is active its view's
  // CommandTarget answers first.
  void RefreshCommandStates();
  // Closes every child window; false when one refused (its save question cancelled), which
  // keeps the frame open.
  bool CloseChildWindows();
  // The menu bar shows these menus (an active child window's); none: the frame's own again.
  void ShowWindowMenus(const QList<QMenu*>& menus);
  // The frame's own menus, shown or not.
  QList<QMenu*> OwnMenus() const;

  // The double-click of the command list: the selected entry's chooser.
  void OnDblclkCommandList();
  void OnChooseFont();
  // Command 32776: "Select Category" with the editor's editing, without a parent window.
  void OnBrowseCategories();

  QMdiArea* WorkArea() const { return workArea_; }
  QToolBar* StandardToolBar() const { return standard_; }
  QToolBar* DrawingToolBar() const { return drawing_; }
  QDockWidget* CommandBar() const { return commandBar_; }
  QListWidget* CommandList() const { return commandList_; }

  // The symbol view that last activated itself (none while none is active), and the flag set
  // from a symbol view's print preview until a symbol view activates again: while it is set a
  // deactivated symbol view leaves the standard toolbar and the command bar hidden.
  QPointer<QWidget> m_activeSymbolView;
  bool m_symbolPreview = false;

 private:
  bool eventFilter(QObject* watched, QEvent* event) override;
  QAction* MakeAction(int id);
  void BuildMenus();
  // The menu's items and pop-ups, refreshed as each opens.
  void FillMenu(QMenu& menu, const MenuSpec& spec);
  void BuildBars();
  void RegisterOwnHandlers();

  CKettrinApp& app_;
  QMdiArea* workArea_ = nullptr;
  QToolBar* standard_ = nullptr;
  QToolBar* drawing_ = nullptr;
  QDockWidget* commandBar_ = nullptr;
  QListWidget* commandList_ = nullptr;
  std::map<int, QAction*> actions_;
  std::map<int, QAction*> toolActions_;  // the drawing toolbar's own buttons of shared ids
  QList<QAction*> ownMenus_;
  std::map<int, std::function<void()>> own_;
  // The frame's handlers that are offered only while their rule holds.
  std::map<int, std::function<bool()>> enabledWhen_;
};

// "About Database Editor": the program icon, the version line and the notice.
class CAboutEditorDlg : public QDialog {
 public:
  static constexpr const char* kVersionLine = "Zantrax A/D v5.0.9";
  explicit CAboutEditorDlg(QWidget* parent = nullptr);
};

// "Path Settings for Database": the data folder and the categories and manufacturers file,
// set by the caller before exec and read back after OK.
class CPathSettingsDlg : public QDialog {
 public:
  static constexpr int kDataFolderEdit = 1168;
  static constexpr int kDataFileEdit = 1167;
  static constexpr int kLocateButton = 1037;
  static constexpr const char* kLocateMessage =
      "Please locate the Spice Data, which contains the lists of available categories and "
      "manufacturers.\nIt's named SpiceDat.dat by default.";

  explicit CPathSettingsDlg(QWidget* parent = nullptr);

  std::string dataFolder;
  std::string dataFile;
  // The Open dialog of "Locate..."; empty: a Qt file dialog that accepts any name.
  skemora::DatabaseFileChooser chooser;

  int exec() override;
  void accept() override;
  void OnLocate();

  QLineEdit* DataFolderEdit() const { return folder_; }
  QLineEdit* DataFileEdit() const { return file_; }

 private:
  void ShowMembers();
  void TakeMembers();
  QLineEdit* folder_;
  QLineEdit* file_;
};

}  // namespace kettrin
