#pragma once
// What the parts panel shares with the rest of the program, in one place: the panel itself,
// the two filter flags it shares with the device chooser, and the forms and commands of other
// libraries it reaches (the shared device chooser, the Define Passive Part form, the palette
// and preview operations, the main window's commands). Each of those is installed by the
// library that has it, the program's start-up or a test; without one the panel does without
// it. The test main resets the context before every test.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace zantrax {

class SchematicControl;
class TFormSelectParts2;

// Pages of PageControl1, in tab order.
enum class PartsPage { Name, Manufacturer, Function, Palette };

// The shared device chooser (SelectDeviceDialog) as the panel drives it: its inputs are set,
// it is shown modally, and its chosen name is read on OK.
class DeviceChooser {
 public:
  virtual ~DeviceChooser() = default;
  // 1 when closed with OK.
  virtual int ShowModal() = 0;

  int m_categoryId = -1;
  // The chooser applies its category filter at once when it opens.
  bool m_applyFilterOnShow = false;
  // The control it asks for symbol previews; not owned.
  SchematicControl* m_schematicCtl = nullptr;
  std::string m_selectedName;
};

// The Define Passive Part form (FormPassivePart) as the panel's user-defined entries drive it.
class PassivePartForm {
 public:
  virtual ~PassivePartForm() = default;
  // 1 when closed with OK ("Accept &Device").
  virtual int ShowModal() = 0;
  // The entry of that index selected in the combo box of that name ("ComboBoxCapacitor",
  // "ComboBoxResistor", "ComboBoxInductor"), and the box's text.
  virtual void SelectComboEntry(std::string_view comboBox, int index) = 0;
  virtual std::string ComboText(std::string_view comboBox) const = 0;
  // The behaviour the form holds is deleted; it takes the one restored from the parts
  // database by that model name, or none when the database is closed or has no such model.
  virtual void ReplaceBehavior(std::string_view modelName) = 0;

  std::string m_partKind;            // the kind path, "passive:capacitor"
  std::string m_defaultDescription;  // "capacitor real"
  bool m_createMode = false;
  // Accepted in create mode.
  bool m_created = false;
};

// The palette's and the preview's operations the panel's own handlers call.
class PartPreview {
 public:
  virtual ~PartPreview() = default;
  // The details of the current row of the page's table (DBGrid1CellClick, DBGrid2CellClick,
  // DBGrid3CellClick, DBGridPartsPaletteCellClick).
  virtual void ShowDetails(PartsPage page) = 0;
  // When the panel is shown: the symbol preview's document is named, and after the reload the
  // preview buttons are set.
  virtual void PrepareDocument() = 0;
  virtual void SetPreviewButtons() = 0;
  // The preview hidden, as its "Hide Preview" button does.
  virtual void HidePreview() = 0;
  // LMDSpeedButtonPreviewClick.
  virtual void PreviewClick() = 0;
};

struct PartsPanelContext {
  static PartsPanelContext& Get();
  void Reset();

  // The one panel (FormSelectParts); set by its constructor, cleared by its destructor.
  TFormSelectParts2* formSelectParts = nullptr;
  // The application's "SPICE models only" and "PCB footprints only": false at start, never
  // stored.
  bool spiceModelsOnly = false;
  bool pcbFootprintsOnly = false;

  // The shared device chooser and the passive-part form, made by their own libraries on first
  // use and kept there; unset or null: there is none.
  std::function<DeviceChooser*()> selectDeviceDialog;
  std::function<PassivePartForm*()> formPassivePart;
  // The palette and preview operations for a new panel; unset: none.
  std::function<std::unique_ptr<PartPreview>(TFormSelectParts2&)> makePreview;
  // The main window's command of that handler name ("Ground01Click"), and its hide command
  // of the side panel; unset: nothing.
  std::function<void(std::string_view handler)> runMainWindowCommand;
  std::function<void()> hideSidePanel;
};

inline TFormSelectParts2* FormSelectParts() { return PartsPanelContext::Get().formSelectParts; }

}  // namespace zantrax
