/*
 * Builds the circuit text by joining strings; no file is touched and no state outlives a call.
 * DrawnCircuit writes the symbols and shared device models first, then a behavior block for each
 * part, then the placed parts, and last the wires of the nets it gathered while placing them. The
 * helpers in drawn each return one fragment, and the fragments refer to one another by name:
 * symbol title, model title, part ref and pin name. ShapeOf alone gives the pins and their order,
 * so the fragments number them alike.
 */
#pragma once
// Circuit files written as the schematic control writes them, from a short list of parts and
// the nodes their pins join: each part on a row of its own, each net's wires on a row below.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace zxtest {

// One part of a drawn circuit. `kind` is one of "R", "C", "L", "D", "Q", "GND", "VDC", "VAC"
// (AC magnitude `value`, 0 V DC), "VSIN" (amplitude `value` at `freq` Hz), "VPULSE" (0 to `value`
// at t = 0, with AC magnitude 1). `value` empty writes the part without its value.
struct DrawnPart {
  // Compared by exact text. A kind that neither ShapeOf nor Behavior tests for gets the two-pin
  // source symbol and is written as VPULSE is.
  std::string kind;
  // Also names the part's behavior block and stands in the pin references of the wires, so each
  // part needs a ref of its own, ground parts included.
  std::string ref;
  // Goes into the text as given: "100n" stays "100n", with no parsing or scaling here.
  std::string value;
  // A list shorter than the pins, or an empty name, leaves those pins on no net; names past the
  // last pin are ignored. {"in"} on a resistor puts pin 1 on "in" and leaves pin 2 open.
  std::vector<std::string> nodes;  // in pin order
  // Read for VSIN alone.
  std::string freq = "50";
};

