/*
 * Keeps a set of dialog controls in step with the values of a behaviour that the host owns.
 * Handlers follow one pattern: UpdateData(true) reads the controls into the fields, the handler
 * changes fields or values, and UpdateData(false) writes the fields back. Selecting a line loads
 * its value and picks the control that edits it; losing the focus or accepting commits that
 * control's text and rewrites the line. List lines count settable definitions, and SlotOf turns a
 * line into the index that definitions and values share. Programmatic list changes are silent, so
 * code that moves the selection calls OnSelectionChange itself.
 */
#include "kettrin/ParamSubParamEditPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>

#include <memory>

#include "kettrin/LibraryValues.h"
#include "kettrin/ModelTypes.h"
#include "platform/DbCondition.h"
#include "platform/Text.h"
#include "skemora/CParamSubBehavior.h"
#include "skemora/CParamSubModelType.h"
#include "skemora/CParmDefn.h"
#include "skemora/CValue.h"
#include "skemora/EngineeringNumbers.h"
#include "skemora/ParamListEditor.h"
#include "skemora/PartsDatabase.h"

namespace kettrin {

using skemora::CParamSubBehavior;
using skemora::CParmDefn;
using skemora::CValue;

namespace db = platform::db;

namespace {

constexpr int kParamSubModelClass = 10;
constexpr std::int32_t kSettableFlag = 0x2000;
constexpr std::int32_t kRedundantFlag = 0x10000;
constexpr const char* kUnspecifiedChoice = "Unspecified";

// 0x23004 passes, having 0x2000 and not 0x10000; 0x33004 does not. The list is filled by this test
// while SlotOf finds slots through FindSettableParamDefnIndex, so both have to pick the same
// definitions or lines would show the wrong values.
bool IsSettableDefinition(const CParmDefn& d) {
  return (d.type & kSettableFlag) && !(d.type & kRedundantFlag);
}

QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

// The record text form of a SPICE number ("1.5k" is "15E-1K").
std::string RecordText(const std::string& text) {
  return skemora::FormatParsedNumber(ParseSpiceNumber(text));
}

// Dialog units of the page's font: a quarter of the average letter width across, an eighth
// of the line height down.
struct DialogUnits {
  explicit DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // The text has 52 letters, so dividing by 26 gives twice the average width, and adding 1
    // before halving rounds it. A width of 364 gives 14, then 15 / 2 = 7.
    across = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
    down = metrics.height();
  }
  // Multiplies before dividing, so that integer division loses less than a pixel. With 6 across
  // and 13 down, Rect(70, 8, 150, 8) is 105, 13, 225, 13.
  QRect Rect(int x, int y, int w, int h) const {
    return QRect(x * across / 4, y * down / 8, w * across / 4, h * down / 8);
  }
  int across = 6;
  int down = 13;
};

}  // namespace

