/*
 * Carries a symbol's texts and pins to and from archives, into database rows and Eagle script
 * lines, and rescales them from Eagle units. Small adapters cast the general graphic object to its
 * kind and are entered in the kind table, through which other code reaches them. Texts leave part
 * of their work to the rectangle kind's entry, looked up at the time of the call. The field stores
 * fill a shared record set and end with Update, so the set must already be in edit or add mode;
 * StorePinDB arranges that for pins. Archive items carry no names, so reading has to follow the
 * writing order exactly.
 */
#include "kettrin/SymbolTextsAndPins.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>

#include "common/PartSets.h"
#include "common/PartsRecordSets.h"
#include "glyfedx/CPin.h"
#include "glyfedx/Module.h"
#include "glyfedx/TTextField.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/RecordSetSeek.h"
#include "kettrin/SymbolGraphics.h"
#include "platform/Archive.h"
#include "platform/DbCondition.h"
#include "platform/Messages.h"
#include "skemora/DesignExchangeText.h"

namespace kettrin {
namespace {

namespace db = platform::db;
using glyfedx::CPin;
using glyfedx::TTextField;

// Used for both axes of the script coordinates: 32 units give 2.54 mm.
constexpr double kEagleMillimetresPerUnit = 0.079375;

// Sizes are compared first, as std::equal would otherwise read past a shorter b. The casts matter
// because toupper is undefined for negative char values.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

// The format must take two strings and then two doubles, in that order. The first snprintf
// measures, the second writes; a negative result counts as length 0 and gives an empty string.
std::string Formatted(const char* format, const std::string& a, const std::string& b, double x, double y) {
  const int n = std::snprintf(nullptr, 0, format, a.c_str(), b.c_str(), x, y);
  // One extra character leaves room for the terminating null, which the resize below removes
  // again.
  std::string out(static_cast<std::size_t>(std::max(n, 0)) + 1, '\0');
  std::snprintf(out.data(), out.size(), format, a.c_str(), b.c_str(), x, y);
  out.resize(static_cast<std::size_t>(std::max(n, 0)));
  return out;
}

// The font is taken by value, so the caller's stays as it was. Results are cut toward zero: height
// -13 with factor 1.5 becomes -19.
common::LogFont Scaled(common::LogFont font, double factor) {
  font.height = static_cast<std::int32_t>(font.height * factor);
  font.width = static_cast<std::int32_t>(font.width * factor);
  return font;
}

// The kinds' entries: the const object of the table's signatures is one the caller owns and
// may change, as the Eagle pin line does.
std::unique_ptr<glyfedx::TGraphicObject> MakeTextField() { return std::make_unique<TTextField>(); }
std::unique_ptr<glyfedx::TGraphicObject> MakePin() { return std::make_unique<CPin>(); }

// The adapters cast without a check. They are correct because each is entered under its own kind,
// so an entry must not be shared with a kind of another class.
void TextItems(glyfedx::TGraphicObject& o, GraphicArchive& ar) {
  SerializeTextFieldItems(static_cast<TTextField&>(o), ar);
}
void PinItems(glyfedx::TGraphicObject& o, GraphicArchive& ar) { SerializePinItems(static_cast<CPin&>(o), ar); }
common::CRecordSetBase* TextRecordset(const glyfedx::TGraphicObject&, common::CPartsRecordSets& sets) {
  return sets.GetTextBlockSet();
}
common::CRecordSetBase* PinRecordset(const glyfedx::TGraphicObject&, common::CPartsRecordSets& sets) {
  return sets.GetSymbolPinSet();
}
void TextFields(glyfedx::TGraphicObject& o, common::CPartsRecordSets& sets, const RowOwner& owner) {
  StoreTextFieldFields(static_cast<TTextField&>(o), sets, owner);
}
void PinFields(glyfedx::TGraphicObject& o, common::CPartsRecordSets& sets, const RowOwner& owner) {
  StorePinFields(static_cast<CPin&>(o), sets, owner);
}
bool PinStore(glyfedx::TGraphicObject& o, common::CPartsRecordSets& sets, const RowOwner& owner) {
  return StorePinDB(static_cast<CPin&>(o), sets, owner);
}
std::string TextEagle(const glyfedx::TGraphicObject& o, int ox, int oy, const std::string&) {
  return TextFieldEagleText(static_cast<const TTextField&>(o), ox, oy);
}
std::string PinEagle(const glyfedx::TGraphicObject& o, int ox, int oy, const std::string&) {
  // PinEagleText rewrites the pin's type and name, hence the const_cast; exporting changes the pin
  // itself.
  return PinEagleText(const_cast<CPin&>(static_cast<const CPin&>(o)), ox, oy);
}
void TextScale(glyfedx::TGraphicObject& o, int dx, int dy) {
  ScaleTextFieldFromEagle(static_cast<TTextField&>(o), dx, dy);
}
void PinScale(glyfedx::TGraphicObject& o, int dx, int dy) { ScalePinFromEagle(static_cast<CPin&>(o), dx, dy); }

}  // namespace

void RegisterTextAndPinKinds() {
  // The other kinds first, which end by entering these two: the pin's declared base must be
  // registered before it.
  if (!FindGraphicKind(glyfedx::kKindLine)) {
    RegisterSymbolGraphicKinds();
    return;
  }
  // Makes repeated calls harmless once both kinds are in the table.
  if (FindGraphicKind(glyfedx::kKindTextField) && FindGraphicKind(glyfedx::kKindPin)) return;
  GraphicKind text;
  text.kind = glyfedx::kKindTextField;
  text.className = "TTextField";
  // The old class record named the root class as the base; the archive bytes hold no base, and
  // naming the graphic base lets a symbol's object array accept its texts.
  text.baseName = "TGraphicObject";
  text.create = MakeTextField;
  text.serializeItems = TextItems;
  text.recordset = TextRecordset;
  text.storeFields = TextFields;
  text.eagle = TextEagle;
  text.scaleFromEagle = TextScale;
  RegisterGraphicKind(text);
  GraphicKind pin;
  pin.kind = glyfedx::kKindPin;
  pin.className = "CPin";
  pin.create = MakePin;
  pin.serializeItems = PinItems;
  pin.recordset = PinRecordset;
  // Pins have a storeDB entry of their own because they find and update an existing row; the text
  // kind above sets just storeFields.
  pin.storeDB = PinStore;
  pin.storeFields = PinFields;
  pin.eagle = PinEagle;
  pin.scaleFromEagle = PinScale;
  RegisterGraphicKind(pin);
}

// The text's own font wins, then the symbol font, both scaled; with neither, the result is empty.
// The flag without a font falls through to the symbol font. The factor is read on each call, so a
// change through setScale shows the next time a font is asked for.
std::optional<common::LogFont> LibraryTextFont(const TTextField& text) {
  const KettrinContext& context = KettrinContext::Get();
  const double factor = context.textScaleFactor;
  if (text.m_bUseCustomFont && text.m_cf.logFont) return Scaled(*text.m_cf.logFont, factor);
  if (context.symbolFont && context.symbolFont->logFont) return Scaled(*context.symbolFont->logFont, factor);
  return std::nullopt;
}

void InstallLibraryTextLook() {
  glyfedx::LibraryTextLook look;
  look.font = LibraryTextFont;
  look.setScale = [](double factor) { KettrinContext::Get().textScaleFactor = factor; };
  look.refuseTurn = [] { platform::Alert(kTextTurnRefused); };
  glyfedx::Module().libraryTexts = std::move(look);
}

std::string TextFieldEagleText(const TTextField& text, int originX, int originY) {
  std::string shown = text.m_strText;
  // Placeholders become Eagle's own only when they are the whole text, in any letter case:
  // "[RefName]" gives ">NAME", while "[refName] A" goes out unchanged.
  if (EqualsIgnoringCase(shown, "[title]") || EqualsIgnoringCase(shown, "[refName]"))
    shown = ">NAME";
  else if (EqualsIgnoringCase(shown, "[devName]") || EqualsIgnoringCase(shown, "[value]"))
    shown = ">VALUE";
  const double x = EagleNumber((text.m_rcBounds.left - originX) * kEagleMillimetresPerUnit);
  // Eagle's y axis points up and the symbol's down, so y is negated. With origin (10, 10), left 42
  // and bottom 26 give 2.54 and -1.27 before EagleNumber.
  const double y = EagleNumber(-(text.m_rcBounds.bottom - originY) * kEagleMillimetresPerUnit);
  // The text between apostrophes, its own doubled, so it cannot end the command.
  const std::string quoted = skemora::ScriptQuoted(shown);
  const int n = std::snprintf(nullptr, 0, "Text %s R0 (%.2f %.2f);\n", quoted.c_str(), x, y);
  std::string out(static_cast<std::size_t>(std::max(n, 0)) + 1, '\0');
  std::snprintf(out.data(), out.size(), "Text %s R0 (%.2f %.2f);\n", quoted.c_str(), x, y);
  out.resize(static_cast<std::size_t>(std::max(n, 0)));
  return out;
}

std::string PinEagleText(CPin& pin, int originX, int originY) {
  // A reference, so the mapping below is written back to the pin. Types that match none of the
  // tests go out as they are.
  std::string& type = pin.m_strPinType;
  if (EqualsIgnoringCase(type, "IO")) type = "I/O";
  if (EqualsIgnoringCase(type, "TRI"))
    type = "OUT";
  else if (EqualsIgnoringCase(type, "GND") || EqualsIgnoringCase(type, "PWR+") || EqualsIgnoringCase(type, "PWR-"))
    type = "PWR";
  if (EqualsIgnoringCase(type, "Passive")) type = "PAS";
  // The name stands between apostrophes in the script, and one inside it would end it early. "A'0
  // B" becomes "A_0_B".
  std::replace(pin.m_strName.begin(), pin.m_strName.end(), '\'', '_');
  std::replace(pin.m_strName.begin(), pin.m_strName.end(), ' ', '_');
  const double x = EagleNumber((pin.m_ptLocation.x - originX) * kEagleMillimetresPerUnit);
  const double y = EagleNumber(-(pin.m_ptLocation.y - originY) * kEagleMillimetresPerUnit);
  return Formatted("Pin  '%s' %s None Point R0 Off 0 (%.2f %.2f);\n", pin.m_strName, type, x, y);
}

void ScaleTextFieldFromEagle(TTextField& text, int dx, int dy) {
  // The rectangle kind's entry scales what the text shares with a rectangle. It runs first because
  // the box is then shifted by the text size below.
  if (const GraphicKind* rectangle = FindGraphicKind(glyfedx::kKindRectangle);
      rectangle && rectangle->scaleFromEagle)
    rectangle->scaleFromEagle(text, dx, dy);
  const int p = static_cast<int>(text.m_cf.pointSize * kEagleToSymbolUnits / 2.0);
  text.m_cf.pointSize = p;
  if (common::LogFont* font = text.m_cf.logFont.get()) {
    // A height of 25400 becomes -16, and the width, taken from the new height by integer division,
    // becomes -10. Swapping the two lines would derive the width from the old height.
    font->height = static_cast<std::int32_t>(-(font->height / 25400.0 * 16.0));
    font->width = font->height * 2 / 3;
    font->SetFaceName("Arial");
  }
  glyfedx::Rect& box = text.m_rcBounds;
  int& angle = text.m_nAngle;
  // One turn is added, so -90 becomes 270 and reaches its case below.
  if (angle < 0) angle += 360;
  const int n = static_cast<int>(text.m_strFullText.size());
  // Moves the box by the text's size according to its angle. With p = 6 and 4 characters, 180
  // degrees moves left by 16; 270 moves left by 4 and top down by 16, then counts as 90. Other
  // angles leave the position alone.
  switch (angle) {
    case 0: box.top -= p; break;
    case 90: box.left -= p; break;
    case 180: box.left -= n * (2 * p) / 3; break;
    case 270:
      box.left -= (2 * p) / 3;
      box.top += n * (2 * p) / 3;
      angle = 90;
      break;
    default: break;
  }
  // The width is 24 units a character but at least 32: one character gives 32, two give 48. Right
  // and bottom follow the shifted corner, so this comes after the switch.
  box.right = box.left + std::max(24 * static_cast<int>(text.m_strText.size()), 32);
  box.bottom = box.top + 31;
  text.m_ptStart = {box.left, box.top};
  text.m_ptEnd = {box.right, box.bottom};
  // Comes last because the switch compares whole degrees; 90 leaves as 900.
  angle *= 10;
}

void ScalePinFromEagle(CPin& pin, int dx, int dy) {
  glyfedx::Point& at = pin.m_ptLocation;
  // An x of -1 marks a pin whose Eagle position is not known yet. That call just records the
  // position and leaves the pin in place; later calls compute the location from the record, so
  // rounding does not build up over repeated scaling.
  if (pin.m_ptEaglePos.x == -1) {
    pin.m_ptEaglePos = {static_cast<std::int32_t>((at.x + dx) / kEagleToSymbolUnits),
                        static_cast<std::int32_t>((at.y + dy) / kEagleToSymbolUnits)};
    return;
  }
  at = {static_cast<std::int32_t>(pin.m_ptEaglePos.x * kEagleToSymbolUnits - dx),
        static_cast<std::int32_t>(pin.m_ptEaglePos.y * kEagleToSymbolUnits - dy)};
}

void StoreTextFieldFields(TTextField& text, common::CPartsRecordSets& sets, const RowOwner& owner) {
  common::CTextSet& set = *sets.GetTextBlockSet();
  // The normalised box, as drawing sets the two points: a text stored before it was ever drawn
  // keeps its box too.
  const glyfedx::Rect box = glyfedx::Normalized(text.m_rcBounds);
  set.m_drawOrder = text.m_nDrawIndex;
  set.m_theText = text.m_strText;
  set.m_Point1x = box.left;
  set.m_Point1y = box.top;
  set.m_Point2x = box.right;
  set.m_Point2y = box.bottom;
  set.m_groupID = RowGroupID(text, owner);
  // Flag and font must both be there. If either is missing, the row is marked as having no font of
  // its own and the font columns are not assigned here.
  const common::LogFont* font = text.m_bUseCustomFont ? text.m_cf.logFont.get() : nullptr;
  set.m_useFontInfo = font != nullptr;
  set.m_SymbolID = owner.symbolID;
  // Read back by the restore, so a text that keeps its orientation still does after a store.
  set.m_fixed_rotation = text.m_bRotatable == 0;
  if (font) {
    set.m_iPointSize = static_cast<std::int16_t>(text.m_cf.pointSize);
    set.m_rgbColors = static_cast<std::int64_t>(text.m_cf.color);
    set.m_lfHeight = font->height;
    set.m_lfWidth = font->width;
    set.m_lfEscapement = font->escapement;
    set.m_lfOrientation = font->orientation;
    set.m_lfWeight = font->weight;
    set.m_lfItalic = font->italic != 0;
    set.m_lfUnderline = font->underline != 0;
    set.m_lfStrikeOut = font->strikeOut != 0;
    set.m_lfCharSet = font->charSet;
    set.m_lfOutPrecision = font->outPrecision;
    set.m_lfClipPrecision = font->clipPrecision;
    set.m_lfQuality = font->quality;
    set.m_lfPitchAndFamily = font->pitchAndFamily;
    set.m_lfFaceName = font->faceName;
  }
  // Ends the edit or add that the caller began; every column has to be assigned before it.
  set.Update();
}

bool StorePinDB(CPin& pin, common::CPartsRecordSets& sets, const RowOwner& owner) {
  // Checked before the set is touched, so a refused store leaves the set as it was.
  if (owner.symbolName.empty()) {
    platform::Alert(kGraphicNoSymbolNameMessage);
    return false;
  }
  common::CPinSet& set = *sets.GetSymbolPinSet();
  set.CloseIfOpen();
  bool found = false;
  // A pin with a record ID is sought by that ID, so it keeps its row when renamed. A negative ID
  // means no known row, and symbol ID plus pin name decide instead.
  if (pin.m_nPinRecordID >= 0) {
    found = SeekByIndexID(set, "ID", pin.m_nPinRecordID);
  } else {
    // One bound condition; the column's collation ignores letter case, and a quote in the name
    // is a value like any other.
    set.m_filter = db::Condition::Eq("SymbolID", owner.symbolID) && db::Condition::Eq("PinName", pin.m_strName);
    set.Open();
    found = !set.IsEOF();
  }
  if (found) {
    set.Edit();
  } else {
    // The set may be closed after an ID seek that found nothing, so it is opened without a filter
    // to take the new row. After the name lookup it is open already.
    if (!set.IsOpen()) {
      set.m_filter = {};
      set.Open();
    }
    set.AddNew();
  }
  StorePinFields(pin, sets, owner);
  set.CloseIfOpen();
  // The set is shared, and a filter left behind would narrow the next user's rows. A new row's ID
  // is not put into the pin here; CopyPinIDs does that.
  set.m_filter = {};
  return true;
}

void StorePinFields(CPin& pin, common::CPartsRecordSets& sets, const RowOwner& owner) {
  common::CPinSet& set = *sets.GetSymbolPinSet();
  set.m_SymbolID = owner.symbolID;
  set.m_Pointx = pin.m_ptLocation.x;
  set.m_Pointy = pin.m_ptLocation.y;
  set.m_PinName = pin.m_strName;
  set.m_groupID = RowGroupID(pin, owner);
  set.m_color = static_cast<std::int64_t>(pin.m_crColor);
  set.m_fillColor = 0;
  set.m_bFill = pin.m_bFilled != 0;
  set.m_thickness = pin.m_nThickness;
  set.m_drawOrder = pin.m_nDrawIndex;
  set.Update();
}

void SerializeTextFieldItems(TTextField& text, GraphicArchive& archive) {
  // The rectangle's items come first in the archive, in both directions.
  if (const GraphicKind* rectangle = FindGraphicKind(glyfedx::kKindRectangle);
      rectangle && rectangle->serializeItems)
    rectangle->serializeItems(text, archive);
  platform::Archive& ar = archive.ar();
  // One lambda serves both directions and keeps the order left, top, right, bottom in a single
  // place.
  auto box = [&ar](glyfedx::Rect& r) {
    if (ar.IsStoring()) {
      for (std::int32_t v : {r.left, r.top, r.right, r.bottom}) ar.WriteLong(v);
    } else {
      r.left = ar.ReadLong();
      r.top = ar.ReadLong();
      r.right = ar.ReadLong();
      r.bottom = ar.ReadLong();
    }
  };
  if (ar.IsStoring()) {
    box(text.m_rcBounds);
    ar.WriteString(text.m_strText);
    ar.WriteLong(text.m_nReservedWord);
    // Both directions follow the one version rule; this program writes at the current
    // version, so the flag always goes out.
    if (ArchiveFormatVersion() <= 30) return;
    const common::LogFont* font = text.m_bUseCustomFont ? text.m_cf.logFont.get() : nullptr;
    // The flag tells the reader whether a font block follows; without it the next item would be
    // read as font data.
    ar.WriteLong(font ? 1 : 0);
    if (!font) return;
    ar.WriteLong(text.m_cf.pointSize);
    ar.WriteDword(text.m_cf.color);
    for (std::int32_t v : {font->height, font->width, font->escapement, font->orientation, font->weight})
      ar.WriteLong(v);
    // These eight bytes have no labels, so the list must stay in step with the one in the reading
    // half.
    for (std::uint8_t v : {font->italic, font->underline, font->strikeOut, font->charSet, font->outPrecision,
                           font->clipPrecision, font->quality, font->pitchAndFamily})
      ar.WriteByte(v);
    ar.WriteString(font->faceName);
    return;
  }
  box(text.m_rcBounds);
  text.m_strText = ar.ReadString();
  // The full text is not archived on its own, so it starts out equal to the text just read.
  text.m_strFullText = text.m_strText;
  text.m_nReservedWord = ar.ReadLong();
  // Cleared before the early returns below, so an object read from an older or fontless record
  // does not keep a previous font.
  text.m_bUseCustomFont = 0;
  text.m_cf.logFont.reset();
  if (ArchiveFormatVersion() <= 30) return;
  if (ar.ReadLong() == 0) return;
  text.m_cf.pointSize = ar.ReadLong();
  text.m_cf.color = ar.ReadDword();
  auto font = std::make_unique<common::LogFont>();
  font->height = ar.ReadLong();
  font->width = ar.ReadLong();
  font->escapement = ar.ReadLong();
  font->orientation = ar.ReadLong();
  font->weight = ar.ReadLong();
  for (std::uint8_t* v : {&font->italic, &font->underline, &font->strikeOut, &font->charSet, &font->outPrecision,
                          &font->clipPrecision, &font->quality, &font->pitchAndFamily})
    *v = ar.ReadByte();
  font->SetFaceName(ar.ReadString());
  // The flag goes up with the font, never without it.
  text.m_cf.logFont = std::move(font);
  text.m_bUseCustomFont = 1;
}

void SerializePinItems(CPin& pin, GraphicArchive& archive) {
  platform::Archive& ar = archive.ar();
  if (ar.IsStoring()) {
    ar.WriteLong(pin.m_ptLocation.x);
    ar.WriteLong(pin.m_ptLocation.y);
    ar.WriteString(pin.m_strName);
    return;
  }
  pin.m_ptLocation.x = ar.ReadLong();
  pin.m_ptLocation.y = ar.ReadLong();
  pin.m_strName = ar.ReadString();
  pin.m_bSelected = false;
  // The archive holds no record ID; -1 sends StorePinDB to its lookup by symbol and pin name
  // instead of to a stale row.
  pin.m_nPinRecordID = -1;
  pin.m_strPinType.clear();
}

}  // namespace kettrin
