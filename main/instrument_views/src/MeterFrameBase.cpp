/*
 * Builds the controls that metering frames share and turns clicks, entries and readings into
 * changes of the frame and its meter. The constructor makes the controls without placing them;
 * resizeEvent lays out the fixed strip and the tab pages, while the Place helpers move range and
 * period controls into a page. Handlers that touch the model look it up anew through Meter and do
 * nothing when it gives null. Range clicks and accepted periods reach the meter only after
 * ConnectRangeModeAndPeriod has run.
 */
#include "zantrax/instrument_views/EmbeddedVis.h"
#include "zantrax/instrument_views/MeterFrameBase.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "platform/Messages.h"
#include "platform/Text.h"
#include "zantrax/core/objdef.h"
#include "zantrax/instrument_views/InstrumentViewsContext.h"
#include "zantrax/instrument_views/Inputvoltage1.h"
#include "zantrax/instrument_views/VisOptionControls.h"
#include "zantrax/instruments/Instrument.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "ViewParts.h"

namespace zantrax {

namespace {

constexpr const char* kLampOnHint =
    "On/Off|Click to toggle this instrument's on or off. (SPICE simulations run faster with all "
    "the instruments off.) ";
constexpr const char* kLampOffHint =
    "Click to toggle this instrument's on or off. (SPICE simulations run faster with all the "
    "instruments off.) ";

// A hint "short|long" shows its short part as the tip and its long part in the status bar.
void SetHint(QWidget* w, const char* hint) {
  const QString text = QString::fromUtf8(hint);
  // A hint without a bar goes whole to both places, as kLampOffHint does; kLampOnHint gives the
  // tip "On/Off" and sends the rest to the status bar.
  const qsizetype bar = text.indexOf('|');
  w->setToolTip(bar < 0 ? text : text.left(bar));
  w->setStatusTip(bar < 0 ? text : text.mid(bar + 1));
}

}  // namespace

// ---- TProgressFill.

TProgressFill::TProgressFill(QWidget* parent)
    : QFrame(parent), m_fill(kBarGreen), m_captionColor(Qt::white) {
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Sunken);
}

// Out-of-range values are clamped, so 130 is stored as 100. An unchanged value returns before
// update, which saves a repaint when readings repeat.
void TProgressFill::SetPercent(int percent) {
  percent = std::clamp(percent, 0, 100);
  if (percent == m_percent) return;
  m_percent = percent;
  update();
}

void TProgressFill::SetFillColor(const QColor& color) {
  m_fill = color;
  update();
}

void TProgressFill::SetCaption(const QString& caption) {
  m_caption = caption;
  update();
}

void TProgressFill::SetCaptionColor(const QColor& color) {
  m_captionColor = color;
  update();
}

void TProgressFill::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  const QRect inside = contentsRect();
  painter.fillRect(inside, isEnabled() ? QColor(64, 64, 64) : palette().color(QPalette::Window));
  // A disabled bar is a blank area without fill or caption. The stored percent and caption stay,
  // so enabling the bar shows the last reading again.
  if (!isEnabled()) return;
  QRect filled = inside;
  // Whole-number arithmetic rounds down: an inside width of 150 at 33 percent gives 49 pixels.
  filled.setWidth(inside.width() * m_percent / 100);
  painter.fillRect(filled, m_fill);
  painter.setPen(m_captionColor);
  painter.drawText(inside, Qt::AlignCenter, m_caption);
}

// ---- TClickImage.

TClickImage::TClickImage(QWidget* parent, const char* name, const QColor& lamp) : QLabel(parent) {
  setObjectName(name);
  QPixmap image(12, 12);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QColor(32, 32, 32));
  painter.setBrush(lamp);
  // The half-pixel offset keeps the outline, one pixel wide, within the 12 by 12 image: it runs
  // from 0 to 12 instead of being cut at the edge.
  painter.drawEllipse(QRectF(0.5, 0.5, 11, 11));
  // The painter must release the pixmap before the label takes it.
  painter.end();
  setPixmap(image);
  setCursor(Qt::PointingHandCursor);
}

void TClickImage::mousePressEvent(QMouseEvent* event) {
  // A left press with a handler set ends here. Other presses, and presses without a handler, take
  // the label's normal path.
  if (event->button() == Qt::LeftButton && onClick) {
    onClick();
    return;
  }
  QLabel::mousePressEvent(event);
}

// ---- TMeterFrameBase.

