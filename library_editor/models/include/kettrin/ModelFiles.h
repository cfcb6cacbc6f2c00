#pragma once
// The file copies of library objects and the model files of behaviours and process models.
//
// Location: the data folder, the kind's folder setting, the name's initial and the name, all
// joined by "/" (KettrinContext::folders), no extension:
//   data folder "/lib/", model "lm741"   ->  "/lib/models/L/lm741" (the setting becomes "/lib")
//   process model "2N2222"               ->  "<data>/processes/A/2N2222" (not a letter A-Z)
// A "\" in a stored setting is a separator too; a "/" in an object name is written "_".
//
// A model file is the object's archive record in the library editor's form (version word 144
// first), its category written as the category chain (common/CCategoryTree.h); a file of
// version 74 or later names categories the database may lack, which reading creates and
// stores. Files are written whole through a temporary file renamed into place.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "kettrin/CByteArrayFile.h"
#include "platform/Archive.h"
#include "skemora/CBehavior.h"
#include "skemora/CPrimitiveModel.h"

namespace kettrin {

using skemora::CBehavior;
using skemora::CPrimitiveModel;

// The full path of an object's file copy by kind. The data folder loses a trailing separator
// first (when it is longer than one character), and the shortened folder is stored back
// (DataFolders::storeDataPath). An empty name gives "/".
std::string GetModelFilePath(const std::string& name);
std::string GetProcessModelFilePath(const std::string& name);
std::string GetSymbolFilePath(const std::string& name);
std::string GetPartFilePath(const std::string& name);

// The file name of an object's file copy: the name's first kFileNameLength characters, every
// backslash, "/", "." and ":" an underscore, so that the name stays inside its folder.
inline constexpr std::size_t kFileNameLength = 25;
void MakeFileNameSafe(std::string& name);
// The path a file copy is written at (store mode 5): while the path is in use and the user
// answers No to the question (Yes/No), "_" is appended. In use: during a FileCopyRun, claimed
// earlier in that run (a file left by an earlier run is replaced without a question); outside
// one, a file is there.
std::string ClaimFileCopyPath(std::string path, const char* question);

// The edit mode of a file copies' walk: the record goes to the path the walk gave.
inline constexpr std::int16_t kEditFileCopy = 5;
// One walk of the file copy commands; the paths claimed while it lives are its own.
class FileCopyRun {
 public:
  FileCopyRun();
  ~FileCopyRun();
  FileCopyRun(const FileCopyRun&) = delete;
  FileCopyRun& operator=(const FileCopyRun&) = delete;
  std::set<std::string> claimed;

 private:
  FileCopyRun* outer_;
};

// The category of a file's record from its category chain ("C\tB\tA\troot"): the chain's
// first name; the names the application's category tree lacks become categories under the
// first name it has (or under the chain's last name) and are stored. A chain whose first name
// the tree has changes nothing in the tree.
void ResolveCategoryChain(std::string& category);

// The behaviour's record in the library editor's form: written with its category as the
// category chain of the application's tree (built first when there is none); read with the
// load version taken from the record (KettrinContext::archiveFormatVersion follows it) and,
// from version 74, the chain resolved. Archive errors reach the caller.
void SerializeBehavior(CBehavior& behavior, platform::Archive& ar);

// Writes the behaviour's model file. Mode 5 (the file copies) writes at modelFilePath when it
// is set, asking first while a file is there (ClaimFileCopyPath). Otherwise edit mode 2 asks "Model file name already in use.  Replace
// old model (Y), or append _ to name (N)?" while the file of the name exists, No appending "_"
// to the file's name; any mode writes GetModelFilePath of that name, folders made as needed,
// and modelFilePath becomes the path written. A file that cannot be written shows "File <path>
// could not be opened for update." and answers 0, leaving an old file whole; 1 when written.
int StoreToFile(CBehavior& behavior, std::int16_t editMode);
// Reads the model file at the path into the behaviour (the record alone); modelFilePath becomes
// the path. A file that cannot be read throws platform::ArchiveError (Generic); a broken one
// the archive's error. Installed as the behaviour's file reader (UseApplicationForModelFiles).
void ReadModelFile(CBehavior& behavior, const std::string& path);
// Reads the file of modelFilePath again, then SetProcessModelFlags.
void ReloadFromFile(CBehavior& behavior);
// The behaviour's record into a byte array (store) or out of one, through a memory file.
void SerializeToBytes(CBehavior& behavior, CByteArrayFile::ByteArray& bytes, bool store);

// The process model's record in its archive form, its category as the chain; read from
// version 74 with the chain resolved. The type is not bound here.
void SerializeProcessModel(CPrimitiveModel& model, platform::Archive& ar);
// As the behaviour's StoreToFile, under GetProcessModelFilePath and with the question
// "Model file name already in use.  Replace old model (Y), or choose a new file name (N)?".
int StoreToFile(CPrimitiveModel& model, std::int16_t editMode);
// Reads the model, binds its type by its model class and takes the path as file name: 1.
// A file that cannot be read throws as ReadModelFile does.
int RestoreFromFile(CPrimitiveModel& model, const std::string& path);

// The process model of that name: read from its file copy when GetProcessModelFilePath(name)
// opens (path becomes that one) or else the given path opens; when neither opens, restored
// from the parts database by name; when that fails too, "Path <computed> for process model
// <name> is invalid" and null. A file that cannot be read as a model gives null (the message
// logged). The caller owns the model (reference count 0).
CPrimitiveModel* RestoreProcessModelFromFile(std::string& path, const std::string& name);
// The loader of a behaviour's process model (the type text is only carried).
CPrimitiveModel* LoadProcessModel(const std::string& type, const std::string& name);

// From now on (until the contexts are reset) behaviours read their model files through
// ReadModelFile, load their process models through LoadProcessModel and bind the device
// record the database restore binds (the library's own descriptor only for a code the control
// has no record for), and process models store by the library editor's rules
// (skemora::ModelsContext::libraryStores). The application calls it once at start.
void UseApplicationForModelFiles();

}  // namespace kettrin
