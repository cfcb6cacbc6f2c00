// The starter parts database the build wrote: its listing against the one kept beside the
// source, its curve tracer tests and their circuits, a second build giving the same dump, the
// parts restoring by device name, and source faults stopping the builder with the file and line
// while the previous database stays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "PartsDbFixture.h"
#include "platform/TestSupport.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPart.h"
#include "skemora/CPin.h"
#include "skemora/CPinLists.h"
#include "skemora/CSymbol.h"
#include "skemora/TGraphicObject.h"
#include "skemora/TTextField.h"
#include "skemora/CPartTemplate.h"
#include "skemora/StarterBuilder.h"
#include "skemora/TemplateRestore.h"

namespace skemora {
namespace {

namespace fs = std::filesystem;
using partsdbtest::SqlRows;

// Both paths are fixed at compile time by macros that the build has to define. The tests just
// query and read kBuilt; where a database has to be overwritten or opened by the program, they
// work on a copy, so no test changes what another one sees.
const fs::path kBuilt = ZX_STARTER_DATABASE;
const fs::path kSource = ZX_STARTER_SOURCE;

// Reads in binary mode, so comparisons are byte for byte with no newline translation. A file that
// cannot be opened gives an empty string, not an error, so callers that need the file to exist
// must check that themselves.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Gets the database as SQL text from the sqlite3 command-line tool, which must be on the PATH. The
// single quotes keep a path with spaces in one piece for the shell. If the pipe cannot be opened
// or the tool prints nothing, the result is empty.
std::string Dump(const fs::path& path) {
  std::string out;
  const std::string command = "sqlite3 '" + path.string() + "' .dump";
  if (FILE* p = popen(command.c_str(), "r")) {
    // fread does not terminate the buffer, so exactly the n bytes read are appended; a count of 0
    // ends the loop.
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, p)) out.append(buffer, n);
    pclose(p);
  }
  return out;
}

// Gives one "category,device name" row per part. Sorting by both columns makes the text
// independent of the order in which parts were inserted, so it can be compared with a stored file.
constexpr const char* kListing =
    "SELECT c.name, p.[Device Name] FROM Parts p JOIN categories c ON c.id = p.CategoryID "
    "ORDER BY 1, 2";

TEST(StarterDatabase, TheBuiltListingIsTheOneKeptBesideTheSource) {
  ASSERT_TRUE(fs::exists(kBuilt)) << kBuilt;
  // A part added, renamed or moved to another category in the source fails here until listing.txt
  // is updated with it. The restore test further down walks the same file, so this match also ties
  // that test to the built database.
  EXPECT_EQ(SqlRows(kBuilt.string(), kListing), ReadFile(kSource / "listing.txt"));
  // Counts parts whose modelID leads to no SimModels row; a dangling reference would leave a part
  // without its model.
  EXPECT_EQ(SqlRows(kBuilt.string(),
                    "SELECT count(*) FROM Parts p WHERE NOT EXISTS (SELECT 1 FROM SimModels s "
                    "WHERE s.id = p.modelID)"),
            "0\n");
  // A SpiceModelID of -1 means that the primitive model refers to no Spice model, so those rows
  // are left out and each other ID must resolve.
  EXPECT_EQ(SqlRows(kBuilt.string(),
                    "SELECT count(*) FROM PrimSimModels m WHERE m.SpiceModelID <> -1 AND NOT "
                    "EXISTS (SELECT 1 FROM SpiceModel s WHERE s.id = m.SpiceModelID)"),
            "0\n");
  // The tree is stored as parent and child pairs in a link table, so the top level is found as the
  // children of the category named root.
  EXPECT_EQ(SqlRows(kBuilt.string(),
                    "SELECT name FROM categories WHERE id IN (SELECT childID FROM [category "
                    "parents] WHERE parentID = (SELECT id FROM categories WHERE name = 'root')) "
                    "ORDER BY 1"),
            "Analog\nDigital\n");
  // Every model has its part's category and description, so that the model chooser lists a
  // part's model in its category.
  EXPECT_EQ(SqlRows(kBuilt.string(),
                    "SELECT count(*) FROM Parts p JOIN SimModels s ON s.id = p.modelID WHERE "
                    "s.CategoryID <> p.CategoryID OR s.Description <> p.Description"),
            "0\n");
}

