#pragma once
#include <filesystem>
#include <string>

namespace engine {

// A fingerprint of a content folder: 16 hex digits over every file's relative path and bytes,
// in path order. Any change to the content changes it; empty when the folder cannot be read.
std::string ContentVersion(const std::filesystem::path& folder);

}  // namespace engine
