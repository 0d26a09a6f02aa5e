#pragma once

// The end a desktop or a terminal asks for: SIGTERM (sent at log-out, shutdown or by `kill`),
// SIGINT (Ctrl+C in the terminal the app was started from) and SIGHUP (that terminal closed)
// end the app through its normal quit, so what runs at a clean end (the last write of the
// preferences) runs then too. Without this the process would die at once.
namespace QuitSignal {

// Call once the application object exists; the signals are turned into a quit of its event
// loop. A later call routes them again, each one the process does not ignore by then.
void install();

} // namespace QuitSignal
