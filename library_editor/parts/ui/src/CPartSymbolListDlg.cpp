/*
 * Builds and edits the chain of alternate symbols that starts at a part's primary symbol, with a
 * picture and description of the selected one. The caller hands over the primary symbol before
 * exec, which follows the stored alternate links by name and fills both names_ and the list
 * widget. names_ keeps chain order with the primary first, while the widget is sorted, so a widget
 * row is not an index into names_. Selecting, adding and deleting first read the controls into the
 * fields and end by writing the fields back, with current_ holding the symbol that the picture and
 * the pin check use.
 */
#include "kettrin/CPartSymbolListDlg.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "common/PartsRecordSets.h"
#include "glyfedx/CSymbol.h"
#include "kettrin/KettrinApp.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/SymbolSelectDialogs.h"
#include "kettrin/SymbolStore.h"
#include "platform/Database.h"
#include "platform/DbCondition.h"
#include "platform/Messages.h"
#include "platform/Text.h"

namespace kettrin {

namespace {

namespace db = platform::db;

// The list keeps its entries in case-insensitive order, as a sorted list box does.
void AddSortedEntry(QListWidget* list, const std::string& text) {
  // The new entry goes before the first greater one, or at the end when there is none. With "A"
  // and "C" listed, "b" stops at "C" and gets row 1.
  const QString entry = QString::fromStdString(text);
  int at = list->count();
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->text().compare(entry, Qt::CaseInsensitive) > 0) {
      at = i;
      break;
    }
  list->insertItem(at, entry);
}

QPushButton* CommandButton(QWidget* parent, int id, const char* caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::number(id));
  // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
  // the focused one instead of OK.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

// A chooser set in the context takes precedence over the built-in dialog. The caller owns the
// result and gets null after a cancel or when there is no application object. The hook works on a
// copy of the name, so a name it changes does not reach the caller.
std::unique_ptr<glyfedx::CSymbolTemplate> ChooseSymbol(const std::string& name, QWidget* parent) {
  if (const auto& chooser = KettrinContext::Get().chooseSymbol) {
    std::string chosenName = name;
    std::unique_ptr<glyfedx::CSymbolTemplate> chosen;
    if (!chooser(chosenName, chosen, parent)) return nullptr;
    return chosen;
  }
  CKettrinApp* app = CKettrinApp::Get();
  if (!app) return nullptr;
  CSymbolSelectDlg dialog(*app, name, 0, parent);
  if (dialog.exec() != QDialog::Accepted) return nullptr;
  return dialog.CopyOfSymbol();
}

CPartSymbolListDlg::CPartSymbolListDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Edit Symbol List for Part");
  auto* layout = new QGridLayout(this);

  layout->addWidget(new QLabel("Symbol Bin", this), 0, 0);
  list_ = new QListWidget(this);
  list_->setObjectName(QString::number(kSymbolList));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setMinimumSize(160, 200);
  layout->addWidget(list_, 1, 0, 3, 1);

  auto* preview = new QGroupBox("Preview", this);
  auto* previewLayout = new QVBoxLayout(preview);
  auto* frame = new QFrame(preview);
  frame->setObjectName(QString::number(kPictureFrame));
  frame->setAccessibleName("Symbol Picture");
  frame->setFrameShape(QFrame::Box);
  frame->setMinimumSize(220, 160);
  frame->installEventFilter(this);
  previewLayout->addWidget(frame);
  picture_ = frame;
  layout->addWidget(preview, 0, 1, 2, 2);

  layout->addWidget(new QLabel("Description", this), 2, 1);
  descriptionEdit_ = new QPlainTextEdit(this);
  descriptionEdit_->setObjectName(QString::number(kDescriptionEdit));
  descriptionEdit_->setReadOnly(true);
  descriptionEdit_->setMaximumHeight(70);
  layout->addWidget(descriptionEdit_, 3, 1, 1, 2);

  auto* add = CommandButton(this, kAddSymbolButton, "Add Symbol...");
  auto* remove = CommandButton(this, kDeleteSymbolButton, "Delete Symbol");
  auto* editPicture = CommandButton(this, kEditPictureButton, "Edit Picture...");
  editPicture->hide();
  editPicture->setEnabled(false);
  layout->addWidget(add, 4, 0);
  layout->addWidget(remove, 4, 1);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText("OK");
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  buttons->button(QDialogButtonBox::Cancel)->setText("Cancel");
  layout->addWidget(buttons, 5, 0, 1, 3);

