/*
 * Builds the option controls on a form, a column of switches beside a tab widget with four pages,
 * and copies settings between them and a DisplayOptionControls record. The constructor stacks the
 * widgets with running y positions, ties the range groups to their fixed-limit entries and then
 * shrinks fonts until the captions fit. Each limit is held by either a line edit or a value frame,
 * as the layout says, and later code tells them apart by which pointer is set. Load writes the
 * record into the widgets and lets their signals update what is enabled; Store reads the same
 * widgets back.
 */
#include "zantrax/instrument_views/VisOptionControls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QFont>
#include <QFontMetrics>
#include <QStyle>
#include <QTabBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <algorithm>
#include <cctype>
#include <functional>
#include <vector>
#include <cmath>

#include "platform/Text.h"
#include "zantrax/core/CValue.h"
#include "zantrax/core/Utilities.h"
#include "zantrax/instrument_views/InstrumentViewsContext.h"
#include "zantrax/instrument_views/Inputvoltage1.h"
#include "ViewParts.h"

namespace zantrax {

namespace {

QCheckBox* Check(QWidget* parent, const char* name, const char* caption, int x, int y, int width) {
  auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
  box->setObjectName(name);
  box->setGeometry(x, y, width, 20);
  return box;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption, int x, int y,
                    int width) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  button->setObjectName(name);
  button->setGeometry(x, y, width, 24);
  return button;
}

QLineEdit* Edit(QWidget* parent, const char* name, int x, int y, int width = 90) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setGeometry(x, y, width, 22);
  return edit;
}

CString Text(const QLineEdit* edit) { return CString(edit->text().toStdString()); }

// The Delete key clears the selected text of a fixed-value edit.
class DeleteClearsSelection final : public QObject {
 public:
  using QObject::QObject;
  // Works on the key's release and answers false, so the edit still handles every event itself.
  // The selection test matters because del() with nothing selected would remove the character
  // after the cursor; if the press has already deleted the selection, the release does nothing.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyRelease &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete)
      if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && edit->hasSelectedText())
        edit->del();
    return false;
  }
};

// The width a check box or radio item needs to show its caption whole in its present font: the
// indicator, the spacing and the text, measured rather than taken from a cached size hint.
int CaptionWidth(const QAbstractButton& b) {
  const bool radio = qobject_cast<const QRadioButton*>(&b) != nullptr;
  const QStyle* style = b.style();
  const int indicator = style->pixelMetric(
      radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, &b);
  const int spacing = style->pixelMetric(
      radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, nullptr, &b);
  // The 4 is slack in pixels: with an indicator of 13, a spacing of 6 and a text of 120, the item
  // needs 143.
  return indicator + spacing + QFontMetrics(b.font()).horizontalAdvance(b.text()) + 4;
}

// Whether every check box and radio item under the widget shows its caption whole, and the
// page control's tabs fit without scroll arrows.
bool CaptionsFit(QWidget* widget, QTabWidget* pages) {
  // findChildren goes down through all levels, so a search from the form also meets the items on
  // the pages. Those are passed over unless the pages themselves are being tested, and the tab bar
  // counts only in that case too.
  for (QAbstractButton* b : widget->findChildren<QAbstractButton*>())
    if ((qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) &&
        CaptionWidth(*b) > b->width() && (!pages || widget == pages || !pages->isAncestorOf(b)))
      return false;
  return !pages || widget != pages || pages->tabBar()->sizeHint().width() <= pages->width();
}

// The widget's font made smaller, half a point at a time, until fits() says every caption fits
// the place it has (no smaller than 7 points): a larger desktop font would clip them.
void FitFont(QWidget* widget, const std::function<bool()>& fits) {
  QFont font = widget->font();
  // fits() runs before the size is looked at, so whatever it lays out happens at least once even
  // if the first size fits. From 9 points the tries are 8.5, 8, 7.5 and 7, and then the loop ends
  // whether or not the captions fit. A font sized in pixels reports -1 points and is left as it
  // is.
  while (!fits() && font.pointSizeF() > 7.0) {
    font.setPointSizeF(font.pointSizeF() - 0.5);
    widget->setFont(font);
  }
}

}  // namespace

