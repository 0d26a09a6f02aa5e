# Extra libraries of the application: PAM checks the desktop owner's password.
list(APPEND QM_APP_LIBS pam)
