#pragma once
// A device as the parts database describes it: its record (names, catalogue data, IDs), its
// symbol, its simulation model and the model of the other circuit mode with the pin-name maps
// between them, its package, its part pins and the further sections of a multi-section device
// (each a full part template). Placed parts are built from it (CreatePart).
//
// Ownership: the template owns its sub-part templates, part pins and template pins, and holds
// one reference on its symbol, both behaviours and its package (each released once, so one
// retained elsewhere lives on; Duplicate shares them). A copy is whole: every field, a new
// symbol, clones of both behaviours, a copy of the package, every sub-part template, part pin
// and template pin at its list position.
//
// Declared with the parts database; implemented with the parts (CPartTemplate.cpp in
// Skemora/parts), since it builds parts, symbols and part pins.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "skemora/CElementInList.h"
#include "skemora/CMyObArray.h"
#include "skemora/PointRect.h"

namespace common {
class CParts;
}

namespace skemora {

class CBehavior;
class CBehPin;
class CCktDoc;
class CMiniPartPin;
class CPart;
class CPartPackageBase;
class CPartPin;
class CSymbolTemplate;
class TGraphicObject;

inline constexpr const char* kPartSymbolNotFoundFormat = "Part %s:  Symbol %s not found.";
inline constexpr const char* kNoDigitalModel =
    "This is part doesn't have a digital model.  The circuit is currently in digital mode.";
inline constexpr const char* kNoAnalogModel =
    "This is part doesn't have an analog model.  The circuit is currently in analog mode.";
inline constexpr const char* kSymbolModelMismatch =
    "Inconsistency between symbol and simulation model.  Try another combination";
inline constexpr const char* kPinNameMismatchFormat =
    "Simulation Pin named '%s' does not match any symbol pin.Simulation model pin names must "
    "match symbol pin names for the part to be functional.";

class CPartTemplate : public CElementInList {
  SKEMORA_DECLARE_CLASS(CPartTemplate)

 public:
  // Texts and maps empty, no symbol, package or behaviours, parts per package 0, a device.
  CPartTemplate();
  explicit CPartTemplate(CCktDoc* doc);
  // Takes the symbol and becomes its owner.
  CPartTemplate(std::unique_ptr<CSymbolTemplate> symbol, CCktDoc* doc);
  CPartTemplate(const CPartTemplate& other);
  CPartTemplate& operator=(const CPartTemplate&) = delete;
  ~CPartTemplate() override;

  CElementInList* Clone() const override { return new CPartTemplate(*this); }
  virtual int GetID() const { return partID; }
  void SetID(int id) { partID = id; }
  std::string GetDeviceName() const { return deviceName; }
  // The symbol's bounds; all zero without a symbol.
  CRect GetSymbolRect() const;
  // No package, parts per package 0, spare text empty, both behaviour slots emptied without
  // releasing them, a device.
  void Reset();

  CSymbolTemplate* GetSymbol() const { return symbol_; }
  // Takes the symbol (one reference held, the old one released) and becomes its owner.
  void SetSymbol(std::unique_ptr<CSymbolTemplate> symbol);
  // Holds one more reference on a symbol another holder keeps (the old one released); the
  // symbol's owner stays as it is.
  void ShareSymbol(CSymbolTemplate* symbol);
  CBehavior* GetBehavior() const { return behavior_; }
  CBehavior* GetAltBehavior() const { return altBehavior_; }
  // Take a behaviour the caller made (or retained for the template); the old one is released.
  void SetBehavior(CBehavior* behavior);
  void SetAltBehavior(CBehavior* behavior);
  CElementInList* GetPackage() const { return package_; }
  // Retains the package and releases the old one.
  void SetPackage(CElementInList* package);

  // The symbol's first pin object whose pin name equals the name in any letter case; null.
  TGraphicObject* FindSymbolPin(const std::string& pinName) const;
  // A new package instance for the document through the package seam (PartsContext); null
  // without a package or a seam.
  CPartPackageBase* CreatePartPackage(CCktDoc* doc) const;

  // A new part for the document, of the class the part-class table gives for the behaviour
  // (after choosing the model of the document's mode); a plain CPart without a behaviour.
  // Null, after the message that says so, when the behaviour has no model of the document's
  // mode: a part that mode cannot simulate is not placed.
  std::unique_ptr<CPart> CreatePart(CCktDoc* doc);
  // Exchanges the two behaviours and renames the part pins through the pin-name map of the
  // new behaviour's mode.
  void SwapAnalogDigital();
  // 1 when the part pins' symbol pin names match the sections' symbols; 0 after a message.
  int CheckPinNames();
  // The template of the section ("A" the first; each template covers its parts per package,
  // 0 counting as 1 and so set); null for none, for "" and for more than two letters.
  CPartTemplate* FindSubPart(const std::string& section);
  CBehPin* FindModelPinInSubPart(int modelPinID, const std::string& group);
  TGraphicObject* FindSymbolPinInSubPart(int symbolPinID, const std::string& group);
  // With a package name, "Eagle" in the description and a symbol: the first text naming each
  // part pin's symbol pin that starts left of the pin moves by minus half its width and plus
  // half its height.
  void AdjustEaglePinLabels();

