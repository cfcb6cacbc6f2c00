/*
 * Writes each callback as one line of text and plays such text back as callbacks. While a Recorder
 * lives, its own table stands in for the registered one, and the C_ functions pass their lines
 * through g_active to Append; the destructor puts the earlier table back. Replay goes the other
 * way: Tokenize splits a line, ReadCall checks it against kShapes, and Dispatch calls whatever is
 * registered. The C_ functions, kShapes and Dispatch must agree on each callback's name and on the
 * order and type of its arguments, so a new callback has to be added to all of them.
 */
#include "xspice/Recorder.h"

#include "../Callbacks.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace xspice {
namespace {

// The callbacks are plain functions without a context argument, so they find their Recorder here.
// There is room for one, so the lifetimes of two Recorders must not overlap.
Recorder* g_active = nullptr;

// Escaping line breaks keeps a record on one line, and escaping quotes and backslashes lets
// Tokenize find the closing quote: a"b is written as "a\"b". Null is written as "", so it replays
// as an empty string, not as null.
std::string Q(const char* s) {
  std::string out = "\"";
  for (const char* p = s ? s : ""; *p; ++p) {
    switch (*p) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += *p;
    }
  }
  return out + "\"";
}

// to_chars without a precision gives the shortest text that reads back as the same double,
// whatever the locale, so a replay passes on the exact value. That text fits well within 64
// characters, so the result code needs no check.
std::string D(double v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string I(long long v) { return std::to_string(v); }

// Without a live Recorder the line is dropped.
void Rec(std::string line) {
  if (g_active) g_active->Append(std::move(line));
}

// The callback's name. With no space in the line find returns npos and substr gives the whole
// line, as for "EndSim".
std::string Head(const std::string& line) { return line.substr(0, line.find(' ')); }

void C_PresetSources() { Rec("PresetSources"); }
void C_BeginSim(unsigned char k, const char* n) { Rec("BeginSim " + I(k) + " " + Q(n)); }
void C_EndSim() { Rec("EndSim"); }
void C_SendDouble(const char* n, double v) { Rec("SendDouble " + Q(n) + " " + D(v)); }
void C_SendComplex(const char* n, double re, double im) {
  Rec("SendComplex " + Q(n) + " " + D(re) + " " + D(im));
}
void C_EndData() { Rec("EndData"); }
void C_BeginData(double x, double r, int a, int b, short f, int c) {
  Rec("BeginData " + D(x) + " " + D(r) + " " + I(a) + " " + I(b) + " " + I(f) + " " + I(c));
}
void C_BeginDataMC(double x, double r, int a, int b, short f, int c) {
  Rec("BeginDataMC " + D(x) + " " + D(r) + " " + I(a) + " " + I(b) + " " + I(f) + " " + I(c));
}
void C_SendDict(const char* n, int i, int r) { Rec("SendDict " + Q(n) + " " + I(i) + " " + I(r)); }
void C_BeginDict() { Rec("BeginDict"); }
void C_EndDict() { Rec("EndDict"); }
void C_SendLine(const char* t) { Rec("SendLine " + Q(t)); }
void C_SendError(const char* t) { Rec("SendError " + Q(t)); }
void C_SendEnd() { Rec("SendEnd"); }
void C_TerminateServer() { Rec("TerminateServer"); }
void C_ShowDeviceTypeStart(const char* a, const char* b) {
  Rec("ShowDeviceTypeStart " + Q(a) + " " + Q(b));
}
void C_ShowDeviceTypeEnd() { Rec("ShowDeviceTypeEnd"); }
void C_ShowDeviceStart() { Rec("ShowDeviceStart"); }
void C_ShowDeviceEnd() { Rec("ShowDeviceEnd"); }
void C_ShowModelTypeStart(const char* a, const char* b) {
  Rec("ShowModelTypeStart " + Q(a) + " " + Q(b));
}
void C_ShowModelTypeEnd() { Rec("ShowModelTypeEnd"); }
void C_ShowModelStart() { Rec("ShowModelStart"); }
void C_ShowModelEnd() { Rec("ShowModelEnd"); }
void C_ShowModelPropEnd() { Rec("ShowModelPropEnd"); }
void C_ShowModelPropStart() { Rec("ShowModelPropStart"); }
void C_ShowModelName(const char* t) { Rec("ShowModelName " + Q(t)); }
void C_ShowDeviceName(const char* t) { Rec("ShowDeviceName " + Q(t)); }
void C_ShowPropStart(const char* t, unsigned char f) { Rec("ShowPropStart " + Q(t) + " " + I(f)); }
void C_ShowPropEnd() { Rec("ShowPropEnd"); }
void C_SendEvtDictPrefix() { Rec("SendEvtDictPrefix"); }
void C_SendEvtDictSuffix() { Rec("SendEvtDictSuffix"); }
void C_SendEvtDict(const char* t) { Rec("SendEvtDict " + Q(t)); }
void C_SendEvtDataPrefix() { Rec("SendEvtDataPrefix"); }
void C_SendEvtDataSuffix() { Rec("SendEvtDataSuffix"); }
void C_SendEvtData(int n, double t, double v, const char* s, int m) {
  Rec("SendEvtData " + I(n) + " " + D(t) + " " + D(v) + " " + Q(s) + " " + I(m));
}

// None of these functions calls on to the table they replace, so the callbacks registered before
// receive nothing while recording.
CallbackTable RecorderTable() {
  CallbackTable t;
  t.presetSources = C_PresetSources;
  t.beginSim = C_BeginSim;
  t.endSim = C_EndSim;
  t.sendDouble = C_SendDouble;
  t.sendComplex = C_SendComplex;
  t.endData = C_EndData;
  t.beginData = C_BeginData;
  t.beginDataMC = C_BeginDataMC;
  t.sendDict = C_SendDict;
  t.beginDict = C_BeginDict;
  t.endDict = C_EndDict;
  t.sendLine = C_SendLine;
  t.sendError = C_SendError;
  t.sendEnd = C_SendEnd;
  t.terminateServer = C_TerminateServer;
  t.showDeviceTypeStart = C_ShowDeviceTypeStart;
  t.showDeviceTypeEnd = C_ShowDeviceTypeEnd;
  t.showDeviceStart = C_ShowDeviceStart;
  t.showDeviceEnd = C_ShowDeviceEnd;
  t.showModelTypeStart = C_ShowModelTypeStart;
  t.showModelTypeEnd = C_ShowModelTypeEnd;
  t.showModelStart = C_ShowModelStart;
  t.showModelEnd = C_ShowModelEnd;
  t.showModelPropEnd = C_ShowModelPropEnd;
  t.showModelPropStart = C_ShowModelPropStart;
  t.showModelName = C_ShowModelName;
  t.showDeviceName = C_ShowDeviceName;
  t.showPropStart = C_ShowPropStart;
  t.showPropEnd = C_ShowPropEnd;
  t.sendEvtDictPrefix = C_SendEvtDictPrefix;
  t.sendEvtDictSuffix = C_SendEvtDictSuffix;
  t.sendEvtDict = C_SendEvtDict;
  t.sendEvtDataPrefix = C_SendEvtDataPrefix;
  t.sendEvtDataSuffix = C_SendEvtDataSuffix;
  t.sendEvtData = C_SendEvtData;
  return t;
}

// ---- replay ----

struct Tokens {
  // The two lists run in parallel; quoted keeps the text "12" apart from the number 12, which have
  // the same characters once the quotes are gone.
  std::vector<std::string> items;
  std::vector<bool> quoted;
};

// Undoes the quoting of Q. Spaces separate items only outside quotes, and several in a row count
// as one. False means an unclosed quote or a broken escape; out may then hold the items read so
// far.
bool Tokenize(std::string_view line, Tokens& out) {
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ') {
      ++i;
      continue;
    }
    if (line[i] == '"') {
      std::string s;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\') {
          // A backslash as the last character has nothing to escape.
          if (i >= line.size()) return false;
          const char e = line[i++];
          switch (e) {
            case 'n':
              s += '\n';
              break;
            case 'r':
              s += '\r';
              break;
            case 't':
              s += '\t';
              break;
            case '"':
              s += '"';
              break;
            case '\\':
              s += '\\';
              break;
            default:
              // Only the escapes Q writes are accepted; any other fails the line instead of
              // guessing at its text.
              return false;
          }
        } else {
          s += c;
        }
      }
      // The line ended inside a quoted text, as a recording cut short would leave it.
      if (!closed) return false;
      out.items.push_back(s);
      out.quoted.push_back(true);
    } else {
      // An unquoted item runs to the next space, so a quote in the middle of it is an ordinary
      // character.
      size_t j = i;
      while (j < line.size() && line[j] != ' ') ++j;
      out.items.emplace_back(line.substr(i, j - i));
      out.quoted.push_back(false);
      i = j;
    }
  }
  return true;
}