TMeterFrameBase::TMeterFrameBase(QWidget* parent) : TInstrumentFrameBase(parent) {
  SpdBtnSetup = FrameButton(this, "SpdBtnSetup", "Setup", "Press to access setup options");
  SpdBtnSetup->setCheckable(true);
  ImageLEDOff = new TClickImage(this, "ImageLEDOff", QColor(40, 70, 40));
  ImageLEDOn = new TClickImage(this, "ImageLEDOn", QColor(0, 230, 0));
  SetHint(ImageLEDOn, kLampOnHint);
  SetHint(ImageLEDOff, kLampOffHint);
  // Both lamps lie on the same spot, so the one raised last is the one seen and clicked. The frame
  // starts with the lit lamp on top.
  ImageLEDOn->raise();
  ImageLEDOn->onClick = [this] { ImageLEDOnClick(); };
  ImageLEDOff->onClick = [this] { ImageLEDOffClick(); };

  LMDProgressFill = new TProgressFill(this);
  LMDProgressFill->setObjectName("LMDProgressFill");
  LabelMin = new QLabel(this);
  LabelMin->setObjectName("LabelMin");
  LabelMax = new QLabel(this);
  LabelMax->setObjectName("LabelMax");
  LabelMax->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  PageControl = new QTabWidget(this);
  PageControl->setObjectName("PageControl");

  LMDSpeedButtonAuto = FrameButton(
      this, "LMDSpeedButtonAuto", "Auto",
      "Press down to have the bar graph's maximum range automaticaly set");
  LMDSpeedButtonManual = FrameButton(this, "LMDSpeedButtonManual", "Manual");
  // The exclusive group keeps exactly one of the two range buttons down. It works by membership,
  // not by parent, so it still holds after PlaceRangeGroup moves the buttons into a box.
  auto* range = new QButtonGroup(this);
  range->setExclusive(true);
  for (QToolButton* b : {LMDSpeedButtonAuto, LMDSpeedButtonManual}) {
    b->setCheckable(true);
    range->addButton(b);
  }
  // setChecked does not emit clicked, so choosing the default this way runs no range handler.
  LMDSpeedButtonAuto->setChecked(true);

  InputVFrameMax = new TInputVFrame1(this);
  InputVFrameMin = new TInputVFrame1(this);
  for (TInputVFrame1* e : {InputVFrameMax, InputVFrameMin}) {
    // Graph limits may be zero or negative, for example a range from -5 to 5. The sample period
    // entry below does not get these permissions.
    e->m_allowZero = true;
    e->m_allowNegative = true;
  }
  InputVFrameMax->LMDEditInputV->setToolTip("Bar graph readout's maximum limit");
  InputVFrameMin->LMDEditInputV->setToolTip("Bar graph readout's minimum limit");
  InputFrameSamplePeriod = new TInputVFrame1(this);
  InputFrameSamplePeriod->setObjectName("InputFrameSamplePeriod");
  CheckBoxAuto = new QCheckBox("Auto", this);
  CheckBoxAuto->setObjectName("CheckBoxAuto");

  connect(SpdBtnSetup, &QToolButton::clicked, this, [this] { SpdBtnSetupClick(); });
  // A check box runs its handler also when the program sets it.
  connect(CheckBoxAuto, &QCheckBox::toggled, this, [this] { CheckBoxAutoClick(); });
  // A label has no click signal; eventFilter picks the title's mouse events out instead.
  LabelTitle->installEventFilter(this);
}

// Prefers the instrument attached to this frame and falls back to asking the project on display
// which instrument owns the frame. The result is null when neither way yields a TInstrument, so
// callers must test it.
TInstrument* TMeterFrameBase::Meter() const {
  if (auto* own = dynamic_cast<TInstrument*>(Instrument())) return own;
  CCircuitProject* project = ActiveProject();
  const InstrumentFrame* self = this;
  return project ? dynamic_cast<TInstrument*>(project->FindInstrumentByFrame(self)) : nullptr;
}

CCircuitProject* TMeterFrameBase::ActiveProject() { return ActiveDisplayProject(); }

// The meter's own project comes first, so a meter is not tied to another project that happens to
// be on display. Even the fallback can be null.
CCircuitProject* TMeterFrameBase::MeterProject() const {
  TInstrument* meter = Meter();
  CCircuitProject* own = meter ? meter->Project() : nullptr;
  return own ? own : ActiveProject();
}

// True means that the user has been told and the caller must drop the change. Without a project,
// or outside an active session, it returns false and shows nothing.
bool TMeterFrameBase::RefusedWhileRunning() const {
  CCircuitProject* project = MeterProject();
  if (!project || !project->IsInActiveSession()) return false;
  platform::ShowMessage(kNodesLockedMessage, "Alert");
  return true;
}

