# make run: install what is missing, build, and start the client against the embedded sample portal.
# make test: install what is missing, build, and run every test.
BUILD ?= build
JOBS ?= $(shell nproc)
PACKAGES := g++ cmake make pkg-config python3 \
	qt6-base-dev qt6-webengine-dev qt6-pdf-dev qt6-multimedia-dev gstreamer1.0-plugins-good gstreamer1.0-libav \
	qt6-httpserver-dev qt6-websockets-dev \
	libsqlite3-dev libmp3lame-dev libicu-dev zlib1g-dev libplist-dev libfontconfig-dev libhttp-parser-dev \
	libqt6webengine6-data qt6-translations-l10n \
	fonts-noto-cjk xvfb libxtst-dev pulseaudio pulseaudio-utils libpulse-dev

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

# The tests mostly wait on their servers, timers and the web engine: one slot more than cores.
test: build
	cd $(BUILD) && ctest --output-on-failure -j $$(( $(JOBS) + 1 ))

run: build
	$(BUILD)/portal-client $(ARGS)

clean:
	rm -rf $(BUILD)

# make build-time: a clean build and a test run in their own folder, printing the CPU time
# (user + system) and wall time of each, so that the cost can be followed as the system grows.
.PHONY: build-time
build-time: deps
	bash cmake/build-time.sh build-time $(JOBS)

# make asan-test: the client and the tests built with AddressSanitizer and
# UndefinedBehaviorSanitizer in their own folder, then every test and two headless launches on
# one app home (cold, then warm); the header check is left to `make test`, and so is the crash
# check, whose null writes the sanitizers report before they fault. The first report stops the
# run. Not called by CI (it takes a long while); run it before closing any change.
ASAN_BUILD ?= build-asan
SANITIZE := -fsanitize=address,undefined -fno-omit-frame-pointer
# Leaks are not checked: at exit Qt, the web engine and fontconfig keep memory on purpose. The
# web engine's own library deletes objects by a smaller type, a report no suppressions file
# can name (tools/asan.supp names that library for what one can); in our code the compiler's
# -Wdelete-non-virtual-dtor (part of -Wall) stands for that check.
SANITIZER_ENV := ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=0:new_delete_type_mismatch=0:suppressions=$(CURDIR)/tools/asan.supp \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu

.PHONY: asan-test
asan-test: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_CXX_FLAGS="$(SANITIZE)" -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE)"
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS) -E "header_check|crash_check"
	home=$$(mktemp -d) && trap 'rm -rf "$$home"' EXIT && \
	for launch in cold warm; do \
		echo "headless launch ($$launch)"; \
		$(SANITIZER_ENV) $(ASAN_BUILD)/portal-client --home "$$home" || exit 1; \
	done
