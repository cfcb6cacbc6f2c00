#pragma once
// The library editor's symbol window: the symbol editor's document and view (glyfedx), hosted
// in a child window of the main frame's work area with the rules of this program set on them.
//
// The document lives only in the parts database: a window opens empty (New Symbol) or on a
// copy of the pending symbol (KettrinContext::symbolToOpen), and Save stores the symbol's rows
// through the symbol store, adding a new symbol (mode 2) or editing the one it was opened on
// (mode 1). While a symbol window is active the frame shows its menus and the drawing toolbar
// and hides the standard toolbar and the command bar.
//
//   QMdiSubWindow* window = kettrin::CreateSymbolWindow(app.WorkArea(), nullptr);
#include <QDialog>
#include <QList>
#include <QMdiSubWindow>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "glyfedx/CGlyfedDoc.h"
#include "glyfedx/Geometry.h"
#include "kettrin/Commands.h"
#include "kettrin/KettrinApp.h"

class QLineEdit;
class QMdiArea;
class QMenu;
class QPainter;

namespace glyfedx {
class CGlyfedView;
class CSymbolTemplate;
class TGraphicObject;
}  // namespace glyfedx

namespace kettrin {

class CMainFrame;

inline constexpr const char* kSymbolDocumentName = "Symbol document";
inline constexpr const char* kOpenDatabaseBeforeSaving = "Open the database before saving a symbol.";
inline constexpr const char* kPinsChangedQuestion =
    "Symbol Pins have changed.  This could mess up devices that use this symbol.  Are you sure you "
    "want to proceed with your changes?";
inline constexpr double kMaximumZoom = 10;
inline constexpr int kPinPitch = 32;

// The symbol window's own commands (menu 308); the view's tool and edit commands are routed to
// the hosted view by their ids too.
enum SymbolWindowCommand : int {
  kCmdSymbolClose = 57602,
  kCmdSymbolSave = 57603,
  kCmdSymbolSaveAs = 57604,
  kCmdSetDigitalCondition = 32889,
  kCmdSetDigitalOperation = 32890,
  kCmdSetStateCondition = 32930,
  kCmdSetStateOperation = 32931,
  kCmdSetZoom = 32780,
  kCmdSymbolToolbar = 59392,
  kCmdSymbolPrint = 57607,
  kCmdSymbolPrintPreview = 57609,
  kCmdSymbolPrintSetup = 57606,
};

// "Save As..." (104): the symbol's name in edit 1018, at most 50 characters.
class CSymbolNameDlg final : public QDialog {
 public:
  static constexpr int kNameEdit = 1018;
  static constexpr int kMaxLength = 50;
  explicit CSymbolNameDlg(QWidget* parent = nullptr);
  int exec() override;
  void accept() override;
  QLineEdit* Edit() const { return edit_; }

  std::string m_symbolName;

 private:
  QLineEdit* edit_;
};

// The document of one symbol window: the hosted symbol document, whose symbol is a
// CSymbolTemplate, and what the library editor keeps beside it.
class CSymbolDocument {
 public:
  CSymbolDocument();
  ~CSymbolDocument();
  CSymbolDocument(const CSymbolDocument&) = delete;
  CSymbolDocument& operator=(const CSymbolDocument&) = delete;

  // An empty new symbol, or a copy of the symbol to open titled with its name (not new); the
  // untitled title is the caller's.
  bool OnNewDocument(const glyfedx::CSymbolTemplate* symbolToOpen);
  void DeleteContents();

  // The object lists: a slot of 1 or more left empty is taken, highest first; slot 0 never.
  int AddObject(std::unique_ptr<glyfedx::TGraphicObject> object);
  // The same, first in the drawing order, every object renumbered.
  int AddObjectAtBottom(std::unique_ptr<glyfedx::TGraphicObject> object);
  // Out of both lists, leaving their places empty; its index and drawing number become -1.
  std::unique_ptr<glyfedx::TGraphicObject> RemoveObject(glyfedx::TGraphicObject* object);
  int RebuildDrawOrder();
  void ClearCutObjects();

  bool IsModified() const { return doc_.IsModified(); }
  void SetModifiedFlag(bool modified) { doc_.SetModifiedFlag(modified); }

  // Save (57603: asks the name of a new symbol only) and Save As (57604: always asks).
  void OnFileSave();
  void OnFileSaveAs();
  // The pins-changed question of an opened symbol, then the store; true when stored.
  bool SaveSymbol();
  // The close prompt's save: the same, keeping the ask-name flag; false keeps the window open.
  bool DoFileSave() { return SaveSymbol(); }
  bool StoreSymbol();
  bool AskSymbolName();

  // The four state commands: enabled while some selected object is not a text field; each
  // edits the first selected object through its dialog.
  bool StateCommandsEnabled() const;
  void OnSetDigitalCondition() { doc_.OnEditSetConditionalProperties(); }
  void OnSetDigitalOperation() { doc_.OnEditSetOperation(); }
  void OnSetStateCondition() { doc_.OnEditSetStateConditionalProperties(); }
  void OnSetStateOperation() { doc_.OnEditSetStateOperation(); }

