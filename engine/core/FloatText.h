#pragma once
#include <string>

namespace engine {

// A float in the fewest digits that read back as the same float, without an exponent below 10^15:
// 5, 10.5, 0.1, 100000 (never 1e+05). "nan" and "inf" for those.
std::string ShortestText(float v);

}  // namespace engine
