#pragma once
// The control's one property page, "General": a static text and nothing to exchange.
#include <string>

#include "platform/automation/WidgetControl.h"

namespace glyfedx {

class CglyfedXPropPage final : public platform::automation::WidgetControl {
 public:
  static constexpr const char* kCaption = "General";
  static constexpr const char* kDocString = "Names to appear in the control";
  static constexpr int kHelpContext = 0;
  static constexpr int kDialogId = 200;

  CglyfedXPropPage();
  static platform::automation::Control* CreateObject(const platform::automation::HostSite& site);

  // Exchanges no property; true.
  bool DoDataExchange() { return true; }
  bool Apply() { return DoDataExchange(); }
  std::string GetCaption() const { return kCaption; }
  // The help file the page names ("GlyfedX.HLP", not shipped).
  static std::string GetHelpFile();
};

}  // namespace glyfedx
