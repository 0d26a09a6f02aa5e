# Requests, errors, settings, keychain.
