#pragma once
// Wire editing after moves, drags, pastes and imports: laying one straight wire piece so that it
// merges with the wiring already there, joining everything at one point, and re-laying the
// stretch wires when a move ends. Every change is recorded in the document's current undo
// command (when one is open), so one undo reverses the whole rewiring. The nets are not
// rebuilt here; the edit only marks the wiring dirty.
//
// The operations work on the document's rectangle lists (m_segmentsInRect, m_verticesInRect).
// PlaceWire, JoinAtPoint and CommitWirePairs collect them for their own area when no edit has
// collected them, and delete them again; a vertex or segment deleted here always leaves them.
// While CommitWirePairs runs, its searches go through grid buckets over those lists and over the
// document's vertices, so a drop costs about the same per pair however large the area; they
// find what the plain list scans find, in the same order.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "skemora/PointRect.h"

namespace skemora {

class CCktDoc;
class CLetter;
class CSegment;
class CVertex;

using VertexList = std::vector<CVertex*>;
using SegmentList = std::vector<CSegment*>;

// Puts the segment into the free slot (else the ordinary way: first hole or end), retains it
// and gives it the document.
void InsertSegment(CCktDoc& doc, CSegment* segment, int slot);
// Ascending by x, equal x by ascending y.
void SortVerticesByPosition(VertexList& list);
// The collected segments near the wire from (x1, y1) to (x2, y2): collinear ones go into the
// overlap list (their ends into the line vertices), one that an end of the wire lies strictly
// inside into the split list with code 1 (first end) or 2 (second end).
void ClassifySegmentsForWire(CCktDoc& doc, SegmentList& split, std::vector<int>& codes,
                             SegmentList& overlap, const CRect& wireRect, VertexList& line,
                             std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
// The collected vertices on the closed wire join the line vertices.
void CollectVerticesOnWire(CCktDoc& doc, VertexList& line, const CRect& wireRect, std::int32_t x1,
                           std::int32_t y1, std::int32_t x2, std::int32_t y2);
// The first vertex of the document at the point; else a new one (recorded), collected and on
// the line.
CVertex* FindOrCreateVertexAt(CCktDoc& doc, std::int32_t x, std::int32_t y, VertexList& line);
// Bare vertices between the first and the last leave the list and the document.
void RemoveBareInnerVertices(CCktDoc& doc, VertexList& list);
// Collected segments the point lies strictly inside, and zero-length ones at the point.
void FindSegmentsThroughPoint(CCktDoc& doc, SegmentList& through, SegmentList& zeroLength,
                              std::int32_t x, std::int32_t y);
void FindVerticesAtPoint(CCktDoc& doc, VertexList& list, std::int32_t x, std::int32_t y);
// Each segment of the list is cut at the vertex: it ends there, a new one runs on to its old
// end 1.
void SplitSegmentsAtVertex(CCktDoc& doc, const SegmentList& split, CVertex* vertex);
// The same with the first-end vertex for code 1, the second-end vertex otherwise.
void SplitSegmentsAtEnds(CCktDoc& doc, const SegmentList& split, const std::vector<int>& codes,
                         CVertex* first, CVertex* second);
// The overlapped segments go and the line vertices, sorted, are linked anew, bare inner ones
// dropped.
void ChainVertices(CCktDoc& doc, VertexList& line, const SegmentList& overlap);
// Everything at the point becomes one vertex (the first found keeps all segments and pins),
// zero-length segments there go, segments through it are split, two straight pin-free pieces
// meeting there become one, and a bare vertex left there goes.
void JoinAtPoint(CCktDoc& doc, std::int32_t x, std::int32_t y);
// Lays a straight wire piece into the wiring; a piece whose ends are one point only joins
// there. True when the new wire ties two different explicit node names to one bus bit.
bool PlaceWire(CCktDoc& doc, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
// Whether the net reachable from the vertex gives one bus bit two explicit node names that
// differ other than in letter case; pins of different widths are never compared.
bool HasBusNameConflict(const CCktDoc& doc, CVertex* vertex);

// A wire piece of a move, drag, paste or import, with its wire name.
struct WirePair {
  CPoint first, second;
  std::string wireName;
};
// The end of a move or drag: pins of the selected parts that sit on a vertex without segment
// join the wiring there, every pair is laid with PlaceWire (its ends taking the pair's wire
// name), and the ends of the pairs are joined; the selection is left to the caller.
void CommitWirePairs(CCktDoc& doc, const std::vector<WirePair>& pairs);

// Each pin of a selected part that sits on a vertex without segment joins the wiring there
// (JoinAtPoint): a wire end there becomes one vertex with it, a segment through it is split.
void JoinSelectedFreePins(CCktDoc& doc);

// Create Text Field: a "Create Text Field" command is opened (the redo stack cleared) and the
// Edit Text Field dialog (of the model dialogs) asked for the text; cancelled or empty, null
// and the empty command stays. Else a free text in the document's text font, 1920 units wide,
// at (dx, dy), added to the text list (recorded when asked) and the document modified.
CLetter* CreateTextField(CCktDoc& doc, std::int32_t dx, std::int32_t dy, bool recordUndo);

}  // namespace skemora
