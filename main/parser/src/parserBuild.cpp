// Building expression trees from token trees, in the four owner forms.
#include <functional>

#include "platform/Assert.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "zantrax/expressions/Functions.h"
#include "zantrax/parser/parser.h"
#include "zantrax/results/signals.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

namespace {

// The caption also picks the icon: "Error" in any letter case gives the error icon, and every
// other caption gives the warning icon.
void Show(const CString& text, const char* caption) {
  platform::ShowMessage(
      text, caption, platform::Buttons::Ok,
      platform::IEquals(caption, "Error") ? platform::Icon::Error : platform::Icon::Warning);
}

// Steers the wording of messages and decides whether a missing index vector may be filled in;
// lookups and owners come from the callables in Builder.
enum class Form { kParser, kResult, kGraph, kParameterOwner };

// One building form: how names are looked up and which owner the nodes record.
struct Builder {
  Form form;
  std::function<CVirtualExpression*(CVirtualToken&)> build;
  std::function<CVirtualExpression*()> findFreq;
  // Consulted when form is kResult or kGraph; the other two forms install a stub that returns
  // null.
  std::function<TQVSignal*()> indexSignal;  // result and graph forms
  std::function<void(CVirtualExpression&)> own;
};

// Lets go of a node built but not kept: a new node goes, a shared leaf keeps its holders.
void Discard(CVirtualExpression* node) {
  node->Retain();
  node->Release();
}

bool IsGroupDelay(const CFunction& f) { return platform::IEquals(f.GetName(), "Group delay"); }

// Shared route of the four forms. It recurses through builder.build, since an argument that is
// itself a function token comes back here with a fresh Builder of the same form. On success the
// node is returned without a hold, so the caller must Retain it; on failure the result is null.
CVirtualExpression* BuildFunction(CFunctionToken& token, const Builder& builder) {
  CExpressionListToken* args = token.m_argList;
  int n = args ? args->Count() : 0;
  ZX_ASSERT(token.m_funcName);
  if (!token.m_funcName) return nullptr;
  // Count 0 until the caller holds it; a failed build releases it (and what it holds).
  auto* node = new CFunctionalExpression;
  // The count passed is the number of arguments written in the text, before any freq or index
  // vector is added.
  CFunction* function = CreateFunction(token.m_funcName->GetText(), n);
  if (!function) {
    Show("function isn't legal.", "Error");
    node->Release();
    return nullptr;
  }
  node->SetFunction(function);
  // One argument too few is let through when the function can take its index vector as the last
  // one. For integral(v(out)), n is 1, which the function refuses, but 2 is accepted, so the check
  // passes here.
  bool fits = AcceptsArgCount(*function, n) ||
              (function->NeedsIndexVector() && AcceptsArgCount(*function, n + 1));
  if (!fits) {
    node->SetFunction(nullptr);
    Show(builder.form == Form::kResult ? "Invalid # of arguments" : "Invalid number of arguments",
         "Error");
    node->Release();
    return nullptr;
  }
  bool failed = false;
  // Group delay takes its second argument from the owner's "freq" and not from the text, so just
  // the first written argument is built.
  if (IsGroupDelay(*function)) {
    CVirtualExpression* first = n > 0 && args->At(0) ? builder.build(*args->At(0)) : nullptr;
    if (!first)
      failed = true;
    else
      node->AddArg(first);
    if (!failed) {
      CVirtualExpression* freq = builder.findFreq();
      if (!freq) {
        Show("Group Delay is only legal if 'freq' vector exists", "Warning");
        failed = true;
      } else {
        node->SetArg(1, freq);
        node->SetArgCount(2);
      }
    }
  } else {
    // slot advances for built arguments only, while i walks all written ones. The loop goes on
    // after a failure so that later bad arguments are reported too, and the arguments already
    // stored go with the node when it is released.
    int slot = 0;
    for (int i = 0; i < n; ++i) {
      CVirtualToken* item = args->At(i);
      CVirtualExpression* arg = nullptr;
      // A third argument arrives as a nested list: atan2(a, b, c) is parsed as the two items a and
      // (b, c). The count check sees 2 and passes, so the extra argument is caught here.
      if (item && item->IsExpressionList()) {
        Show("can't have expression list inside of expression list.", "Warning");
      } else if (item) {
        arg = builder.build(*item);
      }
      if (!arg) {
        failed = true;
        continue;
      }
      if (slot < CFunctionalExpression::kMaxArgs)
        node->SetArg(slot, arg);
      else
        Discard(arg);
      ++slot;
    }
    node->SetArgCount(n);
    // The index vector is added just when the written count is not enough by itself. With n = 1
    // for integral, the leaf goes into slot 1 and the count becomes 2. The parser and parameter
    // owner forms keep the written count.
    if (!failed && (builder.form == Form::kResult || builder.form == Form::kGraph) &&
        !AcceptsArgCount(*function, n) && AcceptsArgCount(*function, n + 1) &&
        function->NeedsIndexVector()) {
      TQVSignal* index = builder.indexSignal();
      // A missing index signal and an index signal without an expression end in the same message.
      CVirtualExpression* leaf = index ? index->GetExpression() : nullptr;
      if (!leaf) {
        Show(function->GetName() + (builder.form == Form::kResult
                                        ? " is only legal if simulation result index vector exists"
                                        : " is only legal if graph's index vector exists"),
             "Warning");
        failed = true;
      } else {
        node->SetArg(n, leaf);
        node->SetArgCount(n + 1);
      }
    }
  }
  if (failed) {
    node->Release();
    return nullptr;
  }
  // The owner is recorded last, so a node that failed on the way never gets one.
  builder.own(*node);
  return node;
}

CString NotFoundSignal(const CString& name) { return "Couldn't find signal " + name; }
CString NotFoundParameter(const CString& name) { return "Couldn't find parameter " + name; }

// showMessages reaches the argument tokens through the build callable alone. The messages that
// BuildFunction shows itself, such as the one for a wrong argument count, appear whatever its
// value. The callables hold the parser by reference, so a Builder must not outlive it.
Builder ParserBuilder(CParser& parser, bool showMessages) {
  return {
      Form::kParser,
      [&parser, showMessages](CVirtualToken& t) { return t.BuildInParser(parser, showMessages); },
      [&parser]() { return parser.LookupName("freq"); }, []() -> TQVSignal* { return nullptr; },
      [&parser](CVirtualExpression& node) { node.SetParser(&parser); }};
}

Builder ResultBuilder(CSimulationResult& result) {
  return {Form::kResult, [&result](CVirtualToken& t) { return t.BuildInResult(result); },
          [&result]() { return result.FindSignalLeaf("freq"); },
          [&result]() { return result.GetIndexSignal(); },
          [&result](CVirtualExpression& node) { node.SetOwnerResult(&result); }};
}

Builder GraphBuilder(CGraphLeaves& graph) {
  return {Form::kGraph, [&graph](CVirtualToken& t) { return t.BuildInGraph(graph); },
          [&graph]() { return graph.FindSignalLeaf("freq"); },
          [&graph]() { return graph.GetIndexSignal(); },
          [&graph](CVirtualExpression& node) { node.SetOwnerGraph(&graph); }};
}

// Takes the number at build time into a new constant node with imaginary part 0, so a later change
// of the owner's value does not reach a tree already built. Returns null without a message; the
// callers report it.
CVirtualExpression* OwnerConstant(CParameterOwner& owner, const CString& name) {
  const CValue* value = owner.FindParameterValue(name);
  if (!value) return nullptr;
  auto* node = new CConstantArg(value->GetDouble(), 0.0);
  node->SetParamOwner(owner.GetOwnerElement());
  return node;
}

Builder OwnerBuilder(CParameterOwner& owner) {
  return {
      Form::kParameterOwner, [&owner](CVirtualToken& t) { return t.BuildInParameterOwner(owner); },
      [&owner]() { return OwnerConstant(owner, "freq"); }, []() -> TQVSignal* { return nullptr; },
      [&owner](CVirtualExpression& node) { node.SetParamOwner(owner.GetOwnerElement()); }};
}

}  // namespace

