/*
 * Creates and edits process models in a sheet with a General page and a parameter page, and
 * registers the commands that open it. The sheet owns one working model, which both pages fetch
 * anew through WorkingModel() because a change of type or an edit as text replaces the object.
 * Parameter edits go straight into that model through TechModelRows, while the General page's
 * fields are copied in by OnApplyNow(). The parameter page reloads each time it is shown, which is
 * how it picks up a replaced model. Callers take or store the model after the sheet is accepted.
 */
#include "kettrin/ProcessModelSheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cctype>

#include "ModelDialogControls.h"
#include "kettrin/Commands.h"
#include "kettrin/KettrinApp.h"
#include "kettrin/LibraryValues.h"
#include "kettrin/ModelDeletion.h"
#include "kettrin/ModelSheetPages.h"
#include "kettrin/NameLookups.h"
#include "kettrin/ProcessModelText.h"
#include "platform/EditTextFieldDlg.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CBehavior.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/CValue.h"
#include "skemora/ParamListEditor.h"
#include "skemora/ProcessModelDialogs.h"

namespace kettrin {

using namespace model_dialogs;
using skemora::CParmDefn;
using skemora::CPrimitiveModel;
using skemora::CPrimitiveModelType;
using skemora::CValue;

namespace {

// The library editor's text of the number a SPICE number text reads as.
std::string ProcessNumberText(const std::string& text) {
  // Parsed and written out again, so that two spellings of one number show the same text.
  CValue shown;
  shown.SetTextFromNumber(ParseSpiceNumber(text));
  return shown.GetText();
}

// n counts settable definitions alone; the type maps it to a position among all of them. Null when
// there is no such definition.
const CParmDefn* NthSettable(const CPrimitiveModelType& type, int n) {
  const int position = type.SettableDefinitionPosition(n);
  return position >= 0 ? type.GetDefinition(position) : nullptr;
}

int SettableCount(const CPrimitiveModelType& type) {
  int count = 0;
  for (int i = 0; i < type.GetDefinitionCount(); ++i)
    if (const CParmDefn* d = type.GetDefinition(i); d && d->IsSettable()) ++count;
  return count;
}

// Sorts a combo box's entries, as a sorted box keeps them.
void SortBox(QComboBox& box) {
  // Sorting moves the entries, so the current index may name another one afterwards. The text is
  // kept and looked up again instead.
  const QString text = box.currentText();
  box.model()->sort(0);
  if (box.isEditable()) box.setEditText(text);
  else box.setCurrentIndex(box.findText(text));
}

}  // namespace

// Builds name, description and value separated by tabs. The value column shows "?" when the model
// has no value at this index and "x" when the value exists but was not given. An index beyond the
// settable definitions yields an empty line.
std::string BuildProcessParameterLine(int index, const CPrimitiveModel& model,
                                      const CPrimitiveModelType& type) {
  const CParmDefn* definition = NthSettable(type, index);
  if (!definition) return {};
  std::string description = definition->description;
  // A description of up to 46 characters stays whole. One of 60 is cut to its first 44 plus three
  // dots, 47 in all.
  if (description.size() > 46) description = description.substr(0, 44) + "...";
  const CValue* value = model.GetValue(index);
  return definition->name + "\t" + description + "\t" +
         (!value ? "?" : value->IsGiven() ? value->GetText() : "x");
}

// ---- The parameter page's rows ------------------------------------------------------------

// The settable definitions of the sheet's current working model's type, the n-th line with the
// model's n-th value; values stored the library editor's way.
class TechModelRows final : public skemora::ParamRowSource {
 public:
  // Holds the sheet rather than the model, so the rows stay valid when the working model is
  // replaced.
  TechModelRows(CTechModelSheet& sheet, bool& modified) : sheet_(sheet), modified_(modified) {}
  const CPrimitiveModelType* Type() const {
    const CPrimitiveModel* model = sheet_.WorkingModel();
    return model ? model->GetModelType() : nullptr;
  }
  // No model, or a model without a type, gives no rows. The row methods below make the same test
  // and return empty results.
  int RowCount() const override {
    const CPrimitiveModelType* type = Type();
    return type ? SettableCount(*type) : 0;
  }
  std::string Line(int row) const override {
    const CPrimitiveModelType* type = Type();
    return type ? BuildProcessParameterLine(row, *sheet_.WorkingModel(), *type) : std::string();
  }
  bool Texts(int row, skemora::ParamRowTexts& out) const override {
    const CPrimitiveModelType* type = Type();
    const CParmDefn* definition = type ? NthSettable(*type, row) : nullptr;
    if (!definition) return false;
    out = {definition->name, definition->description, definition->units, definition->defValue};
    return true;
  }
  // Points into the working model itself, so a change through it needs no copying back. The
  // pointer dies with the model when that is replaced.
  CValue* Value(int row) const override {
    const CPrimitiveModel* model = sheet_.WorkingModel();
    return model && Type() ? model->GetValue(row) : nullptr;
  }
  std::string ActualValue(int row, const std::string& valueText, bool given,
                          const std::string& flagText) const override {
    const CValue* value = Value(row);
    return value ? EditedActualValue(value->GetType(), given, valueText, flagText) : std::string();
  }
  std::optional<std::string> SelectedActualValue(int /*row*/, const CValue& value) const override {
    if (!value.IsGiven()) return "x";
    const std::string text = value.GetText();
    // The low byte of the type code holds the kind; higher bits are masked off so that they cannot
    // spoil the match.
    switch (value.GetType() & 0xFF) {
      case skemora::kTypeReal:
      case skemora::kTypeInteger:
        return ProcessNumberText(text);
      case skemora::kTypeFlag: {
        // Flags are judged by their first letter in either case: "true" gives "T" and "false"
        // gives "F". Empty text gives 0 and so "?".
        const int first = text.empty() ? 0 : std::toupper(static_cast<unsigned char>(text[0]));
        return first == 'T' ? "T" : first == 'F' ? "F" : first == 'X' ? "X" : "?";
      }
      default:
        return text;
    }
  }
  void SetText(int /*row*/, CValue& value, const std::string& text) const override {
    // Qualified because this member hides the free function of the same name. The change is in the
    // working model at once, and the calls below flag the page as modified and enable Apply.
    kettrin::SetText(value, text);
    modified_ = true;
    sheet_.SetModified();
  }

