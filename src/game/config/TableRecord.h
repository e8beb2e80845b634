#pragma once
// Common base of the six config record types, and the types that Resolve and TranslateText take.
// Records are decoded once from a TableBuffer and never change afterwards.

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

namespace Trevo::Config {

class TableContainer;

// Containers by their resolve name ("Config.LevelItem", ...); filled by Tables while loading.
using ResolveMap = std::unordered_map<std::string, const TableContainer*>;
// (key, source text) -> translated text.
using TextTranslator = std::function<std::string(const std::string& key, const std::string& text)>;

class TableRecord {
 public:
  virtual ~TableRecord() = default;
  // The record type's constant __ID__.
  virtual int32_t GetTypeId() const = 0;
  // No record refers to another table and none holds localized text: both do nothing. The
  // containers call them on every record (KeyedTable::Resolve, KeyedTable::TranslateText).
  void Resolve(const ResolveMap&) {}
  void TranslateText(const TextTranslator&) {}

 protected:
  TableRecord() = default;
  TableRecord(const TableRecord&) = default;
  TableRecord(TableRecord&&) = default;
  TableRecord& operator=(const TableRecord&) = default;
  TableRecord& operator=(TableRecord&&) = default;
};

// Base of the six keyed containers, so that the resolve map can hold them side by side.
class TableContainer {
 public:
  virtual ~TableContainer() = default;
  // Record type name, as used in error messages ("Level").
  virtual const char* RecordTypeName() const = 0;
  virtual std::size_t Count() const = 0;

 protected:
  TableContainer() = default;
  TableContainer(const TableContainer&) = default;
  TableContainer(TableContainer&&) = default;
  TableContainer& operator=(const TableContainer&) = default;
  TableContainer& operator=(TableContainer&&) = default;
};

}  // namespace Trevo::Config
