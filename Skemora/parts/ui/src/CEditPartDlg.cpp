/*
 * Runs the dialog that edits a cloned part: its name, symbol, simulation model and pin
 * connections. The values on screen live in f_: handlers call ReadControls() to collect what was
 * typed, change f_ and the clone, and call WriteControls() to show the result. edit_.clone takes
 * the changes, while edit_.source, the part in the circuit, supplies the document and device that
 * the clone may lack. symbol_ is the dialog's own drawing, used for the preview and for the pin
 * check in accept(). Some handlers also change the document before OK, by adding a symbol or a
 * shared model.
 */
#include "skemora/CEditPartDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPin.h"
#include "skemora/CPinLists.h"
#include "skemora/DocumentContext.h"
#include "skemora/ModelDialogs.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/CSymbol.h"
#include "skemora/SymbolPreview.h"
#include "PinSetupWidgets.h"

namespace skemora {

namespace {

using pin_setup::Q;
using pin_setup::S;

QLineEdit* ReadOnlyEdit(int id, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::number(id));
  edit->setReadOnly(true);
  return edit;
}

// The line under the model name: a macro-model's or parameterised subcircuit's instance text,
// nothing for other kinds.
std::string ModelSummary(CBehavior& behavior) {
  if (!behavior.IsMacroBehavior() && !behavior.IsParamSubBehavior() && !behavior.IsParamMacro())
    return {};
  return behavior.WriteDeviceParams(0, false, false);
}

QPushButton* Button(const char* text, int id, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::number(id));
  return button;
}

}  // namespace