// InitDialog comes last because it uses the controls, connections and filters made here. It also
// asks the host for its behaviour, so the host must be able to answer while the page is being
// constructed.
CParamSubParamEditPage::CParamSubParamEditPage(ParamSubPageHost& host, int editMode,
                                               QWidget* parent)
    : QWidget(parent), host_(host), editMode_(editMode) {
  setWindowTitle(QString::fromUtf8(kCaption));
  const DialogUnits du(font());
  const auto named = [](QWidget* w, const char* id) {
    w->setObjectName(QString::fromLatin1(id));
    return w;
  };
  const auto caption = [&](const char* id, const char* text, QRect at) {
    auto* label = new QLabel(QString::fromUtf8(text), this);
    named(label, id);
    label->setGeometry(at);
  };
  const auto field = [&](const char* id, QRect at) {
    auto* label = new QLabel(this);
    named(label, id);
    label->setGeometry(at);
    return label;
  };
  caption("1109", "Parameter Name", du.Rect(7, 8, 60, 8));
  name_ = field("1001", du.Rect(70, 8, 150, 8));
  caption("1115", "Units", du.Rect(7, 20, 60, 8));
  unitsLabel_ = field("1041", du.Rect(70, 20, 150, 8));
  caption("1122", "Default Value", du.Rect(7, 32, 60, 8));
  default_ = field("1044", du.Rect(70, 32, 150, 8));
  caption("1119", "Actual Value", du.Rect(7, 44, 60, 8));
  actual_ = field("1043", du.Rect(70, 44, 150, 8));
  caption("1127", "Description", du.Rect(7, 56, 60, 8));
  descriptionLabel_ = field("1002", du.Rect(70, 56, 207, 8));
  caption("1121", "Value", du.Rect(7, 70, 60, 8));

  edit_ = new QLineEdit(this);
  named(edit_, "1012");
  edit_->setGeometry(du.Rect(70, 68, 120, 12));
  // Has the same rectangle as the edit. The selected value's type decides which of the two is
  // shown.
  flagBox_ = new QComboBox(this);
  named(flagBox_, "1118");
  flagBox_->setEditable(true);
  // Without this, Enter would add the typed text to the box's choices.
  flagBox_->setInsertPolicy(QComboBox::NoInsert);
  flagBox_->addItems({QString::fromLatin1(kUnspecifiedChoice), QStringLiteral("True"),
                      QStringLiteral("False")});
  flagBox_->setGeometry(du.Rect(70, 68, 120, 12));
  flagBox_->hide();
  given_ = new QCheckBox(QStringLiteral("Given"), this);
  named(given_, "1116");
  // Ticking "Given" keeps the focus in the value field, so the field is committed after it.
  given_->setFocusPolicy(Qt::TabFocus);
  given_->setGeometry(du.Rect(198, 69, 40, 10));
  specified_ = new QCheckBox(QStringLiteral("Specified"), this);
  named(specified_, "1117");
  specified_->setGeometry(du.Rect(238, 69, 44, 10));
  specified_->setEnabled(false);
  specified_->hide();
  accept_ = new QPushButton(QStringLiteral("&Accept"), this);
  named(accept_, "1");
  accept_->setGeometry(du.Rect(227, 6, 50, 14));
  accept_->setDefault(true);
  warning_ = field("1180", du.Rect(70, 83, 200, 8));
  warning_->setText(QString::fromUtf8(kWarningText));
  warning_->hide();
  list_ = new QListWidget(this);
  named(list_, "1000");
  list_->setGeometry(du.Rect(7, 96, 270, 76));
  // The controls lie at fixed places: the page is never smaller than its dialog.
  setMinimumSize(du.Rect(0, 0, 284, 178).size());
  resize(minimumSize());

  connect(list_, &QListWidget::currentRowChanged, this, [this](int) { OnSelectionChange(); });
  // textEdited comes from the user's typing and not from setText, so UpdateData(false) does not
  // count as an edit.
  connect(edit_, &QLineEdit::textEdited, this, [this](const QString&) { OnValueTyped(); });
  connect(flagBox_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString&) { OnValueTyped(); });
  connect(flagBox_, qOverload<int>(&QComboBox::activated), this, [this](int i) { OnFlagChosen(i); });
  connect(given_, &QCheckBox::clicked, this, [this] { OnGivenClicked(); });
  connect(specified_, &QCheckBox::clicked, this, [this] { OnSpecifiedClicked(); });
  connect(accept_, &QPushButton::clicked, this, [this] { OnAccept(); });
  // Enter in the value presses "&Accept"; the sheet stays open.
  connect(edit_, &QLineEdit::returnPressed, this, [this] { OnAccept(); });
  connect(flagBox_->lineEdit(), &QLineEdit::returnPressed, this, [this] { OnAccept(); });
  // The filter sees the focus events themselves, and with them the reason, which eventFilter
  // needs.
  edit_->installEventFilter(this);
  flagBox_->installEventFilter(this);

  InitDialog();
}

CParamSubParamEditPage::~CParamSubParamEditPage() {
  // The controls going with the page commit nothing into a behaviour the sheet may have let go.
  edit_->removeEventFilter(this);
  flagBox_->removeEventFilter(this);
}

// ------------------------------------------------------------------------ exchange

