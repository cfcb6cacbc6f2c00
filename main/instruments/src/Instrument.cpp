/*
 * Gives the meters their common base: the sampling window, the functions computed from it, cached
 * access to result signals, and the link to the frame that shows them. A run starts with
 * ResetAtRunStart(); samples then go through RestartWhenTimeWentBack(), AdvanceTime() and
 * NoteReading(), and WindowFunctionReading() and PublishReading() turn them into the shown value.
 * BindResult() names the result set whose signals may be remembered in the slots. The frame is
 * optional, and the helpers that talk to it do nothing without one. MakeMeter() creates the
 * concrete instrument for a kind.
 */
#include "zantrax/instruments/Instrument.h"

#include "zantrax/instruments/DistoMeter.h"
#include "zantrax/instruments/FreqSweep.h"
#include "zantrax/instruments/IMDistoMeter.h"
#include "zantrax/instruments/GainMeter.h"
#include "zantrax/instruments/SmallRecorder.h"
#include "zantrax/instruments/SmallScope.h"
#include "zantrax/instruments/SourceInstruments.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/Messages.h"
#include "platform/Text.h"
#include "zantrax/core/CValue.h"
#include "zantrax/core/Formats1.h"
#include "zantrax/parsetree/PropertyElements.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/ProjectSimIF.h"
#include "zantrax/results/signals.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

// Gives "a,b" for two nodes, "a" for the first alone, "-b" for the second alone and an empty text
// for none.
CString NodePairText(std::string_view pos, std::string_view neg) {
  if (!pos.empty() && !neg.empty()) return std::string(pos) + "," + std::string(neg);
  if (!pos.empty()) return CString(pos);
  if (!neg.empty()) return "-" + std::string(neg);
  return {};
}

// The minus sign marks a reference that has only its second node: prefix V with b = n2 gives
// "-V(n2)", while n1 and n2 give "V(n1, n2)". Without a prefix the parentheses go too.
CString FormatSignalRef(std::string_view prefix, std::string_view a, std::string_view b) {
  CString text;
  const std::string p(prefix), x(a), y(b);
  if (!p.empty()) {
    if (!x.empty() && !y.empty())
      text.Format("%s(%s, %s)", p.c_str(), x.c_str(), y.c_str());
    else if (x.empty())
      text.Format("-%s(%s)", p.c_str(), y.c_str());
    else
      text.Format("%s(%s)", p.c_str(), x.c_str());
  } else if (!x.empty() && !y.empty()) {
    text.Format("%s, %s", x.c_str(), y.c_str());
  } else if (x.empty()) {
    text.Format("-%s", y.c_str());
  } else {
    text = x;
  }
  return text;
}

CString FormatPinRef(std::string_view prefix, std::string_view part, std::string_view pin) {
  // A pin means nothing without its part, so an empty part gives an empty text even when a pin is
  // named.
  if (part.empty()) return {};
  CString text;
  const std::string p(prefix), x(part), y(pin);
  if (!p.empty())
    pin.empty() ? text.Format("%s(%s)", p.c_str(), x.c_str())
                : text.Format("%s(%s.%s)", p.c_str(), x.c_str(), y.c_str());
  else
    pin.empty() ? text.Format("%s", x.c_str()) : text.Format("%s.%s", x.c_str(), y.c_str());
  return text;
}

TInstrument::TInstrument(InstrumentKind kind) : ProjectInstrument(kind) {
  TInstrument::ResetAtRunStart();
}

TInstrument::~TInstrument() {
  // The frame may outlive the instrument, so it is told to drop its link here.
  if (InstrumentFrame* frame = Frame()) frame->ForgetInstrument();
}

void TInstrument::ResetAtRunStart() {
  BindResult(nullptr);
  m_window.Clear(0.0);
  // Time -1 marks a window that has taken no sample yet. RestartWhenTimeWentBack() and
  // AdvanceTime() both test for it.
  m_window.now = -1.0;
  m_range.Clear();
  m_firstSample = true;
  m_sampled = false;
  m_reading = kNoReading;
  // The extremes start at the opposite ends of the range, so the first value noted becomes both
  // the highest and the lowest.
  m_maxReading = std::numeric_limits<double>::lowest();
  m_minReading = std::numeric_limits<double>::max();
}

