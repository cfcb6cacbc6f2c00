#pragma once
// The library editor's commands as data: the main frame's table and the application's
// routing table (id, menu text or prompt, handler), the main menu built from them, the
// handlers other parts of the editor register by id, and the choosers of the command list.
// A command whose handler is not registered is shown disabled.
//
//   kettrin::RegisterCommand(32783, [] { NewDevice(); });   // enables "New &Device...."
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kettrin {

using CommandHandler = std::function<void()>;

struct CommandRow {
  int id;
  const char* text;        // the main menu's item text, else the prompt
  bool inMainMenu;         // false: reached through "Tools" by its prompt
  // false: the item stays disabled, so the user is not offered the command; its handler still
  // runs when the id is routed.
  bool offered = true;
  // The status bar's prompt; null: the item text, "": none.
  const char* prompt = nullptr;
};

// The main frame's 53 commands and the application's routing table.
const std::vector<CommandRow>& FrameCommands();
const std::vector<CommandRow>& ApplicationCommands();
// The row of an id in either table, or null.
const CommandRow* FindCommand(int id);

// One menu of the menu bar: its title and its items (0 is a separator, a negative item -(k + 1)
// the pop-up popups[k]).
struct MenuSpec {
  const char* title;
  std::vector<int> items;
  std::vector<MenuSpec> popups = {};
};
inline constexpr int PopupItem(int k) { return -(k + 1); }
inline constexpr int PopupIndex(int item) { return -item - 1; }
// File, Edit, View, Special (with its "Cadstar" pop-up), Exchange, Tools, Help; every id of
// both tables is in one of them or in one of their pop-ups.
const std::vector<MenuSpec>& MainMenus();

inline constexpr int kCommandNew = 57600;
inline constexpr int kCommandSelectDatabase = 57601;
inline constexpr int kCommandExit = 57665;
inline constexpr int kCommandAbout = 57664;
inline constexpr int kCommandViewToolbar = 59392;
inline constexpr int kCommandViewStatusBar = 59393;
inline constexpr int kCommandChooseFont = 32798;
inline constexpr int kCommandSetDatabasePaths = 32829;
inline constexpr int kCommandSetInitialFilter = 32889;
inline constexpr int kCommandBrowseCategories = 32776;
inline constexpr int kCommandDumpDigitalKinds = 32865;

// Handlers registered by the editor's parts; a later registration of an id replaces the
// earlier one, an empty handler unregisters it.
void RegisterCommand(int id, CommandHandler handler);
void UnregisterCommand(int id);
// The registered handler, or null.
const CommandHandler* RegisteredCommand(int id);
// Called after every change of the registrations (the frame refreshes its actions).
void SetCommandRegistrationListener(std::function<void()> listener);

// The view of an active window that handles commands before the frame: true when it did.
class CommandTarget {
 public:
  virtual ~CommandTarget() = default;
  virtual bool OnCommand(int id) = 0;
  // Whether the command's menu item and button are enabled while this view is active; none:
  // the frame decides.
  virtual std::optional<bool> CommandEnabled(int) const { return std::nullopt; }
  // Whether the command's button shows pressed (a current tool); none: not a checked command.
  virtual std::optional<bool> CommandChecked(int) const { return std::nullopt; }
};

// What the command list's entries open, each registered by the part that builds it; the
// argument is the selection mode (6: browse with every management button). An entry whose
// chooser is empty does nothing.
struct CommandListChoosers {
  std::function<void(int mode)> deviceTree;      // part-selection style 0
  std::function<void(int mode)> deviceFiltered;  // part-selection styles 1 and 2
  std::function<void(int mode)> simulationModel;
  std::function<void(int mode)> symbol;
  std::function<void(int mode)> processModel;
  std::function<void()> categories;
  std::function<void()> manufacturers;
};
CommandListChoosers& Choosers();

inline constexpr int kBrowseMode = 6;

}  // namespace kettrin
