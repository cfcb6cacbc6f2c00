/*
 * Runs the preview half of the parts panel and the palette, the user's own list of part names. A
 * click moves or reads one of the data module's tables; the fields, tool tips and symbol are then
 * filled from that table's current row, so finding the row comes first. PreviewClick opens and
 * closes the half, while DetailFill refills it after a row change and does nothing while it is
 * closed. The panel's m_previewShown is the state they share. Changes to the palette end in
 * StorePalette, which hands out the whole list as one text.
 */
#include "zantrax/partspanel/PartPalette.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QWidget>
#include <cmath>
#include <exception>
#include <optional>
#include <string>

#include "PanelSupport.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "zantrax/core/Utilities.h"
#include "zantrax/partsdb/Category.h"
#include "zantrax/partsdb/DataMod1.h"
#include "zantrax/partsdb/PartsDbContext.h"
#include "zantrax/partspanel/SelectParts2.h"
#include "zantrax/partspanel/SymbolPreview.h"
#include "zantrax/projects/AppServices.h"

namespace zantrax {

namespace {

using panel::CurrentNumber;
using panel::CurrentText;
using panel::Q;

constexpr const char* kNameColumn = "Device Name";

// Rounded to the nearest pixel: at a display scale of 1.25, 175 units are 218.75 and give 219.
int Scaled(int units) { return static_cast<int>(std::lround(units * g_displayScale)); }

// Callers that got true here use DataModule1() without testing the pointer again.
bool Connected() {
  TDataModule1* module = DataModule1();
  return module && module->IsConnected();
}

// Runs the step, a database error shown as its text (caption "Error").
template <typename Step>
void Guarded(Step step) {
  try {
    step();
  } catch (const std::exception& e) {
    platform::ShowMessage(e.what(), "Error", platform::Buttons::Ok, platform::Icon::Error);
  }
}

std::string CategoryPath(const TADOTable& table) {
  const CCategoryTree* tree = PartsDbContext::Get().categoryTree;
  const std::optional<long long> id = CurrentNumber(table, "CategoryID");
  if (!tree || !id) return {};
  return std::string(CategoryFullPath(tree->FindByID(static_cast<int>(*id))));
}

// The name of the row's manufacturer or model; empty when nothing matches.
QString NameOf(const TADOTable& table, const char* column, CString (*lookup)(int)) {
  const std::optional<long long> id = CurrentNumber(table, column);
  return id ? Q(std::string(lookup(static_cast<int>(*id)))) : QString();
}

// The selected entry of the list, freed of its no-model marks; none without a selection.
std::optional<std::string> SelectedEntry(const QListWidget* list) {
  QListWidgetItem* item = list->currentItem();
  // A Qt list can have a current item that is not selected, so both are tested.
  if (!item || !item->isSelected()) return std::nullopt;
  return StripNoModelMarks(item->text().toStdString());
}

// The general view of the parts, opened, with no filter left by its last user, moved to the
// part of the palette entry; a warning when there is none.
bool LocatePaletteEntry(TADOTable& table, const std::string& name) {
  if (!table.IsOpen()) table.Open();
  // The table is queried again after its filter is dropped; a part the old condition left out
  // would otherwise be reported as not found.
  if (!table.m_filter.IsEmpty()) {
    table.m_filter = platform::db::Condition();
    table.Requery();
  }
  // The match can be a longer name: without an "R1" in the table, "R10" is accepted.
  if (panel::LocateBeginning(table, kNameColumn, name)) return true;
  platform::Warning(kPartNotFound);
  return false;
}

}  // namespace

int TPartPalette::PanelWidth(bool shown) { return Scaled(shown ? 355 : 175); }
// With the preview the side tab is 15 units wider than the panel (370 against 355); without it
// both take 175.
int TPartPalette::SideTabWidth(bool shown) { return Scaled(shown ? 370 : 175); }

void TPartPalette::PrepareDocument() { m_panel.m_ctlSymbol->NameDocument(kPanelPreviewDocument); }

// Shows and enables exactly one of the two buttons. It reads the flag, so m_previewShown has to be
// set before the call.
void TPartPalette::SetPreviewButtons() {
  const bool shown = m_panel.m_previewShown;
  m_panel.LMDSpeedButtonPreview->setVisible(!shown);
  m_panel.LMDSpeedButtonPreview->setEnabled(!shown);
  m_panel.LMDSpeedButtonHidePreview->setVisible(shown);
  m_panel.LMDSpeedButtonHidePreview->setEnabled(shown);
}

// The fixed width sets both the minimum and the maximum of the panel; PreviewForgotten lifts them
// again. The side tab follows only when its hook is set.
void TPartPalette::SetWidths(bool shown) {
  m_panel.PanelPreview->setVisible(shown);
  m_panel.setFixedWidth(PanelWidth(shown));
  if (const auto& side = PartsPanelContext::Get().setSideTabWidth) side(SideTabWidth(shown));
}

// PreviewClick is a toggle, so without this test a hidden preview would open.
void TPartPalette::HidePreview() {
  if (m_panel.m_previewShown) PreviewClick();
}

// Gives the panel back Qt's default limits, so a layout can size it freely. The flag is not
// changed here: the buttons follow the value the caller left in it.
void TPartPalette::PreviewForgotten() {
  m_panel.PanelPreview->hide();
  m_panel.setMinimumWidth(0);
  m_panel.setMaximumWidth(QWIDGETSIZE_MAX);
  SetPreviewButtons();
}

void TPartPalette::PreviewClick() {
  // Closing comes before the connection test, so an open preview can be closed without a database.
  if (m_panel.m_previewShown) {
    m_panel.m_previewShown = false;
    SetWidths(false);
    SetPreviewButtons();
    return;
  }
  if (!Connected()) return;
  Guarded([this] {
    TDataModule1& module = *DataModule1();
    // Each of the four pages sets this pointer, which is dereferenced after the switch without a
    // test. A new page needs its own case.
    TADOTable* table = nullptr;
    switch (m_panel.ActivePage()) {
      case PartsPage::Name:
        table = &module.ADOTableParts1;
        break;
      case PartsPage::Manufacturer:
        table = &module.ADOTableParts2;
        break;
      case PartsPage::Function:
        table = &module.ADOTableParts3;
        break;
      case PartsPage::Palette:
        if (const std::optional<std::string> entry = SelectedEntry(m_panel.ListBoxPartPalette)) {
          table = &module.ADOTableParts;
          // The result can be ignored: after a miss the table is on no row, and the test for "id"
          // below ends the press.
          LocatePaletteEntry(*table, *entry);
        } else {
          table = &module.ADOTableParts4;
        }
        break;
    }
    // A table on no row, as right after its list was rebuilt, or a part without a category:
    // the preview stays hidden and the next press opens it.
    const std::optional<long long> category = CurrentNumber(*table, "CategoryID");
    // A CategoryID of -1 ends the press here, while a row with no value in that column goes on and
    // shows an empty category.
    if (!CurrentNumber(*table, "id") || (category && *category < 0)) return;
    m_panel.m_previewShown = true;
    m_panel.EditPackage->setText(Q(CurrentText(*table, "Package")));
    m_panel.EditDescription->setPlainText(Q(CurrentText(*table, "Description")));
    m_panel.EditName->setText(Q(CurrentText(*table, kNameColumn)));
    m_panel.EditCategory->setText(Q(CategoryPath(*table)));
    m_panel.EditManufacturer->setText(NameOf(*table, "ManufacturerID", &GetManufacturerName));
    m_panel.EditModel->setText(NameOf(*table, "modelID", &GetSimModelName));
    SetWidths(true);
    SetPreviewButtons();
    const std::string name = m_panel.EditName->text().toStdString();
    // A row without a name still opens the preview with its texts, but loads no symbol.
    if (name.empty()) return;
    PartsPanelContext& context = PartsPanelContext::Get();
    context.previewedPart = name;
    const int symbol = static_cast<int>(CurrentNumber(*table, "SymbolID").value_or(-1));
    m_panel.LoadPreviewSymbol(
        FetchSymbolText(m_panel.m_schematicCtl, symbol, context.routeSymbolToPalette));
  });
}

void TPartPalette::RefreshClick() {
  // With the flag cleared, the toggle takes its opening branch and fills every field anew from the
  // current row.
  m_panel.m_previewShown = false;
  PreviewClick();
}

// Refills an open preview from the row the table stands on, leaving widths and buttons alone. The
// category appears in lower case here, but as stored when PreviewClick fills it.
void TPartPalette::DetailFill(const TADOTable& table) {
  if (!m_panel.m_previewShown) return;
  m_panel.EditCategory->setText(Q(platform::AsciiLower(CategoryPath(table))));
  m_panel.EditName->setText(Q(CurrentText(table, kNameColumn)));
  m_panel.EditPackage->setText(Q(CurrentText(table, "Package")));
  m_panel.EditDescription->setPlainText(Q(CurrentText(table, "Description")));
  PartsPanelContext& context = PartsPanelContext::Get();
  context.previewedPart = m_panel.EditName->text().toStdString();
  const int symbol = static_cast<int>(CurrentNumber(table, "SymbolID").value_or(-1));
  m_panel.LoadPreviewSymbol(
      FetchSymbolText(m_panel.m_schematicCtl, symbol, context.routeSymbolToPalette));
  m_panel.EditManufacturer->setText(NameOf(table, "ManufacturerID", &GetManufacturerName));
  m_panel.EditModel->setText(NameOf(table, "modelID", &GetSimModelName));
}

void TPartPalette::ShowDetails(PartsPage page) {
  TDataModule1* module = DataModule1();
  if (!module) return;
  Guarded([&] {
    switch (page) {
      case PartsPage::Name:
        m_panel.DBGrid1->setToolTip(Q(CurrentText(module->ADOTableParts1, "Description")));
        DetailFill(module->ADOTableParts1);
        break;
      case PartsPage::Manufacturer:
        m_panel.DBGrid2->setToolTip(Q(CurrentText(module->ADOTableParts2, "Description")));
        DetailFill(module->ADOTableParts2);
        break;
      case PartsPage::Function:
        DetailFill(module->ADOTableParts3);
        break;
      // Package, description and name are written even while the preview is hidden. The rest waits
      // for DetailFill, which a row without a category, or with a negative one, does not reach.
      case PartsPage::Palette: {
        const TADOTable& table = module->ADOTableParts4;
        m_panel.DBGridPartsPalette->setToolTip(Q(CurrentText(table, "Description")));
        m_panel.EditPackage->setText(Q(CurrentText(table, "Package")));
        m_panel.EditDescription->setPlainText(Q(CurrentText(table, "Description")));
        m_panel.EditName->setText(Q(CurrentText(table, kNameColumn)));
        if (CurrentNumber(table, "CategoryID").value_or(-1) >= 0) DetailFill(table);
        break;
      }
    }
  });
}

// ---- The palette.

void TPartPalette::StorePalette() {
  // One name per line, the last one ended too: A and B give "A\nB\n". An empty palette gives an
  // empty text, which is handed out as well.
  std::string text;
  for (int i = 0; i < m_panel.ListBoxPartPalette->count(); ++i)
    text += m_panel.ListBoxPartPalette->item(i)->text().toStdString() + "\n";
  if (const auto& store = PartsPanelContext::Get().setPaletteText) store(text);
}

void TPartPalette::AddPartClick() {
  if (!Connected()) return;
  Guarded([this] {
    TADOTable& table = DataModule1()->ADOTableParts4;
    std::string name;
    // isHidden() asks whether the list itself was hidden, so the choice between list and grid
    // holds even while a parent is off the screen.
    if (!m_panel.LMDListBoxPartSource->isHidden()) {
      const std::optional<std::string> entry = SelectedEntry(m_panel.LMDListBoxPartSource);
      if (!entry) return;
      name = *entry;
    } else {
      name = StripNoModelMarks(CurrentText(table, kNameColumn));
    }
    if (name.empty()) return;
    if (!table.IsOpen()) table.Open();
    if (!table.FindFirst(platform::db::Condition::Eq(kNameColumn, name))) {
      platform::Warning(kPartNotFound);
      return;
    }
    // The palette takes the name as the table spells it, not as the list showed it.
    const QString located = Q(CurrentText(table, kNameColumn));
    QListWidget* palette = m_panel.ListBoxPartPalette;
    // MatchFixedString ignores case, so "bc547" counts as present when "BC547" is listed, and no
    // second entry is made.
    if (palette->findItems(located, Qt::MatchFixedString).isEmpty()) {
      panel::InsertSorted(palette, located);
      palette->setCurrentItem(palette->findItems(located, Qt::MatchFixedString).front());
    }
    StorePalette();
    m_panel.LMDSpeedButtonRemovePart->setEnabled(true);
  });
}

void TPartPalette::RemovePartClick() {
  QListWidget* palette = m_panel.ListBoxPartPalette;
  QListWidgetItem* item = palette->currentItem();
  if (!item || !item->isSelected()) return;
  // takeItem gives up the list's ownership of the item, so it has to be deleted here.
  delete palette->takeItem(palette->row(item));
  m_panel.LMDSpeedButtonRemovePart->setEnabled(palette->count() > 0);
  if (palette->count() > 0) palette->setCurrentRow(0);
  StorePalette();
}

void TPartPalette::PaletteClick() {
  const std::optional<std::string> name = SelectedEntry(m_panel.ListBoxPartPalette);
  if (!name) return;
  // Removing an entry needs no database, so the button is enabled before the connection test.
  m_panel.LMDSpeedButtonRemovePart->setEnabled(true);
  if (!Connected()) return;
  Guarded([&] {
    TADOTable& table = DataModule1()->ADOTableParts;
    if (!LocatePaletteEntry(table, *name)) return;
    m_panel.ListBoxPartPalette->setToolTip(Q(CurrentText(table, "Description")));
    if (CurrentNumber(table, "CategoryID").value_or(-1) >= 0) DetailFill(table);
  });
}

// Works from the entry's name alone, without looking the part up in a table first.
void TPartPalette::PaletteDblClick() {
  if (TFormSelectParts2::SimulatorRefuses()) return;
  if (const std::optional<std::string> name = SelectedEntry(m_panel.ListBoxPartPalette))
    m_panel.PlaceByName(*name);
}

}  // namespace zantrax
