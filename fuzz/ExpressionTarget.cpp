// The expression parser and evaluator over a few named parameters.
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "zantrax/parser/parser.h"

namespace {

// Evaluates each input as an expression over alpha = 1.5, beta = -2 and gain = 1e4, names and
// values being paired by position. Both are set up on the first input and shared by later ones,
// while the parser is new each time.
class Name final : public zantrax::CParameterName {
 public:
  explicit Name(const char* name) : name_(name) {}
  zantrax::CString GetParameterName() const override { return name_; }

 private:
  zantrax::CString name_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zxfuzz::Quiet();
  static std::vector<Name> names{Name("alpha"), Name("beta"), Name("gain")};
  static std::vector<zantrax::CValue> values(3);
  static zantrax::CTypedPtrArray<zantrax::CParameterName> defs;
  static zantrax::CTypedPtrArray<zantrax::CValue> valueList;
  // The lists keep addresses of the vectors' elements, so the vectors must not grow; filling again
  // would append duplicates.
  if (defs.GetSize() == 0) {
    for (auto& n : names) defs.Add(&n);
    values[0].SetReal(1.5);
    values[1].SetReal(-2);
    values[2].SetReal(1e4);
    for (auto& v : values) valueList.Add(&v);
  }
  zantrax::CParser parser(&defs, &valueList);
  parser.EvaluateToText(zantrax::CString(zxfuzz::Input(data, size)));
  return 0;
}
