/*
 * Checks and rewrites source statements of a subcircuit text, line by line. The whole-text
 * functions walk a trimmed, lower-cased copy and hand each line to a one-statement function; a
 * line that function does not rewrite is written back as it stands, without its leading blanks in
 * the Fix and Convert passes. The one-statement functions read words from left to right through a
 * shared position and stop character, so the order of the reads is part of their logic.
 * ReFixControlledSources chains them: a POLY or old-style result that is an arbitrary source goes
 * on to ConvertMetricUnits. Nothing is kept between calls; the caller owns the output and the
 * error flag.
 */
#include "kettrin/SourceConversions.h"

#include <cctype>
#include <type_traits>
#include <vector>

#include "kettrin/PolyConversion.h"
#include "kettrin/PolySource.h"
#include "kettrin/ProgramLogs.h"
#include "kettrin/SpiceTextReaders.h"
#include "platform/Text.h"

namespace kettrin {

// The POLY converter takes the error flag as an int.
static_assert(std::is_same_v<std::int32_t, int>);

namespace {

constexpr std::string_view kLineEnd = "\r\n";

constexpr std::string_view kParenthesesText =
    "Error: Controlled source with old syntax.  Illegal parentheses.\n"
    "e.g. old syntax: E0 1 2 (3,4) ...\ne.g. new syntax: E0 1 2 3 4 ...\nSubcircuit: ";
constexpr std::string_view kCommaText =
    "Error: Controlled source with old syntax.  Illegal comma.\n"
    "e.g. old syntax: E0 1,2 3,4 ...\ne.g. new syntax: E0 1 2 3 4 ...\nSubcircuit: ";
constexpr std::string_view kPolyText =
    "Error: Controlled source with old syntax.  Illegal poly command.\n"
    "e.g. old syntax: E0 1 2 3 4 POLY(1) 5 6 0.5 2.9\n"
    "e.g. new syntax: E0 1 2 3 4 V = 0.5 + V(5,6) * 2.9\nSubcircuit: ";
constexpr std::string_view kPolyFixText =
    ".\nThis is not compatible with Spice3.\n"
    "It will be changed from the source shown on the line starting with the *\n"
    "to the non-linear dependent source shown at the end.\n";
// ReFixControlledSources recognises this note and the next by their first words, compared in lower
// case, so a change of wording here has to be made there too.
constexpr std::string_view kOldStyleNote = "* old-style * ";
constexpr std::string_view kMetricNote = "* Spice doesn't allow metric units in arbitrary source * ";

// The message of a check: the fixed text, the model name, a line feed and the statement.
void ReportCheck(std::string_view text, std::string_view modelName, std::string_view statement) {
  std::string message(text);
  message.append(modelName).append("\n").append(statement);
  ReportNote(message);
}

// The working copy of a text: trimmed and lower-cased.
std::string WorkingCopy(std::string_view text) { return platform::AsciiLower(platform::Trim(text)); }

// The working copy with one statement per line.
std::string JoinedWorkingCopy(std::string_view text) {
  std::string copy = WorkingCopy(text);
  JoinContinuationLines(copy);
  return copy;
}

// The result is a view into the caller's characters and lives no longer than they do.
std::string_view WithoutLeadingBlanks(std::string_view line) {
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  return line;
}

std::string_view WithoutLineEnd(std::string_view text) {
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
  return text;
}

// Expects a line without leading blanks. The letters e, f, g and h follow one another, so one
// range test covers them; "*", "+" and "." lines fall outside it.
bool IsControlledSourceLine(std::string_view line) {
  if (line.empty()) return false;
  const char first = platform::AsciiLower(line.front());
  return first >= 'e' && first <= 'h';
}

// Each line of the text, as ReadLine gives it (blank lines are passed over).
template <typename Visit>
void ForEachTextLine(std::string_view text, Visit visit) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t before = pos;
    char stop = ' ';
    const std::string line = ReadLine(text, pos, stop);
    // A read that does not advance would repeat for ever, so the walk ends there. The view given
    // to visit is of a local string and is valid only during that call; a visitor that needs the
    // line later has to copy it.
    if (pos == before) break;
    visit(std::string_view(line));
  }
}

bool IsWordCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// These comments run to the end of the line; no closing "'" or "}" is looked for.
bool IsCommentStart(char c) { return c == '\'' || c == '{' || c == ';'; }

