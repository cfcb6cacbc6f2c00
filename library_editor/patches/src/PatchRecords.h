#pragma once
// The records a patch file carries in its lists: simulation models, process models and symbols
// in the library editor's record forms, each through a carrier object of the patch's class table
// (the class names and schemas of the patch file). Parts and packages use the part file's and the
// package archive's records; process model types and definitions the control's own.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Archive.h"

namespace glyfedx {
class CSymbolTemplate;
}
namespace skemora {
class CBehavior;
class CPrimitiveModel;
}  // namespace skemora

namespace kettrin::patchfile {

// The patch's classes, then the part file's (the library editor's, then the control's).
const platform::ArchiveClassLookup& PatchClasses();

// What a storing or loading archive may still name: one carrier per object, kept until the
// archive is done, so no address is reused and a back-reference finds its object.
class Carriers {
 public:
  Carriers();
  ~Carriers();
  Carriers(const Carriers&) = delete;
  Carriers& operator=(const Carriers&) = delete;

  void WriteBehavior(platform::Archive& ar, skemora::CBehavior* model);
  void WriteProcessModel(platform::Archive& ar, skemora::CPrimitiveModel* model);
  void WriteSymbol(platform::Archive& ar, glyfedx::CSymbolTemplate* symbol);

  // Each read object is the caller's (reference count 0) as soon as it is returned; a
  // back-reference returns the object read before, *isNew false. Null for the null reference.
  skemora::CBehavior* ReadBehavior(platform::Archive& ar, bool* isNew);
  skemora::CPrimitiveModel* ReadProcessModel(platform::Archive& ar, bool* isNew);
  std::unique_ptr<glyfedx::CSymbolTemplate> ReadSymbol(platform::Archive& ar);

 private:
  std::vector<std::unique_ptr<platform::ArchiveObject>> kept_;
  std::unordered_map<const void*, platform::ArchiveObject*> byObject_;
};

// The stored class name of a simulation model: its own class where the patch file names it,
// "CPrimitiveBehavior" for the other primitive devices, "CBehavior" for the rest.
std::string BehaviorClassName(const skemora::CBehavior& model);

}  // namespace kettrin::patchfile
