/*
 * Converts database values between their stored kinds and the C++ types callers ask for. A Value
 * holds a null, an integer, a real or a text, and its As methods accept each kind, reading a null
 * as 0, empty text or the default date. Dates have no kind of their own: AsDate reads them from
 * text in the form that ToText writes.
 */
#include "platform/DbValue.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/NumberText.h"

namespace platform::db {

// Fixed-width fields with the largest unit first make text order the same as time order for
// four-digit years.
std::string DateTime::ToText() const {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute,
                second);
  return buf;
}

// Takes a date alone (the time is then 00:00:00), with hh:mm or with hh:mm:ss; 2024-03-05 07 is
// refused. out is written only on success, which AsDate relies on to keep its default.
bool DateTime::FromText(std::string_view text, DateTime& out) {
  auto digits = [&](std::size_t at, std::size_t n, int& v) {
    if (at + n > text.size()) return false;
    v = 0;
    for (std::size_t i = at; i < at + n; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      v = v * 10 + (text[i] - '0');
    }
    return true;
  };
  DateTime d;
  d.hour = d.minute = d.second = 0;
  // The size test has to come before text[4] and text[7] are read; digits checks its own range.
  if (!digits(0, 4, d.year) || text.size() < 10 || text[4] != '-' || !digits(5, 2, d.month) ||
      text[7] != '-' || !digits(8, 2, d.day))
    return false;
  if (text.size() > 10) {
    if ((text[10] != ' ' && text[10] != 'T') || text.size() < 16 || !digits(11, 2, d.hour) ||
        text[13] != ':' || !digits(14, 2, d.minute))
      return false;
    if (text.size() > 16) {
      if (text.size() < 19 || text[16] != ':' || !digits(17, 2, d.second)) return false;
      // Fractions of a second are accepted and dropped.
      if (text.size() > 19 && text[19] != '.') return false;
    }
  }
  if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31 || d.hour > 23 || d.minute > 59 ||
      d.second > 59)
    return false;
  out = d;
  return true;
}

DateTime DateTime::Now() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  DateTime d;
  d.year = tm.tm_year + 1900;
  d.month = tm.tm_mon + 1;
  d.day = tm.tm_mday;
  d.hour = tm.tm_hour;
  d.minute = tm.tm_min;
  d.second = tm.tm_sec;
  return d;
}

std::int64_t Value::AsInt64() const {
  switch (kind()) {
    case Kind::Null:
      return 0;
    case Kind::Integer:
      return std::get<std::int64_t>(v_);
    case Kind::Real: {
      double d = std::get<double>(v_);
      if (std::isnan(d)) return 0;
      // Casting a double outside the 64-bit range is undefined, so values close to the limits or
      // beyond them are clamped first.
      if (d >= 9.2e18) return INT64_MAX;
      if (d <= -9.2e18) return INT64_MIN;
      return static_cast<std::int64_t>(d);
    }
    case Kind::Text: {
      const std::string& s = std::get<std::string>(v_);
      const char* p = s.c_str();
      char* end = nullptr;
      long long v = std::strtoll(p, &end, 10);
      // strtoll stops at the point, so the whole text is read again as a double: 2.9 gives 2,
      // while 12abc stays 12 and text without a leading number gives 0.
      if (end != p && (*end == '.' || *end == 'e' || *end == 'E'))
        return Value(ParseDouble(s)).AsInt64();
      return v;
    }
  }
  return 0;
}

double Value::AsDouble() const {
  switch (kind()) {
    case Kind::Null:
      return 0;
    case Kind::Integer:
      return static_cast<double>(std::get<std::int64_t>(v_));
    case Kind::Real:
      return std::get<double>(v_);
    case Kind::Text:
      return ParseDouble(std::get<std::string>(v_));
  }
  return 0;
}

std::string Value::AsText() const {
  switch (kind()) {
    case Kind::Null:
      return {};
    case Kind::Integer:
      return std::to_string(std::get<std::int64_t>(v_));
    case Kind::Real:
      return FormatC("%.15g", std::get<double>(v_));
    case Kind::Text:
      return std::get<std::string>(v_);
  }
  return {};
}

DateTime Value::AsDate() const {
  DateTime d;
  if (kind() == Kind::Text) DateTime::FromText(std::get<std::string>(v_), d);
  return d;
}

// Two integers are compared as integers, because a double can't tell 9007199254740993 from
// 9007199254740992. A number and a text are never equal, even 1 and "1".
bool Value::operator==(const Value& other) const {
  Kind a = kind(), b = other.kind();
  if ((a == Kind::Integer || a == Kind::Real) && (b == Kind::Integer || b == Kind::Real)) {
    if (a == Kind::Integer && b == Kind::Integer)
      return std::get<std::int64_t>(v_) == std::get<std::int64_t>(other.v_);
    return AsDouble() == other.AsDouble();
  }
  return v_ == other.v_;
}

}  // namespace platform::db
