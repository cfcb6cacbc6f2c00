// The legacy circuit file's record: the version before the magic, the header block and the
// document's steps by the file version, read as one guarded operation that leaves nothing
// behind when it fails.
#include <memory>
#include <string>
#include <vector>

#include "LegacyConversion.h"
#include "platform/Messages.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CCktView.h"
#include "skemora/CElementInList.h"
#include "skemora/CLetter.h"
#include "skemora/HeldList.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPart.h"
#include "skemora/CSegment.h"
#include "skemora/CTitleBox.h"
#include "skemora/CVertex.h"
#include "skemora/CWireValue.h"
#include "skemora/ControlEvents.h"
#include "skemora/FontRecords.h"
#include "skemora/ModelContext.h"
#include "skemora/connectivity/CGraphDoc.h"
#include "skemora/connectivity/CSimIF.h"
#include "skemora/document_editing/legacy/LegacyCircuit.h"

namespace skemora {

namespace {

using platform::ArchiveError;

// Graph documents of step 35 by the file version.
int GraphDocumentCount(int v) {
  if (v <= 93) return 0;
  if (v <= 115) return 29;
  if (v <= 122) return 30;
  if (v <= 126) return 0;
  return 30;
}

void EndIfAbandoned(const platform::Archive& ar) {
  if (Context().abortOpen)
    throw ArchiveError(ArchiveError::Cause::Generic, "a results block abandoned the open",
                       ar.Position());
}

// A list read into the document: every element gets the document and the list's reference.
void ReadDocumentList(platform::Archive& ar, CMyObArray& list, CCktDoc* doc) {
  ReadHeldList(ar, list);
  for (CElementInList* e : list.Slots())
    if (e) e->SetDocument(doc);
}

// A temporary list of models or behaviours: each one holds the list's reference until the list
// goes.
void ReadTemporaryList(platform::Archive& ar, CMyObArray& list) { ReadHeldList(ar, list); }

// Each behaviour takes the device record and model flags of the device type it stored (only the
// parameterised macro-models when asked).
void ApplyStoredDeviceTypes(const CMyObArray& list, bool paramMacrosOnly) {
  for (CElementInList* e : list.Slots()) {
    auto* behavior = dynamic_cast<CBehavior*>(e);
    if (behavior && (!paramMacrosOnly || behavior->IsParamMacroBehavior()))
      behavior->SetDeviceType(behavior->GetDeviceType());
  }
}

bool ReadFlag(platform::Archive& ar) { return ar.ReadDword() != 0; }

// Where the wiring made by one load begins.
struct WiringMark {
  std::uint64_t segments = CSegment::NextSerial();
  std::uint64_t vertices = CVertex::NextSerial();
};

// After a failed load and the document's clean-up: a wire segment or vertex the load made that
// nothing holds a use of is owned by no one (a vertex names its segments without holding them,
// so a segment read only through a vertex has no owner until its list names it). Each such
// segment is let go, and with it the uses it holds of its vertices; then each vertex the load
// made that is left without a use. Letting a segment go frees vertices only, a vertex nothing.
void ReleaseUnownedWiring(const WiringMark& mark) {
  for (CSegment* segment : CSegment::LiveMadeFrom(mark.segments))
    if (segment->GetRefCount() == 0) segment->Release();
  for (CVertex* vertex : CVertex::LiveMadeFrom(mark.vertices))
    if (vertex->GetRefCount() == 0) vertex->Release();
}

// The process-wide state of one load, given back however the load ends.
class LoadScope {
 public:
  LoadScope(CCktDoc& doc, int version) : context_(Context()) {
    savedCurrent_ = context_.currentDocument;
    context_.loadingDocument = &doc;
    context_.currentDocument = &doc;
    context_.fileVersionRead = version;
    context_.loadError = false;
    context_.abortOpen = false;
  }
  ~LoadScope() {
    context_.fileVersionRead = context_.fileVersionWritten;
    context_.loadingDocument = nullptr;
    context_.currentDocument = savedCurrent_;
    context_.abortOpen = false;
  }
  LoadScope(const LoadScope&) = delete;
  LoadScope& operator=(const LoadScope&) = delete;

