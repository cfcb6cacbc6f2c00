// The four exports of the schematic control's library, and its Qt dialogs.
#include "platform/automation/Module.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CSrcSheet.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/Cskemora_testCtrl.h"
#include "skemora/DeviceDialogWidgets.h"
#include "skemora/DigitalModelGeneralDialog.h"
#include "skemora/LogicDialogWidgets.h"
#include "skemora/MacroModelDialogWidgets.h"
#include "skemora/MemoryDialogs.h"
#include "skemora/MeterDialogWidgets.h"
#include "skemora/ModelDialogWidgets.h"
#include "skemora/PartPinPropertiesDialog.h"
#include "skemora/PrimitiveDialogWidgets.h"
#include "skemora/ScalePartDialogWidgets.h"
#include "skemora/StateDisplayForms.h"
#include "skemora/UserParamsDialog.h"
#include "skemora/connectivity/NetlistDialogWidgets.h"

namespace {

// The control's questions are asked by its Qt forms from the moment the library is loaded.
// Code that links the control's layers itself (their tests) installs doubles of its own.
struct QtDialogs {
  // The members are already built when this body runs, so the addresses handed out point at
  // finished objects. It runs while the library's globals are being initialized, so the setters
  // and Behaviors() have to work that early. The destructor mirrors it: a slot filled here needs
  // its reset there.
  QtDialogs() {
    skemora::SetModelDialogs(&model);
    skemora::SetScalePartDialogs(&scale);
    skemora::SetUserParamsDialogs(&userParams);
    skemora::SetNetlistDialogs(&netlist);
    skemora::SetStateDisplayDialogs(&stateDisplay);
    skemora::Behaviors().primitiveDialogs = &primitive;
    skemora::Behaviors().sourceDialogs = &source;
    skemora::Behaviors().meterDialogs = &meter;
    skemora::Behaviors().macroModelDialogs = &macro;
    // One object answers for markers, non-linear parts, two-ports and code models, so these four
    // slots share its address.
    skemora::Behaviors().markerDialogs = &device;
    skemora::Behaviors().nonLinearDialogs = &device;
    skemora::Behaviors().twoPortDialogs = &device;
    skemora::Behaviors().codeModelDialogs = &device;
    skemora::SetLogicDialogs(&logic);
    // The technologies offered are the names of the module's digital library list.
    digital.SetTechnologyList([] {
      // The names are gathered afresh on each call, so a change to the application's library list
      // shows in the next call's result.
      std::vector<std::string> names;
      for (const skemora::CDigitalLibrary& library : skemora::App().digitalLibraries)
        names.push_back(library.name);
      return names;
    });
    skemora::Behaviors().dialogs = &digital;
    skemora::SetPartPinDialog([](skemora::PartPinEdit& edit) {
      return skemora::RunPartPinDialog(edit);
    });
  }
  // This body runs before the members are destroyed, so each slot is emptied while its object
  // still exists. The slots are cleared whatever they hold by then, including dialogs installed
  // later by someone else.
  ~QtDialogs() {
    skemora::SetModelDialogs(nullptr);
    skemora::SetScalePartDialogs(nullptr);
    skemora::SetUserParamsDialogs(nullptr);
    skemora::SetNetlistDialogs(nullptr);
    skemora::SetStateDisplayDialogs(nullptr);
    skemora::Behaviors().primitiveDialogs = nullptr;
    skemora::Behaviors().sourceDialogs = nullptr;
    skemora::Behaviors().meterDialogs = nullptr;
    skemora::Behaviors().macroModelDialogs = nullptr;
    skemora::Behaviors().markerDialogs = nullptr;
    skemora::Behaviors().nonLinearDialogs = nullptr;
    skemora::Behaviors().twoPortDialogs = nullptr;
    skemora::Behaviors().codeModelDialogs = nullptr;
    skemora::SetLogicDialogs(nullptr);
    skemora::Behaviors().dialogs = nullptr;
    skemora::SetPartPinDialog(nullptr);
  }
  // A copy would not register itself, yet its destructor would clear the slots the original still
  // serves.
  QtDialogs(const QtDialogs&) = delete;
  QtDialogs& operator=(const QtDialogs&) = delete;

  skemora::QtModelDialogs model;
  skemora::QtScalePartDialogs scale;
  skemora::QtUserParamsDialogs userParams;
  skemora::QtNetlistDialogs netlist;
  skemora::QtStateDisplayDialogs stateDisplay;
  skemora::QtPrimitiveDialogs primitive;
  skemora::QtSourceDialogs source;
  skemora::QtMeterDialogs meter;
  skemora::QtMacroModelDialogs macro;
  skemora::QtDeviceDialogs device;
  skemora::QtLogicDialogs logic;
  skemora::QtDigitalModelDialogs digital;
};

// Nothing refers to this object by name; its lifetime is what keeps the dialogs installed.
const QtDialogs kQtDialogs;

}  // namespace

// Stands outside the unnamed namespace, whose names have internal linkage and could not be
// exported.
ZX_AUTOMATION_EXPORTS(::skemora::SkemoraModule())
