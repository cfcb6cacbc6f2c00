/*
 * Lets the user find, preview, edit, duplicate and delete library symbols, or load several at
 * once. The single-symbol dialog leaves list and filter handling to its base class, answers it
 * through overrides, and keeps the loaded symbol in m_pSymbol, from which its edit and duplicate
 * actions start. The properties dialog works on its own copy, and its caller stores the fields
 * after OK. The multi-select dialog queries the shared symbol set itself and loads the selected
 * symbols on accept. In the latter two, UpdateData(true) copies fields to members and
 * UpdateData(false) members to fields, so the order of calls decides which side wins.
 */
#include "kettrin/SymbolSelectDialogs.h"

#include <QApplication>
#include <QEvent>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

#include "common/PartsRecordSets.h"
#include "glyfedx/CSymbol.h"
#include "kettrin/CategoryDialogs.h"
#include "kettrin/KettrinApp.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/MainFrame.h"
#include "kettrin/SymbolStore.h"
#include "platform/Messages.h"
#include "platform/Text.h"

namespace kettrin {

namespace {

namespace db = platform::db;

inline constexpr const char* kSymbolRoot = "symbol root";

QString IdText(int id) { return QString::number(id); }

// The object name carries the control id, so the button can be found by it. Push buttons in a
// QDialog are auto-default unless told otherwise; switching that off keeps Enter from pressing
// whichever of them has the focus.
QPushButton* ActionButton(const char* text, int id) {
  auto* button = new QPushButton(text);
  button->setObjectName(IdText(id));
  button->setAutoDefault(false);
  return button;
}

// An explicit hide() survives the showing of the parent dialog, so the widget can sit in the
// layout without appearing. Disabling it as well keeps it from reacting to input.
void HideAndDisable(QWidget* widget) {
  widget->hide();
  widget->setEnabled(false);
}

// "Select Category" with the editor's editing under "symbol root": the chosen line, or none.
std::optional<std::string> ChooseSymbolCategory(CKettrinApp& app, QWidget* parent,
                                                std::int64_t* id = nullptr) {
  LibraryCategoryEditing editing(CategoryLookupsOf(app));
  skemora::CSelectCategoryDlg dialog(editing, kSymbolRoot, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // Written only on OK; after Cancel the caller's id keeps the value it came with.
  if (id) *id = dialog.SelectedID();
  return dialog.Selection();
}

std::string LengthMessage(int limit) {
  return "Enter no more than " + std::to_string(limit) + " characters.";
}

}  // namespace

// White, then the symbol fitted into the frame shrunk by 5 on every side, at the view's text
// scale.
void PaintSymbolInFrame(QWidget& frame, glyfedx::CSymbolTemplate* symbol) {
  QPainter painter(&frame);
  painter.fillRect(frame.rect(), Qt::white);
  if (!symbol) return;
  // A frame of 160 by 120 leaves an inner rectangle of 150 by 110 starting at (5, 5). The clip set
  // to it keeps strokes and texts that reach beyond the fitted area out of the white margin.
  const QRect inner = frame.rect().adjusted(5, 5, -5, -5);
  painter.setClipRect(inner);
  KettrinContext& context = KettrinContext::Get();
  // The factor belongs to the shared context, not to this painter. It is set to 1.0 for the
  // preview alone and put back afterwards, otherwise other drawing that reads it would change its
  // text size.
  const double scale = context.textScaleFactor;
  context.textScaleFactor = 1.0;
  symbol->DrawPreview(&painter, inner);
  context.textScaleFactor = scale;
}

// ---- Select Symbol (177) ---------------------------------------------------------------------

CSymbolSelectDlg::CSymbolSelectDlg(CKettrinApp& app, std::string initialName, int mode,
                                   QWidget* parent)
    : CSymbolSelectBase({kSymbolList, kNameEdit, kCategoryEdit, kCategoryButton, kKeywordEdit,
                         kApplyFilterButton, kPreviewFrame, kDescriptionEdit},
                        std::move(initialName), parent, ListOrder::Sorted),
      m_mode(mode),
      app_(app),
      m_pSymbol(std::make_unique<glyfedx::CSymbolTemplate>()) {
  CloseButton()->setText("Close");
  QPushButton* duplicate = ActionButton("Duplicate", kDuplicateButton);
  QPushButton* editPicture = ActionButton("Edit Picture...", kEditPictureButton);
  QPushButton* remove = ActionButton("Delete Symbol", kDeleteButton);
  QPushButton* editProperties = ActionButton("Edit Properties...", kEditPropertiesButton);
  QPushButton* newSymbol = ActionButton("New Symbol...", kNewSymbolButton);
  auto* showPicture = ActionButton("Show Picture", kShowPictureCheck);
  showPicture->setCheckable(true);
  showPicture->setChecked(true);
  for (QPushButton* b : {remove, editProperties, editPicture, duplicate, newSymbol, showPicture})
    ButtonColumn()->addWidget(b);
  // These two are created, and Show Picture is checked, but both stay out of sight in every mode:
  // the switch below never lists them.
  HideAndDisable(newSymbol);
  HideAndDisable(showPicture);

  connect(duplicate, &QPushButton::clicked, this, [this] { OnDuplicate(); });
  connect(editPicture, &QPushButton::clicked, this, [this] { OnEditPicture(); });
  connect(remove, &QPushButton::clicked, this, [this] { OnDelete(); });
  connect(editProperties, &QPushButton::clicked, this, [this] { OnEditProperties(); });
  connect(SymbolList(), &QListWidget::itemDoubleClicked, this, [this] { OnDblclkSymbolList(); });

  // The filters have to be in the members before Start. Start is called from this constructor and
  // not from the base's because virtual calls made while the base is being constructed would not
  // reach the overrides of this class.
  m_nameFilter = app_.filters[0];
  m_keywordFilter = app_.filters[3];
  Start();

  // The action buttons of the mode; the rest stay hidden.
  for (QPushButton* b : {duplicate, editPicture, remove, editProperties, SelectButton()}) b->hide();
  std::vector<QPushButton*> shown;
  switch (m_mode) {
    case 0: case 9: shown = {SelectButton()}; break;
    case 1: shown = {editProperties, editPicture, duplicate}; break;
    case 3: shown = {remove}; break;
    case 4: shown = {duplicate}; break;
    case 6: shown = {duplicate, editProperties, editPicture, remove}; break;
    default: break;
  }
  for (QPushButton* b : shown) b->show();
  SymbolList()->setSelectionMode(m_mode == 9 ? QAbstractItemView::ExtendedSelection
                                             : QAbstractItemView::SingleSelection);
}

// Defaulted here and not in the header, where CSymbolTemplate is only declared: destroying the
// unique_ptr needs the complete type.
CSymbolSelectDlg::~CSymbolSelectDlg() = default;

// A deep enough copy for the caller to own is left to CSymbolTemplate's copy constructor; the
// dialog keeps its own object, so the result stays valid after the dialog is gone.
std::unique_ptr<glyfedx::CSymbolTemplate> CSymbolSelectDlg::CopyOfSymbol() const {
  return m_pSymbol ? std::make_unique<glyfedx::CSymbolTemplate>(*m_pSymbol) : nullptr;
}

// Without an open database the context is not asked for its sets; the null result stands for "no
// symbols to list".
common::CSymbSet* CSymbolSelectDlg::SymbolSet() {
  return app_.GetDatabase() ? KettrinContext::Get().Sets().GetSymbolSet() : nullptr;
}

// Loads into a fresh object and replaces m_pSymbol only once the load has succeeded. A name that
// isn't found counts as handled: the result is true, with the shown symbol and description emptied
// and id left as it was. False is returned only for a database error, and then the earlier
// m_pSymbol is still in place.
bool CSymbolSelectDlg::ShowSymbol(const std::string& name, std::int64_t& id,
                                  std::string& description) {
  try {
    auto symbol = std::make_unique<glyfedx::CSymbolTemplate>(name);
    if (!RestoreDBByName(*symbol, name)) {
      m_pSymbol.reset();
      description.clear();
      return true;
    }
    // Read before the move below, after which symbol is null.
    id = symbol->m_nSymbolID;
    description = symbol->m_strDescription;
    m_pSymbol = std::move(symbol);
    return true;
  } catch (const db::DbError&) {
    return false;
  }
}

void CSymbolSelectDlg::ClearShown() { m_pSymbol.reset(); }

void CSymbolSelectDlg::PaintPreview(QWidget& frame) { PaintSymbolInFrame(frame, m_pSymbol.get()); }

std::int64_t CSymbolSelectDlg::CategoryID(const std::string& path) { return app_.CategoryPathToID(path); }

std::optional<std::string> CSymbolSelectDlg::ChooseCategory() { return ChooseSymbolCategory(app_, this); }

// The fields are read into the members first, so text typed since the last filtering takes part in
// the new filter.
void CSymbolSelectDlg::RefreshList() {
  UpdateData(true);
  FillList(ApplyFilter());
}

// A double click does the main action of the mode: 0 picks, 1 and 6 go on to the picture, 3
// deletes. In modes 4 and 9 it does nothing.
void CSymbolSelectDlg::OnDblclkSymbolList() {
  switch (m_mode) {
    case 0: accept(); break;
    case 1: case 6: OnEditPicture(); break;
    case 3: OnDelete(); break;
    default: break;
  }
}

// No picture is edited here. The dialog closes as accepted with the flag set, and the caller tells
// this from a plain pick by m_bEditPicture.
void CSymbolSelectDlg::OnEditPicture() {
  m_bEditPicture = true;
  UpdateData(true);
  accept();
}

void CSymbolSelectDlg::OnEditProperties() {
  if (!m_pSymbol || m_selected.empty()) return;
  // Kept before the new name is written into m_pSymbol, because StoreDBAs needs both. Renaming "A"
  // to "B" passes "A" as the old name and "B" as the new one.
  const std::string oldName = m_pSymbol->m_strName;
  CEditSymbolPropsDlg dialog(*m_pSymbol, app_, this);
  dialog.m_description = m_pSymbol->m_strDescription;
  dialog.m_name = m_pSymbol->m_strName;
  // The category has to be handed over here: the properties dialog takes the name and an empty
  // description from its own copy, but not the category.
  dialog.m_category = m_pSymbol->m_strCategory;
  if (dialog.exec() != QDialog::Accepted) return;
  m_pSymbol->m_strDescription = dialog.m_description;
  m_pSymbol->m_strCategory = dialog.m_category;
  m_pSymbol->m_strName = dialog.m_name;
  int mode = kSymbolEditExisting;
  StoreDBAs(*m_pSymbol, &mode, oldName, dialog.m_name);
  // The name or category may have changed, so the list is filled again; the edited symbol drops
  // out if it no longer meets the filters.
  RefreshList();
  if (dialog.m_bEditPicture) {
    // The request for the picture is passed on: this dialog closes too, with its own flag set for
    // its caller.
    m_bEditPicture = true;
    accept();
  }
}

void CSymbolSelectDlg::OnDuplicate() {
  UpdateData(false);
  // Taken before the filter is applied again, since that may change the selection.
  const std::string source = m_selected.empty() ? InitialName() : m_selected;
  // With no current row the filter gets one more chance to produce one; if the list is still empty
  // nothing is duplicated.
  if (!SymbolList()->currentItem()) {
    OnApplyFilter();
    if (!SymbolList()->currentItem()) return;
  }
  std::unique_ptr<glyfedx::CSymbolTemplate> copy;
  if (m_pSymbol) {
    // The copy is renamed and moved, so it must not be the shown object itself.
    copy = std::make_unique<glyfedx::CSymbolTemplate>(*m_pSymbol);
  } else {
    copy = std::make_unique<glyfedx::CSymbolTemplate>();
    RestoreDBByName(*copy, source);
  }
  // "NAND" is stored as "NAND_copy", and duplicating that one gives "NAND_copy_copy".
  copy->m_strName += "_copy";
  copy->PlaceOnPinGrid();
  // kSymbolEditNew, in contrast to the properties path's kSymbolEditExisting. Old and new name are
  // the same here because nothing is being renamed.
  int mode = kSymbolEditNew;
  Store(*copy, &mode, copy->m_strName, copy->m_strName);
  OnApplyFilter();
}

void CSymbolSelectDlg::OnDelete() {
  UpdateData(true);
  if (m_selected.empty()) return;
  // Deletes by the selected name, not through m_pSymbol, so it also works when the symbol could
  // not be loaded for the preview.
  DeleteSymbol(m_selected);
  RefreshList();
}

// ---- Edit Symbol Properties (185) ------------------------------------------------------------

CEditSymbolPropsDlg::CEditSymbolPropsDlg(const glyfedx::CSymbolTemplate& symbol, CKettrinApp& app,
                                         QWidget* parent)
    : QDialog(parent), app_(app), symbol_(std::make_unique<glyfedx::CSymbolTemplate>(symbol)) {
  setWindowTitle("Edit Symbol Properties");
  m_name = symbol_->m_strName;
  auto* layout = new QGridLayout(this);
  name_ = new QLineEdit;
  name_->setObjectName(IdText(kNameEdit));
  category_ = new QLineEdit;
  category_->setObjectName(IdText(kCategoryEdit));
  QPushButton* choose = ActionButton("...", kCategoryButton);
  description_ = new QPlainTextEdit;
  description_->setObjectName(IdText(kDescriptionEdit));
  auto* picture = new QWidget;
  picture->setObjectName(IdText(kPictureFrame));
  keywords_ = new QLineEdit;
  keywords_->setObjectName(IdText(kKeywordsEdit));
  auto* keywordsLabel = new QLabel("Keywords");
  QPushButton* editPicture = ActionButton("Edit Picture...", kEditPictureButton);
  // Keywords and Edit Picture keep their places in the grid and their connections but are not
  // offered. The keywords field still takes part in UpdateData.
  HideAndDisable(keywords_);
  HideAndDisable(keywordsLabel);
  HideAndDisable(editPicture);
  auto* buttons = new QDialogButtonBox;
  QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
  ok->setObjectName("1");
  ok->setDefault(true);
  QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
  cancel->setObjectName("2");
  layout->addWidget(new QLabel("Symbol Name"), 0, 0);
  layout->addWidget(name_, 0, 1, 1, 2);
  layout->addWidget(new QLabel("Category"), 1, 0);
  layout->addWidget(category_, 1, 1);
  layout->addWidget(choose, 1, 2);
  layout->addWidget(new QLabel("Description"), 2, 0);
  layout->addWidget(description_, 2, 1, 1, 2);
  layout->addWidget(new QLabel("Symbol"), 0, 3);
  layout->addWidget(picture, 1, 3, 3, 1);
  layout->addWidget(keywordsLabel, 4, 0);
  layout->addWidget(keywords_, 4, 1);
  layout->addWidget(editPicture, 4, 3);
  layout->addWidget(buttons, 5, 0, 1, 4);
  picture->setMinimumSize(160, 120);
  // Painting goes through the event filter, which spares a widget subclass for the picture.
  // pictureFrame_ must be set for the filter to recognise the widget.
  picture->installEventFilter(this);
  pictureFrame_ = picture;
  connect(buttons, &QDialogButtonBox::accepted, this, &CEditSymbolPropsDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(choose, &QPushButton::clicked, this, [this] { OnCategory(); });
  connect(editPicture, &QPushButton::clicked, this, [this] { OnEditPicture(); });
}

CEditSymbolPropsDlg::~CEditSymbolPropsDlg() = default;

bool CEditSymbolPropsDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == pictureFrame_ && event->type() == QEvent::Paint) {
    PaintSymbolInFrame(*pictureFrame_, symbol_.get());
    // True ends the handling of the paint event, so the plain widget's own painting doesn't
    // follow.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

int CEditSymbolPropsDlg::exec() {
  // The caller's fields, the name and description again from the dialog's copy.
  m_name = symbol_->m_strName;
  // A description set by the caller wins, while a name set by the caller has just been replaced.
  // Category and keywords are shown exactly as the caller left them.
  if (m_description.empty()) m_description = symbol_->m_strDescription;
  UpdateData(false);
  return QDialog::exec();
}

void CEditSymbolPropsDlg::UpdateData(bool toFields) {
  if (toFields) {
    m_name = name_->text().toStdString();
    m_category = category_->text().toStdString();
    m_description = description_->toPlainText().toStdString();
    m_keywords = keywords_->text().toStdString();
    return;
  }
  name_->setText(QString::fromStdString(m_name));
  category_->setText(QString::fromStdString(m_category));
  description_->setPlainText(QString::fromStdString(m_description));
  keywords_->setText(QString::fromStdString(m_keywords));
}

// The texts are checked in the order name, category, description, and the first one too long keeps
// the dialog open with the focus on its field. A name of 50 characters passes and one of 51 is
// refused. Keywords have no limit here.
void CEditSymbolPropsDlg::accept() {
  UpdateData(true);
  for (const auto& [text, limit, control] :
       {std::tuple<const std::string&, int, QWidget*>{m_name, kNameLimit, name_},
        {m_category, kCategoryLimit, category_},
        {m_description, kDescriptionLimit, description_}}) {
    // Measured as a QString, in UTF-16 units, not in the bytes of the UTF-8 std::string: 50
    // letters "é" take 100 bytes and still fit the name.
    if (static_cast<int>(QString::fromStdString(text).size()) > limit) {
      platform::ShowMessage(LengthMessage(limit), "Alert");
      control->setFocus();
      return;
    }
  }
  QDialog::accept();
}

void CEditSymbolPropsDlg::OnCategory() {
  // Saves what has been typed in the other fields; the UpdateData(false) at the end would
  // otherwise overwrite it with older member values.
  UpdateData(true);
  std::int64_t id = -1;
  // The path is looked up from the chosen id, not taken from the returned line. On Cancel
  // m_category keeps the typed text.
  if (ChooseSymbolCategory(app_, this, &id)) m_category = app_.CategoryIDToPath(id);
  UpdateData(false);
}

void CEditSymbolPropsDlg::OnEditPicture() {
  m_bEditPicture = true;
  accept();
}

// ---- Select Multiple Symbols (328) -----------------------------------------------------------

CSelectSymbolsDlg::CSelectSymbolsDlg(CKettrinApp& app, QWidget* parent) : QDialog(parent), app_(app) {
  setWindowTitle("Select Multiple Symbols");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("Symbol Bin"));
  list_ = new QListWidget;
  list_->setObjectName(IdText(kSymbolList));
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  layout->addWidget(list_, 1);
  layout->addWidget(new QLabel("Filters"));
  auto* filters = new QGridLayout;
  name_ = new QLineEdit;
  name_->setObjectName(IdText(kNameEdit));
  keyword_ = new QLineEdit;
  keyword_->setObjectName(IdText(kKeywordEdit));
  category_ = new QLineEdit;
  category_->setObjectName(IdText(kCategoryEdit));
  QPushButton* choose = ActionButton("...", kCategoryButton);
  auto* categoryLabel = new QLabel("Category");
  HideAndDisable(category_);
  HideAndDisable(choose);
  HideAndDisable(categoryLabel);
  filters->addWidget(new QLabel("Name"), 0, 0);
  filters->addWidget(name_, 0, 1);
  filters->addWidget(new QLabel("Keyword"), 1, 0);
  filters->addWidget(keyword_, 1, 1);
  filters->addWidget(categoryLabel, 2, 0);
  filters->addWidget(category_, 2, 1);
  filters->addWidget(choose, 2, 2);
  layout->addLayout(filters);
  QPushButton* apply = ActionButton("Apply Filter", kApplyFilterButton);
  // Enter in a filter field therefore applies the filter and doesn't close the dialog. Select and
  // Cancel give up auto-default for the same reason.
  apply->setDefault(true);
  layout->addWidget(apply);
  auto* buttons = new QDialogButtonBox;
  QPushButton* select = buttons->addButton("Select", QDialogButtonBox::AcceptRole);
  select->setObjectName("1");
  select->setAutoDefault(false);
  QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
  cancel->setObjectName("2");
  cancel->setAutoDefault(false);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CSelectSymbolsDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(apply, &QPushButton::clicked, this, [this] { OnApplyFilter(); });

  if (m_name.empty()) m_name = app_.filters[0];
  m_keyword = app_.filters[3];
  // Must come before OnApplyFilter, which reads the fields back: with empty fields the filters
  // from the application would be lost. The list is thus already filled when the dialog appears.
  UpdateData(false);
  OnApplyFilter();
}

CSelectSymbolsDlg::~CSelectSymbolsDlg() = default;

void CSelectSymbolsDlg::UpdateData(bool toFields) {
  if (toFields) {
    m_name = name_->text().toStdString();
    m_keyword = keyword_->text().toStdString();
    m_category = category_->text().toStdString();
    return;
  }
  name_->setText(QString::fromStdString(m_name));
  keyword_->setText(QString::fromStdString(m_keyword));
  category_->setText(QString::fromStdString(m_category));
}

// Reads the fields first; RefreshList alone filters by the members as they stand.
void CSelectSymbolsDlg::OnApplyFilter() {
  UpdateData(true);
  RefreshList();
}

db::Condition CSelectSymbolsDlg::Filter() const {
  // An empty category stays nullopt, meaning no restriction, and isn't looked up as a path.
  std::optional<std::int64_t> category;
  if (!m_category.empty()) category = app_.CategoryPathToID(m_category);
  return skemora::SymbolFilter(category, m_name, m_keyword);
}

void CSelectSymbolsDlg::RefreshList() { FillList(Filter()); }

void CSelectSymbolsDlg::FillList(const db::Condition& filter) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Puts the cursor back on every way out, including the early return without a database. Override
  // cursors are stacked, so each set needs its restore.
  struct Restore {
    ~Restore() { QApplication::restoreOverrideCursor(); }
  } restore;
  list_->clear();
  if (!app_.GetDatabase()) return;
  common::CSymbSet& set = *KettrinContext::Get().Sets().GetSymbolSet();
  // The set is shared and may still be open under another filter. It is closed after the new
  // filter is in place, so that Open runs the new query.
  set.m_filter = filter;
  set.m_sort.clear();
  set.CloseIfOpen();
  std::vector<std::string> names;
  try {
    set.Open();
    for (; !set.IsEOF(); set.MoveNext()) names.emplace_back(platform::TrimRight(set.m_symbol_name));
  } catch (const db::DbError& e) {
    // Names read before the error are kept and still listed below.
    platform::Alert(e.what());
  }
  set.CloseIfOpen();
  // The query's own sort was cleared above; the order of the list comes from SortedNames.
  for (const std::string& name : skemora::SortedNames(std::move(names)))
    list_->addItem(QString::fromStdString(name));
  if (list_->count() > 0) list_->setCurrentRow(0);
}

void CSelectSymbolsDlg::accept() {
  std::vector<int> rows;
  for (const QModelIndex& index : list_->selectionModel()->selectedRows()) rows.push_back(index.row());
  // The selection model reports rows in no promised order. Rows picked as 5, then 2, are loaded as
  // 2, 5, which keeps the result in list order.
  std::sort(rows.begin(), rows.end());
  for (int row : rows) {
    const std::string name = list_->item(row)->text().toStdString();
    auto symbol = std::make_unique<glyfedx::CSymbolTemplate>(name);
    // A symbol that can't be found any more is left out, so there may be fewer results than
    // selected rows. Results are appended; m_chosenSymbols isn't emptied first.
    if (RestoreDBByName(*symbol, name)) m_chosenSymbols.push_back(std::move(symbol));
  }
  UpdateData(true);
  QDialog::accept();
}

}  // namespace kettrin
