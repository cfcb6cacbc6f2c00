#pragma once
// The world the graph tests run in: the projects tests' fake application and workspace, a
// recording window maker and editors, and signals made to measure.
#include <gtest/gtest.h>

#include "ProjectFixture.h"
#include "platform/Text.h"
#include "zantrax/expressions/expr.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/testing/RecordingViews.h"
#include "zantrax/results/simResDoc.h"

namespace zxtest {

class GraphWorld : public ProjectWorld {
 protected:
  void SetUp() override {
    ProjectWorld::SetUp();
    GraphsContext::Get().editors = &editors;
    GraphsContext::Get().windows = &windows;
  }
  void TearDown() override {
    ProjectWorld::TearDown();
    GraphsContext::Get().Reset();
  }

  // A signal with points 0, 1, ... (count of them), no holder.
  static TQVSignal* Signal(std::string_view title, int points = 3) {
    auto* s = new TQVSignal(CString(title), CString(title));
    for (int i = 0; i < points; ++i) s->AddReal(i);
    return s;
  }
  // Adds a signal made to measure and lets go of the original.
  static TQVSignal* Add(CGraphDoc& g, std::string_view title, int points = 3,
                        bool warnDuplicate = false) {
    TQVSignal* s = Signal(title, points);
    s->Retain();
    TQVSignal* plot = g.AddSignal(s, CString(title), false, false, warnDuplicate);
    s->Release();
    return plot;
  }
  // A graph window attached to the document.
  zantrax::testing::RecordingGraphForm& AttachWindow(CGraphDoc& g) {
    windows.OpenWindow(g, CGraphDoc::kCartesian);
    return *windows.graphWindows.back();
  }

  zantrax::testing::RecordingEditors editors;
  zantrax::testing::RecordingWindowMaker windows;
};

// A run tree of results documents, each with a result set of its own.
class Runs {
 public:
  Runs() : root_(NewDoc()) {}
  ~Runs() { root_->Release(); }
  Runs(const Runs&) = delete;

  zantrax::CSimResParent* Root() const { return root_; }
  zantrax::CSimResParent* AddRun(zantrax::CSimResParent* parent = nullptr) {
    zantrax::CSimResParent* doc = NewDoc();
    zantrax::CSimResParent* above = parent ? parent : root_;
    const int position = above->AddChild(doc);
    doc->m_runIndices = above->m_runIndices;
    for (auto& slot : doc->m_runIndices)
      if (slot < 0) {
        slot = position;
        break;
      }
    doc->Release();
    return doc;
  }
  // An engine-fed signal (or, with text, an expression signal) of doc's result set.
  static TQVSignal* AddSignal(zantrax::CSimResParent* doc, const char* title, std::vector<double> samples,
                              bool xAxis = false) {
    zantrax::CSimulationResult* result = doc->GetSimResult();
    auto* s = new TQVSignal(title, title);
    s->IsPrimitive = 1;
    s->SetXAxis(xAxis);
    s->SetExpression(new zantrax::CSimulationVector(result, title, title, false));
    s->runIndices = doc->GetRunIndices16();
    for (double v : samples) s->AddReal(v);
    s->Retain();
    s->SetId(result->AddSignal(s));
    result->m_titleMap.emplace(platform::AsciiLower(title), s->GetId());
    s->SetResult(result);
    return s;
  }
  static TQVSignal* AddExpression(zantrax::CSimResParent* doc, const char* text) {
    zantrax::CSimulationResult* result = doc->GetSimResult();
    auto* s = new TQVSignal(text, text);
    s->IsPrimitive = 0;
    s->text = text;
    s->runIndices = doc->GetRunIndices16();
    s->Retain();
    s->SetId(result->AddSignal(s));
    result->m_titleMap.emplace(platform::AsciiLower(text), s->GetId());
    s->SetResult(result);
    return s;
  }

 private:
  static zantrax::CSimResParent* NewDoc() {
    auto* doc = new zantrax::CSimResParent();
    doc->Retain();
    doc->SetSimResult(new zantrax::CSimulationResult(0, doc, -1, 0, nullptr, nullptr));
    return doc;
  }
  zantrax::CSimResParent* root_;
};

}  // namespace zxtest
