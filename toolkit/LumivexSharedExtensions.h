#pragma once

#include "platform/Element.h"
#include "platform/Geometry.h"
#include "platform/Timer.h"
#include "toolkit/AnimatedOpacity_1.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <iterator>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <utility>
#include <vector>

// Small operations on UI elements that the toolkit, the card table and the
// game share: visibility, clipping, links, colours and gradients, text, a
// frame shower, and the timer helpers through which everything that happens
// later than the current event is driven.
class LumivexSharedExtensions {
public:
    // ---- Visibility. A null element is left alone.
    static void Show(const std::shared_ptr<Element>& element);
    static void Hide(const std::shared_ptr<Element>& element);
    static void Show(const std::shared_ptr<Element>& element, bool visible);
    // The element must exist.
    static void ToggleVisible(const std::shared_ptr<Element>& element);

    // ---- Clipping and links. The element must exist; a clip replaces any earlier one.
    static void ClipTo(const std::shared_ptr<Element>& element, const Rect& clip);
    static void ClipTo(const std::shared_ptr<Element>& element, int x, int y, int width, int height);
    // Opens the link's text, unchanged, in a new browser window.
    static void NavigateTo(const std::string& link);

    // ---- Colours and gradients. Packed colours are 0xAARRGGBB.
    static Color ToColor(std::uint32_t packed);
    static std::shared_ptr<SolidColorBrush> ToSolidColorBrush(std::uint32_t packed);
    // The 32 bits read as unsigned: -16777216 is opaque black.
    static std::shared_ptr<SolidColorBrush> ToSolidColorBrush(std::int32_t packed);
    // count colours from `from` towards `to`, each channel
    // (from * (count - i) + to * i) / count; `to` itself is never reached.
    // A negative count fails with "ArgumentOutOfRange: count".
    static std::vector<Color> ToGradient(Color from, Color to, int count);
    // From `from` towards the same colour with alpha 0.
    static std::vector<Color> ToTransparentGradient(Color from, int count);
    // Through several stops, count colours long, padded with the last stop.
    static std::vector<Color> ToGradient(const std::vector<Color>& stops, int count);
    // Both brushes must be solid-colour brushes; a null one fails as unsupported.
    static std::vector<std::shared_ptr<SolidColorBrush>>
    ToGradient(const std::shared_ptr<SolidColorBrush>& from, const std::shared_ptr<SolidColorBrush>& to, int count);

    // ---- Text. The text box must exist; each line ends with "\r\n".
    static void AppendTextLine(const std::shared_ptr<TextBox>& box, const std::string& text);
    static void AppendTextLine(const std::shared_ptr<TextBox>& box);
    static void AppendTextLine(const std::shared_ptr<TextBox>& box, const std::vector<std::string>& texts);
    template <std::ranges::input_range R>
    requires std::convertible_to < std::ranges::range_reference_t<R>,
    const std::string& > static void AppendTextLine(const std::shared_ptr<TextBox>& box, R&& texts)
    {
        for (const std::string& t : texts)
            AppendTextLine(box, t);
    }
    // Calls handler(line, index) for each line; a line ends at "\r\n" or "\n"
    // (a lone "\r" ends nothing). Gives the last index, -1 for no line.
    static int ReadLines(std::istream& reader, const std::function<void(const std::string&, int)>& handler);

    // ---- Frames. The action hides what it showed last, then shows the
    // element at frame k modulo the count, reading the sequence afresh on each
    // call (pass a view, e.g. std::views::all(list), to follow a live list).
    using FrameAction = std::function<void(int)>;
    template <std::ranges::forward_range R>
    static FrameAction ToShowFrame(R elements)
    {
        struct State {
            R elements;
            std::shared_ptr<Element> shown;
        };
        auto state = std::make_shared<State>(State{std::move(elements), nullptr});
        return [state](int frame) {
            if (state->shown)
                Hide(state->shown);
            state->shown = nullptr;
            auto count = static_cast<long long>(std::ranges::distance(state->elements));
            if (count == 0)
                return;
            auto index = ((static_cast<long long>(frame) % count) + count) % count;
            auto it = std::ranges::begin(state->elements);
            std::ranges::advance(it, index);
            std::shared_ptr<Element> next = *it;
            Show(next);
            state->shown = std::move(next);
        };
    }
    template <std::ranges::forward_range R, class Selector>
    static auto ToShowFrame(R elements, Selector selector)
    {
        return selector(ToShowFrame(std::move(elements)));
    }

    // ---- Opacity. A new fading opacity for the element.
    template <std::derived_from<Element> E>
    static std::shared_ptr<AnimatedOpacity_1<E>> ToAnimatedOpacity(std::shared_ptr<E> element)
    {
        return AnimatedOpacity_1<E>::Create(std::move(element));
    }

    // ---- Timers. Each operation makes its own timer; a started timer keeps
    // running whether or not the caller holds it.
    using GetMilliseconds = std::function<int()>;

    // Runs the handler once, one delay after the call, then stops the timer.
    // Starting the returned timer again gives one more run. Null handler: null.
    static std::shared_ptr<Timer> AtDelay(int delayMs, std::function<void()> handler);
    static std::shared_ptr<Timer> AtInterval(int intervalMs, std::function<void()> handler);
    // The handler is given its timer, so that it can stop it.
    static std::shared_ptr<Timer> AtIntervalWithTimer(int intervalMs,
                                                      std::function<void(const std::shared_ptr<Timer>&)> handler);
    // The handler sees 0, 1, 2 ... on successive ticks, across stops and starts.
    static std::shared_ptr<Timer> AtIntervalWithCounter(int intervalMs, std::function<void(int)> handler);
    // One action of the sequence per tick, read on demand (it may be endless);
    // when none is left the sequence is released and the timer stops. A timer
    // that stopped itself this way must not be started again.
    template <std::ranges::input_range R>
    requires std::invocable < std::ranges::range_reference_t<R>
    & > static std::shared_ptr<Timer> AtInterval(int intervalMs, R actions)
    {
        struct Position {
            explicit Position(R&& r) : range(std::move(r)), it(std::ranges::begin(range)) {}
            R range;
            std::ranges::iterator_t<R> it;
            bool started = false;
        };
        auto position = std::make_shared<std::optional<Position>>();
        position->emplace(std::move(actions));
        return AtIntervalWithTimer(intervalMs, [position](const std::shared_ptr<Timer>& timer) {
            if (!position->has_value())
                return;
            auto& p = **position;
            if (p.started)
                ++p.it;
            p.started = true;
            if (p.it == std::ranges::end(p.range)) {
                position->reset();
                timer->Stop();
                return;
            }
            auto&& action = *p.it;
            action();
        });
    }
    // A chain of one-shots: asks for a delay, waits it, runs the handler and
    // asks again; ends when the function gives 0 or less.
    static void AtInterval(std::function<void()> handler, GetMilliseconds getMilliseconds);
    // Each call of the result starts its own one-shot of the source.
    static std::function<void()> ToDelayed(std::function<void()> source, int delayMs);
    // The delay is asked for at each call.
    static std::function<void()> ToDelayed(std::function<void()> source, GetMilliseconds getMilliseconds);
    // Stops a running timer, starts a stopped one.
    static void Toggle(const std::shared_ptr<Timer>& timer);
};
