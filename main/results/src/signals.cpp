/*
 * Holds the values of one plotted or computed quantity and answers reads, writes, copies and range
 * questions about them. A signal can have a data vector, an expression tree, a histogram vector
 * and a chart series; GetReal asks the histogram first when the signal is one, then the data, then
 * the tree, then the series. Data, tree and index signal are reference counted, so each pointer
 * taken over is retained here and given back in the destructor. Writers raise newData, and
 * UpdateExtremes then folds the samples after lastExtremeIndex into the running range. Overwriting
 * a sample already folded needs ResetExtremes before the range is read again.
 */
#include "zantrax/results/signals.h"

#include <cmath>

#include "common/SexprTokens.h"
#include "platform/Assert.h"
#include "platform/Contexts.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "zantrax/core/Utilities.h"

namespace zantrax {

namespace {

// Caption of the plain messages, which name no kind of their own.
constexpr const char* kPlainCaption = "TestZantrax";

// Both marker values are compared exactly. Letting one into the fold would stretch the range to a
// number that is no sample.
bool SkippedByExtremes(double v) { return v == kDivideByZeroValue || v == kInvalidNumber; }

// Texts inside the block's double quotes: the reader takes \" and \\ back.
CString Quoted(const CString& text) { return CString(common::EscapeQuoted(text)); }

// A name matches when it has at least minLength characters and starts with prefix, case ignored.
// The two lengths are separate: "mag(v(" has six characters but asks for eight, so "mag(v(a" with
// seven matches no row and "mag(v(a)" does.
struct UnitsRule {
  std::size_t minLength;
  std::string_view prefix;
  std::string_view units;
};

// First match wins.
constexpr UnitsRule kUnitsRules[] = {
    {2, "v(", "(V)"},       {2, "i(", "(Amp)"},      {4, "Time", "(s)"},
    {4, "Freq", "(Hz)"},    {4, "ph(", "rad/sec"},   {5, "vm(", "(V)"},
    {5, "vdb(", "(V)"},     {5, "vp(", "(rad/sec)"}, {5, "im(", "(Amp)"},
    {5, "idb(", "(Amp)"},   {5, "ip(", "(rad/sec)"}, {8, "Ph_deg(", "(deg)"},
    {8, "mag(v(", "(V)"},   {8, "mag(i(", "(Amp)"},  {8, "db(v(", "(db-V)"},
    {8, "db(i(", "db-Amp"}, {8, "vp_deg(", "(deg)"}, {8, "ip_deg(", "(deg)"},
};

}  // namespace

// The context is built on the first call and lives until the program ends, so a reset works on the
// same object and references handed out earlier still point to it.
ResultsContext& ResultsContext::Get() {
  static ResultsContext context;
  // A second static makes the registration happen once, however often Get is called.
  static const bool registered = platform::AddContextReset([] { context.Reset(); });
  (void)registered;
  return context;
}

// Removes bracket groups wherever they stand and keeps the text around them: "v(a)[1,2]" gives
// "v(a)" and "a[1]b" gives "ab".
CString StripBracketGroups(std::string_view text) {
  CString out;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '[') {
      std::size_t close = text.find(']', i + 1);
      // A bracket that is never closed loses just the bracket itself, so "a[1" gives "a1".
      i = close == std::string_view::npos ? i + 1 : close + 1;
      continue;
    }
    out.push_back(text[i++]);
  }
  return out;
}

// The count includes the run's own index, which is not written, so a count of 3 writes two slots:
// r = {1,4,7} gives "[1,4]". Counts below 2 or above 4 give an empty suffix.
CString SeriesRunSuffix(int indexCount, const std::array<std::int16_t, 10>& r) {
  switch (indexCount) {
    case 4:
      return platform::FormatC("[%i,%i,%i]", r[0], r[1], r[2]);
    case 3:
      return platform::FormatC("[%i,%i]", r[0], r[1]);
    case 2:
      return platform::FormatC("[%i]", r[0]);
    default:
      return {};
  }
}

// ---- Construction and copies

TQVSignal::TQVSignal() = default;

TQVSignal::TQVSignal(const CString& t, const CString& spiceName) : title(t), spicename(spiceName) {}

