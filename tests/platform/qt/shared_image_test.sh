#!/usr/bin/env bash
# Frames through an image shared with a real X server: the presenter's and the paint
# box's tests, with logical pixels of one screen pixel and of two, then the main window's frames drawn as changes against whole ones, read
# back from the server, with the shared image required.
#   shared_image_test.sh TESTS GUI_TESTS
set -euo pipefail
tests=$1 gui_tests=$2
source "$(dirname "$0")/../../../tools/xsession.sh"
start_x_session 1700x1200
QT_QPA_PLATFORM=xcb "$tests" --gtest_filter=-ScaledBox.*
QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2 "$tests" --gtest_filter=ScaledBox.*
QT_QPA_PLATFORM=xcb LC_ALL=C FLIMMERBOX_EXPECT_SHARED_IMAGE=1 "$gui_tests" \
  --gtest_filter=MainForm.PaintingOnlyTheChangesShowsTheWholeFrame
echo "shared image: passed"
