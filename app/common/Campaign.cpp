/*
 * Builds the list of levels by walking the numbers of the level settings asset and parsing each
 * level's text file. A level whose file cannot be read or parsed stays in the list with error set,
 * so check error before using file.
 */
#include "app/common/Campaign.h"

#include <algorithm>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Template.h"
#include "engine/core/World.h"
#include "framework/levels/VL_LevelsSettings.h"

namespace app {

std::vector<game::Direction> CampaignLevel::Solution() const {
  return file.solution;
}

std::vector<CampaignLevel> CampaignLevels(engine::World& world) {
  std::vector<CampaignLevel> levels;
  auto* settings = world.Assets().Load<Vorlund::VL_LevelsSettings>("settings/levelsSettings");
  if (!settings) return levels;
  // The bound is inclusive. Numbers without a template are left out, so an entry's index can
  // differ from its number.
  for (int n = 0; n <= settings->LevelCount(); ++n) {
    const engine::Template* level = settings->GetLevel(n);
    if (!level) continue;
    CampaignLevel entry;
    entry.number = n;
    entry.path = level->Path();
    const std::string relative = entry.path + ".level";
    const std::string file = (world.Assets().ContentDir() / relative).string();
    std::string text;
    const bool read = world.Assets().ReadContent(relative, text);
    auto parsed = game::ParseLevelFile(text, file);
    // The failed read is tested first, since a parse error would hide the real cause.
    if (!read)
      entry.error = file + ": cannot be read";
    else if (!parsed.Ok())
      entry.error = parsed.errors.front();
    entry.file = std::move(parsed.level);
    levels.push_back(std::move(entry));
  }
  return levels;
}

// The pointer refers into the caller's vector and dies with it.
const CampaignLevel* LargestLevel(const std::vector<CampaignLevel>& levels) {
  const auto largest = std::max_element(levels.begin(), levels.end(),
                                        [](const CampaignLevel& a, const CampaignLevel& b) { return a.Size() < b.Size(); });
  return largest == levels.end() ? nullptr : &*largest;
}

}  // namespace app
