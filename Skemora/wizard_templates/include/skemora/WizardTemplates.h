#pragma once
// The wizards' template circuits, built from reviewed source texts (the top folder
// partsdata/wizards/) on the parts of the starter parts database and written by the circuit
// writer as circuit text, one file per template: <output>/<folder>/<name>.scm.
//
// A source file names its folder and holds its templates:
//
//   folder "Stepped Attenuators"
//   template "Series 6"
//   V_in Voltage_Source dc=1 in 0 @0,2
//   R1 Resistor resistance=1k in t1 @2,2
//   ...
//   end
//
// A part line gives the reference name, a device name of the starter database, values as
// name=value (parameters of the part's behaviour) and the part's nets in the order of its
// model pins, each net joined at the symbol pin that model pin is on; net 0 is ground, which
// gets a ground part for each pin on it, a grid step out of the end of a horizontal part, else
// a grid step below the pin. "@x,y" puts the part's first pin on the grid point
// (x, y) in grid steps; a part without one takes the next free place of a row. Names with
// blanks are quoted; "#" begins a comment line. The pins of each net are joined by segments
// from pin to pin (the shortest tree). Any fault stops the build with "file:line: what is
// wrong" and writes nothing.
//
// A part the starter database lacks is given once, in any source file, as a subcircuit
// macro-model with a symbol of its own; template part lines name it as a device:
//
//   part Triode_generic
//   ref VT
//   (symbol (prop title "TRIODE_G") ... (symbolpin (prop name "P") ...) ...)
//   .subckt triode_g p g k
//   ...
//   .ends
//   end
//
// Its model pins are the ".subckt" line's, each on the symbol pin of its name (any letter
// case); every template that places it carries the symbol and the subcircuit text.
#include <filesystem>
#include <string>
#include <vector>

namespace skemora::wizards {

struct TemplateBuildResult {
  bool ok = false;
  // "file:line: what is wrong" when not ok.
  std::string error;
  // The files written, in source order.
  std::vector<std::filesystem::path> written;
};

// The grid step of the placed parts, in circuit units.
inline constexpr int kGridStep = 96;

TemplateBuildResult BuildWizardTemplates(const std::filesystem::path& sourceDir,
                                         const std::filesystem::path& starterDatabase,
                                         const std::filesystem::path& outputDir);

// One part line of a template as read: reference, device, values, nets and place.
struct TemplatePartLine {
  int line = 0;
  std::string ref, device;
  std::vector<std::pair<std::string, std::string>> values;
  std::vector<std::string> nets;
  bool placed = false;
  int x = 0, y = 0;
};

struct TemplateSource {
  std::string file;  // the source file's name
  int line = 0;      // of its "template" line
  std::string folder, name;
  std::vector<TemplatePartLine> parts;
};

// A part given by the sources: its name (the device name part lines use), reference root, the
// symbol block in circuit text and the subcircuit text.
struct TemplatePartDefinition {
  std::string file;
  int line = 0;  // of its "part" line
  std::string name, refRoot, symbolText, subcktText;
};

// The parts the source files of the folder give; faults as ReadTemplateSources.
std::vector<TemplatePartDefinition> ReadTemplatePartDefinitions(
    const std::filesystem::path& sourceDir);

// The templates of the source files of the folder (every "*.txt", in name order); a fault
// throws std::runtime_error with "file:line: what is wrong".
std::vector<TemplateSource> ReadTemplateSources(const std::filesystem::path& sourceDir);

}  // namespace skemora::wizards