// Takes the plain fields that the full copy and the shallow copy both need. The counted pointers
// (tree, data, histogram, index signal) are left to the callers, because the two kinds of copy
// share or clone them differently.
void TQVSignal::CopyCommonFields(const TQVSignal& o) {
  runIndices = o.runIndices;
  runNumber = o.runNumber;
  verticalAxis = o.verticalAxis;
  IsComplex = o.IsComplex;
  selected = o.selected;
  display = o.display;
  sourceName = o.sourceName;
  units = o.units;
  text = o.text;
  title = o.title;
  spicename = o.spicename;
  color = o.color;
  IsPrimitive = o.IsPrimitive;
  sweptParameter = o.sweptParameter;
  sweepLevel = o.sweepLevel;
  legendName = o.legendName;
  isMeter = o.isMeter;
  isXaxis = o.isXaxis;
  ownIndexSignal = o.ownIndexSignal;
  isZaxis = o.isZaxis;
  // The result set is a plain link without a count. A copy points at the source's result set until
  // SetResult says otherwise.
  result = o.result;
  resultName = o.resultName;
  realMax = o.realMax;
  imagMax = o.imagMax;
  realMin = o.realMin;
  imagMin = o.imagMin;
  autoRangeMax = o.autoRangeMax;
  autoRangeMin = o.autoRangeMin;
  rangePairs = o.rangePairs;
}

// The full copy shares the expression tree and clones the samples, so writing a sample into a
// cloned vector leaves the source alone. MakeUnique is the step that also separates the tree.
TQVSignal::TQVSignal(const TQVSignal& o) : CElementInList(o), CExprSignal() {
  CopyCommonFields(o);
  holdsData = o.holdsData;
  axisStart = o.axisStart;
  axisEnd = o.axisEnd;
  axisPosition = o.axisPosition;
  axisPositionPercent = o.axisPositionPercent;
  graph = o.graph;
  isPlotted = o.isPlotted;
  pairedView = o.pairedView;
  deleted = o.deleted;
  metaPlotText1 = o.metaPlotText1;
  metaPlotText2 = o.metaPlotText2;
  metaPlotValue = o.metaPlotValue;
  isMetaPlot = o.isMetaPlot;
  histogramExtremesDirty = o.histogramExtremesDirty;
  isHistogram = o.isHistogram;
  tableCursor = o.tableCursor;
  column = o.column;
  thickness = o.thickness;
  lineStyle = o.lineStyle;
  lastExtremeIndex = o.lastExtremeIndex;
  graphMin = o.graphMin;
  graphMax = o.graphMax;
  attributeWords = o.attributeWords;
  graphWords = o.graphWords;
  graphByte = o.graphByte;
  graphValue = o.graphValue;
  graphBlock = o.graphBlock;
  graphText1 = o.graphText1;
  graphText2 = o.graphText2;
  newDataCompanion = o.newDataCompanion;
  graphTrailingWord = o.graphTrailingWord;

  expression = o.expression;
  if (expression) expression->Retain();
  // A source that is its own index signal gives the copy the source as index signal.
  indexSignal = o.indexSignal;
  // The destructor releases an index signal other than the signal itself, so the copy must take
  // its own count here.
  if (indexSignal) indexSignal->Retain();
  indexname = o.indexname;
  if (indexname.empty() && indexSignal) indexname = indexSignal->title;

  // When the tree is a plain leaf that holds more samples than the signal's own vector, the copy
  // shares the leaf's vector instead. With 40 samples in the signal and 100 in the leaf it gets
  // the 100; with 100 in both it clones the signal's vector.
  CVirtualData* leafData =
      (expression && expression->IsSimulationVector()) ? expression->GetData() : nullptr;
  int sourceLength = o.data ? o.data->GetLength() : 0;
  if (leafData && sourceLength < leafData->GetLength()) {
    data = leafData;
    data->Retain();
  } else if (o.data) {
    data = o.data->Clone();
    if (data) data->Retain();
  }
  if (o.histogramData) {
    histogramData = o.histogramData->Clone();
    if (histogramData) histogramData->Retain();
  }
  // The running extremes and lastExtremeIndex came along with the copy, so raising the flag lets
  // the next UpdateExtremes continue with samples past that index.
  newData = 1;
}

TQVSignal::~TQVSignal() {
  if (expression) expression->Release();
  if (data) data->Release();
  if (histogramData) histogramData->Release();
  // A signal that is its own index signal took no count on itself in SetIndexSignal, so there is
  // none to give back.
  if (indexSignal && indexSignal != this) indexSignal->Release();
}

CElementInList* TQVSignal::Clone() const { return new TQVSignal(*this); }

