#pragma once
// Read-only look-ups over a circuit document that the view, the mouse tools, the undo actions
// and the automation methods share: which element lies under a point, which element has a
// name, which label is attached to what. Searches by point over vertices and segments run
// from the first element to the last; every other search from the last to the first, so the
// newest (topmost) element wins. Holes are skipped. The reach of a click is the document's
// gravity distance divided by its zoom.
#include <cstdint>
#include <memory>
#include <string_view>

class QPainter;

namespace skemora {

class CCktDoc;
class CElementInList;
class CExtPin;
class CLetter;
class CMyObArray;
class CNode;
class CPart;
class CPartTemplate;
class CSegment;
class TGraphicObject;
class TTextField;
class CVertex;
class CWire;

// A vertex exactly at the point (at once), else the nearest by Manhattan distance when that
// distance is under the reach; index is its slot in the vertex list.
bool FindVertexAt(const CCktDoc& doc, std::int32_t x, std::int32_t y, int& index);
// A vertex exactly at the point, preferring one that is not selected.
CVertex* FindVertexExact(const CCktDoc& doc, std::int32_t x, std::int32_t y);
// True when a segment lies closer than 0.001 or the nearest one lies within the reach;
// segment is the nearest one in any case (null when none is nearer than 999).
bool FindSegmentAt(const CCktDoc& doc, std::int32_t x, std::int32_t y, CSegment*& segment);
// The segment whose two vertices lie at the two points, in either order; a selected match
// wins over an unselected one; an unselected match between two selected vertices joins the
// selection.
CSegment* FindSegmentBetween(CCktDoc& doc, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                             std::int32_t y2);
// The topmost label whose box holds the point; index is its slot in the label list.
bool FindLabelAt(const CCktDoc& doc, std::int32_t x, std::int32_t y, int& index);
// The label with the text (any letter case) whose box starts at (x, y).
CLetter* FindLabelByTextAt(const CCktDoc& doc, std::string_view text, std::int32_t x,
                           std::int32_t y);
// The value labels attached to a pin (its branch current label), a part (its power label)
// and an external pin (its node name or node voltage label).
CLetter* FindPinLabel(const CCktDoc& doc, const CExtPin* pin);
CLetter* FindObjectLabel(const CCktDoc& doc, const CPart* part);
CLetter* FindExtPinLabel(const CCktDoc& doc, const CExtPin* pin);
// The node name label of the net at the segment's first vertex; null without either.
CLetter* FindSegmentNetLabel(const CSegment* segment);
CNode* FindNodeByName(const CCktDoc& doc, std::string_view name);
// The last wire that the vertex belongs to.
CWire* FindWireOfVertex(const CCktDoc& doc, const CVertex* vertex);
// Position of the element in the list; -1 when absent.
int IndexOf(const CMyObArray& list, const CElementInList* element);
// A copy of the operation graphic (operation other than 0) of the topmost part whose hit test
// holds the point; part is the last part examined (null when none was).
std::unique_ptr<TGraphicObject> FindHotSpotAt(QPainter* dc, const CCktDoc& doc, std::int32_t x,
                                              std::int32_t y, CPart*& part);
// The text field of the topmost part that has one at the point, when it is shown; part is its
// part, else null. A hidden field, a meter's or port's field named with "value" and a clock's
// named with "period" end the search with nothing: the click goes on to the hot spots.
TTextField* FindPartFieldAt(QPainter* dc, const CCktDoc& doc, std::int32_t x, std::int32_t y,
                            CPart*& part);
// A new part of the module's part template of that name (DocumentContext::findPartTemplate);
// null when the module holds none.
std::unique_ptr<CPart> CreatePartByTemplateName(CCktDoc& doc, std::string_view name);
// No part is analog or an analog code model, and some part is a digital interface.
bool HasOnlyDigitalInterfaces(const CCktDoc& doc);

}  // namespace skemora
