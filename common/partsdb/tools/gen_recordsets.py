#!/usr/bin/env python3
"""Writes the record sets of the parts database, which the library editor and the schematic
control share, from their column lists: the field structs of the tables whose rows are also
kept as values (common/partsdb), one record-set class per table or stored query and the set of
them that the library editor's application holds (common/partsdb/sets), and the schematic
control's names for the classes it uses (Skemora/partsdb). The schema itself is
common/partsdb/src/PartsTables.cpp.

  python3 common/partsdb/tools/gen_recordsets.py            rewrites the files in the tree
  python3 common/partsdb/tools/gen_recordsets.py --out DIR  writes them under DIR instead
  python3 common/partsdb/tools/gen_recordsets.py --check    regenerates into a temporary
                                                            folder and compares with the tree

The output is committed and checked by a test; edit the lists here and run again rather than
editing the generated files.
"""
import argparse
import filecmp
import os
import re
import sys
import tempfile
import textwrap

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
COMMON = "common/partsdb"
SETS = "common/partsdb/sets"
SKEMORA = "Skemora/partsdb"

# ---- the field structs

# Field structs in common/partsdb (common/<header>.h, namespace common): each holds one table's
# column members and binds them in order; code that keeps a row as a value (a model pin's Pins
# row) holds the struct, and the record set whose list is the name of such a struct inherits it
# and binds through it.
# (header, title, [(struct, default SQL, [(column, type)], extra)]). Extra: "defaults", member
# values other than zero; "params", query parameters (name, default) bound after the columns;
# "base", a struct whose columns come first. PartsCoreFields, the first 17 columns of Parts
# that the stored parts queries also begin with, binds through ExchangeCoreFields.
COMMON_FIELDS = [
 ("SimModelFields", "simulation models and pins", [
  ("SimModFields", "SimModels", [
    ("[digital Class]", "I"), ("[EDIF name]", "T"), ("[library class]", "T"),
    ("[CategoryID]", "L"), ("[Description]", "T"), ("[id]", "L"), ("[gutsID]", "L"),
    ("[Internal Type]", "I"), ("[Keywords]", "T"), ("[ManufacturerID]", "L"), ("[Name]", "T"),
    ("[SourceID]", "L"), ("[Revision Date]", "DT"), ("[library Name]", "T")],
   {"defaults": {"[digital Class]": "-1"}}),
  ("PrimModFields", "PrimSimModels", [
    ("id", "L"), ("[Model Type]", "L"), ("[Model Type2]", "T"), ("parentID", "L"),
    ("SpiceModelID", "L")], {}),
  ("SpiceModFields", "SpiceModel", [
    ("CategoryID", "L"), ("deviceClassID", "L"), ("id", "L"), ("modelClassID", "L"),
    ("modelName", "T"), ("sourceID", "L"), ("Description", "T"), ("ModelType2ID", "L"),
    ("ModelTypeID", "L"), ("ManufacturerID", "L")], {}),
  ("ParmValueFields", "ParamValues2", [
    ("bGiven", "B"), ("bSpecified", "B"), ("floatVal", "D"), ("id", "L"), ("model_type", "I"),
    ("modelClass", "I"), ("ownerID", "L"), ("paramID", "L"), ("stringVal", "T"),
    ("valueType", "I"), ("intVal", "L"), ("arrayIndex", "I")], {}),
  ("ParmDefnFields", "ParamDefn", [
    ("[Model ID]", "L"), ("[typ value]", "T"), ("[default value]", "T"),
    ("[Description]", "T"), ("[ID]", "L"), ("[Model Type]", "T"), ("[Name]", "T"),
    ("[units]", "T"), ("[Type]", "L"), ("[arrayIndex]", "I"), ("[isInput]", "B"),
    ("[isOutput]", "B"), ("[isRequired]", "B"), ("[ParamID]", "L")], {}),
  ("DevModelTypeFields", "[Spice device defn]", [
    ("id", "L"), ("name", "T"), ("description", "T")], {}),
  ("ParamSubDefnFields", "[Param Sub Defn]", [
    ("[id]", "L"), ("[name]", "T"), ("[description]", "T"), ("[modelText]", "T")], {}),
  ("ParamSubFields", "[ParamSubModels]", [
    ("[id]", "L"), ("[parentID]", "L"), ("[Model Type]", "T")], {}),
  ("DataTableFields", "[DataTable]", [
    ("[ID]", "L"), ("[data_text]", "T"), ("[above]", "D"), ("[below]", "D"), ("[order]", "I"),
    ("[use above]", "B"), ("[use below]", "B"), ("[ParentID]", "L"), ("[title]", "T")], {}),
  ("PinsFields", "Pins", [
    ("id", "L"), ("name", "T"), ("num", "L"), ("ord", "I"), ("parentID", "L"), ("active", "B"),
    ("group", "I"), ("class", "I"), ("direction", "I"), ("beginPair", "B"), ("endPair", "B")], {}),
 ]),
 ("ModelTextFields", "model texts and digital data", [
  ("FileBasedSubcktFields", "[File Based Subcircuit]", [
    ("[PathName]", "T"), ("[File Contents]", "T"), ("[id]", "L"), ("[Name]", "T"),
    ("[parentID]", "L")], {}),
  ("ModelPropFields", "[Model Properties]", [
    ("[ID]", "L"), ("[ModelName]", "T"), ("[Name]", "T"), ("[Value]", "T")], {}),
  ("DigitalLibraryFields", "[Digital Libraries]", [
    ("[ID]", "L"), ("[Name]", "T"), ("[Type]", "T")], {}),
  ("ADmodelMapFields", "[AD Model Map]", [
    ("[id]", "L"), ("[Analog ID]", "L"), ("[Digital ID]", "L"), ("[Analog pin name]", "T"),
    ("[Digital pin name]", "T")], {}),
 ]),
 ("PackageFields", "packages and pin remapping", [
  ("PackageNewFields", "[PackageNew]", [
    ("[id]", "L"), ("[Name]", "T"), ("[SymbolID]", "L"), ("[Description]", "T"),
    ("[nPins]", "I"), ("[SymbolName]", "T")], {}),
  ("MapPkgPinsFields", "[Pin_remap]", [
    ("[sourcePinName]", "T"), ("[AliasID]", "L"), ("[DestPinName]", "T")], {}),
 ]),
 ("PartsFields", "parts, part pins, polygon points", [
  ("PartsCoreFields", None, [
    ("[CategoryID]", "L"), ("[Description]", "T"), ("[Device Name]", "T"),
    ("[Family Name]", "T"), ("[id]", "L"), ("[Keywords]", "T"), ("[ManufacturerID]", "L"),
    ("[modelID]", "L"), ("[Package]", "T"), ("[PartsPerPkg]", "L"), ("[Revision Date]", "DT"),
    ("[Sch Name]", "T"), ("[SpiceID]", "L"), ("[Status]", "T"), ("[SymbolID]", "L"),
    ("[Value]", "T"), ("[VendorID]", "L")], {}),
  ("PartsFields", "Parts", [
    ("[IsNotDevice]", "B"), ("[NameIndex]", "T"), ("[eagleCat]", "T")], {"base": "PartsCoreFields"}),
  ("PartPinFields", "[partPins]", [
    ("[modelPinID]", "L"), ("[symbolPinID]", "L"), ("[packagePins]", "T"), ("[partID]", "L"),
    ("[SymbolBitNum]", "I"), ("[type]", "T"), ("[group]", "T"), ("[name]", "T")], {}),
  ("DevicePartMapFields", "[DevicePartMap]", [
    ("[id]", "L"), ("[Device ID]", "L"), ("[Part ID]", "L"), ("[Group Start]", "I"),
    ("[nGroups]", "I")], {}),
  ("PolyPtFields", "PolyPoints", [
    ("ID", "L"), ("PolyID", "L"), ("x", "L"), ("y", "L"), ("nextPoint", "L")], {}),
 ]),
 ("CategoryFields", "categories and manufacturers", [
  ("CategoryRelationFields", "[category parents]", [
    ("parentID", "L"), ("childID", "L"), ("position", "I")], {}),
  ("CatTreeTopFields", "[category_tree]", [
    ("[parentID]", "L"), ("[childID]", "L"), ("[position]", "I"), ("[name]", "T"),
    ("[bCategory]", "B")], {"params": [("parent_id", "-1")]}),
  ("CategoryTableFields", "[categoryTable]", [
    ("[id]", "L"), ("[name]", "T"), ("[catID]", "L")], {}),
  ("ManufacturerFields", "Manufacturer", [
    ("id", "L"), ("Manufacturer", "T")], {}),
 ]),
]
FIELDS_HEADER = {name: header for header, _, items in COMMON_FIELDS for name, *_ in items}

