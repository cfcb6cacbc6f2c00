#pragma once
// Token level of the circuit text notation, as the schematic control's readers and writers
// use it: the shared implementation in common/SexprTokens.h under this deliverable's names.
#include "common/SexprTokens.h"

namespace skemora {

using common::ParseError;

using common::IsAtomDelimiter;
using common::IsSpaceChar;

using common::CheckPosition;
using common::ReadParseToken;
using common::ReadQuotedString;
using common::ReadWord;
using common::SkipRestOfList;
using common::SkipSpace;

using common::TakeBalancedText;
using common::TakeParseToken;
using common::TakeWord;

using common::EdifIdentifier;
using common::EdifNameDefinition;
using common::EscapeQuoted;
using common::MakeEdifIndexedString;
using common::MakeEdifString;
using common::QuoteString;
using common::ReplaceAll;

}  // namespace skemora
