#pragma once
// The framework view a document lists, and the circuit view's share the document uses. The
// circuit view's drawing, tools and printing derive from CCktView.
#include <cstdint>
#include <string>
#include <string_view>

class QPainter;

namespace skemora {

class CCktDoc;
class CPart;
class CPartTemplate;

class CView {
 public:
  explicit CView(CCktDoc* doc = nullptr) : document_(doc) {}
  virtual ~CView() = default;
  CView(const CView&) = delete;
  CView& operator=(const CView&) = delete;

  // The name of the view's run-time class.
  virtual std::string_view GetRuntimeClassName() const { return "CView"; }
  CCktDoc* GetDocument() const { return document_; }
  void SetDocument(CCktDoc* doc) { document_ = doc; }

 private:
  CCktDoc* document_;
};

class CCktView : public CView {
 public:
  using CView::CView;
  std::string_view GetRuntimeClassName() const override { return "CCktView"; }
  // Completes the edit in progress (ties moved pins to wires, releases edit lists).
  virtual void FinishEdit() {}
  // The same, the circuit update it may run reporting its errors when asked; false when that
  // update failed. Here FinishEdit() and true.
  virtual bool FinishEdit(bool /*reportErrors*/) {
    FinishEdit();
    return true;
  }
  // Disconnects each pin of the part from its vertex: a vertex that served only that pin
  // goes, a shared one keeps its other connections.
  virtual void DetachPartPins(CPart&) {}
  // Marks the wire segments at the part's pins for redrawing.
  virtual void InvalidatePartWires(CPart&) {}
  // Rebuilds the nets (the document's GenWireList with the split and without subcircuit
  // generation) and returns its result; "No Ground" when no wire is left and the no-ground
  // switch is on; repaints when node numbers, or live node values during a run, are shown.
  virtual bool RebuildWires(std::int16_t bReportErrors = 1);
  // Repaints the whole view; nothing here.
  virtual void RepaintAll() {}
  // The text of the view's window ("Zantrax- <file>" once the circuit has a file); a widget
  // view shows it too.
  virtual void SetWindowText(const std::string& text) { windowText = text; }
  std::string windowText;
  // Places the part's symbol graphics at the part's position and recomputes its pin places.
  virtual void RefitPartSymbol(CPart&) {}
  // Shows the parts placed since the last redraw (the document's new parts) with the
  // connection dots of their pin vertices.
  virtual void ShowNewParts() {}
  // Redraws the whole view.
  virtual void InvalidateAll() {}
  // A circuit was read into the document: the view brings it into sight; fitted to it when
  // the document held no circuit before (a file or project just opened). Nothing here.
  virtual void ShowReadCircuit(bool intoEmpty) { (void)intoEmpty; }
  // The document's zoom was read with its circuit: the view draws at it from now on (within
  // its range, its scroll steps made for it). Nothing here.
  virtual void ApplyDocumentZoom() {}
  // The document's zoom factor; 1.0 without a document.
  virtual double GetZoomFactor() const;
  // Placement, for the document's part chooser. The part follows the mouse from the current
  // point (false when the view takes nothing); "Place" is opened when asked.
  virtual bool BeginPlacePart(CPart*, bool /*openUndo*/) { return false; }
  // A part of the definition ("Place" opened), a device of sections through the section
  // choice; null when none was made, or when every section went into the selection.
  virtual CPart* CreatePartFromDefinition(CPartTemplate*) { return nullptr; }
  // The selection's parts join the part list selected and follow the mouse from (0, 0).
  virtual void PlaceSelectionGroup() {}

  // The result display passes. The context the document's passes draw their labels on (null:
  // the labels are drawn with the next paint), then the view's own drawing of meters, node
  // voltages and their texts, branch currents (with a further integer) and their texts, and
  // part power and its texts, each in a drawing mode. Nothing here.
  virtual QPainter* PrepareDrawingContext() { return nullptr; }
  virtual void DrawMeters(QPainter*, int /*mode*/) {}
  virtual void DrawNodeVoltages(QPainter*, int /*mode*/) {}
  virtual void DrawNodeVoltageTexts(QPainter*, int /*mode*/) {}
  virtual void DrawBranchCurrents(QPainter*, int /*mode*/, int /*extra*/) {}
  virtual void DrawBranchCurrentTexts(QPainter*, int /*mode*/) {}
  virtual void DrawPower(QPainter*, int /*mode*/) {}
  virtual void DrawPowerTexts(QPainter*, int /*mode*/) {}
  // A run's display pass (UpdateSchematicInteractive) begins and ends: the repaints its
  // passes ask for may be gathered into one, and spaced out while a series runs.
  virtual void BeginResultPass() {}
  virtual void EndResultPass() {}

  // The pages of the printed drawing: the first and the last-plus-one page column and row it
  // covers, and a page's size in scroll units (8 drawing units each).
  struct PageGrid {
    int pageWidth = 0, pageHeight = 0;
    int firstColumn = 0, firstRow = 0, columns = 1, rows = 1;
  };
  // The page grid of the drawing as it stands; one page of no size here.
  virtual PageGrid ComputePrintPageGrid() { return {}; }

  // Starts the logic run's step timer (timer 3) for the run mode: every 1 ms for 1, every
  // 750 ms for 2; nothing for any other mode. Forms that paused the run call it when they put
  // the mode back. Nothing here.
  virtual void ArmLogicStep(int /*runMode*/) {}

  // Shows "No Ground" after a rebuild that leaves no wire.
  int m_noGroundSwitch = 0;
};

}  // namespace skemora
