#!/bin/sh
# Wine's web browser while a test runs (see BrowserHook.h): records the address it was given.
printf '%s\n' "$1" >> "$0.opened"
