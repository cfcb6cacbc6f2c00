/*
 * Builds the instrument panel: a menu bar on top, a scrolling column of instrument frames and a
 * scroll bar button below. A menu item has the active project create an instrument and asks that
 * instrument to attach its frame; AddInstrumentFrame builds the frame from the maker registered
 * for the kind, links it, sizes it, titles it and stacks it. The column watches its frames and
 * restacks them when one is resized, shown, hidden or removed, and its own resize then refreshes
 * the scroll buttons. The scroll position lives in m_columnTop, which takes effect through
 * PlacePanels.
 */
#include "zantrax/instrument_views/EmbeddedVis.h"
#include "zantrax/instrument_views/Forminstrumentholder.h"

#include <QChildEvent>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <array>

#include "zantrax/instrument_views/AmmeterFrame.h"
#include "zantrax/instrument_views/DistoMeterFrame.h"
#include "zantrax/instrument_views/IMDistoForm.h"
#include "zantrax/instrument_views/GainMeterFrame.h"
#include "zantrax/instrument_views/FreqSweep.h"
#include "zantrax/instrument_views/FuncGeneratorFrame.h"
#include "zantrax/instrument_views/PSFrame.h"
#include "zantrax/instrument_views/Switchframe.h"
#include "zantrax/instrument_views/InstrumentFrameBase.h"
#include "zantrax/instrument_views/SmScope.h"
#include "zantrax/instrument_views/Smrecorderframe.h"
#include "zantrax/instrument_views/VoltMeterFrame.h"
#include "zantrax/instrument_views/WattMeter.h"
#include "zantrax/instruments/Instrument.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "ViewParts.h"

