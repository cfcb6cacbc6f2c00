/*
 * Writes and reads a symbol as one archive record with a fixed field order, so the writer and the
 * reader have to change together. The record starts with a format version, by which the reader
 * decides which later fields are present. The same code serves a bare record, through
 * SerializeSymbol, and a symbol held as an archive object, where a small carrier stands in for it.
 * The format version is shared state: writing sets it for the duration and puts it back, and
 * reading sets it to the record's version before the objects are read.
 */
#include "kettrin/SymbolRecord.h"

#include <memory>
#include <string>
#include <vector>

#include "glyfedx/CSymbol.h"
#include "glyfedx/TGraphicObject.h"
#include "kettrin/KettrinArchiveClasses.h"
#include "kettrin/SymbolGraphics.h"
#include "kettrin/SymbolTextsAndPins.h"
#include "platform/Archive.h"

namespace kettrin {
namespace {

using glyfedx::CSymbolTemplate;
using glyfedx::Rect;
using glyfedx::TGraphicObject;

void WriteRecordRect(platform::Archive& ar, const Rect& r) {
  for (std::int32_t v : {r.left, r.top, r.right, r.bottom}) ar.WriteLong(v);
}

Rect ReadRecordRect(platform::Archive& ar) {
  Rect r;
  r.left = ar.ReadLong();
  r.top = ar.ReadLong();
  r.right = ar.ReadLong();
  r.bottom = ar.ReadLong();
  return r;
}

// Every object at its index, owned by the symbol.
void ClaimAtIndices(CSymbolTemplate& symbol) {
  // Empty entries keep their place: with pin, null, line, the line gets index 2.
  for (std::size_t i = 0; i < symbol.m_ids.size(); ++i)
    if (TGraphicObject* o = symbol.m_ids[i].get()) {
      o->SetListIndex(static_cast<int>(i));
      o->m_pOwner = &symbol;
    }
}

// The format version the objects are written at while a record goes out; the one before
// comes back afterwards.
class WritingVersion {
 public:
  WritingVersion() : before_(ArchiveFormatVersion()) { SetArchiveFormatVersion(kCurrentFormatVersion); }
  // Runs on an exception too, so a failed write does not leave the version changed.
  ~WritingVersion() { SetArchiveFormatVersion(before_); }
  WritingVersion(const WritingVersion&) = delete;
  WritingVersion& operator=(const WritingVersion&) = delete;

