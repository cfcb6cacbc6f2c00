/*
 * Moves text between an editor and the disk a whole file at a time: loading splits the bytes into
 * lines, saving joins them with a CR LF after each. A failed read or write ends in a message box
 * here.
 */
#include "EditorFiles.h"

#include <filesystem>
#include <vector>

#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "zantrax/core/objdef.h"

namespace zantrax::editor_files {

void Load(TextEditor& editor, const std::string& path) {
  std::string bytes, error;
  if (!platform::ReadWholeFile(path, bytes, &error)) {
    platform::ShowMessage("Could not read the file " + path + ": " + error, "Error",
                          platform::Buttons::Ok, platform::Icon::Error);
    return;
  }
  std::vector<std::string> lines = platform::SplitLines(bytes);
  // The break after the last line starts no line of its own.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  editor.SetLines(lines);
}

bool MayReplace(const std::string& path, const char* question) {
  std::error_code ec;
  return !std::filesystem::exists(std::filesystem::path(path), ec) ||
         platform::ShowMessage(question, "Alert", platform::Buttons::YesNo) ==
             platform::Answer::Yes;
}

bool Save(const TextEditor& editor, const std::string& path) {
  std::string bytes;
  // An editor without lines gives an empty file. The last line gets its break too, and Load drops
  // the empty piece after it, so saving and loading keep the line count.
  for (const std::string& line : editor.Lines()) bytes += line + std::string(kCrLf);
  std::string error;
  if (!platform::AtomicWriteFile(path, bytes, &error)) {
    platform::ShowMessage("Could not save the file " + path + ": " + error, "Error",
                          platform::Buttons::Ok, platform::Icon::Error);
    return false;
  }
  return true;
}

std::string WithExtension(const std::string& name, std::string_view extension) {
  const auto dot = name.rfind('.');
  // With ".cir", "amp.v2.txt" becomes "amp.v2.cir" and "amp" becomes "amp.cir".
  return (dot == std::string::npos ? name : name.substr(0, dot)) + std::string(extension);
}

}  // namespace zantrax::editor_files
