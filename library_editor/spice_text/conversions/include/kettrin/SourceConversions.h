#pragma once
// The controlled sources (E, F, G, H) and arbitrary sources (B) of a subcircuit text checked for
// the forms of older simulators and rewritten in the engine's syntax: controlling nodes in
// parentheses or with commas, POLY statements (through ConvertPolySource), and numbers with
// metric scale suffixes in arbitrary-source expressions. Every text is examined as a lower-case
// copy; the texts written back come from that copy, each line ended by CR LF. A rewrite can
// keep the old statement in a comment line before its replacement ("* old-style * ...",
// "* Spice doesn't allow metric units in arbitrary source * ...", or the POLY converter's
// "* ..."), from which ReFixControlledSources makes the replacement again. Messages follow
// ReportNote: onto g_errorText with CR LF, shown while showNotes is on.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kettrin {

// ---- checks: they report and change nothing.

// Every controlled-source line (first letter e to h) through CheckOldSourceSyntax and
// CheckPolySource; true when either gave a message for any line.
bool CheckControlledSources(std::string_view text, std::string_view modelName);
// "Illegal parentheses." when the controlling nodes (the fourth word, commas counting as
// blanks) begin with "(", and "Illegal comma." when the statement holds a comma; both can be
// given. True when either was.
bool CheckOldSourceSyntax(std::string_view statement, std::string_view modelName);
// "Illegal poly command." when the statement holds the POLY keyword (FindPolyKeyword).
bool CheckPolySource(std::string_view statement, std::string_view modelName);

// ---- conversions of a whole text: the output is built afresh from the lower-cased text with
// its continuation lines joined; a line that cannot be rewritten is written unchanged, so no
// statement is lost. True when at least one statement was rewritten.

// POLY statements through ConvertPolySource (the old line kept as "* " and the line), each
// noted "Polynomial controlled source in model %s. ..." with the converter's output, whether
// it succeeded or not (error set then); other controlled sources through ConvertOldStyleSource
// with the old line kept.
bool FixControlledSources(std::string_view text, std::string& output, std::int32_t& error,
                          std::string_view modelName);
// The replacements an earlier pass wrote made again from the old statements kept before them:
// a "b<name>" line right after a "* <name> ..." comment is converted afresh from the comment
// (POLY statements noted "Polynomial controlled source in model %s.\n%s"), the result through
// ConvertMetricUnits; the "* old-style" and "* spice doesn't ..." notes are left out.
bool ReFixControlledSources(std::string_view text, std::string& output, std::int32_t& error,
                            std::string_view modelName);
// Every arbitrary-source line (first letter b) through ConvertMetricUnits with the old line
// kept. The third argument is not used.
bool ConvertArbitrarySources(std::string_view text, std::string& output, std::int32_t unused,
                             std::string_view modelName);

// ---- one statement

// A statement whose controlling nodes stand in parentheses, "e1 1 2 (3,4) 10", as "e1 1 2 3 4
// 10" (the rest after the ")" copied, so two blanks stand before it): two nodes for E and G,
// one source name for F and H. With keepOld the output begins "* old-style * " and the
// comma-free statement. The statement's commas are made blanks in place. False, output
// untouched, for any other form (no parenthesis, none closed, another count of items).
bool ConvertOldStyleSource(std::string& statement, std::string& output,
                           std::string_view modelName, bool keepOld);
// An arbitrary source whose expression holds numbers with scale suffixes ("2k", "1meg") with
// each of them in exponent form (ScaleSuffixToExponent): name, nodes, the prefix up to "=",
// then each term followed by the "+", "*" or "=" that ended it or by a blank. Parentheses and
// comments met between terms are kept. With keepOld the output begins "* Spice doesn't allow
// metric units in arbitrary source * " and the statement. False, and the output the statement,
// when no term changed. Any number of terms.
bool ConvertMetricUnits(std::string_view statement, std::string& output,
                        std::string_view modelName, bool keepOld);

// ---- pieces

// The text with every comma a blank; the text's length.
std::size_t ReplaceCommas(std::string_view text, std::string& output);
// The prefix of an arbitrary-source expression: blanks, tabs, parentheses and line ends
// skipped (a comment, "'", "{" or ";", to the end of the line), then up to the next "=" (blanks
// kept, "=" consumed and appended): "v =". ending is the last character read.
std::string ReadArbitraryPrefix(std::string_view text, std::size_t& pos, char& ending);
// The next term: filler skipped as in ReadArbitraryPrefix, then the first character and those
// up to the next "=", "+", "*", blank, tab, CR or LF, which is consumed and given as ending
// (NUL at the end of the text). "v(1)" is one term; " * " gives the term "*".
std::string ReadExpressionTerm(std::string_view text, std::size_t& pos, char& ending);
// The longest prefix of digits, "+", "-" and ".": "-2" of "-2u".
std::string LeadingNumber(std::string_view text);
// Removes the CR and LF characters at the start.
void StripLeadingLineBreaks(std::string& text);

// The position of the first POLY keyword at or after from, or npos: "poly" in any case as a
// whole word (no letter, digit or "_" before it, no letter or "_" after it: "poly(2)",
// "poly2", not "polynomial") in a controlled-source statement (first letter e to h), not in
// a comment ("*" first on the line, or after a ";" on it).
std::size_t FindPolyKeyword(std::string_view text, std::size_t from = 0);

}  // namespace kettrin
