#pragma once
// The record sets of the parts database that the schematic control reads and writes: one
// class per table or stored query, binding the columns it uses in a fixed exchange order.
// Every id and every link between rows is a 64-bit Long; 16-bit ("short") columns bind to
// int members, so values written back are never cut to 16 bits.
// A table the library editor binds alike takes its members and bindings from the common field
// struct the class inherits; the others keep their own lists, which differ from the editor's.
#include <cstdint>
#include <string>
#include <vector>

#include "common/CategoryFields.h"
#include "common/ModelTextFields.h"
#include "common/PackageFields.h"
#include "common/PartsFields.h"
#include "common/SimModelFields.h"
#include "platform/Recordset.h"

namespace skemora {

// Whether the stored queries of the device chooser may be asked for "[library Name]". The
// chooser turns it off when such a query cannot be opened; the two analog/digital sets copy
// it when they are made. On at start.
bool GetLibraryNameSwitch();
void SetLibraryNameSwitch(bool on);

class CPolyPtSet;
class CPin;
class CSymbolTemplate;
class TPolygon;

// Base of every record set of the control: opened as a dynaset unless a seek asks for a table.
class CPartsRecordset : public platform::db::Recordset {
 public:
  explicit CPartsRecordset(platform::db::Database* db = nullptr) : platform::db::Recordset(db) {}
  // The class name, for messages and tests.
  virtual const char* GetClassName() const = 0;
  void CloseIfOpen() {
    if (IsOpen()) Close();
  }
};

// Base of the seven symbol-graphics sets; binds no columns of its own.
class CGraphicSet : public CPartsRecordset {
 public:
  explicit CGraphicSet(platform::db::Database* db = nullptr) : CPartsRecordset(db) {}
  // Deletes every row whose [SymbolID] is the id, as one transaction; a failure shows
  // "exception in CSymbolSelectDlg::OnDelete" and leaves every row in place.
  void DeleteBySymbolID(std::int64_t symbolID);
};

// Parts: 20 columns.
class CParts : public CPartsRecordset, public common::PartsFields {
 public:
  explicit CParts(platform::db::Database* db = nullptr);
  const char* GetClassName() const override;
  std::string GetDefaultSQL() const override;
  void DoFieldExchange(platform::db::FieldExchange& fx) override;
};

// SimModels: 14 columns.
class CSimModSet : public CPartsRecordset, public common::SimModFields {
 public:
  explicit CSimModSet(platform::db::Database* db = nullptr);
  const char* GetClassName() const override;
  std::string GetDefaultSQL() const override;
  void DoFieldExchange(platform::db::FieldExchange& fx) override;
};

// PrimSimModels: 5 columns.
class CPrimModSet : public CPartsRecordset, public common::PrimModFields {
 public:
  explicit CPrimModSet(platform::db::Database* db = nullptr);
  const char* GetClassName() const override;
  std::string GetDefaultSQL() const override;
  void DoFieldExchange(platform::db::FieldExchange& fx) override;
};

// [PackageNew]: 6 columns.
class CPackageNewSet : public CPartsRecordset, public common::PackageNewFields {
 public:
  explicit CPackageNewSet(platform::db::Database* db = nullptr);
  const char* GetClassName() const override;
  std::string GetDefaultSQL() const override;
  void DoFieldExchange(platform::db::FieldExchange& fx) override;
};

// [PackageAlias]: 6 columns.
class CPackageAliasSet : public CPartsRecordset {
 public:
  explicit CPackageAliasSet(platform::db::Database* db = nullptr);
  const char* GetClassName() const override;
  std::string GetDefaultSQL() const override;
  void DoFieldExchange(platform::db::FieldExchange& fx) override;

  std::int64_t m_packageID{};
  std::string m_Alias{};
  std::string m_PCB_Language{};
  bool m_remapping_needed{};
  std::int64_t m_ID{};
  std::int64_t m_confidence{};
};

// Manufacturer: 2 columns.
class CManufacturerSet : public CPartsRecordset, public common::ManufacturerFields {
 public:
  explicit CManufacturerSet(platform::db::Database* db = nullptr);
  const char* GetClassName() const override;
  std::string GetDefaultSQL() const override;
  void DoFieldExchange(platform::db::FieldExchange& fx) override;
};

// Symbols: 7 columns.
class CSymbSet : public CPartsRecordset {
 public:
  explicit CSymbSet(platform::db::Database* db = nullptr);
  const char* GetClassName() const override;
  std::string GetDefaultSQL() const override;
  void DoFieldExchange(platform::db::FieldExchange& fx) override;
  // Seeks the row through the index "symbol name"; the set stays open on it.
  bool SeekByName(const std::string& symbolName);