  // The controls are read before the dialog closes, so selectedName_ and description_ hold the
  // final state for the caller.
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    UpdateData(false);
    accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(list_, &QListWidget::itemSelectionChanged, this, [this] { OnSelChangeSymbolList(); });
  connect(add, &QPushButton::clicked, this, [this] { OnAddSymbol(); });
  connect(remove, &QPushButton::clicked, this, [this] { OnDeleteSymbol(); });
}

CPartSymbolListDlg::~CPartSymbolListDlg() = default;

// Takes ownership. It has to run before exec, because OnInitDialog starts the chain at this
// symbol; with null the list stays empty.
void CPartSymbolListDlg::SetCurrentSymbol(std::unique_ptr<glyfedx::CSymbolTemplate> symbol) {
  current_ = std::move(symbol);
}

// Uses the context's shared symbol set, so it closes the set before setting a new filter and again
// on the way out, also after a database error. No database, no matching row and an error all give
// nullopt. If several rows share the name, the sort makes the lowest id win.
std::optional<CPartSymbolListDlg::SymbolRow> CPartSymbolListDlg::LookUp(const std::string& name) {
  KettrinContext& context = KettrinContext::Get();
  if (!context.GetDatabase()) return std::nullopt;
  common::CSymbSet& set = *context.Sets().GetSymbolSet();
  std::optional<SymbolRow> row;
  try {
    set.CloseIfOpen();
    set.m_filter = db::Condition::Eq("[Symbol Name]", name);
    set.m_sort = "[id]";
    set.Open();
    if (set.IsOpen() && !set.IsEOF())
      row = SymbolRow{set.m_symbol_name, set.m_id, set.m_alternate_symbol};
  } catch (const db::DbError&) {
    row.reset();
  }
  set.CloseIfOpen();
  return row;
}

// True writes the fields into the controls, the reverse of the save flag in the sibling dialogs.
void CPartSymbolListDlg::UpdateData(bool toControls) {
  if (!toControls) {
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    selectedName_ = selected.isEmpty() ? std::string() : selected.front()->text().toStdString();
    description_ = descriptionEdit_->toPlainText().toStdString();
    return;
  }
  // Setting the row would otherwise emit the selection signal, whose handler calls ShowSelected
  // and comes back here.
  const QSignalBlocker block(list_);
  descriptionEdit_->setPlainText(QString::fromStdString(description_));
  if (selectedName_.empty()) {
    list_->clearSelection();
    list_->setCurrentRow(-1);
    return;
  }
  const QString prefix = QString::fromStdString(selectedName_);
  // The match is by prefix, but the sorted order puts "RES" ahead of "RES2", so the shorter name
  // is reached first. With no match the selection stays as it was.
  for (int i = 0; i < list_->count(); ++i)
    if (list_->item(i)->text().startsWith(prefix, Qt::CaseInsensitive)) {
      list_->setCurrentRow(i);
      return;
    }
}

void CPartSymbolListDlg::RedrawPicture() { picture_->update(); }

void CPartSymbolListDlg::OnInitDialog() {
  {
    // A selection signal at this point would run ShowSelected, which drops current_ before the
    // walk below can read it.
    const QSignalBlocker block(list_);
    list_->clear();
  }
  names_.clear();
  if (current_) {
    std::string name = current_->m_strName;
    primaryName_ = name;
    std::set<std::string> seen{name};
    const QSignalBlocker block(list_);
    while (!name.empty()) {
      names_.push_back(name);
      AddSortedEntry(list_, name);
      const std::optional<SymbolRow> row = LookUp(name);
      // A name without a row stays listed but ends the chain. For links A to B to C and back to A,
      // names_ becomes A, B, C and the walk stops.
      std::string next = row ? row->alternate : std::string();
      // A ring back to any listed name, or a name met before, ends the chain.
      const bool listed = std::any_of(names_.begin(), names_.end(), [&next](const std::string& n) {
        return platform::IEquals(n, next);
      });
      if (!next.empty() && (listed || seen.count(next))) next.clear();
      if (!next.empty()) seen.insert(next);
      name = next;
    }
  }
  UpdateData(true);
}

