// The control module as it starts: the display settings read from its profile file, the
// fonts made from them, text fields painted in their styles, and the property dialogs it
// installs driven as a user would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <set>

#include "glyfedx/CSymbol.h"
#include "glyfedx/CglyfedXApp.h"
#include "glyfedx/Module.h"
#include "glyfedx/SmallDialogs.h"
#include "glyfedx/TTextField.h"
#include "glyfedx/UndoActions.h"
#include "platform/EditTextFieldDlg.h"
#include "platform/Settings.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"

namespace glyfedx {
namespace {

using platform::testing::Messages;
using platform::testing::WhenShown;
using platform::testing::WidgetApp;

// The profile file the module reads, holding exactly these lines of its section.
void WriteProfile(const std::string& lines) {
  // The path comes from the settings class under the module's own profile name, so the tests write
  // the very file that InitInstance will read. The folder may not exist yet, hence the directories
  // first.
  const std::string path = platform::Settings::Profile(CglyfedXApp::kProfile).path();
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // Truncating drops the lines of an earlier call. Empty input leaves a file of no bytes, without
  // even the section header. The temporary stream closes at the end of the statement, so the text
  // is on disk before the module starts.
  std::ofstream(path, std::ios::trunc) << (lines.empty() ? "" : "[VARNHOLT]\n" + lines);
}

// A document as the objects see it: one open command and the drawing order of a symbol.
class Document final : public RecordingTarget {
 public:
  // Keeps a reference to the symbol and registers itself with it, so the symbol must be declared
  // before the document.
  explicit Document(CSymbol& symbol) : symbol_(symbol) { symbol.SetDocument(this); }
  CUndoCommand* CurrentCommand() override { return command.get(); }
  // A position below zero or past the end of the drawing order gives null. The sign is tested
  // first because the cast to size_t would turn -1 into a huge index.
  TGraphicObject* ObjectAtDrawPosition(int position) override {
    const auto& order = symbol_.m_drawOrder;
    return position >= 0 && position < static_cast<int>(order.size()) ? order[static_cast<std::size_t>(position)]
                                                                       : nullptr;
  }
  void SetModifiedFlag(bool value) override { modified = value; }
  int AddObject(std::unique_ptr<TGraphicObject> object, bool) override {
    return symbol_.InsertObject(-1, std::move(object), false);
  }
  // The command targets this document. A test swaps in a new one to start again with an empty list
  // of actions.
  std::unique_ptr<CUndoCommand> command = std::make_unique<CUndoCommand>("Edit", this);
  bool modified = false;

 private:
  CSymbol& symbol_;
};

// Module() holds state that outlives a single test, so SetUp puts back the known faces, the
// messages and the profile. A test that needs other settings or faces must change them before it
// calls Start, since the fonts are made there.
class ModuleSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WidgetApp();
    Messages().Clear();
    // The faces that exist here, whatever fonts the machine holds.
    Module().knownFaces = std::set<std::string>{"Arial", "Serif"};
    WriteProfile("");
  }
  // Empties the profile again so that the lines of one test don't reach whatever reads the file
  // next.
  void TearDown() override { WriteProfile(""); }

  // The module started as the control starts it, then its fonts made for an image.
  void Start() {
    // The settings must be read before the fonts are made from them. The small image only lends
    // CreateFonts a painter to measure with; nothing drawn on it is looked at.
    app.InitInstance();
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter dc(&image);
    app.CreateFonts(&dc);
  }

  CglyfedXApp app;
};

TEST_F(ModuleSettingsTest, AnEmptyProfileGivesTheDefaultStyles) {
  Start();
  const DisplaySettings& s = Module().settings;
  EXPECT_EQ(s.refName.color, MakeColorRef(128, 0, 0));
  EXPECT_EQ(s.value.color, MakeColorRef(0, 128, 0));
  EXPECT_EQ(s.devTitle.color, MakeColorRef(0, 0, 128));
  EXPECT_EQ(s.freeText.color, MakeColorRef(0, 0, 0));
  EXPECT_EQ(s.partStatic.color, MakeColorRef(0, 0, 0));
  // Sizes are in tenths of a point: 100 is 10 points, and 10 * 96 / 72 = 13.3 gives the height -13
  // below. In the same way 90 gives 9 * 96 / 72 = 12.
  EXPECT_EQ(s.refName.pointSize, 100);
  EXPECT_EQ(s.freeText.pointSize, 120);
  EXPECT_EQ(s.value.pointSize, 90);
  EXPECT_EQ(s.partStatic.pointSize, 80);
  EXPECT_EQ(s.face, "Arial");
  // Texts()[0] is evaluated only when the expectation fails, and then the list has at least one
  // entry.
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts()[0];
  EXPECT_TRUE(Module().fontsCreated);
  ASSERT_TRUE(Module().mainFont.has_value());
  EXPECT_EQ(Module().mainFont->height, -13) << "10 points at 96 dots per inch";
  EXPECT_EQ(Module().valueFont.height, -12);
  EXPECT_FALSE(Module().defaultFont.has_value());
}