// Blanks, tabs, parentheses and line ends; a comment character skips to the end of its line.
void SkipExpressionFiller(std::string_view text, std::size_t& pos) {
  // On return pos is at the end of the text or on a character that is not filler. A skipped
  // comment leaves pos on its line end, which the next turn consumes. "+", "*" and "=" are not
  // filler, so a term can begin with one.
  while (pos < text.size()) {
    const char c = text[pos];
    if (c == ' ' || c == '\t' || c == '(' || c == ')' || c == '\r' || c == '\n') {
      ++pos;
    } else if (IsCommentStart(c)) {
      while (pos < text.size() && text[pos] != '\r' && text[pos] != '\n') ++pos;
    } else {
      return;
    }
  }
}

// "-", "/" and parentheses are absent, so "1-2k" and "1k/v(3)" each arrive as one term; ScaledTerm
// has to cope with both.
bool EndsExpressionTerm(char c) {
  return c == '=' || c == '+' || c == '*' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// What the output keeps of the filler before a term: its parentheses, and a comment whole.
std::string KeptFiller(std::string_view filler) {
  std::string kept;
  for (std::size_t i = 0; i < filler.size(); ++i) {
    const char c = filler[i];
    if (IsCommentStart(c)) {
      // The comment takes the rest of the filler with it, so the loop stops to avoid copying its
      // parentheses twice.
      kept.append(WithoutLineEnd(filler.substr(i)));
      break;
    }
    if (c == '(' || c == ')') kept.push_back(c);
  }
  return kept;
}

// A term with its scale suffix in exponent form: the leading number and the letters after it
// through ScaleSuffixToExponent, what follows the letters kept ("1k/v(3)" -> "1E3/v(3)"). A term
// whose letters run on into a digit or a name ("1k2") stays as it is.
std::string ScaledTerm(const std::string& term) {
  const std::string number = LeadingNumber(term);
  // Nothing to scale: the term has no leading number, as "v(1)", or is a number throughout, as
  // "10".
  if (number.empty() || number.size() == term.size()) return term;
  std::size_t letters = number.size();
  while (letters < term.size() && std::isalpha(static_cast<unsigned char>(term[letters])))
    ++letters;
  if (letters == number.size()) return term;
  // This also leaves a number already in exponent form, "1e3", as it is, because a digit follows
  // the letter.
  if (letters < term.size() && IsWordCharacter(term[letters])) return term;
  // Only the number after the last sign is scaled: "1-2k" is 1 - 2000.
  const std::size_t sign = number.find_last_of("+-");
  // For "1-2k" number is "1-2", the last sign is at 1 and plain is 2; with letters at 4, "2k" is
  // scaled and "1-" is put back before it. For "-2u" plain is 1.
  const std::size_t plain = sign == std::string::npos ? 0 : sign + 1;
  std::string scaled = term.substr(plain, letters - plain);
  ScaleSuffixToExponent(scaled);
  return term.substr(0, plain) + scaled + term.substr(letters);
}

// One term with what surrounded it, enough to write the expression again. An ending of NUL means
// that the text ran out and no character was consumed after the term.
struct ExpressionTerm {
  std::string kept;  // parentheses and comments read before the term
  std::string text;
  char ending = '\0';
};

}  // namespace

bool CheckOldSourceSyntax(std::string_view statement, std::string_view modelName) {
  // Commas separate words as blanks do: in «e0 1,2 (3,4) 5» the controlling pair is the fourth.
  const std::string words = CommasToBlanks(statement);
  std::size_t pos = 0;
  char stop = ' ';
  // The name and the two output nodes are passed over; only the stop character of the third read
  // matters afterwards.
  for (int i = 0; i < 3; ++i) ReadValueToken(words, pos, stop);
  // A parenthesis that ended the third word ("2(3 4)") was consumed with it.
  const bool parenthesised = stop == '(' || ReadToken(words, pos, stop).starts_with('(');
  bool noted = false;
  if (parenthesised) {
    ReportCheck(kParenthesesText, modelName, statement);
    noted = true;
  }
  // The statement itself is searched, since words no longer holds commas.
  if (statement.find(',') != std::string_view::npos) {
    ReportCheck(kCommaText, modelName, statement);
    noted = true;
  }
  return noted;
}

bool CheckPolySource(std::string_view statement, std::string_view modelName) {
  if (FindPolyKeyword(statement) == std::string_view::npos) return false;
  ReportCheck(kPolyText, modelName, statement);
  return true;
}