void CParamSubParamEditPage::UpdateData(bool save) {
  if (save) {
    // The labels are output only: their fields are not read back and so survive a save.
    valueText_ = S(edit_->text());
    listIndex_ = list_->currentRow();
    givenCheck_ = given_->isChecked();
    specifiedCheck_ = specified_->isChecked();
    comboText_ = S(flagBox_->currentText());
    return;
  }
  // Setting the row unblocked would enter OnSelectionChange, which calls UpdateData again while
  // the fields are half written.
  const QSignalBlocker blockList(list_), blockEdit(edit_), blockBox(flagBox_),
      blockGiven(given_), blockSpecified(specified_);
  // Writing the same text again would drop the selection made for typing over it.
  if (edit_->text() != Q(valueText_)) edit_->setText(Q(valueText_));
  if (listIndex_ != list_->currentRow()) list_->setCurrentRow(listIndex_);
  descriptionLabel_->setText(Q(description_));
  name_->setText(Q(parameterName_));
  unitsLabel_->setText(Q(units_));
  actual_->setText(Q(actualValue_));
  default_->setText(Q(defaultValue_));
  given_->setChecked(givenCheck_);
  specified_->setChecked(specifiedCheck_);
  if (flagBox_->currentText() != Q(comboText_)) flagBox_->setEditText(Q(comboText_));
}

// ------------------------------------------------------------------------ the parameters

int CParamSubParamEditPage::SlotOf(int n) const {
  CParamSubBehavior* b = host_.Behavior();
  if (!b || !b->GetDefinition() || n < 0) return -1;
  const auto& params = b->GetDefinition()->params;
  const int p = FindSettableParamDefnIndex(n, params);
  return p >= 0 && p < static_cast<int>(params.size()) ? p : -1;
}

CParmDefn* CParamSubParamEditPage::SettableDefinition(int n) const {
  const int p = SlotOf(n);
  return p < 0 ? nullptr : host_.Behavior()->GetDefinition()->params[static_cast<std::size_t>(p)].get();
}

CValue* CParamSubParamEditPage::ValueAt(int n) const {
  // The behaviour keeps each value at its definition's slot (the store's array index).
  const int p = SlotOf(n);
  CParamSubBehavior* b = host_.Behavior();
  // The slot is tested first: it is negative whenever there is no behaviour, so b is not null
  // after that test. The values can be fewer than the definitions, and a slot can itself be null.
  if (p < 0 || p >= static_cast<int>(b->values.size())) return nullptr;
  return b->values[static_cast<std::size_t>(p)];
}

std::string CParamSubParamEditPage::FormatParameterLine(int n) const {
  const CParmDefn* d = SettableDefinition(n);
  if (!d) return {};
  std::string line = d->name + "\t" + d->description + "\t";
  const CValue* v = ValueAt(n);
  if (!v) return line + "?";
  return line + (v->IsGiven() ? v->GetText() : std::string("x"));
}

void CParamSubParamEditPage::FillParameterList() {
  CParamSubBehavior* b = host_.Behavior();
  skemora::CParmValueSet* set = skemora::CPartsDatabase::Current().GetParmValueSet();
  if (b && set && set->GetDatabase()) {
    // The record set is borrowed from the database, so it is closed before the filter is changed,
    // and closed with its filter emptied again afterwards.
    set->CloseIfOpen();
    set->m_filter = db::Condition::Eq("modelClass", kParamSubModelClass) &&
                    db::Condition::Eq("ownerID", ownerID_);
    set->m_sort.clear();
    set->Open();
    for (; !set->IsEOF(); set->MoveNext()) {
      // A row that is not taken up, because its index is negative or its slot is filled, is
      // deleted at the end of its round.
      auto value = std::make_unique<CValue>(static_cast<std::uint16_t>(set->m_valueType),
                                            static_cast<int>(set->m_paramID));
      const int type = set->m_valueType & 0xFF;
      if (type == skemora::kTypeReal) {
        value->SetNumber(set->m_floatVal);
      } else if (type == skemora::kTypeFlag || type == skemora::kTypeInteger) {
        value->SetInteger(set->m_intVal);
        // Sets the full stored type again, so that its higher bits hold whatever SetInteger does
        // to the type.
        value->SetType(static_cast<std::uint16_t>(set->m_valueType));
      }
      // Text and marks come after the number, so the stored ones have the last word over anything
      // the number setters did.
      value->SetRawText(set->m_stringVal);
      value->SetGiven(set->m_bGiven);
      value->SetUnspecified(!set->m_bSpecified);
      const int at = set->m_arrayIndex;
      if (at < 0) continue;
      // Rows may skip indexes. Index 4 with two values present grows the array to five and leaves
      // slots 2 and 3 null.
      if (at >= static_cast<int>(b->values.size())) b->values.resize(static_cast<std::size_t>(at) + 1, nullptr);
      CValue*& slot = b->values[static_cast<std::size_t>(at)];
      // Only empty slots are filled, so values edited in memory survive each refill. The
      // behaviour's array takes over the value here.
      if (!slot) {
        value->SetArrayIndex(at);
        slot = value.release();
      }
    }
    set->CloseIfOpen();
    set->m_filter = {};
  }
  // Clearing and refilling would otherwise run OnSelectionChange on a half-built list. Callers
  // therefore run it themselves afterwards.
  const QSignalBlocker block(list_);
  list_->clear();
  if (b && b->GetDefinition()) {
    int line = 0;
    for (const auto& d : b->GetDefinition()->params)
      if (d && IsSettableDefinition(*d)) list_->addItem(Q(FormatParameterLine(line++)));
  }
  list_->setCurrentRow(list_->count() > 0 ? 0 : -1);
}

