// The schematic script: every part added (or, for a further gate of its instance, invoked) at
// its place, its value, and every net redrawn along its vertices; a drawing over several
// printed pages may go to one sheet per page.
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "WholeFileWrites.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "skemora/CCktDoc.h"
#include "skemora/CCktView.h"
#include "skemora/CNode.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/CSegment.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/ControlEvents.h"
#include "skemora/DesignExchangeText.h"
#include "skemora/PartTextFields.h"
#include "skemora/WireGeometry.h"
#include "skemora/connectivity/NetlistDialogs.h"
#include "skemora/connectivity/PcbExport.h"

namespace skemora {

namespace {

// Writes the drawing as a text script of part placements and net paths. ExportEagleSchematic
// refreshes the node list, has WriteEagleSchematicScript build the text, saves it and then shows
// the collected messages. The script is built from one or more calls of WriteEagleSchematicPage,
// which writes parts first and then passes each node to WriteEagleNetWires. There NetPathWriter
// walks the vertices, and a VisitedPoints set shared by all wires of the node keeps places from
// being written twice. Parts and nets of a page use the same base height r and the same page
// corner, so that they line up.
constexpr const char* kSchematicScriptEol = "\r\n";
constexpr const char* kSchematicScriptCaption = "skemora_test";
constexpr const char* kPagesQuestion =
    "circuit goes over one page.  Would you like to place the separate zx spice pages onto "
    "separate eagle sheets.?";
constexpr const char* kOldPartsIntro =
    "The following part(s) seem to be from an older database\nand lack information needed to "
    "export to Eagle.\nPlease replace them with a new part from the database and try again.\n\n";
constexpr const char* kSharedPinsFormat =
    "Part %s (%s) has shared pins, and those won't appear with the part in the eagle "
    "schematic.%sYou will need to add the part %s_COM from the library QV_%s from within eagle "
    "to include these pins.%s";
// Drawing units per scroll unit of the page grid.
constexpr int kPageScale = 8;
// A straight run longer than this many vertices is not followed further.
constexpr int kMostStraightSteps = 1000000;

CCktView::PageGrid PrintPages(const CCktDoc& doc) {
  CCktView* view = doc.GetCktView();
  return view ? view->ComputePrintPageGrid() : CCktView::PageGrid{};
}

// Neighbouring pages share an edge: with a pageWidth of 100, column 0 spans 0 to 800 and column 1
// spans 800 to 1600.
CRect PageRect(const CCktView::PageGrid& grid, int column, int row) {
  const int w = grid.pageWidth * kPageScale;
  const int h = grid.pageHeight * kPageScale;
  return CRect{column * w, row * h, (column + 1) * w, (row + 1) * h};
}

// Vertex locations already written: a vertex counts as written when one at its place was.
class VisitedPoints {
 public:
  bool Has(const CVertex& v) const { return points_.count({v.GetX(), v.GetY()}) > 0; }
  void Mark(const CVertex& v) { points_.insert({v.GetX(), v.GetY()}); }
  bool HasUnvisitedNeighbour(const CVertex& v) const {
    for (const CSegment* segment : v.GetSegments())
      if (const CVertex* far = GetOtherVertex(&v, *segment); far && !Has(*far)) return true;
    return false;
  }

 private:
  std::set<std::pair<int, int>> points_;
};

// The first pin vertex of the wire not yet written; null when none.
CVertex* NextPinVertex(const CWire& wire, const VisitedPoints& visited) {
  for (const CIntPin* pin : wire.GetIntPins())
    if (CVertex* v = wire.VertexOfIntPin(pin); v && !visited.Has(*v)) return v;
  return nullptr;
}

// The point list from a vertex: a straight run gives only its ends, a branch point starts a
// new net command from itself. Points are written less the page corner.
struct NetPathWriter {
  const std::string& node;
  int r;
  CPoint corner;
  VisitedPoints& visited;

  std::string Point(const CVertex& v) const {
    // The y axis is turned over by measuring from r, and 960 drawing units make one script unit.
    // With r 1920 and the corner at 0,0, a vertex at 480,960 is written as (0.50 1.00).
    return platform::FormatC(" (%.2f %.2f)", (v.GetX() - corner.x) / 960.0,
                             (r - (v.GetY() - corner.y)) / 960.0);
  }

