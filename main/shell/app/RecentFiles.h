#pragma once
// A most-recently-used file list: most recent first, each file once, cut to its maximum
// count. The lists keep their entries in one settings section, each under its own name
// ("LMDMRUList1.1", "LMDMRUList1.2", ...).
#include <string>
#include <string_view>
#include <vector>

#include "platform/Settings.h"

namespace zantrax::shell {

inline constexpr const char* kMruSection = "MainForm.MRUList";

class MruList {
 public:
  explicit MruList(std::string name, int maxCount = 10) : m_name(std::move(name)), m_max(maxCount) {}

  const std::string& Name() const { return m_name; }
  int MaxCount() const { return m_max; }
  // Cuts the list when it holds more.
  void SetMaxCount(int count);
  // The file goes to the front; an entry for the same path moves there.
  void Add(std::string_view path);
  const std::vector<std::string>& Entries() const { return m_entries; }

  // Reads the entries from the section (up to the maximum count); writes them, removing any
  // stale entry beyond them. False, with the reason, when the file could not be saved.
  void Load(const platform::Settings& settings, std::string_view section = kMruSection);
  bool Save(platform::Settings& settings, std::string_view section = kMruSection,
            std::string* error = nullptr) const;

 private:
  std::string Key(std::size_t index) const { return m_name + "." + std::to_string(index + 1); }

  std::string m_name;
  int m_max;
  std::vector<std::string> m_entries;
};

}  // namespace zantrax::shell
