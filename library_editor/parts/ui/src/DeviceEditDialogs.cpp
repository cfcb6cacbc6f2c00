/*
 * Runs a dialog that edits one device: its names, category, manufacturer, package, symbol,
 * simulation model and pins. Values travel from part_ into the m_ fields in OnInitDialog, between
 * those fields and the widgets through UpdateData, and back into the part in WriteFields when OK
 * is pressed. Choosing a symbol, model or package changes the held part at once, without waiting
 * for OK. The derived form adds a list of sub-parts and moves active_ between the device and its
 * sub-parts, so that symbol, model and parts-per-package edits go to the chosen one. Both forms
 * have to be started through exec, which loads the fields first, and RunDeviceEditDialog hands the
 * edited part back to its caller after an accepted run.
 */
#include "kettrin/DeviceEditDialogs.h"

#include <QCheckBox>
#include <cctype>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>
#include <QVBoxLayout>

#include "common/PartsRecordSets.h"
#include "glyfedx/CSymbol.h"
#include "kettrin/CPartSymbolListDlg.h"
#include "kettrin/DigitalValueDialogs.h"
#include "kettrin/KettrinApp.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/ModelEditSheet.h"
#include "kettrin/ModelGeneralDialog.h"
#include "kettrin/NameLookups.h"
#include "kettrin/PackageStore.h"
#include "kettrin/ParamSubSheet.h"
#include "kettrin/PartDefinition.h"
#include "kettrin/PinNamingDialogs.h"
#include "kettrin/SelectDeviceDialogs.h"
#include "kettrin/SimModelSelectDialog.h"
#include "kettrin/SymbolSelectDialogs.h"
#include "kettrin/SymbolStore.h"
#include "platform/Database.h"
#include "platform/DbCondition.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CBehavior.h"
#include "skemora/CDevicePinsDlg.h"
#include "skemora/CPackage.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/ObjectRestore.h"
#include "skemora/PartsDatabase.h"
#include "skemora/CDigitalModel.h"
#include "skemora/CParamSubBehavior.h"

namespace kettrin {

namespace {

namespace db = platform::db;
using skemora::CBehavior;
using skemora::CPartTemplate;

QString EditorQ(const std::string& s) { return QString::fromStdString(s); }
std::string EditorS(const QString& s) { return s.toStdString(); }

// The numeric id becomes the object name, so a widget can be looked up by its number. Auto-default
// is switched off because Qt turns it on for push buttons inside a dialog, and Enter in a text
// field could then press one of these instead of OK.
QPushButton* EditorButton(QWidget* parent, const char* text, int id) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::number(id));
  button->setAutoDefault(false);
  return button;
}

// A limit of 0 keeps Qt's own default length; a positive one caps what can be typed, such as 50
// characters for the device name.
QLineEdit* EditorEdit(QWidget* parent, int id, int limit = 0) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::number(id));
  if (limit > 0) edit->setMaxLength(limit);
  return edit;
}

// The combo has to be made editable before the limit is set, since lineEdit() is null on a combo
// that is not editable. NoInsert keeps typed text from being added to the list when Enter is
// pressed.
QComboBox* EditorCombo(QWidget* parent, int id, int limit = 0) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::number(id));
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  if (limit > 0) combo->lineEdit()->setMaxLength(limit);
  return combo;
}

QLabel* EditorLabel(QWidget* parent, int id) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::number(id));
  return label;
}

// Letters, digits, underscore, period, hyphen, space, slash and the parentheses.
bool LegalDeviceName(const std::string& name) {
  // The unsigned char matters: std::isalnum is undefined for negative values, which a plain char
  // can give for bytes above 127. An empty name passes this loop, so accept() tests for emptiness
  // by itself.
  for (unsigned char c : name)
    if (!(std::isalnum(c) || c == '_' || c == '.' || c == '-' || c == ' ' || c == '/' || c == '(' || c == ')'))
      return false;
  return true;
}

// A blank widget that leaves its painting to a callback, which lets the dialog draw the symbol
// from its own state without a widget class that knows about parts.
class EditorFrame : public QWidget {
 public:
  EditorFrame(std::function<void(QWidget&)> paint, QWidget* parent) : QWidget(parent), paint_(std::move(paint)) {
    setMinimumSize(180, 140);
  }

 protected:
  void paintEvent(QPaintEvent*) override { paint_(*this); }

 private:
  std::function<void(QWidget&)> paint_;
};

// The Symbols row of the name, walked by bound conditions on the shared set.
struct AlternateRow {
  // Tells a name without a row from a row whose alternate is empty; both leave alternate as an
  // empty string.
  bool found = false;
  std::string alternate;
};

// Leaves the set open on the row it found, so that a caller can go straight on to Edit and Update.
// The set is closed first because the new filter takes effect at Open. The alternate is returned
// as a copy, which lets the caller clear the field in the row and still follow the old link.
AlternateRow FindSymbolRow(common::CSymbSet& symbols, const std::string& name) {
  AlternateRow row;
  symbols.CloseIfOpen();
  symbols.m_filter = db::Condition::Eq("[symbol name]", name);
  symbols.m_sort.clear();
  symbols.Open();
  if (!symbols.IsEOF()) {
    row.found = true;
    row.alternate = symbols.m_alternate_symbol;
  }
  return row;
}

}  // namespace

