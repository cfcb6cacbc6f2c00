#pragma once
// A device as the parts database describes it: its record (names, catalogue data, IDs), its
// symbol, its simulation model and the model of the other circuit mode with the pin-name maps
// between them, its package, its part pins and the further sections of a multi-section device
// (each a full part template). Placed parts are built from it (CreatePart).
//
// Ownership: the template owns its sub-part templates, part pins, symbol and both behaviours
// (released, so a behaviour retained elsewhere lives on) and holds one reference on its
// package. A copy is whole: every field, a new symbol, clones of both behaviours, a copy of
// the package, every sub-part template and part pin at its list position.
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

namespace skemora {

class CBehavior;
class CBehPin;
class CCktDoc;
class CPart;
class CPartPackageBase;
class CPartPin;
class CSymbolTemplate;
class TGraphicObject;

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

  CSymbolTemplate* GetSymbol() const { return symbol_.get(); }
  // Takes the symbol (the old one deleted) and becomes its owner.
  void SetSymbol(std::unique_ptr<CSymbolTemplate> symbol);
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

 private:
  CElementInList* package_ = nullptr;
  CBehavior* behavior_ = nullptr;
  CBehavior* altBehavior_ = nullptr;
  std::unique_ptr<CSymbolTemplate> symbol_;
};

// The first template whose device name equals the name in any letter case; false and null
// for none or a null list.
bool FindPartTemplate(const std::string& deviceName, const std::vector<CPartTemplate*>* list,
                      CPartTemplate*& found);
// The first template whose ID is the ID.
bool FindPartTemplateByID(const std::vector<CPartTemplate*>* list, int id, CPartTemplate*& found);

}  // namespace skemora
