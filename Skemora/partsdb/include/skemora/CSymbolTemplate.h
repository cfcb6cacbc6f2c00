#pragma once
// A symbol as restored from the parts database: its name and its graphics, kept both in
// draw order and in the order they were added. The template owns its graphics.
#include <memory>
#include <string>
#include <vector>

#include "skemora/TGraphicObject.h"

namespace skemora {

class CSymbolTemplate {
 public:
  CSymbolTemplate() = default;
  explicit CSymbolTemplate(std::string name) : name_(std::move(name)) {}
  CSymbolTemplate(const CSymbolTemplate&) = delete;
  CSymbolTemplate& operator=(const CSymbolTemplate&) = delete;

  const std::string& GetName() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // Takes the graphic. Draw order -1 appends it to the draw-order list and makes its
  // position there its draw order; another value becomes its draw order and the place it
  // is inserted at (at the end when the list is shorter). Then the graphic joins the list
  // of all graphics; its index there is returned and becomes its object index.
  int AddGraphic(int drawOrder, TGraphicObject* graphic);

  const std::vector<TGraphicObject*>& DrawingOrder() const { return drawingOrder_; }
  // Every graphic, in the order added; owning.
  const std::vector<std::unique_ptr<TGraphicObject>>& Objects() const { return objects_; }
  int GetGraphicCount() const { return graphicCount_; }

 private:
  std::string name_;
  std::vector<TGraphicObject*> drawingOrder_;
  std::vector<std::unique_ptr<TGraphicObject>> objects_;
  int graphicCount_ = 0;
};

}  // namespace skemora