// The reverse of the copy constructor: samples are shared and the tree is cloned. The new signal
// is returned without a count, so the caller has to take one.
TQVSignal* TQVSignal::ShallowClone() const {
  auto* copy = new TQVSignal;
  CopyShallowFields(*copy);
  return copy;
}

// The target must hold no data yet, because its pointer is overwritten without a Release.
void TQVSignal::CopyShallowFields(TQVSignal& copy) const {
  copy.CopyCommonFields(*this);
  copy.newData = newData;
  copy.attributeWords = attributeWords;
  copy.indexname = indexname;
  copy.data = data;
  if (data) data->Retain();
  if (expression) copy.SetExpression(expression->Clone());
}

// Hands over naming, axis and drawing state to a signal that already has its own samples. The
// target's data, tree, index signal and result link stay as they are; CopyToGraph uses this for
// signals the graph already shows.
void TQVSignal::CopyAttributes(TQVSignal& t) const {
  t.runIndices = runIndices;
  t.verticalAxis = verticalAxis;
  t.axisStart = axisStart;
  t.axisEnd = axisEnd;
  t.axisPosition = axisPosition;
  t.axisPositionPercent = axisPositionPercent;
  t.holdsData = holdsData;
  t.runNumber = runNumber;
  t.pairedView = pairedView;
  t.deleted = deleted;
  t.metaPlotText1 = metaPlotText1;
  t.metaPlotText2 = metaPlotText2;
  t.metaPlotValue = metaPlotValue;
  t.isHistogram = isHistogram;
  t.isMetaPlot = isMetaPlot;
  t.graphWords[1] = graphWords[1];
  t.graphWords[2] = graphWords[2];
  t.graphByte = graphByte;
  t.graphBlock = graphBlock;
  t.display = display;
  t.indexname = indexname;
  t.title = title;
  t.units = units;
  t.spicename = spicename;
  t.sourceName = sourceName;
  t.IsPrimitive = IsPrimitive;
  t.isMeter = isMeter;
  t.thickness = thickness;
  t.lineStyle = lineStyle;
  t.selected = selected;
  t.color = color;
  t.IsComplex = IsComplex;
  t.isXaxis = isXaxis;
  t.isZaxis = isZaxis;
  t.autoRangeMax = autoRangeMax;
  t.autoRangeMin = autoRangeMin;
  t.rangePairs = rangePairs;
  // The text of a derived signal fills an empty text in the target but never replaces one.
  if (!IsPrimitive && t.text.empty()) t.text = text;
  t.newData = 1;
  // The target's range belongs to its own samples, so the fold starts over instead of taking the
  // source's extremes.
  t.lastExtremeIndex = -1;
  t.graphTrailingWord = -1;
}

// Gives the signal a tree and vectors of its own. Each clone is made and retained before the old
// object is released, since the old one may hold the last count.
void TQVSignal::MakeUnique() {
  newData = 1;
  if (expression) {
    CVirtualExpression* copy = expression->Clone();
    if (copy) copy->Retain();
    expression->Release();
    expression = copy;
  }
  // A leaf and its signal are meant to look at one vector, so the signal takes whatever the cloned
  // leaf reports. A leaf without data leaves the signal without data too.
  if (expression && expression->IsSimulationVector()) {
    CVirtualData* leafData = expression->GetData();
    if (leafData) leafData->Retain();
    if (data) data->Release();
    data = leafData;
  } else if (data) {
    CVirtualData* copy = data->Clone();
    if (copy) copy->Retain();
    data->Release();
    data = copy;
  }
  if (histogramData) {
    CVirtualData* copy = histogramData->Clone();
    if (copy) copy->Retain();
    histogramData->Release();
    histogramData = copy;
  }
  ForgetNewest();
}

// Marking as deleted also hides the signal. Clearing the mark later brings back neither the
// display flag nor a tree or samples dropped here.
void TQVSignal::SetDeleted(bool flag) {
  if (!flag) {
    deleted = 0;
    return;
  }
  deleted = 1;
  display = 0;
  // With a second holder the tree and samples stay, because that holder may still read them.
  if (GetRefCount() <= 1) {
    if (expression) expression->Release();
    expression = nullptr;
    if (data) data->Release();
    data = nullptr;
  }
  ForgetNewest();
}

