#pragma once
// Record-set filters built from structured conditions. A condition names columns (bare,
// bracketed or table-qualified, as the old filter texts did) and carries its values; when a
// record set opens, the names are checked against the set's columns and every value
// becomes a bound parameter. No value is ever pasted into SQL text.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/DbValue.h"

namespace platform::db {

// Maps a column name as written by a caller to the quoted SQL identifier of a column of
// the record set's source; throws DbError(kItemNotFound) for a name the source lacks.
using ColumnResolver = std::function<std::string(const std::string&)>;

class Condition {
 public:
  // The empty condition selects every row.
  Condition() = default;

  static Condition Eq(std::string column, Value value);
  static Condition Ne(std::string column, Value value);
  static Condition Lt(std::string column, Value value);
  static Condition Le(std::string column, Value value);
  static Condition Gt(std::string column, Value value);
  static Condition Ge(std::string column, Value value);
  // The column's text and the value compared with every ASCII letter of both taken in upper
  // case, in character-code order: "_x" >= "Z", "alpha2" < "B". A text column's own collation
  // folds to lower case, which would put "_" below every letter.
  static Condition GeUpper(std::string column, std::string text);
  static Condition LtUpper(std::string column, std::string text);
  // LIKE with the old engine's wildcards: "*" any run of characters, "?" one character.
  // "%" and "_" match themselves. Letter case is ignored.
  static Condition Like(std::string column, std::string pattern);
  // The column's text begins with, or contains, the text; every character of it is literal
  // ("*", "?", "%", "_", "[" and quotes match themselves) and letter case is ignored.
  static Condition StartsWith(std::string column, std::string text);
  static Condition Contains(std::string column, std::string text);
  static Condition IsNull(std::string column);
  static Condition IsNotNull(std::string column);
  static Condition In(std::string column, std::vector<Value> values);

  // Joins; an empty operand drops out ("a AND empty" is "a").
  static Condition And(std::vector<Condition> parts);
  static Condition Or(std::vector<Condition> parts);
  static Condition Not(Condition part);
  friend Condition operator&&(Condition a, Condition b) {
    return And({std::move(a), std::move(b)});
  }
  friend Condition operator||(Condition a, Condition b) { return Or({std::move(a), std::move(b)}); }
  friend Condition operator!(Condition a) { return Not(std::move(a)); }

  bool IsEmpty() const { return node_ == nullptr; }

  // SQL text with "?" placeholders; the values are appended to params in placeholder order.
  std::string ToSql(const ColumnResolver& resolve, std::vector<Value>& params) const;

  // A readable form in the old filter notation ("(Name = 'O''Brien') AND (id > 3)"), for
  // tests and diagnostics only; it is never executed.
  std::string Describe() const;

  struct Node;

 private:
  explicit Condition(std::shared_ptr<const Node> node) : node_(std::move(node)) {}
  static Condition Join(bool isAnd, std::vector<Condition> parts);
  std::shared_ptr<const Node> node_;
};

// A text value as the old filter texts quoted it: in single quotes, inner quotes doubled.
std::string QuoteText(std::string_view text);

// Turns an old LIKE pattern ("*amp*", "LM?41") into an SQL LIKE pattern with "\" as its
// escape character.
std::string LikePatternToSql(std::string_view pattern);

// A column or table name as a quoted SQL identifier ("Device Name" -> "\"Device Name\"").
std::string QuoteIdentifier(std::string_view name);

// Strips one pair of enclosing brackets ("[Device Name]" -> "Device Name").
std::string StripBrackets(std::string_view name);

}  // namespace platform::db
