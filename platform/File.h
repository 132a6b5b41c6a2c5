// Whole-file reading and atomic saving with POSIX I/O; failures come back as false plus
// the system's message, never as exceptions.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tarvolex::platform {

// System messages handed to callers are cut to this many bytes.
inline constexpr std::size_t kMaxErrorTextLength = 1023;

// The system's message for an errno value (strerror), cut to kMaxErrorTextLength bytes
// without splitting a UTF-8 sequence.
std::string SystemErrorText(int errorNumber);

// Reads the whole file, looping over short reads until end of file. Fails with the
// system's message when the file cannot be opened, its size cannot be taken, it is
// larger than maxSize bytes, or a read fails. A zero-length file gives no bytes and true.
bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& bytes, std::string& errorText,
                   std::size_t maxSize = 0x7FFFFFFF);

// Replaces the file's content: the bytes go into a new file in the same folder, which is
// flushed to disk and then renamed over the path, so a failure at any step leaves the old
// content as it was. A symbolic link is followed and its target replaced; an existing
// file keeps its permissions; a new one gets 0666 less the umask. An existing file that
// may not be written is refused (EACCES) rather than replaced. On failure errorNumber,
// when given, receives the errno value behind errorText.
bool WriteFileAtomically(const std::string& path, const void* data, std::size_t size, std::string& errorText,
                         int* errorNumber = nullptr);

}  // namespace tarvolex::platform
