/*
 * Lets the user pick, edit, copy, create or delete devices of the parts database, either in a tree
 * by first letter or category or in a filtered list. Both dialogs share a base that keeps the
 * selected part, draws its symbol and carries out the button actions, and a use code decides which
 * buttons appear. Selecting an item restores the part by the full name kept in the item's data,
 * and the actions work on a copy of it. A third dialog returns several names. The install function
 * must run before editing works, since it supplies the device editor.
 */
#include "kettrin/SelectDeviceDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/PartsRecordSets.h"
#include "glyfedx/CSymbol.h"
#include "kettrin/CategoryTrees.h"
#include "kettrin/DeviceEditDialogs.h"
#include "kettrin/Commands.h"
#include "kettrin/KettrinApp.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/NameLookups.h"
#include "kettrin/PackageDialogs.h"
#include "kettrin/PartDefinition.h"
#include "kettrin/PartDeletion.h"
#include "kettrin/PartStore.h"
#include "kettrin/SymbolSelectDialogs.h"
#include "kettrin/SymbolStore.h"
#include "platform/Database.h"
#include "platform/DbCondition.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CBehavior.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CSelectDeviceDlg.h"
#include "skemora/PartsLookups.h"

namespace kettrin {

namespace {

namespace db = platform::db;
using skemora::CPartTemplate;

// Only the visible text is cut to this length. The full name travels in the item data, so two long
// names with the same beginning can look alike and still open different devices.
constexpr std::size_t kChooserListedLength = 49;
// The column name contains a space, so it is written in brackets.
constexpr const char* kChooserNameColumn = "[Device Name]";
// The item data: the whole device name, and the item's kind as its image number.
constexpr int kChooserNameRole = Qt::UserRole;
constexpr int kChooserImageRole = Qt::UserRole + 1;
// Item data that was never set reads as 0, which is this value. Any tree item that isn't a device
// therefore has to be given its own image number, or a click on it would be taken for a device.
constexpr int kDeviceImage = 0;
constexpr int kPlaceholderItemImage = 1;
constexpr int kGroupImage = 2;

QString ChooserQ(const std::string& s) { return QString::fromStdString(s); }
std::string ChooserS(const QString& s) { return s.toStdString(); }

// The list's text of a device name: its first 49 characters without trailing blanks.
std::string ChooserListed(const std::string& name) {
  return std::string(platform::TrimRight(name.substr(0, kChooserListedLength)));
}

// An empty text and the word "Unspecified", in upper or lower case, both mean that the field
// doesn't narrow the search.
bool ChooserFilters(const std::string& text) {
  return !text.empty() && !platform::IEquals(text, "Unspecified");
}

QPushButton* ChooserButton(QWidget* parent, const char* text, int id) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::number(id));
  // Inside a dialog Qt would otherwise let Enter press the focused button, which here could be
  // Delete or Duplicate.
  button->setAutoDefault(false);
  return button;
}

QLabel* ChooserText(QWidget* parent, int id) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::number(id));
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

// Hands its painting over to a function, so the chooser can draw the selected device without a
// widget class for each dialog. The function is called without a check and must not be empty.
class ChooserPreview : public QWidget {
 public:
  ChooserPreview(std::function<void(QWidget&)> paint, QWidget* parent)
      : QWidget(parent), paint_(std::move(paint)) {
    setMinimumSize(160, 120);
  }

 protected:
  void paintEvent(QPaintEvent*) override { paint_(*this); }

 private:
  std::function<void(QWidget&)> paint_;
};

// The names of the Parts rows the condition selects, in [Device Name] order, empty names left
// out, through the set given.
std::vector<std::string> DeviceNames(common::CParts& set, const db::Condition& filter) {
  // The set is read to its end and closed before the names are returned, so callers can use the
  // same shared set again while they go through the list. A database error passes up to them, and
  // they show it.
  std::vector<std::string> names;
  set.CloseIfOpen();
  set.m_filter = filter;
  set.m_sort = kChooserNameColumn;
  set.Open();
  for (; !set.IsEOF(); set.MoveNext())
    if (!set.m_Device_Name.empty()) names.push_back(set.m_Device_Name);
  set.CloseIfOpen();
  // The shared set is left without this selection for whoever opens it next.
  set.m_filter = db::Condition();
  set.m_sort.clear();
  return names;
}

// A device item under the parent, where a sorted tree puts it (letter case ignored).
void InsertDeviceItem(QTreeWidgetItem* parent, const std::string& name) {
  // Finds the first child that sorts after the name and inserts in front of it. With "2N2222" and
  // "BC547" present, "bc107" comes after the first and before the second, so it goes in at
  // position 1. A name that equals an existing one lands behind it.
  const QString text = ChooserQ(name);
  int at = parent->childCount();
  for (int i = 0; i < parent->childCount(); ++i)
    if (parent->child(i)->text(0).compare(text, Qt::CaseInsensitive) > 0) {
      at = i;
      break;
    }
  auto* item = new QTreeWidgetItem(QStringList{text});
  item->setData(0, kChooserImageRole, kDeviceImage);
  // Selection reads the name from this role, not from the visible text.
  item->setData(0, kChooserNameRole, text);
  parent->insertChild(at, item);
}

// The placeholder is recognised by its empty text in first position, so a second call does
// nothing. takeChild gives up ownership, hence the delete.
void RemovePlaceholder(QTreeWidgetItem* item) {
  if (item->childCount() > 0 && item->child(0)->text(0).isEmpty()) delete item->takeChild(0);
}

