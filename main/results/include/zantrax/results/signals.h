#pragma once
// TQVSignal: one analog waveform of a simulation result. Its samples come from its value
// vector (filled by the data point stream), from its expression tree (computed from other
// signals and cached in the value vector as they are read), or, while it is plotted and has
// neither, from its chart series. Every reader goes through the same accessors.
//
// Counted like every list element: the creator retains it, the last Release destroys it.
// Conventions: kInvalidNumber (-99999.0) marks a missing sample and is never stored by the
// writers; -999.0 (a division by zero in an expression) is stored but skipped by the
// extremes; index -1 asks for no point and answers -1.0 without a message.
#include <array>
#include <cfloat>
#include <cstdint>
#include <optional>
#include <string_view>
#include <span>

#include "zantrax/charts/ChartSeries.h"
#include "zantrax/core/CString.h"
#include "zantrax/core/CoreContext.h"
#include "zantrax/core/InstanceCounter.h"
#include "zantrax/core/objdef.h"
#include "zantrax/expressions/SignalLookup.h"
#include "zantrax/expressions/VirtualData.h"
#include "zantrax/expressions/expr.h"

namespace zantrax {

class CSimulationResult;
class CResultApp;

// What a signal needs of the graph document that plots it. The graph documents implement
// it; tests use a fake.
class CSignalGraph {
 public:
  // 6 is the XY graph, whose series are keyed by bare titles.
  virtual int GetGraphType() const = 0;
  virtual bool IsLogarithmic() const = 0;
  // The series of that title (compared without regard to case) in the graph's chart
  // window; null without a window or such a series.
  virtual CChartSeries* FindSeries(const CString& title) = 0;

 protected:
  ~CSignalGraph() = default;
};

// Process-wide switches of the results code, in one place; the test main resets them before
// every test (platform/Contexts.h).
struct ResultsContext {
  static ResultsContext& Get();
  void Reset() { *this = ResultsContext(); }

  // "Invalid data, signal ..." of SetRealAt is shown while this is on; the user's No turns
  // it off for the rest of the program's run.
  bool showInvalidDataWarning = true;
  // The application and its workspace as the result sets reach them; null in tests that
  // do not install one (operations needing it skip that step).
  CResultApp* app = nullptr;
};

// Builds the tree of a signal's text: against the result set itself (againstResult), else over
// the result set's run tree; null when the text does not parse. The expression parser's users
// install it (the parser builds on the result sets).
using SignalTextParser = CVirtualExpression* (*)(CSimulationResult* result, CString& text,
                                                 bool againstResult, bool showMessages);
void SetSignalTextParser(SignalTextParser parser);

// Drops every "[" up to and including the next "]"; a "[" without a "]" is dropped alone.
CString StripBracketGroups(std::string_view text);

// The run suffix of a sweep or Monte Carlo series of that many run-index dimensions, from the
// value indices of its outer levels: "[i0]" for 2, "[i0,i1]" for 3, "[i0,i1,i2]" for 4, empty
// for any other count (the innermost dimension is the run's own index).
CString SeriesRunSuffix(int indexCount, const std::array<std::int16_t, 10>& runIndices);

class TQVSignal : public CElementInList, public CExprSignal {
  // The newest real sample as the last read from the value vector found it, with that vector
  // and CComplexVector::WriteSerial then (0: nothing read). Every change of the value vector
  // forgets it.
  struct NewestSample {
    const CVirtualData* data = nullptr;
    std::uint64_t serial = 0;
    double value = 0.0;
    bool has = false;
    bool fromArray = false;  // data is a complex vector, read through its real array
  };

 public:
  static constexpr int kRunIndexCount = 10;
  static constexpr double kMax = DBL_MAX;

  TQVSignal();
  TQVSignal(const CString& title, const CString& spiceName);
  // Shares the expression and the index signal; the values are cloned (sharing arrays).
  TQVSignal(const TQVSignal& other);
  TQVSignal& operator=(const TQVSignal&) = delete;
  ~TQVSignal() override;

  CElementInList* Clone() const override;

  virtual void SetDeleted(bool flag);
  virtual void SetComplex(bool flag) { IsComplex = flag ? 1 : 0; }
  virtual void SetXAxis(bool flag) { isXaxis = flag ? 1 : 0; }
  virtual void SetZAxis(bool flag) { isZaxis = flag ? 1 : 0; }
  virtual bool IsDigital() const { return false; }
  virtual void SetResult(CSimulationResult* r) { result = r; }
  virtual CSimulationResult* GetResult() const { return result; }
  // A new signal sharing this one's value vector, with a clone of its expression.
  virtual TQVSignal* ShallowClone() const;
  // Replaces shared expression and values by private copies.
  virtual void MakeUnique();

