// The application's list editors of categories, manufacturers and digital libraries.
#include <QComboBox>

#include <optional>

#include "common/PartsRecordSets.h"
#include "kettrin/CategoryDialogs.h"
#include "kettrin/KettrinApp.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/ListEditorDialogs.h"
#include "kettrin/MainFrame.h"
#include "platform/Database.h"
#include "platform/Messages.h"
#include "platform/Text.h"

namespace kettrin {

namespace db = platform::db;

namespace {

// The whole table in its own order.
void OpenWholeTable(db::Recordset& set) {
  // A shared set still carries the filter and sort of its last use, so both are cleared before it
  // is opened again.
  set.m_filter = db::Condition();
  set.m_sort.clear();
  if (set.IsOpen()) set.Close();
  set.Open();
}

// The set on the rows whose column equals the text (bound); false when there is none.
bool OpenOnName(db::Recordset& set, const char* column, const std::string& text) {
  // On true the set stays open on the first matching row, ready for Edit or Delete; on false it is
  // open but empty. Closing it is left to the caller.
  if (set.IsOpen()) set.Close();
  set.m_filter = db::Condition::Eq(column, text);
  set.m_sort.clear();
  set.Open();
  return !set.IsEOF();
}

// A transaction on the application's database, when one is open.
void BeginListChanges(std::optional<db::Transaction>& transaction) {
  // Without a database the optional stays empty, which is why the callers test it before Commit.
  if (db::Database* database = KettrinContext::Get().GetDatabase()) transaction.emplace(*database);
}

}  // namespace

std::string CKettrinApp::EditCategories(QComboBox*) {
  LibraryCategoryEditing editing(CategoryLookupsOf(*this));
  skemora::CSelectCategoryDlg dialog(editing, "root");
  dialog.exec();
  return {};
}

// The dialog works on names alone, with the set closed meanwhile. After acceptance the box is
// refilled first, then the database follows in the order added, renamed, deleted. Cancelling
// returns an empty text and writes nothing.
std::string CKettrinApp::EditManufacturers(QComboBox* box) {
  common::CManufacturerSet& set = *Sets().GetManufacturerSet();
  CEditListDlg dialog;
  OpenWholeTable(set);
  for (; !set.IsEOF(); set.MoveNext()) dialog.names.push_back(set.m_Manufacturer);
  set.Close();
  if (dialog.exec() != QDialog::Accepted) return {};

  std::string selected;
  if (box) {
    if (box->currentIndex() >= 0) selected = box->currentText().toStdString();
    box->clear();
    for (const std::string& name : dialog.names)
      if (!name.empty()) box->addItem(QString::fromStdString(name));
    // The earlier choice is looked up as the start of an entry, so "Acme" also finds "Acme Corp".
    // No match gives -1, which leaves the box without a selection.
    box->setCurrentIndex(
        selected.empty() ? -1 : box->findText(QString::fromStdString(selected), Qt::MatchStartsWith));
  }

  std::optional<db::Transaction> transaction;
  BeginListChanges(transaction);
  OpenWholeTable(set);
  for (const std::string& name : dialog.addedNames) {
    set.AddNew();
    set.m_Manufacturer = name;
    set.SetFieldValue("Manufacturer", db::Value(name));
    set.Update();
  }
  // oldNames and newNames are read as pairs, up to the end of the shorter list. An old name that
  // is not in the table is passed over without a message, unlike a failed deletion below.
  for (std::size_t i = 0; i < dialog.oldNames.size() && i < dialog.newNames.size(); ++i) {
    if (!OpenOnName(set, "Manufacturer", dialog.oldNames[i])) continue;
    set.Edit();
    set.m_Manufacturer = dialog.newNames[i];
    set.Update();
  }
  for (const std::string& name : dialog.deletedNames) {
    if (OpenOnName(set, "Manufacturer", name))
      set.Delete();
    else
      platform::ShowMessage("Couldn't delete manufacturer " + name + ".  Not found in database", "");
  }
  if (set.IsOpen()) set.Close();
  if (transaction) transaction->Commit();
  LoadManufacturerNames();
  return selected;
}

// Compares the dialog's final list with the rows read before it and derives the rows to delete,
// the types to update and the entries to add. A renamed library matches no row, so its old row is
// deleted and a new one added; a changed type keeps the row and its [ID].
std::string CKettrinApp::EditDigitalLibraries() {
  common::CDigitalLibrarySet& set = *Sets().GetDigitalLibrarySet();
  struct Row {
    std::int64_t id;
    std::string name;
    std::string type;
    // Set once an entry claims the row. With one row and two entries of its name, the second entry
    // finds nothing free and counts as added.
    bool kept = false;
  };
  std::vector<Row> rows;
  CEditDigitalLibrariesDlg dialog;
  OpenWholeTable(set);
  for (; !set.IsEOF(); set.MoveNext()) {
    rows.push_back({set.m_ID, set.m_Name, set.m_Type});
    dialog.libraries.emplace_back(set.m_Name, set.m_Type);
  }
  set.Close();
  if (dialog.exec() != QDialog::Accepted) return {};

  // Each entry keeps the first row of its name not yet taken (its [ID] with it); the rows left
  // over are the libraries dropped.
  std::vector<const skemora::CDigitalLibrary*> added;
  std::vector<std::pair<std::int64_t, std::string>> retyped;
  for (const skemora::CDigitalLibrary& library : dialog.libraries) {
    Row* row = nullptr;
    for (Row& candidate : rows)
      if (!candidate.kept && platform::IEquals(candidate.name, library.name)) {
        row = &candidate;
        break;
      }
    if (!row) {
      // Points into dialog.libraries, which must stay unchanged until the rows are added below.
      added.push_back(&library);
      continue;
    }
    row->kept = true;
    if (row->type != library.type) retyped.emplace_back(row->id, library.type);
  }

  std::optional<db::Transaction> transaction;
  BeginListChanges(transaction);
  for (const Row& row : rows) {
    if (row.kept) continue;
    if (set.IsOpen()) set.Close();
    set.m_filter = db::Condition::Eq("[ID]", db::Value(row.id));
    set.Open();
    if (!set.IsEOF()) set.Delete();
  }
  for (const auto& [id, type] : retyped) {
    if (set.IsOpen()) set.Close();
    set.m_filter = db::Condition::Eq("[ID]", db::Value(id));
    set.Open();
    if (set.IsEOF()) continue;
    set.Edit();
    set.m_Type = type;
    set.Update();
  }
  // The steps above may leave the set on a single [ID], so the whole table is opened again before
  // rows are added.
  OpenWholeTable(set);
  for (const skemora::CDigitalLibrary* library : added) {
    set.AddNew();
    set.m_Name = library->name;
    set.m_Type = library->type;
    set.SetFieldValue("[Name]", db::Value(library->name));
    set.Update();
  }
  if (set.IsOpen()) set.Close();
  if (transaction) transaction->Commit();
  LoadDigitalLibraryNames();
  return {};
}

}  // namespace kettrin