namespace {

// The function properties of the voltmeter and the ammeter, by function.
constexpr std::string_view kFunctionProps[] = {
    "useInstantaneous", "useRMS", "usePeak", "useAverage", "useAbsAverage", "usePeakToPeak"};

}  // namespace

namespace {

// √(sum / T), √sum while the window holds no time, 0 for no sum; a negative sum counts as 0.
double RootOf(double& sum, double t) {
  // The sum is passed by reference, so the correction to 0 also stays in the window and later
  // samples don't build on a negative or undefined sum.
  if (sum < 0 || std::isnan(sum)) sum = 0;
  if (sum <= 0) return 0.0;
  return t > 0 ? std::sqrt(sum / t) : std::sqrt(sum);
}

}  // namespace

// Functions 1 to 5 read the window, and function 0 returns the value passed in. The averages
// divide by the window's length, or take the bare sum while that length is 0, which avoids a
// division by zero.
double TInstrument::WindowFunctionReading(double instantaneous) {
  const double t = m_window.Length();
  WindowSums& s = m_window.sums;
  double reading = instantaneous;
  switch (m_function) {
    case 1:
      reading = RootOf(s.v2, t);
      break;
    case 2:
      reading = m_window.max;
      break;
    case 3:
      reading = t > 0 ? s.v / t : s.v;
      break;
    case 4:
      reading = t > 0 ? s.w / t : s.w;
      break;
    case 5:
      reading = m_window.max - m_window.min;
      break;
    default:
      break;
  }
  // AC removes the mean. With a highest value of 7, a lowest of 3 and a mean of 5, the peak
  // becomes 2. RMS can't be corrected by subtraction and uses its own sum of deviations. Peak to
  // peak stays 4, because a constant offset cancels out, and the absolute average is left as it
  // is.
  if (m_ac) {
    const double mean = t > 0 ? s.v / t : s.v;
    if (m_function == 1)
      reading = RootOf(s.dev, t);
    else if (m_function == 0 || m_function == 2 || m_function == 3)
      reading -= mean;
  }
  return reading;
}

bool TInstrument::ApplyMeterProperty(const CProp& prop) {
  const CString& n = prop.m_name;
  auto is = [&n](std::string_view name) { return platform::IEquals(n, name); };
  for (std::size_t f = 0; f < std::size(kFunctionProps); ++f)
    if (is(kFunctionProps[f])) {
      // The name alone selects the function; the property's value isn't looked at. The position in
      // the table is the function number.
      m_function = static_cast<std::uint8_t>(f);
      return true;
    }
  if (is("useAC"))
    m_ac = true;
  else if (is("AutoScale"))
    m_autoScale = prop.m_value.GetFlag();
  else if (is("maxRange"))
    m_maxRange = prop.m_value.GetDouble();
  else if (is("minRange"))
    m_minRange = prop.m_value.GetDouble();
  else if (is("period"))
    SetSamplePeriod(prop.m_value.GetDouble());
  else
    return false;
  return true;
}

std::string TInstrument::FunctionText() const {
  // Function 0 gives an empty text, as does a number beyond the table.
  if (m_function == 0 || m_function >= std::size(kFunctionProps)) return {};
  return PlainProp(kFunctionProps[m_function], "1");
}

std::string TInstrument::RangeText() const {
  return " " + PlainProp("maxRange", NumberText(m_maxRange)) + " " +
         PlainProp("minRange", NumberText(m_minRange)) + " " +
         PlainProp("period", NumberText(m_samplePeriod));
}

std::string TInstrument::NumberText(double value) {
  // The engineering form is used only if it reads back as exactly the same number. Otherwise the
  // shortest digits that restore the value are written, so storing and reading again doesn't shift
  // a setting. Such digits take at most 24 characters for a double, which fits the buffer.
  const CString engineering = FormatEngineering(value, false);
  CValue back;
  back.SetRealFromText(engineering);
  if (back.GetDouble() == value) return std::string(engineering);
  char buffer[32];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, r.ptr);
}

void TInstrument::AttachFrame() {
  // The hook may be unset, and an instrument that already has a frame doesn't get a second one.
  if (auto& add = ProjectsContext::Get().addInstrumentFrame; add && !m_frame) add(*this);
}

void TInstrument::ReleaseFrame() {
  InstrumentFrame* frame = Frame();
  // The link is cleared before the frame is destroyed, so that code run during the destruction
  // doesn't find a dying frame through it.
  m_frame = nullptr;
  if (frame) frame->Destroy();
}

