#pragma once
// The world the graph tests run in: the projects tests' fake application and workspace, a
// recording window maker and editors, and signals made to measure.
#include <gtest/gtest.h>

#include "ProjectFixture.h"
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

}  // namespace zxtest
