#pragma once
// Text helpers the parser's source files share; the tokenizer's own are shared with the
// schematic control (common/ExpressionSyntax.h).
#include <array>
#include <string_view>

#include "common/ExpressionSyntax.h"
#include "platform/Text.h"
#include "zantrax/core/CString.h"

namespace zantrax::parser_text {

using common::expressions::CutWords;
using common::expressions::EndWordAtDelimiter;
using common::expressions::LongestPrefix;
using common::expressions::StartsWithText;

// Where a run index written after a source form's ")" goes: inside the view with its signal
// ("vm(out)[2]" -> "mag(v(out)[2])"), or after the view ("mag(v(out))[2]").
enum class RunIndexPlace { WithSignal, AfterView };

// Rewrites the shorthand names of views in a lower-cased text (see parserShorthand.cpp); the
// port forms ("sdb21") only when portForms is set.
void RewriteShorthandForms(CString& text, RunIndexPlace runIndex, bool portForms);

}  // namespace zantrax::parser_text
