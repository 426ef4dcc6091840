#pragma once
#include <chrono>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace app {

// What a player does with the meta pop-ups that stand open: claims the day's reward in the
// daily reward panel and closes it; opens chests in the chest panel while keys last, then
// leaves. Each line says what was done (nothing when no panel was open).
std::vector<std::string> AnswerMetaPanels(engine::World& world);

// Network time for the run: `start` carried on by the world's running time, in place of the
// network (scripted sessions over simulated days).
void SetNetworkTime(engine::World& world, std::chrono::sys_seconds start);

// The stored state of the daily meta (daily rewards, keys, missions), one "key = value" a line.
std::vector<std::string> DailyMetaKeys(engine::World& world);

}  // namespace app
