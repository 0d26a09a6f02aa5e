#pragma once

// The result of one device-owner authentication, always delivered on the main thread.
enum class LockOutcome { success, failed, cancelled, lockout, unavailable };
