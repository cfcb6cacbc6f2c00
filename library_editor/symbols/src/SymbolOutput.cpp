/*
 * Turns a symbol into three kinds of output: a tab-separated pin list, an Eagle script and a
 * binary symbol file. Both script writers first centre the symbol and then walk its object list
 * several times, handing text pieces to a sink that writes to a stream or appends to a string.
 * They work on the caller's own object, so it stays moved and renamed afterwards. The file store
 * serializes the symbol into an archive in memory, picks a path by the edit mode, and records that
 * path in the symbol.
 */
#include "kettrin/SymbolOutput.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <set>
#include <string_view>
#include <system_error>

#include "glyfedx/CPin.h"
#include "glyfedx/CSymbol.h"
#include "glyfedx/TGraphicObject.h"
#include "glyfedx/TTextField.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/ModelFiles.h"
#include "kettrin/SymbolGraphics.h"
#include "kettrin/SymbolRecord.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "skemora/CChangingString.h"
#include "skemora/DesignExchangeText.h"

namespace kettrin {
namespace {

using glyfedx::CPin;
using glyfedx::CSymbolTemplate;
using glyfedx::Point;
using glyfedx::TGraphicObject;
using glyfedx::TTextField;

constexpr int kPinGrid = 32;

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // std::tolower is undefined for negative char values, so both sides pass through
           // unsigned char.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The cast is unchecked: the caller must have tested for kKindTextField first, as EmitEagleScript
// does.
bool IsNameText(const TGraphicObject& object) {
  const std::string& text = static_cast<const TTextField&>(object).m_strText;
  return SameTextIgnoringCase(text, "[title]") || SameTextIgnoringCase(text, "[refName]");
}

// Moves the symbol onto the grid and its centre (of the given bounds) to the origin.
void CentreForEagle(CSymbolTemplate& symbol, bool centreWithoutTexts) {
  // The first pin's remainder is taken off first; the later shifts are whole grid steps, so that
  // pin stays on the grid.
  const Point offset = GetFirstPinGridOffset(symbol);
  symbol.MoveBy(-offset.x, -offset.y);
  const Point cell = GridCell(GetMinTopLeft(symbol));
  symbol.MoveBy(-kPinGrid * cell.x, -kPinGrid * cell.y);
  glyfedx::Rect b;
  if (centreWithoutTexts) {
    CSymbolTemplate copy(symbol);
    RemoveTextFields(copy);
    b = copy.GetTemplateBounds();
  } else {
    b = symbol.GetTemplateBounds();
  }
  // Integer division rounds the centre towards zero to a grid multiple: left 0 and right 100 give
  // 50, then 1, then 32.
  const int cx = (b.left + b.right) / 2 / kPinGrid * kPinGrid;
  const int cy = (b.top + b.bottom) / 2 / kPinGrid * kPinGrid;
  symbol.MoveBy(-cx, -cy);
  std::replace(symbol.m_strName.begin(), symbol.m_strName.end(), ' ', '_');
}

// The script's pieces in order; each goes to the sink as one write or append.
template <typename Sink>
void EmitEagleScript(CSymbolTemplate& symbol, const std::string& header, Sink&& put) {
  const std::string& name = symbol.m_strName;
  put(header);
  std::set<std::string> taken;
  for (const auto& object : symbol.m_ids) {
    if (!object || object->GetKind() != glyfedx::kKindPin) continue;
    const auto& pin = static_cast<const CPin&>(*object);
    // The dot keeps coordinate pairs apart: 1,23 and 12,3 would otherwise share the key 123.
    const std::string key = std::to_string(pin.m_ptLocation.x) + "." + std::to_string(pin.m_ptLocation.y);
    // The first pin at a location wins; a later one is logged and left out of the script.
    if (!taken.insert(key).second) {
      KettrinContext::Get().g_errorLog.push_back(
          platform::FormatC(kOverlappingPinFormat, name.c_str(), pin.m_strName.c_str()));
      continue;
    }
    put(EagleScriptText(*object, 0, 0, name));
  }
  // A Layer line applies to what follows it, hence one pass over the list per layer instead of
  // plain list order.
  put("Layer 94;\n");
  for (const auto& object : symbol.m_ids)
    if (object && object->GetKind() != glyfedx::kKindPin && object->GetKind() != glyfedx::kKindTextField)
      put(EagleScriptText(*object, 0, 0, name));
  put("Layer 95;\n");
  for (const auto& object : symbol.m_ids)
    if (object && object->GetKind() == glyfedx::kKindTextField && IsNameText(*object))
      put(EagleScriptText(*object, 0, 0, name));
  put("Layer 96;\n");
  for (const auto& object : symbol.m_ids)
    if (object && object->GetKind() == glyfedx::kKindTextField && !IsNameText(*object))
      put(EagleScriptText(*object, 0, 0, name));
}

bool FileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

bool WriteFileAt(const std::string& path, const std::string& bytes) {
  if (path.empty()) return false;
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  return platform::AtomicWriteFile(path, bytes);
}

}  // namespace

std::string GetPinListText(const CSymbolTemplate& symbol) {
  std::string out = "name\tx\ty\r\n";
  const int count = symbol.GetPinCount();
  for (int i = 0; i < count; ++i) {
    const CPin* pin = symbol.GetPin(i);
    if (!pin) continue;
    // Division drops the remainder, so x = 100 is listed as 3.
    out += pin->m_strName + "\t" + std::to_string(pin->m_ptLocation.x / kPinGrid) + "\t" +
           std::to_string(pin->m_ptLocation.y / kPinGrid) + "\r\n";
  }
  return out;
}

Point GetFirstPinGridOffset(const CSymbolTemplate& symbol) {
  for (const auto& object : symbol.m_ids)
    if (object && object->GetKind() == glyfedx::kKindPin) {
      const Point at = static_cast<const CPin&>(*object).m_ptLocation;
      // The remainder keeps the sign: 70 gives 6 and -70 gives -6, and subtracting it lands on 64
      // or -64.
      return {at.x % kPinGrid, at.y % kPinGrid};
    }
  return {0, 0};
}

Point GetMinTopLeft(const CSymbolTemplate& symbol) {
  bool any = false;
  Point least{0, 0};
  for (const auto& object : symbol.m_ids) {
    if (!object) continue;
    const glyfedx::Rect b = LibraryBounds(*object);
    // Left and top are minimised separately, so they may come from two objects. The first object
    // replaces the 0,0 start, which would otherwise win over positive bounds.
    least = any ? Point{std::min(least.x, b.left), std::min(least.y, b.top)} : Point{b.left, b.top};
    any = true;
  }
  return least;
}

Point GridCell(Point point) {
  auto cell = [](int v) {
    const double q = v / static_cast<double>(kPinGrid);
    // Negative quotients are lowered by one before truncation: -1 gives -1 and -40 gives -2, while
    // 40 gives 1.
    return static_cast<int>(q >= 0 ? std::trunc(q) : std::trunc(q - 1));
  };
  return {cell(point.x), cell(point.y)};
}

void RemoveTextFields(CSymbolTemplate& symbol) {
  for (std::size_t i = symbol.m_ids.size(); i-- > 1;) {
    TGraphicObject* object = symbol.m_ids[i].get();
    if (object && object->GetKind() == glyfedx::kKindTextField) symbol.RemoveObject(object);
  }
}

void WriteEagleScript(CSymbolTemplate& symbol, std::ostream& file) {
  CentreForEagle(symbol, false);
  EmitEagleScript(symbol, "Edit " + skemora::ScriptWord(symbol.m_strName + ".sym") + ";\n",
                  [&file](const std::string& piece) { file.write(piece.data(), static_cast<std::streamsize>(piece.size())); });
}

void AppendEagleScript(CSymbolTemplate& symbol, skemora::CChangingString& text) {
  CentreForEagle(symbol, true);
  EmitEagleScript(symbol, "\nEdit " + skemora::ScriptWord(symbol.m_strName + ".sym") + ";\n", [&text](const std::string& piece) {
    if (!piece.empty()) text.Append(piece);
  });
}

bool StoreFile(CSymbolTemplate& symbol, int* mode) {
  if (symbol.HasDuplicatePins()) {
    platform::Alert(kDuplicatePinsNoStore);
    return false;
  }
  std::string fileName = symbol.m_strName;
  const int editMode = mode ? *mode : 1;
  if (editMode == 5 && !symbol.m_strFilePath.empty()) {
    // The file copies' walk gave the path.
    platform::Archive ar;
    SerializeSymbol(symbol, ar);
    // The path that comes back is the one written, and the symbol takes it over only after the
    // write succeeds.
    const std::string path = ClaimFileCopyPath(symbol.m_strFilePath, kSymbolFileInUse);
    if (!WriteFileAt(path, ar.Bytes())) return false;
    symbol.m_strFilePath = path;
    return true;
  }
  if (editMode == 2) {
    for (;;) {
      symbol.m_strFilePath = GetSymbolFilePath(fileName);
      if (!FileExists(symbol.m_strFilePath)) break;
      if (platform::ShowMessage(kSymbolFileInUse, "Alert", platform::Buttons::YesNo) == platform::Answer::Yes)
        break;
      // Only the file name grows, for example from R to R_ to R__; the symbol's own name is
      // unchanged.
      fileName += "_";
    }
  } else if (editMode == 7 || editMode == 8) {
    symbol.m_strFilePath = GetSymbolFilePath(fileName);
  }
  platform::Archive ar;
  SerializeSymbol(symbol, ar);
  // The list holds copies, so assigning m_strFilePath inside the loop does not affect it. The path
  // built from the name is tried first, the symbol's recorded path second; an empty one fails in
  // WriteFileAt.
  for (const std::string& path : {GetSymbolFilePath(fileName), symbol.m_strFilePath}) {
    if (WriteFileAt(path, ar.Bytes())) {
      symbol.m_strFilePath = path;
      return true;
    }
  }
  return false;
}

}  // namespace kettrin
