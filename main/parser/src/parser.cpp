// CParser: construction, lookups, the tokenizer and classifier, and the arrangement of the
// typed tokens into a token tree.
#include "zantrax/parser/parser.h"
#include "ParserText.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>

#include "platform/Messages.h"
#include "platform/Text.h"
#include "zantrax/results/signals.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

namespace {

// Nesting of parentheses and argument lists deeper than this is refused, so that no text
// can exhaust the stack.
constexpr int kMaxNesting = 200;

void ShowError(const CString& text) {
  platform::ShowMessage(text, "Error", platform::Buttons::Ok, platform::Icon::Error);
}

using parser_text::CutWords;
using parser_text::StartsWithText;

// Releases every token of a list when the scope ends.
struct TypedTokens {
  // Each element carries one reference that this list owns. Clearing the list without releasing is
  // therefore how ownership is handed to a caller.
  CTypedPtrArray<CVirtualToken> list;
  ~TypedTokens() {
    for (CVirtualToken* t : list)
      if (t) t->Release();
  }
};

struct RawTokens {
  // Raw pieces are not reference counted, so they are deleted outright. The same
  // clear-to-hand-over rule applies as for TypedTokens.
  CTypedPtrArray<CPrimitiveToken> list;
  ~RawTokens() {
    for (CPrimitiveToken* t : list) delete t;
  }
};

// A run index of a signal name: an integer, else a conversion failure.
int RunIndexOf(std::string_view text) {
  CString t(text);
  t.Trim();
  // strtol turns an empty text into 0 with nothing left over, which would pass the check below as
  // run 0, so "x[]" or "x[1,,2]" has to be stopped here.
  if (t.empty()) throw std::invalid_argument("run index");
  char* end = nullptr;
  // strtol sets errno only on overflow and does not clear it on success, so a stale value would
  // look like a failure.
  errno = 0;
  long value = std::strtol(t.c_str(), &end, 10);
  // The whole text must be consumed: "2a" and "1 2" both throw. The range is that of a signed
  // 16-bit integer; -1 converts here and is turned away later by the bounds check in FindSignal.
  if (errno != 0 || *end != '\0' || value < -32768 || value > 32767)
    throw std::invalid_argument("run index");
  return static_cast<int>(value);
}

}  // namespace

// ---- Construction

CParser::CParser(const CTypedPtrArray<CParameterName>* parmDefns,
                 const CTypedPtrArray<CValue>* values) {
  // The arrays are copied but their elements are not, so the definitions and values must outlive
  // the parser.
  if (parmDefns) m_parmDefns = new CTypedPtrArray<CParameterName>(*parmDefns);
  if (values) m_values = new CTypedPtrArray<CValue>(*values);
}

CParser::CParser(const CTypedPtrArray<TQVSignal>* signals, CSimResParent* doc) {
  // The list is created even when no signals are given, and null entries are dropped. The signals
  // themselves stay shared with the caller.
  m_signals = new CTypedPtrArray<TQVSignal>;
  if (signals) {
    for (TQVSignal* s : *signals)
      if (s) m_signals->Add(s);
  }
  // Without a document there is no run tree, and lookups then rest on the flat list alone.
  m_resultsRoot = doc ? doc->GetRoot() : nullptr;
}

// The result serves only to reach its document: the search for names starts at the root of the run
// tree, not at this result's own node.
CParser::CParser(const CTypedPtrArray<TQVSignal>* signals, CSimulationResult* result)
    : CParser(signals, result ? result->GetDoc() : nullptr) {}

CParser::~CParser() {
  // Only the arrays go; the elements they point to belong to others.
  delete m_parmDefns;
  delete m_values;
  delete m_signals;
}

// ---- Lookups

const CParameterName* CParser::FindParmDefn(const CString& name) const {
  if (!m_parmDefns) return nullptr;
  for (CParameterName* p : *m_parmDefns)
    if (p && platform::IEquals(p->GetParameterName(), name)) return p;
  return nullptr;
}