// The chooser is empty until someone assigns to the returned reference. While it is empty,
// OnSelectModel opens its own selection dialog.
DeviceModelChooser& DeviceModelChooserHook() {
  static DeviceModelChooser chooser;
  return chooser;
}

CDeviceEditDlg::CDeviceEditDlg(CKettrinApp& app, int mode, const CPartTemplate* part, QWidget* parent)
    : skemora::CEditDeviceDlg(LibraryForm{}, parent), m_mode(mode), app_(app) {
  // The dialog works on its own CPartTemplate made from the caller's. In new mode, or with a null
  // part, part_ stays empty here and OnInitDialog creates it, so code that can run before then,
  // such as PaintSymbol, has to test it.
  if (mode != kNewMode && part) {
    part_ = std::make_unique<CPartTemplate>(*part);
    // A part may carry just the ids; the names are looked up from them because the combos show and
    // compare text. A name already present is kept.
    if (part_->manufacturer.empty()) part_->manufacturer = ManufacturerIDtoName(part_->manufacturerID);
    if (part_->category.empty()) part_->category = CategoryIDtoName(part_->categoryID);
    m_manufacturer = part_->manufacturer;
    m_category = part_->category;
    m_description = part_->description;
    m_deviceName = part_->deviceName;
    m_symbolName = part_->symbolName;
    m_modelName = part_->modelName;
    if (part_->GetBehavior()) m_modelText = part_->GetBehavior()->GetNameAndPins();
  }
  auto* layout = new QHBoxLayout(this);
  auto* left = new QGridLayout;
  int row = 0;
  // Captures row by reference and moves it on after each call. The seven calls below fill rows 0
  // to 6, so the package group lands in row 7, spanning all three columns.
  const auto labelled = [&](const char* text, QWidget* field, QWidget* extra = nullptr) {
    left->addWidget(new QLabel(text, this), row, 0);
    left->addWidget(field, row, 1);
    if (extra) left->addWidget(extra, row, 2);
    ++row;
  };
  name_ = EditorEdit(this, kDeviceNameEdit, 50);
  labelled("Device Name", name_);
  categoryCombo_ = EditorCombo(this, kCategoryCombo, 100);
  QPushButton* categoryButton = EditorButton(this, "...", kCategoryButton);
  labelled("Category", categoryCombo_, categoryButton);
  manufacturerCombo_ = EditorCombo(this, kManufacturerCombo, 50);
  QPushButton* manufacturerButton = EditorButton(this, "...", kManufacturerButton);
  labelled("Manufacturer", manufacturerCombo_, manufacturerButton);
  descriptionEdit_ = new QPlainTextEdit(this);
  descriptionEdit_->setObjectName(QString::number(kDescriptionEdit));
  descriptionEdit_->setMaximumHeight(60);
  labelled("Description", descriptionEdit_);
  labelled("EDIF Name", EditorEdit(this, kEdifNameEdit));
  prefix_ = EditorEdit(this, kPrefixEdit);
  labelled("Reference Designator Root", prefix_);
  family_ = EditorEdit(this, kFamilyNameEdit);
  labelled("Family Name", family_);
  auto* packageGroup = new QGroupBox("Package", this);
  auto* packageLayout = new QGridLayout(packageGroup);
  package_ = EditorCombo(packageGroup, kPackageCombo);
  packageLayout->addWidget(package_, 0, 0, 1, 2);
  aliases_ = new QCheckBox("Include Aliases In List", packageGroup);
  aliases_->setObjectName(QString::number(kIncludeAliasesBox));
  packageLayout->addWidget(aliases_, 1, 0, 1, 2);
  packageLayout->addWidget(new QLabel("Parts Per Pkg", packageGroup), 2, 0);
  perPackage_ = EditorEdit(packageGroup, kPartsPerPackageEdit);
  packageLayout->addWidget(perPackage_, 2, 1);
  packageLayout->addWidget(new QLabel("Value Name", packageGroup), 3, 0);
  value_ = EditorEdit(packageGroup, kValueNameEdit);
  packageLayout->addWidget(value_, 3, 1);
  QPushButton* packagePins = EditorButton(packageGroup, "Connect Part Pins to Package Pins", kPackagePinsButton);
  packageLayout->addWidget(packagePins, 4, 0, 1, 2);
  left->addWidget(packageGroup, row++, 0, 1, 3);
  layout->addLayout(left, 1);

  auto* right = new QVBoxLayout;
  auto* symbolGroup = new QGroupBox("Symbol", this);
  auto* symbolLayout = new QGridLayout(symbolGroup);
  symbolFrame_ = new EditorFrame([this](QWidget& frame) { PaintSymbol(frame); }, symbolGroup);
  symbolFrame_->setObjectName(QString::number(kSymbolFrame));
  symbolLayout->addWidget(symbolFrame_, 0, 0, 1, 3);
  symbolName_ = EditorLabel(symbolGroup, kSymbolNameText);
  symbolLayout->addWidget(symbolName_, 1, 0, 1, 3);
  QPushButton* primary = EditorButton(symbolGroup, "Select Primary...", kSelectPrimaryButton);
  QPushButton* alternates = EditorButton(symbolGroup, "Select Alternates..", kSelectAlternatesButton);
  QPushButton* symbolEdit = EditorButton(symbolGroup, "Edit...", kSymbolEditButton);
  symbolEdit->hide();
  symbolEdit->setEnabled(false);
  symbolLayout->addWidget(primary, 2, 0);
  symbolLayout->addWidget(alternates, 2, 1);
  symbolLayout->addWidget(symbolEdit, 2, 2);
  right->addWidget(symbolGroup);
  auto* modelGroup = new QGroupBox("Simulation Model", this);
  auto* modelLayout = new QGridLayout(modelGroup);
  modelName_ = EditorLabel(modelGroup, kModelNameText);
  modelText_ = EditorLabel(modelGroup, kModelText);
  modelText_->setWordWrap(true);
  modelLayout->addWidget(modelName_, 0, 0, 1, 2);
  modelLayout->addWidget(modelText_, 1, 0, 1, 2);
  QPushButton* selectModel = EditorButton(modelGroup, "Select...", kSelectModelButton);
  QPushButton* editModel = EditorButton(modelGroup, "Edit...", kEditModelButton);
  modelLayout->addWidget(selectModel, 2, 0);
  modelLayout->addWidget(editModel, 2, 1);
  right->addWidget(modelGroup);
  QPushButton* modelPins = EditorButton(this, "Connect Symbol Pins to Model Pins", kModelPinsButton);
  right->addWidget(modelPins);
  QPushButton* definePins = EditorButton(this, "Define Part Pins...", kDefinePinsButton);
  definePins->hide();
  definePins->setEnabled(false);
  right->addWidget(definePins);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // OK and Cancel get the names "1" and "2", following the same numbers-as-names scheme as the
  // other widgets.
  buttons->button(QDialogButtonBox::Ok)->setObjectName("1");
  buttons->button(QDialogButtonBox::Cancel)->setObjectName("2");
  right->addStretch(1);
  right->addWidget(buttons);
  layout->addLayout(right);

  // accept is virtual in QDialog, so this connection also reaches the override in the sub-part
  // form, which does not connect the button again.
  connect(buttons, &QDialogButtonBox::accepted, this, &CDeviceEditDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(primary, &QPushButton::clicked, this, &CDeviceEditDlg::OnSelectPrimary);
  connect(alternates, &QPushButton::clicked, this, &CDeviceEditDlg::OnSelectAlternates);
  connect(selectModel, &QPushButton::clicked, this, &CDeviceEditDlg::OnSelectModel);
  connect(editModel, &QPushButton::clicked, this, &CDeviceEditDlg::OnEditModel);
  connect(modelPins, &QPushButton::clicked, this, &CDeviceEditDlg::OnMatchModelPins);
  connect(packagePins, &QPushButton::clicked, this, &CDeviceEditDlg::OnConnectPackagePins);
  connect(aliases_, &QCheckBox::clicked, this, &CDeviceEditDlg::OnIncludeAliases);
  connect(manufacturerButton, &QPushButton::clicked, this, &CDeviceEditDlg::OnEditManufacturers);
  connect(categoryButton, &QPushButton::clicked, this, &CDeviceEditDlg::OnEditCategories);
  // A package can be typed or picked from the list, and both ways lead to OnPackageLeft. One
  // choice may raise both signals; the second call finds the name already stored in the part and
  // returns.
  connect(package_->lineEdit(), &QLineEdit::editingFinished, this, &CDeviceEditDlg::OnPackageLeft);
  connect(package_, &QComboBox::activated, this, &CDeviceEditDlg::OnPackageLeft);
}

CDeviceEditDlg::~CDeviceEditDlg() = default;

// Loads the part into the widgets before the modal loop starts. Showing the dialog by another
// route would skip this and leave part_ empty in new mode.
int CDeviceEditDlg::exec() {
  OnInitDialog();
  return QDialog::exec();
}

void CDeviceEditDlg::OnInitDialog() {
  if (!part_) part_ = std::make_unique<CPartTemplate>();
  // The lists are filled before UpdateData(false) sets the combo texts, so filling cannot disturb
  // the values shown. A database error is reported and the dialog still opens, since the combos
  // accept typed text.
  try {
    app_.FillManufacturerCombo(*manufacturerCombo_);
    app_.FillCategoryCombo(*categoryCombo_);
    app_.FillPackageCombo(*package_, false);
  } catch (const db::DbError& error) {
    platform::Alert(error.what());
  }
  m_manufacturer = part_->manufacturer;
  m_category = part_->category;
  m_packageName = part_->packageName;
  m_partsPerPackage = part_->partsPerPackage;
  m_valueName = part_->value;
  if (part_->GetSymbol()) symbolFrame_->update();
  if (part_->GetBehavior()) m_modelText = part_->GetBehavior()->GetNameAndPins();
  m_symbolName = part_->symbolName;
  m_modelName = part_->modelName;
  m_deviceName = part_->deviceName;
  m_familyName = part_->familyName;
  m_prefix = part_->refRoot;
  m_description = part_->description;
  m_includeAliases = false;
  UpdateData(false);
}

// With save false the fields overwrite the widgets; with save true the widgets are read into the
// fields. Handlers that change a few fields therefore save first and show afterwards: without the
// save, text typed but not yet read would be replaced by the old field values.
bool CDeviceEditDlg::UpdateData(bool save) {
  if (!save) {
    name_->setText(EditorQ(m_deviceName));
    categoryCombo_->setCurrentText(EditorQ(m_category));
    manufacturerCombo_->setCurrentText(EditorQ(m_manufacturer));
    descriptionEdit_->setPlainText(EditorQ(m_description));
    prefix_->setText(EditorQ(m_prefix));
    family_->setText(EditorQ(m_familyName));
    symbolName_->setText(EditorQ(m_symbolName));
    modelName_->setText(EditorQ(m_modelName));
    modelText_->setText(EditorQ(m_modelText));
    package_->setCurrentText(EditorQ(m_packageName));
    aliases_->setChecked(m_includeAliases);
    perPackage_->setText(QString::number(m_partsPerPackage));
    value_->setText(EditorQ(m_valueName));
    return true;
  }
  m_deviceName = EditorS(name_->text());
  m_category = EditorS(categoryCombo_->currentText());
  m_manufacturer = EditorS(manufacturerCombo_->currentText());
  // The plain text edit has no length limit of its own, so the description is cut here to its
  // first 50 bytes.
  m_description = EditorS(descriptionEdit_->toPlainText()).substr(0, 50);
  m_prefix = EditorS(prefix_->text());
  m_familyName = EditorS(family_->text());
  m_packageName = EditorS(package_->currentText());
  m_includeAliases = aliases_->isChecked();
  bool ok = false;
  // Surrounding blanks are accepted, so " 4 " gives 4, while an empty text or "4a" fails. On
  // failure the method returns before the count and the value name are taken, which leaves those
  // two fields as they were although the fields above are already updated.
  const int sections = perPackage_->text().trimmed().toInt(&ok);
  if (!ok) {
    platform::Alert(kEnterInteger);
    perPackage_->setFocus();
    return false;
  }
  m_partsPerPackage = sections;
  m_valueName = EditorS(value_->text());
  return true;
}

void CDeviceEditDlg::PaintSymbol(QWidget& frame) {
  if (!part_ || !Active().GetSymbol()) {
    QPainter(&frame).fillRect(frame.rect(), Qt::white);
    return;
  }
  // The symbol is read again by name at each paint rather than drawn from the part's own object,
  // so the frame follows symbolName, and every repaint costs a database read.
  glyfedx::CSymbolTemplate symbol(Active().symbolName);
  bool restored = false;
  try {
    restored = RestoreDBByName(symbol, Active().symbolName);
  } catch (const std::exception&) {
    // The failure is turned into a null symbol for the painter instead of being passed on, because
    // Qt does not support exceptions leaving an event handler.
    restored = false;
  }
  PaintSymbolInFrame(frame, restored ? &symbol : nullptr);
}

// Replaces the active part's primary symbol. Cancelling, a database error or a symbol that cannot
// be restored returns before the part is touched, so name, id and symbol object change together.
void CDeviceEditDlg::OnSelectPrimary() {
  UpdateData(true);
  const std::unique_ptr<glyfedx::CSymbolTemplate> chosen = ChooseSymbol(Active().symbolName, this);
  if (!chosen) return;
  skemora::objectrestore::SymbolRestore restored;
  try {
    restored = skemora::objectrestore::RestoreSymbolByName(skemora::CPartsDatabase::Current(), chosen->m_strName, true);
  } catch (const db::DbError& error) {
    platform::Alert(error.what());
    return;
  }
  if (!restored.symbol) return;
  // Name and id are copied before SetSymbol, because the move empties restored.symbol.
  Active().symbolName = restored.symbol->GetName();
  Active().symbolID = restored.symbol->symbolID;
  Active().SetSymbol(std::move(restored.symbol));
  Active().binaryText1.clear();
  m_symbolName = Active().symbolName;
  UpdateData(false);
  symbolFrame_->update();
  // The pins have to be made again after the symbol changes. A part that has a model goes through
  // BuildPins; one without a model takes its pins from the symbol.
  if (Active().GetBehavior())
    BuildPins(Active());
  else
    BuildTemplatePinsFromSymbol(Active());
}

void CDeviceEditDlg::OnSelectModel() {
  UpdateData(true);
  std::string name = m_modelName;
  CBehavior* chosen = nullptr;
  if (const DeviceModelChooser& hook = DeviceModelChooserHook()) {
    // Both ways of choosing must leave a reference for the Release further down to drop. The hook
    // hands one over with the model, while the dialog branch makes a copy and calls Retain on it.
    if (!hook(name, chosen, this) || !chosen) return;
  } else {
    CSelectSimModelDlg dialog(app_, SimModelNameToID(name), 0, this);
    if (dialog.exec() != QDialog::Accepted || !dialog.CurrentModel()) return;
    chosen = LibraryCopy(*dialog.CurrentModel());
    chosen->Retain();
  }
  UpdateData(false);
  // From here on the model is read through the part again, since the local reference is given up
  // right after SetBehavior.
  Active().SetBehavior(chosen);
  chosen->Release();
  Active().modelName = Active().GetBehavior()->title;
  Active().modelID = Active().GetBehavior()->dbID;
  m_modelName = Active().modelName;
  m_modelText = Active().GetBehavior()->GetNameAndPins();
  BuildPins(Active());
  UpdateData(false);
}

// Puts an edited model into the active part and stores it. It works on a copy, as the edited
// object belongs to the editor that is about to close. The two flags tell whether the pins are
// rebuilt before storing, after it, or not at all: OnEditModel passes after for digital models,
// neither for kind 11, and before for the others.
void CDeviceEditDlg::ModelStored(CBehavior* edited, bool rebuildBefore, bool rebuildAfter) {
  CBehavior* copy = LibraryCopy(*edited);
  copy->Retain();
  // The edit of the model's own row, which the part knows by the shown name.
  if (copy->dbID < 0) copy->dbID = Active().modelID;
  Active().SetBehavior(copy);
  copy->Release();
  if (rebuildBefore) BuildPins(Active());
  std::int16_t mode = 1;
  Active().GetBehavior()->StoreDBGuarded(mode);
  if (rebuildAfter) BuildPins(Active());
  // The title may have been changed in the editor, so the part's model name and the shown name are
  // taken from it again.
  Active().modelName = Active().GetBehavior()->title;
  m_modelName = Active().modelName;
  m_modelText = Active().GetBehavior()->GetNameAndPins();
  UpdateData(false);
}

void CDeviceEditDlg::OnEditModel() {
  UpdateData(true);
  if (!Active().GetBehavior()) {
    platform::Alert(kSelectModelFirst);
    return;
  }
  UpdateData(false);
  // Has to be set before any editor runs: ModelStored gives this id to a copy whose own dbID is
  // negative.
  Active().modelID = static_cast<std::int32_t>(SimModelNameToID(m_modelName));
  // Without a model name there is nothing to edit, so the part's model is dropped instead.
  if (m_modelName.empty()) {
    Active().SetBehavior(nullptr);
    return;
  }
  m_modelText = Active().GetBehavior()->GetNameAndPins();
  UpdateData(false);
  // The editor follows the stored model's kind, as the library's factory makes it from its row.
  std::unique_ptr<CBehavior> stored;
  try {
    stored.reset(app_.RestoreSimModelByName(m_modelName, true));
  } catch (const db::DbError&) {
    stored.reset();
  }
  // When the row cannot be read, the model already in the part decides which editor opens. The
  // restored object is owned by stored, which outlives the editors below, so the plain pointer
  // stays valid while they run.
  CBehavior* model = stored ? stored.get() : Active().GetBehavior();
  // Both tests are needed: a model that reports itself digital but is of another class falls
  // through to the kind checks below.
  if (model->IsDigital() && dynamic_cast<const skemora::CDigitalModel*>(model)) {
    CModelGeneralDlg dialog(app_, dynamic_cast<const skemora::CDigitalModel*>(model), CModelGeneralDlg::kEdit, this);
    if (dialog.exec() == QDialog::Accepted && dialog.WorkingModel()) ModelStored(dialog.WorkingModel(), false, true);
  } else if (model->behaviorKind == 11) {
    CEditBusModelDlg dialog(1, this);
    // The static_cast does no checking, so kind 11 must belong to TBusModel objects alone. The
    // dialog gets a copy because it owns its busModel, while the original stays with stored or
    // with the part.
    dialog.busModel.reset(static_cast<skemora::TBusModel*>(LibraryCopy(*model)));
    if (dialog.exec() == QDialog::Accepted && dialog.busModel) ModelStored(dialog.busModel.get(), false, false);
  } else if (model->behaviorKind == 10) {
    CParamSubSheet sheet(app_, 1, "Edit Model", this, 0, model);
    if (sheet.exec() == QDialog::Accepted && sheet.WorkingModel()) ModelStored(sheet.WorkingModel(), true, false);
  } else {
    CEditModelSheet sheet(app_, CEditModelSheet::kEdit, "Edit Model", this, 0, model);
    if (sheet.exec() == QDialog::Accepted && sheet.WorkingModel()) ModelStored(sheet.WorkingModel(), true, false);
  }
}

// Links the chosen symbols into a ring through their alternate fields, after taking the primary
// symbol's old ring apart. Unlinking and linking share one transaction, and Commit comes last, so
// a database error on the way skips it.
void CDeviceEditDlg::OnSelectAlternates() {
  if (!Active().GetSymbol()) {
    platform::Alert(kSelectPrimaryFirst);
    return;
  }
  auto symbol = std::make_unique<glyfedx::CSymbolTemplate>(Active().symbolName);
  try {
    RestoreDBByName(*symbol, Active().symbolName);
  } catch (const db::DbError& error) {
    platform::Alert(error.what());
    return;
  }
  CPartSymbolListDlg dialog(this);
  dialog.SetCurrentSymbol(std::move(symbol));
  if (dialog.exec() != QDialog::Accepted) return;
  const std::vector<std::string> names = dialog.Names();
  db::Database* database = KettrinContext::Get().GetDatabase();
  common::CSymbSet& symbols = *KettrinContext::Get().Sets().GetSymbolSet();
  try {
    db::Transaction transaction(*database);
    // The old chain unlinked; a ring ends at the first name of no row, an empty one included.
    std::string name = Active().symbolName;
    // Each visited row loses its link, which is what ends the walk. For a ring A, B, C the lookups
    // are A, B, C, then A again with its link now empty, then the empty name, which finds no row.
    // The bound stops the loop if a row with an empty name does exist, since that row would be
    // found over and over.
    for (int guard = 0; guard < 100000; ++guard) {
      const AlternateRow row = FindSymbolRow(symbols, name);
      if (!row.found) break;
      symbols.Edit();
      symbols.m_alternate_symbol.clear();
      symbols.Update();
      name = row.alternate;
    }
    std::vector<std::string> linked;
    // Checks all names before any link is written, so that no row ends up pointing to a symbol
    // without one. A missing name is reported and left out of the ring.
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (!FindSymbolRow(symbols, names[i]).found) {
        platform::Alert(kAlternateNotFound);
        continue;
      }
      linked.push_back(names[i]);
    }
    symbols.CloseIfOpen();
    // The ring over the names that have rows, the last pointing back to the first.
    for (std::size_t i = 0; i < linked.size(); ++i) {
      FindSymbolRow(symbols, linked[i]);
      symbols.Edit();
      // With A, B and C linked, index 2 gives (2 + 1) % 3 = 0, so C points back to A. A single
      // name points to itself. With no names the loop does not run, the modulo by zero is never
      // reached, and the old ring simply stays unlinked.
      symbols.m_alternate_symbol = linked[(i + 1) % linked.size()];
      symbols.Update();
    }
    symbols.CloseIfOpen();
    transaction.Commit();
  } catch (const db::DbError& error) {
    symbols.CloseIfOpen();
    platform::Alert(error.what());
  }
  // Reached after success and after a database error alike, so the filter on the last name does
  // not stay behind on the shared set.
  symbols.m_filter = db::Condition();
}

