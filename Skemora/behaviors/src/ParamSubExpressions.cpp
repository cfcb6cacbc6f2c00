// Placeholder evaluation of the parameterised subcircuit: its own tokenizer and parse driver
// over the shared expression code's vocabulary, function codes and number syntax.
//
// Names (the behaviour's parameters first, then the function names) are taken at the start of
// a token, the longest that ends as a whole word: "sine_f" is a parameter, "sin(" a function,
// and a parameter "s" never eats the "s" of "sin(". Operators are taken longest first at the
// start of a token only, so "2 ** 3" is a power and "2**3" two products that do not parse.
#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "skemora/FillIn.h"
#include "common/ExpressionRules.h"
#include "common/ExpressionSyntax.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "skemora/CParamSubBehavior.h"
#include "skemora/CParamSubModelType.h"
#include "skemora/CParmDefn.h"

namespace skemora {

namespace {

namespace ex = common::expressions;
using behaviors_detail::FillIn;
using ex::ComplexValue;

// Limits how deep parentheses may nest, since Level calls itself for each "(". The 201st level is
// refused with the unbalanced message.
constexpr int kMaxNesting = 200;
constexpr std::string_view kIllegalUse = "Illegal use of operator. %s  Check syntax.";
constexpr std::string_view kIllegalOperator = "Illegal expression... problem involves an operator.";
constexpr std::string_view kUnbalancedRight = "Unbalanced right parentheses.";
constexpr std::string_view kUnbalanced = "unbalanced parentheses... can't parse expression";
constexpr std::string_view kIllegalType = "Illegal type for token...";
constexpr std::string_view kIllegalSyntax = "Illegal expression syntax";
constexpr std::string_view kNoParameter = "Couldn't find parameter %s";

// kParameter is what remains when nothing else fits, so an undefined name gets through parsing and
// fails only in Evaluate.
enum class Kind { kNumber, kOpen, kClose, kComma, kOperator, kFunction, kConstant, kParameter };

struct Token {
  std::string text;
  Kind kind = Kind::kParameter;
};

// The cast is needed because isalnum is undefined for negative char values.
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Whether rest begins with the lower-cased name as a whole word.
bool BeginsWithWord(std::string_view rest, std::string_view lowerName) {
  // When rest is shorter than the name, substr gives the shorter piece and the comparison fails,
  // so the index below stays in range.
  if (lowerName.empty() || rest.substr(0, lowerName.size()) != lowerName) return false;
  return lowerName.size() == rest.size() || !IsWordChar(rest[lowerName.size()]);
}

// The raw tokens: text lower-cased, parameter tokens with the name as defined.
std::vector<std::string> Tokenize(std::string_view text, const CParamSubModelType* definition) {
  const std::string lower = platform::AsciiLower(text);
  std::vector<std::string> tokens;
  std::string buffer;
  std::size_t pos = 0;
  // Ends the token being collected. An empty buffer adds nothing, so delimiters in a row make no
  // empty tokens.
  const auto emitBuffer = [&] {
    if (!buffer.empty()) tokens.push_back(buffer);
    buffer.clear();
  };
  while (pos < lower.size()) {
    const std::string_view rest = std::string_view(lower).substr(pos);
    // Names and operators are looked for only while the buffer is empty, which is to say at the
    // start of a token.
    if (buffer.empty()) {
      std::string best, bestToken;
      if (definition)
        for (const auto& d : definition->params) {
          if (!d) continue;
          const std::string name = platform::AsciiLower(d->name);
          // The strict comparison keeps the first of two names that differ only in case, and an
          // empty name can never win.
          if (name.size() > best.size() && BeginsWithWord(rest, name)) {
            best = name;
            // The token keeps the spelling of the definition, while the lower-cased name is what
            // was matched in the text.
            bestToken = d->name;
          }
        }
      // Functions are tried only if no parameter matched, and operators only if neither did, so a
      // short parameter name wins over a longer function or operator.
      if (best.empty())
        for (std::string_view f : ex::kFunctionNames) {
          const std::string name = platform::AsciiLower(f);
          if (name.size() > best.size() && BeginsWithWord(rest, name)) best = bestToken = name;
        }
      if (best.empty()) {
        const std::string_view op = ex::LongestPrefix(ex::kOperatorNames, rest);
        if (!op.empty()) best = bestToken = std::string(op);
      }
      if (!best.empty()) {
        tokens.push_back(bestToken);
        // best is not empty here, so each pass moves forward and the loop ends.
        pos += best.size();
        continue;
      }
    }
    const char c = lower[pos];
    // The sign of a number's exponent belongs to the number ("1e-3").
    const bool exponentSign = (c == '+' || c == '-') && buffer.size() > 1 && buffer.back() == 'e' &&
                              std::isdigit(static_cast<unsigned char>(buffer.front()));
    if (!ex::IsDelimiter(c) || exponentSign) {
      buffer += c;
    } else {
      emitBuffer();
      // White space only separates; any other delimiter is a token of one character. In "2**3" the
      // buffer holds "2" at the first "*", so that star is emitted alone here and the second is
      // matched as an operator of its own on the next pass.
      if (c != ' ' && c != '\n' && c != '\r' && c != '\t') tokens.emplace_back(1, c);
    }
    ++pos;
  }
  emitBuffer();
  return tokens;
}

// The first test that fits decides, so the order matters: text that reads as a number is never
// taken for a name.
Kind Classify(const std::string& t) {
  if (ex::IsExpressionNumber(t)) return Kind::kNumber;
  if (t == "(") return Kind::kOpen;
  if (t == ")") return Kind::kClose;
  if (t == ",") return Kind::kComma;
  if (ex::IsKnownOperator(t)) return Kind::kOperator;
  if (ex::IsKnownFunctionName(t)) return Kind::kFunction;
  if (ex::IsKnownConstant(t)) return Kind::kConstant;
  return Kind::kParameter;
}

// An expression tree.
struct Node {
  // The type says which fields count: a negation has one child, a binary node has left then right,
  // and a function has one child for each argument.
  enum class Type { kNumber, kParameter, kNegate, kBinary, kFunction } type = Type::kNumber;
  ComplexValue number;
  std::string name;  // parameter or function name
  int opCode = 0;
  std::vector<std::shared_ptr<Node>> children;
};
using NodePtr = std::shared_ptr<Node>;

// One item of a level: a raw token, an expression or an argument list.
struct Item {
  // A list comes only from a comma inside parentheses and is meant to be taken up by the function
  // name before it. As the operand of an operator, as in "(1,2)+3", it is refused.
  enum class Type { kToken, kExpression, kList } type = Type::kToken;
  // Points into the token vector given to the parser, and stays null for expressions and lists.
  // That is why the tests below check the type first.
  const Token* token = nullptr;
  NodePtr expression;
  std::vector<NodePtr> list;

