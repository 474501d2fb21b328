// Where the service record's runs are kept: one interface that each kind of
// store serves, so that a record is added, listed and walked alike in the
// embedded SQLite database (journal/service_record.h, the default) and in a
// PostgreSQL database that the benches of a workshop share (journal/pg_store.h).
//
// Every store keeps the same tables, made from one column table
// (journal/record_columns.h) and brought up to date by the same migrations, and
// chains its records: each holds the SHA-256 of its content and of the record
// before it (journal/chain.h).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "journal/record.h"

namespace journal {

struct dialect;
struct selection;

class store {
 public:
  virtual ~store() = default;
  // Adds the record whole or not at all, chained to the record before it, and
  // gives it its id and its link: false with the reason in error.
  virtual bool add(run_record& r, std::string& error) = 0;
  // The records the filter takes, newest first, without their images; none with
  // the reason in error when the store cannot be read.
  std::optional<std::vector<run_record>> history(const history_filter& f, std::string& error);
  // The record with its image; none when there is no such record (error empty)
  // or it cannot be read (error says why).
  std::optional<run_record> find(int64_t id, std::string& error);
  // At most limit whole records whose ids follow after, oldest first.
  std::optional<std::vector<run_record>> records_after(int64_t after, int limit,
                                                       std::string& error);
  // The store as messages name it: the database's path, or its connection
  // without a password.
  virtual std::string place() const = 0;

  // The radios other than serial that the record says hold the number n: the
  // newest run on each whose newest run with a known number gives it n, newest
  // first, without images; none with the reason in error.
  std::optional<std::vector<run_record>> number_holders(const fleet_ident& n, int64_t serial,
                                                        std::string& error);
  // The radios whose newest programming run that ended ok came from a template
  // named name, in the order of their serial numbers.
  std::optional<std::vector<template_radio>> template_radios(const std::string& name,
                                                             std::string& error);

 protected:
  // The runs a selection (journal/schema.h) takes, in the store's dialect.
  virtual const dialect& speaks() const = 0;
  virtual std::optional<std::vector<run_record>> select(const selection& s,
                                                        std::string& error) = 0;
};

// Where the settings keep the record: a PostgreSQL connection when url is set,
// else the SQLite database at path; the spool is beside path either way.
struct store_place {
  std::string path;
  std::string url;
};

// Opens the store of place, migrating its schema: null with the reason in error
// when it cannot.
std::unique_ptr<store> open_store(const store_place& place, std::string& error);

// Moves the records waiting in the spool beside the database at path into db,
// oldest first, each whole and gone from the spool once it is there: the number
// moved, 0 when there is no spool, or -1 with the reason in error (the records not
// moved wait on).
int add_spooled(store& db, const std::string& path, std::string& error);

}  // namespace journal
