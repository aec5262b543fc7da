// Weak handles between objects. A Ref reads empty (nullptr) once its target has been destroyed, so a
// component may keep one across frames; raw pointers are only for the duration of a call.
#pragma once

#include <cstddef>
#include <memory>

namespace trackbed::engine {

// Owned by every GameObject and Component: the token dies with its owner, and every Ref watching it
// then reads empty.
class Lifetime {
  public:
    std::weak_ptr<const char> watch() const { return token_; }
    void end() { token_.reset(); }
    bool alive() const { return static_cast<bool>(token_); }

  private:
    std::shared_ptr<const char> token_ = std::make_shared<const char>('\0');
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) alive_ = target->lifetime().watch();
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return alive_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() { *this = Ref(); }

  private:
    T* ptr_ = nullptr;
    std::weak_ptr<const char> alive_;
};

}  // namespace trackbed::engine
