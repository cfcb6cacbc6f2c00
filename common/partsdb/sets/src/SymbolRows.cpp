// Clearing and keeping the rows of a symbol's objects.
#include "common/SymbolRows.h"

#include <strings.h>

#include <algorithm>

#include "common/PartsRecordSets.h"

namespace common {

namespace db = platform::db;

namespace {

// Selects the rows of the condition in ID order.
void SelectRows(CRecordSetBase& set, db::Condition condition) {
  // A set still open from an earlier use is closed, so that Open runs with the new filter and
  // sort.
  set.CloseIfOpen();
  set.m_filter = std::move(condition);
  set.m_sort = "[ID]";
  set.Open();
}

// The set is closed on success and on failure alike, and the error is thrown on so that the
// caller's store can roll back.
void DeleteSelectedRows(CRecordSetBase& set, db::Condition condition) {
  try {
    SelectRows(set, std::move(condition));
    for (; !set.IsEOF(); set.MoveNext()) set.Delete();
    set.CloseIfOpen();
  } catch (...) {
    set.CloseIfOpen();
    throw;
  }
}

// Equal length is required first, so "A1" does not match the start of "A10".
bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

bool HasRowID(const std::vector<PinRowKey>& pins, std::int64_t id) {
  for (const PinRowKey& pin : pins)
    if (pin.rowID == id) return true;
  return false;
}

// Letter case counts here, unlike in SameNameIgnoringCase: a pin "IN" does not keep a row "in".
bool HasExactName(const std::vector<PinRowKey>& pins, const std::string& name) {
  for (const PinRowKey& pin : pins)
    if (pin.name == name) return true;
  return false;
}

// Deletes the symbol's pin rows that keep() refuses.
template <class Keep>
void DeletePinRowsUnless(CPinSet& set, std::int64_t symbolID, Keep keep) {
  // keep is handed the set itself, standing on the row in question, and reads that row's bound
  // members.
  try {
    SelectRows(set, db::Condition::Eq("[SymbolID]", symbolID));
    for (; !set.IsEOF(); set.MoveNext())
      if (!keep(set)) set.Delete();
    set.CloseIfOpen();
  } catch (...) {
    set.CloseIfOpen();
    throw;
  }
}

}  // namespace

// Only collects the pointers the holder gives out; no set is opened here.
SymbolTableSets SymbolTablesOf(CPartsRecordSets& sets) {
  SymbolTableSets t;
  t.symbols = sets.GetSymbolSet();
  t.pins = sets.GetSymbolPinSet();
  t.texts = sets.GetTextBlockSet();
  t.graphics = sets.GetGraphObjectSet();
  t.conditional = sets.GetGraphicObjectsConditionalSet();
  t.polygons = sets.GetPolygonSet();
  t.points = sets.GetPolyPointSet();
  t.groups = sets.GetGraphicGroupSet();
  return t;
}

void DeleteRowsBySymbolID(CGraphicSet& set, std::int64_t symbolID) {
  DeleteSelectedRows(set, db::Condition::Eq("[SymbolID]", symbolID));
}

void DeleteGroupRows(CGrpSet& set, const std::string& symbolName) {
  DeleteSelectedRows(set, db::Condition::Eq("[Symbol Name]", symbolName));
}

void DeletePolyPointRows(CPolyPtSet& set, std::int64_t polyID) {
  DeleteSelectedRows(set, db::Condition::Eq("[PolyID]", polyID));
}

void DeletePolygonRows(CPolySet& set, CPolyPtSet& points, const std::string& symbolName) {
  try {
    SelectRows(set, db::Condition::Eq("[Symbol Name]", symbolName));
    for (; !set.IsEOF(); set.MoveNext()) {
      // The points go while m_ID still names their polygon. They are walked in a set of their own,
      // so the walk over the polygons keeps its place.
      DeletePolyPointRows(points, set.m_ID);
      set.Delete();
    }
    set.CloseIfOpen();
  } catch (...) {
    set.CloseIfOpen();
    throw;
  }
}

// Polygons and groups are found by name, the rest by ID. The name must therefore be the one the
// stored rows carry: for a renamed symbol, the new name would leave the old polygon and group rows
// behind.
void ClearSymbolRowsForUpdate(const SymbolTableSets& sets, std::int64_t symbolID,
                              const std::string& symbolName) {
  DeletePolygonRows(*sets.polygons, *sets.points, symbolName);
  DeleteRowsBySymbolID(*sets.texts, symbolID);
  DeleteGroupRows(*sets.groups, symbolName);
  DeleteRowsBySymbolID(*sets.graphics, symbolID);
  DeleteRowsBySymbolID(*sets.conditional, symbolID);
}

// One match is enough to keep a row. With pins "A" and "B" that have no row ID yet, a row "A"
// stays by name, while a row "b" is deleted.
void DeleteUnmatchedPinRows(CPinSet& set, const std::vector<PinRowKey>& pins,
                            std::int64_t symbolID) {
  DeletePinRowsUnless(set, symbolID, [&](const CPinSet& row) {
    return HasRowID(pins, row.m_ID) || HasExactName(pins, row.m_PinName);
  });
}

// Rows come in ID order and each match overwrites the one before, which is why the later row wins:
// rows 5 "IN" and 9 "in" leave a pin "In" with 9. A pin that matches no row keeps the ID it had.
void CopyPinRowIDs(CPinSet& set, std::vector<PinRowKey>& pins, std::int64_t symbolID) {
  try {
    SelectRows(set, db::Condition::Eq("[SymbolID]", symbolID));
    for (; !set.IsEOF(); set.MoveNext())
      for (PinRowKey& pin : pins)
        if (SameNameIgnoringCase(pin.name, set.m_PinName)) pin.rowID = set.m_ID;
    set.CloseIfOpen();
  } catch (...) {
    set.CloseIfOpen();
    throw;
  }
}

// Names do not count here, so the pins must already carry their final IDs, as they do after
// CopyPinRowIDs.
void DeletePinRowsWithoutPin(CPinSet& set, const std::vector<PinRowKey>& pins,
                             std::int64_t symbolID) {
  DeletePinRowsUnless(set, symbolID, [&](const CPinSet& row) { return HasRowID(pins, row.m_ID); });
}

void MovePinRows(CPinSet& set, std::int64_t fromID, std::int64_t toID) {
  try {
    SelectRows(set, db::Condition::Eq("[SymbolID]", fromID));
    for (; !set.IsEOF(); set.MoveNext()) {
      // Edit opens the row for change before the member is set; Update then writes it.
      set.Edit();
      set.m_SymbolID = toID;
      set.Update();
    }
    set.CloseIfOpen();
  } catch (...) {
    set.CloseIfOpen();
    throw;
  }
}

std::vector<std::int64_t> PinRowIDs(CPinSet& set, std::int64_t symbolID) {
  std::vector<std::int64_t> ids;
  try {
    SelectRows(set, db::Condition::Eq("[SymbolID]", symbolID));
    for (; !set.IsEOF(); set.MoveNext()) ids.push_back(set.m_ID);
    set.CloseIfOpen();
  } catch (...) {
    set.CloseIfOpen();
    throw;
  }
  return ids;
}

// The symbol's own IDs are read once, and each pin is checked against that list. A pin with ID 5
// becomes -1 when the symbol's rows are 7 and 8.
void ForgetForeignPinRows(CPinSet& set, std::vector<PinRowKey>& pins, std::int64_t symbolID) {
  const std::vector<std::int64_t> own = PinRowIDs(set, symbolID);
  for (PinRowKey& pin : pins)
    if (std::find(own.begin(), own.end(), pin.rowID) == own.end()) pin.rowID = -1;
}

void SettlePinRows(CPinSet& set, std::vector<PinRowKey>& pins, std::int64_t symbolID,
                   bool rowsKept) {
  // The order matters. Take a pin "IN" with ID 5 that was written again as row 9: the first step
  // keeps both rows, the copy gives the pin 9, and the last delete removes row 5. Deleting before
  // the copy would remove row 9 instead.
  if (rowsKept) {
    DeleteUnmatchedPinRows(set, pins, symbolID);
    CopyPinRowIDs(set, pins, symbolID);
    DeletePinRowsWithoutPin(set, pins, symbolID);
  }
  // When no rows were kept, this is the only step, and it gives the pins the IDs of their newly
  // written rows.
  CopyPinRowIDs(set, pins, symbolID);
}

}  // namespace common
