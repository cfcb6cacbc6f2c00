#include "glyfedx/CglyfedXApp.h"

#include "glyfedx/DocumentHosting.h"
#include "glyfedx/Module.h"
#include "glyfedx/SmallDialogs.h"
#include "platform/Messages.h"
#include "platform/Settings.h"

namespace glyfedx {
namespace {

constexpr const char* kFontFailed =
    "Create Font failed (tried Arial).  Choose a Font by selecting Choose Font from the Edit menu";

std::string Key(const char* kind, const char* what) { return std::string(kind) + " " + what; }

void ReadStyle(const platform::Settings& profile, const char* kind, TextStyle& style) {
  const char* section = CglyfedXApp::kSection;
  style.face = profile.GetString(section, Key(kind, "FONT"), style.face);
  style.pointSize = static_cast<std::int16_t>(profile.GetInt(section, Key(kind, "POINT SIZE"), style.pointSize));
  style.color = CglyfedXApp::ReadColourSetting(profile, Key(kind, "COLOR"), style.color);
}

// The record of the face at the size; the 12-point font of no face when the face cannot be used,
// after the message the first time the face is met this run.
common::LogFont MakeFont(const std::string& face, int tenths, int dpi) {
  if (FaceKnown(face)) return PointFontRecord(face, tenths, dpi);
  if (Module().facesReported.insert(face).second) platform::ShowMessage(kFontFailed, "Alert", platform::Buttons::Ok);
  return PointFontRecord(std::string(), 120, dpi);
}

}  // namespace

bool CglyfedXApp::InitInstance() {
  ControlModule().activeFrame = nullptr;
  LoadSettings();
  InstallPropertyDialogs();
  Module().createFonts = [](QPainter* dc) { CglyfedXApp().CreateFonts(dc); };
  return true;
}

void CglyfedXApp::ExitInstance() { Module().mainFont.reset(); }

void CglyfedXApp::LoadSettings() { LoadSettings(platform::Settings::Profile(kProfile)); }

void CglyfedXApp::LoadSettings(const platform::Settings& profile) {
  DisplaySettings& s = Module().settings;
  s = DisplaySettings();
  s.face = profile.GetString(kSection, "FONT", s.face);
  s.pointSize = static_cast<int>(profile.GetInt(kSection, "POINT SIZE", s.pointSize));
  ReadStyle(profile, "FREETEXT", s.freeText);
  ReadStyle(profile, "REFNAME", s.refName);
  ReadStyle(profile, "VALUE", s.value);
  ReadStyle(profile, "PART STATIC", s.partStatic);
  ReadStyle(profile, "DEVTITLE", s.devTitle);
}

ColorRef CglyfedXApp::ReadColourSetting(const platform::Settings& profile, const std::string& key, ColorRef fallback) {
  const auto part = [&](const char* suffix, int byte) {
    return static_cast<int>(profile.GetInt(kSection, key + suffix, byte) & 0xFF);
  };
  return MakeColorRef(part("_R", RedOf(fallback)), part("_G", GreenOf(fallback)), part("_B", BlueOf(fallback)));
}

void CglyfedXApp::CreateFonts(QPainter* dc) {
  ModuleState& module = Module();
  const DisplaySettings& s = module.settings;
  const int dpi = DeviceDpi(dc);
  module.fontsCreated = true;
  module.defaultFont.reset();
  module.mainFont = MakeFont(s.face, s.pointSize, dpi);
  module.refNameFont = MakeFont(s.refName.face, s.refName.pointSize, dpi);
  module.freeTextFont = MakeFont(s.freeText.face, s.freeText.pointSize, dpi);
  module.valueFont = MakeFont(s.value.face, s.value.pointSize, dpi);
  module.staticFont = MakeFont(s.partStatic.face, s.partStatic.pointSize, dpi);
}

}  // namespace glyfedx
