/*
 * Keeps settings as INI text, with the file on disk as the only lasting state. Reads and changes
 * begin with Load, directly or through another method; it parses the whole file anew into data_,
 * so objects on the same path see one another's saved changes. The typed readers convert the text
 * that Get finds, and the typed writers turn their value into text for Change. A change is made in
 * a copy of data_, saved, and adopted only when the save succeeded. Escape and Unescape must stay
 * a matching pair, as must the key escaping in Save and Load.
 */
#include "platform/Settings.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/Files.h"
#include "platform/NumberText.h"
#include "platform/Text.h"

namespace platform {
namespace {

// Values are stored on one line: backslash, line breaks and leading/trailing blanks
// are escaped so any text survives.
std::string Escape(std::string_view v) {
  // A blank at either edge is escaped because Load trims raw blanks around a value; inner blanks
  // stay as they are. A value of one space is both first and last, and is stored as \s.
  std::string out;
  for (std::size_t i = 0; i < v.size(); ++i) {
    char c = v[i];
    bool edgeBlank = (c == ' ' || c == '\t') && (i == 0 || i + 1 == v.size());
    if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else if (edgeBlank)
      out += c == ' ' ? "\\s" : "\\t";
    else
      out += c;
  }
  return out;
}

// Reverses Escape in a single pass, so an escaped backslash followed by n gives a backslash and an
// n, not a line break. An unknown escape yields the character after the backslash; a lone
// backslash at the very end is kept.
std::string Unescape(std::string_view v) {
  std::string out;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (v[i] == '\\' && i + 1 < v.size()) {
      char n = v[++i];
      if (n == 'n')
        out += '\n';
      else if (n == 'r')
        out += '\r';
      else if (n == 's')
        out += ' ';
      else if (n == 't')
        out += '\t';
      else
        out += n;
    } else {
      out += v[i];
    }
  }
  return out;
}

// Only the blanks Escape protects at a value's edges: a form feed or vertical tab there is the
// value's own.
std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

}  // namespace

// A relative name is resolved once, here: a later change of XDG_CONFIG_HOME or HOME does not move
// an existing object.
Settings::Settings(std::string path) {
  if (!path.empty() && path.front() == '/')
    path_ = std::move(path);
  else
    path_ = ConfigDir() + "/" + path;
}

std::string Settings::ConfigDir() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  std::string base;
  // A relative XDG_CONFIG_HOME is ignored like an unset one. Without a HOME either, the folder is
  // ./.config/Zantrax under the working directory.
  if (xdg && *xdg == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home && *home ? home : ".") + "/.config";
  }
  return base + "/Zantrax";
}

Settings Settings::Registry() { return Settings("registry.ini"); }
Settings Settings::Profile(std::string_view fileName) { return Settings(std::string(fileName)); }

void Settings::Load() const {
  data_.clear();
  std::string text;
  if (!ReadWholeFile(path_, text)) return;
  std::istringstream in(text);
  std::string line;
  Section* current = nullptr;
  while (std::getline(in, line)) {
    std::string_view l = TrimBlanks(line);
    // Comments and blank lines do not enter data_, so the next save writes the file without them.
    if (l.empty() || l.front() == ';' || l.front() == '#') continue;
    if (l.front() == '[' && l.back() == ']') {
      std::string name(l.substr(1, l.size() - 2));
      current = nullptr;
      // A header met again, in any case, continues the earlier section, so data_ holds each name
      // once. push_back may move the sections, which is why current is taken afresh after it.
      for (auto& s : data_)
        if (IEquals(s.name, name)) current = &s;
      if (!current) {
        data_.push_back({name, {}});
        current = &data_.back();
      }
      continue;
    }
    std::size_t eq = l.find('=');
    if (eq == std::string_view::npos || !current) continue;
    std::string key(TrimBlanks(l.substr(0, eq)));
    if (!key.empty() && key.front() == '\\') key.erase(0, 1);  // a key written escaped
    // Trim first, then unescape: the other way round, a blank restored from \s would be trimmed
    // off again.
    std::string value = Unescape(TrimBlanks(l.substr(eq + 1)));
    bool found = false;
    // A repeated key keeps its first place and spelling but takes the last value.
    for (auto& e : current->entries)
      if (IEquals(e.key, key)) {
        e.value = value;
        found = true;
      }
    if (!found) current->entries.push_back({key, value});
  }
}