// Definitions and values are paired by position, counting only non-null definitions. With
// definitions {null, r1, c1}, "c1" takes value 1, not value 2. A definition with no value at its
// position gives null.
const CValue* CParser::FindParameterValue(const CString& name) const {
  if (!m_parmDefns || !m_values) return nullptr;
  int k = 0;
  for (CParameterName* p : *m_parmDefns) {
    if (!p) continue;
    if (platform::IEquals(p->GetParameterName(), name))
      return k < m_values->Count() ? m_values->Get(k) : nullptr;
    ++k;
  }
  return nullptr;
}

// Looks first in the flat list for a full title equal to the name, run index included. Failing
// that, it splits off the index and walks down from node: "v(out)[1,2]" becomes base "v(out)" and
// indices 1 and 2, so the signal "v(out)" is sought in child 2 of child 1. A malformed index
// throws instead of returning null.
TQVSignal* CParser::FindSignal(const CString& name, CSimResParent* node) const {
  if (m_signals) {
    for (TQVSignal* s : *m_signals)
      if (s && platform::IEquals(s->GetFullTitle(), name)) return s;
  }
  if (!node) return nullptr;
  CString base = name;
  std::vector<int> indices;
  int open = name.Find('[');
  // A bracket in first place leaves no base name, so such a name is looked up whole.
  int close = open > 0 ? name.Find(']', open) : -1;
  if (open > 0 && close > open) {
    base = name.Left(open);
    CString list = name.Mid(open + 1, close - open - 1);
    // One doubled opening bracket is tolerated: in "x[[1]]" the text up to the first "]" is "[1",
    // which becomes "1". Any further "[" means no signal.
    if (!list.empty() && list[0] == '[') list = list.Mid(1);
    if (list.Find('[') >= 0) return nullptr;
    int start = 0;
    while (true) {
      int comma = list.Find(',', start);
      indices.push_back(RunIndexOf(std::string_view(list).substr(
          static_cast<std::size_t>(start),
          comma < 0 ? std::string_view::npos : static_cast<std::size_t>(comma - start))));
      if (comma < 0) break;
      start = comma + 1;
    }
    // A run tree has at most ten levels of run indices.
    if (static_cast<int>(indices.size()) > kMaxRunIndices) return nullptr;
  }
  // Each index selects a child of the node reached so far. With no indices the node passed in is
  // itself searched.
  for (int index : indices) {
    if (index < 0 || index >= node->GetChildCount()) return nullptr;
    node = node->GetChild(index);
    if (!node) return nullptr;
  }
  CSimulationResult* result = node->GetSimResult();
  return result ? result->FindSignal(base) : nullptr;
}

// Looks the name up both as a parameter and as a signal. The signal wins when both exist, and the
// constant built for the parameter is then released. Null means the name is neither.
CVirtualExpression* CParser::LookupName(const CString& name) {
  CVirtualExpression* parameter = nullptr;
  if (const CValue* value = FindParameterValue(name))
    parameter = new CConstantArg(value->GetDouble(), 0.0);
  if (TQVSignal* signal = FindSignal(name, m_resultsRoot)) {
    CVirtualExpression* leaf = signal->GetExpression();
    // A signal that has data but no expression gets a vector wrapped around that data.
    if (!leaf) {
      leaf = new CSimulationVector(true);
      leaf->SetData(signal->GetData());
    }
    // The vector takes the name that was asked for, which may include a run index, and the
    // signal's current data if there is any.
    if (leaf->IsSimulationVector()) {
      static_cast<CSimulationVector*>(leaf)->SetName(name);
      if (signal->GetData()) leaf->SetData(signal->GetData());
    }
    if (parameter) parameter->Release();
    return leaf;
  }
  return parameter;
}

// Throws when the name has a malformed run index. During classification Parse catches this and the
// whole parse fails.
bool CParser::IsSignalName(const CString& text) const {
  return FindSignal(platform::AsciiLower(text), m_resultsRoot) != nullptr;
}

bool CParser::IsParameterName(const CString& text) const {
  return FindParmDefn(platform::AsciiLower(text)) != nullptr;
}

// ---- Tokenizer

void CParser::RewriteShorthand(CString& text) {
  // Port forms only in a text without parentheses: beside "v(x)", "sdb21" stays a name.
  parser_text::RewriteShorthandForms(text, parser_text::RunIndexPlace::WithSignal,
                                     text.Find('(') < 0);
}

