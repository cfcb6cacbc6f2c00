// Points moved between a result signal and an instrument window's chart series: the
// signal's value lists handed to the series as shared storage, and a series' points brought
// back into the signal and its index signal.
#include <cmath>

#include "zantrax/core/doubleArray.h"
#include "zantrax/results/signals.h"

namespace zantrax {

namespace {

CComplexVector* VectorOf(CVirtualData* data) {
  return data && data->IsComplexVector() ? static_cast<CComplexVector*>(data) : nullptr;
}

// A new list holding 0, 1, ... n - 1 (one reference, the caller's).
CDoubleArray* SampleNumbers(int n) {
  auto* numbers = new CDoubleArray;
  numbers->Retain();
  numbers->SetSize(n);
  for (int i = 0; i < n; ++i) numbers->SetAt(i, i);
  return numbers;
}

void Share(CChartSeries& series, CDoubleArray* x, CDoubleArray* y) {
  series.ShareData(x, y);
  series.DataChanged(false);
}

}  // namespace

void TQVSignal::CopyToSeries(CChartSeries* series) {
  if (!series) return;
  const int n = GetLength();
  CComplexVector* values = VectorOf(data);
  if (n <= 0 || !values || !values->GetRealArray()) {
    series->Clear();
    return;
  }
  CComplexVector* index = indexSignal ? VectorOf(indexSignal->GetData()) : nullptr;
  if (index && index->GetRealArray()) {
    Share(*series, index->GetRealArray(), values->GetRealArray());
    return;
  }
  // Without an index signal (or one without values) the x values are the sample numbers.
  CDoubleArray* numbers = SampleNumbers(n);
  Share(*series, numbers, values->GetRealArray());
  numbers->Release();
}

void TQVSignal::CopyToSeriesXY(CChartSeries* series) {
  if (!series) return;
  CComplexVector* values = VectorOf(data);
  if (GetLength() <= 0 || !values || !values->GetRealArray() || !values->GetImagArray()) {
    series->Clear();
    return;
  }
  Share(*series, values->GetRealArray(), values->GetImagArray());
}

void TQVSignal::CopyFromSeries(CChartSeries* series) {
  if (!series) return;
  CChartSeries* own = IsPlotted() ? GetSeries() : nullptr;
  if (own && own != series) {
    own->Clear();
    if (!indexSignal) return;
    for (int i = 0; i < series->Count(); ++i) own->AddXY(series->XValue(i), series->YValue(i));
    return;
  }
  const int count = series->Count();
  if (data) {
    data->SetCount(0);
    data->Clear();
  }
  if (!indexSignal) return;
  if (count > 0 && indexSignal->GetData() && indexSignal != this) {
    indexSignal->GetData()->SetCount(0);
    indexSignal->GetData()->Clear();
  }
  int p = 0;
  double previous = -kMax;
  for (int i = 0; i < count; ++i) {
    const double x = series->XValue(i);
    const double y = series->YValue(i);
    // A point without a number is left out and takes no position.
    if (std::isnan(y)) continue;
    indexSignal->SetRealAt(x, p);
    SetRealAt(y, p);
    if (x > previous) ++p;
    previous = x;
  }
  ResetExtremes();
}

}  // namespace zantrax
