// 2,000 resistors on a 4096 x 4096 image, offscreen: the median time of one CPart::Draw pass
// over all of them (each drawing copies, prepares and lays out its symbol and expands its
// macros) against painting the same 2,000 prepared symbols with CSymbol::Draw alone, and their
// ratio.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CPin.h"
#include "skemora/CSymbol.h"
#include "skemora/CValue.h"
#include "skemora/PartsContext.h"
#include "skemora/TLine.h"
#include "skemora/TTextField.h"
#include "skemora/BehaviorFactory.h"

namespace {

using namespace skemora;

constexpr int kParts = 2000;
constexpr int kSide = 4096;
// An odd count, so the median is a measured run, index 4 of the sorted nine.
constexpr int kRuns = 9;

// Works on its own copy, so the caller's run order is kept. The vector must not be empty; an even
// count gives the upper of the two middle values.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

template <class F>
double TimeMs(F f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// The zigzag starts and ends on the two pins, at x = 0 and x = 32; its eight points make seven
// lines.
CSymbol ResistorSymbol() {
  CSymbol symbol;
  symbol.SetTitle("RES");
  for (int k = 0; k < 2; ++k) {
    auto* pin = new CPin(k ? "2" : "1");
    pin->SetLocation(k * 32, 0);
    symbol.InsertGraphicObject(-1, pin);
  }
  const int zigzag[][2] = {{0, 0}, {6, 0}, {9, -4}, {13, 4}, {17, -4}, {21, 4}, {24, 0}, {32, 0}};
  for (int k = 0; k + 1 < 8; ++k)
    symbol.InsertGraphicObject(
        -1, new TLine(zigzag[k][0], zigzag[k][1], zigzag[k + 1][0], zigzag[k + 1][1]));
  symbol.InsertGraphicObject(-1, new TTextField(0, -14, 24, -6, "[refname]"));
  symbol.InsertGraphicObject(-1, new TTextField(0, 6, 24, 14, "[resistance]"));
  return symbol;
}

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform while the application object is constructed, so this must come first. A
  // value already given is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  // Declared before the parts, which are given its address, so that it is destroyed after them.
  CCktDoc doc;
  AddTableSymbol(doc, ResistorSymbol());
  std::vector<std::unique_ptr<CPart>> parts;
  for (int k = 0; k < kParts; ++k) {
    auto part = std::make_unique<CPart>(&doc);
    part->SetRefName("R" + std::to_string(k + 1));
    part->m_symbolname = "RES";
    // Forty to a row: the last part, k = 1999, is in column 39 of row 49, at (3978, 3920), still
    // within kSide.
    part->position = CPoint{(k % 40) * 102, (k / 40) * 80};
    CBehavior* r = CreateBehaviorByType(4, part->GetRefName());
    r->values.push_back(new CValue("10k", kTypeReal, 0));
    part->SetBehavior(r);
    parts.push_back(std::move(part));
  }
  std::vector<CSymbol> prepared(kParts);
  // Prepared once, outside the clock, so that the second pass times painting alone.
  for (int k = 0; k < kParts; ++k) parts[k]->PrepareSymbol(prepared[k], nullptr, 0);

  QImage image(kSide, kSide, QImage::Format_RGB32);
  std::vector<double> full, symbols;
  // Both passes run in every round, so a slow spell of the machine tends to touch both medians.
  for (int run = 0; run < kRuns; ++run) {
    image.fill(Qt::white);
    {
      // The block ends the painter before the image is filled again. Filling, and making and
      // ending the painter, stay outside the timed part.
      QPainter painter(&image);
      full.push_back(TimeMs([&] {
        for (auto& part : parts) part->Draw(&painter, &doc, 4, 0);
      }));
    }
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      symbols.push_back(TimeMs([&] {
        for (int k = 0; k < kParts; ++k) {
          const CPoint at = parts[k]->GetTopLeft();
          prepared[k].Draw(&painter, at.x, at.y, 96, 4, 0);
        }
      }));
    }
  }
  const double drawn = Median(full), painted = Median(symbols);
  std::printf("CPart::Draw pass over %d resistors: %.2f ms (target under 100 ms)\n", kParts, drawn);
  std::printf("CSymbol::Draw of the prepared symbols: %.2f ms\n", painted);
  std::printf("ratio: %.2f (target at most 3)\n", painted > 0 ? drawn / painted : 0.0);
  return 0;
}
