/*
 * Builds search conditions as trees of constant nodes and renders a tree in two notations. The
 * factories make the leaves, and Join and Not combine them. ToSql walks a tree to produce SQL with
 * ? placeholders and appends the values to a list in the same left-to-right order, while Describe
 * produces old-engine text with the values in line. A Condition without a node means no
 * restriction: it renders as empty text, and the combining methods drop it.
 */
#include "platform/DbCondition.h"

namespace platform::db {

// The kind decides which fields count. Compare, Like and Literal hold one entry in values, In
// holds any number, and IsNull and IsNotNull use the column alone. Not holds one entry in parts;
// And and Or hold at least two, because Join builds no smaller node.
struct Condition::Node {
  enum class Kind { Compare, Like, Literal, IsNull, IsNotNull, In, And, Or, Not } kind;
  std::string op;      // for Compare; for Literal "prefix" or "contains"
  bool upper = false;  // for Compare: both sides folded to upper case
  std::string column;
  std::vector<Value> values;
  std::vector<Condition> parts;
};

namespace {

Condition::Node MakeNode(Condition::Node::Kind kind) {
  Condition::Node n{kind, {}, false, {}, {}, {}};
  return n;
}

std::string DescribeValue(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Null:
      return "Null";
    case Value::Kind::Text:
      return QuoteText(v.AsText());
    default:
      return v.AsText();
  }
}

// A text whose every character matches itself in an SQL LIKE pattern with a backslash escape.
std::string EscapeLikeText(std::string_view text) {
  std::string out;
  for (char c : text) {
    // The backslash is escaped too, or one in the text would act on the character after it: 5%_a
    // becomes 5\%\_a.
    if (c == '%' || c == '_' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

// The same for the old engine's patterns, where a bracketed character is literal.
std::string EscapeOldLikeText(std::string_view text) {
  std::string out;
  for (char c : text) {
    // A closing bracket needs no wrapping once the opening one is literal: a[1]* becomes
    // a[[]1][*].
    if (c == '*' || c == '?' || c == '#' || c == '[') {
      out += '[';
      out += c;
      out += ']';
    } else {
      out += c;
    }
  }
  return out;
}

std::string DescribeColumn(const std::string& c) {
  if (!c.empty() && c.front() == '[') return c;
  if (c.find(' ') != std::string::npos) return "[" + c + "]";
  return c;
}

}  // namespace

std::string QuoteText(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    out += c;
    if (c == '\'') out += '\'';
  }
  out += "'";
  return out;
}

std::string QuoteIdentifier(std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    out += c;
    // A doubled quote stays part of the name, so a name can't end its own quoting early: a"b
    // becomes "a""b".
    if (c == '"') out += '"';
  }
  out += "\"";
  return out;
}

// Trims the outer spaces first, then removes at most one pair of brackets, so spaces inside the
// brackets survive.
std::string StripBrackets(std::string_view name) {
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  if (name.size() >= 2 && name.front() == '[' && name.back() == ']')
    name = name.substr(1, name.size() - 2);
  return std::string(name);
}

// Swaps the wildcards and escapes the characters that are special in SQL but not here, so A?_*
// becomes A_\_%. The result depends on the ESCAPE clause that ToSql adds.
std::string LikePatternToSql(std::string_view pattern) {
  std::string out;
  for (char c : pattern) {
    switch (c) {
      case '*':
        out += '%';
        break;
      case '?':
        out += '_';
        break;
      case '%':
      case '_':
      case '\\':
        out += '\\';
        out += c;
        break;
      default:
        out += c;
    }
  }
  return out;
}

#define ZX_COMPARE(NAME, OP)                                      \
  Condition Condition::NAME(std::string column, Value value) {    \
    Node n = MakeNode(Node::Kind::Compare);                       \
    n.op = OP;                                                    \
    n.column = std::move(column);                                 \
    n.values.push_back(std::move(value));                         \
    return Condition(std::make_shared<const Node>(std::move(n))); \
  }
ZX_COMPARE(Eq, "=")
ZX_COMPARE(Ne, "<>")
ZX_COMPARE(Lt, "<")
ZX_COMPARE(Le, "<=")
ZX_COMPARE(Gt, ">")
ZX_COMPARE(Ge, ">=")
#undef ZX_COMPARE

namespace {

// With upper set, ToSql folds both the column and the text. GeUpper with b and LtUpper with c
// together keep Bolt and bolt, as BOLT lies between B and C, but not Cap.
Condition::Node UpperCompare(const char* op, std::string column, std::string text) {
  Condition::Node n = MakeNode(Condition::Node::Kind::Compare);
  n.op = op;
  n.upper = true;
  n.column = std::move(column);
  n.values.emplace_back(std::move(text));
  return n;
}

}  // namespace

Condition Condition::GeUpper(std::string column, std::string text) {
  return Condition(
      std::make_shared<const Node>(UpperCompare(">=", std::move(column), std::move(text))));
}

Condition Condition::LtUpper(std::string column, std::string text) {
  return Condition(
      std::make_shared<const Node>(UpperCompare("<", std::move(column), std::move(text))));
}

Condition Condition::Like(std::string column, std::string pattern) {
  Node n = MakeNode(Node::Kind::Like);
  n.column = std::move(column);
  n.values.emplace_back(std::move(pattern));
  return Condition(std::make_shared<const Node>(std::move(n)));
}

namespace {

// The text is stored raw because ToSql and Describe escape it differently. Both test op for
// "prefix" and treat anything else as contains.
Condition::Node LiteralNode(const char* op, std::string column, std::string text) {
  Condition::Node n = MakeNode(Condition::Node::Kind::Literal);
  n.op = op;
  n.column = std::move(column);
  n.values.emplace_back(std::move(text));
  return n;
}

}  // namespace

Condition Condition::StartsWith(std::string column, std::string text) {
  return Condition(
      std::make_shared<const Node>(LiteralNode("prefix", std::move(column), std::move(text))));
}

Condition Condition::Contains(std::string column, std::string text) {
  return Condition(
      std::make_shared<const Node>(LiteralNode("contains", std::move(column), std::move(text))));
}

Condition Condition::IsNull(std::string column) {
  Node n = MakeNode(Node::Kind::IsNull);
  n.column = std::move(column);
  return Condition(std::make_shared<const Node>(std::move(n)));
}

Condition Condition::IsNotNull(std::string column) {
  Node n = MakeNode(Node::Kind::IsNotNull);
  n.column = std::move(column);
  return Condition(std::make_shared<const Node>(std::move(n)));
}

Condition Condition::In(std::string column, std::vector<Value> values) {
  Node n = MakeNode(Node::Kind::In);
  n.column = std::move(column);
  n.values = std::move(values);
  return Condition(std::make_shared<const Node>(std::move(n)));
}

// And over a, an empty condition and (b AND c) gives one node with the parts a, b and c. If no
// part is left the result is empty, and a single part is returned without a wrapper. Empty parts
// are dropped under Or as well: a OR nothing is just a, not every row.
Condition Condition::Join(bool isAnd, std::vector<Condition> parts) {
  const Node::Kind kind = isAnd ? Node::Kind::And : Node::Kind::Or;
  std::vector<Condition> kept;
  for (auto& p : parts) {
    if (p.IsEmpty()) continue;
    // Merging needs the same kind, as a AND (b OR c) must keep its grouping. The inner parts are
    // copied because the node is const and may be shared.
    if (p.node_->kind == kind)  // (a AND b) AND c is a AND b AND c
      kept.insert(kept.end(), p.node_->parts.begin(), p.node_->parts.end());
    else
      kept.push_back(std::move(p));
  }
  if (kept.empty()) return Condition();
  if (kept.size() == 1) return kept.front();
  Node n = MakeNode(kind);
  n.parts = std::move(kept);
  return Condition(std::make_shared<const Node>(std::move(n)));
}

Condition Condition::And(std::vector<Condition> parts) { return Join(true, std::move(parts)); }

Condition Condition::Or(std::vector<Condition> parts) { return Join(false, std::move(parts)); }

Condition Condition::Not(Condition part) {
  // No restriction stays no restriction; a wrapper would render as (NOT ) with nothing to negate.
  if (part.IsEmpty()) return part;
  Node n = MakeNode(Node::Kind::Not);
  n.parts.push_back(std::move(part));
  return Condition(std::make_shared<const Node>(std::move(n)));
}

// params is appended to, not cleared, so a caller can first put in values for earlier
// placeholders. The placeholders are unnumbered, which ties the order of params to the order of
// the text. Eq on A with 1 and In on B with 2 and 3, joined by And, give (("A" = ?) AND ("B" IN
// (?, ?))) with 1, 2, 3 if resolve quotes the names.
std::string Condition::ToSql(const ColumnResolver& resolve, std::vector<Value>& params) const {
  if (!node_) return {};
  const Node& n = *node_;
  switch (n.kind) {
    case Node::Kind::Compare:
      // A comparison with Null is never true, as in the old engine; "= Null" is kept as written.
      params.push_back(n.values.front());
      // SQLite's upper() folds ASCII letters only; the binary collation then orders by code.
      if (n.upper) return "(upper(" + resolve(n.column) + ") COLLATE BINARY " + n.op + " upper(?))";
      return "(" + resolve(n.column) + " " + n.op + " ?)";
    case Node::Kind::Like:
      params.emplace_back(LikePatternToSql(n.values.front().AsText()));
      return "(" + resolve(n.column) + " LIKE ? ESCAPE '\\')";
    case Node::Kind::Literal: {
      // The text is escaped before the wildcards are added, so just the added % signs match
      // freely: contains 5% binds %5\%%.
      const std::string text = EscapeLikeText(n.values.front().AsText());
      params.emplace_back(n.op == "prefix" ? text + "%" : "%" + text + "%");
      return "(" + resolve(n.column) + " LIKE ? ESCAPE '\\')";
    }
    case Node::Kind::IsNull:
      return "(" + resolve(n.column) + " IS NULL)";
    case Node::Kind::IsNotNull:
      return "(" + resolve(n.column) + " IS NOT NULL)";
    case Node::Kind::In: {
      // Nothing is in an empty list, so the test is false for every row, and a Not around it is
      // true for every row.
      if (n.values.empty()) return "(0)";
      std::string s = "(" + resolve(n.column) + " IN (";
      for (std::size_t i = 0; i < n.values.size(); ++i) {
        if (i) s += ", ";
        s += "?";
        params.push_back(n.values[i]);
      }
      return s + "))";
    }
    case Node::Kind::And:
    case Node::Kind::Or: {
      std::string s = "(";
      for (std::size_t i = 0; i < n.parts.size(); ++i) {
        if (i) s += n.kind == Node::Kind::And ? " AND " : " OR ";
        s += n.parts[i].ToSql(resolve, params);
      }
      return s + ")";
    }
    case Node::Kind::Not:
      return "(NOT " + n.parts.front().ToSql(resolve, params) + ")";
  }
  return {};
}

// Needs no resolver, so columns appear as the caller named them, bracketed where they hold a
// space. StartsWith on Device Name with 5* gives ([Device Name] LIKE '5[*]*').
std::string Condition::Describe() const {
  if (!node_) return {};
  const Node& n = *node_;
  switch (n.kind) {
    case Node::Kind::Compare:
      if (n.upper)
        return "(UCase(" + DescribeColumn(n.column) + ") " + n.op + " UCase(" +
               DescribeValue(n.values.front()) + "))";
      return "(" + DescribeColumn(n.column) + " " + n.op + " " + DescribeValue(n.values.front()) +
             ")";
    case Node::Kind::Like:
      return "(" + DescribeColumn(n.column) + " LIKE " + DescribeValue(n.values.front()) + ")";
    case Node::Kind::Literal: {
      const std::string text = EscapeOldLikeText(n.values.front().AsText());
      return "(" + DescribeColumn(n.column) + " LIKE " +
             QuoteText(n.op == "prefix" ? text + "*" : "*" + text + "*") + ")";
    }
    case Node::Kind::IsNull:
      return "(" + DescribeColumn(n.column) + " IS NULL)";
    case Node::Kind::IsNotNull:
      return "(" + DescribeColumn(n.column) + " IS NOT NULL)";
    case Node::Kind::In: {
      std::string s = "(" + DescribeColumn(n.column) + " IN (";
      for (std::size_t i = 0; i < n.values.size(); ++i)
        s += (i ? ", " : "") + DescribeValue(n.values[i]);
      return s + "))";
    }
    case Node::Kind::And:
    case Node::Kind::Or: {
      std::string s;
      for (std::size_t i = 0; i < n.parts.size(); ++i) {
        if (i) s += n.kind == Node::Kind::And ? " AND " : " OR ";
        s += n.parts[i].Describe();
      }
      return "(" + s + ")";
    }
    case Node::Kind::Not:
      return "(NOT " + n.parts.front().Describe() + ")";
  }
  return {};
}

}  // namespace platform::db
