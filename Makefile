# make run: install what is missing, build, and start the client against the embedded sample portal.
# make test: install what is missing, build, and run every test.
BUILD ?= build
JOBS ?= $(shell nproc)
PACKAGES := g++ cmake make pkg-config \
	qt6-base-dev qt6-webengine-dev qt6-multimedia-dev gstreamer1.0-plugins-good \
	qt6-httpserver-dev qt6-websockets-dev \
	libsqlite3-dev libmp3lame-dev libicu-dev zlib1g-dev libplist-dev \
	fonts-noto-cjk

.PHONY: deps configure build test run clean

deps:
	@missing=$$(for p in $(PACKAGES); do \
		dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed$$' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
		echo "installing:" $$missing; \
		sudo=$$( [ "$$(id -u)" -eq 0 ] || echo sudo ); \
		$$sudo apt-get update -qq && \
		DEBIAN_FRONTEND=noninteractive $$sudo apt-get install -y -qq $$missing; \
	fi

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

run: build
	$(BUILD)/portal-client $(ARGS)

clean:
	rm -rf $(BUILD)
