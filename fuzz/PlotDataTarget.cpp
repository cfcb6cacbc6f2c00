// Plot data files: the column names of the first line, then the rows' values read into one
// signal per column, as the graph document reads a file the table window saved.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "zantrax/graphs/PlotDataFiles.h"
#include "zantrax/results/signals.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zxfuzz::Quiet();
  const std::string text = zxfuzz::Input(data, size);
  std::size_t pos = 0;
  std::vector<zantrax::CString> names;
  zantrax::ReadColumnNames(text, pos, names);
  if (pos > text.size()) __builtin_trap();
  // At most a few columns: the reader's cost is per value, not per name.
  std::vector<zantrax::TQVSignal*> signals;
  for (std::size_t i = 0; i < names.size() && i < 8; ++i) {
    auto* s = new zantrax::TQVSignal(names[i], names[i]);
    s->Retain();
    signals.push_back(s);
  }
  (void)zantrax::RowsHoldANumber(std::string_view(text).substr(pos));
  zantrax::ReadColumnValues(std::string_view(text).substr(pos), signals);
  for (zantrax::TQVSignal* s : signals) {
    const int n = s->GetLength();
    for (int i = 0; i < n; ++i) (void)s->GetReal(i);
    s->Release();
  }
  (void)zantrax::PlotValueOf(text.substr(0, 32));
  return 0;
}
