#pragma once
// A circuit made into a part: the texts of the two commands, the file name test and the
// command that places the part of a circuit file (CCktDoc::CreatePartFromCircuit and its
// neighbours are declared with the document).
#include <string>

namespace skemora {

class CCktDoc;

inline constexpr int kIdCreatePartFromCircuit = 40230;
inline constexpr int kIdCreatePartFromFile = 40431;

inline constexpr const char* kOpenDatabaseFirst = "Open the database first";
inline constexpr const char* kEmptyPartTitle = "Can't create part with empty title.";
inline constexpr const char* kUserParametersQuestion =
    "There are user defined parameters in the circuit.  Do you want to create a parameterized "
    "subcircuit model for this new part?";
inline constexpr const char* kPartNameTakenFormat =
    "A model or part with this name already exists.  Continue the operation with a new name of "
    "%s";
inline constexpr const char* kDefinitionNameTakenFormat =
    "A parameterized subcircuit model definition with this name already exists.  Continue "
    "creating the model definition using the new name of %s?";
inline constexpr const char* kOverwriteDefinition =
    "A parameterized subcircuit model definition with this name already exists.  Do you want to "
    "continue creating the model definition and overwrite it?";
inline constexpr const char* kPartCreatedFormat = "Successfully Created Part %s";
inline constexpr const char* kAnalogOrDigital = "Is this an analog subcircuit (Y) or digital (N)?";
inline constexpr const char* kSaveBeforeStoring =
    "You should save this circuit before storing it as a part in the database.This will allow "
    "you to probe it while you are using it in other circuits.  Do you want to save this circuit "
    "now?";
inline constexpr const char* kProbedSaveRefused =
    "Can't save while subcircuit is open for probing.";
inline constexpr const char* kCircuitFileFilter =
    "Schematic Files (*.sch)|*.sch|All Files (*.*)|*.*||";

// The format with its first "%s" replaced by the text.
std::string WithName(const char* format, const std::string& text);

// True when a "." follows the last "\" or "/" of the path; a dot at position 0 does not count.
bool HasFileExtension(const std::string& path);

// "Create Part From File": a circuit file asked for (NetlistDialogs' open question) is read into
// a scratch document, whose CreatePartFromCircuitFile makes the part; the part joins this
// circuit following the pointer, and a copy is kept for Repeat Place. A file that does not
// read, or a part refused, adds nothing.
void CreatePartFromFile(CCktDoc& doc);

}  // namespace skemora
