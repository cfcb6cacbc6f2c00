#pragma once
// The file side of the text windows' documents: an editor's lines read from and written to a
// file, with the messages that go with a failure.
#include <string>
#include <string_view>

#include "zantrax/projects/Windows.h"

namespace zantrax::editor_files {

// The editor's lines become those of the file; an unreadable file is reported and leaves the
// editor as it was.
void Load(TextEditor& editor, const std::string& path);
// True when nothing stands at path or the user answers Yes to question.
bool MayReplace(const std::string& path, const char* question);
// Writes the editor's lines, each ended by CR LF; false once a failure has been reported.
bool Save(const TextEditor& editor, const std::string& path);
// name with its last extension (from the last dot on) replaced by extension (".cir").
std::string WithExtension(const std::string& name, std::string_view extension);

}  // namespace zantrax::editor_files