namespace drawn {

struct Shape {
  const char* symbol;
  std::vector<std::string> pins;
};

// A pin's place in this list is its ordinal in the model, its index in DrawnPart::nodes and, times
// 32, its offset on the sheet. The nodes of a Q go to C, B and E in that order, at offsets 0, 32
// and 64.
inline Shape ShapeOf(const std::string& kind) {
  if (kind == "GND") return {"GND", {"g"}};
  if (kind == "R") return {"RES", {"1", "2"}};
  if (kind == "C") return {"CAP", {"1", "2"}};
  if (kind == "L") return {"IND", {"1", "2"}};
  if (kind == "D") return {"DIODE", {"A", "K"}};
  if (kind == "Q") return {"NPN", {"C", "B", "E"}};
  return {"SRC", {"+", "-"}};
}

// The text is not escaped, so it must hold no double quote, which would end the prop early.
inline std::string Prop(const std::string& name, const std::string& text) {
  return "(prop " + name + " \"" + text + "\")";
}

// An entry for a valuearray. The two indices are separate numbers: equal for "dc" and "acmag", but
// 22 and 13 for "V1".
inline std::string Value(const std::string& name, const std::string& text, int paramIndex,
                         int arrayIndex) {
  return "(prop \"" + name + "\"  (value (prop strValue \"" + text + "\") (prop paramIndex " +
         std::to_string(paramIndex) + ")(prop given true)(prop arrayIndex " +
         std::to_string(arrayIndex) + ")(prop type \"real\"))\n)";
}

inline std::string ModelPins(const Shape& s) {
  std::string text;
  for (std::size_t i = 0; i < s.pins.size(); ++i)
    text += " (modelpin(prop name \"" + s.pins[i] + "\") (prop ordinal " + std::to_string(i) +
            ") (prop symbolPin \"" + s.pins[i] +
            "\") (prop active 1)(prop groupClass 0)(prop bitNumber -1) (prop pinclass 0) (prop "
            "direction 3))\n";
  return text;
}

// Leaves the element's opening parenthesis unclosed, so that the caller can add pins and values;
// each branch of Behavior must end with the one that closes it.
inline std::string Head(const char* element, const char* type, const std::string& ref,
                        const std::string& model = {}) {
  return std::string("(") + element + " (prop DeviceType \"" + type + "\")" + Prop("title", ref) +
         " " + Prop("refname", ref) + " " + Prop("refroot", ref) +
         "   (prop originalTitle \"\")  (prop category \"\") (prop description \"\") (prop "
         "manufacturer \"\") " +
         (model.empty() ? std::string() : Prop("modelName", model) + " ");
}

inline std::string Behavior(const DrawnPart& p) {
  const Shape s = ShapeOf(p.kind);
  const std::string pins = ModelPins(s);
  // For parts with a single main value. An empty value leaves the valuearray empty but still
  // present, and the last two parentheses close the array and the element.
  auto principal = [&](const char* element, const char* type, const char* name) {
    return Head(element, type, p.ref) + pins +
           " (prop modelAvailable true) (prop ModelRequired false)(valuearray " +
           (p.value.empty() ? std::string() : Value(name, p.value, 0, 0)) + "))\n";
  };
  if (p.kind == "R") return principal("ResistorBehavior", "RESISTOR", "resistance");
  if (p.kind == "C") return principal("CapacitorBehavior", "CAPACITOR", "capacitance");
  if (p.kind == "L") return principal("InductorBehavior", "INDUCTOR", "inductance");
  if (p.kind == "GND")
    return Head("PrimitiveBehavior", "GROUND", p.ref) + pins +
           " (prop modelAvailable false) (prop ModelRequired false))\n";
  // The names must match the titles in kDiodeModel and kNpnModel. All diodes share one model and
  // all transistors the other, whatever DrawnPart::value says.
  if (p.kind == "D" || p.kind == "Q")
    return Head("PrimitiveBehavior", p.kind == "D" ? "DIODE" : "BJT", p.ref,
                p.kind == "D" ? "dmod" : "qmod") +
           pins + " (prop modelAvailable true) (prop ModelRequired true)(valuearray ))\n";
  // Sources state their settings twice, as entries of the valuearray and as plain props in the
  // tail. A change to one must be made in the other too: the VSIN amplitude is both "va" and
  // "amp".
  std::string values, tail;
  if (p.kind == "VDC") {
    if (!p.value.empty()) values = Value("dc", p.value, 0, 0);
    tail = "(prop override_dc 1)" + Prop("dc", p.value.empty() ? "0" : p.value) +
           "(prop trantype Constant)" + Prop("amp", p.value);
  } else if (p.kind == "VAC") {
    values = Value("acmag", p.value, 1, 1) + Value("ACPhase", "0", 2, 2);
    tail =
        "(prop dc \"0\")(prop trantype Constant)" + Prop("acmag", p.value) + "(prop acphase \"0\")";
  } else if (p.kind == "VSIN") {
    values = Value("va", p.value, 34, 25) + Value("freq", p.freq, 38, 29);
    tail = "(prop dc \"0\")(prop trantype Sin)" + Prop("amp", p.value) + "(prop damping \"0\")" +
           Prop("freq", p.freq) + "(prop offset \"0\")(prop tdelay \"0\")";
  } else {  // VPULSE
    // Rises from 0 to the value in 1 ns and holds it for 1 s of a 2 s period, so a run shorter
    // than 1 s sees a single step.
    values = Value("acmag", "1", 1, 1) + Value("ACPhase", "0", 2, 2) + Value("V1", "0", 22, 13) +
             Value("V2", p.value, 23, 14) + Value("TD", "0", 28, 19) + Value("TR", "1n", 29, 20) +
             Value("TF", "1n", 30, 21) + Value("PW", "1", 31, 22) + Value("period", "2", 32, 23);
    tail = "(prop dc \"0\")(prop trantype Pulse)(prop initial \"0\")(prop period \"2\")" +
           Prop("pulsed", p.value) +
           "(prop pulseWidth \"1\")(prop tDelay \"0\")(prop tRise \"1n\")(prop tFall \"1n\")(prop "
           "acmag \"1\")(prop acphase \"0\")";
  }
  return " " + Head("SourceBehavior", "VSOURCE", p.ref) + pins +
         " (prop modelAvailable false) (prop ModelRequired false)(valuearray " + values + ")" +
         tail + ")\n";
}

// The 32 between pins must equal the spacing DrawnCircuit uses for pin positions, or the wires
// would end beside the pins.
inline std::string SymbolText(const Shape& s) {
  std::string text = std::string("(Symbol (prop title \"") + s.symbol + "\") ";
  for (std::size_t i = 0; i < s.pins.size(); ++i)
    text += " (symbolpin (prop name \"" + s.pins[i] + "\") (prop location (point " +
            std::to_string(32 * i) +
            " 0))(prop thickness    1)   (prop IsFilled 0) (prop IsRotateable 1) (prop drawOrder " +
            std::to_string(i) + ")(prop color (colorref 0 0 0) ))\n";
  return text + ")";
}

inline const char* kDiodeModel =
    "(modelType (prop title \"D\") (prop description \"\")   (prop level -1) (prop "
    "parentModelName \"d\") (prop identifier \"d\") (paramDefn (prop name \"is\") (prop "
    "description \"\") (prop modelType \"Process\")(prop typValue \"\") (prop defValue \"\") (prop "
    "units \"\")(prop type 12292) (prop arrayIndex 0) (prop paramID 1)(prop isInput 1))\n"
    " (paramDefn (prop name \"n\") (prop description \"\") (prop modelType \"Process\")(prop "
    "typValue \"\") (prop defValue \"\") (prop units \"\")(prop type 12292) (prop arrayIndex 1) "
    "(prop paramID 2)(prop isInput 1))\n)\n\n"
    "(spiceModel (prop title \"dmod\") (prop originalTitle \"\")   (prop modelDefnName \"D\") "
    "(prop category \"\") (prop manufacturer \"\")   \n  (prop modeltype \"d\")(valuearray (prop "
    "\"is\"  (value (prop strValue \"1e-14\") (prop paramIndex 0)(prop given true)(prop "
    "arrayIndex 0)(prop type \"real\"))\n)(prop \"n\"  (value (prop strValue \"1\") (prop "
    "paramIndex 1)(prop given true)(prop arrayIndex 1)(prop type \"real\"))\n)))\n\n";

inline const char* kNpnModel =
    "(modelType (prop title \"NPN\") (prop description \"\")   (prop level -1) (prop "
    "parentModelName \"n\") (prop identifier \"npn\") (paramDefn (prop name \"bf\") (prop "
    "description \"\") (prop modelType \"Process\")(prop typValue \"\") (prop defValue \"\") (prop "
    "units \"\")(prop type 12292) (prop arrayIndex 0) (prop paramID 1)(prop isInput 1))\n"
    " (paramDefn (prop name \"is\") (prop description \"\") (prop modelType \"Process\")(prop "
    "typValue \"\") (prop defValue \"\") (prop units \"\")(prop type 12292) (prop arrayIndex 1) "
    "(prop paramID 2)(prop isInput 1))\n)\n\n"
    "(spiceModel (prop title \"qmod\") (prop originalTitle \"\")   (prop modelDefnName \"NPN\") "
    "(prop category \"\") (prop manufacturer \"\")   \n  (prop modeltype \"npn\")(valuearray (prop "
    "\"bf\"  (value (prop strValue \"100\") (prop paramIndex 0)(prop given true)(prop arrayIndex "
    "0)(prop type \"real\"))\n)(prop \"is\"  (value (prop strValue \"1e-14\") (prop paramIndex "
    "1)(prop given true)(prop arrayIndex 1)(prop type \"real\"))\n)))\n\n";

}  // namespace drawn

