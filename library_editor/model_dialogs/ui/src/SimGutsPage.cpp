/*
 * Runs the sheet page that edits a model's contents: either a parameter list with a process model,
 * or the text of a subcircuit. The working model is asked of the sheet host on each use, because
 * ChangeModelType can replace it while the page lives. Parameter rows reach the list editor
 * through GutsRows, which pairs the descriptor's listed parameters with the model's values by row
 * number. The process model name and the subcircuit text pass through two members, and UpdateData
 * copies them to or from the controls. Showing the page fills it from the model, and hiding it
 * writes a plain subcircuit's text back.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>

#include "ModelDialogControls.h"
#include "common/SimModelSets.h"
#include "kettrin/BehaviorFactory.h"
#include "kettrin/KettrinApp.h"
#include "kettrin/ProcessModelSheet.h"
#include "kettrin/LibraryValues.h"
#include "kettrin/ModelSheetPages.h"
#include "kettrin/ModelTypes.h"
#include "kettrin/SpiceDescriptors.h"
#include "skemora/CBehPin.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "platform/Messages.h"
#include "skemora/CValue.h"
#include "skemora/ParamListEditor.h"
#include "skemora/PartsDatabase.h"
#include "skemora/TSubcktModel.h"

namespace kettrin {

using namespace model_dialogs;
using skemora::CBehavior;
using skemora::CValue;

namespace {

constexpr int kTypeSubcircuit = 35;
constexpr int kTypeTwoPort = 59;

// The listed parameters' table: settable entries that are no alias.
bool IsListed(const common::DeviceParam& param) { return param.IsSettable(); }

char LowerFirst(const std::string& text) {
  // The cast matters because tolower is undefined for a negative char. Empty text gives a zero
  // character, which matches no letter in the callers' tests.
  return text.empty() ? '\0' : static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
}

// The text the library editor writes for the number a SPICE number text reads as.
std::string NumberText(const std::string& text) {
  // The text goes through a number and back, so different spellings of one number come out alike.
  CValue shown;
  shown.SetTextFromNumber(ParseSpiceNumber(text));
  return shown.GetText();
}

// Null means either that the ordinal is outside the array or that the slot is empty; callers treat
// both as no value.
CValue* ValueAt(const CBehavior& model, int ordinal) {
  return ordinal >= 0 && ordinal < static_cast<int>(model.values.size())
             ? model.values[static_cast<std::size_t>(ordinal)]
             : nullptr;
}

// 7 for a digital subcircuit model, 2 for a subcircuit model, else 0.
int SubcircuitKind(const CBehavior* model) {
  // No model gives -1, which equals neither 2 nor 7, so OnShowWindow may use the model once either
  // test has succeeded.
  if (!model) return -1;
  if (model->IsDigitalSubckt()) return 7;
  if (model->IsMacroBehavior()) return 2;
  return 0;
}

// The text the page edits: a subcircuit model's own text as it stands, a digital
// subcircuit's subcircuit text.
std::string ModelText(const CBehavior& model) {
  if (const auto* macro = dynamic_cast<const skemora::CMacroBehavior*>(&model)) return macro->text;
  return model.GetSubcktText();
}

}  // namespace

// ---- What the page shows of a model ---------------------------------------------------------

const DeviceDescriptor* ModelSheetHost::Descriptor(const CBehavior& model) const {
  // A negative type must be caught before the cast, since -1 would become 65535 and be looked up
  // as a real type.
  return model.deviceType >= 0 ? DeviceDescriptorForType(static_cast<std::uint16_t>(model.deviceType))
                               : nullptr;
}

// Null without a connected database; FillParameterList then lists the model's values without
// merging stored ones.
common::CParmValueSet* ModelSheetHost::ParmValueSet() const {
  skemora::CPartsDatabase& database = skemora::CPartsDatabase::Current();
  return database.IsConnected() ? database.GetParmValueSet() : nullptr;
}

int ListedParamCount(const DeviceDescriptor& descriptor) {
  return static_cast<int>(std::count_if(descriptor.instanceParams.begin(),
                                        descriptor.instanceParams.end(), IsListed));
}

// Turns a row number into an index in the descriptor's full parameter array, or -1 if there is no
// such row. With three parameters of which the middle one is not settable, row 1 gives index 2 and
// row 2 gives -1.
int ListedParamIndex(const DeviceDescriptor& descriptor, int ordinal) {
  if (ordinal < 0) return -1;
  // The counter n advances only on listed parameters, because the && skips n++ for the others.
  for (int i = 0, n = 0; i < descriptor.InstanceParamCount(); ++i)
    if (IsListed(descriptor.instanceParams[static_cast<std::size_t>(i)]) && n++ == ordinal) return i;
  return -1;
}

// Builds one list row as keyword, description and value, parted by tabs; a row outside the list
// gives empty text.
std::string BuildParameterLine(const DeviceDescriptor& descriptor, const CBehavior& model, int ordinal) {
  const int index = ListedParamIndex(descriptor, ordinal);
  if (index < 0) return {};
  const common::DeviceParam& param = descriptor.instanceParams[static_cast<std::size_t>(index)];
  std::string line = std::string(param.keyword) + "\t" + std::string(param.description) + "\t";
  // The value is looked up by the row ordinal, not by the descriptor index: the values array
  // counts listed parameters only.
  const CValue* value = ValueAt(model, ordinal);
  // A missing value shows as "?", while one that exists but is not given shows as "x".
  line += !value ? "?" : value->IsGiven() ? value->GetText() : "x";
  return line;
}

// Fills the empty value slots of the model from the database rows for this model type and owner.
// Values already in the model win, so calling this on each show of the page neither overwrites
// edits nor adds a value twice.
void MergeParamValues(common::CParmValueSet& set, int modelType, std::int64_t ownerID, CBehavior& model) {
  namespace db = platform::db;
  // The set comes from the caller and may still be open on another query, so it is closed before
  // the filter changes.
  set.CloseIfOpen();
  set.m_filter = db::Condition::Eq("model_type", modelType) && db::Condition::Eq("modelClass", 0) &&
                 db::Condition::Eq("ownerID", ownerID);
  set.Open();
  for (; !set.IsEOF(); set.MoveNext()) {
    const int slot = set.m_arrayIndex;
    // Negative slots and filled slots are passed over. If two rows name the same slot, the first
    // one read stays.
    if (slot < 0 || (slot < static_cast<int>(model.values.size()) && model.values[static_cast<std::size_t>(slot)]))
      continue;
    auto* value = new CValue(static_cast<std::uint16_t>(set.m_valueType), static_cast<int>(set.m_paramID));
    // The numeric member is set for real, flag and integer values only; other types carry just the
    // raw text set below.
    if (set.m_valueType == skemora::kTypeReal) {
      value->SetNumber(set.m_floatVal);
    } else if (set.m_valueType == skemora::kTypeFlag || set.m_valueType == skemora::kTypeInteger) {
      value->SetInteger(set.m_intVal);
    }
    value->SetRawText(set.m_stringVal);
    value->SetGiven(set.m_bGiven);
    // The column holds the inverse of the mark.
    value->SetUnspecified(set.m_bSpecified);
    // The array grows to reach the slot and the gap is filled with nulls: with 2 values and slot 5
    // it becomes 6 long, and slots 2 to 4 stay empty.
    if (slot >= static_cast<int>(model.values.size())) model.values.resize(static_cast<std::size_t>(slot) + 1, nullptr);
    model.values[static_cast<std::size_t>(slot)] = value;
  }
  set.CloseIfOpen();
  // Clears the filter so that the next use of this set does not inherit it.
  set.m_filter = {};
}

// The text shown when a row is selected. Flags are judged by their first letter in either case, so
// "yes" gives "TRUE", and empty or unknown text gives "?".
std::string SelectedActualValue(const CValue& value) {
  if (!value.IsGiven()) return "x";
  // Only the low byte of the type selects the case; higher bits are ignored here and in
  // EditedActualValue.
  switch (value.GetType() & 0xFF) {
    case skemora::kTypeReal:
    case skemora::kTypeInteger:
      return NumberText(value.GetText());
    case skemora::kTypeFlag:
      switch (LowerFirst(value.GetText())) {
        case 't':
        case 'y': return "TRUE";
        case 'f':
        case 'n': return "FALSE";
        case 'x': return "X";
        default: return "?";
      }
    default:
      return value.GetText();
  }
}

// The text shown while a value is being edited, taken from the entry fields and not from the
// stored value. Flags differ from SelectedActualValue: leading blanks are skipped and only t and f
// count, so " true" gives "True" but "yes" gives "x".
std::string EditedActualValue(int valueType, bool given, const std::string& valueText,
                              const std::string& flagText) {
  if (!given) return "x";
  switch (valueType & 0xFF) {
    case skemora::kTypeReal:
    case skemora::kTypeInteger:
      return NumberText(valueText);
    case skemora::kTypeFlag: {
      const auto start = flagText.find_first_not_of(" \t");
      const char first = start == std::string::npos ? '\0' : LowerFirst(flagText.substr(start));
      return first == 't' ? "True" : first == 'f' ? "False" : "x";
    }
    default:
      return valueText;
  }
}

// The page's rows: the listed parameters of the working model's descriptor, values stored the
// library editor's way.
class GutsRows final : public skemora::ParamRowSource {
 public:
  // Only the host is kept, never a model or descriptor pointer, so the rows stay right after the
  // working model is replaced. With no model or no descriptor there are zero rows.
  explicit GutsRows(ModelSheetHost& sheet) : sheet_(sheet) {}
  const DeviceDescriptor* Descriptor() const {
    const CBehavior* model = sheet_.WorkingModel();
    return model ? sheet_.Descriptor(*model) : nullptr;
  }
  int RowCount() const override {
    const DeviceDescriptor* descriptor = Descriptor();
    return descriptor ? ListedParamCount(*descriptor) : 0;
  }
  std::string Line(int row) const override {
    const DeviceDescriptor* descriptor = Descriptor();
    return descriptor ? BuildParameterLine(*descriptor, *sheet_.WorkingModel(), row) : std::string();
  }
  bool Texts(int row, skemora::ParamRowTexts& out) const override {
    const DeviceDescriptor* descriptor = Descriptor();
    // The one test below covers both a missing descriptor and a row outside the list; out is then
    // left untouched.
    const int index = descriptor ? ListedParamIndex(*descriptor, row) : -1;
    if (index < 0) return false;
    const common::DeviceParam& param = descriptor->instanceParams[static_cast<std::size_t>(index)];
    out.name = std::string(param.keyword);
    out.description = std::string(param.description);
    out.units = std::string(param.unit);
    out.defaultText = std::string(param.defaultText);
    return true;
  }
  CValue* Value(int row) const override {
    const CBehavior* model = sheet_.WorkingModel();
    return model ? ValueAt(*model, row) : nullptr;
  }
  std::string ActualValue(int row, const std::string& valueText, bool given,
                          const std::string& flagText) const override {
    const CValue* value = Value(row);
    return value ? EditedActualValue(value->GetType(), given, valueText, flagText) : std::string();
  }
  std::optional<std::string> SelectedActualValue(int /*row*/, const CValue& value) const override {
    // The qualified name is needed: inside the class the plain name finds this member and hides
    // the free function. SetText below does the same.
    return kettrin::SelectedActualValue(value);
  }
  void SetText(int /*row*/, CValue& value, const std::string& text) const override {
    kettrin::SetText(value, text);
    sheet_.SetModified();
  }

 private:
  ModelSheetHost& sheet_;
};

