#pragma once

#include <SDL.h>

// Starts SDL's video, with the other subsystems in flags, as
// SDL_InitSubSystem does: 0 on success.
//
// On X11, SDL's start opens an input method for text entry, and Xlib first
// parses the locale's compose table for it: some 6,000 lines in a UTF-8
// locale, a third of the time to the first frame. The game takes no text, so
// the table is never used; while SDL starts, Xlib is pointed at an empty one
// (unless the user named a table of their own), and the environment is put
// back before anything else runs.
int StartSdlVideo(Uint32 flags);