  // ---- Names and the text block.
  CString GetTitle() const { return title; }
  // Unless keepSuffix is set the name is cut before its first "[".
  void SetTitle(const CString& name, bool keepSuffix = false);
  // The title followed by the run-index suffix ("[2,5]").
  CString GetFullTitle() const override;
  CString GetSpiceName() const { return spicename; }
  void SetSpiceName(const CString& name) { spicename = name; }
  CString GetSourceName() const { return sourceName; }
  void SetSourceName(const CString& name) { sourceName = name; }
  void SetRunNumber(int n) { runNumber = static_cast<std::int16_t>(n); }
  // The title without its bracket groups equals the name, ignoring case.
  bool HasName(const CString& name) const;
  bool HasNoRunSuffix() const;
  // Compares the run indices with the ten run-index slots of a results document. The
  // shifted form compares entry 2j with slot 2j+1.
  bool MatchesRunIndices(std::span<const std::int16_t, kRunIndexCount> slots, bool shifted) const;
  // The same against the slots of the result set's results document (all -1 without one).
  bool MatchesRunIndices(const CSimulationResult& result, bool shifted) const;
  // The lower-cased title with a complex-view function removed: mag(v(out)), vm(out) and
  // MAG(V(OUT)) give v(out).
  CString GetBaseName() const;
  // The view ("re", "imag", "mag", "ph", "db", "ph_deg") the expression text's leading
  // function names; empty when it names none: db(v(out)) gives "db".
  CString GetComplexViewName() const;
  // The lower-cased title without its run-index suffix, a long-form view rebuilt around it:
  // MAG(V(1)[2]) gives mag(v(1)).
  CString GetCanonicalTitle() const;
  // The node or device inside the base name: v(out)[2] gives out, i(r1) gives r1.
  CString GetNodeName() const;
  // Splits an upper-cased name into a leading view function ("RE", "IMAG", "DB", "MAG",
  // "PH_DEG", "PH") and its argument; without one, base is the upper-cased name and view
  // is left alone.
  static void SplitViewName(const CString& name, CString& base, CString& view);
  void SetUnitsFromName(const CString& name);
  CString GetExpressionText() const;
  CString GetRunText(int index) const;
  // The "(signal" block of graph and project texts, ending in CR LF.
  CString WriteText() const;

  // ---- CExprSignal.
  bool IsXAxisSignal() const override { return isXaxis != 0; }
  CString GetIndexSignalName() const override { return indexname; }

  // ---- Values.
  int GetLength();
  int GetImagLength();
  int GetHistogramLength() const;
  double GetReal(int i);
  // The newest sample as GetReal(GetLength() - 1) reads it, straight from a vector's real
  // array when there is one; false when the signal has no sample.
  bool GetNewestReal(double& value);
  // What GetNewestReal gives, kept on the signal between reads while no complex vector in the
  // process changes: a meter after every results block touches the signal, not the far end of
  // the sample array, and only the first meter to read a signal after a block reads the array.
  bool ReadNewestReal(double& value) {
    const NewestSample& n = m_newest;
    if (n.data == data && !isHistogram) [[likely]] {
      if (n.serial == CComplexVector::WriteSerial()) [[likely]] {
        value = n.value;
        return n.has;
      }
      // The same vector (the signal holds it; every change of it forgets the record), so it is
      // still the complex vector it was: its real array's last sample, without asking its type.
      if (n.fromArray) {
        const auto* vector = static_cast<const CComplexVector*>(n.data);
        if (const CDoubleArray* real = vector->GetRealArray(); real && !vector->IsScalar())
          return KeepNewest(*real, value);
      }
    }
    return ReadNewestRealAgain(value);
  }
  double GetImag(int i);
  double GetMagnitude(int i);
  // Reads without caching and without messages.
  double GetValue(int i);
  double GetValueAt(int i);
  double GetHistogramValue(int i) const;
  double GetHistogramVectorValue(int i) const;
  CString GetValueText(int i) const;
  void AddReal(double x);
  void SetRealAt(double x, int i);
  void SetDataCount(int n);
  CVirtualData* GetData() const { return data; }
  void SetData(CVirtualData* vector);
  CVirtualData* GetHistogramData() const { return histogramData; }
  bool SharesData(const TQVSignal& other) const;
  void SetHasData(bool flag);
  bool HasData() const;
  void AppendText(const CString& text);
  void SetImagAt(double im, int index);
  void SetComplexAt(double re, double im, int index);
  bool HasPhaseFunction() const;
  bool IsStringVector() const;

