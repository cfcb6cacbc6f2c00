// A part's working copy of its symbol, its bounds and hit tests, the store checks, and the
// symbol's share of the part: templates, text-field layouts, pin labels and the preview.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <memory>

#include "platform/GuiTestSupport.h"
#include "common/PartsSchema.h"
#include "platform/Database.h"
#include "platform/Settings.h"
#include "platform/TestSupport.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/PartsDatabase.h"
#include "skemora/TLine.h"
#include "skemora/TRectangle.h"
#include "skemora/TTextField.h"
#include "skemora/ViewSeam.h"
#include "PartTestSupport.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace skemora {
namespace {

using namespace parttest;
using platform::testing::Messages;

using platform::testing::EnsureGuiApplication;

// Records the texts drawn.
class TextEngine : public QPaintEngine {
 public:
  // Claiming all features makes QPainter hand text over as text items instead of breaking it down
  // into paths or pixmaps, which would leave nothing to record.
  TextEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  // QPainter becomes active only if begin returns true; otherwise it would drop every drawing
  // call.
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawTextItem(const QPointF&, const QTextItem& item) override {
    texts.push_back(item.text().toStdString());
  }
  Type type() const override { return QPaintEngine::User; }
  std::vector<std::string> texts;
};

class TextDevice : public QPaintDevice {
 public:
  QPaintEngine* paintEngine() const override { return &engine; }
  // Mutable because paintEngine is const yet has to return a pointer through which the engine can
  // be changed.
  mutable TextEngine engine;

 protected:
  // Qt sizes fonts from the resolution, so 96 dpi is reported for both the logical and the
  // physical metrics. The 2000 by 2000 area leaves room for the labels.
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth:
      case PdmHeight:
        return 2000;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDepth:
        return 32;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        // Qt reads this metric as an integer in fixed point, so a ratio of 1 has to be multiplied
        // by Qt's own scale factor.
        return 1 * QPaintDevice::devicePixelRatioFScale();
      default:
        return 0;
    }
  }
};

class PartSymbolTest : public ::testing::Test {
 protected:
  // Measuring and drawing text uses Qt's fonts, which need a QGuiApplication to exist first.
  void SetUp() override { EnsureGuiApplication(); }

  // Only the symbol's name is set here. The part looks its symbol up in the document's table when
  // it needs it, so a test may add symbols after the part, or none at all. The reference name U1
  // shows up in the messages of the pin check.
  CPart* AddPart(const std::string& symbolName) {
    auto* part = new CPart(&doc);
    part->AddToList(doc.parts);
    part->Retain();
    part->SetRefName("U1");
    part->m_symbolname = symbolName;
    return part;
  }

  CCktDoc doc;
};

TEST_F(PartSymbolTest, HitsReachNineUnitsBeyondTheDrawnBounds) {
  CSymbol symbol = MakeSymbol("BOX", {});
  symbol.InsertGraphicObject(-1, new TLine(0, 0, 32, 32));
  AddTableSymbol(doc, symbol);
  CPart* part = AddPart("BOX");
  part->position = CPoint{1000, 2000};
  // The line starts at the symbol's origin, so the bounds begin at the part's position. On the
  // left, x = 991 still hits and 990 misses; at the top, y = 1991 hits and 1990 misses.
  const CRect b = part->GetDrawBounds();
  EXPECT_EQ(b.left, 1000);
  EXPECT_EQ(b.top, 2000);
  EXPECT_TRUE(part->HitTest(CPoint{b.left - 9, b.top}, 0));
  EXPECT_FALSE(part->HitTest(CPoint{b.left - 10, b.top}, 0));
  EXPECT_TRUE(part->HitTest(CPoint{b.left, b.top - 9}, 0));
  EXPECT_FALSE(part->HitTest(CPoint{b.left, b.top - 10}, 0));
  EXPECT_TRUE(part->HitTest(CPoint{b.right + 8, b.bottom + 8}, 0));
}