CEditPartDlg::CEditPartDlg(PartEdit& edit, QWidget* parent) : QDialog(parent), edit_(edit) {
  setWindowTitle("Edit Part");
  CPart* part = edit_.clone;
  // The copy belongs to no device: the part in the circuit tells which it is in.
  const CPart* source = edit_.source ? edit_.source : part;
  if (auto* instance =
          source ? dynamic_cast<CPartPackage*>(source->GetPartPackage()) : nullptr) {
    oldDeviceInstance_ = instance->GetTitle();
    groupCount_ = instance->GetGroupCount("");
  }

  auto* layout = new QVBoxLayout(this);
  auto* top = new QFormLayout;
  layout->addLayout(top);
  partName_ = new QLineEdit(this);
  partName_->setObjectName(QString::number(kPartNameEdit));
  top->addRow("Part Instance Name", partName_);
  category_ = ReadOnlyEdit(kCategoryEdit, this);
  top->addRow("Category", category_);
  manufacturer_ = ReadOnlyEdit(kManufacturerEdit, this);
  top->addRow("Manufacturer", manufacturer_);
  description_ = new QPlainTextEdit(this);
  description_->setObjectName(QString::number(kDescriptionEdit));
  description_->setReadOnly(true);
  description_->setMaximumHeight(60);
  top->addRow("Description", description_);

  deviceTitleLabel_ = new QLabel("Device Title", this);
  deviceTitle_ = ReadOnlyEdit(kDeviceTitleEdit, this);
  top->addRow(deviceTitleLabel_, deviceTitle_);
  deviceInstanceLabel_ = new QLabel("Device Instance", this);
  deviceInstance_ = ReadOnlyEdit(kDeviceInstanceEdit, this);
  top->addRow(deviceInstanceLabel_, deviceInstance_);
  sectionLabel_ = new QLabel("Section", this);
  section_ = ReadOnlyEdit(kSectionEdit, this);
  top->addRow(sectionLabel_, section_);
  setName_ = Button("Set Name to Device Instance + Section", kSetNameButton, this);
  top->addRow(setName_);
  deviceNote_ = new QLabel("* The device is the package or chip that the part belongs to.", this);
  deviceNote_->setObjectName(QString::number(kDeviceNote));
  top->addRow(deviceNote_);

  auto* symbolBox = new QGroupBox("Symbol", this);
  auto* symbolLayout = new QVBoxLayout(symbolBox);
  symbolName_ = ReadOnlyEdit(kSymbolNameEdit, symbolBox);
  symbolName_->setMaxLength(50);
  symbolLayout->addWidget(symbolName_);
  preview_ = new PreviewFrame([this](QWidget& frame) { PaintPreview(frame); }, symbolBox);
  preview_->setObjectName(QString::number(kPreviewFrame));
  symbolLayout->addWidget(preview_);
  auto* symbolButtons = new QHBoxLayout;
  auto* editSymbol = Button("Edit Symbol...", kEditSymbolButton, symbolBox);
  auto* selectSymbol = Button("Select Symbol...", kSelectSymbolButton, symbolBox);
  symbolButtons->addWidget(editSymbol);
  symbolButtons->addWidget(selectSymbol);
  symbolLayout->addLayout(symbolButtons);

  auto* modelBox = new QGroupBox("Simulation Model", this);
  auto* modelLayout = new QVBoxLayout(modelBox);
  modelName_ = new QLineEdit(modelBox);
  modelName_->setObjectName(QString::number(kModelNameEdit));
  modelName_->setMaxLength(50);
  modelLayout->addWidget(modelName_);
  useExternal_ = new QCheckBox("Use external library model", modelBox);
  useExternal_->setObjectName(QString::number(kUseExternalCheck));
  modelLayout->addWidget(useExternal_);
  modelInfo_ = new QLabel(modelBox);
  modelInfo_->setObjectName(QString::number(kModelInfoLabel));
  modelLayout->addWidget(modelInfo_);
  selectFromCircuit_ = Button("Select Model from Circuit...", kSelectFromCircuitButton, modelBox);
  makeUnique_ = Button("Make Model Unique...", kMakeUniqueButton, modelBox);
  auto* fromDatabase = Button("Select Model from Database...", kSelectFromDatabaseButton, modelBox);
  auto* editModel = Button("Edit Model...", kEditModelButton, modelBox);
  modelPins_ = Button("Edit Model Pins...", kEditModelPinsButton, modelBox);
  auto* modelPins = modelPins_;
  auto* connectPins = Button("Connect Symbol Pins to Model Pins...", kConnectPinsButton, modelBox);
  auto* modelButtons = new QHBoxLayout;
  for (QPushButton* b : {selectFromCircuit_, makeUnique_, fromDatabase}) modelButtons->addWidget(b);
  modelLayout->addLayout(modelButtons);
  auto* modelButtons2 = new QHBoxLayout;
  for (QPushButton* b : {editModel, modelPins, connectPins}) modelButtons2->addWidget(b);
  modelLayout->addLayout(modelButtons2);

  auto* middle = new QHBoxLayout;
  middle->addWidget(symbolBox);
  middle->addWidget(modelBox);
  layout->addLayout(middle);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText("OK");
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  buttons->button(QDialogButtonBox::Cancel)->setText("Cancel");
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CEditPartDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CEditPartDlg::reject);
  connect(setName_, &QPushButton::clicked, this, [this] { OnSetNameToDeviceSection(); });
  // setChecked() does not emit clicked, so WriteControls() can set the box without running the
  // handler again.
  connect(useExternal_, &QCheckBox::clicked, this, [this] { OnUseExternalModel(); });
  connect(editModel, &QPushButton::clicked, this, [this] { OnEditModel(); });
  connect(editSymbol, &QPushButton::clicked, this, [this] { OnEditSymbol(); });
  connect(selectSymbol, &QPushButton::clicked, this, [this] { OnSelectSymbol(); });
  connect(selectFromCircuit_, &QPushButton::clicked, this, [this] { OnSelectModelFromCircuit(); });
  connect(makeUnique_, &QPushButton::clicked, this, [this] { OnMakeModelUnique(); });
  connect(fromDatabase, &QPushButton::clicked, this, [this] { OnSelectModelFromDatabase(); });
  connect(modelPins, &QPushButton::clicked, this, [this] { OnEditModelPins(); });
  connect(connectPins, &QPushButton::clicked, this, [this] { OnConnectPins(); });

  // OnInitDialog() sets the names again, but the model's summary line is filled only here when the
  // dialog opens.
  if (part) {
    f_.partName = part->GetRefName();
    f_.symbolName = part->m_symbolname;
    if (CBehavior* behavior = part->GetBehavior()) {
      f_.modelName = behavior->title;
      f_.modelInfo = ModelSummary(*behavior);
    }
  }
  OnInitDialog();
}

CEditPartDlg::~CEditPartDlg() = default;

