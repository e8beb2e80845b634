#pragma once
// Errors raised while decoding and looking up config tables. Every message names what failed
// (record type, id, byte offset) so that a log line alone is enough to find the bad data.

#include <stdexcept>
#include <string>

namespace Trevo::Config {

// Base of every config-table error.
class TableException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A read needed more bytes than the table file has left (truncated or corrupt file).
class SerializationException : public TableException {
 public:
  using TableException::TableException;
};

// Two records of one table carry the same Id.
class DuplicateKeyException : public TableException {
 public:
  using TableException::TableException;
};

// Get() / operator[] with an Id that no record has.
class MissingKeyException : public TableException {
 public:
  using TableException::TableException;
};

}  // namespace Trevo::Config
