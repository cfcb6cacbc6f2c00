#pragma once
// A parameterised-subcircuit model definition: the shared, named template behind the
// parameterised-subcircuit behaviours. A subcircuit text whose values may be placeholders
// ("{name}"), a description and its parameter definitions by position (positions may be
// empty). Reference-counted through the element base; the document's list holds one
// reference, each behaviour one.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "skemora/CElementInList.h"
#include "skemora/CParmDefn.h"

namespace skemora {

class CParamSubModelType : public CElementInList {
  SKEMORA_DECLARE_CLASS(CParamSubModelType)

 public:
  // Empty texts, no parameters, model ID -1, reserved word -1.
  CParamSubModelType();
  CParamSubModelType(const CParamSubModelType& other);
  CParamSubModelType& operator=(const CParamSubModelType&) = delete;
  ~CParamSubModelType() override;

  CElementInList* Clone() const override { return new CParamSubModelType(*this); }
  bool IsParamSubModelType() const override { return true; }

  CParmDefn* FindParamDefn(std::string_view name) const;
  bool FindByName(const CMyObArray& list, CParamSubModelType*& definition) const;
  bool FindOtherByName(const CMyObArray& list, CParamSubModelType*& definition) const;
  // this = the document's definition, other = the one loaded from the database.
  bool IsDifferent(const CParamSubModelType& other) const;
  // Appends "_" while another definition of the owning document's list bears the name.
  void MakeNameUnique();

  // " (ParamSubModelDefn ...)" and a line feed; every text quoted with the reversible
  // escape, the definition itself unchanged.
  std::string WriteText() const;
  void Serialize(platform::Archive& ar) override;

  // Parts database ([Param Sub Defn] and ParamDefn); every name and id a bound value.
  // By name (any letter case): 1 restored; 0 without a row, nothing shown.
  int RestoreDB(std::string_view definitionName);
  int RestoreByName(std::string_view definitionName);
  // By the row's id: 1 restored; "Process Model Type Not Found" and 0, the definition as it
  // was, without one.
  int RestoreDB(std::int64_t id);
  void RestoreParams(std::int64_t id);
  // Edit modes 1 (edit the row of modelID, else of the name), 2 (new), 7 (merge, replace),
  // 8 (merge, keep) and 10 (merge, ask ModelsCtx().askMergeConflict, whose answer may change
  // the mode for the items that follow: Store passes it back); 1 stored, 0 not. Another mode
  // shows "Invalid edit mode". One transaction: a refusal or failure leaves the file as it
  // was. Stored, modelID is the row's id and name reads in upper case (the row keeps it as
  // written).
  int StoreDB(std::int16_t editMode);
  int Store(std::int16_t& editMode);
  void StoreParamsToDB();

  std::int32_t modelID = -1;
  // Lines ended by "\r\n"; placeholders between "{" and "}".
  std::string subText;
  std::string name;
  std::string description;
  // Kept only in the legacy record.
  std::int16_t reservedWord = -1;
  std::vector<std::unique_ptr<CParmDefn>> params;
};

}  // namespace skemora