// Writes the sections passed in, not data_, so a caller can try a change before adopting it.
// Sections without entries are left out: removing the last key removes the header too.
bool Settings::Save(const std::vector<Section>& data, std::string* error) {
  std::string text;
  for (const auto& s : data) {
    if (s.entries.empty()) continue;
    text += "[" + s.name + "]\n";
    for (const auto& e : s.entries) {
      // A key that would read as a comment, a section or an escaped key starts with '\\'.
      const bool escaped = !e.key.empty() && (e.key.front() == ';' || e.key.front() == '#' ||
                                              e.key.front() == '[' || e.key.front() == '\\');
      text += (escaped ? "\\" : "") + e.key + "=" + Escape(e.value) + "\n";
    }
    text += "\n";
  }
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
  return AtomicWriteFile(path_, text, error);
}

namespace {

// The change of one key in a copy of the file's sections; a null value removes the key.
template <typename Section>
void ApplyChange(std::vector<Section>& data, std::string_view section, std::string_view key,
                 const std::optional<std::string>& value) {
  // Section is a template parameter because Settings::Section is private and cannot be named by a
  // free function. Removing from a section that does not exist returns early, without adding an
  // empty one.
  Section* sec = nullptr;
  for (auto& s : data)
    if (IEquals(s.name, section)) sec = &s;
  if (!sec) {
    if (!value) return;
    data.push_back({std::string(section), {}});
    sec = &data.back();
  }
  for (auto it = sec->entries.begin(); it != sec->entries.end(); ++it) {
    if (!IEquals(it->key, key)) continue;
    if (value)
      it->value = *value;
    else
      sec->entries.erase(it);
    // After erase the iterator is invalid, so the loop must end here; Load and this function keep
    // keys unique, so no second match remains.
    return;
  }
  if (value) sec->entries.push_back({std::string(key), *value});
}

}  // namespace

bool Settings::Change(std::string_view section, std::string_view key,
                      const std::optional<std::string>& value, std::string* error) {
  Load();
  std::vector<Section> data = data_;
  ApplyChange(data, section, key, value);
  if (!Save(data, error)) return false;
  data_ = std::move(data);
  return true;
}

bool Settings::SetStrings(const std::vector<Assignment>& values, std::string* error) {
  Load();
  std::vector<Section> data = data_;
  // The list is applied in order to one copy, so a key given twice ends with the later value.
  for (const Assignment& a : values)
    ApplyChange(data, a.section, a.key, std::optional<std::string>(a.value));
  if (!Save(data, error)) return false;
  data_ = std::move(data);
  return true;
}

bool Settings::ReplaceSections(const std::vector<std::string>& removed,
                               const std::vector<Assignment>& values, std::string* error) {
  Load();
  std::vector<Section> data = data_;
  // Removal comes first, so a section named in both lists is built anew at the end of the file
  // with only the keys in values. Names that match nothing are passed over.
  for (const std::string& name : removed)
    std::erase_if(data, [&](const Section& s) { return IEquals(s.name, name); });
  for (const Assignment& a : values)
    ApplyChange(data, a.section, a.key, std::optional<std::string>(a.value));
  if (!Save(data, error)) return false;
  data_ = std::move(data);
  return true;
}

bool Settings::Has(std::string_view section, std::string_view key) const {
  return Get(section, key).has_value();
}

// Returns a copy of the value, since the next call that loads clears data_.
std::optional<std::string> Settings::Get(std::string_view section, std::string_view key) const {
  Load();
  for (const auto& s : data_) {
    if (!IEquals(s.name, section)) continue;
    for (const auto& e : s.entries)
      if (IEquals(e.key, key)) return e.value;
  }
  return std::nullopt;
}

std::string Settings::GetString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
  auto v = Get(section, key);
  return v ? *v : std::string(fallback);
}