// Changes the caller's text: it is lower-cased and its shorthand expanded before cutting, so later
// error messages quote the rewritten form. The caller must delete the returned pieces.
CTypedPtrArray<CPrimitiveToken> CParser::Tokenize(CString& text) {
  text.MakeLower();
  RewriteShorthand(text);
  RawTokens tokens;
  CutWords(
      text,
      [this](std::string_view rest, std::string& best) {
        CString name;
        TQVSignal* signal = nullptr;
        // The sources are tried in order and the first with a match ends the search. A short
        // signal name from the run tree is thus taken even where a longer parameter name would
        // also fit.
        const bool found = MatchRunTreeSignal(m_resultsRoot, rest, name, signal) ||
                           MatchListSignal(rest, name) || MatchParameter(rest, name);
        best = name;
        return found;
      },
      [&tokens](std::string_view piece) { tokens.list.Add(new CPrimitiveToken(piece)); });
  // The pointers are copied out before the guard is cleared. If cutting throws, the guard still
  // deletes the pieces made so far.
  CTypedPtrArray<CPrimitiveToken> answer = tokens.list;
  tokens.list.Clear();
  return answer;
}

// Finds the longest signal name that rest begins with, in this node and then depth-first in its
// children. best is carried through the recursion, so a child's name counts only if it beats what
// was found before.
bool CParser::MatchRunTreeSignal(CSimResParent* node, std::string_view rest, CString& best,
                                 TQVSignal*& bestSignal) const {
  if (!node) return false;
  bool found = false;
  auto tryCandidate = [&](TQVSignal* s, const CString& candidate, bool strict) {
    if (candidate.empty() || !StartsWithText(rest, candidate)) return false;
    // Two candidates of equal length that both begin rest are the same text, so the tie decides
    // only which signal is reported. A primitive signal with data replaces an equal earlier match;
    // a non-primitive one (strict) must be longer.
    bool wins = candidate.size() > best.size() ||
                (!strict && candidate.size() == best.size() && s->GetData() != nullptr);
    if (!wins) return false;
    best = candidate;
    bestSignal = s;
    found = true;
    return true;
  };
  auto followedByBracket = [&rest](const CString& candidate) {
    return StartsWithText(rest, candidate) && rest.size() > candidate.size() &&
           rest[candidate.size()] == '[';
  };
  if (CSimulationResult* result = node->GetSimResult()) {
    bool foundHere = false;
    for (int i = 0; i < result->GetSignalCount(); ++i) {
      TQVSignal* s = result->GetSignalAt(i);
      if (!s || !s->IsPrimitive || !(s->GetExpression() || s->GetData())) continue;
      CString candidate = platform::AsciiLower(s->GetExpressionText());
      if (!StartsWithText(rest, candidate) && s->isMeter)
        candidate = platform::AsciiLower(s->GetBaseName());
      if (tryCandidate(s, candidate, false)) foundHere = true;
      // When "[" follows the short name, the full title is tried as well. For rest "v(out)[2]", a
      // full title "v(out)[2]" has 9 characters and beats the 6 of "v(out)".
      if (followedByBracket(candidate) &&
          tryCandidate(s, platform::AsciiLower(s->GetFullTitle()), false))
        foundHere = true;
    }
    // Non-primitive signals are considered only if no primitive one at this node improved the
    // match. A primitive name that merely fits but is no longer than best does not count as found
    // here.
    if (!foundHere) {
      for (int i = 0; i < result->GetSignalCount(); ++i) {
        TQVSignal* s = result->GetSignalAt(i);
        if (!s || s->IsPrimitive || !(s->GetExpression() || s->GetData())) continue;
        CString title = platform::AsciiLower(s->GetTitle());
        tryCandidate(s, title, true);
        if (followedByBracket(title))
          tryCandidate(s, platform::AsciiLower(s->GetFullTitle()), true);
      }
    }
  }
  for (int i = 0; i < node->GetChildCount(); ++i) {
    // Once best covers all of rest nothing longer can exist, so the remaining children are
    // skipped.
    if (platform::IEquals(best, rest)) break;
    if (MatchRunTreeSignal(node->GetChild(i), rest, best, bestSignal)) found = true;
  }
  return found;
}

