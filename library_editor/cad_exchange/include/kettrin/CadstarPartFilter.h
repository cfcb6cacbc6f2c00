#pragma once
// The database part filter of "Map CADSTAR parts to Zantrax models": up to seven clauses over
// the Parts table, each only when its box is ticked and its text is neither empty nor
// "Unspecified" (any case), in a fixed order whatever order the boxes were ticked in:
// Part Name (begins with), Manufacturer, Functional Category, Keyword (contains), Symbol,
// Package (contains), Has Model. Typed text is literal: "*", "?", "%", "_" and quotes match
// themselves.
//
//   CadstarPartFilterBoxes boxes;
//   boxes.useTitle = true; boxes.title = "74";
//   db::Condition where = BuildCadstarPartFilter(boxes, CadstarPartFilterLookups::Application());
#include <cstdint>
#include <functional>
#include <string>

#include "platform/DbCondition.h"

namespace kettrin {

struct CadstarPartFilterBoxes {
  bool useTitle = false, useManufacturer = false, useCategory = false, useKeyword = false;
  bool useSymbol = false, usePackage = false, hasModel = false;
  // Title and keyword are used untrimmed; symbol and package are trimmed of blanks.
  std::string title, manufacturer, category, keyword, symbol, package;
};

struct CadstarPartFilterLookups {
  // -1 when the name is unknown.
  std::function<std::int64_t(const std::string&)> manufacturerID;
  std::function<std::int64_t(const std::string&)> symbolID;
  // The category of the colon path and every category below it on the column, or an empty
  // condition when the tree holds no such category.
  std::function<platform::db::Condition(const std::string& path, const std::string& column)>
      categoryFilter;

  // The application's lookups: ManufacturerNameToID, SymbolNameToID and a category tree built
  // anew from the database.
  static CadstarPartFilterLookups Application();
};

// True for "" and for "Unspecified" in any case: such a box adds no clause.
bool IsUnspecifiedFilterText(const std::string& text);

// A manufacturer, category or symbol the database does not know gives a clause that matches no
// part ("(ManufacturerID IN ())"): the user asked for one that does not exist, and the -1 of an
// unknown name is what parts stored without one carry. "root" (any case) adds no clause.
platform::db::Condition BuildCadstarPartFilter(const CadstarPartFilterBoxes& boxes,
                                               const CadstarPartFilterLookups& lookups);

}  // namespace kettrin
