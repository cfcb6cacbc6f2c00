// The distortion meters' and the frequency plotter's project blocks: each block of those kinds
// read into its own meter class, then written back as a save would.
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "zantrax/instruments/Instrument.h"
#include "zantrax/parsetree/EdifParse2.h"
#include "zantrax/parsetree/InstrumentRecord.h"
#include "zantrax/parsetree/ParseProject.h"

namespace {

struct MeterProject : zantrax::ParseProject {
  ~MeterProject() override {
    for (zantrax::InstrumentRecord* instrument : instruments) {
      (void)instrument->WriteText();
      instrument->Release();
    }
  }
  zantrax::SimIfSetupTarget* GetSimIF() override { return nullptr; }
  zantrax::EngineOutputSettings* ApplicationEngineOutputs() override { return nullptr; }
  zantrax::CElementInList* BuildProjectBlock(zantrax::CParseElement& block) override {
    for (zantrax::CParseElement* child = block.m_firstChild; child; child = child->m_next)
      zantrax::CParseElement::DropBuilt(child, child->Build(this));
    return nullptr;
  }
  // Only the kinds whose classes read their own properties; the others need a project.
  zantrax::InstrumentRecord* NewInstrumentForBlock(zantrax::InstrumentKind kind) override {
    using K = zantrax::InstrumentKind;
    if (kind != K::DistoMeter && kind != K::IMDistoMeter && kind != K::FreqSweep) return nullptr;
    zantrax::InstrumentRecord* instrument = zantrax::MakeMeter(kind);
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
  MeterProject project;
  zantrax::LoadProjectText(text, &project);
  return 0;
}