// The circuit text of the parts; a node named "0" is ground.
inline std::string DrawnCircuit(const std::vector<DrawnPart>& parts) {
  using namespace drawn;
  std::string text = "(cktDoc (prop title \"\") (prop version 5.0.11) ";
  std::set<std::string> symbols;
  bool diode = false, npn = false;
  for (const DrawnPart& p : parts) {
    const Shape s = ShapeOf(p.kind);
    // Kinds can share a symbol, as all the sources share "SRC"; the set lets each symbol be
    // written once.
    if (symbols.insert(s.symbol).second) text += SymbolText(s);
    diode = diode || p.kind == "D";
    npn = npn || p.kind == "Q";
  }
  text += "\n";
  if (diode) text += kDiodeModel;
  if (npn) text += kNpnModel;
  for (const DrawnPart& p : parts) text += Behavior(p);
  text += "\n";

  struct Pin {
    std::string part, pin;
    int x;
  };
  // Keyed by the full node name, suffix included, so "0" and "0/2" are two nets here, each with
  // its own row.
  std::map<std::string, std::vector<Pin>> nets;
  std::vector<std::string> order;
  std::string vertices;
  // Parts stand 384 apart and are at most 64 wide from first pin to last, so no two pins share an
  // x and no two drops overlap.
  int x = 384;
  for (const DrawnPart& p : parts) {
    const Shape s = ShapeOf(p.kind);
    const char root = p.kind == "GND" ? 'G' : p.kind[0];
    text += "(part (prop devtitle \"\") (prop parttitle \"\") " + Prop("refname", p.ref) +
            " (prop refroot \"" + std::string(1, root) + "\")  (prop spicename \"\") " +
            Prop("uniquename", p.ref) + " " + Prop("symbolname", s.symbol) + " " +
            Prop("modelname", p.ref) + " " + Prop("modelRefName", p.ref) +
            "  (prop partsPerPkg 0)(prop category \"\")(prop description \"\")(prop manufacturer "
            "\"\")(prop keyword \"\")(prop familyname \"\") (prop isDevice true)(prop orientation "
            "0) (prop topleft (point " +
            std::to_string(x) + " 0))";
    for (std::size_t i = 0; i < s.pins.size(); ++i) {
      // "0/2" is the ground net drawn apart from the other ground pins.
      const std::string node = i < p.nodes.size() ? p.nodes[i] : std::string();
      // Cuts the name at the first slash: "0/2" gives "0". Without a slash, find returns npos and
      // substr keeps the whole name.
      const std::string named = node.substr(0, node.find('/'));
      text += " (minipartpin(prop name \"" + s.pins[i] + "\") (prop modelPinName \"" + s.pins[i] +
              "\") (prop symbolPinName \"" + s.pins[i] +
              "\")(prop active 1) (prop bitNumber 0) (prop eaglePadName \"\")" +
              Prop("nodeName", named) + "(prop type \"\")(prop modelPinIndex " + std::to_string(i) +
              ")(prop symbolPinID -1))\n";
      if (node.empty()) continue;
      // Must come before nets[node] below, which would create the entry. The order list keeps nets
      // by first appearance, where the map would sort them by name.
      if (!nets.count(node)) order.push_back(node);
      nets[node].push_back({p.ref, s.pins[i], x + 32 * static_cast<int>(i)});
      vertices += "(Vertex (property location (point " + std::to_string(nets[node].back().x) +
                  " 0))(property wire \"" + named + "\")(property partref \"" + p.ref +
                  "\")(property pinref \"" + s.pins[i] + "\"))\n";
    }
    text += ")\n\n";
    x += 384;
  }
  // Each net: a drop from every pin to a row of its own, ground's rows above the parts.
  std::string wires, corners, blocks;
  // Separate counters, so ground rows go to -48, -96 and on while the others go to 48, 96 and on.
  // With GND1, V1, R1 and C1 of an RC low-pass in that order, "in" runs at 48 from x 768 to 1152,
  // "out" at 96 from 1184 to 1536, and ground at -48 from 384 to 1568.
  int row = 0, below = 0;
  std::map<std::string, std::vector<Pin>> byName;
  std::vector<std::string> names;
  // Moves the ground nets to the end and keeps the order within both groups, so the ground's wire
  // block is written last.
  std::stable_partition(order.begin(), order.end(),
                        [](const std::string& n) { return n.substr(0, n.find('/')) != "0"; });
  for (const std::string& node : order) {
    const std::vector<Pin>& pins = nets[node];
    const std::string named = node.substr(0, node.find('/'));
    const int y = named == "0" ? -48 * ++below : 48 * ++row;
    for (const Pin& pin : pins) {
      wires += " (pointpair (point " + std::to_string(pin.x) + " 0) (point " +
               std::to_string(pin.x) + " " + std::to_string(y) + "))";
      corners += "(Vertex (property location (point " + std::to_string(pin.x) + " " +
                 std::to_string(y) + "))(property wire \"" + named + "\"))\n";
    }
    // The row in pieces between neighbouring drops, so that every drop ends a piece.
    std::vector<int> xs;
    for (const Pin& pin : pins) xs.push_back(pin.x);
    std::sort(xs.begin(), xs.end());
    // Starts at 1 to pair each drop with the one before it; a net with a single pin gets its drop
    // but no row.
    for (std::size_t i = 1; i < xs.size(); ++i)
      wires += " (pointpair (point " + std::to_string(xs[i - 1]) + " " + std::to_string(y) +
               ") (point " + std::to_string(xs[i]) + " " + std::to_string(y) + "))";
    // Nets split by a suffix come together again here: the pins of "0" and "0/2" go into one wire
    // block named "0", though their rows stay apart.
    std::vector<Pin>& joined = byName[named];
    if (joined.empty()) names.push_back(named);
    joined.insert(joined.end(), pins.begin(), pins.end());
  }
  for (const std::string& named : names) {
    const std::vector<Pin>& pins = byName[named];
    blocks += "(wire " + Prop("name", named) + " (prop rootname \"\")" +
              (named == "0" ? std::string() : std::string("(prop isexplicitname true)")) + "\n";
    for (const Pin& pin : pins)
      blocks += "(intpinref " + Prop("partref", pin.part) + Prop("pinref", pin.pin) +
                " (prop index 0))\n";
    // The last reference also closes the wire block opened above. A name is listed only once it
    // has a pin, so this loop runs at least once and the block is always closed.
    for (std::size_t i = 0; i < pins.size(); ++i)
      blocks += "(modelpinref " + Prop("model", pins[i].part) + Prop("pinref", pins[i].pin) + ")" +
                (i + 1 == pins.size() ? ")" : "") + "\n";
  }
  text += wires + vertices + corners + blocks;
  // The final parenthesis closes the cktDoc opened at the start, so anything added to the document
  // must go before it.
  text +=
      "(property showAllParts true)(property showSymbolPreview true)(property title \"\")(property "
      "showTitles true)(property showPartValues true)(property showPartText true) (property "
      "showGrid true) (property isPasswordEnabled false) (property zoomfactor (value (prop "
      "strValue  1.000) (prop type \"real\") (prop given true)) ) (property gridspacing (value "
      "(prop strValue 12) (prop type \"real\") (prop given true)) ))";
  return text;
}

}  // namespace zxtest
