/*
 * Gives an instrument panel its title bar with collapse, expand and close buttons, and ties the
 * panel to its ProjectInstrument. LinkInstrument sets pointers both ways and takes a reference,
 * which the destructor gives back. The instrument holds the height, and the frame copies it after
 * asking for a change. Closing only marks the instrument and leaves the removal to the event loop.
 * The free functions fill and select combo boxes and switch a schematic between probing and
 * selecting for one instrument.
 */
#include "zantrax/instrument_views/InstrumentFrameBase.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "zantrax/instrument_views/InstrumentViewsContext.h"
#include "zantrax/instruments/Instrument.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/SchematicControl.h"
#include "zantrax/projects/Windows.h"
#include "ViewParts.h"

namespace zantrax {

namespace {

constexpr int kTitleHeight = 15;  // the collapsed height, the title bar's

QPushButton* TitleButton(QWidget* parent, const char* name, const char* caption, const char* hint) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(name);
  b->setToolTip(hint);
  b->setFlat(true);
  // A click on the title bar leaves the keyboard focus where it is, so it does not by itself end
  // an entry being typed.
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

}  // namespace

TInstrumentFrameBase::TInstrumentFrameBase(QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::Box);
  resize(kDesignWidth, 60);
  LabelTitle = new QLabel(this);
  LabelTitle->setObjectName("LabelTitle");
  LMDButtonUp = TitleButton(this, "LMDButtonUp", "\xE2\x96\xB4", "Press to collapse");
  LMDButtonDown = TitleButton(this, "LMDButtonDown", "\xE2\x96\xBE", "Press to expand");
  LMDBtnClose = TitleButton(this, "LMDBtnClose", "x", "Press to remove instrument");
  // The two sit on top of each other: the one in front hides the other.
  for (QPushButton* b : {LMDButtonUp, LMDButtonDown}) b->setAutoFillBackground(true);
  LMDButtonUp->raise();
  connect(LMDButtonUp, &QPushButton::clicked, this, [this] { LMDButtonUpClick(); });
  connect(LMDButtonDown, &QPushButton::clicked, this, [this] { LMDButtonDownClick(); });
  connect(LMDBtnClose, &QPushButton::clicked, this, [this] { LMDBtnCloseClick(); });
  // Only the base part of the object exists at this point: the constructor of a derived frame has
  // not run yet, so the callback can use it as a plain TInstrumentFrameBase only.
  if (auto& add = InstrumentViewsContext::Get().addInstrumentFrame) add(this);
}

TInstrumentFrameBase::~TInstrumentFrameBase() {
  // The instrument's pointer is cleared only if it still names this frame, as another frame may
  // have linked itself since. Release comes last, because the instrument may not outlive it.
  if (ProjectInstrument* instrument = m_instrument) {
    m_instrument = nullptr;
    if (instrument->m_frame == static_cast<InstrumentFrame*>(this)) instrument->m_frame = nullptr;
    instrument->Release();
  }
}

// The destructor gives back exactly one reference, so a frame is to be linked once.
void TInstrumentFrameBase::LinkInstrument(ProjectInstrument& instrument) {
  instrument.m_frame = static_cast<InstrumentFrame*>(this);
  m_instrument = &instrument;
  instrument.Retain();
}

void TInstrumentFrameBase::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  const int w = width();
  // The children are placed by hand from the right edge. At width 300 the title ends at 254, the
  // up and down buttons share 256 to 276, and the close button runs from 278 to 298.
  LabelTitle->setGeometry(2, 0, w - 48, kTitleHeight);
  LMDButtonUp->setGeometry(w - 44, 0, 20, kTitleHeight - 1);
  LMDButtonDown->setGeometry(w - 44, 0, 20, kTitleHeight - 1);
  LMDBtnClose->setGeometry(w - 22, 0, 20, kTitleHeight - 1);
}

void TInstrumentFrameBase::SetHeight(int height) { resize(width(), height); }

void TInstrumentFrameBase::FitParentWidth() {
  if (QWidget* column = parentWidget()) resize(column->width(), height());
}

CString TInstrumentFrameBase::Title() const { return CString(LabelTitle->text().toStdString()); }