// ---- The page -------------------------------------------------------------------------------

CSimModelComboEdit::CSimModelComboEdit(int mode, ModelSheetHost& sheet, QWidget* parent)
    : QWidget(parent), mode_(mode), sheet_(sheet), rows_(std::make_unique<GutsRows>(sheet)) {
  setWindowTitle("Simulation Guts");
  // Only mode 1 starts from the model's present content; otherwise both members start empty.
  if (const CBehavior* model = sheet.WorkingModel(); model && mode == 1) {
    // The attached model's own name: a restored model leaves its name text empty.
    if (const skemora::CPrimitiveModel* process = model->GetProcessModel())
      processModelName = process->GetTitle().empty() ? model->processModelName : process->GetTitle();
    if (model->behaviorKind == 2) subcktText = ModelText(*model);
  }
  auto* layout = new QVBoxLayout(this);
  parameterGroup_ = new QWidget(this);
  auto* group = new QVBoxLayout(parameterGroup_);
  group->setContentsMargins(0, 0, 0, 0);
  editor_ = new skemora::ParamListEditor(rows_.get(), parameterGroup_);
  editor_->SetFlagTypingGives(true);
  editor_->SetEntryGives(true);
  editor_->SetFocusOnLoad(true);
  editor_->EnableSpecifiedBox()->setObjectName(ControlName(kSpecified));
  editor_->AcceptButton()->setText("&Accept");
  // Clicking Accept leaves the focus in the value field, so that only Accept commits.
  editor_->AcceptButton()->setFocusPolicy(Qt::NoFocus);
  // Row numbers index the listed parameters and the model's values, so a sorted list would pair
  // rows with the wrong values.
  editor_->List()->setSortingEnabled(false);
  group->addWidget(editor_, 1);

  auto* process = new QGridLayout;
  processLabel_ = new QLabel("Process Model", parameterGroup_);
  processLabel_->setObjectName(ControlName(kProcessLabel));
  transientLabel_ = new QLabel("Transient Model", parameterGroup_);
  transientLabel_->setObjectName(ControlName(kTransientLabel));
  // Both labels share one grid cell, so ShowControlsForType has to hide at least one of them.
  process->addWidget(processLabel_, 0, 0);
  process->addWidget(transientLabel_, 0, 0);
  processName_ = new QLineEdit(parameterGroup_);
  processName_->setObjectName(ControlName(kProcessName));
  processName_->setReadOnly(true);
  process->addWidget(processName_, 0, 1);
  selectProcess_ = MakeButton(parameterGroup_, "Select Process", kSelectProcess);
  clearProcess_ = MakeButton(parameterGroup_, "Clear process", kClearProcess);
  editProcess_ = MakeButton(parameterGroup_, "Edit Process", kEditProcess);
  process->addWidget(selectProcess_, 0, 2);
  process->addWidget(clearProcess_, 0, 3);
  process->addWidget(editProcess_, 0, 4);
  group->addLayout(process);
  warning_ = new QLabel("* Warning: Enter will close the dialog", parameterGroup_);
  warning_->setObjectName(ControlName(kWarning));
  group->addWidget(warning_);
  layout->addWidget(parameterGroup_, 1);

  subckt_ = new QPlainTextEdit(this);
  subckt_->setObjectName(ControlName(kSubcktText));
  subckt_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The text edit has no focus-out signal, so eventFilter watches for the event.
  subckt_->installEventFilter(this);
  layout->addWidget(subckt_, 1);

  editor_->CommitOnFocusOut(editor_->FlagBox());
  // The field is read-only to the user, so this fires when code changes the name, for instance
  // through UpdateData(true).
  connect(processName_, &QLineEdit::textChanged, this, [this] { sheet_.SetModified(); });
  connect(selectProcess_, &QPushButton::clicked, this, [this] { OnSelectProcess(); });
  connect(clearProcess_, &QPushButton::clicked, this, [this] { OnClearProcess(); });
  connect(editProcess_, &QPushButton::clicked, this, [this] { OnEditProcess(); });
}

