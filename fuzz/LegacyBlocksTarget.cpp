// The extension blocks of the legacy circuit record and the parts' later pieces: byte 0 is the
// file version they are read at, byte 1 picks the reader (remainder 0 to 4: blocks A to E, 5:
// a part's package piece, 6: its extras piece, 7: its records of versions 148 and 153 and the
// set-up's extension, 8: the stored run results, 9: the digital results and the trailer of
// their signals' parts), the rest is the archive. The document holds a capacitor, an inductor, a
// part whose symbol loads, a label and a set-up with two graphs.
#include <cstdint>
#include <memory>

#include "FuzzSupport.h"
#include "platform/Archive.h"
#include "skemora/CCktDoc.h"
#include "skemora/CLetter.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CSymbol.h"
#include "skemora/CTitleBox.h"
#include "skemora/CTransient.h"
#include "skemora/ClassRegistry.h"
#include "skemora/ModelContext.h"
#include "skemora/TLine.h"
#include "skemora/connectivity/CGraphDoc.h"
#include "skemora/connectivity/CSimIF.h"
#include "skemora/connectivity/legacy/LegacyResults.h"
#include "skemora/DigitalResults.h"

namespace {

skemora::CPart* AddPart(skemora::CCktDoc& doc, const char* name, skemora::CBehavior* behavior) {
  auto* part = new skemora::CPart(&doc);
  part->SetRefName(name);
  if (behavior) part->SetBehavior(behavior);
  part->AddToList(doc.parts);
  part->Retain();
  return part;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  zxfuzz::Quiet();
  // The classes the blocks' records reach by name.
  (void)skemora::CSymbol::StaticClass();
  (void)skemora::CTransient::StaticClass();
  (void)skemora::CGraphDoc::StaticClass();
  (void)skemora::CPart::StaticClass();
  (void)skemora::CTitleBox::StaticClass();
  (void)skemora::CSimIF::StaticClass();
  (void)skemora::CSimulation::StaticClass();
  (void)skemora::CLetter::StaticClass();
  skemora::RegisterLegacyResultClasses();
  skemora::Context().Reset();
  {
    skemora::CCktDoc doc;
    doc.m_simulationSetUp = std::make_shared<skemora::CSimIF>(&doc);
    for (std::int16_t kind : {1, 2}) {
      skemora::CGraphDoc graph;
      graph.kind = kind;
      doc.m_simulationSetUp->AddGraphDoc(&graph);
    }
    AddPart(doc, "C1", new skemora::CCapacitorBehavior);
    AddPart(doc, "L1", new skemora::CInductorBehavior);
    skemora::CSymbol symbol;
    symbol.SetTitle("BOX");
    symbol.InsertGraphicObject(-1, new skemora::TLine(0, 0, 32, 0));
    doc.ReplaceSymbol(symbol);
    skemora::CPart* boxed = AddPart(doc, "U1", nullptr);
    boxed->m_symbolname = "BOX";
    auto* label = new skemora::CLetter(&doc);
    doc.AddLetter(label);
    skemora::Context().fileVersionRead = data[0];
    skemora::Context().loadingDocument = &doc;
    try {
      platform::Archive ar(zxfuzz::Input(data + 2, size - 2), &skemora::ClassRegistry::Instance());
      switch (data[1] % 10) {
        case 0: doc.ReadBlockA(ar); break;
        case 1: doc.ReadBlockB(ar); break;
        case 2: doc.ReadBlockC(ar); break;
        case 3: doc.ReadBlockD(ar); break;
        case 4: doc.ReadBlockE(ar); break;
        case 5: boxed->ReadLegacyPackagePiece(ar); break;
        case 6: boxed->ReadLegacyExtras(ar); break;
        case 8: doc.ReadStoredResults(ar); break;
        case 9:
          doc.SerializeDigitalResults(ar);
          if (doc.m_digitalResults) doc.m_digitalResults->ReadSignalParts(ar);
          break;
        default:
          boxed->ReadExtensionV148(ar);
          boxed->ReadExtensionV153(ar);
          doc.ReadSetupExtension(ar);
      }
    } catch (const platform::ArchiveError&) {
    }
    skemora::Context().loadingDocument = nullptr;
  }
  return 0;
}