CString TInstrument::ReadTitle() const {
  InstrumentFrame* frame = Frame();
  return frame ? frame->Title() : CString();
}

void TInstrument::SetTitle(std::string_view text) { InstrumentRecord::SetTitle(text); }

bool TInstrument::Settles(double newest, double mean) {
  // Around zero the relative limit below shrinks to almost nothing, so two values under 1e-12
  // count as settled at once.
  if (std::fabs(newest) < 1e-12 && std::fabs(mean) < 1e-12) return true;
  // The limit is 0.01 % of the mean. For a mean of 5 it is 0.0005: 5.0004 has settled, 5.001
  // hasn't.
  return std::fabs(newest - mean) <= 0.0001 * std::fabs(mean);
}

// The application is asked for a frame first and the projects' context only if that gave none. The
// model is loaded into the frame in either case, including one that was attached before.
void TInstrument::AttachHolderFrame() {
  if (!Frame())
    if (AppServices* app = App()) app->AttachInstrumentFrame(*this);
  // The program's holder answers through the projects' context.
  if (!Frame()) TInstrument::AttachFrame();
  LoadFrame();
}

void TInstrument::LoadFrame() {
  if (InstrumentFrame* frame = Frame()) frame->LoadFromModel();
}

void TInstrument::SelectInFrame(FrameList list, std::string_view text) {
  if (InstrumentFrame* frame = Frame()) frame->SelectListItem(list, text);
}

void TInstrument::ShowInFrame() {
  InstrumentFrame* frame = Frame();
  // A collapsed frame is skipped. The reading itself is kept and goes out with the next call after
  // the frame opens.
  if (frame && !IsCollapsed()) frame->ShowReading(m_range.max, m_reading);
}

void TInstrument::CaptionFrame(const CString& caption) {
  if (InstrumentFrame* frame = Frame()) frame->SetTitle(caption);
}

bool TInstrument::ReadFrame(FrameControls& controls) const {
  InstrumentFrame* frame = Frame();
  return frame && frame->ReadControls(controls);
}

namespace {

constexpr std::string_view kSignalMissing =
    "Signal for meter %s isn't found in simulation results.  There is an option in the "
    "Simulation Options to expand signal coverage, i.e. generate all currents. Do you want this "
    "option enabled?";
constexpr std::string_view kRestartNeeded =
    "You will need to restart the simulation for these settings to take effect.";

}  // namespace

void TInstrument::OfferExtraSignals() {
  // The title goes into the sentence as text, never as a format.
  std::string text(kSignalMissing);
  // The message has to keep its "%s": without it, find() would return no position and replace()
  // would throw.
  text.replace(text.find("%s"), 2, std::string(ReadTitle()));
  if (platform::ShowMessage(text, "Error", platform::Buttons::YesNo, platform::Icon::Error) !=
      platform::Answer::Yes)
    return;
  auto switchOn = [](EngineOutputSettings& outputs) {
    outputs.generateWideData = 1;
    outputs.generateCurrents = 1;
  };
  // The project's settings are changed in place and the project is marked as modified. The
  // application's defaults are copied, changed and handed back, so the choice applies to both.
  if (CCircuitProject* project = Project())
    if (ProjectSimIF* simIF = project->GetProjectSimIF()) {
      switchOn(simIF->EngineOutputs());
      project->m_modified = true;
    }
  if (AppServices* app = App()) {
    EngineOutputSettings defaults = app->EngineOutputs();
    switchOn(defaults);
    app->SetDefaultEngineOutputs(defaults);
  }
  platform::ShowMessage(kRestartNeeded, "Alert");
}

bool TInstrument::IsActive() const {
  // An instrument without a frame counts as active. With a frame it has to be open in the visible
  // panel, or else sit on the schematic of a project that shows meter values there. Callers skip
  // sampling when this is false.
  if (!Frame()) return true;
  AppServices* app = App();
  if (!IsCollapsed() && app && app->InstrumentPanelVisible()) return true;
  const CCircuitProject* project = Project();
  return m_onSchematic && project && project->ShowsMeterValues();
}

namespace {

int Scaled(int height) { return static_cast<int>(std::lround(height * g_displayScale)); }

}  // namespace

