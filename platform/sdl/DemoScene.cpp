// Until the application provides its entry, the program shows this small
// scene built from platform elements: the felt table, a few cards and a line
// of text. Clicking a card turns it over and says so on the console, which
// lets a test prove that a click reached the element drawn under it.
#include "platform/AppEntry.h"
#include "platform/Assets.h"
#include "platform/Console.h"
#include "platform/Element.h"
#include "platform/Sound.h"
#include "platform/Stage.h"

#include <memory>
#include <string>

namespace {
const std::string Folder = "assets/Orrendale.Lumivex.Cards/";
constexpr int Tile = 64;
constexpr int CardWidth = 72;
constexpr int CardHeight = 96;
constexpr int CardGap = 24;
constexpr int CardsTop = 200;
// The four aces.
const int Faces[] = {1, 2, 3, 4};

std::shared_ptr<Element> Picture(const std::string& path, Color standIn, double width, double height)
{
    // The scene also runs before the pictures exist.
    if (Assets::Find(path)) {
        auto image = Image::Create(path);
        image->SetWidth(width);
        image->SetHeight(height);
        return image;
    }
    auto rect = Rectangle::Create();
    rect->SetFill(std::make_shared<SolidColorBrush>(standIn));
    rect->SetWidth(width);
    rect->SetHeight(height);
    return rect;
}

void ShowCard(const std::shared_ptr<Canvas>& card, bool faceUp, int face)
{
    while (!card->Children().empty())
        card->RemoveChild(card->Children().back());
    card->AddChild(faceUp ? Picture(Folder + "_" + std::to_string(face) + ".png", Colors::White, CardWidth, CardHeight)
                          : Picture(Folder + "b1fv.png", Colors::FromArgb(255, 40, 60, 160), 71, CardHeight));
}
} // namespace

void StartApplication(const std::shared_ptr<Stage>& stage)
{
    auto table = Canvas::Create();
    table->SetWidth(stage->StageWidth());
    table->SetHeight(stage->StageHeight());
    table->SetClipToBounds(true);
    stage->AddChild(table);
    stage->Resized.Add([weakTable = std::weak_ptr(table), weakStage = std::weak_ptr(stage)] {
        auto t = weakTable.lock();
        auto s = weakStage.lock();
        if (t && s) {
            t->SetWidth(s->StageWidth());
            t->SetHeight(s->StageHeight());
        }
    });

    // Enough felt for a large window.
    for (int column = 0; column < 32; ++column)
        for (int row = 0; row < 24; ++row) {
            auto felt = Picture(Folder + "felt.png", Colors::FromArgb(255, 0, 110, 40), Tile, Tile);
            felt->SetLeft(column * Tile);
            felt->SetTop(row * Tile);
            table->AddChild(felt);
        }

    auto title = TextBox::Create();
    title->SetText("Marlowick: click a card to turn it over");
    title->SetFontSize(21);
    title->SetForeground(Colors::White);
    title->SetTransparentBackground(true);
    title->SetBorderThickness(0);
    title->SetIsReadOnly(true);
    title->SetLeft(CardGap);
    title->SetTop(CardGap);
    table->AddChild(title);

    for (int i = 0; i < 4; ++i) {
        auto card = Canvas::Create();
        card->SetWidth(CardWidth);
        card->SetHeight(CardHeight);
        card->SetLeft(CardGap + i * (CardWidth + CardGap));
        card->SetTop(CardsTop);
        card->SetCursor(Cursor::Hand);
        auto faceUp = std::make_shared<bool>(true);
        int face = Faces[i];
        ShowCard(card, *faceUp, face);
        card->MouseLeftButtonUp.Add([weak = std::weak_ptr(card), faceUp, face, i](const MouseEventArgs&) {
            auto c = weak.lock();
            if (!c)
                return;
            *faceUp = !*faceUp;
            ShowCard(c, *faceUp, face);
            Console::WriteLine("demo: card " + std::to_string(i + 1) + " clicked");
            if (Assets::Find(Folder + "click.mp3"))
                Sound::Play(Folder + "click.mp3");
        });
        table->AddChild(card);
    }

    // A half-transparent band over the felt.
    auto shade = Rectangle::Create();
    shade->SetFill(std::make_shared<SolidColorBrush>(Colors::Black));
    shade->SetOpacity(0.5);
    shade->SetWidth(stage->StageWidth());
    shade->SetHeight(40);
    shade->SetTop(stage->StageHeight() - 40);
    table->AddChild(shade);
}
