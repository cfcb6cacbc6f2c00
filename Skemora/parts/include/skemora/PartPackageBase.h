#pragma once
// What a part asks of the package instance it is a section of: the instance's title (the
// reference name its sections share) and its number of slots.
#include <string>
#include <string_view>
#include <vector>

#include "skemora/CElementInList.h"

namespace skemora {

class CPackagePin;

class CPartPackageBase : public CElementInList {
 public:
  bool IsPartPackage() const override { return true; }
  virtual std::string GetTitle() const = 0;
  // The slot count of the named group; the empty name is the whole instance.
  virtual int GetGroupCount(std::string_view groupTitle) const = 0;
  // The PCB package the instance's sections are placed with.
  virtual CElementInList* GetFootprint() const = 0;
  virtual void SetFootprint(CElementInList* package) = 0;
  // The device the instance is made of, as the common-pin check names it.
  virtual std::string GetDeviceTitle() const { return {}; }
  // False when one pad of the package is reached by two different nets through its
  // sections' pins. An instance that knows no pads has none in conflict.
  virtual bool CheckPadNets() const { return true; }
  // The instance's package pins in list order (not owned; empty positions are null).
  virtual std::vector<CPackagePin*> GetPackagePins() const { return {}; }
  // The pin count of the footprint package; 0 without one.
  virtual int GetFootprintPinCount() const { return 0; }
};

}  // namespace skemora
