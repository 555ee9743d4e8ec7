// What a screen reader meets for a window built on a plain QWidget (the
// start window, the instruction-set window): a window with its title, as
// for the main windows and dialogs, rather than an anonymous pane.
#pragma once

namespace korvel {

// Installs the rule once; every window that needs it calls it.
void InstallAccessibleWindows();

}  // namespace korvel
