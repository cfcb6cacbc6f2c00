/*
 * Presents a table or query as a cursor with one current record, whose fields are copied to and
 * from members through DoFieldExchange. Open binds the columns, selects and moves to the first
 * record; Edit or AddNew followed by Update writes back what changed. Table mode runs a query for
 * each step in index order, other modes on a table hold a list of rowids and read a row when it is
 * reached, and a view is held as whole rows. DoFieldExchange must name its columns in the same
 * order on each pass, since they are matched by position.
 */
#include "platform/Recordset.h"

#include <algorithm>

#include "Statement.h"
#include "platform/Text.h"

namespace platform::db {

namespace {

// Splits at a separator that is outside brackets.
std::vector<std::string> SplitOutsideBrackets(std::string_view s, char sep) {
  std::vector<std::string> out;
  std::string cur;
  int depth = 0;
  for (char c : s) {
    if (c == '[') ++depth;
    // An unmatched closing bracket must not take the depth below 0, or no later separator would
    // split.
    if (c == ']' && depth > 0) --depth;
    if (c == sep && depth == 0) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  // The last piece is added even when empty, so the result has at least one entry. "[a,b] DESC,c"
  // split at commas gives "[a,b] DESC" and "c".
  out.push_back(cur);
  return out;
}

// An empty member (0, "", false) matches a null field, so reading a null and writing it
// back unchanged leaves the null alone.
bool IsEmptyOf(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Null:
      return true;
    case Value::Kind::Integer:
      return v.AsInt64() == 0;
    case Value::Kind::Real:
      return v.AsDouble() == 0;
    case Value::Kind::Text:
      return v.AsText().empty();
  }
  return false;
}

const DateTime kZeroDate{};

}  // namespace

// --- FieldExchange ---------------------------------------------------------------------

void FieldExchange::Exchange(const char* column, FieldType type, Value& v) {
  // Bind looks up each column once and records its index; Load and Store then take the indexes in
  // call order through next_ and ignore the name. An unknown column therefore fails during Bind,
  // and at() throws if a later pass makes more calls than Bind did.
  switch (op_) {
    case Op::Bind:
      rs_.bound_.push_back(rs_.ColumnIndexOrThrow(column));
      rs_.boundTypes_.push_back(type);
      return;
    case Op::Load: {
      int idx = rs_.bound_.at(next_++);
      v = rs_.fields_[idx];
      return;
    }
    case Op::Store: {
      int idx = rs_.bound_.at(next_++);
      const Value& cur = rs_.fields_[idx];
      // A null field with member 0 counts as unchanged, while a field of 5 with member 0 does not,
      // so 0 is written. Only fields marked dirty here or by SetFieldValue reach the SQL in
      // Update.
      bool same = cur.IsNull() ? IsEmptyOf(v) : cur == v;
      if (!same) {
        rs_.fields_[idx] = v;
        rs_.dirty_[idx] = true;
      }
      return;
    }
  }
}

// This and the typed methods below wrap the member in a Value, run the current pass and copy back
// only on Load, so Bind and Store leave the member as it is.
void FieldExchange::Long(const char* column, std::int64_t& member) {
  Value v(member);
  Exchange(column, FieldType::Long, v);
  if (op_ == Op::Load) member = v.AsInt64();
}

void FieldExchange::Int(const char* column, int& member) {
  Value v(member);
  Exchange(column, FieldType::Integer, v);
  if (op_ == Op::Load) member = static_cast<int>(v.AsInt64());
}

void FieldExchange::Byte(const char* column, std::uint8_t& member) {
  Value v(static_cast<int>(member));
  Exchange(column, FieldType::Byte, v);
  if (op_ == Op::Load) member = static_cast<std::uint8_t>(v.AsInt64());
}

void FieldExchange::Bool(const char* column, bool& member) {
  Value v(member);
  Exchange(column, FieldType::Boolean, v);
  if (op_ == Op::Load) member = v.AsBool();
}

void FieldExchange::Double(const char* column, double& member) {
  Value v(member);
  Exchange(column, FieldType::Double, v);
  if (op_ == Op::Load) member = v.AsDouble();
}

void FieldExchange::Text(const char* column, std::string& member) {
  Value v(member);
  Exchange(column, FieldType::Text, v);
  if (op_ == Op::Load) member = v.AsText();
}

// Turning the zero date into a null lets Store see it as equal to a null field, so an empty date
// read and written back stays null.
void FieldExchange::Date(const char* column, DateTime& member) {
  // The zero date is what an empty Date/Time column reads as; it is stored as null.
  Value v = member == kZeroDate ? Value() : Value(member);
  Exchange(column, FieldType::DateTime, v);
  if (op_ == Op::Load) member = v.AsDate();
}

// The member is read during Bind alone. A changed parameter therefore takes effect at the next
// Open or Requery, which both run that pass again.
void FieldExchange::LongParam(const char* parameter, std::int64_t& member) {
  if (op_ == Op::Bind) rs_.SetParam(parameter, Value(member));
}

// --- Recordset -------------------------------------------------------------------------

Recordset::Recordset(Database* db) { SetDatabase(db); }

// An exception leaving a destructor would end the program, so errors from Close are swallowed. The
// detach comes last and keeps the database from holding a pointer to a destroyed object.
Recordset::~Recordset() {
  try {
    Close();
  } catch (...) {
  }
  if (db_) db_->DetachRecordset(this);
}

// The set is closed while db_ still names the old database, and only then re-registered. Passing
// the same database returns at once and leaves an open set open.
void Recordset::SetDatabase(Database* db) {
  if (db == db_) return;
  Close();
  if (db_) db_->DetachRecordset(this);
  db_ = db;
  if (db_) db_->AttachRecordset(this);
}

// Clears db_ without calling back into the database, so the destructor and SetDatabase later skip
// DetachRecordset.
void Recordset::DetachFromDatabase() {
  open_ = false;
  db_ = nullptr;
}

void Recordset::RequireOpen() const {
  if (!open_)
    throw DbError(errc::kInvalidOperation, "Operation is not supported for a closed record set.");
}

void Recordset::RequireCurrent() const {
  RequireOpen();
  if (!current_) throw DbError(errc::kNoCurrentRecord, "No current record.");
}

// Tries the whole name first, so a column whose own name holds a dot is still found.
// "[Parts].[Device Name]" loses its outer brackets, matches nothing, and is then split at the dot
// to give Device Name. Case is ignored, and -1 means not found.
int Recordset::FieldIndex(std::string_view column) const {
  std::string bare = StripBrackets(column);
  for (std::size_t i = 0; i < columns_.size(); ++i)
    if (IEquals(columns_[i].name, bare)) return static_cast<int>(i);
  // A qualified name ("Parts.ManufacturerID", "[Parts].[Device Name]") names its last part.
  auto parts = SplitOutsideBrackets(column, '.');
  if (parts.size() > 1) {
    std::string last = StripBrackets(parts.back());
    for (std::size_t i = 0; i < columns_.size(); ++i)
      if (IEquals(columns_[i].name, last)) return static_cast<int>(i);
  }
  return -1;
}

int Recordset::ColumnIndexOrThrow(std::string_view name) const {
  int i = FieldIndex(name);
  if (i < 0)
    throw DbError(errc::kItemNotFound, "Item not found in this collection (" + StripBrackets(name) +
                                           " in " + source_ + ").");
  return i;
}

// The SQL gets the quoted name from columns_, not the caller's text, so a name that isn't a column
// of the source throws before any SQL runs.
std::string Recordset::ResolveColumn(const std::string& name) const {
  return QuoteIdentifier(columns_[ColumnIndexOrThrow(name)].name);
}

// Replacing by name keeps one entry per parameter however often Bind runs; a second entry would
// add another equality to the WHERE clause.
void Recordset::SetParam(const std::string& name, Value value) {
  for (auto& p : params_)
    if (IEquals(p.first, name)) {
      p.second = std::move(value);
      return;
    }
  params_.emplace_back(name, std::move(value));
}

void Recordset::Open(std::optional<OpenType> type, const std::string& source) {
  if (!db_ || !db_->IsOpen()) throw DbError(errc::kNotOpen, "The database is not open.");
  if (open_) Close();
  std::string requested = source.empty() ? GetDefaultSQL() : source;
  // The source is resolved before source_ and columns_ change, but a set that was open has already
  // been closed by now if this fails.
  std::string canonical = db_->CanonicalName(requested);
  if (canonical.empty())
    throw DbError(errc::kItemNotFound,
                  "The database engine cannot find the input table or query '" +
                      StripBrackets(requested) + "'.");
  bool view = db_->QueryExists(canonical);
  OpenType t = type.value_or(GetDefaultType());
  if (t == OpenType::Table && view) throw DbError(errc::kInvalidOperation, "Invalid operation.");
  source_ = canonical;
  isView_ = view;
  type_ = t;
  // The Bind pass below searches columns_, so they must be in place first, and fields_ and dirty_
  // must match them in size because they share their indexes.
  columns_ = db_->Columns(canonical);
  fields_.assign(columns_.size(), Value());
  dirty_.assign(columns_.size(), false);
  bound_.clear();
  boundTypes_.clear();
  indexName_.clear();
  indexKeySql_.clear();
  editMode_ = EditMode::None;
  FieldExchange fx(*this, FieldExchange::Op::Bind);
  DoFieldExchange(fx);
  // MoveFirst requires an open set, so the flag is raised before the selection is known to work
  // and taken back in the handler.
  open_ = true;
  try {
    BuildSelection();
    MoveFirst();
  } catch (...) {
    open_ = false;
    SelectionChanged();
    throw;
  }
  SelectionChanged();
}

// Filter, sort and parameters are kept, so a later Open applies them again. It may be called on a
// closed set, and SelectionChanged runs then too.
void Recordset::Close() {
  open_ = false;
  current_ = false;
  editMode_ = EditMode::None;
  keys_.clear();
  rows_.clear();
  pos_ = -1;
  SelectionChanged();
}

// Runs Bind again so that current parameter values reach the new selection, then moves to the
// first record. A pending edit is dropped, and the current index of a table stays in force.
void Recordset::Requery() {
  RequireOpen();
  editMode_ = EditMode::None;
  bound_.clear();
  boundTypes_.clear();
  try {
    FieldExchange fx(*this, FieldExchange::Op::Bind);
    DoFieldExchange(fx);
    BuildSelection();
    MoveFirst();
  } catch (...) {
    SelectionChanged();
    throw;
  }
  SelectionChanged();
}

// Nulls the fields but leaves the members, the position and rowid_ alone; Delete and TableStep
// depend on the position surviving.
void Recordset::ClearCurrent() {
  current_ = false;
  std::fill(fields_.begin(), fields_.end(), Value());
  std::fill(dirty_.begin(), dirty_.end(), false);
}

void Recordset::BuildSelection() {
  keys_.clear();
  rows_.clear();
  pos_ = -1;
  tablePos_ = TablePos::Bof;
  ClearCurrent();
  // Table mode selects nothing in advance: TableStep queries for one row per move, without the
  // filter, sort or parameters.
  if (type_ == OpenType::Table) return;

  ColumnResolver resolve = [this](const std::string& n) { return ResolveColumn(n); };
  std::vector<Value> args;
  std::vector<Condition> parts{m_filter};
  for (const auto& [name, value] : params_) {
    // A parameter is applied as an equality on the column the database names for it, joined to the
    // filter by And. An empty filter drops out there.
    std::string column = db_->QueryParameterColumn(source_, name);
    if (column.empty())
      throw DbError(errc::kItemNotFound,
                    "Item not found in this collection (parameter " + name + ").");
    parts.push_back(Condition::Eq(column, value));
  }
  std::string where = Condition::And(parts).ToSql(resolve, args);

  std::string order;
  if (!Trim(m_sort).empty()) {
    // Splitting outside brackets lets a column name contain a comma. "[Device Name] DESC, ID"
    // becomes ORDER BY "Device Name" DESC, "ID".
    for (const std::string& item : SplitOutsideBrackets(m_sort, ',')) {
      std::string_view t = Trim(item);
      std::string dir;
      // The suffix includes its leading space and t must be longer than it, so a column simply
      // called Desc is not cut.
      auto ends = [&](std::string_view suffix) {
        return t.size() > suffix.size() && platform::IEndsWith(t, suffix);
      };
      if (ends(" DESC")) {
        dir = " DESC";
        t = Trim(t.substr(0, t.size() - 5));
      } else if (ends(" ASC")) {
        t = Trim(t.substr(0, t.size() - 4));
      }
      order += (order.empty() ? " ORDER BY " : ", ") + ResolveColumn(std::string(t)) + dir;
    }
  }
  std::string from = " FROM " + QuoteIdentifier(source_) + (where.empty() ? "" : " WHERE " + where);
  // A table is kept as rowids, with rowid as the last sort key so that rows equal in the sort have
  // a fixed order. A view offers no rowid to return by, so its rows are copied whole and later
  // changes don't show until Requery.
  if (!isView_) {
    std::string sql =
        "SELECT rowid" + from + (order.empty() ? " ORDER BY rowid" : order + ", rowid");
    auto s = db_->PrepareOnce(sql);
    s->Bind(args);
    while (s->Step()) keys_.push_back(s->Column(0).AsInt64());
  } else {
    auto s = db_->PrepareOnce("SELECT *" + from + order);
    s->Bind(args);
    while (s->Step()) {
      std::vector<Value> row;
      row.reserve(columns_.size());
      for (std::size_t i = 0; i < columns_.size(); ++i)
        row.push_back(s->Column(static_cast<int>(i)));
      rows_.push_back(std::move(row));
    }
  }
}

// Returns false if the row no longer exists and then changes nothing, leaving the caller to skip
// it or clear the record. The fields are filled by position, so columns_ must be in the order of
// SELECT *.
bool Recordset::LoadRow(std::int64_t rowid) {
  StatementScope s(db_->Prepare("SELECT * FROM " + QuoteIdentifier(source_) + " WHERE rowid = ?1"));
  s->Bind({Value(rowid)});
  if (!s->Step()) return false;
  for (std::size_t i = 0; i < columns_.size(); ++i) fields_[i] = s->Column(static_cast<int>(i));
  std::fill(dirty_.begin(), dirty_.end(), false);
  rowid_ = rowid;
  current_ = true;
  MembersFromFields();
  return true;
}

// A row selected as "rowid, key, *": the position in index order and the fields.
void Recordset::LoadFromStatement(Statement& s) {
  rowid_ = s.Column(0).AsInt64();
  // TableStep compares against this key to find the neighbouring row, so it has to be kept along
  // with rowid_.
  posKey_ = s.Column(1);
  for (std::size_t i = 0; i < columns_.size(); ++i) fields_[i] = s.Column(static_cast<int>(i + 2));
  std::fill(dirty_.begin(), dirty_.end(), false);
  current_ = true;
  MembersFromFields();
}

void Recordset::LoadMaterialized(std::size_t pos) {
  fields_ = rows_[pos];
  std::fill(dirty_.begin(), dirty_.end(), false);
  // The position stands in for a rowid here. It can't reach an UPDATE or DELETE, because CanUpdate
  // refuses views.
  rowid_ = static_cast<std::int64_t>(pos);
  current_ = true;
  MembersFromFields();
}

// Each pass uses a new FieldExchange so that its column counter starts afresh.
void Recordset::MembersFromFields() {
  FieldExchange fx(*this, FieldExchange::Op::Load);
  DoFieldExchange(fx);
}

void Recordset::FieldsFromMembers() {
  FieldExchange fx(*this, FieldExchange::Op::Store);
  DoFieldExchange(fx);
}

// pos_ runs from -1 (before the first) to n (after the last), and fromEnd starts from the outside
// position opposite the direction. With keys 10, 20, 30 and row 20 deleted, a step forward from
// position 0 fails to load position 1 and stops at position 2. If no row loads, pos_ ends just
// outside the list with no current record.
void Recordset::DynasetMove(int direction, bool fromEnd) {
  long long n = static_cast<long long>(isView_ ? rows_.size() : keys_.size());
  if (fromEnd) pos_ = direction > 0 ? -1 : n;
  if ((direction > 0 && pos_ >= n) || (direction < 0 && pos_ < 0)) return;  // already off the end
  ClearCurrent();
  for (pos_ += direction; pos_ >= 0 && pos_ < n; pos_ += direction) {
    if (isView_) {
      LoadMaterialized(static_cast<std::size_t>(pos_));
      return;
    }
    if (LoadRow(keys_[static_cast<std::size_t>(pos_)])) return;  // rows deleted since are skipped
  }
  pos_ = direction > 0 ? n : -1;
}

std::string Recordset::OrderKeySql() const {
  return indexKeySql_.empty() ? std::string("rowid") : indexKeySql_;
}

// Finds the neighbour by comparing with the current key and rowid, so it works even after the
// current row is deleted. With keys 5 (rowid 2), 5 (rowid 3) and 8 (rowid 1), a step forward from
// rowid 2 gives rowid 3, since rowid breaks the tie, and then rowid 1. Already being past the end
// in the direction of travel returns false without a query.
bool Recordset::TableStep(bool forward, bool fromEnd) {
  const std::string k = OrderKeySql();
  const std::string t = QuoteIdentifier(source_);
  const std::string asc = forward ? "" : " DESC";
  std::string where;
  std::vector<Value> args;
  if (!fromEnd) {
    // Going forward from before the first row is the same as starting at that end, so no WHERE
    // clause is needed; likewise backward from after the last.
    if (tablePos_ == TablePos::Bof) {
      if (!forward) return false;
      fromEnd = true;
    } else if (tablePos_ == TablePos::Eof) {
      if (forward) return false;
      fromEnd = true;
    }
  }
  if (!fromEnd) {
    // SQLite sorts nulls first, and a comparison with null is never true, so null keys need their
    // own conditions. Forward from a null key come the nulls with a higher rowid and then all
    // other keys; backward from a real key the nulls must be let in explicitly.
    if (posKey_.IsNull()) {
      where = forward ? " WHERE (" + k + " IS NULL AND rowid > ?1) OR " + k + " IS NOT NULL"
                      : " WHERE " + k + " IS NULL AND rowid < ?1";
      args = {Value(rowid_)};
    } else {
      where = forward
                  ? " WHERE " + k + " > ?1 OR (" + k + " = ?1 AND rowid > ?2)"
                  : " WHERE " + k + " < ?1 OR (" + k + " = ?1 AND rowid < ?2) OR " + k + " IS NULL";
      args = {posKey_, Value(rowid_)};
    }
  }
  // Both sort terms turn round together, so a backward step retraces the forward order exactly,
  // duplicates included.
  std::string sql = "SELECT rowid, " + k + ", * FROM " + t + where + " ORDER BY " + k + asc +
                    ", rowid" + asc + " LIMIT 1";
  StatementScope s(db_->Prepare(sql));
  s->Bind(args);
  if (!s->Step()) {
    ClearCurrent();
    tablePos_ = forward ? TablePos::Eof : TablePos::Bof;
    return false;
  }
  tablePos_ = TablePos::Row;
  LoadFromStatement(s.get());
  return true;
}

void Recordset::MoveFirst() {
  RequireOpen();
  // Any move drops a pending Edit or AddNew without saving it.
  editMode_ = EditMode::None;
  if (type_ == OpenType::Table) {
    emptyTable_ = !TableStep(true, true);
    if (emptyTable_) tablePos_ = TablePos::Eof;
    return;
  }
  DynasetMove(+1, true);
}

void Recordset::MoveLast() {
  RequireOpen();
  editMode_ = EditMode::None;
  if (type_ == OpenType::Table) {
    emptyTable_ = !TableStep(false, true);
    // A failed backward step leaves Bof. An empty table is set to Eof instead, so that with
    // emptyTable_ both IsEOF and IsBOF return true.
    if (emptyTable_) tablePos_ = TablePos::Eof;
    return;
  }
  DynasetMove(-1, true);
}

void Recordset::MoveNext() {
  RequireOpen();
  editMode_ = EditMode::None;
  if (type_ == OpenType::Table) {
    TableStep(true, false);
    return;
  }
  DynasetMove(+1, false);
}

void Recordset::MovePrev() {
  RequireOpen();
  editMode_ = EditMode::None;
  if (type_ == OpenType::Table) {
    TableStep(false, false);
    return;
  }
  DynasetMove(-1, false);
}

bool Recordset::IsEOF() const {
  RequireOpen();
  if (type_ == OpenType::Table) return tablePos_ == TablePos::Eof;
  long long n = static_cast<long long>(isView_ ? rows_.size() : keys_.size());
  return pos_ >= n;
}

bool Recordset::IsBOF() const {
  RequireOpen();
  if (type_ == OpenType::Table)
    return tablePos_ == TablePos::Bof || (tablePos_ == TablePos::Eof && emptyTable_);
  long long n = static_cast<long long>(isView_ ? rows_.size() : keys_.size());
  return pos_ < 0 || n == 0;
}

// Table mode counts the rows as they are now. Otherwise the count is the size of the held list,
// which still includes rows deleted since and grows with rows added through Update.
std::int64_t Recordset::GetRecordCount() {
  RequireOpen();
  if (type_ == OpenType::Table) {
    StatementScope s(db_->Prepare("SELECT count(*) FROM " + QuoteIdentifier(source_)));
    s->Bind({});
    return s->Step() ? s->Column(0).AsInt64() : 0;
  }
  return static_cast<std::int64_t>(isView_ ? rows_.size() : keys_.size());
}

bool Recordset::FindFirst(const Condition& condition) {
  RequireOpen();
  pos_ = -1;
  return FindNext(condition);
}

// Tests the held keys one by one from the position after the current one, so hits come in the sort
// order of the set. An empty condition accepts the next row that still exists.
bool Recordset::FindNext(const Condition& condition) {
  RequireOpen();
  if (type_ != OpenType::Dynaset || isView_)
    throw DbError(errc::kInvalidOperation, "Operation is not supported for this type of object.");
  editMode_ = EditMode::None;
  ColumnResolver resolve = [this](const std::string& n) { return ResolveColumn(n); };
  // Slot 0 is reserved for the rowid before ToSql appends the condition's values; the loop then
  // changes that slot alone.
  std::vector<Value> args{Value()};
  std::string where = condition.ToSql(resolve, args);
  std::string sql = "SELECT 1 FROM " + QuoteIdentifier(source_) + " WHERE rowid = ?" +
                    (where.empty() ? "" : " AND " + where);
  // The rowid placeholder comes first; the condition's placeholders follow it.
  long long n = static_cast<long long>(keys_.size());
  auto stmt = db_->PrepareOnce(sql);
  for (long long p = std::max<long long>(pos_ + 1, 0); p < n; ++p) {
    args[0] = Value(keys_[static_cast<std::size_t>(p)]);
    bool hit = false;
    {
      StatementScope s(*stmt);
      s->Bind(args);
      hit = s->Step();
    }
    if (hit && LoadRow(keys_[static_cast<std::size_t>(p)])) {
      pos_ = p;
      return true;
    }
  }
  return false;  // the position stays where it was, as after a failed find
}

// Reads fields_, not the members, so a member changed after Edit shows here only once Update has
// stored it. During AddNew the fields hold defaults and may be read without a current record.
const Value& Recordset::GetFieldValue(int index) const {
  RequireOpen();
  if (index < 0 || index >= static_cast<int>(columns_.size()))
    throw DbError(errc::kItemNotFound, "Item not found in this collection.");
  if (!current_ && editMode_ != EditMode::Add)
    throw DbError(errc::kNoCurrentRecord, "No current record.");
  return fields_[index];
}

const Value& Recordset::GetFieldValue(std::string_view column) const {
  RequireOpen();
  return GetFieldValue(ColumnIndexOrThrow(column));
}

// The column is marked dirty even if the value is the same as before, so Update writes it, unlike
// the member comparison in Store.
void Recordset::SetFieldValue(int index, Value value) {
  RequireOpen();
  if (editMode_ == EditMode::None)
    throw DbError(errc::kInvalidOperation, "Update or CancelUpdate without AddNew or Edit.");
  if (index < 0 || index >= static_cast<int>(columns_.size()))
    throw DbError(errc::kItemNotFound, "Item not found in this collection.");
  fields_[index] = std::move(value);
  dirty_[index] = true;
}

void Recordset::SetFieldValue(std::string_view column, Value value) {
  RequireOpen();
  SetFieldValue(ColumnIndexOrThrow(column), std::move(value));
}

std::vector<Recordset::BoundColumn> Recordset::GetBoundColumns() const {
  RequireOpen();
  std::vector<BoundColumn> out;
  for (std::size_t i = 0; i < bound_.size(); ++i)
    out.push_back({columns_[bound_[i]].name, boundTypes_[i]});
  return out;
}

bool Recordset::CanUpdate() const { return open_ && !isView_ && db_ && !db_->IsReadOnly(); }

void Recordset::AddNew() {
  RequireOpen();
  if (!CanUpdate())
    throw DbError(errc::kReadOnly, "Cannot update.  Database or object is read-only.");
  // AddNew overwrites the fields and members, so the current row is remembered for Update and
  // CancelUpdate to return to.
  savedCurrent_ = current_;
  savedRowid_ = rowid_;
  // The defaults are the baseline for Store: a member left at its default stays clean and its
  // column is left out of the INSERT.
  for (std::size_t i = 0; i < columns_.size(); ++i) fields_[i] = columns_[i].defaultValue;
  std::fill(dirty_.begin(), dirty_.end(), false);
  editMode_ = EditMode::Add;
  MembersFromFields();
}

// Reads nothing again: Update will compare the members with the fields as they were last loaded.
void Recordset::Edit() {
  RequireCurrent();
  if (!CanUpdate())
    throw DbError(errc::kReadOnly, "Cannot update.  Database or object is read-only.");
  std::fill(dirty_.begin(), dirty_.end(), false);
  editMode_ = EditMode::Edit;
}

void Recordset::Update() {
  RequireOpen();
  if (editMode_ == EditMode::None)
    throw DbError(errc::kInvalidOperation, "Update or CancelUpdate without AddNew or Edit.");
  // Must come before the SQL is built, as it sets the dirty flags that choose the columns.
  FieldsFromMembers();
  const std::string t = QuoteIdentifier(source_);
  std::vector<Value> args;
  if (editMode_ == EditMode::Add) {
    std::string cols, marks;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      if (!dirty_[i]) continue;
      // A counter left at 0 or null is numbered by the engine.
      if (columns_[i].autoIncrement && (fields_[i].IsNull() || fields_[i].AsInt64() == 0)) continue;
      cols += (cols.empty() ? "" : ", ") + QuoteIdentifier(columns_[i].name);
      marks += marks.empty() ? "?" : ", ?";
      args.push_back(fields_[i]);
    }
    // An INSERT with an empty column list isn't valid SQL, so a record without changes needs this
    // form.
    std::string sql = cols.empty() ? "INSERT INTO " + t + " DEFAULT VALUES"
                                   : "INSERT INTO " + t + " (" + cols + ") VALUES (" + marks + ")";
    {
      StatementScope s(db_->Prepare(sql));
      s->Bind(args).Run();
    }
    // Read straight after the INSERT, before another insert on the connection can replace it.
    lastInsertId_ = db_->LastInsertId();
    editMode_ = EditMode::None;
    if (type_ == OpenType::Dynaset) {
      // A set standing past its end must stay there. With two keys and pos_ 2, the new key takes
      // position 2, so pos_ moves to 3.
      bool atEnd = pos_ >= static_cast<long long>(keys_.size());
      keys_.push_back(lastInsertId_);
      if (atEnd) pos_ = static_cast<long long>(keys_.size());
    }
    // The record that was current before AddNew stays current.
    if (!(savedCurrent_ && LoadRow(savedRowid_))) ClearCurrent();
    return;
  }
  std::string sets;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (!dirty_[i]) continue;
    sets += (sets.empty() ? "" : ", ") + QuoteIdentifier(columns_[i].name) + " = ?";
    args.push_back(fields_[i]);
  }
  if (!sets.empty()) {
    // The rowid is bound last because its placeholder follows those of the SET list.
    args.push_back(Value(rowid_));
    StatementScope s(db_->Prepare("UPDATE " + t + " SET " + sets + " WHERE rowid = ?"));
    s->Bind(args).Run();
    // A changed integer key is the row's new rowid.
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      if (!dirty_[i] || !columns_[i].primaryKey) continue;
      std::int64_t moved = fields_[i].AsInt64();
      if (type_ == OpenType::Dynaset && pos_ >= 0 && pos_ < static_cast<long long>(keys_.size()))
        keys_[static_cast<std::size_t>(pos_)] = moved;
      rowid_ = moved;
    }
  }
  editMode_ = EditMode::None;
  // Reading the row back brings the values as the engine stored them into the fields and members.
  // It runs even when no column had changed.
  if (!LoadRow(rowid_)) ClearCurrent();
}