// Records the device rectangles invalidated; document units are device units here.
class InvalidatingView final : public ViewSeam {
 public:
  double GetZoomFactor() const override { return zoom; }
  int GetOutputTarget() const override { return 0; }
  int GetDrawingState() const override { return 0; }
  bool IsSelectionOutlineShown() const override { return false; }
  const CLetter* GetResizingLabel() const override { return nullptr; }
  // Returning the rectangle unchanged lets the recorded areas be compared directly with bounds in
  // document units.
  CRect ToDevice(const CRect& r) const override { return r; }
  CPoint ToDevice(CPoint p) const override { return p; }
  void InvalidateRect(const CRect& r, bool erase) override {
    rects.push_back(r);
    // Stays true only while each call so far has asked for erasing, so one check at the end covers
    // them all.
    erased = erased && erase;
  }
  bool DrawWireBetween(QPainter*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                       bool) override {
    return false;
  }
  void RenameNetAt(CVertex*, const std::string&) override {}
  bool EditWireName(std::string&) override { return false; }
  bool EditTextField(const std::string&, std::string&) override { return false; }
  double zoom = 1.0;
  std::vector<CRect> rects;
  bool erased = true;
};

TEST_F(PartSymbolTest, TheInvalidatedAreaFollowsTheZoomAndThePinLabels) {
  CSymbol symbol = MakeSymbol("BOX", {});
  symbol.InsertGraphicObject(-1, new TLine(0, 0, 32, 32));
  AddTableSymbol(doc, symbol);
  CPart* part = AddPart("BOX");
  part->position = CPoint{1000, 2000};
  const CRect b = part->GetBoundsWithTexts(nullptr);
  EXPECT_EQ(b, part->GetDrawBounds());
  EXPECT_EQ(b.left, 1000);
  InvalidatingView view;
  // The margin is one over the zoom, 1 / 0.25 = 4, so the invalidated area grows in document units
  // as the view zooms out.
  view.zoom = 0.25;  // one unit of the zoom is 4
  part->Invalidate(&view, nullptr, false);
  ASSERT_EQ(view.rects.size(), 1u);
  EXPECT_EQ(view.rects[0], (CRect{b.left - 4, b.top - 4, b.right + 4, b.bottom + 4}));
  EXPECT_TRUE(view.erased);

  // Pin labels shown by the document's default: the labelled bounds, further grown.
  doc.showPinNames = 1;
  // Measured after the document's default is switched on. The invalidated area adds the zoom
  // margin of 4 and a fixed allowance for the labels: 80 on the left, 200 on the right, and 40
  // above and below.
  const CRect l = part->GetBoundsWithPinNames(nullptr, nullptr, true);
  view.rects.clear();
  part->Invalidate(&view, nullptr, false);
  ASSERT_EQ(view.rects.size(), 1u);
  EXPECT_EQ(view.rects[0],
            (CRect{l.left - 4 - 80, l.top - 4 - 40, l.right + 4 + 200, l.bottom + 4 + 40}));
  // The part's own choice wins over the document's.
  part->m_given[kShowPinNames] = 1;
  view.rects.clear();
  part->Invalidate(&view, nullptr, false);
  EXPECT_EQ(view.rects[0], (CRect{b.left - 4, b.top - 4, b.right + 4, b.bottom + 4}));

  // Each shown own text field is invalidated too, and stays where it was.
  part->m_textFields = new CMyObArray;
  auto* shown = new TTextField(0, 0, 10, 10, "[R]");
  auto* hidden = new TTextField(0, 0, 10, 10, "[C]");
  hidden->SetShown(false);
  part->m_textFields->Add(shown);
  part->m_textFields->Add(hidden);
  // At the origin the part adds no offset to its fields, so the field's area below depends on the
  // field alone.
  part->position = CPoint{0, 0};
  view.rects.clear();
  part->Invalidate(&view, nullptr, false);
  // One area for the part and one for the shown field; the hidden field adds none.
  ASSERT_EQ(view.rects.size(), 2u);
  // The multiplied edges are -9 and 39. Moving them out by 1.5 gives -10.5 and 40.5, and dropping
  // the fractions leaves -10 and 40.
  EXPECT_EQ(view.rects[1], (CRect{-10, -10, 40, 40}));  // (-3, 13) three times, 1.5 out
  EXPECT_EQ(shown->GetBox(), (CRect{0, 0, 10, 10}));
}

