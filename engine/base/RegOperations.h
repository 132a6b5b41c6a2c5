// CRegOperations: one open key of the registry store with typed reads that
// answer a missing value with the caller's default and write that default back.
#pragma once

#include "platform/RegistryKey.h"

#include <string>
#include <string_view>

namespace tarvolex {

// The engine carries the DWORD part only (its automaton limits live in the
// machine hive); the environment's settings use the same class.
// The key is owned and closed by the destructor. When it can be created or
// opened with write access the object is writable; otherwise it is opened for
// reading; when even that fails the object holds no key, every read returns
// its default and every write does nothing.
class CRegOperations {
 public:
  CRegOperations(platform::RegistryHive rootKey, std::u16string_view subKey);
  CRegOperations(const CRegOperations&) = delete;
  CRegOperations& operator=(const CRegOperations&) = delete;
  virtual ~CRegOperations();

  // Reads the first 4 bytes of the value whatever its type (shorter data is
  // zero-extended). A missing value or one longer than 4 bytes yields the
  // default, which is then written in its place.
  int ReadDword(std::u16string_view name, int defaultValue);
  // Writes a DWORD value; false when there is no writable key or the write failed.
  bool WriteDword(std::u16string_view name, int value);
  // Why the last operation of this object that failed did so; empty when none failed.
  std::u16string GetLastErrorText() const;

 private:
  void Remember(const platform::RegistryStatus& status);

  bool m_bWritable = false;
  platform::RegistryKey m_key;
  std::u16string m_lastErrorText;
};

}  // namespace tarvolex