void TQVSignal::SetExpression(CVirtualExpression* tree) {
  if (tree == expression) return;
  // The new tree is retained before the old one is released: it may be a part of the old tree and
  // would otherwise be destroyed with it.
  if (tree) tree->Retain();
  if (expression) expression->Release();
  expression = tree;
}

// ---- Names

void TQVSignal::SetTitle(const CString& name, bool keepSuffix) {
  if (keepSuffix) {
    title = name;
    return;
  }
  // Cuts from the first bracket to the end, so "v(out)[2,1]" becomes "v(out)". StripBracketGroups
  // differs in keeping what follows a closed group.
  int bracket = name.Find('[');
  title = bracket >= 0 ? name.Left(bracket) : name;
}

// The deepest used slot among the first four sets the length of the suffix: {2,0,-1,-1} gives
// "[2,0]". A negative value marks an unused slot, and slots past the fourth are not written.
CString TQVSignal::GetFullTitle() const {
  const auto& r = runIndices;
  std::string suffix;
  if (r[3] >= 0)
    suffix = platform::FormatC("[%i,%i,%i,%i]", r[0], r[1], r[2], r[3]);
  else if (r[2] >= 0)
    suffix = platform::FormatC("[%i,%i,%i]", r[0], r[1], r[2]);
  else if (r[1] >= 0)
    suffix = platform::FormatC("[%i,%i]", r[0], r[1]);
  else if (r[0] >= 0)
    suffix = platform::FormatC("[%i]", r[0]);
  else
    return title;
  // A title that already carries the suffix (after its first character) stays as it is.
  if (title.Find(suffix) > 0) return title;
  return title + suffix;
}

// Brackets are removed from the title but not from the name asked for, so a signal titled
// "v(a)[1]" answers to "V(A)" and not to "v(a)[1]".
bool TQVSignal::HasName(const CString& name) const {
  return platform::IEquals(StripBracketGroups(title), name);
}

bool TQVSignal::HasNoRunSuffix() const { return !(title.Find('[') >= 0 && title.Find(']') >= 0); }

// The first -1 in the signal's own indices ends the comparison as a match, so a signal with fewer
// levels fits any deeper run: {2,-1} matches {2,5}.
bool TQVSignal::MatchesRunIndices(std::span<const std::int16_t, kRunIndexCount> slots,
                                  bool shifted) const {
  if (shifted) {
    // In the shifted form the signal's slots 0, 2, 4 and so on are held against slots 1, 3, 5 of
    // the run. The bound on 2 * j + 1 keeps both reads inside the arrays.
    for (int j = 0; 2 * j + 1 < kRunIndexCount; ++j) {
      if (runIndices[2 * j] == -1) return true;
      if (runIndices[2 * j] != slots[2 * j + 1]) return false;
    }
    return true;
  }
  for (int k = 0; k < kRunIndexCount; ++k) {
    if (runIndices[k] == -1) return true;
    if (runIndices[k] != slots[k]) return false;
  }
  return true;
}

// A name that matches no row leaves the units as they were, so a value set earlier survives.
void TQVSignal::SetUnitsFromName(const CString& name) {
  for (const UnitsRule& rule : kUnitsRules) {
    if (name.size() >= rule.minLength && platform::IStartsWith(name, rule.prefix)) {
      units = CString(rule.units);
      return;
    }
  }
}

CString TQVSignal::GetExpressionText() const {
  if (!text.empty()) return text;
  if (expression) return expression->GetExpressionText();
  return CString();
}

// A negative index asks the tree for its whole text. Without a tree an index above zero is
// wrapped, so title "a" with index 3 gives "v(a)[3]", and other indices give the bare title.
CString TQVSignal::GetRunText(int index) const {
  if (expression) {
    if (index < 0) return expression->GetExpressionText();
    return expression->GetIndexedText(static_cast<std::int16_t>(index));
  }
  if (index > 0) return platform::FormatC("v(%s)[%d]", title.c_str(), index);
  return title;
}