  bool IsOperator() const { return type == Type::kToken && token->kind == Kind::kOperator; }
  bool IsFunction() const { return type == Type::kToken && token->kind == Kind::kFunction; }
  bool IsExpression() const { return type == Type::kExpression; }
};

// A recursive-descent reader for parentheses and commas, with the operators of each level reduced
// in place. Whole builds the tree and Evaluate then walks it. The tokens, the owner and the flag
// are held by reference and must outlive the parser.
class Parser {
 public:
  Parser(const std::vector<Token>& tokens, CParamSubBehavior& owner, bool& shown)
      : tokens_(tokens), owner_(owner), shown_(shown) {}

  // The one expression of the whole list; none on failure (the reason shown).
  NodePtr Whole() {
    std::optional<Item> item = Level(0);
    if (!item) return nullptr;
    if (pos_ < tokens_.size()) return nullptr;
    // A lone function name such as "sin" comes back as a bare token and ends here.
    if (item->type != Item::Type::kExpression) {
      Show(kIllegalType);
      return nullptr;
    }
    return item->expression;
  }

  // An empty result from any child is passed straight up, so one missing value voids the whole
  // expression.
  std::optional<ComplexValue> Evaluate(const Node& node) {
    switch (node.type) {
      case Node::Type::kNumber:
        return node.number;
      case Node::Type::kParameter: {
        // Parameters are looked up only now, after the whole text has parsed, so a syntax error is
        // reported before a missing parameter.
        const std::optional<double> value = owner_.MakeParamConstant(node.name);
        if (!value) {
          Show(FillIn(kNoParameter, {node.name}));
          return std::nullopt;
        }
        return ComplexValue(*value, 0.0);
      }
      case Node::Type::kNegate: {
        const std::optional<ComplexValue> operand = Evaluate(*node.children[0]);
        // Operator code 4 with one operand selects the function for negation; a binary node asks
        // with its own code and two operands.
        const std::optional<ex::NamedFunction> f = ex::FunctionOfOperator(4, 1);
        if (!operand || !f) return std::nullopt;
        return ex::PointValue1(f->code, *operand);
      }
      case Node::Type::kBinary: {
        const std::optional<ComplexValue> a = Evaluate(*node.children[0]);
        // Leaving before the right side is evaluated means that two missing parameters give one
        // message, not two.
        if (!a) return std::nullopt;
        const std::optional<ComplexValue> b = Evaluate(*node.children[1]);
        const std::optional<ex::NamedFunction> f = ex::FunctionOfOperator(node.opCode, 2);
        if (!b || !f) return std::nullopt;
        return ex::PointValue2(f->code, *a, *b);
      }
      case Node::Type::kFunction: {
        std::vector<ComplexValue> args;
        for (const NodePtr& child : node.children) {
          const std::optional<ComplexValue> v = Evaluate(*child);
          if (!v) return std::nullopt;
          args.push_back(*v);
        }
        const int n = static_cast<int>(args.size());
        const std::optional<ex::NamedFunction> f = ex::FunctionOfName(node.name, n);
        // A wrong number of arguments gives no value and shows no message. The same holds for a
        // function that accepts more than two, as only one and two are computed below.
        if (!f || !ex::AcceptsArgumentCount(f->code, n)) return std::nullopt;
        if (n == 1) return ex::PointValue1(f->code, args[0]);
        if (n == 2) return ex::PointValue2(f->code, args[0], args[1]);
        return std::nullopt;
      }
    }
    return std::nullopt;
  }

