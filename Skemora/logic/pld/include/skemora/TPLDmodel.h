#pragma once
// The digital model of a programmable logic device. For now the holder of what its readers
// fill: the source format, the equations, the macrocells, the signal names and the PLA table.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "skemora/CMyObArray.h"
#include "skemora/PldExpressions.h"
#include "skemora/PldMacrocells.h"
#include "skemora/TDevModel.h"

namespace skemora {

class TPLDmodel : public TDevModel {
  SKEMORA_DECLARE_CLASS(TPLDmodel)

 public:
  // The source formats.
  enum Format : std::int32_t {
    kCustomTable = 0,
    kEspressoTable = 1,
    kPalasmEquations = 2,
    kSimEquations = 3,
  };

  TPLDmodel() = default;
  // A deep copy: the table, clones of the signal names, copies of the macrocells (links kept,
  // owned by the copy) and clones of the equations.
  TPLDmodel(const TPLDmodel& other);
  TPLDmodel& operator=(const TPLDmodel&) = delete;

  CElementInList* Clone() const override { return new TPLDmodel(*this); }

  // A macrocell appended (retained) and owned by this model.
  TFFpla* AddMacrocell(TFFpla* macrocell);
  // The equations, the macrocells and the signal names deleted; the table emptied.
  void ClearCompiled();

  std::int32_t pldType = kCustomTable;
  std::string text;
  std::string dataFilePath;
  // TFFpla, in creation order.
  CMyObArray macrocells;
  TPLATable table;
  // TPinName, in order of first use.
  CMyObArray signalNames;
  // In source order.
  std::vector<std::unique_ptr<TEquationNode>> equations;
};

}  // namespace skemora
