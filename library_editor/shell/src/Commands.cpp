/*
 * Keeps the library editor's commands as tables of ids and texts, arranges them into the main
 * menus and maps ids to the handlers that carry them out. FindCommand looks an id up in the
 * tables, while MainMenus puts chosen ids where its lists name them and sends the rest to Special
 * or Tools by the row's inMainMenu flag. Handlers are kept apart from the tables, in one shared
 * registry that tells its listener after each registration or removal. Tables, menus and registry
 * are built on first use and last for the rest of the program, so pointers and references to the
 * rows stay valid.
 */
#include "kettrin/Commands.h"

#include <algorithm>
#include <map>
#include <set>

namespace kettrin {

// Each row gives an id, a text and whether the command belongs in the main menus. A row marked
// false that no menu lists by id, such as 32842, ends up in Tools. Row order matters for such
// leftovers, as MainMenus appends them in the order of the table.
const std::vector<CommandRow>& FrameCommands() {
  static const std::vector<CommandRow> rows = {
      {32783, "New &Device....", true},
      {32784, "New Simulation &Model...", true},
      {32785, "New &Process Model...", true},
      {32787, "New &Category...", true},
      {32826, "New Symbol...", true},
      {32861, "New Parameterized Subcircuit Model Definition...", true},
      {32817, "Import Simulation Models...", true},
      {32800, "New Device from text file...", true},
      {32777, "Edit &Device...", true},
      {32778, "Edit Simulation &Model...", true},
      {32779, "Edit &Process Model...", true},
      {32781, "Edit &Symbol...", true},
      {32836, "Edit &Packages...", true},
      {32789, "Edit &Category...", true},
      {32813, "Edit Man&ufacturers...", true},
      {32863, "Edit Digital Libraries", true},
      {32862, "Edit Parameterized Subcircuit Model Definition...", true},
      {32822, "Delete Device...", true},
      {32910, "Copy Device...", true},
      {32911, "Copy Simulation Model...", true},
      {32912, "CopyProcess Model...", true},
      {32914, "Copy Symbol...", true},
      {32798, "Choose &Font...", true},
      {32864, "Edit existing database patch file...", true},
      {57666, "&Contents", true},
      {57667, "&Index", true},
      {57668, "&Using Help", true},
      {57669, "Display help for clicked on buttons, menus and windows", false},
      {57670, "Display help for current task or command", false},
      {57671, "Display the default help", false},
      {32776, "Browse categories from the root", false},
      {32786, "Open a blank symbol window", false},
      {32788, "Reserved command 32788", false},
      {32790, "Reserved command 32790", false},
      {32859, "Reserved command 32859", false},
      {32842, "New digital model", false},
      {32843, "Edit digital model", false},
      {32815, "Store categories and manufacturers to a data file", false},
      {32816, "Store every symbol to its file", false},
      {32818, "Store every process model to its file", false},
      {32819, "Store every simulation model to its file", false},
      {32820, "Store every part to its file", false},
      {32828, "Convert everything to files", false},
      {32832, "Check part pins", false},
      {32833, "Check primitive and process models", false},
      {32835, "Fix switch models in subcircuit texts", false},
      {32839, "Check SuperPCB part existence from model file", false},
      {32840, "Check SuperPCB part existence from pkg file", false},
      {32846, "Check parts from QV against IVEX...", false},
      {32848, "Check IVEX pins against QV", false},
      {32858, "Check all parts for errors in part pins", false},
      {32865, "Dump Digital models to file \"digmodels.txt\"", false},
      {32866, "Give process models their users' category and manufacturer", false},
  };
  return rows;
}

// Rows may add two further values: false in fourth place marks an item as disabled, and a fifth
// gives a longer text of its own. The row of 32932 does more than describe its command: on
// reaching it, MainMenus appends the Cadstar pop-up and 32935 to Special, so without that row
// neither would appear there.
const std::vector<CommandRow>& ApplicationCommands() {
  static const std::vector<CommandRow> rows = {
      {57600, "Create a new document", false},
      {57601, "&Select Database...", true},
      {57664, "&About Database Editor", true},
      {32799, "&New Device based on simulation model...", true},
      // Two repairs kept as disabled items, reached by their ids.
      {32801, "Fix Models Tables", true, false},
      // A maintenance command without a menu of its own: reached by its id only.
      {32802, "Fix syntax of all controlled sources and .models in all subcircuit models.", true,
       false},
      {32803, "&Merge Database...", true, false},
      {32804, "Check all subcircuit models for unsupported model types and for bad controlled sources.", true},
      {32805, "Fix all simulation models (POLY sources)", true},
      {32806, "Set Options...", true},
      {32807, "Convert All Arbitrary Sources to Spice 3F Format", true},
      {32808, "Fix Dependencies in database (should not be in final release.)", true},
      {32810, "Convert All Controlled Sources in all subcircuit simulation models to Spice 3F format", true},
      {32811, "New Symbol based on Simulation Model...", true},
      {32821, "Convert part pins to new format", true},
      {32823, "Delete Simulation Model...", true},
      {32824, "Delete Process Model...", true},
      {32827, "Delete Symbol...", true},
      {32829, "Set database paths", true},
      {32841, "Import Digital Library and add models to the database", true},
      {32845, "Check parts from IVEX against QV parts.", true},
      {32851, "New Process Model Definition...", true},
      {32852, "Edit Process Model Definition...", true},
      {32853, "Add Process Model Types to database", true},
      {32854, "special function to modify old delay formats", true},
      {32899, "Update Part Pin names, swap group and symbol-pin-name.", true},
      {32830, "&Create database patch file...", true},
      {32831, "Apply Patch to Database...", true},
      {32834, "Merge External Database into Current Database...", true},
      {32881, "Remove Obsolete Parts", true},
      {32883, "&Import Manufacturer Subcircuit model...", true},
      {32885, "Compare Mfr models to Database Models", true},
      {32887, "Generate Family Names", true},
      {32888, "Resave parts", true},
      {32889, "Set Initial Filter...", true},
      {32892, "Empty this database", true},
      {32893, "Create Digital Database Patch...", true},
      {32896, "Import S-parameter parts", true},
      {32915, "Edit Analog-Digital Model maps", true},
      {32916, "Generate Analog-Digital Model Maps", true},
      {32918, "Remove redundant digital parts", true},
      {32919, "Fix Package List", true},
      {32920, "Check part pins for wrong groups", true},
      {32921, "Check Packages for partial remaps", true},
      {32925, "Add Common SubParts", true},
      {32837, "Imports packages from parts1.txt", true},
      {32838, "Import Models from SuperPCB...", true},
      {32844, "Import Special", true},
      {32870, "Import Special", true},
      {32872, "Compare EWB Parts and Packages", true},
      {32873, "Compare EWB Parts and Packages Reverse", true},
      {32874, "Build EWB Pin Map", true},
      {32875, "Import Map From Ivex To QV", true},
      {32876, "Map Ivex To EWB and Create EWB package aliases", true},
      {32877, "Import Pin Map From Ivex To QV", true},
      {32878, "Import Part Map and  Pin Map From Ivex To QV", true},
      {32880, "Create Parts List From Table", true},
      {32900, "Edit Eagle-Zantrax part and pin maps", true},
      {32901, "Export Eagle Script", true},
      {32902, "Export Eagle Script Packages", true},
      {32903, "Export Eagle Script Parts", true},
      {32904, "Export Eagle Script Symbols", true},
      {32905, "Export Eagle Script Parts W/O packages", true},
      {32906, "Export Eagle Script Pure Digital Parts ", true},
      {32908, "Import Eagle Library", true},
      {32926, "Import Eagle Library (add request groups)", true},
      {32932, "Attach Models to CADstar Library", true, true,
       "Add Models to CADstar Library- Allows you to map models to CADstar parts"},
      {32933, "Automatic Map C* parts", true, true,
       "Map Cadstar resistors, capacitors, and regularly named parts to Zantrax"},
      {32934, "Edit C*-Zantrax part and pin maps", true, true, ""},
      {32935, "Update Digital Parts...", true, true,
       "For each digital part, if it doesn't have package data, assign it to it using the "
       "equivalent pure digital part's specifications"},
  };
  return rows;
}

namespace {

// The frame's items that are in neither table: the framework's exit and bar toggles.
const std::vector<CommandRow>& BarAndExitCommands() {
  // FindCommand searches this table too, but MainMenus does not walk it. A row added here shows up
  // in a menu only if its id is also written into one of the lists there.
  static const std::vector<CommandRow> rows = {
      {kCommandExit, "E&xit", true},
      {kCommandViewToolbar, "&Toolbar", true},
      {kCommandViewStatusBar, "&Status Bar", true},
  };
  return rows;
}

// Holds at most one handler for an id, and a single listener for all of them.
struct Registry {
  std::map<int, CommandHandler> handlers;
  std::function<void()> listener;
};

// Built on the first call, so a handler can be registered even while other static objects are
// still being set up.
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

// Calling an empty std::function throws, so nothing is called until a listener has been set.
void Notify() {
  if (TheRegistry().listener) TheRegistry().listener();
}

}  // namespace

// Searches the three tables in this order and returns the first match, so an id standing in two of
// them would always give the earlier row. 57601, for example, is passed over in the frame's table
// and found in the application's. The pointer leads into a static table and needs no freeing; an
// unknown id gives null.
const CommandRow* FindCommand(int id) {
  for (const auto* table : {&FrameCommands(), &ApplicationCommands(), &BarAndExitCommands()}) {
    auto it = std::find_if(table->begin(), table->end(), [id](const CommandRow& r) { return r.id == id; });
    if (it != table->end()) return &*it;
  }
  return nullptr;
}

// The menus are put together once, by a lambda run on the first call. Later calls return the same
// list, so the tables have to be complete before then.
const std::vector<MenuSpec>& MainMenus() {
  static const std::vector<MenuSpec> menus = [] {
    // Special and Tools are addressed below by position, as m[3] and m[5]; a menu inserted before
    // either of them means changing those numbers. A 0 in a list parts two groups and is not a
    // command id.
    std::vector<MenuSpec> m = {
        {"&File", {32783, 32784, 32785, 32787, 32826, 32861, 32851, 32799, 32811, 0, 32817, 32800,
                   32896, 0, kCommandSelectDatabase, 0, 32830, 32831, 32893, 32864, 0, kCommandExit}},
        {"&Edit", {32777, 32778, 32779, 32781, 32836, 32789, 32813, 32863, 32862, 32852, 32915, 0,
                   32910, 32911, 32912, 32914, 0, 32822, 32823, 32824, 32827, 0, 32806,
                   kCommandChooseFont}},
        {"&View", {kCommandViewToolbar, kCommandViewStatusBar}},
        {"&Special", {}},
        // The CAD exchange commands, apart from the maintenance commands of Special.
        {"E&xchange", {32837, 32838, 32844, 32870, 32872, 32873, 32874, 32875, 32876, 32877, 32878,
                       32880, 32900, 32901, 32902, 32903, 32904, 32905, 32906, 32908, 32926}},
        {"Tools", {}},
        {"&Help", {57666, 57667, 57668, 0, kCommandAbout}},
    };
    // The CADSTAR commands: three in Special's "Cadstar" pop-up, the fourth right below it.
    MenuSpec& special = m[3];
    // This becomes the first pop-up of Special, index 0, which is the number PopupItem(0) refers
    // to further down.
    special.popups.push_back({"Cadstar", {32932, 32933, 32934}, {}});
    // 32935 stands in no list yet but is marked as placed from the start, so the loop does not
    // append it at its own row; it goes in together with the pop-up instead.
    std::set<int> placed = {32935};
    for (const MenuSpec& menu : m) {
      // The zeros between groups get into the set as well, which does no harm because no command
      // has the id 0.
      placed.insert(menu.items.begin(), menu.items.end());
      for (const MenuSpec& popup : menu.popups) placed.insert(popup.items.begin(), popup.items.end());
    }
    // Appends what no list has named, in table order: 32801 is marked for the main menus and goes
    // to Special, 57600 is not and goes to Tools. 32932 itself counts as placed through the
    // pop-up, so its row adds only the pop-up and, right below it, 32935.
    for (const CommandRow& row : ApplicationCommands()) {
      if (row.id == 32932) special.items.insert(special.items.end(), {PopupItem(0), 32935});
      if (!placed.count(row.id)) (row.inMainMenu ? m[3] : m[5]).items.push_back(row.id);
    }
    // The frame's leftovers follow those of the application, so in Tools 57600 comes before 57669.
    // The set is not extended in either loop, so an id must stand in only one of the two tables or
    // it would be appended twice.
    for (const CommandRow& row : FrameCommands())
      if (!placed.count(row.id)) (row.inMainMenu ? m[3] : m[5]).items.push_back(row.id);
    return m;
  }();
  return menus;
}

// A handler replaces the one held under the same id, and an empty one removes it. The id is not
// checked against the tables.
void RegisterCommand(int id, CommandHandler handler) {
  if (handler)
    TheRegistry().handlers[id] = std::move(handler);
  else
    TheRegistry().handlers.erase(id);
  // Told after the map has changed, so a listener that calls RegisteredCommand sees the new state.
  // It is also told when there was nothing to remove.
  Notify();
}

// The null pointer becomes an empty handler, which sends RegisterCommand down its erasing branch.
void UnregisterCommand(int id) { RegisterCommand(id, nullptr); }

// Returns null for an id without a handler. The pointer leads into the map and survives changes to
// other ids, but not the removal of its own; registering the id again replaces the handler behind
// the same pointer.
const CommandHandler* RegisteredCommand(int id) {
  auto it = TheRegistry().handlers.find(id);
  return it == TheRegistry().handlers.end() ? nullptr : &it->second;
}

// Replaces the former listener, and an empty one ends the notifications. Handlers registered
// before this call are not reported, so a new listener has to look them up itself.
void SetCommandRegistrationListener(std::function<void()> listener) {
  TheRegistry().listener = std::move(listener);
}

// Gives out the one shared set by a reference that can be written to, so a chooser set by one
// caller is what the others then find.
CommandListChoosers& Choosers() {
  static CommandListChoosers choosers;
  return choosers;
}

}  // namespace kettrin
