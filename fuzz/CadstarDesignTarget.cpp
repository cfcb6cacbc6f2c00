// The CADSTAR readers: a design of components (attributes, pins, figures) and nets (routes
// with their terminals and points) decoded from the input and answered by in-memory CADSTAR
// objects, read into a circuit (components, net pieces), placed, aligned to the grid and given
// its text fields, as the import does.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "InMemoryCadstar.h"
#include "platform/Contexts.h"
#include "skemora/CCktDoc.h"
#include "skemora/CadstarImport.h"
#include "skemora/CadstarObject.h"

namespace {

using namespace skemora;
using namespace skemora::cadstartest;

// The input read front to back; past its end every read is 0 or empty.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t U8() { return at_ < size_ ? data_[at_++] : 0; }
  int Small(int limit) { return U8() % (limit + 1); }
  std::int32_t I32() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | U8();
    return static_cast<std::int32_t>(v);
  }
  std::string Text() {
    const int n = Small(24);
    std::string out;
    for (int i = 0; i < n; ++i) out += static_cast<char>(U8());
    return out;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

std::string AttributeName(Bytes& in) {
  static const char* const kNames[] = {"qvModel", "qvSymbol",  "qvFootprint", "xqvModelPinMapy",
                                       "value",   "tolerance", "VALUE"};
  const int pick = in.Small(7);
  return pick < 7 ? kNames[pick] : in.Text();
}

FakeComponent Component(Bytes& in) {
  FakeComponent c;
  c.refDes = in.Text();
  c.partName = in.Text();
  c.type = in.Small(6);
  c.altName = in.Text();
  for (int i = in.Small(4); i > 0; --i) {
    std::string name = AttributeName(in);
    c.attributes.emplace_back(std::move(name), in.Text());
  }
  for (int i = in.Small(6); i > 0; --i) c.pins.push_back({in.Text(), in.I32(), in.I32()});
  for (int f = in.Small(3); f > 0; --f) {
    std::vector<FakePoint> points;
    for (int p = in.Small(5); p > 0; --p) points.push_back({in.I32(), in.I32(), in.Small(6)});
    c.figures.push_back(std::move(points));
  }
  return c;
}

FakeTerminal Terminal(Bytes& in) { return {in.I32(), in.I32(), in.Small(7), in.Text()}; }

FakeNet Net(Bytes& in) {
  FakeNet n;
  n.name = in.Text();
  for (int r = in.Small(3); r > 0; --r) {
    FakeRoute route;
    route.start = Terminal(in);
    route.end = Terminal(in);
    for (int p = in.Small(5); p > 0; --p) route.points.push_back({in.I32(), in.I32(), in.Small(7)});
    n.routes.push_back(std::move(route));
  }
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zxfuzz::Quiet();
  platform::ResetContexts();
  Bytes in(data, size);
  std::vector<FakeComponent> components;
  for (int i = in.Small(4); i > 0; --i) components.push_back(Component(in));
  std::vector<FakeNet> nets;
  for (int i = in.Small(3); i > 0; --i) nets.push_back(Net(in));
  {
    CCktDoc doc;
    FakeDesign design;
    const CadstarRef application =
        design.Application([&] { return design.Design(components, nets); });
    Cadstar().Reset();
    Cadstar().import.BeginImport();
    CadstarImported added;
    try {
      if (ReadCadstarDesign(doc, application, added)) {
        PlaceCadstarDesign(doc, added);
        AlignCadstarDesign(doc, added, 1000000);
        AddCadstarTextFields(doc, added);
      }
    } catch (const CadstarError&) {
    }
    Cadstar().Reset();
  }
  platform::ResetContexts();
  return 0;
}