TEST_F(PartSymbolTest, TextFieldsAreMeasuredAtTheViewsScale) {
  CSymbol symbol = MakeSymbol("T", {});
  auto* field = new TTextField(0, 0, 30, 10, "Amplifier");
  symbol.InsertGraphicObject(-1, field);
  QImage image(200, 200, QImage::Format_RGB32);
  QPainter painter(&image);
  // The scale is 32 divided by the resolution passed in, here 96, so one third. Drawing also
  // measures the field, which replaces the kUnmeasured rectangle it starts with.
  symbol.DrawTextFields(&painter, 96.0, 0);
  EXPECT_DOUBLE_EQ(field->GetScale(), 32.0 / 96.0);
  EXPECT_NE(field->GetDisplayRect(), kUnmeasured);
  // A part prepared on a context measures its symbol's fields there.
  AddTableSymbol(doc, symbol);
  CPart* part = AddPart("T");
  CSymbol prepared;
  // No resolution is passed here: the part has to take it from the painter and arrive at the same
  // third.
  ASSERT_TRUE(part->PrepareSymbol(prepared, &painter, 0));
  // The prepared symbol holds copies of the graphics, so the measured field is looked up in it.
  // The field pointer above still belongs to the first symbol.
  auto* copy = dynamic_cast<TTextField*>(prepared.GetGraphics()[0]);
  ASSERT_NE(copy, nullptr);
  EXPECT_DOUBLE_EQ(copy->GetScale(), 32.0 / 96.0);
  EXPECT_EQ(part->GetBoundsWithTexts(&painter).left, 0);
}

TEST_F(PartSymbolTest, APartWhoseSymbolIsMissingHasNoBounds) {
  CPart* part = AddPart("NOWHERE");
  // A position away from the origin makes the empty rectangles meaningful: adding the position to
  // missing bounds would give (50, 50) and not an empty rectangle at zero.
  part->position = CPoint{50, 50};
  EXPECT_EQ(part->GetSymbolBounds(), CRect{});
  EXPECT_EQ(part->GetBoundsWithTexts(nullptr), CRect{});
  EXPECT_EQ(part->GetBoundsWithPinNames(nullptr, nullptr, false), CRect{});
  EXPECT_EQ(part->GetDrawBounds(), CRect{});
  EXPECT_EQ(part->GetTableSymbolBounds(), CRect{});
  EXPECT_FALSE(part->HasSectionSymbols());
  EXPECT_FALSE(part->HasConditionalGraphics());
  EXPECT_EQ(part->CountSymbolParameterFields(), 0);
  CSymbol out;
  EXPECT_FALSE(part->PrepareSymbol(out, nullptr, 0));
}

TEST_F(PartSymbolTest, SectionSymbolsAreNamedAfterThePartsSymbol) {
  AddTableSymbol(doc, MakeSymbol("nand", {"A"}));
  AddTableSymbol(doc, MakeSymbol(":B", {"A"}));
  CPart* part = AddPart("nand");
  EXPECT_FALSE(part->HasSectionSymbols());  // ":B" names no symbol
  // Another spelling of the plain name is not a section. A section needs the part's symbol name
  // followed by a colon and a suffix, and "NAND:B" counts for a part on "nand", so letter case
  // does not matter.
  AddTableSymbol(doc, MakeSymbol("NAND", {"A"}));
  EXPECT_FALSE(part->HasSectionSymbols());
  AddTableSymbol(doc, MakeSymbol("NAND:B", {"A"}));
  EXPECT_TRUE(part->HasSectionSymbols());
}

TEST_F(PartSymbolTest, TurningAPartKeepsItsPinCorner) {
  CSymbol symbol = MakeSymbol("T", {});
  auto* a = new CPin("A");
  a->SetLocation(32, 0);
  auto* b = new CPin("B");
  b->SetLocation(96, 64);
  symbol.InsertGraphicObject(-1, a);
  symbol.InsertGraphicObject(-1, b);
  // The line reaches y = 128 while the lowest pin is at 64, so the drawn bounds and the bounds of
  // the pins differ. A turn that held the corner of the drawing in place instead of the pins'
  // corner would fail here.
  symbol.InsertGraphicObject(-1, new TLine(32, 0, 96, 128));
  AddTableSymbol(doc, symbol);
  CPart* part = AddPart("T");
  for (int q = 1; q <= 3; ++q) {
    // The part counts quarter turns and the symbol tenths of a degree, so 2 becomes 1800. Each
    // round prepares a fresh symbol, so the turns do not add up.
    part->m_rotation = static_cast<std::int16_t>(q);
    CSymbol prepared;
    ASSERT_TRUE(part->PrepareSymbol(prepared, nullptr, 0));
    // The corner combines the smallest x and the smallest y of the pins, (32, 0). Holding it fixed
    // keeps a turned part where it was placed.
    EXPECT_EQ(prepared.GetPinCorner(), (CPoint{32, 0})) << q;
    EXPECT_EQ(prepared.GetRotation(), 900 * q);
  }
}