// A tree item shows its expand arrow only if it has a child. The empty child provides one before
// the real children have been read.
QTreeWidgetItem* AddPlaceholder(QTreeWidgetItem* item, int image) {
  auto* child = new QTreeWidgetItem(QStringList{QString()});
  child->setData(0, kChooserImageRole, image);
  item->addChild(child);
  return child;
}

// The category items under the parent item, mirrored from the tree control's data.
void MirrorCategoryItems(const common::CategoryTreeItem& from, QTreeWidgetItem* into) {
  // Text and image are copied level by level, so the source tree can be dropped afterwards. Each
  // item is attached to its parent before its own children are added.
  for (const auto& child : from.children) {
    auto* item = new QTreeWidgetItem(QStringList{ChooserQ(child->text)});
    item->setData(0, kChooserImageRole, child->image);
    into->addChild(item);
    MirrorCategoryItems(*child, item);
  }
}

}  // namespace

// One runner is shared by all choosers. It is empty until the install function assigns it through
// the returned reference, so users test it before calling.
EditDeviceRunner& DeviceEditorRunner() {
  static EditDeviceRunner runner;
  return runner;
}

// ---- The shared body --------------------------------------------------------------------------

CDeviceChooserBase::CDeviceChooserBase(CKettrinApp* app, int use, QWidget* parent)
    : QDialog(parent), app_(app ? app : CKettrinApp::Get()), use_(use) {
  // The base creates the preview, the texts and the buttons but no main layout. The derived
  // constructors move these pieces into their own groups.
  setWindowTitle("Select Device");
  preview_ = new ChooserPreview([this](QWidget& frame) { PaintPreview(frame); }, this);
  preview_->setObjectName(QString::number(kPreviewFrame));
  texts_ = new QWidget(this);
  auto* textLayout = new QGridLayout(texts_);
  textLayout->setContentsMargins(0, 0, 0, 0);
  symbolText_ = ChooserText(texts_, kSymbolText);
  modelText_ = ChooserText(texts_, kModelText);
  descriptionText_ = ChooserText(texts_, kDescriptionText);
  descriptionText_->setWordWrap(true);
  textLayout->addWidget(new QLabel("Symbol", texts_), 0, 0);
  textLayout->addWidget(symbolText_, 0, 1);
  textLayout->addWidget(new QLabel("Simulation Model", texts_), 1, 0);
  textLayout->addWidget(modelText_, 1, 1);
  textLayout->addWidget(new QLabel("Description", texts_), 2, 0);
  textLayout->addWidget(descriptionText_, 2, 1);
  buttons_ = new QWidget(this);
  auto* buttonLayout = new QGridLayout(buttons_);
  buttonLayout->setContentsMargins(0, 0, 0, 0);
  // The order matters, because the connections below refer to the buttons by their index in this
  // list.
  actions_ = {ChooserButton(buttons_, "OK", kOkButton),
              ChooserButton(buttons_, "Edit", kEditButton),
              ChooserButton(buttons_, "New Device...", kNewDeviceButton),
              ChooserButton(buttons_, "Delete", kDeleteButton),
              ChooserButton(buttons_, "Duplicate", kDuplicateButton),
              ChooserButton(buttons_, "Duplicate with Models", kDuplicateModelsButton)};
  // The buttons fill a grid two wide: index 5 goes to row 5 / 2 = 2 and column 5 % 2 = 1. Close
  // takes row 3 below them.
  for (std::size_t i = 0; i < actions_.size(); ++i)
    buttonLayout->addWidget(actions_[i], static_cast<int>(i / 2), static_cast<int>(i % 2));
  QPushButton* close = ChooserButton(buttons_, "Close", kCloseButton);
  buttonLayout->addWidget(close, 3, 0);
  connect(actions_[0], &QPushButton::clicked, this, &QDialog::accept);
  connect(actions_[1], &QPushButton::clicked, this, &CDeviceChooserBase::OnEdit);
  connect(actions_[2], &QPushButton::clicked, this, &CDeviceChooserBase::OnNewDevice);
  connect(actions_[3], &QPushButton::clicked, this, &CDeviceChooserBase::OnDelete);
  connect(actions_[4], &QPushButton::clicked, this, &CDeviceChooserBase::OnDuplicate);
  connect(actions_[5], &QPushButton::clicked, this, &CDeviceChooserBase::OnDuplicateWithModels);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  // Every action is hidden until the use code shows its own.
  for (QPushButton* button : actions_) button->hide();
}

CDeviceChooserBase::~CDeviceChooserBase() = default;

// Buttons are matched by the id in their object name. A use code that isn't listed leaves all the
// actions hidden, so only Close remains.
void CDeviceChooserBase::SetButtonsByUse() {
  std::vector<int> shown;
  switch (use_) {
    // Both choosing uses show the same OK button. They differ in the double click, which accepts
    // the dialog for kDeviceUseChoose and does nothing for kDeviceUseChooseOnly.
    case kDeviceUseChoose:
    case kDeviceUseChooseOnly: shown = {kOkButton}; break;
    case kDeviceUseEdit: shown = {kEditButton}; break;
    case kDeviceUseDelete: shown = {kDeleteButton}; break;
    case kDeviceUseCopy: shown = {kDuplicateButton, kDuplicateModelsButton}; break;
    case kDeviceUseBrowse:
      shown = {kDeleteButton, kEditButton, kNewDeviceButton, kDuplicateButton, kDuplicateModelsButton};
      break;
    default: break;
  }
  for (QPushButton* button : actions_) {
    const int id = button->objectName().toInt();
    button->setVisible(std::find(shown.begin(), shown.end(), id) != shown.end());
  }
}

