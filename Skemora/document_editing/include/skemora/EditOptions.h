#pragma once
// The document's "Options..." command (40417): one record carries every value of the Options
// sheet's Display, General and Print pages. The command fills it from the control's settings
// (through DocContext().loadOptionSettings), lets the document's own copies take their places,
// runs the sheet and, on OK, stores the record into the document and the control, refreshes
// the node-name labels when their switch changed, repaints, marks the document modified,
// fires NotifyDirtyMenus and saves the control's settings. Cancel stores nothing.
#include <array>
#include <cstdint>
#include <string>

#include "common/fonts/FontChoice.h"

namespace skemora {

class CCktDoc;

inline constexpr int kIdEditOptions = 40417;

// The nineteen check boxes of the Display page, in the order of the page.
enum class OptionsFlag : std::uint8_t {
  ShowTitles,          // "Show Part Ref. Names"
  ShowDevTitles,       // "Show Device Titles"
  ShowPartValues,      // "Show Part Values"
  ShowPartText,        // "Show Part Static Text"
  ShowPinNames,        // "Show Part-Pin Names"
  ShowPadNames,        // "Show Pad Names"
  ShowPinVertex,       // "Show Pin Vertices"
  UseXForNoModelPins,  // "Show X through unmodelled part pins"
  DrawEllipses,        // "Show elliptical graphics within parts while dragging"
  ColorWires,          // "Color Wires by value"
  ShowGrid,
  ShowBorder,
  ShowPageBoundaries,
  ShowTitleBox,
  ShowNodeNames,
  InvertNodeName,
  InvertNodeVoltage,
  InvertBranchCurrent,
  InvertPower,
  Count
};
inline constexpr std::size_t kOptionsFlagCount = static_cast<std::size_t>(OptionsFlag::Count);

// The nine font buttons' text kinds.
enum class OptionsFontKind : std::uint8_t {
  RefName,
  DevTitle,
  Value,
  PartStatic,
  FreeText,
  NodeName,
  NodeVoltage,
  BranchCurrent,
  Power,
  Count
};
inline constexpr std::size_t kOptionsFontCount = static_cast<std::size_t>(OptionsFontKind::Count);

// The six colour buttons.
enum class OptionsColour : std::uint8_t {
  Segment,
  Vertex,
  LogicHigh,
  LogicLow,
  LogicUnknown,
  LogicConflict,
  Count
};
inline constexpr std::size_t kOptionsColourCount = static_cast<std::size_t>(OptionsColour::Count);

// A font button's font, its colour (0x00BBGGRR) and the size chosen on the page in tenths of a
// point; -1 while no font was chosen, and then the size is not stored.
struct OptionsFont {
  common::LogFont font;
  std::uint32_t color = 0;
  std::int16_t pointSize = -1;
  friend bool operator==(const OptionsFont&, const OptionsFont&) = default;
};

struct OptionsRecord {
  // Display page.
  std::array<int, kOptionsFlagCount> flags{};
  std::array<OptionsFont, kOptionsFontCount> fonts{};
  std::array<std::uint32_t, kOptionsColourCount> colours{};

  // General page.
  int uniqueModels = 0, netlistInLog = 0, snapToGrid = 0, perpendicularWires = 0;
  int keepVerticesWithPins = 0;
  int recentFileCount = 0;
  int gravityPixels = 0;
  std::string gridResolution;  // "1" to "4"
  std::string pcbLanguage;
  // Radio indexes: (1,0) or (H,L); ANSI, DIN or IEEE; only the active project window or all;
  // classic or electron flow. -1: none chosen.
  int logicLevels = -1, symbolStandard = -1, projectWindows = -1, currentConvention = -1;
  // Not shown: passed through.
  int autosaveMinutes = 0, useAutosave = 0;

  // Print page: top, left, bottom, right.
  std::array<std::string, 4> pageMargins;
  std::array<std::string, 4> noPrintMargins;
  std::string pageWidth, pageHeight, resolutionX, resolutionY;
  int printScale = 0;
  int printerQueries = 0;
  int orientation = -1;  // 0 portrait, 1 landscape

  int& Flag(OptionsFlag f) { return flags[static_cast<std::size_t>(f)]; }
  int Flag(OptionsFlag f) const { return flags[static_cast<std::size_t>(f)]; }
  OptionsFont& Font(OptionsFontKind k) { return fonts[static_cast<std::size_t>(k)]; }
  const OptionsFont& Font(OptionsFontKind k) const { return fonts[static_cast<std::size_t>(k)]; }
  std::uint32_t& Colour(OptionsColour c) { return colours[static_cast<std::size_t>(c)]; }
  std::uint32_t Colour(OptionsColour c) const { return colours[static_cast<std::size_t>(c)]; }

  friend bool operator==(const OptionsRecord&, const OptionsRecord&) = default;
};

// The grid pitch of a grid resolution text: (12 / n) * 8 in integer arithmetic ("3" gives 32);
// 0 for a text that is not 1 to 12.
int GridPitchOfResolution(const std::string& text);
// The resolution shown for a pitch: 12 / (pitch / 8) ("1" for 96); "1" for a pitch under 8.
std::string GridResolutionOfPitch(int pitch);

// A page margin shown in inches with two decimals from hundredths ("0.75" for 75).
std::string MarginText(int hundredths);
// A typed margin in hundredths: the number times 100, rounded to nine decimals, then cut
// toward zero ("0.755" gives 75, "0.29" gives 29); 0 for a text that is not a number.
std::int16_t MarginHundredths(const std::string& text);
// The current convention index of a stored text: 1 for "Electron" in any case, else 0; and
// the text stored for an index.
int CurrentConventionIndex(const std::string& stored);
const char* CurrentConventionText(int index);

// The document's own values into the record: the fields that have a copy in the document, but
// not the print margins, and the five part and text fonts with their colours. A grid pitch of
// 0 shows as 96 (resolution "1"), which OK then stores; Cancel leaves the 0.
void LoadDocumentOptions(const CCktDoc& doc, OptionsRecord& record);
// The record into the document's fields; node names only when their switch changed, then
// their labels shown or removed at once. Point sizes of -1 are not stored; a chosen text field
// font becomes the document's text font too (CCktDoc::SetTextFont).
void StoreDocumentOptions(CCktDoc& doc, const OptionsRecord& record);

// The command. True when the user pressed OK.
bool OnEditOptions(CCktDoc& doc);

}  // namespace skemora
