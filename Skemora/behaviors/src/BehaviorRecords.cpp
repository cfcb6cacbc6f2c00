// The legacy records of the primitive behaviour and of the classes that add fields to it, and
// the macro-model's. Each runs its base's record first; a failure in its own fields ends as the
// behaviour's record does (LegacyRecordFailure.h).
#include <string>
#include <utility>

#include "platform/Archive.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/DeviceRecords.h"
#include "skemora/LegacyRecordFailure.h"
#include "skemora/MeterBehaviors.h"
#include "skemora/ModelContext.h"
#include "skemora/CParamSubModelType.h"

namespace skemora {

namespace {

// The file version a record is read or written at.
int RecordVersion(const platform::Archive& ar) {
  // Every version gate below goes through this, so a test such as `>= 54` asks about the file
  // being written when storing and about the file being read when loading. The two can differ
  // within one session.
  return ar.IsStoring() ? Context().fileVersionWritten : Context().fileVersionRead;
}

void Text(platform::Archive& ar, std::string& text) {
  if (ar.IsStoring())
    ar.WriteString(text);
  else
    text = ar.ReadString();
}

// The value travels as a signed 16-bit number whatever the field's type, so a field passed here
// must stay within -32768 to 32767 to come back unchanged.
template <class Int>
void Word(platform::Archive& ar, Int& value) {
  if (ar.IsStoring())
    ar.WriteShort(static_cast<std::int16_t>(value));
  else
    value = static_cast<Int>(ar.ReadShort());
}

template <class Int>
void Dword(platform::Archive& ar, Int& value) {
  if (ar.IsStoring())
    ar.WriteLong(static_cast<std::int32_t>(value));
  else
    value = static_cast<Int>(ar.ReadLong());
}

// The body is a lambda, so a `return` inside it ends only the class's own fields and not the
// Serialize around it.
template <class Body>
void OwnFields(platform::Archive& ar, Body&& body) {
  GuardLegacyRecord(ar, kBehaviorRecordMessage, std::forward<Body>(body));
}

}  // namespace

// The library editor's model-file records add only this to the base's (the load version while
// reading, the written version while storing): above version 15 the bound process model's file
// path, read back as the process-model type text.
constexpr int kProcessModelPathVersion = 15;

void CPrimitiveBehavior::Serialize(platform::Archive& ar) {
  CBehavior::Serialize(ar);
  if (Context().libraryForms) {
    // Storing tests the fixed library version and not fileVersionWritten. A loaded record of
    // version 15 or lower holds no path, and processModelType keeps its value.
    const int v = ar.IsStoring() ? ModelContext::kLibraryWriteVersion : Context().fileVersionRead;
    if (v <= kProcessModelPathVersion) return;
    // An empty string stands for no bound model, so the record has the same shape either way.
    if (ar.IsStoring())
      ar.WriteString(processModel ? processModel->fileName : std::string());
    else
      processModelType = ar.ReadString();
    return;
  }
  OwnFields(ar, [&] {
    if (ar.IsStoring()) {
      // -1 marks a behaviour without a process model. Loading only keeps the number in
      // processModelDbID; the processModel pointer is not set here.
      ar.WriteLong(processModel ? processModel->GetListIndex() : -1);
    } else {
      processModelDbID = ar.ReadLong();
      sourceTemplate = nullptr;
      // Nothing in this body reads deviceType, so it must already hold its value when the device
      // record is looked up.
      deviceRecord = DeviceRecordOfType(deviceType);
    }
    // Set when storing as well as loading. A derived class with another model class has to assign
    // it after this base call, or it would be overwritten here.
    modelClass = kBehaviorPrimitive;
    OrderPinsByTerminals();
  });
}

void CResistorBehavior::Serialize(platform::Archive& ar) {
  CPrimitiveBehavior::Serialize(ar);
  OwnFields(ar, [&] {
    // A record of version 72 or lower has no such field, and fullModel keeps the value it had
    // before loading.
    if (RecordVersion(ar) >= 73) Word(ar, fullModel);
  });
}

// Handles the full-model field alone and does not run the base record. FullModelRecordVersion
// gives the first version that has the field; zero or less means the field is neither read nor
// written.
void CPassiveBehavior::SerializeFullModel(platform::Archive& ar) {
  const int from = FullModelRecordVersion();
  OwnFields(ar, [&] {
    if (from > 0 && RecordVersion(ar) >= from) Word(ar, fullModel);
  });
}

void CCurrentControlledSource::Serialize(platform::Archive& ar) {
  CPrimitiveBehavior::Serialize(ar);
  OwnFields(ar, [&] {
    gainValue.Serialize(ar);
    Text(ar, controller);
  });
}

void CVoltageControlledSource::Serialize(platform::Archive& ar) {
  CPrimitiveBehavior::Serialize(ar);
  OwnFields(ar, [&] {
    gainValue.Serialize(ar);
    Text(ar, controller);
    // Node names exist from version 54 on. Loading version 53 stops after the controller and
    // leaves posNode and negNode alone.
    if (RecordVersion(ar) >= 54) {
      Text(ar, posNode);
      Text(ar, negNode);
    }
  });
}

void CSwitchBehavior::Serialize(platform::Archive& ar) {
  CPrimitiveBehavior::Serialize(ar);
  OwnFields(ar, [&] {
    Text(ar, controller);
    // Records up to version 10 have one more 32-bit number here. It is read and discarded to keep
    // the archive in step, and zero is written in its place when storing.
    if (RecordVersion(ar) <= 10) {
      std::int32_t dropped = 0;
      Dword(ar, dropped);
    }
  });
}

void CASRCBehavior::Serialize(platform::Archive& ar) {
  CPrimitiveBehavior::Serialize(ar);
  OwnFields(ar, [&] {
    if (RecordVersion(ar) >= 54) Text(ar, equation);
  });
}

void CXSpiceBehavior::Serialize(platform::Archive& ar) {
  CPrimitiveBehavior::Serialize(ar);
  // The library form has no fields of its own for this class; the base's record is the whole of
  // it.
  if (Context().libraryForms) return;
  OwnFields(ar, [&] {
    if (RecordVersion(ar) < 63) return;
    Word(ar, bitCount);
    Word(ar, isHex);
    Word(ar, useAsPort);
    Text(ar, vectorText);
  });
}

void CIndCoupBehavior::Serialize(platform::Archive& ar) {
  CPrimitiveBehavior::Serialize(ar);
  OwnFields(ar, [&] {
    Text(ar, firstText);
    Text(ar, secondText);
  });
}

void CTwoPortBehavior::Serialize(platform::Archive& ar) {
  if (Context().libraryForms) {
    // The library record carries the data text as its subcircuit text.
    if (ar.IsStoring()) subcircuitText = tableText;
    // The base call moves the text, so the copy into subcircuitText has to come before it when
    // storing and the copy back after it when loading.
    CPrimitiveBehavior::Serialize(ar);
    if (ar.IsLoading()) tableText = subcircuitText;
    return;
  }
  CPrimitiveBehavior::Serialize(ar);
  OwnFields(ar, [&] {
    Text(ar, tableText);
    if (ar.IsLoading()) modelClass = 12;
  });
}

void CPrimitiveBehaviorNL::Serialize(platform::Archive& ar) {
  CPrimitiveBehavior::Serialize(ar);
  if (Context().libraryForms) {
    // The library form ends with the table mode; the quantity name and data table belong to the
    // other form only.
    Word(ar, tableMode);
    return;
  }
  OwnFields(ar, [&] {
    Word(ar, tableMode);
    Text(ar, quantityName);
    dataTable.Serialize(ar);
    if (ar.IsLoading()) modelClass = 13;
  });
}

void CParamMacroBehavior::Serialize(platform::Archive& ar) {
  CPrimitiveBehavior::Serialize(ar);
  OwnFields(ar, [&] {
    Text(ar, text);
    modelClass = kBehaviorParamSubckt;
  });
}

void CParamSubBehavior::Serialize(platform::Archive& ar) {
  CPrimitiveBehavior::Serialize(ar);
  OwnFields(ar, [&] {
    if (ar.IsStoring()) {
      ar.WriteObject(GetDefinition());
      return;
    }
    // Counted: a definition several behaviours name is shared, not owned twice.
    SetDefinition(ReadObjectOf<CParamSubModelType>(ar));
    modelClass = kBehaviorParamSubcktFile;
  });
}

// Both forms call CBehavior's record directly, so the process-model index that CPrimitiveBehavior
// writes is absent here.
void CMacroBehavior::Serialize(platform::Archive& ar) {
  if (Context().libraryForms) {
    // The base record alone, the subcircuit text as its subcircuit text.
    if (ar.IsStoring()) subcircuitText = text;
    CBehavior::Serialize(ar);
    if (ar.IsLoading()) {
      text = subcircuitText;
      modelClass = kBehaviorMacroModel;
    }
    return;
  }
  CBehavior::Serialize(ar);
  OwnFields(ar, [&] {
    Text(ar, text);
    Text(ar, fileName);
    if (ar.IsLoading()) modelClass = kBehaviorMacroModel;
  });
}

void CMarkerBehavior::Serialize(platform::Archive& ar) {
  CPrimitiveBehavior::Serialize(ar);
  OwnFields(ar, [&] {
    const int v = RecordVersion(ar);
    // Storing writes these eight fields at any version, while loading expects them only above
    // version 14. Their order is the file layout.
    if (ar.IsStoring() || v > 14) {
      Dword(ar, enableIC);
      Dword(ar, enableNodeset);
      Dword(ar, isSubcktPort);
      Dword(ar, isProbe);
      Text(ar, name);
      Text(ar, ic);
      Text(ar, nodeSet);
      Text(ar, vname);
    }
    if (ar.IsStoring()) return;
    // Versions 21 to 68 carry two more numbers. The first is skipped, and the second replaces the
    // name read above as decimal text, so 7 gives the name "7".
    if (v >= 21 && v <= 68) {
      ar.ReadLong();
      name = std::to_string(ar.ReadLong());
    }
    // isNetName is not in the record and is worked out from the flags. With enableIC 1 and the
    // other three 0 it becomes 0; with all four 0 it becomes 1.
    const bool initialConditionOnly =
        isSubcktPort == 0 && isProbe == 0 && (enableIC != 0 || enableNodeset != 0);
    isNetName = initialConditionOnly ? 0 : 1;
    WriteFlagsToParams();
  });
}

void CDigProbeBehavior::Serialize(platform::Archive& ar) {
  if (ar.IsStoring()) {
    const common::DeviceRecord* record = deviceRecord;
    // The base record is written while deviceRecord is null, and the pointer is put back right
    // afterwards.
    deviceRecord = nullptr;
    CPrimitiveBehavior::Serialize(ar);
    deviceRecord = record;
  } else {
    CPrimitiveBehavior::Serialize(ar);
  }
  OwnFields(ar, [&] {
    Word(ar, useAsPort);
    Dword(ar, isProbe);
    Text(ar, ic);
    Text(ar, nodeSet);
    Dword(ar, isSubcktPort);
    // Two byte-sized flags share one number: isPageConnector in bits 0 to 7, isNetName in bits 8
    // to 15. Both set to 1 gives 257. When storing, the unpacking below yields the same values
    // again.
    std::uint32_t flags = static_cast<std::uint32_t>(isPageConnector) |
                          (static_cast<std::uint32_t>(isNetName) << 8);
    Dword(ar, flags);
    isPageConnector = static_cast<std::uint8_t>(flags & 0xFF);
    isNetName = static_cast<std::uint8_t>((flags >> 8) & 0xFF);
  });
}

}  // namespace skemora