TEST_F(ModuleSettingsTest, ColoursTakeTheLowByteOfEachNumber) {
  // 300 is 256 + 44, so red becomes 44. 65636 is 65536 + 100, so the size becomes 100. Setting
  // only the blue of VALUE leaves its default green of 128 in place.
  WriteProfile("REFNAME COLOR_R=300\nVALUE COLOR_B=7\nVALUE POINT SIZE=65636\nFONT=Serif\n");
  Start();
  const DisplaySettings& s = Module().settings;
  EXPECT_EQ(s.refName.color, MakeColorRef(44, 0, 0));
  EXPECT_EQ(s.value.color, MakeColorRef(0, 128, 7));
  EXPECT_EQ(s.value.pointSize, 100) << "a 16-bit size";
  EXPECT_EQ(s.face, "Serif");
}

// The number of pixels of the colour in a text field's drawing.
int PixelsOf(TTextField& text, QRgb colour) {
  QImage image(300, 100, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    // The inner block ends the painter before the pixels are read.
    QPainter dc(&image);
    text.Draw(0, &dc);
  }
  // Masking drops the alpha byte that an RGB32 pixel carries, so the colour must be passed without
  // alpha, as in 0x008000.
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += (image.pixel(x, y) & 0xFFFFFF) == colour;
  return count;
}

// Comparing the whole list checks the wording and also that no second message was added.
const std::vector<std::string> kFontFailedOnce{
    "Create Font failed (tried Arial).  Choose a Font by selecting Choose Font from the Edit menu"};

TEST_F(ModuleSettingsTest, AnUnknownFaceIsReportedOnceAndItsTextStillDraws) {
  WriteProfile("VALUE FONT=NoSuchFace\nREFNAME FONT=NoSuchFace\n");
  Start();
  EXPECT_EQ(Messages().Texts(), kFontFailedOnce) << "two fonts of one face";
  EXPECT_TRUE(Module().valueFont.faceName.empty());
  // 12 points at 96 dots per inch is 12 * 96 / 72 = 16. Only the fonts naming the missing face
  // fall back; the main font keeps Arial.
  EXPECT_EQ(Module().valueFont.height, -16) << "the 12-point fallback";
  EXPECT_EQ(Module().mainFont->faceName, "Arial");

  // A view showing another document makes the fonts again: the face was reported already.
  QImage image(10, 10, QImage::Format_RGB32);
  QPainter dc(&image);
  app.CreateFonts(&dc);
  EXPECT_EQ(Messages().Texts(), kFontFailedOnce);

  CSymbol symbol;
  // The symbol takes ownership on insertion; the raw pointer stays usable while the symbol lives.
  auto* text = new TTextField(Rect{10, 10, 200, 60}, "[R]");
  symbol.InsertObject(-1, std::unique_ptr<TGraphicObject>(text), false);
  EXPECT_GT(PixelsOf(*text, 0x008000), 10);
}

TEST_F(ModuleSettingsTest, WithoutTheDefaultFaceOneMessageAndEveryTextStillDraws) {
  // Replaces the set made in SetUp, so not even Arial can be found when Start makes the fonts.
  Module().knownFaces = std::set<std::string>{};
  Start();
  EXPECT_EQ(Messages().Texts(), kFontFailedOnce) << "five fonts of the one face Arial";
  EXPECT_TRUE(Module().mainFont->faceName.empty());
  EXPECT_EQ(Module().refNameFont.height, -16);

  CSymbol symbol;
  auto* value = new TTextField(Rect{10, 10, 200, 60}, "[R]");
  symbol.InsertObject(-1, std::unique_ptr<TGraphicObject>(value), false);
  EXPECT_GT(PixelsOf(*value, 0x008000), 10);
}

// The colours a text field's drawing leaves, from its symbol's point of view.
std::set<QRgb> Colours(CSymbol& symbol, TTextField& text) {
  QImage image(400, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter dc(&image);
    text.Draw(0, &dc);
  }
  std::set<QRgb> colours;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y) & 0xFFFFFF;
      if (c != 0xFFFFFF) colours.insert(c);
    }
  (void)symbol;
  return colours;
}