void TInstrument::SetFrameHeights(int normal, int setup) {
  // The normal height is stored scaled, the setup height unscaled, so only ShowSetupHeight()
  // scales it. At a display scale of 1.5, 49 is stored as 74, while 213 is stored as it is and
  // shown as 320.
  m_normalHeight = m_previousHeight = Scaled(normal);
  m_setupHeight = setup;
}

bool TInstrument::IsCollapsed() const {
  // There is no separate flag: the frame is collapsed when its height equals the scaled collapsed
  // height. Code that sets a height therefore also decides this state.
  InstrumentFrame* frame = Frame();
  return frame && frame->Height() == Scaled(m_collapsedHeight);
}

namespace {

// Sets the frame's height, remembering the one it had unless it was collapsed.
void ShowHeight(TInstrument& instrument, int height) {
  InstrumentFrame* frame = instrument.Frame();
  if (!frame) return;
  frame->FitParentWidth();
  // The old height is read before the new one is set. A collapsed height isn't remembered, so
  // collapsing twice doesn't lose the height to go back to.
  if (!instrument.IsCollapsed()) instrument.m_previousHeight = frame->Height();
  frame->SetHeight(height);
  instrument.m_height = height;
}

}  // namespace

void TInstrument::CollapseFrame() { ShowHeight(*this, Scaled(m_collapsedHeight)); }

void TInstrument::ShowSetupHeight() { ShowHeight(*this, Scaled(m_setupHeight)); }

void TInstrument::ShowNormalHeight() { ShowHeight(*this, m_normalHeight); }

void TInstrument::RestorePreviousHeight() {
  InstrumentFrame* frame = Frame();
  if (!frame) return;
  frame->FitParentWidth();
  // The current and the remembered height change places, so a second call returns to where the
  // first one started.
  const int back = m_previousHeight;
  m_previousHeight = frame->Height();
  frame->SetHeight(back);
  m_height = back;
}

CCircuitProject* TInstrument::Project() const {
  // Gives null when the instrument has no parent or the parent isn't a project, so callers have to
  // test it.
  return dynamic_cast<CCircuitProject*>(GetParent());
}

bool TInstrument::NewestTime(CSimulationResult* result, double& time) {
  TQVSignal* index = result ? result->GetIndexSignal() : nullptr;
  return index && index->GetNewestReal(time);
}

void TInstrument::RestartWhenTimeWentBack(CSimulationResult* result) {
  double time = 0;
  // A newest time before the last one taken means that the simulation started again, and samples
  // of the two runs must not mix in one window.
  if (m_window.now != -1.0 && NewestBoundTime(result, time) && time < m_window.now)
    ResetAtRunStart();
}

double TInstrument::AdvanceTime(CSimulationResult* result) {
  double time = 0;
  if (!NewestBoundTime(result, time)) return 0.0;
  if (m_window.now == -1.0) {
    // The window opens at the first time of the result, not at the newest. With times 0, 1 us and
    // 2 us present at the first call, the step returned is 2 us, and nothing at the start is left
    // out.
    const double first = result->GetIndexSignal()->GetReal(0);
    m_window.start = m_window.now = first;
  }
  const double dt = time - m_window.now;
  m_window.now = time;
  return dt;
}

bool TInstrument::NewestValue(CSimulationResult* result, const CString& name, double& value) {
  if (!result || name.empty()) return false;
  TQVSignal* signal = result->FindSignal(name);
  if (!signal) signal = result->FindSignalBySpiceName(name);
  return signal && signal->GetNewestReal(value);
}

void TInstrument::BindResult(CSimulationResult* result) {
  m_boundResult = result;
  // A slot describes a place in one result set, so all of them are emptied when the set changes.
  for (SignalSlot& slot : m_slots) slot = SignalSlot();
}

TQVSignal* TInstrument::BoundSignal(CSimulationResult* result, SignalSlot& slot,
                                    const CString& name) const {
  // A remembered signal is used only if the result set, the requested name, the place in the set
  // and the title still agree. Any difference gives null, and the caller searches by name again.
  if (!result || result != m_boundResult || !slot.bound || slot.name != name) return nullptr;
  TQVSignal* s = slot.reader.Signal();
  return s && result->GetSignalAt(slot.index) == s && s->title == slot.title ? s : nullptr;
}