// Reloads the row from the table, which undoes changes to the members as well as the fields. After
// AddNew that is the remembered row, if there was one; Edit has already required a current record.
void Recordset::CancelUpdate() {
  RequireOpen();
  if (editMode_ == EditMode::None) return;
  bool wasAdd = editMode_ == EditMode::Add;
  editMode_ = EditMode::None;
  std::int64_t row = wasAdd ? savedRowid_ : rowid_;
  bool had = wasAdd ? savedCurrent_ : true;
  if (!(had && LoadRow(row))) ClearCurrent();
}

// The key stays in keys_, where later moves skip it because LoadRow fails. In Table mode rowid_
// and posKey_ survive, so the next step continues from the deleted row's place.
void Recordset::Delete() {
  RequireCurrent();
  if (!CanUpdate())
    throw DbError(errc::kReadOnly, "Cannot update.  Database or object is read-only.");
  editMode_ = EditMode::None;
  {
    StatementScope s(db_->Prepare("DELETE FROM " + QuoteIdentifier(source_) + " WHERE rowid = ?1"));
    s->Bind({Value(rowid_)}).Run();
  }
  // The position stays on the deleted row until the next move.
  ClearCurrent();
}

// Works on a closed set too, by resolving the default source. A view or an unknown name gives an
// empty list.
std::vector<IndexInfo> Recordset::GetIndexes() const {
  if (!db_ || !db_->IsOpen()) throw DbError(errc::kNotOpen, "The database is not open.");
  std::string source = open_ ? source_ : db_->CanonicalName(GetDefaultSQL());
  if (source.empty() || !db_->TableExists(source)) return {};
  return db_->Indexes(source);
}

