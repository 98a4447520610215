/*
 * Stacks three labels on one canvas and copies the public numbers into them when Update is called.
 */
#include "game/StatusControl.h"

#include "platform/Label.h"
#include "toolkit/SupportsContainerExtensions.h"

#include <string>

using SCE = SupportsContainerExtensions;

StatusControl::StatusControl()
{
    container_ = SCE::SizeTo(Canvas::Create(), Width, 3 * LineHeight);
    scoreBox_ = AddLine(0);
    movesBox_ = AddLine(1);
    cardsLeftBox_ = AddLine(2);

    auto show = [](TextBox& box, const char* label, int value) {
        // Zero is shown, so a count that runs down to 0 still appears; -1 leaves the old text.
        if (value >= 0)
            box.SetText(label + std::to_string(value));
    };
    // The panel is the control's own; the boxes live as long as it does.
    Update = [this, show] {
        show(*scoreBox_, "Score: ", Score);
        show(*movesBox_, "Moves: ", Moves);
        show(*cardsLeftBox_, "Cards left: ", CardsLeft);
    };
}

std::shared_ptr<TextBox> StatusControl::AddLine(int line)
{
    return SCE::AttachTo(SCE::MoveTo(CreateLabel(Width), 0, line * LineHeight), container_);
}
