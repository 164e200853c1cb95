// Placeholder until the pictures land.
#include "platform/ImagesOutilsQt.h"

QIcon ImageOutil(int) {
  return QIcon();
}