void TInstrumentFrameBase::SetTitle(std::string_view title) {
  LabelTitle->setText(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
}

// The frame must have been created with new, and nothing may touch it after this call. It must not
// be called from a click of one of its own buttons, which would be deleted while still emitting.
void TInstrumentFrameBase::Destroy() {
  hide();
  setParent(nullptr);
  delete this;
}

void TInstrumentFrameBase::LMDButtonUpClick() {
  // The cast gives null for a missing instrument or one of another type; then only the buttons
  // change places. The height is read after the call, since the instrument decides it.
  if (auto* instrument = dynamic_cast<TInstrument*>(m_instrument)) {
    instrument->CollapseFrame();
    SetHeight(instrument->m_height);
  }
  LMDButtonDown->raise();
}

void TInstrumentFrameBase::LMDButtonDownClick() {
  if (auto* instrument = dynamic_cast<TInstrument*>(m_instrument)) {
    instrument->RestorePreviousHeight();
    SetHeight(instrument->m_height);
  }
  LMDButtonUp->raise();
}

void TInstrumentFrameBase::LMDBtnCloseClick() {
  if (!m_instrument) return;
  m_instrument->m_removeRequested = true;
  // Not inside the click: the removal destroys this frame and its button.
  QTimer::singleShot(0, [] {
    // Nothing is captured and everything is looked up when the timer fires, so this works even if
    // the frame or the project has gone by then.
    AppServices* app = App();
    CCircuitWorkspace* workspace = app ? app->GetWorkspace() : nullptr;
    if (CCircuitProject* project = workspace ? workspace->GetActiveProject() : nullptr)
      project->PurgeClosedInstruments();
  });
}

QToolButton* TInstrumentFrameBase::PlacedButton(QWidget* parent, const char* name,
                                               const char* caption, const char* hint, QRect at) {
  QToolButton* b = FrameButton(parent, name, caption, hint);
  b->setGeometry(at);
  return b;
}

QLabel* TInstrumentFrameBase::PlacedLabel(QWidget* parent, const char* text, QRect at) {
  auto* l = new QLabel(QString::fromUtf8(text), parent);
  l->setGeometry(at);
  return l;
}

// The argument is the present state, not the wanted one: a collapsed frame is expanded, any other
// is collapsed.
void TInstrumentFrameBase::ExpandOrCollapse(bool collapsed) {
  if (collapsed)
    LMDButtonDownClick();
  else
    LMDButtonUpClick();
}

void TInstrumentFrameBase::ShowSetupOrNormalHeight(TInstrument& instrument, bool setup) {
  if (setup)
    instrument.ShowSetupHeight();
  else
    instrument.ShowNormalHeight();
}

QStringList NetsButGround(const CCircuitProject& project) {
  QStringList nets;
  // Net "0" is ground, as in SPICE, and is told by its name, not by its key in the map.
  for (const auto& [key, net] : project.m_netRefs)
    if (net.m_name != "0") nets << QString::fromStdString(std::string(net.m_name));
  return nets;
}

void SelectComboItem(QComboBox* box, const QString& text) {
  if (!box || box->count() == 0) return;
  // MatchFixedString ignores case. Without a match the first item is selected, unlike
  // SelectItemOrNone, where the -1 of findText clears the selection.
  const int found = box->findText(text, Qt::MatchFixedString);
  box->setCurrentIndex(found >= 0 ? found : 0);
}

void SelectItemOrNone(QComboBox* box, std::string_view text) {
  box->setCurrentIndex(box->findText(
      QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), Qt::MatchFixedString));
}

bool ProbeFromSchematic(CCircuitProject& project, ProjectInstrument& instrument,
                        QAbstractButton* button) {
  // The state has to be read before UpdateInstruments, which raises the button.
  const bool down = button->isChecked();
  SchematicForm* form = project.GetSchematicForm(0);
  if (form && !form->m_ctl) form = nullptr;
  // Every instrument's probe buttons come up, this one's too; it keeps its own state.
  project.UpdateInstruments();
  button->setChecked(down && form);
  if (!form) return false;
  SetSchematicProbe(*form, project, instrument, down);
  return down;
}

SchematicForm* ActiveSchematicWindow() {
  AppServices* app = App();
  TabbedWindow* tabbed = app ? app->GetTabbedWindow() : nullptr;
  auto* form = tabbed ? dynamic_cast<SchematicForm*>(tabbed->CurrentForm()) : nullptr;
  return form && form->m_ctl ? form : nullptr;
}

// Turning the probe off clears the active instrument only if it is still this one, so an
// instrument that took over in the meantime keeps its probe.
void SetSchematicProbe(SchematicForm& form, CCircuitProject& project,
                       ProjectInstrument& instrument, bool down) {
  if (down) {
    form.m_ctl.DoOnToolSignalProbe();
    form.m_ctl.SetEditMode(11);
    project.m_activeInstrument = &instrument;
    if (AppServices* app = App()) app->ReleaseSchematicToolButtons();
    return;
  }
  form.m_ctl.DoOnSelectTool();
  form.m_ctl.SetEditMode(4);
  // Later probes of the schematic are no longer this instrument's nodes.
  if (project.m_activeInstrument == &instrument) project.m_activeInstrument = nullptr;
}

void ProbeActiveSchematic(QAbstractButton* button, CCircuitProject* project,
                          ProjectInstrument* instrument, int terminal) {
  const bool down = button->isChecked();
  SchematicForm* form = ActiveSchematicWindow();
  // Without an instrument, a project or a schematic in front, the button comes up again and no
  // schematic changes its mode.
  if (!instrument || !project || !form) {
    button->setChecked(false);
    return;
  }
  // Every instrument's probe buttons come up, this one's too; it keeps its own state.
  project->UpdateInstruments();
  button->setChecked(down);
  // -1 stands for no terminal: pressing the button for terminal 2 stores 2, and releasing it
  // stores -1.
  instrument->m_probeTerminal = down ? terminal : -1;
  SetSchematicProbe(*form, *project, *instrument, down);
}

}  // namespace zantrax
