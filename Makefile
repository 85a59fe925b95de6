# The two commands a newcomer needs: `make run` and `make test`.
BUILD := build
FUZZ_BUILD := build-fuzz
SANITIZE_BUILD := build-asan
WINDOWS_BUILD := build-mingw
WINDOWS32_BUILD := build-mingw32
CMAKE_FLAGS := -G Ninja -DCMAKE_BUILD_TYPE=Release

.PHONY: deps configure build run test fuzz sanitize windows windows-package bench package clean screenshots

deps:
	@bash tools/install-deps.sh

configure: deps
	@test -f $(BUILD)/build.ninja || cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: configure
	@cmake --build $(BUILD)

# Starts the program; without a display it runs a few seconds in a virtual one and
# leaves a screenshot in build/screenshot.png. Builds only the program and what it
# needs, not the tests.
run: configure
	@cmake --build $(BUILD) --target Flimmerbox
	@bash tools/run.sh $(BUILD)/Flimmerbox $(BUILD)/screenshot.png

# The fuzz targets need clang's sanitizers and libFuzzer: their own build folder.
fuzz: deps
	@test -f $(FUZZ_BUILD)/build.ninja || CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DFLIMMERBOX_FUZZ=ON
	@cmake --build $(FUZZ_BUILD)

# The unit and offscreen tests under ASan and UBSan: their own build folder.
sanitize: deps
	@test -f $(SANITIZE_BUILD)/build.ninja || cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFLIMMERBOX_SANITIZE=ON
	@cmake --build $(SANITIZE_BUILD)

# The program for 64-bit and for 32-bit Windows with the core, the widgetset and their
# tests, cross-compiled with mingw-w64 and run under Wine (the wine.* tests): a build
# folder for each.
windows: deps
	@test -f $(WINDOWS_BUILD)/build.ninja || cmake -S . -B $(WINDOWS_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
		-DCMAKE_TOOLCHAIN_FILE=tools/mingw-w64.cmake
	@cmake --build $(WINDOWS_BUILD)
	@test -f $(WINDOWS32_BUILD)/build.ninja || cmake -S . -B $(WINDOWS32_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
		-DCMAKE_TOOLCHAIN_FILE=tools/mingw-w64-i686.cmake
	@cmake --build $(WINDOWS32_BUILD)

# The Windows installer and the portable zip (README: Install), left in the Windows build
# folders: Flimmerbox-<version>-setup-win64.exe and Flimmerbox-<version>-win64.zip, and
# the same with win32 in the 32-bit one.
windows-package: windows
	@cmake --build $(WINDOWS_BUILD) --target windows_package
	@cmake --build $(WINDOWS32_BUILD) --target windows_package

# The fuzz targets, the sanitizer and the Windows builds run first, so that the summary
# at the end counts the whole suite of the release build. The 32-bit program's tests
# need Wine's 32-bit part, which not every mirror has: without it they are skipped and
# said to be, never passed.
test: build fuzz sanitize windows
	@cd $(FUZZ_BUILD) && ctest --output-on-failure
	@cd $(SANITIZE_BUILD) && ctest --output-on-failure -j2
	@cd $(WINDOWS_BUILD) && ctest --output-on-failure
	@if bash tools/winesession.sh runs-32bit; then cd $(WINDOWS32_BUILD) && ctest --output-on-failure; else \
		echo "*** SKIPPED: the tests of the 32-bit Windows program: this Wine cannot run 32-bit programs" \
			"(wine32:i386 is not installed; tools/install-deps.sh installs it where the mirror has it)"; fi
	@cd $(BUILD) && ctest --output-on-failure -j2

bench: build
	@$(BUILD)/bench/frame_bench
	@bash bench/live_fps.sh $(BUILD)/Flimmerbox
	@bash bench/live_fps.sh $(BUILD)/Flimmerbox 10 3806x2102
	@python3 bench/live_compare.py $(BUILD)/Flimmerbox $(BUILD)/bench/anchor_window

# The README's pictures in docs/screenshots, taken and checked by the screenshot test.
screenshots: build
	@bash tests/e2e/screenshots_test.sh $(BUILD)/Flimmerbox docs/screenshots
	@bash tests/app/document_opener_test.sh $(BUILD)/tests/document_opener_e2e $(BUILD)/tests/document_opener_demo \
		docs/screenshots/notice.png

# The Debian package build/flimmerbox_<version>_<arch>.deb (README: Install).
package: build
	@cmake --build $(BUILD) --target package

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(SANITIZE_BUILD) $(WINDOWS_BUILD) $(WINDOWS32_BUILD)
