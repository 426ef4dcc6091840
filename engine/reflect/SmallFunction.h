#pragma once
// A callable of a fixed signature holding a small, trivially copyable functor in place (a lambda
// that captures member pointers or plain values). The registry keeps thousands of these, one per
// field and operation of every registered class; std::function would make each of them a dozen
// template functions to compile, this makes one.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature>
class SmallFunction;

template <class R, class... A>
class SmallFunction<R(A...)> {
 public:
  SmallFunction() = default;
  SmallFunction(std::nullptr_t) {}
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, SmallFunction> &&
                                              std::is_invocable_r_v<R, const F&, A...>>>
  SmallFunction(F f) : call_(&Call<F>) {
    static_assert(std::is_trivially_copyable_v<F> && sizeof(F) <= kCapacity && alignof(F) <= alignof(void*),
                  "capture only member pointers and plain values (at most 32 bytes)");
    ::new (static_cast<void*>(storage_)) F(f);
  }
  SmallFunction& operator=(std::nullptr_t) {
    call_ = nullptr;
    return *this;
  }

  explicit operator bool() const { return call_ != nullptr; }
  R operator()(A... args) const { return call_(storage_, std::forward<A>(args)...); }

 private:
  static constexpr size_t kCapacity = 32;

  template <class F>
  static R Call(const void* storage, A... args) {
    return (*std::launder(static_cast<const F*>(storage)))(std::forward<A>(args)...);
  }

  alignas(void*) unsigned char storage_[kCapacity] = {};
  R (*call_)(const void*, A...) = nullptr;
};

}  // namespace engine
