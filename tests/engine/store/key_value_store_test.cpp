/*
 * Checks that saved values survive a round trip through a file, and that damaged, unreadable or
 * half-written files lose as little as possible. Most tests write a file into a temporary folder,
 * build a store on it, and look at the values, the log and the files left behind. Loading happens
 * in the constructor, so the file has to be in place before the store is made. A damaged file is
 * renamed with ".corrupt-" in its name, a bad entry is dropped alone, and a file that cannot be
 * read stays put and turns saving off.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <vector>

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
    // Quotes and a line break have to be escaped in the JSON file to come back unchanged.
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
  // The temporary stream closes at the end of this statement, so the shortened text is on disk
  // before the store opens it.
  std::ofstream(file, std::ios::trunc) << text.substr(0, text.size() / 2);

  LogCapture capture(log);
  KeyValueStore store(log, dir.Path());
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_EQ(capture.CountAtLevel(engine::LogLevel::Error), 1);
  EXPECT_TRUE(capture.Contains("set aside"));
  // The damaged file was renamed, not copied, which leaves its name free for the next save.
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
  // The leftover temporary file is passed over without a log line.
  EXPECT_EQ(capture.Lines().size(), 0u);
}

TEST(KeyValueStore, WrongShapesAreRefusedNotTrusted) {
  testing_support::TempDir dir;
  Log log;
  log.SetConsole(false);
  // In order: not an object, another version, an entry of an unknown kind, and an empty file. The
  // constructor has to get through each of them.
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
  // With no folder there is nothing to write, and Save still reports success, so callers need no
  // special case.
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(store.GetInt("x"), 1);
}

// Returns the names of files set aside, in no particular order. The folder must exist, since
// directory_iterator throws otherwise.
std::vector<std::string> AsideFiles(const std::filesystem::path& dir) {
  std::vector<std::string> found;
  for (auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().find(".corrupt-") != std::string::npos) found.push_back(e.path().filename().string());
  return found;
}

TEST(KeyValueStore, ANonFiniteFloatIsRefusedAndTheRestOfTheSaveSurvives) {
  testing_support::TempDir dir;
  Log log;
  log.SetConsole(false);
  LogCapture capture(log);
  {
    KeyValueStore store(log, dir.Path());
    store.SetInt("vl_current_level", 9);
    store.SetFloat("coins", 40);
    // JSON has no way to write infinity or NaN, so they are refused when set, before they can
    // spoil the file for the other entries. The earlier 40 stays.
    store.SetFloat("coins", std::numeric_limits<float>::infinity());
    store.SetFloat("coins", std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(store.GetFloat("coins"), 40);
    // One error for each refused value.
    EXPECT_EQ(capture.CountAtLevel(engine::LogLevel::Error), 2);
    EXPECT_TRUE(store.Save());
  }
  KeyValueStore again(log, dir.Path());
  EXPECT_EQ(again.GetInt("vl_current_level"), 9);
  EXPECT_FLOAT_EQ(again.GetFloat("coins"), 40);
  EXPECT_TRUE(AsideFiles(dir.Path()).empty());
}

TEST(KeyValueStore, AnEntryThatDoesNotParseIsDroppedAloneWithALogLine) {
  testing_support::TempDir dir;
  Log log;
  log.SetConsole(false);
  // 1e39 is above the largest float, about 3.4e38. 4294967297 is 2^32 + 1, which would quietly
  // become 1 if cut to 32 bits, and its negative would become -1.
  const std::pair<const char*, const char*> cases[] = {
      {"float beyond a float", R"({"f": 1e39})"},
      {"int beyond an int", R"({"i": 4294967297})"},
      {"negative int beyond an int", R"({"i": -4294967297})"},
      {"unknown kind", R"({"x": 1})"},
      {"two kinds", R"({"i": 1, "s": "a"})"},
      {"not an object", R"(7)"},
  };
  for (auto& [what, bad] : cases) {
    // The bad entry sits between two good ones, so the checks show that reading goes on after it
    // as well as before it.
    dir.Write(KeyValueStore::kFileName, std::string(R"({"version": 1, "entries": {"level": {"i": 12}, "bad": )") + bad +
                                            R"(, "coins": {"f": 2.5}}})");
    // A new capture for each case keeps a line logged for an earlier one from satisfying the
    // check.
    LogCapture capture(log);
    KeyValueStore store(log, dir.Path());
    EXPECT_FALSE(store.HasKey("bad")) << what;
    EXPECT_EQ(store.GetInt("level"), 12) << what;
    EXPECT_FLOAT_EQ(store.GetFloat("coins"), 2.5f) << what;
    EXPECT_TRUE(capture.Contains("dropped the entry 'bad'")) << what;
    // The file as a whole is well formed, so it is not set aside for one bad entry.
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / KeyValueStore::kFileName)) << what;
  }
  EXPECT_TRUE(AsideFiles(dir.Path()).empty());
}

// A file the game cannot read is not damaged: it stays, and nothing is written over it.
TEST(KeyValueStore, AFileThatCannotBeReadIsLeftAloneAndTheRunDoesNotSave) {
  Log log;
  log.SetConsole(false);
  {
    testing_support::TempDir dir;
    // A folder under the save file's name exists but cannot be read as a file. The folder inside
    // it would reveal any attempt to replace or clear it.
    std::filesystem::create_directories(dir.Path() / KeyValueStore::kFileName / "inside");
    LogCapture capture(log);
    KeyValueStore store(log, dir.Path());
    EXPECT_TRUE(store.SavingDisabled());
    store.SetInt("a", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Save());
    // Each refused save is counted, though the log reports the refusal once.
    EXPECT_EQ(store.SaveFailures(), 2);
    EXPECT_TRUE(capture.Contains("cannot be read"));
    EXPECT_EQ(capture.CountAtLevel(engine::LogLevel::Error), 2);  // the load, and the first refused save
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / KeyValueStore::kFileName / "inside"));
    EXPECT_TRUE(AsideFiles(dir.Path()).empty());
  }
  {
    testing_support::TempDir dir;
    // One byte over the limit. Spaces alone are not valid JSON, so a store that parsed them would
    // treat the file as damaged and rename it; the size has to be judged first.
    const std::string big(KeyValueStore::kMaxFileBytes + 1, ' ');
    dir.Write(KeyValueStore::kFileName, big);
    LogCapture capture(log);
    KeyValueStore store(log, dir.Path());
    EXPECT_TRUE(store.SavingDisabled());
    EXPECT_TRUE(capture.Contains("larger than 16 MB"));
    EXPECT_EQ(std::filesystem::file_size(dir.Path() / KeyValueStore::kFileName), big.size());
  }
}

TEST(KeyValueStore, TwoSetAsidesInOneSecondKeepBothFiles) {
  testing_support::TempDir dir;
  Log log;
  log.SetConsole(false);
  // Building the store moves the damaged file away, so each round starts with the name free. The
  // rounds follow so quickly that a name made from the second alone could clash and overwrite an
  // earlier file.
  for (const char* damaged : {"{first", "{second", "{third"}) {
    dir.Write(KeyValueStore::kFileName, damaged);
    KeyValueStore store(log, dir.Path());
  }
  EXPECT_EQ(AsideFiles(dir.Path()).size(), 3u);
}

TEST(KeyValueStore, ASaveFileThatIsALinkIsWrittenThroughToItsTarget) {
  testing_support::TempDir dir;
  Log log;
  log.SetConsole(false);
  std::filesystem::create_directories(dir.Path() / "real");
  std::filesystem::create_directories(dir.Path() / "save");
  dir.Write("real/settings.json", R"({"version": 1, "entries": {"a": {"i": 1}}})");
  // A relative link target is resolved from the link's own folder, hence the "../". The target's
  // name has to match kFileName, because the last check opens the "real" folder as a store.
  std::filesystem::create_symlink("../real/settings.json", dir.Path() / "save" / KeyValueStore::kFileName);
  {
    KeyValueStore store(log, dir.Path() / "save");
    EXPECT_EQ(store.GetInt("a"), 1);
    store.SetInt("a", 2);
    EXPECT_TRUE(store.Save());
  }
  // Renaming a new file onto the link's path would replace the link itself and leave the target
  // with the old value of 1.
  EXPECT_TRUE(std::filesystem::is_symlink(dir.Path() / "save" / KeyValueStore::kFileName));
  EXPECT_EQ(KeyValueStore(log, dir.Path() / "real").GetInt("a"), 2);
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
  // Nothing changed since the last save, yet this one is written and reported too.
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(saved, 2);

  // A save folder that is a plain file cannot be written.
  dir.Write("blocked", "");
  // No file can be created beneath a path that is itself a plain file. This store shares the
  // counter, so a wrong report would raise it to 3.
  KeyValueStore blocked(log, dir.Path() / "blocked");
  blocked.SetOnSaved([&] { ++saved; });
  blocked.SetInt("x", 1);
  EXPECT_FALSE(blocked.Save());
  EXPECT_EQ(saved, 2);
}

}  // namespace key_value_store_test