  std::string m_symbol_name{};
  std::int64_t m_CategoryID{};
  std::string m_description{};
  std::int64_t m_id{};
  bool m_IsIEEE{};
  std::int64_t m_partID{};
  std::string m_alternate_symbol{};
};

// Sym_Pins: 11 columns.
class CPinSet : public CGraphicSet {
 public:
  explicit CPinSet(platform::db::Database* db = nullptr);
  const char* GetClassName() const override;
  std::string GetDefaultSQL() const override;
  void DoFieldExchange(platform::db::FieldExchange& fx) override;
  // Keeping stored pins in step with a symbol's pins (null entries are skipped). Each
  // change is one transaction.
  // Deletes the symbol's rows that no pin matches by id or, exactly, by name (every row
  // when the list is empty).
  void DeleteUnmatchedPins(const std::vector<CPin*>& pins, std::int64_t symbolID);
  // Gives every pin the id of the symbol's row of the same name (letter case ignored).
  void RefreshPinIDs(const std::vector<CPin*>& pins, std::int64_t symbolID);
  // Deletes the symbol's rows whose id no pin has.
  void DeletePinsNotInList(const std::vector<CPin*>& pins, std::int64_t symbolID);
  // Moves every row of one symbol to another.
  void ChangeSymbolID(std::int64_t fromID, std::int64_t toID);
  // Adds a pin per stored row of the symbol; the set is left open.
  void RestorePins(CSymbolTemplate& symbol, std::int64_t symbolID);

  int m_groupID{};
  std::int64_t m_ID{};
  std::int64_t m_SymbolID{};
  int m_Pointx{};
  int m_Pointy{};
  bool m_bFill{};
  std::int64_t m_color{};
  std::int64_t m_fillColor{};
  int m_thickness{};
  std::string m_PinName{};
  int m_drawOrder{};
};

// [Text Blocks]: 27 columns.
class CTextSet : public CGraphicSet {
 public:
  explicit CTextSet(platform::db::Database* db = nullptr);
  const char* GetClassName() const override;
  std::string GetDefaultSQL() const override;
  void DoFieldExchange(platform::db::FieldExchange& fx) override;
  // Adds a text field per stored row of the symbol; the set is left open.
  void RestoreTexts(CSymbolTemplate& symbol, std::int64_t symbolID);
  // Deletes the symbol's text rows, as one transaction; a failure shows
  // "exception in CTextSet::OnDelete" and keeps them all.
  void OnDelete(std::int64_t symbolID);

  std::int64_t m_SymbolID{};
  std::string m_theText{};
  bool m_useFontInfo{};
  std::int64_t m_rgbColors{};
  int m_Point2y{};
  int m_Point2x{};
  int m_Point1y{};
  int m_Point1x{};
  std::int64_t m_lfWidth{};
  std::int64_t m_lfWeight{};
  int m_drawOrder{};
  int m_groupID{};
  std::int64_t m_ID{};
  int m_iPointSize{};
  std::uint8_t m_lfCharSet{};
  std::uint8_t m_lfClipPrecision{};
  std::int64_t m_lfEscapement{};
  std::string m_lfFaceName{};
  std::int64_t m_lfHeight{};
  bool m_lfItalic{};
  std::int64_t m_lfOrientation{};
  std::uint8_t m_lfOutPrecision{};
  std::uint8_t m_lfPitchAndFamily{};
  std::uint8_t m_lfQuality{};
  bool m_lfStrikeOut{};
  bool m_lfUnderline{};
  bool m_fixed_rotation{};
};

// [GraphicObjects]: 18 columns.
class CGraphObjectSet : public CGraphicSet {
 public:
  explicit CGraphObjectSet(platform::db::Database* db = nullptr);
  const char* GetClassName() const override;
  std::string GetDefaultSQL() const override;
  void DoFieldExchange(platform::db::FieldExchange& fx) override;
  // Adds a line, rectangle, ellipse or arc per stored row of the symbol (other shape codes
  // are skipped).
  void RestoreGraphics(CSymbolTemplate& symbol, std::int64_t symbolID);