// Colour, deleted, IsPrimitive, column and thickness are always written; the other properties
// appear only when set, so an absent one means zero or empty. Samples, units and run indices are
// not part of this text.
CString TQVSignal::WriteText() const {
  CString out = "(signal";
  if (!title.empty()) out += "(prop title \"" + Quoted(title) + "\") ";
  if (!text.empty()) out += "(prop text \"" + Quoted(text) + "\") ";
  if (!indexname.empty()) out += "(prop indexname \"" + Quoted(indexname) + "\") ";
  if (!spicename.empty()) out += "(prop spicename \"" + Quoted(spicename) + "\") ";
  out += platform::FormatC("(prop color %i)  ", static_cast<int>(color));
  out += platform::FormatC("(prop deleted %i)  ", deleted ? 1 : 0);
  if (display) out += "(prop display 1) ";
  if (ShowMaxima) out += "(prop ShowMaxima 1) ";
  if (ShowMinima) out += "(prop ShowMinima 1) ";
  if (ShowZeroCrossings) out += "(prop ShowZeroCrossings 1) ";
  if (IsComplex) out += "(prop IsComplex 1) ";
  out += IsPrimitive ? "(prop IsPrimitive 1) " : "(prop IsPrimitive 0) ";
  if (isMeter) out += "(prop isMeter 1) ";
  if (isXaxis) out += "(prop isXaxis 1) ";
  if (isZaxis) out += "(prop isZaxis 1) ";
  out += platform::FormatC("(prop column %i) (prop thickness %i) ", column, thickness);
  // Written only when not solid, so older texts and readers stay as they were.
  if (lineStyle) out += platform::FormatC("(prop lineStyle %i) ", lineStyle);
  out += ")";
  out += kCrLf;
  return out;
}

// ---- Values

CChartSeries* TQVSignal::PlottedSeries() const { return isPlotted ? GetSeries() : nullptr; }

// An index of -1 passes quietly because the callers answer it themselves with -1.0. Anything lower
// is reported to the user.
bool TQVSignal::IndexBelowMinusOne(int i, const char* message) const {
  if (i >= -1) return false;
  platform::ShowMessage(message, "Error", platform::Buttons::Ok, platform::Icon::Error);
  return true;
}

// The caller must have checked that there is a tree. An existing vector is preferred to a new
// evaluation, and if neither yields one, data stays as it was, which is why the callers test it
// again afterwards.
void TQVSignal::AdoptExpressionValues() {
  CVirtualData* value = expression->GetData();
  if (!value) value = expression->Evaluate();
  if (!value || value == data) return;
  value->Retain();
  if (data) data->Release();
  data = value;
  // The vector has changed, so what was kept about the newest sample no longer applies.
  ForgetNewest();
}

// Once there is data its length decides, even when the tree could compute further samples that
// GetReal would still answer.
int TQVSignal::GetLength() {
  if (isHistogram) return histogramData ? histogramData->GetLength() : 0;
  if (data) return data->GetLength();
  if (expression) return expression->GetLength();
  if (CChartSeries* series = PlottedSeries()) return series->Count();
  return 0;
}

bool TQVSignal::ReadNewestRealAgain(double& value) {
  if (!isHistogram && data && data->IsComplexVector() && !data->IsScalar())
    if (const CDoubleArray* real = static_cast<CComplexVector*>(data)->GetRealArray())
      return KeepNewest(*real, value);
  return GetNewestReal(value);
}

// Takes the last real part straight from the array of a complex vector, without GetReal's checks
// and fallbacks. Scalars and histograms go the general way. With no samples it returns false and
// leaves value untouched.
bool TQVSignal::GetNewestReal(double& value) {
  if (!isHistogram && data && data->IsComplexVector() && !data->IsScalar())
    if (const CDoubleArray* real = static_cast<CComplexVector*>(data)->GetRealArray()) {
      const int n = real->GetSize();
      if (n <= 0) return false;
      value = real->GetAt(n - 1);
      return true;
    }
  const int n = GetLength();
  if (n <= 0) return false;
  value = GetReal(n - 1);
  return true;
}

int TQVSignal::GetImagLength() {
  if (isHistogram) return 0;
  if (data) return data->GetImagLength();
  if (expression) return expression->GetLength();
  return 0;
}

int TQVSignal::GetHistogramLength() const { return histogramData ? histogramData->GetLength() : 0; }