# ---- the record sets

# One record-set class per table or stored query, written into common/partsdb/sets
# (common/<area>.h, namespace common), in both programs' use.
# (area header, title, [(class, default SQL, accessor, held, base, columns, extra)]).
# accessor: the holder's accessor of the instance (None: held without one, or not held); held:
# the library editor's application holds an instance (CPartsRecordSets); base: CRecordSetBase,
# or CGraphicSet for the symbol graphics sets. Columns: a list of (column, type); the name of a
# field struct the class inherits; or ("PartsCoreFields", list): the 17 core columns of Parts,
# then the list. Types: L long (64-bit), I integer, B boolean, D double, Y byte, DT date, T text;
# a column the schema keeps as Long binds to a Long member even where a program reads it as a
# short. Extra: "defaults", member values other than zero; "ctor", statements of the
# constructor; "members", declarations before the column members; "if_switch", the last
# column, bound only while the set's copy of the library-name switch is on; "alias", the other
# name by which one program knows the class.
R, G = "CRecordSetBase", "CGraphicSet"
AREAS = [
 ("SimModelSets", "Simulation models and parameters", [
  ("CSimModSet", "SimModels", "GetSimModelSet", True, R, "SimModFields", {}),
  ("CPrimModSet", "PrimSimModels", "GetPrimModelSet", True, R, "PrimModFields", {}),
  ("CSpiceModSet", "SpiceModel", "GetSpiceModelSet", True, R, "SpiceModFields", {}),
  ("CParmValueSet", "ParamValues2", "GetParmValueSet", True, R, "ParmValueFields", {}),
  ("CParmDefnSet", "ParamDefn", "GetParmDefnSet", True, R, "ParmDefnFields", {}),
  ("CTechModelTypeSet", "[Spice model defn]", "GetTechModelTypeSet", True, R, [
    ("[Parent Model Name]", "T"), ("[id]", "L"), ("[name]", "T"), ("[modelID]", "L"),
    ("[description]", "T"), ("[identifiers]", "T"), ("[level]", "I")], {}),
  ("CDevModelTypeSet", "[Spice device defn]", "GetDevModelTypeSet", True, R, "DevModelTypeFields", {}),
  ("CParamSubDefnSet", "[Param Sub Defn]", "GetParamSubDefnSet", True, R, "ParamSubDefnFields", {}),
  ("CParamSubSet", "[ParamSubModels]", "GetParamSubSet", True, R, "ParamSubFields", {}),
  ("CDataTableSet", "[DataTable]", "GetDataTableSet", True, R, "DataTableFields", {}),
  ("CPins", "Pins", "GetPinsSet", True, R, "PinsFields", {}),
  ("CSimModelPins", "[SIMMODEL]", None, False, R, [
    ("id", "L"), ("name", "T"), ("number", "L"), ("ordinal", "I"), ("ownerID", "L")], {}),
  ("CTransientSet", "transients", None, True, R, [
    ("id", "L"), ("transientName", "T"), ("sourceID", "L"), ("modelClassID", "L"),
    ("deviceClassID", "L"), ("CategoryID", "L")], {}),
 ]),
 ("ModelTextSets", "Model texts, sources and digital model data", [
  ("CSubTextSet", "SubCktText", "GetSubTextSet", True, R, [
    ("id", "L"), ("modelText", "T"), ("parentID", "L"), ("modelType", "L"), ("modelName", "T"),
    ("Source_pathname", "T")], {"ctor": ["m_modelText.reserve(32767);"]}),
  ("CSubMfr", "[SubCktText_manu]", "GetSubMfrSet", True, R, [
    ("[id]", "L"), ("[modelText]", "T"), ("[parentID]", "L"), ("[modelType]", "L"), ("[modelName]", "T"),
    ("[Source_pathname]", "T")], {}),
  ("CFileBasedSubcktSet", "[File Based Subcircuit]", "GetFileBasedSubcktSet", True, R,
   "FileBasedSubcktFields", {}),
  ("CSourceSet", "[source files]", "GetSourceSet", True, R, [("id", "L"), ("Filename", "T")], {}),
  ("CSubNameSet", "[subcircuit names]", "GetSubNameSet", True, R, [
    ("ID", "L"), ("IsSubckt", "B"), ("name", "T")], {"alias": "CSubcktNameSet"}),
  ("CDependencySet", "[Dependency relationships]", "GetDependencySet", True, R, [
    ("ID", "L"), ("parent", "L"), ("child", "L")], {}),
  ("CModelPropSet", "[Model Properties]", "GetModelPropSet", True, R, "ModelPropFields", {}),
  ("CDigitalLibrarySet", "[Digital Libraries]", "GetDigitalLibrarySet", True, R,
   "DigitalLibraryFields", {}),
  ("CDigModelPinSet", "[DigitalModelPins]", "GetDigModelPinSet", True, R, [
    ("[ID]", "L"), ("[modelName]", "T"), ("[PinName]", "T"), ("[number]", "I"),
    ("[IsDynamic]", "B"), ("[IsTriState]", "B"), ("[IsInverted]", "B"),
    ("[IsOpenCollector]", "B"), ("[Direction]", "Y"), ("[tphlmax]", "T"), ("[tphlmin]", "T"),
    ("[tphltyp]", "T"), ("[tplhmax]", "T"), ("[tplhmin]", "T"), ("[tplhtyp]", "T")], {}),
  ("CADmodelMapSet", "[AD Model Map]", "GetADmodelMapSet", True, R, "ADmodelMapFields", {}),
  ("CADmodelNameSet", "[AD model names]", None, False, R, [
    ("[SimModels.Name]", "T"), ("[SimModels_1.Name]", "T")], {}),
 ]),
 ("PartSets", "Parts, part pins and symbols", [
  ("CParts", "Parts", "GetPartsSet", True, R, "PartsFields", {}),
  ("CPartPinSet", "[partPins]", "GetPartPinSet", True, R, "PartPinFields", {}),
  ("CSymbSet", "Symbols", "GetSymbolSet", True, R, [
    ("[symbol name]", "T"), ("[CategoryID]", "L"), ("[description]", "T"), ("[id]", "L"),
    ("[IsIEEE]", "B"), ("[partID]", "L"), ("[alternate symbol]", "T")], {}),
  ("CPinSet", "Sym_Pins", "GetSymbolPinSet", True, G, [
    ("groupID", "L"), ("ID", "L"), ("SymbolID", "L"), ("Pointx", "I"), ("Pointy", "I"),
    ("bFill", "B"), ("color", "L"), ("fillColor", "L"), ("thickness", "I"), ("PinName", "T"),
    ("drawOrder", "I")], {}),
  ("CTextSet", "[Text Blocks]", "GetTextBlockSet", True, G, [
    ("[SymbolID]", "L"), ("[theText]", "T"), ("[useFontInfo]", "B"), ("[rgbColors]", "L"),
    ("[Point2y]", "I"), ("[Point2x]", "I"), ("[Point1y]", "I"), ("[Point1x]", "I"),
    ("[lfWidth]", "L"), ("[lfWeight]", "L"), ("[drawOrder]", "I"), ("[groupID]", "L"),
    ("[ID]", "L"), ("[iPointSize]", "I"), ("[lfCharSet]", "Y"), ("[lfClipPrecision]", "Y"),
    ("[lfEscapement]", "L"), ("[lfFaceName]", "T"), ("[lfHeight]", "L"), ("[lfItalic]", "B"),
    ("[lfOrientation]", "L"), ("[lfOutPrecision]", "Y"), ("[lfPitchAndFamily]", "Y"),
    ("[lfQuality]", "Y"), ("[lfStrikeOut]", "B"), ("[lfUnderline]", "B"),
    ("[fixed rotation]", "B")], {}),
  ("CGraphObjectSet", "[GraphicObjects]", "GetGraphObjectSet", True, G, [
    ("[bFill]", "B"), ("[ID]", "L"), ("[SymbolID]", "L"), ("[Point1x]", "I"),
    ("[Point1y]", "I"), ("[Point2x]", "I"), ("[Point2y]", "I"), ("[groupID]", "L"),
    ("[drawOrder]", "I"), ("[thickness]", "I"), ("[color]", "L"), ("[fillColor]", "L"),
    ("[ShapeType]", "I"), ("[Point3x]", "I"), ("[Point3y]", "I"), ("[Point4x]", "I"),
    ("[Point4y]", "I"), ("[fixed rotation]", "B")], {}),
  ("CGraphicObjectsConditional", "[GraphicObjectsConditional]", "GetGraphicObjectsConditionalSet",
   True, G, [
    ("[ID]", "L"), ("[SymbolID]", "L"), ("[Point1x]", "I"), ("[Point1y]", "I"),
    ("[Point2x]", "I"), ("[Point2y]", "I"), ("[groupID]", "L"), ("[drawOrder]", "I"),
    ("[thickness]", "I"), ("[color]", "L"), ("[fillColor]", "L"), ("[bFill]", "B"),
    ("[ShapeType]", "I"), ("[Point3x]", "I"), ("[Point3y]", "I"), ("[Point4x]", "I"),
    ("[Point4y]", "I"), ("[condition]", "I"), ("[operation]", "I"), ("[op value]", "I"),
    ("[state cond param]", "T"), ("[state op param]", "T"), ("[dig cond pinname]", "T"),
    ("[dig op pinname]", "T"), ("[true fill color]", "L"), ("[false fill color]", "L"),
    ("[cond value]", "I"), ("[true border color]", "L"), ("[false border color]", "L"),
    ("[visible true]", "B"), ("[visible false]", "B"), ("[fixed rotation]", "B")], {}),
  ("CPolySet", "Polygon", "GetPolygonSet", True, G, [
    ("ID", "L"), ("[Symbol Name]", "T"), ("groupID", "L"), ("drawOrder", "I"),
    ("thickness", "I"), ("firstPointID", "L"), ("bFill", "B"), ("color", "L"),
    ("fillColor", "L"), ("[cond value]", "L"), ("[condition]", "L"), ("[op value]", "L"),
    ("[operation]", "L"), ("[state cond param]", "T"), ("[state op param]", "T"),
    ("[dig cond pinname]", "T"), ("[dig op pinname]", "T"), ("[false border color]", "L"),
    ("[false fill color]", "L"), ("[true border color]", "L"), ("[true fill color]", "L"),
    ("[visible false]", "B"), ("[visible true]", "B")],
    {"defaults": {"[visible true]": "true"}, "alias": "CPolSet"}),
  ("CPolyPtSet", "PolyPoints", "GetPolyPointSet", True, G, "PolyPtFields", {}),
  ("CGrpSet", "GraphicGroup", "GetGraphicGroupSet", True, G, [
    ("[Symbol Name]", "T"), ("[ID]", "L"), ("[groupID]", "L"), ("[drawOrder]", "I")], {}),
  ("CDevicePartMapSet", "[DevicePartMap]", "GetDevicePartMapSet", True, R, "DevicePartMapFields", {}),
  ("CPartsWithModelClass", "[Parts With ModelClass]", None, False, R, ("PartsCoreFields", [
    ("[Internal Type]", "I"), ("[library Name]", "T"), ("[IsNotDevice]", "B")]), {}),
  ("CADpartsPureDigital", "[AD Parts pure Digital]", None, False, R, ("PartsCoreFields", [
    ("[Internal Type]", "I"), ("[Analog ID]", "L"), ("[library Name]", "T")]),
   {"ctor": ["m_bindLibraryName = GetLibraryNameSwitch();"], "members": """\
// The library-name switch as it was when the set was made.
bool m_bindLibraryName = false;""", "if_switch": "[library Name]"}),
  ("CADpartsAnalog", "[AD Parts Analog]", None, False, R, ("PartsCoreFields", [
    ("[Internal Type]", "I"), ("[Digital ID]", "L"), ("[library Name]", "T")]),
   {"ctor": ["m_bindLibraryName = GetLibraryNameSwitch();"], "members": """\
// The library-name switch as it was when the set was made.
bool m_bindLibraryName = false;""", "if_switch": "[library Name]"}),
 ]),
 ("PackageSets", "Packages and CAD pin maps", [
  ("CPackageNewSet", "[PackageNew]", "GetPackageSet", True, R, "PackageNewFields", {}),
  ("CPackageAliasSet", "[PackageAlias]", "GetPackageAliasSet", True, R, [
    ("[packageID]", "L"), ("[Alias]", "T"), ("[PCB_Language]", "T"), ("[remapping_needed]", "B"),
    ("[ID]", "L"), ("[confidence]", "L")], {}),
  ("CPartPkgMapSet", "[Part_Package_Map]", "GetPartPkgMapSet", True, R, [
    ("[id]", "L"), ("[PartID]", "L"), ("[PackageID]", "L"), ("[PackageName]", "T"), ("[PartName]", "T"),
    ("[ValueName]", "T")], {}),
  ("CPartPkgPinMapSet", "[Part_Package_Pin_Map]", "GetPartPkgPinMapSet", True, R, [
    ("[PartPackageID]", "L"), ("[SymbolPinName]", "T"), ("[Group]", "L"), ("[modelPinOrdinal]", "I"),
    ("[PadName]", "T")], {}),
  ("CMapPkgPinsSet", "[Pin_remap]", "GetMapPkgPinsSet", True, R, "MapPkgPinsFields", {}),
  ("CEaglePartPinMapSet", "[Eagle Pin Map]", "GetEaglePartPinMapSet", True, R, [
    ("[ID]", "L"), ("[eagle part name]", "T"), ("[eagle pin name]", "T"), ("[qv part name]", "T"),
    ("[qv pin name]", "T"), ("[partner_name]", "T"), ("[partner_package]", "T")], {}),
  ("CPackageSet", "[packages]", None, False, R, [
    ("[Description]", "T"), ("[id]", "L"), ("[nPins]", "I"), ("[PartPerPkg]", "L"), ("[PkgName]", "T")], {}),
  ("CPackagePinSet", "[packagePins]", None, False, R, [
    ("[id]", "L"), ("[name]", "T"), ("[ordinal]", "L"), ("[parentID]", "L")], {}),
 ]),
 ("CategorySets", "Categories and manufacturers", [
  ("CCategoryName", "categories", "GetCategorySet", True, R, [
    ("id", "L"), ("name", "T"), ("fullPath", "T"), ("bCategory", "B"), ("bOpen", "B")], {}),
  ("CCategoryRelation", "[category parents]", "GetCategoryRelationSet", True, R,
   "CategoryRelationFields", {}),
  ("CCatTreeTop", "[category_tree]", None, True, R, "CatTreeTopFields", {}),
  ("CCategoryTableSet", "[categoryTable]", None, True, R, "CategoryTableFields", {}),
  ("CCatFilterSet", "[category_filter]", None, False, R, [("[Device Name]", "T"), ("[id]", "L")], {}),
  ("CManufacturerSet", "Manufacturer", "GetManufacturerSet", True, R, "ManufacturerFields", {}),
 ]),
 ("ExchangeSets", "Exchange and conversion tables", [
  ("CEWBpartsSet", "[EWB_parts]", "GetEWBpartsSet", True, R, [
    ("[ID]", "L"), ("[Component_Name]", "T"), ("[Package_Type]", "T"), ("[Number_of_pins]", "D"),
    ("[Logical_Pinout]", "T"), ("[Physical_Pinout]", "T"), ("[Pin_Group]", "T"), ("[Pin_Type]", "T"),
    ("[Thermal_Resistance_Junction]", "D"), ("[Thermal_Resistance_Case]", "D"), ("[Power_Dissipation]", "D"),
    ("[Derating_Knee_Point]", "D"), ("[Min_Operating_Temp]", "D"), ("[Max_Operating_Temp]", "D"),
    ("[ESD]", "D"), ("[Category]", "T"), ("[Manufacturer]", "T")], {}),
  ("CPartMatchSet", "[EWBpartMatch]", "GetPartMatchSet", True, R, [
    ("[QV part]", "T"), ("[EWB part]", "T"), ("[ID]", "L")], {}),
  ("CEWBPinMapSet", "[EWB_PackagePinMap]", "GetEWBPinMapSet", True, R, [
    ("[ID]", "L"), ("[EWB part]", "T"), ("[QV part]", "T"), ("[QV model Pin]", "T"), ("[EWB model Pin]", "T"),
    ("[EWB package Pin]", "T"), ("[EWB package]", "T"), ("[Is Matched]", "B"), ("[Group]", "T"),
    ("[GroupNum]", "I"), ("[PinType]", "T")], {}),
  ("CEWBpkgMapSet", "[EWB_PCB_PACKAGE]", "GetEWBpkgMapSet", True, R, [
    ("[ID]", "L"), ("[Standard_Package]", "T"), ("[Remap_Pins]", "B"), ("[EWB_Layout]", "T"),
    ("[ORCAD_Layout]", "T"), ("[Pcad_Layout]", "T"), ("[Pads_Layout]", "T"), ("[Protel_Layout]", "T"),
    ("[Tango_Layout]", "T"), ("[Eagle_Layout]", "T")], {}),
  ("CIvexPartMatchSet", "[IvexPartMatch]", "GetIvexPartMatchSet", True, R, [
    ("[ID]", "L"), ("[IVEX part]", "T"), ("[IVEX library]", "T"), ("[IVEX Package]", "T"), ("[QV part]", "T"),
    ("[QV manufacturer]", "T"), ("[QV Category]", "T"), ("[QV Found]", "B")], {}),
  ("CIvexEWBpartMatchSet", "[IvexEWBPartMatch]", "GetIvexEWBpartMatchSet", True, R, [
    ("[ID]", "L"), ("[IVEX part]", "T"), ("[IVEX Package]", "T"), ("[QV part]", "T"), ("[EWB part]", "T"),
    ("[EWB package]", "T"), ("[EWB Layout Package]", "T"), ("[match]", "B"), ("[QV Manufacturer]", "T")], {}),
  ("CIvexPackagePinMapSet", "[IVEX_PackagePinMap]", "GetIvexPackagePinMapSet", True, R, [
    ("[ID]", "L"), ("[IVEX part]", "T"), ("[QV part]", "T"), ("[QV model Pin]", "T"), ("[IVEX model Pin]", "T"),
    ("[IVEX package Pin]", "T"), ("[IVEX package]", "T"), ("[Is Matched]", "B"), ("[GroupNum]", "I"),
    ("[Group]", "T"), ("[PinType]", "T")], {}),
  ("CIvexAliasSet", "[IVEX_ALIASES]", "GetIvexAliasSet", True, R, [("[PART]", "T"), ("[ALIAS]", "T")], {}),
  ("CNewPartSourceSet", "[NewPartSource]", "GetNewPartSourceSet", True, R, [
    ("[ID]", "L"), ("[Pkg Pin]", "I"), ("[Package]", "T"), ("[Group]", "T"), ("[PinType]", "T"),
    ("[QV manufacturer]", "T"), ("[new part]", "T"), ("[old part]", "T"), ("[Part Pin]", "T"),
    ("[Symbol Name]", "T"), ("[Symbol Pin]", "T"), ("[Model Pin]", "T")], {}),
  ("CMatchParts", "[matchParts]", "GetMatchPartsSet", True, R, [
    ("[ID]", "L"), ("[part name]", "T"), ("[library]", "T")], {}),
 ]),
]

