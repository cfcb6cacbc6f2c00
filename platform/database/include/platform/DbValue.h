#pragma once
// Values that travel between the record-set layer and SQLite: null, 64-bit integer, double
// or UTF-8 text. Dates are stored as text in the form "YYYY-MM-DD HH:MM:SS".
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace platform::db {

// Error codes of the record-set layer. The numbers are the ones the callers of the old
// database engine test for, so code that looked for "item not found" keeps working.
namespace errc {
inline constexpr int kGeneric = 3000;
inline constexpr int kTableExists = 3010;
inline constexpr int kNoCurrentRecord = 3021;
inline constexpr int kDuplicateKey = 3022;
inline constexpr int kFileNotFound = 3024;
inline constexpr int kReadOnly = 3027;
inline constexpr int kFieldExists = 3191;
inline constexpr int kInvalidOperation = 3219;
inline constexpr int kLocked = 3260;
inline constexpr int kItemNotFound = 3265;
inline constexpr int kNotNull = 3314;
inline constexpr int kNotADatabase = 3343;
inline constexpr int kNotOpen = 3420;
}  // namespace errc

// A database failure: an error code and a description fit for a message box. Descriptions
// never carry bound values.
class DbError : public std::runtime_error {
 public:
  DbError(int code, const std::string& description)
      : std::runtime_error(description), code_(code) {}
  int code() const { return code_; }
  std::string description() const { return what(); }

 private:
  int code_;
};

// Date and time of a Date/Time column. The zero date is the day count origin of the old
// engine, 30 December 1899 at midnight.
struct DateTime {
  int year = 1899;
  int month = 12;
  int day = 30;
  int hour = 0;
  int minute = 0;
  int second = 0;

  // "YYYY-MM-DD HH:MM:SS".
  std::string ToText() const;
  // Reads "YYYY-MM-DD", "YYYY-MM-DD HH:MM" or "YYYY-MM-DD HH:MM:SS" (also with a "T");
  // false for anything else, leaving out unchanged.
  static bool FromText(std::string_view text, DateTime& out);
  static DateTime Now();
  bool operator==(const DateTime&) const = default;
};

class Value {
 public:
  enum class Kind { Null, Integer, Real, Text };

  Value() = default;
  Value(std::int64_t v) : v_(v) {}
  Value(int v) : v_(static_cast<std::int64_t>(v)) {}
  Value(long long v) : v_(static_cast<std::int64_t>(v)) {}
  Value(unsigned v) : v_(static_cast<std::int64_t>(v)) {}
  Value(bool v) : v_(static_cast<std::int64_t>(v ? 1 : 0)) {}
  Value(double v) : v_(v) {}
  Value(std::string v) : v_(std::move(v)) {}
  Value(std::string_view v) : v_(std::string(v)) {}
  Value(const char* v) : v_(std::string(v)) {}
  Value(const DateTime& v) : v_(v.ToText()) {}

  Kind kind() const { return static_cast<Kind>(v_.index()); }
  bool IsNull() const { return kind() == Kind::Null; }

  // Conversions as the old engine made them for a bound member: null gives 0, "" or the
  // zero date; text gives its leading number; a double is truncated toward zero.
  std::int64_t AsInt64() const;
  double AsDouble() const;
  bool AsBool() const { return AsInt64() != 0 || (kind() == Kind::Real && AsDouble() != 0); }
  std::string AsText() const;
  DateTime AsDate() const;

  // Same kind and value; an integer and a double of equal value are equal.
  bool operator==(const Value& other) const;

 private:
  std::variant<std::monostate, std::int64_t, double, std::string> v_;
};

}  // namespace platform::db
