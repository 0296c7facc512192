#pragma once

namespace Platform
{
// SIGINT and SIGTERM ask the program to close, as the window's close button does: the message pump
// turns the request into a Close message. A second one before the program has ended takes the signal's
// default action, so a program that no longer drains its messages can still be stopped.
void InstallCloseSignals();

// Whether a close request has come and not been taken yet. Async-signal-safe.
bool CloseSignalPending();

// Whether a close request has come, taken or not: the program is closing. Async-signal-safe.
bool CloseSignalCame();

// True once per close request (the pump's read).
bool TakeCloseSignal();

// A descriptor that becomes readable when a close request comes and stays so (whether taken or not), for
// a wait that must end on one; -1 before InstallCloseSignals in this process.
int CloseSignalWakeFd();
} // namespace Platform
