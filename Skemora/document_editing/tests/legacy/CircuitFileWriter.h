#pragma once
// The generator of whole old circuit files: the version word, the magic, the header block and
// every document step at the version asked, with the parts, wiring and set-up written field by
// field through the earlier record writers (never through a store branch). A file ends with the
// sentinel, so a read that takes too much or too little shows.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "PartRecordWriter.h"
#include "PortRecordWriter.h"
#include "ResultRecordWriter.h"
#include "ResultsHolderBlock.h"
#include "SimulationRecordWriter.h"
#include "skemora/CSourceBehavior.h"
#include "skemora/CTransient.h"
#include "skemora/DeviceRecords.h"

namespace skemora::legacytest {

// One wiring point of the drawing, in document units, and the part pins on it.
struct VertexFields {
  std::int32_t x = 0, y = 0;
  std::vector<int> segments;  // indexes into the segment list
  struct Pin {
    std::int16_t part, pin;
  };
  std::vector<Pin> pins;
};

struct SegmentFields {
  int from = 0, to = 0;  // vertex indexes
};

struct WireFields {
  std::string name;
  std::int16_t node = 0;
};

class WiringWriter;

// A part of the generated circuit: its record fields (pins, symbol, behaviour) and where its
// pins lie.
struct CircuitPart {
  PartFields fields;
  // The behaviour's record after its tag (a class of its own: the source, the ground).
  std::function<void(FixtureWriter&, int)> behaviorRecord;
  // The PCB package of the part's package piece (version 90 on); none when empty.
  std::string package;
  // The part's class and the record of the class's own after the part's (none for a plain
  // part).
  std::string partClass = "CPart";
  std::function<void(FixtureWriter&, int)> ownRecord;
  // The pin extras of step 34: one word per pin of the behaviour the part is bound to; -1 for
  // one per internal pin of a behaviour of its own, none for a shared one.
  int pinExtras = -1;
  // Block D (version 131 on) replaces the part pins: with this set by the part's pin records,
  // else by none.
  bool partPinsInExtras = false;
  // One more slot of the part pin record list (a damaged file's), written with the wiring
  // written so far and the part's own object index; none writes the records only.
  std::function<void(FixtureWriter&, int v, WiringWriter&, std::uint32_t part)> extraPinRecord;
};

struct CircuitFields {
  std::vector<CircuitPart> parts;
  std::vector<WireFields> wires;
  std::vector<VertexFields> vertices;
  std::vector<SegmentFields> segments;
  SetUpFields setUp;
  // The operating point's enabled flag (the set-up's eleventh analysis).
  std::int32_t opEnabled = 1;
  float zoom = 1.0f;
  std::int32_t gridSpacing = 96;
  std::string password;
  std::int32_t overrideDelays = 0;
  std::int32_t overrideICs = 0;
  std::int32_t titleFlags[5] = {1, 0, 1, 1, 1};
  std::int16_t simulationMode = 1;
  // Extra bytes before the version word.
  std::string preamble;
  // Labels: text and bounds in document units; a node-name label (from version 137) names no
  // pin, a power label (from 144) shows the part at that index.
  struct Label {
    std::string text;
    std::int32_t bounds[4];
    std::int32_t isNodeName = 0;
    int powerPart = -1;
  };
  std::vector<Label> labels;
  // The process models of step 11, written after the list's header; none when not given.
  std::function<void(FixtureWriter&, int)> processModels;
  std::size_t processModelCount = 0;
  // The shared behaviours of step 12 and, below 53, the second list of step 12b, each written
  // after its list's header; empty lists when not given.
  std::function<void(FixtureWriter&, int)> sharedBehaviors;
  std::size_t sharedBehaviorCount = 0;
  std::function<void(FixtureWriter&, int)> secondBehaviors;
  std::size_t secondBehaviorCount = 0;
  // A text field of a graph: its frame in graph units and its two texts.
  struct GraphText {
    std::string text, secondText;
    std::int32_t frame[4];
  };
  // The document's graph holder (from version 110) with its three text-field lists; none when
  // not given.
  std::optional<std::array<std::vector<GraphText>, 3>> graphHolder;
};

// A graph text field's record after its tag: the rectangle it is drawn as (the graphic's
// record and a frame of its own), then the field's frame, text and flag, and from version 118
// its two numbers, stored integers, the flag again and the second text.
inline void WriteGraphTextRecord(platform::Archive& ar, int v, const CircuitFields::GraphText& t) {
  WriteGraphicRecord(ar, v, SymbolLineFields{}, 0);
  for (std::int32_t side : t.frame) ar.WriteLong(side);
  for (std::int32_t side : t.frame) ar.WriteLong(side);
  ar.WriteString(t.text);
  ar.WriteLong(3);
  if (v >= 118) {
    ar.WriteDouble(0.5);
    ar.WriteDouble(0.25);
    ar.WriteLong(0);
    ar.WriteLong(0);
    ar.WriteLong(3);
    ar.WriteString(t.secondText);
  }
}

// A shared op-amp macro-model without pins: its record as read, its stored model flags as
// given.
inline void WriteOpampBehavior(FixtureWriter& w, int v, const std::string& title,
                               std::int32_t modelRequired, std::int32_t modelAvailable) {
  w.NewObject("COpampBehavior");
  BehaviorFields f = PlainBehavior(28, title);
  f.modelname = title;  // a macro-model goes by its model name
  f.modelRequired = modelRequired;
  f.modelAvailable = modelAvailable;
  WritePrimitiveRecord(w, v, f, -1);
  w.ar.WriteString("");  // the macro-model's text
}

// A resistor process model whose one value is its "res" factor.
inline void WriteResistorModel(FixtureWriter& w, int v, double factor) {
  platform::Archive& ar = w.ar;
  w.NewObject("CPrimitiveModel");
  ar.WriteLong(0);
  ar.WriteString("rmod");
  ar.WriteShort(4);  // model class
  ar.WriteShort(4);  // device type
  ar.WriteCount(1);
  WriteValue(w, v, ValueFields{factor, std::to_string(factor), 0, "", ""});
  ar.WriteShort(0);
  ar.WriteLong(0);
  if (v > 13) ar.WriteString("");
  if (v >= 48) {
    ar.WriteString("");
    ar.WriteString("");
  }
  if (v <= 50) return;
  w.NewObject("CPrimitiveModelType");
  ar.WriteShort(4);
  ar.WriteString("resistor model");
  ar.WriteLong(4);
  ar.WriteString("RFACTOR");
  ar.WriteString("");
  ar.WriteDword(1);
  w.NewObject("CParmDefn");
  ar.WriteLong(4);
  ar.WriteString("1");
  ar.WriteString("1");
  ar.WriteString("resistance factor");
  ar.WriteLong(4);
  ar.WriteString("RFACTOR");
  ar.WriteString("res");
  ar.WriteString("");
  ar.WriteLong(0x2000 | 4);  // settable real
  ar.WriteShort(1);
  ar.WriteShort(0);
  ar.WriteShort(0);
  ar.WriteLong(1);
  if (v > 51) ar.WriteShort(0);
  ar.WriteDword(0);  // no identifiers
  if (v > 56) ar.WriteShort(0);
}

// Writes the wiring graph: each vertex and segment a new object the first time it is met, a back
// reference after. Pins name their vertices by reference from version 96, segments and vertices
// each other from 97 (list indexes before).
class WiringWriter {
 public:
  WiringWriter(FixtureWriter& w, int v, const CircuitFields& c) : w_(w), v_(v), c_(c) {}