// Argument shapes: 'T' text, 'D' real, 'I' integer.
struct Shape {
  const char* name;
  const char* args;
};
// Letter i of args describes token i + 1, since token 0 is the name: SendComplex with "TDD" is a
// text followed by two reals. A name not listed here is refused by ReadCall and never gets to
// Dispatch.
constexpr Shape kShapes[] = {
    {"PresetSources", ""},
    {"BeginSim", "IT"},
    {"EndSim", ""},
    {"SendDouble", "TD"},
    {"SendComplex", "TDD"},
    {"EndData", ""},
    {"BeginData", "DDIIII"},
    {"BeginDataMC", "DDIIII"},
    {"SendDict", "TII"},
    {"BeginDict", ""},
    {"EndDict", ""},
    {"SendLine", "T"},
    {"SendError", "T"},
    {"SendEnd", ""},
    {"TerminateServer", ""},
    {"ShowDeviceTypeStart", "TT"},
    {"ShowDeviceTypeEnd", ""},
    {"ShowDeviceStart", ""},
    {"ShowDeviceEnd", ""},
    {"ShowModelTypeStart", "TT"},
    {"ShowModelTypeEnd", ""},
    {"ShowModelStart", ""},
    {"ShowModelEnd", ""},
    {"ShowModelPropEnd", ""},
    {"ShowModelPropStart", ""},
    {"ShowModelName", "T"},
    {"ShowDeviceName", "T"},
    {"ShowPropStart", "TI"},
    {"ShowPropEnd", ""},
    {"SendEvtDictPrefix", ""},
    {"SendEvtDictSuffix", ""},
    {"SendEvtDict", "T"},
    {"SendEvtDataPrefix", ""},
    {"SendEvtDataSuffix", ""},
    {"SendEvtData", "IDDTI"},
};