 private:
  CTechModelSheet& sheet_;
  bool& modified_;
};

// ---- The sheet ----------------------------------------------------------------------------

CTechModelSheet::CTechModelSheet(CKettrinApp& app, const std::string& caption, QWidget* parent,
                                 int firstPage)
    : QDialog(parent), app_(app), mode_(kNew) {
  setWindowTitle(ToQ(caption));
  // Must be set before NewModelOfType(), which binds the model by this name. The model in turn
  // must exist before Build(), whose General page reads it.
  typeName = "BJT";
  NewModelOfType();
  Build(firstPage);
}

// The user edits a copy, and the caller's model stays as it was. The result is fetched with
// TakeWorkingModel() after the sheet is accepted.
CTechModelSheet::CTechModelSheet(CKettrinApp& app, const std::string& caption, QWidget* parent,
                                 int firstPage, const CPrimitiveModel& model)
    : QDialog(parent), app_(app), mode_(kEdit), model_(std::make_unique<CPrimitiveModel>(model)) {
  setWindowTitle(ToQ(caption));
  // The copy keeps the row it came from, so that the caller's update finds it.
  model_->databaseID = model.databaseID;
  model_->manufacturerID = model.manufacturerID;
  Build(firstPage);
}

// The pages go first: the parameter page reads the working model.
CTechModelSheet::~CTechModelSheet() {
  delete tabs_;
  tabs_ = nullptr;
}

void CTechModelSheet::Build(int firstPage) {
  // Kept as a replaceable function so that OnEditAsText() does not depend on a particular dialog.
  // An empty optional means the user cancelled, which differs from text edited down to nothing.
  editText = [](const std::string& text, QWidget* parent) -> std::optional<std::string> {
    platform::CEditTextFieldDlg dialog(parent);
    dialog.SetCaption("Edit Text");
    dialog.SetText(ToQ(text));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return FromQ(dialog.Text());
  };
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabWidget(this);
  // A click on a tab takes the focus, so that the General page's type box sees it go first.
  tabs_->tabBar()->setFocusPolicy(Qt::StrongFocus);
  general_ = new CTechModelFluff(app_, mode_, *this, tabs_);
  guts_ = new CTechModelGutsPage(app_, mode_, *this, tabs_);
  tabs_->addTab(general_, "General");
  tabs_->addTab(guts_, "Process Model");
  layout->addWidget(tabs_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  ok_ = new QPushButton("OK", this);
  ok_->setObjectName("ok");
  ok_->setDefault(true);
  cancel_ = new QPushButton("Cancel", this);
  cancel_->setObjectName("cancel");
  cancel_->setAutoDefault(false);
  apply_ = new QPushButton("&Apply", this);
  apply_->setObjectName("apply");
  apply_->setAutoDefault(false);
  apply_->setEnabled(false);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  buttons->addWidget(apply_);
  layout->addLayout(buttons);
  connect(ok_, &QPushButton::clicked, this, [this] { OnOK(); });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  // Apply stays enabled when applying fails, so that it can be tried again.
  connect(apply_, &QPushButton::clicked, this, [this] {
    if (OnApplyNow()) apply_->setEnabled(false);
  });
  // Called once the buttons exist. The parameter page is not loaded here; it waits for its first
  // showEvent().
  general_->OnInitDialog();
  // Any page number other than 1 opens the General page.
  tabs_->setCurrentIndex(firstPage == 1 ? 1 : 0);
  resize(600, 440);
}

// Leaves the sheet without a working model, so it is meant for after exec(), when the sheet is
// done.
std::unique_ptr<CPrimitiveModel> CTechModelSheet::TakeWorkingModel() { return std::move(model_); }

// The old model is destroyed here, so a pointer got earlier from WorkingModel() must not be used
// afterwards.
void CTechModelSheet::ReplaceWorkingModel(std::unique_ptr<CPrimitiveModel> model) {
  model_ = std::move(model);
}

// Starts again from default parameters, and the old model's values go with it. The type has to be
// bound before InitParameters(). When typeName matches no type, the model stays without one and
// the class, parameters and first type word are not set.
void CTechModelSheet::NewModelOfType() {
  model_ = std::make_unique<CPrimitiveModel>();
  model_->BindTypeByName(typeName);
  if (const CPrimitiveModelType* type = model_->GetModelType()) {
    model_->modelClass = type->modelClass;
    model_->InitParameters();
    model_->SetDeviceClassFromModelClass();
    SetFirstTypeWord(*model_);
  }
}

void CTechModelSheet::SetModified(bool modified) {
  // The General and parameter pages are made before the Apply button, so it is tested before use.
  if (apply_) apply_->setEnabled(modified);
}

// Copies the General page's fields into the model. The parameter values are not handled here,
// because TechModelRows has already written them. Returns false when there is no model.
bool CTechModelSheet::OnApplyNow() {
  if (!model_) return false;
  general_->UpdateData(false);
  model_->SetDeviceClassFromModelClass();
  model_->name = general_->name;
  model_->description = general_->description;
  model_->manufacturer = general_->manufacturer;
  // Looks the name up first and adds it just when the look-up gives -1, so a known manufacturer is
  // not entered twice.
  std::int64_t id = ManufacturerNameToID(general_->manufacturer);
  if (id == -1) id = GetOrAddManufacturerID(general_->manufacturer);
  model_->manufacturerID = static_cast<std::int32_t>(id);
  return true;
}

void CTechModelSheet::OnOK() {
  // What was typed into the value field counts though it never lost the focus.
  if (tabs_->currentWidget() == guts_) guts_->Editor()->Commit();
  // The result is not tested, so the sheet closes even without a working model. The store command
  // in InstallProcessModelDialogs() checks for that case.
  OnApplyNow();
  accept();
}

// ---- General ------------------------------------------------------------------------------

CTechModelFluff::CTechModelFluff(CKettrinApp& app, int mode, CTechModelSheet& sheet, QWidget* parent)
    : QWidget(parent), app_(app), mode_(mode), sheet_(sheet) {
  setWindowTitle("General");
  auto* form = new QFormLayout(this);
  name_ = new QLineEdit(this);
  name_->setObjectName(ControlName(kName));
  description_ = new QPlainTextEdit(this);
  description_->setObjectName(ControlName(kDescription));
  description_->setFixedHeight(70);
  type_ = new QComboBox(this);
  type_->setObjectName(ControlName(kModelType));
  manufacturer_ = new QComboBox(this);
  manufacturer_->setObjectName(ControlName(kManufacturer));
  manufacturer_->setEditable(true);
  // Typed text stays in the edit field and is not added to the drop-down list when Enter is
  // pressed.
  manufacturer_->setInsertPolicy(QComboBox::NoInsert);
  editAsText_ = MakeButton(this, "Edit As Text...", kEditAsText);
  form->addRow("Model Name", name_);
  form->addRow("Description", description_);
  form->addRow("Model Type", type_);
  form->addRow("Manufacturer / Author", manufacturer_);
  form->addRow(QString(), editAsText_);
  // The two boxes are watched for loss of focus, which eventFilter() turns into a type check or a
  // refresh.
  type_->installEventFilter(this);
  manufacturer_->installEventFilter(this);
  connect(type_, &QComboBox::activated, this, [this] { OnModelTypeChange(); });
  connect(editAsText_, &QPushButton::clicked, this, [this] { OnEditAsText(); });
}

// Opening a drop-down list also takes the focus from its box, so a visible list is not treated as
// leaving it. The event is passed on in either case, so the boxes still handle it themselves.
bool CTechModelFluff::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    if (watched == type_ && !type_->view()->isVisible()) OnModelTypeChange();
    if (watched == manufacturer_ && !manufacturer_->view()->isVisible()) {
      UpdateData(false);
      UpdateData(true);
    }
  }
  return QWidget::eventFilter(watched, event);
}