namespace zantrax {

namespace {

using Kind = InstrumentKind;
using Step = TInstrumentHolderForm::TitleStep;

// A kind needs a row here as well as a registered maker, or AddInstrumentFrame returns nullptr for
// it. The step picks how the new frame is titled; Step::None leaves the title alone.
constexpr TInstrumentHolderForm::FrameClass kFrameClasses[] = {
    {Kind::Ammeter, "TFrameAmmeter", "FrameAmmeter", Step::Ammeter},
    {Kind::Toggle, "TFrameToggle", "FrameSwitch", Step::None},
    {Kind::Switch, "TFrameSwitch", "FrameSwitch", Step::None},
    {Kind::DistoMeter, "TFrameDistoMeter", "FrameDistortionMeter", Step::None},
    {Kind::FreqSweep, "TFrameFreqSweep", "FrameFreqSweep", Step::None},
    {Kind::FuncGenerator, "TFrameFuncGenerator", "FrameFuncGenerator", Step::FuncGenerator},
    {Kind::GainMeter, "TFrameGainMeter", "FrameGainMeter", Step::None},
    {Kind::IMDistoMeter, "TIMDistoForm", "TIMDistoForm", Step::None},
    {Kind::PowerSupply, "TFramePS", "FramePS", Step::None},
    {Kind::Scope, "TFrameSmScope", "SmScope", Step::None},
    {Kind::Recorder, "TFrameSmRecorder", "SmRec", Step::None},
    {Kind::Voltmeter, "TFrameVoltMeter", "FrameVoltmeter", Step::None},
    {Kind::Wattmeter, "TFrameWattMeter", "FrameWattMeter", Step::Wattmeter},
};

// The menu actions keep references to these rows, so the table must outlive the form. The last
// field chooses the project call that creates the instrument: AddInstrumentForPart when true,
// NewInstrument when false.
constexpr TInstrumentHolderForm::AddItem kAddItems[] = {
    {"Ammeter1", "Ammeter", Kind::Ammeter, false},
    {"DistortionMeter1", "Distortion Meter", Kind::DistoMeter, true},
    {"FrequencyPlotter1", "Frequency Plotter", Kind::FreqSweep, false},
    {"FunctionGen1", "Function Generator", Kind::FuncGenerator, false},
    {"GainMeter1", "Gain Meter", Kind::GainMeter, true},
    {"SmallScope1", "Oscilloscope", Kind::Scope, false},
    {"MenuItem1", "Power Supply", Kind::PowerSupply, true},
    {"TransientSignalRecorder1", "Transient Signal Recorder", Kind::Recorder, false},
    {"VoltageMeter1", "Voltage Meter", Kind::Voltmeter, false},
    {"WattageMeter1", "Wattage Meter", Kind::Wattmeter, false},
    {"IMDistortionMeter1", "IM Distortion Meter", Kind::IMDistoMeter, true},
    {"NetworkAnalyzer1", "Network Analyzer", Kind::NetworkAnalyzer, false},
};

// The column starts at x = 5, so the extra 10 leaves 5 pixels on either side of it.
constexpr int kFormDesignWidth = TInstrumentFrameBase::kDesignWidth + 10;
constexpr int kMenuBarHeight = 40;
constexpr int kColumnTop = 41;  // just below the menu bar
constexpr int kPanelDownHeight = 20;
constexpr int kScrollStep = 20;

// A designed width is off from an actual one that is more than 20 pixels wider or more than
// one narrower.
bool Off(int design, int actual) { return design < actual - 20 || design > actual + 1; }

// The control's width in the proportion m/d, as the proportional scaling of a form; a frame
// lays out its own controls for the width it is given.
void ScaleBy(QWidget* w, int m, int d) {
  // Multiplies before dividing, so the integer division does not drop the proportion: 300 wide at
  // 450/300 gives 450. The height stays, and a zero or negative divisor leaves the width as it is.
  if (d > 0) w->resize(w->width() * m / d, w->height());
}

// The instruments of the project that have a frame.
template <class Visit>
void ForEachFramed(CCircuitProject* project, Visit&& visit) {
  if (!project) return;
  // By index: a frame's change may reach back into the list.
  for (int n = 0; n < project->m_instruments.Count(); ++n)
    if (auto* i = dynamic_cast<ProjectInstrument*>(project->m_instruments.Get(n)); i && i->m_frame)
      visit(*i, *static_cast<InstrumentFrame*>(i->m_frame));
}

// The frame interface is not itself a widget, hence the cross cast. A frame that is no widget, or
// has no child of that name, is passed over silently.
void RaiseChild(InstrumentFrame& frame, const char* name) {
  if (auto* widget = dynamic_cast<QWidget*>(&frame))
    if (QWidget* button = widget->findChild<QWidget*>(name)) button->raise();
}

QToolButton* BarButton(QWidget* parent, const char* name, const char* caption) {
  return MakeToolButton(parent, name, caption, {.autoRaise = true});
}

}  // namespace

// The column of frames: they stack from its top in the order they were added, and the column
// is as high as they are together.
class TInstrumentHolderForm::Column final : public QWidget {
 public:
  explicit Column(QWidget* parent) : QWidget(parent) {}
  // Called after the column's own size has changed; may be empty. The holder clears it before it
  // deletes the frames.
  std::function<void()> onResize;

  // Hidden frames take no room: heights 120, 90 (hidden) and 80 put the shown ones at 0 and 120
  // and make the column 200 high. isHidden is used rather than visibility, so frames still count
  // while the form itself is off screen. Moving a frame does not start another pass, since the
  // event filter ignores moves.
  void Restack() {
    int y = 0;
    for (QObject* child : children())
      if (auto* frame = qobject_cast<QWidget*>(child); frame && !frame->isHidden()) {
        frame->move(0, y);
        y += frame->height();
      }
    if (y != height()) resize(width(), y);
  }

 protected:
  // ChildAdded can arrive while the frame is still being constructed, so it is treated as a plain
  // QWidget here and only gets the filter; it is stacked later, once shown. By ChildRemoved the
  // child has left children(), so restacking closes its gap.
  bool event(QEvent* event) override {
    if (event->type() == QEvent::ChildAdded) {
      if (auto* w = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
        w->installEventFilter(this);
    } else if (event->type() == QEvent::ChildRemoved) {
      Restack();
    }
    return QWidget::event(event);
  }
  // The parent test ignores a frame that has moved to another parent but still carries the filter.
  // Returning false lets the frame handle its event as usual.
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type t = event->type();
    if (watched->parent() == this && (t == QEvent::Resize || t == QEvent::Show || t == QEvent::Hide))
      Restack();
    return false;
  }
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    if (onResize) onResize();
  }
};

