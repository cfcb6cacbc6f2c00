/*
 * Builds the simulator's option table at compile time and offers it to callers in several views.
 * The rows of kRows are split into parallel arrays of definitions and defaults, and the settable
 * subset and the three option groups are arrays of pointers into that split copy, so the views
 * share the same entries and keep the table order. The static_asserts tie the counts together, so
 * a changed number of rows or a misspelt group keyword stops the build. The functions at the end
 * hand out references and spans to this static data, which stay valid for the life of the program.
 */
#include "common/SimulatorOptions.h"

#include <array>

#include "platform/Text.h"

namespace common {
namespace {

// A table line as it is written, with the definition and its default side by side so that they
// cannot drift apart. MakeSplit parts them later, because OptionDescriptor takes two separate
// arrays.
struct OptionRow {
  AnalysisParamDef def;
  OptionDefault dflt;
};

// The flags of a row hold one of these four value types, joined with SET, ASK or both where they
// apply; temp alone adds kOptionPrincipal.
constexpr int F = kAnalysisFlag, I = kAnalysisInteger, R = kAnalysisReal, S = kAnalysisString;
constexpr int SET = kAnalysisSet, ASK = kAnalysisAsk;

// The arguments come as initial, default, unit, while OptionDefault is filled as unit, initial,
// default. All three are string_views, so a swap would compile unnoticed: abstol passes "x",
// "1pA", "amp" and is stored as {"amp", "x", "1pA"}.
constexpr OptionRow Opt(std::string_view keyword, int id, int flags, std::string_view initial,
                        std::string_view dflt, std::string_view unit,
                        std::string_view description) {
  return {{keyword, id, flags, description}, {unit, initial, dflt}};
}
// An entry without a value: reported by the engine or kept for old decks.
constexpr OptionRow Info(std::string_view keyword, int id, int flags, std::string_view description,
                         std::string_view unit = {}, std::string_view dflt = "x") {
  // The initial text is fixed here, and the unit precedes the default in the arguments, the
  // reverse of Opt. That is why numdgt passes an empty unit to reach its default of "4".
  return {{keyword, id, flags, description}, {unit, "x", dflt}};
}

// Row order is the order of the views built below, so moving a row also changes the positions
// FindSettableOption returns. Keywords identify a row, ids do not: itl6 and srcsteps both carry
// 36, and acct and list share 0.
constexpr OptionRow kRows[] = {
    Opt("noopiter", 39, F | SET, "x", "F", "", "Go directly to gmin stepping"),
    Opt("gmin", 1, R | SET, "1E-12", "1E-12", "MHO", "Minimum conductance"),
    Opt("reltol", 2, R | SET, "1E-3", "1E-3", "", "Relative error tolerance"),
    Opt("abstol", 3, R | SET, "x", "1pA", "amp", "Absolute error tolerance"),
    Opt("vntol", 4, R | SET, "x", "1uV", "volt", "Voltage error tolerance"),
    Opt("trtol", 5, R | SET, "x", "x", "", "Truncation error overestimation factor"),
    Opt("chgtol", 6, R | SET, "x", "0.01pC", "Coulomb", "Charge error tolerance"),
    Opt("pivtol", 7, R | SET, "x", "x", "", "Minimum acceptable pivot"),
    Opt("pivrel", 8, R | SET, "x", "x", "", "Minimum acceptable ratio of pivot"),
    Opt("tnom", 9, R | SET | ASK, "x", "27", "Deg C", "Nominal temperature"),
    Opt("temp", 33, R | SET | ASK | kOptionPrincipal, "x", "27", "Deg C", "Operating temperature"),
    Opt("itl1", 10, I | SET, "500", "40", "", "DC iteration limit"),
    Opt("itl2", 11, I | SET, "x", "20", "", "DC transfer curve iteration limit"),
    Info("itl3", 12, I, "Lower transient iteration limit"),
    Opt("itl4", 13, I | SET, "500", "10", "", "Upper transient iteration limit"),
    Info("itl5", 14, I, "Total transient iteration limit"),
    Opt("itl6", 36, I | SET, "x", "x", "", "number of source steps"),
    Opt("srcsteps", 36, I | SET, "x", "x", "", "number of source steps"),
    Opt("gminsteps", 37, I | SET, "x", "x", "", "number of Gmin steps"),
    Info("acct", 0, F, "Print accounting"),
    Info("list", 0, F, "Print a listing"),
    Info("nomod", 0, F, "Don't print a model summary"),
    Info("nopage", 0, F, "Don't insert page breaks"),
    Info("node", 0, F, "Print a node connection summary"),
    Info("opts", 0, F, "Print a list of the options"),
    Opt("oldlimit", 34, F | SET, "x", "F", "", "use SPICE2 MOSfet limiting"),
    Info("numdgt", 0, I, "Set number of digits printed", "", "4"),
    Info("cptime", 0, R, "Total cpu time in seconds"),
    Info("limtim", 0, I, "Time to reserve for output"),
    Info("limpts", 0, I, "Maximum points per analysis"),
    Info("lvlcod", 0, I, "Generate machine code"),
    Info("lvltim", 0, I, "Type of timestep control"),
    Opt("method", 42, S | SET, "trap", "trap", "", "Integration method (gear or trap)"),
    Opt("maxord", 20, I | SET, "x", "x", "", "Maximum integration order"),
    Opt("defl", 15, R | SET, "x", "100u", "meter", "Default MOSfet length"),
    Opt("defw", 16, R | SET, "x", "100u", "meter", "Default MOSfet width"),
    Opt("minbreak", 38, R | SET, "x", "x", "", "Minimum time between breakpoints"),
    Opt("defad", 17, R | SET, "x", "0", "meter^2", "Default MOSfet area of drain"),
    Opt("defas", 18, R | SET, "x", "0", "meter^2", "Default MOSfet area of source"),
    Opt("bypass", 19, I | SET, "x", "x", "", "Allow bypass of unchanging elements"),
    Info("totiter", 21, I | ASK, "Total iterations"),
    Info("traniter", 22, I | ASK, "Transient iterations"),
    Info("equations", 40, I | ASK, "Circuit Equations"),
    Info("tranpoints", 23, I | ASK, "Transient timepoints"),
    Info("accept", 24, I | ASK, "Accepted timepoints"),
    Info("rejected", 25, I | ASK, "Rejected timepoints"),
    Info("time", 26, R | ASK, "Total analysis time", "sec"),
    Info("trantime", 27, R | ASK, "Transient time", "sec"),
    Info("reordertime", 41, R | ASK, "matrix reordering time", "sec"),
    Info("lutime", 29, R | ASK, "L-U decomposition time", "sec"),
    Info("solvetime", 30, R | ASK, "Matrix solve time", "sec"),
    Info("tranlutime", 31, R | ASK, "Transient L-U decomposition time", "sec"),
    Info("transolvetime", 32, R | ASK, "Transient matrix solve time", "sec"),
    Info("trancuriters", 35, I | ASK, "Transient iterations for the last time point", "sec"),
    Info("loadtime", 28, R | ASK, "Load time"),
    Opt("trytocompact", 43, F | SET, "x", "F", "", "Try compaction for LTRA lines"),
    Opt("badmos3", 44, F | SET, "x", "F", "",
        "use old mos3 model (discontinuous with respect to kappa)"),
    Opt("keepopinfo", 45, F | SET, "x", "F", "",
        "Record operating point for each small-signal analysis"),
    Opt("maxopalter", 103, I | SET, "x", "x", "",
        "Maximum analog/event alternations in DCOP (XSPICE)"),
    Opt("maxevtiter", 102, I | SET, "x", "x", "",
        "Maximum event iterations at analysis point (XSPICE)"),
    Opt("noopalter", 100, F | SET, "x", "x", "",
        "Do not do analog/event alternation in DCOP (XSPICE)"),
    Opt("ramptime", 101, R | SET, "x", "x", "sec",
        "Transient analysis supply ramping time (XSPICE)"),
    Opt("convlimit", 104, F | SET, "x", "x", "",
        "Enable convergence assistance on code models (XSPICE)"),
    Opt("convstep", 106, R | SET, "x", "x", "",
        "Fractional step allowed by code model inputs between iterations (XSPICE)"),
    Opt("convabsstep", 105, R | SET, "x", "x", "",
        "Absolute step allowed by code model inputs between iterations (XSPICE)"),
    Opt("autopartial", 107, F | SET, "x", "F", "",
        "Use auto-partial computation for all models (XSPICE)"),
    Opt("rshunt", 108, R | SET, "x", "1e12", "Ohms",
        "Shunt resistance from analog nodes to ground (XSPICE)"),
    Opt("qv_daOutLow", 132, R | SET, "0", "0", "V",
        "Low output voltage for implicit D to A converters (XSPICE)"),
    Opt("qv_daOutHigh", 133, R | SET, "5", "5", "V",
        "High output voltage for implicit D to A converters (XSPICE)"),
    Opt("qv_daOutX", 134, R | SET, "2.5", "2.5", "V",
        "Indeterminate output voltage for implicit D to A converters (XSPICE)"),
    Opt("qv_adInLow", 130, R | SET, ".5", ".5", "V",
        "Low Input voltage threshhold for implicit A to D converters (XSPICE)"),
    Opt("qv_adInHigh", 131, R | SET, "4.5", "4.5", "V",
        "High Input voltage threshhold for implicit A to D converters (XSPICE)"),
    Opt("qv_daTLH", 135, R | SET, "1n", "1n", "s",
        "Low-To-High delay for implicit D to A converters (XSPICE)"),
    Opt("qv_daTHL", 136, R | SET, "1n", "1n", "s",
        "High-To-Low delay for implicit D to A converters (XSPICE)"),
    Opt("qv_adTLH", 137, R | SET, "1n", "1n", "s",
        "Low-To-High delay for implicit A to D converters (XSPICE)"),
    Opt("qv_adTHL", 138, R | SET, "1n", "1n", "s",
        "High-To-Low delay for implicit A to D converters (XSPICE)"),
    Opt("Max_slope", 46, R | SET, "1T", "1T", "-", "Maximum slope for exponential function"),
    Opt("smooth_domain", 47, R | SET, "1f", "1f", "s",
        "smoothing domain- used for unit step and ramp"),
};

constexpr std::size_t kRowCount = std::size(kRows);
// A new row has to be counted here, and in the 49 below when it is settable. Its keyword may also
// belong in a group list: one that is in neither list lands in Miscellaneous without an error.
static_assert(kRowCount == 78);

// Counting is a pass of its own because the array sizes in Settable must be constants before the
// arrays can be filled. The predicate has to be the one MakeSettable uses: too small a count would
// make that function write past the end, which a constant expression rejects, and too large a one
// would leave null pointers at the tail.
constexpr std::size_t CountSettable() {
  std::size_t n = 0;
  for (const OptionRow& r : kRows) n += IsSettableOption(r.def) ? 1 : 0;
  return n;
}
constexpr std::size_t kSettableCount = CountSettable();
static_assert(kSettableCount == 49);

// defs[i] and defaults[i] belong to the same row. Both arrays are contiguous, so a pointer into
// defs gives its table row by subtracting the start of the array.
struct Split {
  std::array<AnalysisParamDef, kRowCount> defs{};
  std::array<OptionDefault, kRowCount> defaults{};
};
constexpr Split MakeSplit() {
  Split s;
  for (std::size_t i = 0; i < kRowCount; ++i) {
    s.defs[i] = kRows[i].def;
    s.defaults[i] = kRows[i].dflt;
  }
  return s;
}
// The single copy that the descriptor, the settable list and the groups point into. Its static
// storage is what allows its element addresses in the constexpr tables below; a local Split could
// not serve.
constexpr Split kSplit = MakeSplit();

// Indexed by position among the settable rows, not by table row. Both arrays use the same
// position.
struct Settable {
  std::array<const AnalysisParamDef*, kSettableCount> defs{};
  std::array<const OptionDefault*, kSettableCount> defaults{};
};
constexpr Settable MakeSettable() {
  Settable s;
  std::size_t n = 0;
  for (std::size_t i = 0; i < kRowCount; ++i) {
    // i walks the table and n the kept rows, so n falls one behind at each skipped row. itl3 in
    // row 13 is skipped, which puts itl4 from row 14 at position 13.
    if (!IsSettableOption(kSplit.defs[i])) continue;
    s.defs[n] = &kSplit.defs[i];
    s.defaults[n] = &kSplit.defaults[i];
    ++n;
  }
  return s;
}
constexpr Settable kSettable = MakeSettable();

// The pages an entry is listed on: the tolerances, iteration limits, stepping and integration
// (and rshunt, which the engine's convergence alert sends the user to) are convergence, the
// event-driven and converter options mixed mode, the rest (temperatures, device defaults,
// listings and the engine's statistics) miscellaneous.
constexpr std::string_view kConvergence[] = {
    "noopiter", "gmin",   "reltol",   "abstol",    "vntol",  "trtol",    "chgtol", "pivtol",
    "pivrel",   "itl1",   "itl2",     "itl3",      "itl4",   "itl5",     "itl6",   "srcsteps",
    "gminsteps", "method", "maxord",  "minbreak",  "bypass", "rshunt"};
constexpr std::string_view kMixedMode[] = {
    "maxopalter",  "maxevtiter", "noopalter",   "ramptime",    "convlimit",  "convstep",
    "convabsstep", "autopartial", "qv_daOutLow", "qv_daOutHigh", "qv_daOutX", "qv_adInLow",
    "qv_adInHigh", "qv_daTLH",   "qv_daTHL",    "qv_adTLH",    "qv_adTHL"};

// Compares exactly, case included, so a group keyword must be spelt as in kRows, for instance
// qv_daOutLow.
constexpr bool Lists(std::span<const std::string_view> keywords, std::string_view keyword) {
  for (std::string_view k : keywords)
    if (k == keyword) return true;
  return false;
}
// The first list that holds the keyword wins. A keyword named in both would go to Convergence and
// leave the mixed-mode entries one short of their list, which the size check below catches.
constexpr OptionGroup GroupOf(std::string_view keyword) {
  if (Lists(kConvergence, keyword)) return OptionGroup::Convergence;
  if (Lists(kMixedMode, keyword)) return OptionGroup::MixedMode;
  return OptionGroup::Miscellaneous;
}

// Runs over the rows and not over the keyword lists, so a listed keyword without a row adds
// nothing to the count.
constexpr std::size_t CountInGroup(OptionGroup group) {
  std::size_t n = 0;
  for (const OptionRow& r : kRows) n += GroupOf(r.def.keyword) == group ? 1 : 0;
  return n;
}
// The group is a template parameter because it decides the array size and with it the return type:
// 22 entries for Convergence, 17 for MixedMode and the other 39 for Miscellaneous. The loop
// applies the same GroupOf test as CountInGroup, so n ends exactly at that size.
template <OptionGroup G>
constexpr auto MakeGroup() {
  std::array<OptionEntry, CountInGroup(G)> entries{};
  std::size_t n = 0;
  for (std::size_t i = 0; i < kRowCount; ++i)
    if (GroupOf(kSplit.defs[i].keyword) == G)
      entries[n++] = {&kSplit.defs[i], &kSplit.defaults[i]};
  return entries;
}
constexpr auto kConvergenceEntries = MakeGroup<OptionGroup::Convergence>();
constexpr auto kMixedModeEntries = MakeGroup<OptionGroup::MixedMode>();
constexpr auto kMiscellaneousEntries = MakeGroup<OptionGroup::Miscellaneous>();
// Catches a listed keyword that matches no row. With one name of kConvergence misspelt there would
// be 21 entries against 22 names, and the row meant by it would sit in Miscellaneous.
static_assert(kConvergenceEntries.size() == std::size(kConvergence));
static_assert(kMixedModeEntries.size() == std::size(kMixedMode));

// Both pointers lead into kSplit, so one row index from 0 to 77 serves definitions and defaults
// alike.
constexpr OptionDescriptor kDescriptor{"options", "Task option selection",
                                       static_cast<int>(kRowCount), kSplit.defs.data(),
                                       kSplit.defaults.data()};

}  // namespace

const OptionDescriptor& SimulatorOptions() { return kDescriptor; }

// This span and the next run in parallel, and FindSettableOption returns an index that fits both.
std::span<const AnalysisParamDef* const> SettableOptions() { return kSettable.defs; }
std::span<const OptionDefault* const> SettableOptionDefaults() { return kSettable.defaults; }

// The three arrays differ in type because their sizes differ; the span gives callers one type for
// all of them.
std::span<const OptionEntry> OptionGroupEntries(OptionGroup group) {
  switch (group) {
    case OptionGroup::Convergence:
      return kConvergenceEntries;
    case OptionGroup::MixedMode:
      return kMixedModeEntries;
    // Breaks instead of returning, so that a value outside the enumerators also reaches the last
    // return and every path has a result.
    case OptionGroup::Miscellaneous:
      break;
  }
  return kMiscellaneousEntries;
}

// The result is a position in the two settable spans, neither a table row nor an option id: method
// gives 18, though it stands in row 32 and has id 42. An entry that exists but is not settable,
// such as itl3, gives -1 just like an unknown word, so check the result before using it as an
// index.
int FindSettableOption(std::string_view keyword) {
  const auto defs = SettableOptions();
  for (std::size_t i = 0; i < defs.size(); ++i)
    if (platform::IEquals(defs[i]->keyword, keyword)) return static_cast<int>(i);
  return -1;
}

}  // namespace common
