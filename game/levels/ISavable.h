#pragma once
#include <string>

namespace game {

// A piece whose state is kept in its level's save record, one character per piece.
class ISavable {
 public:
  virtual ~ISavable() = default;
  virtual std::string GetSaveString() const = 0;
  virtual void LoadSaveString(const std::string& s) = 0;
};

}  // namespace game