// When this fails the dialogs skip the rest of their setup. They still open, empty and with just
// the Close button visible.
bool CDeviceChooserBase::CheckDatabase() {
  if (KettrinContext::Get().GetDatabase()) return true;
  platform::Alert(kOpenDatabaseFirst);
  return false;
}

void CDeviceChooserBase::RefreshTexts() {
  symbolText_->setText(ChooserQ(m_symbolName));
  modelText_->setText(ChooserQ(m_modelName));
  descriptionText_->setText(ChooserQ(m_description));
}

// Makes the named device the selected one. The old device and its texts are dropped first, so a
// device that can't be restored leaves the preview and texts blank instead of showing the previous
// one.
void CDeviceChooserBase::ShowDevice(const std::string& name) {
  selected_.reset();
  m_symbolName.clear();
  m_modelName.clear();
  m_description.clear();
  try {
    // The part is built aside and taken over only after the restore succeeded, so selected_
    // doesn't hold a half-read device.
    auto part = std::make_unique<CPartTemplate>();
    if (RestoreByName(*part, *KettrinContext::Get().Sets().GetPartsSet(), name, true))
      selected_ = std::move(part);
  } catch (const std::exception&) {
    selected_.reset();
    platform::Alert(kSelChangeError);
  }
  if (selected_) {
    // The symbol text stays empty when the part has a symbol name but no symbol object, which is
    // also the case the preview marks in black.
    m_symbolName = selected_->GetSymbol() ? selected_->symbolName : std::string();
    m_description = selected_->description;
    m_modelName = selected_->modelName;
  }
  preview_->update();
  RefreshTexts();
}

// The same end state as a failed ShowDevice, without touching the database.
void CDeviceChooserBase::ClearDevice() {
  selected_.reset();
  m_symbolName.clear();
  m_modelName.clear();
  m_description.clear();
  preview_->update();
  RefreshTexts();
}

// Leaves a margin of 5 pixels on each side: a frame of 160 by 120 gives an area of 150 by 110.
QRect CDeviceChooserBase::PreviewRect() const { return preview_->rect().adjusted(5, 5, -5, -5); }

// There are three pictures: plain white for no device, a black area with a white border for a
// device without a symbol, and otherwise the symbol itself. The symbol is read from the database
// again at each paint.
void CDeviceChooserBase::PaintPreview(QWidget& frame) {
  if (!selected_) {
    QPainter(&frame).fillRect(frame.rect(), Qt::white);
    return;
  }
  if (!selected_->GetSymbol()) {
    QPainter painter(&frame);
    painter.fillRect(frame.rect(), Qt::white);
    painter.fillRect(PreviewRect(), Qt::black);
    return;
  }
  // The symbol as the symbol editor draws it, restored by the part's symbol name.
  glyfedx::CSymbolTemplate symbol(selected_->symbolName);
  bool restored = false;
  // Qt doesn't carry exceptions through its event handling, so none may leave a paint handler. A
  // failure is passed on as a null symbol.
  try {
    restored = RestoreDBByName(symbol, selected_->symbolName);
  } catch (const std::exception&) {
    restored = false;
  }
  PaintSymbolInFrame(frame, restored ? &symbol : nullptr);
}

// Returns a copy, so the editor can change or replace it while the selected device stays as it was
// until the edit is accepted.
std::unique_ptr<CPartTemplate> CDeviceChooserBase::ActionDevice() {
  if (!selected_) return nullptr;
  return std::make_unique<CPartTemplate>(*selected_);
}

void CDeviceChooserBase::OnEdit() {
  std::unique_ptr<CPartTemplate> part = ActionDevice();
  const EditDeviceRunner& runner = DeviceEditorRunner();
  if (!part || !runner) return;
  // The runner receives the owning pointer itself and can replace or empty it, so the part is
  // tested again after the call.
  if (!runner(this, kPartEditExisting, SubPartForm(), part) || !part) return;
  selected_ = std::make_unique<CPartTemplate>(*part);
  {
    // Save works on a copy of its own, so nothing it does to the part reaches the device shown in
    // the dialog.
    CPartTemplate stored(*part);
    int mode = kPartEditExisting;
    Save(stored, mode);
  }
  // The shared Parts set is closed after storing so that its next user opens it with a fresh
  // selection.
  KettrinContext::Get().Sets().GetPartsSet()->CloseIfOpen();
  // The tree keeps its items; the list follows the stored names.
  if (SubPartForm()) RebuildView();
}

void CDeviceChooserBase::OnNewDevice() {
  const EditDeviceRunner& runner = DeviceEditorRunner();
  if (!runner) return;
  // The pointer starts out null and the runner has to fill it. Leaving it null counts as a cancel.
  std::unique_ptr<CPartTemplate> part;
  if (!runner(this, kPartEditNew, SubPartForm(), part) || !part) return;
  StoreNew(*part);
  RebuildView();
}

// Shared by the new and duplicate actions. The Parts set is closed whether or not the part could
// be saved, and the result tells the caller which it was.
bool CDeviceChooserBase::StoreNew(CPartTemplate& part) {
  int mode = kPartEditNew;
  const bool stored = Save(part, mode);
  KettrinContext::Get().Sets().GetPartsSet()->CloseIfOpen();
  return stored;
}

