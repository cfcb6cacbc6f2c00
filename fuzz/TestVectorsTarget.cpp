// Test vector files: the file's text loaded into a circuit of three one-bit code-model digital
// sources and a four-bit one, whose stimulus tables it rewrites.
#include <cstdint>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "platform/Contexts.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/CCktDoc.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/testing/DrawnParts.h"

namespace {

// Builds one source part of the given bit width: a type 56 behaviour, its own "d_source" process
// model, and a part holding both that joins the document's shared list. If the factory gives no
// CXSpiceBehavior, the document goes without this source.
void Source(skemora::CCktDoc& doc, const std::string& name, int bits) {
  using namespace skemora;
  auto* b = dynamic_cast<CXSpiceBehavior*>(CreateBehaviorByType(56, name));
  if (!b) return;
  b->refname = name;
  b->bitCount = static_cast<std::int16_t>(bits);
  CPrimitiveModel* model =
      testing::ProcessModel(doc, name + "_model", "d_source", 0, {{"input", ""}});
  // The definition's type is changed before RebuildValues, so the values are rebuilt with the new
  // type in place.
  model->GetModelType()->definitions[0]->type = kParmSet | kTypeParseTree;
  model->GetModelType()->name = "d_source";
  model->RebuildValues();
  b->SetProcessModel(model);
  auto* part = new CPart(&doc);
  part->SetRefName(name);
  part->SetBehavior(b);
  CCktDoc::AddToSharedList(doc.parts, part);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zxfuzz::Quiet();
  platform::ResetContexts();
  static const std::string path = (zxfuzz::RunFolder("zx-fuzz-vectors") / "vectors.txt").string();
  // The temporary stream closes with this statement, so the file is complete before
  // LoadTestVectorFile opens it.
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  {
    // The block destroys the document before the contexts are reset below. The sources go in
    // before the load, seven bits in all: three single ones and one of four.
    skemora::CCktDoc doc;
    for (const char* name : {"IN1", "IN2", "IN3"}) Source(doc, name, 1);
    Source(doc, "W4", 4);
    doc.LoadTestVectorFile(path);
  }
  platform::ResetContexts();
  return 0;
}
