#pragma once
// The part file: one device in the library editor's archive form by data version, written
// under GetPartFilePath of its name, and the extension record (sub-parts, counterpart model
// name, pin-name maps) the patch files carry after each part.
#include <cstdint>

#include "platform/Archive.h"

namespace skemora {
class CPartTemplate;
}

namespace kettrin {

inline constexpr int kArchiveStoreVersion = 144;
inline constexpr const char* kPartFileInUse =
    "Part file name already in use.  Replace old part (Y), or choose a new file name (N)?";
inline constexpr const char* kPartTitleChanged =
    "Part title has changed.  Part will now be stored in a file of this name.";
inline constexpr const char* kPartFileOpenFailedFormat = "File %s could not be opened for update.";

// The part's record: stored at the application's store version, read at the file's version
// (which becomes the load version); loading turns the category path into categories (the new
// ones stored) and rebuilds pin types and template pins. Counts are checked against what the
// archive still holds; a broken record throws the archive's error with the part unchanged.
// storeVersion is the version written (the application's store version unless a caller writes
// an older form).
void SerializePart(skemora::CPartTemplate& part, platform::Archive& ar, int storeVersion = kArchiveStoreVersion);
// The classes a part file's reader finds: the library editor's part pin and part records,
// then the schematic control's (a model object of an old extension record).
const platform::ArchiveClassLookup& PartFileClasses();
// Writes the part file by edit mode (2 asks while the file of the name exists, No appending
// "_"; 5 writes at partFilePath when it is set, asking the same while a file is there);
// written whole through a temporary file. False after kPartFileOpenFailedFormat.
bool StoreToFile(skemora::CPartTemplate& part, int editMode);
// The extension record; a record of version 140 or older holds a model object in place of
// the counterpart model name.
void StoreTail(skemora::CPartTemplate& part, platform::Archive& ar);
// Parts as an object list of part records (the sub-parts' form of the extension record);
// read parts are the caller's, count 0, null entries kept.
void WritePartList(platform::Archive& ar, const std::vector<skemora::CPartTemplate*>& parts);
std::vector<skemora::CPartTemplate*> ReadPartList(platform::Archive& ar);
void LoadTail(skemora::CPartTemplate& part, platform::Archive& ar);

}  // namespace kettrin
