#pragma once
// The CADSTAR import's module state and the steps of one component's import: what is read of
// a component, its figures turned into symbol graphics, the fitted symbol and the choice of
// its part definition through the seam the control's start-up fills.
//
// CCktDoc::ImportCadstarComponent (declared with the document) reads the whole component
// first and builds its part only then, so a failing CADSTAR call leaves nothing of the
// component in the document.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "skemora/CadstarObject.h"
#include "skemora/PointRect.h"
#include "skemora/TPointPair.h"

namespace skemora {

class CBehavior;
class CCktDoc;
class CElementInList;
class CPart;
class CPartTemplate;
class CSymbol;
class CVertex;
class CWire;
struct WirePair;

// The part definitions one component's look-ups found, by the names that found them; one
// definition may stand under several names. They belong to the import of that component.
using CadstarPartCache = std::map<std::string, CPartTemplate*>;

inline constexpr std::int32_t kDefaultPointsPerGridPoint = 254000;
// The program identifier CADSTAR registers its application under, and what the user is told.
inline constexpr const char* kCadstarProgId = "CADSTAR.Application";
inline constexpr const char* kCadstarNotFound =
    "Cannot find CadStar.  Are you sure that it has been installed and that it is running?";
inline constexpr const char* kCadstarNotRunning =
    "Cannot connect to CadStar.  Are you sure that it is running?";
inline constexpr const char* kCadstarConnectionError = "Error connecting to CADSTAR";
// The schematic's grid pitch in document units.
inline constexpr double kSchematicGridPitch = 96.0;

// What the whole import shares: the scale, the extents of every figure and wire point read
// since the import began, and the wire pieces the net reader collects.
struct CadstarImportState {
  std::int32_t m_pointsPerGridPoint = kDefaultPointsPerGridPoint;
  // Document units per CADSTAR unit.
  double m_importScale = kSchematicGridPitch / kDefaultPointsPerGridPoint;
  bool m_firstPoint = true;
  std::int32_t m_minX = 0;
  std::int32_t m_maxY = 0;
  // The wire pieces of the nets read, in CADSTAR units until the import places them.
  std::vector<TPointPair> m_pointPairs;

  // The scale follows; zero or less is refused (false, nothing changed).
  bool SetPointsPerGridPoint(std::int32_t points);
  // Before the first component: the next point sets both extents; no wire pieces.
  void BeginImport();
  // The first point sets both; later ones lower m_minX (equal counts) and raise m_maxY.
  void ExtendExtents(std::int32_t x, std::int32_t y);
  // A CADSTAR point in document units: moved by (-m_minX, -m_maxY), scaled, y turned upside
  // down; each product truncated toward zero.
  CPoint ToDocument(std::int32_t x, std::int32_t y) const;
};

struct CadstarContext {
  CadstarImportState import;
  // The part definition of a component by its part name and lower-cased alternate name; the
  // control's start-up installs the module's look-up. Without it no component has one.
  std::function<CPartTemplate*(const std::string& partName, const std::string& altName,
                               CadstarPartCache& cache)>
      findPartTemplate;
  // A model definition of the parts database by name (null when it has none); the control's
  // start-up installs the module's restore. Without it no model is restored.
  std::function<CBehavior*(const std::string& modelName)> restoreBehavior;
  // The running CADSTAR application last connected to; the next connection replaces it.
  CadstarRef connection;

  void Reset() { *this = CadstarContext(); }
};

CadstarContext& Cadstar();

// ---- Figures

struct CadstarFigurePoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t type = 0;
};
using CadstarFigure = std::vector<CadstarFigurePoint>;

// The component's figures through both walks (component member 21).
std::vector<CadstarFigure> ReadCadstarFigures(const CadstarRef& component);
// Lines and arcs of the figures into the symbol, each at draw position 0 (the last made is
// drawn first); every point extends the extents. A point's effective type is its own, or the
// type two places back when that is 6 to 9, or the type just before when that is 2 to 4 (which
// wins); the two remembered types run on across the figures. 1, 5, 13 move the start and
// middle points; 2, 3, 4 also draw a line from the previous point; 6 and 8 close an arc from
// the start to the end point, 7 and 9 from the end to the start; the rest draw nothing.
void DrawCadstarFigures(const std::vector<CadstarFigure>& figures, CSymbol& symbol,
                        CadstarImportState& state);