// Every package has its name in each PCB program the exports write for, and every pin of a part
// on a board has its pad but the bulk of each MOSFET, which the package ties to the source.
TEST(StarterDatabase, ThePackagesNameEveryProgramAndThePartsPinsTheirPads) {
  // One package as a full sample: its six aliases are joined with a bar. Where a program needs a
  // library, the name after the slashes is part of the PCB_Language text itself.
  EXPECT_EQ(SqlRows(kBuilt.string(),
                    "SELECT n.Name, group_concat(a.PCB_Language, '|') FROM PackageNew n JOIN "
                    "PackageAlias a ON a.packageID = n.id WHERE n.Name = 'DIP-14' GROUP BY n.id"),
            "DIP-14,Eagle // dil.lbr|Orcad|Pads|SuperPCB // ic|Ultiboard|WD // ic\n");
  // The count is a subquery and not a join, so a package with no alias at all counts as 0, differs
  // from 6 and is reported as well.
  EXPECT_EQ(SqlRows(kBuilt.string(),
                    "SELECT count(*) FROM PackageNew n WHERE (SELECT count(*) FROM PackageAlias a "
                    "WHERE a.packageID = n.id) <> 6"),
            "0\n");
  // Pins with a symbolPinID of -1 are left out because they are supply pads that the symbol does
  // not draw, and parts with an empty Package are not on a board. coalesce makes a NULL pad count
  // as missing, just like an empty one. The six names left are the MOSFETs with their unconnected
  // bulk pin.
  EXPECT_EQ(SqlRows(kBuilt.string(),
                    "SELECT DISTINCT p.[Device Name] FROM Parts p JOIN partPins pp ON pp.partID = "
                    "p.id WHERE p.Package <> '' AND pp.symbolPinID <> -1 AND coalesce("
                    "pp.packagePins, '') = '' ORDER BY 1"),
            "IRFP244\nIRFP9240\nmos_n_lvl1\nmos_n_lvl2\nmos_p_lvl1\nmos_p_lvl2\n");
  // A gate's supply pads: shared by the package's sections, typed by their nets.
  EXPECT_EQ(SqlRows(kBuilt.string(),
                    "SELECT pp.name, pp.packagePins, pp.[group], pp.type FROM partPins pp JOIN "
                    "Parts p ON p.id = pp.partID WHERE p.[Device Name] = 'LS 08/4 2 input And' AND "
                    "pp.symbolPinID = -1 ORDER BY 2"),
            "VCC,14,COM,VCC\nGND,7,COM,GND\n");
  // Where Eagle's footprint names its pads by letters, its alias maps the pads to them (each
  // row the pad's place from 0): a diode's cathode C and anode A, a TO-3's base, emitter and
  // case collector.
  EXPECT_EQ(
      SqlRows(kBuilt.string(),
              "SELECT n.Name, a.PCB_Language, a.remapping_needed, group_concat(r.sourcePinName "
              "|| '>' || r.DestPinName, ' ') FROM PackageNew n JOIN PackageAlias a ON "
              "a.packageID = n.id JOIN Pin_remap r ON r.AliasID = a.ID GROUP BY a.ID ORDER "
              "BY n.Name"),
      "DO-35,Eagle // diode.lbr,1,0>C 1>A\nDO-41,Eagle // diode.lbr,1,0>C 1>A\n"
      "TO-3,Eagle // transistor.lbr,1,0>B 1>E 2>C\n");
  // The query above joins Pin_remap, so it would not show an alias that is flagged for remapping
  // but has no rows. A total of three flagged aliases, equal to the three listed, rules that out.
  EXPECT_EQ(
      SqlRows(kBuilt.string(), "SELECT count(*) FROM PackageAlias WHERE remapping_needed <> 0"),
      "3\n");
  // No pad of a package is given twice.
  EXPECT_EQ(SqlRows(kBuilt.string(),
                    "SELECT count(*) FROM (SELECT partID, packagePins FROM partPins WHERE "
                    "coalesce(packagePins, '') <> '' GROUP BY partID, packagePins HAVING count(*) "
                    "> 1)"),
            "0\n");
}