std::span<const TInstrumentHolderForm::FrameClass> TInstrumentHolderForm::FrameClasses() {
  return kFrameClasses;
}

std::span<const TInstrumentHolderForm::AddItem> TInstrumentHolderForm::AddItems() {
  return kAddItems;
}

// The makers are indexed by the kind's numeric value, with slots up to Kind::Fuse. A kind numbered
// above that needs a larger vector before it can be registered.
TInstrumentHolderForm::TInstrumentHolderForm(QWidget* parent)
    : QWidget(parent), m_columnTop(kColumnTop), m_makers(static_cast<std::size_t>(Kind::Fuse) + 1) {
  setObjectName("InstrumentHolderForm");
  setWindowTitle("Instruments");
  resize(kFormDesignWidth, 400);

  PanelInstrumentsBase = new QWidget(this);
  PanelInstrumentsBase->setObjectName("PanelInstrumentsBase");
  PanelInstrumentsBase->setGeometry(0, 0, kFormDesignWidth, height());
  Shape4 = new QFrame(PanelInstrumentsBase);
  Shape4->setObjectName("Shape4");
  Shape4->setFrameShape(QFrame::Box);
  m_column = new Column(PanelInstrumentsBase);
  // The same object under two types: m_column for Restack and onResize, PanelInstrumentsForm for
  // plain geometry.
  PanelInstrumentsForm = m_column;
  PanelInstrumentsForm->setObjectName("PanelInstrumentsForm");
  PanelInstrumentsForm->setGeometry(5, kColumnTop, TInstrumentFrameBase::kDesignWidth, 0);

  LMDSimplePanelInstrumentsMenuBar = new QWidget(PanelInstrumentsBase);
  LMDSimplePanelInstrumentsMenuBar->setObjectName("LMDSimplePanelInstrumentsMenuBar");
  LMDSimplePanelInstrumentsMenuBar->setAutoFillBackground(true);
  auto* bar = new QHBoxLayout(LMDSimplePanelInstrumentsMenuBar);
  bar->setContentsMargins(2, 4, 2, 4);
  bar->setSpacing(1);
  LMDSpeedButtonAddMeter =
      BarButton(LMDSimplePanelInstrumentsMenuBar, "LMDSpeedButtonAddMeter", "Add Meter");
  PopupMenuAddInstruments = new QMenu(this);
  PopupMenuAddInstruments->setObjectName("PopupMenuAddInstruments");
  for (const AddItem& item : kAddItems) {
    QAction* action = PopupMenuAddInstruments->addAction(item.caption);
    action->setObjectName(item.name);
    // The loop variable refers to the static table, so capturing it by reference stays valid after
    // the loop.
    connect(action, &QAction::triggered, this, [this, &item] { AddMeterItemClick(item); });
  }
  LMDSpeedButtonAddMeter->setMenu(PopupMenuAddInstruments);
  LMDSpeedButtonAddMeter->setPopupMode(QToolButton::InstantPopup);
  LMDSpeedButtonCollapseAll =
      BarButton(LMDSimplePanelInstrumentsMenuBar, "LMDSpeedButtonCollapseAll", "Collapse All");
  LMDSpeedButtonCollapseAll->setToolTip("Contract All Instruments");
  LMDSpeedButtonExpandAll =
      BarButton(LMDSimplePanelInstrumentsMenuBar, "LMDSpeedButtonExpandAll", "Expand All");
  LMDButtonUp = new QPushButton(QString::fromUtf8("\xE2\x96\xB4"), LMDSimplePanelInstrumentsMenuBar);
  LMDButtonUp->setObjectName("LMDButtonUp");
  LMDButtonUp->setFixedWidth(20);
  LMDButtonClose = new QPushButton("X", LMDSimplePanelInstrumentsMenuBar);
  LMDButtonClose->setObjectName("LMDButtonClose");
  LMDButtonClose->setToolTip("Press to Close panel");
  LMDButtonClose->setFixedWidth(20);
  bar->addWidget(LMDSpeedButtonAddMeter);
  bar->addWidget(LMDSpeedButtonCollapseAll);
  bar->addWidget(LMDSpeedButtonExpandAll);
  bar->addStretch();
  bar->addWidget(LMDButtonUp);
  bar->addWidget(LMDButtonClose);

  PanelDown = new QWidget(PanelInstrumentsBase);
  PanelDown->setObjectName("PanelDown");
  PanelDown->setAutoFillBackground(true);
  LMDButtonPanelDown = new QPushButton(QString::fromUtf8("\xE2\x96\xBE"), PanelDown);
  LMDButtonPanelDown->setObjectName("LMDButtonPanelDown");

  connect(LMDSpeedButtonCollapseAll, &QToolButton::clicked, this,
          [this] { LMDSpeedButtonCollapseAllClick(); });
  connect(LMDSpeedButtonExpandAll, &QToolButton::clicked, this,
          [this] { LMDSpeedButtonExpandAllClick(); });
  connect(LMDButtonUp, &QPushButton::clicked, this, [this] { LMDButtonUpClick(); });
  connect(LMDButtonPanelDown, &QPushButton::clicked, this, [this] { LMDButtonPanelDownClick(); });
  connect(LMDButtonClose, &QPushButton::clicked, this, [this] { LMDButtonCloseClick(); });
  // Set once the buttons and PanelDown exist, because the handler reads and changes them.
  m_column->onResize = [this] { PanelInstrumentsFormResize(); };
  // The frame classes of this library; the others register when they join it.
  RegisterFrameClass(Kind::Voltmeter, [](QWidget* column) { return new TFrameVoltMeter(column); });
  RegisterFrameClass(Kind::Ammeter, [](QWidget* column) { return new TFrameAmmeter(column); });
  RegisterFrameClass(Kind::Wattmeter, [](QWidget* column) { return new TFrameWattMeter(column); });
  RegisterFrameClass(Kind::Scope, [](QWidget* column) { return new TFrameSmScope(column); });
  RegisterFrameClass(Kind::Recorder, [](QWidget* column) { return new TFrameSmRecorder(column); });
  RegisterFrameClass(Kind::GainMeter, [](QWidget* column) { return new TFrameGainMeter(column); });
  RegisterFrameClass(Kind::DistoMeter, [](QWidget* column) { return new TFrameDistoMeter(column); });
  RegisterFrameClass(Kind::FreqSweep, [](QWidget* column) { return new TFrameFreqSweep(column); });
  RegisterFrameClass(Kind::IMDistoMeter, [](QWidget* column) { return new TIMDistoForm(column); });
  RegisterFrameClass(Kind::FuncGenerator,
                     [](QWidget* column) { return new TFrameFuncGenerator(column); });
  RegisterFrameClass(Kind::PowerSupply, [](QWidget* column) { return new TFramePS(column); });
  RegisterFrameClass(Kind::Switch, [](QWidget* column) { return new TFrameSwitch(column); });
  RegisterFrameClass(Kind::Toggle, [](QWidget* column) { return new TFrameToggle(column); });
  PanelInstrumentsBase->installEventFilter(this);
  FitPanels();
  PlacePanels();
  // Sets the first state of the scroll buttons. With an empty column at 41 in a form 400 high,
  // neither has anything to reveal and both are disabled.
  PanelInstrumentsFormResize();
}

