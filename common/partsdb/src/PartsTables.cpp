// The tables of the parts database. Column order is the order of each table's record-set
// column list; columns that only the schematic control or the main program read come last.
#include <array>

#include "common/PartsSchema.h"

namespace common {

namespace {

using FT = platform::db::FieldType;

// These helpers fill PartsColumn by position: name, field type, text size, default, flags. Key
// alone sets a flag, on the Long column that identifies a row. No column list below uses it more
// than once. Five lists do without it (category links, part pins, package pin map, pin remap and
// IVEX aliases), so their rows have no single identifying column. A change to the member order of
// PartsColumn has to be followed in each helper.
constexpr PartsColumn Key(const char* n) { return {n, FT::Long, 0, nullptr, kColumnKey}; }
// The default is passed as text even for a numeric column; a null pointer means that none is
// stated.
constexpr PartsColumn Lng(const char* n, const char* d = nullptr) { return {n, FT::Long, 0, d, 0}; }
// Int("digital Class", "-1") yields type Integer, size 0, default "-1" and no flags. Integer and
// Long are separate field types, so a column that holds another table's key must be built with
// Lng, the type that Key uses.
constexpr PartsColumn Int(const char* n, const char* d = nullptr) {
  return {n, FT::Integer, 0, d, 0};
}
constexpr PartsColumn Byt(const char* n) { return {n, FT::Byte, 0, nullptr, 0}; }
// A true default is written "1", as [visible true] of the polygon table does.
constexpr PartsColumn Bool(const char* n, const char* d = nullptr) {
  return {n, FT::Boolean, 0, d, 0};
}
constexpr PartsColumn Dbl(const char* n) { return {n, FT::Double, 0, nullptr, 0}; }
constexpr PartsColumn Date(const char* n) { return {n, FT::DateTime, 0, nullptr, 0}; }
// The size is the declared length of the column. Txt("description") is the same as
// Txt("description", 255). Text that may be longer, such as a model's source, goes into a Memo
// column, which is declared without a size.
constexpr PartsColumn Txt(const char* n, int size = 255) { return {n, FT::Text, size, nullptr, 0}; }
constexpr PartsColumn Memo(const char* n) { return {n, FT::Memo, 0, nullptr, 0}; }

// ---- simulation models and parameters

constexpr PartsColumn kSimModels[] = {Int("digital Class", "-1"),
                                      Txt("EDIF name"),
                                      Txt("library class", 50),
                                      Lng("CategoryID"),
                                      Txt("Description", 100),
                                      Key("id"),
                                      Lng("gutsID"),
                                      Int("Internal Type"),
                                      Txt("Keywords", 50),
                                      Lng("ManufacturerID"),
                                      Txt("Name", 50),
                                      Lng("SourceID"),
                                      Date("Revision Date"),
                                      Txt("library Name", 50)};
// An index entry gives the index name, the column and whether values must be unique. Uniqueness of
// Name matters beyond this table: the computed index of DigitalModelPins finds a model's id by its
// Name and relies on at most one match.
constexpr PartsIndex kSimModelsIx[] = {{"id", "id", true}, {"Name", "Name", true}};

// These rows hold no name of their own. The computed index "Name" reaches it through parentID,
// which holds the id of a SimModels row.
constexpr PartsColumn kPrimSimModels[] = {Key("id"), Lng("Model Type"), Txt("Model Type2", 5),
                                          Lng("parentID"), Lng("SpiceModelID")};
// parentID is not unique, so the schema lets one simulation model own several rows here.
constexpr PartsIndex kPrimSimModelsIx[] = {{"id", "id", true}, {"parentID", "parentID", false}};

constexpr PartsColumn kSpiceModel[] = {
    Lng("CategoryID"),       Lng("deviceClassID"), Key("id"),
    Lng("modelClassID"),     Txt("modelName", 50), Lng("sourceID"),
    Txt("Description", 100), Lng("ModelType2ID"),  Lng("ModelTypeID"),
    Lng("ManufacturerID"),   Date("Revision Date")};
// modelName is unique on its own, not together with ManufacturerID, so two manufacturers' models
// of the same name cannot both be stored.
constexpr PartsIndex kSpiceModelIx[] = {{"id", "id", true}, {"modelName", "modelName", true}};

// A row has room for its value in three forms: floatVal, stringVal and intVal. The schema does not
// tie valueType to the column that is filled, so code that writes a row has to keep them in step.
constexpr PartsColumn kParamValues2[] = {Bool("bGiven"),   Bool("bSpecified"), Dbl("floatVal"),
                                         Key("id"),        Int("model_type"),  Int("modelClass"),
                                         Lng("ownerID"),   Lng("paramID"),     Txt("stringVal"),
                                         Int("valueType"), Lng("intVal"),      Int("arrayIndex")};
// Neither ownerID nor its combination with paramID and arrayIndex is unique. Code that wants one
// value per parameter must look for an existing row before it adds another.
constexpr PartsIndex kParamValues2Ix[] = {{"id", "id", true}, {"ownerID", "ownerID", false}};

// ID and ParamID are different columns: ID is the row's key, while ParamID is a plain Long that
// may repeat. Typical and default values are text, so a numeric one has to be converted when read.
constexpr PartsColumn kParamDefn[] = {
    Lng("Model ID"),    Txt("typ value", 50),  Txt("default value", 50), Txt("Description", 120),
    Key("ID"),          Txt("Model Type", 50), Txt("Name", 50),          Txt("units", 10),
    Lng("Type"),        Int("arrayIndex"),     Bool("isInput"),          Bool("isOutput"),
    Bool("isRequired"), Lng("ParamID")};
// Index names need not match column names: the index "PrimaryKey" covers the column ID. Code that
// picks an index by name must use the first string, not the second.
constexpr PartsIndex kParamDefnIx[] = {{"PrimaryKey", "ID", true}, {"Model ID", "Model ID", false}};

constexpr PartsColumn kSpiceModelDefn[] = {
    Txt("Parent Model Name", 50), Key("id"),   Txt("name", 50), Lng("modelID"), Txt("description"),
    Txt("identifiers", 50),       Int("level")};
constexpr PartsIndex kSpiceModelDefnIx[] = {{"id", "id", true}, {"name", "name", true}};

constexpr PartsColumn kSpiceDeviceDefn[] = {Key("id"), Txt("name", 50), Txt("description")};
// Shared by the tables whose only index is on their key. It fits only column lists that contain a
// column named "id", because the entry refers to the column by name.
constexpr PartsIndex kIdIx[] = {{"id", "id", true}};
// The counterpart of kIdIx for tables whose key is spelled "ID". Here the index name is
// "PrimaryKey", so the two arrays are not interchangeable for code that selects an index by name.
constexpr PartsIndex kPrimaryKeyIx[] = {{"PrimaryKey", "ID", true}};

// modelText is a Memo because a subcircuit's text can outgrow a Text column.
constexpr PartsColumn kParamSubDefn[] = {Key("id"), Txt("name", 50), Txt("description"),
                                         Memo("modelText")};
constexpr PartsIndex kParamSubDefnIx[] = {{"id", "id", true}, {"name", "name", true}};

// As with PrimSimModels, the name of a row comes from the SimModels row that parentID points to,
// through a computed index.
constexpr PartsColumn kParamSubModels[] = {Key("id"), Lng("parentID"), Txt("Model Type", 50)};
// Shared by ParamSubModels, Pins and packagePins. An index added here is added to all three, so
// each of their column lists must contain the column it names.
constexpr PartsIndex kParentIdIx[] = {{"id", "id", true}, {"parentID", "parentID", false}};

// [order] is an SQL keyword and [use above] contains a space, so hand-written SQL has to quote
// these names, as the queries below do with theirs.
constexpr PartsColumn kDataTable[] = {Key("ID"),         Memo("data_text"), Dbl("above"),
                                      Dbl("below"),      Int("order"),      Bool("use above"),
                                      Bool("use below"), Lng("ParentID"),   Txt("title")};
constexpr PartsIndex kDataTableIx[] = {{"PrimaryKey", "ID", true}, {"ParentID", "ParentID", false}};

// [group] is an SQL keyword and needs quoting. The pin's number and its position are separate
// columns, num and ord, and neither is declared unique within a parent.
constexpr PartsColumn kPins[] = {Key("id"),        Txt("name", 50),   Lng("num"),     Int("ord"),
                                 Lng("parentID"),  Bool("active"),    Int("group"),   Int("class"),
                                 Int("direction"), Bool("beginPair"), Bool("endPair")};

// The table is called SIMMODEL, which differs from SimModels by the final "s" as well as by case;
// mixing them up reaches a different table. Its index list covers only id, so a search by ownerID
// gets no help from an index declared here.
constexpr PartsColumn kSimModelPins[] = {Key("id"), Txt("name", 50), Lng("number"), Int("ordinal"),
                                         Lng("ownerID")};

constexpr PartsColumn kTransients[] = {
    Key("id"),           Txt("transientName", 50), Lng("sourceID"),
    Lng("modelClassID"), Lng("deviceClassID"),     Lng("CategoryID")};

// ---- model texts, sources and digital model data

constexpr PartsColumn kSubCktText[] = {
    Key("id"),         Lng("modelType"),     Lng("parentID"),
    Memo("modelText"), Txt("modelName", 50), Txt("Source_pathname")};
// modelName may repeat, so a name alone can match several texts. Use id for one particular row or
// parentID for the texts of one owner.
constexpr PartsIndex kSubCktTextIx[] = {
    {"id", "id", true}, {"modelName", "modelName", false}, {"parentID", "parentID", false}};

// The columns are those of SubCktText in a different order: modelText is second and modelType
// fourth here, the reverse of that table. Copy rows between the two by column name, not by
// position.
constexpr PartsColumn kSubCktTextManu[] = {
    Key("id"),        Memo("modelText"),    Lng("parentID"),
    Lng("modelType"), Txt("modelName", 50), Txt("Source_pathname")};
// Unlike SubCktText, this table declares no index on parentID.
constexpr PartsIndex kSubCktTextManuIx[] = {{"id", "id", true}, {"modelName", "modelName", false}};

// The row keeps the contents of the file as well as its path, which lets the subcircuit be read
// from the database without opening that path.
constexpr PartsColumn kFileBasedSubckt[] = {Txt("PathName"), Memo("File Contents"), Key("id"),
                                            Txt("Name", 50), Lng("parentID")};
constexpr PartsIndex kFileBasedSubcktIx[] = {
    {"id", "id", true}, {"Name", "Name", false}, {"parentID", "parentID", false}};

constexpr PartsColumn kSourceFiles[] = {Key("id"), Txt("Filename")};
// Filename is indexed for lookup but not unique. Code that wants one row per file has to search
// before it inserts.
constexpr PartsIndex kSourceFilesIx[] = {{"Filename", "Filename", false}, {"id", "id", true}};

constexpr PartsColumn kSubcircuitNames[] = {Key("ID"), Bool("IsSubckt"), Txt("name", 50)};
constexpr PartsIndex kSubcircuitNamesIx[] = {{"PrimaryKey", "ID", true}, {"name", "name", false}};

// Each row is one parent-to-child link. The schema does not rule out the same pair twice, or a
// chain that leads back to its start, so code that follows links must allow for both.
constexpr PartsColumn kDependency[] = {Key("ID"), Lng("parent"), Lng("child")};
// Only the parent side is indexed: listing the children of a parent can use the index, while
// finding the parents of a child cannot.
constexpr PartsIndex kDependencyIx[] = {{"PrimaryKey", "ID", true}, {"parent", "parent", false}};

constexpr PartsColumn kModelProperties[] = {Key("ID"), Txt("ModelName", 50), Txt("Name", 50),
                                            Txt("Value")};
// ModelName repeats because a model can have several properties, one per row. The pair of
// ModelName and Name is not unique either.
constexpr PartsIndex kModelPropertiesIx[] = {{"ModelName", "ModelName", false},
                                             {"PrimaryKey", "ID", true}};

constexpr PartsColumn kDigitalLibraries[] = {Key("ID"), Txt("Name", 50), Txt("Type", 50)};

// Pins are tied to their model by modelName, not by an id: the computed index "parentID" matches
// it against SimModels.Name. Renaming a model therefore detaches its pins unless modelName is
// changed too. The tphl and tplh delays are text and have to be converted before they are used as
// numbers.
constexpr PartsColumn kDigitalModelPins[] = {
    Key("ID"),          Txt("modelName", 50), Txt("PinName", 50),
    Int("number"),      Byt("Direction"),     Bool("IsDynamic"),
    Bool("IsInverted"), Bool("IsTriState"),   Bool("IsOpenCollector"),
    Txt("tphlmax", 50), Txt("tphlmin", 50),   Txt("tphltyp", 50),
    Txt("tplhmax", 50), Txt("tplhmin", 50),   Txt("tplhtyp", 50)};
constexpr PartsIndex kDigitalModelPinsIx[] = {{"modelName", "modelName", false},
                                              {"PrimaryKey", "ID", true}};

// Both ids refer to SimModels, as the joins of "AD model names" show. A row also names one pin on
// each side, so a pair of models joined at three pins takes three rows. Pin names here must fit 10
// characters.
constexpr PartsColumn kADModelMap[] = {Key("id"), Lng("Analog ID"), Lng("Digital ID"),
                                       Txt("Analog pin name", 10), Txt("Digital pin name", 10)};
// Both ids are indexed because the queries enter from either side: "AD Parts Analog" matches a
// part's model against [Analog ID], "AD Parts pure Digital" against [Digital ID].
constexpr PartsIndex kADModelMapIx[] = {
    {"Analog ID", "Analog ID", false}, {"Digital ID", "Digital ID", false}, {"id", "id", true}};

// ---- parts, part pins and symbols

constexpr PartsColumn kParts[] = {
    Lng("CategoryID"),  Txt("Description", 100), Txt("Device Name", 50), Txt("Family Name", 40),
    Key("id"),          Txt("Keywords", 50),     Lng("ManufacturerID"),  Lng("modelID"),
    Txt("Package", 50), Lng("PartsPerPkg"),      Date("Revision Date"),  Txt("Sch Name", 20),
    Lng("SpiceID"),     Txt("Status", 25),       Lng("SymbolID"),        Txt("Value"),
    Lng("VendorID"),    Bool("IsNotDevice"),     Txt("NameIndex", 50),   Txt("eagleCat", 50),
    Txt("library Name", 50)};
// [Device Name] is unique across all categories, so the same device name cannot be reused under
// another CategoryID.
constexpr PartsIndex kPartsIx[] = {
    {"CategoryID", "CategoryID", false}, {"Device Name", "Device Name", true}, {"id", "id", true}};

// A row links a model pin to a symbol pin for one part and has no key of its own. To change a
// single row, match on partID together with enough other columns to tell it from the part's other
// pins.
constexpr PartsColumn kPartPins[] = {Lng("modelPinID"), Lng("symbolPinID"),  Txt("packagePins", 50),
                                     Lng("partID"),     Int("SymbolBitNum"), Txt("type", 50),
                                     Txt("group", 50),  Txt("name", 50)};
constexpr PartsIndex kPartPinsIx[] = {{"partID", "partID", false}};

constexpr PartsColumn kSymbols[] = {Txt("symbol name", 50),
                                    Lng("partID"),
                                    Bool("IsIEEE"),
                                    Key("id"),
                                    Txt("description"),
                                    Lng("CategoryID"),
                                    Txt("alternate symbol", 50),
                                    Txt("DeMorgan symbol", 50)};
// [symbol name] is unique, so a symbol can be found by name as well as by id. [alternate symbol]
// and [DeMorgan symbol] have the same length of 50 and can hold any such name in full.
constexpr PartsIndex kSymbolsIx[] = {{"id", "id", true}, {"symbol name", "symbol name", true}};

constexpr PartsColumn kSymPins[] = {Lng("groupID"),     Key("ID"),        Lng("SymbolID"),
                                    Int("Pointx"),      Int("Pointy"),    Bool("bFill"),
                                    Lng("color"),       Lng("fillColor"), Int("thickness"),
                                    Txt("PinName", 50), Int("drawOrder")};
// The key column ID is indexed under two names, "ID" and "PrimaryKey". Both give the same lookup,
// and code that selects either name depends on its entry.
constexpr PartsIndex kSymPinsIx[] = {
    {"ID", "ID", true}, {"PrimaryKey", "ID", true}, {"SymbolID", "SymbolID", false}};

// The lf columns follow the Windows LOGFONT structure. lfFaceName has its size of 32, which in
// LOGFONT includes the terminating null, so a usable face name has at most 31 characters. Italic,
// underline and strikeout are Boolean here but bytes in LOGFONT, so they need converting. The
// corner columns run backwards, from Point2y to Point1x, which matters to code that reads by
// position.
constexpr PartsColumn kTextBlocks[] = {Lng("SymbolID"),
                                       Txt("theText"),
                                       Bool("useFontInfo"),
                                       Lng("rgbColors"),
                                       Int("Point2y"),
                                       Int("Point2x"),
                                       Int("Point1y"),
                                       Int("Point1x"),
                                       Lng("lfWidth"),
                                       Lng("lfWeight"),
                                       Int("drawOrder"),
                                       Lng("groupID"),
                                       Key("ID"),
                                       Int("iPointSize"),
                                       Byt("lfCharSet"),
                                       Byt("lfClipPrecision"),
                                       Lng("lfEscapement"),
                                       Txt("lfFaceName", 32),
                                       Lng("lfHeight"),
                                       Bool("lfItalic"),
                                       Lng("lfOrientation"),
                                       Byt("lfOutPrecision"),
                                       Byt("lfPitchAndFamily"),
                                       Byt("lfQuality"),
                                       Bool("lfStrikeOut"),
                                       Bool("lfUnderline"),
                                       Bool("fixed rotation")};
// Shared by the drawing tables that refer to their symbol by id: GraphicObjects,
// GraphicObjectsConditional and Text Blocks. SymbolID repeats, since a symbol can consist of many
// objects.
constexpr PartsIndex kSymbolIdIx[] = {{"PrimaryKey", "ID", true}, {"SymbolID", "SymbolID", false}};

// Each row has room for four points, whatever its ShapeType. drawOrder is neither unique nor
// indexed, so code that paints in that order has to sort the rows and decide what to do with ties.
constexpr PartsColumn kGraphicObjects[] = {
    Bool("bFill"),  Key("ID"),        Lng("SymbolID"),       Int("Point1x"),   Int("Point1y"),
    Int("Point2x"), Int("Point2y"),   Lng("groupID"),        Int("drawOrder"), Int("thickness"),
    Lng("color"),   Lng("fillColor"), Int("ShapeType"),      Int("Point3x"),   Int("Point3y"),
    Int("Point4x"), Int("Point4y"),   Bool("fixed rotation")};

// This repeats the columns of GraphicObjects, with bFill moved behind fillColor, and adds a
// condition, an operation and separate fill color, border color and visibility for the true and
// false cases. Because the order differs, code that handles both tables should go by column name.
constexpr PartsColumn kGraphicObjectsConditional[] = {Key("ID"),
                                                      Lng("SymbolID"),
                                                      Int("Point1x"),
                                                      Int("Point1y"),
                                                      Int("Point2x"),
                                                      Int("Point2y"),
                                                      Lng("groupID"),
                                                      Int("drawOrder"),
                                                      Int("thickness"),
                                                      Lng("color"),
                                                      Lng("fillColor"),
                                                      Bool("bFill"),
                                                      Int("ShapeType"),
                                                      Int("Point3x"),
                                                      Int("Point3y"),
                                                      Int("Point4x"),
                                                      Int("Point4y"),
                                                      Txt("state cond param", 50),
                                                      Txt("state op param", 50),
                                                      Txt("dig cond pinname", 50),
                                                      Txt("dig op pinname", 50),
                                                      Int("condition"),
                                                      Int("operation"),
                                                      Int("op value"),
                                                      Lng("true fill color"),
                                                      Lng("false fill color"),
                                                      Int("cond value"),
                                                      Lng("true border color"),
                                                      Lng("false border color"),
                                                      Bool("visible true"),
                                                      Bool("visible false"),
                                                      Bool("fixed rotation")};

// The conditional columns match those of GraphicObjectsConditional by name, but the four condition
// and operation columns are Long here and Integer there, so values moved to that table must fit
// the narrower type. Only [visible true] states a default: a row added without it is visible in
// the true case. The outline itself is in PolyPoints, entered through firstPointID.
constexpr PartsColumn kPolygon[] = {Key("ID"),
                                    Txt("Symbol Name", 50),
                                    Lng("groupID"),
                                    Int("drawOrder"),
                                    Int("thickness"),
                                    Lng("firstPointID"),
                                    Bool("bFill"),
                                    Lng("color"),
                                    Lng("fillColor"),
                                    Txt("state cond param", 50),
                                    Txt("state op param", 50),
                                    Txt("dig cond pinname", 50),
                                    Txt("dig op pinname", 50),
                                    Lng("cond value"),
                                    Lng("condition"),
                                    Lng("op value"),
                                    Lng("operation"),
                                    Lng("false border color"),
                                    Lng("false fill color"),
                                    Lng("true border color"),
                                    Lng("true fill color"),
                                    Bool("visible false"),
                                    Bool("visible true", "1")};
// Shared by Polygon and GraphicGroup, which refer to their symbol by name where the other drawing
// tables use SymbolID. When a symbol is renamed, the rows in both have to be renamed as well or
// they lose their symbol.
constexpr PartsIndex kSymbolNameIx[] = {{"PrimaryKey", "ID", true},
                                        {"Symbol Name", "Symbol Name", false}};

// The points form a chain through nextPoint; no column gives their position. With firstPointID 7,
// point 7 leading to 9 and point 9 to 8, the outline runs 7, 9, 8 although the keys sort as 7, 8,
// 9. Removing a point means joining its predecessor to its successor first. Coordinates are Long
// here but Integer in GraphicObjects.
constexpr PartsColumn kPolyPoints[] = {Key("ID"), Lng("PolyID"), Lng("x"), Lng("y"),
                                       Lng("nextPoint")};
// The PolyID index collects the points of one polygon but does not return them in outline order.
constexpr PartsIndex kPolyPointsIx[] = {{"PolyID", "PolyID", false}, {"PrimaryKey", "ID", true}};

// A group has its own ID and also a groupID, which leaves room for a group inside another group.
constexpr PartsColumn kGraphicGroup[] = {Txt("Symbol Name", 50), Key("ID"), Lng("groupID"),
                                         Int("drawOrder")};

constexpr PartsColumn kDevicePartMap[] = {Key("id"), Lng("Device ID"), Lng("Part ID"),
                                          Int("Group Start"), Int("nGroups")};
// [Device ID] is not unique, so a device may map to several parts. The reverse search, from [Part
// ID], has no index.
constexpr PartsIndex kDevicePartMapIx[] = {{"Device ID", "Device ID", false}, {"id", "id", true}};

// ---- packages and CAD pin maps

constexpr PartsColumn kPackageNew[] = {Key("id"),       Txt("Name", 50),
                                       Lng("SymbolID"), Txt("Description", 250),
                                       Int("nPins"),    Txt("SymbolName", 50)};
// Name is unique here, whereas the older-style "packages" table puts no such rule on PkgName.
constexpr PartsIndex kPackageNewIx[] = {{"id", "id", true}, {"Name", "Name", true}};

// A package can have many aliases, one row for each, with PCB_Language telling them apart.
// Pin_remap refers to a row here through AliasID, so deleting an alias leaves its pin rows without
// an owner unless they are deleted too.
constexpr PartsColumn kPackageAlias[] = {Lng("confidence"),        Lng("packageID"),
                                         Txt("Alias", 50),         Txt("PCB_Language", 50),
                                         Bool("remapping_needed"), Key("ID")};
constexpr PartsIndex kPackageAliasIx[] = {{"packageID", "packageID", false},
                                          {"PrimaryKey", "ID", true}};

// PartName and PackageName are stored beside PartID and PackageID. They are copies, so renaming a
// part or a package has to update them as well.
constexpr PartsColumn kPartPackageMap[] = {Key("id"),           Lng("PartID"),
                                           Lng("PackageID"),    Txt("PackageName", 50),
                                           Txt("PartName", 50), Txt("ValueName", 50)};
// Only the package side is indexed; finding the packages of a part by PartID has no index to use.
constexpr PartsIndex kPartPackageMapIx[] = {{"id", "id", true}, {"PackageID", "PackageID", false}};

// PartPackageID points at a row of Part_Package_Map, and each row here assigns one pad. There is
// no key, so replacing the map of a part is simplest done by PartPackageID as a whole. Symbol pin
// names must fit 30 characters and pad names 10, less than the 50 allowed for PinName in Sym_Pins.
constexpr PartsColumn kPartPackagePinMap[] = {Lng("PartPackageID"), Txt("SymbolPinName", 30),
                                              Lng("Group"), Int("modelPinOrdinal"),
                                              Txt("PadName", 10)};
constexpr PartsIndex kPartPackagePinMapIx[] = {{"PartPackageID", "PartPackageID", false}};

// Each row renames one pin for one alias, from sourcePinName to DestPinName. Nothing prevents two
// rows with the same source pin under one alias.
constexpr PartsColumn kPinRemap[] = {Txt("sourcePinName", 50), Lng("AliasID"),
                                     Txt("DestPinName", 50)};
constexpr PartsIndex kPinRemapIx[] = {{"AliasID", "AliasID", false}};

constexpr PartsColumn kEaglePinMap[] = {Key("id"),
                                        Txt("eagle part name", 50),
                                        Txt("eagle pin name", 50),
                                        Txt("qv part name", 50),
                                        Txt("qv pin name", 50),
                                        Txt("partner_name", 25),
                                        Txt("partner_package", 25)};
// Both part names are indexed, so the map can be searched from either side. Neither is unique,
// because a part takes one row for each of its pins.
constexpr PartsIndex kEaglePinMapIx[] = {{"eagle part name", "eagle part name", false},
                                         {"id", "id", true},
                                         {"qv part name", "qv part name", false}};

// The column is PartPerPkg here but PartsPerPkg in Parts; SQL has to use the spelling of the table
// it reads.
constexpr PartsColumn kPackages[] = {Txt("Description", 50), Key("id"), Int("nPins"),
                                     Lng("PartPerPkg"), Txt("PkgName", 50)};
constexpr PartsColumn kPackagePins[] = {Key("id"), Txt("name", 50), Lng("ordinal"),
                                        Lng("parentID")};

// ---- categories and manufacturers

constexpr PartsColumn kCategories[] = {Key("id"), Txt("name"), Txt("fullPath"), Bool("bCategory"),
                                       Bool("bOpen")};
// A category name may repeat in different branches of the tree, so a category must be identified
// by id, not by name.
constexpr PartsIndex kCategoriesIx[] = {{"id", "id", true}, {"name", "name", false}};

// Links are kept apart from the categories, so one category can hang under several parents. With
// the links 3 to 8 and 5 to 8, "category_tree" returns category 8 twice, once under each parent.
// The pair is not unique, and a repeated link would show the category twice under the same parent.
constexpr PartsColumn kCategoryParents[] = {Lng("parentID"), Lng("childID"), Int("position")};
// Each direction has its index. The one on parentID serves listing the children of a category; the
// one on childID serves the test in "category_tree" for categories that have no link.
constexpr PartsIndex kCategoryParentsIx[] = {{"childID", "childID", false},
                                             {"parentID", "parentID", false}};

constexpr PartsColumn kCategoryTable[] = {Key("id"), Txt("name", 50), Lng("catID")};

constexpr PartsColumn kManufacturer[] = {Key("id"), Txt("Manufacturer", 100)};
// Manufacturer names are not unique, so look for an existing name before adding one, or parts of
// one maker end up under different ids.
constexpr PartsIndex kManufacturerIx[] = {{"id", "id", true},
                                          {"Manufacturer", "Manufacturer", false}};

// ---- exchange and conversion tables

constexpr PartsColumn kEWBParts[] = {Key("ID"),
                                     Txt("Component_Name", 50),
                                     Txt("Package_Type", 50),
                                     Dbl("Number_of_pins"),
                                     Txt("Logical_Pinout"),
                                     Txt("Physical_Pinout"),
                                     Txt("Pin_Group"),
                                     Txt("Pin_Type"),
                                     Dbl("Thermal_Resistance_Junction"),
                                     Dbl("Thermal_Resistance_Case"),
                                     Dbl("Power_Dissipation"),
                                     Dbl("Derating_Knee_Point"),
                                     Dbl("Min_Operating_Temp"),
                                     Dbl("Max_Operating_Temp"),
                                     Dbl("ESD"),
                                     Txt("Category", 50),
                                     Txt("Manufacturer", 50)};
// Component_Name may repeat, for example for one component in several package types. Note that
// Number_of_pins is a Double in this table, unlike the Integer nPins of the package tables.
constexpr PartsIndex kEWBPartsIx[] = {{"Component_Name", "Component_Name", false},
                                      {"PrimaryKey", "ID", true}};

constexpr PartsColumn kEWBPartMatch[] = {Txt("QV part", 50), Txt("EWB part", 50), Key("ID")};

// Each row matches one pin, with part, model pin and package pin all given as text names. Only ID
// is indexed, so a search by part name reads through the table.
constexpr PartsColumn kEWBPackagePinMap[] = {Key("ID"),
                                             Txt("EWB part", 50),
                                             Txt("QV part", 50),
                                             Txt("QV model Pin", 50),
                                             Txt("EWB model Pin", 50),
                                             Txt("EWB package Pin", 50),
                                             Txt("EWB package", 50),
                                             Bool("Is Matched"),
                                             Txt("Group", 50),
                                             Int("GroupNum"),
                                             Txt("PinType", 50)};

// Each layout program has a column of its own, so supporting another one means a new column here.
// PackageAlias does the same job with a row per language and needs no schema change.
constexpr PartsColumn kEWBPcbPackage[] = {Key("ID"),
                                          Txt("Standard_Package", 50),
                                          Bool("Remap_Pins"),
                                          Txt("EWB_Layout", 50),
                                          Txt("ORCAD_Layout", 50),
                                          Txt("Pcad_Layout", 50),
                                          Txt("Pads_Layout", 50),
                                          Txt("Protel_Layout", 50),
                                          Txt("Tango_Layout", 50),
                                          Txt("Eagle_Layout", 50)};
constexpr PartsIndex kEWBPcbPackageIx[] = {{"PrimaryKey", "ID", true},
                                           {"Standard_Package", "Standard_Package", false}};

constexpr PartsColumn kIvexPartMatch[] = {Key("ID"),
                                          Txt("IVEX part", 50),
                                          Txt("IVEX library", 50),
                                          Txt("IVEX Package", 50),
                                          Txt("QV part", 50),
                                          Txt("QV manufacturer", 50),
                                          Txt("QV Category"),
                                          Bool("QV Found")};

// One row carries the names of the same part in all three naming schemes, so it can be read as a
// bridge between any two of them.
constexpr PartsColumn kIvexEWBPartMatch[] = {Key("ID"),
                                             Txt("IVEX part", 50),
                                             Txt("IVEX Package", 50),
                                             Txt("QV part", 50),
                                             Txt("EWB part", 50),
                                             Txt("EWB package", 50),
                                             Txt("EWB Layout Package", 50),
                                             Bool("match"),
                                             Txt("QV Manufacturer", 50)};

// The layout is close to that of EWB_PackagePinMap, but GroupNum comes before Group here and after
// it there. Code shared by the two should read by column name.
constexpr PartsColumn kIvexPackagePinMap[] = {Key("ID"),
                                              Txt("IVEX part", 50),
                                              Txt("QV part", 50),
                                              Txt("QV model Pin", 50),
                                              Txt("IVEX model Pin", 50),
                                              Txt("IVEX package Pin", 50),
                                              Txt("IVEX package", 50),
                                              Bool("Is Matched"),
                                              Int("GroupNum"),
                                              Txt("Group", 50),
                                              Txt("PinType", 50)};

constexpr PartsColumn kIvexAliases[] = {Txt("PART", 50), Txt("ALIAS", 50)};
// PART repeats because a part may have several aliases. Going from an alias back to its part has
// no index.
constexpr PartsIndex kIvexAliasesIx[] = {{"PART", "PART", false}};

// [old part] and [new part] stand in the same row, and each row describes a single package pin, so
// a part with 14 pins takes 14 rows.
constexpr PartsColumn kNewPartSource[] = {Key("ID"),
                                          Int("Pkg Pin"),
                                          Txt("Package", 50),
                                          Txt("Group", 50),
                                          Txt("PinType", 50),
                                          Txt("QV manufacturer", 50),
                                          Txt("new part", 50),
                                          Txt("old part", 50),
                                          Txt("Part Pin", 50),
                                          Txt("Symbol Name", 50),
                                          Txt("Symbol Pin", 50),
                                          Txt("Model Pin", 50)};

constexpr PartsColumn kMatchParts[] = {Key("ID"), Txt("part name", 50), Txt("library", 50)};

// ---- written by the main program's curve tracer test definitions

constexpr PartsColumn kCurveTracerTests[] = {Key("ID"),       Txt("name", 50), Txt("description"),
                                             Txt("pathname"), Txt("DUT", 50),  Txt("category")};

// Each entry joins a table's name in the database with its columns and indexes; a list defined
// above has no effect until it is entered here. The order is only roughly alphabetical
// ("SimModels" comes before "SIMMODEL", "packagePins" before "PackageAlias"), so a lookup by name
// must scan and not use a binary search. When an entry uses a shared index list, check that its
// columns include those the list names, in the same spelling.
constexpr PartsTable kTables[] = {
    {"AD Model Map", kADModelMap, kADModelMapIx},
    {"categories", kCategories, kCategoriesIx},
    {"category parents", kCategoryParents, kCategoryParentsIx},
    {"categoryTable", kCategoryTable, kIdIx},
    {"Curve Tracer Tests", kCurveTracerTests, kPrimaryKeyIx},
    {"DataTable", kDataTable, kDataTableIx},
    {"Dependency relationships", kDependency, kDependencyIx},
    {"DevicePartMap", kDevicePartMap, kDevicePartMapIx},
    {"Digital Libraries", kDigitalLibraries, kPrimaryKeyIx},
    {"DigitalModelPins", kDigitalModelPins, kDigitalModelPinsIx},
    {"Eagle Pin Map", kEaglePinMap, kEaglePinMapIx},
    {"EWB_PackagePinMap", kEWBPackagePinMap, kPrimaryKeyIx},
    {"EWB_parts", kEWBParts, kEWBPartsIx},
    {"EWB_PCB_PACKAGE", kEWBPcbPackage, kEWBPcbPackageIx},
    {"EWBpartMatch", kEWBPartMatch, kPrimaryKeyIx},
    {"File Based Subcircuit", kFileBasedSubckt, kFileBasedSubcktIx},
    {"GraphicGroup", kGraphicGroup, kSymbolNameIx},
    {"GraphicObjects", kGraphicObjects, kSymbolIdIx},
    {"GraphicObjectsConditional", kGraphicObjectsConditional, kSymbolIdIx},
    {"IVEX_ALIASES", kIvexAliases, kIvexAliasesIx},
    {"IVEX_PackagePinMap", kIvexPackagePinMap, kPrimaryKeyIx},
    {"IvexEWBPartMatch", kIvexEWBPartMatch, kPrimaryKeyIx},
    {"IvexPartMatch", kIvexPartMatch, kPrimaryKeyIx},
    {"Manufacturer", kManufacturer, kManufacturerIx},
    {"matchParts", kMatchParts, kPrimaryKeyIx},
    {"Model Properties", kModelProperties, kModelPropertiesIx},
    {"NewPartSource", kNewPartSource, kPrimaryKeyIx},
    {"packagePins", kPackagePins, kParentIdIx},
    {"PackageAlias", kPackageAlias, kPackageAliasIx},
    {"PackageNew", kPackageNew, kPackageNewIx},
    {"packages", kPackages, kIdIx},
    {"Param Sub Defn", kParamSubDefn, kParamSubDefnIx},
    {"ParamDefn", kParamDefn, kParamDefnIx},
    {"ParamSubModels", kParamSubModels, kParentIdIx},
    {"ParamValues2", kParamValues2, kParamValues2Ix},
    {"Part_Package_Map", kPartPackageMap, kPartPackageMapIx},
    {"Part_Package_Pin_Map", kPartPackagePinMap, kPartPackagePinMapIx},
    {"partPins", kPartPins, kPartPinsIx},
    {"Parts", kParts, kPartsIx},
    {"Pin_remap", kPinRemap, kPinRemapIx},
    {"Pins", kPins, kParentIdIx},
    {"Polygon", kPolygon, kSymbolNameIx},
    {"PolyPoints", kPolyPoints, kPolyPointsIx},
    {"PrimSimModels", kPrimSimModels, kPrimSimModelsIx},
    {"SimModels", kSimModels, kSimModelsIx},
    {"SIMMODEL", kSimModelPins, kIdIx},
    {"source files", kSourceFiles, kSourceFilesIx},
    {"Spice device defn", kSpiceDeviceDefn, kIdIx},
    {"Spice model defn", kSpiceModelDefn, kSpiceModelDefnIx},
    {"SpiceModel", kSpiceModel, kSpiceModelIx},
    {"SubCktText", kSubCktText, kSubCktTextIx},
    {"SubCktText_manu", kSubCktTextManu, kSubCktTextManuIx},
    {"subcircuit names", kSubcircuitNames, kSubcircuitNamesIx},
    {"Sym_Pins", kSymPins, kSymPinsIx},
    {"Symbols", kSymbols, kSymbolsIx},
    {"Text Blocks", kTextBlocks, kSymbolIdIx},
    {"transients", kTransients, kIdIx},
};

// The columns the three device-chooser queries share: those of Parts up to [VendorID].
#define ZX_PARTS_COLUMNS                                                                    \
  "p.\"CategoryID\", p.\"Description\", p.\"Device Name\", p.\"Family Name\", p.\"id\", "   \
  "p.\"Keywords\", p.\"ManufacturerID\", p.\"modelID\", p.\"Package\", p.\"PartsPerPkg\", " \
  "p.\"Revision Date\", p.\"Sch Name\", p.\"SpiceID\", p.\"Status\", p.\"SymbolID\", "      \
  "p.\"Value\", p.\"VendorID\", s.\"Internal Type\""

// Digital model kinds 54 and 55 have no analog simulation; every other kind has one.
constexpr PartsQuery kQueries[] = {
    {"AD model names",
     "SELECT m.\"id\", m.\"Analog ID\", m.\"Digital ID\", m.\"Analog pin name\", "
     "m.\"Digital pin name\", a.\"Name\" AS \"SimModels.Name\", d.\"Name\" AS \"SimModels_1.Name\" "
     "FROM \"AD Model Map\" m LEFT JOIN \"SimModels\" a ON a.\"id\" = m.\"Analog ID\" "
     "LEFT JOIN \"SimModels\" d ON d.\"id\" = m.\"Digital ID\""},
    {"AD Parts Analog",
     "SELECT DISTINCT " ZX_PARTS_COLUMNS ", m.\"Digital ID\", s.\"library Name\" "
     "FROM \"Parts\" p JOIN \"SimModels\" s ON s.\"id\" = p.\"modelID\" "
     "JOIN \"AD Model Map\" m ON m.\"Analog ID\" = p.\"modelID\" "
     "WHERE s.\"Internal Type\" NOT IN (54, 55)"},
    {"AD Parts pure Digital",
     "SELECT DISTINCT " ZX_PARTS_COLUMNS ", m.\"Analog ID\", s.\"library Name\" "
     "FROM \"Parts\" p JOIN \"SimModels\" s ON s.\"id\" = p.\"modelID\" "
     "JOIN \"AD Model Map\" m ON m.\"Digital ID\" = p.\"modelID\" "
     "WHERE s.\"Internal Type\" IN (54, 55)"},
    {"category_filter", "SELECT p.\"Device Name\", p.\"id\", p.\"CategoryID\" FROM \"Parts\" p"},
    // Categories without a link row hang under the top (parent -1).
    {"category_tree",
     "SELECT r.\"parentID\" AS \"parentID\", c.\"id\" AS \"childID\", r.\"position\" AS "
     "\"position\", "
     "c.\"name\" AS \"name\", c.\"bCategory\" AS \"bCategory\" "
     "FROM \"category parents\" r JOIN \"categories\" c ON c.\"id\" = r.\"childID\" "
     "UNION ALL "
     "SELECT -1, c.\"id\", NULL, c.\"name\", c.\"bCategory\" FROM \"categories\" c "
     "WHERE NOT EXISTS (SELECT 1 FROM \"category parents\" r WHERE r.\"childID\" = c.\"id\")"},
    {"Parts With ModelClass",
     "SELECT " ZX_PARTS_COLUMNS ", s.\"library Name\", p.\"IsNotDevice\" "
     "FROM \"Parts\" p LEFT JOIN \"SimModels\" s ON s.\"id\" = p.\"modelID\""},
};
#undef ZX_PARTS_COLUMNS

// A process model or parameterised subcircuit row is found by the name of the simulation
// model that owns it; a digital model's pins by the id of the model they are named after.
constexpr PartsComputedIndex kComputedIndexes[] = {
    {"PrimSimModels", "Name",
     "(SELECT o.\"Name\" FROM \"SimModels\" o WHERE o.\"id\" = \"PrimSimModels\".\"parentID\") "
     "COLLATE NOCASE"},
    {"ParamSubModels", "Name",
     "(SELECT o.\"Name\" FROM \"SimModels\" o WHERE o.\"id\" = \"ParamSubModels\".\"parentID\") "
     "COLLATE NOCASE"},
    {"DigitalModelPins", "parentID",
     "(SELECT o.\"id\" FROM \"SimModels\" o WHERE o.\"Name\" = "
     "\"DigitalModelPins\".\"modelName\")"},
};

// An entry names a query, its parameter and the result column that the parameter applies to.
// "parentID" is the alias in the first SELECT of "category_tree", which names the columns of the
// whole UNION, so renaming it there requires the same change here. With parent_id -1 the rows are
// the categories without a link, and their position is NULL.
constexpr PartsQueryParameter kQueryParameters[] = {
    {"category_tree", "parent_id", "parentID"},
};

}  // namespace

// The spans returned here and below view constant arrays with static storage. They stay valid for
// the whole run, and callers neither copy nor free anything.
std::span<const PartsTable> PartsTables() { return kTables; }
// The queries built on ZX_PARTS_COLUMNS must name Parts p and SimModels s, since the macro uses
// those aliases. The two AD queries use inner joins, so a part without a model or a map row drops
// out; so does one whose [Internal Type] is NULL, as neither IN nor NOT IN is true for it.
// DISTINCT merges the rows that several mapped pins would produce, but a part mapped to two
// different models still appears twice. "Parts With ModelClass" uses a left join and keeps parts
// without a model, with NULL in the model columns.
std::span<const PartsQuery> PartsQueries() { return kQueries; }
// Each expression is a subquery tied to its row through the table's full name, so SQL that uses it
// must not give the table an alias. If a PrimSimModels row has parentID 12 and model 12 is named
// "BC547", the row is found under "bc547" too, because of COLLATE NOCASE. The unique indexes on id
// and Name of SimModels keep each subquery to one result. A row without an owner yields NULL and
// matches no key.
std::span<const PartsComputedIndex> PartsComputedIndexes() { return kComputedIndexes; }
std::span<const PartsQueryParameter> PartsQueryParameters() { return kQueryParameters; }

}  // namespace common