// The items get the ids 0, 1, 2 and so on in the order given, and these ids are what ItemIndex
// answers, so the order of the captions fixes the meaning of stored numbers. The button group and
// the radio buttons belong to the box, which belongs to the parent; columns must be at least 1.
VisRadioGroup::VisRadioGroup(QWidget* parent, const char* name, const char* caption,
                             std::initializer_list<const char*> items, int x, int y, int width,
                             int columns, int rowHeight)
    : m_box(new QGroupBox(QString::fromUtf8(caption), parent)),
      m_buttons(new QButtonGroup(m_box)),
      m_columns(columns),
      m_rowHeight(rowHeight) {
  m_box->setObjectName(name);
  int index = 0;
  for (const char* item : items)
    m_buttons->addButton(new QRadioButton(QString::fromUtf8(item), m_box), index++);
  // Rounded up: six items in two columns give (6 + 1) / 2 = 3 rows, and with rows of 16 the box is
  // 24 + 48 = 72 high.
  const int rows = (index + columns - 1) / columns;
  m_box->setGeometry(x, y, width, 24 + rowHeight * rows);
  Relayout();
}

// Places the items row by row, item i in column i % m_columns and row i / m_columns. It measures
// the captions afresh on each call, so it has to run again after the font changes.
void VisRadioGroup::Relayout() {
  const QList<QAbstractButton*> items = m_buttons->buttons();
  const int available = m_box->width() - 12;
  // Each column as wide as its widest caption needs; what is left over, or missing, is shared
  // out in proportion.
  std::vector<int> need(static_cast<std::size_t>(m_columns), 1);
  for (int i = 0; i < items.size(); ++i) {
    int& column = need[static_cast<std::size_t>(i % m_columns)];
    column = std::max(column, CaptionWidth(*items[i]));
  }
  int total = 0;
  for (int n : need) total += n;
  std::vector<int> left(static_cast<std::size_t>(m_columns) + 1, 6);
  // Spare width goes to the columns in equal parts, a shortage is borne in proportion to need. In
  // a box 240 wide 228 is available: needs of 100 and 80 leave 48 over and give widths of 124 and
  // 104, while needs of 200 and 100 are cut to 152 and 76.
  for (std::size_t c = 0; c < need.size(); ++c)
    left[c + 1] = left[c] + (total <= available ? need[c] + (available - total) / m_columns
                                                : need[c] * available / total);
  for (int i = 0; i < items.size(); ++i) {
    const auto c = static_cast<std::size_t>(i % m_columns);
    items[i]->setGeometry(left[c], 20 + m_rowHeight * (i / m_columns), left[c + 1] - left[c],
                          m_rowHeight);
  }
}

// Answers -1 while no item is checked.
int VisRadioGroup::ItemIndex() const { return m_buttons->checkedId(); }

// An index without an item, such as -1, leaves the choice as it was. Checking a button here emits
// idToggled but not idClicked, so handlers on idToggled see this call as well as the user's
// clicks.
void VisRadioGroup::SetItemIndex(int index) {
  if (QAbstractButton* button = m_buttons->button(index)) button->setChecked(true);
}