  // ---- Measurements over the index signal (signalMeasurements.cpp).
  // The trapezoid mean over the x span, invalid samples bridged; 0 for no points, the
  // sample for one, -999 (no result) over a zero span.
  double GetAverage();
  // x where the samples first pass the level strictly upward (downward), interpolated
  // between the bracketing points; -1 when they never do (or for one point), 0 for none.
  double GetRisingCrossing(double level);
  double GetFallingCrossing(double level);
  // Appends the y (x - start) values of the points of xSignal in [start, start + width),
  // with one point of lead-in before start.
  void AppendWindow(TQVSignal& ySignal, TQVSignal& xSignal, double width, double start);
  void AppendWindowOffsets(TQVSignal& xSignal, double width, double start);

  // ---- Extremes.
  void ResetExtremes();
  void UpdateExtremes();
  void UpdateHistogramExtremes();
  double GetRealMaximum();
  double GetRealMinimum();
  // The range with a third of the span as headroom; for a logarithmic graph with a
  // positive minimum, the extremes stretched by their ratio.
  void ComputeAutoRange(const CSignalGraph* graph);

  // ---- Display and links.
  void SetDisplay(bool flag) { display = flag ? 1 : 0; }
  bool IsPlotted() const { return isPlotted != 0; }
  CChartSeries* GetSeries() const;
  ColorRef GetColor();
  void SetColor(ColorRef c);
  void PickColor(ColorRef contrastColor);
  void SetIndexSignal(TQVSignal* s);
  TQVSignal* GetIndexSignal() const { return indexSignal; }
  // Copies names and display state, no values, onto target.
  void CopyAttributes(TQVSignal& target) const;
  void SetExpression(CVirtualExpression* tree);
  // Builds the tree from the text when there is none and evaluates it into the values.
  void EvaluateFromScratch(bool showMessages);
  // Re-evaluates the tree and refills the signal's chart series.
  void EvaluateToSeries();
  CVirtualExpression* GetExpression() const { return expression; }
  // Hands the real parts (y) and the index signal's real parts (x; the sample numbers
  // without an index signal) to the series as shared value lists; an empty signal clears it.
  void CopyToSeries(CChartSeries* series);
  // The same with the real parts as x and the imaginary parts as y.
  void CopyToSeriesXY(CChartSeries* series);
  // The series' points into the signal (y) and its index signal (x); a point whose x does not
  // exceed the one before is overwritten by the next, a point whose y is no number is left
  // out. A plotted signal with a series of its own copies the points into that series.
  void CopyFromSeries(CChartSeries* series);
  void SetGraph(CSignalGraph* g) { graph = g; }
  CSignalGraph* GetGraph() const { return graph; }

  // ---- Fields. The results, graph and instrument code read and set them directly.
  std::uint8_t holdsData = 0;
  std::int16_t runNumber = -1;
  std::int16_t metaDimension = -1;
  std::uint8_t pairedView = 0;
  std::int16_t isXaxis = 0;
  // An index signal of its own: other plots of the graph are drawn against it, but it is not
  // the graph's x axis (the new index of a graph's linearized copies). It is no curve.
  std::int16_t ownIndexSignal = 0;
  std::int16_t isZaxis = 0;
  std::int16_t IsComplex = 0;
  std::uint8_t deleted = 0;
  // data, isHistogram and the newest sample kept on one cache line: ReadNewestReal reads only
  // that line.
  alignas(64) CVirtualData* data = nullptr;  // one reference held
  std::uint8_t isHistogram = 0;

 private:
  NewestSample m_newest;