void TMeterFrameBase::ShowBar(double x, double max, double min, const QString& caption) {
  LMDProgressFill->SetCaptionColor(Qt::white);
  // kNoReading is a marker matched exactly, not a measured value. It must be caught before the
  // arithmetic below; the fill colour stays as it was.
  if (x == kNoReading) {
    LMDProgressFill->SetPercent(0);
    LMDProgressFill->SetCaption("-");
    return;
  }
  // Equal limits would divide by zero. Skipping the share is enough there, because a reading is
  // then at or beyond one limit and the tests below set the percent.
  if (max != min) {
    // With limits 0 and 10 a reading of 2.5 gives 25. With limits 0 and 1 a reading of 0.29 gives
    // 28.999999999999996, which the small addition below brings to 29 instead of 28.
    const double share = std::fabs((x - min) / (max - min)) * 100;
    // A share that is whole in decimal stays whole after the binary division.
    if (std::isfinite(share)) LMDProgressFill->SetPercent(static_cast<int>(std::floor(share + 1e-9)));
  }
  LMDProgressFill->SetCaption(caption);
  // These tests come after the share and override it at or beyond a limit. The upper limit goes
  // first, so a reading equal to both limits shows red and full.
  if (x >= max) {
    LMDProgressFill->SetFillColor(kBarRed);
    LMDProgressFill->SetPercent(100);
  } else if (x <= min) {
    LMDProgressFill->SetFillColor(kBarBlue);
    LMDProgressFill->SetPercent(0);
  } else if (x >= 0) {
    LMDProgressFill->SetFillColor(kBarGreen);
  }
}

void TMeterFrameBase::ShowRangeLabels(double max, double min, const QString& maxText,
                                      const QString& minText) {
  // Limits in the wrong order show dashes in place of numbers; equal limits still show their
  // texts.
  if (min > max) {
    LabelMin->setText("-");
    LabelMax->setText("-");
    return;
  }
  LabelMin->setText(minText);
  LabelMax->setText(maxText);
}

void TMeterFrameBase::SpdBtnSetupClick() {
  TInstrument* meter = Meter();
  if (!meter) return;
  ShowSetupOrNormalHeight(*meter, SpdBtnSetup->isChecked());
  SetHeight(meter->m_height);
}

// A click on the lit lamp switches off: the dark lamp comes to the top, where it takes the next
// click, and the disabled bar paints itself blank. ImageLEDOffClick undoes the same three steps.
void TMeterFrameBase::ImageLEDOnClick() {
  ImageLEDOff->raise();
  m_on = false;
  LMDProgressFill->setEnabled(false);
}

void TMeterFrameBase::ImageLEDOffClick() {
  ImageLEDOn->raise();
  m_on = true;
  LMDProgressFill->setEnabled(true);
}

// With automatic period the entry is locked and shows the project's period. Switching back to
// manual only unlocks it, so the number last shown stays as the starting point.
void TMeterFrameBase::CheckBoxAutoClick() {
  TInstrument* meter = Meter();
  if (!meter) return;
  meter->m_isAutoPeriod = CheckBoxAuto->isChecked();
  InputFrameSamplePeriod->SetReadOnly(meter->m_isAutoPeriod);
  if (meter->m_isAutoPeriod)
    if (CCircuitProject* project = MeterProject())
      InputFrameSamplePeriod->SetValue(project->m_samplePeriod);
}

// Either sign of a collapsed frame is enough to pass true: a small height on screen or the meter's
// own state.
void TMeterFrameBase::LabelTitleDblClick() {
  TInstrument* meter = Meter();
  if (!meter) return;
  // A collapsed frame is higher than the designed 20 pixels at a display scale above 1.
  ExpandOrCollapse(height() <= CollapsedAtMost() || meter->IsCollapsed());
}

// Stores the mode in the meter and locks the limit entries in Auto, where the limits come from the
// meter's measured range.
void TMeterFrameBase::RangeModeClick() {
  TInstrument* meter = Meter();
  if (!meter) return;
  meter->m_autoScale = LMDSpeedButtonAuto->isChecked();
  InputVFrameMax->SetReadOnly(meter->m_autoScale);
  InputVFrameMin->SetReadOnly(meter->m_autoScale);
  if (meter->m_autoScale) {
    // Before the meter has a window of some length there is no range to show, so the present
    // limits stay.
    if (meter->m_window.Length() > 0) ShowLimits(meter->m_range.max, meter->m_range.min);
    return;
  }
  // In Manual the entries' present values become the limits at once, without waiting for them to
  // be accepted again.
  m_shownMax = InputVFrameMax->m_value;
  m_shownMin = InputVFrameMin->m_value;
  ShowLimits(m_shownMax, m_shownMin);
}

