#pragma once
// The control's one property page: a static text and nothing to exchange, since the control
// has no properties of its own. Applying it changes nothing.
#include <string>
#include <vector>

#include "platform/automation/WidgetControl.h"

namespace skemora {

inline constexpr const char* kPropertyPageTypeName = "skemora_test Property Page";

class Cskemora_testPropPage final : public platform::automation::WidgetControl {
 public:
  static constexpr const char* kCaption = "General";
  static constexpr const char* kHelpDocString = "Names to appear in the control";
  static constexpr const char* kHelpFile = "Zantrax5.HLP";
  static constexpr int kHelpContext = 0;
  // Dialog units of the page and of its one static text.
  static constexpr int kWidth = 250, kHeight = 62;

  Cskemora_testPropPage();
  static platform::automation::Control* CreateObject(const platform::automation::HostSite& site);

  // The controls the page was opened for (not owned).
  void SetObjects(std::vector<platform::automation::Control*> objects) {
    objects_ = std::move(objects);
  }
  // Exchanges no property; true (the exchange never fails).
  bool DoDataExchange();
  // The container's Apply.
  bool Apply() { return DoDataExchange(); }
  std::string GetCaption() const { return kCaption; }

 private:
  std::vector<platform::automation::Control*> objects_;
};

}  // namespace skemora