// ---- Function tokens

CVirtualExpression* CFunctionToken::BuildInParser(CParser& parser, bool showMessages) {
  return BuildFunction(*this, ParserBuilder(parser, showMessages));
}
CVirtualExpression* CFunctionToken::BuildInResult(CSimulationResult& result) {
  return BuildFunction(*this, ResultBuilder(result));
}
CVirtualExpression* CFunctionToken::BuildInGraph(CGraphLeaves& graph) {
  return BuildFunction(*this, GraphBuilder(graph));
}
CVirtualExpression* CFunctionToken::BuildInParameterOwner(CParameterOwner& owner) {
  return BuildFunction(*this, OwnerBuilder(owner));
}

// ---- Variables and parameters

CVirtualExpression* CVariable::BuildInParser(CParser& parser, bool showMessages) {
  CVirtualExpression* node = parser.LookupName(m_text);
  if (!node) {
    if (showMessages) Show(NotFoundParameter(m_text), "Warning");
    return nullptr;
  }
  node->SetParser(&parser);
  return node;
}

CVirtualExpression* CVariable::BuildInResult(CSimulationResult& result) {
  CVirtualExpression* node = result.FindSignalLeaf(platform::AsciiLower(m_text));
  if (!node) {
    // Stays quiet when the result set does know a signal of this name but yields no leaf for it;
    // the build still fails.
    if (!result.FindSignal(m_text)) Show(NotFoundSignal(m_text), "Warning");
    return nullptr;
  }
  node->SetOwnerResult(&result);
  return node;
}