// The constructor does not do this, so a frame must call it to get these handlers. Call it once: a
// second call would make each click run RangeModeClick twice.
void TMeterFrameBase::ConnectRangeModeAndPeriod() {
  for (QToolButton* b : {LMDSpeedButtonAuto, LMDSpeedButtonManual})
    connect(b, &QToolButton::clicked, this, [this] { RangeModeClick(); });
  InputFrameSamplePeriod->OnAccepted = [this] { SamplePeriodAccepted(); };
}

void TMeterFrameBase::SamplePeriodAccepted() {
  TInstrument* meter = Meter();
  // m_inEntry breaks a loop: if SetSamplePeriod leads to the entry being accepted again, the inner
  // call returns here.
  if (m_inEntry || !meter) return;
  m_inEntry = true;
  meter->SetSamplePeriod(InputFrameSamplePeriod->m_value);
  m_inEntry = false;
}

void TMeterFrameBase::Put(QWidget* control, QWidget* page, int x, int y, int width, int height) {
  // Changing the parent resets the position and hides the widget, so the geometry is set
  // afterwards and a control already on the right page is left alone.
  if (control->parentWidget() != page) control->setParent(page);
  control->setGeometry(x, y, width, height);
}

QWidget* TMeterFrameBase::AddPage(const char* name, const char* caption) {
  // Created without a parent because addTab makes the tab widget its owner.
  auto* page = new QWidget;
  page->setObjectName(name);
  PageControl->addTab(page, caption);
  return page;
}

QToolButton* TMeterFrameBase::HelpButton(QWidget* parent, const char* name) {
  return FrameButton(parent, name, "?", kQuickHelpHint);
}

// Measures against the button's present width, so the button must have its final geometry first.
void TMeterFrameBase::FitCaption(QToolButton* button) {
  QFont font = button->font();
  const int room = button->width() - 6;
  // Steps down half a point at a time until the text fits or the size reaches 6 points. A font
  // sized in pixels reports -1 here and is left unchanged.
  while (font.pointSizeF() > 6 &&
         QFontMetrics(font).horizontalAdvance(button->text()) > room)
    font.setPointSizeF(font.pointSizeF() - 0.5);
  button->setFont(font);
}

void TMeterFrameBase::FitRadioGroup(VisRadioGroup& group) {
  QGroupBox* box = group.Box();
  auto fits = [&group] {
    // The layout must be renewed before measuring, since the button widths compared below depend
    // on it.
    group.Relayout();
    for (QAbstractButton* b : group.Buttons()->buttons()) {
      const QStyle* style = b->style();
      // The room needed is the indicator, its gap, the text and 4 spare pixels.
      const int need = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, b) +
                       style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, b) +
                       QFontMetrics(b->font()).horizontalAdvance(b->text()) + 4;
      if (need > b->width()) return false;
    }
    return true;
  };
  QFont font = box->font();
  // fits stands first so that the layout is renewed after the last font change too. From 8 points
  // the box can go to 7.5 and 7, is laid out once more, and stops there even if a text is still
  // too wide.
  while (!fits() && font.pointSizeF() > 7.0) {
    font.setPointSizeF(font.pointSizeF() - 0.5);
    box->setFont(font);
  }
}

QComboBox* TMeterFrameBase::List(QWidget* parent, const char* name, const char* hint) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->setToolTip(hint);
  return box;
}

QComboBox* TMeterFrameBase::NodeList(QWidget* parent, const char* name) {
  return List(parent, name, "Select node from drop-down list");
}

QLabel* TMeterFrameBase::Caption(QWidget* parent, const char* name, const char* text, int x,
                                 int y, int width, int height) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setObjectName(name);
  label->setGeometry(x, y, width, height);
  return label;
}

