#include "game/TessalineCanvas.h"

#include "cards/CardDeck.h"
#include "cards/Sounds.h"
#include "common/BindWeak.h"
#include "game/GameBorders.h"
#include "game/GameMenu.h"
#include "game/GameMenuOption.h"
#include "game/TessalineGame.h"
#include "toolkit/AeroNavigationBar.h"
#include "toolkit/LumivexSharedExtensions.h"
#include "toolkit/SupportsContainerExtensions.h"
#include "toolkit/TiledBackgroundImage.h"
#include "toolkit/Timings.h"

using SCE = SupportsContainerExtensions;

TessalineCanvas::TessalineCanvas() : Sounds(std::make_shared<::Sounds>()) {}

TessalineCanvas::~TessalineCanvas()
{
    // Every game start's back step holds the game it replaced, and every game
    // holds the navigation bar: forget the steps so that those games go too.
    if (history_ && history_->History)
        history_->History->Clear();
}

std::shared_ptr<TessalineCanvas> TessalineCanvas::Create()
{
    auto canvas = std::shared_ptr<TessalineCanvas>(new TessalineCanvas());
    canvas->Build();
    return canvas;
}

void TessalineCanvas::Build()
{
    auto self = std::static_pointer_cast<TessalineCanvas>(shared_from_this());
    std::weak_ptr<TessalineCanvas> weak = self;

    SCE::SizeTo(self, DefaultWidth, DefaultHeight);
    SetClipToBounds(true);

    felt_ = std::make_shared<TiledBackgroundImage>(FeltPath, FeltTile, FeltTile, FeltColumns, FeltRows);
    SCE::AttachContainerTo(felt_, self);
    borders_ = SCE::AttachContainerTo(GameBorders::Create(DefaultWidth, DefaultHeight, ShadeHeight, self), self);

    // Made for its history alone: it is attached nowhere.
    history_ = SCE::MoveContainerTo(AeroNavigationBar::Create(), NavigationBarX, NavigationBarY);

    content_ = SCE::AttachTo(SCE::SizeTo(Canvas::Create(), DefaultWidth, DefaultHeight), self);

    SizeChanged.Add(BindWeak(weak, &TessalineCanvas::AtSizeChanged));

    menu_ = GameMenu::Create(FloorToInt(Width()), DefaultHeight, ShadeHeight, self);
    auto entry = std::make_shared<GameMenuOption>();
    entry->Text = EntryText;
    entry->Source = EntryPicture;
    entry->MarginAfter = EntryMarginAfter;
    entry->Click = BindWeak(weak, &TessalineCanvas::OnEntryChosen);
    menu_->Add(entry);
    menu_->ValidateHide = [weak] {
        auto s = weak.lock();
        return s && s->game_ != nullptr;
    };
    menu_->ValidateShow = [weak] {
        auto s = weak.lock();
        return s && !s->gameFocusBoost_;
    };

    SCE::AttachContainerTo(menu_, self);
    menu_->Show();
}

void TessalineCanvas::OnEntryChosen()
{
    gameFocusBoost_ = true;
    CreateGame();
    menu_->Hide();
    // Each choice clears the flag after its own delay; an earlier delay
    // still running is left alone.
    std::weak_ptr<TessalineCanvas> weak = std::static_pointer_cast<TessalineCanvas>(shared_from_this());
    LumivexSharedExtensions::AtDelay(Timings::MenuHoldMs, [weak] {
        if (auto s = weak.lock())
            s->gameFocusBoost_ = false;
    });
}

void TessalineCanvas::CreateGame()
{
    auto previous = game_;
    SCE::Orphanize(game_);

    auto game = TessalineGame::Create();
    game->History = history_;
    game_ = game;
    game->MyDeck->Sounds = Sounds;
    SCE::AttachTo(game, content_);
    AtSizeChanged();

    // The steps hold both games: going back past this start brings the
    // earlier game back as it was left. Large: the history keeps only the
    // last few of them, and a game whose steps it dropped is freed.
    std::weak_ptr<TessalineCanvas> weak = std::static_pointer_cast<TessalineCanvas>(shared_from_this());
    history_->History->Add(
        [weak, previous, game] {
            auto s = weak.lock();
            if (!s || s->game_ == previous)
                return;
            s->ShowGame(previous);
            if (!s->game_)
                s->menu_->Show();
        },
        [weak, game] {
            auto s = weak.lock();
            if (!s || s->game_ == game)
                return;
            s->ShowGame(game);
            s->menu_->Hide();
        },
        AeroNavigationBar_HistoryInfo::StepSize::Large);
}

void TessalineCanvas::ShowGame(const std::shared_ptr<TessalineGame>& game)
{
    // The game keeps the place it had when it was last shown.
    SCE::Orphanize(game_);
    game_ = SCE::AttachTo(game, content_);
}

void TessalineCanvas::AtSizeChanged()
{
    // Centred across, on the bottom edge; an odd width leaves a half pixel.
    if (game_)
        SCE::MoveTo(game_, (Width() - TessalineGame::TableWidth) / 2, Height() - TessalineGame::TableHeight);
}