void CDeviceChooserBase::OnDuplicate() {
  std::unique_ptr<CPartTemplate> part = ActionDevice();
  if (!part) return;
  // Duplicate returns a plain pointer that belongs to the caller, so it is put into an owner at
  // once.
  std::unique_ptr<CPartTemplate> copy(part->Duplicate());
  StoreNew(*copy);
  RebuildView();
}

// Copies the part together with its behavior and that behavior's process model. They are stored
// from the inside out, because each outer record holds the name and id of the one it contains.
void CDeviceChooserBase::OnDuplicateWithModels() {
  std::unique_ptr<CPartTemplate> part = ActionDevice();
  if (!part) return;
  skemora::CBehavior* clone = nullptr;
  if (const skemora::CBehavior* model = part->GetBehavior()) {
    clone = model->CloneForLibrary();
    // The clone is reference counted. This reference keeps it alive while it is renamed, stored
    // and attached, and the Release further down gives it back.
    clone->Retain();
    if (skemora::CPrimitiveModel* process = clone->GetProcessModel()) {
      process->name += "_copy";
      // The cloned model still carries the id of its source. Setting it to -1 and storing it as
      // new cuts that link, so the copy is no longer tied to the source's id.
      process->databaseID = -1;
      // The clone is pointed at the copied process model only if that was stored. After a failure
      // it keeps the reference it was cloned with.
      if (process->StoreDB(kPartEditNew)) {
        clone->processModelName = process->name;
        clone->processModelID = process->databaseID;
      }
    }
    clone->SetTitle(clone->title + "_copy");
    // The model name has to follow the new title, and the part below takes its model name from the
    // same title.
    clone->modelname = clone->title;
    clone->dbID = -1;
    std::int16_t mode = kPartEditNew;
    clone->StoreDBGuarded(mode);
  }
  std::unique_ptr<CPartTemplate> copy(part->Duplicate());
  copy->deviceName += "_copy";
  copy->SetBehavior(clone);
  if (clone) {
    copy->modelName = clone->title;
    // The id is read after the clone was stored, so it includes whatever id the store gave it.
    copy->modelID = static_cast<std::int32_t>(clone->dbID);
    clone->Release();
  } else {
    // The original has no behavior, so the copy's model name and id are reset too and don't point
    // at a model it lacks.
    copy->modelName.clear();
    copy->modelID = -1;
  }
  StoreNew(*copy);
  RebuildView();
}

// The view is rebuilt even with no device selected, so the button then works as a plain refresh.
void CDeviceChooserBase::OnDelete() {
  if (selected_) DeletePart(selected_->deviceName, true);
  RebuildView();
}

// The double click does the main action of the use: choosing accepts, editing and browsing open
// the editor, deleting deletes. The copy use does nothing here, because it offers two kinds of
// copy.
void CDeviceChooserBase::OnDeviceDoubleClicked() {
  if (!selected_) return;
  switch (use_) {
    case kDeviceUseChoose: accept(); break;
    case kDeviceUseEdit:
    case kDeviceUseBrowse: OnEdit(); break;
    case kDeviceUseDelete: OnDelete(); break;
    default: break;
  }
}

// ---- The tree (152) ----------------------------------------------------------------------------

const std::array<std::string, CSelectDeviceDlg::kGroupCount>& CSelectDeviceDlg::GroupTexts() {
  // Built once, at the first call. Index 0 is "0-9", index 1 is "A" and index 2 is "B", and the
  // same indexes address the opened and filled arrays.
  static const std::array<std::string, kGroupCount> texts = [] {
    std::array<std::string, kGroupCount> out;
    out[0] = "0-9";
    for (int i = 1; i < kGroupCount; ++i) out[i] = std::string(1, static_cast<char>('A' + i - 1));
    return out;
  }();
  return texts;
}

CSelectDeviceDlg::CSelectDeviceDlg(CKettrinApp* app, int use, QWidget* parent)
    : CDeviceChooserBase(app, use, parent) {
  auto* layout = new QHBoxLayout(this);
  auto* bin = new QGroupBox("Parts Bin", this);
  auto* binLayout = new QVBoxLayout(bin);
  tree_ = new QTreeWidget(bin);
  tree_->setObjectName(QString::number(kTree));
  tree_->setHeaderHidden(true);
  binLayout->addWidget(tree_);
  auto* sortRow = new QHBoxLayout;
  sortRow->addWidget(new QLabel("(sort by)", bin));
  sort_ = new QComboBox(bin);
  sort_->setObjectName(QString::number(kSortCombo));
  sort_->addItems({kFirstLetter, kCategory});
  sortRow->addWidget(sort_);
  QPushButton* refresh = ChooserButton(bin, "Refresh Tree", kRefreshButton);
  sortRow->addWidget(refresh);
  binLayout->addLayout(sortRow);
  layout->addWidget(bin, 1);
  auto* side = new QVBoxLayout;
  auto* previewGroup = new QGroupBox("Preview Symbol", this);
  auto* previewLayout = new QVBoxLayout(previewGroup);
  // The preview was created by the base with the dialog as its parent. It moves into the group
  // here, and the group then owns it.
  PreviewFrame()->setParent(previewGroup);
  previewLayout->addWidget(PreviewFrame());
  side->addWidget(previewGroup);
  PreviewTexts()->setParent(this);
  side->addWidget(PreviewTexts());
  side->addWidget(ActionButtons());
  layout->addLayout(side);
  // Expanding and collapsing both lead to the same handler, which keeps track of the state by
  // switching a flag each time. Connecting just one of the signals would put that flag out of
  // step.
  connect(tree_, &QTreeWidget::itemExpanded, this, &CSelectDeviceDlg::OnItemExpanding);
  connect(tree_, &QTreeWidget::itemCollapsed, this, &CSelectDeviceDlg::OnItemExpanding);
  connect(tree_, &QTreeWidget::currentItemChanged, this, &CSelectDeviceDlg::OnSelectionChanged);
  connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    // A double click on a letter or category just opens or closes it, so the device action is
    // limited to device items.
    if (item && item->data(0, kChooserImageRole).toInt() == kDeviceImage) OnDeviceDoubleClicked();
  });
  // activated comes from the user's choice and not from setCurrentText, and it comes even if the
  // same entry is picked again.
  connect(sort_, &QComboBox::activated, this, &CSelectDeviceDlg::OnSortClosed);
  connect(refresh, &QPushButton::clicked, this, &CSelectDeviceDlg::OnSortClosed);
  resize(620, 450);
}

