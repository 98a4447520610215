#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// A multicast event. Handlers run in the order added; a raise walks the
// handlers that were registered when it began, so a handler removed during a
// raise still runs in that raise and one added during it first runs at the
// next. Add returns a handle that removes exactly that registration.
template <class... Args>
class Event {
    struct Entry {
        std::uint64_t id;
        std::shared_ptr<std::function<void(Args...)>> handler;
    };
    struct State {
        std::vector<Entry> entries;
        std::uint64_t nextId = 1;
    };

public:
    class Handle {
    public:
        Handle() = default;
        // Removes the registration this handle stands for; a second call, or a
        // call after the event is gone, does nothing.
        void Remove()
        {
            if (auto state = state_.lock()) {
                auto& entries = state->entries;
                for (auto it = entries.begin(); it != entries.end(); ++it) {
                    if (it->id == id_) {
                        entries.erase(it);
                        break;
                    }
                }
            }
            state_.reset();
        }
        bool Active() const
        {
            auto state = state_.lock();
            if (!state)
                return false;
            for (const auto& e : state->entries)
                if (e.id == id_)
                    return true;
            return false;
        }

    private:
        friend class Event;
        Handle(std::weak_ptr<State> state, std::uint64_t id) : state_(std::move(state)), id_(id) {}
        std::weak_ptr<State> state_;
        std::uint64_t id_ = 0;
    };

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Handle Add(std::function<void(Args...)> handler)
    {
        // Most events of most elements never get a handler: the state is made
        // by the first one.
        if (!state_)
            state_ = std::make_shared<State>();
        auto id = state_->nextId++;
        state_->entries.push_back({id, std::make_shared<std::function<void(Args...)>>(std::move(handler))});
        return Handle(state_, id);
    }

    void Raise(Args... args) const
    {
        // Copy first: handlers may add or remove registrations, or even drop
        // the object that owns this event, while the raise is under way.
        auto state = state_;
        if (!state)
            return;
        const auto& entries = state->entries;
        const std::size_t n = entries.size();
        // Nearly every event raised has one handler or a few (a timer's tick,
        // a pointer notice): those are copied without a trip to the heap.
        constexpr std::size_t Few = 4;
        using Handler = std::shared_ptr<std::function<void(Args...)>>;
        Handler few[Few];
        std::vector<Handler> many;
        Handler* snapshot = few;
        if (n > Few) {
            many.resize(n);
            snapshot = many.data();
        }
        for (std::size_t i = 0; i < n; ++i)
            snapshot[i] = entries[i].handler;
        for (std::size_t i = 0; i < n; ++i)
            (*snapshot[i])(args...);
    }

    bool HasHandlers() const { return HandlerCount() != 0; }
    std::size_t HandlerCount() const { return state_ ? state_->entries.size() : 0; }
    void Clear()
    {
        if (state_)
            state_->entries.clear();
    }

private:
    std::shared_ptr<State> state_;
};
