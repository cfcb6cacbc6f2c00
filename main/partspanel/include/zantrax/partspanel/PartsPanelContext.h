#pragma once
// What the parts panel shares with the rest of the program, in one place: the panel itself,
// the two filter flags it shares with the device chooser, and the forms and commands of other
// libraries it reaches (the shared device chooser, the Define Passive Part form, the palette
// and preview operations, the main window's commands). Each of those is installed by the
// library that has it, the program's start-up or a test; without one the panel does without
// it. The test main resets the context before every test.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zantrax {

class SchematicControl;
class TFormSelectParts2;

// Pages of PageControl1, in tab order.
enum class PartsPage { Name, Manufacturer, Function, Palette };

// What a caller gives a chooser before showing it and reads from it after.
class ChooserChoice {
 public:
  virtual ~ChooserChoice() = default;
  // The category whose subtree limits the list.
  int m_categoryId = -1;
  // The chooser applies its filter at once when it opens.
  bool m_applyFilterOnShow = false;
  // The chosen name, the result.
  std::string m_selectedName;
};

// The shared device chooser (SelectDeviceDialog) as the panel drives it: its inputs are set,
// it is shown modally, and its chosen name is read on OK.
class DeviceChooser : public virtual ChooserChoice {
 public:
  // 1 when closed with OK.
  virtual int ShowModal() = 0;

  // The control it asks for symbol previews; not owned.
  SchematicControl* m_schematicCtl = nullptr;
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
  // LMDButtonRefreshClick.
  virtual void RefreshClick() = 0;
  // The main window showed the panel again with the preview counted as hidden: the preview
  // area closes and the panel fits the side tab area the window gave it.
  virtual void PreviewForgotten() = 0;
  // The palette's own handlers: LMDSpeedButtonAddPartClick, LMDSpeedButtonRemovePartClick,
  // ListBoxPartPaletteClick, ListBoxPartPaletteDblClick.
  virtual void AddPartClick() = 0;
  virtual void RemovePartClick() = 0;
  virtual void PaletteClick() = 0;
  virtual void PaletteDblClick() = 0;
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

  // ---- What the palette, the preview and the choosers reach of the application; each is
  // installed by the main window at start-up.
  // The application's palette text takes the palette list's entries, one a line.
  std::function<void(std::string_view entries)> setPaletteText;
  // The main window's side tab area takes the width in pixels.
  std::function<void(int pixels)> setSideTabWidth;
  // The main window's Cut, Copy, Paste, Delete and Repeat Place Device shortcuts, removed
  // while a text field of a chooser has the focus.
  std::function<void()> clearEditShortcuts;
  std::function<void()> restoreEditShortcuts;
  // The application's symbol routing flags: set while the palette's preview, or the device
  // chooser's, asks a schematic control for a symbol. Null: none to set.
  bool* routeSymbolToPalette = nullptr;
  bool* routeSymbolToDeviceDialog = nullptr;
  // The application's part being previewed and the last symbol text a preview received.
  std::string previewedPart;
  std::string lastSymbolText;
  // The ProgID the previews make their symbol editor control by; empty or not registered:
  // the previews show an empty symbol area.
  std::string symbolEditorProgId;
  // The file-open dialog: the chosen file's full name, or none when cancelled. Unset: none.
  std::function<std::optional<std::string>(std::string_view title,
                                           std::string_view defaultExtension)>
      openFileDialog;
  // The curve tracer opened for the chooser's current device: its name (trimmed), its
  // "modelID" (none when the row has none) and its "CategoryID". True when the curve tracer
  // created the part and armed the control with it: the chooser then closes as by Cancel.
  // Unset: there is none, and "Curve Tracer..." stays disabled.
  struct CurveTracerRequest {
    std::string deviceName;
    std::optional<long long> modelId;
    int categoryId = 0;
  };
  std::function<bool(const CurveTracerRequest& request)> curveTracer;
  // Named in the box of a filter that failed.
  std::string supportAddress = "the Zantrax maintainers";
};

inline TFormSelectParts2* FormSelectParts() { return PartsPanelContext::Get().formSelectParts; }

}  // namespace zantrax
