#include <gtest/gtest.h>

#include <memory>

#include "platform/Archive.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/ClassRegistry.h"

namespace skemora {
namespace {

// Until their records are read, an old file naming a behaviour class or a model pin is a read
// error, never an object read in another layout.
TEST(BehaviorArchive, ClassesWithoutTheirRecordsAreReadErrors) {
  std::unique_ptr<CBehavior> resistor(CreateBehaviorByType(4, "R1"));
  CBehPin pin("A", "1");
  for (const platform::ArchiveObject* object :
       {static_cast<platform::ArchiveObject*>(resistor.get()),
        static_cast<platform::ArchiveObject*>(&pin)}) {
    platform::Archive out;
    out.WriteObject(object);
    platform::Archive in(out.Bytes(), &ClassRegistry::Instance());
    EXPECT_THROW(in.ReadObject(), platform::ArchiveError) << object->GetRuntimeClass().name;
  }
}

}  // namespace
}  // namespace skemora