// The curve tracer's tests: each names its category as the curve tracer forms the path of a
// traced part's (the lower-cased path of a category of the tree), and its circuit project,
// which the build places beside the database in the program's tests folder as it is in the
// source.
TEST(StarterDatabase, TheCurveTracerTestsNameTheCircuitsPlacedInTheTestsFolder) {
  // The stored category is the path in lower case with colons between its levels, for example
  // analog:active:diodes, and DUT is the reference of the traced part inside the circuit project.
  EXPECT_EQ(SqlRows(kBuilt.string(),
                    "SELECT name, pathname, DUT, category FROM [Curve Tracer Tests] ORDER BY ID"),
            "Diode I-V,diode_iv.cpr,D1,analog:active:diodes\n"
            "NPN collector curves,npn_collector.cpr,Q1,analog:active:transistors\n"
            "N-channel MOSFET drain curves,nmos_drain.cpr,M1,analog:active:transistors\n");
  // Compares with the lower-cased fullPath because the stored test category is already in lower
  // case; a category renamed in the tree without its test would show up here.
  EXPECT_EQ(SqlRows(kBuilt.string(),
                    "SELECT count(*) FROM [Curve Tracer Tests] t WHERE NOT EXISTS (SELECT 1 FROM "
                    "categories c WHERE lower(c.fullPath) = t.category)"),
            "0\n");
  // The query selects a single column, so each line of its output is a bare file name with no
  // comma to split off.
  std::istringstream files(SqlRows(kBuilt.string(), "SELECT pathname FROM [Curve Tracer Tests]"));
  for (std::string name; std::getline(files, name);) {
    SCOPED_TRACE(name);
    const fs::path shipped = kBuilt.parent_path() / "tests" / name;
    // Must come before the comparison: ReadFile gives an empty string for a missing file, which
    // would hide the real cause of a failure.
    ASSERT_TRUE(fs::exists(shipped));
    EXPECT_EQ(ReadFile(shipped), ReadFile(kSource / "tests" / name));
  }
}

// Every settable parameter of the stored model types is described, in the engine's words: the
// built-in types' and the gates' code models'.
TEST(StarterDatabase, EveryModelTypeParameterIsDescribed) {
  // The 8192 bit of Type marks a parameter as settable. Parameters without it may stay
  // undescribed, and coalesce treats a NULL description as an empty one.
  EXPECT_EQ(SqlRows(kBuilt.string(),
                    "SELECT count(*) FROM ParamDefn WHERE (Type & 8192) <> 0 AND "
                    "coalesce(Description, '') = ''"),
            "0\n");
  // The count above would accept any text, so one parameter of a built-in type and one of a gate's
  // code model are checked for their exact wording.
  EXPECT_EQ(
      SqlRows(kBuilt.string(),
              "SELECT m.name, d.Name, d.Description FROM ParamDefn d JOIN "
              "[Spice model defn] m ON m.id = d.[Model ID] WHERE d.[Model Type] = 'Process' AND "
              "((m.name = 'D' AND d.Name = 'n') OR (m.name = 'd_and' AND d.Name = "
              "'input_load')) ORDER BY 1"),
      "D,n,Emission Coefficient\nd_and,input_load,input load value (F)\n");
}

