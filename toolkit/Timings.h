#pragma once

// The durations the player feels, in milliseconds, kept together so that the
// game's pace can be read and tuned in one place.
namespace Timings {

// One easing step of every tween: card moves, card opacity, the menu's slide.
inline constexpr int TweenStepMs = 33;

// How long the pointer must rest on (or stay off) something before a delayed
// enter or leave fires, e.g. the menu sliding in and out.
inline constexpr int HoverDelayMs = 200;

// How long the king smiles after a King reaches a foundation.
inline constexpr int KingSmileMs = 600;

// How long the menu stays shut after a game was started from it.
inline constexpr int MenuHoldMs = 1000;

// One turning step of the carousel, from its construction on, shown or hidden.
inline constexpr int CarouselStepMs = 33;

} // namespace Timings
