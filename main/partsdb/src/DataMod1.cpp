/*
 * Keeps the shared record sets, the grid models that mirror some of them, and the look-ups of
 * names by ID. When a set selects or closes, SelectionChanged calls its watcher, and the data
 * source behind it copies all rows into memory, so that grids paint without moving the set's
 * current row. Closing, resetting and finding sets by name go through one table of member
 * pointers. The module registers itself in two contexts on construction and withdraws on
 * destruction.
 */
#include "zantrax/partsdb/DataMod1.h"

#include "platform/Text.h"
#include "zantrax/partsdb/PartsDbContext.h"

namespace zantrax {

namespace {

using platform::db::Condition;

// A set left out of this table would keep its selection and filter when the module is reset, and
// FindDataSet would not find it.
constexpr TDataModule1::DataSetRow kDataSets[] = {
    {"ADOTableParts", &TDataModule1::ADOTableParts},
    {"ADOTableParts1", &TDataModule1::ADOTableParts1},
    {"ADOTableParts2", &TDataModule1::ADOTableParts2},
    {"ADOTableParts3", &TDataModule1::ADOTableParts3},
    {"ADOTableParts4", &TDataModule1::ADOTableParts4},
    {"ADOTableManufacturer", &TDataModule1::ADOTableManufacturer},
    {"ADOTableCategory", &TDataModule1::ADOTableCategory},
    {"ADOTableCategoryRelations", &TDataModule1::ADOTableCategoryRelations},
    {"ADOTableSimModels", &TDataModule1::ADOTableSimModels},
    {"ADOTableSimModelPins", &TDataModule1::ADOTableSimModelPins},
    {"ADOTableParamDefn", &TDataModule1::ADOTableParamDefn},
    {"ADOTableParamValues2", &TDataModule1::ADOTableParamValues2},
    {"ADOTableParamSubDefn", &TDataModule1::ADOTableParamSubDefn},
    {"ADOTableParamSubModels", &TDataModule1::ADOTableParamSubModels},
    {"ADOTablePrimSimModels", &TDataModule1::ADOTablePrimSimModels},
    {"ADOTableMacro", &TDataModule1::ADOTableMacro},
    {"ADOTableProcessModel", &TDataModule1::ADOTableProcessModel},
    {"ADOTablePrimitiveModelTypeSet", &TDataModule1::ADOTablePrimitiveModelTypeSet},
    {"ADOTableTests", &TDataModule1::ADOTableTests},
};

// The text of the column in the row whose "id" is the ID, the set opened when closed; none when
// no row has it.
std::optional<CString> Locate(TADOTable& set, int id, const char* column) {
  // A set that is already open keeps its selection; the search only moves its current row, from
  // which the text is then read.
  if (!set.IsOpen()) set.Open();
  if (!set.FindFirst(Condition::Eq("id", id))) return std::nullopt;
  return CString(set.GetText(column));
}

}  // namespace

// ---- TADOTable

TADOTable::TADOTable(platform::db::Database& connection, const char* table)
    : platform::db::Recordset(&connection) {
  SetDefaultSource(table);
}

void TADOTable::SelectionChanged() {
  // Sets without a data source, such as ADOTableManufacturer, have no watcher, and calling an
  // empty std::function throws.
  if (m_selectionWatcher) m_selectionWatcher();
}

// ---- TDataSource

TDataSource::TDataSource(TADOTable& dataSet) : m_dataSet(dataSet) {
  m_dataSet.m_selectionWatcher = [this] { Refresh(); };
  // The watcher reports later changes only, so a set that is already open has to be read here.
  Refresh();
}

// The set outlives this model, so a close after this point must not call into it.
TDataSource::~TDataSource() { m_dataSet.m_selectionWatcher = nullptr; }

void TDataSource::Refresh() {
  // Qt requires the reset to enclose the whole change: views drop their old indexes and ask for
  // the new counts only after the end. A closed set leaves both lists empty, giving 0 rows and 0
  // columns.
  beginResetModel();
  m_columns.clear();
  m_rows.clear();
  if (m_dataSet.IsOpen()) {
    for (const platform::db::ColumnInfo& column : m_dataSet.GetColumns())
      m_columns.push_back(column.name);
    // A new selection stands on its first row (a failed one on none); the walk leaves it
    // there again.
    for (; m_dataSet.HasCurrent() && !m_dataSet.IsEOF(); m_dataSet.MoveNext()) {
      std::vector<platform::db::Value> row;
      row.reserve(m_columns.size());
      for (int i = 0; i < m_dataSet.GetFieldCount(); ++i) row.push_back(m_dataSet.GetFieldValue(i));
      m_rows.push_back(std::move(row));
    }
    // The walk ends past the last row, so users of the shared set would otherwise find no current
    // row. An empty selection has no first row to return to.
    if (!m_rows.empty()) m_dataSet.MoveFirst();
  }
  endResetModel();
}

int TDataSource::rowCount(const QModelIndex& parent) const {
  // A table has no child rows, so a valid parent, which is a cell, has none.
  return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int TDataSource::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant TDataSource::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount() ||
      index.column() >= columnCount())
    return {};
  const platform::db::Value& value =
      m_rows[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())];
  if (value.IsNull()) return {};
  return QString::fromStdString(value.AsText());
}

