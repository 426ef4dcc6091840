#pragma once
#include <cstdint>
#include <type_traits>
#include <utility>

#include "engine/core/Assert.h"

namespace engine {

// Shared between an object and every handle to it; outlives the object while handles exist.
// Single-threaded on purpose: the engine runs on one thread.
struct LifeToken {
  uint32_t refs = 1;
  bool alive = true;
};

// Base of everything a handle can point at. The token is made lazily, on the first handle.
class Lifetimed {
 public:
  Lifetimed() = default;
  Lifetimed(const Lifetimed&) = delete;
  Lifetimed& operator=(const Lifetimed&) = delete;
  virtual ~Lifetimed() {
    if (token_) {
      token_->alive = false;
      if (--token_->refs == 0) delete token_;
    }
  }
  LifeToken* Token() const {
    if (!token_) token_ = new LifeToken();
    return token_;
  }

 private:
  mutable LifeToken* token_ = nullptr;
};

// A weak reference that reads as empty once its target has been destroyed.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) { Reset(target); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) {
    Reset(other.Get());
  }
  Handle(const Handle& other) : ptr_(other.ptr_), token_(other.token_) { Acquire(); }
  Handle(Handle&& other) noexcept : ptr_(other.ptr_), token_(other.token_) {
    other.ptr_ = nullptr;
    other.token_ = nullptr;
  }
  Handle& operator=(const Handle& other) {
    if (this != &other) {
      Release();
      ptr_ = other.ptr_;
      token_ = other.token_;
      Acquire();
    }
    return *this;
  }
  Handle& operator=(Handle&& other) noexcept {
    if (this != &other) {
      Release();
      ptr_ = std::exchange(other.ptr_, nullptr);
      token_ = std::exchange(other.token_, nullptr);
    }
    return *this;
  }
  Handle& operator=(T* target) {
    Reset(target);
    return *this;
  }
  ~Handle() { Release(); }

  T* Get() const { return token_ && token_->alive ? ptr_ : nullptr; }
  T* operator->() const {
    T* target = Get();
    SQUAD_ASSERT(target, "member access through an empty or expired handle");
    return target;
  }
  T& operator*() const {
    T* target = Get();
    SQUAD_ASSERT(target, "dereferencing an empty or expired handle");
    return *target;
  }
  explicit operator bool() const { return Get() != nullptr; }
  // True when the handle was set and its target has since been destroyed.
  bool Expired() const { return token_ && !token_->alive; }

  friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

 private:
  void Reset(T* target) {
    Release();
    ptr_ = target;
    token_ = target ? static_cast<const Lifetimed*>(target)->Token() : nullptr;
    Acquire();
  }
  void Acquire() {
    if (token_) ++token_->refs;
  }
  void Release() {
    // GCC 12 cannot see that every handle holds a count, so where several copies of one handle
    // go at once it believes the first may free the token that the next one reads.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif
    if (token_ && --token_->refs == 0) delete token_;
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    token_ = nullptr;
    ptr_ = nullptr;
  }

  T* ptr_ = nullptr;
  LifeToken* token_ = nullptr;
};

}  // namespace engine