CSelectDeviceDlg::~CSelectDeviceDlg() = default;

int CSelectDeviceDlg::exec() {
  OnInitDialog();
  return QDialog::exec();
}

// The dialog starts with the first-letter order each time. Setting the combo box by code raises no
// activated signal, so the tree is filled explicitly.
void CSelectDeviceDlg::OnInitDialog() {
  if (!CheckDatabase()) return;
  ClearDevice();
  m_sortMode = kFirstLetter;
  sort_->setCurrentText(ChooserQ(m_sortMode));
  FillTree();
  SetButtonsByUse();
}

void CSelectDeviceDlg::OnSortClosed() {
  m_sortMode = ChooserS(sort_->currentText());
  FillTree();
}

void CSelectDeviceDlg::FillTree() {
  // Clearing the tree changes its current item. While this flag is set OnSelectionChanged ignores
  // that, so no device is read for items that are about to disappear.
  busy_ = true;
  tree_->hide();
  tree_->clear();
  // Comparing just the start of the text is enough to tell the two orders apart. rfind with
  // position 0 looks for a match at the beginning and nowhere else.
  if (m_sortMode.rfind("First", 0) == 0) {
    // The new groups are all closed and unread, so both arrays have to start from zero again with
    // them.
    filled.fill(0);
    opened.fill(0);
    for (const std::string& text : GroupTexts()) {
      auto* group = new QTreeWidgetItem(QStringList{ChooserQ(text)});
      group->setData(0, kChooserImageRole, kGroupImage);
      tree_->addTopLevelItem(group);
      // The groups hold just a placeholder at first. Their devices are read when a group is opened
      // for the first time, which keeps the dialog quick to open on a large table.
      AddPlaceholder(group, kDeviceImage);
    }
  } else if (m_sortMode.rfind("Categor", 0) == 0) {
    try {
      // A new category tree is made with each refill, so its open and loaded marks start out
      // matching the new, closed items.
      categories_ = MakeCategoryTree();
      categories_->Build();
      common::CategoryTreeItems items;
      categories_->FillTreeCtrl(items);
      for (const auto& top : items.TopItems()) {
        auto* item = new QTreeWidgetItem(QStringList{ChooserQ(top->text)});
        item->setData(0, kChooserImageRole, top->image);
        tree_->addTopLevelItem(item);
        MirrorCategoryItems(*top, item);
      }
    } catch (const std::exception& error) {
      platform::Alert(error.what());
    }
  }
  tree_->show();
  busy_ = false;
  // The items are new: no device is selected any more.
  ClearDevice();
}

// Handles both opening and closing. On the first opening wasOpen is false and the group is unread,
// so it is filled. Closing just clears the mark, and a second opening finds the group already
// filled and runs no query.
void CSelectDeviceDlg::OnItemExpanding(QTreeWidgetItem* item) {
  if (!item) return;
  if (m_sortMode.rfind("First", 0) == 0) {
    const auto& texts = GroupTexts();
    int group = -1;
    // Turns the item's text back into its group index, "B" into 2 for example. An item whose text
    // is no group name leaves -1 and is ignored.
    for (int i = 0; i < kGroupCount; ++i)
      if (platform::IEquals(ChooserS(item->text(0)), texts[static_cast<std::size_t>(i)])) group = i;
    if (group < 0) return;
    const bool wasOpen = opened[static_cast<std::size_t>(group)] != 0;
    opened[static_cast<std::size_t>(group)] = wasOpen ? 0 : 1;
    if (!filled[static_cast<std::size_t>(group)] && !wasOpen) {
      filled[static_cast<std::size_t>(group)] = 1;
      FillLetterGroup(item, group);
    }
  } else if (m_sortMode.rfind("Categor", 0) == 0) {
    FillCategory(item);
  }
}

// The placeholder goes first, so a letter without devices ends up with no expand arrow. The group
// is already marked as filled by now, so after an error it is read again only when the tree is
// refilled.
void CSelectDeviceDlg::FillLetterGroup(QTreeWidgetItem* item, int group) {
  RemovePlaceholder(item);
  db::Database* database = KettrinContext::Get().GetDatabase();
  if (!database) return;
  db::Condition filter;
  if (group == 0) {
    // Every name that sorts outside the letters, letter case ignored.
    filter = db::Condition::Not(db::Condition::And(
        {db::Condition::GeUpper(kChooserNameColumn, "A"), db::Condition::LtUpper(kChooserNameColumn, "ZZZZ")}));
  } else {
    // Group 2 asks for names starting with "B". Only group 0 needs the range above, because it
    // collects everything that isn't a letter group.
    filter = db::Condition::StartsWith(kChooserNameColumn, GroupTexts()[static_cast<std::size_t>(group)]);
  }
  try {
    // A set of its own is used here, so the shared Parts set keeps its state.
    common::CParts parts(database);
    for (const std::string& name : DeviceNames(parts, filter)) InsertDeviceItem(item, name);
  } catch (const db::DbError& error) {
    platform::Alert(error.what());
  }
}