// The boxes are filled and sorted first, because UpdateData(true) finds the type by searching the
// entries. In edit mode the fields come from the model; in new mode they start blank apart from
// the type.
void CTechModelFluff::OnInitDialog() {
  app_.FillManufacturerCombo(*manufacturer_);
  SortBox(*manufacturer_);
  app_.FillProcessModelTypeCombo(*type_, mode_, sheet_.WorkingModel());
  SortBox(*type_);
  const CPrimitiveModel* model = sheet_.WorkingModel();
  if (mode_ == CTechModelSheet::kEdit) {
    if (model) {
      description = std::string(platform::TrimRight(model->description));
      name = std::string(platform::TrimRight(model->name));
      // typeName records the type the model really has. OnModelTypeChange() compares the box with
      // it, so it must follow the model and not the box.
      sheet_.typeName = model->GetModelType() ? model->GetModelType()->name : std::string();
      // A model of no manufacturer restores the look-up's "not found" text, which Apply would
      // store as a new manufacturer: it shows as none.
      manufacturer = model->manufacturerID >= 0 && ManufacturerNameToID(model->manufacturer) >= 0
                         ? model->manufacturer
                         : std::string();
    }
    modelType = sheet_.typeName;
  } else {
    description.clear();
    name.clear();
    manufacturer.clear();
    // The constructor has normally made a model already. If not, one is made from the first known
    // type name.
    if (!model) {
      const auto& names = KettrinContext::Get().modelTypes.TypeNames();
      sheet_.typeName = names.empty() ? std::string() : names.front();
      sheet_.NewModelOfType();
      model = sheet_.WorkingModel();
    }
    if (model && model->GetModelType()) sheet_.typeName = model->GetModelType()->name;
    modelType = sheet_.typeName;
  }
  UpdateData(true);
}

