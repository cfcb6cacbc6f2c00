#pragma once
// The document's display switches of the border, the title box and the page boundaries: each
// toggle inverts the document's switch, keeps the new value as the control setting of that
// name (so that new documents start with it) and repaints the view. The border and the title
// box also fire NotifyDirtyMenus, so that the host refreshes its menu checks.
namespace skemora {

class CCktDoc;

inline constexpr int kIdShowSchematicBorder = 40398;
inline constexpr int kIdShowPageBoundaries = 40508;

inline constexpr const char* kShowBorderSetting = "Show Border";
inline constexpr const char* kShowTitleBoxSetting = "Show Title Box";
inline constexpr const char* kShowPageBoundariesSetting = "Show Page Boundaries";

void ToggleBorder(CCktDoc& doc);
void ToggleTitleBox(CCktDoc& doc);
void TogglePageBoundaries(CCktDoc& doc);

}  // namespace skemora