void CSimModelComboEdit::OnSelectProcess() {
  CBehavior* model = sheet_.WorkingModel();
  CKettrinApp* app = CKettrinApp::Get();
  if (!model || !app) return;
  if (!model->modelAvailable) {
    platform::Alert(kProcessModelNotAvailable);
    return;
  }
  // Reads the controls first, so that the UpdateData(true) at the end does not replace typed
  // subcircuit text with an older member value. If the choice is cancelled, the name and the model
  // stay as they were.
  UpdateData(false);
  std::string name;
  skemora::CPrimitiveModel* chosen = nullptr;
  if (app->ChooseProcessModel(name, chosen, 0)) {
    processModelName = name;
    // The model holds the new copy; the old one goes. Its process model name stays.
    model->SetProcessModel(chosen);
  }
  UpdateData(true);
}

void CSimModelComboEdit::OnClearProcess() {
  CBehavior* model = sheet_.WorkingModel();
  if (!model) return;
  processModelName.clear();
  // The model's own name text is cleared only if a process model was attached; the page's name is
  // cleared in either case.
  if (model->GetProcessModel()) {
    model->SetProcessModel(nullptr);
    model->processModelName.clear();
  }
  UpdateData(true);
}

void CSimModelComboEdit::OnEditProcess() {
  CBehavior* model = sheet_.WorkingModel();
  CKettrinApp* app = CKettrinApp::Get();
  if (!model || !app) return;
  if (sheet_.ModelType() == kTypeTwoPort) return;
  UpdateData(false);
  skemora::CPrimitiveModel* process = model->GetProcessModel();
  if (!process) {
    platform::Alert(kSelectModelBeforeEditing);
    return;
  }
  // An empty name on the page while a process model is still attached counts as no process: it is
  // detached and no sheet opens.
  if (processModelName.empty()) {
    model->SetProcessModel(nullptr);
    return;
  }
  CTechModelSheet sheet(*app, kProcessModelCaption, nullptr, 0, *process);
  if (sheet.exec() != QDialog::Accepted || !sheet.WorkingModel()) return;
  // A copy is needed because the sheet, a local object, ends with this function while the model
  // keeps the process model.
  auto* edited = new skemora::CPrimitiveModel(*sheet.WorkingModel());
  // The copy updates the row it came from.
  edited->databaseID = process->databaseID;
  model->SetProcessModel(edited);
  // Stored now, before the model sheet itself is accepted.
  std::int16_t storeMode = 1;
  edited->Store(storeMode);
}

