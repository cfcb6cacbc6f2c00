/*
 * Registers a command that builds a parts list from a table, refusing without an open database and
 * reporting database errors.
 */
#include "kettrin/PartsListCommand.h"

#include "kettrin/Commands.h"
#include "kettrin/KettrinApp.h"
#include "kettrin/PartsListFromTable.h"
#include "platform/DbValue.h"
#include "platform/Messages.h"
#include "platform/WaitCursor.h"

namespace kettrin {

void OnCreatePartsListFromTable(CKettrinApp& app) {
  if (!app.GetDatabase()) {
    platform::Alert(kOpenDatabaseFirst);
    return;
  }
  try {
    // Declared inside the try block, so the wait cursor object is gone before an error is
    // reported.
    platform::WaitCursor wait;
    CreatePartsListFromTable();
  } catch (const platform::db::DbError& error) {
    ReportDatabaseError(error);
  }
}

void InstallPartsListCommand(CKettrinApp& app) {
  RegisterCommand(kCommandCreatePartsListFromTable, [&app] { OnCreatePartsListFromTable(app); });
}

}  // namespace kettrin
