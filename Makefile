# The two commands of the README: `make run` and `make test`. Both install what is missing first.
SHELL := /bin/bash
BUILD ?= build
JOBS ?= $(shell nproc)
PACKAGE_BUILD ?= build-package
# What building the program (and its Debian package) needs; `make run` and `make package` install
# only these.
BUILD_PACKAGES := cmake g++ make pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev \
                  libjpeg62-turbo-dev libxcb1-dev dpkg-dev file qt6-tools-dev qt6-l10n-tools
# What the libraries' reference needs (`make docs`, the documentation package and its tests):
# doxygen, Qt 6's help generator for the Qt Help file, and the jQuery the pages link to.
DOCS_PACKAGES := doxygen qt6-documentation-tools libjs-jquery
# A virtual X server with a window manager and the tools that drive it and take screenshots: for
# `make run` without a display, and for the tests.
XSERVER_PACKAGES := xvfb xauth openbox x11-utils xdotool imagemagick
# What the tests need on top: the fonts they measure, clang for the fuzzers, the validators of the
# desktop data and of the package, the formatter and the linter the style checks run, Qt's own
# translations, the German locale's sources for the journey in German, and the ABI tools that
# compare the shipped libraries with their baseline; and a panel that reserves a strip of a
# monitor.
TEST_PACKAGES := $(XSERVER_PACKAGES) fonts-dejavu-core fontconfig clang-14 libclang-rt-14-dev \
                 appstream desktop-file-utils lintian weston xwayland qt6-wayland \
                 dbus at-spi2-core python3-gi gir1.2-atspi-2.0 designer-qt6 \
                 xfwm4 metacity icewm libxrandr-dev clang-format-14 clang-tidy-14 \
                 qt6-translations-l10n locales abigail-tools tint2 $(DOCS_PACKAGES)
# What `make bench` needs on top of the virtual X server: a client of the X RECORD extension that
# watches the images a program sends, and callgrind, which counts the instructions of a hover.
BENCH_PACKAGES := $(XSERVER_PACKAGES) python3-xlib valgrind
BENCH_X_ROUNDS ?= 15
BENCH_MANYSPOTS_ROUNDS ?= 9
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_SMOKE_SECONDS ?= 10
FUZZ_TARGETS := fuzz_rtfreader fuzz_jpeg fuzz_titles fuzz_helptext
# Qt is not instrumented: its libraries' one-time allocations are suppressed in tests/lsan.supp.
SANITIZER_ENV := ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
                 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
                 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: all deps test-deps xserver-deps docs-deps configure build run test package clean screenshot \
        asan-build fuzz-build fuzz designer translations lupdate docs abi-baseline

all: build

# Installs those of the given Debian packages that are not installed yet.
define install-missing
	@missing=$$(for p in $(1); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	    echo "Installing:" $$missing; \
	    export DEBIAN_FRONTEND=noninteractive; \
	    apt-get update && apt-get install -y --no-install-recommends $$missing; \
	fi
endef

deps:
	$(call install-missing,$(BUILD_PACKAGES))

test-deps: deps
	$(call install-missing,$(TEST_PACKAGES))

xserver-deps:
	$(call install-missing,$(XSERVER_PACKAGES))

docs-deps: deps
	$(call install-missing,$(DOCS_PACKAGES))

configure: deps
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DSETUP_PACKAGE_BUILD_DIR=$(CURDIR)/$(PACKAGE_BUILD)

build: configure
	cmake --build $(BUILD) -j$(JOBS)

# Starts the utility on the current display; without one, on a virtual X server, where it saves a
# screenshot to build/screenshot.png and then ends (installing the virtual X server first).
run: build
	@if [ -n "$$DISPLAY" ]; then \
	    exec $(BUILD)/bin/Settings; \
	else \
	    $(MAKE) --no-print-directory xserver-deps && \
	    tests/e2e/with-x-server.sh tests/e2e/screenshot.sh $(BUILD)/bin/Settings $(BUILD)/screenshot.png; \
	fi

# The libraries' reference from their installed headers: HTML in build/docs/html/ and the Qt Help
# file build/docs/setupctrls.qch. Configuring again lets a build folder made before doxygen was
# installed find it.
docs: docs-deps configure
	cmake -S . -B $(BUILD) >/dev/null
	cmake --build $(BUILD) --target docs
	@echo "The reference: $(BUILD)/docs/html/index.html and $(BUILD)/docs/setupctrls.qch"

# Qt Designer on the card's template, with the setup controls' plugin from this build.
designer: build
	$(call install-missing,designer-qt6)
	QT_PLUGIN_PATH=$(abspath $(BUILD))/plugins /usr/lib/qt6/bin/designer $(CURDIR)/resources/template.ui

# The translation catalogues (translations/*.ts) brought up to date with the texts of the sources:
# new texts come in untranslated, texts the sources no longer have go. The build compiles them.
translations lupdate: configure
	cmake --build $(BUILD) --target update_translations

test: test-deps build asan-build fuzz-build
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)
	$(SANITIZER_ENV) ctest --test-dir $(ASAN_BUILD) -L unit --output-on-failure -j$(JOBS)
	fuzz/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SMOKE_SECONDS)

