#pragma once
// The circuit document's own menu commands, those the view passes on to its document: a table
// of command numbers, menu texts, handlers and update rules, and the stores behind the Store
// Symbol, Store Simulation Model and Store Device commands and the symbol store's automation
// twin. Everything runs on the control's thread.
#include <optional>
#include <span>
#include <string>

namespace skemora {

class CCktDoc;
class CPart;

struct DocumentCommand {
  int id;
  const char* menuText;
  void (*run)(CCktDoc& doc);
  // The item's update rule; null when the command has none and is always enabled.
  bool (*enabled)(const CCktDoc& doc);
};

inline constexpr int kIdStoreDeviceToDatabase = 40237;
inline constexpr int kIdStoreModelToDatabase = 40240;
inline constexpr int kIdStoreSymbolToDatabase = 40241;
inline constexpr int kIdEditProcessModelAsText = 40451;
inline constexpr int kIdMatchPackagePins = 40486;
inline constexpr int kIdChooseSectionOfPackage = 40489;
inline constexpr int kIdCheckWiringErrors = 40483;
inline constexpr int kIdEditTitleBlock = 40388;
inline constexpr int kIdCreateBillOfMaterials = 40333;
inline constexpr int kIdUpdateFromDesignFile = 40482;
inline constexpr int kIdEditPassword = 40439;
inline constexpr int kIdUpdateSubcircuitsFromDatabase = 40428;
inline constexpr int kIdUpdatePartFromDatabase = 40434;
inline constexpr int kIdOpenCircuit = 57601;

inline constexpr const char* kNoPackageAvailable = "No package available for this part.";
inline constexpr const char* kPinsStillInConflictStore =
    "Part's pins are still in conflict.  Do you want to store it to the database anyway?";
inline constexpr const char* kSubcircuitProbedNoUpdate =
    "Subcircuit is open for probing.  Can't update.";

// The commands the document handles, in the order of its command table.
std::span<const DocumentCommand> DocumentCommands();

// Runs the document's handler of the command; false, and nothing done, when the document has
// none for that number.
bool RunDocumentCommand(CCktDoc& doc, int id);

// Whether the document enables the command's item: none when the document has no handler for
// that number.
std::optional<bool> DocumentCommandEnabled(const CCktDoc& doc, int id);

// The first part the user picked: the first part of the dirty parts list, the document's
// selection as the view keeps it, searched from the start; else the first part of the
// selection list that undo and redo select into. Null when no part is selected.
CPart* FirstSelectedPart(const CCktDoc& doc);

// Store Symbol To Database: the first selected part's symbol, after the overwrite question,
// stored in edit mode 7 and entered in the symbol table (StorePartSymbolToDatabase). Without a
// selected part only the shared record sets are closed. True when a symbol was stored.
bool StoreSymbolOfSelection(CCktDoc& doc);

// Store Simulation Model To Database: the first selected part's behaviour stored in edit mode
// 7; the shared record sets closed afterwards. True when a model was stored.
bool StoreModelOfSelection(CCktDoc& doc);

// Store Device To Database: the first selected part, after the store questions (an answer No
// ends the command at once) and the check of its symbol against its model pins, stored in the
// parts table as a new part (edit mode 2); the shared record sets closed afterwards on that
// path. True when the part was stored.
bool StoreDeviceOfSelection(CCktDoc& doc);

// Match Part Pins With Package Pins: the first selected part's package pin dialog, its pins
// taken off their vertices meanwhile; "No package available for this part." for a part
// without a package instance or PCB package.
void MatchPackagePinsOfSelection(CCktDoc& doc);

// Update Subcircuits From Database: every digital subcircuit part, in list order, taken off its
// wires and given its model's database version (CDigitalModel::UpdateFromDatabase on a new model
// of the same class) where there is a matching one; the wires are rebuilt at the next rebuild.
// While any subcircuit part is open for probing, "Subcircuit is open for probing.  Can't
// update." and nothing changes. The number of parts updated, -1 after the refusal.
int UpdateSubcircuitsFromDatabase(CCktDoc& doc);
// Update Part from Database: the same (the same refusal) for the first selected part when it is
// a digital subcircuit part and the document is no probing document.
int UpdateSelectedSubcircuitFromDatabase(CCktDoc& doc);

// The automation's StoreSymbolToDatabase: the symbol the text builds (its first list, owned by
// the document) stored under its own title in edit mode 7, an existing symbol of that title
// overwritten without a question; the shared record sets are closed afterwards. A text that
// builds no symbol shows "The symbol text holds no symbol.  Nothing was stored." and touches no
// database. True when the symbol was stored.
bool StoreSymbolTextToDatabase(CCktDoc& doc, const std::string& text);

}  // namespace skemora