bool CheckControlledSources(std::string_view text, std::string_view modelName) {
  bool noted = false;
  // The temporary copy lives until the whole walk has returned, so the views into it stay valid.
  ForEachTextLine(WorkingCopy(text), [&](std::string_view line) {
    line = WithoutLeadingBlanks(line);
    if (!IsControlledSourceLine(line)) return;
    // Both checks run before their results are combined; calling them inside the "||" would
    // suppress the second message once the first was given.
    const bool oldSyntax = CheckOldSourceSyntax(line, modelName);
    const bool poly = CheckPolySource(line, modelName);
    noted = noted || oldSyntax || poly;
  });
  return noted;
}

bool ConvertOldStyleSource(std::string& statement, std::string& output,
                           std::string_view modelName, bool keepOld) {
  (void)modelName;
  // The caller's statement is changed even when false is returned, so callers that still need the
  // original pass a copy. Statement and output must be different strings, because output is
  // cleared while statement is still being read.
  statement = CommasToBlanks(WithoutLineEnd(statement));
  std::size_t pos = 0;
  char stop = ' ';
  const std::string name = ReadValueToken(statement, pos, stop);
  const std::string positive = ReadValueToken(statement, pos, stop);
  const std::string negative = ReadValueToken(statement, pos, stop);
  if (name.empty() || positive.empty() || negative.empty()) return false;
  std::size_t open = std::string::npos;
  if (stop == '(') {
    // The read of the negative node consumed the "(", so it lies just before pos: in "e1 1 2(3 4)
    // 10" pos is 7 and open is 6.
    open = pos - 1;
  } else {
    // A look ahead with its own position, so that pos still marks where the search for "(" starts.
    std::size_t next = pos;
    char nextStop = ' ';
    if (ReadToken(statement, next, nextStop).starts_with('(')) open = statement.find('(', pos);
  }
  if (open == std::string::npos) return false;
  const std::size_t close = statement.find(')', open);
  if (close == std::string::npos) return false;
  const std::vector<std::string> controls =
      platform::Words(std::string_view(statement).substr(open + 1, close - open - 1));
  // E and G are controlled by a node pair, F and H by the current of one source.
  const char kind = platform::AsciiLower(name.front());
  const std::size_t wanted = kind == 'f' || kind == 'h' ? 1 : 2;
  // "f1 1 2 (v1) 5" passes with one item, "e1 1 2 (3) 5" is refused. All refusals come before
  // output is touched.
  if (controls.size() != wanted) return false;

  output.clear();
  if (keepOld) output.append(kOldStyleNote).append(statement).append(kLineEnd);
  output.append(name).append(" ").append(positive).append(" ").append(negative);
  for (const std::string& control : controls) output.append(" ").append(control);
  // The text after ")" brings its own blank: "e1 1 2 (3,4) 10" becomes "e1 1 2 3 4  10".
  output.append(" ").append(std::string_view(statement).substr(close + 1)).append(kLineEnd);
  return true;
}

bool FixControlledSources(std::string_view text, std::string& output, std::int32_t& error,
                          std::string_view modelName) {
  // Cleared before the text is copied, so text must not be a view of output.
  output.clear();
  bool rewritten = false;
  ForEachTextLine(JoinedWorkingCopy(text), [&](std::string_view line) {
    line = WithoutLeadingBlanks(line);
    if (IsControlledSourceLine(line)) {
      std::string converted;
      if (FindPolyKeyword(line) != std::string_view::npos) {
        const int done = ConvertPolySource(line, converted, modelName, error, true);
        std::string message = "Polynomial controlled source in model ";
        message.append(modelName).append(kPolyFixText).append(converted);
        ReportNote(message);
        if (done) {
          // The converted text already ends its lines, so no line end is added, unlike for the
          // unchanged line below.
          output += converted;
          rewritten = true;
          return;
        }
      } else {
        std::string statement(line);
        if (ConvertOldStyleSource(statement, converted, modelName, true)) {
          output += converted;
          rewritten = true;
          return;
        }
      }
    }
    // Reached by lines of other kinds and by controlled sources whose conversion was refused.
    output.append(line).append(kLineEnd);
  });
  return rewritten;
}

