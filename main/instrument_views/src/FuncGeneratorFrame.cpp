/*
 * Lays out the function generator panel and links it to a TFuncGeneratorInstrument, which holds
 * the actual settings. LoadFromModel copies the generator into the controls, with m_loading raised
 * while the number entries are filled so that their acceptances are not written back. In the other
 * direction, each accepted entry or pressed waveform button stores its value in the generator, and
 * SendSettings then passes it to the schematic source, the running simulation or both. Node
 * choices go straight to the generator, but are refused while a simulation runs. The generator can
 * be absent, so the handlers look it up on each call and do nothing without it.
 */
#include "zantrax/instrument_views/EmbeddedVis.h"
#include "zantrax/instrument_views/FuncGeneratorFrame.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>
#include <algorithm>

#include "platform/Messages.h"
#include "zantrax/instrument_views/InputOld.h"
#include "zantrax/instrument_views/InstrumentViewsContext.h"
#include "zantrax/instrument_views/Inputvoltage1.h"
#include "zantrax/instrument_views/MeterFrameBase.h"
#include "zantrax/instruments/SourceInstruments.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"
#include "zantrax/projects/Windows.h"

namespace zantrax {

const char* const kFuncGenNodesHelp =
    "The function generator instrument needs to know where to inject the input signal.\n\n"
    "Specify the input node and its reference in the drop-down boxes to the left. ";
const char* const kFuncGenOffsetHelp =
    "The function generator instrument can add a DC offset voltage to the signal it "
    "generates.\n\nSpecify the DC offset voltage in the drop-down box to the left. ";
const char* const kFuncGenRiseTimeHelp =
    "A perfect square wave exhibits an infinitely fast rise time (and fall time) as the "
    "voltageswitches polarity. A realistic square wave includes a slight sloping to its "
    "transition from one polarity to another.\n\nSpecify the transition time in the edit box "
    "to the left.";

namespace {

}  // namespace

// Sets starting values before any handler is connected, so building the frame writes nothing to a
// generator. The values of a real instrument arrive later through LoadFromModel.
TFrameFuncGenerator::TFrameFuncGenerator(QWidget* parent) : TInstrumentFrameBase(parent) {
  resize(kDesignWidth, 213);
  LabelTitle->setText(" Function Generator");
  LabelTitle->installEventFilter(this);
  SpdBtnSetup = PlacedButton(this, "SpdBtnSetup", "Setup", nullptr, {190, 0, 40, 14});
  SpdBtnSetup->setCheckable(true);

  // The positive row ends inside the normal height (49): the frame shows its title and that
  // row until Setup opens the rest.
  auto* nodes = new QGroupBox(" Insert Signal At ", this);
  nodes->setGeometry(4, 15, 273, 63);
  PlacedLabel(nodes, "   +   ", {4, 14, 30, 16});
  CmbBxNode = new QComboBox(nodes);
  CmbBxNode->setObjectName("CmbBxNode");
  CmbBxNode->setToolTip("Positive connection");
  CmbBxNode->setGeometry(36, 12, 150, 20);
  PlacedLabel(nodes, "   \xE2\x80\x93   ", {4, 38, 30, 16});
  CmbBxRef = new QComboBox(nodes);
  CmbBxRef->setObjectName("CmbBxRef");
  CmbBxRef->setToolTip("Negative connection");
  CmbBxRef->setGeometry(36, 36, 150, 20);
  SpeedButtonProbePos = PlacedButton(nodes, "SpeedButtonProbePos", "Probe",
                               "Press, then click a node of the schematic", {190, 12, 48, 20});
  SpeedButtonProbeRef = PlacedButton(nodes, "SpeedButtonProbeRef", "Probe",
                               "Press, then click a node of the schematic", {190, 36, 48, 20});
  // Checkable, so a probe button stays down after the click until ReleaseProbeButtons lets it up.
  for (QToolButton* b : {SpeedButtonProbePos, SpeedButtonProbeRef}) b->setCheckable(true);
  LMDSpdBtnNodes = PlacedButton(nodes, "LMDSpdBtnNodes", "?", "Press for quick help", {246, 12, 20, 20});

  auto* wave = new QGroupBox(" Waveform", this);
  wave->setGeometry(4, 78, 273, 36);
  LMDSpeedButtonSin = PlacedButton(wave, "LMDSpeedButtonSin", "Sine", "Press to select sine waves",
                             {8, 13, 60, 20});
  LMDSpeedButtonSquare = PlacedButton(wave, "LMDSpeedButtonSquare", "Square",
                                "Press to select square waves", {72, 13, 60, 20});
  LMDSpeedButtonTriangle = PlacedButton(wave, "LMDSpeedButtonTriangle", "Triangle",
                                  "Press to select triangle waves", {136, 13, 60, 20});
  // Checking one waveform button releases the other two, which is why ReadSourceControls can test
  // them one after another.
  auto* group = new QButtonGroup(this);
  group->setExclusive(true);
  for (QToolButton* b : {LMDSpeedButtonSin, LMDSpeedButtonSquare, LMDSpeedButtonTriangle}) {
    b->setCheckable(true);
    group->addButton(b);
  }

  PlacedLabel(this, "   F", {4, 118, 30, 16});
  InputVFrameFreq = new TInputVFrame1(this);
  InputVFrameFreq->setObjectName("InputVFrameFreq");
  InputVFrameFreq->setGeometry(36, 115, 214, 24);
  PlacedLabel(this, " V", {4, 142, 30, 16});
  TFrameInputOldAmplitude = new TFrameInputOld(this);
  TFrameInputOldAmplitude->setObjectName("TFrameInputOldAmplitude");
  TFrameInputOldAmplitude->setGeometry(36, 140, 214, 22);
  TInputVFrameOffset = new TInputVFrame1(this);
  TInputVFrameOffset->setObjectName("TInputVFrameOffset");
  TInputVFrameOffset->setToolTip("DC offset in volts");
  LMDSpdBtnOffset = PlacedButton(this, "LMDSpdBtnOffset", "?", "Press for quick help", {254, 165, 20, 20});
  TInputVFrameOffset->setGeometry(36, 163, 214, 24);
  PlacedLabel(this, "DC offset", {2, 163, 34, 24})->setWordWrap(true);
  // The caption keeps its whole text in the font in use; the entry takes the room left.
  const int riseAt = std::max(84, 8 + fontMetrics().horizontalAdvance("Rise/Fall Time"));
  LabelRiseTime = PlacedLabel(this, "Rise/Fall Time", {4, 190, riseAt - 4, 16});
  LabelRiseTime->setObjectName("LabelRiseTime");
  InputVFrameRiseTime = new TInputVFrame1(this);
  InputVFrameRiseTime->setObjectName("InputVFrameRiseTime");
  InputVFrameRiseTime->setToolTip("Square wave rise time in seconds");
  InputVFrameRiseTime->setGeometry(riseAt, 187, 250 - riseAt, 24);
  LMDSpdBtnRiseTime =
      PlacedButton(this, "LMDSpdBtnRiseTime", "?", "Press for quick help", {254, 189, 20, 20});

  // A generator may have a zero or negative amplitude and offset, so both entries are opened to
  // such values before they are first filled.
  TFrameInputOldAmplitude->m_allowZero = TFrameInputOldAmplitude->m_allowNegative = true;
  TFrameInputOldAmplitude->SetValue(1);
  TInputVFrameOffset->m_allowZero = TInputVFrameOffset->m_allowNegative = true;
  TInputVFrameOffset->SetValue(0);
  InputVFrameFreq->SetValue(1000);
  InputVFrameRiseTime->SetValue(1e-9);
  // Matches the sine wave checked below: the rise time can be edited only while the square wave is
  // selected.
  InputVFrameRiseTime->SetReadOnly(true);
  LabelRiseTime->setEnabled(false);
  LMDSpeedButtonSin->setChecked(true);

  connect(SpdBtnSetup, &QToolButton::clicked, this, [this] { SpdBtnSetupClick(); });
  // activated is emitted for a user's choice only, so clearing and refilling the boxes in
  // FillNodeLists never changes the generator's nodes.
  connect(CmbBxNode, &QComboBox::activated, this, [this] { CmbBxNodeChange(); });
  connect(CmbBxRef, &QComboBox::activated, this, [this] { CmbBxRefChange(); });
  // clicked is not emitted by setChecked, so code that checks a waveform button must also call its
  // click method, as LoadFromModel does.
  connect(LMDSpeedButtonSin, &QToolButton::clicked, this, [this] { LMDSpeedButtonSinClick(); });
  connect(LMDSpeedButtonSquare, &QToolButton::clicked, this,
          [this] { LMDSpeedButtonSquareClick(); });
  connect(LMDSpeedButtonTriangle, &QToolButton::clicked, this,
          [this] { LMDSpeedButtonTriangleClick(); });
  connect(SpeedButtonProbePos, &QToolButton::clicked, this, [this] { SpeedButtonProbePosClick(); });
  connect(SpeedButtonProbeRef, &QToolButton::clicked, this, [this] { SpeedButtonProbeRefClick(); });
  InputVFrameFreq->OnAccepted = [this] { InputVFrameFreqAccepted(); };
  TInputVFrameOffset->OnAccepted = [this] { TInputVFrameOffsetAccepted(); };
  InputVFrameRiseTime->OnAccepted = [this] { InputVFrameRiseTimeAccepted(); };
  TFrameInputOldAmplitude->OnAccepted = [this] { TFrameInputOldAmplitudeAccepted(); };
  // Lets eventFilter refill a node box when it gains the focus, so the list is current before the
  // user opens it.
  for (QComboBox* box : {CmbBxNode, CmbBxRef}) box->installEventFilter(this);
  const struct {
    QToolButton* button;
    const char* text;
  } help[] = {{LMDSpdBtnNodes, kFuncGenNodesHelp},
              {LMDSpdBtnOffset, kFuncGenOffsetHelp},
              {LMDSpdBtnRiseTime, kFuncGenRiseTimeHelp}};
  for (const auto& h : help) ShowHintOnClick(h.button, h.text);
}

// Qt deletes the child widgets in the base class destructor, after this body has run and the
// frame's own members are gone. The callbacks capture this, so they are dropped first, and only
// then is the focus cleared.
TFrameFuncGenerator::~TFrameFuncGenerator() {
  // The entries go after this frame's own part: an acceptance as the focus leaves them must
  // not reach it.
  InputVFrameFreq->OnAccepted = nullptr;
  TInputVFrameOffset->OnAccepted = nullptr;
  InputVFrameRiseTime->OnAccepted = nullptr;
  TFrameInputOldAmplitude->OnAccepted = nullptr;
  // An edit of the frame that keeps the focus while its entries go takes it from one to the
  // next, each accepting as it loses it.
  if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus))
    focus->clearFocus();
}

