/*
 * Loads, runs and copies the responses of a list. Loading checks each JSON entry, finds its target
 * and method and parses the arguments; an entry that fails one of these steps records an error and
 * is left out while the rest still load. Invoking then only follows the stored target and method,
 * and copying redirects references into a cloned hierarchy.
 */
#include "engine/reflect/ResponseList.h"

#include "engine/reflect/Codec.h"
#include "engine/reflect/TypeRegistry.h"

#include "engine/core/World.h"

namespace engine {

void InvokeResponse(const Response& r, const Value* payload) {
  Reflectable* target = r.target.Get();
  if (!target || !r.method) return;
  if (r.dynamic) {
    r.method->invoke(*target, payload);
  } else {
    // For loaded entries args holds exactly method->arity values, so invoke can index up to that
    // count.
    r.method->invoke(*target, r.args.data());
  }
}

void LoadResponses(std::vector<Response>& out, const Json& j, LoadContext& c, size_t payloadCount) {
  out.clear();
  if (j.is_null()) return;
  if (!j.is_array()) {
    c.Error("expected an array of responses");
    return;
  }
  const TypeRegistry& types = c.GetWorld().Types();
  for (size_t i = 0; i < j.size(); ++i) {
    LoadContext::Scope scope(c, i);
    const Json& e = j[i];
    if (!e.is_object() || !e.contains("target") || !e.contains("call") || !e["target"].is_string() ||
        !e["call"].is_string()) {
      c.Error("a response needs \"target\" and \"call\" strings");
      continue;
    }
    for (auto it = e.begin(); it != e.end(); ++it)
      if (it.key() != "target" && it.key() != "call" && it.key() != "args" && it.key() != "dynamic") {
        // The scope puts the unknown key into the error's path; the entry itself is still loaded.
        LoadContext::Scope key(c, it.key());
        c.Error("unknown field '" + it.key() + "'");
      }
    const std::string target = e["target"].get<std::string>();
    const std::string call = e["call"].get<std::string>();
    Response r;
    // value() would throw on a "dynamic" that is not a boolean.
    if (e.contains("dynamic") && !e["dynamic"].is_boolean()) {
      LoadContext::Scope key(c, "dynamic");
      c.Error(std::string("expected a boolean, found ") + JsonTypeName(e["dynamic"]));
    }
    r.dynamic = e.contains("dynamic") && e["dynamic"].is_boolean() && e["dynamic"].get<bool>();
    const Json args = e.value("args", Json::array());
    // Methods may be overloaded by argument count: ["Open"] looks for arity 1, and a dynamic call
    // also for 1, the payload. If no overload fits, a match by name alone is taken, so that the
    // checks below can report the wrong count instead of an unknown operation.
    const size_t arity = r.dynamic ? 1 : (args.is_array() ? args.size() : 0);
    auto find = [&](const Reflectable& on) -> const MethodInfo* {
      const ClassInfo* ci = types.ClassOf(on);
      if (!ci) return nullptr;
      const MethodInfo* m = ci->FindMethod(call, arity);
      return m ? m : ci->FindMethod(call);
    };
    Reflectable* found = nullptr;
    {
      LoadContext::Scope key(c, "target");
      if (!target.empty() && target[0] == '/')
        found = c.Resolve(target, [](Object& o) -> Reflectable* { return &o; });
      else
        found = c.LoadAsset(target);
    }
    if (!found) continue;
    const MethodInfo* method = find(*found);
    // An object target means the object or the first of its components that has the operation.
    if (auto* o = dynamic_cast<Object*>(found); o && !method)
      for (size_t k = 0; k < o->ComponentCount() && !method; ++k)
        if ((method = find(*o->ComponentAt(k)))) found = o->ComponentAt(k);
    LoadContext::Scope key(c, "call");
    if (!method) {
      c.Error("'" + target + "' has no operation '" + call + "'");
      continue;
    }
    if (r.dynamic) {
      if (payloadCount == 0 || method->arity != 1) {
        c.Error("'" + call + "' cannot take the payload" +
                (payloadCount == 0 ? std::string(": this list has none") : std::string()));
        continue;
      }
    } else {
      if (!args.is_array() || args.size() != method->arity) {
        c.Error("'" + call + "' takes " + std::to_string(method->arity) + " argument(s)");
        continue;
      }
      bool ok = true;
      r.args.resize(args.size());
      for (size_t a = 0; a < args.size(); ++a) {
        LoadContext::Scope argScope(c, a);
        // parseArg stands left of && so that it runs even after an earlier argument failed, and
        // each argument can report its own error.
        ok = method->parseArg(a, args[a], c, r.args[a]) && ok;
      }
      if (!ok) continue;
    }
    r.target = found;
    // This points into the registry's method list, so a class must not gain methods once responses
    // are loaded.
    r.method = method;
    out.push_back(std::move(r));
  }
}

// d is emptied before s is read, so they must be different lists.
void CopyResponses(std::vector<Response>& d, const std::vector<Response>& s, CloneContext& c) {
  d.clear();
  d.reserve(s.size());
  for (auto& r : s) {
    Response copy = r;
    copy.target = c.Remap(r.target.Get());
    // Arguments can refer to objects in the hierarchy as well; Remap leaves a reference to
    // anything outside it unchanged.
    for (auto& a : copy.args)
      if (auto* h = std::get_if<Handle<Reflectable>>(&a)) *h = c.Remap(h->Get());
    d.push_back(std::move(copy));
  }
}

}  // namespace engine