bool ReFixControlledSources(std::string_view text, std::string& output, std::int32_t& error,
                            std::string_view modelName) {
  output.clear();
  bool regenerated = false;
  bool havePrevious = false;
  // The line and marker last visited, carried from one call of the visitor to the next; they link
  // a "b" line to the comment just before it.
  std::string previousLine;
  std::string previousMarker;
  ForEachTextLine(JoinedWorkingCopy(text), [&](std::string_view line) {
    // A comment's marker is its first word after the "*".
    std::string marker;
    std::size_t pos = 1;
    char stop = ' ';
    if (line.starts_with('*')) marker = ReadToken(line, pos, stop);
    // Returning here also leaves the previous line as it was, so a "* e1 ..." comment still pairs
    // with "be1 ..." when a metric note stands between them. The second ReadToken continues from
    // the position after the first word.
    if (marker == "old-style" || (marker == "spice" && ReadToken(line, pos, stop) == "doesn't"))
      return;  // the note of an earlier conversion

    bool written = false;
    if (!line.empty() && havePrevious && !previousMarker.empty() && line.front() == 'b') {
      std::size_t wordPos = 0;
      char wordStop = ' ';
      const std::string word = ReadToken(line, wordPos, wordStop);
      // The replacement's name is the old one with "b" before it: "be1" without its first letter
      // matches the marker "e1" of "* e1 ...".
      if (platform::IEquals(std::string_view(word).substr(1), previousMarker) &&
          previousLine.size() >= 2) {
        // Drops "* " from the comment; the length test above keeps substr within range.
        const std::string old = previousLine.substr(2);
        std::string fresh;
        bool converted = false;
        if (FindPolyKeyword(old) != std::string::npos) {
          ReportNote("Polynomial controlled source in model " + std::string(modelName) + ".\n" + old);
          // No old statement is asked for, because its comment line was already written to the
          // output when it was visited.
          converted = ConvertPolySource(old, fresh, modelName, error, false) != 0;
        } else {
          std::string statement = old;
          converted = ConvertOldStyleSource(statement, fresh, modelName, false);
        }
        if (fresh.starts_with('b')) {
          std::string metric;
          // The call stands left of "||" so that it runs even after a successful conversion. It
          // fills metric in both cases, with fresh itself when no term changed, so the move below
          // loses nothing.
          converted = ConvertMetricUnits(fresh, metric, modelName, false) || converted;
          fresh = std::move(metric);
        }
        if (converted) {
          // Trimmed first, so that the line ends with exactly one CR LF whatever the converters
          // appended.
          output.append(platform::TrimRight(fresh)).append(kLineEnd);
          regenerated = true;
          written = true;
        }
      }
    }
    if (!written) output.append(line).append(kLineEnd);
    // The line as read is remembered, not its replacement.
    previousLine = line;
    previousMarker = std::move(marker);
    havePrevious = true;
  });
  return regenerated;
}

bool ConvertArbitrarySources(std::string_view text, std::string& output, std::int32_t unused,
                             std::string_view modelName) {
  (void)unused;
  output.clear();
  bool rewritten = false;
  // Joined, so that the terms of "+" lines are converted with their statement and the kept
  // comment holds all of it.
  ForEachTextLine(JoinedWorkingCopy(text), [&](std::string_view line) {
    line = WithoutLeadingBlanks(line);
    // The working copy is in lower case, so a capital "B" needs no test.
    if (line.starts_with('b')) {
      std::string converted;
      if (ConvertMetricUnits(line, converted, modelName, true)) {
        output += converted;
        rewritten = true;
        return;
      }
    }
    output.append(line).append(kLineEnd);
  });
  return rewritten;
}

