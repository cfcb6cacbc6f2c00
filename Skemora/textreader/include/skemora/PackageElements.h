#pragma once
// Elements of the PCB packages: "package" makes a CPackage with its "packagealias" children
// (CPackageAlias), "devicepin" and "packagepin" a CPackagePin, "device" a CPartPackage with its
// package pins and the unique names of the parts in it, which the linking pass resolves.
#include "skemora/CParseElement.h"

namespace skemora {

class CDevicePinPE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

// A package read from text has pin count 0 unless "npins" is given.
class CPackagePE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

class CPackageAliasPE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

class CDevicePE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

}  // namespace skemora
