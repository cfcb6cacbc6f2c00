#pragma once
// Control-wide state of the schematic object model, kept in one place so that tests can
// reset it between cases.
namespace skemora {

class CCktDoc;

struct ModelContext {
  // File version every binary record tests while reading, and the version written by store
  // branches. The writer's version is fixed for this program.
  static constexpr int kWriteVersion = 161;

  // The control's current document: the owner the copy operations give to new copies.
  CCktDoc* currentDocument = nullptr;
  // The document being loaded from a legacy file, for records that reach its lists.
  CCktDoc* loadingDocument = nullptr;
  int fileVersionRead = kWriteVersion;
  int fileVersionWritten = kWriteVersion;
  // Set by records that catch their own failure while a legacy file is read.
  bool loadError = false;
  // Engineering-number reading: a lone upper-case "M" asks once whether it means mega; once
  // the user answered, the answer stands for the rest of the session.
  bool megQuestionAsked = false;
  bool upperMMeansMeg = false;

  void Reset() { *this = ModelContext(); }
};

// The one context of this process.
ModelContext& Context();

}  // namespace skemora
