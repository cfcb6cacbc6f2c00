// A whole circuit from its text, in place of the document's parts and wires.
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "platform/Messages.h"
#include "skemora/CCktDoc.h"
#include "skemora/CCktView.h"
#include "skemora/CIntPin.h"
#include "skemora/CParseTree.h"
#include "skemora/CUndoCommand.h"
#include "skemora/ControlEvents.h"
#include "skemora/DocumentContext.h"
#include "skemora/DrawingRebuild.h"
#include "skemora/ModelContext.h"
#include "skemora/ModelDialogs.h"
#include "skemora/ReaderContext.h"

namespace skemora {

namespace {

constexpr const char* kBuildFailed = "Couldn't build schematic.";

// Reads the text and builds its top list into the document; what fails raises.
void ReadAndBuild(const std::string& text, CCktDoc& doc) {
  CParseTree tree;
  tree.ReadText(text);
  for (CParseElement* e = tree.Root(); e; e = e->Next())
    DisposeUnclaimed(*e, e->Build(&doc, false));
}

// Messages go nowhere while the trial build runs; questions take their first answer.
class SilentSink final : public platform::MessageSink {
 public:
  platform::Answer Show(const platform::Message& message) override {
    return platform::DefaultAnswer(message.buttons);
  }
};

}  // namespace

bool BuildsInScratch(const std::string& text) {
  SilentSink silent;
  platform::MessageSink* sink = platform::SetMessageSink(&silent);
  ModelDialogs* dialogs = SetModelDialogs(nullptr);
  CCktDoc* current = Context().currentDocument;
  const ReaderContext reader = TextReaderContext();
  const std::set<const void*> pasted = PastedObjects().Contents();
  const int gridSpacing = DocContext().settings.gridSpacing;
  bool built = true;
  {
    CCktDoc scratch;
    try {
      ReadAndBuild(text, scratch);
    } catch (...) {
      built = false;
    }
    // What the trial put into the paste registries belongs to the scratch document.
    PastedObjects().DropAllBut(pasted);
  }
  DocContext().settings.gridSpacing = gridSpacing;
  TextReaderContext() = reader;
  Context().currentDocument = current;
  SetModelDialogs(dialogs);
  platform::SetMessageSink(sink);
  return built;
}

namespace {

// Every wire and part of the document replaced by those of the text, after a trial build in
// a scratch document: Unchanged when the trial fails (the document as it was), Partly when
// the trial succeeded but the real build raised (what was built so far stays).
enum class Built { Unchanged, Partly, Whole };

Built Rebuild(CCktDoc& doc, const std::string& text) {
  Context().currentDocument = &doc;
  if (!BuildsInScratch(text)) {
    platform::ShowMessage(kBuildFailed, kApplicationCaption);
    return Built::Unchanged;
  }

  if (doc.m_pControl) {
    std::int16_t exists = 0;
    doc.m_pControl->FireRecentlyLoadedProjectExists(&exists);
    if (!exists) doc.m_pControl->FireCreateProject();
    doc.m_pControl->FireSetProjectCircuit();
  }

  ClearDrawing(doc);
  // The edits on record were made on the circuit now gone: replayed, they would find the parts
  // of the one read by their places and names.
  doc.m_undoStack.clear();
  doc.ClearRedoStack();
  doc.undoCommand = nullptr;
  // A part being placed or a pick being dragged went with the drawing: no edit is under way.
  doc.m_nEditKind = 4;

  Built built = Built::Whole;
  try {
    ReadAndBuild(text, doc);
  } catch (...) {
    platform::ShowMessage(kBuildFailed, kApplicationCaption);
    built = Built::Partly;
  }
  Context().currentDocument = &doc;
  doc.m_printResolution = 80;
  doc.m_bWiresDirty = 1;
  return built;
}

void Redraw(CCktDoc& doc) {
  if (CCktView* view = doc.GetCktView()) {
    view->InvalidateAll();
    view->ShowReadCircuit();
  }
}

}  // namespace

bool CCktDoc::BuildFromText(const std::string& text) {
  const Built built = Rebuild(*this, text);
  if (built == Built::Unchanged) return false;
  m_nCircuitMode = 1;
  Redraw(*this);
  return built == Built::Whole;
}

bool CCktDoc::RestoreFromText(const std::string& text) {
  const Built built = Rebuild(*this, text);
  if (built == Built::Unchanged) return false;
  if (IsAnalogModeCkt())
    m_nCircuitMode = 1;
  else if (IsDigitalCkt())
    m_nCircuitMode = 0;
  else if (IsNeutralCkt())
    m_nCircuitMode = 2;
  else
    m_nCircuitMode = 1;
  Redraw(*this);
  return built == Built::Whole;
}

void ClearDrawing(CCktDoc& doc) {
  doc.ClearDirtyLists();
  doc.ClearBuildTables();
  doc.selection.RemoveAll();
  doc.ClearEvalList();
  doc.wires.DeleteAll();
  doc.nodes.DeleteAll();
  for (CElementInList* part : doc.parts.Slots())
    if (part) part->SetDocument(nullptr);
  doc.parts.DeleteAll();
  doc.partPackages.DeleteAll();
  doc.m_packageTable.clear();
  doc.packages.DeleteAll();
  doc.textFields.DeleteAll();
  doc.vertices.DeleteAll();
  doc.segments.DeleteAll();
}

void DisposeUnclaimed(const CParseElement& element, platform::ArchiveObject* built) {
  if (!built) return;
  if (std::strcmp(element.ClassName(), "CPinRefPE") == 0) {
    auto* pin = dynamic_cast<CIntPin*>(built);
    if (pin && pin->nodeNumber == -999) delete pin;
    return;
  }
  if (std::strcmp(element.ClassName(), "CSimulationPE") == 0) return;
  if (auto* listed = dynamic_cast<CElementInList*>(built))
    listed->Release();
  else
    delete built;
}

}  // namespace skemora
