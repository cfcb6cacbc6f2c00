#pragma once
// Pin graphic of a part symbol: the point where a wire attaches, with the pin's name. Its
// geometry is the single location point; the raw location is where an imported design put it
// (x = -1: none).
#include <QFont>
#include <string>

#include "skemora/FontChoice.h"
#include "skemora/TGraphicObject.h"

namespace skemora {

class CPin : public TGraphicObject {
  SKEMORA_DECLARE_CLASS(CPin)

 public:
  CPin() = default;
  CPin(int x, int y) : location_{x, y} {}
  explicit CPin(std::string name) : name_(std::move(name)) {}
  CPin(const CPin& other);

  CElementInList* Clone() const override;

  bool IsEqual(const TGraphicObject& other) const override;
  std::string WriteText() override;
  void Scale(double factor) override;
  bool IsPin() const override { return true; }
  std::int16_t GetShapeType() const override { return kShapePin; }
  CPoint GetPoint1() const override { return location_; }
  CPoint GetPoint2() const override { return location_; }
  CPoint GetTopLeft() const override { return location_; }
  CPoint GetBottomRight() const override { return location_; }
  CRect GetBounds() const override { return CRect{location_.x, location_.y, location_.x, location_.y}; }
  // Converts the raw location of an imported pin into the location; a pin without a raw
  // location keeps its place.
  void ConvertImported(int dx, int dy) override;
  void Offset(int dx, int dy) override;
  void FlipVertical(int cx, int cy) override;
  void FlipHorizontal(int cx, int cy) override;
  void Rotate90(int cx, int cy) override;

  virtual void SetLocation(int x, int y) { location_ = CPoint{x, y}; }
  CPoint GetLocation() const { return location_; }
  const std::string& GetName() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  CPoint GetRawLocation() const { return rawLocation_; }
  void SetRawLocation(CPoint p) { rawLocation_ = p; }
  std::int32_t GetDatabaseID() const { return databaseID_; }
  void SetDatabaseID(std::int32_t id) { databaseID_ = id; }

  // The font of the pin's name at angle (tenths of a degree): fills font, hands back the
  // font's previous escapement and returns the font made from it. With screen set, the size
  // follows the zoom (32 / zoom) for the font made, and font keeps its unzoomed size.
  QFont MakeNameFont(LogFont& font, int& previousEscapement, int angle, bool screen) const;

 private:
  CPoint location_{1, 1};
  std::string name_;
  CPoint rawLocation_{-1, -1};
  std::int32_t databaseID_ = -1;
};

}  // namespace skemora
