#include "toolkit/LumivexSharedExtensions.h"

#include "common/InvalidOperationException.h"
#include "common/NotSupportedException.h"
#include "platform/Links.h"

#include <istream>

void LumivexSharedExtensions::Show(const std::shared_ptr<Element>& element) { Show(element, true); }

void LumivexSharedExtensions::Hide(const std::shared_ptr<Element>& element) { Show(element, false); }

void LumivexSharedExtensions::Show(const std::shared_ptr<Element>& element, bool visible)
{
    if (element)
        element->SetVisibility(visible ? 0 : 1);
}

void LumivexSharedExtensions::ToggleVisible(const std::shared_ptr<Element>& element)
{
    Show(element, !element->IsVisible());
}

void LumivexSharedExtensions::ClipTo(const std::shared_ptr<Element>& element, const Rect& clip)
{
    element->SetClip(clip);
}

void LumivexSharedExtensions::ClipTo(const std::shared_ptr<Element>& element, int x, int y, int width, int height)
{
    ClipTo(element, Rect{double(x), double(y), double(width), double(height)});
}

void LumivexSharedExtensions::NavigateTo(const std::string& link) { Links::OpenInNewWindow(link); }

Color LumivexSharedExtensions::ToColor(std::uint32_t packed)
{
    return Colors::FromArgb(int(packed >> 24), int(packed >> 16), int(packed >> 8), int(packed));
}

std::shared_ptr<SolidColorBrush> LumivexSharedExtensions::ToSolidColorBrush(std::uint32_t packed)
{
    return std::make_shared<SolidColorBrush>(ToColor(packed));
}

std::shared_ptr<SolidColorBrush> LumivexSharedExtensions::ToSolidColorBrush(std::int32_t packed)
{
    return ToSolidColorBrush(static_cast<std::uint32_t>(packed));
}

std::vector<Color> LumivexSharedExtensions::ToGradient(Color from, Color to, int count)
{
    if (count < 0)
        throw InvalidOperationException("ArgumentOutOfRange: count");
    auto channel = [count](int a, int b, int i) {
        // Exact in 64 bits; both terms are non-negative, so this truncates.
        return int((std::int64_t(a) * (count - i) + std::int64_t(b) * i) / count);
    };
    std::vector<Color> result;
    result.reserve(count);
    for (int i = 0; i < count; ++i)
        result.push_back(Colors::FromArgb(
            channel(Colors::Alpha(from), Colors::Alpha(to), i), channel(Colors::Red(from), Colors::Red(to), i),
            channel(Colors::Green(from), Colors::Green(to), i), channel(Colors::Blue(from), Colors::Blue(to), i)));
    return result;
}

std::vector<Color> LumivexSharedExtensions::ToTransparentGradient(Color from, int count)
{
    return ToGradient(from, from & 0x00FFFFFFu, count);
}

std::vector<Color> LumivexSharedExtensions::ToGradient(const std::vector<Color>& stops, int count)
{
    if (stops.size() < 2)
        return {};
    // Truncates towards zero, so a small negative count still gives segments of 0.
    int segment = count / int(stops.size() - 1);
    std::vector<Color> result;
    for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
        auto part = ToGradient(stops[i], stops[i + 1], segment);
        result.insert(result.end(), part.begin(), part.end());
    }
    while (int(result.size()) < count)
        result.push_back(stops.back());
    return result;
}

std::vector<std::shared_ptr<SolidColorBrush>>
LumivexSharedExtensions::ToGradient(const std::shared_ptr<SolidColorBrush>& from,
                                    const std::shared_ptr<SolidColorBrush>& to, int count)
{
    if (!from || !to)
        throw NotSupportedException();
    std::vector<std::shared_ptr<SolidColorBrush>> result;
    for (Color c : ToGradient(from->Color, to->Color, count))
        result.push_back(std::make_shared<SolidColorBrush>(c));
    return result;
}

