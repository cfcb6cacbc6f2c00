/*
 * Chooses the class of a new part from its behavior's codes and builds the part. PartClassNameFor
 * turns the codes into a class name through an ordered table, FindPartConstructor looks that name
 * up in a registry under a lock, and NewPartOfClass calls what it found. Other code adds classes
 * with SetPartConstructor, so a name in the table may have no constructor yet; a plain CPart is
 * built then.
 */
#include "skemora/PartClasses.h"

#include <map>
#include <mutex>
#include <string>

#include "skemora/CBehavior.h"
#include "skemora/CDigitalModel.h"
#include "skemora/CPart.h"
#include "skemora/InstrumentParts.h"

namespace skemora {

namespace {

constexpr int kNoCode = -1;

struct PartClassRow {
  int modelClass;
  int deviceType;   // kNoCode: any
  int digitalCode;  // kNoCode: any
  const char* className;
};

// In table order; the first row that holds wins.
constexpr PartClassRow kPartClassRows[] = {
    {7, kNoCode, kNoCode, "TSubCkt"},
    {11, kNoCode, kNoCode, "TBus"},
    {0, 65, kNoCode, "CNetworkAnalyzer"},
    {14, 65, kNoCode, "CNetworkAnalyzer"},
    {0, 79, kNoCode, "CWattMeter"},
    {14, 79, kNoCode, "CWattMeter"},
    {4, kNoCode, 1, "TBus"},
    {4, kNoCode, 7, "TClock"},
    {4, kNoCode, 10, "TPLDevice"},
    {4, kNoCode, 14, "TSubCkt"},
    {4, kNoCode, 15, "TInPort"},
    {4, kNoCode, 16, "TOutPort"},
    {4, kNoCode, 97, "TProbe"},
    // A clocked digital model (its own model class 2) of code 104 is the monostable's; the
    // row comes before the plain 104 row, which every digital model (class 4) would take.
    {2, kNoCode, 104, "TMonostablePart"},
    {4, kNoCode, 104, "CTitleBox"},
    {4, kNoCode, 105, "TBiDirect"},
    {4, kNoCode, 115, "TSevenSegNew"},
    {4, kNoCode, 125, "TSevenSegNew"},
    {4, kNoCode, 126, "TKeypadPort"},
    {4, kNoCode, 127, "TToggle"},
    {4, kNoCode, 128, "TDIP8"},
    {4, kNoCode, 164, "TKeypadPortNew"},
    {4, kNoCode, 165, "TPort"},
};

template <class T>
CPart* Build(const CPartTemplate* source, CCktDoc* doc) {
  return source ? new T(*source, doc) : new T(doc);
}

struct Registry {
  std::mutex lock;
  // The transparent comparison lets find take a string_view without building a string.
  std::map<std::string, PartConstructor, std::less<>> constructors{
      {"CPart", Build<CPart>},
      {"CNetworkAnalyzer", Build<CNetworkAnalyzer>},
      {"CWattMeter", Build<CWattMeter>},
  };
};

Registry& TheRegistry() {
  // Built on first use, so a registration that runs during static initialization still finds a
  // complete registry.
  static Registry registry;
  return registry;
}

int DigitalCodeOf(const CBehavior& behavior) {
  const auto* digital = dynamic_cast<const CDigitalModel*>(&behavior);
  // A behavior that is not a digital model gets kNoCode and so fails every row that asks for a
  // digital code.
  return digital ? digital->classID : kNoCode;
}

}  // namespace

const char* PartClassNameFor(const CBehavior* behavior) {
  if (!behavior) return "CPart";
  const int modelClass = behavior->modelClass;
  const int deviceType = behavior->GetDeviceType();
  const int digitalCode = DigitalCodeOf(*behavior);
  const auto* digital = dynamic_cast<const CDigitalModel*>(behavior);
  // The qualified name reads the member declared in CDigitalModel, which is separate from the
  // modelClass read through CBehavior above.
  const int digitalClass = digital ? digital->CDigitalModel::modelClass : kNoCode;
  for (const PartClassRow& row : kPartClassRows) {
    // Rows of class 2 also accept a digital model whose own class is 2. With base class 4, own
    // class 2 and code 104 the result is TMonostablePart; with another own class it is CTitleBox.
    if (row.modelClass != modelClass && !(row.modelClass == 2 && digitalClass == 2)) continue;
    if (row.deviceType != kNoCode && row.deviceType != deviceType) continue;
    if (row.digitalCode != kNoCode && row.digitalCode != digitalCode) continue;
    return row.className;
  }
  return "CPart";
}

PartConstructor SetPartConstructor(std::string_view className, PartConstructor make) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> hold(r.lock);
  auto it = r.constructors.find(className);
  // Read before the map changes, because the assignment or erase below would alter or invalidate
  // the entry. The caller can pass the returned value back to restore the earlier state; null
  // means none was registered, and passing null removes the entry.
  PartConstructor before = it == r.constructors.end() ? nullptr : it->second;
  if (make)
    r.constructors[std::string(className)] = make;
  else if (it != r.constructors.end())
    r.constructors.erase(it);
  return before;
}

PartConstructor FindPartConstructor(std::string_view className) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> hold(r.lock);
  auto it = r.constructors.find(className);
  return it == r.constructors.end() ? nullptr : it->second;
}

std::unique_ptr<CPart> NewPartOfClass(const CBehavior* behavior, const CPartTemplate* source,
                                      CCktDoc* doc) {
  PartConstructor make = FindPartConstructor(PartClassNameFor(behavior));
  if (!make) make = Build<CPart>;
  // The registry lock is already released here, so a constructor may use the registry itself
  // without deadlock.
  return std::unique_ptr<CPart>(make(source, doc));
}

}  // namespace skemora