void CEditPartDlg::OnInitDialog() {
  CPart* part = edit_.clone;
  if (!part) return;
  // Dropped again below if neither the clone nor the source can load into it.
  symbol_ = std::make_unique<CSymbol>();
  const CPart* source = edit_.source ? edit_.source : part;
  // A copy outside the document finds its symbol through the part it was made from.
  if (!part->LoadSymbol(*symbol_) && !source->LoadSymbol(*symbol_)) symbol_.reset();
  // A group count of 0 hides all the device rows, 1 shows the device but no section, and 4 shows
  // both, along with the button that joins them into a name.
  const bool device = groupCount_ > 0;
  const bool sections = groupCount_ > 1;
  for (QWidget* w : std::initializer_list<QWidget*>{deviceNote_, deviceTitleLabel_, deviceTitle_,
                                                    deviceInstanceLabel_, deviceInstance_})
    w->setVisible(device);
  for (QWidget* w : std::initializer_list<QWidget*>{sectionLabel_, section_, setName_})
    w->setVisible(sections);

  auto* instance = dynamic_cast<CPartPackage*>(source->GetPartPackage());
  f_.section = part->m_sectionLetter;
  f_.deviceTitle = instance && !instance->GetDeviceTitle().empty() ? instance->GetDeviceTitle()
                                                                   : part->m_devtitle;
  f_.partName = part->GetRefName();
  f_.description = part->m_description;
  f_.category = part->m_category;
  f_.manufacturer = part->m_manufacturer;
  f_.symbolName = !symbol_ || symbol_->GetTitle().empty() ? part->m_symbolname : symbol_->GetTitle();
  if (const CBehavior* behavior = part->GetBehavior()) f_.modelName = behavior->title;
  f_.deviceInstance = instance ? instance->GetTitle() : oldDeviceInstance_;
  f_.useExternal = part->m_UseLibrarySubcircuit != 0;

  const int modelClass = part->UpdateModelClass();
  // Only a macro-model without the external box ticked locks the name; OnUseExternalModel()
  // applies the same rule when the box changes.
  modelName_->setEnabled(modelClass != kBehaviorMacroModel || f_.useExternal);
  selectFromCircuit_->setVisible(modelClass == kBehaviorParamSubckt);
  makeUnique_->setVisible(modelClass == kBehaviorParamSubckt);
  modelPins_->setVisible(true);
  modelPins_->setEnabled(true);
  PreparePreview();
  WriteControls();
}

// An empty symbol is made when only a name is known, so symbol_ remains null just when there is
// neither a drawing nor a name. A repeated call moves a symbol already at the origin by zero.
void CEditPartDlg::PreparePreview() {
  if (!symbol_ && !f_.symbolName.empty()) symbol_ = std::make_unique<CSymbol>();
  if (symbol_) {
    const CRect b = symbol_->GetBounds();
    symbol_->Offset(-b.left, -b.top);
  }
  preview_->update();
}

// The source comes first because the clone may be in no document. The result can be null, so the
// handlers that change the document test it.
CCktDoc* CEditPartDlg::Document() const {
  if (edit_.source && edit_.source->GetDocument()) return edit_.source->GetDocument();
  return edit_.clone ? edit_.clone->GetDocument() : nullptr;
}

int CEditPartDlg::ModelClass() const {
  return edit_.clone ? edit_.clone->UpdateModelClass() : -1;
}

// The handlers that swap the model go through here, so that the part's model class is updated
// right after the change. Null leaves the part without a model, which OnSelectModelFromDatabase()
// uses for an entry that brings none. The clone must exist.
void CEditPartDlg::ReplaceBehavior(CBehavior* behavior) {
  CPart* part = edit_.clone;
  part->SetBehavior(behavior);
  part->UpdateModelClass();
}

// Only the three controls the user can change are read. A handler has to call this before
// WriteControls(), or older values in f_ would replace what was just typed.
void CEditPartDlg::ReadControls() {
  f_.partName = S(partName_->text());
  f_.modelName = S(modelName_->text());
  f_.useExternal = useExternal_->isChecked();
}

void CEditPartDlg::WriteControls() {
  partName_->setText(Q(f_.partName));
  category_->setText(Q(f_.category));
  manufacturer_->setText(Q(f_.manufacturer));
  description_->setPlainText(Q(f_.description));
  deviceTitle_->setText(Q(f_.deviceTitle));
  deviceInstance_->setText(Q(f_.deviceInstance));
  section_->setText(Q(f_.section));
  // At most 50 characters are shown, matching the field's limit. A symbol name of 60 keeps its
  // full length in f_, since that field is not read back; the model name is read back as shown.
  symbolName_->setText(Q(f_.symbolName.substr(0, 50)));
  modelName_->setText(Q(f_.modelName.substr(0, 50)));
  useExternal_->setChecked(f_.useExternal);
  modelInfo_->setText(Q(f_.modelInfo));
}