  bool m_bFill{};
  std::int64_t m_ID{};
  std::int64_t m_SymbolID{};
  int m_Point1x{};
  int m_Point1y{};
  int m_Point2x{};
  int m_Point2y{};
  int m_groupID{};
  int m_drawOrder{};
  int m_thickness{};
  std::int64_t m_color{};
  std::int64_t m_fillColor{};
  int m_ShapeType{};
  int m_Point3x{};
  int m_Point3y{};
  int m_Point4x{};
  int m_Point4y{};
  bool m_fixed_rotation{};
};

// [GraphicObjectsConditional]: 32 columns.
class CGraphicObjectsConditional : public CGraphicSet {
 public:
  explicit CGraphicObjectsConditional(platform::db::Database* db = nullptr);
  const char* GetClassName() const override;
  std::string GetDefaultSQL() const override;
  void DoFieldExchange(platform::db::FieldExchange& fx) override;
  // As CGraphObjectSet::RestoreGraphics, with the conditions; the set is left open.
  void RestoreGraphics(CSymbolTemplate& symbol, std::int64_t symbolID);

  std::int64_t m_ID{};
  std::int64_t m_SymbolID{};
  int m_Point1x{};
  int m_Point1y{};
  int m_Point2x{};
  int m_Point2y{};
  int m_groupID{};
  int m_drawOrder{};
  int m_thickness{};
  std::int64_t m_color{};
  std::int64_t m_fillColor{};
  bool m_bFill{};
  int m_ShapeType{};
  int m_Point3x{};
  int m_Point3y{};
  int m_Point4x{};
  int m_Point4y{};
  int m_condition{};
  int m_operation{};
  int m_op_value{};
  std::string m_state_cond_param{};
  std::string m_state_op_param{};
  std::string m_dig_cond_pinname{};
  std::string m_dig_op_pinname{};
  std::int64_t m_true_fill_color{};
  std::int64_t m_false_fill_color{};
  int m_cond_value{};
  std::int64_t m_true_border_color{};
  std::int64_t m_false_border_color{};
  bool m_visible_true{};
  bool m_visible_false{};
  bool m_fixed_rotation{};
};

// Polygon: 23 columns.
class CPolySet : public CGraphicSet {
 public:
  explicit CPolySet(platform::db::Database* db = nullptr);
  const char* GetClassName() const override;
  std::string GetDefaultSQL() const override;
  void DoFieldExchange(platform::db::FieldExchange& fx) override;
  // Adds a polygon with its points per stored row of the symbol. points: the PolyPoints
  // set, null for the shared one.
  void RestorePolygons(CSymbolTemplate& symbol, const std::string& symbolName, CPolyPtSet* points = nullptr);
  // Deletes the symbol's polygons and their points, as one transaction; failures are
  // passed on with nothing deleted. points: the PolyPoints set, null for the shared one.
  void DeleteBySymbolName(const std::string& symbolName, CPolyPtSet* points = nullptr);

  std::int64_t m_ID{};
  std::string m_Symbol_Name{};
  int m_groupID{};
  int m_drawOrder{};
  int m_thickness{};
  std::int64_t m_firstPointID{};
  bool m_bFill{};
  std::int64_t m_color{};
  std::int64_t m_fillColor{};
  std::int64_t m_cond_value{};
  std::int64_t m_condition{};
  std::int64_t m_op_value{};
  std::int64_t m_operation{};
  std::string m_state_cond_param{};
  std::string m_state_op_param{};
  std::string m_dig_cond_pinname{};
  std::string m_dig_op_pinname{};
  std::int64_t m_false_border_color{};
  std::int64_t m_false_fill_color{};
  std::int64_t m_true_border_color{};
  std::int64_t m_true_fill_color{};
  bool m_visible_false{};
  bool m_visible_true{};
};

// PolyPoints: 5 columns.
class CPolyPtSet : public CGraphicSet, public common::PolyPtFields {
 public:
  explicit CPolyPtSet(platform::db::Database* db = nullptr);
  const char* GetClassName() const override;
  std::string GetDefaultSQL() const override;
  void DoFieldExchange(platform::db::FieldExchange& fx) override;
  // Appends the stored points of polygon row polyID to the polygon, in index order, each
  // referring to the polygon's index in its template.
  void RestorePts(TPolygon& polygon, std::int64_t polyID, int polygonIndex);
  // Deletes the points of a polygon, as one transaction; failures are passed on.
  void DeleteByPolyID(std::int64_t polyID);
};

// categories: 4 columns.
class CCategoryName : public CPartsRecordset {
 public:
  explicit CCategoryName(platform::db::Database* db = nullptr);
  const char* GetClassName() const override;
  std::string GetDefaultSQL() const override;
  void DoFieldExchange(platform::db::FieldExchange& fx) override;