// The whole string must be a number: "1.5x" stops short of the end and an empty string gives an
// error code, so both fail. from_chars also takes the "inf" and "nan" that D can write.
bool ParseDouble(const std::string& s, double& v) {
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// "3.0" fails because reading stops at the point, and a number too large for long long fails
// through the error code.
bool ParseInt(const std::string& s, long long& v) {
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// A recorded callback with its arguments read by its shape.
struct Call {
  Tokens t;
  // Both lists have one entry per argument of any type, and those of another type stay 0. An index
  // is thus always the argument's position in the shape, not its rank among the reals or integers.
  std::vector<double> d;     // real arguments by position
  std::vector<long long> n;  // integer arguments by position
  // Needs at least one token, which ReadCall makes sure of before using it.
  const std::string& Name() const { return t.items[0]; }
  // The pointer is into this Call's own strings, so it is good only while the Call lives and is
  // unchanged.
  const char* T(size_t i) const { return t.items[i + 1].c_str(); }
  int N(size_t i) const { return static_cast<int>(n[i]); }
};

// Reads a line as a call of a known callback with well-formed arguments; false with the reason.
bool ReadCall(std::string_view line, Call& c, std::string& why) {
  if (!Tokenize(line, c.t) || c.t.items.empty()) {
    why = "unreadable line";
    return false;
  }
  const std::string& name = c.Name();
  const Shape* shape = nullptr;
  for (const Shape& s : kShapes)
    if (name == s.name) shape = &s;
  // A quoted name is refused even when it matches, because names are recorded without quotes.
  if (!shape || c.t.quoted[0]) {
    why = "unknown callback \"" + name + "\"";
    return false;
  }
  const std::string args = shape->args;
  // Checked before the loop, which reads items[i + 1] for each letter of the shape.
  if (c.t.items.size() != args.size() + 1) {
    why = name + " takes " + std::to_string(args.size()) + " arguments";
    return false;
  }
  c.d.assign(args.size(), 0.0);
  c.n.assign(args.size(), 0);
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = c.t.items[i + 1];
    const bool q = c.t.quoted[i + 1];
    // Text must be quoted and numbers must not be: SendLine 5 fails at argument 1, and SendDouble
    // "out" "1.5" at argument 2.
    if ((args[i] == 'T') != q || (args[i] == 'D' && !ParseDouble(a, c.d[i])) ||
        (args[i] == 'I' && !ParseInt(a, c.n[i]))) {
      why = "argument " + std::to_string(i + 1) + " of " + name + " is malformed";
      return false;
    }
  }
  return true;
}

// The callbacks that take no argument, by name.
struct VoidCall {
  const char* name;
  // A pointer to a member of the table, so one loop in Dispatch can serve all of these callbacks
  // whichever table is registered.
  XsVoidCallback CallbackTable::*field;
};
// These are the names with an empty shape in kShapes. One listed there but not here would pass
// ReadCall and then be ignored by Dispatch without an error.
constexpr VoidCall kVoidCalls[] = {
    {"PresetSources", &CallbackTable::presetSources},
    {"EndSim", &CallbackTable::endSim},
    {"EndData", &CallbackTable::endData},
    {"BeginDict", &CallbackTable::beginDict},
    {"EndDict", &CallbackTable::endDict},
    {"SendEnd", &CallbackTable::sendEnd},
    {"TerminateServer", &CallbackTable::terminateServer},
    {"ShowDeviceTypeEnd", &CallbackTable::showDeviceTypeEnd},
    {"ShowDeviceStart", &CallbackTable::showDeviceStart},
    {"ShowDeviceEnd", &CallbackTable::showDeviceEnd},
    {"ShowModelTypeEnd", &CallbackTable::showModelTypeEnd},
    {"ShowModelStart", &CallbackTable::showModelStart},
    {"ShowModelEnd", &CallbackTable::showModelEnd},
    {"ShowModelPropEnd", &CallbackTable::showModelPropEnd},
    {"ShowModelPropStart", &CallbackTable::showModelPropStart},
    {"ShowPropEnd", &CallbackTable::showPropEnd},
    {"SendEvtDictPrefix", &CallbackTable::sendEvtDictPrefix},
    {"SendEvtDictSuffix", &CallbackTable::sendEvtDictSuffix},
    {"SendEvtDataPrefix", &CallbackTable::sendEvtDataPrefix},
    {"SendEvtDataSuffix", &CallbackTable::sendEvtDataSuffix},
};

// Calls the registered callback a call names (none registered: nothing happens).
void Dispatch(const Call& c) {
  // The table is looked up at each call, so replaying while a Recorder lives records the calls
  // again.
  const CallbackTable& cb = RegisteredCallbacks();
  const std::string& name = c.Name();
  for (const VoidCall& v : kVoidCalls)
    if (name == v.name) {
      if (cb.*v.field) (cb.*v.field)();
      return;
    }
  const std::vector<double>& d = c.d;
  auto T = [&](size_t i) { return c.T(i); };
  auto N = [&](size_t i) { return c.N(i); };
#define CALL(field, ...) \
  if (cb.field) cb.field(__VA_ARGS__)
  if (name == "BeginSim") {
    // ReadCall accepts any long long here; the cast gives back the callback's own type, which the
    // values written by C_BeginSim fit.
    CALL(beginSim, static_cast<unsigned char>(c.n[0]), T(1));
  } else if (name == "SendDouble") {
    CALL(sendDouble, T(0), d[1]);
  } else if (name == "SendComplex") {
    CALL(sendComplex, T(0), d[1], d[2]);
  } else if (name == "BeginData") {
    CALL(beginData, d[0], d[1], N(2), N(3), static_cast<short>(c.n[4]), N(5));
  } else if (name == "BeginDataMC") {
    CALL(beginDataMC, d[0], d[1], N(2), N(3), static_cast<short>(c.n[4]), N(5));
  } else if (name == "SendDict") {
    CALL(sendDict, T(0), N(1), N(2));
  } else if (name == "SendLine") {
    CALL(sendLine, T(0));
  } else if (name == "SendError") {
    CALL(sendError, T(0));
  } else if (name == "ShowDeviceTypeStart") {
    CALL(showDeviceTypeStart, T(0), T(1));
  } else if (name == "ShowModelTypeStart") {
    CALL(showModelTypeStart, T(0), T(1));
  } else if (name == "ShowModelName") {
    CALL(showModelName, T(0));
  } else if (name == "ShowDeviceName") {
    CALL(showDeviceName, T(0));
  } else if (name == "ShowPropStart") {
    CALL(showPropStart, T(0), static_cast<unsigned char>(c.n[1]));
  } else if (name == "SendEvtDict") {
    CALL(sendEvtDict, T(0));
  } else if (name == "SendEvtData") {
    // Positions count all arguments together: the shape "IDDTI" puts the reals at 1 and 2, the
    // text at 3 and the last integer at 4.
    CALL(sendEvtData, N(0), d[1], d[2], T(3), N(4));
  }
#undef CALL
}

// The whole line is checked before anything is called, so a malformed line has no effect.
bool PlayLine(std::string_view line, std::string& why) {
  Call c;
  if (!ReadCall(line, c, why)) return false;
  Dispatch(c);
  return true;
}

}  // namespace