namespace {

// The place of the signal among the result set's own; -1 when it is a child result's.
int IndexIn(const CSimulationResult& result, const TQVSignal* signal) {
  for (int i = 0, n = result.GetSignalCount(); i < n; ++i)
    if (result.GetSignalAt(i) == signal) return i;
  return -1;
}

}  // namespace

bool TInstrument::NewestValue(CSimulationResult* result, std::size_t slot, const CString& name,
                              double& value) {
  SignalSlot& s = m_slots[slot];
  // The fast path spares the search by name on each sample. The longer way below runs the first
  // time and whenever the slot no longer fits.
  if (BoundSignal(result, s, name)) return s.reader.Read(value);
  if (!result || name.empty()) return false;
  TQVSignal* signal = result->FindSignal(name);
  if (!signal) signal = result->FindSignalBySpiceName(name);
  // Only signals of the bound result set are remembered. One that belongs to a child result has no
  // index here, so its slot stays empty and it is searched for on each call.
  if (result == m_boundResult && signal) {
    const int index = IndexIn(*result, signal);
    s = SignalSlot();
    // The assignment replaces the slot's reader with a fresh one, so the signal has to be bound
    // after it.
    if (index >= 0) s = {true, name, signal->title, index, {}}, s.reader.Bind(signal);
  }
  return signal && signal->GetNewestReal(value);
}

bool TInstrument::NewestBoundTime(CSimulationResult* result, double& time) {
  SignalSlot& s = m_slots[kTimeSlot];
  // The time signal has no name to compare, so an empty one serves as the key, and the signal must
  // still be the x axis to be used.
  if (TQVSignal* bound = BoundSignal(result, s, CString()); bound && bound->isXaxis)
    return s.reader.Read(time);
  TQVSignal* index = result ? result->GetIndexSignal() : nullptr;
  if (result && result == m_boundResult && index) {
    const int at = IndexIn(*result, index);
    s = SignalSlot();
    if (at >= 0) s = {true, CString(), index->title, at, {}}, s.reader.Bind(index);
  }
  return index && index->GetNewestReal(time);
}

void TInstrument::NoteReading(double value) {
  m_sampled = true;
  // These extremes cover the samples taken since the run started. PublishReading() keeps a
  // separate pair for the values shown, which may be averages or peaks.
  m_maxReading = std::max(m_maxReading, value);
  m_minReading = std::min(m_minReading, value);
}

void TInstrument::PublishReading() {
  m_value = m_reading;
  // The marker for no reading is passed on as the value, but it would spoil the lowest and highest
  // values, so it stops here.
  if (m_reading == kNoReading) return;
  m_maxValue = std::max(m_maxValue, m_value);
  m_minValue = std::min(m_minValue, m_value);
}

// The caller takes ownership of the new object. A kind without a class of its own gets a plain
// ProjectInstrument, so the result is never null.
ProjectInstrument* MakeMeter(InstrumentKind kind) {
  switch (kind) {
    case InstrumentKind::Voltmeter:
      return new TVoltmeterInstrument;
    case InstrumentKind::Ammeter:
      return new TAmmeterInstrument;
    case InstrumentKind::Wattmeter:
      return new TWattMeterInstrument;
    case InstrumentKind::FuncGenerator:
      return new TFuncGeneratorInstrument;
    case InstrumentKind::PowerSupply:
      return new TPSInstrument;
    case InstrumentKind::Switch:
      return new TSwitchInstrument;
    case InstrumentKind::Toggle:
      return new TToggleInstrument;
    case InstrumentKind::Fuse:
      return new TFuseInstrument;
    case InstrumentKind::Scope:
      return new TSmallScopeInstrument;
    case InstrumentKind::Recorder:
      return new TSmallRecInstrument;
    case InstrumentKind::GainMeter:
      return new TGainMeterInstrument;
    case InstrumentKind::DistoMeter:
      return new TDistoMeterInstrument;
    case InstrumentKind::FreqSweep:
      return new TFreqSweepInstrument;
    case InstrumentKind::IMDistoMeter:
      return new TIMDistoMeterInstrument;
    default:
      return new ProjectInstrument(kind);
  }
}

// Projects create instruments through this hook, so it has to be set before meters of these
// classes can be made that way.
void InstallMeters() { ProjectsContext::Get().makeInstrument = &MakeMeter; }

}  // namespace zantrax
