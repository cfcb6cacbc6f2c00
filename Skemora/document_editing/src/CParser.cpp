#include "skemora/CParser.h"

#include <optional>
#include <string>
#include <vector>

#include "common/ExpressionEvaluation.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "skemora/CCktDoc.h"
#include "skemora/CParmDefn.h"
#include "skemora/CValue.h"

namespace skemora {

namespace {

// The parser's parameters as the expression language names them; a name stands for its
// value's number, read as the control reads numbers.
class ParserNames final : public common::expressions::ExpressionNames {
 public:
  explicit ParserNames(const std::vector<CParser::Parameter>& parameters)
      : parameters_(parameters) {}

  int ParameterCount() const override { return static_cast<int>(parameters_.size()); }
  std::string ParameterName(int index) const override {
    return parameters_[static_cast<std::size_t>(index)].definition->name;
  }
  std::optional<double> ParameterNumber(int index) const override {
    return parameters_[static_cast<std::size_t>(index)].value->GetDouble();
  }
  std::string ParameterText(int index) const override {
    return parameters_[static_cast<std::size_t>(index)].value->GetText();
  }
  double ReadNumber(std::string_view text) const override {
    CValue number;
    return number.SetRealFromText(text);
  }

 private:
  const std::vector<CParser::Parameter>& parameters_;
};

// The parser's names and further names standing for 1: a text that evaluates over them is a
// formula whose only fault is what it names.
class WithFurtherNames final : public common::expressions::ExpressionNames {
 public:
  WithFurtherNames(const ParserNames& names, const std::vector<std::string>& further)
      : names_(names), further_(further) {}

  int ParameterCount() const override {
    return names_.ParameterCount() + static_cast<int>(further_.size());
  }
  std::string ParameterName(int index) const override {
    const int own = names_.ParameterCount();
    return index < own ? names_.ParameterName(index)
                       : further_[static_cast<std::size_t>(index - own)];
  }
  std::optional<double> ParameterNumber(int index) const override {
    return index < names_.ParameterCount() ? names_.ParameterNumber(index) : 1.0;
  }
  std::string ParameterText(int index) const override {
    return index < names_.ParameterCount() ? names_.ParameterText(index) : "1";
  }
  double ReadNumber(std::string_view text) const override { return names_.ReadNumber(text); }

 private:
  const ParserNames& names_;
  const std::vector<std::string>& further_;
};

std::string ValueText(common::expressions::ComplexValue z) {
  std::string text = platform::FormatC("%15.12e", z.real());
  if (z.imag() != 0.0) text += " + j" + platform::FormatC("%15.12e", z.imag());
  return text;
}

// The word as the text writes it (the expression language reads it lower-cased).
std::string AsWritten(const std::string& text, const std::string& word) {
  const std::size_t at = platform::AsciiLower(text).find(word);
  return at == std::string::npos ? word : text.substr(at, word.size());
}

}  // namespace

CParser::CParser(const std::vector<std::shared_ptr<CParmDefn>>& definitions,
                 const std::vector<std::shared_ptr<CValue>>& values) {
  std::size_t k = 0;
  for (const auto& definition : definitions) {
    if (!definition) continue;
    const std::size_t at = k++;
    if (at >= values.size() || !values[at]) continue;
    parameters_.push_back({definition.get(), values[at].get()});
  }
}

CParser::CParser(const CCktDoc& doc) : CParser(doc.m_paramDefns, doc.m_paramValues) {}

std::string CParser::EvaluateText(std::string text) const {
  for (char& c : text)
    if (c == ',') c = '.';
  for (const Parameter& p : parameters_)
    if (platform::IEquals(p.definition->name, text)) {
      if (!p.value->GetText().empty()) return p.value->GetText();
      break;
    }
  const ParserNames names(parameters_);
  if (const std::string unknown = common::expressions::FirstUnknownName(text, names);
      !unknown.empty()) {
    // A lone word is no formula (a switch's "true", a model's name), nor is a text that would
    // not evaluate whatever its names stood for ("3k R9 2 0 1"): either stays as it is, unsaid.
    if (platform::IEquals(platform::Trim(text), unknown)) return {};
    std::vector<std::string> further;
    for (std::string name = unknown; !name.empty() && further.size() < 64;
         name = common::expressions::FirstUnknownName(text, WithFurtherNames(names, further)))
      further.push_back(name);
    if (!common::expressions::EvaluateExpression(text, WithFurtherNames(names, further)))
      return {};
    std::string message = kParameterNotFound;
    message.replace(message.find("%s"), 2, AsWritten(text, unknown));
    platform::Warning(message);
    return {};
  }
  const std::optional<common::expressions::ComplexValue> value =
      common::expressions::EvaluateExpression(text, names);
  return value ? ValueText(*value) : std::string();
}

}  // namespace skemora