VisOptionControls::VisOptionControls(QWidget* form, const VisFormNames& names,
                                     const VisLayout& layout) {
  // The switch column: check boxes the column's width, option buttons a little narrower.
  const int x = layout.x, w = layout.width;
  int y = layout.y;
  // Answers the present y and then moves it down by the step: at y = 10, row() gives 10 and leaves
  // 32 for the next control.
  auto row = [&y](int step = 22) {
    const int at = y;
    y += step;
    return at;
  };
  auto check = [&](const char* name, const char* caption) {
    return Check(form, name, caption, x, row(), w);
  };
  auto options = [&](const char* name, const char* caption) {
    return Button(form, name, caption, x, row(30), w - 14);
  };
  ctlShowVoltage = check("ctlShowVoltage", "Show Node Voltages Graphically");
  ctlShowVoltageText = check("ctlShowVoltageText", "Show Node Voltage Text");
  ButtonVoltOptions = options(names.voltageOptions, names.voltageCaption);
  ctlShowCurrent = check("ctlShowCurrent", "Show Branch Currents Graphically");
  ctlShowCurrentText = check("ctlShowCurrentText", "Show Branch Current Text");
  ButtonCurrentOptions = options(names.currentOptions, names.currentCaption);
  ctlShowPower = check("ctlShowPower", "Show Part Power (color parts)");
  ctlShowPowerText = check("ctlShowPowerText", "Show Part Power Text");
  ButtonPowerOptions = options(names.powerOptions, names.powerCaption);
  CheckBoxDigGraphics = check("CheckBoxDigGraphics", "Show Digital State Graphically");
  CheckBoxDigText = check("CheckBoxDigText", "Show Digital State Text");
  ButtonDigitalOptions = options(names.digitalOptions, names.digitalCaption);
  // Takes y without moving it, since the help button beside it shares the row and its row(30)
  // makes the step. The check box ends at x + w - 44, 8 pixels short of the button at x + w - 36.
  CheckBoxShowMeterText = Check(form, "CheckBoxShowMeterText", "Show Meter Text", x, y, w - 44);
  LMDButtonMeterTextHelp = Button(form, "LMDButtonMeterTextHelp", "?", x + w - 36, row(30), 24);
  m_sampleRowTop = y;
  auto* sampleLabel = new QLabel("Sample Period", form);
  sampleLabel->setObjectName("LabelSamplePeriod");
  sampleLabel->setGeometry(x, y, 90, 18);
  LMDButtonSample = Button(form, "LMDButtonSample", "?", x + 92, row(22), 24);
  InputFrameSamplePeriod = new TInputVFrame1(form);
  InputFrameSamplePeriod->setObjectName("InputFrameSamplePeriod");
  InputFrameSamplePeriod->setGeometry(x, row(32), w - 4, 26);
  for (QPushButton* help : {LMDButtonSample, LMDButtonMeterTextHelp})
    help->setToolTip("Press for quick help");
  m_columnBottom = y;

  PageControlSettings = new QTabWidget(form);
  PageControlSettings->setObjectName("PageControlSettings");
  PageControlSettings->setGeometry(layout.pages);
  auto* voltage = new QWidget;
  auto* current = new QWidget;
  auto* power = new QWidget;
  auto* digital = new QWidget;
  voltage->setObjectName("TabSheetVoltage");
  current->setObjectName("TabSheetCurrent");
  power->setObjectName("TabSheetPower");
  digital->setObjectName("TabSheetDigital");
  PageControlSettings->addTab(voltage, "Voltage");
  PageControlSettings->addTab(current, "Current");
  PageControlSettings->addTab(power, "Power");
  PageControlSettings->addTab(digital, "Digital");

  // Each page from its top down: a group's entry just below it, a little gap to the next.
  const int pw = layout.pages.width() - 12;  // a page's groups
  const int rows = layout.rowHeight;
  const std::initializer_list<const char*> functions{
      "Instantaneous", "RMS", "Peak", "Average", "Absolute Average", "Peak to Peak"};
  const std::initializer_list<const char*> couplings{"DC (direct coupling)", "AC (un-coupled)"};
  // The next free y on the page being built; group, entry and pageCheck all place their widget
  // there and move it on.
  int at = 0;
  auto group = [&](QWidget* page, const char* name, const char* caption,
                   std::initializer_list<const char*> items, int columns, int gap) {
    auto* made = new VisRadioGroup(page, name, caption, items, 4, at, pw, columns, rows);
    // QRect's bottom() is the last row inside the box, hence the + 1. A group 72 high placed at 40
    // has its bottom at 111, and with a gap of 2 the next control goes to 114.
    at = made->Box()->geometry().bottom() + 1 + gap;
    return made;
  };
  // A fixed limit's entry below its group: an edit, or a frame on the Animation page.
  auto entry = [&](QWidget* page, const char* name, QLineEdit*& edit, TInputVFrame1*& frame) {
    // In the frame case the edit pointer is left untouched and must already be null, since either,
    // LimitText and ShowLimit test the edit first and turn to the frame only without it.
    if (layout.limitFrames) {
      frame = new TInputVFrame1(page);
      frame->setObjectName(name);
      frame->m_allowZero = frame->m_allowNegative = true;
      frame->setGeometry(12, at, std::min(pw - 12, 200), 26);
      at += 26 + 4;
    } else {
      edit = Edit(page, name, 12, at);
      at += 22 + 4;
    }
  };
  auto pageCheck = [&](QWidget* page, const char* name, const char* caption) {
    QCheckBox* made = Check(page, name, caption, 4, at, pw);
    at += 18;
    return made;
  };

  // Each page starts again near its top, because the three helpers share this one position.
  at = 2;
  ctlVoltageLog = pageCheck(voltage, "ctlVoltageLog", "Use Log scale for wire color");
  ctlVoltCenterZero = pageCheck(voltage, "ctlVoltCenterZero", "Center range about zero");
  at += 2;
  ctlMinVoltageChoice = group(voltage, "ctlMinVoltageChoice", "Range Minimum",
                              {"Circuit Wide Minimum voltage", "Node Specific Minimum voltage",
                               "Fixed Minimum (given below)"},
                              1, 2);
  entry(voltage, names.voltMin, ctlVoltMin, InputVFrameVMin);
  ctlMaxVoltageChoice = group(voltage, "ctlMaxVoltageChoice", "Range Maximum",
                              {"Circuit Wide Maximum voltage", "Node Specific Maximum voltage",
                               "Fixed Maximum (given below)"},
                              1, 2);
  entry(voltage, names.voltMax, ctlVoltMax, InputVFrameVMax);
  ctlVoltCoupling =
      group(voltage, "ctlVoltCoupling", "Coupling", couplings, layout.couplingColumns, 2);
  ctlVoltFunction =
      group(voltage, "ctlVoltFunction", "Function", functions, layout.functionColumns, 2);

  at = 2;
  ctlMaxCurrentChoice = group(current, "ctlMaxCurrentChoice", "Range Maximum",
                              {"Circuit Wide Maximum Current", "Branch Specific Maximum Current",
                               "Fixed Maximum (given below)"},
                              1, 2);
  entry(current, names.currentMax, ctlCurrentMax, InputVFrameCmax);
  at -= 2;
  ctlCurrentColorLog = pageCheck(current, "ctlCurrentColorLog", "Use Log scale for arrow color");
  ctlCurrentSizeLog = pageCheck(current, "ctlCurrentSizeLog", "Use Log scale for size of arrow");
  at += 2;
  ctlMinCurrentChoice = group(current, "ctlMinCurrentChoice", "Range Minimum",
                              {"Circuit Wide Minimum Current", "Branch Specific Minimum Current",
                               "Fixed Minimum (given below)"},
                              1, 2);
  entry(current, names.currentMin, ctlCurrentMin, InputVFrameCmin);
  ctlAmpCoupling =
      group(current, "ctlAmpCoupling", "Coupling", couplings, layout.couplingColumns, 2);
  ctlAmpFunction =
      group(current, "ctlAmpFunction", "Function", functions, layout.functionColumns, 2);

  at = 2;
  LMDCheckBox4 = pageCheck(power, "LMDCheckBox4", "Use Log scale for part power");
  LMDCheckBox4->setEnabled(false);
  at += 4;
  ctlPowerFunction = group(power, "ctlPowerFunction", "Power Class",
                           {"Real/Active (P) ", "Apparent (S) ", "Reactive (Q) ", "Power Factor "},
                           layout.functionColumns, 6);
  ctlMinPowerChoice = group(power, "ctlMinPowerChoice", "Range Minimum",
                            {"Circuit Wide Minimum wattage", "Part Specific Minimum wattage",
                             "Fixed Minimum (given below)"},
                            1, 2);
  entry(power, names.powerMin, ctlPowerMin, InputVFramePMin);
  ctlMaxPowerChoice = group(power, "ctlMaxPowerChoice", "Range Maximum",
                            {"Circuit Wide Maximum wattage", "Part Specific Maximum wattage",
                             "Fixed Maxmum (given below)"},
                            1, 2);
  entry(power, names.powerMax, ctlPowerMax, InputVFramePMax);

  at = 4;
  RadioGroupDigUpdatePeriod =
      group(digital, names.digitalUpdatePeriod, "Digital Update Frequency",
            {"Show every state transition", "Only Display state at update intervals"}, 1, 2);

  // The scale options depend on the show switches, which start unticked; they are disabled by hand
  // here because the toggled handlers are connected further down and no signal has come yet.
  ctlVoltageLog->setEnabled(false);
  ctlVoltCenterZero->setEnabled(false);
  ctlCurrentColorLog->setEnabled(false);
  ctlCurrentSizeLog->setEnabled(false);
  auto either = [](QLineEdit* edit, TInputVFrame1* frame) -> QWidget* {
    return edit ? static_cast<QWidget*>(edit) : frame;
  };
  BindRange(ctlMinVoltageChoice, either(ctlVoltMin, InputVFrameVMin));
  BindRange(ctlMaxVoltageChoice, either(ctlVoltMax, InputVFrameVMax));
  BindRange(ctlMinCurrentChoice, either(ctlCurrentMin, InputVFrameCmin));
  BindRange(ctlMaxCurrentChoice, either(ctlCurrentMax, InputVFrameCmax));
  BindRange(ctlMinPowerChoice, either(ctlPowerMin, InputVFramePMin));
  BindRange(ctlMaxPowerChoice, either(ctlPowerMax, InputVFramePMax));

  // The connection lasts as long as the check box, while the handler uses this object, so this
  // object must exist whenever the box can be toggled.
  QObject::connect(ctlShowVoltage, &QCheckBox::toggled, ctlShowVoltage,
                   [this] { ctlShowVoltageChange(); });
  QObject::connect(ctlShowCurrent, &QCheckBox::toggled, ctlShowCurrent,
                   [this] { ctlShowCurrentChange(); });
  ShowHintOnClick(LMDButtonSample, kSamplePeriodHelp);
  ShowHintOnClick(LMDButtonMeterTextHelp, names.meterTextHelp);
  auto* deletes = new DeleteClearsSelection(PageControlSettings);
  for (QLineEdit* edit :
       {ctlVoltMin, ctlVoltMax, ctlCurrentMin, ctlCurrentMax, ctlPowerMin, ctlPowerMax})
    if (edit) edit->installEventFilter(deletes);
  // The pages are fitted on their own first, so that their narrow columns do not shrink the
  // switches; their groups share out their columns again at each size.
  FitFont(PageControlSettings, [this] {
    // A smaller font changes the captions' widths, so the columns are shared out anew before each
    // check; otherwise the items would keep the widths worked out for the size before. A group
    // added to the pages belongs in this list and in the destructor's.
    for (VisRadioGroup* group :
         {ctlMinVoltageChoice, ctlMaxVoltageChoice, ctlVoltCoupling, ctlVoltFunction,
          ctlMaxCurrentChoice, ctlMinCurrentChoice, ctlAmpCoupling, ctlAmpFunction,
          ctlPowerFunction, ctlMinPowerChoice, ctlMaxPowerChoice, RadioGroupDigUpdatePeriod})
      group->Relayout();
    return CaptionsFit(PageControlSettings, PageControlSettings);
  });
  FitFont(form, [form, this] { return CaptionsFit(form, PageControlSettings); });
}

