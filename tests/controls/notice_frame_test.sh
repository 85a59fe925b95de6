#!/usr/bin/env bash
# The notice's OK button in a real X server, placed by the frame the server reports:
# first with openbox, then without any window manager.
#   notice_frame_test.sh TESTS   (the notice_x11_e2e program)
set -euo pipefail
tests=$1
source "$(dirname "$0")/../../tools/xsession.sh"
start_x_session 1024x768
QT_QPA_PLATFORM=xcb FLIMMERBOX_EXPECT_FRAME=1 "$tests"
stop_x_session
start_x_session 1024x768 none
QT_QPA_PLATFORM=xcb FLIMMERBOX_EXPECT_FRAME=0 "$tests"
echo "notice frame: passed"
