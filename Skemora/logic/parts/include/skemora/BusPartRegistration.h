#pragma once
// The bus part in the part-class table, its connections edited in the logic dialog seam's
// "Bus Connections".
namespace skemora {

void RegisterBusPartWithDialogs();

}  // namespace skemora
