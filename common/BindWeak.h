#pragma once

#include <concepts>
#include <memory>
#include <utility>

// A handler that calls a member function of its owner while the owner lives
// and does nothing once it is gone. It holds the owner weakly: a handler given
// to a timer, a tween or another object's event must not keep alive what it
// refers to, or releasing a finished game would release nothing.
template <class Owner, class T, class... Args>
requires std::derived_from<Owner, T>
auto BindWeak(std::weak_ptr<Owner> owner, void (T::*member)(Args...))
{
    return [owner = std::move(owner), member](Args... args) {
        if (auto self = owner.lock())
            (self.get()->*member)(std::forward<Args>(args)...);
    };
}

template <class Owner, class T, class... Args>
requires std::derived_from<Owner, T>
auto BindWeak(const std::shared_ptr<Owner>& owner, void (T::*member)(Args...))
{
    return BindWeak(std::weak_ptr<Owner>(owner), member);
}
