#pragma once
// What the rows of [Eagle Pin Map] (CEaglePartPinMapSet) mean by partner. A partner is the
// other CAD program whose parts are tied to parts of the database: "eagle" or "cadstar". Rows
// with an empty or null [partner_name] are the oldest, Eagle's.
//
//   set.m_filter = db::Condition::Eq("[eagle part name]", name) && common::PartnerRows("cadstar");
#include <string_view>

#include "platform/DbCondition.h"

namespace common {

inline constexpr const char* kEaglePartner = "eagle";
inline constexpr const char* kCadstarPartner = "cadstar";
// The [qv part name] of a row that says its partner part has no database part.
inline constexpr const char* kUnmappedPartName = "NULL";

// Whether the partner is Eagle (letter case ignored).
bool IsEaglePartner(std::string_view partner);

// The rows of the partner: [partner_name] equal to it, and for "eagle" (any case) also the
// rows whose [partner_name] is empty or null.
platform::db::Condition PartnerRows(std::string_view partner);

// The same rule on a row already read: its [partner_name] (a null read as empty) against the
// partner, letter case ignored.
bool IsRowOfPartner(std::string_view rowPartner, std::string_view partner);

// Whether a row's [qv part name] marks the partner part unmapped ("NULL", any case).
bool IsUnmappedPartName(std::string_view qvPartName);

}  // namespace common