// The inputs of the parameterised subcircuit definitions carry the settable mark the definition
// editor gives them, so a model's parameter page lists them.
TEST(StarterDatabase, ParameterisedSubcircuitInputsAreSettable) {
  // Makes sure that there are ParamSub rows at all; without any, the count of unmarked inputs
  // below would be 0 and prove nothing.
  EXPECT_NE(SqlRows(kBuilt.string(), "SELECT count(*) FROM ParamDefn WHERE [Model Type] = 'ParamSub';"),
            "0\n");
  // Looks for inputs that lack the settable bit. Rows with isInput 0 are not inputs, so they may
  // go without it.
  EXPECT_EQ(SqlRows(kBuilt.string(),
                    "SELECT count(*) FROM ParamDefn WHERE [Model Type] = 'ParamSub' AND isInput <> 0 "
                    "AND (Type & 8192) = 0;"),
            "0\n");
}

// Compares SQL dumps and not the database files, so what has to repeat is the schema and the rows
// with their IDs and order. Anything that varies between runs, such as a time stamp or an
// unordered walk through a folder, would break this if it reached a table.
TEST(StarterDatabase, TwoBuildsFromTheSameSourceGiveTheSameDump) {
  const fs::path again = fs::path(platform::testing::TempDir()) / "again.mdb";
  const starter::BuildResult result = starter::BuildStarterDatabase(kSource, again);
  ASSERT_TRUE(result.ok) << result.error;
  const std::string dump = Dump(again);
  // Two dumps that both failed would be empty and therefore equal, so the text must first be shown
  // to have real content.
  EXPECT_GT(dump.size(), 1000u);
  EXPECT_EQ(dump, Dump(kBuilt));
}

