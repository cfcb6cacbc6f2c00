/*
 * Runs the PLD properties dialog over a form that carries the part, its texts and the data file
 * format. The constructor builds the controls and fills them from the form. Most button handlers
 * first copy the controls back into the form and then act on the part's model directly, so
 * loading, editing and pin changes take effect before OK. Pressing OK writes the remaining names
 * and descriptions to the model and the part. Without a part or model the handlers have nothing to
 * work on and return early.
 */
#include "skemora/PldPropertiesDialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "DataFileWidgets.h"
#include "platform/Messages.h"
#include "skemora/DigitalModelGeneralDialog.h"
#include "skemora/LogicDialogWidgets.h"
#include "skemora/MemoryDialogs.h"
#include "skemora/ModelDialogs.h"
#include "skemora/TPLDevice.h"
#include "skemora/TPLDmodel.h"

namespace skemora {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

QComboBox* Combo(const char* name, const std::vector<std::string>& items) {
  auto* combo = new QComboBox;
  combo->setObjectName(name);
  // An editable combo box accepts a text that is not among its items. FieldsToControls needs this
  // to show a category or manufacturer missing from the lists.
  combo->setEditable(true);
  for (const std::string& item : items) combo->addItem(Q(item));
  return combo;
}

QPushButton* Button(const char* text, int control) {
  auto* button = new QPushButton(text);
  button->setObjectName(QStringLiteral("button%1").arg(control));
  return button;
}

}  // namespace

CPLDPropertiesDlg::CPLDPropertiesDlg(PldPropertiesForm& form, QWidget* parent)
    : QDialog(parent), form_(form), chooser_(&AskDataFile) {
  setWindowTitle("PLD properties");
  setObjectName("dialog3050");
  auto* top = new QVBoxLayout(this);
  auto* fields = new QFormLayout;
  top->addLayout(fields);
  refName_ = AddNamedField(*fields, "Part Reference Name:", {}, 2286);
  title_ = AddNamedField(*fields, "Part Title", {}, 2873);
  symbolName_ = AddNamedField(*fields, "Symbol Name", {}, 2131);
  modelName_ = AddNamedField(*fields, "Model Name", {}, 2092);
  category_ = Combo("combo2109", form_.categories);
  fields->addRow("Category", category_);
  manufacturer_ = Combo("combo2204", form_.manufacturers);
  fields->addRow("Manufacturer", manufacturer_);
  technology_ = Combo("combo2238", {});
  technology_->setEnabled(false);
  technology_->setVisible(false);
  description_ = new QPlainTextEdit;
  description_->setObjectName("edit2199");
  description_->setMaximumHeight(60);
  fields->addRow("Description", description_);
  edifName_ = AddNamedField(*fields, "EDIF cell name", {}, 2103);

  const DataFileBox data = MakeDataFileBox();
  fileName_ = data.fileName;
  setFile_ = data.setFile;
  editFile_ = data.editFile;
  reload_ = data.reload;
  top->addWidget(data.box);

  auto* formatBox = new QGroupBox("Data File Format");
  auto* formatLayout = new QVBoxLayout(formatBox);
  formatGroup_ = new QButtonGroup(this);
  const struct {
    const char* text;
    int control;
  } formats[] = {{"Custom Table", 2652},
                 {"Espresso Table", 2654},
                 {"Equations (PALASM style)", 2656},
                 {"Equations (SIM style)", 2657}};
  // The index doubles as button id and as the format number kept in form_.format and the model's
  // pldType, so the order of the table matters. The control numbers serve only for object names.
  for (int i = 0; i < 4; ++i) {
    formats_[i] = new QRadioButton(formats[i].text);
    formats_[i]->setObjectName(QStringLiteral("radio%1").arg(formats[i].control));
    formatGroup_->addButton(formats_[i], i);
    formatLayout->addWidget(formats_[i]);
  }
  top->addWidget(formatBox);

  auto* more = new QHBoxLayout;
  pinProps_ = Button("Edit Pin Properties...", 2213);
  modelPins_ = Button("Set Model Pins...", 2442);
  power_ = Button("Edit Power properties...", 2231);
  initialState_ = Button("Set Initial State", 2611);
  moreProps_ = Button("Edit More Properties...", 2225);
  for (QPushButton* button : {pinProps_, modelPins_, power_, initialState_, moreProps_})
    more->addWidget(button);
  top->addLayout(more);
  // The pin forms come from a separate provider that may be absent or lack them. Both pin buttons
  // are disabled then, and EditPins tests the provider again.
  const LogicDialogs* logic = GetLogicDialogs();
  const bool pinForms = logic && logic->HasPinDialogs();
  pinProps_->setEnabled(pinForms);
  modelPins_->setEnabled(pinForms);
  // It has no action here.
  initialState_->setEnabled(false);
  moreProps_->setEnabled(false);
  moreProps_->setVisible(false);

  buttons_ = OkCancelButtons(*this);
  top->addWidget(buttons_);

  connect(setFile_, &QPushButton::clicked, this, [this] { SetDataFile(); });
  connect(editFile_, &QPushButton::clicked, this, [this] { EditDataFile(); });
  connect(reload_, &QPushButton::clicked, this, [this] { ReloadContents(); });
  connect(pinProps_, &QPushButton::clicked, this, [this] { EditPins(kPinPropertiesDialog); });
  connect(modelPins_, &QPushButton::clicked, this,
          [this] { EditPins(kModelPinPropertiesDialog); });
  connect(power_, &QPushButton::clicked, this, [this] { EditPower(); });
  FieldsToControls();
}

