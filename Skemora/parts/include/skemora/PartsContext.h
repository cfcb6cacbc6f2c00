#pragma once
// Control-wide state of the parts library, in one place; the test main resets it before every
// test (platform/Contexts.h).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "skemora/CMyObArray.h"
#include "skemora/PartLiveValues.h"
#include "skemora/PartTextFields.h"

namespace skemora {

class CBehPin;
class CBehavior;
class CCktDoc;
class CElementInList;
class CMiniPartPin;
class CPart;
class CPartPackageBase;
class CPartTemplate;
class CSymbol;

// The dialog "Match Simulation Model Pins with Symbol Pins" on a part. On OK it fills edited
// with the user's part pins (the caller owns them) and answers true; false on Cancel.
using PinMatchingDialog = std::function<bool(CPart& part, CTypedElementList<CMiniPartPin>& edited)>;

// A new package instance for the document, built from a part template that has a package
// (CPartTemplate::CreatePartPackage); the package library installs it.
using PartPackageMaker =
    std::function<CPartPackageBase*(const CPartTemplate& source, CCktDoc* doc)>;

// CPackage::RemapPadName: the pad name a pad text has under the package's alias for the PCB
// language, library and alias name given.
using PadNameRemapper = std::function<std::string(
    const CElementInList& package, const std::string& language, const std::string& padText,
    const std::string& alias, const std::string& library)>;

class CPartPackage;

// What the Device and Section dialog works on and gives back. The candidates are the caller's;
// an instance the dialog makes ("New Device") is the caller's from then on, as made.
struct DeviceSectionChoice {
  CPart* part = nullptr;               // the part grouped
  std::vector<CPartPackage*> devices;  // the candidate instances, in order
  CPartPackage* device = nullptr;      // the current instance; on OK the chosen one
  bool newDevice = false;              // the current instance is new: its title is editable
  bool keepOwnSection = false;         // the part's own section is offered and preselected
  bool showAddAll = true;
  CPartPackage* made = nullptr;  // the instance made by the dialog, null when none
  // On OK.
  std::string deviceInstance;  // the title typed
  int section = -1;            // the chosen section index
  bool addAllSections = false;
};
// The Device and Section dialog; true on OK.
using DeviceSectionDialog = std::function<bool(DeviceSectionChoice& choice)>;

// What the Edit Part dialog works on and reports.
struct PartEdit {
  CPart* clone = nullptr;        // the part's clone the dialog edits (the caller's)
  const CPart* source = nullptr;  // the part in the circuit, which the dialog leaves alone
  bool tieNames = false;         // the document's "Tie PartNames To Devices"
  std::string partInstanceName;  // "Part Instance Name" as typed
  bool editSymbol = false;       // left through Edit Symbol
};
// One model pin as "Set the active flag for simulation model pins" shows it.
struct ModelPinSetting {
  std::string name;
  bool active = true;
  std::string alias;  // the symbol pin it is drawn at
};
// That dialog on a behaviour's model pins, one setting per pin in order; true on OK with the
// settings as the user left them.
using ModelPinsDialog =
    std::function<bool(const CBehavior& behavior, std::vector<ModelPinSetting>& pins)>;

// What the Edit Device dialog works on and reports.
struct DeviceEdit {
  CPart* part = nullptr;
  CPartPackage* device = nullptr;      // the edited copy of the part's instance (the caller's)
  std::string deviceInstance;          // the device instance name typed
  std::vector<std::string> partNames;  // one per position of the instance's part list
};

struct PartsContext {
  // The control's global symbol table, for parts without a document.
  std::map<std::string, std::unique_ptr<CSymbol>> globalSymbols;
  // Installed by the dialog library; without one the matching is never changed.
  PinMatchingDialog pinMatchingDialog;
  // Installed by the control; without one a section choice is cancelled.
  DeviceSectionDialog deviceSectionDialog;
  // The Edit Part and Edit Device dialogs, true on OK; without one an edit is cancelled.
  std::function<bool(PartEdit& edit)> editPartDialog;
  std::function<bool(DeviceEdit& edit)> editDeviceDialog;
  // Edit Part's "Edit Model Pins..."; without one the pins are left as they are.
  ModelPinsDialog modelPinsDialog;
  // Set up Device Pins on a working copy of an instance that holds copies of its parts; true
  // on OK. Without one the edit is cancelled.
  std::function<bool(CPartPackage& working, CCktDoc* doc)> devicePinsDialog;
  // The application's symbol of a name (a package's picture), installed by the control; null
  // when there is none or without it.
  std::function<std::unique_ptr<CSymbol>(const std::string& name)> applicationSymbol;
  // Installed by the package library; without one no template makes a package instance.
  PartPackageMaker partPackageMaker;
  // Installed by the package library; without one a pad name stays as it is.
  PadNameRemapper remapPadName;
  // The application's package whose alias for the layout program is the footprint name (a new
  // package, the caller's), installed by the control; null when none or without it.
  std::function<CElementInList*(const std::string& footprint)> eaglePackage;
  // The document's part-text fonts, installed by the control from its settings; without an
  // answer the control's text fonts and the document's colours apply.
  std::function<std::optional<PartTextFonts>(const CCktDoc*)> partTextFonts;
  // The values of a digital model pin, installed by the logic simulator; without it every
  // pin is undetermined.
  std::function<DigitalPinValues(const CBehPin&)> digitalPinValues;
  // The value of a port model, installed with the port models; without it a port shows its
  // field as written.
  std::function<std::optional<PortValue>(const CBehavior&)> portValue;
  // The control's "Current Standard": "Electron" (any case) shows currents against the
  // conventional direction at pins whose sign is reversed.
  std::string currentStandard = "Conventional";
  // The answer to the MOS bulk question, asked once per control life: -1 not asked yet.
  int mosBulkAnswer = -1;
  // The control's colours of inactive parts and of marks (0x00BBGGRR).
  std::uint32_t inactiveColour = 0x808080;
  std::uint32_t markColour = 0x0000FF;

  void Reset();
};

PartsContext& Parts();

// The document's symbol table entry of the exact name, or null.
const CSymbol* FindTableSymbol(const CCktDoc& doc, const std::string& name);
// Puts a copy of the symbol into the document's table under its title.
void AddTableSymbol(CCktDoc& doc, const CSymbol& symbol);
void AddGlobalSymbol(const CSymbol& symbol);

}  // namespace skemora
