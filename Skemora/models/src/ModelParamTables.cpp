/*
 * Holds the parameter tables of the model kinds and finds one by name. A kind has two parallel
 * arrays, one with keyword, identifier, flags and description, the other with unit and default
 * text; entry i of the second belongs to row i of the first. The table entries tie each pair to a
 * name, in one list for the SPICE classes and one for R, C and L. The static_asserts compare only
 * lengths, so a row must be added, moved or removed in both arrays together. The data is static,
 * so returned pointers stay valid for the whole run and are not to be freed.
 */
#include "skemora/ModelParamTables.h"

#include "platform/Text.h"

namespace skemora {

namespace {

// Row order is not identifier order: rsh comes first with 103, while tc1 with 101 is third. An
// identifier must be read from its row, not computed from the position.
constexpr IFparm kResistorRows[] = {
    {"rsh", 103, 0x403004, "Sheet resistance"},
    {"narrow", 105, 0x1003004, "Narrowing of resistor"},
    {"tc1", 101, 0x403004, "First order temp. coefficient"},
    {"tc2", 102, 0x803004, "Second order temp. coefficient"},
    {"defw", 104, 0x203004, "Default device width"},
    {"tnom", 107, 0x2203004, "Parameter measurement temperature"},
    {"r", 106, 0x2001, "Device is a resistor model"},
    {"res", 108, 0x403004, "Resistance for monte-carlo"},
};
// Matched by position, counting from zero: defw is row 4, so it takes entry 4, 1e-6 meter, and
// tnom at row 5 takes 27 deg C. The empty entry 6 keeps the place of r; without it res would have
// no entry of its own.
constexpr ParamUnitEntry kResistorUnits[] = {
    {"Ohm/m^2", "", ""},
    {"meter", "0.0", ""},
    {"Ohm/deg C", "0.0", ""},
    {"Ohm/deg C", "0.0", ""},
    {"meter", "1e-6", ""},
    {"deg C", "27", ""},
    {"", "", ""},
    {"1", "--", ""},
};

// Identifiers hold within one table only: defw is 103 here but 104 for the resistor, where 103 is
// rsh. The numbers also skip 104, so they cannot serve as an index.
constexpr IFparm kCapacitorRows[] = {
    {"cj", 101, 0x43004, "Bottom Capacitance per area"},
    {"cjsw", 102, 0x43004, "Sidewall capacitance per meter"},
    {"defw", 103, 0x203004, "Default width"},
    {"narrow", 105, 0x43004, "width correction factor"},
    {"cap", 106, 0x63004, "capacitance multiplier for monte carlo"},
};
// Entry 2 gives defw its 1e-6 m and entry 3 gives narrow its 0.0. The empty default of cj and cjsw
// means that no value is given, which differs from a default of zero.
constexpr ParamUnitEntry kCapacitorUnits[] = {
    {"Farad", "", ""}, {"Farad", "", ""}, {"m", "1e-6", ""}, {"", "0.0", ""}, {"--", "1", ""},
};

// An array even for a single row, since the table entry and the length check both take arrays.
constexpr IFparm kInductorRows[] = {
    {"ind", 207, 0x63004, "inductance multiplier (value for tolerance)"},
};
constexpr ParamUnitEntry kInductorUnits[] = {{"Henry", "", ""}};

// The SPICE model classes the starter parts use; keywords, identifiers and flags as the
// simulator's own tables give them.
constexpr IFparm kDiodeRows[] = {
    {"is", 101, 0x3004, ""},   {"tnom", 115, 0x2003004, ""}, {"rs", 102, 0x3004, ""},
    {"n", 103, 0x3004, ""},    {"tt", 104, 0x43004, ""},     {"cjo", 105, 0x43004, ""},
    {"cj0", 105, 0x13004, ""}, {"vj", 106, 0x3004, ""},      {"m", 107, 0x3004, ""},
    {"eg", 108, 0x3004, ""},   {"xti", 109, 0x3004, ""},     {"kf", 116, 0x3004, ""},
    {"af", 117, 0x3004, ""},   {"fc", 110, 0x3004, ""},      {"bv", 111, 0x3004, ""},
    {"ibv", 112, 0x3004, ""},  {"cond", 114, 0x2001004, ""},
};
// Entry 1 is 27 Deg C because tnom stands second in the rows, right after is. The spellings cjo
// and cj0 share identifier 105 but are two rows, so positions 5 and 6 both need an entry. Defaults
// are text and may be inf, as for bv, so a conversion to a number has to accept that word.
constexpr ParamUnitEntry kDiodeUnits[] = {
    {"Amp", "1.0E-14", ""}, {"Deg C", "27", ""}, {"Ohm", "0", ""}, {"", "1", ""},
    {"sec", "0", ""},       {"F", "0", ""},      {"F", "0", ""},   {"V", "1", ""},
    {"", "0.5", ""},        {"eV", "1.11", ""},  {"", "3.0", ""},  {"", "0", ""},
    {"", "1", ""},          {"", "0.5", ""},     {"V", "inf", ""}, {"A", "1.0e-3", ""},
    {"Mho", "", ""},
};
// Two keywords can share an identifier: vto and vt0 are both 101, u0 and uo both 123. A search by
// identifier that stops at the first match yields vto and u0, so the order within such a pair
// matters.
constexpr IFparm kMos1Rows[] = {
    {"type", 133, 0x1020, ""},   {"vto", 101, 0x3004, ""},   {"vt0", 101, 0x13004, ""},
    {"kp", 102, 0x3004, ""},     {"gamma", 103, 0x3004, ""}, {"phi", 104, 0x3004, ""},
    {"lambda", 105, 0x3004, ""}, {"rd", 106, 0x3004, ""},    {"rs", 107, 0x3004, ""},
    {"cbd", 108, 0x43004, ""},   {"cbs", 109, 0x43004, ""},  {"is", 110, 0x3004, ""},
    {"pb", 111, 0x3004, ""},     {"cgso", 112, 0x43004, ""}, {"cgdo", 113, 0x43004, ""},
    {"cgbo", 114, 0x43004, ""},  {"rsh", 122, 0x3004, ""},   {"cj", 115, 0x43004, ""},
    {"mj", 116, 0x3004, ""},     {"cjsw", 117, 0x43004, ""}, {"mjsw", 118, 0x3004, ""},
    {"js", 119, 0x3004, ""},     {"tox", 120, 0x3004, ""},   {"ld", 121, 0x3004, ""},
    {"u0", 123, 0x3004, ""},     {"uo", 123, 0x13004, ""},   {"fc", 124, 0x3004, ""},
    {"nmos", 128, 0x2001, ""},   {"pmos", 129, 0x2001, ""},  {"nsub", 125, 0x3004, ""},
    {"tpg", 126, 0x3002, ""},    {"nss", 127, 0x3004, ""},   {"tnom", 130, 0x3004, ""},
    {"kf", 131, 0x3004, ""},     {"af", 132, 0x3004, ""},
};
// Not all defaults are numbers: nmos at row 27 has T and pmos at row 28 has F. A unit may also
// stand without a default, as for js at row 21.
constexpr ParamUnitEntry kMos1Units[] = {
    {"", "", ""},           {"V", "0.0", ""},       {"V", "0.0", ""},     {"", "2.0E-5", ""},
    {"", "0.0", ""},        {"V", "0.6", ""},       {"", "0.0", ""},      {"Ohm", "0.0", ""},
    {"Ohm", "0.0", ""},     {"Farad", "0.0", ""},   {"Farad", "0.0", ""}, {"Amp", "1.0E-14", ""},
    {"", "0.8", ""},        {"Farad", "0.0", ""},   {"Farad", "0.0", ""}, {"Farad", "0.0", ""},
    {"Ohm", "0.0", ""},     {"Farad", "0.0", ""},   {"", "0.5", ""},      {"F/ M^2", "0.0", ""},
    {"", "0.5", ""},        {"A/M^2", "", ""},      {"m", "1.0E-7", ""},  {"m", "0.0", ""},
    {"cm^2/Vs", "600", ""}, {"cm^2/Vs", "600", ""}, {"", "0.5", ""},      {"", "T", ""},
    {"", "F", ""},          {"1/cm^3", "0.0", ""},  {"", "1.0", ""},      {"1/cm^2", "0.0", ""},
    {"Deg C", "27", ""},    {"", "0.0", ""},        {"", "1.0", ""},
};
// Several keywords are second names for one identifier: vaf and va are both 106, vje and pe both
// 124, cjs and ccs both 136. The flags do not mark each pair alike, since ccs has the same 0x43004
// as cjs while pe has 0x13004, so aliases are found by comparing identifiers. These do not rise
// steadily either: kf with 145 stands before af with 144.
constexpr IFparm kBjtRows[] = {
    {"type", 309, 0x1020, ""},
    {"npn", 101, 0x2003001, ""},
    {"pnp", 102, 0x2003001, ""},
    {"is", 103, 0x3004, ""},
    {"bf", 104, 0x3004, ""},
    {"nf", 105, 0x3004, ""},
    {"vaf", 106, 0x3004, ""},
    {"va", 106, 0x13004, ""},
    {"ikf", 107, 0x3004, ""},
    {"ik", 107, 0x13004, ""},
    {"ise", 108, 0x3004, ""},
    {"ne", 110, 0x3004, ""},
    {"br", 111, 0x3004, ""},
    {"nr", 112, 0x3004, ""},
    {"var", 113, 0x3004, ""},
    {"vb", 113, 0x13004, ""},
    {"ikr", 114, 0x3004, ""},
    {"isc", 115, 0x3004, ""},
    {"nc", 117, 0x3004, ""},
    {"rb", 118, 0x3004, ""},
    {"irb", 119, 0x3004, ""},
    {"rbm", 120, 0x3004, ""},
    {"re", 121, 0x3004, ""},
    {"rc", 122, 0x3004, ""},
    {"cje", 123, 0x43004, ""},
    {"vje", 124, 0x43004, ""},
    {"pe", 124, 0x13004, ""},
    {"mje", 125, 0x43004, ""},
    {"me", 125, 0x13004, ""},
    {"tf", 126, 0x43004, ""},
    {"xtf", 127, 0x43004, ""},
    {"vtf", 128, 0x43004, ""},
    {"itf", 129, 0x43004, ""},
    {"ptf", 130, 0x43004, ""},
    {"cjc", 131, 0x43004, ""},
    {"vjc", 132, 0x43004, ""},
    {"pc", 132, 0x13004, ""},
    {"mjc", 133, 0x43004, ""},
    {"mc", 133, 0x13004, ""},
    {"xcjc", 134, 0x43004, ""},
    {"tr", 135, 0x43004, ""},
    {"cjs", 136, 0x43004, ""},
    {"ccs", 136, 0x43004, ""},
    {"vjs", 137, 0x43004, ""},
    {"ps", 137, 0x13004, ""},
    {"mjs", 138, 0x43004, ""},
    {"ms", 138, 0x13004, ""},
    {"xtb", 139, 0x3004, ""},
    {"eg", 140, 0x3004, ""},
    {"xti", 141, 0x3004, ""},
    {"fc", 142, 0x3004, ""},
    {"invearlyvoltf", 301, 0x2001004, ""},
    {"invearlyvoltr", 302, 0x2001004, ""},
    {"invrollofff", 303, 0x2001004, ""},
    {"invrolloffr", 304, 0x2001004, ""},
    {"collectorconduct", 305, 0x2001004, ""},
    {"emitterconduct", 306, 0x2001004, ""},
    {"transtimevbcfact", 307, 0x2001004, ""},
    {"excessphasefactor", 308, 0x2001004, ""},
    {"tnom", 143, 0x3004, ""},
    {"kf", 145, 0x3004, ""},
    {"af", 144, 0x3004, ""},
};
// A second name does not always repeat the default of the first: pe at row 26 has 0.75 V like vje,
// whereas pc at row 36 is empty although vjc has 0.75 V. The eight empty entries 51 to 58 belong
// to invearlyvoltf through excessphasefactor; with one missing, tnom at row 59 would lose its 27
// deg C.
constexpr ParamUnitEntry kBjtUnits[] = {
    {"", "", ""},       {"", "", ""},      {"", "", ""},      {"A", "1.0e-16", ""},
    {"", "100", ""},    {"", "1.0", ""},   {"V", "inf", ""},  {"V", "inf", ""},
    {"A", "inf", ""},   {"A", "inf", ""},  {"A", "0", ""},    {"", "1.5", ""},
    {"", "1", ""},      {"", "1", ""},     {"V", "inf", ""},  {"V", "inf", ""},
    {"A", "inf", ""},   {"A", "0", ""},    {"", "2", ""},     {"Ohm", "0", ""},
    {"A", "inf", ""},   {"Ohm", "0", ""},  {"Ohm", "0", ""},  {"Ohm", "0", ""},
    {"F", "0", ""},     {"V", "0.75", ""}, {"V", "0.75", ""}, {"", "0.33", ""},
    {"", "0.33", ""},   {"sec", "0", ""},  {"", "0", ""},     {"V", "inf", ""},
    {"A", "0", ""},     {"deg", "0", ""},  {"F", "0", ""},    {"V", "0.75", ""},
    {"", "", ""},       {"", "0.33", ""},  {"", "", ""},      {"", "1", ""},
    {"sec", "0", ""},   {"F", "0", ""},    {"F", "0", ""},    {"V", "0.75", ""},
    {"V", "0.75", ""},  {"", "0", ""},     {"", "0", ""},     {"", "0", ""},
    {"eV", "1.11", ""}, {"", "3", ""},     {"", "0.5", ""},   {"", "", ""},
    {"", "", ""},       {"", "", ""},      {"", "", ""},      {"", "", ""},
    {"", "", ""},       {"", "", ""},      {"", "", ""},      {"deg C", "27", ""},
    {"", "0", ""},      {"", "1", ""},
};
constexpr IFparm kSwitchRows[] = {
    {"sw", 101, 0x2003001, ""},   {"vt", 104, 0x2003004, ""},  {"vh", 105, 0x2003004, ""},
    {"ron", 102, 0x2003004, ""},  {"gon", 106, 0x2001004, ""}, {"roff", 103, 0x2003004, ""},
    {"goff", 107, 0x2001004, ""},
};
constexpr ParamUnitEntry kSwitchUnits[] = {
    {"", "", ""},    {"V", "0.0", ""}, {"V", "0.0", ""}, {"Ohm", "1.0", ""},
    {"Mho", "", ""}, {"Ohm", "", ""},  {"Mho", "", ""},
};
// The last four rows run ron, roff, gon, goff, unlike the voltage switch with ron, gon, roff,
// goff, though the identifiers agree. Copying units from one switch to the other by position would
// exchange those of roff and gon.
constexpr IFparm kCurrentSwitchRows[] = {
    {"csw", 101, 0x2003001, ""},  {"it", 104, 0x2003004, ""},   {"ih", 105, 0x2003004, ""},
    {"ron", 102, 0x2003004, ""},  {"roff", 103, 0x2003004, ""}, {"gon", 106, 0x2001004, ""},
    {"goff", 107, 0x2001004, ""},
};
constexpr ParamUnitEntry kCurrentSwitchUnits[] = {
    {"", "", ""},    {"A", "0.0", ""}, {"A", "0.0", ""}, {"Ohm", "1.0", ""},
    {"Ohm", "", ""}, {"Mho", "", ""},  {"Mho", "", ""},
};

// Here vt0 is the first name of identifier 101 and vto the second, the reverse of the MOS tables.
constexpr IFparm kJfetRows[] = {
    {"type", 305, 0x1020, ""},
    {"njf", 111, 0x3001, ""},
    {"pjf", 112, 0x3001, ""},
    {"vt0", 101, 0x3004, ""},
    {"vto", 101, 0x13004, ""},
    {"beta", 102, 0x3004, ""},
    {"lambda", 103, 0x3004, ""},
    {"rd", 104, 0x3004, ""},
    {"gd", 301, 0x2001004, ""},
    {"rs", 105, 0x3004, ""},
    {"gs", 302, 0x2001004, ""},
    {"cgs", 106, 0x43004, ""},
    {"cgd", 107, 0x43004, ""},
    {"pb", 108, 0x3004, ""},
    {"is", 109, 0x3004, ""},
    {"fc", 110, 0x3004, ""},
    {"b", 116, 0x3004, ""},
    {"tnom", 113, 0x2003004, ""},
    {"kf", 114, 0x3004, ""},
    {"af", 115, 0x3004, ""},
};
// The default of -2.0 V stands only at row 3, for vt0; the entry of its second name vto is empty.
// Entries 8 and 10 are empty for gd and gs, which stand among the resistances.
constexpr ParamUnitEntry kJfetUnits[] = {
    {"", "", ""},
    {"", "", ""},
    {"", "", ""},
    {"V", "-2.0", ""},
    {"", "", ""},
    {"A/V^2", "1.0E-4", ""},
    {"1/V", "0", ""},
    {"Ohm", "0", ""},
    {"", "", ""},
    {"Ohm", "0", ""},
    {"", "", ""},
    {"F", "0", ""},
    {"F", "0", ""},
    {"V", "1", ""},
    {"A", "1.0e-14", ""},
    {"", "0.5", ""},
    {"", "1", ""},
    {"deg C", "27", ""},
    {"", "0", ""},
    {"", "1", ""},
};
// The identifiers do not simply extend those of Mos1: nmos and pmos are 135 and 136 here against
// 128 and 129 there, and 128 is nfs in this table. An identifier must be used with the table it
// came from.
constexpr IFparm kMos2Rows[] = {
    {"type", 141, 0x1020, ""},
    {"vto", 101, 0x3004, ""},
    {"vt0", 101, 0x13004, ""},
    {"kp", 102, 0x3004, ""},
    {"gamma", 103, 0x3004, ""},
    {"phi", 104, 0x3004, ""},
    {"lambda", 105, 0x3004, ""},
    {"rd", 106, 0x3004, ""},
    {"rs", 107, 0x3004, ""},
    {"cbd", 108, 0x3004, ""},
    {"cbs", 109, 0x3004, ""},
    {"is", 110, 0x3004, ""},
    {"pb", 111, 0x3004, ""},
    {"cgso", 112, 0x43004, ""},
    {"cgdo", 113, 0x43004, ""},
    {"cgbo", 114, 0x43004, ""},
    {"rsh", 122, 0x3004, ""},
    {"cj", 115, 0x43004, ""},
    {"mj", 116, 0x3004, ""},
    {"cjsw", 117, 0x43004, ""},
    {"mjsw", 118, 0x3004, ""},
    {"js", 119, 0x3004, ""},
    {"tox", 120, 0x3004, ""},
    {"ld", 121, 0x3004, ""},
    {"u0", 123, 0x3004, ""},
    {"uo", 123, 0x13004, ""},
    {"fc", 124, 0x3004, ""},
    {"nmos", 135, 0x2001, ""},
    {"pmos", 136, 0x2001, ""},
    {"nsub", 125, 0x3004, ""},
    {"tpg", 126, 0x3002, ""},
    {"nss", 127, 0x3004, ""},
    {"delta", 129, 0x3004, ""},
    {"uexp", 130, 0x3004, ""},
    {"ucrit", 134, 0x3004, ""},
    {"vmax", 131, 0x3004, ""},
    {"xj", 132, 0x3004, ""},
    {"neff", 133, 0x3004, ""},
    {"nfs", 128, 0x3004, ""},
    {"tnom", 137, 0x2003004, ""},
    {"kf", 139, 0x3004, ""},
    {"af", 140, 0x3004, ""},
};
// Rows 0 to 31 have the keywords of Mos1 in the same order, but not all its defaults: mjsw at row
// 20 has 0.33 against 0.5. The rows from delta to nfs then push tnom from row 32 to row 39, and
// its 27 Deg C with it.
constexpr ParamUnitEntry kMos2Units[] = {
    {"", "", ""},
    {"V", "0.0", ""},
    {"V", "0.0", ""},
    {"", "2.0E-5", ""},
    {"", "0.0", ""},
    {"V", "0.6", ""},
    {"", "0.0", ""},
    {"Ohm", "0.0", ""},
    {"Ohm", "0.0", ""},
    {"Farad", "0.0", ""},
    {"Farad", "0.0", ""},
    {"Amp", "1.0E-14", ""},
    {"", "0.8", ""},
    {"Farad", "0.0", ""},
    {"Farad", "0.0", ""},
    {"Farad", "0.0", ""},
    {"Ohm", "0.0", ""},
    {"Farad", "0.0", ""},
    {"", "0.5", ""},
    {"F/ M^2", "0.0", ""},
    {"", "0.33", ""},
    {"A/M^2", "", ""},
    {"m", "1.0E-7", ""},
    {"m", "0.0", ""},
    {"cm^2/Vs", "600", ""},
    {"cm^2/Vs", "600", ""},
    {"", "0.5", ""},
    {"", "T", ""},
    {"", "F", ""},
    {"1/cm^3", "0.0", ""},
    {"", "1.0", ""},
    {"1/cm^2", "0.0", ""},
    {"", "0.0", ""},
    {"", "0.0", ""},
    {"", "1.0e4", ""},
    {"m/s", "0.0", ""},
    {"m", "0.0", ""},
    {"", "1.0", ""},
    {"1/cm^2", "0.0", ""},
    {"Deg C", "27", ""},
    {"", "0.0", ""},
    {"", "1.0", ""},
};

// The compiler does not check that rows and units in an entry are of the same kind: the two
// switches, with seven rows each, could be crossed without an error.
constexpr ModelParamTable kSpiceTables[] = {
    {"D", "Junction Diode model", kDiodeRows, kDiodeUnits},
    {"BJT", "Bipolar Junction Transistor model", kBjtRows, kBjtUnits},
    {"JFET", "Junction Field effect transistor model", kJfetRows, kJfetUnits},
    {"Mos1", "Level 1 MOSfet model with Meyer capacitance model", kMos1Rows, kMos1Units},
    {"Mos2", "Level 2 MOSfet model with Meyer capacitance model", kMos2Rows, kMos2Units},
    {"S", "Ideal voltage controlled switch model", kSwitchRows, kSwitchUnits},
    {"CSw", "Current controlled ideal switch model", kCurrentSwitchRows, kCurrentSwitchUnits},
};

// The fixed count catches what a comparison of the two arrays would miss, such as the same row
// dropped from both. A changed order still passes. A new row needs both numbers raised.
static_assert(std::size(kDiodeRows) == 17 && std::size(kDiodeUnits) == 17);
static_assert(std::size(kBjtRows) == 62 && std::size(kBjtUnits) == 62);
static_assert(std::size(kJfetRows) == 20 && std::size(kJfetUnits) == 20);
static_assert(std::size(kMos1Rows) == 35 && std::size(kMos1Units) == 35);
static_assert(std::size(kMos2Rows) == 42 && std::size(kMos2Units) == 42);
static_assert(std::size(kSwitchRows) == 7 && std::size(kSwitchUnits) == 7);
static_assert(std::size(kCurrentSwitchRows) == 7 && std::size(kCurrentSwitchUnits) == 7);

// Both lookups search this list, so a kind added here is also found by FindBuiltInModelTable,
// while one added to kSpiceTables is found by FindModelDescriptor alone.
constexpr ModelParamTable kTables[] = {
    {"R", "Simple linear resistor model", kResistorRows, kResistorUnits},
    {"C", "Fixed capacitor model", kCapacitorRows, kCapacitorUnits},
    {"L", "Fixed Inductor model", kInductorRows, kInductorUnits},
};

// Only equal lengths are required here, so a row removed from both arrays still compiles, unlike
// in the SPICE tables.
static_assert(std::size(kResistorRows) == std::size(kResistorUnits));
static_assert(std::size(kCapacitorRows) == std::size(kCapacitorUnits));
static_assert(std::size(kInductorRows) == std::size(kInductorUnits));

}  // namespace

// Returns the first entry whose name platform::IEquals accepts, from the SPICE tables and then the
// basic ones. No name stands in both lists at present; one added to both would be answered from
// kSpiceTables.
const ModelParamTable* FindModelDescriptor(std::string_view descriptorName) {
  for (const ModelParamTable& table : kSpiceTables)
    if (platform::IEquals(table.name, descriptorName)) return &table;
  for (const ModelParamTable& table : kTables)
    if (platform::IEquals(table.name, descriptorName)) return &table;
  // No name matched, so callers have to test for null before using the result.
  return nullptr;
}

// Looks in kTables alone: "R" is found, but "D" or "BJT" gives null although FindModelDescriptor
// knows them.
const ModelParamTable* FindBuiltInModelTable(std::string_view deviceName) {
  for (const ModelParamTable& table : kTables)
    if (platform::IEquals(table.name, deviceName)) return &table;
  return nullptr;
}

}  // namespace skemora
