/*
 * Moves the drawing options between a document, an OptionsRecord and the sheet that edits the
 * record. The command at the end fills one record from the control's settings and then from the
 * document, shows it, and on acceptance writes it back to both. Tables of member pointers pair
 * most record entries with document fields, so one loop serves each table, while small helpers
 * turn grid pitch, margins and the current convention into text or an index and back. A point size
 * of -1 travels through the record as a mark that no size was chosen.
 */
#include "skemora/EditOptions.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/Text.h"
#include "skemora/CCktDoc.h"
#include "skemora/CCktView.h"
#include "skemora/ControlEvents.h"
#include "skemora/DocumentContext.h"

namespace skemora {

namespace {

// A flag of the record and the document field that keeps it.
struct DocumentFlag {
  OptionsFlag flag;
  // The pointer type admits only int fields of CCktDoc, so a field of another width can't join the
  // table.
  int CCktDoc::*field;
};

// ShowPinVertex, ColorWires and ShowNodeNames are of other widths or rules: they are moved by
// hand.
constexpr DocumentFlag kDocumentFlags[] = {
    {OptionsFlag::ShowTitles, &CCktDoc::showTitles},
    {OptionsFlag::ShowDevTitles, &CCktDoc::showDevTitles},
    {OptionsFlag::ShowPartValues, &CCktDoc::showPartValues},
    {OptionsFlag::ShowPartText, &CCktDoc::showPartText},
    {OptionsFlag::ShowPinNames, &CCktDoc::showPinNames},
    {OptionsFlag::ShowPadNames, &CCktDoc::showPadNames},
    {OptionsFlag::UseXForNoModelPins, &CCktDoc::m_use_x_for_noModelPins},
    {OptionsFlag::ShowGrid, &CCktDoc::showGrid},
    {OptionsFlag::ShowBorder, &CCktDoc::showBorder},
    {OptionsFlag::ShowPageBoundaries, &CCktDoc::showPageBoundaries},
    {OptionsFlag::ShowTitleBox, &CCktDoc::showTitleBox},
};

struct DocumentColour {
  OptionsColour colour;
  std::uint32_t CCktDoc::*field;
};

constexpr DocumentColour kDocumentColours[] = {
    {OptionsColour::Segment, &CCktDoc::m_segmentColor},
    {OptionsColour::Vertex, &CCktDoc::m_vertexColor},
    {OptionsColour::LogicHigh, &CCktDoc::m_highLogicColor},
    {OptionsColour::LogicLow, &CCktDoc::m_lowLogicColor},
    {OptionsColour::LogicUnknown, &CCktDoc::m_undefinedLogicColor},
    {OptionsColour::LogicConflict, &CCktDoc::m_otherLogicColor},
};

// The five fonts the document keeps whole, with their colours.
struct DocumentTextFont {
  OptionsFontKind kind;
  common::DocumentFont common::DocumentFonts::*font;
  std::uint32_t CCktDoc::*colour;
};

constexpr DocumentTextFont kDocumentTextFonts[] = {
    {OptionsFontKind::RefName, &common::DocumentFonts::refName, &CCktDoc::m_refnameColor},
    {OptionsFontKind::DevTitle, &common::DocumentFonts::devTitle, &CCktDoc::m_devTitleColor},
    {OptionsFontKind::Value, &common::DocumentFonts::value, &CCktDoc::m_valueColor},
    {OptionsFontKind::PartStatic, &common::DocumentFonts::partStatic, &CCktDoc::m_partStaticColor},
    {OptionsFontKind::FreeText, &common::DocumentFonts::freeText, &CCktDoc::m_freeTextColor},
};

// The value labels whose size only the document keeps.
struct DocumentLabelSize {
  // Read only when storing; loading leaves these three sizes in the record as they are.
  OptionsFontKind kind;
  int common::DocumentFonts::*size;
};

constexpr DocumentLabelSize kDocumentLabelSizes[] = {
    {OptionsFontKind::NodeVoltage, &common::DocumentFonts::nodeVoltagePointSize},
    {OptionsFontKind::BranchCurrent, &common::DocumentFonts::branchCurrentPointSize},
    {OptionsFontKind::Power, &common::DocumentFonts::powerPointSize},
};

}  // namespace

// The division drops its remainder, so the pitch is a multiple of 8 from 8 to 96: "1" gives 96,
// "4" gives 24, and "5" gives 2 * 8 = 16, which GridResolutionOfPitch shows as "6". Empty text,
// trailing characters or a number outside 1 to 12 give 0, meaning no usable pitch.
int GridPitchOfResolution(const std::string& text) {
  const std::string trimmed(platform::Trim(text));
  char* end = nullptr;
  const long n = std::strtol(trimmed.c_str(), &end, 10);
  if (trimmed.empty() || *end != '\0' || n < 1 || n > 12) return 0;
  return static_cast<int>(12 / n) * 8;
}

// Counts whole cells of 8 in the pitch: 96 is 12 cells and gives "1", 24 is 3 cells and gives "4".
// A pitch below 8 has no whole cell and gives "1" without dividing by zero.
std::string GridResolutionOfPitch(int pitch) {
  const int cells = pitch / 8;
  return std::to_string(cells > 0 ? 12 / cells : 1);
}

std::string MarginText(int hundredths) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", hundredths * 0.01);
  return text;
}

