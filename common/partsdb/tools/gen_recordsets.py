#!/usr/bin/env python3
"""Writes the record-set classes of the library editor and of the schematic control, and the
field structs of the tables both bind alike, from their column lists: every list a program
binds is written here once (the schema itself is common/partsdb/src/PartsTables.cpp).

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
KETTRIN = "library_editor/dataaccess"
SKEMORA = "Skemora/partsdb"
COMMON = "common/partsdb"

# ---- the tables both programs bind alike

# Field structs in common/partsdb (common/<header>.h, namespace common): each holds one table's
# column members and binds them in the order both programs rely on; a record set of either
# program whose list is the name of such a struct inherits it and binds through it.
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

# (area header, [(class, default SQL, accessor or None, instance?, [(column, type)] or the name
#  of a shared field struct, extra)])
# Types: L long (64-bit), I integer, B boolean, D double, Y byte, DT date, T text.
AREAS = [
 ("SimModelSets", "Simulation models and parameters", [
  ("CSimModSet", "SimModels", "GetSimModelSet", True, "SimModFields", {}),
  ("CPrimModSet", "PrimSimModels", "GetPrimModelSet", True, "PrimModFields", {}),
  ("CSpiceModSet", "SpiceModel", "GetSpiceModelSet", True, "SpiceModFields", {}),
  ("CParmValueSet", "ParamValues2", "GetParmValueSet", True, "ParmValueFields", {}),
  ("CParmDefnSet", "ParamDefn", "GetParmDefnSet", True, "ParmDefnFields", {}),
  ("CTechModelTypeSet", "[Spice model defn]", "GetTechModelTypeSet", True, [
    ("[Parent Model Name]", "T"), ("[id]", "L"), ("[name]", "T"), ("[modelID]", "L"),
    ("[description]", "T"), ("[identifiers]", "T"), ("[level]", "I")], {}),
  ("CDevModelTypeSet", "[Spice device defn]", "GetDevModelTypeSet", True, "DevModelTypeFields", {}),
  ("CParamSubDefnSet", "[Param Sub Defn]", "GetParamSubDefnSet", True, "ParamSubDefnFields", {}),
  ("CParamSubSet", "[ParamSubModels]", "GetParamSubSet", True, "ParamSubFields", {}),
  ("CDataTableSet", "[DataTable]", "GetDataTableSet", True, "DataTableFields", {}),
  ("CPins", "Pins", "GetPinsSet", True, "PinsFields", {}),
  ("CSimModelPins", "[SIMMODEL]", None, False, [
    ("id", "L"), ("name", "T"), ("number", "L"), ("ordinal", "I"), ("ownerID", "L")], {}),
  ("CTransientSet", "transients", None, True, [
    ("id", "L"), ("transientName", "T"), ("sourceID", "L"), ("modelClassID", "L"),
    ("deviceClassID", "L"), ("CategoryID", "L")], {}),
 ]),
 ("ModelTextSets", "Model texts, sources and digital model data", [
  ("CSubTextSet", "SubCktText", "GetSubTextSet", True, [
    ("id", "L"), ("modelType", "L"), ("parentID", "L"), ("modelText", "T"), ("modelName", "T")], {}),
  ("CSubMfr", "[SubCktText_manu]", "GetSubMfrSet", True, [
    ("[id]", "L"), ("[modelText]", "T"), ("[parentID]", "L"), ("[modelType]", "L"), ("[modelName]", "T"),
    ("[Source_pathname]", "T")], {}),
  ("CFileBasedSubcktSet", "[File Based Subcircuit]", "GetFileBasedSubcktSet", True, "FileBasedSubcktFields", {}),
  ("CSourceSet", "[source files]", "GetSourceSet", True, [("id", "L"), ("Filename", "T")], {}),
  ("CSubNameSet", "[subcircuit names]", "GetSubNameSet", True, [
    ("ID", "L"), ("IsSubckt", "B"), ("name", "T")], {}),
  ("CDependencySet", "[Dependency relationships]", "GetDependencySet", True, [
    ("ID", "L"), ("parent", "L"), ("child", "L")], {}),
  ("CModelPropSet", "[Model Properties]", "GetModelPropSet", True, "ModelPropFields", {}),
  ("CDigitalLibrarySet", "[Digital Libraries]", "GetDigitalLibrarySet", True, "DigitalLibraryFields", {}),
  ("CDigModelPinSet", "[DigitalModelPins]", "GetDigModelPinSet", True, [
    ("[ID]", "L"), ("[modelName]", "T"), ("[PinName]", "T"), ("[number]", "I"), ("[Direction]", "Y"),
    ("[IsDynamic]", "B"), ("[IsInverted]", "B"), ("[IsTriState]", "B"), ("[IsOpenCollector]", "B"),
    ("[tphlmax]", "T"), ("[tphlmin]", "T"), ("[tphltyp]", "T"), ("[tplhmax]", "T"), ("[tplhmin]", "T"),
    ("[tplhtyp]", "T")], {}),
  ("CADmodelMapSet", "[AD Model Map]", "GetADmodelMapSet", True, "ADmodelMapFields", {}),
  ("CADmodelNameSet", "[AD model names]", None, False, [
    ("[SimModels.Name]", "T"), ("[SimModels_1.Name]", "T")], {}),
 ]),
 ("PartSets", "Parts, part pins and symbols", [
  ("CParts", "Parts", "GetPartsSet", True, "PartsFields", {}),
  ("CPartPinSet", "[partPins]", "GetPartPinSet", True, "PartPinFields", {}),
  ("CSymbSet", "Symbols", "GetSymbolSet", True, [
    ("[symbol name]", "T"), ("[partID]", "L"), ("[IsIEEE]", "B"), ("[id]", "L"), ("[description]", "T"),
    ("[CategoryID]", "L"), ("[alternate symbol]", "T")], {}),
  ("CPinSet", "Sym_Pins", "GetSymbolPinSet", True, [
    ("groupID", "L"), ("ID", "L"), ("SymbolID", "L"), ("Pointx", "I"), ("Pointy", "I"), ("bFill", "B"),
    ("color", "L"), ("fillColor", "L"), ("thickness", "I"), ("PinName", "T"), ("drawOrder", "I")],
    {"base": "CGraphicSet"}),
  ("CTextSet", "[Text Blocks]", "GetTextBlockSet", True, [
    ("[SymbolID]", "L"), ("[theText]", "T"), ("[useFontInfo]", "B"), ("[rgbColors]", "L"), ("[Point2y]", "I"),
    ("[Point2x]", "I"), ("[Point1y]", "I"), ("[Point1x]", "I"), ("[lfWidth]", "L"), ("[lfWeight]", "L"),
    ("[drawOrder]", "I"), ("[groupID]", "L"), ("[ID]", "L"), ("[iPointSize]", "I"), ("[lfCharSet]", "Y"),
    ("[lfClipPrecision]", "Y"), ("[lfEscapement]", "L"), ("[lfFaceName]", "T"), ("[lfHeight]", "L"),
    ("[lfItalic]", "B"), ("[lfOrientation]", "L"), ("[lfOutPrecision]", "Y"), ("[lfPitchAndFamily]", "Y"),
    ("[lfQuality]", "Y"), ("[lfStrikeOut]", "B"), ("[lfUnderline]", "B"), ("[fixed rotation]", "B")],
    {"base": "CGraphicSet"}),
  ("CGraphObjectSet", "[GraphicObjects]", "GetGraphObjectSet", True, [
    ("[bFill]", "B"), ("[ID]", "L"), ("[SymbolID]", "L"), ("[Point1x]", "I"), ("[Point1y]", "I"),
    ("[Point2x]", "I"), ("[Point2y]", "I"), ("[groupID]", "L"), ("[drawOrder]", "I"), ("[thickness]", "I"),
    ("[color]", "L"), ("[fillColor]", "L"), ("[ShapeType]", "I"), ("[Point3x]", "I"), ("[Point3y]", "I"),
    ("[Point4x]", "I"), ("[Point4y]", "I"), ("[fixed rotation]", "B")], {"base": "CGraphicSet"}),
  ("CGraphicObjectsConditional", "[GraphicObjectsConditional]", "GetGraphicObjectsConditionalSet", True, [
    ("[ID]", "L"), ("[SymbolID]", "L"), ("[Point1x]", "I"), ("[Point1y]", "I"), ("[Point2x]", "I"),
    ("[Point2y]", "I"), ("[groupID]", "L"), ("[drawOrder]", "I"), ("[thickness]", "I"), ("[color]", "L"),
    ("[fillColor]", "L"), ("[bFill]", "B"), ("[ShapeType]", "I"), ("[Point3x]", "I"), ("[Point3y]", "I"),
    ("[Point4x]", "I"), ("[Point4y]", "I"), ("[state cond param]", "T"), ("[state op param]", "T"),
    ("[dig cond pinname]", "T"), ("[dig op pinname]", "T"), ("[condition]", "I"), ("[operation]", "I"),
    ("[op value]", "I"), ("[true fill color]", "L"), ("[false fill color]", "L"), ("[cond value]", "I"),
    ("[true border color]", "L"), ("[false border color]", "L"), ("[visible true]", "B"),
    ("[visible false]", "B"), ("[fixed rotation]", "B")], {"base": "CGraphicSet"}),
  ("CPolSet", "Polygon", "GetPolygonSet", True, [
    ("ID", "L"), ("[Symbol Name]", "T"), ("groupID", "L"), ("drawOrder", "I"), ("thickness", "I"),
    ("firstPointID", "L"), ("bFill", "B"), ("color", "L"), ("fillColor", "L"), ("[state cond param]", "T"),
    ("[state op param]", "T"), ("[dig cond pinname]", "T"), ("[dig op pinname]", "T"), ("[cond value]", "L"),
    ("[condition]", "L"), ("[op value]", "L"), ("[operation]", "L"), ("[false border color]", "L"),
    ("[false fill color]", "L"), ("[true border color]", "L"), ("[true fill color]", "L"),
    ("[visible false]", "B"), ("[visible true]", "B")],
    {"base": "CGraphicSet", "defaults": {"[visible true]": "true"}}),
  ("CPolyPtSet", "PolyPoints", "GetPolyPointSet", True, "PolyPtFields", {"base": "CGraphicSet"}),
  ("CGrpSet", "GraphicGroup", "GetGraphicGroupSet", True, [
    ("[Symbol Name]", "T"), ("[ID]", "L"), ("[groupID]", "L"), ("[drawOrder]", "I")], {"base": "CGraphicSet"}),
  ("CDevicePartMapSet", "[DevicePartMap]", "GetDevicePartMapSet", True, "DevicePartMapFields", {}),
 ]),
 ("PackageSets", "Packages and CAD pin maps", [
  ("CPackageNewSet", "[PackageNew]", "GetPackageSet", True, "PackageNewFields", {}),
  ("CPackageAliasSet", "[PackageAlias]", "GetPackageAliasSet", True, [
    ("[confidence]", "L"), ("[packageID]", "L"), ("[Alias]", "T"), ("[PCB_Language]", "T"),
    ("[remapping_needed]", "B"), ("[ID]", "L")], {}),
  ("CPartPkgMapSet", "[Part_Package_Map]", "GetPartPkgMapSet", True, [
    ("[id]", "L"), ("[PartID]", "L"), ("[PackageID]", "L"), ("[PackageName]", "T"), ("[PartName]", "T"),
    ("[ValueName]", "T")], {}),
  ("CPartPkgPinMapSet", "[Part_Package_Pin_Map]", "GetPartPkgPinMapSet", True, [
    ("[PartPackageID]", "L"), ("[SymbolPinName]", "T"), ("[Group]", "L"), ("[modelPinOrdinal]", "I"),
    ("[PadName]", "T")], {}),
  ("CMapPkgPinsSet", "[Pin_remap]", "GetMapPkgPinsSet", True, "MapPkgPinsFields", {}),
  ("CEaglePartPinMapSet", "[Eagle Pin Map]", "GetEaglePartPinMapSet", True, [
    ("[id]", "L"), ("[eagle part name]", "T"), ("[eagle pin name]", "T"), ("[qv part name]", "T"),
    ("[qv pin name]", "T"), ("[partner_name]", "T"), ("[partner_package]", "T")], {}),
  ("CPackageSet", "[packages]", None, False, [
    ("[Description]", "T"), ("[id]", "L"), ("[nPins]", "I"), ("[PartPerPkg]", "L"), ("[PkgName]", "T")], {}),
  ("CPackagePinSet", "[packagePins]", None, False, [
    ("[id]", "L"), ("[name]", "T"), ("[ordinal]", "L"), ("[parentID]", "L")], {}),
 ]),
 ("CategorySets", "Categories and manufacturers", [
  ("CCategoryName", "categories", "GetCategorySet", True, [
    ("id", "L"), ("name", "T"), ("fullPath", "T"), ("bCategory", "B"), ("bOpen", "B")], {}),
  ("CCategoryRelation", "[category parents]", "GetCategoryRelationSet", True, "CategoryRelationFields", {}),
  ("CCatTreeTop", "[category_tree]", None, True, "CatTreeTopFields", {}),
  ("CCategoryTableSet", "[categoryTable]", None, True, "CategoryTableFields", {}),
  ("CCatFilterSet", "[category_filter]", None, False, [("[Device Name]", "T"), ("[id]", "L")], {}),
  ("CManufacturerSet", "Manufacturer", "GetManufacturerSet", True, "ManufacturerFields", {}),
 ]),
 ("ExchangeSets", "Exchange and conversion tables", [
  ("CEWBpartsSet", "[EWB_parts]", "GetEWBpartsSet", True, [
    ("[ID]", "L"), ("[Component_Name]", "T"), ("[Package_Type]", "T"), ("[Number_of_pins]", "D"),
    ("[Logical_Pinout]", "T"), ("[Physical_Pinout]", "T"), ("[Pin_Group]", "T"), ("[Pin_Type]", "T"),
    ("[Thermal_Resistance_Junction]", "D"), ("[Thermal_Resistance_Case]", "D"), ("[Power_Dissipation]", "D"),
    ("[Derating_Knee_Point]", "D"), ("[Min_Operating_Temp]", "D"), ("[Max_Operating_Temp]", "D"),
    ("[ESD]", "D"), ("[Category]", "T"), ("[Manufacturer]", "T")], {}),
  ("CPartMatchSet", "[EWBpartMatch]", "GetPartMatchSet", True, [
    ("[QV part]", "T"), ("[EWB part]", "T"), ("[ID]", "L")], {}),
  ("CEWBPinMapSet", "[EWB_PackagePinMap]", "GetEWBPinMapSet", True, [
    ("[ID]", "L"), ("[EWB part]", "T"), ("[QV part]", "T"), ("[QV model Pin]", "T"), ("[EWB model Pin]", "T"),
    ("[EWB package Pin]", "T"), ("[EWB package]", "T"), ("[Is Matched]", "B"), ("[Group]", "T"),
    ("[GroupNum]", "I"), ("[PinType]", "T")], {}),
  ("CEWBpkgMapSet", "[EWB_PCB_PACKAGE]", "GetEWBpkgMapSet", True, [
    ("[ID]", "L"), ("[Standard_Package]", "T"), ("[Remap_Pins]", "B"), ("[EWB_Layout]", "T"),
    ("[ORCAD_Layout]", "T"), ("[Pcad_Layout]", "T"), ("[Pads_Layout]", "T"), ("[Protel_Layout]", "T"),
    ("[Tango_Layout]", "T"), ("[Eagle_Layout]", "T")], {}),
  ("CIvexPartMatchSet", "[IvexPartMatch]", "GetIvexPartMatchSet", True, [
    ("[ID]", "L"), ("[IVEX part]", "T"), ("[IVEX library]", "T"), ("[IVEX Package]", "T"), ("[QV part]", "T"),
    ("[QV manufacturer]", "T"), ("[QV Category]", "T"), ("[QV Found]", "B")], {}),
  ("CIvexEWBpartMatchSet", "[IvexEWBPartMatch]", "GetIvexEWBpartMatchSet", True, [
    ("[ID]", "L"), ("[IVEX part]", "T"), ("[IVEX Package]", "T"), ("[QV part]", "T"), ("[EWB part]", "T"),
    ("[EWB package]", "T"), ("[EWB Layout Package]", "T"), ("[match]", "B"), ("[QV Manufacturer]", "T")], {}),
  ("CIvexPackagePinMapSet", "[IVEX_PackagePinMap]", "GetIvexPackagePinMapSet", True, [
    ("[ID]", "L"), ("[IVEX part]", "T"), ("[QV part]", "T"), ("[QV model Pin]", "T"), ("[IVEX model Pin]", "T"),
    ("[IVEX package Pin]", "T"), ("[IVEX package]", "T"), ("[Is Matched]", "B"), ("[GroupNum]", "I"),
    ("[Group]", "T"), ("[PinType]", "T")], {}),
  ("CIvexAliasSet", "[IVEX_ALIASES]", "GetIvexAliasSet", True, [("[PART]", "T"), ("[ALIAS]", "T")], {}),
  ("CNewPartSourceSet", "[NewPartSource]", "GetNewPartSourceSet", True, [
    ("[ID]", "L"), ("[Pkg Pin]", "I"), ("[Package]", "T"), ("[Group]", "T"), ("[PinType]", "T"),
    ("[QV manufacturer]", "T"), ("[new part]", "T"), ("[old part]", "T"), ("[Part Pin]", "T"),
    ("[Symbol Name]", "T"), ("[Symbol Pin]", "T"), ("[Model Pin]", "T")], {}),
  ("CMatchParts", "[matchParts]", "GetMatchPartsSet", True, [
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
CSubMfr CSymbSet CPinSet CTextSet CPolSet CPolyPtSet CGrpSet CGraphObjectSet""".split()