# Order of the application's record sets (and of their accessors).
HELD_ORDER = """CCategoryName CCategoryRelation CCatTreeTop CCategoryTableSet CDataTableSet CParmDefnSet
CParts CSimModSet CPrimModSet CSubTextSet CSpiceModSet CManufacturerSet CDevModelTypeSet CParmValueSet
CTransientSet CSourceSet CTechModelTypeSet CDependencySet CSubNameSet CPins CPartPinSet CParamSubDefnSet
CDigitalLibrarySet CParamSubSet CPackageNewSet CPackageAliasSet CPartPkgMapSet CPartPkgPinMapSet
CMapPkgPinsSet CNewPartSourceSet CEaglePartPinMapSet CDevicePartMapSet CADmodelMapSet CDigModelPinSet
CEWBpartsSet CPartMatchSet CEWBPinMapSet CEWBpkgMapSet CFileBasedSubcktSet CGraphicObjectsConditional
CIvexPartMatchSet CIvexEWBpartMatchSet CIvexPackagePinMapSet CIvexAliasSet CMatchParts CModelPropSet
CSubMfr CSymbSet CPinSet CTextSet CPolySet CPolyPtSet CGrpSet CGraphObjectSet""".split()


# The classes the schematic control uses, by the names it uses (Skemora/partsdb's
# skemora/PartsRecordSets.h makes them names of namespace skemora).
CONTROL_SETS = """CParts CSimModSet CPrimModSet CPackageNewSet CPackageAliasSet CManufacturerSet CSymbSet
CPinSet CTextSet CGraphObjectSet CGraphicObjectsConditional CPolySet CPolyPtSet CCategoryName
CCategoryRelation CCatTreeTop CCategoryTableSet CEaglePartPinMapSet CMapPkgPinsSet CGrpSet
CDevicePartMapSet CADmodelMapSet CDigitalLibrarySet CSpiceModSet CPins CParmValueSet CParmDefnSet
CParamSubSet CParamSubDefnSet CPartPinSet CTechModelTypeSet CSubTextSet CDevModelTypeSet
CModelPropSet CFileBasedSubcktSet CDigModelPinSet CDataTableSet CPartsWithModelClass
CADpartsPureDigital CADpartsAnalog CDependencySet CSubcktNameSet""".split()

