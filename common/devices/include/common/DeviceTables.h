/*
 * Holds the fixed facts about devices as constant arrays: terminal names by node position, and
 * parameter rows built through one small helper. Both kinds convert to the spans a DeviceRecord
 * carries, so a record points at these arrays and does not copy them. The row order of a parameter
 * table is itself data: the slot of a stored value is the rank of its row among the settable rows,
 * which is what CountSettable and NthSettable work out. Inserting, moving or re-flagging a row
 * therefore shifts the values behind it. FindKeyword returns a row position, which equals the
 * value slot only while every earlier row is settable.
 */
#pragma once
// The terminal names (in SPICE node order) and instance-parameter tables of the devices, one
// array per device, compile-time data so that a deliverable whose record differs in a row can
// derive its own (DeviceParams.h). Each entry: keyword, identifier, flags, unit, default.
//
// Arrays are shared where devices share them: the MOS levels 1 to 3 and 6 use kMosParams, the
// non-linear resistor, capacitor and inductor the terminals of their linear counterparts.
// Devices without instance parameters (ground, meters, probes, instruments) have no table.
#include <string_view>

#include "common/DeviceParams.h"

namespace common::device_tables {

// Builds one table row, so that rows can stop after the last field they need; omitted texts become
// empty views. The views own nothing, so the arguments must outlive the table, as string literals
// do. Flags are stored unchecked. For example 0x23004 is 0x20000 + 0x2000 + 0x1000 + 0x4: a main
// value that can be set and reported, of type real. 0x13004 also has the set bit, but its alias
// bit 0x10000 makes IsSettable false, so that row gets no value slot.
constexpr DeviceParam P(std::string_view keyword, int id, std::uint32_t flags,
                        std::string_view unit = {}, std::string_view defaultText = {},
                        std::string_view description = {}) {
  // The braces fill DeviceParam by position, so this list must follow the order in which its
  // members are declared. Unit, default and description have the same type, so exchanging two of
  // those members would still compile and would silently put the texts in the wrong fields.
  return {keyword, id, flags, unit, defaultText, description};
}

// Index 0 is the positive node. Of the 42 rows in kVsourceParams 33 are settable. Among them sine
// and sin share identifier 6 but neither has the alias bit, so each takes a slot of its own; an
// identifier alone does not tell the two apart.
inline constexpr std::string_view kVsourceTerminals[] = {"V+", "V-"};
// A single name still has to be an array, because TerminalNames is a span over an array; its size
// of 1 is the terminal count.
inline constexpr std::string_view kGroundTerminals[] = {"Gnd"};
// The resistor shows that slots follow rows and not identifiers: its settable rows are resistance,
// temp, l and w, with identifiers 1, 8, 3 and 2. A list of four values read in identifier order
// would take the width for the temperature.
inline constexpr std::string_view kResistorTerminals[] = {"R+", "R-"};
// The settable rows of kCapacitorParams are its first four, capacitance, ic, w and l, so here
// slot, row position and identifier minus one agree. The default "1m" is text with a scale suffix
// (SPICE reads m as milli), apart from the unit "Farad".
inline constexpr std::string_view kCapacitorTerminals[] = {"C+", "C-"};
// Anode first, as on a SPICE D line. Four rows of kDiodeParams are settable: off, temp, ic and
// area. The rows id and c share identifier 4, with c marked as the alias; neither has the set bit,
// so they only name a result.
inline constexpr std::string_view kDiodeTerminals[] = {"D+", "D-"};
// The same two names recur for other two-pin instruments below. Each has its own array, so
// renaming the pins of one leaves the others as they are.
inline constexpr std::string_view kVoltmeterTerminals[] = {"M+", "M-"};
// The polarity fixes the sign of a reading: in SPICE a current counts as positive when it enters
// at the first node, so exchanging the names would turn the sign round for the user.
inline constexpr std::string_view kAmmeterTerminals[] = {"M+", "M-"};
// SPICE drives the current from the first node through the source to the second. The identifiers
// in kIsourceParams are not those of kVsourceParams: acmag is 2 here and 3 there, and ac is 4 here
// and 2 there, so a stored number can be read only with the table of its own device. The spelling
// acphase also differs from ACPhase; FindKeyword ignores that, while the compile-time edits
// compare exactly.
inline constexpr std::string_view kIsourceTerminals[] = {"I+", "I-"};
// The order matters for coupling too, since SPICE takes the first node of an inductor as its
// dotted end. Only inductance and ic are settable; volt and current are alias rows for the results
// v and i.
inline constexpr std::string_view kInductorTerminals[] = {"L+", "L-"};
// Both ends of the first winding come before those of the second. In kMutualParams the alias
// coefficient sits at row 1, so the settable rows are 0, 2 and 3: NthSettable with n = 1 gives 2,
// inductor1. A lookup of coefficient gives row 1, and its value is found through the shared
// identifier 401, in slot 0.
inline constexpr std::string_view kMutualTerminals[] = {"L1+", "L1-", "L2+", "L2-"};
// The output pair comes first, then the controlling pair, which matches the rows pos_node,
// neg_node, cont_p_node and cont_n_node (identifiers 3 to 6). Those rows are report-only; the
// settable ones are gain and ic.
inline constexpr std::string_view kVccsTerminals[] = {"V+", "V-", "VC+", "VC-"};
// Same layout as the VCCS, but the tables cannot be exchanged: ic has identifier 7 here and 2 in
// kVccsParams, while 2 in kVcvsParams is pos_node.
inline constexpr std::string_view kVcvsTerminals[] = {"V+", "V-", "VC+", "VC-"};
// Only the output pair has pins. The controlling current is not wired but named, through the
// settable row control, whose type bit 0x40 marks the name of another device. Renaming that other
// device therefore affects this value, though no node changes.
inline constexpr std::string_view kCccsTerminals[] = {"F+", "F-"};
// As with the CCCS, the input is the control row and not a pin pair. The result identifiers differ
// between the two tables: i is 8 here and 7 in kCccsParams.
inline constexpr std::string_view kCcvsTerminals[] = {"H+", "H-"};
// The order is that of a SPICE Q line, where the substrate comes last because it may be left out.
// kBjtParams has two rows with the keyword ic: the settable initial-condition vector at row 4 and
// the reported result with identifier 211. FindKeyword returns the first, while a compile-time
// edit of ic changes both. The settable temp is the last row, 46, so it fills slot 5, the sixth
// value.
inline constexpr std::string_view kBjtTerminals[] = {"collector", "base", "emitter", "substrate"};
// The indexes 0 to 3 are the node positions of a SPICE M line. Settable rows in kMosParams are
// interleaved with results: l to ps fill rows 0 to 5, then come eleven report-only rows, so slot
// 6, nrd, is row 17. There are 14 settable rows in all, and the other 63 take no slot.
inline constexpr std::string_view kMosTerminals[] = {"Drain", "Gate", "Source", "Bulk"};
// The two supply pins follow the signal pins, so indexes 0 to 2 mean the same here as in
// kOpamp3Terminals. All 19 rows of kOpampParams are settable, so slot equals row.
inline constexpr std::string_view kOpampTerminals[] = {"+IN", "-IN", "OUT", "+VS", "-VS"};
// There is no bulk pin, so code that walks MOS nodes by index must not read index 3 here. The
// keywords ic-vds and ic-vgs contain hyphens, unlike icvds and icvgs of the MES and MOS tables,
// and an edit or lookup must spell them so.
inline constexpr std::string_view kJfetTerminals[] = {"Drain", "Gate", "Source"};
// Pins agree with the JFET, but the table does not: the off row of kMesParams has no set bit, so a
// MES holds three values (area, icvds, icvgs) where a JFET holds six.
inline constexpr std::string_view kMesTerminals[] = {"Drain", "Gate", "Source"};
// Closed and open are two separate flag rows, on and off, and not two states of one. In this table
// pos_node and neg_node also have the set bit, which the same rows of kCSwitchParams lack, so a
// switch holds four values: on, off, pos_node and neg_node.
inline constexpr std::string_view kSwitchTerminals[] = {"S+", "S-"};
// The controlling source is named by the control row (type 0x40) and so has no pins. That name is
// slot 0, followed by on and off, which makes three settable rows out of seven.
inline constexpr std::string_view kCSwitchTerminals[] = {"W+", "W-"};
// Port 1 as a pair, then port 2. None of the eight rows of kLtraParams has the set bit, so
// CountSettable gives 0 and NthSettable gives -1 for n = 0: a non-empty table does not imply
// stored values.
inline constexpr std::string_view kLtraTerminals[] = {"P1+", "P1-", "P2+", "P2-"};
// Pins match those of the LTRA, but five rows of kTranlineParams are settable: z0, f, td, nl and
// ic. The alias zo at row 1 is skipped, so slot 1 is row 2, f. Giving zo a flag word without
// 0x10000 would push the values of f, td, nl and ic one slot on.
inline constexpr std::string_view kTranlineTerminals[] = {"P1+", "P1-", "P2+", "P2-"};
// The keywords i and v each occur twice in kAsrcParams: first as a settable string, then as a
// reported real. Row order makes FindKeyword return the settable one. WithFlags on i or v would
// write the same flags to both rows and so erase that distinction.
inline constexpr std::string_view kAsrcTerminals[] = {"src+", "src-"};
// The third pin is the common reference of the line, matching the rows pos_node, neg_node and gnd
// with identifiers 3, 4 and 5. The number of lumps, n, has the type bit for a real, although it is
// a count.
inline constexpr std::string_view kUrcTerminals[] = {"P1", "P2", "Ref"};
// One pin, so there is no second node to measure against in the record itself.
inline constexpr std::string_view kProbeTerminals[] = {"pin"};
// kMarkerParams has six settable flags, and value is report-only. Default texts for flags are
// spelled F and T here, f and t for the graph probe and PortN, and TRUE and FALSE for APPL, so
// code that reads them has to accept each form.
inline constexpr std::string_view kMarkerTerminals[] = {"M"};
// The coefficient rows of kZffmParams are strings holding numbers separated by spaces. Its freq is
// a string as well, with default "1K", whereas Freq in the APPL and noise tables is a real.
inline constexpr std::string_view kZffmTerminals[] = {"+IN", "-IN"};
// The three rows of kPeakParams are settable reals with default 1, so slot equals row here.
inline constexpr std::string_view kPeakTerminals[] = {"IN", "OUT"};
// One input, then four outputs. The choices SIMPLE, LAGLEAD, ACTIVE and IDEAL are four independent
// flags of which only SIMPLE defaults to TRUE. Nothing in the table makes them exclusive, so an
// edit that turns another one on by default leaves SIMPLE on unless that row is edited too.
inline constexpr std::string_view kApplTerminals[] = {"IN", "PDOUT", "LFOUT", "TFOUT", "SFOUT"};
// The reference is a pin of its own, placed after input and output, unlike PEAK, SAMPLE and
// SCHMITT, which list two pins only. Code that shares handling between them has to go by the size
// of the array.
inline constexpr std::string_view kCffmTerminals[] = {"IN", "OUT", "Gnd"};
// The two periods in kSampleParams are separate rows with different defaults, SAMPLING_PERIOD 1
// and INPUT_PERIOD 2, so an edit has to name the right one.
inline constexpr std::string_view kSampleTerminals[] = {"IN", "OUT"};
// Inversion is a parameter, the flag INVERTING, and not a different pin list, so both forms share
// this array.
inline constexpr std::string_view kSchmittTerminals[] = {"IN", "OUT"};
// The names are bare signs. The value of En is a density, in volts per root hertz, and not an
// amplitude.
inline constexpr std::string_view kVnoiseTerminals[] = {"+", "-"};
// Same pins as the voltage noise source, but the density is the row In, in amperes per root hertz.
// FindKeyword ignores case, so a lookup of "in" finds that row.
inline constexpr std::string_view kAnoiseTerminals[] = {"+", "-"};
// The defaults in kPwlmParams agree with each other: Breaks is 3, and BreaksX and BreaksY each
// list three numbers, "0.25 0.5 0.75". Every compile-time edit changes one keyword, so a different
// number of breaks takes three edits for the defaults to keep matching.
inline constexpr std::string_view kPwlmTerminals[] = {"IN", "OUT", "Gnd"};
// Without supply pins the supply level becomes a parameter: kOpamp3Params repeats the 19 rows of
// kOpampParams and adds vcc, default 15.0, as row 19 with identifier 20. Slots 0 to 18 thus mean
// the same in both tables.
inline constexpr std::string_view kOpamp3Terminals[] = {"+IN", "-IN", "OUT"};
// The spelling is In, not IN as in the model blocks above, so an exact comparison of terminal
// names tells them apart.
inline constexpr std::string_view kDigXProbeTerminals[] = {"In"};
// Input pair, then output pair. Identifiers in kPortNParams start at 2 and the first two rows are
// report-only, so the first stored value, resistance, is slot 0, row 2 and identifier 4: three
// numbers that must not be mixed up.
inline constexpr std::string_view kPortNTerminals[] = {"InPos", "InNeg", "OutPos", "OutNeg"};
// Both pins of port 1 come before those of port 2, the same grouping as in the line and LTRA
// arrays.
inline constexpr std::string_view kNetworkAnalyzerTerminals[] = {"N1+", "N1-", "N2+", "N2-"};
// The first four names are those of kMosTerminals, so MOS indexes stay valid, and Charge is added
// at the end. In kBsim3Params the 11 settable rows come first, so slot equals row for n from 0 to
// 10, and n = 11 gives -1.
inline constexpr std::string_view kBsim3Terminals[] = {"Drain", "Gate", "Source", "Bulk", "Charge"};
// Pins as for BSIM3, but with 23 settable rows, again all at the front. Identifiers do not carry
// over: ic is 10 here and 13 in kBsim3Params.
inline constexpr std::string_view kBsim4Terminals[] = {"Drain", "Gate", "Source", "Bulk", "Charge"};
// Index 3 is the back gate and not the bulk, and the body is index 4, so code that treats index 3
// as the bulk of a MOS does not fit here. The settable rows of kB3soiParams come in two runs, 0 to
// 9 and 21 to 34, around eleven results: slot 10, bjtoff, is row 21. That gives 24 values in all.
inline constexpr std::string_view kB3soiTerminals[] = {"Drain", "Gate", "Source", "Backgate",
                                                       "Body",  "Temp", "Charge"};
// Pin names as for the voltmeter and ammeter, kept in an array of its own.
inline constexpr std::string_view kDistometerTerminals[] = {"M+", "M-"};
// The input pair comes first and the output pair second; a ratio of output to input depends on
// that order.
inline constexpr std::string_view kFrequencyPlotterTerminals[] = {"IN+", "IN-", "OUT+", "OUT-"};
// Here the M pins belong to a generator and not a meter, so the names alone do not tell what kind
// of device is connected.
inline constexpr std::string_view kFuncGeneratorTerminals[] = {"M+", "M-"};
// Laid out like the frequency plotter, but in lower case; an exact comparison would not treat in+
// and IN+ as equal.
inline constexpr std::string_view kGainMeterTerminals[] = {"in+", "in-", "out+", "out-"};
// Each channel is a full pair, so channel k, counted from 0, starts at index 2k: ChB+ is at 2.
inline constexpr std::string_view kSmallScopeTerminals[] = {"ChA+", "ChA-", "ChB+", "ChB-"};
// The voltage pair precedes the current pair. Reversing either pair alone changes the sign of the
// product of voltage and current; reversing both leaves it as it was.
inline constexpr std::string_view kWattMeterTerminals[] = {"V+", "V-", "I+", "I-"};
// The third pin is the common point of the two outputs. It is spelled GND here and Gnd in the
// ground, CFFM and PWLM arrays.
inline constexpr std::string_view kPowerSupplyTerminals[] = {"V+", "V-", "GND"};
// Named like the resistor pins. Three rows of kFuseParams are settable, the two resistances and
// the threshold; intact has only the report bit, so its state gets no slot even though the row has
// a default text.
inline constexpr std::string_view kFuseTerminals[] = {"R+", "R-"};
// Named like the diode pins, but with a table of its own: I_on is the only settable row, and on is
// a reported state, as intact is for the fuse.
inline constexpr std::string_view kLedTerminals[] = {"D+", "D-"};
// Same four names and channel order as the small scope, in a separate array, so one can gain a
// channel without the other.
inline constexpr std::string_view kTransRecorderTerminals[] = {"ChA+", "ChA-", "ChB+", "ChB-"};
// The single pin has the same name as in kProbeTerminals, but this device has a table as well:
// kGraphProbeParams holds seven settable flags, of which only IsVoltmeter defaults to t.
inline constexpr std::string_view kGraphProbeTerminals[] = {"pin"};

// "Vsource", 42 entries.
inline constexpr DeviceParam kVsourceParams[] = {
    P("dc", 1, 0x23004, {}, {}, "DC value of source"),
    P("acmag", 3, 0xA3004, {}, {}, "AC Magnitude"),
    P("ACPhase", 4, 0x2083004, {}, {}, "AC Phase"),
    P("pulse", 5, 0xA004, {}, {}, "Pulse description"),
    P("sine", 6, 0xA004),
    P("sin", 6, 0xA004, {}, {}, "Sinusoidal source description"),
    P("exp", 7, 0xA004, {}, {}, "Exponential source description"),
    P("pwl", 8, 0xA004, {}, {}, "Piecewise linear description"),
    P("sffm", 9, 0xA004, {}, {}, "Single freq. FM description"),
    P("pos_node", 16, 0x2001002),
    P("neg_node", 17, 0x2001002),
    P("function", 11, 0x2001002),
    P("order", 12, 0x2001002),
    P("coeffs", 13, 0x2009004),
    P("acreal", 14, 0x2001004),
    P("acimag", 15, 0x2001004),
    P("ac", 2, 0xA004, {}, {}, "AC magnitude, phase vector"),
    P("i", 18, 0x1004),
    P("p", 19, 0x1004),
    P("distof1", 20, 0xA004, {}, {}, "f1 input for distortion"),
    P("distof2", 21, 0xA004, {}, {}, "f2 input for distortion"),
    P("tranType", 44, 0x2020),
    P("V1", 24, 0x2004),
    P("V2", 25, 0x2004),
    P("TD1", 26, 0x2004),
    P("TAU1", 27, 0x2004),
    P("TD2", 28, 0x2004),
    P("TAU2", 29, 0x2004),
    P("TD", 30, 0x2004, {}, {}, "pwl delay value"),
    P("TR", 31, 0x2004),
    P("TF", 32, 0x2004),
    P("PW", 33, 0x2004),
    P("period", 34, 0x2004),
    P("vo", 35, 0x2004),
    P("va", 36, 0x2004),
    P("fc", 37, 0x2004),
    P("mdi", 38, 0x2004),
    P("fs", 39, 0x2004),
    P("freq", 40, 0x2004, {}, {}, "Port frequency"),
    P("df", 41, 0x2004),
    P("theta", 42, 0x2004),
    P("phase", 43, 0x2004, {}, {}, "Phase of the source"),
};

// "Resistor", 12 entries.
inline constexpr DeviceParam kResistorParams[] = {
    P("resistance", 1, 0x23004, "OHM", "1K", "Resistance"),
    P("temp", 8, 0x3003004, "Deg C", "", "Instance operating temperature"),
    P("l", 3, 0x2403004, "M", "", "Length"),
    P("w", 2, 0x3003004, "M", "", "Width"),
    P("i", 6, 0x1004),
    P("p", 7, 0x1004),
    P("sens_dc", 206, 0x2001004),
    P("sens_real", 201, 0x2001004),
    P("sens_imag", 202, 0x2001004),
    P("sens_mag", 203, 0x2001004),
    P("sens_ph", 204, 0x2001004),
    P("sens_cplx", 205, 0x2001008),
};

// "Capacitor", 12 entries.
inline constexpr DeviceParam kCapacitorParams[] = {
    P("capacitance", 1, 0x63004, "Farad", "1m", "Device capacitance"),
    P("ic", 2, 0x2043004, "V", "", "Initial capacitor voltage"),
    P("w", 3, 0x2043004, "m", "", "Device width"),
    P("l", 4, 0x2043004, "m", "", "Device length"),
    P("i", 6, 0x1004),
    P("p", 7, 0x1004),
    P("sens_dc", 206, 0x2001004),
    P("sens_real", 201, 0x2001004),
    P("sens_imag", 202, 0x2001004),
    P("sens_mag", 203, 0x2001004),
    P("sens_ph", 204, 0x2001004),
    P("sens_cplx", 205, 0x2001008),
};

// "Diode", 18 entries.
inline constexpr DeviceParam kDiodeParams[] = {
    P("off", 3, 0x2003001, {}, {}, "Initially off"),
    P("temp", 11, 0x2003004, "Deg C", "", "Instance temperature"),
    P("ic", 2, 0x2043004, "V", "", "Initial device voltage"),
    P("area", 1, 0x2003004, "m^2", "", "Area factor"),
    P("vd", 5, 0x1004),
    P("id", 4, 0x1004),
    P("c", 4, 0x11004),
    P("gd", 8, 0x1004),
    P("cd", 18, 0x1004),
    P("charge", 6, 0x2001004),
    P("capcur", 7, 0x2001004),
    P("p", 10, 0x2001004),
    P("sens_dc", 17, 0x2001004),
    P("sens_real", 12, 0x2001004),
    P("sens_imag", 13, 0x2001004),
    P("sens_mag", 14, 0x2001004),
    P("sens_ph", 15, 0x2001004),
    P("sens_cplx", 16, 0x2001008),
};

// "Isource", 43 entries.
inline constexpr DeviceParam kIsourceParams[] = {
    P("dc", 1, 0x23004, {}, {}, "DC value of source"),
    P("acmag", 2, 0xA3004, {}, {}, "AC Magnitude"),
    P("acphase", 3, 0x2083004, {}, {}, "AC Phase"),
    P("pulse", 5, 0xA004, {}, {}, "Pulse description"),
    P("sine", 6, 0xA004),
    P("sin", 6, 0xA004, {}, {}, "Sinusoidal source description"),
    P("exp", 7, 0xA004, {}, {}, "Exponential source description"),
    P("pwl", 8, 0xA004, {}, {}, "Piecewise linear description"),
    P("sffm", 9, 0xA004, {}, {}, "Single freq. FM description"),
    P("neg_node", 10, 0x2001002),
    P("pos_node", 11, 0x2001002),
    P("acreal", 12, 0x2001004),
    P("acimag", 13, 0x2001004),
    P("function", 14, 0x2001002),
    P("order", 15, 0x2001002),
    P("coeffs", 16, 0x2009004),
    P("v", 20, 0x1004),
    P("p", 17, 0x1004),
    P("ac", 4, 0xA004, {}, {}, "AC magnitude, phase vector"),
    P("c", 1, 0x2004, {}, {}, "Current through current source"),
    P("distof1", 18, 0xA004, {}, {}, "f1 input for distortion"),
    P("distof2", 19, 0xA004, {}, {}, "f2 input for distortion"),
    P("tranType", 44, 0x2020),
    P("V1", 24, 0x2004),
    P("V2", 25, 0x2004),
    P("TD1", 26, 0x2004),
    P("TAU1", 27, 0x2004),
    P("TD2", 28, 0x2004),
    P("TAU2", 29, 0x2004),
    P("TD", 30, 0x2004),
    P("TR", 31, 0x2004),
    P("TF", 32, 0x2004),
    P("PW", 33, 0x2004),
    P("period", 34, 0x2004),
    P("vo", 35, 0x2004),
    P("va", 36, 0x2004),
    P("fc", 37, 0x2004),
    P("mdi", 38, 0x2004),
    P("fs", 39, 0x2004),
    P("freq", 40, 0x2004),
    P("df", 41, 0x2004),
    P("theta", 42, 0x2004),
    P("phase", 43, 0x2004),
};

// "Inductor", 14 entries.
inline constexpr DeviceParam kInductorParams[] = {
    P("inductance", 1, 0x63004, "Henry", "", "Inductance of inductor"),
    P("ic", 2, 0x2043004, "Amps", "", "Initial current through inductor"),
    P("flux", 3, 0x1004),
    P("v", 4, 0x1004),
    P("volt", 4, 0x11004),
    P("i", 6, 0x1004),
    P("current", 6, 0x11004),
    P("p", 7, 0x1004),
    P("sens_dc", 206, 0x2001004),
    P("sens_real", 201, 0x2001004),
    P("sens_imag", 202, 0x2001004),
    P("sens_mag", 203, 0x2001004),
    P("sens_ph", 204, 0x2001004),
    P("sens_cplx", 205, 0x2001008),
};

// "mutual", 10 entries.
inline constexpr DeviceParam kMutualParams[] = {
    P("k", 401, 0x63004, {}, {}, "Mutual inductance"),
    P("coefficient", 401, 0x13004),
    P("inductor1", 402, 0x3040, {}, {}, "First coupled inductor"),
    P("inductor2", 403, 0x3040, {}, {}, "Second coupled inductor"),
    P("sens_dc", 606, 0x2001004),
    P("sens_real", 601, 0x2001004),
    P("sens_imag", 602, 0x2001004), P("sens_mag", 603, 0x2001004),  P("sens_ph", 604, 0x2001004),
    P("sens_cplx", 605, 0x2001008),
};

// "VCCS", 15 entries.
inline constexpr DeviceParam kVccsParams[] = {
    P("gain", 1, 0x2003004, {}, {}, "Transconductance of source (gain)"),
    P("pos_node", 3, 0x2001002),
    P("neg_node", 4, 0x2001002),
    P("cont_p_node", 5, 0x2001002),
    P("cont_n_node", 6, 0x2001002),
    P("ic", 2, 0x2004, {}, {}, "Initial condition of controlling source"),
    P("i", 9, 0x1004),
    P("v", 11, 0x1004),
    P("p", 10, 0x1004),
    P("sens_dc", 206, 0x2001004),
    P("sens_real", 201, 0x2001004),
    P("sens_imag", 202, 0x2001004),
    P("sens_mag", 203, 0x2001004),
    P("sens_ph", 204, 0x2001004),
    P("sens_cplx", 205, 0x2001008),
};

// "VCVS", 15 entries.
inline constexpr DeviceParam kVcvsParams[] = {
    P("gain", 1, 0x2003004, {}, {}, "Voltage gain"),
    P("pos_node", 2, 0x2001002),
    P("neg_node", 3, 0x2001002),
    P("cont_p_node", 4, 0x2001002),
    P("cont_n_node", 5, 0x2001002),
    P("ic", 7, 0x2004, {}, {}, "Initial condition of controlling source"),
    P("i", 10, 0x1004),
    P("v", 12, 0x1004),
    P("p", 11, 0x1004),
    P("sens_dc", 206, 0x2001004),
    P("sens_real", 201, 0x2001004),
    P("sens_imag", 202, 0x2001004),
    P("sens_mag", 203, 0x2001004),
    P("sens_ph", 204, 0x2001004),
    P("sens_cplx", 205, 0x2001008),
};

// "CCCS", 13 entries.
inline constexpr DeviceParam kCccsParams[] = {
    P("gain", 1, 0x2003004, {}, {}, "Gain of source"),
    P("control", 2, 0x2003040, {}, {}, "Name of controlling source"),
    P("neg_node", 4, 0x2001002),
    P("pos_node", 3, 0x2001002),
    P("i", 7, 0x1004),
    P("v", 9, 0x1004),
    P("p", 8, 0x1004),
    P("sens_dc", 206, 0x2001004),
    P("sens_real", 201, 0x2001004),
    P("sens_imag", 202, 0x2001004),
    P("sens_mag", 203, 0x2001004),
    P("sens_ph", 204, 0x2001004),
    P("sens_cplx", 205, 0x2001008),
};

// "CCVS", 13 entries.
inline constexpr DeviceParam kCcvsParams[] = {
    P("gain", 1, 0x2003004, {}, {}, "Transresistance (gain)"),
    P("control", 2, 0x2003040, {}, {}, "Controlling voltage source"),
    P("pos_node", 3, 0x2001002),
    P("neg_node", 4, 0x2001002),
    P("i", 8, 0x1004),
    P("v", 10, 0x1004),
    P("p", 9, 0x1004),
    P("sens_dc", 206, 0x2001004),
    P("sens_real", 201, 0x2001004),
    P("sens_imag", 202, 0x2001004),
    P("sens_mag", 203, 0x2001004),
    P("sens_ph", 204, 0x2001004),
    P("sens_cplx", 205, 0x2001008),
};

// "BJT", 47 entries.
inline constexpr DeviceParam kBjtParams[] = {
    P("off", 2, 0x2003001, {}, {}, "Device initially off"),
    P("icvbe", 3, 0x2043004, {}, {}, "Initial B-E voltage"),
    P("icvce", 4, 0x2043004, {}, {}, "Initial C-E voltage"),
    P("area", 1, 0x2003004, {}, {}, "(Emitter) Area factor"),
    P("ic", 5, 0xA004, {}, {}, "Initial condition vector"),
    P("colnode", 202, 0x2001002),
    P("basenode", 203, 0x2001002),
    P("emitnode", 204, 0x2001002),
    P("substnode", 205, 0x2001002),
    P("colprimenode", 206, 0x2001002),
    P("baseprimenode", 207, 0x2001002),
    P("emitprimenode", 208, 0x2001002),
    P("ic", 211, 0x1004),
    P("ib", 212, 0x1004),
    P("ie", 236, 0x1004),
    P("is", 237, 0x2001004),
    P("vbe", 209, 0x1004),
    P("vbc", 210, 0x1004),
    P("gm", 215, 0x1004),
    P("gpi", 213, 0x1004),
    P("gmu", 214, 0x1004),
    P("gx", 225, 0x1004),
    P("go", 216, 0x1004),
    P("geqcb", 227, 0x2001004),
    P("gccs", 228, 0x2001004),
    P("geqbx", 229, 0x2001004),
    P("cpi", 239, 0x1004),
    P("cmu", 240, 0x1004),
    P("cbx", 241, 0x1004),
    P("ccs", 242, 0x1004),
    P("cqbe", 218, 0x2001004),
    P("cqbc", 220, 0x2001004),
    P("cqcs", 222, 0x2001004),
    P("cqbx", 224, 0x2001004),
    P("cexbc", 226, 0x2001004),
    P("qbe", 217, 0x2001004),
    P("qbc", 219, 0x2001004),
    P("qcs", 221, 0x2001004),
    P("qbx", 223, 0x2001004),
    P("p", 238, 0x2001004),
    P("sens_dc", 235, 0x2001004),
    P("sens_real", 230, 0x2001004),
    P("sens_imag", 231, 0x2001004),
    P("sens_mag", 232, 0x2001004),
    P("sens_ph", 233, 0x2001004),
    P("sens_cplx", 234, 0x2001008),
    P("temp", 7, 0x2003004, {}, {}, "instance temperature"),
};

// "Mos", 77 entries.
inline constexpr DeviceParam kMosParams[] = {
    P("l", 2, 0x2003004, "m", "", "Length"),
    P("w", 1, 0x2003004, "m", "", "Width"),
    P("ad", 4, 0x2003004, "m^2", "", "Drain area"),
    P("as", 3, 0x2003004, "m^2", "", "Source area"),
    P("pd", 6, 0x2003004, "m", "", "Drain perimeter"),
    P("ps", 5, 0x2003004, "m", "", "Source perimeter"),
    P("id", 34, 0x1004),
    P("cd", 34, 0x11004),
    P("ibd", 36, 0x1004),
    P("ibs", 35, 0x1004),
    P("is", 18, 0x1004),
    P("ig", 17, 0x1004),
    P("ib", 16, 0x1004),
    P("vgs", 50, 0x1004),
    P("vds", 51, 0x1004),
    P("vbs", 49, 0x1004),
    P("vbd", 48, 0x2001004),
    P("nrd", 8, 0x2003004, {}, {}, "Drain squares"),
    P("nrs", 7, 0x2003004, {}, {}, "Source squares"),
    P("off", 9, 0x2001, {}, {}, "Device initially off"),
    P("icvds", 12, 0x2043004, "V", "", "Initial D-S voltage"),
    P("icvgs", 13, 0x2043004, "V", "", "Initial G-S voltage"),
    P("icvbs", 11, 0x2043004, "V", "", "Initial B-S voltage"),
    P("temp", 77, 0x2003004, "Deg K", "", "Instance temperature"),
    P("ic", 10, 0xA004, {}, {}, "Vector of D-S, G-S, B-S voltages"),
    P("dnode", 22, 0x2001002),
    P("gnode", 23, 0x2001002),
    P("snode", 24, 0x2001002),
    P("bnode", 25, 0x2001002),
    P("dnodeprime", 26, 0x2001002),
    P("snodeprime", 27, 0x2001002),
    P("von", 30, 0x1004),
    P("vdsat", 31, 0x1004),
    P("sourcevcrit", 32, 0x2001004),
    P("drainvcrit", 33, 0x2001004),
    P("rs", 78, 0x1004),
    P("sourceconductance", 28, 0x2001004),
    P("rd", 79, 0x1004),
    P("drainconductance", 29, 0x2001004),
    P("gm", 38, 0x1004),
    P("gds", 39, 0x1004),
    P("gmb", 37, 0x1004),
    P("gmbs", 37, 0x11004),
    P("gbd", 40, 0x2001004),
    P("gbs", 41, 0x2001004),
    P("cbd", 42, 0x1004),
    P("cbs", 43, 0x1004),
    P("cgs", 52, 0x1004),
    P("cgd", 55, 0x1004),
    P("cgb", 58, 0x1004),
    P("cbd0", 44, 0x2001004),
    P("cbdsw0", 45, 0x2001004),
    P("cbs0", 46, 0x2001004),
    P("cbssw0", 47, 0x2001004),
    P("cqgs", 54, 0x2001004),
    P("cqgd", 57, 0x2001004),
    P("cqgb", 60, 0x2001004),
    P("cqbd", 62, 0x2001004),
    P("cqbs", 64, 0x2001004),
    P("qgs", 53, 0x2001004),
    P("qgd", 56, 0x2001004),
    P("qgb", 59, 0x2001004),
    P("qbd", 61, 0x2001004),
    P("qbs", 63, 0x2001004),
    P("p", 19, 0x2001004),
    P("sens_l_dc", 75, 0x2001004),
    P("sens_l_real", 70, 0x2001004),
    P("sens_l_imag", 71, 0x2001004),
    P("sens_l_cplx", 74, 0x2001008),
    P("sens_l_mag", 72, 0x2001004),
    P("sens_l_ph", 73, 0x2001004),
    P("sens_w_dc", 76, 0x2001004),
    P("sens_w_real", 65, 0x2001004),
    P("sens_w_imag", 66, 0x2001004),
    P("sens_w_mag", 67, 0x2001004),
    P("sens_w_ph", 68, 0x2001004),
    P("sens_w_cplx", 69, 0x2001008),
};

// "OPAMP", 19 entries.
inline constexpr DeviceParam kOpampParams[] = {
    P("dm_res_in", 1, 0x23004, "OHM", "2e6"),     P("cm_res_in", 2, 0x23004, "OHM", "2e9"),
    P("DC_dm_gain", 3, 0x23004, "dB", "106"),     P("CMRR", 4, 0x23004, "dB", "90"),
    P("in_off_curr", 5, 0x23004, "A", "20e-9"),   P("in_bias_curr", 6, 0x23004, "A", "80e-9"),
    P("res_out", 7, 0x23004, "OHM", "75"),        P("pos_slew", 8, 0x23004, "V/us", "0.5"),
    P("neg_slew", 9, 0x23004, "V/us", "0.5"),     P("cap_in", 10, 0x23004, "F", "1.4e-12"),
    P("off_volt_in", 11, 0x23004, "V", "1e-3"),   P("f_pole1", 12, 0x23004, "Hz", "5"),
    P("f_pole2", 13, 0x23004, "Hz", "2e6"),       P("f_pole3", 14, 0x23004, "Hz", "20e6"),
    P("f_zero", 15, 0x23004, "Hz", "5e6"),        P("f_pole4", 16, 0x23004, "Hz", "100e6"),
    P("curr_src_max", 17, 0x23004, "A", "25e-3"), P("curr_sink_max", 18, 0x23004, "A", "25e-3"),
    P("input_type", 19, 0x23020, "", "n"),
};

// "JFET", 26 entries.
inline constexpr DeviceParam kJfetParams[] = {
    P("off", 5, 0x2003001, {}, {}, "Device initially off"),
    P("ic", 4, 0x204B004, {}, {}, "Initial VDS,VGS vector"),
    P("area", 1, 0x2003004, {}, {}, "Area factor"),
    P("ic-vds", 2, 0x2043004, "V", "", "Initial D-S voltage"),
    P("ic-vgs", 3, 0x2043004, "V", "", "Initial G-S volrage"),
    P("temp", 6, 0x2003004, "deg", "", "Instance temperature"),
    P("drain-node", 301, 0x2001002),
    P("gate-node", 302, 0x2001002),
    P("source-node", 303, 0x2001002),
    P("drain-prime-node", 304, 0x2001002),
    P("source-prime-node", 305, 0x2001002),
    P("vgs", 306, 0x1004),
    P("vgd", 307, 0x1004),
    P("ig", 308, 0x1004),
    P("id", 309, 0x1004),
    P("is", 319, 0x1004),
    P("igd", 310, 0x1004),
    P("gm", 311, 0x1004),
    P("gds", 312, 0x1004),
    P("ggs", 313, 0x1004),
    P("ggd", 314, 0x1004),
    P("qgs", 315, 0x2001004),
    P("qgd", 317, 0x2001004),
    P("cqgs", 316, 0x2001004),
    P("cqgd", 318, 0x2001004),
    P("p", 320, 0x2001004),
};

// "MES", 24 entries.
inline constexpr DeviceParam kMesParams[] = {
    P("off", 5, 0x2001001),
    P("area", 1, 0x2003004, {}, {}, "Area factor"),
    P("icvds", 2, 0x2043004, "V", "", "Initial D-S voltage"),
    P("icvgs", 3, 0x2043004, "V", "", "Initial G-S voltage"),
    P("dnode", 201, 0x2001002),
    P("gnode", 202, 0x2001002),
    P("snode", 203, 0x2001002),
    P("dprimenode", 204, 0x2001002),
    P("sprimenode", 205, 0x2001002),
    P("vgs", 206, 0x1004),
    P("vgd", 207, 0x1004),
    P("cg", 208, 0x1004),
    P("cd", 209, 0x1004),
    P("cgd", 210, 0x1004),
    P("gm", 211, 0x1004),
    P("gds", 212, 0x1004),
    P("ggs", 213, 0x1004),
    P("ggd", 214, 0x1004),
    P("cqgs", 216, 0x1004),
    P("cqgd", 218, 0x1004),
    P("qgs", 215, 0x2001004),
    P("qgd", 217, 0x2001004),
    P("is", 6, 0x1004),
    P("p", 7, 0x1004),
};

// "Switch", 8 entries.
inline constexpr DeviceParam kSwitchParams[] = {
    P("on", 1, 0x2001, {}, {}, "Switch initially closed"),
    P("off", 2, 0x2001, {}, {}, "Switch initially open"),
    P("pos_node", 3, 0x2003002, {}, {}, "Positive node of switch"),
    P("neg_node", 4, 0x2003002, {}, {}, "Negative node of switch"),
    P("cont_p_node", 5, 0x2001002),
    P("cont_n_node", 6, 0x2001002),
    P("i", 7, 0x1004),
    P("p", 8, 0x1004),
};

// "CSw", 7 entries.
inline constexpr DeviceParam kCSwitchParams[] = {
    P("control", 1, 0x3040, {}, {}, "Name of controlling source"),
    P("on", 2, 0x2001, {}, {}, "Initially closed"),
    P("off", 3, 0x2001, {}, {}, "Initially open"),
    P("pos_node", 4, 0x2001002), P("neg_node", 5, 0x2001002), P("i", 6, 0x1004),
    P("p", 7, 0x1004),
};

// "LTRA", 8 entries.
inline constexpr DeviceParam kLtraParams[] = {
    P("v1", 6, 0x2041004),         P("v2", 8, 0x2041004),         P("i1", 7, 0x2041004),
    P("i2", 9, 0x2041004),         P("pos_node1", 13, 0x2001002), P("neg_node1", 14, 0x2001002),
    P("pos_node2", 15, 0x2001002), P("neg_node2", 16, 0x2001002),
};

// "Tranline", 17 entries.
inline constexpr DeviceParam kTranlineParams[] = {
    P("z0", 1, 0x2003004, {}, {}, "Characteristic impedance"),          P("zo", 1, 0x13004),
    P("f", 4, 0x2043004, "Hz", "", "Frequency"),
    P("td", 2, 0x2043004, "sec", "", "Transmission delay"),
    P("nl", 3, 0x2043004, {}, {}, "Normalized length at frequency given"),
    P("v1", 5, 0x2041004),
    P("v2", 7, 0x2041004),          P("i1", 6, 0x2041004),
    P("i2", 8, 0x2041004),
    P("ic", 9, 0xA004, {}, {}, "Initial condition vector:v1,i1,v2,i2"),
    P("rel", 10, 0x1004),           P("abs", 11, 0x1004),
    P("pos_node1", 12, 0x2001002),  P("neg_node1", 13, 0x2001002),
    P("pos_node2", 14, 0x2001002),  P("neg_node2", 15, 0x2001002),
    P("delays", 18, 0x2009004),
};

// "ASRC", 6 entries.
inline constexpr DeviceParam kAsrcParams[] = {
    P("i", 2, 0x2020, "A", "", "Current source"),
    P("v", 1, 0x2020, "V", "", "Voltage source"),
    P("i", 7, 0x1004, "A", ""),
    P("v", 6, 0x1004, "V", ""), P("pos_node", 3, 0x1002),   P("neg_node", 4, 0x1002),
};

// "URC", 5 entries.
inline constexpr DeviceParam kUrcParams[] = {
    P("l", 1, 0x2003004, "m", "", "Length of transmission line"),
    P("n", 2, 0x2003004, {}, {}, "Number of lumps"),
    P("pos_node", 3, 0x2001002),
    P("neg_node", 4, 0x2001002),   P("gnd", 5, 0x2001002),
};

// "MARKER", 7 entries.
inline constexpr DeviceParam kMarkerParams[] = {
    P("isprobe", 1, 0x3001, "", "F"),
    P("isport", 2, 0x3001, "", "F"),
    P("isconnector", 3, 0x3001, "", "F"),
    P("en_ic", 4, 0x3001, "", "F"),
    P("en_nodeset", 5, 0x3001, "", "F"),
    P("isalias", 6, 0x3001, "", "T"),
    P("value", 99, 0x2001004),
};

// "ZFFM", 4 entries.
inline constexpr DeviceParam kZffmParams[] = {
    P("ZDEG", 1, 0x23002, "", "2"),
    P("COEFF_DEN", 2, 0x23020, "", "1 2"),
    P("COEFF_NUM", 3, 0x23020, "", "0 1"),
    P("freq", 4, 0x23020, "Hz", "1K"),
};

// "PEAK", 3 entries.
inline constexpr DeviceParam kPeakParams[] = {
    P("PERIOD", 1, 0x23004, "sec", "1"),
    P("RIN", 2, 0x23004, "OHM", "1"),
    P("ROUT", 3, 0x23004, "OHM", "1"),
};

// "APPL", 16 entries.
inline constexpr DeviceParam kApplParams[] = {
    P("RIN", 1, 0x23004, "OHM", "1"),      P("R1", 2, 0x23004, "OHM", "1"),
    P("R2", 3, 0x23004, "OHM", "1"),       P("C1", 4, 0x23004, "Farad", "1"),
    P("Apd", 5, 0x23004, "V/rad", "1"),    P("Avco", 6, 0x23004, "rad/s/V", "1"),
    P("Vpp", 7, 0x23004, "Vp-p", "1"),     P("SWAmp", 8, 0x23004, "V", "1"),
    P("Freq", 9, 0x23004, "Hz", "1"),      P("Rt", 10, 0x23004, "OHM", "1"),
    P("Ct", 11, 0x23004, "Farad", "1"),    P("Vt", 12, 0x23004, "V", "1"),
    P("SIMPLE", 13, 0x23001, "", "TRUE"),  P("LAGLEAD", 14, 0x23001, "", "FALSE"),
    P("ACTIVE", 15, 0x23001, "", "FALSE"), P("IDEAL", 16, 0x23001, "", "FALSE"),
};

// "CFFM", 5 entries.
inline constexpr DeviceParam kCffmParams[] = {
    P("HDeg", 1, 0x23002, "", "2"),        P("Coeff_Den", 2, 0x23020, "", "2 3"),
    P("Coeff_Num", 3, 0x23020, "", "1 2"), P("RIN", 4, 0x23004, "OHM", "1"),
    P("ROUT", 5, 0x23004, "OHM", "1"),
};

// "SAMPLE", 4 entries.
inline constexpr DeviceParam kSampleParams[] = {
    P("RIN", 1, 0x23004, "OHM", "1"),
    P("ROUT", 2, 0x23004, "OHM", "1"),
    P("SAMPLING_PERIOD", 3, 0x23004, "sec", "1"),
    P("INPUT_PERIOD", 4, 0x23004, "sec", "2"),
};

// "SCHMITT", 7 entries.
inline constexpr DeviceParam kSchmittParams[] = {
    P("VI1", 1, 0x23004, "V", "1"),          P("VI2", 2, 0x23004, "V", "2"),
    P("VO1", 3, 0x23004, "V", "1"),          P("VO2", 4, 0x23004, "V", "2"),
    P("RIN", 5, 0x23004, "OHM", "1"),        P("ROUT", 6, 0x23004, "OHM", "1"),
    P("INVERTING", 7, 0x23001, "", "FALSE"),
};

// "VNOISE", 2 entries.
inline constexpr DeviceParam kVnoiseParams[] = {
    P("En", 1, 0x23004, "V/root_Hz", "5"),
    P("Freq", 2, 0x23004, "Hz", "2"),
};

// "ANOISE", 2 entries.
inline constexpr DeviceParam kAnoiseParams[] = {
    P("In", 1, 0x23004, "A/root_Hz", "5"),
    P("Freq", 2, 0x23004, "Hz", "2"),
};

// "PWLM", 9 entries.
inline constexpr DeviceParam kPwlmParams[] = {
    P("StartX", 1, 0x23004, "", "0"),
    P("StartY", 2, 0x23004, "", "0"),
    P("Breaks", 3, 0x23002, "", "3"),
    P("BreaksX", 4, 0x23020, "", "0.25 0.5 0.75"),
    P("BreaksY", 5, 0x23020, "", "0.25 0.5 0.75"),
    P("FinalX", 6, 0x23004, "", "1"),
    P("FinalY", 7, 0x23004, "", "1"),
    P("RIN", 8, 0x23004, "", "1"),
    P("ROUT", 9, 0x23004, "", "1"),
};

// "OPAMP3", 20 entries.
inline constexpr DeviceParam kOpamp3Params[] = {
    P("dm_res_in", 1, 0x23004, "OHM", "2e6"),     P("cm_res_in", 2, 0x23004, "OHM", "2e9"),
    P("DC_dm_gain", 3, 0x23004, "dB", "106"),     P("CMRR", 4, 0x23004, "dB", "90"),
    P("in_off_curr", 5, 0x23004, "A", "20e-9"),   P("in_bias_curr", 6, 0x23004, "A", "80e-9"),
    P("res_out", 7, 0x23004, "OHM", "75"),        P("pos_slew", 8, 0x23004, "V/us", "0.5"),
    P("neg_slew", 9, 0x23004, "V/us", "0.5"),     P("cap_in", 10, 0x23004, "F", "1.4e-12"),
    P("off_volt_in", 11, 0x23004, "V", "1e-3"),   P("f_pole1", 12, 0x23004, "Hz", "5"),
    P("f_pole2", 13, 0x23004, "Hz", "2e6"),       P("f_pole3", 14, 0x23004, "Hz", "20e6"),
    P("f_zero", 15, 0x23004, "Hz", "5e6"),        P("f_pole4", 16, 0x23004, "Hz", "100e6"),
    P("curr_src_max", 17, 0x23004, "A", "25e-3"), P("curr_sink_max", 18, 0x23004, "A", "25e-3"),
    P("input_type", 19, 0x23020, "", "n"),        P("vcc", 20, 0x23004, "V", "15.0"),
};

// "PortN", 6 entries.
inline constexpr DeviceParam kPortNParams[] = {
    P("i", 2, 0x1004),
    P("p", 3, 0x1004),
    P("resistance", 4, 0x23004, "OHM", "50"),
    P("freq-units", 5, 0x23020, "Hz", "Hz"),
    P("mag-phase", 6, 0x23001, "", "f"),
    P("DB-phase", 7, 0x23001, "", "f"),
};

// "BSIM3", 20 entries.
inline constexpr DeviceParam kBsim3Params[] = {
    P("l", 2, 0x3004),    P("w", 1, 0x3004),       P("ad", 4, 0x3004),      P("as", 3, 0x3004),
    P("pd", 6, 0x3004),   P("ps", 5, 0x3004),      P("nrd", 8, 0x3004),     P("nrs", 7, 0x3004),
    P("off", 9, 0x3001),  P("nqsmod", 14, 0x3002), P("ic", 13, 0xA004),     P("gmbs", 766, 0x1004),
    P("gm", 764, 0x1004), P("gds", 765, 0x1004),   P("vdsat", 787, 0x1004), P("vth", 786, 0x1004),
    P("id", 761, 0x1004), P("vbs", 758, 0x1004),   P("vgs", 759, 0x1004),   P("vds", 760, 0x1004),
};

// "BSIM4", 65 entries.
inline constexpr DeviceParam kBsim4Params[] = {
    P("l", 2, 0x3004),         P("w", 1, 0x3004),         P("nf", 19, 0x3004),
    P("min", 20, 0x3002),      P("ad", 4, 0x3004),        P("as", 3, 0x3004),
    P("pd", 6, 0x3004),        P("ps", 5, 0x3004),        P("nrd", 8, 0x3004),
    P("nrs", 7, 0x3004),       P("off", 9, 0x3001),       P("rbdb", 23, 0x3004),
    P("rbsb", 24, 0x3004),     P("rbpb", 25, 0x3004),     P("rbps", 26, 0x3004),
    P("rbpd", 27, 0x3004),     P("trnqsmod", 14, 0x3002), P("acnqsmod", 22, 0x3002),
    P("rbodymod", 15, 0x3002), P("rgatemod", 16, 0x3002), P("geomod", 17, 0x3002),
    P("rgeomod", 18, 0x3002),  P("ic", 10, 0xA004),       P("gmbs", 966, 0x1004),
    P("gm", 964, 0x1004),      P("gds", 965, 0x1004),     P("vdsat", 987, 0x1004),
    P("vth", 986, 0x1004),     P("id", 961, 0x1004),      P("ibd", 963, 0x1004),
    P("ibs", 962, 0x1004),     P("isub", 994, 0x1004),    P("igidl", 996, 0x1004),
    P("igisl", 1005, 0x1004),  P("igs", 1006, 0x1004),    P("igd", 1007, 0x1004),
    P("igb", 1008, 0x1004),    P("igcs", 1009, 0x1004),   P("igcd", 1010, 0x1004),
    P("vbs", 958, 0x1004),     P("vgs", 959, 0x1004),     P("vds", 960, 0x1004),
    P("cgg", 975, 0x1004),     P("cgs", 977, 0x1004),     P("cgd", 976, 0x1004),
    P("cbg", 978, 0x1004),     P("cbd", 992, 0x1004),     P("cbs", 993, 0x1004),
    P("cdg", 983, 0x1004),     P("cdd", 984, 0x1004),     P("cds", 985, 0x1004),
    P("csg", 997, 0x1004),     P("csd", 998, 0x1004),     P("css", 999, 0x1004),
    P("cgb", 1000, 0x1004),    P("cdb", 1001, 0x1004),    P("csb", 1002, 0x1004),
    P("cbb", 1003, 0x1004),    P("capbd", 979, 0x1004),   P("capbs", 981, 0x1004),
    P("qg", 971, 0x1004),      P("qb", 969, 0x1004),      P("qd", 973, 0x1004),
    P("qs", 1004, 0x1004),     P("qinv", 995, 0x1004),
};

// "B3SOI", 35 entries.
inline constexpr DeviceParam kB3soiParams[] = {
    P("l", 2, 0x3004),        P("w", 1, 0x3004),         P("ad", 4, 0x3004),
    P("as", 3, 0x3004),       P("pd", 6, 0x3004),        P("ps", 5, 0x3004),
    P("nrd", 8, 0x3004),      P("nrs", 7, 0x3004),       P("off", 9, 0x3001),
    P("ic", 19, 0xA004),      P("gmbs", 918, 0x1004),    P("gm", 916, 0x1004),
    P("gm/ids", 946, 0x1004), P("gds", 917, 0x1004),     P("vdsat", 939, 0x1004),
    P("vth", 938, 0x1004),    P("ids", 913, 0x1004),     P("vbs", 909, 0x1004),
    P("vgs", 910, 0x1004),    P("vds", 912, 0x1004),     P("ves", 911, 0x1004),
    P("bjtoff", 15, 0x3002),  P("debug", 21, 0x3002),    P("rth0", 16, 0x3004),
    P("cth0", 17, 0x3004),    P("nrb", 18, 0x3004),      P("frbody", 30, 0x3004),
    P("nbc", 22, 0x3004),     P("nseg", 23, 0x3004),     P("pdbcp", 24, 0x3004),
    P("psbcp", 25, 0x3004),   P("agbcp", 26, 0x3004),    P("aebcp", 27, 0x3004),
    P("vbsusr", 28, 0x3004),  P("tnodeout", 29, 0x3001),
};

// "FUSE", 4 entries.
inline constexpr DeviceParam kFuseParams[] = {
    P("R_intact", 1, 0x23004, "OHM", "2e6"),
    P("R_broken", 2, 0x23004, "OHM", "2e9"),
    P("I_threshold", 3, 0x23004, "Amp", "2e9"),
    P("intact", 4, 0x1001, "T/F", "true"),
};

// "LED", 2 entries.
inline constexpr DeviceParam kLedParams[] = {
    P("I_on", 1, 0x23004, "OHM", "2e6"),
    P("on", 2, 0x1001, "T/F", "true"),
};

// "GRAPH_PROBE", 7 entries.
inline constexpr DeviceParam kGraphProbeParams[] = {
    P("IsVoltmeter", 1, 0x23001, "", "t"), P("IsAmmeter", 2, 0x23001, "", "f"),
    P("IsWattmeter", 3, 0x23001, "", "f"), P("ApplyMag", 4, 0x23001, "", "f"),
    P("ApplyDb", 4, 0x23001, "", "f"),     P("ApplyPhdeg", 6, 0x23001, "", "f"),
    P("ApplyPh", 7, 0x23001, "", "f"),
};

}  // namespace common::device_tables
