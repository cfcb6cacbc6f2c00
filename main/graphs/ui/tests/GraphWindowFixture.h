#pragma once
// An offscreen graph window showing a graph document of its own, with the plots a test adds.
#include <gtest/gtest.h>

#include <vector>

#include "platform/WidgetTestSupport.h"
#include "zantrax/core/CoreContext.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"

namespace zxtest {

class GraphWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::WidgetApp();
    zantrax::CoreContext::Get().Reset();
    doc = new zantrax::CGraphDoc;
    doc->Retain();
    window = new zantrax::GraphWindow;
    window->SetDocument(doc);
    doc->SetGraphForm(window);
  }
  void TearDown() override {
    doc->SetGraphForm(nullptr);
    delete window;
    doc->Release();
    zantrax::CoreContext::Get().Reset();
  }
  // A new window on a new document, through the test's own tear-down and set-up.
  void FreshWindow() {
    TearDown();
    SetUp();
  }
  // A plot of the document with its values, over the index plot "time" (made first).
  zantrax::TQVSignal* Plot(const char* title, std::vector<double> values, bool index = false) {
    auto* s = new zantrax::TQVSignal(title, title);
    for (double v : values) s->AddReal(v);
    s->SetXAxis(index);
    s->Retain();
    zantrax::TQVSignal* plot = doc->AddSignal(s, title, index, false, false);
    s->Release();
    if (index) {
      plot->SetIndexSignal(plot);
      time = plot;
    } else if (time) {
      plot->SetIndexSignal(time);
    }
    return plot;
  }
  // The plots "time" and "v(out)" of these values, shared by their series.
  void Load(std::vector<double> t, std::vector<double> v) {
    Plot("time", t, true);
    Plot("v(out)", v);
    window->RefreshSeriesData();
  }
  zantrax::charts::CChartSeriesQt* Series(const char* title) {
    return dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries(title));
  }
  zantrax::charts::CChartAxis* Bottom() { return window->m_chart->BottomAxis(); }
  zantrax::charts::CChartAxis* Left() { return window->m_chart->LeftAxis(); }

  zantrax::CGraphDoc* doc = nullptr;
  zantrax::GraphWindow* window = nullptr;
  zantrax::TQVSignal* time = nullptr;
};

}  // namespace zxtest
