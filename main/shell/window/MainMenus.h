#pragma once
// The main window's menus as data: one table per document kind, each row an item with its
// depth, caption (with its "&"), shortcut, handler name and marks. The Qt menus are built from
// the tables; the kind menus are holders that are never shown, and merging moves their
// top-level items onto the menu bar and back.
//
//   {1, "Walk", "F7", "ButtonWalkClick", kKeyHeldEarlier}   F7 runs an earlier item
//
// A shortcut two items of one menu carry is held by the item first in menu order; the later
// one (kKeyHeldEarlier) neither holds it, since Qt runs neither item of an ambiguous key, nor
// shows it, since the key runs the other item: a menu shows each key beside the item it runs.
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QTabWidget;
class QWidget;

#include "appClass.h"

namespace zantrax::shell {

inline constexpr std::uint8_t kDisabled = 1;
inline constexpr std::uint8_t kHidden = 2;
inline constexpr std::uint8_t kKeyHeldEarlier = 4;
// The property an item's action keeps its handler name in.
inline constexpr const char* kHandlerProperty = "zxHandler";

struct MenuRow {
  int depth;  // 0: top-level item; each sub-item one more than its parent
  std::string_view caption;  // "-" is a separator
  std::string_view shortcut = {};  // Qt's portable text: "Ctrl+O", "Shift+F9", "Space"
  std::string_view handler = {};   // none: the item is shown and does nothing
  std::uint8_t flags = 0;
  std::string_view name = {};  // the component name other commands find the item by
};

// The rows of one kind's menu, in menu order.
std::span<const MenuRow> MenuRows(MenuKind kind);
// The component name of a kind's menu ("MainMenu_ZXANALOGFRONTYPE").
std::string_view MenuName(MenuKind kind);

// Runs the handler of that name; unknown names do nothing.
using MenuDispatch = std::function<void(std::string_view handler)>;

// Builds a holder menu (never shown) whose actions are the table's top-level items. Each
// item's action has the row's name as object name (or none) and runs dispatch on trigger.
QMenu* BuildKindMenu(MenuKind kind, QWidget* parent, const MenuDispatch& dispatch);

// The item whose caption, "&"s removed, is that text, at any depth; null when none.
QAction* FindMenuItem(const QList<QAction*>& top, std::string_view caption);

// Caption compares as the menus compare "&Help" and "&Windows": without regard to case.
bool CaptionIs(const QAction* action, std::string_view caption);

// Moves top-level items from source to target, walking backwards from the last (or from the
// one before a last "&Help", which stays): an item with sub-items goes to position 0 of the
// target, one without to its end.
void MoveMenuItems(QWidget* target, QWidget* source);
// The same walk over every item, a last "&Help" included.
void MoveAllMenuItems(QWidget* target, QWidget* source);

// One child window for the "&Windows" list: its caption and the captions of its pages
// that show a form, in the order they are to be listed.
struct WindowListEntry {
  QString caption;
  std::vector<QString> pages;
};
// Adds the window list after the items of "&Windows" when it is the second-last top-level
// item; each added item runs onClick with itself.
void AddWindowMenuItems(QWidget* visible, const std::vector<WindowListEntry>& windows,
                        const std::function<void(QAction*)>& onClick);
// Removes the items of "&Windows" below its last "-", from the last down to the second.
void RemoveWindowMenuItems(QWidget* visible);

// Moves the kind menu onto the visible menu, giving the one on loan (merged) back first;
// merged becomes kind. Nothing happens when kind is merged already.
void MergeMenu(QWidget* visible, QMenu* kind, QMenu*& merged,
               const std::vector<WindowListEntry>& windows,
               const std::function<void(QAction*)>& onClick);

// The form a page of a pane shows, by the page's caption: none when the pane has fewer than
// two pages; the pages are searched from the last down to the second, "Blank" ones skipped,
// captions compared without regard to case.
QWidget* FindFormOnPage(QTabWidget* pane, const QString& caption);

// The window item a page item of the list stands under; null for a window item.
QAction* WindowListParent(const QAction* item);

// One button of a tool bar page: a tool of an exclusive group, a toggle (its own group, may be
// all up), a drop-down of a menu, a plain button, or a tool kept invisible.
enum class ToolKind { Tool, Toggle, DropDown, Button, HiddenTool };
struct ToolButtonRow {
  std::string_view name;
  std::string_view hint;
  std::string_view caption;  // empty: the name stands on the button until it has an icon
  ToolKind kind;
  int group;  // 0: none
  bool down = false;  // pressed at load
};
// The schematic page's buttons, in page order.
std::span<const ToolButtonRow> SchematicToolButtons();

// A caption with its first "&" removed.
QString WithoutFirstAmpersand(QString caption);

}  // namespace zantrax::shell
