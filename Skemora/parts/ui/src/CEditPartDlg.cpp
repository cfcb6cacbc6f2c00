#include "skemora/CEditPartDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Messages.h"
#include "skemora/CBehavior.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/CSymbol.h"

namespace skemora {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// The frame the symbol preview is painted into; the dialog paints it.
class PreviewFrame : public QWidget {
 public:
  PreviewFrame(std::function<void(QWidget&)> paint, QWidget* parent)
      : QWidget(parent), paint_(std::move(paint)) {
    setMinimumSize(160, 120);
  }

 protected:
  void paintEvent(QPaintEvent*) override { paint_(*this); }

 private:
  std::function<void(QWidget&)> paint_;
};

QLineEdit* ReadOnlyEdit(int id, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::number(id));
  edit->setReadOnly(true);
  return edit;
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
  // The symbol editor and the symbol chooser are not hosted: their buttons stay off.
  auto* editSymbol = Button("Edit Symbol...", kEditSymbolButton, symbolBox);
  editSymbol->setEnabled(false);
  auto* selectSymbol = Button("Select Symbol...", kSelectSymbolButton, symbolBox);
  selectSymbol->setEnabled(false);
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
  auto* modelPins = Button("Edit Model Pins...", kEditModelPinsButton, modelBox);
  auto* connectPins = Button("Connect Symbol Pins to Model Pins...", kConnectPinsButton, modelBox);
  // The model choosers and the pin dialogs are not built: their buttons stay off.
  for (QPushButton* off : {selectFromCircuit_, makeUnique_, fromDatabase, modelPins, connectPins})
    off->setEnabled(false);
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
  connect(useExternal_, &QCheckBox::clicked, this, [this] { OnUseExternalModel(); });
  connect(editModel, &QPushButton::clicked, this, [this] { OnEditModel(); });

  if (part) {
    f_.partName = part->GetRefName();
    f_.symbolName = part->m_symbolname;
    if (const CBehavior* behavior = part->GetBehavior()) f_.modelName = behavior->title;
  }
  OnInitDialog();
}

CEditPartDlg::~CEditPartDlg() = default;

void CEditPartDlg::OnInitDialog() {
  CPart* part = edit_.clone;
  if (!part) return;
  symbol_ = std::make_unique<CSymbol>();
  const CPart* source = edit_.source ? edit_.source : part;
  // A copy outside the document finds its symbol through the part it was made from.
  if (!part->LoadSymbol(*symbol_)) source->LoadSymbol(*symbol_);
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
  f_.symbolName = symbol_->GetTitle().empty() ? part->m_symbolname : symbol_->GetTitle();
  if (const CBehavior* behavior = part->GetBehavior()) f_.modelName = behavior->title;
  f_.deviceInstance = instance ? instance->GetTitle() : oldDeviceInstance_;
  f_.useExternal = part->m_UseLibrarySubcircuit != 0;

  const int modelClass = part->UpdateModelClass();
  modelName_->setEnabled(modelClass != kBehaviorMacroModel || f_.useExternal);
  selectFromCircuit_->setVisible(modelClass == kBehaviorParamSubckt);
  makeUnique_->setVisible(modelClass == kBehaviorParamSubckt);
  // The preview starts at the symbol's top-left corner.
  const CRect b = symbol_->GetBounds();
  symbol_->Offset(-b.left, -b.top);
  WriteControls();
  preview_->update();
}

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
  symbolName_->setText(Q(f_.symbolName.substr(0, 50)));
  modelName_->setText(Q(f_.modelName.substr(0, 50)));
  useExternal_->setChecked(f_.useExternal);
  modelInfo_->setText(Q(f_.modelInfo));
}

void CEditPartDlg::PaintPreview(QWidget& frame) {
  QPainter painter(&frame);
  painter.fillRect(frame.rect(), Qt::white);
  if (!symbol_) return;
  const QRect r = frame.rect().adjusted(4, 4, -4, -4);
  painter.setClipRect(r);
  symbol_->PaintPreview(edit_.clone, &painter, CRect{r.left(), r.top(), r.right(), r.bottom()},
                        nullptr, false, false);
}

void CEditPartDlg::OnSetNameToDeviceSection() {
  ReadControls();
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
  if (f_.useExternal)
    platform::Alert(behavior->IsMacroBehavior() || behavior->IsParamMacro() ||
                            behavior->IsParamSubBehavior()
                        ? kExternalMacroWarning
                        : kExternalWarning);
  // The dialog is the caller: a logic run stays paused until the part's edit ends.
  part->EditModelProperties(nullptr, 1);
  if (CBehavior* now = part->GetBehavior()) f_.modelName = now->title;
  f_.partName = part->GetRefName();
  WriteControls();
}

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

bool RunEditPartDialog(PartEdit& edit) {
  CEditPartDlg dialog(edit);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace skemora