  // Restored from the parts database (implemented in partsdb/restore). By Parts id: with
  // seek the shared Parts set is positioned on the id first ("Part not found-
  // CPartTemplate::RestoreFull(..)" and false without the row), else its current row is read.
  // Then the symbol (the DIN or IEEE variant the setting asks for), the behaviour and that of
  // the other mode with the pin-name maps from [AD Model Map], the package, with withSubParts
  // the sections from [DevicePartMap], the part pins, and the symbol entered in the current
  // document. False for a negative [SymbolID] (no message) and after a database failure
  // part-way (its message shown): such a template is not to be placed.
  bool RestoreFull(std::int64_t id, bool seek, bool withSubParts);
  // By [Device Name] (index "Device Name"), with its sections; false with no message when
  // there is no such device.
  bool RestoreFull(const std::string& deviceName);
  // modelID and symbolID from the SimModels row of modelName and the Symbols row of
  // symbolName in the open database (the set is the caller's Parts set, left as it is);
  // kPartSymbolNotFoundFormat when the part names a symbol the database lacks.
  void ResolveStoredIDs(common::CParts& set);
  // One template per [DevicePartMap] row of this device, restored without sections of its
  // own, with [nGroups] as parts per package and [Group Start] as first section; database
  // failures are passed on.
  void RestoreSubParts();
  // The part pins from the [partPins] rows of the part, then the removal of duplicates (a
  // removed pin leaves a null slot). False when the rows could not all be read (after the
  // message); the pins read so far stay.
  bool RestorePartPinsDB();
  // The template covering the section an imported Eagle part is, from the sections of the
  // part pins whose Eagle pad names are the imported part's pin names; this template when it
  // has no package. section gets the section found; allCommon is set when every imported
  // pin matched a common pin, and then there is no result. No result after the message
  // "can't find a good sub-part match for %s with the database copy of this part.  Will
  // ignore database copy" when no section fits.
  CPartTemplate* MatchEagleSection(const std::string& name, const CPart& imported,
                                   std::string& section, bool& allCommon);

  // --- Sections, pin look-ups and counts the library editor asks (CPartTemplateQueries.cpp) ---
  // Sections are numbered across the part and its sub-parts in order; a part of s sections
  // per package owns the letters (SectionIndexToLetter) from k to k + s - 1, k the sections
  // of the parts before it. FindSection: "COM" in any case gives this part; else the first
  // part whose letters span the group, compared in letter order (shorter first, then the
  // characters), else the last part examined.
  CPartTemplate* FindSection(const std::string& group);
  int CountSections() const;
  // Whether a pin of group g serves the asked group: equal in any case, or g empty and the
  // asked group "A"; with common also g "COM" for "A".
  static bool ServesGroup(const std::string& g, const std::string& asked, bool common);

  // Model pins of the behaviour: the first whose symbol pin (second name) is the name, else
  // the first whose name is; letter case counts; an empty name finds none.
  CBehPin* FindModelPin(const std::string& name) const;
  CBehPin* FindModelPinForGroup(const std::string& name, const std::string& group);
  CBehPin* FindModelPinByID(int id, const std::string& group);
  // Every symbol pin, pins in groups included, by name in any case.
  TGraphicObject* FindSymbolPinInGroups(const std::string& name) const;
  TGraphicObject* FindSymbolPinByID(int id, const std::string& group);
  // Template pins: by a symbol pin's name (case counts), by symbol pin name (any case), and
  // the one serving a model pin (its name, else its second name; case counts).
  CMiniPartPin* FindPartPin(const TGraphicObject& symbolPin);
  CMiniPartPin* FindTemplatePinBySymbolName(const std::string& name);
  CMiniPartPin* FindTemplatePinForModelPin(const CBehPin& modelPin);
  // Part pins. The finds over template and part pins record the position found as the
  // element's list index (CountPartPins in every pin it counts).
  CPartPin* FindPartPinByModelName(const std::string& name);
  CPartPin* FindPartPinForModelName(const std::string& name, const std::string& group);
  CPartPin* FindPartPinByPad(const std::string& pad);
  CPartPin* FindPartPinByName(const std::string& name);
  int CountPartPins(const std::string& symbolPinName, const std::string& group, int bit);
  CPartPin* FindNthPartPin(const std::string& symbolPinName, const std::string& group, int bit,
                           int n);
  int CountActiveTemplatePins() const;
  // Pins of group "Com" or "Common" (any case), regrouped "Com"; false and 0 for a part of at
  // most one section per package.
  bool HasCommonPin();
  int CountCommonPins();
  // Part pins with pads and no symbol pin; HasHiddenCommonPad: one of them common.
  int CountHiddenPads() const;
  bool HasHiddenCommonPad() const;
  // The same number of part pin slots and, slot by slot, exactly the same symbol pin names.
  bool HasSamePins(const CPartTemplate& other) const;
  // The same number of device pins (filled part pin slots) and, in any order, the same symbol
  // pin names, each of the other's pins answering one pin; names compared exactly.
  bool HasSameDevicePins(const CPartTemplate& other) const;

