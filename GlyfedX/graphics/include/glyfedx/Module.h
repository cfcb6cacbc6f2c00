#pragma once
// What every symbol editor control of the process shares: the display settings text fields
// are drawn with, the font records the control module makes from them, its default font and
// the property dialogs it installs. The control module (GlyfedX/control) fills it at start;
// the objects only read it. Reset before every test.
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "common/fonts/FontChoice.h"
#include "glyfedx/Geometry.h"

class QPainter;

namespace glyfedx {

// A text kind's face, size in tenths of a point and colour.
struct TextStyle {
  std::string face;
  int pointSize = 0;
  ColorRef color = 0;
};

struct DisplaySettings {
  std::string face = "Arial";  // the editor's own text font
  int pointSize = 100;
  TextStyle freeText{"Arial", 120, MakeColorRef(0, 0, 0)};
  TextStyle refName{"Arial", 100, MakeColorRef(128, 0, 0)};
  TextStyle value{"Arial", 90, MakeColorRef(0, 128, 0)};
  TextStyle partStatic{"Arial", 80, MakeColorRef(0, 0, 0)};
  TextStyle devTitle{"Arial", 100, MakeColorRef(0, 0, 128)};
};

class TTextField;

// How a program that draws its texts as written (the library editor) has text fields drawn and
// turned; unset in the symbol editor control, whose texts take the display styles.
struct LibraryTextLook {
  // The font a text field is drawn in, already scaled; none: the painter's current font.
  std::function<std::optional<common::LogFont>(const TTextField& text)> font;
  // Sets the factor the fonts are scaled by; the previews set it to 1.0 before drawing.
  std::function<void(double factor)> setScale;
  // Told when a text field is asked to turn or flip horizontally, which it refuses.
  std::function<void()> refuseTurn;
};

struct ModuleState {
  DisplaySettings settings;
  bool fontsCreated = false;
  // The editor's text font; none until made, or when it could not be made.
  std::optional<common::LogFont> mainFont;
  // The style font records, made by the module when a view first shows a document.
  common::LogFont refNameFont, freeTextFont, valueFont, staticFont;
  // The default font object: printing, pin names, template previews. Empty when made; a
  // record only once one is chosen.
  std::optional<common::LogFont> defaultFont;
  // The Pin Name and Edit Text Field dialogs: preset with the text, true on OK with the text
  // entered. Unset, the objects' property editing does nothing.
  std::function<bool(std::string& name)> editPinName;
  std::function<bool(std::string& text)> editTextField;
  // Set by the library editor: texts drawn as written and never turned.
  std::optional<LibraryTextLook> libraryTexts;
  // Makes the style fonts for a view's device; the control module installs it, and a view runs
  // it at its first showing of a document.
  std::function<void(QPainter* dc)> createFonts;
  // The faces already reported as unknown: a face is reported once a run, however many fonts
  // are made of it.
  std::set<std::string> facesReported;
  // When set, the only faces fonts can be made of, in place of the machine's font matching, so
  // a test chooses which faces exist.
  std::optional<std::set<std::string>> knownFaces;
  // The library editor's corner rule for rectangles: a handle drag starts from the normalised
  // box's corners, and after a turn or flip a rectangle's start point is its box's top-left
  // and its end point the bottom-right (an ellipse keeps its mapped corners). Off, the corners
  // stay in the order last set.
  bool normalisedCorners = false;
};

ModuleState& Module();

// The record of a font of the face at tenths of a point for a device of dpi dots per inch:
// the character height in device units, negative.
common::LogFont PointFontRecord(const std::string& face, int tenthsOfPoint, int dpi);
// The dots per inch of the painter's device (96 without one).
int DeviceDpi(const QPainter* dc);
// Whether fonts of the face can be made: the font database knows the family, or the font
// matching stands a metric-compatible family in for it (or, when set, the module's knownFaces
// list holds it).
bool FaceKnown(const std::string& face);

}  // namespace glyfedx
