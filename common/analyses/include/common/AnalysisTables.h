/*
 * Builds the parameter table of each analysis as constant data and wraps it in a named descriptor.
 * Row makes one entry from a definition and its defaults, SplitRows turns a list of entries into a
 * table, and MakeDescriptor joins that table to a name and a description. The ids tie these tables
 * to the control line builders, which ask for values by number, so an id changed here must be
 * changed there too. Ids have meaning within one table only: 7 is the step type in kAc but the
 * F2/F1 ratio in kDisto. Entry order matters as well, because value positions are counted along
 * it.
 */
#pragma once
// The main program's nineteen analysis descriptors, in their order, one row per table entry.
// They are compile-time data in this header so that a deliverable whose tables differ in a
// few rows can derive its own from these.
#include <span>

#include "common/AnalysisDescriptor.h"

namespace common {

namespace analysis_rows {
// Marks an entry that can be both read and written. Rows with just one of the two bits use the
// single flags A or SO below.
inline constexpr int kAskSet = kAnalysisAsk | kAnalysisSet;

// Takes its arguments in a different order from the struct it fills: the unit comes first among
// the stored defaults but last here, so that it can have a default argument and rows without a
// unit can omit it. The string views do not own their text, so pass literals or other storage that
// lives as long as the tables.
constexpr AnalysisParamRow Row(std::string_view keyword, int id, int type, int flags,
                               std::string_view defaultText, std::string_view description,
                               std::string_view unit = {}) {
  // Type and flags are merged into one integer. For example, Row("stop1", 2, R, AS, "5", ...)
  // stores id 2 with R | AS in the definition, and an empty unit with default text "5" beside it.
  return {{keyword, id, type | flags, description}, {unit, defaultText, 0}};
}

// One-letter aliases for the value types, one of which is passed as the third argument of each
// row. They stay inside analysis_rows so that names this short do not spill into common.
inline constexpr int F = kAnalysisFlag, I = kAnalysisInteger, R = kAnalysisReal, N = kAnalysisNode,
                     S = kAnalysisString, D = kAnalysisInstance, C = kAnalysisSteppingChoice;
// Access flags for the fourth argument. SO marks the step keywords dec, oct and lin, the source
// types of the DC sweeps and the Monte Carlo kind switches. A marks entries that can be read but
// not set, such as graph and table in kDc; kAc and kTran give those same two entries AS instead.
inline constexpr int AS = kAskSet, A = kAnalysisAsk, SO = kAnalysisSet;

// Shared by the first sweep name of both DC tables and by the Monte Carlo name and property
// entries, so an edit here changes all of them.
inline constexpr std::string_view kSweepName =
    "name of source to step, or [device].[param], or temp, or [device].[model param]";

// Ids 4, 1, 2, 3 are name, start, stop and step of the first sweep level, and 9, 6, 7, 8 are the
// same for the second. DcSweepLine reads them in that order. The first level starts out as 0 to 5
// in steps of .1 but has no source name, so one must still be entered before a line can be
// written; the second level starts out empty.
inline constexpr AnalysisParamRow kDc[] = {
    Row("name1", 4, D, AS, "", kSweepName),
    Row("start1", 1, R, AS, "0", "starting voltage/current"),
    Row("stop1", 2, R, AS, "5", "ending voltage/current"),
    Row("step1", 3, R, AS, ".1", "voltage/current step"),
    Row("name2", 9, D, AS, "", "name of source to step"),
    Row("start2", 6, R, AS, "", "starting voltage/current"),
    Row("stop2", 7, R, AS, "", "ending voltage/current"),
    Row("step2", 8, R, AS, "", "voltage/current step"),
    Row("type1", 5, I, SO, "", "type of source to step"),
    Row("type2", 10, I, SO, "", "type of source to step"),
    Row("graph", 101, F, A, "TRUE", "Show Graph (T/F)?"),
    Row("table", 102, F, A, "FALSE", "Show Table (T/F)?"),
};

// Keeps the keywords, ids and order of kDc, and differs in leaving the first level's start, stop
// and step without default text. A change to an id or to the order in one table belongs in the
// other too.
inline constexpr AnalysisParamRow kQvDc[] = {
    Row("name1", 4, D, AS, "", kSweepName),
    Row("start1", 1, R, AS, "", "starting voltage/current"),
    Row("stop1", 2, R, AS, "", "ending voltage/current"),
    Row("step1", 3, R, AS, "", "voltage/current step"),
    Row("name2", 9, D, AS, "", "name of source to step"),
    Row("start2", 6, R, AS, "", "starting voltage/current"),
    Row("stop2", 7, R, AS, "", "ending voltage/current"),
    Row("step2", 8, R, AS, "", "voltage/current step"),
    Row("type1", 5, I, SO, "", "type of source to step"),
    Row("type2", 10, I, SO, "", "type of source to step"),
    Row("graph", 101, F, A, "TRUE", "Show Graph (T/F)?"),
    Row("table", 102, F, A, "FALSE", "Show Table (T/F)?"),
};

// TransferFunctionLine takes the output from outsrc (3) when that has text and otherwise from the
// node pair 1 and 2, then adds the input source (4).
inline constexpr AnalysisParamRow kTf[] = {
    Row("outpos", 1, N, AS, "", "Positive output node"),
    Row("outneg", 2, N, AS, "", "Negative output node"),
    Row("outname", 5, S, AS, "", "Name of output variable"),
    Row("outsrc", 3, D, AS, "", "Output source"),
    Row("insrc", 4, D, AS, "", "Input source"),
};

// Serves both sensitivity lines. The output is outname (5) when it has text, else the node pair 2
// and 3. The AC form needs all of 12, 27, 10 and 11 (count, step type, start, stop) or none of
// them, and DcSensitivityLine sets the dc flag (16) itself. The ids do not follow the row order,
// so look entries up by id and not by position.
inline constexpr AnalysisParamRow kSens[] = {
    Row("outpos", 2, N, AS, "", "output positive node"),
    Row("outneg", 3, N, AS, "", "output negative node"),
    Row("outsrc", 4, D, AS, "", "output current"),
    Row("outname", 5, S, AS, "", "Name of output variable"),
    Row("start", 10, R, AS, "1k", "starting frequency"),
    Row("stop", 11, R, AS, "1Meg", "ending frequency"),
    Row("numsteps", 12, I, AS, "20", "number of frequencies"),
    Row("step_by", 27, C, AS, "dec", "step by decades, octaves, or linearly"),
    Row("stepsize", 32, R, AS, "1000", "step interval (for linear)"),
    Row("dec", 13, F, SO, "", "step by decades"),
    Row("oct", 14, F, SO, "", "step by octaves"),
    Row("lin", 15, F, SO, "", "step linearly"),
    Row("dc", 16, F, AS, "", "analysis at DC"),
    Row("mag", 29, F, AS, "", "true for db"),
    Row("ph", 28, F, AS, "", "true for degrees"),
};

// NetworkAnalysisAcLine uses four of these: step type 11, count 12, start 5 and stop 6. The same
// four quantities have ids 7, 6, 4 and 5 in kAc, so the two line builders cannot share their
// numbers.
inline constexpr AnalysisParamRow kNa[] = {
    Row("nodePos1", 1, N, AS, "", "node 1 (positive)"),
    Row("nodePos2", 2, N, AS, "", "node 2 (positive)"),
    Row("nodeRef1", 3, N, AS, "", "node 1 (reference)"),
    Row("nodeRef2", 4, N, AS, "", "node 2 (reference)"),
    Row("use2", 15, F, AS, "", "use as 2-port?"),
    Row("dec", 8, F, SO, "", "step by decades"),
    Row("oct", 9, F, SO, "", "step by octaves"),
    Row("lin", 10, F, SO, "", "step linearly"),
    Row("step_by", 11, C, AS, "dec", "step by decades, octaves, or linearly"),
    Row("start", 5, R, AS, "1k", "starting frequency"),
    Row("stop", 6, R, AS, "1meg", "ending frequency"),
    Row("numsteps", 12, I, AS, "20", "number of frequencies"),
    Row("stepsize", 13, R, AS, "1", "step interval (for linear)"),
    Row("paramType", 16, S, AS, "0", "parameter type"),
    Row("graphType", 17, S, AS, "0", "graph type"),
    Row("Z0", 18, R, AS, "50", "Reference Impedance"),
    Row("mode", 19, S, AS, "small-signal", "analysis mode"),
    Row("use_DB", 20, F, AS, "TRUE", "DB for probes?  false -> mag"),
    Row("use_Degrees", 21, F, AS, "TRUE", "Degrees for probes?  false -> rad."),
    Row("use_Source1", 24, F, AS, "TRUE", "use source for first port?"),
    Row("use_Source2", 25, F, AS, "TRUE", "use source for second port?"),
    Row("source1", 22, S, AS, "", "1st source"),
    Row("source2", 23, S, AS, "", "2nd source"),
};

// AcSweepLine reads 7, 6, 4 and 5: step type, count, start and stop. In SPICE notation "1meg" is a
// million while "1m" is a thousandth, so the suffix must not be shortened. Ids 101 and 102 stand
// for graph and table in every table here that has them.
inline constexpr AnalysisParamRow kAc[] = {
    Row("dec", 1, F, SO, "", "step by decades"),
    Row("oct", 2, F, SO, "", "step by octaves"),
    Row("lin", 3, F, SO, "", "step linearly"),
    Row("step_by", 7, C, AS, "dec", "step by decade, octave, or linear"),
    Row("start", 4, R, AS, "1k", "starting frequency"),
    Row("stop", 5, R, AS, "1meg", "ending frequency"),
    Row("numsteps", 6, I, AS, "20", "number of frequencies"),
    Row("stepsize", 17, R, AS, "1000", "step interval (for linear)"),
    Row("use_DB", 8, F, AS, "TRUE", "DB for probes?  false -> mag"),
    Row("use_Degrees", 9, F, AS, "TRUE", "Degrees for probes?  false -> rad."),
    Row("graph", 101, F, AS, "TRUE", "Show Graph (T/F)?"),
    Row("table", 102, F, AS, "FALSE", "Show Table (T/F)?"),
    Row("phase_right", 14, F, AS, "TRUE", "Phase on right axis (T/F)?"),
};

// Ids 1 to 9 mean the same as in kAc, which lets LargeSignalAcLine write the frequency part from
// the same numbers as AcSweepLine. It then adds source (13) and amplitude (12).
inline constexpr AnalysisParamRow kLargeAc[] = {
    Row("dec", 1, F, SO, "", "step by decades"),
    Row("oct", 2, F, SO, "", "step by octaves"),
    Row("lin", 3, F, SO, "", "step linearly"),
    Row("step_by", 7, C, AS, "dec", "step by decade, octave, or linear"),
    Row("start", 4, R, AS, "1k", "starting frequency"),
    Row("stop", 5, R, AS, "1meg", "ending frequency"),
    Row("numsteps", 6, I, AS, "20", "number of frequencies"),
    Row("use_DB", 8, F, AS, "TRUE", "DB for probes?  false -> mag"),
    Row("use_Degrees", 9, F, AS, "TRUE", "Degrees for probes?  false -> rad."),
    Row("graph", 101, F, A, "TRUE", "Show Graph (T/F)?"),
    Row("table", 102, F, A, "FALSE", "Show Table (T/F)?"),
    Row("source", 13, S, AS, "", "source name"),
    Row("amplitude", 12, R, AS, "1", "source amplitude"),
};

// Output nodes 1 and 2 are strings here, not nodes as in kSens and kTf. The step type sits at id
// 11 because 7 is taken by ptspersum, which is declared as an integer but is read as a count or as
// a yes/no choice, depending on LineRules.
inline constexpr AnalysisParamRow kNoise[] = {
    Row("output", 1, S, AS, "", "output noise summation node"),
    Row("outputref", 2, S, AS, "", "output noise reference node"),
    Row("input", 3, S, AS, "", "input noise source"),
    Row("step_by", 11, C, AS, "dec", "step by decades, octaves, or linearly"),
    Row("dec", 8, F, SO, "", "step by decades"),
    Row("oct", 9, F, SO, "", "step by octaves"),
    Row("lin", 10, F, SO, "", "step linearly"),
    Row("numsteps", 6, I, AS, "20", "number of frequencies"),
    Row("stepsize", 12, R, AS, "1000", "step interval (for linear)"),
    Row("start", 4, R, AS, "1k", "starting frequency"),
    Row("stop", 5, R, AS, "1Meg", "ending frequency"),
    Row("ptspersum", 7, I, AS, "", "frequency points per summary report"),
};

// Start, stop and count keep the ids of kAc, but the step type moves to 8 since 7 holds the
// optional frequency ratio.
inline constexpr AnalysisParamRow kDisto[] = {
    Row("start", 4, R, AS, "1k", "starting frequency"),
    Row("stop", 5, R, AS, "1Meg", "ending frequency"),
    Row("numsteps", 6, I, AS, "20", "number of frequencies"),
    Row("step_by", 8, C, AS, "dec", "step by decades, octaves, or linearly"),
    Row("stepsize", 9, R, AS, "1000", "step interval (for linear)"),
    Row("dec", 1, F, SO, "", "step by decades"),
    Row("oct", 2, F, SO, "", "step by octaves"),
    Row("lin", 3, F, SO, "", "step linearly"),
    Row("f2overf1", 7, R, AS, "", "ratio of F2 to F1"),
};

// The positive input node has id 2 and its reference id 1, so PoleZeroLine writes 2, 1, 3, 4 to
// put the positive node first in each pair. Flags 5 and 6 choose the transfer type, and 7 to 9
// choose what is computed.
inline constexpr AnalysisParamRow kPz[] = {
    Row("nodeg", 2, N, AS, "", "input node (positive)"),
    Row("nodei", 1, N, AS, "", "input node (reference)"),
    Row("nodej", 3, N, AS, "", "output node (positive)"),
    Row("nodek", 4, N, AS, "", "output node (reference)"),
    Row("vol", 5, F, AS, "", "output voltage / input voltage"),
    Row("cur", 6, F, AS, "", "output voltage / input current"),
    Row("pol", 7, F, AS, "", "poles only"),
    Row("zer", 8, F, AS, "", "zeros only"),
    Row("pz", 9, F, AS, "", "poles & zeros"),
};

// TransientLine writes these in the order step, stop, start, maximum, which is not the row order.
// The default stop of 1m with a step of 10u gives 100 steps.
inline constexpr AnalysisParamRow kTran[] = {
    Row("tstart", 1, R, AS, "0", "starting time"),
    Row("tstop", 2, R, AS, "1m", "ending time"),
    Row("tstep", 3, R, AS, "10u", "time step"),
    Row("tmax", 4, R, AS, "1u", "maximum time step"),
    Row("uic", 5, F, AS, "TRUE", "use initial conditions (T/F)?"),
    Row("linearize", 6, F, AS, "FALSE", "linearize results (T/F)?"),
    Row("graph", 101, F, AS, "TRUE", "Show Graph (T/F)?"),
    Row("table", 102, F, AS, "FALSE", "Show Table (T/F)?"),
    Row("fourier", 9, F, AS, "FALSE", "Show fourier (T/F)?"),
};

// The frequency is the one entry in this header that passes a unit. FourierLine prefers output (2)
// and falls back to the nodes 3 and 4.
inline constexpr AnalysisParamRow kFour[] = {
    Row("freq", 1, R, AS, "1K", "fundamental frequency", "Hz"),
    Row("output", 2, S, AS, "", "output value"),
    Row("outpos", 3, S, AS, "", "output positive node"),
    Row("outneg", 4, S, AS, "", "output reference node"),
};

// ListLine writes the single list entry, id 1, straight after the name. The next two tables have
// the same shape and need the same id.
inline constexpr AnalysisParamRow kShow[] = {
    Row("list", 1, S, AS, "", "list of device parameters to display (ALL)"),
};

inline constexpr AnalysisParamRow kShowMod[] = {
    Row("list", 1, S, AS, "", "list of model parameters to display (ALL)"),
};

inline constexpr AnalysisParamRow kLinearize[] = {
    Row("list", 1, S, AS, "", "list of outputs to linearize (ALL)"),
};

// Description shared by the four point counts of kMc. Each kind of run has its own count: 51 for
// op, 52 for dc, 53 for ac and 1 for tran, and the matching MonteCarlo line refuses to be written
// without it.
inline constexpr std::string_view kMcPoints = "name of device or temp";

// Three graph and three table entries share ids 101 and 102: a look-up by id finds the first
// of them, a flag reading by id the last.
inline constexpr AnalysisParamRow kMc[] = {
    Row("npoints_OP", 51, I, AS, "5", kMcPoints),
    Row("npoints_DC", 52, I, AS, "5", kMcPoints),
    Row("npoints_AC", 53, I, AS, "5", kMcPoints),
    Row("npoints_Tran", 1, I, AS, "5", kMcPoints),
    Row("ac", 2, F, SO, "", "ac monte carlo analysis?"),
    Row("dc", 3, F, SO, "", "dc monte carlo analysis?"),
    Row("op", 4, F, SO, "", "operating point monte carlo analysis?"),
    Row("tran", 5, F, SO, "", "transient monte carlo analysis?"),
    Row("outvar", 6, R, AS, "", "starting value"),
    Row("function", 7, R, AS, "", "collating function"),
    Row("tstart", 11, R, AS, "", "starting time"),
    Row("tstop", 12, R, AS, "", "ending time"),
    Row("tstep", 13, R, AS, "", "time step"),
    Row("tmax", 14, R, AS, "", "maximum time step"),
    Row("uic", 15, F, AS, "TRUE", "use initial conditions"),
    Row("name", 24, D, AS, "", kSweepName),
    Row("property", 26, D, AS, "", kSweepName),
    Row("dcstart", 21, R, AS, "", "dc start"),
    Row("dcstop", 22, R, AS, "", "ending dc value"),
    Row("dcstep", 23, R, AS, "", "dc step"),
    Row("dec", 31, F, SO, "TRUE", "step by decades"),
    Row("oct", 32, F, SO, "", "step by octaves"),
    Row("lin", 33, F, SO, "", "step linearly"),
    Row("step_by", 37, C, AS, "DEC", "step by decade, octave, or linear"),
    Row("acstart", 34, R, AS, "", "starting frequency"),
    Row("acstop", 35, R, AS, "", "ending frequency"),
    Row("acnumsteps", 36, I, AS, "", "number of frequencies"),
    Row("use_DB", 38, F, AS, "TRUE", "DB for probes?  false -> mag"),
    Row("use_Degrees", 39, F, AS, "TRUE", "Degrees for probes?  false -> rad."),
    Row("ac_graph", 101, F, A, "TRUE", "Show Graph (T/F)?"),
    Row("ac_table", 102, F, A, "FALSE", "Show Table (T/F)?"),
    Row("dc_graph", 101, F, A, "TRUE", "Show Graph (T/F)?"),
    Row("dc_table", 102, F, A, "FALSE", "Show Table (T/F)?"),
    Row("tran_graph", 101, F, A, "TRUE", "Show Graph (T/F)?"),
    Row("tran_table", 102, F, A, "FALSE", "Show Table (T/F)?"),
};

// Ids 1 to 4 describe the outer sweep and 5 to 8 the transient run inside it. The property has id
// 13 although it follows the device, and SteppedTransientLine joins the two as device.property.
inline constexpr AnalysisParamRow kStepTran[] = {
    Row("device", 1, D, AS, "", "name of device or temp"),
    Row("property", 13, D, AS, "", "name of property to step"),
    Row("start", 2, R, AS, "", "starting value"),
    Row("stop", 3, R, AS, "", "ending value"),
    Row("step", 4, R, AS, "", "value step"),
    Row("tstart", 5, R, AS, "", "starting time"),
    Row("tstop", 6, R, AS, "", "ending time"),
    Row("tstep", 7, R, AS, "", "time step"),
    Row("tmax", 8, R, AS, "", "maximum time step"),
    Row("uic", 9, F, AS, "TRUE", "use initial conditions (T/F)?"),
    Row("linearize", 10, F, A, "FALSE", "linearize results (T/F)?"),
    Row("graph", 101, F, A, "TRUE", "Show Graph (T/F)?"),
    Row("table", 102, F, A, "FALSE", "Show Table (T/F)?"),
};

// Here the property has id 2, so the sweep's start, stop and step are 3 to 5, one higher than in
// kStepTran. The default step type "Decade" is cut to "Dec" when the line is written.
inline constexpr AnalysisParamRow kStepAc[] = {
    Row("device", 1, D, AS, "", "name of device or temp"),
    Row("property", 2, D, AS, "", "name of property to step"),
    Row("start", 3, R, AS, "", "starting value"),
    Row("stop", 4, R, AS, "", "ending value"),
    Row("step", 5, R, AS, "", "value step"),
    Row("ac_start", 14, R, AS, "", "starting frequency"),
    Row("ac_stop", 15, R, AS, "", "ending frequency"),
    Row("ac_numsteps", 16, I, AS, "", "number of frequencies"),
    Row("dec", 11, F, SO, "TRUE", "step by decades"),
    Row("oct", 12, F, SO, "FALSE", "step by octaves"),
    Row("lin", 13, F, SO, "FALSE", "step linearly"),
    Row("step_by", 17, C, AS, "Decade", "step by decade, octave, or linear"),
    Row("use_DB", 18, F, AS, "TRUE", "DB for probes?  false -> mag"),
    Row("use_Degrees", 19, F, AS, "TRUE", "Degrees for probes?  false -> rad."),
    Row("graph", 101, F, A, "TRUE", "Show Graph (T/F)?"),
    Row("table", 102, F, A, "FALSE", "Show Table (T/F)?"),
};

// These tables are named constants at namespace scope because a constexpr descriptor can point
// only at objects with static storage; a temporary table would not compile. A new row list needs
// its table here and a descriptor below.
inline constexpr auto kDcTable = SplitRows(kDc);
inline constexpr auto kQvDcTable = SplitRows(kQvDc);
inline constexpr auto kTfTable = SplitRows(kTf);
inline constexpr auto kSensTable = SplitRows(kSens);
inline constexpr auto kNaTable = SplitRows(kNa);
inline constexpr auto kAcTable = SplitRows(kAc);
inline constexpr auto kLargeAcTable = SplitRows(kLargeAc);
inline constexpr auto kNoiseTable = SplitRows(kNoise);
inline constexpr auto kDistoTable = SplitRows(kDisto);
inline constexpr auto kPzTable = SplitRows(kPz);
inline constexpr auto kTranTable = SplitRows(kTran);
inline constexpr auto kFourTable = SplitRows(kFour);
inline constexpr auto kShowTable = SplitRows(kShow);
inline constexpr auto kShowModTable = SplitRows(kShowMod);
inline constexpr auto kLinearizeTable = SplitRows(kLinearize);
inline constexpr auto kMcTable = SplitRows(kMc);
inline constexpr auto kStepTranTable = SplitRows(kStepTran);
inline constexpr auto kStepAcTable = SplitRows(kStepAc);
}  // namespace analysis_rows

// Being inline, each descriptor is a single object in the whole program, so its address equals the
// pointer that FindAnalysisDescriptor answers for its name.
inline constexpr AnalysisDescriptor kDcDescriptor =
    MakeDescriptor("DC", "D.C. Transfer curve analysis", analysis_rows::kDcTable);
inline constexpr AnalysisDescriptor kQvDcDescriptor = MakeDescriptor(
    "*QV*DC", "D.C. Parameter-based Transfer curve analysis", analysis_rows::kQvDcTable);
inline constexpr AnalysisDescriptor kTfDescriptor =
    MakeDescriptor("TF", "transfer function analysis", analysis_rows::kTfTable);
inline constexpr AnalysisDescriptor kSensDescriptor =
    MakeDescriptor("SENS", "Sensitivity analysis", analysis_rows::kSensTable);
// Written out by hand because the operating point has no parameters and C++ allows no empty row
// array. With a count of 0 the loops over entries never touch the null pointers: ValueCount gives
// 0 and each look-up gives -1.
inline constexpr AnalysisDescriptor kOpDescriptor{"OP", "D.C. Operating point analysis", 0, nullptr,
                                                  nullptr};
inline constexpr AnalysisDescriptor kNaDescriptor =
    MakeDescriptor("NA", "Network Analysis", analysis_rows::kNaTable);
inline constexpr AnalysisDescriptor kAcDescriptor =
    MakeDescriptor("AC", "A.C. Small signal analysis", analysis_rows::kAcTable);
// The name is also the word after the dot in lines that begin with the analysis name, in this
// exact case: this one gives ".LargeAC ".
inline constexpr AnalysisDescriptor kLargeAcDescriptor =
    MakeDescriptor("LargeAC", "A.C. analysis (large signal)", analysis_rows::kLargeAcTable);
inline constexpr AnalysisDescriptor kNoiseDescriptor =
    MakeDescriptor("NOISE", "Noise analysis", analysis_rows::kNoiseTable);
inline constexpr AnalysisDescriptor kDistoDescriptor =
    MakeDescriptor("DISTO", "Small signal distortion analysis", analysis_rows::kDistoTable);
inline constexpr AnalysisDescriptor kPzDescriptor =
    MakeDescriptor("PZ", "pole-zero analysis", analysis_rows::kPzTable);
inline constexpr AnalysisDescriptor kTranDescriptor =
    MakeDescriptor("TRAN", "Transient analysis", analysis_rows::kTranTable);
inline constexpr AnalysisDescriptor kFourDescriptor =
    MakeDescriptor("FOUR", "Fourier analysis", analysis_rows::kFourTable);
inline constexpr AnalysisDescriptor kShowDescriptor =
    MakeDescriptor("SHOW", "device parameter results", analysis_rows::kShowTable);
inline constexpr AnalysisDescriptor kShowModDescriptor =
    MakeDescriptor("SHOWMOD", "model parameter results", analysis_rows::kShowModTable);
inline constexpr AnalysisDescriptor kLinearizeDescriptor =
    MakeDescriptor("LINEARIZE", "Linearized Transient Results", analysis_rows::kLinearizeTable);
inline constexpr AnalysisDescriptor kMcDescriptor =
    MakeDescriptor("MC", "Monte Carlo Results", analysis_rows::kMcTable);
inline constexpr AnalysisDescriptor kStepTranDescriptor =
    MakeDescriptor("steptran", "Parameterized Transient analysis", analysis_rows::kStepTranTable);
inline constexpr AnalysisDescriptor kStepAcDescriptor =
    MakeDescriptor("stepAC", "Stepped AC Analysis", analysis_rows::kStepAcTable);

// The nineteen descriptors in table order (DC first, stepAC last).
std::span<const AnalysisDescriptor* const> AnalysisDescriptors();
// The descriptor of that name (exact case: "SENS" and "sens" would be different tables), or
// null.
const AnalysisDescriptor* FindAnalysisDescriptor(std::string_view name);

}  // namespace common
