// Coordination between starts of the same executable: the first start is the
// primary instance and hosts the VM; a later one hands its arguments to it.
#pragma once

class LauncherApp;

// Sets singleInstanceActive and isPrimaryInstance. A primary starts its
// listener; a secondary hands over its arguments. False ends the start: no
// module path, or a secondary that could not hand over.
bool SetupSingleInstance(LauncherApp& app);

// Closes the hand-over gate, stops the listener (after its workers, waited
// for a bounded time) and releases the shared block, its mapping and the
// hand-over event; coordination is off afterwards. With refuseWaitingStarts
// (a start handed on to the pair), later starts still waiting for the
// hand-over end at once with -1.
void StopSingleInstance(LauncherApp& app, bool refuseWaitingStarts = false);
