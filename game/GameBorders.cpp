/*
 * Builds two piles of one-pixel rows on a canvas, one going down from the top edge and one going
 * up from the bottom, and places them again when the stage changes size. Create positions each row
 * by its index, and FollowStage uses the same index. The order in top_ and bottom_ must therefore
 * stay the order of the gradient.
 */
#include "game/GameBorders.h"

#include "toolkit/LumivexSharedExtensions.h"
#include "toolkit/SupportsContainerExtensions.h"

using SCE = SupportsContainerExtensions;

namespace {
// Half the strength of the menu's shade rows: opacity alpha / 2 / 255.
std::shared_ptr<Rectangle> Row(int width, Color color)
{
    auto row = Rectangle::Create();
    row->SetFill(std::make_shared<SolidColorBrush>(color));
    // A fully opaque colour, alpha 255, gives 0.5; alpha 51 gives 0.1.
    row->SetOpacity(Colors::Alpha(color) / 2.0 / 255.0);
    return SCE::SizeTo(row, width, 1);
}
} // namespace

std::shared_ptr<GameBorders> GameBorders::Create(int Width, int Height, int ShadowHeight,
                                                 const std::shared_ptr<Element>& stage)
{
    auto borders = std::shared_ptr<GameBorders>(new GameBorders());
    borders->container_ = SCE::SizeTo(Canvas::Create(), Width, Height);

    int i = 0;
    for (Color c : LumivexSharedExtensions::ToTransparentGradient(Colors::Black, ShadowHeight))
        borders->top_.push_back(SCE::AttachTo(SCE::MoveTo(Row(Width, c), 0, i++), borders->container_));
    i = 0;
    // Counted up from the bottom: with Height 600, row 0 lies at 599 and row 1 at 598.
    for (Color c : LumivexSharedExtensions::ToTransparentGradient(Colors::Black, ShadowHeight))
        borders->bottom_.push_back(SCE::AttachTo(SCE::MoveTo(Row(Width, c), 0, Height - i++ - 1), borders->container_));

    if (stage) {
        // The stage keeps this handler, so strong pointers in it would keep the borders alive and
        // make the stage hold itself.
        stage->SizeChanged.Add([weak = std::weak_ptr(borders), weakStage = std::weak_ptr(stage)] {
            auto self = weak.lock();
            auto s = weakStage.lock();
            if (self && s)
                self->FollowStage(*s);
        });
    }
    return borders;
}

void GameBorders::FollowStage(const Element& stage)
{
    // The canvas keeps its size and does not clip: the rows simply reach
    // past it, within whatever clips the stage.
    for (std::size_t i = 0; i < top_.size(); ++i) {
        top_[i]->SetWidth(stage.Width());
        SCE::MoveTo(top_[i], 0, static_cast<double>(i));
    }
    for (std::size_t i = 0; i < bottom_.size(); ++i) {
        bottom_[i]->SetWidth(stage.Width());
        SCE::MoveTo(bottom_[i], 0, stage.Height() - static_cast<double>(i) - 1);
    }
}
