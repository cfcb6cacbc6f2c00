#pragma once
// The IVEX part files against the parts database: the part-match and pin-map stores, the three
// readers of a part file (packages, part map, pin map), the library text import for pads, the
// IVEX to EWB mapping, and the logs they share (zxerrors.txt, the part logs).
//
//   ExchangeErrorLog().Open();                 // zxerrors.txt in the working folder, emptied
//   ImportIvexPartMap(file, path);             // [IvexPartMatch] rows, missingParts.txt
//   WritePartLog(KettrinContext::Get().g_missingPartsList, "missingParts.txt", message);
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kettrin {

// --- Logs ---------------------------------------------------------------------------------------

inline constexpr const char* kExchangeErrorLogName = "zxerrors.txt";
inline constexpr const char* kMissingPartsLogName = "missingParts.txt";
inline constexpr const char* kMissingPartsWritten =
    "g_missingPartsList written to file named missingParts.txt in the current working directory";

// The error log of the exchange commands: zxerrors.txt in the working folder, created anew by
// Open. While it is closed (or could not be created) lines go nowhere. Every "\n" of a line
// reaches the disk as CR LF.
class SharedErrorLog {
 public:
  SharedErrorLog() = default;
  ~SharedErrorLog() { Close(); }
  SharedErrorLog(const SharedErrorLog&) = delete;
  SharedErrorLog& operator=(const SharedErrorLog&) = delete;

  // False when the file cannot be created; the log then stays closed.
  bool Open(const std::string& path = kExchangeErrorLogName);
  void Close();
  bool IsOpen() const { return file_ != nullptr; }
  // The text as it stands ("%" included).
  void Write(std::string_view text);

 private:
  std::FILE* file_ = nullptr;
};

// The program's one exchange error log.
SharedErrorLog& ExchangeErrorLog();

// The entries of the list into the file, each followed by CR LF, then the message (OK box) when
// the file was written. Nothing is written, and no message shown, when the list is empty or
// the file cannot be created; the list is emptied in every case.
void WritePartLog(std::vector<std::string>& list, const std::string& fileName, std::string_view message);

// --- Stores -------------------------------------------------------------------------------------

// 0 when the IVEX pin name and the model pin name name the same pin (case, a leading sign
// moved to the end, a prefix and the supply synonyms allowed), 1 when one holds the other after
// its first character, 2 otherwise.
int ComparePinNames(std::string a, std::string b);

// The Parts row a device name stands for: the name, the name with every "/" as "_", then
// without a leading d, q or m. name: the name the search ended with.
struct DeviceSearch {
  std::string name;
  bool found = false;
  std::int64_t categoryID = 0;
  std::int64_t manufacturerID = 0;
};
DeviceSearch SearchDevice(std::string name);

// One [IvexPartMatch] row on the application's set, which the caller keeps open; the rows of the
// same IVEX part and library go first. A device not found goes into g_missingPartsList; a row
// that cannot be saved is told on the exchange error log.
void StoreIvexPartMatch(std::string partName, std::string path, std::string modelName, std::string footprint);

// Pads of one IVEX pin, in file order.
struct IvexPin {
  std::string name;
  std::vector<std::string> pads;
};

// The [IVEX_PackagePinMap] rows of an IVEX part (its earlier rows go first): one per pad (a pad
// met twice belongs to the pin met last), its model pin through the node map (pad or
// "pad;group" to the model pin's position). Error lines on the exchange error log.
void StoreIvexPinMap(std::string partName, std::string modelName, std::string footprint,
                     const std::vector<IvexPin>& pins, const std::map<std::string, std::string>& nodeMap);

// A [PackageNew] row of the name through the package store in add mode; an existing name
// changes nothing and shows nothing.
void AddFootprintPackage(const std::string& name);

// --- Readers of a part file ---------------------------------------------------------------------

// Each reads the open file from where it stands, opens zxerrors.txt anew and empties the shared
// part lists at its end; 0 without a file, else 1. The stop flag ends the reading early.
int ImportFootprintPackages(std::FILE* file);
int ImportIvexPartMap(std::FILE* file, const std::string& path);
int ImportIvexPinMap(std::FILE* file, const std::string& path);

// --- Library text for pads ----------------------------------------------------------------------

// The library text's keywords to their codes (letter case counts), filled once at start-up.
std::map<std::string, int>& LibraryTextKeywords();
int LoadLibraryTextKeywords();
// Reads the whole text and builds nothing: zxerrors.txt emptied, the shared part lists emptied.
int ImportLibraryTextForPads(std::FILE* file);

// --- IVEX to EWB --------------------------------------------------------------------------------

inline constexpr const char* kPackageMapFileName = "packageMap.txt";
inline constexpr const char* kPackageMapWritten =
    "package map written to file named packageMap.txt in the current working directory";

// Every [IvexPartMatch] row's EWB component (by name, without its first "-", through
// [IVEX_ALIASES]) as an [IvexEWBPartMatch] row (the IVEX part's earlier rows go first); the
// EWB packages against the IVEX packages into packageMap.txt in the working folder, lines in key
// order. False when packageMap.txt could not be created.
bool MapIvexToEwb();

}  // namespace kettrin