// The parent given to a group goes to its box and not to the group itself, so each group has to be
// deleted here.
VisOptionControls::~VisOptionControls() {
  for (VisRadioGroup* group :
       {ctlMinVoltageChoice, ctlMaxVoltageChoice, ctlVoltCoupling, ctlVoltFunction,
        ctlMaxCurrentChoice, ctlMinCurrentChoice, ctlAmpCoupling, ctlAmpFunction, ctlPowerFunction,
        ctlMinPowerChoice, ctlMaxPowerChoice, RadioGroupDigUpdatePeriod})
    delete group;  // the boxes themselves are children of the pages
}

// Starts the group on its second item with the entry off. The handler listens to idToggled so that
// Load, which checks items by code, switches the entry too. One change emits the signal twice, for
// the item let go and the item taken, so it asks ItemIndex for the outcome instead of using the
// signal's arguments.
void VisOptionControls::BindRange(VisRadioGroup* group, QWidget* entry) {
  group->SetItemIndex(1);
  entry->setEnabled(false);
  QObject::connect(group->Buttons(), &QButtonGroup::idToggled, entry, [group, entry](int, bool) {
    entry->setEnabled(group->ItemIndex() == kFixedRangeItem);
  });
}

// One of the two pointers must be set; the frame is used without a test when there is no edit. An
// edit's text is handed over as typed, with no check that it is a number.
CString VisOptionControls::LimitText(const QLineEdit* edit, const TInputVFrame1* frame) {
  return edit ? Text(edit) : CString(frame->GetValueText());
}