QVariant TDataSource::headerData(int section, Qt::Orientation orientation, int role) const {
  // Vertical headers go to Qt's default, which numbers the rows from 1. The range check also keeps
  // a closed set's empty column list from being indexed.
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
      section >= columnCount())
    return QAbstractTableModel::headerData(section, orientation, role);
  return QString::fromStdString(m_columns[static_cast<std::size_t>(section)]);
}

Qt::ItemFlags TDataSource::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// ---- TDataModule1

TDataModule1::TDataModule1(QObject* owner, platform::db::Database& connection)
    : QObject(owner), ADOConnection1(connection) {
  PartsDbContext::Get().dataModule = this;
  CoreContext::Get().partsNames = this;
  DataModuleCreate();
}

TDataModule1::~TDataModule1() {
  DataModuleDestroy();
  // A registration is withdrawn only while it still points here, so that a module created later
  // keeps its own.
  if (CoreContext::Get().partsNames == this) CoreContext::Get().partsNames = nullptr;
  if (PartsDbContext::Get().dataModule == this) PartsDbContext::Get().dataModule = nullptr;
}

std::span<const TDataModule1::DataSetRow> TDataModule1::DataSets() { return kDataSets; }

TADOTable* TDataModule1::FindDataSet(std::string_view name) {
  for (const DataSetRow& row : kDataSets)
    if (platform::IEquals(row.name, name)) return &(this->*row.set);
  return nullptr;
}

void TDataModule1::DataModuleCreate() {
  for (const DataSetRow& row : kDataSets) {
    TADOTable& set = this->*row.set;
    // Closing also empties the data source that watches the set. The filter and sort are cleared
    // afterwards and so take effect when the set is next opened.
    set.Close();
    set.m_filter = Condition();
    set.m_sort.clear();
  }
}

void TDataModule1::DataModuleDestroy() {
  for (const DataSetRow& row : kDataSets) (this->*row.set).Close();
}

std::optional<CString> TDataModule1::SimModelName(int id) {
  if (!IsConnected()) return std::nullopt;
  std::optional<CString> name = Locate(ADOTableSimModels, id, "Name");
  // The name is taken before the set closes. Closing also ends a selection that was open before
  // the call, and DataSource2, which watches this set, becomes empty.
  ADOTableSimModels.Close();
  return name;
}

std::optional<CString> TDataModule1::ManufacturerName(int id) {
  if (!IsConnected()) return std::nullopt;
  std::optional<CString> name = Locate(ADOTableManufacturer, id, "Manufacturer");
  ADOTableManufacturer.Close();
  return name;
}

std::optional<CString> TDataModule1::CategoryName(int id) {
  // Checked first because the look-up opens a closed set, which needs an open connection.
  if (!IsConnected()) return std::nullopt;
  // The categories set stays open for the next look-up.
  return Locate(ADOTableCategory, id, "name");
}

}  // namespace zantrax