CTYPE = {"L": "std::int64_t", "I": "int", "B": "bool", "D": "double", "Y": "std::uint8_t",
         "DT": "platform::db::DateTime", "T": "std::string"}
DFX = {"L": "Long", "I": "Int", "B": "Bool", "D": "Double", "Y": "Byte", "DT": "Date", "T": "Text"}
ZERO = {"L": "0", "I": "0", "B": "false", "D": "0", "Y": "0", "DT": None, "T": None}


def member(col):
  bare = col.strip("[]")
  return "m_" + re.sub(r"[^A-Za-z0-9_]", "_", bare)


HEADER_NOTE = ("// Generated by common/partsdb/tools/gen_recordsets.py from the column lists; do not edit\n"
               "// by hand.\n")



def count_of(cols):
  if isinstance(cols, str):
    return None
  if isinstance(cols, tuple):
    return 17 + len(cols[1])
  return len(cols)


def gen_sets(files):
  classes = {}
  for area, title, items in AREAS:
    h = ["#pragma once", "// Record sets: " + title.lower() + ".", HEADER_NOTE.rstrip(),
         "#include <cstdint>", "#include <string>", ""]
    shared = sorted({FIELDS_HEADER[cols] for *_, cols, _ in items if isinstance(cols, str)}
                    | ({"PartsFields"} if any(isinstance(cols, tuple) for *_, cols, _ in items) else set()))
    h += [f'#include "common/{header}.h"' for header in shared]
    h += ['#include "common/RecordSetBase.h"', "", "namespace common {", ""]
    c = [HEADER_NOTE.rstrip(), '#include "common/' + area + '.h"', "", "namespace common {", ""]
    for cls, sql, acc, held, base, cols, extra in items:
      classes[cls] = (cls, sql, acc, held)
      fields, own, exchange = None, [], None
      if isinstance(cols, str):
        fields, exchange = cols, "ExchangeFields(fx);"
        note = f"the columns of {fields}"
        count = f"{fields}::kColumnCount"
      elif isinstance(cols, tuple):
        fields, own = cols
        exchange = "ExchangeCoreFields(fx);"
        note = f"the 17 columns of {fields}, then {len(own)}"
        if "if_switch" in extra:
          note += f", the last ({extra['if_switch']}) only while the set's copy of the switch is on"
        count = str(count_of(cols))
      else:
        own = cols
        note = f"{len(own)} columns"
        count = str(len(own))
      params = extra.get("params", [])
      inherits = f"public {base}" + (f", public {fields}" if fields else "")
      h += ["// " + line for line in textwrap.wrap(f"{sql}: {note}.", 97)]
      if "alias" in extra:
        h.append(f"// Also known as {extra['alias']}.")
      h.append(f"class {cls} : {inherits} {{")
      h.append(" public:")
      h.append(f"  static constexpr int kColumnCount = {count};")
      h.append(f"  explicit {cls}(platform::db::Database* db = nullptr);")
      h.append("  const char* GetClassName() const override;")
      h.append("  std::string GetDefaultSQL() const override;")
      h.append("  void DoFieldExchange(platform::db::FieldExchange& fx) override;")
      h.append("  // Puts every column member back to its starting value.")
      h.append("  void SetDefaultMembers();")
      if own or extra.get("members"):
        h.append("")
        for line in extra.get("members", "").splitlines():
          h.append("  " + line)
        for col, t in own:
          h.append(f"  {CTYPE[t]} {member(col)}{{}};")
      h.append("};")
      if "alias" in extra:
        h.append(f"using {extra['alias']} = {cls};")
      h.append("")

      ctor = extra.get("ctor", [])
      c.append(f"{cls}::{cls}(platform::db::Database* db) : {base}(db) {{")
      c.append("  SetDefaultMembers();")
      c += ["  " + line for line in ctor]
      c.append("}")
      c.append("")
      c.append(f'const char* {cls}::GetClassName() const {{ return "{cls}"; }}')
      c.append("")
      defaults = extra.get("defaults", {})
      if isinstance(cols, str):
        c.append(f"void {cls}::SetDefaultMembers() {{ ResetFields(); }}")
      else:
        c.append(f"void {cls}::SetDefaultMembers() {{")
        if fields:
          c.append(f"  static_cast<{fields}&>(*this) = {fields}{{}};")
        for col, t in own:
          if col in defaults:
            c.append(f"  {member(col)} = {defaults[col]};")
          elif ZERO[t] is not None:
            c.append(f"  {member(col)} = {ZERO[t]};")
          elif t == "T":
            c.append(f"  {member(col)}.clear();")
          else:
            c.append(f"  {member(col)} = {{}};")
        for p, d in params:
          c.append(f"  m_{p} = {d};")
        c.append("}")
      c.append("")
      c.append(f'std::string {cls}::GetDefaultSQL() const {{ return "{sql}"; }}')
      c.append("")
      c.append(f"void {cls}::DoFieldExchange(platform::db::FieldExchange& fx) {{")
      if exchange:
        c.append("  " + exchange)
      for col, t in own:
        guard = "if (m_bindLibraryName) " if col == extra.get("if_switch") else ""
        c.append(f'  {guard}fx.{DFX[t]}("{col}", {member(col)});')
      c.append("}")
      c.append("")
    h.append("}  // namespace common")
    c.append("}  // namespace common")
    files[f"{SETS}/include/common/{area}.h"] = "\n".join(h) + "\n"
    files[f"{SETS}/src/{area}.cpp"] = "\n".join(c) + "\n"
  return classes


