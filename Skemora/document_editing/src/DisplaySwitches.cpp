/*
 * Flips one display switch of a document and carries the new value to the shared settings, the
 * stored settings and the view. The public functions differ only in the members and key they pass
 * to Toggle and in whether the host is told.
 */
#include "skemora/DisplaySwitches.h"

#include <string_view>

#include "skemora/CCktDoc.h"
#include "skemora/CCktView.h"
#include "skemora/ControlEvents.h"
#include "skemora/DocumentContext.h"

namespace skemora {

namespace {

void Toggle(CCktDoc& doc, int CCktDoc::*field, int ControlSettings::*setting, std::string_view key,
            bool tellHost) {
  // The document's own field decides the new value, and the shared setting is overwritten with it
  // even if the two differed before.
  const int value = doc.*field ? 0 : 1;
  doc.*field = value;
  DocContext().settings.*setting = value;
  if (DocContext().storeSetting) DocContext().storeSetting(key, value);
  if (CCktView* view = doc.GetCktView()) view->RepaintAll();
  if (tellHost && doc.m_pControl) doc.m_pControl->FireNotifyDirtyMenus();
}

}  // namespace

void ToggleBorder(CCktDoc& doc) {
  Toggle(doc, &CCktDoc::showBorder, &ControlSettings::showBorder, kShowBorderSetting, true);
}

void ToggleTitleBox(CCktDoc& doc) {
  Toggle(doc, &CCktDoc::showTitleBox, &ControlSettings::showTitleBox, kShowTitleBoxSetting, true);
}

void TogglePageBoundaries(CCktDoc& doc) {
  Toggle(doc, &CCktDoc::showPageBoundaries, &ControlSettings::showPageBoundaries,
         kShowPageBoundariesSetting, false);
}

}  // namespace skemora
