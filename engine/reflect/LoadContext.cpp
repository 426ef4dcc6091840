/*
 * Ties each load problem to its file and to the JSON path of the scopes open at that moment, and
 * turns a failed reference or asset load into a recorded error and a null result.
 */
#include "engine/reflect/LoadContext.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

std::string LoadContext::Path() const {
  std::string out;
  for (auto& p : path_) out += "/" + p;
  return out.empty() ? "/" : out;
}

void LoadContext::Error(std::string_view message) {
  errors_.push_back(file_ + ": " + Path() + ": " + std::string(message));
}

// Leaves errors_ alone, so a warning does not raise ErrorCount.
void LoadContext::Warning(std::string_view message) {
  std::string line = file_ + ": " + Path() + ": " + std::string(message);
  world_.GetLog().Warning(line);
  if (warnings_) warnings_->push_back(std::move(line));
}

Reflectable* LoadContext::Resolve(std::string_view path, const Picker& pick) {
  if (!resolver_) {
    Error("reference '" + std::string(path) + "' has no document to point into");
    return nullptr;
  }
  std::string error;
  Reflectable* found = resolver_(path, pick, error);
  // A resolver may return null without giving a reason; the general text then keeps the message
  // from being blank.
  if (!found) Error(error.empty() ? "broken reference '" + std::string(path) + "'" : error);
  return found;
}

Asset* LoadContext::LoadAsset(std::string_view path) {
  std::string error;
  Asset* asset = loadAsset_ ? loadAsset_(std::string(path), error) : nullptr;
  if (!loadAsset_) error = "asset '" + std::string(path) + "' cannot be loaded here";
  if (!asset) Error(error);
  return asset;
}

}  // namespace engine
