#pragma once
// The behaviour factory: the behaviour object of a device type code, and the device keywords of
// the behaviour texts in both directions (one table, DeviceTypes.h of main/core). And the
// reader of a behaviour block of text into the class of its device type.
#include <string_view>

#include "zantrax/core/CString.h"

namespace zantrax {

class CBehavior;

// The code of an upper-case keyword ("RESISTOR" 4); -1 for any other text ("resistor").
int KeywordToDeviceType(std::string_view keyword);
// The keyword of a code; empty for a code without one (31, 66).
CString DeviceTypeToKeyword(int code);

// A new behaviour (no holders, the caller's) of the class of the code, its device type the
// code, its descriptor and model flags those of a behaviour made from a code alone:
//   4 CResistorBehavior, 5 CCapacitorBehavior, 10 CInductorBehavior (their flag set when the
//   model name, in lower case, holds "semi" or "temperature"; for the inductor "semi" or
//   "model"), 6 CDiodeBehavior, 17 to 20 the controlled sources, 26 CBJTBehavior,
//   27 and 66 to 73 CMOSBehavior, 28 COpampBehavior, 30 CJFETBehavior, 32 CMESFETBehavior,
//   33 CSwitchBehavior, 34 CCSwitchBehavior, 35 CMacroBehavior (no descriptor),
//   37 CLossyTlineBehavior, 38 CPrimitiveBehavior ("Tranline"), 39 CASRCBehavior,
//   40 CURCBehavior, 44 to 52 the macro-model kinds (CZFFMBehavior ... CPWLMBehavior),
//   53 COpamp3Behavior, 56 CXSpiceBehavior, 57 CParamSubBehavior, 60 to 62 and 64
//   CPrimitiveBehaviorNL, 65 CNetworkAnalyzerBeh.
// Null for every other code.
CBehavior* CreateBehavior(int code, std::string_view modelName);

// A behaviour block of text ("(PrimitiveBehavior ", "(ResistorBehavior ", ...,
// "(XSpiceBehavior ", "(NetworkAnalyzerBeh ", "(ParamMacroBehavior ", "(MacroBehavior ", and
// "(ParamSubBehavior " through ReadParamSubBehaviorText) as the behaviour of its device type,
// made by CreateBehavior with its refname: its common properties, pins, values, its kind's own
// properties (a macro-model's text; a subcircuit's text and the dependencies it lists), and the
// process model written inside it (with its type) held. No holders. Null for a text that holds
// no such block, a malformed one, or a device type without a class (a "ParamMacroBehavior"
// block one of another kind).
CBehavior* ReadBehaviorText(std::string_view text);

}  // namespace zantrax