// Only a strictly longer title replaces best, so the first of equal titles is kept and an empty
// title never matches.
bool CParser::MatchListSignal(std::string_view rest, CString& best) const {
  if (!m_signals) return false;
  bool found = false;
  for (TQVSignal* s : *m_signals) {
    if (!s || !(s->GetExpression() || s->GetData())) continue;
    CString title = s->GetFullTitle();
    if (title.size() > best.size() && StartsWithText(rest, platform::AsciiLower(title))) {
      best = title;
      found = true;
    }
  }
  return found;
}

bool CParser::MatchParameter(std::string_view rest, CString& best) const {
  if (!m_parmDefns) return false;
  bool found = false;
  for (CParameterName* p : *m_parmDefns) {
    if (!p) continue;
    CString name = p->GetParameterName();
    if (name.size() > best.size() && StartsWithText(rest, platform::AsciiLower(name))) {
      best = name;
      found = true;
    }
  }
  return found;
}

// The order of the tests is the precedence between meanings. A name that is both operator and
// signal becomes an operator; one that is both signal and parameter becomes a signal, except for
// "v" and "i" below.
void CParser::ClassifyToken(CPrimitiveToken& raw, const CPrimitiveToken* next,
                            const CString* suffix) {
  raw.m_text.Trim();
  const CString& t = raw.m_text;
  auto isSignal = [&]() {
    // With a suffix, the suffixed name is tried first, then the plain one; either makes the word a
    // signal.
    if (suffix && IsSignalName(t + *suffix)) return true;
    return IsSignalName(t);
  };
  if (IsExpressionNumber(t))
    raw.m_type = kTokenNumber;
  else if (t == "(")
    raw.m_type = kTokenOpen;
  else if (t == ")")
    raw.m_type = kTokenClose;
  else if (t == ",")
    raw.m_type = kTokenComma;
  else if (next && (platform::IEquals(t, "v") || platform::IEquals(t, "i"))) {
    // The next piece has not been classified yet and so may still carry blanks; a copy is trimmed
    // for the comparison. A source type makes ParseTokens refuse the text. Without "(", a "v" or
    // "i" counts as a parameter before it counts as a signal. As the last word it has no next
    // piece and follows the general order.
    if (CString(next->m_text).Trim() == "(")
      raw.m_type = kTokenSourceType;
    else if (IsParameterName(t))
      raw.m_type = kTokenParameter;
    else if (isSignal())
      raw.m_type = kTokenVariable;
    else
      raw.m_type = kTokenUnknown;
  } else if (IsKnownOperator(t))
    raw.m_type = kTokenOperator;
  else if (isSignal())
    raw.m_type = kTokenVariable;
  else if (IsParameterName(t))
    raw.m_type = kTokenParameter;
  else if (IsKnownFunctionName(t))
    raw.m_type = kTokenFunctionName;
  else if (IsKnownConstant(t))
    raw.m_type = kTokenConstant;
  else
    raw.m_type = kTokenUnknown;
}

CTypedPtrArray<CVirtualToken> CParser::ClassifyTokens(const CTypedPtrArray<CPrimitiveToken>& raw) {
  TypedTokens typed;
  for (int i = 0; i < raw.Count(); ++i) {
    CPrimitiveToken* token = raw.Get(i);
    ClassifyToken(*token, i + 1 < raw.Count() ? raw.Get(i + 1) : nullptr, nullptr);
    CVirtualToken* t = MakeToken(*token);
    // The reference is taken before the token enters the guard, which releases it if a later word
    // throws.
    t->Retain();
    typed.list.Add(t);
  }
  CTypedPtrArray<CVirtualToken> answer = typed.list;
  typed.list.Clear();
  return answer;
}

CTypedPtrArray<CVirtualToken> CParser::ClassifyTokensWithSuffix(
    const CTypedPtrArray<CPrimitiveToken>& raw, const CString& suffix) {
  TypedTokens typed;
  for (int i = 0; i < raw.Count(); ++i) {
    CPrimitiveToken* token = raw.Get(i);
    ClassifyToken(*token, i + 1 < raw.Count() ? raw.Get(i + 1) : nullptr, &suffix);
    CVirtualToken* t = MakeToken(*token);
    t->Retain();
    typed.list.Add(t);
    // Comes after the token is in the guarded list, so an exception here does not leak it.
    t->AppendSuffix(suffix);
  }
  CTypedPtrArray<CVirtualToken> answer = typed.list;
  typed.list.Clear();
  return answer;
}

