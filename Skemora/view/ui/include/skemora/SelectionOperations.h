#pragma once
// Operations on the document's selection, the four dirty lists (selected segments, vertices,
// free texts and parts) and the marks of their members. With no undo command open nothing
// records.
#include "skemora/CCktDoc.h"

namespace skemora {

class CMyObArray;
class CPart;
class CPartPackage;
class CVertex;

inline constexpr const char* kVertexNotSelected = "Can't delete vertex from selection";

// The vertex's mark cleared and its entry removed (its reference let go); a vertex not in
// the selection gets the message and nothing changes.
void RemoveVertexFromSelection(CCktDoc& doc, CVertex* vertex);
// Every segment, vertex and part marked (free texts are not asked); true for an empty document.
bool IsEverythingSelected(const CCktDoc& doc);
// The marks of the list's members cleared and the list emptied; the segment and vertex lists
// let their references go.
void ClearSelectionList(CCktDoc& doc, CMyObArray& list);
// The selected segments and vertices made again from the marks, in list order.
void RebuildWireSelection(CCktDoc& doc);
// Each pin of the part leaves its vertex (recorded): a vertex that held only that pin goes
// (out of the selection too), a shared one keeps its other connections; a vertex left with
// two parallel unselected segments and nothing else becomes one merged segment.
void DetachPartFromWires(CCktDoc& doc, CPart& part);
// The selected segments (with ends left bare) and parts go, each part off its wires, out of
// its package instance (the instance too when it is left empty), the part-name map and the
// part list, with NotifyRemovePart; recorded as reversed additions. With a destination the
// parts move into it instead of being released.
void DeleteSelectedObjects(CCktDoc& doc, CMyObArray* destination, bool recordUndo);
// The selected free texts go (into the destination when one is given), each recorded.
void DeleteSelectedLabels(CCktDoc& doc, CMyObArray* destination, bool recordUndo);
// The part's pins built again from its symbol (the document's table, then the module's) after
// the symbol was replaced; nothing when the symbol is found in neither.
void RefreshPartPins(CPart& part);
// The instance out of the document's list, recorded with a copy of it and its sections.
void DeletePartPackage(CCktDoc& doc, CPartPackage* instance, bool recordUndo);

}  // namespace skemora