void LumivexSharedExtensions::AppendTextLine(const std::shared_ptr<TextBox>& box, const std::string& text)
{
    box->SetText(box->Text() + text + "\r\n");
}

void LumivexSharedExtensions::AppendTextLine(const std::shared_ptr<TextBox>& box) { AppendTextLine(box, ""); }

void LumivexSharedExtensions::AppendTextLine(const std::shared_ptr<TextBox>& box, const std::vector<std::string>& texts)
{
    for (const auto& t : texts)
        AppendTextLine(box, t);
}

int LumivexSharedExtensions::ReadLines(std::istream& reader,
                                       const std::function<void(const std::string&, int)>& handler)
{
    int index = -1;
    std::string line;
    while (std::getline(reader, line)) {
        bool ended = !reader.eof();
        // "\r\n" ends a line like "\n"; a "\r" anywhere else stays in the text.
        if (ended && !line.empty() && line.back() == '\r')
            line.pop_back();
        handler(line, ++index);
        if (!ended)
            break;
    }
    return index;
}

std::shared_ptr<Timer> LumivexSharedExtensions::AtDelay(int delayMs, std::function<void()> handler)
{
    if (!handler)
        return nullptr;
    auto timer = Timer::Create(delayMs);
    // Weak: the running timer is kept by the event loop, and a stopped one
    // nobody holds may go. Stopped after the handler, also when it fails: a
    // one-shot that failed must not run again at every tick.
    timer->Tick.Add([handler = std::move(handler), weak = std::weak_ptr(timer)] {
        auto stop = [&weak] {
            if (auto t = weak.lock())
                t->Stop();
        };
        try {
            handler();
        } catch (...) {
            stop();
            throw;
        }
        stop();
    });
    timer->Start();
    return timer;
}

std::shared_ptr<Timer> LumivexSharedExtensions::AtInterval(int intervalMs, std::function<void()> handler)
{
    auto timer = Timer::Create(intervalMs);
    timer->Tick.Add(std::move(handler));
    timer->Start();
    return timer;
}

std::shared_ptr<Timer>
LumivexSharedExtensions::AtIntervalWithTimer(int intervalMs, std::function<void(const std::shared_ptr<Timer>&)> handler)
{
    auto timer = Timer::Create(intervalMs);
    timer->Tick.Add([handler = std::move(handler), weak = std::weak_ptr(timer)] {
        if (auto t = weak.lock())
            handler(t);
    });
    timer->Start();
    return timer;
}

std::shared_ptr<Timer> LumivexSharedExtensions::AtIntervalWithCounter(int intervalMs, std::function<void(int)> handler)
{
    auto timer = Timer::Create(intervalMs);
    // Counted once the handler has returned: a tick whose handler fails
    // passes the same number again next time.
    timer->Tick.Add([handler = std::move(handler), counter = 0]() mutable {
        handler(counter);
        ++counter;
    });
    timer->Start();
    return timer;
}

void LumivexSharedExtensions::AtInterval(std::function<void()> handler, GetMilliseconds getMilliseconds)
{
    int delay = getMilliseconds();
    if (delay <= 0)
        return;
    AtDelay(delay, [handler = std::move(handler), getMilliseconds = std::move(getMilliseconds)] {
        handler();
        AtInterval(handler, getMilliseconds);
    });
}

std::function<void()> LumivexSharedExtensions::ToDelayed(std::function<void()> source, int delayMs)
{
    return [source = std::move(source), delayMs] { AtDelay(delayMs, source); };
}

std::function<void()> LumivexSharedExtensions::ToDelayed(std::function<void()> source, GetMilliseconds getMilliseconds)
{
    return [source = std::move(source), getMilliseconds = std::move(getMilliseconds)] {
        AtDelay(getMilliseconds(), source);
    };
}

void LumivexSharedExtensions::Toggle(const std::shared_ptr<Timer>& timer) { timer->SetEnabled(!timer->Enabled()); }