  void Vertex(int i) {
    auto found = vertices_.find(i);
    if (found != vertices_.end()) return w_.BackReference(found->second);
    vertices_[i] = w_.NewObject("CVertex");
    const VertexFields& f = c_.vertices[static_cast<std::size_t>(i)];
    platform::Archive& ar = w_.ar;
    ar.WriteLong(i);
    ar.WriteLong(Coordinate(f.x));
    ar.WriteLong(Coordinate(f.y));
    ar.WriteWord(static_cast<std::uint16_t>(f.segments.size()));
    for (int s : f.segments) {
      if (v_ >= 97)
        Segment(s);
      else
        ar.WriteShort(static_cast<std::int16_t>(s));
    }
    ar.WriteWord(0);  // no wire indexes
    // Pins attach by index below 96; the pins' own links connect them later.
    if (v_ >= 96) {
      ar.WriteWord(static_cast<std::uint16_t>(f.pins.size()));
      for (const VertexFields::Pin& p : f.pins) {
        ar.WriteShort(p.part);
        ar.WriteShort(0);
        ar.WriteShort(p.pin);
      }
    } else {
      ar.WriteWord(0);
    }
  }

  void Segment(int i) {
    auto found = segments_.find(i);
    if (found != segments_.end()) return w_.BackReference(found->second);
    segments_[i] = w_.NewObject("CSegment");
    const SegmentFields& f = c_.segments[static_cast<std::size_t>(i)];
    platform::Archive& ar = w_.ar;
    ar.WriteLong(i);
    if (v_ >= 97) {
      Vertex(f.from);
      Vertex(f.to);
      ar.WriteWord(0);
      ar.WriteWord(0);
    } else {
      ar.WriteShort(static_cast<std::int16_t>(f.from));
      ar.WriteShort(static_cast<std::int16_t>(f.to));
    }
  }

  // Grid steps below version 100.
  std::int32_t Coordinate(std::int32_t c) const { return v_ < 100 ? c / 96 : c; }