void CDeviceEditDlg::OnMatchModelPins() { EditPartPins(Active(), this); }

void CDeviceEditDlg::OnConnectPackagePins() {
  UpdateData(true);
  // The typed count goes into the part before the part is copied for the pins dialog, so that the
  // copy carries it.
  part_->partsPerPackage = m_partsPerPackage;
  auto* package = dynamic_cast<skemora::CPackage*>(part_->GetPackage());
  if (!part_->GetSymbol() || !package || part_->packageName.empty()) {
    platform::Alert(kSelectPackageAndSymbolFirst);
    return;
  }
  skemora::CDevicePinsDlg dialog(skemora::CDevicePinsDlg::Form::SinglePart, std::make_unique<CPartTemplate>(*part_), this);
  dialog.SetPadCount(package->m_nPins);
  dialog.SetPartsPerPackage(part_->partsPerPackage);
  dialog.SetPackageName(part_->packageName);
  if (dialog.exec() != QDialog::Accepted) return;
  m_partsPerPackage = dialog.PartsPerPackage();
  // The dialog's working copy replaces the whole part, which destroys the old one. The package
  // pointer taken above came from the old part and must not be used past this point.
  part_ = std::make_unique<CPartTemplate>(dialog.Working());
  part_->partsPerPackage = m_partsPerPackage;
  UpdateData(false);
}