void CTechModelFluff::UpdateData(bool toControls) {
  if (toControls) {
    // Text is set just when it differs, because setting it again would move the cursor and drop
    // the undo history.
    if (name_->text() != ToQ(name)) name_->setText(ToQ(name));
    if (description_->toPlainText() != ToQ(description)) description_->setPlainText(ToQ(description));
    // MatchFixedString ignores case. A type that is not in the box gives -1 and leaves nothing
    // selected.
    const int at = type_->findText(ToQ(modelType), Qt::MatchFixedString);
    type_->setCurrentIndex(at);
    manufacturer_->setEditText(ToQ(manufacturer));
    return;
  }
  name = FromQ(name_->text());
  description = FromQ(description_->toPlainText());
  modelType = FromQ(type_->currentText());
  manufacturer = FromQ(manufacturer_->currentText());
}

// Runs both when an entry is picked and when the box loses the focus. After a Yes, typeName equals
// the box's text, so the later focus loss returns at the comparison and does not ask again.
void CTechModelFluff::OnModelTypeChange() {
  UpdateData(false);
  if (platform::IEquals(modelType, sheet_.typeName)) return;
  // On No the box keeps the new text, and the question comes again at the next focus loss.
  if (platform::ShowMessage(kModelClassChangeQuestion, "Confirm", platform::Buttons::YesNo,
                            platform::Icon::Question) != platform::Answer::Yes)
    return;
  sheet_.typeName = modelType;
  // Replaces the model and its parameter values. The parameter page shows the new ones when it is
  // next opened.
  sheet_.NewModelOfType();
  CPrimitiveModel* model = sheet_.WorkingModel();
  // Comes after NewModelOfType(), which has set the device class from the model class; here it is
  // set from the type's parent model name instead.
  if (model && model->GetModelType())
    model->SetDeviceClassFromLetter(model->GetModelType()->parentModelName);
  modified_ = true;
  sheet_.SetModified();
}

