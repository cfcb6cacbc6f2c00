// The signal reference scan: the signals of one result set that an expression text names.
#include <array>

#include "platform/Text.h"
#include "zantrax/parser/parser.h"
#include "ParserText.h"
#include "zantrax/results/signals.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

namespace {

using parser_text::EndWordAtDelimiter;
using parser_text::LongestPrefix;
using parser_text::StartsWithText;

// The longest full title of a signal of the result set with which rest begins, in the
// signal's own letter case. A defined signal is no reference of its own expression, and a
// title followed by "[" names another run.
CString MatchResultSignal(const CSimulationResult& result, std::string_view rest,
                          std::string_view wholeText) {
  // best starts empty and a title must be strictly longer to replace it, so the first of two
  // equally long titles stays and an empty title never matches. With titles "x" and "x2", the rest
  // "x2+1" gives "x2". The title keeps its own case but has the length of the matched text, which
  // ScanTokens relies on to advance.
  CString best;
  for (int i = 0; i < result.GetSignalCount(); ++i) {
    const TQVSignal* s = result.GetSignalAt(i);
    if (!s) continue;
    CString title = s->GetFullTitle();
    CString lower = platform::AsciiLower(title);
    if (lower.size() <= best.size() || !StartsWithText(rest, lower)) continue;
    if (!s->isMeter && !s->IsPrimitive && lower == wholeText) continue;
    if (rest.size() > lower.size() && rest[lower.size()] == '[') continue;
    best = title;
  }
  return best;
}

}  // namespace

// Changes the caller's text in place to its lower-case, rewritten form and appends new tokens to
// raw, which the caller must delete.
void ScanTokens(CSimulationResult& result, CString& text, CTypedPtrArray<CPrimitiveToken>& raw) {
  text.MakeLower();
  // A run index stays outside the view, and the port forms are no references.
  parser_text::RewriteShorthandForms(text, parser_text::RunIndexPlace::AfterView, false);
  // This view points into text, so text must not change from here on.
  const std::string_view in = text;
  CString word;
  auto emit = [&raw](std::string_view piece) { raw.Add(new CPrimitiveToken(piece)); };
  std::size_t pos = 0;
  while (pos < in.size()) {
    // Names are looked for only where a word starts, so a name inside a word already begun is not
    // split off. Signals go before functions and operators, which keeps "v(out)" in one piece.
    if (word.empty()) {
      std::string_view rest = in.substr(pos);
      CString name = MatchResultSignal(result, rest, in);
      if (name.empty()) name = platform::AsciiLower(LongestPrefix(kFunctionNames, rest));
      if (name.empty()) name = platform::AsciiLower(LongestPrefix(kOperatorNames, rest));
      if (!name.empty()) {
        emit(name);
        pos += name.size();
        continue;
      }
    }
    char c = in[pos];
    // A sign ends a word even after an exponent letter, so "1e-3" becomes "1e", "-" and "3" in
    // this scan. An operator longer than one character moves pos by its whole length.
    if (!IsDelimiter(c)) {
      word += c;
    } else if (const std::size_t taken = EndWordAtDelimiter(kOperatorNames, in, pos, word, emit);
               taken > 1) {
      pos += taken;
      continue;
    }
    ++pos;
  }
  // The last word has no delimiter after it to end it.
  if (!word.empty()) emit(word);
}

// A signal that is neither a meter nor primitive does not count as a name here, so a defined
// signal is classified as something other than a variable.
bool IsResultSignalName(const CString& text, const CSimulationResult& result) {
  const TQVSignal* s = result.FindSignal(platform::AsciiLower(text));
  return s && (s->isMeter || s->IsPrimitive);
}

// Writes the type and the trimmed text back into the raw tokens, then makes a typed token of each.
// The order of the tests decides ties: a signal that shares its name with a function or constant
// becomes a variable.
void ClassifyScanTokens(CSimulationResult& result, const CTypedPtrArray<CPrimitiveToken>& raw,
                        CTypedPtrArray<CVirtualToken>& typed) {
  for (int i = 0; i < raw.Count(); ++i) {
    CPrimitiveToken& token = *raw.Get(i);
    const CPrimitiveToken* next = i + 1 < raw.Count() ? raw.Get(i + 1) : nullptr;
    token.m_text.Trim();
    const CString& t = token.m_text;
    if (IsExpressionNumber(t))
      token.m_type = kTokenNumber;
    else if (t == "(")
      token.m_type = kTokenOpen;
    else if (t == ")")
      token.m_type = kTokenClose;
    else if (t == ",")
      token.m_type = kTokenComma;
    else if (platform::IEquals(t, "v") || platform::IEquals(t, "i")) {
      // The next token has not been trimmed yet at this point, so a trimmed copy is compared. A
      // lone "v" or "i" without "(" may still be the name of a signal.
      if (next && CString(next->m_text).Trim() == "(")
        token.m_type = kTokenSourceType;
      else if (IsResultSignalName(t, result))
        token.m_type = kTokenVariable;
      else
        token.m_type = kTokenUnknown;
    } else if (IsKnownOperator(t))
      token.m_type = kTokenOperator;
    else if (IsResultSignalName(t, result))
      token.m_type = kTokenVariable;
    else if (IsKnownFunctionName(t))
      token.m_type = kTokenFunctionName;
    else if (IsKnownConstant(t))
      token.m_type = kTokenConstant;
    else
      token.m_type = kTokenUnknown;
    CVirtualToken* typedToken = MakeToken(token);
    // MakeToken returns a token without a hold; this one passes to the caller, who must Release
    // each entry of typed.
    typedToken->Retain();
    typed.Add(typedToken);
  }
}

}  // namespace zantrax