void CDeviceEditDlg::OnPackageLeft() {
  UpdateData(true);
  const std::string typed(platform::TrimRight(m_packageName));
  const std::string current(platform::TrimRight(part_->packageName));
  // Compares without case or trailing blanks, so leaving the field unchanged, or retyping "dip8"
  // for "DIP8", does not load the package again and keeps the one in the part.
  if (platform::IEquals(typed, current)) return;
  auto* package = new skemora::CPackage;
  try {
    RestoreDB(*package, typed);
  } catch (const db::DbError& error) {
    platform::Alert(error.what());
  }
  package->m_name = typed;
  part_->SetPackage(package);
  part_->packageName = typed;
}

void CDeviceEditDlg::OnIncludeAliases() {
  UpdateData(true);
  if (!m_includeAliases) return;
  // Refilling the list can change the combo's text, so the shown package is kept and put back,
  // even when the fill fails.
  const QString kept = package_->currentText();
  try {
    app_.FillPackageCombo(*package_, true);
  } catch (const db::DbError& error) {
    platform::Alert(error.what());
  }
  package_->setCurrentText(kept);
}

void CDeviceEditDlg::OnEditManufacturers() { app_.EditManufacturers(manufacturerCombo_); }

void CDeviceEditDlg::OnEditCategories() {
  app_.EditCategories();
  UpdateData(false);
}

