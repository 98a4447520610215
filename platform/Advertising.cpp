#include "platform/Advertising.h"

#include "platform/Element.h"
#include "platform/Label.h"
#include "platform/Timer.h"

#include <cstdlib>

namespace {
// Our own small stand-in for the advertising service: a panel in the clip with
// a title and a countdown, then the completion call.
class StandInAdvertising : public AdvertisingPackage {
public:
    static constexpr int Seconds = 3;
    // The panel, centred in the clip; its texts run across its whole width.
    static constexpr int PanelWidth = 320;
    static constexpr int PanelHeight = 120;

    void ShowPreGameAd(const AdRecord& options) override
    {
        auto clip = Get<std::shared_ptr<Canvas>>(options, "clip");
        auto finished = Get<std::function<void()>>(options, "ad_finished");
        auto resolution = Get<std::string>(options, "res");
        int width = 800, height = 600;
        if (auto x = resolution.find('x'); x != std::string::npos) {
            width = std::atoi(resolution.substr(0, x).c_str());
            height = std::atoi(resolution.substr(x + 1).c_str());
        }

        auto panel = Canvas::Create();
        panel->SetWidth(PanelWidth);
        panel->SetHeight(PanelHeight);
        panel->SetLeft((width - PanelWidth) / 2);
        panel->SetTop((height - PanelHeight) / 2);
        panel->SetBackground(std::make_shared<SolidColorBrush>(0xFF202840));
        auto title = MakeText("Advertisement", 20);
        title->SetTop(24);
        auto countdown = MakeText(CountdownText(Seconds), 14);
        countdown->SetTop(70);
        panel->AddChild(title);
        panel->AddChild(countdown);
        if (clip)
            clip->AddChild(panel);

        auto timer = Timer::Create(1000);
        auto left = std::make_shared<int>(Seconds);
        // The timer is kept alive by the loop while it runs; the closure holds
        // what it needs and lets go of it when the timer stops.
        timer->Tick.Add([weakTimer = std::weak_ptr(timer), left, countdown, panel, clip, finished] {
            if (--*left > 0) {
                countdown->SetText(CountdownText(*left));
                return;
            }
            if (auto t = weakTimer.lock())
                t->Stop();
            if (clip)
                clip->RemoveChild(panel);
            if (finished)
                finished();
        });
        timer->Start();
    }

private:
    template <class T>
    static T Get(const AdRecord& options, const std::string& key)
    {
        auto it = options.find(key);
        if (it == options.end())
            return T{};
        if (auto* v = std::get_if<T>(&it->second))
            return *v;
        return T{};
    }

    static std::string CountdownText(int seconds) { return "Your game starts in " + std::to_string(seconds) + " s"; }

    static std::shared_ptr<TextBox> MakeText(const std::string& text, double size)
    {
        auto box = CreateLabel(PanelWidth);
        box->SetHeight(size * 1.6);
        box->SetFontSize(size);
        box->SetText(text);
        return box;
    }
};

std::shared_ptr<AdvertisingPackage>& Slot()
{
    static std::shared_ptr<AdvertisingPackage> package = std::make_shared<StandInAdvertising>();
    return package;
}
} // namespace

AdvertisingPackage& AdvertisingPackage::Current() { return *Slot(); }

void AdvertisingPackage::SetCurrent(std::shared_ptr<AdvertisingPackage> package)
{
    Slot() = package ? std::move(package) : std::make_shared<StandInAdvertising>();
}
