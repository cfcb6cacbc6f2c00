// The CADSTAR net reader: a design of two components (a resistor R1 and a three-pin U1 drawn as
// boxes) whose net collection answers from the input (CadstarStream.h): nets, routes, terminals
// with their pin texts and the walks of route points, answers of any kind and failing calls. The
// design is imported as the control imports it: read whole or taken back, the wire pieces tied
// to the parts' pins, wired, lined up and given text fields.
#include <cstdint>
#include <memory>

#include "CadstarImportRun.h"
#include "CadstarStream.h"
#include "FuzzSupport.h"
#include "InMemoryCadstar.h"
#include "platform/Contexts.h"

namespace {

using namespace skemora;
using namespace skemora::cadstartest;

FakeComponent Box(const char* refDes, const char* partName, int pins) {
  FakeComponent c;
  c.refDes = refDes;
  c.partName = partName;
  for (int i = 0; i < pins; ++i) c.pins.push_back({std::to_string(i + 1), i * 254000, 0});
  const std::int32_t right = (pins - 1) * 254000;
  c.figures = {{{0, -127000, 1}, {right, -127000, 2}, {right, 127000, 2}, {0, 127000, 2},
                {0, -127000, 2}}};
  return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zxfuzz::Quiet();
  platform::ResetContexts();
  {
    CCktDoc doc;
    FakeDesign fake;
    auto stream = std::make_shared<zxfuzz::CadstarStream>(data, size);
    const std::vector<ObjectMaker> components{fake.ComponentMaker(Box("R1", "RES", 2)),
                                              fake.ComponentMaker(Box("U1", "AMP", 3))};
    auto design = std::make_shared<FakeObject>("design", fake.log);
    design->On(cadstar::kDesignComponents, CadstarCallKind::kMethod,
               [&](std::span<const CadstarArg>) -> CadstarValue {
                 return MakeIndexedList(fake.log, "components", cadstar::kDesignListCount,
                                        cadstar::kDesignListItem, components);
               });
    design->On(cadstar::kDesignNets, CadstarCallKind::kMethod,
               [&](std::span<const CadstarArg>) -> CadstarValue { return stream->NewObject(); });
    const CadstarRef application = fake.Application([&] { return CadstarRef(design); });
    Cadstar().import.BeginImport();
    zxfuzz::RunCadstarImport(doc, application);
    // Whatever the import read, it holds nothing of CADSTAR's once it is done.
    if (fake.log->alive != 2 || stream.use_count() != 1) __builtin_trap();
  }
  platform::ResetContexts();
  return 0;
}
