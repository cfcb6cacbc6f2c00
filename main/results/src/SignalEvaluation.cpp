// Trees of result signals built from their expression texts, and their evaluation into the
// signal's values or its chart series.
#include <exception>

#include "platform/Messages.h"
#include "zantrax/results/signals.h"

namespace zantrax {

namespace {
// While no parser is set, texts are not turned into trees; a signal that already has a tree can
// still be evaluated.
SignalTextParser g_parser = nullptr;
}  // namespace

void SetSignalTextParser(SignalTextParser parser) { g_parser = parser; }

void TQVSignal::EvaluateFromScratch(bool showMessages) {
  try {
    // The first parse passes false for both flags. Only if that yields no tree or no value is the
    // text parsed again, with true and the caller's showMessages.
    if (!expression && !text.empty() && g_parser) {
      CString copy = text;
      if (CVirtualExpression* tree = g_parser(result, copy, false, false)) SetExpression(tree);
    }
    if (expression) {
      CVirtualData* value = expression->Evaluate();
      if (!value && result && g_parser) {
        SetExpression(nullptr);
        CString copy = text;
        if (CVirtualExpression* tree = g_parser(result, copy, true, showMessages)) {
          SetExpression(tree);
          value = tree->Evaluate();
        }
      }
      if (value && value != data) {
        // Retained before the tree's cached values are released below, so the signal has its own
        // hold on the data. The new value is also taken before the old one is given up.
        value->Retain();
        if (data) data->Release();
        data = value;
      }
      // Resetting the index discards extremes found on the previous data before they are updated.
      lastExtremeIndex = -1;
      UpdateExtremes();
      if (data && data->GetLength() >= 1) IsComplex = data->IsComplex() ? 1 : 0;
      if (expression) expression->ReleaseCachedValues();
      ForgetNewest();
    } else if (!text.empty() && result && g_parser) {
      CString copy = text;
      if (CVirtualExpression* tree = g_parser(result, copy, true, showMessages))
        SetExpression(tree);
    }
  } catch (const std::exception&) {
    platform::ShowMessage("EvaluateFromScratch", "Error", platform::Buttons::Ok,
                          platform::Icon::Error);
  }
}

// Unlike EvaluateFromScratch, this never parses: without a tree it does nothing. The old data is
// dropped before evaluating, so a null value leaves the signal without data and a series with an
// index signal empty.
void TQVSignal::EvaluateToSeries() {
  if (!expression) return;
  CChartSeries* series = GetSeries();
  TQVSignal* index = indexSignal;
  if (data) {
    data->Release();
    data = nullptr;
  }
  lastExtremeIndex = -1;
  CVirtualData* value = expression->Evaluate();
  if (index && series) {
    series->Clear();
    const int n = value ? value->GetLength() : 0;
    for (int i = 0; i < n; ++i) series->AddXY(index->GetReal(i), value->GetReal(i));
  }
  if (value) {
    value->Retain();
    data = value;
  }
  expression->ReleaseCachedValues();
  ForgetNewest();
}

}  // namespace zantrax
