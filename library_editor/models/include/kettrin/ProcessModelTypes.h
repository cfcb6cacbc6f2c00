#pragma once
// The library editor's process model types and their parameter definitions are the schematic
// control's classes (skemora/CPrimitiveModelType.h, skemora/CParmDefn.h); this points their
// database work at the application.
#include "skemora/CParmDefn.h"
#include "skemora/CPrimitiveModelType.h"

namespace kettrin {

using skemora::CParmDefn;
using skemora::CPrimitiveModelType;

// From now on (until the contexts are reset) the types store into and restore from the
// application's [Spice model defn] and ParamDefn sets (KettrinContext::Sets), their messages go
// to the application's error log, each followed by "\r\n", and to a box only while the
// message-box switch is on, and a merge conflict of edit mode 10 asks through
// ResolveMergeConflict ("Process Model Type", the name). The merge report is the shared one.
// The application calls it once at start.
void UseApplicationForModelTypes();

}  // namespace kettrin