void CParamSubParamEditPage::ClearDetails() {
  description_.clear();
  parameterName_.clear();
  valueText_.clear();
  units_.clear();
  // With no current value, typing and the check boxes change no value.
  currentValue_ = nullptr;
}

void CParamSubParamEditPage::OnSelectionChange() {
  currentIndex_ = list_->currentRow();
  if (currentIndex_ < 0) return;
  // Also takes over the new row as listIndex_. Otherwise the UpdateData(false) below would move
  // the list back to the line before.
  UpdateData(true);
  // Hiding the control that has the focus can start a commit. While this is null, Commit stores
  // nothing, so the text of the line before can't land in the new one.
  valueControl_ = nullptr;
  CParamSubBehavior* b = host_.Behavior();
  const CParmDefn* d = b ? SettableDefinition(currentIndex_) : nullptr;
  if (!d) {
    ClearDetails();
  } else {
    CValue* v = ValueAt(currentIndex_);
    // A line without a value ("?") leaves the details and the value being edited as they were.
    if (!v) return;
    currentValue_ = v;
    description_ = d->description;
    parameterName_ = d->name;
    units_ = d->units;
    defaultValue_ = d->defValue;
    specifiedCheck_ = v->IsUnspecified();
    givenCheck_ = v->IsGiven();
    valueText_ = v->GetText();
    const int type = v->GetType();
    // The kinds are tested as bits and the first match wins, so a type with both a number and a
    // string bit is treated as a number.
    if (type & (skemora::kTypeReal | skemora::kTypeInteger)) {
      edit_->show();
      flagBox_->hide();
      actualValue_ = v->IsGiven() ? RecordText(v->GetText()) : "x";
      valueControl_ = edit_;
    } else if (type & (skemora::kTypeString | skemora::kTypeInstance)) {
      edit_->show();
      flagBox_->hide();
      actualValue_ = v->IsGiven() ? v->GetText() : "x";
      valueControl_ = edit_;
    } else if (type & skemora::kTypeFlag) {
      edit_->hide();
      flagBox_->show();
      comboText_ = v->GetText();
      if (!v->IsGiven()) {
        actualValue_ = "x";
      } else {
        // Only the first letter counts: "yes" shows TRUE, "No" shows FALSE, and an empty text or
        // another letter shows "?".
        const std::string lower = platform::AsciiLower(v->GetText());
        const char first = lower.empty() ? '\0' : lower[0];
        actualValue_ = first == 't' || first == 'y'   ? "TRUE"
                       : first == 'f' || first == 'n' ? "FALSE"
                       : first == 'x'                 ? "X"
                                                      : "?";
      }
      valueControl_ = flagBox_;
    }
  }
  // The text has to be in the control before it gets the focus and is selected, so that typing
  // replaces the whole value.
  UpdateData(false);
  if (valueControl_) {
    valueControl_->setFocus(Qt::OtherFocusReason);
    if (valueControl_ == edit_)
      edit_->selectAll();
    else
      flagBox_->lineEdit()->selectAll();
  }
}

