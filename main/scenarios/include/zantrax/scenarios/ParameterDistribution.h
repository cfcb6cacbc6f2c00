#pragma once
// The quantities a sweep or a Monte Carlo run varies: a parameter distribution says which
// quantity it is (a part or model parameter, a part's model, a process parameter, a user
// variable, a simulator option), how its value is found for a run index (fixed, stepped,
// from a list, or drawn around a base value within a tolerance) and the value the circuit had
// before the runs. A part distribution gathers the distributions of one part or one model.
//
// Lifetime: counted list elements (Retain/Release). A part distribution holds one reference
// on each of its distributions (taken when it is added); `circuit` and `lotDist` are plain references, never released
// through a distribution.
//
// Random numbers come from ScenariosContext, never from the C library, so a test that resets
// the context sees the same draws every time.
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "zantrax/core/CString.h"
#include "zantrax/core/CValue.h"
#include "zantrax/core/document.h"
#include "zantrax/core/objdef.h"

namespace zantrax {

class TParameterDistribution;

// What a distribution asks of the project while it produces the value of a run. The circuit
// project implements it.
class DistributionProject {
 public:
  // The project's table of group draws: within one Monte Carlo run every distribution of a
  // group takes the same draw; the run empties the table before each run.
  virtual std::map<CString, double>& GroupDraws() = 0;
  // The lot distribution whose qualified name matches without regard to case; none when the
  // project has none.
  virtual TParameterDistribution* FindLotDistribution(std::string_view name) = 0;
  // A line in the project's log window.
  virtual void LogLine(std::string_view line) = 0;

 protected:
  ~DistributionProject() = default;
};

// Distribution kinds (`disttype`) and quantity kinds (`paramtype`).
enum DistributionKind : std::uint8_t {
  kDistFixed = 0,
  kDistLinear = 1,
  kDistOctave = 2,
  kDistDecade = 3,
  kDistUniform = 4,
  kDistGaussian = 5,
  kDistArbitrary = 6,
  kDistModelList = 7,
  kDistExtremes = 8,
};
enum QuantityKind : std::uint8_t {
  kParamPrimary = 0,
  kParamPart = 1,
  kParamModelName = 2,
  kParamProcess = 3,
  kParamTransient = 4,
  kParamUser = 5,
  kParamSystem = 6,
};

// The log lines GetValue writes.
inline constexpr std::string_view kOutOfRangeLog =
    "value was out of range... and couldn't be put in range for 100 tries.";
inline constexpr std::string_view kNoValuesLog = "value count is 0... base value used.";

class TParameterDistribution : public CElementInList {
 public:
  // Every flag false but isPercentTol, every number 0, level -1, texts empty, no circuit and
  // no lot; an empty base, original and value list.
  TParameterDistribution();
  // Copies every setting, the same circuit and lot reference, and copies of the values;
  // lotDistName, isLot and isActive start at their defaults.
  TParameterDistribution(const TParameterDistribution& other);
  TParameterDistribution& operator=(const TParameterDistribution&) = delete;
  ~TParameterDistribution() override = default;

  // A new distribution of the same class by its copy constructor.
  CElementInList* Clone() const override;
  virtual bool IsArbitrary() const { return false; }

  // The value of the run into out, and whether it lies within the cutoffs. A negative run
  // index gives a copy of original. A stepped or list kind with no values (linear by 0, an
  // empty list, an unknown kind) gives the base value, false and a log line. Random kinds
  // draw from ScenariosContext; with a project, a named group shares one draw per run.
  bool GetValue(DistributionProject* project, int runIndex, CValue& out);
  // GetValue with the run index of the distribution's own level: i1..i4 for levels 1..4,
  // i0 for any other.
  bool GetValueAtLevel(DistributionProject* project, int i0, int i1, int i2, int i3, int i4,
                       CValue& out);
  // The number of distinct values at a level (-1: its own level): 1 at another level; -1 for
  // the random kinds; 0 when a stepped or list kind has none.
  int GetValueCount(int forLevel = -1) const;
  // Linear, octave, decade, arbitrary and model list.
  bool IsStepped() const;
  bool IsSweepKind() const { return IsStepped(); }
  // "partName.paramName", or paramName alone without a part.
  CString GetQualifiedName() const;
  // The one-line description the set-up forms show ("1k to 3k by 1k", "Gaussian(4.7k 5% )").
  CString GetDescription() const;
  // Whether the two describe the same variation (names and groups without regard to case;
  // descriptions, circuits and the axis marks do not count).
  bool IsSameAs(const TParameterDistribution& other) const;
  // Whether every setting, mark and value the copy constructor carries is equal.
  bool Equals(const TParameterDistribution& other) const;
  // The "(paramDist" block of the project text, ending with a line feed.
  CString WriteText() const;