  std::int64_t m_id{};
  std::string m_name{};
  bool m_bCategory{};
  bool m_bOpen{};
};

// [category parents]: 3 columns.
class CCategoryRelation : public CPartsRecordset, public common::CategoryRelationFields {
 public:
  explicit CCategoryRelation(platform::db::Database* db = nullptr);
  const char* GetClassName() const override;
  std::string GetDefaultSQL() const override;
  void DoFieldExchange(platform::db::FieldExchange& fx) override;
};

// [category_tree]: 5 + 1 parameter columns.
class CCatTreeTop : public CPartsRecordset, public common::CatTreeTopFields {
 public:
  explicit CCatTreeTop(platform::db::Database* db = nullptr);
  const char* GetClassName() const override;
  std::string GetDefaultSQL() const override;
  void DoFieldExchange(platform::db::FieldExchange& fx) override;
};

// [categoryTable]: 3 columns.
class CCategoryTableSet : public CPartsRecordset, public common::CategoryTableFields {
 public:
  explicit CCategoryTableSet(platform::db::Database* db = nullptr);
  const char* GetClassName() const override;
  std::string GetDefaultSQL() const override;
  void DoFieldExchange(platform::db::FieldExchange& fx) override;
};

// [Eagle Pin Map]: 7 columns.
class CEaglePartPinMapSet : public CPartsRecordset {
 public:
  explicit CEaglePartPinMapSet(platform::db::Database* db = nullptr);
  const char* GetClassName() const override;
  std::string GetDefaultSQL() const override;
  void DoFieldExchange(platform::db::FieldExchange& fx) override;

  std::int64_t m_ID{};
  std::string m_eagle_part_name{};
  std::string m_eagle_pin_name{};
  std::string m_qv_part_name{};
  std::string m_qv_pin_name{};
  std::string m_partner_name{};
  std::string m_partner_package{};
};

// [Pin_remap]: 3 columns.
class CMapPkgPinsSet : public CPartsRecordset, public common::MapPkgPinsFields {
 public:
  explicit CMapPkgPinsSet(platform::db::Database* db = nullptr);
  const char* GetClassName() const override;
  std::string GetDefaultSQL() const override;
  void DoFieldExchange(platform::db::FieldExchange& fx) override;
};

// GraphicGroup: 4 columns.
class CGrpSet : public CGraphicSet {
 public:
  explicit CGrpSet(platform::db::Database* db = nullptr);
  const char* GetClassName() const override;
  std::string GetDefaultSQL() const override;
  void DoFieldExchange(platform::db::FieldExchange& fx) override;
  // Adds a group per stored row of the symbol.
  void RestoreGroups(CSymbolTemplate& symbol, const std::string& symbolName);
  // Deletes the symbol's group rows, as one transaction; a failure shows
  // "exception in CSymbolSelectDlg::OnDelete" and keeps them all.
  void DeleteBySymbolName(const std::string& symbolName);