// A copy of the source with one text appended to one of its files.
fs::path SourceWith(const std::string& file, const std::string& extra, int n) {
  // The number gives each case its own folder, so one case's added text cannot reach another.
  const fs::path dir = fs::path(platform::testing::TempDir()) / ("source-" + std::to_string(n));
  fs::create_directories(dir);
  // The temporary folder may still hold files from an earlier run. Overwriting them avoids an
  // exception from copy_file and removes text appended last time, so the extra text is present
  // just once. A new source file that the builder reads has to be added to this list.
  for (const char* name :
       {"symbols.txt", "types.txt", "models.txt", "subcircuits.txt", "packages.txt", "parts.txt",
        "tests.txt"})
    fs::copy_file(kSource / name, dir / name, fs::copy_options::overwrite_existing);
  for (const char* folder : {"logic", "tests"})
    fs::copy(kSource / folder, dir / folder,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the builder opens the file. The source file must end in a newline, or the extra text would
  // join its last line.
  std::ofstream(dir / file, std::ios::app) << extra;
  return dir;
}

// Counts newlines, which equals the number of the last line as long as the file ends with one.
int LineCount(const fs::path& path) {
  const std::string text = ReadFile(path);
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST(StarterDatabase, ASourceFaultNamesFileAndLineAndKeepsThePreviousDatabase) {
  // One source fault per row. To add a case, make the faulty line the last one of the extra text
  // and end it with a newline, because the expected line number is taken from the end of the file.
  struct Case {
    // The file that receives the text, and also the name with which the error message must begin.
    const char* file;
    // May hold several lines when the fault needs a lead-in: the second .subckt block is a fault
    // only after a definition and a first block, and it is the third line that gets reported.
    const char* extra;
    // A part of the expected message, searched for anywhere in it, so the builder's wording around
    // it can change without breaking the case.
    const char* what;
  } cases[] = {
      {"parts.txt", "name=Odd category=Passive ref=R symbol=NOSUCH type=RESISTOR\n",
       "unknown symbol NOSUCH"},
      {"models.txt", ".model DBAD XYZ IS=1e-14\n", ""},
      {"parts.txt", "name=resistor_GENERIC category=Passive ref=R symbol=RES type=RESISTOR\n",
       "device name resistor_GENERIC given twice"},
      {"parts.txt", "name=Odd category=Nowhere ref=R symbol=RES type=RESISTOR\n",
       "unknown category Nowhere"},
      {"parts.txt", "name=Odd category=Passive ref=R symbol=RES type=NOTHING\n",
       "unknown device type NOTHING"},
      {"parts.txt", "name=Odd category=Passive ref=R symbol=RES type=RESISTOR colour=red\n",
       "unknown parameter colour"},
      {"parts.txt",
       "name=Odd category=Sources ref=V symbol=VSRC type=VSOURCE pins=+,- wave=pulse per=1m\n",
       "unknown parameter per of VSOURCE"},
      {"parts.txt",
       "name=Odd category=Gates ref=U symbol=AND2 type=XSPICE model=DAND2 pins=A,B,Y "
       "in=[A,Q] out=Y\n",
       "names Q, not a pin of the part"},
      {"parts.txt",
       "name=Odd category=Gates ref=U symbol=AND2 type=XSPICE model=DAND2 pins=A,B,Y "
       "in=[A,B out=Y\n",
       "leaves [ open"},
      {"parts.txt",
       "name=Odd category=Gates ref=U symbol=AND2 type=XSPICE model=DAND2 pins=A,B,Y "
       "in=[A,B] out=B\n",
       "pin B given twice"},
      {"parts.txt", "name=Odd category=Passive ref=R symbol=RES type=PARAM_SUBCKT model=nosuch\n",
       "unknown subcircuit definition nosuch"},
      {"parts.txt",
       "name=Odd category=Switches ref=S symbol=RES type=PARAM_SUBCKT model=vcswitch\n",
       "2 pins for the 4 of .subckt vcswitch"},
      {"parts.txt", "name=Odd category=Gates ref=U symbol=INV type=DIGITAL pins=A,Y\n",
       "no class="},
      {"parts.txt", "name=Odd category=Gates ref=U symbol=INV type=DIGITAL class=6x pins=A,Y\n",
       "class=6x is no class ID"},
      {"parts.txt", "name=Odd category=Gates ref=U symbol=INV type=DIGITAL class=200 pins=A,Y\n",
       "class 200 makes no digital model"},
      {"parts.txt", "name=Odd category=Gates ref=U symbol=AND2 type=DIGITAL class=61\n",
       "3 pins for the 2 model pins of class 61"},
      {"parts.txt", "name=Odd category=Ports ref=In symbol=PORT_IN type=DIGITAL_INPUT class=16\n",
       "class=16 does not make a TInPortModel"},
      {"parts.txt", "name=Odd category=Passive ref=R symbol=RES type=RESISTOR class=15\n",
       "class= needs a digital type"},
      {"parts.txt",
       "name=Odd category=Resistor ref=R symbol=RES type=RESISTOR package=NOSUCH pads=1,2\n",
       "unknown package NOSUCH"},
      {"parts.txt",
       "name=Odd category=Resistor ref=R symbol=RES type=RESISTOR package=axial-0.4 pads=1,3\n",
       "pad 3 is not one of the 2 of AXIAL-0.4"},
      {"parts.txt",
       "name=Odd category=Resistor ref=R symbol=RES type=RESISTOR package=AXIAL-0.4 pads=1,1\n",
       "pad 1 given twice"},
      {"parts.txt",
       "name=Odd category=Resistor ref=R symbol=RES type=RESISTOR package=AXIAL-0.4 pads=1\n",
       "1 pads for the 2 pins"},
      {"parts.txt", "name=Odd category=Resistor ref=R symbol=RES type=RESISTOR pads=1,2\n",
       "pads= and power= need package="},
      {"parts.txt",
       "name=Odd category=Resistor ref=R symbol=RES type=RESISTOR package=DIP-8 pads=1,2 "
       "power=VCC\n",
       "power=VCC is not NET:pad,..."},
      {"parts.txt",
       "name=Odd category=Resistor ref=R symbol=RES type=RESISTOR package=DIP-8 pads=1,2 "
       "power=VCC:2\n",
       "pad 2 given twice"},
      {"parts.txt", "name=Odd category=Resistor ref=R symbol=RES type=RESISTOR source=x.pld\n",
       "source= needs a digital type"},
      {"parts.txt",
       "name=Odd category=Miscellaneous ref=U symbol=PLD_DEC24 type=DIGITAL class=10 "
       "source=logic/decoder_2to4.pld format=abel pins=A,B,EN,Y0,Y1,Y2,Y3\n",
       "format=abel is no PLD data format"},
      {"parts.txt",
       "name=Odd category=Miscellaneous ref=U symbol=PLD_DEC24 type=DIGITAL class=10 "
       "source=../parts.txt format=palasm\n",
       "source=../parts.txt is not below the source folder"},
      {"parts.txt",
       "name=Odd category=Miscellaneous ref=U symbol=PLD_DEC24 type=DIGITAL class=10 "
       "source=logic/nosuch.pld format=palasm\n",
       "source logic/nosuch.pld cannot be read"},
      {"parts.txt",
       "name=Odd category=Miscellaneous ref=U symbol=PLD_DEC24 type=DIGITAL class=10 "
       "source=parts.txt format=palasm\n",
       "the equations of parts.txt do not compile"},
      {"parts.txt",
       "name=Odd category=Gates ref=U symbol=AND2 type=DIGITAL class=65 source=logic/x.sub\n",
       "source= and format= are for a PLD or a subcircuit"},
      {"packages.txt", "name=axial-0.4 pins=2\n", "package axial-0.4 given twice"},
      {"packages.txt", "name=Odd pins=0\n", "pins=0 is no pad count"},
      {"packages.txt", "name=Odd pins=2 Protel=R400\n", "unknown field Protel"},
      {"packages.txt", "name=Odd pins=2 Eagle.lib=rcl.lbr\n", "Eagle.lib without Eagle="},
      {"packages.txt", "name=Odd pins=2 Eagle.pads=C,A\n", "Eagle.pads without Eagle="},
      {"packages.txt", "name=Odd pins=2 Eagle=DO35-10 Eagle.pads=C\n",
       "Eagle.pads=C names not one pad for each of its 2 pads"},
      {"packages.txt", "name=Odd pins=2 Eagle=DO35-10 Eagle.pads=C,\n",
       "Eagle.pads=C, names not one pad for each of its 2 pads"},
      {"subcircuits.txt", "definition name=resistor_REAL\n",
       "definition resistor_REAL given twice"},
      {"subcircuits.txt", "R9 1 2 1k\n", "\"R9\" outside the .subckt block"},
      {"subcircuits.txt", "param name=extra default=1\n", "param after the .subckt block"},
      {"subcircuits.txt", "definition name=odd\n.subckt odd 1 2\n.subckt odd2 1 2\n",
       "a second .subckt block in odd"},
      {"tests.txt", "name=Odd category=Nowhere dut=D1 file=diode_iv.cpr\n",
       "category Nowhere is not in the tree"},
      {"tests.txt", "name=Odd category=Diodes dut=D1 file=nosuch.cpr\n",
       "tests/nosuch.cpr cannot be read"},
      {"tests.txt", "name=Odd category=Diodes dut=D1 file=../parts.txt\n",
       "file=../parts.txt is not a .cpr of the tests folder"},
      {"tests.txt", "name=Odd category=Diodes dut=D1 file=diode.test.cpr\n",
       "file=diode.test.cpr is not a .cpr of the tests folder"},
      {"tests.txt", "name=Odd category=Diodes dut=Q9 file=diode_iv.cpr\n",
       "tests/diode_iv.cpr has no part Q9"},
      {"tests.txt", "name=\"diode i-v\" category=Diodes dut=D1 file=diode_iv.cpr\n",
       "test diode i-v given twice"},
      {"tests.txt", "name=Odd category=Diodes file=diode_iv.cpr\n", "no dut="},
      {"tests.txt", "name=Odd category=Diodes dut=D1 file=diode_iv.cpr path=x\n",
       "unknown field path"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extra);
    const fs::path dir = SourceWith(c.file, c.extra, n++);
    const fs::path out = dir / "Parts_starter.mdb";
    // Puts a good database where the builder is to write, so that the failed build has something
    // it could damage.
    fs::copy_file(kBuilt, out, fs::copy_options::overwrite_existing);
    const std::string before = ReadFile(out);
    const starter::BuildResult result = starter::BuildStarterDatabase(dir, out);
    // A non-fatal check, as are the ones below, so one wrong case does not keep the rest of the
    // table from running.
    EXPECT_FALSE(result.ok);
    // Counted after the text was appended: if parts.txt had 40 lines and the case adds one, the
    // error must begin with "parts.txt:41: ".
    const std::string where = std::string(c.file) + ":" + std::to_string(LineCount(dir / c.file));
    EXPECT_EQ(result.error.rfind(where + ": ", 0), 0u) << result.error;
    EXPECT_NE(result.error.find(c.what), std::string::npos) << result.error;
    EXPECT_EQ(ReadFile(out), before);
    // A failed build must also clear away the .work file beside its output, not just leave the old
    // database alone.
    EXPECT_FALSE(fs::exists(dir / "Parts_starter.mdb.work"));
  }
}

// Opens a private copy of the built database through the program's own database object, so that
// parts are restored the way the program does it.
class StarterRestore : public partsdbtest::PartsDbTest {
 protected:
  // The base set-up runs first because dir and pdb come from it. The behavior hook is set before
  // the database is opened, ahead of any restore. A failed assertion here makes googletest skip
  // the test body.
  void SetUp() override {
    PartsDbTest::SetUp();
    TemplateRestores().restoreBehaviorDB = RestoreBehaviorByID;
    copy = fs::path(dir) / "Parts_final.mdb";
    fs::copy_file(kBuilt, copy, fs::copy_options::overwrite_existing);
    ASSERT_TRUE(pdb->SetDatabase(copy.string()));
  }
  fs::path copy;
};

// Each of the part's pins sits where its symbol draws the pin of its name (three times the
// symbol's units from the part's origin), one pin per symbol pin, and each part pin names a pin
// of the symbol.
void ExpectPinsOnTheSymbolsPins(CPart& part) {
  // Matches pins by name and then compares positions. The assertions return from this helper only,
  // so the calling test goes on with its next check after a failure.
  CSymbol symbol;
  ASSERT_TRUE(part.LoadSymbol(symbol)) << part.m_symbolname;
  // Has to run before the locations are read below, since it brings the external pins' positions
  // up to date with the part.
  part.UpdateExtPinLocations();
  // Holds the position of each symbol pin under its name, in the symbol's own units.
  std::map<std::string, CPoint> drawn;
  for (const TGraphicObject* g : symbol.GetDrawList())
    if (const auto* pin = dynamic_cast<const CPin*>(g)) drawn[pin->GetName()] = pin->GetLocation();
  // Only a part without pins (the coupling of two placed inductors) has a symbol without them.
  if (drawn.empty()) {
    // A part without pins may have either no pin list or an empty one; both are accepted.
    EXPECT_TRUE(!part.GetExtPins() || part.GetExtPins()->First().GetSize() == 0)
        << part.m_symbolname;
    EXPECT_EQ(part.GetPartPins().GetSize(), 0) << part.m_symbolname;
    return;
  }
  std::set<std::string> placed;
  ASSERT_NE(part.GetExtPins(), nullptr);
  for (CElementInList* e : part.GetExtPins()->First().Slots()) {
    const auto* ext = static_cast<const CExtPin*>(e);
    // The list can have empty slots, which are skipped.
    if (!ext) continue;
    const auto at = drawn.find(ext->GetPinName());
    ASSERT_NE(at, drawn.end()) << ext->GetPinName() << " is no pin of " << part.m_symbolname;
    // A symbol pin drawn at (10, -20) must have its external pin at (30, -60).
    const CPoint expected{3 * at->second.x, 3 * at->second.y};
    EXPECT_EQ(ext->GetLocation().x, expected.x) << ext->GetPinName();
    EXPECT_EQ(ext->GetLocation().y, expected.y) << ext->GetPinName();
    placed.insert(ext->GetPinName());
  }
  // Each name in placed was found in drawn, so equal sizes mean that no symbol pin was left
  // without an external pin.
  EXPECT_EQ(placed.size(), drawn.size()) << part.m_symbolname;
  for (CElementInList* e : part.GetPartPins().Slots())
    if (const auto* pin = static_cast<const CMiniPartPin*>(e)) {
      // Compares the name stored in the part pin itself, which is separate from the external pin's
      // name checked above.
      EXPECT_TRUE(drawn.count(pin->m_symbolPinName)) << pin->m_symbolPinName;
    }
}

// Every text field of the part's symbol names something the part has: drawn, none shows its
// "[name]" as typed.
void ExpectEveryFieldFilledIn(CPart& part) {
  CSymbol symbol;
  ASSERT_TRUE(part.LoadSymbol(symbol)) << part.m_symbolname;
  // Expands the fields in this local symbol with the part's values; until then a field has no
  // filled-in text to look at.
  part.ExpandTextMacros(symbol, true);
  for (TGraphicObject* g : symbol.GetGraphics())
    if (g && g->GetShapeType() == kShapeTextField) {
      const auto& field = *static_cast<TTextField*>(g);
      // Any opening bracket left in the displayed text counts as an unfilled field, so a part
      // value that contains one would fail as well. The message shows the typed text beside the
      // displayed one.
      EXPECT_EQ(field.GetDisplayText().find('['), std::string::npos)
          << part.m_symbolname << ": " << field.GetText() << " shows " << field.GetDisplayText();
    }
}

TEST_F(StarterRestore, EveryDeviceNameRestoresAndBecomesAPart) {
  std::istringstream listing(ReadFile(kSource / "listing.txt"));
  int restored = 0;
  for (std::string line; std::getline(listing, line);) {
    // Splits at the first comma, so a device name may contain commas but a category may not:
    // "Diodes,A,B" gives the category Diodes and the name A,B.
    const std::string name = line.substr(line.find(',') + 1);
    SCOPED_TRACE(name);
    CPartTemplate definition;
    ASSERT_TRUE(definition.RestoreFull(name));
    EXPECT_EQ(definition.CheckPinNames(), 1);
    // Declared before the part, so it is destroyed after it; the part is created with a pointer to
    // this document.
    CCktDoc doc;
    std::unique_ptr<CPart> part = definition.CreatePart(&doc);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->m_parttitle, name);
    // The library an Eagle script names for it: its category.
    EXPECT_EQ(definition.libraryName, line.substr(0, line.find(',')));
    EXPECT_EQ(part->m_libraryName, definition.libraryName);
    ExpectPinsOnTheSymbolsPins(*part);
    ExpectEveryFieldFilledIn(*part);
    ++restored;
  }
  // A missing or empty listing would skip the loop and pass without testing a single part.
  EXPECT_GT(restored, 0);
  // These names are written in lower case here, so the lookup has to find them however the listing
  // spells them.
  for (const char* eagle : {"capacitor", "resistor_generic", "inductor"}) {
    SCOPED_TRACE(eagle);
    CPartTemplate definition;
    ASSERT_TRUE(definition.RestoreFull(eagle));
    EXPECT_EQ(definition.CheckPinNames(), 1);
    CCktDoc doc;
    std::unique_ptr<CPart> part = definition.CreatePart(&doc);
    ASSERT_NE(part, nullptr);
    ExpectPinsOnTheSymbolsPins(*part);
  }
  // Restoring must not raise any message to the user. The first text is fetched only when the
  // check fails, so front() is not called on an empty list.
  EXPECT_TRUE(platform::testing::Messages().messages.empty())
      << platform::testing::Messages().Texts().front();
}

}  // namespace
}  // namespace skemora
