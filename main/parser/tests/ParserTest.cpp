/*
 * Exercises the parser from raw text to evaluated expression trees, against parameters, run trees,
 * result sets, graphs and parameter owners. RunTree supplies documents with signals, and the
 * fixtures turn a text into tokens, typed tokens and a token tree, which the tests compare as text
 * or build in one of the four owner forms. Failures are checked through the recorded message
 * texts, so a test that provokes several clears the record between them. Raw tokens are deleted by
 * the caller, while typed tokens, trees and expression nodes are counted, so nodes are retained
 * before use and released after.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/NumberText.h"
#include "platform/TestSupport.h"
#include "platform/Text.h"
#include "zantrax/expressions/ExpressionContext.h"
#include "zantrax/expressions/Functions.h"
#include "zantrax/parser/parser.h"
#include "zantrax/results/signals.h"
#include "zantrax/results/simResDoc.h"

using namespace zantrax;
using platform::Answer;
using platform::testing::Messages;

namespace {

// A run tree of results documents, each with its own result set, released at the end.
class RunTree {
 public:
  RunTree() : root_(NewDoc()) {}
  ~RunTree() { root_->Release(); }

  CSimResParent* Root() const { return root_; }
  // A sub-run of parent (the root when null).
  CSimResParent* AddRun(CSimResParent* parent = nullptr) {
    CSimResParent* doc = NewDoc();
    CSimResParent* above = parent ? parent : root_;
    int position = above->AddChild(doc);
    // Run indices: the parent's, then the position among its sub-runs.
    doc->m_runIndices = above->m_runIndices;
    // The first free (negative) slot takes the position. The second sub-run of the root gets 1,
    // and its own first sub-run gets 1, 0, which an expression addresses as "[1,0]".
    for (auto& slot : doc->m_runIndices) {
      if (slot < 0) {
        slot = position;
        break;
      }
    }
    doc->Release();  // the parent holds it
    // The pointer stays valid as long as the parent keeps the run; callers do not release it.
    return doc;
  }
  // An engine-fed signal with samples in the result set of doc (the root when null).
  TQVSignal* AddSignal(const char* title, std::vector<double> samples, CSimResParent* doc = nullptr,
                       bool primitive = true) {
    CSimulationResult* result = (doc ? doc : root_)->GetSimResult();
    auto* signal = new TQVSignal(title, title);
    signal->IsPrimitive = primitive ? 1 : 0;
    signal->SetExpression(new CSimulationVector(result, title, title, false));
    // The signal copies the indices its run has now, so a run must have its place in the tree
    // before signals are added to it.
    signal->runIndices = (doc ? doc : root_)->GetRunIndices16();
    for (double s : samples) signal->AddReal(s);
    signal->Retain();
    signal->SetId(result->AddSignal(signal));
    // Keyed in lower case because the lookups pass lower-cased names.
    result->m_titleMap.emplace(CString(title).MakeLower(), signal->GetId());
    return signal;
  }

 private:
  static CSimResParent* NewDoc() {
    auto* doc = new CSimResParent();
    // The one hold taken here belongs to whoever calls NewDoc: AddRun gives it up once the parent
    // has the document, and for the root the destructor does.
    doc->Retain();
    doc->SetSimResult(new CSimulationResult(0, doc, -1, 0, nullptr, nullptr));
    return doc;
  }
  CSimResParent* root_;
};

class Parser : public ::testing::Test {
 protected:
  // The token tree's text, or "none".
  std::string TokenTree(CParser& parser, const char* input, bool showMessages = true) {
    CString text = input;
    CTypedPtrArray<CPrimitiveToken> raw = parser.Tokenize(text);
    CTypedPtrArray<CVirtualToken> typed = parser.ClassifyTokens(raw);
    // Classifying made separate typed tokens, so the raw ones can go before the parse.
    for (CPrimitiveToken* t : raw) delete t;
    CVirtualToken* root = parser.ParseTokens(typed, text, showMessages);
    // The tree has its own holds on the tokens it uses, so giving up the typed list first leaves
    // the root readable; the root itself carries one hold for the caller to release.
    for (CVirtualToken* t : typed) t->Release();
    if (!root) return "none";
    std::string out = root->GetText();
    root->Release();
    return out;
  }

  std::vector<std::string> RawTexts(CParser& parser, const char* input) {
    CString text = input;
    CTypedPtrArray<CPrimitiveToken> raw = parser.Tokenize(text);
    std::vector<std::string> out;
    for (CPrimitiveToken* t : raw) {
      out.push_back(t->m_text);
      delete t;
    }
    return out;
  }

  RunTree tree;
};

// ---- Vocabulary and number syntax

TEST_F(Parser, NumberSyntax) {
  // Blanks around a number are accepted, but none inside it. An exponent needs digits, and nothing
  // may follow a scale suffix such as the k in "1k5".
  for (const char* yes : {"1k", "10uF", "-4", ".5", "1e-3", "1", "2.5u", "1meg", "5e3k", " 7 "})
    EXPECT_TRUE(IsExpressionNumber(yes)) << yes;
  for (const char* no : {"1e", "1e+", "1.2.3", "1k5", "+", "e5", "1 2", ""})
    EXPECT_FALSE(IsExpressionNumber(no)) << no;
}

TEST_F(Parser, NumberTokensReadScaleSuffixes) {
  struct Case {
    const char* text;
    double value;
  };
  for (Case c :
       {Case{"2.5k", 2500.0}, Case{"1meg", 1000000.0}, Case{"10u", 10e-6}, Case{"-4", -4}}) {
    CPrimitiveToken raw(c.text);
    raw.m_type = kTokenNumber;
    // A token from the factory has no hold yet, so the single Release below destroys it.
    CVirtualToken* t = MakeToken(raw);
    EXPECT_DOUBLE_EQ(static_cast<CNumber*>(t)->m_value, c.value) << c.text;
    EXPECT_EQ(t->m_type, kTokenNumber);
    t->Release();
  }
}

TEST_F(Parser, KnownNames) {
  for (const char* yes : {"SIN", "Atan2", "dy/dx", "gd", "ph_deg", "abs"})
    EXPECT_TRUE(IsKnownFunctionName(yes)) << yes;
  // "vdb" is no known function name because the shorthand is rewritten to db(v(...)) before the
  // names are looked up; CreateFunction nevertheless accepts "VDB".
  for (const char* no : {"dydx", "vg", "power", "vdb"}) EXPECT_FALSE(IsKnownFunctionName(no)) << no;
  EXPECT_TRUE(IsKnownConstant("PI"));
  EXPECT_TRUE(IsKnownConstant("J"));
  EXPECT_TRUE(IsKnownOperator("**"));
  EXPECT_FALSE(IsKnownOperator("%"));
}

TEST_F(Parser, OperatorTokensAndTheFactory) {
  struct Case {
    const char* text;
    int precedence;
    int code;
  };
  // "^" and "**" are two spellings of one operator, with the same precedence and code.
  for (Case c : {Case{"^", 2, 3}, Case{"**", 2, 3}, Case{"-", 0, 4}, Case{"/", 1, 2}}) {
    CPrimitiveToken raw(c.text);
    raw.m_type = kTokenOperator;
    auto* op = static_cast<COperator*>(MakeToken(raw));
    EXPECT_EQ(op->m_precedence, c.precedence) << c.text;
    EXPECT_EQ(op->m_opCode, c.code) << c.text;
    op->Release();
  }
  // These types have no class of their own. typeid is compared because a derived class would also
  // convert to CVirtualToken and hide a wrong choice.
  for (int type : {1, 2, 9, 13}) {
    CPrimitiveToken raw("x");
    raw.m_type = static_cast<std::uint8_t>(type);
    CVirtualToken* t = MakeToken(raw);
    EXPECT_EQ(typeid(*t), typeid(CVirtualToken));
    EXPECT_EQ(t->m_type, type);
    EXPECT_EQ(t->GetText(), "x");
    t->Release();
  }
}

TEST_F(Parser, VariableTextsAndSuffixes) {
  CPrimitiveToken raw("v(out)");
  auto* a = new CVariable(raw);
  EXPECT_EQ(a->GetIndexedText(3), "v(out)[3]");
  a->AppendSuffix("[2]");
  EXPECT_EQ(a->GetText(), "v(out)[2]");
  // The second "[2]" changes nothing, since the text already contains it.
  a->AppendSuffix("[2]");
  EXPECT_EQ(a->GetText(), "v(out)[2]");
  auto* b = new CVariable(CPrimitiveToken("b"));
  auto* list = new CExpressionListToken;
  list->Add(a);
  list->Add(b);
  EXPECT_EQ(list->GetText(), "v(out)[2], b");
  auto* name = new CFunctionName(CPrimitiveToken("f"));
  auto* f = new CFunctionToken(name, list);
  f->Retain();
  f->AppendSuffix("[1]");
  EXPECT_EQ(f->GetText(), "f(v(out)[2][1], b[1])");
  // The hold is the one list took; name and list in turn are held by f, so releasing f frees all
  // of them.
  EXPECT_EQ(a->GetRefs(), 1);
  f->Release();
  auto* bare =
      new CFunctionToken(new CFunctionName(CPrimitiveToken("g")), new CExpressionListToken);
  // Without arguments the text is the bare name, with no empty parentheses.
  EXPECT_EQ(bare->GetText(), "g");
  bare->Release();
}

TEST_F(Parser, ReleaseCounts) {
  auto* t = new CVirtualToken;
  t->Retain();
  t->Retain();
  t->Retain();
  t->Release();
  EXPECT_EQ(t->GetRefs(), 2);
  t->Release();
  t->Release();  // count 1: destroyed
}

// ---- Rewrites and the tokenizer

TEST_F(Parser, ShorthandRewrites) {
  struct Case {
    const char* in;
    const char* out;
  };
  // The first letter stays with the signal and the letters after it choose the function: "ii(r1)"
  // is i plus i, so imag(i(r1)). A run index moves inside next to its signal. Port forms are
  // rewritten only in a text without parentheses, which is why "sdb21+v(x)" stays as it is.
  const Case cases[] = {
      {"vdb(out)", "db(v(out))"},
      {"vp_deg(out)[2]", "ph_deg(v(out)[2])"},
      {"vdb(out) + 1", "db(v(out)) + 1"},
      {"ii(r1)", "imag(i(r1))"},
      {"im(r1)", "mag(i(r1))"},
      {"vm(out)[2]", "mag(v(out)[2])"},
      {"ip_deg(r1)", "ph_deg(i(r1))"},
      {"sdb21", "db(s21)"},
      {"ym12'", "mag(y12')"},
      {"zp_deg11*2", "ph_deg(z11)*2"},
      {"sdb21+v(x)", "sdb21+v(x)"},
      {"sin x", "sin x"},
  };
  for (const Case& c : cases) {
    CString text = c.in;
    CParser::RewriteShorthand(text);
    EXPECT_EQ(text, c.out) << c.in;
  }
  CParser parser(nullptr, static_cast<CSimResParent*>(nullptr));
  CString text = "  VDB(OUT) ";
  // The parse fails, yet the caller's text has already been trimmed, lower-cased and rewritten.
  EXPECT_EQ(parser.ParseIntoDataVector(text, false), nullptr);  // v( is no known signal
  EXPECT_EQ(text, "db(v(out))");
}

TEST_F(Parser, TokenizerFindsTheLongestNames) {
  tree.AddSignal("v(out)", {1});
  tree.AddSignal("v(out2)", {1});
  CParser parser(nullptr, tree.Root());
  EXPECT_EQ(RawTexts(parser, "v(out2)*2"), (std::vector<std::string>{"v(out2)", "*", "2"}));
  EXPECT_EQ(RawTexts(parser, "1e-3*x"), (std::vector<std::string>{"1e-3", "*", "x"}));
  // A minus directly after "e" is kept as if in an exponent, so "e-1" is one word; with blanks
  // around the sign the same characters give three tokens.
  EXPECT_EQ(RawTexts(parser, "e-1"), (std::vector<std::string>{"e-1"}));
  EXPECT_EQ(RawTexts(parser, "e - 1"), (std::vector<std::string>{"e", "-", "1"}));
  EXPECT_EQ(RawTexts(parser, "atan2(y, x)"),
            (std::vector<std::string>{"atan2", "(", "y", ",", "x", ")"}));
  // "sine" stays whole although it begins with the name sin, while "resist" is split after re.
  EXPECT_EQ(RawTexts(parser, "sine(x)"), (std::vector<std::string>{"sine", "(", "x", ")"}));
  EXPECT_EQ(RawTexts(parser, "resist"), (std::vector<std::string>{"re", "sist"}));
  // An unknown node is no signal title, so the source form falls apart into its letter, the
  // parentheses and the node name.
  EXPECT_EQ(RawTexts(parser, "v(nosuchnode)"),
            (std::vector<std::string>{"v", "(", "nosuchnode", ")"}));
  EXPECT_EQ(RawTexts(parser, "a**b"), (std::vector<std::string>{"a", "**", "b"}));
}

// ---- Token trees

TEST_F(Parser, OperatorsGroupByPrecedenceFromTheLeft) {
  CParser parser(nullptr, static_cast<CSimResParent*>(nullptr));
  // Powers group from the left, so this means (2^3)^2.
  EXPECT_EQ(TokenTree(parser, "2^3^2"), "POWER(POWER(2, 3), 2)");
  // A leading minus applies to the whole product after it, as a DIFFERENCE with one argument.
  EXPECT_EQ(TokenTree(parser, "-2*3"), "DIFFERENCE(MULTIPLY(2, 3))");
  EXPECT_EQ(TokenTree(parser, "1+2*3"), "SUM(1, MULTIPLY(2, 3))");
  EXPECT_EQ(TokenTree(parser, "2**3/4"), "DIVIDE(POWER(2, 3), 4)");
}

class NamedParameter : public CParameterName {
 public:
  explicit NamedParameter(const char* name) : name_(name) {}
  CString GetParameterName() const override { return name_; }

 private:
  CString name_;
};

// Supplies seven parameters whose names and values match by position: alpha is 1, beta 2, gamma 3,
// xval 4, yval 5, fun 6 and gain 2.
class ParameterParser : public Parser {
 protected:
  ParameterParser() {
    for (const char* n : {"alpha", "beta", "gamma", "xval", "yval", "fun", "gain"})
      names_.emplace_back(n);
    // Pointers are taken in a second loop, once the vector has its final size; growing it would
    // move the elements and leave the pointers dangling.
    for (auto& n : names_) defs_.Add(&n);
    for (double v : {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 2.0}) {
      values_.emplace_back();
      values_.back().SetReal(v);
    }
    for (auto& v : values_) valueList_.Add(&v);
  }
  std::vector<NamedParameter> names_;
  std::vector<CValue> values_;
  CTypedPtrArray<CParameterName> defs_;
  CTypedPtrArray<CValue> valueList_;
};

TEST_F(ParameterParser, TokenTreesOverParameters) {
  CParser parser(&defs_, &valueList_);
  struct Case {
    const char* in;
    const char* out;
  };
  // A function written without parentheses takes everything up to the closing one, so "atan2(sin
  // xval, yval)" gives sin two arguments and atan2 just one. A surplus right parenthesis is
  // dropped.
  const Case cases[] = {
      {"alpha - beta - gamma", "DIFFERENCE(DIFFERENCE(alpha, beta), gamma)"},
      {"-alpha^2", "DIFFERENCE(POWER(alpha, 2))"},
      {"sin xval", "sin(xval)"},
      {"sin (xval)", "sin(xval)"},
      {"atan2(yval, xval)", "atan2(yval, xval)"},
      {"atan2(sin xval, yval)", "atan2(sin(xval, yval))"},
      {"atan2(alpha, beta, gamma)", "atan2(alpha, beta, gamma)"},
      {"alpha)", "alpha"},
      {"2^3^2", "POWER(POWER(2, 3), 2)"},
  };
  for (const Case& c : cases) EXPECT_EQ(TokenTree(parser, c.in, false), c.out) << c.in;
  // atan2(alpha, beta, gamma) holds a list inside its list.
  CString text = "atan2(alpha, beta, gamma)";
  CTypedPtrArray<CPrimitiveToken> raw = parser.Tokenize(text);
  CTypedPtrArray<CVirtualToken> typed = parser.ClassifyTokens(raw);
  for (CPrimitiveToken* t : raw) delete t;
  CVirtualToken* root = parser.ParseTokens(typed, text, false);
  for (CVirtualToken* t : typed) t->Release();
  ASSERT_NE(root, nullptr);
  auto* args = static_cast<CFunctionToken*>(root)->m_argList;
  // Three written arguments make two items: alpha, then a list holding beta and gamma. The text
  // form shows no difference, so the structure is checked directly.
  ASSERT_EQ(args->Count(), 2);
  EXPECT_TRUE(args->At(1)->IsExpressionList());
  root->Release();
}

TEST_F(ParameterParser, ParseErrorsAndTheirMessages) {
  CParser parser(&defs_, &valueList_);
  // A sign right after another operator is refused rather than read as part of the number.
  EXPECT_EQ(TokenTree(parser, "2*-3"), "none");
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Illegal expression in 2*-3. problem involves an operator."});
  EXPECT_EQ(Messages().Last().caption, "Error");
  Messages().Clear();
  EXPECT_EQ(TokenTree(parser, "(alpha"), "none");
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"unbalanced parentheses. can't parse expression"});
  Messages().Clear();
  // A surplus right parenthesis is reported, but the parse still yields a tree, unlike the missing
  // one before it.
  EXPECT_EQ(TokenTree(parser, "alpha)"), "alpha");
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Unbalanced right parentheses."});
  Messages().Clear();
  // A comma outside any function gives the same message as a missing parenthesis.
  EXPECT_EQ(TokenTree(parser, "alpha, beta"), "none");
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"unbalanced parentheses. can't parse expression"});
  Messages().Clear();
  EXPECT_EQ(TokenTree(parser, "alpha beta"), "none");
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Illegal expression syntax"});
  Messages().Clear();
  EXPECT_EQ(TokenTree(parser, "+alpha"), "none");
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Illegal use of operator. +alpha  Check syntax."});
  Messages().Clear();
  // A leading minus without an operand: only with messages.
  EXPECT_EQ(TokenTree(parser, "- +", false), "none");
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(TokenTree(parser, "- +"), "none");
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Illegal expression in - +.  Problem involves an operator."});
  Messages().Clear();
  // A lone constant: the question, or the constant itself without messages.
  Messages().Script({Answer::Yes});
  // The scripted Yes answers the question and switches showIllegalTokenType off. The next parse of
  // "pi" still fails, but silently; with messages off the constant itself is returned.
  EXPECT_EQ(TokenTree(parser, "pi"), "none");
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{
                "Illegal type for token pi.  Do you want to ignore these messages in the future."});
  EXPECT_FALSE(ParserContext::Get().showIllegalTokenType);
  Messages().Clear();
  EXPECT_EQ(TokenTree(parser, "pi"), "none");
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(TokenTree(parser, "pi", false), "pi");
}

TEST_F(ParameterParser, DeepNestingIsRefusedNotRecursedWithoutEnd) {
  CParser parser(&defs_, &valueList_);
  // Following every parenthesis by recursion would take the call stack 5000 levels down; the parse
  // has to end with no tree instead.
  std::string deep(5000, '(');
  deep += "a";
  deep += std::string(5000, ')');
  EXPECT_EQ(TokenTree(parser, deep.c_str(), false), "none");
}

// ---- Whole parses

TEST_F(ParameterParser, EvaluateToText) {
  // Gives the parameter a text that differs from its number 2, so the checks can tell which one is
  // used: "gain" alone returns the text "10k", while 3*gain computes with the number and gives 6.
  values_[6].m_text = "10k";
  CParser parser(&defs_, &valueList_);
  EXPECT_EQ(parser.EvaluateToText("2*3"), "6.000000e+00");
  EXPECT_EQ(parser.EvaluateToText("gain"), "10k");
  EXPECT_EQ(parser.EvaluateToText("3*gain"), "6.000000e+00");
  // A failed parse yields an empty text.
  EXPECT_EQ(parser.EvaluateToText("2*-3"), "");
  EXPECT_EQ(parser.EvaluateToText("pi*2"), platform::FormatC("%e", 2 * std::numbers::pi));
  EXPECT_EQ(parser.EvaluateToText("j"), "");  // a lone constant is no expression with messages
}

TEST_F(ParameterParser, TreesOfOperatorsAndConstants) {
  CParser parser(&defs_, &valueList_);
  struct Case {
    const char* in;
    const char* function;
  };
  // "-alpha" and "alpha - beta" share the operator name but end in different functions, since the
  // number of arguments helps to pick one.
  for (Case c :
       {Case{"alpha + beta", "Sum"}, Case{"alpha - beta", "Subtract"}, Case{"-alpha", "AddInverse"},
        Case{"alpha^beta", "Power"}, Case{"alpha**beta", "Power"}, Case{"log(xval)", "log"},
        Case{"log10(xval)", "log10"}, Case{"alpha*beta", "Product"},
        Case{"alpha/beta", "Divide"}}) {
    CString text = c.in;
    CVirtualExpression* node = parser.ParseIntoDataVector(text, true);
    ASSERT_NE(node, nullptr) << c.in;
    // The parse returns the node without a hold; Retain comes before use so that the Release below
    // destroys it.
    node->Retain();
    ASSERT_TRUE(node->IsFunctional());
    EXPECT_EQ(static_cast<CFunctionalExpression*>(node)->GetFunction()->GetName(), c.function)
        << c.in;
    EXPECT_EQ(node->GetParser(), &parser);
    node->Release();
  }
  CString text = "2^3^2";
  CVirtualExpression* power = parser.ParseIntoDataVector(text, true);
  power->Retain();
  // Left grouping gives 8^2 = 64; grouping from the right would give 2^9 = 512.
  EXPECT_DOUBLE_EQ(power->EvaluateDirect()->GetRealValue(), 64);
  power->Release();
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(ParameterParser, FunctionNamesAndArgumentCounts) {
  CParser parser(&defs_, &valueList_);
  // "gd" passes as a known name when tokens are classified, but no function can be made from it
  // with one argument. Both CreateFunction and BuildFunction report that, hence two messages.
  CString gd = "gd(xval)";
  EXPECT_EQ(parser.ParseIntoDataVector(gd, true), nullptr);
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{"Function name is invalid. gd", "function isn't legal."}));
  Messages().Clear();
  CString sin2 = "sin(alpha, beta)";
  // Messages are switched off in this call, yet the wrong argument count is still shown, because
  // BuildFunction does not look at the switch.
  EXPECT_EQ(parser.ParseIntoDataVector(sin2, false), nullptr);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Invalid number of arguments"});
  Messages().Clear();
  // The last two arguments form a nested list, so the count check sees 2 and passes; the message
  // comes from the loop over the arguments.
  CString three = "atan2(yval, xval, alpha)";
  EXPECT_EQ(parser.ParseIntoDataVector(three, true), nullptr);
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"can't have expression list inside of expression list."});
  Messages().Clear();
  // No parameter is called "freq" and the parser has no run tree, so the second argument of group
  // delay cannot be found.
  CString noFreq = "group_delay(alpha)";
  EXPECT_EQ(parser.ParseIntoDataVector(noFreq, true), nullptr);
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Group Delay is only legal if 'freq' vector exists"});
  Messages().Clear();
  // An unknown word is no operand; an operator beside it is reported whatever the switch.
  CString unknown = "3*nothing";
  EXPECT_EQ(parser.ParseIntoDataVector(unknown, false), nullptr);
  EXPECT_EQ(
      Messages().Texts(),
      std::vector<std::string>{"Illegal expression in 3*nothing. problem involves an operator."});
  Messages().Clear();
  // The parser form leaves the index vector out: integral over its argument alone.
  CString integral = "integral(alpha)";
  CVirtualExpression* node = parser.ParseIntoDataVector(integral, true);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(static_cast<CFunctionalExpression*>(node)->GetArgCount(), 1);
  node->Retain();
  node->Release();
  CFunction* vdb = CreateFunction("VDB", 1);
  EXPECT_TRUE(vdb->IsBareForm());
  EXPECT_EQ(vdb->GetName(), "DB");
  vdb->Release();
}

// ---- Signals of the run tree

TEST_F(Parser, FindSignalFollowsRunIndices) {
  TQVSignal* top = tree.AddSignal("v(out)", {1});
  CSimResParent* run0 = tree.AddRun();
  CSimResParent* run1 = tree.AddRun();
  // Sub-run of the second run, so its address is "[1,0]". All three signals share one title, and
  // only the indices tell them apart.
  CSimResParent* run10 = tree.AddRun(run1);
  TQVSignal* deep = tree.AddSignal("v(out)", {2}, run10);
  TQVSignal* first = tree.AddSignal("v(out)", {3}, run0);
  CParser parser(nullptr, tree.Root());
  EXPECT_EQ(parser.FindSignal("v(out)[1,0]", tree.Root()), deep);
  EXPECT_EQ(parser.FindSignal("V(OUT)[0]", tree.Root()), first);
  EXPECT_EQ(parser.FindSignal("v(out)", tree.Root()), top);
  // A run that does not exist gives null, whereas an index that is no number throws.
  EXPECT_EQ(parser.FindSignal("v(out)[5]", tree.Root()), nullptr);
  EXPECT_THROW(parser.FindSignal("vout[x]", tree.Root()), std::invalid_argument);
  // More run indices than a run tree has levels: refused, nothing read past the room.
  EXPECT_EQ(parser.FindSignal("v(out)[1,0,0,0,0,0,0,0,0,0,0]", tree.Root()), nullptr);

  CString text = "v(out)[1,0]*2";
  CVirtualExpression* node = parser.ParseIntoDataVector(text, true);
  ASSERT_NE(node, nullptr);
  node->Retain();
  CVirtualData* value = node->Evaluate();
  ASSERT_NE(value, nullptr);
  // The signal in run 1,0 has the sample 2, so twice that is 4; the root's signal would give 2 and
  // the first run's 6.
  EXPECT_DOUBLE_EQ(value->GetReal(0), 4);
  // The tree points at the signal's own leaf and not at a copy.
  EXPECT_EQ(static_cast<CFunctionalExpression*>(node)->GetArg(0), deep->GetExpression());
  node->Release();

  CString bad = "vout[x]";
  // The exception seen above does not leave ParseIntoDataVector: it ends in null and one message.
  EXPECT_EQ(parser.ParseIntoDataVector(bad, true), nullptr);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"ParseIntoDataVector-- 1."});
}

TEST_F(Parser, SignalsAndParametersAndSuffixes) {
  tree.AddSignal("v(out)", {1, 2});
  tree.AddSignal("gain", {7});
  CSimResParent* run = tree.AddRun();
  tree.AddRun();
  // Third sub-run of the root, so its index is 2. The runs before it exist to give it that place.
  CSimResParent* run2 = tree.AddRun();
  (void)run;
  TQVSignal* second = tree.AddSignal("v(out)", {5, 6}, run2);
  CParser parser(nullptr, tree.Root());
  CString text = "v(out)";
  // The suffix sends a name without an index to run 2. The caller's text stays without it, as
  // checked below.
  CVirtualExpression* node = parser.ParseIntoDataVector(text, CString("[2]"), true);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node, second->GetExpression());
  EXPECT_EQ(node->GetExpressionText(), "v(out)[2]");
  EXPECT_EQ(text, "v(out)");
  CString already = "v(out)[2]";
  // A text that already carries the suffix does not get it twice.
  EXPECT_EQ(parser.ParseIntoDataVector(already, CString("[2]"), true), second->GetExpression());
  // The source form of an unknown node fails without a message.
  CString unknown = "v(nosuchnode)";
  EXPECT_EQ(parser.ParseIntoDataVector(unknown, true), nullptr);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(Parser, RunIndexOfAMissingRunIsAWordOfItsOwn) {
  tree.AddSignal("v(in)", {1});
  CParser parser(nullptr, tree.Root());
  CString text = "v(in)[1]";
  // The tree has no run 1, so "[1]" is not taken as part of the signal name. Two words then stand
  // side by side without an operator, which is a syntax error.
  EXPECT_EQ(parser.ParseIntoDataVector(text, true), nullptr);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Illegal expression syntax"});
}

TEST_F(Parser, ResultFormAddsTheIndexVector) {
  TQVSignal* time = tree.AddSignal("time", {0, 1, 3});
  // Marks the signal as the index vector that the result form looks for.
  time->SetXAxis(true);
  tree.AddSignal("v(out)", {1, 1, 1});
  CSimulationResult& result = *tree.Root()->GetSimResult();
  CString text = "integral(v(out))";
  CVirtualExpression* node = CParser::ParseResultExpression(&result, text, true);
  ASSERT_NE(node, nullptr);
  node->Retain();
  EXPECT_EQ(node->GetOwnerResult(), &result);
  node->Release();

  // The result form: the token tree built against the result set.
  CParser parser(nullptr, &result);
  CString again = "integral(v(out))";
  CTypedPtrArray<CPrimitiveToken> raw = parser.Tokenize(again);
  CTypedPtrArray<CVirtualToken> typed = parser.ClassifyTokens(raw);
  for (CPrimitiveToken* t : raw) delete t;
  CVirtualToken* root = parser.ParseTokens(typed, again, true);
  for (CVirtualToken* t : typed) t->Release();
  ASSERT_NE(root, nullptr);
  // Builds from the token tree directly, which shows the nodes before any later step of a whole
  // parse.
  CVirtualExpression* built = root->BuildInResult(result);
  ASSERT_NE(built, nullptr);
  built->Retain();
  auto* f = static_cast<CFunctionalExpression*>(built);
  // One argument was written; the second is the leaf of the "time" signal, added by the build.
  EXPECT_EQ(f->GetArgCount(), 2);
  EXPECT_EQ(f->GetArg(1), time->GetExpression());
  CVirtualData* value = built->Evaluate();
  ASSERT_NE(value, nullptr);
  // A constant 1 integrated over time from 0 to 3 gives 3 at the last sample.
  EXPECT_DOUBLE_EQ(value->GetReal(2), 3);
  built->Release();
  time->SetXAxis(false);
  // The token tree can be built again after a first build; without an index vector the same tree
  // now fails. The message uses the function's own name, "Integral", and not the lower-case word
  // from the text.
  EXPECT_EQ(root->BuildInResult(result), nullptr);
  EXPECT_TRUE(
      Messages().Contains("Integral is only legal if simulation result index vector exists"));
  root->Release();
}

TEST_F(Parser, GroupDelayFindsFreq) {
  tree.AddSignal("freq", {1, 2});
  TQVSignal* out = tree.AddSignal("v(out)", {1, 1});
  CParser parser(nullptr, tree.Root());
  CString text = "group_delay(v(out))";
  CVirtualExpression* node = parser.ParseIntoDataVector(text, true);
  ASSERT_NE(node, nullptr);
  auto* f = static_cast<CFunctionalExpression*>(node);
  // The text has one argument, and "freq" was added as the second from the signals of the run
  // tree.
  EXPECT_EQ(f->GetArgCount(), 2);
  EXPECT_EQ(f->GetArg(0), out->GetExpression());
  node->Retain();
  node->Release();
  // Writing freq by hand is refused: the count check looks at the written arguments, and group
  // delay accepts one.
  CString two = "group_delay(v(out), freq)";
  EXPECT_EQ(parser.ParseIntoDataVector(two, true), nullptr);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Invalid number of arguments"});
}

TEST_F(Parser, SignalWinsOverParameterOfTheSameName) {
  tree.AddSignal("gain", {7});
  NamedParameter gain("gain");
  CTypedPtrArray<CParameterName> defs;
  defs.Add(&gain);
  CValue two;
  two.SetReal(2);
  CTypedPtrArray<CValue> values;
  values.Add(&two);
  CParser withParams(&defs, &values);
  // Computed with the parameter's value: 3 times 2 is 6, where the signal's sample 7 would give
  // 21.
  EXPECT_EQ(withParams.EvaluateToText("3*gain"), "6.000000e+00");
  CParser withSignal(nullptr, tree.Root());
  CVirtualExpression* leaf = withSignal.LookupName("gain");
  ASSERT_NE(leaf, nullptr);
  // This parser has no parameters, so the name resolves to the leaf of the signal.
  EXPECT_TRUE(leaf->IsSimulationVector());
}

// ---- Signal reference scan

TEST_F(Parser, ScanFindsTheSignalsAnExpressionNames) {
  tree.AddSignal("v(in)", {1});
  tree.AddSignal("v(out)", {1});
  // Added as not primitive, so it stands for a signal defined by an expression until the flag is
  // changed below.
  TQVSignal* x2 = tree.AddSignal("x2", {1}, nullptr, false);
  CSimulationResult& result = *tree.Root()->GetSimResult();
  // Runs both scan steps and keeps the texts of the tokens classified as variables, in the order
  // of the text and with repeats.
  auto variables = [&result](const char* input) {
    CString text = input;
    CTypedPtrArray<CPrimitiveToken> raw;
    ScanTokens(result, text, raw);
    CTypedPtrArray<CVirtualToken> typed;
    ClassifyScanTokens(result, raw, typed);
    std::vector<std::string> out;
    for (CVirtualToken* t : typed) {
      if (t->m_type == kTokenVariable) out.push_back(t->GetText());
      t->Release();
    }
    for (CPrimitiveToken* t : raw) delete t;
    return out;
  };
  EXPECT_EQ(variables("2*v(out)-v(in)"), (std::vector<std::string>{"v(out)", "v(in)"}));
  // The whole text equals the title of a defined signal, so it is not matched as a signal, and the
  // classifier does not accept it as a variable either. Once the flag says primitive, both steps
  // accept it.
  EXPECT_EQ(variables("x2"), std::vector<std::string>{});
  x2->IsPrimitive = 1;
  EXPECT_EQ(variables("x2"), std::vector<std::string>{"x2"});
  EXPECT_EQ(variables("vdb(out)"), std::vector<std::string>{"v(out)"});
  // The index names another run, so the title is not matched as a signal of this result set.
  EXPECT_EQ(variables("v(out)[1]"), std::vector<std::string>{});

  CString text = "1e-3";
  CTypedPtrArray<CPrimitiveToken> raw;
  ScanTokens(result, text, raw);
  std::vector<std::string> pieces;
  for (CPrimitiveToken* t : raw) {
    pieces.push_back(t->m_text);
    delete t;
  }
  // The scan cuts at the minus sign, while Tokenize keeps "1e-3" as one number.
  EXPECT_EQ(pieces, (std::vector<std::string>{"1e", "-", "3"}));
  CString rewritten = "VDB(OUT)[2]";
  CTypedPtrArray<CPrimitiveToken> none;
  ScanTokens(result, rewritten, none);
  for (CPrimitiveToken* t : none) delete t;
  // The run index stays after the closing parenthesis of the view here; CParser::RewriteShorthand
  // would move it in next to the signal.
  EXPECT_EQ(rewritten, "db(v(out))[2]");
  CString ports = "SDB21";
  CTypedPtrArray<CPrimitiveToken> portTokens;
  ScanTokens(result, ports, portTokens);
  for (CPrimitiveToken* t : portTokens) delete t;
  EXPECT_EQ(ports, "sdb21");  // network parameters name no signal of a result set
}

}  // namespace

namespace {

// A graph with plotted leaves by name and an optional index signal.
class FakeGraph : public CGraphLeaves {
 public:
  const CExprSignal* FindExprSignal(const CString&) const override { return nullptr; }
  const CExprSignalList& PlottedSignals() const override { return list_; }
  const CExprSignalList* ResultSignals() const override { return nullptr; }
  CVirtualExpression* FindSignalLeaf(const CString& name) override {
    for (TQVSignal* s : plotted)
      if (platform::IEquals(s->GetFullTitle(), name)) return s->GetExpression();
    return nullptr;
  }
  TQVSignal* GetIndexSignal() const override { return index; }

  std::vector<TQVSignal*> plotted;
  TQVSignal* index = nullptr;

 private:
  class Empty : public CExprSignalList {
   public:
    int Count() const override { return 0; }
    const CExprSignal* At(int) const override { return nullptr; }
  } list_;
};

class Owner : public CParameterOwner {
 public:
  const CValue* FindParameterValue(const CString& name) const override {
    for (const auto& [n, v] : values)
      if (platform::IEquals(n, name)) return &v;
    return nullptr;
  }
  CElementInList* GetOwnerElement() override { return &element; }
  std::vector<std::pair<CString, CValue>> values;
  CElementInList element;
};

// The token tree of a text, classified against a parser (caller releases it).
CVirtualToken* TreeOf(CParser& parser, const char* input) {
  CString text = input;
  CTypedPtrArray<CPrimitiveToken> raw = parser.Tokenize(text);
  CTypedPtrArray<CVirtualToken> typed = parser.ClassifyTokens(raw);
  for (CPrimitiveToken* t : raw) delete t;
  CVirtualToken* root = parser.ParseTokens(typed, text, true);
  for (CVirtualToken* t : typed) t->Release();
  return root;
}

}  // namespace

TEST_F(Parser, GraphFormUsesThePlottedLeavesAndTheGraphsIndex) {
  TQVSignal* out = tree.AddSignal("v(out)", {1, 1, 1});
  TQVSignal* time = tree.AddSignal("time", {0, 1, 2});
  CParser parser(nullptr, tree.Root());
  CVirtualToken* root = TreeOf(parser, "integral(v(out))");
  ASSERT_NE(root, nullptr);
  FakeGraph graph;
  graph.plotted = {out};
  EXPECT_EQ(root->BuildInGraph(graph), nullptr);
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Integral is only legal if graph's index vector exists"});
  Messages().Clear();
  graph.index = time;
  CVirtualExpression* node = root->BuildInGraph(graph);
  ASSERT_NE(node, nullptr);
  node->Retain();
  EXPECT_EQ(node->GetOwnerGraph(), &graph);
  EXPECT_EQ(static_cast<CFunctionalExpression*>(node)->GetArg(1), time->GetExpression());
  node->Release();
  root->Release();
  graph.plotted.clear();
  CVirtualToken* lone = TreeOf(parser, "v(out)*2");
  EXPECT_EQ(lone->BuildInGraph(graph), nullptr);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Couldn't find signal v(out)"});
  lone->Release();
}

TEST_F(ParameterParser, ParameterOwnerFormReadsTheOwnersValues) {
  CParser parser(&defs_, &valueList_);
  Owner owner;
  owner.values.emplace_back("alpha", CValue());
  owner.values.back().second.SetReal(4);
  CVirtualToken* root = TreeOf(parser, "alpha*beta");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->BuildInParameterOwner(owner), nullptr);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Couldn't find parameter beta"});
  Messages().Clear();
  owner.values.emplace_back("beta", CValue());
  owner.values.back().second.SetReal(2.5);
  CVirtualExpression* node = root->BuildInParameterOwner(owner);
  ASSERT_NE(node, nullptr);
  node->Retain();
  EXPECT_EQ(node->GetParamOwner(), &owner.element);
  EXPECT_DOUBLE_EQ(node->EvaluateDirect()->GetRealValue(), 10);
  node->ReleaseCachedValues();
  node->Release();
  root->Release();
}

TEST_F(Parser, ResultFormReportsMissingSignals) {
  tree.AddSignal("v(out)", {1});
  CParser parser(nullptr, tree.Root());
  CVirtualToken* root = TreeOf(parser, "v(out)*2");
  ASSERT_NE(root, nullptr);
  RunTree other;
  EXPECT_EQ(root->BuildInResult(*other.Root()->GetSimResult()), nullptr);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Couldn't find signal v(out)"});
  Messages().Clear();
  CString two = "sin(v(out), v(out))";
  CVirtualToken* pair = TreeOf(parser, two.c_str());
  ASSERT_NE(pair, nullptr);
  EXPECT_EQ(pair->BuildInResult(*tree.Root()->GetSimResult()), nullptr);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Invalid # of arguments"});
  pair->Release();
  root->Release();
}
