#pragma once
// The main program's parts database module: one record set per table the program reads, over
// the main window's connection, and the read-only table models the choosers' and the parts
// palette's grids show.
//
// The module makes no connection of its own: it works on the database it is given, and it is
// connected while that database is open. Its record sets are shared: whoever uses one opens it
// when it is closed and leaves it open, and its filter, sort and current row are whatever its
// last user left. Only the module's creation and destruction handlers close them. Database
// errors are not caught here; they reach the operation that caused them.
#include <QAbstractTableModel>
#include <QObject>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/Database.h"
#include "platform/Recordset.h"
#include "zantrax/core/CoreContext.h"
#include "zantrax/partsdb/PartsDbContext.h"

namespace zantrax {

// A record set over one table of the parts database, a dynaset, opened on its table when
// opened without a source.
class TADOTable : public platform::db::Recordset {
 public:
  TADOTable(platform::db::Database& connection, const char* table);
  // Called after every new selection and every close; one watcher at most (its data source).
  std::function<void()> m_selectionWatcher;

 protected:
  void SelectionChanged() override;
};

// A read-only table model over a record set: the set's columns, with their names as headers,
// and the rows of its latest selection (under its filter, in its sort order), read again
// whenever the set opens, selects again or closes. Empty while the set is closed.
class TDataSource : public QAbstractTableModel {
 public:
  explicit TDataSource(TADOTable& dataSet);
  ~TDataSource() override;

  TADOTable& DataSet() const { return m_dataSet; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  void Refresh();

  TADOTable& m_dataSet;
  std::vector<std::string> m_columns;
  std::vector<std::vector<platform::db::Value>> m_rows;
};

class TDataModule1 : public QObject, public PartsNameLookup {
 public:
  // Owned by its owner as a Qt child. Becomes DataModule1() and the core's name lookup, and
  // runs DataModuleCreate.
  TDataModule1(QObject* owner, platform::db::Database& connection);
  ~TDataModule1() override;

  // Closes every record set and puts its filter and sort back to none, so that nothing of a
  // previous database shows when a set is next opened. Also run after the connection has
  // moved to another database.
  void DataModuleCreate();
  // Closes every record set.
  void DataModuleDestroy();
  bool IsConnected() const { return ADOConnection1.IsOpen(); }

  // Names by ID for the core (GetSimModelName and its kin). Empty while the connection is
  // closed or no row has the ID.
  std::optional<CString> SimModelName(int id) override;
  std::optional<CString> ManufacturerName(int id) override;
  std::optional<CString> CategoryName(int id) override;

  platform::db::Database& ADOConnection1;

  TADOTable ADOTableParts{ADOConnection1, "Parts"};
  TADOTable ADOTableParts1{ADOConnection1, "Parts"};
  TADOTable ADOTableParts2{ADOConnection1, "Parts"};
  TADOTable ADOTableParts3{ADOConnection1, "Parts"};
  TADOTable ADOTableParts4{ADOConnection1, "Parts"};
  TADOTable ADOTableManufacturer{ADOConnection1, "Manufacturer"};
  TADOTable ADOTableCategory{ADOConnection1, "categories"};
  TADOTable ADOTableCategoryRelations{ADOConnection1, "category parents"};
  TADOTable ADOTableSimModels{ADOConnection1, "SimModels"};
  TADOTable ADOTableSimModelPins{ADOConnection1, "pins"};
  TADOTable ADOTableParamDefn{ADOConnection1, "ParamDefn"};
  TADOTable ADOTableParamValues2{ADOConnection1, "ParamValues2"};
  TADOTable ADOTableParamSubDefn{ADOConnection1, "Param Sub Defn"};
  TADOTable ADOTableParamSubModels{ADOConnection1, "ParamSubModels"};
  TADOTable ADOTablePrimSimModels{ADOConnection1, "PrimSimModels"};
  TADOTable ADOTableMacro{ADOConnection1, "SubCktText"};
  TADOTable ADOTableProcessModel{ADOConnection1, "SpiceModel"};
  TADOTable ADOTablePrimitiveModelTypeSet{ADOConnection1, "Spice model defn"};
  TADOTable ADOTableTests{ADOConnection1, "Curve Tracer Tests"};

  // The data sources follow the sets above, so they go first when the module is destroyed.
  TDataSource DataSource1{ADOTableParts};
  TDataSource DataSource2{ADOTableSimModels};
  TDataSource DataSourceParts1{ADOTableParts1};
  TDataSource DataSourceParts2{ADOTableParts2};
  TDataSource DataSourceParts3{ADOTableParts3};

  // The record sets by name, in declaration order.
  struct DataSetRow {
    const char* name;
    TADOTable TDataModule1::*set;
  };
  static std::span<const DataSetRow> DataSets();
  TADOTable* FindDataSet(std::string_view name);
};

}  // namespace zantrax