double TQVSignal::GetReal(int i) {
  if (isHistogram) return GetHistogramValue(i);
  if (i == -1) return -1.0;
  if (IndexBelowMinusOne(i, "index < 0 in TQVSignal::GetReal")) return -1.0;
  if (data) {
    // A scalar (a constant's value) answers for every index, as it did on the first read.
    if (data->IsScalar() || i < data->GetLength()) return data->GetReal(i);
    // Past the end of the data the tree is asked: with 10 samples stored and a tree of length 12,
    // index 11 is computed. Past both ends the answer is kInvalidNumber.
    if (expression && i < expression->GetLength()) {
      double v = expression->GetReal(i);
      // Cache the computed sample so the next read finds it.
      if (data->IsComplexVector() && !data->IsScalar() && !IsPrimitive && v != kInvalidNumber)
        data->SetRealAt(v, i);
      return v;
    }
    return kInvalidNumber;
  }
  if (expression) {
    // The first read without data makes the tree's vector the signal's own, so later reads take
    // the data branch above.
    AdoptExpressionValues();
    if (!data) return kInvalidNumber;
    return expression->GetReal(i);
  }
  if (CChartSeries* series = PlottedSeries()) return series->YValue(i);
  return kInvalidNumber;
}

double TQVSignal::GetImag(int i) {
  if (isHistogram) return -1.0;
  if (i == -1) return -1.0;
  if (IndexBelowMinusOne(i, "index < 0 in TQVSignal::GetImag")) return -1.0;
  if (data) {
    if (data->IsScalar() || i < data->GetImagLength()) return data->GetImag(i);
    if (expression && i < expression->GetLength()) {
      double v = expression->GetImag(i);
      if (data->IsComplexVector() && !data->IsScalar() && !IsPrimitive) data->SetImagAt(v, i);
      return v;
    }
    // Past the imaginary samples the answer is zero, so a vector with real parts alone reads as
    // purely real.
    return 0.0;
  }
  if (expression) {
    AdoptExpressionValues();
    if (!data) return kInvalidNumber;
    return expression->GetImag(i);
  }
  return kInvalidNumber;
}

// Needs a signal that is not a histogram. A sample of 3 and 4 gives 5; an index past both data and
// tree gives 0.0.
double TQVSignal::GetMagnitude(int i) {
  ZX_ASSERT(!isHistogram);
  if (isHistogram) return 0.0;
  if (i == -1) return -1.0;
  if (IndexBelowMinusOne(i, "index < 0 in TQVSignal::GetReal")) return -1.0;
  if (!data && expression) AdoptExpressionValues();
  if (data && (data->IsScalar() || i < data->GetLength()))
    return std::hypot(data->GetReal(i), data->GetImag(i));
  if (expression && i < expression->GetLength())
    return std::hypot(expression->GetReal(i), expression->GetImag(i));
  return 0.0;
}

// Passes the index on without GetReal's tests for -1, lower values or the end, so the caller must
// know that it is in range. It also leaves the tree's vector unadopted.
double TQVSignal::GetValue(int i) {
  if (isHistogram) return GetHistogramVectorValue(i);
  if (data) return data->GetReal(i);
  if (expression) return expression->GetReal(i);
  if (CChartSeries* series = PlottedSeries()) return series->YValue(i);
  return kInvalidNumber;
}

double TQVSignal::GetValueAt(int i) { return isHistogram ? GetHistogramValue(i) : GetReal(i); }

double TQVSignal::GetHistogramValue(int i) const {
  if (i == -1) return -1.0;
  if (IndexBelowMinusOne(i, "index < 0 in TQVSignal::GetReal")) return -1.0;
  // Outside the histogram the answer is 0.0, like a bin nothing fell into.
  if (!histogramData || i >= histogramData->GetLength()) return 0.0;
  return histogramData->GetReal(i);
}

double TQVSignal::GetHistogramVectorValue(int i) const {
  return histogramData ? histogramData->GetReal(i) : -1.0;
}

CString TQVSignal::GetValueText(int i) const {
  if (data && data->IsStringVector() && i >= 0 && i < data->GetLength()) return data->GetString(i);
  return CString();
}

// A vector the tree already has is shared, so samples written through the signal reach the tree as
// well. The tree is not evaluated for this; without a vector an empty complex one is made.
CVirtualData* TQVSignal::EnsureData() {
  if (!data) {
    CVirtualData* value = expression ? expression->GetData() : nullptr;
    data = value ? value : new CComplexVector;
    data->Retain();
  }
  return data;
}

void TQVSignal::AddReal(double x) {
  histogramExtremesDirty = 1;
  if (x == kInvalidNumber) {
    platform::ShowMessage("Invalid Data", kPlainCaption);
    return;
  }
  newData = 1;
  EnsureData()->AppendReal(x);
}

