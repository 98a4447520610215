#pragma once

#include "toolkit/AeroNavigationBar_HistoryInfo_FrameInfo.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>

class AeroNavigationBar;

// The undo and redo record behind the navigation bar: two last-in first-out
// stacks of steps, the top one run when the bar asks to go back or forward.
// The bar's back and forward buttons are enabled exactly while their stack
// holds a step.
class AeroNavigationBar_HistoryInfo : public std::enable_shared_from_this<AeroNavigationBar_HistoryInfo> {
public:
    using Action = std::function<void()>;

    // Each stack keeps at most this many steps. Every move and every new game
    // is recorded, and a new game's back step holds the whole previous game,
    // so a long session would otherwise keep every game it ever played. When a
    // push goes past the bound the oldest step is dropped, and with it what
    // only that step held.
    static constexpr std::size_t MaxSteps = 512;

    class Steps {
    public:
        std::size_t Count() const { return steps_.size(); }
        bool Empty() const { return steps_.empty(); }

    private:
        friend class AeroNavigationBar_HistoryInfo;
        void Push(Action step);
        Action Pop();
        void Clear() { steps_.clear(); }
        std::deque<Action> steps_; // the top is at the back
    };

    // Made by the bar, with itself, as the last step of its construction.
    static std::shared_ptr<AeroNavigationBar_HistoryInfo> Create(const std::shared_ptr<AeroNavigationBar>& owner);

    // Runs forwardHandler now and records the pair as one undo step; every
    // forward step recorded so far is dropped.
    void Add(Action backHandler, Action forwardHandler);

    // Leaves the current frame (recording a step back to it) and enters a new
    // one by calling enterAndGetExit.
    void AddFrame(std::function<Action()> enterAndGetExit) { AddFrame(std::move(enterAndGetExit), false); }
    void AddFrame(std::function<Action()> enterAndGetExit, bool preserveFuture);

    // Forgets every step; the current frame stays current and is not left.
    void Clear();

    const Steps& GoBack() const { return goBack_; }
    const Steps& GoForward() const { return goForward_; }
    const std::shared_ptr<AeroNavigationBar_HistoryInfo_FrameInfo>& AddFrame_Current() const { return current_; }
    std::shared_ptr<AeroNavigationBar> Owner() const { return owner_.lock(); }

private:
    struct Pair {
        Action BackHandler;
        Action ForwardHandler;
    };

    AeroNavigationBar_HistoryInfo() = default;

    void OnGoBack();
    void OnGoForward();
    void EnableGoBack(const std::shared_ptr<Pair>& pair);
    void Undo(const std::shared_ptr<Pair>& pair);
    void Redo(const std::shared_ptr<Pair>& pair);
    void FrameBack(const std::shared_ptr<AeroNavigationBar_HistoryInfo_FrameInfo>& back);
    void SetBackEnabled(bool enabled);
    void SetForwardEnabled(bool enabled);

    std::weak_ptr<AeroNavigationBar> owner_;
    Steps goBack_;
    Steps goForward_;
    std::shared_ptr<AeroNavigationBar_HistoryInfo_FrameInfo> current_;
};
