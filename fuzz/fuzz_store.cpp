// The key-value store: any file loads (keeping what it can), saves, and reloads to the same
// entries; the second save writes exactly the first one's bytes.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "fuzz/FuzzSupport.h"

namespace {

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path dir = fuzz_support::ScratchDir() / "save";
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / engine::KeyValueStore::kFileName;
  std::ofstream(file, std::ios::binary) << std::string(reinterpret_cast<const char*>(data), size);

  engine::Log log;
  log.SetConsole(false);
  engine::KeyValueStore first(log, dir);
  fuzz_support::Check(!first.SavingDisabled(), "a readable file was taken as unreadable");
  fuzz_support::Check(first.Save(), "a loaded store could not be saved");
  const std::string saved = Read(file);
  engine::KeyValueStore second(log, dir);
  fuzz_support::Check(second.Save(), "a reloaded store could not be saved");
  fuzz_support::Check(Read(file) == saved, "a store changed when saved, loaded and saved again:\n" + saved);
  return 0;
}