CVirtualExpression* CVariable::BuildInGraph(CGraphLeaves& graph) {
  CVirtualExpression* node = graph.FindSignalLeaf(platform::AsciiLower(m_text));
  if (!node) {
    Show(NotFoundSignal(m_text), "Warning");
    return nullptr;
  }
  node->SetOwnerGraph(&graph);
  return node;
}

CVirtualExpression* CVariable::BuildInParameterOwner(CParameterOwner& owner) {
  CVirtualExpression* node = OwnerConstant(owner, m_text);
  if (!node) Show(NotFoundParameter(m_text), "Warning");
  return node;
}

// The message switch is ignored here, unlike in CVariable: a missing parameter is reported in
// either case.
CVirtualExpression* CParameterToken::BuildInParser(CParser& parser, bool) {
  CVirtualExpression* node = parser.LookupName(m_text);
  if (!node) {
    Show(NotFoundParameter(m_text), "Warning");
    return nullptr;
  }
  node->SetParser(&parser);
  return node;
}

CVirtualExpression* CParameterToken::BuildInParameterOwner(CParameterOwner& owner) {
  CVirtualExpression* node = OwnerConstant(owner, m_text);
  if (!node) Show(NotFoundParameter(m_text), "Warning");
  return node;
}

// An unknown name is reported here, and BuildFunction then adds its own message, so the user sees
// two. The argument count takes part in choosing the function. A name marked bare gives the plain
// function with a flag set: "VDB" with one argument yields the function named "DB" in bare form.
CFunction* CreateFunction(const CString& name, int argumentCount) {
  const auto named = common::expressions::FunctionOfName(name, argumentCount);
  if (!named) {
    Show("Function name is invalid. " + name, "Error");
    return nullptr;
  }
  CFunction* function = CreateFunctionByCode(named->code);
  if (function && named->bare) function->SetBareForm(true);
  return function;
}

}  // namespace zantrax
