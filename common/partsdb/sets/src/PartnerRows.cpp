/*
 * Decides which rows belong to a partner, once as a database condition and once for a row already
 * read. Both forms follow one rule and must change together, or a query and a walk over its rows
 * would disagree. Letter case is folded here for ASCII letters only.
 */
#include "common/PartnerRows.h"

#include <string>

namespace common {

namespace db = platform::db;

namespace {

// The sizes are compared first, which keeps b[i] in range.
bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

bool IsEaglePartner(std::string_view partner) { return SameNoCase(partner, kEaglePartner); }

db::Condition PartnerRows(std::string_view partner) {
  // Null has its own term because an SQL equality does not match null.
  if (IsEaglePartner(partner))
    return db::Condition::IsNull("[partner_name]") || db::Condition::Eq("[partner_name]", std::string()) ||
           db::Condition::Eq("[partner_name]", std::string(kEaglePartner));
  return db::Condition::Eq("[partner_name]", std::string(partner));
}

bool IsRowOfPartner(std::string_view rowPartner, std::string_view partner) {
  // Here one empty test covers both null and empty, as a null is read as empty.
  if (IsEaglePartner(partner)) return rowPartner.empty() || IsEaglePartner(rowPartner);
  return SameNoCase(rowPartner, partner);
}

bool IsUnmappedPartName(std::string_view qvPartName) { return SameNoCase(qvPartName, kUnmappedPartName); }

}  // namespace common
