#pragma once
// The symbol preview frame of the dialogs: a white frame that draws a symbol fitted into its
// rectangle shrunk by a margin on each side, with the part it belongs to when there is one.
#include <QWidget>

#include <functional>
#include <string>

namespace common {
class CSymbSet;
}  // namespace common

namespace skemora {

class CPart;
class CSymbol;
using common::CSymbSet;

class PreviewFrame : public QWidget {
 public:
  PreviewFrame(std::function<void(QWidget&)> paint, QWidget* parent)
      : QWidget(parent), paint_(std::move(paint)) {
    setMinimumSize(180, 140);
  }

 protected:
  void paintEvent(QPaintEvent*) override { paint_(*this); }

 private:
  std::function<void(QWidget&)> paint_;
};

// The shared Symbols set opened on the row of that exact name (a bound value); null without a
// parts database or when it cannot be opened.
CSymbSet* OpenSymbolRow(const std::string& name);
void CloseSymbolRow(CSymbSet* set);

// White, then the symbol (when there is one) fitted into the frame less the margin on each side,
// clipped to that.
void PaintSymbolPreview(QWidget& frame, CSymbol* symbol, int margin = 5,
                        const CPart* part = nullptr);

}  // namespace skemora