// The arguments say which part receives what: named takes the symbol and model, sections takes the
// parts-per-package count, and the rest goes to part_, the device itself. The plain form passes
// the device for both, the sub-part form the active part. Validate runs last, once the names and
// ids are in place.
void CDeviceEditDlg::WriteFields(CPartTemplate& named, CPartTemplate& sections) {
  // A part without a model is given the one named kNullModelName. If that cannot be read, the
  // behavior is null and the test further down leaves modelID unchanged.
  if (m_modelName.empty()) {
    m_modelName = kNullModelName;
    CBehavior* model = nullptr;
    try {
      model = app_.RestoreSimModelByName(kNullModelName, true);
    } catch (const db::DbError&) {
      model = nullptr;
    }
    named.SetBehavior(model);
  }
  part_->packageName = m_packageName;
  part_->manufacturer = m_manufacturer;
  part_->category = m_category;
  part_->familyName = m_familyName;
  part_->description = m_description;
  named.symbolName = m_symbolName;
  named.modelName = m_modelName;
  part_->deviceName = m_deviceName;
  part_->refRoot = m_prefix;
  sections.partsPerPackage = m_partsPerPackage;
  part_->value = m_valueName;
  // The ids are looked up from the names just written above, so these lines have to follow the
  // assignments. A category that fails in the database gets -1 instead of stopping the save.
  part_->manufacturerID = static_cast<std::int32_t>(ManufacturerNameToID(part_->manufacturer));
  try {
    part_->categoryID = app_.CategoryPathToID(part_->category);
  } catch (const db::DbError&) {
    part_->categoryID = -1;
  }
  if (named.GetBehavior()) named.modelID = named.GetBehavior()->dbID;
  Validate(*part_);
}