void CEditPartDlg::PaintPreview(QWidget& frame) {
  PaintSymbolPreview(frame, symbol_.get(), 4, edit_.clone);
}

void CEditPartDlg::OnSetNameToDeviceSection() {
  ReadControls();
  // Device instance "U3" and section "B" give "U3B". The clone receives the name in accept().
  f_.partName = f_.deviceInstance + f_.section;
  WriteControls();
}

void CEditPartDlg::OnUseExternalModel() {
  ReadControls();
  if (edit_.clone && edit_.clone->UpdateModelClass() == kBehaviorMacroModel)
    modelName_->setEnabled(f_.useExternal);
  WriteControls();
}

void CEditPartDlg::OnEditModel() {
  CPart* part = edit_.clone;
  ReadControls();
  if (!part) return;
  part->m_UseLibrarySubcircuit = f_.useExternal ? 1 : 0;
  CBehavior* behavior = part->GetBehavior();
  if (!behavior) {
    platform::Alert(kSelectModelFirst);
    return;
  }
  WriteControls();
  behavior->AttachToPart(part);
  behavior->title = f_.modelName;
  // The warning only informs: editing goes on after it. Its text depends on whether the model is
  // one of the macro or subcircuit kinds.
  if (f_.useExternal)
    platform::Alert(behavior->IsMacroBehavior() || behavior->IsParamMacro() ||
                            behavior->IsParamSubBehavior()
                        ? kExternalMacroWarning
                        : kExternalWarning);
  // The dialog is the caller: a logic run stays paused until the part's edit ends.
  part->EditModelProperties(nullptr, 1);
  // The edit may have given the part another model, so the model is fetched anew instead of going
  // through the earlier pointer.
  if (CBehavior* now = part->GetBehavior()) {
    f_.modelName = now->title;
    f_.modelInfo = ModelSummary(*now);
  }
  f_.partName = part->GetRefName();
  WriteControls();
}

void CEditPartDlg::OnEditSymbol() {
  CPart* part = edit_.clone;
  // PreparePreview() makes a symbol for a known name, so a part gets this alert when it has
  // neither a drawing nor a symbol name.
  if (!symbol_ || !part) {
    platform::Alert(kSelectSymbolFirst);
    return;
  }
  ReadControls();
  symbol_->SetTitle(f_.symbolName);
  part->m_symbolname = f_.symbolName;
  // The symbol editor's origin: the top-left corner of the pins on the sheet.
  const CPoint corner = part->GetPinCorner();
  DocContext().symbolEditOriginX = corner.x;
  DocContext().symbolEditOriginY = corner.y;
  if (platform::Confirm(kCloseFirst)) {
    // The flag is set before accept(), so that the request is already in edit_ when the dialog
    // closes. accept() still applies its own checks and may keep the dialog open.
    edit_.editSymbol = true;
    accept();
  } else {
    edit_.editSymbol = false;
  }
}

void CEditPartDlg::OnSelectSymbol() {
  CPart* part = edit_.clone;
  CCktDoc* doc = Document();
  ReadControls();
  if (!part || !doc || !DocContext().selectSymbol) return;
  auto current = symbol_ ? std::make_unique<CSymbol>(*symbol_) : std::make_unique<CSymbol>();
  std::unique_ptr<CSymbol> chosen = DocContext().selectSymbol(*doc, std::move(current));
  if (!chosen) return;
  // The document's table holds the symbol the part is drawn with.
  std::string name;
  // The name handed back may differ from the chosen symbol's title, so title, part and field all
  // take it and later lookups by name agree.
  doc->AddSymbol(*chosen, name);
  symbol_ = std::move(chosen);
  symbol_->SetTitle(name);
  symbol_->SetDocument(doc);
  part->m_symbolname = name;
  f_.symbolName = name;
  WriteControls();
  PreparePreview();
  // The matching is renewed before the pins are recreated, so that the new pins follow the new
  // symbol.
  part->RematchPinsToSymbol(*symbol_, true);
  part->RecreatePins();
}

