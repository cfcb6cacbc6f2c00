#pragma once
// A graph or table document as its project sees it. The graph documents derive from it.
#include "zantrax/core/document.h"
#include "zantrax/results/ResultServices.h"

namespace zantrax {

class ProjectGraphDoc : public CDocument {
 public:
  // A graph still held by a project leaves it through the workspace.
  ~ProjectGraphDoc() override;
  bool IsGraphDoc() const override { return true; }

  // The graph window and the table window; null when it has none.
  virtual CWindow* GetGraphForm() { return nullptr; }
  virtual CWindow* GetTableForm() { return nullptr; }
  // The graph window, else the table window.
  CWindow* GetAnyForm() { return GetGraphForm() ? GetGraphForm() : GetTableForm(); }
  // Makes its window visible.
  virtual void ShowWindow() {}
  // The document as the results code drives it; null when it has no such side.
  virtual CResultGraphDoc* AsResultGraphDoc() { return nullptr; }
  // Its block of the project text; empty when it writes none.
  virtual CString WriteText() { return {}; }

  int m_analysisKind = 0;  // with m_runGroup, the key that binds the graph to results
  int m_runGroup = 0;
  int m_graphType = 0;  // 0 cartesian ... 4 table ... 7 spectrum
  // The title of the graph this one was made from.
  CString m_sourceGraphTitle;
  bool m_shown = false;
  bool m_keep = false;
};

}  // namespace zantrax
