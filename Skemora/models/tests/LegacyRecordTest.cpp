// Legacy binary records of models, types and definitions: round trips, old versions, the
// matching of read types with the document's, and truncation sweeps.
#include <gtest/gtest.h>

#include <memory>

#include "ModelTestSupport.h"
#include "platform/Archive.h"
#include "platform/TestSupport.h"
#include "skemora/CParamSubModelType.h"
#include "skemora/ClassRegistry.h"
#include "skemora/ModelContext.h"
#include "skemora/ModelsContext.h"

namespace skemora {
namespace {

using modeltest::AddType;
using modeltest::kRealInput;
using modeltest::MakeNpnType;
using modeltest::MakeType;

using modeltest::Held;

// Writes all objects into one archive, so that a type shared by two models can become a
// back-reference. The version is set in the shared Context and stays there after the call.
std::string Write(std::initializer_list<const platform::ArchiveObject*> objects, int version) {
  Context().fileVersionWritten = version;
  platform::Archive ar;
  for (const platform::ArchiveObject* object : objects) ar.WriteObject(object);
  return ar.Bytes();
}

// The version goes through the shared Context, so it is set on each call. The archive belongs to
// the caller, which lets several objects be read from it in sequence.
template <class T>
T* Read(platform::Archive& in, int version) {
  Context().fileVersionRead = version;
  return ReadObjectOf<T>(in);
}

template <class T>
T* ReadOne(const std::string& bytes, int version) {
  platform::Archive in(bytes, &ClassRegistry::Instance());
  return Read<T>(in, version);
}

// The type is set and the values rebuilt before GetValue, because the values filled by index have
// to exist first. Class 3 is the one under which the tests register this type.
CPrimitiveModel* NpnModel(CPrimitiveModelType* type) {
  auto* model = new CPrimitiveModel;
  model->SetTitle("Q1");
  model->SetModelType(type);
  model->modelClass = 3;
  model->UpdateDeviceType();
  model->RebuildValues();
  model->GetValue(0)->SetText("300");
  model->GetValue(1)->SetText("1e-14");
  model->description = "desc";
  model->category = "BJT";
  model->manufacturer = "Acme";
  model->source = 3;
  model->used = 1;
  return model;
}

// Related fields get different values, such as modelID 7 and ownerModelID 9 or typValue 1 and
// defValue 2, so that a reader that swaps them is noticed.
CParmDefn FullDefinition() {
  CParmDefn d;
  d.modelID = 7;
  d.typValue = "1";
  d.defValue = "2";
  d.description = "a definition";
  d.ownerModelID = 9;
  d.modelType = "ParamSub";
  d.name = "gain";
  d.units = "V/V";
  d.type = 0x2004;
  d.isInput = 1;
  d.isOutput = 1;
  d.isRequired = 1;
  d.arrayIndex = 3;
  d.paramID = 42;
  return d;
}

TEST(LegacyRecords, ModelTypeAndDefinitionReadBackEqual) {
  const CParmDefn definition = FullDefinition();
  std::unique_ptr<CParmDefn> readDefinition(ReadOne<CParmDefn>(Write({&definition}, 161), 161));
  EXPECT_EQ(readDefinition->WriteText(), definition.WriteText());
  EXPECT_EQ(readDefinition->modelID, 7);
  EXPECT_EQ(readDefinition->ownerModelID, 9);
  EXPECT_FALSE(readDefinition->DiffersFrom(definition));

  Held<CPrimitiveModelType> type(MakeNpnType());
  type->Retain();
  type->identifiers.push_back("pnp");
  type->level = 2;
  type->ID = 12;
  type->definitions.emplace_back();  // an empty position survives
  Held<CPrimitiveModelType> readType(ReadOne<CPrimitiveModelType>(Write({type.get()}, 161), 161));
  readType->Retain();
  EXPECT_FALSE(type->Differs(*readType));
  EXPECT_EQ(readType->WriteText(), type->WriteText());
  // The two definitions of the NPN type and the empty one added above.
  EXPECT_EQ(readType->GetDefinitionCount(), 3);
  EXPECT_EQ(readType->ID, 12);
  EXPECT_EQ(readType->modelClass, 3);
  EXPECT_EQ(readType->level, 2);
  // Files before version 57 carry no level.
  Held<CPrimitiveModelType> oldType(ReadOne<CPrimitiveModelType>(Write({type.get()}, 56), 56));
  oldType->Retain();
  EXPECT_EQ(oldType->level, -1);

  Held<CPrimitiveModel> model(NpnModel(type.get()));
  Held<CPrimitiveModel> readModel(ReadOne<CPrimitiveModel>(Write({model.get()}, 161), 161));
  readModel->Retain();
  // One after a single Retain, so a freshly read model arrives with a count of zero and the reader
  // has to take the first reference.
  EXPECT_EQ(readModel->GetRefCount(), 1);
  EXPECT_FALSE(model->DiffersFrom(*readModel));
  EXPECT_EQ(readModel->WriteText(), model->WriteText());
  EXPECT_EQ(readModel->GetSpiceText(false), model->GetSpiceText(false));
  EXPECT_EQ(readModel->description, "desc");
  EXPECT_EQ(readModel->source, 3);
  // NpnModel names no such number but calls UpdateDeviceType, so 26 has to be stored or worked out
  // again on reading.
  EXPECT_EQ(readModel->deviceType, 26);
  ASSERT_NE(readModel->GetModelType(), nullptr);
  EXPECT_FALSE(type->Differs(*readModel->GetModelType()));

  CParamSubModelType sub;
  sub.name = "OPAMP";
  sub.description = "d";
  sub.subText = ".subckt opamp 1 2\r\n.ends\r\n";
  sub.modelID = 4;
  sub.params.push_back(std::make_unique<CParmDefn>(FullDefinition()));
  sub.params.emplace_back();
  sub.params.push_back(std::make_unique<CParmDefn>(FullDefinition()));
  sub.params[2]->name = "rout";
  Held<CParamSubModelType> readSub(ReadOne<CParamSubModelType>(Write({&sub}, 161), 161));
  readSub->Retain();
  EXPECT_EQ(readSub->WriteText(), sub.WriteText());
  ASSERT_EQ(readSub->params.size(), 3u);
  // The gap stays at position 1, which keeps rout at 2; closing it would shift the parameters that
  // follow.
  EXPECT_EQ(readSub->params[1], nullptr);
  EXPECT_EQ(readSub->params[2]->name, "rout");
  EXPECT_EQ(readSub->reservedWord, -1);
  EXPECT_FALSE(sub.IsDifferent(*readSub));
}

TEST(LegacyRecords, ADefinitionOfVersion51HasNoRequiredMark) {
  const CParmDefn definition = FullDefinition();
  const std::string at51 = Write({&definition}, 51);
  // The required mark takes two bytes, so the same definition grows by exactly two from version 51
  // to 52.
  EXPECT_EQ(Write({&definition}, 52).size(), at51.size() + 2);
  std::unique_ptr<CParmDefn> read(ReadOne<CParmDefn>(at51, 51));
  // Set to 1 before writing, but version 51 has no place for it, so it reads as 0. That paramID is
  // still 42 shows the missing mark does not upset that field.
  EXPECT_EQ(read->isRequired, 0);
  EXPECT_EQ(read->paramID, 42);
}

TEST(LegacyRecords, AModelOfVersion50TakesItsTypeFromItsModelClass) {
  Held<CPrimitiveModelType> npn(MakeNpnType());
  npn->Retain();
  // Has to come before the reads, since for these old versions the type is looked up under the
  // model class.
  ModelsCtx().SetTypeOfModelClass(3, npn.get());
  Held<CPrimitiveModel> model(NpnModel(npn.get()));
  const std::string bytes = Write({model.get()}, 50);
  Held<CPrimitiveModel> read(ReadOne<CPrimitiveModel>(bytes, 50));
  read->Retain();
  // Compares pointers: the model must use the registered type itself, not an equal copy.
  EXPECT_EQ(read->GetModelType(), npn.get());
  EXPECT_EQ(read->category, "BJT");
  EXPECT_EQ(read->GetSpiceText(false), model->GetSpiceText(false));
  // Before version 48 a model has no category; before 14 no description.
  Held<CPrimitiveModel> old(ReadOne<CPrimitiveModel>(Write({model.get()}, 13), 13));
  old->Retain();
  EXPECT_EQ(old->category, "");
  EXPECT_EQ(old->description, "");
  EXPECT_EQ(old->GetModelType(), npn.get());
  // The map has its own reference to npn in a context that outlives the test, so the entry is
  // removed here.
  ModelsCtx().SetTypeOfModelClass(3, nullptr);
}

// Four models refer to three types. The R that differs only in wording gives way to the document's
// own R; the R with identifier 999 instead of 101 is added as R_; D has no namesake and is added
// under its own name.
TEST(LegacyRecords, ReadTypesAreMatchedWithTheDocumentsTypesByName) {
  CCktDoc doc;
  CPrimitiveModelType* docR =
      AddType(doc, MakeType("R", 0, "r", {{"tc1", kRealInput, 101, "First order"}}));
  // The file's R differs only in its wording; its other R differs in a parameter ID.
  Held<CPrimitiveModelType> fileR(MakeType("R", 0, "r", {{"tc1", kRealInput, 101, "old wording"}}));
  Held<CPrimitiveModelType> otherR(MakeType("R", 0, "r", {{"tc1", kRealInput, 999}}));
  Held<CPrimitiveModelType> fileD(MakeType("D", 2, "d", {{"is", kRealInput, 1}}));
  for (auto* t : {fileR.get(), otherR.get(), fileD.get()}) t->Retain();
  Held<CPrimitiveModel> m1(new CPrimitiveModel), m2(new CPrimitiveModel), m3(new CPrimitiveModel),
      m4(new CPrimitiveModel);
  m1->SetModelType(fileR.get());
  m2->SetModelType(fileR.get());
  m3->SetModelType(otherR.get());
  m4->SetModelType(fileD.get());
  // One archive for all four, so that m2 refers back to the type written with m1.
  const std::string bytes = Write({m1.get(), m2.get(), m3.get(), m4.get()}, 161);

  Context().loadingDocument = &doc;
  // Shared by the four reads because replacements are remembered per archive address; the
  // back-reference of the second model finds docR through that memory.
  platform::Archive in(bytes, &ClassRegistry::Instance());
  std::vector<Held<CPrimitiveModel>> read;
  for (int i = 0; i < 4; ++i) {
    read.emplace_back(Read<CPrimitiveModel>(in, 161));
    read.back()->Retain();
  }
  Context().loadingDocument = nullptr;
  EXPECT_EQ(read[0]->GetModelType(), docR);
  EXPECT_EQ(read[1]->GetModelType(), docR);  // a back-reference to the replaced type
  EXPECT_EQ(read[2]->GetModelType()->name, "R_");
  EXPECT_EQ(read[3]->GetModelType()->name, "D");
  EXPECT_EQ(doc.m_modelTypes.IndexOf(read[2]->GetModelType()), 1);
  EXPECT_EQ(doc.m_modelTypes.IndexOf(read[3]->GetModelType()), 2);
  EXPECT_EQ(doc.m_mapModelTypes.at("R_"), read[2]->GetModelType());
  EXPECT_EQ(docR->GetRefCount(), 3);  // the list and two models
  // The document's list and the one model that uses D.
  EXPECT_EQ(read[3]->GetModelType()->GetRefCount(), 2);
  EXPECT_EQ(read[0]->GetRefCount(), 1);
  read.clear();
  // Releases the replaced type kept for back-references and forgets the archive address, which a
  // later archive could have again.
  ModelsCtx().ReleaseReplacedLegacyTypes();
}

// Cuts the record at each length from 0 to one byte short and expects a read error each time. The
// whole record is read at the end to show that the failures come from the cut and not from a bad
// record.
template <class T>
void ExpectEveryTruncationFails(const std::string& bytes, int version) {
  // An empty string would otherwise pass through the loop with nothing checked.
  ASSERT_GT(bytes.size(), 8u);
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    platform::Archive in(bytes.substr(0, n), &ClassRegistry::Instance());
    Context().fileVersionRead = version;
    EXPECT_THROW(ReadObjectOf<T>(in), platform::ArchiveError) << n << " of " << bytes.size();
  }
  Held<T> whole(ReadOne<T>(bytes, version));
  whole->Retain();
}

TEST(LegacyRecords, EveryTruncationOfTheRecordsIsAReadError) {
  Held<CPrimitiveModelType> type(MakeNpnType());
  type->Retain();
  Held<CPrimitiveModel> model(NpnModel(type.get()));
  CParamSubModelType sub;
  sub.name = "OPAMP";
  sub.params.push_back(std::make_unique<CParmDefn>(FullDefinition()));
  // Covers both ways a model gets its type: with the record at 161, from the registered class 3 at
  // 50.
  for (int version : {161, 50}) {
    ModelsCtx().SetTypeOfModelClass(3, type.get());
    ExpectEveryTruncationFails<CPrimitiveModel>(Write({model.get()}, version), version);
    ExpectEveryTruncationFails<CPrimitiveModelType>(Write({type.get()}, version), version);
    ExpectEveryTruncationFails<CParamSubModelType>(Write({&sub}, version), version);
  }
  const CParmDefn definition = FullDefinition();
  std::string bytes = Write({&definition}, 161);
  // Written out because the helper calls Retain, while definitions are owned through unique_ptr.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    platform::Archive in(bytes.substr(0, n), &ClassRegistry::Instance());
    Context().fileVersionRead = 161;
    EXPECT_THROW(ReadObjectOf<CParmDefn>(in), platform::ArchiveError) << n;
  }
  ModelsCtx().SetTypeOfModelClass(3, nullptr);
}

TEST(LegacyRecords, ACountBeyondTheBytesLeftIsRefusedBeforeAnythingIsMade) {
  Held<CPrimitiveModelType> type(MakeType("D", 2, "d", {}));
  type->Retain();
  std::string bytes = Write({type.get()}, 161);
  // The definition count stands after the class record, class, description, ID, name and
  // parent name: find the zero dword and make it huge.
  const std::size_t at = bytes.size() - 2 - 4 - 2 - 4;  // level, identifier "d", count, zero count
  // Guards the offset: if the record layout changes, the test stops here instead of overwriting
  // another field.
  ASSERT_EQ(bytes.substr(at, 4), std::string(4, '\0'));
  // As a little-endian dword this is 0x7fffffff, or 2147483647, the largest signed value, so a
  // check for negative counts alone would not stop it.
  bytes.replace(at, 4, "\xff\xff\xff\x7f");
  EXPECT_THROW(ReadOne<CPrimitiveModelType>(bytes, 161), platform::ArchiveError);
}

}  // namespace
}  // namespace skemora
