#pragma once
// A response list: operations bound in the authored data, called with stored arguments or with
// the payload of the call ("dynamic"). Authored as
//   [{"target": "/Door:Animator", "call": "SetTrigger", "args": ["Open"]},
//    {"target": "channels/onOpened", "call": "Raise"},
//    {"target": "/Counter", "call": "SetValue", "dynamic": true}]
// Code can add listeners too; they are not copied when the owner is cloned.
#include <functional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/reflect/Value.h"

namespace engine {

class CloneContext;
class LoadContext;
struct MethodInfo;

struct Response {
  Handle<Reflectable> target;
  const MethodInfo* method = nullptr;
  std::vector<Value> args;
  bool dynamic = false;
};

void InvokeResponse(const Response& response, const Value* payload);
void LoadResponses(std::vector<Response>& out, const nlohmann::json& j, LoadContext& c, size_t payloadCount);
void CopyResponses(std::vector<Response>& d, const std::vector<Response>& s, CloneContext& c);

template <class... P>
class ResponseList {
  static_assert(sizeof...(P) <= 1, "a response list carries at most one payload");

 public:
  void Invoke(const P&... payload) const {
    if constexpr (sizeof...(P) == 0) {
      for (auto& r : responses) InvokeResponse(r, nullptr);
    } else {
      const Value value = ToValue(payload...);
      for (auto& r : responses) InvokeResponse(r, &value);
    }
    if (listeners.empty()) return;
    // Listeners removed by an earlier listener of the same invoke are not called.
    const auto snapshot = listeners;
    for (auto& [id, listener] : snapshot)
      if (HasListener(id)) listener(payload...);
  }
  // Returns an id for RemoveListener.
  int AddListener(std::function<void(const P&...)> listener) {
    listeners.emplace_back(nextId_, std::move(listener));
    return nextId_++;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
  }
  bool HasListener(int id) const {
    for (auto& entry : listeners)
      if (entry.first == id) return true;
    return false;
  }
  void RemoveAllListeners() { listeners.clear(); }
  size_t Count() const { return responses.size() + listeners.size(); }

  std::vector<Response> responses;
  std::vector<std::pair<int, std::function<void(const P&...)>>> listeners;

 private:
  int nextId_ = 1;
};


}  // namespace engine
