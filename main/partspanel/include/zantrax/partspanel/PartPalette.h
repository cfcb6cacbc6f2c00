#pragma once
// The parts panel's palette and preview: the user's own short list of part names on the
// "Palette" page, kept as the application's palette text, and the preview area at the right of
// the pages that shows the details and the symbol of the part last selected. The main window
// installs it as the panel's PartPreview (PartsPanelContext::makePreview).
//
// Every handler runs on the UI thread; a database error ends it with the error's text shown
// (caption "Error").
#include <memory>

#include "zantrax/partspanel/PartsPanelContext.h"

namespace zantrax {

class TADOTable;
class TFormSelectParts2;

class TPartPalette final : public PartPreview {
 public:
  explicit TPartPalette(TFormSelectParts2& panel) : m_panel(panel) {}

  // DBGrid1CellClick, DBGrid2CellClick, DBGrid3CellClick and DBGridPartsPaletteCellClick.
  void ShowDetails(PartsPage page) override;
  void PrepareDocument() override;
  // "Preview" shown and enabled exactly while the preview is hidden, "Hide Preview" while it
  // is shown.
  void SetPreviewButtons() override;
  void HidePreview() override;
  // LMDSpeedButtonPreviewClick: hides a shown preview; else opens it on the part of the page
  // on view. Nothing changes while the page's table stands on no row (as right after its list
  // was rebuilt) or on a part without a category, so the next press opens it.
  void PreviewClick() override;
  void RefreshClick() override;
  void PreviewForgotten() override;
  void AddPartClick() override;
  void RemovePartClick() override;
  void PaletteClick() override;
  void PaletteDblClick() override;

  // The panel's and the side tab area's widths for a shown and a hidden preview, in pixels at
  // the display scale.
  static int PanelWidth(bool shown);
  static int SideTabWidth(bool shown);

 private:
  // The preview's fields and symbol from the table's current row; the category lower-cased.
  void DetailFill(const TADOTable& table);
  void SetWidths(bool shown);
  // The application's palette text from the palette list.
  void StorePalette();

  TFormSelectParts2& m_panel;
};

inline constexpr const char* kPanelPreviewDocument = "FormSelectParts";

}  // namespace zantrax
