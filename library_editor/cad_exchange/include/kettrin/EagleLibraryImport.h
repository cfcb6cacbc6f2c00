#pragma once
// The Eagle library text turned into the parts database's symbols and packages: each element's
// Convert builds the object it describes (kettrin/EagleParseTree.h), and the library element's
// Convert stores its symbols and packages, every conflict a line of the run's Eagle message list
// (KettrinContext::g_errorLog).
//
//   const kettrin::EagleImportOutcome outcome = kettrin::ImportEagleLibraryText(text, defaults,
//                                                                                false, false);
//   if (!outcome.processed) platform::Alert(kettrin::kCouldNotProcessLibrary);
//
// Drawings are scaled from file units (25400 make one 32-unit pin-grid step), their first pin
// put on the grid and their top-left into the first grid cell. Names in filters are bound.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "glyfedx/Geometry.h"
#include "kettrin/EagleParseTree.h"

namespace glyfedx {
class CSymbolTemplate;
class TGraphicObject;
}  // namespace glyfedx
namespace common {
class CParts;
}
namespace skemora {
class CPackage;
class CPackageAlias;
class CPartPin;
class CPartTemplate;
}  // namespace skemora

namespace kettrin {

inline constexpr const char* kCouldNotProcessLibrary = "Couldn't process library.";
inline constexpr const char* kSymbolElsewhereFormat =
    "Symbol %s is stored in a different location from earlier symbols in the same library.";
inline constexpr const char* kPackageAliasDiffersFormat = "library package doesn't match database alias\t%s\t%s\t%s";
inline constexpr const char* kPinMapDiffersFormat =
    "CHECK THIS ONE-- library pin-map doesn't match database pin-map, different eagle libs\t%s\t%s\t%s";
inline constexpr const char* kPackageDiffersFormat = "Package doesn't match database pkg\t%s\t%s\t%s";
inline constexpr const char* kPinOrderingFormat =
    "CHECK THIS ONE-- packages may not have same pin ordering\t%s\t%s\t%s";
inline constexpr const char* kPackageSymbolFoundFormat = "package symbol %s already found.";
inline constexpr const char* kFromEagleLibraryFormat = "From Eagle Library %s.";
inline constexpr const char* kSymbolNotFoundFormat = "Symbol %s not found";
inline constexpr const char* kPartInDatabaseFormat = "part %s already found in database.";
inline constexpr const char* kCantBuildPartFormat = "Can't build part %s.  It's package %s or symbol %s is missing.";
inline constexpr const char* kPartFoundFormat = "part %s already found.";
inline constexpr const char* kNotEaglePartFormat = "part %s is not an eagle part";
inline constexpr const char* kPartHasModelFormat = "part %s has a simulation model";
inline constexpr const char* kPartMappedFormat = "part %s is mapped from an eagle part to a qv part.";
inline constexpr const char* kSubPartFoundFormat = "SubPart %s already found.  Check for problems with part %s.";
inline constexpr const char* kImportedFromEagle = "Imported from Eagle";
inline constexpr double kEagleImportScale = 32.0 / 25400.0;
inline constexpr int kPinGrid = 32;

// A conversion's result; the conversions tell results apart by ClassName, case-blind.
class CConverted {
 public:
  virtual ~CConverted() = default;
  virtual const char* ClassName() const = 0;
};

// "prop": the given text (empty when not given, which "" and "x" are), its leading integer, and
// the point of a nested position.
class CProperty : public CConverted {
 public:
  const char* ClassName() const override { return "CProperty"; }
  std::string m_strName;
  std::string m_strText;
  long m_nInteger = 0;
  glyfedx::Point m_point{};
};

// "contact": a package pad.
class CContact : public CConverted {
 public:
  const char* ClassName() const override { return "CContact"; }
  std::string m_strName;
  glyfedx::Point m_point{};
};

// A graphic object or pin, under its class name ("TLine", "TRectangle", "TEllipse", "TArc",
// "TPolygon", "TTextField", "CPin").
class CGraphicResult : public CConverted {
 public:
  CGraphicResult(const char* className, std::unique_ptr<glyfedx::TGraphicObject> object);
  ~CGraphicResult() override;
  const char* ClassName() const override { return className_; }
  std::unique_ptr<glyfedx::TGraphicObject> object;