// The marker for invalid data is refused and the sample stays as it was. MarkPointMissing writes
// that marker into the vector directly.
void TQVSignal::SetRealAt(double x, int i) {
  if (x == kInvalidNumber) {
    ResultsContext& context = ResultsContext::Get();
    if (context.showInvalidDataWarning) {
      std::string message = platform::FormatC(
          "Invalid data, signal %s.\nDo you want to see this error in the future?",
          GetFullTitle().c_str());
      platform::Answer answer = platform::ShowMessage(
          message, "Simulation Error", platform::Buttons::YesNo, platform::Icon::Warning);
      // The answer is stored in the shared context, so No silences the question for other signals
      // too. The values are still refused.
      if (answer == platform::Answer::No) context.showInvalidDataWarning = false;
    }
    return;
  }
  newData = 1;
  EnsureData()->SetRealAt(x, i < 0 ? 0 : i);
}

void TQVSignal::SetDataCount(int n) {
  if (isHistogram || !data) return;
  data->SetCount(n);
}

// Replaces the vector, and a signal without a tree also gets a leaf over the same vector. The leaf
// takes title, run indices, spice name and result as they are now, so set them first. An existing
// tree is not told about the new vector.
void TQVSignal::SetData(CVirtualData* vector) {
  if (vector != data) {
    if (vector) vector->Retain();
    if (data) data->Release();
    data = vector;
  }
  if (!expression && vector) {
    auto* leaf = new CSimulationVector(IsComplex != 0);
    leaf->SetName(GetFullTitle());
    leaf->SetSpiceName(spicename);
    leaf->SetOwnerResult(result);
    leaf->SetData(vector);
    SetExpression(leaf);
  }
  ForgetNewest();
}

// A signal without data counts as sharing.
bool TQVSignal::SharesData(const TQVSignal& other) const {
  return !other.data || other.data == data;
}

void TQVSignal::SetHasData(bool flag) {
  holdsData = flag ? 1 : 0;
  if (data) data->SetHasData(flag);
  if (expression) expression->SetHasData(flag);
}

// One of the three places is enough. PruneEmptySignals drops the signals for which this is false.
bool TQVSignal::HasData() const {
  return holdsData || (expression && expression->HasData()) || (data && data->HasData());
}

void TQVSignal::AppendText(const CString& t) {
  newData = 1;
  // The string vector has to be made here, because EnsureData would create a complex one. If the
  // signal already has data, its kind of vector stays.
  if (!data) {
    data = new CStringVector;
    data->Retain();
    ForgetNewest();
  }
  data->AppendString(t);
}

void TQVSignal::SetImagAt(double im, int index) {
  newData = 1;
  EnsureData()->SetImagAt(im, index);
}

void TQVSignal::SetComplexAt(double re, double im, int index) {
  newData = 1;
  EnsureData()->SetComplexAt(re, im, index);
}

bool TQVSignal::HasPhaseFunction() const { return expression && expression->HasPhaseFunction(); }

bool TQVSignal::IsStringVector() const {
  if (expression) return expression->IsStringVector();
  return data && data->IsStringVector();
}

// ---- Extremes

void TQVSignal::ResetExtremes() {
  newData = 1;
  // With -1 the next UpdateExtremes forgets the old range and reads from the first sample.
  lastExtremeIndex = -1;
}

// Reads just the samples added since the last call: after 100 samples lastExtremeIndex is 99, and
// with 10 more the loop runs from 100 to 109.
void TQVSignal::UpdateExtremes() {
  if (isHistogram) {
    UpdateHistogramExtremes();
    newData = 0;
    return;
  }
  if (data) {
    if (newData || lastExtremeIndex == -1) {
      int length = GetLength();
      int imagLength = GetImagLength();
      if (lastExtremeIndex == -1) {
        // The range starts inside out, so the first accepted sample sets both ends. If every
        // sample is skipped, the maximum stays below the minimum.
        realMax = imagMax = -kMax;
        realMin = imagMin = kMax;
        // The fold below starts at 0 as well; seeding only matters for a first sample
        // that the extremes skip, which must not become an extreme either.
        if (length > 0 && !SkippedByExtremes(GetReal(0))) realMax = realMin = GetReal(0);
        if (imagLength > 0 && !SkippedByExtremes(GetImag(0))) imagMax = imagMin = GetImag(0);
      }
      for (int i = lastExtremeIndex + 1; i < length; ++i) {
        double re = GetReal(i);
        if (!SkippedByExtremes(re)) {
          realMax = std::max(realMax, re);
          realMin = std::min(realMin, re);
        }
        // There may be fewer imaginary samples than real ones, so the imaginary range stops
        // earlier.
        if (i < imagLength) {
          double im = GetImag(i);
          if (!SkippedByExtremes(im)) {
            imagMax = std::max(imagMax, im);
            imagMin = std::min(imagMin, im);
          }
        }
      }
      // If the vector has become shorter the index moves back with it, and an empty vector gives
      // -1, which starts afresh next time.
      lastExtremeIndex = std::max(length - 1, -1);
    }
  } else if (CChartSeries* series = PlottedSeries()) {
    imagMax = -kMax;
    imagMin = kMax;
    // An empty series leaves the real range as it was.
    if (series->Count() > 0) {
      realMin = series->MinY();
      realMax = series->MaxY();
    }
  }
  newData = 0;
}

