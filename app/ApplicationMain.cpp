#include "app/ApplicationSprite.h"
#include "platform/AppEntry.h"
#include "platform/Stage.h"

void StartApplication(const std::shared_ptr<Stage>& stage)
{
    // The stage holds the entry for the rest of the run.
    ApplicationSprite::CreateOn(stage);
}
