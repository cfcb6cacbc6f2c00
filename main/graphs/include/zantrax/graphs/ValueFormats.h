#pragma once
// The one text form of every number a graph or table window shows: scientific with a chosen
// number of digits, or engineering with an SI suffix, with an optional plus sign. Invalid
// samples show a fixed word.
#include <cstdint>

#include "zantrax/core/CString.h"

namespace zantrax {

class CGraphDoc;

// "Invalid" for the invalid-sample mark -99999.0 and for NaN. Format 1: the engineering text
// with digits decimals ("1.235k", "2.500u", "0.0" for zero; empty past 10 digits). Any other
// format: printf "%<d+5>.<d>e" ("%+..." with the sign), digits above 20 (a negative count
// included, as it is taken unsigned) giving "%30.25e". The document is not read; callers pass
// its m_sigDigits and m_numberFormat.
CString FormatValue(const CGraphDoc* document, double value, unsigned digits, bool showSign,
                    std::int16_t numberFormat);

}  // namespace zantrax