 private:
  std::uint16_t before_;
};

void WriteSymbol(CSymbolTemplate& symbol, platform::Archive& ar) {
  const WritingVersion version;
  // The second array below is taken from this order, so it has to match the objects first.
  symbol.RebuildDrawOrder();
  ar.WriteWord(kCurrentFormatVersion);
  ar.WriteLong(symbol.m_nElementIndex);
  {
    GraphicArchive graphics(ar);
    std::vector<const TGraphicObject*> objects;
    // Null entries are passed along, so the array has as many entries as the list.
    for (const auto& o : symbol.m_ids) objects.push_back(o.get());
    graphics.WriteObjectArray(objects);
    // The same objects again: back-references to what was just written.
    graphics.WriteObjectArray({symbol.m_drawOrder.begin(), symbol.m_drawOrder.end()});
  }
  ar.WriteShort(symbol.m_nObjectCount);
  ar.WriteString(symbol.m_strDescription);
  ar.WriteString(symbol.m_strName);
  WriteRecordRect(ar, symbol.m_rect1);
  WriteRecordRect(ar, symbol.m_rect2);
  ar.WriteLong(symbol.m_bIsIEEE);
  ar.WriteString(symbol.m_strAlternateSymbol);
  ar.WriteString(symbol.m_strCategory);
  ClaimAtIndices(symbol);
}

void ReadSymbol(CSymbolTemplate& symbol, platform::Archive& ar) {
  // Everything is read into locals first. If the archive throws part way, the symbol still has its
  // old objects and fields.
  const std::uint16_t version = ar.ReadWord();
  SetArchiveFormatVersion(version);
  const std::int32_t elementIndex = ar.ReadLong();
  std::vector<std::unique_ptr<TGraphicObject>> objects;
  {
    GraphicArchive graphics(ar);
    objects = graphics.ReadObjectArray();
    // Only checked: the drawing order is rebuilt from the objects' own positions below.
    graphics.ReadReferenceArray();
  }
  const std::int16_t count = ar.ReadShort();
  std::string description = ar.ReadString();
  std::string name = ar.ReadString();
  // Fields that an older record lacks keep the symbol's present values: version 20 has the
  // rectangles but no IEEE flag, alternate symbol or category, and version 30 lacks just the
  // category.
  Rect rect1 = symbol.m_rect1, rect2 = symbol.m_rect2;
  if (version > 4) {
    rect1 = ReadRecordRect(ar);
    rect2 = ReadRecordRect(ar);
  }
  std::int32_t isIEEE = symbol.m_bIsIEEE;
  std::string alternate = symbol.m_strAlternateSymbol;
  if (version > 26) {
    isIEEE = ar.ReadLong();
    alternate = ar.ReadString();
  }
  std::string category = symbol.m_strCategory;
  if (version > 51) category = ar.ReadString();

  // The pin snapshot stays: it belongs to the last store or restore, not to the file.
  symbol.m_drawOrder.clear();
  // This destroys the old objects, which is why the drawing order pointing at them was emptied
  // first.
  symbol.m_ids = std::move(objects);
  symbol.m_nObjectCount = count;
  symbol.m_nElementIndex = elementIndex;
  symbol.m_strDescription = std::move(description);
  symbol.m_strName = std::move(name);
  symbol.m_rect1 = rect1;
  symbol.m_rect2 = rect2;
  symbol.m_bIsIEEE = isIEEE;
  symbol.m_strAlternateSymbol = std::move(alternate);
  symbol.m_strCategory = std::move(category);
  ClaimAtIndices(symbol);
  for (const auto& o : symbol.m_ids)
    if (o) o->SetDocument(symbol.m_pDocument);
  symbol.RebuildDrawOrder();
}

// The symbol through an object reference: owns what it read, points at what it writes.
class SymbolCarrier final : public platform::ArchiveObject {
 public:
  const platform::ArchiveClass& GetRuntimeClass() const override { return SymbolTemplateClass(); }
  // A carrier made for writing has written set; one made by Create has owned, which is filled from
  // the archive here.
  void Serialize(platform::Archive& ar) override { SerializeSymbol(written ? *written : *owned, ar); }

  static platform::ArchiveObject* Create() {
    auto carrier = new SymbolCarrier;
    carrier->owned = std::make_unique<CSymbolTemplate>();
    return carrier;
  }

  std::unique_ptr<CSymbolTemplate> owned;
  // Not owned; the symbol must live until WriteObject returns.
  CSymbolTemplate* written = nullptr;
};

}  // namespace

void SerializeSymbol(CSymbolTemplate& symbol, platform::Archive& ar) {
  // The text and pin kinds must be known before the archive meets such objects.
  RegisterTextAndPinKinds();
  if (ar.IsStoring())
    WriteSymbol(symbol, ar);
  else
    ReadSymbol(symbol, ar);
}

const platform::ArchiveClass& SymbolTemplateClass() {
  static const platform::ArchiveClass& cls =
      KettrinArchiveClasses::Instance().Register("CSymbolTemplate", nullptr, 3, true, &SymbolCarrier::Create);
  return cls;
}

void WriteSymbolObject(platform::Archive& ar, CSymbolTemplate& symbol) {
  // The carrier stays with the archive, so the next symbol's carrier has another address.
  auto carrier = std::make_unique<SymbolCarrier>();
  carrier->written = &symbol;
  ar.WriteObject(carrier.get());
  ar.KeepUntilDone(std::move(carrier));
}

std::unique_ptr<CSymbolTemplate> ReadSymbolObject(platform::Archive& ar) {
  platform::ArchiveObject* read = ar.ReadObject(&SymbolTemplateClass());
  if (!read) return nullptr;
  auto* carrier = dynamic_cast<SymbolCarrier*>(read);
  // A reference to an object read before is refused as well, since just a newly read carrier is
  // sure to hold its symbol.
  if (!carrier || !ar.LastObjectWasNew()) {
    ar.ReturnReference(read);
    throw platform::ArchiveError(platform::ArchiveError::Cause::BadClass, "not a new symbol record", ar.Position());
  }
  // Taken out before the carrier is deleted, since the carrier would destroy it.
  std::unique_ptr<CSymbolTemplate> symbol = std::move(carrier->owned);
  delete carrier;
  return symbol;
}

}  // namespace kettrin