TInstrumentHolderForm::~TInstrumentHolderForm() {
  // Deleting a frame restacks and resizes the column, which would otherwise call back into a
  // holder that is being destroyed.
  m_column->onResize = nullptr;
  // The frames go first, each giving back its instrument.
  const QObjectList frames = m_column->children();
  // Runs over a copy of the list, since each deletion takes an entry out of children().
  for (QObject* child : frames) delete child;
}

QSize TInstrumentHolderForm::minimumSizeHint() const {
  return {LMDSimplePanelInstrumentsMenuBar->sizeHint().width(), kMenuBarHeight * 3};
}

// A second registration for a kind replaces the first. The index is not checked here, so the kind
// must lie within m_makers.
void TInstrumentHolderForm::RegisterFrameClass(InstrumentKind kind, FrameMaker make) {
  m_makers[static_cast<std::size_t>(kind)] = std::move(make);
}

// Widths within the tolerance of Off are left alone: a base panel of 300 stays for a form of 299
// to 320 and is rescaled at 298 or 321. The column is fitted to the form's width less its two 5
// pixel margins.
void TInstrumentHolderForm::FitPanels() {
  if (Off(PanelInstrumentsBase->width(), width()))
    ScaleBy(PanelInstrumentsBase, width(), PanelInstrumentsBase->width());
  if (Off(PanelInstrumentsForm->width(), width())) {
    ScaleBy(PanelInstrumentsForm, width() - 10, PanelInstrumentsForm->width());
    m_panelScaled = true;
  }
  PlacePanels();
}

