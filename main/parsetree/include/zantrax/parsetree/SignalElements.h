#pragma once
// Signal and graph template elements: a plotted result signal and a graph template of the
// simulation set-up.
#include "zantrax/parsetree/EdifParse2.h"

namespace zantrax {

class CSignalPE : public CParseElement {
 public:
  bool IsSignalPE() const override { return true; }
};

class CGraphTemplatePE : public CParseElement {
 public:
  bool IsGraphTemplatePE() const override { return true; }
};

}  // namespace zantrax
