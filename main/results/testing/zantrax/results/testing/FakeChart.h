#pragma once
// A graph for tests: hands out recording series by title as a graph window would.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "zantrax/charts/testing/RecordingSeries.h"
#include "zantrax/results/signals.h"

namespace zantrax::testing {

class FakeGraph : public CSignalGraph {
 public:
  int GetGraphType() const override { return graphType; }
  bool IsLogarithmic() const override { return logarithmic; }
  CChartSeries* FindSeries(const CString& title) override {
    lookups.push_back(title);
    for (auto& [name, s] : series)
      if (platform::IEquals(name, title)) return &s;
    return nullptr;
  }

  int graphType = 0;
  bool logarithmic = false;
  std::map<std::string, RecordingSeries> series;
  std::vector<std::string> lookups;
};

}  // namespace zantrax::testing