TEST_F(ModuleSettingsTest, EachTextDrawsInTheStyleItsPlaceholdersChoose) {
  Start();
  struct Case {
    const char* text;
    const char* other;  // another field of the symbol, or null
    QRgb colour;
  };
  // "[title]" alone draws in the reference name's colour, but beside a field holding "[refname]"
  // it takes the device title's colour, 0x000080.
  const Case cases[] = {
      {"[refname] [devname]", nullptr, 0x800000}, {"[title]", nullptr, 0x800000},
      {"[title]", "U[refname]", 0x000080},        {"[devtitle]", nullptr, 0x000080},
      {"[R]", nullptr, 0x008000},                 {"GND", nullptr, 0x000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.other ? " beside " + std::string(c.other) : ""));
    CSymbol symbol;
    if (c.other)
      symbol.InsertObject(-1, std::make_unique<TTextField>(Rect{300, 300, 310, 310}, c.other), false);
    auto* text = new TTextField(Rect{10, 10, 300, 100}, c.text);
    symbol.InsertObject(-1, std::unique_ptr<TGraphicObject>(text), false);
    const std::set<QRgb> colours = Colours(symbol, *text);
    // Smoothed edges blend toward white; the darkest pixels are the style's colour itself.
    EXPECT_TRUE(colours.count(c.colour)) << std::hex << c.colour;
    // Blending one style's colour toward white can't produce another's pure colour, so finding one
    // would mean a second style was used.
    for (QRgb other : {0x800000u, 0x000080u, 0x008000u, 0x000000u}) {
      if (other != c.colour) {
        EXPECT_FALSE(colours.count(other)) << std::hex << other;
      }
    }
  }
}

TEST_F(ModuleSettingsTest, ACustomFontDrawsInTheFieldsOwnColour) {
  Start();
  CSymbol symbol;
  auto* text = new TTextField(Rect{10, 10, 300, 100}, "[refname]");
  text->SetColor(MakeColorRef(0, 200, 200));
  common::FontChoice font;
  font.logFont = std::make_unique<common::LogFont>();
  font.logFont->height = -10;  // drawn three times as high
  text->SetChooseFont(font);
  // With the flag set, the field's own colour replaces the 0x800000 that "[refname]" would choose;
  // 200 is 0xC8, hence 0x00C8C8.
  text->m_bUseCustomFont = 1;
  symbol.InsertObject(-1, std::unique_ptr<TGraphicObject>(text), false);
  const std::set<QRgb> colours = Colours(symbol, *text);
  EXPECT_TRUE(colours.count(0x00C8C8));
  EXPECT_FALSE(colours.count(0x800000));
}

TEST_F(ModuleSettingsTest, EditingATextRecordsOneTextActionThatUndoes) {
  Start();
  CSymbol symbol;
  Document doc(symbol);
  auto* text = new TTextField(Rect{10, 10, 60, 30}, "GND");
  symbol.InsertObject(-1, std::unique_ptr<TGraphicObject>(text), false);
  symbol.SetDocument(&doc);

  // The handler has to be in place before EditProperties, which returns only once the dialog is
  // closed.
  WhenShown([](QDialog& dialog) {
    auto* edit = dialog.findChild<QPlainTextEdit*>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Edit Text Field");
    EXPECT_EQ(edit->toPlainText(), "GND");
    // Selecting everything makes the typed text replace "GND" rather than join it.
    edit->selectAll();
    QTest::keyClicks(edit, "VCC");
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  text->EditProperties(nullptr, nullptr);
  EXPECT_EQ(text->m_strText, "VCC");
  EXPECT_TRUE(doc.modified);
  // An assertion that stops the test, since Undo and Redo below mean nothing without the one
  // recorded action.
  ASSERT_EQ(doc.command->actions().size(), 1u);
  doc.command->Undo();
  EXPECT_EQ(text->m_strText, "GND");
  doc.command->Redo();
  EXPECT_EQ(text->m_strText, "VCC");

  // A fresh flag and command, so that anything found afterwards comes from the cancelled edit
  // alone.
  doc.modified = false;
  doc.command = std::make_unique<CUndoCommand>("Edit", &doc);
  WhenShown([](QDialog& dialog) {
    QTest::keyClicks(dialog.findChild<QPlainTextEdit*>(), "lost");
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
  });
  text->EditProperties(nullptr, nullptr);
  EXPECT_EQ(text->m_strText, "VCC");
  EXPECT_TRUE(doc.command->actions().empty());
  EXPECT_FALSE(doc.modified);
}

TEST_F(ModuleSettingsTest, APinsOwnEditingRenamesItAndMarksTheDocument) {
  Start();
  CSymbol symbol;
  Document doc(symbol);
  auto* pin = new CPin(32, 32);
  pin->m_strName = "IN";
  symbol.InsertObject(-1, std::unique_ptr<TGraphicObject>(pin), false);
  symbol.SetDocument(&doc);
  WhenShown([](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Pin Name");
    auto* edit = dialog.findChild<QLineEdit*>();
    EXPECT_EQ(edit->text(), "IN");
    // An empty name is accepted on OK, and the pin ends up with no name.
    edit->clear();
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  pin->EditProperties(nullptr, nullptr);
  EXPECT_EQ(pin->m_strName, "");
  EXPECT_TRUE(doc.modified);
  EXPECT_TRUE(doc.command->actions().empty()) << "renaming leaves nothing to undo";
}

}  // namespace
}  // namespace glyfedx
