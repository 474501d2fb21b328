// The service record in a PostgreSQL database that the benches of a workshop
// share, through libpq: the same tables, migrations and chain as the embedded
// store (journal/store.h).
//
// The connection is a libpq connection string, a postgresql:// URL or a service
// name of the service file (a word alone); the credentials come the way libpq
// finds them (~/.pgpass, the service file, PGPASSWORD), never from radioprog's
// settings, so a connection string that holds a password is refused. TLS is as
// the connection string asks (sslmode). A connection waits at most
// connect_timeout_s for the server unless the string says otherwise.
//
// Migrations are noted in the table migrations and made in one transaction
// under an advisory lock, so that two benches never migrate at once; a database
// of a newer program is refused. Each record is added under another advisory
// lock, so that the records of all benches form one chain in the order of
// their ids.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "journal/store.h"

struct pg_conn;

namespace journal {

struct query;

constexpr int connect_timeout_s = 5;

// Why connection cannot be used: it does not parse, or it holds a password.
// Empty when it can.
std::string connection_fault(const std::string& connection);

class pg_store : public store {
 public:
  // Connects and migrates: null with the reason in error when it cannot.
  static std::unique_ptr<pg_store> open(const std::string& connection, std::string& error);
  ~pg_store() override;
  pg_store(const pg_store&) = delete;
  pg_store& operator=(const pg_store&) = delete;

  bool add(run_record& r, std::string& error) override;
  std::string place() const override { return place_; }

 protected:
  const dialect& speaks() const override;
  std::optional<std::vector<run_record>> select(const selection& s,
                                                std::string& error) override;

 private:
  explicit pg_store(pg_conn* conn);
  bool migrate(std::string& error);
  std::optional<std::vector<run_record>> runs_of(const query& runs_query, const query& items_query,
                                                 bool whole, std::string& error);
  pg_conn* conn_;
  std::string place_;
};

}  // namespace journal
