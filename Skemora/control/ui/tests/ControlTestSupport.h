#pragma once
// What the control's tests share: the application object, controls shown offscreen, a sink
// that records the events a host receives, and parts of a given device type.
#include <QApplication>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/SkemoraDispatch.h"
#include "platform/automation/Hosting.h"
#include "platform/automation/Module.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CPackage.h"
#include "skemora/CPackagePin.h"
#include "skemora/CPartPackage.h"
#include "skemora/Cskemora_testCtrl.h"

namespace skemora::testing {

inline QApplication& QtApp() {
  static int argc = 1;
  static char name[] = "skemora_control_ui_tests";
  static char* argv[] = {name, nullptr};
  // Left alive at exit: destroying it after Qt's own statics crashes.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// A control with its window shown, so its document, frame and view exist.
inline std::unique_ptr<Cskemora_testCtrl> ShownControl() {
  auto ctrl = std::make_unique<Cskemora_testCtrl>();
  ctrl->widget()->resize(400, 300);
  ctrl->widget()->show();
  return ctrl;
}

// The control as a host makes it: through the module's class factory, which starts the module
// up the first time. Null when the factory refuses.
inline std::unique_ptr<platform::automation::Control> ControlFromClassFactory() {
  namespace pa = platform::automation;
  pa::ClassFactory* factory = nullptr;
  if (pa::ModuleGetClassObject(SkemoraModule(), &common::skemora_dispatch::kControlClassId,
                               &factory) != pa::S_OK)
    return nullptr;
  pa::Control* created = nullptr;
  if (factory->CreateInstance({}, &created) != pa::S_OK) return nullptr;
  return std::unique_ptr<pa::Control>(created);
}

// Records "dispid" or "dispid:first text argument" for every event it declares.
class RecordingHost {
 public:
  explicit RecordingHost(std::set<platform::automation::DispId> declared)
      : sink_(std::move(declared), [this](platform::automation::DispId id,
                                          platform::automation::EventArgs args) {
          std::string entry = std::to_string(id);
          if (args.size() > 0 && args[0].type() == platform::automation::VarType::Text)
            entry += ":" + args.Text(0);
          if (args.size() > 0 && args[0].type() == platform::automation::VarType::I2 && answer != 0)
            args[0] = platform::automation::Variant(answer);
          events.push_back(entry);
        }) {}
  // A host built from the type library: it hears the events the library declares.
  static std::set<platform::automation::DispId> TypeLibraryEvents() {
    return common::skemora_dispatch::DeclaredEventIds();
  }
  static std::set<platform::automation::DispId> EveryEvent() {
    std::set<platform::automation::DispId> all;
    for (const auto& row : common::skemora_dispatch::EventTable()) all.insert(row.id);
    return all;
  }
  platform::automation::EventSink* sink() { return &sink_; }

  std::vector<std::string> events;
  // What the host answers in a 16-bit by-reference flag (0: leaves it).
  std::int16_t answer = 0;

 private:
  platform::automation::EventHandler sink_;
};

// A part of the document with a behaviour made for the device type, picked when asked.
// A one-section package instance of the device in the document (on the footprint when one is
// given), holding the part placed on the device's symbol in its only slot.
inline CPartPackage* OneSectionInstance(CCktDoc& doc, const std::string& title,
                                        const std::string& device, CPart& part,
                                        CPackage* footprint = nullptr) {
  auto* instance = new CPartPackage;
  instance->SetTitle(title);
  instance->m_deviceTitle = device;
  instance->m_groupTitles = {device};
  instance->m_groupStarts = {0};
  instance->m_groupCounts = {1};
  instance->m_slotsInUse.assign(1, 0);
  instance->m_doc = &doc;
  instance->SetDocument(&doc);
  if (footprint) instance->SetFootprint(footprint);
  instance->AddToList(doc.partPackages);
  instance->Retain();
  part.m_parttitle = device;
  part.m_partsPerPkg = 1;
  instance->AddPart(part, 0);
  return instance;
}

inline CPart* AddPart(CCktDoc& doc, int deviceType, bool picked) {
  auto* part = new CPart(&doc);
  part->AddToList(doc.parts);
  part->Retain();
  part->SetBehavior(CreateBehaviorByType(deviceType, "X1"));
  if (picked) doc.selection.AddElement(part);
  return part;
}

}  // namespace skemora::testing
