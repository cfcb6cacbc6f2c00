/*
 * Holds a constant catalogue of digital device kinds and serves it through lookups by name and by
 * class number. A record joins a name, a description, a pin count, a list of pin names and a
 * class; kinds with the same pinout share one list. kRegistrations fixes the order in which
 * records are entered, and RegisterDigitalKinds writes them in that order into maps that the
 * caller owns. It must run before the two find functions can return anything. The maps hold
 * pointers into the constant table, so no record is copied.
 */
#include "skemora/DigitalDeviceKinds.h"

#include <array>
#include <iterator>

namespace skemora {

namespace {

// The pin lists, each in pin-number order ("'" marks an inverted output); each comment names
// the kinds of its list.

// Buffer, Inverter 7404, Inverter 7405 OC, Inverter 7406 Buffer OC, 7407 Buffer OC, 741034 Buffer,
// Inverter 7416 Buffer OC, 7417 Buffer OC
constexpr std::string_view kInY[] = {"In", "Y"};
// BusIn, BusOut
constexpr std::string_view kInOut[] = {"in", "out"};
// Input, Port, Net, Biput, Pullup, PullDown, VCC, Clock, Constant, Output, SigProbe
constexpr std::string_view kPort[] = {"port"};
// Keypad, DIP8
constexpr std::string_view kFourPorts[] = {"port0", "port1", "port2", "port3"};
// Keypad With Hold
constexpr std::string_view kPinsOf164[] = {"port0", "port1", "port2", "port3", "hold"};
// Decoder
constexpr std::string_view kPinsOf11[] = {"A",  "B",  "C",  "Y0", "Y1", "Y2",
                                          "Y3", "Y4", "Y5", "Y6", "Y7"};
// Demux 3-to-8 74138
constexpr std::string_view kPinsOf27[] = {"A",  "B",  "C",  "G1", "G2", "G3", "Y0",
                                          "Y1", "Y2", "Y3", "Y4", "Y5", "Y6", "Y7"};
// Toggle
constexpr std::string_view kPinsOf127[] = {"port0"};
// Seven Segment Display
constexpr std::string_view kPinsOf115[] = {"a", "b", "c", "d", "e", "f", "g"};
// SevenSegAnode
constexpr std::string_view kPinsOf125[] = {"0", "1", "2", "3", "4", "5", "6", "7"};
// UpDown 169
constexpr std::string_view kPinsOf2[] = {"LOAD", "UD",    "EN", "CK", "A",  "B", "C",
                                         "D",    "CARRY", "QA", "QB", "QC", "QD"};
// QuadMux
constexpr std::string_view kPinsOf3[] = {"G",  "AB", "A1", "B1", "A2", "B2", "A3",
                                         "B3", "A4", "B4", "Y1", "Y2", "Y3", "Y4"};
// DualMux
constexpr std::string_view kPinsOf31[] = {"A",   "B",   "G1'", "1C0", "1C1", "1C2", "1C3",
                                          "G2'", "2C0", "2C1", "2C2", "2C3", "1Y",  "2Y"};
// Mux 150,151,251
constexpr std::string_view kPinsOf26[] = {"G",  "A",  "B",  "C",  "D",  "0", "1", "2",
                                          "3",  "4",  "5",  "6",  "7",  "8", "9", "10",
                                          "11", "12", "13", "14", "15", "Y", "W"};
// ROM32
constexpr std::string_view kPinsOf4[] = {"A0",   "A1",   "A2",   "A3",   "A4",   "En",   "Out0",
                                         "Out1", "Out2", "Out3", "Out4", "Out5", "Out6", "Out7"};
// ROM256
constexpr std::string_view kPinsOf50[] = {
    "A0",    "A1",    "A2",    "A3",    "A4",    "A5",    "A6",    "A7",    "En",
    "Out0",  "Out1",  "Out2",  "Out3",  "Out4",  "Out5",  "Out6",  "Out7",  "Out8",
    "Out9",  "Out10", "Out11", "Out12", "Out13", "Out14", "Out15", "Out16", "Out17",
    "Out18", "Out19", "Out20", "Out21", "Out22", "Out23", "Out24", "Out25", "Out26",
    "Out27", "Out28", "Out29", "Out30", "Out31"};
// ROM4K
constexpr std::string_view kPinsOf122[] = {"A0",   "A1",   "A2",   "A3",   "A4",   "A5",   "A6",
                                           "A7",   "A8",   "A9",   "A10",  "A11",  "En",   "Out0",
                                           "Out1", "Out2", "Out3", "Out4", "Out5", "Out6", "Out7"};
// RAM16
constexpr std::string_view kPinsOf5[] = {"A0",  "A1",  "A2",  "A3",   "G1",   "Read/Write", "In0",
                                         "In1", "In2", "In3", "Out0", "Out1", "Out2",       "Out3"};
// RAM1024
constexpr std::string_view kPinsOf54[] = {
    "A0",   "A1",         "A2",   "A3",   "A4",   "A5",   "A6",   "A7",  "A8",  "A9",
    "G1",   "Read/Write", "In0",  "In1",  "In2",  "In3",  "In4",  "In5", "In6", "In7",
    "Out0", "Out1",       "Out2", "Out3", "Out4", "Out5", "Out6", "Out7"};
// RAM4K
constexpr std::string_view kPinsOf121[] = {
    "A0",  "A1",  "A2",   "A3",         "A4",   "A5",   "A6",   "A7",   "A8",   "A9",
    "A10", "A11", "G1",   "Read/Write", "In0",  "In1",  "In2",  "In3",  "In4",  "In5",
    "In6", "In7", "Out0", "Out1",       "Out2", "Out3", "Out4", "Out5", "Out6", "Out7"};
// Counter160, Counter162, Counter161, Counter 163
constexpr std::string_view kPinsOf147[] = {"CLR", "LOAD", "ENT",   "ENP", "CK", "A",  "B",
                                           "C",   "D",    "CARRY", "QA",  "QB", "QC", "QD"};
// ALU381
constexpr std::string_view kPinsOf9[] = {"S0", "S1", "S2", "Ci", "A0", "B0", "A1", "B1", "A2",
                                         "B2", "A3", "B3", "P",  "G",  "F0", "F1", "F2", "F3"};
// Nand 7400, NandOC, Nor 7402, And 7408, AndOC, Nand2 OC&B, Nor2 Buff, Or 7432, Nor OC&B, Nand Buff
// 7437, Nand OC&B 7438, Exclusive Or 7486, X-Or OC 74136, XNOr OC 266
constexpr std::string_view kTwoInputGate[] = {"A", "B", "Y"};
// Nand3, And3, Nand3 OC, And3 OC, Nor3
constexpr std::string_view kThreeInputGate[] = {"A", "B", "C", "Y"};
// Nand4, And4, Nand4 OC, Nor4, Nand Buffer 7440
constexpr std::string_view kFourInputGate[] = {"A", "B", "C", "D", "Y"};
// Nand8, And-Or-Invert 74ls55
constexpr std::string_view kEightInputGate[] = {"A", "B", "C", "D", "E", "F", "G", "H", "Y"};
// BCD->Decimal 7441, BCD->Decimal 7442, BCD->Decimal 7445
constexpr std::string_view kPinsOf145[] = {"A", "B", "C", "D", "0", "1", "2",
                                           "3", "4", "5", "6", "7", "8", "9"};
// BCD->7 Segment 7447, BCD->7 Segment 7448, BCD->7 Segment 74247
constexpr std::string_view kPinsOf85[] = {"EnA", "EnB", "EnC", "In1", "In2", "In4", "In8",
                                          "a",   "b",   "c",   "d",   "e",   "f",   "g"};
// BCD->7 Segment OC 7449
constexpr std::string_view kPinsOf109[] = {"BI",   "A",    "B",    "C",    "D",    "aOut",
                                           "bOut", "cOut", "dOut", "eOut", "fOut", "gOut"};
// And-Or-Invert 7451LS
constexpr std::string_view kPinsOf92[] = {"A1", "B1", "C1", "D1", "E1", "F1",
                                          "A2", "B2", "C2", "D2", "Y1", "Y2"};
// And-Or-Invert 4-wide
constexpr std::string_view kPinsOf143[] = {"A", "B", "C", "D", "E", "F",
                                           "G", "H", "I", "J", "K", "Y"};
// Frequency Divider 7456LS
constexpr std::string_view kPinsOf88[] = {"Clr", "ClkA", "ClkB", "QA", "QB", "QC"};
// JKFF 7473
constexpr std::string_view kPinsOf100[] = {"J", "Ck", "K", "R", "Q", "Q'"};
// DFF 7474
constexpr std::string_view kPinsOf24[] = {"S", "Ck", "D", "R", "Q", "Q'"};
// Quad DFF 7475
constexpr std::string_view kPinsOf101[] = {"D1",  "C1C2", "D2",  "D3", "C3C4", "D4", "Q1",
                                           "Q1'", "Q2",   "Q2'", "Q3", "Q3'",  "Q4", "Q4'"};
// JKFF 7476
constexpr std::string_view kPinsOf25[] = {"J", "Ck", "K", "S", "R", "Q", "Q'"};
// JKFF LS
constexpr std::string_view kPinsOf48[] = {"J1", "Ck1", "K1", "R1", "Q1", "Q1'",
                                          "J2", "Ck2", "K2", "R2", "Q2", "Q2'"};
// JKFF 276
constexpr std::string_view kPinsOf153[] = {"R",  "S",    "J1", "Clk1", "K1", "Q1",
                                           "J2", "Clk2", "K2", "Q2",   "J3", "Clk3",
                                           "K3", "Q3",   "J4", "Clk4", "K4", "Q4"};
// Mux 298
constexpr std::string_view kPinsOf154[] = {"WS", "Clk", "A1", "A2", "B1", "B2", "C1",
                                           "C2", "D1",  "D2", "QA", "QB", "QC", "QD"};
// Quad DFF 7477
constexpr std::string_view kPinsOf102[] = {"D1", "C1C2", "D2", "D3", "C3C4",
                                           "D4", "Q1",   "Q2", "Q3", "Q4"};
// Adder 7482
constexpr std::string_view kPinsOf110[] = {"A1", "A2", "B1", "B2", "C0", "sum1", "sum2", "C1"};
// Adder 7483
constexpr std::string_view kPinsOf29[] = {"A1", "A2", "A3",   "A4",   "B1",   "B2",   "B3",
                                          "B4", "C0", "sum1", "sum2", "sum3", "sum4", "C4"};
// Comparator 7485
constexpr std::string_view kPinsOf30[] = {"P0", "P1", "P2", "P3", "<",   "=",   ">",
                                          "Q0", "Q1", "Q2", "Q3", "P<Q", "P=Q", "P>Q"};
// Counter 7490
constexpr std::string_view kPinsOf111[] = {"R01", "R02", "R91", "R92", "CKA",
                                           "CKB", "QA",  "QB",  "QC",  "QD"};
// Shift Register 7491
constexpr std::string_view kPinsOf112[] = {"Clk", "B", "A", "QH", "QH'"};
// Counter 7492, Counter 7493
constexpr std::string_view kPinsOf113[] = {"R01", "R02", "CKA", "CKB", "QA", "QB", "QC", "QD"};
// Binary Rate Multiplier 7497
constexpr std::string_view kPinsOf120[] = {"A",    "B",      "C",       "D",     "Clock",
                                           "Casc", "INH IN", "ST",      "CLEAR", "Set",
                                           "Out",  "Out'",   "INH OUT", "15"};
// JK'FF 74109, JKFF 74112
constexpr std::string_view kPinsOf47[] = {"S", "J", "Clk", "K", "R", "Q", "Q'"};
// JKFF 74113
constexpr std::string_view kPinsOf103[] = {"S", "J", "Clk", "K", "Q", "Q'"};
// Monostable 74123
constexpr std::string_view kPinsOf104[] = {"Q", "Q'", "Clr", "A", "B"};
// Tri-State 74126
constexpr std::string_view kPinsOf13[] = {"G1", "A1", "Y1", "G2", "A2", "Y2",
                                          "G3", "A3", "Y3", "G4", "A4", "Y4"};
// Nand 74133
constexpr std::string_view kPinsOf138[] = {"A", "B", "C", "D", "E", "F", "G",
                                           "H", "I", "J", "K", "L", "M", "Y"};
// Nand 74134
constexpr std::string_view kPinsOf150[] = {"EN", "A", "B", "C", "D", "E", "F",
                                           "G",  "H", "I", "J", "K", "L", "Y"};
// XOr/XNor 74135
constexpr std::string_view kPinsOf152[] = {"N2", "A1", "B1", "Y1", "A2", "B2", "Y2"};
// Demux 137
constexpr std::string_view kPinsOf142[] = {"GL", "A",  "B",  "C",  "G1", "G2", "Y0",
                                           "Y1", "Y2", "Y3", "Y4", "Y5", "Y6", "Y7"};
// Encoder 147
constexpr std::string_view kPinsOf146[] = {"1", "2", "3", "4", "5", "6", "7",
                                           "8", "9", "A", "B", "C", "D"};
// Encoder 148
constexpr std::string_view kPinsOf12[] = {"0", "1",  "2",  "3",  "4",  "5",  "6",
                                          "7", "EI", "EO", "GS", "A0", "A1", "A2"};
// DeMux 159
constexpr std::string_view kPinsOf140[] = {"A",  "B",  "C",  "D",  "G1", "G2", "0", "1",
                                           "2",  "3",  "4",  "5",  "6",  "7",  "8", "9",
                                           "10", "11", "12", "13", "14", "15"};
// Shift Register 74164
constexpr std::string_view kPinsOf157[] = {"Clr", "Clk", "A",  "B",  "Q1", "Q2",
                                           "Q3",  "Q4",  "Q5", "Q6", "Q7", "Q8"};
// Counter/Latch 74176, Counter/Latch 74177
constexpr std::string_view kPinsOf155[] = {"Load", "Clr", "Clk1", "A",  "Clk2", "B",
                                           "C",    "D",   "QA",   "QB", "QC",   "QD"};
// ALU / Generator 181
constexpr std::string_view kPinsOf51[] = {"S0",   "S1", "S2", "S3", "M",  "CI", "A0", "B0",
                                          "A1",   "B1", "A2", "B2", "A3", "B3", "P",  "G",
                                          "AeqB", "C0", "F0", "F1", "F2", "F3"};
// Carry Generator 182
constexpr std::string_view kPinsOf52[] = {"CI", "P0", "G0",  "P1",  "G1",  "P2", "G2",
                                          "P3", "G3", "Co0", "Co1", "Co2", "CP", "CG"};
// Counter 192, Counter 193
constexpr std::string_view kPinsOf98[] = {"Clr", "Up", "Down", "Load", "A",  "B",  "C",
                                          "D",   "CO", "BO",   "QA",   "QB", "QC", "QD"};
// Shift Register 194
constexpr std::string_view kPinsOf28[] = {"Clr", "S0", "S1", "Clk", "SRSer", "A",     "B",  "C",
                                          "D",   "E",  "F",  "G",   "H",     "SlSer", "QA", "QB",
                                          "QC",  "QD", "QE", "QF",  "QG",    "QH"};
// Transceiver 245
constexpr std::string_view kPinsOf33[] = {"G",  "Dir", "A1", "A2", "A3", "A4", "A5", "A6", "A7",
                                          "A8", "B1",  "B2", "B3", "B4", "B5", "B6", "B7", "B8"};
// Latch 259
constexpr std::string_view kPinsOf160[] = {"Clr", "S0", "S1", "S2", "G",  "D",  "Q0",
                                           "Q1",  "Q2", "Q3", "Q4", "Q5", "Q6", "Q7"};
// Output Elements 265
constexpr std::string_view kPinsOf161[] = {"A1", "Y1", "W1", "A2", "B2", "Y2", "W2",
                                           "A3", "B3", "Y3", "W3", "A4", "Y4", "W4"};
// Generators/Checkers 280
constexpr std::string_view kPinsOf53[] = {"A", "B", "C", "D",    "E",  "F",
                                          "G", "H", "I", "Even", "Odd"};
// Counter 393
constexpr std::string_view kPinsOf46[] = {"CK", "CLR", "CT0", "CT1", "CT2", "CT3"};
// Octal Flip Flop 74377, Octal Flip Flop 74374
constexpr std::string_view kPinsOf135[] = {"En", "Clk", "D1", "D2", "D3", "D4", "D5", "D6", "D7",
                                           "D8", "Q1",  "Q2", "Q3", "Q4", "Q5", "Q6", "Q7", "Q8"};
// Hex Flip Flop 74378
constexpr std::string_view kPinsOf136[] = {"En", "Clk", "D1", "D2", "D3", "D4", "D5",
                                           "D6", "Q1",  "Q2", "Q3", "Q4", "Q5", "Q6"};
// Quad Flip Flop 74379
constexpr std::string_view kPinsOf137[] = {"En",  "Clk", "D1",  "D2", "D3",  "D4", "Q1",
                                           "Q1'", "Q2",  "Q2'", "Q3", "Q3'", "Q4", "Q4'"};
// Storage Register 396
constexpr std::string_view kPinsOf158[] = {"G",   "Clk", "D1",  "1Q1", "2Q1", "D2",  "1Q2",
                                           "2Q2", "D3",  "1Q3", "2Q3", "D4",  "1Q4", "2Q4"};
// Driver 436
constexpr std::string_view kPinsOf159[] = {"G1", "G2", "A1", "A2", "A3", "A4", "A5",
                                           "A6", "Y1", "Y2", "Y3", "Y4", "Y5", "Y6"};
// Comparator 745xx
constexpr std::string_view kPinsOf39[] = {"Eq", "P0", "P1", "P2", "P3", "P4", "P5", "P6", "P7",
                                          "Q0", "Q1", "Q2", "Q3", "Q4", "Q5", "Q6", "Q7", "PeqQ"};
// Buffer/Driver 541
constexpr std::string_view kPinsOf38[] = {"G1", "G2", "A1", "A2", "A3", "A4", "A5", "A6", "A7",
                                          "A8", "Y1", "Y2", "Y3", "Y4", "Y5", "Y6", "Y7", "Y8"};
// Buffer/Driver 244
constexpr std::string_view kPinsOf35[] = {"1G",  "1A1", "1A2", "1A3", "1A4", "2G",
                                          "2A1", "2A2", "2A3", "2A4", "1Y1", "1Y2",
                                          "1Y3", "1Y4", "2Y1", "2Y2", "2Y3", "2Y4"};
// Register 646
constexpr std::string_view kPinsOf41[] = {"G",  "Dir", "CBA", "SBA", "CAB", "SAB", "A1", "A2",
                                          "A3", "A4",  "A5",  "A6",  "A7",  "A8",  "B1", "B2",
                                          "B3", "B4",  "B5",  "B6",  "B7",  "B8"};
// Comparator 8-bit 68x
constexpr std::string_view kPinsOf141[] = {"G1", "G2", "P0", "P1", "P2",   "P3",  "P4",
                                           "P5", "P6", "P7", "Q0", "Q1",   "Q2",  "Q3",
                                           "Q4", "Q5", "Q6", "Q7", "PeqQ", "PgtQ"};
// Demux 2-to-4 line 74139
constexpr std::string_view kPinsOf34[] = {"1A", "1B", "1G", "1Y0", "1Y1", "1Y2", "1Y3"};
// Clocked S-R Latch
constexpr std::string_view kPinsOf22[] = {"S'", "R'", "S1", "R1", "Ck", "Q", "Q'"};
// 6DFF 74174
constexpr std::string_view kPinsOf132[] = {"R",  "Ck", "D1", "D2", "D3", "D4", "D5",
                                           "D6", "Q1", "Q2", "Q3", "Q4", "Q5", "Q6"};
// 4DFF 74175
constexpr std::string_view kPinsOf23[] = {"R",  "Clk",   "D1",    "D2",    "D3", "D4",
                                          "Q1", "Q1'Q2", "Q2'Q3", "Q3'Q4", "Q4'"};
// S-R Latch 74279
constexpr std::string_view kPinsOf49[] = {"S11", "S12", "R1", "S2", "R2", "S31", "S32",
                                          "R3",  "S4",  "R4", "Q1", "Q2", "Q3",  "Q4"};
// Latch 74373
constexpr std::string_view kPinsOf36[] = {"En1", "Clk1", "Clr1", "En2", "Clk2", "Clr2", "D1", "D2",
                                          "D3",  "D4",   "D5",   "D6",  "D7",   "D8",   "Q1", "Q2",
                                          "Q3",  "Q4",   "Q5",   "Q6",  "Q7",   "Q8"};
// Octal Flip Flop w/clear
constexpr std::string_view kPinsOf151[] = {"Clk", "En", "Clr", "D1", "D2", "D3", "D4",
                                           "D5",  "D6", "D7",  "D8", "Q1", "Q2", "Q3",
                                           "Q4",  "Q5", "Q6",  "Q7", "Q8"};
// Comparator 677
constexpr std::string_view kPinsOf162[] = {"G",   "P0",  "P1",  "P2",  "P3",  "A1", "A2",  "A3",
                                           "A4",  "A5",  "A6",  "A7",  "A8",  "A9", "A10", "A11",
                                           "A12", "A13", "A14", "A15", "A16", "L",  "Y"};

// The records in the order they are first registered: name, description, pin count, pins,
// class.
constexpr DigitalDeviceKind kKinds[] = {
    {"Buffer", "Buffer", 2, kInY, 123},
    {"SubCkt", "SubCkt", 0, {}, 14},
    {"BusIn", "Bus Splitter In", 2, kInOut, 1},
    {"BusOut", "Bus Splitter In", 2, kInOut, 1},
    {"Input", "Input Port", 1, kPort, 15},
    {"Port", "General Port", 1, kPort, 165},
    {"Keypad", "Keypad Port", 4, kFourPorts, 126},
    {"Keypad With Hold", "Keypad With Hold", 5, kPinsOf164, 164},
    {"Decoder", "Generic binary to octal decoder", 11, kPinsOf11, 11},
    {"Demux 3-to-8 74138", "3 to 8 Demultiplexer 74138", 14, kPinsOf27, 27},
    {"Toggle", "Toggle Port", 1, kPinsOf127, 127},
    {"DIP8", "DIP8 Port", 4, kFourPorts, 128},
    {"Net", "Net Connector", 1, kPort, 108},
    {"Biput", "Bidirectional Port", 1, kPort, 105},
    {"Pullup", "Pullup resistor", 1, kPort, 42},
    {"PullDown", "Pulldown resistor", 1, kPort, 124},
    {"VCC", "High Voltage", 1, kPort, 163},
    {"Clock", "Clock", 1, kPort, 7},
    {"Constant", "Constant", 1, kPort, 8},
    {"Seven Segment Display", "Seven Segment Display", 7, kPinsOf115, 115},
    {"SevenSegAnode", "Common Anode Seven Segment Display", 8, kPinsOf125, 125},
    {"Output", "Output Port", 1, kPort, 16},
    {"SigProbe", "Signal Probe", 1, kPort, 97},
    {"PLD", "PLD", 0, {}, 10},
    {"UpDown 169", "Up/down binary counter (169)", 13, kPinsOf2, 2},
    {"QuadMux", "Multiplexer Quad 1 of 2 ('157)", 14, kPinsOf3, 3},
    {"DualMux", "Multiplexer Dual 1 of 4", 14, kPinsOf31, 31},
    {"Mux 150,151,251", "Multiplexer", 23, kPinsOf26, 26},
    {"ROM32", "ROM 32x8", 14, kPinsOf4, 4},
    {"ROM256", "ROM 256x32", 41, kPinsOf50, 50},
    {"ROM4K", "ROM 4Kx8", 21, kPinsOf122, 122},
    {"RAM16", "RAM 16x4", 14, kPinsOf5, 5},
    {"RAM1024", "RAM 1024x8", 28, kPinsOf54, 54},
    {"RAM4K", "RAM 4Kx8", 30, kPinsOf121, 121},
    {"Counter160", "4-bit Binary Counter 160", 14, kPinsOf147, 147},
    {"Counter162", "4-bit Binary Counter 162", 14, kPinsOf147, 148},
    {"Counter161", "4-bit Binary Counter 161", 14, kPinsOf147, 6},
    {"Counter 163", "4-bit Binary Counter 163", 14, kPinsOf147, 40},
    {"ALU381", "ALU 381 8-function", 18, kPinsOf9, 9},
    {"Nand 7400", "Two input nand gate", 3, kTwoInputGate, 58},
    {"NandOC", "Two input nand gate (Open Collector)", 3, kTwoInputGate, 59},
    {"Nor 7402", "Two input nor gate", 3, kTwoInputGate, 60},
    {"Inverter 7404", "Inverter gate", 2, kInY, 61},
    {"Inverter 7405 OC", "Inverter gate (Open Collector)", 2, kInY, 62},
    {"Inverter 7406 Buffer OC", "Inverter gate (Buffer and Open Collector)", 2, kInY, 63},
    {"7407 Buffer OC", "Buffer and Open Collector gate", 2, kInY, 64},
    {"741034 Buffer", "Buffer gate", 2, kInY, 133},
    {"And 7408", "Two input And gate", 3, kTwoInputGate, 65},
    {"AndOC", "Two input And gate (Open Collector)", 3, kTwoInputGate, 66},
    {"Nand3", "Three input Nand gate", 4, kThreeInputGate, 67},
    {"And3", "Three input And gate", 4, kThreeInputGate, 68},
    {"Nand3 OC", "Three input Nand gate (open collector)", 4, kThreeInputGate, 69},
    {"And3 OC", "Three input And gate (open collector)", 4, kThreeInputGate, 70},
    {"Inverter 7416 Buffer OC", "Inverter gate (Buffer and Open Collector)", 2, kInY, 130},
    {"7417 Buffer OC", "Buffer and Open Collector gate", 2, kInY, 131},
    {"Nand4", "Four input Nand gate", 5, kFourInputGate, 71},
    {"And4", "Four input And gate", 5, kFourInputGate, 72},
    {"Nand4 OC", "Four input Nand gate (open collector)", 5, kFourInputGate, 73},
    {"Nor4", "Four input Nor gate", 5, kFourInputGate, 32},
    {"Nand2 OC&B", "Two input Nand (open collector buffer)", 3, kTwoInputGate, 74},
    {"Nor3", "Three input Nor gate", 4, kThreeInputGate, 75},
    {"Nor2 Buff", "Two input Nor gate buffer", 3, kTwoInputGate, 81},
    {"Nand8", "Eight input Nand gate", 9, kEightInputGate, 76},
    {"Or 7432", "Two input or gate", 3, kTwoInputGate, 77},
    {"Nor OC&B", "Two input nor gate (Open Collector Buffer)", 3, kTwoInputGate, 82},
    {"Nand Buff 7437", "Two input nand gate (Buffer) 7437", 3, kTwoInputGate, 78},
    {"Nand OC&B 7438", "Two input nand gate (Open Collector Buffer) 7438", 3, kTwoInputGate, 79},
    {"Nand Buffer 7440", "Four input nand gate Buffer 7440", 5, kFourInputGate, 80},
    {"BCD->Decimal 7441", "BCD to Decimal Decoder 7441", 14, kPinsOf145, 145},
    {"BCD->Decimal 7442", "BCD to Decimal Converter 7442", 14, kPinsOf145, 83},
    {"BCD->Decimal 7445", "BCD to Decimal Decoder (Buffer) 7445", 14, kPinsOf145, 84},
    {"BCD->7 Segment 7447", "BCD to Seven Segment (Buffer) 7447", 14, kPinsOf85, 85},
    {"BCD->7 Segment 7448", "BCD to Seven Segment (Buffer) 7448", 14, kPinsOf85, 144},
    {"BCD->7 Segment OC 7449", "BCD to Seven Segment 7449 (Open Collector)", 12, kPinsOf109, 109},
    {"And-Or-Invert 7451LS", "And-Or-Invert 7451LS", 12, kPinsOf92, 92},
    {"And-Or-Invert 4-wide", "And-Or-Invert 4-wide", 12, kPinsOf143, 143},
    {"And-Or-Invert 74ls55", "And-Or-Invert 2-wide", 9, kEightInputGate, 149},
    {"Frequency Divider 7456LS", "Frequency Divider 7456LS", 6, kPinsOf88, 88},
    {"JKFF 7473", "JK Flip Flop 7473", 6, kPinsOf100, 100},
    {"DFF 7474", "D Flip Flop 7474", 6, kPinsOf24, 24},
    {"Quad DFF 7475", "Quad D Flip Flop 7475", 14, kPinsOf101, 101},
    {"JKFF 7476", "JK Flip Flop 7476", 7, kPinsOf25, 25},
    {"JKFF LS", "JK Flip Flop LS (inverted clock)", 12, kPinsOf48, 48},
    {"JKFF 276", "Quad JK Flip Flop 276", 18, kPinsOf153, 153},
    {"Mux 298", "Quad Mux 298", 14, kPinsOf154, 154},
    {"Quad DFF 7477", "Quad D Flip Flop 7477", 10, kPinsOf102, 102},
    {"Adder 7482", "2-bit adder 7482", 8, kPinsOf110, 110},
    {"Adder 7483", "4-bit adder 7483", 14, kPinsOf29, 29},
    {"Comparator 7485", "Comparator 4-bit 7485", 14, kPinsOf30, 30},
    {"Exclusive Or 7486", "Exclusive Or gate two input", 3, kTwoInputGate, 18},
    {"Counter 7490", "Decade Counter 7490", 10, kPinsOf111, 111},
    {"Shift Register 7491", "8 bit Shift Register 7491", 5, kPinsOf112, 112},
    {"Counter 7492", "Divide by Twleve Counter 7492", 8, kPinsOf113, 113},
    {"Counter 7493", "4 bit Binary Counter 7493", 8, kPinsOf113, 114},
    {"Binary Rate Multiplier 7497", "Binary Rate Multiplier 7497", 14, kPinsOf120, 120},
    {"JK'FF 74109", "JK' Flip Flop 74109", 7, kPinsOf47, 47},
    {"JKFF 74112", "JK Neg Edge Flip Flop 74112", 7, kPinsOf47, 44},
    {"JKFF 74113", "JK Neg Edge Flip Flop w/Preset 74113", 6, kPinsOf103, 103},
    {"Monostable 74123", "Monostable Multivibrator 74123", 5, kPinsOf104, 104},
    {"Tri-State 74126", "Tri-State 74126", 12, kPinsOf13, 13},
    {"Nand 74133", "13-input Nand Gate 74133", 14, kPinsOf138, 138},
    {"Nand 74134", "12-input Nand Gate 74134", 14, kPinsOf150, 150},
    {"XOr/XNor 74135", "Quad XOr/XNor gate 74135", 7, kPinsOf152, 152},
    {"X-Or OC 74136", "Exclusive Or (Open Collector) 74136", 3, kTwoInputGate, 94},
    {"Demux 137", "Demux/Latch 137", 14, kPinsOf142, 142},
    {"Encoder 147", "Priority Encoder 147", 13, kPinsOf146, 146},
    {"Encoder 148", "Priority Encoder 148", 14, kPinsOf12, 12},
    {"DeMux 159", "DeMux/Decoder 159", 22, kPinsOf140, 140},
    {"Shift Register 74164", " Parallel Out Shift Register 74164", 12, kPinsOf157, 157},
    {"Counter/Latch 74176", "Decade Counter 74176", 12, kPinsOf155, 155},
    {"Counter/Latch 74177", "Decade Counter 74177", 12, kPinsOf155, 156},
    {"ALU / Generator 181", "ALU / Function Generator 181", 22, kPinsOf51, 51},
    {"Carry Generator 182", "Look Ahead Carry Generator 182", 14, kPinsOf52, 52},
    {"Counter 192", "4 bit Up/Down Counter 192", 14, kPinsOf98, 98},
    {"Counter 193", "4 bit Up/Down Counter 193", 14, kPinsOf98, 99},
    {"Shift Register 194", "4 bit Universal Shift Register", 22, kPinsOf28, 28},
    {"Transceiver 245", "Octal Bus Transceiver 245", 18, kPinsOf33, 33},
    {"BCD->7 Segment 74247", "BCD to Seven Segment (Buffer) 74247", 14, kPinsOf85, 129},
    {"Latch 259", "Addressable Latch 259", 14, kPinsOf160, 160},
    {"Output Elements 265", "Quad Complementary Out Elements 265", 14, kPinsOf161, 161},
    {"XNOr OC 266", "Exclusive NOr w/OC 266", 3, kTwoInputGate, 45},
    {"Generators/Checkers 280", "9 bit Odd/Even Generators/Checkers 280", 11, kPinsOf53, 53},
    {"Counter 393", "4-Bit Binary Counter 393", 6, kPinsOf46, 46},
    {"Octal Flip Flop 74377", "Octal D-Type Flip Flop 74377", 18, kPinsOf135, 135},
    {"Hex Flip Flop 74378", "Hex D-Type Flip Flop 74378", 14, kPinsOf136, 136},
    {"Quad Flip Flop 74379", "Quad D-Type Flip Flop 74379", 14, kPinsOf137, 137},
    {"Storage Register 396", "Octal Storage Register 396", 14, kPinsOf158, 158},
    {"Driver 436", "Line/Memory Driver 436", 14, kPinsOf159, 159},
    {"Comparator 745xx", "Comparator 8-bit 745xx", 18, kPinsOf39, 39},
    {"Buffer/Driver 541", "Octal Buffer and Line Driver 541", 18, kPinsOf38, 38},
    {"Buffer/Driver 244", "Octal Buffer and Line Driver 244", 18, kPinsOf35, 35},
    {"Register 646", "Octal Bus Transceiver and Register 646", 22, kPinsOf41, 41},
    {"Comparator 8-bit 68x", "Magnitude/Identity Comparator 68x", 20, kPinsOf141, 141},
    {"Demux 2-to-4 line 74139", "Demulitplexer 47139", 7, kPinsOf34, 34},
    {"Clocked S-R Latch", "Generic Clocked S-R Latch", 7, kPinsOf22, 22},
    {"6DFF 74174", "Hex D Flip Flop 74174", 14, kPinsOf132, 132},
    {"4DFF 74175", "Quad D Flip Flop 74175", 11, kPinsOf23, 23},
    {"S-R Latch 74279", "Quad S-R Latch 74279", 14, kPinsOf49, 49},
    {"Latch 74373", "D-Type Latch 74373", 22, kPinsOf36, 36},
    {"Octal Flip Flop 74374", "Octal D-Type Flip Flop 74374", 18, kPinsOf135, 37},
    {"Octal Flip Flop w/clear", "Octal D-Type Flip Flop w/clear", 19, kPinsOf151, 151},
    {"Comparator 677", "Address Comparator 677", 23, kPinsOf162, 162},
};

// Taken from the table itself, so a new record enlarges kRegistrations and is registered without a
// count to maintain by hand.
constexpr std::size_t kRecordCount = std::size(kKinds);
// ROM32 is registered a second time, right after ROM4K.
constexpr std::size_t kRom32 = 28;
// This and kRom32 are zero-based positions in kKinds, with "Buffer" at 0. A record inserted or
// removed ahead of them shifts the positions, and both numbers then have to be adjusted.
constexpr std::size_t kRom4K = 30;
// Stops the build when the two positions no longer point at the intended records. Without it, a
// shifted table would quietly repeat the wrong record.
static_assert(kKinds[kRom32].name == "ROM32" && kKinds[kRom4K].name == "ROM4K");

// Compares the count written in a record with the length of the pin list it refers to. The two are
// typed separately, so an edit to one can miss the other. "JKFF 7473" passes with a count of 6 and
// six names; "SubCkt" and "PLD" pass with 0 and an empty list.
constexpr bool EveryListIsAsLongAsItsCount() {
  for (const DigitalDeviceKind& kind : kKinds)
    if (kind.pinNames.size() != static_cast<std::size_t>(kind.pinCount)) return false;
  return true;
}
// Evaluated by the compiler, so a mismatch is a build error and costs nothing at run time. Code
// that walks pinNames may therefore rely on pinCount as its length.
static_assert(EveryListIsAsLongAsItsCount());

// Built by a lambda that runs during compilation, so the list exists before any code uses it, with
// no initialisation order to worry about. It has one place more than there are records, for the
// repeated ROM32. The entries are pointers, so both ROM32 entries are the same object.
constexpr std::array<const DigitalDeviceKind*, kRecordCount + 1> kRegistrations = [] {
  std::array<const DigitalDeviceKind*, kRecordCount + 1> list{};
  // The write position runs separately from k, because the two differ by one after the repeated
  // record.
  std::size_t n = 0;
  for (std::size_t k = 0; k < kRecordCount; ++k) {
    list[n++] = &kKinds[k];
    // Up to ROM4K, position and record number agree. At k = 30, ROM4K goes to position 30 and
    // ROM32 again to 31, so RAM16, record 31, lands at position 32. The last record then fills the
    // extra place, and no null pointer remains.
    if (k == kRom4K) list[n++] = &kKinds[kRom32];
  }
  return list;
}();

}  // namespace

// Gives a view of the constant list in registration order. The list lives as long as the program,
// so the view may be kept. ROM32 occurs twice in it, so its length is one more than the number of
// distinct kinds, and code that counts or displays kinds has to allow for that.
std::span<const DigitalDeviceKind* const> DigitalKindRegistrations() { return kRegistrations; }

// Enters the records into both maps. Existing entries under other keys are left in place, since
// nothing is cleared first. Running it again stores the same pointers under the same keys.
void RegisterDigitalKinds(DigitalKindLookups& lookups) {
  for (const DigitalDeviceKind* kind : kRegistrations) {
    // Assignment through the brackets replaces an entry that is already there, so the later
    // registration wins. For the repeated ROM32 that changes nothing, as the same pointer is
    // written again. The key is a std::string made from the record's string_view.
    lookups.byName[std::string(kind->name)] = kind;
    // Kinds may share a class, and then the later one is what the class lookup finds. "BusIn" and
    // "BusOut" both have class 1, so after registration class 1 leads to "BusOut", while "BusIn"
    // can still be reached by its name. The order of the records therefore matters wherever a
    // class is repeated.
    lookups.byClass[static_cast<std::uint16_t>(kind->digitalClass)] = kind;
  }
}

// Finds the kind last registered for a class number; class 4, for example, gives the ROM32 record
// with its 14 pins. The pointer refers to the constant table and must not be freed. It stays
// usable even after the maps are gone.
const DigitalDeviceKind* FindDigitalKind(const DigitalKindLookups& lookups,
                                         std::uint16_t digitalClass) {
  // Uses find and not the brackets, which would insert an empty entry for an unknown number and
  // cannot be used on a const map.
  auto it = lookups.byClass.find(digitalClass);
  // An unknown class is an ordinary result and gives null, as do maps that have not been filled,
  // so callers have to test the pointer.
  return it == lookups.byClass.end() ? nullptr : it->second;
}

// Tells apart kinds that share a class, which the class lookup cannot do: "BusIn" and "BusOut"
// give two different records here. The name is the short one in the record's first field, such as
// "DFF 7474", and not the description "D Flip Flop 7474".
const DigitalDeviceKind* FindDigitalKindByName(const DigitalKindLookups& lookups,
                                               std::string_view name) {
  // The key is built as a std::string because a view need not end in a null character and the map
  // is keyed by strings. The temporary is needed just for the search, so the caller's text may go
  // away afterwards.
  auto it = lookups.byName.find(std::string(name));
  // Null means the name was not registered, the same convention as in FindDigitalKind.
  return it == lookups.byName.end() ? nullptr : it->second;
}

}  // namespace skemora
