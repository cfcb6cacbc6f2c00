#pragma once
// Record sets over a table or a stored query of a Database.
//
// A dynaset selects the rows of its source under its filter and sort when it is opened (or
// requeried) and fetches each row's current values as the set moves; rows added through
// the set join its end. A table-type set walks a whole table in the order of its current
// index and can seek on it. Derived classes bind columns to members in DoFieldExchange;
// the members are filled after every move and written back by Update.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/DbCondition.h"
#include "platform/Database.h"

namespace platform::db {

enum class OpenType { Dynaset, Table };
enum class EditMode { None, Edit, Add };
enum class SeekOp { Equal, GreaterEqual, Greater, LessEqual, Less };

class Recordset;

// Passed to DoFieldExchange; each call binds one column (named as in the record set's column
// lists, bracketed or bare) to one member.
class FieldExchange {
 public:
  enum class Op { Bind, Load, Store };

  void Long(const char* column, std::int64_t& member);
  void Int(const char* column, int& member);
  void Byte(const char* column, std::uint8_t& member);
  void Bool(const char* column, bool& member);
  void Double(const char* column, double& member);
  void Text(const char* column, std::string& member);
  void Date(const char* column, DateTime& member);
  // A parameter of a stored query (after the columns).
  void LongParam(const char* parameter, std::int64_t& member);

  Op op() const { return op_; }

 private:
  friend class Recordset;
  FieldExchange(Recordset& rs, Op op) : rs_(rs), op_(op) {}
  void Exchange(const char* column, FieldType type, Value& v);
  Recordset& rs_;
  Op op_;
  int next_ = 0;
};

class Recordset {
 public:
  explicit Recordset(Database* db = nullptr);
  virtual ~Recordset();
  Recordset(const Recordset&) = delete;
  Recordset& operator=(const Recordset&) = delete;

  // The table or stored query the set reads when opened without a source.
  virtual std::string GetDefaultSQL() const { return defaultSource_; }
  void SetDefaultSource(std::string source) { defaultSource_ = std::move(source); }
  // Binds columns and parameters to members; the base binds nothing.
  virtual void DoFieldExchange(FieldExchange&) {}
  virtual OpenType GetDefaultType() const { return OpenType::Dynaset; }

  void SetDatabase(Database* db);
  Database* GetDatabase() const { return db_; }

  // Filter and sort used by the next Open or Requery. The sort is a list of column names,
  // each optionally followed by ASC or DESC ("[Device Name]", "name DESC, id").
  Condition m_filter;
  std::string m_sort;

  // Opens on the default source (or the given table or stored query). Throws DbError when
  // the database is not open, the source or a bound column is missing, or a table-type
  // open is asked of a stored query.
  void Open(std::optional<OpenType> type = std::nullopt, const std::string& source = {});
  void Close();
  bool IsOpen() const { return open_; }
  OpenType GetType() const { return type_; }
  // Selects again under the current filter, sort and parameters; positions on the first row.
  void Requery();
  const std::string& GetSourceName() const { return source_; }

  // Query parameters (for a stored query that declares them).
  void SetParam(const std::string& name, Value value);

  // Movement. BOF and EOF are both true on an empty selection.
  void MoveFirst();
  void MoveNext();
  void MovePrev();
  void MoveLast();
  bool IsEOF() const;
  bool IsBOF() const;
  bool HasCurrent() const { return current_; }
  std::int64_t GetRecordCount();

  // Finds the first row of a dynaset that meets a condition, from the first row on.
  bool FindFirst(const Condition& condition);
  // The next such row after the current one.
  bool FindNext(const Condition& condition);