CTYPE = {"L": "std::int64_t", "I": "int", "B": "bool", "D": "double", "Y": "std::uint8_t",
         "DT": "platform::db::DateTime", "T": "std::string"}
DFX = {"L": "Long", "I": "Int", "B": "Bool", "D": "Double", "Y": "Byte", "DT": "Date", "T": "Text"}
ZERO = {"L": "0", "I": "0", "B": "false", "D": "0", "Y": "0", "DT": None, "T": None}


def member(col):
  bare = col.strip("[]")
  return "m_" + re.sub(r"[^A-Za-z0-9_]", "_", bare)


HEADER_NOTE = ("// Generated by common/partsdb/tools/gen_recordsets.py from the column lists; do not edit\n"
               "// by hand.\n")


def gen_shared(h, c, cls, sql, base, fields):
  h.append(f"// {sql}: the columns of {fields}.")
  h.append(f"class {cls} : public {base}, public {fields} {{")
  h.append(" public:")
  h.append(f"  static constexpr int kColumnCount = {fields}::kColumnCount;")
  h.append(f"  explicit {cls}(platform::db::Database* db = nullptr);")
  h.append("  std::string GetDefaultSQL() const override;")
  h.append("  void DoFieldExchange(platform::db::FieldExchange& fx) override;")
  h.append("  void SetDefaultMembers();")
  h.append("};")
  h.append("")
  c.append(f"{cls}::{cls}(platform::db::Database* db) : {base}(db) {{ SetDefaultMembers(); }}")
  c.append("")
  c.append(f"void {cls}::SetDefaultMembers() {{ ResetFields(); }}")
  c.append("")
  c.append(f'std::string {cls}::GetDefaultSQL() const {{ return "{sql}"; }}')
  c.append("")
  c.append(f"void {cls}::DoFieldExchange(platform::db::FieldExchange& fx) {{ ExchangeFields(fx); }}")
  c.append("")