// Works like the fold over samples but is started by histogramExtremesDirty instead of newData. It
// uses the same lastExtremeIndex, so a signal that changes between the two uses needs
// ResetExtremes.
void TQVSignal::UpdateHistogramExtremes() {
  if (!histogramExtremesDirty) return;
  if (lastExtremeIndex == -1) {
    realMax = -kMax;
    realMin = kMax;
    if (GetLength() > 0 && !SkippedByExtremes(GetHistogramValue(0)))
      realMax = realMin = GetHistogramValue(0);
  }
  int length = GetHistogramLength();
  for (int i = lastExtremeIndex + 1; i < length; ++i) {
    double v = GetHistogramValue(i);
    if (SkippedByExtremes(v)) continue;
    realMax = std::max(realMax, v);
    realMin = std::min(realMin, v);
  }
  lastExtremeIndex = std::max(lastExtremeIndex, length - 1);
  histogramExtremesDirty = 0;
}

double TQVSignal::GetRealMaximum() {
  UpdateExtremes();
  return realMax;
}

double TQVSignal::GetRealMinimum() {
  UpdateExtremes();
  return realMin;
}

// Works from realMax and realMin as they stand, so UpdateExtremes must have run. A logarithmic
// range of 10 to 1000 has the ratio 100 and becomes 0.1 to 100000; a linear range of 0 to 3
// becomes -1 to 4.
void TQVSignal::ComputeAutoRange(const CSignalGraph* g) {
  // The ratio rule needs a positive minimum: at 0 it divides by zero, below 0 it turns
  // the range over.
  if (g && g->IsLogarithmic() && realMin > 0.0) {
    double ratio = realMax / realMin;
    autoRangeMax = realMax * ratio;
    autoRangeMin = realMin / ratio;
    return;
  }
  double span = realMax - realMin;
  autoRangeMax = realMax + span / 3.0;
  autoRangeMin = realMin - span / 3.0;
}

// ---- Display and links

CChartSeries* TQVSignal::GetSeries() const {
  if (!graph) return nullptr;
  if (graph->GetGraphType() != 6) return graph->FindSeries(GetFullTitle());
  // A 3-D graph's series goes by the plot's title; a family member's by its full title, its
  // run indices told.
  CChartSeries* series = graph->FindSeries(title);
  return series ? series : graph->FindSeries(GetFullTitle());
}

// The chart's colour wins and is stored back, so the signal still knows it after the series has
// gone.
ColorRef TQVSignal::GetColor() {
  if (CChartSeries* series = PlottedSeries()) color = series->GetColor();
  return color;
}

void TQVSignal::SetColor(ColorRef c) {
  color = c;
  if (CChartSeries* series = PlottedSeries()) series->SetColor(c);
}

void TQVSignal::PickColor(ColorRef contrastColor) {
  color = PickContrastingColor(contrastColor, GetId());
  if (CChartSeries* series = PlottedSeries()) series->SetColor(color);
}

void TQVSignal::SetIndexSignal(TQVSignal* s) {
  // A signal without an index signal that is handed itself stays without one, and its indexname is
  // not touched.
  if (!indexSignal && s == this) return;
  TQVSignal* previous = indexSignal;
  indexSignal = s;
  if (!s) {
    indexname.clear();
  } else {
    indexname = s->GetFullTitle();
    // A signal that is its own index signal holds no count on itself, or it would never
    // be destroyed.
    if (s != previous && s != this) s->Retain();
  }
  // Released last, because the previous index signal may hold the last count on the new one.
  if (previous && previous != s && previous != this) previous->Release();
}

}  // namespace zantrax
