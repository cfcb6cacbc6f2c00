#pragma once
// What the library editor does with a part definition (the schematic control's
// skemora::CPartTemplate with its part pins and template pins): its restore from the parts
// database over the application's record sets, the pin types, names, template pins and
// default prefix that follow every restore, its validation, and the building of its pins
// from its symbol and model.
//
//   skemora::CPartTemplate part;
//   if (RestoreByName(part, *Sets().GetPartsSet(), "LM741CN", true)) Validate(part);
//
// Pin warnings of the restore go to the open import log (KettrinContext::g_importLogFile),
// else to g_errorLog while g_collectMessages is on, else (where said) to a message box.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace common {
class CParts;
}

namespace skemora {
class CBehavior;
class CPartTemplate;
class CSymbolTemplate;
class TGraphicObject;
}  // namespace skemora

namespace kettrin {

inline constexpr const char* kPartPinProblemFormat =
    "There may be a problem with pin %s of part %s.\n";
inline constexpr const char* kPartPinsProblemFormat = "There may be a problem with the pins of %s.\n";
inline constexpr const char* kNoPinsWithoutSymbolFormat = "Can't restore part pins w/o symbol for %s";
inline constexpr const char* kPartSymbolNotFoundFormat = "Part %s:  Symbol %s not found.";
inline constexpr const char* kPartWithoutSymbolNote =
    "The varnholt will not be able to place a part with no symbol.";
inline constexpr const char* kPartWithoutModelNote =
    "There is no model specified.  This is OK if the part is completely defined by the symbol.";
inline constexpr const char* kPartPinMismatchFormat =
    "Device: %s.  Part Pin with Symbol Pin named '%s' does not match any symbol pin.Simulation "
    "model pin names must match symbol pin names for the part to be functional.";

// The behaviour of a SimModels id (count 0, the caller owns it) by the library editor's
// factory (CreateBehaviorByID, every kind); null for a negative id or a row it cannot read.
skemora::CBehavior* RestoreModelByID(std::int64_t id);

// A new part (count 0) that takes over the caller's references on the symbol and the model
// (either may be null) and becomes their owner: symbol name and ID from the symbol; model ID,
// file, name (also as device name), category, keywords and manufacturer from the model; with
// both, its pins built (BuildPins).
skemora::CPartTemplate* MakePartDefinition(std::unique_ptr<skemora::CSymbolTemplate> symbol,
                                           skemora::CBehavior* model);

// --- Restore ---------------------------------------------------------------------------------

// The part of a Parts row: with seek the set is positioned on the id first (nothing restored
// without the row, the set closed afterwards), else its current row is read. The catalogue
// fields, then, unless [SymbolID] is negative, the symbol (one reference), the model (one
// reference), a package object (restored by its trimmed name), with withSubParts the
// sub-parts, the part pins, the default prefix, the pin types and template pins, the
// counterpart model with its pin-name maps, and the pin names.
void RestoreDB(skemora::CPartTemplate& part, common::CParts& set, std::int64_t id, bool seek,
               bool withSubParts);
// By [Device Name] (with seek through the index "Device Name", else the current row), with
// sub-parts; false, the part as it was, when there is no such row. The set is closed.
bool RestoreByName(skemora::CPartTemplate& part, common::CParts& set, const std::string& name,
                   bool seek);
// The part around a symbol the caller keeps (the part holds one more reference on it):
// keywords, description, name, prefix and status of the row; with useNames the symbol's name
// and the model's name; the model restored with its pins, the part pins and the prefix.
void RestoreWithSymbol(skemora::CPartTemplate& part, common::CParts& set, std::int64_t id,
                       bool useNames, skemora::CSymbolTemplate* symbol);
// The model ID from the model name (unchanged when unknown), the symbol ID from the symbol
// name; false, the symbol ID -1, after "Part %s:  Symbol %s not found." when there is none.
bool ResolveIDs(skemora::CPartTemplate& part);
// The part pins from the part's [partPins] rows in stored order, linked to model and symbol
// pins by their IDs through the section of their group; then duplicates removed (their slots
// left empty). Without any pin slot and without a symbol, "Can't restore part pins w/o
// symbol for %s".
void RestorePartPinsDB(skemora::CPartTemplate& part);
// One sub-part per [DevicePartMap] row of the part, restored without sub-parts of its own,
// with [nGroups] sections and group start [Group Start]. Database errors are passed on.
void RestoreSubPartMap(skemora::CPartTemplate& part);
// The counterpart model and both pin-name maps from the [AD Model Map] rows of the part's
// model (by [Analog ID] for an analog model, else [Digital ID]). Database errors are passed on.
void RestoreADPinMap(skemora::CPartTemplate& part);

// --- Pin types, names, template pins and prefix ----------------------------------------------

// Every part pin without a type gets one: on a digital model by its name (VCC, VDD, GND) or
// its model pin's direction, else by its name (PWR+, PWR-, GND, PAS). With rebuild, then
// RebuildAllTemplatePins.
void AssignPinTypes(skemora::CPartTemplate& part, bool rebuild);
// Groups "Common" become "COM"; a name two pins carry becomes name "." group on each.
void NormalizePinNames(skemora::CPartTemplate& part);
// The template pins again from the part pins of group "A", "" and "COM" that show a symbol pin
// (groups put in capitals, "COMMON" as "COM"); All: on the part and every sub-part.
void RebuildTemplatePins(skemora::CPartTemplate& part);
void RebuildAllTemplatePins(skemora::CPartTemplate& part);
// An empty prefix from the model's kind and device type ("U" without a model).
void SetDefaultPrefix(skemora::CPartTemplate& part);

// --- Validation ------------------------------------------------------------------------------

// Whether the part can be placed: a symbol, and every active template pin naming a symbol pin
// (any case) and a model pin (case counts); no model and bus models pass. The problem, one at
// most, is reported as a note (ReportNote).
bool Validate(const skemora::CPartTemplate& part);

// --- Pin building ----------------------------------------------------------------------------

// Template pins from the model's pins matched to the symbol's, the symbol's other pins as
// inactive ones, then the part pins for every section, types and names; a part that has part
// pins only has its template pins rebuilt against the model.
void BuildPins(skemora::CPartTemplate& part);
// A template pin for every symbol pin (with the model pin of its name), then SyncPartPins.
void BuildTemplatePinsFromSymbol(skemora::CPartTemplate& part);
// The template pins again against the model's pins, keeping what they knew, then SyncPartPins.
void RebuildTemplatePinsFromModel(skemora::CPartTemplate& part);
// The template pins of the part and its sub-parts expanded into part pins of every group; pins
// of no group any more go, unless they have pads and no symbol pin.
void SyncPartPins(skemora::CPartTemplate& part);
// The part pin of each non-empty text (by model pin name) gets the text's position as pads.
void NumberPinsFromList(skemora::CPartTemplate& part, const std::vector<std::string>& list);
// Part pins without pads get their position as pads; the number of part pin slots.
int NumberUnnumberedPins(skemora::CPartTemplate& part);

// The symbol pin of the name (any case, pins in groups too) on the section of the group; a
// section without a symbol first gets its own, restored by its symbol name.
skemora::TGraphicObject* FindSymbolPinForGroup(skemora::CPartTemplate& part,
                                               const std::string& name, const std::string& group);

}  // namespace kettrin
