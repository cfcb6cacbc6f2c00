#pragma once
// What a page's build writes into the template it opened, in order: a part parameter (the
// control's SetParamValue, shown at once) or a source's transient waveform (SetSourceTransient).
#include <string>
#include <vector>

namespace zantrax {

class SchematicControl;

struct PartWrite {
  enum Kind { Parameter, SourceTransient };
  Kind kind = Parameter;
  std::string ref;
  // The parameter's name; empty for a waveform.
  std::string param;
  // The value text, or the waveform's behaviour text.
  std::string value;
  bool operator==(const PartWrite&) const = default;
};

// Each write on the control, in order.
void ApplyPartWrites(SchematicControl& control, const std::vector<PartWrite>& writes);

}  // namespace zantrax
