// The shorthand names of complex views: "vdb(out)" for db(v(out)), "ip(r1)" for ph(i(r1)) and,
// in a text without parentheses, "sdb21" for db(s21).
#include "ParserText.h"

namespace zantrax::parser_text {

namespace {

struct View {
  std::string_view ending;  // after the source or port letter
  std::string_view function;
};

// One table for every form; a source form is its letter, the ending and "(".
constexpr View kViews[] = {{"db", "db"}, {"r", "re"},         {"i", "imag"},
                           {"m", "mag"}, {"p_deg", "ph_deg"}, {"p", "ph"}};
constexpr std::string_view kSourceLetters = "vi";
constexpr std::string_view kPortLetters = "shzy";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The view of the source form "<letter><ending>(" with which rest begins.
const View* MatchSourceForm(std::string_view rest) {
  if (rest.empty() || kSourceLetters.find(rest[0]) == std::string_view::npos) return nullptr;
  for (const View& view : kViews) {
    const std::size_t open = 1 + view.ending.size();
    if (rest.size() > open && rest.substr(1, view.ending.size()) == view.ending &&
        rest[open] == '(')
      return &view;
  }
  return nullptr;
}

// The port form "<letter><ending><two digits>[']" with which rest begins, rewritten, and its
// length; empty when rest begins with none.
CString MatchPortForm(std::string_view rest, std::size_t& length) {
  if (rest.empty() || kPortLetters.find(rest[0]) == std::string_view::npos) return {};
  for (const View& view : kViews) {
    const std::size_t ports = 1 + view.ending.size();
    if (rest.substr(1, view.ending.size()) != view.ending || rest.size() < ports + 2 ||
        !IsDigit(rest[ports]) || !IsDigit(rest[ports + 1]))
      continue;
    length = ports + 2;
    if (rest.size() > length && rest[length] == '\'') ++length;
    return CString(view.function) + "(" + CString(1, rest[0]) +
           CString(rest.substr(ports, length - ports)) + ")";
  }
  return {};
}

}  // namespace

void RewriteShorthandForms(CString& text, RunIndexPlace runIndex, bool portForms) {
  const std::string_view in = text;
  CString out;
  std::size_t pos = 0;
  while (pos < in.size()) {
    const std::string_view rest = in.substr(pos);
    if (const View* view = MatchSourceForm(rest)) {
      const std::size_t argStart = pos + view->ending.size() + 2;
      const std::size_t close = in.find(')', argStart);
      const std::size_t argEnd = close == std::string_view::npos ? in.size() : close;
      std::size_t next = close == std::string_view::npos ? in.size() : close + 1;
      CString signal =
          CString(1, rest[0]) + "(" + CString(in.substr(argStart, argEnd - argStart)) + ")";
      if (runIndex == RunIndexPlace::WithSignal && next < in.size() && in[next] == '[') {
        const std::size_t bracket = in.find(']', next);
        if (bracket != std::string_view::npos) {
          signal += CString(in.substr(next, bracket - next + 1));
          next = bracket + 1;
        }
      }
      out += CString(view->function) + "(" + signal + ")";
      pos = next;
      continue;
    }
    std::size_t length = 0;
    if (portForms) {
      if (CString rewritten = MatchPortForm(rest, length); !rewritten.empty()) {
        out += rewritten;
        pos += length;
        continue;
      }
    }
    out += in[pos++];
  }
  text = out;
}

}  // namespace zantrax::parser_text