void TInstrumentHolderForm::PlacePanels() {
  // The base panel never leaves part of the form bare, nor the bar's captions cut.
  const int w = std::max(PanelInstrumentsBase->width(), width()), h = height();
  // This resize makes the event filter call PlacePanels again. The nested call finds the size
  // already right, so no further event follows.
  PanelInstrumentsBase->resize(w, h);
  Shape4->setGeometry(0, 0, w, h);
  LMDSimplePanelInstrumentsMenuBar->setGeometry(0, 0, w, kMenuBarHeight);
  PanelDown->setGeometry(0, h - kPanelDownHeight, w, kPanelDownHeight);
  LMDButtonPanelDown->setGeometry(w / 2 - 20, 1, 40, kPanelDownHeight - 2);
  PanelInstrumentsForm->move(PanelInstrumentsForm->x(), m_columnTop);
  // Frames scrolled away pass under the bars.
  LMDSimplePanelInstrumentsMenuBar->raise();
  PanelDown->raise();
}

// Placing comes first, because the button state is worked out from PanelDown's new position.
// Widths are not rescaled here; FitPanels does that on show and when a frame is added.
void TInstrumentHolderForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlacePanels();
  PanelInstrumentsFormResize();
}

void TInstrumentHolderForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FitPanels();
}

bool TInstrumentHolderForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == PanelInstrumentsBase && event->type() == QEvent::Resize) PlacePanels();
  return QWidget::eventFilter(watched, event);
}

// Returns nullptr, with the instrument still unlinked, when the kind has no row, no maker, or a
// maker that yields nothing. The form is fitted before the frame is made, so the scaling below
// uses the column's current width.
TInstrumentFrameBase* TInstrumentHolderForm::AddInstrumentFrame(ProjectInstrument& instrument) {
  const FrameClass* frameClass = nullptr;
  for (const FrameClass& c : kFrameClasses)
    if (c.kind == instrument.m_kind) frameClass = &c;
  const std::size_t kind = static_cast<std::size_t>(instrument.m_kind);
  if (!frameClass || kind >= m_makers.size() || !m_makers[kind]) return nullptr;
  FitPanels();
  TInstrumentFrameBase* frame = m_makers[kind](PanelInstrumentsForm);
  if (!frame) return nullptr;
  // The running number keeps names distinct even where kinds share a prefix, as Toggle and Switch
  // do.
  frame->setObjectName(QString("%1%2").arg(frameClass->prefix).arg(m_frameCount));
  ++m_frameCount;
  // Stacking and the event filter work on the column's children, so a frame made under another
  // parent is moved here.
  if (frame->parentWidget() != PanelInstrumentsForm) frame->setParent(PanelInstrumentsForm);
  frame->LinkInstrument(instrument);
  if (Off(TInstrumentFrameBase::kDesignWidth, width()))
    ScaleBy(frame, PanelInstrumentsForm->width(), TInstrumentFrameBase::kDesignWidth);
  // A kind that has set no height yet keeps its frame's designed one.
  if (instrument.m_previousHeight > 0) frame->SetHeight(instrument.m_previousHeight);

  auto* project = dynamic_cast<CCircuitProject*>(instrument.GetParent());
  // An instrument whose parent is not a circuit project skips this, and its frame keeps the title
  // it has.
  if (project) switch (frameClass->step) {
      case Step::Ammeter:
        frame->SetTitle(instrument.m_refName.empty() ? "Ammeter"
                                                     : "Ammeter - " + std::string(instrument.m_refName));
        break;
      case Step::FuncGenerator:
        if (instrument.m_usePart) {
          frame->SetTitle(" Function Generator - " + std::string(instrument.m_refName));
          // The nodes at its part's pins 0 and 1 become its own, and it starts again.
          instrument.ReapplyNodes();
          instrument.ResetAtRunStart();
        } else {
          frame->SetTitle(" Function Generator - " + std::string(project->GetTitle()));
        }
        break;
      case Step::Wattmeter:
        frame->SetTitle(instrument.m_usePart ? "Wattmeter - " + std::string(instrument.m_title)
                                             : std::string("Wattmeter"));
        break;
      case Step::None:
        break;
    }
  // Must come before Restack, which skips hidden frames, and a new child starts hidden. The
  // explicit Restack is needed as well: while the form is off screen, no Show event arrives to
  // trigger it.
  frame->show();
  m_column->Restack();
  return frame;
}