  // Fields of the current row (or of the row being added or edited).
  int GetFieldCount() const { return static_cast<int>(columns_.size()); }
  const std::vector<ColumnInfo>& GetColumns() const { return columns_; }
  // The columns DoFieldExchange bound when the set was opened, in exchange order, each with
  // the type of its member (Long, Integer, Byte, Boolean, Double, DateTime or Text).
  struct BoundColumn {
    std::string name;  // as the source spells it
    FieldType type;
  };
  std::vector<BoundColumn> GetBoundColumns() const;
  int FieldIndex(std::string_view column) const;  // -1 when the set has no such column
  const Value& GetFieldValue(std::string_view column) const;
  const Value& GetFieldValue(int index) const;
  void SetFieldValue(std::string_view column, Value value);
  void SetFieldValue(int index, Value value);
  std::int64_t GetLong(std::string_view column) const { return GetFieldValue(column).AsInt64(); }
  double GetDouble(std::string_view column) const { return GetFieldValue(column).AsDouble(); }
  std::string GetText(std::string_view column) const { return GetFieldValue(column).AsText(); }
  bool GetBool(std::string_view column) const { return GetFieldValue(column).AsBool(); }

  // Editing. AddNew fills the fields (and bound members) with a new row's defaults; Edit
  // keeps the current row's values. Update writes the fields that changed as one statement.
  void AddNew();
  void Edit();
  void Update();
  void CancelUpdate();
  void Delete();
  EditMode GetEditMode() const { return editMode_; }
  bool CanUpdate() const;
  // Key (rowid) of the row the last Update of an AddNew inserted; -1 before any.
  std::int64_t GetLastInsertId() const { return lastInsertId_; }
  // Key of the current row; -1 when there is none.
  std::int64_t GetRowKey() const { return current_ ? rowid_ : -1; }

  // Indexes of a table-type set.
  std::vector<IndexInfo> GetIndexes() const;
  // Makes an index current (exact name, letter case counts); throws kItemNotFound.
  void SetCurrentIndex(const std::string& name);
  const std::string& GetCurrentIndex() const { return indexName_; }
  // Seeks the first row, in index order, whose key compares with the value; on success
  // the set is positioned there (later moves follow index order), else it has no row.
  bool Seek(SeekOp op, const Value& key);

 protected:
  // Called after every Open and Requery, whether it succeeded or threw, and after every
  // Close (the database's own Close among them), so that a view over the selected rows can
  // follow the set. The set is on its first row when it has one.
  virtual void SelectionChanged() {}

 private:
  friend class FieldExchange;
  friend class Database;

  std::string ResolveColumn(const std::string& name) const;  // quoted identifier
  int ColumnIndexOrThrow(std::string_view name) const;
  void RequireOpen() const;
  void RequireCurrent() const;
  void BuildSelection();
  bool LoadRow(std::int64_t rowid);
  void LoadMaterialized(std::size_t pos);
  void LoadFromStatement(Statement& s);
  void ClearCurrent();
  void MembersFromFields();
  void FieldsFromMembers();
  void DynasetMove(int direction, bool fromEnd);
  bool TableStep(bool forward, bool fromEnd);
  std::string OrderKeySql() const;
  void DetachFromDatabase();

  Database* db_ = nullptr;
  std::string defaultSource_;
  std::string source_;  // canonical name
  bool isView_ = false;
  bool open_ = false;
  OpenType type_ = OpenType::Dynaset;
  std::vector<ColumnInfo> columns_;
  std::vector<int> bound_;  // column index of each bound member, in exchange order
  std::vector<FieldType> boundTypes_;
  std::vector<std::pair<std::string, Value>> params_;

  // Dynaset over a table: row keys in selection order; over a query: the rows themselves.
  std::vector<std::int64_t> keys_;
  std::vector<std::vector<Value>> rows_;
  long long pos_ = -1;  // -1 before the first, size() past the last

  // Table type: current index and the key of the current position.
  std::string indexName_;
  std::string indexKeySql_;
  Value posKey_;
  enum class TablePos { Bof, Row, Eof } tablePos_ = TablePos::Bof;
  bool emptyTable_ = false;

  bool current_ = false;
  std::int64_t rowid_ = -1;
  std::vector<Value> fields_;
  std::vector<bool> dirty_;
  EditMode editMode_ = EditMode::None;
  std::int64_t lastInsertId_ = -1;
  bool savedCurrent_ = false;  // the row current before AddNew
  std::int64_t savedRowid_ = -1;
};

}  // namespace platform::db