def gen_holder(files, classes):
  held = [classes[n] for n in HELD_ORDER]
  assert len(held) == 54, len(held)
  assert all(classes[n][3] for n in HELD_ORDER)
  assert sum(1 for v in classes.values() if v[3]) == 54
  h = ["#pragma once", "// One instance of each of the 54 record sets the library editor's application holds,",
       "// attached together to the open parts database.", HEADER_NOTE.rstrip(), "#include <vector>", ""]
  for area, _, _ in AREAS:
    h.append(f'#include "common/{area}.h"')
  h += ["", "namespace common {", "", "class CPartsRecordSets {", " public:",
        "  static constexpr int kHeldCount = 54;", "",
        "  // Closes every set and points each at the database (null: none).",
        "  void AttachDatabase(platform::db::Database* db);",
        "  // Every held set, in the application's order.",
        "  std::vector<CRecordSetBase*> All();", ""]
  for cls, sql, acc, _ in held:
    if acc:
      h.append(f"  {cls}* {acc}() {{ return &m_{cls}; }}")
  h += ["", "  // Held without an accessor: the other programs read their tables."]
  for cls, sql, acc, _ in held:
    if not acc:
      h.append(f"  {cls}* Get{cls[1:]}() {{ return &m_{cls}; }}")
  h += ["", " private:"]
  for cls, sql, acc, _ in held:
    h.append(f"  {cls} m_{cls};")
  h += ["};", "", "}  // namespace common"]
  files[f"{SETS}/include/common/PartsRecordSets.h"] = "\n".join(h) + "\n"
  c = [HEADER_NOTE.rstrip(), '#include "common/PartsRecordSets.h"', "", "namespace common {", "",
       "std::vector<CRecordSetBase*> CPartsRecordSets::All() {", "  return {"]
  for cls, _, _, _ in held:
    c.append(f"      &m_{cls},")
  c += ["  };", "}", "", "void CPartsRecordSets::AttachDatabase(platform::db::Database* db) {",
        "  for (CRecordSetBase* rs : All()) {", "    rs->Close();", "    rs->SetDatabase(db);", "  }", "}", "",
        "}  // namespace common"]
  files[f"{SETS}/src/PartsRecordSets.cpp"] = "\n".join(c) + "\n"


