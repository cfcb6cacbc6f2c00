#pragma once
// Control-wide state of the schematic object model, kept in one place; the test main resets
// it before every test (platform/Contexts.h).
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/fonts/FontChoice.h"
#include "skemora/GraphicSettings.h"
#include "skemora/SymbolTextSettings.h"

namespace skemora {

class CCktDoc;

// The style of one kind of value label (node name, node voltage, branch current, power): its
// font, its text colour and whether it is drawn light on black.
struct LabelStyle {
  common::LogFont font;
  std::uint32_t color = 0;
  bool invert = false;
};

struct ModelContext {
  // File version every binary record tests while reading, and the version written by store
  // branches. The writer's version is fixed for this program.
  static constexpr int kWriteVersion = 162;
  // The archive version the library editor writes at the head of its records.
  static constexpr int kLibraryWriteVersion = 144;

  // The control's current document: the owner the copy operations give to new copies.
  CCktDoc* currentDocument = nullptr;
  // The document the last document reset marked; cleared when its contents go.
  CCktDoc* resetDocument = nullptr;
  // The control's profile file (sections "Zantrax4", "VARNHOLT", "Autosave").
  std::string profileName = "Zantrax4.ini";
  // The document being loaded from a legacy file, for records that reach its lists.
  CCktDoc* loadingDocument = nullptr;
  int fileVersionRead = kWriteVersion;
  int fileVersionWritten = kWriteVersion;
  // Set by records that catch their own failure while a legacy file is read.
  bool loadError = false;
  // Analysis records of legacy files begun since the reset, across files: the number their
  // failure message shows.
  int analysisRecordsRead = 0;
  // Set by a legacy record that ends the whole open (a results block refused by the user or
  // broken inside); the circuit reader then abandons the file.
  bool abortOpen = false;
  // The results object the last legacy results block read (not owned; null when none).
  const void* currentResults = nullptr;
  // The legacy results holder made last, while it exists (not owned).
  const void* lastResultsHolder = nullptr;
  // The netlist error flag (0 or 1): raised by the wire rebuild's checks and by part,
  // behaviour and model writers after they reported a problem; cleared when a rebuild or a
  // deck generation starts. File saves and subcircuit texts refuse to write while it is set.
  int netlistError = 0;
  // Set by text readers when a text was not read to its end (a ".model" line read clears it
  // first).
  bool textReadError = false;
  // Ends every generated netlist line and separates deck lines; continuation lines of
  // ".model" cards begin with it and "+".
  std::string netlistLineTerminator = "\r\n";
  // Engineering-number reading: a lone upper-case "M" (read as mega) asks the user each time
  // until the user answers Yes, which switches the question off for the session.
  bool megQuestionOff = false;
  // The user answered Yes to "Change all commas to periods for decimal points?": commas in
  // parameter texts are decimal points from now on, without asking again.
  bool commasArePeriods = false;
  // Set while part templates are archived: value records then carry their template mark.
  bool templateArchive = false;
  // Set while the library editor archives its objects: the classes both programs hold then
  // write and read the library editor's records.
  bool libraryForms = false;
  // Folder into which file-valued parameters are written for SPICE; joined directly with a
  // file base name (so it normally ends with "/").
  std::string tempDirectory;
  // Evaluates a parameter expression over a document's user-defined parameters; installed by
  // the expression code. Without it, texts are used as they stand.
  std::function<std::string(std::string_view text, CCktDoc* doc)> evaluateText;
  // The label styles of the four value kinds, in the order of CLetter::Kind from node name.
  std::array<LabelStyle, 4> labelStyles;
  // The grid spacing of the document whose label was drawn last.
  std::int32_t sharedGridValue = 0;
  // What the symbol graphics and the text fields of symbols read.
  GraphicSettings graphics;
  SymbolTextSettings symbolText;

  void Reset() { *this = ModelContext(); }
};

// The one context of this process.
ModelContext& Context();

}  // namespace skemora