// The part's position := the symbol's (left, bottom) in CADSTAR units; the symbol scaled by
// importScale, moved to the origin, scaled to symbol units (a third) and mirrored in y about
// its centre, so y grows downwards.
void FitCadstarSymbol(CSymbol& symbol, CPart& part, double importScale);

// ---- Components

struct CadstarPinRead {
  std::string name;
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// Everything the import takes from one component, read in member order. A component of type 2
// or 3 is read no further than its type and alternate name.
struct CadstarComponentRead {
  std::string refDes;
  std::string partName;
  std::int32_t type = 0;
  std::string altName;  // as CADSTAR keeps it
  std::vector<std::pair<std::string, std::string>> attributes;  // name, value
  std::vector<CadstarPinRead> pins;
  std::vector<CadstarFigure> figures;

  bool IsSkipped() const { return type == 2 || type == 3; }
};

CadstarComponentRead ReadCadstarComponent(const CadstarRef& component);

// The alternate name the look-up gets: lower-cased; for types 4 and 5 "ground" when "gnd" or
// "ground" first occurs after its first character.
std::string CadstarLookUpName(std::string_view altName, std::int32_t type);
// Lower-cased, white space at the end removed, then one final "e" removed ("10K " gives 10k).
std::string NormalizeCadstarValue(std::string_view text);

// The attributes the import recognises; the last of a kind stands (model, symbol and package
// only when not empty).
struct CadstarAttributes {
  std::string model;
  std::string symbol;
  std::string footprint;
  std::string pinMap;
  std::string value;
  std::string tolerance;
};
CadstarAttributes RecogniseCadstarAttributes(
    const std::vector<std::pair<std::string, std::string>>& attributes);

// ---- The design

// What one design import added to the document: what it places, wires, aligns and labels,
// and what a failure takes back. Nothing of the document from before the import is listed.
struct CadstarImported {
  std::vector<CPart*> parts;
  std::vector<CElementInList*> instances;
  std::vector<CWire*> wires;
  std::vector<CVertex*> vertices;  // filled by CollectImportedVertices
  std::vector<std::string> symbols;
};

// The elements of the document that were not there when Snapshot was taken.
class CadstarDocumentSnapshot {
 public:
  explicit CadstarDocumentSnapshot(const CCktDoc& doc);
  // Parts, package instances, wires and symbol table entries added since.
  CadstarImported Added(const CCktDoc& doc) const;
  // Vertices added since.
  std::vector<CVertex*> AddedVertices(const CCktDoc& doc) const;

 private:
  std::vector<const void*> parts_, instances_, wires_, vertices_;
  std::vector<std::string> symbols_;
};

// The components and then the nets of the application's design, read into the document (the
// part pins made once all components are in). False, nothing changed, when the application
// has no design. A failing call takes every part, package instance, wire and symbol it added
// back out of the document and throws CadstarError on.
bool ReadCadstarDesign(CCktDoc& doc, const CadstarRef& application, CadstarImported& added);
// The imported parts in document coordinates with their pin vertices, symbol pins, values and
// models (restored once per model name for the whole import, later parts taking clones), and
// the wire pieces' ends on the parts' pins, whose internal pins take the net's name.
void PlaceCadstarDesign(CCktDoc& doc, const CadstarImported& added);
// The wire pieces as the wiring takes them, each named like its net.
std::vector<WirePair> CadstarWirePairs(const CadstarImportState& state);
// The offset from the grid most frequent among the vertices (the smallest of equally
// frequent ones; 0 without vertices), each coordinate limited to 0..pageLimit before it is
// snapped; every imported vertex and part moved back by it. Answers the offset.
CPoint AlignCadstarDesign(CCktDoc& doc, const CadstarImported& added, std::int32_t pageLimit);
// The standard text fields each imported part's symbol lacks: "[refname]", "[devName]", and
// the value field of a resistor, a capacitor or a parameterised subcircuit of "R" or "C".
void AddCadstarTextFields(CCktDoc& doc, const CadstarImported& added);

}  // namespace skemora
