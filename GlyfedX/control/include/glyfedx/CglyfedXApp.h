#pragma once
// The module object of the symbol editor control, one per process: at start it reads the
// display settings (section "VARNHOLT" of the profile "GlyfedX.ini") and installs the property
// dialogs; when a view first shows a document it makes the fonts text fields are drawn with.
// What it sets up lives in glyfedx::Module().
#include <string>

#include "glyfedx/Geometry.h"

class QPainter;

namespace platform {
class Settings;
}

namespace glyfedx {

class CglyfedXApp {
 public:
  static constexpr const char* kProfile = "GlyfedX.ini";
  static constexpr const char* kSection = "VARNHOLT";

  // Reads the settings of the program's profile and installs the dialogs; the module has no
  // active frame yet. True.
  bool InitInstance();
  void ExitInstance();

  void LoadSettings();
  void LoadSettings(const platform::Settings& profile);
  // key_R, key_G and key_B, each the low byte of its number, defaulting to the default's bytes.
  static ColorRef ReadColourSetting(const platform::Settings& profile, const std::string& key, ColorRef fallback);
  // Makes the editor's text font and the four style font records for dc; a face that cannot be
  // used is reported once and replaced by the 12-point font of no face.
  void CreateFonts(QPainter* dc);
};

}  // namespace glyfedx