// Null when the form has no part or the part has no model. A non-null result therefore also means
// that form_.part can be used, which the handlers rely on.
TPLDmodel* CPLDPropertiesDlg::Model() const { return form_.part ? form_.part->Model() : nullptr; }

void CPLDPropertiesDlg::FieldsToControls() {
  refName_->setText(Q(form_.refName));
  title_->setText(Q(form_.title));
  symbolName_->setText(Q(form_.symbolName));
  modelName_->setText(Q(form_.modelName));
  description_->setPlainText(Q(form_.description));
  category_->setCurrentText(Q(form_.category));
  manufacturer_->setCurrentText(Q(form_.manufacturer));
  edifName_->setText(Q(form_.edifName));
  fileName_->setText(Q(form_.fileName));
  // A format outside 0 to 3 checks no button. ControlsToFields then reads -1, which the handlers
  // take as a sign to leave the model's pldType alone.
  if (form_.format >= 0 && form_.format < 4) formats_[form_.format]->setChecked(true);
}

// Brings the form up to date before a handler uses it. The file name is not read from its field;
// SetDataFile sets it in the form when a file is chosen.
void CPLDPropertiesDlg::ControlsToFields() {
  form_.refName = S(refName_->text());
  form_.title = S(title_->text());
  form_.symbolName = S(symbolName_->text());
  form_.modelName = S(modelName_->text());
  form_.description = S(description_->toPlainText());
  form_.category = S(category_->currentText());
  form_.manufacturer = S(manufacturer_->currentText());
  form_.technology = S(technology_->currentText());
  form_.edifName = S(edifName_->text());
  form_.format = formatGroup_->checkedId();
}

// A cancelled chooser or a missing model leaves the file as it was. Otherwise the path goes to the
// form, the model and the part together, so the three agree.
void CPLDPropertiesDlg::SetDataFile() {
  ControlsToFields();
  TPLDmodel* model = Model();
  const std::optional<std::string> path = chooser_ ? chooser_(this) : std::nullopt;
  if (!path || !model) return;
  form_.part->dataFilePath = model->dataFilePath = form_.fileName = *path;
  fileName_->setText(Q(*path));
  // The checked format is put into the model before the load, so LoadFromFile runs with the new
  // pldType already set.
  if (form_.format >= 0) model->pldType = form_.format;
  model->LoadFromFile(form_.circuitFolder);
  refName_->setText(Q(form_.refName));
}

// Edits the text held in the model and recompiles it. An empty optional means that the editor was
// cancelled, whereas an empty string is a valid result and replaces the text.
void CPLDPropertiesDlg::EditDataFile() {
  ControlsToFields();
  TPLDmodel* model = Model();
  ModelDialogs* dialogs = GetModelDialogs();
  if (!dialogs || !model) return;
  const std::optional<std::string> text = dialogs->EditText(model->text);
  if (!text) return;
  model->text = *text;
  if (form_.format >= 0) model->pldType = form_.format;
  model->Recompile();
}

// Loads the model's current data file again, using the format checked now. Text changed through
// EditDataFile lives in the model, so a reload can replace it.
void CPLDPropertiesDlg::ReloadContents() {
  ControlsToFields();
  TPLDmodel* model = Model();
  if (!model) return;
  if (form_.format >= 0) model->pldType = form_.format;
  model->LoadFromFile(form_.circuitFolder);
}

// Serves both pin buttons, with the id selecting the form. Only an accepted form leads to the
// steps below.
void CPLDPropertiesDlg::EditPins(int dialog) {
  ControlsToFields();
  LogicDialogs* logic = GetLogicDialogs();
  TPLDmodel* model = Model();
  if (!model) {
    platform::Alert("Can't set pins if there is no part selected.");
    return;
  }
  if (!logic || !logic->EditModelPins(dialog, *model)) return;
  // The model is brought in order first, with its pin owners set and its pins invalidated, because
  // the part is then rebuilt from that model.
  model->SetPinOwners();
  model->InvalidatePins();
  form_.part->BuildFromModel();
}

// The power dialog works on values taken from the model, and they are written back only on
// acceptance. No form field is involved, so the controls are not read first.
void CPLDPropertiesDlg::EditPower() {
  TPLDmodel* model = Model();
  if (!model) return;
  CEditPowerDlg dialog(PowerEditOf(*model), this);
  if (dialog.exec() == QDialog::Accepted) SetPowerTexts(*model, dialog.Edit());
}

// The dialog closes only through the base call at the end, so each early return keeps it open. An
// empty reference name is refused before anything is written to the model or the part.
void CPLDPropertiesDlg::accept() {
  ControlsToFields();
  TPLDmodel* model = Model();
  if (!model) return;
  if (form_.refName.empty()) {
    platform::Alert(kPldNameIsEmpty);
    return;
  }
  // The Model Name field fills both the model's title and its modelname. The Part Title field goes
  // to the part's m_parttitle instead, so the two titles can differ.
  model->title = model->modelname = form_.modelName;
  model->description = form_.description;
  model->category = form_.category;
  model->manufacturer = form_.manufacturer;
  model->edifName = form_.edifName;
  model->dataFilePath = form_.fileName;
  form_.part->m_parttitle = form_.title;
  form_.part->m_symbolname = form_.symbolName;
  // Has to come after the assignments above, since it works from the names now stored in the
  // model.
  SetCatalogueIDsFromNames(*model);
  QDialog::accept();
}

bool QtLogicDialogs::EditPldProperties(PldPropertiesForm& form) {
  CPLDPropertiesDlg dialog(form, parent_);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace skemora
