// The CADSTAR design import run on a document: the scale asked, the design read whole or not
// at all, the imported parts and wires placed, wired and moved like a selection of the view,
// lined up with the grid and given their text fields.
#include "platform/Messages.h"
#include "platform/WaitCursor.h"
#include "skemora/CCktDoc.h"
#include "skemora/CParseTree.h"
#include "skemora/CPart.h"
#include "skemora/CVertex.h"
#include "skemora/CadstarImport.h"
#include "skemora/CategoryDialogs.h"
#include "skemora/CircuitView.h"
#include "skemora/Cskemora_testCtrl.h"
#include "skemora/WireEditing.h"

namespace skemora {

namespace {

// The import's flag and the wait cursor last exactly as long as the run, however it ends.
class ImportRun {
 public:
  explicit ImportRun(CCktDoc& doc) : doc_(doc) { doc_.m_bImporting = 1; }
  ~ImportRun() { doc_.m_bImporting = 0; }
  ImportRun(const ImportRun&) = delete;
  ImportRun& operator=(const ImportRun&) = delete;

 private:
  CCktDoc& doc_;
  const platform::WaitCursor wait_;
};

// The imported parts and vertices picked, as the view's selection of everything picks.
void PickImported(CCktDoc& doc, const CadstarImported& added) {
  for (CVertex* vertex : added.vertices)
    if (doc.m_dirtyVertices.IndexOf(vertex) < 0) doc.AddDirtyVertex(vertex);
  for (CPart* part : added.parts)
    if (doc.m_dirtyParts.IndexOf(part) < 0) doc.AddDirtyPart(part);
}

}  // namespace

void CCktDoc::ImportFromCadstar(const std::shared_ptr<CadstarObject>& application) {
  CadstarImportState& state = Cadstar().import;
  int points = state.m_pointsPerGridPoint;
  if (!AskCadstarPointsPerGrid(points)) return;
  state.SetPointsPerGridPoint(points);

  const CadstarDocumentSnapshot before(*this);
  CadstarImported added;
  bool read = false;
  {
    const ImportRun run(*this);
    try {
      read = ReadCadstarDesign(*this, application, added);
    } catch (const CadstarError&) {
      read = false;
    }
  }
  if (!read) {
    platform::ShowMessage(kCadstarConnectionError, kApplicationCaption);
    return;
  }
  {
    const ImportRun run(*this);
    PlaceCadstarDesign(*this, added);

    // The wiring, then the whole import moved two grid steps right and three down.
    auto* view = dynamic_cast<CCircuitView*>(GetCktView());
    added.vertices = before.AddedVertices(*this);
    PickImported(*this, added);
    CommitWirePairs(*this, CadstarWirePairs(state));
    state.m_pointPairs.clear();
    added.vertices = before.AddedVertices(*this);
    PickImported(*this, added);
    const int g = gridSpacing;
    if (view) {
      view->MoveSelectedParts(2 * g, 3 * g, false);
      view->MoveSelectedVertices(2 * g, 3 * g, false);
      view->MoveSelectedLabels(2 * g, 3 * g, false);
      view->RedrawDirty();
    }
    AlignCadstarDesign(*this, added, CCircuitView::kScale * CCircuitView::kDrawingExtent);
  }
  AddCadstarTextFields(*this, added);
  RebuildPartNameMap();
  SetModifiedFlag(true);
  m_bWiresDirty = 1;
  if (auto* view = dynamic_cast<CCircuitView*>(GetCktView())) view->viewport()->update();
}

}  // namespace skemora
