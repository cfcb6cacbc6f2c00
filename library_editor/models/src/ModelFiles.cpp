#include "kettrin/ModelFiles.h"

#include <filesystem>
#include <map>
#include <vector>

#include "common/CCategoryTree.h"
#include "common/DeviceParams.h"
#include "kettrin/CategoryTrees.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/ProgramLogs.h"
#include "kettrin/SpiceDescriptors.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/ClassRegistry.h"
#include "skemora/DeviceRecords.h"
#include "skemora/ModelContext.h"
#include "skemora/ModelsContext.h"

namespace kettrin {

namespace {

constexpr const char* kModelFileInUse =
    "Model file name already in use.  Replace old model (Y), or append _ to name (N)?";
constexpr const char* kProcessFileInUse =
    "Model file name already in use.  Replace old model (Y), or choose a new file name (N)?";
constexpr const char* kCannotOpenForUpdate = "File %s could not be opened for update.";
constexpr const char* kInvalidProcessPath = "Path %s for process model %s is invalid";

// From this version a record's category is a chain whose missing names are created.
constexpr int kChainVersion = 74;
constexpr std::int16_t kEditAdd = 2;

std::string Filled(std::string_view format, std::string_view first, std::string_view second = {}) {
  std::string out;
  int used = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's') {
      out += used++ == 0 ? first : second;
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}

std::string Separators(std::string text) {
  for (char& c : text)
    if (c == '\\') c = '/';
  return text;
}

std::string LocatedPath(const std::string& kindFolder, const std::string& name) {
  DataFolders& folders = KettrinContext::Get().folders;
  std::string& data = folders.dataPath;
  if (data.size() > 1 && (data.back() == '/' || data.back() == '\\')) {
    data.pop_back();
    if (folders.storeDataPath) folders.storeDataPath(data);
  }
  if (name.empty()) return "/";
  char initial = name.front();
  if (initial >= 'a' && initial <= 'z') initial = static_cast<char>(initial - 'a' + 'A');
  if (initial < 'A' || initial > 'Z') initial = 'A';
  std::string fileName = name;
  for (char& c : fileName)
    if (c == '/' || c == '\\') c = '_';
  return Separators(data) + "/" + Separators(kindFolder) + "/" + initial + "/" + fileName;
}

bool FileOpens(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  std::string bytes;
  return platform::ReadWholeFile(path, bytes);
}

FileCopyRun* activeRun = nullptr;

}  // namespace

FileCopyRun::FileCopyRun() : outer_(activeRun) { activeRun = this; }
FileCopyRun::~FileCopyRun() { activeRun = outer_; }

std::string ClaimFileCopyPath(std::string path, const char* question) {
  for (;;) {
    std::error_code error;
    const bool inUse = activeRun ? activeRun->claimed.count(path) > 0
                                 : std::filesystem::exists(path, error);
    if (!inUse) break;
    if (platform::ShowMessage(question, "Alert", platform::Buttons::YesNo) == platform::Answer::Yes)
      break;
    path += "_";
  }
  if (activeRun) activeRun->claimed.insert(path);
  return path;
}

void MakeFileNameSafe(std::string& name) {
  if (name.size() > kFileNameLength) {
    std::size_t cut = kFileNameLength;
    // Never half a UTF-8 character.
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  for (char& c : name)
    if (c == '\\' || c == '/' || c == '.' || c == ':') c = '_';
}

namespace {

// Sets the library editor's record forms and write version for one archive, and puts the
// control's back afterwards. The version a read takes from its record stays the load version
// (skemora::Context().fileVersionRead), which the callers consult after the read.
class LibraryRecordScope {
 public:
  LibraryRecordScope() : written_(skemora::Context().fileVersionWritten) {
    skemora::Context().fileVersionWritten = skemora::ModelContext::kLibraryWriteVersion;
  }
  ~LibraryRecordScope() { skemora::Context().fileVersionWritten = written_; }
  LibraryRecordScope(const LibraryRecordScope&) = delete;
  LibraryRecordScope& operator=(const LibraryRecordScope&) = delete;

 private:
  LibraryArchiveScope forms_;
  int written_;
};

// Runs a record through an archive: while storing with the category written as its chain;
// while loading with the read version kept as the load version and the chain resolved.
template <class Object>
void SerializeWithChain(Object& object, std::string& category, platform::Archive& ar) {
  LibraryRecordScope scope;
  if (ar.IsStoring()) {
    const std::string kept = category;
    category = ApplicationCategoryTree().GetCategoryChain(kept);
    try {
      object.Serialize(ar);
    } catch (...) {
      category = kept;
      throw;
    }
    category = kept;
    return;
  }
  object.Serialize(ar);
  const int version = skemora::Context().fileVersionRead;
  KettrinContext::Get().archiveFormatVersion = static_cast<std::uint16_t>(version);
  if (version >= kChainVersion) ResolveCategoryChain(category);
}

std::string ReadBytes(const std::string& path) {
  std::string bytes, error;
  std::error_code code;
  if (std::filesystem::is_directory(path, code) || !platform::ReadWholeFile(path, bytes, &error))
    throw platform::ArchiveError(platform::ArchiveError::Cause::Generic,
                                 "cannot open " + path + ": " + error, 0);
  return bytes;
}

// The free file name of mode 2 (asking while one exists) and the writing of the bytes; 0 and
// the message when no file can be written.
int WriteModelFile(const std::string& baseName, std::int16_t editMode, const char* question,
                   std::string (*locate)(const std::string&), std::string& fileName,
                   const std::function<std::string()>& record) {
  std::string base = baseName;
  if (editMode == kEditFileCopy && !fileName.empty()) {
    // The file copies' walk gave the path; a file already there is asked about.
    fileName = ClaimFileCopyPath(fileName, question);
    const std::string bytes = record();
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(fileName).parent_path(), error);
    if (platform::AtomicWriteFile(fileName, bytes)) return 1;
    platform::ShowMessage(Filled(kCannotOpenForUpdate, fileName));
    return 0;
  }
  if (editMode == kEditAdd) {
    for (;;) {
      fileName = locate(base);
      if (!FileOpens(fileName)) break;
      if (platform::ShowMessage(question, "Alert", platform::Buttons::YesNo) ==
          platform::Answer::Yes)
        break;
      base += "_";
    }
  } else if (editMode == 7 || editMode == 8) {
    fileName = locate(baseName);
  }
  const std::string path = locate(base);
  const std::string bytes = record();
  for (const std::string& candidate : {path, fileName}) {
    if (candidate.empty()) continue;
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(candidate).parent_path(), error);
    if (platform::AtomicWriteFile(candidate, bytes)) {
      fileName = candidate;
      return 1;
    }
  }
  platform::ShowMessage(Filled(kCannotOpenForUpdate, fileName.empty() ? path : fileName));
  return 0;
}

// An archive object over a behaviour's library record, for the memory-file routines.
class BehaviorRecord final : public platform::ArchiveObject {
 public:
  explicit BehaviorRecord(CBehavior& behavior) : behavior_(behavior) {}
  const platform::ArchiveClass& GetRuntimeClass() const override {
    return behavior_.GetRuntimeClass();
  }
  void Serialize(platform::Archive& ar) override { SerializeBehavior(behavior_, ar); }

