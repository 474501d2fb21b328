// The password hashes the settings may hold: a crypt(3) hash of yescrypt,
// scrypt, bcrypt or SHA-512/SHA-256 crypt, whole, and asking for no more work
// than a start may take (checking a password hashes it once at every start).
// MD5, DES and plain passwords are refused, each with its own reason.
#pragma once

#include <string>

// Why hash cannot be a password hash to check against ("is an MD5 hash, which is
// too weak to keep a password; make a hash with mkpasswd -m sha-512"), or an
// empty text when it can.
std::string password_hash_fault(const std::string& hash);
