// The ways the parts panel puts a part into the active schematic: the Place Part button, the
// grids' double clicks, the device chooser behind "Extended Filter...", the fixed parts of the
// Virtual Components menu, the value entries of the Passive Components menu and the three
// user-defined passive parts. Each arms the control's place-part tool; the user places.
#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QTableView>
#include <charconv>
#include <cmath>

#include "platform/Messages.h"
#include "zantrax/core/Formats1.h"
#include "zantrax/partsdb/CategoryPaths.h"
#include "zantrax/partspanel/SelectParts2.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/Windows.h"

namespace zantrax {

namespace {

// A value text as the control reads it without a question: the formatters write "µ" (U+00B5),
// which becomes "u", and "M" for mega, which the control would ask about (it could be meant
// as milli), becomes "Meg". A number holds no "M", so the one there is the prefix.
std::string ControlValueText(std::string text) {
  const std::string micro = "\xC2\xB5";
  for (std::size_t at = text.find(micro); at != std::string::npos; at = text.find(micro, at))
    text.replace(at, micro.size(), "u");
  if (const std::size_t mega = text.find('M'); mega != std::string::npos)
    text.insert(mega + 1, "eg");
  return text;
}

// The caption of the menu holding the entry, without its hotkey mark.
std::string ParentCaption(const QObject* entry) {
  const auto* menu = qobject_cast<const QMenu*>(entry ? entry->parent() : nullptr);
  return menu ? StripHotkeyMark(menu->title().toStdString()) : std::string();
}

}  // namespace

void TFormSelectParts2::PlaceByName(std::string_view name) {
  if (CCktDoc* doc = ActiveCktDoc()) doc->ChoosePartByName(name);
}

void TFormSelectParts2::LMDSpeedButton1Click() {
  if (SimulatorRefuses()) return;
  std::string name;
  if (m_activePage == PartsPage::Palette) {
    QListWidgetItem* item = ListBoxPartPalette->currentItem();
    if (!item || !item->isSelected()) return;
    name = item->text().toStdString();
  } else {
    // The part the user chose in the list, or in the grid while the grid shows. Right after a
    // rebuild nothing is chosen: the part is the one the page's table stands on, the last
    // listed (the table then also reports its end, which the preview heeds).
    QListWidget* list = PageList(m_activePage);
    QTableView* grid = PageGrid(m_activePage);
    if (!list->isHidden()) {
      QListWidgetItem* item = list->currentItem();
      if (!item || !item->isSelected())
        item = list->count() > 0 ? list->item(list->count() - 1) : nullptr;
      if (!item) return;
      name = StripNoModelMarks(item->text().toStdString());
    } else if (!grid->isHidden() && grid->selectionModel() &&
               grid->selectionModel()->hasSelection()) {
      name = GridDeviceName(grid, grid->currentIndex().row());
    }
  }
  if (!name.empty()) PlaceByName(name);
}

void TFormSelectParts2::GridDblClick(PartsPage page) {
  if (SimulatorRefuses()) return;
  QTableView* grid = PageGrid(page);
  const std::string name = GridDeviceName(grid, grid->currentIndex().row());
  if (!name.empty()) PlaceByName(name);
}

void TFormSelectParts2::LMDSpeedButtonExtendedFilterClick() {
  if (m_previewShown && m_preview) m_preview->HidePreview();
  OpenDeviceChooser(CategoryIDFromPath(CmbBxDbFilter->currentText().toStdString()));
}

void TFormSelectParts2::OpenDeviceChooser(int categoryId) {
  if (!Connected()) {
    platform::ShowMessage(kOpenDatabaseFirst, "Alert");
    return;
  }
  SchematicForm* form = ActiveSchematicForm();
  if (!ActiveProject() || !form) return;
  const auto& make = PartsPanelContext::Get().selectDeviceDialog;
  DeviceChooser* chooser = make ? make() : nullptr;
  if (!chooser) return;
  chooser->m_categoryId = categoryId;
  chooser->m_applyFilterOnShow = true;
  chooser->m_schematicCtl = &form->m_ctl;
  if (chooser->ShowModal() == 1) PlaceByName(chooser->m_selectedName);
}

void TFormSelectParts2::RunVirtualEntry(std::string_view handler) {
  const VirtualPart* row = FindVirtualPart(handler);
  if (!row) return;
  if (row->how == VirtualHow::MainWindow) {
    // The main window's command makes its own simulator check.
    if (const auto& run = PartsPanelContext::Get().runMainWindowCommand) run(row->command);
    return;
  }
  SchematicForm* form = ActiveSchematicForm();
  if (!ActiveProject() || !form) return;
  if (row->how == VirtualHow::Direct) {
    if (CCktDoc* doc = ActiveCktDoc()) doc->SelectCircuit();
    form->m_ctl.ChoosePartByName(row->part);
  } else {
    PlaceByName(row->part);
  }
  if (row->presetParam) form->m_ctl.PresetParamValue(row->part, row->presetParam, row->presetValue);
}

std::optional<double> TFormSelectParts2::EntryValue(const QAction* multiplier) {
  // The caption is read with "." whatever the user's locale; a caption that is no number
  // places nothing.
  const std::string caption = ParentCaption(multiplier);
  double mantissa = 0.0;
  const char* end = caption.data() + caption.size();
  const auto [stop, error] = std::from_chars(caption.data(), end, mantissa);
  if (caption.empty() || error != std::errc() || stop != end) return std::nullopt;
  return mantissa * std::pow(10.0, multiplier->data().toInt());
}

void TFormSelectParts2::PlaceActualResistor(const QAction* multiplier) {
  if (!Connected()) {
    platform::ShowMessage(kOpenDatabaseFirst, "Alert");
    return;
  }
  const std::optional<double> value = EntryValue(multiplier);
  SchematicForm* form = ActiveSchematicForm();
  if (!value || !form) return;
  const std::string text = ControlValueText(FormatEngineeringNoSpace(*value));
  const std::string tolerance = ParentCaption(multiplier->parent());
  if (CCktDoc* doc = ActiveCktDoc()) doc->SelectCircuit();
  form->m_ctl.ChoosePartByName("Resistor_real");
  form->m_ctl.PresetParamValue("Resistor_real", "r", text);
  form->m_ctl.PresetParamTolerance("Resistor_real", "r", tolerance);
}

void TFormSelectParts2::PlaceIdealResistor(const QAction* multiplier) {
  if (!Connected()) {
    platform::ShowMessage(kOpenDatabaseFirst, "Alert");
    return;
  }
  const std::optional<double> value = EntryValue(multiplier);
  SchematicForm* form = ActiveSchematicForm();
  if (!value || !form) return;
  if (CCktDoc* doc = ActiveCktDoc()) doc->SelectCircuit();
  form->m_ctl.ChoosePartByNameWithValue("Resistor",
                                        ControlValueText(FormatEngineeringNoSpace(*value)));
}

void TFormSelectParts2::PlaceIdealInductor(const QAction* multiplier) {
  if (!Connected()) return;
  const std::optional<double> value = EntryValue(multiplier);
  SchematicForm* form = ActiveSchematicForm();
  if (!value || !form) return;
  if (CCktDoc* doc = ActiveCktDoc()) doc->SelectCircuit();
  form->m_ctl.ChoosePartByNameWithValue("Inductor", ControlValueText(FormatHenries(*value)));
}

void TFormSelectParts2::PlaceIdealCapacitor(const QAction* multiplier, bool polarized) {
  if (!Connected()) {
    platform::ShowMessage(kOpenDatabaseFirst, "Alert");
    return;
  }
  const std::optional<double> value = EntryValue(multiplier);
  SchematicForm* form = ActiveSchematicForm();
  if (!value || !form) return;
  if (CCktDoc* doc = ActiveCktDoc()) doc->SelectCircuit();
  form->m_ctl.ChoosePartByNameWithValue(polarized ? "Capacitor polarized" : "Capacitor",
                                        ControlValueText(FormatFarads(*value)));
}

void TFormSelectParts2::PlaceCapacitor(const QAction* multiplier, const CapacitorFamily& family,
                                       bool polarized) {
  if (!Connected()) {
    if (polarized || !family.nonPolarizedSilentWhenClosed)
      platform::ShowMessage(kOpenDatabaseFirst, "Alert");
    return;
  }
  const std::optional<double> value = EntryValue(multiplier);
  SchematicForm* form = ActiveSchematicForm();
  if (!value || !form) return;
  const std::string part = CapacitorPartName(family, polarized);
  if (CCktDoc* doc = ActiveCktDoc()) doc->SelectCircuit();
  form->m_ctl.ChoosePartByName(part);
  form->m_ctl.PresetParamValue(part, "c", ControlValueText(FormatFarads(*value)));
}

void TFormSelectParts2::PlaceUserDefined(const UserDefinedPart& entry) {
  const auto& make = PartsPanelContext::Get().formPassivePart;
  PassivePartForm* form = make ? make() : nullptr;
  if (!form) return;
  form->m_partKind = entry.kindPath;
  form->m_defaultDescription = entry.description;
  form->SelectComboEntry(entry.comboBox, 0);
  form->ReplaceBehavior(entry.behavior);
  if (entry.setsCreateMode) form->m_createMode = true;
  // A part created by an earlier use is not this one's.
  form->m_created = false;
  if (form->ShowModal() != 1) return;
  const std::string name = PassivePartName(entry, form->ComboText(entry.comboBox));
  if (entry.placesOnlyCreated && !form->m_created) return;
  if (!name.empty()) PlaceByName(name);
}

}  // namespace zantrax
