#pragma once
// Elements of a class made to fail while they build, for the builders' failure paths.
#include <new>

#include "skemora/CParseElement.h"
#include "skemora/KeywordTable.h"

namespace skemora {

// An element that reads as its class does and whose build fails as a framework call does
// when memory runs out.
template <class Element>
class FailingElement final : public Element {
 public:
  platform::ArchiveObject* Build(CCktDoc*, bool) override { throw std::bad_alloc(); }
};

// While alive, the elements of the class (read as Element) fail to build.
template <class Element>
class FailingBuilds {
 public:
  explicit FailingBuilds(const char* className)
      : className_(className), previous_(RegisterElementFactory(className, []() -> CParseElement* {
          return new FailingElement<Element>;
        })) {}
  ~FailingBuilds() { RegisterElementFactory(className_, previous_); }
  FailingBuilds(const FailingBuilds&) = delete;
  FailingBuilds& operator=(const FailingBuilds&) = delete;

 private:
  const char* className_;
  ElementFactory previous_;
};

}  // namespace skemora