 private:
  // The flag lets the caller tell a failure already explained to the user from a silent one.
  void Show(std::string_view message) {
    platform::Alert(message);
    shown_ = true;
  }

  static Item Expression(NodePtr node) {
    Item item;
    item.type = Item::Type::kExpression;
    item.expression = std::move(node);
    return item;
  }

  // The items of one level up to its ")" (nested) or the end (top), reduced to one item.
  std::optional<Item> Level(int depth) {
    // Checked on entry, before a token is read.
    if (depth > kMaxNesting) {
      Show(kUnbalanced);
      return std::nullopt;
    }
    const bool nested = depth > 0;
    std::vector<Item> items;
    while (pos_ < tokens_.size()) {
      // The position moves on before the token is examined, so an inner level starts after its "("
      // and uses up its own ")". The outer level then carries on behind it.
      const Token& t = tokens_[pos_++];
      if (t.kind == Kind::kOpen) {
        std::optional<Item> inner = Level(depth + 1);
        if (!inner) return std::nullopt;
        items.push_back(std::move(*inner));
        // A function takes its parentheses at once, so "sin(x)" is already a single operand when
        // the operators are bound.
        if (!ApplyFunctions(items)) return std::nullopt;
      } else if (t.kind == Kind::kClose) {
        if (!nested) {
          Show(kUnbalancedRight);
          return std::nullopt;
        }
        return Reduce(items);
      } else if (t.kind == Kind::kComma) {
        // The argument before the comma is complete, so its operators are bound now. If Reduce
        // itself failed, no second message is shown.
        std::optional<Item> first = Reduce(items);
        if (!first || first->type != Item::Type::kExpression) {
          if (first) Show(kIllegalSyntax);
          return std::nullopt;
        }
        if (!nested) {
          Show(kIllegalSyntax);
          return std::nullopt;
        }
        // The rest of the list, up to this level's ")".
        std::optional<Item> rest = Level(depth);
        if (!rest) return std::nullopt;
        Item list;
        list.type = Item::Type::kList;
        // Lists grow from the right: for "(a,b,c)" the recursion returns the list b, c and a is
        // put in front of it. It runs at the same depth because one ")" closes the whole list, and
        // the call for the rest has already used it up.
        list.list.push_back(first->expression);
        if (rest->type == Item::Type::kList)
          for (NodePtr& n : rest->list) list.list.push_back(std::move(n));
        else if (rest->type == Item::Type::kExpression)
          list.list.push_back(rest->expression);
        else
          return std::nullopt;
        return list;
      } else {
        Item item;
        item.token = &t;
        items.push_back(std::move(item));
      }
    }
    // The tokens ran out inside a parenthesis.
    if (nested) {
      Show(kUnbalanced);
      return std::nullopt;
    }
    return Reduce(items);
  }

