#pragma once
// Everything one analysis varies in a sweep or a Monte Carlo run: the part and model
// distributions, the user variables, the simulator options and the lot distributions, with
// the number of runs at each sweep level (the first count is a Monte Carlo run's number of
// runs).
//
// Lifetime: a counted list element; it holds one reference on every entry of its five lists.
// An analysis owns at most one sweep array and one Monte Carlo array. Copies are made with
// the copy constructor (the set-up forms edit a working copy).
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "zantrax/core/CString.h"
#include "zantrax/core/objdef.h"
#include "zantrax/scenarios/ParameterDistribution.h"

namespace zantrax {

class TScenarioArray : public CElementInList {
 public:
  static constexpr int kCountSlots = 10;
  static constexpr int kLevels = 5;

  TScenarioArray() = default;
  // The marks, the counts and a clone of every entry of the five lists; the lot list's clones
  // keep their lot mark. Lot links that point into the source's lot list point into the
  // copy's.
  TScenarioArray(const TScenarioArray& other);
  TScenarioArray& operator=(const TScenarioArray&) = delete;
  ~TScenarioArray() override;

  bool IsScenarioArray() const override { return true; }

  // The number of leading positive counts among the first five: the sweep levels in use.
  int GetLevelCount() const;

  // The first entry of the list whose qualified name (title for part and model
  // distributions) matches without regard to case; none else.
  TParameterDistribution* FindUserDistribution(std::string_view name) const;
  TParameterDistribution* FindSystemDistribution(std::string_view name) const;
  TParameterDistribution* FindLotDistribution(std::string_view name) const;
  TPartDistribution* FindPartDistribution(std::string_view title) const;
  TPartDistribution* FindModelDistribution(std::string_view title) const;
  // The parameter of that name in the first part distribution of that title; none when
  // either is missing.
  TParameterDistribution* FindPartParameter(std::string_view title,
                                            std::string_view paramName) const;
  // The same in the last model distribution of that title.
  TParameterDistribution* FindModelParameter(std::string_view title,
                                             std::string_view paramName) const;

  // The distribution that drives a sweep level: of those of the parts, the models, the user
  // variables and the options (in that order), the one with the most values at the level
  // above 1, the first on equal counts; without one, when the level's count is positive,
  // the first random one; else none.
  TParameterDistribution* GetLevelDistribution(int forLevel) const;
  // The part or model distribution that holds GetLevelDistribution's answer; none for a
  // top-level one or none.
  TPartDistribution* GetLevelPartDistribution(int forLevel) const;

  // Every part and model distribution and the distributions they hold, and the user and
  // system distributions, get the schematic their circuit title names. Lots stay unbound.
  void BindCircuits(const std::function<CDocument*(std::string_view)>& find);
  // Each distribution of the part, model, user and system lists that names a lot is linked
  // to the lot of that qualified name in this array (none when there is none); one that
  // names a lot but has no lot name of its own takes it.
  void LinkLots();

  // " (sweepArray " or " (mcArray " by the marks, the part and model distributions, the
  // varied lot, system and user distributions, the leading positive counts, ") ".
  CString WriteText() const;

  bool isMCArray = false, isSweepArray = false;
  std::array<std::int32_t, kCountSlots> scenarioCount{};
  std::vector<TPartDistribution*> partDistributions;    // IsModel false; one reference each
  std::vector<TPartDistribution*> modelDistributions;   // IsModel true
  std::vector<TParameterDistribution*> userDistributions;
  std::vector<TParameterDistribution*> systemDistributions;
  std::vector<TParameterDistribution*> lotDistributions;
  // The runs prepared from the array: -1 before the first, then 0, 1, ...
  std::int32_t runCounter = -1;

 private:
  // Visits the distributions GetLevelDistribution weighs, in its order, with their holder.
  template <typename Visit>
  void ForEachSwept(Visit visit) const;
};

}  // namespace zantrax
