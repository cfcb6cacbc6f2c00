#pragma once
// Elements of the circuit's shared simulation models and set-up: process models
// ("spicemodel"), their model types ("modeltype"), parameterised-subcircuit model definitions
// ("paramsubmodeldefn"), parameter definitions ("paramdefn"), macro-model dependencies
// ("dependency"), circuit parameters ("paramdefnwithvalue") and analyses ("simulation").
//
// Flags take the truth of their values ((paramDefn (prop isInput 0)) is no input).
#include "skemora/CParseElement.h"

namespace skemora {

class CSimulation;

// A new CPrimitiveModel. A "modeltype" child joins the document's model types first; the
// model is then bound to the document's type that "modelDefnName" names (any letter case)
// and gets a default value for every settable definition it has none for. Without such a
// type it stays unbound (the linking pass of the circuit build tries again).
class CPrimitiveModelPE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

// A new CPrimitiveModelType with its identifiers and parameter definitions in text order.
class CPrimitiveModelTypePE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

// A new CParamSubModelType; the document takes it with CCktDoc::AddParamSubModelType.
class CParamSubModelTypePE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

// A new CParmDefn.
class CParamDefnPE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

// A new CDependency.
class CDependencyPE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

// Appends the last parameter definition and the last value of the list to the document's
// circuit parameters when both are there. Builds nothing.
class CParamDefnWithValuePE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

// Sets up an analysis of the document's simulation set-up (made when it has none): "title"
// finds the analysis of that title (any letter case; none for another title), "enabled" sets
// its enabled flag and any other property its parameter of that name. Properties before the
// first title found change nothing.
//
// The analysis belongs to the set-up, so Build hands nothing to its caller (which would
// delete what it does not keep); BuildAnalysis answers the last analysis found.
class CSimulationPE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
  CSimulation* BuildAnalysis(CCktDoc* doc, bool flag);
};

}  // namespace skemora
