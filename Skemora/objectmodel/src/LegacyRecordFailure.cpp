/*
 * Turns the exception being handled into one reported archive error: it marks the load as failed,
 * alerts the user and throws ReportedArchiveError, which a later call passes on without a second
 * alert.
 */
#include "skemora/LegacyRecordFailure.h"

#include <exception>
#include <string>

#include "platform/Messages.h"
#include "skemora/ModelContext.h"

namespace skemora {

void FailLegacyRecord(const platform::Archive& ar, std::string_view message) {
  try {
    // This needs an exception in flight; without one the rethrow ends in std::terminate.
    throw;
  } catch (const ReportedArchiveError&) {
    throw;
  } catch (const platform::ArchiveError& error) {
    Context().loadError = true;
    platform::Alert(message);
    throw ReportedArchiveError(error);
  } catch (const std::exception& error) {
    Context().loadError = true;
    platform::Alert(message);
    throw ReportedArchiveError(platform::ArchiveError(platform::ArchiveError::Cause::Generic,
                                                      error.what(), ar.Position()));
  }
}

}  // namespace skemora