  // The behaviour's kind queries; false without a behaviour.
  bool IsTwoPort() const;
  bool IsDigital() const;
  bool IsAnalog() const;
  bool IsReservedKindA() const { return false; }
  bool IsReservedKindB() const { return false; }
  CRect GetSymbolBounds() const { return GetSymbolRect(); }
  // With a behaviour: the model name, a blank and the behaviour's model text.
  void AppendModelText(std::string& text, int flags) const;

  // A new part (the caller owns it, count 0) sharing symbol and both behaviours (one
  // reference more on each), with the catalogue fields, the pins at their positions, copies
  // of the sub-parts and the name followed by "_copy"; no package.
  CPartTemplate* Duplicate() const;
  // The library editor's copy: as the copy constructor, but Eagle category, first section,
  // name index, part file path, counterpart model name and both pin-name maps start empty.
  CPartTemplate* CopyForLibrary() const;
  // Back to a new part's state but for the symbol, which stays: the state flag cleared, no
  // IDs, no device name or prefix, the model, counterpart model and package released, a
  // device.
  void Init();
  // The part's port code (15 input, 16 output, 105 bidirectional; 0 otherwise).
  void SetPortCode(std::uint8_t code) { portCode = code; }

  // Legacy binary form: version word, base, device name, category, description,
  // manufacturer, keywords, the two texts of the binary form; above version 4 the symbol and
  // model names, above 5 the part pins (an object array), from 120 the value. A record cut
  // short raises the read error.
  void Serialize(platform::Archive& ar) override;

  std::int32_t isDevice = 1;
  std::string eagleCategory;
  std::vector<std::unique_ptr<CPartTemplate>> subParts;
  std::int32_t firstSection = 0;
  std::string familyName;
  std::int32_t partsPerPackage = 0;
  std::string packageName;
  std::string value;
  std::string spareText;
  std::string eagleTitle;
  std::uint8_t spareFlag = 0;
  CTypedElementList<CPartPin> partPins;
  std::int32_t categoryID = -1;
  std::int32_t manufacturerID = -1;
  std::string category;
  std::string spareText2;
  std::string manufacturer;
  std::string description;
  std::string deviceName;
  std::string refRoot;
  std::int32_t partID = -1;
  std::string keywords;
  std::int32_t modelID = -1;
  std::string binaryText1;
  std::string modelName;
  std::map<std::string, std::string> analogToDigital;
  std::map<std::string, std::string> digitalToAnalog;
  std::int32_t symbolID = -1;
  std::string symbolName;
  std::string binaryText2;
  std::string spareTexts[2];  // the second is carried into the placed part
  std::string nameIndex;
  // The Parts row's [library Name]: the library an Eagle script names for a part whose package
  // gives none; empty for a file without the column.
  std::string libraryName;
  // The outside (Eagle or CADSTAR) part name under which a CAD look-up found the template.
  std::string cadPartName;
  // What the library editor keeps beside: the pins of one section plus the common pins; the
  // port code its prefix rule reads; [Status]; the counterpart model's name in the extension
  // record; the part's file. The legacy form's two texts are the symbol file path
  // (binaryText1) and the model file path (binaryText2).
  CTypedElementList<CMiniPartPin> templatePins;
  std::uint8_t portCode = 0;
  std::string status;
  std::string altModelName;
  std::string partFilePath;

 private:
  CElementInList* package_ = nullptr;
  CBehavior* behavior_ = nullptr;
  CBehavior* altBehavior_ = nullptr;
  CSymbolTemplate* symbol_ = nullptr;
};

// The first template whose device name equals the name in any letter case; false and null
// for none or a null list.
bool FindPartTemplate(const std::string& deviceName, const std::vector<CPartTemplate*>* list,
                      CPartTemplate*& found);
// The first template whose ID is the ID.
bool FindPartTemplateByID(const std::vector<CPartTemplate*>* list, int id, CPartTemplate*& found);

}  // namespace skemora
