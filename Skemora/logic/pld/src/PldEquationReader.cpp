/*
 * Turns the equation section of a PLD source into equations of the model. ReadEquations runs one
 * reader over the text: ReadStatement gathers a statement's tokens from Next, and Convert makes an
 * equation for each name left of the assignment, with the right side reduced to one tree by
 * ReduceGroup and ConvertInside. The read position belongs to the caller and is left where the
 * reading stopped, and lines are counted in the scanners' common counter. An error is shown, marks
 * the current TextReadRun failed and ends the reading.
 */
#include "skemora/PldEquationReader.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/Messages.h"
#include "skemora/PldExpressions.h"
#include "skemora/TPLDmodel.h"
#include "skemora/TextReadRun.h"
#include "skemora/TextScanners.h"

namespace skemora {

void ReportPldError(std::string_view message, int line) {
  platform::Alert(std::string(message) + " at (or above) line " + std::to_string(line));
  // Without a current run the message is still shown but no failure is recorded here, so
  // EquationReader also keeps a flag of its own.
  if (TextReadRun* run = TextReadRun::Current()) run->MarkFailed();
}

// Uses the line that the scanner has reached, which can lie below the faulty one.
void ReportPldError(std::string_view message) { ReportPldError(message, ScannerLineCounter()); }

namespace {

using Token = std::unique_ptr<TEquationToken>;

// The levels of the tree below and including the node, walked without recursion.
int TreeDepth(const TExpression* root) {
  int deepest = 0;
  // A chain of equal operators adds one level per operator: A+B+C becomes (A+B)+C, which is 3
  // levels. Recursion here would go as deep as a statement is long, before the limit has been
  // checked.
  std::vector<std::pair<const TExpression*, int>> open{{root, 1}};
  while (!open.empty()) {
    const auto [node, depth] = open.back();
    open.pop_back();
    if (!node) continue;
    deepest = std::max(deepest, depth);
    open.emplace_back(node->Left(), depth + 1);
    open.emplace_back(node->Right(), depth + 1);
  }
  return deepest;
}
using Tokens = std::vector<Token>;

bool IsLetterOrDigit(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Reads one section, once. It keeps a view of the text and a reference to the caller's position,
// so both must outlive the reader.
class EquationReader {
 public:
  EquationReader(std::string_view text, long& pos, long length, int mode)
      : text_(text),
        pos_(pos),
        length_(std::min<long>(length, static_cast<long>(text.size()))),
        mode_(mode) {}

  void Run(TPLDmodel& model) {
    while (!Failed() && !AtEnd()) {
      Tokens tokens;
      const Ending ending = ReadStatement(tokens);
      if (Failed() || tokens.empty()) break;
      // Converted before the ending is looked at, because the last statement may stop at a section
      // mark or at the end of the text, without a line end or semicolon of its own.
      Convert(tokens, model);
      if (ending == Ending::Section) break;
    }
  }

 private:
  enum class Lexed { Token, LineEnd, Section, Failed };
  enum class Ending { Statement, Section };

  // length_ is an end offset in the text, not a count from pos_, and the constructor caps it at
  // the text's size. Beyond it the reader sees '\0', as it does for a NUL inside the text, so
  // looking one character ahead needs no check of its own.
  char At(long i) const { return i < length_ ? text_[static_cast<std::size_t>(i)] : '\0'; }
  bool AtEnd() const { return At(pos_) == '\0'; }
  bool Failed() const {
    const TextReadRun* run = TextReadRun::Current();
    return failed_ || (run && run->Failed());
  }
  void Report(std::string_view message, int line) {
    ReportPldError(message, line);
    failed_ = true;
  }

  // One token; the statement-ended mark tells that a line end was read before it (SIM
  // style), the continuation mark that the line after it began with a blank or tab.
  Lexed Next(TEquationToken& token) {
    // Both marks describe only the gap before the token now being read, so each call starts them
    // afresh.
    statementEnded_ = continuation_ = false;
    for (;;) {
      const char c = At(pos_);
      if (c == '\0') return Lexed::Section;
      if (IsBlank(c) || c == '\r') {
        ++pos_;
        continue;
      }
      // A comment is skipped up to its line feed but not over it, so that the line is still
      // counted and can still end the statement.
      if (c == '\'') {
        while (At(pos_) != '\n' && At(pos_) != '\0') ++pos_;
        continue;
      }
      if (c == '\n') {
        ++pos_;
        ++ScannerLineCounter();
        // In mode 0 each line feed ends the statement. In the other mode the first one is only
        // noted, and a second one before any token, that is a blank line, ends it.
        if (mode_ == 0 || statementEnded_) {
          statementEnded_ = true;
          continuation_ = false;
          return Lexed::LineEnd;
        }
        statementEnded_ = true;
        // The character right after the line feed decides: in "X = A", line feed, "  * B" the
        // blank makes "* B" part of the statement, while a "Y" in the first column starts a new
        // one.
        continuation_ = IsBlank(At(pos_));
        continue;
      }
      // Kept so that a token which turns out to belong to the next statement or section can be
      // given back.
      tokenStart_ = pos_;
      token.m_line = ScannerLineCounter();
      if (IsLetterOrDigit(c)) return Word(token);
      ++pos_;
      switch (c) {
        case '!':
        case '/':
          return Operator(token, TEquationToken::kUnary, '/');
        case '*':
          // The colons themselves are skipped as separate characters, so ":*:" gives the single
          // operator '$' and ":+:" the single operator '#'. What '#' computes depends on the
          // format and is decided in TExpression::Evaluate.
          return Operator(token, TEquationToken::kBinary, BetweenColons() ? '$' : '*');
        case '+':
          return Operator(token, TEquationToken::kBinary, BetweenColons() ? '#' : '+');
        case '&':
        case '$':
        case '#':
          return Operator(token, TEquationToken::kBinary, c);
        case '(':
          return Operator(token, TEquationToken::kLeftParenthesis, '(');
        case ')':
          return Operator(token, TEquationToken::kRightParenthesis, ')');
        case '=':
          // "=>" counts as the same assignment as "=".
          if (At(pos_) == '>') ++pos_;
          return Operator(token, TEquationToken::kAssignment, '=');
        case ';':
          return Operator(token, TEquationToken::kEndOfStatement, ' ');
        case ':':
          continue;
        case '%':
          pos_ = tokenStart_;  // the next section's mark stays to be read
          return Lexed::Section;
        default:
          Report(kPldIllegalCharacter, token.m_line);
          return Lexed::Failed;
      }
    }
  }

  // The operator character just read stands between two colons.
  bool BetweenColons() const { return pos_ >= 2 && At(pos_ - 2) == ':' && At(pos_) == ':'; }

  static Lexed Operator(TEquationToken& token, TEquationToken::Kind kind, char op) {
    token.m_kind = kind;
    token.m_operator = op;
    return Lexed::Token;
  }

  // A word begins with a letter or digit and may go on with dots, so Q1.CLK is one token. Only the
  // exact words 0 and 1 become constants; 10 is a name.
  Lexed Word(TEquationToken& token) {
    const long start = pos_;
    while (IsLetterOrDigit(At(pos_)) || At(pos_) == '.') ++pos_;
    if (pos_ - start > kMaxPldNameLength) {
      Report(kPldLexbufOverflow, token.m_line);
      return Lexed::Failed;
    }
    const std::string_view word =
        text_.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(pos_ - start));
    if (word == "SIMULATION") {
      // The position goes back to the start of the word, so the caller finds it when it reads on.
      pos_ = start;
      return Lexed::Section;
    }
    token.m_kind = TEquationToken::kOperand;
    token.m_text = std::string(word);
    if (word == "0" || word == "1")
      token.SetNode(new TConstantNode(word == "1" ? 1 : 0));
    else
      token.SetNode(new TFactorNode(token.m_text));
    return Lexed::Token;
  }

  // Collects tokens up to the end of a statement. Blank lines and comments before the first token
  // are skipped here and not in Next, where their line ends would end a statement that has not
  // begun.
  Ending ReadStatement(Tokens& tokens) {
    for (;;) {
      const char c = At(pos_);
      if (IsBlank(c) || c == '\r') {
        ++pos_;
      } else if (c == '\n') {
        ++pos_;
        ++ScannerLineCounter();
      } else if (c == '\'') {
        while (At(pos_) != '\n' && At(pos_) != '\0') ++pos_;
      } else {
        break;
      }
    }
    if (AtEnd()) return Ending::Section;
    for (;;) {
      auto token = std::make_unique<TEquationToken>();
      switch (Next(*token)) {
        case Lexed::Failed:
        case Lexed::Section:
          return Ending::Section;
        case Lexed::LineEnd:
          return Ending::Statement;
        case Lexed::Token:
          break;
      }
      if (statementEnded_ && !continuation_) {
        // Next had to read the token to learn what follows the line end. It is dropped here and
        // read again by the next call; its line feed lies before tokenStart_, so the line is not
        // counted twice.
        pos_ = tokenStart_;  // the token begins the next statement
        return Ending::Statement;
      }
      if (token->m_kind == TEquationToken::kEndOfStatement) return Ending::Statement;
      tokens.push_back(std::move(token));
    }
  }

  void Convert(Tokens& tokens, TPLDmodel& model) {
    // The shortest statement that makes an equation has three tokens, as in X = A.
    if (tokens.size() < 3) return;
    std::size_t assignment = 0;
    while (assignment < tokens.size() && tokens[assignment]->m_kind != TEquationToken::kAssignment)
      ++assignment;
    if (assignment == tokens.size()) return;  // no assignment: nothing to make

    // Several names may stand on the left: "X /Y = A" makes two equations, the second with an
    // inverted output, and both get the same right-hand tree.
    std::vector<TEquationNode*> made;
    bool invertNext = false;
    for (std::size_t i = 0; i < assignment; ++i) {
      const TEquationToken& token = *tokens[i];
      if (token.m_kind == TEquationToken::kUnary) {
        invertNext = true;
        continue;
      }
      if (token.m_kind != TEquationToken::kOperand) {
        Report(kPldLhsNotArgument, token.m_line);
        return;
      }
      auto* factor = new TFactorNode(token.m_text);
      factor->inverted = invertNext ? 1 : 0;
      invertNext = false;
      model.equations.push_back(std::make_unique<TEquationNode>(factor, nullptr));
      made.push_back(model.equations.back().get());
    }

    Tokens rhs;
    for (std::size_t i = assignment + 1; i < tokens.size(); ++i) rhs.push_back(std::move(tokens[i]));
    // The right side is closed by an added parenthesis, so the outermost level ends in the same
    // way as an inner group.
    auto closing = std::make_unique<TEquationToken>();
    closing->m_kind = TEquationToken::kRightParenthesis;
    closing->m_line = rhs.empty() ? tokens[assignment]->m_line : rhs.back()->m_line;
    lastLine_ = closing->m_line;
    rhs.push_back(std::move(closing));

    std::size_t at = 0;
    Tokens group;
    // Tokens left over mean that a parenthesis of the source closed the outermost level early. "A)
    // + B" stops after its own parenthesis with the added one still unread. A consumed parenthesis
    // is not moved out of rhs, so its line can still be read.
    if (ReduceGroup(rhs, at, 0, group) && at < rhs.size())
      Report(kPldTooManyRight, rhs[at - 1]->m_line);
    // The pointer is borrowed: the token in group holds the tree until SetRhs has taken references
    // to it, so group has to live that long.
    TExpression* value =
        !group.empty() && group.front()->m_kind == TEquationToken::kOperand ? group.front()->Node()
                                                                            : nullptr;
    // Evaluating, copying and binding names walk the tree by recursion, so its depth is limited
    // before an equation receives it.
    if (value && TreeDepth(value) > kMaxPldTreeDepth) {
      Report(kPldTreeTooDeep, lastLine_);
      value = nullptr;
    }
    for (TEquationNode* equation : made) equation->SetRhs(value);
  }

  // The group from at up to its right parenthesis (consumed), inner groups first, into out.
  // False when it could not be converted; out then holds what was collected.
  bool ReduceGroup(Tokens& in, std::size_t& at, int depth, Tokens& out) {
    for (;;) {
      // Reached when an inner group has used up the added parenthesis: "(A" becomes "(A)" and
      // leaves none for the outermost level.
      if (at >= in.size()) {
        Report(kPldTooManyLeft, lastLine_);
        return false;
      }
      Token& token = in[at];
      if (token->m_kind == TEquationToken::kLeftParenthesis) {
        const int line = token->m_line;
        ++at;
        // Bounds the recursion of this function, whatever the source contains.
        if (depth + 1 > kMaxPldNesting) {
          Report(kPldTooDeep, line);
          return false;
        }
        Tokens inner;
        const bool converted = ReduceGroup(in, at, depth + 1, inner);
        // The reduced group takes the place of its parentheses, normally as one operand, so the
        // outer level treats (A + B) like a single name.
        for (Token& t : inner) out.push_back(std::move(t));
        if (!converted) return false;
        continue;
      }
      if (token->m_kind == TEquationToken::kRightParenthesis) {
        ++at;
        return ConvertInside(out);
      }
      out.push_back(std::move(token));
      ++at;
    }
  }

  // The null check matters because tokens are moved from list to list and leave empty slots
  // behind.
  static bool IsOperand(const Tokens& tokens, std::size_t k) {
    return k < tokens.size() && tokens[k] && tokens[k]->m_kind == TEquationToken::kOperand;
  }

  // The unary operators, then the binary ones by precedence, each pass left to right.
  bool ConvertInside(Tokens& group) {
    Tokens out;
    for (std::size_t k = 0; k < group.size(); ++k) {
      if (group[k]->m_kind == TEquationToken::kUnary) {
        if (!IsOperand(group, k + 1)) {
          Report(kPldUnaryOperand, group[k]->m_line);
          for (; k < group.size(); ++k) out.push_back(std::move(group[k]));
          group = std::move(out);
          return false;
        }
        TExpression* node = group[k + 1]->Node();
        // Flipped rather than set, because the operand may be a group that is inverted already: in
        // /(/A) the inner pass sets the mark and the outer one clears it. The operator's token is
        // dropped and the operand is copied over in the next round.
        node->inverted = node->inverted ? 0 : 1;
        continue;
      }
      out.push_back(std::move(group[k]));
    }
    group = std::move(out);
    // The order of the list is the precedence, tightest first. A + B * C becomes A + (B * C) in
    // the '*' pass, and the '+' pass then joins the two.
    for (const char op : {'*', '&', '$', '#', '+', '$'}) {
      Tokens pass;
      for (std::size_t k = 0; k < group.size(); ++k) {
        Token& token = group[k];
        if (token->m_kind != TEquationToken::kBinary || token->m_operator != op) {
          pass.push_back(std::move(token));
          continue;
        }
        if (pass.empty() || !IsOperand(pass, pass.size() - 1) || !IsOperand(group, k + 1)) {
          Report(kPldBinaryOperands, token->m_line);
          for (; k < group.size(); ++k) pass.push_back(std::move(group[k]));
          group = std::move(pass);
          return false;
        }
        TEquationToken& left = *pass.back();
        // The new node takes its references to both operands before SetNode drops the token's hold
        // on the left one. The result stays in the left token, so A + B + C groups as (A + B) + C.
        left.SetNode(new TExpression(left.Node(), group[k + 1]->Node(), op));
        // The right operand is now inside the new node and must not be copied as well.
        ++k;
      }
      group = std::move(pass);
    }
    return true;
  }

  std::string_view text_;
  long& pos_;
  long length_;
  int mode_;
  bool statementEnded_ = false;
  bool continuation_ = false;
  long tokenStart_ = 0;
  // The line of the statement's last token, where an unclosed group is found.
  int lastLine_ = 1;
  bool failed_ = false;
};

}  // namespace

// On return, position stands at the section mark, the SIMULATION word, the end of the text or the
// place where an error stopped the reading.
void ReadEquations(std::string_view text, long& position, long length, int continuationMode,
                   TPLDmodel& model) {
  EquationReader(text, position, length, continuationMode).Run(model);
}

}  // namespace skemora
