// Shared by the settings and recent-list tests: a private registry, home and
// configuration folder per test, and raw access to stored values.
#pragma once

#include <stdlib.h>

#include <QString>

#include <optional>
#include <string>

#include "engine/base/RegOperations.h"
#include "platform/testing/TempFolderTest.h"

namespace tarvolex::ide::testing {

// TempFolderTest moves the registry; HOME and XDG_CONFIG_HOME follow, so the
// documents folder and every user file stay inside the test's folder.
class RegistryTest : public tarvolex::testing::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    Pin("HOME", "home", savedHome_);
    Pin("XDG_CONFIG_HOME", "config", savedConfig_);
  }
  void TearDown() override {
    Restore("HOME", savedHome_);
    Restore("XDG_CONFIG_HOME", savedConfig_);
    TempFolderTest::TearDown();
  }

  QString QPath(const char* name) const { return QString::fromStdString(Path(name)); }

 private:
  void Pin(const char* variable, const char* folder, std::optional<std::string>& saved) {
    if (const char* old = std::getenv(variable)) saved = old;
    std::filesystem::create_directories(folder_ / folder);
    setenv(variable, Path(folder).c_str(), 1);
  }
  static void Restore(const char* variable, const std::optional<std::string>& saved) {
    if (saved) {
      setenv(variable, saved->c_str(), 1);
    } else {
      unsetenv(variable);
    }
  }

  std::optional<std::string> savedHome_;
  std::optional<std::string> savedConfig_;
};

// The raw value calls, to plant and inspect values as another program would.
class RawKey : public CRegOperations {
 public:
  using CRegOperations::CRegOperations;
  using CRegOperations::QueryValue;
  using CRegOperations::RemoveValue;
  using CRegOperations::SetValue;

  std::optional<std::u16string> Text(std::u16string_view name) const {
    std::optional<platform::RegistryValue> value = QueryValue(name);
    if (!value || value->type != platform::RegistryValueType::String) return std::nullopt;
    return value->text;
  }
  void PutText(std::u16string_view name, std::u16string_view text) {
    SetValue({std::u16string(name), platform::RegistryValueType::String, std::u16string(text), 0, {}});
  }
  void PutDword(std::u16string_view name, std::uint32_t number) {
    SetValue({std::u16string(name), platform::RegistryValueType::Dword, {}, number, {}});
  }
  void PutBinary(std::u16string_view name, std::vector<std::uint8_t> bytes) {
    SetValue({std::u16string(name), platform::RegistryValueType::Binary, {}, 0, std::move(bytes)});
  }
};

}  // namespace tarvolex::ide::testing