 private:
  CBehavior& behavior_;
};

// The device record a behaviour of the library editor binds. The database restore binds the
// control's record of the code (CBehavior::SetDeviceType), and the value rows it reads, like
// the values of every model file written from them, are numbered by that record's table; the
// library's own descriptors differ from it for the meters, the transformer, the switch and the
// coupling (no "value" slot, the SPICE mutual table, no "controller"), so binding them would
// put a value in another parameter's slot or drop it. Only codes the control has no record for
// (probe, code model, LED) take a record made from the library's descriptor on first use.
const common::DeviceRecord* LibraryDeviceRecord(int code) {
  if (const common::DeviceRecord* control = skemora::DeviceRecordOfType(code)) return control;
  static std::map<int, common::DeviceRecord> records;
  if (code < 0 || code > 0xFFFF) return nullptr;
  const DeviceDescriptor* descriptor = DeviceDescriptorForType(static_cast<std::uint16_t>(code));
  if (!descriptor) return nullptr;
  auto [it, made] = records.try_emplace(code);
  if (made)
    it->second = common::DeviceRecord{descriptor->name, descriptor->description,
                                      descriptor->terminals, descriptor->instanceParams};
  return &it->second;
}

}  // namespace

std::string GetModelFilePath(const std::string& name) {
  return LocatedPath(KettrinContext::Get().folders.modelPath, name);
}

std::string GetProcessModelFilePath(const std::string& name) {
  return LocatedPath(KettrinContext::Get().folders.processPath, name);
}

std::string GetSymbolFilePath(const std::string& name) {
  return LocatedPath(KettrinContext::Get().folders.symbolPath, name);
}

std::string GetPartFilePath(const std::string& name) {
  return LocatedPath(KettrinContext::Get().folders.partsPath, name);
}

