#pragma once
// What an expression tree reads of the signals and graphs it was built against, when it
// looks for the index (x-axis) signal its values are plotted over. Result signals, result
// sets and graph documents implement these; the tree needs nothing else of them.
#include "zantrax/core/CString.h"

namespace zantrax {

class CExprSignal {
 public:
  // Title with its run-index suffix: the key by which signals are found.
  virtual CString GetFullTitle() const = 0;
  virtual bool IsXAxisSignal() const = 0;
  // Full title of the signal's index signal; empty when it has none.
  virtual CString GetIndexSignalName() const = 0;

 protected:
  ~CExprSignal() = default;
};

// An ordered list of signals; entries may be empty (null).
class CExprSignalList {
 public:
  virtual int Count() const = 0;
  virtual const CExprSignal* At(int index) const = 0;

 protected:
  ~CExprSignalList() = default;
};

class CExprGraph {
 public:
  // The plotted signal of that name (name map, plot list by full title, digital signals),
  // or null.
  virtual const CExprSignal* FindExprSignal(const CString& name) const = 0;
  virtual const CExprSignalList& PlottedSignals() const = 0;
  // The signals of the graph's result set; null when the graph has none.
  virtual const CExprSignalList* ResultSignals() const = 0;

 protected:
  ~CExprGraph() = default;
};

}  // namespace zantrax