  // Operand tokens become expressions.
  bool MakeOperands(std::vector<Item>& items) {
    // May run several times over the same items: those already converted are skipped, and
    // operators and function names stay tokens.
    for (Item& item : items) {
      if (item.type != Item::Type::kToken) continue;
      const Token& t = *item.token;
      auto node = std::make_shared<Node>();
      if (t.kind == Kind::kNumber) {
        CValue number;
        node->number = ComplexValue(number.SetRealFromText(t.text), 0.0);
      } else if (t.kind == Kind::kConstant) {
        // A constant that is neither "pi" nor "e" becomes the imaginary unit.
        node->number = platform::IEquals(t.text, "pi")  ? ComplexValue(3.141592653589793, 0.0)
                       : platform::IEquals(t.text, "e") ? ComplexValue(2.718281828459045, 0.0)
                                                        : ComplexValue(0.0, 1.0);
      } else if (t.kind == Kind::kParameter) {
        node->type = Node::Type::kParameter;
        node->name = t.text;
      } else {
        continue;
      }
      item = Expression(std::move(node));
    }
    return true;
  }

  // A function name followed by an argument list or one operand becomes a function node.
  bool ApplyFunctions(std::vector<Item>& items) {
    MakeOperands(items);
    // Goes from right to left so that names without parentheses nest: in "sin cos x" the cosine
    // takes x first, and the sine then finds an expression to its right. With fewer than two items
    // the loop does not run.
    for (std::size_t i = items.size(); i-- > 1;) {
      if (!items[i - 1].IsFunction()) continue;
      Item& argument = items[i];
      // A function followed by an operator, as in "sin -x", is left alone here; BindOperators
      // refuses it because the name is not an expression.
      if (argument.type == Item::Type::kToken) continue;
      auto node = std::make_shared<Node>();
      node->type = Node::Type::kFunction;
      node->name = items[i - 1].token->text;
      if (argument.type == Item::Type::kList)
        node->children = argument.list;
      else
        node->children.push_back(argument.expression);
      items[i - 1] = Expression(std::move(node));
      items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return true;
  }

  static NodePtr Negated(NodePtr operand) {
    auto node = std::make_shared<Node>();
    node->type = Node::Type::kNegate;
    node->children.push_back(std::move(operand));
    return node;
  }

  // The operators, tightest first, each pass left to right.
  bool BindOperators(std::vector<Item>& items) {
    // One pass for each precedence, shrinking the items as it goes: "1+2*3" first becomes 1 +
    // (2*3), and a later pass joins the sum.
    for (int precedence = 2; precedence >= 0; --precedence) {
      std::size_t i = 0;
      while (i < items.size()) {
        if (!items[i].IsOperator()) {
          ++i;
          continue;
        }
        // The reference is to the text in the token vector, not in the item, so it stays valid
        // when items are replaced or erased.
        const std::string& op = items[i].token->text;
        const std::optional<ex::OperatorInfo> info = ex::FindOperator(op);
        const bool startOrAfterOperator = i == 0 || items[i - 1].IsOperator();
        // A sign at the start negates in the last pass; one after another operator at once
        // ("2*-3").
        if (op == "-" && startOrAfterOperator) {
          // Waiting lets tighter operators take the operand first, so "-2*3" is read as -(2*3).
          if (i == 0 && precedence > 0) {
            ++i;
            continue;
          }
          if (i + 1 >= items.size()) {
            Show(FillIn(kIllegalUse, {op}));
            return false;
          }
          if (!items[i + 1].IsExpression()) {
            Show(kIllegalOperator);
            return false;
          }
          items[i] = Expression(Negated(items[i + 1].expression));
          // The index stays put; it now stands on the negated expression, which the next turn
          // steps over.
          items.erase(items.begin() + static_cast<std::ptrdiff_t>(i) + 1);
          continue;
        }
        if (!info || info->precedence != precedence) {
          ++i;
          continue;
        }
        // A binary operator needs something on both sides: "2*" fails the first test, and the "*"
        // in "2+*3" the second.
        if (i + 1 >= items.size() || startOrAfterOperator) {
          Show(FillIn(kIllegalUse, {op}));
          return false;
        }
        if (!items[i - 1].IsExpression() || !items[i + 1].IsExpression()) {
          Show(kIllegalOperator);
          return false;
        }
        auto node = std::make_shared<Node>();
        node->type = Node::Type::kBinary;
        node->opCode = info->opCode;
        node->children = {items[i - 1].expression, items[i + 1].expression};
        // The result takes the place of the left operand, and the operator and right operand are
        // erased. The index then stands on the next operator, which makes equal precedence group
        // to the left: "8-3-2" becomes (8-3)-2, or 3.
        items[i - 1] = Expression(std::move(node));
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(i),
                    items.begin() + static_cast<std::ptrdiff_t>(i) + 2);
      }
    }
    return true;
  }

