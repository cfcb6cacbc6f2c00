#pragma once
// The symbol editor window: a modal dialog hosting the symbol editor control, created by its
// ProgID and called by method name. It hands the control the symbol text of a part, offers
// the control's commands through its menus and tool buttons, and carries the stored symbol
// back into the schematic control of the schematic that asked for the edit.
#include <QDialog>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/Variant.h"
#include "zantrax/projects/SymbolEditorControl.h"

class QAction;
class QMenu;
class QMenuBar;
class QStatusBar;
class QToolButton;

namespace platform::automation {
class Control;
class EventHandler;
class HostedControl;
}  // namespace platform::automation

namespace zantrax {

class TGlyfedForm final : public QDialog {
 public:
  // A window with its control, or null with the hosting layer's message in error when no
  // symbol editor control can be created.
  static std::unique_ptr<TGlyfedForm> Create(QWidget* owner, std::string* error);
  ~TGlyfedForm() override;

  platform::automation::Control& Control() const;
  // The symbol goes to the control in pieces, then the view fits it.
  void FormShow();
  // The close steps, once: the schematic control hears that the editor closes, the control
  // closes its symbol, the window closes (ending its modal display).
  void FormClose();
  // Menu items from the control's undo, redo, selection and scrap states.
  void UpdateCommands();
  // The control's stored symbol: into the schematic control of the window's schematic.
  void FireSetEdifText(std::string_view text, std::string_view projectTitle, int storing);
  // The menu item or button of that object name; null for none.
  QAction* Item(std::string_view objectName) const;
  QToolButton* Button(std::string_view objectName) const;

  std::string m_symbolText, m_projectTitle, m_schematicTitle;
  bool m_storeGlobal = false, m_storeToDatabase = false, m_closing = false;

  QMenuBar* MainMenu1 = nullptr;
  QWidget* LMDSimplePanelSpeedBar = nullptr;  // command buttons and drop-downs
  QWidget* LMDSimplePanel2 = nullptr;         // drawing tools
  QStatusBar* StatusBar = nullptr;
  QMenu *PopupMenuZoom = nullptr, *PopupMenuLineWeight = nullptr, *PopupMenuColor = nullptr,
        *PopupMenuLineColor = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Escape does not close the window (a gesture or a menu it ends would take unsaved work with
  // it); any other way out of the dialog runs the close steps, so the editor can ask to save.
  void keyPressEvent(QKeyEvent* event) override;
  void reject() override;

 private:
  TGlyfedForm(QWidget* owner, std::unique_ptr<platform::automation::HostedControl> control);
  void BuildMenus();
  void BuildToolBars();
  // Calls the control's method by name; unserved methods answer the empty value.
  platform::automation::Variant Call(std::string_view method,
                                     std::vector<platform::automation::Variant> args = {});
  void Store(bool global, bool toDatabase);
  void RestrictLines();

  std::unique_ptr<platform::automation::HostedControl> m_hosted;
  std::unique_ptr<platform::automation::EventHandler> m_events;
  bool m_shown = false;
};

class TMainForm;

// Edit Symbol (F8): the active schematic's control edits its selected part's symbol, raising
// EditSymbol, which opens the window.
void InstallSymbolEditorHandlers(TMainForm& mainForm);

inline constexpr const char* kSymbolEditorCaption = "Zantrax Symbol Editor";
// The symbol editor control's events the window binds.
inline constexpr int kFireSetEdifTextEvent = common::glyfedx_dispatch::kFireSetEdifText;
inline constexpr int kNotifyDirtyMenusEvent = common::glyfedx_dispatch::kNotifyDirtyMenus;

}  // namespace zantrax