// Gives null both when no instrument is attached and when the attached one is of another type.
TFuncGeneratorInstrument* TFrameFuncGenerator::Generator() const {
  return dynamic_cast<TFuncGeneratorInstrument*>(Instrument());
}

// The title's double click is consumed here. A focus event goes on to the base class after the
// refill, so the box still handles it as usual.
bool TFrameFuncGenerator::eventFilter(QObject* watched, QEvent* event) {
  if (watched == LabelTitle && event->type() == QEvent::MouseButtonDblClick) {
    LabelTitleDblClick();
    return true;
  }
  // Back from the box's own drop-down, whose choice is being taken, a refill would lose it.
  if ((watched == CmbBxNode || watched == CmbBxRef) && event->type() == QEvent::FocusIn &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
    TFuncGeneratorInstrument* g = Generator();
    if (CCircuitProject* project = g ? g->Project() : nullptr) {
      (void)project->FindDuplicateNetNames();
      FillNodeLists();
    }
  }
  return TInstrumentFrameBase::eventFilter(watched, event);
}

// Fills the controls from the generator; without one it leaves them untouched.
void TFrameFuncGenerator::LoadFromModel() {
  TFuncGeneratorInstrument* g = Generator();
  if (!g) return;
  // Entries may report an acceptance while they are being filled. The flag makes the accepted
  // handlers ignore it, so a half-loaded frame cannot overwrite the generator.
  m_loading = true;
  if (CCircuitProject* project = g->Project()) {
    // A project just read has no net map yet.
    (void)project->FindDuplicateNetNames();
    FillNodeLists();
  }
  InputVFrameFreq->SetValue(g->m_frequency);
  TFrameInputOldAmplitude->SetValue(g->m_amplitude);
  TInputVFrameOffset->SetValue(g->m_offset);
  InputVFrameRiseTime->SetValue(g->m_riseTime);
  m_loading = false;
  // With m_usePart set, the nodes cannot be chosen in this frame.
  CmbBxNode->setEnabled(!g->m_usePart);
  CmbBxRef->setEnabled(!g->m_usePart);
  // The click methods set the rise time entry's read-only state and send the settings on. This has
  // to follow the filling of the entries, because the square wave's method copies the rise time
  // entry back into the generator. A waveform name outside these three leaves the buttons as they
  // were.
  if (g->m_waveform == "square") {
    LMDSpeedButtonSquare->setChecked(true);
    LMDSpeedButtonSquareClick();
  } else if (g->m_waveform == "triangle") {
    LMDSpeedButtonTriangle->setChecked(true);
    LMDSpeedButtonTriangleClick();
  } else if (g->m_waveform == "sin") {
    LMDSpeedButtonSin->setChecked(true);
    LMDSpeedButtonSinClick();
  }
  RefreshTitle();
}

