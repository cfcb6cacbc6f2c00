// The evaluation of parameter texts shared by both programs, over a few named parameters.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "common/ExpressionEvaluation.h"

namespace {

// Evaluates each input against a fixed table of three parameters in different states: alpha has a
// number but empty text, beta has neither, gain has both.
class Names final : public common::expressions::ExpressionNames {
 public:
  int ParameterCount() const override { return 3; }
  std::string ParameterName(int index) const override {
    static const char* const kNames[] = {"alpha", "beta", "gain"};
    // The index is not checked, so it must be 0 to 2.
    return kNames[index];
  }
  std::optional<double> ParameterNumber(int index) const override {
    if (index == 1) return std::nullopt;
    return index == 0 ? 1.5 : 1e4;
  }
  std::string ParameterText(int index) const override { return index == 2 ? "10k" : ""; }
  double ReadNumber(std::string_view text) const override {
    // The copy adds the terminating zero strtod needs, which a view may lack. Suffixes are not
    // scaled: "10k" gives 10, and text without a leading number gives 0.
    return std::strtod(std::string(text).c_str(), nullptr);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zxfuzz::Quiet();
  static const Names names;
  common::expressions::EvaluateToText(zxfuzz::Input(data, size), names);
  return 0;
}
