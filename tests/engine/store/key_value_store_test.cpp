#include <gtest/gtest.h>

#include <fstream>

#include "engine/store/KeyValueStore.h"
#include "support/TestWorld.h"

namespace key_value_store_test {

using engine::KeyValueStore;
using engine::Log;
using engine::LogCapture;

TEST(KeyValueStore, RoundTripsEveryKindThroughTheFile) {
  testing_support::TempDir dir;
  Log log;
  log.SetConsole(false);
  {
    KeyValueStore store(log, dir.Path());
    store.SetInt("vl_current_level", 7);
    store.SetFloat("VL_currency_Coins", 12.5f);
    store.SetString("EnergyTimer", "12/23/2026 13:00:00");
    store.SetString("quote", "a \"quoted\" line\nand more");
    EXPECT_TRUE(store.Save());
  }
  KeyValueStore again(log, dir.Path());
  EXPECT_EQ(again.GetInt("vl_current_level"), 7);
  EXPECT_FLOAT_EQ(again.GetFloat("VL_currency_Coins"), 12.5f);
  EXPECT_EQ(again.GetString("EnergyTimer"), "12/23/2026 13:00:00");
  EXPECT_EQ(again.GetString("quote"), "a \"quoted\" line\nand more");
  EXPECT_FALSE(again.HasKey("missing"));
  EXPECT_EQ(again.GetInt("missing", 4), 4);
  // A key read as another kind gives the default.
  EXPECT_EQ(again.GetInt("EnergyTimer", -1), -1);
  again.DeleteKey("quote");
  EXPECT_FALSE(again.HasKey("quote"));
}

TEST(KeyValueStore, AFileCutOffMidWriteIsSetAsideAndTheStoreStartsEmpty) {
  testing_support::TempDir dir;
  Log log;
  log.SetConsole(false);
  {
    KeyValueStore store(log, dir.Path());
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.Save();
  }
  const auto file = dir.Path() / KeyValueStore::kFileName;
  std::string text;
  {
    std::ifstream in(file);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::ofstream(file, std::ios::trunc) << text.substr(0, text.size() / 2);

  LogCapture capture(log);
  KeyValueStore store(log, dir.Path());
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_EQ(capture.CountAtLevel(engine::LogLevel::Error), 1);
  EXPECT_TRUE(capture.Contains("set aside"));
  EXPECT_FALSE(std::filesystem::exists(file));
  bool asideFound = false;
  for (auto& e : std::filesystem::directory_iterator(dir.Path()))
    asideFound |= e.path().filename().string().find(".corrupt-") != std::string::npos;
  EXPECT_TRUE(asideFound);
  // The store keeps working and saves over the damaged state.
  store.SetInt("a", 3);
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(KeyValueStore(log, dir.Path()).GetInt("a"), 3);
}

TEST(KeyValueStore, ACrashBeforeTheRenameLeavesThePreviousState) {
  testing_support::TempDir dir;
  Log log;
  log.SetConsole(false);
  {
    KeyValueStore store(log, dir.Path());
    store.SetInt("level", 4);
    store.Save();
  }
  // A save that died while writing its temporary file leaves only that file behind.
  std::ofstream(dir.Path() / (std::string(KeyValueStore::kFileName) + ".tmp")) << "{\"version\": 1, \"entr";
  LogCapture capture(log);
  KeyValueStore store(log, dir.Path());
  EXPECT_EQ(store.GetInt("level"), 4);
  EXPECT_EQ(capture.Lines().size(), 0u);
}

TEST(KeyValueStore, WrongShapesAreRefusedNotTrusted) {
  testing_support::TempDir dir;
  Log log;
  log.SetConsole(false);
  for (const char* bad : {"[]", "{\"version\": 2, \"entries\": {}}", "{\"version\": 1, \"entries\": {\"k\": {\"x\": 1}}}", ""}) {
    dir.Write(KeyValueStore::kFileName, bad);
    KeyValueStore store(log, dir.Path());
    EXPECT_FALSE(store.HasKey("k")) << bad;
  }
}

TEST(KeyValueStore, MemoryOnlyWithoutAFolder) {
  Log log;
  KeyValueStore store(log, {});
  store.SetInt("x", 1);
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(store.GetInt("x"), 1);
}

// The platform hears of each written file, and of no save that failed.
TEST(KeyValueStore, OnSavedIsCalledAfterEachWrittenSaveOnly) {
  testing_support::TempDir dir;
  Log log;
  log.SetConsole(false);
  KeyValueStore store(log, dir.Path());
  int saved = 0;
  store.SetOnSaved([&] { ++saved; });
  store.SetInt("x", 1);
  EXPECT_TRUE(store.Save());
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(saved, 2);

  // A save folder that is a plain file cannot be written.
  dir.Write("blocked", "");
  KeyValueStore blocked(log, dir.Path() / "blocked");
  blocked.SetOnSaved([&] { ++saved; });
  blocked.SetInt("x", 1);
  EXPECT_FALSE(blocked.Save());
  EXPECT_EQ(saved, 2);
}

}  // namespace key_value_store_test
