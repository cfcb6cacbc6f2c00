/*
 * Builds constant descriptors for six analyses. For five of them a short list of edits, matched to
 * rows by keyword, is applied to the shared rows with EditRows, the result goes through SplitRows,
 * and MakeDescriptor joins it to a title and the shared description. Network analysis skips the
 * editing step because its rows are written out in full. Everything is constexpr, so the work is
 * done at compile time and nothing depends on start-up order.
 */
#pragma once
// The schematic control's analysis descriptors: the shared tables except for a few rows, and
// a network analysis table of its own.
#include "common/AnalysisTables.h"

namespace skemora {

namespace control_rows {
using common::AnalysisParamRow;
using common::RowChange;
using common::RowEdit;
using common::SplitRows;
using namespace common::analysis_rows;

// The keyword must be spelled as in the shared table, since it is the only link between an edit
// and its row.
inline constexpr RowEdit kTranEdits[] = {{"fourier", RowChange::Drop}};
inline constexpr RowEdit kAcEdits[] = {{"stepsize", RowChange::Drop},
                                       {"phase_right", RowChange::Drop},
                                       {"graph", RowChange::AskOnly},
                                       {"table", RowChange::AskOnly}};
// Noise and distortion keep a default only for the sweep type.
inline constexpr RowEdit kSweepEdits[] = {{"stepsize", RowChange::Drop},
                                          {"start", RowChange::NoDefault},
                                          {"stop", RowChange::NoDefault},
                                          {"numsteps", RowChange::NoDefault}};
// Goes one step further than the sweep edits: step_by loses its default as well, so here not even
// the sweep type has one.
inline constexpr RowEdit kSensEdits[] = {{"stepsize", RowChange::Drop},
                                         {"start", RowChange::NoDefault},
                                         {"stop", RowChange::NoDefault},
                                         {"numsteps", RowChange::NoDefault},
                                         {"step_by", RowChange::NoDefault}};

// The numbers are not in row order: step_by is 7 but stands before start with 4, and graph and
// table, 10 and 11, come last. Each of 1 to 14 is used once, so a row can be moved without
// renumbering, and a new row needs an unused number. The dec, oct and lin rows have empty
// defaults; the choice between them is preset by "dec" in step_by.
inline constexpr AnalysisParamRow kNaRows[] = {
    Row("dec", 1, F, SO, "", "step by decades"),
    Row("oct", 2, F, SO, "", "step by octaves"),
    Row("lin", 3, F, SO, "", "step linearly"),
    Row("step_by", 7, C, AS, "dec", "step by decade, octave, or linear"),
    Row("start", 4, R, AS, "1k", "starting frequency"),
    Row("stop", 5, R, AS, "1meg", "ending frequency"),
    Row("numsteps", 6, I, AS, "20", "number of frequencies"),
    Row("results_mode", 12, I, AS, "0", "S, H, Z or Y"),
    Row("graph_type", 13, I, AS, "0", "graph amplitude, phase,or smith chart or polar"),
    Row("use_DB", 8, F, AS, "TRUE", "DB for probes?  false -> mag"),
    Row("use_Degrees", 9, F, AS, "TRUE", "Degrees for probes?  false -> rad."),
    Row("Z0", 14, R, AS, "50", "Reference Impedance"),
    Row("graph", 10, F, A, "TRUE", "Show Graph (T/F)?"),
    Row("table", 11, F, A, "FALSE", "Show Table (T/F)?"),
};

inline constexpr auto kTranTable = SplitRows(common::EditRows<8>(kTran, kTranEdits));
inline constexpr auto kAcTable = SplitRows(common::EditRows<11>(kAc, kAcEdits));
// Noise and distortion share one edit list, so a change to kSweepEdits reaches both tables.
inline constexpr auto kNoiseTable = SplitRows(common::EditRows<11>(kNoise, kSweepEdits));
inline constexpr auto kDistoTable = SplitRows(common::EditRows<8>(kDisto, kSweepEdits));
inline constexpr auto kSensTable = SplitRows(common::EditRows<14>(kSens, kSensEdits));
inline constexpr auto kNaTable = SplitRows(kNaRows);
}  // namespace control_rows

inline constexpr common::AnalysisDescriptor kControlTranDescriptor =
    common::MakeDescriptor("TRAN", common::kTranDescriptor.description, control_rows::kTranTable);
inline constexpr common::AnalysisDescriptor kControlAcDescriptor =
    common::MakeDescriptor("AC", common::kAcDescriptor.description, control_rows::kAcTable);
inline constexpr common::AnalysisDescriptor kControlNoiseDescriptor = common::MakeDescriptor(
    "NOISE", common::kNoiseDescriptor.description, control_rows::kNoiseTable);
inline constexpr common::AnalysisDescriptor kControlDistoDescriptor = common::MakeDescriptor(
    "DISTO", common::kDistoDescriptor.description, control_rows::kDistoTable);
inline constexpr common::AnalysisDescriptor kControlSensDescriptor =
    common::MakeDescriptor("SENS", common::kSensDescriptor.description, control_rows::kSensTable);
// Only the description comes from the shared descriptor; its rows are not used.
inline constexpr common::AnalysisDescriptor kControlNaDescriptor =
    common::MakeDescriptor("NA", common::kNaDescriptor.description, control_rows::kNaTable);

}  // namespace skemora
