/*
 * Draws a preview of a source's transient waveform and runs the page that edits the waveform, the
 * part title and the DC value. Parameter values, kind switches and corner texts go into working_
 * as soon as they are accepted, while the title and the DC text reach the edit record only in
 * TakeContents. ShowSelected is the hub: it picks the editor for the selected row, records it in
 * input_ and redraws. CheckContents has to run before TakeContents, since it commits the value
 * still being typed and checks the texts.
 */
#include "skemora/CSrcPg3.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QKeyEvent>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <charconv>
#include <algorithm>
#include <cmath>

#include "DialogParts.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "skemora/CircuitExpressions.h"
#include "skemora/EngineeringNumbers.h"
#include "skemora/ModelDialogs.h"

namespace skemora {

using dialog_parts::Q;
using dialog_parts::S;

namespace {

// PositionOfRow counts only table entries with this flag, so an entry without it gets no row in
// the parameter list.
constexpr std::uint32_t kSet = 0x2000;

// In kind-code order.
constexpr const char* kKindLabels[6] = {"Constant", "Sinusoidal",          "Exponential",
                                        "Pulse",    "Single-Frequency FM", "Piece-wise Linear"};
// Object names of the radio buttons. The index is the button's id and the kind code at once, so
// both arrays must keep the order of the codes.
constexpr const char* kKindNames[6] = {"constant", "sinusoidal", "exponential",
                                       "pulse",    "sffm",       "pwl"};

// What the corner text label shows of a long text.
constexpr int kCornerShown = 1000;

// The preview's frame inside its widget: room on the left for the extremes' labels and above
// for the time labels; 400 pixels across for the span, the range over 100 in the middle.
constexpr int kFrameLeft = 100;
constexpr int kFrameTop = 22;
constexpr int kFrameWidth = 420;
constexpr int kFrameHeight = 130;
constexpr int kSpanPixels = 400;
constexpr int kRangePixels = 100;

// The limit and the length kept are separate. With 100 and 25, a text of 100 characters stays
// whole, while one of 101 becomes its first 25 and "...".
std::string Cut(const std::string& text, std::size_t over, std::size_t keep) {
  return text.size() > over ? text.substr(0, keep) + "..." : text;
}

// A number in the "%8.3e" form with the control's three exponent digits.
QString Label(double v) { return Q(platform::FormatW("%8.3e", v)); }

// Null when the source has no such waveform, which the callers test. A result does not mean that
// this kind is the selected one; IsPiecewiseLinear answers that.
CTranPWL* PiecewiseLinearOf(const CSourceBehavior& source) {
  return dynamic_cast<CTranPWL*>(source.GetTransientOfKind(CTransient::kPiecewiseLinear));
}

}  // namespace

// ---- The preview ----------------------------------------------------------------------------

WaveformPreview::WaveformPreview(QWidget* parent) : QWidget(parent) {
  setObjectName("preview");
  setMinimumSize(sizeHint());
}

QSize WaveformPreview::sizeHint() const {
  // 100 + 420 + 10 = 530 pixels wide and 22 + 130 + 6 = 158 high, which the constructor also sets
  // as the minimum.
  return {kFrameLeft + kFrameWidth + 10, kFrameTop + kFrameHeight + 6};
}

// Keeps the pointer, not a copy, so the waveform must outlive its use here or be replaced first.
// Passing the same pointer again still schedules a repaint, which Redraw relies on after a value
// has changed.
void WaveformPreview::SetWaveform(const CTransient* waveform) {
  waveform_ = waveform;
  update();
}

QRect WaveformPreview::Frame() const { return {kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight}; }

namespace {

// A pixel offset as an int: one past any screen is held at a limit, one that is no number is 0.
int Pixels(double offset) {
  // Converting a double outside the range of int is undefined, so the offset is clamped to 1048576
  // either way before the cast.
  constexpr double kLimit = 1 << 20;
  return std::isfinite(offset) ? static_cast<int>(std::clamp(offset, -kLimit, kLimit)) : 0;
}

// Maps time and value to pixels. For values from 0 to 5 in the frame above, vertical is 100 / 5 =
// 20, middleValue 2.5 and middle 22 + 65 = 87, so Y(5) is 37 and Y(0) is 137. Y subtracts because
// pixel rows count downwards.
struct Scales {
  double span = 0, horizontal = 0, vertical = 0, middleValue = 0;
  int x0 = 0, middle = 0;
  bool drawable = false;
  int Y(double v) const { return middle - Pixels((v - middleValue) * vertical); }
  int X(double t) const { return x0 + Pixels(t * horizontal); }
};

Scales ScalesOf(const CTransient& w, const QRect& frame) {
  Scales s;
  s.x0 = frame.left();
  s.middle = frame.top() + frame.height() / 2;
  s.span = w.GetTimeSpan();
  // A span of zero gives an infinite scale here. That does no harm as long as callers test
  // drawable before they use the scales.
  s.horizontal = kSpanPixels / s.span;
  const double range = w.GetMaxValue() - w.GetMinValue();
  s.middleValue = w.GetMinValue() + range / 2;
  // A flat waveform has no range to divide by. Any finite scale does then, because each value
  // equals middleValue and lands on the middle line.
  s.vertical = range > 0 ? kRangePixels / range : kRangePixels;
  // A zero span or a zero divisor in the waveform's parameters gives no line to draw.
  s.drawable = s.span > 0 && std::isfinite(s.horizontal) && std::isfinite(s.vertical) &&
               std::isfinite(s.middleValue);
  return s;
}

}  // namespace

QVector<QPoint> WaveformPreview::Points() const {
  QVector<QPoint> points;
  if (!waveform_) return points;
  const Scales s = ScalesOf(*waveform_, Frame());
  if (!s.drawable) return points;
  // 0.0025 of the span is 1/400, so each step moves one pixel across the 400. A span of 2 gives
  // steps of 0.005 at 200 pixels per second.
  const double step = s.span * 0.0025;
  // Corners that are no numbers give values that are none either: no line.
  const double first = waveform_->ValueAt(0);
  if (!std::isfinite(first)) return points;
  points.append({s.x0, s.Y(first)});
  for (double t = step; t < s.span; t += step) {
    const double v = waveform_->ValueAt(t);
    // The line ends at the first value that is no number, and the points before it are still
    // drawn.
    if (!std::isfinite(v)) break;
    points.append({s.X(t), s.Y(v)});
  }
  return points;
}

// The order is fixed: start, span, smallest, largest. paintEvent picks the labels by index, and
// returns before that when there is no waveform and the list is empty.
QStringList WaveformPreview::Labels() const {
  if (!waveform_) return {};
  return {"0", Label(waveform_->GetTimeSpan()), Label(waveform_->GetMinValue()),
          Label(waveform_->GetMaxValue())};
}

void WaveformPreview::paintEvent(QPaintEvent*) {
  ++paints_;
  QPainter painter(this);
  const QRect frame = Frame();
  painter.fillRect(frame, palette().base());
  painter.setPen(palette().mid().color());
  painter.drawRect(frame.adjusted(0, 0, -1, -1));
  if (!waveform_) return;
  // Has to come before the scales, the points and the labels, so that all three read the waveform
  // in the same state. The cast is needed because the preview holds a pointer to const.
  const_cast<CTransient*>(waveform_)->RefreshValues();
  const Scales s = ScalesOf(*waveform_, frame);
  const QVector<QPoint> points = Points();
  painter.setPen(QPen(Qt::black, 1));
  // A line needs two points; an empty or single-point list leaves the frame blank.
  if (points.size() > 1) painter.drawPolyline(points.data(), static_cast<int>(points.size()));
  QFont font = this->font();
  font.setPointSize(10);
  painter.setFont(font);
  const QStringList labels = Labels();
  const int ascent = painter.fontMetrics().ascent();
  // Texts stand with their top-left corner at the points (the baseline one ascent lower).
  const auto text = [&](int x, int y, const QString& t) { painter.drawText(x, y + ascent, t); };
  // 19 pixels above the frame, which puts the text's top at 3 of the 22 pixels kept free there.
  text(frame.left(), frame.top() - 15 - 4, labels[0]);
  if (s.drawable) {
    // Walks in the same steps as Points, to the first one at or past the span. That is about 400
    // pixels from the left, at x = 500, while the frame's right edge is 519. A label 60 pixels
    // wide would run past it, so it starts at 459 instead.
    double tEnd = s.span * 0.0025;
    while (tEnd < s.span) tEnd += s.span * 0.0025;
    const QString span = labels[1].trimmed();
    const int width = painter.fontMetrics().horizontalAdvance(span);
    // The span's label ends at the frame's right edge rather than running past it.
    text(std::min(s.X(tEnd), frame.right() - width), frame.top() - 15 - 4, span);
    // Raised by 7 pixels so that the text stands roughly centred on its level. For values from 0
    // to 5 the labels start at y = 130 and y = 30.
    text(10, s.Y(waveform_->GetMinValue()) - 7, labels[2].trimmed());
    text(10, s.Y(waveform_->GetMaxValue()) - 7, labels[3].trimmed());
  }
}

// ---- The page -------------------------------------------------------------------------------

CSrcPg3::CSrcPg3(SourceSheetEdit& edit, QWidget* parent)
    : QWidget(parent), edit_(edit), working_(*edit.working) {
  // The initialisers have already dereferenced edit.working, so this page, unlike the small-signal
  // page, must not be made without a working source.
  setObjectName("transientPage");
  // LoadCornerFile gets its path only through this function. The file dialog returns an empty
  // string on cancel, which is taken as no file.
  chooseFile = [this] {
    return QFileDialog::getOpenFileName(this, "Load From File", QString(),
                                        "text files (*.txt);;All Files (*)", nullptr,
                                        QFileDialog::ReadOnly);
  };
  // Remembered even if another kind is selected, so that CheckContents can tell whether the corner
  // text was changed during this session.
  if (const CTranPWL* pwl = PiecewiseLinearOf(working_)) cornerAtStart_ = pwl->GetCornerText();

  auto* layout = new QVBoxLayout(this);
  auto* titleForm = new QFormLayout;
  partTitle_ = new QLineEdit(Q(edit.partTitle));
  partTitle_->setObjectName("partTitle");
  titleForm->addRow("Part Title", partTitle_);
  layout->addLayout(titleForm);

  auto* kindGroup = new QGroupBox("Transient Waveform");
  auto* kindGrid = new QGridLayout(kindGroup);
  kinds_ = new QButtonGroup(this);
  for (int k = 0; k < 6; ++k) {
    auto* button = new QRadioButton(kKindLabels[k]);
    button->setObjectName(kKindNames[k]);
    // With the kind code as the id, the id from idClicked can go straight to SwitchKind, and
    // button(kind) finds the button again.
    kinds_->addButton(button, k);
    kindGrid->addWidget(button, k / 3, k % 3);
  }
  layout->addWidget(kindGroup);

  list_ = new QTreeWidget;
  list_->setObjectName("parameters");
  list_->setColumnCount(3);
  list_->setHeaderLabels({"Parameter", "Description", "Value"});
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->header()->setStretchLastSection(true);
  list_->setMinimumHeight(list_->fontMetrics().height() * 10);
  layout->addWidget(list_, 1);

  // The selected parameter; under it either its value or, for the piecewise linear kind, the
  // corner text with its two buttons, in one place so the page keeps its size.
  auto* selected = new QGridLayout;
  keyword_ = new QLabel;
  keyword_->setObjectName("keyword");
  description_ = new QLabel;
  description_->setObjectName("description");
  description_->setWordWrap(true);
  selected->addWidget(new QLabel("Parameter :"), 0, 0);
  selected->addWidget(keyword_, 0, 1);
  selected->addWidget(new QLabel("Description :"), 0, 2);
  selected->addWidget(description_, 0, 3);
  selected->setColumnStretch(1, 1);
  selected->setColumnStretch(3, 3);
  layout->addLayout(selected);

  // ShowSelected chooses by index: 0 is the value page and 1 the corner page, in the order they
  // are added below.
  editors_ = new QStackedWidget;
  auto* valuePage = new QWidget;
  auto* valueRow = new QHBoxLayout(valuePage);
  valueRow->setContentsMargins(0, 0, 0, 0);
  value_ = new QLineEdit;
  value_->setObjectName("value");
  // Enter takes the value as "&Accept New Value" does rather than closing the sheet.
  value_->installEventFilter(this);
  flag_ = new QComboBox;
  flag_->setObjectName("flag");
  // Editable so that it can show a stored text that is not in its list, such as the "x" of a value
  // not given.
  flag_->setEditable(true);
  flag_->addItems({"TRUE", "FALSE"});
  flag_->hide();
  actual_ = new QLabel;
  actual_->setObjectName("actualValue");
  accept_ = new QPushButton("&Accept New Value");
  accept_->setObjectName("acceptValue");
  // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
  // one of them.
  accept_->setAutoDefault(false);
  valueRow->addWidget(new QLabel("Value"));
  valueRow->addWidget(value_, 2);
  valueRow->addWidget(flag_, 2);
  valueRow->addSpacing(12);
  valueRow->addWidget(new QLabel("Actual Value :"));
  valueRow->addWidget(actual_, 1);
  valueRow->addWidget(accept_);
  editors_->addWidget(valuePage);

  auto* cornerPage = new QWidget;
  auto* cornerRow = new QHBoxLayout(cornerPage);
  cornerRow->setContentsMargins(0, 0, 0, 0);
  loadFile_ = new QPushButton("Load From File...");
  loadFile_->setObjectName("loadFromFile");
  loadFile_->setAutoDefault(false);
  editTable_ = new QPushButton("Edit Table...");
  editTable_->setObjectName("editTable");
  editTable_->setAutoDefault(false);
  corner_ = new QLabel;
  corner_->setObjectName("cornerText");
  corner_->setWordWrap(true);
  // The text may come from any file, so it must not be taken for rich text.
  corner_->setTextFormat(Qt::PlainText);
  corner_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  corner_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // A long corner text scrolls in a box of its own height.
  auto* cornerBox = new QScrollArea;
  cornerBox->setWidget(corner_);
  cornerBox->setWidgetResizable(true);
  cornerBox->setFixedHeight(2 * loadFile_->sizeHint().height() + 6);
  auto* cornerButtons = new QVBoxLayout;
  cornerButtons->addWidget(loadFile_);
  cornerButtons->addWidget(editTable_);
  cornerRow->addLayout(cornerButtons);
  cornerRow->addWidget(cornerBox, 1);
  editors_->addWidget(cornerPage);
  layout->addWidget(editors_);

  preview_ = new WaveformPreview;
  preview_->setToolTip(
      "The waveform from time 0 to the time at the top right (seconds); its smallest and largest "
      "values at the left");
  layout->addWidget(preview_, 0, Qt::AlignHCenter);

  auto* dcGroup = new QGroupBox("DC Value");
  auto* dcGrid = new QGridLayout(dcGroup);
  dc_ = new QLineEdit(Q(edit.dcText));
  dc_->setObjectName("dcValue");
  dc_->setMaxLength(kMaxDcText);
  dcUnit_ = new QLabel(working_.IsVoltageSource() ? "V" : "A");
  dcUnit_->setObjectName("dcUnit");
  override_ = new QCheckBox("Override Transient Initial Value");
  override_->setObjectName("overrideDC");
  overrideHelp_ = new QPushButton("?");
  overrideHelp_->setObjectName("overrideHelp");
  overrideHelp_->setAutoDefault(false);
  overrideHelp_->setFixedWidth(overrideHelp_->fontMetrics().horizontalAdvance("?") + 20);
  dcActual_ = new QLabel;
  dcActual_->setObjectName("dcActual");
  actualHelp_ = new QPushButton("?");
  actualHelp_->setObjectName("actualHelp");
  actualHelp_->setAutoDefault(false);
  actualHelp_->setFixedWidth(overrideHelp_->width());
  dcGrid->addWidget(dc_, 0, 0);
  dcGrid->addWidget(dcUnit_, 0, 1);
  dcGrid->addWidget(override_, 0, 2);
  dcGrid->addWidget(overrideHelp_, 0, 3);
  dcGrid->addWidget(new QLabel("Actual value to be used in DC test"), 1, 0, 1, 2);
  dcGrid->addWidget(dcActual_, 1, 2);
  dcGrid->addWidget(actualHelp_, 1, 3);
  dcGrid->setColumnStretch(2, 1);
  layout->addWidget(dcGroup);

  // What the page starts with.
  dcAtStart_ = dc_->text();
  override_->setChecked(edit.overrideDC);
  working_.overrideDC = edit.overrideDC ? 1 : 0;
  // The lookup gives null for a kind without a button, and then no button is checked.
  if (QAbstractButton* b = kinds_->button(working_.GetTransient()->GetKind())) b->setChecked(true);
  FillList();
  RefreshDcActual();
  preview_->SetWaveform(working_.GetTransient());
  ShowSelected();

  // Connected after the first fill, so that setting the override box and building the list above
  // run none of these handlers.
  connect(list_, &QTreeWidget::currentItemChanged, this, [this] { ShowSelected(); });
  // Fires when the field loses the focus. A refused text brings no message at that point; it stays
  // in the field until "&Accept New Value" or CheckContents reports it.
  connect(value_, &QLineEdit::editingFinished, this, [this] { CommitValue(false); });
  connect(accept_, &QPushButton::clicked, this, [this] { AcceptNewValue(); });
  connect(kinds_, &QButtonGroup::idClicked, this, [this](int kind) { SwitchKind(kind); });
  connect(loadFile_, &QPushButton::clicked, this, [this] { LoadCornerFile(); });
  connect(editTable_, &QPushButton::clicked, this, [this] { EditCornerTable(); });
  connect(dc_, &QLineEdit::editingFinished, this, [this] { RefreshDcActual(); });
  connect(override_, &QCheckBox::toggled, this, [this](bool on) {
    working_.overrideDC = on ? 1 : 0;
    RefreshDcActual();
  });
  connect(overrideHelp_, &QPushButton::clicked, this,
          [this] { platform::ShowMessage(kOverrideHelp, edit_.caption); });
  connect(actualHelp_, &QPushButton::clicked, this,
          [this] { platform::ShowMessage(kActualHelp, edit_.caption); });
}

bool CSrcPg3::eventFilter(QObject* watched, QEvent* event) {
  if (watched == value_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      AcceptNewValue();
      // The key stops here, so the line edit never sees it. AcceptNewValue commits the value
      // itself.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

QRadioButton* CSrcPg3::KindButton(int kind) const {
  return qobject_cast<QRadioButton*>(kinds_->button(kind));
}

bool CSrcPg3::IsPiecewiseLinear() const {
  return working_.GetTransient()->GetKind() == CTransient::kPiecewiseLinear;
}

void CSrcPg3::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Later shows keep the row the user had selected.
  if (shown_) return;
  shown_ = true;
  if (list_->topLevelItemCount() > 0) list_->setCurrentItem(list_->topLevelItem(0));
  ShowSelected();
  if (input_) input_->setFocus();
}

// Turns a list row into a table index by counting flagged entries. If entries 0, 2 and 3 are
// flagged, row 1 passes entry 0, skips entry 1 and returns 2. The result is -1 without a table,
// for a negative row and past the last row, which is how FillList knows where to stop.
int CSrcPg3::PositionOfRow(int row) const {
  const TransientTable* table = working_.GetTransient()->GetTable();
  if (!table || row < 0) return -1;
  for (std::size_t i = 0; i < table->entries.size(); ++i)
    if ((table->entries[i].flags & kSet) && row-- == 0) return static_cast<int>(i);
  return -1;
}

// The position must be a valid index into the current waveform's table; it is not checked here. A
// value not given reads "x", the same text that ShowSelected puts in the field and CommitValue
// compares with.
QStringList CSrcPg3::RowTexts(int position) const {
  const CTransient* w = working_.GetTransient();
  const TransientParam& entry = w->GetTable()->entries[static_cast<std::size_t>(position)];
  const CValue* v = w->GetValue(position);
  const std::string value = v && v->IsGiven() ? Cut(v->GetText(), 100, 25) : std::string("x");
  return {Q(std::string(entry.keyword)), Q(Cut(std::string(entry.description), 30, 25)),
          Q(value)};
}

void CSrcPg3::FillList() {
  // Clearing the list changes its current item, which would run ShowSelected on a half-built list.
  // The callers call ShowSelected themselves afterwards.
  list_->blockSignals(true);
  list_->clear();
  for (int row = 0;; ++row) {
    const int position = PositionOfRow(row);
    if (position < 0) break;
    auto* item = new QTreeWidgetItem(RowTexts(position));
    // The column may show a shortened description, so the tooltip carries the whole one.
    item->setToolTip(1, Q(std::string(
                            working_.GetTransient()->GetTable()->entries[position].description)));
    list_->addTopLevelItem(item);
  }
  for (int c = 0; c < 2; ++c) list_->resizeColumnToContents(c);
  list_->blockSignals(false);
}

// Brings the editors in line with the selected row. No selection gives row -1, then position -1
// and a null entry, which clears the texts instead of reading the table.
void CSrcPg3::ShowSelected() {
  const CTransient* w = working_.GetTransient();
  const int row = list_->currentItem() ? list_->indexOfTopLevelItem(list_->currentItem()) : -1;
  const int position = PositionOfRow(row);
  const TransientParam* entry =
      position >= 0 ? &w->GetTable()->entries[static_cast<std::size_t>(position)] : nullptr;
  keyword_->setText(entry ? Q(std::string(entry->keyword)) : QString());
  description_->setText(entry ? Q(std::string(entry->description)) : QString());
  // The corner page is shown whichever row is selected. A null input_ tells the callers that there
  // is no field to focus.
  if (IsPiecewiseLinear()) {
    editors_->setCurrentIndex(1);
    value_->hide();
    flag_->hide();
    accept_->hide();
    actual_->clear();
    loadFile_->show();
    editTable_->show();
    corner_->show();
    ShowCornerText();
    input_ = nullptr;
    Redraw();
    return;
  }
  editors_->setCurrentIndex(0);
  loadFile_->hide();
  editTable_->hide();
  corner_->hide();
  flag_->hide();
  const CValue* v = position >= 0 ? w->GetValue(position) : nullptr;
  // No row is selected or the waveform has no value at this position, so there is nothing to edit.
  if (!v) {
    value_->clear();
    actual_->clear();
    value_->hide();
    accept_->hide();
    input_ = nullptr;
    Redraw();
    return;
  }
  accept_->show();
  const std::string text = v->IsGiven() ? v->GetText() : std::string("x");
  // Only the low byte is compared with the type codes; the higher bits of the type are ignored
  // here.
  const int type = v->GetType() & 0xFF;
  if (type == kTypeFlag) {
    value_->hide();
    flag_->show();
    flag_->setCurrentText(Q(text));
    // Only the first letter counts: "true" shows T, "False" shows F and "on" shows "?". A
    // lower-case "x" marks a value not given, a capital one a given text that starts with x.
    const char first = text.empty() ? 'x' : platform::AsciiLower(text[0]);
    actual_->setText(!v->IsGiven()  ? "x"
                     : first == 't' ? "T"
                     : first == 'f' ? "F"
                     : first == 'x' ? "X"
                                    : "?");
    flag_->lineEdit()->selectAll();
    input_ = flag_;
  } else {
    value_->show();
    value_->setText(Q(text));
    if (!v->IsGiven()) {
      actual_->setText("x");
    } else if (type != kTypeInteger && type != kTypeReal) {
      actual_->setText(Q(text));
    } else if (ReadNumberText(text) == NumberText::kNumber) {
      // The number as the control reads it: 4.7k is 47E-1K.
      actual_->setText(Q(FormatParsedNumber(ParseSpiceNumber(text))));
    } else {
      // A formula shows its value over the circuit's parameters.
      actual_->setText(Q(EvaluateCircuitText(text, edit_.document)));
    }
    value_->selectAll();
    input_ = value_;
  }
  Redraw();
}

// Returns false only for a refused text. Having nothing to take, or a text that has not changed,
// counts as success, so callers can go on.
bool CSrcPg3::CommitValue(bool report) {
  if (IsPiecewiseLinear() || !list_->currentItem()) return true;
  const int row = list_->indexOfTopLevelItem(list_->currentItem());
  const int position = PositionOfRow(row);
  CValue* v = working_.GetTransient()->GetValue(position);
  if (!v || input_ != value_) return true;
  const std::string text(platform::TrimLeft(S(value_->text())));
  // An untouched "x" ends here. Without this test it would be stored as if the user had given a
  // value.
  if (text == (v->IsGiven() ? v->GetText() : std::string("x"))) return true;
  const std::string keyword(working_.GetTransient()->GetTable()->entries[position].keyword);
  // Checked before SetText, so a refused text never reaches the working source. It stays in the
  // field for the user to correct.
  const std::string problem = NumberFieldProblem(keyword, text, edit_.document, false);
  if (!problem.empty()) {
    if (report) {
      platform::Alert(problem);
      value_->setFocus();
      value_->selectAll();
    }
    return false;
  }
  // From here the row's texts, the DC value and, through ShowSelected, the preview are all read
  // again from the changed waveform.
  v->SetText(text);
  const QStringList texts = RowTexts(position);
  for (int c = 0; c < 3; ++c) list_->currentItem()->setText(c, texts[c]);
  RefreshDcActual();
  ShowSelected();
  return true;
}

void CSrcPg3::AcceptNewValue() {
  if (IsPiecewiseLinear()) return;
  // A refused value keeps the selection on its row, with the message already shown.
  if (!CommitValue(true)) return;
  RefreshDcActual();
  const int rows = list_->topLevelItemCount();
  if (rows == 0) return;
  const int row = list_->currentItem() ? list_->indexOfTopLevelItem(list_->currentItem()) : -1;
  // Moves on and wraps round: with three rows, row 2 is followed by row 0. With nothing selected,
  // row is -1 and the first row is taken.
  list_->setCurrentItem(list_->topLevelItem(row + 1 < rows ? row + 1 : 0));
  // Called directly because a list with a single row keeps its current item, and then no change
  // signal comes.
  ShowSelected();
  if (input_) input_->setFocus();
}

void CSrcPg3::SwitchKind(int kind) {
  // idClicked comes for a click on the button already checked too. Constant and exponential ignore
  // that, while the other kinds are selected again and the list is rebuilt.
  const int current = working_.GetTransient()->GetKind();
  if ((kind == CTransient::kConstant || kind == CTransient::kExponential) && kind == current)
    return;
  // Must come first, because the list, the preview and the DC value below all read the waveform
  // that is current after it.
  working_.SelectTransient(kind);
  FillList();
  if (list_->topLevelItemCount() > 0) list_->setCurrentItem(list_->topLevelItem(0));
  preview_->SetWaveform(working_.GetTransient());
  ShowSelected();
  RefreshDcActual();
}

void CSrcPg3::RefreshDcActual() {
  // With the override on, the DC text is shown as typed, without being evaluated. Otherwise the
  // text comes from the working source's value at time zero.
  dcActual_->setText(override_->isChecked() ? dc_->text() : Q(working_.ValueAtZeroText()));
}

void CSrcPg3::ShowCornerText() {
  const CTranPWL* pwl = PiecewiseLinearOf(working_);
  const CValue* v = pwl ? pwl->GetValue(0) : nullptr;
  // Only the label is cut to 1000 characters; the waveform keeps the whole text.
  corner_->setText(v && v->IsGiven() ? Q(v->GetText().substr(0, kCornerShown)) : "x");
}

void CSrcPg3::SetCornerText(const std::string& text) {
  CTranPWL* pwl = PiecewiseLinearOf(working_);
  if (!pwl) return;
  // The waveform takes the text first, because the row, the label, the DC value and the preview
  // are all refreshed from it.
  pwl->SetCornerText(text);
  const QStringList texts = RowTexts(0);
  if (IsPiecewiseLinear() && list_->topLevelItem(0))
    for (int c = 0; c < 3; ++c) list_->topLevelItem(0)->setText(c, texts[c]);
  ShowCornerText();
  RefreshDcActual();
  Redraw();
}

void CSrcPg3::LoadCornerFile() {
  const QString path = chooseFile ? chooseFile() : QString();
  if (path.isEmpty()) return;
  QFile file(path);
  // A file that cannot be read leaves the corner text as it is.
  if (!file.open(QIODevice::ReadOnly)) return;
  std::string text;
  for (;;) {
    const QByteArray chunk = file.read(1000);
    // An empty chunk means the end of the file or a read error; either way the text read so far is
    // used.
    if (chunk.isEmpty()) break;
    // Each chunk up to its first zero byte.
    const qsizetype zero = chunk.indexOf('\0');
    text.append(chunk.constData(), static_cast<std::size_t>(zero < 0 ? chunk.size() : zero));
  }
  SetCornerText(std::string(platform::TrimRight(text)));
}

void CSrcPg3::EditCornerTable() {
  ModelDialogs* dialogs = GetModelDialogs();
  const CTranPWL* pwl = PiecewiseLinearOf(working_);
  if (!dialogs || !pwl) return;
  // Only a missing result leaves the corner text unchanged. An empty string is a result and
  // replaces it.
  if (std::optional<std::string> text = dialogs->EditText(pwl->GetCornerText()))
    SetCornerText(*text);
  else
    ShowCornerText();
}

// Hands over the current waveform each time, so the preview follows a kind switch as well as a
// changed value.
void CSrcPg3::Redraw() { preview_->SetWaveform(working_.GetTransient()); }

bool CSrcPg3::CheckContents() {
  // The value still in the field is taken first, so a check can change the working source even if
  // a later test then refuses.
  if (!CommitValue(true)) return false;
  // A DC text left as it was is not checked, so one that was there from the start cannot block the
  // user.
  if (dc_->text() != dcAtStart_) {
    const std::string problem = NumberFieldProblem("DC Value", S(dc_->text()), edit_.document,
                                                   false);
    if (!problem.empty()) {
      platform::Alert(problem);
      dc_->setFocus();
      dc_->selectAll();
      return false;
    }
  }
  const CTranPWL* pwl = PiecewiseLinearOf(working_);
  // The corner text is checked if its kind is selected, and also if it was edited before the user
  // switched to another kind, such as Pulse.
  if (pwl && (IsPiecewiseLinear() || pwl->GetCornerText() != cornerAtStart_)) {
    const std::string problem = CornerTextProblem(pwl->GetCornerText());
    if (!problem.empty()) {
      platform::Alert(problem);
      // With another kind selected, ShowSelected has hidden the table button, so the focus is left
      // where it is.
      if (KindButton(CTransient::kPiecewiseLinear)->isChecked()) editTable_->setFocus();
      return false;
    }
  }
  return true;
}

// Checks nothing itself. Parameter values and corner texts are absent because CommitValue and
// SetCornerText have already put them into working_.
void CSrcPg3::TakeContents() const {
  edit_.partTitle = S(partTitle_->text());
  edit_.dcText = S(dc_->text());
  edit_.overrideDC = override_->isChecked();
}

// Only warns: it returns nothing that could hold the caller back. The width is read from position
// 5 of the pulse's values, so the warning depends on that table's order.
void CSrcPg3::WarnZeroPulseWidth() const {
  const CTransient* w = working_.GetTransient();
  if (w->GetKind() != CTransient::kPulse) return;
  const CValue* width = w->GetValue(5);
  if (!width || !width->IsGiven()) return;
  // The leading decimal number alone: "0u" is zero, "1p" is not.
  const std::string_view text = platform::Trim(width->GetText());
  double number = 1;
  // The fixed format stops before an exponent or a suffix: "0.0n" reads as 0 and warns, while
  // "1e-9" reads as 1 and does not. A formula such as "w*2" does not start with a number, so it
  // fails to parse and gives no warning.
  const auto read = std::from_chars(text.data(), text.data() + text.size(), number,
                                    std::chars_format::fixed);
  if (read.ec == std::errc() && number == 0) platform::Alert(kZeroPulseWidth);
}

}  // namespace skemora
