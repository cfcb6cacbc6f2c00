// The gate rows of the built-in device table, in class ID order. Every pin but "Y" is an input;
// "Y" is the output, inverted where the published device's output is active low (NAND, NOR,
// inverters, XNOR) and open collector where the device is. Which rule evaluates a row is the
// factory's class table's.
#include "skemora/GateModels.h"

namespace skemora {

namespace {

constexpr DigitalDeviceRow kGateRows[] = {
    {18, "Exclusive Or 7486", "Exclusive Or gate two input", "A B Y@o"},
    {32, "Nor4", "Four input Nor gate", "G A B C D Y@o"},
    {45, "XNOr OC 266", "Exclusive NOr w/OC 266", "A B Y@oic"},
    {58, "Nand 7400", "Two input nand gate", "A B Y@oi"},
    {59, "NandOC", "Two input nand gate (Open Collector)", "A B Y@oic"},
    {60, "Nor 7402", "Two input nor gate", "A B Y@oi"},
    {61, "Inverter 7404", "Inverter gate", "In Y@oi"},
    {62, "Inverter 7405 OC", "Inverter gate (Open Collector)", "In Y@oic"},
    {63, "Inverter 7406 Buffer OC", "Inverter gate (Buffer and Open Collector)", "In Y@oic"},
    {64, "7407 Buffer OC", "Buffer and Open Collector gate", "In Y@oc"},
    {65, "And 7408", "Two input And gate", "A B Y@o"},
    {66, "AndOC", "Two input And gate (Open Collector)", "A B Y@oc"},
    {67, "Nand3", "Three input Nand gate", "A B C Y@oi"},
    {68, "And3", "Three input And gate", "A B C Y@o"},
    {69, "Nand3 OC", "Three input Nand gate (open collector)", "A B C Y@oic"},
    {70, "And3 OC", "Three input And gate (open collector)", "A B C Y@oc"},
    {71, "Nand4", "Four input Nand gate", "A B C D Y@oi"},
    {72, "And4", "Four input And gate", "A B C D Y@o"},
    {73, "Nand4 OC", "Four input Nand gate (open collector)", "A B C D Y@oic"},
    {74, "Nand2 OC&B", "Two input Nand (open collector buffer)", "A B Y@oic"},
    {75, "Nor3", "Three input Nor gate", "A B C Y@oi"},
    {76, "Nand8", "Eight input Nand gate", "A B C D E F G H Y@oi"},
    {77, "Or 7432", "Two input or gate", "A B Y@o"},
    {78, "Nand Buff 7437", "Two input nand gate (Buffer) 7437", "A B Y@oi"},
    {79, "Nand OC&B 7438", "Two input nand gate (Open Collector Buffer) 7438", "A B Y@oic"},
    {80, "Nand Buffer 7440", "Four input nand gate Buffer 7440", "A B C D Y@oi"},
    {81, "Nor2 Buff", "Two input Nor gate buffer", "A B Y@oi"},
    {82, "Nor OC&B", "Two input nor gate (Open Collector Buffer)", "A B Y@oic"},
    {94, "X-Or OC 74136", "Exclusive Or (Open Collector) 74136", "A B Y@oc"},
    {130, "Inverter 7416 Buffer OC", "Inverter gate (Buffer and Open Collector)", "In Y@oic"},
    {131, "7417 Buffer OC", "Buffer and Open Collector gate", "In Y@oc"},
    {133, "741034 Buffer", "Buffer gate", "In Y@o"},
    {138, "Nand 74133", "13-input Nand Gate 74133", "A B C D E F G H I J K L M Y@oi"},
    {139, "Nor 260", "Dual 5-input NOR 260", "A B C D E Y@oi"},
};

}  // namespace

std::span<const DigitalDeviceRow> GateDeviceRows() { return kGateRows; }

}  // namespace skemora