// The model found is put on the part itself, not as a copy, so the part shares it with its other
// users. A match needs the same model class, the same device type and the same title, ignoring
// case.
void CEditPartDlg::OnSelectModelFromCircuit() {
  CPart* part = edit_.clone;
  ReadControls();
  if (!part || ModelClass() != kBehaviorParamSubckt) {
    platform::Alert(kOnlyParamMacros);
    return;
  }
  CBehavior* current = part->GetBehavior();
  std::string name;
  if (!AskExistingModelName(f_.modelName, name)) return;
  if (platform::IEquals(name, current->title)) return;
  CBehavior* found = nullptr;
  if (CCktDoc* doc = Document())
    for (CElementInList* e : doc->m_sharedBehaviors.Slots()) {
      // The cast gives null for an empty slot or another kind of element. The loop runs on after a
      // match, so with two matches the later one is used.
      auto* shared = dynamic_cast<CBehavior*>(e);
      if (shared && shared->GetModelClass() == kBehaviorParamSubckt &&
          shared->GetDeviceType() == current->GetDeviceType() &&
          platform::IEquals(shared->title, name))
        found = shared;
    }
  if (!found) {
    platform::Alert(kModelNotFound);
    return;
  }
  ReplaceBehavior(found);
  f_.modelName = name;
  f_.modelInfo = ModelSummary(*found);
  WriteControls();
}

// The new name is tried out on the shared model itself, since FindOtherSameNamed() is called on
// that object. Each way out after that puts oldName back, or the other parts would see their model
// renamed. Cloning happens before the restore, so the clone takes the new title with it.
void CEditPartDlg::OnMakeModelUnique() {
  CPart* part = edit_.clone;
  CCktDoc* doc = Document();
  if (!part || !doc || ModelClass() != kBehaviorParamSubckt) return;
  CBehavior* shared = part->GetBehavior();
  if (doc->CountPartsUsingParamMacro(shared) < 2) {
    platform::Alert(kAlreadyUnique);
    return;
  }
  ReadControls();
  const std::string oldName = shared->title;
  std::string name;
  if (!AskModelName(oldName, name)) return;
  if (platform::IEquals(name, oldName)) {
    platform::Alert(kStillTheSame);
    return;
  }
  shared->title = name;
  CBehavior* other = nullptr;
  if (shared->FindOtherSameNamed(doc->m_sharedBehaviors, other)) {
    platform::Alert(kNameInUse);
    shared->title = oldName;
    return;
  }
  if (name.empty()) {
    platform::Alert(kInvalidModelName);
    shared->title = oldName;
    return;
  }
  WriteControls();
  auto* clone = static_cast<CBehavior*>(shared->Clone());
  shared->title = oldName;
  // The clone starts from zero references rather than from any count carried over by Clone();
  // after that it joins the shared list and is set on the part.
  clone->SetRefCount(0);
  clone->modelname = name;
  // In the circuit's shared models from now on, whatever the dialog's end.
  CCktDoc::AddToSharedList(doc->m_sharedBehaviors, clone);
  clone->SetDocument(doc);
  ReplaceBehavior(clone);
  f_.modelName = name;
  f_.modelInfo = ModelSummary(*clone);
  WriteControls();
}

void CEditPartDlg::OnSelectModelFromDatabase() {
  CPart* part = edit_.clone;
  CCktDoc* doc = Document();
  ReadControls();
  if (!part || !doc || !DocContext().selectSimulationModel) return;
  CBehavior* current = part->GetBehavior();
  SelectModelRequest request;
  // Without a current model the type is -1. The category is the current model's own, or the part's
  // if the model is missing or has none.
  request.internalType = current ? current->GetDeviceType() : -1;
  request.present = current;
  request.category = current && !current->category.empty() ? current->category : part->m_category;
  const std::optional<SelectedModel> chosen = DocContext().selectSimulationModel(*doc, request);
  if (!chosen) return;
  WriteControls();
  part->m_modelname = chosen->entry;
  if (CBehavior* fresh = chosen->model) {
    ReplaceBehavior(fresh);
    part->m_modelname = fresh->title;
    f_.modelName = fresh->title;
    f_.modelInfo = ModelSummary(*fresh);
    part->BuildPartPins();
    fresh->SetDocument(doc);
    // Settling conflicts may rename or replace the model, so the title shown is read again from
    // the part afterwards.
    doc->ResolveModelConflicts(part);
    if (CBehavior* settled = part->GetBehavior()) f_.modelName = settled->title;
  } else {
    // An entry without a model leaves the part with a model name only.
    ReplaceBehavior(nullptr);
    f_.modelName = chosen->entry;
    f_.modelInfo.clear();
  }
  WriteControls();
}

