#pragma once
// The built-in device models of the logic simulator, as the control's start-up makes them
// available: each built class's constructor in the digital model factory's registry (so
// CreateDigitalModel makes it for its class IDs) and its rows in the device table (so a new
// model of a class ID gets its pins). Registering again changes nothing.
namespace skemora {

void RegisterLogicModels();

}  // namespace skemora