// The counterpart of LimitText: an edit shows the model's text unchanged, while a frame holds a
// number, so the text is converted first.
void VisOptionControls::ShowLimit(QLineEdit* edit, TInputVFrame1* frame, const CString& text) {
  if (edit)
    edit->setText(Text(text));
  else
    frame->SetValue(ValueTextToDouble(text));
}

void VisOptionControls::ctlShowVoltageChange() {
  ctlVoltageLog->setEnabled(ctlShowVoltage->isChecked());
  ctlVoltCenterZero->setEnabled(ctlShowVoltage->isChecked());
}

void VisOptionControls::ctlShowCurrentChange() {
  ctlCurrentSizeLog->setEnabled(ctlShowCurrent->isChecked());
  ctlCurrentColorLog->setEnabled(ctlShowCurrent->isChecked());
}

// Checking an item of a range choice fires the handler from BindRange, which turns the limit's
// entry on or off, so the entries need no extra step here. An index the group lacks leaves the
// former choice standing. The limits are written whatever the choice is, disabled entries
// included.
void VisOptionControls::Load(const DisplayOptionControls& c) {
  ctlShowVoltage->setChecked(c.showVoltage);
  ctlShowVoltageText->setChecked(c.showVoltageText);
  ctlVoltageLog->setChecked(c.voltageLog);
  ctlVoltCenterZero->setChecked(c.voltCenterZero);
  ctlVoltCoupling->SetItemIndex(c.voltCoupling);
  ctlVoltFunction->SetItemIndex(c.voltFunction);
  ctlMaxVoltageChoice->SetItemIndex(c.maxVoltageChoice);
  ctlMinVoltageChoice->SetItemIndex(c.minVoltageChoice);
  ShowLimit(ctlVoltMax, InputVFrameVMax, c.voltMax);
  ShowLimit(ctlVoltMin, InputVFrameVMin, c.voltMin);
  ctlShowCurrent->setChecked(c.showCurrent);
  ctlShowCurrentText->setChecked(c.showCurrentText);
  ctlCurrentColorLog->setChecked(c.currentColorLog);
  ctlCurrentSizeLog->setChecked(c.currentSizeLog);
  ctlAmpCoupling->SetItemIndex(c.ampCoupling);
  ctlAmpFunction->SetItemIndex(c.ampFunction);
  ctlMaxCurrentChoice->SetItemIndex(c.maxCurrentChoice);
  ctlMinCurrentChoice->SetItemIndex(c.minCurrentChoice);
  ShowLimit(ctlCurrentMax, InputVFrameCmax, c.currentMax);
  ShowLimit(ctlCurrentMin, InputVFrameCmin, c.currentMin);
  ctlShowPower->setChecked(c.showPower);
  ctlShowPowerText->setChecked(c.showPowerText);
  ctlPowerFunction->SetItemIndex(c.powerFunction);
  ctlMaxPowerChoice->SetItemIndex(c.maxPowerChoice);
  ctlMinPowerChoice->SetItemIndex(c.minPowerChoice);
  ShowLimit(ctlPowerMax, InputVFramePMax, c.powerMax);
  ShowLimit(ctlPowerMin, InputVFramePMin, c.powerMin);
  CheckBoxDigText->setChecked(c.digitalText);
  CheckBoxDigGraphics->setChecked(c.digitalGraphics);
  RadioGroupDigUpdatePeriod->SetItemIndex(c.digitalUpdatePeriod);
  CheckBoxShowMeterText->setChecked(c.showMeterText);
  InputFrameSamplePeriod->SetValue(c.samplePeriod);
  // The enabling follows the loaded ticks even when they did not change.
  ctlShowVoltageChange();
  ctlShowCurrentChange();
}