 private:
  FixtureWriter& w_;
  int v_;
  const CircuitFields& c_;
  std::map<int, std::uint32_t> vertices_;
  std::map<int, std::uint32_t> segments_;
};

inline void WriteElementListHeader(platform::Archive& ar, std::size_t count) {
  ar.WriteWord(static_cast<std::uint16_t>(count));
  ar.WriteWord(static_cast<std::uint16_t>(count));
  ar.WriteCount(static_cast<std::uint32_t>(count));
}

inline void WriteEmptyList(platform::Archive& ar) { WriteElementListHeader(ar, 0); }

// The primitive values of a device in its settable order, those of the keywords given.
inline std::vector<ValueFields> DeviceValues(std::int16_t deviceType,
                                             const std::map<std::string, std::pair<double, std::string>>& given) {
  std::vector<ValueFields> values;
  const common::DeviceRecord* record = DeviceRecordOfType(deviceType);
  if (!record) return values;
  for (int n = 0; n < common::CountSettable(record->params); ++n) {
    const int at = common::NthSettable(record->params, n);
    const common::DeviceParam& entry = record->params[static_cast<std::size_t>(at)];
    ValueFields value;
    value.paramIndex = static_cast<std::int16_t>(at);
    value.type = static_cast<std::uint16_t>(entry.ValueType());
    auto found = given.find(std::string(entry.keyword));
    value.given = found != given.end();
    if (value.given) {
      value.number = found->second.first;
      value.text = found->second.second;
    }
    values.push_back(value);
  }
  return values;
}

// An embedded value record of a real (given or not).
inline void WriteEmbeddedReal(platform::Archive& ar, int v, bool given, double number,
                              const std::string& text, std::int16_t paramIndex = -1) {
  ar.WriteWord(4);
  ar.WriteDword(given ? 1 : 0);
  if (v >= 48) {
    ar.WriteString("");
    ar.WriteString("");
  }
  if (v > 110) {
    ar.WriteLong(0);
    ar.WriteString("");
    ar.WriteString("");
    ar.WriteLong(0);
  }
  if (given) ar.WriteDouble(number);
  ar.WriteString(text);
  ar.WriteShort(paramIndex);
  if (v > 25) ar.WriteLong(0);
}

// The source's own record after the primitive one: its six waveforms (the constant without
// values, the others with a value per table entry), the seven embedded values, the waveform
// kind and the three flags.
inline void WriteSourceRecord(FixtureWriter& w, int v, double dc) {
  platform::Archive& ar = w.ar;
  const CVSourceBehavior shape;
  for (int kind : {CTransient::kConstant, CTransient::kPulse, CTransient::kSinusoidal,
                   CTransient::kSFFM, CTransient::kExponential, CTransient::kPiecewiseLinear}) {
    const CTransient* waveform = shape.GetTransientOfKind(kind);
    const std::size_t count =
        kind == CTransient::kConstant || !waveform || !waveform->GetTable()
            ? 0
            : waveform->GetTable()->entries.size();
    ar.WriteCount(static_cast<std::uint32_t>(count));
    for (std::size_t k = 0; k < count; ++k) WriteValue(w, v, ValueFields{0, "0", 0, "", ""});
    ar.WriteLong(kind);
  }
  WriteEmbeddedReal(ar, v, true, dc, std::to_string(static_cast<int>(dc)));
  for (int k = 0; k < 6; ++k) WriteEmbeddedReal(ar, v, false, 0, "");
  ar.WriteShort(static_cast<std::int16_t>(CTransient::kConstant));
  for (int k = 0; k < 3; ++k) ar.WriteLong(0);
}

inline CircuitPart TwoPinPart(const std::string& refname, const std::string& title,
                              const std::string& symbol, std::int16_t deviceType,
                              const std::string& behaviorClass, std::int32_t x, std::int32_t y) {
  CircuitPart p;
  PartFields& f = p.fields;
  f.refname = refname;
  f.title = title;
  f.symbol.title = symbol;
  f.symbol.pins = {{"1", 0, 0}, {"2", 32, 0}};
  f.x = x;
  f.y = y;
  f.deviceType = deviceType;
  f.kind = 4;
  f.behaviorClass = behaviorClass;
  f.behaviorIndex = 0;
  f.intPins = {{0, 0, ""}, {1, 0, ""}};
  f.extPins = {{1, 0, -1, 0, 0, "1"}, {1, 1, -1, 96, 0, "2"}};
  f.refroot = refname.substr(0, 1);
  f.packageName = "";
  f.category = f.description = f.manufacturer = "";
  return p;
}

// V1 (10 V DC) over a chain of 1k resistors R1 ... Rn to ground, the operating point enabled.
// Parts sit on the grid; each pin has its vertex; segments join V1's first pin to R1, each
// resistor to the next, and V1's second pin and the last resistor to the ground's vertex.
inline CircuitFields ResistorChain(int resistors) {
  CircuitFields c;
  CircuitPart v1 = TwoPinPart("V1", "Voltage Source", "VSRC", 2, "CVSourceBehavior", 0, 0);
  BehaviorFields source = PlainBehavior(2, "V1");
  source.refname = "V1";
  source.values = DeviceValues(2, {{"dc", {10, "10"}}});
  source.pinNames = {"1", "2"};
  source.pins = PlainPins({"1", "2"}, {"1", "2"});
  v1.behaviorRecord = [source](FixtureWriter& w, int v) {
    WritePrimitiveRecord(w, v, source, -1);
    WriteSourceRecord(w, v, 10);
  };
  c.parts.push_back(v1);
  for (int k = 1; k <= resistors; ++k) {
    const std::int32_t x = 192 * ((k - 1) % 40 + 1);
    const std::int32_t y = 192 * ((k - 1) / 40);
    CircuitPart r = TwoPinPart("R" + std::to_string(k), "Resistor", "RES", 4, "CResistorBehavior", x, y);
    const BehaviorFields f = ResistorBehaviorFields(r.fields.refname, "1k", 1000);
    r.behaviorRecord = [f](FixtureWriter& w, int v) {
      WritePrimitiveRecord(w, v, f, -1);
      if (v >= 73) w.ar.WriteShort(0);  // the full-model flag
    };
    c.parts.push_back(r);
  }
  CircuitPart gnd = TwoPinPart("GND1", "Ground", "GND", 3, "CGroundBehavior", 0, 192 * 60);
  gnd.fields.symbol.pins = {{"1", 0, 0}};
  gnd.fields.intPins = {{0, 0, "0"}};
  gnd.fields.extPins = {{1, 0, -1, 0, 0, "1"}};
  gnd.fields.pinRecords = {{"1", "1", 1, 0, "", "A", "1"}};
  gnd.fields.refroot = "GND";
  BehaviorFields ground = PlainBehavior(3, "GND1");
  ground.refname = "GND1";
  ground.pinNames = {"1"};
  ground.pins = PlainPins({"1"}, {"1"});
  gnd.behaviorRecord = [ground](FixtureWriter& w, int v) { WritePrimitiveRecord(w, v, ground, -1); };
  c.parts.push_back(gnd);
  // One vertex per pin, in part and pin order.
  for (std::size_t p = 0; p < c.parts.size(); ++p)
    for (std::size_t i = 0; i < c.parts[p].fields.extPins.size(); ++i) {
      const PartFields& f = c.parts[p].fields;
      VertexFields vertex;
      vertex.x = f.x + f.extPins[i].x;
      vertex.y = f.y;
      vertex.pins = {{static_cast<std::int16_t>(p), static_cast<std::int16_t>(i)}};
      c.vertices.push_back(vertex);
    }
  const int groundVertex = static_cast<int>(c.vertices.size()) - 1;
  auto join = [&](int from, int to) {
    c.vertices[static_cast<std::size_t>(from)].segments.push_back(static_cast<int>(c.segments.size()));
    c.vertices[static_cast<std::size_t>(to)].segments.push_back(static_cast<int>(c.segments.size()));
    c.segments.push_back({from, to});
  };
  // Vertex 2k is part k's first pin, 2k + 1 its second.
  join(0, 2);
  for (int k = 1; k < resistors; ++k) join(2 * k + 1, 2 * k + 2);
  join(2 * resistors + 1, groundVertex);
  join(1, groundVertex);
  c.wires = {{"in", 1}, {"mid", 2}, {"0", 0}};
  return c;
}

// The divider: V1 (10 V DC) over R1 and R2 (1k) to ground, three wires, the operating point
// enabled.
inline CircuitFields Divider() { return ResistorChain(2); }

// A part's vertices: one per pin at the part's place plus the pin's offset, each holding that
// pin and nothing else.
inline void AddPinVertices(CircuitFields& c, std::size_t part) {
  const PartFields& f = c.parts[part].fields;
  for (std::size_t i = 0; i < f.extPins.size(); ++i) {
    VertexFields vertex;
    vertex.x = f.x + f.extPins[i].x;
    vertex.y = f.y + f.extPins[i].y;
    vertex.pins = {{static_cast<std::int16_t>(part), static_cast<std::int16_t>(i)}};
    c.vertices.push_back(vertex);
  }
}

// An n-channel MOS transistor M1 (drain, gate, source, bulk) on the symbol of the name, whose
// bulk pin is drawn on the drain pin when bulkOnDrain is set, else below the source.
inline CircuitPart MosPart(const std::string& symbol, bool bulkOnDrain, std::int32_t x, std::int32_t y) {
  const std::vector<std::string> terminals = {"Drain", "Gate", "Source", "Bulk"};
  const std::vector<std::string> pins = {"drain", "gate", "source", "bulk"};
  const std::int32_t bulkY = bulkOnDrain ? 0 : 288;
  const std::int32_t at[4][2] = {{0, 0}, {96, 96}, {0, 192}, {0, bulkY}};
  CircuitPart p;
  p.partPinsInExtras = true;
  PartFields& f = p.fields;
  f.refname = "M1";
  f.title = "NMOS";
  f.refroot = "M";
  f.symbol.title = symbol;
  f.symbol.pins.clear();
  f.intPins.clear();
  f.extPins.clear();
  f.pinRecords.clear();
  for (std::size_t k = 0; k < pins.size(); ++k) {
    f.symbol.pins.push_back({pins[k], at[k][0], at[k][1]});
    f.intPins.push_back({static_cast<std::int16_t>(k), 0, ""});
    f.extPins.push_back({1, static_cast<std::int16_t>(k), -1, at[k][0], at[k][1], pins[k]});
    f.pinRecords.push_back({pins[k], terminals[k], 1, 0, "", "A", pins[k]});
  }
  f.x = x;
  f.y = y;
  f.deviceType = 27;
  f.kind = 4;
  f.behaviorClass = "CMOSBehavior";
  f.behaviorIndex = 0;
  f.packageName = f.category = f.description = f.manufacturer = "";
  BehaviorFields b = PlainBehavior(27, "M1");
  b.refname = "M1";
  b.values = DeviceValues(27, {});
  b.pinNames = terminals;
  b.pins = PlainPins(terminals, pins);
  p.behaviorRecord = [b](FixtureWriter& w, int v) { WritePrimitiveRecord(w, v, b, -1); };
  return p;
}

// The divider with a MOS transistor beside it, each of the transistor's pins on a vertex of
// its own.
inline CircuitFields DividerWithMos(const std::string& symbol, bool bulkOnDrain) {
  CircuitFields c = Divider();
  c.parts.push_back(MosPart(symbol, bulkOnDrain, 960, 960));
  AddPinVertices(c, c.parts.size() - 1);
  return c;
}

// A port part of the class with its model (pins as the model fields give them) and the port's
// record after the part's.
inline CircuitPart PortCircuitPart(const std::string& partClass, const std::string& modelClass,
                                   const ModelFields& m, std::int32_t x, std::int32_t y) {
  CircuitPart p;
  p.fields = PortPart(modelClass, m);
  p.fields.x = x;
  p.fields.y = y;
  p.fields.packageName = "";
  p.partClass = partClass;
  p.behaviorRecord = [m](FixtureWriter& w, int v) { WriteModelRecord(w, v, m); };
  p.ownRecord = [](FixtureWriter& w, int v) { WritePortRecord(w, v, PortFields{}); };
  p.pinExtras = static_cast<int>(m.pins.size());
  return p;
}

// A clock source CLK1 of the older program: the digital clock model (period 200n, pulse width
// 80n) whose one pin has the name, on a clock part of one pin "clk" with the port's record.
inline CircuitPart ClockPart(const std::string& pinName, std::int32_t x, std::int32_t y) {
  ModelFields m;
  m.clock = true;
  m.pins = {pinName};
  CircuitPart p = PortCircuitPart("TClock", "TClockModel", m, x, y);
  PartFields& f = p.fields;
  f.refname = "CLK1";
  f.refroot = "CLK";
  f.title = "Clock";
  f.symbol.title = "CLOCK";
  f.symbol.pins = {{"clk", 0, 0}};
  f.intPins = {{0, 0, ""}};
  f.extPins = {{1, 0, -1, 0, 0, "clk"}};
  f.pinRecords = {{"clk", pinName, 1, 0, "", "A", "clk"}};
  return p;
}

// The divider with a clock source beside it, its pin on a vertex of its own.
inline CircuitFields DividerWithClock(const std::string& pinName) {
  CircuitFields c = Divider();
  c.parts.push_back(ClockPart(pinName, 960, 960));
  AddPinVertices(c, c.parts.size() - 1);
  return c;
}

// A macro-model of the shared behaviours: its behaviour record, then its subcircuit text and
// file name.
inline void WriteMacroModel(FixtureWriter& w, int v, const std::string& title, const std::string& text,
                            const std::vector<std::string>& pins) {
  w.NewObject("CMacroBehavior");
  BehaviorFields b = PlainBehavior(35, title);
  b.modelname = title;
  b.modelClass = 2;
  b.pinNames = pins;
  b.pins = PlainPins(pins, pins);
  WriteBehaviorRecord(w, v, b);
  w.ar.WriteString(text);
  w.ar.WriteString("");
}

// The divider with a graph holder whose three text-field lists hold two fields, none and one.
inline CircuitFields DividerWithGraphTexts() {
  CircuitFields c = Divider();
  using Text = CircuitFields::GraphText;
  c.graphHolder = std::array<std::vector<Text>, 3>{
      {{Text{"Vout", "V", {10, 20, 110, 40}}, Text{"Gain", "dB", {10, 50, 110, 70}}},
       {},
       {Text{"Time", "s", {200, 300, 260, 320}}}}};
  return c;
}

// The divider drawn as a person draws it, with the parts database's symbol shapes in lines and
// their name and value fields (symbol graphics are drawn at three times their place): V1 upright on the left, R1 across the
// top, R2 upright on the right, the ground below, wired round with corners; stored at 100 % for
// a file of version v.
inline CircuitFields DrawnDivider(int v) {
  CircuitFields c = Divider();
  auto place = [](CircuitPart& p, std::int32_t x, std::int32_t y, bool upright) {
    p.fields.x = x;
    p.fields.y = y;
    if (p.fields.symbol.pins.size() < 2) return;
    p.fields.symbol.pins = {{"1", 0, 0}, {"2", upright ? 0 : 64, upright ? 64 : 0}};
    p.fields.extPins[1].x = upright ? 0 : 192;
    p.fields.extPins[1].y = upright ? 192 : 0;
  };
  const std::vector<SymbolLineFields> resistor = {
      {0, 0, 16, 0},   {16, 0, 20, -8}, {20, -8, 26, 8}, {26, 8, 32, -8},
      {32, -8, 38, 8}, {38, 8, 44, -8}, {44, -8, 48, 0}, {48, 0, 64, 0}};
  CircuitPart& v1 = c.parts[0];
  place(v1, 192, 384, true);
  v1.fields.symbol.lines = {{0, 0, 0, 18},    {0, 46, 0, 64},   {-6, 18, 6, 18},  {6, 18, 14, 26},
                            {14, 26, 14, 38}, {14, 38, 6, 46},  {6, 46, -6, 46},  {-6, 46, -14, 38},
                            {-14, 38, -14, 26}, {-14, 26, -6, 18}, {-4, 26, 4, 26}, {0, 22, 0, 30},
                            {-4, 38, 4, 38}};
  v1.fields.symbol.texts = {{"[refname]", 18, 0, 58, 34}, {"[dc]", 18, 38, 58, 72}};
  CircuitPart& r1 = c.parts[1];
  place(r1, 384, 192, false);
  r1.fields.symbol.lines = resistor;
  r1.fields.symbol.texts = {{"[refname]", 14, -48, 50, -22}, {"[resistance]", 14, 16, 50, 42}};
  CircuitPart& r2 = c.parts[2];
  place(r2, 768, 384, true);
  r2.fields.symbol.title = "RESV";
  for (const SymbolLineFields& l : resistor) r2.fields.symbol.lines.push_back({l.y1, l.x1, l.y2, l.x2});
  r2.fields.symbol.texts = {{"[refname]", 14, 6, 50, 30}, {"[resistance]", 14, 34, 50, 58}};
  CircuitPart& gnd = c.parts[3];
  place(gnd, 480, 768, false);
  gnd.fields.symbol.lines = {{0, 0, 0, 16}, {-12, 16, 12, 16}, {-7, 21, 7, 21}, {-2, 26, 2, 26}};
  // Pins, then the corners.
  c.vertices.clear();
  c.segments.clear();
  auto vertex = [&](std::int32_t x, std::int32_t y, std::vector<VertexFields::Pin> pins) {
    VertexFields f;
    f.x = x;
    f.y = y;
    f.pins = std::move(pins);
    c.vertices.push_back(f);
    return static_cast<int>(c.vertices.size()) - 1;
  };
  auto join = [&](int from, int to) {
    c.vertices[static_cast<std::size_t>(from)].segments.push_back(static_cast<int>(c.segments.size()));
    c.vertices[static_cast<std::size_t>(to)].segments.push_back(static_cast<int>(c.segments.size()));
    c.segments.push_back({from, to});
  };
  const int v1Top = vertex(192, 384, {{0, 0}}), v1Bottom = vertex(192, 576, {{0, 1}});
  const int r1Left = vertex(384, 192, {{1, 0}}), r1Right = vertex(576, 192, {{1, 1}});
  const int r2Top = vertex(768, 384, {{2, 0}}), r2Bottom = vertex(768, 576, {{2, 1}});
  const int ground = vertex(480, 768, {{3, 0}});
  const int topLeft = vertex(192, 192, {}), topRight = vertex(768, 192, {});
  const int bottomLeft = vertex(192, 768, {}), bottomRight = vertex(768, 768, {});
  join(v1Top, topLeft);
  join(topLeft, r1Left);
  join(r1Right, topRight);
  join(topRight, r2Top);
  join(v1Bottom, bottomLeft);
  join(bottomLeft, ground);
  join(ground, bottomRight);
  join(bottomRight, r2Bottom);
  c.titleFlags[2] = 0;  // no pin names
  c.zoom = v < 100 ? 1.0f : 0.125f;  // files below 100 stored eight times the zoom
  return c;
}

// The set-up record with the operating point's enabled flag set as asked and every other
// analysis disabled.
inline void WriteCircuitSetUp(FixtureWriter& w, int v, const CircuitFields& c) {
  SetUpFields f = c.setUp;
  const std::vector<std::string> classes = SetUpClasses(v);
  f.analyses.clear();
  for (std::size_t k = 0; k < classes.size(); ++k) {
    AnalysisFields a = SetUpAnalysis(c.setUp, k);
    a.enabled = classes[k] == "COpAnal" ? c.opEnabled : 0;
    f.analyses.push_back(a);
  }
  f.options.clear();
  WriteSetUpRecord(w, v, f);
}

// Block D's parts of version 131 on: the part's extras piece, with its part pins when asked.
inline void WritePartExtras(FixtureWriter& w, int v, const CircuitPart& part) {
  platform::Archive& ar = w.ar;
  w.Null();  // no package instance
  const std::vector<PartPinRecordFields> none;
  const std::vector<PartPinRecordFields>& pins = part.partPinsInExtras ? part.fields.pinRecords : none;
  ar.WriteCount(static_cast<std::uint32_t>(pins.size()));
  for (std::size_t i = 0; i < pins.size(); ++i) {
    w.NewObject("CMiniPartPin");
    ar.WriteLong(static_cast<std::int32_t>(i));
    ar.WriteLong(-1);
    ar.WriteString(pins[i].symbolPinName);
    ar.WriteString(pins[i].modelPinName);
    ar.WriteShort(pins[i].active);
    ar.WriteLong(pins[i].bitNumber);
    ar.WriteString(pins[i].type);
    ar.WriteString(pins[i].name);
    ar.WriteLong(-1);
    ar.WriteLong(-1);
  }
  ar.WriteString("");
  if (v > 134) ar.WriteString("");
  if (v > 135) w.Null();
  if (v > 137) ar.WriteShort(0);
  if (v > 140) {
    ar.WriteString("");
    ar.WriteString("");
  }
  if (v > 143) w.Null();
}

inline void WriteAnalysisExtension(platform::Archive& ar, int v) {
  ar.WriteLong(0);
  ar.WriteLong(0);
  if (v >= 141) {
    ar.WriteString("");
    ar.WriteShort(0);
    ar.WriteString("");
    for (int k = 0; k < 7; ++k) ar.WriteLong(0);
    ar.WriteString("");
    ar.WriteString("");
    ar.WriteLong(0);
  }
  if (v >= 142) {
    ar.WriteString("");
    ar.WriteString("");
    ar.WriteLong(0);
    ar.WriteLong(0);
    ar.WriteShort(0);
  }
  if (v >= 143)
    for (int k = 0; k < 3; ++k) ar.WriteLong(0);
  if (v >= 146) ar.WriteLong(0);
}

// The whole file at version v.
inline std::string CircuitFile(int v, const CircuitFields& c = Divider()) {
  FixtureWriter w;
  platform::Archive& ar = w.ar;
  ar.WriteBytes(c.preamble);
  ar.WriteShort(static_cast<std::int16_t>(v));
  ar.WriteBytes(std::string("ZANTRAX\0", 8));
  ar.WriteBytes(std::string(128, '\0'));
  WiringWriter wiring(w, v, c);
  // 2: the parts, their pins on their vertices.
  WriteElementListHeader(ar, c.parts.size());
  std::vector<std::uint32_t> partObjects;
  for (std::size_t i = 0; i < c.parts.size(); ++i) {
    PartFields f = c.parts[i].fields;
    f.listIndex = static_cast<std::int32_t>(i);
    f.behaviorRecord = c.parts[i].behaviorRecord;
    f.y = v < 100 ? f.y / 96 : f.y;
    f.x = v < 100 ? f.x / 96 : f.x;
    std::vector<int> pinVertices(f.extPins.size(), -1);
    for (std::size_t k = 0; k < c.vertices.size(); ++k)
      for (const VertexFields::Pin& pin : c.vertices[k].pins)
        if (pin.part == static_cast<std::int16_t>(i) && static_cast<std::size_t>(pin.pin) < pinVertices.size())
          pinVertices[static_cast<std::size_t>(pin.pin)] = static_cast<int>(k);
    for (std::size_t p = 0; p < f.extPins.size(); ++p)
      f.extPins[p].pendingVertex = static_cast<std::int16_t>(pinVertices[p]);
    f.extPinVertex = [&wiring, pinVertices](FixtureWriter& writer, std::size_t pin) {
      if (pinVertices[pin] >= 0)
        wiring.Vertex(pinVertices[pin]);
      else
        writer.Null();
    };
    if (const auto& extra = c.parts[i].extraPinRecord)
      f.extraPinRecord = [&extra, &wiring, &partObjects, v](FixtureWriter& writer) {
        extra(writer, v, wiring, partObjects.back());
      };
    const std::uint32_t index = w.NewObject(c.parts[i].partClass);
    partObjects.push_back(index);
    WritePartRecord(w, v, index, f);
    if (c.parts[i].ownRecord) c.parts[i].ownRecord(w, v);
  }
  // 4 to 8
  WriteElementListHeader(ar, c.wires.size());
  for (std::size_t i = 0; i < c.wires.size(); ++i) {
    w.NewObject("CWire");
    ar.WriteLong(static_cast<std::int32_t>(i));
    ar.WriteWord(0);
    if (v >= 22 && v >= 40) ar.WriteWord(0);
    ar.WriteShort(c.wires[i].node);
    if (v >= 41) ar.WriteString(c.wires[i].name);
  }
  if (v <= 37) WriteEmptyList(ar);
  WriteElementListHeader(ar, c.segments.size());
  for (std::size_t i = 0; i < c.segments.size(); ++i) wiring.Segment(static_cast<int>(i));
  WriteElementListHeader(ar, c.vertices.size());
  for (std::size_t i = 0; i < c.vertices.size(); ++i) wiring.Vertex(static_cast<int>(i));
  WriteElementListHeader(ar, c.labels.size());
  for (std::size_t i = 0; i < c.labels.size(); ++i) {
    w.NewObject("CLetter");
    ar.WriteLong(static_cast<std::int32_t>(i));
    if (v > 11) {
      ar.WriteString(c.labels[i].text);
      for (std::int32_t side : c.labels[i].bounds) ar.WriteLong(wiring.Coordinate(side));
      ar.WriteLong(1);
      ar.WriteLong(-1);
      ar.WriteString("Arial");
      if (v >= 65) {
        WriteFontRecord(ar, -12, "Arial");
        ar.WriteShort(1);  // the document's font
        ar.WriteDword(0);
      }
    }
  }
  // 9 to 12
  WriteCircuitSetUp(w, v, c);
  WriteEmptyList(ar);  // device models
  WriteElementListHeader(ar, c.processModelCount);
  if (c.processModels) c.processModels(w, v);
  WriteElementListHeader(ar, c.sharedBehaviorCount);
  if (c.sharedBehaviors) c.sharedBehaviors(w, v);
  if (v >= 6 && v < 53) {
    WriteElementListHeader(ar, c.secondBehaviorCount);
    if (c.secondBehaviors) c.secondBehaviors(w, v);
  }
  // 13 to 15
  if (v >= 7) {
    ar.WriteLong(1);
    ar.WriteLong(1);
    ar.WriteWord(0);
    ar.WriteWord(0);
    ar.WriteDword(0);
    ar.WriteDword(0);
    ar.WriteWord(0);
    ar.WriteString("divider");
  }
  if (v == 75 || v == 76)
    for (std::int32_t flag : c.titleFlags) ar.WriteLong(flag);
  if (v >= 11) {
    ar.WriteString("Arial");
    ar.WriteLong(10);
  }
  // 16
  if (v >= 20) {
    const int last = v <= 32 ? 20 : v <= 34 ? 21 : v <= 38 ? 27 : v <= 115 ? 28 : 29;
    ResultFields empty;
    empty.signalList.clear();
    empty.entries.clear();
    for (int k = 0; k <= last; ++k) WriteResultRecord(w, v, empty);
    ar.WriteFloat(c.zoom);
    ar.WriteLong(1);
    ar.WriteLong(1);
    ar.WriteLong(1);
  }
  // 17, 18
  if ((v >= 26 && v <= 69) || v >= 70) w.Null();
  if (v >= 32) ar.WriteByte(0);
  if (v >= 33) ar.WriteStringArray({});
  if (v >= 40) {
    ar.WriteLong(c.overrideDelays);
    ar.WriteShort(1);
    WriteEmbeddedReal(ar, v, false, 0, "");
    WriteEmbeddedReal(ar, v, false, 0, "");
    ar.WriteLong(0);
    ar.WriteLong(c.overrideICs);
    ar.WriteLong(0);
    ar.WriteLong(1);
    ar.WriteLong(0);
    ar.WriteByte(2);
    ar.WriteByte(3);
    ar.WriteLong(1);
    ar.WriteLong(0);
    WriteEmbeddedReal(ar, v, false, 0, "");
  }
  if (v >= 41) ar.WriteWord(1);
  if (v >= 52) ar.WriteShort(c.simulationMode);
  if (v >= 56) ar.WriteString(c.password);
  if (v >= 60) {
    for (int k = 0; k < 3; ++k) WriteValueRecord(ar, v, ValueFields{0, "", -1, "", "", 32, false});
    for (int k = 0; k < 3; ++k) ar.WriteString("Gaussian");
  }
  if (v == 75 || v == 76) {
    WriteValueRecord(ar, v, ValueFields{0, "10%", -1, "", "", 32, true});
    ar.WriteString("Uniform");
  }
  if (v >= 65) {
    for (int k = 0; k < 4; ++k) WriteFontRecord(ar, -12, "Arial");
    for (int k = 0; k < 4; ++k) resultstest::WriteColour(ar, k, 0, 0);
  }
  if (v >= 67)
    for (std::uint32_t colour : {0x0000FFu, 0xFF0000u, 0x00FF00u, 0x000080u}) ar.WriteDword(colour);
  if (v >= 68) ar.WriteString("");
  // 31: block A
  if (v >= 77) {
    for (std::int32_t flag : c.titleFlags) ar.WriteLong(flag);
    WriteValueRecord(ar, v, ValueFields{0, "10%", -1, "", "", 32, true});
    ar.WriteString("Uniform");
    if (v <= 90)
      for (int k = 0; k < 29; ++k) {
        ar.WriteWord(0);
        ar.WriteDword(0);
      }
  }
  if (v >= 80 && v <= 90)
    for (int k = 0; k < 29; ++k) ar.WriteDword(0);
  // 34: per part the package piece and the behaviour's pin extras.
  if (v >= 90)
    for (const CircuitPart& p : c.parts) {
      ar.WriteShort(p.package.empty() ? 1 : 0);
      if (!p.package.empty()) {
        ar.WriteLong(0);
        ar.WriteLong(5);
        ar.WriteString(p.package);
        ar.WriteString("package " + p.package);
        ar.WriteLong(2);  // the symbol's id
        ar.WriteLong(0);  // no aliases
      }
      if (v < 92) ar.WriteShort(1);
      ar.WriteLong(0);
      ar.WriteLong(0);
      ar.WriteString("");
      const std::size_t extras = p.pinExtras >= 0 ? static_cast<std::size_t>(p.pinExtras)
                                 : p.behaviorRecord ? p.fields.intPins.size()
                                                    : 0;
      for (std::size_t k = 0; k < extras; ++k) ar.WriteWord(0);
    }
  // 35: the graph documents.
  const int graphs = v <= 93 ? 0 : v <= 115 ? 29 : v <= 122 ? 30 : v <= 126 ? 0 : 30;
  for (int k = 0; k < graphs; ++k) {
    resultstest::BlockOptions o;
    o.sentinel = false;
    ar.WriteBytes(resultstest::Block(v, o));
  }
  if (v >= 97) {
    ar.WriteCount(0);
    ar.WriteCount(0);
  }
  if (v >= 98) ar.WriteLong(0);
  if (v >= 100) {
    w.Null();  // no title box
    ar.WriteLong(1);
    ar.WriteLong(5);
    ar.WriteLong(c.gridSpacing);
    ar.WriteDouble(1.0);
  }
  if (v >= 110) {
    if (!c.graphHolder) {
      w.Null();
    } else {
      w.NewObject("CGraphDoc");
      resultstest::BlockOptions o;
      o.sentinel = false;
      o.textFieldLists = [&](platform::Archive& out) {
        for (const auto& list : *c.graphHolder) {
          out.WriteWord(static_cast<std::uint16_t>(list.size()));
          for (const CircuitFields::GraphText& text : list) {
            w.NewObject("CTextField");
            WriteGraphTextRecord(out, v, text);
          }
        }
      };
      resultstest::WriteBlock(ar, v, o);
    }
  }
  if (v >= 124) {  // block B: no capacitor, no kept graph
    ar.WriteWord(0);
  }
  if (v >= 128) {  // block C: no inductor; the tie flags; the graphs' extensions
    for (int k = 0; k < 5; ++k) ar.WriteWord(0);
  }
  if (v >= 131) {  // block D
    ar.WriteShort(0);
    // Each part's symbol: one word of its own per graphic.
    for (const CircuitPart& p : c.parts)
      for (std::size_t k = 0; k < p.fields.symbol.RotationWords(); ++k) ar.WriteLong(0);
    WriteAnalysisExtension(ar, v);
    if (v >= 142) {
      for (int group = 0; group < 2; ++group) {
        ar.WriteDword(0);
        ar.WriteWord(0);
        ar.WriteString("");
        ar.WriteString("");
      }
      ar.WriteWord(0);
      ar.WriteString("");
      ar.WriteString("");
    }
    if (v >= 143)
      for (int k = 0; k < 3; ++k) ar.WriteDword(0);
    if (v >= 145)
      for (int k = 0; k < 3; ++k) WriteAnalysisExtension(ar, v);
    if (v >= 146) {
      AnalysisFields generic;
      generic.enabled = 0;
      WriteAnalysisRecord(w, v, "CSimulation", generic);
      WriteAnalysisExtension(ar, v);
    }
    ar.WriteLong(0);
    WriteEmptyList(ar);  // no package instances
    for (const CircuitPart& p : c.parts) WritePartExtras(w, v, p);
    for (const CircuitFields::Label& label : c.labels) {
      if (v >= 137) {
        ar.WriteLong(label.isNodeName);
        ar.WriteLong(0);
      }
      if (v >= 139) ar.WriteLong(0);
      if (v >= 144) {
        ar.WriteLong(label.powerPart >= 0 ? 1 : 0);
        ar.WriteString("");
        w.Null();
        w.Null();
        if (label.powerPart >= 0)
          w.BackReference(partObjects[static_cast<std::size_t>(label.powerPart)]);
        else
          w.Null();
      }
    }
    if (v >= 138) ar.WriteShort(1);
    if (v >= 140) {
      ar.WriteWord(0);
      ar.WriteLong(0);
      ar.WriteLong(0);
    }
    if (v >= 141)
      for (int k = 0; k < 5; ++k) ar.WriteLong(k == 4 ? 1 : 0);
    if (v >= 142)
      for (int k = 0; k < 3; ++k) ar.WriteLong(0);
  }
  // 43: the parts have no package instance, whose alias flags it would be.
  if (v >= 149) {  // block E
    for (int dwords : {2, 2, 4, 2})
      for (int k = 0; k < dwords; ++k) ar.WriteLong(0);
    if (v >= 151) ar.WriteWord(0);
    if (v >= 152) ar.WriteShort(1);
    if (v >= 153)
      for (std::size_t p = 0; p < c.parts.size(); ++p)
        for (int k = 0; k < 20; ++k) ar.WriteLong(0);
    if (v >= 154)
      for (std::int16_t s : {50, 50, 50, 50, 100}) ar.WriteShort(s);
  }
  if (v >= 155)
    for (const CircuitPart& p : c.parts)
      for (std::size_t k = 0; k < p.fields.extPins.size(); ++k) w.Null();
  w.Sentinel();
  return w.Bytes();
}

}  // namespace skemora::legacytest
