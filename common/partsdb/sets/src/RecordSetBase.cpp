/*
 * Keeps the library-name switch in one process-wide context and walks a record set for the
 * non-empty texts of a column. The list form is that walk with an appending visitor.
 */
#include "common/RecordSetBase.h"

#include "platform/Contexts.h"

namespace common {

RecordSetsContext& RecordSetsContext::Get() {
  static RecordSetsContext context;
  // The static makes the reset register once, at the first Get, however often it is called.
  static const bool registered = platform::AddContextReset([] { context.Reset(); });
  (void)registered;
  return context;
}

bool GetLibraryNameSwitch() { return RecordSetsContext::Get().libraryNameSwitch; }
void SetLibraryNameSwitch(bool on) { RecordSetsContext::Get().libraryNameSwitch = on; }

void ForEachNonEmptyText(platform::db::Recordset& set, std::string_view column,
                         const std::function<void(const std::string& text)>& visit) {
  // Both ends at once mean an empty set, which has no first row to move to.
  if (set.IsBOF() && set.IsEOF()) return;  // no rows
  set.MoveFirst();
  for (; !set.IsEOF(); set.MoveNext()) {
    const std::string text = set.GetText(column);
    if (!text.empty()) visit(text);
  }
}

void AppendNonEmptyTexts(platform::db::Recordset& set, std::string_view column,
                         std::vector<std::string>& names) {
  // Entries already in names stay; a caller that wants a new list clears it first.
  ForEachNonEmptyText(set, column, [&names](const std::string& text) { names.push_back(text); });
}

}  // namespace common