// Ground is left out of the net list and added by hand, at the end for the positive node and at
// the start for the reference. Nets A and B give "A, B, 0" in the first box and "0, A, B" in the
// second. Clearing loses the selection, so both are selected again from the generator's nodes.
void TFrameFuncGenerator::FillNodeLists() {
  TFuncGeneratorInstrument* g = Generator();
  CCircuitProject* project = g ? g->Project() : nullptr;
  if (!project) return;
  QStringList nets = NetsButGround(*project);
  CmbBxNode->clear();
  CmbBxRef->clear();
  CmbBxRef->addItem("0");
  CmbBxRef->addItems(nets);
  CmbBxNode->addItems(nets);
  CmbBxNode->addItem("0");
  SelectListItem(FrameList::From, std::string(g->m_posNode));
  SelectListItem(FrameList::To, std::string(g->m_negNode));
}

// A list other than From or To has no box in this frame and is ignored.
void TFrameFuncGenerator::SelectListItem(FrameList list, std::string_view text) {
  QComboBox* box = list == FrameList::From ? CmbBxNode : list == FrameList::To ? CmbBxRef : nullptr;
  if (!box) return;
  SelectItemOrNone(box, text);
}

// Returns false and leaves c untouched when there is no generator. The numbers come from the
// entries, not the generator, which can lag behind: frequency and offset are not stored while
// their entry is being edited. The waveform is an empty string if no button is checked.
bool TFrameFuncGenerator::ReadSourceControls(SourceControls& c) const {
  TFuncGeneratorInstrument* g = Generator();
  if (!g) return false;
  // The boxes' every change went into the generator: its nodes are what they chose.
  c.from = g->m_posNode;
  c.to = g->m_negNode;
  c.frequency = InputVFrameFreq->m_value;
  c.amplitude = TFrameInputOldAmplitude->m_value;
  c.offset = TInputVFrameOffset->m_value;
  c.riseTime = InputVFrameRiseTime->m_value;
  c.waveform = LMDSpeedButtonSquare->isChecked()     ? "square"
               : LMDSpeedButtonTriangle->isChecked() ? "triangle"
               : LMDSpeedButtonSin->isChecked()      ? "sin"
                                                     : "";
  return true;
}