 public:
  CVirtualData* histogramData = nullptr;  // one reference held
  std::uint8_t histogramExtremesDirty = 1;
  ColorRef color = 0;
  TQVSignal* indexSignal = nullptr;     // one reference held unless it is this signal
  CSimulationResult* result = nullptr;  // not counted
  CSignalGraph* graph = nullptr;        // not counted
  CString title;
  CString spicename;
  CString sourceName;
  std::uint8_t isPlotted = 0;
  std::int32_t verticalAxis = -1;
  std::int16_t display = 1;
  std::int32_t axisStart = 0;
  std::int32_t axisEnd = 100;
  std::int32_t axisPosition = 0;
  std::uint8_t axisPositionPercent = 1;
  std::array<std::int16_t, kRunIndexCount> runIndices{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  CString indexname;
  CString resultName;
  std::uint8_t newData = 1;
  std::int32_t thickness = 1;
  // The series' line style: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 small dots.
  std::int32_t lineStyle = 0;
  std::int32_t tableCursor = -1;
  std::int32_t column = -1;
  CString text;
  CString metaPlotText1;
  CString metaPlotText2;
  double metaPlotValue = 0.0;
  std::int16_t IsPrimitive = 0;
  // The values a sweep level gave its swept parameter, one per run of the level: this signal
  // is no engine vector, and graphs keep it as the index of its level's curves.
  std::uint8_t sweptParameter = 0;
  std::int16_t sweepLevel = -1;
  // How a graph's legend names the swept parameter beside a curve's value ("R1" for a part's
  // own value, "Q1.bf" for another parameter); empty: the title.
  CString legendName;
  std::int16_t isMeter = 0;
  std::int16_t isMetaPlot = 0;
  CString units;
  CVirtualExpression* expression = nullptr;  // one reference held
  std::int32_t lastExtremeIndex = -1;
  double realMax = -kMax;
  double imagMax = -kMax;
  double realMin = kMax;
  double imagMin = kMax;
  double autoRangeMax = kInvalidNumber;
  double autoRangeMin = kInvalidNumber;
  std::array<double, 6> rangePairs{kInvalidNumber, kInvalidNumber, 0.0, 0.0, 0.0, 0.0};
  std::uint8_t ShowMaxima = 0;
  std::uint8_t ShowMinima = 0;
  std::uint8_t ShowZeroCrossings = 0;

  // Words only the graph windows give a meaning; stored, initialised and copied here.
  double graphMin = kMax;
  double graphMax = -kMax;
  std::array<std::int32_t, 4> attributeWords{0, 0, 0, 0};
  std::array<std::int16_t, 3> graphWords{1, 0, 0};
  std::uint8_t graphByte = 0;
  double graphValue = -1.0;
  std::array<std::uint8_t, 16> graphBlock{};
  CString graphText1;
  CString graphText2;
  std::uint8_t newDataCompanion = 0;
  std::uint8_t selected = 0;
  std::int32_t graphTrailingWord = -1;

 protected:
  // The fields ShallowClone hands to its copy: the shared values, a clone of the expression.
  void CopyShallowFields(TQVSignal& copy) const;

 private:
  // GetNewestReal, keeping what a vector's real array gives.
  bool ReadNewestRealAgain(double& value);
  // Keeps the last sample of data's real array as the newest, and gives it when there is one.
  [[gnu::always_inline]] bool KeepNewest(const CDoubleArray& real, double& value) {
    const int size = real.GetSize();
    m_newest = {data, CComplexVector::WriteSerial(), size > 0 ? real.GetAt(size - 1) : 0.0,
                size > 0, true};
    if (size > 0) value = m_newest.value;
    return size > 0;
  }
  // After a change of the value vector (the same address may come back as another vector).
  void ForgetNewest() { m_newest = NewestSample(); }

 private:
  // The value vector, created when missing: the expression's data when it holds one, else
  // a new empty complex vector.
  CVirtualData* EnsureData();
  // Adopts the expression's data, or the result of evaluating it, as the value vector.
  void AdoptExpressionValues();
  CChartSeries* PlottedSeries() const;
  bool IndexBelowMinusOne(int i, const char* message) const;
  void CopyCommonFields(const TQVSignal& other);

 private:
  // Counts the live objects for the ownership tests.
  [[no_unique_address]] InstanceCounter<TQVSignal> m_instances;
};

// One run's meta-plot measurement of the signal: a copy with a single point gives that point
// whatever the function; otherwise "mean" (over the index), "max", "min", "maxdiff" (largest
// minus smallest valid value), "rise" or "fall" (the index where the signal first passes the
// level, -1 when it never does); the function's case is ignored. None for another function, or
// for max, min and maxdiff over no valid value.
std::optional<double> MeasureRun(TQVSignal& signal, std::string_view function, double level);
// The y signal where the x signal first reaches x from below, interpolated linearly; index
// is the point after the bracket (or an exact match's point). False when x is never reached.
bool FindCrossingValue(TQVSignal& xSignal, TQVSignal& ySignal, double x, double& value, int& index);
// The same search resumed after position; position receives the point found.
bool FindNextCrossingValue(TQVSignal& xSignal, TQVSignal& ySignal, double x, double& value,
                           int& position);

}  // namespace zantrax
