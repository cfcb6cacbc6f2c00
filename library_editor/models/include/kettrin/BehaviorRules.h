#pragma once
// The library editor's use of the schematic control's behaviour stores and restores: its
// rules switched on, its merge question, its log and its category paths.
#include <cstdint>
#include <string>

namespace kettrin {

// The id of the category of that colon path ("Analog:Diodes") in the parts database the
// control's stores use (skemora::CPartsDatabase::Current()), each missing category added
// under the one before it (a categories row, a category, closed, and its [category parents]
// row) and the connection's category tree built again; empty components are skipped; -1 for
// an empty path or without a database. Failures are passed on.
std::int64_t GetOrAddCategoryPath(const std::string& path);

// Switches the behaviour stores and restores to the library editor's rules: the texts and
// refusals of skemora::BehaviorsContext::libraryEditorRules, merge categories by path
// (GetOrAddCategoryPath), mode-10 conflicts asked through ResolveMergeConflict, and database
// messages into the error log, shown only while message boxes are on, and the restores of
// parameterised subcircuits over the definition registry (KettrinContext::modelTypes: a
// restore binds a clone of its definition; RestoreGutsByID enters one it had to read). Askers
// and sinks already installed are kept.
void UseLibraryEditorBehaviorRules();

}  // namespace kettrin
