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
    for (auto& listener : std::vector(listeners)) listener(payload...);
  }
  void AddListener(std::function<void(const P&...)> listener) { listeners.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners.clear(); }
  size_t Count() const { return responses.size() + listeners.size(); }

  std::vector<Response> responses;
  std::vector<std::function<void(const P&...)>> listeners;
};


}  // namespace engine
