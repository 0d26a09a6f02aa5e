# Alarms, bot alarm texts, watchers, splash, unprotected-position rule, disk cache.