 private:
  const char* className_;
};

class CSymbolResult : public CConverted {
 public:
  CSymbolResult();
  ~CSymbolResult() override;
  const char* ClassName() const override { return "CSymbolTemplate"; }
  std::unique_ptr<glyfedx::CSymbolTemplate> symbol;
};

// A package with its drawing and its one "Eagle" alias (which the package holds too).
class CPackageResult : public CConverted {
 public:
  CPackageResult();
  ~CPackageResult() override;
  const char* ClassName() const override { return "CPackage"; }
  std::unique_ptr<skemora::CPackage> package;
  std::unique_ptr<glyfedx::CSymbolTemplate> drawing;
  std::shared_ptr<skemora::CPackageAlias> alias;
};

// "connect": symbol pin and part pin name the first value, pad and package pin the second.
class CConnectResult : public CConverted {
 public:
  CConnectResult();
  ~CConnectResult() override;
  const char* ClassName() const override { return "CPartPin"; }
  std::unique_ptr<skemora::CPartPin> pin;
  std::string m_strPadName;
};

// "device": the part built from the device's gates. The part has the symbol of its first gate
// (request gates, Eagle's supply gates, come second), a gate letter per gate of that symbol and
// parts per package their count; each other symbol's gates make one sub-part named after the
// symbol, pins of gate letter "A" and no package pins. The part keeps every pin with its
// package pin. Gate names are kept beside the parts: the part template has no field for them.
class CPartResult : public CConverted {
 public:
  CPartResult();
  ~CPartResult() override;
  const char* ClassName() const override { return "CPartTemplate"; }
  std::unique_ptr<skemora::CPartTemplate> part;
  std::string gateName;                      // the first gate's "name"
  std::vector<std::string> subPartGateNames;  // by sub-part, in the part's order
};

// The device's part tested against the database and stored: a part of its name is reported
// (unless replaceExisting lets it update an earlier Eagle import without a model), so is a name
// an [Eagle Pin Map] row maps; each sub-part takes an equal stored part of its symbol's name,
// else is named "<part>_<symbol>". Rows are read through the given Parts set.
void StoreImportedDevice(CPartResult& result, bool replaceExisting, common::CParts& parts);

// The current library name of a "name" property: everything up to the last ":", then up to the
// last "/", removed ("C:/eagle/lbr/ref-packages.lbr" gives "ref-packages.lbr").
std::string EagleLibraryName(std::string_view path);

// Scales the drawing from file units, puts its first pin on the 32-unit grid and its top-left
// into the first grid cell; its extent (the objects' rectangles before scaling) is kept in
// m_rect1, every object's owner becomes the drawing.
void NormaliseImportedDrawing(glyfedx::CSymbolTemplate& drawing, long verticalUpper, long verticalMinimum,
                              long horizontalUpper, long horizontalMinimum);

// Stores the symbol under base name (suffix n > 0: "base_n") unless a stored symbol of that
// name has the same pins, which is reused; a different one moves it on to the next suffix. The
// imported symbol map learns base name -> the name used. The flag has no effect.
void StoreImportedSymbol(glyfedx::CSymbolTemplate& symbol, const std::string& baseName, int n, bool flag = false);

struct EagleImportOutcome {
  bool processed = false;  // false: the import ended with kCouldNotProcessLibrary
};

// The import of one library text over the open database: the Eagle package map built (once
// per run), the text read from position 0 into a tree with the defaults, its root converted
// with the flags. A text nested too deeply or a database error ends it unprocessed; the message
// list then keeps what it had.
EagleImportOutcome ImportEagleLibraryText(std::string_view text, const EagleImportDefaults& defaults,
                                          bool replaceExisting, bool requestGroup);

}  // namespace kettrin