void CDeviceEditDlg::accept() {
  // A count that is not an integer has already been reported, and returning here keeps the dialog
  // open. The same holds for the two name checks below; QDialog::accept is what closes it.
  if (!UpdateData(true)) return;
  WriteFields(*part_, *part_);
  if (m_deviceName.empty()) {
    platform::Alert(kNeedOneCharacter);
    return;
  }
  if (!LegalDeviceName(m_deviceName)) {
    platform::Alert(kIllegalNameCharacters);
    return;
  }
  QDialog::accept();
}

bool RunDeviceEditDialog(CKettrinApp& app, QWidget* parent, int mode, std::unique_ptr<CPartTemplate>& part,
                         bool subPartForm) {
  // The unique_ptr destroys the dialog on return even though it has a parent; a destroyed QObject
  // takes itself off its parent's child list, so it is not deleted twice.
  std::unique_ptr<CDeviceEditDlg> dialog =
      subPartForm ? std::make_unique<CDeviceSubPartEditDlg>(app, mode, part.get(), parent)
                  : std::make_unique<CDeviceEditDlg>(app, mode, part.get(), parent);
  // exec is virtual, so the sub-part form runs its own start-up here. On cancel the caller's part
  // is left alone; after OK it is replaced by the one taken from the dialog.
  if (dialog->exec() != QDialog::Accepted) return false;
  part = dialog->TakePart();
  return part != nullptr;
}

