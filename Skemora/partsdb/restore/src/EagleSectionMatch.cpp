// Which section of a database part an imported Eagle part is: its pins looked up among the
// part pins through the package's Eagle pad names, and the sections of the pins found.
#include <string>

#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPart.h"
#include "skemora/CPartTemplate.h"
#include "skemora/TemplateRestore.h"

namespace skemora {

namespace {

bool IsCommonSection(const std::string& group) {
  return platform::IEquals(group, "Com") || platform::IEquals(group, "Common");
}

}  // namespace

CPartTemplate* CPartTemplate::MatchEagleSection(const std::string& /*name*/, const CPart& imported,
                                                std::string& section, bool& allCommon) {
  allCommon = false;
  CElementInList* package = GetPackage();
  if (!package) return this;
  const TemplateRestoreContext& services = TemplateRestores();
  std::string alias;
  std::string library = imported.m_eagleLibrary;
  if (services.findAlias)
    services.findAlias(*package, kEagleLanguage, alias, library, imported.m_eaglePackage, -1);
  auto padName = [&](const CPartPin& pin) {
    return services.remapPadName
               ? services.remapPadName(*package, kEagleLanguage, pin.m_packagePins, alias, library)
               : pin.m_packagePins;
  };

  int sectionCount = 0;
  int commonCount = 0;
  int pinCount = 0;
  for (const CElementInList* e : imported.GetPartPins().Slots()) {
    const auto* importedPin = static_cast<const CMiniPartPin*>(e);
    if (!importedPin) continue;
    ++pinCount;
    const CPartPin* matched = nullptr;
    for (const CElementInList* p : partPins.Slots()) {
      const auto* pin = static_cast<const CPartPin*>(p);
      if (pin && platform::IEquals(padName(*pin), importedPin->m_name)) {
        matched = pin;
        break;
      }
    }
    if (!matched) continue;
    const bool common = IsCommonSection(matched->m_group);
    if (section.empty()) {
      if (common) {
        ++commonCount;
        section = "com";
      } else {
        ++sectionCount;
        section = matched->m_group;
      }
    } else if (section == matched->m_group || common) {
      ++(common ? commonCount : sectionCount);
    } else if (platform::IEquals(section, "com")) {
      // A common pin came first: the section is the first pin that has one.
      section = matched->m_group;
    }
  }

  if ((sectionCount == pinCount && !section.empty()) ||
      (sectionCount + commonCount == pinCount && sectionCount >= 1))
    return FindSubPart(section);
  if (commonCount == pinCount) {
    allCommon = true;
    return nullptr;
  }
  std::string text = kNoSubPartMatchFormat;
  text.replace(text.find("%s"), 2, deviceName);
  platform::Alert(text);
  return nullptr;
}

}  // namespace skemora
