#!/usr/bin/env python3
"""Writes the record-set classes of the library editor from their column lists.

Run from this folder: python3 tools/gen_recordsets.py. The output is committed; edit the
lists here and run again rather than editing the generated files.
"""
import re

# The column lists the schematic control binds alike live once, as field structs in
# common/partsdb (common/<header>.h, namespace common); a class whose list is the name of
# such a struct inherits it and binds through it. Edit those structs, not a copy here.
SHARED_HEADERS = {
 "CategoryFields": ["CategoryRelationFields", "CatTreeTopFields", "CategoryTableFields",
   "ManufacturerFields"],
 "ModelTextFields": ["FileBasedSubcktFields", "ModelPropFields", "DigitalLibraryFields",
   "ADmodelMapFields"],
 "PackageFields": ["PackageNewFields", "MapPkgPinsFields"],
 "PartsFields": ["PartsFields", "PartPinFields", "DevicePartMapFields", "PolyPtFields"],
 "SimModelFields": ["SimModFields", "PrimModFields", "SpiceModFields", "ParmValueFields",
   "ParmDefnFields", "DevModelTypeFields", "ParamSubDefnFields", "ParamSubFields",
   "DataTableFields", "PinsFields"],
}
FIELDS_HEADER = {name: header for header, names in SHARED_HEADERS.items() for name in names}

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


HEADER_NOTE = "// Generated by tools/gen_recordsets.py from the column lists; do not edit by hand.\n"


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


def gen():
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
    open(f"include/kettrin/{area}.h", "w").write("\n".join(h) + "\n")
    open(f"src/{area}.cpp", "w").write("\n".join(c) + "\n")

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
  open("include/kettrin/PartsRecordSets.h", "w").write("\n".join(h) + "\n")
  c = [HEADER_NOTE.rstrip(), '#include "kettrin/PartsRecordSets.h"', "", "namespace kettrin {", "",
       "std::vector<CRecordSetBase*> CPartsRecordSets::All() {", "  return {"]
  for cls, _, _, _ in held:
    c.append(f"      &m_{cls},")
  c += ["  };", "}", "", "void CPartsRecordSets::AttachDatabase(platform::db::Database* db) {",
        "  for (CRecordSetBase* rs : All()) {", "    rs->Close();", "    rs->SetDatabase(db);", "  }", "}", "",
        "}  // namespace kettrin"]
  open("src/PartsRecordSets.cpp", "w").write("\n".join(c) + "\n")


gen()