// ---- The sub-part form (23067) -----------------------------------------------------------------

CDeviceSubPartEditDlg::CDeviceSubPartEditDlg(CKettrinApp& app, int mode, const CPartTemplate* part, QWidget* parent)
    : CDeviceEditDlg(app, mode, part, parent) {
  auto* group = new QGroupBox("Sub-Part", this);
  auto* groupLayout = new QGridLayout(group);
  groupLayout->addWidget(new QLabel("Active Sub-Part", group), 0, 0);
  list_ = new QComboBox(group);
  list_->setObjectName(QString::number(kActivePartList));
  groupLayout->addWidget(list_, 0, 1);
  QPushButton* add = EditorButton(group, "New Sub-Part...", kNewSubPartButton);
  QPushButton* remove = EditorButton(group, "Delete Active Sub-Part", kDeleteSubPartButton);
  groupLayout->addWidget(add, 1, 0);
  groupLayout->addWidget(remove, 1, 1);
  // The base constructor installed a horizontal layout, so the cast succeeds and the group is
  // added to the right of the existing columns.
  if (auto* box = qobject_cast<QBoxLayout*>(layout())) box->addWidget(group);
  connect(list_, &QComboBox::activated, this, &CDeviceSubPartEditDlg::OnSelectActivePart);
  connect(add, &QPushButton::clicked, this, &CDeviceSubPartEditDlg::OnNewSubPart);
  connect(remove, &QPushButton::clicked, this, &CDeviceSubPartEditDlg::OnDeleteSubPart);
  // textEdited is raised by typing but not by setText, so refilling the fields through
  // UpdateData(false) does not call these two handlers.
  connect(perPackage_, &QLineEdit::textEdited, this, &CDeviceSubPartEditDlg::OnPartsPerPackageChanged);
  connect(name_, &QLineEdit::textEdited, this, &CDeviceSubPartEditDlg::OnDeviceNameChanged);
}

int CDeviceSubPartEditDlg::exec() {
  InitSubParts();
  return QDialog::exec();
}

// active_ is cleared first and set again after OnInitDialog, because that call may be the one that
// creates part_. Each run makes the device itself active.
void CDeviceSubPartEditDlg::InitSubParts() {
  active_ = nullptr;
  OnInitDialog();
  active_ = part_.get();
  FillSubPartList();
}

void CDeviceSubPartEditDlg::FillSubPartList() {
  UpdateData(false);
  const QSignalBlocker quiet(list_);
  list_->clear();
  // An unnamed device gets a default name, in the part as well as in the field, so that the first
  // entry of the list is not blank.
  if (part_->deviceName.empty()) {
    part_->deviceName = kNewPartName;
    m_deviceName = part_->deviceName;
    UpdateData(false);
  }
  QStringList names{EditorQ(part_->deviceName)};
  for (const auto& sub : part_->subParts)
    if (sub) names.push_back(EditorQ(sub->deviceName));
  // A sorted list: case ignored.
  std::sort(names.begin() + 1, names.end(), [](const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
  });
  list_->addItems(names);
  list_->setCurrentText(EditorQ(active_ && active_ != part_.get() ? active_->deviceName : part_->deviceName));
}

