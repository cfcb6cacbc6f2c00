// Instrument records and the instrument blocks of project texts. Each kind's settings are a
// table: the property names its block carries, how each is read, and the name it is kept by.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/Text.h"
#include "zantrax/parsetree/ElementFamily.h"
#include "zantrax/parsetree/InstrumentRecord.h"
#include "zantrax/parsetree/ParseProject.h"

namespace zantrax {

namespace {

// A row's way of reading also decides how WriteText writes the setting back, so the switches in
// ApplyKindProperty and WriteText have to be kept in step. Integer takes the value's integer cut
// to 32 bits, while Whole takes the real and drops its fraction: 2.9 gives 2 and -2.9 gives -2.
enum class How : std::uint8_t {
  Text,     // the value's text
  Real,     // the value as a real
  Integer,  // the value as an integer
  Whole,    // a real truncated toward zero
  Set,      // set by its presence, whatever the value
  Truth,    // the value's truth
  Mode,     // the slot takes the row's code
};

// One property that a block may carry. Several rows may share a slot, either as other spellings of
// one setting or as choices that exclude each other. The views do not own their text, so names
// have to be string literals or otherwise outlive the tables.
struct Row {
  std::string_view prop;
  How how;
  std::string_view slot = {};  // defaults to the property's name
  int code = 0;
  std::string_view Slot() const { return slot.empty() ? prop : slot; }
};

using Rows = std::vector<Row>;

Rows Texts(std::initializer_list<std::string_view> names) {
  Rows rows;
  for (auto n : names) rows.push_back({n, How::Text});
  return rows;
}
Rows Of(How how, std::initializer_list<std::string_view> names) {
  Rows rows;
  for (auto n : names) rows.push_back({n, how});
  return rows;
}
// Keeps the order of the parts, which matters twice: the first row that matches a property reads
// it, and WriteText writes in row order.
Rows Join(std::initializer_list<Rows> parts) {
  Rows all;
  for (const Rows& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The six rows share the slot "mode", so the choices exclude each other and the last one in a
// block wins: usePeak followed by useRMS leaves 1.
const Rows& MeasuringModes() {
  static const Rows rows = {
      {"useInstantaneous", How::Mode, "mode", 0}, {"useRMS", How::Mode, "mode", 1},
      {"usePeak", How::Mode, "mode", 2},          {"useAverage", How::Mode, "mode", 3},
      {"useAbsAverage", How::Mode, "mode", 4},    {"usePeakToPeak", How::Mode, "mode", 5}};
  return rows;
}

// "period" and "usePart" of a kind's list are the common settings again.
const Row kPeriod{"period", How::Real, "samplePeriod"};

const Rows& RowsOf(InstrumentKind kind) {
  // The tables are built on the first call, for all kinds at once, and then kept, so the returned
  // reference stays valid. A name added to a kind's table is both read and written without further
  // code.
  static const Rows ammeter =
      Join({Texts({"partName", "pinName", "signalName"}),
            Of(How::Integer, {"pinCount", "partType"}), Of(How::Set, {"useAC"}), MeasuringModes(),
            Of(How::Truth, {"AutoScale"}), Of(How::Real, {"maxRange", "minRange"})});
  static const Rows voltmeter = Join(
      {Texts({"negNode", "posNode", "negSignalName", "posSignalName"}), Of(How::Set, {"useAC"}),
       MeasuringModes(), Of(How::Truth, {"AutoScale"}), Of(How::Real, {"maxRange", "minRange"})});
  static const Rows wattmeter = Join(
      {Texts({"partName", "pinName", "signalName", "negNodeVolt", "posNodeVolt", "negNodeAmp",
              "posNodeAmp"}),
       Of(How::Truth, {"autoScale"}), Of(How::Set, {"useDeviceSetup"}),
       Rows{{"useRealPower", How::Mode, "powerMode", 0},
            {"useApparentPower", How::Mode, "powerMode", 1},
            {"useApparent", How::Mode, "powerMode", 1},
            {"useReactivePower", How::Mode, "powerMode", 2},
            {"useReactive", How::Mode, "powerMode", 2},
            {"usePowerFactor", How::Mode, "powerMode", 3}},
       Of(How::Integer, {"ammeterPinCount", "partType"}), Of(How::Real, {"maxRange", "minRange"})});
  static const Rows gain = Join({Texts({"partName", "pinName", "signalName", "inputNode",
                                        "inputRef", "outputNode", "outputRef"}),
                                 Of(How::Real, {"maxRange", "minRange"}),
                                 Of(How::Truth, {"autoScale", "isDb", "isAC"}), MeasuringModes()});
  // THD is a second way into the slot isTHD: it can switch the setting off, while isTHD only
  // switches it on. The isTHD row stands first, so that is the name written, and a setting
  // switched off is not written at all.
  static const Rows disto =
      Join({Texts({"PosSignal", "NegSignal", "inputNode", "outputNode"}),
            Of(How::Real, {"offset", "amp", "freq", "rangepct", "rangedb"}),
            Of(How::Set, {"auto", "isTHD", "IsH2", "IsH3", "IsH4", "IsH5", "isPercentage"}),
            Rows{{"THD", How::Truth, "isTHD"}}});
  static const Rows imdisto =
      Join({Texts({"InSignal", "OutSignal", "inputNode", "outputNode"}),
            Of(How::Set, {"autoX", "autoY"}),
            Of(How::Real, {"sourceAmpA", "sourceAmpB", "freqA", "freqB", "offset"})});
  static const Rows sweep =
      Join({Texts({"magSigTitle", "phSigTitle", "baseSigTitle", "inputNodePos", "outputNodePos",
                   "inputNodeRef", "outputNodeRef", "sourceName", "ampMin", "ampMax", "phMin",
                   "phMax", "xMin", "xMax", "stepBy", "mode"}),
            Of(How::Set, {"UseSourcePart", "YinDB", "xlinear", "ampAuto", "phAuto", "xAuto"}),
            Of(How::Real, {"sourceAmp", "sourceOffset", "fStart", "stepSize", "fStop"}),
            Of(How::Integer, {"stepsPerInterval", "resolution"})});
  static const Rows generator = Join({Texts({"posNode", "negNode", "trantype"}),
                                      Of(How::Real, {"offset", "riseTime", "freq", "Amplitude"})});
  static const Rows supply = Join({Texts({"posNode", "negNode", "gndNode", "noiseTranType"}),
                                   Of(How::Real, {"voltage", "current", "regulation",
                                                  "noiseFrequency", "noiseAmplitude", "Amplitude"}),
                                   Of(How::Truth, {"IsRegulated"})});
  static const Rows switches =
      Join({Texts({"partName", "pinName"}), Of(How::Real, {"rOpen", "rClosed"})});
  // Set rows ignore their value, so ShowTrace1 with 0 still turns the setting on. Truth rows
  // follow it, so VAutoMode with 0 turns it off here, although the recorder's table has VAutoMode
  // as a Set row.
  static const Rows scope =
      Join({Texts({"posNode1", "negNode1", "posNode2", "negNode2"}),
            Of(How::Set, {"ShowTrace1", "ShowTrace2", "UseTrace1DC", "UseTrace2DC"}),
            Of(How::Integer, {"Trace1Color", "Trace2Color"}),
            Of(How::Real, {"Trace1Gain", "Trace1Offset", "Trace2Gain", "Trace2Offset",
                           "Trace1HorzOffset", "Trace2HorzOffset", "VertVoltsDiv", "yMax", "yMin",
                           "TimeBaseDiv", "xMax", "xMin", "TrigAbove", "TrigBelow"}),
            Of(How::Whole, {"Trace1Width", "Trace2Width"}),
            Of(How::Truth, {"VAutoMode", "HAutoMode", "IsTrigRising", "IsTrigFalling",
                            "IsTrigAbove", "IsTrigBelow", "IsTrigNone"}),
            Of(How::Integer, {"AutoScaleTimeSource", "AutoScaleVertSource"})});
  static const Rows recorder =
      Join({Texts({"posNode1", "negNode1", "posNode2", "negNode2"}),
            Of(How::Set, {"ShowTrace1", "ShowTrace2", "VAutoMode"}),
            Of(How::Integer, {"Trace1Color", "Trace2Color"}),
            Of(How::Real, {"Trace1Gain", "Trace1Offset", "Trace2Gain", "Trace2Offset",
                           "VertVoltsDiv", "CaptureStart", "CaptureDuration", "InteractiveStart",
                           "InteractiveInterval", "TimeStart", "TimeEnd"}),
            Of(How::Truth, {"CaptureMostRecent", "CaptureAll", "CaptureRange", "ViewMostRecent",
                            "ViewAll", "ViewFixed"})});
  static const Rows none;
  switch (kind) {
    case InstrumentKind::Ammeter:
      return ammeter;
    case InstrumentKind::Voltmeter:
      return voltmeter;
    case InstrumentKind::Wattmeter:
      return wattmeter;
    case InstrumentKind::GainMeter:
      return gain;
    case InstrumentKind::DistoMeter:
      return disto;
    case InstrumentKind::IMDistoMeter:
      return imdisto;
    case InstrumentKind::FreqSweep:
      return sweep;
    case InstrumentKind::FuncGenerator:
      return generator;
    case InstrumentKind::PowerSupply:
      return supply;
    case InstrumentKind::Switch:
      return switches;
    case InstrumentKind::Scope:
      return scope;
    case InstrumentKind::Recorder:
      return recorder;
    default:
      return none;
  }
}

// The kinds whose list names "period" and "usePart" again.
bool HasPeriod(InstrumentKind k) {
  return k == InstrumentKind::Ammeter || k == InstrumentKind::Voltmeter ||
         k == InstrumentKind::Wattmeter || k == InstrumentKind::GainMeter;
}

std::string NumberText(double v) {
  char buffer[32];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, r.ptr);
}

// Six decimals when they read back as the same period (0.001 as 0.001000), else the shortest
// text that does: six decimals give 0 for a period below 0.5 us.
std::string PeriodText(double period) {
  char six[400];
  std::snprintf(six, sizeof six, "%f", period);
  double back = 0;
  const char* end = six + std::strlen(six);
  // from_chars accepts only a point as decimal mark, and the whole text must be used up. Under a
  // locale where %f writes a comma it stops early, and the text from NumberText is taken instead.
  // A period of 0.0000001 prints as 0.000000, reads back as 0 and so becomes 1e-07.
  if (std::from_chars(six, end, back).ptr == end && back == period) return six;
  return NumberText(period);
}

}  // namespace

std::string QuotedProp(std::string_view name, std::string_view text) {
  std::string out = "(prop " + std::string(name) + " \"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\")";
}

std::string PlainProp(std::string_view name, std::string_view value) {
  return "(prop " + std::string(name) + " " + std::string(value) + ")";
}

// Gives the word that opens a written block. In lower case it has to be a row of the keyword table
// in EdifParse2.cpp, or the block could not be read back as an instrument. An empty word means the
// kind has no text form, and WriteText then returns an empty string.
std::string_view InstrumentBlockKeyword(InstrumentKind kind) {
  switch (kind) {
    case InstrumentKind::Ammeter:
      return "AmmeterInstrument";
    case InstrumentKind::Voltmeter:
      return "VoltmeterInstrument";
    case InstrumentKind::Wattmeter:
      return "WattmeterInstrument";
    case InstrumentKind::GainMeter:
      return "GainmeterInstrument";
    case InstrumentKind::DistoMeter:
      return "DistometerInstrument";
    case InstrumentKind::IMDistoMeter:
      return "IMDistometerInstrument";
    case InstrumentKind::FreqSweep:
      return "FreqSweepInstrument";
    case InstrumentKind::NetworkAnalyzer:
      return "NetworkInst";
    case InstrumentKind::FuncGenerator:
      return "FuncGeneratorInstrument";
    case InstrumentKind::PowerSupply:
      return "PSInstrument";
    case InstrumentKind::Switch:
      return "switchInstrument";
    case InstrumentKind::Scope:
      return "scopeInstrument";
    case InstrumentKind::Recorder:
      return "RecorderInstrument";
    default:
      return {};
  }
}

// Takes the settings that do not depend on the kind and returns false for other names. Names match
// in any letter case. usePart turns on by its presence, even with the value 0, while IsAutoPeriod
// follows its value. The height is rounded with halves away from zero: 12.5 gives 13.
bool InstrumentRecord::ApplyCommonProperty(const CProp& prop) {
  const CString& n = prop.m_name;
  const CValue& v = prop.m_value;
  auto is = [&n](std::string_view name) { return platform::IEquals(n, name); };
  if (is("cktTitle"))
    m_cktTitle = PropText(prop);
  else if (is("title"))
    m_title = PropText(prop);
  else if (is("spiceName"))
    m_spiceName = PropText(prop);
  else if (is("refName"))
    m_refName = PropText(prop);
  else if (is("usePart"))
    m_usePart = true;
  else if (is("samplePeriod"))
    SetSamplePeriod(v.GetDouble());
  else if (is("height"))
    m_height = static_cast<std::int32_t>(std::lround(v.GetDouble()));
  else if (is("frametitle"))
    SetTitle(PropText(prop));
  else if (is("IsAutoPeriod"))
    m_isAutoPeriod = v.GetFlag();
  else
    return false;
  return true;
}

bool InstrumentRecord::ApplyKindProperty(const CProp& prop) {
  // These kinds accept "period" as another name for samplePeriod. Kind properties are applied
  // after the common ones, so a period wins over a samplePeriod in the same block.
  if (HasPeriod(m_kind)) {
    if (platform::IEquals(prop.m_name, "period")) {
      SetSamplePeriod(prop.m_value.GetDouble());
      return true;
    }
    if (platform::IEquals(prop.m_name, "usePart") && m_kind == InstrumentKind::Ammeter) {
      m_usePart = true;
      return true;
    }
  }
  for (const Row& row : RowsOf(m_kind)) {
    if (!platform::IEquals(prop.m_name, row.prop)) continue;
    // Indexing creates the slot if it is new. WriteText relies on a slot being absent until
    // something sets it, and leaves out what was not given.
    Setting& s = m_settings[std::string(row.Slot())];
    const CValue& v = prop.m_value;
    switch (row.how) {
      case How::Text:
        s.text = PropText(prop);
        break;
      case How::Real:
        s.number = v.GetDouble();
        break;
      case How::Integer:
        s.number = static_cast<double>(static_cast<std::int32_t>(v.GetInteger()));
        break;
      case How::Whole:
        s.number = std::trunc(v.GetDouble());
        break;
      case How::Set:
        s.number = 1;
        break;
      case How::Truth:
        s.number = v.GetFlag() ? 1 : 0;
        break;
      case How::Mode:
        // The property's value plays no part: useRMS with 0 still selects code 1.
        s.number = row.code;
        break;
    }
    return true;
  }
  return false;
}

// Has to run before the block's properties are applied. A Set row can only turn a setting on, so
// an instrument that already holds ampAuto would keep it when the new block leaves it out. Slots
// not listed for the kind keep their contents unless the block names them.
void InstrumentRecord::ClearBeforeRead() {
  auto clear = [this](std::initializer_list<std::string_view> names) {
    for (auto n : names) m_settings.erase(std::string(n));
  };
  switch (m_kind) {
    case InstrumentKind::Wattmeter:
      clear({"useDeviceSetup", "autoScale"});
      break;
    case InstrumentKind::DistoMeter:
      clear({"isTHD"});
      break;
    case InstrumentKind::FreqSweep:
      clear({"ampAuto", "phAuto", "xAuto", "UseSourcePart", "YinDB", "xlinear"});
      break;
    case InstrumentKind::PowerSupply:
      clear({"IsRegulated"});
      break;
    case InstrumentKind::Scope:
      clear({"HAutoMode", "UseTrace2DC", "IsTrigRising", "IsTrigFalling", "IsTrigAbove",
             "IsTrigBelow", "IsTrigNone"});
      break;
    case InstrumentKind::Recorder:
      clear({"CaptureMostRecent", "CaptureAll", "CaptureRange", "ViewMostRecent", "ViewAll",
             "ViewFixed"});
      break;
    default:
      break;
  }
}

// Gives a recorder a capture choice and a view choice where its block made none. A missing setting
// and one given as 0 count alike, since Number returns 0 for both. A block that names only
// CaptureAll with 1 keeps that and gains ViewAll; one that names none gains CaptureMostRecent and
// ViewAll.
void InstrumentRecord::FinishRead() {
  if (m_kind != InstrumentKind::Recorder) return;
  if (!Number("CaptureMostRecent") && !Number("CaptureAll") && !Number("CaptureRange"))
    SetNumber("CaptureMostRecent", 1);
  if (!Number("ViewMostRecent") && !Number("ViewAll") && !Number("ViewFixed"))
    SetNumber("ViewAll", 1);
}

// Puts a fixed lead, with its leading space, before the title: a scope titled Out gives " scope -
// Out". A kind without a case gives an empty caption.
CString InstrumentRecord::ReadCaption() const {
  const char* lead = nullptr;
  switch (m_kind) {
    case InstrumentKind::Ammeter:
      lead = " Ammeter - ";
      break;
    case InstrumentKind::Wattmeter:
      lead = " Wattmeter - ";
      break;
    case InstrumentKind::GainMeter:
      lead = " Gainmeter - ";
      break;
    case InstrumentKind::DistoMeter:
      lead = " DistortionMeter - ";
      break;
    case InstrumentKind::IMDistoMeter:
      lead = " IM DistoMeter - ";
      break;
    case InstrumentKind::FreqSweep:
      lead = " Freq Sweep - ";
      break;
    case InstrumentKind::FuncGenerator:
      lead = " Generator - ";
      break;
    case InstrumentKind::PowerSupply:
      lead = " Power Supply - ";
      break;
    case InstrumentKind::Scope:
      lead = " scope - ";
      break;
    case InstrumentKind::Recorder:
      lead = " Recorder - ";
      break;
    default:
      return {};
  }
  return CString(lead) + m_title;
}

double InstrumentRecord::Number(std::string_view name) const {
  auto it = m_settings.find(name);
  return it == m_settings.end() ? 0.0 : it->second.number;
}

CString InstrumentRecord::Text(std::string_view name) const {
  auto it = m_settings.find(name);
  return it == m_settings.end() ? CString() : it->second.text;
}

CString InstrumentRecord::WriteCommonText() const {
  std::string out;
  if (!m_title.empty()) out += QuotedProp("title", m_title);
  if (!m_spiceName.empty()) out += QuotedProp("spiceName", m_spiceName);
  if (!m_refName.empty()) out += QuotedProp("refName", m_refName);
  if (const CString circuit = CircuitTitle(); !circuit.empty())
    out += QuotedProp("cktTitle", circuit);
  out += PlainProp("height", std::to_string(m_height));
  out += QuotedProp("frameTitle", ReadTitle());
  // Reading goes by the presence of usePart alone, so writing it with 0 when it is off would turn
  // it on.
  if (m_usePart) out += PlainProp("usePart", "1");
  out += PlainProp("samplePeriod", PeriodText(m_samplePeriod));
  out += PlainProp("IsAutoPeriod", m_isAutoPeriod ? "1" : "0");
  return out;
}

CString InstrumentRecord::WriteText() const {
  std::string_view keyword = InstrumentBlockKeyword(m_kind);
  if (keyword.empty()) return {};
  std::string out = "(" + std::string(keyword) + " " + WriteCommonText();
  // Holds the slots already dealt with, since rows can share one and only the first that applies
  // may write it. With powerMode 1, useRealPower is passed over, useApparentPower is written and
  // records the slot, and useApparent is then skipped.
  std::vector<std::string_view> written;
  for (const Row& row : RowsOf(m_kind)) {
    std::string_view slot = row.Slot();
    auto it = m_settings.find(slot);
    if (it == m_settings.end()) continue;
    bool seen = false;
    for (auto w : written) seen = seen || w == slot;
    if (seen) continue;
    const Setting& s = it->second;
    switch (row.how) {
      case How::Text:
        out += QuotedProp(row.prop, s.text);
        break;
      case How::Real:
      case How::Integer:
      case How::Whole:
        out += PlainProp(row.prop, NumberText(s.number));
        break;
      case How::Set:
        // An off setting is left out rather than written as 0, because the reader would take its
        // presence as on.
        if (s.number != 0) out += PlainProp(row.prop, "1");
        break;
      case How::Truth:
        out += PlainProp(row.prop, s.number != 0 ? "1" : "0");
        break;
      case How::Mode:
        // The continue goes to the next row of the loop and so bypasses the push_back, which
        // leaves the slot open for the row with the matching code.
        if (static_cast<int>(s.number) != row.code) continue;  // the row of its code writes it
        out += PlainProp(row.prop, "1");
        break;
    }
    // Also reached when a Set row wrote nothing, which keeps a later row of the same slot, such as
    // THD after isTHD, from writing it.
    written.push_back(slot);
  }
  return out + ")";
}

// ---- Elements.

void CInstrumentPE::ReadCommonProps(InstrumentRecord* instrument, ParseProject* project) {
  // First of two passes over the children, limited to properties. The result of
  // ApplyCommonProperty is ignored, because the second pass offers the same properties to
  // ApplyKindProperty. With no instrument they are still built and released.
  for (CParseElement* child = m_firstChild; child; child = child->m_next) {
    if (!child->IsPropertyPE()) continue;
    CElementInList* built = child->Build(project);
    if (!built) continue;
    if (instrument && built->IsProp()) instrument->ApplyCommonProperty(*static_cast<CProp*>(built));
    built->Release();
  }
}

// Reads one instrument block into a record that the project supplies. The order matters: old flags
// are cleared, common properties are applied, then those of the kind, then gaps are filled and the
// caption is made from the title. Property children are built twice, once in each pass, so
// building one has to be repeatable.
CElementInList* CInstrumentPE::BuildKind(InstrumentKind kind, ParseProject* project) {
  InstrumentRecord* instrument = project ? project->NewInstrumentForBlock(kind) : nullptr;
  if (instrument) instrument->ClearBeforeRead();
  ReadCommonProps(instrument, project);
  for (CParseElement* child = m_firstChild; child; child = child->m_next) {
    CElementInList* built = child->Build(project);
    if (!built) continue;
    if (child->IsPropertyPE() && built->IsProp()) {
      if (instrument) instrument->ApplyKindProperty(*static_cast<CProp*>(built));
      built->Release();
    } else {
      DropBuilt(child, built);
    }
  }
  if (!instrument) return nullptr;
  instrument->FinishRead();
  instrument->SetTitle(instrument->ReadCaption());
  // The project keeps the instrument and DropBuilt passes over it, so callers must not release
  // this result.
  return instrument;
}

// The instrument elements differ only in the kind they hand to BuildKind. A new kind needs a line
// below, a keyword and a case in EdifParse2.cpp, a block keyword for writing, a table in RowsOf
// and, if it is to have a caption, a lead in ReadCaption.
#define ZX_INSTRUMENT_BUILD(Class, Kind)                \
  CElementInList* Class::Build(ParseProject* project) { \
    return BuildKind(InstrumentKind::Kind, project);    \
  }
ZX_INSTRUMENT_BUILD(CAmmeterInstrumentPE, Ammeter)
ZX_INSTRUMENT_BUILD(CVoltmeterInstrumentPE, Voltmeter)
ZX_INSTRUMENT_BUILD(CWattmeterInstrumentPE, Wattmeter)
ZX_INSTRUMENT_BUILD(CDistoMeterPE, DistoMeter)
ZX_INSTRUMENT_BUILD(CIMDistoMeterPE, IMDistoMeter)
ZX_INSTRUMENT_BUILD(CFreqSweepPE, FreqSweep)
ZX_INSTRUMENT_BUILD(CFuncGeneratorInstrumentPE, FuncGenerator)
ZX_INSTRUMENT_BUILD(CSwitchInstrumentPE, Switch)
ZX_INSTRUMENT_BUILD(CScopeInstrumentPE, Scope)
ZX_INSTRUMENT_BUILD(CRecorderInstrumentPE, Recorder)
ZX_INSTRUMENT_BUILD(CPSInstrumentPE, PowerSupply)
ZX_INSTRUMENT_BUILD(CGainmeterPE, GainMeter)
ZX_INSTRUMENT_BUILD(CNetworkAnalyzerInstPE, NetworkAnalyzer)
#undef ZX_INSTRUMENT_BUILD

}  // namespace zantrax
