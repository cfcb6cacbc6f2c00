#pragma once
// The symbol preview frame of the CADSTAR mapping dialogs: white, the symbol its owner names
// drawn inside the frame's edge less 5 on every side (nothing without one), then the edge.
#include <QFrame>
#include <functional>
#include <memory>
#include <string>

#include "glyfedx/CSymbol.h"
#include "kettrin/SymbolSelectDialogs.h"
#include "kettrin/SymbolStore.h"

namespace kettrin {

class CadstarSymbolFrame : public QFrame {
 public:
  CadstarSymbolFrame(std::function<glyfedx::CSymbolTemplate*()> symbol, QWidget* parent)
      : QFrame(parent), symbol_(std::move(symbol)) {
    setFrameShape(QFrame::Box);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    PaintSymbolInFrame(*this, symbol_());
    QFrame::paintEvent(event);
  }

 private:
  std::function<glyfedx::CSymbolTemplate*()> symbol_;
};

// The symbol of the name as the symbol editor keeps it; null for none or one that cannot be
// restored.
inline std::unique_ptr<glyfedx::CSymbolTemplate> RestorePreviewSymbol(const std::string& name) {
  if (name.empty()) return nullptr;
  auto symbol = std::make_unique<glyfedx::CSymbolTemplate>(name);
  try {
    if (RestoreDBByName(*symbol, name)) return symbol;
  } catch (const std::exception&) {
  }
  return nullptr;
}

}  // namespace kettrin