// Turns the model into SPICE text, lets the user edit it and reads it back. The reading is done
// into a copy, so text that cannot be read leaves the working model's parameters as they were.
void CTechModelFluff::OnEditAsText() {
  UpdateData(false);
  if (name.empty()) {
    platform::Alert(kEmptyModelNameMessage);
    // The model needs a name before its text is made, so an empty one becomes "newModel" after the
    // alert. It is shown on the page and stays even if the text edit is cancelled.
    name = "newModel";
    UpdateData(true);
  }
  CPrimitiveModel* model = sheet_.WorkingModel();
  if (!model) return;
  if (const CPrimitiveModelType* type = model->GetModelType()) model->modelClass = type->modelClass;
  model->name = name;
  const std::optional<std::string> edited = sheet_.editText(GetSpiceText(*model), &sheet_);
  if (!edited) return;
  auto copy = std::make_unique<CPrimitiveModel>(*model);
  // The ids are carried over by hand, as in the edit constructor, so that the replacement still
  // names the same row and manufacturer.
  copy->databaseID = model->databaseID;
  copy->manufacturerID = model->manufacturerID;
  // Held while the reader's behaviour holds it too, so that letting the behaviour go keeps it.
  copy->Retain();
  const int read = ParseText(*copy, *edited);
  // The behaviour made while reading is dropped whether or not the text was understood, and the
  // pointer is cleared so that the copy does not keep a dead one.
  delete copy->behavior;
  copy->behavior = nullptr;
  // From here the unique_ptr is the sole owner, so the reference taken above is written off by
  // hand.
  copy->SetRefCount(0);
  // Tested after the clean-up, so that both outcomes go through it. A failed read discards the
  // copy.
  if (read != 1) return;
  // The edited text may have renamed the model, so the page's field follows. Otherwise
  // OnApplyNow() would put the old name back.
  name = copy->name;
  sheet_.ReplaceWorkingModel(std::move(copy));
  UpdateData(true);
}

// ---- Process Model ------------------------------------------------------------------------

CTechModelGutsPage::CTechModelGutsPage(CKettrinApp& /*app*/, int /*mode*/, CTechModelSheet& sheet,
                                       QWidget* parent)
    : QWidget(parent), sheet_(sheet), rows_(std::make_unique<TechModelRows>(sheet, modified_)) {
  setWindowTitle("Process Model");
  auto* layout = new QVBoxLayout(this);
  editor_ = new skemora::ParamListEditor(rows_.get(), this);
  editor_->SetFlagTypingGives(true);
  editor_->SetFocusOnLoad(true);
  editor_->SetTabStops({75, 230});
  // Row n must stay the n-th settable definition, because TechModelRows uses the row number as the
  // index of the value. A sorted list would pair names with the wrong values.
  editor_->List()->setSortingEnabled(false);
  editor_->AcceptButton()->setText("&Accept");
  // Clicking Accept leaves the focus in the value field, so that only Accept commits.
  editor_->AcceptButton()->setFocusPolicy(Qt::NoFocus);
  QComboBox* flag = editor_->FlagBox();
  // Clearing the box also empties its edit field, so the text is saved here and put back after the
  // new entries are in.
  const QString flagText = flag->currentText();
  flag->clear();
  flag->addItems({"False", "True", "Unspecified"});
  flag->setEditText(flagText);
  editor_->CommitOnFocusOut(flag);
  editor_->List()->setObjectName(ControlName(kParamList));
  editor_->ValueEdit()->setObjectName(ControlName(kValue));
  flag->setObjectName(ControlName(kFlagValue));
  editor_->GivenCheck()->setObjectName(ControlName(kGiven));
  editor_->ActualLabel()->setObjectName(ControlName(kActualValue));
  editor_->AcceptButton()->setObjectName(ControlName(kAccept));
  layout->addWidget(editor_, 1);
  layout->addWidget(new QLabel("* Warning: Enter will close the dialog", this));
}

