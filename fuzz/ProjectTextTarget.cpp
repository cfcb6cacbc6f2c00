// The main program's project text reader: values, set-up blocks and whole project loads.
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "FuzzSupport.h"
#include "zantrax/core/CValue.h"
#include "zantrax/parsetree/EdifParse2.h"
#include "zantrax/parsetree/InstrumentRecord.h"
#include "zantrax/parsetree/ParseProject.h"

namespace {

struct NoProject : zantrax::ParseProject {
  ~NoProject() override {
    // Every instrument block read writes its block back, as a save would.
    for (zantrax::InstrumentRecord* instrument : instruments) {
      (void)instrument->WriteText();
      instrument->Release();
    }
  }
  zantrax::SimIfSetupTarget* GetSimIF() override { return nullptr; }
  zantrax::EngineOutputSettings* ApplicationEngineOutputs() override { return nullptr; }
  // Builds and drops every child of a project block, as a project would take them.
  zantrax::CElementInList* BuildProjectBlock(zantrax::CParseElement& block) override {
    for (zantrax::CParseElement* child = block.m_firstChild; child; child = child->m_next)
      zantrax::CParseElement::DropBuilt(child, child->Build(this));
    return nullptr;
  }
  // Instrument blocks read into records of their kind, as a project makes them.
  zantrax::InstrumentRecord* NewInstrumentForBlock(zantrax::InstrumentKind kind) override {
    if (kind == zantrax::InstrumentKind::NetworkAnalyzer) return nullptr;
    auto* instrument = new zantrax::InstrumentRecord(kind);
    instrument->Retain();
    instruments.push_back(instrument);
    return instrument;
  }
  std::vector<zantrax::InstrumentRecord*> instruments;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zxfuzz::Quiet();
  const std::string text = zxfuzz::Input(data, size);
  if (zantrax::CValue* value = zantrax::ValueFromParseText(text)) value->Release();
  {
    NoProject project;
    zantrax::BuildParseTextIntoProject(text, &project);
  }
  NoProject project;
  zantrax::LoadProjectText(text, &project);
  return 0;
}