CSimModelComboEdit::~CSimModelComboEdit() = default;

// The list editor's controls are mapped by hand; others are found by object name, so a control
// must have its ControlName set to be reachable. An unknown id gives null.
QWidget* CSimModelComboEdit::Control(int id) const {
  switch (id) {
    case kParamList: return editor_->List();
    case kValue: return editor_->ValueEdit();
    case kFlagValue: return editor_->FlagBox();
    case kGiven: return editor_->GivenCheck();
    case kSpecified: return editor_->SpecifiedCheck();
    case kActualValue: return editor_->ActualLabel();
    case kAccept: return editor_->AcceptButton();
    default: return findChild<QWidget*>(ControlName(id));
  }
}

// True copies the members to the controls, false copies the controls to the members. After
// changing a member, call it with true before any call with false, or the old control text
// overwrites the change.
void CSimModelComboEdit::UpdateData(bool toControls) {
  if (toControls) {
    // Setting a different name fires textChanged and marks the sheet modified.
    if (processName_->text() != ToQ(processModelName)) processName_->setText(ToQ(processModelName));
    // Unchanged text is not set again, because setPlainText resets the cursor and the undo
    // history.
    if (subckt_->toPlainText() != ToQ(subcktText)) subckt_->setPlainText(ToQ(subcktText));
    return;
  }
  processModelName = FromQ(processName_->text());
  subcktText = FromQ(subckt_->toPlainText());
}

