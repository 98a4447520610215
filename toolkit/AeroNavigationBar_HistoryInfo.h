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
    // is recorded, so a long session would otherwise keep every step it ever
    // made. When a push goes past the bound the oldest step is dropped, and
    // with it what only that step held.
    static constexpr std::size_t MaxSteps = 512;

    // A large step holds far more than a move does: a new game's back step
    // holds the whole game it replaced. Each stack keeps at most this many:
    // pushing one more drops the oldest large step together with every step
    // recorded before it, so that nothing is left that still leads into what
    // it held. Four keeps the last few deals within reach, at a fraction of a
    // megabyte each, however long the session.
    static constexpr std::size_t MaxLargeSteps = 4;
    enum class StepSize { Small, Large };

    class Steps {
    public:
        std::size_t Count() const { return steps_.size(); }
        bool Empty() const { return steps_.empty(); }

    private:
        friend class AeroNavigationBar_HistoryInfo;
        struct Step {
            Action Run;
            StepSize Size;
        };
        void Push(Action step, StepSize size = StepSize::Small);
        Step Pop();
        void Clear();
        void DropOldest();
        std::deque<Step> steps_; // the top is at the back
        std::size_t large_ = 0;
    };

    // Made by the bar, with itself, as the last step of its construction.
    static std::shared_ptr<AeroNavigationBar_HistoryInfo> Create(const std::shared_ptr<AeroNavigationBar>& owner);

    // Runs forwardHandler now and records the pair as one undo step; every
    // forward step recorded so far is dropped. A large pair's steps count
    // against MaxLargeSteps.
    void Add(Action backHandler, Action forwardHandler, StepSize size = StepSize::Small);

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
        StepSize Size;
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