long long Settings::GetInt(std::string_view section, std::string_view key,
                           long long fallback) const {
  auto v = Get(section, key);
  if (!v || v->empty()) return fallback;
  errno = 0;
  char* end = nullptr;
  // strtoll sets errno only on failure, hence the reset before it. Base 0 accepts the 0x prefix:
  // 0x1F gives 31. Leftover text, as in 12abc, or a number beyond long long gives the fallback.
  long long n = std::strtoll(v->c_str(), &end, 0);
  if (errno != 0 || end == v->c_str() || *end != '\0') return fallback;
  return n;
}

double Settings::GetReal(std::string_view section, std::string_view key, double fallback) const {
  auto v = Get(section, key);
  if (!v || v->empty()) return fallback;
  std::size_t used = 0;
  double d = ParseDouble(*v, &used);
  return used == v->size() ? d : fallback;
}

bool Settings::GetBool(std::string_view section, std::string_view key, bool fallback) const {
  auto v = Get(section, key);
  if (!v || v->empty()) return fallback;
  if (IEquals(*v, "true") || IEquals(*v, "yes")) return true;
  if (IEquals(*v, "false") || IEquals(*v, "no")) return false;
  // Other text is judged as a number: 0 is false, 2 is true, and a word such as maybe gives the
  // fallback.
  return GetInt(section, key, fallback ? 1 : 0) != 0;
}

std::vector<std::uint8_t> Settings::GetBinary(std::string_view section, std::string_view key,
                                              const std::vector<std::uint8_t>& fallback) const {
  auto v = Get(section, key);
  // An empty value has an even length and gives an empty vector, not the fallback. Further down,
  // one bad digit rejects the whole value.
  if (!v || v->size() % 2 != 0) return fallback;
  std::vector<std::uint8_t> out;
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    c = AsciiLower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  for (std::size_t i = 0; i < v->size(); i += 2) {
    int hi = hex((*v)[i]), lo = hex((*v)[i + 1]);
    if (hi < 0 || lo < 0) return fallback;
    out.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
  }
  return out;
}

bool Settings::SetString(std::string_view section, std::string_view key, std::string_view value,
                         std::string* error) {
  return Change(section, key, std::string(value), error);
}
bool Settings::SetInt(std::string_view section, std::string_view key, long long value,
                      std::string* error) {
  return Change(section, key, std::to_string(value), error);
}
bool Settings::SetReal(std::string_view section, std::string_view key, double value,
                       std::string* error) {
  // 17 significant digits are enough for a double to read back as the same value.
  return Change(section, key, FormatC("%.17g", value), error);
}
bool Settings::SetBool(std::string_view section, std::string_view key, bool value,
                       std::string* error) {
  return Change(section, key, std::string(value ? "1" : "0"), error);
}
bool Settings::SetBinary(std::string_view section, std::string_view key,
                         const std::vector<std::uint8_t>& value, std::string* error) {
  static const char digits[] = "0123456789abcdef";
  std::string s;
  for (auto b : value) {
    // High half first, as GetBinary expects: byte 31 becomes 1f.
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return Change(section, key, s, error);
}
bool Settings::Remove(std::string_view section, std::string_view key, std::string* error) {
  return Change(section, key, std::nullopt, error);
}
bool Settings::RemoveSection(std::string_view section, std::string* error) {
  Load();
  std::vector<Section> data = data_;
  std::erase_if(data, [&](const Section& s) { return IEquals(s.name, section); });
  if (data.size() == data_.size()) return true;
  if (!Save(data, error)) return false;
  data_ = std::move(data);
  return true;
}

std::vector<std::string> Settings::Sections() const {
  Load();
  std::vector<std::string> out;
  // A header without keys is not listed, just as Save does not write it.
  for (const auto& s : data_)
    if (!s.entries.empty()) out.push_back(s.name);
  return out;
}

std::vector<std::string> Settings::Keys(std::string_view section) const {
  Load();
  std::vector<std::string> out;
  for (const auto& s : data_)
    if (IEquals(s.name, section))
      for (const auto& e : s.entries) out.push_back(e.key);
  return out;
}

}  // namespace platform
