#pragma once
// The schematic control's names for the bases of the shared record sets
// (common/RecordSetBase.h) and for the library-name switch two of them copy.
#include "common/RecordSetBase.h"

namespace skemora {

using CPartsRecordset = common::CRecordSetBase;
using common::CGraphicSet;
using common::GetLibraryNameSwitch;
using common::SetLibraryNameSwitch;

}  // namespace skemora
