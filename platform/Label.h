#pragma once

#include "platform/Element.h"

#include <memory>

// A line of white text centred across the given width, read-only, with no
// border and no background of its own: how every caption and count over the
// table, the menu and the advertising panel is written.
std::shared_ptr<TextBox> CreateLabel(double width);
