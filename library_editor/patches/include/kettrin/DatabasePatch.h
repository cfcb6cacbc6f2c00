#pragma once
// A database patch: seven ordered lists of shared library records (parts, simulation models,
// symbols, process models, process model types, parameterised-subcircuit definitions,
// packages), each record once per list by name without case, the set closed over its
// dependencies as records are added, and the patch file that carries it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Archive.h"

namespace glyfedx {
class CSymbolTemplate;
}
namespace platform::db {
class Database;
}
namespace skemora {
class CBehavior;
class CPackage;
class CParamSubModelType;
class CPartTemplate;
class CPrimitiveModel;
class CPrimitiveModelType;
class CSymbolTemplate;
}  // namespace skemora

namespace kettrin {

// How the walk finds a record a record names by name in the open database; each gives a new
// object with one reference for the caller, or null when the database has none. Unset: none.
struct PatchLookups {
  std::function<skemora::CSymbolTemplate*(const std::string& name)> symbolByName;
  std::function<skemora::CBehavior*(const std::string& name)> simModelByName;
  std::function<skemora::CPrimitiveModel*(const std::string& name)> processModelByName;
  // The records of a row ID, for collecting a whole database (BuildFromDatabase); a new
  // object without references, or null.
  std::function<skemora::CPartTemplate*(std::int64_t id)> partByID;
  std::function<skemora::CBehavior*(std::int64_t id)> simModelByID;
};

// What the patch's file dialogs are asked to show.
inline constexpr const char* kPatchFileFilter = "Patch File (*.pat);;All Files (*)";
struct PatchFileRequest {
  bool save = false;  // the Save dialog (overwrite prompt on), else the Open dialog
  std::string defaultExtension = "pat";
  std::string initialName;  // the patch's file name
  std::string filter = kPatchFileFilter;
  bool hideReadOnly = true;
};
// Shows the dialog: the chosen path, or nothing on Cancel.
using PatchFileChooser = std::function<std::optional<std::string>(const PatchFileRequest&)>;
// The program's patch file dialogs (the application installs the platform's; tests answer
// them). Unset: every dialog is cancelled.
PatchFileChooser& PatchFileDialogs();

class CDatabasePatch {
 public:
  CDatabasePatch();
  explicit CDatabasePatch(PatchLookups lookups);
  CDatabasePatch(const CDatabasePatch&) = delete;
  CDatabasePatch& operator=(const CDatabasePatch&) = delete;
  // Gives back the patch's reference to every record but the process model types, which the
  // caller hands to the type registry or releases (ReleaseProcessModelTypes).
  ~CDatabasePatch();

  // A part after its sub-parts (each listed as a whole copy, since the part owns its
  // sub-parts), then its model and counterpart model, symbol and
  // package; a part that is its own sub-part is listed once.
  void AddPart(skemora::CPartTemplate* part);
  // A simulation model with its process model, its definition (a parameterised subcircuit)
  // and, for a subcircuit, the subcircuits and process models its text uses that the
  // database holds; a subcircuit that uses itself is added once.
  void AddSimModel(skemora::CBehavior* model);
  void AddSymbol(skemora::CSymbolTemplate* symbol, std::string startName);
  void AddProcessModel(skemora::CPrimitiveModel* model);
  void AddProcessModelType(skemora::CPrimitiveModelType* type);
  void AddParamSubModelType(skemora::CParamSubModelType* definition);
  // A listed package is replaced without following its drawing symbol.
  void AddPackage(skemora::CPackage* package);

  // Releases the process model types nothing else took.
  void ReleaseProcessModelTypes();

  // Collects every record of the database into this empty patch: its process model types and
  // parameterised-subcircuit definitions, every part with what it uses, every simulation model
  // with its process model, every process model and every package, each table in row order;
  // then the library forms of the listed symbols, so that the patch keeps their drawings once
  // the database is gone. The database must be the application's current one, the record sets
  // and the shared classes bound to it (else false, nothing collected); the application's
  // category tree is built from it, which the parts read their category paths through.
  // Database errors reach the caller, the patch keeping what it collected.
  bool BuildFromDatabase(platform::db::Database& database);

  // The file body: the seven lists in order.
  void Write(platform::Archive& ar);
  // Reads into this empty patch; any fault throws the archive's error and leaves it empty.
  void Read(platform::Archive& ar);

  // Asks for a file (Save dialog) and writes the patch to it, the application's category tree
  // rebuilt first; the chosen file's name becomes the patch's file name. False on Cancel or
  // when the file could not be written (then without a message).
  bool StoreToFile();
  // Asks for a file (Open dialog) and reads it into this empty patch, the category tree
  // rebuilt first. False on Cancel or when the file cannot be opened (no message); a damaged
  // file shows the archive's error and leaves the patch empty.
  bool RestoreFromFile();

  // Writes the file through a temporary file beside it; false when it could not be written.
  bool StoreToPath(const std::string& path, std::string* error = nullptr);
  // Reads the file into this empty patch; false (patch empty, *error the reason) otherwise.
  bool RestoreFromPath(const std::string& path, std::string* error = nullptr);

  const std::string& fileName() const { return fileName_; }

  // The library editor's form of a listed symbol (what the file carries and the symbol store
  // stores): the one read from the file, else the open database's symbol of that name (kept),
  // else null. Null for a name the patch does not list.
  glyfedx::CSymbolTemplate* LibrarySymbol(const std::string& name);

  std::vector<skemora::CPartTemplate*> parts;
  std::vector<skemora::CBehavior*> simModels;
  std::vector<skemora::CSymbolTemplate*> symbols;
  std::vector<skemora::CPrimitiveModel*> processModels;
  std::vector<skemora::CPrimitiveModelType*> processModelTypes;
  std::vector<skemora::CParamSubModelType*> paramSubModelTypes;
  std::vector<skemora::CPackage*> packages;

 private:
  void AddSymbolWalk(skemora::CSymbolTemplate* symbol, const std::string& startName,
                     std::vector<std::string>& visited);
  void AddPartWalk(skemora::CPartTemplate* part, std::vector<std::string>& visited);
  void AddSimModelWalk(skemora::CBehavior* model, std::vector<std::string>& visited);
  void Clear();

  PatchLookups lookups_;
  std::string fileName_;
  // The library forms of listed symbols by upper-case name.
  std::map<std::string, std::unique_ptr<glyfedx::CSymbolTemplate>> librarySymbols_;
};

}  // namespace kettrin