  // A level must come down to exactly one item. Two, as in "2 3", show the syntax message; none,
  // as in "()", or more than two fail without one.
  std::optional<Item> Reduce(std::vector<Item>& items) {
    if (!ApplyFunctions(items) || !BindOperators(items)) return std::nullopt;
    // The item may still be a list or a bare function name, so callers have to check its type.
    if (items.size() == 1) return std::move(items.front());
    if (items.size() == 2) Show(kIllegalSyntax);
    return std::nullopt;
  }

  const std::vector<Token>& tokens_;
  CParamSubBehavior& owner_;
  bool& shown_;
  // Shared by all levels of the recursion and never moved back, so a parser reads its tokens once.
  std::size_t pos_ = 0;
};

// The imaginary part is left out only when it is exactly zero, negative zero included; a tiny
// rounding remainder is still printed.
std::string ValueText(ComplexValue z) {
  if (z.imag() == 0.0) return platform::FormatW("%15.12e", z.real());
  return platform::FormatW("%15.12e + j%15.12e", z.real(), z.imag());
}

}  // namespace

// Returns an empty text on failure. The optional flag says whether the user has already seen a
// reason, and it is cleared first so that the early exits leave it defined.
std::string CParamSubBehavior::EvaluateExpression(std::string_view text, bool* messageShown) {
  bool shown = false;
  if (messageShown) *messageShown = false;
  std::vector<Token> tokens;
  for (std::string& raw : Tokenize(platform::Trim(text), definition_)) {
    Token token{std::move(raw)};
    token.kind = Classify(token.text);
    tokens.push_back(std::move(token));
  }
  // Simulation results have no place in a subcircuit's values: v(...) and i(...) stop the
  // evaluation.
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i)
    if ((tokens[i].text == "v" || tokens[i].text == "i") && tokens[i].kind == Kind::kParameter &&
        tokens[i + 1].kind == Kind::kOpen && FindParamIndex(tokens[i].text) < 0)
      return {};
  // Blank text gives an empty result without a message.
  if (tokens.empty()) return {};
  Parser parser(tokens, *this, shown);
  std::optional<ComplexValue> value;
  // Without a tree nothing is evaluated, so a parse error is not followed by a complaint about
  // parameters.
  if (NodePtr tree = parser.Whole()) value = parser.Evaluate(*tree);
  if (messageShown) *messageShown = shown;
  return value ? ValueText(*value) : std::string();
}

// Evaluate uses this for each parameter name; an empty result makes it report the name as not
// found.
std::optional<double> CParamSubBehavior::MakeParamConstant(std::string_view name) {
  // A state kept as a word, as a switch's "IsClosed" is, counts as 1 or 0 in any number type.
  if (const CValue* stored = FindParamValue(name)) {
    // The stored text is examined before any number conversion, ignoring case and surrounding
    // blanks, so " True " gives 1.
    const std::string_view word = platform::Trim(stored->GetText());
    if (platform::IEquals(word, "true")) return 1.0;
    if (platform::IEquals(word, "false")) return 0.0;
  }
  const std::optional<CValue> value = GetParamValueByName(name);
  if (!value) return std::nullopt;
  return value->GetDouble();
}

}  // namespace skemora