void CEditPartDlg::OnEditModelPins() {
  CPart* part = edit_.clone;
  ReadControls();
  CBehavior* behavior = part ? part->GetBehavior() : nullptr;
  if (!behavior) {
    platform::Alert(kNoModelForPins);
    return;
  }
  const auto& dialog = Parts().modelPinsDialog;
  if (!dialog) return;
  // Null pins are left out of the list, and the write-back loop skips them in the same way so that
  // k stays in step. With model pins {A, null, B} the list holds A and B, and B at i = 2 is
  // written from pins[1]. The dialog therefore has to keep the order; names are not written back.
  std::vector<ModelPinSetting> pins;
  for (int i = 0; i < behavior->GetModelPinCount(); ++i)
    if (const CBehPin* pin = behavior->GetModelPin(i))
      pins.push_back({pin->name, pin->active != 0, pin->symbolPin});
  if (!dialog(*behavior, pins)) return;
  std::size_t k = 0;
  for (int i = 0; i < behavior->GetModelPinCount() && k < pins.size(); ++i)
    if (CBehPin* pin = behavior->GetModelPin(i)) {
      pin->active = pins[k].active ? 1 : 0;
      pin->symbolPin = pins[k].alias;
      ++k;
    }
  part->RecreatePins();
}

void CEditPartDlg::OnConnectPins() {
  CPart* part = edit_.clone;
  if (!part || !Parts().pinMatchingDialog) return;
  // DeleteAll() empties this list on both ways out once the dialog has had it, so the part must
  // hold its own pins by then; CopyPartPins() comes first for that reason.
  CTypedElementList<CMiniPartPin> edited;
  if (!Parts().pinMatchingDialog(*part, edited)) {
    edited.DeleteAll();
    return;
  }
  part->CopyPartPins(edited);
  edited.DeleteAll();
  if (symbol_) {
    std::vector<CPin*> pins;
    symbol_->CollectPins(pins);
    for (const CPin* pin : pins) {
      // Symbol pins still without a part pin get one that links them to the model pin of the same
      // name. If pins 1 and 2 are matched and the symbol also has 3, a part pin joining symbol pin
      // "3" to model pin "3" is added.
      if (!pin || part->FindPartPinBySymbolPinName(pin->GetName(), 0)) continue;
      auto* own = new CMiniPartPin;
      own->m_symbolPinID = pin->GetDatabaseID();
      own->m_symbolPinName = pin->GetName();
      own->m_modelPinName = pin->GetName();
      own->SetDocument(Document());
      part->AddPartPin(own);
    }
  }
  part->RecreatePins();
}

// The clone receives the values before the checks, so they stay in it even when the dialog remains
// open, and the next OK writes them again. With consistent pins the dialog closes if there is no
// model, the part is a ground or the name is legal. With a conflict it asks first, but only when
// there are both a model and a symbol; answering no keeps it open.
void CEditPartDlg::accept() {
  CPart* part = edit_.clone;
  ReadControls();
  if (!part) {
    QDialog::accept();
    return;
  }
  part->m_UseLibrarySubcircuit = f_.useExternal ? 1 : 0;
  part->m_symbolname = f_.symbolName;
  if (symbol_) symbol_->SetTitle(f_.symbolName);
  part->m_modelname = f_.modelName;
  part->SetRefName(f_.partName);
  edit_.partInstanceName = f_.partName;
  CBehavior* behavior = part->GetBehavior();
  if (behavior) behavior->title = f_.modelName;
  bool consistent = true;
  part->CheckSymbolPins(behavior, symbol_.get(), consistent, true, true);
  if (consistent) {
    if (!behavior || part->IsGround() || IsLegalName(f_.partName)) QDialog::accept();
    return;
  }
  if (behavior && symbol_ && !platform::Confirm(kStillInConflict)) return;
  QDialog::accept();
}

// The clone may hold changes after Cancel too, since several buttons write to it at once, so the
// caller has to go by the result.
bool RunEditPartDialog(PartEdit& edit) {
  CEditPartDlg dialog(edit);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace skemora
