// A record of a programming run for the service record's tests: its time,
// radio and port as given, an image, 149 items changed, two failed.
#pragma once

#include <cstdint>
#include <string>

#include "journal/record.h"
#include "journal/sha256.h"

namespace test {

inline journal::run_record sample_run(const std::string& time, int64_t serial, int ident,
                                      const std::string& port) {
  journal::run_record r;
  r.time = time;
  r.user = "tech";
  r.host = "bench";
  r.port = port;
  r.device = "/dev/" + port;
  r.kind = "program";
  r.serial = serial;
  r.ident = ident;
  r.image = {1, 2, 3, 0, 255};
  r.image_sha256 = journal::sha256_hex(r.image);
  r.changed = 149;
  r.failures = {{"53", "TC"}, {"3.02", "Own Group Address 2"}};
  r.verify = "failed";
  r.outcome = "failed";
  return r;
}

}  // namespace test
