#pragma once
// The library editor's behaviours by model type code and by SimModels id, the behaviour of a
// process model, and the two text readings of behaviours over the library editor's SPICE
// text readers. The classes are the schematic control's (skemora/CPrimitiveBehavior.h).
//
//   CBehavior* d = CreateBehaviorForModelType(6);   // a CPrimitiveBehavior, Diode record,
//                                                   // needs a process model
//   CBehavior* m = CreateBehaviorByID(54);          // filled from the parts database
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace skemora {
class CBehPin;
class CBehavior;
class CDigitalModel;
class CPrimitiveBehavior;
class CPrimitiveModel;
class CValue;
}  // namespace skemora

namespace kettrin {

// A new behaviour of the code's class (the caller owns it, reference count 0): 35 a
// subcircuit model, 56 a code model, 59 a two-port, 60, 61, 62 and 64 a non-linear model,
// any other code a plain primitive behaviour. The code is its model type, its kind the code's
// kind, its device record bound (none for a code without one) and its process-model flags set.
skemora::CBehavior* CreateBehaviorForModelType(int code);

// The behaviour of the SimModels row of that id, of the class its kind gives (2 subcircuit,
// 0, 3, 9 and 13 primitive family by model type, 12 two-port, 10 the control's parameterised
// subcircuit, 4-6 the digital model of its [digital Class] (CreateDigitalModelForClass), 7 the
// digital subcircuit model, 11 the bus model, 14 the instrument model), filled from the
// database through the control's restores with the library editor's rules: pins at their
// ordinals (gaps empty, a later row of an ordinal replacing the earlier one, names made
// unique; a digital model's from its [DigitalModelPins] rows), no process model but the
// stored one, kind and class code set (a digital model: kind 4 and class code 54, the
// programmable and memory models class code 4, a subcircuit model kind and class code 7).
// Null when there is no such row, when the primitive family's PrimSimModels row or the
// subcircuit's SubCktText row is missing. Every set is closed afterwards. The restores report
// their own database failures; those of the look-ups before them are passed on.
skemora::CBehavior* CreateBehaviorByID(std::int64_t id);

// CreateBehaviorByID with the kind given instead of taken from the row's model type: the
// class that kind makes, filled from the row of that id. No model type code gives kind 14,
// whose branch makes an instrument model (CInstrument). Null without the row.
skemora::CBehavior* CreateBehaviorOfKind(int kind, std::int64_t id);

// The class of a digital model of the digital class: "TPLDmodel" for 10, "TSubcktModel" for
// 14, "TROM" for 4, 50 and 122; otherwise by the class's behaviour kind (DigitalKindToClass):
// 6 "TDynDevModel", 5 "TDevModel", 7 "TSubcktModel", any other "CDigitalModel".
const char* DigitalModelClassFor(int digitalClass);
// A new digital model of DigitalModelClassFor's class (the caller owns it, reference count 0),
// made through the control's constructor registry (CreateDigitalModelOfClass), the six classes
// registered there first when they are missing; its class ID is the argument and it has no
// pins.
skemora::CDigitalModel* CreateDigitalModelForClass(int digitalClass);
// Puts the six digital classes the library editor makes models of into the control's
// constructor registry, unless a constructor of the name is there already.
void RegisterLibraryDigitalClasses();

// A primitive behaviour for the process model (the caller owns it): the model's device
// class as model type, its device record, flags, values and pins from the record, the
// model bound (retained) and its name as the title; the model's behavior points at it.
skemora::CPrimitiveBehavior* MakeBehavior(skemora::CPrimitiveModel& model);

// The value slot of the next parameter keyword of an instance text, read from pos (which
// moves on) into keyword: a leading "+" is dropped, a lone "+" skipped; null for no keyword,
// a keyword that ends the text, or a keyword of no value slot. A keyword the device does not
// know (or a behaviour without a device) shows "Parameter '%s' for device '%s' is not a valid
// Spice3F5 parameter." with the keyword and the title; one the device knows but only reports
// (an output) gives null silently. An alias takes the slot of the parameter it names.
skemora::CValue* FindParamForText(skemora::CPrimitiveBehavior& behavior, std::string_view text,
                                  std::size_t& pos, std::string& keyword);

// The pins of the first ".subckt" line of a subcircuit text (letter case ignored), new pins
// the caller owns: one per node name on that line (its continuation lines joined), named and
// labelled by it, numbered by its value when it is all digits else -1, owner id -1, ordinal
// its position, active. The subcircuit's name becomes the behaviour's modelname. None without
// a ".subckt" line.
std::vector<skemora::CBehPin*> ParseSubcktPins(skemora::CBehavior& behavior,
                                               const std::string& text);

}  // namespace kettrin