def gen_skemora(files, classes):
  aliases = {extra["alias"]: cls for _, _, items in AREAS for cls, *_, extra in items if "alias" in extra}
  h = ["#pragma once",
       "// The schematic control's names for the record sets it uses: the shared classes of",
       "// common/partsdb/sets (one class per table or stored query, which the library editor binds",
       "// too), made names of namespace skemora.",
       HEADER_NOTE.rstrip()]
  areas = sorted({area for area, _, items in AREAS for cls, *_ in items
                  if cls in CONTROL_SETS or any(a in CONTROL_SETS and aliases[a] == cls for a in aliases)})
  h += [f'#include "common/{area}.h"' for area in areas]
  h += ['#include "skemora/PartsRecordsetBase.h"', "", "namespace skemora {", ""]
  for name in CONTROL_SETS:
    assert name in classes or name in aliases, name
    h.append(f"using common::{name};")
  h += ["", "}  // namespace skemora"]
  files[f"{SKEMORA}/include/skemora/PartsRecordSets.h"] = "\n".join(h) + "\n"


# ---- the common field structs

INIT = {"L": " = 0", "I": " = 0", "B": " = false", "D": " = 0", "Y": " = 0", "DT": "{}", "T": ""}
COMMON_NOTE = """// The schematic control and the library editor bind these tables alike: each struct holds
// one table's column members and binds them in the exchange order both rely on; a record
// set inherits it and calls ExchangeFields from its DoFieldExchange.
"""


