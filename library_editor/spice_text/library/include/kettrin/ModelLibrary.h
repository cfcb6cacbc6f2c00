#pragma once
// The library editor's model library: the schematic control's library document
// (skemora::CLibrary) with the library editor's reader of SPICE model files installed, and the
// stores that write what it read into the parts database.
//
//   KettrinContext::Get().libraryKind = skemora::CLibrary::kLoadLibraryText;
//   std::unique_ptr<skemora::CLibrary> lib = OpenLibrary("vendor.lib");
//   if (lib) StoreAllModels(*lib, "Analog:Op-amps", "imported", "zeta", "Zeta Devices");
//
// A model file holds ".model" statements (each a process model with its simulation model) and
// ".subckt" ... ".ends" blocks (each a subcircuit model, type 35, with its pins and whole text),
// with comments ('*' lines, ';' comments) and ".lib", ".include" and ".param" lines, which are
// told of and kept as comments. A top-level ".end" ends the file; ".endl" lines are kept as
// comments. While the convert-on-import switch is on, switch models of other simulators and the
// controlled sources of subcircuits are converted to the engine's forms. The fatal messages
// are boxes, every other one a note (ReportNote).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Archive;
}
namespace skemora {
class CLibrary;
}

namespace kettrin {

inline constexpr const char* kFileNotOpened = "File could not be opened.";
inline constexpr const char* kLibraryUploaded = "Library successfully uploaded";
inline constexpr const char* kIllegalLineStartFormat =
    "Error parsing file. Illegal character at start of line %c,  Continue?";
inline constexpr const char* kIllegalFirstCharacterFormat =
    "Illegal first character %c.  The text file should contain subcircuits and/or process "
    "models, which start with .subckt or .model";
inline constexpr const char* kIllegalStringFormat =
    "Error in model file: illegal string %s.  Acceptable strings are subckt & model.";
inline constexpr const char* kSubcircuitEndNotFound = "End of Subcircuit not found";
inline constexpr const char* kLoadLibFileFormat =
    "Be sure to also load models from the following .lib file, %s ";
inline constexpr const char* kInvalidLibLineFormat = "Invalid library line. %s";
inline constexpr const char* kLoadIncludeFileFormat =
    "Be sure to also load models from the following .include file, %s";
inline constexpr const char* kParamStatement =
    "Can't handle param statements.  See if the internals of the subcircuit depend on this, and "
    "if so, modify accordingly.";
inline constexpr const char* kIllegalSParameterStringFormat =
    "Error in s-parameter file: illegal string %s.  Acceptable strings are symbol & model.";
inline constexpr const char* kPinProblemFormat = "Problem with pins for model %s";
inline constexpr const char* kProcessModelLoadedFormat =
    "Loaded process model named %s, and created simulation model of same name";

// A new empty library whose text-kind loads read model files (ReadModelFile).
std::unique_ptr<skemora::CLibrary> MakeModelLibrary();
// The application's OpenLibrary: a new library; without a path the empty library; otherwise
// the file loaded (LoadModelFile) and the path set; null when the load failed.
std::unique_ptr<skemora::CLibrary> OpenLibrary(const char* path);
// The library kind taken from the application, the file opened ("File could not be opened."
// and false when it cannot be), the path set, and unless the file is empty the library's
// archive hook run on it. True once opened, whatever the reader found.
bool LoadModelFile(skemora::CLibrary& library, const std::string& path);
// The reader of a model file's text (CR LF or LF line ends): true when the whole file was read
// ("Library successfully uploaded" noted), false after a fatal message. Models read before a
// stop stay in the library.
bool ReadModelFile(skemora::CLibrary& library, std::string_view text);
// The rows of the library's two dependency lists (AddDependencyRows of kettrin/ModelDependencies.h).
void StoreDependencies(skemora::CLibrary& library);

// --- S-parameter part files: Touchstone data of two-port devices, each after a ".model NAME"
// line and an optional ".symbol SYMBOL NAME" line; every device a two-port model (type 59)
// whose table text is its comments, option lines and data lines.

// The application's OpenSParameterLibrary: as OpenLibrary, the file loaded by
// LoadSParameterFile.
std::unique_ptr<skemora::CLibrary> OpenSParameterLibrary(const char* path);
// As LoadModelFile, the archive hook SerializeSParameters.
bool LoadSParameterFile(skemora::CLibrary& library, const std::string& path);
// The abort flag cleared; a loading archive of the text kind read by ReadSParameterFile, any
// other kind nothing.
void SerializeSParameters(skemora::CLibrary& library, platform::Archive& archive);
// True when read to its end ("Library successfully uploaded" noted); false after a '.' line of
// another word (its message shown) or when the abort flag stopped it. The imported model names
// (one per ".model" line, also a nameless one) and at the same positions the symbol names are
// the context's.
bool ReadSParameterFile(skemora::CLibrary& library, std::string_view text);
// The line onto the device text with CR LF, a frequency ending in "M" written "Meg"; the file's
// first data line sets the library's data column count (its fields after the frequency).
void AddSParameterDataLine(skemora::CLibrary& library, std::string_view line, std::string& text);
// The source file registered; every model given its ports from the data column count (when it
// has no pins) and the defaults (the manufacturer added when new), and stored as new.
void StoreSParameterModels(skemora::CLibrary& library, const std::string& category,
                           const std::string& description, const std::string& keywords,
                           const std::string& manufacturer);

// --- Manufacturer libraries: each ".subckt" a package wrapper around the device's inner
// subcircuit, its instance lines naming the outer (package) nodes of the inner pins in order.

// The Defaults for New Simulation Models question: the library's category, keywords,
// description and manufacturer filled; false when the user cancelled. The program installs its
// dialog; without one the import runs with the library's defaults as they stand.
using ImportDefaultsAsker = std::function<bool(skemora::CLibrary&)>;
void SetImportDefaultsAsker(ImportDefaultsAsker asker);
// The file opened ("File could not be opened." and false when it cannot be), the path set and
// recorded as the source file name, and unless the file is empty ReadManufacturerLibrary run.
bool LoadManufacturerFile(skemora::CLibrary& library, const std::string& path);
// The defaults asked (false on Cancel, nothing read), then the file read as ReadModelFile reads
// it, each ".subckt" a wrapper: the name (lower case) into the imported model names and into
// g_foundPartsList or g_missingPartsList; the stored model's pins compared with the inner
// subcircuit's ("Problem with pins for model %s" for each that differs); a part made when none
// exists (the defaults, one template pin per inner pin, its part pins built); the part pins'
// pads the instance map's nodes ("3,5" for a pin two instance lines connect to nodes 3 and 5);
// the part stored (its [partPins] rows alone for an existing part); the dependency rows. The
// show-notes switch is left as it was. False after a fatal line or a refused ".model".
bool ReadManufacturerLibrary(skemora::CLibrary& library, std::string_view text);
// The fields of an instance line from start: the last (the called subcircuit) returned, those
// between the instance name and it onto the list by position (after a ';' when taken).
std::string ReadInstanceNodes(std::string_view line, std::size_t start,
                              std::vector<std::string>& nodes);
// The line's fields from pos onto the list the same way.
void ReadSubcircuitPins(std::string_view line, std::size_t pos, std::vector<std::string>& pins);

// --- Stores (store mode 2: a model of a stored name is refused by its own store's message,
// and the others are stored all the same) -----------------------------------------------------

// The [source files] row of the library's source file name (the path when none was recorded)
// found or added; its id becomes the library's source file ID.
void RegisterSourceFile(skemora::CLibrary& library);
// The source file registered, then every simulation model's pins rebuilt and the model stored.
void StoreImportedModels(skemora::CLibrary& library);
// The source file registered; the category's and the manufacturer's IDs found (a manufacturer
// not in the table added, none for an empty name); every process model given the defaults and
// stored, then every simulation model (pins rebuilt when it has none) given the defaults and
// stored. A process model that a simulation model of the library carries is stored by that
// model's store, which writes it first.
void StoreAllModels(skemora::CLibrary& library, const std::string& category,
                    const std::string& description, const std::string& keywords,
                    const std::string& manufacturer);
// Every subcircuit's text stored as the manufacturer text of the stored model of its name
// (other models are passed over); the source file ID becomes -1.
void StoreManufacturerSubcircuits(skemora::CLibrary& library);

}  // namespace kettrin