void TFrameFuncGenerator::ReleaseProbeButtons() {
  SpeedButtonProbePos->setChecked(false);
  SpeedButtonProbeRef->setChecked(false);
  TFuncGeneratorInstrument* g = Generator();
  CCircuitProject* project = g ? g->Project() : nullptr;
  // Gives up the project's active instrument only if it is this generator, so a probe started from
  // another instrument goes on.
  if (project && project->m_activeInstrument == g) project->m_activeInstrument = nullptr;
}

void TFrameFuncGenerator::RefreshTitle() {
  if (TFuncGeneratorInstrument* g = Generator()) g->SetTitle("");
}

// Updates the schematic source first, if asked to, and then the running one. Callers must have
// stored the new value in the generator beforehand, since nothing is read from the controls here.
void TFrameFuncGenerator::SendSettings(bool toPart) {
  TFuncGeneratorInstrument* g = Generator();
  if (!g) return;
  if (toPart) g->UpdateSchematicSource();
  g->AlterRunningSource();
}

void TFrameFuncGenerator::LMDSpeedButtonSinClick() {
  TFuncGeneratorInstrument* g = Generator();
  if (!g) return;
  g->m_waveform = "sin";
  SendSettings(true);
  InputVFrameRiseTime->SetReadOnly(true);
}

