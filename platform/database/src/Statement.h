#pragma once
// A prepared sqlite3 statement with Value binding. Internal to the record-set layer.
#include <sqlite3.h>

#include <string>
#include <vector>

#include "platform/Database.h"

namespace platform::db {

class Statement {
 public:
  Statement(Database& db, const std::string& sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Resets the statement and binds the values to ?1, ?2, ...
  Statement& Bind(const std::vector<Value>& values);
  // True when a row is ready; false when done. Throws DbError on failure.
  bool Step();
  // Steps to the end; for statements that return no rows.
  void Run() {
    while (Step()) {
    }
  }
  int ColumnCount() const { return sqlite3_column_count(stmt_); }
  Value Column(int i) const;
  std::string ColumnName(int i) const;
  void Reset();

 private:
  Database& db_;
  sqlite3_stmt* stmt_ = nullptr;
  std::string sql_;
};

// Resets a cached statement when the scope ends, so it holds no read lock.
class StatementScope {
 public:
  explicit StatementScope(Statement& s) : s_(s) {}
  ~StatementScope() { s_.Reset(); }
  Statement* operator->() { return &s_; }
  Statement& get() { return s_; }

 private:
  Statement& s_;
};

}  // namespace platform::db
