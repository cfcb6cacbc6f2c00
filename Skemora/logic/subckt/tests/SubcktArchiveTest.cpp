// The archive records of the subcircuit model and part by file version, and the part's
// copies, deletion and width labels.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <memory>
#include <string>
#include <vector>

#include "platform/Archive.h"
#include "platform/TestSupport.h"
#include "skemora/CExtPin.h"
#include "skemora/CPinLists.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/ClassRegistry.h"
#include "skemora/LogicModels.h"
#include "skemora/ModelContext.h"
#include "skemora/TSubCkt.h"
#include "skemora/TSubcktModel.h"

namespace skemora {
namespace {

std::string Write(const platform::ArchiveObject& object, int version) {
  Context().fileVersionWritten = version;
  platform::Archive ar;
  ar.WriteObject(&object);
  return ar.Bytes();
}

template <class T>
std::unique_ptr<T> Read(const std::string& bytes, int version) {
  Context().fileVersionRead = version;
  platform::Archive in(bytes, &ClassRegistry::Instance());
  std::unique_ptr<T> object(ReadObjectOf<T>(in));
  EXPECT_EQ(in.BytesLeft(), 0u);
  return object;
}

class SubcktArchive : public ::testing::Test {
 protected:
  void TearDown() override {
    Context().fileVersionRead = ModelContext::kWriteVersion;
    Context().fileVersionWritten = ModelContext::kWriteVersion;
  }
};

TEST_F(SubcktArchive, TheModelRoundTripsByteForByteAndIsRebuiltFromItsText) {
  RegisterLogicModels();
  TSubcktModel model;
  model.title = "INV1";
  model.pathName = "inv.cir";
  model.SetText("(subckt INV1 (Interface (port A) (port Y)) (instance U1 (cellRef (string "
                "Inverter 7404))) (net N1 (joined (portRef A) (portRef In (instanceRef U1)))))");
  model.ParseText(false);
  ASSERT_EQ(model.SubModelCount(), 1);
  const std::string bytes = Write(model, ModelContext::kWriteVersion);
  auto back = Read<TSubcktModel>(bytes, ModelContext::kWriteVersion);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->subcktText, model.subcktText);
  EXPECT_EQ(back->pathName, "inv.cir");
  EXPECT_EQ(back->SubModelCount(), 1);
  EXPECT_EQ(back->WireCount(), 1);
  EXPECT_EQ(back->parsed, 0);
  // The port keeps its inner wire, found again by its net number.
  EXPECT_EQ(back->GetModelPin(0)->subWire, back->Wire(0));
  EXPECT_EQ(Write(*back, ModelContext::kWriteVersion), bytes);