  std::string m_Symbol_Name{};
  std::int64_t m_ID{};
  int m_groupID{};
  int m_drawOrder{};
};

// [DevicePartMap]: 5 columns.
class CDevicePartMapSet : public CPartsRecordset, public common::DevicePartMapFields {
 public:
  explicit CDevicePartMapSet(platform::db::Database* db = nullptr);
  const char* GetClassName() const override;
  std::string GetDefaultSQL() const override;
  void DoFieldExchange(platform::db::FieldExchange& fx) override;
};

// [AD Model Map]: 5 columns.
class CADmodelMapSet : public CPartsRecordset, public common::ADmodelMapFields {
 public:
  explicit CADmodelMapSet(platform::db::Database* db = nullptr);
  const char* GetClassName() const override;
  std::string GetDefaultSQL() const override;
  void DoFieldExchange(platform::db::FieldExchange& fx) override;
};

// [Digital Libraries]: 3 columns.
class CDigitalLibrarySet : public CPartsRecordset, public common::DigitalLibraryFields {
 public:
  explicit CDigitalLibrarySet(platform::db::Database* db = nullptr);
  const char* GetClassName() const override;
  std::string GetDefaultSQL() const override;
  void DoFieldExchange(platform::db::FieldExchange& fx) override;
};

// SpiceModel: 10 columns.
class CSpiceModSet : public CPartsRecordset, public common::SpiceModFields {
 public:
  explicit CSpiceModSet(platform::db::Database* db = nullptr);
  const char* GetClassName() const override;
  std::string GetDefaultSQL() const override;
  void DoFieldExchange(platform::db::FieldExchange& fx) override;
};

// Pins: 11 columns.
class CPins : public CPartsRecordset, public common::PinsFields {
 public:
  explicit CPins(platform::db::Database* db = nullptr);
  const char* GetClassName() const override;
  std::string GetDefaultSQL() const override;
  void DoFieldExchange(platform::db::FieldExchange& fx) override;
};

// ParamValues2: 12 columns.
class CParmValueSet : public CPartsRecordset, public common::ParmValueFields {
 public:
  explicit CParmValueSet(platform::db::Database* db = nullptr);
  const char* GetClassName() const override;
  std::string GetDefaultSQL() const override;
  void DoFieldExchange(platform::db::FieldExchange& fx) override;
};

// ParamDefn: 14 columns.
class CParmDefnSet : public CPartsRecordset, public common::ParmDefnFields {
 public:
  explicit CParmDefnSet(platform::db::Database* db = nullptr);
  const char* GetClassName() const override;
  std::string GetDefaultSQL() const override;
  void DoFieldExchange(platform::db::FieldExchange& fx) override;
};

// [ParamSubModels]: 3 columns.
class CParamSubSet : public CPartsRecordset, public common::ParamSubFields {
 public:
  explicit CParamSubSet(platform::db::Database* db = nullptr);
  const char* GetClassName() const override;
  std::string GetDefaultSQL() const override;
  void DoFieldExchange(platform::db::FieldExchange& fx) override;
};

// [Param Sub Defn]: 4 columns.
class CParamSubDefnSet : public CPartsRecordset, public common::ParamSubDefnFields {
 public:
  explicit CParamSubDefnSet(platform::db::Database* db = nullptr);
  const char* GetClassName() const override;
  std::string GetDefaultSQL() const override;
  void DoFieldExchange(platform::db::FieldExchange& fx) override;
};

// [partPins]: 8 columns.
class CPartPinSet : public CPartsRecordset, public common::PartPinFields {
 public:
  explicit CPartPinSet(platform::db::Database* db = nullptr);
  const char* GetClassName() const override;
  std::string GetDefaultSQL() const override;
  void DoFieldExchange(platform::db::FieldExchange& fx) override;
};

// [Spice model defn]: 7 columns.
class CTechModelTypeSet : public CPartsRecordset {
 public:
  explicit CTechModelTypeSet(platform::db::Database* db = nullptr);
  const char* GetClassName() const override;
  std::string GetDefaultSQL() const override;
  void DoFieldExchange(platform::db::FieldExchange& fx) override;

  std::string m_Parent_Model_Name{};
  std::int64_t m_id{};
  std::string m_name{};
  int m_modelID{};
  std::string m_description{};
  std::string m_identifiers{};
  int m_level{};
};

// SubCktText: 6 columns.
class CSubTextSet : public CPartsRecordset {
 public:
  explicit CSubTextSet(platform::db::Database* db = nullptr);
  const char* GetClassName() const override;
  std::string GetDefaultSQL() const override;
  void DoFieldExchange(platform::db::FieldExchange& fx) override;

