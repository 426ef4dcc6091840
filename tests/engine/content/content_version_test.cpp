/*
 * Checks that the version text computed from a content directory is repeatable, changes with an
 * edited or added file, and is empty for a directory that does not exist.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/content/ContentVersion.h"
#include "support/TestWorld.h"

namespace content_version_test {

TEST(ContentVersion, ChangesWithAnyFileAndOnlyThen) {
  testing_support::TempDir dir;
  dir.Write("a.json", "{}");
  dir.Write("levels/1-01.level", "board:\n");
  const std::string first = engine::ContentVersion(dir.Path());
  EXPECT_EQ(first.size(), 16u);
  EXPECT_EQ(engine::ContentVersion(dir.Path()), first);
  dir.Write("levels/1-01.level", "board:\n ");
  const std::string edited = engine::ContentVersion(dir.Path());
  EXPECT_NE(edited, first);
  // An added file with no bytes must still change the version.
  dir.Write("levels/1-02.level", "");
  EXPECT_NE(engine::ContentVersion(dir.Path()), edited);
  EXPECT_EQ(engine::ContentVersion(dir.Path() / "missing"), "");
}

}  // namespace content_version_test
