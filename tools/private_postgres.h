// A PostgreSQL server of its own, for the tests and the benchmarks: initdb and
// pg_ctl in a private folder, the server listening only on a Unix socket there,
// without fsync unless durable, its superuser "postgres" trusted on that socket
// and every other role asked for its password (SCRAM), as a workshop's server
// would. As root the
// server runs as nobody (PostgreSQL refuses root), the folder made nobody's;
// root still reaches the socket. The one started is stopped, its folder
// removed, when the object goes, unless it was only attached to (a server
// another process keeps for a whole test program). When no server can start,
// skip_reason says why.
#pragma once

#include <glob.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "os/process.h"

namespace tools {

class private_postgres {
 public:
  // Starts a server in a fresh folder under /tmp, or in folder (made anew); or,
  // when attach, takes the one that answers in folder, started by another. A
  // durable one syncs its writes as a real server does (for benchmarks).
  explicit private_postgres(std::string folder = {}, bool attach = false, bool durable = false)
      : durable_(durable) {
    bin_ = server_programs();
    if (bin_.empty()) {
      skip_reason =
          "no PostgreSQL server programs (initdb, pg_ctl): scripts/deps.sh test "
          "installs them";
      return;
    }
    if (attach) {
      dir = folder;
      if (!answers(folder)) skip_reason = "no server answers in " + folder;
      return;
    }
    if (folder.empty()) {
      char tmpl[] = "/tmp/rppg.XXXXXX";
      if (!mkdtemp(tmpl)) {
        skip_reason = "no temporary folder";
        return;
      }
      folder = tmpl;
    } else {
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
      if (mkdir(folder.c_str(), 0700) != 0) {
        skip_reason = "cannot make " + folder;
        return;
      }
    }
    dir = folder;
    owned_ = true;
    if (geteuid() == 0 && chown(dir.c_str(), nobody_uid, nobody_gid) != 0) {
      skip_reason = "cannot give " + dir + " to nobody";
      return;
    }
    const os::run_result made =
        as_server({bin_ + "initdb", "-D", dir + "/data", "-U", "postgres", "-A", "trust",
                   "--no-sync", "--no-instructions", "-E", "UTF8", "--locale=C"});
    if (!made.succeeded()) {
      skip_reason = "initdb failed: " + made.output;
      return;
    }
    std::ofstream(dir + "/data/pg_hba.conf")
        << "local all postgres trust\nlocal all all scram-sha-256\n";
    if (!start()) skip_reason = "the server did not start: " + log_tail();
  }

  ~private_postgres() {
    if (!owned_) return;
    stop();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  private_postgres(const private_postgres&) = delete;
  private_postgres& operator=(const private_postgres&) = delete;

  // Leaves the server running when this goes, or stops it then, whoever
  // started it.
  void keep() { owned_ = false; }
  void own() { owned_ = true; }

  bool start() const {
    return as_server({bin_ + "pg_ctl", "-D", dir + "/data", "-l", dir + "/log", "-w", "-s", "-o",
                      "-k " + dir + " -c listen_addresses= -c max_connections=200" +
                          (durable_ ? "" : " -F"),
                      "start"})
        .succeeded();
  }
  bool stop() const {
    return as_server({bin_ + "pg_ctl", "-D", dir + "/data", "-m", "immediate", "-w", "-s", "stop"})
        .succeeded();
  }

  // The connection string of database name on this server.
  std::string connection(const std::string& name) const {
    return "host=" + dir + " user=postgres dbname=" + name;
  }

  // Runs SQL in database name; its output (unaligned, tuples only), or the
  // error when ok is given and set false.
  std::string sql(const std::string& name, const std::string& text, bool* ok = nullptr) const {
    const os::run_result r =
        os::run_program({"psql", "-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-h", dir, "-U",
                         "postgres", "-d", name, "-c", text},
                        {}, 30000, {"PGCONNECT_TIMEOUT=5"});
    if (ok) *ok = r.succeeded();
    return r.output;
  }

  // Makes a database of this name: true when it is there.
  bool create_database(const std::string& name) const {
    bool ok = false;
    sql("postgres", "CREATE DATABASE " + name, &ok);
    return ok;
  }

  std::string skip_reason;  // empty when the server is up
  std::string dir;          // the folder, which holds the socket

 private:
  static constexpr uid_t nobody_uid = 65534;
  static constexpr gid_t nobody_gid = 65534;

  // The folder of initdb and pg_ctl, with its slash: PATH's, else the newest of
  // Debian's versions.
  static std::string server_programs() {
    const std::string on_path = os::find_program("initdb");
    if (!on_path.empty() && !os::find_program("pg_ctl").empty())
      return on_path.substr(0, on_path.rfind('/') + 1);
    glob_t found{};
    std::vector<std::string> dirs;
    if (glob("/usr/lib/postgresql/*/bin/initdb", 0, nullptr, &found) == 0)
      for (std::size_t k = 0; k < found.gl_pathc; ++k) dirs.emplace_back(found.gl_pathv[k]);
    globfree(&found);
    if (dirs.empty()) return {};
    std::sort(dirs.begin(), dirs.end(), [](const std::string& a, const std::string& b) {
      return std::stoi(a.substr(20)) < std::stoi(b.substr(20));  // after /usr/lib/postgresql/
    });
    return dirs.back().substr(0, dirs.back().rfind('/') + 1);
  }

  static bool answers(const std::string& folder) {
    return os::run_program({"psql", "-X", "-A", "-t", "-h", folder, "-U", "postgres", "-d",
                            "postgres", "-c", "SELECT 1"},
                           {}, 10000, {"PGCONNECT_TIMEOUT=5"})
        .succeeded();
  }

  // Runs a server program, as nobody when root, from the server's folder.
  os::run_result as_server(std::vector<std::string> argv) const {
    if (geteuid() == 0)
      argv.insert(argv.begin(),
                  {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--"});
    argv.insert(argv.begin(), {"env", "-C", dir});
    return os::run_program(argv, {}, 60000);
  }

  std::string log_tail() const {
    const os::run_result r = os::run_program({"tail", "-c", "400", dir + "/log"}, {}, 5000);
    return r.output;
  }

  std::string bin_;
  bool owned_ = false;
  bool durable_;
};

}  // namespace tools