  // A file of version 104 carries no arrays; the next rebuild reads the text.
  const std::string old = Write(model, 104);
  auto older = Read<TSubcktModel>(old, 104);
  ASSERT_NE(older, nullptr);
  EXPECT_EQ(older->SubModelCount(), 0);
  EXPECT_EQ(older->WireCount(), 0);
  older->PrepareInnerCircuit(nullptr);
  EXPECT_EQ(older->SubModelCount(), 1);
  EXPECT_EQ(older->parsed, 1);
}

// A damaged model record whose inner lists name an object of another kind (a wiring vertex read
// before it) is refused as a format error, also when the record stops after naming it; the
// lists let go of only the use they took.
TEST_F(SubcktArchive, AnInnerListNamingAnotherKindOfObjectIsRefusedAndLetsGoOnlyOfItsUse) {
  RegisterLogicModels();
  const struct {
    const char* name;
    bool inWires;
    std::size_t cut;
  } cases[] = {{"models", false, 0}, {"wires", true, 0}, {"wires, cut after it", true, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes;
    auto* vertex = new CVertex(3, 4);
    vertex->Retain();
    {
      TSubcktModel model;
      model.SetText("(subckt INV1 (Interface (port A) (port Y)) (instance U1 (cellRef (string "
                    "Inverter 7404))) (net N1 (joined (portRef A) (portRef In (instanceRef U1)))))");
      model.ParseText(false);
      ASSERT_EQ(model.WireCount(), 1);
      // The wires' list lets go of each slot with the model; the models' list only of models.
      if (c.inWires) vertex->Retain();
      (c.inWires ? model.wires : model.subModels).InsertAt(0, vertex);
      Context().fileVersionWritten = ModelContext::kWriteVersion;
      platform::Archive out;
      out.WriteObject(vertex);
      out.WriteObject(&model);
      bytes = out.Bytes().substr(0, out.Bytes().size() - c.cut);
    }
    vertex->Release();
    const std::size_t live = CVertex::LiveCount();
    Context().fileVersionRead = ModelContext::kWriteVersion;
    platform::Archive in(bytes, &ClassRegistry::Instance());
    auto* held = static_cast<CVertex*>(in.ReadObject(&CVertex::StaticClass()));
    ASSERT_NE(held, nullptr);
    held->Retain();
    EXPECT_THROW(ReadObjectOf<TSubcktModel>(in), platform::ArchiveError);
    ASSERT_EQ(CVertex::LiveCount(), live + 1);
    EXPECT_EQ(held->GetRefCount(), 1);
    EXPECT_EQ(held->GetY(), 4);
    held->Release();
    EXPECT_EQ(CVertex::LiveCount(), live);
  }
}

TEST_F(SubcktArchive, ThePartReadsItsInnerPartListOnlyFromFilesBeforeVersion105) {
  TSubCkt part;
  part.leftPinCount = 2;
  part.rightPinCount = 1;
  part.leftRows = 2;
  part.rightRows = 1;
  auto* wire = new CWire;
  wire->SetPlainName("N1");
  part.innerWires->Add(wire);
  wire->Retain();
  auto* inner = new CWire;
  inner->SetPlainName("listed");
  part.innerParts->Add(inner);
  inner->Retain();
  for (int version : {104, 105, ModelContext::kWriteVersion}) {
    SCOPED_TRACE(version);
    const std::string bytes = Write(part, version);
    auto back = Read<TSubCkt>(bytes, version);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->innerParts->GetSize(), version < 105 ? 1 : 0);
    ASSERT_EQ(back->innerWires->GetSize(), 1);
    EXPECT_EQ(static_cast<CWire*>(back->innerWires->GetAt(0))->GetName(), "N1");
    EXPECT_EQ(back->leftPinCount, 2);
    EXPECT_EQ(back->rightRows, 1);
    EXPECT_EQ(Write(*back, version), bytes);
  }
}

// A damaged part record whose inner list names an object held elsewhere (a wiring vertex read
// before it) and stops inside the list lets go of only the use the list took; read whole, the
// list holds one.
TEST_F(SubcktArchive, APartReadStoppingInsideAnInnerListLetsGoOnlyOfItsUse) {
  for (const bool innerParts : {true, false}) {
    const int version = innerParts ? 104 : ModelContext::kWriteVersion;
    SCOPED_TRACE(version);
    std::string bytes;
    auto* vertex = new CVertex(3, 4);
    vertex->Retain();
    {
      TSubCkt part;
      CMyObArray* list = innerParts ? part.innerParts : part.innerWires;
      list->Add(vertex);
      vertex->Retain();
      auto* second = new CVertex(5, 6);
      list->Add(second);
      second->Retain();
      Context().fileVersionWritten = version;
      platform::Archive out;
      out.WriteObject(vertex);
      out.WriteObject(&part);
      bytes = out.Bytes();
    }
    vertex->Release();
    // The cut falls in the second vertex's record: before the four pin counts and, in the older
    // file, the empty wire list.
    const std::size_t inSecond = 4 * 4 + (innerParts ? 6 : 0) + 2;
    for (const std::size_t cut : {std::size_t{0}, inSecond}) {
      SCOPED_TRACE(cut);
      const std::size_t live = CVertex::LiveCount();
      Context().fileVersionRead = version;
      platform::Archive in(bytes.substr(0, bytes.size() - cut), &ClassRegistry::Instance());
      auto* held = static_cast<CVertex*>(in.ReadObject(&CVertex::StaticClass()));
      ASSERT_NE(held, nullptr);
      held->Retain();
      if (cut == 0) {
        std::unique_ptr<TSubCkt> back(ReadObjectOf<TSubCkt>(in));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ((innerParts ? back->innerParts : back->innerWires)->GetAt(0), held);
        EXPECT_EQ(held->GetRefCount(), 2);
      } else {
        EXPECT_THROW(ReadObjectOf<TSubCkt>(in), platform::ArchiveError);
      }
      ASSERT_EQ(CVertex::LiveCount(), live + 1);
      EXPECT_EQ(held->GetRefCount(), 1);
      held->Release();
      EXPECT_EQ(CVertex::LiveCount(), live);
    }
  }
}

TEST(SubcktPart, ACopyIsNotProbedAndOwnsItsModel) {
  TSubCkt part;
  auto* model = new TSubcktModel;
  part.SetBehavior(model);
  model->AttachToPart(&part);
  part.probed = 1;
  std::unique_ptr<TSubCkt> copy(static_cast<TSubCkt*>(part.Clone()));
  part.probed = 0;
  EXPECT_EQ(copy->probed, 0);
  EXPECT_FALSE(copy->IsProbingWindowOpen());
  ASSERT_NE(copy->Model(), nullptr);
  EXPECT_NE(copy->Model(), model);
  EXPECT_EQ(copy->Model()->part, copy.get());
  EXPECT_EQ(copy->Model()->parent, nullptr);
  EXPECT_TRUE(copy->IsSubcircuit());
  EXPECT_TRUE(copy->IsDigital());
}

TEST(SubcktPart, OnlyTheLastDeleteLetsTheInnerListsGo) {
  auto* part = new TSubCkt;
  auto* wire = new CWire;
  part->innerWires->Add(wire);
  wire->Retain();
  part->SetRefCount(2);
  part->Delete();
  EXPECT_EQ(part->innerWires->GetSize(), 1);
  EXPECT_EQ(part->GetRefCount(), 1);
  // The last one frees the part with its lists (the sanitizer build sees no leak).
  part->Delete();
}

}  // namespace
}  // namespace skemora