// Moves active_ to the part whose name is shown and loads its symbol, model and count into the
// fields. The device name field is not changed, since it belongs to the device whichever part is
// active. If no name matches, active_ stays where it was.
void CDeviceSubPartEditDlg::OnSelectActivePart() {
  UpdateData(true);
  const std::string chosen = EditorS(list_->currentText());
  if (platform::IEquals(chosen, part_->deviceName)) active_ = part_.get();
  for (const auto& sub : part_->subParts)
    if (sub && platform::IEquals(sub->deviceName, chosen)) active_ = sub.get();
  if (active_->GetBehavior()) m_modelText = active_->GetBehavior()->GetNameAndPins();
  m_symbolName = active_->symbolName;
  m_modelName = active_->modelName;
  m_partsPerPackage = active_->partsPerPackage;
  UpdateData(false);
  update();
  SymbolFrame()->update();
}

void CDeviceSubPartEditDlg::OnNewSubPart() {
  CSelectDeviceDlg chooser(&app_, kDeviceUseChoose, this);
  if (chooser.exec() != QDialog::Accepted || !chooser.SelectedDevice()) return;
  // The chosen device belongs to the chooser, so a copy is stored. The new sub-part goes to the
  // end of the list and does not become active; the sorted order returns when FillSubPartList next
  // runs.
  part_->subParts.push_back(std::make_unique<CPartTemplate>(*chooser.SelectedDevice()));
  list_->addItem(EditorQ(part_->subParts.back()->deviceName));
}

void CDeviceSubPartEditDlg::OnDeleteSubPart() {
  UpdateData(true);
  const std::string shown = EditorS(list_->currentText());
  // The device shares the list with its sub-parts but is not held in subParts, so it is refused
  // here.
  if (platform::IEquals(shown, part_->deviceName)) {
    platform::Alert(kCannotDeleteDefaultPart);
    return;
  }
  for (auto it = part_->subParts.begin(); it != part_->subParts.end(); ++it)
    if (*it && (*it)->deviceName == shown) {
      part_->subParts.erase(it);
      // erase makes the iterator invalid, so the loop has to end here.
      break;
    }
  // The erased part may be the one active_ pointed to; this call aims active_ at the device again
  // and rebuilds the list.
  InitSubParts();
}

// Stores the count as it is typed, because choosing another part loads that part's count into the
// field. Text that is not an integer, such as a field emptied while typing, leaves the stored
// count alone.
void CDeviceSubPartEditDlg::OnPartsPerPackageChanged() {
  bool ok = false;
  const int sections = perPackage_->text().trimmed().toInt(&ok);
  if (ok) Active().partsPerPackage = sections;
}

void CDeviceSubPartEditDlg::OnDeviceNameChanged() {
  const bool deviceActive = active_ == part_.get();
  part_->deviceName = EditorS(name_->text());
  m_deviceName = part_->deviceName;
  const QSignalBlocker quiet(list_);
  // Entry 0 is the device, so its text follows the name as it is typed, and the lookup by name in
  // OnSelectActivePart keeps finding it.
  list_->setItemText(0, EditorQ(part_->deviceName));
  if (deviceActive) list_->setCurrentIndex(0);
}

void CDeviceSubPartEditDlg::OnConnectPackagePins() {
  UpdateData(true);
  Active().partsPerPackage = m_partsPerPackage;
  auto* package = dynamic_cast<skemora::CPackage*>(part_->GetPackage());
  if (!Active().GetSymbol() || !package || part_->packageName.empty()) {
    platform::Alert(kSelectPackageAndSymbolFirst);
    return;
  }
  // Where the active part stands, so that it stands at the same place in the new device.
  int index = -1;
  for (std::size_t i = 0; i < part_->subParts.size(); ++i)
    if (part_->subParts[i].get() == active_) index = static_cast<int>(i);
  skemora::CDevicePinsDlg dialog(skemora::CDevicePinsDlg::Form::Device, std::make_unique<CPartTemplate>(*part_), this);
  dialog.SetPadCount(package->m_nPins);
  dialog.SetPartsPerPackage(Active().partsPerPackage);
  dialog.SetPackageName(part_->packageName);
  if (dialog.exec() != QDialog::Accepted) return;
  const int sections = dialog.PartsPerPackage();
  part_ = std::make_unique<CPartTemplate>(dialog.Working());
  // Replacing part_ destroyed the old sub-parts, so active_ has to be aimed anew before it is
  // used. If sub-part 2 was active and the new device has just two, index 2 is out of range and
  // the device becomes active.
  active_ = index >= 0 && index < static_cast<int>(part_->subParts.size()) ? part_->subParts[static_cast<std::size_t>(index)].get()
                                                                         : part_.get();
  active_->partsPerPackage = sections;
  FillSubPartList();
}

void CDeviceSubPartEditDlg::OnMatchModelPins() {
  // Syncing the device is needed just when a sub-part's pins were edited and EditPartPins returned
  // true; for the device itself the edit already went to part_.
  if (EditPartPins(Active(), this) && &Active() != part_.get()) SyncPartPins(*part_);
}

void CDeviceSubPartEditDlg::accept() {
  if (!UpdateData(true)) return;
  // Symbol, model and count go to the active part; the device name, package and remaining fields
  // go to the device.
  WriteFields(Active(), Active());
  QDialog::accept();
}

}  // namespace kettrin
