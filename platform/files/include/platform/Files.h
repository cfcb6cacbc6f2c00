#pragma once
// File helpers: whole-file reads and atomic saves.
#include <string>
#include <string_view>

namespace platform {

// Writes bytes to a temporary file beside path, flushes it to disk and renames it over
// path. On failure the old file is left whole, the temporary file is removed and false is
// returned with a reason in error (when given). An existing file's permissions are kept.
bool AtomicWriteFile(const std::string& path, std::string_view bytes, std::string* error = nullptr);

// Whether AtomicWriteFile may replace path: an existing file must open for writing (a
// folder, an immutable or a read-only file does not), a new one needs a writable folder.
// Nothing is created or changed.
bool CanReplaceFile(const std::string& path);

// Reads a whole file. Returns false with a reason in error when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& out, std::string* error = nullptr);

// Turns a stored path from an old file ("C:\\lib\\a.sym") into one with "/" separators.
std::string NormalizeSeparators(std::string_view path);

// The extension after the last "." of the last path component, without the dot ("" if none).
std::string Extension(std::string_view path);

}  // namespace platform