void CSelectDeviceDlg::FillCategory(QTreeWidgetItem* item) {
  if (!categories_) return;
  std::string path = ChooserS(item->text(0));
  // Climbs to the top level and puts each parent in front, so "Diodes" below "Semiconductors"
  // becomes "Semiconductors:Diodes". The full path is needed because the same text can stand under
  // different parents.
  for (QTreeWidgetItem* up = item->parent(); up; up = up->parent()) path = ChooserS(up->text(0)) + ":" + path;
  try {
    common::CCategory* category = categories_->FindByID(CategoryPathToID(path));
    if (!category) return;
    // The mark is switched on every expand and collapse, as with the letter groups. Devices are
    // read only when it turns to open and they haven't been loaded yet.
    category->open = !category->open;
    if (!category->open || category->devicesLoaded) return;
    category->devicesLoaded = true;
    RemovePlaceholder(item);
    common::CParts& parts = *KettrinContext::Get().Sets().GetPartsSet();
    // The condition compares the category's own id, so devices filed under a sub-category appear
    // when that one is opened. The sorted insert places devices among the sub-category items
    // already there.
    for (const std::string& name :
         DeviceNames(parts, db::Condition::Eq("CategoryID", std::int64_t{category->ID})))
      InsertDeviceItem(item, name);
  } catch (const db::DbError& error) {
    platform::Alert(error.what());
  }
}

void CSelectDeviceDlg::OnSelectionChanged() {
  if (busy_) return;
  QTreeWidgetItem* item = tree_->currentItem();
  // Placeholders carry the device image too, so the test for an empty text is what keeps them from
  // being looked up as devices.
  if (item && item->data(0, kChooserImageRole).toInt() == kDeviceImage && !item->text(0).isEmpty())
    ShowDevice(ChooserS(item->data(0, kChooserNameRole).toString()));
  else
    ClearDevice();
}

// ---- The filtered list (350) -------------------------------------------------------------------

CSelectDeviceFilterDlg::CSelectDeviceFilterDlg(CKettrinApp* app, int use, QWidget* parent)
    : CDeviceChooserBase(app, use, parent) {
  auto* layout = new QHBoxLayout(this);
  auto* bin = new QGroupBox("Parts Bin", this);
  auto* binLayout = new QVBoxLayout(bin);
  list_ = new QListWidget(bin);
  list_->setObjectName(QString::number(kList));
  binLayout->addWidget(list_);
  layout->addWidget(bin, 1);
  auto* side = new QVBoxLayout;
  auto* previewGroup = new QGroupBox("Preview", this);
  auto* previewLayout = new QVBoxLayout(previewGroup);
  PreviewTexts()->setParent(previewGroup);
  previewLayout->addWidget(PreviewTexts());
  PreviewFrame()->setParent(previewGroup);
  previewLayout->addWidget(PreviewFrame());
  side->addWidget(previewGroup);
  auto* filters = new QGroupBox("Filters", this);
  auto* filterLayout = new QGridLayout(filters);
  name_ = new QLineEdit(filters);
  name_->setObjectName(QString::number(kNameEdit));
  name_->setMaxLength(50);
  keywordEdit_ = new QLineEdit(filters);
  keywordEdit_->setObjectName(QString::number(kKeywordEdit));
  keywordEdit_->setMaxLength(50);
  manufacturerCombo_ = new QComboBox(filters);
  manufacturerCombo_->setObjectName(QString::number(kManufacturerCombo));
  manufacturerCombo_->setEditable(true);
  manufacturerCombo_->lineEdit()->setMaxLength(50);
  categoryCombo_ = new QComboBox(filters);
  categoryCombo_->setObjectName(QString::number(kCategoryCombo));
  categoryCombo_->setEditable(true);
  categoryCombo_->lineEdit()->setMaxLength(100);
  filterLayout->addWidget(new QLabel("Part Name", filters), 0, 0);
  filterLayout->addWidget(name_, 0, 1);
  filterLayout->addWidget(new QLabel("Keyword", filters), 1, 0);
  filterLayout->addWidget(keywordEdit_, 1, 1);
  filterLayout->addWidget(new QLabel("Manufacturer", filters), 2, 0);
  filterLayout->addWidget(manufacturerCombo_, 2, 1);
  filterLayout->addWidget(new QLabel("Functional Category", filters), 3, 0);
  filterLayout->addWidget(categoryCombo_, 3, 1);
  QPushButton* apply = ChooserButton(filters, "Apply Filter", kApplyFilterButton);
  // Enter in one of the filter fields applies the filter.
  apply->setDefault(true);
  filterLayout->addWidget(apply, 4, 1);
  side->addWidget(filters);
  side->addWidget(ActionButtons());
  layout->addLayout(side);
  connect(apply, &QPushButton::clicked, this, [this] {
    // ApplyFilter works from the members and not from the widgets, so the typed values have to be
    // fetched first.
    UpdateData(true);
    ApplyFilter();
  });
  connect(list_, &QListWidget::currentRowChanged, this, &CSelectDeviceFilterDlg::OnListSelectionChanged);
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { OnDeviceDoubleClicked(); });
  resize(740, 470);
}

