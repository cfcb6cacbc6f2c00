#pragma once
// Control-wide state of the circuit documents, in one place; the test main resets it before
// every test (platform/Contexts.h). The module's current document is the object model's
// (skemora::Context().currentDocument).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "skemora/ControlSettings.h"
#include "common/fonts/FontChoice.h"

namespace skemora {

class CBehavior;
class CDigSimResTemplate;
class CCktDoc;
class CElementInList;
class CMyObArray;
class CPart;
class CPartTemplate;
class CSymbol;
class ControlEvents;
struct OptionsFont;
struct OptionsRecord;
struct PartDisplayChoices;
struct TitleProperties;

// The part browser's initial filter: the module's "FILTER_TITLE", "FILTER_MFR", "FILTER_CAT"
// and "FILTER_KEYWORD" texts.
struct PartBrowserFilter {
  std::string title, manufacturer, category, keyword;
  friend bool operator==(const PartBrowserFilter&, const PartBrowserFilter&) = default;
};

// What the "Select Device" dialog (573) starts with and what it gives back: a chosen
// definition (one reference for the caller), or null for Cancel.
struct SelectDeviceRequest {
  PartBrowserFilter filter;
  // Set when the filter's name text is not empty.
  bool nameGiven = false;
};

// What the "Select Simulation Model" dialog (3064) opens with, in selection mode: the internal
// type code the model bin is filtered on (-1 for a part without a model), the part's present
// model (may be null) and the initial category filter.
struct SelectModelRequest {
  int internalType = -1;
  const CBehavior* present = nullptr;
  std::string category;
};

// "Select": the selected "Model Bin" entry and the new model made from the chosen definition,
// owned by the caller (null when no definition was chosen).
struct SelectedModel {
  std::string entry;
  CBehavior* model = nullptr;
};

struct DocumentContext {
  // The control settings as the module holds them (loaded from the profile at start-up).
  ControlSettings settings;
  // The fonts a reset document takes (the control's part-text and node-name fonts).
  common::DocumentFonts documentFonts;
  // 0 digital, 1 analog, 2 schematic only.
  int simulationMode = 1;
  // Node numbers shown in a document switched to digital mode.
  int defaultShowNodeNumbers = 0;
  // The control's "UniqueModels" setting: new devices get unique process models without a
  // question.
  int uniqueModels = 0;
  // The control current in the module; documents made now belong to it.
  ControlEvents* activeControl = nullptr;
  // Opens a circuit file in a new visible document of the current control's document template
  // (installed by the control); null when it did not open.
  std::function<CCktDoc*(const std::string& path)> openCircuitDocument;
  // The parts database's behaviour of a model name without a message (the caller owns it);
  // null when the database has none. The clock conversion of old circuit files asks it for
  // "clock_analog"; the control installs it, and without it every clock stays as read.
  std::function<CBehavior*(const std::string& name)> findStoredBehavior;
  // The control's circuit file state of "Open Circuit...": the remembered circuit folder, the
  // last circuit path and whether the user chose one there, the file-kind word (0x8000 while a
  // circuit file is opened or saved) and the two import fields cleared before an open.
  std::string circuitFolder;
  std::string lastCircuitPath;
  bool circuitChosen = false;
  int fileKindWord = 0;
  std::string importFields[2];
  // While a subcircuit document is being opened for probing, a closed document waits here.
  bool openingProbingDocument = false;
  CCktDoc* pendingDocument = nullptr;
  // The host's question before a modified top-level document's frame closes; true lets it
  // close. Without one the frame closes.
  std::function<bool(CCktDoc&)> saveModifiedGuard;
  // A new circuit's digital results template; the control installs it, and without it a
  // document has none.
  std::function<std::shared_ptr<CDigSimResTemplate>()> makeDigitalResults;
  // A new process-model type of the letter ("R", "C", "L") for a reset document; null
  // when the model types are not available.
  std::function<CElementInList*(std::string_view letter)> makeModelType;
  // Gives a document its default title box (SetupTitleBox); InstallDefaultTitleBox installs it,
  // and without it a circuit read without a title box has none.
  std::function<void(CCktDoc&)> createDefaultTitleBox;
  // The module's part template of a name; null for a name it does not hold. The control
  // installs it; without it no template is found.
  std::function<CPartTemplate*(std::string_view name)> findPartTemplate;
  // Writes an integer control setting by its profile key ("Show Node Numbers"); the control
  // installs it. Without it the setting lives only in this context.
  std::function<void(std::string_view key, int value)> storeSetting;
  // The module's part-definition cache (each entry held once by the list), and whether its
  // hits are used and new definitions join it (the "USE_CACHE" setting). The control installs
  // both; without them there is no cache.
  CMyObArray* partTemplateCache = nullptr;
  std::function<bool()> useCache;
  // The part browser's initial filter as the module keeps it; the control installs both, and
  // without them the filter lives in browserFilter.
  std::function<PartBrowserFilter()> getBrowserFilter;
  std::function<void(const PartBrowserFilter&)> setBrowserFilter;
  PartBrowserFilter browserFilter;
  // The part choosers. "Select Device" gives the chosen definition, held once for the caller,
  // or null for Cancel. "Choose Part" (616) shows its "Display all parts initially" switch
  // and answers OK (true, the switch as left and the definition chosen, if any, held once
  // for the caller) or Cancel. Without them nothing is chosen.
  std::function<CPartTemplate*(CCktDoc& doc, const SelectDeviceRequest& request)> selectDevice;
  std::function<bool(CCktDoc& doc, int& showAll, CPartTemplate*& chosen)> choosePart;
  // The Title Properties dialog (3174): true for OK with the properties as edited. Without it
  // nothing is edited.
  std::function<bool(CCktDoc& doc, TitleProperties& properties)> titleProperties;
  // The title box font a reset document takes, and the control's keeping of a chosen one
  // ("TITLE BOX FONT", "TITLE BOX COLOR", "TITLE BOX POINT SIZE").
  common::LogFont titleBoxFont;
  std::uint32_t titleBoxColor = 0;
  std::function<void(const common::LogFont& font, std::uint32_t colour, int pointSize)>
      storeTitleBoxFont;
  // Keeps the network analyzer's reference name and port count in the module.
  std::function<void(const std::string& refName, int portCount)> recordNetworkAnalyzer;
  // The model choosers. "Select Category" (586) over the tree under "root" gives the chosen
  // category's text as listed (it may start with a "+" or "-" tree mark), nothing for Cancel;
  // "Select Simulation Model" gives what "Select" chose, nothing for Cancel. Without them
  // nothing is chosen.
  std::function<std::optional<std::string>(CCktDoc& doc)> selectCategory;
  std::function<std::optional<SelectedModel>(CCktDoc& doc, const SelectModelRequest& request)>
      selectSimulationModel;
  // "Select Symbol" (723) on a copy of a part's symbol: the symbol chosen, held once for the
  // caller, or null for Cancel or an OK without a symbol. Without it nothing is chosen.
  std::function<std::unique_ptr<CSymbol>(CCktDoc& doc, std::unique_ptr<CSymbol> current)>
      selectSymbol;
  // "Set Free Text Field Font" (3152) on the first picked text's font and use-default flag;
  // true for OK, the two then as the user left them. Without it the command does nothing.
  std::function<bool(CCktDoc& doc, OptionsFont& font, int& useDefault)> freeTextFontDialog;
  // "Part Display Options" (3213) on a part and the choices its command read from it; true for
  // OK, the choices then as the user left them. Without it the command does nothing.
  std::function<bool(CCktDoc& doc, CPart& part, PartDisplayChoices& choices)> partDisplayDialog;
  // The Options command's reach into the control: its settings into the record and back
  // (before: the record as loaded), the sheet (true for OK) and the profile write. The control
  // installs them; without a sheet the command does nothing.
  std::function<void(OptionsRecord& record)> loadOptionSettings;
  std::function<void(const OptionsRecord& record, const OptionsRecord& before)> storeOptionSettings;
  std::function<bool(CCktDoc& doc, OptionsRecord& record)> optionsSheet;
  std::function<void()> saveSettings;
  // The deck generation failed flag: cleared when a deck body starts, raised by the steps that
  // refuse their part of it (the op-amp macro-models); whoever uses a deck reads it afterwards.
  bool deckGenerationFailed = false;
  // The top-left corner of the pins of the part whose symbol is sent to the symbol editor (the
  // smallest x and the smallest y on the sheet); the edited symbol is placed back by it.
  std::int32_t symbolEditOriginX = 0;
  std::int32_t symbolEditOriginY = 0;
  // A new part for a behaviour of a document, its symbol settled with the user (the module's
  // CreatePartFromModel): the part, which the caller owns, or null after the module's message.
  // The control installs it; without it no part is made.
  std::function<CPart*(const std::string& name, CBehavior& model, bool storeGeneratedSymbol)>
      createPartFromModel;

  void Reset() { *this = DocumentContext(); }
};

DocumentContext& DocContext();

}  // namespace skemora