  // Recursive walk, depth first. The vertex is marked before its segments are followed, so a loop
  // in the wiring cannot lead back into it without end.
  std::string From(CVertex& v) {
    const std::string p = Point(v);
    std::string out = p;
    visited.Mark(v);
    for (CSegment* segment : v.GetSegments()) {
      CVertex* w = GetOtherVertex(&v, *segment);
      if (!w || visited.Has(*w)) continue;
      const CSegment* current = segment;
      // Slides w along the run while it has exactly two segments and they are parallel. The
      // vertices passed are marked but not written: three in a line at x 0, 960 and 1920 give just
      // the first and last. A bend, a branch or a dead end stops the slide, as does coming back to
      // v.
      for (int steps = 0; w->GetSegmentCount() == 2 && steps < kMostStraightSteps; ++steps) {
        const CSegment* next =
            w->GetSegments()[0] == current ? w->GetSegments()[1] : w->GetSegments()[0];
        CVertex* far = GetOtherVertex(w, *next);
        if (!SegmentsParallel(*current, *next) || !far || far == w || far == &v) break;
        visited.Mark(*w);
        current = next;
        w = far;
      }
      out += From(*w);
      visited.Mark(*w);
      // The path now ends somewhere down the branch just written, so a remaining branch needs a
      // fresh net command that starts at v again.
      if (visited.HasUnvisitedNeighbour(v)) out += "\nnet " + ScriptWord(node) + " " + p;
    }
    return out;
  }
};

}  // namespace

void CCktDoc::OnExportEagleSchematic() {
  NetlistDialogs* dialogs = GetNetlistDialogs();
  if (!dialogs) return;
  const std::optional<std::string> path =
      dialogs->AskSaveFile(SaveFileQuestion{"txt", kScriptFilter, true, true});
  if (!path || path->empty()) return;
  ExportEagleSchematic(*path);
}

void CCktDoc::ExportEagleSchematic(const std::string& path) {
  // Tested before anything is rebuilt, so a path that cannot be replaced leaves the document as it
  // was.
  if (!platform::CanReplaceFile(path)) {
    ReportFileCannotBeWritten();
    return;
  }
  // The order matters: wires are marked dirty and pending devices evaluated before the node list
  // is rebuilt, and the script is written from that list.
  m_bWiresDirty = 1;
  EvaluatePendingDevices(false, false);
  RebuildNodeList();
  std::string messages;
  const std::string script = WriteEagleSchematicScript(messages);
  if (!WriteWholeFile(path, ConvertToCrLf(script))) return;
  if (!messages.empty()) {
    // The host binds nothing to the event, so the user reads the messages here.
    if (m_pControl) m_pControl->FireCreateEagleSchematicExportErrorWindow();
    platform::ShowMessage(messages, kSchematicScriptCaption);
  }
  m_bWiresDirty = 1;
}

std::string CCktDoc::WriteEagleSchematicScript(std::string& messages) {
  const CCktView::PageGrid grid = PrintPages(*this);
  std::string text;
  std::vector<std::string> oldParts;
  // The counts are end positions, not sizes: firstColumn 1 with columns 2 is a single column and
  // raises no question.
  if ((grid.columns - grid.firstColumn > 1 || grid.rows - grid.firstRow > 1) &&
      platform::ShowMessage(kPagesQuestion, kSchematicScriptCaption, platform::Buttons::YesNo,
                            platform::Icon::Question) == platform::Answer::Yes) {
    int k = 0;
    for (int column = grid.firstColumn; column < grid.columns; ++column)
      for (int row = grid.firstRow; row < grid.rows; ++row, ++k) {
        // The first page goes to the sheet already open; the second page is preceded by Edit .s2,
        // the third by Edit .s3. Rows run within a column.
        if (k > 0) text += platform::FormatC("Edit .s%d\n", k + 1);
        text += WriteEagleSchematicPage(column, row, messages, oldParts);
      }
  }
  // A column of -1 asks for the whole drawing, without page filter or offset.
  if (text.empty()) text += WriteEagleSchematicPage(-1, -1, messages, oldParts);
  if (!oldParts.empty()) {
    std::string box = kOldPartsIntro;
    for (const std::string& name : oldParts) box += name + "\n";
    platform::ShowMessage(box, kSchematicScriptCaption);
  }
  return text + "\nuse *\n";
}

std::string CCktDoc::WriteEagleSchematicPage(int column, int row, std::string& messages,
                                             std::vector<std::string>& oldParts) {
  const bool pageMode = column != -1;
  const CRect page = pageMode ? PageRect(PrintPages(*this), column, row) : CRect{};
  auto considered = [&](const CPart& part) { return !pageMode || part.IsOnPage(page); };

  int lowest = 0;
  for (CElementInList* e : parts.Slots())
    if (const auto* part = dynamic_cast<const CPart*>(e); part && considered(*part))
      lowest = std::max(lowest, part->GetDrawBounds().bottom);
  // Rounds the lowest edge to the nearest multiple of 96: 1000 gives 960, and 1010 gives 1056.
  const int r = (lowest + 48) / 96 * 96;

  std::string text;
  auto write = [&](CPart& part, int g) {
    // The part itself is moved to page coordinates for the writing and moved back at the end of
    // this lambda. An early exit between the two would leave the document's part displaced.
    if (pageMode) part.Offset(-page.left, -page.top);
    text += part.WriteEagleSchematicPart(r, g);
    text += part.GetEagleValueLine();
    if (part.HasSharedPins())
      messages +=
          platform::FormatC(kSharedPinsFormat, part.GetRefName().c_str(), part.m_parttitle.c_str(),
                            kSchematicScriptEol, part.m_parttitle.c_str(), part.m_category.c_str(), kSchematicScriptEol);
    if (pageMode) part.Offset(page.left, page.top);
  };

  // The title position of the part before carries over to a part whose title is not listed.
  int titleAt = -1;
  for (CElementInList* e : partPackages.Slots()) {
    auto* instance = dynamic_cast<CPartPackage*>(e);
    if (!instance) continue;
    for (CPart* part : instance->Parts()) {
      if (!part || !considered(*part)) continue;
      for (std::size_t k = 0; k < instance->m_groupTitles.size(); ++k)
        if (platform::IEquals(instance->m_groupTitles[k], part->m_parttitle))
          titleAt = static_cast<int>(k);
      // Turns the slot within the instance into a place within its title group by taking off the
      // sizes of the groups before it. Slot 5 with titleAt 1 and a first group of 2 gives 3. A
      // negative slot counts as 0.
      int g = std::max(part->m_slot, 0);
      for (int k = 0; k < titleAt && k < static_cast<int>(instance->m_groupTitles.size()); ++k)
        g -= instance->GetGroupCount(instance->m_groupTitles[k]);
      write(*part, g);
    }
  }
  for (CElementInList* e : parts.Slots()) {
    auto* part = dynamic_cast<CPart*>(e);
    // Parts with a package instance were handled in the loop above and must not be written again.
    if (!part || dynamic_cast<CPartPackage*>(part->GetPartPackage())) continue;
    if (part->m_parttitle.empty()) {
      // This test comes before the page filter, so each page meets the same untitled parts; the
      // search keeps a name from being listed twice.
      if (std::find(oldParts.begin(), oldParts.end(), part->GetRefName()) == oldParts.end())
        oldParts.push_back(part->GetRefName());
      continue;
    }
    if (considered(*part)) write(*part, 0);
  }

  text += "\nset wire_bend 2;\n";
  for (CElementInList* e : nodes.Slots())
    if (const auto* node = dynamic_cast<const CNode*>(e))
      text += WriteEagleNetWires(*node, r, column, row, page) + kSchematicScriptEol;
  return text;
}

std::string CCktDoc::WriteEagleNetWires(const CNode& node, int r, int column, int /*row*/,
                                        const CRect& page) {
  const bool pageMode = column != -1;
  const CPoint corner = pageMode ? CPoint{page.left, page.top} : CPoint{0, 0};
  VisitedPoints visited;
  NetPathWriter path{node.name, r, corner, visited};
  std::string text;
  for (CWire* wire : node.nets) {
    if (!wire) continue;
    CVertex* v = NextPinVertex(*wire, visited);
    if (!v || (pageMode && !wire->IsInsideRect(page) && !wire->CrossesRect(page))) continue;
    // Each round starts at a pin vertex that earlier paths have not reached, which picks up
    // separate pieces of the wire. The start is marked even when its piece lies off the page and
    // writes nothing, otherwise NextPinVertex would return it forever.
    while (v) {
      std::string points;
      if (!pageMode || wire->IsInsideRectFrom(v, page) || wire->CrossesRectFrom(v, page)) {
        text += "net " + ScriptWord(node.name) + " ";
        points = path.From(*v);
      }
      visited.Mark(*v);
      v = NextPinVertex(*wire, visited);
      if (!points.empty()) text += points + ";\n";
    }
  }
  return text;
}

}  // namespace skemora
