#pragma once
// Simulation set-up elements: they find the project's simulation interface and analyses and
// set their fields from property children. None of them creates what it describes.
#include "zantrax/parsetree/EdifParse2.h"
#include "zantrax/parsetree/ParseProject.h"

namespace zantrax {

// "SimSetUp": the schematic control's set-up block of a circuit; builds each child.
class CSimSetupPE : public CParseElement {
 public:
  CElementInList* Build(ParseProject* project) override;
};

// "OPTIONS": one property per simulator option; options it does not name fall back to their
// defaults.
class COptionsPE : public CParseElement {
 public:
  CElementInList* Build(ParseProject* project) override;
};

// "SimIF": engine output switches, options, analyses and graph templates.
class CSimIfPE : public CParseElement {
 public:
  CElementInList* Build(ParseProject* project) override;
};

// "simulation": one analysis, named by its "title" property. Returns the analysis (owned by
// the simulation interface) or none when the title names no analysis of the project.
class CSimulationPE : public CParseElement {
 public:
  CElementInList* Build(ParseProject* project) override;
};

}  // namespace zantrax