def gen_common(files):
  counts = {}
  for area, title, items in COMMON_FIELDS:
    h = ["#pragma once", f"// Record set columns: {title}.", COMMON_NOTE.rstrip(), HEADER_NOTE.rstrip(),
         "#include <cstdint>", "#include <string>", "", '#include "platform/Recordset.h"', "",
         "namespace common {", ""]
    c = [HEADER_NOTE.rstrip(), f'#include "common/{area}.h"', "", "namespace common {", ""]
    for name, sql, cols, extra in items:
      base = extra.get("base")
      params = extra.get("params", [])
      count = len(cols) + (counts[base] if base else 0)
      counts[name] = count
      core = name == "PartsCoreFields"
      if core:
        h.append(f"// The first {count} columns of Parts, which the stored parts queries also begin with.")
      elif base:
        h.append(f"// {sql}: {count} columns, the core ones first.")
      else:
        h.append(f"// {sql}: {count} columns" + (" and a parameter" if params else "") + ".")
      h.append(f"struct {name}" + (f" : {base}" if base else "") + " {")
      h.append(f"  static constexpr int kColumnCount = {count};")
      h.append("")
      defaults = extra.get("defaults", {})
      for col, t in cols:
        init = f" = {defaults[col]}" if col in defaults else INIT[t]
        h.append(f"  {CTYPE[t]} {member(col)}{init};")
      for param, value in params:
        h.append(f"  std::int64_t m_{param} = {value};  // query parameter")
      h.append("")
      exchange = "ExchangeCoreFields" if core else "ExchangeFields"
      if core:
        h.append(f"  // Binds the {count} columns in order.")
      elif params:
        h.append("  // Binds the columns and the parameter in order.")
      else:
        h.append("  // Binds the columns in order.")
      h.append(f"  void {exchange}(platform::db::FieldExchange& fx);")
      if not core:
        h.append("  // Puts every member back to its default.")
        h.append("  void ResetFields();")
      h.append("};")
      h.append("")
      c.append(f"void {name}::{exchange}(platform::db::FieldExchange& fx) {{")
      if base:
        c.append("  ExchangeCoreFields(fx);")
      for col, t in cols:
        c.append(f'  fx.{DFX[t]}("{col}", {member(col)});')
      for param, _ in params:
        c.append(f'  fx.LongParam("{param}", m_{param});')
      c.append("}")
      c.append("")
      if not core:
        c.append(f"void {name}::ResetFields() {{ *this = {name}{{}}; }}")
        c.append("")
    h.append("}  // namespace common")
    c.append("}  // namespace common")
    files[f"{COMMON}/include/common/{area}.h"] = "\n".join(h) + "\n"
    files[f"{COMMON}/src/{area}.cpp"] = "\n".join(c) + "\n"




def generate():
  files = {}
  gen_common(files)
  classes = gen_sets(files)
  gen_holder(files, classes)
  gen_skemora(files, classes)
  return files


def write(files, root):
  for rel, text in files.items():
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", newline="\n") as f:
      f.write(text)


def main():
  parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
  parser.add_argument("--out", help="folder to write under instead of the tree")
  parser.add_argument("--check", action="store_true",
                      help="regenerate into a temporary folder and compare with the tree")
  args = parser.parse_args()
  files = generate()
  if not args.check:
    write(files, args.out or ROOT)
    return 0
  with tempfile.TemporaryDirectory() as tmp:
    write(files, tmp)
    stale = [rel for rel in sorted(files)
             if not os.path.exists(os.path.join(ROOT, rel))
             or not filecmp.cmp(os.path.join(tmp, rel), os.path.join(ROOT, rel), shallow=False)]
  for rel in stale:
    print(f"{rel} differs from what gen_recordsets.py writes", file=sys.stderr)
  if stale:
    print("run python3 common/partsdb/tools/gen_recordsets.py and commit the result", file=sys.stderr)
  return 1 if stale else 0


if __name__ == "__main__":
  sys.exit(main())