int CSelectDeviceFilterDlg::exec() {
  OnInitDialog();
  return QDialog::exec();
}

void CSelectDeviceFilterDlg::UpdateData(bool save) {
  if (save) {
    m_partName = ChooserS(name_->text());
    m_keyword = ChooserS(keywordEdit_->text());
    m_manufacturer = ChooserS(manufacturerCombo_->currentText());
    m_category = ChooserS(categoryCombo_->currentText());
    return;
  }
  name_->setText(ChooserQ(m_partName));
  keywordEdit_->setText(ChooserQ(m_keyword));
  manufacturerCombo_->setCurrentText(ChooserQ(m_manufacturer));
  categoryCombo_->setCurrentText(ChooserQ(m_category));
}

// The four saved filters are, in order, part name, manufacturer, category and keyword.
// Manufacturer and keyword are taken from the application in any case, the other two only where
// the caller left them empty.
void CSelectDeviceFilterDlg::OnInitDialog() {
  if (!CheckDatabase()) return;
  ClearDevice();
  if (app_) {
    // The combo boxes are filled before UpdateData sets their texts, since filling them afterwards
    // could change what is shown. An error here gives a message, and the dialog goes on with the
    // saved filters.
    try {
      app_->FillManufacturerCombo(*manufacturerCombo_);
      app_->FillCategoryCombo(*categoryCombo_);
    } catch (const db::DbError& error) {
      platform::Alert(error.what());
    }
    m_manufacturer = app_->filters[1];
    // A caller's category, like its part name, wins over the saved filter.
    if (m_category.empty()) m_category = app_->filters[2];
    m_keyword = app_->filters[3];
    if (m_partName.empty()) m_partName = app_->filters[0];
  }
  UpdateData(false);
  ApplyFilter();
  SetButtonsByUse();
}

void CSelectDeviceFilterDlg::ApplyFilter() {
  // Each filled field adds one clause and a device has to meet all of them. An error while the
  // clauses are built leaves the old list in place, but an error in the query itself empties the
  // list.
  std::vector<db::Condition> clauses;
  try {
    std::unique_ptr<common::CCategoryTree> tree = MakeCategoryTree();
    // The categories are read only if the category field narrows the search. Otherwise the unbuilt
    // tree is passed on merely to satisfy the call.
    if (skemora::CategoryFilters(m_category)) tree->Build();
    // The category and every category below it: a device filed under a sub-category is found
    // by its parent's path.
    clauses = skemora::DeviceFilterClauses({m_partName, std::string(), m_category, m_keyword},
                                           "ManufacturerID", *tree);
    if (ChooserFilters(m_manufacturer)) {
      // -1 is also the ID every device without a manufacturer carries, which an unknown name
      // must not select.
      const std::int64_t id = ManufacturerNameToID(m_manufacturer);
      // The manufacturer's clause goes behind the part name's clause if there is one, else to the
      // front. An unknown manufacturer asks for an id that is both null and not null, which no row
      // can meet, so the list comes out empty.
      clauses.insert(clauses.begin() + (ChooserFilters(m_partName) ? 1 : 0),
                     id < 0 ? db::Condition::And({db::Condition::IsNull("ManufacturerID"),
                                                  db::Condition::IsNotNull("ManufacturerID")})
                            : db::Condition::Eq("ManufacturerID", id));
    }
  } catch (const std::exception& error) {
    platform::Alert(error.what());
    return;
  }
  std::vector<std::string> names;
  try {
    names = DeviceNames(*KettrinContext::Get().Sets().GetPartsSet(), db::Condition::And(std::move(clauses)));
  } catch (const db::DbError& error) {
    platform::Alert(error.what());
  }
  FillList(names);
}

// The list's signals are blocked during the refill and the handler is called once at the end.
// Without that, selecting the first row would restore the device twice.
void CSelectDeviceFilterDlg::FillList(const std::vector<std::string>& names) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  {
    const QSignalBlocker quiet(list_);
    list_->clear();
    for (const std::string& name : names) {
      auto* item = new QListWidgetItem(ChooserQ(ChooserListed(name)));
      item->setData(kChooserNameRole, ChooserQ(name));
      list_->addItem(item);
    }
    // The first match is selected at once, so its preview appears and the buttons have a device to
    // work on.
    if (list_->count() > 0) list_->setCurrentRow(0);
  }
  QApplication::restoreOverrideCursor();
  OnListSelectionChanged();
}

// Uses the full name from the item data. An empty list has no current item and clears the preview.
void CSelectDeviceFilterDlg::OnListSelectionChanged() {
  QListWidgetItem* item = list_->currentItem();
  m_listSelection = item ? ChooserS(item->data(kChooserNameRole).toString()) : std::string();
  if (item)
    ShowDevice(m_listSelection);
  else
    ClearDevice();
}

// Gives the full names in the order shown, not the shortened texts.
std::vector<std::string> CSelectDeviceFilterDlg::Entries() const {
  std::vector<std::string> out;
  for (int i = 0; i < list_->count(); ++i) out.push_back(ChooserS(list_->item(i)->data(kChooserNameRole).toString()));
  return out;
}

