#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/input/Input.h"

namespace testing_support {

inline engine::WorldConfig QuietConfig() {
  engine::WorldConfig config;
  config.consoleLog = false;
  // Tests never reach outside this machine: network time goes to a closed local port.
  config.settings["internetTime.endpoint"] = "http://127.0.0.1:1/";
  return config;
}

// A folder under the system's temporary folder, removed with the fixture.
class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("squad-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& Path() const { return path_; }
  void Write(const std::string& relative, const std::string& text) const {
    const auto file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
