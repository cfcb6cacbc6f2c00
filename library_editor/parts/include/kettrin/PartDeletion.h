#pragma once
// The library editor's deletion of parts from the parts database the control's stores use
// (skemora::CPartsDatabase::Current()). The Parts row and its [partPins] rows go in one
// transaction; the deletions of the part's simulation model and symbol that DeletePart adds
// are their own, with their own checks and questions, and a refusal there does not bring the
// part back.
//
//   DeletePart("R2", true);   // asks, then the part, its pins, its model and its symbol
#include <string>

namespace kettrin {

inline constexpr const char* kPartNotFoundFormat = "Error in deleting part %s";
inline constexpr const char* kDeletePartQuestionFormat = "Delete part (%s).  Are you sure?";
inline constexpr const char* kDeletePartFailed = "exception in DeletePart";

// Deletes the part of the name (found without case, a bound value): "Error in deleting part %s"
// and nothing deleted without its Parts row; with ask, a No deletes nothing. Then its Parts
// row and part pins; a database failure shows "exception in DeletePart" and leaves both. Then
// its simulation model (DeleteSimModel with its question) and its symbol (DeleteSymbol), each
// when the part restored with one.
void DeletePart(const std::string& name, bool ask);
// The same without the model and symbol steps.
void DeletePartOnly(const std::string& name, bool ask);

}  // namespace kettrin
