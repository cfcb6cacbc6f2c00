#pragma once
// The framework view a document lists, and the circuit view's share the document uses. The
// circuit view's drawing, tools and printing derive from CCktView.
#include <string_view>

namespace skemora {

class CCktDoc;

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
};

}  // namespace skemora