Recorder::Recorder() {
  // The copy must be taken before the next line overwrites the registered table. The destructor
  // casts saved_ back to this type and deletes it.
  saved_ = new CallbackTable(RegisteredCallbacks());
  RegisteredCallbacks() = RecorderTable();
  g_active = this;
}

Recorder::~Recorder() {
  // Cleared first, so that Rec no longer reaches this object while it is being taken down.
  g_active = nullptr;
  auto* saved = static_cast<CallbackTable*>(saved_);
  RegisteredCallbacks() = *saved;
  delete saved;
}

void Recorder::Append(std::string line) {
  text_ += line;
  text_ += '\n';
  // Called once the line is in text_, so the hook finds the recording already complete up to this
  // callback. It gets the name only, for example "SendDouble".
  if (after) after(Head(line));
}

// Stops at the first bad line; the calls of the lines before it have already been made and are not
// undone. error may be null and is written only on failure.
bool Replay(std::string_view recording, std::string* error) {
  size_t start = 0;
  int lineNo = 0;
  while (start < recording.size()) {
    size_t end = recording.find('\n', start);
    // The last line may lack its line break.
    if (end == std::string_view::npos) end = recording.size();
    std::string_view line = recording.substr(start, end - start);
    // Accepts recordings saved with CR LF line ends. A carriage return inside a text is stored as
    // an escape, so this cannot remove one.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    start = end + 1;
    // Counted before blank and "#" lines are skipped, so the number in the error is the line's
    // place in the recording, starting at 1.
    ++lineNo;
    // Only a truly empty line is skipped; one made of spaces has no tokens and fails as
    // unreadable.
    if (line.empty() || line[0] == '#') continue;
    std::string why;
    if (!PlayLine(line, why)) {
      if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
      return false;
    }
  }
  return true;
}

}  // namespace xspice
