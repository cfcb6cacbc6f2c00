// The sort key of a part name and the part's device-part map rows.
#include "platform/Database.h"
#include "skemora/CPart.h"
#include "skemora/PartsDatabase.h"

namespace skemora {

namespace db = platform::db;

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The run from pos of characters that are digits (or, with digits false, that are not), pos
// moved past it.
std::string TakeRun(std::string_view name, std::size_t& pos, bool digits) {
  const std::size_t start = pos;
  while (pos < name.size() && IsDigit(name[pos]) == digits) ++pos;
  return std::string(name.substr(start, pos - start));
}

// Runs of 9 or more characters stay as they are.
std::string PadLeft(const std::string& run, std::size_t width = 9) {
  return run.size() >= width ? run : std::string(width - run.size(), '0') + run;
}
std::string PadRight(const std::string& run, std::size_t width = 9) {
  return run.size() >= width ? run : run + std::string(width - run.size(), '0');
}

// The width the leading run is padded to: 9, 18 or 27 characters, none from 28 on.
std::size_t LeadWidth(std::size_t n) {
  if (n <= 9) return 9;
  if (n <= 18) return 18;
  if (n <= 27) return 27;
  return n;
}

}  // namespace

std::string CPart::MakeNameIndex(std::string_view name) {
  std::size_t pos = 0;
  std::string key;
  const bool letterFirst = !name.empty() && IsLetter(name[0]);
  // A name beginning with a letter alternates letters, digits, letters, rest; any other name
  // digits, letters, digits, rest. Letters pad on the right, digits on the left.
  const std::string lead = TakeRun(name, pos, !letterFirst);
  const std::size_t n = lead.size();
  key += letterFirst ? PadRight(lead, LeadWidth(n)) : PadLeft(lead, LeadWidth(n));
  if (n <= 9) {
    const std::string run = TakeRun(name, pos, letterFirst);
    key += letterFirst ? PadLeft(run) : PadRight(run);
  }
  if (pos <= 18) {
    const std::string run = TakeRun(name, pos, !letterFirst);
    key += letterFirst ? PadRight(run) : PadLeft(run);
  }
  if (pos <= 27) {
    const std::string rest(name.substr(pos));
    key += letterFirst ? PadLeft(rest) : PadRight(rest);
  }
  return key;
}

void CPart::ClearDevicePartMap() {
  CDevicePartMapSet* set = CPartsDatabase::Current().GetDevicePartMapSet();
  if (!set || !set->GetDatabase())
    throw db::DbError(db::errc::kNotOpen, "The database is not open.");
  db::Transaction transaction(*set->GetDatabase());
  set->CloseIfOpen();
  set->m_filter = db::Condition::Eq("[Device ID]", static_cast<std::int64_t>(m_partID));
  set->m_sort.clear();
  set->Open();
  for (; !set->IsEOF(); set->MoveNext()) set->Delete();
  set->CloseIfOpen();
  set->m_filter = {};
  transaction.Commit();
}

}  // namespace skemora