// Digits beyond the hundredths are cut, not rounded: "0.299" becomes 29.9 and then 29. Text that
// doesn't start with a number counts as 0.
std::int16_t MarginHundredths(const std::string& text) {
  const double inches = std::atof(text.c_str());
  // Rounding to nine decimals first keeps 0.29 from becoming 28.999...
  const double hundredths = std::round(inches * 100.0 * 1e9) / 1e9;
  return static_cast<std::int16_t>(std::trunc(hundredths));
}

// Any stored text but "Electron" gives index 0, so an empty or unknown setting shows as
// "Conventional".
int CurrentConventionIndex(const std::string& stored) {
  return platform::IEquals(stored, "Electron") ? 1 : 0;
}

const char* CurrentConventionText(int index) { return index == 1 ? "Electron" : "Conventional"; }

// Overwrites only what the document supplies. The node-name font, the label sizes and the page
// margins keep what the record held before the call, so the control's settings must be loaded
// first.
void LoadDocumentOptions(const CCktDoc& doc, OptionsRecord& r) {
  for (const DocumentFlag& f : kDocumentFlags) r.Flag(f.flag) = doc.*f.field ? 1 : 0;
  r.Flag(OptionsFlag::ShowPinVertex) = doc.showPinVertex ? 1 : 0;
  r.Flag(OptionsFlag::ColorWires) = doc.m_bColorWires ? 1 : 0;
  r.Flag(OptionsFlag::ShowNodeNames) = doc.showNodeNos ? 1 : 0;
  for (const DocumentColour& c : kDocumentColours) r.Colour(c.colour) = doc.*c.field;
  for (const DocumentTextFont& f : kDocumentTextFonts) {
    OptionsFont& font = r.Font(f.kind);
    font.font = (doc.m_fonts.*f.font).font;
    font.color = doc.*f.colour;
    // Marks the size as not chosen; unless the sheet sets another, StoreDocumentOptions keeps the
    // document's own size.
    font.pointSize = -1;
  }

  r.netlistInLog = doc.m_bNetlistInLog ? 1 : 0;
  r.snapToGrid = doc.snapToGrid ? 1 : 0;
  r.gravityPixels = doc.gravityPixels;
  // A spacing of 0 counts as unset and is shown as pitch 96, resolution "1".
  r.gridResolution = GridResolutionOfPitch(doc.gridSpacing == 0 ? 96 : doc.gridSpacing);
  r.logicLevels = doc.m_nUseHL;
  r.symbolStandard = doc.m_nSymbolClass;
  r.printScale = doc.m_printScale;
}