void CSimModelComboEdit::ShowControlsForType() {
  const CBehavior* model = sheet_.WorkingModel();
  // The working model's type decides; the sheet's type stands in only while there is no model.
  const int type = model ? model->deviceType : sheet_.ModelType();
  if (type == kTypeSubcircuit) {
    subckt_->show();
    parameterGroup_->hide();
    return;
  }
  subckt_->hide();
  parameterGroup_->show();
  // Everything is shown first and then hidden by type, so nothing stays hidden from the type shown
  // before.
  for (QWidget* shown : std::initializer_list<QWidget*>{processLabel_, transientLabel_, processName_,
                                                      selectProcess_, clearProcess_, editProcess_})
    shown->show();
  // These two types keep the transient label; the last branch keeps the process label instead.
  if (type == 2 || type == 9) {
    processLabel_->hide();
  } else if (type == kTypeTwoPort) {
    for (QWidget* hidden : std::initializer_list<QWidget*>{transientLabel_, processLabel_, clearProcess_,
                                                           selectProcess_, processName_})
      hidden->hide();
    editProcess_->setText("Edit Table");
  } else {
    transientLabel_->hide();
    editProcess_->setText("Edit Process");
  }
  editor_->FlagBox()->hide();
  editor_->ValueEdit()->show();
  editor_->SpecifiedCheck()->show();
}

void CSimModelComboEdit::FillParameterList() {
  CBehavior* model = sheet_.WorkingModel();
  if (!model) return;
  // The merge must come before Reload, since the rows take their text from the model's values.
  if (common::CParmValueSet* set = sheet_.ParmValueSet())
    MergeParamValues(*set, sheet_.ModelType(), ownerID, *model);
  editor_->SetTabStops({75, 200});
  editor_->Reload();
}

