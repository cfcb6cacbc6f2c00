#pragma once
// The names of a netlist a control line refers to: its nodes and its voltage and current
// output names. The netlist document answers them; readers of control lines use them to read
// an output variable ("v(out)", "v(5,3)", "i(vin)").
#include <string_view>

#include "zantrax/core/CString.h"

namespace zantrax {

class NetlistNames {
 public:
  virtual ~NetlistNames() = default;
  // A voltage or current output name of the netlist (case ignored).
  virtual bool IsSourceName(std::string_view name) const = 0;
  // A node of the netlist: the lower-cased name, else the name as given.
  virtual bool IsNodeName(std::string_view name) const = 0;
  // The vector expression of an output name; a name of no output unchanged.
  virtual CString TranslateOutputName(std::string_view name) const = 0;
};

// No names at all: every output name is its own, no node or source is known.
class EmptyNetlistNames final : public NetlistNames {
 public:
  bool IsSourceName(std::string_view) const override { return false; }
  bool IsNodeName(std::string_view) const override { return false; }
  CString TranslateOutputName(std::string_view name) const override { return CString(name); }
};

struct OutputVariable {
  CString positive;
  CString negative;
  CString source;
};

// Reads the output variable at pos of the line with the scanner's words ("v(5,3)", "v(out)",
// "v( 5 , 3 )", "i(vin)", or a plain word, which gives three empty results); pos and last go
// on past it. 0 when read, 1 when refused (a missing word, an unknown node).
int ParseOutputVariable(const NetlistNames& names, std::string_view line, int& pos, char& last,
                        OutputVariable& out);

// "Q1.bf" gives device "q1" and property "bf"; a word without a period past its first
// character is the device unchanged with an empty property. 1 for an empty word, else 0.
int SplitDeviceProperty(std::string_view word, CString& device, CString& property);

}  // namespace zantrax
