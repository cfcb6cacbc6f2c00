#pragma once
// What element drawing and the label edit ask of the circuit view that shows a document.
// The circuit view answers it; tests record it. A document without one draws at its own
// zoom to the screen and invalidates nothing.
#include <cstdint>
#include <string>

#include "skemora/PointRect.h"

class QPainter;

namespace skemora {

class CLetter;
class CVertex;

class ViewSeam {
 public:
  virtual ~ViewSeam() = default;
  virtual double GetZoomFactor() const = 0;
  // 2 while printing, 1 in the copy mode of the copy and cut commands, other values on screen.
  virtual int GetOutputTarget() const = 0;
  // 1 and 2 keep old branch-current arrows from being erased.
  virtual int GetDrawingState() const = 0;
  virtual bool IsSelectionOutlineShown() const = 0;
  // The label whose handle the user holds; null when none.
  virtual const CLetter* GetResizingLabel() const = 0;
  // Document units to device units.
  virtual CRect ToDevice(const CRect& rect) const = 0;
  virtual CPoint ToDevice(CPoint point) const = 0;
  virtual void InvalidateRect(const CRect& deviceRect, bool erase) = 0;
  // Starts (or restarts) the view's timer of the id with the period; the view keeps the id.
  virtual void StartTimer(int /*id*/, int /*periodMs*/) {}
  // Draws a wire between the points as the wire tool does, recording undo actions in the
  // document's current command; true asks the caller to undo them.
  virtual bool DrawWireBetween(QPainter* dc, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                               std::int32_t y2, bool flag) = 0;
  // Gives the name to the wires of the net reachable from the vertex.
  virtual void RenameNetAt(CVertex* vertex, const std::string& name) = 0;
  // The Edit Wire Name and the Edit Text Field dialogs: true on OK with the edited text.
  virtual bool EditWireName(std::string& name) = 0;
  virtual bool EditTextField(const std::string& caption, std::string& text) = 0;
  // Before a part's symbol goes to the host's editor from the Edit Part dialog: the picked
  // area repainted, and the segment and part selections emptied.
  virtual void ClearPickedForSymbolEdit() {}
};

}  // namespace skemora