  // A normal number of mean 0 and deviation 1 (polar method), from ScenariosContext.
  static double GaussianRandom();
  // A uniform number in [0, 1] from ScenariosContext.
  static double UniformRandom();

  CString cktTitle;
  CDocument* circuit = nullptr;  // not owned; may be null
  // The lot's name as read; resolves lotDist once when the array is read.
  CString lotDistName;
  bool isDC = false, isTransient = false, isAC = false, isDisto = false, isInput = false,
       isLot = false;
  bool isXaxis = false, isYaxis = false, isZaxis = false;
  std::int32_t level = -1;
  CString paramName, description, partName;
  std::uint8_t disttype = kDistFixed;
  std::vector<CValue> valueList;  // kinds arbitrary and model list
  double start = 0, end = 0, tolerance = 0, cutoffMax = 0, cutoffMin = 0;
  bool useCutoffMax = false, useCutoffMin = false;
  std::int32_t nSteps = 0;
  double increment = 0;
  std::unique_ptr<CValue> base, original;  // owned; a copy of a distribution without one has none
  CString group;
  bool isPercentTol = true;
  std::uint8_t paramtype = kParamPrimary;
  bool isActive = false, isPrimary = false, isPrincipal = false;
  TParameterDistribution* lotDist = nullptr;  // not owned; may be null
  CString lotName;
  bool useLot = false;

 private:
  // GetValue from the run index on, with baseValue in place of base; lotDepth counts the
  // lots applied on the way.
  bool Produce(DistributionProject* project, int runIndex, const CValue& baseValue,
               int lotDepth, CValue& out);
  bool SameAs(const TParameterDistribution& other, bool compareLots) const;
};

// What the reader makes of a distribution whose kind text is "arbitrary": the same settings,
// answering true to IsArbitrary.
class TArbitraryDistribution : public TParameterDistribution {
 public:
  TArbitraryDistribution() { disttype = kDistArbitrary; }
  // The settings of any distribution, as its copy constructor takes them.
  explicit TArbitraryDistribution(const TParameterDistribution& other)
      : TParameterDistribution(other) {}
  TArbitraryDistribution(const TArbitraryDistribution& other) : TParameterDistribution(other) {}
  CElementInList* Clone() const override;
  bool IsArbitrary() const override { return true; }
};

// The distributions of one part, or of one process model.
class TPartDistribution : public CElementInList {
 public:
  TPartDistribution() = default;
  // The flags, title and circuit, and a clone of every distribution; no cktTitle.
  TPartDistribution(const TPartDistribution& other);
  TPartDistribution& operator=(const TPartDistribution&) = delete;
  ~TPartDistribution() override;

  CElementInList* Clone() const override;
  // The first distribution whose paramName matches without regard to case; none else.
  TParameterDistribution* FindParameter(std::string_view name) const;
  // Appends and retains.
  void Add(TParameterDistribution* distribution) {
    distribution->Retain();
    distributions.push_back(distribution);
  }
  // The "(partDistribution" block: its title, its varied distributions and its marks.
  CString WriteText() const;

  CDocument* circuit = nullptr;  // not owned; may be null
  CString cktTitle;
  CString title;
  bool IncludeInScenario = true;
  bool IsModel = false;
  bool ExpandModel = false;
  std::vector<TParameterDistribution*> distributions;  // one reference each
};

// The title of the circuit a distribution names in its text: the bound schematic's title,
// else the title it was read with.
CString CircuitTitleOf(const CDocument* circuit, const CString& cktTitle);

}  // namespace zantrax
