// The PostgreSQL server that the tests of one test program share:
// `postgres_fixture start FOLDER` starts it before them and leaves it running,
// `postgres_fixture stop FOLDER` stops it after them and removes its folder. A
// server that cannot start is said here; the tests then skip with the reason.
#include <cstdio>
#include <string>

#include "tools/private_postgres.h"

int main(int argc, char** argv) {
  const std::string what = argc == 3 ? argv[1] : "";
  if (what != "start" && what != "stop") {
    std::fprintf(stderr, "usage: postgres_fixture start|stop FOLDER\n");
    return 2;
  }
  tools::private_postgres server(argv[2], what == "stop");
  if (!server.skip_reason.empty()) std::fprintf(stderr, "%s\n", server.skip_reason.c_str());
  if (what == "start")
    server.keep();
  else
    server.own();
  return 0;
}