void Recordset::SetCurrentIndex(const std::string& name) {
  RequireOpen();
  if (type_ != OpenType::Table)
    throw DbError(errc::kInvalidOperation, "Operation is not supported for this type of object.");
  for (const IndexInfo& info : GetIndexes()) {
    if (info.name != name) continue;  // index names are matched exactly
    indexName_ = info.name;
    // An index without key SQL of its own is ordered by its first column, with rowid breaking
    // ties.
    indexKeySql_ = !info.keySql.empty() ? info.keySql : QuoteIdentifier(info.columns.front());
    ClearCurrent();
    // The old posKey_ belongs to another order, so the position is reset; MoveNext then starts at
    // the first row of the new index.
    tablePos_ = TablePos::Bof;
    return;
  }
  throw DbError(errc::kItemNotFound, "'" + name + "' isn't an index in this table.");
}

// Picks the nearest match by sorting away from the key. With keys 3, 5 and 8, LessEqual 6 sorts
// downward and gives 5, while GreaterEqual 6 gives 8. Among duplicates the upward searches take
// the lowest rowid and the downward ones the highest. A null key finds nothing, as no comparison
// with null is true.
bool Recordset::Seek(SeekOp op, const Value& key) {
  RequireOpen();
  if (type_ != OpenType::Table || indexName_.empty())
    throw DbError(errc::kInvalidOperation, "Operation invalid without a current index.");
  editMode_ = EditMode::None;
  const std::string k = OrderKeySql();
  const char* cmp = "=";
  bool asc = true;
  switch (op) {
    case SeekOp::Equal:
      cmp = "=";
      break;
    case SeekOp::GreaterEqual:
      cmp = ">=";
      break;
    case SeekOp::Greater:
      cmp = ">";
      break;
    case SeekOp::LessEqual:
      cmp = "<=";
      asc = false;
      break;
    case SeekOp::Less:
      cmp = "<";
      asc = false;
      break;
  }
  const std::string dir = asc ? "" : " DESC";
  std::string sql = "SELECT rowid, " + k + ", * FROM " + QuoteIdentifier(source_) + " WHERE " + k +
                    " " + cmp + " ?1 ORDER BY " + k + dir + ", rowid" + dir + " LIMIT 1";
  StatementScope s(db_->Prepare(sql));
  s->Bind({key});
  if (!s->Step()) {
    ClearCurrent();
    // A failed search counts as past the end, so MovePrev would then go to the last row.
    tablePos_ = TablePos::Eof;
    return false;
  }
  tablePos_ = TablePos::Row;
  LoadFromStatement(s.get());
  return true;
}

}  // namespace platform::db