void ResolveCategoryChain(std::string& category) {
  const std::string chain = category;
  const std::size_t firstTab = chain.find('\t');
  if (firstTab == std::string::npos || firstTab == 0) return;
  category = chain.substr(0, firstTab);
  CCategoryTree& tree = ApplicationCategoryTree();
  if (tree.FindByName(chain)) return;

  std::vector<std::string> names;
  std::size_t start = 0;
  for (std::size_t tab = chain.find('\t'); tab != std::string::npos; tab = chain.find('\t', start)) {
    names.push_back(chain.substr(start, tab - start));
    start = tab + 1;
  }
  const std::string last = chain.substr(start);

  CCategory* previous = nullptr;
  CCategory* lastMade = nullptr;
  bool linked = false;
  for (const std::string& name : names) {
    CCategory* existing = tree.FindByName(name);
    if (existing) {
      // The category (or, after new ones, their first known ancestor) is there already.
      if (previous) {
        existing->AddChild(previous);
        previous->parent = existing;
        linked = true;
      }
      break;
    }
    CCategory* made = tree.MakeNode(-1, name);
    if (previous) {
      made->AddChild(previous);
      previous->parent = made;
    }
    previous = made;
    lastMade = made;
  }
  if (!lastMade) return;
  if (!linked && !lastMade->parent) {
    CCategory* top = tree.FindByName(last);
    if (!top) top = tree.GetRoot();
    if (top) {
      top->AddChild(lastMade);
      lastMade->parent = top;
    }
  }
  lastMade->StoreDB();
}

void SerializeBehavior(CBehavior& behavior, platform::Archive& ar) {
  SerializeWithChain(behavior, behavior.category, ar);
}

int StoreToFile(CBehavior& behavior, std::int16_t editMode) {
  return WriteModelFile(behavior.title, editMode, kModelFileInUse, GetModelFilePath,
                        behavior.modelFilePath, [&behavior] {
                          platform::Archive ar;
                          SerializeBehavior(behavior, ar);
                          return ar.Bytes();
                        });
}

void ReadModelFile(CBehavior& behavior, const std::string& path) {
  platform::Archive ar(ReadBytes(path), &skemora::ClassRegistry::Instance());
  SerializeBehavior(behavior, ar);
  behavior.modelFilePath = path;
}

void ReloadFromFile(CBehavior& behavior) {
  ReadModelFile(behavior, behavior.modelFilePath);
  behavior.SetProcessModelFlags();
}

void SerializeToBytes(CBehavior& behavior, CByteArrayFile::ByteArray& bytes, bool store) {
  BehaviorRecord record(behavior);
  if (store)
    StoreThroughArray(record, bytes);
  else
    LoadThroughArray(record, bytes);
}

void SerializeProcessModel(CPrimitiveModel& model, platform::Archive& ar) {
  SerializeWithChain(model, model.category, ar);
}

int StoreToFile(CPrimitiveModel& model, std::int16_t editMode) {
  return WriteModelFile(model.name, editMode, kProcessFileInUse, GetProcessModelFilePath,
                        model.fileName, [&model] {
                          platform::Archive ar;
                          SerializeProcessModel(model, ar);
                          return ar.Bytes();
                        });
}

int RestoreFromFile(CPrimitiveModel& model, const std::string& path) {
  platform::Archive ar(ReadBytes(path), &skemora::ClassRegistry::Instance());
  SerializeProcessModel(model, ar);
  model.BindType(model.modelClass);
  model.fileName = path;
  return 1;
}

CPrimitiveModel* RestoreProcessModelFromFile(std::string& path, const std::string& name) {
  const std::string located = GetProcessModelFilePath(name);
  std::string file;
  if (FileOpens(located)) {
    path = located;
    file = located;
  } else if (!path.empty() && FileOpens(path)) {
    file = path;
  }
  auto* model = new CPrimitiveModel;
  if (!file.empty()) {
    try {
      RestoreFromFile(*model, file);
      return model;
    } catch (const platform::ArchiveError& error) {
      ReportNote(file + ": " + error.what());
      delete model;
      return nullptr;
    }
  }
  // A database model without a file copy.
  if (model->Restore(name)) return model;
  delete model;
  ReportNote(Filled(kInvalidProcessPath, located, name));
  return nullptr;
}

CPrimitiveModel* LoadProcessModel(const std::string& /*type*/, const std::string& name) {
  std::string path;
  return RestoreProcessModelFromFile(path, name);
}

void UseApplicationForModelFiles() {
  skemora::BehaviorsContext& behaviors = skemora::Behaviors();
  behaviors.readModelFile = ReadModelFile;
  behaviors.loadProcessModel = LoadProcessModel;
  behaviors.libraryDeviceRecord = LibraryDeviceRecord;
  skemora::ModelsCtx().libraryStores = true;
}

}  // namespace kettrin
