#pragma once
// The CADSTAR design import as the control runs it on a document, without the view: the design
// read whole or not at all, its parts and wire pieces placed, picked and wired, lined up with
// the grid and given their text fields. A design that fails to read must leave nothing of itself
// in the document.
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CVertex.h"
#include "skemora/CadstarImport.h"
#include "skemora/CadstarObject.h"
#include "skemora/WireEditing.h"

namespace zxfuzz {

inline bool NothingListed(const skemora::CMyObArray& list) {
  for (skemora::CElementInList* e : list.Slots())
    if (e) return false;
  return true;
}

inline void PickCadstarImported(skemora::CCktDoc& doc, const skemora::CadstarImported& added) {
  for (skemora::CVertex* vertex : added.vertices)
    if (doc.m_dirtyVertices.IndexOf(vertex) < 0) doc.AddDirtyVertex(vertex);
  for (skemora::CPart* part : added.parts)
    if (doc.m_dirtyParts.IndexOf(part) < 0) doc.AddDirtyPart(part);
}

// The document is empty before the run.
inline void RunCadstarImport(skemora::CCktDoc& doc, const skemora::CadstarRef& application) {
  using namespace skemora;
  CadstarImportState& state = Cadstar().import;
  const CadstarDocumentSnapshot before(doc);
  CadstarImported added;
  bool read = false;
  doc.m_bImporting = 1;
  try {
    read = ReadCadstarDesign(doc, application, added);
  } catch (const CadstarError&) {
    read = false;
    if (!NothingListed(doc.parts) || !NothingListed(doc.partPackages) ||
        !NothingListed(doc.wires) || !doc.m_symbols.empty())
      __builtin_trap();
  }
  if (read) {
    PlaceCadstarDesign(doc, added);
    added.vertices = before.AddedVertices(doc);
    PickCadstarImported(doc, added);
    CommitWirePairs(doc, CadstarWirePairs(state));
    state.m_pointPairs.clear();
    added.vertices = before.AddedVertices(doc);
    PickCadstarImported(doc, added);
    // The view's drawing extent in document units.
    AlignCadstarDesign(doc, added, 8 * 10000);
  }
  doc.m_bImporting = 0;
  if (read) {
    AddCadstarTextFields(doc, added);
    doc.RebuildPartNameMap();
  }
}

}  // namespace zxfuzz