  glyfedx::CSymbolTemplate* Symbol() const;
  glyfedx::CGlyfedDoc& Hosted() { return doc_; }
  const std::string& GetTitle() const { return title_; }
  void SetTitle(const std::string& title);
  // Told of every new title (the window shows it).
  std::function<void(const std::string&)> titleChanged;
  // The parent of the name dialog.
  QWidget* dialogParent = nullptr;

  int m_maxUndo = 20;
  std::string m_symbolName;
  std::int16_t m_askNameOnSave = 1;
  bool m_isNewSymbol = false;

 private:
  // Kept while the document lives, whatever the context does with it.
  std::shared_ptr<std::vector<std::unique_ptr<glyfedx::TGraphicObject>>> scrap_;
  glyfedx::CGlyfedDoc doc_;
  std::string title_;
};

// The view of a symbol window: the hosted symbol view, the frame's bars switched as it comes
// and goes, the window's menus, and the commands of both routed by id (CommandTarget).
class CSymbolView final : public QWidget, public CommandTarget, public SymbolIdleClient {
 public:
  CSymbolView(CSymbolDocument& document, CMainFrame* frame, QWidget* parent = nullptr);
  ~CSymbolView() override;

  glyfedx::CGlyfedView* View() const { return view_; }
  CSymbolDocument& Document() const { return doc_; }
  CMainFrame* Frame() const { return frame_; }
  // Menu 308: File, Edit, Draw, View and Help.
  const QList<QMenu*>& Menus() const { return menus_; }
  QAction* MenuAction(int id) const;

  // Scroll sizes, the symbol placed on the pin grid with a margin, the selection arrow.
  void OnInitialUpdate();
  void PlaceSymbolInView();
  glyfedx::Point SnapToGrid(int x, int y) const;
  static glyfedx::Point SnapOffsetToPinPitch(int dx, int dy);
  static glyfedx::Point TruncateOffsetToPinPitch(int dx, int dy);
  // trunc(zoom x 10000) on both axes.
  QSize GetScrollTotal() const;

  void OnActivateView(bool activate);
  void OnSetZoom();
  void OnViewToolbar();
  void OnFilePrintPreview();
  // The page as printed on a device of the resolution (one page, a unit a screen pixel).
  void PrintPage(QPainter& painter, int dpiX, int dpiY, const QSize& page);

  bool OnCommand(int id) override;
  std::optional<bool> CommandEnabled(int id) const override;
  std::optional<bool> CommandChecked(int id) const override;
  bool OnIdle(int count) override;
  // Every menu item's state from the commands' rules (before a menu shows, and at idle).
  void UpdateMenuStates();

  bool m_toolbarVisible = true;

 private:
  void BuildMenus();
  void ShowBars(bool symbolBars);

  CSymbolDocument& doc_;
  CMainFrame* frame_;
  glyfedx::CGlyfedView* view_;
  QList<QMenu*> menus_;
  std::map<int, QAction*> actions_;
};

// The child window of one symbol: it owns the document; closing a modified one asks
// "Save changes to <title>?" (Yes saves and stays open when that fails, Cancel stays open).
class CSymbolFrame final : public QMdiSubWindow {
 public:
  explicit CSymbolFrame(CMainFrame* frame);
  ~CSymbolFrame() override;
  CSymbolDocument& Document() { return *doc_; }
  CSymbolView* SymbolView() const { return view_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  std::unique_ptr<CSymbolDocument> doc_;
  CSymbolView* view_ = nullptr;
};

// Template 308: a document on the symbol to open (none: an empty new symbol, titled "Symbol
// document" and a running number), its view in a child window of the area, shown and active.
CSymbolFrame* CreateSymbolWindow(QMdiArea* mdiArea, const glyfedx::CSymbolTemplate* symbolToOpen);
// The symbol commands' "Select Symbol" in the mode (the command list's "Symbols" entry runs it
// in mode 6); after OK in modes 1 and 6 Edit Picture opens a window on a copy of the chosen
// symbol. False for Close.
bool RunSymbolCommand(CKettrinApp& app, int mode);
// A window on a copy of the pending symbol (KettrinContext::symbolToOpen) in the
// application's area, through CKettrinApp::OpenNewSymbolWindow: the pending symbol is then
// empty.
CSymbolFrame* OpenNewSymbolWindow(CKettrinApp& app);
// Makes CreateSymbolWindow the application's symbol window maker.
void InstallSymbolWindowMaker(CKettrinApp& app);
// At start-up: the window maker installed, New Symbol (32826 and 32786) clears the pending
// symbol and opens a window, and
// the symbol dialogs are installed over the main window; the command list's "Symbols" entry
// runs RunSymbolCommand in mode 6, Edit Symbol (32781) in mode 1, Copy Symbol (32914) in mode 4
// and Delete Symbol (32827) in mode 3, each refused without a database.
void InstallSymbolWindows(CKettrinApp& app);

}  // namespace kettrin
