#pragma once
#include <filesystem>
#include <string>

namespace engine {

// Replaces a file's contents all at once: a temporary file beside it (beside a link's target, so
// the link stays) is written, flushed to disk and renamed over it, so a crash leaves the old file
// or the new one, never half of one. The folder is made when missing. On failure error says why
// ("could not be written to ...", "could not replace ...") and the old file stays.
bool WriteFileAtomically(const std::filesystem::path& file, const std::string& data, std::string& error);

// A free name beside file for setting it aside: <name>.corrupt-<seconds>, then -2, -3, ...
std::filesystem::path AsideName(const std::filesystem::path& file);
// Moves an unreadable file out of the way under AsideName; returns the new name.
std::filesystem::path SetFileAside(const std::filesystem::path& file);

}  // namespace engine
