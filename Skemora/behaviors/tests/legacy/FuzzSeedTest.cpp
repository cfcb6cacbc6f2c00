// The archive fuzz target's seeds from the legacy records: the test writer's fixtures, each
// behind the target's two leading bytes (file version, record pick). The committed files must
// be what the writer makes today; ZX_WRITE_LEGACY_SEEDS=1 writes them afresh.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LegacyRecordSupport.h"
#include "LegacyWriter.h"

namespace skemora {
namespace {

using namespace legacytest;

// The fuzz target's record picks.
constexpr int kPickObject = 0;
constexpr int kPickTree = 4;
constexpr int kPickBehavior = 5;

// Both version and pick are stored as one byte each ahead of bytes, so neither may pass 255;
// version 162 becomes the byte A2.
struct Seed {
  std::string file;
  int version;
  int pick;
  std::string bytes;
};

// Unlike the fixtures of the other tests, the result ends without a sentinel. A primitive also
// carries process model index 3 between the behaviour record and own.
std::string Behavior(const char* className, int v, const BehaviorFields& f, bool primitive,
                     const std::string& own = {}) {
  FixtureWriter w;
  w.NewObject(className);
  if (primitive)
    WritePrimitiveRecord(w, v, f, 3);
  else
    WriteBehaviorRecord(w, v, f);
  // Raw append without a length. own is built in a separate archive, so it must hold plain fields
  // only: object indices counted there would not match w's.
  w.ar.WriteBytes(own);
  return w.Bytes();
}

std::vector<Seed> Seeds() {
  std::vector<Seed> seeds;
  // Version 20 stores its pins untagged in place; from 35 on they sit in an array and are named by
  // back references.
  for (int v : {20, 35, 100, 162})
    seeds.push_back({"behavior_" + std::to_string(v) + ".bin", v, kPickBehavior,
                     Behavior("CBehavior", v, TwoPinBehavior(), false) + std::string(6, '\0')});
  platform::Archive macro;
  macro.WriteString(".subckt amp a b\r\n.ends\r\n");
  macro.WriteString("amp.lib");
  seeds.push_back({"macro_161.bin", 161, kPickObject,
                   Behavior("CMacroBehavior", 161, TwoPinBehavior(), false, macro.Bytes())});
  // PlainBehavior leaves the pin lists empty, so names and pins are filled in together here; with
  // no symbol pins given, each pin's symbol pin is its own name.
  BehaviorFields bjt = PlainBehavior(26, "Q1");
  bjt.pinNames = {"e", "b", "c"};
  bjt.pins = PlainPins(bjt.pinNames, {});
  seeds.push_back({"bjt_161.bin", 161, kPickObject, Behavior("CBJTBehavior", 161, bjt, true)});
  platform::Archive marker;
  for (int flag : {1, 0, 0, 0, 8, 42}) marker.WriteLong(flag);
  // The six longs take 24 bytes. Four zero bytes go in after the first 16, ahead of 8 and 42,
  // giving 28.
  seeds.push_back({"marker_21.bin", 21, kPickObject,
                   Behavior("CMarkerBehavior", 21, PlainBehavior(43, "M"), true,
                            std::string(marker.Bytes().substr(0, 16)) + std::string(4, '\0') +
                                marker.Bytes().substr(16))});
  platform::Archive probe;
  probe.WriteShort(1);
  probe.WriteLong(0);
  probe.WriteString("");
  probe.WriteString("1");
  probe.WriteLong(0);
  probe.WriteLong(0x100);
  seeds.push_back({"digital_probe_161.bin", 161, kPickObject,
                   Behavior("CDigProbeBehavior", 161, TwoPinBehavior(), true, probe.Bytes())});
  // After the leading short and string come the seven data table fields, text before title, with
  // no object tag of their own.
  platform::Archive table;
  table.WriteShort(1);
  table.WriteString("V");
  table.WriteLong(1);
  table.WriteLong(0);
  table.WriteDouble(1);
  table.WriteDouble(0);
  table.WriteString("0 0\n1 2");
  table.WriteString("R1_table");
  table.WriteShort(3);
  seeds.push_back({"nonlinear_161.bin", 161, kPickObject,
                   Behavior("CPrimitiveBehaviorNL", 161, PlainBehavior(60, "R1"), true,
                            table.Bytes())});
  const TreeNode a{true, "A", 0};
  TreeNode b{true, "B", 1};
  // Inversion is folded into the pin index, so B is stored as 1 + 10000 = 10001.
  b.inverted = true;
  TreeNode product;
  product.op = '*';
  // The node only points at its children, so a and b must live until WriteTree returns.
  product.left = &a;
  product.right = &b;
  platform::Archive tree;
  WriteTree(tree, product);
  seeds.push_back({"tree.bin", 161, kPickTree, tree.Bytes()});
  return seeds;
}

TEST(LegacyFuzzSeeds, TheCommittedSeedsAreTheWritersFixtures) {
  // A missing file ends only the helper's call, so the remaining seeds are still checked.
  for (const Seed& seed : Seeds())
    ExpectCommittedSeed(ZX_LEGACY_SEED_DIR, seed.file, seed.version, seed.pick, seed.bytes);
}

}  // namespace
}  // namespace skemora