void CParamSubParamEditPage::OnValueTyped() {
  UpdateData(true);
  modified_ = true;
  // Only the value of the line shown is marked (a "?" line keeps the one before unchanged).
  if (currentValue_ && currentValue_ == ValueAt(currentIndex_) && !currentValue_->IsGiven()) {
    // Marked before UpdateActualValue runs, which shows "x" for a value that is not given.
    currentValue_->SetGiven(true);
    givenCheck_ = true;
  }
  UpdateActualValue();
  UpdateData(false);
}

void CParamSubParamEditPage::OnFlagChosen(int index) {
  if (index >= 0) {
    const QSignalBlocker block(flagBox_);
    // The chosen text is put into the box first, because OnValueTyped reads the box's current text
    // and not the index.
    flagBox_->setEditText(flagBox_->itemText(index));
  }
  OnValueTyped();
}

void CParamSubParamEditPage::UpdateActualValue() {
  CParamSubBehavior* b = host_.Behavior();
  if (!b) return;
  const CParmDefn* d = SettableDefinition(currentIndex_);
  CValue* v = ValueAt(currentIndex_);
  if (!d || !v) return;
  // Only the shown text follows the typing. The value's own text stays as it was until a commit.
  currentValue_ = v;
  const int type = v->GetType();
  if (type & (skemora::kTypeReal | skemora::kTypeInteger)) {
    actualValue_ = givenCheck_ ? RecordText(valueText_) : "x";
  } else if (type & (skemora::kTypeString | skemora::kTypeInstance)) {
    actualValue_ = v->IsGiven() ? valueText_ : "x";
  } else if (type & skemora::kTypeFlag) {
    if (!v->IsGiven()) {
      actualValue_ = "x";
    } else {
      const std::string lower = platform::AsciiLower(platform::TrimLeft(comboText_));
      const char first = lower.empty() ? '\0' : lower[0];
      actualValue_ = first == 't' ? "True" : first == 'f' ? "False" : "x";
    }
  }
}

void CParamSubParamEditPage::CommitEdit() { Commit(false); }

void CParamSubParamEditPage::CommitFlagBox() { Commit(true); }

void CParamSubParamEditPage::Commit(bool fromFlagBox) {
  // The skip holds for one commit: the first that meets it clears it, and the next one is carried
  // out.
  if (skipCommit_) {
    skipCommit_ = false;
    return;
  }
  if (currentIndex_ < 0) return;
  UpdateData(true);
  CValue* v = ValueAt(currentIndex_);
  if (!v) return;
  // The hidden control of the other kind holds no value of this line.
  if (valueControl_ != (fromFlagBox ? static_cast<QWidget*>(flagBox_) : edit_)) return;
  const std::string text = fromFlagBox ? comboText_ : valueText_;
  if (fromFlagBox && platform::IEquals(platform::Trim(text), kUnspecifiedChoice)) {
    // "Unspecified" is no value: not given, so nothing is stored for it.
    SetText(*v, "x");
    v->SetGiven(false);
  } else {
    // Worked out before SetText overwrites the old text. A value that was empty and gets "5"
    // becomes given even with the box unticked; one going from "1k" to "2k" follows the box.
    const bool fromEmpty = v->GetText().empty() && !platform::IEquals(text, v->GetText());
    SetText(*v, text);
    v->SetGiven(fromEmpty || givenCheck_);
  }
  // "Given" shows what the value now is.
  givenCheck_ = v->IsGiven();
  {
    const QSignalBlocker block(given_);
    given_->setChecked(givenCheck_);
  }
  // Rewrites the one line in place, so the selection stays. An index outside the list gives a null
  // item.
  if (QListWidgetItem* item = list_->item(currentIndex_))
    item->setText(Q(FormatParameterLine(currentIndex_)));
}

// Moves the row without a signal and keeps listIndex_ equal to it, as the next UpdateData(false)
// would otherwise select the old line again.
void CParamSubParamEditPage::SelectLine(int line) {
  {
    const QSignalBlocker block(list_);
    list_->setCurrentRow(line);
  }
  listIndex_ = line;
}

void CParamSubParamEditPage::OnAccept() {
  // Drops a skip left from before, which would swallow the commit made here.
  skipCommit_ = false;
  UpdateData(true);
  if (valueControl_ == edit_)
    CommitEdit();
  else
    CommitFlagBox();
  // The value is already stored. Selecting the next line may move the focus, and the commit that
  // this starts would read the controls a second time.
  skipCommit_ = true;
  const int count = list_->count();
  if (count > 0) {
    SelectLine(currentIndex_ + 1 < count ? currentIndex_ + 1 : 0);
    UpdateData(false);
    OnSelectionChange();
  }
  // The focus moved by the selection has been handled; a later loss of focus commits again.
  skipCommit_ = false;
}