TEST_F(PartSymbolTest, UnmatchedPinsAreReportedOneByOne) {
  AddTableSymbol(doc, MakeSymbol("S", {"1", "2", "3"}));
  CPart* part = AddPart("S");
  auto* behavior = new TestBehavior;
  AddModelPin(*behavior, "A", "1");
  AddModelPin(*behavior, "B", "2");
  part->SetBehavior(behavior);
  // Part pin "1" exists on the symbol, while "X" and "Y" do not. Together with three symbol pins
  // against two model pins, this yields three messages.
  for (const char* name : {"1", "X", "Y"}) {
    auto* pin = new CMiniPartPin;
    pin->m_symbolPinName = name;
    pin->m_active = 1;
    part->AddPartPin(pin);
  }
  auto* inactive = new CMiniPartPin;
  inactive->m_symbolPinName = "Z";
  // An inactive pin takes no part in the check, so "Z" produces no message although the symbol has
  // no such pin.
  inactive->m_active = 0;
  part->AddPartPin(inactive);
  CSymbol symbol;
  ASSERT_TRUE(part->LoadSymbol(symbol));
  bool ok = true;
  // The fourth argument selects asking. Without it the check reports each mismatch, returns true
  // all the same, and gives the verdict through ok; callers have to look at both.
  EXPECT_TRUE(part->CheckSymbolPins(behavior, &symbol, ok, false, true));
  EXPECT_FALSE(ok);
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{"Part: U1.  More symbol pins than model pins.",
                                      "Simulation Pin named 'X' does not match any symbol pin.",
                                      "Simulation Pin named 'Y' does not match any symbol pin."}));
  // Asking, the first mismatch's answer is the result.
  Messages().Clear();
  // When asking, No ends the check at the first mismatch. That is why one message is logged here
  // where the run above logged three.
  Messages().Script({platform::Answer::No});
  EXPECT_FALSE(part->CheckSymbolPins(behavior, &symbol, ok, true, true));
  EXPECT_EQ(Messages().Texts().size(), 1u);
  EXPECT_FALSE(part->CheckSymbolPins(nullptr, &symbol, ok, false, true));
  EXPECT_FALSE(ok);
}

// Overriding IsBus is all it takes to send a part down the bus path of the pin check.
class SymbolBusPart : public CPart {
 public:
  using CPart::CPart;
  bool IsBus() const override { return true; }
};

TEST_F(PartSymbolTest, ABusPassesThePinCountCheck) {
  AddTableSymbol(doc, MakeSymbol("BUS", {"1", "2", "3"}));
  SymbolBusPart bus(&doc);
  bus.m_symbolname = "BUS";
  auto* behavior = new TestBehavior;
  AddModelPin(*behavior, "A", "1");
  bus.SetBehavior(behavior);
  CSymbol symbol;
  ASSERT_TRUE(bus.LoadSymbol(symbol));
  // Starts as false so that the true expected below must have been written by the check. Three
  // symbol pins against one model pin would bring up the pin count message for an ordinary part.
  bool ok = false;
  EXPECT_TRUE(bus.CheckSymbolPins(behavior, &symbol, ok, true, true));
  EXPECT_TRUE(ok);
  EXPECT_TRUE(Messages().messages.empty());
}

class StoreCheckTest : public PartSymbolTest {
 protected:
  void SetUp() override {
    PartSymbolTest::SetUp();
    const std::string dir = platform::testing::TempDir();
    path = dir + "/parts.mdb";
    {
      // The inner scope closes the database that creates the file before CPartsDatabase is pointed
      // at the same path.
      platform::db::Database d;
      common::CreatePartsDatabase(d, path);
    }
    auto pdb = std::make_unique<CPartsDatabase>(platform::Settings(dir + "/app.ini"),
                                                platform::Settings(dir + "/win.ini"), dir);
    pdb->SetDatabase(path);
    // Ownership moves to the class, and the parts under test then reach the database through
    // CPartsDatabase::Current.
    CPartsDatabase::SetCurrent(std::move(pdb));
  }
  std::string path;
};