// ---- Parse entries

CVirtualExpression* CParser::ParseIntoDataVector(CString& text, bool showMessages) {
  return Parse(text, nullptr, showMessages);
}

CVirtualExpression* CParser::ParseIntoDataVector(CString& text, const CString& suffix,
                                                 bool showMessages) {
  return Parse(text, &suffix, showMessages);
}

// Runs three stages: cut and classify the words, arrange them into a token tree, build the
// expression from that tree. A failure in any of them gives null. A null suffix selects plain
// classification, while an empty one still takes the suffix route.
CVirtualExpression* CParser::Parse(CString& text, const CString* suffix, bool showMessages) {
  text.Trim();
  TypedTokens typed;
  try {
    // The raw pieces are deleted at the end of this block, so the typed tokens must not point back
    // into them.
    RawTokens raw;
    raw.list = Tokenize(text);
    typed.list = suffix ? ClassifyTokensWithSuffix(raw.list, *suffix) : ClassifyTokens(raw.list);
  } catch (const std::exception&) {
    ShowError("ParseIntoDataVector-- 1.");
    return nullptr;
  }
  CVirtualToken* root = nullptr;
  try {
    root = ParseTokens(typed.list, text, showMessages);
  } catch (const std::exception&) {
    ShowError("ParseIntoDataVector-- 2");
    return nullptr;
  }
  if (!root) return nullptr;
  CVirtualExpression* node = nullptr;
  try {
    node = root->BuildInParser(*this, showMessages);
  } catch (const std::exception&) {
    root->Release();
    ShowError("ParseIntoDataVector-- 2");
    return nullptr;
  }
  // The token tree is needed only for building; its reference is dropped here, and in the handler
  // above when building throws.
  root->Release();
  if (node) node->SetParser(this);
  return node;
}

CVirtualExpression* CParser::ParseResultExpression(CSimulationResult* result, CString& text,
                                                   bool showMessages) {
  // A null result leaves the parser with an empty signal list and no run tree, so no signal name
  // can be resolved.
  CParser parser(result ? &result->m_signals : nullptr, result);
  CVirtualExpression* node = parser.ParseIntoDataVector(text, showMessages);
  if (node) node->SetOwnerResult(result);
  return node;
}

CString CParser::EvaluateToText(const CString& text) {
  // A text that is exactly a parameter's name returns that parameter's stored text unchanged,
  // without parsing. An empty stored text falls through to evaluation.
  if (const CValue* value = FindParameterValue(text); value && !value->m_text.empty())
    return value->m_text;
  // Parsing rewrites its text, so a copy is used.
  CString working = text;
  CVirtualExpression* tree = ParseIntoDataVector(working, true);
  if (!tree) return CString();
  // The tree is held during evaluation, and its cached values are dropped before the last
  // reference goes. No value gives an empty string.
  tree->Retain();
  CString answer;
  if (CVirtualData* value = tree->EvaluateDirect()) answer = value->GetText();
  tree->ReleaseCachedValues();
  tree->Release();
  return answer;
}

// ---- Token arrangement

struct CParser::Level {
  // One Level is shared by all nested ParseLevel calls, so pos is a common cursor and failed stops
  // every enclosing level. The references borrow the arguments of ParseTokens.
  const CTypedPtrArray<CVirtualToken>& tokens;
  const CString& text;
  bool showMessages;
  int pos = 0;
  bool failed = false;  // the whole parse fails
};

namespace {

// A working list of a level: one reference on each element.
struct WorkList {
  std::vector<CVirtualToken*> items;
  ~WorkList() {
    for (CVirtualToken* t : items)
      if (t) t->Release();
  }
  void Add(CVirtualToken* t) {
    t->Retain();
    items.push_back(t);
  }
  // Replaces count elements from index by one token.
  void Replace(std::size_t index, std::size_t count, CVirtualToken* by) {
    by->Retain();
    // The replacement is usually built from the very elements it replaces, so it must already hold
    // its own references to them before they are released.
    for (std::size_t k = 0; k < count; ++k) items[index + k]->Release();
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(index),
                items.begin() + static_cast<std::ptrdiff_t>(index + count));
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(index), by);
  }
};

