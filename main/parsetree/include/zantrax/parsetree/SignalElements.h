#pragma once
// Signal and graph template elements: a plotted result signal, and a graph template of the
// simulation set-up with its settings and one signal per plot.
#include "zantrax/parsetree/EdifParse2.h"

namespace zantrax {

// "signal": builds a new TQVSignal (owned by the caller) from the properties it knows; a
// signal is hidden unless its block shows it, and it holds no samples.
class CSignalPE : public CParseElement {
 public:
  bool IsSignalPE() const override { return true; }
  CElementInList* Build(ParseProject* project) override;
};

// "graphTemplate": builds a new GraphTemplateRecord (owned by the caller).
class CGraphTemplatePE : public CParseElement {
 public:
  bool IsGraphTemplatePE() const override { return true; }
  CElementInList* Build(ParseProject* project) override;
};

}  // namespace zantrax
