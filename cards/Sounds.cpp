#include "cards/Sounds.h"

// The hooks and the asset paths are all defined in the header.