def gen_kettrin(files):
  classes = {}
  for area, title, items in AREAS:
    h = ["#pragma once", "// Record sets: " + title.lower() + ".", HEADER_NOTE.rstrip(),
         "#include <cstdint>", "#include <string>", "", '#include "kettrin/RecordSetBase.h"', "",
         "namespace kettrin {", ""]
    shared = sorted({FIELDS_HEADER[cols] for _, _, _, _, cols, _ in items if isinstance(cols, str)})
    if shared:
      h[h.index('#include "kettrin/RecordSetBase.h"'):h.index('#include "kettrin/RecordSetBase.h"')] = [
          f'#include "common/{header}.h"' for header in shared]
    c = [HEADER_NOTE.rstrip(), '#include "kettrin/' + area + '.h"', "", "namespace kettrin {", ""]
    for cls, sql, acc, held, cols, extra in items:
      classes[cls] = (cls, sql, acc, held)
      base = extra.get("base", "CRecordSetBase")
      if isinstance(cols, str):
        gen_shared(h, c, cls, sql, base, "common::" + cols)
        continue
      defaults = extra.get("defaults", {})
      params = extra.get("params", [])
      h.append(f"// {sql}: {len(cols)} columns" + (" and a parameter" if params else "") + ".")
      h.append(f"class {cls} : public {base} {{")
      h.append(" public:")
      h.append(f"  static constexpr int kColumnCount = {len(cols)};")
      h.append(f"  explicit {cls}(platform::db::Database* db = nullptr);")
      h.append("  std::string GetDefaultSQL() const override;")
      h.append("  void DoFieldExchange(platform::db::FieldExchange& fx) override;")
      h.append("  void SetDefaultMembers();")
      h.append("")
      for col, t in cols:
        h.append(f"  {CTYPE[t]} {member(col)}{{}};")
      for p, d in params:
        h.append(f"  std::int64_t m_{p} = {d};  // query parameter")
      h.append("};")
      h.append("")
      c.append(f"{cls}::{cls}(platform::db::Database* db) : {base}(db) {{ SetDefaultMembers(); }}")
      c.append("")
      c.append(f"void {cls}::SetDefaultMembers() {{")
      for col, t in cols:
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
      for col, t in cols:
        c.append(f'  fx.{DFX[t]}("{col}", {member(col)});')
      for p, d in params:
        c.append(f'  fx.LongParam("{p}", m_{p});')
      c.append("}")
      c.append("")
    h.append("}  // namespace kettrin")
    c.append("}  // namespace kettrin")
    files[f"{KETTRIN}/include/kettrin/{area}.h"] = "\n".join(h) + "\n"
    files[f"{KETTRIN}/src/{area}.cpp"] = "\n".join(c) + "\n"

  held = [classes[n] for n in HELD_ORDER]
  assert len(held) == 54, len(held)
  h = ["#pragma once", "// The record sets the library editor's application holds: one instance of each,",
       "// attached together to the open parts database.", HEADER_NOTE.rstrip(), "#include <vector>", ""]
  for area, _, _ in AREAS:
    h.append(f'#include "kettrin/{area}.h"')
  h += ["", "namespace kettrin {", "", "class CPartsRecordSets {", " public:",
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
  h += ["};", "", "}  // namespace kettrin"]
  files[f"{KETTRIN}/include/kettrin/PartsRecordSets.h"] = "\n".join(h) + "\n"
  c = [HEADER_NOTE.rstrip(), '#include "kettrin/PartsRecordSets.h"', "", "namespace kettrin {", "",
       "std::vector<CRecordSetBase*> CPartsRecordSets::All() {", "  return {"]
  for cls, _, _, _ in held:
    c.append(f"      &m_{cls},")
  c += ["  };", "}", "", "void CPartsRecordSets::AttachDatabase(platform::db::Database* db) {",
        "  for (CRecordSetBase* rs : All()) {", "    rs->Close();", "    rs->SetDatabase(db);", "  }", "}", "",
        "}  // namespace kettrin"]
  files[f"{KETTRIN}/src/PartsRecordSets.cpp"] = "\n".join(c) + "\n"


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


# ---- the schematic control

# (class, default SQL, base, columns, extra), in the order of the control's header. Columns:
# a list of (column, type); the name of a common field struct the class inherits; or
# ("PartsCoreFields", list): the 17 core columns of Parts, then the list. Extra: "methods",
# declarations after the record-set overrides; "ctor", statements of the constructor;
# "members", declarations before the column members; "if_switch", the last column, bound only
# while the set's copy of the library-name switch is on.
SKEMORA_SETS = [
  ("CParts", "Parts", "CPartsRecordset", "PartsFields", {}),
  ("CSimModSet", "SimModels", "CPartsRecordset", "SimModFields", {}),
  ("CPrimModSet", "PrimSimModels", "CPartsRecordset", "PrimModFields", {}),
  ("CPackageNewSet", "[PackageNew]", "CPartsRecordset", "PackageNewFields", {}),
  ("CPackageAliasSet", "[PackageAlias]", "CPartsRecordset", [
    ("[packageID]", "L"), ("[Alias]", "T"), ("[PCB_Language]", "T"),
    ("[remapping_needed]", "B"), ("[ID]", "L"), ("[confidence]", "L")], {}),
  ("CManufacturerSet", "Manufacturer", "CPartsRecordset", "ManufacturerFields", {}),
  ("CSymbSet", "Symbols", "CPartsRecordset", [
    ("[symbol name]", "T"), ("[CategoryID]", "L"), ("[description]", "T"), ("[id]", "L"),
    ("[IsIEEE]", "B"), ("[partID]", "L"), ("[alternate symbol]", "T")], {"methods": """\
// Seeks the row through the index "symbol name"; the set stays open on it.
bool SeekByName(const std::string& symbolName);"""}),
  ("CPinSet", "Sym_Pins", "CGraphicSet", [
    ("groupID", "I"), ("ID", "L"), ("SymbolID", "L"), ("Pointx", "I"), ("Pointy", "I"),
    ("bFill", "B"), ("color", "L"), ("fillColor", "L"), ("thickness", "I"), ("PinName", "T"),
    ("drawOrder", "I")], {"methods": """\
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
void RestorePins(CSymbolTemplate& symbol, std::int64_t symbolID);"""}),
  ("CTextSet", "[Text Blocks]", "CGraphicSet", [
    ("[SymbolID]", "L"), ("[theText]", "T"), ("[useFontInfo]", "B"), ("[rgbColors]", "L"),
    ("[Point2y]", "I"), ("[Point2x]", "I"), ("[Point1y]", "I"), ("[Point1x]", "I"),
    ("[lfWidth]", "L"), ("[lfWeight]", "L"), ("[drawOrder]", "I"), ("[groupID]", "I"),
    ("[ID]", "L"), ("[iPointSize]", "I"), ("[lfCharSet]", "Y"), ("[lfClipPrecision]", "Y"),
    ("[lfEscapement]", "L"), ("[lfFaceName]", "T"), ("[lfHeight]", "L"), ("[lfItalic]", "B"),
    ("[lfOrientation]", "L"), ("[lfOutPrecision]", "Y"), ("[lfPitchAndFamily]", "Y"),
    ("[lfQuality]", "Y"), ("[lfStrikeOut]", "B"), ("[lfUnderline]", "B"),
    ("[fixed rotation]", "B")], {"methods": """\
// Adds a text field per stored row of the symbol; the set is left open.
void RestoreTexts(CSymbolTemplate& symbol, std::int64_t symbolID);
// Deletes the symbol's text rows, as one transaction; a failure shows
// "exception in CTextSet::OnDelete" and keeps them all.
void OnDelete(std::int64_t symbolID);"""}),
  ("CGraphObjectSet", "[GraphicObjects]", "CGraphicSet", [
    ("[bFill]", "B"), ("[ID]", "L"), ("[SymbolID]", "L"), ("[Point1x]", "I"),
    ("[Point1y]", "I"), ("[Point2x]", "I"), ("[Point2y]", "I"), ("[groupID]", "I"),
    ("[drawOrder]", "I"), ("[thickness]", "I"), ("[color]", "L"), ("[fillColor]", "L"),
    ("[ShapeType]", "I"), ("[Point3x]", "I"), ("[Point3y]", "I"), ("[Point4x]", "I"),
    ("[Point4y]", "I"), ("[fixed rotation]", "B")], {"methods": """\
// Adds a line, rectangle, ellipse or arc per stored row of the symbol (other shape codes
// are skipped).
void RestoreGraphics(CSymbolTemplate& symbol, std::int64_t symbolID);"""}),
  ("CGraphicObjectsConditional", "[GraphicObjectsConditional]", "CGraphicSet", [
    ("[ID]", "L"), ("[SymbolID]", "L"), ("[Point1x]", "I"), ("[Point1y]", "I"),
    ("[Point2x]", "I"), ("[Point2y]", "I"), ("[groupID]", "I"), ("[drawOrder]", "I"),
    ("[thickness]", "I"), ("[color]", "L"), ("[fillColor]", "L"), ("[bFill]", "B"),
    ("[ShapeType]", "I"), ("[Point3x]", "I"), ("[Point3y]", "I"), ("[Point4x]", "I"),
    ("[Point4y]", "I"), ("[condition]", "I"), ("[operation]", "I"), ("[op value]", "I"),
    ("[state cond param]", "T"), ("[state op param]", "T"), ("[dig cond pinname]", "T"),
    ("[dig op pinname]", "T"), ("[true fill color]", "L"), ("[false fill color]", "L"),
    ("[cond value]", "I"), ("[true border color]", "L"), ("[false border color]", "L"),
    ("[visible true]", "B"), ("[visible false]", "B"), ("[fixed rotation]", "B")], {"methods": """\
// As CGraphObjectSet::RestoreGraphics, with the conditions; the set is left open.
void RestoreGraphics(CSymbolTemplate& symbol, std::int64_t symbolID);"""}),
  ("CPolySet", "Polygon", "CGraphicSet", [
    ("ID", "L"), ("[Symbol Name]", "T"), ("groupID", "I"), ("drawOrder", "I"),
    ("thickness", "I"), ("firstPointID", "L"), ("bFill", "B"), ("color", "L"),
    ("fillColor", "L"), ("[cond value]", "L"), ("[condition]", "L"), ("[op value]", "L"),
    ("[operation]", "L"), ("[state cond param]", "T"), ("[state op param]", "T"),
    ("[dig cond pinname]", "T"), ("[dig op pinname]", "T"), ("[false border color]", "L"),
    ("[false fill color]", "L"), ("[true border color]", "L"), ("[true fill color]", "L"),
    ("[visible false]", "B"), ("[visible true]", "B")], {"methods": """\
// Adds a polygon with its points per stored row of the symbol. points: the PolyPoints
// set, null for the shared one.
void RestorePolygons(CSymbolTemplate& symbol, const std::string& symbolName, CPolyPtSet* points = nullptr);
// Deletes the symbol's polygons and their points, as one transaction; failures are
// passed on with nothing deleted. points: the PolyPoints set, null for the shared one.
void DeleteBySymbolName(const std::string& symbolName, CPolyPtSet* points = nullptr);""", "ctor": ["m_visible_true = true;"]}),
  ("CPolyPtSet", "PolyPoints", "CGraphicSet", "PolyPtFields", {"methods": """\
// Appends the stored points of polygon row polyID to the polygon, in index order, each
// referring to the polygon's index in its template.
void RestorePts(TPolygon& polygon, std::int64_t polyID, int polygonIndex);
// Deletes the points of a polygon, as one transaction; failures are passed on.
void DeleteByPolyID(std::int64_t polyID);"""}),
  ("CCategoryName", "categories", "CPartsRecordset", [
    ("id", "L"), ("name", "T"), ("bCategory", "B"), ("bOpen", "B")], {}),
  ("CCategoryRelation", "[category parents]", "CPartsRecordset", "CategoryRelationFields", {}),
  ("CCatTreeTop", "[category_tree]", "CPartsRecordset", "CatTreeTopFields", {}),
  ("CCategoryTableSet", "[categoryTable]", "CPartsRecordset", "CategoryTableFields", {}),
  ("CEaglePartPinMapSet", "[Eagle Pin Map]", "CPartsRecordset", [
    ("[ID]", "L"), ("[eagle part name]", "T"), ("[eagle pin name]", "T"),
    ("[qv part name]", "T"), ("[qv pin name]", "T"), ("[partner_name]", "T"),
    ("[partner_package]", "T")], {}),
  ("CMapPkgPinsSet", "[Pin_remap]", "CPartsRecordset", "MapPkgPinsFields", {}),
  ("CGrpSet", "GraphicGroup", "CGraphicSet", [
    ("[Symbol Name]", "T"), ("[ID]", "L"), ("[groupID]", "I"), ("[drawOrder]", "I")], {"methods": """\
// Adds a group per stored row of the symbol.
void RestoreGroups(CSymbolTemplate& symbol, const std::string& symbolName);
// Deletes the symbol's group rows, as one transaction; a failure shows
// "exception in CSymbolSelectDlg::OnDelete" and keeps them all.
void DeleteBySymbolName(const std::string& symbolName);"""}),
  ("CDevicePartMapSet", "[DevicePartMap]", "CPartsRecordset", "DevicePartMapFields", {}),
  ("CADmodelMapSet", "[AD Model Map]", "CPartsRecordset", "ADmodelMapFields", {}),
  ("CDigitalLibrarySet", "[Digital Libraries]", "CPartsRecordset", "DigitalLibraryFields", {}),
  ("CSpiceModSet", "SpiceModel", "CPartsRecordset", "SpiceModFields", {}),
  ("CPins", "Pins", "CPartsRecordset", "PinsFields", {}),
  ("CParmValueSet", "ParamValues2", "CPartsRecordset", "ParmValueFields", {}),
  ("CParmDefnSet", "ParamDefn", "CPartsRecordset", "ParmDefnFields", {}),
  ("CParamSubSet", "[ParamSubModels]", "CPartsRecordset", "ParamSubFields", {}),
  ("CParamSubDefnSet", "[Param Sub Defn]", "CPartsRecordset", "ParamSubDefnFields", {}),
  ("CPartPinSet", "[partPins]", "CPartsRecordset", "PartPinFields", {}),
  ("CTechModelTypeSet", "[Spice model defn]", "CPartsRecordset", [
    ("[Parent Model Name]", "T"), ("[id]", "L"), ("[name]", "T"), ("[modelID]", "I"),
    ("[description]", "T"), ("[identifiers]", "T"), ("[level]", "I")], {}),
  ("CSubTextSet", "SubCktText", "CPartsRecordset", [
    ("id", "L"), ("modelText", "T"), ("parentID", "L"), ("modelType", "L"), ("modelName", "T"),
    ("Source_pathname", "T")], {"ctor": ["m_modelText.reserve(32767);"]}),
  ("CDevModelTypeSet", "[Spice device defn]", "CPartsRecordset", "DevModelTypeFields", {}),
  ("CModelPropSet", "[Model Properties]", "CPartsRecordset", "ModelPropFields", {}),
  ("CFileBasedSubcktSet", "[File Based Subcircuit]", "CPartsRecordset", "FileBasedSubcktFields", {}),
  ("CDigModelPinSet", "[DigitalModelPins]", "CPartsRecordset", [
    ("[ID]", "L"), ("[modelName]", "T"), ("[PinName]", "T"), ("[number]", "I"),
    ("[IsDynamic]", "B"), ("[IsTriState]", "B"), ("[IsInverted]", "B"),
    ("[IsOpenCollector]", "B"), ("[Direction]", "Y"), ("[tphlmax]", "T"), ("[tphlmin]", "T"),
    ("[tphltyp]", "T"), ("[tplhmax]", "T"), ("[tplhmin]", "T"), ("[tplhtyp]", "T")], {}),
  ("CDataTableSet", "[DataTable]", "CPartsRecordset", "DataTableFields", {}),
  ("CPartsWithModelClass", "[Parts With ModelClass]", "CPartsRecordset", ("PartsCoreFields", [
    ("[Internal Type]", "I"), ("[library Name]", "T"), ("[IsNotDevice]", "B")]), {}),
  ("CADpartsPureDigital", "[AD Parts pure Digital]", "CPartsRecordset", ("PartsCoreFields", [
    ("[Internal Type]", "I"), ("[Analog ID]", "L"), ("[library Name]", "T")]), {"ctor": ["m_bindLibraryName = GetLibraryNameSwitch();"], "members": """\
// The library-name switch as it was when the set was made.
bool m_bindLibraryName = false;""", "if_switch": "[library Name]"}),
  ("CADpartsAnalog", "[AD Parts Analog]", "CPartsRecordset", ("PartsCoreFields", [
    ("[Internal Type]", "I"), ("[Digital ID]", "L"), ("[library Name]", "T")]), {"ctor": ["m_bindLibraryName = GetLibraryNameSwitch();"], "members": """\
// The library-name switch as it was when the set was made.
bool m_bindLibraryName = false;""", "if_switch": "[library Name]"}),
]

SKEMORA_HEADER_TOP = """#pragma once
// The record sets of the parts database that the schematic control reads and writes: one
// class per table or stored query, binding the columns it uses in a fixed exchange order.
// Every id and every link between rows is a 64-bit Long; 16-bit ("short") columns bind to
// int members, so values written back are never cut to 16 bits.
// A table the library editor binds alike takes its members and bindings from the common field
// struct the class inherits; the others keep their own lists, which differ from the editor's.
""" + HEADER_NOTE + """#include <cstdint>
#include <string>
#include <vector>

#include "common/CategoryFields.h"
#include "common/ModelTextFields.h"
#include "common/PackageFields.h"
#include "common/PartsFields.h"
#include "common/SimModelFields.h"
#include "skemora/PartsRecordsetBase.h"

namespace skemora {

class CPolyPtSet;
class CPin;
class CSymbolTemplate;
class TPolygon;
"""


def gen_skemora(files):
  h = [SKEMORA_HEADER_TOP]
  c = [HEADER_NOTE.rstrip(), '#include "skemora/PartsRecordSets.h"', "", "namespace skemora {", ""]
  for cls, sql, base, cols, extra in SKEMORA_SETS:
    fields, own, call = None, [], None
    if isinstance(cols, str):
      fields, call = cols, "ExchangeFields(fx);"
      note = f"the columns of common::{fields}"
    elif isinstance(cols, tuple):
      fields, own = cols
      call = "ExchangeCoreFields(fx);"
      note = f"the 17 columns of common::{fields}, then {len(own)}"
      if "if_switch" in extra:
        note += f", the last ({extra['if_switch']}) only while the set's copy of the switch is on"
    else:
      own = cols
      note = f"{len(own)} columns"
    inherits = f"public {base}" + (f", public common::{fields}" if fields else "")
    h += ["// " + line for line in textwrap.wrap(f"{sql}: {note}.", 97)]
    h.append(f"class {cls} : {inherits} {{")
    h.append(" public:")
    h.append(f"  explicit {cls}(platform::db::Database* db = nullptr);")
    h.append("  const char* GetClassName() const override;")
    h.append("  std::string GetDefaultSQL() const override;")
    h.append("  void DoFieldExchange(platform::db::FieldExchange& fx) override;")
    for line in extra.get("methods", "").splitlines():
      h.append("  " + line if line else "")
    if own:
      h.append("")
      for line in extra.get("members", "").splitlines():
        h.append("  " + line)
      for col, t in own:
        h.append(f"  {CTYPE[t]} {member(col)}{{}};")
    h.append("};")
    h.append("")

    ctor = extra.get("ctor", [])
    if ctor:
      c.append(f"{cls}::{cls}(platform::db::Database* db) : {base}(db) {{")
      c += ["  " + line for line in ctor]
      c.append("}")
    else:
      c.append(f"{cls}::{cls}(platform::db::Database* db) : {base}(db) {{}}")
    c.append("")
    c.append(f'const char* {cls}::GetClassName() const {{ return "{cls}"; }}')
    c.append("")
    c.append(f'std::string {cls}::GetDefaultSQL() const {{ return "{sql}"; }}')
    c.append("")
    c.append(f"void {cls}::DoFieldExchange(platform::db::FieldExchange& fx) {{")
    if call:
      c.append("  " + call)
    for col, t in own:
      guard = "if (m_bindLibraryName) " if col == extra.get("if_switch") else ""
      c.append(f'  {guard}fx.{DFX[t]}("{col}", {member(col)});')
    c.append("}")
    c.append("")
  h.append("}  // namespace skemora")
  c.append("}  // namespace skemora")
  files[f"{SKEMORA}/include/skemora/PartsRecordSets.h"] = "\n".join(h) + "\n"
  files[f"{SKEMORA}/src/PartsRecordSets.cpp"] = "\n".join(c) + "\n"


def generate():
  files = {}
  gen_common(files)
  gen_kettrin(files)
  gen_skemora(files)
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