// Reads back what Load writes, so a setting added to one belongs in the other. Limit texts are
// stored even when another range item is chosen, so a fixed limit is still there when the user
// returns to it. A group with nothing checked gives -1.
DisplayOptionControls VisOptionControls::Store() const {
  DisplayOptionControls c;
  c.showVoltage = ctlShowVoltage->isChecked();
  c.showVoltageText = ctlShowVoltageText->isChecked();
  c.voltageLog = ctlVoltageLog->isChecked();
  c.voltCenterZero = ctlVoltCenterZero->isChecked();
  c.voltCoupling = ctlVoltCoupling->ItemIndex();
  c.voltFunction = ctlVoltFunction->ItemIndex();
  c.maxVoltageChoice = ctlMaxVoltageChoice->ItemIndex();
  c.minVoltageChoice = ctlMinVoltageChoice->ItemIndex();
  c.voltMax = LimitText(ctlVoltMax, InputVFrameVMax);
  c.voltMin = LimitText(ctlVoltMin, InputVFrameVMin);
  c.showCurrent = ctlShowCurrent->isChecked();
  c.showCurrentText = ctlShowCurrentText->isChecked();
  c.currentColorLog = ctlCurrentColorLog->isChecked();
  c.currentSizeLog = ctlCurrentSizeLog->isChecked();
  c.ampCoupling = ctlAmpCoupling->ItemIndex();
  c.ampFunction = ctlAmpFunction->ItemIndex();
  c.maxCurrentChoice = ctlMaxCurrentChoice->ItemIndex();
  c.minCurrentChoice = ctlMinCurrentChoice->ItemIndex();
  c.currentMax = LimitText(ctlCurrentMax, InputVFrameCmax);
  c.currentMin = LimitText(ctlCurrentMin, InputVFrameCmin);
  c.showPower = ctlShowPower->isChecked();
  c.showPowerText = ctlShowPowerText->isChecked();
  c.powerFunction = ctlPowerFunction->ItemIndex();
  c.maxPowerChoice = ctlMaxPowerChoice->ItemIndex();
  c.minPowerChoice = ctlMinPowerChoice->ItemIndex();
  c.powerMax = LimitText(ctlPowerMax, InputVFramePMax);
  c.powerMin = LimitText(ctlPowerMin, InputVFramePMin);
  c.digitalText = CheckBoxDigText->isChecked();
  c.digitalGraphics = CheckBoxDigGraphics->isChecked();
  c.digitalUpdatePeriod = RadioGroupDigUpdatePeriod->ItemIndex();
  c.showMeterText = CheckBoxShowMeterText->isChecked();
  c.samplePeriod = InputFrameSamplePeriod->m_value;
  return c;
}

}  // namespace zantrax
