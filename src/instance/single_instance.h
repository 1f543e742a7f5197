// Coordination between starts of the same executable.
#pragma once

class LauncherApp;

// Sets singleInstanceActive and isPrimaryInstance; false ends the start.
bool SetupSingleInstance(LauncherApp& app);
