// Programmer errors that used to pass silently stop a development build with the file, the line
// and what was wrong.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "support/Asserts.h"
#include "support/TestWorld.h"

namespace assert_test {

using testing_support::AssertionFired;
using testing_support::AssertsThrow;

// The message of the assertion that f fires, or "" when none fires.
template <class F>
std::string Fired(F&& f) {
  // Lives for the whole call, so an assertion fired inside f arrives as an exception that the
  // catch turns into text.
  AssertsThrow asserts;
  try {
    f();
  } catch (const AssertionFired& e) {
    return e.what();
  }
  return "";
}

TEST(Asserts, NameTheFileLineAndBrokenContract) {
  // Without checks the misuses in the table would really run, such as dereferencing an empty
  // handle, so the test must leave before them.
  if (!AssertsThrow::kChecked) GTEST_SKIP() << "assertions are compiled away in this build";
  engine::World world(testing_support::QuietConfig());
  engine::Handle<engine::Object> empty;
  engine::Handle<engine::Object> expired(world.CreateObject("gone"));
  // Destroying at once leaves the handle expired without a step of the world.
  world.DestroyImmediate(expired.Get());
  // The misuses are stored as callables that run only when the loop passes them to Fired. They
  // capture by reference, so the world and both handles must outlive the table.
  const struct {
    const char* name;
    std::function<void()> misuse;
    const char* where;
    const char* says;
  } cases[] = {
      {"empty handle", [&] { (void)*empty; }, "Handle.h", "dereferencing an empty or expired handle"},
      {"expired handle", [&] { (void)expired->Name(); }, "Handle.h", "member access through an empty"},
      {"touch past the end", [&] { (void)world.GetInput().GetTouch(world.GetInput().TouchCount()); }, "Input.h",
       "Input::GetTouch"},
      {"negative touch", [&] { (void)world.GetInput().GetTouch(-1); }, "Input.h", "Input::GetTouch"},
      {"scene past the end", [&] { (void)world.SceneAt(world.SceneCount()); }, "World.h", "World::SceneAt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string message = Fired(c.misuse);
    // When nothing fires the message is empty, so these searches fail and the silent case is
    // reported under its trace name.
    EXPECT_NE(message.find(c.where), std::string::npos) << message;
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
    EXPECT_NE(message.find(".h:"), std::string::npos) << "names the line: " << message;
  }
}

TEST(Asserts, KeepQuietForSoundUse) {
  engine::World world(testing_support::QuietConfig());
  engine::Handle<engine::Object> live(world.CreateObject("here"));
  EXPECT_EQ(Fired([&] {
              EXPECT_EQ(live->Name(), "here");
              EXPECT_EQ(&*live, live.Get());
              // The last valid index is one below the count; the guard keeps a world without
              // scenes from asking for index -1.
              if (world.SceneCount() > 0) (void)world.SceneAt(world.SceneCount() - 1);
            }),
            "");
}

}  // namespace assert_test