// With no row selected the typed filters are applied, and the first match, if there is one,
// becomes the device to act on. The device already shown is preferred and copied. Only when there
// is none is it restored once more by name.
std::unique_ptr<CPartTemplate> CSelectDeviceFilterDlg::ActionDevice() {
  UpdateData(true);
  if (!list_->currentItem()) {
    ApplyFilter();
    if (!list_->currentItem()) return nullptr;
  }
  const std::string name = m_listSelection.empty() ? m_partName : m_listSelection;
  if (CPartTemplate* shown = SelectedDevice()) return std::make_unique<CPartTemplate>(*shown);
  auto part = std::make_unique<CPartTemplate>();
  if (!RestoreByName(*part, *KettrinContext::Get().Sets().GetPartsSet(), name, true)) return nullptr;
  return part;
}

// ---- Select Devices (331) ----------------------------------------------------------------------

CSelectDevicesDlg::CSelectDevicesDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Select Devices");
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox("Devices", this);
  auto* groupLayout = new QVBoxLayout(group);
  list_ = new QListWidget(group);
  list_->setObjectName(QString::number(kList));
  // Ctrl and Shift extend the selection, so several devices can be returned at once.
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  groupLayout->addWidget(list_);
  layout->addWidget(group);
  auto* row = new QHBoxLayout;
  QPushButton* select = ChooserButton(this, "Select", 1);
  select->setDefault(true);
  QPushButton* cancel = ChooserButton(this, "Cancel", 2);
  row->addWidget(select);
  row->addWidget(cancel);
  layout->addLayout(row);
  connect(select, &QPushButton::clicked, this, &CSelectDevicesDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  resize(260, 360);
}

int CSelectDevicesDlg::exec() {
  OnInitDialog();
  return QDialog::exec();
}

void CSelectDevicesDlg::OnInitDialog() {
  list_->clear();
  if (!KettrinContext::Get().GetDatabase()) {
    platform::Alert(kOpenDatabaseFirst);
    return;
  }
  // The database error is caught below, so the matching restore is reached and the wait cursor
  // doesn't stay on.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    // An empty condition selects the whole Parts table, and DeviceNames leaves out rows without a
    // name.
    for (const std::string& name : DeviceNames(*KettrinContext::Get().Sets().GetPartsSet(), db::Condition())) {
      auto* item = new QListWidgetItem(ChooserQ(ChooserListed(name)));
      item->setData(kChooserNameRole, ChooserQ(name));
      list_->addItem(item);
    }
  } catch (const db::DbError& error) {
    platform::Alert(error.what());
  }
  QApplication::restoreOverrideCursor();
}

// Appends the full names in list order to m_names. With nothing selected the dialog still accepts
// and m_names gains no entry.
void CSelectDevicesDlg::accept() {
  for (int i = 0; i < list_->count(); ++i)
    if (list_->item(i)->isSelected()) m_names.push_back(ChooserS(list_->item(i)->data(kChooserNameRole).toString()));
  QDialog::accept();
}

// ---- The frame's device commands ---------------------------------------------------------------

void InstallDeviceCommands(CKettrinApp& app) {
  // This assignment is what makes the edit and new actions work, as they return early while the
  // runner is empty. It also reorders the last two arguments, which the dialog function takes the
  // other way round.
  DeviceEditorRunner() = [&app](QWidget* parent, int mode, bool subPartForm, std::unique_ptr<CPartTemplate>& part) {
    return RunDeviceEditDialog(app, parent, mode, part, subPartForm);
  };
  // The dialogs carry out their actions themselves while they are open, so the result of exec
  // isn't used.
  Choosers().deviceTree = [&app](int use) {
    CSelectDeviceDlg dialog(&app, use, app.MainWindow());
    dialog.exec();
  };
  Choosers().deviceFiltered = [&app](int use) {
    CSelectDeviceFilterDlg dialog(&app, use, app.MainWindow());
    dialog.exec();
  };
  // The application's device chooser (Add Part of the patch setup) runs Select Devices.
  app.chooserDialogs.devices = [](QWidget* parent, std::vector<std::string>& names) {
    CSelectDevicesDlg dialog(parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    names = dialog.m_names;
    return true;
  };
  RegisterCommand(32777, [&app] {
    if (!app.GetDatabase()) {
      platform::Alert(kOpenDatabaseFirst);
      return;
    }
    // Style 0 opens the tree, and any other value opens the filtered list.
    if (app.deviceEditorStyle == 0)
      Choosers().deviceTree(kDeviceUseEdit);
    else
      Choosers().deviceFiltered(kDeviceUseEdit);
  });
  for (const auto& [id, use] : {std::pair{32822, kDeviceUseDelete}, std::pair{32910, kDeviceUseCopy}}) {
    // A structured binding can't be captured by its plain name in C++17, so use is copied into a
    // capture of the same name. Each command keeps its own value that way.
    RegisterCommand(id, [&app, use = use] {
      if (!app.GetDatabase()) {
        platform::Alert(kOpenDatabaseFirst);
        return;
      }
      CSelectDeviceDlg dialog(&app, use, app.MainWindow());
      dialog.exec();
    });
  }
  // Creates a device without opening a chooser: the editor fills the empty pointer, and the result
  // is stored as new if the user didn't cancel.
  RegisterCommand(32783, [&app] {
    if (!app.GetDatabase()) {
      platform::Alert(kOpenDatabaseFirst);
      return;
    }
    const EditDeviceRunner& runner = DeviceEditorRunner();
    std::unique_ptr<CPartTemplate> part;
    if (!runner || !runner(app.MainWindow(), kPartEditNew, true, part) || !part) return;
    int mode = kPartEditNew;
    Save(*part, mode);
  });
}

}  // namespace kettrin
