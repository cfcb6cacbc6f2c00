#pragma once
// Settings kept in INI files under the XDG config folder: registry-style keys
// ("Software\Tarnwick Software\Zantrax5\Settings\Database", value "PathName") and
// profile sections. Section and key names compare without regard to case; the spelling
// first written is kept in the file. Every change is saved at once, atomically.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Settings {
 public:
  // path: an absolute file path, or a name relative to ConfigDir().
  explicit Settings(std::string path);

  // $XDG_CONFIG_HOME/Zantrax, or ~/.config/Zantrax.
  static std::string ConfigDir();
  // The file that stands for the registry of the programs.
  static Settings Registry();
  // A profile file such as "Zantrax4.ini".
  static Settings Profile(std::string_view fileName);

  const std::string& path() const { return path_; }

  bool Has(std::string_view section, std::string_view key) const;
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;
  std::string GetString(std::string_view section, std::string_view key,
                        std::string_view fallback = {}) const;
  // Integers accept decimal and 0x hexadecimal; a value that is not a number gives the fallback.
  long long GetInt(std::string_view section, std::string_view key, long long fallback = 0) const;
  double GetReal(std::string_view section, std::string_view key, double fallback = 0.0) const;
  bool GetBool(std::string_view section, std::string_view key, bool fallback = false) const;
  std::vector<std::uint8_t> GetBinary(std::string_view section, std::string_view key,
                                      const std::vector<std::uint8_t>& fallback = {}) const;

  // Writers answer false, with a reason in error, when the file could not be saved; the
  // file on disk is then unchanged.
  bool SetString(std::string_view section, std::string_view key, std::string_view value,
                 std::string* error = nullptr);
  bool SetInt(std::string_view section, std::string_view key, long long value,
              std::string* error = nullptr);
  bool SetReal(std::string_view section, std::string_view key, double value,
               std::string* error = nullptr);
  bool SetBool(std::string_view section, std::string_view key, bool value,
               std::string* error = nullptr);
  bool SetBinary(std::string_view section, std::string_view key,
                 const std::vector<std::uint8_t>& value, std::string* error = nullptr);
  // Many keys in one save: all of them are written, or none when the file cannot be saved.
  struct Assignment {
    std::string section;
    std::string key;
    std::string value;
  };
  bool SetStrings(const std::vector<Assignment>& values, std::string* error = nullptr);
  // The sections removed, then the keys set, in one save: a reader of the file sees it as it
  // was before or after, never a removed section without its new keys.
  bool ReplaceSections(const std::vector<std::string>& removed,
                       const std::vector<Assignment>& values, std::string* error = nullptr);
  bool Remove(std::string_view section, std::string_view key, std::string* error = nullptr);
  bool RemoveSection(std::string_view section, std::string* error = nullptr);

  std::vector<std::string> Sections() const;
  std::vector<std::string> Keys(std::string_view section) const;

 private:
  struct Entry {
    std::string key;
    std::string value;
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
  };

  void Load() const;
  bool Save(const std::vector<Section>& data, std::string* error);
  bool Change(std::string_view section, std::string_view key,
              const std::optional<std::string>& value, std::string* error);

  std::string path_;
  mutable std::vector<Section> data_;
};

}  // namespace platform
