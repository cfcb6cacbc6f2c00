// The scenario array: its copies, look-ups, level counts and the distributions that drive
// its sweep levels.
#include "zantrax/scenarios/ScenarioArray.h"

#include <map>

#include "platform/Text.h"

namespace zantrax {
namespace {

// Gives back the one count the list holds on each entry, then empties the list so that no released
// pointer stays in it.
template <typename T>
void ReleaseAll(std::vector<T*>& list) {
  for (T* e : list) e->Release();
  list.clear();
}

// The count taken here belongs to the list the copy goes into, and ReleaseAll gives it back. The
// cast holds because Clone makes an object of the source's own type.
template <typename T>
T* CloneRetained(const T& from) {
  auto* copy = static_cast<T*>(from.Clone());
  copy->Retain();
  return copy;
}

// With duplicate names the first entry wins. The qualified name is compared, so a parameter with a
// part name is found as "R1.resistance" and not as "resistance".
TParameterDistribution* FirstByName(const std::vector<TParameterDistribution*>& list,
                                    std::string_view name) {
  for (TParameterDistribution* d : list)
    if (platform::IEquals(d->GetQualifiedName(), name)) return d;
  return nullptr;
}

TPartDistribution* FirstByTitle(const std::vector<TPartDistribution*>& list,
                                std::string_view title) {
  for (TPartDistribution* p : list)
    if (platform::IEquals(p->title, title)) return p;
  return nullptr;
}

}  // namespace

// A deep copy in two passes: every list is cloned, with a map from each old lot to its copy, and
// then the lot pointers are redirected through that map. Redirecting has to wait until all lots
// are copied, since a lot may point to one later in the list.
TScenarioArray::TScenarioArray(const TScenarioArray& other)
    : CElementInList(other),
      isMCArray(other.isMCArray),
      isSweepArray(other.isSweepArray),
      scenarioCount(other.scenarioCount),
      runCounter(other.runCounter) {
  std::map<const TParameterDistribution*, TParameterDistribution*> lots;
  for (const TParameterDistribution* d : other.lotDistributions) {
    lotDistributions.push_back(CloneRetained(*d));
    // An entry of the lot list is a lot: the text names it so, or it reads back as nothing.
    lotDistributions.back()->isLot = true;
    lots[d] = lotDistributions.back();
  }
  for (const TPartDistribution* p : other.partDistributions)
    partDistributions.push_back(CloneRetained(*p));
  for (const TPartDistribution* p : other.modelDistributions)
    modelDistributions.push_back(CloneRetained(*p));
  for (const TParameterDistribution* d : other.userDistributions)
    userDistributions.push_back(CloneRetained(*d));
  for (const TParameterDistribution* d : other.systemDistributions)
    systemDistributions.push_back(CloneRetained(*d));
  // A copy that pointed into the source's lots would be left pointing at nothing once the
  // source goes.
  auto relink = [&lots](TParameterDistribution* d) {
    // A null lotDist, or one that points outside the source's lot list, is not in the map and
    // stays as it was.
    if (auto it = lots.find(d->lotDist); it != lots.end()) d->lotDist = it->second;
  };
  for (auto* list : {&partDistributions, &modelDistributions})
    for (TPartDistribution* p : *list)
      for (TParameterDistribution* d : p->distributions) relink(d);
  for (auto* list : {&userDistributions, &systemDistributions, &lotDistributions})
    for (TParameterDistribution* d : *list) relink(d);
}

TScenarioArray::~TScenarioArray() {
  ReleaseAll(partDistributions);
  ReleaseAll(modelDistributions);
  ReleaseAll(userDistributions);
  ReleaseAll(systemDistributions);
  ReleaseAll(lotDistributions);
}

int TScenarioArray::GetLevelCount() const {
  // Counting stops at the first level without runs, so counts of 5, 3, 0, 7 make 2 levels and the
  // 7 is ignored.
  int levels = 0;
  while (levels < kLevels && scenarioCount[static_cast<std::size_t>(levels)] > 0) ++levels;
  return levels;
}

TParameterDistribution* TScenarioArray::FindUserDistribution(std::string_view name) const {
  return FirstByName(userDistributions, name);
}

TParameterDistribution* TScenarioArray::FindSystemDistribution(std::string_view name) const {
  return FirstByName(systemDistributions, name);
}

TParameterDistribution* TScenarioArray::FindLotDistribution(std::string_view name) const {
  return FirstByName(lotDistributions, name);
}

TPartDistribution* TScenarioArray::FindPartDistribution(std::string_view title) const {
  return FirstByTitle(partDistributions, title);
}

TPartDistribution* TScenarioArray::FindModelDistribution(std::string_view title) const {
  return FirstByTitle(modelDistributions, title);
}

TParameterDistribution* TScenarioArray::FindPartParameter(std::string_view title,
                                                          std::string_view paramName) const {
  const TPartDistribution* part = FindPartDistribution(title);
  return part ? part->FindParameter(paramName) : nullptr;
}

TParameterDistribution* TScenarioArray::FindModelParameter(std::string_view title,
                                                           std::string_view paramName) const {
  // Unlike the part look-up, the last entry with the title wins. If two entries are titled QN,
  // only the second is searched, and a parameter found only in the first gives null.
  const TPartDistribution* last = nullptr;
  for (const TPartDistribution* p : modelDistributions)
    if (platform::IEquals(p->title, title)) last = p;
  return last ? last->FindParameter(paramName) : nullptr;
}

// Visits parts, models, user and system distributions in that order, and GetLevelDistribution
// settles ties by it. Lots are left out because they act only through the distributions that use
// them. The second argument is the holding part, or null for user and system entries.
template <typename Visit>
void TScenarioArray::ForEachSwept(Visit visit) const {
  for (const auto* list : {&partDistributions, &modelDistributions})
    for (TPartDistribution* p : *list)
      for (TParameterDistribution* d : p->distributions) visit(d, p);
  for (const auto* list : {&userDistributions, &systemDistributions})
    for (TParameterDistribution* d : *list) visit(d, static_cast<TPartDistribution*>(nullptr));
}

// The driver of a level is the distribution with the most values there. If none has more than one,
// the first random distribution takes its place, provided the level has runs.
TParameterDistribution* TScenarioArray::GetLevelDistribution(int forLevel) const {
  TParameterDistribution* best = nullptr;
  // Starting at 1 keeps out fixed distributions and those of other levels, which count 1. The test
  // for strictly more means that of counts 1, 3, 3 the first 3 wins.
  int most = 1;
  ForEachSwept([&](TParameterDistribution* d, TPartDistribution*) {
    const int n = d->GetValueCount(forLevel);
    if (n > most) {
      most = n;
      best = d;
    }
  });
  if (best) return best;
  // The range is tested before the array is indexed, so a level of -1 or one past the slots ends
  // in null here.
  const bool levelRuns = forLevel >= 0 && forLevel < kCountSlots &&
                         scenarioCount[static_cast<std::size_t>(forLevel)] > 0;
  if (!levelRuns) return nullptr;
  TParameterDistribution* random = nullptr;
  ForEachSwept([&](TParameterDistribution* d, TPartDistribution*) {
    // -1 is the count a random kind gives at its own level.
    if (!random && d->GetValueCount(forLevel) == -1) random = d;
  });
  return random;
}

// Finds the driver first, then goes through the same lists again for the part that holds it. Null
// can mean either that the level has no driver or that the driver is a user or system
// distribution.
TPartDistribution* TScenarioArray::GetLevelPartDistribution(int forLevel) const {
  const TParameterDistribution* driver = GetLevelDistribution(forLevel);
  if (!driver) return nullptr;
  TPartDistribution* holder = nullptr;
  ForEachSwept([&](TParameterDistribution* d, TPartDistribution* p) {
    if (!holder && d == driver) holder = p;
  });
  return holder;
}

void TScenarioArray::BindCircuits(const std::function<CDocument*(std::string_view)>& find) {
  // An empty function would throw when called, so the circuits are left as they are.
  if (!find) return;
  for (auto* list : {&partDistributions, &modelDistributions})
    for (TPartDistribution* p : *list) {
      // A part and its parameters each keep a title of their own and are looked up separately.
      // Whatever find returns replaces the old pointer, null included.
      p->circuit = find(p->cktTitle);
      for (TParameterDistribution* d : p->distributions) d->circuit = find(d->cktTitle);
    }
  for (auto* list : {&userDistributions, &systemDistributions})
    for (TParameterDistribution* d : *list) d->circuit = find(d->cktTitle);
}

// Turns the lot names into pointers, so it has to run after lotDistributions is filled. A name
// that matches no lot sets lotDist to null, while distributions without a name keep the pointer
// they have.
void TScenarioArray::LinkLots() {
  auto link = [this](TParameterDistribution* d) {
    if (d->lotDistName.empty()) return;
    d->lotDist = FindLotDistribution(d->lotDistName);
    // The text names the lot by the one name it keeps; the run looks it up by lotName.
    if (d->lotName.empty()) d->lotName = d->lotDistName;
  };
  for (auto* list : {&partDistributions, &modelDistributions})
    for (TPartDistribution* p : *list)
      for (TParameterDistribution* d : p->distributions) link(d);
  for (auto* list : {&userDistributions, &systemDistributions})
    for (TParameterDistribution* d : *list) link(d);
}

}  // namespace zantrax