TEST_F(StoreCheckTest, NothingIsAskedWhenNoNameIsStored) {
  AddTableSymbol(doc, MakeSymbol("RES", {"1"}));
  CPart* part = AddPart("RES");
  part->m_parttitle = "Resistor";
  part->m_libraryPartName = "Resistor";
  // The part counts as modified, yet the database has no row named Resistor. With nothing to
  // overwrite, there is nothing to confirm.
  part->m_modified = 1;
  EXPECT_TRUE(part->ConfirmStore());
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(StoreCheckTest, DecliningToOverwriteAModifiedPartAbortsTheStore) {
  CPartsDatabase::Current().GetDatabase()->ExecuteDefinition(
      "INSERT INTO Parts (id, \"Device Name\") VALUES (1, 'Resistor')");
  AddTableSymbol(doc, MakeSymbol("RES", {"1"}));
  CPart* part = AddPart("RES");
  part->m_parttitle = "Resistor";
  part->m_libraryPartName = "Resistor";
  part->m_modified = 1;
  // The title equals the library name and is already stored, so the modified flag brings up the
  // first question. Declining adds a notice on how to store under another name, and the store is
  // given up.
  Messages().Script({platform::Answer::No});
  EXPECT_FALSE(part->ConfirmStore());
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{"The part may have changed from the copy in the database.  "
                                      "Would you like to overwrite the existing "
                                      "part?",
                                      "You can change the part name in the Edit Part dialog.  The "
                                      "store operation will be aborted."}));
  Messages().Clear();
  // Same name and no changes: storing would only repeat the row, so no question is asked.
  part->m_modified = 0;
  EXPECT_TRUE(part->ConfirmStore());
  EXPECT_TRUE(Messages().messages.empty());
  // The part still counts as unmodified, so the question now comes from the names alone: the title
  // Resistor differs from the library name Res and is taken in the database.
  part->m_libraryPartName = "Res";
  Messages().Script({platform::Answer::Yes});
  EXPECT_TRUE(part->ConfirmStore());
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{
                "The part name has changed from the original part name.\n  A part named Resistor "
                "is already in the database.  Would you like to replace the existing part?"});
}

// --- The symbol's share of the part --------------------------------------------------------

TEST_F(PartSymbolTest, TemplatesArePutOnTheGrid) {
  CSymbolTemplate withoutPins("BOX");
  withoutPins.AddGraphic(-1, new TRectangle(100, 40, 200, 100));
  CSymbol box(withoutPins);
  EXPECT_EQ(box.GetTitle(), "BOX");
  EXPECT_EQ(box.GetStoredTitle(), "BOX");
  // The shift is the largest multiple of 32 within each coordinate of the corner: 96 in 100 and 32
  // in 40, which leaves (4, 8). Offsets within a grid step survive.
  EXPECT_EQ(box.GetTopLeft(), (CPoint{4, 8}));  // moved by (-96, -32)
  ASSERT_EQ(box.GetDrawCount(), 1);
  // The draw list points at the same object as the graphics list; it holds no second copy.
  EXPECT_EQ(box.GetDrawItem(0), box.GetGraphics()[0]);

  CSymbolTemplate withPin("P");
  auto* pin = new CPin("A");
  pin->SetLocation(40, 8);
  withPin.AddGraphic(-1, new TLine(40, 8, 100, 8));
  withPin.AddGraphic(-1, pin);
  CSymbol pinned(withPin);
  // First by (-8, -8) onto the grid, then one whole step left.
  EXPECT_EQ(pinned.GetPin(0)->GetLocation(), (CPoint{0, 0}));
  EXPECT_EQ(pinned.GetGraphicCount(), 2);

  CSymbolTemplate beyondOrigin("N");
  beyondOrigin.AddGraphic(-1, new TRectangle(-50, -20, 10, 10));
  // A corner at negative coordinates is left unmoved.
  EXPECT_EQ(CSymbol(beyondOrigin).GetTopLeft(), (CPoint{-50, -20}));
}

TEST_F(PartSymbolTest, ParameterFieldsTurnOnlyWhenAskedNumbersAlways) {
  CSymbol symbol;
  auto* parameter = new TTextField(0, 0, 10, 10, "[resistance]");
  auto* number = new TTextField(0, 0, 10, 10, "[10]");
  auto* turned = new TTextField(0, 0, 10, 10, "[x]");
  turned->SetRotation(900);
  // The field's own rotation of 900 does not make it rotatable again in the first update. Only the
  // flag passed in or a turn of the part does that.
  turned->SetRotateable(false);
  for (auto* f : {parameter, number, turned}) symbol.InsertGraphicObject(-1, f);
  CPart part(&doc);
  symbol.UpdateTextFields(part, false);
  EXPECT_FALSE(parameter->IsRotateable());
  // A number in brackets is not treated as a parameter, so it becomes rotatable even when the flag
  // is false.
  EXPECT_TRUE(number->IsRotateable());
  EXPECT_FALSE(turned->IsRotateable());
  symbol.UpdateTextFields(part, true);
  EXPECT_TRUE(parameter->IsRotateable());
  // A turned part makes every field rotatable.
  part.m_rotation = 1;
  symbol.UpdateTextFields(part, false);
  EXPECT_TRUE(turned->IsRotateable());
}