  std::int64_t m_id{};
  std::string m_modelText{};
  std::int64_t m_parentID{};
  std::int64_t m_modelType{};
  std::string m_modelName{};
  std::string m_Source_pathname{};
};

// [Spice device defn]: 3 columns.
class CDevModelTypeSet : public CPartsRecordset, public common::DevModelTypeFields {
 public:
  explicit CDevModelTypeSet(platform::db::Database* db = nullptr);
  const char* GetClassName() const override;
  std::string GetDefaultSQL() const override;
  void DoFieldExchange(platform::db::FieldExchange& fx) override;
};

// [Model Properties]: 4 columns.
class CModelPropSet : public CPartsRecordset, public common::ModelPropFields {
 public:
  explicit CModelPropSet(platform::db::Database* db = nullptr);
  const char* GetClassName() const override;
  std::string GetDefaultSQL() const override;
  void DoFieldExchange(platform::db::FieldExchange& fx) override;
};

// [File Based Subcircuit]: 5 columns.
class CFileBasedSubcktSet : public CPartsRecordset, public common::FileBasedSubcktFields {
 public:
  explicit CFileBasedSubcktSet(platform::db::Database* db = nullptr);
  const char* GetClassName() const override;
  std::string GetDefaultSQL() const override;
  void DoFieldExchange(platform::db::FieldExchange& fx) override;
};

// [DigitalModelPins]: 15 columns.
class CDigModelPinSet : public CPartsRecordset {
 public:
  explicit CDigModelPinSet(platform::db::Database* db = nullptr);
  const char* GetClassName() const override;
  std::string GetDefaultSQL() const override;
  void DoFieldExchange(platform::db::FieldExchange& fx) override;

  std::int64_t m_ID{};
  std::string m_modelName{};
  std::string m_PinName{};
  int m_number{};
  bool m_IsDynamic{};
  bool m_IsTriState{};
  bool m_IsInverted{};
  bool m_IsOpenCollector{};
  std::uint8_t m_Direction{};
  std::string m_tphlmax{};
  std::string m_tphlmin{};
  std::string m_tphltyp{};
  std::string m_tplhmax{};
  std::string m_tplhmin{};
  std::string m_tplhtyp{};
};

// [DataTable]: 9 columns.
class CDataTableSet : public CPartsRecordset, public common::DataTableFields {
 public:
  explicit CDataTableSet(platform::db::Database* db = nullptr);
  const char* GetClassName() const override;
  std::string GetDefaultSQL() const override;
  void DoFieldExchange(platform::db::FieldExchange& fx) override;
};

// [Parts With ModelClass]: 20 columns.
class CPartsWithModelClass : public CPartsRecordset, public common::PartsCoreFields {
 public:
  explicit CPartsWithModelClass(platform::db::Database* db = nullptr);
  const char* GetClassName() const override;
  std::string GetDefaultSQL() const override;
  void DoFieldExchange(platform::db::FieldExchange& fx) override;

  int m_Internal_Type{};
  std::string m_library_Name{};
  bool m_IsNotDevice{};
};

// [AD Parts pure Digital]: 19 or 20 columns.
class CADpartsPureDigital : public CPartsRecordset, public common::PartsCoreFields {
 public:
  explicit CADpartsPureDigital(platform::db::Database* db = nullptr);
  const char* GetClassName() const override;
  std::string GetDefaultSQL() const override;
  void DoFieldExchange(platform::db::FieldExchange& fx) override;

  // The library-name switch as it was when the set was made.
  bool m_bindLibraryName = false;
  int m_Internal_Type{};
  std::int64_t m_Analog_ID{};
  std::string m_library_Name{};
};

// [AD Parts Analog]: 19 or 20 columns.
class CADpartsAnalog : public CPartsRecordset, public common::PartsCoreFields {
 public:
  explicit CADpartsAnalog(platform::db::Database* db = nullptr);
  const char* GetClassName() const override;
  std::string GetDefaultSQL() const override;
  void DoFieldExchange(platform::db::FieldExchange& fx) override;

  // The library-name switch as it was when the set was made.
  bool m_bindLibraryName = false;
  int m_Internal_Type{};
  std::int64_t m_Digital_ID{};
  std::string m_library_Name{};
};

}  // namespace skemora
