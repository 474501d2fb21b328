// The crypt(3) methods the settings take for a password, and the bounds on the
// work each may ask for.
#include "shell/password_hash.h"

#include <crypt.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

// Checking a password hashes it once, at every start, so the work a hash asks
// for is bounded: each bound lies far above what mkpasswd and openssl make by
// default (5000 SHA rounds, bcrypt cost 5 to 10, yescrypt and scrypt at 16 to 64 MiB).
constexpr unsigned long max_sha_rounds = 1'000'000;
constexpr unsigned long max_bcrypt_cost = 14;
constexpr unsigned long max_memory_mib = 1024;

// The value of a character of crypt's base-64 alphabet, or -1.
int base64_digit(char c) {
  static const char alphabet[] = "./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  const char* at = c ? std::strchr(alphabet, c) : nullptr;
  return at ? static_cast<int>(at - alphabet) : -1;
}

// The digits at the start of text as a number, saturated well above any bound;
// text points past them afterwards. -1 when there is no digit.
long long leading_number(const char*& text) {
  if (!std::isdigit(static_cast<unsigned char>(*text))) return -1;
  long long n = 0;
  for (; std::isdigit(static_cast<unsigned char>(*text)); ++text)
    n = std::min(n * 10 + (*text - '0'), 1LL << 40);
  return n;
}

// "asks for 2048 MiB, more than the 1024 MiB this program allows"
std::string too_costly(const char* before, long long asked, const char* after,
                       unsigned long bound) {
  return "asks for " + (before + std::to_string(asked)) + after + ", more than the " +
         std::to_string(bound) + after + " this program allows";
}

// Each fn gets the hash after its method's prefix and returns why its cost is
// refused, or an empty text.
std::string sha_cost(const char* rest) {
  if (std::strncmp(rest, "rounds=", 7) != 0) return {};  // the default 5000
  rest += 7;
  const long long rounds = leading_number(rest);
  if (rounds < 0 || static_cast<unsigned long long>(rounds) <= max_sha_rounds) return {};
  return too_costly("", rounds, " rounds", max_sha_rounds);
}

std::string bcrypt_cost(const char* rest) {
  const long long cost = leading_number(rest);
  if (cost < 0 || static_cast<unsigned long long>(cost) <= max_bcrypt_cost) return {};
  return too_costly("cost ", cost, "", max_bcrypt_cost);
}

// yescrypt and scrypt need 128 * N * r bytes (times p for scrypt's rounds).
std::string memory_cost(int n_log2, long long r, long long p) {
  if (n_log2 < 0 || r < 0 || p < 0) return {};  // malformed: the hash check refuses it
  const long double mib = std::ldexp(128.0L * r * p, n_log2) / (1024.0L * 1024.0L);
  if (mib <= max_memory_mib) return {};
  return too_costly("", static_cast<long long>(std::min(mib, 1e15L)), " MiB", max_memory_mib);
}

std::string yescrypt_cost(const char* rest) {
  // The flavour, log2(N) - 1 and r - 1, one character each, as mkpasswd writes them.
  if (rest[0] != 'j' || !rest[1] || !rest[2]) return {};
  if (rest[3] != '$') return "has yescrypt parameters that this program does not take";
  const int n = base64_digit(rest[1]), r = base64_digit(rest[2]);
  return memory_cost(n < 0 ? -1 : n + 1, r < 0 ? -1 : r + 1, 1);
}

// A number of base-64 digits, least significant first.
long long base64_number(const char* text, int digits) {
  long long v = 0;
  for (int i = 0; i < digits; ++i) {
    const int d = base64_digit(text[i]);
    if (d < 0) return -1;
    v |= static_cast<long long>(d) << (6 * i);
  }
  return v;
}

std::string scrypt_cost(const char* rest) {
  if (std::strlen(rest) < 11) return {};
  return memory_cost(base64_digit(rest[0]), base64_number(rest + 1, 5), base64_number(rest + 6, 5));
}

// The crypt(3) methods taken, by prefix.
struct Method {
  const char* prefix;
  std::string (*cost)(const char* rest);
};
const Method methods[] = {
    {"$y$", yescrypt_cost}, {"$gy$", yescrypt_cost}, {"$7$", scrypt_cost}, {"$2b$", bcrypt_cost},
    {"$2a$", bcrypt_cost},  {"$2y$", bcrypt_cost},   {"$6$", sha_cost},    {"$5$", sha_cost},
};
const char make_one[] = "; make a hash with mkpasswd -m sha-512";

// Why a hash of no method above is refused.
std::string refused_method(const std::string& hash) {
  const bool des = hash.size() == 13 && std::all_of(hash.begin(), hash.end(),
                                                    [](char c) { return base64_digit(c) >= 0; });
  if (hash.rfind("$1$", 0) == 0)
    return std::string("is an MD5 hash, which is too weak to keep a password") + make_one;
  if (des || (hash.size() == 20 && hash[0] == '_'))
    return std::string("is a DES hash, which is too weak and keeps only 8 characters") + make_one;
  if (hash[0] == '$')
    return std::string("is not a crypt(3) password hash this program takes") + make_one;
  return std::string("is a plain password, not a hash") + make_one;
}

}  // namespace

std::string password_hash_fault(const std::string& hash) {
  const Method* method = nullptr;
  for (const Method& m : methods)
    if (hash.rfind(m.prefix, 0) == 0) method = &m;
  if (!method) return refused_method(hash);
  const std::string cost = method->cost(hash.c_str() + std::strlen(method->prefix));
  if (!cost.empty()) return cost;
  // Hashing any text with it must give a hash of the same method, salt and
  // length; otherwise no password could ever match.
  auto scratch = std::make_unique<crypt_data>();
  const char* out = crypt_rn("", hash.c_str(), scratch.get(), sizeof *scratch);
  if (!out || *out == '*') return "is not a crypt(3) password hash";
  size_t setting = hash.rfind('$') + 1;
  bool whole = std::strlen(out) == hash.size() && hash.compare(0, setting, out, setting) == 0;
  return whole ? std::string() : "is cut short or damaged";
}
