#pragma once
// The library editor's archive records of the package classes, by format version (the
// context's archiveFormatVersion: 144 when written, the version of the enclosing record when
// read). Their classes are KettrinArchiveClasses' "CPackage" and "CPackageAlias"; the
// schematic control's records of the same classes are its own (skemora's Serialize).
//
// A package: ID, name, description; before 78 two 32-bit zeros, from 78 the symbol name and a
// 16-bit pin count; from 79 the alias count and each alias as an object. An alias: language,
// library, name, the pad list (32-bit count and texts), from 131 the primary flag (16 bits).
// Reading replaces the aliases; the pad maps are rebuilt.
#include <memory>

#include "platform/Archive.h"
#include "skemora/CPackage.h"

namespace kettrin {

void SerializePackage(skemora::CPackage& package, platform::Archive& ar, int version);
void SerializePackageAlias(skemora::CPackageAlias& alias, platform::Archive& ar, int version);

const platform::ArchiveClass& PackageArchiveClass();
const platform::ArchiveClass& PackageAliasArchiveClass();

// The package as an object reference (null writes the null reference), at the context's
// version; reading gives null for the null reference and raises the archive's error for a
// back-reference or an object of another class.
void WritePackageObject(platform::Archive& ar, skemora::CPackage* package);
std::unique_ptr<skemora::CPackage> ReadPackageObject(platform::Archive& ar);

}  // namespace kettrin
