// The splash picture shown while the VM starts.
#pragma once

class LauncherApp;

// True when the start may go on: no picture is configured. A configured
// picture cannot be shown yet, so such a start ends.
bool StartSplashScreen(LauncherApp& app);