void StoreDocumentOptions(CCktDoc& doc, const OptionsRecord& r) {
  doc.m_use_x_for_noModelPins = r.Flag(OptionsFlag::UseXForNoModelPins);
  doc.snapToGrid = r.snapToGrid != 0;
  doc.m_bNetlistInLog = r.netlistInLog;
  doc.gravityPixels = r.gravityPixels;
  // Resolution text that can't be read gives 0, and the document then keeps its present spacing.
  if (const int pitch = GridPitchOfResolution(r.gridResolution); pitch > 0)
    doc.gridSpacing = static_cast<std::int16_t>(pitch);
  doc.m_nUseHL = r.logicLevels;
  doc.m_nSymbolClass = r.symbolStandard;
  for (const DocumentFlag& f : kDocumentFlags) doc.*f.field = r.Flag(f.flag);

  for (const DocumentTextFont& f : kDocumentTextFonts) {
    const OptionsFont& font = r.Font(f.kind);
    common::DocumentFont& kept = doc.m_fonts.*f.font;
    if (font.pointSize != -1) kept.pointSize = font.pointSize;
    // The font and colour are copied even when the size is -1, so the record must hold valid ones,
    // as it does after LoadDocumentOptions.
    kept.font = font.font;
    doc.*f.colour = font.color;
  }
  // A chosen "Text Field Font" is also the text font the document measures its texts in.
  if (const OptionsFont& freeText = r.Font(OptionsFontKind::FreeText); freeText.pointSize != -1)
    doc.SetTextFont(freeText.font);
  const OptionsFont& nodeName = r.Font(OptionsFontKind::NodeName);
  if (nodeName.pointSize != -1) doc.m_fonts.nodeName.pointSize = nodeName.pointSize;
  doc.m_fonts.nodeName.font = nodeName.font;
  for (const DocumentLabelSize& s : kDocumentLabelSizes)
    if (r.Font(s.kind).pointSize != -1) doc.m_fonts.*s.size = r.Font(s.kind).pointSize;
  for (const DocumentColour& c : kDocumentColours) doc.*c.field = r.Colour(c.colour);

  // The labels are refreshed only when the switch really changes, and only after the fonts above
  // are in the document.
  const int showNodeNames = r.Flag(OptionsFlag::ShowNodeNames);
  if (showNodeNames != (doc.showNodeNos ? 1 : 0)) {
    doc.showNodeNos = showNodeNames;
    doc.RefreshNodeNameLabels();
  }
  doc.showPinVertex = static_cast<std::int16_t>(r.Flag(OptionsFlag::ShowPinVertex));
  doc.m_bColorWires = r.Flag(OptionsFlag::ColorWires) ? 1 : 0;
  doc.m_printScale = r.printScale;
  // The record holds the margins as text in inches, in the order top, left, bottom, right.
  doc.m_printTop = MarginHundredths(r.pageMargins[0]);
  doc.m_printLeft = MarginHundredths(r.pageMargins[1]);
  doc.m_printBottom = MarginHundredths(r.pageMargins[2]);
  doc.m_printRight = MarginHundredths(r.pageMargins[3]);
}

// Returns true only when the sheet was accepted. With no sheet installed, or when it is cancelled,
// nothing is written to the document or the settings here.
bool OnEditOptions(CCktDoc& doc) {
  DocumentContext& context = DocContext();
  if (!context.optionsSheet) return false;
  OptionsRecord record;
  if (context.loadOptionSettings) context.loadOptionSettings(record);
  LoadDocumentOptions(doc, record);
  // Copied after both loads and before the sheet runs, so storeOptionSettings can tell the user's
  // changes from the starting values.
  const OptionsRecord before = record;
  if (!context.optionsSheet(doc, record)) return false;

  // The control first: the node-name labels a changed switch brings are drawn with the fonts
  // just stored.
  if (context.storeOptionSettings) context.storeOptionSettings(record, before);
  StoreDocumentOptions(doc, record);
  if (CCktView* view = doc.GetCktView()) view->InvalidateAll();
  doc.SetModifiedFlag();
  if (doc.m_pControl) doc.m_pControl->FireNotifyDirtyMenus();
  if (context.saveSettings) context.saveSettings();
  return true;
}

}  // namespace skemora
