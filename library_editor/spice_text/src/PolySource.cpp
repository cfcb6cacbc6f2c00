/*
 * Takes a polynomial controlled source statement apart into a PolySource and builds the v(...) or
 * i(...) expression for one of its inputs. ReadPolySource walks the statement once: name, two
 * nodes, the poly word with its dimension, the inputs, then the coefficients. The readers share
 * pos and stop, so the calls have to follow the order of the statement. An empty name or a lacking
 * node shows a message and ends the read with false.
 */
#include "kettrin/PolySource.h"

#include <cctype>
#include <charconv>

#include "kettrin/SpiceTextReaders.h"
#include "platform/Messages.h"

namespace kettrin {

namespace {

// The decimal number at the start of the text; 0 when there is none.
int LeadingNumber(std::string_view text) {
  int value = 0;
  // from_chars leaves value untouched on failure, so a number too large for an int gives 0 as
  // well.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

void PolyMessage(std::string_view text) { platform::ShowMessage(text, "", platform::Buttons::Ok); }

}  // namespace

bool ReadPolySource(std::string_view statement, PolySource& source) {
  std::size_t pos = 0;
  char stop = ' ';
  source.name = ReadToken(statement, pos, stop);
  if (source.name.empty()) {
    PolyMessage("empty title... error in poly line");
    return false;
  }
  // The first letter, in either case, decides what drives the source and what it puts out. Another
  // letter leaves both flags as the caller set them.
  switch (std::toupper(static_cast<unsigned char>(source.name[0]))) {
    case 'E': source.outputIsCurrent = false; source.controlledByCurrent = false; break;
    case 'F': source.outputIsCurrent = true; source.controlledByCurrent = true; break;
    case 'G': source.outputIsCurrent = true; source.controlledByCurrent = false; break;
    case 'H': source.outputIsCurrent = false; source.controlledByCurrent = true; break;
    default: break;
  }
  for (std::string* node : {&source.positiveNode, &source.negativeNode}) {
    *node = ReadWordOnLine(statement, pos, stop);
    if (node->empty()) {
      PolyMessage("Illegal Model- no pin for Spice");
      source.error = true;
      return false;
    }
  }
  // "poly(2)", or "poly" and "(2)" written apart.
  std::string word = ReadWordOnLine(statement, pos, stop);
  // "poly(2)" has 7 characters, the shortest complete form, so a shorter word takes the next one
  // on: "poly" and "(2)" become "poly(2)".
  if (word.size() < 7) word += ReadWordOnLine(statement, pos, stop);
  // The digits start at index 5 and the closing bracket is left off: "poly(12)" has 8 characters,
  // which gives 2 characters from index 5, "12".
  if (word.size() >= 7 && (word[4] == '(' || word[4] == '['))
    source.dimension = LeadingNumber(std::string_view(word).substr(5, word.size() - 6));
  else if (word.size() > 4)
    source.dimension = LeadingNumber(std::string_view(word).substr(4));

  source.inputs.clear();
  for (int i = 0; i < source.dimension; ++i) {
    std::string input = ReadWordOnLine(statement, pos, stop);
    // A statement that ends before its inputs gives fewer of them; a huge dimension costs
    // nothing then.
    if (input.empty()) break;
    const bool opens = input.front() == '(';
    const bool closes = input.back() == ')';
    // A voltage input is a pair of nodes, a current input a single name. "(3 4)" arrives as "(3"
    // and is completed to "(3, 4)"; "3 4" becomes "3, 4"; with current control "v1" is already
    // whole.
    if (opens && !closes)
      input += ", " + ReadToCloseParen(statement, pos, stop);
    else if (!opens && !source.controlledByCurrent)
      input += ", " + ReadWordOnLine(statement, pos, stop);
    source.inputs.push_back(std::move(input));
  }

  auto exhausted = [&] { return pos >= statement.size() || statement[pos] == '\0'; };
  // The readers consume the character that ends an item, so a line end or comment start shows in
  // stop and no longer in the text at pos.
  auto lineEnded = [&] {
    return stop == ';' || stop == '{' || stop == '\r' || stop == '\n' || exhausted();
  };
  // A statement without coefficients is accepted.
  if (lineEnded()) return true;
  for (;;) {
    const std::string item = ReadNumberOnLine(statement, pos, stop);
    if (!item.empty() && item[0] != ' ' && item[0] != '\r' && item[0] != '\n')
      source.coefficients.push_back(item);
    // A brace closed on the same line is a parameter expression ("{gain}"), not a comment.
    if (stop == '{') {
      // pos is just after the "{" here, so the text up to the "}" is the expression. It is stored
      // with its braces, and stop is set back to a blank, since a "{" left there would count as
      // the end of the line.
      const std::size_t close = statement.find_first_of("}\r\n", pos);
      if (close != std::string_view::npos && statement[close] == '}') {
        source.coefficients.push_back("{" + std::string(statement.substr(pos, close - pos)) + "}");
        pos = close + 1;
        stop = ' ';
        continue;
      }
    }
    if (!lineEnded()) continue;
    const std::size_t at = pos;
    const char stopAt = stop;
    // A "+" standing as a word of its own on the next line carries the coefficients on; any other
    // word belongs to the next statement.
    if (ReadToken(statement, pos, stop) == "+") continue;
    pos = at;
    stop = stopAt;
    return true;
  }
}

// Outer parentheses are taken off before new ones are put round: "(3, 4)" gives "v(3, 4)", and
// "v1" with current control gives "i(v1)". An unbalanced input is reported, and the expression is
// still built from it as it stands.
std::string MakeControlExpression(bool controlledByCurrent, std::string_view input,
                                  std::string_view elementName) {
  const bool opens = !input.empty() && input.front() == '(';
  const bool closes = !input.empty() && input.back() == ')';
  if (opens != closes) {
    PolyMessage("Unbalanced parentheses in device " + std::string(elementName));
  } else if (opens && input.size() >= 2) {
    input = input.substr(1, input.size() - 2);
  }
  return std::string(controlledByCurrent ? "i(" : "v(") + std::string(input) + ")";
}

}  // namespace kettrin