TEST_F(PartSymbolTest, TextFieldLayoutsGoBothWays) {
  CSymbol symbol;
  auto* field = new TTextField(0, 0, 10, 10, "[R]");
  field->SetRotation(900);
  symbol.InsertGraphicObject(-1, field);
  CMyObArray layout;
  // The layout spells the text "[r]" and the symbol "[R]", and the two are still paired. The other
  // values differ from the symbol field's as well, so each check below shows a value that was
  // really carried over.
  auto* mine = new TTextField(20, 30, 60, 40, "[r]");
  mine->SetRotateable(false);
  mine->SetSavedBounds(CRect{1, 2, 3, 4});
  layout.Add(mine);
  symbol.ApplyTextFieldLayout(layout);
  EXPECT_EQ(field->GetBox(), (CRect{20, 30, 60, 40}));
  EXPECT_EQ(field->GetSavedBounds(), (CRect{1, 2, 3, 4}));
  EXPECT_FALSE(field->IsRotateable());
  // The layout replaces the field's rotation too: 900 gives way to the layout field's 0.
  EXPECT_EQ(field->GetRotation(), 0);
  field->SetSavedBounds(CRect{5, 6, 7, 8});
  symbol.SaveTextFieldLayout(layout);
  EXPECT_EQ(mine->GetSavedBounds(), (CRect{5, 6, 7, 8}));
  // Saving copies the text back along with the bounds, so the layout takes on the symbol's
  // spelling.
  EXPECT_EQ(mine->GetText(), "[R]");
}

TEST_F(PartSymbolTest, APreviewWithoutWidthDrawsNothing) {
  QImage image(100, 100, QImage::Format_RGB32);
  image.fill(Qt::white);
  // QImage shares its pixels until one side is written to, so this copy stays white when a painter
  // changes the image.
  const QImage blank = image;
  CSymbol flat;
  // A vertical line has bounds of width 0, which gives the preview nothing to fit to the
  // rectangle.
  flat.InsertGraphicObject(-1, new TLine(10, 0, 10, 50));
  {
    // The painter lives in its own scope because painting has to end before the image is compared.
    QPainter painter(&image);
    flat.PaintPreview(nullptr, &painter, CRect{0, 0, 100, 100}, nullptr, false, false);
  }
  EXPECT_EQ(image, blank);
  EXPECT_EQ(flat.GetBounds(), (CRect{10, 0, 10, 50}));  // left where it was

  CSymbol square;
  square.InsertGraphicObject(-1, new TRectangle(0, 0, 40, 40));
  {
    QPainter painter(&image);
    square.PaintPreview(nullptr, &painter, CRect{0, 0, 100, 100}, nullptr, false, false);
  }
  EXPECT_NE(image, blank);
  // The preview may scale and move the symbol only for the drawing; afterwards the symbol has to
  // be as it was.
  EXPECT_EQ(square.GetBounds(), (CRect{0, 0, 40, 40}));
}

TEST_F(PartSymbolTest, PinLabelsNameThePartPinsSymbolPins) {
  AddTableSymbol(doc, MakeSymbol("S", {"1", "2", "3"}));
  CPart* part = AddPart("S");
  // The part pins are added in the order 2, 1, while the labels are expected in the symbol's order
  // 1, 2. The names P1 and P2 differ from the symbol pin names, so a label taken from the part
  // pin's own name would show up.
  for (const char* name : {"2", "1"}) {
    auto* pin = new CMiniPartPin;
    pin->m_symbolPinName = name;
    pin->m_name = std::string("P") + name;
    pin->m_bitNumber = 0;
    part->AddPartPin(pin);
  }
  CSymbol symbol;
  ASSERT_TRUE(part->LoadSymbol(symbol));
  TextDevice device;
  {
    QPainter painter(&device);
    symbol.DrawWithPinLabels(*part, &painter, 0, 0, 32.0, 4, 4, true, false);
  }
  // Pin 3 has no part pin: no label.
  EXPECT_EQ(device.engine.texts, (std::vector<std::string>{"1", "2"}));
}

}  // namespace
}  // namespace skemora
