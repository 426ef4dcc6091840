#pragma once
#include <filesystem>
#include <string>

namespace engine {

// Replaces a file's contents all at once: a temporary file beside it is written, flushed to disk
// and renamed over it, so a crash leaves the old file or the new one, never half of one. The
// folder is made when missing. On failure error says why and the old file stays.
bool WriteFileAtomically(const std::filesystem::path& file, const std::string& data, std::string& error);

// Moves an unreadable file out of the way as <name>.corrupt-<seconds>; returns the new name.
std::filesystem::path SetFileAside(const std::filesystem::path& file);

}  // namespace engine