// The editor goes first: it reads the rows.
CTechModelGutsPage::~CTechModelGutsPage() {
  delete editor_;
  editor_ = nullptr;
}

// The first show initialises the page and later ones reload it. Either way the rows are read from
// the working model of that moment, which the General page may have replaced since.
void CTechModelGutsPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!initialised_) OnInitDialog();
  else OnShowWindow();
}

void CTechModelGutsPage::OnInitDialog() {
  initialised_ = true;
  editor_->Reload();
}

void CTechModelGutsPage::OnShowWindow() {
  if (editor_) editor_->Reload();
}

void CTechModelGutsPage::OnOK() {
  if (editor_) editor_->AcceptValue();
}

// ---- The selection dialog's library form --------------------------------------------------

skemora::ProcessModelLibrary ProcessModelLibraryOf(CKettrinApp& app) {
  skemora::ProcessModelLibrary library;
  library.titleFilter = app.filters[0];
  library.keywordFilter = app.filters[3];
  // Captures the app by reference, so the app must outlive the library. A null model opens a sheet
  // for a new one; otherwise a copy of the given model is edited. Null is returned on cancel, and
  // on OK the caller owns the model.
  library.runSheet = [&app](const CPrimitiveModel* model,
                            QWidget* parent) -> std::unique_ptr<CPrimitiveModel> {
    std::unique_ptr<CTechModelSheet> sheet =
        model ? std::make_unique<CTechModelSheet>(app, kProcessModelCaption, parent, 0, *model)
              : std::make_unique<CTechModelSheet>(app, kProcessModelCaption, parent, 0);
    if (sheet->exec() != QDialog::Accepted) return nullptr;
    return sheet->TakeWorkingModel();
  };
  library.deleteModel = [](std::int64_t id, const std::string& name) { DeleteProcessModel(id, name); };
  return library;
}

// Without an open database the user gets an alert and the caller the same result as for a
// cancelled dialog.
int RunProcessModelSelect(CKettrinApp& app, int mode) {
  if (!app.GetDatabase()) {
    platform::Alert(kOpenDatabaseFirst);
    return QDialog::Rejected;
  }
  skemora::CTechModelSelectDlg dialog(ProcessModelLibraryOf(app), static_cast<skemora::ProcessSelectMode>(mode),
                                      {}, app.MainWindow());
  return dialog.exec();
}

// The handlers hold the app by reference, so it must live as long as they can be called.
void InstallProcessModelDialogs(CKettrinApp& app) {
  RegisterCommand(32785, [&app] {
    CTechModelSheet sheet(app, kProcessModelCaption, nullptr, 0);
    // The model is stored while the sheet still owns it, so it must not be taken out before
    // Store().
    if (sheet.exec() != QDialog::Accepted || !sheet.WorkingModel()) return;
    std::int16_t mode = 2;
    sheet.WorkingModel()->Store(mode);
  });
  // These commands open the same selection dialog and differ just in the mode passed on.
  RegisterCommand(32779, [&app] { RunProcessModelSelect(app, 1); });
  RegisterCommand(32912, [&app] { RunProcessModelSelect(app, 4); });
  RegisterCommand(32824, [&app] { RunProcessModelSelect(app, 3); });
  // Gives other code the dialog through the chooser table; the dialog's result is dropped here.
  Choosers().processModel = [&app](int mode) { RunProcessModelSelect(app, mode); };
}

}  // namespace kettrin
