# The two commands of the README: `make run` and `make test`. Both install what is missing first.
SHELL := /bin/bash
BUILD ?= build
JOBS ?= $(shell nproc)
PACKAGES := cmake g++ make pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev libjpeg62-turbo-dev \
            xvfb xauth openbox xdotool x11-utils imagemagick fonts-dejavu-core fontconfig

.PHONY: all deps configure build run test clean screenshot

all: build

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	    echo "Installing:" $$missing; \
	    export DEBIAN_FRONTEND=noninteractive; \
	    apt-get update && apt-get install -y --no-install-recommends $$missing; \
	fi

configure: deps
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j$(JOBS)

# Starts the utility on the current display; without one, on a virtual X server, where it saves a
# screenshot to build/screenshot.png and then ends.
run: build
	@if [ -n "$$DISPLAY" ]; then \
	    exec $(BUILD)/bin/Settings; \
	else \
	    tests/e2e/with-x-server.sh tests/e2e/screenshot.sh $(BUILD)/bin/Settings $(BUILD)/screenshot.png; \
	fi

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

clean:
	rm -rf $(BUILD)
