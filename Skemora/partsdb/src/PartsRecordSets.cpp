#include "skemora/PartsRecordSets.h"

namespace skemora {

CParts::CParts(platform::db::Database* db) : CPartsRecordset(db) {
}

const char* CParts::GetClassName() const { return "CParts"; }

std::string CParts::GetDefaultSQL() const { return "Parts"; }

void CParts::DoFieldExchange(platform::db::FieldExchange& fx) {
  ExchangeFields(fx);
}

CSimModSet::CSimModSet(platform::db::Database* db) : CPartsRecordset(db) {
}

const char* CSimModSet::GetClassName() const { return "CSimModSet"; }

std::string CSimModSet::GetDefaultSQL() const { return "SimModels"; }

void CSimModSet::DoFieldExchange(platform::db::FieldExchange& fx) {
  ExchangeFields(fx);
}

CPrimModSet::CPrimModSet(platform::db::Database* db) : CPartsRecordset(db) {
}

const char* CPrimModSet::GetClassName() const { return "CPrimModSet"; }

std::string CPrimModSet::GetDefaultSQL() const { return "PrimSimModels"; }

void CPrimModSet::DoFieldExchange(platform::db::FieldExchange& fx) {
  ExchangeFields(fx);
}

CPackageNewSet::CPackageNewSet(platform::db::Database* db) : CPartsRecordset(db) {
}

const char* CPackageNewSet::GetClassName() const { return "CPackageNewSet"; }

std::string CPackageNewSet::GetDefaultSQL() const { return "[PackageNew]"; }

void CPackageNewSet::DoFieldExchange(platform::db::FieldExchange& fx) {
  ExchangeFields(fx);
}

CPackageAliasSet::CPackageAliasSet(platform::db::Database* db) : CPartsRecordset(db) {
}

const char* CPackageAliasSet::GetClassName() const { return "CPackageAliasSet"; }

std::string CPackageAliasSet::GetDefaultSQL() const { return "[PackageAlias]"; }

void CPackageAliasSet::DoFieldExchange(platform::db::FieldExchange& fx) {
  fx.Long("[packageID]", m_packageID);
  fx.Text("[Alias]", m_Alias);
  fx.Text("[PCB_Language]", m_PCB_Language);
  fx.Bool("[remapping_needed]", m_remapping_needed);
  fx.Long("[ID]", m_ID);
  fx.Long("[confidence]", m_confidence);
}

CManufacturerSet::CManufacturerSet(platform::db::Database* db) : CPartsRecordset(db) {
}

const char* CManufacturerSet::GetClassName() const { return "CManufacturerSet"; }

std::string CManufacturerSet::GetDefaultSQL() const { return "Manufacturer"; }

void CManufacturerSet::DoFieldExchange(platform::db::FieldExchange& fx) {
  ExchangeFields(fx);
}

CSymbSet::CSymbSet(platform::db::Database* db) : CPartsRecordset(db) {
}

const char* CSymbSet::GetClassName() const { return "CSymbSet"; }

std::string CSymbSet::GetDefaultSQL() const { return "Symbols"; }

void CSymbSet::DoFieldExchange(platform::db::FieldExchange& fx) {
  fx.Text("[symbol name]", m_symbol_name);
  fx.Long("[CategoryID]", m_CategoryID);
  fx.Text("[description]", m_description);
  fx.Long("[id]", m_id);
  fx.Bool("[IsIEEE]", m_IsIEEE);
  fx.Long("[partID]", m_partID);
  fx.Text("[alternate symbol]", m_alternate_symbol);
}

CPinSet::CPinSet(platform::db::Database* db) : CGraphicSet(db) {
}

const char* CPinSet::GetClassName() const { return "CPinSet"; }

std::string CPinSet::GetDefaultSQL() const { return "Sym_Pins"; }

void CPinSet::DoFieldExchange(platform::db::FieldExchange& fx) {
  fx.Int("groupID", m_groupID);
  fx.Long("ID", m_ID);
  fx.Long("SymbolID", m_SymbolID);
  fx.Int("Pointx", m_Pointx);
  fx.Int("Pointy", m_Pointy);
  fx.Bool("bFill", m_bFill);
  fx.Long("color", m_color);
  fx.Long("fillColor", m_fillColor);
  fx.Int("thickness", m_thickness);
  fx.Text("PinName", m_PinName);
  fx.Int("drawOrder", m_drawOrder);
}

CTextSet::CTextSet(platform::db::Database* db) : CGraphicSet(db) {
}

const char* CTextSet::GetClassName() const { return "CTextSet"; }

std::string CTextSet::GetDefaultSQL() const { return "[Text Blocks]"; }

void CTextSet::DoFieldExchange(platform::db::FieldExchange& fx) {
  fx.Long("[SymbolID]", m_SymbolID);
  fx.Text("[theText]", m_theText);
  fx.Bool("[useFontInfo]", m_useFontInfo);
  fx.Long("[rgbColors]", m_rgbColors);
  fx.Int("[Point2y]", m_Point2y);
  fx.Int("[Point2x]", m_Point2x);
  fx.Int("[Point1y]", m_Point1y);
  fx.Int("[Point1x]", m_Point1x);
  fx.Long("[lfWidth]", m_lfWidth);
  fx.Long("[lfWeight]", m_lfWeight);
  fx.Int("[drawOrder]", m_drawOrder);
  fx.Int("[groupID]", m_groupID);
  fx.Long("[ID]", m_ID);
  fx.Int("[iPointSize]", m_iPointSize);
  fx.Byte("[lfCharSet]", m_lfCharSet);
  fx.Byte("[lfClipPrecision]", m_lfClipPrecision);
  fx.Long("[lfEscapement]", m_lfEscapement);
  fx.Text("[lfFaceName]", m_lfFaceName);
  fx.Long("[lfHeight]", m_lfHeight);
  fx.Bool("[lfItalic]", m_lfItalic);
  fx.Long("[lfOrientation]", m_lfOrientation);
  fx.Byte("[lfOutPrecision]", m_lfOutPrecision);
  fx.Byte("[lfPitchAndFamily]", m_lfPitchAndFamily);
  fx.Byte("[lfQuality]", m_lfQuality);
  fx.Bool("[lfStrikeOut]", m_lfStrikeOut);
  fx.Bool("[lfUnderline]", m_lfUnderline);
  fx.Bool("[fixed rotation]", m_fixed_rotation);
}

CGraphObjectSet::CGraphObjectSet(platform::db::Database* db) : CGraphicSet(db) {
}

const char* CGraphObjectSet::GetClassName() const { return "CGraphObjectSet"; }

std::string CGraphObjectSet::GetDefaultSQL() const { return "[GraphicObjects]"; }

void CGraphObjectSet::DoFieldExchange(platform::db::FieldExchange& fx) {
  fx.Bool("[bFill]", m_bFill);
  fx.Long("[ID]", m_ID);
  fx.Long("[SymbolID]", m_SymbolID);
  fx.Int("[Point1x]", m_Point1x);
  fx.Int("[Point1y]", m_Point1y);
  fx.Int("[Point2x]", m_Point2x);
  fx.Int("[Point2y]", m_Point2y);
  fx.Int("[groupID]", m_groupID);
  fx.Int("[drawOrder]", m_drawOrder);
  fx.Int("[thickness]", m_thickness);
  fx.Long("[color]", m_color);
  fx.Long("[fillColor]", m_fillColor);
  fx.Int("[ShapeType]", m_ShapeType);
  fx.Int("[Point3x]", m_Point3x);
  fx.Int("[Point3y]", m_Point3y);
  fx.Int("[Point4x]", m_Point4x);
  fx.Int("[Point4y]", m_Point4y);
  fx.Bool("[fixed rotation]", m_fixed_rotation);
}

CGraphicObjectsConditional::CGraphicObjectsConditional(platform::db::Database* db) : CGraphicSet(db) {
}

const char* CGraphicObjectsConditional::GetClassName() const { return "CGraphicObjectsConditional"; }

std::string CGraphicObjectsConditional::GetDefaultSQL() const { return "[GraphicObjectsConditional]"; }

void CGraphicObjectsConditional::DoFieldExchange(platform::db::FieldExchange& fx) {
  fx.Long("[ID]", m_ID);
  fx.Long("[SymbolID]", m_SymbolID);
  fx.Int("[Point1x]", m_Point1x);
  fx.Int("[Point1y]", m_Point1y);
  fx.Int("[Point2x]", m_Point2x);
  fx.Int("[Point2y]", m_Point2y);
  fx.Int("[groupID]", m_groupID);
  fx.Int("[drawOrder]", m_drawOrder);
  fx.Int("[thickness]", m_thickness);
  fx.Long("[color]", m_color);
  fx.Long("[fillColor]", m_fillColor);
  fx.Bool("[bFill]", m_bFill);
  fx.Int("[ShapeType]", m_ShapeType);
  fx.Int("[Point3x]", m_Point3x);
  fx.Int("[Point3y]", m_Point3y);
  fx.Int("[Point4x]", m_Point4x);
  fx.Int("[Point4y]", m_Point4y);
  fx.Int("[condition]", m_condition);
  fx.Int("[operation]", m_operation);
  fx.Int("[op value]", m_op_value);
  fx.Text("[state cond param]", m_state_cond_param);
  fx.Text("[state op param]", m_state_op_param);
  fx.Text("[dig cond pinname]", m_dig_cond_pinname);
  fx.Text("[dig op pinname]", m_dig_op_pinname);
  fx.Long("[true fill color]", m_true_fill_color);
  fx.Long("[false fill color]", m_false_fill_color);
  fx.Int("[cond value]", m_cond_value);
  fx.Long("[true border color]", m_true_border_color);
  fx.Long("[false border color]", m_false_border_color);
  fx.Bool("[visible true]", m_visible_true);
  fx.Bool("[visible false]", m_visible_false);
  fx.Bool("[fixed rotation]", m_fixed_rotation);
}

CPolySet::CPolySet(platform::db::Database* db) : CGraphicSet(db) {
  m_visible_true = true;
}

const char* CPolySet::GetClassName() const { return "CPolySet"; }

std::string CPolySet::GetDefaultSQL() const { return "Polygon"; }

void CPolySet::DoFieldExchange(platform::db::FieldExchange& fx) {
  fx.Long("ID", m_ID);
  fx.Text("[Symbol Name]", m_Symbol_Name);
  fx.Int("groupID", m_groupID);
  fx.Int("drawOrder", m_drawOrder);
  fx.Int("thickness", m_thickness);
  fx.Long("firstPointID", m_firstPointID);
  fx.Bool("bFill", m_bFill);
  fx.Long("color", m_color);
  fx.Long("fillColor", m_fillColor);
  fx.Long("[cond value]", m_cond_value);
  fx.Long("[condition]", m_condition);
  fx.Long("[op value]", m_op_value);
  fx.Long("[operation]", m_operation);
  fx.Text("[state cond param]", m_state_cond_param);
  fx.Text("[state op param]", m_state_op_param);
  fx.Text("[dig cond pinname]", m_dig_cond_pinname);
  fx.Text("[dig op pinname]", m_dig_op_pinname);
  fx.Long("[false border color]", m_false_border_color);
  fx.Long("[false fill color]", m_false_fill_color);
  fx.Long("[true border color]", m_true_border_color);
  fx.Long("[true fill color]", m_true_fill_color);
  fx.Bool("[visible false]", m_visible_false);
  fx.Bool("[visible true]", m_visible_true);
}

CPolyPtSet::CPolyPtSet(platform::db::Database* db) : CGraphicSet(db) {
}

const char* CPolyPtSet::GetClassName() const { return "CPolyPtSet"; }

std::string CPolyPtSet::GetDefaultSQL() const { return "PolyPoints"; }

void CPolyPtSet::DoFieldExchange(platform::db::FieldExchange& fx) {
  ExchangeFields(fx);
}

CCategoryName::CCategoryName(platform::db::Database* db) : CPartsRecordset(db) {
}

const char* CCategoryName::GetClassName() const { return "CCategoryName"; }

std::string CCategoryName::GetDefaultSQL() const { return "categories"; }

void CCategoryName::DoFieldExchange(platform::db::FieldExchange& fx) {
  fx.Long("id", m_id);
  fx.Text("name", m_name);
  fx.Bool("bCategory", m_bCategory);
  fx.Bool("bOpen", m_bOpen);
}

CCategoryRelation::CCategoryRelation(platform::db::Database* db) : CPartsRecordset(db) {
}

const char* CCategoryRelation::GetClassName() const { return "CCategoryRelation"; }

std::string CCategoryRelation::GetDefaultSQL() const { return "[category parents]"; }

void CCategoryRelation::DoFieldExchange(platform::db::FieldExchange& fx) {
  ExchangeFields(fx);
}

CCatTreeTop::CCatTreeTop(platform::db::Database* db) : CPartsRecordset(db) {
}

const char* CCatTreeTop::GetClassName() const { return "CCatTreeTop"; }

std::string CCatTreeTop::GetDefaultSQL() const { return "[category_tree]"; }

void CCatTreeTop::DoFieldExchange(platform::db::FieldExchange& fx) {
  ExchangeFields(fx);
}

CCategoryTableSet::CCategoryTableSet(platform::db::Database* db) : CPartsRecordset(db) {
}

const char* CCategoryTableSet::GetClassName() const { return "CCategoryTableSet"; }

std::string CCategoryTableSet::GetDefaultSQL() const { return "[categoryTable]"; }

void CCategoryTableSet::DoFieldExchange(platform::db::FieldExchange& fx) {
  ExchangeFields(fx);
}

CEaglePartPinMapSet::CEaglePartPinMapSet(platform::db::Database* db) : CPartsRecordset(db) {
}

const char* CEaglePartPinMapSet::GetClassName() const { return "CEaglePartPinMapSet"; }

std::string CEaglePartPinMapSet::GetDefaultSQL() const { return "[Eagle Pin Map]"; }

void CEaglePartPinMapSet::DoFieldExchange(platform::db::FieldExchange& fx) {
  fx.Long("[ID]", m_ID);
  fx.Text("[eagle part name]", m_eagle_part_name);
  fx.Text("[eagle pin name]", m_eagle_pin_name);
  fx.Text("[qv part name]", m_qv_part_name);
  fx.Text("[qv pin name]", m_qv_pin_name);
  fx.Text("[partner_name]", m_partner_name);
  fx.Text("[partner_package]", m_partner_package);
}

CMapPkgPinsSet::CMapPkgPinsSet(platform::db::Database* db) : CPartsRecordset(db) {
}

const char* CMapPkgPinsSet::GetClassName() const { return "CMapPkgPinsSet"; }

std::string CMapPkgPinsSet::GetDefaultSQL() const { return "[Pin_remap]"; }

void CMapPkgPinsSet::DoFieldExchange(platform::db::FieldExchange& fx) {
  ExchangeFields(fx);
}

CGrpSet::CGrpSet(platform::db::Database* db) : CGraphicSet(db) {
}

const char* CGrpSet::GetClassName() const { return "CGrpSet"; }

std::string CGrpSet::GetDefaultSQL() const { return "GraphicGroup"; }

void CGrpSet::DoFieldExchange(platform::db::FieldExchange& fx) {
  fx.Text("[Symbol Name]", m_Symbol_Name);
  fx.Long("[ID]", m_ID);
  fx.Int("[groupID]", m_groupID);
  fx.Int("[drawOrder]", m_drawOrder);
}

CDevicePartMapSet::CDevicePartMapSet(platform::db::Database* db) : CPartsRecordset(db) {
}

const char* CDevicePartMapSet::GetClassName() const { return "CDevicePartMapSet"; }

std::string CDevicePartMapSet::GetDefaultSQL() const { return "[DevicePartMap]"; }

void CDevicePartMapSet::DoFieldExchange(platform::db::FieldExchange& fx) {
  ExchangeFields(fx);
}

CADmodelMapSet::CADmodelMapSet(platform::db::Database* db) : CPartsRecordset(db) {
}

const char* CADmodelMapSet::GetClassName() const { return "CADmodelMapSet"; }

std::string CADmodelMapSet::GetDefaultSQL() const { return "[AD Model Map]"; }

void CADmodelMapSet::DoFieldExchange(platform::db::FieldExchange& fx) {
  ExchangeFields(fx);
}

CDigitalLibrarySet::CDigitalLibrarySet(platform::db::Database* db) : CPartsRecordset(db) {
}

const char* CDigitalLibrarySet::GetClassName() const { return "CDigitalLibrarySet"; }

std::string CDigitalLibrarySet::GetDefaultSQL() const { return "[Digital Libraries]"; }

void CDigitalLibrarySet::DoFieldExchange(platform::db::FieldExchange& fx) {
  ExchangeFields(fx);
}

CSpiceModSet::CSpiceModSet(platform::db::Database* db) : CPartsRecordset(db) {
}

const char* CSpiceModSet::GetClassName() const { return "CSpiceModSet"; }

std::string CSpiceModSet::GetDefaultSQL() const { return "SpiceModel"; }

void CSpiceModSet::DoFieldExchange(platform::db::FieldExchange& fx) {
  ExchangeFields(fx);
}

CPins::CPins(platform::db::Database* db) : CPartsRecordset(db) {
}

const char* CPins::GetClassName() const { return "CPins"; }

std::string CPins::GetDefaultSQL() const { return "Pins"; }

void CPins::DoFieldExchange(platform::db::FieldExchange& fx) {
  ExchangeFields(fx);
}

CParmValueSet::CParmValueSet(platform::db::Database* db) : CPartsRecordset(db) {
}

const char* CParmValueSet::GetClassName() const { return "CParmValueSet"; }

std::string CParmValueSet::GetDefaultSQL() const { return "ParamValues2"; }

void CParmValueSet::DoFieldExchange(platform::db::FieldExchange& fx) {
  ExchangeFields(fx);
}

CParmDefnSet::CParmDefnSet(platform::db::Database* db) : CPartsRecordset(db) {
}

const char* CParmDefnSet::GetClassName() const { return "CParmDefnSet"; }

std::string CParmDefnSet::GetDefaultSQL() const { return "ParamDefn"; }

void CParmDefnSet::DoFieldExchange(platform::db::FieldExchange& fx) {
  ExchangeFields(fx);
}

CParamSubSet::CParamSubSet(platform::db::Database* db) : CPartsRecordset(db) {
}

const char* CParamSubSet::GetClassName() const { return "CParamSubSet"; }

std::string CParamSubSet::GetDefaultSQL() const { return "[ParamSubModels]"; }

void CParamSubSet::DoFieldExchange(platform::db::FieldExchange& fx) {
  ExchangeFields(fx);
}

CParamSubDefnSet::CParamSubDefnSet(platform::db::Database* db) : CPartsRecordset(db) {
}

const char* CParamSubDefnSet::GetClassName() const { return "CParamSubDefnSet"; }

std::string CParamSubDefnSet::GetDefaultSQL() const { return "[Param Sub Defn]"; }

void CParamSubDefnSet::DoFieldExchange(platform::db::FieldExchange& fx) {
  ExchangeFields(fx);
}

CPartPinSet::CPartPinSet(platform::db::Database* db) : CPartsRecordset(db) {
}

const char* CPartPinSet::GetClassName() const { return "CPartPinSet"; }

std::string CPartPinSet::GetDefaultSQL() const { return "[partPins]"; }

void CPartPinSet::DoFieldExchange(platform::db::FieldExchange& fx) {
  ExchangeFields(fx);
}

CTechModelTypeSet::CTechModelTypeSet(platform::db::Database* db) : CPartsRecordset(db) {
}

const char* CTechModelTypeSet::GetClassName() const { return "CTechModelTypeSet"; }

std::string CTechModelTypeSet::GetDefaultSQL() const { return "[Spice model defn]"; }

void CTechModelTypeSet::DoFieldExchange(platform::db::FieldExchange& fx) {
  fx.Text("[Parent Model Name]", m_Parent_Model_Name);
  fx.Long("[id]", m_id);
  fx.Text("[name]", m_name);
  fx.Int("[modelID]", m_modelID);
  fx.Text("[description]", m_description);
  fx.Text("[identifiers]", m_identifiers);
  fx.Int("[level]", m_level);
}

CSubTextSet::CSubTextSet(platform::db::Database* db) : CPartsRecordset(db) {
  m_modelText.reserve(32767);
}

const char* CSubTextSet::GetClassName() const { return "CSubTextSet"; }

std::string CSubTextSet::GetDefaultSQL() const { return "SubCktText"; }

void CSubTextSet::DoFieldExchange(platform::db::FieldExchange& fx) {
  fx.Long("id", m_id);
  fx.Text("modelText", m_modelText);
  fx.Long("parentID", m_parentID);
  fx.Long("modelType", m_modelType);
  fx.Text("modelName", m_modelName);
  fx.Text("Source_pathname", m_Source_pathname);
}

CDevModelTypeSet::CDevModelTypeSet(platform::db::Database* db) : CPartsRecordset(db) {
}

const char* CDevModelTypeSet::GetClassName() const { return "CDevModelTypeSet"; }

std::string CDevModelTypeSet::GetDefaultSQL() const { return "[Spice device defn]"; }

void CDevModelTypeSet::DoFieldExchange(platform::db::FieldExchange& fx) {
  ExchangeFields(fx);
}

CModelPropSet::CModelPropSet(platform::db::Database* db) : CPartsRecordset(db) {
}

const char* CModelPropSet::GetClassName() const { return "CModelPropSet"; }

std::string CModelPropSet::GetDefaultSQL() const { return "[Model Properties]"; }

void CModelPropSet::DoFieldExchange(platform::db::FieldExchange& fx) {
  ExchangeFields(fx);
}

CFileBasedSubcktSet::CFileBasedSubcktSet(platform::db::Database* db) : CPartsRecordset(db) {
}

const char* CFileBasedSubcktSet::GetClassName() const { return "CFileBasedSubcktSet"; }

std::string CFileBasedSubcktSet::GetDefaultSQL() const { return "[File Based Subcircuit]"; }

void CFileBasedSubcktSet::DoFieldExchange(platform::db::FieldExchange& fx) {
  ExchangeFields(fx);
}

CDigModelPinSet::CDigModelPinSet(platform::db::Database* db) : CPartsRecordset(db) {
}

const char* CDigModelPinSet::GetClassName() const { return "CDigModelPinSet"; }

std::string CDigModelPinSet::GetDefaultSQL() const { return "[DigitalModelPins]"; }

void CDigModelPinSet::DoFieldExchange(platform::db::FieldExchange& fx) {
  fx.Long("[ID]", m_ID);
  fx.Text("[modelName]", m_modelName);
  fx.Text("[PinName]", m_PinName);
  fx.Int("[number]", m_number);
  fx.Bool("[IsDynamic]", m_IsDynamic);
  fx.Bool("[IsTriState]", m_IsTriState);
  fx.Bool("[IsInverted]", m_IsInverted);
  fx.Bool("[IsOpenCollector]", m_IsOpenCollector);
  fx.Byte("[Direction]", m_Direction);
  fx.Text("[tphlmax]", m_tphlmax);
  fx.Text("[tphlmin]", m_tphlmin);
  fx.Text("[tphltyp]", m_tphltyp);
  fx.Text("[tplhmax]", m_tplhmax);
  fx.Text("[tplhmin]", m_tplhmin);
  fx.Text("[tplhtyp]", m_tplhtyp);
}

CDataTableSet::CDataTableSet(platform::db::Database* db) : CPartsRecordset(db) {
}

const char* CDataTableSet::GetClassName() const { return "CDataTableSet"; }

std::string CDataTableSet::GetDefaultSQL() const { return "[DataTable]"; }

void CDataTableSet::DoFieldExchange(platform::db::FieldExchange& fx) {
  ExchangeFields(fx);
}

CPartsWithModelClass::CPartsWithModelClass(platform::db::Database* db) : CPartsRecordset(db) {
}

const char* CPartsWithModelClass::GetClassName() const { return "CPartsWithModelClass"; }

std::string CPartsWithModelClass::GetDefaultSQL() const { return "[Parts With ModelClass]"; }

void CPartsWithModelClass::DoFieldExchange(platform::db::FieldExchange& fx) {
  ExchangeCoreFields(fx);
  fx.Int("[Internal Type]", m_Internal_Type);
  fx.Text("[library Name]", m_library_Name);
  fx.Bool("[IsNotDevice]", m_IsNotDevice);
}

CADpartsPureDigital::CADpartsPureDigital(platform::db::Database* db) : CPartsRecordset(db) {
  m_bindLibraryName = GetLibraryNameSwitch();
}

const char* CADpartsPureDigital::GetClassName() const { return "CADpartsPureDigital"; }

std::string CADpartsPureDigital::GetDefaultSQL() const { return "[AD Parts pure Digital]"; }

void CADpartsPureDigital::DoFieldExchange(platform::db::FieldExchange& fx) {
  ExchangeCoreFields(fx);
  fx.Int("[Internal Type]", m_Internal_Type);
  fx.Long("[Analog ID]", m_Analog_ID);
  if (m_bindLibraryName) fx.Text("[library Name]", m_library_Name);
}

CADpartsAnalog::CADpartsAnalog(platform::db::Database* db) : CPartsRecordset(db) {
  m_bindLibraryName = GetLibraryNameSwitch();
}

const char* CADpartsAnalog::GetClassName() const { return "CADpartsAnalog"; }

std::string CADpartsAnalog::GetDefaultSQL() const { return "[AD Parts Analog]"; }

void CADpartsAnalog::DoFieldExchange(platform::db::FieldExchange& fx) {
  ExchangeCoreFields(fx);
  fx.Int("[Internal Type]", m_Internal_Type);
  fx.Long("[Digital ID]", m_Digital_ID);
  if (m_bindLibraryName) fx.Text("[library Name]", m_library_Name);
}

}  // namespace skemora