// Replaces the working model with an empty one of the sheet's present type. If the type is
// unchanged the model is kept with its edits; if no model can be made for the type, the sheet is
// left without one.
void CSimModelComboEdit::ChangeModelType() {
  // The ID is read before the old model goes and is put back on the new model and the sheet at the
  // end.
  const std::int64_t id = sheet_.ModelID();
  const int type = sheet_.ModelType();
  if (CBehavior* old = sheet_.WorkingModel()) {
    if (old->deviceType == type) return;
    sheet_.ReplaceWorkingModel(nullptr);
    // Refilled while there is no model, so the list drops its rows for the old values before new
    // ones exist.
    editor_->Refill();
  }
  const int kind = ModelTypeToBehaviorKind(static_cast<unsigned>(type));
  sheet_.SetBehaviorKind(kind);
  CBehavior* model = nullptr;
  switch (kind) {
    case kKindSubcircuit:
    case kKindDigitalSubcircuit:
      model = kind == kKindSubcircuit ? static_cast<CBehavior*>(new skemora::CMacroBehavior)
                                      : new skemora::TSubcktModel;
      model->deviceType = type;
      model->behaviorKind = static_cast<std::int16_t>(kind);
      model->modelAvailable = 0;
      model->modelRequired = 0;
      break;
    case kKindPrimitive:
    case 3:
    case kKindXSpice:
    case kKindTwoPort:
    case kKindNonLinear:
      model = CreateBehaviorForModelType(type);
      if (model) {
        // Each pin needs its owner, a reference taken for the model's list, and the index that Add
        // returned for it.
        for (skemora::CBehPin* pin : model->BuildPinsFromDevice()) {
          pin->owner = model;
          pin->Retain();
          pin->SetListIndex(model->pins.Add(pin));
        }
        model->InitParameters();
        // FillParameterList filters the database by this owner, so a fresh model no longer picks
        // up the previous owner's values.
        ownerID = -1;
      }
      break;
    default:
      break;
  }
  if (model) model->dbID = static_cast<std::int32_t>(id);
  sheet_.ReplaceWorkingModel(model);
  sheet_.SetModelID(id);
}

void CSimModelComboEdit::OnKillfocusSubcktText() {
  UpdateData(false);
  sheet_.SetModified();
  CBehavior* model = sheet_.WorkingModel();
  // Tests the device type, so for other types the text goes no further than the page's member.
  if (model && model->deviceType == kTypeSubcircuit) {
    // The text must be stored first, because the pins are rebuilt from the text the model holds.
    model->SetSubcktText(subcktText);
    model->RebuildPinsFromText();
  }
  UpdateData(false);
}

void CSimModelComboEdit::OnInitDialog() {
  initialised_ = true;
  // The page's start writes the members first: the read below keeps the process model's name.
  UpdateData(true);
  ShowControlsForType();
  editor_->SetTabStops({75, 200});
  UpdateData(false);
  // The read above took the text from the control, so in mode 1 the model's own text is fetched
  // again before the last write.
  if (CBehavior* model = sheet_.WorkingModel(); model && sheet_.BehaviorKind() == 2 && mode_ == 1)
    subcktText = ModelText(*model);
  UpdateData(true);
}

void CSimModelComboEdit::OnShowWindow(bool show) {
  CBehavior* model = sheet_.WorkingModel();
  const int subcircuitKind = SubcircuitKind(model);
  if (!show) {
    // The member has to be refreshed from the control before it is stored, or the last typing
    // would be lost. Only kind 2 is written back here.
    UpdateData(false);
    if (subcircuitKind == 2) model->SetSubcktText(subcktText);
    return;
  }
  ShowControlsForType();
  if (model) {
    const int kind = sheet_.BehaviorKind();
    // Subcircuits load text and the listed kinds load parameters, the latter only if the type has
    // a descriptor. For other kinds the page shows what its members already hold.
    if (subcircuitKind == 7 || kind == 2) {
      subcktText = ModelText(*model);
    } else if ((kind == 0 || kind == 3 || kind == 12) && sheet_.Descriptor(*model)) {
      FillParameterList();
    }
  }
  UpdateData(true);
}

// Brings the members up to date and never refuses to leave the page.
bool CSimModelComboEdit::OnKillActive() {
  UpdateData(false);
  return true;
}

// Commits the value still being edited, since typing alone does not store it.
void CSimModelComboEdit::OnOK() { editor_->AcceptValue(); }

void CSimModelComboEdit::OnSpecified() {
  if (CValue* value = editor_->CurrentValue()) {
    // Flips the stored mark instead of reading the check box, so this must run once per click.
    value->SetUnspecified(!value->IsUnspecified());
    sheet_.SetModified();
  }
}

void CSimModelComboEdit::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Spontaneous events come from the window system, such as restoring a minimised window. They are
  // ignored so that the page is not reloaded over its edits.
  if (event->spontaneous()) return;
  // The first show sets the page up once, before the OnShowWindow call that every later show also
  // makes.
  if (!initialised_) OnInitDialog();
  OnShowWindow(true);
}

void CSimModelComboEdit::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (!event->spontaneous()) OnShowWindow(false);
}

bool CSimModelComboEdit::eventFilter(QObject* watched, QEvent* event) {
  // The event is only observed: the base class returns false, so the text edit still handles its
  // own focus loss.
  if (watched == subckt_ && event->type() == QEvent::FocusOut) OnKillfocusSubcktText();
  return QWidget::eventFilter(watched, event);
}

}  // namespace kettrin