 private:
  ModelContext& context_;
  CCktDoc* savedCurrent_ = nullptr;
};

void ReadDocumentSteps(CCktDoc& doc, platform::Archive& ar, int v) {
  ModelContext& context = Context();
  LegacyLists lists;
  // 1
  if (v < 100) {
    doc.snapToGrid = true;
    doc.gridSpacing = 12;
  }
  // Before the parts: the host's project for files of the older program.
  if (v < 160 && doc.m_pControl) {
    std::int16_t exists = 0;
    doc.m_pControl->FireRecentlyLoadedProjectExists(&exists);
    if (exists == 0) doc.m_pControl->FireCreateProject();
    doc.m_pControl->FireSetProjectCircuit();
  }
  // 2, 3
  ReadDocumentList(ar, doc.parts, &doc);
  doc.RebuildPartNameMap();
  // 4 to 8
  ReadDocumentList(ar, doc.wires, &doc);
  if (v <= 37) ReadDocumentList(ar, doc.nodes, &doc);
  ReadDocumentList(ar, doc.segments, &doc);
  ReadDocumentList(ar, doc.vertices, &doc);
  ReadDocumentList(ar, doc.textFields, &doc);
  // 9
  if (!doc.m_simulationSetUp) doc.m_simulationSetUp = std::make_shared<CSimIF>(&doc);
  doc.m_simulationSetUp->Serialize(ar);
  // 10
  ReadDocumentList(ar, doc.deviceModels, &doc);
  // 11, 12
  ReadTemporaryList(ar, lists.processModels);
  ReadTemporaryList(ar, lists.behaviors);
  if (v < 53 && v >= 6) {
    ReadTemporaryList(ar, lists.subcircuitBehaviors);
    ApplyStoredDeviceTypes(lists.subcircuitBehaviors, false);
  }
  MergeTemporaryLists(doc, lists);
  if (v >= 53) ApplyStoredDeviceTypes(lists.behaviors, true);
  // 13
  if (v >= 7) {
    doc.showAllParts = ar.ReadLong();
    doc.showSymbolPreview = ar.ReadLong();
    ar.ReadWord();
    ar.ReadWord();
    ar.ReadDword();
    ar.ReadDword();
    ar.ReadWord();
    doc.m_circuitTitle = ar.ReadString();
  }
  // 14
  if (v == 75 || v == 76)
    for (int* flag : {&doc.showTitles, &doc.showDevTitles, &doc.showPinNames,
                      &doc.showPartValues, &doc.showPartText})
      *flag = ar.ReadLong();
  // 15
  if (v >= 11) {
    const std::string face = ar.ReadString();
    const std::int32_t points = ar.ReadLong();
    if (!face.empty()) doc.m_textFieldFont.faceName = face;
    if (points > 0) doc.m_nTextPointSize = points;
  }
  // 16
  if (v >= 20) {
    doc.ReadStoredResults(ar);
    EndIfAbandoned(ar);
    doc.zoomFactor = ar.ReadFloat();
    doc.showGrid = ar.ReadLong();
    doc.showNodeVoltages = ar.ReadLong();
    doc.showNodeNos = ar.ReadLong();
    if (v < 140) doc.showNodeVoltages = doc.showNodeNos = 0;
  }
  // 17, 18
  doc.SerializeDigitalResults(ar);
  EndIfAbandoned(ar);
  // 19
  if (v >= 32) {
    ar.ReadByte();
    if (doc.m_pControl) doc.m_pControl->FireSetCircuitSimulationMode(1);
  }
  // 20: the next run replaces the results the file brought.
  doc.m_simulationSetUp->replaceResultsRun = true;
  // 21
  if (v >= 33) ar.ReadStringArray();
  // 22
  if (v >= 40) {
    const bool overrideDelays = ReadFlag(ar);
    doc.timing.overrideDeviceDelays = v < 100 ? !overrideDelays : overrideDelays;
    doc.timing.delayClass = ar.ReadShort();
    doc.timing.riseTime.SerializeEmbedded(ar);
    doc.timing.fallTime.SerializeEmbedded(ar);
    DigitalRunOptions& run = doc.m_runOptions;
    run.initialStateMode = ar.ReadLong();
    const bool overrideICs = ReadFlag(ar);
    run.ignoreModelICs = (v < 100 ? !overrideICs : overrideICs) ? 1 : 0;
    run.conflictAfterViolation = ar.ReadLong();
    run.alertOnViolations = ar.ReadLong();
    doc.m_nUseHL = ar.ReadLong();
    CWireValue wireValue;
    wireValue.Serialize(ar);
    run.initialLevel = wireValue.level;
    run.initialStrength = wireValue.strength;
    doc.m_floatingHigh = ar.ReadLong();
    doc.m_stepInterval.SerializeEmbedded(ar);
  }
  // 23, 24
  if (v >= 41) doc.m_bColorWires = ar.ReadWord() != 0 ? 1 : 0;
  if (v >= 52) {
    const std::int16_t mode = ar.ReadShort();
    if (doc.m_pControl) doc.m_pControl->FireSetCircuitSimulationMode(mode);
  }
  // 25
  if (v >= 56) {
    const std::string password = ar.ReadString();
    if (!password.empty()) {
      doc.TakeStoredPassword(password);
      doc.isPasswordEnabled = 1;
    }
  }
  // 26, 27
  if (v >= 60) {
    for (MonteCarloClass which : {kMcResistor, kMcCapacitor, kMcX})
      doc.m_mcDefaults[which].tolerance.Serialize(ar);
    for (MonteCarloClass which : {kMcResistor, kMcCapacitor, kMcX})
      doc.m_mcDefaults[which].distribution = ar.ReadString();
  }
  if (v == 75 || v == 76) {
    doc.m_mcDefaults[kMcInductor].tolerance.Serialize(ar);
    doc.m_mcDefaults[kMcInductor].distribution = ar.ReadString();
  }
  // 28 to 30
  if (v >= 65) {
    for (int k = 0; k < 4; ++k) {
      common::LogFont dropped;
      SerializeLogFont(ar, dropped);
    }
    for (std::uint32_t* colour : {&doc.m_freeTextColor, &doc.m_refnameColor, &doc.m_valueColor,
                                  &doc.m_partStaticColor})
      ReadColorRecord(ar, *colour);
  }
  if (v >= 67)
    for (std::uint32_t* colour : {&doc.m_highLogicColor, &doc.m_lowLogicColor,
                                  &doc.m_segmentColor, &doc.m_vertexColor})
      *colour = ar.ReadDword();
  if (v >= 68) ar.ReadString();
  // 31, 32
  if (v >= 77) doc.ReadBlockA(ar);
  if (v >= 80 && v <= 90)
    for (int k = 0; k < 29; ++k) ar.ReadDword();
  // 33
  RunFirstConversionPass(doc, lists, v);
  // 34
  if (v >= 90)
    ForEachLoadedPart(doc, [&](CPart& part) {
      part.ReadLegacyPackagePiece(ar);
      if (CBehavior* behavior = part.GetBehavior()) behavior->ReadPinExtras(ar);
    });
  // 35: each graph block makes its own version the one read; the document's steps go on by
  // the file's.
  for (int k = GraphDocumentCount(v); k > 0; --k) {
    std::unique_ptr<CGraphDoc> graph(new CGraphDoc);
    graph->Retain();
    graph->Serialize(ar);
    context.fileVersionRead = v;
    EndIfAbandoned(ar);
  }
  // 36
  if (v >= 97) {
    std::vector<std::shared_ptr<CParmDefn>> definitions;
    ar.ReadObjectArray(&CParmDefn::StaticClass(), [&](platform::ArchiveObject* object, bool isNew) {
      auto* definition = static_cast<CParmDefn*>(object);
      if (definition && isNew)
        definitions.emplace_back(definition);
      else if (definition)
        definitions.push_back(std::make_shared<CParmDefn>(*definition));
    });
    std::vector<std::shared_ptr<CValue>> values;
    ar.ReadObjectArray(&CValue::StaticClass(), [&](platform::ArchiveObject* object, bool isNew) {
      auto* value = static_cast<CValue*>(object);
      if (value && isNew)
        values.emplace_back(value);
      else if (value)
        values.push_back(std::make_shared<CValue>(*value));
    });
    doc.m_paramDefns = std::move(definitions);
    doc.m_paramValues = std::move(values);
  }
  // 37
  doc.m_nSymbolClass = v >= 98 ? ar.ReadLong() : 0;
  // 38
  if (v >= 100) {
    CTitleBox* box = ReadObjectOf<CTitleBox>(ar);
    if (box && !ar.LastObjectWasNew()) {
      ar.ReturnReference(box);
      throw ArchiveError(ArchiveError::Cause::BadIndex, "title box of another owner", ar.Position());
    }
    if (box) {
      ar.Claim(box);
      delete doc.m_pTitleBox;
      doc.m_pTitleBox = box;
      box->SetDocument(&doc);
    }
    doc.snapToGrid = ReadFlag(ar);
    doc.gravityPixels = ar.ReadLong();
    doc.gridSpacing = static_cast<std::int16_t>(ar.ReadLong());
    doc.m_legacyRealSetting = ar.ReadDouble();
  }
  // 39: the document's graph holder, kept with what it holds (a broken one goes with the
  // failed load's clean-up).
  if (v >= 110) {
    CGraphDoc* holder = ReadObjectOf<CGraphDoc>(ar);
    context.fileVersionRead = v;
    if (holder && ar.LastObjectWasNew()) {
      ar.Claim(holder);
      holder->Retain();
      doc.m_graphHolder.reset(holder, [](CGraphDoc* kept) { kept->Release(); });
    } else if (holder) {
      ar.ReturnReference(holder);
    }
    EndIfAbandoned(ar);
  }
  // 40 to 45
  if (v >= 124) {
    doc.ReadBlockB(ar);
    context.fileVersionRead = v;
  }
  if (v >= 128) doc.ReadBlockC(ar);
  if (v >= 131) doc.ReadBlockD(ar);
  if (v >= 148) ForEachLoadedPart(doc, [&](CPart& part) { part.ReadExtensionV148(ar); });
  if (v >= 149) doc.ReadBlockE(ar);
  if (v >= 155) ForEachLoadedPart(doc, [&](CPart& part) { part.ReadExtPinLinks(ar); });
  // 46
  RunLaterConversionPasses(doc, lists, v);
}

}  // namespace

std::optional<LegacyVersion> ScanLegacyVersion(std::string_view bytes) {
  const std::size_t at = bytes.find(kLegacyMagic);
  if (at == std::string_view::npos || at < 2) return std::nullopt;
  const auto low = static_cast<std::uint8_t>(bytes[at - 2]);
  const auto high = static_cast<std::uint8_t>(bytes[at - 1]);
  LegacyVersion found;
  found.version = static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
  found.magicEnd = at + kLegacyMagic.size();
  return found;
}

bool IsLegacyCircuitFile(std::string_view bytes) {
  const std::size_t magic = bytes.find(kLegacyMagic);
  return magic != std::string_view::npos && magic < bytes.find('(');
}

bool CCktDoc::Serialize(platform::Archive& ar) {
  if (ar.IsStoring()) {
    platform::Alert(kLegacyStoreMessage);
    return false;
  }
  const std::optional<LegacyVersion> found = ScanLegacyVersion(ar.Bytes());
  if (!found || found->version < kOldestLegacyVersion) {
    platform::Alert(kLegacyVersionMessage);
    return false;
  }
  const int v = found->version;
  DeleteContents();
  m_fileVersion = v;
  m_bDamaged = false;
  bool read = false;
  const WiringMark made;
  {
    const LoadScope scope(*this, v);
    try {
      ar.Skip(found->magicEnd - ar.Position());
      ar.Skip(kLegacyHeaderBlock);
      ReadDocumentSteps(*this, ar, v);
      read = true;
    } catch (const std::exception&) {
      read = false;
    }
    m_bDamaged = !read || Context().loadError;
  }
  if (!read) {
    platform::Alert(kLegacyProblemMessage);
    // What the load attached goes; the temporary lists went with the failed step.
    DeleteContents();
    ReleaseUnownedWiring(made);
    m_bDamaged = true;
    return false;
  }
  if (CCktView* view = GetCktView()) view->ApplyDocumentZoom();
  m_bWiresDirty = 1;
  m_bDirtyNodes = 1;
  m_nCircuitMode = 1;
  return true;
}

bool ReadLegacyCircuit(CCktDoc& doc, std::string bytes) {
  platform::Archive ar(std::move(bytes), &ClassRegistry::Instance());
  return doc.Serialize(ar);
}

}  // namespace skemora
