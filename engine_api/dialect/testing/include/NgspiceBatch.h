// Runs a translated deck through the ngspice program in batch mode (argument vector, no shell,
// a fresh folder), with a control block the test writes.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "xspice/dialect/Dialect.h"

namespace dialect_test {

struct BatchResult {
  int status = -1;
  std::string output;                                  // stdout and stderr
  std::vector<std::pair<std::string, double>> values;  // "VAL <name> <number>" lines, in order
  double Value(const std::string& name, size_t nth = 0) const;
  size_t Count(const std::string& name) const;
  bool HasError() const;  // an "Error" or "Fatal" line of ngspice's
};

// Writes files (name -> text) into the run folder first.
BatchResult RunBatch(const std::vector<std::string>& deckLines,
                     const std::vector<std::string>& control,
                     const std::map<std::string, std::string>& files = {});

// The control commands that perform a plan: per step its setup, its command, then probe(run, step)
// (commands printing "VAL" lines through echo), after each run its "after" commands.
std::vector<std::string> PlanCommands(const xspice::dialect::Translation& t,
                                      const std::vector<std::string>& probe);

// The command lists one after the other.
std::vector<std::string> Cat(std::initializer_list<std::vector<std::string>> parts);

// echo of a vector expression as a VAL line: Probe("v2", "v(2)") -> let + echo.
std::vector<std::string> Probe(const std::string& name, const std::string& expr);

}  // namespace dialect_test
