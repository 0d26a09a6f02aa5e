#pragma once

// The end a desktop asks for: SIGTERM (sent at log-out, shutdown or by `kill`) ends the app
// through its normal quit, so what runs at a clean end (the last write of the preferences)
// runs then too. Without this the process would die at once.
namespace QuitSignal {

// Call once the application object exists; the signal is turned into a quit of its event loop.
void install();

} // namespace QuitSignal
