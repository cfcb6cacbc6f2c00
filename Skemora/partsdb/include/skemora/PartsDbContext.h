#pragma once
// Process state of the control's parts database layer, in one place; the test main resets it
// before every test (platform/Contexts.h).
#include <memory>

namespace skemora {

class CPartsDatabase;

struct PartsDbContext {
  PartsDbContext();
  ~PartsDbContext();
  PartsDbContext(const PartsDbContext&) = delete;
  PartsDbContext& operator=(const PartsDbContext&) = delete;

  // The control's connection (CPartsDatabase::Current); made on first use.
  std::unique_ptr<CPartsDatabase> instance;
  // Set when a SPICE library text met an illegal character; cleared by every library load.
  bool libraryStopFlag = false;

  // Drops the connection.
  void Reset();
};

PartsDbContext& PartsDb();

}  // namespace skemora
