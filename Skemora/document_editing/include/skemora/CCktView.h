#pragma once
// The framework view a document lists, and the circuit view's share the document uses. The
// circuit view's drawing, tools and printing derive from CCktView.
#include <cstdint>
#include <string_view>

namespace skemora {

class CCktDoc;
class CPart;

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
  // Disconnects each pin of the part from its vertex: a vertex that served only that pin
  // goes, a shared one keeps its other connections.
  virtual void DetachPartPins(CPart&) {}
  // Rebuilds the nets (the document's GenWireList with the split and without subcircuit
  // generation) and returns its result; "No Ground" when no wire is left and the no-ground
  // switch is on; repaints when node numbers, or live node values during a run, are shown.
  virtual bool RebuildWires(std::int16_t bReportErrors = 1);
  // Repaints the whole view; nothing here.
  virtual void RepaintAll() {}
  // Places the part's symbol graphics at the part's position and recomputes its pin places.
  virtual void RefitPartSymbol(CPart&) {}
  // Shows the parts placed since the last redraw (the document's new parts) with the
  // connection dots of their pin vertices.
  virtual void ShowNewParts() {}
  // Redraws the whole view.
  virtual void InvalidateAll() {}
  // The document's zoom factor; 1.0 without a document.
  virtual double GetZoomFactor() const;

  // Shows "No Ground" after a rebuild that leaves no wire.
  int m_noGroundSwitch = 0;
};

}  // namespace skemora
