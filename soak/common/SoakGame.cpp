// The soak game's settings and files; see SoakGame.h.

#include "soak/common/SoakGame.h"

namespace soak {

int setting(const char* key, int fallback)
{
    // The game runs in its own folder, where its ZEKO.ini lies.
    return static_cast<int>(GetPrivateProfileIntA(settingsSection, key, fallback, ".\\ZEKO.ini"));
}

} // namespace soak