// Takes over the rise time shown in the entry before sending, so the square wave starts with the
// value the user sees. This is the one waveform that opens the entry for editing.
void TFrameFuncGenerator::LMDSpeedButtonSquareClick() {
  TFuncGeneratorInstrument* g = Generator();
  if (!g) return;
  g->m_waveform = "square";
  g->m_riseTime = InputVFrameRiseTime->m_value;
  SendSettings(true);
  LabelRiseTime->setEnabled(true);
  InputVFrameRiseTime->SetReadOnly(false);
}

void TFrameFuncGenerator::LMDSpeedButtonTriangleClick() {
  TFuncGeneratorInstrument* g = Generator();
  if (!g) return;
  g->m_waveform = "triangle";
  SendSettings(true);
  LabelRiseTime->setEnabled(true);
  InputVFrameRiseTime->SetReadOnly(true);
}

void TFrameFuncGenerator::SpdBtnSetupClick() {
  auto* g = Generator();
  if (!g) return;
  // The button has already toggled when clicked arrives, so isChecked gives the new state.
  ShowSetupOrNormalHeight(*g, SpdBtnSetup->isChecked());
}

void TFrameFuncGenerator::LabelTitleDblClick() {
  TFuncGeneratorInstrument* g = Generator();
  // Passes true when the frame is down to its title, judged by height or by the generator's own
  // flag. A height of 14 counts as collapsed even without a generator, while 49 depends on the
  // flag alone.
  ExpandOrCollapse(height() < 16 || (g && g->IsCollapsed()));
}

// Serves both node boxes; positive picks the box and the generator's matching node. Without
// application services no simulation is assumed, and the choice is accepted.
void TFrameFuncGenerator::NodeChange(bool positive) {
  TFuncGeneratorInstrument* g = Generator();
  if (!g) return;
  AppServices* app = App();
  if (app && app->IsSimulating()) {
    platform::ShowMessage(kNodesLockedMessage, "Alert");
    // The box shows the node the generator still uses.
    SelectListItem(positive ? FrameList::From : FrameList::To,
                   std::string(positive ? g->m_posNode : g->m_negNode));
  } else {
    const std::string node = (positive ? CmbBxNode : CmbBxRef)->currentText().toStdString();
    if (positive)
      g->SetPosNode(node);
    else
      g->SetNegNode(node);
  }
  RefreshTitle();
}

void TFrameFuncGenerator::InputVFrameFreqAccepted() {
  TFuncGeneratorInstrument* g = Generator();
  // An acceptance in the middle of an edit is skipped, so neither the generator nor the sources
  // see an unfinished frequency. The offset follows the same rule.
  if (m_loading || !g || InputVFrameFreq->m_editing) return;
  g->m_frequency = InputVFrameFreq->m_value;
  SendSettings(true);
}

void TFrameFuncGenerator::TInputVFrameOffsetAccepted() {
  TFuncGeneratorInstrument* g = Generator();
  if (m_loading || !g || TInputVFrameOffset->m_editing) return;
  g->m_offset = TInputVFrameOffset->m_value;
  SendSettings(true);
}

void TFrameFuncGenerator::InputVFrameRiseTimeAccepted() {
  TFuncGeneratorInstrument* g = Generator();
  if (m_loading || !g) return;
  // Unlike frequency and offset, the rise time is stored even during an edit and only the sending
  // waits for its end. It goes to the running source alone, without an update of the schematic
  // source.
  g->m_riseTime = InputVFrameRiseTime->m_value;
  if (!InputVFrameRiseTime->m_editing) SendSettings(false);
}

// Has no check for an edit in progress, so each acceptance outside loading is stored and sent at
// once.
void TFrameFuncGenerator::TFrameInputOldAmplitudeAccepted() {
  TFuncGeneratorInstrument* g = Generator();
  if (m_loading || !g) return;
  g->m_amplitude = TFrameInputOldAmplitude->m_value;
  SendSettings(true);
}

// Probing works on the project on display, which is looked up at the moment of the click; terminal
// tells which of the two connections the clicked node is for.
void TFrameFuncGenerator::ProbeClick(QToolButton* button, int terminal) {
  ProbeActiveSchematic(button, ActiveDisplayProject(), Generator(), terminal);
}

}  // namespace zantrax
