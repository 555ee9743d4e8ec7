// The pictures, style sheet and emblem compiled into the window library.
#pragma once

namespace korvel {

// Registers the library's resources with Qt. Every window calls it before it
// loads a picture, so a window built alone (as the tests do) finds them too;
// calls after the first do nothing.
void InitResources();

}  // namespace korvel
