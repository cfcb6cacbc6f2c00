// The extension blocks of the legacy circuit record: what later file versions added after the
// document's older fields, read in the document record's order.
#include <memory>
#include <string>
#include <vector>

#include "skemora/CCktDoc.h"
#include "skemora/CLetter.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CSymbol.h"
#include "skemora/DigitalResults.h"
#include "skemora/ModelContext.h"
#include "skemora/connectivity/CGraphDoc.h"
#include "skemora/connectivity/CSimIF.h"

namespace skemora {

namespace {

using platform::ArchiveError;

// The set-up is made on first use and kept from then on, so whichever block asks first creates it
// and the later ones add to the same object.
CSimIF& SetUpOf(CCktDoc& doc) {
  if (!doc.m_simulationSetUp) doc.m_simulationSetUp = std::make_shared<CSimIF>(&doc);
  return *doc.m_simulationSetUp;
}

// Over the parts the list held when the walk began: a package instance's contents add the new
// parts they name to the document's list.
template <class Visit>
void ForEachPart(CCktDoc& doc, Visit&& visit) {
  const std::vector<CElementInList*> parts(doc.parts.Slots().begin(), doc.parts.Slots().end());
  for (CElementInList* e : parts)
    if (e && e->IsPart()) visit(*static_cast<CPart*>(e));
}

// The capacitor's (version 122) or the inductor's (version 128) extension word.
void ReadBehaviorExtensions(CCktDoc& doc, platform::Archive& ar, bool capacitors) {
  // Nothing in the archive marks which parts own a word: a part with no behavior, or one of the
  // other kind, reads nothing. The parts' order and their behaviors must therefore be settled
  // before this walk, or the following fields are read from the wrong place.
  ForEachPart(doc, [&](CPart& part) {
    CBehavior* behavior = part.GetBehavior();
    if (!behavior || (capacitors ? !behavior->IsCapacitor() : !behavior->IsInductor())) return;
    if (auto* passive = dynamic_cast<CPassiveBehavior*>(behavior)) passive->SerializeFullModel(ar);
  });
}

// Turns the context's abandon flag into an exception, so that reading stops at the graph that
// raised it and nothing after it is taken from the archive.
void EndIfAbandoned(const platform::Archive& ar) {
  if (Context().abortOpen)
    throw ArchiveError(ArchiveError::Cause::Generic, "a results block abandoned the open",
                       ar.Position());
}

// A graph count of block D or E: the first n graphs of the set-up read their extension.
std::size_t ReadGraphCount(platform::Archive& ar, const CSimIF& setUp) {
  const std::uint16_t n = ar.ReadWord();
  // A smaller count is valid: with three graphs in the set-up, 2 extends the first two and leaves
  // the third alone, while 4 throws before any index goes past the list.
  if (n > setUp.GraphDocs().size())
    throw ArchiveError(ArchiveError::Cause::Generic,
                       "graph count " + std::to_string(n) + " above the set-up's " +
                           std::to_string(setUp.GraphDocs().size()),
                       ar.Position());
  return n;
}

}  // namespace

void CCktDoc::ReadBlockA(platform::Archive& ar) {
  const int v = Context().fileVersionRead;
  for (int* flag : {&showTitles, &showDevTitles, &showPinNames, &showPartValues, &showPartText})
    *flag = ar.ReadLong();
  MonteCarloDefault& inductor = m_mcDefaults[kMcInductor];
  inductor.tolerance.Serialize(ar);
  inductor.distribution = ar.ReadString();
  // Files up to version 90 carry 29 more pairs of a word and a dword. They are read and dropped
  // only to bring the archive to the next field.
  if (v > 90) return;
  for (int k = 0; k < 29; ++k) {
    ar.ReadWord();
    ar.ReadDword();
  }
}

void CCktDoc::ReadBlockB(platform::Archive& ar) {
  const int v = Context().fileVersionRead;
  ReadBehaviorExtensions(*this, ar, true);
  CSimIF& setUp = SetUpOf(*this);
  const std::uint16_t graphs = ar.ReadWord();
  for (std::uint16_t k = 0; k < graphs; ++k) {
    auto graph = std::make_unique<CGraphDoc>();
    graph->Serialize(ar);
    EndIfAbandoned(ar);
    // The kind follows the graph's own data from version 125 on, and is stored before the graph is
    // handed to the set-up.
    if (v >= 125) graph->kind = ar.ReadShort();
    setUp.AddGraphDoc(graph.get());
  }
  // The graphs' blocks set the version read to their own: the trailer goes by the file's.
  if (v > 125 && m_digitalResults) m_digitalResults->ReadSignalParts(ar);
}

void CCktDoc::ReadBlockC(platform::Archive& ar) {
  ReadBehaviorExtensions(*this, ar, false);
  // The order of this list is the order of the words in the file; swapping two classes would swap
  // their tie flags without any error.
  for (MonteCarloClass which : {kMcResistor, kMcCapacitor, kMcInductor, kMcX})
    m_mcDefaults[which].tie = ar.ReadWord() != 0;
  // This word is read and dropped; without the read each graph extension below would start two
  // bytes early.
  ar.ReadWord();
  for (CGraphDoc* graph : SetUpOf(*this).GraphDocs())
    if (graph) graph->ReadExtension128(ar);
}

void CCktDoc::ReadBlockD(platform::Archive& ar) {
  const int v = Context().fileVersionRead;
  showPadNames = ar.ReadShort();
  ForEachPart(*this, [&](CPart& part) {
    // The extras are read into a local copy of the part's symbol, which then goes back through
    // ReplaceSymbol. A part whose symbol does not load reads nothing here.
    CSymbol copy;
    if (!part.LoadSymbol(copy)) return;
    copy.ReadGraphicExtras(ar);
    ReplaceSymbol(copy);
  });
  ReadSetupExtension(ar);
  m_legacySettingD4 = ar.ReadLong();
  partPackages.Serialize(ar);
  // Each package just read gains one reference; empty slots are passed over.
  for (CElementInList* package : partPackages.Slots())
    if (package) package->Retain();
  // This walk takes its own snapshot of the part list, so a part added since the symbol walk above
  // is included.
  ForEachPart(*this, [&](CPart& part) { part.ReadLegacyExtras(ar); });
  for (CElementInList* e : textFields.Slots())
    if (auto* label = dynamic_cast<CLetter*>(e)) label->ReadExtension(ar);
  if (v >= 138) m_use_x_for_noModelPins = ar.ReadShort();
  if (v >= 140) {
    CSimIF& setUp = SetUpOf(*this);
    const std::size_t n = ReadGraphCount(ar, setUp);
    for (std::size_t k = 0; k < n; ++k)
      if (CGraphDoc* graph = setUp.GraphDocs()[k]) graph->ReadExtension140(ar);
    showNodeVoltageText = ar.ReadLong();
    showBranchCurrentText = ar.ReadLong();
  }
  if (v >= 141) {
    for (std::int32_t& setting : m_legacySettingsD10) setting = ar.ReadLong();
    // Read a second time, now as a long: a version 139 file keeps the short read above, while a
    // version 142 file reads both and keeps this one.
    m_use_x_for_noModelPins = ar.ReadLong();
  }
  if (v >= 142) {
    // The value is cleared again below but must still be read, since the two longs after it depend
    // on the archive's position. showPowerText keeps what the file says.
    showPower = ar.ReadLong();
    showPowerText = ar.ReadLong();
    m_legacySettingD11 = ar.ReadLong();
    // A file holds no simulation values to show.
    showPower = showNodeVoltages = showBranchCurrents = 0;
  }
}

void CCktDoc::ReadSetupExtension(platform::Archive& ar) {
  const int v = Context().fileVersionRead;
  CSimIF& setUp = SetUpOf(*this);
  setUp.GetAnalysis(3)->ReadExtension(ar);
  // Everything in this branch is read and dropped: two groups of a dword, a word and two strings,
  // then one word and two strings. The version tests must stay in ascending order, as each adds
  // fields behind those of the one before.
  if (v >= 142) {
    for (int group = 0; group < 2; ++group) {
      ar.ReadDword();
      ar.ReadWord();
      ar.ReadString();
      ar.ReadString();
    }
    ar.ReadWord();
    ar.ReadString();
    ar.ReadString();
  }
  if (v >= 143)
    for (int k = 0; k < 3; ++k) ar.ReadDword();
  if (v >= 145)
    for (int kind : {0, 2, 1}) setUp.GetAnalysis(kind)->ReadExtension(ar);
  if (v >= 146) {
    CSimulation* generic = setUp.GenericAnalysis();
    generic->Serialize(ar);
    generic->ReadExtension(ar);
    // Cleared after both reads, so that values the file held for these three do not survive in the
    // record.
    generic->record.x1 = generic->record.x2 = generic->record.w1 = 0;
  }
}

void CCktDoc::ReadBlockE(platform::Archive& ar) {
  const int v = Context().fileVersionRead;
  CSimIF& setUp = SetUpOf(*this);
  // The window records are stored in this order of kinds, not in numeric order; a sorted loop
  // would give the records to the wrong analyses.
  for (int kind : {3, 0, 2, 1}) setUp.GetAnalysis(kind)->ReadWindowRecord(ar);
  if (v >= 151) {
    const std::size_t n = ReadGraphCount(ar, setUp);
    for (std::size_t k = 0; k < n; ++k)
      if (CGraphDoc* graph = setUp.GraphDocs()[k]) graph->ReadExtension150(ar);
  }
  if (v >= 152) showPageBoundaries = ar.ReadShort();
  if (v >= 153) ForEachPart(*this, [&](CPart& part) { part.ReadExtensionV153(ar); });
  // Each of the five print fields is a short in the file, widened into the document's int, in the
  // order top, left, bottom, right, scale.
  if (v >= 154)
    for (int* field : {&m_printTop, &m_printLeft, &m_printBottom, &m_printRight, &m_printScale})
      *field = ar.ReadShort();
}

}  // namespace skemora
