#include "ui/Resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE names a function of the global namespace.
static void RegisterResources() {
  Q_INIT_RESOURCE(app);
  Q_INIT_RESOURCE(simulator);
  Q_INIT_RESOURCE(emblem);
}

namespace korvel {

void InitResources() {
  static const bool registered = (RegisterResources(), true);
  (void)registered;
}

}  // namespace korvel
