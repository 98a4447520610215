#pragma once

#include <memory>

class Stage;

// The application's start, called by a backend once its stage exists: it puts
// the application's main object on the stage.
void StartApplication(const std::shared_ptr<Stage>& stage);