// Joins each function name with the operand or list after it, from left to right: [sin, x, +, 1]
// becomes [sin(x), +, 1]. A lone operand is wrapped in a list of one. A name followed by anything
// else ends the scan and stays in the list.
void ApplyFunctionNames(WorkList& list) {
  for (std::size_t i = 0; i + 1 < list.items.size(); ++i) {
    CVirtualToken* name = list.items[i];
    if (name->m_type != kTokenFunctionName) continue;
    CVirtualToken* next = list.items[i + 1];
    CExpressionListToken* args = nullptr;
    if (next->m_type == kTokenList) {
      args = static_cast<CExpressionListToken*>(next);
    } else if (next->IsOperand()) {
      args = new CExpressionListToken;
      args->Add(next);
    } else {
      break;
    }
    // args may be the list element that Replace is about to release, or a new list nobody holds
    // yet; the extra reference covers both cases.
    args->Retain();
    list.Replace(i, 2, new CFunctionToken(name, args));
    args->Release();
  }
}

// Folds the operators of one precedence from left to right, so equal ones group to the left: 8-3-2
// becomes (8-3)-2. A "-" without an operand on its left is taken as a sign. False means an
// operator lacked an operand.
bool ReduceOperators(WorkList& list, int precedence, bool showMessages, const CString& text) {
  for (std::size_t i = 0; i < list.items.size(); ++i) {
    auto* op = dynamic_cast<COperator*>(list.items[i]);
    if (!op || op->m_type != kTokenOperator || op->m_precedence != precedence) continue;
    CVirtualToken* left = i > 0 ? list.items[i - 1] : nullptr;
    CVirtualToken* right = i + 1 < list.items.size() ? list.items[i + 1] : nullptr;
    if (left && right && left->IsOperand() && right->IsOperand()) {
      list.Replace(i - 1, 3, new CFunctionToken(left, *op, right));
      // The new token sits one place before the operator. In [8,-,3,-,2] the fold at 1 leaves
      // [f,-,2]; stepping back to 0 lets the loop go on at 1, the next "-".
      --i;
      continue;
    }
    if (right && right->IsOperand() && op->m_text == "-") {
      list.Replace(i, 2, new CFunctionToken(*op, right));
      continue;
    }
    if (left) {
      ShowError("Illegal expression in " + text + ". problem involves an operator.");
    } else if (op->m_text == "-" && right) {
      if (showMessages)
        ShowError("Illegal expression in " + text + ".  Problem involves an operator.");
    } else {
      ShowError("Illegal use of operator. " + text + "  Check syntax.");
    }
    return false;
  }
  return true;
}

// Higher numbers bind tighter and are folded first. An operator outside 0 to 2 would stay in the
// list and fail the single-item check in ParseLevel.
bool ReduceAll(WorkList& list, bool showMessages, const CString& text) {
  return ReduceOperators(list, 2, showMessages, text) &&
         ReduceOperators(list, 1, showMessages, text) &&
         ReduceOperators(list, 0, showMessages, text);
}

constexpr const char* kUnbalanced = "unbalanced parentheses. can't parse expression";

}  // namespace

CVirtualToken* CParser::ParseTokens(const CTypedPtrArray<CVirtualToken>& tokens,
                                    const CString& text, bool showMessages) {
  // A source type still present here ends the parse with null and no message.
  for (CVirtualToken* t : tokens)
    if (t && t->m_type == kTokenSourceType) return nullptr;
  Level level{tokens, text, showMessages};
  int closePosition = -1;
  CVirtualToken* root = ParseLevel(level, 0, false, closePosition);
  if (level.failed && root) {
    root->Release();
    return nullptr;
  }
  return root;
}

