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
#include <memory>
#include <string>
#include <string_view>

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
