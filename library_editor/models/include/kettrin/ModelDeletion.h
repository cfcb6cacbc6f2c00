#pragma once
// The library editor's deletion of simulation models and process models from the parts
// database the control's stores use (skemora::CPartsDatabase::Current()). Each deletion is one
// transaction: a refusal, a No or a database failure leaves the file as it was.
//
//   DeleteSimModel("D1N4148", true);   // asks, then the model, its pins, contents and values
#include <cstdint>
#include <string>

namespace skemora {
class CDigitalModel;
}

namespace kettrin {

// Deletes the SimModels row of that name with its Pins rows and its contents by the kind of
// its model type: the PrimSimModels row and its class-0 values (kinds 0, 9, 12, 13), the
// [DataTable] row besides (12, 13), the SubCktText row (2, 3), for a digital device model (4)
// its [Model Properties] rows, its [DigitalModelPins] rows rewritten from its pins
// (DeleteDigitalModelRows) and a contents row it may have (a programmable or memory model's),
// for a digital subcircuit model (7) its [File Based Subcircuit] row (DeleteFileBasedSubckt);
// a bus or instrument model (11, 14) has its Pins and SimModels rows only. Refused, with its
// message and
// nothing deleted, for an unknown name, a model a part uses, a No to the question (asked when
// ask is true) and a model whose behaviour cannot be restored. A missing
// contents row shows its not-found message and the rest goes on. The process model the model
// used is then offered for deletion (DeleteProcessModel's checks and question). A database
// failure shows "exception in DeleteSimModel" and deletes nothing.
void DeleteSimModel(const std::string& name, bool ask);

// Deletes the SpiceModel row of that id and its class-1 values after a yes/no question;
// refused with its message while a PrimSimModels row uses the id, or when there is no such
// row. A database failure shows "exception in DeleteProcessModel" and deletes nothing.
void DeleteProcessModel(std::int64_t id, const std::string& name);

// A digital model's [Model Properties] rows under its name deleted, and its [DigitalModelPins]
// rows: each rewritten from the first pin of its name (any letter case), a row of no pin
// deleted. In the caller's transaction; failures are passed on.
void DeleteDigitalModelRows(skemora::CDigitalModel& model);

// Deletes the first [File Based Subcircuit] row whose [parentID] is the model's id; without one
// "Error in Deleting simulation guts model with parent ID=<id>". In the caller's transaction;
// failures are passed on.
void DeleteFileBasedSubckt(std::int64_t parentID);

// Deletes the digital-model value rows (ParamValues2 class 4) of that owner (no caller yet).
// Failures are passed on.
void DeleteDigitalValues(std::int64_t ownerID);

// Deletes the process-model value rows (ParamValues2 class 1) of that owner. Failures are
// passed on.
void DeleteProcessModelValues(std::int64_t ownerID);

}  // namespace kettrin
