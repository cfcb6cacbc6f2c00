#pragma once
// The POLY statements of a whole subcircuit text replaced by the arbitrary sources
// ConvertPolySource writes, each after its old statement kept as a comment line ("* " and the
// statement on one line). A "poly" counts only as FindPolyKeyword finds it, so a comment such
// as "* polynomial fit" neither blocks nor takes part in a conversion.
#include <cstdint>
#include <string>
#include <string_view>

namespace kettrin {

// The text's continuation lines joined in place (one statement per CR LF line), then every
// POLY statement converted: 1 with the whole converted text in result. 0 when the text holds no
// POLY statement, when one cannot be converted or the error flag is set (set by a refusal);
// result is then left alone.
int ConvertPolySources(std::string& text, std::string& result, std::int32_t& error,
                       std::string_view modelName);

// The first POLY statement of the text (its line, with the "+" lines after it, as one line)
// converted: 1 with result the text before it, the replacement and the text after it; 0, result
// left alone, when there is none or the converter refuses it (error set).
int ConvertFirstPolySource(std::string_view text, std::string& result, std::string_view modelName,
                           std::int32_t& error);

}  // namespace kettrin
