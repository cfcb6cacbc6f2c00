/*
 * Keeps a list of recent paths in memory and copies it to and from numbered settings keys. Changes
 * made by Add reach the settings only through Save.
 */
#include "RecentFiles.h"

#include <algorithm>

#include "platform/Text.h"

namespace zantrax::shell {

void MruList::SetMaxCount(int count) {
  // A negative count becomes 0, which empties the list.
  m_max = std::max(count, 0);
  if (m_entries.size() > static_cast<std::size_t>(m_max)) m_entries.resize(static_cast<std::size_t>(m_max));
}

void MruList::Add(std::string_view path) {
  if (path.empty()) return;
  // The comparison is exact, so paths that differ only in case are two entries.
  std::erase(m_entries, std::string(path));
  m_entries.insert(m_entries.begin(), std::string(path));
  SetMaxCount(m_max);
}

void MruList::Load(const platform::Settings& settings, std::string_view section) {
  m_entries.clear();
  // Reading stops at the first missing number, while an empty value is skipped and the later
  // entries move up.
  for (std::size_t i = 0; i < static_cast<std::size_t>(m_max); ++i) {
    std::optional<std::string> value = settings.Get(section, Key(i));
    if (!value) break;
    if (!value->empty()) m_entries.push_back(*value);
  }
}

bool MruList::Save(platform::Settings& settings, std::string_view section,
                   std::string* error) const {
  std::vector<platform::Settings::Assignment> values;
  for (std::size_t i = 0; i < m_entries.size(); ++i)
    values.push_back({std::string(section), Key(i), m_entries[i]});
  if (!values.empty() && !settings.SetStrings(values, error)) return false;
  // Entries of a longer list from before.
  const std::string prefix = m_name + ".";
  for (const std::string& key : settings.Keys(section)) {
    if (key.size() <= prefix.size() || !platform::IEquals(key.substr(0, prefix.size()), prefix))
      continue;
    const std::string number = key.substr(prefix.size());
    // At most nine digits, so std::stoul cannot overflow; keys with any other ending are left
    // alone.
    if (number.empty() || number.size() > 9 ||
        number.find_first_not_of("0123456789") != std::string::npos)
      continue;
    // With three entries, keys 4 and up are removed and 1 to 3 stay.
    if (std::stoul(number) > m_entries.size() && !settings.Remove(section, key, error))
      return false;
  }
  return true;
}

}  // namespace zantrax::shell