// Moves the range controls made by the constructor into a new box on the page. The help button is
// returned unconnected, so the caller can give it its text.
QToolButton* TMeterFrameBase::PlaceRangeGroup(QWidget* page, int x, int y) {
  auto* range = new QGroupBox("Graph Range", page);
  range->setObjectName("GroupBoxRange");
  range->setGeometry(x, y, 258, 82);
  Put(LMDSpeedButtonAuto, range, 8, 14, 50, 17);
  Put(LMDSpeedButtonManual, range, 60, 14, 56, 17);
  QToolButton* help = HelpButton(range, "LMDSpdBtnRange");
  Put(help, range, 232, 12, 20, 20);
  Put(InputVFrameMax, range, 40, 32, 214, 24);
  // The buddy makes the marked letter a shortcut: Alt+X moves the focus to the maximum entry.
  Caption(range, "LabelRangeMax", "Ma&x", 8, 36, 30)->setBuddy(InputVFrameMax->LMDEditInputV);
  Put(InputVFrameMin, range, 40, 57, 214, 24);
  Caption(range, "LabelRangeMin", "Mi&n", 8, 61, 30)->setBuddy(InputVFrameMin->LMDEditInputV);
  return help;
}

// Takes two rows below y: at y 100 the check box starts at 100 and the entry covers 117 to 141.
QToolButton* TMeterFrameBase::PlaceSamplePeriod(QWidget* page, int y, const char* helpName) {
  Caption(page, "LabelSamplePeriod", "Sample Period", 4, y, 92);
  Put(CheckBoxAuto, page, 100, y, 70, 16);
  Put(InputFrameSamplePeriod, page, 40, y + 17, 206, 24);
  QToolButton* help = HelpButton(page, helpName);
  Put(help, page, 248, y + 19, 20, 20);
  return help;
}

void TMeterFrameBase::FillPinList(QComboBox* box, CCircuitProject* project, const CString& part,
                                  bool lowerCase) {
  // Cleared before the checks, so a missing project or part leaves an empty list and not the pins
  // of the previous part.
  box->clear();
  if (!project || part.empty()) return;
  CStringArray first, second;
  project->GetPartPinNames(part, first, second);
  // The two name lists are read in parallel, up to the end of the shorter one. Names "1" and "A"
  // make "1", a tab and "A"; equal names appear once.
  for (int i = 0; i < first.GetSize() && i < second.GetSize(); ++i) {
    std::string item(first[i]);
    if (first[i] != second[i]) item += "\t" + std::string(second[i]);
    // Lower case affects only the shown text. The item data keeps the original spelling, so that
    // is what a lookup by pin name should use.
    box->addItem(QString::fromStdString(lowerCase ? platform::AsciiLower(item) : item),
                 QString::fromStdString(item));
  }
}

// Handlers are added, not replaced: registering a box twice runs both handlers on one focus.
void TMeterFrameBase::OnFocusIn(QComboBox* box, std::function<void()> handler) {
  box->installEventFilter(this);
  m_focusHandlers.emplace_back(box, std::move(handler));
}

void TMeterFrameBase::resizeEvent(QResizeEvent* event) {
  TInstrumentFrameBase::resizeEvent(event);
  const int w = width();
  LabelTitle->resize(w - 66, LabelTitle->height());
  ImageLEDOn->setGeometry(w - 60, 1, 12, 12);
  ImageLEDOff->setGeometry(w - 60, 1, 12, 12);
  SpdBtnSetup->setGeometry(2, 17, 38, 15);
  // The reset button is optional; frames without one leave the pointer null.
  if (m_resetButton) m_resetButton->setGeometry(42, 17, 38, 15);
  LMDProgressFill->setGeometry(m_barLeft, 17, w - m_barLeft - 4, 15);
  LabelMin->setGeometry(m_barLeft, 32, 100, 13);
  LabelMax->setGeometry(w - 104, 32, 100, 13);
  // The pages take what is left under the strip, 151 pixels at a height of 200. The limit at 0
  // matters when the frame is collapsed below 49.
  PageControl->setGeometry(2, 47, w - 4, std::max(0, height() - 49));
}

// Watches without consuming: handled events still go on to the base class. Qt sends a press before
// a double click, so LabelTitleClick runs ahead of LabelTitleDblClick.
bool TMeterFrameBase::eventFilter(QObject* watched, QEvent* event) {
  if (watched == LabelTitle) {
    if (event->type() == QEvent::MouseButtonDblClick)
      LabelTitleDblClick();
    else if (event->type() == QEvent::MouseButtonPress)
      LabelTitleClick();
  } else if (event->type() == QEvent::FocusIn &&
             // Back from the list's own drop-down, whose choice is being taken: a refill now
             // would lose it.
             static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
    for (auto& [box, handler] : m_focusHandlers)
      if (watched == box && handler) handler();
  }
  return TInstrumentFrameBase::eventFilter(watched, event);
}

}  // namespace zantrax
