#include "engine/grammar/automaton/DfaBuildContext.h"

#include <cstdint>
#include <optional>

#include "engine/base/RegOperations.h"
#include "engine/grammar/model/Grammar.h"
#include "platform/RegistryKey.h"

namespace tarvolex {

namespace {

// A DWORD value of the machine hive read without writing anything: the build
// thread reads the limits on every build and must not touch the machine hive.
// A missing value reads as 0.
int ReadLimitWithoutWriting(const platform::RegistryKey& key, std::u16string_view name) {
  if (!key.IsOpen()) return 0;
  std::optional<platform::RegistryValue> value = key.GetValue(name);
  if (!value) return 0;
  std::vector<std::uint8_t> data = value->DataBytes();
  if (data.size() > 4) return 0;
  std::uint32_t number = 0;
  for (std::size_t i = 0; i < data.size(); ++i) number |= std::uint32_t(data[i]) << (8 * i);
  return static_cast<int>(number);
}

}  // namespace

DfaBuildContext::DfaBuildContext() { m_sortedStates.SetAllowDuplicates(FALSE); }

DfaBuildContext::~DfaBuildContext() = default;

void DfaBuildContext::StopBuild(int statusBit) {
  m_nBuildStatus.fetch_or(statusBit);
  m_bBuildModeAllowed.store(false);
}

int DfaBuildContext::UpdateBuildStatus() {
  if (IsBuildAllowed()) {
    m_nBuildStatus.fetch_or(DFA_BUILD_FINISHED);
  } else if ((m_nBuildStatus.load() & (DFA_BUILD_STATE_LIMIT | DFA_BUILD_KERNEL_LIMIT)) == 0) {
    m_nBuildStatus.fetch_or(DFA_BUILD_STOPPED);
  }
  return m_nBuildStatus.load();
}

void DfaBuildContext::MarkStoppedAfterBuild() {
  // Only the build thread writes the status.
  m_nBuildStatus.fetch_and(~DFA_BUILD_FINISHED);
  m_nBuildStatus.fetch_or(DFA_BUILD_STOPPED);
}

int DfaBuildContext::SetDfaNodeLimits(bool writeBack) {
  int maxNodes = 0;
  int maxKernelItems = 0;
  if (writeBack) {
    // CRegOperations writes a missing value back as 0; it is raised below.
    CRegOperations registry(platform::HKEY_LOCAL_MACHINE, kDfaLimitsKey);
    maxNodes = registry.ReadDword(kMaxDfaNodeCountValue, 0);
    maxKernelItems = registry.ReadDword(kMaxKernelItemsValue, 0);
    if (maxNodes < kMinDfaNodeCount) {
      maxNodes = kMinDfaNodeCount;
      registry.WriteDword(kMaxDfaNodeCountValue, maxNodes);
    }
    if (maxKernelItems < kMinKernelItemsInDfaNode) {
      maxKernelItems = kMinKernelItemsInDfaNode;
      registry.WriteDword(kMaxKernelItemsValue, maxKernelItems);
    }
  } else {
    const platform::RegistryKey key = platform::RegistryKey::Open(platform::HKEY_LOCAL_MACHINE, kDfaLimitsKey);
    maxNodes = ReadLimitWithoutWriting(key, kMaxDfaNodeCountValue);
    maxKernelItems = ReadLimitWithoutWriting(key, kMaxKernelItemsValue);
    if (maxNodes < kMinDfaNodeCount) maxNodes = kMinDfaNodeCount;
    if (maxKernelItems < kMinKernelItemsInDfaNode) maxKernelItems = kMinKernelItemsInDfaNode;
  }
  SetLimits(maxNodes, maxKernelItems);

  int result = 0;
  if (maxNodes > kMinDfaNodeCount) result |= DFA_BUILD_STATE_LIMIT;
  if (maxKernelItems > kMinKernelItemsInDfaNode) result |= DFA_BUILD_KERNEL_LIMIT;
  return result != 0 ? result : DFA_BUILD_FINISHED;
}

void DfaBuildContext::SetLimits(int maxDfaNodeCount, int maxKernelItemsInDfaNode) {
  m_nMaxDfaNodeCount = maxDfaNodeCount;
  m_nMaxKernelItemsInDfaNode = maxKernelItemsInDfaNode;
}

void DfaBuildContext::SetGrammar(Grammar* grammar) {
  m_grammar = grammar;
  m_tokens = grammar != nullptr ? &grammar->GetTokenDeclarations() : nullptr;
  m_nBitmapWidth = m_tokens != nullptr ? static_cast<int>(m_tokens->size()) : 0;
  const std::size_t productions = grammar != nullptr ? grammar->GetProductions().size() : 0;
  m_closureIndex.assign(productions, nullptr);
  m_itemClosureIndex.assign(productions, nullptr);
}

void DfaBuildContext::ClearTables() {
  m_propPairTable.clear();
  m_propPairTable.shrink_to_fit();
}

}  // namespace tarvolex
