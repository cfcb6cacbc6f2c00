#pragma once
// The one way a legacy record that fails half way ends: its message is shown once, the load
// error flag is set and the archive error goes on to the document reader, which ends the load.
// A record read inside another (a model pin inside a behaviour) shows its own message; the
// records around it pass the error on without a second one.
#include <string_view>
#include <utility>

#include "platform/Archive.h"

namespace skemora {

// An archive error whose message the innermost record showed already.
class ReportedArchiveError : public platform::ArchiveError {
 public:
  explicit ReportedArchiveError(const platform::ArchiveError& error) : ArchiveError(error) {}
};

// To be called inside a catch block: shows the message (unless an inner record did), sets the
// load error flag and throws the archive error; any other failure (a list index out of range)
// becomes an archive error at the archive's position.
[[noreturn]] void FailLegacyRecord(const platform::Archive& ar, std::string_view message);

// Runs the reading or writing body of a record; a failure while loading ends as above.
template <class Body>
void GuardLegacyRecord(platform::Archive& ar, std::string_view message, Body&& body) {
  if (ar.IsStoring()) {
    std::forward<Body>(body)();
    return;
  }
  try {
    std::forward<Body>(body)();
  } catch (...) {
    FailLegacyRecord(ar, message);
  }
}

inline constexpr std::string_view kBehaviorRecordMessage = "exception in CBehavior::Serialize";
inline constexpr std::string_view kModelPinRecordMessage = "exception in TModelPin::Serialize";
inline constexpr std::string_view kDigitalModelRecordMessage =
    "exception in CDigitalModel::Serialize";

}  // namespace skemora