bool ConvertMetricUnits(std::string_view statement, std::string& output,
                        std::string_view modelName, bool keepOld) {
  (void)modelName;
  const std::string_view line = WithoutLineEnd(statement);
  std::size_t pos = 0;
  char stop = ' ';
  const std::string name = ReadValueToken(line, pos, stop);
  const std::string positive = ReadValueToken(line, pos, stop);
  const std::string negative = ReadValueToken(line, pos, stop);
  char ending = '\0';
  // For "b1 1 0 v = 2k*v(3)" the prefix is "v =" and pos is then just after the "=". The loop
  // below reads "2k" ended by "*" and "v(3)" ended by the end of the text, and the output is "b1 1
  // 0 v = 2E3*v(3) " with CR LF.
  const std::string prefix = ReadArbitraryPrefix(line, pos, ending);

  std::vector<ExpressionTerm> terms;
  bool changed = false;
  while (pos < line.size()) {
    const std::size_t before = pos;
    ExpressionTerm term;
    term.text = ReadExpressionTerm(line, pos, term.ending);
    // The ending character was consumed, so the term ends one before pos, except at the end of the
    // text. Counting back the term's length gives the filler between before and the term.
    const std::size_t end = term.ending == '\0' ? pos : pos - 1;
    term.kept = KeptFiller(line.substr(before, end - term.text.size() - before));
    if (term.text.size() > 1) {
      std::string scaled = ScaledTerm(term.text);
      // A difference in case alone is not a change.
      if (!platform::IEquals(scaled, term.text)) {
        term.text = std::move(scaled);
        changed = true;
      }
    }
    terms.push_back(std::move(term));
    if (pos == before) break;
  }
  if (!changed) {
    output = std::string(statement);
    return false;
  }

  output.clear();
  if (keepOld) output.append(kMetricNote).append(line).append(kLineEnd);
  output.append(name).append(" ").append(positive).append(" ").append(negative).append(" ");
  output.append(prefix).append(" ");
  for (const ExpressionTerm& term : terms) {
    output.append(term.kept).append(term.text);
    if (term.ending == '+' || term.ending == '*' || term.ending == '=')
      output.push_back(term.ending);
    else if (!term.text.empty())
      output.push_back(' ');
  }
  output.append(kLineEnd);
  return true;
}

std::size_t ReplaceCommas(std::string_view text, std::string& output) {
  output = CommasToBlanks(text);
  return text.size();
}

std::string ReadArbitraryPrefix(std::string_view text, std::size_t& pos, char& ending) {
  SkipExpressionFiller(text, pos);
  std::string prefix;
  ending = '\0';
  while (pos < text.size()) {
    ending = text[pos++];
    if (ending == '=') break;
    prefix.push_back(ending);
  }
  // "=" is appended even when none was found. In that case the whole text was consumed, so
  // ConvertMetricUnits reads no terms and returns the statement unchanged.
  return prefix + "=";
}

std::string ReadExpressionTerm(std::string_view text, std::size_t& pos, char& ending) {
  SkipExpressionFiller(text, pos);
  ending = '\0';
  if (pos >= text.size()) return {};
  // The first character is taken whatever it is, so each call before the end of the text advances,
  // and in "2k * 3" the "*" becomes a term of its own.
  std::string term(1, text[pos++]);
  while (pos < text.size()) {
    const char c = text[pos++];
    if (EndsExpressionTerm(c)) {
      ending = c;
      break;
    }
    term.push_back(c);
  }
  return term;
}

// Only the characters are tested, not the form of a number: "1-2" is taken whole, and ScaledTerm
// finds the last sign in it.
std::string LeadingNumber(std::string_view text) {
  std::size_t n = 0;
  while (n < text.size() && (std::isdigit(static_cast<unsigned char>(text[n])) || text[n] == '+' ||
                             text[n] == '-' || text[n] == '.'))
    ++n;
  return std::string(text.substr(0, n));
}

void StripLeadingLineBreaks(std::string& text) {
  const std::size_t first = text.find_first_not_of("\r\n");
  // A text of line breaks only, or an empty one, ends up empty.
  text.erase(0, first == std::string::npos ? text.size() : first);
}

std::size_t FindPolyKeyword(std::string_view text, std::size_t from) {
  // Written as a sum so that a text shorter than four characters gives no turn, where a
  // subtraction from its unsigned size would wrap round.
  for (std::size_t at = from; at + 4 <= text.size(); ++at) {
    if (!platform::IEquals(text.substr(at, 4), "poly")) continue;
    if (at > 0 && IsWordCharacter(text[at - 1])) continue;
    if (at + 4 < text.size() &&
        (std::isalpha(static_cast<unsigned char>(text[at + 4])) || text[at + 4] == '_'))
      continue;
    // The way back to the start of the line may pass from, so a search that starts inside a line
    // still judges the statement by its first letter.
    std::size_t lineStart = at;
    while (lineStart > 0 && text[lineStart - 1] != '\r' && text[lineStart - 1] != '\n') --lineStart;
    const std::string_view before = text.substr(lineStart, at - lineStart);
    // A "poly" on a "+" line does not count, as that line begins with "+"; it is found only after
    // the lines have been joined. A "poly" that starts its line leaves before empty and fails too.
    if (!IsControlledSourceLine(WithoutLeadingBlanks(before))) continue;
    if (before.find(';') != std::string_view::npos) continue;
    return at;
  }
  return std::string_view::npos;
}

}  // namespace kettrin