CVirtualToken* CParser::ParseLevel(Level& level, int depth, bool inside, int& closePosition) {
  // Each comma adds a level just as "(" does: the third argument of "(a,b,c)" is read at depth 3.
  if (depth > kMaxNesting) {
    if (level.showMessages) ShowError("Illegal expression syntax");
    level.failed = true;
    return nullptr;
  }
  WorkList work;
  CVirtualToken* previous = nullptr;
  bool closed = false;
  const int count = level.tokens.Count();
  while (level.pos < count && !closed) {
    CVirtualToken* token = level.tokens.Get(level.pos);
    switch (token->m_type) {
      case kTokenOpen: {
        ++level.pos;
        int nestedClose = -1;
        CVirtualToken* nested = ParseLevel(level, depth + 1, true, nestedClose);
        if (level.failed) {
          if (nested) nested->Release();
          return nullptr;
        }
        if (nestedClose < 0) {
          if (nested) nested->Release();
          if (level.showMessages) ShowError(kUnbalanced);
          level.failed = true;
          return nullptr;
        }
        level.pos = nestedClose + 1;
        if (nested) {
          work.Add(nested);
          nested->Release();
          // Done at once because a comma reduces operators without a function pass of its own. In
          // "max(sin(a)+1, 2)" the "+" needs sin(a) already folded into an operand.
          if (previous && previous->m_type == kTokenFunctionName) ApplyFunctionNames(work);
        }
        // The closing parenthesis becomes the previous token, so a second group straight after it
        // does not count as following the function name.
        previous = level.tokens.Get(nestedClose);
        continue;
      }
      case kTokenClose:
        closed = true;
        closePosition = level.pos;
        if (!inside && level.showMessages) ShowError("Unbalanced right parentheses.");
        break;
      case kTokenComma: {
        if (!ReduceAll(work, true, level.text)) return nullptr;
        if (work.items.empty()) {
          if (level.showMessages) ShowError("Illegal expression syntax");
          return nullptr;
        }
        // Whatever stands before the comma becomes the first item, and a recursive call reads all
        // the rest up to the ")" of the same list. For "(a,b,c)", the level that reads b makes the
        // list of b and c, which the level that read a then adds after a.
        auto* pending = new CExpressionListToken;
        // This reference is separate from the one the working list takes; every exit below drops
        // it, while the working list's destructor drops the other.
        pending->Retain();
        pending->Add(work.items.back());
        work.items.back()->Release();
        work.items.pop_back();
        work.Add(pending);
        ++level.pos;
        int nestedClose = -1;
        CVirtualToken* rest = ParseLevel(level, depth + 1, true, nestedClose);
        if (level.failed) {
          if (rest) rest->Release();
          pending->Release();
          return nullptr;
        }
        if (nestedClose < 0) {
          if (rest) rest->Release();
          pending->Release();
          if (level.showMessages) ShowError(kUnbalanced);
          level.failed = true;
          return nullptr;
        }
        // A missing value after a comma, as in "max(a,)", fails the whole parse.
        if (!rest) {
          pending->Release();
          level.failed = true;
          return nullptr;
        }
        pending->Add(rest);
        rest->Release();
        pending->Release();
        // The recursive call has consumed the ")" that ends this level too, so its position is
        // passed up and the loop stops without a further step.
        closePosition = nestedClose;
        level.pos = nestedClose + 1;
        closed = true;
        continue;
      }
      default:
        work.Add(token);
        break;
    }
    previous = token;
    ++level.pos;
  }
  ApplyFunctionNames(work);
  if (!ReduceAll(work, level.showMessages, level.text)) return nullptr;
  // Exactly one item must remain: two operands with no operator between them leave two, an empty
  // pair of parentheses leaves none.
  if (work.items.size() != 1) {
    if (level.showMessages) ShowError("Illegal expression syntax");
    return nullptr;
  }
  CVirtualToken* answer = work.items.front();
  switch (answer->m_type) {
    case kTokenNumber:
    case kTokenArgument:
    case kTokenVariable:
    case kTokenFinished:
    case kTokenList:
    case kTokenFunction:
    case kTokenParameter:
      break;
    default:
      if (!level.showMessages) break;
      // The setting lives in ParserContext rather than in this parser, so a Yes also quiets later
      // parses. It affects only the message; the level still returns null.
      if (ParserContext::Get().showIllegalTokenType) {
        platform::Answer reply =
            platform::ShowMessage("Illegal type for token " + level.text +
                                      ".  Do you want to ignore these messages in the future.",
                                  "Error", platform::Buttons::YesNo, platform::Icon::Error);
        if (reply == platform::Answer::Yes) ParserContext::Get().showIllegalTokenType = false;
      }
      return nullptr;
  }
  // The caller takes over the working list's reference.
  work.items.clear();
  return answer;
}

}  // namespace zantrax
