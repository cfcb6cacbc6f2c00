#pragma once
// The bases of the side panel's tool forms that libraries below the main window implement. The
// main window makes each form through its page's factory and drives it through these
// (main/shell/runs/SideToolForms.h holds the others).
#include <QWidget>
#include <string_view>

namespace zantrax {

class SchematicControl;

// A tool form of a side page.
class SideToolForm : public QWidget {
 public:
  using QWidget::QWidget;
  // Set by the form when it holds no work: the side panel may free it.
  bool m_mayBeFreed = false;
};

// The part browser ("Add Part"); it has no may-be-freed flag and stays once made. Each time its
// page opens the main window hands it the palette text and the active schematic's control, clears
// its symbol request and shows its preview button.
class PartBrowserForm : public SideToolForm {
 public:
  using SideToolForm::SideToolForm;
  virtual void SetPaletteEntries(std::string_view entries) = 0;
  virtual void SetTargetControl(SchematicControl* control) = 0;
  virtual void ClearSymbolRequest() = 0;
  // LMDSpeedButtonPreview shown and enabled.
  virtual void ShowPreview() = 0;
  // After another parts database was opened: the lists and combo boxes read it again.
  virtual void ReloadFromDatabase() {}
};

}  // namespace zantrax
