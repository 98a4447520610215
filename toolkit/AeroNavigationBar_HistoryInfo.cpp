#include "toolkit/AeroNavigationBar_HistoryInfo.h"

#include "common/BindWeak.h"
#include "common/InvalidOperationException.h"
#include "toolkit/AeroNavigationBar.h"

void AeroNavigationBar_HistoryInfo::Steps::Push(Action step, StepSize size)
{
    steps_.push_back({std::move(step), size});
    if (size == StepSize::Large && ++large_ > MaxLargeSteps) {
        while (steps_.front().Size == StepSize::Small)
            DropOldest();
        DropOldest();
    }
    if (steps_.size() > MaxSteps)
        DropOldest();
}

AeroNavigationBar_HistoryInfo::Steps::Step AeroNavigationBar_HistoryInfo::Steps::Pop()
{
    Step step = std::move(steps_.back());
    steps_.pop_back();
    if (step.Size == StepSize::Large)
        --large_;
    return step;
}

void AeroNavigationBar_HistoryInfo::Steps::DropOldest()
{
    if (steps_.front().Size == StepSize::Large)
        --large_;
    steps_.pop_front();
}

void AeroNavigationBar_HistoryInfo::Steps::Clear()
{
    steps_.clear();
    large_ = 0;
}

std::shared_ptr<AeroNavigationBar_HistoryInfo>
AeroNavigationBar_HistoryInfo::Create(const std::shared_ptr<AeroNavigationBar>& owner)
{
    auto history = std::shared_ptr<AeroNavigationBar_HistoryInfo>(new AeroNavigationBar_HistoryInfo());
    history->owner_ = owner;
    owner->GoBack.Add(BindWeak(history, &AeroNavigationBar_HistoryInfo::OnGoBack));
    owner->GoForward.Add(BindWeak(history, &AeroNavigationBar_HistoryInfo::OnGoForward));
    history->SetForwardEnabled(false);
    history->SetBackEnabled(false);
    return history;
}

void AeroNavigationBar_HistoryInfo::SetBackEnabled(bool enabled)
{
    if (auto bar = owner_.lock())
        bar->ButtonGoBack->SetEnabled(enabled);
}

void AeroNavigationBar_HistoryInfo::SetForwardEnabled(bool enabled)
{
    if (auto bar = owner_.lock())
        bar->ButtonGoForward->SetEnabled(enabled);
}

// A step leaves its stack before it runs, so it sees the stack without itself.
void AeroNavigationBar_HistoryInfo::OnGoBack()
{
    if (goBack_.Empty())
        throw InvalidOperationException("GoBack is empty");
    goBack_.Pop().Run();
}

void AeroNavigationBar_HistoryInfo::OnGoForward()
{
    if (goForward_.Empty())
        throw InvalidOperationException("GoForward is empty");
    goForward_.Pop().Run();
}

void AeroNavigationBar_HistoryInfo::Add(Action backHandler, Action forwardHandler, StepSize size)
{
    auto pair = std::make_shared<Pair>(Pair{std::move(backHandler), std::move(forwardHandler), size});
    SetForwardEnabled(false);
    goForward_.Clear();
    pair->ForwardHandler();
    EnableGoBack(pair);
}

void AeroNavigationBar_HistoryInfo::EnableGoBack(const std::shared_ptr<Pair>& pair)
{
    SetBackEnabled(true);
    goBack_.Push(
        [weak = weak_from_this(), pair] {
            if (auto h = weak.lock())
                h->Undo(pair);
        },
        pair->Size);
}

void AeroNavigationBar_HistoryInfo::Undo(const std::shared_ptr<Pair>& pair)
{
    if (goBack_.Empty())
        SetBackEnabled(false);
    pair->BackHandler();
    SetForwardEnabled(true);
    goForward_.Push(
        [weak = weak_from_this(), pair] {
            if (auto h = weak.lock())
                h->Redo(pair);
        },
        pair->Size);
}

void AeroNavigationBar_HistoryInfo::Redo(const std::shared_ptr<Pair>& pair)
{
    if (goForward_.Empty())
        SetForwardEnabled(false);
    pair->ForwardHandler();
    EnableGoBack(pair);
}

void AeroNavigationBar_HistoryInfo::AddFrame(std::function<Action()> enterAndGetExit, bool preserveFuture)
{
    if (!preserveFuture)
        goForward_.Clear();
    SetForwardEnabled(!goForward_.Empty());
    if (auto left = current_) {
        left->Exit();
        SetBackEnabled(true);
        goBack_.Push([weak = weak_from_this(), left] {
            if (auto h = weak.lock())
                h->FrameBack(left);
        });
    }
    auto frame = std::make_shared<AeroNavigationBar_HistoryInfo_FrameInfo>();
    frame->EnterAndGetExit = std::move(enterAndGetExit);
    frame->Exit = frame->EnterAndGetExit();
    current_ = frame;
}

void AeroNavigationBar_HistoryInfo::FrameBack(const std::shared_ptr<AeroNavigationBar_HistoryInfo_FrameInfo>& back)
{
    if (auto left = current_) {
        left->Exit();
        SetForwardEnabled(true);
        goForward_.Push([weak = weak_from_this(), left] {
            if (auto h = weak.lock())
                h->AddFrame(left->EnterAndGetExit, true);
        });
    }
    current_ = back;
    back->Exit = back->EnterAndGetExit();
    // Only now: a failing exit or enter above leaves the back button enabled.
    SetBackEnabled(!goBack_.Empty());
}

void AeroNavigationBar_HistoryInfo::Clear()
{
    SetForwardEnabled(false);
    goForward_.Clear();
    SetBackEnabled(false);
    goBack_.Clear();
}
