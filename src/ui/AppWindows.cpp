#include "ui/AppWindows.h"

namespace korvel {

AppWindows& Windows() {
  static AppWindows windows;
  return windows;
}

}  // namespace korvel
