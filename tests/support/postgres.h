// The private PostgreSQL server of a test program (tools/private_postgres.h):
// the one that the test run keeps for the whole program in the folder
// RP_TEST_POSTGRES (tests/CMakeLists.txt), else, when a test runs without it,
// one of this process's own. Each test takes a fresh database of it.
#pragma once

#include <unistd.h>

#include <memory>
#include <string>

#include "tools/private_postgres.h"

namespace test {

inline tools::private_postgres& postgres() {
  static const std::unique_ptr<tools::private_postgres> server = [] {
#ifdef RP_TEST_POSTGRES
    auto kept = std::make_unique<tools::private_postgres>(RP_TEST_POSTGRES, true);
    if (kept->skip_reason.empty()) return kept;
#endif
    return std::make_unique<tools::private_postgres>();
  }();
  return *server;
}

// The connection string of a database made for this test, or empty when there
// is no server (postgres().skip_reason says why).
inline std::string fresh_database() {
  static int made = 0;
  tools::private_postgres& server = postgres();
  if (!server.skip_reason.empty()) return {};
  const std::string name = "t" + std::to_string(getpid()) + "_" + std::to_string(++made);
  return server.create_database(name) ? server.connection(name) : std::string();
}

}  // namespace test