void TInstrumentHolderForm::AddMeterItemClick(const AddItem& item) {
  CCircuitProject* project = ActiveDisplayProject();
  if (!project) return;
  ProjectInstrument* added = item.partFactory ? project->AddInstrumentForPart(item.kind, "", nullptr)
                                              : project->NewInstrument(item.kind);
  if (added) added->AttachFrame();
}

// m_collapsedHeight is read after CollapseFrame, so a height set by that call is the one applied.
// Instruments that are not a TInstrument just get the height.
void TInstrumentHolderForm::LMDSpeedButtonCollapseAllClick() {
  ForEachFramed(ActiveDisplayProject(), [](ProjectInstrument& i, InstrumentFrame& frame) {
    if (auto* instrument = dynamic_cast<TInstrument*>(&i)) instrument->CollapseFrame();
    frame.SetHeight(i.m_collapsedHeight);
    RaiseChild(frame, "LMDButtonDown");
  });
  // Back to the resting place, since a shortened column could otherwise lie out of sight: at -300
  // and 100 high it would end at -200.
  m_columnTop = kColumnTop;
  PlacePanels();
  LMDButtonUp->setEnabled(false);
  LMDButtonPanelDown->setEnabled(false);
}

// Here the height is read before RestorePreviousHeight runs, the reverse of collapsing. Restacking
// is left to the column's event filter, which sees the frames' resizes.
void TInstrumentHolderForm::LMDSpeedButtonExpandAllClick() {
  ForEachFramed(ActiveDisplayProject(), [](ProjectInstrument& i, InstrumentFrame& frame) {
    frame.SetHeight(i.m_previousHeight);
    if (auto* instrument = dynamic_cast<TInstrument*>(&i)) instrument->RestorePreviousHeight();
    RaiseChild(frame, "LMDButtonUp");
  });
}

// A negative step moves the column up and reveals lower frames. The step is not clamped; the
// limits come from the button states refreshed at the end.
void TInstrumentHolderForm::ScrollColumn(int by) {
  m_columnTop += by;
  PlacePanels();
  m_column->Restack();
  PanelInstrumentsFormResize();
}

void TInstrumentHolderForm::PanelInstrumentsFormResize() {
  const int top = m_columnTop, height = PanelInstrumentsForm->height();
  LMDButtonUp->setEnabled(top <= kColumnTop - 1);
  // Frames hidden below the bottom bar can be brought up.
  const int downTop = PanelDown->y() + LMDButtonPanelDown->y();
  // With the form 400 high, downTop is 381. A column 600 high at 41 ends at 641, so the button is
  // enabled; scrolled to -220 it ends at 380 and the button goes off. The second test also keeps
  // it off for a column no higher than twice its top, 82 at rest.
  LMDButtonPanelDown->setEnabled(top + height > downTop && top < height - top);
}

// Closing is left to the owner's handler; without one the click does nothing.
void TInstrumentHolderForm::LMDButtonCloseClick() {
  if (onClose) onClose();
}

}  // namespace zantrax
