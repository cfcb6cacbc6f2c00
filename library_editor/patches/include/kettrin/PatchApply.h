#pragma once
// A database patch stored in the application's open database kind by kind (symbols, process
// model types, parameterised-subcircuit definitions, process models, simulation models,
// parts, packages), each record linked by name to the records of the patch it names, with
// one store mode for the whole apply (10: ask at each conflict; the Merging Conflict
// dialog's "to all" answers hold until the apply ends). The store routines' lines and the
// collected pin warnings are written to text files in the current working directory.
#include <string>

namespace kettrin {

class CDatabasePatch;

inline constexpr const char* kMergeConflictsFile = "mergeConflicts.txt";
inline constexpr const char* kErrorLogFile = "errorLog.txt";
inline constexpr const char* kMergeConflictsWritten =
    "Merge Conflicts written to file named mergeConflicts.txt in the current working directory";
inline constexpr const char* kErrorLogWritten =
    "error log written to file named errorLog.txt in the current working directory";

struct PatchApplyForm {
  // The command: pin warnings collected (g_collectErrors) and written to errorLog.txt,
  // counterpart models linked, packages stored. The start-up apply: none of these.
  bool collectErrors = true;
  bool linkCounterparts = true;
  bool storePackages = true;
  bool writeErrorLog = true;
};

// Stores every record of the patch; then writes the logs, empties both lists and releases the
// process model types the type registry did not take. The patch keeps its other records.
void ApplyPatch(CDatabasePatch& patch, const PatchApplyForm& form = {});

// The merge conflict list and (errorLogToo) the error list, each written to its file with its
// message when it holds lines; a file that cannot be made is skipped silently. Both lists are
// emptied afterwards.
void WritePatchLogs(bool errorLogToo);

}  // namespace kettrin