# The unit suites again with AddressSanitizer, LeakSanitizer and UBSan.
asan-build: deps
	@test -f $(ASAN_BUILD)/CMakeCache.txt || cmake -S . -B $(ASAN_BUILD) \
	    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSETUP_SANITIZE=ON -DSETUP_BUILD_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j$(JOBS)

# libFuzzer targets; `make fuzz` runs each for FUZZ_SECONDS. fuzz_jpeg decodes with libjpeg-turbo
# built from Debian's source with the fuzzer's instrumentation.
FUZZ_JPEG_SOURCE = $(abspath $(FUZZ_BUILD))/libjpeg-turbo/source
fuzz-build: test-deps
	fuzz/fetch-jpeg-source.sh $(dir $(FUZZ_JPEG_SOURCE))
	@test -f $(FUZZ_BUILD)/CMakeCache.txt || CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZ_BUILD) \
	    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSETUP_FUZZ=ON -DSETUP_BUILD_TESTS=OFF -DSETUP_BUILD_BENCH=OFF \
	    -DSETUP_FUZZ_JPEG_SOURCE=$(FUZZ_JPEG_SOURCE)
	@grep -qx 'SETUP_FUZZ_JPEG_SOURCE:PATH=$(FUZZ_JPEG_SOURCE)' $(FUZZ_BUILD)/CMakeCache.txt || \
	    cmake -S . -B $(FUZZ_BUILD) -DSETUP_FUZZ_JPEG_SOURCE=$(FUZZ_JPEG_SOURCE)
	cmake --build $(FUZZ_BUILD) -j$(JOBS) --target $(FUZZ_TARGETS)

fuzz: fuzz-build
	fuzz/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The benchmarks: each prints its figures (recorded in BENCHMARKS.md); none is a test.
BENCHES := $(basename $(notdir $(wildcard bench/bench_*.cpp)))
.PHONY: bench
bench: configure
	$(call install-missing,$(BENCH_PACKAGES))
	cmake --build $(BUILD) -j$(JOBS) --target Settings baseline_viewer baseline_popup baseline_popup_activated \
	    manyspots_card manyspots_bare $(BENCHES)
	@for b in $(BENCHES); do echo "== $$b"; QT_QPA_PLATFORM=offscreen $(BUILD)/bin/$$b || exit 1; done
	@echo "== startup_on_x"
	/usr/bin/python3 bench/startup_on_x.py $(BUILD) . $(BENCH_X_ROUNDS)
	/usr/bin/python3 bench/startup_on_x.py --instructions $(BUILD) .
	@echo "== manyspots_on_x"
	/usr/bin/python3 bench/manyspots_on_x.py $(BUILD) . $(BENCH_MANYSPOTS_ROUNDS)

# Only the card template with many spots against its bare window, on the X server:
# `make bench-manyspots [BENCH_MANYSPOTS_ROUNDS=9] [BENCH_MANYSPOTS_COUNTS="2 64 256 1024"]`.
.PHONY: bench-manyspots
bench-manyspots: configure
	$(call install-missing,$(BENCH_PACKAGES))
	cmake --build $(BUILD) -j$(JOBS) --target manyspots_card manyspots_bare
	/usr/bin/python3 bench/manyspots_on_x.py $(BUILD) . $(BENCH_MANYSPOTS_ROUNDS) $(BENCH_MANYSPOTS_COUNTS)

# The Debian packages, written to $(PACKAGE_BUILD)/ as <name>_<version>_<arch>.deb: tk4108-settings
# (the program), libsetupctrls2 (the setup controls' shared library), libsetupctrls-dev (their
# headers, CMake and pkg-config files and Qt Designer plugin) and libsetupctrls-doc (their
# reference). A build folder of its own with only what ships, compiled with Debian's hardening
# flags.
package: docs-deps
	tools/build-package.sh $(PACKAGE_BUILD) $(JOBS)

# The ABI baseline in abi/, written from the shipped libraries as $(PACKAGE_BUILD) builds them:
# after a deliberate change of the public API, so that the abi_compatible test compares with it.
abi-baseline: deps
	$(call install-missing,abigail-tools)
	rm -f abi/*.abi
	JOBS=$(JOBS) tools/abi-dump.sh $(PACKAGE_BUILD) abi

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(PACKAGE_BUILD)
