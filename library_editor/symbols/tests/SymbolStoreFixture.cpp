/*
 * Builds the data and the database that the symbol store tests run on, and turns both into values
 * that can be compared with ==. SetUp creates a parts database in a temporary directory and
 * attaches it to the process-wide KettrinContext, which is where the store code finds it. MakeS1
 * assembles a symbol in memory, and Describe flattens a symbol to text, so a stored and a restored
 * one can be compared as strings. Rows, Count, DumpSymbolTables and Sql work on the file named by
 * path instead of the attached object, so Attach has to keep the two on the same file.
 */
#include "SymbolStoreFixture.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "common/PartsSchema.h"
#include "glyfedx/TArc.h"
#include "glyfedx/TGroupObject.h"
#include "glyfedx/TLine.h"
#include "glyfedx/TPolygon.h"
#include "glyfedx/TRectangle.h"
#include "glyfedx/TTextField.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/SymbolGraphics.h"
#include "kettrin/SymbolTextsAndPins.h"
#include "platform/Database.h"
#include "platform/Recordset.h"
#include "platform/TableRows.h"
#include "platform/TestSupport.h"

namespace symbolstoretest {

namespace db = platform::db;
using glyfedx::CPin;
using glyfedx::MakeColorRef;
using glyfedx::TGraphicObject;

std::unique_ptr<CPin> MakePin(const std::string& name, int x, int y) {
  auto pin = std::make_unique<CPin>(x, y);
  pin->m_strName = name;
  pin->m_crColor = MakeColorRef(0, 0, 255);
  return pin;
}

namespace {

// Takes ownership and hands the same object back, so a call can sit inside an AddObject or
// push_back. Callers that set further fields keep the result in a local first and move it on
// afterwards.
template <class T>
std::unique_ptr<T> Coloured(std::unique_ptr<T> object, int r, int g, int b) {
  object->m_crColor = MakeColorRef(r, g, b);
  object->m_nThickness = 2;
  return object;
}

// With ownFont false the field keeps whatever font state its constructor gave it. The two variants
// let a comparison tell a text with a font of its own from one without.
std::unique_ptr<glyfedx::TTextField> Text(const std::string& text, const glyfedx::Rect& box,
                                          bool ownFont) {
  auto field = std::make_unique<glyfedx::TTextField>(box, text);
  field->SetBounds(box);
  if (ownFont) {
    auto font = std::make_unique<common::LogFont>();
    font->height = -16;
    font->weight = 700;
    font->italic = 1;
    font->SetFaceName("Courier New");
    field->m_cf.logFont = std::move(font);
    field->m_cf.pointSize = 120;
    field->m_cf.color = MakeColorRef(128, 0, 0);
    field->m_bUseCustomFont = 1;
  }
  return field;
}

std::string Color(glyfedx::ColorRef c) { return std::to_string(c); }

// Calls itself for the members of a group, so a nested group ends up as bracketed text inside its
// parent's line. A field that is not printed here is invisible to the tests that compare
// descriptions, so a newly stored field has to be added here to be covered.
std::string DescribeObject(const TGraphicObject& o) {
  std::ostringstream out;
  const glyfedx::Point p1 = kettrin::GetPoint1(o);
  const glyfedx::Point p2 = kettrin::GetPoint2(o);
  out << "kind " << o.GetKind() << " (" << p1.x << "," << p1.y << ")-(" << p2.x << "," << p2.y
      << ") colour " << Color(o.m_crColor);
  switch (o.GetKind()) {
    case glyfedx::kKindPin: {
      const auto& pin = static_cast<const CPin&>(o);
      out << " pin " << pin.m_strName << " at " << pin.m_ptLocation.x << "," << pin.m_ptLocation.y;
      break;
    }
    case glyfedx::kKindTextField: {
      const auto& text = static_cast<const glyfedx::TTextField&>(o);
      out << " text '" << text.m_strText << "' own font " << text.m_bUseCustomFont;
      // The flag and the pointer are separate fields, so both are tested before logFont is
      // dereferenced.
      if (text.m_bUseCustomFont && text.m_cf.logFont)
        out << " " << text.m_cf.logFont->faceName << " " << text.m_cf.logFont->height << " "
            << text.m_cf.logFont->weight << " " << int(text.m_cf.logFont->italic) << " size "
            << text.m_cf.pointSize << " colour " << Color(text.m_cf.color);
      break;
    }
    case glyfedx::kKindGroup: {
      std::vector<std::string> members;
      for (const auto& m : static_cast<const glyfedx::TGroupObject&>(o).m_children)
        if (m) members.push_back(DescribeObject(*m));
      // Sorting makes the text independent of the order in which a group holds its members;
      // top-level objects get no such sort in Describe.
      std::sort(members.begin(), members.end());
      out << " group {";
      for (const std::string& m : members) out << " [" << m << "]";
      out << " }";
      break;
    }
    case glyfedx::kKindPolygon: {
      const auto& polygon = static_cast<const glyfedx::TPolygon&>(o);
      out << " points";
      for (const auto& p : polygon.m_points) out << " " << p->x << "," << p->y;
      out << " fill " << o.m_bFilled << " " << Color(o.m_crFill);
      break;
    }
    case glyfedx::kKindArc: {
      const auto& arc = static_cast<const glyfedx::TArc&>(o);
      out << " arc " << arc.m_ptArcStart.x << "," << arc.m_ptArcStart.y << " " << arc.m_ptArcEnd.x
          << "," << arc.m_ptArcEnd.y << " fill " << o.m_bFilled << " " << Color(o.m_crFill);
      break;
    }
    case glyfedx::kKindLine:
      out << " rotatable " << int(o.m_bRotatable);
      break;
    default:
      out << " fill " << o.m_bFilled << " " << Color(o.m_crFill);
      break;
  }
  out << " thickness " << o.m_nThickness << " cond '" << o.m_strCondPin << "' '" << o.m_strCondParam
      << "' '" << o.m_strOpPin << "' '" << o.m_strOpState << "' " << o.m_nCondition << " "
      << o.m_nOpType;
  return out.str();
}

}  // namespace

// The tests expect exact row counts that follow from this set of objects, such as four PolyPoints
// rows for the polygon's corners and two GraphicGroup rows for the outer and the nested group.
// Adding or removing an object here means adjusting those numbers.
std::unique_ptr<glyfedx::CSymbolTemplate> MakeS1(const std::string& name) {
  auto s = std::make_unique<glyfedx::CSymbolTemplate>(name);
  s->m_strDescription = "a test symbol";
  s->m_strAlternateSymbol = "S1_ALT";
  s->m_bIsIEEE = 1;
  auto line = Coloured(std::make_unique<glyfedx::TLine>(0, 0, 64, 0), 10, 20, 30);
  line->m_bRotatable = 0;
  s->AddObject(-1, std::move(line));
  auto conditional = Coloured(std::make_unique<glyfedx::TLine>(0, 32, 64, 32), 40, 50, 60);
  // The condition pin is what makes this line a conditional object: the store test finds one row
  // for it in GraphicObjectsConditional, beside the six unconditional shapes in GraphicObjects.
  conditional->m_strCondPin = "IN";
  s->AddObject(-1, std::move(conditional));
  auto ellipse = Coloured(std::make_unique<glyfedx::TEllipse>(70, 0, 100, 30), 1, 2, 3);
  ellipse->m_bFilled = 1;
  ellipse->m_crFill = MakeColorRef(200, 100, 50);
  s->AddObject(-1, std::move(ellipse));
  s->AddObject(-1, Coloured(std::make_unique<glyfedx::TArc>(0, 40, 40, 80, 40, 60, 0, 60), 7, 8, 9));
  std::vector<std::unique_ptr<glyfedx::TPoint>> corners;
  // The first element spells out std::pair so that the type of the list can be deduced; the other
  // braces convert to it.
  for (auto [x, y] : {std::pair{100, 100}, {140, 100}, {140, 140}, {100, 150}})
    corners.push_back(std::make_unique<glyfedx::TPoint>(x, y));
  auto polygon = Coloured(std::make_unique<glyfedx::TPolygon>(std::move(corners)), 3, 3, 3);
  polygon->m_bFilled = 1;
  polygon->m_crFill = MakeColorRef(9, 9, 9);
  s->AddObject(-1, std::move(polygon));
  s->AddObject(-1, Text("[refname]", {0, -40, 60, -20}, true));
  s->AddObject(-1, Text("plain", {0, -80, 60, -60}, false));

  std::vector<std::unique_ptr<TGraphicObject>> inner;
  inner.push_back(Coloured(std::make_unique<glyfedx::TLine>(200, 0, 232, 0), 5, 5, 5));
  inner.push_back(Coloured(std::make_unique<glyfedx::TLine>(200, 32, 232, 32), 6, 6, 6));
  std::vector<std::unique_ptr<TGraphicObject>> outer;
  // IN sits inside the group while OUT and VCC are top-level, so code that looks for pins at the
  // top level alone finds two of the three.
  outer.push_back(MakePin("IN", -32, 0));
  outer.push_back(Coloured(std::make_unique<glyfedx::TRectangle>(160, 0, 192, 64), 11, 12, 13));
  outer.push_back(std::make_unique<glyfedx::TGroupObject>(std::move(inner)));
  s->AddObject(-1, std::make_unique<glyfedx::TGroupObject>(std::move(outer)));
  s->AddObject(-1, MakePin("OUT", 96, 0));
  s->AddObject(-1, MakePin("VCC", 32, -96));
  return s;
}

std::string Describe(const glyfedx::CSymbolTemplate& symbol) {
  std::ostringstream out;
  // Draw order is kept as it stands, so two symbols with the same objects drawn in a different
  // order give different text.
  for (const TGraphicObject* o : symbol.m_drawOrder)
    if (o) out << DescribeObject(*o) << "\n";
  std::vector<CPin*> pins;
  // CollectPins reaches into groups, so IN is described twice: within its group's line and again
  // in this list.
  symbol.CollectPins(pins);
  std::vector<std::string> names;
  for (const CPin* pin : pins) names.push_back(DescribeObject(*pin));
  // The sort compares whole descriptions, which begin with kind and points, so the position of a
  // pin decides its place before its name does.
  std::sort(names.begin(), names.end());
  for (const std::string& n : names) out << n << "\n";
  return out.str();
}

void SymbolStoreFixture::SetUp() {
  kettrin::RegisterSymbolGraphicKinds();
  kettrin::RegisterTextAndPinKinds();
  dir = platform::testing::TempDir();
  path = dir + "/Parts.mdb";
  {
    db::Database created;
    // The inner block destroys this connection before Attach opens the same file.
    common::CreatePartsDatabase(created, path);
  }
  Attach(path);
}

void SymbolStoreFixture::TearDown() { kettrin::KettrinContext::Get().AttachDatabase(nullptr); }

// Drops the previous database before opening the next, and updates path so that Rows and Sql
// follow to the new file.
void SymbolStoreFixture::Attach(const std::string& file) {
  kettrin::KettrinContext::Get().AttachDatabase(nullptr);
  path = file;
  auto database = std::make_unique<db::Database>();
  database->Open(path);
  kettrin::KettrinContext::Get().AttachDatabase(std::move(database));
}

std::vector<Row> SymbolStoreFixture::Rows(const std::string& table, db::Condition where) {
  return platform::testing::ReadTableRows(path, table, std::move(where));
}

std::int64_t SymbolStoreFixture::Count(const std::string& table, db::Condition where) {
  return static_cast<std::int64_t>(Rows(table, std::move(where)).size());
}

// The result compares column by column with ==, which is how tests show that a refused or failed
// store changed nothing. The category tables are not part of it.
TableDump SymbolStoreFixture::DumpSymbolTables() {
  TableDump dump;
  for (const char* table : {"Symbols", "Sym_Pins", "[Text Blocks]", "[GraphicObjects]",
                            "[GraphicObjectsConditional]", "Polygon", "PolyPoints", "GraphicGroup"})
    dump[table] = Rows(table);
  return dump;
}

std::string SymbolStoreFixture::Sql(const std::string& sql) {
  // The SQL reaches the tool through a file, so quotes and brackets in it are not interpreted by
  // the shell. Error text is merged into the returned output and does not fail the test by itself.
  const std::string script = dir + "/script.sql";
  if (FILE* f = std::fopen(script.c_str(), "w")) {
    std::fputs(sql.c_str(), f);
    std::fclose(f);
  }
  const std::string command = "sqlite3 -separator , '" + path + "' < '" + script + "' 2>&1";
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[512];
    while (fgets(buffer, sizeof buffer, p)) out += buffer;
    pclose(p);
  }
  return out;
}

}  // namespace symbolstoretest