void CPartSymbolListDlg::ShowSelected() {
  // Dropped first, so a failed lookup or restore leaves no symbol: the description is empty and
  // OnAddSymbol refuses until another symbol is selected.
  current_.reset();
  if (selectedName_.empty()) {
    description_.clear();
    RedrawPicture();
    UpdateData(true);
    return;
  }
  const std::optional<SymbolRow> row = LookUp(selectedName_);
  if (!row) {
    description_.clear();
    RedrawPicture();
  } else {
    auto symbol = std::make_unique<glyfedx::CSymbolTemplate>(row->name);
    symbol->m_nSymbolID = static_cast<std::int32_t>(row->id);
    bool restored = false;
    try {
      restored = RestoreDBByName(*symbol, selectedName_);
    } catch (const db::DbError&) {
      restored = false;
    }
    if (restored) current_ = std::move(symbol);
    // This only schedules a repaint; the drawing happens later in eventFilter, with whatever
    // current_ holds by then.
    RedrawPicture();
    description_ = current_ ? current_->m_strDescription : std::string();
  }
  UpdateData(true);
}

void CPartSymbolListDlg::OnSelChangeSymbolList() {
  UpdateData(false);
  ShowSelected();
}

void CPartSymbolListDlg::OnAddSymbol() {
  UpdateData(false);
  if (!current_) {
    platform::Alert("Select a symbol in the list before adding a new symbol.");
    return;
  }
  const std::unique_ptr<glyfedx::CSymbolTemplate> chosen = ChooseSymbol(std::string(), this);
  // The chooser has run since the first check, so current_ is tested again before the pin check
  // dereferences it.
  if (chosen && !current_) {
    platform::Alert("No current symbol for part.  Please select the part's primary symbol.");
  } else if (chosen) {
    const std::string& name = chosen->m_strName;
    if (std::find(names_.begin(), names_.end(), name) != names_.end()) {
      platform::Alert("This symbol is already in the list.");
    } else if (chosen->PinsFoundIn(*current_)) {
      // Appended at the end of names_ to keep the primary in front. The pins were compared with
      // the selected symbol, which need not be the primary.
      names_.push_back(name);
      const QSignalBlocker block(list_);
      AddSortedEntry(list_, name);
    } else {
      platform::Alert("Pins don't match up.  Can't be alternate symbol.");
    }
  }
  UpdateData(true);
}

void CPartSymbolListDlg::OnDeleteSymbol() {
  UpdateData(false);
  // Runs backwards so that an erase does not shift the entries still to be visited. With A, B, C
  // and B selected, B goes and A is selected afterwards.
  for (std::size_t i = names_.size(); i-- > 0;) {
    if (names_[i] != selectedName_) continue;
    if (names_[i] == primaryName_) {
      platform::Alert("Can't delete primary symbol for part.");
      continue;
    }
    const QString entry = QString::fromStdString(names_[i]);
    names_.erase(names_.begin() + static_cast<std::ptrdiff_t>(i));
    // Taking out the selected row changes the selection, and the handler would overwrite
    // selectedName_ while the outer loop still compares against it.
    const QSignalBlocker block(list_);
    for (int row = 0; row < list_->count(); ++row)
      if (list_->item(row)->text() == entry) {
        delete list_->takeItem(row);
        break;
      }
  }
  // The first name becomes the selection even when the deletion was refused. Reading the controls
  // back then gives ShowSelected the text of the row actually selected.
  selectedName_ = names_.empty() ? std::string() : names_.front();
  UpdateData(true);
  UpdateData(false);
  ShowSelected();
}

bool CPartSymbolListDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == picture_ && event->type() == QEvent::Paint) {
    QFrame* frame = static_cast<QFrame*>(picture_);
    PaintSymbolInFrame(*frame, current_.get());
    // Returning true consumes the paint event, so the frame's own painting does not follow.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// Each run rebuilds the list from current_, which after an earlier run may be the last symbol
// selected and not the primary.
int CPartSymbolListDlg::exec() {
  OnInitDialog();
  return QDialog::exec();
}

}  // namespace kettrin