void CParamSubParamEditPage::OnGivenClicked() {
  UpdateData(true);
  modified_ = true;
  // The mark changes in the value at once, while its list line shows the change after the next
  // commit.
  if (currentValue_) currentValue_->SetGiven(!currentValue_->IsGiven());
  UpdateData(false);
}

void CParamSubParamEditPage::OnSpecifiedClicked() {
  UpdateData(true);
  modified_ = true;
  if (currentValue_) currentValue_->SetUnspecified(!currentValue_->IsUnspecified());
  UpdateData(false);
}

// ------------------------------------------------------------------------ life cycle

void CParamSubParamEditPage::InitDialog() {
  warning_->hide();
  edit_->show();
  {
    const QSignalBlocker block(list_);
    list_->clear();
  }
  // Two tab stops for the three columns that FormatParameterLine separates with tabs.
  skemora::SetListTabStops(*list_, {75, 200});
  valueControl_ = nullptr;
  UpdateData(true);
  CParamSubBehavior* b = host_.Behavior();
  ownerID_ = b && editMode_ == kEditMode ? b->primRecordID : -1;
  if (b && b->modelClass == kParamSubModelClass) {
    FillParameterList();
    currentIndex_ = 0;
    listIndex_ = 0;
    SelectLine(0);
    UpdateData(false);
    // Called directly, since SelectLine is silent and nothing else would load the first line's
    // details.
    OnSelectionChange();
    if (valueControl_) valueControl_->setFocus(Qt::OtherFocusReason);
  }
  UpdateData(false);
}

void CParamSubParamEditPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Spontaneous events come from the window system, for example when a minimised window is
  // restored. Filling the list again then would lose the user's line and unfinished text.
  if (event->spontaneous()) return;
  warning_->hide();
  edit_->show();
  CParamSubBehavior* b = host_.Behavior();
  if (b && b->GetDefinition()) {
    FillParameterList();
    SelectLine(list_->count() > 0 ? 0 : -1);
    OnSelectionChange();
  }
  UpdateData(false);
}

void CParamSubParamEditPage::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Keeps the last texts in the fields only. Storing a value remains the business of a commit.
  if (!event->spontaneous()) UpdateData(true);
}

bool CParamSubParamEditPage::eventFilter(QObject* watched, QEvent* event) {
  // The box's own list popping up takes the focus for a moment only.
  if (event->type() == QEvent::FocusOut &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
    // A click on another line takes the focus before the list changes its row, so the text is
    // committed to the line it was typed for.
    if (watched == edit_)
      CommitEdit();
    else if (watched == flagBox_)
      CommitFlagBox();
  }
  // The event is passed on, so the control still handles its own loss of focus.
  return QWidget::eventFilter(watched, event);
}

void CParamSubParamEditPage::ChangeDefinition() {
  CParamSubBehavior* b = host_.Behavior();
  skemora::CParamSubModelType* chosen = host_.ChosenDefinition();
  if (!chosen || (b && b->GetDefinition() == chosen)) return;
  auto fresh = std::make_unique<CParamSubBehavior>();
  // The behaviour gets its own copy, so the chosen definition stays apart from later edits. The
  // definition has to be set before the pins and parameters, which are built from it.
  fresh->SetDefinition(static_cast<skemora::CParamSubModelType*>(chosen->Clone()));
  fresh->RebuildPins();
  fresh->InitParameters();
  // ReplaceBehavior deletes the old behaviour, so the pointer to one of its values is dropped
  // first. With valueControl_ null as well, a loss of focus meanwhile commits nothing.
  currentValue_ = nullptr;
  valueControl_ = nullptr;
  host_.ReplaceBehavior(fresh.release());
  // Cleared before the list is filled, so that rows stored for the earlier model are not looked up
  // for the new definition.
  ownerID_ = -1;
  FillParameterList();
  currentIndex_ = 0;
  OnSelectionChange();
}

}  // namespace kettrin