namespace skemora {
namespace {

// Dark pixels of the part's width labels drawn on white, within the rectangle.
int DarkPixels(TSubCkt& part, const QRect& area) {
  // Text needs the font database of a GUI application.
  if (!QGuiApplication::instance()) {
    static int argc = 1;
    static char name[] = "skemora_logic_subckt_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
  }
  QImage image(800, 600, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setPen(Qt::black);
  part.DrawPinLabels(&painter);
  painter.end();
  int dark = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) dark += qGray(image.pixel(x, y)) < 128;
  return dark;
}

TEST(SubcktPart, APinWiderThanOneBitShowsItsWidthOneGridUnitAbove) {
  for (int width : {1, 4}) {
    SCOPED_TRACE(width);
    TSubCkt part;
    part.SetPinLists(new CIntPins, new CExtPins);
    auto* pin = new CExtPin;
    pin->SetLocation(96, 288);
    pin->intPinCount = static_cast<std::int16_t>(width);
    pin->Retain();
    pin->SetListIndex(part.GetExtPins()->First().Add(pin));
    const int above = DarkPixels(part, QRect(96, 192, 96, 96));
    const int elsewhere = DarkPixels(part, QRect(0, 288, 800, 312));
    EXPECT_EQ(above > 0, width > 1);
    EXPECT_EQ(elsewhere, 0);
  }
}

}  // namespace
}  // namespace skemora
